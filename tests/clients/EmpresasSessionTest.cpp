// Whole sessions with the client form: opened from the menus, driven by a
// script through its control names, and closed back to its opener.
#include "ClientsTestSupport.h"

#include "forms/ScriptRunner.h"
#include "forms/WindowHost.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace cv;
using cv::test::ClientFormSession;

namespace {
// Stands in for the bar list editor: the boxes the client form hands back to.
class FakeEditor : public FormModel, public ClientFormOpener {
public:
    // Registered as Form3, the window the client form returns to. Its three controls are the ones
    // the hand-back fills: client name list, hidden client code and site.
    explicit FakeEditor(AppContext& context) : FormModel(QStringLiteral("Form3"), context)
    {
        add(QStringLiteral("FCliente"), ControlKind::Combo);
        add(QStringLiteral("FCCliente"), ControlKind::Text).setVisible(false);
        add(QStringLiteral("FObra"), ControlKind::Combo);
    }
    // One existing client is loaded so tests can see the handed-back client added after it.
    void load() override { control(QStringLiteral("FCliente")).setItems({QStringLiteral("Cliente Existente")}); }
    void takeClientHandBack(const ClientHandBack& handBack) override
    {
        // Applies the hand-back to its own controls, then keeps a copy and counts calls so a test
        // can check it came once.
        applyClientHandBack(*this, handBack);
        received = handBack;
        ++calls;
    }
    ClientHandBack received;
    int calls = 0;
};

class FakeEditorEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Runs before the tests, so every session's host can open Form3 by name.
        FormRegistry::instance().add(QStringLiteral("Form3"),
                                     [](AppContext& c) { return std::make_unique<FakeEditor>(c); });
    }
};
// gtest takes ownership of the environment; the pointer is held only so the registration runs
// during static initialisation.
[[maybe_unused]] auto* const fakeEditor = ::testing::AddGlobalTestEnvironment(new FakeEditorEnvironment);

QString transcript(const test::ScriptOutcome& outcome)
{
    // Transcript lines followed by error lines, joined into one failure text.
    return (outcome.transcript + outcome.errors).join('\n');
}
} // namespace

TEST(ClientFormSession, MainMenuOpensItAndAScriptDrivesItByControlNames)
{
    test::TestFolder folder;
    // FConsecutivo reads 2 after the client save and the first site takes code 2. The blank third
    // grid row is read back after two contacts are typed.
    const auto outcome = test::runScript(folder, R"(
click MEnpresaO
windows
caption Empresas
click Nuevo
set Cod "SOL"
set Nom "Constructora Sol"
pick FCiudad "Envigado"
click Grabar
show Grabar
click Command2
show Command2
show FConsecutivo
set FNombreO "Torre Norte"
pick FCiudadO "Bello"
show FDepartamentoO
cell Contacto3 1 1 "Ana O'Neil"
cell Contacto3 1 3 "3001234567"
cell Contacto3 2 1 "Beto"
cell Contacto3 2 3 "311"
show Contacto3 3 1
click Command2
show Command2
sql "select Empresa, Codigo, Nombre, Ciudad, Departamento, Centimetros, Marca from Obras"
sql "select Codigo, Nombre, Telefono from ContactosObras order by Codigo"
sql "select Consecutivo from Empresas"
click Terminar
windows
)");
    ASSERT_EQ(outcome.result, ScriptRunner::Ok) << transcript(outcome).toStdString();
    // Only windows, caption, show, sql and message lines enter the transcript; click, set, pick
    // and cell lines add nothing.
    const QStringList expected = {
        "windows Pelmaris Presentacion Empresas",
        "caption Empresas \"Administración de Clientes\"",
        "show Grabar \"&Actualizar\"",
        "show Command2 \"Grabar Obra\"",
        "show FConsecutivo \"2\" (oculto)",
        "show FDepartamentoO \"Antioquia\"",
        "show Contacto3 3 1 \"\"",
        "show Command2 \"Actualizar Obra\"",
        "sql Empresa,Codigo,Nombre,Ciudad,Departamento,Centimetros,Marca",
        "    SOL,2,Torre Norte,Bello,Antioquia,1,1",
        "sql Codigo,Nombre,Telefono",
        "    1,Ana O'Neil,3001234567",
        "    2,Beto,311",
        "sql Consecutivo",
        "    2",
        // Closing without an opener shows the bar list editor.
        "windows Pelmaris Presentacion Form3",
    };
    EXPECT_EQ(outcome.transcript, expected) << transcript(outcome).toStdString();
}

