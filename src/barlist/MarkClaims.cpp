#include "barlist/MarkClaims.h"

#include "barlist/BarGrid.h"
#include "barlist/MarkRegister.h"
#include "barlist/Marks.h"
#include "data/Database.h"
#include "data/WriteLock.h"

#include <QSqlQuery>
#include <algorithm>

namespace cv {

namespace {

struct Waiting {
    QString prefix;
    int number;
    QVariantList dimensions; // L1..L5, as the register compares them
};

// The highest number any stored bar, register entry or waiting mark of the
// site uses after `prefix`.
int highestNumber(const Database& db, const QString& waitingTable, const QString& client, const QString& site,
                  const QString& prefix)
{
    int highest = 0;
    const Where stored = Where().eq(QStringLiteral("Cliente"), client).eq(QStringLiteral("Obra"), site).startsWith(QStringLiteral("MarcaL"), prefix);
    QSqlQuery marks = db.exec(QStringLiteral("Select Distinct MarcaL From ListaD") + stored.sql(), stored.values());
    while (marks.next()) {
        const QString mark = marks.value(0).toString();
        if (isNumberedMark(mark, prefix))
            highest = std::max(highest, QStringView(mark).mid(prefix.size()).toInt());
    }
    for (const QString& table : {QStringLiteral("ValidaMarca"), waitingTable})
        highest = std::max(highest, db.scalar(QStringLiteral("Select Coalesce(Max(Numero), 0) From %1 Where Cliente=? And Obra=? And Marca=?").arg(table),
                                              {client, site, prefix})
                                        .toInt());
    return highest;
}

} // namespace

int claimCompanyMarks(const Database& db, BarGrid& bars, const ElementKey& key)
{
    const QString& client = key.list.client;
    const QString& site = key.list.site;
    const QString waitingTable = newMarksTable(db);

    std::vector<Waiting> waiting;
    QSqlQuery q = db.exec(QStringLiteral("Select Marca, Numero, Coalesce(L1,0), Coalesce(L2,0), Coalesce(L3,0), Coalesce(L4,0), "
                                         "Coalesce(L5,0) From %1 Where Cliente=? And Obra=? And Numero>0")
                              .arg(waitingTable),
                          {client, site});
    while (q.next())
        waiting.push_back({q.value(0).toString(), q.value(1).toInt(),
                           {q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                            q.value(6).toDouble()}});
    q.finish();
    if (waiting.empty())
        return 0; // nothing numbered since the last save: nothing to claim
    // One user at a time claims numbers on a site; saves of elements
    // without new marks never wait here.
    holdUntilCommit(db, QStringLiteral("marks") + QChar(0x1F) + client + QChar(0x1F) + site);

    int moved = 0;
    for (const Waiting& w : waiting) {
        const QString mark = w.prefix + QString::number(w.number);
        if (bars.rowsWithCompanyMark(mark).empty())
            continue; // not in this element: its own save will claim it
        const bool taken = db.exists(
            QStringLiteral("Select 1 From ListaD Where Cliente=? And Obra=? And Tipo='FI' And MarcaL=? "
                           "And Not (Frente=? And Lista=? And Elemento=? And Numero=? And Plano=?) "
                           "And Not (Coalesce(L1,0)=? And Coalesce(L2,0)=? And Coalesce(L3,0)=? And Coalesce(L4,0)=? "
                           "And Coalesce(L5,0)=?)"),
            QVariantList{client, site, mark, key.list.sector, key.list.list, key.element, key.number, key.plan} + w.dimensions);
        if (!taken)
            continue;
        const int number = highestNumber(db, waitingTable, client, site, w.prefix) + 1;
        db.exec(QStringLiteral("Update %1 Set Numero=? Where Cliente=? And Obra=? And Marca=? And Numero=?").arg(waitingTable),
                {number, client, site, w.prefix, w.number});
        const QString renamed = w.prefix + QString::number(number);
        const std::set<int> rows = bars.rowsWithCompanyMark(mark); // a copy: the index changes as cells do
        for (int row : rows)
            bars.setText(BarGrid::CompanyMark, row, renamed);
        ++moved;
    }
    if (moved > 0)
        forgetKeptRegister(db);
    return moved;
}

} // namespace cv
