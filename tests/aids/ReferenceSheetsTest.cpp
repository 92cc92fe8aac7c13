/*
 * Checks the fixed reference data and the two windows that display it. The standard hook tables
 * give bend sizes per bar, grouped as main reinforcement or stirrups. The concrete cover tables
 * give minimum covers by exposure condition for two bar-size ranges. The GanchoS and ConcretoV
 * windows are opened through a test session: the tests check the text each table control shows,
 * that Cerrar closes the window, and the fixed window geometry.
 */
#include "aids/ConcretoV.h"
#include "aids/GanchoS.h"
#include "aids/ReferenceSheets.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
// Finds a hook table by name. An unknown name throws, which Google Test reports as a failure of
// the calling test.
const HookTable& hookTable(const QString& name)
{
    for (const HookTable& table : standardHookTables())
        if (table.name == name)
            return table;
    throw std::runtime_error("no such hook table");
}

// Takes the first cell of each row, the bar number column.
QStringList barsOf(const HookTable& table)
{
    QStringList bars;
    for (const QStringList& row : table.rows)
        bars << row.first();
    return bars;
}
} // namespace

TEST(GanchoS, HookTablesInFull)
{
    const HookTable& main180 = hookTable("Principal180");
    EXPECT_EQ(main180.group, "REFUERZO PRINCIPAL");
    EXPECT_EQ(main180.tab, "Gancho a 180º");
    EXPECT_EQ(main180.columns, QStringList({"Barra No.", "D", "J", "A"}));
    EXPECT_EQ(main180.rows.back(), QStringList({"10", "27", "34", "43"}));
    EXPECT_TRUE(main180.annotations.contains("65mm (min)"));
    // The bar rows start at 3, so index 2 is bar 5 and index 3 is bar 6.
    EXPECT_EQ(hookTable("Principal90").rows[2], QStringList({"5", "10", "25"}));
    EXPECT_EQ(hookTable("Estribos90").rows[3], QStringList({"6", "12", "30"}));
    const HookTable& ties135 = hookTable("Estribos135");
    EXPECT_EQ(ties135.group, "ESTRIBOS");
    EXPECT_EQ(ties135.columns, QStringList({"Barra No.", "D", "H", "A"}));
    EXPECT_EQ(ties135.rows.back(), QStringList({"8", "15", "15", "27"}));
}

// Bar 9 is absent from every table. The main reinforcement tables reach bar 10, the stirrup tables
// only bar 8.
TEST(GanchoS, StirrupTablesStopAtBarEightMainBarTablesGoToTen)
{
    const QStringList toTen = {"3", "4", "5", "6", "7", "8", "10"};
    const QStringList toEight = {"3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(barsOf(hookTable("Principal90")), toTen);
    EXPECT_EQ(barsOf(hookTable("Principal180")), toTen);
    EXPECT_EQ(barsOf(hookTable("Estribos90")), toEight);
    EXPECT_EQ(barsOf(hookTable("Estribos135")), toEight);
}

TEST(GanchoS, WindowShowsEveryTableAndCloses)
{
    test::TestFolder folder(false);
    test::TestSession session(folder, false);
    FormModel* sheet = session.host->open("GanchoS");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->caption(), "Gancho Estandar");
    EXPECT_EQ(sheet->control("TabPrincipal").text(), "REFUERZO PRINCIPAL");
    EXPECT_EQ(sheet->control("TabEstribos").text(), "ESTRIBOS");
    // The text starts with a "group - tab" heading, then the column heads, then one line per row
    // with cells separated by runs of spaces.
    const QString table = sheet->control("Principal90").text();
    EXPECT_TRUE(table.startsWith("REFUERZO PRINCIPAL - Gancho a 90º\nBarra No."));
    // The pattern requires the bar 10 row to end the text.
    EXPECT_TRUE(table.contains(QRegularExpression("\n +10 +27 +55$"))) << table.toStdString();
    EXPECT_EQ(sheet->control("Estribos135Figura").text(), "db, D, A, Longitud Plano, Gancho");
    sheet->userClick("Cerrar");
    EXPECT_EQ(session.host->find("GanchoS"), nullptr);
    EXPECT_EQ(GanchoS::Geometry.width, 7335);
    EXPECT_EQ(GanchoS::Geometry.height, 4095);
}

// Each cover row has a path of nested condition headings ending in its own label, and a cover text
// for each of the two bar-size ranges.
TEST(ConcretoV, CoverTablesInFull)
{
    const auto& tables = concreteCoverTables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].tab, "Concreto Vaciado en Sitio");
    EXPECT_EQ(tables[1].tab, "Elementos Prefabricados");
    ASSERT_EQ(tables[0].rows.size(), 6u);
    ASSERT_EQ(tables[1].rows.size(), 7u);
    EXPECT_EQ(tables[0].rows[0].path.first(),
              "Concreto colocado directamente en el suelo y en \ncontacto permanente con la tierra, cualquier tipo de  estructura");
    const CoverRow& shells = tables[0].rows[5];
    EXPECT_EQ(shells.path.last(), "En cascarones y losas plegadas");
    EXPECT_EQ(shells.small, "1.5  cm");
    EXPECT_EQ(shells.large, "2  cm");
    const CoverRow& precastMain = tables[1].rows[6];
    EXPECT_EQ(precastMain.path, QStringList({"Concreto no expuesto a la intemperie, ni en  contacto con la tierra",
                                             "En vigas y columnas", "Refuerzo principal"}));
    // With spansBoth set, the single text covering both ranges is held in small.
    EXPECT_TRUE(precastMain.spansBoth);
    EXPECT_EQ(precastMain.small, "db, pero no menor de 1.5 cm, ni hay necesidad de exceder 4 cm");
    EXPECT_EQ(tables[1].rows[1].small, "3  cm");
    EXPECT_EQ(tables[1].rows[1].large, "4  cm");
}

TEST(ConcretoV, WindowShowsTablesAndNote)
{
    test::TestFolder folder(false);
    test::TestSession session(folder, false);
    FormModel* sheet = session.host->open("ConcretoV");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->caption(), "Recubrimiento Mínimo del Refuerzo");
    const QString cast = sheet->control("CVaciado").text();
    // The heading line gives the conditions column and the two bar-size ranges, separated by " |
    // ".
    EXPECT_TRUE(cast.startsWith("Concreto Vaciado en Sitio\nC O N D I C I O N E S    D E    E X P O S I C I O N | "
                                "Barra No. 5 y menores | Barras No. 6  a  No. 10\n"));
    // A condition's heading is written once above its rows.
    EXPECT_EQ(cast.count("Concreto no expuesto a la intemperie, ni en  contacto con la tierra"), 1);
    // Rows under a shared heading are indented by four spaces, with their covers after " | ".
    EXPECT_TRUE(cast.contains("\n    Estribos y espirales | 3  cm | 3  cm"));
    EXPECT_EQ(sheet->control("Nota").text(), "  NOTA :\nEn atmósferas corrosivas o en condiciones severas de "
                                             "exposición, deben utilizarse recubrimientos mayores.");
    sheet->userClick("Cerrar");
    EXPECT_EQ(session.host->find("ConcretoV"), nullptr);
    EXPECT_EQ(ConcretoV::Geometry.aboveCentre, 500);
}
