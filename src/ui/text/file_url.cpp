// QUrl::fromLocalFile would take a QString, through which a name that is not
// UTF-8 cannot pass unchanged; the encoding is done here on the bytes.
#include "ui/text/file_url.h"

#include <QByteArray>

namespace pixmoor {

QUrl fileUrl(const std::string& path)
{
    // '/' keeps the path's folders; everything else outside the unreserved
    // set is encoded, '%' included.
    const QByteArray encoded = QByteArray::fromStdString(path).toPercentEncoding("/");
    return QUrl::fromEncoded("file://" + encoded, QUrl::StrictMode);
}

std::optional<std::string> localPathOfUrl(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("file"))
        return std::nullopt;
    if (!url.host().isEmpty() && url.host() != QLatin1String("localhost"))
        return std::nullopt;
    const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        return std::nullopt;
    return QByteArray::fromPercentEncoding(path).toStdString();
}

}  // namespace pixmoor
