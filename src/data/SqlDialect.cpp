#include "data/SqlDialect.h"

#include "data/Schema.h"

#include <QHash>
#include <QRegularExpression>

namespace cv {

namespace {

using Rx = QRegularExpression;
constexpr auto Blind = Rx::CaseInsensitiveOption;

struct Rewrite {
    Rx pattern;
    QString replacement;
};

const std::vector<Rewrite>& rewrites()
{
    static const std::vector<Rewrite> list = {
        // An index always lives beside its table on the server: no schema in its name.
        {Rx(QStringLiteral("\\b(Index\\s+(?:If\\s+Not\\s+Exists\\s+)?)temp\\."), Blind), QStringLiteral("\\1")},
        {Rx(QStringLiteral("\\btemp\\."), Blind), QStringLiteral("pg_temp.")},
        {Rx(QStringLiteral("\\bmain\\."), Blind), QString()},
        {Rx(QStringLiteral("\\bWhere\\s+0(?![\\w.])"), Blind), QStringLiteral("Where false")},
        {Rx(QStringLiteral("\\bIs\\s+Not\\s+(?!Null\\b)"), Blind), QStringLiteral("Is Distinct From ")},
        {Rx(QStringLiteral("\\bIs\\s+(?!Not\\b|Null\\b|Distinct\\b)"), Blind), QStringLiteral("Is Not Distinct From ")},
        {Rx(QStringLiteral("\\bLike\\b"), Blind), QStringLiteral("ILike")},
        {Rx(QStringLiteral("\\bchar\\s*\\("), Blind), QStringLiteral("chr(")},
        {Rx(QStringLiteral("\\bifnull\\s*\\("), Blind), QStringLiteral("coalesce(")},
        {Rx(QStringLiteral("\\binstr\\s*\\("), Blind), QStringLiteral("strpos(")},
        {Rx(QStringLiteral("\\bCast\\s*\\(((?:[^()]|\\((?:[^()]|\\([^()]*\\))*\\))*?)\\s+As\\s+Integer\\s*\\)"), Blind),
         QStringLiteral("cv_integer(\\1)")},
    };
    return list;
}

QString expandStar(const QString& part)
{
    static const Rx star(QStringLiteral("\\bSelect\\s+\\*\\s+From\\s+(\\w+)\\b"), Blind);
    QString result;
    qsizetype last = 0;
    auto it = star.globalMatch(part);
    while (it.hasNext()) {
        const auto match = it.next();
        const TableDef* table = Schema::mainTable(match.captured(1));
        if (!table)
            continue;
        result += part.mid(last, match.capturedStart() - last);
        result += QStringLiteral("Select ") + table->columnNames().join(u',') + QStringLiteral(" From ") + match.captured(1);
        last = match.capturedEnd();
    }
    return result + part.mid(last);
}

// SQLite hands grouped rows out in the order of the groups; the server in
// any order. A statement ending in its Group By gets that order spelt out.
QString orderGroups(const QString& text)
{
    static const Rx trailingGroup(QStringLiteral("\\bGroup\\s+By\\s+([\\w.]+(?:\\s*,\\s*[\\w.]+)*)\\s*$"), Blind);
    const auto match = trailingGroup.match(text);
    if (!match.hasMatch())
        return text;
    return text + QStringLiteral(" Order By ") + match.captured(1);
}

QString rewriteOutsideLiterals(const QString& part, bool last)
{
    QString text = part;
    for (const Rewrite& r : rewrites())
        text.replace(r.pattern, r.replacement);
    text = expandStar(text);
    return last ? orderGroups(text) : text;
}

struct NameMaps {
    QHash<QString, QString> tables;
    QHash<QString, QString> columns; // any table's column, by lower-case name
    QHash<QString, QHash<QString, QString>> columnsOf;
};

const NameMaps& nameMaps()
{
    static const NameMaps maps = [] {
        NameMaps m;
        // Tables a feature makes on first use, outside the schema.
        for (const char* name : {"GrabacionElemento"})
            m.tables.insert(QString::fromLatin1(name).toLower(), QString::fromLatin1(name));
        for (const auto* list : {&Schema::mainTables(), &Schema::exchangeTables()})
            for (const TableDef& t : *list) {
                m.tables.insert(t.name.toLower(), t.name);
                for (const ColumnDef& c : t.columns) {
                    m.columns.insert(c.name.toLower(), c.name);
                    m.columnsOf[t.name.toLower()].insert(c.name.toLower(), c.name);
                }
            }
        return m;
    }();
    return maps;
}

} // namespace

QString SqlDialect::toPostgres(const QString& sql)
{
    // Rewrites apply to the statement's words, never inside a quoted literal.
    QString result;
    qsizetype start = 0;
    while (start < sql.size()) {
        const qsizetype quote = sql.indexOf(u'\'', start);
        if (quote < 0) {
            result += rewriteOutsideLiterals(sql.mid(start), true);
            break;
        }
        result += rewriteOutsideLiterals(sql.mid(start, quote - start), false);
        qsizetype end = quote + 1;
        while (end < sql.size()) {
            if (sql[end] == u'\'') {
                if (end + 1 < sql.size() && sql[end + 1] == u'\'') {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        result += sql.mid(quote, end - quote + 1);
        start = end + 1;
    }
    return result;
}

bool SqlDialect::cannotPrepare(const QString& sql)
{
    static const Rx head(QStringLiteral("^\\s*\\(*\\s*(\\w+)"));
    const QString word = head.match(sql).captured(1).toLower();
    return !(word == u"select" || word == u"insert" || word == u"update" || word == u"delete" || word == u"values"
             || word == u"with");
}

QString SqlDialect::numberType(Engine engine)
{
    // SQLite's NUMERIC keeps whole numbers whole (3, not 3.0); the server's
    // double precision reads back as a number Qt writes the same way.
    return engine == Engine::PostgreSQL ? QStringLiteral("double precision") : QStringLiteral("NUMERIC");
}

QString SqlDialect::schemaTableName(const QString& name)
{
    return nameMaps().tables.value(name.toLower(), name);
}

QString SqlDialect::schemaColumnName(const QString& table, const QString& name)
{
    const NameMaps& maps = nameMaps();
    const auto of = maps.columnsOf.find(table.toLower());
    if (of != maps.columnsOf.end()) {
        const auto found = of->find(name.toLower());
        if (found != of->end())
            return *found;
    }
    return maps.columns.value(name.toLower(), name);
}

} // namespace cv
