/*
 * Looks up a mark's shape code in Figuras, writes the shape's name and picture file into the bar
 * row, and shows the picture once its catalogue file exists.
 */
#include "barlist/EditorParts.h"

#include "barlist/Form3.h"

#include <QFileInfo>

namespace cv {

void EditorParts::shapeFromMark(Form3& editor, int row, const QString& code)
{
    // Without a dimension grid the row still gets the shape's name and picture.
    BarGrid& bars = editor.bars();
    QSqlQuery shape = editor.context().mainDb.exec(QStringLiteral("Select Nombre, Imagen From Figuras Where Codigo = ?"), {code});
    // An unknown code leaves the row as it was.
    if (!shape.next())
        return;
    bars.setText(BarGrid::ShapeName, row, shape.value(0).toString());
    bars.setText(BarGrid::Picture, row, shape.value(1).toString());
    const QString picture = editor.context().file(QStringLiteral("/Catalogo/")) + shape.value(1).toString();
    // An empty picture name would leave only the catalogue folder as the path, so it is checked
    // before the file.
    if (!shape.value(1).toString().isEmpty() && QFileInfo::exists(picture))
        editor.control(QStringLiteral("Image1")).setText(picture);
}

} // namespace cv
