// The result message and its file: the fixture exam byte for byte against the file kept in
// data/, then the rules one at a time, every message read back as XML.
#include "MessageXml.h"
#include "export/AccentTable.h"
#include "export/Error.h"
#include "export/MessageFile.h"
#include "export/NomeArquivoSeguro.h"
#include "export/ResultMessage.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;
using namespace corvelle::exporting;

namespace {

// Built by compile-time literal concatenation from the source-tree macro, so the tests read the
// kept message and the laudo from the sources whatever the build folder; the trailing slash lets
// callers append bare file names.
const QString kData = QStringLiteral(CORVELLE_SOURCE_DIR "/tests/export/data/");

// A file that cannot be opened comes back as an empty array, the same as an empty file, which is
// why the byte-for-byte test checks the expected file is not empty before comparing.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The exam the expected file was written for.
ResultMessageInput fixtureExam(const QString &programFolder)
{
    // Texts carry CR LF breaks, leading blank lines, accents outside plain ASCII and one character
    // (ü) that Windows-1252 keeps, so a single exam exercises folding, line breaks and encoding.
    ResultMessageInput in;
    in.examNumber = QStringLiteral("2024/123-A");
    in.card = QStringLiteral("00630012345678901");
    in.companyName = QStringLiteral("Laboratório de Patologia São Lucas");
    in.companyCnpj = QStringLiteral("12.345.678/0001-99");
    in.companyCnes = QStringLiteral("2077-1");
    in.procedureName = QStringLiteral("Exame anatomopatológico de peça cirúrgica");
    in.procedureCode = QStringLiteral("40.60.101-0");
    in.received = QDateTime(QDate(2024, 3, 1), QTime(9, 15, 0));
    in.released = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    in.clinicalText = QStringLiteral("Nódulo em mama esquerda.\r\nControle pós-operatório.");
    in.findingsText = QStringLiteral(" \r\nEXAME MACROSCÓPICO\r\n1) Fragmento de pele elíptico medindo 1,2 x 0,8 cm.\r\n"
                                     "2) Fragmento de tecido fibroadiposo.\r\n \r\nEXAME MICROSCÓPICO\r\n"
                                     "1) Epiderme com acantose.\r\n2) Tecido adiposo sem alterações.\r\n");
    in.conclusionText = QStringLiteral(" \r\nCONCLUSÃO\r\n1) Ausência de malignidade.\r\n2) Lipoma.\r\n");
    in.pathologistName = QStringLiteral("Dra. Helena Müller");
    in.pathologistCouncil = QStringLiteral("CRM");
    in.pathologistNumber = QStringLiteral("123456");
    in.pathologistState = QStringLiteral("SP");
    // programFolder is concatenated as it is, so it must end in a separator; for "2024/123-A" the
    // tests expect the name 2024_123_A, the same one ProgramFolder copies the laudo to, so pdfPath
    // finds the fixture PDF.
    in.pdfPath = programFolder + QStringLiteral("TEMP/") + NomeArquivoSeguro(in.examNumber) + QStringLiteral(".pdf");
    return in;
}

// A program folder with TEMP/ holding the fixture laudo and an empty XML/.
struct ProgramFolder {
    // Declared before path on purpose: members initialise in declaration order, so dir exists when
    // path reads dir.path().
    QTemporaryDir dir;
    QString path = dir.path() + u'/';
    // The laudo is copied under the file name fixtureExam builds for the fixture exam number;
    // everything goes away when the temporary directory is destroyed, so each test starts from an
    // empty XML folder.
    ProgramFolder()
    {
        QDir(path).mkpath(QStringLiteral("TEMP"));
        QDir(path).mkpath(QStringLiteral("XML"));
        QFile::copy(kData + QStringLiteral("laudo.pdf"), path + QStringLiteral("TEMP/2024_123_A.pdf"));
    }
};

// Prints the parser's error so that a failing wellFormed check says why, and still returns the
// result so the caller decides whether that fails the test.
MessageXml readBack(const QString &message)
{
    const MessageXml xml = MessageXml::read(message);
    if (!xml.wellFormed)
        qWarning("not well-formed: %s", qPrintable(xml.error));
    return xml;
}

} // namespace

