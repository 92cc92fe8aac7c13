/*
 * Keeps one process-wide list of window factories by name, searched in order, which opens windows
 * by creating their models.
 */
#include "forms/WindowHost.h"

#include "forms/FormModel.h"

namespace cv {

FormRegistry& FormRegistry::instance()
{
    static FormRegistry registry;
    return registry;
}

// A name already present keeps its place in names() and only gets the new factory; new names go at
// the end.
void FormRegistry::add(const QString& name, Factory factory)
{
    for (auto& entry : m_factories)
        if (entry.first == name) {
            entry.second = std::move(factory);
            return;
        }
    m_factories.emplace_back(name, std::move(factory));
}

bool FormRegistry::has(const QString& name) const
{
    for (const auto& entry : m_factories)
        if (entry.first == name)
            return true;
    return false;
}

// Calls the factory each time it is asked; an unknown name gives null.
std::unique_ptr<FormModel> FormRegistry::create(const QString& name, AppContext& context) const
{
    for (const auto& entry : m_factories)
        if (entry.first == name)
            return entry.second(context);
    return nullptr;
}

QStringList FormRegistry::names() const
{
    QStringList names;
    for (const auto& entry : m_factories)
        names << entry.first;
    return names;
}

} // namespace cv
