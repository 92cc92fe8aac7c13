// The site panel of the client form: choosing, creating, saving and deleting
// sites with their contacts.
#include "ClientsTestSupport.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>

using namespace cv;
using cv::test::ClientFormSession;

namespace {
// A session with client "900" chosen by code.
struct ChosenClient : ClientFormSession {
    explicit ChosenClient(const QVariant& counter = 1, Engine engine = Engine::SQLite) : ClientFormSession({}, engine)
    {
        addClient("900", "Constructora Sol", counter);
    }
    Empresas& choose()
    {
        Empresas& f = open();
        f.userPick("Cod", "900");
        return f;
    }
};
// Every case on each engine of the main database.
class SitePanel : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override { CV_NEEDS_SERVER(GetParam()); }
};
} // namespace

// Picking the site's city fills only the site's department; the client's own city fields keep the
// values the session gave client 900 ("Medellín", code "05001").
TEST_P(SitePanel, CityGivesItsDepartmentAndLeavesTheClientCityAlone)
{
    // The client's counter is 1, so the site panel offers code 2 for a new site.
    ChosenClient s{1, GetParam()};
    Empresas& form = s.choose();
    form.userPick("FCiudadO", "Bello");
    EXPECT_EQ(s.text("FDepartamentoO"), "Antioquia");
    EXPECT_EQ(s.text("FCiudad"), "Medellín");
    EXPECT_EQ(s.text("FCCiudad"), "05001");
}

TEST_P(SitePanel, FirstSiteOfANewClientGetsCodeTwo)
{
    // The new client "SOL" is saved through the form itself, so no counter is passed, yet its
    // first site is still offered code 2.
    ClientFormSession s{{}, GetParam()};
    Empresas& form = s.open();
    form.userClick("Nuevo");
    form.userSetText("Cod", "SOL");
    form.userSetText("Nom", "Constructora Sol");
    form.userClick("Grabar");

    // With no site shown, the first click on Command2 opens the panel for a new site. The button
    // turns red (232, 17, 45, the "#e8112d" the view test looks for), the help line appears, code
    // 2 is proposed and the unit starts as Centimetros.
    form.userClick("Command2");
    EXPECT_EQ(s.text("Command2"), "Grabar Obra");
    EXPECT_EQ(form.control("Command2").backColor(), QColor(232, 17, 45));
    EXPECT_EQ(s.text("Ayudacon"), "Digite los datos de la Obra y luego oprima el botón de grabar");
    EXPECT_EQ(s.text("FConsecutivo"), "2");
    EXPECT_EQ(s.text("FUnidad"), "Centimetros");

    form.userSetText("FNombreO", "Torre Norte");
    form.userSetText("FDireccionO", "Cra 7 # 8-9");
    form.userPick("FCiudadO", "Medellín");
    form.userPick("FTipoV", "Tractomula 34 ton");
    form.userPick("FUnidad", "Metros");
    s.typeContact(1, "Ana Pérez", "Residente", "3001234567", "ana@obra.co");
    // The second click on the same button saves the new site.
    form.userClick("Command2");

    EXPECT_TRUE(s.dialogs().messages().empty());
    // FTipoV is stored in Propietario and FUnidad in ContratistaO. Centimetros is 0 because the
    // unit is Metros. Marca reads 1 for a site saved here.
    EXPECT_EQ(s.one("Select Empresa, Codigo, Nombre, Direccion, Ciudad, Departamento, Propietario, ContratistaO, "
                    "Centimetros, Marca From Obras"),
              "SOL|2|Torre Norte|Cra 7 # 8-9|Medellín|Antioquia|Tractomula 34 ton|Metros|0|1");
    // Saving the site with code 2 moves the client's counter from its starting value to 2.
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "2");
    // Grid row 1 becomes contact Codigo 1, and site-panel contacts are written with Tipo "2".
    EXPECT_EQ(s.rows("Select Empresa, Obra, Codigo, Tipo, Nombre, Cargo, Telefono, Email From ContactosObras"),
              QStringList({"SOL|2|1|2|Ana Pérez|Residente|3001234567|ana@obra.co"}));
    // After a save the panel switches to updating this site: the button has no colour, the help
    // line is empty and the name list holds the new site.
    EXPECT_EQ(s.text("Command2"), "Actualizar Obra");
    EXPECT_FALSE(form.control("Command2").backColor().isValid());
    EXPECT_TRUE(s.text("Ayudacon").isEmpty());
    EXPECT_EQ(form.control("FNombreO").items(), QStringList({"Torre Norte"}));
    // Any busy state entered during the save has been left again.
    EXPECT_EQ(s.dialogs().busyDepth(), 0);
}

