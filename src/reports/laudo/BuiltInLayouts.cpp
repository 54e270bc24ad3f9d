#include "reports/laudo/BuiltInLayouts.h"

#include "reports/engine/Template.h"

#include <QFile>
#include <stdexcept>

namespace corvelle::reports {

namespace {
const QString laudoResource = QStringLiteral(":/corvelle/layouts/LaudoRep.json");
}

QByteArray builtInLaudoRepJson()
{
    QFile file(laudoResource);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the built-in laudo layout is missing from the program");
    return file.readAll();
}

engine::Report builtInLaudoRep()
{
    engine::Report report;
    QString error;
    if (!engine::templateFromJson(builtInLaudoRepJson(), laudoResource, report, &error))
        throw std::runtime_error(error.toStdString());
    return report;
}

} // namespace corvelle::reports
