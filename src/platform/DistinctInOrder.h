#pragma once
// The first of each kind, in the order given: exam numbers picked twice, a parameter named
// twice in one statement. key() says when two entries are the same.
#include <QSet>
#include <QStringList>

namespace corvelle::platform {

template <typename Key>
QStringList distinctInOrder(const QStringList &items, Key key)
{
    QStringList distinct;
    QSet<QString> seen;
    for (const QString &item : items) {
        const QString k = key(item);
        if (!seen.contains(k)) {
            seen.insert(k);
            distinct << item;
        }
    }
    return distinct;
}

inline QStringList distinctInOrder(const QStringList &items)
{
    return distinctInOrder(items, [](const QString &item) { return item; });
}

} // namespace corvelle::platform
