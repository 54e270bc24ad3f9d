// The report form's data sources on a real lab database: what each declares, that each runs
// on the schema, that one exam brings all of its data through the master links, and when
// the sources open.
#include "ExamFixtures.h"
#include "ReportFixture.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;
using reportfixtures::fullExam;

// Checks the report form's data sources against a lab database that initTestCase fills once with
// the full exam and the orphan exam. Every test reads the shared fixture's sources: the datasets
// and pipelines it declares, name lookups and master links, each source's SQL run on its own, and
// the rows one exam brings through the master chain. The last three tests build their own sources
// with newSources, because openAll and selectExam leave the shared datasets open from one test to
// the next.
class TstReportSources : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void declaredSourcesAndPipelines();
    void pipelineNames_data();
    void pipelineNames();
    void masterPipelines_data();
    void masterPipelines();
    void labelLinesPipeline();

    void everySourceRunsOnTheSchema_data();
    void everySourceRunsOnTheSchema();
    void examThroughMasterLinks_data();
    void examThroughMasterLinks();
    void missingDoctorOriginAndInsurer();
    void pipelineValues();
    void examNumberIsBound();

    void stateWhenCreated();
    void pipelineOpensOnFirstUseAndStaysOpen();
    void reabrirConsultasKeepsClosedSourcesClosed();

private:
    // Shared by every test and created once, so open datasets and the selected exam carry over
    // between tests; that is why most tests call openAll and selectExam first.
    std::unique_ptr<ReportFixture> f;
};

void TstReportSources::initTestCase()
{
    f = std::make_unique<ReportFixture>();
    // The full exam fills every source; the orphan exam's requisition names a doctor code, 99999,
    // that matches no row, and missingDoctorOriginAndInsurer relies on it.
    reportfixtures::writeFullExam(f->database.connection());
    reportfixtures::writeOrphanExam(f->database.connection());
}

void TstReportSources::declaredSourcesAndPipelines()
{
    // 49 declared datasets; each must have fields and belong to trFBTalvora, and those with no
    // dataset pipeline over them are collected.
    QCOMPARE(f->sources->datasets().size(), size_t(49));
    QStringList withoutPipeline;
    for (db::Dataset *d : f->sources->datasets()) {
        QVERIFY2(!d->fields().empty(), qPrintable(d->name()));
        QCOMPARE(d->transaction().name(), QStringLiteral("trFBTalvora"));
        bool piped = false;
        // The dynamic_cast skips the text-file pipeline, which has no dataset, so only dataset
        // pipelines can count as piping d.
        for (engine::Pipeline *p : f->sources->pipelines().all())
            if (auto *dp = dynamic_cast<reports::DatasetPipeline *>(p); dp && &dp->dataset() == d)
                piped = true;
        if (!piped)
            withoutPipeline << d->name();
    }
    // The comparison is order-sensitive, so the two unpiped sources must also appear in
    // declaration order.
    QCOMPARE(withoutPipeline, (QStringList{u"quPatologista"_qs, u"quEtqLam"_qs}));
    QCOMPARE(f->sources->pipelines().all().size(), size_t(48)); // 47 over sources and the label lines
}

void TstReportSources::pipelineNames_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("source");
    // Most rows have a userName unlike the component name, and for "earlier conclusions" the
    // userName doesn't follow it at all. The rows from "same name" on share one name, so find must
    // work whichever name it is given.
    QTest::newRow("origin") << "pipeProcedencia" << "PipeProcedencia" << "quProcedencia";
    QTest::newRow("antibodies") << "ppAnticorpos" << "PipeAnticorpos" << "quAnticorpos";
    QTest::newRow("stains") << "ppColocaracaoEspecial" << "PipeColocaracaoEspecial" << "quColocaracaoEspecial";
    QTest::newRow("other techniques") << "ppOutrasTecnicas" << "PipeOutrasTecnicas" << "quOutrasTecnicas";
    QTest::newRow("patient's exams") << "ppPacienteExames" << "PacienteExames" << "quPacienteExames";
    QTest::newRow("earlier conclusions") << "ppConclusoesAnteriores" << "PacienteExames1" << "quConclusoesAnteriores";
    QTest::newRow("same name") << "PipeExames" << "PipeExames" << "quExames";
    QTest::newRow("batch entries") << "pipeLaudosDet" << "pipeLaudosDet" << "quLotesDet";
    QTest::newRow("procedures") << "pipeProcedimentos" << "pipeProcedimentos" << "quProcedimento";
    QTest::newRow("pending") << "pipeRelatoriosPendentes" << "pipeRelatoriosPendentes" << "quRelatorioPendentes";
}

