/*
 * Writes one HTTP/1.1 POST by hand on a QTcpSocket, reads until the service closes the connection,
 * then splits the bytes into status, Content-Type and body. Each wait is bounded by kLimitMs. A
 * failed connect returns with connected false and nothing else filled. A reply that does not begin
 * with an HTTP/1.1 status line, or has no blank line after its headers, keeps only raw.
 */
#include "RawHttp.h"

#include <QTcpSocket>
#include <QUrl>

namespace corvelle::tools::testing {
namespace {

// A safety net against a service that never closes; no test measures time with it.
constexpr int kLimitMs = 180'000;

} // namespace

RawAnswer rawPost(const QString &url, const QString &user, const QString &password, const QByteArray &body)
{
    RawAnswer answer;
    const QUrl address(url);
    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(address.port()));
    if (!socket.waitForConnected(kLimitMs))
        return answer;
    answer.connected = true;

    const QByteArray credentials = (user + QLatin1Char(':') + password).toUtf8().toBase64();
    QByteArray request = "POST " + address.path().toUtf8() + " HTTP/1.1\r\n";
    request += "Host: " + address.authority().toUtf8() + "\r\n";
    request += "Authorization: Basic " + credentials + "\r\n";
    request += "Content-Type: text/xml; charset=utf-8\r\n";
    request += "SOAPAction: \"\"\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n";
    request += body;
    socket.write(request);
    // Connection: close makes the service end the stream. The trailing readAll takes any bytes
    // that arrived together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kLimitMs))
        answer.raw += socket.readAll();
    answer.raw += socket.readAll();

    const qsizetype headEnd = answer.raw.indexOf("\r\n\r\n");
    if (!answer.raw.startsWith("HTTP/1.1 ") || headEnd < 0)
        return answer;
    const QList<QByteArray> head = answer.raw.left(headEnd).split('\n');
    // The status is the three characters after 'HTTP/1.1 ': 'HTTP/1.1 200 OK' gives 200. Header
    // lines still end in '\r', which trimmed() removes from the Content-Type value.
    answer.status = head.front().mid(9, 3).toInt();
    for (const QByteArray &line : head) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-type")
            answer.contentType = line.mid(colon + 1).trimmed();
    }
    answer.body = answer.raw.mid(headEnd + 4);
    return answer;
}

} // namespace corvelle::tools::testing
