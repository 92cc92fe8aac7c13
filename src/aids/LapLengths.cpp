/*
 * Computes development and lap lengths for one bar size, concrete strength and steel yield, and
 * returns them as named, captioned texts in the order of outputCaptions. compute() produces each
 * value as the text a label would show and records it, and later steps read those texts back, so a
 * derived length follows the rounded one it depends on. Fixed lists supply the bar sizes and four
 * concrete grades, found by list text or by MPa.
 */
#include "aids/LapLengths.h"

#include "data/ValueText.h"

#include <QHash>
#include <cmath>

namespace cv {

namespace {
struct OutputCaption {
    const char* name;
    const char* caption;
};

// Table order: minimum conditions, development, laps.
const OutputCaption outputCaptions[] = {
    {"FSeparacion", "Separación entre barras"},
    {"FRecubrimiento", "Recubrimiento libre"},
    {"Label1(21)", "Desarrollo Sin gancho a Compresión, Valores Calculados"},
    {"Label1(22)", "Desarrollo Sin gancho a Tracción, Valores Calculados"},
    {"Label1(25)", "Desarrollo Con gancho a Compresión, Valores Calculados"},
    {"Label1(26)", "Desarrollo Con gancho a Tracción, Valores Calculados"},
    {"Label1(27)", "Desarrollo Sin gancho a Compresión, Valores apróx. Sugeridos"},
    {"Label1(28)", "Desarrollo Sin gancho a Tracción, Valores apróx. Sugeridos"},
    {"Label1(29)", "Desarrollo Con gancho a Compresión, Valores apróx. Sugeridos"},
    {"Label1(30)", "Desarrollo Con gancho a Tracción, Valores apróx. Sugeridos"},
    {"Label1(41)", "Traslapo Clase A a Compresión, Valores Calculados"},
    {"Label1(42)", "Traslapo Clase A a Tracción, Valores Calculados"},
    {"Label1(44)", "Traslapo Clase B a Tracción, Valores Calculados"},
    {"Label1(45)", "Traslapo Clase A a Compresión, Valores apróx. Sugeridos"},
    {"Label1(46)", "Traslapo Clase A a Tracción, Valores apróx. Sugeridos"},
    {"Label1(48)", "Traslapo Clase B a Tracción, Valores apróx. Sugeridos"},
};

// Factor of the tension development: 3.175 × 0.48 below bar 7, 3.175 × 0.6
// from bar 7 on, times 1.3 for a top bar.
double tensionFactor(double bar, bool topBar)
{
    if (topBar)
        return bar < 7 ? 1.9812 : 2.4765;
    return bar < 7 ? 1.524 : 1.905;
}
} // namespace

const QStringList& LapLengths::bars()
{
    static const QStringList list = {"2", "3", "4", "5", "6", "7", "8", "10"};
    return list;
}

const std::vector<ConcreteGrade>& LapLengths::concretes()
{
    static const std::vector<ConcreteGrade> list = {
        {QStringLiteral("    3.000         21.0          210"), QStringLiteral("21"), QStringLiteral("210")},
        {QStringLiteral("    3.500         24.5          245"), QStringLiteral("24.5"), QStringLiteral("245")},
        {QStringLiteral("    4.500         31.5          315"), QStringLiteral("31.5"), QStringLiteral("315")},
        {QStringLiteral("    5.000         35.0          350"), QStringLiteral("35"), QStringLiteral("350")},
    };
    return list;
}

std::optional<ConcreteGrade> LapLengths::concreteByListText(const QString& text)
{
    for (const ConcreteGrade& grade : concretes())
        if (grade.listText == text)
            return grade;
    return std::nullopt;
}

std::optional<ConcreteGrade> LapLengths::concreteByMpa(double mpa)
{
    for (const ConcreteGrade& grade : concretes())
        if (grade.mpa.toDouble() == mpa)
            return grade;
    return std::nullopt;
}

const QStringList& LapLengths::outputNames()
{
    // Built once, on the first call, from the caption table, so the names keep the table order.
    static const QStringList names = [] {
        QStringList list;
        for (const auto& o : outputCaptions)
            list << QString::fromLatin1(o.name);
        return list;
    }();
    return names;
}

QString LapLengths::caption(const QString& name)
{
    for (const auto& o : outputCaptions)
        if (name == QLatin1String(o.name))
            return QString::fromUtf8(o.caption);
    // A name that is not in the table gets an empty caption.
    return {};
}

QString LapLengths::wholeNumber(double value)
{
    // Halves go away from zero, as a number format with no decimals does.
    const double rounded = std::round(value);
    return QString::number(static_cast<qint64>(rounded));
}

QString LapLengths::suggested(const QString& wholeText)
{
    const double value = leadingNumber(wholeText);
    // Rounds to the nearest 50 with a tie going up: 437 gives lower 400 and 37 is not below 25, so
    // "450"; 412 gives "400"; 425 gives "450".
    const double lower = 50 * std::floor(value / 50);
    return wholeNumber(value - lower < 25 ? lower : lower + 50);
}

std::vector<LapOutput> LapLengths::compute(const LapInput& in)
{
    // A bar or strength that is zero, negative or not finite, or an fy that is not finite, gives
    // an empty list; the negated comparisons also reject NaN, and fc must be positive because it
    // is divided by its root.
    if (!(in.bar > 0) || !(in.fc > 0) || !std::isfinite(in.bar) || !std::isfinite(in.fc) || !std::isfinite(in.fy))
        return {};
    std::vector<LapOutput> out;
    QHash<QString, QString> shown;
    // Each result is kept under its name in shown and appended with its caption, so later steps
    // can read any earlier text.
    const auto put = [&](const char* name, const QString& text) {
        const QString key = QString::fromLatin1(name);
        shown[key] = text;
        out.push_back({key, caption(key), text});
    };
    // Later steps read what earlier labels show.
    const auto read = [&](const char* name) { return leadingNumber(shown.value(QString::fromLatin1(name))); };

    const double n = in.bar;
    // The bar number counts eighths of an inch, so db is 3.175 n mm: bar 4 gives 12.7 mm.
    const double db = n * 25.4 / 8;
    const double rootFc = std::sqrt(in.fc);

    // Minimum conditions.
    put("FSeparacion", wholeNumber(2 * db));
    put("FRecubrimiento", wholeNumber(db));

    // Development in compression: 0.25 db fy / √f'c, at least 0.04 db fy and 200 mm.
    // A hook does not shorten it.
    const double compression = std::max(0.794 * n * in.fy / rootFc, 0.127 * n * in.fy);
    put("Label1(21)", compression > 200 ? wholeNumber(compression) : QStringLiteral("200"));
    put("Label1(25)", shown.value(QStringLiteral("Label1(21)")));

    // Development in tension without hook; no minimum.
    put("Label1(22)", wholeNumber(in.fy * n * tensionFactor(n, in.topBar) / rootFc));

    // Development in tension with standard hook: 100 db / √f'c scaled by
    // fy / 420, at least 8 db and 150 mm.
    const double hooked = 317.5 * n * in.fy / (420 * rootFc);
    const double eightDb = 25.4 * n;
    if (eightDb > 150)
        put("Label1(26)", wholeNumber(std::max(hooked, eightDb)));
    else
        put("Label1(26)", hooked > 150 ? wholeNumber(hooked) : QStringLiteral("150"));

    // The hooked compression row reads Label1(21), which Label1(25) copies unchanged.
    put("Label1(27)", suggested(shown.value(QStringLiteral("Label1(21)"))));
    put("Label1(28)", suggested(shown.value(QStringLiteral("Label1(22)"))));
    put("Label1(29)", suggested(shown.value(QStringLiteral("Label1(21)"))));
    put("Label1(30)", suggested(shown.value(QStringLiteral("Label1(26)"))));

    // Compression lap: 0.07 fy db up to 420 MPa, (0.13 fy - 24) db above;
    // at least 300 mm.
    const double compressionLap = in.fy < 421 ? 0.22225 * in.fy * n : (0.13 * in.fy - 24) * 3.175 * n;
    put("Label1(41)", compressionLap > 300 ? wholeNumber(compressionLap) : QStringLiteral("300"));

    // Tension laps: class A is the development length, class B 1.3 times it.
    put("Label1(42)", shown.value(QStringLiteral("Label1(22)")));
    // Reads the shown class A text, so class B is 1.3 times the rounded value: 559 gives 726.7,
    // shown as "727".
    put("Label1(44)", wholeNumber(1.3 * read("Label1(42)")));

    put("Label1(45)", suggested(shown.value(QStringLiteral("Label1(41)"))));
    put("Label1(46)", suggested(shown.value(QStringLiteral("Label1(42)"))));
    // Each suggested lap comes from the shown text of its calculated row: 727 gives "750".
    put("Label1(48)", suggested(shown.value(QStringLiteral("Label1(44)"))));
    return out;
}

} // namespace cv
