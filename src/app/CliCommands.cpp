/*
 * Defines the core commands of the command-line tool (init, migrate-to-server, query, run-script)
 * and builds the full command table. Each command checks its arguments first and returns 2 on
 * misuse. It then works on the folder in env.dataDir, printing results to env.out and errors to
 * env.err, and returns 1 when the work fails. cliCommands assembles the table once, on first use,
 * from every area's add function, in the fixed order in which they are called.
 */
#include "app/CliCommands.h"

#include "app/AidCommands.h"
#include "app/CopyCommands.h"
#include "app/ExportCommands.h"
#include "app/ImportCommands.h"
#include "app/OutputCommands.h"
#include "app/ReportCommands.h"
#include "data/Csv.h"
#include "data/DbError.h"
#include "data/MainDatabase.h"
#include "data/ReadOnlyQuery.h"
#include "data/Settings.h"
#include "forms/AppContext.h"
#include "forms/ScriptHost.h"
#include "forms/ScriptRunner.h"
#include "forms/ScriptedDialogs.h"
#include "shell/AppFolder.h"
#include "shell/ServerSetup.h"
#include "shell/Startup.h"

#include <QFile>
#include <QFileInfo>

namespace cv {

namespace {

// Parses a server URL. On failure it prints the expected form to env.err and passes the empty
// optional on, so callers only have to return 2.
std::optional<ServerAddress> serverArgument(const QString& url, CliEnv& env)
{
    const auto server = ServerAddress::fromUrl(url);
    if (!server)
        env.err << "La dirección del servidor debe ser postgresql://usuario@servidor:puerto/base\n";
    return server;
}

// Handles `init --server URL`. A bad URL is a usage error (2), and a ServerSetupError from
// initServerFolder is a failure (1). The printed line says whether the server's database was
// created or an existing one was joined.
int initServer(const QString& url, CliEnv& env)
{
    const auto server = serverArgument(url, env);
    if (!server)
        return 2;
    try {
        const ServerJoin outcome = initServerFolder(env.dataDir, *server);
        env.out << (outcome == ServerJoin::Created ? "Base de datos creada en el servidor: "
                                                   : "Base de datos del servidor ya preparada; la carpeta se une a ella: ")
                << server->displayName() << '\n';
    } catch (const ServerSetupError& error) {
        env.err << error.text << '\n';
        return 1;
    }
    env.out << "Carpeta de la aplicación lista: " << env.dataDir << '\n';
    return 0;
}

// Takes exactly one argument, the server URL. It copies the folder's main database there and
// prints the row count of each table that migrateToServer reports; a setup error gives exit code
// 1.
int migrateToServerCommand(const QStringList& args, CliEnv& env)
{
    if (args.size() != 1) {
        env.err << "uso: migrate-to-server postgresql://usuario@servidor:puerto/base\n";
        return 2;
    }
    const auto server = serverArgument(args.first(), env);
    if (!server)
        return 2;
    try {
        const auto counts = migrateToServer(env.dataDir, *server);
        // Each entry pairs a table name with its row count, printed one per line.
        for (const auto& [table, rows] : counts)
            env.out << table << ": " << rows << " filas\n";
        env.out << "Base de datos llevada al servidor " << server->displayName() << "; la carpeta " << env.dataDir
                << " ya la usa.\n";
    } catch (const ServerSetupError& error) {
        env.err << error.text << '\n';
        return 1;
    }
    return 0;
}

// With exactly `--server URL`, init delegates to initServer, and any other non-empty argument list
// is a usage error. With no arguments it creates the local application folder, and an
// AppFolderError becomes exit code 1.
int init(const QStringList& args, CliEnv& env)
{
    if (args.size() == 2 && args.first() == u"--server")
        return initServer(args[1], env);
    if (!args.isEmpty()) {
        env.err << "init no lleva argumentos (o --server URL)\n";
        return 2;
    }
    try {
        createAppFolder(env.dataDir);
    } catch (const AppFolderError& error) {
        env.err << error.text << '\n';
        return 1;
    }
    env.out << "Carpeta de la aplicación lista: " << env.dataDir << '\n';
    return 0;
}

// Runs a single read-only SQL statement and prints the result as CSV: a header line of column
// names, then one line per row. A missing database or a DbError gives exit code 1.
int query(const QStringList& args, CliEnv& env)
{
    if (args.size() != 1) {
        env.err << "uso: query \"SELECT ...\"\n";
        return 2;
    }
    const MainLocation location = MainLocation::of(env.dataDir);
    if (!location.present()) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    try {
        const QueryResult result = readOnlyQuery(location, args.first());
        env.out << csvLine(result.columns) << '\n';
        for (const QStringList& row : result.rows)
            env.out << csvLine(row) << '\n';
    } catch (const DbError& error) {
        env.err << error.description() << '\n';
        return 1;
    }
    return 0;
}

// Replays a scripted session from a UTF-8 file without windows. An unreadable file is a usage
// error (2); otherwise the exit code is whatever runner.run returns.
int runScript(const QStringList& args, CliEnv& env)
{
    if (args.size() != 1) {
        env.err << "uso: run-script ARCHIVO\n";
        return 2;
    }
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        env.err << "No se puede leer el guion " << args.first() << '\n';
        return 2;
    }
    const QString script = QString::fromUtf8(file.readAll());

