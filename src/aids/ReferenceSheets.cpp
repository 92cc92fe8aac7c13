/*
 * Holds the fixed texts of the hook and cover reference sheets and turns their tables into plain
 * text. Each table list is built on the first call of its function, kept in a function-local
 * static and returned by reference after that. hookTableText writes a header, a units line and one
 * line per bar, padded to fixed widths. coverTableText writes a column heading, then each row
 * under its condition headings, indented two spaces per level, a heading written only when it
 * differs from the row above.
 */
#include "aids/ReferenceSheets.h"

namespace cv {

const char* const CoverHeading = "C O N D I C I O N E S    D E    E X P O S I C I O N";
const char* const CoverSmallBars = "Barra No. 5 y menores";
const char* const CoverLargeBars = "Barras No. 6  a  No. 10";
const char* const CoverNoteTitle = "  NOTA :";
const char* const CoverNote =
    "En atmósferas corrosivas o en condiciones severas de exposición, deben utilizarse recubrimientos mayores.";

const std::vector<HookTable>& standardHookTables()
{
    // An immediately called lambda fills the static once; the language runs that first
    // initialisation only once even when threads call at the same time.
    static const std::vector<HookTable> tables = [] {
        const QString main = QStringLiteral("REFUERZO PRINCIPAL");
        const QString stirrups = QStringLiteral("ESTRIBOS");
        const QString barNo = QStringLiteral("Barra No.");
        // Words shared by every hook picture; the 180° and 135° tables append their own.
        const QStringList plain = {"db", "D", "A", "Longitud Plano"};
        std::vector<HookTable> list;
        // Each row holds the bar number then one figure per dimension column, as many cells as
        // columns. The main bar tables go up to bar 10, the stirrup tables stop at bar 8.
        list.push_back({QStringLiteral("Principal90"), main, QStringLiteral("Gancho a 90º"), 90, plain,
                        {barNo, "D", "A"},
                        {{"3", "6", "15"}, {"4", "8", "20"}, {"5", "10", "25"}, {"6", "12", "30"},
                         {"7", "13", "35"}, {"8", "15", "40"}, {"10", "27", "55"}}});
        list.push_back({QStringLiteral("Principal180"), main, QStringLiteral("Gancho a 180º"), 180,
                        plain + QStringList{"Gancho", "4db", "65mm (min)"},
                        {barNo, "D", "J", "A"},
                        {{"3", "6", "8", "13"}, {"4", "8", "10", "15"}, {"5", "10", "13", "18"},
                         {"6", "12", "15", "20"}, {"7", "13", "18", "25"}, {"8", "15", "20", "28"},
                         {"10", "27", "34", "43"}}});
        list.push_back({QStringLiteral("Estribos90"), stirrups, QStringLiteral("Gancho a 90º"), 90, plain,
                        {barNo, "D", "A"},
                        {{"3", "4", "10"}, {"4", "5", "12"}, {"5", "6", "15"}, {"6", "12", "30"},
                         {"7", "13", "35"}, {"8", "15", "40"}}});
        list.push_back({QStringLiteral("Estribos135"), stirrups, QStringLiteral("Gancho a 135º"), 135,
                        plain + QStringList{"Gancho"},
                        {barNo, "D", "H", "A"},
                        {{"3", "6", "8", "11"}, {"4", "8", "8", "12"}, {"5", "10", "10", "14"},
                         {"6", "12", "12", "20"}, {"7", "13", "13", "23"}, {"8", "15", "15", "27"}}});
        return list;
    }();
    return tables;
}

QString hookTableText(const HookTable& table)
{
    // Width of the first column is the first header's length plus two, 11 for "Barra No."; columns
    // must not be empty. Qt pads without cutting, so a longer cell widens only its own line.
    const int first = static_cast<int>(table.columns.first().size()) + 2;
    const auto line = [&](const QStringList& cells) {
        QString text = cells.first().leftJustified(first);
        // Every other cell is right-aligned in five characters. Example: the row 3, 6, 15 of
        // Principal90 becomes "  3" padded to 11, then "    6" and "   15".
        for (int i = 1; i < cells.size(); ++i)
            text += cells[i].rightJustified(5);
        return text;
    };
    QStringList lines;
    lines << line(table.columns);
    // The units line has an empty first cell, then "cm" under each dimension.
    QStringList units{QString()};
    for (int i = 1; i < table.columns.size(); ++i)
        units << QStringLiteral("cm");
    lines << line(units);
    for (const QStringList& row : table.rows)
        lines << line(QStringList{QStringLiteral("  ") + row.first()} + row.mid(1));
    return lines.join(u'\n');
}

const std::vector<CoverTable>& concreteCoverTables()
{
    static const std::vector<CoverTable> tables = [] {
        const QString onGround = QStringLiteral("Concreto colocado directamente en el suelo y en \n"
                                                "contacto permanente con la tierra, cualquier tipo de  estructura");
        const QString weatherAny = QStringLiteral("Concreto expuesto a la intemperie ó en contacto con \n"
                                                  "suelo de relleno, cualquier tipo de estructura");
        const QString sheltered = QStringLiteral("Concreto no expuesto a la intemperie, ni en  contacto con la tierra");
        const QString weather = QStringLiteral("Concreto expuesto a la intemperie o en contacto con suelo de relleno");
        const QString slabs = QStringLiteral("En losas, muros y viguetas");
        const QString beams = QStringLiteral("En vigas y columnas");
        const QString mainBars = QStringLiteral("Refuerzo principal");
        const QString ties = QStringLiteral("Estribos y espirales");
        const QString shells = QStringLiteral("En cascarones y losas plegadas");
        std::vector<CoverTable> list;
        list.push_back({QStringLiteral("CVaciado"), QStringLiteral("Concreto Vaciado en Sitio"),
                        {{{onGround}, "7  cm", "7  cm"},
                         {{weatherAny}, "4  cm", "4  cm"},
                         {{sheltered, slabs}, "2  cm", "2  cm"},
                         {{sheltered, beams, mainBars}, "4  cm", "4  cm"},
                         {{sheltered, beams, ties}, "3  cm", "3  cm"},
                         {{sheltered, shells}, "1.5  cm", "2  cm"}}});
        // One text for both bar sizes, marked spansBoth so coverTableText writes it once instead
        // of in two columns.
        const QString db = QStringLiteral("db, pero no menor de 1.5 cm, ni hay necesidad de exceder 4 cm");
        list.push_back({QStringLiteral("CPrefabricados"), QStringLiteral("Elementos Prefabricados"),
                        {{{weather, QStringLiteral("En paneles de muros")}, "2  cm", "2  cm"},
                         {{weather, QStringLiteral("En otros elementos")}, "3  cm", "4  cm"},
                         {{weatherAny}, "4  cm", "4  cm"},
                         {{sheltered, slabs}, "1.5  cm", "1.5  cm"},
                         {{sheltered, shells}, "1  cm", "1.5  cm"},
                         {{sheltered, beams, ties}, "1.5  cm", "2  cm"},
                         {{sheltered, beams, mainBars}, db, db, true}}});
        return list;
    }();
    return tables;
}

QString coverTableText(const CoverTable& table)
{
    QStringList lines;
    lines << QString::fromUtf8(CoverHeading) + QStringLiteral(" | ") + QString::fromUtf8(CoverSmallBars) +
                 QStringLiteral(" | ") + QString::fromUtf8(CoverLargeBars);
    // Path of the row written before; empty at first, so the first row writes all its headings.
    QStringList previous;
    for (const CoverRow& row : table.rows) {
        // Headings shared with the row above are not repeated.
        int depth = 0;
        // depth counts the leading headings equal to those of the previous row, never the row's
        // own caption. Example: {sheltered, beams, ties} after {sheltered, beams, mainBars} gives
        // depth 2 and writes no heading. {sheltered, beams, mainBars} after {sheltered, slabs}
        // gives depth 1 and writes only "  En vigas y columnas".
        while (depth < row.path.size() - 1 && depth < previous.size() && previous[depth] == row.path[depth])
            ++depth;
        for (int i = depth; i < row.path.size() - 1; ++i)
            lines << QString(2 * i, u' ') + row.path[i];
        const QString indent(2 * (row.path.size() - 1), u' ');
        const QString values = row.spansBoth ? row.small : row.small + QStringLiteral(" | ") + row.large;
        // The caption's line breaks are followed by the same indent, so a two-line caption such as
        // onGround keeps both lines aligned; the path must hold at least one entry.
        lines << indent + QString(row.path.last()).replace(u'\n', u'\n' + indent) + QStringLiteral(" | ") + values;
        previous = row.path;
    }
    return lines.join(u'\n');
}

} // namespace cv