TEST(ClientFormSession, EntryWindowOpensItModal)
{
    test::TestFolder folder;
    // From NuevoCliente the form is the only window beside the main one, and its site button
    // starts disabled.
    const auto outcome = test::runScript(folder, "click NuevoCliente\nwindows\nshow Command2\n");
    ASSERT_EQ(outcome.result, ScriptRunner::Ok) << transcript(outcome).toStdString();
    EXPECT_EQ(outcome.transcript, QStringList({"windows Pelmaris Empresas",
                                               "show Command2 \"Nueva Obra\" (deshabilitado)"}));
}

TEST(ClientFormSession, ScriptedMessagesShowTheExactTexts)
{
    test::TestFolder folder;
    // Each answer line queues the reply for the next message. The transcript records icon,
    // buttons, exact text and reply.
    const auto outcome = test::runScript(folder, R"(
open Empresas
set Cod "900"
set Nom "Constructora Sol"
click Grabar
click Command2
cell Contacto3 1 1 "Ana"
answer Aceptar
click Command2
set Nom ""
answer Aceptar
click Grabar
set Nom "Constructora Sol"
answer No
click Borrar
)");
    ASSERT_EQ(outcome.result, ScriptRunner::Ok) << transcript(outcome).toStdString();
    EXPECT_EQ(outcome.transcript,
              QStringList({"message error OK \"El contacto debe tener numero de telefono\" -> Aceptar",
                           "message error OK \"El Nombre del Cliente es Obligatorio\" -> Aceptar",
                           "message question YesNo \"Esta seguro de borrar el cliente  CONSTRUCTORA SOL\" -> No"}));
}

TEST(ClientFormSession, EditorGetsTheSiteItCreatedBackAfterItsContactsAreSaved)
{
    ClientFormSession s;
    // Seeded with counter 3, so the site created next takes code 4 and the counter ends at 4.
    s.addClient("900", "Constructora Sol", 3);
    auto* editor = dynamic_cast<FakeEditor*>(s.session.host->open("Form3"));
    ASSERT_NE(editor, nullptr);
    editor->control("FObra").setText("Torre Nueva");

    // The editor creates the typed site, sets the marker and opens the form on it.
    const QString code = SiteRecords(s.db()).create("900", "Torre Nueva");
    EXPECT_EQ(code, "4");
    s.session.context.callerMarker = Empresas::ListsMarker;
    Empresas& form = s.open();
    // Given a site code, the form goes straight to that existing site in its save state.
    form.fillFromOpener("900", "Constructora Sol", "Torre Nueva", code);
    EXPECT_EQ(s.text("Command2"), "Grabar Obra");
    EXPECT_EQ(s.text("FConsecutivo"), "4");
    EXPECT_EQ(s.text("Grabar"), "&Actualizar");

    s.typeContact(1, "Ana", "Residente", "300");
    // Choosing Metros stores Centimetros as 0.
    form.userPick("FUnidad", "Metros");
    form.userClick("Command2");
    EXPECT_EQ(s.rows("Select Codigo, Nombre, Centimetros From Obras"), QStringList({"4|Torre Nueva|0"}));
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "4");
    EXPECT_EQ(s.one("Select Obra, Nombre From ContactosObras"), "4|Ana");

    // Terminar hands client and site back to the editor once, empties the context marker and
    // closes the form, leaving only Form3 open.
    form.userClick("Terminar");
    EXPECT_EQ(editor->calls, 1);
    EXPECT_EQ(editor->received.callerMarker, "Listas");
    EXPECT_EQ(editor->received.siteCode, "4");
    EXPECT_EQ(editor->control("FCliente").items(), QStringList({"Cliente Existente", "Constructora Sol"}));
    EXPECT_EQ(editor->control("FObra").items(), QStringList({"Torre Nueva"}));
    EXPECT_EQ(editor->control("FCliente").text(), "Constructora Sol");
    EXPECT_EQ(editor->control("FCCliente").text(), "900");
    EXPECT_TRUE(s.session.context.callerMarker.isEmpty());
    EXPECT_EQ(s.session.host->openWindows(), QStringList({"Form3"}));
}

