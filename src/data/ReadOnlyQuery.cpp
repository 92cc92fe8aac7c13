#include "data/ReadOnlyQuery.h"

#include "data/Database.h"
#include "data/MainDatabase.h"
#include "data/ValueText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlRecord>

namespace cv {

namespace {
// A statement that reads: the words that can start one in SQLite, less the
// ones that may write (PRAGMA with a value, ATTACH, ...).
bool startsAsRead(const QString& sql)
{
    const QString head = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s|\\(")), 0, 0).toLower();
    return head == u"select" || head == u"with" || head == u"values" || head == u"explain";
}

QString valueText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return numberText(value.toDouble());
    return value.toString();
}
} // namespace

QueryResult readOnlyQuery(const QString& databasePath, const QString& sql)
{
    MainLocation location;
    location.path = databasePath;
    return readOnlyQuery(location, sql);
}

QueryResult readOnlyQuery(const MainLocation& location, const QString& sql)
{
    if (!startsAsRead(sql))
        throw DbError(QStringLiteral("Solo se admiten consultas de lectura (select)"));
    Database db;
    location.open(db, Database::Mode::ReadOnly);
    QSqlQuery query = db.exec(sql);
    QueryResult result;
    const QSqlRecord record = query.record();
    // The server gives names back in lower case; the spelling of the query
    // itself (an alias), else the schema's, keeps the header the same on
    // both engines.
    const bool server = db.engine() == Engine::PostgreSQL;
    QHash<QString, QString> typed;
    if (server) {
        static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_][A-Za-z0-9_]*\\b"));
        for (auto it = word.globalMatch(sql); it.hasNext();) {
            const QString name = it.next().captured();
            if (name != name.toLower())
                typed.insert(name.toLower(), name);
        }
        // An unnamed call (count(*)) is named after its function on the
        // server, after the whole call on SQLite.
        static const QRegularExpression call(QStringLiteral("\\b([A-Za-z_]\\w*)\\s*\\([^()]*\\)"));
        for (auto it = call.globalMatch(sql); it.hasNext();) {
            const auto match = it.next();
            typed.insert(match.captured(1).toLower(), match.captured());
        }
    }
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        result.columns << (server ? typed.value(name, SqlDialect::schemaColumnName(QString(), name)) : name);
    }
    while (query.next()) {
        QStringList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << valueText(query.value(i));
        result.rows << row;
    }
    return result;
}

} // namespace cv