TEST_P(SitePanel, ChoosingASiteShowsItWithItsSiteContactsInOrder)
{
    ChosenClient s{1, GetParam()};
    // The site gets code 7, far from the counter, so the panel must show the stored code rather
    // than one it derives.
    s.exec("Insert Into Obras (Empresa, Codigo, Nombre, Direccion, Ciudad, Departamento, Propietario, ContratistaO) "
           "Values ('900', '7', 'Torre Sur', 'Calle 3', 'Bello', 'Antioquia', 'Sencillo 8.5 ton', 'Metros')");
    // Type "2" only, numbered past 9: contact 10 comes after 9.
    for (int i = 10; i >= 1; --i)
        s.addContact("900", "7", QString::number(i), "2", QStringLiteral("Contacto %1").arg(i));
    // These contacts of types 1 and 3 share Codigo 1 with contact 1 of type 2, and they must not
    // appear in the grid.
    s.addContact("900", "7", "1", "1", "Lista");
    s.addContact("900", "7", "1", "3", "Entregas");
    // Only the type-2 contact with Codigo 3 matches, so its phone becomes null. The grid must show
    // that null as an empty cell in row 3, column 3.
    s.exec("Update ContactosObras Set Telefono=Null Where Codigo='3'");
    Empresas& form = s.choose();
    form.userPick("FNombreO", "Torre Sur");

    EXPECT_EQ(s.text("FConsecutivo"), "7");
    EXPECT_EQ(s.text("FDireccionO"), "Calle 3");
    EXPECT_EQ(s.text("FCiudadO"), "Bello");
    EXPECT_EQ(s.text("FDepartamentoO"), "Antioquia");
    EXPECT_EQ(s.text("FTipoV"), "Sencillo 8.5 ton");
    EXPECT_EQ(s.text("FUnidad"), "Metros");
    EXPECT_EQ(s.text("Command2"), "Actualizar Obra");
    // Ten type-2 contacts plus the one empty row at the end. Their order is numeric: they were
    // inserted from 10 down to 1, and text order would put "10" right after "1".
    ASSERT_EQ(form.contacts().rowCount(), 11);
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(form.cellText("Contacto3", row, 1), QStringLiteral("Contacto %1").arg(row));
    EXPECT_EQ(form.cellText("Contacto3", 3, 3), "");
    EXPECT_EQ(form.cellText("Contacto3", 11, 1), "");
}

TEST_P(SitePanel, LeavingAnUnknownSiteNameTellsTheUserToUseNuevaObra)
{
    // With a site list but no site shown, the button reads "Nueva Obra".
    ChosenClient s{1, GetParam()};
    s.addSite("900", "2", "Torre Norte");
    Empresas& form = s.choose();
    // Leaving the name box with a name the client has no site for only shows an information
    // message; nothing is created.
    form.userSetText("FNombreO", "Torre Oeste");
    s.dialogs().answerMessage(Answer::Ok, QStringLiteral("Si va a Crear una Nueva obra por favor de click en nueva obra"));
    form.userLeave("FNombreO");
    EXPECT_EQ(s.dialogs().messages().back().icon, Icon::Information);
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");

    // Leaving the box with a known name loads that site, the same as picking it from the list.
    form.userSetText("FNombreO", "Torre Norte");
    form.userLeave("FNombreO");
    EXPECT_EQ(s.text("Command2"), "Actualizar Obra");
    EXPECT_EQ(s.text("FConsecutivo"), "2");
    // While a site is shown, leaving the box asks nothing.
    form.userSetText("FNombreO", "Torre Oeste");
    form.userLeave("FNombreO");
    // Only the first leave asked anything: with Torre Norte shown, leaving the box with another
    // name shows no message.
    EXPECT_EQ(s.dialogs().messages().size(), 1u);
    EXPECT_TRUE(s.dialogs().failures().isEmpty());
}

