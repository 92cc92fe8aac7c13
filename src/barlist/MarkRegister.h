#pragma once
// The register of company bar marks of the site open in the editor
// (table ValidaMarca), rebuilt from the site's stored bars each time a site
// is chosen. A mark such as "4300L12" is kept as the mark "4300L" and the
// sequence number 12.
#include <QString>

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
// disk. The register is everything in ValidaMarca and there.
QString newMarksTable(const Database& db);
// Moves the waiting marks into ValidaMarca; runs inside the save's
// transaction, so the marks of the rows saved are stored with them.
void keepNewMarks(const Database& db);

} // namespace cv