TEST(ClientFormSession, ANewClientFromTheEditorIsSavedAndTheEditorComesBack)
{
    ClientFormSession s(Empresas::ListsMarker);
    Empresas& form = s.open();
    // Without a site code the opener's client is only filled in; it is saved when Grabar is
    // clicked.
    form.fillFromOpener("CON18", "Constructora Nueva");
    EXPECT_EQ(s.text("Grabar"), "&Grabar Cliente");
    form.userClick("Grabar");
    EXPECT_EQ(s.one("Select Codigo, Nombre, Consecutivo From Empresas"), "CON18|Constructora Nueva|1");

    // Its first site, typed straight away, gets the code of the rule.
    form.userSetText("FNombreO", "Primera Obra");
    s.typeContact(1, "Ana", "", "300");
    form.userClick("Command2");
    // The counter started at 1, so the first site gets code 2 and the counter moves to 2.
    EXPECT_EQ(s.one("Select Codigo, Nombre From Obras"), "2|Primera Obra");
    EXPECT_EQ(s.one("Select Consecutivo From Empresas"), "2");

    // Command4 closes the form and leaves the editor open with the new client handed back.
    form.userClick("Command4");
    auto* editor = dynamic_cast<FakeEditor*>(s.session.host->find("Form3"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->control("FCliente").items(), QStringList({"Cliente Existente", "Constructora Nueva"}));
    EXPECT_EQ(editor->control("FCCliente").text(), "CON18");
    EXPECT_TRUE(s.session.context.callerMarker.isEmpty());
}

TEST(ClientFormSession, ClosingTheWindowItselfEmptiesTheMarkerAndKeepsTheHandBack)
{
    ClientFormSession s(Empresas::ListsMarker);
    s.addClient("900", "Constructora Sol");
    Empresas& form = s.open();
    form.userPick("Cod", "900");
    ClientHandBack handBack;
    // The hand-back is read inside the closed signal, while the form still exists.
    QObject::connect(&form, &FormModel::closed, [&] { handBack = form.handBack(); });
    s.session.host->close(&form);
    EXPECT_EQ(handBack.callerMarker, "Listas");
    EXPECT_EQ(handBack.clientCode, "900");
    EXPECT_EQ(handBack.clientName, "Constructora Sol");
    EXPECT_TRUE(s.session.context.callerMarker.isEmpty());
    EXPECT_TRUE(s.session.host->openWindows().isEmpty());
}

TEST(ClientFormSession, DatabaseErrorWhileChoosingIsShownAsItsDescription)
{
    ClientFormSession s;
    s.addClient("900", "Constructora Sol");
    Empresas& form = s.open();
    // Renaming Obras makes the site query run on choosing fail.
    s.exec("Alter Table Obras Rename To ObrasGuardadas");
    s.dialogs().answerMessage(Answer::Ok);
    form.userPick("Cod", "900");
    ASSERT_EQ(s.dialogs().messages().size(), 1u);
    // The database error is shown with no icon and its description as text, and the busy indicator
    // is still closed afterwards.
    EXPECT_EQ(s.dialogs().messages().front().icon, Icon::None);
    EXPECT_TRUE(s.dialogs().messages().front().text.contains("Obras")) << s.dialogs().messages().front().text.toStdString();
    EXPECT_EQ(s.dialogs().busyDepth(), 0);
}
