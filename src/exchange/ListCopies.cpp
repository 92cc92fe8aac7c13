/*
 * Copies and renames bar lists and elements inside the main database, working only on the `Lista`
 * header table and the `ListaD` row table. Each public operation checks first that the source
 * exists and that the target name is free, then writes inside one transaction, so a refusal
 * returns before anything is committed. Row copies are made by one `Insert … Select` in the
 * database itself: `copyRows` swaps in bound values for the few key columns that change and copies
 * every other exchange column as it is. The `renamed` helpers build the target key that the
 * existence checks are run against.
 */
#include "exchange/ListCopies.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QStringList>

namespace cv {

namespace {

// The 73 columns every copy of rows carries, in the exchange order; the
// further dimension columns L16..L25 of the main table are left out.
QStringList copiedColumns()
{
    return Schema::exchangeTable(QStringLiteral("ListaD"))->columnNames();
}

// "Insert Into ListaD (...) Select ... From ListaD <where>" with a bound
// value in place of each replaced column, so every other column is copied
// unchanged inside the database.
void copyRows(const Database& db, const QVariantMap& replaced, const Where& where)
{
    // The column list is used twice, as the insert target and as the template for the select.
    // Because of this, each replaced column stays in the same position in both lists.
    const QStringList columns = copiedColumns();
    QStringList select;
    QVariantList values;
    for (const QString& column : columns) {
        if (replaced.contains(column)) {
            select << QStringLiteral("?");
            values << replaced.value(column);
        } else {
            select << column;
        }
    }
    // The replaced values are added before the key's values because their `?` marks come first in
    // the statement, in the select list, and the where clause comes after. For `{Lista: "B"}` and
    // a key of client, site, sector and list, the bound order is "B" followed by the four key
    // values.
    values << where.values();
    db.exec(QStringLiteral("Insert Into ListaD (%1) Select %2 From ListaD%3")
                .arg(columns.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), where.sql()),
            values);
}

// Only the list name changes. Client, site and sector stay the same, so the target is checked in
// the same place.
ListKey renamed(ListKey key, const QString& newName)
{
    key.list = newName;
    return key;
}

// The target also takes number "1", because every copied or renamed element is stored with that
// number. The existence check therefore looks for name plus "1".
ElementKey renamed(ElementKey key, const QString& newName)
{
    key.element = newName;
    key.number = ListCopies::newElementNumber();
    return key;
}

// Plan is compared as well, so a rename counts as no change only when name, number and plan all
// match. For example, "A" with number "2" renamed to "A" is not unchanged: it is renumbered to
// "1".
bool sameElement(const ElementKey& a, const ElementKey& b)
{
    return a.element == b.element && a.number == b.number && a.plan == b.plan;
}

} // namespace

bool ListCopies::listExists(const ListKey& key) const
{
    const Where where = key.where();
    // A list counts as existing if it has either a header or rows. This means a list with rows and
    // no header still blocks a new name, and can still be renamed or copied.
    return m_db.exists(QStringLiteral("Select 1 From Lista") + where.sql(), where.values())
        || m_db.exists(QStringLiteral("Select 1 From ListaD") + where.sql(), where.values());
}

bool ListCopies::elementExists(const ElementKey& key) const
{
    const Where where = key.where();
    return m_db.exists(QStringLiteral("Select 1 From ListaD") + where.sql(), where.values());
}

CopyChange ListCopies::renameList(const ListKey& key, const QString& newName) const
{
    // This is checked before the transaction opens and before any lookup, so renaming to the same
    // name does not even test whether the list exists.
    if (newName == key.list)
        return CopyChange::Unchanged;
    Transaction transaction(m_db);
    if (!listExists(key))
        return CopyChange::Missing;
    if (listExists(renamed(key, newName)))
        return CopyChange::NameTaken;
    const Where where = key.where();
    // Both tables are updated under the same transaction, so the header and the rows never end up
    // with different names.
    for (const QString& table : {QStringLiteral("Lista"), QStringLiteral("ListaD")})
        m_db.exec(QStringLiteral("Update %1 Set Lista=?%2").arg(table, where.sql()),
                  QVariantList{newName} + where.values());
    transaction.commit();
    return CopyChange::Done;
}

CopyChange ListCopies::copyList(const ListKey& key, const QString& newName) const
{
    Transaction transaction(m_db);
    // A copy of nothing would leave a header of its own, perhaps for a
    // client or site that does not exist.
    if (!listExists(key))
        return CopyChange::Missing;
    if (listExists(renamed(key, newName)))
        return CopyChange::NameTaken;
    // The new header holds only the four key columns. The order data and any other header columns
    // of the original are not copied.
    m_db.exec(QStringLiteral("Insert Into Lista (Cliente, Obra, Frente, Lista) Values (?, ?, ?, ?)"),
              {key.client, key.site, key.sector, newName});
    copyRows(m_db, {{QStringLiteral("Lista"), newName}}, key.where());
    transaction.commit();
    return CopyChange::Done;
}

CopyChange ListCopies::copyElement(const ElementKey& key, const QString& newName) const
{
    Transaction transaction(m_db);
    // A missing element is reported as `NoRows` here, while a rename reports `Missing`.
    if (!elementExists(key))
        return CopyChange::NoRows;
    if (elementExists(renamed(key, newName)))
        return CopyChange::NameTaken;
    // Two columns are replaced: the name and the number "1". Plan, row numbers and everything else
    // come from the original rows.
    copyRows(m_db, {{QStringLiteral("Elemento"), newName}, {QStringLiteral("Numero"), newElementNumber()}},
             key.where());
    transaction.commit();
    return CopyChange::Done;
}

CopyChange ListCopies::renameElement(const ElementKey& key, const QString& newName) const
{
    const ElementKey target = renamed(key, newName);
    if (sameElement(key, target))
        return CopyChange::Unchanged;
    Transaction transaction(m_db);
    if (!elementExists(key))
        return CopyChange::Missing;
    if (elementExists(target))
        return CopyChange::NameTaken;
    const Where where = key.where();
    m_db.exec(QStringLiteral("Update ListaD Set Elemento=?, Numero=?") + where.sql(),
              QVariantList{newName, newElementNumber()} + where.values());
    transaction.commit();
    return CopyChange::Done;
}

} // namespace cv
