// Hostile text in every box and every command argument that names a key:
// apostrophes, SQL, NUL and control characters, 10,000 characters, emoji at
// and over each limit, half a character. Nothing is injected, nothing
// crashes, no name passes its limit and every stored text is valid UTF-8.
#include "barlist/Form3.h"
#include "data/Database.h"
#include "data/UserText.h"
#include "support/CliRun.h"
#include "support/TestFolder.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace cv;
using namespace cv::test;

namespace {

// A character outside the Basic Multilingual Plane, so it takes two UTF-16 units.
const QString Brick = QString::fromUtf8("🧱");

struct Hostile {
    const char* name;
    QString text;
};

QList<Hostile> hostileTexts()
{
    // The emoji cases mix letters with two-unit characters, so cutting by code units could split
    // one. The last case ends with one unpaired surrogate.
    return {
        {"apostrophe", QStringLiteral("O'Brien")},
        {"sql", QStringLiteral("'; delete from ListaD; --")},
        {"nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"controls", QStringLiteral("a\tb\nc\x1b" "d\x7f")},
        {"ten thousand", QString(10000, u'x')},
        {"emoji at the list limit", QString(15, u'x') + Brick + Brick + Brick},
        {"emoji over the element limit", QString(15, u'y') + Brick + Brick},
        {"joined emoji", QString::fromUtf8("👩‍👩‍👧👩‍👩‍👧")},
        {"half a character", QString(15, u'z') + QChar(0xD83E)},
    };
}

class HostileText : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.open(folder.file("/Ulmec.mdb"));
        db.exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db.exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        db.exec("Insert Into Lista (Cliente, Obra, Frente, Lista) Values ('900', '2', 'Unico', 'L1')");
        // The L1 list with one bar in element VIGA is the source for the copy commands.
        db.exec("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Fila, Cantidad, PesoT) "
                "Values ('FI', '900', '2', 'Unico', 'L1', 'VIGA', '1', '1', 1, 2, 5)");
        // A row of another client and the list keep, which no case may touch.
        db.exec("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Fila, Cantidad) "
                "Values ('FI', 'other', '1', 'Unico', 'keep', 'X', '1', '1', 1, 1)");
    }

    // What every case must leave: the other list untouched, the data file
    // sound, every stored key text valid UTF-8 and within its limit.
    void expectSafeStore(const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(db.scalar("Select count(*) From ListaD Where Lista='keep'").toInt(), 1);
        EXPECT_EQ(db.scalar("pragma integrity_check").toString(), "ok");
        for (const char* column : {"Lista", "Elemento", "Plano"}) {
            // Casting to Blob reads the stored bytes as they are, so invalid UTF-8 or an embedded
            // NUL shows up instead of being converted by the driver.
            QSqlQuery q = db.exec(QStringLiteral("Select Cast(%1 As Blob) From ListaD").arg(QLatin1String(column)));
            while (q.next()) {
                const QByteArray bytes = q.value(0).toByteArray();
                QStringDecoder utf8(QStringDecoder::Utf8);
                const QString text = utf8(bytes);
                EXPECT_FALSE(utf8.hasError()) << column << " " << bytes.toHex().toStdString();
                EXPECT_FALSE(bytes.contains('\0')) << column;
                // Lista is checked against 20 visible characters, Elemento and Plano against 16.
                EXPECT_LE(visibleLength(text), QByteArray(column) == "Lista" ? 20 : 16) << column;
            }
        }
    }

    TestFolder folder;
    Database db;
};

} // namespace

