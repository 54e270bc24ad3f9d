// One exam's road through the run: accepted, refused, skipped by its checks, absent from the
// exam query, without its laudo, refused by a sender that could not deliver it.
#include "ExportRunTest.h"

void ExportRunTest::initTestCase()
{
    // Whatever locale the machine has, the program must give the sender a UTF-8 one itself.
    qputenv("LC_ALL", "C");
    QVERIFY2(m_fx.setUp(), qPrintable(m_fx.error()));
    m_fx.insertLaboratory();
    // The laudo model runs force must be one of the catalogue's.
    corvelle::testing::insertRow(m_fx.db.connection(), QStringLiteral("TEMPLATES"),
                                 {{"NOME", QStringLiteral("Laudo Padrão")}, {"TIPO", 3}});
}

// Each row names the exam, whether the archive box is ticked, and the stage the exam must end in.
// Unticked leaves it at "E" and ticked moves it to "T". The last row puts a single quote in the
// number, so the record insert and the stage update must both cope with it.
void ExportRunTest::acceptedExamIsRecordedOnce_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("stage");

    QTest::newRow("kept in its stage") << QStringLiteral("AC/0001") << false << QStringLiteral("E");
    QTest::newRow("sent to the archive") << QStringLiteral("AC/0002") << true << QStringLiteral("T");
    QTest::newRow("quote in the number") << QStringLiteral("AC'0003") << true << QStringLiteral("T");
}

// Traces one accepted exam from start to end. The exam is inserted with an archived laudo and
// listed in today's default search, then one click exports it. The test then checks the report,
// both log panes, the message boxes, the gauge, the single EXAMES_IMPO_EXPO row, the stage, and
// the files the run leaves under the program folder.
void ExportRunTest::acceptedExamIsRecordedOnce()
{
    QFETCH(QString, number);
    QFETCH(bool, archive);
    QFETCH(QString, stage);
    m_fx.insertExam(exam(number));
    const QByteArray laudo = fixture::pdfShowing(QStringLiteral("Laudo assinado ") + number);
    m_fx.archivePdf(number, laudo);
    const QDate today = QDate::currentDate();
    // Listing the exam before the run is the precondition that gives meaning to its absence from
    // the same search after the run.
    QVERIFY(m_fx.defaultSearch(today).contains(number));

    Program p(m_fx);
    p.inputs.examList = {number};
    p.inputs.archiveTicked = archive;
    // click() runs the whole export and returns its report; the boxes, panes and gauge are read
    // from p afterwards.
    const ExportReport report = p.click();

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.accepted, QStringList{number});
    // clean() holds only because nothing was refused or skipped; the later tests show it false
    // once an exam is refused or not sent.
    QVERIFY(report.clean());
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Enviando Exame:") + number),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    // Only two boxes appear: the confirmation asked before the run and the closing notice, whose
    // caption is checked next.
    QCOMPARE(p.boxTexts(),
             QStringList({QStringLiteral("Deseja continuar com a exportação?"), QStringLiteral("Exportação finalizada!")}));
    QCOMPARE(p.boxes.boxes().back().caption, QStringLiteral("Aviso"));
    // With one exam listed, the caption, maximum and final value all come from that count of 1.
    QCOMPARE(p.outputs.progressCaption(), QStringLiteral("Total de exames: 1"));
    QCOMPARE(p.outputs.progressMaximum(), 1);
    QCOMPARE(p.outputs.progress(), 1);

    // The number is bound as :N rather than spliced, so the quoted row reads back like the others.
    const db::ResultSet rows = m_fx.db.query(
        QStringLiteral("select NUMEXAME, DATA, TIPO, FERRAMENTA, TIPO_DESTINATARIO, DESTINATARIO, USUARIOID "
                       "from EXAMES_IMPO_EXPO where NUMEXAME = :N"),
        {{QStringLiteral("N"), number}});
    // Exactly one row shows the exam is recorded once for the run.
    QCOMPARE(rows.size(), qsizetype(1));
    // DATA is compared with the program's own clock, so the match can be exact.
    QCOMPARE(rows.at(0, u"DATA").toDateTime(), p.clock.now());
    QCOMPARE(rows.at(0, u"TIPO").toString(), QStringLiteral("S"));
    QCOMPARE(rows.at(0, u"FERRAMENTA").toString(), QStringLiteral("CORVELLE UNIMED"));
    QCOMPARE(rows.at(0, u"TIPO_DESTINATARIO").toString(), QStringLiteral("EXPORTADO UNIMED"));
    // DESTINATARIO must be text as well as empty, so a null value fails the isText check even
    // though it would compare equal as a string.
    QVERIFY(rows.at(0, u"DESTINATARIO").isText());
    QCOMPARE(rows.at(0, u"DESTINATARIO").toString(), QString());
    QCOMPARE(rows.at(0, u"USUARIOID").toString(), QStringLiteral("INTERNO"));
    QCOMPARE(m_fx.stage(number), stage);
    QVERIFY(!m_fx.defaultSearch(today).contains(number));

    // What went out: the archived laudo's very bytes, in one message.
    QCOMPARE(m_fx.storedMessageCount(number), 1);
    QCOMPARE(m_fx.storedLaudo(number), laudo);
    // File names come from NomeArquivoSeguro(number), not the raw number, since these numbers hold
    // a slash or a quote.
    const QString safe = NomeArquivoSeguro(number);
    QCOMPARE(readFile(m_fx.programFolder() + QStringLiteral("TEMP/") + safe + QStringLiteral(".pdf")), laudo);
    // The request must end with the closing envelope tag and CRLF, and the reply must hold the
    // success element and also end with CRLF.
    QVERIFY(readFile(m_fx.programFolder() + QStringLiteral("XML/") + safe + QStringLiteral(".soap")).endsWith("</soapenv:Envelope>\r\n"));
    const QByteArray reply = readFile(m_fx.programFolder() + QStringLiteral("XML/") + safe + QStringLiteral(".xml"));
    QVERIFY(reply.contains("<ns0:mensagem_sucesso>"));
    QVERIFY(reply.endsWith("\r\n"));
}

