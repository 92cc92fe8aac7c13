// Printed pages as a site engineer reads them: the PDF's text page by page
// (pdftotext), and the figures a report prints.
#include "ReportTestSupport.h"

#include "reports/ReportRunner.h"

#include <QProcess>
#include <QRegularExpression>

using namespace cv;
using namespace cv::test;

namespace {
// Runs pdftotext with -layout and splits its output at form feeds, giving one string per page. If
// the tool does not finish within 20 s or exits non-zero, it returns an empty list. The callers'
// page-count assertions then fail.
QStringList pdfPages(const QString& pdf)
{
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    if (!text.waitForFinished(20000) || text.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    // The last page also ends with a form feed, so the split leaves a blank piece at the end.
    // Dropping it keeps pages.size() equal to the n in "Página i de n".
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
// "Page size: 842 x 595 pts (A4)" of the first page, as pdfinfo prints it.
QString pageSize(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    if (!info.waitForFinished(20000) || info.exitCode() != 0)
        return {};
    // The capture takes everything after "Page size:" on that line, so callers match on the whole
    // size text, name included.
    const QRegularExpressionMatch m =
        QRegularExpression("Page size:\\s*(.*)").match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}
} // namespace

// Renders the same listing twice. With no setting the page is A4. Once an ini in the report folder
// asks for Letter, the page is Letter, and each of the 40 rows with a long figure name must print
// once, with its name on the same page.
TEST_F(ReportTest, TheInstallationsPaperSettingPrintsOnLetterAndRowsStayWhole)
{
    // Forty rows are enough to run past one page; the Letter check below asserts at least two
    // pages.
    for (int row = 1; row <= 40; ++row)
        addBar("Losa 1", "PLACA", "1", row, "4", 1.25,
               {{"Figura", "501"}, {"NFigura", "Estribo ganchos a 135°"}, {"M1", "A"}, {"L1", 10}, {"M2", "C"}, {"L2", 25},
                {"M3", "E"}, {"L3", 40}, {"MarcaL", QString("MK%1X").arg(row)}});
    const QString a4 = folder.file("/a4.pdf");
    writeReport(renderReport(db, folder.path(), ReportKind::Verificacion, losa1(), QDate(2024, 3, 5)), a4);
    EXPECT_TRUE(pageSize(a4).contains("(A4)")) << pageSize(a4).toStdString();

    // The ini goes into folder.path(), the same folder passed to renderReport, so only the second
    // render sees it.
    folder.write("/Cartavarra.ini", "[Reports]\nPaper=Letter\n");
    const QString letter = folder.file("/carta.pdf");
    writeReport(renderReport(db, folder.path(), ReportKind::Verificacion, losa1(), QDate(2024, 3, 5)), letter);
    // The listing is landscape: Letter lying down.
    EXPECT_TRUE(pageSize(letter).startsWith("792 x 612 pts")) << pageSize(letter).toStdString();
    const QStringList pages = pdfPages(letter);
    ASSERT_GE(pages.size(), 2);
    for (int row = 1; row <= 40; ++row) {
        // The X after the number keeps MK1X from matching inside MK10X. The \b stops a match
        // inside a longer word.
        const QRegularExpression mark(QString("MK%1X\\b").arg(row));
        int found = 0;
        for (const QString& page : pages)
            if (page.contains(mark)) {
                ++found;
                // mid() keeps only the text from the mark onward, so the figure name must follow
                // the mark on this same page. A row cut at a page break would leave its name on
                // the next page.
                EXPECT_TRUE(page.mid(page.indexOf(mark)).contains("Estribo")) << row;
            }
        // Exactly one catches both a lost row (0) and a row printed on two pages (2).
        EXPECT_EQ(found, 1) << row;
    }
    // Page numbers count from 1, so the third of five pages must read "Página 3 de 5".
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QString("Página %1 de %2").arg(i + 1).arg(pages.size()))) << i + 1;
}

