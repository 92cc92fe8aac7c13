#pragma once
// "Descargar": sends the bar list open in the editor for production. Runs
// the send checks over the stored rows, offers annealed wire, writes the
// exchange database from the template `Envios`, hands it to the user
// through the save dialog and tells the user where to mail it.
//
// What must stay true: the main database is changed by nothing here except
// an accepted annealed-wire row (and, for order sending, the order data its
// `beforeWriting` stores); the application folder keeps no working
// file on any way out; a failure is never reported as a success.
#include "barlist/ListKey.h"
#include "exchange/ExchangeFileName.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>

namespace cv {

class Database;
class Dialogs;
struct AppContext;

enum class ExportResult {
    Sent,       // the file is at the chosen path and the mail instruction was shown
    Declined,   // the user answered No to a check
    Stopped,    // a selection check or a hard stop refused the list
    Cancelled,  // the save dialog was cancelled
    Failed,     // an error, shown to the user
};

struct ExportOutcome {
    ExportResult result = ExportResult::Failed;
    QString path;        // the file handed to the user
    QString mailbox;     // the address the user is told to mail it to
    QString error;       // the description of a failure
    bool wireAdded = false;
};

// What order sending does differently from the editor's export.
struct ExportVariant {
    // Shown instead of the mark check on a site not in centimetres.
    QString unitsNotice = QStringLiteral("Esta Cartavarra es en Metros");
    // Runs once every check has passed, before the working database is made.
    std::function<void(const ListKey&)> beforeWriting;
    // The exchange header carries the list's stored Fecha, Desde and Hasta.
    bool storedHeaderDates = false;
};

class ExportForProduction {
public:
    ExportForProduction(const Database& mainDb, QString appPath, QString generalMailbox, Dialogs& dialogs,
                        QLocale locale = QLocale::system(), std::function<QDate()> today = [] { return QDate::currentDate(); });
    explicit ExportForProduction(const AppContext& context);

    void setVariant(ExportVariant variant) { m_variant = std::move(variant); }

    ExportOutcome run(const ListKey& key, const ExportNames& names);

    // The address for the site's department, or the general orders mailbox.
    QString mailbox(const ListKey& key) const;

private:
    ExportOutcome writeAndHandOver(const ListKey& key, const ExportNames& names);
    QString templatePath() const;

    const Database& m_db;
    QString m_appPath;
    QString m_generalMailbox;
    Dialogs& m_dialogs;
    QLocale m_locale;
    std::function<QDate()> m_today;
    ExportVariant m_variant;
};

} // namespace cv
