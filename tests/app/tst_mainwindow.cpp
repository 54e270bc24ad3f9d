// The main window started as the program starts it: on a lab database, on a first run without
// TALVORA.INI, and with the database out of reach.
#include "AppFixture.h"
#include "app/LookupCombo.h"
#include "db/ResultSet.h"
#include "reports/engine/viewer/ReportViewer.h"
#include "reports/form/LaudoGenerator.h"
#include "reports/preview/PreviewWindow.h"
#include "search/SelectionLists.h"
#include "export/ExportPanel.h"
#include "export/GeradorLaudo.h"
#include "export/ResultsTable.h"
#include "platform/NomeArquivoSeguro.h"
#include "support/LabRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <QToolButton>
#include <QTest>

using namespace corvelle;
using apptest::LabDatabase;
using apptest::ProgramFolder;
using apptest::StartedProgram;

namespace {

// The visible wording of a control by its kind: a button's or label's text, an edit's text, a
// combo's current text, a group box's title. Any other kind gives an empty string.
QString captionOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return {};
}

// Reads the bytes as Latin-1, so the CR LF line ends stay in the text. A file that cannot be
// opened gives an empty string.
QString iniText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll());
}

} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void startupState();
    void optionOfTheDefaultModel_data();
    void optionOfTheDefaultModel();
    void firstRunWithoutConfigurationFile();
    void unreachableDatabase();
    void savingReportsTheFileThatCannotBeWritten();
    void enterSavesOnlyOnTheConfigurationTab();
    void searchAndListsAreBound();
    void exportIsBound();
    void gaugeFillsForSkippedExams();
    void closingDuringAnExportStopsAfterTheExam();
    void verificarFillsTheResults();
    void reportFormOnFirstDisplay();
    void visualizarLaudoShowsWhatWouldBeSent();
    void closingTheWindowEndsTheProgram();
    void screenshots();

private:
    // One lab database for all tests that need no rows of their own. Tests that add exams insert
    // into it, each with exam numbers of its own.
    std::unique_ptr<LabDatabase> m_db;
};

void TstMainWindow::initTestCase()
{
    // Filled with the lookup rows: three doctors, two origins, two plans, two exam types and two
    // laudo models.
    m_db = std::make_unique<LabDatabase>(apptest::LookupRows);
}

void TstMainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("ticked");

    // ticked defaults to false and is only compared for check boxes.
    auto row = [](const char *name, const char *cls, const QString &caption, bool enabled, bool ticked = false) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << caption << enabled << ticked;
    };
    row("cbMedico", "QCheckBox", "Médico", true);
    // A value control starts disabled while its check box is not ticked. cbEtapa and cbLiberacao
    // start ticked, so lcEtapaPesq and the liberation dates start enabled.
    row("lcMedicoPesq", "corvelle::app::LookupCombo", "", false);
    row("cbProcedencia", "QCheckBox", "Procedência", true);
    row("lcProcedenciaPesq", "corvelle::app::LookupCombo", "", false);
    row("cbConvenio", "QCheckBox", "Convênio", true);
    row("lcConvenioPesq", "corvelle::app::LookupCombo", "", false);
    row("cbEtapa", "QCheckBox", "Etapa", true, true);
    row("lcEtapaPesq", "QComboBox", "Entrega", true);
    row("cbTipoExame", "QCheckBox", "Tipo exame", true);
    row("lcTipoExamePesq", "corvelle::app::LookupCombo", "", false);
    row("cbRecepcao", "QCheckBox", "Recepção", true);
    row("dtReceInic", "QDateEdit", "", false);
    row("dtReceFina", "QDateEdit", "", false);
    row("cbLiberacao", "QCheckBox", "Liberação", true, true);
    row("dtLibeInic", "QDateEdit", "", true);
    row("dtLibeFina", "QDateEdit", "", true);
    row("cbExame", "QCheckBox", "Exame", true);
    row("edExameDeI", "QLineEdit", "", false);
    row("edExameAI", "QLineEdit", "", false);
    row("bbPreencher", "QPushButton", "Listar", true);
    row("cbJaEnviados", "QCheckBox", "Incluir exames já enviados", true);
    row("edLocalizar", "QLineEdit", "", true);
    row("SrcList", "QListWidget", "", true);
    row("lbContDisp", "QLabel", "0 registro(s).", true);
    // The four move buttons start disabled, with both lists empty.
    row("BtnInclude", "QPushButton", ">", false);
    row("BtnIncAll", "QPushButton", ">>", false);
    row("BtnExclude", "QPushButton", "<", false);
    row("BtnExAll", "QPushButton", "<<", false);
    row("DstList", "QListWidget", "", true);
    row("lbContSel", "QLabel", "0 registro(s).", true);
    row("lcModeloForcadoEmail", "corvelle::app::LookupCombo", "", true);
    row("bbExportar", "QPushButton", "Executar Geração", true);
    row("cbArquivoMorto", "QCheckBox", "Enviar para arquivo morto", true);
    // The path field shows the path written to TALVORA.INI in controls().
    row("edCaminhoBanco", "QLineEdit", m_db->path(), true);
    row("bbCaminhoBanco", "QToolButton", "...", true);
    row("edURL", "QLineEdit", "", true);
    row("edUsuario", "QLineEdit", "", true);
    row("edSenha", "QLineEdit", "", true);
    row("bbSalvarIni", "QPushButton", "Salvar Configuração", true);
    row("gbPesquisa", "QGroupBox", "Pesquisa", true);
    row("gbSelecao", "QGroupBox", "Seleção dos Exames", true);
    row("gbResumo", "QGroupBox", "Resumo", true);
}

