#pragma once
// A working database for the stock posting: a warehouse "01" (selling-price
// stock, trade book), a shop "02", consignment warehouses "905" and "940",
// item 1 and 2, the document types the tests post, and the source tables
// of invoices (Racun0/Racun) beside the costing and till tables of the
// template.  Documents are added with small helpers.

#include "../../master/tests/MasterFixture.h"

#include "db/template/WorkingTemplate.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"

#include <QtSql/QSqlQuery>
#include <algorithm>
#include <QtSql/QSqlRecord>

namespace vrk::test {

class PostingFixture : public MasterFixture
{
public:
    bool pripremi(int dialect)
    {
        if (!openWorking(dialect))
            return false;
        const QString racun0 = QStringLiteral(
            "CREATE TABLE %1 (Broj INTEGER NOT NULL PRIMARY KEY, Dokument VARCHAR(30), Datum DATE, Objekat VARCHAR(3), "
            "U_Objekat VARCHAR(3), Partner VARCHAR(6), Placanje INTEGER, Valuta DATE, TipkPDV INTEGER, TipuPDV INTEGER, "
            "Iznos NUMERIC(19,4), Kurs DOUBLE PRECISION, Putnik VARCHAR(3), Protokol INTEGER, Knjizeno SMALLINT)");
        const QString racun = QStringLiteral(
            "CREATE TABLE %1 (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL, Sifra INTEGER, Kolicina DOUBLE PRECISION, "
            "Cena NUMERIC(19,4), NabCena NUMERIC(19,4), Rabat DOUBLE PRECISION, RabatEx DOUBLE PRECISION, "
            "Stopa DOUBLE PRECISION, Tarifa VARCHAR(4), Porez INTEGER, Operater INTEGER, Protokol INTEGER, "
            "Knjizeno SMALLINT, PRIMARY KEY (Broj, RedBroj))");
        // The invoice tables of the template give way to the narrower shape
        // these postings were written against.
        return izvrsi({
            QStringLiteral("DROP TABLE Racun"), QStringLiteral("DROP TABLE Racun0"),
            racun0.arg(QStringLiteral("Racun0")), racun.arg(QStringLiteral("Racun")),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('01', 'Magacin', 2, 0, 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('02', 'Prodavnica', 3, 0, 1)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('905', 'Komision', 2, 0, 0)"),
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('940', 'Komision 2', 2, 0, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (2, '2', 'Artikal 2', 0, 'P1', 0, 0, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (3, '3', 'Usluga', 7, 'P1', 0, 0, 0)"),
            vrsta(107, 'U', 1), vrsta(110, 'U', 1), vrsta(125, 'U', 1), vrsta(207, 'I', 0), vrsta(222, 'I', 1, true),
            vrsta(225, 'I', 1, true), vrsta(230, 'I', 2), vrsta(299, 'I', 0),
        });
    }

    static QString vrsta(int promena, char ui, int zalihe, bool tk = false)
    {
        return QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, KnjigaTK, Zalihe, Interni, "
                              "KnjigaPDV, KFinansijsko) VALUES (%1, 'Vrsta %1', 20, '%2', %3, %4, 0, 0, 0)")
            .arg(promena)
            .arg(QLatin1Char(ui))
            .arg(tk ? 1 : 0)
            .arg(zalihe);
    }

    struct Stavka
    {
        int sifra;
        double kolicina;
        double cena;
        double nabCena = 0;
        double fakCena = 0;
        double rabat = 0;
        double stopa = 21;
    };

    // A costing holds each article once: a repeated article's quantity goes
    // onto its first line, whose prices stand.
    static QList<Stavka> poArtiklu(const QList<Stavka>& stavke)
    {
        QList<Stavka> out;
        for (const Stavka& s : stavke) {
            auto it = std::find_if(out.begin(), out.end(), [&s](const Stavka& o) { return o.sifra == s.sifra; });
            if (it == out.end())
                out << s;
            else
                it->kolicina += s.kolicina;
        }
        return out;
    }

    // A costing (Kalk0/Kalk) of the type at the location, from another one when uObjekat is given.
    bool kalk(int broj, int promena, const QString& objekat, const QList<Stavka>& stavke,
              const QString& uObjekat = QString())
    {
        if (!con().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                                          "BrFakture, DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV) "
                                          "VALUES (?, ?, ?, ?, ?, ?, '000001', ?, ?, ?, 0, 1, 1)"),
                           {broj, promena, QStringLiteral("K-%1").arg(broj), QDate(2024, 3, 1).addDays(broj), objekat,
                            uObjekat.isEmpty() ? QVariant(QString()) : QVariant(uObjekat),
                            QStringLiteral("F-%1").arg(broj), QDate(2024, 3, 1), QDate(2024, 4, 1)}))
            return false;
        int rb = 0;
        for (const Stavka& s : stavke)
            if (!con().execute(QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, "
                                              "Rabat, ZavTrosak, NabCena, Cena, ProdCenaMag, NCena) "
                                              "VALUES (?, ?, ?, 'P1', ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                               {broj, ++rb, s.sifra, s.stopa, s.kolicina, s.fakCena, s.rabat, s.nabCena, s.cena, s.cena,
                                s.nabCena}))
                return false;
        return true;
    }

