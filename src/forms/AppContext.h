#pragma once
// What every window of a running program shares: the application folder,
// the settings, the main database connection, the way to talk to the user,
// the way to open other windows, and the few global values windows hand to
// each other (the caller marker, the chosen circular stirrup code, the grid
// row that asked for the row pop-up).
#include "data/Database.h"
#include "data/Settings.h"
#include "data/TableStamp.h"
#include "forms/Dialogs.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <functional>
#include <memory>
#include <optional>

namespace cv {

class WindowHost;

// Which grid asked for the row pop-up menu, while it is open.
struct PopupRecord {
    QString window;   // the window holding the grid
    QString grid;     // "Lista", "AStock" or "Mallas"
    int row = 0;      // the row header clicked
    int firstRow = 0; // the selected block
    int lastRow = 0;
    void clear() { *this = PopupRecord(); }
};

// A stored element as the editor last loaded or saved it.
struct SeenElement {
    QByteArray fingerprint;
    // When the file said so: nobody has written its rows since while the
    // stamp is unchanged, and the rows need not be read again to know it.
    std::optional<TableStamp> stamp;
};

struct AppContext {
    QString appPath;              // no trailing separator
    Settings settings;
    Database mainDb;              // the main connection
    QString mainDbPath;
    Dialogs* dialogs = nullptr;
    WindowHost* host = nullptr;
    QString caption;              // main window caption
    QString helpFile;
    QLocale locale = QLocale::system(); // regional settings the separator check reads
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    QString callerMarker;         // "Listas" when the editor opens the clients window
    QString circularStirrupCode;  // "802", "803", "804" or empty
    PopupRecord popup;
    // Fingerprints of stored elements as the editor last loaded or saved
    // them, so a save notices rows another program stored meanwhile.
    QHash<QString, SeenElement> seenElements;
    // Held while the desktop program runs on the folder (see InstanceLock).
    std::shared_ptr<void> instanceLock;

    // A file of the application folder: file("/Ulmec.mdb").
    QString file(const QString& name) const { return appPath + name; }
    Dialogs& ask() const { return *dialogs; }
};

} // namespace cv
