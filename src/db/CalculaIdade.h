#pragma once
// The data module's age routine: the time between two dates as three texts (years, months,
// days), worked out the way Talvora always has, so that ages printed by Corvelle match the
// ones Talvora prints for the same patient.
#include <QDate>
#include <QString>

namespace corvelle::platform { class Clock; class MessageService; }

namespace corvelle::db {

struct Idade {
    QString anos;
    QString meses;
    QString dias;
};

// inicio and fim are days; a null QDate stands for the zero date (no date). On a failure the
// box "dmAplicação: Erro no cálculo da idade …" is shown and the texts come back as far as
// they were set. "Today" (which decides whether a year and a month are taken off) comes
// from the clock.
Idade CalculaIdade(const QDate &inicio, const QDate &fim, const platform::Clock &clock,
                   platform::MessageService &messages);

// The zero date of Talvora's date arithmetic, which a null date counts as.
QDate dataZero();

} // namespace corvelle::db
