/*
 * Shows a rendered report through the context's dialogs. The default PDF path is Informes/ plus
 * the report file's name with its last extension replaced by .pdf, e.g. "VerificacionF.Rpt"
 * becomes Informes/VerificacionF.pdf.
 */
#include "reports/ReportViewer.h"

#include "forms/AppContext.h"
#include "reports/PdfOutput.h"

#include <QFileInfo>

namespace cv {

QString reportPdfPath(const QString& appPath, const RenderedReport& report)
{
    return appPath + QStringLiteral("/Informes/") + QFileInfo(report.file).completeBaseName() + QStringLiteral(".pdf");
}

void presentReport(const RenderedReport& report, AppContext& context)
{
    context.ask().preview(reportDocument(report, reportPdfPath(context.appPath, report)));
}

} // namespace cv
