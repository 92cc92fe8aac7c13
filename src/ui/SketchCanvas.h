#pragma once
// The shape editor's canvas `FiguraP` inside its viewport `Picture1`: paints
// the editor's latest sketch with SketchRenderer, moved by the scroll values,
// and repaints whenever the editor has a new drawing.
#include <QWidget>

namespace cv {

class Figuras;

class SketchCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SketchCanvas(Figuras& figuras, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Figuras& m_figuras;
};

} // namespace cv
