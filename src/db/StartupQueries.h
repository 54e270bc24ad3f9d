#pragma once

namespace corvelle::db {
class TdmCorvelle;
namespace startup {
// Puts the statement text of every query the data module owns. Opening the start-up data sets
// is how the program checks that the tables and columns it expects are there.
void assignSql(TdmCorvelle &dm);
} // namespace startup
} // namespace corvelle::db
