/*
 * Reads a layout shipped in the Qt resource system by its report name and parses it with the same
 * engine loader that stored templates use. resourceOf builds one path for both the raw bytes and
 * the parse, so a missing resource and a failed parse each surface as std::runtime_error.
 */
#include "reports/laudo/BuiltInLayouts.h"

#include "reports/engine/Template.h"

#include <QFile>
#include <stdexcept>

namespace corvelle::reports {

namespace {
QString resourceOf(const QString &name)
{
    // Example: LaudoRep gives :/corvelle/layouts/LaudoRep.json.
    return QStringLiteral(":/corvelle/layouts/%1.json").arg(name);
}
} // namespace

QByteArray builtInLayoutJson(const QString &name)
{
    QFile file(resourceOf(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("the built-in layout %1 is missing from the program").arg(name).toStdString());
    return file.readAll();
}

engine::Report builtInLayout(const QString &name)
{
    engine::Report report;
    QString error;
    if (!engine::templateFromJson(builtInLayoutJson(name), resourceOf(name), report, &error))
        throw std::runtime_error(error.toStdString());
    return report;
}

QByteArray builtInLaudoRepJson()
{
    return builtInLayoutJson(QStringLiteral("LaudoRep"));
}

engine::Report builtInLaudoRep()
{
    return builtInLayout(QStringLiteral("LaudoRep"));
}

} // namespace corvelle::reports
