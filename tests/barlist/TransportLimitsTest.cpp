/*
 * Tests TransportLimits::PTransporte by building TransportRow inputs and checking both the
 * returned outcome and the exact run of messages it shows. Each check goes through Checked, which
 * queues the expected message texts with their answers on a ScriptedDialogs before the call.
 * Afterwards it requires that no message mismatched and none was left unanswered. The separate
 * tests cover the 12 m length rule, the 6 m wire rule and kept flags. The LegPairTable and
 * EnvelopeTable tables cover the per-shape leg rules, with cases placed on both sides of each
 * boundary.
 */
#include "barlist/TransportLimits.h"
#include "forms/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {

// OverTwelve is also the start of StraightQuestion. Checked tells the two apart only by exact
// equality, so only the question receives the caller's chosen answer.
const QString OverTwelve = QStringLiteral("Más de 12 m. tiene problemas para el transporte. \n\n");
const QString StraightQuestion =
    QStringLiteral("Más de 12 m. tiene problemas para el transporte. \n\nDesea dejar  esta medida mayor de 12 m.\n\n");
// Expected for sizes written in "mm" once the developed length passes 600 cm. Bar sizes given as
// plain numbers never get it.
const QString WireMessage = QStringLiteral("La máxima longitud comercial  de la barra es 6m. \n\n"
                                           "Si necesita mayor longitud  debe consultar con Korvel Ulmec.\n\n");
// Shown in the long case when the second leg falls in no band. It is also shown when the leg-pair
// shape passes 12 m with a leg outside the bands.
const QString Envelope = QStringLiteral("Esta figura tiene problemas de transporte\n\nDesea dejar estas dimensiones");

// Wraps one leg sentence in the fixed transport prefix and question suffix. For example,
// shortCase(280, 480) gives the prefix, then "A es 280 cm, C no puede ser mayor a 480cm ", then
// the suffix. The spacing inside each sentence must match exactly.
QString pair(const QString& text) { return QStringLiteral("Por problemas de transporte si ") + text + QStringLiteral("\n\nDesea dejar estas dimensiones"); }

// Length lines "A=280" style, all of kind "L".
TransportRow bar(const QString& size, const QString& shape, std::vector<std::pair<QString, double>> legs,
                 const QString& source = QStringLiteral("Medidas"))
{
    // The row starts with no lines and no preset flag. The source defaults to "Medidas" unless a
    // test passes "Lista".
    TransportRow row{size, shape, {}, source, {}};
    // Each leg becomes a length line of kind "L", kept in the given order.
    for (const auto& [letter, value] : legs)
        row.lines.push_back(TransportLine{letter, QStringLiteral("L"), value});
    return row;
}

// The constructor does all the work: it queues the answers, runs the check once and checks the
// dialog state.
struct Checked {
    ScriptedDialogs dialogs;
    TransportOutcome out;
    // Every message is answered in order; the texts must match exactly.
    Checked(const TransportRow& row, const QStringList& expected, Answer answer = Answer::Ok)
    {
        // Answers are queued in the same order as the expected texts. A message shown out of order
        // or with other text lands in failures(), and an expected one never shown stays in
        // pending().
        for (const QString& text : expected)
            dialogs.answerMessage(text == StraightQuestion ? answer : Answer::Ok, text);
        out = TransportLimits::PTransporte(row, dialogs);
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
        EXPECT_EQ(dialogs.pending(), 0);
    }
};

} // namespace

