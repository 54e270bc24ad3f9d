#include "db/CalculaIdade.h"

#include "platform/Clock.h"
#include "platform/Error.h"
#include "platform/MessageService.h"
#include "platform/StrToInt.h"

namespace corvelle::db {

QDate dataZero()
{
    return QDate(1899, 12, 30);
}

namespace {

// The span written as the calendar date that lies that many days into year 1 ("dd/mm/yyyy"):
// its day, month and year fields are then read as the age. A span of no days has no such
// date, and Talvora writes it as all zeros.
QString spanAsDate(qint64 days)
{
    if (days <= 0)
        return QStringLiteral("00/00/0000");
    const QDate d = QDate(1, 1, 1).addDays(days - 1);
    if (!d.isValid() || d.year() > 9999)
        throw platform::Error(QStringLiteral("Data fora do intervalo válido"));
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

Idade CalculaIdade(const QDate &inicio, const QDate &fim, const platform::Clock &clock,
                   platform::MessageService &messages)
{
    Idade idade;
    try {
        const QDate start = inicio.isValid() ? inicio : dataZero();
        const QDate end = fim.isValid() ? fim : dataZero();
        if (start == dataZero()) {
            idade = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
            return idade;
        }
        const QString text = spanAsDate(start.daysTo(end));
        idade.dias = text.mid(0, 2);
        idade.meses = text.mid(3, 2);
        idade.anos = text.mid(6, 4);
        // The span as a date counts from year 1 and month 1, so one of each is too many;
        // only an age counted from today escapes the correction.
        if (start != clock.today()) {
            idade.meses = QString::number(platform::strToInt(idade.meses) - 1);
            idade.anos = QString::number(platform::strToInt(idade.anos) - 1);
        }
    } catch (const std::exception &e) {
        messages.show({QStringLiteral("Erro"),
                       QStringLiteral("dmAplicação: Erro no cálculo da idade ") + platform::errorText(e),
                       platform::MessageIcon::Error, int(platform::MessageButton::Ok)});
    }
    return idade;
}

} // namespace corvelle::db
