#pragma once
// The partner and the ledger account of a statement line's counter-party
// giro account.  An exact text match in the books comes first; then the
// account's 18-digit form is looked up in two dictionaries made once per
// statement, so the same account written another way (dashes, zeros, the
// international "ME" form) is found too.

#include "banking/engine/IzvorPredloga.h"
#include "platform/core/Money.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

class RacuniPartnera
{
public:
    explicit RacuniPartnera(ado::Connection& con) : m_con(con) {}

    // Partner code, "000000" when no partner holds the account.
    QString PartnerPoZiroRacunu(const QString& racun, IzvorPredloga* izvor = nullptr);
    // Ledger account tied to the account in the chart, empty when none.
    QString KontoPoZiroRacunu(const QString& racun, IzvorPredloga* izvor = nullptr);
    // Both dictionaries made anew from the books.
    void NapraviRecnikeRacuna();
    // Dropped at the start of every statement read.
    void reset();

    const std::optional<QHash<QString, QString>>& RecnikPartnera() const { return m_partneri; }
    const std::optional<QHash<QString, QString>>& RecnikKonta() const { return m_konta; }

    // A line of a fixed-width statement: its 18-character account field and
    // its payment in give the line's account text, partner and account.
    struct Dodjela
    {
        QString ZiroRacun;
        QString Partner;
        QString Konto;
        IzvorPredloga izvor;
    };
    Dodjela DodijeliPartnerIKonto(const QString& poljeRacuna, const Money& uplata);

private:
    ado::Connection& m_con;
    std::optional<QHash<QString, QString>> m_partneri;
    std::optional<QHash<QString, QString>> m_konta;
};

} // namespace vrk::banking
