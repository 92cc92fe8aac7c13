/*
 * Reads and writes client shapes and client names through the Database wrapper, binding every
 * value. A shape is keyed by (Empresa, Codigo), with one FigurasP row per grid row Fila. save
 * writes the filled grid rows in one transaction, updating rows that exist and inserting the rest,
 * then deletes stored rows the grid no longer fills. The other functions are single queries:
 * listing clients and shape names, looking up a client code, proposing the next number, loading
 * the rows under a name, and deleting or copying a shape.
 */
#include "shapes/ClientShapeStore.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QSet>
#include <QSqlQuery>

namespace cv::ClientShapeStore {

namespace {
const QString Table = QStringLiteral("FigurasP");

// Callers add Fila to this key when they address a single row.
Where shapeKey(const QString& client, const QString& code)
{
    return Where().eq(QStringLiteral("Empresa"), client).eq(QStringLiteral("Codigo"), code);
}

QString storedName(const Database& db, const QString& client, const QString& code)
{
    // The name of the shape's lowest Fila that has one. The result is empty when the shape is new,
    // and save then uses the caller's name.
    const QVariant name = db.scalar(QStringLiteral("Select Nombre From FigurasP Where Empresa=? And Codigo=? "
                                                   "And Nombre Is Not Null Order By Fila Limit 1"),
                                    {client, code});
    return name.isValid() ? name.toString() : QString();
}
} // namespace

QStringList clientNames(const Database& db)
{
    QStringList names;
    QSqlQuery query = db.exec(QStringLiteral("Select Nombre From Empresas"));
    while (query.next()) {
        const QString name = query.value(0).toString();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString clientCode(const Database& db, const QString& clientName)
{
    const QVariant code = db.scalar(QStringLiteral("Select Codigo From Empresas Where Nombre=?"), {clientName});
    return code.isValid() ? code.toString() : QString();
}

QStringList shapeNames(const Database& db, const QString& client)
{
    QStringList names;
    QSqlQuery query = db.exec(QStringLiteral("Select Nombre From FigurasP Where Empresa=? Group By Nombre"), {client});
    while (query.next())
        if (!query.value(0).isNull())
            names << query.value(0).toString();
    return names;
}

QString nextShapeNumber(const Database& db, const QString& client)
{
    // The highest number, not the last one stored: after copies and deletions
    // the last row written may belong to a lower number still in use.
    const QVariant next = db.scalar(
        QStringLiteral("Select Max(Cast(Codigo As Integer))+1 From FigurasP Where Empresa=?"), {client});
    // Max over no rows is NULL, which gives "1"; stored codes 3, 7 and 5 give "8".
    if (!next.isValid() || next.isNull() || next.toString().isEmpty())
        return QStringLiteral("1");
    return QString::number(next.toLongLong());
}

QList<StoredSegment> loadByName(const Database& db, const QString& client, const QString& name)
{
    QList<StoredSegment> rows;
    // The rows of several codes sharing the name are interleaved, ordered by Fila and then Codigo.
    QSqlQuery query = db.exec(QStringLiteral("Select Codigo, Fila, Medida, Tipo, Direccion From FigurasP "
                                             "Where Empresa=? And Nombre=? Order By Fila, Codigo"),
                              {client, name});
    while (query.next())
        rows.append(StoredSegment{query.value(0).toString(), query.value(1).toInt(),
                                  SegmentRow{query.value(2).toString(), query.value(3).toString(),
                                             query.value(4).toString()}});
    return rows;
}

SaveOutcome save(const Database& db, const QString& client, const QString& code, const QString& name,
                 const QList<SegmentRow>& rows)
{
    const segment::Rows grid(rows);
    QList<int> filled;
    // Grid rows above StoredRows are never written, and rows without a value are skipped. When
    // nothing is filled, no transaction is opened and nothing changes.
    for (int row = 1; row <= StoredRows; ++row)
        if (grid.hasValue(row))
            filled << row;
    if (filled.isEmpty())
        return SaveOutcome::NothingToSave;

    // The writes and deletes below take effect together at commit().
    Transaction transaction(db);
    const QString existingName = storedName(db, client, code);
    const QString rowName = existingName.isEmpty() ? name : existingName;
    bool lastWasUpdate = false;
    for (int row : filled) {
        const SegmentRow& segment = grid.at(row);
        const Where key = Where(shapeKey(client, code)).eq(QStringLiteral("Fila"), row);
        // Recomputed for every row, so the outcome reflects only the last filled row. Existing
        // rows 1 to 4 plus a new row 5 report Created.
        lastWasUpdate = db.exists(QStringLiteral("Select 1 From FigurasP") + key.sql(), key.values());
        Statement statement;
        const StatementMode mode = lastWasUpdate ? StatementMode::Update : StatementMode::Insert;
        // Key fields and the name are written only on insert, so an update keeps a row's stored
        // Nombre.
        if (!lastWasUpdate) {
            statement.addField(QStringLiteral("Empresa"), client, FieldKind::Text, mode);
            statement.addField(QStringLiteral("Codigo"), code, FieldKind::Text, mode);
            statement.addField(QStringLiteral("Nombre"), rowName, FieldKind::Text, mode);
            statement.addField(QStringLiteral("Fila"), row, FieldKind::Number, mode);
        }
        statement.addField(QStringLiteral("Medida"), segment.value, FieldKind::Text, mode);
        statement.addField(QStringLiteral("Tipo"), segment.unit, FieldKind::Text, mode);
        statement.addField(QStringLiteral("Direccion"), segment.code, FieldKind::Text, mode);
        statement.execute(db, Table, mode, key);
    }
    // Rows no longer in the grid (a removed last leg) must not come back on loading.
    QSqlQuery stored = db.exec(QStringLiteral("Select Fila From FigurasP") + shapeKey(client, code).sql(),
                               shapeKey(client, code).values());
    QList<int> stale;
    while (stored.next())
        if (!filled.contains(stored.value(0).toInt()))
            stale << stored.value(0).toInt();
    for (int row : stale) {
        const Where key = Where(shapeKey(client, code)).eq(QStringLiteral("Fila"), row);
        db.exec(QStringLiteral("Delete From FigurasP") + key.sql(), key.values());
    }
    transaction.commit();
    return lastWasUpdate ? SaveOutcome::Updated : SaveOutcome::Created;
}

void remove(const Database& db, const QString& client, const QString& code)
{
    // Deletes every row of the code whatever its name, outside any transaction.
    const Where key = shapeKey(client, code);
    db.exec(QStringLiteral("Delete From FigurasP") + key.sql(), key.values());
}

int copy(const Database& db, const QString& client, const QString& code, const QString& currentName,
         const QString& newCode, const QString& newName)
{
    // An INSERT ... SELECT within the same client that copies only the rows whose Nombre equals
    // currentName. It returns 0 when none match.
    QSqlQuery query = db.exec(
        QStringLiteral("Insert Into FigurasP(Empresa, Codigo, Fila, Nombre, Medida, Tipo, Direccion) "
                       "Select Empresa, ?, Fila, ?, Medida, Tipo, Direccion From FigurasP "
                       "Where Empresa=? And Codigo=? And Nombre=?"),
        {newCode, newName, client, code, currentName});
    return query.numRowsAffected();
}

} // namespace cv::ClientShapeStore
