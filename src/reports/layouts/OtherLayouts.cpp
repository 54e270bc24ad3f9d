/*
 * Holds the fixed list of built-in layout names other than the laudo, built once on the first
 * call.
 */
#include "reports/layouts/OtherLayouts.h"

namespace corvelle::reports {

const QStringList &otherLayoutNames()
{
    // Function-local static: it is initialised once, and the returned reference stays valid for
    // the life of the program.
    static const QStringList names{
        QStringLiteral("ProtRep"),      QStringLiteral("RascRep"),     QStringLiteral("DadosRep"),
        QStringLiteral("EtqRep"),       QStringLiteral("RascRep2"),    QStringLiteral("RascMicroRep"),
        QStringLiteral("LoteRep"),      QStringLiteral("LoteResuRep"), QStringLiteral("ContRascRep"),
        QStringLiteral("Blank")};
    return names;
}

} // namespace corvelle::reports
