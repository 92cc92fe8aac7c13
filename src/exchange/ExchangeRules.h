#pragma once
// The one definition of how rows travel between databases of the system:
// for each exchange table, which columns are written as text,
// number or date, and what a missing (null) value becomes. The export writes
// exchange files by these rules; the imports write the rows they read into
// the main database by the same rules.
#include "data/Schema.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cv {

struct TableRules {
    QString table;
    bool positional = false;         // plain value list in the original: the column order must match
    QSet<QString> textColumns;       // written as text although their column is not a text column
    QSet<QString> todayColumns;      // written as the date of the export
    QSet<QString> spaceWhenNull;     // null becomes one space
    QSet<QString> zeroWhenNull;      // null becomes 0
    QSet<QString> emptyWhenNull;     // null becomes empty text
    QStringList skip;                // columns of the definition that are not written
};

// The rules of one of the eight exchange tables. `storedHeaderDates` keeps
// the header's own Fecha, Desde and Hasta instead of the date of the run
// (order sending, and the imports).
TableRules exchangeRules(const QString& table, bool storedHeaderDates = false);

// The value bound for one column of one source row. A date read from any
// source is written "yyyy-MM-dd" (with the time when it has one); a number
// read from text takes the text's leading number.
QVariant exchangeValue(const TableRules& rules, const ColumnDef& column, const QVariant& source, const QDate& today);

// The values that exchangeValue returns as they come for that column, so a
// copy may pass them on without a QVariant: any text (a text column written
// as text), any whole or real number (a number column written as a number),
// or none. A missing value never passes: it takes the column's default.
enum class PassedAsRead { None, Texts, Numbers };
PassedAsRead passedAsRead(const TableRules& rules, const ColumnDef& column);

} // namespace cv
