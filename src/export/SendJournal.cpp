/*
 * Keeps the send journal as tab-separated lines of time, step name, percent-encoded exam and a
 * record count. Each line is appended under an exclusive flock and flushed with fsync. pending and
 * compact read the whole file under the same lock, parse it, and reduce it with pendingLines to
 * the last open line of each exam. compact then removes the file or renames a rewritten copy over
 * it.
 */
#include "export/SendJournal.h"

#include "export/Error.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvelle::exporting {
namespace {

// The mode applies only when open creates the file, which is then readable and writable by its
// owner alone.
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
const QString kTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// stepFrom matches against these same strings, so changing one makes older lines with that step
// unreadable, and parse skips them.
const char *stepName(SendJournal::Step step)
{
    switch (step) {
    case SendJournal::Step::Sending: return "ENVIANDO";
    case SendJournal::Step::Accepted: return "ACEITO";
    case SendJournal::Step::NotAccepted: return "NAO_ACEITO";
    case SendJournal::Step::Recorded: return "REGISTRADO";
    }
    return "";
}

// Any field that is not one of the four names, an empty one included, gives nullopt, and parse
// then drops the line.
std::optional<SendJournal::Step> stepFrom(const QByteArray &name)
{
    for (SendJournal::Step step : {SendJournal::Step::Sending, SendJournal::Step::Accepted,
                                   SendJournal::Step::NotAccepted, SendJournal::Step::Recorded})
        if (name == stepName(step))
            return step;
    return std::nullopt;
}

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Error journalError(const QString &what, const QString &path, int error)
{
    return Error(QStringLiteral("Não foi possível %1 o registro de envios %2: %3")
                     .arg(what, QDir::toNativeSeparators(path), reasonOf(error)));
}

// The file at path, opened and locked, and still the one the path names: another run may have
// replaced it while this one waited for the lock.
class LockedFile {
public:
    // Loops through open and flock, then compares the inode and device of the open descriptor with
    // those the path names now. A mismatch means compact renamed a new file over this one during
    // the wait, so it closes and tries again. On failure fd() is -1 and errno holds the cause for
    // journalError.
    LockedFile(const QString &path, int flags) : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        for (;;) {
            m_fd = ::open(name.constData(), flags | O_CLOEXEC, kOwnerOnly);
            if (m_fd < 0)
                return;
            if (::flock(m_fd, LOCK_EX) != 0) {
                closeFd();
                return;
            }
            struct stat opened = {}, named = {};
            const bool namedOk = ::stat(name.constData(), &named) == 0;
            const int namedError = errno;
            if (namedOk && ::fstat(m_fd, &opened) == 0 && opened.st_ino == named.st_ino
                && opened.st_dev == named.st_dev)
                return;
            closeFd();
            // Replaced: open the new one. Removed: create it again only when asked to.
            if (!namedOk && (namedError != ENOENT || !(flags & O_CREAT))) {
                // A reader opened without O_CREAT whose file compact has just unlinked ends here
                // with ENOENT, which pending and compact treat as an empty journal.
                errno = namedError;
                return;
            }
        }
    }
    ~LockedFile() { closeFd(); }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    int fd() const { return m_fd; }

private:
    void closeFd()
    {
        if (m_fd >= 0) {
            // close may change errno; restoring it keeps the cause of the failure that led here.
            const int saved = errno;
            ::close(m_fd); // releases the lock
            errno = saved;
        }
        m_fd = -1;
    }
    QString m_path;
    int m_fd = -1;
};

// write may take fewer bytes than asked, so it loops; EINTR retries, and a zero or negative count
// returns false.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Reads to end of file in 8192-byte chunks; a read error returns an empty array, which parse turns
// into no lines.
QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QByteArray();
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

struct Line {
    SendJournal::Step step;
    SendJournal::Pending entry;
    QByteArray text;
};

// Lines that cannot be read (a line cut short by a crash) are skipped: they announce nothing
// that happened after them.
std::vector<Line> parse(const QByteArray &bytes)
{
    std::vector<Line> lines;
    for (const QByteArray &text : bytes.split('\n')) {
        const QList<QByteArray> fields = text.split('\t');
        if (fields.size() != 4)
            continue;
        const std::optional<SendJournal::Step> step = stepFrom(fields.at(1));
        const QString exam = QUrl::fromPercentEncoding(fields.at(2));
        bool isNumber = false;
        const int before = fields.at(3).toInt(&isNumber);
        if (!step || exam.isEmpty() || !isNumber)
            continue;
        lines.push_back({*step, {exam, *step, QDateTime::fromString(QString::fromLatin1(fields.at(0)), kTimeFormat), before},
                         text + '\n'});
    }
    return lines;
}

