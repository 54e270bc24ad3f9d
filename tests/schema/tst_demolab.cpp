// The demo laboratory: a small one must already hold every case the program distinguishes
// (every stage, good and bad cards, sendable exams, rich text with accents, pictures on disk),
// and the same seed must give the same database.
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"
#include "schema/generator/DemoLab.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace corvelle;
using corvelle::testing::TempDatabase;

namespace {

// A fixed "today" makes the generator's dates reproducible and gives the date checks a known
// reference.
const QDate kToday(2024, 6, 15);

// Every database in these tests has 50 exams. With no images folder given, the generator gets an
// empty path, as in the same-seed test.
schema::DemoOptions demoOptions(quint64 seed, const QString &imagesDir = {})
{
    schema::DemoOptions o;
    o.exams = 50;
    o.seed = seed;
    o.today = kToday;
    o.imagesDir = imagesDir;
    return o;
}

// The Windows-1252 text an RTF's \'hh escapes stand for, the rest of the RTF left as it is.
QString withEscapesDecoded(const QString &rtf)
{
    QString out;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // The check i + 3 < size makes sure two characters follow \', so mid never reads past the
        // end. For example, at \'e9 mid gives "e9", which is 233, and that single byte is turned
        // into one character. Then i += 3 and the loop's ++i step past all four characters.
        if (rtf[i] == u'\\' && i + 3 < rtf.size() && rtf[i + 1] == u'\'') {
            bool ok = false;
            const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
            // A \' not followed by two hex digits falls through and is copied unchanged, backslash
            // included.
            if (ok) {
                out += platform::fromCp1252(QByteArray(1, char(byte)));
                i += 3;
                continue;
            }
        }
        out += rtf[i];
    }
    return out;
}

// Turns each exam and conclusion pair into one pipe-joined line. The left join keeps exams with no
// conclusion, with empty fields. Ordering by number and piece lets two databases be compared line
// by line.
QStringList fingerprint(TempDatabase &db)
{
    QStringList lines;
    const db::ResultSet rows = db.query(QStringLiteral(
        "select e.NUMEXAME, e.ESTADO, e.DATALIBERACAO, e.CONCRESP, r.CONVENIOUSUARIOCOD, r.CONVENIO, "
        "r.PACIENTEID, c.PECA, c.DESCRICAO from EXAMES e join REQUISICOES r on r.NUMEXAME = e.NUMEXAME "
        "left join CONCLUSOES c on c.NUMEXAME = e.NUMEXAME order by e.NUMEXAME, c.PECA"));
    for (const auto &r : rows.rows()) {
        QStringList fields;
        for (const db::Value &v : r)
            fields << v.toString();
        lines << fields.join(u'|');
    }
    return lines;
}

} // namespace

class TstDemoLab : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_db.reset(); }

    void examsInEveryStage_data();
    void examsInEveryStage();
    void releasedExamsLieInTheLastSixtyDays();
    void cardsAreMostlySeventeenCharactersWithSomeWrong();
    void someExamsAreSendable();
    void richTextKeepsItsBytes();
    void plainMemosHoldWindows1252Bytes();
    void picturesAreWrittenUnderTheirRowNames();
    void fixedTablesHoldTheLaboratory();
    void exportRecordsOfThisAndOtherTools();
    void sameSeedGivesTheSameDatabase();

private:
    // One generated database shared by every test slot. It is built once in initTestCase and
    // released in cleanupTestCase, so the slots only read it.
    std::unique_ptr<TempDatabase> m_db;
    QString m_images;
    // Counts reported by the generator for that database, checked against what is actually in the
    // tables and on disk.
    schema::DemoSummary m_summary;
};

void TstDemoLab::initTestCase()
{
    m_db = std::make_unique<TempDatabase>();
    m_images = m_db->filePath(QStringLiteral("imagens"));
    // Seed 7 with an images folder. The same-seed test later rebuilds seed 7 without one.
    m_summary = schema::fillDemoLab(m_db->connection(), demoOptions(7, m_images));
    QCOMPARE(m_summary.exams, 50);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from EXAMES")).toInt(), 50);
    QCOMPARE(m_summary.rows.value(QStringLiteral("EXAMES")), 50);
    // Fifty exams must spread into more than 500 rows over all tables, so the dependent tables are
    // filled too.
    QVERIFY(m_summary.totalRows() > 500);
}

