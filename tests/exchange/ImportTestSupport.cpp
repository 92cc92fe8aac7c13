/*
 * Builds the application folders the import tests compare. Each Installation gets an exchange
 * template under Envios and a fixed clock, and its add methods insert rows straight into named
 * tables of its database. fillSender gives the sender two clients and three lists with bars,
 * meshes and shapes. exportList then writes one list into an exchange file from that template, and
 * fileHash lets tests prove a file was only read.
 */
#include "ImportTestSupport.h"

#include "exchange/ExchangeWriter.h"
#include "shell/AppFolder.h"

#include <QCryptographicHash>
#include <QFile>

namespace cv::test {

Installation::Installation()
{
    // The template must exist before exportList, which passes its path to ExchangeWriter.
    createExchangeTemplate(folder.file("/Envios"));
    // A fixed clock, so anything the session stamps with the time is the same on every run.
    session.context.clock = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0)); };
}

void Installation::addClient(const QString& code, const QString& name, int consecutivo)
{
    // Nit is the same for every client. Consecutivo is the counter the re-coding tests set below
    // codes already taken.
    insertRow(db(), "Empresas", {{"Codigo", code}, {"Nombre", name}, {"Nit", 900123}, {"Consecutivo", consecutivo}});
}

void Installation::addSite(const QString& client, const QString& code, const QString& name)
{
    insertRow(db(), "Obras", {{"Empresa", client}, {"Codigo", code}, {"Nombre", name}, {"FechaI", "2023-02-01"},
                              {"Marca", 1}, {"Centimetros", 1}});
}

void Installation::addContact(const QString& client, const QString& site, const QString& code, const QString& name)
{
    insertRow(db(), "ContactosObras", {{"Empresa", client}, {"Obra", site}, {"Codigo", code}, {"Nombre", name}});
}

void Installation::addHeader(const ListKey& key)
{
    insertRow(db(), "Lista", {{"Cliente", key.client}, {"Obra", key.site}, {"Frente", key.sector}, {"Lista", key.list},
                              {"OrdenC", "OC-7"}, {"Fecha", "2020-01-02"}, {"Desde", "2020-01-02"}, {"Hasta", "2020-01-03"},
                              {"Observaciones", "Llamar antes"}});
}

void Installation::addBar(const ListKey& key, const QString& element, int row, const QString& diameter, int length, int total,
                          const QVariantMap& extra)
{
    // Defaults describe one straight bar: Cantidad and Total both equal total, Marca is the row
    // number and the weights are zero. MarcaL joins diameter, length and "L", so "4" and 300 give
    // "4300L".
    QVariantMap values{{"Tipo", "FI"}, {"Cliente", key.client}, {"Obra", key.site}, {"Frente", key.sector},
                       {"Lista", key.list}, {"Elemento", element}, {"Numero", "1"}, {"Plano", "1"}, {"Fila", row},
                       {"Marca", QString::number(row)}, {"MarcaL", diameter + QString::number(length) + "L"},
                       {"Diametro", diameter}, {"Longitud", length}, {"Cantidad", total}, {"Total", total},
                       {"CantidadE", 1}, {"Figura", "L"}, {"PesoU", 0}, {"PesoT", 0}, {"PesoE", 0},
                       {"M1", "A"}, {"L1", length}, {"T1", "L"}};
    // Entries of extra replace defaults with the same key or add further columns.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values[it.key()] = it.value();
    insertRow(db(), "ListaD", values);
}

void Installation::addMeshes(const ListKey& key)
{
    insertRow(db(), "DigitaMallas", {{"Cliente", key.client}, {"Obra", key.site}, {"Frente", key.sector}, {"Lista", key.list},
                                     {"Numero", "M1"}});
    insertRow(db(), "DigitaDMallas", {{"Cliente", key.client}, {"Obra", key.site}, {"Frente", key.sector}, {"Lista", key.list},
                                      {"Numero", "M1"}, {"Fila", 1}, {"Cantidad", 4}, {"GrafilLong", 5}});
}

void Installation::addShape(const QString& client, const QString& code)
{
    insertRow(db(), "FigurasP", {{"Empresa", client}, {"Codigo", code}, {"Nombre", "Gancho " + code}, {"Fila", 1}, {"Medida", "A"}});
}

void Installation::exportList(const ListKey& key, const QString& path)
{
    // The export date is fixed as well, and it is the date the receiver's imported header later
    // shows.
    ExchangeWriter(db(), folder.file("/Envios")).write(key, path, QDate(2024, 5, 6));
}

void fillSender(Installation& sender, const SenderLists& lists)
{
    sender.addClient("C1", "Constructora Sol", 5);
    sender.addSite("C1", "5", "Torre Norte");
    sender.addContact("C1", "5", "1", "Ana");
    // Losa gets three bars under two elements, plus meshes, and C1 gets two shapes. Vigas has one
    // bar, and Muro one bar under the second client C2 and its site 1.
    sender.addHeader(lists.losa);
    sender.addBar(lists.losa, "Viga", 1, "4", 300, 10);
    sender.addBar(lists.losa, "Viga", 2, "5", 100, 2);
    sender.addBar(lists.losa, "Zapata", 1, "4", 200, 1);
    sender.addMeshes(lists.losa);
    sender.addShape("C1", "F1");
    sender.addShape("C1", "F2");
    sender.addHeader(lists.vigas);
    sender.addBar(lists.vigas, "Viga", 1, "4", 500, 4);
    sender.addClient("C2", "Obras Ñandú", 1);
    sender.addSite("C2", "1", "Casa Ñ");
    sender.addHeader(lists.muro);
    sender.addBar(lists.muro, "Muro", 1, "5", 250, 6);
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty array instead of a hash.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace cv::test
