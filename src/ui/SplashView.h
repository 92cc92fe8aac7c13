#pragma once
// The splash window: borderless, dark blue, the splash picture centred.
#include <QWidget>

namespace cv {

class SplashView : public QWidget {
    Q_OBJECT
public:
    explicit SplashView(const QString& picture);

signals:
    void pictureClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace cv
