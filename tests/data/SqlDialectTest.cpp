// The rewrites that let the program's SQLite-flavoured statements run on a
// PostgreSQL server, case by case; quoted values are never touched.
#include "data/SqlDialect.h"

#include <gtest/gtest.h>

using namespace cv;

// Each pair holds a statement as the program writes it for SQLite and the exact text toPostgres
// must give for the server.
TEST(SqlDialect, RewritesWhatTheServerReadsDifferently)
{
    // Like becomes ILike, because SQLite's Like ignores ASCII case and PostgreSQL's does not. Is
    // and Is Not between values become the Distinct From forms, while Is Null stays as it is.
    // Select * from a named table is spelled out with its columns, but not from a subquery. The
    // main., temp. and Where 0 forms take server spellings, and Cast As Integer becomes a
    // cv_integer call.
    const struct {
        const char* sqlite;
        const char* server;
    } cases[] = {
        {"Select Nombre From Figuras Where Nombre Like ?", "Select Nombre From Figuras Where Nombre ILike ?"},
        {"Select 1 From ListaD Where MarcaL Not Like Diametro || '%'", "Select 1 From ListaD Where MarcaL Not ILike Diametro || '%'"},
        {"Select a Where x Is s.x And y Is Not s.y And z Is Null And w Is Not Null",
         "Select a Where x Is Not Distinct From s.x And y Is Distinct From s.y And z Is Null And w Is Not Null"},
        {"Create Temp Table If Not Exists V As Select * From main.ValidaMarca Where 0",
         "Create Temp Table If Not Exists V As Select Cliente,Obra,Marca,Numero,L1,L2,L3,L4,L5,L6,L7,L8,L9,L10,L11,L12,L13,L14,L15 From ValidaMarca Where false"},
        {"Create Index If Not Exists temp.V_Marca On V (Marca)", "Create Index If Not Exists V_Marca On V (Marca)"},
        {"Delete From temp.V", "Delete From pg_temp.V"},
        {"Select Max(Cast(Codigo As Integer))+1 From FigurasP", "Select Max(cv_integer(Codigo))+1 From FigurasP"},
        {"Select Marca || char(9) || Cast(Coalesce(Numero, 0) As Integer) From V",
         "Select Marca || chr(9) || cv_integer(Coalesce(Numero, 0)) From V"},
        {"Select ifnull(a, 0), instr(b, 'x') From T", "Select coalesce(a, 0), strpos(b, 'x') From T"},
        {"Select * From Diametro Where Codigo=?", "Select Codigo,Nombre,Orden,PesoU,Mandril,MandrilEstribo From Diametro Where Codigo=?"},
        {"Select * From (Select 1) s", "Select * From (Select 1) s"},
        // Grouped rows come in the order of their groups, as SQLite gives them.
        {"Select Lista From ListaD Where Cliente = ? Group By Cliente, Obra,Lista",
         "Select Lista From ListaD Where Cliente = ? Group By Cliente, Obra,Lista Order By Cliente, Obra,Lista"},
        {"Select a From (Select a From T Group By a) s Group By a Order By a", "Select a From (Select a From T Group By a) s Group By a Order By a"},
        // Quoted values stay as typed, even when they look like SQL.
        {"Select 'a Like b', 'it''s Is x' From T Where c Like 'main.x'",
         "Select 'a Like b', 'it''s Is x' From T Where c ILike 'main.x'"},
    };
    // The source statement is streamed on failure so that the broken case is named.
    for (const auto& c : cases)
        EXPECT_EQ(SqlDialect::toPostgres(QString::fromUtf8(c.sqlite)).toStdString(), c.server) << c.sqlite;
}

// cannotPrepare is true for schema changes, settings and transaction control. It is false for
// plain data statements, including those with leading spaces, an opening parenthesis or a With
// clause.
TEST(SqlDialect, TellsStatementsTheServerCannotPrepare)
{
    for (const char* sql : {"Create Table T (a text)", "Set lock_timeout = 1", "BEGIN", "Alter Table T Add b text", "Drop Table T"})
        EXPECT_TRUE(SqlDialect::cannotPrepare(QString::fromLatin1(sql))) << sql;
    for (const char* sql : {"Select 1", " select 1", "(Select 1) Union (Select 2)", "Insert Into T Values (?)", "Update T Set a=?",
                            "Delete From T", "With x As (Select 1) Select * From x"})
        EXPECT_FALSE(SqlDialect::cannotPrepare(QString::fromLatin1(sql))) << sql;
}

// The server folds unquoted names to lower case, so names read back from it are mapped to the
// schema's spelling. A column is still found without a table, and an unknown name comes back
// unchanged.
TEST(SqlDialect, GivesBackTheSchemaSpellingOfFoldedNames)
{
    EXPECT_EQ(SqlDialect::schemaTableName("listad"), "ListaD");
    EXPECT_EQ(SqlDialect::schemaColumnName("listad", "marcal"), "MarcaL");
    EXPECT_EQ(SqlDialect::schemaColumnName(QString(), "pesoe"), "PesoE");
    EXPECT_EQ(SqlDialect::schemaColumnName(QString(), "total_kg"), "total_kg");
}
