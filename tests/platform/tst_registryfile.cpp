/*
 * Tests RegistryFile, which keeps one registry hive as a REGEDIT4 text file. Keys are opened, and
 * optionally created, by a backslash path below the hive. Values are then read and written under
 * the open key, and every read and write goes to the file on disk. init gives each test a new
 * temporary folder, so the hive file starts out absent. Tests compare exact bytes on disk, read
 * values back through a second RegistryFile to check round trips, or lock the folder to check that
 * refused writes leave the file as it was.
 */
#include "platform/RegistryFile.h"

#include "support/FileBytes.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <climits>

using namespace corvelle::platform;
using corvelle::testing::readBytes;
using corvelle::testing::writeBytes;
using namespace Qt::Literals::StringLiterals;

namespace {

// The leading backslash is optional. freshFileGetsKeyAndDword creates the key with this spelling
// and then opens it again without the backslash.
const QString Laudo = u"\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\LAUDO"_s;


// What a value read or write threw, or an empty text.
template <class F>
QString errorOf(F f)
{
    // Only RegistryError is caught. Any other exception leaves errorOf and fails the test.
    try {
        f();
    } catch (const RegistryError &e) {
        return e.text();
    }
    // Reached only when f returned normally, so callers compare against an empty QString to mean
    // "no error".
    return {};
}

} // namespace

