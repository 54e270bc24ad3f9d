// How a run ends and what it leaves: refused record statements, log files, the laudo options
// put back, a reply file that cannot be written, the checks before the run, the window binding.
#include "ExportRunTest.h"
#include "PanelWindow.h"

#include <QThread>
#include <QTimer>
#include <atomic>

// A trigger refuses the EXAMES_IMPO_EXPO insert for RX/0001 only. The service therefore accepts
// the exam but the run cannot record it, which is the case this test checks.
void ExportRunTest::recordRefusedStopsTheRunAndTheNextRecords()
{
    // The database refuses the event row of the first exam after the service accepted it.
    m_fx.db.execute(QStringLiteral("CREATE EXCEPTION RECUSADO 'recusado pelo teste'"));
    m_fx.db.execute(QStringLiteral(
        "CREATE TRIGGER RECUSA_EVENTO FOR EXAMES_IMPO_EXPO BEFORE INSERT AS BEGIN "
        "IF (NEW.NUMEXAME = 'RX/0001') THEN EXCEPTION RECUSADO; END"));
    for (const QString &n : {QStringLiteral("RX/0001"), QStringLiteral("RX/0002")}) {
        m_fx.insertExam(exam(n));
        m_fx.archivePdf(n, fixture::pdfShowing(n));
    }

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("RX/0001"), QStringLiteral("RX/0002")};
    p.inputs.archiveTicked = true;
    const ExportReport report = p.click();
    // Dropped right after the click, so the second run and later cases can record. The exception
    // object stays in the database.
    m_fx.db.execute(QStringLiteral("DROP TRIGGER RECUSA_EVENTO"));

    // Stopped at the first accepted exam it could not record: the second is not sent to be
    // lost the same way.
    QCOMPARE(report.end, ExportEnd::Unrecorded);
    QCOMPARE(report.unrecorded, QStringLiteral("RX/0001"));
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("RX/0001")), 1);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("RX/0002")), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RX/0001")), 0);
    QCOMPARE(m_fx.stage(QStringLiteral("RX/0001")), QStringLiteral("E"));
    const QStringList errors = p.outputs.errorLines();
    // Two error lines: the refused statement with the exam number in place of the ":NUMEXAME"
    // placeholder, then the accepted-but-unrecorded line.
    QCOMPARE(errors.size(), 2);
    // Every line names the exam, not the statement's placeholder.
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("ERRO GeraExameEntradaSaida: Exame:RX/0001 - ")), qPrintable(errors.at(0)));
    QVERIFY(errors.at(0).contains(QStringLiteral("recusado pelo teste")));
    QVERIFY(!errors.join(u'\n').contains(QStringLiteral(":NUMEXAME")));
    QVERIFY2(errors.at(1).startsWith(p.line(QStringLiteral("Exame RX/0001 aceito pelo serviço, mas não registrado como "
                                                           "exportado: "))),
             qPrintable(errors.at(1)));
    QCOMPARE(m_fx.logFiles().size() >= 2, true);
    // The pending-sends file in the program folder is what the next run reads to settle RX/0001.
    QVERIFY(QFileInfo::exists(m_fx.programFolder() + QStringLiteral("Corvelle_ENVIOS_PENDENTES.txt")));

    // The next run records it first, without sending it again, then sends the rest.
    Program next(m_fx);
    next.inputs.examList = {QStringLiteral("RX/0002")};
    const ExportReport settled = next.click();
    QCOMPARE(settled.end, ExportEnd::Finished);
    QCOMPARE(settled.reconciled, QStringList{QStringLiteral("RX/0001")});
    QCOMPARE(next.outputs.summaryLines().first(),
             next.line(QStringLiteral("Exame RX/0001 aceito pelo serviço em ") + next.clock.now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                       + QStringLiteral(" e registrado agora como exportado.")));
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("RX/0001")), 1);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RX/0001")), 1);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("RX/0002")), 1);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RX/0002")), 1);
    QVERIFY(!QFileInfo::exists(m_fx.programFolder() + QStringLiteral("Corvelle_ENVIOS_PENDENTES.txt")));
}

