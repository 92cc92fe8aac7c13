#pragma once
// A document ready to be printed: HTML laid out on pages. The program
// hands it to Dialogs::preview, which shows it (the desktop's print
// preview, where the user prints it or saves it as PDF) or, in scripted
// sessions, records it and may write it as PDF.
//
// Every page carries the header (and the logo beside it), the column
// headers of a table that goes on from the page before, and "Página N de M"
// at its foot; a page ends only between table rows or between paragraphs,
// so no row is ever split.
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace cv {

// Paints a picture into the box an <img> of the document takes (vector on paper).
using PicturePainter = std::function<void(QPainter&, const QRectF&)>;

struct PrintDocument {
    QString title;   // window title of the preview and title of the PDF
    QString html;
    bool landscape = false;
    QString pdfPath; // where a PDF of it goes unless the user chooses another place
    QString headerHtml; // repeated at the top of every page; empty for none
    QString logoPath;   // a picture printed at the left of the header when the file exists
    QPageSize::PageSizeId paper = QPageSize::A4;
    QHash<QString, PicturePainter> pictures; // by the <img src> name
};

// The paper in the document's orientation, with 12 mm margins.
QPageLayout documentPageLayout(const PrintDocument& document);
// Prints the document on the device's pages as the device is laid out.
// Returns the number of pages.
int printDocument(const PrintDocument& document, QPagedPaintDevice& device);
// Writes the document as PDF; false when the file cannot be written.
bool writeDocumentPdf(const PrintDocument& document, const QString& path);

} // namespace cv
