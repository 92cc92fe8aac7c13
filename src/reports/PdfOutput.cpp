#include "reports/PdfOutput.h"

namespace cv {

bool wantsLandscape(const QString& html)
{
    return html.contains(QStringLiteral("orientacion: horizontal"), Qt::CaseInsensitive);
}

PrintDocument reportDocument(const QString& html, const QString& title, const QString& pdfPath)
{
    return PrintDocument{title, html, wantsLandscape(html), pdfPath};
}

bool writeReportPdf(const QString& html, const QString& title, const QString& path)
{
    return writeDocumentPdf(reportDocument(html, title, path), path);
}

} // namespace cv
