#include "barlist/MarkRegister.h"

#include "data/BulkInsert.h"
#include "data/CatalogueCache.h"
#include "data/Database.h"
#include "data/DecimalText.h"

#include <QHash>
#include <vector>

namespace cv {

namespace {
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isWholeNumber(const QString& text)
{
    bool ok = false;
    toDoubleQuickly(QStringView(text).trimmed(), &ok);
    return ok;
}

// One entry of the register as the numbering compares it.
struct RegisterEntry {
    qint64 number = 0; // Numero, 0 when empty
    // L1 to L5 as numbers (empty ones 0); a text never equals a number.
    std::array<std::optional<double>, 5> firsts;

    bool matches(const std::array<double, 15>& dimensions) const
    {
        for (int k = 0; k < 5; ++k)
            if (!firsts[k] || *firsts[k] != dimensions[k])
                return false;
        return true;
    }
};

// A mark numbered while typing, as the waiting table's insert takes it.
struct WaitingMark {
    QString client, site, mark;
    int number = 0;
    std::array<double, 15> dimensions{};
};

// The register of one site as this connection knows it, entries of each
// mark in the order the file keeps them (the order a lookup finds them in).
struct KeptRegister {
    bool tableMade = false;
    // Marks numbered while typing that wait for the temporary table: they
    // are written there in one go before anything reads that table, not one
    // statement per typed row. Dropping what is kept of the register leaves
    // them waiting.
    std::vector<WaitingMark> unwritten;
    bool loaded = false;
    QString client;
    QString site;
    QHash<QString, std::vector<RegisterEntry>> stored;
    QHash<QString, std::vector<RegisterEntry>> waiting;

