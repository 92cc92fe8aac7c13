#pragma once
// The texts of the site contact grid: rows of four cells (name, position,
// phone, e-mail), rows and columns counted from 1. A small stand-in for a
// spreadsheet: the client form only needs texts, so this can later give way
// to the shared grid engine without the form's rules changing.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace cv {

class ContactTable {
public:
    static constexpr int Columns = 4;
    enum Column { Name = 1, Position = 2, Phone = 3, Email = 4 };

    ContactTable() { reset(); }

    // Back to one empty row.
    void reset();
    void appendRow();

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool contains(int row, int column) const;
    // Throws std::out_of_range outside the table.
    const QString& text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // A row whose four cells hold only blanks.
    bool rowBlank(int row) const;

    static QStringList headers();

private:
    std::vector<std::array<QString, Columns>> m_rows;
};

} // namespace cv