// Every control by its name, as the search, the export and stored layouts find it; on a
// database without configuration values or options, so captions are the designed ones.
void TstMainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, ticked);

    // Each row starts its own program folder and window, so no row sees another row's state.
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    auto *w = started.window->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    // For the project's own combo, className() gives the name with its namespace, as the rows
    // spell it.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    QCOMPARE(captionOf(w), caption);
    QCOMPARE(w->isEnabled(), enabled);
    if (auto *box = qobject_cast<QCheckBox *>(w))
        QCOMPARE(box->isChecked(), ticked);
}

void TstMainWindow::startupState()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    program.writeIni("URL", "https://unimed.example/registro");
    program.writeIni("USUARIO", "lab");
    program.writeIni("SENHA", "s3nha");
    // The four values written above are expected back in the configuration fields.
    StartedProgram started(program);
    auto &w = *started.window;
    // Any message box at start-up fails the test, with the boxes' texts as the failure message.
    QVERIFY2(started.boxes.boxes().empty(), qPrintable(started.boxes.texts().join('\n')));

    QCOMPARE(w.objectName(), QString("fmMain"));
    // The date in the title is the program file's modification date set by ProgramFolder, 18 April
    // 2018, not the clock's 18 March 2024.
    QCOMPARE(w.windowTitle(), QString("Integração Talvora - Unimed - Data: 18/04/2018 - Versão: 1.0"));
    QCOMPARE(w.pcGeral->currentWidget(), w.tsExpo);
    QCOMPARE(w.pcGeral->tabText(0), QString("Exportação"));
    QCOMPARE(w.pcGeral->tabText(1), QString("Configuração"));

    QVERIFY(w.cbEtapa->isChecked());
    // Index 6 of the eight stages is "Entrega".
    QCOMPARE(w.lcEtapaPesq->currentIndex(), 6);
    QCOMPARE(w.lcEtapaPesq->currentText(), QString("Entrega"));
    QCOMPARE(w.lcEtapaPesq->count(), 8);
    QVERIFY(w.lcEtapaPesq->isEditable());

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(571, 543)); // the layout needs no more than the designed size
    const QDate today(2024, 3, 18);
    QVERIFY(w.cbLiberacao->isChecked());
    // The dates come from the fixed clock, 18 March 2024: each range starts 30 days back, on 17
    // February 2024, shown as dd/MM/yyyy.
    QCOMPARE(w.dtLibeInic->date(), today.addDays(-30));
    QCOMPARE(w.dtLibeFina->date(), today);
    QVERIFY(w.dtLibeInic->isEnabled() && w.dtLibeFina->isEnabled());
    QVERIFY(!w.cbRecepcao->isChecked());
    QCOMPARE(w.dtReceInic->date(), today.addDays(-30));
    QCOMPARE(w.dtReceFina->date(), today);
    QVERIFY(!w.dtReceInic->isEnabled() && !w.dtReceFina->isEnabled());
    QCOMPARE(w.dtLibeInic->text(), QString("17/02/2024"));

    QCOMPARE(w.SrcList->count(), 0);
    QCOMPARE(w.DstList->count(), 0);
    QCOMPARE(w.lbContDisp->text(), QString("0 registro(s)."));
    QCOMPARE(w.lbContSel->text(), QString("0 registro(s)."));
    // The progress bars and the export label stay hidden until an export runs.
    QVERIFY(w.Gauge1->isHidden());
    QVERIFY(w.gaExportar->isHidden());
    QVERIFY(w.lbExportar->isHidden());
    QVERIFY(w.mmResumo->isReadOnly() && w.mmErro->isReadOnly());
    QCOMPARE(w.gbResumo->height(), 141);
    QCOMPARE(w.edLocalizar->toolTip(), QString("Digite o expressão para localiza-la"));

    QCOMPARE(w.edCaminhoBanco->text(), m_db->path());
    QCOMPARE(w.edURL->text(), QString("https://unimed.example/registro"));
    QCOMPARE(w.edUsuario->text(), QString("lab"));
    QCOMPARE(w.edSenha->text(), QString("s3nha"));
    // The password field shows the password in plain text.
    QCOMPARE(w.edSenha->echoMode(), QLineEdit::Normal);

    // The lookup lists and the data module's lists are open.
    for (db::Dataset *d : {&w.quMedicos, &w.quProcedencias, &w.quConvenio, &w.quTiposExame, &started.dm->quSiglas,
                           &started.dm->quConvenios, &started.dm->quProcedencias, &started.dm->quModeloLaudo})
        QVERIFY2(d->isOpen(), qPrintable(d->name()));
    // The counts follow the lookup rows: three doctors, two of each other list and two laudo
    // models.
    QCOMPARE(w.lcMedicoPesq->rowCount(), 3);
    QCOMPARE(w.lcProcedenciaPesq->rowCount(), 2);
    QCOMPARE(w.lcConvenioPesq->rowCount(), 2);
    QCOMPARE(w.lcTipoExamePesq->rowCount(), 2);
    QCOMPARE(w.lcModeloForcadoEmail->rowCount(), 2);
    QVERIFY(w.Registro);
}

