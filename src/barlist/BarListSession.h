#pragma once
// The element open in the bar-list editor, without any window: the bar grid,
// the dimension grid, the user's hook grid, the stock and mesh grids, the
// picture strip, the header's keys and the site's settings, and the row being
// worked on. It carries out the editor's operations and asks the user only
// through Dialogs; whatever shows it (the editor window, or nothing at all
// for a command or an import) follows it through an EditorDisplay.
//
// The flow of a bar row, in order (BarListFlow.cpp):
//   typed cell -> header complete? grades chosen? previous row finished?
//   mark     -> MarkReader (diameter, grade, cut length, shape, unit weight)
//            -> ShapeParts (dimension grid for the shape, derived dimension)
//            -> dimensions copied into the row -> DimensionRules and
//               TransportLimits (flags) -> row colour
//   pieces   -> dimensions copied -> duplicates merged (company mark)
//   dimension grid -> typed values checked, geometry and cut length,
//               company mark, the next row
//   save / load -> ElementStore
#include "barlist/BarGrid.h"
#include "barlist/DimensionGrid.h"
#include "barlist/EditorDisplay.h"
#include "barlist/EntryQuestions.h"
#include "barlist/ItemGrids.h"
#include "barlist/ListKey.h"
#include "barlist/MarkReader.h"
#include "barlist/PictureStrip.h"
#include "barlist/ShapeParts.h"
#include "forms/AppContext.h"
#include "forms/Dialogs.h"

#include <QHash>
#include <optional>
#include <QObject>
#include <array>

namespace cv {

struct PasteReport;

// The help line of a bar-grid column.
QString barColumnHelp(int column);
// Kilograms rounded to whole ones, with thousands separators when asked.
QString wholeKilograms(double kg, bool thousands);

class BarListSession : public QObject {
    Q_OBJECT
public:
    explicit BarListSession(AppContext& context, QObject* parent = nullptr);
    ~BarListSession() override;

    // Whoever shows the session; a session without one shows nothing.
    void setDisplay(EditorDisplay* display) { m_display = display ? display : &m_noDisplay; }
    EditorDisplay& display() { return *m_display; }

    AppContext& context() { return m_context; }
    const AppContext& context() const { return m_context; }
    Dialogs& dialogs();
    // The questions on limits (over 12 m, transport, fabrication): asked once
    // per entry, a repeat within it takes the first answer.
    Dialogs& limitQuestions() { return m_limitQuestions; }
    // One entry of the user's: an edit and all it sets off.
    EntryQuestions::Scope entry() { return EntryQuestions::Scope(m_limitQuestions); }

    // The catalogue the grids choose from (diameters, stock products,
    // meshes, shape pictures); throws DbError.
    void prepareCatalogue();

    // ---- the grids
    BarGrid& bars() { return m_bars; }
    const BarGrid& bars() const { return m_bars; }
    DimensionGrid& dims() { return m_dims; }
    const DimensionGrid& dims() const { return m_dims; }
    StockGrid& stock() { return m_stock; }
    MeshGrid& mesh() { return m_mesh; }
    Sheet& hooks() { return m_hooks; }
    PictureStrip& strip() { return m_strip; }
    GridMode mode() const { return m_mode; }
    void setMode(GridMode mode) { m_mode = mode; }

    // ---- the header and the site's settings
    QString header(HeaderField field) const { return m_header[index(field)]; }
    // Stores a header value and shows it (a no-op when it is already so).
    void setHeader(HeaderField field, const QString& text);
    bool option(EditorOption option) const { return m_options[index(option)]; }
    void setOption(EditorOption option, bool on);
    // The display tells the session what the user changed in the header.
    void headerShown(HeaderField field, const QString& text) { m_header[index(field)] = text; }
    void optionShown(EditorOption option, bool on) { m_options[index(option)] = on; }

    ListKey listKey() const;
    ElementKey elementKey() const;
    QString rowKind() const; // "FI", "PS" or "MA" by the element name
    // The grade of a bar of this diameter by the grade options ("A485" for wire).
    QString gradeFor(const QString& diameter) const;
    // The cut length the typed mark gave, in centimetres ("" when none).
    QString markValue() const { return header(HeaderField::MarkValue); }
    void setMarkValue(const QString& value) { setHeader(HeaderField::MarkValue, value); }

    // ---- the row being worked on
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row) { m_currentRow = row; }
    // Rows a fresh bar grid gets (those the window can show).
    int visibleRows() const { return m_visibleRows; }
    void setVisibleRows(int rows) { m_visibleRows = rows; }

    // ---- what the session shows
    void showLogo();
    void showPicture(const QString& file) { m_display->showPicture(file); }
    // The picture frame shows the shape of bar row `row`: its catalogue
    // picture when `file` is there, and, where a window can draw it, the row's
    // shape with its own values.
    void showRowShape(int row, const QString& file);
    // The row whose shape the picture frame shows; 0 while it shows the logo.
    int shapeRow() const { return m_shapeRow; }
    // The file of a shape's picture in the catalogue folder, or empty when it
    // is not there; asked of the disk once per editing session or load:
    // every typed row shows its shape's picture, or the logo.
    QString shapePicture(const QString& name);
    void showPicker(bool visible, PickerPlace place = PickerPlace::TopLeft) { m_display->showPicker(visible, place); }
    void focusGrid(EditorGrid grid) { m_display->focusGrid(grid); }
    // The value of the first dimension still without one gets the cursor,
    // and the dimension grid the focus.
    void focusFirstMissingDimension();

