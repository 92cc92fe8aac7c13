// The weights in the editor's header: the element weight "Peso Elemento" is
// the sum of every row of the element, and the list weight "Peso Cartilla"
// counts each stored element once, whatever element is open.
#include "barlist/LimpiarF.h"
#include "exchange/SendChecks.h"
#include "EditorFixture.h"

using namespace cv;

namespace {

class ElementWeight : public test::EditorFixture {
protected:
    // List L1: a bar element of 11.9 kg, stock of 125.2 kg and a standard
    // mesh of 37.1 kg, as the editor stores them: 174 kg in all.
    void storeMixedList()
    {
        const char* insert = "Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Fila,Marca,MarcaL,CantidadE,"
                             "PesoE,Cantidad,Total,Diametro,Calidad,Figura,NFigura,Longitud,PesoU,PesoT,L13,L14,L15) "
                             "Values (?,'900','2','Unico','L1',?,?,?,1,?,?,1,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        db().exec(insert, {"FI", "Viga", "1", "1", "4300R", "4300R", 12, 4, 4, "4", "W60", "000", "Barra recta", 300, 2.982,
                           11.928, QVariant(), QVariant(), QVariant()});
        db().exec(insert, {"PS", "Productos Stock", "PS001", "001", "2106004", "VAR N4 1/2 X 6M W60", 125, 21, 21, QVariant(),
                           "W60", QVariant(), QVariant(), QVariant(), 5.964, 125.244, QVariant(), QVariant(), QVariant()});
        db().exec(insert, {"MA", "Malla Estandar", "MA001", "001", "2300084", "2300084    Q-084 Mall", 37, 2, 2, QVariant(),
                           "A485", "2300084", "UND", 6, 18.5415, 37.083, 6, 2.35, 14.1});
    }
    void openList(const QString& list)
    {
        chooseSite();
        editor->userPick("FLista", list);
    }
};

} // namespace

