// Setting up and reaching a shared main database on a PostgreSQL server:
// init --server (create, join, refuse), migrate-to-server, and the failures
// a user meets (server away, login refused, no such database, a connection
// dropped half-way), each told in Spanish with nothing half-written.
#include "data/Database.h"
#include "data/MainDatabase.h"
#include "data/Settings.h"
#include "support/CliRun.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace cv;
using namespace cv::test;

namespace {

// Builds the URL given to init and migrate-to-server, with no password in it. The two-argument arg
// fills %1 and %2 at once, and the following calls fill the lowest remaining markers, %3 and then
// %4.
QString urlOf(const ServerAddress& a)
{
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(a.user, a.host).arg(a.port).arg(a.database);
}

// The fixture runs CV_NEEDS_SERVER for PostgreSQL before each test. It records every database it
// makes, so TearDown drops them all, even after a test stopped at a failed ASSERT.
class ServerSetup : public testing::Test {
protected:
    void SetUp() override { CV_NEEDS_SERVER(Engine::PostgreSQL); }
    void TearDown() override
    {
        for (const ServerAddress& a : made)
            TestServer::instance().drop(a);
    }
    // The address is pushed onto made before it is returned, so cleanup covers it even if the test
    // fails right after.
    ServerAddress fresh(bool withSchema)
    {
        made.push_back(TestServer::instance().freshDatabase(withSchema));
        return made.back();
    }
    std::vector<ServerAddress> made;
};

} // namespace

TEST_F(ServerSetup, InitCreatesThenASecondFolderJoins)
{
    const ServerAddress server = fresh(false);
    TestFolder first(false), second(false);
    // The first init on an empty server database creates the schema there. The second init, from
    // another folder, finds that schema and joins it instead.
    const CliRun created = runCli(first.path(), "init", {"--server", urlOf(server)});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.contains("Base de datos creada en el servidor")) << created.out.toStdString();

    const CliRun joined = runCli(second.path(), "init", {"--server", urlOf(server)});
    ASSERT_EQ(joined.code, 0) << joined.err.toStdString();
    EXPECT_TRUE(joined.out.contains("la carpeta se une a ella")) << joined.out.toStdString();
    // A joined folder gets no local main database file, but it still gets its Envios exchange
    // file.
    EXPECT_FALSE(QFile::exists(second.file("/Ulmec.mdb")));
    EXPECT_TRUE(QFile::exists(second.file("/Envios")));

    const Settings settings = Settings::load(second.path());
    EXPECT_EQ(settings.engine, Engine::PostgreSQL);
    EXPECT_EQ(settings.server.database, server.database);
    EXPECT_EQ(settings.server.port, server.port);
    EXPECT_TRUE(settings.server.password.isEmpty());

    // What one folder writes the other reads.
    Database a, b;
    // Both folders open through MainLocation from their own settings. A row written by one
    // connection must be read by the other, and also by the query command's CSV output.
    MainLocation::of(first.path()).open(a);
    MainLocation::of(second.path()).open(b);
    a.exec("Insert Into Empresas (Codigo, Nombre) Values (?, ?)", {"950", "Compartida"});
    EXPECT_EQ(b.scalar("Select Nombre From Empresas Where Codigo=?", {"950"}).toString(), "Compartida");
    const CliRun query = runCli(second.path(), "query", {"Select Codigo, Nombre From Empresas Where Codigo='950'"});
    EXPECT_EQ(query.out, "Codigo,Nombre\n950,Compartida\n");
}

TEST_F(ServerSetup, RefusesADatabaseOfAnotherProgram)
{
    const ServerAddress server = fresh(false);
    {
        Database other;
        // The inner scope closes this connection before init runs against the foreign table.
        other.openServer(server);
        other.exec("Create Table facturas (numero integer)");
    }
    TestFolder folder(false);
    const CliRun run = runCli(folder.path(), "init", {"--server", urlOf(server)});
    // init exits with 1 and writes no settings file, so the folder stays as it was.
    // migrate-to-server refuses the same database too.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("tiene tablas de otro programa")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.file("/Cartavarra.ini")));
    const CliRun migrate = runCli(TestFolder().path(), "migrate-to-server", {urlOf(server)});
    EXPECT_EQ(migrate.code, 1);
}

TEST_F(ServerSetup, MigratesEveryRowInOneGo)
{
    // The rows are written to the folder's file in one transaction. The doubled apostrophe and the
    // empty Pesop check quoting and empty-number handling on the way to the server.
    TestFolder folder;
    {
        Database file;
        file.open(folder.file("/Ulmec.mdb"));
        Transaction t(file);
        file.exec("Insert Into Empresas (Codigo, Nombre) Values ('900', 'O''Brien')");
        file.exec("Insert Into Lista (Cliente, Obra, Frente, Lista, Fecha, Pesop) Values ('900', '1', 'F', 'L1', '2024-03-05', '')");
        for (int i = 1; i <= 450; ++i)
            file.exec("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Fila, Longitud) "
                      "Values ('FI', '900', '1', 'F', 'L1', 'E', ?, ?)",
                      {i, 100 + i});
        t.commit();
    }
    const ServerAddress server = fresh(false);
    // The command reports a row count per table, which must match the 450 detail rows and the
    // single company.
    const CliRun run = runCli(folder.path(), "migrate-to-server", {urlOf(server)});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("ListaD: 450 filas")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Empresas: 1 filas"));

    Database db;
    MainLocation::of(folder.path()).open(db);
    EXPECT_EQ(db.engine(), Engine::PostgreSQL);
    EXPECT_EQ(db.scalar("Select Nombre From Empresas").toString(), "O'Brien");
    EXPECT_EQ(db.scalar("Select Fecha From Lista").toString(), "2024-03-05");
    EXPECT_TRUE(db.scalar("Select Pesop From Lista").isNull()); // an empty number in the file is no number
    // The first detail row carries Longitud 101, that is, 100 plus the first loop index 1.
    EXPECT_EQ(db.scalar("Select Longitud From ListaD Order By rowid Limit 1").toInt(), 101);
    EXPECT_GT(db.scalar("Select Count(*) From Diametro").toInt(), 5);
}