void TstReportSources::pipelineNames()
{
    QFETCH(QString, component);
    QFETCH(QString, userName);
    QFETCH(QString, source);
    // pipeline() looks up by component name. The last two checks show that pipelines().find
    // accepts either name and returns the very same object.
    reports::DatasetPipeline *p = f->sources->pipeline(component);
    QVERIFY(p);
    QCOMPARE(p->name(), component);
    QCOMPARE(p->userName(), userName);
    QCOMPARE(p->dataset().name(), source);
    QCOMPARE(f->sources->pipelines().find(userName), p);
    QCOMPARE(f->sources->pipelines().find(component), p);
}

void TstReportSources::masterPipelines_data()
{
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QString>("master");
    // The links form chains two levels deep, for example PipeExames to PipeRequisicoes to
    // PipeMedicos. Rows with an empty master are top-level pipelines.
    QTest::newRow("requisition") << "PipeRequisicoes" << "PipeExames";
    QTest::newRow("macroscopy") << "PipeMacroscopias" << "PipeExames";
    QTest::newRow("microscopy") << "PipeMicroscopias" << "PipeExames";
    QTest::newRow("conclusion") << "PipeConclusoes" << "PipeExames";
    QTest::newRow("batch entries") << "pipeLaudosDet" << "PipeExames";
    QTest::newRow("per piece") << "pipeDescricaoPorPeca" << "PipeExames";
    QTest::newRow("doctor") << "PipeMedicos" << "PipeRequisicoes";
    QTest::newRow("patient") << "PipePacientes" << "PipeRequisicoes";
    QTest::newRow("macro images") << "PipeImagensMacro" << "PipeMacroscopias";
    QTest::newRow("fragments") << "PipeFragmentos" << "PipeMacroscopias";
    QTest::newRow("micro images") << "PipeImagensMicro" << "PipeMicroscopias";
    QTest::newRow("conclusion images") << "PipeImagensConc" << "PipeConclusoes";
    QTest::newRow("exam: none") << "PipeExames" << "";
    QTest::newRow("exam images: none") << "PipeImagens" << "";
    QTest::newRow("every macro image: none") << "PipeImagensMacroTODAS" << "";
    QTest::newRow("insurer: none") << "pipeConvenios" << "";
}

void TstReportSources::masterPipelines()
{
    QFETCH(QString, pipeline);
    QFETCH(QString, master);
    reports::DatasetPipeline *p = f->sources->pipeline(pipeline);
    QVERIFY(p);
    // A missing master becomes an empty QString, so the "none" rows compare equal to "".
    QCOMPARE(p->master() ? p->master()->name() : QString(), master);
}

void TstReportSources::labelLinesPipeline()
{
    // The label-lines pipeline reads a text file, not a dataset, so it is reached through its own
    // accessor rather than pipeline().
    engine::TextFilePipeline &p = f->sources->pptpCapsEtq();
    QCOMPARE(p.name(), QStringLiteral("pptpCapsEtq"));
    QCOMPARE(p.userName(), QStringLiteral("tpCapsEtq"));
    QCOMPARE(f->sources->pipelines().find(QStringLiteral("tpCapsEtq")), &p);
    QList<QPair<QString, int>> fields;
    for (const auto &fd : p.fields())
        fields.append(qMakePair(fd.name, fd.width));
    // Field names, order and widths (13, 10, 10) must all match.
    QCOMPARE(fields, (QList<QPair<QString, int>>{{u"Número"_qs, 13}, {u"Cápsula"_qs, 10}, {u"Local"_qs, 10}}));
}

void TstReportSources::everySourceRunsOnTheSchema_data()
{
    QTest::addColumn<QString>("source");
    // One row per declared dataset, named after it, so a failure names the broken source.
    for (db::Dataset *d : f->sources->datasets())
        QTest::newRow(qPrintable(d->name())) << d->name();
}

