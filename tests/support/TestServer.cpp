/*
 * Finds or starts the PostgreSQL cluster for the test run and hands out per-test databases on it.
 * The singleton reads a state file of PORT= and UNAVAILABLE= lines. When the file gives neither,
 * it runs the cluster script to start its own cluster with a state file suffixed by the process
 * id, and its destructor stops that cluster. freshDatabase and drop act through the administrator
 * connection. EngineDatabase ties one server database's life to an object.
 */
#include "support/TestServer.h"

#include "data/Database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>

namespace cv::test {

namespace {
// Paired with the process id for unique names: the third database made by process 4242 is
// t_4242_2.
QAtomicInt databaseCounter;

struct State {
    int port = 0;
    QString why;
};

State readState(const QString& path)
{
    State state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state; // no cluster for the run yet
    for (const QByteArray& line : file.readAll().split('\n')) {
        // mid skips the key: 5 characters for "PORT=", 12 for "UNAVAILABLE=". The reason has its
        // quotes removed.
        if (line.startsWith("PORT="))
            state.port = line.mid(5).toInt();
        else if (line.startsWith("UNAVAILABLE="))
            state.why = QString::fromUtf8(line.mid(12)).remove(u'"');
    }
    return state;
}
} // namespace

TestServer& TestServer::instance()
{
    static TestServer server;
    return server;
}

TestServer::TestServer()
{
    State state = readState(QStringLiteral(CV_TEST_PGSTATE));
    // Neither a port nor a reason means no fixture wrote the file.
    if (state.port == 0 && state.why.isEmpty()) {
        // Not under ctest's fixture: this binary starts its own cluster.
        m_ownState = QStringLiteral(CV_TEST_PGSTATE) + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        QProcess::execute(QStringLiteral(CV_TEST_PGSCRIPT), {QStringLiteral("start"), m_ownState, QStringLiteral(CV_TEST_CLI)});
        state = readState(m_ownState);
    }
    m_port = state.port;
    // If the cluster still gave no port and no reason, a stock reason is used so whyNot() is never
    // empty while unavailable.
    m_why = state.port == 0 && state.why.isEmpty() ? QStringLiteral("el servidor de pruebas no arrancó") : state.why;
}

TestServer::~TestServer()
{
    if (!m_ownState.isEmpty())
        QProcess::execute(QStringLiteral(CV_TEST_PGSCRIPT), {QStringLiteral("stop"), m_ownState});
}

ServerAddress TestServer::admin() const
{
    ServerAddress address;
    address.host = QStringLiteral("127.0.0.1");
    address.port = m_port;
    address.user = QStringLiteral("postgres");
    address.database = QStringLiteral("postgres");
    return address;
}

void TestServer::adminExec(const QString& sql)
{
    Database db;
    db.openServer(admin());
    db.exec(sql);
}

ServerAddress TestServer::freshDatabase(bool withSchema)
{
    ServerAddress address = admin();
    address.database = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(databaseCounter.fetchAndAddRelaxed(1));
    // With withSchema, the database is cloned from cv_template. Otherwise it is created empty.
    adminExec(QStringLiteral("Create Database %1%2").arg(address.database, withSchema ? QStringLiteral(" Template cv_template") : QString()));
    return address;
}

void TestServer::drop(const ServerAddress& database)
{
    // A folder on a file database has an empty address, so nothing is dropped for it.
    if (!available() || database.database.isEmpty())
        return;
    try {
        // With (Force) ends any connection still open to the database, and a failure is ignored.
        adminExec(QStringLiteral("Drop Database If Exists %1 With (Force)").arg(database.database));
    } catch (const DbError&) {
        // A database left behind goes with the cluster at the end of the run.
    }
}

EngineDatabase::EngineDatabase(Engine engine, const QString& sqlitePath) : engine(engine), path(sqlitePath)
{
    if (engine == Engine::PostgreSQL)
        server = TestServer::instance().freshDatabase();
}

EngineDatabase::~EngineDatabase()
{
    if (engine == Engine::PostgreSQL)
        TestServer::instance().drop(server);
}

std::string engineName(const testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

} // namespace cv::test
