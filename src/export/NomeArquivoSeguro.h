#pragma once
// The export names its files with the same rule as the report form.
#include "platform/NomeArquivoSeguro.h"

namespace corvelle::exporting {
using platform::NomeArquivoSeguro;
} // namespace corvelle::exporting
