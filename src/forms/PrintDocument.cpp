#include "forms/PrintDocument.h"

#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace cv {

QPageLayout documentPageLayout(const PrintDocument& document)
{
    return QPageLayout(QPageSize(QPageSize::A4), document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

void printDocument(const PrintDocument& document, QPagedPaintDevice& device)
{
    QTextDocument text;
    text.setHtml(document.html);
    text.setMetaInformation(QTextDocument::DocumentTitle, document.title);
    text.print(&device);
}

bool writeDocumentPdf(const PrintDocument& document, const QString& path)
{
    {
        // QPdfWriter reports no error of its own: check the file can be made first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    {
        QPdfWriter writer(path);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Cartavarra"));
        writer.setResolution(300);
        writer.setPageLayout(documentPageLayout(document));
        printDocument(document, writer);
    } // the writer finishes the file when it goes
    return QFile(path).size() > 0;
}

} // namespace cv
