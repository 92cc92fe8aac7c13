/*
 * Implements the `export` command, which runs the production export of one list without windows.
 * Arguments are parsed into flags and options and the output path is checked. The main database is
 * then opened for writing, the list key is verified, and the names the editor would show are read.
 * ExportForProduction then runs with OptionDialogs answering for the user. The export's result
 * chooses the printed message and the exit code, which is 0 only when the file was written.
 */
#include "app/ExportCommands.h"

#include "app/CliDatabase.h"
#include "data/FileDelivery.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Settings.h"
#include "exchange/ExportForProduction.h"
#include "forms/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace cv {

namespace {

// Answers the export's boxes from the command line and prints each one as
// the transcript of a scripted session does: every Yes/No question gets
// `--yes` (Sí) or No; the annealed-wire quantity box gets `--wire` once
// (a refused or missing quantity cancels it, so nothing is ordered); the
// save dialog gets `--out`.
class OptionDialogs : public Dialogs {
public:
    // out receives the transcript, yes decides every question, wire answers only the first input
    // box, and out_path is what the save dialog returns.
    OptionDialogs(QTextStream& out, bool yes, std::optional<QString> wire, QString out_path)
        : m_out(out), m_yes(yes), m_wire(std::move(wire)), m_path(std::move(out_path))
    {
    }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString&) override
    {
        // Only YesNo and YesNoCancel boxes count as questions; every other box is answered Ok.
        const bool question = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
        const Answer answer = question ? (m_yes ? Answer::Yes : Answer::No) : Answer::Ok;
        print(QStringLiteral("message %1 %2 %3 -> %4").arg(iconName(icon), buttonsName(buttons), quoted(text), answerName(answer)));
        return answer;
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        // The wire quantity is handed out once and then cleared, so any later input box gets
        // cancel.
        const std::optional<QString> answer = m_wire;
        m_wire.reset();
        print(QStringLiteral("input %1 %2 %3 -> %4")
                  .arg(quoted(prompt), quoted(title), quoted(defaultText), answer ? quoted(*answer) : QStringLiteral("cancel")));
        return answer;
    }
    std::optional<QString> chooseFile(FileChoice, const QString& title, const QString&, const QString&) override
    {
        print(QStringLiteral("file save %1 -> %2").arg(quoted(title), quoted(m_path)));
        // Always returns the --out path, whatever the title or filter requested.
        return m_path;
    }
    void setBusy(bool) override {}
    // Opening anything externally always fails here.
    bool openExternal(const QString&) override { return false; }
    void preview(const PrintDocument&) override {} // an export prints nothing

private:
    void print(const QString& line)
    {
        m_out << line << '\n';
        m_out.flush();
    }
    QTextStream& m_out;
    bool m_yes;
    std::optional<QString> m_wire;
    QString m_path;
};

int usageError(CliEnv& env, const QString& message)
{
    env.err << "export: " << message << "\n(use export --help)\n";
    return 2;
}