// RF/0001 carries a card the fixture makes the service reject. The list names RF/0002 first, yet
// the summary shows RF/0001 sent first, so the test pins the order the run itself chooses.
void ExportRunTest::refusedExamIsNotRecordedAndTheNextIsSent()
{
    ExamRows refused = exam(QStringLiteral("RF/0001"));
    refused.card = kUnknownCard;
    m_fx.insertExam(refused);
    m_fx.insertExam(exam(QStringLiteral("RF/0002")));
    m_fx.archivePdf(QStringLiteral("RF/0001"), fixture::pdfShowing(QStringLiteral("RF/0001")));
    m_fx.archivePdf(QStringLiteral("RF/0002"), fixture::pdfShowing(QStringLiteral("RF/0002")));
    m_fx.setUnknownCards({kUnknownCard});

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("RF/0002"), QStringLiteral("RF/0001")};
    p.inputs.archiveTicked = true;
    const ExportReport report = p.click();
    // The unknown cards are cleared right after the click, so later tests sharing the fixture are
    // not refused.
    m_fx.setUnknownCards({});

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.refused, QStringList{QStringLiteral("RF/0001")});
    QCOMPARE(report.accepted, QStringList{QStringLiteral("RF/0002")});
    // One refusal makes the report not clean even though the run finished.
    QVERIFY(!report.clean());
    QCOMPARE(p.boxTexts(), QStringList({QStringLiteral("Deseja continuar com a exportação?"),
                                        QStringLiteral("Erro no envio de laudos: RF/0001"),
                                        QStringLiteral("Exportação finalizada!")}));
    // The refusal box is the second of three, captioned Aviso with an information icon, and names
    // the refused number.
    QCOMPARE(p.boxes.boxes().at(1).caption, QStringLiteral("Aviso"));
    QCOMPARE(p.boxes.boxes().at(1).icon, platform::MessageIcon::Information);
    // Only the refused exam reaches the error pane, with the service's reason appended.
    QCOMPARE(p.outputs.errorLines(),
             QStringList{p.line(QStringLiteral("Exame:RF/0001 não enviado. - ERRO: Beneficiario inexistente"))});
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Enviando Exame:RF/0001")), p.line(QStringLiteral("Enviando Exame:RF/0002")),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    // The refused exam gets no record and keeps stage "E" although the archive box was ticked.
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RF/0001")), 0);
    QCOMPARE(m_fx.stage(QStringLiteral("RF/0001")), QStringLiteral("E"));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RF/0002")), 1);
    QCOMPARE(m_fx.stage(QStringLiteral("RF/0002")), QStringLiteral("T"));
    // Both exams advance the gauge, the refused one included.
    QCOMPARE(p.outputs.progress(), 2);
}

