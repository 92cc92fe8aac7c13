/*
 * Runs a report from selection to HTML. renderReport checks the selection, reads the report file
 * from the application folder as a template and fills it with gatherReportData, collecting the row
 * drawings on the way. writeReport then turns the result into PDF. refreshShapeCodes and
 * hasProblemRows are separate database steps that stand apart from rendering.
 */
#include "reports/ReportRunner.h"

#include "data/Database.h"
#include "data/Settings.h"
#include "reports/PdfOutput.h"
#include "reports/ReportData.h"
#include "reports/TemplateRenderer.h"

#include <QFile>
#include <QSqlQuery>

namespace cv {

int refreshShapeCodes(const Database& db)
{
    // On a database open for reading only, the codes are taken as stored.
    if (db.isReadOnly())
        return 0;
    // Each ListaD row whose NFigura names a catalogue shape with a different code takes that
    // shape's code. When several Figuras rows share the name, the earliest by rowid decides. Rows
    // whose shape name has no catalogue entry are left alone.
    const QSqlQuery q = db.exec(QStringLiteral(
        "Update ListaD Set Figura = (Select F.Codigo From Figuras F Where F.Nombre = ListaD.NFigura Order By F.rowid Limit 1) "
        "Where Exists (Select 1 From Figuras F Where F.Nombre = ListaD.NFigura And ListaD.Figura <> F.Codigo)"));
    return q.numRowsAffected();
}

bool hasProblemRows(const Database& db, const ReportSelection& selection)
{
    const BoundCondition c = rowCondition(selection);
    // Limit 1 stops at the first flagged row. The flag condition used here is always the any-flag
    // one, whatever filter the selection holds.
    return db.exists(QStringLiteral("Select 1 From ListaD D Where ") + c.sql + QStringLiteral(" And ") +
                         problemCondition(ProblemFilter::Any) + QStringLiteral(" Limit 1"),
                     c.values);
}

RenderedReport renderReport(const Database& db, const QString& appPath, ReportKind kind, const ReportSelection& selection,
                            const QDate& today)
{
    // Without a client and site the selection would reach every list of
    // every client: refuse instead of printing someone else's rows.
    if (selection.client.isEmpty() || selection.site.isEmpty())
        throw ReportError{QStringLiteral("Elija el cliente y la obra del informe")};

    RenderedReport report;
    report.title = reportInfo(kind).caption;
    report.file = reportFileName(kind, selection.allLists());
    report.formula = selectionFormula(selection);

    report.logoPath = appPath + QStringLiteral("/Logo.jpg");
    report.paper = paperNamed(Settings::load(appPath).reportPaper);
    QFile file(appPath + u'/' + report.file);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError{QStringLiteral("No se encuentra el archivo de informe ") + file.fileName()};
    const QString templateText = QString::fromUtf8(file.readAll());
    // Only template errors are turned into ReportError, with the report file named. A DbError from
    // gathering the data passes through to the caller unchanged.
    try {
        // The data fills the template and the drawings land in report.shapes in one call, so the
        // picture names the HTML uses and the stored drawings come from the same gathering.
        report.html = renderTemplate(templateText, gatherReportData(db, kind, selection, today, &report.shapes));
    } catch (const TemplateError& error) {
        throw ReportError{error.text() + QStringLiteral(" (") + report.file + u')'};
    }
    return report;
}

void writeReport(const RenderedReport& report, const QString& pdfPath)
{
    if (!writeReportPdf(report, pdfPath))
        throw ReportError{QStringLiteral("No se pudo escribir el archivo ") + pdfPath};
}

} // namespace cv
