// Small operations of the costing editor that read or write outside the
// costing's own lines.
#include "costing/engine/OperacijeKalkulacije.h"

#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtCore/QMap>
#include <QtSql/QSqlQuery>

namespace vrk::costing {

// Returns the statement together with its values, which must stay in placeholder order: objekat,
// first day, day after. Since Cena and Datum are in the grouping, an item gets one row per price
// and per distinct Datum value, not one per item; a group whose Ulaz and Izlaz cancel out, say 10
// in and 10 out, drops out through HAVING.
UpitSaVrednostima UpitPopisOstatka(const QString& objekat, const QString& datum)
{
    UpitSaVrednostima u;
    u.sql = QStringLiteral(
        "SELECT Artikli.Artikal, Artikli.NazivArtikla AS Naziv, Artikli.Jm, RobnoStavke.Cena, Artikli.MPCena, "
        "Robno.Datum, SUM(RobnoStavke.Ulaz - RobnoStavke.Izlaz) AS Kolicina "
        "FROM (Robno INNER JOIN RobnoStavke ON Robno.Protokol = RobnoStavke.Protokol) "
        "INNER JOIN Artikli ON RobnoStavke.Sifra = Artikli.Sifra "
        "WHERE Robno.Objekat = ? AND Robno.Datum >= ? AND Robno.Datum < ? "
        "GROUP BY Artikli.Artikal, Artikli.NazivArtikla, Artikli.Jm, RobnoStavke.Cena, Artikli.MPCena, Robno.Datum "
        "HAVING SUM(RobnoStavke.Ulaz - RobnoStavke.Izlaz) <> 0 "
        "ORDER BY Artikli.Artikal, RobnoStavke.Cena");
    // The day is bound as a range, so a time of entry kept with the date
    // does not hide the document.
    const std::optional<QDate> dan = MojModul::ProcitajUnetiDatum(datum.trimmed());
    if (!dan || !dan->isValid()) {
        // An unreadable date still gives a statement with the same columns, only without rows. The
        // three placeholders remain in the text, so three values must still be bound; the two
        // dates here are mere fillers.
        u.sql.replace(QStringLiteral("WHERE "), QStringLiteral("WHERE 1 = 0 AND "));
        u.vrednosti = {objekat, QDate(1900, 1, 1), QDate(1900, 1, 2)};
        return u;
    }
    // The upper bound is exclusive: for 5 March the range runs from 5 March up to but not
    // including 6 March, so an entry at 14:30 on the 5th is found.
    u.vrednosti = {objekat, *dan, dan->addDays(1)};
    return u;
}

// tabela0 is the line table's name and, with a 0 appended, the header's: "KalkMP" reads KalkMP0
// and KalkMP. A header is listed once if at least one of its lines has protokol 0, so one without
// lines never appears. The LEFT JOIN keeps costings whose partner is not in Partneri.
QString UpitNeproknjizenihKalkulacija(const QString& tabela0, qint32 promena)
{
    return QStringLiteral("Select Partneri.Partner as PPartner, Partneri.NazivFirme, Partneri.PIB, KalkMp0.* FROM ")
           + tabela0
           + QStringLiteral("0 as KalkMP0 LEFT JOIN Partneri On KalkMP0.Partner = Partneri.Partner Where Promena = ")
           + QString::number(promena)
           + QStringLiteral(" and exists (select distinct KalkMp.broj from ") + tabela0
           + QStringLiteral(" as KalkMp where KalkMp0.Broj = KalkMp.Broj and Kalkmp.protokol = 0) Order by Dokument");
}

bool CenovnikSaPdv(ado::Connection& con, const QString& cenovnikId)
{
    const QVariant v = con.scalar(QStringLiteral("SELECT SaPdv FROM Cenovnici WHERE CenovnikID = ?"), {cenovnikId});
    return MojModul::NzDaNe(v);
}

// Reads all prices first, then writes them in one transaction. Check uspeh before using the
// counts: a failure midway returns with izmenjeno and novo already raised although nothing was
// committed. A costing without lines succeeds with both at 0.
PrepisCena PrepisiCeneUCenovnik(ado::Connection& con, const QString& tabela0, qint32 broj, const QString& cenovnikId,
                               bool saPdv)
{
    PrepisCena ishod;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Sifra, Cena, Stopa FROM %1 WHERE Broj = ? ORDER BY RedBroj").arg(tabela0),
                    {broj}))
        return ishod;
    // The last line of an item gives its price.
    QMap<qint32, Money> cene;
    while (q.next()) {
        // A null Sifra would turn into 0 below and write a price under that key.
        if (q.value(0).isNull())
            continue;
        Money cena = MojModul::NzIznos(q.value(1));
        if (saPdv) {
            // Stopa is a percentage: 20 gives a factor of 1.20, so 100.00 becomes 120.00.
            const Money faktor = Money::fromInt(1) + MojModul::NzIznos(q.value(2)).dividedBy(Money::fromInt(100));
            cena = cena.multipliedBy(faktor, 2);
        }
        cene.insert(q.value(0).toInt(), cena);
    }
    q.finish();

    ado::Transaction t(con);
    if (!t.isActive())
        return ishod;
    for (auto it = cene.cbegin(); it != cene.cend(); ++it) {
        QSqlQuery postoji;
        if (!con.select(postoji, QStringLiteral("SELECT Cena FROM Cenovnik WHERE CenovnikID = ? AND Sifra = ?"),
                        {cenovnikId, it.key()}))
            return ishod;
        if (postoji.next()) {
            // The value is copied out before finish(), after which the row can no longer be read.
            const QVariant stara = postoji.value(0);
            postoji.finish();
            // An equal price is neither written nor counted. A stored NULL is not taken as zero,
            // so it is updated even when the new price is 0.
            if (!stara.isNull() && MojModul::NzIznos(stara) == it.value())
                continue;
            qint64 n = 0;
            if (!con.execute(QStringLiteral("UPDATE Cenovnik SET Cena = ? WHERE CenovnikID = ? AND Sifra = ?"),
                             {QVariant::fromValue(it.value()), cenovnikId, it.key()}, &n))
                return ishod;
            ishod.izmenjeno += n;
        } else {
            postoji.finish();
            qint64 n = 0;
            if (!con.execute(QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES (?, ?, ?)"),
                             {cenovnikId, it.key(), QVariant::fromValue(it.value())}, &n))
                return ishod;
            ishod.novo += n;
        }
    }
    if (!t.commit())
        return ishod;
    ishod.uspeh = true;
    return ishod;
}

bool UpisiReklasaciju(ado::Connection& con, const QString& tabela0, qint32 broj, const StavkaReklasacije& sastav,
                      const QList<StavkaReklasacije>& delovi)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return false;
    const QString sql = QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, FakCena, Cena, Tarifa, Stopa, "
                                       "Artikal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(tabela0);
    // The values follow the column list of sql by position; change both together. An empty artikal
    // is stored as NULL.
    auto upisi = [&](int redBroj, const StavkaReklasacije& s) {
        return con.execute(sql, {broj, redBroj, s.sifra, s.kolicina, QVariant::fromValue(s.fakCena),
                                 QVariant::fromValue(s.cena), s.tarifa, QVariant::fromValue(Money::fromDouble(s.stopa)),
                                 s.artikal.isEmpty() ? QVariant() : QVariant(s.artikal)});
    };
    if (!upisi(1, sastav))
        return false;
    int redBroj = 1;
    for (const StavkaReklasacije& d : delovi) {
        if (d.kolicina == 0)
            continue;
        if (!upisi(++redBroj, d))
            return false;
    }
    return t.commit();
}

} // namespace vrk::costing
