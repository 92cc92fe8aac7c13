#pragma once
// A standard hook drawn for the hook sheet: the straight bar, the bend around
// its pin of diameter D and the tail after a bend of 90°, 135° or 180°, with
// the words of the sheet written beside the parts they name.
#include <QStringList>
#include <QWidget>

namespace cv {

class HookSketch : public QWidget {
public:
    HookSketch(int angle, QStringList annotations, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {200, 170}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_angle;
    QStringList m_annotations;
};

} // namespace cv
