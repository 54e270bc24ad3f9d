#pragma once
// Everything an export meets, real and in temporary folders: a lab database made from the
// schema, a program folder with TALVORA.INI and the built unimed-1.0.jar, the laboratory's
// archive of signed PDFs under PastaBase, a registry file, and the stand-in result service on a
// loopback port keeping every message it receives. One per test program; cases use their own
// exam numbers.
#include "support/LabRows.h"
#include "support/TempDatabase.h"
#include "tools/ToolProcesses.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace corvelle::exporting::testing {

// The service's credentials: blanks, quotes, accents and the shell's special characters, so
// that every accepted exam shows them reaching the sender whole.
inline const QString kServiceUser = QStringLiteral("laboratório central");
inline const QString kServicePassword = QStringLiteral("s3nha \"ção\" & ; $HOME `x`");

// A small real PDF (QPdfWriter) showing text; a different text gives different bytes.
QByteArray pdfShowing(const QString &text);

class ExportFixture {
public:
    ExportFixture();
    ~ExportFixture();

    // Creates the folders, installs the jar, writes TALVORA.INI and starts the service; false
    // with the reason in error() when something did not come up.
    bool setUp();
    QString error() const { return m_error; }

    corvelle::testing::TempDatabase db;

    QString programFolder() const; // with a trailing separator
    QString pastaBase() const;     // with a trailing separator
    QString registryPath() const;
    QString storeFolder() const;
    QString serviceUrl() const;
    tools::testing::StandInService &service() { return *m_service; }

    // TALVORA.INI's GERAL values; url, user and password as given.
    void writeIni(const QString &url, const QString &user, const QString &password) const;
    bool installSender() const;
    void removeSender() const;

    // PastaBase + "Laudos PDF/" + NomeArquivoSeguro(n) + ".pdf" with these bytes.
    void archivePdf(const QString &n, const QByteArray &bytes) const;
    // Cards the service answers "Beneficiario inexistente" for.
    void setUnknownCards(const QStringList &cards) const;
    // How the service answers from the next message on: "none" (its own answers), "html",
    // "empty", "not-xml", "soap-fault", "http-500" or "drop".
    void setFault(const QString &mode) const;
    QString faultFile() const;

    void insertExam(const corvelle::testing::ExamRows &exam) { corvelle::testing::insertExam(db.connection(), exam); }
    // The laboratory's EMPRESA row (name, CNPJ, CNES) that every result message carries.
    void insertLaboratory();

    int exportRecordCount(const QString &n);
    QString stage(const QString &n);
    // What "Listar" lists with the window's start-up filter on date today.
    QStringList defaultSearch(QDate today, bool alreadySent = false);

    // The bytes of the laudo inside the last message the service stored for exam n (empty
    // when it stored none).
    QByteArray storedLaudo(const QString &n) const;
    int storedMessageCount(const QString &n) const;

    // Removes the files the program folder's Logs holds.
    void clearLogs() const;
    QStringList logFiles() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<tools::testing::StandInService> m_service;
    QString m_error;
};

} // namespace corvelle::exporting::testing
