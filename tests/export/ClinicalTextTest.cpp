// MontaTextoClinico on a real lab database: which sections a selector names, headings,
// piece numbering by position, left-out pieces, the "CV" exception and the failure line.
#include "LabDatabase.h"
#include "db/DataModule.h"
#include "export/ClinicalText.h"
#include "export/RunLog.h"
#include "platform/Clock.h"

#include <QTest>
#include <optional>

using namespace corvelle;
using namespace corvelle::exporting;

namespace {

// RTF for the first piece's gross description in the two-piece exam. It has an escaped character
// and bold on/off control words, so the gross expectations check that the RTF is reduced to plain
// text.
const QString kGross1 = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
    "Fragmento de pele el\\'edptico medindo \\b 1,2 x 0,8 cm\\b0 .}");
// The plain text kGross1 must become once its control words and braces are gone. The expected
// section lines put "1) " in front of it.
const QString kGross1Text = QStringLiteral("Fragmento de pele elíptico medindo 1,2 x 0,8 cm.");

// One piece as addExam writes it. peca goes into each table's PECA column, and each description
// that holds a value becomes one row in MACROSCOPIAS, MICROSCOPIAS or CONCLUSOES.
struct Piece {
    int peca;
    std::optional<QString> macro, micro, conc; // none: no row in that table
};

// Lines as the result holds them: each followed by CR LF.
QString lines(const QStringList &list)
{
    // Every line gets CR LF, the last one too. An empty list gives an empty string, which compares
    // equal to the QString() that the empty rows expect.
    QString out;
    for (const QString &line : list)
        out += line + QStringLiteral("\r\n");
    return out;
}

// A fixed time for the FixedClock, so any RunLog line would not depend on the wall clock.
QDateTime fixedNow() { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); }

} // namespace

// Every slot shares the one LabDatabase that initTestCase builds. Each case reads its own exam
// numbers, so the order in which rows run does not matter. eachCallReadsTheDatabaseAgain adds its
// exam later, under a number no other case reads.
class ClinicalTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selector_data();
    void selector();
    void sections_data();
    void sections();
    void eachCallReadsTheDatabaseAgain();
    void failureWritesItsLineAndYieldsNoText();

private:
    void addExam(const QString &n, const QString &sigla, const QString &diagnosis, const QList<Piece> &pieces);
    std::unique_ptr<LabDatabase> m_db;
};

// Writes the exam in stage 'E' and its requisition pointing at patient 1 and the doctor row from
// initTestCase. It then writes one row per filled description. Each value is bound as a parameter,
// so a quote in n or in a description stays data.
void ClinicalTextTest::addExam(const QString &n, const QString &sigla, const QString &diagnosis,
                               const QList<Piece> &pieces)
{
    m_db->exec("insert into EXAMES (NUMEXAME, SIGLA, ESTADO) values (:N, :S, 'E')", {{"N", n}, {"S", sigla}});
    m_db->exec("insert into REQUISICOES (NUMEXAME, PACIENTEID, MEDICOREQUISITANTE, DIAGNOSTICOCLINICO) "
               "values (:N, 1, '52-12345', :D)",
               {{"N", n}, {"D", diagnosis}});
    // Rows go in the order the list gives. The 2024/102 fixture relies on this: it inserts piece 5
    // before piece 2.
    for (const Piece &p : pieces) {
        if (p.macro)
            m_db->exec("insert into MACROSCOPIAS (NUMEXAME, PECA, DESCRICAO) values (:N, :P, :D)",
                       {{"N", n}, {"P", p.peca}, {"D", *p.macro}});
        if (p.micro)
            m_db->exec("insert into MICROSCOPIAS (NUMEXAME, PECA, DESCRICAO) values (:N, :P, :D)",
                       {{"N", n}, {"P", p.peca}, {"D", *p.micro}});
        if (p.conc)
            m_db->exec("insert into CONCLUSOES (NUMEXAME, PECA, DESCRICAO) values (:N, :P, :D)",
                       {{"N", n}, {"P", p.peca}, {"D", *p.conc}});
    }
}

