/*
 * Opens named windows by creating their model from the form registry, loading it and wrapping its
 * designed view. The view goes in an MDI sub-window of the main window, or in an application-modal
 * dialog for modal windows, while the Pelmaris model uses the main window itself as its frame.
 * Each open window is kept as model, frame and view, and opening a name already open only brings
 * it forward. Every close, whether by close box, Escape or a call, goes through close(), which
 * lets the model's queryClose refuse before unloading it and deleting model and frame later.
 */
#include "ui/QtHost.h"

#include "forms/FormModel.h"
#include "shell/Pelmaris.h"
#include "ui/AidViewSupport.h"
#include "ui/EstribosView.h"
#include "ui/EmpresasView.h"
#include "ui/EspiralesView.h"
#include "ui/FigurasView.h"
#include "ui/Form3View.h"
#include "ui/FReportesView.h"
#include "ui/ImportarEView.h"
#include "ui/LimpiarFView.h"
#include "ui/LongituddView.h"
#include "ui/MainWindow.h"
#include "ui/PedidosCView.h"
#include "ui/PresentacionView.h"
#include "ui/ReferenceSheetViews.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <algorithm>

namespace cv {

// Closing the main window first closes every child window and is refused if any child refuses.
QtHost::QtHost(AppContext& context, MainWindow& mainWindow) : m_context(context), m_main(mainWindow)
{
    m_main.setCloseCheck([this] { return closeChildren(); });
}

// Clears the close check and sets m_closing so the event filter and rejected handlers stop routing
// to close() while the frames are deleted. The main window itself is left alone.
QtHost::~QtHost()
{
    m_main.setCloseCheck({});
    m_closing = true;
    for (Window& w : m_windows)
        if (w.frame && w.frame != &m_main)
            delete w.frame;
}

// Picks the view factory by the model's exact name. An unknown name gives null, which open reports
// as an error.
QWidget* QtHost::createView(FormModel& model)
{
    if (model.name() == u"Presentacion")
        return createPresentacionView(model);
    if (model.name() == u"Estribos")
        return createEstribosView(model);
    if (model.name() == u"Longitudd")
        return createLongituddView(model);
    if (model.name() == u"GanchoS")
        return createGanchoSView(model);
    if (model.name() == u"ConcretoV")
        return createConcretoVView(model);
    if (model.name() == u"CirculosSg")
        return createCirculosSgView(model);
    if (model.name() == u"Empresas")
        return createEmpresasView(model);
    if (model.name() == u"Form3")
        return createForm3View(model);
    if (model.name() == u"Espirales")
        return createEspiralesView(model);
    if (model.name() == u"LimpiarF")
        return createLimpiarFView(model);
    if (model.name() == u"FReportes")
        return createFReportesView(model);
    if (model.name() == u"PedidosC")
        return createPedidosCView(model);
    if (model.name() == u"Figuras")
        return createFigurasView(model);
    if (model.name() == u"ImportarE")
        return createImportarEView(model);
    return nullptr; // every window has its designed view; a test sees to it
}

FormModel* QtHost::open(const QString& name, bool modal)
{
    // A name is open at most once: a second request only activates or raises the existing frame.
    for (Window& w : m_windows) {
        if (w.model->name() == name) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w.frame.data()))
                m_main.area()->setActiveSubWindow(sub);
            else if (w.frame)
                w.frame->raise();
            return w.model.get();
        }
    }
    std::unique_ptr<FormModel> model = FormRegistry::instance().create(name, m_context);
    // Null when the registry knows no form by this name.
    if (!model)
        return nullptr;
    model->setModal(modal);
    FormModel* raw = model.get();
    // The window is listed before load, so find and openWindows already see it while the model
    // loads.
    m_windows.push_back(Window{std::move(model), {}});

    // A Pelmaris model has no view of its own. Its frame is the main window, so close never
    // deletes that frame and closeChildren skips it.
    if (auto* pelmaris = qobject_cast<Pelmaris*>(raw)) {
        m_main.bind(*pelmaris);
        m_windows.back().frame = &m_main;
        raw->load();
        return raw;
    }

    raw->load();
    QWidget* view = createView(*raw);
    // Without a view the entry is popped, which destroys the model without unload, and an error
    // box is shown.
    if (!view) {
        m_windows.pop_back();
        m_context.dialogs->message(QStringLiteral("La ventana %1 no se puede mostrar").arg(name), Icon::Error, Buttons::Ok);
        return nullptr;
    }
    QWidget* frame = nullptr;
    if (modal) {
        auto* dialog = new QDialog(&m_main);
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        dialog->setWindowTitle(raw->caption());
        dialog->setWindowModality(Qt::ApplicationModal);
        // A view of fixed size makes a dialog with a fixed border.
        if (view->minimumSize() == view->maximumSize())
            dialog->setFixedSize(view->size());
        // Escape rejects a dialog, which hides it without a close event: the
        // window's own close rules decide here too, as for the close box.
        const QPointer<FormModel> guard(raw);
        // The guard turns null if the model is deleted. The dialog is shown again only when the
        // model is still listed, the host is not shutting down, and close() refused.
        connect(dialog, &QDialog::rejected, this, [this, guard, dialog] {
            const bool stillOpen = std::any_of(m_windows.begin(), m_windows.end(),
                                               [&guard](const Window& w) { return guard && w.model.get() == guard; });
            if (stillOpen && !m_closing && !close(guard))
                dialog->show();
        });
        frame = dialog;
    } else {
        QMdiSubWindow* sub = m_main.area()->addSubWindow(view);
        sub->setWindowTitle(raw->caption());
        // A fixed-size view gets a sub-window with only a title bar and a close button, with no
        // minimise or maximise buttons.
        if (view->minimumSize() == view->maximumSize())
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        frame = sub;
    }
    // The frame's title follows the model's caption for as long as the frame lives.
    connect(raw, &FormModel::captionChanged, frame, &QWidget::setWindowTitle);
    // Routes the frame's close events through close(); see eventFilter.
    frame->installEventFilter(this);
    // Found again by model, not through a reference taken before load, since any push_back in the
    // meantime may move the entries.
    for (Window& w : m_windows)
        if (w.model.get() == raw) {
            w.frame = frame;
            w.view = view;
        }
    frame->show();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // Child windows open centred in the frame; some are lifted above the centre.
        const QRect area = m_main.area()->viewport()->rect();
        sub->adjustSize();
        if (raw->name() == u"Form3") {
            // The editor fills the frame from its top left corner.
            sub->setGeometry(QRect(QPoint(0, 0), area.size() - QSize(20, 20)));
        } else {
            // Reads 0 when the view sets no such property.
            const int lift = view->property(AboveCentreProperty).toInt();
            // With a viewport of 1000 by 700 and a 400 by 300 sub-window, the centres are
            // (499,349) and (199,149), so at is (300,200). A lift of 50 gives (300,150). Negative
            // coordinates are clamped to 0.
            QPoint at = area.center() - sub->rect().center() - QPoint(0, lift);
            sub->move(QPoint(std::max(0, at.x()), std::max(0, at.y())));
        }
    }
    return raw;
}

