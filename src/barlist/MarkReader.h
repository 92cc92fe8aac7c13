#pragma once
// Reading a typed mark into its bar row (diameter, grade, cut length, shape,
// unit weight) and the provisional company mark. The dimension grid of the
// row's shape is left to the shape concern.
#include "barlist/EditorParts.h"

namespace cv {

class MarkReader : public EditorParts {
public:
    void readMark(Form3& editor, int row) override;
    void provisionalMark(Form3& editor, int row) override;
    // `ValidarMarca`: offers to add this row's pieces to an equal earlier row.
    void checkDuplicates(Form3& editor, int row) override;

    // `TraeMarca`: fills the row from its mark; false when the mark cannot be read.
    bool TraeMarca(Form3& editor, int row, const QString& mark);

private:
    static void setShapeOnRow(Form3& editor, int row, const QString& code);
};

} // namespace cv
