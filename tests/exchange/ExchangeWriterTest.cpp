// The exchange file against the rules, value for value: every bar row the
// writer copies must hold what exchangeValue makes of the stored value,
// bound as Qt's driver binds it, whatever way the writer takes to get there.
#include "ExportTestSupport.h"

#include "data/Schema.h"
#include "exchange/ExchangeRules.h"
#include "exchange/ExchangeWriter.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace cv;
using namespace cv::test;

namespace {

const QDate Today(2024, 5, 6);

// What the rules make of the list's stored bar rows, inserted one value at
// a time through Qt's driver into a fresh copy of the template.
void writeByTheRules(const Database& main, const ListKey& key, const QString& templatePath, const QString& path)
{
    ASSERT_TRUE(QFile::copy(templatePath, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Database expected;
    expected.open(path);
    const TableRules rules = exchangeRules("ListaD");
    std::vector<const ColumnDef*> columns;
    QStringList names, marks;
    for (const ColumnDef& column : Schema::exchangeTable("ListaD")->columns)
        if (!rules.skip.contains(column.name)) {
            columns.push_back(&column);
            names << column.name;
            marks << "?";
        }
    const Where list = key.where();
    QSqlQuery source = main.exec("Select * From ListaD" + list.sql() + " Order By rowid", list.values());
    QSqlQuery insert(expected.handle());
    ASSERT_TRUE(insert.prepare("Insert Into ListaD (" + names.join(',') + ") Values (" + marks.join(',') + ")"));
    while (source.next()) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int at = source.record().indexOf(columns[i]->name);
            const QVariant value = at < 0 || source.value(at).isNull() ? QVariant() : source.value(at);
            insert.bindValue(int(i), exchangeValue(rules, *columns[i], value, Today));
        }
        ASSERT_TRUE(insert.exec());
    }
}

} // namespace

TEST_F(ExportTest, EveryBarValueIsWrittenAsTheRulesMakeIt)
{
    // Stored out of the key index's order, with another list's row between.
    addBar("ZETA", 1, {{"Marca", ""}, {"Calidad", ""}});
    addBar("ALFA", 1, {{"Lista", "Otra"}});
    addBar("ALFA Ñ", 2, {{"Cantidad", "12abc"}, {"Longitud", 300.5}, {"PesoU", 1e20}, {"PesoT", -0.0}, {"M1", "á"},
                         {"L1", 1.0000000000000002}, {"Imagen", QByteArray("ABC")}, {"M2", " "}, {"L2", "  "},
                         {"Codigo", 7}, {"LongitudR", "3.5"}});
    addBar("Productos Stock", 1, {{"Tipo", "PS"}, {"Longitud", "abc"}, {"Diametro", QVariant()}, {"Figura", QVariant()},
                                  {"L1", QVariant()}, {"M1", QVariant()}, {"T1", QVariant()}, {"Imagen", "img"}, {"Codigo", "x"}});
    addBar("BETA", 3, {{"Longitud", -12}, {"PesoU", 0.1}, {"PesoT", 0.30000000000000004}, {"L1", qint64(9007199254740993)},
                       {"Calidad", "A 60"}, {"M2", ""}, {"L2", 0}, {"T5", "ü"}});

    const QString written = folder.file("/salida/escrito");
    const QString expected = folder.file("/salida/esperado");
    ExchangeWriter(db, folder.file("/Envios")).write(key, written, Today);
    writeByTheRules(db, key, folder.file("/Envios"), expected);

    const auto got = rows(written, "ListaD");
    const auto want = rows(expected, "ListaD");
    ASSERT_EQ(got.size(), 4u);
    ASSERT_EQ(got.size(), want.size());
    const QStringList names = Schema::exchangeTable("ListaD")->columnNames();
    for (std::size_t r = 0; r < got.size(); ++r)
        for (int c = 0; c < names.size(); ++c) {
            const QVariant& g = got[r].at(c);
            const QVariant& w = want[r].at(c);
            // Null, whole number, real, text or bytes, and the same content.
            EXPECT_EQ(g.isNull(), w.isNull()) << "row " << r << " " << names[c].toStdString();
            EXPECT_EQ(g.typeId(), w.typeId()) << "row " << r << " " << names[c].toStdString();
            EXPECT_EQ(g, w) << "row " << r << " " << names[c].toStdString() << ": " << g.toString().toStdString()
                            << " / " << w.toString().toStdString();
        }
    EXPECT_EQ(got[0].at(names.indexOf("Elemento")), "ZETA");
    EXPECT_EQ(got[1].at(names.indexOf("M1")), "á");
}

TEST_F(ExportTest, AFailureAfterTheBarRowsLeavesNoFile)
{
    addBar("VIGA", 1);
    {
        // The client's shapes are written last: their table lacks a column.
        Database envios;
        envios.open(folder.file("/Envios"));
        envios.exec("Drop Table FigurasP");
        envios.exec("Create Table FigurasP (Empresa TEXT, Codigo TEXT)");
    }
    const QString path = folder.file("/salida/envio");
    EXPECT_THROW(ExchangeWriter(db, folder.file("/Envios")).write(key, path, Today), DbError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder.file("/salida")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}
