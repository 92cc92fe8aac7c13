#pragma once
// The window host of the desktop program: models with their views, child
// windows in the main window's frame, modal ones over it.
#include "forms/FormModel.h"
#include "forms/WindowHost.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QWidget;

namespace cv {

class MainWindow;

class QtHost : public QObject, public WindowHost {
    Q_OBJECT
public:
    QtHost(AppContext& context, MainWindow& mainWindow);
    ~QtHost() override;

    FormModel* open(const QString& name, bool modal = false) override;
    bool close(FormModel* form) override;
    FormModel* find(const QString& name) const override;
    QStringList openWindows() const override;
    // The designed view of an open window (null when it is not open).
    QWidget* viewOf(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Window {
        std::unique_ptr<FormModel> model;
        QPointer<QWidget> frame; // sub-window or dialog holding the view
        QPointer<QWidget> view;
    };
    QWidget* createView(FormModel& model);
    // Closes every child window by its own rules; false when one refuses.
    bool closeChildren();

    AppContext& m_context;
    MainWindow& m_main;
    std::vector<Window> m_windows;
    bool m_closing = false;
};

} // namespace cv
