/*
 * Implements two commands. `import` merges an exchange file, a folder of them, or another
 * installation's main database into this folder's main database. `import-flat` writes a flat file
 * of ITEMS and ELEMENTOS sections into a stored list. Both print every message box through
 * PrintingDialogs, and both fail with 1 when the database is missing or a DbError occurs. import
 * prints the tally and succeeds only if at least one list was merged. import-flat drives a
 * BarListSession on the list and succeeds only if at least one element was saved.
 */
#include "app/ImportCommands.h"

#include "data/MainDatabase.h"
#include "barlist/BarListSession.h"
#include "barlist/MarkRegister.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Settings.h"
#include "exchange/FlatFileReplay.h"
#include "exchange/ImportButton.h"
#include "exchange/Imports.h"
#include "forms/AppContext.h"
#include "forms/ScriptedDialogs.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace cv {

namespace {

// Prints every box the imports show, as a scripted session's transcript
// does, and answers it with OK (the merges ask no questions).
class PrintingDialogs : public Dialogs {
public:
    // out receives one transcript line for each box shown.
    explicit PrintingDialogs(QTextStream& out) : m_out(out) {}

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString&) override
    {
        // Ok and OkCancel boxes are answered Ok; any other set of buttons is answered No.
        const Answer answer = buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
        m_out << QStringLiteral("message %1 %2 %3 -> %4").arg(iconName(icon), buttonsName(buttons), quoted(text), answerName(answer))
              << '\n';
        m_out.flush();
        return answer;
    }
    // Input boxes and file choices are always cancelled.
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFile(FileChoice, const QString&, const QString&, const QString&) override { return std::nullopt; }
    void setBusy(bool) override {}
    bool openExternal(const QString&) override { return false; }
    void preview(const PrintDocument&) override {}

private:
    QTextStream& m_out;
};

int usageError(CliEnv& env, const QString& message)
{
    env.err << "import: " << message << "\n(use import --help)\n";
    return 2;
}

int importCommand(const QStringList& args, CliEnv& env)
{
    // Exactly one kind option followed by its path. For example, `import --file a --folder b` has
    // four arguments and is a usage error.
    if (args.size() != 2 || !QStringList{"--file", "--folder", "--database"}.contains(args[0]))
        return usageError(env, QStringLiteral("indique uno de --file ARCHIVO, --folder CARPETA o --database BASE"));
    // Drops the leading dashes, so `--folder` becomes `folder` for the choice below.
    const QString kind = args[0].mid(2);
    // The path is made absolute against the current directory.
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    const MainLocation location = MainLocation::of(env.dataDir);
    if (!location.present()) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    PrintingDialogs dialogs(env.out);
    try {
        Database db;
        location.open(db);
        const Settings settings = Settings::load(env.dataDir);
        Imports imports(db, settings.lengthItemCodes, dialogs, env.dataDir);
        imports.setReportEveryList(true);
        ImportTally tally;
        if (kind == u"file")
            tally = imports.importFile(path);
        else if (kind == u"folder")
            tally = imports.importFolder(path);
        else
            tally = imports.importDatabase(path);
        // The three counts are merged lists, duplicates, and recorded problems.
        env.out << QStringLiteral("Importadas: %1; duplicadas: %2; no importadas: %3")
                       .arg(tally.merged())
                       .arg(tally.duplicates())
                       .arg(tally.problems.size())
                << '\n';
        // Duplicates and problems alone, with nothing merged, give exit code 1.
        if (tally.merged() == 0) {
            env.err << "import: no se importó ninguna Cartavarra\n";
            return 1;
        }
        return 0;
    } catch (const DbError& error) {
        env.err << "import: " << error.description() << '\n';
        return 1;
    }
}