void TstMainWindow::optionOfTheDefaultModel_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("shown");
    // Option rcModLaud of OPCOES holds the model's name as text.
    QTest::newRow("stored") << "insert into OPCOES (CHAVE, VALOR) values ('rcModLaud', 'Laudo Resumido');"
                            << "Laudo Resumido";
    // With no row, the field is empty.
    QTest::newRow("never stored") << "" << "";
    // A name that none of the TEMPLATES rows bear is still shown as stored.
    QTest::newRow("not a laudo model") << "insert into OPCOES (CHAVE, VALOR) values ('rcModLaud', 'Antigo');"
                                       << "Antigo";
}

// "Usar modelo:" shows option 180 as stored, whether or not it names one of the models.
void TstMainWindow::optionOfTheDefaultModel()
{
    QFETCH(QString, rows);
    QFETCH(QString, shown);
    // Each row gets its own database, since the option rows differ between rows.
    LabDatabase db(apptest::LookupRows + rows);
    ProgramFolder program;
    program.writeIni("CaminhoBanco", db.path());
    StartedProgram started(program);
    QVERIFY2(started.boxes.boxes().empty(), qPrintable(started.boxes.texts().join('\n')));
    QCOMPARE(started.window->lcModeloForcadoEmail->text(), shown);
    // Reading the option stored it when it was missing.
    const db::ResultSet rs = started.dm->ConsultaMultiUso("select count(*) from OPCOES where CHAVE = 'rcModLaud'");
    // Exactly one row: a missing option was inserted once at start-up, and a stored one was not
    // added a second time.
    QCOMPARE(rs.rows()[0][0].toInt(), 1);
}

void TstMainWindow::firstRunWithoutConfigurationFile()
{
    // No TALVORA.INI is written, so the database path is empty.
    ProgramFolder program;
    StartedProgram started(program);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The connection's error, then the window creation's, both in the standard error box.
    const auto &boxes = started.boxes.boxes();
    // Two error boxes, each with the program's caption and some text.
    QCOMPARE(boxes.size(), size_t(2));
    for (const auto &box : boxes) {
        QCOMPARE(box.icon, platform::MessageIcon::Error);
        QCOMPARE(box.caption, QString("Corvelle"));
        QVERIFY(!box.text.isEmpty());
    }
    // Without a connection the title is the short one, with no date or version.
    QCOMPARE(w.windowTitle(), QString("Integração Unimed"));
    for (QLineEdit *e : {w.edCaminhoBanco, w.edURL, w.edUsuario, w.edSenha})
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    // Starting does not create the file.
    QVERIFY(!QFile::exists(program.iniPath()));

    w.edCaminhoBanco->setText("servidor:/dados/talvora.fdb");
    w.edURL->setText("https://unimed.example/registro");
    w.edUsuario->setText("lab");
    w.edSenha->setText("");
    QTest::mouseClick(w.bbSalvarIni, Qt::LeftButton);
    QCOMPARE(started.boxes.boxes().size(), size_t(2)); // no confirmation
    // Under [GERAL] the four keys are written in upper case, each line ends with CR LF, and an
    // empty password still gets its line.
    QCOMPARE(iniText(program.iniPath()), QString("[GERAL]\r\n"
                                                 "CAMINHOBANCO=servidor:/dados/talvora.fdb\r\n"
                                                 "URL=https://unimed.example/registro\r\n"
                                                 "USUARIO=lab\r\n"
                                                 "SENHA=\r\n"));
}