// The trigger refuses only the change of RA/0001 to stage 'T'. The export record and the stage
// change are separate steps, so RA/0001 keeps its record and stays 'E' while RA/0002 reaches 'T'.
void ExportRunTest::archiveFailureIsReportedAndTheRunGoesOn()
{
    m_fx.db.execute(QStringLiteral("CREATE EXCEPTION RECUSA_ARQ 'arquivo recusado pelo teste'"));
    m_fx.db.execute(QStringLiteral(
        "CREATE TRIGGER RECUSA_ARQUIVO FOR EXAMES BEFORE UPDATE AS BEGIN "
        "IF (NEW.NUMEXAME = 'RA/0001' AND NEW.ESTADO = 'T') THEN EXCEPTION RECUSA_ARQ; END"));
    for (const QString &n : {QStringLiteral("RA/0001"), QStringLiteral("RA/0002")}) {
        m_fx.insertExam(exam(n));
        m_fx.archivePdf(n, fixture::pdfShowing(n));
    }

    Program p(m_fx);
    p.inputs.examList = {QStringLiteral("RA/0001"), QStringLiteral("RA/0002")};
    p.inputs.archiveTicked = true;
    const ExportReport report = p.click();
    m_fx.db.execute(QStringLiteral("DROP TRIGGER RECUSA_ARQUIVO"));

    // A failed stage change does not stop the run: it ends Finished with both exams accepted. The
    // exam is listed in recordFailures, which makes clean() false.
    QCOMPARE(report.end, ExportEnd::Finished);
    QCOMPARE(report.accepted, QStringList({QStringLiteral("RA/0001"), QStringLiteral("RA/0002")}));
    QCOMPARE(report.recordFailures, QStringList{QStringLiteral("RA/0001")});
    QVERIFY(!report.clean());
    const QStringList errors = p.outputs.errorLines();
    QCOMPARE(errors.size(), 1);
    // The error line quotes the update statement with the exam number written into it, followed by
    // the database's message.
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("ERRO ao enviar exame para arquivo morto. Exame:RA/0001 - Erro:Erro "
                                                    "ExecutaSQL - Acção:  update EXAMES set ESTADO='T' where "
                                                    "numexame='RA/0001'  - Erro: ")),
             qPrintable(errors.at(0)));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RA/0001")), 1);
    QCOMPARE(m_fx.stage(QStringLiteral("RA/0001")), QStringLiteral("E"));
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RA/0002")), 1);
    QCOMPARE(m_fx.stage(QStringLiteral("RA/0002")), QStringLiteral("T"));
}

void ExportRunTest::logFilesHoldTheMemos()
{
    ExamRows refused = exam(QStringLiteral("LG/0001"));
    refused.card = kUnknownCard;
    m_fx.insertExam(refused);
    m_fx.insertExam(exam(QStringLiteral("LG/0002")));
    m_fx.archivePdf(QStringLiteral("LG/0001"), fixture::pdfShowing(QStringLiteral("LG/0001")));
    m_fx.archivePdf(QStringLiteral("LG/0002"), fixture::pdfShowing(QStringLiteral("LG/0002")));
    m_fx.clearLogs();

    // Two runs of one program: the error memo keeps the first run's lines.
    Program p(m_fx);
    // The clock is set before each click. Each run's log names carry the clock's time as
    // yyyyMMddHHmmss, so the two runs give distinct files.
    p.clock.set(QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7)));
    p.inputs.examList = {QStringLiteral("LG/0001")};
    // Unknown cards are set only around the first click: LG/0001 is refused and LG/0002 is
    // accepted.
    m_fx.setUnknownCards({kUnknownCard});
    p.click();
    m_fx.setUnknownCards({});
    const QStringList firstErrors = p.outputs.errorLines();
    QCOMPARE(firstErrors.size(), 1);

    p.clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    p.inputs.examList = {QStringLiteral("LG/0002")};
    p.click();

    // Four files, in name order: the two plain logs before the two error logs.
    QCOMPARE(m_fx.logFiles(), QStringList({QStringLiteral("Corvelle_20240305090807.log"),
                                           QStringLiteral("Corvelle_20240305140709.log"),
                                           QStringLiteral("Corvelle_ERRO_20240305090807.log"),
                                           QStringLiteral("Corvelle_ERRO_20240305140709.log")}));
    const QString logs = m_fx.programFolder() + QStringLiteral("Logs/");
    const QStringList summary = p.outputs.summaryLines();
    // summaryLines() holds only the second run's three lines, and its log file holds them joined
    // by CR LF in CP1252. The error memo still holds the first run's line, so both error logs
    // contain that line.
    QCOMPARE(summary.size(), 3);
    QCOMPARE(readFile(logs + QStringLiteral("Corvelle_20240305140709.log")),
             platform::toCp1252(summary.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QVERIFY(readFile(logs + QStringLiteral("Corvelle_20240305140709.log")).contains("Exporta\xe7\xe3o finalizada."));
    QCOMPARE(readFile(logs + QStringLiteral("Corvelle_ERRO_20240305140709.log")),
             platform::toCp1252(firstErrors.first() + QStringLiteral("\r\n")));
    QCOMPARE(readFile(logs + QStringLiteral("Corvelle_ERRO_20240305090807.log")),
             platform::toCp1252(firstErrors.first() + QStringLiteral("\r\n")));
}

// Two rows: one run that finishes and one that ends on an error. In both, the options written
// before the click must read back unchanged after it.
void ExportRunTest::laudoOptionsKeepTheirValues_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("endsOnError");

    QTest::newRow("run finished") << QStringLiteral("OP/0001") << false;
    QTest::newRow("run ended on an error") << QStringLiteral("OP/0002") << true;
}

