#pragma once
// The checks an exam must pass before its message is built, as the run makes them and as
// "Verificar" reports them ahead of the run: one wording for both.
#include <QString>
#include <optional>

namespace corvelle::exporting {

// Why the beneficiary card cannot go to the service ("sem numero da carteira.", "numero da
// carteira inválido - <card>."); nothing when it can. The card as stored, untrimmed.
std::optional<QString> cardProblem(const QString &card);

// The exam's procedure (PROS_CD_AMB, NOME), by :NUMEXAME.
inline const QString ProcedureQuery = QStringLiteral(
    "select first 1 * from procedimento p inner join procedimentos pc on (p.sigla = pc.sigla) "
    "where numexame=:NUMEXAME");

// A code without a single digit (or none at all) is no procedure number for the service.
bool procedureIsText(const QString &code);
inline const QString ProcedureIsTextReason = QStringLiteral("numero do procedimento é texto.");

// An exam the export query does not return.
inline const QString NotFoundReason = QStringLiteral(
    "não encontrado: sem requisição, paciente, médico requisitante cadastrado ou patologista responsável com "
    "usuário.");

} // namespace corvelle::exporting
