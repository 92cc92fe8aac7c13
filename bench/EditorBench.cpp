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
//   build/bench/editor_bench --once N   each operation once (to run under a profiler)
//   build/bench/editor_bench --server [N ...]
//                                       the same work on a PostgreSQL server against
//                                       SQLite (ratio server / file), and eight
//                                       processes saving elements of one list at once;
//                                       the server is CV_BENCH_SERVER (a URL of an
//                                       empty-able cluster's maintenance database) or
//                                       a throw-away cluster started for the run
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
#include "data/CatalogueSeed.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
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

void insertRows(RawDb& db, const StoredRows& rows)
{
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
}

// The element's stored rows taken away.
void floorForget(RawDb& db)
{
    sqlite3_stmt* del = db.prepare(std::string("Delete From ListaD") + ElementWhere + " And Tipo='FI'");
    bindKey(del, 1, ElementKeyValues);
    sqlite3_step(del);
    sqlite3_finalize(del);
}

// What saving the element costs at the least: its rows replaced.
void floorSave(RawDb& db, const StoredRows& rows)
{
    db.exec("Begin");
    floorForget(db);
    insertRows(db, rows);
    db.exec("Commit");
}

// What storing a new element costs at the least: its rows inserted (the
// rows of an earlier run are taken away before, untimed).
void floorInsert(RawDb& db, const StoredRows& rows)
{
    db.exec("Begin");
    insertRows(db, rows);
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

// Every operation once, for profiling (--once); typing and saving alone (--typing).
bool onlyOnce = false;
bool typingOnly = false;

// The fastest of a few runs: the least disturbed by the rest of the machine.
// `before` puts back, untimed, what each run starts from.
double best(int runs, const std::function<void()>& work, const std::function<void()>& before = {})
{
    if (onlyOnce)
        runs = 1;
    double fastest = 1e30;
    for (int i = 0; i < runs; ++i) {
        if (before)
            before();
        fastest = std::min(fastest, seconds(work));
    }
    return fastest;
}

// The program and its floor in turn, each the fastest of `runs`: a busy
// moment of the machine then falls on both alike instead of on whichever
// ran in it. `programBefore` and `floorBefore` put back, untimed, what each
// run starts from; the program runs last, so what it leaves is what stays.
struct Timing {
    double program = 1e30;
    double floor = 1e30;
};

Timing paired(int runs, const std::function<void()>& program, const std::function<void()>& floor,
              const std::function<void()>& programBefore = {}, const std::function<void()>& floorBefore = {})
{
    if (onlyOnce)
        runs = 1;
    Timing t;
    for (int i = 0; i < runs; ++i) {
        if (floorBefore)
            floorBefore();
        t.floor = std::min(t.floor, seconds(floor));
        if (programBefore)
            programBefore();
        t.program = std::min(t.program, seconds(program));
    }
    return t;
}

// Distinct marks within the commercial length: diameters 3 to 8, 100 to 1199 cm.
QString markOf(int i)
{
    // Made once (by the untimed run), not while typing is timed.
    static QStringList made;
    while (made.size() <= i) {
        const int k = int(made.size());
        made << QString::number(3 + k / 1100) + QString::number(100 + k % 1100) + QStringLiteral("L");
    }
    return made[i];
}

// Distinct marks of the shapes whose every dimension the mark gives, in
// turn: straight, hooked at one end or both, U, C and S (even lengths from
// 100 cm, diameters from 3).
QString mixedMarkOf(int i)
{
    // Made once (by the untimed run), not while typing is timed.
    static QStringList made;
    static const char* const shapes[] = {"R", "L", "J", "U", "C", "S"};
    while (made.size() <= i) {
        const int k = int(made.size()) / 6;
        made << QString::number(3 + k / 550) + QString::number(100 + 2 * (k % 550)) + QLatin1String(shapes[made.size() % 6]);
    }
    return made[i];
}

// How a detailer types each row.
enum class Typing {
    Marks,   // the mark, then its pieces: the mark gives every dimension
    Entered, // the same with Enter on the last dimension, which numbers the company mark
    Changed, // a hooked bar's mark, then a new hook and straight part, then the pieces
};

struct Program {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    AppContext context;

    // On a file, or on a new database of the server when one is given.
    explicit Program(const ServerAddress* server = nullptr)
    {
        context.appPath = dir.path();
        context.dialogs = &dialogs;
        context.mainDbPath = dir.path() + QStringLiteral("/Ulmec.mdb");
        if (server) {
            context.mainDb.openServer(*server);
            {
                Transaction schema(context.mainDb);
                Schema::createMainWithin(context.mainDb);
                CatalogueSeed::loadWithin(context.mainDb);
                schema.commit();
            }
            context.mainDb.openServer(*server); // anew: the session's own tables come with a schema
            createExchangeTemplate(dir.path() + QStringLiteral("/Envios"));
        } else {
            createMainDatabase(context.mainDbPath);
            createExchangeTemplate(dir.path() + QStringLiteral("/Envios"));
            context.mainDb.open(context.mainDbPath);
        }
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

    // The element as before it was first typed: no stored rows, no marks of
    // them in the register, never seen by an editor.
    void forget(const QString& element)
    {
        context.mainDb.exec(QStringLiteral("Delete From ListaD Where Elemento=?"), {element});
        rebuildMarkRegister(context.mainDb, QString::fromLatin1(Client), QString::fromLatin1(Site));
        context.seenElements.clear();
    }

    // As a detailer types a new element of n marks, and saves it.
    std::unique_ptr<BarListSession> typeAndSave(int n, Typing how = Typing::Marks)
    {
        auto typed = session();
        DimensionGrid& d = typed->dims();
        for (int i = 0; i < n; ++i) {
            switch (how) {
            case Typing::Marks:
                typed->readMark(i + 1, mixedMarkOf(i));
                break;
            case Typing::Entered:
                typed->readMark(i + 1, mixedMarkOf(i));
                d.sheet().setActiveCell(DimensionGrid::Value, d.lastVisibleLine());
                typed->shapes().dimensionEnter(*typed);
                break;
            case Typing::Changed: {
                typed->readMark(i + 1, markOf(i));
                typed->enterDimension(1, QString::number(d.number(1) + 1 + i % 3));
                const int last = d.lastVisibleLine();
                typed->enterDimension(last, QString::number(d.number(last) - 1));
                break;
            }
            }
            typed->setPieces(i + 1, QStringLiteral("2"));
        }
        if (!typed->save())
            throw std::runtime_error("not saved");
        return typed;
    }
};


void report(const char* what, int n, double program, double floor)
{
    std::printf("%-34s %6d  %9.4f s  %9.4f s  %7.2fx\n", what, n, program, floor, program / floor);
    std::fflush(stdout);
}

void report(const char* what, int n, Timing t) { report(what, n, t.program, t.floor); }

void runSize(int n)
{
    Program p;
    // The fastest of five at every size: the first run of a size also pays
    // for the memory the process takes from the system for the first time
    // (for 5,000 rows about half of a load), which later loads reuse.
    const int runs = 5;

    // Typing a new element and saving it, in three ways; each run starts
    // from no stored rows and an empty register. Its floor inserts the rows
    // typed (read after one untimed run) into an element without any. The
    // element typed last stays for the operations below.
    std::unique_ptr<BarListSession> typed;
    // The editor of the run before is closed untimed, as it is by then.
    auto forgetTyped = [&] {
        typed.reset();
        p.forget(QStringLiteral("Viga"));
    };
    RawDb raw(p.context.mainDbPath);
    std::unique_ptr<StoredRows> stored;
    auto insertFloor = [&] { floorInsert(raw, *stored); };
    auto forgetFloor = [&] { floorForget(raw); };
    const struct {
        const char* what;
        Typing how;
    } typings[] = {{"type marks + Grabar", Typing::Marks},
                   {"  with Enter on the dimensions", Typing::Entered},
                   {"  with 2 dimensions changed", Typing::Changed}};
    for (const auto& [what, how] : typings) {
        forgetTyped();
        typed = p.typeAndSave(n, how);
        if (!p.dialogs.failures().isEmpty())
            throw std::runtime_error(p.dialogs.failures().join(u'\n').toStdString());
        stored = std::make_unique<StoredRows>();
        readStoredRows(raw, *stored);
        if (int(stored->rows.size()) != n)
            throw std::runtime_error("rows not saved");
        const Typing typing = how;
        report(what, n, paired(runs, [&] { typed = p.typeAndSave(n, typing); }, insertFloor, forgetTyped, forgetFloor));
    }
    if (typingOnly)
        return;
    // Each timed save follows one untimed: the floor's writes (another
    // connection) would otherwise make every timed save the one after
    // somebody else wrote the list.
    report("Grabar alone", n, paired(runs, [&] { typed->save(); }, [&] { floorSave(raw, *stored); }, [&] { typed->save(); }));

    // A sequence of the same length (in runs of 1,000 lengths per diameter).
    if (n <= 1000) {
        std::unique_ptr<BarListSession> s;
        auto sequence = [&] {
            s = p.session(QStringLiteral("Muro"));
            for (const QString& answer : {QStringLiteral("4"), QStringLiteral("L"), QStringLiteral("100"),
                                          QString::number(100 + n - 1), QStringLiteral("1"), QStringLiteral("2"), QString(), QString()})
                p.dialogs.answerInput(answer);
            s->sequence();
            if (!s->save())
                throw std::runtime_error("not saved");
        };
        auto forgetSequence = [&] {
            s.reset();
            p.forget(QStringLiteral("Muro"));
        };
        report("sequence + Grabar", n, paired(runs, sequence, insertFloor, forgetSequence, forgetFloor));
    }

    // Loading the element.
    std::unique_ptr<BarListSession> loaded;
    const Timing load = paired(runs, [&] {
        loaded = p.session();
        loaded->load(QStringLiteral("FI"));
    }, [&] { floorLoad(raw); }, [&] { loaded.reset(); });
    report("load an element", n, load);
    if (loaded->bars().text(BarGrid::Mark, n) != markOf(n - 1))
        throw std::runtime_error("not loaded");

    // Deleting a fifth of the rows, against the element's load.
    const int block = std::max(1, n / 5);
    report("delete a fifth (vs load)", n, seconds([&] { loaded->deleteBarRows(1, block); }), load.program);

    // Export for production: the exchange file written.
    const QString exchange = p.dir.path() + QStringLiteral("/Pedido.mdb");
    const ListKey key{QString::fromLatin1(Client), QString::fromLatin1(Site), QStringLiteral("Unico"), QStringLiteral("L1")};
    report("export for production", n, paired(runs, [&] {
        ExchangeWriter(p.context.mainDb, p.dir.path() + QStringLiteral("/Envios")).write(key, exchange, QDate(2026, 1, 5));
    }, [&] {
        QFile::remove(exchange);
        QFile::copy(p.dir.path() + QStringLiteral("/Envios"), exchange);
        floorExport(raw, exchange);
    }));

    // A copy of the list.
    report("copy of a list", n, paired(runs, [&] {
        ListCopies(p.context.mainDb).copyList(key, QStringLiteral("L2"));
        p.context.mainDb.exec(QStringLiteral("Delete From ListaD Where Lista='L2'"));
        p.context.mainDb.exec(QStringLiteral("Delete From Lista Where Lista='L2'"));
    }, [&] { floorCopy(raw, *stored); }));

    // The weights recomputed from the catalogue.
    report("RecalculaFactores", n, paired(runs, [&] {
        RecalculaFactores(p.context.mainDb, p.context.settings, QString::fromLatin1(Client), QString::fromLatin1(Site),
                          QStringLiteral("L1"));
    }, [&] { floorUpdate(raw); }));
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


// ---- the server against the file

// A cluster for the run: CV_BENCH_SERVER, or one started (and stopped) here.
struct BenchServer {
    ServerAddress admin;
    QString state;
    int next = 0;

    BenchServer()
    {
        const QString url = qEnvironmentVariable("CV_BENCH_SERVER");
        if (!url.isEmpty()) {
            const auto given = ServerAddress::fromUrl(url);
            if (!given)
                throw std::runtime_error("CV_BENCH_SERVER is not a postgresql:// URL");
            admin = *given;
            return;
        }
        state = QDir::tempPath() + QStringLiteral("/cv-bench-pg-%1.state").arg(QCoreApplication::applicationPid());
        QProcess::execute(QStringLiteral(CV_BENCH_PGSCRIPT), {QStringLiteral("start"), state, QStringLiteral(CV_BENCH_CLI)});
        QFile file(state);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no server");
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith("PORT="))
                admin.port = line.mid(5).toInt();
        if (admin.port == 0)
            throw std::runtime_error("the server did not start");
        admin.host = QStringLiteral("127.0.0.1");
        admin.user = QStringLiteral("postgres");
        admin.database = QStringLiteral("postgres");
    }
    ~BenchServer()
    {
        if (!state.isEmpty())
            QProcess::execute(QStringLiteral(CV_BENCH_PGSCRIPT), {QStringLiteral("stop"), state});
    }
    ServerAddress fresh()
    {
        ServerAddress address = admin;
        address.database = QStringLiteral("cv_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(next++);
        Database db;
        db.openServer(admin);
        db.exec(QStringLiteral("Create Database %1").arg(address.database));
        return address;
    }
};

struct Timings {
    double typing = 0, save = 0, load = 0, exportTime = 0, copy = 0;
};

Timings timeEngine(int n, const ServerAddress* server)
{
    Program p(server);
    const int runs = n >= 5000 ? 1 : 3;
    Timings t;
    std::unique_ptr<BarListSession> typed;
    t.typing = best(runs, [&] { typed = p.typeAndSave(n, Typing::Changed); }, [&] { p.forget(QStringLiteral("Viga")); });
    if (!p.dialogs.failures().isEmpty())
        throw std::runtime_error(p.dialogs.failures().join(u'\n').toStdString());
    t.save = best(3, [&] { typed->save(); });
    std::unique_ptr<BarListSession> loaded;
    t.load = best(runs, [&] {
        loaded = p.session();
        loaded->load(QStringLiteral("FI"));
    });
    if (loaded->bars().text(BarGrid::Mark, n) != markOf(n - 1))
        throw std::runtime_error("not loaded");
    const QString exchange = p.dir.path() + QStringLiteral("/Pedido.mdb");
    const ListKey key{QString::fromLatin1(Client), QString::fromLatin1(Site), QStringLiteral("Unico"), QStringLiteral("L1")};
    t.exportTime = best(runs, [&] {
        ExchangeWriter(p.context.mainDb, p.dir.path() + QStringLiteral("/Envios")).write(key, exchange, QDate(2026, 1, 5));
    });
    t.copy = best(runs, [&] {
        ListCopies(p.context.mainDb).copyList(key, QStringLiteral("L2"));
        p.context.mainDb.exec(QStringLiteral("Delete From ListaD Where Lista='L2'"));
        p.context.mainDb.exec(QStringLiteral("Delete From Lista Where Lista='L2'"));
    });
    return t;
}

void compareServer(BenchServer& server, int n)
{
    const ServerAddress database = server.fresh();
    const Timings onServer = timeEngine(n, &database);
    const Timings onFile = timeEngine(n, nullptr);
    report("server: type marks + Grabar", n, onServer.typing, onFile.typing);
    report("server: Grabar alone", n, onServer.save, onFile.save);
    report("server: load an element", n, onServer.load, onFile.load);
    report("server: export for production", n, onServer.exportTime, onFile.exportTime);
    report("server: copy of a list", n, onServer.copy, onFile.copy);
}

// One of the eight programs: types its element and saves it `saves` times;
// prints the seconds of each save.
int saveWorker(const QString& url, const QString& element, int rows, int saves)
{
    const auto server = ServerAddress::fromUrl(url);
    if (!server)
        return 2;
    ScriptedDialogs dialogs;
    AppContext context;
    context.dialogs = &dialogs;
    context.mainDb.openServer(*server);
    rebuildMarkRegister(context.mainDb, QString::fromLatin1(Client), QString::fromLatin1(Site));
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
    for (int i = 0; i < rows; ++i) {
        s->readMark(i + 1, markOf(i));
        s->setPieces(i + 1, QStringLiteral("2"));
    }
    for (int i = 0; i < saves; ++i) {
        const double took = seconds([&] {
            if (!s->save())
                throw std::runtime_error("not saved");
        });
        std::printf("%.6f\n", took);
    }
    return dialogs.failures().isEmpty() ? 0 : 1;
}

void eightSavers(BenchServer& server, int rows, int saves)
{
    const ServerAddress database = server.fresh();
    { Program setUp(&database); } // schema, catalogue, the client and its site
    const QString url = QStringLiteral("postgresql://%1@%2:%3/%4").arg(database.user, database.host).arg(database.port).arg(database.database);
    constexpr int Programs = 8;
    std::vector<std::unique_ptr<QProcess>> children;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < Programs; ++i) {
        auto child = std::make_unique<QProcess>();
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--save-worker"), url, QStringLiteral("Elemento%1").arg(i), QString::number(rows), QString::number(saves)});
        children.push_back(std::move(child));
    }
    double total = 0, slowest = 0;
    int count = 0;
    for (auto& child : children) {
        child->waitForFinished(-1);
        if (child->exitCode() != 0)
            throw std::runtime_error("a saving program failed: " + child->readAllStandardError().toStdString());
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            const double took = line.toDouble();
            total += took;
            slowest = std::max(slowest, took);
            ++count;
        }
    }
    const double elapsed = wall.nsecsElapsed() / 1e9;
    Database db;
    db.openServer(database);
    const int stored = db.scalar(QStringLiteral("Select Count(*) From ListaD Where Lista='L1'")).toInt();
    const int elements = db.scalar(QStringLiteral("Select Count(Distinct Elemento) From ListaD Where Lista='L1'")).toInt();
    std::printf("eight programs x %d saves of %d rows: %d saves, %.4f s mean, %.4f s slowest, %.2f s wall; "
                "rows stored %d of %d, elements %d of %d%s\n",
                saves, rows, count, total / std::max(1, count), slowest, elapsed, stored, Programs * rows, elements, Programs,
                stored == Programs * rows && elements == Programs ? "" : "  LOST ROWS");
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 6 && QByteArray(argv[1]) == "--save-worker") {
        try {
            return saveWorker(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "failed: %s\n", e.what());
            return 1;
        }
    }
    std::vector<int> sizes;
    bool site = false;
    bool server = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--site")
            site = true;
        else if (QByteArray(argv[i]) == "--server")
            server = true;
        else if (QByteArray(argv[i]) == "--once")
            onlyOnce = true;
        else if (QByteArray(argv[i]) == "--typing")
            typingOnly = true;
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (server) {
        if (sizes.empty())
            sizes = {5000};
        std::printf("%-34s %6s  %11s  %11s  %8s\n", "operation", "rows", "server", "sqlite", "ratio");
        try {
            BenchServer cluster;
            for (int n : sizes)
                compareServer(cluster, n);
            eightSavers(cluster, 200, 10);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "failed: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (sizes.empty() && !site)
        sizes = {100, 1000, 5000};
    std::printf("%-34s %6s  %11s  %11s  %8s\n", "operation", "rows", "program", "floor", "ratio");
    try {
        for (int n : sizes)
            runSize(n);
        if (site || (argc == 1)) {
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
