#include "ui/SheetViewBinding.h"

#include "grid/SheetTableModel.h"
#include "ui/ModelEvents.h"
#include "ui/SheetDelegates.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QTableView>
#include <QTimer>

#include <utility>
#include <vector>

namespace cv {

namespace {
// The keys with which a grid's cursor travels from cell to cell.
bool movesTheCursor(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}
} // namespace

SheetViewBinding::SheetViewBinding(Sheet& sheet, QTableView* view, QObject* parent)
    : QObject(parent ? parent : view), m_sheet(sheet), m_view(view), m_model(new SheetTableModel(&sheet, this))
{
    view->setModel(m_model);
    auto* delegate = new SheetItemDelegate(view);
    // Tab in an open cell closes its editor and the view moves the cursor on:
    // connected before the view is, so the move is known as the keys' when
    // the view makes it.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
                    m_userMove = CursorMove::Keys;
            });
    view->setItemDelegate(delegate);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // Ctrl+Tab as a shortcut of the grid and its cell editor: it comes before
    // the key itself, which the window area would take to switch windows.
    const auto leaveBy = [this, view](const QKeySequence& keys, bool forward) {
        auto* shortcut = new QShortcut(keys, view);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, forward] { leaveGrid(forward); });
    };
    leaveBy(QKeySequence(Qt::CTRL | Qt::Key_Tab), true);
    for (const QKeyCombination keys : {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab,
                                       Qt::CTRL | Qt::Key_Backtab})
        leaveBy(QKeySequence(keys), false);

    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const CellAddress cell = SheetTableModel::cellOf(index);
        ModelEventScope scope;
        m_sheet.userClick(cell.column, cell.row);
    });
    connect(view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_view->indexAt(pos);
        if (index.isValid()) {
            ModelEventScope scope;
            m_sheet.userRightClick(index.column() + 1, index.row() + 1);
        }
    });
    connect(view->verticalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int section = m_view->verticalHeader()->logicalIndexAt(pos);
        if (section >= 0) {
            ModelEventScope scope;
            m_sheet.userRowHeaderRightClick(section + 1);
        }
    });
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (m_syncing || !current.isValid())
                    return;
                const CellAddress cell = SheetTableModel::cellOf(current);
                ModelEventScope scope;
                if (!m_sheet.userMoveTo(cell.column, cell.row, m_userMove) && previous.isValid()) {
                    // Cancelled: the cursor goes back where it was.
                    m_syncing = true;
                    m_view->selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
                    m_syncing = false;
                }
            });
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing)
            return;
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        if (selected.isEmpty())
            return;
        Block block{selected.first().column() + 1, selected.first().row() + 1, selected.first().column() + 1,
                    selected.first().row() + 1};
        for (const QModelIndex& i : selected) {
            block.column1 = std::min(block.column1, i.column() + 1);
            block.row1 = std::min(block.row1, i.row() + 1);
            block.column2 = std::max(block.column2, i.column() + 1);
            block.row2 = std::max(block.row2, i.row() + 1);
        }
        ModelEventScope scope;
        m_sheet.userSelect(block);
    });

    connect(&sheet, &Sheet::activeCellChanged, this, [this] {
        // Moved by a handler (while a cell editor commits, say): the view
        // follows once the handler is done, so the editor closes first.
        if (ModelEventScope::running())
            ModelEventScope::afterwards(this, [this] { syncCurrent(); });
        else
            syncCurrent();
    });
    connect(&sheet, &Sheet::activeCellRevealed, this, [this] {
        if (ModelEventScope::running())
            ModelEventScope::afterwards(this, [this] { revealCurrent(); });
        else
            revealCurrent();
    });
    connect(&sheet, &Sheet::rowHiddenChanged, this, [this](int row, bool hidden) {
        if (m_view)
            m_view->setRowHidden(row - 1, hidden);
    });
    // The view's header moves the hidden rows along with an insert or a
    // delete: only rows put in are told (a long list loads row by row).
    connect(&sheet, &Sheet::rowsInserted, this, [this](int first, int count) {
        if (m_view)
            for (int r = first; r < first + count; ++r)
                m_view->setRowHidden(r - 1, m_sheet.isRowHidden(r));
    });
    connect(&sheet, &Sheet::columnsChanged, this, [this] { syncHidden(); });
    connect(&sheet, &Sheet::tipStyleChanged, this, [this] { applyTipStyle(); });

    syncHidden();
    syncCurrent();
    applyTipStyle();
}

void SheetViewBinding::syncHidden()
{
    if (!m_view)
        return;
    for (int r = 1; r <= m_sheet.rowCount(); ++r)
        m_view->setRowHidden(r - 1, m_sheet.isRowHidden(r));
    for (int c = 1; c <= m_sheet.columnCount(); ++c)
        m_view->setColumnHidden(c - 1, m_sheet.isColumnHidden(c));
}