TEST(TransportLimits, StraightBarOverTwelveMetresAsksAndNoEmptiesTheRow)
{
    // A straight shape at 1250 cm is past the 1200 cm limit, so the Yes/No question is asked.
    TransportRow row = bar("5", "000", {{"A", 1250}}, "Lista");
    // The fabrication flag is preset to "2" so that answering No can be seen to clear it.
    row.fabrication = "2";
    Checked no(row, {StraightQuestion}, Answer::No);
    EXPECT_TRUE(no.out.emptyRow);
    EXPECT_EQ(no.out.transport, "");
    EXPECT_EQ(no.out.fabrication, "");
    // Ended before the focus step.
    EXPECT_EQ(no.out.focus, TransportOutcome::Focus::Unchanged);
    ASSERT_EQ(no.dialogs.messages().size(), 1u);
    EXPECT_EQ(no.dialogs.messages()[0].icon, Icon::Question);
    EXPECT_EQ(no.dialogs.messages()[0].buttons, Buttons::YesNo);

    // Answering Yes on a row with no preset flag keeps the row and sets both flags: transport "3"
    // and fabrication "2".
    Checked yes(bar("5", "000", {{"A", 1250}}, "Lista"), {StraightQuestion}, Answer::Yes);
    EXPECT_FALSE(yes.out.emptyRow);
    EXPECT_EQ(yes.out.transport, "3");
    EXPECT_EQ(yes.out.fabrication, "2");
    EXPECT_EQ(yes.out.focus, TransportOutcome::Focus::BarGrid);

    // Exactly 12 m is allowed.
    Checked limit(bar("5", "000", {{"A", 1200}}), {});
    EXPECT_EQ(limit.out.transport, "");
    EXPECT_EQ(limit.out.fabrication, "");
}

TEST(TransportLimits, BentNumberedBarOverTwelveMetresIsAFabricationProblem)
{
    // Developed length counts every length line, hidden ones included; angles do not count.
    TransportRow row = bar("4", "201", {{"A", 100}, {"C", 200}, {"E", 100}, {"F", 801}});
    // This angle line of kind "G" adds nothing. The legs sum to 100+200+100+801 = 1201 cm, just
    // over 1200, while the case below with 800 sums to exactly 1200.
    row.lines.push_back(TransportLine{QStringLiteral("α"), QStringLiteral("G"), 900});
    Checked run(row, {OverTwelve});
    EXPECT_EQ(run.out.fabrication, "2");
    EXPECT_EQ(run.out.transport, "");
    EXPECT_EQ(run.dialogs.messages()[0].icon, Icon::None);
    EXPECT_EQ(run.dialogs.messages()[0].buttons, Buttons::Ok);

    // One centimetre less: nothing.
    Checked under(bar("4", "201", {{"A", 100}, {"C", 200}, {"E", 100}, {"F", 800}}), {});
    EXPECT_EQ(under.out.fabrication, "");

    // The arc is rolled, not bent: no length rule, its own silent flag.
    Checked arc(bar("4", "801", {{"C", 1300}}), {});
    // Shape 801 at 1300 cm skips the length rule but still sets transport "3" without a message.
    EXPECT_EQ(arc.out.fabrication, "");
    EXPECT_EQ(arc.out.transport, "3");
}

TEST(TransportLimits, WireSizesStopAtSixMetres)
{
    // The legs sum to 50+550+50 = 650 cm, over the 600 cm wire limit. The same legs on the
    // numbered size "5" are silent.
    Checked wire(bar("5.5mm", "201", {{"A", 50}, {"C", 550}, {"E", 50}}, "Lista"), {WireMessage});
    EXPECT_EQ(wire.out.fabrication, "2");
    EXPECT_EQ(wire.out.transport, "");
    EXPECT_EQ(wire.out.focus, TransportOutcome::Focus::BarGrid);

    Checked numbered(bar("5", "201", {{"A", 50}, {"C", 550}, {"E", 50}}), {});
    EXPECT_EQ(numbered.out.fabrication, "");
    EXPECT_EQ(numbered.out.focus, TransportOutcome::Focus::Unchanged);

    Checked exactly(bar("7mm", "000", {{"A", 600}}), {});
    EXPECT_EQ(exactly.out.fabrication, "");
    Checked straight(bar("7mm", "000", {{"A", 601}}), {WireMessage});
    EXPECT_EQ(straight.out.fabrication, "2");
    // On the arc shape 801 the wire rule is skipped even at 900 cm.
    Checked arc(bar("7mm", "801", {{"C", 200}, {"A", 700}}), {});
    EXPECT_EQ(arc.out.fabrication, "");
}

