/*
 * Tests report rendering. renderReport reads the fixture's database and a report template from the
 * data folder, and returns the file name, title and html for a report kind and selection.
 * writeReport turns that html into a PDF, and renderTemplate fills the templates. The totals
 * checked come from the fixture's Losa 1 bars: VIGA 1 weighs 159.6 (59.6 of diameter 4 and 100 of
 * diameter 5), VIGA 2 weighs 40, and COLUMNA weighs 25.5.
 */
#include "ReportTestSupport.h"

#include "reports/ReportRunner.h"
#include "reports/TemplateRenderer.h"

#include <QFile>

using namespace cv;
using namespace cv::test;

namespace {
RenderedReport render(const Database& db, const QString& folder, ReportKind kind, const ReportSelection& s)
{
    // A fixed date keeps the rendered html the same whatever day the tests run.
    return renderReport(db, folder, kind, s, QDate(2024, 3, 5));
}
} // namespace

TEST_F(ReportTest, VerificationListsEveryElementWithItsWeightAndTheTotals)
{
    const RenderedReport r = render(db, folder.path(), ReportKind::Verificacion, losa1());
    EXPECT_EQ(r.file, "Verificacion.Rpt");
    EXPECT_EQ(r.title, "Listado De Verificación");
    const QString& html = r.html;
    // The client's name prints as typed, as text and not as markup.
    EXPECT_TRUE(html.contains("Constructora &lt;Sol&gt; &amp; Hijos")) << html.toStdString();
    EXPECT_TRUE(html.contains("Torre Norte"));
    EXPECT_TRUE(html.contains("Cartilla Losa 1 — Primer piso"));
    EXPECT_TRUE(html.contains("Elemento COLUMNA 1"));
    EXPECT_TRUE(html.contains("Elemento VIGA 2"));
    EXPECT_FALSE(html.contains("ZAPATA")); // another list
    // Every bar row is drawn with its own values; the letters only stand where a shape cannot be drawn.
    EXPECT_EQ(html.count("<img src=\"forma:"), 4);
    EXPECT_FALSE(html.contains("A=300"));
    EXPECT_TRUE(html.contains("Peso del elemento</td><td class=\"numero\">159.6<")); // VIGA 1: 59.6 + 100
    EXPECT_TRUE(html.contains("Peso del elemento</td><td class=\"numero\">25.5<"));  // COLUMNA
    // The list weight is 159.6 + 40 + 25.5 = 225.1.
    EXPECT_TRUE(html.contains("Peso de la cartilla Losa 1: 225.1 kg"));
    EXPECT_TRUE(html.contains("Peso total</td><td class=\"numero\">225.1<"));
    // COLUMNA comes before VIGA in the output.
    EXPECT_LT(html.indexOf("Elemento COLUMNA"), html.indexOf("Elemento VIGA 1"));
}

TEST_F(ReportTest, ChosenElementsRestrictRowsAndTotals)
{
    ReportSelection s = losa1();
    s.elements = {{"VIGA", "2"}, {"COLUMNA", "1"}};
    const QString html = render(db, folder.path(), ReportKind::Verificacion, s).html;
    EXPECT_TRUE(html.contains("Elemento VIGA 2"));
    EXPECT_TRUE(html.contains("Elemento COLUMNA 1"));
    EXPECT_FALSE(html.contains("Elemento VIGA 1"));
    EXPECT_TRUE(html.contains("Peso total</td><td class=\"numero\">65.5<")); // 40 + 25.5
}

TEST_F(ReportTest, AllListsRunTheSectorFileOverEveryList)
{
    ReportSelection s = losa1();
    s.list = "Todos";
    const RenderedReport r = render(db, folder.path(), ReportKind::Verificacion, s);
    EXPECT_EQ(r.file, "VerificacionF.Rpt");
    EXPECT_TRUE(r.html.contains("Cartilla Losa 1"));
    EXPECT_TRUE(r.html.contains("Cartilla Losa 2"));
    EXPECT_TRUE(r.html.contains("Peso total</td><td class=\"numero\">235.1<"));
}

TEST_F(ReportTest, SummaryByDiameterAndDistribution)
{
    const QString summary = render(db, folder.path(), ReportKind::ResumenDiametro, losa1()).html;
    EXPECT_TRUE(summary.contains("<td>Barras</td><td>4</td><td>W60</td><td class=\"numero\">20</td>")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("<td class=\"numero\">99.6</td></tr>"));  // diameter 4: 59.6 + 40
    EXPECT_TRUE(summary.contains("<td class=\"numero\">125.5</td></tr>")); // diameter 5: 100 + 25.5
    EXPECT_TRUE(summary.contains("Peso total</td><td class=\"numero\">225.1<"));

    const QString distribution = render(db, folder.path(), ReportKind::Distribucion, losa1()).html;
    // The distribution has one column per diameter in the list, 4 then 5.
    EXPECT_TRUE(distribution.contains("<th>4</th><th>5</th>"));
    // VIGA 1: 59.6 of diameter 4, 100 of diameter 5, 159.6 in all.
    EXPECT_TRUE(distribution.contains("<td>VIGA</td><td>1</td><td>1</td><td class=\"numero\">2</td>\n      "
                                      "<td class=\"numero\">59.6</td><td class=\"numero\">100.0</td><td class=\"numero\">159.6</td>"))
        << distribution.toStdString();
    EXPECT_TRUE(distribution.contains("<td class=\"numero\">99.6</td><td class=\"numero\">125.5</td>\n      <td class=\"numero\">225.1</td>"));
}

