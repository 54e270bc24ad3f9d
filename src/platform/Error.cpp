/*
 * Turns any caught exception into the text the operator reads, preferring Error's own QString over
 * its what().
 */
#include "platform/Error.h"

namespace corvelle::platform {

QString errorText(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Error *>(&e))
        return own->text();
    return QString::fromUtf8(e.what());
}

QString errorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

} // namespace corvelle::platform
