#pragma once
// The editor's picture frame `Image1`: the picture the editor shows (the
// logo, a shape's catalogue picture) or, while the frame stands for a bar
// row the renderer can draw, that row's shape drawn with its own values by
// the same renderer as the printed reports.
#include "shapes/ShapePath.h"

#include <QLabel>
#include <optional>

namespace cv {

class ShapePicture : public QLabel {
    Q_OBJECT
public:
    explicit ShapePicture(QWidget* parent = nullptr);

    // None: the frame shows its picture.
    void setShape(const std::optional<ShapePath>& shape);
    const std::optional<ShapePath>& shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ShapePath> m_shape;
};

} // namespace cv
