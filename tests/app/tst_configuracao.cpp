// The four values of TALVORA.INI the configuration tab reads and saves, on real files shared
// with whatever else writes them.
#include "app/Configuracao.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle;

namespace {
// Gives an empty array when the file cannot be opened, so a file that was never written compares
// as empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// QVERIFY here returns only from this helper, so a test that calls it goes on after a failed open.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TstConfiguracao : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void savesInPlaceKeepingTheRest();
    void savingCreatesTheFile();
};

void TstConfiguracao::reads_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("values");

    // A null array means no file is written, so reading starts without TALVORA.INI and gives four
    // empty values.
    QTest::newRow("no file") << QByteArray() << QStringList{"", "", "", ""};
    // The section and the keys match in any letter case, and the spaces around a value are
    // trimmed, as " srv:/d/t.fdb " shows.
    QTest::newRow("any letter case") << QByteArray("[Geral]\r\nCaminhoBanco = srv:/d/t.fdb \r\nurl=http://x\r\n"
                                                   "Usuario=lab\r\nsenha=s3\r\n")
                                     << QStringList{"srv:/d/t.fdb", "http://x", "lab", "s3"};
    // Keys of another section are not read.
    QTest::newRow("other section") << QByteArray("[OUTRA]\r\nURL=http://x\r\n") << QStringList{"", "", "", ""};
    // A 3000-character value comes back as its first 2047 characters only.
    QTest::newRow("long value") << "[GERAL]\r\nURL=" + QByteArray(3000, 'u') + "\r\n"
                                << QStringList{"", QString(2047, 'u'), "", ""};
}

void TstConfiguracao::reads()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    const QString path = dir.filePath("TALVORA.INI");
    // The "no file" row gives a null array, and no file is created for it.
    if (!file.isNull())
        writeAll(path, file);
    const app::Configuracao c = app::LerConfiguracao(path);
    QCOMPARE((QStringList{c.caminhoBanco, c.url, c.usuario, c.senha}), values);
}

void TstConfiguracao::savesInPlaceKeepingTheRest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TALVORA.INI");
    writeAll(path, "; Talvora\r\n[Geral]\r\nCaminhoBanco=antigo.fdb\r\nPastaBase=C:\\Laudos\\\r\nSenha=velha\r\n"
                   "[IMPRESSAO]\r\nPorta=LPT1\r\n");
    // Present keys are replaced where they stand and keep their own case (CaminhoBanco, Senha).
    // The comment, PastaBase and the IMPRESSAO section are kept. Missing keys are appended at the
    // end of the section in upper case. An empty password is written as an empty value, not
    // removed.
    app::GravarConfiguracao(path, {"srv:/dados/talvora.fdb", "https://unimed.example", "lab", ""});
    QCOMPARE(readAll(path), QByteArray("; Talvora\r\n[Geral]\r\nCaminhoBanco=srv:/dados/talvora.fdb\r\n"
                                       "PastaBase=C:\\Laudos\\\r\nSenha=\r\nURL=https://unimed.example\r\n"
                                       "USUARIO=lab\r\n[IMPRESSAO]\r\nPorta=LPT1\r\n"));
    const app::Configuracao c = app::LerConfiguracao(path);
    QCOMPARE(c.caminhoBanco, QString("srv:/dados/talvora.fdb"));
    QCOMPARE(c.senha, QString());
}

void TstConfiguracao::savingCreatesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TALVORA.INI");
    // With no file, the section and all four keys are written in upper case and each line ends
    // with CR LF. The password's accented letters are stored as one byte each, as Latin-1 encodes
    // them.
    app::GravarConfiguracao(path, {"C:\\Talvora\\TALVORA.FDB", "https://unimed.example", "lab", "çã"});
    QCOMPARE(readAll(path), QByteArray("[GERAL]\r\nCAMINHOBANCO=C:\\Talvora\\TALVORA.FDB\r\n"
                                       "URL=https://unimed.example\r\nUSUARIO=lab\r\nSENHA=\xE7\xE3\r\n"));
}

QTEST_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
