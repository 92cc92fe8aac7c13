// Several users on one site at once, on each engine of the main database:
// the site counter never hands one code out twice, a company mark number
// typed by two users before either saves ends up on one bar only, and each
// user's mark register is the user's own.
#include "barlist/BarGrid.h"
#include "barlist/ElementVersion.h"
#include "barlist/MarkClaims.h"
#include "barlist/MarkRegister.h"
#include "barlist/Marks.h"
#include "clients/SiteRecords.h"
#include "data/Database.h"
#include "data/MainDatabase.h"
#include "forms/AppContext.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QSet>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace cv::test {

namespace {

class SharedSiteTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        CV_NEEDS_SERVER(GetParam());
        open(a);
        open(b);
        a.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
    }
    void open(Database& db) { MainLocation::of(folder.path()).open(db); }

    // One save of an element's single bar, as the editor's save does it.
    void save(const Database& db, BarGrid& bars, const QString& element, const std::array<double, 15>& dims)
    {
        const ElementKey key{{"900", "2", "Unico", "L1"}, element, "1", "1"};
        Transaction t(db);
        claimCompanyMarks(db, bars, key);
        db.exec("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Fila,MarcaL,L1,L2) "
                "Values ('FI','900','2','Unico','L1',?,'1','1',1,?,?,?)",
                {element, bars.text(BarGrid::CompanyMark, 1), dims[0], dims[1]});
        keepNewMarks(db);
        t.commit();
    }

    TestFolder folder{GetParam()};
    Database a, b;
};

} // namespace

TEST_P(SharedSiteTest, TwoUsersAddingSitesAtOnceNeverShareACode)
{
    constexpr int PerUser = 12;
    const auto addSites = [this](const char* who) {
        Database db;
        open(db);
        for (int i = 0; i < PerUser; ++i)
            SiteRecords(db).create("900", QStringLiteral("%1 %2").arg(QLatin1String(who)).arg(i));
    };
    std::thread first(addSites, "Ana"), second(addSites, "Beto");
    first.join();
    second.join();
    QSet<QString> codes;
    QSqlQuery q = a.exec("Select Codigo From Obras Where Empresa='900'");
    while (q.next())
        codes << q.value(0).toString();
    EXPECT_EQ(codes.size(), 2 * PerUser);
    EXPECT_EQ(a.scalar("Select Count(*) From Obras Where Empresa='900'").toInt(), 2 * PerUser);
    EXPECT_EQ(a.scalar("Select Consecutivo From Empresas Where Codigo='900'").toInt(), 2 + 2 * PerUser);
}

TEST_P(SharedSiteTest, AMarkNumberTypedByTwoUsersEndsUpOnOneBar)
{
    rebuildMarkRegister(a, "900", "2");
    rebuildMarkRegister(b, "900", "2");
    const std::array<double, 15> ana{25, 275}, beto{30, 270};
    BarGrid anaBars, betoBars;
    anaBars.reset(2);
    betoBars.reset(2);
    // Neither has saved: both are offered the same next number.
    anaBars.setText(BarGrid::CompanyMark, 1, assignCompanyMark(a, "900", "2", "4300L", ana, 20).text);
    betoBars.setText(BarGrid::CompanyMark, 1, assignCompanyMark(b, "900", "2", "4300L", beto, 20).text);
    ASSERT_EQ(anaBars.text(BarGrid::CompanyMark, 1), "4300L1");
    ASSERT_EQ(betoBars.text(BarGrid::CompanyMark, 1), "4300L1");

    save(a, anaBars, "Viga", ana);
    save(b, betoBars, "Columna", beto);

    // The second save moved to the next free number, in the grid and the rows.
    EXPECT_EQ(anaBars.text(BarGrid::CompanyMark, 1), "4300L1");
    EXPECT_EQ(betoBars.text(BarGrid::CompanyMark, 1), "4300L2");
    EXPECT_EQ(a.scalar("Select MarcaL From ListaD Where Elemento='Columna'").toString(), "4300L2");
    EXPECT_EQ(a.scalar("Select Count(Distinct MarcaL) From ListaD").toInt(), 2);
    // Each user's register knows the number now; the same bar typed again keeps its mark.
    EXPECT_EQ(assignCompanyMark(b, "900", "2", "4300L", beto, 20).text, "4300L2");
}

// The record of who saved what is made by the first save of a folder; two
// users whose first saves overlap both get theirs recorded.
TEST_P(SharedSiteTest, TheFirstSavesOfTwoUsersAtOnceBothGoThrough)
{
    std::atomic<int> failures = 0;
    const auto saveOnce = [&](const char* element, unsigned long pauseMs) {
        AppContext context;
        open(context.mainDb);
        try {
            Transaction transaction(context.mainDb);
            ElementVersion version(context, ElementKey{{"900", "2", "Unico", "L1"}, element, "1", "1"}, "FI");
            version.recordSave();
            QThread::msleep(pauseMs); // the first keeps its new table uncommitted a while
            transaction.commit();
        } catch (const DbError&) {
            ++failures;
        }
    };
    std::thread first(saveOnce, "Viga", 400);
    QThread::msleep(150);
    std::thread second(saveOnce, "Muro", 0);
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(a.scalar("Select Count(*) From GrabacionElemento").toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, SharedSiteTest, bothEngines(), engineName);

} // namespace cv::test