void ExportRunTest::laudoOptionsKeepTheirValues()
{
    QFETCH(QString, number);
    QFETCH(bool, endsOnError);
    m_fx.insertExam(exam(number));
    m_fx.clearLogs();

    Program p(m_fx);
    // No PDF is archived for this exam, so the run must call the generator. RecordingGenerator
    // records each call's arguments and print settings and returns pdf.
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("Gerado agora ") + number);
    p.generator = &generator;
    p.inputs.examList = {number};
    p.inputs.modelText = QStringLiteral("Laudo Padrão");
    // Values written before the run. The checks after the click compare against exactly these.
    p.registro->GravarOpcao(184, 3);
    p.registro->GravarOpcao(192, true);
    p.registro->GravarOpcao(188, false);
    // A folder where the message file goes: it can be neither removed nor written.
    const QString blocked = m_fx.programFolder() + QStringLiteral("XML/") + NomeArquivoSeguro(number) + QStringLiteral(".soap");
    if (endsOnError)
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/dentro")));

    const ExportReport report = p.click();
    if (endsOnError)
        QDir(blocked).removeRecursively();

    // No archived PDF: the laudo was rendered, one copy, no dialog, collated.
    QCOMPARE(generator.calls.size(), 1);
    // Arguments given to the generator: the number, "L", the TEMP folder under the program folder,
    // the number again, the model text and "false".
    QCOMPARE(generator.calls.first(),
             QStringList({number, QStringLiteral("L"), m_fx.programFolder() + QStringLiteral("TEMP/"), number,
                          QStringLiteral("Laudo Padrão"), QStringLiteral("false")}));
    QCOMPARE(generator.copies, 1);
    QCOMPARE(generator.dialog, false);
    QCOMPARE(generator.collate, true);

    QCOMPARE(p.registro->LerOpcao(184).toInt(), 3);
    QCOMPARE(p.registro->LerOpcao(192).toBool(), true);
    QCOMPARE(p.registro->LerOpcao(188).toBool(), false);
    // Both cases leave two log files.
    QCOMPARE(m_fx.logFiles().size(), 2);

    if (!endsOnError) {
        QCOMPARE(report.end, ExportEnd::Finished);
        QCOMPARE(report.accepted, QStringList{number});
        QCOMPARE(m_fx.storedLaudo(number), generator.pdf);
        return;
    }
    // On the error path the summary ends with the same two lines as the error memo, with no
    // finishing line or box. Nothing is recorded and the service stores no message.
    QCOMPARE(report.end, ExportEnd::Error);
    const QStringList errorLines = p.outputs.errorLines();
    QCOMPARE(errorLines.size(), 2);
    // The exam the error met, and that it never reached the sender.
    QCOMPARE(errorLines.at(0), p.line(QStringLiteral("Erro Nr.Exame: ") + number + QStringLiteral(" (não enviado)")));
    QVERIFY2(errorLines.at(1).startsWith(p.line(QStringLiteral("Erro: Não foi possível apagar o arquivo "))),
             qPrintable(errorLines.at(1)));
    QCOMPARE(p.outputs.summaryLines().mid(p.outputs.summaryLines().size() - 2), errorLines);
    QVERIFY(!p.outputs.summaryLines().join(u'\n').contains(QStringLiteral("Exportação finalizada.")));
    QVERIFY(!p.boxTexts().contains(QStringLiteral("Exportação finalizada!")));
    QCOMPARE(m_fx.exportRecordCount(number), 0);
    QCOMPARE(m_fx.storedMessageCount(number), 0);
}

