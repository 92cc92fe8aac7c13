#pragma once
// Draws and edits the special cells of a Sheet shown by SheetTableModel:
// combo cells get an editable combo box with their column's items (a value
// may be picked or typed); picture cells show their picture scaled to the
// cell, proportions kept. Other cells are drawn and edited as usual.
#include <QStyledItemDelegate>

namespace cv {

class SheetItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Writes a typed value only once its editor has closed, from the event
    // loop: whatever the value sets off (a redraw, a message box) then runs
    // outside the editor's own key and focus handling.
    void setCommitAfterClose(bool on) { m_commitAfterClose = on; }

    // A closed editor is deleted only once no handler runs and no box is
    // up: the view's own code still holds it while a handler it called waits
    // for the user's answer.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable bool m_committing = false;
    bool m_commitAfterClose = false;
};

} // namespace cv