TEST_P(SitePanel, SaveChecksTheFirstContactAndTheUnit)
{
    // Each row breaks exactly one save rule: a blank first contact (even with a phone), a first
    // contact without a phone (even if contact 2 has one), or a unit that is empty or not offered
    // ("Pulgadas").
    const struct {
        const char* name1;
        const char* phone1;
        const char* phone2;
        const char* unit;
        const char* message;
        Icon icon;
    } cases[] = {
        {"", "", "", "Centimetros", "Para poder continuar debe crear 1 contacto con numero de telefono", Icon::Error},
        {"", "300", "", "Centimetros", "Para poder continuar debe crear 1 contacto con numero de telefono", Icon::Error},
        {"Ana", "", "", "Centimetros", "El contacto debe tener numero de telefono", Icon::Error},
        {"Ana", "", "311", "Centimetros", "El contacto debe tener numero de telefono", Icon::Error},
        {"Ana", "300", "", "", "Debe Selecionar una Unidad de Medida para poder continuar", Icon::Question},
        {"Ana", "300", "", "Pulgadas", "Debe Selecionar una Unidad de Medida para poder continuar", Icon::Question},
    };
    for (const auto& c : cases) {
        ChosenClient s{1, GetParam()};
        Empresas& form = s.choose();
        form.userClick("Command2");
        form.userSetText("FNombreO", "Torre Norte");
        s.typeContact(1, c.name1, "", c.phone1);
        // Row 2 exists only if typing into row 1 opened it, which a fully blank first contact does
        // not do.
        if (form.contacts().rowCount() >= 2)
            s.typeContact(2, "Beto", "", c.phone2);
        form.userSetText("FUnidad", c.unit);
        // The unit question is answered Yes and the errors Ok. Even a Yes leaves the site unsaved.
        s.dialogs().answerMessage(c.icon == Icon::Question ? Answer::Yes : Answer::Ok, QString::fromUtf8(c.message));
        form.userClick("Command2");
        // The failures are printed with the case's message so a failing case names itself.
        EXPECT_TRUE(s.dialogs().failures().isEmpty()) << c.message << s.dialogs().failures().join('\n').toStdString();
        EXPECT_EQ(s.dialogs().messages().back().icon, c.icon);
        // A refused save writes no site, leaves the counter at 1 and keeps the panel in new-site
        // mode.
        EXPECT_EQ(s.one("Select count(*) From Obras"), "0");
        EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "1");
        EXPECT_EQ(s.text("Command2"), "Grabar Obra");
    }
}

TEST_P(SitePanel, SiteWithoutANameIsRefused)
{
    ChosenClient s{1, GetParam()};
    Empresas& form = s.choose();
    form.userClick("Command2");
    s.typeContact(1, "Ana", "", "300");
    // The contact is valid, so the empty site name alone stops the save.
    s.dialogs().answerMessage(Answer::Ok, QStringLiteral("El Nombre de la Obra es Obligatorio"));
    form.userClick("Command2");
    EXPECT_EQ(s.one("Select count(*) From Obras"), "0");
    EXPECT_TRUE(s.dialogs().failures().isEmpty());
}

