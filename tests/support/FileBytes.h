#pragma once
// A file's bytes, read or written whole, for tests that check what a file holds byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace corvelle::testing {

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(f.write(bytes) == bytes.size(), qPrintable(path));
}

// Empty when the file is missing or cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace corvelle::testing
