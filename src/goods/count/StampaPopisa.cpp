/*
 * Maps a menu index or a dialog answer, together with the location's type and price type, to a
 * report name, and builds the query text and the quoted filter for the blank list; nothing here
 * touches the database or keeps state.
 */
#include "goods/count/StampaPopisa.h"

namespace vrk::goods {

QString izvestajMenija(int indeks, int tip, int tipCeneObj)
{
    const auto lista = [&](const QString& osnova) {
        if (tip == 3)
            return osnova;
        // For a warehouse, index 0 with price type 1 gives "Popisna Lista1 NC", with any other
        // price type "Popisna Lista1 VP".
        return osnova + (tipCeneObj == 1 ? QStringLiteral(" NC") : QStringLiteral(" VP"));
    };
    switch (indeks) {
    case 0: return lista(QStringLiteral("Popisna Lista1"));
    case 1: return lista(QStringLiteral("Popisna Lista"));
    // A type that is neither 2 nor 3 falls to the retail name here, but to the VP name in case 3.
    case 2: return tip == 2 ? QStringLiteral("Popis Razlike VP") : QStringLiteral("Popis Razlike MP");
    case 3: return tip == 3 ? QStringLiteral("Popisna Lista za PDV") : QStringLiteral("Popisna Lista za PDV VP");
    default: return QString();
    }
}

QString izvestajOdgovora(int odgovor, int tip, int tipCeneObj)
{
    const auto lista = [&](const QString& osnova) {
        if (tipCeneObj == 1)
            return osnova + QStringLiteral(" NC");
        return tip == 3 ? osnova : osnova + QStringLiteral(" VP");
    };
    if (odgovor == 6)
        return lista(QStringLiteral("Popisna Lista1"));
    if (odgovor == 7)
        return lista(QStringLiteral("Popisna Lista"));
    return tip == 2 ? QStringLiteral("Popis Razlike VP") : QStringLiteral("Popis Razlike MP");
}

QString blankoBezStanja()
{
    return QStringLiteral("SELECT Stanje.Objekat, Artikli.Artikal, Artikli.NazivArtikla, Artikli.Jm, "
                          "Artikli.Sifra, Artikli.Barkod, Stanje.Cena, NULL AS Zalihe "
                          "FROM Stanje INNER JOIN Artikli ON Stanje.Sifra = Artikli.Sifra WHERE Stanje.Objekat = ? "
                          "ORDER BY Stanje.Objekat, Artikli.Artikal");
}

QString filterObjekta(const QString& objekat)
{
    QString k = objekat;
    // Doubling the quote keeps it inside the literal: O'K becomes Objekat = 'O''K'.
    k.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("Objekat = '") + k + u'\'';
}

} // namespace vrk::goods
