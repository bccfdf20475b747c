#include "goods/consignment/OdjavaPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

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

bool izvrsi(ado::Connection& con, const QString& sql, const QVariantList& p, QString& why)
{
    if (con.execute(sql, p))
        return true;
    why = con.lastErrorText();
    return false;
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
    return MojModul::PostojiTabela(QStringLiteral("Odjava0"), &con)
           && MojModul::PostojiTabela(QStringLiteral("Odjava"), &con);
}

bool KreirajTabele(ado::Connection& con, QString& why)
{
    ado::Transaction t(con);
    if (!t.isActive()) {
        why = con.lastErrorText();
        return false;
    }
    const bool novoZaglavlje = !db::catalogHasRelation(con, QStringLiteral("Odjava0"), db::RelationKind::TableOrView);
    if (!db::createTableIfMissing(con, db::templates::odjava0Table())
        || !db::createTableIfMissing(con, db::templates::odjavaTable())) {
        why = con.lastErrorText();
        t.rollback();
        return false;
    }
    if (novoZaglavlje)
        for (const db::TemplateRow& r : db::templates::odjavaRows())
            if (!izvrsi(con, r.sql, r.params, why)) {
                t.rollback();
                return false;
            }
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

int SledeciBroj(ado::Connection& con)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT MAX(Broj) FROM Odjava0")))
        return -1;
    return !q.next() || q.value(0).isNull() ? 1 : q.value(0).toInt() + 1;
}

bool OtvoriZaglavlja(ado::Connection& con, int komision, const QString& partner, ado::Recordset& rs, QString& why)
{
    rs.close();
    rs.setUniqueTable(QStringLiteral("Odjava0"));
    // The row is read again by its key alone: the recordset binds only that.
    rs.setResyncCommand(kZaglavlja + QStringLiteral(" WHERE Odjava0.Broj = ?"));
    rs.setUpdateResync(15);
    if (!rs.open(kZaglavlja + QStringLiteral(" WHERE Odjava0.Komision = ? AND Odjava0.Partner = ? ORDER BY Odjava0.Broj"),
                 con, ado::CursorType::Static,
                 ado::LockType::Optimistic, {komision, partner})) {
        why = rs.lastError().description;
        return false;
    }
    return true;
}

bool OtvoriStavke(ado::Connection& con, int broj, ado::Recordset& rs, QString& why)
{
    rs.close();
    rs.setUniqueTable(QStringLiteral("Odjava"));
    // A written line is read again by its key, with the item's code and name.
    rs.setResyncCommand(kStavke + QStringLiteral(" WHERE Odjava.Broj = ? AND Odjava.Sifra = ?"));
    rs.setUpdateResync(15);
    if (!rs.open(kStavke + QStringLiteral(" WHERE Odjava.Broj = ? ORDER BY Odjava.Sifra"), con, ado::CursorType::Static,
                 ado::LockType::Optimistic, {broj})) {
        why = rs.lastError().description;
        return false;
    }
    return true;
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
        for (const Prodaja& p : prodaja) {
            bool ok = true;
            if (p.prodato.isZero())
                ok = con.execute(QStringLiteral("UPDATE Odjava SET Kolicina = ? WHERE Broj = ? AND Sifra = ?"),
                                 {QVariant::fromValue(p.prodato), broj, p.sifra});
            else
                ok = con.execute(QStringLiteral("UPDATE Odjava SET Kolicina = ?, Cena = ? WHERE Broj = ? AND Sifra = ?"),
                                 {QVariant::fromValue(p.prodato), QVariant::fromValue(p.vrednost.dividedBy(p.prodato)),
                                  broj, p.sifra});
            if (!ok)
                return neuspeh(QString());
        }
    }
    if (!t.commit())
        return neuspeh(QString());
    return true;
}

bool Obrisi(ado::Connection& con, int broj, QString& why)
{
    ado::Transaction t(con);
    if (!t.isActive() || !izvrsi(con, QStringLiteral("DELETE FROM Odjava WHERE Broj = ?"), {broj}, why)
        || !izvrsi(con, QStringLiteral("DELETE FROM Odjava0 WHERE Broj = ?"), {broj}, why)) {
        if (why.isEmpty())
            why = con.lastErrorText();
        t.rollback();
        return false;
    }
    if (!t.commit()) {
        why = con.lastErrorText();
        return false;
    }
    return true;
}

} // namespace vrk::goods::odjava