TEST(TransportLimits, FabricationFlagIsKeptAndTransportRebuilt)
{
    // The legs sum to 300 cm, so no rule fires, yet the preset fabrication "2" still comes back
    // unchanged.
    TransportRow row = bar("4", "201", {{"A", 100}, {"C", 100}, {"E", 100}});
    row.fabrication = "2";
    Checked run(row, {});
    EXPECT_EQ(run.out.fabrication, "2");
    EXPECT_EQ(run.out.transport, "");
}

TEST(TransportLimits, MissingLegsCountAsZero)
{
    // Shape 101 with only C gives A as zero, which lies in no band. Shape 408 with no lines at all
    // gives no flag.
    Checked onlyC(bar("4", "101", {{"C", 1000}}), {});
    EXPECT_EQ(onlyC.out.transport, "");
    Checked noLines(bar("4", "408", {}), {});
    EXPECT_EQ(noLines.out.transport, "");
}

namespace {
struct LegCase {
    const char* shape;
    double first;   // A for 101/204, C for 303
    double second;  // C for 101/204, E for 303
    // The expected message texts, in the order they must be shown.
    QStringList messages;
    // The expected transport flag, where "" means none.
    const char* flag;
};

QString shortCase(int s, int l) { return pair(QStringLiteral("A es %1 cm, C no puede ser mayor a %2cm ").arg(s).arg(l)); }
// The long-case sentence names C and its length first, then the limit on A.
QString longCase(int l, int s) { return pair(QStringLiteral("C es %1cm, A no puede ser mayor a %2cm ").arg(l).arg(s)); }

class LegPairTable : public ::testing::TestWithParam<LegCase> {};
} // namespace

TEST_P(LegPairTable, FlagsAndMessages)
{
    const LegCase& c = GetParam();
    const QString shape = QString::fromLatin1(c.shape);
    // A "303" row gets an A leg of 50 m: it counts for the length rule only.
    const bool ce = shape == u"303";
    // For shape 303 the A leg of 5000 cm pushes the developed length over 1200, so every 303 row
    // shows OverTwelve first. The last 303 case shows that this message alone leaves transport
    // empty.
    TransportRow row = ce ? bar("4", shape, {{"A", 5000}, {"C", c.first}, {"E", c.second}})
                          : bar("4", shape, {{"A", c.first}, {"C", c.second}});
    Checked run(row, c.messages);
    EXPECT_EQ(run.out.transport, QString::fromLatin1(c.flag));
}