// Every slot that needs files builds its own ProgramFolder or temporary directory, so no test sees
// another's message, PDF or XML folder.
class ResultMessageTest : public QObject {
    Q_OBJECT
private slots:
    void fixtureFileByteForByte();
    void fileParsesWithXmllint();
    void envelopeAndNamespaces();
    void cardSplit_data();
    void cardSplit();
    void companyNumbers();
    void optionalElements_data();
    void optionalElements();
    void conclusionAlwaysPresent();
    void accentsFoldedInTheFile();
    void timestamps_data();
    void timestamps();
    void valuesAreEscaped_data();
    void valuesAreEscaped();
    void missingOrEmptyPdf_data();
    void missingOrEmptyPdf();
    void noCompanyRow();
    void messageFileReplacesTheOldOne();
    void messageFileFailureIsAnError();
};

// The exam number "2024/123-A" must become XML/2024_123_A.soap under the program folder; the whole
// written file is then compared with the kept one.
void ResultMessageTest::fixtureFileByteForByte()
{
    ProgramFolder program;
    const ResultMessageInput in = fixtureExam(program.path);
    const QString file = messageFilePath(program.path, in.examNumber);
    QCOMPARE(file, program.path + QStringLiteral("XML/2024_123_A.soap"));
    GravaMensagem(file, MontaMensagemResultado(in));

    const QByteArray actual = readFile(file);
    const QByteArray expected = readFile(kData + QStringLiteral("2024_123_A.soap"));
    // Without this guard a missing data file would read as empty and the failure would look like a
    // wrong message instead of a missing fixture.
    QVERIFY(!expected.isEmpty());
    // On a difference the written file is copied to the system temp folder for inspection; the old
    // copy is removed first because QFile::copy does not overwrite an existing file.
    if (actual != expected) {
        const QString kept = QDir::temp().filePath(QStringLiteral("2024_123_A.actual.soap"));
        QFile::remove(kept);
        QFile::copy(file, kept);
        QFAIL(qPrintable(QStringLiteral("message differs from data/2024_123_A.soap; written: ") + kept));
    }
    // Exactly one CR LF after the closing envelope tag, no blank line after it, and the file
    // starts with the envelope itself, with no declaration before it.
    QVERIFY(actual.endsWith("</soapenv:Envelope>\r\n"));
    QVERIFY(!actual.endsWith("\r\n\r\n"));
    QVERIFY(actual.startsWith("<soapenv:Envelope "));
    // The file holds Windows-1252 bytes, so it is decoded with the platform helper before being
    // read back as XML.
    QVERIFY(readBack(platform::fromCp1252(actual)).wellFormed);
}

// Checks the file with external tools found on PATH, and is skipped where either is missing; the
// findings hold <, >, &, two control characters and signs Windows-1252 lacks, one of them outside
// the Basic Multilingual Plane.
void ResultMessageTest::fileParsesWithXmllint()
{
    const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (iconv.isEmpty() || xmllint.isEmpty())
        QSKIP("iconv or xmllint not installed");
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.findingsText = QStringLiteral("margem < 1 mm & livre > 2 mm\x01\x1F\r\n β ≥ 2 😀");
    const QString file = messageFilePath(program.path, in.examNumber);
    GravaMensagem(file, MontaMensagemResultado(in));
    // Signs Windows-1252 lacks are references in the file, never "?".
    QVERIFY(readFile(file).contains("livre &gt; 2 mm\r\n &#946; &#8805; 2 &#128512;"));

    // The file has no declaration and is Windows-1252, as the sender reads it.
    QProcess decode, lint;
    // iconv's output is piped into xmllint, which reads standard input through "-"; the pipe must
    // be set before either process starts.
    decode.setStandardOutputProcess(&lint);
    // Conversion to UTF-8 is needed because without a declaration an XML parser assumes UTF-8 and
    // would reject the file's Windows-1252 bytes.
    decode.start(iconv, {QStringLiteral("-f"), QStringLiteral("WINDOWS-1252"), QStringLiteral("-t"),
                         QStringLiteral("UTF-8"), file});
    lint.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("-")});
    QVERIFY(decode.waitForFinished(60000));
    QVERIFY(lint.waitForFinished(60000));
    QCOMPARE(decode.exitCode(), 0);
    // xmllint's standard error becomes the failure message, so a parse error shows the line it
    // refers to.
    QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
}