void TstDemoLab::examsInEveryStage_data()
{
    QTest::addColumn<QString>("stage");
    // One data row per stage code; each must appear on at least one exam.
    for (const char *s : {"R", "A", "I", "C", "E", "T"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

void TstDemoLab::examsInEveryStage()
{
    QFETCH(QString, stage);
    QVERIFY(m_db->scalar(QStringLiteral("select count(*) from EXAMES where ESTADO = :S"), {{"S", stage}}).toInt() > 0);
    // Mostly released: the export works on E and T.
    const int released = m_db->scalar(QStringLiteral("select count(*) from EXAMES where ESTADO in ('E', 'T')")).toInt();
    QVERIFY2(released > 30, qPrintable(QString::number(released)));
}

void TstDemoLab::releasedExamsLieInTheLastSixtyDays()
{
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select e.NUMEXAME, e.ESTADO, e.DATALIBERACAO, r.RECEPCAODATA from EXAMES e "
        "join REQUISICOES r on r.NUMEXAME = e.NUMEXAME"));
    QCOMPARE(rows.size(), 50);
    for (const auto &r : rows.rows()) {
        const QString stage = r[1].toString();
        const QDateTime released = r[2].toDateTime();
        const QDateTime received = r[3].toDateTime();
        QVERIFY2(received.isValid() && received.date() <= kToday, qPrintable(r[0].toString()));
        if (stage == u"E" || stage == u"T") {
            // today.addDays(-61) is 2024-04-15, and the strict > makes 2024-04-16 the earliest
            // allowed release, exactly 60 days back. Reception must also come strictly before
            // release.
            QVERIFY2(released.date() > kToday.addDays(-61) && released.date() <= kToday, qPrintable(r[0].toString()));
            QVERIFY(received < released);
        } else {
            // An exam that is not yet released carries no release date.
            QVERIFY2(r[2].isNull(), qPrintable(r[0].toString()));
        }
    }
}

void TstDemoLab::cardsAreMostlySeventeenCharactersWithSomeWrong()
{
    const int good = m_db->scalar(QStringLiteral(
        "select count(*) from REQUISICOES where char_length(CONVENIOUSUARIOCOD) = 17")).toInt();
    // A null card counts as wrong as well as one of the wrong length, so both kinds of bad data
    // are present.
    const int wrongUnimed = m_db->scalar(QStringLiteral(
        "select count(*) from REQUISICOES where CONVENIO = 'Unimed' "
        "and (CONVENIOUSUARIOCOD is null or char_length(CONVENIOUSUARIOCOD) <> 17)")).toInt();
    QVERIFY2(good > 15, qPrintable(QString::number(good)));
    QVERIFY2(wrongUnimed >= 2, qPrintable(QString::number(wrongUnimed)));
}

void TstDemoLab::someExamsAreSendable()
{
    // What the export checks: the exam comes back from its joins, the card has 17 characters,
    // the procedure code holds digits.
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select e.NUMEXAME, r.CONVENIOUSUARIOCOD, u.NOME, "
        "(select first 1 pc.PROS_CD_AMB from PROCEDIMENTO p join PROCEDIMENTOS pc on pc.SIGLA = p.SIGLA "
        " where p.NUMEXAME = e.NUMEXAME) "
        "from EXAMES e join REQUISICOES r on e.NUMEXAME = r.NUMEXAME "
        "join PACIENTES p on r.PACIENTEID = p.PACI_NR_PACIENTE join MEDICOS m on r.MEDICOREQUISITANTE = m.CRM "
        "join SEGUSUARIOS u on u.USUARIOID = e.CONCRESP where e.ESTADO in ('E', 'T')"));
    int sendable = 0;
    for (const auto &r : rows.rows())
        if (r[1].toString().size() == 17 && r[3].toString().contains(QRegularExpression(QStringLiteral("[0-9]"))))
            ++sendable;
    QVERIFY2(sendable >= 10, qPrintable(QString::number(sendable)));
    // Exactly one procedure carries this code, so a lookup by code finds a single row.
    QVERIFY(m_db->scalar(QStringLiteral("select count(*) from PROCEDIMENTOS where PROS_CD_AMB = '40.60.101-0'")).toInt()
            == 1);
}

