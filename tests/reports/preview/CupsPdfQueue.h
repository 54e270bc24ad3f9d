#pragma once
// A print queue of the system's CUPS whose printer writes PDF files (cups-pdf): the scheduler
// started when it is not running and this user may start it, the queue added when there is
// none, and one page sent through it with lp to see that it writes PDF files at all. Where
// that cannot be done, skipReason() says why, and the tests that print skip.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

class CupsPdfQueue {
public:
    CupsPdfQueue()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty()) {
            m_skip = QStringLiteral("CUPS is not installed (no lpstat)");
            return;
        }
        if (!schedulerRunning() && !startScheduler())
            return;
        m_name = existingQueue();
        if (m_name.isEmpty() && !addQueue())
            return;
        m_output = outputFolder();
        QDir().mkpath(m_output);
        probe();
    }

    QString skipReason() const { return m_skip; }
    QString name() const { return m_name; }
    QString outputFolder() const
    {
        if (!m_output.isEmpty())
            return m_output;
        // cups-pdf expands ${HOME} to the job owner's home as the password file has it, whatever
        // HOME says in this process's environment.
        const struct passwd *user = getpwuid(geteuid());
        const QString home = user && user->pw_dir ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
        const QString userName = user && user->pw_name ? QString::fromLocal8Bit(user->pw_name) : QStringLiteral("root");
        QString out = home + QStringLiteral("/PDF");
        QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (conf.open(QIODevice::ReadOnly)) {
            const QRegularExpression key(QStringLiteral("^\\s*Out\\s+(.+)$"));
            for (const QByteArray &line : conf.readAll().split('\n')) {
                const auto m = key.match(QString::fromLocal8Bit(line).trimmed());
                if (m.hasMatch())
                    out = m.captured(1).trimmed();
            }
        }
        out.replace(QStringLiteral("${HOME}"), home);
        out.replace(QStringLiteral("${USER}"), userName);
        return out;
    }

    // The time once the queue has no job left (at most a minute): what a test prints after it
    // is all that the queue writes after it.
    QDateTime idleNow() const
    {
        for (int waited = 0; waited < 60000; waited += 250) {
            if (run(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_name}).trimmed().isEmpty())
                break;
            QThread::msleep(250);
        }
        QThread::msleep(300);
        return QDateTime::currentDateTime();
    }

    // The PDF files the queue wrote since `since`, once it has no job left (at most a minute).
    QStringList filesWrittenSince(const QDateTime &since, int expected = 1, int timeoutMs = 60000) const
    {
        QStringList files;
        for (int waited = 0; waited < timeoutMs; waited += 250) {
            files.clear();
            const QFileInfoList infos = QDir(m_output).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            for (const QFileInfo &info : infos)
                if (info.lastModified() >= since)
                    files << info.absoluteFilePath();
            if (files.size() >= expected && run(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_name}).trimmed().isEmpty())
                break;
            QThread::msleep(250);
        }
        QThread::msleep(300); // the backend closes the file after the job is marked done
        return files;
    }

    static QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000)) {
            if (exitCode)
                *exitCode = -1;
            return {};
        }
        if (exitCode)
            *exitCode = p.exitCode();
        return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }

private:
    // A page printed with lp, outside Corvelle: a queue that takes jobs but writes nothing (a
    // backend without rights to its folder) is no place to test Corvelle's printing.
    void probe()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("probe.pdf"));
        {
            QPdfWriter writer(page);
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), QStringLiteral("probe"));
        }
        const QDateTime start = idleNow();
        int code = 0;
        const QString out = run(QStringLiteral("lp"), {QStringLiteral("-d"), m_name, page}, &code);
        if (code != 0) {
            m_skip = QStringLiteral("the queue %1 refuses jobs: %2").arg(m_name, out.trimmed());
            return;
        }
        const QStringList written = filesWrittenSince(start, 1, 30000);
        if (written.isEmpty()) {
            m_skip = QStringLiteral("the queue %1 took a job but wrote no PDF into %2 within 30 s").arg(m_name, m_output);
            // The probe does not stay behind to come out later.
            const auto job = QRegularExpression(QStringLiteral("request id is (\\S+)")).match(out);
            if (job.hasMatch())
                run(QStringLiteral("cancel"), {job.captured(1)});
            return;
        }
        for (const QString &file : written)
            QFile::remove(file);
    }

    static bool schedulerRunning()
    {
        return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("scheduler is running"));
    }

    bool startScheduler()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty()) {
            m_skip = QStringLiteral("the CUPS scheduler is not running and cupsd is not installed");
            return false;
        }
        if (geteuid() != 0) {
            m_skip = QStringLiteral("the CUPS scheduler is not running and only root may start it");
            return false;
        }
        run(cupsd, {});
        for (int waited = 0; waited < 10000; waited += 200) {
            if (schedulerRunning())
                return true;
            QThread::msleep(200);
        }
        m_skip = QStringLiteral("cupsd was started but the scheduler does not answer");
        return false;
    }

    static QString existingQueue()
    {
        const QRegularExpression device(QStringLiteral("^device for (\\S+):\\s*cups-pdf:/"));
        for (const QString &line : run(QStringLiteral("lpstat"), {QStringLiteral("-v")}).split(u'\n')) {
            const auto m = device.match(line.trimmed());
            if (m.hasMatch())
                return m.captured(1);
        }
        return {};
    }

    bool addQueue()
    {
        const QString ppd = QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd");
        int code = 0;
        const QString out = run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QStringLiteral("CorvelleTestPDF"),
                                                            QStringLiteral("-E"), QStringLiteral("-v"),
                                                            QStringLiteral("cups-pdf:/"), QStringLiteral("-m"), ppd},
                                &code);
        if (code != 0 || existingQueue().isEmpty()) {
            m_skip = QStringLiteral("no cups-pdf queue, and one cannot be added: ") + out.trimmed();
            return false;
        }
        m_name = existingQueue();
        return true;
    }

    QString m_skip;
    QString m_name;
    QString m_output;
};