void TstMainWindow::unreachableDatabase()
{
    ProgramFolder program;
    // A path in the program's folder where no file exists.
    program.writeIni("CaminhoBanco", program.folder + "nao-existe.fdb");
    program.writeIni("URL", "https://unimed.example/registro");
    program.writeIni("USUARIO", "lab");
    program.writeIni("SENHA", "s3nha");
    StartedProgram started(program);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QString("Integração Unimed"));
    // One box from the connection and one from the window's creation, as on a first run.
    QCOMPARE(started.boxes.boxes().size(), size_t(2));
    // Both name the file and say in Portuguese what is wrong before the engine's own words.
    const QString file = program.folder + "nao-existe.fdb";
    QVERIFY2(started.boxes.texts()[0].startsWith("Não foi possível abrir o banco de dados \"" + file + '"'),
             qPrintable(started.boxes.texts()[0]));
    QVERIFY2(started.boxes.texts()[1].startsWith("Sem conexão com o banco de dados. Não foi possível abrir o "
                                                 "banco de dados \"" + file + '"'),
             qPrintable(started.boxes.texts()[1]));
    // The lookup queries stay closed and their combos empty.
    QVERIFY(!w.quMedicos.isOpen());
    QCOMPARE(w.lcMedicoPesq->rowCount(), 0);
    // "Listar" without a database says so with the file's name as well.
    QTest::mouseClick(w.bbPreencher, Qt::LeftButton);
    QCOMPARE(started.boxes.boxes().size(), size_t(3));
    // Two CRs join the general message and the connection's error.
    QVERIFY2(started.boxes.texts()[2].startsWith("Ocorreu algum erro\r\rSem conexão com o banco de dados. "
                                                 "Não foi possível abrir o banco de dados \"" + file + '"'),
             qPrintable(started.boxes.texts()[2]));
    // The dates are set at the first display all the same.
    QCOMPARE(w.dtLibeFina->date(), QDate(2024, 3, 18));

    // The file's values stay in the fields, so correcting the path alone keeps the others.
    QCOMPARE(w.edURL->text(), QString("https://unimed.example/registro"));
    w.edCaminhoBanco->setText(m_db->path());
    w.bbSalvarIniClick();
    const platform::IniFile ini(program.iniPath());
    // Each value is read back from the file, not from the window.
    QCOMPARE(ini.readString("GERAL", "CAMINHOBANCO"), m_db->path());
    QCOMPARE(ini.readString("GERAL", "URL"), QString("https://unimed.example/registro"));
    QCOMPARE(ini.readString("GERAL", "USUARIO"), QString("lab"));
    QCOMPARE(ini.readString("GERAL", "SENHA"), QString("s3nha"));
    // The connection is not opened again until the program starts anew.
    QVERIFY(!started.dm->connected());
}

void TstMainWindow::savingReportsTheFileThatCannotBeWritten()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    // This start had no boxes, so the single box below comes from saving.
    QVERIFY(started.boxes.boxes().empty());
    // The program's folder has gone away by the time the operator saves.
    QVERIFY(QDir(program.dir.path()).removeRecursively());
    started.window->edURL->setText("https://unimed.example/registro");
    QTest::mouseClick(started.window->bbSalvarIni, Qt::LeftButton);
    QCOMPARE(started.boxes.boxes().size(), size_t(1));
    const auto &box = started.boxes.boxes()[0];
    QCOMPARE(box.icon, platform::MessageIcon::Error);
    // The text names the full path of the file that could not be written.
    QCOMPARE(box.text, "Unable to write to " + program.folder + "TALVORA.INI");
}

void TstMainWindow::enterSavesOnlyOnTheConfigurationTab()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    w.edURL->setText("https://unimed.example/registro");
    // Return on the export tab saves nothing: the URL is still unset in the file.
    w.edLocalizar->setFocus();
    QTest::keyClick(w.edLocalizar, Qt::Key_Return);
    QCOMPARE(platform::IniFile(program.iniPath()).readString("GERAL", "URL"), QString());

    w.pcGeral->setCurrentWidget(w.tsConf);
    w.edSenha->setFocus();
    // The same key on the configuration tab saves, and the URL is now in the file.
    QTest::keyClick(w.edSenha, Qt::Key_Return);
    QCOMPARE(platform::IniFile(program.iniPath()).readString("GERAL", "URL"), QString("https://unimed.example/registro"));
}

