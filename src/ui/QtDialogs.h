#pragma once
// Dialogs shown as real Qt boxes over the program's main window.
#include "forms/Dialogs.h"

class QWidget;

namespace cv {

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    Answer message(const QString& text, Icon icon, Buttons buttons, const QString& title = {}) override;
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFile(FileChoice kind, const QString& title, const QString& filter = {},
                                      const QString& start = {}) override;
    void setBusy(bool busy) override;
    bool openExternal(const QString& pathOrUrl) override;
    // A print preview: the user prints (any printer, or a file) or saves the
    // document as PDF with the tool bar's "Guardar como PDF".
    void preview(const PrintDocument& document) override;
    // A progress dialog with a "Cancelar" button.
    std::unique_ptr<Progress> progress(const QString& title, int total) override;

private:
    // The window boxes sit on: the main window once it shows.
    QWidget* owner() const;
    QWidget* m_parent;
};

} // namespace cv
