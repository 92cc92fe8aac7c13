/*
 * Tests the offer of annealed wire. readWireAnswer turns a typed quantity into skip, accepted
 * kilos or a refusal message. RevisaAlambreNegro asks whether to order, suggests a quantity from
 * the list weight, asks again after each refusal, then appends a Productos Stock row and updates
 * the element weight. In these cases it returns true only when it added that row.
 */
#include "ExportTestSupport.h"

#include "exchange/RevisaAlambreNegro.h"

#include <QSqlQuery>

using namespace cv;
using namespace cv::test;

namespace {
// Exact texts the queued answers must match; Multiples is also the refusal readWireAnswer returns.
const QString Offer = "Se ha detectado que no ha pedido Alambre Recocido en rollo, Desea pedirlo?";
const QString Multiples = "Este producto solo se vende en multiplos de 25 kilos con minimo de 25 kilos";

// The where clause is pasted into the SQL as is.
int count(const Database& db, const QString& where)
{
    return db.scalar("Select Count(*) From ListaD Where " + where).toInt();
}
} // namespace

TEST(WireAnswer, OnlyPositiveMultiplesOf25AreAccepted)
{
    struct Case {
        std::optional<QString> typed;
        WireAnswer::Kind kind;
        QString refusal;
        int kilos;
    };
    const QString zero = "El valor no puede ser 0";
    // Blank or cancelled input skips. Only a plain positive multiple of 25 is accepted;
    // surrounding spaces or ".0" are allowed. Zero has its own refusal, and negatives, fractions,
    // units, commas and exponents all get the multiples refusal. kilos stays 0 unless accepted.
    for (const Case& k : {Case{std::nullopt, WireAnswer::Skip, {}, 0}, Case{"", WireAnswer::Skip, {}, 0},
                          Case{"   ", WireAnswer::Skip, {}, 0}, Case{"50", WireAnswer::Accepted, {}, 50},
                          Case{" 75 ", WireAnswer::Accepted, {}, 75}, Case{"50.0", WireAnswer::Accepted, {}, 50},
                          Case{"0", WireAnswer::Refused, zero, 0}, Case{"0.0", WireAnswer::Refused, zero, 0},
                          Case{"30", WireAnswer::Refused, Multiples, 0}, Case{"-25", WireAnswer::Refused, Multiples, 0},
                          Case{"12.5", WireAnswer::Refused, Multiples, 0}, Case{"abc", WireAnswer::Refused, Multiples, 0},
                          Case{"25 kg", WireAnswer::Refused, Multiples, 0}, Case{"2,5", WireAnswer::Refused, Multiples, 0},
                          Case{"1e3", WireAnswer::Refused, Multiples, 0}}) {
        const WireAnswer answer = readWireAnswer(k.typed);
        const std::string label = k.typed.value_or("<cancel>").toStdString();
        EXPECT_EQ(answer.kind, k.kind) << label;
        EXPECT_EQ(answer.refusal, k.refusal) << label;
        EXPECT_EQ(answer.kilos, k.kilos) << label;
    }
}

TEST_F(ExportTest, WireAlreadyOrderedIsNotOffered)
{
    addBar("VIGA", 1);
    // An existing PS row with mark 01 counts as wire already ordered, so nothing is asked and the
    // transcript stays empty.
    insertRow(db, "ListaD", {{"Tipo", "PS"}, {"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"},
                             {"Elemento", "Productos Stock"}, {"Marca", "01"}});
    EXPECT_FALSE(RevisaAlambreNegro(db, dialogs, key));
    EXPECT_TRUE(dialogs.transcript().isEmpty());
}

