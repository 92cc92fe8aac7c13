// The client part of the client form: load, choosing, search, save, new, delete.
#include "ClientsTestSupport.h"

#include <gtest/gtest.h>

using namespace cv;
using cv::test::ClientFormSession;

TEST(ClientForm, LoadsListsCitiesAndStartsWithTheSitePanelClosed)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol");
    s.addClient("800", "Andamios SAS");
    // Inserted with only a code, so Nombre is null: it appears in the code list but not in the
    // name list.
    s.exec("Insert Into Empresas (Codigo) Values ('700')"); // a client without a name
    Empresas& form = s.open();

    EXPECT_EQ(form.caption(), "Administración de Clientes");
    // Codes come back sorted ascending whatever the insertion order.
    EXPECT_EQ(form.control("Cod").items(), QStringList({"700", "800", "900"}));
    EXPECT_EQ(form.control("Nom").items(), QStringList({"Andamios SAS", "Constructora Sol"}));
    EXPECT_TRUE(form.control("FCiudad").items().contains("Medellín"));
    // The client's city box and the site's city box are filled from the same catalogue.
    EXPECT_EQ(form.control("FCiudad").items(), form.control("FCiudadO").items());
    EXPECT_EQ(s.text("Grabar"), "&Grabar Cliente");
    EXPECT_EQ(s.text("Combo1"), "Nit");
    EXPECT_EQ(s.text("FUnidad"), "Centimetros");
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");
    EXPECT_FALSE(form.control("Command2").enabled());
    // The site panel stays disabled until a client is chosen or saved.
    for (const char* panel : {"FNombreO", "FDireccionO", "FCiudadO", "FDepartamentoO", "FTipoV", "FUnidad", "Contacto3"})
        EXPECT_FALSE(form.control(panel).enabled()) << panel;
    for (const char* hidden : {"FCCiudad", "FFax", "FEmail", "Check1", "Check2", "FConsecutivo"})
        EXPECT_FALSE(form.control(hidden).visible()) << hidden;
}

TEST(ClientForm, OpenedByTheEditorStartsOnANewSite)
{
    // With the lists marker, the site button starts in its save state with its own back colour,
    // while the site name box stays disabled.
    ClientFormSession s(Empresas::ListsMarker);
    Empresas& form = s.open();
    EXPECT_EQ(s.text("Command2"), "Grabar Obra");
    EXPECT_TRUE(form.control("Command2").enabled());
    EXPECT_EQ(form.control("Command2").backColor(), QColor(232, 17, 45));
    EXPECT_FALSE(form.control("FNombreO").enabled());
}

TEST(ClientForm, ChoosingByCodeLoadsTheClientAndOpensTheSitePanel)
{
    ClientFormSession s;
    // Raw SQL sets every column the form shows, including Fax and Email, whose controls are hidden
    // but still filled.
    s.exec("Insert Into Empresas (Codigo, Nombre, NumeroT, Telefono, Fax, Direccion, Email, Ciudad, Comentario, Nit, Cc) "
           "Values ('900', 'Constructora Sol', '900', 'Pedro', '555', 'Calle 1', 'a@b.co', '05001', 'buen cliente', 1, 1)");
    s.addSite("900", "2", "Torre Norte");
    s.addSite("900", "3", "Torre Sur");
    Empresas& form = s.open();
    form.userPick("Cod", "900");

    EXPECT_EQ(s.text("Nom"), "Constructora Sol");
    EXPECT_EQ(s.text("FNumeroT"), "900");
    EXPECT_EQ(s.text("FTelefono"), "Pedro");
    EXPECT_EQ(s.text("FFax"), "555");
    EXPECT_EQ(s.text("FDireccion"), "Calle 1");
    EXPECT_EQ(s.text("FEmail"), "a@b.co");
    EXPECT_EQ(s.text("FCCiudad"), "05001");
    // FCCiudad shows the stored code and FCiudad the catalogue name for it.
    EXPECT_EQ(s.text("FCiudad"), "Medellín");
    EXPECT_EQ(s.text("FComentario"), "buen cliente");
    EXPECT_EQ(s.text("Grabar"), "&Actualizar");
    EXPECT_EQ(form.control("FNombreO").items(), QStringList({"Torre Norte", "Torre Sur"}));
    EXPECT_TRUE(form.control("FNombreO").enabled());
    EXPECT_TRUE(form.control("Command2").enabled());
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");
    EXPECT_TRUE(form.control("Check1").checked());
    EXPECT_TRUE(form.control("Check2").checked());
    // A depth of zero means every busy indicator opened during the load was closed again.
    EXPECT_EQ(s.dialogs().busyDepth(), 0);
}

