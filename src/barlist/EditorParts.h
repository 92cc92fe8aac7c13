#pragma once
// What the bar grid hands over to the editor's other concerns: reading a
// typed mark, setting a shape and building the dimension grid, showing a
// stored row, checking a finished row, merging duplicate marks, saving and
// loading an element. The bar grid calls these at the points where the
// editor's flow reaches them; each concern overrides what it owns.
#include <QString>

namespace cv {

class Form3;

struct RowDimensions {
    bool missing = false;  // a visible dimension without value
    bool negative = false; // a negative length
};

class EditorParts {
public:
    virtual ~EditorParts() = default;

    // A mark typed in column 1 of `row` with the mark language on.
    virtual void readMark(Form3& editor, int row) { (void)editor; (void)row; }
    // The shape code of `row` was set (typed in column 9, or from a name in column 5).
    virtual void setShape(Form3& editor, int row, bool typedCode) { (void)editor; (void)row; (void)typedCode; }
    // The diameter of `row` changed, after the grade and unit weight were set:
    // the dimension grid is rebuilt for the new diameter.
    virtual void diameterChanged(Form3& editor, int row) { (void)editor; (void)row; }
    // A stored row was clicked: the dimension grid is rebuilt from the row.
    virtual void showRow(Form3& editor, int row) { (void)editor; (void)row; }
    // Copies the dimension grid's values into the row and reports what is missing.
    virtual RowDimensions copyDimensions(Form3& editor, int row) { (void)editor; (void)row; return {}; }
    // Dimension checks and transport limits of a row filled from a mark.
    virtual void checkRow(Form3& editor, int row) { (void)editor; (void)row; }
    // The provisional company mark after column 5 or 9 changed.
    virtual void provisionalMark(Form3& editor, int row) { (void)editor; (void)row; }
    // Compares the row's company mark with the other rows (merging duplicates).
    virtual void checkDuplicates(Form3& editor, int row) { (void)editor; (void)row; }
    // The end of dimension entry on the dimension grid's last line.
    virtual void finishDimensions(Form3& editor, int row) { (void)editor; (void)row; }
    // Sets the first hook and the adjusted straight part of a generated row.
    virtual void setSequenceHooks(Form3& editor, int row, double length, const QString& hook1, const QString& hook2)
    {
        (void)editor; (void)row; (void)length; (void)hook1; (void)hook2;
    }
    // Empties the dimension grid and the cut-length label.
    virtual void clearDimensions(Form3& editor) { (void)editor; }
    // A shape code read from a mark: its name, picture and dimension grid.
    virtual void shapeFromMark(Form3& editor, int row, const QString& code);
    // The value of a dimension line was changed.
    virtual void valueEdited(Form3& editor, int line) { (void)editor; (void)line; }
    // Enter in the dimension grid, and the focus leaving it.
    virtual void dimensionEnter(Form3& editor) { (void)editor; }
    // Any other key typed in the dimension grid.
    virtual void dimensionKey(Form3& editor) { (void)editor; }
    virtual void leaveDimensions(Form3& editor) { (void)editor; }
};

} // namespace cv
