/*
 * Parses the command line of the unattended program into CliOptions. The first argument picks the
 * command or help. Each later argument goes first to the options every command takes, then to
 * those of its own command: filters for listar, export settings for exportar, dates and exam for
 * historico. Reader walks the list and holds the error. The loop stops at the first error, and the
 * error is returned in place of options. For exportar and verificar, bare words and every argument
 * after -- are exam numbers.
 */
#include "cli/CliOptions.h"

#include "search/StageChoices.h"

#include <QProcessEnvironment>

namespace corvelle::cli {
namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// value() consumes the next argument whatever it is, so in "--medico --sim" the text --sim becomes
// the doctor's CRM.
class Reader {
public:
    explicit Reader(const QStringList &arguments) : m_args(arguments) {}
    bool atEnd() const { return m_pos >= m_args.size(); }
    QString next() { return m_args.at(m_pos++); }
    // The value of option; sets the error when it is missing.
    std::optional<QString> value(const QString &option)
    {
        if (atEnd()) {
            m_error = QStringLiteral("A opção %1 precisa de um valor.").arg(option);
            return std::nullopt;
        }
        return next();
    }
    // The text must match dd/MM/yyyy and be a real date; 31/02/2024 parses to an invalid date and
    // sets the error.
    std::optional<QDate> date(const QString &option)
    {
        const std::optional<QString> text = value(option);
        if (!text)
            return std::nullopt;
        const QDate d = QDate::fromString(*text, kDateFormat);
        if (!d.isValid()) {
            m_error = QStringLiteral("Data inválida para %1: \"%2\" (use DD/MM/AAAA).").arg(option, *text);
            return std::nullopt;
        }
        return d;
    }
    // fail overwrites any earlier error. The parse loop stops as soon as failed() is true, so in
    // practice only the first error is kept.
    void fail(const QString &error) { m_error = error; }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    QStringList m_args;
    qsizetype m_pos = 0;
    QString m_error;
};

// A number is taken as a position, valid from 0 up to kStageCount minus one. Otherwise the text is
// compared with each caption, ignoring case. For example, "-1" gives -1 even if a caption read
// "-1". A caption is found by its index in the same list the window's Etapa combo shows.
int stageFrom(const QString &text)
{
    bool isNumber = false;
    const int position = text.toInt(&isNumber);
    if (isNumber)
        return position >= 0 && position < search::kStageCount ? position : -1;
    const QStringList captions = search::stageCaptions();
    for (int i = 0; i < captions.size(); ++i)
        if (captions.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Options every command takes; true when the argument was one of them.
bool commonOption(const QString &arg, Reader &in, CliOptions &o)
{
    // These return true even when the value is missing, so the missing-value error is reported
    // rather than "unknown option".
    if (arg == u"--pasta") {
        if (auto v = in.value(arg))
            o.programFolder = *v;
        return true;
    }
    if (arg == u"--registro") {
        if (auto v = in.value(arg))
            o.registryFile = *v;
        return true;
    }
    return false;
}

bool filterOption(const QString &arg, Reader &in, search::SearchFilter &f)
{
    // A lookup is ticked and takes the value verbatim; nothing checks it against the database
    // here.
    auto lookup = [&](search::SearchFilter::Lookup &l) {
        if (auto v = in.value(arg))
            l = {true, *v};
    };
    if (arg == u"--medico")
        lookup(f.doctorCrm);
    else if (arg == u"--procedencia")
        lookup(f.origin);
    else if (arg == u"--convenio")
        lookup(f.insurer);
    else if (arg == u"--tipo")
        lookup(f.examType);
    else if (arg == u"--etapa") {
        // On an unknown stage, -1 is still stored. It never reaches a caller, because the failed
        // Reader makes parseArguments return no options.
        if (auto v = in.value(arg)) {
            const int stage = stageFrom(*v);
            if (stage < 0)
                in.fail(QStringLiteral("Etapa desconhecida: \"%1\" (veja --help).").arg(*v));
            f.stageTicked = true;
            f.stage = stage;
        }
    } else if (arg == u"--sem-etapa")
        f.stageTicked = false;
    else if (arg == u"--recepcao" || arg == u"--liberacao") {
        // The second date is read only when the first parsed. The range is replaced only when both
        // parse, so a bad date leaves the starting range in place along with the error.
        search::SearchFilter::DateRange &range = arg == u"--recepcao" ? f.reception : f.release;
        const std::optional<QDate> from = in.date(arg);
        const std::optional<QDate> to = from ? in.date(arg) : std::nullopt;
        if (from && to)
            range = {true, *from, *to};
    } else if (arg == u"--sem-liberacao")
        f.release.ticked = false;
    else if (arg == u"--exames") {
        // Both values are taken as given; a missing second value sets the error and leaves the
        // range untouched.
        const std::optional<QString> from = in.value(arg);
        const std::optional<QString> to = from ? in.value(arg) : std::nullopt;
        if (from && to)
            f.examNumbers = {true, *from, *to};
    } else if (arg == u"--ja-enviados")
        f.alreadySent = true;
    else
        return false;
    return true;
}

bool exportOption(const QString &arg, Reader &in, CliOptions &o)
{
    if (arg == u"--arquivo-morto")
        o.archive = true;
    else if (arg == u"--sim")
        o.confirm = true;
    else if (arg == u"--reenviar")
        o.resend = true;
    else if (arg == u"--tempo-limite") {
        if (auto v = in.value(arg)) {
            bool isNumber = false;
            const int seconds = v->toInt(&isNumber);
            // Accepts whole seconds from 1 to 86400, one day; "0", "90000" and "1.5" are all
            // rejected.
            if (!isNumber || seconds < 1 || seconds > 24 * 60 * 60)
                in.fail(QStringLiteral("Tempo limite inválido: \"%1\" (segundos, de 1 a 86400).").arg(*v));
            else
                o.senderTimeLimitSeconds = seconds;
        }
    }
    else if (arg == u"--modelo") {
        if (auto v = in.value(arg))
            o.model = *v;
    } else
        return false;
    return true;
}

bool historyOption(const QString &arg, Reader &in, exporting::HistoryFilter &h)
{
    if (arg == u"--de") {
        if (auto d = in.date(arg))
            h.from = *d;
    } else if (arg == u"--ate") {
        if (auto d = in.date(arg))
            h.to = *d;
    } else if (arg == u"--exame") {
        // Surrounding spaces are trimmed from the exam, so " 123 " matches the same exam as "123".
        if (auto v = in.value(arg))
            h.exam = v->trimmed();
    } else {
        return false;
    }
    return true;
}

} // namespace

// Splits on line feeds and trims each line, which also drops a trailing carriage return. For
// example, "12\r\n\n 34 \n" gives ["12", "34"].
QStringList examsFromLines(const QString &text)
{
    QStringList exams;
    for (const QString &line : text.split(u'\n')) {
        const QString exam = line.trimmed();
        if (!exam.isEmpty())
            exams << exam;
    }
    return exams;
}

ParseResult parseArguments(const QStringList &arguments, QDate today)
{
    CliOptions o;
    // Defaults are set before any option is read: the filter starts from startupFilter(today), and
    // the registry file from CORVELLE_REGISTRO. A later --registro overrides the environment
    // value.
    o.filter = search::startupFilter(today);
    o.registryFile = QProcessEnvironment::systemEnvironment().value(QStringLiteral("CORVELLE_REGISTRO"));
    Reader in(arguments);
    if (in.atEnd())
        return {std::nullopt,
                QStringLiteral("Falta o comando: listar, exportar, verificar ou historico (veja --help).")};

    const QString command = in.next();
    // Help as the first argument returns before command is set, so it keeps CliOptions' default.
    if (command == u"--help" || command == u"-h" || command == u"ajuda")
        return {o, {}};
    if (command == u"listar")
        o.command = Command::Listar;
    else if (command == u"exportar")
        o.command = Command::Exportar;
    else if (command == u"historico")
        o.command = Command::Historico;
    else if (command == u"verificar")
        o.command = Command::Verificar;
    else
        return {std::nullopt, QStringLiteral("Comando desconhecido: \"%1\" (veja --help).").arg(command)};

    bool onlyExams = false;
    while (!in.atEnd() && !in.failed()) {
        const QString arg = in.next();
        // --help anywhere before -- switches to Help and ends parsing, so later arguments are
        // never checked.
        if (!onlyExams && (arg == u"--help" || arg == u"-h")) {
            o.command = Command::Help;
            return {o, {}};
        }
        // For exportar and verificar, any argument not starting with --, "-x" included, is an exam
        // number; a lone "-" asks for exams from standard input. Once -- has been seen, every
        // argument is taken this way, a second -- included.
        if ((o.command == Command::Exportar || o.command == Command::Verificar)
            && (onlyExams || !arg.startsWith(u"--"))) {
            if (arg == u"-")
                o.readStandardInput = true;
            else
                o.exams << arg;
            continue;
        }
        // For listar and historico, -- only turns off --help; later arguments are still parsed as
        // options.
        if (arg == u"--") {
            onlyExams = true;
            continue;
        }
        if (commonOption(arg, in, o))
            continue;
        // verificar takes only the common options, so anything else falls through to the
        // unknown-option error.
        if (o.command == Command::Historico) {
            if (historyOption(arg, in, o.history))
                continue;
        } else if (o.command == Command::Verificar) {
            // only the common options and the exams
        } else if (o.command == Command::Listar ? filterOption(arg, in, o.filter) : exportOption(arg, in, o)) {
            continue;
        }
        in.fail(QStringLiteral("Opção desconhecida para %1: \"%2\" (veja --help).").arg(command, arg));
    }
    // Any error, from a missing value to an unknown option, discards all options parsed so far.
    if (in.failed())
        return {std::nullopt, in.error()};
    return {o, {}};
}

} // namespace corvelle::cli