// Each row breaks one check made before sending, and reason is the text the summary line must end
// with. A 17-digit card passes, as the procedure rows use one, while 16 characters, or the same 17
// digits plus a trailing blank, fail with the card echoed unchanged.
void ExportRunTest::checksSkipTheExam_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("card"); // null: no card at all
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("procedureCode");
    QTest::addColumn<QString>("reason");

    const QString code = QStringLiteral("40.60.101-0");
    // The first two rows share a reason, so a card that is missing and one of blanks are treated
    // alike.
    QTest::newRow("no card") << "SK/0001" << QString() << "01" << code << "sem numero da carteira.";
    QTest::newRow("blank card") << "SK/0002" << QStringLiteral("     ") << "01" << code
                                << "sem numero da carteira.";
    QTest::newRow("16 characters") << "SK/0003" << QStringLiteral("0032123456789012") << "01" << code
                                   << "numero da carteira inválido - 0032123456789012.";
    QTest::newRow("17 digits and a blank") << "SK/0004" << QStringLiteral("00321234567890123 ") << "01"
                                           << code << "numero da carteira inválido - 00321234567890123 .";
    QTest::newRow("procedure of letters") << "SK/0005" << QStringLiteral("00321234567890123") << "LT"
                                          << "AB.CD-E" << "numero do procedimento é texto.";
    // An empty procedure gives the same "é texto" reason as one of letters.
    QTest::newRow("no procedure") << "SK/0006" << QStringLiteral("00321234567890123") << "" << code
                                  << "numero do procedimento é texto.";
}

// A skipped exam is neither refused nor reported as an error. It lands in notSent, gets no
// "Enviando" line, and leaves no record and no stored message.
void ExportRunTest::checksSkipTheExam()
{
    QFETCH(QString, number);
    QFETCH(QString, card);
    QFETCH(QString, procedure);
    QFETCH(QString, procedureCode);
    QFETCH(QString, reason);
    ExamRows e = exam(number);
    // A null card column becomes db::Value(), so the row is stored with no card at all, unlike the
    // row of blanks.
    e.card = card.isNull() ? db::Value() : db::Value(card);
    e.procedure = procedure;
    e.procedureCode = procedureCode;
    m_fx.insertExam(e);
    m_fx.archivePdf(number, fixture::pdfShowing(number));

    Program p(m_fx);
    p.inputs.examList = {number};
    const ExportReport report = p.click();

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.notSent, QStringList{number});
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Exame ") + number + QStringLiteral(" não exportado - ") + reason),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    // A skipped exam moves the gauge too: the run ends with it full.
    QCOMPARE(p.outputs.progress(), 1);
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QCOMPARE(m_fx.storedMessageCount(number), 0);
}

// NS/0001 is inserted without a signer user, and NS/9999 is never inserted; both must produce the
// same not-found line while NS/0002 is still sent.
void ExportRunTest::examNotFoundGetsALine()
{
    ExamRows unsigned_ = exam(QStringLiteral("NS/0001"));
    unsigned_.signer = QStringLiteral("NINGUEM");
    unsigned_.withSigner = false;
    m_fx.insertExam(unsigned_);
    m_fx.insertExam(exam(QStringLiteral("NS/0002")));
    m_fx.archivePdf(QStringLiteral("NS/0001"), fixture::pdfShowing(QStringLiteral("NS/0001")));
    m_fx.archivePdf(QStringLiteral("NS/0002"), fixture::pdfShowing(QStringLiteral("NS/0002")));

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("NS/0001"), QStringLiteral("NS/0002"), QStringLiteral("NS/9999")};
    const ExportReport report = p.click();

    const QString notFound = QStringLiteral(" não exportado - não encontrado: sem requisição, paciente, médico "
                                            "requisitante cadastrado ou patologista responsável com usuário.");
    // Both not-found lines are logged before NS/0002 is sent, even though NS/9999 is last in the
    // list.
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Exame NS/0001") + notFound),
                          p.line(QStringLiteral("Exame NS/9999") + notFound),
                          p.line(QStringLiteral("Enviando Exame:NS/0002")),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    // The maximum counts all three listed numbers, the nonexistent one included, and the gauge
    // ends full.
    QCOMPARE(p.outputs.progressMaximum(), 3);
    QCOMPARE(p.outputs.progress(), 3);
    QCOMPARE(report.notSent, QStringList({QStringLiteral("NS/0001"), QStringLiteral("NS/9999")}));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("NS/0001")), 0);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("NS/0001")), 0);
    // Not sent, so not a clean run for a caller that must tell.
    QVERIFY(!report.clean());
}

// The two rows cover no archived PDF at all and an archived one of zero bytes; both must count as
// a missing laudo.
void ExportRunTest::laudoMissingIsNotSent_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("emptyArchive");

    QTest::newRow("no archived PDF") << QStringLiteral("PD/0001") << false;
    QTest::newRow("empty archived PDF") << QStringLiteral("PD/0002") << true;
}

