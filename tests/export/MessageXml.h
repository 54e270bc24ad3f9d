#pragma once
// Reads a result message back with QXmlStreamReader: whether it is well-formed, and the
// text of every element by its path of qualified names below reg:EventosSumarioClinico.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct MessageXml {
    bool wellFormed = false;
    QString error;
    QString regNamespace;          // namespace of reg:EventosSumarioClinico
    QStringList innerNamespaces;   // namespaces of the elements below it (expected: all empty)
    QList<QPair<QString, QString>> elements; // path, text (text only for elements without children)

    static MessageXml read(const QString &message);

    // Paths ending in "/" + suffix (or equal to it).
    QStringList paths(const QString &suffix) const;
    bool has(const QString &suffix) const { return !paths(suffix).isEmpty(); }
    // The text of the one element whose path ends in suffix; a null QString when there is
    // not exactly one.
    QString value(const QString &suffix) const;
};
