#include "data/ReadOnlyQuery.h"

#include "data/Database.h"
#include "data/ValueText.h"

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
    if (!startsAsRead(sql))
        throw DbError(QStringLiteral("Solo se admiten consultas de lectura (select)"));
    Database db;
    db.open(databasePath, Database::Mode::ReadOnly);
    QSqlQuery query = db.exec(sql);
    QueryResult result;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        result.columns << record.fieldName(i);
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