void TstDemoLab::richTextKeepsItsBytes()
{
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select DESCRICAO, octet_length(DESCRICAO) from CONCLUSOES union all "
        "select DESCRICAO, octet_length(DESCRICAO) from MACROSCOPIAS"));
    int rtfs = 0;
    QString decoded;
    QString sample;
    for (const auto &r : rows.rows()) {
        const QString text = r[0].toString();
        if (!text.startsWith(QStringLiteral("{\\rtf1")))
            continue;
        ++rtfs;
        QVERIFY(text.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252")));
        // The byte length of the stored text equals its character count, so the rich text was
        // stored one byte per character.
        QCOMPARE(r[1].toInt(), int(text.size())); // one byte per character, nothing widened
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 128, "rich text escapes every character above 127");
        decoded += withEscapesDecoded(text);
        // The sample is taken only from a text containing an escape, so the round trip below
        // covers escaped bytes.
        if (sample.isEmpty() && text.contains(QStringLiteral("\\'")))
            sample = text;
    }
    QVERIFY(rtfs > 40);
    QVERIFY(decoded.contains(u'ã') || decoded.contains(u'ç'));
    QVERIFY(decoded.contains(u'é') || decoded.contains(u'í') || decoded.contains(u'ô'));

    // Written back and read again, an RTF text comes out byte for byte.
    TempDatabase copy;
    db::Transaction tx(copy.connection());
    db::execute(tx, QStringLiteral("insert into CONCLUSOES (NUMEXAME, PECA, DESCRICAO) values ('X', 1, :D)"),
                {{"D", sample}});
    tx.commit();
    const QString back = copy.scalar(QStringLiteral("select DESCRICAO from CONCLUSOES")).toString();
    // Compared as Windows-1252 bytes, the text read back must match what was written, character
    // for character.
    QCOMPARE(platform::toCp1252(back), platform::toCp1252(sample));
}

void TstDemoLab::plainMemosHoldWindows1252Bytes()
{
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select NUMEXAME, PECA, DESCRICAO from MICROSCOPIAS where DESCRICAO not starting with '{'"));
    int checked = 0;
    for (const auto &r : rows.rows()) {
        const QString text = r[2].toString();
        // Looks for the first character outside 7-bit ASCII; memos with none of them prove nothing
        // about the encoding and are skipped.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]")));
        if (at < 0)
            continue;
        // SQL substring counts from 1, so a character at index 4 of the string is read with "from
        // 5". The byte the server stores must equal that character's single Windows-1252 byte.
        const int byte = m_db->scalar(QStringLiteral(
            "select ascii_val(cast(substring(DESCRICAO from %1 for 1) as varchar(1))) from MICROSCOPIAS "
            "where NUMEXAME = :N and PECA = :P").arg(at + 1), {{"N", r[0]}, {"P", r[1]}}).toInt();
        QCOMPARE(byte, int(static_cast<unsigned char>(platform::toCp1252(text.mid(at, 1)).at(0))));
        ++checked;
    }
    // About one memo in ten is plain text; fifty exams give a few.
    QVERIFY(checked > 0);
}

void TstDemoLab::picturesAreWrittenUnderTheirRowNames()
{
    QVERIFY(QFileInfo::exists(QDir(m_images).filePath(QStringLiteral("Logo.bmp"))));
    const db::ResultSet rows = m_db->query(QStringLiteral(
        "select NUMEXAME, 'A', PECA, IMMA_NR_IMAGEM from IMAGENSMACRO union all "
        "select NUMEXAME, 'I', PECA, IMMI_NR_IMAGEM from IMAGENSMICRO union all "
        "select NUMEXAME, 'C', PECA, IMCO_NR_IMAGEM from IMAGENSCONC union all "
        "select NUMEXAME, trim(TIPO), '', IMAGENS_ID from IMAGENS"));
    QVERIFY(rows.size() > 0);
    int present = 0;
    for (const auto &r : rows.rows()) {
        // The file name is the exam number, a type letter, the piece and the image number joined
        // together. IMAGENS rows use their trimmed TIPO and an empty piece.
        QString name = r[0].toString() + r[1].toString() + r[2].toString() + r[3].toString();
        // Characters unfit for a file name become underscores. For example, "2024/1" + "A" + "1" +
        // "3" gives "2024_1A13".
        name.replace(QRegularExpression(QStringLiteral("[.\"/\\\\\\[\\]|<>+:=;,]")), QStringLiteral("_"));
        QFile file(QDir(m_images).filePath(name + QStringLiteral(".jpg")));
        // A missing file is not a failure here; only the share found is checked below.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Every JPEG file starts with the bytes FF D8 FF.
        QVERIFY2(file.read(3) == QByteArray("\xFF\xD8\xFF", 3), qPrintable(file.fileName()));
        ++present;
    }
    // A few rows deliberately lack their file.
    QVERIFY2(present >= rows.size() * 8 / 10, qPrintable(QStringLiteral("%1 of %2").arg(present).arg(rows.size())));
    // The generator's own count must equal the files found under row names, so no picture was
    // written under some other name.
    QCOMPARE(m_summary.imageFiles, present);
}

