#pragma once
// Whole-file helpers for tests that check what a settings file holds byte for byte.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
