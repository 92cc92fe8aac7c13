#pragma once
// How a printed report reaches the user: as a document handed to
// Dialogs::preview. The desktop shows it in a print preview (print, or save
// as PDF from there); a scripted session records it or writes the PDF.
#include "reports/ReportRunner.h"

namespace cv {

struct AppContext;

void presentReport(const RenderedReport& report, AppContext& context);

// Where the report's PDF goes unless the user chooses another place:
// Informes/<report file>.pdf in the application folder.
QString reportPdfPath(const QString& appPath, const RenderedReport& report);

} // namespace cv