// The filter panel and the lists work in the window: with the start-up filters, "Listar"
// finds the exam released yesterday and ">>" chooses it.
void TstMainWindow::searchAndListsAreBound()
{
    LabDatabase db(apptest::LookupRows);
    testing::ExamRows exam;
    exam.number = "AP24/00001";
    // Released 17 March 2024, the day before the fixed clock, inside the start-up liberation range
    // of the last 30 days.
    exam.released = QDateTime(QDate(2024, 3, 17), QTime(10, 0));
    exam.doctorCrm = "45678"; // the lookup rows already hold 12345
    testing::insertExam(db.connection(), exam);
    // The test's own connection is closed before the program opens the same file.
    db.close();
    ProgramFolder program;
    program.writeIni("CaminhoBanco", db.path());
    StartedProgram started(program);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Both are set by the time the window is exposed.
    QVERIFY(w.lists && w.pesquisa);

    QTest::mouseClick(w.bbPreencher, Qt::LeftButton);
    QVERIFY2(started.boxes.boxes().empty(), qPrintable(started.boxes.texts().join('\n')));
    QCOMPARE(w.SrcList->count(), 1);
    QCOMPARE(w.SrcList->item(0)->text(), QString("AP24/00001"));
    // One exam in SrcList enables ">>".
    QVERIFY(w.BtnIncAll->isEnabled());
    QTest::mouseClick(w.BtnIncAll, Qt::LeftButton);
    // ">>" moves every listed exam to DstList, and the count label follows.
    QCOMPARE(w.lists->destinationExams(), QStringList{"AP24/00001"});
    QCOMPARE(w.lbContSel->text(), QString("1 registro(s)."));

    // Ticking a filter empties both lists and enables its value control.
    w.cbMedico->click();
    QVERIFY(w.lcMedicoPesq->isEnabled());
    // DstList held the chosen exam before cbMedico was ticked; it is now empty.
    QCOMPARE(w.DstList->count(), 0);
}

// "Executar Geração" runs the export's checks on the window's list and fields.
void TstMainWindow::exportIsBound()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    auto &w = *started.window;
    QVERIFY(w.exportacao);
    QTest::mouseClick(w.bbExportar, Qt::LeftButton);
    // With DstList empty the export stops at its first check, with a single warning titled
    // "Aviso".
    QCOMPARE(started.boxes.texts(), QStringList{"Nenhum exame selecionado!"});
    QCOMPARE(started.boxes.boxes()[0].caption, QString("Aviso"));

    started.boxes.clear();
    // With an exam chosen, the next check is on the empty URL field.
    w.DstList->addItem("AP24/00001");
    QTest::mouseClick(w.bbExportar, Qt::LeftButton);
    QCOMPARE(started.boxes.texts(), QStringList{"URL não preenchido!"});
}

// A run whose exams are all skipped still ends with the gauge full, through the window's own
// controls.
void TstMainWindow::gaugeFillsForSkippedExams()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    // Every question box is answered Yes.
    started.boxes.setDefaultAnswer(corvelle::platform::MessageButton::Yes);
    auto &w = *started.window;
    // No forced model is chosen.
    w.lcModeloForcadoEmail->setText(QString());
    w.edURL->setText("http://127.0.0.1:9/");
    // These three numbers are inserted into no database table.
    for (const char *n : {"AP24/99997", "AP24/99998", "AP24/99999"})
        w.DstList->addItem(n);
    QTest::mouseClick(w.bbExportar, Qt::LeftButton);
    // The run's end is still announced although every exam was skipped.
    QVERIFY2(started.boxes.texts().contains("Exportação finalizada!"), qPrintable(started.boxes.texts().join('\n')));
    // The maximum and the value both equal the three listed exams.
    QCOMPARE(w.gaExportar->maximum(), 3);
    QCOMPARE(w.gaExportar->value(), 3);
}

// A laudo that takes its time, as a long one does.
class SlowGenerator final : public corvelle::exporting::GeradorLaudo {
public:
    // Counts the call, sleeps 400 ms, then writes a minimal PDF to the folder, named by
    // NomeArquivoSeguro from the base.
    void GerarPDF(const QString &, const QString &, const QString &folder, const QString &base, const QString &,
                  bool) override
    {
        ++started;
        QThread::msleep(400);
        QFile pdf(folder + corvelle::platform::NomeArquivoSeguro(base) + QStringLiteral(".pdf"));
        if (pdf.open(QIODevice::WriteOnly))
            pdf.write("%PDF-1.4\n%%EOF\n");
    }
    // Read by the closer timer to find the moment when the first laudo is in flight.
    std::atomic_int started = 0;
};