TEST(ClientForm, ChoosingByNameLeavesADisabledSiteButtonDisabled)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol", 1, /*nit*/ 1, /*cc*/ 0);
    Empresas& form = s.open();
    form.userPick("Nom", "Constructora Sol");
    EXPECT_EQ(s.text("Cod"), "900");
    EXPECT_EQ(s.text("Grabar"), "&Actualizar");
    EXPECT_TRUE(form.control("FNombreO").enabled());
    // Choosing by name fills the client and opens the site name box but not the site button. The
    // pick by code below does enable it.
    EXPECT_FALSE(form.control("Command2").enabled());
    // Check1 ("c.c.") carries the column Nit, Check2 ("Nit") the column Cc.
    EXPECT_TRUE(form.control("Check1").checked());
    EXPECT_FALSE(form.control("Check2").checked());

    form.userPick("Cod", "900");
    EXPECT_TRUE(form.control("Command2").enabled());
}

TEST(ClientForm, InsertKeySearchesByPrefixWithTheTextTakenLiterally)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol");
    s.addClient("901", "Constructora Luna");
    s.addClient("800", "Andamios SAS");
    s.addClient("100%", "Cien por ciento");
    Empresas& form = s.open();

    // The search is by prefix and ignores case, so 'constru' finds both Constructora names. The
    // code list is narrowed to the same clients.
    form.userSetText("Nom", "constru");
    form.userKey("Nom", "Insert");
    EXPECT_EQ(form.control("Nom").items(), QStringList({"Constructora Luna", "Constructora Sol"}));
    EXPECT_EQ(form.control("Cod").items(), QStringList({"900", "901"}));

    form.userSetText("Cod", "8");
    form.userKey("Cod", "Insert");
    // Each search narrows both lists together, whichever box it was typed in.
    EXPECT_EQ(form.control("Cod").items(), QStringList({"800"}));
    EXPECT_EQ(form.control("Nom").items(), QStringList({"Andamios SAS"}));

    // Wildcards and SQL typed by the user are plain text.
    form.userSetText("Cod", "%");
    // A lone '%' matches no code because it is searched as a literal character, while '100%' finds
    // just the code beginning with those four characters.
    form.userKey("Cod", "Insert");
    EXPECT_TRUE(form.control("Cod").items().isEmpty());
    form.userSetText("Cod", "100%");
    form.userKey("Cod", "Insert");
    EXPECT_EQ(form.control("Cod").items(), QStringList({"100%"}));
    form.userSetText("Nom", "x' Or '1'='1");
    form.userKey("Nom", "Insert");
    EXPECT_TRUE(form.control("Nom").items().isEmpty());
    // The count shows the quoted text neither added nor removed rows.
    EXPECT_EQ(s.one("Select count(*) From Empresas"), "4");
}