// Each text runs as it stands, and every declared column is one the text selects.
void TstReportSources::everySourceRunsOnTheSchema()
{
    QFETCH(QString, source);
    // openAll and selectExam first give every source the exam's parameters. The source is then
    // closed and reopened alone, so an exception from its own SQL becomes this row's failure
    // message instead of leaving the slot.
    f->openAll();
    f->sources->selectExam(fullExam);
    db::Dataset &d = f->ds(source);
    d.close();
    try {
        d.open();
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QVERIFY(d.isOpen());

    // A second, independent run in its own transaction, with every parameter set to a default
    // Value, shows the text executes as it stands and yields the result columns to compare.
    db::Transaction tx(f->dm.dbFBTalvora);
    db::Statement statement(tx, d.sql());
    for (const QString &p : statement.parameterNames())
        statement.set(p, db::Value());
    const db::ResultSet rs = statement.execute(tx);
    tx.commit();
    // Only fields of kind Data must be selected by the text; fields of any other kind are skipped.
    for (const db::FieldDef &field : d.fields())
        if (field.kind == db::FieldKind::Data)
            QVERIFY2(rs.indexOf(field.name) >= 0, qPrintable(source + u'.' + field.name));
}

void TstReportSources::examThroughMasterLinks_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("values");

    // Held once because the same signer appears in several rows.
    const QString helena = QStringLiteral("Dra. Helena Magalhães Tavares");
    // The helper turns UTF-8 literals into QStrings so each row fits on one line.
    auto row = [](const char *name, const char *source, const char *field, const QStringList &values) {
        QTest::newRow(name) << QString::fromUtf8(source) << QString::fromUtf8(field) << values;
    };
    row("exam", "quExames", "NUMEXAME", {fullExam});
    row("exam type", "quExames", "TIPOEXAME", {u"Anatomopatológico"_qs});
    // ENTRA is declared 150 wide (pipelineValues checks it), so longer stored text comes back as
    // exactly 150 x's.
    row("exam text cut to 150", "quExames", "ENTRA", {QString(150, u'x')});
    row("batch name lookup", "quExames", "nfLoteNome", {u"L1"_qs});
    row("batch date lookup", "quExames", "nfLoteData", {u"10/08/2024"_qs});
    row("batch pathologist lookup", "quExames", "nfPatologista", {u"HELENA"_qs});
    row("requisition", "quRequisicoes", "NUMEXAME", {fullExam});
    row("patient", "quPacientes", "NOME", {u"Maria da Conceição Simões"_qs});
    row("requesting doctor", "quMedicos", "NOME", {u"Dr. João Gonçalves"_qs});
    row("assisting doctor", "quMedicoAuxiliar", "NOME", {u"Dra. Ana Auxiliar"_qs});
    row("origin", "quProcedencia", "NOME", {u"Clínica D'Ávila"_qs});
    row("insurer", "quConvenios", "NOME", {u"Unimed"_qs});
    row("company", "quEmpresa", "EMPR_TX_RAZAO_SOCIAL", {u"Laboratório Corvelle"_qs});
    row("macroscopies", "quMacroscopias", "PECA", {"1", "2", "3"});
    row("microscopies", "quMicroscopias", "PECA", {"1", "2"});
    row("conclusions", "quConclusoes", "PECA", {"1", "2"});
    // Read with the next two rows: of images 1, 2 and 3 only the one flagged F is left out, so a
    // null flag shows like T.
    row("macro images shown, null flag too", "quImagensMacro", "IMMA_NR_IMAGEM", {"1", "3"});
    row("every macro image", "quImagensMacroTODAS", "IMMA_NR_IMAGEM", {"1", "2", "3"});
    // Null values appear as the text <null> in column's output.
    row("every macro image's flag", "quImagensMacroTODAS", "IMMA_IN_EXIBIR", {"<null>", "F", "T"});
    row("micro images shown", "quImagensMicro", "IMMI_NR_IMAGEM", {"1"});
    row("every micro image", "quImagensMicroTODAS", "IMMI_NR_IMAGEM", {"1", "2"});
    row("conclusion images shown", "quImagensConc", "IMCO_NR_IMAGEM", {"2"});
    row("every conclusion image", "quImagensConcTODAS", "IMCO_NR_IMAGEM", {"1", "2"});
    row("exam images shown", "quImagens", "IMAGENS_ID", {"1"});
    row("fragments in order", "quFragmentos", "FRAG_NR_FRAGMENTO", {"1", "2"});
    row("fragment recut as words", "quFragmentos", "RECORTE", {u"Sim"_qs, u"Não"_qs});
    row("morphology", "quMorfo", "MORFOLOGIATEXTO", {u"Carcinoma basocelular"_qs});
    row("complete pieces once", "quDescricaoPorPeca", "PECA", {"1", "2"});
    // Only the first piece carries a fragment group; the second comes back null.
    row("first fragment's group", "quDescricaoPorPeca", "LOCALFRAGMENTO", {u"Pele"_qs, u"<null>"_qs});
    row("antibodies visible, in order", "quAnticorpos", "TECN_TX_NOME", {u"Ki-67"_qs, u"CD20"_qs});
    row("antibody place wide", "quAnticorpos", "STAT_TX_LOCAL", {u"Bancada"_qs, u"Bancada"_qs});
    row("stains visible", "quColocaracaoEspecial", "SOLI_NR_ORDEM", {"2"});
    row("stain place cut to 1", "quColocaracaoEspecial", "STAT_TX_LOCAL", {u"B"_qs});
    row("other techniques", "quOutrasTecnicas", "TECN_TX_NOME", {u"FISH"_qs});
    row("every signer in order", "quAssinaturasMultiplas", "NOME", {helena, u"Dr. Pedro Sem Sigla"_qs});
    // The line joins the name, " - CRM - " and the number; the second signer gets null, as the "no
    // council acronym" row shows.
    row("signature line", "quAssinaturasMultiplas", "NFASSINATURA",
        {helena + u" - CRM - 9876"_qs, u"<null>"_qs});
    row("first signer only", "quAssinatura", "NOME", {helena});
    row("second signer only", "quAssinatura2", "NOME", {u"Dr. Pedro Sem Sigla"_qs});
    row("no council acronym, no line", "quAssinatura2", "NFASSINATURA", {u"<null>"_qs});
    row("designated pathologist", "quPatologistaDesignado", "CRM", {u"4321"_qs});
    row("diary notes for the laudo", "quDiarioExibirnolaudoAssinado", "DIAR_NR_ID", {"1", "3"});
    row("diary note signer", "quDiarioExibirnolaudoAssinado", "NOME", {helena, helena});
    row("batch entries", "quLotesDet", "LOTENOME", {u"L1"_qs});
    row("batch pathologist", "quPatologista", "PATOLOGISTA", {u"HELENA"_qs});
    row("procedure", "quProcedimento", "NOME",
        {u"Procedimento diagnóstico em peça anatômica ou cirúrgica simples"_qs});
    // Four decimals in text form; pipelineValues reads the same value as a Currency field equal to
    // 5.0.
    row("procedure total in fee units", "quProcedimento", "VALOR_TOTAL", {u"5.0000"_qs});
    row("procedure table", "quProcedimento", "cfCampo25e54", {u"22"_qs});
    row("procedure count", "quQtdProcedimentos", "SOMAQTD", {"1"});
    row("material", "quMateriais", "OBS_CAD", {u"Pele"_qs});
    row("cytology", "quCitologia", "C14", {u"Amostra satisfatória"_qs});
    row("financial entry", "quLancamentos", "LANC_VL_LANCAMENTO", {u"120.50"_qs});
    row("workflow move", "quEnvioSubetapa", "SUBE_TX_DESCRICAO_SAIDA", {u"Macroscopia"_qs});
    row("export record", "quExamesEntradaSaida", "FERRAMENTA", {u"CORVELLE UNIMED"_qs});
    row("message", "quExamesMensagem", "MENSAGEM", {u"Ligar para o médico"_qs});
    row("patient's other exams", "quPacienteExames", "NUMEXAME", {reportfixtures::samePatientExam});
    row("earlier conclusions, one per piece", "quConclusoesAnteriores", "NUMEXAME",
        {reportfixtures::samePatientExam, reportfixtures::samePatientExam});
    // An empty list means the source returns no rows at all for this exam.
    row("coded descriptions: no parameters, no rows", "quDescCod", "DESCRICAO", {});
}

