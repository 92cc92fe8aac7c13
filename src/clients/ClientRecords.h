#pragma once
// Reading and writing clients (table Empresas). The client code is the key
// of every lookup; every value is bound, so a name typed with an apostrophe
// or a piece of SQL is stored as typed and changes nothing else.
#include "data/Where.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class Database;

struct ClientRow {
    QString code;       // Codigo
    QString name;       // Nombre
    QString number;     // NumeroT
    QString phone;      // Telefono (the seller, as the form labels it)
    QString fax;        // Fax
    QString address;    // Direccion
    QString email;      // Email
    QString cityCode;   // Ciudad
    bool nit = false;   // Nit
    bool cc = false;    // Cc
    QString comment;    // Comentario
};

// What a save writes. The flags are written only when given, as the form
// writes one of them according to the identification type.
struct ClientFields {
    QString code;
    QString name;
    QString phone;
    QString fax;
    QString address;
    QString email;
    QString cityCode;
    QString comment;
    std::optional<bool> nit;
    std::optional<bool> cc;
};

class ClientRecords {
public:
    explicit ClientRecords(const Database& db) : m_db(db) {}

    std::optional<ClientRow> byCode(const QString& code) const;
    std::optional<ClientRow> byName(const QString& name) const;

    // Codes and names of the clients that match (all when the condition is
    // empty), each list without nulls.
    struct CodesAndNames {
        QStringList codes;
        QStringList names;
    };
    CodesAndNames codesAndNames(const Where& condition = {}) const;

    // A new client; its site counter starts at `counter`.
    void insert(const ClientFields& fields, qint64 counter) const;
    // An existing client, found by its code.
    void update(const ClientFields& fields) const;
    // Only the client row: its sites, contacts and bar lists stay.
    void remove(const QString& code) const;

    // The site counter a new client starts with: the whole number formed by
    // the first ten characters of its identification number followed by the
    // digit 1 (1 when there is no number; digits up to the first other
    // character count, so a site code is always a whole number).
    static qint64 startingCounter(const QString& identificationNumber);

private:
    std::optional<ClientRow> read(const Where& condition) const;
    const Database& m_db;
};

} // namespace cv