void ResultMessageTest::envelopeAndNamespaces()
{
    ProgramFolder program;
    const QString message = MontaMensagemResultado(fixtureExam(program.path));
    // The reg prefix is declared on the envelope and used only on EventosSumarioClinico; the
    // elements inside carry no prefix and no default namespace.
    QVERIFY(message.startsWith(QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                              "xmlns:reg=\"http://integracao-res.unimed.com.br/schemas/servico/envio/"
                                              "resultado-exame/padrao-unimed/RegistroResultadoExamePadrao/\">"
                                              "<soapenv:Header/><soapenv:Body><reg:EventosSumarioClinico><Beneficiario>")));
    QVERIFY(message.endsWith(QStringLiteral("<Fatores/></ExamesLaboratorio></ResultadoExamesLaboratorio></ExamesLaboratorio>"
                                            "</InformacaoClinica></reg:EventosSumarioClinico></soapenv:Body></soapenv:Envelope>")));
    const MessageXml xml = readBack(message);
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.regNamespace, kRegNamespace);
    // Guards the loop below: with an empty list every element would pass without being checked.
    QVERIFY(!xml.innerNamespaces.isEmpty());
    for (const QString &ns : xml.innerNamespaces)
        QVERIFY(ns.isEmpty());
    QCOMPARE(xml.value("Laudo/NomeArquivo"), QString("2024_123_A.pdf"));
    QCOMPARE(xml.value("Laudo/TipoArquivo"), QString("application/pdf"));
    QCOMPARE(xml.value("Laudo/CategoriaArquivo"), QString("LABRES"));
    QCOMPARE(xml.value("Laudo/TamanhoArquivo"), QString("199"));
    // The embedded laudo, base64-decoded, must equal the PDF the program folder holds byte for
    // byte.
    QCOMPARE(QByteArray::fromBase64(xml.value("Laudo/Arquivo").toLatin1()), readFile(kData + "laudo.pdf"));
    // Punctuation is stripped from the procedure code: "40.60.101-0" becomes "40601010".
    QCOMPARE(xml.value("NomeExame/CodigoElemento"), QString("40601010"));
    QCOMPARE(xml.value("CodigoEntidade/Tipo"), QString("PRESTADOR"));
    QCOMPARE(xml.value("CodigoEntidade/Codigo"), QString("9998"));
    QCOMPARE(xml.value("StatusGeralExame/CodigoElemento"), QString("FIN"));

    // Without line breaks in the values the message is one line.
    ResultMessageInput flat = fixtureExam(program.path);
    // The chained assignment gives all three texts the same value, so no CR or LF enters the
    // message from the input.
    flat.clinicalText = flat.findingsText = flat.conclusionText = QStringLiteral("texto");
    const QString oneLine = MontaMensagemResultado(flat);
    QVERIFY(!oneLine.contains(u'\n'));
    QVERIFY(!oneLine.contains(u'\r'));
    // With no breaks in the values the message has no breaks and no blanks between tags either, so
    // nothing is pretty-printed.
    QVERIFY(!oneLine.contains(QStringLiteral("> <")));
}

// The card is cut after its fourth character with no trimming or checking: a blank inside the
// first four stays there, and letters or a trailing blank stay in the second part.
void ResultMessageTest::cardSplit_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("unimed");
    QTest::addColumn<QString>("beneficiary");
    QTest::newRow("17 digits") << "00630012345678901" << "0063" << "0012345678901";
    QTest::newRow("blank in position 3 stays in CodigoUnimed") << "00 30012345678901" << "00 3" << "0012345678901";
    QTest::newRow("letters and a trailing blank taken as they are") << "0063A01234567890 " << "0063" << "A01234567890 ";
}

void ResultMessageTest::cardSplit()
{
    QFETCH(QString, card);
    QFETCH(QString, unimed);
    QFETCH(QString, beneficiary);
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.card = card;
    const MessageXml xml = readBack(MontaMensagemResultado(in));
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.value("Beneficiario/CodigoUnimed"), unimed);
    QCOMPARE(xml.value("Beneficiario/CodigoBeneficiario"), beneficiary);
}