void TstReportSources::examThroughMasterLinks()
{
    QFETCH(QString, source);
    QFETCH(QString, field);
    QFETCH(QStringList, values);
    // Opening everything before selecting makes every source requery for fullExam, so each row's
    // values depend only on the master links.
    f->openAll();
    f->sources->selectExam(fullExam);
    QCOMPARE(ReportFixture::column(f->ds(source), field), values);
}

void TstReportSources::missingDoctorOriginAndInsurer()
{
    f->openAll();
    f->sources->selectExam(reportfixtures::orphanExam);
    // The exam, its requisition and its patient each still find one row. Only the lookups hanging
    // off the unmatched doctor code, origin and insurer come back empty.
    QCOMPARE(f->ds(u"quExames").recordCount(), 1);
    QCOMPARE(f->ds(u"quRequisicoes").recordCount(), 1);
    QCOMPARE(f->ds(u"quRequisicoes").text(u"MEDICOREQUISITANTE"), QStringLiteral("99999"));
    QCOMPARE(f->ds(u"quPacientes").recordCount(), 1);
    // These must be open yet empty, not closed; that is what lets PipeMedicos report eof while
    // PipeRequisicoes does not.
    for (const char *empty : {"quMedicos", "quProcedencia", "quConvenios"}) {
        db::Dataset &d = f->ds(QString::fromUtf8(empty));
        QVERIFY2(d.isOpen(), empty);
        QVERIFY2(d.isEmpty(), empty);
    }
    QVERIFY(f->sources->pipeline(u"PipeMedicos")->eof());
    QVERIFY(!f->sources->pipeline(u"PipeRequisicoes")->eof());
}

