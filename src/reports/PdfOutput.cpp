#include "reports/PdfOutput.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace cv {

bool wantsLandscape(const QString& html)
{
    return html.contains(QStringLiteral("orientacion: horizontal"), Qt::CaseInsensitive);
}

bool writeReportPdf(const QString& html, const QString& title, const QString& path)
{
    {
        // QPdfWriter reports no error of its own: check the file can be made first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    {
        QPdfWriter writer(path);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Cartavarra"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         wantsLandscape(html) ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        document.setMetaInformation(QTextDocument::DocumentTitle, title);
        document.print(&writer);
    } // the writer finishes the file when it goes
    return QFile(path).size() > 0;
}

} // namespace cv
