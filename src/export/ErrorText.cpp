/*
 * Gets an error's message by trying the known error types in order; the first cast that fits
 * supplies text(). Anything else gives what() decoded from the local 8-bit encoding.
 */
#include "export/ErrorText.h"

#include "db/Error.h"
#include "export/Error.h"
#include "platform/IniFile.h"
#include "platform/RegistryFile.h"

namespace corvelle::exporting {

QString errorText(const std::exception &e)
{
    if (const auto *x = dynamic_cast<const db::Error *>(&e))
        return x->text();
    if (const auto *x = dynamic_cast<const platform::RegistryError *>(&e))
        return x->text();
    if (const auto *x = dynamic_cast<const platform::IniFileError *>(&e))
        return x->text();
    if (const auto *x = dynamic_cast<const Error *>(&e))
        return x->text();
    return QString::fromLocal8Bit(e.what());
}

} // namespace corvelle::exporting
