#pragma once
// Portuguese words the demo laboratory is made of: people's names, places, streets.
#include <QStringList>

namespace corvelle::schema::vocabulary {

const QStringList &femaleNames();
const QStringList &maleNames();
const QStringList &surnames();
const QStringList &streets();
const QStringList &neighbourhoods();
const QStringList &cities();       // of Santa Catarina, the demo laboratory's state
const QStringList &professions();
const QStringList &colours();      // as the reception form records them

} // namespace corvelle::schema::vocabulary