// The CNPJ loses its punctuation in both places ("12.345.678/0001-99" becomes "12345678000199");
// the CNES keeps its hyphen under IdentificacaoEntidade but loses it under EntidadeExecutora. The
// company name fills four elements, accents intact because these checks read the message before it
// is written to a file.
void ResultMessageTest::companyNumbers()
{
    ProgramFolder program;
    const MessageXml xml = readBack(MontaMensagemResultado(fixtureExam(program.path)));
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.value("IdentificacaoEntidade/CNPJ"), QString("12345678000199"));
    QCOMPARE(xml.value("ProfissionalNaoSaude/CadastroPessoaJuridica"), QString("12345678000199"));
    QCOMPARE(xml.value("IdentificacaoEntidade/CNES"), QString("2077-1"));
    QCOMPARE(xml.value("EntidadeExecutora/CNES"), QString("20771"));
    const QString name("Laboratório de Patologia São Lucas");
    QCOMPARE(xml.value("Entidade/NomeEntidade"), name);
    QCOMPARE(xml.value("ProfissionalNaoSaude/Abreviatura"), name);
    QCOMPARE(xml.value("ProfissionalNaoSaude/LoginProfissional"), name);
    QCOMPARE(xml.value("EntidadeExecutora/NomeEntidade"), name);
    QCOMPARE(xml.value("MedicoExecutor/NomeMedico"), QString("Dra. Helena Müller"));
    QCOMPARE(xml.value("MedicoExecutor/TipoConselho"), QString("CRM"));
    QCOMPARE(xml.value("MedicoExecutor/CodigoConselho"), QString("123456"));
    QCOMPARE(xml.value("MedicoExecutor/UFConselho"), QString("SP"));
}

// An element is left out when its text is empty or holds only blanks, tabs, CR and LF; a no-break
// space is not treated as blank, so it yields an element.
void ResultMessageTest::optionalElements_data()
{
    QTest::addColumn<QString>("clinical");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<bool>("clinicalElement");
    QTest::addColumn<bool>("findingsElement");
    QTest::newRow("both filled") << "Controle." << "1) Pele." << true << true;
    QTest::newRow("empty texts") << "" << "" << false << false;
    QTest::newRow("blanks and line breaks only") << " \r\n \r\n" << "\r\n\t \r\n" << false << false;
    QTest::newRow("a no-break space is text") << QStringLiteral("\u00A0") << "" << true << false;
}

void ResultMessageTest::optionalElements()
{
    QFETCH(QString, clinical);
    QFETCH(QString, findings);
    QFETCH(bool, clinicalElement);
    QFETCH(bool, findingsElement);
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.clinicalText = clinical;
    in.findingsText = findings;
    const QString message = MontaMensagemResultado(in);
    const MessageXml xml = readBack(message);
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.has("InformacaoClinicaDisponibilizada"), clinicalElement);
    QCOMPARE(xml.has("AchadosHistopatologicos"), findingsElement);
    // A text needing no escaping appears between the tags exactly as given.
    if (clinicalElement)
        QVERIFY(message.contains("<InformacaoClinicaDisponibilizada><DescricaoElemento>" + clinical
                                 + "</DescricaoElemento></InformacaoClinicaDisponibilizada>"));
    if (findingsElement)
        QVERIFY(message.contains("<AchadosHistopatologicos><ExameHistopatologico><AchadoHistopatologico><Descricao>"
                                 + findings + "</Descricao></AchadoHistopatologico></ExameHistopatologico>"
                                              "</AchadosHistopatologicos><Conclusao>"));
    // With both optional elements gone, Conclusao directly follows DataHoraStatusGeralExame, which
    // shows where the two sat.
    if (!clinicalElement && !findingsElement)
        QVERIFY(message.contains("</DataHoraStatusGeralExame><Conclusao>"));
}

// Unlike the clinical and findings texts, an empty conclusion still yields the element, with an
// empty Descricao inside.
void ResultMessageTest::conclusionAlwaysPresent()
{
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.conclusionText.clear();
    const QString message = MontaMensagemResultado(in);
    QVERIFY(message.contains("<Conclusao><Descricao></Descricao></Conclusao><EntidadeExecutora>"));
    const MessageXml xml = readBack(message);
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.value("Conclusao/Descricao"), QString(""));
}

