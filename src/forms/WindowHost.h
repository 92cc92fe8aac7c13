#pragma once
// Opens and closes windows by name. The desktop program shows them in the
// main window's frame; the script runner keeps them as models only.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace cv {

class FormModel;
struct AppContext;

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Opens (or brings forward) the window and returns at once, also for a
    // modal one (which only blocks the user's input elsewhere); an opener that
    // needs what the window leaves behind connects to FormModel::closed.
    // Returns the model, or null when no such window exists.
    virtual FormModel* open(const QString& name, bool modal = false) = 0;
    // Runs queryClose, then closes and unloads the window.
    virtual bool close(FormModel* form) = 0;
    virtual FormModel* find(const QString& name) const = 0;
    virtual QStringList openWindows() const = 0;
};

// The windows the program knows, by name. Each area registers its own.
class FormRegistry {
public:
    using Factory = std::function<std::unique_ptr<FormModel>(AppContext&)>;
    static FormRegistry& instance();
    void add(const QString& name, Factory factory);
    bool has(const QString& name) const;
    std::unique_ptr<FormModel> create(const QString& name, AppContext& context) const;
    QStringList names() const;

private:
    std::vector<std::pair<QString, Factory>> m_factories;
};

} // namespace cv