TEST_F(HostileText, CommandArguments)
{
    const QStringList list{"--client", "900", "--site", "2", "--sector", "Unico"};
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        const QString out = folder.file("/out-x");
        struct Run {
            const char* command;
            QStringList args;
            bool namesMissing; // names a list or element that is not stored
        };
        // The first six runs use the hostile text to name a list or element that does not exist;
        // the others use it as a new name or as query text.
        const QList<Run> runs{
            {"copy-list", list + QStringList{"--list", h.text, "--as", "Otra"}, true},
            {"copy-list", list + QStringList{"--list", h.text, "--as", "Otra", "--rename"}, true},
            {"copy-element", list + QStringList{"--list", "L1", "--element", h.text, "--number", "1", "--plan", "1", "--as", "B"}, true},
            {"copy-element", list + QStringList{"--list", "L1", "--element", h.text, "--number", "1", "--plan", "1", "--as", "B", "--rename"}, true},
            {"export", list + QStringList{"--list", h.text, "--out", out, "--yes"}, true},
            {"report", list + QStringList{"--name", "resumen", "--list", h.text, "--out", out + ".pdf"}, true},
            {"copy-list", list + QStringList{"--list", "L1", "--as", h.text}, false},
            {"copy-element", list + QStringList{"--list", "L1", "--element", "VIGA", "--number", "1", "--plan", "1", "--as", h.text}, false},
            {"copy-list", list + QStringList{"--list", "L1", "--as", h.text, "--rename"}, false},
            {"query", {h.text}, false},
        };
        for (const Run& run : runs) {
            const CliRun result = runCli(folder.path(), run.command, run.args);
            // Any other exit code, a crash for one, fails the case.
            EXPECT_TRUE(result.code == 0 || result.code == 1 || result.code == 2) << run.command << " " << result.code;
            // A list or element that is not stored is said so, never done.
            if (run.namesMissing) {
                EXPECT_EQ(result.code, 1) << run.command << " " << result.out.toStdString();
                EXPECT_TRUE(result.err.contains("no existe")) << run.command << " " << result.err.toStdString();
            }
            expectSafeStore(run.command);
        }
        // Names over the limit are refused with a reason, not cut or stored.
        if (visibleLength(oneLineText(h.text).trimmed()) > 20) {
            const CliRun refused = runCli(folder.path(), "copy-list", list + QStringList{"--list", "L1", "--as", h.text});
            EXPECT_EQ(refused.code, 2);
            EXPECT_TRUE(refused.err.contains("como máximo")) << refused.err.toStdString();
        }
        // Removes what the runs added, keeping the L1 VIGA row and the keep row, and sets client
        // 900's rows back to L1, so the next text starts from the L1 list.
        db.exec("Delete From ListaD Where Lista <> 'keep' And Not (Lista = 'L1' And Elemento = 'VIGA')");
        db.exec("Delete From Lista Where Lista <> 'L1'");
        db.exec("Update ListaD Set Lista='L1' Where Cliente='900'");
        db.exec("Update Lista Set Lista='L1' Where Cliente='900'");
    }
}

TEST_F(HostileText, EditorKeyBoxesAndSave)
{
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        // A new session for each text, so box contents from one case do not carry into the next.
        TestSession session{folder};
        auto* editor = qobject_cast<Form3*>(session.host->open("Form3"));
        ASSERT_NE(editor, nullptr);
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", "Torre Norte");
        // Each box takes the text and is then left, so its leave handling has run before the shown
        // text is checked.
        for (const char* box : {"FLista", "FElemento", "FPlano"}) {
            editor->userSetText(box, h.text);
            editor->userLeave(box);
            const QString shown = editor->control(box).text();
            EXPECT_TRUE(shown.isValidUtf16()) << box;
            EXPECT_FALSE(shown.contains(QChar(0))) << box;
        }
        // The shown texts stay within 20, 16 and 15 visible characters for list, element and plan.
        EXPECT_LE(visibleLength(editor->control("FLista").text()), 20);
        EXPECT_LE(visibleLength(editor->control("FElemento").text()), 16);
        EXPECT_LE(visibleLength(editor->control("FPlano").text()), 15);
        editor->userCheck("FMarca", false);
        editor->userCellEdit("Lista", 1, BarGrid::Diameter, "4");
        editor->userCellEdit("Lista", 1, BarGrid::Length, "300");
        editor->userCellEdit("Lista", 1, BarGrid::ShapeName, "Barra recta");
        // The pieces cell gets at most the first 50 units of the text, so the grid is fed the
        // hostile text too.
        editor->userCellEdit("Lista", 1, BarGrid::Pieces, h.text.left(50));
        // Saving must leave the store passing the same checks as the commands.
        editor->userClick("Grabar");
        expectSafeStore("Grabar");
    }
}

TEST_F(HostileText, ClientBoxes)
{
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.name);
        TestSession session{folder};
        FormModel* form = session.host->open("Empresas");
        ASSERT_NE(form, nullptr);
        // Client boxes and site boxes; boxes the form lacks or keeps disabled are passed over.
        for (const char* box : {"Nom", "Cod", "FDireccion", "FTelefono", "FNumeroT", "FComentario", "FNombreO", "FDireccionO"}) {
            // The site panel opens once a client is chosen.
            if (!form->has(box) || !form->control(box).enabled())
                continue;
            form->userSetText(box, h.text);
            const Control& c = form->control(box);
            EXPECT_TRUE(c.text().isValidUtf16()) << box;
            // Only boxes with a maxLength above 0 are checked against a limit.
            if (c.maxLength() > 0)
                EXPECT_LE(visibleLength(c.text()), c.maxLength()) << box;
        }
    }
}
