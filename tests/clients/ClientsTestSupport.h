/*
 * Gives each test its own test folder and session around the client form. Rows are seeded with
 * parameterised inserts, and query results come back as bar-joined text so tests can compare plain
 * strings. Members are built in declaration order: folder first, then session on top of it, and
 * the constructor body then sets the caller marker. Seeding helpers work with no form open.
 * typeContact and text dereference form, so they need open() first.
 */
#pragma once
// A client form on a fresh database, with helpers to seed rows and read
// them back as text.
#include "clients/ClientRecords.h"
#include "clients/Empresas.h"
#include "clients/SiteRecords.h"
#include "support/TestFolder.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

namespace cv::test {

// Tests use one of these per case, so every case gets a new database and form host.
struct ClientFormSession {
    // On a folder whose main database is of `engine`.
    explicit ClientFormSession(const QString& marker = {}, Engine engine = Engine::SQLite) : folder(engine)
    {
        // The marker is set before open(), so the form sees at load whether an opener asked for
        // it. The default empty marker opens it as a plain client form.
        session.context.callerMarker = marker;
    }
    // Opens the form (after any seeding, since its load reads the lists).
    Empresas& open()
    {
        // The host hands back a generic window. qobject_cast yields null if the registered name
        // builds something other than an Empresas, and the throw turns that into a test error
        // instead of a later null dereference.
        form = qobject_cast<Empresas*>(session.host->open(Empresas::Name));
        if (!form)
            throw std::runtime_error("the client form is not registered");
        return *form;
    }

    const Database& db() const { return session.context.mainDb; }
    ScriptedDialogs& dialogs() { return session.dialogs; }
    void exec(const QString& sql, const QVariantList& values = {}) const { db().exec(sql, values); }
    // The query's rows, each as its values joined by "|" (null as "(null)").
    QStringList rows(const QString& sql, const QVariantList& values = {}) const
    {
        QStringList out;
        // Values go to exec as bindings, not pasted into the SQL text, so seeded text with quotes
        // is stored as written.
        QSqlQuery query = db().exec(sql, values);
        while (query.next()) {
            QStringList row;
            // Every column of the record is rendered. A three-column row might give
            // "900|Constructora Sol|(null)", while an empty string shows as nothing between two
            // bars.
            for (int i = 0; i < query.record().count(); ++i)
                row << (query.value(i).isNull() ? QStringLiteral("(null)") : query.value(i).toString());
            out << row.join(u'|');
        }
        return out;
    }
    QString one(const QString& sql, const QVariantList& values = {}) const
    {
        const QStringList all = rows(sql, values);
        // Only the first row is kept. The placeholder lets a test assert that a row is absent with
        // the same string comparison.
        return all.isEmpty() ? QStringLiteral("(no row)") : all.first();
    }

    // The code is also written as NumeroT and the city is fixed at 05001. Nit and Cc default to 0
    // and the counter to 1, bound last into Consecutivo.
    void addClient(const QString& code, const QString& name, const QVariant& counter = 1, int nit = 0, int cc = 0) const
    {
        exec(QStringLiteral("Insert Into Empresas (Codigo, Nombre, NumeroT, Nit, Cc, Consecutivo, Ciudad) "
                            "Values (?, ?, ?, ?, ?, ?, '05001')"),
             {code, name, code, nit, cc, counter});
    }
    void addSite(const QString& client, const QString& code, const QString& name) const
    {
        // Marca and Centimetros are seeded as 1 and ContratistaO as 'Centimetros'.
        exec(QStringLiteral("Insert Into Obras (Empresa, Codigo, Nombre, Marca, Centimetros, ContratistaO) "
                            "Values (?, ?, ?, 1, 1, 'Centimetros')"),
             {client, code, name});
    }
    void addContact(const QString& client, const QString& site, const QString& code, const QString& type,
                    const QString& name, const QString& phone = QStringLiteral("300")) const
    {
        exec(QStringLiteral("Insert Into ContactosObras (Empresa, Obra, Codigo, Tipo, Nombre, Telefono) "
                            "Values (?, ?, ?, ?, ?, ?)"),
             {client, site, code, type, name, phone});
    }
    void addList(const QString& client, const QString& site, const QString& list) const
    {
        // Writes a header row in Lista and one detail row in ListaD with the same client, site,
        // front 'Unico' and list name. Tests can then count both tables to see a change to the
        // client left them alone.
        exec(QStringLiteral("Insert Into Lista (Cliente, Obra, Frente, Lista) Values (?, ?, 'Unico', ?)"),
             {client, site, list});
        exec(QStringLiteral("Insert Into ListaD (Tipo, Cliente, Obra, Frente, Lista, Elemento, Fila) "
                            "Values ('FI', ?, ?, 'Unico', ?, 'Viga', 1)"),
             {client, site, list});
    }

    // Types a contact into a row of the grid, column by column.
    void typeContact(int row, const QString& name, const QString& position, const QString& phone,
                     const QString& email = {}) const
    {
        const QString cells[] = {name, position, phone, email};
        // Columns 1 to 4 take name, position, phone and email in that order. Empty cells are
        // skipped rather than typed, so leaving out the email leaves that cell as the form had it.
        for (int column = 1; column <= 4; ++column)
            if (!cells[column - 1].isEmpty())
                form->userCellEdit(QStringLiteral("Contacto3"), row, column, cells[column - 1]);
    }

    QString text(const QString& control) const { return form->control(control).text(); }

    // Declared before session so it exists when session is built from it.
    TestFolder folder;
    TestSession session{folder};
    Empresas* form = nullptr;
};

} // namespace cv::test