TEST_F(ReportTest, ProblemReportPrintsOnlyTheFlagsAsked)
{
    ReportSelection s = losa1();
    s.list = "Todos";
    struct Case {
        ProblemFilter filter;
        QStringList shown;
        QStringList hidden;
    };
    // Across all lists, VIGA 1, VIGA 2 and ZAPATA 1 each carry one flag and COLUMNA none, so each
    // single filter shows only its own element.
    for (const Case& k : {Case{ProblemFilter::Any, {"VIGA 1", "VIGA 2", "ZAPATA 1"}, {"COLUMNA"}},
                          Case{ProblemFilter::Codigo, {"VIGA 2"}, {"VIGA 1", "ZAPATA", "COLUMNA"}},
                          Case{ProblemFilter::Fabricacion, {"VIGA 1"}, {"VIGA 2", "ZAPATA", "COLUMNA"}},
                          Case{ProblemFilter::Transporte, {"ZAPATA 1"}, {"VIGA", "COLUMNA"}}}) {
        s.problems = k.filter;
        const QString html = render(db, folder.path(), ReportKind::FigurasP, s).html;
        for (const QString& e : k.shown)
            EXPECT_TRUE(html.contains("Elemento " + e)) << e.toStdString() << int(k.filter);
        for (const QString& e : k.hidden)
            EXPECT_FALSE(html.contains("Elemento " + e)) << e.toStdString() << int(k.filter);
    }
    s.problems = ProblemFilter::Fabricacion;
    // Asking for one flag also names that flag in the report.
    EXPECT_TRUE(render(db, folder.path(), ReportKind::FigurasP, s).html.contains("<td>Fabricación</td>"));
}

TEST_F(ReportTest, HostileNamesAreBoundAndPrintedAsText)
{
    addBar("Losa 1", Hostile, "1", 1, "4", 5, {{"Marca", "<script>x</script>"}});
    // The row count is taken after the hostile bar is added, so any change made while rendering
    // would show.
    const int rowsBefore = rowCount("ListaD");
    ReportSelection s = losa1();
    s.elements = {{Hostile, "1"}};
    const QString html = render(db, folder.path(), ReportKind::Verificacion, s).html;
    // The name reaches the query as a bound value, so ListaD keeps its row count. It also prints
    // escaped.
    EXPECT_EQ(rowCount("ListaD"), rowsBefore);
    EXPECT_TRUE(html.contains("Elemento &apos;; delete from ListaD; --&lt;b&gt; 1")) << html.toStdString();
    EXPECT_TRUE(html.contains("&lt;script&gt;x&lt;/script&gt;"));
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_FALSE(html.contains("VIGA"));
}

TEST_F(ReportTest, ShapeCodesFollowTheShapeNameBeforeAReport)
{
    db.exec("Update ListaD Set Figura='999' Where Elemento='COLUMNA'");
    // One row's code no longer matches its shape name and is rewritten to "000". A second call
    // finds nothing to change.
    EXPECT_EQ(refreshShapeCodes(db), 1);
    EXPECT_EQ(db.scalar("Select Figura From ListaD Where Elemento='COLUMNA'").toString(), "000");
    EXPECT_EQ(refreshShapeCodes(db), 0);
}

TEST_F(ReportTest, PdfIsWrittenFromTheHtml)
{
    const RenderedReport r = render(db, folder.path(), ReportKind::Verificacion, losa1());
    const QString pdf = folder.file("/verificacion.pdf");
    writeReport(r, pdf);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 1000);
    // The file starts with the PDF signature, and an unwritable path throws ReportError.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_THROW(writeReport(r, folder.file("/no/such/folder/x.pdf")), ReportError);
}

TEST_F(ReportTest, MissingFileOrClientIsAnErrorNotAnEmptyReport)
{
    QFile::remove(folder.file("/Distribucion.Rpt"));
    try {
        render(db, folder.path(), ReportKind::Distribucion, losa1());
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // The description names the missing template file.
        EXPECT_TRUE(e.description.startsWith("No se encuentra el archivo de informe")) << e.description.toStdString();
    }
    ReportSelection s = losa1();
    s.client.clear();
    EXPECT_THROW(render(db, folder.path(), ReportKind::Verificacion, s), ReportError);
    // A template with an unclosed section is an error, not partial output.
    folder.write("/ResumenDiametro.Rpt", "{{#totales}} unclosed");
    EXPECT_THROW(render(db, folder.path(), ReportKind::ResumenDiametro, losa1()), ReportError);
}

TEST(TemplateRenderer, SectionsAndEscaping)
{
    const QVariantMap data{{"a", "<&>"}, {"items", QVariantList{QVariantMap{{"n", "1"}}, QVariantMap{{"n", "2"}}}},
                           {"no", false}, {"empty", QVariantList{}}};
    // {{a}} is escaped, and a section repeats once for each map in a list. A false value hides its
    // section, and an inverted section shows for an empty list.
    EXPECT_EQ(renderTemplate("{{a}}|{{#items}}[{{n}}]{{/items}}|{{#no}}x{{/no}}{{^empty}}vacío{{/empty}}", data),
              "&lt;&amp;&gt;|[1][2]|vacío");
}
