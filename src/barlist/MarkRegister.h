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

} // namespace cv
