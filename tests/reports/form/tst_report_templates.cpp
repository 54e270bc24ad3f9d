// Stored layouts: a changed laudo layout saved and loaded back keeps its names, places and
// handler bindings and prints through the form's handlers; the catalogue's navigator works
// only with its permission; a file of another program is never written over.
#include "LaudoFixture.h"
#include "PopplerTools.h"
#include "reports/engine/Template.h"
#include "reports/form/TemplateCatalogue.h"
#include "reports/form/TemplateFile.h"
#include "reports/laudo/BuiltInLayouts.h"
#include "support/LabRows.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;
using Action = corvelle::reports::TfmRelatorios::NavigatorAction;

namespace {
// Exam number inserted by the round-trip test and printed through both the built-in layout and the
// stored template.
const QString exam = QStringLiteral("AP26/00040");

// Reads the whole file, or returns an empty array when it cannot be opened, so a missing file
// never equals the non-empty contents written in the foreign-file test.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each slot builds its own LaudoFixture, so templates, files, grants and message boxes never carry
// over from one test to the next.
class TstReportTemplates : public QObject {
    Q_OBJECT
private slots:
    void changedLayoutRoundTrips();
    void navigatorNeedsItsPermission();
    void insertMakesTheDefaultFirst();
    void insertingANameTwiceIsRefused();
    void foreignFileIsNotSavedOver();
    void switchingTemplatesNeedsItsPermission();
};

void TstReportTemplates::changedLayoutRoundTrips()
{
    LaudoFixture f;
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    // A TEMPLATES row with TIPO 3 lets renderLaudo find "Laudo da casa" by name; its file is that
    // name followed by the type, as in "Laudo da casa3.rtm".
    testing::insertRow(f.database.connection(), "TEMPLATES", {{"NOME", "Laudo da casa"}, {"TIPO", 3}});

    engine::Report layout = reports::builtInLaudoRep();
    auto *patient = layout.find<engine::TextComponent>(u"LaudoLbPaciente"_qs);
    QVERIFY(patient);
    patient->setCaption(u"Paciente (modelo da casa):"_qs);
    patient->setGeometry(QRectF(0, 36.5, 40, 4.4));
    const QString file = f.modelsFolder + u"Laudo da casa3.rtm"_qs;
    // saveTemplateFile reports failures through f.boxes, so the empty-boxes check at the end
    // covers this save as well as both prints.
    QVERIFY(reports::saveTemplateFile(layout, file, f.boxes));

    engine::Report loaded;
    QString error;
    QVERIFY2(engine::loadTemplate(loaded, file, &error), qPrintable(error));
    QCOMPARE(loaded.find<engine::TextComponent>(u"LaudoLbPaciente"_qs)->geometry(), QRectF(0, 36.5, 40, 4.4));
    // Handler bindings are stored by name for both a band event and a component event, and the
    // script must come back unchanged, or the loaded layout would print without the form's
    // handlers.
    QCOMPARE(loaded.band(u"LaudoMacroTitle"_qs)->handlerFor(engine::events::BeforePrint),
             u"LaudoMacroTitleBeforePrint"_qs);
    QCOMPARE(loaded.component(u"laMdagua"_qs)->handlerFor(engine::events::OnPrint), u"laMdaguaPrint"_qs);
    QCOMPARE(loaded.script(), layout.script());

    // The laudo printed through the template shows the sections the built-in layout shows.
    const QString builtIn = enginetest::pdfText(f.renderLaudo(exam));
    const QString throughTemplate = enginetest::pdfText(f.renderLaudo(exam, u"Laudo da casa"_qs));
    QVERIFY2(throughTemplate.contains(u"Paciente (modelo da casa):"_qs), qPrintable(throughTemplate));
    QVERIFY(!builtIn.contains(u"modelo da casa"_qs));
    // Presence is compared rather than required, so a section missing from both prints passes,
    // while one the template drops or adds fails.
    for (const QString &section : {u"Macroscopia"_qs, u"Microscopia"_qs, u"Conclusão"_qs,
                                   u"Assinado eletronicamente por:"_qs, u"Dr.(a)"_qs, u"Página"_qs})
        QCOMPARE(throughTemplate.contains(section), builtIn.contains(section));
    QVERIFY(f.boxes.texts().isEmpty());
}

void TstReportTemplates::navigatorNeedsItsPermission()
{
    LaudoFixture f;
    int asked = 0;
    reports::ReportFormHooks hooks;
    hooks.inputBox = [&asked](const QString &, const QString &) -> std::optional<QString> {
        ++asked;
        return u"Novo"_qs;
    };
    auto form = f.newForm(hooks);
    // Selecting report "L" makes the navigator act on type 3 templates, the type the catalogue is
    // queried with below.
    form->SelecionarRelatorio(u"L"_qs, {});
    // Without RelAltCmd the insert stops before the name is asked: no input box, no catalogue row
    // and no message.
    form->DBNavigator1Click(Action::Insert);
    QCOMPARE(asked, 0);
    QVERIFY(reports::TemplateCatalogue(f.dm).names(3).isEmpty());
    QVERIFY(f.boxes.texts().isEmpty()); // cancelled silently

    // The grant lands on the already open form, so the permission is checked at each click and not
    // when the form is created.
    f.grant(u"RelAltCmd"_qs);
    form->DBNavigator1Click(Action::Insert);
    QCOMPARE(asked, 1);
    // Inserting into an empty catalogue also adds the default "-Padrão-", listed first.
    QCOMPARE(reports::TemplateCatalogue(f.dm).names(3), (QStringList{u"-Padrão-"_qs, u"Novo"_qs}));
}

void TstReportTemplates::insertMakesTheDefaultFirst()
{
    LaudoFixture f;
    f.grant(u"RelAltCmd"_qs);
    reports::ReportFormHooks hooks;
    hooks.inputBox = [](const QString &title, const QString &prompt) -> std::optional<QString> {
        // Any other title or prompt answers as a cancel would, so a change in the form's wording
        // fails the test.
        if (title != u"Criar Novo Modelo"_qs || prompt != u"Qual o nome do modelo que deseja criar? "_qs)
            return std::nullopt;
        return u"Mama"_qs;
    };
    auto form = f.newForm(hooks);
    form->SelecionarRelatorio(u"L"_qs, {});
    form->DBNavigator1Click(Action::Insert);
    QVERIFY(reports::isOwnLayoutFile(f.modelsFolder + u"-Padrão-3.rtm"_qs));
    QVERIFY(reports::isOwnLayoutFile(f.modelsFolder + u"Mama3.rtm"_qs));
    QCOMPARE(form->lcTemplate.text(), u"Mama"_qs);
    QCOMPARE(form->LaudoRep.templateFileName(), f.modelsFolder + u"Mama3.rtm"_qs);

    // Deleting it keeps its file and makes the row that takes its place the template.
    f.boxes.setDefaultAnswer(platform::MessageButton::Yes);
    db::Dataset &list = form->data().dataset(u"quTemplates");
    // The empty loop only moves the dataset's cursor onto the "Mama" row so the Delete action
    // removes that row.
    for (list.first(); !list.eof() && list.text(u"NOME") != u"Mama"_qs; list.next()) {
    }
    form->DBNavigator1Click(Action::Delete);
    QCOMPARE(reports::TemplateCatalogue(f.dm).names(3), QStringList{u"-Padrão-"_qs});
    QVERIFY(QFile::exists(f.modelsFolder + u"Mama3.rtm"_qs));
    QCOMPARE(form->lcTemplate.text(), u"-Padrão-"_qs);
}

void TstReportTemplates::insertingANameTwiceIsRefused()
{
    LaudoFixture f;
    f.grant(u"RelAltCmd"_qs);
    testing::insertRow(f.database.connection(), "TEMPLATES", {{"NOME", "Mama"}, {"TIPO", 3}});
    reports::ReportFormHooks hooks;
    hooks.inputBox = [](const QString &, const QString &) -> std::optional<QString> { return u"Mama"_qs; };
    auto form = f.newForm(hooks);
    form->SelecionarRelatorio(u"L"_qs, {});
    form->DBNavigator1Click(Action::Insert);
    // The duplicate name gives exactly this message and nothing else: the catalogue keeps its
    // single row, no default is added and no file is written.
    QCOMPARE(f.boxes.texts(), QStringList{u"Já existe um relatório com o nome que você escolheu."_qs});
    QCOMPARE(reports::TemplateCatalogue(f.dm).names(3), QStringList{u"Mama"_qs});
    QVERIFY(!QFile::exists(f.modelsFolder + u"Mama3.rtm"_qs));
}

void TstReportTemplates::foreignFileIsNotSavedOver()
{
    LaudoFixture f;
    const QString file = f.modelsFolder + u"Mama3.rtm"_qs;
    // Three files of other formats: a binary one whose explicit length of 16 keeps its embedded
    // zero bytes, a text object description and a JSON document.
    for (const QByteArray &content : {QByteArray("TPF0\x0bTppReport\x00\x01\x02", 16),
                                      QByteArray("object ppReport1: TppReport\n  Units = utMillimeters\nend\n"),
                                      QByteArray("{\"format\": \"another-program\", \"version\": 1}")}) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        // Cleared each round so the comparison below sees only this round's message.
        f.boxes.clear();
        QVERIFY(!reports::saveTemplateFile(reports::builtInLaudoRep(), file, f.boxes));
        // The refused save must leave every byte of the foreign file as it was written.
        QCOMPARE(bytesOf(file), content);
        QCOMPARE(f.boxes.texts(), QStringList{u"O arquivo \""_qs + file
                                              + u"\" foi feito por outro programa e não será substituído."_qs});
    }
}

void TstReportTemplates::switchingTemplatesNeedsItsPermission()
{
    LaudoFixture f;
    auto form = f.newForm();
    // Without the permission the check is turned back off and the template lookup stays disabled,
    // with a message naming the permission.
    form->CheckBox1Click(true);
    QVERIFY(!form->CheckBox1);
    QVERIFY(!form->lcTemplate.isEnabled());
    QCOMPARE(f.boxes.texts(), QStringList{u"Você não tem a permissão \"Relatório: habilitar troca de modelo\""_qs});
    f.grant(u"HabilitarTrocaModeloCmd"_qs);
    f.boxes.clear();
    form->CheckBox1Click(true);
    QVERIFY(form->lcTemplate.isEnabled());
    // Turning the switch off needs no permission and shows no message.
    form->CheckBox1Click(false);
    QVERIFY(!form->lcTemplate.isEnabled());
    QVERIFY(f.boxes.texts().isEmpty());
}

// The test class is declared in this .cpp, so its moc output must be included here for Q_OBJECT to
// link.
QTEST_MAIN(TstReportTemplates)
#include "tst_report_templates.moc"