TEST(ClientForm, NewClientWithoutIdentificationNumberStartsItsCounterAtOne)
{
    ClientFormSession s;
    Empresas& form = s.open();
    form.userClick("Nuevo");
    // After Nuevo the button reads '&Grabar' rather than the '&Grabar Cliente' shown at first
    // load.
    EXPECT_EQ(s.text("Grabar"), "&Grabar");
    form.userSetText("Cod", "SOL");
    form.userSetText("Nom", "Constructora Sol");
    form.userPick("FCiudad", "Envigado");
    form.userSetText("FDireccion", "Calle 10 # 4-20");
    form.userClick("Grabar");

    EXPECT_TRUE(s.dialogs().messages().empty());
    // NumeroT copies the code since no number was typed, and Envigado is stored as its code 05266.
    // Nit is written as 0 while Cc stays null, the counter starts at 1 for an empty number, and
    // Usuario stays null.
    EXPECT_EQ(s.one("Select Codigo, Nombre, NumeroT, Ciudad, Direccion, Nit, Cc, Consecutivo, Usuario From Empresas"),
              "SOL|Constructora Sol|SOL|05266|Calle 10 # 4-20|0|(null)|1|(null)");
    EXPECT_EQ(s.text("Grabar"), "&Actualizar");
    EXPECT_TRUE(form.control("Command2").enabled());
    EXPECT_TRUE(form.control("FNombreO").enabled());
    EXPECT_TRUE(form.control("Cod").items().contains("SOL"));
    EXPECT_TRUE(form.control("Nom").items().contains("Constructora Sol"));
}

TEST(ClientForm, CounterStartsFromTheIdentificationNumber)
{
    EXPECT_EQ(ClientRecords::startingCounter(""), 1);
    // A 1 is appended to the digits: '900123456' gives 9001234561. For fifteen digits only the
    // first ten are kept before the 1.
    EXPECT_EQ(ClientRecords::startingCounter("900123456"), 9001234561);
    EXPECT_EQ(ClientRecords::startingCounter("123456789012345"), 12345678901);
    // Only the leading digits count: a site code is always a whole number.
    EXPECT_EQ(ClientRecords::startingCounter("900.123.456"), 900);
    EXPECT_EQ(ClientRecords::startingCounter("CC 123"), 0);
}

TEST(ClientForm, ANewClientsCodeIsTheCodeBoxOrElseTheNumber)
{
    ClientFormSession s;
    Empresas& form = s.open();
    // No Nuevo click here, yet saving still creates a client, its code taken from the number
    // because the code box is empty.
    form.userSetText("Nom", "Recien Abierto");
    form.userSetText("FNumeroT", "5550001");
    form.userClick("Grabar");
    EXPECT_EQ(s.one("Select Codigo From Empresas Where Nombre='Recien Abierto'"), "5550001");

    form.userClick("Nuevo");
    form.userSetText("Nom", "Solo Numero");
    form.userSetText("FNumeroT", "71234567");
    form.userClick("Grabar");
    // The counter is the number with a 1 appended (71234567 gives 712345671), and the derived code
    // is written back into the code box.
    EXPECT_EQ(s.one("Select Codigo, NumeroT, Consecutivo From Empresas Where Nombre='Solo Numero'"),
              "71234567|71234567|712345671");
    EXPECT_EQ(s.text("Cod"), "71234567");

    form.userClick("Nuevo");
    form.userSetText("Cod", "C-77");
    form.userSetText("Nom", "Codigo y Numero");
    form.userSetText("FNumeroT", "99887766");
    form.userClick("Grabar");
    // A typed code also overwrites NumeroT, so the typed number 99887766 is not stored.
    EXPECT_EQ(s.one("Select Codigo, NumeroT From Empresas Where Nombre='Codigo y Numero'"), "C-77|C-77");
}

TEST(ClientForm, SaveWithoutCodeDoesNothingAndWithoutNameComplains)
{
    ClientFormSession s;
    Empresas& form = s.open();
    form.userSetText("Nom", "Sin Codigo");
    // With an empty code the save is skipped without a message, a row or a change to the button
    // text.
    form.userClick("Grabar");
    EXPECT_TRUE(s.dialogs().messages().empty());
    EXPECT_EQ(s.one("Select count(*) From Empresas"), "0");
    EXPECT_EQ(s.text("Grabar"), "&Grabar Cliente");

    form.userSetText("Nom", "");
    form.userSetText("Cod", "123");
    // The reply is queued before the click, together with the exact message text it is meant for.
    s.dialogs().answerMessage(Answer::Ok, QStringLiteral("El Nombre del Cliente es Obligatorio"));
    form.userClick("Grabar");
    EXPECT_EQ(s.dialogs().messages().back().icon, Icon::Error);
    EXPECT_EQ(s.one("Select count(*) From Empresas"), "0");
    EXPECT_TRUE(s.dialogs().failures().isEmpty()) << s.dialogs().failures().join('\n').toStdString();
}

