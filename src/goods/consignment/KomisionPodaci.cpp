#include "goods/consignment/KomisionPodaci.h"
#include "goods/consignment/ZaglavljeIStavke.h"

#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>

namespace vrk::goods::komision {

namespace {

const QString kZaglavlja = QStringLiteral(
    "SELECT Komision0.Komision, Komision0.Partner, Komision0.OdDatuma, Komision0.Period, Partneri.NazivFirme, "
    "Partneri.Mesto, Partneri.Partner AS PPartner FROM Komision0 LEFT JOIN Partneri ON Komision0.Partner = "
    "Partneri.Partner");

const QString kStavke = QStringLiteral(
    "SELECT Komision.Komision, Komision.Sifra, Artikli.Artikal, Artikli.NazivArtikla AS Naziv, Artikli.Sifra AS "
    "asifra, Artikli.NabCena AS ACena, Artikli.Rabat AS ARabat, Komision.NabCena, Komision.Rabat, Komision.Stanje "
    "FROM Komision LEFT JOIN Artikli ON Komision.Sifra = Artikli.Sifra");

const QString kArtikal = QStringLiteral("SELECT Sifra, Artikal, Cena, NabCena, Rabat FROM Artikli WHERE ");

const zaglavlje::Tabele& tabele()
{
    static const zaglavlje::Tabele t{db::templates::komision0Table(), db::templates::komisionTable(),
                                     db::templates::komisionRows(), QStringLiteral("Komision")};
    return t;
}

bool izvrsi(ado::Connection& con, const QString& sql, const QVariantList& p, QString& why)
{
    if (con.execute(sql, p))
        return true;
    why = con.lastErrorText();
    return false;
}

std::optional<Artikal> artikal(ado::Connection& con, const QString& uslov, const QVariant& vrednost)
{
    QSqlQuery q;
    if (!con.select(q, kArtikal + uslov, {vrednost}) || !q.next())
        return std::nullopt;
    Artikal a;
    a.sifra = q.value(0).toInt();
    a.artikal = q.value(1).toString();
    a.cena = MojModul::NzIznos(q.value(2));
    a.nabCena = MojModul::NzIznos(q.value(3));
    a.rabat = MojModul::NzIznos(q.value(4));
    return a;
}

// The consignor's latest retail costing line of the item: by the costing's
// date, then its number, so both databases pick the same line; a costing
// without a date counts as the oldest.
bool poslednjaKalkulacija(ado::Connection& con, int sifra, const QString& partner, QVariant& fakCena,
                          QVariant& rabat, QString& why)
{
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT KalkMP.FakCena, KalkMP.Rabat FROM KalkMP INNER JOIN KalkMP0 ON "
                                   "KalkMP.Broj = KalkMP0.Broj WHERE KalkMP.Sifra = ? AND KalkMP0.Partner = ? "
                                   "ORDER BY CASE WHEN KalkMP0.Datum IS NULL THEN 0 ELSE 1 END DESC, "
                                   "KalkMP0.Datum DESC, KalkMP0.Broj DESC LIMIT 1"),
                    {sifra, partner})) {
        why = con.lastErrorText();
        return false;
    }
    if (q.next()) {
        fakCena = q.value(0);
        rabat = q.value(1);
    }
    return true;
}

// One item of the fill, inside its own savepoint.
bool prepisiArtikal(ado::Connection& con, int komision, const QString& partner, int sifra, const QVariant& nabCena,
                    const QVariant& rabat, Prepis& ishod)
{
    db::Savepoint sp(con);
    if (!sp.isActive())
        return false;
    QString why;
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT NabCena, Rabat FROM Komision WHERE Komision = ? AND Sifra = ?"),
                    {komision, sifra}))
        return false;
    if (!q.next()) {
        // A line added now keeps the item's own price in this pass.
        if (!izvrsi(con,
                    QStringLiteral("INSERT INTO Komision (Komision, Sifra, NabCena, Rabat) VALUES (?, ?, ?, ?)"),
                    {komision, sifra, QVariant::fromValue(MojModul::NzIznos(nabCena)),
                     QVariant::fromValue(MojModul::NzIznos(rabat))},
                    why))
            return false;
        ++ishod.dodato;
        return sp.release();
    }
    QVariant fakCena, rab;
    if (!poslednjaKalkulacija(con, sifra, partner, fakCena, rab, why))
        return false;
    if (fakCena.isNull()) {
        sp.release();
        return true;
    }
    const Money r = MojModul::NzIznos(rab);
    const bool uzmiRabat = !rab.isNull() && !r.isZero();
    const QString sql = uzmiRabat
                            ? QStringLiteral("UPDATE Komision SET NabCena = ?, Rabat = ? WHERE Komision = ? AND Sifra = ?")
                            : QStringLiteral("UPDATE Komision SET NabCena = ? WHERE Komision = ? AND Sifra = ?");
    QVariantList p{QVariant::fromValue(MojModul::NzIznos(fakCena))};
    if (uzmiRabat)
        p << QVariant::fromValue(r);
    p << komision << sifra;
    if (!izvrsi(con, sql, p, why))
        return false;
    ++ishod.osvezeno;
    return sp.release();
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

