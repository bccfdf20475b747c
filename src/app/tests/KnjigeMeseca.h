#pragma once
// The checks of the books that a month and a year of business share: each
// invoice's totals and VAT per rate in every book that carries them, each
// costing's input VAT book row against its journal lines, the stock against
// the goods ledger, and the rows of the books as text, so that two
// databases (or a book before and after) can be compared row by row.
#include "MesecPoslovanja.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include "openitems/engine/clsIOS.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <memory>

namespace vrk::test {

struct KnjigeMeseca
{
    std::unique_ptr<KontirFixture> f;
    std::unique_ptr<MesecPoslovanja> m;

    // The books check after a step: every book agrees.
    bool knjigeSeSlazu(const QString& korak) { return test::knjigeSeSlazu(f->con(), korak); }

    static QString novac(Money v) { return MojModul::ZaokruziIznos(v, 2).toString(2); }
    static QString novac(const QVariant& v)
    {
        return v.isNull() || !v.isValid() ? QStringLiteral("0.00") : novac(MojModul::ZaokruziIznos(v, 4));
    }

    // The tables both databases must hold alike, each with the columns that
    // order its rows.  Stamps of the time and the workstation, and the running
    // counters that only say in which order rows came, are left out.
    struct Knjiga
    {
        const char* tabela;
        const char* poredak;
    };
    static constexpr Knjiga kKnjige[] = {
        {"Robno", "Protokol"},
        {"RobnoStavke", "Protokol, RedBroj"},
        {"Stanje", "Objekat, Sifra"},
        {"tPromet", "Nalog, RedBroj"},
        {"tPrometBr", "Nalog"},
        {"Promet", "Nalog, RedBroj"},
        {"PrometBr", "Nalog"},
        {"Nalog", "Nalog, RedBroj"},
        {"NalogBr", "Nalog"},
        {"ura", "Tip, RedBroj"},
        {"ira", "Tip, Protokol"},
        {"Kalk0", "Broj"},
        {"Kalk", "Broj, RedBroj"},
        {"KalkMP0", "Broj"},
        {"KalkMP", "Broj, RedBroj"},
        {"Racun0", "Broj"},
        {"Racun", "Broj, RedBroj"},
        {"Izlaz0", "Broj"},
        {"Izlaz", "Broj, RedBroj"},
        {"Blagajne0", "Broj"},
        {"Blagajne", "Broj, RedBroj"},
        // every column compared, so that rows alike in all of them are the only ties
        {"UplateKup", "Partner, Konto, Dokument, Datum, Valuta, Iznos, Status"},
        {"Pazari", "Objekat, Datum, Kasa"},
        {"TrgKnjiga", "Objekat, RedBroj"},
    };
    static inline const QStringList kBezPoredjenja{
        QStringLiteral("sysdatum"), QStringLiteral("ws"), QStringLiteral("kreirao"), QStringLiteral("operater"),
        QStringLiteral("record"), QStringLiteral("datumknjizenja"), QStringLiteral("vremeknjizenja"),
        QStringLiteral("vreme"),
        // the general ledger's diary: its running number and the day of posting
        QStringLiteral("dnevnik"), QStringLiteral("datumdnevnika"),
        // the open items' counter: the server's sequence goes on past the
        // rows a run deletes, the embedded database numbers after the highest
        QStringLiteral("ios")};

    // The journal the document checks read: the automatic orders until they
    // are posted, then the general ledger.
    QString knjizenja = QStringLiteral("tPromet");

    QString jedan(const QString& sql, const QVariantList& p = {}) { return novac(f->con().scalar(sql, p)); }

    // Sums by rate as "rate:base/vat" in rate order, zero rates left out.
    static QString poStopama(const QMap<int, QPair<Money, Money>>& s, bool osnovice = true)
    {
        QStringList out;
        for (auto it = s.cbegin(); it != s.cend(); ++it)
            if ((osnovice && !it->first.isZero()) || !it->second.isZero())
                out << QStringLiteral("%1:%2").arg(it.key()).arg(osnovice ? novac(it->first) + u'/' + novac(it->second)
                                                                          : novac(it->second));
        return out.join(u' ');
    }

