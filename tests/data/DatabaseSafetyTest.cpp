// The data layer under the faults a desktop user meets: another program
// writing the same file, a full or damaged file, a journal left by a program
// that died, and text that is not whole characters.
#include "data/Database.h"
#include "data/IntegrityCheck.h"
#include "data/ReadOnlyQuery.h"
#include "data/UserText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace cv;

namespace {

struct Folder {
    QTemporaryDir dir;
    QString path(const char* name = "/t.db") const { return dir.path() + QString::fromLatin1(name); }
    // A table with an index and some rows.
    QString make(const char* name = "/t.db")
    {
        Database db;
        db.open(path(name), Database::Mode::ReadWrite, true);
        db.exec("Create Table ListaD (Lista Text, Elemento Text, Fila Numeric)");
        db.exec("Create Index ListaD_Lista On ListaD (Lista, Elemento)");
        Transaction t(db);
        for (int i = 0; i < 200; ++i)
            db.exec("Insert Into ListaD Values (?, ?, ?)", {QStringLiteral("Lista%1").arg(i % 7), QStringLiteral("ZZZZ%1").arg(i), i});
        t.commit();
        return path(name);
    }
};

bool validUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

TEST(UserText, LimitsCountCharactersAUserSees)
{
    const QString brick = QString::fromUtf8("🧱");
    const QString family = QString::fromUtf8("👩‍👩‍👧");
    const QString typed = QString(15, u'x') + brick + brick + brick; // 18 characters, 21 UTF-16 units
    EXPECT_EQ(visibleLength(typed), 18);
    EXPECT_EQ(leftVisible(typed, 16), QString(15, u'x') + brick);
    EXPECT_EQ(leftVisible(QString(19, u'x') + brick + brick, 20), QString(19, u'x') + brick);
    EXPECT_EQ(visibleLength(family + QString::fromUtf8("é")), 2); // a joined emoji and an e with its accent
    EXPECT_EQ(leftVisible(QStringLiteral("e\u0301e\u0301"), 1), QStringLiteral("e\u0301"));
    EXPECT_TRUE(leftVisible(QString(10000, u'x') + brick, 20).isValidUtf16());

    const QString broken = QStringLiteral("ab") + QChar(0xD83E) + QStringLiteral("c") + QChar(0xDDF1);
    EXPECT_EQ(wellFormed(broken), QStringLiteral("abc"));
    EXPECT_EQ(wellFormed(brick), brick);
    EXPECT_EQ(oneLineText(QStringLiteral("a\tb\nc") + QChar(0) + QStringLiteral("d\x7f")), QStringLiteral("abcd"));
}

TEST(DatabaseSafety, HalfACharacterNeverReachesTheFile)
{
    Folder f;
    Database db;
    db.open(f.make());
    const QString half = QString(15, u'x') + QChar(0xD83E);
    db.exec("Insert Into ListaD Values (?, 'e', 1)", {half});
    const QByteArray bytes = db.scalar("Select Cast(Lista As Blob) From ListaD Where Fila=1 And Elemento='e'").toByteArray();
    EXPECT_TRUE(validUtf8(bytes)) << bytes.toHex().toStdString();
    EXPECT_EQ(QString::fromUtf8(bytes), QString(15, u'x'));
}

TEST(DatabaseSafety, EngineErrorsAreSpanishWithTheEngineTextOnASecondLine)
{
    Folder f;
    Database db;
    db.open(f.make());
    try {
        db.exec("Select * From ListaD1");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sentence(), QStringLiteral("Falta la tabla ListaD1 en la base de datos."));
        EXPECT_EQ(e.description(), QStringLiteral("Falta la tabla ListaD1 en la base de datos.\nno such table: ListaD1 (error 1)"));
        EXPECT_EQ(e.userText(), e.description()); // the number is not glued on
    }
    Database reader;
    reader.open(f.path(), Database::Mode::ReadOnly);
    try {
        reader.exec("Delete From ListaD");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().startsWith("La base de datos está abierta solo para lectura")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("\nattempt to write a readonly database (error 8)")) << e.description().toStdString();
    }
    EXPECT_EQ(db.scalar("Select count(*) From ListaD").toInt(), 200);
}

