/*
 * The main window's form model. A fixed menu table decides both the menu items it adds and the
 * window each item opens. load runs the start-up steps in a set order on the shared AppContext:
 * check the data-access drivers, copy an earlier edition's data if needed, set the caption and
 * database path, open and check the database, then set the background, warn about the decimal
 * separator and run the update script. Menu clicks and F1 go to onClick and onKey, which open
 * windows through the context's host, show help or delete rows in the grid that raised the pop-up.
 */
#include "shell/Pelmaris.h"

#include "forms/WindowHost.h"
#include "shell/OpenDatabase.h"
#include "shell/RegisterComponent.h"
#include "shell/StartupFiles.h"

#include <QFileInfo>
#include <QSqlDatabase>

namespace cv {

namespace {
// Error numbers of the load, as the start-up's handler sorts them.
constexpr qint64 ObjectNotCreated = 429;
constexpr qint64 SkippableStepError = 0x80004005LL;

// Thrown by a step and sorted in load by its number; the description is shown with the number
// appended.
struct StepError {
    qint64 number;
    QString description;
};

// Each row gives a menu name, its caption and the window it opens; an empty window marks an entry
// that opens nothing itself.
const struct {
    const char* menu;
    const char* caption;
    const char* window;
} menus[] = {
    {"MLista", "&Cartavarra", ""},
    {"MFiguracion", "Figuración", "Form3"},
    {"MFiguras", "Figuras", "Figuras"},
    {"MEnpresaO", "Clientes Obras", "Empresas"},
    {"MPedidos", "&Pedidos", ""},
    {"EPedidos", "Enviar Pedidos", "PedidosC"},
    {"MVA", "Ventanas Abiertas", ""},
    {"Ayu", "&Ayudas", ""},
    {"CEGD", "Calculo Estribos", "Estribos"},
    {"TR", "Traslapos", "Longitudd"},
    {"Ge", "Gancho Estandar", "GanchoS"},
    {"FGrillas", "Filas Griila", ""},
    {"Mbf", "Borrar Fila", ""},
};

// Where the data-access component may be found when it has to be registered again.
const char* componentFiles[] = {
    "C:\\Archivos de programa\\Archivos Comunes\\System\\ADO\\msado15.dll",
    "C:\\Program Files\\Common Files\\System\\ADO\\msado15.dll",
};
} // namespace

Pelmaris::Pelmaris(AppContext& context) : FormModel(QStringLiteral("Pelmaris"), context)
{
    for (const auto& m : menus)
        add(QString::fromLatin1(m.menu), ControlKind::MenuItem, QString::fromUtf8(m.caption));
    control(QStringLiteral("FGrillas")).setVisible(false);
    add(QStringLiteral("Fondo"), ControlKind::Picture); // background picture
    refreshMenus();
}

QString Pelmaris::windowOf(const QString& menu)
{
    for (const auto& m : menus)
        if (menu == QLatin1String(m.menu))
            return QString::fromLatin1(m.window);
    return {};
}

void Pelmaris::refreshMenus()
{
    // An entry whose window this build does not have stays disabled.
    for (const auto& m : menus) {
        const QString window = QString::fromLatin1(m.window);
        // Entries without a window are left as they are.
        if (!window.isEmpty())
            control(QString::fromLatin1(m.menu)).setEnabled(FormRegistry::instance().has(window));
    }
}

void Pelmaris::load()
{
    AppContext& ctx = context();
    Hourglass hourglass(dialogs());
    m_abandoned = false;
    ctx.helpFile = helpFilePath(ctx.appPath);

    // Fails with ObjectNotCreated when a needed Qt SQL driver is absent, and load answers that
    // with one retry.
    const auto createObjects = [&] {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
            throw StepError{ObjectNotCreated, QStringLiteral("No se puede crear el componente de acceso a datos (QSQLITE)")};
        if (ctx.settings.engine == Engine::PostgreSQL && !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            throw StepError{ObjectNotCreated, QStringLiteral("No se puede crear el componente de acceso a datos (QPSQL)")};
    };
    const auto prepareDatabase = [&] {
        // Only the SQLite engine keeps its data in this folder file, so only then is a missing
        // file filled from an earlier edition; its errors keep their numbers.
        if (ctx.settings.engine == Engine::SQLite && !QFileInfo::exists(ctx.file(QStringLiteral("/Ulmec.mdb")))) {
            try {
                copyEarlierEdition(ctx.appPath);
            } catch (const StartupFileError& error) {
                throw StepError{error.number, error.description};
            }
        }
    };
    const auto captionAndPath = [&] {
        ctx.caption = QStringLiteral("Korvel Ulmec");
        setCaption(ctx.caption);
        ctx.mainDbPath = ctx.file(QStringLiteral("/Ulmec.mdb"));
    };
    // The result of OpenDatabase is not needed: on failure mainDb stays closed and checkDatabase
    // then does nothing.
    const auto openDatabase = [&] { OpenDatabase(ctx, ctx.mainDbPath); };
    const auto checkDatabase = [&] {
        offerReadOnlyWhenDamaged(ctx);
        // Whoever looks at the window must see that nothing can be saved.
        if (ctx.mainDb.isOpen() && ctx.mainDb.isReadOnly())
            setCaption(ctx.caption + QStringLiteral(" (solo consulta)"));
    };

    const auto background = [&] {
        const QString picture = ctx.file(QStringLiteral("/Principal1.jpg"));
        if (QFileInfo::exists(picture))
            control(QStringLiteral("Fondo")).setText(picture);
    };
    const auto separator = [&] {
        if (!decimalSeparatorIsPeriod(ctx.locale))
            dialogs().message(QStringLiteral("El sistema ha detectado que su computador tiene en el panel de control el "
                                             "separador decimal en coma, El sistema de Korvel Ulmec requiere que este "
                                             "separador sea el Punto y el separador de los miles la coma, por favor "
                                             "vaya al panel de control y cambielo en la configuracion regional"),
                              Icon::Warning, Buttons::Ok);
    };
    const auto updateScript = [&] { runUpdateScript(ctx.appPath, ctx.mainDb); };

    const std::vector<std::function<void()>> steps = {createObjects, prepareDatabase, captionAndPath, openDatabase,
                                                      checkDatabase, background, separator, updateScript};
    int failures = 0;
    // Each step runs inside a loop so it can be run a second time after re-registration; break
    // moves on to the next step.
    for (size_t i = 0; i < steps.size(); ++i) {
        bool retried = false;
        for (;;) {
            try {
                steps[i]();
            } catch (const StepError& error) {
                // Example: a first ObjectNotCreated from createObjects registers each listed
                // component file that exists and reruns createObjects. If it throws again, retried
                // is already set, so the error is shown and load stops.
                if (error.number == ObjectNotCreated && !retried) {
                    // Register the data-access component again and try the step
                    // once more; a second failure is reported like any other.
                    for (const char* file : componentFiles)
                        if (QFileInfo::exists(QString::fromLatin1(file)))
                            RegisterComponent(QString::fromLatin1(file), QString(), dialogs(), failures);
                    retried = true;
                    continue;
                }
                if (error.number == SkippableStepError)
                    break;
                // Any other step error shows its description with the number appended, marks the
                // load as abandoned and skips every later step.
                dialogs().message(error.description + QString::number(error.number), Icon::Error, Buttons::Ok);
                m_abandoned = true;
                return;
            } catch (const DbError&) {
                // Engine errors of a step skip that step; the windows that use
                // the database report their own errors later.
            }
            break;
        }
    }
}

void Pelmaris::showHelp()
{
    // Until load has set helpFile, the path is worked out from the application folder.
    dialogs().openExternal(context().helpFile.isEmpty() ? helpFilePath(context().appPath) : context().helpFile);
}

void Pelmaris::onClick(const QString& name)
{
    if (name == u"Ayu") {
        showHelp();
        return;
    }
    if (name == u"Mbf") {
        // The grid that opened the pop-up deletes its selected rows.
        const PopupRecord popup = context().popup;
        // The record is copied and cleared first, so each pop-up is acted on once.
        context().popup.clear();
        if (FormModel* window = context().host ? context().host->find(popup.window) : nullptr)
            window->deleteGridRows(popup.grid, popup.firstRow, popup.lastRow);
        return;
    }
    const QString window = windowOf(name);
    if (window.isEmpty() || !context().host)
        return;
    // Figuras opens without the hourglass; every other window is opened under it.
    if (name == u"MFiguras") {
        context().host->open(window);
        return;
    }
    Hourglass hourglass(dialogs());
    context().host->open(window);
}

void Pelmaris::onKey(const QString& name, const QString& key)
{
    Q_UNUSED(name);
    // F1 shows help whichever control the key came from.
    if (key == u"F1")
        showHelp();
}

} // namespace cv
