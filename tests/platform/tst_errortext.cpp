/*
 * Checks that errorText turns whatever was thrown into the operator's text: the project's error
 * types and library exceptions give their message, and anything that is not an exception gives a
 * fixed fallback. Each row throws through a stored callable, and the text is read from the
 * exception_ptr and, for a std::exception, from the caught reference as well.
 */
#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/RegistryFile.h"
#include "platform/WholeFile.h"

#include <QTest>

#include <functional>

using namespace corvelle::platform;

using Thrower = std::function<void()>;
// Registration lets a QTest data column hold the callable.
Q_DECLARE_METATYPE(Thrower)

class TstErrorText : public QObject {
    Q_OBJECT

private slots:
    void everyCaughtErrorHasTheOperatorsText_data();
    void everyCaughtErrorHasTheOperatorsText();
};

void TstErrorText::everyCaughtErrorHasTheOperatorsText_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("text");
    // Accents and backslashes show the message passes through without being altered.
    const QString accented = QStringLiteral("Não foi possível gravar o arquivo C:\\Corvelle\\Logs\\ação.log");
    QTest::newRow("own error") << Thrower([=] { throw Error(accented); }) << accented;
    QTest::newRow("file") << Thrower([=] { throw FileError(accented); }) << accented;
    QTest::newRow("configuration file")
        << Thrower([] { throw IniFileError(QStringLiteral("Unable to write to /p/TALVORA.INI")); })
        << QStringLiteral("Unable to write to /p/TALVORA.INI");
    QTest::newRow("registry") << Thrower([] { throw RegistryError(QStringLiteral("Invalid data type for 'á'")); })
                              << QStringLiteral("Invalid data type for 'á'");
    // A library's what() is read as UTF-8, the way our own errors store theirs.
    QTest::newRow("library") << Thrower([] { throw std::runtime_error("índice inválido"); })
                             << QStringLiteral("índice inválido");
    QTest::newRow("not an exception") << Thrower([] { throw 42; }) << QStringLiteral("Erro desconhecido");
}

void TstErrorText::everyCaughtErrorHasTheOperatorsText()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, text);
    try {
        thrower();
        QFAIL("nothing was thrown");
    } catch (...) {
        const std::exception_ptr caught = std::current_exception();
        QCOMPARE(errorText(caught), text);
        // Rethrowing checks that the std::exception overload gives the same text; a thrown int
        // falls into the empty catch, so it is checked only through the exception_ptr.
        try {
            std::rethrow_exception(caught);
        } catch (const std::exception &e) {
            QCOMPARE(errorText(e), text);
        } catch (...) {
        }
    }
}

QTEST_GUILESS_MAIN(TstErrorText)
#include "tst_errortext.moc"
