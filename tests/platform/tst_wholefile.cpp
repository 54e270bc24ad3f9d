/*
 * Tests writeWholeFile in both WriteModes. Writing over an existing larger file must leave exactly
 * the new bytes and no other file in the folder. A write into a locked folder must throw a
 * FileError whose text names the native path and then gives a reason from the system, and the file
 * must not be created.
 */
#include "platform/WholeFile.h"

#include "support/FileBytes.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace corvelle::platform;
using corvelle::testing::readBytes;
using corvelle::testing::writeBytes;

// Registers WriteMode so that QTest data columns and QFETCH can hold it.
Q_DECLARE_METATYPE(corvelle::platform::WriteMode)

class TstWholeFile : public QObject {
    Q_OBJECT

private slots:
    void writesTheBytesOverAnOldFile_data();
    void writesTheBytesOverAnOldFile();
    void aFolderThatRefusesTellsTheOperatorWhichFile_data();
    void aFolderThatRefusesTellsTheOperatorWhichFile();
};

void TstWholeFile::writesTheBytesOverAnOldFile_data()
{
    QTest::addColumn<WriteMode>("mode");
    QTest::newRow("durable") << WriteMode::Durable;
    QTest::newRow("direct") << WriteMode::Direct;
}

void TstWholeFile::writesTheBytesOverAnOldFile()
{
    QFETCH(WriteMode, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2024_1.soap"));
    // The old file is 4096 bytes, more than the 11 new ones, so any leftover tail would show up in
    // the comparison.
    writeBytes(path, QByteArray(4096, 'x'));
    // The explicit length of 11 keeps the embedded zero byte and everything after it. The bytes
    // also include a non-ASCII byte and CRLF.
    const QByteArray bytes("<m>\xe7\0</m>\r\n", 11);

    writeWholeFile(path, bytes, mode);

    QCOMPARE(readBytes(path), bytes);
    // Only the target file remains, so neither mode leaves a temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("2024_1.soap")});
}

void TstWholeFile::aFolderThatRefusesTellsTheOperatorWhichFile_data()
{
    // Reuses the same rows, so both modes are checked against the locked folder.
    writesTheBytesOverAnOldFile_data();
}

void TstWholeFile::aFolderThatRefusesTellsTheOperatorWhichFile()
{
    QFETCH(WriteMode, mode);
    QTemporaryDir base;
    const testing::ReadOnlyFolder folder(base);
    folder.lock();
    const QString path = folder.filePath(QStringLiteral("Corvelle_20240101120000.log"));

    const testing::Unprivileged unprivileged;
    try {
        writeWholeFile(path, "linha\r\n", mode);
        QFAIL("a write into a read-only folder was reported as done");
    } catch (const FileError &e) {
        const QString expected = QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(path)
            + QStringLiteral(": ");
        QVERIFY2(e.text().startsWith(expected), qPrintable(e.text()));
        // The text must go on past the ": ", so the system's reason is really there.
        QVERIFY2(e.text().size() > expected.size(), "the system's reason is missing");
    }
    // A failed write must not create even an empty file.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TstWholeFile)
#include "tst_wholefile.moc"
