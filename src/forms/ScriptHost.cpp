/*
 * Keeps the open windows of a scripted session as owned models, ordered from least to most
 * recently opened or reopened; the last one is the current window, and lookups search from it
 * backwards. open reuses a window already open by moving it to the end. close lets the window
 * refuse, then unloads it and defers its deletion.
 */
#include "forms/ScriptHost.h"

#include "forms/FormModel.h"

namespace cv {

ScriptHost::~ScriptHost()
{
    // Unload newest first, as the windows would close at exit.
    while (!m_windows.empty())
        m_windows.pop_back();
}

FormModel* ScriptHost::open(const QString& name, bool modal)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if ((*it)->name() == name) {
            // Reopening moves the window to the end and makes it current; load does not run again
            // and the modal flag is left as it was.
            auto window = std::move(*it);
            m_windows.erase(it);
            m_windows.push_back(std::move(window));
            return m_windows.back().get();
        }
    }
    std::unique_ptr<FormModel> form = FormRegistry::instance().create(name, m_context);
    if (!form)
        return nullptr;
    form->setModal(modal);
    FormModel* raw = form.get();
    // The window is stored before load runs, so during load it is already open, current and found
    // by name.
    m_windows.push_back(std::move(form));
    raw->load();
    return raw;
}

bool ScriptHost::close(FormModel* form)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->get() != form)
            continue;
        if (!form->queryClose())
            return false;
        std::unique_ptr<FormModel> window = std::move(*it);
        // It is removed before unload and closed, so handlers that run there no longer see it
        // among the open windows.
        m_windows.erase(it);
        window->unload();
        emit window->closed();
        // The model may still be on the caller's stack; delete it later.
        window.release()->deleteLater();
        return true;
    }
    return false;
}

FormModel* ScriptHost::find(const QString& name) const
{
    for (const auto& window : m_windows)
        if (window->name() == name)
            return window.get();
    return nullptr;
}

QStringList ScriptHost::openWindows() const
{
    QStringList names;
    for (const auto& window : m_windows)
        names << window->name();
    return names;
}

FormModel* ScriptHost::current() const
{
    return m_windows.empty() ? nullptr : m_windows.back().get();
}

std::vector<FormModel*> ScriptHost::lookupOrder() const
{
    std::vector<FormModel*> order;
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        order.push_back(it->get());
    return order;
}

} // namespace cv
