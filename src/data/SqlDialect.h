#pragma once
// The one place where the two engines of the main database differ in SQL.
// The program's statements are written once, in the SQLite flavour; on a
// PostgreSQL server each distinct text is rewritten once (and kept with its
// prepared statement) into what the server understands with the same effect:
//  - `main.` / `temp.` schema prefixes, `Where 0`, `Is` / `Is Not` between
//    two values, `Like` (case-blind for letters, as SQLite's), `char(n)`,
//    `ifnull`, `instr`, `Cast(x As Integer)` (SQLite reads the leading
//    number of a text and truncates a real; the server would refuse or round);
//  - `Select * From T` of a table of ours lists the table's own columns, so
//    the server's hidden insertion-order column (`rowid`) never shows.
// Identifiers are left unquoted: the server folds them to lower case, on
// both the schema it created and every statement, so the names match.
#include <QString>
#include <QStringList>

namespace cv {

enum class Engine { SQLite, PostgreSQL };

class SqlDialect {
public:
    // The text that does on the server what `sql` does on SQLite.
    static QString toPostgres(const QString& sql);

    // True for a statement the server cannot prepare (anything but a read
    // or a write of rows: Create, Alter, Set, Begin, ...).
    static bool cannotPrepare(const QString& sql);

    // The SQL type of a column kind on each engine.
    static QString numberType(Engine engine);

    // The schema's spelling of a table or column name the server gave back
    // in lower case (unknown names come back as they are).
    static QString schemaTableName(const QString& name);
    static QString schemaColumnName(const QString& table, const QString& name);
};

} // namespace cv
