#include "goods/consignment/OdjavaPodaci.h"
#include "goods/consignment/ZaglavljeIStavke.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::goods::odjava {

namespace {

const QString kZaglavlja = QStringLiteral(
    "SELECT Odjava0.Broj, Odjava0.Odjava, Odjava0.Datum, Odjava0.Partner, Odjava0.Komision, Odjava0.OdDatuma, "
    "Odjava0.DoDatuma, Partneri.NazivFirme, Partneri.Mesto, Partneri.Partner AS PPartner FROM Odjava0 LEFT JOIN "
    "Partneri ON Odjava0.Partner = Partneri.Partner");

const QString kStavke = QStringLiteral(
    "SELECT Odjava.Broj, Odjava.Sifra, Artikli.Artikal, Artikli.NazivArtikla AS Naziv, Artikli.Sifra AS asifra, "
    "Artikli.NabCena AS ACena, Artikli.Rabat AS ARabat, Odjava.NabCena, Odjava.Rabat, Odjava.Kolicina, Odjava.Cena "
    "FROM Odjava LEFT JOIN Artikli ON Odjava.Sifra = Artikli.Sifra");

const QString kArtikal = QStringLiteral(
    "SELECT Artikli.Sifra, Artikli.Artikal, Artikli.Cena, Komision.NabCena, Komision.Rabat FROM Artikli INNER JOIN "
    "Komision ON Artikli.Sifra = Komision.Sifra WHERE ");

const zaglavlje::Tabele& tabele()
{
    static const zaglavlje::Tabele t{db::templates::odjava0Table(), db::templates::odjavaTable(),
                                     db::templates::odjavaRows(), QStringLiteral("Broj")};
    return t;
}

std::optional<Artikal> artikal(ado::Connection& con, const QString& uslov, const QVariantList& p)
{
    QSqlQuery q;
    if (!con.select(q, kArtikal + uslov + QStringLiteral(" ORDER BY Komision.Komision"), p) || !q.next())
        return std::nullopt;
    Artikal a;
    a.sifra = q.value(0).toInt();
    a.artikal = q.value(1).toString();
    a.cena = MojModul::NzIznos(q.value(2));
    a.nabCena = MojModul::NzIznos(q.value(3));
    a.rabat = MojModul::NzIznos(q.value(4));
    return a;
}

// A day bound of the period as the dialect compares it: the embedded
// database holds dates as ISO text with or without the time, and the bare
// day sorts before both forms of the same day.
QVariant granica(ado::Connection& con, const QDate& dan)
{
    if (con.dialect() == ado::Dialect::Sqlite)
        return dan.toString(Qt::ISODate);
    return dan;
}

struct Zaglavlje
{
    int komision = 0;
    QDate od, doDana;
};

bool procitajZaglavlje(ado::Connection& con, int broj, Zaglavlje& z, QString& why)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Komision, OdDatuma, DoDatuma FROM Odjava0 WHERE Broj = ?"), {broj})) {
        why = con.lastErrorText();
        return false;
    }
    if (!q.next()) {
        why = QStringLiteral("Odjava %1 ne postoji.").arg(broj);
        return false;
    }
    z.komision = q.value(0).toInt();
    const auto od = MojModul::ProcitajDatum(q.value(1));
    const auto doDana = MojModul::ProcitajDatum(q.value(2));
    if (od)
        z.od = od->date();
    if (doDana)
        z.doDana = doDana->date();
    return true;
}

} // namespace

bool PostojeTabele(ado::Connection& con)
{
    return zaglavlje::postoje(con, tabele());
}

bool KreirajTabele(ado::Connection& con, QString& why)
{
    return zaglavlje::kreiraj(con, tabele(), why);
}

int SledeciBroj(ado::Connection& con)
{
    return zaglavlje::sledeciBroj(con, tabele());
}

bool OtvoriZaglavlja(ado::Connection& con, int komision, const QString& partner, ado::Recordset& rs, QString& why)
{
    // The row is read again by its key alone: the recordset binds only that.
    return zaglavlje::otvori(con, rs, QStringLiteral("Odjava0"), kZaglavlja,
                             QStringLiteral(" WHERE Odjava0.Komision = ? AND Odjava0.Partner = ? ORDER BY Odjava0.Broj"),
                             {komision, partner}, QStringLiteral(" WHERE Odjava0.Broj = ?"), why);
}

bool OtvoriStavke(ado::Connection& con, int broj, ado::Recordset& rs, QString& why)
{
    // A written line is read again by its key, with the item's code and name.
    return zaglavlje::otvori(con, rs, QStringLiteral("Odjava"), kStavke,
                             QStringLiteral(" WHERE Odjava.Broj = ? ORDER BY Odjava.Sifra"), {broj},
                             QStringLiteral(" WHERE Odjava.Broj = ? AND Odjava.Sifra = ?"), why);
}

