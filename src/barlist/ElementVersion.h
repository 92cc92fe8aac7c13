#pragma once
// Two programs on one application folder may open the same element. A save
// replaces the element's stored rows as a whole, so it must not replace rows
// that somebody else stored after this editor read them: the editor keeps a
// fingerprint of the rows it loaded (or last saved), and the save compares it
// with what is stored, inside the save's own transaction, before it deletes
// anything. Every save also records who and when, so the message can say it.
#include "barlist/ListKey.h"
#include "data/TableStamp.h"
#include "data/ValueHash.h"

#include <QByteArray>
#include <QDateTime>
#include <cstdint>
#include <QString>
#include <optional>

namespace cv {

class Database;
class RowReader;
class BarListSession;
struct AppContext;

// Who stored the element's rows as they are now, when the record says so.
struct ElementSaver {
    QString user;
    QString computer;
    QDateTime when;
};

class ElementVersion {
public:
    ElementVersion(AppContext& context, ElementKey key, QString kind);

    // The stored rows as this editor now knows them (after a load).
    void rememberStored();
    // The same, from the fingerprint of the rows a load has just read; the
    // stamp was taken before that read began.
    void rememberStored(const QByteArray& fingerprint, const std::optional<TableStamp>& stampBefore);
    // The stamp of the stored rows, to be taken before a read whose
    // fingerprint is remembered.
    std::optional<TableStamp> stamp() const;
    // Inside the save's transaction, before any write: the stored rows are
    // no longer those this editor saw. False when it never saw this element,
    // or when its rows are gone (the save replaces nobody's work).
    bool changedByOthers();
    // Inside the save's transaction, after the rows are written: records
    // who and when, and keeps the new fingerprint for after the commit. The
    // rows are read for it unless the save knows what it inserted (and
    // nothing else wrote them).
    void recordSave(const std::optional<RowHashSum>& insertedRows = std::nullopt);
    // After the commit.
    void remember();

    // Who saved the rows that are stored now, when it is known.
    const std::optional<ElementSaver>& saver() const { return m_saver; }
    const ElementKey& key() const { return m_key; }
    const QString& kind() const { return m_kind; }

    // The fingerprint of the element's stored rows of one kind.
    static QByteArray fingerprint(const Database& db, const ElementKey& key, const QString& kind);

    // A query that reads the element's rows anyway (Select *) makes the
    // fingerprint along. On a server it adds this column, each row's values
    // as one text; on a SQLite file the rows' own values are hashed and the
    // column is empty. Each row is hashed alone and the rows added up, so
    // their order does not count and no read has to sort them.
    static QString fingerprintColumn(const Database& db);
    class Fingerprint {
    public:
        void addRow(const RowReader& row, int fingerprintColumn);
        QByteArray result() const { return m_sum.result(); }

    private:
        RowHashSum m_sum;
    };

private:
    QString seenKey() const;

    AppContext& m_context;
    ElementKey m_key;
    QString m_kind;
    QByteArray m_written;
    std::optional<TableStamp> m_writtenStamp;
    std::optional<ElementSaver> m_saver;
};

// The message of a save that was refused because another user changed the
// element; it lets the user reload the stored rows or save what is typed as
// another element. Returns true when the typed rows were saved (as another
// element).
bool resolveElementConflict(BarListSession& editor, const ElementVersion& version);

// The text of that message.
QString elementConflictText(const ElementVersion& version, bool offerOtherElement);

} // namespace cv
