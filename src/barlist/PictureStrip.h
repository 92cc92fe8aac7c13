#pragma once
// The picture strip `FigurasKorvel` beside the bar grid: every catalogue
// shape as a picture, four to a row in code order, each picture's shape code
// in a hidden column four places to its right (picture in column c, code in
// column c + 4). A click on a picture sets that shape on the editor's active
// bar row; the strip only acts while the bar grid is shown.
#include "grid/Sheet.h"

namespace cv {

class Database;
class BarListSession;

class PictureStrip {
public:
    static constexpr int PicturesPerRow = 4;

    PictureStrip();
    Sheet& sheet() { return m_sheet; }
    const Sheet& sheet() const { return m_sheet; }

    // Refills the strip from the shape catalogue; pictures come from `pictureFolder`.
    void fill(const Database& db, const QString& pictureFolder);
    // The shape code of the picture at (column, row); empty outside the pictures.
    QString codeAt(int column, int row) const;

    // A click on (column, row): a mark of diameter and length alone gets the
    // shape's letters and is read again; otherwise the shape is set on the
    // active row, which needs a diameter first.
    static void click(BarListSession& editor, int column, int row);

private:
    Sheet m_sheet;
};

} // namespace cv
