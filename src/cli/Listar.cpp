/*
 * Runs the search the filter options describe in the multi-use query and prints each NumExame, one
 * per line, inside a transaction that is committed on success and rolled back on failure.
 */
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/Session.h"
#include "db/Dataset.h"
#include "platform/Error.h"
#include "search/ExamQuery.h"

#include <exception>

namespace corvelle::cli {

int listar(const CliOptions &options)
{
    Session session(options, false);
    if (!session.connect())
        return 2;

    db::TdmCorvelle &dm = session.dm;
    db::Dataset &quMultiUso = dm.quMultiUso;
    try {
        dm.trMultiUso.ensureStarted();
        search::assignExamQuery(quMultiUso, search::buildExamQuery(options.filter));
        quMultiUso.open();
        // Numbers are printed as rows are read, so a failure partway leaves the lines already
        // written on standard output.
        for (quMultiUso.first(); !quMultiUso.eof(); quMultiUso.next())
            printOut(quMultiUso.text(u"NumExame"));
        dm.trMultiUso.commit();
        quMultiUso.close();
    } catch (const std::exception &e) {
        if (dm.trMultiUso.inTransaction()) {
            try {
                // A rollback failure is swallowed so that the error reported stays the one that
                // broke the listing.
                dm.trMultiUso.rollback();
            } catch (const std::exception &) {
            }
        }
        // The window says only this much; the reason is what a scheduled job's log needs.
        printErr(QStringLiteral("[Aviso] Ocorreu algum erro"));
        printErr(platform::errorText(e));
        return 2;
    }
    return 0;
}

} // namespace corvelle::cli
