#pragma once
// Building sites (table Obras) and their contacts (table ContactosObras),
// with the rule that gives sites their codes. Used by the client form's site
// panel, by the bar list editor when a typed site does not exist and by the
// imports when an incoming site must be re-coded.
//
// What must stay true:
//  - a site code is a text holding a whole number, unique within its client
//    only, so every statement names both the client and the site;
//  - a client's counter (Empresas.Consecutivo) holds the last code issued and
//    is moved forward in the same transaction that writes the new site;
//  - a site is written with its counter and its contacts as one unit: a
//    failure leaves nothing half-written.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class Database;

struct SiteRow {
    QString client;      // Empresa
    QString code;        // Codigo
    QString name;        // Nombre
    QString address;     // Direccion
    QString city;        // Ciudad (a city name when written by the client form)
    QString department;  // Departamento
    QString owner;       // Propietario: the client form keeps the vehicle type here
    QString contractor;  // ContratistaO: the client form keeps the unit here
};

struct SiteContact {
    QString name;
    QString position;
    QString phone;
    QString email;
    bool blank() const;
};

// What the client form's site panel writes.
struct SiteFields {
    QString client;
    QString code;        // empty: a new code is drawn when the site is written
    QString name;
    QString address;
    QString city;
    QString department;
    QString vehicleType;
    QString unit;        // "Centimetros" or "Metros"
};

class SiteRecords {
public:
    static const QString Centimetres; // "Centimetros"
    static const QString Metres;      // "Metros"

    explicit SiteRecords(const Database& db) : m_db(db) {}

    // The code the client's next site gets: its counter + 1. The counter is
    // read as 0 when it is null, and the code never falls on a code that a
    // site or bar list of the client already uses, so a damaged counter can
    // never make two sites share a code.
    QString nextCode(const QString& client) const;
    // Held until the transaction ends: the next code is drawn by one user at a time.
    void holdCounter(const QString& client) const;
    // Stores `code` as the client's last issued site code.
    void setCounter(const QString& client, const QString& code) const;

    std::optional<SiteRow> byCode(const QString& client, const QString& code) const;
    std::optional<SiteRow> byName(const QString& client, const QString& name) const;
    // The client's site names (nulls left out).
    QStringList names(const QString& client) const;
    // The site's contacts of type "2", in the order of their codes.
    QList<SiteContact> contacts(const QString& client, const QString& code) const;

    struct Saved {
        QString code;
        bool inserted = false;
    };
    // Inserts the site (moving the counter) or updates it, and writes its
    // contacts of type "2" afresh, numbered 1, 2, 3 in the given order
    // (blank ones left out); one transaction. With `drawCode` (a new site
    // whose code was only shown, not yet issued) or an empty code, the code
    // is drawn again inside the transaction.
    Saved save(const SiteFields& fields, const QList<SiteContact>& contacts, bool drawCode = false) const;
    // A site known only by its name, as the bar list editor creates it: next
    // code, mark system of the company, centimetres. Returns the new code.
    QString create(const QString& client, const QString& name) const;
    // The site row and all its contacts; its bar lists stay.
    void remove(const QString& client, const QString& code) const;
    // Deletes the site's contacts of type "2" and inserts the given ones.
    // Runs inside the caller's transaction.
    void replaceContacts(const QString& client, const QString& code, const QList<SiteContact>& contacts) const;

private:
    std::optional<SiteRow> read(const QString& client, const QString& field, const QString& value) const;
    const Database& m_db;
};

} // namespace cv
