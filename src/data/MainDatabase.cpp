/*
 * Resolves a folder's main database from its settings: the file Ulmec.mdb in the folder for
 * SQLite, else the settings' server; present, name and open each choose by engine alone.
 */
#include "data/MainDatabase.h"

#include <QFileInfo>

namespace cv {

MainLocation MainLocation::of(const QString& appPath)
{
    return of(appPath, Settings::load(appPath));
}

MainLocation MainLocation::of(const QString& appPath, const Settings& settings)
{
    MainLocation location;
    location.engine = settings.engine;
    location.path = appPath + QStringLiteral("/Ulmec.mdb");
    location.server = settings.server;
    return location;
}

bool MainLocation::present() const
{
    // No connection is tried: a server counts as present once the settings name a database.
    if (engine == Engine::PostgreSQL)
        return !server.database.isEmpty();
    return QFileInfo::exists(path);
}

QString MainLocation::name() const
{
    return engine == Engine::PostgreSQL ? server.displayName() : path;
}

void MainLocation::open(Database& db, Database::Mode mode) const
{
    if (engine == Engine::PostgreSQL)
        db.openServer(server, mode);
    else
        db.open(path, mode);
}

} // namespace cv
