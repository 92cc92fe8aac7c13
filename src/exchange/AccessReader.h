#pragma once
// Reads the tables of an Access file (Jet 3, Jet 4 and later) through
// mdbtools (`libmdb`): table names, columns with their types, and rows with
// text as UTF-8, numbers as numbers and dates as QDateTime. The database
// password of the earlier edition only guards the file in Access itself; the
// pages are readable without it.
//
// mdbtools is not hardened against damaged files: a truncated file can make
// it read for ever. The program therefore never runs this reader in its own
// process: the helper `cartavarra-mdb` does (see AccessConversion.h), and the
// program watches it. Tests use the reader directly on sound files.
#include "data/DbError.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace cv {

class AccessReader {
public:
    struct Column {
        QString name;
        int type = 0;        // mdbtools' column type (MDB_TEXT, MDB_DATETIME, ...)
        QString sqlType;     // INTEGER, REAL, TEXT, DATETIME or BLOB
    };

    // Opens the file read-only; throws DbError when it is not an Access file
    // or its catalogue cannot be read.
    explicit AccessReader(const QString& path);
    ~AccessReader();
    AccessReader(const AccessReader&) = delete;
    AccessReader& operator=(const AccessReader&) = delete;

    // 3 for Jet 3 (Access 97), 4 for Jet 4 (Access 2000-2003), 12 and later
    // for the ACE formats.
    int jetVersion() const;
    // The user tables, in catalogue order.
    QStringList tables() const;
    std::vector<Column> columns(const QString& table) const;
    // Calls `row` with the values of every row of `table`, in stored order,
    // until it returns false. A null is an invalid QVariant; a yes/no field
    // is -1 or 0 as in Access; money, single, double and decimal numbers are
    // doubles; whole numbers are qint64; dates are QDateTime; text is UTF-8;
    // OLE objects and binary fields are read as null.
    void readRows(const QString& table, const std::function<bool(const QVariantList&)>& row) const;

private:
    struct Handle;
    Handle* m_handle = nullptr;
    QString m_path;
};

} // namespace cv
