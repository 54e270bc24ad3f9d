#pragma once
// The two commands of corvelle-cli over the program's own layers. Each returns the exit code.
namespace corvelle::cli {

struct CliOptions;

// The exam numbers "Listar" would list: 0, or 2 when the database cannot be read.
int listar(const CliOptions &options);

// The run "Executar Geração" runs: 0 every exam accepted, 1 some skipped, refused or not
// confirmed, 2 the run ended on an error or could not start.
int exportar(const CliOptions &options);

// What would keep each exam from being sent, one line each (exam, "pronto para envio" or
// "bloqueado", reasons), nothing sent: 0 every exam ready and the service answering, 1 not,
// 2 when the database cannot be read.
int verificar(const CliOptions &options);

// What Corvelle sent, newest first, one line each: date and time, exam, protocol number.
// 0, or 2 when the database cannot be read.
int historico(const CliOptions &options);

} // namespace corvelle::cli
