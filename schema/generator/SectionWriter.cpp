/*
 * Writes the per-piece and per-exam detail rows of one demo exam: macroscopy, fragments,
 * microscopy, conclusion and morphology, then pictures, slide batches, extra techniques and the
 * cytology form. The constructor opens one TableWriter per table and keeps each in m_all. write
 * runs the steps in a fixed order on one transaction. A null macroAt, microAt or conclusionAt
 * means that stage has not been reached, and its rows are left out. m_nextImageId and
 * m_batchesWritten carry over between exams.
 */
#include "schema/generator/SectionWriter.h"

#include "schema/generator/RtfText.h"

#include "db/Transaction.h"

namespace corvelle::schema {

using db::Value;

// One memo in ten is stored as plain text: the '**' markers are dropped and the paragraphs joined
// with CRLF. A memo column therefore holds both forms.
db::Value memo(DemoRandom &random, const QStringList &paragraphs)
{
    if (random.chance(0.1)) {
        QStringList plain = paragraphs;
        for (QString &p : plain)
            p.remove(QStringLiteral("**"));
        return plain.join(QStringLiteral("\r\n"));
    }
    return talvoraRtf(paragraphs);
}

// Concatenates exam, letter, piece and picture number, then replaces each forbidden character with
// '_'. For exam '12/24', letter 'A', piece '1' and picture 2 the name is '12_24A12.jpg'.
QString pictureFileName(const QString &exam, const QString &letter, const QString &piece, int picture)
{
    static const QString forbidden = QStringLiteral(".\"/\\[]|<>+:=;,");
    QString name = exam + letter + piece + QString::number(picture);
    for (QChar &c : name)
        if (forbidden.contains(c))
            c = u'_';
    return name + QStringLiteral(".jpg");
}

SectionWriter::SectionWriter(db::Transaction &tx, const Catalogue &catalogue, ImagesFolder &images)
    : m_catalogue(catalogue), m_images(images)
{
    // m_all owns each TableWriter, and the returned raw pointer is kept in a member. The column
    // list order is the order in which insert values must be given.
    auto make = [&](const char *table, QStringList columns) {
        m_all.push_back(std::make_unique<TableWriter>(tx, QString::fromLatin1(table), std::move(columns)));
        return m_all.back().get();
    };
    m_macro = make("MACROSCOPIAS", {"NUMEXAME", "PECA", "MACR_DT_EXAME", "CESTA", "DESCRICAO", "REPRESENTACAO"});
    m_micro = make("MICROSCOPIAS", {"NUMEXAME", "PECA", "MICR_DT_EXAME", "DESCRICAO"});
    m_conclusion = make("CONCLUSOES", {"NUMEXAME", "PECA", "CONC_DT_CONCLUSAO", "DESCRICAO", "CODIGOTOP",
                                       "TOPOGRAFIACODIGO", "TOPOGRAFIA_TEXTO", "CODIGOREG", "REGIAOCODIGO",
                                       "REGIAOTEXTO"});
    m_morphology = make("MORFOLOGIA", {"NUMEXAME", "PECA", "CODIGO", "MORFOLOGIACODIGO", "MORFOLOGIATEXTO"});
    m_fragments = make("FRAGMENTOS", {"NUMEXAME", "MACROPECA", "FRAG_NR_FRAGMENTO", "GRUPO", "REGIAO", "RECORTE",
                                      "DESCRICAO", "QTD", "CAPSQTD"});
    m_imagesMacro = make("IMAGENSMACRO", {"NUMEXAME", "PECA", "IMMA_NR_IMAGEM", "DESCRICAO", "IMMA_IN_EXIBIR"});
    m_imagesMicro = make("IMAGENSMICRO", {"NUMEXAME", "PECA", "IMMI_NR_IMAGEM", "DESCRICAO", "IMMI_IN_EXIBIR"});
    m_imagesConclusion = make("IMAGENSCONC", {"NUMEXAME", "PECA", "IMCO_NR_IMAGEM", "DESCRICAO", "IMCO_IN_EXIBIR"});
    m_imagesExam = make("IMAGENS", {"IMAGENS_ID", "NUMEXAME", "TIPO", "PECA", "DESCRICAO", "IMCO_IN_EXIBIR"});
    m_batches = make("LOTES", {"NOME", "LOTE_DT_LOTE", "ESTADO", "PATOLOGISTA"});
    m_batchExams = make("LOTESDET", {"LOTENOME", "NUMEXAME", "LOTEDATA", "QTD", "ARQESP", "LAMARQ"});
    m_techniques = make("TEC_ADI_SOLICIT_E_RESULT",
                        {"NUMEXAME", "TECN_NR_ID", "SOLI_NR_ORDEM", "RESU_TX_RESULTADO", "SOLI_TX_PERCENTUAL",
                         "STAT_TX_LOCAL", "SOLI_TX_OBSERVACAO_PARA_TECNICO", "SOLI_TX_BLOCO", "SOLI_TX_TECNICO_RESP",
                         "SOLI_TX_SOLICITANTE", "SOLI_DT_ENTREGAR_ATE", "SOLI_DT_SOLICITACAO", "SOLI_DT_REALIZADO",
                         "SOLI_TX_CONTROLE", "SOLI_TX_VISIVEL_NO_LAUDO"});
    // NUMEXAME, C01 to C54 and CITOTECNICA make 56 columns, matching the 56 values that
    // writeCytology builds.
    QStringList cytology = {"NUMEXAME"};
    for (int i = 1; i <= 54; ++i)
        cytology << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
    cytology << QStringLiteral("CITOTECNICA");
    m_cytology = make("CITOLOGIAS", cytology);
}

void SectionWriter::collectRows(QMap<QString, qint64> &rows) const
{
    // Adds rather than assigns, so counts for a table already in the map accumulate.
    for (const auto &w : m_all)
        rows[w->table()] += w->rows();
}

qint64 SectionWriter::rows() const
{
    qint64 n = 0;
    for (const auto &w : m_all)
        n += w->rows();
    return n;
}

void SectionWriter::write(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    // All steps share random, so changing their order changes every value drawn later.
    writePieces(tx, random, exam);
    writeImages(tx, random, exam);
    writeBatch(tx, exam);
    writeTechniques(tx, random, exam);
    writeCytology(tx, random, exam);
}

void SectionWriter::writePieces(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    const bool cytologyType = plan.sigla == u"CV" || plan.sigla == u"PA";
    for (int i = 0; i < plan.pieces; ++i) {
        const PieceTexts &piece = exam.texts.pieces[size_t(i)];
        const int peca = i + 1;
        // An exam at macroscopy may not have described every piece yet.
        if (exam.macroAt.isNull() || (plan.stage == u'A' && i > 0 && random.chance(0.5)))
            break;
        // Values in a braced list are evaluated left to right, so the random draws follow column
        // order. Pieces are stamped four minutes apart: piece 3 gets macroAt plus 480 s.
        // REPRESENTACAO is 'S' 60% of the time, 'T' 28% and empty 12%.
        m_macro->insert(tx, {plan.number, peca, exam.macroAt.addSecs(i * 240),
                             cytologyType ? Value() : Value(QStringLiteral("C%1").arg(random.between(1, 40))),
                             memo(random, piece.macroscopy),
                             cytologyType ? Value() : Value(random.chance(0.6) ? "S" : random.chance(0.7) ? "T" : "")});
        // At most 3 groups, and never more than the piece has fragment labels, which keeps the
        // index into fragments in range. Cytology pieces get no groups.
        const int groups = cytologyType ? 0 : std::min<int>(int(piece.fragments.size()), random.between(1, 3));
        for (int f = 0; f < groups; ++f)
            m_fragments->insert(tx, {plan.number, peca, f + 1, QString(QChar(u'A' + i)),
                                     QString::number(f + 1), random.chance(0.05) ? "X" : "",
                                     piece.fragments[f], random.between(1, 4), random.between(1, 2)});
        if (exam.microAt.isNull())
            continue;
        m_micro->insert(tx, {plan.number, peca, exam.microAt.addSecs(i * 300), memo(random, piece.microscopy)});
        if (exam.conclusionAt.isNull())
            continue;
        // The region code comes from the first three characters of the topography code: 'C23.9'
        // gives 'C23', and the region text repeats the topography text.
        m_conclusion->insert(tx, {plan.number, peca, exam.conclusionAt, memo(random, piece.conclusion),
                                  piece.topographyCode, piece.topographyCode, piece.topography,
                                  piece.topographyCode.left(3), piece.topographyCode.left(3), piece.topography});
        if (plan.sigla == u"AP")
            m_morphology->insert(tx, {plan.number, peca, piece.morphologyCode, piece.morphologyCode,
                                      piece.morphology});
    }
}

void SectionWriter::writeImages(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    // Display flag: out of 20 outcomes, 1 gives 'F', 6 give 'T' and 13 leave it null.
    auto flag = [&random]() -> Value {
        const int r = random.below(20);
        return r == 0 ? Value("F") : r < 7 ? Value("T") : Value();
    };
    auto caption = [&random](const QString &what, int peca, int n) {
        return random.chance(0.5) ? Value(QStringLiteral("%1 - peça %2, imagem %3").arg(what).arg(peca).arg(n))
                                  : Value(talvoraRtf({QStringLiteral("%1 (peça %2)").arg(what).arg(peca)}));
    };
    // A picture row whose file went missing must still be handled: leave a few out on purpose.
    auto place = [&](const QString &file, PictureKind kind) {
        // In 3% of cases the row is written but no file is placed. Otherwise m_images.place also
        // receives a draw from below(4).
        if (!random.chance(0.03))
            m_images.place(file, kind, random.below(4));
    };
    // Only a quarter of AP exams get piece photographs. Micro pictures need microAt and a 60%
    // draw. A conclusion picture also needs conclusionAt and a 15% draw, so a failed step skips
    // every later one for that piece.
    const bool photographed = plan.sigla == u"AP" && random.chance(0.25);
    for (int i = 0; photographed && i < plan.pieces && !exam.macroAt.isNull(); ++i) {
        const int peca = i + 1;
        for (int n = 1, count = random.between(1, 2); n <= count; ++n) {
            m_imagesMacro->insert(tx, {plan.number, peca, n, caption(QStringLiteral("Macroscopia"), peca, n), flag()});
            place(pictureFileName(plan.number, QStringLiteral("A"), QString::number(peca), n), PictureKind::Gross);
        }
        if (exam.microAt.isNull() || !random.chance(0.6))
            continue;
        for (int n = 1, count = random.between(1, 2); n <= count; ++n) {
            m_imagesMicro->insert(tx, {plan.number, peca, n, caption(QStringLiteral("Microscopia"), peca, n), flag()});
            place(pictureFileName(plan.number, QStringLiteral("I"), QString::number(peca), n), PictureKind::Microscope);
        }
        if (exam.conclusionAt.isNull() || !random.chance(0.15))
            continue;
        m_imagesConclusion->insert(tx, {plan.number, peca, 1, caption(QStringLiteral("Conclusão"), peca, 1), flag()});
        place(pictureFileName(plan.number, QStringLiteral("C"), QString::number(peca), 1), PictureKind::Microscope);
    }
    if (!exam.macroAt.isNull() && random.chance(0.02)) {
        // TIPO is fixed width: "M " is trimmed to "M" in the file name.
        const int id = m_nextImageId++;
        // With exam '100', id 5 and type 'M ', the file is '100M5.jpg'.
        const QString type = random.chance(0.5) ? QStringLiteral("M ") : QStringLiteral("R ");
        m_imagesExam->insert(tx, {id, plan.number, type, 1, caption(QStringLiteral("Imagem do exame"), 1, id),
                                  flag()});
        place(pictureFileName(plan.number, type.trimmed(), QString(), id), PictureKind::Gross);
    }
}

void SectionWriter::writeBatch(db::Transaction &tx, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    if (exam.microAt.isNull() || exam.signerIndex < 0)
        return;
    // One batch of slides per pathologist and macroscopy day.
    const QString name = QStringLiteral("LT%1").arg(exam.signerIndex + 1, 2, 10, QLatin1Char('0'));
    const QDateTime day(exam.macroAt.date(), QTime(0, 0));
    const QString key = name + day.toString(Qt::ISODate);
    // The key joins batch name and ISO day, so LOTES gets one row per pathologist and day, while
    // every exam still adds its own LOTESDET row. The batch state, 'F' or 'A', comes from the
    // stage of the first exam that creates the batch.
    if (!m_batchesWritten.contains(key)) {
        m_batchesWritten.insert(key);
        m_batches->insert(tx, {name, day, stageRank(plan.stage) >= stageRank(u'C') ? "F" : "A", exam.signer});
    }
    m_batchExams->insert(tx, {name, plan.number, day, plan.pieces, "N", "S"});
}

void SectionWriter::writeTechniques(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    if (exam.microAt.isNull())
        return;
    QChar kind;
    int count = 0;
    // For other siglas, and for AP exams that miss the 7% draw, count stays 0 and no row is
    // written. The start and reversed draws are still taken.
    if (plan.sigla == u"IH") {
        kind = u'A';
        count = random.between(3, 6);
    } else if (plan.sigla == u"AP" && random.chance(0.07)) {
        kind = random.chance(0.85) ? u'C' : u'O';
        count = random.between(1, 2);
    }
    std::vector<int> ids;
    for (const Technique &t : m_catalogue.techniques)
        if (t.kind == kind)
            ids.push_back(t.id);
    static const QStringList results = {QStringLiteral("Positivo"), QStringLiteral("Negativo"),
                                        QStringLiteral("Positivo forte e difuso (3+)"),
                                        QStringLiteral("Positivo focal"), QStringLiteral("Inconclusivo")};
    const bool reversed = random.chance(0.3); // rows are not stored in print order
    const int start = random.below(int(ids.size()));
    // Ids are taken cyclically from start: with 5 ids, start 4 and count 3, the rows use indices
    // 4, 0 and 1. A reversed exam numbers them 3, 2, 1.
    for (int k = 0; k < count && k < int(ids.size()); ++k) {
        const int ordem = reversed ? count - k : k + 1;
        // Requested the day after macroscopy and due five days later; done an hour before the
        // conclusion. Without a conclusion, the result and the done date stay null.
        const QDateTime asked = exam.macroAt.addDays(1);
        const QDateTime done = exam.conclusionAt.isNull() ? QDateTime() : exam.conclusionAt.addSecs(-3600);
        m_techniques->insert(tx, {plan.number, ids[size_t(start + k) % ids.size()], ordem,
                                  done.isNull() ? Value() : Value(random.pick(results)),
                                  kind == u'A' ? Value(QStringLiteral("%1%").arg(random.between(1, 95))) : Value(),
                                  random.chance(0.8) ? "Interno" : "Externo",
                                  random.chance(0.1) ? Value(QStringLiteral("Repetir com controle externo.")) : Value(),
                                  QStringLiteral("A%1").arg(random.between(1, plan.pieces + 1)),
                                  random.pick(m_catalogue.technicians), exam.signer.isEmpty() ? Value() : Value(exam.signer),
                                  asked.addDays(5), asked, done.isNull() ? Value() : Value(done), random.chance(0.5) ? "Amígdala" : "Mama",
                                  random.chance(0.06) ? Value("F") : random.chance(0.5) ? Value("T") : Value()});
    }
}

void SectionWriter::writeCytology(db::Transaction &tx, DemoRandom &random, const ExamContext &exam)
{
    const ExamPlan &plan = *exam.plan;
    if (plan.sigla != u"CV" || exam.microAt.isNull())
        return;
    std::vector<Value> row;
    row.reserve(56);
    row.emplace_back(plan.number);
    // Items 14, 28, 37 and 52 sometimes take a free-text observation, and the rest take an 'X'
    // mark 30% of the time. The RTF note after the loop fills C54, and the cytotechnician fills
    // CITOTECNICA.
    for (int i = 1; i <= 53; ++i) {
        if (i == 14 || i == 28 || i == 37 || i == 52)
            row.emplace_back(random.chance(0.2) ? Value(QStringLiteral("Observação do item %1").arg(i)) : Value());
        else
            row.emplace_back(random.chance(0.3) ? Value("X") : Value());
    }
    row.emplace_back(random.chance(0.3) ? Value(talvoraRtf({QStringLiteral("Amostra com leve hemorragia.")})) : Value());
    row.emplace_back(random.pick(m_catalogue.cytotechnicians));
    m_cytology->insert(tx, row);
}

} // namespace corvelle::schema
