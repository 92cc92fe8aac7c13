#include "data/TableStamp.h"

#include "data/Database.h"
#include "data/SqliteHandle.h"

#include <QByteArray>
#include <atomic>
#include <sqlite3.h>
#include <vector>

namespace cv {

namespace {

std::atomic<quint64> connectionsSeen{0};

// This connection's writes by table, counted by the engine's update hook.
// It lives with the connection's kept state and takes its hook off when the
// connection closes. (The hook misses a Delete without a Where, which the
// engine carries out by emptying the table; the program never writes one.)
struct OwnWrites {
    sqlite3* file = nullptr;
    quint64 connection = 0;
    // The tables somebody asked about (few), and their writes since.
    std::vector<std::pair<QByteArray, quint64>> watched;

    ~OwnWrites()
    {
        if (file)
            sqlite3_update_hook(file, nullptr, nullptr);
    }

    static void written(void* self, int, const char* schema, const char* table, sqlite3_int64)
    {
        // Only the file's own tables: temporary work tables are nobody's rows.
        if (qstrcmp(schema, "main") != 0)
            return;
        for (auto& [name, count] : static_cast<OwnWrites*>(self)->watched)
            if (sqlite3_stricmp(name.constData(), table) == 0)
                ++count;
    }

    quint64& countOf(const QString& table)
    {
        const QByteArray name = table.toUtf8();
        for (auto& [watchedName, count] : watched)
            if (sqlite3_stricmp(watchedName.constData(), name.constData()) == 0)
                return count;
        return watched.emplace_back(name, 0).second;
    }
};

// The connection's counts, counting from now on when nothing was counted
// on this handle before.
OwnWrites* ownWrites(const Database& db)
{
    sqlite3* file = sqliteHandle(db);
    if (!file)
        return nullptr;
    OwnWrites& own = db.cache().kept<OwnWrites>();
    if (own.file != file) {
        // No earlier stamp of this handle may be trusted, so it counts as
        // another connection.
        own.file = file;
        own.connection = ++connectionsSeen;
        own.watched.clear();
        sqlite3_update_hook(file, &OwnWrites::written, &own);
    }
    return &own;
}

} // namespace

std::optional<quint64> ownWriteCount(const Database& db, const QString& table)
{
    OwnWrites* own = ownWrites(db);
    if (!own)
        return std::nullopt;
    return own->countOf(table);
}

std::optional<TableStamp> tableStamp(const Database& db, const QString& table)
{
    OwnWrites* found = ownWrites(db);
    if (!found)
        return std::nullopt;
    OwnWrites& own = *found;
    const QVariant version = db.scalar(QStringLiteral("Pragma main.data_version"));
    if (!version.isValid())
        return std::nullopt;
    return TableStamp{own.connection, version.toLongLong(), own.countOf(table)};
}

} // namespace cv
