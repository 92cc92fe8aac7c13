#pragma once
// The three database imports, each a loop over the list merge:
//   1  one exchange file (meshes and client shapes too; its summary or the
//      duplicate message at the end);
//   2  every file of a folder, each as an exchange file (its own summary or
//      duplicate message; a progress dialog with cancel; a file that is not
//      a database, or lacks the tables, gets a message naming it and the
//      import goes on with the next file; files done stay done);
//   3  every list of another installation's main database (no message per
//      list; one message at the end, after any lists that could not be
//      merged were named).
// The editor's "Importar" button asks which one and for the file or folder;
// the command line passes them directly. Sources are SQLite or Access files
// alike (SourceDatabase), always read through a private copy.
#include "exchange/ListMerge.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace cv {

class Database;
class Dialogs;
struct AppContext;

struct ImportTally {
    std::vector<MergeOutcome> outcomes;
    QStringList problems;      // sources or lists that could not be merged
    QStringList newClients;    // names of the clients created
    QStringList newLists;      // names of the lists merged
    bool cancelled = false;    // the user stopped a folder import
    int merged() const;
    int duplicates() const;
};

class Imports {
public:
    Imports(const Database& mainDb, QStringList lengthItemCodes, Dialogs& dialogs, QString appPath,
            std::function<QDate()> today = [] { return QDate::currentDate(); });
    explicit Imports(const AppContext& context);

    // The command line reports every list of another database as a file
    // import does (its summary or the duplicate message).
    void setReportEveryList(bool report) { m_reportEveryList = report; }

    // With the dialogs that choose the file, folder or database;
    // a cancelled dialog imports nothing.
    ImportTally chooseFile();
    ImportTally chooseFolder();
    ImportTally chooseDatabase();

    ImportTally importFile(const QString& path);
    ImportTally importFolder(const QString& folder);
    ImportTally importDatabase(const QString& path);

    static QString databaseDoneText() { return QStringLiteral("Se ha importado la Base de Datos"); }

private:
    void mergeFile(const QString& path, const MergeOptions& options, ImportTally& tally, const QString& after = {});
    void note(const MergeOutcome& outcome, ImportTally& tally);

    const Database& m_db;
    QStringList m_lengthItemCodes;
    Dialogs& m_dialogs;
    QString m_appPath;
    std::function<QDate()> m_today;
    bool m_reportEveryList = false;
};

} // namespace cv
