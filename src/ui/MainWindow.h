#pragma once
// The main window's frame: menus from the "Pelmaris" model, the child
// windows in a multiple-document area, F1 anywhere for the manual.
#include <QMainWindow>

#include <functional>

class QMdiArea;

namespace cv {

class Pelmaris;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    void bind(Pelmaris& model);
    QMdiArea* area() const { return m_area; }
    // Asked before the program ends: false keeps it running (a child
    // window refused to close, its unsaved rows kept).
    void setCloseCheck(std::function<bool()> check) { m_closeCheck = std::move(check); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshMenus();
    void setBackground(const QString& picture);
    Pelmaris* m_model = nullptr;
    QString m_background;
    QMdiArea* m_area;
    std::function<bool()> m_closeCheck;
};

} // namespace cv