    // An invoice (Racun0/Racun) or, with tabela "Izlaz", a till receipt.
    bool racun(int broj, const QString& objekat, const QList<Stavka>& stavke,
               const QString& tabela = QStringLiteral("Racun"))
    {
        // Till receipts carry no exchange rate.
        const bool kurs = tabela.compare(QStringLiteral("Izlaz"), Qt::CaseInsensitive) != 0;
        if (!con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Datum, Objekat, Partner, Placanje, Valuta, "
                                          "TipkPDV, TipuPDV%2) VALUES (?, ?, ?, ?, '000002', 1, ?, 1, 1%3)")
                               .arg(tabela + u'0', kurs ? QStringLiteral(", Kurs") : QString(),
                                    kurs ? QStringLiteral(", 1") : QString()),
                           {broj, QStringLiteral("R-%1").arg(broj), QDate(2024, 5, 1).addDays(broj), objekat,
                            QDate(2024, 6, 1)}))
            return false;
        int rb = 0;
        for (const Stavka& s : stavke)
            if (!con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena, Rabat, Stopa, "
                                              "Tarifa, Porez, Operater) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P1', 1, 1)")
                                   .arg(tabela),
                               {broj, ++rb, s.sifra, s.kolicina, s.cena, s.nabCena, s.rabat, s.stopa}))
                return false;
        return true;
    }

    // The trade-book row a shop's document gets beside its goods lines where
    // those lines were not posted through what writes it (the costing of
    // an input, the takings of a sale): a shop that keeps the book is
    // debited with what the document's lines there add at their prices and
    // credited with what they take off.  An input's row is refreshed when
    // it is posted again, as its costing refreshes it; an output that has
    // its row already (its posting wrote it) keeps it.
    bool knjigaTrgovine(int protokol)
    {
        const QString vrednost = QStringLiteral(
            "SUM(round_he(COALESCE(s.Ulaz, 0) * COALESCE(s.Cena, 0), 4) + COALESCE(s.IznosUlaz, 0) - "
            "round_he(COALESCE(s.Izlaz, 0) * COALESCE(s.Cena, 0), 4) - COALESCE(s.IznosIzlaz, 0))");
        QSqlQuery q;
        if (!con().select(q,
                          QStringLiteral("SELECT s.Objekat, %1 FROM RobnoStavke s JOIN Objekat o ON o.Objekat = s.Objekat "
                                         "WHERE s.Protokol = ? AND o.Tip = 3 AND COALESCE(o.KnjigaTK, 0) <> 0 "
                                         "GROUP BY s.Objekat")
                              .arg(vrednost),
                          {protokol}))
            return false;
        QList<QPair<QString, QVariant>> redovi;
        while (q.next())
            redovi << qMakePair(q.value(0).toString(), q.value(1));
        q = QSqlQuery();
        const bool ulaz = broj(QStringLiteral("SELECT Promena FROM Robno WHERE Protokol = ?"), {protokol}) < 200;
        for (const auto& [objekat, iznos] : redovi) {
            const Money v = MojModul::NzIznos(iznos);
            const QVariantList kljuc{protokol, objekat};
            if (broj(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = ? AND Objekat = ?"), kljuc) > 0) {
                if (!ulaz)
                    continue;
                if (!con().execute(QStringLiteral("UPDATE TrgKnjiga SET Zaduzenje = ?, Pazar = 0 WHERE Protokol = ? AND "
                                                  "Objekat = ?"),
                                   QVariantList{QVariant::fromValue(v)} + kljuc))
                    return false;
                continue;
            }
            const int redBroj =
                broj(QStringLiteral("SELECT COALESCE(MAX(RedBroj), 0) + 1 FROM TrgKnjiga WHERE Objekat = ?"), {objekat});
            if (!con().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Partner, Promena, "
                                              "RedBroj, Zaduzenje, Pazar) SELECT ?, Protokol, Dokument, Datum, Partner, "
                                              "Promena, ?, ?, ? FROM Robno WHERE Protokol = ?"),
                               {objekat, redBroj, QVariant::fromValue(ulaz ? v : Money()),
                                QVariant::fromValue(ulaz ? Money() : -v), protokol}))
                return false;
        }
        return true;
    }
    // The trade-book rows of every document (knjigaTrgovine).
    bool knjigeTrgovine()
    {
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT Protokol FROM Robno ORDER BY Protokol")))
            return false;
        QList<int> protokoli;
        while (q.next())
            protokoli << q.value(0).toInt();
        q = QSqlQuery();
        for (int p : std::as_const(protokoli))
            if (!knjigaTrgovine(p))
                return false;
        return true;
    }
    // The purchase value of each stock row the test wrote, as its lines
    // leave it, where the test sets the quantities and prices of the stock
    // itself.
    bool nabavneVrednostiIzStavki()
    {
        return con().execute(QStringLiteral(
            "UPDATE Stanje SET NabavnaVrednost = COALESCE((SELECT SUM(round_he((COALESCE(s.Ulaz, 0) - COALESCE(s.Izlaz, 0)) "
            "* COALESCE(s.NabCena, 0), 4)) FROM RobnoStavke s WHERE s.Objekat = Stanje.Objekat AND s.Sifra = "
            "Stanje.Sifra), 0)"));
    }
    // The stock of every location and the shops' trade books, made from a
    // goods ledger the test wrote straight into its tables, as the postings
    // would have left them beside it: the stock rebuilt from the lines by
    // the program's own rebuild, a trade-book row for each shop document.
    bool knjigeIzStavki()
    {
        QSqlQuery q;
        if (!con().select(q, QStringLiteral("SELECT DISTINCT Objekat FROM RobnoStavke WHERE Objekat IS NOT NULL")))
            return false;
        QStringList objekti;
        while (q.next())
            objekti << q.value(0).toString();
        q = QSqlQuery();
        goods::clsRobno r;
        r.setKonekcija(&con());
        for (const QString& o : std::as_const(objekti)) {
            r.setObjekat(o);
            if (!r.AzurirajLager(0, false))
                return false;
        }
        return knjigeTrgovine();
    }

    // A value to four decimals as text ("80.0000"), "null" for none.
    QString iznos(const QString& sql, const QVariantList& params = {})
    {
        const QVariant v = con().scalar(sql, params);
        if (!v.isValid() || v.isNull())
            return QStringLiteral("null");
        return QString::number(MojModul::ZaokruziIznos(v, 4).toDouble(), 'f', 4);
    }
    // Stock of a location and item: quantity / value / purchase value.
    QString stanje(const QString& objekat, int sifra)
    {
        return iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {objekat, sifra}) + u'/'
               + iznos(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {objekat, sifra})
               + u'/'
               + iznos(QStringLiteral("SELECT NabavnaVrednost FROM Stanje WHERE Objekat = ? AND Sifra = ?"),
                       {objekat, sifra});
    }
    int broj(const QString& sql, const QVariantList& params = {}) { return con().scalar(sql, params).toInt(); }

    // Every row of the tables, as text with numbers to four decimals, in key order.
    QStringList snimak(const QStringList& tabele)
    {
        QStringList out;
        for (const QString& t : tabele) {
            QSqlQuery q;
            if (!con().select(q, QStringLiteral("SELECT * FROM %1").arg(t))) {
                out << t + QStringLiteral(": ?");
                continue;
            }
            QStringList rows;
            while (q.next()) {
                QStringList vals;
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i) {
                    if (r.fieldName(i).compare(QStringLiteral("Id"), Qt::CaseInsensitive) == 0)
                        continue;
                    const QVariant v = q.value(i);
                    bool num = false;
                    const double d = v.toString().toDouble(&num);
                    vals << (v.isNull() ? QStringLiteral("null")
                             : num       ? QString::number(d, 'f', 4)
                                         : v.toString());
                }
                rows << t + u':' + vals.join(u'|');
            }
            rows.sort();
            out << rows;
        }
        return out;
    }
    QStringList sveTabele()
    {
        return {QStringLiteral("Robno"),  QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                QStringLiteral("TrgKnjiga"), QStringLiteral("Artikli"),  QStringLiteral("Kalk0"),
                QStringLiteral("Kalk"),   QStringLiteral("Racun0"),      QStringLiteral("Racun"),
                QStringLiteral("\"autoincrement\"")};
    }
};

} // namespace vrk::test
