#include "ui/SheetDelegates.h"

#include "ui/ModelEvents.h"

#include "grid/SheetTableModel.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QPainter>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPixmapCache>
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

void SheetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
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

} // namespace cv
