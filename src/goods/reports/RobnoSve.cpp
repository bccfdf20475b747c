// The view's columns are the line's own, its header's, its item's, its
// location's name, its document type's and its partner's.  Types below 200
// are inputs and above 200 outputs: input values are 0 on output lines and
// output values 0 on input lines; discount and line VAT are figured on the
// purchase value of inputs and on the selling value of everything else.
// The line VAT here is informative; the documents' VAT comes from the one
// VAT rule of the VAT books.
#include "goods/reports/RobnoSve.h"

#include "db/Views.h"

#include <QtCore/QStringList>

namespace vrk::goods::RobnoSve {

namespace {

struct Kolona
{
    const char* ime;
    const char* izraz;
};

// The border 200 stands as the recapitulations have always drawn it: a type
// of exactly 200 is neither input nor output in the value columns.
const Kolona kKolone[] = {
    {"Objekat", "Robno.Objekat"},
    {"NazivObjekta", "Objekat.Naziv"},
    {"Sifra", "Rst.Sifra"},
    {"NazivArtikla", "Art.NazivArtikla"},
    {"JM", "Art.JM"},
    {"Dokument", "Robno.Dokument"},
    {"Datum", "Robno.Datum"},
    {"U_Objekat", "Robno.U_Objekat"},
    {"Partner", "Robno.Partner"},
    {"NazivFirme", "Partneri.NazivFirme"},
    {"Mesto", "Partneri.Mesto"},
    {"Promena", "Robno.Promena"},
    {"OpisPromene", "Vpr.OpisPromene"},
    {"UI", "Vpr.UI"},
    {"Interni", "Vpr.Interni"},
    {"Ulaz", "Rst.Ulaz"},
    {"Izlaz", "Rst.Izlaz"},
    {"Cena", "Rst.Cena"},
    {"ProdCena", "Rst.ProdCena"},
    {"NabCena", "Rst.NabCena"},
    {"PlanCena", "Rst.PlanCena"},
    {"IznosUlaz", "Rst.IznosUlaz"},
    {"IznosIzlaz", "Rst.IznosIzlaz"},
    {"Rabat", "Rst.Rabat"},
    {"Porez", "Rst.Porez"},
    {"Stopa", "Rst.Stopa"},
    {"NabVrUlaz", "CASE WHEN Robno.Promena<200 THEN (Rst.Ulaz*Rst.NabCena) ELSE 0 END"},
    {"ProdVrUlaz", "CASE WHEN Robno.Promena<200 THEN (Rst.Ulaz*Rst.ProdCena) ELSE 0 END"},
    {"NabVrIzlaz", "CASE WHEN Robno.Promena>200 THEN (Rst.Izlaz*Rst.NabCena) ELSE 0 END"},
    {"ProdVrIzlaz", "CASE WHEN Robno.Promena>200 THEN (Rst.Izlaz*Rst.ProdCena) ELSE 0 END"},
    {"RabatIzn", "CASE WHEN Robno.Promena<200 THEN (Rst.Ulaz*Rst.NabCena)*(Rst.Rabat/100) "
                 "ELSE (Rst.Izlaz*Rst.ProdCena)*(Rst.Rabat/100) END"},
    {"PorezIzn", "CASE WHEN Robno.Promena<200 THEN (Rst.Ulaz*Rst.NabCena)*(1-(Rst.Rabat/100))*(Rst.Stopa/100) "
                 "ELSE (Rst.Izlaz*Rst.ProdCena)*(1-(Rst.Rabat/100))*(Rst.Stopa/100) END"},
    {"Artikal", "Art.Artikal"},
    {"Barkod", "Art.Barkod"},
    {"Tarifa", "Art.Tarifa"},
    {"Grupa", "Art.Grupa"},
    {"Kategorija", "Art.Kategorija"},
    {"Dobavljac", "Art.Dobavljac"},
    {"Protokol", "Robno.Protokol"},
    {"Placanje", "Robno.Placanje"},
    {"Putnik", "Robno.Putnik"},
};

} // namespace

QString definicija()
{
    QStringList kol;
    for (const Kolona& k : kKolone) {
        const QString izraz = QString::fromLatin1(k.izraz);
        const QString ime = QString::fromLatin1(k.ime);
        kol << (izraz == ime ? izraz : izraz + QStringLiteral(" AS ") + ime);
    }
    // Every line of a posted document, with or without its item, type,
    // location and partner rows: the lines lead and the rest is joined to
    // them, one text that both databases read the same way.
    return QStringLiteral("SELECT ") + kol.join(QStringLiteral(", "))
           + QStringLiteral(" FROM RobnoStavke AS Rst INNER JOIN Robno ON Robno.Protokol = Rst.Protokol"
                            " LEFT JOIN Artikli AS Art ON Art.Sifra = Rst.Sifra"
                            " LEFT JOIN Objekat ON Robno.Objekat = Objekat.Objekat"
                            " LEFT JOIN VrstePromena AS Vpr ON Robno.Promena = Vpr.Promena"
                            " LEFT JOIN Partneri ON Partneri.Partner = Robno.Partner ");
}

QStringList kolone()
{
    QStringList out;
    for (const Kolona& k : kKolone)
        out << QString::fromLatin1(k.ime);
    return out;
}

bool napravi(ado::Connection& con)
{
    return ModSQLBuild::KreirajView(QStringLiteral("RobnoSve"), definicija(), &con);
}

} // namespace vrk::goods::RobnoSve
