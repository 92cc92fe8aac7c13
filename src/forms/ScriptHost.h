#pragma once
// The window host of scripted sessions: windows live as models only, the
// most recently opened one being the current window of the script.
#include "forms/FormModel.h"
#include "forms/WindowHost.h"

#include <memory>
#include <vector>

namespace cv {

class ScriptHost : public WindowHost {
public:
    explicit ScriptHost(AppContext& context) : m_context(context) {}
    ~ScriptHost() override;

    FormModel* open(const QString& name, bool modal = false) override;
    bool close(FormModel* form) override;
    FormModel* find(const QString& name) const override;
    QStringList openWindows() const override;
    // The window a script's actions go to first.
    FormModel* current() const;
    // Windows in the order a control name is looked up: current first.
    std::vector<FormModel*> lookupOrder() const;

private:
    AppContext& m_context;
    std::vector<std::unique_ptr<FormModel>> m_windows;
};

} // namespace cv
