// cartavarra-cli: the program's headless operations.
#include "app/AllForms.h"
#include "app/CliCommands.h"
#include "shell/StartupFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

void usage(QTextStream& out)
{
    // The global usage text lists each registered command's name, padded to 12 columns but not
    // cut, followed by its summary.
    out << "uso: cartavarra-cli [--data-dir CARPETA] COMANDO [argumentos]\n\n"
           "  --data-dir CARPETA  carpeta de la aplicación (por omisión, la del programa)\n\n"
           "Comandos:\n";
    for (const cv::CliCommand& command : cv::cliCommands())
        out << "  " << command.name.leftJustified(12) << ' ' << command.summary << '\n';
    out << "\n`cartavarra-cli COMANDO --help` muestra la ayuda de cada comando.\n";
}

// Qt's note about a missing runtime folder is noise for a command-line tool.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only messages starting with "QStandardPaths:" are dropped. Every other message is formatted
    // with Qt's message pattern and written to stderr.
    if (message.startsWith(QStringLiteral("QStandardPaths:")))
        return;
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The handler is installed before the application object exists, so messages from platform
    // start-up are filtered too.
    qInstallMessageHandler(quietMessages);
    // A QGuiApplication, not a QCoreApplication, is needed for drawing; it uses the offscreen
    // platform set above.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Forms are registered before any command runs.
    cv::registerAllForms();

    QStringList args = app.arguments().mid(1);
    QString dataDir = QCoreApplication::applicationDirPath();
    // Only the arguments before the command name are global options. The first argument without
    // "--" is the command, and everything after it is passed to the command unchanged.
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString option = args.takeFirst();
        if (option == u"--help") {
            usage(out);
            return 0;
        }
        // A "--data-dir" with nothing after it falls to the unknown-option branch: `cartavarra-cli
        // --data-dir` prints "opción desconocida: --data-dir" and exits with 2.
        if (option == u"--data-dir" && !args.isEmpty()) {
            dataDir = args.takeFirst();
        } else if (option.startsWith(QStringLiteral("--data-dir="))) {
            // 11 is the length of "--data-dir=".
            dataDir = option.mid(11);
        } else {
            err << "opción desconocida: " << option << '\n';
            usage(err);
            return 2;
        }
    }
    // With no command given, usage goes to stderr and the exit is 2.
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const cv::CliCommand& command : cv::cliCommands()) {
        if (command.name != name)
            continue;
        // A "--help" anywhere among the command's arguments wins, even where it would be an
        // option's value.
        if (args.contains(QStringLiteral("--help"))) {
            out << "uso: cartavarra-cli [--data-dir CARPETA] " << command.usage << '\n';
            return 0;
        }
        // "init" lays out a new folder: it may create it; every other
        // command works on a folder that is already there.
        if (name == u"init" && !QFileInfo::exists(dataDir) && !QDir().mkpath(dataDir)) {
            err << "No se pudo crear la carpeta de datos " << dataDir << '\n';
            return 2;
        }
        // This check also runs for init after the folder is created; a path that is an existing
        // file fails here.
        if (!QFileInfo(dataDir).isDir()) {
            err << "La carpeta de datos " << dataDir << " no existe\n";
            return 2;
        }
        dataDir = cv::trimmedAppPath(QDir(dataDir).absolutePath());
        // Commands receive the absolute, trimmed folder and the two streams.
        cv::CliEnv env{dataDir, out, err};
        const int code = command.run(args, env);
        // The streams are flushed before the command's exit code is returned.
        out.flush();
        err.flush();
        return code;
    }
    // No registered command has this name.
    err << "comando desconocido: " << name << '\n';
    usage(err);
    return 2;
}
