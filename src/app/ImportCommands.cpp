#include "app/ImportCommands.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Settings.h"
#include "exchange/Imports.h"
#include "forms/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace cv {

namespace {

// Prints every box the imports show, as a scripted session's transcript
// does, and answers it with OK (the merges ask no questions).
class PrintingDialogs : public Dialogs {
public:
    explicit PrintingDialogs(QTextStream& out) : m_out(out) {}

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString&) override
    {
        const Answer answer = buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
        m_out << QStringLiteral("message %1 %2 %3 -> %4").arg(iconName(icon), buttonsName(buttons), quoted(text), answerName(answer))
              << '\n';
        m_out.flush();
        return answer;
    }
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
    if (args.size() != 2 || !QStringList{"--file", "--folder", "--database"}.contains(args[0]))
        return usageError(env, QStringLiteral("indique uno de --file ARCHIVO, --folder CARPETA o --database BASE"));
    const QString kind = args[0].mid(2);
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    const QString dbPath = env.dataDir + QStringLiteral("/Ulmec.mdb");
    if (!QFileInfo::exists(dbPath)) {
        env.err << "No hay base de datos en " << env.dataDir << " (use init)\n";
        return 1;
    }
    PrintingDialogs dialogs(env.out);
    try {
        Database db;
        db.open(dbPath);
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
        env.out << QStringLiteral("Importadas: %1; duplicadas: %2; no importadas: %3")
                       .arg(tally.merged())
                       .arg(tally.duplicates())
                       .arg(tally.problems.size())
                << '\n';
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
}

} // namespace cv
