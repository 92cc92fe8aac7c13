#pragma once
// The client shapes of table FigurasP: one row per segment-grid row of a
// shape (`Empresa`, `Codigo`, `Fila`, `Nombre`, `Medida`, `Tipo`,
// `Direccion`). Every value is bound; names are stored exactly as typed.
#include "shapes/SegmentRow.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cv {

class Database;

struct StoredSegment {
    QString code;   // Codigo
    int row = 0;    // Fila
    SegmentRow segment;
};

namespace ClientShapeStore {

// Only grid rows 1 to 26 (13 legs and their bends) are ever stored.
inline constexpr int StoredRows = 26;

enum class SaveOutcome { Created, Updated, NothingToSave };

// Every non-empty client name of Empresas.
QStringList clientNames(const Database& db);
// The code of the client with that name; empty when there is none.
QString clientCode(const Database& db, const QString& clientName);
// The client's shape names, one per name.
QStringList shapeNames(const Database& db, const QString& client);
// The next free shape number of a client: one more than the highest stored
// number, "1" when the client has none.
QString nextShapeNumber(const Database& db, const QString& client);

// The rows of every shape of the client with that name, by row.
QList<StoredSegment> loadByName(const Database& db, const QString& client, const QString& name);

// Stores grid rows 1 to 26 that hold a value under (client, code), in one
// transaction: an existing row is updated (its name kept), a new one
// inserted. A shape that already exists keeps its stored name on new rows,
// and its stored rows whose grid row is now empty are removed, so what is
// stored is what the grid shows. `rows` is the grid from row 1.
SaveOutcome save(const Database& db, const QString& client, const QString& code, const QString& name,
                 const QList<SegmentRow>& rows);

void remove(const Database& db, const QString& client, const QString& code);

// Copies the rows of shape `code` named `currentName` as shape `newCode`
// named `newName`; returns the number of rows copied.
int copy(const Database& db, const QString& client, const QString& code, const QString& currentName,
         const QString& newCode, const QString& newName);

} // namespace ClientShapeStore
} // namespace cv
