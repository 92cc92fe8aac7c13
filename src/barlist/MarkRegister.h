#pragma once
// The register of company bar marks of the site open in the editor
// (table ValidaMarca), rebuilt from the site's stored bars each time a site
// is chosen. A mark such as "4300L12" is kept as the mark "4300L" and the
// sequence number 12.
#include <QString>
#include <array>
#include <optional>

namespace cv {

class Database;

struct MarkSuffix {
    QString mark;   // the mark without its sequence number
    int number = 0; // 0 when there is none
    bool split = false;
};

// Splits a company mark: a last character that is a digit is a one-digit
// number, two final digits are a two-digit number; a mark that is a number
// as a whole is left whole.
MarkSuffix splitMarkSuffix(const QString& mark);

// Empties the register (every site) and fills it with the distinct marks and
// dimension values of the site's bars; one transaction.
void rebuildMarkRegister(const Database& db, const QString& client, const QString& site);

// Marks numbered while typing wait in a table of the connection's own
// temporary database (`ValidaMarcaNueva`, same columns): writing there
// touches neither the file nor its lock, so typing a row never waits for the
// disk. The register is everything in ValidaMarca and there. On a file the
// connection holds the new marks in memory until that table is read, then
// writes them in one go: newMarksTable() gives the table with them in it.
QString newMarksTable(const Database& db);
// The marks held in memory, into the table now (a save does it before its
// transaction, so that a save undone does not undo them).
void writeWaitingMarks(const Database& db);
// Moves the waiting marks into ValidaMarca; runs inside the save's
// transaction, so the marks of the rows saved are stored with them.
void keepNewMarks(const Database& db);

// The connection keeps the register of the site it numbers for in memory
// (read once, then kept up to date by the calls below, rebuildMarkRegister
// and keepNewMarks), so numbering a typed row asks nothing of the file.

// The first entry of the register for this mark whose first five dimensions
// are these (an empty dimension counts as 0): its sequence number (0 when
// none). Stored entries come before waiting ones.
std::optional<qint64> registeredNumber(const Database& db, const QString& client, const QString& site,
                                       const QString& mark, const std::array<double, 15>& dimensions);
// The highest sequence number the register holds for this mark (0 when none).
qint64 highestNumber(const Database& db, const QString& client, const QString& site, const QString& mark);
// Drops what the connection keeps of the register: the next lookup reads it
// again (after numbers were changed in the tables directly).
void forgetKeptRegister(const Database& db);
// A new entry, waiting for the save in the temporary table.
void addWaitingMark(const Database& db, const QString& client, const QString& site, const QString& mark, int number,
                    const std::array<double, 15>& dimensions);

} // namespace cv
