/*
 * Draws a client shape by pairing a bar row's values with the direction codes stored for the
 * client's shapes. clientShapePath reads every stored shape of the client from FigurasP. It keeps
 * those holding each of the row's positions with the same angle-or-length kind and picks the one
 * sharing the most values. directedChain then walks the rows in order, turning each leg's
 * direction code into a heading. It appends one leg per length row and one bend between
 * consecutive legs. An unknown code on a leg row, or no leg at all, gives an empty result.
 */
#include "shapes/ClientShapePath.h"

#include "data/Database.h"
#include "data/ValueText.h"
#include "shapes/SegmentRow.h"

#include <QHash>
#include <QPointF>
#include <QSqlQuery>
#include <QtMath>
#include <cmath>
#include <map>

namespace cv {

namespace {

struct Direction {
    // Headings and centres use y up, so -90 points down the page; `centre` is a unit vector toward
    // the fold's centre.
    double heading;   // of the straight part, degrees, y up
    bool hook;        // preceded by a 180-degree fold
    QPointF centre;   // side of the fold's centre (y up)
};

std::optional<Direction> direction(const QString& code)
{
    // The sketch draws every diagonal at 45 degrees; so does this.
    static const QHash<QString, Direction> codes{
        {"H", {0, false, {}}},          {"HI", {180, false, {}}},       {"V", {-90, false, {}}},
        {"VA", {90, false, {}}},        {"DAD", {-45, false, {}}},      {"DAI", {45, false, {}}},
        {"DD", {135, false, {}}},       {"DI", {-135, false, {}}},      {"GH", {180, true, {0, 1}}},
        {"GD", {0, true, {0, 1}}},      {"HAD", {0, true, {0, -1}}},    {"HAI", {180, true, {0, -1}}},
        {"GV", {-90, true, {1, 0}}},    {"GVI", {-90, true, {-1, 0}}},  {"GVA", {90, true, {1, 0}}},
        {"GVAI", {90, true, {-1, 0}}},
    };
    // Codes are trimmed before lookup; an unknown code gives an empty result.
    const auto it = codes.find(code.trimmed());
    if (it == codes.end())
        return std::nullopt;
    return *it;
}

double normalised(double degrees)
{
    // Brings an angle into (-180, 180]: 270 gives -90, and -180 gives 180.
    while (degrees > 180)
        degrees -= 360;
    while (degrees <= -180)
        degrees += 360;
    return degrees;
}

} // namespace

std::optional<ShapePath> directedChain(const QList<DirectedRow>& rows)
{
    ShapePath path;
    std::optional<double> heading;
    // Holds the value of the angle row just before the next leg. It is cleared after each leg, so
    // an angle labels only the bend that follows it, and a later angle row overwrites an earlier
    // one.
    std::optional<double> angleBefore;
    for (const DirectedRow& row : rows) {
        if (row.angle) {
            angleBefore = row.value;
            continue;
        }
        const std::optional<Direction> d = direction(row.code);
        if (!d)
            return std::nullopt;
        if (!heading) {
            path.startHeading = d->heading;
        } else {
            // The bend is the change of heading: H then V gives -90 - 0 = -90, a right turn with y
            // up.
            double bend = normalised(d->heading - *heading);
            if (d->hook) {
                const double h = qDegreesToRadians(*heading);
                // A fold changes the heading by 0 or 180, which does not say which way it turns.
                // The side is taken instead from the centre projected on the current heading's
                // left normal. After H (heading 0), GH's centre (0,1) gives left = 1, so +180,
                // while HAD's centre (0,-1) gives -180.
                const double left = -std::sin(h) * d->centre.x() + std::cos(h) * d->centre.y();
                bend = left >= 0 ? 180 : -180;
            }
            // An angle the drawing cannot show by itself (not square, not folded back) is written.
            const bool plain = !angleBefore || std::fabs(*angleBefore) == 90 || std::fabs(*angleBefore) == 180;
            path.bends.append(ShapeBend{bend, plain ? QString() : angleLabel(*angleBefore)});
        }
        // Legs built here are never hooks and carry no letter.
        path.legs.append(ShapeLeg{row.value, dimensionLabel(row.value), false});
        heading = d->heading;
        angleBefore.reset();
    }
    if (path.legs.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<ShapePath> clientShapePath(const Database& db, const QString& client, const QList<RowDimension>& dims)
{
    if (dims.isEmpty())
        return std::nullopt;
    struct Stored {
        QString value, unit, code;
    };
    std::map<QString, std::map<int, Stored>> shapes;
    QSqlQuery q = db.exec(QStringLiteral("Select Codigo, Fila, Medida, Tipo, Direccion From FigurasP Where Empresa=? "
                                         "Order By Codigo, Fila"),
                          {client});
    while (q.next()) {
        const QString value = q.value(2).toString().trimmed();
        // Rows with an empty Medida are not kept, so a shape's row count is the number of its
        // filled rows.
        if (!value.isEmpty())
            shapes[q.value(0).toString()][q.value(1).toInt()] = {value, q.value(3).toString(), q.value(4).toString()};
    }
    const std::map<int, Stored>* best = nullptr;
    int bestScore = -1;
    // The map is ordered by code as text ("10" before "2"). With the strict comparison below, an
    // equal score keeps the earlier code.
    for (const auto& [code, rows] : shapes) {
        if (rows.size() != static_cast<size_t>(dims.size()))
            continue;
        int score = 0;
        bool fits = true;
        for (const RowDimension& d : dims) {
            const auto it = rows.find(d.position);
            // A row counts as an angle when its stored unit equals segment::unitDegrees().
            if (it == rows.end() || (it->second.unit == segment::unitDegrees()) != d.angle) {
                fits = false;
                break;
            }
            // The stored text's leading number must equal the row's value exactly to score.
            // Because bestScore starts at -1, a fitting shape that shares no values still wins
            // over none.
            if (leadingNumber(it->second.value) == d.value)
                ++score;
        }
        if (fits && score > bestScore) {
            best = &rows;
            bestScore = score;
        }
    }
    if (!best)
        return std::nullopt;
    QList<DirectedRow> rows;
    for (const RowDimension& d : dims)
        rows.append(DirectedRow{d.angle, d.value, best->at(d.position).code});
    return directedChain(rows);
}

} // namespace cv
