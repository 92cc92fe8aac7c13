#pragma once
// A document ready to be printed: HTML laid out on A4 pages. The program
// hands it to Dialogs::preview, which shows it (the desktop's print
// preview, where the user prints it or saves it as PDF) or, in scripted
// sessions, records it and may write it as PDF.
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace cv {

struct PrintDocument {
    QString title;   // window title of the preview and title of the PDF
    QString html;
    bool landscape = false;
    QString pdfPath; // where a PDF of it goes unless the user chooses another place
};

// A4 with 12 mm margins, in the document's orientation.
QPageLayout documentPageLayout(const PrintDocument& document);
// Prints the document on the device's pages as the device is laid out.
void printDocument(const PrintDocument& document, QPagedPaintDevice& device);
// Writes the document as PDF; false when the file cannot be written.
bool writeDocumentPdf(const PrintDocument& document, const QString& path);

} // namespace cv