void SheetViewBinding::syncCurrent()
{
    if (!m_view)
        return;
    const QModelIndex index = m_model->indexOf(m_sheet.activeColumn(), m_sheet.activeRow());
    if (!index.isValid() || index == m_view->currentIndex())
        return;
    m_syncing = true;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

void SheetViewBinding::revealCurrent()
{
    syncCurrent();
    if (m_view && m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

void SheetViewBinding::applyTipStyle()
{
    if (!m_view)
        return;
    const TipStyle style = m_sheet.tipStyle();
    QString rule;
    if (style.foreground.isValid())
        rule += QStringLiteral("color: %1;").arg(style.foreground.name());
    if (style.background.isValid())
        rule += QStringLiteral("background-color: %1;").arg(style.background.name());
    if (!style.font.family().isEmpty())
        rule += QStringLiteral("font-family: \"%1\";").arg(style.font.family());
    if (style.font.pointSize() > 0)
        rule += QStringLiteral("font-size: %1pt;").arg(style.font.pointSize());
    if (rule.isEmpty())
        return;
    rule += style.font.bold() ? QStringLiteral("font-weight: bold;") : QStringLiteral("font-weight: normal;");
    rule += style.font.italic() ? QStringLiteral("font-style: italic;") : QStringLiteral("font-style: normal;");
    m_view->setStyleSheet(QStringLiteral("QToolTip { %1 }").arg(rule));
}

void SheetViewBinding::moveOnFrom(int column, int row)
{
    if (!m_view || m_sheet.activeColumn() != column || m_sheet.activeRow() != row)
        return;
    if (!m_view->hasFocus() && !m_view->isAncestorOf(QApplication::focusWidget()))
        return; // the window sent the focus elsewhere
    auto usable = [this](int c, int r) {
        return !m_sheet.isColumnHidden(c) && !m_sheet.isRowHidden(r) && !m_sheet.isLocked(c, r);
    };
    // The cells Enter may go to, in order: along the row and on to the next
    // row's first, or down the column.
    std::vector<std::pair<int, int>> candidates;
    if (m_enterMove == EnterMove::Right) {
        for (int c = column + 1; c <= m_sheet.columnCount(); ++c)
            candidates.emplace_back(c, row);
        for (int c = 1; row < m_sheet.rowCount() && c <= m_sheet.columnCount(); ++c)
            candidates.emplace_back(c, row + 1);
    } else {
        for (int r = row + 1; r <= m_sheet.rowCount(); ++r)
            candidates.emplace_back(column, r);
    }
    for (const auto& [c, r] : candidates) {
        if (usable(c, r)) {
            const QScopedValueRollback how(m_userMove, CursorMove::Enter);
            m_view->setCurrentIndex(m_model->indexOf(c, r));
            return;
        }
    }
}

void SheetViewBinding::leaveGrid(bool forward)
{
    // An open cell editor closes as on any move of the focus out of it,
    // keeping what was typed.
    if (m_view && m_view->isAncestorOf(QApplication::focusWidget()))
        m_view->setFocus(Qt::TabFocusReason);
    if (!m_view || !m_view->hasFocus())
        return; // the edit's handler sent the focus elsewhere
    // Without its Tab navigation the grid hands a plain Tab to the window,
    // which moves the focus along its tab order as for any other control.
    const bool navigation = m_view->tabKeyNavigation();
    m_view->setTabKeyNavigation(false);
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_view, &tab);
    if (m_view)
        m_view->setTabKeyNavigation(navigation);
}

void SheetViewBinding::copy()
{
    ModelEventScope scope;
    QApplication::clipboard()->setText(m_sheet.userCopy(m_sheet.selection()));
}

void SheetViewBinding::paste()
{
    ModelEventScope scope;
    m_sheet.userPaste(m_sheet.activeColumn(), m_sheet.activeRow(), QApplication::clipboard()->text());
}

bool SheetViewBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_userMove = CursorMove::Click;
        return QObject::eventFilter(watched, event);
    }
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (movesTheCursor(key->key()))
            m_userMove = CursorMove::Keys;
        if (key->matches(QKeySequence::Copy)) {
            copy();
            emit keyPressed(key->key(), key->modifiers());
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            paste();
            emit keyPressed(key->key(), key->modifiers());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_enterMove != EnterMove::Stay) {
            // With a cell editor open its commit is queued: look after it.
            const int column = m_sheet.activeColumn();
            const int row = m_sheet.activeRow();
            QTimer::singleShot(0, this, [this, column, row] { moveOnFrom(column, row); });
        }
        emit keyPressed(key->key(), key->modifiers());
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        emit keyReleased(key->key(), key->modifiers());
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cv