// Loading any element of the list leaves "Peso Cartilla" at the list's weight.
TEST_F(ElementWeight, TheListWeightCountsEveryKindOfElementOnce)
{
    storeMixedList();
    openList("L1");
    EXPECT_EQ(shown("FPesoL"), "174");
    editor->userPick("ElementosD", "Viga  1");
    EXPECT_EQ(shown("FPesoE"), "12");
    EXPECT_EQ(shown("FPesoL"), "174");

    expect(Answer::No, "Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    editor->userClick("Command3");
    EXPECT_EQ(shown("FElemento"), "Productos Stock");
    EXPECT_EQ(shown("FPesoE"), "125");
    EXPECT_EQ(shown("FPesoL"), "174");

    expect(Answer::No, "Si no graba el articulo de stock que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    editor->userClick("Command3"); // back to bars, no element open
    EXPECT_EQ(shown("FPesoL"), "174");

    editor->userClick("Command5");
    EXPECT_EQ(shown("FElemento"), "Malla Estandar");
    EXPECT_EQ(shown("FPesoE"), "37");
    EXPECT_EQ(shown("FPesoL"), "174");
}

// The element weight sums every row, however many the grid holds.
TEST_F(ElementWeight, TheElementWeightCountsRowsPastTheThousandth)
{
    for (const int rows : {1001, 2500}) {
        SCOPED_TRACE(rows);
        db().exec("Delete From ListaD");
        // Bar No. 4 of 3 m, 1 to 7 pieces a row: every row weighs something different from its neighbours.
        db().exec(QStringLiteral("With Recursive n(i) As (Select 1 Union All Select i + 1 From n Where i < %1) "
                                 "Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Fila,Marca,MarcaL,"
                                 "CantidadE,PesoE,Cantidad,Total,Diametro,Calidad,Figura,NFigura,Longitud,PesoU,PesoT) "
                                 "Select 'FI','900','2','Unico','L1','Muro','1','1',i,i,'4300R',1,0,i % 7 + 1,i % 7 + 1,'4','W60',"
                                 "'000','Barra recta',300,2.982,2.982 * (i % 7 + 1) From n")
                      .arg(rows));
        const qint64 sum = std::llround(db().scalar("Select Sum(PesoT) From ListaD").toDouble());
        openList("L1");
        editor->userPick("ElementosD", "Muro  1");
        ASSERT_EQ(cell(rows, BarGrid::Mark), QString::number(rows));
        EXPECT_EQ(shown("FPesoE"), QString::number(sum));
        editor->userClick("Grabar");
        EXPECT_EQ(db().scalar("Select count(*) From ListaD").toInt(), rows);
        EXPECT_EQ(db().scalar("Select Min(PesoE) = Max(PesoE) From ListaD").toInt(), 1);
        EXPECT_EQ(db().scalar("Select Max(PesoE) From ListaD").toLongLong(), sum);
    }
}

// "NUEVA CARTILLA" starts a list of its own weight only.
TEST_F(ElementWeight, ANewListForgetsThePreviousListsWeight)
{
    storeMixedList();
    openList("L1");
    ASSERT_EQ(shown("FPesoL"), "174");
    editor->userClick("Nuevo");
    auto* dialog = qobject_cast<LimpiarF*>(session.host->find("LimpiarF"));
    ASSERT_NE(dialog, nullptr);
    dialog->userClick("NuevaCartilla");
    EXPECT_EQ(shown("FPesoL"), "");
    EXPECT_EQ(shown("FPesoE"), "");

    typeList("L2");
    editor->userCheck("FMarca", false);
    typeBar(1, "4", "300", "2"); // 5.964 kg
    EXPECT_EQ(shown("FPesoE"), "6");
    EXPECT_EQ(shown("FPesoL"), "6");
    editor->userClick("Grabar");
    EXPECT_EQ(db().scalar("Select Coalesce(Pesop, 0) From Lista Where Lista='L2'").toInt(), 0);
}

// "Peso Cartilla" is the list's rows summed and then rounded, the total the
// export's summary shows: not the other elements plus "Peso Elemento" already
// rounded. A stored element of 713.51 kg and a typed one of 2.982 kg make
// 716.492 kg, 716 (not 713.51 + 3 = 717); after "NUEVO ELEMENTO" the list's
// 716.492 kg and a bar of 9.312 kg make 726 (not 716 + 9.312 = 725).
TEST_F(ElementWeight, TheListWeightIsTheExportSummarysTotal)
{
    db().exec("Insert Into ListaD (Tipo,Cliente,Obra,Frente,Lista,Elemento,Numero,Plano,Fila,Marca,MarcaL,CantidadE,PesoE,"
              "Cantidad,Total,Diametro,Calidad,Figura,NFigura,Longitud,PesoU,PesoT) "
              "Values ('FI','900','2','Unico','L1','Muro','1','1',1,'1','8600R',1,714,91,91,'8','W60','000','Barra recta',"
              "600,7.841,713.51)");
    openList("L1");
    EXPECT_EQ(shown("FPesoL"), "714");
    const auto exportTotal = [&] {
        session.dialogs.answerMessage(Answer::Yes);
        SendChecks(db(), session.dialogs, ListKey{"900", "2", "Unico", "L1"}, QLocale::c()).weightSummaryAccepted();
        const QString summary = session.dialogs.messageTexts().constLast();
        return summary.section(u'\t', -1).remove(QStringLiteral(" Kg."));
    };

    typeList("L1", "Viga");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "4300L");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "1");
    EXPECT_EQ(shown("FPesoE"), "3");
    EXPECT_EQ(shown("FPesoL"), "716");
    editor->userClick("Grabar");
    EXPECT_EQ(exportTotal(), "716");

    editor->userClick("Nuevo");
    auto* dialog = qobject_cast<LimpiarF*>(session.host->find("LimpiarF"));
    ASSERT_NE(dialog, nullptr);
    expect(Answer::No, "Si no graba el elemento que esta digitando la digitacion se perdera. Desea Grabar los cambios");
    dialog->userClick("NuevoElemento");
    EXPECT_EQ(shown("FPesoL"), "716");
    editor->userSetText("FElemento", "Losa");
    editor->userLeave("FElemento");
    editor->userCellEdit("Lista", 1, BarGrid::Mark, "5600L");
    editor->userCellEdit("Lista", 1, BarGrid::Pieces, "1");
    EXPECT_EQ(shown("FPesoE"), "9");
    EXPECT_EQ(shown("FPesoL"), "726");
    editor->userClick("Grabar");
    EXPECT_EQ(exportTotal(), "726");

    // Open again, any element: the same total.
    editor->userPick("FLista", "L1");
    EXPECT_EQ(shown("FPesoL"), "726");
    editor->userPick("ElementosD", "Viga  1");
    EXPECT_EQ(shown("FPesoL"), "726");
}