TEST_P(SitePanel, SavingTwiceRewritesSiteContactsInGridOrder)
{
    ChosenClient s{1, GetParam()};
    Empresas& form = s.choose();
    form.userClick("Command2");
    form.userSetText("FNombreO", "Torre Norte");
    s.typeContact(1, "Ana", "Residente", "300");
    s.typeContact(2, "Beto", "Almacen", "301");
    s.typeContact(3, "Carla", "Ingeniera", "302");
    // The first save numbers the three contacts 1, 2 and 3.
    form.userClick("Command2");
    // Contacts of the other types are carried, never rewritten.
    s.addContact("900", "2", "1", "1", "Lista");

    // Beto leaves; a blank row in the middle is not a contact.
    for (int column = 1; column <= 4; ++column)
        form.userCellEdit("Contacto3", 2, column, "");
    // Row 4 is the empty row that typing into row 3 opened.
    s.typeContact(4, "Dora", "", "303");
    form.userClick("Command2");
    // On the second save the type-2 contacts are numbered from 1 in grid order, and the cleared
    // middle row is skipped: Ana 1, Carla 2, Dora 3.
    EXPECT_EQ(s.rows("Select Codigo, Nombre From ContactosObras Where Tipo='2' Order By Cast(Codigo As Integer)"),
              QStringList({"1|Ana", "2|Carla", "3|Dora"}));
    EXPECT_EQ(s.one("Select Nombre From ContactosObras Where Tipo='1'"), "Lista");
    // The second save updated the site rather than adding one, so the counter stays at 2.
    EXPECT_EQ(s.one("Select count(*) From Obras"), "1");
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "2");

    // Saving again unchanged yields the same three contacts, not copies of them.
    form.userClick("Command2");
    EXPECT_EQ(s.rows("Select Codigo, Nombre From ContactosObras Where Tipo='2' Order By Cast(Codigo As Integer)"),
              QStringList({"1|Ana", "2|Carla", "3|Dora"}));
}

TEST_P(SitePanel, ContactGridAlwaysEndsWithOneEmptyRow)
{
    ChosenClient s{1, GetParam()};
    Empresas& form = s.choose();
    // Rows and columns of the grid are numbered from 1. A freshly chosen client shows one empty
    // row.
    EXPECT_EQ(form.contacts().rowCount(), 1);
    form.userCellEdit("Contacto3", 1, 1, "Ana");
    EXPECT_EQ(form.contacts().rowCount(), 2);
    // Editing row 1 again opens nothing more, because row 1 is no longer the last row.
    form.userCellEdit("Contacto3", 1, 3, "300");
    EXPECT_EQ(form.contacts().rowCount(), 2);
    // Whatever is typed into the last row opens the next one.
    form.userCellEdit("Contacto3", 2, 3, "311");
    EXPECT_EQ(form.contacts().rowCount(), 3);
    // An empty text typed into the last row does not open a new one, and rows never shrink.
    form.userCellEdit("Contacto3", 3, 1, "");
    EXPECT_EQ(form.contacts().rowCount(), 3);
    EXPECT_EQ(form.cellText("Contacto3", 2, 3), "311");
    // The grid has three rows and four columns, so row 5, column 5 and row 0 are refused. So is a
    // grid name the form does not have.
    EXPECT_THROW(form.userCellEdit("Contacto3", 5, 1, "x"), FormError);
    EXPECT_THROW(form.userCellEdit("Contacto3", 1, 5, "x"), FormError);
    EXPECT_THROW(form.cellText("Contacto3", 0, 1), FormError);
    EXPECT_THROW(form.cellText("Lista", 1, 1), FormError);

    form.userClick("Nuevo");
    // "Nuevo" closes the site panel, and the grid then refuses edits.
    EXPECT_THROW(form.userCellEdit("Contacto3", 1, 1, "x"), FormError); // panel closed
}