void ExportRunTest::replyFileNotWrittenEndsTheRun()
{
    m_fx.insertExam(exam(QStringLiteral("RW/0001")));
    m_fx.insertExam(exam(QStringLiteral("RW/0002")));
    m_fx.archivePdf(QStringLiteral("RW/0001"), fixture::pdfShowing(QStringLiteral("RW/0001")));
    m_fx.archivePdf(QStringLiteral("RW/0002"), fixture::pdfShowing(QStringLiteral("RW/0002")));
    m_fx.clearLogs();
    // The reply file's path is made a folder with a subfolder inside, so writing the reply fails
    // after the service has already answered.
    const QString blocked = m_fx.programFolder() + QStringLiteral("XML/RW_0001.xml");
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/dentro")));

    Program p(m_fx);
    // Written before the run, to check the option is put back even when the run ends at once.
    p.registro->GravarOpcao(184, 2);
    p.inputs.examList = {QStringLiteral("RW/0001"), QStringLiteral("RW/0002")};
    const ExportReport report = p.click();
    QDir(blocked).removeRecursively();

    // The exam is recorded even though the reply failed, because the service had registered it.
    // RW/0002 is neither sent nor recorded.
    QCOMPARE(report.end, ExportEnd::SenderError);
    // The service registered the exam before the reply file failed: it is recorded all the same.
    QCOMPARE(report.accepted, QStringList{QStringLiteral("RW/0001")});
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RW/0001")), 1);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("RW/0002")), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("RW/0002")), 0);

    // Two boxes; the second carries the sender's failure.
    QCOMPARE(p.boxTexts().size(), 2);
    QVERIFY2(p.boxTexts().at(1).startsWith(QStringLiteral("Erro no envio de laudos: Não foi possível apagar o arquivo ")),
             qPrintable(p.boxTexts().at(1)));
    const QStringList summary = p.outputs.summaryLines();
    // The summary holds the send line, the marking line and the service's answer, which contains
    // the success element. The error memo stays empty.
    QCOMPARE(summary.size(), 3);
    QCOMPARE(summary.at(0), p.line(QStringLiteral("Enviando Exame:RW/0001")));
    QCOMPARE(summary.at(1), p.line(QStringLiteral("Marcando exame como exportado.")));
    QVERIFY(summary.at(2).startsWith(p.line(QStringLiteral("EnvioLaudos: "))));
    QVERIFY(summary.at(2).contains(QStringLiteral("<ns0:mensagem_sucesso>")));
    QCOMPARE(p.outputs.errorLines(), QStringList());
    // Ended at once: no log files, but the laudo options are back.
    QCOMPARE(m_fx.logFiles(), QStringList());
    QCOMPARE(p.registro->LerOpcao(184).toInt(), 2);
}

// The three checks that stop a run before it starts: no exam chosen, a URL of only whitespace, and
// No to the confirmation box. Each shows exactly one box with its text.
void ExportRunTest::preconditionsStopBeforeTheRun_data()
{
    QTest::addColumn<QStringList>("exams");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("end");

    QTest::newRow("no exam") << QStringList() << "http://127.0.0.1:9/x" << true << "Nenhum exame selecionado!"
                             << int(ExportEnd::NoExams);
    QTest::newRow("blank URL") << QStringList{"PC/0001"} << " \t " << true << "URL não preenchido!"
                               << int(ExportEnd::NoUrl);
    QTest::newRow("answered no") << QStringList{"PC/0001"} << "http://127.0.0.1:9/x" << false
                                 << "Deseja continuar com a exportação?" << int(ExportEnd::NotConfirmed);
}

void ExportRunTest::preconditionsStopBeforeTheRun()
{
    QFETCH(QStringList, exams);
    QFETCH(QString, url);
    QFETCH(bool, answerYes);
    QFETCH(QString, box);
    QFETCH(int, end);
    m_fx.clearLogs();

    Program p(m_fx);
    p.boxes.setDefaultAnswer(answerYes ? platform::MessageButton::Yes : platform::MessageButton::No);
    p.inputs.examList = exams;
    p.inputs.urlText = url;
    // A line from an earlier run must survive. A run stopped by these checks does not clear the
    // summary, does not show progress and creates no Logs folder.
    p.outputs.addSummary(QStringLiteral("linha da execução anterior"));
    const ExportReport report = p.click();

    QCOMPARE(int(report.end), end);
    QCOMPARE(p.boxTexts(), QStringList{box});
    QCOMPARE(p.outputs.summaryLines(), QStringList{QStringLiteral("linha da execução anterior")});
    QVERIFY(!p.outputs.progressShown());
    QVERIFY(!QFileInfo::exists(m_fx.programFolder() + QStringLiteral("Logs")));
}

