#include "db/WebPassword.h"

#include "db/DataModule.h"
#include "db/Statement.h"
#include "platform/Cp1252.h"
#include "platform/MessageService.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace corvelle::db {

namespace {

constexpr char16_t LegacyKey[] = u"6D3E9F17";

// The legacy method reads a character's decimal code as if it were hexadecimal ("-", code 45,
// counts as 0x45) and keeps the low byte; digits count as their own value.
int legacyValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return QString::number(c).toInt(nullptr, 16) & 0xFF;
}

} // namespace

QString randomWebPassword(QRandomGenerator &generator)
{
    const QStringView alphabet(WebPasswordAlphabet);
    QString password;
    password.reserve(WebPasswordLength);
    for (int i = 0; i < WebPasswordLength; ++i)
        password += alphabet[generator.bounded(int(alphabet.size()))];
    return password;
}

QString legacyWebPassword(QStringView examNumber)
{
    const QStringView key(LegacyKey);
    const QByteArray bytes = platform::toCp1252(examNumber);
    QString result;
    for (qsizetype i = 1; i <= bytes.size(); ++i) {
        // The key's digit at 1-based position (i mod 8) + 1: the second digit serves the first
        // character, the first digit every eighth.
        const int k = QString(key[i % key.size()]).toInt(nullptr, 16);
        const int v = legacyValue(static_cast<unsigned char>(bytes[i - 1]));
        result += QString::number(k ^ v, 16).toUpper();
    }
    if (result.size() > 8)
        result = result.left(3) + result.right(5);
    return result;
}

QString trimmedOfControls(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString TdmCorvelle::GerarSenhaAleatoria()
{
    return randomWebPassword(*QRandomGenerator::system());
}

QString TdmCorvelle::HashMD5Hex(const QString &text)
{
    const QByteArray bytes = platform::toCp1252(trimmedOfControls(text));
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString TdmCorvelle::SenhaInternetExame(const QString &numeroExame)
{
    using namespace Qt::StringLiterals;

    if (trMultiUso2.inTransaction())
        trMultiUso2.commit();
    trMultiUso2.startTransaction();

    quMultiUso2.close();
    quMultiUso2.setSql(u"select numexame,exames.exam_tx_senha_internet from exames where numexame=:NUMEXAME"_s);
    quMultiUso2.setParam(u"NUMEXAME"_s, numeroExame);
    quMultiUso2.open();
    const bool found = !quMultiUso2.isEmpty();
    const QString stored = quMultiUso2.text(u"exam_tx_senha_internet");
    quMultiUso2.close();

    if (found && stored.isEmpty()) {
        const QString password = GerarSenhaAleatoria();
        Statement sqlMultiUso2(trMultiUso2.ensureStarted(),
                               u"update exames set EXAM_TX_SENHA_INTERNET=:SENHA where numexame=:NUMEXAME"_s);
        sqlMultiUso2.set(u"SENHA", password);
        sqlMultiUso2.set(u"NUMEXAME", numeroExame);
        sqlMultiUso2.execute(trMultiUso2.ensureStarted());
        // The operator writes down the password this box shows, so it appears only once the
        // password is stored: a refused update (the exam locked in Talvora) shows nothing.
        trMultiUso2.commit();
        m_messages.show({u"Corvelle"_s,
                         u"A senha de internet do exame "_s + numeroExame + u" estava vazia e foi criada uma nova: "_s
                             + password,
                         platform::MessageIcon::None, int(platform::MessageButton::Ok)});
        return password;
    }

    const QString password = stored == QStringView(LegacyPasswordMarker) ? legacyWebPassword(numeroExame) : stored;
    trMultiUso2.commit();
    return password;
}

} // namespace corvelle::db
