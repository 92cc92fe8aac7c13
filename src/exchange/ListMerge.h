#pragma once
// The list merge: one bar list of a source database (an exchange
// file or another installation's main database) brought into the main
// database. The client and the site are created when missing; a site whose
// code the client already uses under another name gets a new code from the
// client's `Consecutivo` (site re-coding); a list that exists is refused as
// duplicate; otherwise the header (or a bare one), every row and, for the
// single-file kind, the special meshes and the client's shapes are copied,
// and the list's weights are recalculated from the local catalogue.
//
// What must stay true (where the Part is not sound):
//  - one merge is one transaction: a source that fails half-way, a refused
//    or duplicate list leave the main database exactly as it was;
//  - the source is only read: re-coding changes the rows as they are
//    written, never the source;
//  - values are bound, never pasted into statements;
//  - a source that lacks what the merge needs is refused with a message that
//    names the file, instead of failing somewhere in the middle.
#include "barlist/ListKey.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cv {

class Database;
class Dialogs;
class SourceDatabase;

// A list of the source, by its client code, site code and list name.
struct ListTriple {
    QString client;
    QString site;
    QString list;
};

struct MergeOptions {
    // The list to merge (the per-list kind); without it the first client,
    // its first site and that site's first list are taken.
    std::optional<ListTriple> given;
    // Special meshes and client shapes (the single-file kind only).
    bool meshesAndShapes = false;
    // The summary, or the duplicate message, at the end.
    bool report = true;
};

enum class MergeResult {
    Merged,     // the list is in the main database, with its weights
    Duplicate,  // the list was there already; nothing changed
    Refused,    // the source could not be merged; nothing changed
};

struct MergeOutcome {
    MergeResult result = MergeResult::Refused;
    ListKey key;            // where the list is now (after any re-coding)
    QString summary;        // "El cliente es: ... La Cartavarra se llama: ..."
    QString problem;        // why it was refused, naming the file
    QString newClientName;  // set when the client was created
    bool siteRecoded = false;
};

class ListMerge {
public:
    ListMerge(const Database& mainDb, QStringList lengthItemCodes, Dialogs& dialogs,
              std::function<QDate()> today = [] { return QDate::currentDate(); });

    // `sourceName` names the source in messages (its file name).
    MergeOutcome merge(const SourceDatabase& source, const QString& sourceName, const MergeOptions& options);

    static QString duplicateText() { return QStringLiteral("La Cartavarra No se Subio por que estaba DUPLICADA"); }
    static QString siteClashText()
    {
        return QStringLiteral("El Nombre de la Obra no es igual al que viene en el archivo enviado, se creara una nueva obra");
    }

private:
    MergeOutcome mergeInTransaction(const SourceDatabase& source, const QString& sourceName, const MergeOptions& options);

    const Database& m_db;
    QStringList m_lengthItemCodes;
    Dialogs& m_dialogs;
    std::function<QDate()> m_today;
};

} // namespace cv
