/*
 * Describes each table of the main database and of the exchange file as a list of named, typed
 * columns, built once on first use and kept for the program's life, and turns those lists into
 * Create Table and Create Index statements for SQLite or the server. Lookups by table or column
 * name ignore case and return the first match or null. On the server each database first gets
 * helper functions and the cv_schema table, and the per-session table ValidaMarca is left out of
 * the shared schema, made instead as a temporary table by createSessionTables. createMain and
 * createExchange wrap creation in one transaction; createMainWithin leaves that to the caller.
 */
#include "data/Schema.h"

#include "data/Database.h"
#include "data/SchemaUpgrade.h"
#include "data/SqlDialect.h"

namespace cv {

// Names in declaration order, which is the order Create Table gives the columns.
QStringList TableDef::columnNames() const
{
    QStringList names;
    for (const ColumnDef& c : columns)
        names << c.name;
    return names;
}

const ColumnDef* TableDef::column(const QString& name) const
{
    // Case is ignored and the first match wins; null when no column has that name.
    for (const ColumnDef& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

// Short aliases for the three kinds, used only by the table lists in this file.
constexpr ColumnKind T = ColumnKind::Text;
constexpr ColumnKind N = ColumnKind::Number;
constexpr ColumnKind D = ColumnKind::Date;

TableDef table(const char* name, std::initializer_list<std::pair<const char*, ColumnKind>> columns)
{
    // Names are taken as Latin-1, which covers every plain-ASCII name written here.
    TableDef def{QString::fromLatin1(name), {}};
    for (const auto& [column, kind] : columns)
        def.columns.push_back({QString::fromLatin1(column), kind});
    return def;
}

// ListaD: the row table of bar lists. `withExtra` adds L16..L25, which only
// the main database carries.
TableDef listaD(bool withExtra)
{
    // The fixed head is 23 columns; the loop adds M, L and T for 1..15 interleaved (M1, L1, T1,
    // M2, ...), 45 more, then five numbers make 73, and withExtra brings it to 83.
    TableDef def = table("ListaD", {{"Tipo", T}, {"Cliente", T}, {"Obra", T}, {"Frente", T}, {"Lista", T},
                                    {"Elemento", T}, {"Numero", T}, {"Plano", T}, {"Marca", T}, {"Fila", N},
                                    {"MarcaL", T}, {"CantidadE", N}, {"PesoE", N}, {"Cantidad", N}, {"Total", N},
                                    {"Calidad", T}, {"Diametro", T}, {"Figura", T}, {"NFigura", T},
                                    {"Longitud", N}, {"PesoU", N}, {"PesoT", N}, {"Imagen", T}});
    for (int i = 1; i <= 15; ++i) {
        def.columns.push_back({QStringLiteral("M%1").arg(i), T});
        def.columns.push_back({QStringLiteral("L%1").arg(i), N});
        def.columns.push_back({QStringLiteral("T%1").arg(i), T});
    }
    for (const char* name : {"Codigo", "Fabricacion", "Transporte", "LongitudR", "PesoTR"})
        def.columns.push_back({QString::fromLatin1(name), N});
    if (withExtra)
        for (int i = 16; i <= 25; ++i)
            def.columns.push_back({QStringLiteral("L%1").arg(i), N});
    return def;
}

TableDef validaMarca()
{
    // Four key columns then L1..L15, 19 in all.
    TableDef def = table("ValidaMarca", {{"Cliente", T}, {"Obra", T}, {"Marca", T}, {"Numero", N}});
    for (int i = 1; i <= 15; ++i)
        def.columns.push_back({QStringLiteral("L%1").arg(i), N});
    return def;
}

TableDef empresas()
{
    return table("Empresas", {{"Codigo", T}, {"Nombre", T}, {"NumeroT", T}, {"Telefono", T}, {"Fax", T},
                              {"Direccion", T}, {"Email", T}, {"Ciudad", T}, {"Nit", N}, {"Cc", N},
                              {"Comentario", T}, {"Consecutivo", N}, {"Usuario", T}, {"Contacto", T},
                              {"Cargo", T}, {"TelefonoC", T}, {"EMailc", T}});
}

TableDef obras()
{
    // FechaI is the table's only date; the rest are texts and numbers as listed.
    return table("Obras", {{"Empresa", T}, {"Codigo", T}, {"Nombre", T}, {"Direccion", T}, {"Telefono", T},
                           {"Fax", T}, {"Ciudad", T}, {"Departamento", T}, {"Barrio", T}, {"FechaI", D},
                           {"DuracionE", N}, {"ConsumoT", N}, {"FacturaOb", N}, {"FacturaOf", N},
                           {"FacturaC", N}, {"CertOb", N}, {"CertOf", N}, {"CertC", N}, {"Propietario", T},
                           {"ContratistaO", T}, {"Interventor", T}, {"ContratistaE", T}, {"Pilotaje", T},
                           {"Entre", T}, {"YLas", T}, {"PreguntarPor", T}, {"Camion10", N},
                           {"Dobletroque", N}, {"Tractomula", N}, {"Manual", N}, {"GruaDe", N},
                           {"Tiempo", N}, {"Frentes", N}, {"HoraLLegada", N}, {"Comentario", T},
                           {"Comentario1", T}, {"Comentario2", T}, {"Comentario3", T}, {"Usuario", T},
                           {"Marca", N}, {"Centimetros", N}});
}

TableDef lista()
{
    return table("Lista", {{"Cliente", T}, {"Obra", T}, {"Frente", T}, {"Lista", T}, {"Identificacion", T},
                           {"OrdenC", T}, {"Zona", T}, {"Plano", T}, {"Fecha", D}, {"Desde", D},
                           {"Hasta", D}, {"Pesop", N}, {"PesoE", N}, {"Observaciones", T}});
}

TableDef contactosObras()
{
    return table("ContactosObras", {{"Empresa", T}, {"Obra", T}, {"Codigo", T}, {"Tipo", T}, {"Nombre", T},
                                    {"Cargo", T}, {"Telefono", T}, {"Email", T}});
}

TableDef figurasP()
{
    return table("FigurasP", {{"Empresa", T}, {"Codigo", T}, {"Fila", N}, {"Nombre", T}, {"Medida", T},
                              {"Tipo", T}, {"Direccion", T}});
}

TableDef digitaMallas()
{
    return table("DigitaMallas", {{"Cliente", T}, {"Obra", T}, {"Frente", T}, {"Lista", T}, {"Numero", T}});
}

TableDef digitaDMallas()
{
    TableDef def = table("DigitaDMallas", {{"Cliente", T}, {"Obra", T}, {"Frente", T}, {"Lista", T},
                                           {"Numero", T}, {"Fila", N}, {"Cantidad", N}});
    // All 26 mesh measures are numbers, added after the seven key and count columns, 33 in all.
    for (const char* name : {"GrafilLong", "GrafilTrans", "DimLong", "DimTrans", "SepLong", "SepTrans",
                             "NumGrafLong", "NumGrafTrans", "PeloLongSup", "PeloLongInf", "PeloTransSup",
                             "PeloTransInf", "DiametroGrafLong", "PesoMetroLong", "DiametroGrafTrans",
                             "PesoMetroTrans", "PesoUnidadLong", "PesoUnidadTrans", "PesoUnitarioMalla",
                             "PesoTotalLong", "PesoTotalTrans", "PesoTotalMallas", "AreaUnitariaMalla",
                             "AreaTotalMallas", "CuantiaLongitudinal", "CuantiaTransversal"})
        def.columns.push_back({QString::fromLatin1(name), N});
    return def;
}

std::vector<TableDef> buildMain()
{
    // 22 tables, the 13 catalogues written inline and then the nine built above; the order here is
    // the order createTables creates them in.
    return {
        // Mandril, MandrilEstribo: the bending mandrel's diameter in mm for main bars and for stirrups.
        table("Diametro", {{"Codigo", T}, {"Nombre", T}, {"Orden", N}, {"PesoU", N}, {"Mandril", N}, {"MandrilEstribo", N}}),
        table("Elementos", {{"Codigo", T}, {"Nombre", T}}),
        table("Figuras", {{"Codigo", T}, {"Nombre", T}, {"Imagen", T}}),
        table("MedidaFigura", {{"Figura", T}, {"Diametro", T}, {"Letra", T}, {"Tipo", T}, {"Medida", N},
                               {"Mostrar", N}, {"Equivalente", T}, {"Formula", T}, {"GanchoE", N}}),
        table("Marca", {{"Forma", T}, {"Figura", T}}),
        table("GanchoP", {{"Diametro", T}, {"Medida", N}}),
        table("Items", {{"Tipo", T}, {"Codigo", T}, {"Nombre", T}, {"Unidad", T}, {"PesoUnitario", N},
                        {"Calidad", T}, {"Longitud", N}, {"Ancho", N}, {"Mostrar", N}}),
        table("Validaciones", {{"Diametro", T}, {"Figura", T}, {"Letra", T}, {"Simbolo", T}, {"Valor", N},
                               {"Tipo", N}, {"Mensaje", T}}),
        table("Mensajes", {{"Codigo", T}, {"Mensaje", T}}),
        table("Ciudades", {{"Codigo", T}, {"Nombre", T}, {"Depatamento", T}}),
        table("Departamentos", {{"Codigo", T}, {"Nombre", T}, {"Correo", T}}),
        table("Contactos", {{"Codigo", T}, {"Nombre", T}, {"Empresa", T}}),
        table("ActividadesE", {{"Codigo", T}, {"Nombre", T}}),
        empresas(),
        obras(),
        contactosObras(),
        lista(),
        listaD(true),
        validaMarca(),
        figurasP(),
        digitaMallas(),
        digitaDMallas(),
    };
}

std::vector<TableDef> buildExchange()
{
    // Eight of the tables above, with ListaD at 73 columns, without L16..L25, and no catalogue or
    // ValidaMarca.
    return {empresas(), obras(), lista(), listaD(false), digitaMallas(), digitaDMallas(), contactosObras(), figurasP()};
}

const TableDef* find(const std::vector<TableDef>& tables, const QString& name)
{
    // Case-insensitive, first match; the returned pointer points into the vector, so it lasts as
    // long as that vector.
    for (const TableDef& t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString sqlType(ColumnKind kind, Engine engine)
{
    // NUMERIC keeps whole numbers whole (3, not 3.0); dates are yyyy-mm-dd texts.
    switch (kind) {
    case ColumnKind::Text: return QStringLiteral("TEXT");
    // The number type is left to SqlDialect per engine.
    case ColumnKind::Number: return SqlDialect::numberType(engine);
    case ColumnKind::Date: return QStringLiteral("DATE");
    }
    return {};
}

QString columnList(const TableDef& t, Engine engine)
{
    QStringList columns;
    // Each column reads "name TYPE"; e.g. Marca on SQLite gives "Forma TEXT, Figura TEXT", and on
    // the server the same plus the rowid column below.
    for (const ColumnDef& c : t.columns)
        columns << c.name + u' ' + sqlType(c.kind, engine);
    // The server keeps no insertion order of its own: the last column
    // numbers the rows as they come, for the statements ordered by rowid.
    if (engine == Engine::PostgreSQL)
        columns << QStringLiteral("rowid bigint generated by default as identity");
    return columns.join(QStringLiteral(", "));
}

// What SQLite does natively and the server learns once per database: the
// leading whole number of a text as Cast(x As Integer) reads it, and the
// larger of two values.
const QStringList serverFunctions = {
    QStringLiteral("Create Or Replace Function cv_integer(t text) Returns bigint Language sql Immutable As $$ "
                   "Select Case When t Is Null Then Null "
                   "Else Coalesce(Cast(substring(ltrim(t) From '^[-+]?[0-9]{1,18}') As bigint), 0) End $$"),
    QStringLiteral("Create Or Replace Function cv_integer(d double precision) Returns bigint Language sql Immutable As $$ "
                   "Select Cast(trunc(d) As bigint) $$"),
    QStringLiteral("Create Or Replace Function cv_integer(d bigint) Returns bigint Language sql Immutable As $$ Select d $$"),
    // SQLite's two-argument Max is the larger of two values.
    QStringLiteral("Create Or Replace Function max(a double precision, b double precision) Returns double precision "
                   "Language sql Immutable As $$ Select greatest(a, b) $$"),
    QStringLiteral("Create Table If Not Exists cv_schema (version integer Not Null)"),
};

// Tables that are each session's scratch and never shared.
bool isSessionTable(const TableDef& t) { return t.name == u"ValidaMarca"; }

void createTablesWithin(const Database& db, const std::vector<TableDef>& tables, const QStringList& indexes)
{
    const Engine engine = db.engine();
    // The helper functions and the cv_schema table come first on the server; Create Or Replace and
    // If Not Exists let them run again on a database that has them. cv_integer on text reads the
    // leading signed digits after leading spaces, at most 18 so the cast fits a bigint: "  -12.5x"
    // gives -12, "abc" gives 0, null stays null.
    if (engine == Engine::PostgreSQL)
        for (const QString& function : serverFunctions)
            db.exec(function);
    for (const TableDef& t : tables) {
        // ValidaMarca is never a shared table on the server; createSessionTables makes it per
        // session instead.
        if (engine == Engine::PostgreSQL && isSessionTable(t))
            continue;
        // The statement has no If Not Exists, so it errors on a table already there.
        db.exec(QStringLiteral("Create Table %1 (%2)").arg(t.name, columnList(t, engine)));
    }
    // Indexes go after every table; on the server any index naming ValidaMarca is skipped with its
    // table.
    for (const QString& index : indexes)
        if (engine == Engine::SQLite || !index.contains(QLatin1String("ValidaMarca")))
            db.exec(index);
}

void createTables(const Database& db, const std::vector<TableDef>& tables, const QStringList& indexes)
{
    // All tables and indexes share one transaction; if any statement throws, commit is never
    // reached.
    Transaction transaction(db);
    createTablesWithin(db, tables, indexes);
    transaction.commit();
}

// The list and element keys drive almost every query of the editor, the
// exports and the reports; the catalogue lookups are by code.
const QStringList listIndexes = {
    QStringLiteral("Create Index ListaD_Elemento On ListaD (Cliente, Obra, Frente, Lista, Elemento, Numero, Plano, Tipo)"),
    QStringLiteral("Create Index ListaD_Marca On ListaD (Cliente, Obra, MarcaL)"),
    QStringLiteral("Create Index Lista_Clave On Lista (Cliente, Obra, Frente, Lista)"),
    QStringLiteral("Create Index DigitaMallas_Clave On DigitaMallas (Cliente, Obra, Frente, Lista)"),
    QStringLiteral("Create Index DigitaDMallas_Clave On DigitaDMallas (Cliente, Obra, Frente, Lista)"),
};
// Fourteen in all: the five list indexes shared with the exchange file, then nine more that only
// the main database gets.
const QStringList mainIndexes = listIndexes + QStringList{
    QStringLiteral("Create Index ValidaMarca_Marca On ValidaMarca (Cliente, Obra, Marca)"),
    QStringLiteral("Create Index MedidaFigura_Figura On MedidaFigura (Figura, Diametro, Letra)"),
    QStringLiteral("Create Index Validaciones_Clave On Validaciones (Diametro, Figura, Letra)"),
    QStringLiteral("Create Index Figuras_Codigo On Figuras (Codigo)"),
    QStringLiteral("Create Index Items_Codigo On Items (Tipo, Codigo)"),
    QStringLiteral("Create Index Empresas_Codigo On Empresas (Codigo)"),
    QStringLiteral("Create Index Obras_Codigo On Obras (Empresa, Codigo)"),
    QStringLiteral("Create Index ContactosObras_Obra On ContactosObras (Empresa, Obra)"),
    QStringLiteral("Create Index FigurasP_Codigo On FigurasP (Empresa, Codigo, Fila)"),
};

} // namespace

namespace Schema {

const std::vector<TableDef>& mainTables()
{
    // Built on the first call, once even if two threads call at the same time, then the same
    // vector for the program's life, so pointers from mainTable stay valid.
    static const std::vector<TableDef> tables = buildMain();
    return tables;
}

const std::vector<TableDef>& exchangeTables()
{
    // Likewise for the exchange tables.
    static const std::vector<TableDef> tables = buildExchange();
    return tables;
}

// Both lookups go through find on the built tables, so unknown names give null.
const TableDef* mainTable(const QString& name) { return find(mainTables(), name); }
const TableDef* exchangeTable(const QString& name) { return find(exchangeTables(), name); }

void createMain(const Database& db)
{
    // markCurrent runs after the commit, outside the transaction that created the tables.
    createTables(db, mainTables(), mainIndexes);
    markCurrent(db);
}
// Unlike createMain this calls no markCurrent.
void createExchange(const Database& db) { createTables(db, exchangeTables(), listIndexes); }

// For a caller already inside a transaction: the same statements with none of their own, then
// markCurrent.
void createMainWithin(const Database& db)
{
    createTablesWithin(db, mainTables(), mainIndexes);
    markCurrent(db);
}

void createSessionTables(const Database& db)
{
    // Server-only: the column list is always the PostgreSQL one, with its rowid column, and the
    // index targets pg_temp. If Not Exists on both lets a session call this more than once.
    for (const TableDef& t : mainTables())
        if (isSessionTable(t))
            db.exec(QStringLiteral("Create Temp Table If Not Exists %1 (%2)").arg(t.name, columnList(t, Engine::PostgreSQL)));
    db.exec(QStringLiteral("Create Index If Not Exists ValidaMarca_Marca On pg_temp.ValidaMarca (Cliente, Obra, Marca)"));
}

bool holdsMainSchema(const Database& db)
{
    // Only table names are checked, not their columns or indexes; ValidaMarca is not expected on
    // the server.
    const QStringList present = db.tables();
    for (const TableDef& t : mainTables())
        if (!(db.engine() == Engine::PostgreSQL && isSessionTable(t)) && !present.contains(t.name, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace Schema
} // namespace cv