// Folding happens only in GravaMensagem: the in-memory message keeps "Ausência", the file has
// "Ausencia", "CONCLUSAO" and "Sao", yet ü survives as its single Windows-1252 byte 0xFC, and no
// UTF-8 byte-order mark is written.
void ResultMessageTest::accentsFoldedInTheFile()
{
    ProgramFolder program;
    const ResultMessageInput in = fixtureExam(program.path);
    const QString message = MontaMensagemResultado(in);
    QVERIFY(message.contains(QStringLiteral("Ausência"))); // folding happens when the file is written
    const QString file = messageFilePath(program.path, in.examNumber);
    GravaMensagem(file, message);
    const QByteArray bytes = readFile(file);
    QVERIFY(bytes.contains("1) Ausencia de malignidade."));
    QVERIFY(bytes.contains("Dra. Helena M\xFCller")); // ü kept, one Windows-1252 byte
    QVERIFY(bytes.contains("CONCLUSAO"));
    QVERIFY(bytes.contains("Laboratorio de Patologia Sao Lucas"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
}

void ResultMessageTest::timestamps_data()
{
    QTest::addColumn<QDateTime>("released");
    QTest::addColumn<QString>("written");
    QTest::newRow("afternoon") << QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)) << "2024-03-05T14:07:09";
    QTest::newRow("midnight") << QDateTime(QDate(2024, 3, 5), QTime(0, 0)) << "2024-03-05T00:00:00";
    QTest::newRow("fraction of a second dropped") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 999))
                                                  << "2023-12-31T23:59:59";
    QTest::newRow("null") << QDateTime() << "1899-12-30T00:00:00";
}

// Both dates are set to the same value, so both written elements must show the same text whichever
// date each is taken from.
void ResultMessageTest::timestamps()
{
    QFETCH(QDateTime, released);
    QFETCH(QString, written);
    QCOMPARE(messageTimestamp(released), written);
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.released = released;
    in.received = released;
    const MessageXml xml = readBack(MontaMensagemResultado(in));
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.value("Laudo/DataHoraLaudo"), written);
    QCOMPARE(xml.value("DataHoraStatusGeralExame"), written);
}

// raw is the text as it stands in the in-memory message, before the file is written; readBack is
// what an XML reader returns for it.
void ResultMessageTest::valuesAreEscaped_data()
{
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("raw");     // as written between the tags
    QTest::addColumn<QString>("readBack"); // as an XML reader gives it
    QTest::newRow("less-than and ampersand") << "margem < 1 mm & livre" << "margem &lt; 1 mm &amp; livre"
                                             << "margem < 1 mm & livre";
    QTest::newRow("what looks like markup") << "</Descricao><x>" << "&lt;/Descricao&gt;&lt;x&gt;"
                                            << "</Descricao><x>";
    // The literal is split after each hex escape because a C++ \x escape takes every following hex
    // digit, so "\x01b" would be one character. Tab is kept, while \x01, \x0B and \x1F are
    // dropped, since XML 1.0 does not allow them.
    QTest::newRow("control characters of damaged rich text dropped")
        << QStringLiteral("a\x01" "b\x0B" "c\x1F" "d\tE") << "abcd\tE" << "abcd\tE";
    // A lone high surrogate cannot be encoded, so it is removed and its neighbours join up.
    QTest::newRow("unpaired surrogate dropped") << QString(QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")) << "xy" << "xy";
    // Signs outside Windows-1252 become decimal character references already in the message
    // string, not only when the file is written.
    QTest::newRow("signs outside Windows-1252 as character references")
        << QStringLiteral("β-HCG ≥ 5, α ≤ 1") << "&#946;-HCG &#8805; 5, &#945; &#8804; 1" << QStringLiteral("β-HCG ≥ 5, α ≤ 1");
}

void ResultMessageTest::valuesAreEscaped()
{
    QFETCH(QString, findings);
    QFETCH(QString, raw);
    QFETCH(QString, readBack);
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.findingsText = findings;
    // The company name is given markup characters as well, to show escaping covers more than the
    // findings text.
    in.companyName = QStringLiteral("Patologia & Citologia <Centro>");
    const QString message = MontaMensagemResultado(in);
    QVERIFY(message.contains("<Descricao>" + raw + "</Descricao></AchadoHistopatologico>"));
    // Qualified with :: because the fetched QString named readBack hides the file-level function.
    const MessageXml xml = ::readBack(message);
    QVERIFY2(xml.wellFormed, qPrintable(xml.error));
    QCOMPARE(xml.value("AchadoHistopatologico/Descricao"), readBack);
    QCOMPARE(xml.value("Entidade/NomeEntidade"), QString("Patologia & Citologia <Centro>"));
}

void ResultMessageTest::missingOrEmptyPdf_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("size");
    QTest::newRow("missing") << false << "-1";
    QTest::newRow("empty") << true << "0";
}

