#pragma once
// The throw-away PostgreSQL cluster of a test run. Under ctest a fixture
// starts it once (tests/support/pg-cluster.sh) and writes where it is; a test
// binary run on its own starts one for itself and stops it at exit. Each test
// gets a fresh database copied from the template that holds the schema and
// catalogue, dropped again when the test ends.
#include "data/ServerAddress.h"
#include "data/SqlDialect.h"

#include <QString>
#include <gtest/gtest.h>

namespace cv::test {

class TestServer {
public:
    static TestServer& instance();
    bool available() const { return m_port > 0; }
    // Why no server could be started.
    const QString& whyNot() const { return m_why; }
    int port() const { return m_port; }
    // A new database: a copy of the template (schema and catalogue) or empty.
    ServerAddress freshDatabase(bool withSchema = true);
    void drop(const ServerAddress& database);
    // The cluster's administrator on its maintenance database.
    ServerAddress admin() const;
    // Runs a statement as the administrator (creating roles, ending sessions).
    void adminExec(const QString& sql);

private:
    TestServer();
    ~TestServer();
    int m_port = 0;
    QString m_why;
    QString m_ownState; // a cluster this process started, stopped at exit
};

// A database of the engine for a parameterised test; the server one is
// dropped with the object.
class EngineDatabase {
public:
    explicit EngineDatabase(Engine engine, const QString& sqlitePath);
    ~EngineDatabase();
    Engine engine;
    QString path;
    ServerAddress server;
};

// Names the engines in parameterised tests: ".../SQLite", ".../PostgreSQL".
std::string engineName(const testing::TestParamInfo<Engine>& info);
inline auto bothEngines() { return testing::Values(Engine::SQLite, Engine::PostgreSQL); }

} // namespace cv::test

// Skips the test, saying why, when it needs a server and none could be started.
#define CV_NEEDS_SERVER(engine)                                                                              \
    do {                                                                                                     \
        if ((engine) == ::cv::Engine::PostgreSQL && !::cv::test::TestServer::instance().available())         \
            GTEST_SKIP() << "sin servidor PostgreSQL: "                                                      \
                         << ::cv::test::TestServer::instance().whyNot().toStdString();                       \
    } while (0)
