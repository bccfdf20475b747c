#pragma once
// The strip list of payment orders: the marked amounts one under another
// with their total, as the payment office's clerk checks them against the
// orders handed in.  Built as lines here, printed by the order window.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::banking {

struct RedTrake
{
    QString tekst;
    bool podebljano = false;
    bool operator==(const RedTrake&) const = default;
};

struct StavkaTrake
{
    QVariant ok;  // the mark as stored: an empty mark counts as unmarked
    Money iznos;
};

// The firm's name and place, the day, the firm's main account in bold, a
// blank line, each marked amount right-aligned in 22 characters, 22 "=" and
// the total in bold.
QList<RedTrake> linijeTrake(const QString& nazivFirme, const QString& mestoFirme, const QDate& dan,
                            const QString& glavniRacun, const QList<StavkaTrake>& stavke);

// An amount as "#,##0.00" right-aligned in 22 characters.
QString iznosNaTraci(Money iznos);

} // namespace vrk::banking