TEST_F(ServerSetup, AValueTheServerCannotTakeStopsTheMigrationWithNothingCopied)
{
    TestFolder folder;
    {
        Database file;
        file.open(folder.file("/Ulmec.mdb"));
        // Longitud gets a text that is no number. The file keeps it, but the server cannot take
        // it.
        file.exec("Insert Into ListaD (Tipo, Cliente, Fila, Longitud) Values ('FI', '900', 1, 'doce')");
    }
    const ServerAddress server = fresh(false);
    const CliRun run = runCli(folder.path(), "migrate-to-server", {urlOf(server)});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("Longitud")) << run.err.toStdString();
    // The message names the column and quotes the value. Afterwards the server has no tables and
    // the folder still uses SQLite, so the failed migration left nothing behind.
    EXPECT_TRUE(run.err.contains("\"doce\"")) << run.err.toStdString();
    Database db;
    db.openServer(server);
    EXPECT_TRUE(db.tables().isEmpty());
    EXPECT_EQ(Settings::load(folder.path()).engine, Engine::SQLite);
}

TEST_F(ServerSetup, TellsWhyTheServerCannotBeReached)
{
    // A port where nobody answers: taken and closed again at once.
    int closedPort = 0;
    {
        // Binding to port 0 lets the system pick a free loopback port, and getsockname reads back
        // which one it was. Closing the socket without listening leaves a port where connections
        // are refused.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), size), 0);
        ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size), 0);
        closedPort = ntohs(address.sin_port);
        ::close(probe);
    }
    // Creates the login role only if it does not already exist, so the test can run again against
    // the same server.
    TestServer::instance().adminExec("Do $$ Begin If Not Exists (Select 1 From pg_roles Where rolname = 'cv_password_user') "
                                     "Then Create Role cv_password_user Login Password 'cv-secret'; End If; End $$");
    ServerAddress away = TestServer::instance().admin();
    away.port = closedPort;
    ServerAddress wrongPassword = TestServer::instance().admin();
    wrongPassword.user = "cv_password_user";
    wrongPassword.password = "not-the-secret";
    ServerAddress missing = TestServer::instance().admin();
    missing.database = "no_such_database";

    // Each case spoils one part of the admin address: the port, the password or the database name.
    const struct {
        ServerAddress address;
        const char* expected;
    } cases[] = {
        {away, "No se puede conectar con el servidor de la base de datos"},
        {wrongPassword, "rechazó el usuario o la contraseña"},
        {missing, "La base de datos no_such_database no existe"},
    };
    for (const auto& c : cases) {
        Database db;
        try {
            db.openServer(c.address);
            ADD_FAILURE() << "opened " << c.address.displayName().toStdString();
        } catch (const DbError& error) {
            // The Spanish message must give the cause, and it must never repeat the wrong password
            // that was supplied.
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.expected))) << error.description().toStdString();
            EXPECT_FALSE(error.description().contains("not-the-secret"));
        }
        // A failed open leaves the Database closed, not half-connected.
        EXPECT_FALSE(db.isOpen());
    }
    // The right password opens.
    ServerAddress right = wrongPassword;
    right.password = "cv-secret";
    Database db;
    db.openServer(right);
    EXPECT_TRUE(db.isOpen());
}

TEST_F(ServerSetup, AConnectionDroppedHalfWayLosesTheSaveAndTheNextTryWorks)
{
    const ServerAddress server = fresh(true);
    Database db;
    db.openServer(server);
    const int before = db.scalar("Select Count(*) From Empresas").toInt();
    // pg_backend_pid gives this connection's server process, which the admin connection then ends
    // in the middle of the transaction.
    const int session = db.scalar("Select pg_backend_pid()").toInt();
    try {
        Transaction t(db);
        db.exec("Insert Into Empresas (Codigo, Nombre) Values (?, ?)", {"960", "A medias"});
        TestServer::instance().adminExec(QStringLiteral("Select pg_terminate_backend(%1)").arg(session));
        // This insert or the commit meets the dropped connection and throws DbError. Reaching FAIL
        // would mean the loss went unnoticed.
        db.exec("Insert Into Empresas (Codigo, Nombre) Values (?, ?)", {"961", "A medias"});
        t.commit();
        FAIL() << "the dropped connection must fail the save";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.sentence().contains("Se perdió la conexión con el servidor")) << error.description().toStdString();
    }
    // The program keeps running: the next statement connects anew.
    EXPECT_EQ(db.scalar("Select Count(*) From Empresas").toInt(), before);
    Transaction t(db);
    db.exec("Insert Into Empresas (Codigo, Nombre) Values (?, ?)", {"960", "Otra vez"});
    t.commit();
    EXPECT_EQ(db.scalar("Select Count(*) From Empresas").toInt(), before + 1);
}
