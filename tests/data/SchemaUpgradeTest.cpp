// A database made before the mandrels existed gets them when it is opened,
// once, and keeps every row it had.
#include "data/Database.h"
#include "data/SchemaUpgrade.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

TEST(SchemaUpgrade, AnEarlierDatabaseGetsTheMandrelsOfEachSizeOnce)
{
    test::TestFolder folder(false);
    Database db;
    db.open(folder.file("/Ulmec.mdb"), Database::Mode::ReadWrite, true);
    // The table as the first version made it, with a size the catalogue does not know.
    db.exec("Create Table Diametro (Codigo TEXT, Nombre TEXT, Orden NUMERIC, PesoU NUMERIC)");
    db.exec("Insert Into Diametro Values ('4', '4', 17, 0.994), ('9', '9', 12, 5.06), ('12mm', '12mm', 0, 0.888)");
    ASSERT_EQ(Schema::version(db), 0);

    Schema::upgradeMain(db);
    EXPECT_EQ(Schema::version(db), Schema::CurrentVersion);
    EXPECT_TRUE(db.columns("Diametro").contains("Mandril"));
    // No. 4: 6 bar diameters for main bars, 4 for stirrups; No. 9: 8 for both.
    EXPECT_EQ(db.scalar("Select Mandril || '/' || MandrilEstribo From Diametro Where Codigo='4'").toString(), "76/51");
    EXPECT_EQ(db.scalar("Select Mandril || '/' || MandrilEstribo From Diametro Where Codigo='9'").toString(), "230/230");
    EXPECT_TRUE(db.scalar("Select Mandril From Diametro Where Codigo='12mm'").isNull());
    EXPECT_EQ(db.scalar("Select Count(*) From Diametro").toInt(), 3);

    // A value the user set is never overwritten by a later opening.
    db.exec("Update Diametro Set Mandril = 80 Where Codigo = '4'");
    Schema::upgradeMain(db);
    EXPECT_EQ(db.scalar("Select Mandril From Diametro Where Codigo='4'").toInt(), 80);
}

TEST(SchemaUpgrade, ANewDatabaseStartsAtTheCurrentVersionWithItsMandrels)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    EXPECT_EQ(Schema::version(db), Schema::CurrentVersion);
    EXPECT_EQ(db.scalar("Select Mandril || '/' || MandrilEstribo From Diametro Where Codigo='3'").toString(), "57/38");
}
