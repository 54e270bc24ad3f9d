/*
 * Checks IniFile on TALVORA.INI-style files: reads ignore case in section and key names, trim
 * blanks and one pair of enclosing quotes, and decode Windows-1252; writes change only the target
 * line and keep spelling, line ends, neighbours, links and permissions, or throw IniFileError with
 * a fixed message when the file cannot be written. talvoraIniPath finds the file whatever its
 * case. Every test works in a fresh temporary folder.
 */
#include "platform/IniFile.h"
#include "platform/TalvoraIni.h"

#include "support/FileBytes.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle::platform;
using corvelle::testing::readBytes;
using corvelle::testing::writeBytes;
using namespace Qt::Literals::StringLiterals;

class TstIniFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before every test function and every data row, so emplace replaces the
        // previous folder and each row starts with an empty one.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(u"TALVORA.INI"_s);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Section and key are asked in capitals while the file spells them otherwise, so the
        // lookup must ignore case.
        QTest::newRow("mixed-case section and key")
            << QByteArray("[Geral]\r\nCaminhoBanco=srv:/dados/lab.fdb\r\n")
            << u"GERAL"_s << u"CAMINHOBANCO"_s << u"srv:/dados/lab.fdb"_s;
        QTest::newRow("key in lower case, blanks around")
            << QByteArray("[geral]\nurl =   http://srv/ws  \n") << u"GERAL"_s << u"URL"_s << u"http://srv/ws"_s;
        QTest::newRow("equals sign inside the value")
            << QByteArray("[GERAL]\nURL=http://srv/ws?a=b\n") << u"GERAL"_s << u"URL"_s << u"http://srv/ws?a=b"_s;
        // An empty value and a missing key both read back as an empty string.
        QTest::newRow("empty value") << QByteArray("[GERAL]\nSENHA=\n") << u"GERAL"_s << u"SENHA"_s << QString();
        QTest::newRow("missing key") << QByteArray("[GERAL]\nURL=x\n") << u"GERAL"_s << u"SENHA"_s << QString();
        QTest::newRow("missing section") << QByteArray("[OUTRA]\nURL=x\n") << u"GERAL"_s << u"URL"_s << QString();
        // Only keys under the asked section count: URL sits under OUTRA, so the search in GERAL
        // finds nothing.
        QTest::newRow("key of another section")
            << QByteArray("[OUTRA]\nURL=x\n[GERAL]\nSENHA=s\n") << u"GERAL"_s << u"URL"_s << QString();
        QTest::newRow("commented-out key") << QByteArray("[GERAL]\n;SENHA=velha\n") << u"GERAL"_s << u"SENHA"_s << QString();
        // The first of a repeated key wins even when the repeat differs in case, matching the
        // write, which also changes only the first.
        QTest::newRow("first of a repeated key")
            << QByteArray("[GERAL]\nURL=primeira\nurl=segunda\n") << u"GERAL"_s << u"URL"_s << u"primeira"_s;
        QTest::newRow("double quotes around the value, as Windows writes paths")
            << QByteArray("[Geral]\nCaminhoBanco=\"D:\\Lab\\talvora.fdb\"\n") << u"GERAL"_s << u"CAMINHOBANCO"_s
            << u"D:\\Lab\\talvora.fdb"_s;
        QTest::newRow("single quotes around the value")
            << QByteArray("[GERAL]\nUSUARIO='lab central'\n") << u"GERAL"_s << u"USUARIO"_s << u"lab central"_s;
        // Exactly one enclosing pair is removed, so the inner quotes stay: the value reads back as
        // "x" with its quotes.
        QTest::newRow("only one pair of quotes goes")
            << QByteArray("[GERAL]\nSENHA=\"\"x\"\"\n") << u"GERAL"_s << u"SENHA"_s << u"\"x\""_s;
        // A value is unquoted only when it opens and closes with the same quote; a lone quote is
        // kept, since one character is not a pair.
        QTest::newRow("quotes that do not enclose the value stay")
            << QByteArray("[GERAL]\nSENHA=\"abc'\n") << u"GERAL"_s << u"SENHA"_s << u"\"abc'"_s;
        QTest::newRow("a lone quote stays") << QByteArray("[GERAL]\nSENHA=\"\n") << u"GERAL"_s << u"SENHA"_s
                                          << u"\""_s;
        QTest::newRow("empty file") << QByteArray() << u"GERAL"_s << u"URL"_s << QString();
        // The bytes are decoded as Windows-1252, and the key is asked in the file's own mixed
        // case.
        QTest::newRow("Windows-1252 bytes")
            << QByteArray("[GERAL]\r\nPastaBase=/dados/Aten\xE7\xE3o/\r\n")
            << u"GERAL"_s << u"PastaBase"_s << u"/dados/Atenção/"_s;
        // 2047 'a' plus 953 'b' makes 3000 characters; only the first 2047, all 'a', come back, so
        // a read stops at that length.
        const QString longValue = QString(2047, u'a') + QString(953, u'b');
        QTest::newRow("3000 characters read as 2047")
            << (QByteArray("[GERAL]\nURL=") + longValue.toLatin1() + "\n")
            << u"GERAL"_s << u"URL"_s << QString(2047, u'a');
    }

    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The file is rewritten for each row, so no content carries over between rows.
        writeBytes(m_path, content);
        QCOMPARE(IniFile(m_path).readString(section, key), expected);
    }

    void missingFileReadsEmpty()
    {
        // Reading a missing file does not create it, and the third argument is what comes back
        // when the value is absent.
        const IniFile ini(m_path);
        QCOMPARE(ini.readString(u"GERAL"_s, u"CAMINHOBANCO"_s), QString());
        QCOMPARE(ini.readString(u"GERAL"_s, u"CAMINHOBANCO"_s, u"padrão"_s), u"padrão"_s);
        QVERIFY(!QFileInfo::exists(m_path));
    }

    void everyReadOpensTheFileAnew()
    {
        // The object exists before the file and still sees each later content, so reads keep no
        // cached copy.
        const IniFile ini(m_path);
        writeBytes(m_path, "[GERAL]\nPastaBase=/a/\n");
        QCOMPARE(ini.readString(u"GERAL"_s, u"PastaBase"_s), u"/a/"_s);
        writeBytes(m_path, "[GERAL]\nPastaBase=/b/\n");
        QCOMPARE(ini.readString(u"GERAL"_s, u"PastaBase"_s), u"/b/"_s);
    }

    void write_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // The key keeps its lower-case spelling and CRLF ending; only the text after the equals
        // sign changes, and the other lines stay byte for byte.
        QTest::newRow("existing line updated in place, spelling and neighbours kept") << true
            << QByteArray("; Talvora\r\n[Geral]\r\ncaminhobanco=velho\r\nUrl=u\r\n\r\n[OUTRA]\r\nX=1\r\n")
            << u"CAMINHOBANCO"_s << u"srv:/novo.fdb"_s
            << QByteArray("; Talvora\r\n[Geral]\r\ncaminhobanco=srv:/novo.fdb\r\nUrl=u\r\n\r\n[OUTRA]\r\nX=1\r\n");
        // A new key goes right after the section's last key, ahead of the trailing comment and
        // blank line.
        QTest::newRow("new key at the end of its section, empty password") << true
            << QByteArray("[GERAL]\r\nURL=u\r\n; fim\r\n\r\n[OUTRA]\r\nX=1\r\n")
            << u"SENHA"_s << QString()
            << QByteArray("[GERAL]\r\nURL=u\r\nSENHA=\r\n; fim\r\n\r\n[OUTRA]\r\nX=1\r\n");
        // The file uses LF and has no final newline: the write completes the last line and appends
        // the section with LF ends too.
        QTest::newRow("section appended, line ends of the file kept") << true
            << QByteArray("[OUTRA]\nX=1") << u"URL"_s << u"http://srv"_s
            << QByteArray("[OUTRA]\nX=1\n[GERAL]\nURL=http://srv\n");
        // A file created from nothing gets CRLF ends and the section name in capitals.
        QTest::newRow("file created") << false << QByteArray() << u"USUARIO"_s << u"lab"_s
            << QByteArray("[GERAL]\r\nUSUARIO=lab\r\n");
        QTest::newRow("Windows-1252 value") << true << QByteArray("[GERAL]\r\n")
            << u"SENHA"_s << u"ação€"_s << QByteArray("[GERAL]\r\nSENHA=a\xE7\xE3o\x80\r\n");
        QTest::newRow("only the first of a repeated key") << true
            << QByteArray("[GERAL]\nURL=a\nURL=b\n") << u"url"_s << u"c"_s
            << QByteArray("[GERAL]\nURL=c\nURL=b\n");
        // Line breaks in a value become blanks, so a value can never start a new line or section.
        QTest::newRow("line break cannot add a key") << true << QByteArray("[GERAL]\n")
            << u"SENHA"_s << u"x\r\n[OUTRA]\nY=1"_s << QByteArray("[GERAL]\nSENHA=x [OUTRA] Y=1\n");
    }

    void write()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // Without exists the path stays absent, so the write has to create the file.
        if (exists)
            writeBytes(m_path, before);
        IniFile ini(m_path);
        ini.writeString(u"GERAL"_s, key, value);
        QCOMPARE(readBytes(m_path), after);
        // A value with line breaks reads back in the flattened form the file now holds.
        QCOMPARE(ini.readString(u"GERAL"_s, key), value.contains(u'\n') ? readBackFlat(value) : value);
    }

    // The save of the configuration tab: four keys in a row into a file that others share.
    void saveKeepsOneSectionAndEveryOtherKey()
    {
        // The section is spelled Geral under a comment, the password key is lower case, and
        // another section follows a blank line.
        writeBytes(m_path, "; escrito pelo Talvora\r\n[Geral]\r\nCaminhoBanco=velho\r\nPastaBase=/laudos/\r\n"
                           "senha=antiga\r\n\r\n[IMPRESSAO]\r\nPorta=LPT1\r\n");
        IniFile ini(m_path);
        const QList<std::pair<QString, QString>> fields{
            {u"CAMINHOBANCO"_s, u"localhost:/dados/lab.fdb"_s}, {u"URL"_s, u"http://srv/ws"_s},
            {u"USUARIO"_s, u"lab"_s}, {u"SENHA"_s, QString()}};
        for (const auto &[key, value] : fields)
            ini.writeString(u"GERAL"_s, key, value);

        const QString text = QString::fromLatin1(readBytes(m_path));
        // After four writes there must still be one GERAL section and one line per key; counting
        // without case catches copies spelled differently.
        QCOMPARE(text.count(u"[geral]"_s, Qt::CaseInsensitive), 1);
        for (const auto &[key, value] : fields) {
            // Starting the match at a newline anchors the key at the start of a line, so a key
            // name inside another line is not counted.
            QCOMPARE(text.count(u"\n"_s + key + u'=', Qt::CaseInsensitive), 1);
            QCOMPARE(ini.readString(u"Geral"_s, key.toLower()), value);
        }
        // Existing keys are rewritten in place with their spelling kept, so senha stays lower case
        // and now holds an empty value.
        QVERIFY(text.startsWith(u"; escrito pelo Talvora\r\n[Geral]\r\nCaminhoBanco=localhost:/dados/lab.fdb\r\n"
                                "PastaBase=/laudos/\r\nsenha=\r\n"_s));
        QVERIFY(text.endsWith(u"\r\n[IMPRESSAO]\r\nPorta=LPT1\r\n"_s));
        QCOMPARE(ini.readString(u"GERAL"_s, u"PastaBase"_s), u"/laudos/"_s);
        QCOMPARE(ini.readString(u"impressao"_s, u"porta"_s), u"LPT1"_s);
    }

    void unwritable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only folder, file present") << u"readonly-existing"_s;
        QTest::newRow("read-only folder, no file yet") << u"readonly-new"_s;
        QTest::newRow("file present but unreadable") << u"unreadable"_s;
        QTest::newRow("folder missing") << u"missing-folder"_s;
        QTest::newRow("a folder in the file's place") << u"folder"_s;
    }

    void unwritable()
    {
        QFETCH(QString, kind);
        // The subfolder ro is locked or opened per row; its destructor gives the owner access
        // again so the temporary folder can be removed.
        testing::ReadOnlyFolder ro(*m_dir);
        QString path;
        const QByteArray before("[GERAL]\r\nURL=velha\r\n");
        // With the folder locked the file itself stays writable, yet the test still expects the
        // write to fail.
        if (kind.startsWith(u"readonly"_s)) {
            path = ro.filePath(u"TALVORA.INI"_s);
            if (kind == u"readonly-existing"_s)
                writeBytes(path, before);
            ro.lock();
        } else if (kind == u"unreadable"_s) {
            path = ro.filePath(u"TALVORA.INI"_s);
            writeBytes(path, before);
            // The folder is open to everyone and the file is write-only, so here the write is
            // stopped only by being unable to read the old content.
            ro.hideFromReading(u"TALVORA.INI"_s);
        } else if (kind == u"missing-folder"_s) {
            path = m_dir->filePath(u"nao-existe/TALVORA.INI"_s);
        } else {
            path = m_dir->filePath(u"TALVORA.INI"_s);
            // A folder sits at the file's own path.
            QVERIFY(QDir().mkpath(path));
        }

        QString error;
        {
            // Permission bits do not stop root, so the write runs as "nobody" when the tests run
            // as root; privileges return when the block ends, before the checks.
            testing::Unprivileged asUser;
            try {
                IniFile(path).writeString(u"GERAL"_s, u"URL"_s, u"nova"_s);
            } catch (const IniFileError &e) {
                error = e.text();
            }
        }
        // Every kind gives the same message, built from the absolute path.
        QCOMPARE(error, u"Unable to write to "_s + QFileInfo(path).absoluteFilePath());
        if (kind == u"readonly-existing"_s || kind == u"unreadable"_s) {
            QCOMPARE(readBytes(path), before);
            // The old content is intact and the folder holds no other file, hidden ones included,
            // so a failed write leaves nothing of its own behind.
            QCOMPARE(QDir(ro.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"TALVORA.INI"_s});
        }
    }

    // The file may be a link to a shared copy, and its permissions may be chosen by whoever
    // set the machine up: replacing its content keeps both.
    void writeKeepsLinkAndPermissions()
    {
        // The real file has owner read/write and group read, and the path under test is a symbolic
        // link to it.
        const QString real = m_dir->filePath(u"compartilhado.ini"_s);
        writeBytes(real, "[GERAL]\nURL=a\n");
        const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(real, perms));
        QVERIFY(QFile::link(real, m_path));

        IniFile(m_path).writeString(u"GERAL"_s, u"URL"_s, u"b"_s);
        // After the write the path is still a link, and the new content landed in the target.
        QVERIFY(QFileInfo(m_path).isSymLink());
        QCOMPARE(readBytes(real), QByteArray("[GERAL]\nURL=b\n"));
        // Qt's User flags report the current user's access, and the test owns the file, so they
        // follow the owner bits.
        QCOMPARE(QFile::permissions(real), perms | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    void talvoraIniFoundWhateverItsCase_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lower case") << QStringList{u"talvora.ini"_s} << u"talvora.ini"_s;
        QTest::newRow("mixed case") << QStringList{u"Talvora.Ini"_s} << u"Talvora.Ini"_s;
        QTest::newRow("capitals") << QStringList{u"TALVORA.INI"_s} << u"TALVORA.INI"_s;
        // When two spellings exist, the all-capitals one is chosen.
        QTest::newRow("capitals preferred") << QStringList{u"talvora.ini"_s, u"TALVORA.INI"_s} << u"TALVORA.INI"_s;
        QTest::newRow("none: where a save creates it") << QStringList{u"outro.ini"_s} << u"TALVORA.INI"_s;
    }

    void talvoraIniFoundWhateverItsCase()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        for (const QString &name : files)
            writeBytes(m_dir->filePath(name), "[Geral]\nURL=" + name.toLatin1() + "\n");
        QVERIFY(QDir().mkpath(m_dir->filePath(u"sub/TaLvOrA.iNi"_s))); // folders never count
        const QString path = talvoraIniPath(m_dir->path());
        QCOMPARE(path, m_dir->filePath(expected));
        const QString url = IniFile(path).readString(u"GERAL"_s, u"URL"_s);
        // With no match the path names an absent file in capitals, which reads as empty.
        QCOMPARE(url, files.contains(expected) ? expected : QString());
    }

    void folderNamedLikeTheFileIsIgnored()
    {
        QVERIFY(QDir().mkpath(m_dir->filePath(u"talvora.ini"_s)));
        // A folder named talvora.ini does not count, so the capitals path is returned even though
        // no file is there.
        QCOMPARE(talvoraIniPath(m_dir->path()), m_dir->filePath(u"TALVORA.INI"_s));
    }

private:
    static QString readBackFlat(QString v)
    {
        // CRLF is replaced first, so it becomes one blank and not two; "x\r\n[OUTRA]\nY=1" gives
        // "x [OUTRA] Y=1", the text the file holds.
        return v.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ').replace(u'\r', u' ');
    }

    // Optional, so that init can build a new folder for each test and the previous one is
    // destroyed first.
    std::optional<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TstIniFile)
#include "tst_inifile.moc"