void ClinicalTextTest::initTestCase()
{
    m_db = std::make_unique<LabDatabase>();
    // Any message box raised while the database was built fails setup, and the box texts become
    // the failure message.
    QVERIFY2(m_db->boxes().boxes().empty(), qPrintable(m_db->boxes().texts().join('\n')));
    // AP's name is the first line of the "T" and "CD" expectations. CV is the sigla whose clinical
    // data and conclusion come out without type line or heading.
    m_db->exec("insert into TIPOSEXAME (SIGLA, NOME) values ('AP', 'Anatomopatológico')");
    m_db->exec("insert into TIPOSEXAME (SIGLA, NOME) values ('CV', 'Citologia cérvico-vaginal')");
    m_db->exec("insert into PACIENTES (PACI_NR_PACIENTE, NOME) values (1, 'Maria da Conceição')");
    m_db->exec("insert into MEDICOS (CRM, NOME) values ('52-12345', 'Dr. João Batista')");

    // Two pieces, every description filled; the clinical diagnosis in RTF.
    addExam("2024/100", "AP",
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 N\\'f3dulo em mama esquerda.}",
            {{1, kGross1, "Epiderme com acantose.", "Ceratose seborreica."},
             {2, "Fragmento de tecido fibroadiposo.", "Tecido adiposo sem alterações.", "Lipoma."}});
    // A cervical cytology exam: no clinical-data and no conclusion heading.
    addExam("2024/101", "CV", "Controle anual.",
            {{1, "Esfregaço em lâmina única.", "Células escamosas superficiais.",
              "Negativo para lesão intraepitelial ou malignidade."}});
    // Pieces 2 and 5; piece 5 was written first, as when a piece is redone after another.
    addExam("2024/102", "AP", "", {{5, "Peça cinco.", "Micro cinco.", "Conclusão cinco."},
                                   {2, "Peça dois.", "Micro dois.", "Conclusão dois."}});
    // Piece 2 has no microscopy row: it is left out of every section.
    addExam("2024/103", "AP", "", {{1, "Peça um.", "Micro um.", "Conclusão um."},
                                   {2, "Peça dois.", std::nullopt, "Conclusão dois."},
                                   {3, "Peça três.", "Micro três.", "Conclusão três."}});
    // The first piece's conclusion is empty (blanks and an empty RTF paragraph).
    addExam("2024/104", "AP", " \r\n", {{1, "Peça um.", "Micro um.", "{\\rtf1\\ansi \\par }"},
                                        {2, "Peça dois.", "Micro dois.", "Ausência de malignidade."}});
    // No pieces at all.
    addExam("2024/105", "AP", "Biópsia de pele.", {});
    // A quote in the exam number reaches the database as a value, not as SQL.
    addExam("2024/1'6", "AP", "", {{1, "Peça única.", "Micro única.", "Conclusão única."}});
}

void ClinicalTextTest::selector_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<ClinicalSections>("expected");
    // "T" alone sets every flag. With another letter, as in "TA", only that other letter counts.
    QTest::newRow("T is every section") << "T" << ClinicalSections{true, true, true, true};
    QTest::newRow("AI") << "AI" << ClinicalSections{false, true, true, false};
    QTest::newRow("IA equals AI") << "IA" << ClinicalSections{false, true, true, false};
    QTest::newRow("letters anywhere") << "xCyD" << ClinicalSections{true, false, false, true};
    // Lower case names nothing, so "ai" and "t" give the same result as an empty selector.
    QTest::newRow("lower case names nothing") << "ai" << ClinicalSections{};
    QTest::newRow("t is not T") << "t" << ClinicalSections{};
    QTest::newRow("TA is only the gross section") << "TA" << ClinicalSections{false, true, false, false};
    QTest::newRow("empty") << "" << ClinicalSections{};
}

void ClinicalTextTest::selector()
{
    QFETCH(QString, selector);
    QFETCH(ClinicalSections, expected);
    // QFETCH and QCOMPARE on ClinicalSections need it to be known to QMetaType and to have
    // operator==.
    QCOMPARE(ClinicalSections::fromSelector(selector), expected);
}