    ScriptedDialogs dialogs;
    // A printed report becomes a PDF in the folder "Informes".
    dialogs.setPreviewFolder(env.dataDir + QStringLiteral("/Informes"));
    AppContext context;
    context.appPath = env.dataDir;
    context.settings = Settings::load(env.dataDir);
    context.dialogs = &dialogs;
    // The host is built from the context, and the context then points back at it, so the pointer
    // can only be set after the host exists.
    ScriptHost host(context);
    context.host = &host;
    // The runner receives a callback that starts the program on this same context when the script
    // needs it.
    ScriptRunner runner(context, dialogs, host, [&context] { startProgram(context); });
    // Every transcript line, and every error line below, is flushed at once, so the output appears
    // line by line as the script runs.
    runner.setOutput([&env](const QString& line) {
        env.out << line << '\n';
        env.out.flush();
    });
    runner.setErrorOutput([&env](const QString& line) {
        env.err << line << '\n';
        env.err.flush();
    });
    return runner.run(script);
}

} // namespace

// Each entry holds the command name, a one-line summary, the usage text printed for `--help`, and
// the function that runs it.
void addCoreCommands(std::vector<CliCommand>& commands)
{
    commands.push_back({QStringLiteral("init"), QStringLiteral("crea la base de datos principal y la plantilla Envios"),
                        QStringLiteral("init [--server postgresql://usuario@servidor:puerto/base]\n"
                                       "  Crea en la carpeta de datos Ulmec.mdb (tablas y catálogo), la plantilla Envios,\n"
                                       "  Cartavarra.ini, las imágenes del catálogo y de la presentación y el manual.\n"
                                       "  No sobrescribe una base de datos existente.\n"
                                       "  Con --server la base de datos principal es la del servidor PostgreSQL: en una base\n"
                                       "  vacía crea las tablas y el catálogo; en una que ya es de Cartavarra la carpeta se une\n"
                                       "  a ella; una base con tablas de otro programa se rechaza. La contraseña se toma de\n"
                                       "  la dirección o del archivo de contraseñas (PGPASSFILE o ~/.pgpass)."),
                        init});
    commands.push_back({QStringLiteral("migrate-to-server"), QStringLiteral("lleva la base de datos principal a un servidor PostgreSQL"),
                        QStringLiteral("migrate-to-server postgresql://usuario@servidor:puerto/base\n"
                                       "  Copia todas las tablas de Ulmec.mdb a una base vacía del servidor en una sola\n"
                                       "  transacción, comprueba las filas de cada tabla y deja la carpeta usando el\n"
                                       "  servidor. El archivo Ulmec.mdb queda como estaba."),
                        migrateToServerCommand});
    commands.push_back({QStringLiteral("query"), QStringLiteral("consulta de solo lectura, resultado en CSV"),
                        QStringLiteral("query \"SELECT ...\"\n  Ejecuta una consulta de lectura sobre Ulmec.mdb e imprime las filas en CSV\n"
                                       "  con una línea de encabezado. Se rechaza todo lo que escriba."),
                        query});
    commands.push_back({QStringLiteral("run-script"), QStringLiteral("reproduce una sesión guionada"),
                        QStringLiteral("run-script ARCHIVO\n  Arranca el programa sin ventanas y ejecuta el guion, una acción por línea:\n"
                                       "  open, set, pick, leave, enter, key, click, check, cell, cellclick, answer,\n"
                                       "  input, file, progress, show, caption, windows, sql, wait, close, locale, rowmenu.\n"
                                       "  Salida 3 cuando aparece un cuadro sin respuesta en el guion."),
                        runScript});
}

const std::vector<CliCommand>& cliCommands()
{
    // A function-local static, so the lambda runs only on the first call and every later call
    // returns the same table.
    static const std::vector<CliCommand> commands = [] {
        std::vector<CliCommand> list;
        addCoreCommands(list);
        addAidCommands(list);
        addExportCommands(list);
        addImportCommands(list);
        addCopyCommands(list);
        addReportCommands(list);
        addOutputCommands(list);
        return list;
    }();
    return commands;
}

} // namespace cv