    // Every invoice whose five totals or whose VAT per rate differ.  The
    // VAT accounts carry the location's analytics under them.
    QStringList neslaganjaRacuna() { return neslaganjaRacuna(m->racuni); }
    QStringList neslaganjaRacuna(const QList<test::MesecPoslovanja::Dokument>& racuni)
    {
        QStringList out;
        for (const test::MesecPoslovanja::Dokument& d : racuni) {
            const QString ime = QStringLiteral("F-%1 ").arg(d.broj);
            QMap<int, QPair<Money, Money>> podnozje, stampa, knjiga, nalog;
            Money ukupnoPodnozje;
            {
                auto fm = m->forma(d.broj);
                if (!fm) {
                    out << ime + QStringLiteral("forma");
                    continue;
                }
                qint32 broj = d.broj;
                const auto z = fm->faktura->ZbirFakt(broj);
                if (!z) {
                    out << ime + QStringLiteral("ZbirFakt");
                    continue;
                }
                ukupnoPodnozje = z->Iznos - z->RabatIz + z->IznosPoreza;
                for (const auto& s : z->poStopama) {
                    auto& x = podnozje[s.stopa.toDouble() < 0.5 ? 0 : int(s.stopa.toDouble() + 0.5)];
                    x.first += s.osnovica;
                    x.second += s.porez;
                }
            }
            // The print recap, the output book row and the VAT journal lines.
            QSqlQuery q;
            if (f->con().select(q, QStringLiteral("SELECT Republicki, SUM(Osnov - RabatIz), SUM(R_izn) FROM PorezRacuniPDV "
                                                  "WHERE Broj = ? GROUP BY Republicki"),
                                {d.broj}))
                while (q.next()) {
                    auto& x = stampa[int(q.value(0).toDouble() + 0.5)];
                    x.first += MojModul::ZaokruziIznos(q.value(1), 4);
                    x.second += MojModul::ZaokruziIznos(q.value(2), 4);
                }
            Money ukupnoStampa;
            for (const auto& x : stampa)
                ukupnoStampa += MojModul::ZaokruziIznos(x.first, 2) + MojModul::ZaokruziIznos(x.second, 2);
            if (f->con().select(q, QStringLiteral("SELECT IznosRn, OsnObvez + OsnPotr, PorObvez + PorPotr, "
                                                  "OsnObvezNS + OsnPotrNS, PorObvezNs + PorPotrNS, OsnObvezSs + OsnPotrSs, "
                                                  "PorObvezSs + PorPotrSs, Oslob, NePodl FROM ira WHERE Protokol = ?"),
                                {d.protokol})
                && q.next()) {
                knjiga[21] = {MojModul::ZaokruziIznos(q.value(1), 4), MojModul::ZaokruziIznos(q.value(2), 4)};
                knjiga[7] = {MojModul::ZaokruziIznos(q.value(3), 4), MojModul::ZaokruziIznos(q.value(4), 4)};
                knjiga[15] = {MojModul::ZaokruziIznos(q.value(5), 4), MojModul::ZaokruziIznos(q.value(6), 4)};
                knjiga[0] = {MojModul::ZaokruziIznos(q.value(7), 4) + MojModul::ZaokruziIznos(q.value(8), 4), Money()};
                if (q.next())
                    out << ime + QStringLiteral("two output book rows");
            } else {
                out << ime + QStringLiteral("no output book row");
            }
            for (const auto& t : test::MesecPoslovanja::kTarife)
                if (t.stopa != 0)
                    nalog[t.stopa].second =
                        MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM %1 "
                                                                               "WHERE Protokol = ? AND Konto LIKE ?")
                                                                    .arg(knjizenja),
                                                                {d.protokol, QLatin1String(t.konto) + u'%'}),
                                                4);