// A bare temporary directory is used instead of ProgramFolder so that no laudo is copied;
// fixtureExam only builds a path string, so TEMP can be created afterwards.
void ResultMessageTest::missingOrEmptyPdf()
{
    QFETCH(bool, present);
    QFETCH(QString, size);
    QTemporaryDir dir;
    ResultMessageInput in = fixtureExam(dir.path() + u'/');
    QDir(dir.path()).mkpath("TEMP");
    // The empty file is closed when its QFile leaves this scope, before the message is built. A
    // missing file gives size -1 and an empty one gives 0; either way Arquivo holds the word Error
    // and NomeArquivo is still derived from the exam number.
    if (present) {
        QFile empty(in.pdfPath);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    const MessageXml xml = readBack(MontaMensagemResultado(in));
    QVERIFY(xml.wellFormed);
    QCOMPARE(xml.value("Laudo/Arquivo"), QString("Error"));
    QCOMPARE(xml.value("Laudo/TamanhoArquivo"), size);
    QCOMPARE(xml.value("Laudo/NomeArquivo"), QString("2024_123_A.pdf"));
}

// With null company name, CNPJ and CNES, the message still builds and stays well-formed, and all
// eight elements that carry these values read back empty.
void ResultMessageTest::noCompanyRow()
{
    ProgramFolder program;
    ResultMessageInput in = fixtureExam(program.path);
    in.companyName = in.companyCnpj = in.companyCnes = QString();
    const MessageXml xml = readBack(MontaMensagemResultado(in));
    QVERIFY(xml.wellFormed);
    for (const char *path : {"Entidade/NomeEntidade", "ProfissionalNaoSaude/Abreviatura",
                             "ProfissionalNaoSaude/LoginProfissional", "IdentificacaoEntidade/CNPJ",
                             "ProfissionalNaoSaude/CadastroPessoaJuridica", "IdentificacaoEntidade/CNES",
                             "EntidadeExecutora/NomeEntidade", "EntidadeExecutora/CNES"})
        QVERIFY2(xml.value(path) == QString(""), path);
}

void ResultMessageTest::messageFileReplacesTheOldOne()
{
    ProgramFolder program;
    const QString file = messageFilePath(program.path, "2024/123-A");
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    GravaMensagem(file, QStringLiteral("<a>Ação</a>"));
    // The 5000-byte old file is replaced wholly rather than overwritten in place, so no tail of
    // x's is left; the written text is folded and ends in one CR LF.
    QCOMPARE(readFile(file), QByteArray("<a>Acao</a>\r\n"));
    // Only the final file is left in XML/, with no temporary or backup file beside it.
    QCOMPARE(QDir(program.path + "XML").entryList(QDir::Files), QStringList{"2024_123_A.soap"});
}

// The XML folder is not created, so the write must fail with an Error naming the file and leave no
// file behind.
void ResultMessageTest::messageFileFailureIsAnError()
{
    QTemporaryDir dir; // no XML folder in it
    const QString file = messageFilePath(dir.path(), "2024/1");
    try {
        GravaMensagem(file, QStringLiteral("<a/>"));
        QFAIL("writing into a missing folder succeeded");
    } catch (const Error &e) {
        QVERIFY2(e.text().contains("2024_1.soap"), qPrintable(e.text()));
    }
    QVERIFY(!QFile::exists(file));
}

QTEST_GUILESS_MAIN(ResultMessageTest)
#include "ResultMessageTest.moc"
