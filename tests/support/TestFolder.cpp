/*
 * Builds throw-away application folders and runs the program on them. A template main database is
 * made once per process and copied into each file-based folder. The Engine constructor instead
 * names a fresh server database in the folder's settings, and the destructor drops it. TestSession
 * wires an AppContext to scripted dialogs and a ScriptHost and opens the main database. runScript
 * lets startProgram do the opening under a ScriptRunner and collects the transcript and errors.
 */
#include "support/TestFolder.h"

#include "data/MainDatabase.h"
#include "forms/ScriptRunner.h"
#include "support/TestServer.h"
#include "shell/AppFolder.h"
#include "shell/Startup.h"

#include <QFile>
#include <stdexcept>

namespace cv::test {

namespace {
const QString& templateDatabase()
{
    // Both statics live until the process ends. The lambda runs on the first call only, so every
    // folder copies the same file.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/Ulmec.mdb");
        createMainDatabase(file);
        return file;
    }();
    return path;
}
} // namespace

TestFolder::TestFolder(bool withDatabase)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    if (withDatabase && !QFile::copy(templateDatabase(), file(QStringLiteral("/Ulmec.mdb"))))
        throw std::runtime_error("cannot copy the template database");
    // Runs whether or not a copy was made. With no database it acts on a file that is not there.
    QFile::setPermissions(file(QStringLiteral("/Ulmec.mdb")), QFile::ReadOwner | QFile::WriteOwner);
}

TestFolder::TestFolder(Engine engine)
    : TestFolder(engine == Engine::SQLite || !TestServer::instance().available())
{
    // Without a server the folder falls back to a file; the test skips in its SetUp.
    if (engine == Engine::SQLite || !TestServer::instance().available())
        return;
    // m_engine becomes PostgreSQL only here, so the destructor drops a database only for folders
    // that made one.
    m_engine = engine;
    m_server = TestServer::instance().freshDatabase();
    Settings settings;
    settings.engine = Engine::PostgreSQL;
    settings.server = m_server;
    if (!settings.save(path()))
        throw std::runtime_error("cannot write the settings");
}

TestFolder::~TestFolder()
{
    if (m_engine == Engine::PostgreSQL)
        TestServer::instance().drop(m_server);
}

void TestFolder::write(const QString& name, const QByteArray& content) const
{
    QFile out(file(name));
    // A short write counts as a failure as well as a failed open.
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
        throw std::runtime_error("cannot write test file");
}

TestSession::TestSession(const TestFolder& folder, bool openDatabase)
{
    context.appPath = folder.path();
    context.dialogs = &dialogs;
    host = std::make_unique<ScriptHost>(context);
    // The host is built from the context before the context points back at it, so the host must
    // not use context.host while being constructed.
    context.host = host.get();
    context.mainDbPath = folder.file(QStringLiteral("/Ulmec.mdb"));
    context.settings = Settings::load(folder.path());
    const MainLocation location = MainLocation::of(folder.path(), context.settings);
    if (location.engine == Engine::PostgreSQL)
        context.mainDbPath = location.name();
    if (openDatabase && location.present())
        location.open(context.mainDb);
}

ScriptOutcome runScript(const TestFolder& folder, const QString& script)
{
    ScriptedDialogs dialogs;
    AppContext context;
    context.appPath = folder.path();
    context.settings = Settings::load(folder.path());
    context.dialogs = &dialogs;
    // The locale is fixed so a run does not depend on the machine's. Scripts that need another
    // locale set one themselves.
    context.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    ScriptHost host(context);
    context.host = &host;
    // Opening the database and everything else is left to startProgram, called by the runner, so
    // the script sees a real start-up.
    ScriptRunner runner(context, dialogs, host, [&context] { startProgram(context); });
    ScriptOutcome outcome;
    runner.setErrorOutput([&outcome](const QString& line) { outcome.errors << line; });
    outcome.result = runner.run(script);
    outcome.transcript = dialogs.transcript();
    return outcome;
}

} // namespace cv::test