// The flat file into a stored list without any window: a bar-list session
// on the list replays the file's bars as the editor's "Importar" does, and
// saves every element, the last one included.
int importFlatCommand(const QStringList& args, CliEnv& env)
{
    const QStringList names{"client", "site", "sector", "list", "file"};
    QHash<QString, QString> options;
    // Options must come as name/value pairs. The loop stops at the first unknown or repeated name,
    // and the check below then rejects the arguments. Five distinct pairs in any order pass, while
    // `--file x` alone yields one option and exit code 2.
    for (int i = 0; i + 1 < args.size(); i += 2) {
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        if (!names.contains(name) || options.contains(name))
            break;
        options.insert(name, args[i + 1]);
    }
    // Both counts are needed: the option count ensures every name was given, and the argument
    // count ensures nothing trails the pairs.
    if (options.size() != names.size() || args.size() != 2 * names.size()) {
        env.err << "import-flat: indique --client --site --sector --list y --file\n(use import-flat --help)\n";
        return 2;
    }
    const MainLocation location = MainLocation::of(env.dataDir);
    if (!location.present()) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    PrintingDialogs dialogs(env.out);
    AppContext context;
    context.appPath = env.dataDir;
    context.mainDbPath = location.name();
    context.dialogs = &dialogs;
    try {
        location.open(context.mainDb);
        const Database& db = context.mainDb;
        const ListKey key{options.value("client"), options.value("site"), options.value("sector"), options.value("list")};
        // An unknown site yields an invalid QVariant; the site's Marca value also decides the
        // metres option below.
        const QVariant siteMarks = db.scalar(QStringLiteral("Select Marca From Obras Where Empresa=? And Codigo=?"),
                                             {key.client, key.site});
        if (!siteMarks.isValid()) {
            env.err << "import-flat: no existe la obra " << key.site << " del cliente " << key.client << '\n';
            return 1;
        }
        // Checked after the site, so an unknown site gives 1 even when the sector or list name is
        // also wrong.
        if (key.sector.isEmpty() || key.list.isEmpty() || key.list.size() > ListNameLength) {
            env.err << "import-flat: el sector y el nombre de la Cartavarra (hasta " << ListNameLength
                    << " caracteres) son necesarios\n";
            return 2;
        }
        QString error;
        const FlatFileContents contents = FlatFileReader::readFile(QFileInfo(options.value("file")).absoluteFilePath(), &error);
        // A reader error, or a file with neither section, stops before anything is written.
        if (!error.isEmpty() || (!contents.sawItems && !contents.sawElements)) {
            env.err << "import-flat: "
                    << (error.isEmpty() ? QStringLiteral("el archivo no tiene las secciones ITEMS y ELEMENTOS") : error) << '\n';
            return 1;
        }
        // Both steps run before the session is prepared and any bar is replayed.
        writeFlatStubs(db, key, contents);
        rebuildMarkRegister(db, key.client, key.site);

        // The session is prepared in this order: catalogue, 20 visible rows, cleared bars, then
        // the metres option and the four header fields taken from the key.
        BarListSession session(context);
        session.prepareCatalogue();
        session.setVisibleRows(20);
        session.resetBars();
        // Metres are used only when the site's Marca is 1 and its Centimetros converts to 0; a
        // null value also converts to 0.
        const bool metres = db.scalar(QStringLiteral("Select Centimetros From Obras Where Empresa=? And Codigo=?"),
                                      {key.client, key.site})
                                .toInt() == 0;
        session.setOption(EditorOption::Metres, siteMarks.toInt() == 1 && metres);
        session.setHeader(HeaderField::ClientCode, key.client);
        session.setHeader(HeaderField::SiteCode, key.site);
        session.setHeader(HeaderField::Sector, key.sector);
        session.setHeader(HeaderField::List, key.list);
        const FlatReplayOutcome outcome = replayFlatFileBars(session, contents);
        // The replay counts the elements it saved. A last element still in the grid, recognised by
        // a non-empty mark in row 1, is saved here and counted only if the save succeeds.
        int saved = outcome.elementsSaved;
        if (!session.bars().text(BarGrid::Mark, 1).isEmpty() && session.save())
            ++saved;
        env.out << flatImportSummary(QFileInfo(options.value("file")).fileName(), contents) << '\n';
        env.out << QStringLiteral("Elementos grabados: %1; barras escritas: %2; marcas rechazadas: %3")
                       .arg(saved)
                       .arg(outcome.barsWritten)
                       .arg(outcome.barsRefused)
                << '\n';
        // Exit code 0 only when at least one element was saved.
        return saved > 0 ? 0 : 1;
    } catch (const DbError& error) {
        env.err << "import-flat: " << error.description() << '\n';
        return 1;
    }
}

} // namespace

void addImportCommands(std::vector<CliCommand>& commands)
{
    commands.push_back(
        {QStringLiteral("import"), QStringLiteral("importa archivos de intercambio o la base de datos de otra instalación"),
         QStringLiteral("import --file ARCHIVO | --folder CARPETA | --database BASE\n"
                        "  --file      un archivo de intercambio (con sus mallas especiales y las figuras del cliente);\n"
                        "  --folder    cada archivo de la carpeta, como archivo de intercambio;\n"
                        "  --database  cada Cartavarra de la base de datos principal de otra instalación.\n"
                        "  Los archivos pueden ser de este programa (SQLite) o de Access (Jet 3 o Jet 4) de la\n"
                        "  edición anterior; se reconocen por su contenido. El archivo nunca se modifica.\n"
                        "  Imprime el resumen de cada Cartavarra importada, o el mensaje de duplicada, y cada\n"
                        "  problema. Salida 0 cuando se importó al menos una; 1 cuando ninguna; 2 con argumentos\n"
                        "  erróneos."),
         importCommand});
    commands.push_back({QStringLiteral("import-flat"), QStringLiteral("importa un archivo plano (ITEMS y ELEMENTOS) a una Cartavarra"),
                        QStringLiteral("import-flat --client CLIENTE --site OBRA --sector FRENTE --list CARTAVARRA --file ARCHIVO.txt\n"
                                       "  Cliente y obra por su código. Cada elemento del archivo se graba en la Cartavarra,\n"
                                       "  el último también; imprime cuántas barras se leyeron y cuáles líneas se omitieron.\n"
                                       "  Salida 0 cuando se grabó al menos un elemento; 1 cuando ninguno."),
                        importFlatCommand});
}

} // namespace cv
