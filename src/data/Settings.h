#pragma once
// The few values that used to be built into the program, kept in one small
// file in the application folder ("Cartavarra.ini") so an installation can
// change them without a rebuild. A missing file or key gives the default.
#include "data/ServerAddress.h"
#include "data/SqlDialect.h"

#include <QString>
#include <QStringList>

namespace cv {

class Settings {
public:
    static constexpr const char* FileName = "Cartavarra.ini";

    // Reads `<appPath>/Cartavarra.ini`; missing keys keep their defaults.
    static Settings load(const QString& appPath);
    // Writes every value to `<appPath>/Cartavarra.ini`; returns false when the file cannot be written.
    bool save(const QString& appPath) const;

    // Where the main database lives: the file Ulmec.mdb in the application
    // folder (`Database/Engine=sqlite`, the default) or a shared database on
    // a PostgreSQL server (`postgres`, with Host, Port, Name, User and an
    // optional ServerPassword; without it the client library's password file).
    Engine engine = Engine::SQLite;
    ServerAddress server;

    // Password of the main database and of exchange files (six lower-case letters).
    QString databasePassword = QStringLiteral("ulmeck");
    // General orders mailbox used by the export when a site's department has none.
    QString exportMailbox = QStringLiteral("pedidos@korvelulmec.example.com");
    // General orders mailbox of the order-sending window.
    QString ordersMailbox = QStringLiteral("pedidos.web@korvelulmec.example.com");
    // Item codes of the six stock products sold by length (weight per metre).
    QStringList lengthItemCodes = defaultLengthItemCodes();
    // Paper of the printed reports whose file does not choose one: "A4" or "Letter".
    QString reportPaper = QStringLiteral("A4");

    static QStringList defaultLengthItemCodes();
};

} // namespace cv
