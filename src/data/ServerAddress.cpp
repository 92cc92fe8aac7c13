#include "data/ServerAddress.h"

#include <QUrl>

namespace cv {

std::optional<ServerAddress> ServerAddress::fromUrl(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"postgresql" && url.scheme() != u"postgres"))
        return std::nullopt;
    ServerAddress address;
    if (!url.host().isEmpty())
        address.host = url.host();
    address.port = url.port(5432);
    address.database = url.path().mid(1);
    address.user = url.userName();
    address.password = url.password();
    if (address.database.isEmpty() || address.database.contains(u'/') || address.user.isEmpty())
        return std::nullopt;
    return address;
}

QString ServerAddress::displayName() const
{
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

} // namespace cv
