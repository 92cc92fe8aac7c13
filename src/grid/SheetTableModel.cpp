/*
 * Adapts a Sheet to Qt's item model. connectSheet turns each sheet signal into the notification a
 * view expects, data and flags answer each role from the sheet's getters, and setData hands edits
 * back through userEdit. Indexes convert through cellOf and indexOf, which shift both axes by one.
 * Every method checks the QPointer first, so a model whose sheet is gone reports no rows, no
 * columns and no data.
 */
#include "grid/SheetTableModel.h"

#include <QBrush>
#include <QFont>
#include <QRegularExpression>

namespace cv {

QString SheetTableModel::shownText(const QString& text)
{
    // A computed number shows at most two decimals; the cell keeps them all.
    static const QRegularExpression longDecimal(QStringLiteral("^-?\\d+\\.\\d{3,}$"));
    if (!longDecimal.match(text).hasMatch())
        return text;
    // Round, then trim: 2.5000 gives 2.50, then 2.5; 1.999 gives 2.00, then 2., then 2; -0.001
    // gives -0.00, ends as -0 and is shown as 0.
    QString shown = QString::number(text.toDouble(), 'f', 2);
    while (shown.endsWith(u'0'))
        shown.chop(1);
    if (shown.endsWith(u'.'))
        shown.chop(1);
    return shown == u"-0" ? QStringLiteral("0") : shown;
}

SheetTableModel::SheetTableModel(Sheet* sheet, QObject* parent) : QAbstractTableModel(parent), m_sheet(sheet)
{
    connectSheet();
}

void SheetTableModel::connectSheet()
{
    if (!m_sheet)
        return;
    connect(m_sheet, &Sheet::cellChanged, this, [this](int column, int row, ChangeSource) {
        const QModelIndex i = indexOf(column, row);
        emit dataChanged(i, i);
    });
    connect(m_sheet, &Sheet::cellsChanged, this, [this](const Block& block) {
        const Block b = block.normalized();
        emit dataChanged(indexOf(b.column1, b.row1), indexOf(b.column2, b.row2));
    });
    connect(m_sheet, &Sheet::formatChanged, this, [this](const Block& block) {
        const Block b = block.normalized();
        emit dataChanged(indexOf(b.column1, b.row1), indexOf(b.column2, b.row2));
    });
    // Sheet rows count from 1 and the model range is inclusive: first 5, count 3 begins inserting
    // model rows 4 to 6.
    connect(m_sheet, &Sheet::rowsAboutToBeInserted, this,
            [this](int first, int count) { beginInsertRows({}, first - 1, first + count - 2); });
    connect(m_sheet, &Sheet::rowsInserted, this, [this] { endInsertRows(); });
    connect(m_sheet, &Sheet::rowsAboutToBeRemoved, this,
            [this](int first, int count) { beginRemoveRows({}, first - 1, first + count - 2); });
    connect(m_sheet, &Sheet::rowsRemoved, this, [this] { endRemoveRows(); });
    // A column change resets the whole model; m_resetting pairs this begin with the next
    // columnsChanged.
    connect(m_sheet, &Sheet::columnsAboutToChange, this, [this] {
        beginResetModel();
        m_resetting = true;
    });
    connect(m_sheet, &Sheet::columnsChanged, this, [this] {
        // A columnsChanged with no reset begun before it only refreshes the header texts, since
        // ending a reset that never began would break the begin/end pairing.
        if (m_resetting) {
            m_resetting = false;
            endResetModel();
        } else if (columnCount() > 0) {
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        }
    });
    // Resets the model when the sheet is destroyed, so views drop every index into it.
    connect(m_sheet, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int SheetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : m_sheet->rowCount();
}

int SheetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : m_sheet->columnCount();
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_sheet || !index.isValid())
        return {};
    const auto [column, row] = cellOf(index);
    switch (role) {
    // Display shows the rounded text, while EditRole gives the full text, so an editor opens on
    // every decimal the cell keeps.
    case Qt::DisplayRole: return shownText(m_sheet->text(column, row));
    case Qt::EditRole: return m_sheet->text(column, row);
    case Qt::BackgroundRole: {
        const QColor c = m_sheet->backColor(column, row);
        // An invalid colour gives a null variant, which leaves the view's own palette.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = m_sheet->foreColor(column, row);
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::FontRole: {
        if (!m_sheet->isBold(column, row))
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::ToolTipRole: {
        const QString tip = m_sheet->toolTip(column, row);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case CellKindRole: return int(m_sheet->cellKind(column, row));
    case PictureRole: return m_sheet->picture(column, row);
    // Combo items belong to the column, so the row is not passed.
    case ComboItemsRole: return m_sheet->comboItems(column);
    case LockedRole: return m_sheet->isLocked(column, row);
    case FormulaRole: return m_sheet->formula(column, row);
    default: return {};
    }
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_sheet || !index.isValid() || role != Qt::EditRole)
        return false;
    const auto [column, row] = cellOf(index);
    return m_sheet->userEdit(column, row, value.toString());
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const
{
    if (!m_sheet || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const auto [column, row] = cellOf(index);
    // Locked cells and picture cells stay selectable but are never editable.
    if (!m_sheet->isLocked(column, row) && m_sheet->cellKind(column, row) != CellKind::Picture)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_sheet || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return m_sheet->columnHeader(section + 1);
    // Vertical headers are 1-based row numbers; roles other than display go to the base class.
    return QString::number(section + 1);
}

} // namespace cv