void ClinicalTextTest::sections_data()
{
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("expected");

    // Each section is a line holding one blank, its heading, then one "n) " line per kept piece.
    // Two pieces give 2 × (2 + 2) = eight lines.
    const QString grossAndMicro = lines({" ", "EXAME MACROSCÓPICO", "1) " + kGross1Text,
                                         "2) Fragmento de tecido fibroadiposo.", " ", "EXAME MICROSCÓPICO",
                                         "1) Epiderme com acantose.", "2) Tecido adiposo sem alterações."});
    QTest::newRow("AI, two filled pieces: eight lines") << "2024/100" << "AI" << grossAndMicro;
    QTest::newRow("IA equals AI") << "2024/100" << "IA" << grossAndMicro;
    QTest::newRow("ai is empty") << "2024/100" << "ai" << QString();
    QTest::newRow("TA selects only the gross section")
        << "2024/100" << "TA"
        << lines({" ", "EXAME MACROSCÓPICO", "1) " + kGross1Text, "2) Fragmento de tecido fibroadiposo."});
    // With "T" the order is fixed: type name, clinical data, gross, microscopy, conclusion.
    QTest::newRow("T: every section in fixed order")
        << "2024/100" << "T"
        << lines({"Anatomopatológico", " ", "DADOS CLÍNICOS", "Nódulo em mama esquerda."}) + grossAndMicro
               + lines({" ", "CONCLUSÃO", "1) Ceratose seborreica.", "2) Lipoma."});
    // The type name line also comes first when only C and D are chosen, ahead of the clinical data
    // section.
    QTest::newRow("CD: clinical data before conclusion")
        << "2024/100" << "CD"
        << lines({"Anatomopatológico", " ", "DADOS CLÍNICOS", "Nódulo em mama esquerda.", " ", "CONCLUSÃO",
                  "1) Ceratose seborreica.", "2) Lipoma."});

    // For a CV exam the conclusion has no blank line and no heading, only its numbered lines.
    QTest::newRow("CV: conclusion without heading")
        << "2024/101" << "C" << lines({"1) Negativo para lesão intraepitelial ou malignidade."});
    // CV clinical data: no type line and no heading; the diagnosis comes first and the blank line
    // follows it.
    QTest::newRow("CV: clinical data without type or heading, then a blank line")
        << "2024/101" << "D" << lines({"Controle anual.", " "});
    QTest::newRow("CV: gross heading as for every exam")
        << "2024/101" << "A" << lines({" ", "EXAME MACROSCÓPICO", "1) Esfregaço em lâmina única."});

    // Numbers follow position among the kept pieces in piece order, not the stored PECA. Piece 2
    // prints as "1)" and piece 5 as "2)", even though piece 5 was inserted first.
    QTest::newRow("pieces 2 and 5 are numbered 1) and 2)")
        << "2024/102" << "AC"
        << lines({" ", "EXAME MACROSCÓPICO", "1) Peça dois.", "2) Peça cinco.", " ", "CONCLUSÃO",
                  "1) Conclusão dois.", "2) Conclusão cinco."});
    // Piece 2 lacks only a microscopy row, yet it is dropped from gross and conclusion too. Piece
    // 3 therefore becomes "2)".
    QTest::newRow("a piece without microscopy is left out of every section")
        << "2024/103" << "AC"
        << lines({" ", "EXAME MACROSCÓPICO", "1) Peça um.", "2) Peça três.", " ", "CONCLUSÃO", "1) Conclusão um.",
                  "2) Conclusão três."});
    // The first conclusion's RTF reduces to nothing, so its line is not written and neither are
    // the heading and blank line. The second piece still keeps its position number "2)".
    QTest::newRow("empty first conclusion: second piece's line without heading")
        << "2024/104" << "C" << lines({"2) Ausência de malignidade."});
    // A diagnosis of only a blank and CR LF counts as empty: no clinical section and no type line.
    QTest::newRow("blank clinical diagnosis: no clinical section")
        << "2024/104" << "D" << QString();
    QTest::newRow("no pieces: AI is empty") << "2024/105" << "AI" << QString();
    QTest::newRow("no pieces: C is empty") << "2024/105" << "C" << QString();
    // An unknown exam gives an empty text, not nullopt. sections() requires has_value() on every
    // row.
    QTest::newRow("unknown exam: nothing") << "2099/1" << "T" << QString();
    QTest::newRow("quote in the exam number")
        << "2024/1'6" << "C" << lines({" ", "CONCLUSÃO", "1) Conclusão única."});
}