TEST_F(ExportTest, WireOfferRefusesBadQuantitiesThenAddsTheRowAndTheElementWeight)
{
    // The bars weigh 1000 + 998 = 1998 kilos, for which the prompt suggests 50.
    addBar("VIGA", 1, {{"PesoT", 1000}});
    addBar("VIGA", 2, {{"PesoT", 998}});
    for (int row : {3, 7})
        insertRow(db, "ListaD", {{"Tipo", "PS"}, {"Cliente", "C1"}, {"Obra", "5"}, {"Frente", "Unico"}, {"Lista", "Losa 1"},
                                 {"Elemento", "Productos Stock"}, {"Numero", "PS001"}, {"Plano", "001"}, {"Fila", row},
                                 {"Marca", "02"}, {"PesoT", 10}, {"PesoE", 20}});
    dialogs.answerMessage(Answer::Yes, Offer);
    // Each refused entry shows its refusal, then the prompt comes back, until "50" is accepted.
    for (const char* typed : {"30", "-25", "0", "abc", "50"}) {
        dialogs.answerInput(QString(typed));
        if (QString(typed) != "50")
            dialogs.answerMessage(Answer::Ok, QString(typed) == "0" ? "El valor no puede ser 0" : Multiples);
    }
    EXPECT_TRUE(RevisaAlambreNegro(db, dialogs, key));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    EXPECT_EQ(dialogs.pending(), 0);
    // Transcript entry 1 is the first prompt, with its default "50" and the reply "30".
    EXPECT_EQ(dialogs.transcript().at(1),
              "input \"El peso de la lista es 1998 Kilos que equivale a 50 kilos de alambre recocido en rollo.\\n"
              "Digite o acepte la cantidad deseada en múltiplos de 25 kilogramos.\\nSi no requiere solicitar pulse cancelar.\" "
              "\"\" \"50\" -> \"30\"");

    QSqlQuery query = db.exec("Select Fila, PesoE, CantidadE, MarcaL, Cantidad, Total, PesoU, PesoT From ListaD "
                             "Where Marca='01' And Tipo='PS' And Elemento='Productos Stock' And Numero='PS001' And Plano='001'");
    ASSERT_TRUE(query.next());
    // The new row takes Fila 8, one past the highest existing Fila, 7.
    EXPECT_EQ(query.value(0).toInt(), 8);
    EXPECT_EQ(query.value(2).toInt(), 1);
    EXPECT_EQ(query.value(3).toString(), "ALB RCD CAL 17");
    for (int i : {4, 5, 7})
        EXPECT_EQ(query.value(i).toInt(), 50);
    EXPECT_EQ(query.value(6).toInt(), 1);
    // Every Productos Stock row's PesoE goes from 20 to 70, the old element weight plus the 50
    // kilos added.
    EXPECT_EQ(count(db, "Elemento='Productos Stock' And PesoE=70"), 3);
}

TEST_F(ExportTest, WireOfferCancelledOrWithoutBarsAddsNothing)
{
    // With no bar rows the Yes still leads to no input prompt and no row.
    dialogs.answerMessage(Answer::Yes, Offer); // no bar rows: nothing to base the quantity on
    EXPECT_FALSE(RevisaAlambreNegro(db, dialogs, key));
    addBar("VIGA", 1);
    dialogs.answerMessage(Answer::Yes, Offer);
    dialogs.answerInput(std::nullopt);
    EXPECT_FALSE(RevisaAlambreNegro(db, dialogs, key));
    dialogs.answerMessage(Answer::No, Offer);
    EXPECT_FALSE(RevisaAlambreNegro(db, dialogs, key));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(count(db, "Tipo='PS'"), 0);
}

// The zero quantity stops the export only after the wire was accepted. The wire row stays, and
// wireAdded reports it.
TEST_F(ExportTest, AcceptedWireStaysWhenAHardStopFollows)
{
    addBar("VIGA", 1, {{"Cantidad", 0}});
    dialogs.answerMessage(Answer::Yes);
    dialogs.answerMessage(Answer::Yes, Offer);
    dialogs.answerInput(QString("25"));
    dialogs.answerMessage(Answer::Ok, "En esta Cartavarra hay Cantidades en 0, Por favor revise para porder enviarla ");
    const ExportOutcome outcome = runExport();
    EXPECT_EQ(outcome.result, ExportResult::Stopped);
    EXPECT_TRUE(outcome.wireAdded);
    EXPECT_EQ(count(db, "Tipo='PS' And Marca='01' And PesoT=25"), 1);
}