// Each band gives a length for one leg and a limit for the other. For example, A at 280 allows C
// up to 480: C=481 flags "3" and C=480 does not. A=250 with C=951 sums to 1201, so OverTwelve
// comes before the leg message.
INSTANTIATE_TEST_SUITE_P(
    TransportLimits, LegPairTable,
    ::testing::Values(
        // Short case: the first leg picks the row.
        LegCase{"101", 280, 481, {shortCase(280, 480)}, "3"},
        LegCase{"101", 280, 480, {}, ""},
        LegCase{"101", 265, 600, {shortCase(265, 585)}, "3"},
        LegCase{"101", 265, 585, {}, ""},
        LegCase{"101", 200, 1000, {}, ""},
        LegCase{"101", 249, 950, {}, ""},                        // 249 is in no band
        LegCase{"101", 250, 951, {OverTwelve, shortCase(250, 950)}, "3"},
        LegCase{"101", 254.5, 800, {}, ""},                      // first band wins over 255's
        LegCase{"101", 255, 771, {shortCase(255, 770)}, "3"},
        LegCase{"101", 255, 770, {}, ""},
        LegCase{"101", 339, 346, {shortCase(335, 345)}, "3"},
        LegCase{"101", 340, 341, {shortCase(340, 340)}, "3"},    // 340 is still the short case
        LegCase{"101", 340, 340, {}, ""},
        LegCase{"204", 300, 406, {shortCase(300, 405)}, "3"},
        LegCase{"204", 305, 391, {shortCase(305, 390)}, "3"},
        LegCase{"204", 305, 390, {}, ""},
        // Long case: the second leg picks the row; names the second leg first.
        LegCase{"101", 350, 390, {longCase(390, 305)}, "3"},
        LegCase{"101", 341, 342, {pair("C es 340 cm, A no puede ser mayor a 340cm ")}, "3"},
        LegCase{"101", 341, 345, {longCase(345, 335)}, "3"},
        LegCase{"101", 341, 355, {longCase(355, 325)}, "3"},     // 354-360 comes before 349-355
        LegCase{"101", 341, 544, {longCase(540, 270)}, "3"},
        LegCase{"101", 341, 484, {longCase(480, 280)}, "3"},
        LegCase{"101", 341, 769.5, {longCase(770, 255)}, "3"},
        LegCase{"101", 341, 900, {OverTwelve, longCase(950, 250)}, "3"},
        // Long case, second leg in no band: the general envelope.
        LegCase{"101", 350, 600, {Envelope}, "3"},
        LegCase{"101", 341, 899, {OverTwelve, Envelope}, "3"},
        LegCase{"101", 341, 950, {OverTwelve, Envelope}, "3"},
        LegCase{"101", 341, 770, {Envelope}, "3"},
        LegCase{"101", 341, 545, {Envelope}, "3"},
        LegCase{"101", 341, 485, {Envelope}, "3"},
        LegCase{"101", 341, 479, {}, ""},
        LegCase{"101", 341, 339, {}, ""},
        LegCase{"101", 481, 235, {Envelope}, "3"},
        LegCase{"101", 481, 234, {}, ""},
        // "303" pairs C with E and names them.
        LegCase{"303", 280, 481, {OverTwelve, pair("C es 280 cm, E no puede ser mayor a 480cm ")}, "3"},
        LegCase{"303", 350, 390, {OverTwelve, pair("E es 390cm, C no puede ser mayor a 305cm ")}, "3"},
        LegCase{"303", 280, 480, {OverTwelve}, ""}));

TEST(TransportLimits, LegPairShapeOverTwelveMetresGetsBothFlags)
{
    // 350+1000 = 1350 cm is over 12 m, and C=1000 lies in no band. The row therefore shows
    // OverTwelve and then Envelope, and sets both flags.
    Checked run(bar("4", "101", {{"A", 350}, {"C", 1000}}), {OverTwelve, Envelope});
    EXPECT_EQ(run.out.fabrication, "2");
    EXPECT_EQ(run.out.transport, "3");
    EXPECT_EQ(run.dialogs.messages()[1].icon, Icon::None);
    EXPECT_EQ(run.dialogs.messages()[1].buttons, Buttons::Ok);
}

namespace {
// Holds one shape, its legs and the expected transport flag. No message is expected for any case.
struct EnvelopeCase {
    const char* shape;
    std::vector<std::pair<QString, double>> legs;
    const char* flag;
};
class EnvelopeTable : public ::testing::TestWithParam<EnvelopeCase> {};
} // namespace

TEST_P(EnvelopeTable, SilentFlags)
{
    const EnvelopeCase& c = GetParam();
    // An empty expected list makes any shown message a failure.
    Checked run(bar("4", QString::fromLatin1(c.shape), c.legs), {}); // no message ever
    EXPECT_EQ(run.out.transport, QString::fromLatin1(c.flag));
    EXPECT_EQ(run.out.fabrication, "");
}

