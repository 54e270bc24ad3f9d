/*
 * Keeps the old values of the three laudo print options in a registry key of its own, next to the
 * process numbers of the runs that forced them. Overlapping runs share one saved copy, and only
 * the last live one writes it back. Values are stored as tagged text, and a run counts as live
 * while its process answers a probe signal.
 */
#include "export/LaudoPrintOptions.h"

#include "export/Error.h"
#include "platform/Error.h"
#include "platform/RegistryFile.h"
#include "settings/Registro.h"

#include <cerrno>
#include <csignal>
#include <exception>
#include <unistd.h>

namespace corvelle::exporting {
namespace {

constexpr int kOptions[] = {OpcaoNumCopiasLaudo, OpcaoMostraCaixaLaudo, OpcaoAgruparLaudo};
const QString kKept = QStringLiteral("Guardadas");  // "1" while old values are kept here
const QString kRuns = QStringLiteral("Execucoes");  // process numbers of the runs holding them

// Bool is tested before integer. For example, true gives "B:1", 42 gives "I:42", null gives "N:",
// and any other value is kept as text after "S:".
QString encode(const db::Value &value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("B:1") : QStringLiteral("B:0");
    if (value.isInteger())
        return QStringLiteral("I:") + QString::number(value.toInt64());
    if (value.isNull())
        return QStringLiteral("N:");
    return QStringLiteral("S:") + value.toString();
}

// Reverses encode by its prefix. Text without a known prefix falls through to a text value, and
// mid(2) drops the first two characters whatever they are.
db::Value decode(const QString &text)
{
    const QString rest = text.mid(2);
    if (text.startsWith(u"B:"))
        return db::Value(rest == u"1");
    if (text.startsWith(u"I:"))
        return db::Value(rest.toLongLong());
    if (text.startsWith(u"N:"))
        return db::Value();
    return db::Value(rest);
}

bool alive(qint64 pid)
{
    // Signal 0 only probes. The process exists if kill succeeds, or if it fails with EPERM, which
    // means the process exists but belongs to another user.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

platform::RegistryFile openOwnKey(settings::TRegistro &registro, bool create)
{
    platform::RegistryFile file(registro.registry().filePath());
    if (!file.openKey(QString::fromUtf16(KeptLaudoOptionsKey), create) && create)
        throw Error(QStringLiteral("Não foi possível abrir a chave ") + QString::fromUtf16(KeptLaudoOptionsKey)
                    + QStringLiteral(" do registro."));
    return file;
}

QList<qint64> liveRuns(const platform::RegistryFile &file)
{
    QList<qint64> runs;
    // Dead numbers are left out, so writing the returned list back also prunes them. A non-number
    // parses as 0 and is never alive.
    for (const QString &number : file.readString(kRuns).split(u',', Qt::SkipEmptyParts))
        if (alive(number.toLongLong()))
            runs << number.toLongLong();
    return runs;
}

void writeRuns(platform::RegistryFile &file, const QList<qint64> &runs)
{
    QStringList numbers;
    for (qint64 run : runs)
        numbers << QString::number(run);
    file.writeString(kRuns, numbers.join(u','));
}

bool keptHere(const platform::RegistryFile &file)
{
    return file.hasCurrentKey() && file.readString(kKept) == u"1";
}

// Writes every kept value back; only when all went back are they no longer kept.
QStringList putBack(settings::TRegistro &registro, platform::RegistryFile &file)
{
    QStringList failures;
    for (int option : kOptions) {
        const QString name = QString::number(option);
        try {
            // An option with no stored value is skipped rather than counted as a failure.
            if (file.valueExists(name))
                registro.GravarOpcao(option, decode(file.readString(name)));
        } catch (const std::exception &e) {
            failures << platform::errorText(e);
        }
    }
    if (failures.isEmpty()) {
        try {
            file.writeString(kKept, QStringLiteral("0"));
            writeRuns(file, {});
        } catch (const std::exception &e) {
            failures << platform::errorText(e);
        }
    }
    return failures;
}

} // namespace

QStringList LaudoPrintOptions::restoreLeftovers(settings::TRegistro &registro)
{
    try {
        platform::RegistryFile file = openOwnKey(registro, false);
        // Values still listed by any live run belong to that run; only values whose runs are all
        // gone are put back here.
        if (!keptHere(file) || !liveRuns(file).isEmpty())
            return {};
        return putBack(registro, file);
    } catch (const std::exception &e) {
        return {platform::errorText(e)};
    }
}

void LaudoPrintOptions::saveAndForce()
{
    platform::RegistryFile file = openOwnKey(m_registro, true);
    QList<qint64> runs = liveRuns(file);
    // A new copy is taken when nothing is kept or when every keeper is gone. In the second case
    // the stale kept values are put back first, so the real old values are saved rather than the
    // forced ones.
    if (!keptHere(file) || runs.isEmpty()) {
        if (keptHere(file)) {
            const QStringList failures = putBack(m_registro, file);
            if (!failures.isEmpty())
                throw Error(failures.join(QStringLiteral("; ")));
        }
        for (int option : kOptions)
            file.writeString(QString::number(option), encode(m_registro.LerOpcao(option)));
        file.writeString(kKept, QStringLiteral("1"));
        runs.clear();
    }
    // The run joins the list and sets m_joined before forcing, so a throw from the writes below
    // still lets restore put the values back.
    runs << qint64(::getpid());
    writeRuns(file, runs);
    m_joined = true;

    m_registro.GravarOpcao(OpcaoNumCopiasLaudo, db::Value(1));
    m_registro.GravarOpcao(OpcaoMostraCaixaLaudo, db::Value(false));
    m_registro.GravarOpcao(OpcaoAgruparLaudo, db::Value(true));
}

QStringList LaudoPrintOptions::restore()
{
    if (!m_joined)
        return {};
    m_joined = false;
    try {
        platform::RegistryFile file = openOwnKey(m_registro, true);
        QList<qint64> runs = liveRuns(file);
        runs.removeAll(qint64(::getpid()));
        // Other live runs still rely on the forced values, so this run only removes itself from
        // the list.
        if (!runs.isEmpty()) {
            writeRuns(file, runs);
            return {};
        }
        return putBack(m_registro, file);
    } catch (const std::exception &e) {
        return {platform::errorText(e)};
    }
}

} // namespace corvelle::exporting