// Each failing exam is paired with a good one named with "B" appended, to show the run carries on
// past it.
void ExportRunTest::laudoMissingIsNotSent()
{
    QFETCH(QString, number);
    QFETCH(bool, emptyArchive);
    const QString next = number + QStringLiteral("B");
    m_fx.insertExam(exam(number));
    m_fx.insertExam(exam(next));
    if (emptyArchive)
        m_fx.archivePdf(number, QByteArray());
    m_fx.archivePdf(next, fixture::pdfShowing(next));
    // An earlier export's laudo of the same exam must not go out as this one.
    const QString temp = m_fx.programFolder() + QStringLiteral("TEMP/") + NomeArquivoSeguro(number) + QStringLiteral(".pdf");
    // mkpath is needed because TEMP may not exist before any run has written there.
    QDir().mkpath(m_fx.programFolder() + QStringLiteral("TEMP"));
    {
        // The inner braces destroy the QFile, closing it so its bytes are on disk before the
        // click.
        QFile stale(temp);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(fixture::pdfShowing(QStringLiteral("laudo antigo")));
    }

    Program p(m_fx);
    p.inputs.examList = {number, next};
    const ExportReport report = p.click();

    // A missing laudo counts as not sent, yet it also writes an error line naming the TEMP file's
    // native path.
    QCOMPARE(report.notSent, QStringList{number});
    QCOMPARE(report.accepted, QStringList{next});
    QCOMPARE(p.outputs.summaryLines(),
             QStringList({p.line(QStringLiteral("Exame ") + number + QStringLiteral(" não exportado - laudo PDF não encontrado.")),
                          p.line(QStringLiteral("Enviando Exame:") + next),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(p.outputs.errorLines(),
             QStringList{p.line(QStringLiteral("Exame:") + number + QStringLiteral(" não enviado. - ERRO: laudo PDF ausente ou vazio: ")
                                + QDir::toNativeSeparators(temp))});
    QCOMPARE(m_fx.storedMessageCount(number), 0);
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    // The stale file must be gone or emptied, so the old laudo cannot be sent; either state
    // passes.
    QVERIFY(!QFile::exists(temp) || QFileInfo(temp).size() == 0);
}

// Each row makes the sender fail in a different way, and reason is matched only as a prefix
// because the first three messages carry trailing text the test does not fix.
void ExportRunTest::senderFailuresAreRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");

    QTest::newRow("service stopped") << "SF/0001" << "stopped" << "O enviador terminou com o código 4: ";
    QTest::newRow("sender missing") << "SF/0002" << "no jar" << "Enviador não encontrado: ";
    QTest::newRow("java missing") << "SF/0003" << "no java" << "Não foi possível iniciar \"java\": ";
    QTest::newRow("wrong password") << "SF/0004" << "password" << "Usuário ou senha inválidos";
}

// Every sender failure must look like a refusal: a refusal box, one error line, no record, stage
// left at "E", and the exam still in today's search.
void ExportRunTest::senderFailuresAreRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    m_fx.insertExam(exam(number));
    m_fx.archivePdf(number, fixture::pdfShowing(number));

    Program p(m_fx);
    p.inputs.examList = {number};
    p.inputs.archiveTicked = true;
    // PATH is saved here and restored after the click, and the sender is reinstalled, so one row's
    // changes do not reach later tests.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir emptyPath;
    if (failure == u"stopped") {
        // The service is started only to obtain its URL, then terminated before the click, so the
        // run targets a service that has already stopped.
        tools::testing::StandInService gone;
        QVERIFY2(gone.start(), qPrintable(gone.error()));
        p.inputs.urlText = gone.url();
        QVERIFY(gone.terminate());
    } else if (failure == u"no jar") {
        m_fx.removeSender();
    } else if (failure == u"no java") {
        // An empty temporary directory as PATH leaves no java for the run to start.
        qputenv("PATH", emptyPath.path().toLocal8Bit());
    } else {
        p.inputs.passwordText = QStringLiteral("errada");
    }
    const ExportReport report = p.click();
    qputenv("PATH", path);
    // installSender runs for every row, putting back what removeSender took in the "no jar" case.
    QVERIFY(m_fx.installSender());

    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.refused, QStringList{number});
    QCOMPARE(p.boxTexts(), QStringList({QStringLiteral("Deseja continuar com a exportação?"),
                                        QStringLiteral("Erro no envio de laudos: ") + number,
                                        QStringLiteral("Exportação finalizada!")}));
    QCOMPARE(p.outputs.errorLines().size(), 1);
    const QString expected = p.line(QStringLiteral("Exame:") + number + QStringLiteral(" não enviado. - ERRO: ") + reason);
    QVERIFY2(p.outputs.errorLines().first().startsWith(expected), qPrintable(p.outputs.errorLines().first()));
    // No "Marcando" line appears, since nothing was accepted.
    QCOMPARE(p.outputs.summaryLines(), QStringList({p.line(QStringLiteral("Enviando Exame:") + number),
                                                    p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QCOMPARE(m_fx.stage(number), QStringLiteral("E"));
    // The exam stays in today's default search, so it can be exported on a later run.
    QVERIFY(m_fx.defaultSearch(QDate::currentDate()).contains(number));
}

// QTEST_MAIN supplies main, which runs initTestCase once and then each test function over its data
// rows.
QTEST_MAIN(ExportRunTest)
