#pragma once
// The checks a bar list passes before it is sent for production. They read
// the rows as stored in the main database (not the editor's grid). Each
// returns false when the export must end: after its own message, or after
// the user answered No to its question.
#include "barlist/ListKey.h"

#include <QLocale>
#include <QString>

namespace cv {

class Database;
class Dialogs;

class SendChecks {
public:
    SendChecks(const Database& db, Dialogs& dialogs, ListKey key, QLocale locale);

    // Client, site, sector and list are all chosen.
    bool selectionComplete();
    // The weights per element, confirmed by the user.
    bool weightSummaryAccepted();
    // Rows flagged for code, fabrication or transport problems, confirmed by the user.
    bool flagsAccepted();
    // On a site in centimetres, bar marks that do not match the cut length,
    // confirmed by the user; on any other site only a notice.
    bool marksAccepted();
    // Hard stops: a row with quantity 0, a row with a filled dimension of value 0.
    bool noZeroQuantities();
    bool noZeroDimensions();

    // The texts of the two questions, for the checks and their tests.
    static QString flagSuffix(bool code, bool fabrication, bool transport);
    static QString markPrefix(const QString& diameter, const QVariant& length);

    // The notice shown instead of the mark check on a site not in centimetres.
    void setUnitsNotice(const QString& text) { m_unitsNotice = text; }

private:
    bool stop(const QString& text);

    const Database& m_db;
    Dialogs& m_dialogs;
    ListKey m_key;
    QLocale m_locale;
    QString m_unitsNotice = QStringLiteral("Esta Cartavarra es en Metros");
};

} // namespace cv
