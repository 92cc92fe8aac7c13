/*
 * Writes one list's ListaD rows into an XLSX workbook with two sheets. Filas holds one line per
 * row in fixed columns. Resumen holds piece, length and weight totals by row type, diameter and
 * grade, gathered while the rows are written. The workbook is built under a ".parcial" name and
 * renamed to the target path only after it closes without error. Workbook owns the libxlsxwriter
 * handle and closes it if an exception leaves early.
 */
#include "reports/XlsxExport.h"

#include "data/Database.h"
#include "reports/DiameterOrder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <xlsxwriter.h>

namespace cv {

namespace {

// One Filas column: its header, the ListaD field read, whether the value is written as a number
// (and left blank when empty) rather than as text, and its width.
struct Column {
    const char* header;
    const char* field; // ListaD column; nullptr for the dimensions text
    bool number;
    double width;
};

// This order is the sheet's column order. The entry with no field is filled from dimensions().
const Column rowColumns[] = {
    {"Cartilla", "Lista", false, 16},       {"Elemento", "Elemento", false, 16},
    {"Número", "Numero", false, 9},         {"Plano", "Plano", false, 9},
    {"Cantidad elemento", "CantidadE", true, 10}, {"Fila", "Fila", true, 6},
    {"Tipo", "Tipo", false, 6},             {"Marca", "Marca", false, 12},
    {"Marca Korvel", "MarcaL", false, 14},  {"Diámetro", "Diametro", false, 9},
    {"Calidad", "Calidad", false, 8},       {"Figura", "Figura", false, 8},
    {"Nombre de la figura", "NFigura", false, 26}, {"Cantidad", "Cantidad", true, 9},
    {"Total piezas", "Total", true, 9},     {"Longitud (cm)", "Longitud", true, 11},
    {"Medidas (cm, grados)", nullptr, false, 30}, {"Peso unitario (kg)", "PesoU", true, 11},
    {"Peso total (kg)", "PesoT", true, 12},
};

// Joins the letter/value pairs M1..M15 and L1..L15 into one text, skipping any pair whose letter
// or value is empty. For example, M1 "A" with L1 120 and M2 "B" with an empty L2 give "A=120".
QString dimensions(const QSqlQuery& q)
{
    QStringList parts;
    for (int i = 1; i <= 15; ++i) {
        const QString letter = q.value(QStringLiteral("M%1").arg(i)).toString().trimmed();
        const QVariant value = q.value(QStringLiteral("L%1").arg(i));
        if (!letter.isEmpty() && !value.isNull() && !value.toString().isEmpty())
            parts << letter + u'=' + QString::number(value.toDouble());
    }
    return parts.join(u' ');
}

class Workbook {
public:
    // workbook_new gives null when the file cannot be created; writeXlsxFile checks get() before
    // any use.
    explicit Workbook(const QString& path) : m_book(workbook_new(QFile::encodeName(path).constData())) {}
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book); // only when not closed already
    }
    lxw_workbook* get() const { return m_book; }
    // Nulling the handle keeps the destructor from closing it a second time. The result reports
    // whether the file was written.
    bool close()
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        return error == LXW_NO_ERROR;
    }

private:
    lxw_workbook* m_book;
};

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

} // namespace

