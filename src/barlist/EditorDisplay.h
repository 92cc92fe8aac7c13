#pragma once
// What a bar-list session shows, and the values of the header it keeps. The
// editor window implements EditorDisplay; a session used by a command or an
// import keeps the base, which shows nothing.
#include <QString>

namespace cv {

// The header's values (the boxes and labels of the editor's top).
enum class HeaderField {
    ClientName,    // FCliente
    ClientCode,    // FCCliente
    SiteCode,      // FCObra
    Sector,        // FFRente
    List,          // FLista
    Element,       // FElemento
    Number,        // FNumero
    Plan,          // FPlano
    Quantity,      // FCantidad
    ElementWeight, // FPesoE, whole kilograms
    StoredWeight,  // FPesoT: the list's other elements, as stored
    MarkValue,     // ValorMarca: the cut length a typed mark gave, in cm
};
constexpr int HeaderFieldCount = 12;

// The site's settings and the grade choices.
enum class EditorOption {
    MarkLanguage,  // FMarca: marks are read from column 1
    Metres,        // Decimetros: lengths of marks in metres
    StandardHooks, // FGancho
    W60Group2, W60Group3, W60Group4, // VK60N2..4
    A37Group2, A37Group3, A37Group4, // A37N2..4
};
constexpr int EditorOptionCount = 9;

// Which grid the element fills.
enum class GridMode { Bars, Stock, Mesh };

enum class EditorGrid { Bars, Dimensions, Stock, Mesh, Hooks };

struct RowDimensions {
    bool missing = false;  // a visible dimension without value
    bool negative = false; // a negative length
};

// Where the shape picker opens: beside the bar grid when the cursor enters
// the shape column of a row without a shape; at the window's top left corner
// when asked for (a right click, the shape "999").
enum class PickerPlace { BesideBars, TopLeft };

class EditorDisplay {
public:
    virtual ~EditorDisplay() = default;
    virtual void headerChanged(HeaderField field, const QString& text) { (void)field; (void)text; }
    virtual void optionChanged(EditorOption option, bool on) { (void)option; (void)on; }
    // A picture file to show beside the grid ("" for none).
    virtual void showPicture(const QString& file) { (void)file; }
    // The picture frame now stands for bar row `row` (0: for no row).
    virtual void rowShapeShown(int row) { (void)row; }
    // The shape picker, at its place when shown.
    virtual void showPicker(bool visible, PickerPlace place) { (void)visible, (void)place; }
    // The label under the dimension grid.
    virtual void showCutLength(const QString& text) { (void)text; }
    virtual void showHelp(const QString& text) { (void)text; }
    virtual void focusGrid(EditorGrid grid) { (void)grid; }
    // A header box the user has to fill gets the focus.
    virtual void focusHeader(HeaderField field) { (void)field; }
    // The element weight changed: the list weight follows.
    virtual void elementWeightShown() {}
    // An element was saved: its entry ("element  number"), list and plan
    // join the header's lists when they are new there.
    virtual void elementSaved(const QString& entry, const QString& list, const QString& plan)
    {
        (void)entry; (void)list; (void)plan;
    }
};

} // namespace cv
