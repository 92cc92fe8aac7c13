/*
 * Renders a PrintDocument onto a paged paint device. printDocument lays out the header HTML and
 * the body HTML in QTextDocuments bound to the device, sizes the logo and footer band, and asks
 * breakPages for body slices in the height left between them. It then paints each page: logo,
 * header, a rule, any repeated table headers, the body slice and the page number. PictureHandler,
 * registered by prepare, draws each image either with a named PicturePainter or as a picture.
 * writeDocumentPdf runs the same printing into a PDF writer over a save file.
 */
#include "forms/PrintDocument.h"

#include "forms/PageBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextObjectInterface>

#include <cmath>

namespace cv {

namespace {

constexpr double MarginMm = 12;
constexpr double LogoHeightMm = 16;
constexpr double GapMm = 2.5;
constexpr double FooterPoints = 8;

// Draws the document's named pictures with their painters (so a shape stays
// a vector drawing on paper) and any other image as a picture file.
class PictureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit PictureHandler(const QHash<QString, PicturePainter>& pictures, QObject* parent)
        : QObject(parent), m_pictures(pictures)
    {
    }

    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        // Without a width or height in the format the box defaults to 100 by 50; an unnamed
        // picture missing either dimension takes the loaded image's pixel size instead, for both
        // sides.
        QSizeF size(image.width() > 0 ? image.width() : 100, image.height() > 0 ? image.height() : 50);
        if (!m_pictures.contains(image.name()) && (image.width() <= 0 || image.height() <= 0)) {
            const QImage picture = load(doc, image.name());
            if (!picture.isNull())
                size = picture.size();
        }
        // Sizes in the HTML are screen pixels (96 to the inch), the page may be finer.
        const QPaintDevice* device = doc->documentLayout()->paintDevice();
        // Example: on a 300 dpi device a 100-pixel width becomes 312.5 device units; with no paint
        // device the size is used as is.
        const double scale = device ? device->logicalDpiX() / 96.0 : 1.0;
        return size * scale;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int, const QTextFormat& format) override
    {
        const QString name = format.toImageFormat().name();
        const auto it = m_pictures.find(name);
        if (it != m_pictures.end()) {
            // save and restore keep any pen, brush or transform the painter callback sets from
            // leaking into the rest of the document.
            painter->save();
            (*it)(*painter, rect);
            painter->restore();
            return;
        }
        const QImage picture = load(doc, name);
        if (!picture.isNull())
            painter->drawImage(rect, picture);
    }

private:
    static QImage load(QTextDocument* doc, const QString& name)
    {
        // A resource the document already holds takes precedence; otherwise the name is read as a
        // file path.
        const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(name));
        if (resource.canConvert<QImage>())
            return resource.value<QImage>();
        return QImage(name);
    }
    QHash<QString, PicturePainter> m_pictures;
};

double millimetres(const QPaintDevice& device, double mm)
{
    // The vertical resolution serves horizontal lengths too. Example: 12 mm at 300 dpi is 12 /
    // 25.4 * 300, about 141.7 units.
    return mm / 25.4 * device.logicalDpiY();
}

void prepare(QTextDocument& doc, const PrintDocument& document, QPaintDevice& device, const QString& html, double width)
{
    // The paint device is set before the HTML is laid out, so measurements use the device's
    // resolution, which intrinsicSize also reads for its scale; the handler is parented to doc,
    // which owns it.
    doc.documentLayout()->setPaintDevice(&device);
    doc.documentLayout()->registerHandler(QTextFormat::ImageObject, new PictureHandler(document.pictures, &doc));
    doc.setHtml(html);
    doc.setMetaInformation(QTextDocument::DocumentTitle, document.title);
    doc.setTextWidth(width);
}