TEST_F(ReportTest, EveryPageHasItsHeadersAndNumberAndNoRowIsSplit)
{
    for (int row = 1; row <= 40; ++row)
        addBar("Losa 1", "PLACA", "1", row, "4", 1.25,
               {{"Figura", "101"}, {"NFigura", "Barra en L (gancho a 90°)"}, {"M1", "A"}, {"L1", 40}, {"M3", "C"}, {"L3", 600},
                {"MarcaL", QString("MK%1X").arg(row)}});
    const RenderedReport report = renderReport(db, folder.path(), ReportKind::Verificacion, losa1(), QDate(2024, 3, 5));
    const QString pdf = folder.file("/v.pdf");
    writeReport(report, pdf);
    const QStringList pages = pdfPages(pdf);
    // An empty list from pdfPages, when the tool is missing or fails, also stops the test here;
    // hence the message.
    ASSERT_GE(pages.size(), 3) << "pdftotext could not read the report";
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        EXPECT_TRUE(page.contains("Korvel Ulmec — Listado De Veri")) << "page " << i + 1; // "fi" may print as one glyph
        EXPECT_TRUE(page.contains("Torre Norte")) << "page " << i + 1;
        EXPECT_TRUE(page.contains(QString("Página %1 de %2").arg(i + 1).arg(pages.size()))) << page.toStdString();
        // Column headers on every page that holds bar rows.
        if (page.contains(QRegularExpression("MK\\d+X")))
            EXPECT_TRUE(page.contains("Marca Korvel")) << "page " << i + 1;
    }
    // Each row whole on one page: its mark and its drawing's name printed together.
    for (int row = 1; row <= 40; ++row) {
        const QString mark = QString("MK%1X").arg(row);
        int found = 0;
        for (const QString& page : pages)
            if (page.contains(QRegularExpression(mark + "\\b"))) {
                ++found;
                // The same pattern is used twice: contains() counts the page, and indexOf() finds
                // where the row's text starts so the name check looks only after it.
                const int at = page.indexOf(QRegularExpression(mark + "\\b"));
                EXPECT_TRUE(page.mid(at).contains("Barra en L")) << mark.toStdString();
            }
        EXPECT_EQ(found, 1) << mark.toStdString();
    }
}

TEST_F(ReportTest, WeightsAddUpAsPrintedAndDiametersGoBySize)
{
    // The fixture already gives Losa 2 a ZAPATA row. Deleting it leaves only the four rows added
    // below, so the element total is theirs alone.
    db.exec("Delete From ListaD Where Lista='Losa 2'");
    for (int row = 1; row <= 4; ++row)
        addBar("Losa 2", "MURO", "1", row, row == 1 ? "10" : row == 2 ? "2" : row == 3 ? "4mm" : "5", 0.75);
    ReportSelection s = losa1();
    s.list = "Losa 2";
    const QString html = renderReport(db, folder.path(), ReportKind::Verificacion, s, QDate(2024, 3, 5)).html;
    // Four lines of 0.75 kg print 0.8 each (halves to even) and the element prints what they add to.
    EXPECT_EQ(html.count("<td class=\"numero\">0.07</td><td class=\"numero\">0.8</td></tr>"), 4) << html.toStdString();
    // 4 × 0.8 = 3.2, not 4 × 0.75 = 3.0, so the element weight is summed from the rounded line
    // weights.
    EXPECT_TRUE(html.contains("Peso del elemento</td><td class=\"numero\">3.2<"));
    // No identification, no dash.
    EXPECT_TRUE(html.contains("<h2>Cartilla Losa 2</h2>")) << html.toStdString();

    const QString summary = renderReport(db, folder.path(), ReportKind::ResumenDiametro, s, QDate(2024, 3, 5)).html;
    // Expected order is 2, 5, 10, then 4mm. Numeric sizes go by value, where a text sort would put
    // 10 before 2, and the mm size comes after them.
    const QStringList sizes{"<td>2</td>", "<td>5</td>", "<td>10</td>", "<td>4mm</td>"};
    for (int i = 1; i < sizes.size(); ++i)
        EXPECT_LT(summary.indexOf(sizes[i - 1]), summary.indexOf(sizes[i])) << sizes[i].toStdString();
    const QString distribution = renderReport(db, folder.path(), ReportKind::Distribucion, s, QDate(2024, 3, 5)).html;
    // The distribution report uses the sizes as column headers, in the same order as the summary.
    EXPECT_TRUE(distribution.contains("<th>2</th><th>5</th><th>10</th><th>4mm</th>")) << distribution.toStdString();
}
