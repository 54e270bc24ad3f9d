/*
 * Writes each line to standard output or standard error as UTF-8 with its newline, flushing at
 * once so the two streams keep their order.
 */
#include "cli/Console.h"

#include <cstdio>

namespace corvelle::cli {
namespace {

void print(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void printOut(const QString &line) { print(stdout, line); }
void printErr(const QString &line) { print(stderr, line); }

} // namespace corvelle::cli
