#include "ui/SheetDelegates.h"

#include "ui/ModelEvents.h"

#include "grid/SheetTableModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QPainter>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>

namespace cv {

namespace {

CellKind kindOf(const QModelIndex& index)
{
    return CellKind(index.data(SheetTableModel::CellKindRole).toInt());
}

// Pictures are read once per file and kept in Qt's pixmap cache.
QPixmap pictureOf(const QString& file)
{
    QPixmap pixmap;
    const QString key = QStringLiteral("cv-sheet:") + file;
    if (!QPixmapCache::find(key, &pixmap) && pixmap.load(file))
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

namespace {

// The cursor cell of a grid without the keyboard is not painted as selected:
// what looks active is what receives the keys. A block the user selected
// (rows to delete, say) stays marked.
bool showsSelection(const QStyleOptionViewItem& option, const QObject* delegateParent)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget ? option.widget : delegateParent);
    if (!(option.state & QStyle::State_Selected) || !view || !view->selectionModel())
        return true;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == view || view->isAncestorOf(focus)))
        return true;
    const QItemSelection selection = view->selectionModel()->selection();
    return selection.size() > 1 || (selection.size() == 1 && (selection.first().width() > 1 || selection.first().height() > 1));
}

} // namespace

void SheetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& givenOption, const QModelIndex& index) const
{
    QStyleOptionViewItem option = givenOption;
    if (!showsSelection(option, parent())) {
        // The view has already painted the cell's panel as selected.
        option.state &= ~QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    }
    if (kindOf(index) != CellKind::Picture) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    QStyledItemDelegate::paint(painter, background, QModelIndex()); // frame and selection only
    const QPixmap pixmap = pictureOf(index.data(SheetTableModel::PictureRole).toString());
    if (pixmap.isNull())
        return; // a missing file leaves the cell empty
    const QRect area = option.rect.adjusted(1, 1, -1, -1);
    const QPixmap scaled = pixmap.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPoint topLeft(area.x() + (area.width() - scaled.width()) / 2, area.y() + (area.height() - scaled.height()) / 2);
    painter->drawPixmap(topLeft, scaled);
}

QWidget* SheetItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (kindOf(index) != CellKind::Combo)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(index.data(SheetTableModel::ComboItemsRole).toStringList());
    return combo;
}

void SheetItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentText(index.data(Qt::EditRole).toString());
        // A key typed on a list cell replaces its text too (a number typed on
        // a shape's name is not appended to the name).
        if (QLineEdit* line = combo->lineEdit())
            line->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
    // Typing into a cell replaces what it held, as in a spreadsheet.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
}

void SheetItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A message box shown by the edit's handler takes the focus from the
    // editor, which would commit the same text a second time, inside the
    // first: one commit per edit.
    if (m_committing)
        return;
    if (m_commitAfterClose) {
        const auto* combo = qobject_cast<QComboBox*>(editor);
        const QString text = combo ? combo->currentText() : editor->metaObject()->userProperty().read(editor).toString();
        const QPersistentModelIndex cell(index);
        QTimer::singleShot(0, model, [model, cell, text] {
            ModelEventScope scope;
            if (cell.isValid())
                model->setData(cell, text, Qt::EditRole);
        });
        return;
    }
    const QScopedValueRollback committing(m_committing, true);
    ModelEventScope scope;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

namespace {

void deleteWhenIdle(QPointer<QWidget> editor)
{
    QTimer::singleShot(0, [editor] {
        if (!editor)
            return;
        if (ModelEventScope::running() || QApplication::activeModalWidget())
            deleteWhenIdle(editor);
        else
            delete editor.data();
    });
}

} // namespace

void SheetItemDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const
{
    // The window gives the focus back to its grid, not to the closed editor,
    // when a box that is up now goes away.
    QWidget* focus = editor->window()->focusWidget();
    QWidget* grid = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
    if (grid && focus && (focus == editor || editor->isAncestorOf(focus)))
        grid->setFocus(Qt::OtherFocusReason);
    editor->hide();
    deleteWhenIdle(editor);
}

bool SheetItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    // A message box raised while a cell is being edited (by the handler of
    // the value just typed, say) takes the focus only while it is up. The
    // edit goes on underneath and ends as it would have: closing the editor
    // here would delete it while the box's event loop runs, under the commit
    // that is still writing its value and closes it afterwards.
    if (event->type() == QEvent::FocusOut && QApplication::activeModalWidget())
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace cv
