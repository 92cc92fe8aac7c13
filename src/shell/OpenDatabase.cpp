#include "shell/OpenDatabase.h"

#include "data/SchemaUpgrade.h"
#include "forms/AppContext.h"

#include <QFileInfo>

namespace cv {

bool OpenDatabase(AppContext& context, const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    try {
        context.mainDb.open(path, Database::Mode::ReadWrite);
        Schema::upgradeMain(context.mainDb); // a database of an earlier version gets the new columns
        context.mainDbPath = path;
        return true;
    } catch (const DbError& error) {
        context.ask().message(error.userText(), Icon::Error, Buttons::Ok);
        return false;
    }
}

} // namespace cv