TEST(ClientForm, IdentificationLengthIsCheckedForLoadedFlags)
{
    // Each case seeds its own client with the given flags, types a number and saves. A non-empty
    // message means the save is refused.
    const struct {
        int nit, cc;
        const char* number;
        const char* message; // empty: saved
    } cases[] = {
        {0, 1, "12345678", "El nit no es valido, por favor revise"},
        {0, 1, "123456789", ""},
        {1, 0, "12345", "La cedula de ciudadania no es valida, por favor revise"},
        {1, 0, "123456", ""},
        {1, 1, "1234567", "El nit no es valido, por favor revise"},
        {0, 0, "1", ""},
    };
    // With Cc=1, 8 digits draw the nit message and 9 digits save. With Nit=1, 5 digits draw the
    // cedula message and 6 save. With both set, the nit message comes at 7 digits, and with
    // neither, one digit saves.
    for (const auto& c : cases) {
        ClientFormSession s;
        s.addClient("C1", "Cliente Uno", 1, c.nit, c.cc);
        Empresas& form = s.open();
        form.userPick("Nom", "Cliente Uno");
        form.userSetText("FNumeroT", c.number);
        form.userSetText("FDireccion", "Nueva direccion");
        if (*c.message)
            s.dialogs().answerMessage(Answer::Ok, QString::fromUtf8(c.message));
        form.userClick("Grabar");
        EXPECT_TRUE(s.dialogs().failures().isEmpty()) << c.number << s.dialogs().failures().join('\n').toStdString();
        // A refused save leaves Direccion at its seeded null; an accepted one writes the new
        // address.
        EXPECT_EQ(s.one("Select Direccion From Empresas"), *c.message ? "(null)" : "Nueva direccion") << c.number;
    }
}

TEST(ClientForm, UpdateWritesTheFlagOfTheChosenTypeAndEmptiesUsuario)
{
    ClientFormSession s;
    // Contacto and Fax are seeded so the expected row can show the update leaves them as they
    // were.
    s.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo, Usuario, Contacto, Fax) "
           "Values ('C1', 'Cliente Uno', 4, 'x', 'Ana', '555')");
    Empresas& form = s.open();
    form.userPick("Nom", "Cliente Uno");
    form.userPick("Combo1", "Cedula");
    form.userSetText("Nom", "Cliente Uno Renombrado");
    form.userClick("Grabar");
    // After picking Cedula, Cc is written as 0 and Nit stays null. Usuario changes from 'x' to an
    // empty string, not null, and Consecutivo keeps its 4.
    EXPECT_EQ(s.one("Select Nombre, NumeroT, Nit, Cc, Usuario, Consecutivo, Contacto, Fax From Empresas"),
              "Cliente Uno Renombrado|C1|(null)|0||4|Ana|555");
    // The name list is reloaded after the save, so the old name no longer appears.
    EXPECT_EQ(form.control("Nom").items(), QStringList({"Cliente Uno Renombrado"}));
}

TEST(ClientForm, FlagsOfAClientChosenByCodeAreKept)
{
    ClientFormSession s;
    s.addClient("C1", "Cliente Uno", 1, /*nit*/ 1, /*cc*/ 0);
    s.addClient("C2", "Cliente Dos", 1, /*nit*/ 0, /*cc*/ 1);
    Empresas& form = s.open();
    form.userPick("Nom", "Cliente Dos");
    // Choosing C2 by name and then C1 by code loads C1's own flags. The save writes Nit=1, Cc=0
    // back to C1 and leaves C2 as seeded.
    form.userPick("Cod", "C1");
    form.userSetText("FNumeroT", "123456");
    form.userClick("Grabar");
    EXPECT_EQ(s.rows("Select Codigo, Nit, Cc From Empresas Order By Codigo"), QStringList({"C1|1|0", "C2|0|1"}));
}

