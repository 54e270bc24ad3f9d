/*
 * Reaches the Firebird client's master and util interfaces, each fetched once and cached in a
 * function static. Turns a thrown Firebird exception into an Error that carries the formatted
 * message, the first gds code, the SQLCODE and the SQLSTATE.
 */
#include "db/Firebird.h"

#include "platform/Cp1252.h"

#include <QStringList>
#include <ibase.h>

namespace corvelle::db::fb {

Firebird::IMaster *master()
{
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

void raise(const Firebird::FbException &e)
{
    const Firebird::IStatus *st = e.getStatus();
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus *>(st));
    const QString text = platform::fromCp1252(QByteArrayView(buffer, qstrnlen(buffer, sizeof buffer)))
                             .trimmed();
    const intptr_t *errors = st->getErrors();
    // The gds code is read only when the vector starts with an isc_arg_gds pair; otherwise it
    // stays 0, and so does everything read from a null vector.
    const long gds = (errors && errors[0] == isc_arg_gds) ? long(errors[1]) : 0;
    const int sqlcode = errors ? int(isc_sqlcode(errors)) : 0;
    char state[6] = {};
    if (errors)
        fb_sqlstate(state, errors);
    throw Error(text, sqlcode, gds, QString::fromLatin1(state, qstrnlen(state, 5)));
}

} // namespace corvelle::db::fb
