#pragma once
// A drawn client shape ("999") as a chain of legs. A bar row keeps only the
// values of the shape it took from the shape editor (one position per row of
// the editor's segment grid); the directions stay with the client's stored
// shape (FigurasP). The row is matched to the client's shape with the same
// rows of lengths and angles, the one sharing most values winning (a value
// changed in the bar list after the transfer still finds its shape), and
// drawn with the row's own values in that shape's directions.
#include "shapes/ShapePath.h"

#include <QList>
#include <optional>

namespace cv {

class Database;

struct RowDimension {
    int position = 0; // 1..15, the segment-grid row it came from
    bool angle = false;
    double value = 0;
};

// Empty when the client has no shape that fits the row.
std::optional<ShapePath> clientShapePath(const Database& db, const QString& client, const QList<RowDimension>& dims);

// The chain for segment rows with their direction codes (rows from 1; an
// empty code on a leg row gives no chain).
struct DirectedRow {
    bool angle = false;
    double value = 0;
    QString code;
};
std::optional<ShapePath> directedChain(const QList<DirectedRow>& rows);

} // namespace cv