TEST(ClientForm, HostileTextIsStoredAsTypedAndChangesNothingElse)
{
    ClientFormSession s;
    s.addClient("OTRO", "Otro Cliente");
    // A list under another client gives the ListaD count something to lose if text in the name
    // were run as a statement.
    s.addList("OTRO", "2", "L1");
    Empresas& form = s.open();
    const QString name = QStringLiteral("O'Brien & Cía'; delete from ListaD; --");
    const QString address = QStringLiteral("Calle 5' Or 1=1 --");
    const QString comment = QStringLiteral("'); Drop Table Empresas; --\nsegunda línea");
    form.userClick("Nuevo");
    form.userSetText("Cod", "X'1");
    form.userSetText("Nom", name);
    form.userSetText("FDireccion", address);
    form.userSetText("FComentario", comment);
    // The first click inserts and the second updates the same row, so quoted text goes through
    // both paths.
    form.userClick("Grabar");
    form.userSetText("FTelefono", "Vendedor ' 2");
    form.userClick("Grabar");

    EXPECT_EQ(s.rows("Select Nombre, Direccion, Comentario, Telefono From Empresas Where Codigo=?", {"X'1"}),
              QStringList({name + '|' + address + '|' + comment + "|Vendedor ' 2"}));
    EXPECT_EQ(s.one("Select count(*) From Empresas"), "2");
    EXPECT_EQ(s.one("Select count(*) From ListaD"), "1");

    // Picking by the quoted name finds the row and loads its code and address back as typed.
    form.userPick("Nom", name);
    EXPECT_EQ(s.text("Cod"), "X'1");
    EXPECT_EQ(s.text("FDireccion"), address);
}

TEST(ClientForm, NuevoEmptiesTheClientAndClosesTheSitePanel)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol", 1, 1, 1);
    s.addSite("900", "2", "Torre Norte");
    Empresas& form = s.open();
    form.userPick("Nom", "Constructora Sol");
    form.userPick("Cod", "900");
    form.userPick("FNombreO", "Torre Norte");
    form.userClick("Nuevo");
    for (const char* emptied : {"Cod", "Nom", "FNumeroT", "FTelefono", "FFax", "FDireccion", "FEmail", "FCCiudad",
                                "FCiudad", "FComentario", "FNombreO", "FConsecutivo", "FUnidad"})
        EXPECT_TRUE(s.text(emptied).isEmpty()) << emptied;
    EXPECT_TRUE(form.control("FNombreO").items().isEmpty());
    EXPECT_EQ(s.text("Grabar"), "&Grabar");
    EXPECT_EQ(s.text("Command2"), "Nueva Obra");
    EXPECT_FALSE(form.control("Check1").checked());
    EXPECT_FALSE(form.control("Check2").checked());
    EXPECT_FALSE(form.control("Contacto3").enabled());
    // Nuevo leaves the contact grid with one row.
    EXPECT_EQ(form.contacts().rowCount(), 1);
}