void TstDemoLab::fixedTablesHoldTheLaboratory()
{
    const db::ResultSet company = m_db->query(QStringLiteral(
        "select EMPR_NR_CNPJ, EMPR_NR_CNES, EMPR_TX_NOME_FANTASIA from EMPRESA where EMPR_TX_CAMPO4 = '1'"));
    QCOMPARE(company.size(), 1);
    // The tax number must be in the dotted form xx.xxx.xxx/xxxx-xx.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"))
                .match(company.at(0, u"EMPR_NR_CNPJ").toString()).hasMatch());
    QVERIFY(company.at(0, u"EMPR_NR_CNES").toString().contains(u'-'));
    QCOMPARE(m_db->query(QStringLiteral("select 1 from PROCEDENCIAS where NOME = :N"),
                         {{"N", QStringLiteral("Clínica D'Ávila")}}).size(), 1);
    QCOMPARE(m_db->query(QStringLiteral("select 1 from CONVENIOS where NOME = 'Unimed'")).size(), 1);
    for (const char *type : {"AP", "CV"})
        QVERIFY(!m_db->scalar(QStringLiteral("select NOME from TIPOSEXAME where SIGLA = :S"), {{"S", type}})
                     .toString().isEmpty());
    // Signature scans are pictures.
    const db::ResultSet signatures = m_db->query(QStringLiteral(
        "select IMAGEM_ASSINATURA from SEGUSUARIOS where IMAGEM_ASSINATURA is not null"));
    QVERIFY(signatures.size() >= 5);
    for (const auto &r : signatures.rows())
        QVERIFY(r[0].toBytes().startsWith("\x89PNG"));
    // Laudo models per exam type, as the data module reads them.
    QVERIFY(m_db->query(QStringLiteral("select * from OPCOES where CHAVE in (select SIGLA from TIPOSEXAME)")).size() > 0);
    QVERIFY(m_db->query(QStringLiteral("select NOME from TEMPLATES where TIPO=3 order by NOME")).size() > 0);
    // The same permission statement the program sends, with the action left open so a present and
    // an absent action can both be tried.
    const QString permission = QStringLiteral(
        "select segusuariosgrupos.usuarioid from segusuariosgrupos inner join segpermissoes on "
        "(segusuariosgrupos.grupoid = segpermissoes.grupoid) where (segusuariosgrupos.usuarioid = 'Administrador') "
        "and (segpermissoes.acaoid = '%1') ");
    QVERIFY(m_db->query(permission.arg(QStringLiteral("RelAltCmd"))).size() > 0);
    QCOMPARE(m_db->query(permission.arg(QStringLiteral("ROLE_PODER_SER_CITOTECNICO"))).size(), 0);
}

void TstDemoLab::exportRecordsOfThisAndOtherTools()
{
    // These four fields match what the program's own export record writes, so its records can be
    // told apart from those of other tools.
    const int ours = m_db->scalar(QStringLiteral(
        "select count(*) from EXAMES_IMPO_EXPO where TIPO = 'S' and FERRAMENTA = 'CORVELLE UNIMED' "
        "and TIPO_DESTINATARIO = 'EXPORTADO UNIMED' and USUARIOID = 'INTERNO'")).toInt();
    const int others = m_db->scalar(QStringLiteral(
        "select count(*) from EXAMES_IMPO_EXPO where FERRAMENTA <> 'CORVELLE UNIMED'")).toInt();
    QVERIFY(ours > 0);
    QVERIFY(others > 0);
    // Every record has an identifier, and no identifier is repeated.
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from EXAMES_IMPO_EXPO where EXAMES_IMPO_EXPO_ID is null"))
                 .toInt(), 0);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(distinct EXAMES_IMPO_EXPO_ID) from EXAMES_IMPO_EXPO")).toInt(),
             m_db->scalar(QStringLiteral("select count(*) from EXAMES_IMPO_EXPO")).toInt());
}

void TstDemoLab::sameSeedGivesTheSameDatabase()
{
    TempDatabase again;
    // Seed 7 again, this time without an images folder. Equal fingerprints show the same seed
    // gives the same rows and that the images folder does not change them.
    schema::fillDemoLab(again.connection(), demoOptions(7));
    QCOMPARE(fingerprint(again), fingerprint(*m_db));

    TempDatabase other;
    // A different seed must change at least one line.
    schema::fillDemoLab(other.connection(), demoOptions(8));
    QVERIFY(fingerprint(other) != fingerprint(*m_db));
}

// The tests convert text and read pictures but show no window; this macro creates the application
// object and runs every slot in turn.
QTEST_MAIN(TstDemoLab)
#include "tst_demolab.moc"