// Closing the window while an export runs asks first; Yes lets the exam in flight end and
// closes the window then, without starting the next exam. The window stays responsive.
void TstMainWindow::closingDuringAnExportStopsAfterTheExam()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    started.boxes.setDefaultAnswer(corvelle::platform::MessageButton::Yes);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    SlowGenerator generator;
    w.exportacao->setGeradorLaudo(&generator);
    w.lcModeloForcadoEmail->setText(QString());
    w.edURL->setText("http://127.0.0.1:9/");
    for (int i = 1; i <= 3; ++i) {
        corvelle::testing::ExamRows exam;
        exam.number = QStringLiteral("AP24/0810%1").arg(i);
        // Each exam gets a patient of its own.
        exam.patientId = 810 + i;
        corvelle::testing::insertExam(m_db->connection(), exam);
        w.DstList->addItem(exam.number);
    }

    // Set once, at the first tick where exactly one laudo has started; later ticks return at once.
    bool searchLockedDuringRun = false;
    bool closeRefused = false;
    QTimer closer;
    closer.setInterval(20);
    // Fires every 20 ms while the click's export runs, which can happen only if the window's event
    // loop keeps turning. On the first tick with one laudo started it records the controls' state
    // and asks the window to close.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (generator.started.load() != 1 || searchLockedDuringRun)
            return;
        // During the run the search panel and the export button are disabled, and the stop button
        // is enabled.
        searchLockedDuringRun = !w.gbPesquisa->isEnabled() && !w.bbExportar->isEnabled() && w.bbParar->isEnabled();
        // close() returns false when the close is refused. The Yes answer asks to stop after the
        // current exam, which is still running.
        closeRefused = !w.close();
    });
    closer.start();
    // The checks after it expect the run to have ended by the time the click returns.
    QTest::mouseClick(w.bbExportar, Qt::LeftButton);
    closer.stop();

    QVERIFY(searchLockedDuringRun);
    QVERIFY(closeRefused);
    QVERIFY(started.boxes.texts().contains("Há uma exportação em andamento. Parar depois do exame atual e fechar?"));
    // Only the first exam's laudo was made; the run stopped before AP24/08102.
    QCOMPARE(generator.started.load(), 1);
    const QString summary = w.mmResumo->toPlainText();
    QVERIFY2(summary.contains("Exportação interrompida a pedido, antes do exame AP24/08102."), qPrintable(summary));
    // The window closes once the run has ended.
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(w.gbPesquisa->isEnabled());
}

// "Verificar" through the window: the rows go to "Resultados", which is shown; a service that
// does not answer is told once; nothing is sent.
void TstMainWindow::verificarFillsTheResults()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    auto &w = *started.window;
    corvelle::testing::ExamRows ok;
    ok.number = QStringLiteral("AP24/08201");
    ok.patientId = 821;
    corvelle::testing::insertExam(m_db->connection(), ok);
    corvelle::testing::ExamRows noCard = ok;
    noCard.number = QStringLiteral("AP24/08202");
    noCard.patientId = 822;
    noCard.card = QString();
    corvelle::testing::insertExam(m_db->connection(), noCard);
    w.edURL->setText("http://127.0.0.1:9/");
    // ok has a card number; noCard's is empty, so it is blocked.
    w.DstList->addItems({ok.number, noCard.number});
    QTest::mouseClick(w.bbVerificar, Qt::LeftButton);

    QCOMPARE(w.pcGeral->currentWidget(), w.tsResultados);
    // One row per exam in DstList, in the list's order.
    QCOMPARE(w.tbResultados->rowCount(), 2);
    // Column 1 holds the exam number, column 4 the state and column 5 the reason.
    QCOMPARE(w.tbResultados->item(0, 1)->text(), ok.number);
    QCOMPARE(w.tbResultados->item(0, 4)->text(), QString("pronto para envio"));
    QCOMPARE(w.tbResultados->item(1, 4)->text(), QString("bloqueado"));
    QCOMPARE(w.tbResultados->item(1, 5)->text(), QString("sem numero da carteira."));
    // A single box for the service that did not answer, not one per exam.
    QCOMPARE(started.boxes.texts().size(), 1);
    QVERIFY(started.boxes.texts().first().startsWith("Verificação: o serviço em 127.0.0.1 não respondeu"));
}

