/*
 * Assembles the SQL for printing till documents and opens it as a read-only result. A condition
 * names the documents, their lines are read from a stored view, and the view's SELECT is sent only
 * when that first read fails because the view is missing. The functions share no state; errors
 * stay on the connection passed in.
 */
#include "retail/till/KasaStampa.h"

#include "db/Views.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QStringList>

namespace vrk::retail::kasa {

QString tekstPogledaRacuna(bool unosNaziva)
{
    const QString izvor = unosNaziva ? QStringLiteral("Izlaz") : QStringLiteral("Artikli");
    const QString naziv = unosNaziva ? QStringLiteral("Izlaz.Naziv") : QStringLiteral("Artikli.NazivArtikla");
    // The discount amount as each form has always written it.
    const QString rabat = unosNaziva ? QStringLiteral("round_he(Izlaz.Iznos * (Izlaz.Rabat / 100.0), 2)")
                                     : QStringLiteral("round_he((Izlaz.Iznos * Izlaz.Rabat) / 100.0, 2)");
    // Partner, article and tariff are left joins, so a line lacking one still prints; the inner
    // join on Izlaz drops a document without lines. The three texts go in with one arg call, so a
    // % inside one is not expanded again.
    return QStringLiteral(
               "SELECT Izlaz.Broj, Izlaz.RedBroj, Artikli.Artikal, %1.Barkod, %1.Sifra, %2 AS NazivArtikla, "
               "%1.Jm AS JM, Artikli.Taksa, round_he(Artikli.Taksa * Izlaz.Kolicina, 2) AS Naknada, Izlaz.Kolicina, "
               "Izlaz.Cena, Izlaz.Iznos, Izlaz.Rabat, %3 AS RabatIz, Izlaz0.Dokument, Izlaz0.Datum, "
               "Izlaz0.Partner, Partneri.NazivFirme, Partneri.Mesto, Partneri.BrojPoste, Partneri.Ulica, "
               "Partneri.PIB, Partneri.RegBroj, Izlaz0.Objekat, Izlaz0.Valuta, Izlaz0.Opis, Izlaz0.TekstPre, "
               "Izlaz0.TekstPosle, Izlaz.Stopa "
               "FROM Izlaz0 LEFT JOIN Partneri ON Izlaz0.Partner = Partneri.Partner "
               "INNER JOIN Izlaz ON Izlaz0.Broj = Izlaz.Broj "
               "LEFT JOIN Artikli ON Izlaz.Sifra = Artikli.Sifra "
               "LEFT JOIN Tarife ON Artikli.Tarifa = Tarife.Tarifa")
        .arg(izvor, naziv, rabat);
}

QString uslovRacuna(const QList<qint32>& oznaceni, qint32 tekuci)
{
    // With 5 and 3 selected the text is " Broj In (5,3)"; with none selected and 7 current it is "
    // Broj = 7".
    if (oznaceni.isEmpty())
        return QStringLiteral(" Broj = %1").arg(tekuci);
    QStringList b;
    for (qint32 n : oznaceni)
        b << QString::number(n);
    return QStringLiteral(" Broj In (%1)").arg(b.join(u','));
}

bool otvoriRacune(ado::Connection& con, const QString& uslov, bool unosNaziva, ado::Recordset& out)
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY Broj, RedBroj")
                            .arg(QLatin1String(kPogledRacuna), uslov);
    out.close();
    if (out.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly))
        return true;
    // Any other error is left on the connection for the caller to report.
    if (con.lastErrorKind() != ado::ErrorKind::MissingTable)
        return false;
    // The expected error goes, so a later failure shows its own reason.
    con.clearErrors();
    if (!ModSQLBuild::KreirajView(QLatin1String(kPogledRacuna), tekstPogledaRacuna(unosNaziva), &con))
        return false;
    return out.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly);
}

bool pitatiZaNaknadu(bool pumpa, const QString& objekat, const QDate& datum)
{
    // 1 April 2015 itself gives false, 2 April gives true.
    return pumpa && objekat.trimmed() == QLatin1String("1") && datum.isValid() && datum > QDate(2015, 4, 1);
}

} // namespace vrk::retail::kasa