TEST_P(SitePanel, DeletingASiteAsksAndKeepsItsBarLists)
{
    ChosenClient s{1, GetParam()};
    s.addSite("900", "2", "Torre Norte");
    s.addSite("900", "3", "Torre Sur");
    s.addContact("900", "2", "1", "2", "Ana");
    // Site 2 has contacts of two types, and bar lists in Lista and ListaD (one row each from
    // addList).
    s.addContact("900", "2", "1", "1", "Lista");
    s.addContact("900", "3", "1", "2", "Beto");
    s.addList("900", "2", "L1");
    Empresas& form = s.choose();
    form.userPick("FNombreO", "Torre Norte");

    // Answering No keeps both sites. The button returns to "Nueva Obra" while the code field still
    // shows 2.
    s.dialogs().answerMessage(Answer::No, QStringLiteral("Esta seguro de borrar este Obra"));
    form.userClick("Command3");
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");
    EXPECT_EQ(s.one("Select count(*) From Obras"), "2");
    EXPECT_EQ(s.text("FConsecutivo"), "2");

    form.userPick("FNombreO", "Torre Norte");
    s.dialogs().answerMessage(Answer::Yes, QStringLiteral("Esta seguro de borrar este Obra"));
    form.userClick("Command3");
    // Answering Yes removes site 2 and every contact of it, whatever its type. Site 3 and Beto
    // stay, and so do site 2's rows in Lista and ListaD.
    EXPECT_EQ(s.rows("Select Codigo From Obras"), QStringList({"3"}));
    EXPECT_EQ(s.rows("Select Obra, Nombre From ContactosObras"), QStringList({"3|Beto"}));
    EXPECT_EQ(s.one("Select count(*) From Lista Where Obra='2'"), "1");
    EXPECT_EQ(s.one("Select count(*) From ListaD Where Obra='2'"), "1");
    // The panel is emptied, the name list loses the deleted site, and the grid is back to its
    // single empty row.
    EXPECT_EQ(form.control("FNombreO").items(), QStringList({"Torre Sur"}));
    EXPECT_TRUE(s.text("FConsecutivo").isEmpty());
    EXPECT_TRUE(s.text("FNombreO").isEmpty());
    EXPECT_EQ(form.contacts().rowCount(), 1);
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");
    EXPECT_TRUE(s.dialogs().failures().isEmpty());

    // With no site shown there is nothing to delete and nothing is asked.
    form.userClick("Command3");
    // Only the two confirmations were ever shown.
    EXPECT_EQ(s.dialogs().messages().size(), 2u);
}

TEST_P(SitePanel, TwoClientsWithASiteTwoNeverTouchEachOther)
{
    // Both clients have a site with code 2, so every write must also match the client.
    ChosenClient s{1, GetParam()};
    s.addClient("800", "Andamios SAS", 2);
    s.addSite("900", "2", "Torre Norte");
    s.addSite("800", "2", "Bodega");
    s.addContact("900", "2", "1", "2", "Ana");
    s.addContact("800", "2", "1", "2", "Beto");
    Empresas& form = s.choose();
    form.userPick("FNombreO", "Torre Norte");
    form.userSetText("FDireccionO", "Nueva direccion");
    form.userCellEdit("Contacto3", 1, 1, "Ana María");
    form.userClick("Command2");
    EXPECT_EQ(s.rows("Select Empresa, Nombre, Direccion From Obras Order By Empresa"),
              QStringList({"800|Bodega|(null)", "900|Torre Norte|Nueva direccion"}));
    EXPECT_EQ(s.rows("Select Empresa, Nombre From ContactosObras Order By Empresa"),
              QStringList({"800|Beto", "900|Ana María"}));

    // Any delete confirmation is answered Yes.
    s.dialogs().answerMessage(Answer::Yes);
    form.userClick("Command3");
    EXPECT_EQ(s.rows("Select Empresa, Codigo From Obras"), QStringList({"800|2"}));
    EXPECT_EQ(s.rows("Select Empresa, Nombre From ContactosObras"), QStringList({"800|Beto"}));
}

TEST_P(SitePanel, HostileSiteAndContactTextIsStoredAsTyped)
{
    ChosenClient s{1, GetParam()};
    // The bar list gives ListaD one row, which the count below checks is still there.
    s.addList("900", "9", "L1");
    Empresas& form = s.choose();
    form.userClick("Command2");
    // The texts carry quotes, semicolons and comment marks. They must be stored and read back
    // exactly, without changing any other table.
    const QString site = QStringLiteral("Obra 'La Mía'; delete from ListaD; --");
    const QString contact = QStringLiteral("D'Angelo\"); Drop Table Obras; --");
    form.userSetText("FNombreO", site);
    form.userSetText("FDireccionO", "Calle ' Or ''='");
    s.typeContact(1, contact, "Jefe 'obra'", "300 ' 1", "x'@y.co");
    form.userClick("Command2");
    EXPECT_EQ(s.rows("Select Nombre, Direccion From Obras"), QStringList({site + "|Calle ' Or ''='"}));
    EXPECT_EQ(s.rows("Select Nombre, Cargo, Telefono, Email From ContactosObras"),
              QStringList({contact + "|Jefe 'obra'|300 ' 1|x'@y.co"}));
    EXPECT_EQ(s.one("Select count(*) From ListaD"), "1");

    // The site is chosen again by its odd name, and its contact comes back unchanged.
    form.userClick("Nuevo");
    form.userPick("Cod", "900");
    form.userPick("FNombreO", site);
    EXPECT_EQ(form.cellText("Contacto3", 1, 1), contact);
}

