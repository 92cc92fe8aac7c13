/*
 * Checks a bar row against transport and fabrication limits. PTransporte sums the row's "L" lines
 * into Legs, applies the length rules to the developed length and then the shape rules. It returns
 * a TransportOutcome carrying the fabrication and transport flags, an empty-row request and a
 * focus hint. Shapes 101, 204 and 303 go through legPairRule, which reads the LegPairs table and
 * may show a warning. The other bent shapes get a silent flag from envelopeFlag. Dialogs are the
 * only side effect.
 */
#include "barlist/TransportLimits.h"

#include <array>
#include <initializer_list>

namespace cv {

namespace {

const QString Twice = QStringLiteral("\n\n");
const QString KeepThem = QStringLiteral("Desea dejar estas dimensiones");

// Leg values by letter and the developed length of the row.
struct Legs {
    double a = 0, b = 0, c = 0, d = 0, e = 0, g = 0, i = 0;
    double developed = 0;
};

Legs gatherLegs(const std::vector<TransportLine>& lines)
{
    Legs legs;
    // Only lines of kind "L" count. Every such line adds to developed, even one whose letter has
    // no field here, and a repeated letter keeps the last line's value.
    for (const TransportLine& line : lines) {
        if (line.kind.trimmed() != u"L")
            continue;
        legs.developed += line.value;
        const QString letter = line.letter.trimmed();
        double* leg = letter == u"A" ? &legs.a
            : letter == u"B"         ? &legs.b
            : letter == u"C"         ? &legs.c
            : letter == u"D"         ? &legs.d
            : letter == u"E"         ? &legs.e
            : letter == u"G"         ? &legs.g
            : letter == u"I"         ? &legs.i
                                     : nullptr;
        if (leg)
            *leg = line.value;
    }
    return legs;
}

// Both ends are excluded, so a value equal to a band's edge, such as 249 against 249..255, matches
// no row.
bool strictlyBetween(double value, double low, double high) { return value > low && value < high; }

bool isOneOf(const QString& shape, std::initializer_list<const char16_t*> codes)
{
    for (const char16_t* code : codes)
        if (shape == code)
            return true;
    return false;
}

// A short leg S and the longest other leg L that still fits on a truck, with
// the bands that pick the row: by the short leg when the first leg is short,
// by the long leg when it is not.
struct LegPair {
    int shortLeg;
    int longLeg;
    double shortLow, shortHigh;
    double longLow, longHigh;
};

// Rows run by rising short leg and falling long leg, and neighbouring short bands overlap. Because
// the lookups return the first match, 254.5 lies in both 249..255 and 254..260 and picks the {250,
// 950} row.
constexpr std::array<LegPair, 19> LegPairs{{
    {250, 950, 249, 255, 899, 950},
    {255, 770, 254, 260, 769, 770},
    {260, 665, 259, 265, 659, 665},
    {265, 585, 264, 270, 579, 585},
    {270, 540, 269, 275, 539, 545},
    {275, 500, 274, 280, 499, 505},
    {280, 480, 279, 285, 479, 485},
    {285, 455, 284, 290, 449, 455},
    {290, 430, 289, 295, 429, 435},
    {295, 420, 294, 300, 419, 425},
    {300, 405, 299, 305, 399, 405},
    {305, 390, 304, 310, 389, 395},
    {310, 380, 309, 315, 379, 385},
    {315, 370, 314, 320, 369, 375},
    {320, 365, 319, 325, 364, 370},
    {325, 355, 324, 330, 354, 360},
    {330, 350, 329, 335, 349, 355},
    {335, 345, 334, 340, 344, 350},
    {340, 340, 339, 345, 339, 345},
}};

const LegPair* pairByShortLeg(double first)
{
    for (const LegPair& pair : LegPairs)
        if (strictlyBetween(first, pair.shortLow, pair.shortHigh))
            return &pair;
    return nullptr;
}

const LegPair* pairByLongLeg(double second)
{
    for (const LegPair& pair : LegPairs)
        if (strictlyBetween(second, pair.longLow, pair.longHigh))
            return &pair;
    return nullptr;
}

QString warning(const QString& text) { return text + Twice + KeepThem; }

// Shapes "101", "204" and "303": a pair of legs that together do not fit.
// Returns true when the row gets the transport flag.
bool legPairRule(double first, const QString& firstLabel, double second, const QString& secondLabel, Dialogs& dialogs)
{
    const QString intro = QStringLiteral("Por problemas de transporte si ");
    // Example: with first 262 and second 700, the {260, 665} row matches because 259 < 262 < 265.
    // Since 700 > 665, the warning names 260 and 665 and the rule returns true. With first 240, no
    // band matches and the rule returns false without looking at second.
    if (!(first > 340)) {
        const LegPair* pair = pairByShortLeg(first);
        if (!pair || !(second > pair->longLeg))
            return false;
        dialogs.message(warning(intro + firstLabel + QStringLiteral(" es ") + QString::number(pair->shortLeg)
                                + QStringLiteral(" cm, ") + secondLabel + QStringLiteral(" no puede ser mayor a ")
                                + QString::number(pair->longLeg) + QStringLiteral("cm ")),
                        Icon::None, Buttons::Ok);
        return true;
    }
    // Reached only when first is above 340, so the long leg picks the row. Example: first 400 and
    // second 500 land in the 499..505 band of {275, 500}. Since 400 > 275, the warning is shown.
    if (const LegPair* pair = pairByLongLeg(second)) {
        if (!(first > pair->shortLeg))
            return false;
        // Only the {340, 340} row puts a space before the unit in this message.
        const QString unit = pair->longLeg == 340 ? QStringLiteral(" cm, ") : QStringLiteral("cm, ");
        dialogs.message(warning(intro + secondLabel + QStringLiteral(" es ") + QString::number(pair->longLeg) + unit
                                + firstLabel + QStringLiteral(" no puede ser mayor a ")
                                + QString::number(pair->shortLeg) + QStringLiteral("cm ")),
                        Icon::None, Buttons::Ok);
        return true;
    }
    // A long leg between the table's bands: the general truck envelope.
    if ((first > 234 && second > 480) || (first > 480 && second > 234)) {
        dialogs.message(warning(QStringLiteral("Esta figura tiene problemas de transporte")), Icon::None, Buttons::Ok);
        return true;
    }
    return false;
}

// The other bent shapes: silent flags when the legs leave the envelope.
QString envelopeFlag(const QString& shape, const Legs& l)
{
    // The flag goes straight into the outcome's transport field, and an empty string means no
    // flag.
    const QString outside = QStringLiteral("33");
    const QString transport = QStringLiteral("3");
    auto flagIf = [](bool condition, const QString& flag) { return condition ? flag : QString(); };

    // Each code appears in one group only, so the order of the tests does not change the result.
    // An unlisted shape gets an empty flag.
    if (isOneOf(shape, {u"103", u"103A"}))
        return flagIf(l.a > 240 && l.c > 340, outside);
    if (isOneOf(shape, {u"201", u"206", u"206A"}))
        return flagIf(l.c > 240 && (l.a > 240 || l.e > 240), outside);
    if (isOneOf(shape, {u"207", u"208", u"208A"}))
        return flagIf(l.c > 240 && l.a + l.e > 240, outside);
    if (shape == u"211")
        return flagIf(l.c > 340 && l.e > 340, outside);
    if (isOneOf(shape, {u"301", u"402"}))
        return flagIf(l.e > 240 && (l.c > 240 || l.g > 240), outside);
    if (isOneOf(shape, {u"403", u"404"}))
        return flagIf(l.a + l.e + l.i > 240 && (l.c > 240 || l.g > 240), outside);
    if (shape == u"408")
        return flagIf(l.c > 240 && l.e > 240 && l.g > 240, outside);
    if (isOneOf(shape, {u"501", u"502"}))
        return flagIf(l.c > 240 && l.e > 240, transport);
    if (shape == u"503")
        return flagIf(l.c > 240 && l.e > 240 && l.i > 240, outside);
    if (shape == u"504")
        return flagIf(l.b > 240 && l.c > 240, outside);
    if (isOneOf(shape, {u"801", u"802"}))
        return flagIf(l.c > 240, transport);
    if (isOneOf(shape, {u"803", u"804"}))
        return flagIf(l.e > 240, transport);
    return {};
}

} // namespace

TransportOutcome TransportLimits::PTransporte(const TransportRow& row, Dialogs& dialogs)
{
    // The outcome starts from the row's own fabrication value with no transport flag. The rules
    // below overwrite these values.
    TransportOutcome out;
    out.fabrication = row.fabrication;
    out.transport.clear();

    const QString size = row.barSize.trimmed();
    const QString shape = row.shape.trimmed();
    const Legs legs = gatherLegs(row.lines);
    // A size of one or two characters counts as a numbered bar, three or more as wire. An empty
    // size is neither, so only the shape rules can apply to it.
    const bool numbered = size.length() == 1 || size.length() == 2;
    const bool wire = size.length() >= 3;
    // Written only when it is shown: most rows are well under 12 m.
    auto overTwelve = [] { return QStringLiteral("Más de 12 m. tiene problemas para el transporte. ") + Twice; };

    // Length rules: the first that holds applies.
    if (numbered && legs.developed > 1200 && shape != u"000" && shape != u"801") {
        // Developed is compared in centimetres, so 1200 is the 12 m of the message. Shape 801 is
        // exempt from every length rule.
        dialogs.message(overTwelve(), Icon::None, Buttons::Ok);
        out.fabrication = QStringLiteral("2");
    } else if (numbered && legs.developed > 1200 && shape == u"000") {
        const Answer keep = dialogs.message(overTwelve() + QStringLiteral("Desea dejar  esta medida mayor de 12 m.") + Twice,
                                            Icon::Question, Buttons::YesNo);
        // Any answer other than Yes clears fabrication and marks the row empty. It also returns
        // early, skipping the focus hint and the shape rules.
        if (keep != Answer::Yes) {
            out.fabrication.clear();
            out.emptyRow = true;
            return out;
        }
        out.transport = QStringLiteral("3");
        out.fabrication = QStringLiteral("2");
    } else if (wire && legs.developed > 600 && shape != u"801") {
        // Wire is limited at 600, and this case only sets fabrication, with no transport flag.
        dialogs.message(QStringLiteral("La máxima longitud comercial  de la barra es 6m. ") + Twice
                            + QStringLiteral("Si necesita mayor longitud  debe consultar con Korvel Ulmec.") + Twice,
                        Icon::None, Buttons::Ok);
        out.fabrication = QStringLiteral("2");
    }
    // The focus hint depends only on the row's source and not on which length rule fired.
    if (row.source == u"Lista")
        out.focus = TransportOutcome::Focus::BarGrid;

    // Shape rules: the straight bar has none; the first matching group applies.
    if (shape == u"000")
        return out;
    // A straight bar returns here, so a "3" set by keeping an overlong 000 survives. For bent
    // shapes, transport is still empty at this point.
    if (isOneOf(shape, {u"101", u"204"})) {
        // A false result leaves transport empty.
        if (legPairRule(legs.a, QStringLiteral("A"), legs.c, QStringLiteral("C"), dialogs))
            out.transport = QStringLiteral("3");
    } else if (shape == u"303") {
        if (legPairRule(legs.c, QStringLiteral("C"), legs.e, QStringLiteral("E"), dialogs))
            out.transport = QStringLiteral("3");
    } else {
        // The envelope result replaces transport outright, including with an empty string.
        out.transport = envelopeFlag(shape, legs);
    }
    return out;
}

} // namespace cv
