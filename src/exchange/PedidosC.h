#pragma once
// "Enviar Pedidos": turns a stored bar list into an order for the steel
// company. The user picks client, site, sector and list, fills in the order
// data (purchase order number, delivery window, observations) and creates
// the order file; the order data are kept in the list header and travel in
// the file's header row. The form only opens the user's mail program: it
// never sends mail itself.
#include "exchange/ExportForProduction.h"
#include "forms/FormModel.h"

#include <QDate>

namespace cv {

class PedidosC : public FormModel {
    Q_OBJECT
public:
    static constexpr const char* Name = "PedidosC";
    explicit PedidosC(AppContext& context);

    void load() override;

    // The outcome of the last "&Crear Archivo", for callers and tests.
    const ExportOutcome& lastOutcome() const { return m_lastOutcome; }
    // The names the order file is named after; the sector box of this form
    // is always visible, so the sector is always part of the name.
    ExportNames exportNames() const;
    // The order date shown in FFecha.
    QDate orderDate() const { return m_orderDate; }

protected:
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;

private:
    QString text(const QString& name) const;
    QDate today() const;
    void showOrderDate(const QDate& date);
    void clientChosen();
    void siteChosen();
    void loadLists();
    void listChosen();
    void createOrder();
    void storeOrderData(const ListKey& key);
    void startMail();

    ListKey key() const;
    QDate pickerDate(const QString& name) const;

    QDate m_orderDate;
    ExportOutcome m_lastOutcome;
};

// Registers PedidosC with the form registry.
void registerOrderForms();

} // namespace cv
