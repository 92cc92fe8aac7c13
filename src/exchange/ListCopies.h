#pragma once
// Copies and renames inside the main database: a bar list under a new name
// in the same client, site and sector, or an element under a new name within
// its list. Only `Lista` and `ListaD` change; the special-mesh tables stay
// with the list name they were written under.
//
// What must stay true: every operation is one transaction, so a refusal or a
// failure half-way leaves the data as it was; a new name that already belongs
// to another list or element of the same place is refused instead of mixing
// two sets of rows under one key; names are stored exactly as given.
#include "barlist/ListKey.h"

#include <QString>

namespace cv {

class Database;

enum class CopyChange {
    Done,       // the rows now carry the new name
    Unchanged,  // the new name is the old one: nothing to do
    NameTaken,  // another list or element already has the new name: nothing written
    NoRows,     // the element to copy has no stored rows: nothing written
    Missing,    // the list or element to copy or rename does not exist: nothing written
};

class ListCopies {
public:
    explicit ListCopies(const Database& db) : m_db(db) {}

    // The element number every copied or renamed element takes.
    static QString newElementNumber() { return QStringLiteral("1"); }

    // A header or a row exists under this list key.
    bool listExists(const ListKey& key) const;
    // A row exists under this element key.
    bool elementExists(const ElementKey& key) const;

    // Header and rows of the list take the new name. Throws DbError.
    CopyChange renameList(const ListKey& key, const QString& newName) const;
    // A new header (key columns only) and a copy of every row of the list,
    // of every row kind, under the new name. Throws DbError.
    CopyChange copyList(const ListKey& key, const QString& newName) const;
    // A copy of the element's rows within its list, named `newName` with
    // number "1"; plan, row numbers and everything else as they were.
    CopyChange copyElement(const ElementKey& key, const QString& newName) const;
    // The element's rows take the new name and number "1".
    CopyChange renameElement(const ElementKey& key, const QString& newName) const;

private:
    const Database& m_db;
};

} // namespace cv
