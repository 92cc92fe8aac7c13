#pragma once
// Reading a typed mark into its bar row (diameter, grade, cut length, shape,
// unit weight) and the provisional company mark. The dimension grid of the
// row's shape is left to the shape concern.
#include <QString>

namespace cv {

class BarListSession;
struct ParsedMark;

class MarkReader {
public:
    // Reads the mark typed in the row's first cell into the row. A mark
    // refused (unreadable, an odd stirrup, an unknown diameter or shape, a
    // length over 12 m not kept) leaves the row without a bar, whatever it
    // held before; false then.
    bool readMark(BarListSession& editor, int row);
    void provisionalMark(BarListSession& editor, int row);
    // `ValidarMarca`: offers to add this row's pieces to an equal earlier row.
    void checkDuplicates(BarListSession& editor, int row);

    // `TraeMarca`: fills the row from its mark (upper case, as `parsed`
    // read it); false when the mark cannot be read.
    bool TraeMarca(BarListSession& editor, int row, const QString& mark, const ParsedMark& parsed);
    // A shape code read from a mark: the row gets the shape's name and picture.
    static void shapeNameAndPicture(BarListSession& editor, int row, const QString& code);

private:
    static void refuse(BarListSession& editor, int row);
    static void setShapeOnRow(BarListSession& editor, int row, const QString& code);
};

} // namespace cv
