// Whole editor sessions replayed from scripts in sessions/: their transcripts
// (every box, every grid shown, every row stored) must stay as recorded. Set
// CV_RECORD_SESSIONS=1 to write the transcripts anew after a deliberate change
// of behaviour, and read the difference before committing it.
#include "data/Database.h"
#include "data/MainDatabase.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace cv;

namespace {

const QString SessionsDir = QStringLiteral(CV_SESSIONS_DIR);

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

class SessionTranscript : public ::testing::TestWithParam<std::string> {};

TEST_P(SessionTranscript, StaysAsRecorded)
{
    const QString name = QString::fromStdString(GetParam());
    test::TestFolder folder;
    {
        Database db;
        db.open(folder.file(QStringLiteral("/Ulmec.mdb")));
        for (const QString& statement : readText(SessionsDir + QStringLiteral("/fixture.sql")).split(u';'))
            if (!statement.trimmed().isEmpty())
                db.exec(statement);
    }
    const auto outcome = test::runScript(folder, readText(SessionsDir + u'/' + name + QStringLiteral(".script")));
    const QString transcript = outcome.transcript.join(u'\n') + u'\n';
    const QString expectedPath = SessionsDir + u'/' + name + QStringLiteral(".transcript");
    if (qEnvironmentVariableIntValue("CV_RECORD_SESSIONS") == 1) {
        QFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(transcript.toUtf8());
    }
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join(u'\n').toStdString();
    EXPECT_EQ(transcript.toStdString(), readText(expectedPath).toStdString());
}

// The same sessions with the main database on a PostgreSQL server: every
// box, grid and stored row as recorded on SQLite.
class SessionOnServer : public ::testing::TestWithParam<std::string> {};

TEST_P(SessionOnServer, GivesTheRecordedTranscript)
{
    CV_NEEDS_SERVER(Engine::PostgreSQL);
    const QString name = QString::fromStdString(GetParam());
    test::TestFolder folder(Engine::PostgreSQL);
    {
        Database db;
        MainLocation::of(folder.path()).open(db);
        for (const QString& statement : readText(SessionsDir + QStringLiteral("/fixture.sql")).split(u';'))
            if (!statement.trimmed().isEmpty())
                db.exec(statement);
    }
    const auto outcome = test::runScript(folder, readText(SessionsDir + u'/' + name + QStringLiteral(".script")));
    const QString transcript = outcome.transcript.join(u'\n') + u'\n';
    EXPECT_EQ(outcome.result, 0) << outcome.errors.join(u'\n').toStdString();
    EXPECT_EQ(transcript.toStdString(), readText(SessionsDir + u'/' + name + QStringLiteral(".transcript")).toStdString());
}

std::vector<std::string> sessionNames()
{
    std::vector<std::string> names;
    for (const QString& file : QDir(SessionsDir).entryList({QStringLiteral("*.script")}, QDir::Files, QDir::Name))
        names.push_back(file.chopped(7).toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Editor, SessionTranscript, ::testing::ValuesIn(sessionNames()),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Editor, SessionOnServer, ::testing::ValuesIn(sessionNames()),
                         [](const auto& info) { return info.param; });

} // namespace