// Returns false when the form is not open or its queryClose refuses. The entry is moved out and
// erased before unload and closed run, so their handlers already see the window gone.
bool QtHost::close(FormModel* form)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->model.get() != form)
            continue;
        if (!form->queryClose())
            return false;
        Window window = std::move(*it);
        m_windows.erase(it);
        window.model->unload();
        emit window.model->closed();
        // The main window serving as a frame is never deleted here.
        if (window.frame && window.frame != &m_main) {
            window.frame->removeEventFilter(this);
            window.frame->deleteLater();
        }
        // The model leaves unique_ptr ownership and, like its frame, is deleted from the event
        // loop rather than while its own signal or event may still be running.
        window.model.release()->deleteLater();
        return true;
    }
    return false;
}

// Guarded pointers are taken first, since closing one window may close or delete others. Each
// child is closed only if it still exists and is still the window listed under its name.
bool QtHost::closeChildren()
{
    std::vector<QPointer<FormModel>> children;
    for (const Window& w : m_windows)
        if (w.frame != &m_main)
            children.emplace_back(w.model.get());
    for (const QPointer<FormModel>& child : children)
        if (child && find(child->name()) == child && !close(child))
            return false;
    return true;
}

bool QtHost::eventFilter(QObject* watched, QEvent* event)
{
    // Skipped while the host is being destroyed, so frames deleted then close without asking their
    // models.
    if (event->type() == QEvent::Close && !m_closing) {
        for (Window& w : m_windows) {
            if (w.frame == watched) {
                // The window's own close rules decide; the host removes it.
                event->ignore();
                // If the model agrees, close() deletes the frame later. If it refuses, the ignored
                // event keeps the window open.
                close(w.model.get());
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Names are unique among open windows because open reuses a match, so the first match is the only
// one.
FormModel* QtHost::find(const QString& name) const
{
    for (const Window& w : m_windows)
        if (w.model->name() == name)
            return w.model.get();
    return nullptr;
}

QWidget* QtHost::viewOf(const QString& name) const
{
    for (const Window& w : m_windows)
        if (w.model->name() == name)
            return w.view;
    return nullptr;
}

QStringList QtHost::openWindows() const
{
    QStringList names;
    for (const Window& w : m_windows)
        names << w.model->name();
    return names;
}

} // namespace cv
