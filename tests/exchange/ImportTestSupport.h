#pragma once
// Two installations for the import tests: a sender that holds lists and
// writes exchange files with our own export, and a receiver that imports.
#include "ExportTestSupport.h"

#include "exchange/Imports.h"

namespace cv::test {

class Installation {
public:
    Installation();

    const Database& db() { return session.context.mainDb; }

    void addClient(const QString& code, const QString& name, int consecutivo = 0);
    void addSite(const QString& client, const QString& code, const QString& name);
    void addContact(const QString& client, const QString& site, const QString& code, const QString& name);
    // A list header with a few fields of its own.
    void addHeader(const ListKey& key);
    // A bar row; its stored weights are deliberately wrong (0), so the
    // import's recalculation shows.
    void addBar(const ListKey& key, const QString& element, int row, const QString& diameter = "4", int length = 300,
                int total = 10, const QVariantMap& extra = {});
    void addMeshes(const ListKey& key);
    void addShape(const QString& client, const QString& code);
    // Our own export of a stored list into `path`.
    void exportList(const ListKey& key, const QString& path);

    Imports imports() { return Imports(session.context); }
    QStringList everything() { return dump(db(), {"Empresas", "Obras", "ContactosObras", "Lista", "ListaD", "DigitaMallas",
                                                  "DigitaDMallas", "FigurasP"}); }
    int count(const QString& sql, const QVariantList& values = {}) { return db().scalar(sql, values).toInt(); }

    TestFolder folder;
    TestSession session{folder};
    ScriptedDialogs& dialogs = session.dialogs;
};

// A folder of the sender holding one exchange file per list, and the key of each.
struct SenderLists {
    ListKey losa{"C1", "5", "Unico", "Losa 1"};
    ListKey vigas{"C1", "5", "Unico", "Vigas"};
    ListKey muro{"C2", "1", "Unico", "Muro"};
};

// The sender of most tests: client C1 "Constructora Sol" (site 5 "Torre
// Norte" with a contact, lists "Losa 1" with two bars, meshes and client
// shapes, and "Vigas"), client C2 "Obras Ñandú" (site 1 "Casa Ñ", list "Muro").
void fillSender(Installation& sender, const SenderLists& lists = {});

QByteArray fileHash(const QString& path);

} // namespace cv::test
