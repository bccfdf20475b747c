#pragma once
// Collective accounts of banks: one giro account through which many payers'
// money reaches the firm (POS terminals, cash paid in at a counter).  For
// such a line the counter-party account tells nothing about the payer, so
// the line is matched by the payer's name and purpose instead.  The list
// lives in the system database for every firm: seven accounts built in,
// further ones learned when an account shows up under two or more payer
// names, and the user's own marks (collective, never collective).  State
// accounts (beginning with 8) are never collective.
#include <QtCore/QHash>
#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

class ZbirniRacuni
{
public:
    // The built-in accounts, in the order they are stored.
    static const QStringList& Ugradjeni();

    // Makes the table with the built-in accounts when it is missing; the
    // ready flag says whether it is there.  Errors go to the log only.
    void ProvjeriTabeluZbirnih();
    bool spreman() const { return m_spreman; }

    // The cache read anew from the table (left empty while not ready).
    void UcitajZbirneRacune();
    // At most 6 letters of the name without its legal-form words.
    static QString KljucNaziva(const QString& naziv);
    static int BrojNaziva(const QString& lista);
    // 0 not known as collective, 1 collective, 2 never collective.
    int StatusZbirnogRacuna(const QString& racun18);
    // Learns one more payer name of the account (at most 10 are kept).
    void ZapamtiNazivRacuna(const QString& racun18, const QString& kljuc);
    // The user's mark: 1 collective, 2 never collective.  False when it was
    // not stored.
    bool SnimiRucnoZbirni(const QString& racun18, int rucno);

    struct Stavka
    {
        QString nazivi;
        int rucno = 0;
    };
    const std::optional<QHash<QString, Stavka>>& cache() const { return m_cache; }

private:
    void ucitajAkoNema();
    bool m_spreman = false;
    std::optional<QHash<QString, Stavka>> m_cache;
};

} // namespace vrk::banking