// The last line of every exam that is still pending, in the order of their first lines.
std::vector<Line> pendingLines(const std::vector<Line> &lines)
{
    std::vector<Line> pending;
    for (const Line &line : lines) {
        auto it = std::find_if(pending.begin(), pending.end(),
                               [&](const Line &p) { return p.entry.exam == line.entry.exam; });
        const bool open = line.step == SendJournal::Step::Sending || line.step == SendJournal::Step::Accepted;
        // Sending and Accepted keep an exam open; NotAccepted and Recorded settle it. Example:
        // Sending A, Sending B, Accepted A, Recorded B gives [Accepted A], since B leaves on its
        // Recorded line and A keeps its first place with its later line.
        if (it != pending.end()) {
            if (open)
                *it = line;
            else
                pending.erase(it);
        } else if (open) {
            pending.push_back(line);
        }
    }
    return pending;
}

} // namespace

SendJournal::SendJournal(const QString &programFolder)
    : m_path(QDir(programFolder).filePath(QString::fromUtf16(SendJournalName)))
{
}

void SendJournal::write(Step step, const QString &exam, const QDateTime &at, int recordsBefore) const
{
    // Percent-encoding the exam keeps a tab or newline in it from splitting the line into extra
    // fields.
    const QByteArray line = at.toString(kTimeFormat).toLatin1() + '\t' + stepName(step) + '\t'
        + QUrl::toPercentEncoding(exam) + '\t' + QByteArray::number(recordsBefore) + '\n';
    LockedFile file(m_path, O_WRONLY | O_APPEND | O_CREAT);
    if (file.fd() < 0)
        throw journalError(QStringLiteral("abrir"), m_path, errno);
    // fsync makes write return only once the line is on the disk; the lock is released when file
    // leaves scope.
    if (!writeAll(file.fd(), line) || ::fsync(file.fd()) != 0)
        throw journalError(QStringLiteral("gravar"), m_path, errno);
}

std::vector<SendJournal::Pending> SendJournal::pending() const
{
    LockedFile file(m_path, O_RDONLY);
    if (file.fd() < 0) {
        if (errno == ENOENT)
            return {};
        throw journalError(QStringLiteral("ler"), m_path, errno);
    }
    std::vector<Pending> out;
    for (const Line &line : pendingLines(parse(readAll(file.fd()))))
        out.push_back(line.entry);
    return out;
}

void SendJournal::compact() const
{
    LockedFile file(m_path, O_RDWR);
    if (file.fd() < 0) {
        if (errno == ENOENT)
            return;
        throw journalError(QStringLiteral("abrir"), m_path, errno);
    }
    const std::vector<Line> pending = pendingLines(parse(readAll(file.fd())));
    const QByteArray name = QFile::encodeName(m_path);
    if (pending.empty()) {
        // The name is removed while the lock is held, so a writer waiting on the lock finds the
        // path gone and creates a fresh file.
        if (::unlink(name.constData()) != 0)
            throw journalError(QStringLiteral("apagar"), m_path, errno);
        return;
    }
    // The pending lines go to a new file that replaces the old one whole, still under the old
    // one's lock, so no append is lost and a crash leaves one file or the other.
    QByteArray kept;
    for (const Line &line : pending)
        kept += line.text;
    const QByteArray temporary = name + ".novo";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (fd < 0)
        throw journalError(QStringLiteral("gravar"), m_path, errno);
    const bool written = writeAll(fd, kept) && ::fsync(fd) == 0;
    // Captured before close so a write or fsync failure is reported with its own cause.
    const int error = errno;
    ::close(fd);
    // rename swaps the journal in one step; writers waiting on the old lock then see a different
    // inode and reopen the new file.
    if (!written || ::rename(temporary.constData(), name.constData()) != 0) {
        const int renameError = written ? errno : error;
        ::unlink(temporary.constData());
        throw journalError(QStringLiteral("gravar"), m_path, renameError);
    }
}

} // namespace corvelle::exporting
