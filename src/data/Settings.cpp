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
    file.setValue(QStringLiteral("Mail/ExportMailbox"), exportMailbox);
    file.setValue(QStringLiteral("Mail/OrdersMailbox"), ordersMailbox);
    file.setValue(QStringLiteral("Stock/LengthItemCodes"), lengthItemCodes);
    file.setValue(QStringLiteral("Reports/Paper"), reportPaper);
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace cv
