#pragma once
// The main window's frame: menus from the "Pelmaris" model, the child
// windows in a multiple-document area, F1 anywhere for the manual.
#include <QMainWindow>

class QMdiArea;

namespace cv {

class Pelmaris;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow();
    void bind(Pelmaris& model);
    QMdiArea* area() const { return m_area; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshMenus();
    void setBackground(const QString& picture);
    Pelmaris* m_model = nullptr;
    QString m_background;
    QMdiArea* m_area;
};

} // namespace cv
