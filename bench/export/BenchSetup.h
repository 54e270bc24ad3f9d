#pragma once
// The laboratory the benchmark exports from: a lab database with N released exams, each with a
// signed PDF in the archive, a program folder with TALVORA.INI, and a sender: a stand-in for
// `java` that answers at once, or (real) the built unimed-1.0.jar with the stand-in service.
#include "support/TempDatabase.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace corvelle::bench {

struct BenchOptions {
    int exams = 1000;
    int pdfKb = 200;
    bool realSender = false;
    bool perExam = false;
    QString senderJar; // with realSender: the jar to copy in as unimed-1.0.jar; empty: the built one
};

class BenchLab {
public:
    explicit BenchLab(const BenchOptions &options);
    ~BenchLab();

    // false with the reason in error().
    bool setUp();
    QString error() const { return m_error; }

    QString programFolder() const;
    QString registryPath() const;
    QStringList exams() const { return m_exams; }
    QString url() const { return m_url; }
    qint64 pdfBytes() const { return m_pdfBytes; }

private:
    bool makeFakeJava();
    bool startService();

    BenchOptions m_options;
    QTemporaryDir m_dir;
    testing::TempDatabase m_db;
    QStringList m_exams;
    QString m_url;
    qint64 m_pdfBytes = 0;
    QProcess m_service;
    QString m_error;
};

// A real PDF of about kb KiB: one page with a picture of noise, which no compression shrinks.
QByteArray pdfOfSize(int kb);

} // namespace corvelle::bench
