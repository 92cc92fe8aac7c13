#pragma once
// A fresh application folder in a temporary directory, with a ready main
// database (schema and catalogue) copied from one made once per test run.
#include "forms/AppContext.h"
#include "forms/ScriptHost.h"
#include "forms/ScriptedDialogs.h"

#include "data/ServerAddress.h"
#include "data/SqlDialect.h"

#include <QTemporaryDir>
#include <memory>

namespace cv::test {

class TestFolder {
public:
    // `withDatabase` false leaves the folder empty.
    explicit TestFolder(bool withDatabase = true);
    // A folder whose main database is of `engine`: a file as above, or a
    // fresh database on the test run's server, named in the folder's
    // settings and dropped with the folder.
    explicit TestFolder(Engine engine);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    Engine engine() const { return m_engine; }
    const ServerAddress& server() const { return m_server; }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.path() + name; }
    void write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
    Engine m_engine = Engine::SQLite;
    ServerAddress m_server;
};

// A program context on a test folder, talking through ScriptedDialogs and
// hosting windows as models; the main database is opened when present.
struct TestSession {
    explicit TestSession(const TestFolder& folder, bool openDatabase = true);
    ScriptedDialogs dialogs;
    AppContext context;
    std::unique_ptr<ScriptHost> host;
};

// Runs a script through the run-script machinery and returns its transcript.
struct ScriptOutcome {
    int result;
    QStringList transcript;
    QStringList errors;
};
ScriptOutcome runScript(const TestFolder& folder, const QString& script);

} // namespace cv::test