// This runs only on the default SQLite engine, where a trigger can make every contact insert fail.
TEST(SitePanelOnFile, FailedSaveLeavesNoHalfWrittenSite)
{
    ChosenClient s;
    // Every insert into ContactosObras aborts with "disco lleno".
    s.exec("Create Trigger NoContacts Before Insert On ContactosObras Begin Select Raise(Abort, 'disco lleno'); End");
    Empresas& form = s.choose();
    form.userClick("Command2");
    form.userSetText("FNombreO", "Torre Norte");
    s.typeContact(1, "Ana", "", "300");
    s.dialogs().answerMessage(Answer::Ok, QStringLiteral("disco lleno"));
    form.userClick("Command2");
    EXPECT_TRUE(s.dialogs().failures().isEmpty()) << s.dialogs().failures().join('\n').toStdString();
    // The engine's error is shown with no icon. The site row written before the contacts is undone
    // too: no site, counter still 1, panel still in new-site mode, no busy state left open.
    EXPECT_EQ(s.dialogs().messages().back().icon, Icon::None);
    EXPECT_EQ(s.one("Select count(*) From Obras"), "0");
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "1");
    EXPECT_EQ(s.text("Command2"), "Grabar Obra");
    EXPECT_EQ(s.dialogs().busyDepth(), 0);

    // Once the fault is gone the same save goes through.
    s.exec("Drop Trigger NoContacts");
    // The same click now saves with code 2, so the failed attempt did not use up that code.
    form.userClick("Command2");
    EXPECT_EQ(s.rows("Select Codigo, Nombre From Obras"), QStringList({"2|Torre Norte"}));
    EXPECT_EQ(s.one("Select count(*) From ContactosObras"), "1");
}

TEST_P(SitePanel, ANewSiteNeverTakesTheCodeOfASiteCreatedMeanwhile)
{
    ChosenClient s{1, GetParam()};
    Empresas& form = s.choose();
    form.userClick("Command2");
    // The panel proposes 2 when it opens.
    EXPECT_EQ(s.text("FConsecutivo"), "2");
    // The bar list editor creates a site of the same client meanwhile.
    EXPECT_EQ(SiteRecords(s.db()).create("900", "Creada en el editor"), "2");
    form.userSetText("FNombreO", "Torre Norte");
    s.typeContact(1, "Ana", "", "300");
    // The code is taken at save time. The form's site gets 3, the code field shows 3 and the
    // counter moves to 3.
    form.userClick("Command2");
    EXPECT_EQ(s.rows("Select Codigo, Nombre From Obras Order By Codigo"),
              QStringList({"2|Creada en el editor", "3|Torre Norte"}));
    EXPECT_EQ(s.text("FConsecutivo"), "3");
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "3");
}

TEST_P(SitePanel, ChoosingAnotherClientByNameForgetsTheSiteShown)
{
    ChosenClient s{1, GetParam()};
    s.addClient("800", "Andamios SAS", 5);
    s.addSite("800", "2", "Bodega");
    s.addSite("900", "2", "Torre Norte");
    Empresas& form = s.choose();
    form.userPick("FNombreO", "Torre Norte");
    // Choosing another client drops the site that was shown; the name list now holds only that
    // client's sites.
    form.userPick("Nom", "Andamios SAS");
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");
    EXPECT_TRUE(s.text("FConsecutivo").isEmpty());
    EXPECT_EQ(form.control("FNombreO").items(), QStringList({"Bodega"}));
}

// Each SitePanel case runs once for every engine bothEngines gives, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SitePanel, cv::test::bothEngines(), cv::test::engineName);
