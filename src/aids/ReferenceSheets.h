#pragma once
// The fixed content of the reference sheets: standard hook dimensions for
// main bars and stirrups, and the minimum concrete cover of reinforcement.
// Texts are the sheets' captions exactly as they are shown, blanks included.
#include <QString>
#include <QStringList>
#include <vector>

namespace cv {

// One inner tab of the standard hook sheet.
struct HookTable {
    QString name;            // control that shows it: "Principal90", ...
    QString group;           // outer tab: "REFUERZO PRINCIPAL" or "ESTRIBOS"
    QString tab;             // inner tab: "Gancho a 90º", ...
    int angle = 90;          // of the hook in the picture
    QStringList annotations; // words written on the picture
    QStringList columns;     // "Barra No." then one per dimension (each in cm)
    std::vector<QStringList> rows;
};

const std::vector<HookTable>& standardHookTables();
// Header, units line and rows, aligned for a fixed-width font.
QString hookTableText(const HookTable& table);

// One row of the concrete cover sheet. `path` holds the row's condition from
// the outer heading down to the row's own caption; a caption of two lines
// holds a line break.
struct CoverRow {
    QStringList path;
    QString small;           // "Barra No. 5 y menores"
    QString large;           // "Barras No. 6  a  No. 10"
    bool spansBoth = false;  // one text across both columns
};

struct CoverTable {
    QString name; // control that shows it
    QString tab;  // "Concreto Vaciado en Sitio" or "Elementos Prefabricados"
    std::vector<CoverRow> rows;
};

const std::vector<CoverTable>& concreteCoverTables();
extern const char* const CoverHeading;       // "C O N D I C I O N E S ..."
extern const char* const CoverSmallBars;     // "Barra No. 5 y menores"
extern const char* const CoverLargeBars;     // "Barras No. 6  a  No. 10"
extern const char* const CoverNoteTitle;     // "  NOTA :"
extern const char* const CoverNote;
// Heading and rows, a condition's heading written once above its rows.
QString coverTableText(const CoverTable& table);

} // namespace cv
