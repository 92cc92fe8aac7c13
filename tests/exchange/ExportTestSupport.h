#pragma once
// A main database with one small bar list (client C1, site 5, sector Unico,
// list "Losa 1") and the template Envios, for the export tests.
#include "barlist/ListKey.h"
#include "data/Database.h"
#include "exchange/ExportForProduction.h"
#include "support/TestFolder.h"

#include <QVariantMap>
#include <gtest/gtest.h>

namespace cv::test {

void insertRow(const Database& db, const QString& table, const QVariantMap& values);
// Every row of every table as text, to tell whether a database changed.
QStringList dump(const Database& db, const QStringList& tables);
// The rows of one table of a database file, each as its values in column order.
std::vector<QVariantList> rows(const QString& path, const QString& table);

class ExportTest : public ::testing::Test {
protected:
    ExportTest();

    // A bar row of the list, with a mark that matches its cut length.
    void addBar(const QString& element, int row, const QVariantMap& extra = {});
    ExportOutcome runExport();
    QString out() const { return folder.file("/salida/envio"); }
    QStringList appFolderEntries() const;

    TestFolder folder;
    TestSession session{folder};
    Database& db = session.context.mainDb;
    ScriptedDialogs& dialogs = session.dialogs;
    ListKey key{"C1", "5", "Unico", "Losa 1"};
    ExportNames names{"Constructora Sol", "Torre Norte", "Losa 1", "Unico", false};
};

} // namespace cv::test
