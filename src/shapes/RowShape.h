#pragma once
// The shape of a stored bar row (ListaD): its catalogue code and its
// dimension positions (letter, type and value of M/T/L 1..15).
#include "shapes/ShapePath.h"

#include <QList>
#include <QString>
#include <optional>

class QSqlQuery;

namespace cv {

class Database;

struct StoredDimension {
    int position = 0;
    QString letter;
    QString type; // "L" length, "G" angle, "D" diameter
    double value = 0;
};

struct BarRowShape {
    QString client;
    QString shapeCode;
    QList<StoredDimension> dims; // only positions that hold a value
};

// Reads Cliente, Figura and M/T/L 1..15 of the query's current row.
BarRowShape barRowShape(const QSqlQuery& row);

// Empty when the shape cannot be drawn (an unknown code, a drawn shape whose
// client shape is gone): the caller then shows the values as text.
std::optional<ShapePath> shapeOfRow(const Database& db, const BarRowShape& row);

} // namespace cv
