#pragma once
// The main window: its menus open the working windows, F1 opens the help
// file, and its load prepares the database at start-up.
#include "forms/FormModel.h"

namespace cv {

class Pelmaris : public FormModel {
    Q_OBJECT
public:
    explicit Pelmaris(AppContext& context);

    void load() override;
    // F1 anywhere in the program.
    void showHelp();
    // Which window each menu entry opens ("" for sub-menus).
    static QString windowOf(const QString& menu);
    // Steps of the load that were abandoned by an error (for the record).
    bool loadAbandoned() const { return m_abandoned; }

protected:
    void onClick(const QString& name) override;
    void onKey(const QString& name, const QString& key) override;

private:
    void refreshMenus();
    bool m_abandoned = false;
};

} // namespace cv