            const QString ukupno = novac(ukupnoPodnozje);
            const QString zaglavlje = jedan(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {d.broj});
            const QString kupac = jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM %1 WHERE Protokol = ? "
                                                       "AND Konto = '2020' AND Partner = ?")
                                            .arg(knjizenja),
                                        {d.protokol, d.partner});
            const QString knjigaUkupno = jedan(QStringLiteral("SELECT IznosRn FROM ira WHERE Protokol = ?"), {d.protokol});
            const QStringList ukupni{ukupno, zaglavlje, kupac, knjigaUkupno, novac(ukupnoStampa)};
            if (ukupni.count(ukupno) != ukupni.size())
                out << ime + QStringLiteral("footer/header/customer/book/print: ") + ukupni.join(u'/');
            const QString p = poStopama(podnozje);
            if (poStopama(stampa) != p || poStopama(knjiga) != p)
                out << ime + QStringLiteral("by rate footer [%1] print [%2] book [%3]")
                                 .arg(p, poStopama(stampa), poStopama(knjiga));
            if (poStopama(nalog, false) != poStopama(podnozje, false))
                out << ime + QStringLiteral("VAT footer [%1] journal [%2]")
                                 .arg(poStopama(podnozje, false), poStopama(nalog, false));
        }
        return out;
    }

    // Every costing whose input VAT book row differs from its journal lines:
    // the supplier's credit, and the input VAT per rate on the input-VAT
    // accounts (the location's own analytics under each).
    QStringList neslaganjaKalkulacija() { return neslaganjaKalkulacija(m->kalkulacije); }
    QStringList neslaganjaKalkulacija(const QList<test::MesecPoslovanja::Dokument>& kalkulacije)
    {
        QStringList out;
        for (const test::MesecPoslovanja::Dokument& d : kalkulacije) {
            const QString ime = QStringLiteral("K-%1 ").arg(d.broj);
            QSqlQuery q;
            if (!f->con().select(q, QStringLiteral("SELECT IznosRn, PdvOS, PdvNS, PdvSS, PorUku, PorOdbi FROM ura "
                                                   "WHERE Protokol = ?"),
                                 {d.protokol})
                || !q.next()) {
                out << ime + QStringLiteral("no input book row");
                continue;
            }
            const QString knjiga = QStringList{novac(q.value(0)), novac(q.value(1)), novac(q.value(2)),
                                               novac(q.value(3))}
                                       .join(u'/');
            if (novac(q.value(4)) != novac(q.value(5)))
                out << ime + QStringLiteral("deductible %1 of %2").arg(novac(q.value(5)), novac(q.value(4)));
            const auto nalog = [&](const char* sql, const QVariantList& p) {
                return jedan(QLatin1String(sql).arg(knjizenja), p);
            };
            const QString dobavljac = nalog("SELECT SUM(Potrazuje - Duguje) FROM %1 WHERE Protokol = ? AND Konto = "
                                            "'4330' AND Partner = ?",
                                            {d.protokol, d.partner});
            QStringList pdv{dobavljac};
            for (const char* konto : {"2700%", "2710%", "2715%"})
                pdv << nalog("SELECT SUM(Duguje - Potrazuje) FROM %1 WHERE Protokol = ? AND Konto LIKE ?",
                             {d.protokol, QLatin1String(konto)});
            if (pdv.join(u'/') != knjiga)
                out << ime + QStringLiteral("book %1 journal %2").arg(knjiga, pdv.join(u'/'));
            // The book's total is the supplier's invoice.  Its bases by rate
            // are not the lines' bases (their price less the discount): the
            // book takes each rate's VAT of the invoice divided by the rate,
            // to the cent, so a base differs from the lines' by up to half a
            // cent over the rate (7 cents at 7 %), and the exempt purchases,
            // which have no column, are only what the total holds beyond the
            // bases and the VAT.
            const QString tabela = MesecPoslovanja::tabelaKalkulacije(d.objekat);
            const QString ukupno = jedan(QStringLiteral("SELECT Iznos FROM %1 WHERE Broj = ?").arg(tabela + u'0'), {d.broj});
            if (novac(q.value(0)) != ukupno)
                out << ime + QStringLiteral("total book %1 invoice %2").arg(novac(q.value(0)), ukupno);
            QSqlQuery b;
            if (f->con().select(b, QStringLiteral("SELECT OsnovicaOS, OsnovicaNS, OsnovicaSS, PdvOS, PdvNS, PdvSS FROM ura "
                                                  "WHERE Protokol = ?"),
                                {d.protokol})
                && b.next()) {
                const char* tarife[] = {"P1", "P2", "P5"};
                const int stope[] = {21, 7, 15};
                for (int i = 0; i < 3; ++i) {
                    const Money osnovica = MojModul::ZaokruziIznos(b.value(i), 2);
                    const Money izPdv = MojModul::ZaokruziIznos(b.value(3 + i), 2)
                                            .multipliedBy(Money::fromInt(100))
                                            .dividedBy(Money::fromInt(stope[i]))
                                            .rounded(2, Rounding::HalfEven);
                    const Money linije = MojModul::ZaokruziIznos(
                        f->con().scalar(QStringLiteral("SELECT SUM(Kolicina * FakCena * (100 - COALESCE(Rabat, 0)) / "
                                                       "100) FROM %1 WHERE Broj = ? AND Tarifa = ?")
                                            .arg(tabela),
                                        {d.broj, QLatin1String(tarife[i])}),
                        2);
                    const Money razlika = osnovica > linije ? osnovica - linije : linije - osnovica;
                    if (osnovica != izPdv || razlika > Money::fromUnits(Money::Scale / 200 * 100 / stope[i] + 100))
                        out << ime + QStringLiteral("base %1: book %2, VAT over the rate %3, lines %4")
                                         .arg(stope[i])
                                         .arg(novac(osnovica), novac(izPdv), novac(linije));
                }
            }
        }
        return out;
    }

    // The customers' payments registered against the invoices they name, as
    // the open-items run does it: an error report it shows, a paid invoice
    // left open or an unpaid one closed, and each customer whose unpaid
    // invoices do not sum to the ledger balance.
    QStringList neslaganjaOtvorenihStavki()
    {
        QStringList out;
        openitems::clsIOS ios;
        ios.con = &f->con();
        ios.setKonto(QStringLiteral("2020"));
        const qsizetype pre = f->messages.shown().size();
        ios.KreirajUpl();
        for (qsizetype i = pre; i < f->messages.shown().size(); ++i)
            if (f->messages.shown()[i].title == QLatin1String("Izvestaj o gresci"))
                out << f->messages.shown()[i].text;
        QStringList zatvoreni;
        for (int broj : m->placeniRacuni)
            zatvoreni << QStringLiteral("F-%1").arg(broj);
        std::sort(zatvoreni.begin(), zatvoreni.end());
        const QStringList zatvoreno = f->redovi(QStringLiteral("SELECT Dokument FROM Promet WHERE Konto = '2020' AND "
                                                               "Duguje <> 0 AND Zatv = 1 ORDER BY Dokument"));
        if (zatvoreno != zatvoreni)
            out << QStringLiteral("closed [%1] paid [%2]").arg(zatvoreno.join(u' '), zatvoreni.join(u' '));
        out << f->redovi(QStringLiteral(
            "SELECT o.Partner, o.Otvoreno, s.Saldo FROM (SELECT Partner, SUM(Duguje - COALESCE(Uplata, 0)) AS Otvoreno FROM "
            "Promet WHERE Konto = '2020' AND Duguje <> 0 GROUP BY Partner) o JOIN (SELECT Partner, SUM(Duguje - Potrazuje) "
            "AS Saldo FROM Promet WHERE Konto = '2020' GROUP BY Partner) s ON s.Partner = o.Partner WHERE ABS(o.Otvoreno - "
            "s.Saldo) > 0.001"));
        return out;
    }

    // Each customer whose ledger balance is not what its invoices say less
    // what it paid in cash, and each supplier whose balance is not what its
    // received invoices say less what it was paid in cash.
    QStringList neslaganjaPartnera()
    {
        return f->redovi(QStringLiteral(
                   "SELECT r.Partner, r.Iznos, p.Saldo FROM (SELECT Partner, SUM(Iznos) AS Iznos FROM (SELECT Partner, "
                   "Iznos FROM Racun0 UNION ALL SELECT b.Partner, -b.Uplata FROM Blagajne b WHERE b.Konto = '2020') x "
                   "GROUP BY Partner) r LEFT JOIN (SELECT Partner, SUM(Duguje - Potrazuje) AS Saldo FROM Promet WHERE "
                   "Konto = '2020' GROUP BY Partner) p ON p.Partner = r.Partner WHERE p.Saldo IS NULL OR "
                   "ABS(p.Saldo - r.Iznos) > 0.001"))
               + f->redovi(QStringLiteral(
                   "SELECT u.Partner, u.Iznos, p.Saldo FROM (SELECT Partner, SUM(Iznos) AS Iznos FROM (SELECT Partner, "
                   "IznosRn AS Iznos FROM ura UNION ALL SELECT b.Partner, -b.Isplata FROM Blagajne b WHERE b.Konto = "
                   "'4330') x GROUP BY Partner) u LEFT JOIN (SELECT Partner, SUM(Potrazuje - Duguje) AS Saldo FROM "
                   "Promet WHERE Konto = '4330' GROUP BY Partner) p ON p.Partner = u.Partner WHERE p.Saldo IS NULL OR "
                   "ABS(p.Saldo - u.Iznos) > 0.001"));
    }

    // Every account's balance in the general ledger of `con`, as
    // "account|balance" to the cent, the zero ones left out.
    static QStringList salda(ado::Connection& con)
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM Promet GROUP BY Konto HAVING "
                                    "ABS(SUM(Duguje - Potrazuje)) > 0.001 ORDER BY Konto"),
                     con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
            return {QStringLiteral("<greška> ") + con.lastErrorText()};
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString() + u'|' + novac(rs.value(1));
        return out;
    }

    // Stock per location and item that differs from the goods ledger.
    QStringList neslaganjaZaliha()
    {
        return f->redovi(QStringLiteral(
            "SELECT s.Objekat, s.Sifra, s.Zalihe, l.Kolicina FROM Stanje s FULL OUTER JOIN (SELECT Objekat, Sifra, "
            "SUM(Ulaz - Izlaz) AS Kolicina FROM RobnoStavke GROUP BY Objekat, Sifra) l ON l.Objekat = s.Objekat AND "
            "l.Sifra = s.Sifra WHERE s.Sifra IS NULL OR l.Sifra IS NULL OR ABS(s.Zalihe - l.Kolicina) > 0.00001"));
    }

    // The rows of a table as text, numbers normalised to four decimals and
    // dates to their day, the stamps left out.
    QStringList redovi(const QString& tabela, const QString& poredak)
    {
        QStringList out;
        QSqlQuery q;
        if (!f->con().select(q, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, poredak)))
            return {QStringLiteral("<greška> ") + f->con().lastErrorText()};
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList red;
            for (int i = 0; i < r.count(); ++i) {
                const QString ime = r.fieldName(i).toLower();
                if (kBezPoredjenja.contains(ime))
                    continue;
                const QVariant v = r.value(i);
                QString t;
                if (v.isNull())
                    t = QStringLiteral("-");
                else if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
                    t = v.toDate().toString(Qt::ISODate);
                else if (v.metaType().id() == QMetaType::Bool)
                    t = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
                else {
                    bool broj = false;
                    const double x = v.toDouble(&broj);
                    t = broj && v.metaType().id() != QMetaType::QString ? novacOd4(x) : v.toString().trimmed();
                    // Text columns holding dates (the embedded database) read as their day.
                    if (!broj && t.size() >= 19 && t[4] == u'-' && t[10] == u'T')
                        t = t.left(10);
                    else if (!broj && t.size() >= 19 && t[4] == u'-' && t[10] == u' ')
                        t = t.left(10);
                    else if (broj && v.metaType().id() == QMetaType::QString && t.contains(u'.'))
                        t = novacOd4(x);
                }
                red << ime + u'=' + t;
            }
            out << red.join(u'|');
        }
        return out;
    }
    QMap<QString, QStringList> knjige()
    {
        QMap<QString, QStringList> out;
        for (const auto& t : kKnjige)
            out.insert(QLatin1String(t.tabela), redovi(QLatin1String(t.tabela), QLatin1String(t.poredak)));
        return out;
    }
    // The first differing row of each table, or nothing.
    static QStringList razlike(const QMap<QString, QStringList>& a, const QMap<QString, QStringList>& b)
    {
        QStringList out;
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            const QStringList& x = it.value();
            const QStringList y = b.value(it.key());
            for (int i = 0; i < qMax(x.size(), y.size()); ++i)
                if (x.value(i) != y.value(i)) {
                    out << QStringLiteral("%1 row %2 of %3/%4:\n  %5\n  %6")
                               .arg(it.key())
                               .arg(i)
                               .arg(x.size())
                               .arg(y.size())
                               .arg(x.value(i), y.value(i));
                    break;
                }
        }
        return out;
    }
    static QString novacOd4(double x)
    {
        const Money v = Money::fromDouble(x);
        return (v.isZero() ? Money() : v).toString(4);
    }
};

} // namespace vrk::test
