#pragma once
// The mark language: a typed mark such as "4300L" (bar number, length, shape
// letters), "10600U" (bar No. 10) or "55G300L" (corrugated wire of 5.5 mm),
// and the company mark made from a bar's diameter, grade, length and shape,
// numbered per site through the register ValidaMarca.
#include <QString>
#include <array>
#include <optional>

namespace cv {

class Database;

struct ParsedMark {
    bool ok = false;
    QString shapePart; // "L", "U", "EA", ...
    QString diameter;  // "4", "10", "5.5mm"
    bool wire = false; // corrugated wire
    double lengthCm = 0;
};

// `PartirMarca`: reads a mark (upper case); `metreFactor` is 100 when the
// site's lengths are in metres, else 1.
ParsedMark PartirMarca(const QString& mark, int metreFactor = 1);

// True for the stirrup shapes whose length must be even.
bool isStirrupShape(const QString& shapePart);

// The numeric value of a diameter text ("5.5mm" 5.5, "4" 4), as a mark writes it.
QString diameterNumber(const QString& diameter);

// Diameter number, "G" when the grade is not W60, the length rounded (halves
// to even) and the shape letters: "4300L", "4G300L", "5.5G250U".
QString companyMarkPrefix(const QString& diameter, const QString& grade, double lengthCm, const QString& forma);

// True when `mark` is `prefix` followed by a sequence number ("4310R1" for "4310R").
bool isNumberedMark(const QString& mark, const QString& prefix);

// The shape letters of a shape code (a trailing "A" of the code ignored), or
// empty when the code has none.
QString shapeLetters(const Database& db, const QString& shapeCode);

struct CompanyMark {
    QString text;   // prefix, followed by the number when it is not 0
    int number = 0;
    bool registered = false; // a new register entry was written
};

// The mark the register holds for this prefix and first five dimensions, if any.
std::optional<CompanyMark> registeredCompanyMark(const Database& db, const QString& client, const QString& site,
                                                 const QString& prefix, const std::array<double, 15>& dimensions);

// `GrabaFigura`'s numbering: the same prefix and first five dimensions on a
// site keep their mark; a new combination gets the next number, or the plain
// prefix when its first dimension is the shape's default. New combinations
// are added to ValidaMarca.
CompanyMark assignCompanyMark(const Database& db, const QString& client, const QString& site, const QString& prefix,
                              const std::array<double, 15>& dimensions, double firstDefault);

} // namespace cv