    void forget()
    {
        loaded = false;
        stored.clear();
        waiting.clear();
    }
};

KeptRegister& kept(const Database& db) { return db.cache().kept<KeptRegister>(); }

void readEntries(const Database& db, const QString& table, const QString& client, const QString& site,
                 QHash<QString, std::vector<RegisterEntry>>& into)
{
    QSqlQuery q = db.exec(QStringLiteral("Select Marca, Numero, L1, L2, L3, L4, L5 From %1 Where Cliente=? And Obra=? "
                                         "And Marca Is Not Null Order By rowid")
                              .arg(table),
                          {client, site});
    while (q.next()) {
        RegisterEntry entry;
        const QVariant number = q.value(1);
        entry.number = number.isNull() ? 0 : qint64(number.toDouble());
        for (int k = 0; k < 5; ++k) {
            const QVariant v = q.value(2 + k);
            if (v.isNull())
                entry.firsts[k] = 0.0;
            else if (v.typeId() != QMetaType::QString && v.typeId() != QMetaType::QByteArray)
                entry.firsts[k] = v.toDouble();
        }
        into[q.value(0).toString()].push_back(entry);
    }
}

// The site's register, read from the file the first time it is asked for.
KeptRegister& siteRegister(const Database& db, const QString& client, const QString& site)
{
    KeptRegister& reg = kept(db);
    if (reg.loaded && reg.client == client && reg.site == site)
        return reg;
    reg.forget();
    const QString waiting = newMarksTable(db);
    readEntries(db, QStringLiteral("main.ValidaMarca"), client, site, reg.stored);
    readEntries(db, waiting, client, site, reg.waiting);
    reg.client = client;
    reg.site = site;
    reg.loaded = true;
    return reg;
}

QString dimensionColumns()
{
    QStringList names;
    for (int i = 1; i <= 15; ++i)
        names << QStringLiteral("L%1").arg(i);
    return names.join(u',');
}
} // namespace

MarkSuffix splitMarkSuffix(const QString& mark)
{
    MarkSuffix result{mark, 0, false};
    if (mark.isEmpty() || isWholeNumber(mark))
        return result;
    int length = 0;
    if (isAsciiDigit(mark.back()))
        length = 1;
    if (mark.size() >= 2 && isAsciiDigit(mark[mark.size() - 1]) && isAsciiDigit(mark[mark.size() - 2]))
        length = 2;
    if (length == 0)
        return result;
    result.mark = mark.left(mark.size() - length);
    result.number = mark.right(length).toInt();
    result.split = true;
    return result;
}

namespace {
const QString WaitingTable = QStringLiteral("temp.ValidaMarcaNueva");

void makeWaitingTable(const Database& db)
{
    KeptRegister& reg = kept(db);
    if (!reg.tableMade) {
        // The server's copy keeps a numbering column of its own (rowid), as
        // SQLite's tables do, for the order the marks came in.
        if (db.engine() == Engine::PostgreSQL) {
            db.run(QStringLiteral("Create Temp Table If Not Exists ValidaMarcaNueva As Select Cliente,Obra,Marca,Numero,%1 "
                                  "From pg_temp.ValidaMarca Where false")
                       .arg(dimensionColumns()));
            db.run(QStringLiteral("Alter Table pg_temp.ValidaMarcaNueva Add Column If Not Exists rowid bigint "
                                  "Generated By Default As Identity"));
        } else
            db.run(QStringLiteral("Create Temp Table If Not Exists ValidaMarcaNueva As Select * From main.ValidaMarca Where 0"));
        // No index: the table holds only the marks typed since the last
        // save, read whole by the save; an index would cost every typed row
        // more than the rare lookups of a renumbered mark gain from it.
        reg.tableMade = true;
    }
}

QString waitingInsert()
{
    return QStringLiteral("Insert Into ") + WaitingTable
        + QStringLiteral(" (Cliente,Obra,Marca,Numero,L1,L2,L3,L4,L5,L6,L7,L8,L9,L10,L11,L12,L13,"
                         "L14,L15) Values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
}

} // namespace

// The marks kept in memory, into the table: inside a savepoint, so that it
// is one transaction of its own or a part of the caller's. On a failure
// the marks stay kept for the next try.
void writeWaitingMarks(const Database& db)
{
    KeptRegister& reg = kept(db);
    if (reg.unwritten.empty())
        return;
    makeWaitingTable(db);
    db.run(QStringLiteral("Savepoint waiting_marks"));
    try {
        BulkInsert insert(db, waitingInsert());
        for (const WaitingMark& m : reg.unwritten) {
            insert.bindText(0, m.client), insert.bindText(1, m.site), insert.bindText(2, m.mark);
            insert.bindInteger(3, m.number);
            for (int k = 0; k < 15; ++k)
                insert.bindNumber(4 + k, m.dimensions[k]);
            insert.insertBound();
        }
        db.run(QStringLiteral("Release waiting_marks"));
    } catch (const DbError&) {
        db.run(QStringLiteral("Rollback To waiting_marks"));
        db.run(QStringLiteral("Release waiting_marks"));
        throw;
    }
    reg.unwritten.clear();
}

QString newMarksTable(const Database& db)
{
    makeWaitingTable(db);
    writeWaitingMarks(db);
    return WaitingTable;
}

void keepNewMarks(const Database& db)
{
    const QString waiting = newMarksTable(db);
    const QString columns = QStringLiteral("Cliente,Obra,Marca,Numero,") + dimensionColumns();
    db.run(QStringLiteral("Insert Into main.ValidaMarca (%1) Select %1 From %2 Order By rowid").arg(columns, waiting));
    db.run(QStringLiteral("Delete From ") + waiting);
    // The waiting entries now follow the stored ones, in the same order.
    KeptRegister& reg = kept(db);
    for (auto it = reg.waiting.begin(); it != reg.waiting.end(); ++it) {
        auto& stored = reg.stored[it.key()];
        stored.insert(stored.end(), it->begin(), it->end());
    }
    reg.waiting.clear();
}

std::optional<qint64> registeredNumber(const Database& db, const QString& client, const QString& site,
                                       const QString& mark, const std::array<double, 15>& dimensions)
{
    const KeptRegister& reg = siteRegister(db, client, site);
    for (const auto* entries : {&reg.stored, &reg.waiting}) {
        const auto found = entries->constFind(mark);
        if (found == entries->constEnd())
            continue;
        for (const RegisterEntry& entry : *found)
            if (entry.matches(dimensions))
                return entry.number;
    }
    return std::nullopt;
}

qint64 highestNumber(const Database& db, const QString& client, const QString& site, const QString& mark)
{
    const KeptRegister& reg = siteRegister(db, client, site);
    qint64 highest = 0;
    for (const auto* entries : {&reg.stored, &reg.waiting}) {
        const auto found = entries->constFind(mark);
        if (found == entries->constEnd())
            continue;
        for (const RegisterEntry& entry : *found)
            if (entry.number != 0)
                highest = std::max(highest, entry.number);
    }
    return highest;
}

void forgetKeptRegister(const Database& db) { kept(db).forget(); }

void addWaitingMark(const Database& db, const QString& client, const QString& site, const QString& mark, int number,
                    const std::array<double, 15>& dimensions)
{
    KeptRegister& reg = siteRegister(db, client, site);
    // A server has no savepoint outside a transaction: the mark goes at once.
    if (db.engine() == Engine::PostgreSQL) {
        QVariantList values{client, site, mark, number};
        for (double d : dimensions)
            values << d;
        makeWaitingTable(db);
        db.run(waitingInsert(), values);
    } else {
        reg.unwritten.push_back(WaitingMark{client, site, mark, number, dimensions});
    }
    RegisterEntry entry;
    entry.number = number;
    for (int k = 0; k < 5; ++k)
        entry.firsts[k] = dimensions[k];
    reg.waiting[mark].push_back(entry);
}

void rebuildMarkRegister(const Database& db, const QString& client, const QString& site)
{
    const QString waiting = newMarksTable(db);
    kept(db).forget();
    Transaction transaction(db);
    db.exec(QStringLiteral("Delete From ValidaMarca"));
    db.run(QStringLiteral("Delete From ") + waiting);
    const QString columns = dimensionColumns();
    db.exec(QStringLiteral("Insert Into ValidaMarca (Cliente,Obra,Marca,%1) Select Distinct Cliente,Obra,MarcaL,%1 "
                           "From ListaD Where Cliente=? And Obra=? And Tipo='FI'")
                .arg(columns),
            {client, site});

    QSqlQuery marks = db.exec(QStringLiteral("Select Distinct Marca From ValidaMarca Where Cliente=? And Obra=? And Marca Is Not Null"),
                              {client, site});
    std::vector<std::pair<QString, MarkSuffix>> splits;
    while (marks.next()) {
        const QString mark = marks.value(0).toString();
        const MarkSuffix suffix = splitMarkSuffix(mark);
        if (suffix.split)
            splits.emplace_back(mark, suffix);
    }
    marks.finish();

    // Only rows not split yet: a split may produce the text of another mark
    // that is still waiting ("A123" gives "A1" while "A1" itself is pending).
    QSqlQuery update(db.handle());
    update.prepare(QStringLiteral("Update ValidaMarca Set Marca=?, Numero=? Where Cliente=? And Obra=? And Marca=? And Numero Is Null"));
    for (const auto& [mark, suffix] : splits) {
        update.bindValue(0, suffix.mark);
        update.bindValue(1, suffix.number);
        update.bindValue(2, client);
        update.bindValue(3, site);
        update.bindValue(4, mark);
        if (!update.exec())
            throw DbError::from(update.lastError());
    }
    transaction.commit();
}

} // namespace cv
