#include "data/ServerErrors.h"

#include <QSqlError>

namespace cv {

namespace {

QString engineText(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

bool isSqlState(const QString& code)
{
    if (code.size() != 5)
        return false;
    for (QChar c : code)
        if (!c.isDigit() && !(c >= u'A' && c <= u'Z'))
            return false;
    return true;
}

bool mentions(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

const QString LostSentence = QStringLiteral(
    "Se perdió la conexión con el servidor de la base de datos: lo que estaba grabando no se guardó. "
    "Compruebe la red y que el servidor esté en marcha, y vuelva a intentarlo.");

} // namespace

bool isLostConnection(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        return true;
    return mentions(engineText(error) + u' ' + error.text(),
                    {"server closed the connection", "no connection to the server", "connection to server",
                     "terminating connection", "could not send data", "could not receive data", "connection not open",
                     "SSL SYSCALL"});
}

std::optional<QString> serverErrorSentence(const QSqlError& error)
{
    const QString code = error.nativeErrorCode();
    if (isLostConnection(error))
        return LostSentence;
    if (!isSqlState(code))
        return std::nullopt;
    const QString text = engineText(error);
    if (code == u"28P01" || code == u"28000")
        return QStringLiteral("El servidor de la base de datos rechazó el usuario o la contraseña. "
                              "Revise Cartavarra.ini o el archivo de contraseñas (.pgpass).");
    if (code == u"3D000")
        return QStringLiteral("La base de datos indicada no existe en el servidor.");
    if (code == u"55P03" || code == u"40P01" || code == u"40001")
        return QStringLiteral("La base de datos está ocupada por otro programa o por otro usuario. "
                              "Espere un momento y vuelva a intentarlo.");
    if (code == u"25006")
        return QStringLiteral("La base de datos está abierta solo para lectura: no se guardó ningún cambio.");
    if (code == u"53100")
        return QStringLiteral("El servidor de la base de datos no tiene espacio en disco para guardar los datos.");
    if (code.startsWith(QLatin1String("23")))
        return QStringLiteral("La base de datos rechazó el dato: ya existe o no cumple las reglas de la tabla.");
    if (code == u"42P01") {
        const QString name = text.section(u'"', 1, 1);
        return QStringLiteral("Falta la tabla %1 en la base de datos.").arg(name);
    }
    if (code == u"42703") {
        const QString name = text.section(u'"', 1, 1);
        return QStringLiteral("Falta la columna %1 en la base de datos.").arg(name);
    }
    if (code.startsWith(QLatin1String("22")))
        return QStringLiteral("La base de datos rechazó un valor que no corresponde al tipo de la columna.");
    return QStringLiteral("La base de datos no pudo hacer la operación.");
}

QString serverConnectSentence(const QSqlError& error, const QString& where, const QString& database)
{
    const QString text = engineText(error) + u' ' + error.text();
    const QString code = error.nativeErrorCode();
    if (code == u"28P01" || code == u"28000"
        || mentions(text, {"password authentication failed", "no password supplied", "authentication failed", "role \""}))
        return QStringLiteral("El servidor de la base de datos %1 rechazó el usuario o la contraseña. "
                              "Revise Cartavarra.ini o el archivo de contraseñas (.pgpass).")
            .arg(where);
    if (code == u"3D000" || mentions(text, {"does not exist"}))
        return QStringLiteral("La base de datos %1 no existe en el servidor %2.").arg(database, where);
    return QStringLiteral("No se puede conectar con el servidor de la base de datos %1. "
                          "Compruebe que el servidor esté en marcha y que la red funcione, y vuelva a intentarlo.")
        .arg(where);
}

} // namespace cv
