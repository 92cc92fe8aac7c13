/*
 * Opens the main database at start-up and, once it is open, checks it, falling back to a read-only
 * connection when the file is damaged and the user agrees. Both functions work on the AppContext's
 * mainDb and report engine errors through its ask dialogs.
 */
#include "shell/OpenDatabase.h"

#include "data/IntegrityCheck.h"
#include "data/MainDatabase.h"
#include "data/SchemaUpgrade.h"
#include "forms/AppContext.h"

#include <QFileInfo>

namespace cv {

bool OpenDatabase(AppContext& context, const QString& path)
{
    // The location is built from the folder and the settings, and only its path is replaced. A
    // file that is not there gives false with no message.
    MainLocation location = MainLocation::of(context.appPath, context.settings);
    location.path = path;
    if (!location.present())
        return false;
    try {
        location.open(context.mainDb, Database::Mode::ReadWrite);
        Schema::upgradeMain(context.mainDb); // a database of an earlier version gets the new columns
        context.mainDbPath = location.name();
        return true;
    } catch (const DbError& error) {
        context.ask().message(error.userText(), Icon::Error, Buttons::Ok);
        return false;
    }
}

void offerReadOnlyWhenDamaged(AppContext& context)
{
    // A closed or read-only connection is left alone, so running this again after the read-only
    // reopen does not ask a second time.
    if (!context.mainDb.isOpen() || context.mainDb.isReadOnly())
        return;
    const IntegrityReport report = checkIntegrity(context.mainDb);
    if (report.sound)
        return;
    const Answer answer = context.ask().message(
        damagedDatabaseText(context.mainDbPath, report)
            + QStringLiteral("\n\n¿Desea abrirla solo para consultar? Podrá ver e imprimir las cartillas, "
                             "pero no grabar cambios."),
        Icon::Error, Buttons::YesNo);
    const QString path = context.mainDbPath;
    context.mainDb.close();
    if (answer != Answer::Yes)
        return;
    try {
        MainLocation location = MainLocation::of(context.appPath, context.settings);
        location.path = path;
        location.open(context.mainDb, Database::Mode::ReadOnly);
    } catch (const DbError& error) {
        context.ask().message(error.userText(), Icon::Error, Buttons::Ok);
    }
}

} // namespace cv
