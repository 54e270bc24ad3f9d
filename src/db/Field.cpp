/*
 * Gives a text field its cut width, with 20 characters when none is declared.
 */
#include "db/Field.h"

namespace corvelle::db {

int textWidth(const FieldDef &f)
{
    return f.size > 0 ? f.size : 20;
}

} // namespace corvelle::db
