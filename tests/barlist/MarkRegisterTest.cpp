/*
 * Covers two steps. splitMarkSuffix splits a company mark into its base and a final sequence
 * number. rebuildMarkRegister fills ValidaMarca from the ListaD bars of one client and site. Each
 * fixture test writes bars straight into ListaD, rebuilds, and compares the whole register as
 * text.
 */
#include "barlist/MarkRegister.h"
#include "data/Database.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

// The cases show that one or two final digits become the number ("4300L12" gives 12). "4300",
// "12.5" and the empty mark come back whole, with number 0 and split false.
TEST(MarkSuffix, SplitsOneOrTwoFinalDigits)
{
    struct Case {
        QString mark, base;
        int number;
        bool split;
    };
    const std::vector<Case> cases = {{"4300L", "4300L", 0, false}, {"4300L1", "4300L", 1, true},
                                     {"4300L12", "4300L", 12, true}, {"4300", "4300", 0, false},
                                     {"12.5", "12.5", 0, false},   {"A5", "A", 5, true},
                                     {"AB-5", "AB-", 5, true},     {"", "", 0, false}};
    for (const Case& c : cases) {
        const MarkSuffix s = splitMarkSuffix(c.mark);
        EXPECT_EQ(s.mark, c.base) << c.mark.toStdString();
        EXPECT_EQ(s.number, c.number) << c.mark.toStdString();
        EXPECT_EQ(s.split, c.split) << c.mark.toStdString();
    }
}

class MarkRegisterTest : public ::testing::Test {
protected:
    void SetUp() override { db.open(folder.file("/Ulmec.mdb")); }
    // Every bar goes into list L1 of the front 'Unico'. A null mark is bound as SQL NULL, so the
    // bar has no company mark at all.
    void bar(const QString& client, const QString& site, const QString& mark, double l1 = 0, const QString& kind = "FI")
    {
        db.exec("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,MarcaL,L1) Values (?,?,?,'Unico','L1',?,?)",
                {kind, client, site, mark.isNull() ? QVariant() : QVariant(mark), l1});
    }
    // Each register row reads as Cliente/Obra/Marca/Numero/L1, with a null Numero written "null".
    // The sort order keeps the expected lists stable.
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = db.exec("Select Cliente,Obra,Marca,Numero,L1 From ValidaMarca Order By Marca,Numero,L1");
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                         q.value(3).isNull() ? "null" : q.value(3).toString(), q.value(4).toString());
        return out;
    }
    test::TestFolder folder;
    Database db;
};

// The expected rows show four things. Only FI bars enter the register, and the duplicate 4300L12
// yields one row. A mark without a suffix gets a null number. "4300" keeps its digits as the mark.
TEST_F(MarkRegisterTest, KeepsTheMarkAndItsSequenceNumberApart)
{
    bar("C1", "2", "4300L", 100);
    bar("C1", "2", "4300L1", 110);
    bar("C1", "2", "4300L12", 120);
    bar("C1", "2", "4300L12", 120); // a repeated combination counts once
    bar("C1", "2", "4300", 5);      // all digits: left whole
    bar("C1", "2", "PS1", 1, "PS");  // other row kinds stay out
    rebuildMarkRegister(db, "C1", "2");
    EXPECT_EQ(rows(), QStringList({"C1/2/4300/null/5", "C1/2/4300L/null/100", "C1/2/4300L/1/110", "C1/2/4300L/12/120"}));
}

// The second rebuild leaves only C2's rows, so each rebuild replaces the register instead of
// adding to it.
TEST_F(MarkRegisterTest, ChoosingAnotherSiteEmptiesTheRegister)
{
    bar("C1", "2", "4300L1");
    bar("C2", "2", "5200U3");
    rebuildMarkRegister(db, "C1", "2");
    rebuildMarkRegister(db, "C2", "2");
    EXPECT_EQ(rows(), QStringList({"C2/2/5200U/3/0"}));
}

// A bar with a null company mark gives a row with an empty mark and a null number.
TEST_F(MarkRegisterTest, ASplitNeverCatchesTheRowsOfAnotherMark)
{
    // "A123" becomes "A1" with 23 while the mark "A1" itself waits its turn.
    bar("C1", "2", "A123", 1);
    bar("C1", "2", "A1", 2);
    bar("C1", "2", QString(), 3); // a bar without company mark
    rebuildMarkRegister(db, "C1", "2");
    EXPECT_EQ(rows(), QStringList({"C1/2//null/3", "C1/2/A/1/2", "C1/2/A1/23/1"}));
}

// The quoted key is compared as a plain value, so the C1 bar stays out of the register.
TEST_F(MarkRegisterTest, HostileSiteKeysOnlyMatchThemselves)
{
    bar("x' or '1'='1", "2", "4300L1");
    bar("C1", "2", "4300L2");
    rebuildMarkRegister(db, "x' or '1'='1", "2");
    EXPECT_EQ(rows(), QStringList({"x' or '1'='1/2/4300L/1/0"}));
}
