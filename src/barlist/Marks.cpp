/*
 * Reads a typed bar mark into its diameter, length and shape letters, builds the company mark
 * prefix from a bar's diameter, grade, length and shape letters, and numbers that prefix per site.
 * PartirMarca first takes the shape letters off the end, then reads the diameter in one of three
 * ways: wire through a "G", bar No. 10 through a leading "10", or else a single character.
 * assignCompanyMark first asks the register for an entry with the same prefix and first five
 * dimensions. Only when there is none does it pick a number from highestNumber and record it with
 * addWaitingMark, so the lookup always comes before the add.
 */
#include "barlist/Marks.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"

#include "barlist/MarkRegister.h"
#include "data/DecimalText.h"
#include "data/ValueText.h"

#include <cmath>

namespace cv {

namespace {
std::optional<double> strictNumber(const QString& text)
{
    bool ok = false;
    const double value = toDoubleQuickly(QStringView(text).trimmed(), &ok);
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

ParsedMark PartirMarca(const QString& mark, int metreFactor)
{
    ParsedMark parsed;
    // Marks shorter than three characters come back with ok false and every field at its default.
    if (mark.size() < 3)
        return parsed;
    // The shape part: one letter after a digit, otherwise two letters.
    const bool oneLetter = mark[mark.size() - 2].isDigit();
    // "4300L": the character before the last is the digit '0', so the shape part is "L";
    // "10600EA": 'E' is not a digit, so the shape part is "EA".
    parsed.shapePart = mark.right(oneLetter ? 1 : 2);
    const QString body = mark.left(mark.size() - parsed.shapePart.size());

    QString lengthText;
    QString withoutShape = mark;
    // The test for a G looks at the mark with the shape letters taken out, while the numbers are
    // read from body.
    withoutShape.remove(parsed.shapePart);
    if (withoutShape.contains(u'G')) {
        const int g = body.indexOf(u'G');
        // body has no G, so the mark stays not ok.
        if (g < 0)
            return parsed;
        const auto n = strictNumber(body.left(g));
        if (!n)
            return parsed;
        parsed.wire = true;
        // "55G300L": body "55G300", g is 2, n is 55; 55 > 10 gives 5.5, so the diameter is "5.5mm"
        // and the length text is "300". An n of 10 or less is used as it stands.
        parsed.diameter = numberText(*n > 10 ? *n / 10 : *n) + QStringLiteral("mm");
        lengthText = body.mid(g + 1);
    } else if (body.startsWith(QStringLiteral("10"))) {
        // "10600U": body "10600" gives diameter "10" and length text "600".
        parsed.diameter = QStringLiteral("10");
        lengthText = body.mid(2);
    } else {
        // "4300L": body "4300" gives diameter "4" and length text "300".
        parsed.diameter = body.left(1);
        lengthText = body.mid(1);
    }
    const auto length = strictNumber(lengthText);
    // A bar's diameter must be a number itself: "A300L" gives diameter "A", which fails, so the
    // mark stays not ok.
    if (!length || (!parsed.wire && !strictNumber(parsed.diameter)))
        return parsed;
    // "43L" on a site in metres: diameter "4", length 3 × 100 = 300 cm.
    parsed.lengthCm = *length * metreFactor;
    parsed.ok = true;
    return parsed;
}

bool isStirrupShape(const QString& shapePart)
{
    // Exact, case-sensitive comparison with the four stirrup shape parts.
    return shapePart == u"E" || shapePart == u"EA" || shapePart == u"EB" || shapePart == u"EC";
}

QString diameterNumber(const QString& diameter)
{
    return numberText(leadingNumber(diameter));
}

QString companyMarkPrefix(const QString& diameter, const QString& grade, double lengthCm, const QString& forma)
{
    // Diameter "4", grade "W60", length 300, shape "L" gives "4300L"; any other grade gives
    // "4G300L". nearbyint rounds halves to even under the default rounding mode, so 300.5 gives
    // "300".
    return diameterNumber(diameter) + (grade == u"W60" ? QString() : QStringLiteral("G"))
        + numberText(std::nearbyint(lengthCm)) + forma;
}

bool isNumberedMark(const QString& mark, const QString& prefix)
{
    // An empty prefix never matches, and the mark must be longer than the prefix: "4310R1" is
    // true, while "4310R" and "4310R1A" are false.
    if (prefix.isEmpty() || mark.size() <= prefix.size() || !mark.startsWith(prefix))
        return false;
    for (int i = prefix.size(); i < mark.size(); ++i)
        if (mark[i] < u'0' || mark[i] > u'9')
            return false;
    return true;
}

QString shapeLetters(const Database& db, const QString& shapeCode)
{
    QString code = shapeCode;
    // A code ending in "A" is looked up without it; a code with no Marca row gives an invalid
    // value and so an empty result.
    if (code.endsWith(u'A'))
        code.chop(1);
    const QVariant forma = db.cache().scalarOf(QStringLiteral("Select Forma From Marca Where Figura = ?"), code);
    return forma.isValid() ? forma.toString() : QString();
}

std::optional<CompanyMark> registeredCompanyMark(const Database& db, const QString& client, const QString& site,
                                                 const QString& prefix, const std::array<double, 15>& dimensions)
{
    const auto number = registeredNumber(db, client, site, prefix, dimensions);
    if (!number)
        return std::nullopt;
    // A stored number of 0 means the entry has no sequence number, so the text is the plain
    // prefix.
    return CompanyMark{*number != 0 ? prefix + QString::number(*number) : prefix, int(*number), false};
}

CompanyMark assignCompanyMark(const Database& db, const QString& client, const QString& site, const QString& prefix,
                              const std::array<double, 15>& dimensions, double firstDefault)
{
    if (auto known = registeredCompanyMark(db, client, site, prefix, dimensions))
        return *known;

    CompanyMark mark;
    // An exact comparison with the first line's catalogue value; when they are equal the mark is
    // the plain prefix with number 0.
    if (dimensions[0] == firstDefault) {
        mark.text = prefix;
    } else {
        // One more than the highest number in use: counting the numbered
        // entries would hand out a number again once one is missing
        // (4300L3 and 4300L12 stored would give 4300L3 to another bar).
        mark.number = 1 + int(highestNumber(db, client, site, prefix));
        mark.text = prefix + QString::number(mark.number);
    }
    // The new entry is recorded even with number 0, so a later lookup with the same dimensions
    // finds it; highestNumber skips 0 entries.
    addWaitingMark(db, client, site, prefix, mark.number, dimensions);
    mark.registered = true;
    return mark;
}

} // namespace cv