void TstMainWindow::reportFormOnFirstDisplay()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    auto &w = *started.window;
    // The report form is made at the first display, not when the window is built.
    QVERIFY(!w.fmRelatorios);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.fmRelatorios);
    QVERIFY(w.geradorLaudo);
    // What the export asks of it: the laudo of an exam whose signed PDF is not archived.
    corvelle::testing::ExamRows exam;
    exam.number = QStringLiteral("AP24/07001");
    corvelle::testing::insertExam(m_db->connection(), exam);
    const QString temp = program.folder + QStringLiteral("TEMP/");
    QVERIFY(QDir().mkpath(temp));
    // Writes to TEMP with the exam number as base. In the file name the slash becomes an
    // underscore, so AP24/07001 gives AP24_07001.pdf.
    w.geradorLaudo->GerarPDF(exam.number, QStringLiteral("L"), temp, exam.number, QString(), false);
    QFile pdf(temp + QStringLiteral("AP24_07001.pdf"));
    // On failure, the boxes' texts give the reason.
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(started.boxes.texts().join(u'\n')));
    // The file starts with the PDF header.
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
}

void TstMainWindow::visualizarLaudoShowsWhatWouldBeSent()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    // PastaBase places the archive under base/ in the program folder; the test puts signed laudos
    // in its "Laudos PDF" subfolder.
    program.writeIni("PastaBase", program.folder + QStringLiteral("base/"));
    StartedProgram started(program);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    corvelle::testing::ExamRows rendered;
    rendered.number = QStringLiteral("AP24/07101");
    rendered.patientId = 7101;
    corvelle::testing::ExamRows archived = rendered;
    archived.number = QStringLiteral("AP24/07102");
    archived.patientId = 7102;
    corvelle::testing::ExamRows unreleased = rendered;
    unreleased.number = QStringLiteral("AP24/07103");
    unreleased.patientId = 7103;
    // Stage M: not yet released.
    unreleased.stage = QStringLiteral("M");
    for (const auto &exam : {rendered, archived, unreleased})
        corvelle::testing::insertExam(m_db->connection(), exam);
    // The archive holds a signed laudo of the second exam (here one the program made).
    const QString archive = program.folder + QStringLiteral("base/Laudos PDF/");
    QVERIFY(QDir().mkpath(archive));
    w.geradorLaudo->GerarPDF(archived.number, QStringLiteral("L"), archive, archived.number, QString(), false);
    QVERIFY(QFile::exists(archive + QStringLiteral("AP24_07102.pdf")));
    // Row 0 has no archived PDF, row 1 has one, row 2 is unreleased.
    w.SrcList->addItems({rendered.number, archived.number, unreleased.number});

    // The button, on the exam chosen in a list: the laudo rendered as the export would.
    w.SrcList->setCurrentRow(0);
    QTest::mouseClick(w.bbVisualizarLaudo, Qt::LeftButton);
    QVERIFY2(w.previewWindow && w.previewWindow->isVisible(), qPrintable(started.boxes.texts().join(u'\n')));
    // The previewer holds the rendered laudo, whose first page shows the exam number.
    const auto &renderedPages = w.previewWindow->ppViewer1->document().pages;
    QVERIFY(!renderedPages.empty());
    QVERIFY(renderedPages.front().texts().contains(rendered.number));
    QCOMPARE(w.previewWindow->windowTitle(), QStringLiteral("Relatórios"));

    // The signed PDF of the archive, as it would be sent.
    w.SrcList->setCurrentRow(1);
    QTest::mouseClick(w.bbVisualizarLaudo, Qt::LeftButton);
    const auto &archivedPages = w.previewWindow->ppViewer1->document().pages;
    // An archived PDF is shown as one page holding an image, and the status bar names the file.
    QCOMPARE(archivedPages.size(), size_t(1));
    QVERIFY(std::holds_alternative<corvelle::reports::engine::ImageItem>(archivedPages.front().items.at(0)));
    QVERIFY(w.previewWindow->pnlStatusBar->text().contains(QStringLiteral("AP24_07102.pdf")));

    // Ctrl + double-click: the laudo of that exam, which stays in its list; not yet released
    // and no permission to see it before release.
    QCOMPARE(started.boxes.texts(), QStringList());
    const QRect row = w.SrcList->visualItemRect(w.SrcList->item(2));
    // Ctrl with the double-click asks for the laudo instead of moving the exam.
    QTest::mouseDClick(w.SrcList->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
    QCOMPARE(w.SrcList->count(), 3);
    QCOMPARE(w.DstList->count(), 0);
    // The only box says that viewing before release is not allowed.
    QCOMPARE(started.boxes.texts(), QStringList{QStringLiteral("Não tem permissão para visualizar antes da liberação.")});
    // A plain double-click still moves the exam.
    const QRect first = w.SrcList->visualItemRect(w.SrcList->item(0));
    // The single click first makes row 0 current, then the double-click moves it to DstList.
    QTest::mouseClick(w.SrcList->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QTest::mouseDClick(w.SrcList->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QCOMPARE(w.DstList->count(), 1);
}

void TstMainWindow::closingTheWindowEndsTheProgram()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    StartedProgram started(program);
    started.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(started.window.get()));

    // The program's event loop, as main() runs it, must end when the window closes: no other
    // window (the hidden report form, a box) may keep it running. The guard only keeps a
    // failing test from hanging.
    bool endedByTheGuard = false;
    QTimer guard;
    // Fires once, after 60 s.
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [&] {
        endedByTheGuard = true;
        QCoreApplication::exit(1);
    });
    guard.start(60000);
    // The close is queued so that it runs once exec() has started the loop.
    QTimer::singleShot(0, started.window.get(), [&] { started.window->close(); });
    // exec() returns 0 when the loop ends as the window closes, and 1 when the guard ends it.
    const int exitCode = QCoreApplication::exec();
    // A guard ending means some other window kept the loop running.
    QVERIFY(!endedByTheGuard);
    QCOMPARE(exitCode, 0);
    QVERIFY(!started.window->isVisible());
}

