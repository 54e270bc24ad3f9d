#pragma once
// Widgets and data sets are found by their contract names (what Talvora's stored layouts and
// the tests look up), so each is named where it is made.
#include <QObject>

namespace corvelle::platform {

template <typename T>
T *named(T *object, const char *name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace corvelle::platform