// Each row must yield a value and send no line to either RunLog sink. Both data-module queries
// must be closed afterwards, so no call leaves state for the next.
void ClinicalTextTest::sections()
{
    QFETCH(QString, exam);
    QFETCH(QString, selector);
    QFETCH(QString, expected);
    platform::FixedClock clock(fixedNow());
    QStringList summary, errors;
    RunLog log(clock, [&](const QString &l) { summary << l; }, [&](const QString &l) { errors << l; });

    const std::optional<QString> text = MontaTextoClinico(m_db->dm(), exam, selector, log);
    QVERIFY2(text.has_value(), qPrintable(summary.join('\n')));
    QCOMPARE(*text, expected);
    QVERIFY(summary.isEmpty());
    QVERIFY(errors.isEmpty());
    // The same two queries must be closed on the failure path too (see
    // failureWritesItsLineAndYieldsNoText).
    QVERIFY(!m_db->dm().quDescricoes.isOpen());
    QVERIFY(!m_db->dm().quExamesExp.isOpen());
}

// Two calls with a direct UPDATE between them. The second result must show the new text, so
// nothing read by the first call is reused. The RunLog here has no sinks.
void ClinicalTextTest::eachCallReadsTheDatabaseAgain()
{
    platform::FixedClock clock(fixedNow());
    RunLog log(clock, {}, {});
    addExam("2024/107", "AP", "", {{1, "Peça um.", "Micro um.", "Conclusão provisória."}});
    QCOMPARE(MontaTextoClinico(m_db->dm(), "2024/107", "C", log).value(),
             lines({" ", "CONCLUSÃO", "1) Conclusão provisória."}));
    // The update goes straight through LabDatabase, not through the data module MontaTextoClinico
    // uses.
    m_db->exec("update CONCLUSOES set DESCRICAO = 'Conclusão revista.' where NUMEXAME = '2024/107'");
    QCOMPARE(MontaTextoClinico(m_db->dm(), "2024/107", "C", log).value(),
             lines({" ", "CONCLUSÃO", "1) Conclusão revista."}));
}

void ClinicalTextTest::failureWritesItsLineAndYieldsNoText()
{
    // A database whose conclusions table is gone: the pieces query cannot run.
    LabDatabase broken(QStringLiteral("DROP TABLE CONCLUSOES;\n"));
    // The database script drops CONCLUSOES, so the pieces query fails on its first run.
    platform::FixedClock clock(fixedNow());
    QStringList summary, errors;
    RunLog log(clock, [&](const QString &l) { summary << l; }, [&](const QString &l) { errors << l; });

    const std::optional<QString> text = MontaTextoClinico(broken.dm(), "2024/100", "AI", log);
    QVERIFY(!text.has_value());
    // The failure goes to the summary sink as exactly one line. It starts with the prefix naming
    // the exam and carries the database's message, which names the table. The error sink stays
    // empty.
    QCOMPARE(summary.size(), 1);
    const QString prefix = QStringLiteral("Erro ao pesquisar conclusão do exame numero:2024/100 - ");
    QVERIFY2(summary[0].startsWith(prefix), qPrintable(summary[0]));
    QVERIFY2(summary[0].contains("CONCLUSOES", Qt::CaseInsensitive), qPrintable(summary[0]));
    QVERIFY(errors.isEmpty());
    QVERIFY(!broken.dm().quDescricoes.isOpen());
    QVERIFY(!broken.dm().quExamesExp.isOpen());
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(ClinicalTextTest)
#include "ClinicalTextTest.moc"
