// The editor's database work against the raw-SQLite floor: each operation
// runs through the program's own code (a window-less session, the exchange
// writer, the list copy, the weight recomputation) and then the same rows go
// through one prepared statement in one transaction of the SQLite C library.
// The figure that matters is the ratio, measured in the same run on the same
// disk; absolute times say little on a shared machine.
//
//   build/bench/editor_bench            N = 100, 1000 and 5000
//   build/bench/editor_bench 1000       only the sizes given
//   build/bench/editor_bench --site     choosing a site, 300,000 rows against one site
#include "barlist/BarListSession.h"
#include "barlist/ElementStore.h"
#include "barlist/ListQueries.h"
#include "barlist/MarkRegister.h"
#include "data/Database.h"
#include "exchange/ExchangeWriter.h"
#include "exchange/ListCopies.h"
#include "forms/AppContext.h"
#include "forms/ScriptedDialogs.h"
#include "shell/AppFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace cv;

namespace {

const char* const Client = "900";
const char* const Site = "2";

// ---- the floor: the SQLite C library, one prepared statement, one transaction

class RawDb {
public:
    explicit RawDb(const QString& path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open");
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~RawDb() { sqlite3_close_v2(m_db); }
    void exec(const char* sql)
    {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return s;
    }
    sqlite3* handle() { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

void bindKey(sqlite3_stmt* s, int from, const std::vector<std::string>& key)
{
    for (std::size_t i = 0; i < key.size(); ++i)
        sqlite3_bind_text(s, from + int(i), key[i].c_str(), -1, SQLITE_TRANSIENT);
}

const std::vector<std::string> ElementKeyValues{Client, Site, "Unico", "L1", "Viga", "1", "1"};
const char* const ElementWhere = " Where Cliente=? And Obra=? And Frente=? And Lista=? And Elemento=? And Numero=? And Plano=?";

// The stored rows of the element, as SQLite values, to write them again.
struct StoredRows {
    std::string columns;
    int columnCount = 0;
    std::vector<std::vector<sqlite3_value*>> rows;
    ~StoredRows()
    {
        for (auto& row : rows)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
    }
};

void readStoredRows(RawDb& db, StoredRows& out)
{
    sqlite3_stmt* s = db.prepare(std::string("Select * From ListaD") + ElementWhere + " Order By Fila");
    bindKey(s, 1, ElementKeyValues);
    out.columnCount = sqlite3_column_count(s);
    for (int c = 0; c < out.columnCount; ++c)
        out.columns += std::string(c ? "," : "") + sqlite3_column_name(s, c);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row;
        for (int c = 0; c < out.columnCount; ++c)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
        out.rows.push_back(std::move(row));
    }
    sqlite3_finalize(s);
}

// What saving the element costs at the least: its rows replaced.
void floorSave(RawDb& db, const StoredRows& rows)
{
    db.exec("Begin");
    sqlite3_stmt* del = db.prepare(std::string("Delete From ListaD") + ElementWhere + " And Tipo='FI'");
    bindKey(del, 1, ElementKeyValues);
    sqlite3_step(del);
    sqlite3_finalize(del);
    std::string marks;
    for (int c = 0; c < rows.columnCount; ++c)
        marks += c ? ",?" : "?";
    sqlite3_stmt* ins = db.prepare("Insert Into ListaD (" + rows.columns + ") Values (" + marks + ")");
    for (const auto& row : rows.rows) {
        for (int c = 0; c < rows.columnCount; ++c)
            sqlite3_bind_value(ins, c + 1, row[c]);
        if (sqlite3_step(ins) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.handle()));
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    db.exec("Commit");
}

// Reading every column of the element's rows.
double floorLoad(RawDb& db)
{
    double sum = 0;
    sqlite3_stmt* s = db.prepare(std::string("Select * From ListaD") + ElementWhere + " And Tipo='FI' Order By Fila");
    bindKey(s, 1, ElementKeyValues);
    const int columns = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            sum += sqlite3_column_type(s, c) == SQLITE_TEXT ? sqlite3_column_bytes(s, c) : sqlite3_column_double(s, c);
    sqlite3_finalize(s);
    return sum;
}

// The list's rows read and written into another database file.
void floorExport(RawDb& main, const QString& exchangePath)
{
    RawDb exchange(exchangePath);
    // The exchange format has fewer columns than the main table.
    std::string columns, marks;
    int count = 0;
    sqlite3_stmt* names = exchange.prepare("Select * From ListaD Limit 0");
    for (int c = 0; c < sqlite3_column_count(names); ++c, ++count) {
        columns += std::string(c ? "," : "") + sqlite3_column_name(names, c);
        marks += c ? ",?" : "?";
    }
    sqlite3_finalize(names);
    exchange.exec("Begin");
    sqlite3_stmt* s = main.prepare("Select " + columns + " From ListaD Where Cliente=? And Obra=? And Frente=? And Lista=?");
    bindKey(s, 1, {Client, Site, "Unico", "L1"});
    sqlite3_stmt* ins = exchange.prepare("Insert Into ListaD (" + columns + ") Values (" + marks + ")");
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < count; ++c)
            sqlite3_bind_value(ins, c + 1, sqlite3_column_value(s, c));
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(s);
    exchange.exec("Commit");
}

// The list's rows copied under another name by one statement.
void floorCopy(RawDb& db, const StoredRows& shape)
{
    std::string select = shape.columns;
    const std::string from = ",Lista,";
    select.replace(select.find(from), from.size(), ",'L3',");
    db.exec("Begin");
    sqlite3_stmt* s = db.prepare("Insert Into ListaD (" + shape.columns + ") Select " + select
                                 + " From ListaD Where Cliente=? And Obra=? And Frente=? And Lista=?");
    bindKey(s, 1, {Client, Site, "Unico", "L1"});
    sqlite3_step(s);
    sqlite3_finalize(s);
    db.exec("Commit");
    db.exec("Delete From ListaD Where Lista='L3'");
}

// One update over the list's rows.
void floorUpdate(RawDb& db)
{
    db.exec("Begin");
    sqlite3_stmt* s = db.prepare("Update ListaD Set PesoU=PesoU*1, PesoT=PesoT*1, PesoE=PesoE*1 Where Cliente=? And Obra=? And Lista=?");
    bindKey(s, 1, {Client, Site, "L1"});
    sqlite3_step(s);
    sqlite3_finalize(s);
    db.exec("Commit");
}

// ---- the program

double seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The fastest of a few runs: the least disturbed by the rest of the machine.
double best(int runs, const std::function<void()>& work)
{
    double fastest = 1e30;
    for (int i = 0; i < runs; ++i)
        fastest = std::min(fastest, seconds(work));
    return fastest;
}

struct Program {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    AppContext context;