// Pictures of both tabs at the designed size and enlarged, kept to look at after a run: each
// shows the whole window, and the two tabs differ.
void TstMainWindow::screenshots()
{
    ProgramFolder program;
    program.writeIni("CaminhoBanco", m_db->path());
    program.writeIni("URL", "https://unimed.example/RegistroResultadoExamePadrao");
    program.writeIni("USUARIO", "laboratorio");
    program.writeIni("SENHA", "s3nha");
    StartedProgram started(program);
    auto &w = *started.window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Sample rows so that the pictures show filled lists and memos.
    w.SrcList->addItems({"2024/000101", "2024/000102", "2024/000103"});
    w.DstList->addItems({"2024/000099"});
    w.mmResumo->appendPlainText("18/03/2024 14:07:09 - Enviando Exame:2024/000099");
    w.mmErro->appendPlainText("18/03/2024 14:07:10 - Exame:2024/000098 não enviado. - ERRO: Carteira inválida");

    // CORVELLE_BINARY_DIR comes from the build and names the build folder; the pictures stay there
    // after the run.
    const QString folder = QStringLiteral(CORVELLE_BINARY_DIR "/screenshots/");
    QVERIFY(QDir().mkpath(folder));
    // The designed size, then a larger one, to see how the layout grows.
    for (QSize size : {QSize(571, 543), QSize(860, 700)}) {
        w.resize(size);
        // Lets the resize take effect before the size is compared and the tabs are grabbed.
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), size); // the layout fits the designed size
        const QString suffix = QStringLiteral("-%1x%2.png").arg(size.width()).arg(size.height());
        w.pcGeral->setCurrentWidget(w.tsExpo);
        const QImage exportTab = w.grab().toImage();
        w.pcGeral->setCurrentWidget(w.tsConf);
        const QImage configurationTab = w.grab().toImage();
        // Each picture is the whole window with its tab drawn in it, not an empty frame.
        for (const QImage *picture : {&exportTab, &configurationTab}) {
            // Grabs are in device pixels: at a ratio of 2, a 571x543 window gives 1142x1086.
            QCOMPARE(picture->size(), size * w.devicePixelRatio());
            // One row of pixels a third of the way down. The picture counts as blank when every
            // pixel on that row equals the first one.
            const QImage line = picture->copy(0, picture->height() / 3, picture->width(), 1);
            int differing = 0;
            // Stops at the first pixel that differs from the first one.
            for (int x = 1; x < line.width() && differing == 0; ++x)
                differing += line.pixel(x, 0) != line.pixel(0, 0);
            QVERIFY2(differing > 0, "a blank picture");
        }
        // The two tabs must not give the same image.
        QVERIFY(exportTab != configurationTab);
        QVERIFY(exportTab.save(folder + "fmMain-exportacao" + suffix));
        QVERIFY(configurationTab.save(folder + "fmMain-configuracao" + suffix));
    }
    // Nothing of the filter panel is squeezed below what it needs at the designed size.
    w.resize(571, 543);
    w.pcGeral->setCurrentWidget(w.tsExpo);
    QCoreApplication::processEvents();
    // Only the visible direct children of the filter panel are checked against the width of their
    // minimum size hint.
    for (QWidget *c : w.gbPesquisa->findChildren<QWidget *>()) {
        if (c->isVisible() && c->parentWidget() == w.gbPesquisa)
            QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(c->objectName()));
    }
}

QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
