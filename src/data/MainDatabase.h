#pragma once
// Where an application folder's main database is, as its settings say: the
// file Ulmec.mdb in the folder, or a shared database on a server. Every
// command and the program open it through here.
#include "data/Database.h"
#include "data/Settings.h"

namespace cv {

struct MainLocation {
    Engine engine = Engine::SQLite;
    QString path;         // the file, for SQLite
    ServerAddress server; // for a server

    static MainLocation of(const QString& appPath);
    static MainLocation of(const QString& appPath, const Settings& settings);
    // A file that exists, or a server named in the settings.
    bool present() const;
    // What messages name: the file's path or user@host:port/database.
    QString name() const;
    void open(Database& db, Database::Mode mode = Database::Mode::ReadWrite) const;
};

} // namespace cv
