/*
 * Checks the schema that a freshly opened main database gets. It covers the column order of the
 * tables that exchanges copy by position, the full list of tables, the use of the key index by
 * list lookups, and the smaller exchange template. Each test opens the main database file in its
 * own test folder, so no state is shared between tests. columnsOf only forwards to
 * Database::columns so that the expectations stay short.
 */
#include "data/Database.h"
#include "data/Schema.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace cv;

namespace {
QStringList columnsOf(const Database& db, const QString& table) { return db.columns(table); }
} // namespace

// Exchanges copy these tables positionally, so the order is part of the format.
TEST(Schema, PositionalTablesKeepTheirColumnOrder)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    // The short tables are compared as whole lists, so an inserted, dropped or swapped column
    // fails here.
    EXPECT_EQ(columnsOf(db, "Empresas"),
              QStringList({"Codigo", "Nombre", "NumeroT", "Telefono", "Fax", "Direccion", "Email", "Ciudad", "Nit",
                           "Cc", "Comentario", "Consecutivo", "Usuario", "Contacto", "Cargo", "TelefonoC", "EMailc"}));
    EXPECT_EQ(columnsOf(db, "Lista"),
              QStringList({"Cliente", "Obra", "Frente", "Lista", "Identificacion", "OrdenC", "Zona", "Plano", "Fecha",
                           "Desde", "Hasta", "Pesop", "PesoE", "Observaciones"}));
    EXPECT_EQ(columnsOf(db, "ContactosObras"),
              QStringList({"Empresa", "Obra", "Codigo", "Tipo", "Nombre", "Cargo", "Telefono", "Email"}));
    // The two wide tables are checked by count plus a few landmark positions. A column added or
    // removed before a landmark shifts it and fails the check.
    const QStringList obras = columnsOf(db, "Obras");
    ASSERT_EQ(obras.size(), 41);
    EXPECT_EQ(obras.first(), "Empresa");
    EXPECT_EQ(obras[9], "FechaI");
    EXPECT_EQ(obras[32], "Frentes");
    EXPECT_EQ(obras[39], "Marca");
    EXPECT_EQ(obras[40], "Centimetros");
    const QStringList mallas = columnsOf(db, "DigitaDMallas");
    ASSERT_EQ(mallas.size(), 33);
    EXPECT_EQ(mallas[6], "Cantidad");
    EXPECT_EQ(mallas.last(), "CuantiaTransversal");
}

// ListaD has 83 columns. The dimension triplets M1/L1/T1 through M15/L15/T15 fill indices 23 to 67
// (15 triplets times 3 is 45 columns). Five format columns follow at 68 to 72, which ends the 73
// format columns. The ten spare lengths L16 to L25 take indices 73 to 82.
TEST(Schema, ListaDHasItsSeventyThreeColumnsThenTheSpareDimensions)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    const QStringList columns = columnsOf(db, "ListaD");
    ASSERT_EQ(columns.size(), 83);
    EXPECT_EQ(columns.mid(0, 11), QStringList({"Tipo", "Cliente", "Obra", "Frente", "Lista", "Elemento", "Numero",
                                               "Plano", "Marca", "Fila", "MarcaL"}));
    EXPECT_EQ(columns[22], "Imagen");
    EXPECT_EQ(columns.mid(23, 3), QStringList({"M1", "L1", "T1"}));
    EXPECT_EQ(columns.mid(65, 3), QStringList({"M15", "L15", "T15"}));
    EXPECT_EQ(columns.mid(68, 5), QStringList({"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"}));
    EXPECT_EQ(columns[73], "L16");
    EXPECT_EQ(columns[82], "L25");
}

TEST(Schema, EveryTableOfTheSystemExists)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    const QStringList tables = db.tables();
    // Only presence is checked, so extra tables do not fail the test. The name is streamed so that
    // a failure says which table is missing.
    for (const char* name : {"Diametro", "Elementos", "Figuras", "MedidaFigura", "Marca", "GanchoP", "Items",
                             "Validaciones", "Mensajes", "Lista", "ListaD", "ValidaMarca", "Empresas", "Ciudades",
                             "Departamentos", "Contactos", "ActividadesE", "Obras", "ContactosObras", "FigurasP",
                             "DigitaMallas", "DigitaDMallas"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(name))) << name;
}

TEST(Schema, ListQueriesUseTheKeyIndex)
{
    test::TestFolder folder;
    Database db;
    db.open(folder.file("/Ulmec.mdb"));
    // Explain Query Plan gives one row per plan step, and column 3 is its detail text, which names
    // the index when SQLite uses one. The seven bound values only have to exist for the statement
    // to prepare.
    QSqlQuery plan = db.exec("Explain Query Plan Select * From ListaD Where Cliente=? And Obra=? And Frente=? And "
                             "Lista=? And Elemento=? And Numero=? And Plano=? And Tipo='FI'",
                             {"a", "b", "c", "d", "e", "f", "g"});
    QString detail;
    while (plan.next())
        detail += plan.value(3).toString();
    EXPECT_TRUE(detail.contains("ListaD_Elemento")) << detail.toStdString();
}

TEST(Schema, ExchangeTemplateHasTheEightTablesWithoutSpareDimensions)
{
    // Unlike the other tests, the folder is made with false and the file is opened read-write with
    // the last flag set, so every table it ends up with comes from createExchange.
    test::TestFolder folder(false);
    Database db;
    db.open(folder.file("/Envios"), Database::Mode::ReadWrite, true);
    Schema::createExchange(db);
    QStringList tables = db.tables();
    tables.sort();
    EXPECT_EQ(tables, QStringList({"ContactosObras", "DigitaDMallas", "DigitaMallas", "Empresas", "FigurasP", "Lista",
                                   "ListaD", "Obras"}));
    // The template's ListaD stops at the 73 format columns, without the ten spare lengths of the
    // main database, while Obras keeps all 41.
    EXPECT_EQ(db.columns("ListaD").size(), 73);
    EXPECT_EQ(db.columns("Obras").size(), 41);
}
