#pragma once
// Report HTML as a printable document and as a PDF file. The template says
// how its pages look with comments: <!-- orientacion: horizontal --> for
// landscape, <!-- papel: carta --> or <!-- papel: a4 --> for its paper
// (otherwise the installation's paper, Reports/Paper of Cartavarra.ini); what
// stands between <!-- encabezado --> and <!-- /encabezado --> is repeated
// at the top of every page. Row shapes are drawn where a row's picture is.
#include "forms/PrintDocument.h"
#include "reports/ReportRunner.h"

#include <QString>

namespace cv {

PrintDocument reportDocument(const RenderedReport& report, const QString& pdfPath = {});
// False when the file cannot be written.
bool writeReportPdf(const RenderedReport& report, const QString& path);
bool wantsLandscape(const QString& html);
// The paper the template asks for, or `otherwise` when it names none.
QPageSize::PageSizeId paperOf(const QString& html, QPageSize::PageSizeId otherwise = QPageSize::A4);
// The paper of a setting's text: "Letter" (or "Carta") and "A4"; A4 for anything else.
QPageSize::PageSizeId paperNamed(const QString& name);

// The page header of a report's HTML (with the template's styles) and the
// HTML without it.
struct SplitReport {
    QString header, body;
};
SplitReport splitPageHeader(const QString& html);

} // namespace cv
