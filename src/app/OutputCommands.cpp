/*
 * Registers the `bvbs` and `xlsx` commands, which share one handler. The handler reads the same
 * five valued options, opens the main database for writing and upgrades its schema. It then passes
 * the chosen list and output path to the BVBS writer or the spreadsheet writer. The command name
 * passed in picks the writer and starts every message. Exit is 2 for argument errors, 1 when there
 * is no database or an output or database error is caught, and 0 once a file is written.
 */
#include "app/OutputCommands.h"

#include "data/MainDatabase.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/SchemaUpgrade.h"
#include "reports/BvbsExport.h"
#include "reports/XlsxExport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace cv {

namespace {

int outputCommand(const QString& command, const QStringList& args, CliEnv& env)
{
    // Argument errors go to the error stream with a pointer to the command's help, and exit with
    // 2.
    const auto usageError = [&](const QString& message) {
        env.err << command << ": " << message << "\n(use " << command << " --help)\n";
        return 2;
    };
    const QStringList withValue{"client", "site", "sector", "list", "out"};
    QHash<QString, QString> options;
    for (int i = 0; i < args.size(); ++i) {
        // An argument without a leading "--" gets an empty name, which is never in withValue, so
        // it is rejected as unexpected.
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        // A repeated option is refused too: "--client A --client B" stops at the second with
        // "argumento inesperado: --client".
        if (!withValue.contains(name) || options.contains(name))
            return usageError(QStringLiteral("argumento inesperado: ") + args[i]);
        if (i + 1 >= args.size())
            return usageError(QStringLiteral("falta el valor de --") + name);
        // The pre-increment consumes the value, so a value that itself starts with "--" is taken
        // as the value and not as the next option.
        options.insert(name, args[++i]);
    }
    // All five options are required, and an option given with an empty value counts as missing.
    for (const QString& required : withValue)
        if (options.value(required).isEmpty())
            return usageError(QStringLiteral("falta --") + required);
    const MainLocation location = MainLocation::of(env.dataDir);
    if (!location.present()) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    const ListKey list{options.value("client"), options.value("site"), options.value("sector"), options.value("list")};
    // A relative --out is resolved against the current working directory, not the data folder.
    const QString out = QDir::current().absoluteFilePath(options.value("out"));
    try {
        Database db;
        location.open(db, Database::Mode::ReadWrite);
        // The schema is upgraded before anything is written, which is why the database is opened
        // read-write.
        Schema::upgradeMain(db);
        // Any command other than "bvbs" takes the spreadsheet branch; only these two names are
        // registered for this handler.
        if (command == u"bvbs") {
            const BvbsOutcome outcome = writeBvbsFile(db, list, out);
            env.out << "Registros: " << outcome.records << " en " << out << '\n';
            // Rows the writer left out are listed after the count, and the command still exits
            // with 0.
            for (const QString& skipped : outcome.skipped)
                env.out << "Sin exportar: " << skipped << '\n';
        } else {
            const int rows = writeXlsxFile(db, list, out);
            env.out << "Filas: " << rows << " en " << out << '\n';
        }
        return 0;
    } catch (const OutputError& error) {
        env.err << command << ": " << error.description << '\n';
    } catch (const DbError& error) {
        env.err << command << ": " << error.description() << '\n';
    }
    return 1;
}

} // namespace

void addOutputCommands(std::vector<CliCommand>& commands)
{
    // Each lambda binds its own command name, so the handler knows which writer to use.
    commands.push_back(
        {QStringLiteral("bvbs"), QStringLiteral("exporta una cartilla para la dobladora (BVBS, .abs)"),
         QStringLiteral("bvbs --client CODIGO --site CODIGO --sector FRENTE --list LISTA --out ARCHIVO.abs\n"
                        "  Un registro BF2D por fila de barras (obra, plano, marca, longitud de corte en mm, piezas,\n"
                        "  kg/m, diámetro en mm, calidad, mandril, tramos y dobleces). Las filas cuya figura no es\n"
                        "  una cadena de tramos rectos (arcos, círculos, espirales) se listan y no se exportan;\n"
                        "  productos de stock y mallas no son barras y quedan fuera."),
         [](const QStringList& args, CliEnv& env) { return outputCommand(QStringLiteral("bvbs"), args, env); }});
    commands.push_back(
        {QStringLiteral("xlsx"), QStringLiteral("exporta una cartilla a una hoja de cálculo (.xlsx)"),
         QStringLiteral("xlsx --client CODIGO --site CODIGO --sector FRENTE --list LISTA --out ARCHIVO.xlsx\n"
                        "  Hoja \"Filas\" con todas las filas (números como números, unidades en los encabezados,\n"
                        "  encabezado fijo y filtros) y hoja \"Resumen\" por tipo, diámetro y calidad."),
         [](const QStringList& args, CliEnv& env) { return outputCommand(QStringLiteral("xlsx"), args, env); }});
}

} // namespace cv
