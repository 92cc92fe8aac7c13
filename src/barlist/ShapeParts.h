#pragma once
// Shapes and dimensions of a bar row: setting a shape builds the dimension
// grid `Medidas` from the catalogue (letters, types, hook defaults, hidden
// and repeated lines, the user's own hooks), a clicked row rebuilds it from
// the row, and typed values complete the geometry, the cut length, the
// company mark and the move to the next row.
#include "barlist/MarkReader.h"

namespace cv {

class ShapeParts : public MarkReader {
public:
    void setShape(Form3& editor, int row, bool typedCode) override;
    void diameterChanged(Form3& editor, int row) override;
    void showRow(Form3& editor, int row) override;
    RowDimensions copyDimensions(Form3& editor, int row) override;
    void clearDimensions(Form3& editor) override;
    void shapeFromMark(Form3& editor, int row, const QString& code) override;
    void valueEdited(Form3& editor, int line) override;
    void dimensionEnter(Form3& editor) override;
    void dimensionKey(Form3& editor) override;
    void leaveDimensions(Form3& editor) override;
    void setSequenceHooks(Form3& editor, int row, double length, const QString& hook1, const QString& hook2) override;
    void checkRow(Form3& editor, int row) override;

    // `TraeFigura`: the row's shape and the dimension grid for its diameter.
    void TraeFigura(Form3& editor, int row, const QString& code);
    // `FormulasMedidas`: the derived dimension follows the mark's total length.
    void FormulasMedidas(Form3& editor, int row);

private:
    void applyShape(Form3& editor, int row, QString code, bool typedCode);
    void lockComputedLines(Form3& editor, const QString& code);
    void geometry(Form3& editor, int row);
    void endOfEntry(Form3& editor, int row);
    void copyLine(Form3& editor, int row, int line);
    void setLengthFromGrid(Form3& editor, int row);
    // `PTransporte`: the transport and fabrication limits of the row.
    void transportCheck(Form3& editor, int row, const QString& source);
};

} // namespace cv
