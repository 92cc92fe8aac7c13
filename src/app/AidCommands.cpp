/*
 * Adds the stirrups and laps commands to the command list. Each one parses its arguments with
 * parseOptions into a map of option name to text. It then checks the required options and that
 * values read as numbers or known choices. It computes through StirrupCalculator or LapLengths and
 * prints to env.out. Refused input goes through refuse, which writes to env.err and returns 2; a
 * run that prints its results returns 0.
 */
#include "app/AidCommands.h"

#include "aids/LapLengths.h"
#include "aids/StirrupCalculator.h"
#include "data/ValueText.h"

#include <QHash>
#include <cmath>

namespace cv {

namespace {

// Options of the form `--name value` or `--name=value`. Unknown names,
// repeated names and names without a value are refused with a message.
struct Options {
    QHash<QString, QString> values;
    QString error;
};

Options parseOptions(const QStringList& args, const QStringList& known)
{
    Options options;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        QString value;
        bool hasValue = false;
        // Every argument must begin with "--": a bare word stops parsing with an error.
        if (!name.startsWith(QStringLiteral("--"))) {
            options.error = QStringLiteral("argumento inesperado: ") + name;
            return options;
        }
        // Only the first = splits: "--fc=24.5" gives fc and 24.5, and "--b=" gives b an empty
        // value, which number later refuses.
        if (const int eq = name.indexOf(u'='); eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasValue = true;
        }
        name = name.mid(2);
        if (!known.contains(name)) {
            options.error = QStringLiteral("opción desconocida: --") + name;
            return options;
        }
        if (!hasValue) {
            if (i + 1 >= args.size()) {
                options.error = QStringLiteral("falta el valor de --") + name;
                return options;
            }
            // The next argument is taken as the value whatever it looks like, so "--b --h 50"
            // gives b the text "--h" and then 50 is refused as a bare word.
            value = args[++i];
        }
        // A repeat is found after its value is read; the first error ends parsing, and callers
        // look at error before values.
        if (options.values.contains(name)) {
            options.error = QStringLiteral("--%1 está repetida").arg(name);
            return options;
        }
        options.values.insert(name, value);
    }
    return options;
}

// A number as typed on the command line: period as decimal point, nothing else.
std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int refuse(CliEnv& env, const QString& command, const QString& message)
{
    // Example: refusing stirrups with "falta --b" writes "stirrups: falta --b" and "(use stirrups
    // --help)".
    env.err << command << ": " << message << '\n' << "(use " << command << " --help)\n";
    return 2;
}

int stirrups(const QStringList& args, CliEnv& env)
{
    const QString command = QStringLiteral("stirrups");
    const Options options = parseOptions(args, {"b", "h", "cover", "r1", "r2", "r3", "r4"});
    if (!options.error.isEmpty())
        return refuse(env, command, options.error);
    for (const char* required : {"b", "h"})
        if (!options.values.contains(QString::fromLatin1(required)))
            return refuse(env, command, QStringLiteral("falta --%1").arg(QString::fromLatin1(required)));

    QHash<QString, double> read;
    // Every given option, cover included, must read as a number; any one that does not is refused
    // before anything is printed.
    for (auto it = options.values.cbegin(); it != options.values.cend(); ++it) {
        const auto value = number(it.value());
        if (!value)
            return refuse(env, command, QStringLiteral("--%1 debe ser un número (con punto decimal): %2").arg(it.key(), it.value()));
        read.insert(it.key(), *value);
    }
    // --cover sets the four covers, as typing the first cover does in the window;
    // --r1 .. --r4 then change single covers.
    const double cover = read.value(QStringLiteral("cover"), 0);
    // Each cover falls back to --cover, and that to 0. Example: --b 30 --h 50 --cover 4 gives 2(30
    // − 8) + 2(50 − 8) = 128, so bar 2 has lengths 146 for 135° and 140 for 90°.
    const auto coverOf = [&](const char* name) { return read.value(QString::fromLatin1(name), cover); };
    const StirrupSection section{read.value(QStringLiteral("b")), read.value(QStringLiteral("h")),
                                 coverOf("r1"), coverOf("r2"), coverOf("r3"), coverOf("r4")};

    env.out << "Longitud  estribo - cm\n";
    env.out << QStringLiteral("Barra No.").leftJustified(10) << QStringLiteral("135º").rightJustified(12)
            << QStringLiteral("90º").rightJustified(12) << '\n';
    // One line per bar 2 to 8, cells in Hooks order, 135° then 90°, as in the header line.
    for (int bar = StirrupCalculator::FirstBar; bar <= StirrupCalculator::LastBar; ++bar) {
        env.out << QString::number(bar).leftJustified(10);
        for (StirrupHook hook : StirrupCalculator::Hooks)
            env.out << numberText(StirrupCalculator::length(section, bar, hook)).rightJustified(12);
        env.out << '\n';
    }
    return 0;
}

int laps(const QStringList& args, CliEnv& env)
{
    const QString command = QStringLiteral("laps");
    const Options options = parseOptions(args, {"bar", "fc", "top"});
    if (!options.error.isEmpty())
        return refuse(env, command, options.error);
    for (const char* required : {"bar", "fc"})
        if (!options.values.contains(QString::fromLatin1(required)))
            return refuse(env, command, QStringLiteral("falta --%1").arg(QString::fromLatin1(required)));

    const QString bar = options.values.value(QStringLiteral("bar")).trimmed();
    if (!LapLengths::bars().contains(bar))
        return refuse(env, command, QStringLiteral("--bar debe ser uno de %1: %2")
                                        .arg(LapLengths::bars().join(QStringLiteral(", ")), options.values.value(QStringLiteral("bar"))));

    const QString fcText = options.values.value(QStringLiteral("fc"));
    QStringList grades;
    for (const ConcreteGrade& grade : LapLengths::concretes())
        grades << grade.mpa;
    const auto fc = number(fcText);
    // A text that is not a number and a number with no matching grade both give the same message
    // listing the grades.
    const auto grade = fc ? LapLengths::concreteByMpa(*fc) : std::nullopt;
    if (!grade)
        return refuse(env, command, QStringLiteral("--fc debe ser uno de %1 (MPa): %2").arg(grades.join(QStringLiteral(", ")), fcText));

    // Without --top the bar counts as a top bar, as the window's FSi(0) starts checked; si, sí and
    // no are accepted in any case.
    bool topBar = true;
    if (options.values.contains(QStringLiteral("top"))) {
        const QString top = options.values.value(QStringLiteral("top")).trimmed().toLower();
        if (top == u"si" || top == u"sí")
            topBar = true;
        else if (top == u"no")
            topBar = false;
        else
            return refuse(env, command, QStringLiteral("--top debe ser si o no: ") + options.values.value(QStringLiteral("top")));
    }

    LapInput input;
    input.bar = bar.toDouble();
    // fy is fixed at 420, as the window's FKG holds, and f'c comes from the grade's own MPa text
    // rather than the typed one.
    input.fy = 420;
    input.fc = grade->mpa.toDouble();
    input.topBar = topBar;
    const std::vector<LapOutput> outputs = LapLengths::compute(input);
    env.out << "Barra No. " << bar << ", f'c " << grade->mpa << " MPa (" << grade->kgcm2 << " kg/cm²), fy 420 MPa, "
            << "barra superior: " << (topBar ? "si" : "no") << '\n';
    // Printed in the order of the window's tables, all in millimetres.
    for (const QString& name : LapLengths::outputNames())
        for (const LapOutput& output : outputs)
            if (output.name == name)
                env.out << output.caption << " (mm): " << output.text << '\n';
    return 0;
}

} // namespace

void addAidCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("stirrups"), QStringLiteral("longitud de estribos rectangulares (cm)"),
                        QStringLiteral("stirrups --b ANCHO --h ALTO [--cover R] [--r1 R1] [--r2 R2] [--r3 R3] [--r4 R4]\n"
                                       "  Longitud de corte de un estribo cerrado, en cm, para las barras No. 2 a No. 8\n"
                                       "  con gancho de 135º y de 90º: 2 (b - r1 - r3) + 2 (h - r2 - r4) + gancho.\n"
                                       "  --cover fija los cuatro recubrimientos; --r1 .. --r4 cambian uno (r1 y r3 se\n"
                                       "  restan del ancho, r2 y r4 del alto). Recubrimiento no dado: 0.\n"
                                       "  Ejemplo: stirrups --b 30 --h 50 --cover 4"),
                        stirrups});
    commands.push_back({QStringLiteral("laps"), QStringLiteral("longitudes de desarrollo y traslapos (mm)"),
                        QStringLiteral("laps --bar N --fc MPA [--top si|no]\n"
                                       "  Longitudes de desarrollo y traslapos de una barra corrugada de fy 420 MPa\n"
                                       "  (NSR-10, C.12), en mm, calculadas y sugeridas, una por línea.\n"
                                       "  --bar  número de la barra en octavos de pulgada: 2, 3, 4, 5, 6, 7, 8 o 10\n"
                                       "  --fc   resistencia del concreto en MPa: 21, 24.5, 31.5 o 35\n"
                                       "  --top  barra superior (más de 30 cm de concreto por debajo): si (por omisión) o no\n"
                                       "  Ejemplo: laps --bar 4 --fc 21 --top si"),
                        laps});
}

} // namespace cv
