#pragma once
// How a printed report reaches the user. The desktop program may install a
// preview window (QPrintPreviewDialog); without one the report is written as
// PDF into the folder "Informes" of the application folder and opened with
// the system's viewer through Dialogs::openExternal.
#include "reports/ReportRunner.h"

#include <functional>

namespace cv {

struct AppContext;

using ReportPresenter = std::function<void(const RenderedReport&, AppContext&)>;

// Installs the presenter (an empty function restores the PDF default).
void setReportPresenter(ReportPresenter presenter);
// Throws ReportError when the PDF cannot be written.
void presentReport(const RenderedReport& report, AppContext& context);

// The PDF the default presenter writes: Informes/<report file>.pdf.
QString reportPdfPath(const QString& appPath, const RenderedReport& report);

} // namespace cv
