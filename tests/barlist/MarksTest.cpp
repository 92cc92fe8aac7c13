/*
 * Tests how marks are read and built. PartirMarca reads diameter, shape and length from a typed
 * mark, and companyMarkPrefix builds a mark from a bar. assignCompanyMark numbers bars whose
 * dimensions differ, per client and site, through the register in the main database. The numbering
 * tests run once for each database engine.
 */
#include "barlist/MarkRegister.h"
#include "barlist/Marks.h"
#include "data/Database.h"
#include "data/MainDatabase.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
// Numbering reads and writes the register: on each engine of the main database.
class CompanyMarkNumbers : public testing::TestWithParam<Engine> {
protected:
    // Opens the main database of the parameter's engine in the test folder.
    void SetUp() override
    {
        CV_NEEDS_SERVER(GetParam());
        MainLocation::of(folder.path()).open(db);
    }
    test::TestFolder folder{GetParam()};
    Database db;
};
} // namespace

// A factor of 100 reads the length in metres, so "43.5L" gives 350 cm. A "G" right after the
// diameter digits marks wire, with the diameter in millimetres: "55G" is "5.5mm".
TEST(PartirMarca, ReadsBarsBarTenWireAndMetres)
{
    struct Case {
        QString mark;
        int factor;
        bool ok;
        QString diameter, shape;
        double length;
        bool wire;
    };
    const std::vector<Case> cases = {
        {"4300L", 1, true, "4", "L", 300, false},
        {"43L", 100, true, "4", "L", 300, false},
        {"43.5L", 100, true, "4", "L", 350, false},
        {"10600U", 1, true, "10", "U", 600, false},
        {"55G300L", 1, true, "5.5mm", "L", 300, true},
        {"6G250U", 1, true, "6mm", "U", 250, true},
        {"3100EA", 1, true, "3", "EA", 100, false},
        {"4300LG", 1, true, "4", "LG", 300, false}, // the G of the shape letters is not wire
        {"4L", 1, false, "", "", 0, false},
        {"4ABL", 1, false, "", "", 0, false},
        {"XG300L", 1, false, "", "", 0, false},
        {"A300L", 1, false, "", "", 0, false},
    };
    for (const Case& c : cases) {
        const ParsedMark m = PartirMarca(c.mark, c.factor);
        EXPECT_EQ(m.ok, c.ok) << c.mark.toStdString();
        if (!c.ok)
            continue;
        EXPECT_EQ(m.diameter, c.diameter) << c.mark.toStdString();
        EXPECT_EQ(m.shapePart, c.shape) << c.mark.toStdString();
        EXPECT_DOUBLE_EQ(m.lengthCm, c.length) << c.mark.toStdString();
        EXPECT_EQ(m.wire, c.wire) << c.mark.toStdString();
    }
}

// "3101E" parses with an odd length of 101 cm. The stirrup check is what later refuses it in the
// editor.
TEST(PartirMarca, StirrupsOfOddLength)
{
    const ParsedMark odd = PartirMarca("3101E");
    ASSERT_TRUE(odd.ok);
    EXPECT_TRUE(isStirrupShape(odd.shapePart));
    EXPECT_EQ(static_cast<long long>(odd.lengthCm) % 2, 1);
    EXPECT_EQ(static_cast<long long>(PartirMarca("3100E").lengthCm) % 2, 0);
    EXPECT_FALSE(isStirrupShape("L"));
}

// W60 gives a plain prefix, and the other grades insert "G" after the diameter, which loses its
// "mm". Lengths round half to even: 250.5 gives 250 and 251.5 gives 252.
TEST(CompanyMark, PrefixRoundsHalvesToEvenAndMarksOtherGrades)
{
    EXPECT_EQ(companyMarkPrefix("4", "W60", 300, "L"), "4300L");
    EXPECT_EQ(companyMarkPrefix("4", "A37", 300, "L"), "4G300L");
    EXPECT_EQ(companyMarkPrefix("5.5mm", "A485", 250.5, "U"), "5.5G250U");
    EXPECT_EQ(companyMarkPrefix("4", "W60", 251.5, "U"), "4252U");
}

TEST_P(CompanyMarkNumbers, NumbersFollowTheFirstFiveDimensionsPerSite)
{
    EXPECT_FALSE(shapeLetters(db, "103A").isEmpty());
    EXPECT_EQ(shapeLetters(db, "103A"), shapeLetters(db, "103"));

    const double hook = 20;
    // The first value of each array is the hook, the second the next dimension, and the remaining
    // elements are zero.
    std::array<double, 15> first{hook, 280};
    std::array<double, 15> second{25, 275};
    std::array<double, 15> third{30, 270};
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", first, hook).text, "4300L");
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", second, hook).text, "4300L1");
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", third, hook).text, "4300L2");
    // Dimensions already registered return their earlier mark, with registered false because
    // nothing new is stored.
    const CompanyMark again = assignCompanyMark(db, "C1", "2", "4300L", first, hook);
    EXPECT_EQ(again.text, "4300L");
    EXPECT_FALSE(again.registered);
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", second, hook).text, "4300L1");
    // Another site numbers on its own.
    EXPECT_EQ(assignCompanyMark(db, "C1", "3", "4300L", second, hook).text, "4300L1");
    // A register rebuilt from stored rows leaves unsaved dimensions null; they match 0.
    db.exec("Insert Into ValidaMarca (Cliente,Obra,Marca,Numero,L1) Values ('C1','4','4300R',Null,300)");
    // This straight bar has only L1 = 300 and a hook of 0, so it matches the inserted row with the
    // null number and keeps the bare mark.
    std::array<double, 15> straight{300};
    EXPECT_EQ(assignCompanyMark(db, "C1", "4", "4300R", straight, 0).text, "4300R");
}

TEST_P(CompanyMarkNumbers, ANewBarNeverTakesANumberInUse)
{
    // Two numbered bars of the site, with numbers 1 and 2 missing in between.
    const char* insert = "Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Marca,Fila,MarcaL,L1,L2) "
                         "Values ('FI','C1','2','Unico','L1','Viga','1','1',?,?,?,?,?)";
    // These bars store marks 4300L3 and 4300L12 with different dimensions.
    db.exec(insert, {"1", 1, "4300L3", 30, 270});
    db.exec(insert, {"2", 2, "4300L12", 35, 265});
    rebuildMarkRegister(db, "C1", "2");
    std::array<double, 15> other{40, 260};
    // New dimensions take the number after the highest in use, 13 and then 14. The gaps 1, 2 and 4
    // to 11 are not reused.
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", other, 20).text, "4300L13");
    std::array<double, 15> yetAnother{45, 255};
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", yetAnother, 20).text, "4300L14");
    // The bars already numbered keep their numbers.
    std::array<double, 15> third{30, 270};
    EXPECT_EQ(assignCompanyMark(db, "C1", "2", "4300L", third, 20).text, "4300L3");
}

// Every CompanyMarkNumbers test runs once per engine, named by test::engineName.
INSTANTIATE_TEST_SUITE_P(Engines, CompanyMarkNumbers, test::bothEngines(), test::engineName);