TEST(ClientForm, DeletingAClientAsksAndKeepsItsSitesAndLists)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol");
    s.addSite("900", "2", "Torre Norte");
    s.addContact("900", "2", "1", "2", "Ana");
    s.addList("900", "2", "L1");
    Empresas& form = s.open();
    form.userPick("Cod", "900");

    // The question shows the client name in capitals, after two spaces.
    const QString question = QStringLiteral("Esta seguro de borrar el cliente  CONSTRUCTORA SOL");
    s.dialogs().answerMessage(Answer::No, question);
    form.userClick("Borrar");
    EXPECT_EQ(s.one("Select count(*) From Empresas"), "1");
    EXPECT_EQ(s.text("Cod"), "900");

    s.dialogs().answerMessage(Answer::Yes, question);
    form.userClick("Borrar");
    EXPECT_EQ(s.dialogs().messages().back().icon, Icon::Question);
    EXPECT_EQ(s.one("Select count(*) From Empresas"), "0");
    // Only the Empresas row goes; sites, contacts, Lista and ListaD keep their rows.
    EXPECT_EQ(s.one("Select count(*) From Obras"), "1");
    EXPECT_EQ(s.one("Select count(*) From ContactosObras"), "1");
    EXPECT_EQ(s.one("Select count(*) From Lista"), "1");
    EXPECT_EQ(s.one("Select count(*) From ListaD"), "1");
    EXPECT_TRUE(s.text("Cod").isEmpty());
    EXPECT_EQ(s.text("Grabar"), "&Grabar");
    EXPECT_FALSE(form.control("Cod").items().contains("900"));
    EXPECT_TRUE(s.dialogs().failures().isEmpty());

    // Nothing to delete without a code.
    form.userClick("Borrar");
    // With the code box now empty, Borrar asks nothing, so there are still only the two earlier
    // questions.
    EXPECT_EQ(s.dialogs().messages().size(), 2u);
}

TEST(ClientForm, HelpTextsAndCityCode)
{
    ClientFormSession s;
    Empresas& form = s.open();
    // Entering a control writes its help text into Ayudacon.
    form.userEnter("Nom");
    EXPECT_EQ(s.text("Ayudacon"), "Digite o seleccione el nombre del Cliente");
    form.userEnter("FTelefono");
    EXPECT_EQ(s.text("Ayudacon"), "No olvide dar en el botón de grabar para actualizar los datos del Cliente");
    form.userPick("FCiudad", "Bello");
    EXPECT_EQ(s.text("FCCiudad"), "05088");
    form.userSetText("FCiudad", "");
    // Clearing the city and leaving the box also clears the city code.
    form.userLeave("FCiudad");
    EXPECT_TRUE(s.text("FCCiudad").isEmpty());
}

// The client row holds a city code: a typed name the catalogue does not know
// stops the save with a message and stays in its box; a known name is saved
// as its code even when the box was never left; an empty box keeps the code
// the client was loaded with.
TEST(ClientForm, TheSavedCityIsTheCatalogueCodeOfTheTypedName)
{
    ClientFormSession s;
    // Its Ciudad is a code the catalogue has no name for, so loading it leaves FCiudad empty, as
    // checked further down.
    s.exec("Insert Into Empresas (Codigo, Nombre, NumeroT, Ciudad) Values ('700', 'Andamios SAS', '700', '99999')");
    Empresas& form = s.open();
    form.userSetText("Cod", "900");
    form.userSetText("Nom", "Constructora Sol");
    // Without the accent, the name is not in the catalogue.
    form.userSetText("FCiudad", "Bogota");
    s.dialogs().answerMessage(Answer::Ok, "La ciudad \"Bogota\" no está en la lista de ciudades. Seleccione una ciudad de "
                                          "la lista o deje la casilla vacía.");
    form.userClick("Grabar");
    ASSERT_TRUE(s.dialogs().failures().isEmpty()) << s.dialogs().failures().join('\n').toStdString();
    EXPECT_EQ(s.dialogs().messages().at(0).icon, Icon::Error);
    EXPECT_EQ(s.text("FCiudad"), "Bogota");
    EXPECT_EQ(s.one("Select count(*) From Empresas Where Codigo='900'"), "0");

    // The accented name saves without the box being left, storing code 11001.
    form.userSetText("FCiudad", "Bogotá");
    form.userClick("Grabar");
    EXPECT_EQ(s.one("Select Ciudad From Empresas Where Codigo='900'"), "11001");

    form.userPick("Cod", "700");
    EXPECT_EQ(s.text("FCiudad"), "");
    form.userSetText("FDireccion", "Calle 2");
    form.userClick("Grabar");
    EXPECT_EQ(s.one("Select Ciudad, Direccion From Empresas Where Codigo='700'"), "99999|Calle 2");
    // Only the one refusal was shown across all three saves.
    EXPECT_EQ(s.dialogs().messageTexts().size(), 1);
}
