#pragma once
// The bar list editor open on a fresh application folder with one client
// ("Constructora Sol", code 900) and its site "Torre Norte" (code 2, lengths
// in centimetres), driven the way a user drives it.
#include "barlist/Form3.h"
#include "data/Database.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace cv::test {

// The engine of a fixture's main database: the parameter of a test over
// both engines, SQLite otherwise.
template <class Base>
Engine fixtureEngine()
{
    if constexpr (std::is_base_of_v<testing::WithParamInterface<Engine>, Base>)
        return Base::GetParam();
    else
        return Engine::SQLite;
}

template <class Base>
class EditorFixtureOn : public Base {
protected:
    void SetUp() override
    {
        CV_NEEDS_SERVER(fixtureEngine<Base>());
        db().exec("Insert Into Empresas (Codigo, Nombre, Consecutivo) Values ('900', 'Constructora Sol', 2)");
        db().exec("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros) Values ('900', '2', 'Torre Norte', 1, 1)");
        editor = qobject_cast<Form3*>(session.host->open("Form3"));
        ASSERT_NE(editor, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(session.dialogs.failures().isEmpty()) << session.dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(session.dialogs.pending(), 0);
    }
    const Database& db() { return session.context.mainDb; }
    void expect(Answer answer, const QString& text) { session.dialogs.answerMessage(answer, text); }
    QString cell(int row, int column) { return editor->cellText("Lista", row, column); }
    QString shown(const char* control) { return editor->control(control).text(); }
    void chooseSite(const QString& site = "Torre Norte")
    {
        editor->userPick("FCliente", "Constructora Sol");
        editor->userPick("FObra", site);
    }
    // A list and element typed into their boxes.
    void typeList(const QString& list, const QString& element = "Viga")
    {
        editor->userSetText("FLista", list);
        editor->userLeave("FLista");
        editor->userSetText("FElemento", element);
        editor->userLeave("FElemento");
    }
    // One straight bar typed by hand (mark language off): diameter, length, shape, pieces.
    void typeBar(int row, const QString& diameter, const QString& length, const QString& pieces)
    {
        editor->userCellEdit("Lista", row, BarGrid::Diameter, diameter);
        editor->userCellEdit("Lista", row, BarGrid::Length, length);
        editor->userCellEdit("Lista", row, BarGrid::ShapeName, "Barra recta");
        editor->userCellEdit("Lista", row, BarGrid::Pieces, pieces);
    }

    TestFolder folder{fixtureEngine<Base>()};
    TestSession session{folder};
    Form3* editor = nullptr;
};

using EditorFixture = EditorFixtureOn<testing::Test>;
// The same editor on each engine of the main database.
using EngineEditorFixture = EditorFixtureOn<testing::TestWithParam<Engine>>;

} // namespace cv::test
