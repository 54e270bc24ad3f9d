#pragma once
// Reading what the sender printed: Windows-1252 text holding the service's SOAP answer.
#include <QByteArray>
#include <QString>
#include <optional>

namespace corvelle::tools::testing {

// The text inside the first <ns0:mensagem_erro>…</ns0:mensagem_erro>, entities resolved;
// nullopt when the output holds no such element.
std::optional<QString> serviceError(const QByteArray &senderOutput);

// The text inside <ns0:mensagem_sucesso>…</ns0:mensagem_sucesso>; nullopt when absent.
std::optional<QString> serviceSuccess(const QByteArray &senderOutput);

} // namespace corvelle::tools::testing
