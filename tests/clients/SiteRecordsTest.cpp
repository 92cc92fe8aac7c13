// Site records: the site-code rule and the writes the editor and the imports share.
#include "ClientsTestSupport.h"
#include "clients/SiteRecords.h"

#include <gtest/gtest.h>

using namespace cv;
using cv::test::ClientFormSession;

TEST(SiteCodes, NextCodeFollowsTheCounterAndNeverReusesACode)
{
    const struct {
        const char* what;
        // A null pointer means client 900 has no row at all. The text "null" means a client row
        // whose counter is null.
        const char* counter; // null: no client row; "null": a null counter
        QStringList sites;  // codes of the client's sites
        QStringList lists;  // site codes of the client's bar lists
        const char* next;
    } cases[] = {
        {"counter 1", "1", {}, {}, "2"},
        {"counter from an identification number", "9001234561", {}, {}, "9001234562"},
        {"null counter, no sites", "null", {}, {}, "1"},
        {"null counter with sites", "null", {"2", "5"}, {}, "6"},
        {"counter behind a site", "3", {"7"}, {}, "8"},
        {"counter behind a bar list of a deleted site", "3", {}, {"12"}, "13"},
        {"counter ahead of everything", "20", {"2", "3"}, {"4"}, "21"},
        {"no client row", nullptr, {}, {}, "1"},
    };
    // The next code is one more than the largest of the counter, the client's site codes and the
    // site codes of its bar lists. Worked: counter 3 with site 7 gives 8; counter 3 with a list of
    // site 12 gives 13; counter 20 beats 2, 3 and 4 and gives 21. With nothing at all, the code is
    // 1.
    for (const auto& c : cases) {
        ClientFormSession s;
        if (c.counter)
            s.addClient("900", "Constructora Sol", QString::fromLatin1(c.counter).toLongLong());
        if (c.counter && QByteArray(c.counter) == "null")
            s.exec("Update Empresas Set Consecutivo=Null Where Codigo='900'");
        // Client 800's counter 50 and site 49 must never count for client 900.
        s.addClient("800", "Otro", 50);
        s.addSite("800", "49", "Ajena");
        for (const QString& site : c.sites)
            s.addSite("900", site, "Obra " + site);
        for (const QString& site : c.lists)
            s.addList("900", site, "L1");
        EXPECT_EQ(SiteRecords(s.db()).nextCode("900"), c.next) << c.what;
    }
}

TEST(SiteRecords, CreateAsTheEditorDoesMovesTheCounter)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol", 4);
    const SiteRecords sites(s.db());
    // From counter 4 the codes are 5, then 6. The quote in the name is stored as typed.
    EXPECT_EQ(sites.create("900", "Torre 'Norte'"), "5");
    EXPECT_EQ(sites.create("900", "Torre Sur"), "6");
    // A created site has Marca 1 and Centimetros 1, and the counter ends at 6.
    EXPECT_EQ(s.rows("Select Empresa, Codigo, Nombre, Marca, Centimetros From Obras Order By Codigo"),
              QStringList({"900|5|Torre 'Norte'|1|1", "900|6|Torre Sur|1|1"}));
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "6");
    EXPECT_EQ(sites.byName("900", "Torre 'Norte'")->code, "5");
    // byName looks only among that client's sites, so the name under client 800 finds nothing.
    EXPECT_FALSE(sites.byName("800", "Torre Sur").has_value());
}

TEST(SiteRecords, UpdatingASiteLeavesTheCounterAndOtherClientsAlone)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol", 2);
    s.addClient("800", "Andamios SAS", 2);
    s.addSite("900", "2", "Torre Norte");
    s.addSite("800", "2", "Bodega");
    s.addContact("800", "2", "1", "2", "Beto");
    const SiteRecords sites(s.db());
    SiteFields fields{"900", "2", "Torre Norte II", "Calle 1", "Bello", "Antioquia", "Sencillo 8.5 ton", "Metros"};
    // Saving with an existing code updates that site. The blank trailing contact is dropped, so
    // only Ana is stored, as contact 1.
    const auto saved = sites.save(fields, {SiteContact{"Ana", "", "300", ""}, SiteContact{}});
    EXPECT_FALSE(saved.inserted);
    EXPECT_EQ(saved.code, "2");
    EXPECT_EQ(s.rows("Select Empresa, Nombre, Centimetros From Obras Order By Empresa"),
              QStringList({"800|Bodega|1", "900|Torre Norte II|0"}));
    EXPECT_EQ(s.rows("Select Empresa, Codigo, Nombre From ContactosObras Order By Empresa"),
              QStringList({"800|1|Beto", "900|1|Ana"}));
    // An update moves neither client's counter.
    EXPECT_EQ(s.rows("Select Consecutivo From Empresas Order By Codigo"), QStringList({"2", "2"}));

    // remove deletes the site and its contacts for client 900 only.
    sites.remove("900", "2");
    EXPECT_EQ(s.rows("Select Empresa From Obras"), QStringList({"800"}));
    EXPECT_EQ(s.rows("Select Empresa From ContactosObras"), QStringList({"800"}));
}

TEST(ContactTable, StartsWithOneEmptyRowAndResets)
{
    ContactTable table;
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_TRUE(table.rowBlank(1));
    // A phone of spaces and digits is enough to make row 1 not blank.
    table.setText(1, ContactTable::Phone, " 300 ");
    EXPECT_FALSE(table.rowBlank(1));
    table.appendRow();
    EXPECT_EQ(table.rowCount(), 2);
    // With two rows, row 3 is out of range.
    EXPECT_THROW(table.text(3, 1), std::out_of_range);
    // reset goes back to a single empty row.
    table.reset();
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.text(1, ContactTable::Phone), "");
    EXPECT_EQ(ContactTable::headers(), QStringList({"Nombre", "Cargo", "Celular - Fijo", "E-Mail"}));
}