void drawSlice(QPainter& painter, QTextDocument& doc, double top, double bottom, double at)
{
    if (bottom <= top)
        return;
    painter.save();
    // After the translation, document y = top lands at y = at; the clip rectangle is in document
    // coordinates, so only the band from top to bottom shows.
    painter.translate(0, at - top);
    const QRectF clip(0, top, doc.textWidth(), bottom - top);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

QPageLayout documentPageLayout(const PrintDocument& document)
{
    return QPageLayout(QPageSize(document.paper), document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

int printDocument(const PrintDocument& document, QPagedPaintDevice& device)
{
    const double width = device.width();
    const double height = device.height();
    const double gap = millimetres(device, GapMm);

    // A path that is empty or names no file gives a null image, and then the logo takes no room; a
    // file that cannot be read does the same.
    const QImage logo = document.logoPath.isEmpty() || !QFileInfo::exists(document.logoPath) ? QImage()
                                                                                              : QImage(document.logoPath);
    const double logoHeight = logo.isNull() ? 0 : millimetres(device, LogoHeightMm);
    // Keeps the logo's aspect ratio at a fixed height, and max(1, ...) avoids dividing by zero.
    // Example: at 300 dpi the height is about 189 units, so a 400 by 200 image is about 378 wide.
    const double logoWidth = logo.isNull() ? 0 : logoHeight * logo.width() / std::max(1, logo.height());

    QTextDocument header;
    double headerHeight = 0;
    if (!document.headerHtml.isEmpty()) {
        prepare(header, document, device, document.headerHtml, width - (logoWidth > 0 ? logoWidth + gap : 0));
        headerHeight = header.size().height();
    }
    headerHeight = std::max(headerHeight, logoHeight);
    const double bodyTop = headerHeight > 0 ? headerHeight + gap : 0;

    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(FooterPoints);
    const double footerHeight = QFontMetricsF(footerFont, &device).height() + gap;

    QTextDocument body;
    prepare(body, document, device, document.html, width);
    // Each page's body gets the device height minus the header and footer bands; breakPages always
    // returns at least one page.
    const QList<PageSlice> pages = breakPages(body, height - bodyTop - footerHeight);

    QPainter painter(&device);
    for (int i = 0; i < pages.size(); ++i) {
        // The device starts on its first page, so a new page is opened only from the second on.
        if (i > 0)
            device.newPage();
        if (!logo.isNull())
            painter.drawImage(QRectF(0, 0, logoWidth, logoHeight), logo);
        if (!document.headerHtml.isEmpty()) {
            painter.save();
            painter.translate(logoWidth > 0 ? logoWidth + gap : 0, 0);
            drawSlice(painter, header, 0, header.size().height(), 0);
            painter.restore();
        }
        if (headerHeight > 0) {
            painter.save();
            painter.setPen(QPen(Qt::darkGray, std::max(1.0, millimetres(device, 0.2))));
            // The rule runs through the middle of the gap under the header and is at least one
            // device unit thick.
            painter.drawLine(QPointF(0, headerHeight + gap / 2), QPointF(width, headerHeight + gap / 2));
            painter.restore();
        }
        const PageSlice& page = pages[i];
        double y = bodyTop;
        if (page.repeatTop < page.repeatBottom) {
            drawSlice(painter, body, page.repeatTop, page.repeatBottom, y);
            y += page.repeatBottom - page.repeatTop;
        }
        drawSlice(painter, body, page.top, page.bottom, y);
        painter.save();
        painter.setFont(footerFont);
        // The footer text sits right-aligned at the foot of the band below the gap; the total is
        // the count from breakPages.
        painter.drawText(QRectF(0, height - footerHeight + gap, width, footerHeight - gap), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("Página %1 de %2").arg(i + 1).arg(pages.size()));
        painter.restore();
    }
    return static_cast<int>(pages.size());
}

bool writeDocumentPdf(const PrintDocument& document, const QString& path)
{
    // Written beside the file and renamed over it only when complete: a
    // failed write leaves an earlier PDF as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Cartavarra"));
        writer.setResolution(300);
        writer.setPageLayout(documentPageLayout(document));
        printDocument(document, writer);
    } // the writer finishes the file when it goes
    // Success needs both the rename over the target and a non-empty file.
    return file.commit() && QFileInfo(path).size() > 0;
}

} // namespace cv

#include "PrintDocument.moc"