int writeXlsxFile(const Database& db, const ListKey& list, const QString& path)
{
    const QFileInfo target(path);
    // A directory or other non-file at the path is refused before anything is written.
    if (target.exists() && !target.isFile())
        throw OutputError{QStringLiteral("No se pudo escribir el archivo ") + path};
    const QString partial = path + QStringLiteral(".parcial");
    Workbook book(partial);
    if (!book.get())
        throw OutputError{QStringLiteral("No se pudo escribir el archivo ") + path};
    // Formats belong to the workbook; kg shows weights with one decimal.
    lxw_format* bold = workbook_add_format(book.get());
    format_set_bold(bold);
    lxw_format* kg = workbook_add_format(book.get());
    format_set_num_format(kg, "0.0");

    lxw_worksheet* rows = workbook_add_worksheet(book.get(), "Filas");
    const int columns = static_cast<int>(std::size(rowColumns));
    for (int c = 0; c < columns; ++c) {
        worksheet_write_string(rows, 0, c, rowColumns[c].header, bold);
        worksheet_set_column(rows, c, c, rowColumns[c].width, nullptr);
    }
    worksheet_freeze_panes(rows, 1, 0);

    const Where where = list.where();
    // The query order sets the order of Filas lines. rowid breaks ties, so rows with equal keys
    // keep their stored order.
    QSqlQuery q = db.exec(QStringLiteral("Select * From ListaD") + where.sql() +
                              QStringLiteral(" Order By Elemento, Numero, Plano, Tipo, Fila, rowid"),
                          where.values());
    struct Sum {
        double pieces = 0, length = 0, weight = 0;
    };
    // Orders summary keys by type label, then by diameter through diameterBefore, then by grade as
    // text.
    const auto before = [](const std::tuple<QString, QString, QString>& a, const std::tuple<QString, QString, QString>& b) {
        if (std::get<0>(a) != std::get<0>(b))
            return std::get<0>(a) < std::get<0>(b);
        if (std::get<1>(a) != std::get<1>(b))
            return diameterBefore(std::get<1>(a), std::get<1>(b));
        return std::get<2>(a) < std::get<2>(b);
    };
    std::map<std::tuple<QString, QString, QString>, Sum, decltype(before)> sums(before);
    int row = 0;
    while (q.next()) {
        ++row;
        for (int c = 0; c < columns; ++c) {
            const Column& column = rowColumns[c];
            if (!column.field) {
                worksheet_write_string(rows, row, c, utf8(dimensions(q)).constData(), nullptr);
                continue;
            }
            const QVariant value = q.value(QString::fromLatin1(column.field));
            if (column.number) {
                // Null or empty numeric values leave the cell blank instead of writing 0. Only
                // PesoT gets the one-decimal format.
                if (!value.isNull() && !value.toString().isEmpty())
                    worksheet_write_number(rows, row, c, value.toDouble(), std::strcmp(column.field, "PesoT") == 0 ? kg : nullptr);
            } else {
                worksheet_write_string(rows, row, c, utf8(value.toString()).constData(), nullptr);
            }
        }
        const QString kind = q.value(QStringLiteral("Tipo")).toString();
        // The digit prefix makes the summary sort FI, PS, MA, then any other type by its code.
        // mid(2) strips the prefix when the summary is written, so "XX" becomes "4 XX" and then
        // prints as "XX".
        const QString kindName = kind == u"FI" ? QStringLiteral("1 Barras") : kind == u"PS" ? QStringLiteral("2 Productos de stock")
                                 : kind == u"MA"                      ? QStringLiteral("3 Mallas")
                                                                      : QStringLiteral("4 ") + kind;
        Sum& sum = sums[{kindName, q.value(QStringLiteral("Diametro")).toString(), q.value(QStringLiteral("Calidad")).toString()}];
        const double total = q.value(QStringLiteral("Total")).toDouble();
        sum.pieces += total;
        // Longitud is per piece in centimetres, so the row adds Total × Longitud / 100 metres. For
        // example, 24 pieces of 350 cm add 84 m.
        sum.length += total * q.value(QStringLiteral("Longitud")).toDouble() / 100.0;
        sum.weight += q.value(QStringLiteral("PesoT")).toDouble();
    }
    // With no rows the filter still spans the header and one line, because row is raised to 1.
    worksheet_autofilter(rows, 0, 0, std::max(row, 1), columns - 1);

    lxw_worksheet* summary = workbook_add_worksheet(book.get(), "Resumen");
    const char* headers[] = {"Tipo", "Diámetro", "Calidad", "Piezas", "Longitud (m)", "Peso (kg)"};
    for (int c = 0; c < 6; ++c) {
        worksheet_write_string(summary, 0, c, headers[c], bold);
        worksheet_set_column(summary, c, c, c == 0 ? 20 : 12, nullptr);
    }
    worksheet_freeze_panes(summary, 1, 0);
    int line = 0;
    // Lines come out in the comparator's order.
    for (const auto& [key, sum] : sums) {
        ++line;
        worksheet_write_string(summary, line, 0, utf8(std::get<0>(key).mid(2)).constData(), nullptr);
        worksheet_write_string(summary, line, 1, utf8(std::get<1>(key)).constData(), nullptr);
        worksheet_write_string(summary, line, 2, utf8(std::get<2>(key)).constData(), nullptr);
        worksheet_write_number(summary, line, 3, sum.pieces, nullptr);
        worksheet_write_number(summary, line, 4, sum.length, nullptr);
        worksheet_write_number(summary, line, 5, sum.weight, kg);
    }
    worksheet_autofilter(summary, 0, 0, std::max(line, 1), 5);
    // The total line sits right below the last summary line, and its formula sums the weight cells
    // F2 to F(line+1). The precomputed sum is stored as the formula's cached value. With 3 lines,
    // the formula =SUM(F2:F4) goes on sheet row 5.
    if (line > 0) {
        worksheet_write_string(summary, line + 1, 0, "Total", bold);
        const QByteArray formula = QStringLiteral("=SUM(F2:F%1)").arg(line + 1).toLatin1();
        double total = 0;
        for (const auto& entry : sums)
            total += entry.second.weight;
        worksheet_write_formula_num(summary, line + 1, 5, formula.constData(), kg, total);
    }

    // A failed close removes the partial file and leaves any existing file at the path as it was.
    if (!book.close()) {
        QFile::remove(partial);
        throw OutputError{QStringLiteral("No se pudo escribir el archivo ") + path};
    }
    // The target path receives the file only once the workbook is complete. Whether an existing
    // file there is replaced depends on the platform's rename.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(partial);
        throw OutputError{QStringLiteral("No se pudo escribir el archivo ") + path};
    }
    // The number of data rows written to Filas.
    return row;
}

} // namespace cv
