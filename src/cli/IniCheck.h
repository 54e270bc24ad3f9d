#pragma once
// TALVORA.INI is read the way Windows reads it: a file that is missing, saved as UTF-16 or with
// a byte-order mark, or not text at all reads as if every key were empty, and the database
// then only says "Database name is missing". Before connecting, the command line says which
// file is wrong and why, naming the key it needs.
#include <QString>

namespace corvelle::cli {

// Empty when path holds a readable CaminhoBanco in section GERAL; otherwise one Portuguese
// line naming the file and, where it applies, the section and key.
QString configurationProblem(const QString &path);

} // namespace corvelle::cli
