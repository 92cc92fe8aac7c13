#pragma once
// The client form ("Administración de Clientes"): clients in its upper part,
// the chosen client's building sites and their contacts in the site panel.
//
// States: the client part is "new" (`Grabar` reads "&Grabar Cliente" or
// "&Grabar", site panel disabled) or "chosen" ("&Actualizar", panel enabled).
// The site panel reads its state from `Command2`: "Nueva Obra" (no site),
// "Grabar Obra" in red (a new site is being typed) or "Actualizar Obra" (a
// stored site is shown). `FConsecutivo` holds the code of the site shown.
//
// The contact grid `Contacto3` is a table of texts (ContactTable) that
// always ends with one empty row.
#include "clients/ClientHandBack.h"
#include "clients/ContactTable.h"
#include "forms/FormModel.h"

namespace cv {

struct ClientRow;
struct SiteRow;

class Empresas : public FormModel {
    Q_OBJECT
public:
    static const QString Name;               // "Empresas"
    static const QString ListsMarker;        // "Listas"
    static const QColor NewSiteColor;        // RGB 232, 17, 45

    explicit Empresas(AppContext& context);

    void load() override;
    void unload() override;

    // Enables (1) or disables (0) the site panel; other values change nothing.
    void HabilitaObra(int state);

    // What an opener may fill in once the form is open: the client (choosing
    // the name's entry, which loads the client, when it is in the list) and a
    // site it has just created with its code.
    void fillFromOpener(const QString& code, const QString& name, const QString& siteName = {},
                        const QString& siteCode = {});

    const ContactTable& contacts() const { return m_contacts; }
    // Filled when the form closes; read it on FormModel::closed.
    const ClientHandBack& handBack() const { return m_handBack; }

    void userCellEdit(const QString& grid, int row, int column, const QString& text) override;
    void userCellClick(const QString& grid, int row, int column) override;
    QString cellText(const QString& grid, int row, int column) const override;

protected:
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;
    void onEnter(const QString& name) override;
    void onLeave(const QString& name) override;
    void onKey(const QString& name, const QString& key) override;

private:
    enum class SiteState { None, New, Shown };

    // Database errors are shown as their description; the form stays as it was.
    template <typename F> void guarded(F&& action);
    QString value(const QString& control) const;
    void put(const QString& control, const QString& text);

    // Client part.
    void refillClientLists();
    void search(const QString& box);
    void chooseClient(bool byName);
    void saveClient();
    // The city typed in FCiudad is one of the catalogue's (its code taken)
    // or none; otherwise says so and keeps the focus there.
    bool cityKnown();
    void newClient();
    void deleteClient();
    void takeCityCode();
    void finish();

    // Site panel.
    SiteState siteState() const;
    void setSiteState(SiteState state);
    void clearSitePanel(const QString& unit);
    void resetContacts();
    void showSite(const SiteRow& site);
    void chooseSiteCity();
    void leaveSiteName();
    void chooseSite();
    void newSite();
    void saveSite();
    void deleteSite();

    ContactTable m_contacts;
    QString m_marker;
    // FConsecutivo was drawn by "Nueva Obra" and not yet issued: the save
    // draws it again, so a site created meanwhile elsewhere keeps its code.
    bool m_codeDrawn = false;
    bool m_handedBack = false;
    ClientHandBack m_handBack;
};

} // namespace cv
