#pragma once
// Shows a Sheet in a QTableView: one model row per sheet row, one model
// column per sheet column (model indexes count from 0, sheet cells from 1).
// Display and edit text, colours, bold font, tool tips; locked and picture
// cells are not editable; an edit goes through Sheet::userEdit, so it is a
// user change with all its signals. Hidden rows and columns are view state:
// ui/SheetViewBinding applies them to the view. Delegates read the extra
// roles below (ui/SheetDelegates draws pictures and edits combo cells).
#include "grid/Sheet.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace cv {

class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a cell shows for its text: numbers with at most two decimals.
    static QString shownText(const QString& text);

    enum Role {
        CellKindRole = Qt::UserRole + 1, // int(cv::CellKind)
        PictureRole,                     // picture file path
        ComboItemsRole,                  // QStringList of the column's items
        LockedRole,                      // bool
        FormulaRole                      // formula text, "" for text cells
    };

    explicit SheetTableModel(Sheet* sheet, QObject* parent = nullptr);

    Sheet* sheet() const { return m_sheet; }
    static CellAddress cellOf(const QModelIndex& index) { return {index.column() + 1, index.row() + 1}; }
    QModelIndex indexOf(int column, int row) const { return index(row - 1, column - 1); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void connectSheet();

    QPointer<Sheet> m_sheet;
    bool m_resetting = false;
};

} // namespace cv
