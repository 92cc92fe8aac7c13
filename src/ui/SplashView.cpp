/*
 * Builds the frameless, always-on-top splash window clipped to the primary screen and centred on
 * it, the picture scaled inside with proportions kept; any mouse press emits pictureClicked.
 */
#include "ui/SplashView.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace cv {

SplashView::SplashView(const QString& picture) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Logo"));
    setStyleSheet(QStringLiteral("background-color: #0a1e5a;"));
    // 15195 by 11340 twips, cut to the screen when it is smaller.
    QSize size(1013, 756);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    // With no such file the label stays empty on the dark background.
    if (QFileInfo::exists(picture))
        label->setPixmap(QPixmap(picture).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(label);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    emit pictureClicked();
}

} // namespace cv