bool OtvoriZaglavlja(ado::Connection& con, ado::Recordset& rs, QString& why)
{
    return zaglavlje::otvori(con, rs, QStringLiteral("Komision0"), kZaglavlja, QStringLiteral(" ORDER BY Komision0.Komision"),
                             {}, QStringLiteral(" WHERE Komision0.Komision = ? "), why);
}

bool OtvoriStavke(ado::Connection& con, int komision, ado::Recordset& rs, QString& why)
{
    // A written line is read again by its key, with the item's code and name.
    return zaglavlje::otvori(con, rs, QStringLiteral("Komision"), kStavke,
                             QStringLiteral(" WHERE Komision.Komision = ? ORDER BY Komision.Sifra"), {komision},
                             QStringLiteral(" WHERE Komision.Komision = ? AND Komision.Sifra = ?"), why);
}

std::optional<Artikal> NadjiArtikal(ado::Connection& con, const QString& kod)
{
    return artikal(con, QStringLiteral("Artikal = ?"), kod);
}

std::optional<Artikal> NadjiPoSifri(ado::Connection& con, qint64 broj)
{
    if (broj >= std::numeric_limits<int>::min() && broj <= std::numeric_limits<int>::max())
        if (auto a = artikal(con, QStringLiteral("Sifra = ?"), int(broj)))
            return a;
    return artikal(con, QStringLiteral("Artikal = ?"), QString::number(broj));
}

bool PrepisiCene(ado::Connection& con, int komision, const QString& partner, Prepis* ishod, QString& why)
{
    Prepis rezultat;
    ado::Transaction t(con);
    if (!t.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    QList<std::tuple<int, QVariant, QVariant>> artikli;
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT Sifra, NabCena, Rabat FROM Artikli WHERE Dobavljac = ? ORDER BY Sifra"),
                        {partner})) {
            why = con.lastErrorText();
            return false;
        }
        while (q.next())
            artikli.append({q.value(0).toInt(), q.value(1), q.value(2)});
    }
    for (const auto& [sifra, nabCena, rabat] : artikli)
        if (!prepisiArtikal(con, komision, partner, sifra, nabCena, rabat, rezultat))
            ++rezultat.preskoceno;
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    if (ishod)
        *ishod = rezultat;
    return true;
}

bool Obrisi(ado::Connection& con, int komision, QString& why)
{
    return zaglavlje::obrisi(con, tabele(), komision, why);
}

bool OtvoriLagerListu(ado::Connection& con, int komision, ado::Recordset& rs, QString& why)
{
    // The location is the fixed code "2", not the current one.
    rs.close();
    if (!rs.open(QStringLiteral("SELECT Artikli.Sifra, Artikli.Artikal, Artikli.NazivArtikla, Artikli.Jm AS JM, "
                                "Stanje.Zalihe, Stanje.Cena FROM Artikli INNER JOIN Stanje ON Artikli.Sifra = "
                                "Stanje.Sifra INNER JOIN Komision ON Artikli.Sifra = Komision.Sifra WHERE "
                                "Stanje.Zalihe <> 0 AND Komision.Komision = ? AND Stanje.Objekat = '2' "
                                "ORDER BY Artikli.Sifra"),
                 con, ado::CursorType::Static, ado::LockType::ReadOnly, {komision})) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

} // namespace vrk::goods::komision
