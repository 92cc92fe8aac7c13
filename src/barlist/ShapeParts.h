#pragma once
// Shapes and dimensions of a bar row: setting a shape builds the dimension
// grid `Medidas` from the catalogue (letters, types, hook defaults, hidden
// and repeated lines, the user's own hooks), a clicked row rebuilds it from
// the row, and typed values complete the geometry, the cut length, the
// company mark and the move to the next row.
#include "barlist/EditorDisplay.h"
#include "barlist/MarkReader.h"

namespace cv {

class ShapeParts : public MarkReader {
public:
    void setShape(BarListSession& editor, int row, bool typedCode);
    void diameterChanged(BarListSession& editor, int row);
    void showRow(BarListSession& editor, int row);
    RowDimensions copyDimensions(BarListSession& editor, int row);
    void clearDimensions(BarListSession& editor);
    void shapeFromMark(BarListSession& editor, int row, const QString& code);
    void valueEdited(BarListSession& editor, int line);
    void dimensionEnter(BarListSession& editor);
    void dimensionKey(BarListSession& editor);
    void leaveDimensions(BarListSession& editor);
    void setSequenceHooks(BarListSession& editor, int row, double length, const QString& hook1, const QString& hook2);
    void checkRow(BarListSession& editor, int row);

    // `TraeFigura`: the row's shape and the dimension grid for its diameter.
    void TraeFigura(BarListSession& editor, int row, const QString& code);
    // `FormulasMedidas`: the derived dimension follows the mark's total length.
    void FormulasMedidas(BarListSession& editor, int row);

private:
    void applyShape(BarListSession& editor, int row, QString code, bool typedCode);
    void lockComputedLines(BarListSession& editor, const QString& code);
    void geometry(BarListSession& editor, int row);
    void endOfEntry(BarListSession& editor, int row);
    void copyLine(BarListSession& editor, int row, int line);
    void setLengthFromGrid(BarListSession& editor, int row);
    // `PTransporte`: the transport and fabrication limits of the row.
    void transportCheck(BarListSession& editor, int row, const QString& source);
};

} // namespace cv