void TstReportSources::pipelineValues()
{
    f->openAll();
    f->sources->selectExam(fullExam);
    reports::DatasetPipeline *exames = f->sources->pipeline(u"PipeExames");
    // The lookup is case-insensitive: "numexame" finds NUMEXAME.
    QCOMPARE(exames->value(QStringLiteral("numexame")), QVariant(fullExam));
    // nfLoteData comes back as a QDate here, while the master-links rows see it in its text form
    // 10/08/2024.
    QCOMPARE(exames->value(QStringLiteral("nfLoteData")), QVariant(QDate(2024, 8, 10)));
    QCOMPARE(exames->value(QStringLiteral("DATALIBERACAO")).typeId(), QMetaType::QDateTime);
    // A NULL column and an unknown name both give an invalid QVariant.
    QVERIFY(!exames->value(QStringLiteral("EXAM_TX_OBSERVACAO")).isValid()); // NULL
    QVERIFY(!exames->value(QStringLiteral("NAO_EXISTE")).isValid());
    const engine::FieldDef data = exames->field(QStringLiteral("DATALIBERACAO"));
    QCOMPARE(data.type, engine::FieldType::DateTime);
    QCOMPARE(data.displayFormat, QStringLiteral("dd/mm/yy"));
    QCOMPARE(exames->field(QStringLiteral("ENTRA")).width, 150);
    QCOMPARE(exames->field(QStringLiteral("nfLoteNome")).width, 20);

    reports::DatasetPipeline *macro = f->sources->pipeline(u"PipeMacroscopias");
    // Three pieces. After first(), two next() calls reach the third record without eof; the third
    // call sets eof.
    QCOMPARE(macro->recordCount(), 3);
    macro->first();
    QCOMPARE(macro->value(QStringLiteral("PECA")), QVariant(qint64(1)));
    macro->next();
    macro->next();
    QVERIFY(!macro->eof());
    macro->next();
    QVERIFY(macro->eof());
    // Past the end the last record stays current, as the dataset's does.
    QCOMPARE(macro->value(QStringLiteral("PECA")), QVariant(qint64(3)));

    reports::DatasetPipeline *procedimentos = f->sources->pipeline(u"pipeProcedimentos");
    QCOMPARE(procedimentos->field(QStringLiteral("VALOR_TOTAL")).type, engine::FieldType::Currency);
    // The Currency value converts to the double 5.0, matching the text "5.0000" seen in the
    // master-links rows.
    QCOMPARE(procedimentos->value(QStringLiteral("VALOR_TOTAL")).toDouble(), 5.0);
}

// The exam number reaches the server as a value, never as part of the statement.
void TstReportSources::examNumberIsBound()
{
    f->openAll();
    // The quotes and the or-clause would match every exam if pasted into the statement text.
    f->sources->selectExam(QStringLiteral("x' or '1'='1"));
    QVERIFY(f->ds(u"quExames").isOpen());
    // An open but empty quExames shows that the whole string was compared as one exam number; the
    // dependent quRequisicoes stays empty too.
    QVERIFY(f->ds(u"quExames").isEmpty());
    QVERIFY(f->ds(u"quRequisicoes").isEmpty());
}

