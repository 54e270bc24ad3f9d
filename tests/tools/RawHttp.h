#pragma once
// One HTTP/1.1 POST written by hand on a loopback socket: what the stand-in service put on the
// wire, status line and all, seen without any client library in between.
#include <QByteArray>
#include <QString>

namespace corvelle::tools::testing {

struct RawAnswer
{
    bool connected = false;
    QByteArray raw;         // every byte the service sent before it closed the connection
    int status = 0;         // 0: no status line came (nothing, or not HTTP)
    QByteArray contentType; // the Content-Type header's value
    QByteArray body;
};

// POSTs body to url (http://127.0.0.1:PORT/path) as text/xml with SOAPAction and Basic
// credentials, asks the service to close the connection after answering, and reads until it does.
RawAnswer rawPost(const QString &url, const QString &user, const QString &password, const QByteArray &body);

} // namespace corvelle::tools::testing