TEST(DatabaseSafety, AWriterWaitsForAnotherProgramsWriteInsteadOfFailing)
{
    Folder f;
    const QString path = f.make();
    Database first, second;
    first.open(path);
    second.open(path);
    // Both read first, as a save does: deferred transactions would deadlock
    // here and one would fail at once with "database is locked".
    auto holder = std::make_unique<Transaction>(first);
    first.exec("Delete From ListaD Where Fila=0");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->commit();
    });
    QElapsedTimer timer;
    timer.start();
    {
        Transaction t(second);
        EXPECT_GE(timer.elapsed(), 250);
        second.exec("Delete From ListaD Where Fila=1");
        t.commit();
    }
    release.join();
    EXPECT_EQ(second.scalar("Select count(*) From ListaD").toInt(), 198);
}

TEST(DatabaseSafety, ALockHeldTooLongIsBusyNotAnInvalidDatabase)
{
    Folder f;
    const QString path = f.make();
    Database holder;
    holder.open(path);
    // A program that keeps the file to itself (the lock stays after its
    // first write); this one waits the busy time-out, then gives up.
    holder.exec("pragma locking_mode = exclusive");
    holder.exec("Delete From ListaD Where Fila=0");
    Database other;
    try {
        other.open(path);
        other.exec("Select count(*) From ListaD");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.description().contains("no es una base de datos válida")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("ocupada por otro programa")) << e.description().toStdString();
    }
}

TEST(DatabaseSafety, IntegrityCheckFindsAFileCutShortAndADamagedIndex)
{
    Folder f;
    const QString path = f.make();
    {
        Database db;
        db.open(path);
        EXPECT_TRUE(checkIntegrity(db).sound);
    }
    QFile::copy(path, f.path("/short.db"));
    QFile::resize(f.path("/short.db"), QFileInfo(path).size() - 1);
    Database shortDb;
    shortDb.open(f.path("/short.db"));
    const IntegrityReport cut = checkIntegrity(shortDb);
    EXPECT_FALSE(cut.sound);
    EXPECT_TRUE(damagedDatabaseText(f.path("/short.db"), cut).startsWith("La base de datos short.db está dañada"));

    // One index entry changed on disk: its row is missing from the index.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.lastIndexOf("ZZZZ199");
    ASSERT_GT(at, 0);
    bytes[at] = 'Y';
    file.seek(0);
    file.write(bytes);
    file.close();
    Database damaged;
    damaged.open(path);
    const IntegrityReport report = checkIntegrity(damaged);
    EXPECT_FALSE(report.sound);
    EXPECT_FALSE(report.findings.isEmpty());
    EXPECT_THROW(requireSound(damaged), DbError);
}

TEST(DatabaseSafety, ReadOnlyUseRollsBackAJournalLeftByADeadProgramAndWritesNothing)
{
    Folder f;
    const QString path = f.make();
    // A program that died in the middle of a save: its journal is "hot".
    const QString journal = path + "-journal";
    {
        Database db;
        db.open(path);
        db.exec("Create Table Filler (x)");
        // A small cache spills the change into the file before the commit.
        db.exec("pragma cache_size = 2");
        Transaction t(db);
        db.exec("Delete From ListaD");
        for (int i = 0; i < 40; ++i)
            db.exec("Insert Into Filler Values (randomblob(3000))");
        // Copy the file and its journal as they are now: the state a crash leaves.
        QFile::copy(path, f.path("/crash.db"));
        QFile::copy(journal, f.path("/crash.db-journal"));
    }
    ASSERT_TRUE(QFile::exists(f.path("/crash.db-journal")));
    const QueryResult result = readOnlyQuery(f.path("/crash.db"), "Select count(*) From ListaD");
    EXPECT_EQ(result.rows, QList<QStringList>({{"200"}}));
    EXPECT_FALSE(QFile::exists(f.path("/crash.db-journal"))); // rolled back, so every reader sees the old rows
    // Reading only: what a caller types can change nothing, not even through a CTE.
    EXPECT_THROW(readOnlyQuery(f.path("/crash.db"), "With x As (Select 1) Delete From ListaD"), DbError);
    EXPECT_EQ(readOnlyQuery(f.path("/crash.db"), "Select count(*) From ListaD").rows.first().first(), "200");
}
