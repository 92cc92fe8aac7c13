/*
 * Opens the folder's main database for the commands and checks the keys they name. Both open
 * functions first test that a database exists. The writing variant opens in the default mode and
 * runs requireSound, closing the database if either step throws; the reading variant opens
 * read-only and skips the check. The missing-part functions query each level of a key, from client
 * down to element, and return a message for the first level that is not stored.
 */
#include "app/CliDatabase.h"

#include "data/Database.h"
#include "data/IntegrityCheck.h"
#include "data/MainDatabase.h"
#include "data/UserText.h"

#include <QFileInfo>

namespace cv {

namespace {

// Prints the command name and the folder when that folder holds no main database.
bool present(CliEnv& env, const QString& command)
{
    if (MainLocation::of(env.dataDir).present())
        return true;
    env.err << command << ": No hay base de datos en " << env.dataDir << " (use init)\n";
    return false;
}

} // namespace

bool openMainForWriting(CliEnv& env, Database& db, const QString& command)
{
    if (!present(env, command))
        return false;
    try {
        MainLocation::of(env.dataDir).open(db);
        requireSound(db);
        return true;
    } catch (const DbError& error) {
        // Closes the handle if open or requireSound throws, so a failed call never leaves the
        // caller with an open, unchecked database.
        db.close();
        env.err << command << ": " << error.description() << '\n';
        return false;
    }
}

bool openMainForReading(CliEnv& env, Database& db, const QString& command)
{
    if (!present(env, command))
        return false;
    try {
        MainLocation::of(env.dataDir).open(db, Database::Mode::ReadOnly);
        return true;
    } catch (const DbError& error) {
        env.err << command << ": " << error.description() << '\n';
        return false;
    }
}

std::optional<QString> keyNameError(const QString& name, int limit, const QString& what)
{
    // The name is reduced to one line and trimmed, then counted with visibleLength. For example,
    // with a limit of 20, a 23-character name yields the message with 23 and 20.
    const int length = visibleLength(oneLineText(name).trimmed());
    if (length <= limit)
        return std::nullopt;
    return QStringLiteral("el nombre de %1 tiene %2 caracteres; se admiten %3 como máximo").arg(what).arg(length).arg(limit);
}

std::optional<QString> missingListPart(const Database& db, const ListKey& key)
{
    if (!db.exists(QStringLiteral("Select 1 From Empresas Where Codigo=?"), {key.client}))
        return QStringLiteral("no existe el cliente %1").arg(key.client);
    if (!db.exists(QStringLiteral("Select 1 From Obras Where Empresa=? And Codigo=?"), {key.client, key.site}))
        return QStringLiteral("no existe la obra %1 del cliente %2").arg(key.site, key.client);
    // A list counts as stored when its key matches a row in either Lista or ListaD.
    const Where where = key.where();
    if (!db.exists(QStringLiteral("Select 1 From Lista") + where.sql(), where.values())
        && !db.exists(QStringLiteral("Select 1 From ListaD") + where.sql(), where.values()))
        return QStringLiteral("no existe la cartavarra %1 en el frente %2 de la obra %3 del cliente %4")
            .arg(key.list, key.sector, key.site, key.client);
    return std::nullopt;
}

std::optional<QString> missingElement(const Database& db, const ElementKey& key)
{
    if (auto list = missingListPart(db, key.list))
        return list;
    const Where where = key.where();
    // An element exists only through rows in ListaD; Lista is not consulted at this level.
    if (!db.exists(QStringLiteral("Select 1 From ListaD") + where.sql(), where.values()))
        return QStringLiteral("no existe el elemento %1 número %2 del plano %3 en la cartavarra %4")
            .arg(key.element, key.number, key.plan, key.list.list);
    return std::nullopt;
}

} // namespace cv
