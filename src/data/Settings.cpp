#include "data/Settings.h"

#include <QDir>
#include <QSettings>

namespace cv {

namespace {
QString settingsPath(const QString& appPath)
{
    return appPath + u'/' + QLatin1String(Settings::FileName);
}
} // namespace

QStringList Settings::defaultLengthItemCodes()
{
    return {QStringLiteral("2104002"), QStringLiteral("2104003"), QStringLiteral("2104004"),
            QStringLiteral("2104005"), QStringLiteral("2104006"), QStringLiteral("2104007")};
}

Settings Settings::load(const QString& appPath)
{
    Settings settings;
    QSettings file(settingsPath(appPath), QSettings::IniFormat);
    settings.databasePassword = file.value(QStringLiteral("Database/Password"), settings.databasePassword).toString();
    const QString engine = file.value(QStringLiteral("Database/Engine")).toString().trimmed().toLower();
    if (engine == u"postgres" || engine == u"postgresql")
        settings.engine = Engine::PostgreSQL;
    settings.server.host = file.value(QStringLiteral("Database/Host"), settings.server.host).toString();
    settings.server.port = file.value(QStringLiteral("Database/Port"), settings.server.port).toInt();
    settings.server.database = file.value(QStringLiteral("Database/Name")).toString();
    settings.server.user = file.value(QStringLiteral("Database/User")).toString();
    settings.server.password = file.value(QStringLiteral("Database/ServerPassword")).toString();
    settings.exportMailbox = file.value(QStringLiteral("Mail/ExportMailbox"), settings.exportMailbox).toString();
    settings.ordersMailbox = file.value(QStringLiteral("Mail/OrdersMailbox"), settings.ordersMailbox).toString();
    const QStringList codes = file.value(QStringLiteral("Stock/LengthItemCodes")).toStringList();
    if (!codes.isEmpty())
        settings.lengthItemCodes = codes;
    settings.reportPaper = file.value(QStringLiteral("Reports/Paper"), settings.reportPaper).toString().trimmed();
    return settings;
}

bool Settings::save(const QString& appPath) const
{
    QSettings file(settingsPath(appPath), QSettings::IniFormat);
    file.setValue(QStringLiteral("Database/Password"), databasePassword);
    if (engine == Engine::PostgreSQL) {
        file.setValue(QStringLiteral("Database/Engine"), QStringLiteral("postgres"));
        file.setValue(QStringLiteral("Database/Host"), server.host);
        file.setValue(QStringLiteral("Database/Port"), server.port);
        file.setValue(QStringLiteral("Database/Name"), server.database);
        file.setValue(QStringLiteral("Database/User"), server.user);
        // Only a password the user wrote in the URL; otherwise the password file serves.
        if (!server.password.isEmpty())
            file.setValue(QStringLiteral("Database/ServerPassword"), server.password);
        else
            file.remove(QStringLiteral("Database/ServerPassword"));
    } else {
        file.remove(QStringLiteral("Database/Engine"));
    }
    file.setValue(QStringLiteral("Mail/ExportMailbox"), exportMailbox);
    file.setValue(QStringLiteral("Mail/OrdersMailbox"), ordersMailbox);
    file.setValue(QStringLiteral("Stock/LengthItemCodes"), lengthItemCodes);
    file.setValue(QStringLiteral("Reports/Paper"), reportPaper);
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace cv