    // ---- operations
    // Typing into a grid cell, as a user does: the edit runs the editor's flow.
    // False when the cell cannot be typed into (locked or outside the grid).
    bool typeCell(EditorGrid grid, int row, int column, const QString& text);
    // The same flow by what it does, for callers without a window.
    bool readMark(int row, const QString& mark) { return typeCell(EditorGrid::Bars, row, BarGrid::Mark, mark); }
    bool setPieces(int row, const QString& pieces) { return typeCell(EditorGrid::Bars, row, BarGrid::Pieces, pieces); }
    bool setShape(int row, const QString& code) { return typeCell(EditorGrid::Bars, row, BarGrid::ShapeCode, code); }
    bool enterDimension(int line, const QString& value)
    {
        return typeCell(EditorGrid::Dimensions, line, DimensionGrid::Value, value);
    }
    // Dimension rules and transport limits of a row filled from a mark.
    void checkRow(int row) { m_shapes.checkRow(*this, row); }
    // The provisional company mark of a row, and the merge of equal marks.
    void assignCompanyMark(int row) { m_shapes.provisionalMark(*this, row); }
    void mergeDuplicates(int row) { m_shapes.checkDuplicates(*this, row); }
    void insertRow(int row) { m_bars.insertRow(row); }
    void clickBarCell(int row, int column);
    // The element quantity applied to the lines, and the element weight shown.
    void applyQuantityFormulas();
    void refreshElementWeight();
    // The label under an emptied dimension grid.
    void clearCutLengthLabel();
    // The element weight in kg as the grid on show sums it, before the
    // rounding of "Peso Elemento"; nothing while the grid sums nothing. The
    // list weight adds this to the other elements' weight and rounds once,
    // as the export's summary rounds the list's sum.
    std::optional<double> elementWeightKg() const;
    // Empties the dimension grid and the cut-length label.
    void clearDimensions() { m_shapes.clearDimensions(*this); }
    // Copies the dimension grid's values into the row and reports what is missing.
    RowDimensions copyDimensions(int row) { return m_shapes.copyDimensions(*this, row); }
    // A shape chosen by picture (picker or strip) on `row`.
    void applyPickedShape(int row, const QString& code);
    // "Gancho Estandar" switched: the derived dimension again, or the row as stored.
    void standardHooksSwitched();
    // Bar rows firstRow..lastRow deleted, the weights and the cursor after them.
    void deleteBarRows(int firstRow, int lastRow);
    // Stock or mesh rows deleted.
    void deleteItemRows(EditorGrid grid, int firstRow, int lastRow);
    // "Secuencia": rows of one mark for lengths from a start to an end.
    void sequence();
    // The grid of the element kind emptied: bars, or stock / mesh rows.
    void resetBars() { m_bars.reset(m_visibleRows); }
    // The element of the header saved (true when written) or loaded.
    bool save();
    void load(const QString& kind);
    // The user's own hook lengths: shown from the database, or stored.
    void loadCustomHooks();
    bool storeCustomHooks();
    // True when the header names a whole element; otherwise says what is
    // missing (`planMessage` for the plan) and offers the box to fill.
    bool headerReadyForEdit(const QString& planMessage, bool moveFocus);

    // The rules of marks and shapes, for the concerns that call each other.
    MarkReader& marks() { return m_shapes; }
    ShapeParts& shapes() { return m_shapes; }

    // The session of the bar-list editor open in the window host, if any.
    static BarListSession* ofOpenEditor(AppContext& context);

signals:
    // Whatever shows the session has closed: nothing more to write into.
    void ended();

private:
    // The handling of one edit of the bar or the dimension grid. It writes
    // dozens of cells and reads a few results: formulas are recomputed when
    // read, and the element weight shown is refreshed once, at its end.
    class EditHandling {
    public:
        explicit EditHandling(BarListSession& session);
        ~EditHandling();
        EditHandling(const EditHandling&) = delete;
        EditHandling& operator=(const EditHandling&) = delete;

    private:
        BarListSession& m_session;
        SheetRecalculateOnRead m_bars, m_dims;
    };

    static int index(HeaderField f) { return static_cast<int>(f); }
    static int index(EditorOption o) { return static_cast<int>(o); }
    void connectGrids();
    // The pictures found or missed so far, asked of the disk again.
    void forgetPictures();
    // The label under the dimension grid: the cut length as it stands.
    void showCutLengthLabel();
    // Bar grid (BarListFlow.cpp)
    void barCellEdited(int row, int column);
    void barEdited(int row, int column);
    void barRowsPasted(const PasteReport& report);
    // Stock and mesh grids (BarListItems.cpp)
    void itemCellEdited(Sheet& sheet, int row, int column, bool stock);
    bool fillStockRow(int row, const QString& field, const QString& value);
    bool fillMeshRow(int row, const QString& code, bool withDescription);
    void stockEdited(int row, int column);
    void meshEdited(int row, int column);

    AppContext& m_context;
    EditorDisplay m_noDisplay;
    EditorDisplay* m_display = &m_noDisplay;
    BarGrid m_bars;
    DimensionGrid m_dims;
    Sheet m_hooks{2, 10};
    StockGrid m_stock;
    MeshGrid m_mesh;
    PictureStrip m_strip;
    ShapeParts m_shapes;
    EntryQuestions m_limitQuestions{m_context.dialogs};
    GridMode m_mode = GridMode::Bars;
    std::array<QString, HeaderFieldCount> m_header;
    std::array<bool, EditorOptionCount> m_options{};
    int m_currentRow = 1;
    int m_visibleRows = 1;
    int m_shapeRow = 0;
    QHash<QString, QString> m_shapePictures; // picture name -> its file, or empty
    std::optional<QString> m_logo;            // the logo's file, or empty
    int m_editsHandled = 0;     // EditHandling under way
    bool m_weightStale = false; // the element weight waits for their end
    bool m_cutLabelStale = false; // so does the cut-length label
};

} // namespace cv
