#pragma once
// The bar list editor. Its header chooses client, site, sector, list,
// element, identification, quantity and plan; the middle shows the bar grid
// `Lista` (or the stock and mesh grids), the picture strip `FigurasKorvel`
// beside it; the buttons delete, generate
// sequences and start anew. The element itself and the editor's flow live in
// the window-free BarListSession the form owns; the form holds the controls,
// turns their events into the session's operations and shows its state.
//   Form3.cpp         controls, load, event dispatch, the session's display
//   Form3Header.cpp   the header chain and its resets
//   Form3Bars.cpp     the grids' events and the row pop-up
//   Form3Items.cpp    the stock and mesh modes
//   Form3Picker.cpp   the shape picker
#include "barlist/BarListSession.h"
#include "barlist/EditorForms.h"
#include "clients/ClientHandBack.h"
#include "forms/FormModel.h"

#include <QSqlQuery>
#include <functional>

namespace cv {

class Form3 : public FormModel, public ClientFormOpener, private EditorDisplay {
    Q_OBJECT
public:
    explicit Form3(AppContext& context);
    ~Form3() override;

    void load() override;
    bool queryClose() override;

    BarListSession& session() { return m_session; }
    // Where the shape picker is shown now.
    PickerPlace pickerPlace() const { return m_pickerPlace; }
    DimensionGrid& dims() { return m_session.dims(); }
    StockGrid& stock() { return m_session.stock(); }
    MeshGrid& mesh() { return m_session.mesh(); }
    BarGrid& bars() { return m_session.bars(); }
    const BarGrid& bars() const { return m_session.bars(); }

    ListKey listKey() const { return m_session.listKey(); }
    ElementKey elementKey() const { return m_session.elementKey(); }
    QString rowKind() const { return m_session.rowKind(); }

    // Rows that fit the bar grid at the window's height (twips).
    int visibleRows() const;
    void setWindowHeight(int twips);
    static void setActions(EditorActions actions);

    // The editor's procedures other parts and windows call.
    void LimpiarLista();
    void selectList();              // as a click on FLista
    void loadElement();             // the saved-element load
    void applyQuantityFormulas() { m_session.applyQuantityFormulas(); } // a change of FCantidad
    void refreshElementWeight() { m_session.refreshElementWeight(); }   // FPesoE from the grid's element weight
    void resetForNewList();         // LimpiarF "NUEVA CARTILLA"
    bool resetForNewElement();      // LimpiarF "NUEVO ELEMENTO"; false when cancelled
    void deleteSelectedRows(int firstRow, int lastRow) { m_session.deleteBarRows(firstRow, lastRow); } // "Borrar Fila"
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
    Sheet& hooks() { return m_session.hooks(); }
    PictureStrip& strip() { return m_session.strip(); }

    static QString acuteForApostrophes(const QString& text);
    static QString collapseBlanks(const QString& text);

signals:
    // The picture frame `Image1` stands for another bar row, or for none.
    void rowShapeChanged();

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
    void newListTyped();
    void showGridFor(const QString& element);
    void resetElement();
    void openClients(const QString& code, const QString& name, const QString& siteName = {},
                     const QString& siteCode = {});

    // Grids (Form3Bars.cpp)
    void connectGrids();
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
    EditorHeaderNames headerNames() const;
    // The header after a copy or rename of the list or element.
    void refreshAfterCopy(const CopyRefresh& refresh);

    // The session's display (Form3.cpp): the header mirrored both ways.
    void mirrorControl(const QString& name);
    void headerChanged(HeaderField field, const QString& text) override;
    void optionChanged(EditorOption option, bool on) override;
    void showPicture(const QString& file) override;
    void rowShapeShown(int) override { emit rowShapeChanged(); }
    void showPicker(bool visible, PickerPlace place = PickerPlace::TopLeft) override;
    void showCutLength(const QString& text) override;
    void showHelp(const QString& text) override { setHelp(text); }
    void focusGrid(EditorGrid grid) override;
    void focusHeader(HeaderField field) override;
    void elementWeightShown() override { updateListWeight(); }
    void elementSaved(const QString& entry, const QString& list, const QString& plan) override;

public:
    void setHelp(const QString& text);
    void showLogo() { m_session.showLogo(); }
    int currentRow() const { return m_session.currentRow(); }
    void setCurrentRow(int row) { m_session.setCurrentRow(row); }
    // The cursor to the value of the first dimension still without one, in
    // the dimension grid, which takes the focus.
    void focusFirstMissingDimension() { m_session.focusFirstMissingDimension(); }
    QString gradeFor(const QString& diameter) const { return m_session.gradeFor(diameter); }
    // A shape chosen by picture (picker or strip) on `row`: the shape is set,
    // the provisional mark and the derived dimension follow.
    void applyPickedShape(int row, const QString& code) { m_session.applyPickedShape(row, code); }

private:
    BarListSession m_session;
    // The list whose saved elements `ElementosD` shows: leaving `FLista`
    // opens or starts a list only when its text names another one.
    ListKey m_shownList;
    int m_windowHeight;
    PickerPlace m_pickerPlace = PickerPlace::TopLeft;
};

} // namespace cv
