#pragma once
// The bulk recomputation of a stored list's weights from the local catalogue
// (`RecalculaFactores`), as three set-based statements: bars by the
// weight per metre of their diameter, the stock products sold by length by
// their own weight per metre, and every element and row kind the sum of its
// line weights (one Group By, joined back). Runs inside the caller's
// transaction, so an import and its weights are one unit.
#include <QString>
#include <QStringList>

namespace cv {

class Database;

void recalculateListWeights(const Database& db, const QStringList& lengthItemCodes, const QString& client,
                            const QString& site, const QString& list);

} // namespace cv
