#pragma once
// The banks of the country by the first three digits of a giro account:
// the name shown behind an account, the key that finds a journal type named
// after the bank, and the short code proposed for a new type.

#include <QtCore/QString>

namespace vrk::banking {

struct PodaciBankeRed
{
    QString naziv;   // "Hipotekarna banka"
    QString kljuc;   // "HIPOTEKARNA": upper case, without diacritics
    QString oznaka;  // "HB"; "IZ" for a bank not in the table
};

// The account text as the caller has it, trimmed, its first three
// characters compared with the bank codes.
PodaciBankeRed PodaciBanke(const QString& racun);
QString NazivBanke(const QString& racun);
QString KljucBanke(const QString& racun);
QString OznakaBanke(const QString& racun);
// " (Hipotekarna banka)", or empty when the bank is not known.
QString NazivBankeUZagradi(const QString& racun);

} // namespace vrk::banking
