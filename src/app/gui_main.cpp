// cartavarra: the desktop program.
#include "app/AllForms.h"
#include "forms/AppContext.h"
#include "shell/InstanceLock.h"
#include "shell/Presentacion.h"
#include "shell/StartupFiles.h"
#include "ui/MainWindow.h"
#include "ui/QtDialogs.h"
#include "ui/QtHost.h"
#include "ui/SplashView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv)
{
    // The QApplication must exist before any widget, translator or dialog below is created.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cartavarra"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/cartavarra.svg")));

    // Spanish texts on Qt's own buttons (Sí, No, Cancelar, Aceptar).
    QTranslator qtTranslator;
    // If the Spanish Qt translation is not found, Qt's buttons keep their default texts.
    if (qtTranslator.load(QLocale(QStringLiteral("es")), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    QString folder = QCoreApplication::applicationDirPath();
    const QStringList args = app.arguments();
    // Arguments are scanned loosely. Unknown ones are ignored, the last --data-dir wins, and a
    // trailing "--data-dir" with no value is skipped.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--data-dir" && i + 1 < args.size())
            folder = args[++i];
        else if (args[i].startsWith(QStringLiteral("--data-dir=")))
            folder = args[i].mid(11);
    }
    // The folder is never created here; a missing folder shows an error box and exits with 2.
    if (!QFileInfo(folder).isDir()) {
        QMessageBox::critical(nullptr, QStringLiteral("Cartavarra"),
                              QStringLiteral("La carpeta de datos %1 no existe").arg(folder));
        return 2;
    }

    cv::registerAllForms();
    cv::AppContext context;
    context.appPath = cv::trimmedAppPath(QDir(folder).absolutePath());
    // Settings are read from the trimmed absolute folder, the same path every later lookup uses.
    context.settings = cv::Settings::load(context.appPath);
    cv::MainWindow mainWindow;
    // The context keeps plain pointers to dialogs and host. Both live on main's stack until
    // app.exec returns.
    cv::QtDialogs dialogs(&mainWindow);
    context.dialogs = &dialogs;
    cv::QtHost host(context, mainWindow);
    context.host = &host;

    // The splash: shown at once, gone after about two seconds.
    auto* splash = new cv::SplashView(context.file(QStringLiteral("/Principal.jpg")));
    QObject::connect(splash, &cv::SplashView::pictureClicked, &mainWindow, &QWidget::showMaximized);
    splash->show();
    // The dialogs are marked busy for the whole start-up and released only after the splash is
    // gone.
    dialogs.setBusy(true);
    cv::SplashTimer splashTimer(QDateTime::currentDateTime());
    context.helpFile = cv::helpFilePath(context.appPath);
    cv::renameAuxiliaryProgram(context.appPath);
    // Pending events are processed so the splash paints before the start-up work below.
    app.processEvents();

    // "Pelmaris" is opened while the splash is still showing.
    host.open(QStringLiteral("Pelmaris"));
    // Scripted sessions and commands do not take the folder: only a person
    // at a second desktop program needs telling.
    cv::warnOfSecondInstance(context);
    // The one-second timer makes sure the wait loop below wakes at least once a second. Without
    // it, WaitForMoreEvents could block with no events and never recheck the splash time.
    QTimer tick;
    tick.start(1000);
    QObject::connect(&tick, &QTimer::timeout, [&] { splashTimer.tick(QDateTime::currentDateTime()); });
    // The loop ends once the splash timer's tick reports true.
    while (!splashTimer.tick(QDateTime::currentDateTime()))
        app.processEvents(QEventLoop::WaitForMoreEvents);
    tick.stop();

    // Without a window manager "maximised" means nothing; take the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mainWindow.setGeometry(screen->availableGeometry());
    mainWindow.showMaximized();
    // "Presentacion" is opened only after the main window is shown; then the splash is deleted and
    // the busy state cleared.
    host.open(QStringLiteral("Presentacion"));
    delete splash;
    dialogs.setBusy(false);
    return app.exec();
}
