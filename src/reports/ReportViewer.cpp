#include "reports/ReportViewer.h"

#include "forms/AppContext.h"

#include <QDir>
#include <QFileInfo>

namespace cv {

namespace {
ReportPresenter& installed()
{
    static ReportPresenter presenter;
    return presenter;
}
} // namespace

void setReportPresenter(ReportPresenter presenter)
{
    installed() = std::move(presenter);
}

QString reportPdfPath(const QString& appPath, const RenderedReport& report)
{
    return appPath + QStringLiteral("/Informes/") + QFileInfo(report.file).completeBaseName() + QStringLiteral(".pdf");
}

void presentReport(const RenderedReport& report, AppContext& context)
{
    if (installed()) {
        installed()(report, context);
        return;
    }
    const QString path = reportPdfPath(context.appPath, report);
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeReport(report, path);
    context.ask().openExternal(path);
}

} // namespace cv