void TstReportSources::stateWhenCreated()
{
    // A fresh set of sources, apart from the shared one that earlier tests left open.
    auto sources = f->newSources();
    for (db::Dataset *d : sources->datasets())
        QVERIFY2(!d->isOpen(), qPrintable(d->name()));
    sources->openOnCreate();
    QStringList open;
    for (db::Dataset *d : sources->datasets())
        if (d->isOpen())
            open << d->name();
    // Exactly three sources open on creation, listed in declaration order. quExames opens with no
    // exam selected, so it is empty.
    QCOMPARE(open, (QStringList{u"quExames"_qs, u"quLotesDet"_qs, u"quPatologista"_qs}));
    QVERIFY(sources->dataset(u"quExames").isEmpty());
    // The CASE in quFragmentos is what turns the recut flag into the words checked by the
    // "fragment recut as words" row.
    QVERIFY(sources->dataset(u"quFragmentos").sql().contains(QStringLiteral("THEN 'Sim' ELSE 'Não' END")));
}

// A layout opens a closed pipeline's source when it starts; the guide-form rule of the
// requisition opens the four sources it reads; nothing else opens, and nothing closes again.
void TstReportSources::pipelineOpensOnFirstUseAndStaysOpen()
{
    auto sources = f->newSources();
    sources->openOnCreate();
    sources->selectExam(fullExam);
    engine::Pipeline *requisicoes = sources->pipelines().find(QStringLiteral("PipeRequisicoes"));
    // Found by name as a generic engine Pipeline; it starts closed even though its master's source
    // quExames is open.
    QVERIFY(requisicoes && !requisicoes->isOpen());
    requisicoes->open();
    QStringList open;
    for (db::Dataset *d : sources->datasets())
        if (d->isOpen())
            open << d->name();
    // The list follows declaration order, because it walks datasets(), not the order in which the
    // sources opened.
    QCOMPARE(open, (QStringList{u"quExames"_qs, u"quRequisicoes"_qs, u"quMedicos"_qs, u"quEmpresa"_qs,
                                u"quProcedencia"_qs, u"quConvenios"_qs, u"quLotesDet"_qs, u"quPatologista"_qs}));
    QCOMPARE(requisicoes->value(QStringLiteral("NUMEXAME")), QVariant(fullExam));

    // Switching exams requeries what is open without closing it. Sources never opened stay closed,
    // even quPacientes, whose pipeline hangs off PipeRequisicoes.
    sources->selectExam(reportfixtures::samePatientExam);
    QVERIFY(requisicoes->isOpen());
    QCOMPARE(requisicoes->value(QStringLiteral("NUMEXAME")), QVariant(reportfixtures::samePatientExam));
    QVERIFY(!sources->dataset(u"quPacientes").isOpen());
    QVERIFY(!sources->dataset(u"quMacroscopias").isOpen());
}

// ReabrirConsultas requeries only sources that are already open. A source opened by hand sees rows
// added after it opened, and closed sources stay closed.
void TstReportSources::reabrirConsultasKeepsClosedSourcesClosed()
{
    auto sources = f->newSources();
    sources->openOnCreate();
    sources->selectExam(fullExam);
    db::Dataset &resumo = sources->dataset(u"quLotesResu");
    // quLotesResu is not among the sources opened on creation, so it is opened here to make it one
    // of the open ones.
    resumo.open();
    const qsizetype before = resumo.recordCount();
    f->database.execute(QStringLiteral("insert into LOTES (NOME, LOTE_DT_LOTE) values ('L9', '2024-09-01')"));
    // The new batch is invisible until the source is requeried.
    QCOMPARE(resumo.recordCount(), before);
    sources->ReabrirConsultas();
    QCOMPARE(resumo.recordCount(), before + 1);
    // Removed again so the shared database keeps its LOTES rows for the tests that follow.
    f->database.execute(QStringLiteral("delete from LOTES where NOME = 'L9'"));

    QStringList open;
    for (db::Dataset *d : sources->datasets())
        if (d->isOpen())
            open << d->name();
    QCOMPARE(open, (QStringList{u"quExames"_qs, u"quLotesDet"_qs, u"quPatologista"_qs, u"quLotesResu"_qs}));
    // The selected exam survives the requery.
    QCOMPARE(sources->dataset(u"quExames").text(u"NUMEXAME"), fullExam);
    // The reopening order names 33 of the 49 sources, starting with quExames and ending with
    // quExamesMensagem.
    QCOMPARE(reports::ReportDataSources::ordemReabrirConsultas().size(), 33);
    QCOMPARE(reports::ReportDataSources::ordemReabrirConsultas().first(), QStringLiteral("quExames"));
    QCOMPARE(reports::ReportDataSources::ordemReabrirConsultas().last(), QStringLiteral("quExamesMensagem"));
}

QTEST_GUILESS_MAIN(TstReportSources)
#include "tst_report_sources.moc"
