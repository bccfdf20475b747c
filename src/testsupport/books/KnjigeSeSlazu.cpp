#include "testsupport/books/KnjigeSeSlazu.h"

#include "core/schema/Konta.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

#include <functional>
#include <tuple>

namespace vrk::test {

namespace {

// The ledger as the books see it: the automatic orders waiting to be booked
// and the booked ones.
// A goods line's value as the stock card reads it: its quantity at the
// line's price, and the amount a line carries besides.
const QString kVrednost = QStringLiteral("round_he(COALESCE(s.Ulaz, 0) * COALESCE(s.Cena, 0), 4) + "
                                         "COALESCE(s.IznosUlaz, 0) - round_he(COALESCE(s.Izlaz, 0) * "
                                         "COALESCE(s.Cena, 0), 4) - COALESCE(s.IznosIzlaz, 0)");

const QString kDnevnik =
    QStringLiteral("(SELECT Nalog, Konto, Partner, Datum, Duguje, Potrazuje, Protokol FROM tPromet "
                   "UNION ALL SELECT Nalog, Konto, Partner, Datum, Duguje, Potrazuje, Protokol "
                   "FROM Promet)");

Money iznos(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? Money() : MojModul::ZaokruziIznos(v, 4);
}

QString novac(Money m)
{
    return MojModul::ZaokruziIznos(m, 2).toString(2);
}

bool razlikuje(Money a, Money b)
{
    return MojModul::ZaokruziIznos(a, 2) != MojModul::ZaokruziIznos(b, 2);
}

// A day as either database hands it: a date, or text starting with it.
QDate dan(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QString mesec(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM")) : QStringLiteral("?");
}

// What the books leave out, each where its check makes it:
// - an inventory count: in the goods ledger and the stock only;
// - a till sale to the walk-in customer "0000": its day's takings carry it to the ledger;
// - the takings' own type: in the ledger only where retail outputs are booked with their stock;
// - a transfer's output half: the order of the receipt that names it carries both locations;
// - a write-off's VAT: on the general rate's account, whatever rate its book row shows.
class Provera
{
public:
    explicit Provera(ado::Connection& con) : m_con(con) {}

    QStringList sve()
    {
        naloziURavnotezi();
        zaglavljaAutomatskihNaloga();
        automatskiNalozi();
        knjigePdv();
        otvoreneStavke(true);
        otvoreneStavke(false);
        zaliheIKnjigaTrgovine();
        nabavneVrednosti();
        blagajne();
        return m_razlike;
    }

private:
    ado::Connection& m_con;
    QStringList m_razlike;

    void upit(const QString& sql, const QVariantList& p, const std::function<void(QSqlQuery&)>& red)
    {
        QSqlQuery q;
        if (!m_con.select(q, sql, p)) {
            m_razlike << QStringLiteral("query failed: %1 (%2)").arg(m_con.lastErrorText(), sql.left(120));
            m_con.clearErrors();
            return;
        }
        while (q.next())
            red(q);
    }

    Money zbir(const QString& sql, const QVariantList& p = {})
    {
        Money z;
        upit(sql, p, [&](QSqlQuery& q) { z += iznos(q.value(0)); });
        return z;
    }

    // Every order, automatic or booked, debits what it credits.
    void naloziURavnotezi()
    {
        for (const char* tabela : {"tPromet", "Promet"})
            upit(QStringLiteral(
                     "SELECT Nalog, SUM(Duguje), SUM(Potrazuje) FROM %1 GROUP BY Nalog ORDER BY Nalog")
                     .arg(QLatin1String(tabela)),
                 {}, [&](QSqlQuery& q) {
                     const Money d = iznos(q.value(1)), p = iznos(q.value(2));
                     if (razlikuje(d, p))
                         m_razlike << QStringLiteral("order %1 (%2) out of balance: debit %3, credit %4")
                                          .arg(q.value(0).toString(), QLatin1String(tabela), novac(d),
                                               novac(p));
                 });
    }

    // Each automatic order's header says what its lines hold: the totals to
    // the cent and the line count (a header still without lines holds none).
    void zaglavljaAutomatskihNaloga()
    {
        upit(QStringLiteral(
                 "SELECT h.Nalog, h.UkupnoDuguje, h.UkupnoPotrazuje, h.Stavki, "
                 "(SELECT COUNT(*) FROM tPromet l WHERE l.Nalog = h.Nalog), "
                 "(SELECT SUM(l.Duguje) FROM tPromet l WHERE l.Nalog = h.Nalog), "
                 "(SELECT SUM(l.Potrazuje) FROM tPromet l WHERE l.Nalog = h.Nalog) FROM tPrometBr h ORDER BY h.Nalog"),
             {}, [&](QSqlQuery& q) {
                 const Money hd = iznos(q.value(1)), hp = iznos(q.value(2)), ld = iznos(q.value(5)),
                             lp = iznos(q.value(6));
                 const int hs = q.value(3).toInt(), ls = q.value(4).toInt();
                 if (razlikuje(hd, ld) || razlikuje(hp, lp) || hs != ls)
                     m_razlike << QStringLiteral("automatic order %1: header %2/%3 in %4 lines, its lines %5/%6 in %7")
                                      .arg(q.value(0).toString(), novac(hd), novac(hp))
                                      .arg(hs)
                                      .arg(novac(ld), novac(lp))
                                      .arg(ls);
             });
    }

    // A posted goods document of a type that goes to the ledger, with money
    // in it, has its automatic order.  An inventory count goes into the
    // goods ledger and the stock only.  A till sale to the walk-in customer
    // "0000" writes no ledger line (the shop's takings carry it there), and
    // the takings' own type posts only in the variant that books retail
    // outputs at selling prices with their stock.  A transfer's output half
    // has no order of its own: its receipt's order carries both locations.
    void automatskiNalozi()
    {
        const bool pazarSeKnjizi = app::opcije().OpcijaUstar;
        upit(QStringLiteral(
                 "SELECT r.Protokol, r.Promena, r.Dokument, r.Partner, "
                 "(SELECT COUNT(*) FROM Izlaz0 i WHERE i.Protokol = r.Protokol) FROM Robno r "
                 "JOIN VrstePromena v ON v.Promena = r.Promena WHERE v.KFinansijsko <> 0 AND r.Protokol NOT "
                 "IN "
                 "(SELECT Protokol FROM Popis0 WHERE Protokol <> 0) "
                 "AND EXISTS (SELECT 1 FROM RobnoStavke s WHERE s.Protokol = r.Protokol AND "
                 "(COALESCE(s.IznosUlaz, 0) <> 0 "
                 "OR COALESCE(s.IznosIzlaz, 0) <> 0 OR ((COALESCE(s.Ulaz, 0) <> 0 OR COALESCE(s.Izlaz, 0) <> "
                 "0) AND "
                 "COALESCE(s.Cena, 0) <> 0))) AND NOT EXISTS (SELECT 1 FROM tPromet t WHERE t.Protokol = "
                 "r.Protokol) "
                 "AND NOT EXISTS (SELECT 1 FROM Promet p WHERE p.Protokol = r.Protokol) "
                 // The output half of a transfer reaches the ledger in the
                 // order of the receipt that names it as its pair.
                 "AND NOT EXISTS (SELECT 1 FROM Robno u WHERE u.Protokol1 = r.Protokol AND u.Protokol <> "
                 "r.Protokol AND u.Promena + 100 = r.Promena) ORDER BY r.Protokol"),
             {}, [&](QSqlQuery& q) {
                 const int promena = q.value(1).toInt();
                 const bool kasa = q.value(4).toInt() > 0;
                 if (kasa && q.value(3).toString().trimmed() == QLatin1String("0000")) return;
                 if (promena == 206 && !pazarSeKnjizi) return;
                 m_razlike << QStringLiteral(
                                  "document %1 (type %2, protocol %3) posted without its automatic order")
                                  .arg(q.value(2).toString().trimmed())
                                  .arg(promena)
                                  .arg(q.value(0).toInt());
             });
    }

    // The suffixes the posting puts after a location's accounts: none, the
    // location's code, its number, and for a code with letters the tail of
    // its stock account past the chart's four digits.
    QStringList sufiksi()
    {
        QSet<QString> s{QString()};
        const QString podrazumevani = app::konfiguracija().PodrazumevaniObjekat;
        QStringList objekti;
        upit(QStringLiteral("SELECT Objekat FROM Objekat"), {},
             [&](QSqlQuery& q) { objekti << q.value(0).toString().trimmed(); });
        for (const QString& o : objekti) {
            s.insert(o);
            s.insert(master::Objekat::sufiks(o, podrazumevani));
            s.insert(master::Objekat::sufiks(o, QString()));
            master::Objekat obj(&m_con);
            obj.setObjekat(o);
            if (obj.KontoObj.trimmed().size() > 4) s.insert(obj.KontoObj.trimmed().mid(4));
        }
        return QStringList(s.begin(), s.end());
    }

    // Rate 0 general, 1 reduced, 2 the 15 % rate, as the posting splits them.
    static int stopa(double procenat)
    {
        if (procenat < 0.005) return -1;
        if (procenat < 10) return 1;
        if (qAbs(procenat - 15) < 0.005) return 2;
        return 0;
    }

    // The VAT of each book by rate and month against the VAT accounts' lines
    // of the posted documents: the chart's accounts of each rate and the
    // tariffs' (each with the location suffixes the posting adds).  Rates whose accounts coincide are
    // compared together.  Bases are not: the input book derives its bases from the VAT, the output book's
    // lower rates hold theirs with VAT.
    void knjigePdv()
    {

        const app::Konta& k = app::konta();
        // An output tariff without an account of its own posts its VAT to the
        // general account with "0" after it.
        // The day's takings post their reduced-rate VAT under the general
        // account with "7" after it, their 15 % VAT on the 15 % account or,
        // in a chart without one, under the general account with "15".
        knjigaPdv(
            false,
            {{k.KontoPorez, k.KontoPorez + u'0'},
             {k.KontoPorezNS, k.KontoPorez + u'7'},
             {k.KontoPorezSs, k.KontoPorezSs.trimmed().isEmpty() ? k.KontoPorez.trimmed() + QStringLiteral("15") : QString()}},
            QStringLiteral("KontoR_VP"), k.KontoPorez.trimmed() + u'0',
            QStringLiteral("SELECT Datum, PorObvez + PorPotr, PorObvezNs + PorPotrNS, PorObvezSs + PorPotrSs "
                           "FROM ira"));
        knjigaPdv(true, {{k.KontoPorezPrenet}, {k.KontoPorezPrenetNs}, {k.KontoPorezPrenetSs}},
                  QStringLiteral("KontoR_Prenet"), QString(),
                  QStringLiteral("SELECT Datum, PdvOS, PdvNS, PdvSS FROM ura"));
    }

    void knjigaPdv(bool ulazna, const QList<QStringList>& kontaStopa, const QString& kolonaTarife,
                   const QString& bezKontaTarife, const QString& knjiga)
    {
        QList<QSet<QString>> osnove(3);
        for (int i = 0; i < 3; ++i)
            for (const QString& konto : kontaStopa[i])
                if (!konto.trimmed().isEmpty()) osnove[i].insert(konto.trimmed());
        upit(QStringLiteral("SELECT Republicki, %1 FROM Tarife").arg(kolonaTarife), {}, [&](QSqlQuery& q) {
            const int i = stopa(q.value(0).toDouble());
            QString konto = q.value(1).toString().trimmed();
            if (konto.isEmpty()) konto = bezKontaTarife;
            if (i >= 0 && !konto.isEmpty() && konto != QLatin1String("0")) osnove[i].insert(konto);
        });
        const QStringList suf = sufiksi();
        QMap<QString, int> stopeKonta; // account -> bits of the rates it serves
        for (int i = 0; i < 3; ++i)
            for (const QString& o : osnove[i])
                for (const QString& s : suf)
                    stopeKonta[o + s] |= 1 << i;
        // Rates sharing an account form one group.
        int grupa[3] = {1, 2, 4};
        for (bool promena = true; promena;) {
            promena = false;
            for (int bitovi : stopeKonta)
                for (int i = 0; i < 3; ++i)
                    if ((grupa[i] & bitovi) && (grupa[i] | bitovi) != grupa[i]) {
                        grupa[i] |= bitovi;
                        promena = true;
                    }
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    if (grupa[i] & grupa[j] && grupa[i] != grupa[j]) {
                        grupa[i] = grupa[j] = grupa[i] | grupa[j];
                        promena = true;
                    }
        }
        // Both sums by group and month.
        QMap<QPair<int, QString>, QPair<Money, Money>> zbirovi; // (group, month) -> (book, ledger)
        // A write-off posts its whole VAT to the general rate's account while
        // its book row keeps the rates apart.
        upit(knjiga +
                 QStringLiteral(
                     " b WHERE b.Protokol IS NULL OR b.Protokol NOT IN (SELECT Protokol FROM Robno WHERE "
                     "Promena > 500)"),
             {}, [&](QSqlQuery& q) {
                 const QString m = mesec(dan(q.value(0)));
                 for (int i = 0; i < 3; ++i)
                     zbirovi[{grupa[i], m}].first += iznos(q.value(1 + i));
             });
        upit(knjiga +
                 QStringLiteral(" b WHERE b.Protokol IN (SELECT Protokol FROM Robno WHERE Promena > 500)"),
             {}, [&](QSqlQuery& q) {
                 const QString m = mesec(dan(q.value(0)));
                 for (int i = 0; i < 3; ++i)
                     zbirovi[{grupa[0], m}].first += iznos(q.value(1 + i));
             });
        // The VAT accounts' lines of the documents: an order typed by hand or
        // the VAT return's settlement moves those accounts with no row in
        // either book.
        upit(QStringLiteral("SELECT Konto, Datum, SUM(Duguje), SUM(Potrazuje) FROM %1 l WHERE Protokol IN "
                            "(SELECT Protokol "
                            "FROM ira UNION SELECT Protokol FROM ura UNION SELECT Protokol FROM Robno) GROUP "
                            "BY Konto, Datum")
                 .arg(kDnevnik),
             {}, [&](QSqlQuery& q) {
                 const auto it = stopeKonta.constFind(q.value(0).toString().trimmed());
                 if (it == stopeKonta.cend()) return;
                 int g = 0;
                 for (int i = 0; i < 3; ++i)
                     if (it.value() & (1 << i)) g = grupa[i];
                 const Money saldo = iznos(q.value(2)) - iznos(q.value(3));

                 zbirovi[{g, mesec(dan(q.value(1)))}].second += ulazna ? saldo : -saldo;
             });
        static const char* const imena[] = {"general", "reduced", "15 %"};
        for (auto it = zbirovi.cbegin(); it != zbirovi.cend(); ++it) {
            if (!razlikuje(it->first, it->second)) continue;
            QStringList stope;
            for (int i = 0; i < 3; ++i)
                if (it.key().first & (1 << i)) stope << QLatin1String(imena[i]);
            m_razlike << QStringLiteral("%1 VAT book, %2 rate, %3: book %4, VAT accounts %5")
                             .arg(ulazna ? QStringLiteral("input") : QStringLiteral("output"),
                                  stope.join(QStringLiteral(" + ")), it.key().second, novac(it->first),
                                  novac(it->second));
        }
    }

    // A partner's open items, as the open-items views list them (the
    // invoices less the payment records that name them, the payments not
    // linked to any invoice), sum to the partner's balance on the account.
    // A payment the open-items run has not yet distributed, so with no
    // record of its own, stands open as a whole.
    void otvoreneStavke(bool kupci)
    {
        const QString tabela = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
        const QString racun = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");
        const QString uplata = kupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje");
        const QString konta = kupci ? QStringLiteral("Kupci") : QStringLiteral("Dobavljaci");
        upit(
            QStringLiteral(
                "SELECT x.Konto, x.Partner, SUM(x.Otvoreno), SUM(x.Saldo) FROM ("
                "SELECT p.Konto, p.Partner, CASE WHEN p.%2 <> 0 THEN p.%2 WHEN p.%3 <> 0 AND p.%3 > "
                "COALESCE((SELECT "
                "SUM(u.Iznos) FROM %1 u WHERE u.Dnevnik = p.Dnevnik), 0) THEN COALESCE((SELECT SUM(u.Iznos) "
                "FROM %1 u "
                "WHERE u.Dnevnik = p.Dnevnik), 0) - p.%3 ELSE 0 END AS Otvoreno, p.%2 - p.%3 AS Saldo FROM "
                "Promet p "
                "WHERE p.Konto IN (SELECT Konto FROM KontniPlan WHERE %4 <> 0) "
                "UNION ALL SELECT u.Konto, u.Partner, -u.Iznos, 0 FROM %1 u WHERE "
                "(u.Dokument LIKE 'xxxxx%' AND u.Status = 0) OR (u.Dokument NOT LIKE 'xxxxx%' AND EXISTS "
                "(SELECT 1 "
                "FROM Promet p WHERE p.Konto = u.Konto AND p.Partner = u.Partner AND p.Dokument = u.Dokument "
                "AND p.%2 <> 0))) x GROUP BY x.Konto, x.Partner ORDER BY x.Konto, x.Partner")
                .arg(tabela, racun, uplata, konta),
            {}, [&](QSqlQuery& q) {
                const Money otvoreno = iznos(q.value(2)), s = iznos(q.value(3));
                if (razlikuje(otvoreno, s))
                    m_razlike << QStringLiteral("%1 %2/%3: open items %4, balance %5")
                                     .arg(kupci ? QStringLiteral("customer") : QStringLiteral("supplier"),
                                          q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                          novac(otvoreno), novac(s));
            });
    }

    // The stock value of each location against its stock account, where the
    // location's stock reaches the ledger (its account has lines there):
    // locations sharing an account are summed.  A till sale to the walk-in
    // customer takes its goods out of the shop at once but reaches the
    // ledger only with its day's takings: until those are posted with the
    // shop's discharge its value is still on the account; what a count
    // changed is in the goods ledger only.  A shop that keeps the trade book holds there
    // what its stock holds, at selling prices with VAT.
    void zaliheIKnjigaTrgovine()
    {
        struct Zaliha
        {
            Money roba;
            QStringList objekti;
        };
        // The days whose takings are posted with the shop's discharge: their
        // order takes the sales off the shop's stock account (an option of
        // the takings' posting; without it the sales never reach it).
        QMap<QString, QString> kontoObjekta;
        const auto kontoZaliha = [&](const QString& o) {
            if (!kontoObjekta.contains(o)) {
                master::Objekat obj(&m_con);
                obj.setObjekat(o);
                kontoObjekta.insert(o, obj.KontoObj.trimmed());
            }
            return kontoObjekta.value(o);
        };
        QSet<QPair<QString, QString>> kontaNaloga; // (order, account) of the takings' orders
        upit(QStringLiteral("SELECT DISTINCT Nalog, Konto FROM %1 l WHERE Nalog IN (SELECT t.Nalog FROM %1 t "
                            "JOIN Pazari p "
                            "ON p.Protokol = t.Protokol WHERE p.Protokol <> 0)")
                 .arg(kDnevnik),
             {}, [&](QSqlQuery& q) {
                 kontaNaloga.insert({q.value(0).toString(), q.value(1).toString().trimmed()});
             });
        QSet<QPair<QString, QDate>> proknjizeniPazari;
        // The rows are read whole before a location is loaded: on
        // PostgreSQL a further statement would cut the list short.
        QList<std::tuple<QString, QDate, QString>> pazari;
        upit(QStringLiteral("SELECT DISTINCT p.Objekat, p.Datum, l.Nalog FROM Pazari p JOIN %1 l ON "
                            "l.Protokol = p.Protokol "
                            "WHERE p.Protokol <> 0")
                 .arg(kDnevnik),
             {}, [&](QSqlQuery& q) {
                 pazari << std::tuple{q.value(0).toString().trimmed(), dan(q.value(1)), q.value(2).toString()};
             });
        for (const auto& [o, d, nalog] : std::as_const(pazari))
            if (kontaNaloga.contains({nalog, kontoZaliha(o)}))
                proknjizeniPazari.insert({o, d});
        const bool pazarSeKnjizi = app::opcije().OpcijaUstar;
        QMap<QString, Money> uPazaru; // location -> till sales that wait for their day's takings
        // A sale of a type kept out of the ledger is the takings' too.
        upit(QStringLiteral("SELECT s.Objekat, r.Datum, r.Partner, r.Promena, -SUM(%1), (SELECT COUNT(*) FROM "
                            "VrstePromena v WHERE v.Promena = r.Promena AND COALESCE(v.VrstaNaloga, 0) <> 0 AND "
                            "COALESCE(v.KFinansijsko, 0) <> 0) FROM Robno r JOIN "
                            "RobnoStavke s ON "
                            "s.Protokol = r.Protokol WHERE r.Protokol IN (SELECT Protokol FROM Izlaz0) GROUP "
                            "BY s.Objekat, "
                            "r.Datum, r.Partner, r.Promena")
                 .arg(kVrednost),
             {}, [&](QSqlQuery& q) {
                 const QString o = q.value(0).toString().trimmed();
                 const bool bezNaloga = q.value(2).toString().trimmed() == QLatin1String("0000") ||
                                        (q.value(3).toInt() == 206 && !pazarSeKnjizi) || q.value(5).toInt() == 0;
                 if (bezNaloga && !proknjizeniPazari.contains({o, dan(q.value(1))}))
                     uPazaru[o] += iznos(q.value(4));
             });
        QMap<QString, Zaliha> poKontu;
        QStringList objekti;
        upit(QStringLiteral(
                 "SELECT DISTINCT Objekat FROM RobnoStavke WHERE Objekat IS NOT NULL ORDER BY Objekat"),
             {}, [&](QSqlQuery& q) { objekti << q.value(0).toString().trimmed(); });
        for (const QString& o : objekti) {
            master::Objekat obj(&m_con);
            obj.setObjekat(o);
            const Money roba = zbir(
                QStringLiteral("SELECT SUM(%1) FROM RobnoStavke s WHERE s.Objekat = ?").arg(kVrednost), {o});
            // A posting carries a document's value to the ledger to the cent:
            // the stock the account holds is the documents' values so rounded.
            const Money knjizeno =
                zbir(QStringLiteral("SELECT SUM(v) FROM (SELECT round_he(SUM(%1), 2) AS v FROM RobnoStavke s "
                                    "WHERE s.Objekat = ? AND s.Protokol NOT IN (SELECT Protokol FROM Popis0 WHERE "
                                    "Protokol <> 0) GROUP BY s.Protokol) x")
                         .arg(kVrednost),
                     {o});
            const QString konto = obj.KontoObj.trimmed();
            if (!konto.isEmpty()) {
                poKontu[konto].roba += knjizeno + uPazaru.value(o);
                poKontu[konto].objekti << o;
            }
            if (obj.ObjekatOk && obj.Tip() == 3 && obj.KnjigaTK) {
                const Money knjiga = zbir(
                    QStringLiteral("SELECT SUM(Zaduzenje - Pazar) FROM TrgKnjiga WHERE Objekat = ?"), {o});
                if (razlikuje(knjiga, roba))
                    m_razlike << QStringLiteral("trade book %1: book %2, stock %3")
                                     .arg(o, novac(knjiga), novac(roba));
            }
        }
        for (auto it = poKontu.cbegin(); it != poKontu.cend(); ++it) {
            bool knjizi = false;
            upit(QStringLiteral("SELECT COUNT(*) FROM %1 l WHERE Konto = ?").arg(kDnevnik), {it.key()},
                 [&](QSqlQuery& q) { knjizi = q.value(0).toInt() > 0; });
            if (!knjizi) continue;
            const Money konto =
                zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM %1 l WHERE Konto = ?").arg(kDnevnik),
                     {it.key()});
            if (razlikuje(konto, it->roba))
                m_razlike << QStringLiteral("stock %1 (%2): goods %3, account %4")
                                 .arg(it->objekti.join(u'+'), it.key(), novac(it->roba), novac(konto));
        }
    }

    // Each location's purchase value of an item is what its lines leave,
    // walked in the order they were posted: an input adds its quantity at
    // its purchase price, an output takes its quantity off at the price its
    // line carries.  The till's lines and a transfer's output half carry
    // none of their own: they take the goods off at the location's average,
    // its purchase value over its quantity before the line, so that the
    // purchase value stays the quantity at the average price.  Each such
    // line whose location had stock is compared with that average, and
    // what the stock holds with where the walk ends, to the cent.
    void nabavneVrednosti()
    {
        struct Hod
        {
            Money kolicina, vrednost;
        };
        QMap<QPair<QString, qint32>, Hod> hod;
        upit(QStringLiteral(
                 "SELECT s.Objekat, s.Sifra, COALESCE(s.Ulaz, 0), COALESCE(s.Izlaz, 0), COALESCE(s.NabCena, 0), "
                 "CASE WHEN s.Protokol IN (SELECT Protokol FROM Izlaz0 WHERE Protokol <> 0) OR EXISTS (SELECT 1 "
                 "FROM Robno u WHERE u.Protokol1 = s.Protokol AND u.Protokol <> s.Protokol) THEN 1 ELSE 0 END, "
                 "r.Dokument FROM RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol LEFT JOIN VrstePromena vp "
                 "ON vp.Promena = r.Promena WHERE (CASE WHEN vp.Promena IS NULL THEN 1 ELSE COALESCE(vp.Zalihe, 0) "
                 "END) = 1 AND s.Objekat IS NOT NULL ORDER BY s.Objekat, s.Sifra, s.Protokol, s.RedBroj"),
             {}, [&](QSqlQuery& q) {
                 const QPair<QString, qint32> k{q.value(0).toString().trimmed(), q.value(1).toInt()};
                 Hod& h = hod[k];
                 const Money ulaz = iznos(q.value(2)), izlaz = iznos(q.value(3)), cena = iznos(q.value(4));
                 const Money izlazi = izlaz - (ulaz < Money() ? ulaz : Money());
                 if (q.value(5).toInt() != 0 && izlazi > Money() && h.kolicina > Money()) {
                     bool ok = true;
                     const Money prosek = h.vrednost.dividedBy(h.kolicina, &ok);
                     if (ok && razlikuje(cena.multipliedBy(izlazi, 4), prosek.multipliedBy(izlazi, 4)))
                         m_razlike << QStringLiteral("purchase value %1/%2: %3 takes %4 off at %5, the average is %6")
                                          .arg(k.first)
                                          .arg(k.second)
                                          .arg(q.value(6).toString().trimmed(), novac(izlazi),
                                               cena.toString(4), prosek.rounded(4, Rounding::HalfEven).toString(4));
                 }
                 h.kolicina += ulaz - izlaz;
                 h.vrednost += cena.multipliedBy(ulaz - izlaz, 4);
             });
        upit(QStringLiteral("SELECT Objekat, Sifra, COALESCE(NabavnaVrednost, 0) FROM Stanje ORDER BY Objekat, Sifra"),
             {}, [&](QSqlQuery& q) {
                 const QPair<QString, qint32> k{q.value(0).toString().trimmed(), q.value(1).toInt()};
                 const Money stanje = iznos(q.value(2)), linije = hod.value(k).vrednost;
                 if (razlikuje(stanje, linije))
                     m_razlike << QStringLiteral("purchase value %1/%2: stock %3, its lines %4")
                                      .arg(k.first)
                                      .arg(k.second)
                                      .arg(novac(stanje), novac(linije));
             });
    }

    // Each journal's vouchers make its totals, and the posted journals of a
    // cash desk make the balance of its account (the desk's own code).
    void blagajne()
    {
        upit(QStringLiteral("SELECT h.Blagajna, h.Dnevnik, h.PrometUplata, h.PrometIsplata, "
                            "(SELECT SUM(b.Uplata) FROM Blagajne b WHERE b.Broj = h.Broj), "
                            "(SELECT SUM(b.Isplata) FROM Blagajne b WHERE b.Broj = h.Broj) FROM Blagajne0 h "
                            "ORDER BY h.Blagajna, h.Dnevnik"),
             {}, [&](QSqlQuery& q) {
                 const Money u = iznos(q.value(2)), i = iznos(q.value(3)), su = iznos(q.value(4)),
                             si = iznos(q.value(5));
                 if (razlikuje(u, su) || razlikuje(i, si))
                     m_razlike << QStringLiteral("cash journal %1/%2: totals %3/%4, vouchers %5/%6")
                                      .arg(q.value(0).toString().trimmed(), q.value(1).toString(), novac(u),
                                           novac(i), novac(su), novac(si));
             });
        upit(QStringLiteral(
                 "SELECT h.Blagajna, SUM(h.PrometUplata - h.PrometIsplata), (SELECT SUM(l.Duguje - "
                 "l.Potrazuje) FROM %1 l WHERE l.Konto = h.Blagajna) FROM Blagajne0 h WHERE h.Knjizeno <> 0 "
                 "GROUP BY h.Blagajna ORDER BY h.Blagajna")
                 .arg(kDnevnik),
             {}, [&](QSqlQuery& q) {
                 const Money dnevnici = iznos(q.value(1)), konto = iznos(q.value(2));
                 if (razlikuje(dnevnici, konto))
                     m_razlike << QStringLiteral("cash desk %1: journals %2, account %3")
                                      .arg(q.value(0).toString().trimmed(), novac(dnevnici), novac(konto));
             });
    }
};

} // namespace

QStringList razlikeUKnjigama(ado::Connection& con)
{
    return Provera(con).sve();
}

bool knjigeSeSlazu(ado::Connection& con, const QString& korak)
{
    const QStringList r = razlikeUKnjigama(con);
    for (const QString& s : r)
        qWarning().noquote() << QStringLiteral("books differ after %1: %2").arg(korak, s);
    return r.isEmpty();
}

} // namespace vrk::test
