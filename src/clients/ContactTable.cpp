/*
 * Keeps the contact grid's texts as a vector of four-cell rows addressed from 1. reset and
 * appendRow shape the rows, while text and setText check every address through contains before
 * touching the vector.
 */
#include "clients/ContactTable.h"

#include <stdexcept>

namespace cv {

void ContactTable::reset()
{
    // assign replaces every row with one default row, so after a reset the table never has zero
    // rows.
    m_rows.assign(1, {});
}

void ContactTable::appendRow()
{
    m_rows.emplace_back();
}

bool ContactTable::contains(int row, int column) const
{
    // Rows run from 1 to rowCount and columns from 1 to 4; zero or negative indices fall outside.
    return row >= 1 && row <= rowCount() && column >= 1 && column <= Columns;
}

const QString& ContactTable::text(int row, int column) const
{
    if (!contains(row, column))
        throw std::out_of_range("contact cell outside the table");
    // The 1-based address becomes a 0-based index: cell (1, 1) is m_rows[0][0].
    return m_rows[row - 1][column - 1];
}

void ContactTable::setText(int row, int column, const QString& text)
{
    if (!contains(row, column))
        throw std::out_of_range("contact cell outside the table");
    m_rows[row - 1][column - 1] = text;
}

bool ContactTable::rowBlank(int row) const
{
    // Cells are trimmed first, so a row holding only spaces counts as blank.
    for (int column = 1; column <= Columns; ++column)
        if (!text(row, column).trimmed().isEmpty())
            return false;
    return true;
}

QStringList ContactTable::headers()
{
    return {QStringLiteral("Nombre"), QStringLiteral("Cargo"), QStringLiteral("Celular - Fijo"),
            QStringLiteral("E-Mail")};
}

} // namespace cv
