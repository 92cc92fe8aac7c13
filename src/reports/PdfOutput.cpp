/*
 * Turns a rendered report's HTML into a PrintDocument, or writes it as a PDF. Orientation and
 * paper are read from marker texts in the HTML. The repeated page header is cut out between its
 * two markers. Each shape of the report becomes a drawing callback keyed by its picture name.
 */
#include "reports/PdfOutput.h"

#include "shapes/ShapeDrawing.h"

#include <QPainter>

namespace cv {

namespace {
const QString HeaderStart = QStringLiteral("<!-- encabezado -->");
const QString HeaderEnd = QStringLiteral("<!-- /encabezado -->");
constexpr double ShapeLabelPoints = 6.5;
} // namespace

bool wantsLandscape(const QString& html)
{
    // Matches the text anywhere in the HTML, ignoring case.
    return html.contains(QStringLiteral("orientacion: horizontal"), Qt::CaseInsensitive);
}

QPageSize::PageSizeId paperOf(const QString& html, QPageSize::PageSizeId otherwise)
{
    // "carta" is tested before "a4", so a template that names both gets Letter.
    if (html.contains(QStringLiteral("papel: carta"), Qt::CaseInsensitive))
        return QPageSize::Letter;
    if (html.contains(QStringLiteral("papel: a4"), Qt::CaseInsensitive))
        return QPageSize::A4;
    return otherwise;
}

QPageSize::PageSizeId paperNamed(const QString& name)
{
    const QString n = name.trimmed();
    // Any other text, including an empty one, gives A4.
    return n.compare(QStringLiteral("Letter"), Qt::CaseInsensitive) == 0 || n.compare(QStringLiteral("Carta"), Qt::CaseInsensitive) == 0
               ? QPageSize::Letter
               : QPageSize::A4;
}

SplitReport splitPageHeader(const QString& html)
{
    const int start = html.indexOf(HeaderStart);
    // The end marker is looked for only after the start marker. If either is missing there is no
    // header, and the body is the whole HTML.
    const int end = start < 0 ? -1 : html.indexOf(HeaderEnd, start);
    if (end < 0)
        return {{}, html};
    const int bodyTag = html.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    // When the body tag comes before the header, the header keeps everything up to the end of that
    // tag, so the template's styles still apply to it. Otherwise it gets a bare html and body.
    const QString head = bodyTag >= 0 && bodyTag < start ? html.left(html.indexOf(u'>', bodyTag) + 1) : QStringLiteral("<html><body>");
    const QString header = head + html.mid(start + HeaderStart.size(), end - start - HeaderStart.size()) +
                           QStringLiteral("</body></html>");
    // The body is the HTML with both markers and everything between them removed.
    return {header, html.left(start) + html.mid(end + HeaderEnd.size())};
}

PrintDocument reportDocument(const RenderedReport& report, const QString& pdfPath)
{
    const SplitReport split = splitPageHeader(report.html);
    PrintDocument document{report.title, split.body, wantsLandscape(report.html), pdfPath};
    document.headerHtml = split.header;
    document.logoPath = report.logoPath;
    document.paper = paperOf(report.html, report.paper);
    for (auto it = report.shapes.begin(); it != report.shapes.end(); ++it) {
        const ShapePath shape = it.value();
        // Each callback holds its own copy of the shape path, so the document does not depend on
        // the report staying alive.
        document.pictures.insert(it.key(), [shape](QPainter& painter, const QRectF& box) {
            QFont labels(QStringLiteral("DejaVu Sans"));
            labels.setPointSizeF(ShapeLabelPoints);
            ShapeDrawing::paint(painter, box, shape, labels);
        });
    }
    return document;
}

bool writeReportPdf(const RenderedReport& report, const QString& path)
{
    return writeDocumentPdf(reportDocument(report, path), path);
}

} // namespace cv
