#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

namespace cv {

namespace {
// Before the main window is up (while the always-on-top splash shows) a box
// has no window to sit on: it must come above the splash, or the program
// looks hung behind it.
void keepAboveStartup(QWidget& box, const QWidget* owner)
{
    if (!owner)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}
} // namespace

QWidget* QtDialogs::owner() const
{
    return m_parent && m_parent->isVisible() ? m_parent : nullptr;
}

Answer QtDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    QMessageBox box(owner());
    keepAboveStartup(box, owner());
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Cartavarra") : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    // A message must be readable even while the hourglass is up.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    switch (result) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog box(owner());
    keepAboveStartup(box, owner());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // Wide enough for its whole title on the frame.
    box.setMinimumWidth(std::max(320, box.fontMetrics().horizontalAdvance(title) + 160));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDialogs::chooseFile(FileChoice kind, const QString& title, const QString& filter,
                                             const QString& start)
{
    QString path;
    switch (kind) {
    case FileChoice::Open: path = QFileDialog::getOpenFileName(owner(), title, start, filter); break;
    case FileChoice::Save: path = QFileDialog::getSaveFileName(owner(), title, start, filter); break;
    case FileChoice::Folder: path = QFileDialog::getExistingDirectory(owner(), title, start); break;
    }
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void QtDialogs::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool QtDialogs::openExternal(const QString& pathOrUrl)
{
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace cv
