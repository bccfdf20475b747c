/*
 * Builds one SELECT over Partneri from text pieces: the condition first, then the frame around it.
 * The place travels beside the text as a bound value, so the question mark in sql and the entry in
 * vrednosti appear together or not at all. The report name follows from the grouping and the page
 * orientation.
 */
#include "master/partners/SpisakPartnera.h"

#include <QtCore/QStringList>

namespace vrk::master {

UpitSpiska sastaviUpitSpiska(IzborSpiska& izbor)
{
    UpitSpiska u;
    // This fallback also keeps the condition from being empty: the ledger form of the statement
    // puts "and " before it and needs something to follow.
    if (!izbor.kupci && !izbor.dobavljaci && !izbor.proizvodjaci)
        izbor.kupci = izbor.dobavljaci = true;

    QString uslov;
    const bool jednoMjesto = izbor.poMjestima && !izbor.mjesto.isEmpty() && izbor.mjesto != svaMjesta();
    if (jednoMjesto) {
        // The place is a value, found as it is written, apostrophes too.
        uslov = izbor.samoSaPrometom ? QStringLiteral(" Partneri.Mesto=? ") : QStringLiteral("where Partneri.Mesto=? ");
        u.vrednosti << izbor.mjesto;
    }
    QStringList uloge;
    if (izbor.kupci)
        uloge << QStringLiteral(" Partneri.Kupac <> 0 ");
    if (izbor.dobavljaci)
        uloge << QStringLiteral(" Partneri.Dobavljac <> 0 ");
    if (izbor.proizvodjaci)
        uloge << QStringLiteral(" Partneri.Proizvodjac <> 0 ");
    if (!uloge.isEmpty()) {
        if (!uslov.isEmpty())
            uslov += QStringLiteral(" and ");
        uslov += QStringLiteral(" (") + uloge.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    }
    // The ledger form brings its own where, and a chosen place has already begun with one. For
    // customers alone in all places the text becomes "where  ( Partneri.Kupac <> 0 ) ".
    if (!izbor.samoSaPrometom && !uslov.startsWith(QLatin1String("where")))
        uslov.prepend(QStringLiteral("where "));

    QString kolone = QStringLiteral(" SELECT Distinct Partneri.Partner, Partneri.NazivFirme, Partneri.PIB, "
                                    "Partneri.RegBroj, Partneri.ZiroRacun, Partneri.Telefon,  "
                                    "Partneri.Fax, Partneri.Mobilni, Partneri.Ulica, Partneri.Broj, "
                                    "Partneri.BrojPoste, Partneri.Mesto ");
    if (izbor.countryCode)
        kolone += QStringLiteral(", CountryCode ");
    if (izbor.samoSaPrometom)
        u.sql = kolone + QStringLiteral("FROM Partneri where ")
                + QStringLiteral("exists (select Promet.Partner from promet where Promet.Partner=Partneri.Partner) and ")
                + uslov + QStringLiteral("order by Partneri.NazivFirme ");
    else
        u.sql = kolone + QStringLiteral("FROM Partneri ") + uslov + QStringLiteral("order by Partneri.NazivFirme ");

    u.izvestaj = izbor.poMjestima ? QStringLiteral("PartneriAktivniPoMestu") : QStringLiteral("PartneriAktivni");
    // PartneriAktivni becomes PartneriAktivni1 in landscape.
    if (izbor.landscape)
        u.izvestaj += u'1';
    return u;
}

} // namespace vrk::master