std::optional<Artikal> NadjiArtikal(ado::Connection& con, const QString& kod)
{
    return artikal(con, QStringLiteral("Artikli.Artikal = ?"), {kod});
}

std::optional<Artikal> NadjiUKomisionu(ado::Connection& con, int komision, qint64 broj)
{
    if (broj >= std::numeric_limits<int>::min() && broj <= std::numeric_limits<int>::max())
        if (auto a = artikal(con, QStringLiteral("Artikli.Sifra = ? AND Komision.Komision = ?"), {int(broj), komision}))
            return a;
    return artikal(con, QStringLiteral("Artikli.Artikal = ? AND Komision.Komision = ?"),
                   {QString::number(broj), komision});
}

bool UpisKomision(ado::Connection& con, int broj, QString& why)
{
    ado::Transaction t(con);
    auto neuspeh = [&](const QString& razlog) {
        why = razlog.isEmpty() ? con.lastErrorText() : razlog;
        t.rollback();
        return false;
    };
    if (!t.isActive())
        return neuspeh(QString());
    Zaglavlje z;
    QString razlog;
    if (!procitajZaglavlje(con, broj, z, razlog))
        return neuspeh(razlog);

    // Every assortment item the report lacks, at the item's own price.
    if (!con.execute(QStringLiteral("INSERT INTO Odjava (Broj, Sifra, NabCena, Rabat, Cena, Kolicina) "
                                    "SELECT ?, Komision.Sifra, Komision.NabCena, Komision.Rabat, Artikli.Cena, 0 "
                                    "FROM Komision LEFT JOIN Artikli ON Komision.Sifra = Artikli.Sifra "
                                    "WHERE Komision.Komision = ? AND NOT EXISTS (SELECT 1 FROM Odjava o "
                                    "WHERE o.Broj = ? AND o.Sifra = Komision.Sifra) ORDER BY Komision.Sifra"),
                     {broj, z.komision, broj}))
        return neuspeh(QString());

    // A report without its period matches no sales.
    if (z.od.isValid() && z.doDana.isValid()) {
        struct Prodaja
        {
            int sifra;
            Money prodato;
            Money vrednost;
        };
        QList<Prodaja> prodaja;
        {
            QSqlQuery q;
            if (!con.select(q,
                            QStringLiteral("SELECT Odjava.Sifra, SUM(Izlaz.Kolicina), SUM(Izlaz.Kolicina * Izlaz.Cena) "
                                           "FROM Izlaz INNER JOIN Izlaz0 ON Izlaz.Broj = Izlaz0.Broj INNER JOIN Odjava "
                                           "ON Izlaz.Sifra = Odjava.Sifra WHERE Izlaz0.Knjizeno <> 0 AND "
                                           "Izlaz0.Datum >= ? AND Izlaz0.Datum < ? AND Odjava.Broj = ? "
                                           "GROUP BY Odjava.Sifra ORDER BY Odjava.Sifra"),
                            {granica(con, z.od), granica(con, z.doDana.addDays(1)), broj}))
                return neuspeh(QString());
            while (q.next())
                prodaja.append({q.value(0).toInt(), MojModul::NzIznos(q.value(1)), MojModul::NzIznos(q.value(2))});
        }
        // Many lines to a statement: a server database answers each statement
        // over the network.  A quantity that sums to 0 keeps the line's price.
        constexpr int uNaredbi = 400;
        for (int prvi = 0; prvi < prodaja.size(); prvi += uNaredbi) {
            QStringList redovi;
            QVariantList p;
            for (int i = prvi; i < std::min<int>(prvi + uNaredbi, prodaja.size()); ++i) {
                const Prodaja& r = prodaja[i];
                redovi << QStringLiteral("(CAST(? AS INTEGER), CAST(? AS NUMERIC(19,4)), CAST(? AS NUMERIC(19,4)))");
                p << r.sifra << QVariant::fromValue(r.prodato)
                  << (r.prodato.isZero() ? QVariant() : QVariant::fromValue(r.vrednost.dividedBy(r.prodato)));
            }
            p << broj;
            if (!con.execute(QStringLiteral("UPDATE Odjava SET Kolicina = v.column2, Cena = COALESCE(v.column3, Odjava.Cena) "
                                            "FROM (VALUES %1) AS v WHERE Odjava.Broj = ? AND Odjava.Sifra = v.column1")
                                 .arg(redovi.join(u',')),
                             p))
                return neuspeh(QString());
        }
    }
    if (!t.commit())
        return neuspeh(QString());
    return true;
}

bool Obrisi(ado::Connection& con, int broj, QString& why)
{
    return zaglavlje::obrisi(con, tabele(), broj, why);
}

} // namespace vrk::goods::odjava
