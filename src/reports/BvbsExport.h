#pragma once
// A stored list's bar rows as a BVBS file for the bending machine: one
// record per bar row whose shape is a flat chain of legs (a straight bar is
// one leg). Rings, arcs, spirals and drawn shapes without their stored
// directions cannot be written as such a record: they are left out and
// named, so the user knows what to bend by hand. Stock products and meshes
// are not bars and never go in.
#include "barlist/ListKey.h"

#include <QString>
#include <QStringList>

namespace cv {

class Database;

struct OutputError {
    QString description;
};

struct BvbsOutcome {
    int records = 0;
    QStringList skipped; // "VIGA 1, fila 3: 801 Arco"
};

// Writes `path` (beside it first, renamed into place when complete). Throws
// OutputError when the file cannot be written and DbError when a query fails.
BvbsOutcome writeBvbsFile(const Database& db, const ListKey& list, const QString& path);

// The bar's nominal diameter in millimetres: bar numbers by their size
// (No. 3 is 9.5 mm), wire by the number before "mm"; 0 when unknown.
double nominalDiameterMm(const QString& diameter);

} // namespace cv