// Most rules flag once a listed leg passes 240 cm: 241 flags, 240 does not. Shapes 103 and 211 use
// 340 on one leg. Shapes 501 and 801 to 803 give "3" where the others give "33", and 105 and 000
// have no rule.
INSTANTIATE_TEST_SUITE_P(
    TransportLimits, EnvelopeTable,
    ::testing::Values(
        EnvelopeCase{"103", {{"A", 241}, {"C", 341}}, "33"},
        EnvelopeCase{"103A", {{"A", 240}, {"C", 500}}, ""},
        EnvelopeCase{"103", {{"A", 500}, {"C", 340}}, ""},
        EnvelopeCase{"201", {{"A", 241}, {"C", 241}}, "33"},
        EnvelopeCase{"206", {{"E", 241}, {"C", 241}}, "33"},
        EnvelopeCase{"206A", {{"A", 300}, {"E", 300}, {"C", 240}}, ""},
        EnvelopeCase{"201", {{"A", 240}, {"E", 240}, {"C", 500}}, ""},
        EnvelopeCase{"207", {{"A", 120}, {"E", 130}, {"C", 250}}, "33"},
        EnvelopeCase{"208", {{"A", 120}, {"E", 120}, {"C", 250}}, ""},
        EnvelopeCase{"208A", {{"A", 200}, {"E", 41}, {"C", 241}}, "33"},
        EnvelopeCase{"211", {{"C", 341}, {"E", 341}}, "33"},
        EnvelopeCase{"211", {{"C", 340}, {"E", 400}}, ""},
        EnvelopeCase{"301", {{"E", 241}, {"G", 241}}, "33"},
        EnvelopeCase{"402", {{"E", 241}, {"C", 241}}, "33"},
        EnvelopeCase{"402", {{"E", 240}, {"C", 500}, {"G", 400}}, ""},
        EnvelopeCase{"403", {{"A", 100}, {"E", 100}, {"I", 41}, {"C", 241}}, "33"},
        EnvelopeCase{"404", {{"A", 100}, {"E", 100}, {"I", 40}, {"G", 300}}, ""},
        EnvelopeCase{"408", {{"C", 241}, {"E", 241}, {"G", 241}}, "33"},
        EnvelopeCase{"408", {{"C", 241}, {"E", 241}, {"G", 240}}, ""},
        EnvelopeCase{"501", {{"C", 241}, {"E", 241}}, "3"},
        EnvelopeCase{"502", {{"C", 241}, {"E", 240}}, ""},
        EnvelopeCase{"503", {{"C", 241}, {"E", 241}, {"I", 241}}, "33"},
        EnvelopeCase{"503", {{"C", 241}, {"E", 241}, {"I", 240}}, ""},
        EnvelopeCase{"504", {{"B", 241}, {"C", 241}}, "33"},
        EnvelopeCase{"504", {{"B", 240}, {"C", 241}}, ""},
        EnvelopeCase{"801", {{"C", 241}}, "3"},
        EnvelopeCase{"801", {{"C", 240}}, ""},
        EnvelopeCase{"802", {{"C", 241}}, "3"},
        EnvelopeCase{"803", {{"E", 241}}, "3"},
        EnvelopeCase{"804", {{"E", 240}, {"C", 900}}, ""},
        EnvelopeCase{"105", {{"A", 500}, {"C", 500}}, ""},   // no shape rule
        EnvelopeCase{"000", {{"A", 1000}}, ""}));             // the straight bar has none either

TEST(TransportLimits, OnlyLengthLinesAreLegs)
{
    // An angle or diameter line shown with a leg's letter is not that leg.
    TransportRow row = bar("4", "801", {});
    // This line has letter C but kind "D", so it is not leg C. Shape 801 therefore sees no C at
    // all and gets no flag, even at 500.
    row.lines.push_back(TransportLine{QStringLiteral("C"), QStringLiteral("D"), 500});
    Checked run(row, {});
    EXPECT_EQ(run.out.transport, "");
}