int exportList(const QStringList& args, CliEnv& env)
{
    // These options take the next argument as their value; --yes and --force take none.
    const QStringList withValue{"client", "site", "sector", "list", "out", "wire"};
    QHash<QString, QString> options;
    bool yes = false;
    bool force = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i].startsWith(QStringLiteral("--")) ? args[i].mid(2) : QString();
        if (name == u"yes") {
            yes = true;
        } else if (name == u"force") {
            force = true;
        } else if (withValue.contains(name) && !options.contains(name)) {
            if (i + 1 >= args.size())
                return usageError(env, QStringLiteral("falta el valor de --") + name);
            options.insert(name, args[++i]);
        } else {
            return usageError(env, QStringLiteral("argumento inesperado: ") + args[i]);
        }
    }
    // --wire is optional; the other five options must all be present.
    for (const char* required : {"client", "site", "sector", "list", "out"})
        if (!options.contains(QString::fromLatin1(required)))
            return usageError(env, QStringLiteral("falta --") + QString::fromLatin1(required));

    // A relative --out path is resolved against the current directory before its use is checked.
    const QString outPath = QDir::current().absoluteFilePath(options.value("out"));
    // An existing regular file is replaced only with --force, while a folder, device or link is
    // always refused. For example, `--out lista.txt` where lista.txt already exists and --force is
    // absent gives exit code 1.
    switch (pathUse(outPath)) {
    case PathUse::Free: break;
    case PathUse::RegularFile:
        if (force)
            break;
        env.err << "export: ya existe " << outPath << " (use --force para reemplazarlo)\n";
        return 1;
    case PathUse::Other:
        env.err << "export: no se puede guardar en " << outPath
                << ": allí hay una carpeta, un dispositivo o un enlace, no un archivo\n";
        return 1;
    }
    const ListKey key{options.value("client"), options.value("site"), options.value("sector"), options.value("list")};
    std::optional<QString> wire;
    // wire stays empty when --wire is absent, which makes OptionDialogs answer cancel to the
    // quantity box.
    if (options.contains("wire"))
        wire = options.value("wire");
    OptionDialogs dialogs(env.out, yes, wire, outPath);

    // The annealed-wire offer may add a row: a damaged file is not written.
    Database db;
    if (!openMainForWriting(env, db, QStringLiteral("export")))
        return 1;
    try {
        if (const auto missing = missingListPart(db, key)) {
            env.err << "export: " << *missing << '\n';
            return 1;
        }
        // The names the editor would show for this selection; the sector is
        // part of the file name only on a site worked in several sectors.
        ExportNames names;
        names.client = db.scalar(QStringLiteral("Select Nombre From Empresas Where Codigo=?"), {key.client}).toString();
        names.site = db.scalar(QStringLiteral("Select Nombre From Obras Where Empresa=? And Codigo=?"), {key.client, key.site}).toString();
        names.list = key.list;
        names.sector = key.sector;
        // sectorVisible is true only when Frentes reads as exactly 1; a null value converts to 0
        // and leaves it false.
        names.sectorVisible =
            db.scalar(QStringLiteral("Select Frentes From Obras Where Empresa=? And Codigo=?"), {key.client, key.site}).toDouble() == 1;

        const Settings settings = Settings::load(env.dataDir);
        // The exporter takes the mailbox from the folder's settings and uses the system locale.
        ExportForProduction exporter(db, env.dataDir, settings.exportMailbox, dialogs, QLocale::system());
        const ExportOutcome outcome = exporter.run(key, names);
        switch (outcome.result) {
        case ExportResult::Sent:
            env.out << "Archivo escrito: " << outcome.path << '\n' << "Enviar a: " << outcome.mailbox << '\n';
            return 0;
        case ExportResult::Declined:
            env.err << "export: no se envió la lista (una pregunta se contestó No; use --yes)\n";
            return 1;
        case ExportResult::Stopped:
            env.err << "export: la lista no se puede enviar (vea el mensaje anterior)\n";
            return 1;
        case ExportResult::Cancelled:
            env.err << "export: se canceló la elección del archivo\n";
            return 1;
        case ExportResult::Failed:
            env.err << "export: " << outcome.error << '\n';
            return 1;
        }
    } catch (const DbError& error) {
        env.err << "export: " << error.description() << '\n';
        return 1;
    }
    // Reached only if the export returns a result the switch does not handle.
    return 1;
}

} // namespace

void addExportCommands(std::vector<CliCommand>& commands)
{
    commands.push_back(
        {QStringLiteral("export"), QStringLiteral("envía una cartavarra para producción (archivo de intercambio)"),
         QStringLiteral("export --client CODIGO --site CODIGO --sector FRENTE --list LISTA --out ARCHIVO [--yes] [--wire KG] [--force]\n"
                        "  Revisa la lista como el botón Descargar y escribe el archivo de intercambio en ARCHIVO.\n"
                        "  Imprime cada mensaje que mostraría. --yes contesta Sí a todas las preguntas (sin él se\n"
                        "  contesta No y la exportación termina). La oferta de alambre recocido se contesta con\n"
                        "  --wire KG; sin --wire, o si la cantidad se rechaza, no se pide alambre.\n"
                        "  Un ARCHIVO que ya existe se reemplaza solo con --force; nunca una carpeta o un dispositivo.\n"
                        "  Salida 0 con el archivo escrito; 1 cuando la lista no existe o no se envía; 2 con argumentos erróneos."),
         exportList});
}

} // namespace cv