// Each private slot is one test. QTest runs init before each of them.
class TstRegistryFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // emplace destroys the previous QTemporaryDir together with its folder, so no hive file
        // carries over from one test to the next.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        // Only the path is set here; the config folders do not exist yet. freshFileGetsKeyAndDword
        // shows that the first write creates them.
        m_path = m_dir->filePath(u"config/corvelle/HKEY_CURRENT_USER.reg"_s);
    }

    void freshFileGetsKeyAndDword()
    {
        RegistryFile reg(m_path);
        // With no file on disk, no key exists.
        QVERIFY(!reg.keyExists(Laudo));
        QVERIFY(reg.openKey(Laudo, true));
        QVERIFY(!reg.valueExists(u"rcNumCopiasLaud"_s));
        reg.writeInteger(u"rcNumCopiasLaud"_s, 1);
        reg.closeKey();

        // The expected bytes show the format: a REGEDIT4 header, one section per ancestor key
        // written before its child, CRLF line ends, a blank line after every section, and the
        // dword as eight lowercase hex digits.
        QCOMPARE(readBytes(m_path),
                 QByteArray("REGEDIT4\r\n\r\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE]\r\n\r\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Brovane]\r\n\r\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Brovane\\Talvora]\r\n\r\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO]\r\n\r\n"
                            "[HKEY_CURRENT_USER\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\LAUDO]\r\n"
                            "\"rcNumCopiasLaud\"=dword:00000001\r\n\r\n"));

        // A second instance reads the file fresh. Key paths and value names match whatever their
        // case.
        RegistryFile other(m_path);
        QVERIFY(other.keyExists(u"software\\brovane\\talvora\\impressao\\laudo"_s));
        QVERIFY(other.openKey(u"SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\LAUDO"_s, false));
        QVERIFY(other.valueExists(u"RCNUMCOPIASLAUD"_s));
        QCOMPARE(other.readInteger(u"rcNumCopiasLaud"_s), 1);
    }

    void openWithoutCreateLeavesNoKey()
    {
        RegistryFile reg(m_path);
        // Opening without create must fail without writing anything, and must leave no key
        // current.
        QVERIFY(!reg.openKey(Laudo, false));
        QVERIFY(!reg.hasCurrentKey());
        QVERIFY(!QFileInfo::exists(m_path));
        // The empty path names the hive root. It opens even though the file does not exist.
        QVERIFY(reg.openKey(QString(), false)); // the hive's root always exists
    }

    void dword_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("zero") << 0 << QByteArray("\"v\"=dword:00000000");
        // INT_MAX is the largest value that still has a leading hex digit of 7 or less.
        QTest::newRow("largest") << INT_MAX << QByteArray("\"v\"=dword:7fffffff");
        // Negative values are stored as the int's 32 bits read as unsigned hex: -1 becomes
        // ffffffff, and INT_MIN becomes 80000000.
        QTest::newRow("minus one") << -1 << QByteArray("\"v\"=dword:ffffffff");
        QTest::newRow("smallest") << INT_MIN << QByteArray("\"v\"=dword:80000000");
    }

    void dword()
    {
        QFETCH(int, value);
        QFETCH(QByteArray, line);
        RegistryFile reg(m_path);
        QVERIFY(reg.openKey(Laudo, true));
        reg.writeInteger(u"v"_s, value);
        // The CRLF on both sides makes the line match only as a whole line, not as part of a
        // longer one.
        QVERIFY(readBytes(m_path).contains("\r\n" + line + "\r\n"));
        RegistryFile other(m_path);
        QVERIFY(other.openKey(Laudo, false));
        QCOMPARE(other.readInteger(u"v"_s), value);
        // readBool also reads a dword, and it is true for any nonzero value, including negatives.
        QCOMPARE(other.readBool(u"v"_s), value != 0);
    }

    void string_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("line"); // the value's first line in the file
        QTest::newRow("plain") << u"Default"_s << QByteArray("\"rcImprLaudo\"=\"Default\"");
        // A null QString is written as empty quotes. It reads back as an empty string, which
        // QCOMPARE treats as equal to the null one.
        QTest::newRow("empty") << QString() << QByteArray("\"rcImprLaudo\"=\"\"");
        // Inside quotes, every quote and every backslash gets a backslash in front of it.
        QTest::newRow("quotes") << u"a \"b\" c"_s << QByteArray("\"rcImprLaudo\"=\"a \\\"b\\\" c\"");
        // Each backslash is doubled, including the final one, so the closing quote is not escaped.
        QTest::newRow("backslashes, one at the end") << u"\\\\srv\\Laudos\\"_s
                                                     << QByteArray("\"rcImprLaudo\"=\"\\\\\\\\srv\\\\Laudos\\\\\"");
        // The backslash and the quote are escaped separately, giving three backslashes before the
        // quote.
        QTest::newRow("quote after backslash") << u"x\\\"y"_s << QByteArray("\"rcImprLaudo\"=\"x\\\\\\\"y\"");
        // Characters outside ASCII are stored as single Windows-1252 bytes. The curly quotes and
        // the euro sign land in the 0x80–0x9F range.
        QTest::newRow("Windows-1252") << u"Impressão “laudo” €"_s
                                      << QByteArray("\"rcImprLaudo\"=\"Impress\xE3o \x93laudo\x94 \x80\"");
        // A value with a line break cannot be a quoted string. It is written as hex(1), one byte
        // per character followed by a zero byte.
        QTest::newRow("line breaks") << u"linha 1\r\nlinha 2"_s
                                     << QByteArray("\"rcImprLaudo\"=hex(1):6c,69,6e,68,61,20,31,0d,0a,6c,69,6e,68,61,20,32,00");
        // Long hex data is wrapped: the first line ends with a comma and a backslash, and the row
        // checks only that first line.
        QTest::newRow("long with line break") << (QString(60, u'x') + u'\n' + QString(60, u'y'))
                                               << QByteArray("\"rcImprLaudo\"=hex(1):78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,78,\\");
    }

    void string()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, line);
        RegistryFile reg(m_path);
        QVERIFY(reg.openKey(Laudo, true));
        reg.writeString(u"rcImprLaudo"_s, value);
        // On failure, the whole file is printed as the message.
        QVERIFY2(readBytes(m_path).contains("\r\n" + line + "\r\n"), readBytes(m_path).constData());

        RegistryFile other(m_path);
        QVERIFY(other.openKey(Laudo, false));
        QCOMPARE(other.readString(u"rcImprLaudo"_s), value);
        // A rewrite of the file keeps the value as it was.
        other.writeInteger(u"rcNumCopiasLaud"_s, 2);
        QCOMPARE(other.readString(u"rcImprLaudo"_s), value);
    }

    void typeErrors_data()
    {
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<bool>("asInteger");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // Reading an integer from a quoted string throws instead of converting the text.
        QTest::newRow("integer stored as string") << QByteArray("\"rcNumCopiasLaud\"=\"1\"") << true
            << u"rcNumCopiasLaud"_s << u"Invalid data type for 'rcNumCopiasLaud'"_s;
        QTest::newRow("string stored as dword") << QByteArray("\"rcImprLaudo\"=dword:00000001") << false
            << u"rcImprLaudo"_s << u"Invalid data type for 'rcImprLaudo'"_s;
        // Plain hex binary data is refused for both integer and string reads, even though its
        // bytes could hold either type.
        QTest::newRow("integer stored as binary") << QByteArray("\"rcAgrLaud\"=hex:01,00,00,00") << true
            << u"rcAgrLaud"_s << u"Invalid data type for 'rcAgrLaud'"_s;
        QTest::newRow("string stored as binary") << QByteArray("\"rcModLaud\"=hex:41,00") << false
            << u"rcModLaud"_s << u"Invalid data type for 'rcModLaud'"_s;
        // A missing integer throws. A missing string, in the next row, reads as empty without an
        // error.
        QTest::newRow("missing integer") << QByteArray() << true
            << u"rcNumCopiasLaud"_s << u"Failed to get data for 'rcNumCopiasLaud'"_s;
        QTest::newRow("missing string reads empty") << QByteArray() << false << u"rcImprLaudo"_s << QString();
    }

    void typeErrors()
    {
        QFETCH(QByteArray, values);
        QFETCH(bool, asInteger);
        QFETCH(QString, name);
        QFETCH(QString, error);
        QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
        // The file holds only the deepest section, with no ancestor sections, and openKey still
        // finds the key.
        writeBytes(m_path, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\LAUDO]\r\n"
                               + values + "\r\n");
        RegistryFile reg(m_path);
        QVERIFY(reg.openKey(Laudo, false));
        // In the string case the QCOMPARE inside the lambda also checks that the read gave an
        // empty string. An exception skips that check and is reported through errorOf.
        QCOMPARE(errorOf([&] {
                     if (asInteger)
                         reg.readInteger(name);
                     else
                         QCOMPARE(reg.readString(name), QString());
                 }),
                 error);
    }

    // A hand-written or exported file: other spellings, LF line ends, values of types this
    // program never writes, comments and other hives. A write keeps all of it.
    void foreignContentSurvivesRewrite()
    {
        // Makes the folder for the hand-written file.
        QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
        const QByteArray hexLines = "\"Caminho\"=hex(2):25,55,53,45,52,50,52,4f,46,49,4c,45,25,5c,4c,61,75,64,\\\n"
                                    "  6f,73,00\n";
        writeBytes(m_path, "REGEDIT4\n; exportado \xE0 m\xE3o\n\n"
                           "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Outro]\n\"x\"=\"y\"\n\n"
                           "[HKEY_CURRENT_USER\\Software\\Brovane\\Talvora\\IMPRESSAO\\LAUDO]\n"
                           "\"Bin\"=hex:00,01,02\n" + hexLines
                           + "\"Lista\"=hex(7):61,00,00\n; nota\n\"rcImprLaudo\"=\"HP\"\n@=\"padrao\"\n");
        RegistryFile reg(m_path);
        // The file spells the key "Software". Matching ignores case.
        QVERIFY(reg.openKey(u"SOFTWARE\\BROVANE\\TALVORA\\impressao\\laudo"_s, false));
        // A hex(2) value whose data continues on a second line is read as a string.
        QCOMPARE(reg.readString(u"caminho"_s), u"%USERPROFILE%\\Laudos"_s);
        // No value of this name exists, so it is added at the end of the section, spelled as
        // given.
        reg.writeInteger(u"RCNUMCOPIASLAUD"_s, 3);
        // This updates the existing rcImprLaudo in place. The name keeps the file's spelling; only
        // the data changes.
        reg.writeString(u"RCIMPRLAUDO"_s, u"Default"_s);
        // The new key's section reuses the file's spelling of its ancestors and is added at the
        // end of the file.
        QVERIFY(reg.openKey(u"\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\RASCUNHO"_s, true));
        reg.writeInteger(u"rcNumCopiasRasc"_s, 1);

        // On rewrite, LF line ends become CRLF, continuation lines included. Everything else is
        // kept byte for byte: comments, non-ASCII bytes, the other hive, hex(7) data and the
        // default value @.
        QByteArray crlfHex = hexLines;
        crlfHex.replace("\n", "\r\n");
        QCOMPARE(readBytes(m_path),
                 "REGEDIT4\r\n; exportado \xE0 m\xE3o\r\n\r\n"
                 "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Outro]\r\n\"x\"=\"y\"\r\n\r\n"
                 "[HKEY_CURRENT_USER\\Software\\Brovane\\Talvora\\IMPRESSAO\\LAUDO]\r\n"
                 "\"Bin\"=hex:00,01,02\r\n" + crlfHex
                 + "\"Lista\"=hex(7):61,00,00\r\n; nota\r\n\"rcImprLaudo\"=\"Default\"\r\n@=\"padrao\"\r\n"
                   "\"RCNUMCOPIASLAUD\"=dword:00000003\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Brovane\\Talvora\\IMPRESSAO\\RASCUNHO]\r\n"
                   "\"rcNumCopiasRasc\"=dword:00000001\r\n\r\n");
        // Keys under HKEY_LOCAL_MACHINE are not part of this hive.
        QVERIFY(!RegistryFile(m_path).keyExists(u"SOFTWARE\\Outro"_s)); // another hive
    }

    void everyReadSeesTheFileAsItIsNow()
    {
        RegistryFile reg(m_path);
        QVERIFY(reg.openKey(Laudo, true));
        reg.writeInteger(u"rcNumCopiasLaud"_s, 1);
        QByteArray text = readBytes(m_path);
        text.replace("dword:00000001", "dword:00000004");
        writeBytes(m_path, text);
        // Nothing is cached. The read sees the value changed on disk behind reg's back.
        QCOMPARE(reg.readInteger(u"rcNumCopiasLaud"_s), 4);
    }

    void readOnlyFolderRefusesWrites()
    {
        testing::ReadOnlyFolder ro(*m_dir);
        const QString path = ro.filePath(u"HKEY_CURRENT_USER.reg"_s);
        const QByteArray content = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\LAUDO]\r\n"
                                   "\"rcNumCopiasLaud\"=dword:00000001\r\n\r\n";
        writeBytes(path, content);
        ro.lock();

        bool created = true;
        bool opened = false;
        int read = 0;
        QString error;
        {
            // All results are kept in locals and checked after the block has ended and asUser has
            // gone out of scope.
            testing::Unprivileged asUser;
            RegistryFile reg(path);
            // Creating a key needs a write, so in the locked folder it returns false.
            created = reg.openKey(u"\\SOFTWARE\\Brovane\\Talvora\\IMPRESSAO\\RASCUNHO"_s, true);
            opened = reg.openKey(Laudo, true);
            read = opened ? reg.readInteger(u"rcNumCopiasLaud"_s) : 0;
            error = errorOf([&] { reg.writeInteger(u"rcNumCopiasLaud"_s, 2); });
        }
        QVERIFY(!created);
        QVERIFY(opened); // an existing key opens without writing
        QCOMPARE(read, 1);
        // The message names the value and the absolute path of the file that could not be written.
        QCOMPARE(error, u"Failed to set data for 'rcNumCopiasLaud': Unable to write to "_s + QFileInfo(path).absoluteFilePath());
        // A refused write leaves the file unchanged.
        QCOMPARE(readBytes(path), content);
        // Only the hive file is in the folder, hidden files included. No temporary or backup file
        // is left behind.
        QCOMPARE(QDir(ro.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"HKEY_CURRENT_USER.reg"_s});
    }

    void unreadableFileIsNeverOverwritten()
    {
        testing::ReadOnlyFolder folder(*m_dir);
        const QString path = folder.filePath(u"HKEY_CURRENT_USER.reg"_s);
        const QByteArray content = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"v\"=dword:00000001\r\n\r\n";
        writeBytes(path, content);
        folder.hideFromReading(u"HKEY_CURRENT_USER.reg"_s);

        bool created = true;
        QString error;
        {
            testing::Unprivileged asUser;
            RegistryFile reg(path);
            created = reg.openKey(u"Y"_s, true);
            // Opening the root works even though the file cannot be read. The write below
            // therefore fails on reading the file, not on "no key is open".
            reg.openKey(QString(), false);
            error = errorOf([&] { reg.writeInteger(u"v"_s, 2); });
        }
        QVERIFY(!created);
        QCOMPARE(error, u"Failed to set data for 'v': Unable to read "_s + QFileInfo(path).absoluteFilePath());
        // A file that could not be read is never replaced.
        QCOMPARE(readBytes(path), content);
    }

    void writeWithoutOpenKeyFails()
    {
        RegistryFile reg(m_path);
        // A failed open leaves no current key, so the write throws at once, and no file is
        // created.
        QVERIFY(!reg.openKey(Laudo, false));
        QCOMPARE(errorOf([&] { reg.writeInteger(u"rcNumCopiasLaud"_s, 2); }),
                 u"Failed to set data for 'rcNumCopiasLaud': no key is open"_s);
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void foreignFileIsNeverOverwritten()
    {
        QVERIFY(QDir().mkpath(QFileInfo(m_path).path()));
        // A header other than REGEDIT4 makes the file foreign. Creating a key fails and the root
        // still opens, but any write throws and the bytes stay as they are.
        const QByteArray foreign = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n";
        writeBytes(m_path, foreign);
        RegistryFile reg(m_path);
        QVERIFY(!reg.openKey(u"Y"_s, true));
        QVERIFY(reg.openKey(QString(), false));
        QCOMPARE(errorOf([&] { reg.writeString(u"v"_s, u"x"_s); }),
                 u"Failed to set data for 'v': "_s + QFileInfo(m_path).absoluteFilePath() + u" is not a REGEDIT4 file"_s);
        QCOMPARE(readBytes(m_path), foreign);
    }

    void defaultPathIsInTheUsersConfigurationFolder()
    {
        // Test mode sends writable locations to a test folder. The expected path is taken from the
        // same call while test mode is on, and test mode is turned off before the comparison.
        QStandardPaths::setTestModeEnabled(true);
        const QString path = defaultRegistryPath();
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QStandardPaths::setTestModeEnabled(false);
        QCOMPARE(path, config + u"/corvelle/HKEY_CURRENT_USER.reg"_s);
    }

private:
    // Held in an optional so that init can replace it for each test.
    std::optional<QTemporaryDir> m_dir;
    // The hive file inside m_dir, two folders deep. init does not create those folders.
    QString m_path;
};

QTEST_GUILESS_MAIN(TstRegistryFile)
#include "tst_registryfile.moc"