void ExportRunTest::panelBindsTheWindowControls()
{
    const QString number = QStringLiteral("PN/0001");
    m_fx.insertExam(exam(number));
    m_fx.archivePdf(number, fixture::pdfShowing(number));
    m_fx.clearLogs();

    Program p(m_fx);
    fixture::PanelWindow w(m_fx);
    w.list->addItem(number);
    // The URL has blanks on both sides and the user a trailing blank. The run must still reach the
    // service and be accepted.
    w.url->setText(QStringLiteral("  ") + m_fx.serviceUrl() + QStringLiteral(" "));
    w.user->setText(fixture::kServiceUser + QStringLiteral(" "));
    w.archive->setChecked(true);
    w.gauge->hide();
    w.label->hide();
    // Both memos start with earlier text. After the run the summary holds only this run's three
    // lines, while the error memo keeps its old line unchanged.
    w.summary->setPlainText(QStringLiteral("linha da execução anterior"));
    w.errors->setPlainText(QStringLiteral("erro de uma execução anterior"));
    QPushButton *button = w.button;
    QPlainTextEdit *summary = w.summary;
    QPlainTextEdit *errors = w.errors;
    QProgressBar *gauge = w.gauge;
    QLabel *label = w.label;
    // The panel takes the window's widgets plus the data module, a function returning the current
    // registro, the box service, the clock and the program folder.
    ExportPanel panel(w.widgets(), {p.dm, [&p] { return p.registro.get(); }, p.boxes, p.clock, m_fx.programFolder()});

    button->click();

    QCOMPARE(summary->toPlainText().split(u'\n'),
             QStringList({p.line(QStringLiteral("Enviando Exame:") + number),
                          p.line(QStringLiteral("Marcando exame como exportado.")),
                          p.line(QStringLiteral("Exportação finalizada."))}));
    QCOMPARE(errors->toPlainText(), QStringLiteral("erro de uma execução anterior"));
    // The gauge and label that were hidden are shown again. For one exam the gauge's maximum and
    // value are both 1.
    QVERIFY(!gauge->isHidden());
    QCOMPARE(gauge->maximum(), 1);
    QCOMPARE(gauge->value(), 1);
    QVERIFY(!label->isHidden());
    QCOMPARE(label->text(), QStringLiteral("Total de exames: 1"));
    QCOMPARE(m_fx.exportRecordCount(number), 1);
    QCOMPARE(m_fx.stage(number), QStringLiteral("T"));
    const QString stamp = p.clock.now().toString(QStringLiteral("yyyyMMddHHmmss"));
    // The error log holds the error memo as it stood, the earlier line in CP1252 ending in CR LF.
    // The summary log holds the summary memo with LF turned into CR LF.
    QCOMPARE(readFile(m_fx.programFolder() + QStringLiteral("Logs/Corvelle_ERRO_") + stamp + QStringLiteral(".log")),
             QByteArray("erro de uma execu\xe7\xe3o anterior\r\n"));
    QCOMPARE(readFile(m_fx.programFolder() + QStringLiteral("Logs/Corvelle_") + stamp + QStringLiteral(".log")),
             platform::toCp1252(summary->toPlainText().replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The run works beside the window: while a laudo takes its time the window's events are
// handled, "Parar" is taken, the exam in flight is still sent and recorded, and the next ones
// are not started.
void ExportRunTest::panelKeepsTheWindowAliveAndStops()
{
    // No exam is archived, so each one goes through the generator, which sleeps 400 ms per laudo.
    const QStringList numbers{QStringLiteral("PA/0001"), QStringLiteral("PA/0002"), QStringLiteral("PA/0003")};
    for (const QString &n : numbers)
        m_fx.insertExam(exam(n));

    Program p(m_fx);
    RecordingGenerator generator(*p.registro);
    generator.pdf = fixture::pdfShowing(QStringLiteral("Gerado durante a execução"));
    // Counts the laudos that began rendering. The timer lambda reads it while the generator
    // callback increments it.
    std::atomic_int rendering = 0;
    generator.during = [&rendering] {
        ++rendering;
        QThread::msleep(400);
    };
    fixture::PanelWindow w(m_fx);
    w.list->addItems(numbers);
    QPushButton *button = w.button;
    QPushButton *stop = w.stop;
    QPlainTextEdit *summary = w.summary;
    QProgressBar *gauge = w.gauge;
    ExportPanel panel(w.widgets(), {p.dm, [&p] { return p.registro.get(); }, p.boxes, p.clock, m_fx.programFolder()});
    panel.setGeradorLaudo(&generator);
    // Stop is enabled only while a run is in progress.
    QVERIFY(!stop->isEnabled());

    // The window's own timer: it fires only while the window's thread is free.
    int ticks = 0;
    bool runningSeen = false;
    bool stopWasEnabled = false;
    QTimer tick;
    tick.setInterval(20);
    connect(&tick, &QTimer::timeout, this, [&] {
        ++ticks;
        // On the first tick after the first laudo starts, this records running() and whether Stop
        // is enabled, then clicks Stop. runningSeen keeps this to a single pass.
        if (rendering.load() == 1 && !runningSeen) {
            runningSeen = panel.running();
            stopWasEnabled = stop->isEnabled();
            QTest::mouseClick(stop, Qt::LeftButton);
        }
    });
    tick.start();
    // The click returns only when the run ends. Ticks counted meanwhile show the window's events
    // were processed during the run.
    QTest::mouseClick(button, Qt::LeftButton);
    tick.stop();

    QVERIFY(runningSeen);
    QVERIFY(stopWasEnabled);
    // At 20 ms per tick, the 400 ms render alone allows about 20 ticks, so 10 leaves room on a
    // slow machine.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    // Exactly one laudo started. PA/0001 is still recorded, and PA/0002 and PA/0003 never reach
    // the service.
    QCOMPARE(rendering.load(), 1);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("PA/0001")), 1);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("PA/0002")), 0);
    QCOMPARE(m_fx.storedMessageCount(QStringLiteral("PA/0003")), 0);
    QVERIFY2(summary->toPlainText().contains(QStringLiteral("Exportação interrompida a pedido, antes do exame PA/0002.")),
             qPrintable(summary->toPlainText()));
    QVERIFY(!panel.running());
    QVERIFY(button->isEnabled());
    QVERIFY(!stop->isEnabled());
    // The gauge reads one done out of three chosen.
    QCOMPARE(gauge->text(), QStringLiteral("1 de 3"));
}

