#pragma once
// Writes one bar list from the main database into an exchange database made
// from the template `Envios`: the client, the site, the list header, every
// list row, the special-mesh records, the site contacts and the client's own
// shapes, in that order. The exchange file gets a connection of its own and
// is filled in one transaction; values are always bound.
#include "barlist/ListKey.h"

#include <QDate>
#include <QString>

namespace cv {

class Database;

class ExchangeWriter {
public:
    ExchangeWriter(const Database& mainDb, QString templatePath);

    // Order sending writes the header's own Fecha, Desde and Hasta (the
    // order data just stored) instead of the date of the run.
    void keepStoredHeaderDates(bool keep) { m_storedHeaderDates = keep; }

    // Copies the template byte for byte to `path` (replacing a file of that
    // name), fills it for `key` and closes it; `today` is written as the
    // header's Fecha, Desde and Hasta. Throws DbError on any failure, and
    // then leaves no file at `path`. The file is the caller's private
    // working file until this returns (it is written without a journal on
    // disk): hand it on only afterwards.
    void write(const ListKey& key, const QString& path, const QDate& today) const;

private:
    void fill(const Database& exchange, const ListKey& key, const QDate& today) const;

    const Database& m_main;
    QString m_template;
    bool m_storedHeaderDates = false;
};

} // namespace cv