    Program()
    {
        context.appPath = dir.path();
        context.dialogs = &dialogs;
        context.mainDbPath = dir.path() + QStringLiteral("/Ulmec.mdb");
        createMainDatabase(context.mainDbPath);
        createExchangeTemplate(dir.path() + QStringLiteral("/Envios"));
        context.mainDb.open(context.mainDbPath);
        context.mainDb.exec(QStringLiteral("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)"));
        context.mainDb.exec(QStringLiteral("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)"));
        rebuildMarkRegister(context.mainDb, QString::fromLatin1(Client), QString::fromLatin1(Site));
    }

    std::unique_ptr<BarListSession> session(const QString& element = QStringLiteral("Viga"))
    {
        auto s = std::make_unique<BarListSession>(context);
        s->prepareCatalogue();
        s->setVisibleRows(20);
        s->resetBars();
        const std::pair<HeaderField, QString> header[] = {
            {HeaderField::ClientCode, QString::fromLatin1(Client)}, {HeaderField::SiteCode, QString::fromLatin1(Site)},
            {HeaderField::Sector, QStringLiteral("Unico")},         {HeaderField::List, QStringLiteral("L1")},
            {HeaderField::Element, element},                        {HeaderField::Number, QStringLiteral("1")},
            {HeaderField::Plan, QStringLiteral("1")},               {HeaderField::Quantity, QStringLiteral("2")}};
        for (const auto& [field, text] : header)
            s->setHeader(field, text);
        s->applyQuantityFormulas();
        return s;
    }
};

// Distinct marks within the commercial length: diameters 3 to 8, 100 to 1199 cm.
QString markOf(int i) { return QString::number(3 + i / 1100) + QString::number(100 + i % 1100) + QStringLiteral("L"); }

void report(const char* what, int n, double program, double floor)
{
    std::printf("%-34s %6d  %9.4f s  %9.4f s  %7.2fx\n", what, n, program, floor, program / floor);
    std::fflush(stdout);
}

void runSize(int n)
{
    Program p;
    const int runs = n >= 5000 ? 1 : 3;

    // Typing marks and saving (the register starts empty for each run).
    std::unique_ptr<BarListSession> typed;
    const double typing = best(runs, [&] {
        rebuildMarkRegister(p.context.mainDb, QString::fromLatin1(Client), QString::fromLatin1(Site));
        typed = p.session();
        for (int i = 0; i < n; ++i) {
            // As a detailer types: the mark, a hook and the straight part
            // (whose entry numbers the company mark), then the pieces.
            typed->readMark(i + 1, markOf(i));
            DimensionGrid& d = typed->dims();
            typed->enterDimension(1, QString::number(d.number(1) + 1 + i % 3));
            const int last = d.lastVisibleLine();
            typed->enterDimension(last, QString::number(d.number(last) - 1));
            typed->setPieces(i + 1, QStringLiteral("2"));
        }
        if (!typed->save())
            throw std::runtime_error("not saved");
    });
    if (!p.dialogs.failures().isEmpty())
        throw std::runtime_error(p.dialogs.failures().join(u'\n').toStdString());

    RawDb raw(p.context.mainDbPath);
    StoredRows stored;
    readStoredRows(raw, stored);
    if (int(stored.rows.size()) != n)
        throw std::runtime_error("rows not saved");
    const double saveFloor = best(3, [&] { floorSave(raw, stored); });
    report("type marks + Grabar", n, typing, saveFloor);
    report("Grabar alone", n, best(3, [&] { typed->save(); }), saveFloor);

    // A sequence of the same length (in runs of 1,000 lengths per diameter).
    if (n <= 1000) {
        const double sequence = best(runs, [&] {
            rebuildMarkRegister(p.context.mainDb, QString::fromLatin1(Client), QString::fromLatin1(Site));
            auto s = p.session(QStringLiteral("Muro"));
            for (const QString& answer : {QStringLiteral("4"), QStringLiteral("L"), QStringLiteral("100"),
                                          QString::number(100 + n - 1), QStringLiteral("1"), QStringLiteral("2"), QString(), QString()})
                p.dialogs.answerInput(answer);
            s->sequence();
            if (!s->save())
                throw std::runtime_error("not saved");
        });
        report("sequence + Grabar", n, sequence, saveFloor);
    }

    // Loading the element.
    std::unique_ptr<BarListSession> loaded;
    const double load = best(runs, [&] {
        loaded = p.session();
        loaded->load(QStringLiteral("FI"));
    });
    report("load an element", n, load, best(3, [&] { floorLoad(raw); }));
    if (loaded->bars().text(BarGrid::Mark, n) != markOf(n - 1))
        throw std::runtime_error("not loaded");

    // Deleting a fifth of the rows, against the element's load.
    const int block = std::max(1, n / 5);
    report("delete a fifth (vs load)", n, seconds([&] { loaded->deleteBarRows(1, block); }), load);

    // Export for production: the exchange file written.
    const QString exchange = p.dir.path() + QStringLiteral("/Pedido.mdb");
    const ListKey key{QString::fromLatin1(Client), QString::fromLatin1(Site), QStringLiteral("Unico"), QStringLiteral("L1")};
    const double exportTime = best(runs, [&] {
        ExchangeWriter(p.context.mainDb, p.dir.path() + QStringLiteral("/Envios")).write(key, exchange, QDate(2026, 1, 5));
    });
    const double exportFloor = best(3, [&] {
        QFile::remove(exchange);
        QFile::copy(p.dir.path() + QStringLiteral("/Envios"), exchange);
        floorExport(raw, exchange);
    });
    report("export for production", n, exportTime, exportFloor);

    // A copy of the list.
    const double copy = best(runs, [&] {
        ListCopies(p.context.mainDb).copyList(key, QStringLiteral("L2"));
        p.context.mainDb.exec(QStringLiteral("Delete From ListaD Where Lista='L2'"));
        p.context.mainDb.exec(QStringLiteral("Delete From Lista Where Lista='L2'"));
    });
    report("copy of a list", n, copy, best(3, [&] { floorCopy(raw, stored); }));

    // The weights recomputed from the catalogue.
    const double recalc = best(runs, [&] {
        RecalculaFactores(p.context.mainDb, p.context.settings, QString::fromLatin1(Client), QString::fromLatin1(Site),
                          QStringLiteral("L1"));
    });
    report("RecalculaFactores", n, recalc, best(3, [&] { floorUpdate(raw); }));
}

// Choosing a site: a database of 300,000 rows (many sites) against one of a single site.
double chooseSite(int otherSites, int rowsPerSite)
{
    Program p;
    {
        RawDb raw(p.context.mainDbPath);
        raw.exec("Begin");
        sqlite3_stmt* s = raw.prepare("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Marca,Fila,MarcaL,"
                                      "Diametro,Longitud,L1,L2) Values ('FI',?,?,'Unico','L1','Viga','1','1',?,?,?,'4',?,?,?)");
        auto add = [&](const std::string& client, const std::string& site, int rows) {
            for (int i = 0; i < rows; ++i) {
                const std::string mark = markOf(i % 5000).toStdString();
                bindKey(s, 1, {client, site, mark});
                sqlite3_bind_int(s, 4, i + 1);
                sqlite3_bind_text(s, 5, (mark + std::to_string(i % 7)).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(s, 6, 100 + i % 1100);
                sqlite3_bind_int(s, 7, 20 + i % 9);
                sqlite3_bind_int(s, 8, 80 + i % 1000);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        };
        add(Client, Site, rowsPerSite);
        for (int other = 0; other < otherSites; ++other)
            add("C" + std::to_string(other % 20), std::to_string(other), rowsPerSite);
        sqlite3_finalize(s);
        raw.exec("Commit");
    }
    return best(3, [&] {
        const auto info = ListQueries::site(p.context.mainDb, QString::fromLatin1(Client), QStringLiteral("Torre Norte"));
        ListQueries::sectors(p.context.mainDb, QString::fromLatin1(Client), info->code);
        ListQueries::lists(p.context.mainDb, QString::fromLatin1(Client), info->code, QStringLiteral("Unico"));
        rebuildMarkRegister(p.context.mainDb, QString::fromLatin1(Client), info->code);
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    bool site = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--site")
            site = true;
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty() && !site)
        sizes = {100, 1000, 5000};
    std::printf("%-34s %6s  %11s  %11s  %8s\n", "operation", "rows", "program", "floor", "ratio");
    try {
        for (int n : sizes)
            runSize(n);
        if (site || argc == 1) {
            const double many = chooseSite(99, 3000);
            const double one = chooseSite(0, 3000);
            report("choose a site, 300,000 vs 3,000", 300000, many, one);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
