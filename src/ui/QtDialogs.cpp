/*
 * Implements the program's dialog service with Qt boxes: messages, text input, file choosers, a
 * print preview with PDF export, a wait cursor, a cancellable progress bar and opening files or
 * URLs. A box sits on the parent window only once that window is visible. Before then it has no
 * owner and is kept on top instead. The message, input and preview boxes switch a busy program's
 * wait cursor to the arrow while they are open and give it back when they close.
 */
#include "ui/QtDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>
#include <QUrl>

namespace cv {

namespace {
// Before the main window is up (while the always-on-top splash shows) a box
// has no window to sit on: it must come above the splash, or the program
// looks hung behind it.
void keepAboveStartup(QWidget& box, const QWidget* owner)
{
    if (!owner)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Keeps the normal pointer while a box is open over a busy program, so a
// message or preview is usable even while the hourglass is up.
class ArrowWhileOpen {
public:
    ArrowWhileOpen() : m_busy(QApplication::overrideCursor() != nullptr)
    {
        if (m_busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileOpen()
    {
        if (m_busy)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileOpen(const ArrowWhileOpen&) = delete;
    ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;

private:
    bool m_busy;
};
} // namespace

// Null until the parent is shown, so boxes raised during startup are top-level and
// keepAboveStartup lifts them over the splash.
QWidget* QtDialogs::owner() const
{
    return m_parent && m_parent->isVisible() ? m_parent : nullptr;
}

Answer QtDialogs::message(const QString& text, Icon icon, Buttons buttons, const QString& title)
{
    QMessageBox box(owner());
    keepAboveStartup(box, owner());
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Cartavarra") : title);
    box.setText(text);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    }
    // The arrow is held only across exec, so the busy cursor returns as soon as the box closes.
    const int result = [&box] {
        ArrowWhileOpen arrow;
        return box.exec();
    }();
    switch (result) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any other result maps to No for a Yes/No box, which has no Cancel button, and to Cancel
    // otherwise.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    ArrowWhileOpen arrow;
    QInputDialog box(owner());
    keepAboveStartup(box, owner());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    // Wide enough for its whole title on the frame. The box sizes itself
    // from its layout, so the width goes to the text line inside it.
    const int wanted = std::max(320, box.fontMetrics().horizontalAdvance(title) + 160);
    // The edit gets the wanted width less the layout's side margins; with margins of 9 and 9, a
    // 460 box gives the edit 442.
    if (auto* edit = box.findChild<QLineEdit*>()) {
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        edit->setMinimumWidth(wanted - margins.left() - margins.right());
    }
    box.setMinimumWidth(wanted);
    // Cancelling yields nullopt, while an accepted empty text still comes back as an empty string.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDialogs::chooseFile(FileChoice kind, const QString& title, const QString& filter,
                                             const QString& start)
{
    QString path;
    switch (kind) {
    case FileChoice::Open: path = QFileDialog::getOpenFileName(owner(), title, start, filter); break;
    case FileChoice::Save: path = QFileDialog::getSaveFileName(owner(), title, start, filter); break;
    case FileChoice::Folder: path = QFileDialog::getExistingDirectory(owner(), title, start); break;
    }
    // The Qt choosers give an empty path on cancel, reported here as nullopt.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}


// The preview paints through printDocument on each paint request. The local printer and the
// referenced document must outlive exec, which the lambdas capture by reference.
void QtDialogs::preview(const PrintDocument& document)
{
    ArrowWhileOpen arrow;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setCreator(QStringLiteral("Cartavarra"));
    printer.setPageLayout(documentPageLayout(document));
    QPrintPreviewDialog dialog(&printer, m_parent);
    dialog.setWindowTitle(document.title);
    dialog.resize(900, 900);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { printDocument(document, *target); });

    // Saving as PDF keeps what the user set in the preview (orientation, page setup).
    auto* savePdf = new QAction(QStringLiteral("Guardar como PDF..."), &dialog);
    savePdf->setObjectName(QStringLiteral("GuardarPdf"));
    savePdf->setToolTip(QStringLiteral("Guardar como PDF"));
    // The printer is captured by reference so the PDF copies the page layout as currently set in
    // the preview.
    QObject::connect(savePdf, &QAction::triggered, &dialog, [this, &dialog, &printer, &document] {
        // The report's own folder when it exists yet, else the folder above it.
        const QFileInfo suggested(document.pdfPath);
        // For a pdfPath of /out/site/list.pdf whose folder site does not exist yet, the chooser
        // starts at /out/list.pdf.
        const QString start = suggested.absoluteDir().exists()
                                  ? suggested.absoluteFilePath()
                                  : QFileInfo(suggested.absolutePath()).absolutePath() + u'/' + suggested.fileName();
        const QString path = QFileDialog::getSaveFileName(&dialog, QStringLiteral("Guardar como PDF"), start,
                                                          QStringLiteral("PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(path);
        pdf.setDocName(document.title);
        pdf.setCreator(QStringLiteral("Cartavarra"));
        pdf.setPageLayout(printer.pageLayout());
        printDocument(document, pdf);
        // A missing or empty file afterwards counts as a failed write and is reported in a box
        // over the preview.
        if (QFileInfo(path).size() <= 0)
            QtDialogs(&dialog).message(QStringLiteral("No se pudo escribir el archivo ") + path, Icon::Error, Buttons::Ok);
    });
    // The action joins the preview's own tool bar when one is found; otherwise it is attached to
    // the dialog widget itself.
    if (auto* tools = dialog.findChild<QToolBar*>())
        tools->addAction(savePdf);
    else
        dialog.addAction(savePdf);
    dialog.exec();
}

// Each true call pushes a wait cursor on Qt's override stack and each false call pops one, so
// calls must pair. A false call with nothing on the stack does nothing.
void QtDialogs::setBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

namespace {
// A progress bar with "Cancelar" over the main window; the events of the
// window (the cancel button among them) run at every step.
class DialogProgress : public Progress {
public:
    // The bar runs from 0 to total and shows at once. Auto reset and auto close are off, so
    // reaching total neither resets nor hides it. The box lives until the returned object is
    // destroyed.
    DialogProgress(QWidget* owner, const QString& title, int total)
        : m_dialog(QString(), QStringLiteral("Cancelar"), 0, total, owner)
    {
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumWidth(420);
        m_dialog.setValue(0);
        // Lets the box paint before the caller's work starts.
        QApplication::processEvents();
    }
    bool step(int done, const QString& label) override
    {
        m_dialog.setLabelText(label);
        m_dialog.setValue(done);
        QApplication::processEvents();
        // Each step relabels, repaints and handles pending events, a click on Cancelar among them.
        // It returns false once cancelled so the caller can stop.
        return !m_dialog.wasCanceled();
    }

private:
    QProgressDialog m_dialog;
};
} // namespace

std::unique_ptr<Progress> QtDialogs::progress(const QString& title, int total)
{
    return std::make_unique<DialogProgress>(owner(), title, total);
}

bool QtDialogs::openExternal(const QString& pathOrUrl)
{
    // An existing local path becomes a file URL, and anything else is parsed as a URL as given.
    // Returns whether the desktop could open it.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

} // namespace cv