// After a run the table of results has one row per chosen exam: sent with the service's
// protocol number, refused by the service with its words, skipped with the reason of its line,
// not found; a second run adds its rows after the first's.
void ExportRunTest::panelTellsEachExamInTheResults()
{
    // Three exams each meet a different end: sent, refused by the service through kUnknownCard,
    // and held back before sending by the card "123". RS/9999 is chosen but never inserted.
    ExamRows sent = exam(QStringLiteral("RS/0001"));
    sent.patientId = 901;
    sent.patientName = QStringLiteral("Joana Prudente");
    ExamRows refused = exam(QStringLiteral("RS/0002"));
    refused.card = kUnknownCard;
    refused.patientId = 902;
    ExamRows skipped = exam(QStringLiteral("RS/0003"));
    skipped.card = QStringLiteral("123");
    skipped.patientId = 903;
    for (const ExamRows &e : {sent, refused, skipped}) {
        m_fx.insertExam(e);
        m_fx.archivePdf(e.number, fixture::pdfShowing(e.number));
    }
    m_fx.setUnknownCards({kUnknownCard});

    Program p(m_fx);
    fixture::PanelWindow w(m_fx);
    auto *list = w.list;
    list->addItems({QStringLiteral("RS/0001"), QStringLiteral("RS/0002"), QStringLiteral("RS/0003"),
                    QStringLiteral("RS/9999")});
    auto *results = w.results;
    ExportPanel panel(w.widgets(), {p.dm, [&p] { return p.registro.get(); }, p.boxes, p.clock, m_fx.programFolder()});
    panel.bbExportarClick();
    m_fx.setUnknownCards({});

    QCOMPARE(results->rowCount(), 4);
    // Sorting on column 1 puts the rows in exam-number order. row() skips column 0, the "Execução"
    // column of the copied header.
    results->sortItems(1);
    auto row = [results](int r) {
        QStringList cells;
        for (int c = 1; c < results->columnCount(); ++c)
            cells << results->item(r, c)->text();
        return cells;
    };
    const QStringList first = row(0);
    QCOMPARE(first.mid(0, 4), (QStringList{QStringLiteral("RS/0001"), QStringLiteral("Joana Prudente"),
                                          QStringLiteral("00321234567890123"), QStringLiteral("enviado")}));
    // Cell 5 of the sent row must be a positive number.
    QVERIFY2(!first.at(5).isEmpty() && first.at(5).toInt() > 0, qPrintable(first.join(u'|')));
    // Cell 1 of the refused row is left out of the comparison. The row's card cell, its "recusado"
    // status and the service's words are what it must show.
    QCOMPARE(row(1).mid(0, 1) + row(1).mid(2, 2), (QStringList{QStringLiteral("RS/0002"), kUnknownCard,
                                                               QStringLiteral("recusado")}));
    QVERIFY2(row(1).at(4).contains(QStringLiteral("Beneficiario inexistente")), qPrintable(row(1).at(4)));
    QCOMPARE(row(2).mid(3, 2), (QStringList{QStringLiteral("não enviado"),
                                            QStringLiteral("numero da carteira inválido - 123.")}));
    QCOMPARE(row(3).at(0), QStringLiteral("RS/9999"));
    QCOMPARE(row(3).at(3), QStringLiteral("não enviado"));
    QVERIFY(row(3).at(4).startsWith(QStringLiteral("não encontrado")));
    // Copied as tab-separated lines, the header first.
    results->selectRow(0);
    // selectedText() gives the header line, then the selected row. SkipEmptyParts drops the empty
    // piece after a trailing newline.
    const QStringList copied = results->selectedText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(copied.size(), 2);
    QVERIFY(copied.at(0).startsWith(QStringLiteral("Execução\tExame\tPaciente")));
    QVERIFY(copied.at(1).contains(QStringLiteral("\tRS/0001\tJoana Prudente\t")));

    // The next run's rows come after: the table keeps every run's while the program runs.
    list->clear();
    list->addItem(QStringLiteral("RS/0003"));
    panel.bbExportarClick();
    QCOMPARE(results->rowCount(), 5);
}

