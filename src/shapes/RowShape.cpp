/*
 * Turns a stored bar row into a drawable path. barRowShape reads the client, the trimmed shape
 * code and each filled dimension position from the query's current row. shapeOfRow sends a "999"
 * row to the client's own shape, and any other code to the catalogue shape drawn from letter
 * values.
 */
#include "shapes/RowShape.h"

#include "shapes/CatalogueShapes.h"
#include "shapes/ClientShapePath.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv {

BarRowShape barRowShape(const QSqlQuery& q)
{
    BarRowShape row;
    row.client = q.value(QStringLiteral("Cliente")).toString();
    row.shapeCode = q.value(QStringLiteral("Figura")).toString().trimmed();
    for (int i = 1; i <= 15; ++i) {
        const QVariant value = q.value(QStringLiteral("L%1").arg(i));
        // Positions with a null or blank L value are skipped, so dims keeps the filled positions
        // in ascending order; for example, only L1 and L3 filled give positions 1 and 3.
        if (value.isNull() || value.toString().trimmed().isEmpty())
            continue;
        row.dims.append(StoredDimension{i, q.value(QStringLiteral("M%1").arg(i)).toString().trimmed(),
                         q.value(QStringLiteral("T%1").arg(i)).toString().trimmed(), value.toDouble()});
    }
    return row;
}

std::optional<ShapePath> shapeOfRow(const Database& db, const BarRowShape& row)
{
    if (row.shapeCode == u"999") {
        QList<RowDimension> dims;
        for (const StoredDimension& d : row.dims)
            dims.append(RowDimension{d.position, d.type.startsWith(u'G', Qt::CaseInsensitive), d.value});
        return clientShapePath(db, row.client, dims);
    }
    DimensionValues values;
    // Catalogue shapes are keyed by letter, so positions without a letter are left out.
    for (const StoredDimension& d : row.dims)
        if (!d.letter.isEmpty())
            values.insert(d.letter, d.value);
    return catalogueShapePath(row.shapeCode, values);
}

} // namespace cv
