#include "barlist/MarkClaims.h"

#include "barlist/BarGrid.h"
#include "barlist/MarkRegister.h"
#include "barlist/Marks.h"
#include "data/Database.h"
#include "data/WriteLock.h"

#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace cv {

namespace {

struct Waiting {
    QString prefix;
    int number;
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

    if (!db.exists(QStringLiteral("Select 1 From %1 Where Cliente=? And Obra=? And Numero>0").arg(waitingTable), {client, site}))
        return 0; // nothing numbered since the last save: nothing to claim
    // One user at a time claims numbers on a site; saves of elements
    // without new marks never wait here.
    holdUntilCommit(db, QStringLiteral("marks") + QChar(0x1F) + client + QChar(0x1F) + site);

    // The waiting marks another element stored meanwhile for other bars,
    // found in one statement, in the order they were numbered.
    std::vector<Waiting> taken;
    QSqlQuery t = db.exec(
        QStringLiteral("Select w.Marca, w.Numero From %1 w Where w.Cliente=? And w.Obra=? And w.Numero>0 And Exists ("
                       "Select 1 From ListaD d Where d.Cliente=w.Cliente And d.Obra=w.Obra And d.Tipo='FI' "
                       "And d.MarcaL = w.Marca || Cast(w.Numero As Integer) "
                       "And Not (d.Frente=? And d.Lista=? And d.Elemento=? And d.Numero=? And d.Plano=?) "
                       "And Not (Coalesce(d.L1,0)=Coalesce(w.L1,0) And Coalesce(d.L2,0)=Coalesce(w.L2,0) "
                       "And Coalesce(d.L3,0)=Coalesce(w.L3,0) And Coalesce(d.L4,0)=Coalesce(w.L4,0) "
                       "And Coalesce(d.L5,0)=Coalesce(w.L5,0))) Order By w.rowid")
            .arg(waitingTable),
        {client, site, key.list.sector, key.list.list, key.element, key.number, key.plan});
    while (t.next())
        taken.push_back({t.value(0).toString(), t.value(1).toInt()});
    t.finish();

    int moved = 0;
    for (const Waiting& w : taken) {
        const QString mark = w.prefix + QString::number(w.number);
        if (bars.rowsWithCompanyMark(mark).empty())
            continue; // not in this element (or renumbered already): its own save will claim it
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