// The history: every accepted send, newest first, the protocol of each exam's last answer on
// its latest send only, filtered by day and by the beginning of the exam number; the window's
// view shows the same rows.
void ExportRunTest::historyListsWhatWasSent()
{
    // Two runs: HI/0001 and HI/0002, then HI/0001 again, leave three export records.
    for (const QString &n : {QStringLiteral("HI/0001"), QStringLiteral("HI/0002")}) {
        m_fx.insertExam(exam(n));
        m_fx.archivePdf(n, fixture::pdfShowing(n));
    }
    {
        Program p(m_fx);
        p.inputs.examList = {QStringLiteral("HI/0001"), QStringLiteral("HI/0002")};
        QCOMPARE(p.click().accepted.size(), 2);
    }
    {
        // Sent again (the second question answered Yes): two records for HI/0001.
        Program p(m_fx);
        p.inputs.examList = {QStringLiteral("HI/0001")};
        QCOMPARE(p.click().accepted.size(), 1);
    }

    const QString folder = m_fx.programFolder();
    // The history is filtered by the machine's current date, and every record found must fall on
    // it.
    const QDate today = QDate::currentDate();
    const std::vector<SentExam> all = sendHistory(m_fx.db.connection(), folder, {today, today, QStringLiteral("HI/")});
    QCOMPARE(all.size(), size_t(3));
    int withProtocol = 0;
    for (const SentExam &s : all) {
        QVERIFY(s.exam.startsWith(QStringLiteral("HI/")));
        QVERIFY(s.when.date() == today);
        withProtocol += s.protocol.isEmpty() ? 0 : 1;
    }
    // One protocol per exam: that of its last answer, on its latest record.
    QCOMPARE(withProtocol, 2);
    // Newest first: the first entry is no older than the last.
    QVERIFY(all.front().when >= all.back().when);
    QCOMPARE(sendHistory(m_fx.db.connection(), folder, {today, today, QStringLiteral("HI/0002")}).size(), size_t(1));
    // A range of past days that excludes today finds nothing.
    QCOMPARE(sendHistory(m_fx.db.connection(), folder, {today.addDays(-10), today.addDays(-1), QStringLiteral("HI/")})
                 .size(),
             size_t(0));

    platform::RecordingMessageService boxes;
    // The view starts from the given day. A query with the "HI/" prefix fills three rows, raises
    // no box, and copies with its header first.
    SendHistoryView view(m_fx.db.connection(), boxes, folder, today);
    view.edHistoricoExame->setText(QStringLiteral("HI/"));
    view.bbConsultar->click();
    QCOMPARE(view.tbHistorico->rowCount(), 3);
    QVERIFY(boxes.texts().isEmpty());
    QVERIFY(view.tbHistorico->selectedText().startsWith(QStringLiteral("Enviado em\tExame\tProtocolo\n")));
}

