#pragma once
// The shape editor window `Figuras`: a client draws a shape of its own leg by
// leg in the segment grid `FGrafica`, sees it as a sketch, saves, loads,
// copies and deletes it in FigurasP, and, when the window was opened from the
// bar list editor for a row of shape "999", hands the legs to that row as its
// dimensions ("Seleccionar").
//   Figuras.cpp          controls, client and shape choice, save, load, copy, delete
//   FigurasChain.cpp     the buttons that draw, start and end the chain
//   FigurasTransfer.cpp  "Seleccionar": the legs into the editor's active row
#include "forms/FormModel.h"
#include "shapes/SegmentGrid.h"
#include "shapes/ShapeSketch.h"

#include <QPointer>

namespace cv {

class BarListSession;

class Figuras : public FormModel {
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("Figuras");
    static inline const QString GridName = QStringLiteral("FGrafica");

    explicit Figuras(AppContext& context);

    void load() override;

    // The bar list editor opened the window for its active row: transfer is
    // enabled and the editor's client is taken.
    Q_INVOKABLE void openFromEditor();

    SegmentGrid& grid() { return m_grid; }
    const SegmentGrid& grid() const { return m_grid; }
    const ShapeSketch& sketch() const { return m_sketch; }
    const SketchDrawing& drawing() const { return m_drawing; }

    // Redraws the sketch from the grid: column 4 of the active row gets the
    // end point, `LTotal` the total, and a too-long total is reported.
    void redraw();

    void userCellEdit(const QString& grid, int row, int column, const QString& text) override;
    void userCellClick(const QString& grid, int row, int column) override;
    QString cellText(const QString& grid, int row, int column) const override;
    Sheet* gridSheet(const QString& grid) override;

signals:
    // A new drawing is ready for the canvas.
    void drawingChanged();

protected:
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;
    void onChange(const QString& name) override;

private:
    QString text(const QString& name) const { return control(name).text(); }
    void setText(const QString& name, const QString& value) { control(name).setText(value); }

    // Client and shapes (Figuras.cpp)
    void clientChosen();
    void refillShapeNames();
    void shapeChosen();
    void grabar();
    void nuevo();
    void borrar();
    void copiarFigura();

    // The chain (FigurasChain.cpp)
    bool chainButton(const QString& name);
    void appendLeg(const QString& name);
    void startChain(const QString& name);
    void endChain(const QString& name);
    void eliminarUltimaCota();
    std::optional<QString> askValue(const QString& prompt, const QString& title);

    // Transfer (FigurasTransfer.cpp)
    void seleccionar();
    void editorClosed();
    BarListSession* editor() const;

    SegmentGrid m_grid;
    ShapeSketch m_sketch;
    SketchDrawing m_drawing;
};

void registerShapeForms();

} // namespace cv
