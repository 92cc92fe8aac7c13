#pragma once
// The bar list editor. Its header chooses client, site, sector, list,
// element, identification, quantity and plan; the middle shows the bar grid
// `Lista` (or the stock and mesh grids), the picture strip `FigurasKorvel`
// beside it; the buttons delete, generate
// sequences and start anew. The window's work is split by concern:
//   Form3.cpp         controls, load, event dispatch
//   Form3Header.cpp   the header chain and its resets
//   Form3Bars.cpp     the bar grid: edits, deletions, sequences
// Shapes, dimensions, marks and saving plug in through EditorParts.
#include "barlist/BarGrid.h"
#include "barlist/DimensionGrid.h"
#include "barlist/EditorParts.h"
#include "barlist/ItemGrids.h"
#include "barlist/ListKey.h"
#include "barlist/PictureStrip.h"
#include "clients/ClientHandBack.h"
#include "forms/FormModel.h"

#include <QSqlQuery>
#include <memory>

namespace cv {

class Form3 : public FormModel, public ClientFormOpener {
    Q_OBJECT
public:
    explicit Form3(AppContext& context);
    ~Form3() override;

    void load() override;
    bool queryClose() override;

    DimensionGrid& dims() { return m_dims; }
    StockGrid& stock() { return m_stock; }
    MeshGrid& mesh() { return m_mesh; }
    BarGrid& bars() { return m_bars; }
    const BarGrid& bars() const { return m_bars; }
    EditorParts& parts() { return *m_parts; }
    void setParts(std::unique_ptr<EditorParts> parts);

    ListKey listKey() const;
    ElementKey elementKey() const;
    QString rowKind() const; // "FI", "PS" or "MA" by the element name

    // Rows that fit the bar grid at the window's height (twips).
    int visibleRows() const;
    void setWindowHeight(int twips) { m_windowHeight = twips; }

    // The editor's procedures other parts and windows call.
    void LimpiarLista();
    void selectList();              // as a click on FLista
    void loadElement();             // the saved-element load
    void applyQuantityFormulas();   // a change of FCantidad
    void refreshElementWeight();    // FPesoE from the grid's element weight
    void resetForNewList();         // LimpiarF "NUEVA CARTILLA"
    bool resetForNewElement();      // LimpiarF "NUEVO ELEMENTO"; false when cancelled
    void deleteSelectedRows(int firstRow, int lastRow); // "Borrar Fila"
    // The bar grid lost or got back the focus: the row that had it is shown
    // in the button-face colour meanwhile (flag colours win).
    void barGridFocus(bool focused);
    // The clients window hands the chosen client back when it closes.
    void takeClientHandBack(const ClientHandBack& handBack) override;

    // Grid events.
    void userCellEdit(const QString& grid, int row, int column, const QString& text) override;
    void userCellClick(const QString& grid, int row, int column) override;
    QString cellText(const QString& grid, int row, int column) const override;
    void deleteGridRows(const QString& grid, int firstRow, int lastRow) override;
    Sheet* gridSheet(const QString& grid) override;
    Sheet& hooks() { return m_hooks; }
    PictureStrip& strip() { return m_strip; }

    static QString acuteForApostrophes(const QString& text);
    static QString collapseBlanks(const QString& text);

protected:
    void onChange(const QString& name) override;
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;
    void onEnter(const QString& name) override;
    void onLeave(const QString& name) override;
    void onKey(const QString& name, const QString& key) override;

private:
    // Header (Form3Header.cpp)
    void fillClients();
    void clientPicked();
    void clientEntered();
    void sitePicked();
    void siteLeft();
    void sectorPicked();
    void elementPicked();
    void savedElementPicked();
    void planChosen();
    void quantityLeft();
    void renamePlan();
    void setWeightLabel(const QString& name, std::optional<double> kg);
    void updateListWeight();
    // No element open: every stored element is another one (FPesoT, FPesoL).
    void showStoredListWeight();
    void showGridFor(const QString& element);
    void resetElement();
    void openClients(const QString& code, const QString& name, const QString& siteName = {},
                     const QString& siteCode = {});

    // Bar grid (Form3Bars.cpp)
    void connectBarGrid();
    void barCellEdited(int row, int column);
    void barCellClicked(int row, int column);
    void barRowsPasted(const PasteReport& report);
    static QString columnHelp(int column);
    void barEdited(int row, int column);
    bool headerReadyForEdit(const QString& planMessage, bool moveFocus);
    void connectItemGrids();
    void itemCellEdited(Sheet& sheet, int row, int column, bool stock);
    bool fillStockRow(int row, const QString& field, const QString& value);
    bool fillMeshRow(int row, const QString& code, bool withDescription);
    void stockEdited(int row, int column);
    void meshEdited(int row, int column);
    void switchMode(const QString& button);
    bool saveQuestion();
    void openShapeEditor();
    // The user's own hook lengths (grid MGanchoP, button Command18).
    void customHooks();
    // The shape picker (Form3Picker.cpp)
    void addPickerControls();
    void fillPicker(QSqlQuery& shapes, int skip);
    void firstPickerPage();
    void pickerClicked(const QString& name);
    void deleteElementOrList();
    void resetAfterDelete();
    void sequence();

public:
    void setHelp(const QString& text);
    void showLogo();
    int currentRow() const { return m_currentRow; }
    void showPicker(bool visible);
    // The cursor to the value of the first dimension still without one, in
    // the dimension grid, which takes the focus.
    void focusFirstMissingDimension();
    // The grade of a bar of this diameter by the grade boxes ("A485" for wire).
    QString gradeFor(const QString& diameter) const;
    void setCurrentRow(int row) { m_currentRow = row; }
    // A shape chosen by picture (picker or strip) on `row`: the shape is set,
    // the provisional mark and the derived dimension follow.
    void applyPickedShape(int row, const QString& code);

private:

    BarGrid m_bars;
    DimensionGrid m_dims;
    Sheet m_hooks{2, 10};
    StockGrid m_stock;
    MeshGrid m_mesh;
    PictureStrip m_strip;
    std::unique_ptr<EditorParts> m_parts;
    int m_windowHeight;
    int m_currentRow = 1;
};

void registerEditorForms();

} // namespace cv