// "Verificar": each chosen exam with what would keep it from being sent, nothing sent and
// nothing written; the service's address checked once.
void ExportRunTest::preflightNamesWhatWouldStopEachExam()
{
    ExamRows ready = exam(QStringLiteral("VF/0001"));
    ExamRows rendered = exam(QStringLiteral("VF/0002"));
    ExamRows badCard = exam(QStringLiteral("VF/0003"));
    // Each exam below differs from exam()'s defaults in one field, so each shows one reason to be
    // held back.
    badCard.card = QStringLiteral("0032123");
    ExamRows textProcedure = exam(QStringLiteral("VF/0004"));
    textProcedure.procedure = QStringLiteral("VT");
    textProcedure.procedureCode = QStringLiteral("AB.CD-E");
    ExamRows noDoctor = exam(QStringLiteral("VF/0005"));
    noDoctor.doctorCrm = QStringLiteral("99999");
    noDoctor.withDoctor = false;
    ExamRows noUser = exam(QStringLiteral("VF/0006"));
    noUser.signer = QStringLiteral("NINGUEM");
    noUser.withSigner = false;
    ExamRows sent = exam(QStringLiteral("VF/0007"));
    for (const ExamRows &e : {ready, rendered, badCard, textProcedure, noDoctor, noUser, sent})
        m_fx.insertExam(e);
    m_fx.archivePdf(ready.number, fixture::pdfShowing(ready.number));
    // VF/0007 gets an export record without any send, which makes it count as already sent.
    corvelle::testing::insertExportRecord(m_fx.db.connection(), sent.number);

    Program p(m_fx);
    // The last entry differs from the first only by a trailing blank. Nine entries give eight
    // results, so it is counted once.
    const QStringList chosen{QStringLiteral("VF/0001"), QStringLiteral("VF/0002"), QStringLiteral("VF/0003"),
                             QStringLiteral("VF/0004"), QStringLiteral("VF/0005"), QStringLiteral("VF/0006"),
                             QStringLiteral("VF/0007"), QStringLiteral("VF/9999"), QStringLiteral("VF/0001 ")};
    const PreflightReport report = verificarExames(p.dm, m_fx.programFolder(), chosen, m_fx.serviceUrl());
    // An empty service field: the check on the service's address had nothing to report.
    QCOMPARE(report.service, QString());
    QCOMPARE(report.exams.size(), size_t(8));
    // On a mismatch this logs the exam, its outcome and its reason. A row passes when the outcome
    // matches and the reason contains the given words.
    auto is = [&report](int i, ExamOutcome outcome, const QString &reason) {
        const ExamResult &r = report.exams.at(size_t(i));
        if (r.outcome != outcome || !r.reason.contains(reason))
            qWarning() << r.exam << outcomeText(r.outcome) << r.reason;
        return r.outcome == outcome && r.reason.contains(reason);
    };
    QVERIFY(is(0, ExamOutcome::Ready, QStringLiteral("laudo assinado no arquivo.")));
    // VF/0002 has no archived PDF and is still Ready, because the laudo would be generated during
    // the export.
    QVERIFY(is(1, ExamOutcome::Ready, QStringLiteral("será gerado na exportação")));
    QVERIFY(is(2, ExamOutcome::Blocked, QStringLiteral("numero da carteira inválido - 0032123.")));
    QVERIFY(is(3, ExamOutcome::Blocked, QStringLiteral("numero do procedimento é texto.")));
    QVERIFY(is(4, ExamOutcome::Blocked, QStringLiteral("médico requisitante \"99999\" não cadastrado.")));
    QVERIFY(is(5, ExamOutcome::Blocked, QStringLiteral("patologista responsável sem usuário")));
    QVERIFY(is(6, ExamOutcome::Blocked, QStringLiteral("já enviado em ")));
    QVERIFY(is(7, ExamOutcome::Blocked, QStringLiteral("exame não encontrado.")));
    // Nothing reaches the service for any chosen exam. The existing record of VF/0007 stays the
    // only one.
    for (const QString &n : chosen)
        QCOMPARE(m_fx.storedMessageCount(n.trimmed()), 0);
    QCOMPARE(m_fx.exportRecordCount(QStringLiteral("VF/0007")), 1);

    // An address that does not answer yields a non-empty text. A non-http scheme yields the
    // "endereço do serviço inválido" message.
    QVERIFY(!serviceAnswers(QStringLiteral("http://127.0.0.1:9/")).isEmpty());
    QVERIFY(serviceAnswers(QStringLiteral("ftp://x")).startsWith(QStringLiteral("endereço do serviço inválido")));
}
