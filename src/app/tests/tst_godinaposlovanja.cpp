// A year of business over the real engines, on SQLite and PostgreSQL.  Month
// after month the month's books agree: the takings are the till's sales of
// their days and their order carries them, the VAT return's fields are the
// month's rows of the VAT books and its posting clears the VAT accounts,
// every automatic order is in the general ledger and it balances.  At the
// year's end every invoice (the presale and warehouse-system ones among
// them) and every costing agrees in every book that carries it, the stock
// is the goods ledger and its rebuild changes nothing, customers and
// suppliers owe what their documents say, the open items close what was
// paid; production's finished goods come in at their requisitions (each at
// the material's moving average) plus their costs; each asset's accumulated
// depreciation is its posted months and its account's balance; each count
// leaves the counted stock and each levelling's VAT stands where its rule
// puts it; the service invoices are fiscalised, in the output VAT book with
// their rule's VAT, one credited by a note that refers to it, none
// deletable; the write-off's cost and VAT are its record's; the market's
// terminal receipts are costed with their lines and posted at the
// costing's own totals in stock, journal and input VAT book; the central
// till's packages come in once and go out of stock at their value; the
// counted assets stand where the count found them; the invoices made from
// customer orders hold the orders' lines, the offers and supplier orders
// their picked lines at the day's rates; the consignment's sales reports
// are the goods ledger's till sales; the cash-flow report's inflow and
// outflow are the giro account's; the standard balance sheet balances and
// each line is its accounts in the trial balance, the standard income
// statement's result is what the closing books, the next year
// opens with the closing balances; both databases hold the same rows; and
// January's period package, received by a second bookkeeping and posted
// there, leaves the sender's rows, and received again changes nothing.
#include "testsupport/TestMain.h"
#include "testsupport/books/KnjigeSeSlazu.h"
#include "GodinaPoslovanja.h"
#include "../../exchange/tests/RazmjenaFixture.h"
#include "KnjigeMeseca.h"

#include "commercial/offers/OblikPonude.h"
#include "core/registry/Motori.h"
#include "db/template/BalanceTables.h"
#include "db/RunState.h"
#include "goods/count/frmPopis.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "goods/posting/clsRobno.h"
#include "goods/writeoff/OtpisPodaci.h"
#include "ledger/Finansijsko.h"
#include "ledger/balance/FormulaBilansa.h"
#include "master/items/clsArtikal.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"
#include "vat/prijava/ObracunPdv.h"

#include <QtCore/QDebug>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

class TstGodinaPoslovanja : public QObject, public test::KnjigeMeseca
{
    Q_OBJECT
    std::unique_ptr<test::GodinaPoslovanja> g;
    test::ProizvodnjaFixture* proizvodnja = nullptr;
    test::StatusPanelZaTest panel;
    // The rows of the first database, for the second to be compared with.
    static inline QMap<QString, QStringList> prvaBaza;

    // The books of the year beyond the month's, each with the columns that
    // order its rows.
    static constexpr Knjiga kKnjigeGodine[] = {
        {"Osn", "InvBroj"},
        {"OsDok", "Broj"},
        {"OSPromet", "Broj, RedBroj"},
        {"OSAmortPor", "Grupa, InvBroj"},
        {"Bilans", "Bilans, AOP"},
        {"pdvobr", "Godina, Mesec"},
        {"RNalog", "Broj"},
        {"RNalog1", "Broj, ProizvodId, Sifra, Magacin"},
        {"RNalogR", "Broj, RedBroj"},
        {"RNalogProizvod", "RNalogId, Sifra"},
        {"RNalogDan", "Operater, SifraProizvoda"},
        {"Popis0", "Broj"},
        {"Popis", "Broj, RedBroj"},
        {"NivelMP0", "Broj"},
        {"NivelMP", "Broj, RedBroj"},
        {"Nivel0", "Broj"},
        {"Nivel", "Broj, RedBroj"},
        {"RacunU0", "Broj"},
        {"RacunU", "Broj, RedBroj"},
        {"Otpis0", "Broj"},
        {"Otpis", "Broj, RedBroj"},
        {"KalkMP0", "Broj"},
        {"KalkMP", "Broj, RedBroj"},
        {"Prijem", "PrijemID"},
        {"PrijemSt", "PrijemID, PrijemStID"},
        {"KasaFP", "Objekat, Dokument"},
        {"OSPopis", "InvBroj"},
        {"PorudzbeKupca", "Dokument"},
        {"Ponuda0", "Broj"},
        {"Komision0", "Komision"},
        {"Komision", "Komision, Sifra"},
        {"Odjava0", "Broj"},
        {"Odjava", "Broj, Sifra"},
        {"Ponuda", "Broj, RedBroj"},
        {"Porudzba0", "Broj"},
        {"Porudzba", "Broj, RedBroj"},
        {"PorudzbeKupcaStavke", "PorudzbeKupcaId, Sifra"},
    };

    // Every row of a table of `con`, in the order the database gives,
    // sorted as text.
    static QStringList redoviBaze(ado::Connection& con, const QString& tabela)
    {
        QSqlQuery q;
        if (!con.select(q, QStringLiteral("SELECT * FROM %1").arg(tabela)))
            return {tabela + QStringLiteral(": ") + con.lastErrorText()};
        QStringList out;
        while (q.next()) {
            QStringList red;
            for (int i = 0; i < q.record().count(); ++i)
                red << q.value(i).toString();
            out << tabela + u':' + red.join(u'|');
        }
        out.sort();
        return out;
    }
    QString poruke() { return m->greska + u' ' + panel.tekst + u' ' + f->messages.texts().join(u'|'); }
    Money saldo(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::ZaokruziIznos(f->con().scalar(sql, p), 2);
    }

    // The month's own agreements once its end is done: its takings are the
    // till's sales of its days and their order, its VAT return's fields are
    // the books' sums of the month, its posting leaves the VAT accounts at
    // zero, and every order is in the general ledger, which balances.
    void mesecSeSlaze(int mesec)
    {
        const QDate od(test::GodinaPoslovanja::kGodina, mesec, 1), doDana = od.addMonths(1);
        const QString ime = QStringLiteral("mesec %1: ").arg(mesec);
        const QString s12 = test::MesecPoslovanja::kProdavnica;
        const auto k = [&](const char* sql) { return jedan(QLatin1String(sql), {od, doDana}); };
        // The takings: the day's sales after discount, and the order's cash.
        QCOMPARE(ime + f->redovi(QStringLiteral("SELECT p.Datum, p.Pazar, x.Iznos FROM Pazari p LEFT JOIN (SELECT h.Datum, "
                                                "SUM(s.Iznos) AS Iznos FROM Izlaz s JOIN Izlaz0 h ON h.Broj = s.Broj WHERE "
                                                "h.Objekat = ? GROUP BY h.Datum) x ON x.Datum = p.Datum WHERE p.Datum >= ? "
                                                "AND p.Datum < ? AND (x.Iznos IS NULL OR ABS(x.Iznos - p.Pazar) > 0.001)"),
                                 {s12, od, doDana})
                           .join(u','),
                 ime);
        QCOMPARE(ime + jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Nalog = ? AND Konto = '2440'"),
                             {test::GodinaPoslovanja::nalogPazara(mesec)}),
                 ime + k("SELECT SUM(Ukupno) FROM Pazari WHERE Datum >= ? AND Datum < ?"));
        // The saved return: its VAT fields are the month's rows of the books.
        const auto polje = [&](const char* p) {
            return jedan(QStringLiteral("SELECT %1 FROM pdvobr WHERE Godina = ? AND Mesec = ?").arg(QLatin1String(p)),
                         {QString::number(od.year()), test::GodinaPoslovanja::mm(mesec)});
        };
        QCOMPARE(ime + QStringList({polje("Polje13"), polje("Polje13_7"), polje("Polje13_15"), polje("Polje14")}).join(u'/'),
                 ime + QStringList({k("SELECT SUM(PorObvez + PorPotr) FROM ira WHERE Datum >= ? AND Datum < ?"),
                                    k("SELECT SUM(PorObvezNs + PorPotrNS) FROM ira WHERE Datum >= ? AND Datum < ?"),
                                    k("SELECT SUM(PorObvezSs + PorPotrSs) FROM ira WHERE Datum >= ? AND Datum < ?"),
                                    k("SELECT SUM(PorOdbi + PorNeodbi) FROM ura WHERE Datum >= ? AND Datum < ?")})
                           .join(u'/'));
        QVERIFY2(polje("Polje13") != QLatin1String("0.00"), qPrintable(ime));
        // Posted: the VAT accounts of the months so far come to zero, the
        // payable and the refundable carry the difference.
        QCOMPARE(ime + jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE (Konto LIKE '27%' OR Konto "
                                            "LIKE '47%') AND Konto NOT IN ('2790', '4790')")),
                 ime + QStringLiteral("0.00"));
        QCOMPARE(ime + jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")), ime + QStringLiteral("0.00"));
        QCOMPARE(ime + jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet")),
                 ime + jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet")));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        auto p = std::make_unique<test::ProizvodnjaFixture>();
        const bool ok = p->pripremiProizvodnju(dialect);
        proizvodnja = p.get();
        f = std::move(p);
        if (!ok) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        panel = test::StatusPanelZaTest{};
        app::statusPanel() = &panel;
        m = std::make_unique<test::MesecPoslovanja>(*f, 20250101);
        m->pripremiOdgovor = [this] { f->messages.answer(MsgYes); };
        m->posleKnjizenja = [this](const QString& korak) { return knjigeSeSlazu(korak); };
        g = std::make_unique<test::GodinaPoslovanja>(*proizvodnja, *m);
        g->posleKoraka = [this](const QString& korak) { return knjigeSeSlazu(korak); };
        // The year posts every order into the general ledger at each month's end.
        knjizenja = QStringLiteral("Promet");
    }
    void cleanup()
    {
        g.reset();
        m.reset();
        zatvoriKnjigeTesta(f);
    }

    void yearOfBusinessAgrees()
    {
        QFETCH_GLOBAL(int, dialect);
        QVERIFY2(g->maticni(), qPrintable(poruke()));
        for (int mesec = 1; mesec <= 12; ++mesec) {
            QVERIFY2(g->jedanMesec(mesec), qPrintable(QStringLiteral("mesec %1: ").arg(mesec) + poruke()));
            mesecSeSlaze(mesec);
            QVERIFY(knjigeSeSlazu(QStringLiteral("the end of month %1").arg(mesec)));
        }
        QVERIFY2(g->sredstva.poreska(), qPrintable(poruke()));

        // Every document of the year in every book that carries it.
        QCOMPARE(neslaganjaRacuna().join(u'\n'), QString());
        QCOMPARE(neslaganjaKalkulacija().join(u'\n'), QString());
        QCOMPARE(neslaganjaZaliha().join(u'\n'), QString());
        // The stock rebuilt from the goods ledger at every location of the
        // year changes nothing.
        {
            const QStringList stanje = redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra"));
            QVERIFY(stanje.size() > 40);
            for (const QString& o : f->redovi(QStringLiteral("SELECT DISTINCT Objekat FROM Stanje ORDER BY Objekat"))) {
                goods::clsRobno robno;
                robno.setKonekcija(&f->con());
                robno.setObjekat(o.trimmed());
                QVERIFY2(robno.AzurirajLager(0, false), qPrintable(o));
            }
            QCOMPARE(redovi(QStringLiteral("Stanje"), QStringLiteral("Objekat, Sifra")), stanje);
        }
        QVERIFY(m->racuni.size() > 50 && m->kalkulacije.size() == 36 && m->kase.size() > 100);
        // Presale: each approved order invoiced once, its lines the order's,
        // the order marked invoiced with the invoice's number.
        QCOMPARE(g->presale.porudzbe.size(), 8);
        QCOMPARE(std::count_if(g->presale.porudzbe.cbegin(), g->presale.porudzbe.cend(), [](const auto& p) { return p.wms; }),
                 4);
        for (const auto& p : g->presale.porudzbe) {
            QStringList poruceno, fakturisano;
            for (auto it = p.kolicine.cbegin(); it != p.kolicine.cend(); ++it)
                poruceno << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
            for (const QString& r : f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Racun WHERE Broj = ? ORDER BY "
                                                             "Sifra"),
                                              {p.racun}))
                fakturisano << r.section(u'|', 0, 0) + u' ' + QString::number(r.section(u'|', 1).toDouble());
            QCOMPARE(fakturisano, poruceno);
            ado::Connection& prs = g->presale.prs->connection();
            QCOMPARE(prs.scalar(QStringLiteral("SELECT Status FROM Porudzbe0 WHERE OrderID = ?"), {p.id}).toInt(), 9);
            QCOMPARE(prs.scalar(QStringLiteral("SELECT Faktura FROM Porudzbe0 WHERE OrderID = ?"), {p.id}).toString().trimmed(),
                     f->con().scalar(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {p.racun}).toString().trimmed());
        }
        // Announcements: each sent, processed by the warehouse system and
        // made into one document of the announced lines, closed with the
        // document's number; the costings and the return agree in stock,
        // journal and VAT books as the month's own do, the return's
        // amount negative.
        {
            QCOMPARE(g->najave.kalkulacije.size(), 2);
            QCOMPARE(g->najave.povrati.size(), 1);
            QList<test::MesecPoslovanja::Dokument> kalkulacije, povrati;
            ado::Connection& prs = g->presale.prs->connection();
            for (const auto* lista : {&g->najave.kalkulacije, &g->najave.povrati})
                for (const auto& n : *lista) {
                    const bool povrat = lista == &g->najave.povrati;
                    (povrat ? povrati : kalkulacije) << n.dokument;
                    QStringList najavljeno, upisano;
                    for (int s : n.sifre)
                        najavljeno << QStringLiteral("%1 4").arg(s);
                    std::sort(najavljeno.begin(), najavljeno.end());
                    for (const QString& r :
                         f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM %1 WHERE Broj = ? ORDER BY Sifra")
                                       .arg(povrat ? QStringLiteral("Racun") : QStringLiteral("Kalk")),
                                   {n.dokument.broj}))
                        upisano << r.section(u'|', 0, 0) + u' ' + QString::number(qAbs(r.section(u'|', 1).toDouble()));
                    std::sort(upisano.begin(), upisano.end());
                    QCOMPARE(upisano, najavljeno);
                    QCOMPARE(prs.scalar(QStringLiteral("SELECT Status FROM Najava0 WHERE Broj = ?"), {n.broj}).toInt(), 9);
                    QCOMPARE(prs.scalar(QStringLiteral("SELECT Kalkulacija FROM Najava0 WHERE Broj = ?"), {n.broj})
                                 .toString()
                                 .trimmed(),
                             f->con()
                                 .scalar(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = ?")
                                             .arg(povrat ? QStringLiteral("Racun0") : QStringLiteral("Kalk0")),
                                         {n.dokument.broj})
                                 .toString()
                                 .trimmed());
                }
            QVERIFY(jedan(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {povrati[0].broj}).startsWith(u'-'));
            QCOMPARE(neslaganjaKalkulacija(kalkulacije).join(u'\n'), QString());
            QCOMPARE(neslaganjaRacuna(povrati).join(u'\n'), QString());
            // The costing windows opened on the way leave every input VAT
            // book row with its supplier's name.
            QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument FROM ura WHERE Naziv IS NULL OR Naziv = ''")).join(u','),
                     QString());
        }
        // Customer orders: each invoice made from its order holds the
        // order's lines, its quantities, prices and discounts (and is
        // checked in every book with the month's invoices above).
        QCOMPARE(g->porudzbe.porudzbe.size(), 2);
        for (const auto& p : g->porudzbe.porudzbe) {
            QStringList poruceno, fakturisano;
            for (auto it = p.stavke.cbegin(); it != p.stavke.cend(); ++it)
                poruceno << QString::number(it.key()) + u' ' + it.value();
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina, Cena, Rabat FROM Racun WHERE Broj = ? ORDER BY "
                                                      "Sifra"),
                                    {p.racun}));
            while (q.next())
                fakturisano << QString::number(q.value(0).toInt()) + u' '
                                   + test::GodinaPorudzbe::stavka(q.value(1).toDouble(), MojModul::NzIznos(q.value(2)),
                                                                  q.value(3).toDouble());
            QCOMPARE(p.dokument + u' ' + fakturisano.join(u','), p.dokument + u' ' + poruceno.join(u','));
            QCOMPARE(p.stavke.size(), 3);
        }
        // Offers and supplier orders: each line as picked, the supplier
        // order's packages whole, the offer's lines at their item's tariff
        // and its rate of the offer's day, the amount its price times its
        // quantity to the cent.
        QCOMPARE(g->ponude.ponude.size(), 4);
        for (const auto& p : g->ponude.ponude) {
            const bool ponuda = p.vrsta == commercial::ponude::Dokument::Ponuda;
            const QString tabela = commercial::ponude::oblik(p.vrsta).stavke;
            QStringList ocekivano;
            for (const auto& s : p.stavke) {
                const QString tarifa =
                    f->con().scalar(QStringLiteral("SELECT Tarifa FROM Artikli WHERE Sifra = ?"), {s.sifra}).toString().trimmed();
                const QString stopa = jedan(QStringLiteral("SELECT Stopa FROM TarifeStope WHERE Tarifa = ? AND DatumOd <= ? "
                                                           "AND (DatumDo IS NULL OR DatumDo >= ?)"),
                                            {tarifa, QDateTime(p.datum, QTime(0, 0)), QDateTime(p.datum, QTime(0, 0))});
                ocekivano << (ponuda ? QStringLiteral("%1 %2 %3 %4 %5").arg(s.sifra).arg(novac(Money::fromDouble(s.kolicina)),
                                                                              tarifa, stopa,
                                                                              novac(s.cena.multipliedBy(Money::fromDouble(s.kolicina))))
                                     : QStringLiteral("%1 %2 %3").arg(s.sifra).arg(commercial::ponude::celihPaketa(s.paketa))
                                           .arg(novac(Money::fromDouble(s.kolicina))));
            }
            QStringList upisano;
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Paketa, Kolicina, Tarifa, Stopa, Iznos FROM %1 WHERE Broj = "
                                                      "? ORDER BY RedBroj")
                                           .arg(tabela),
                                    {p.broj}));
            while (q.next())
                upisano << (ponuda ? QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toInt()).arg(novac(q.value(2)),
                                                                            q.value(3).toString().trimmed(), novac(q.value(4)),
                                                                            novac(q.value(5)))
                                   : QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(novac(q.value(2))));
            QCOMPARE(tabela + u' ' + upisano.join(u','), tabela + u' ' + ocekivano.join(u','));
        }
        // The consignment's sales reports: each assortment item's quantity
        // is what the goods ledger's till sales of the report's period took
        // out of every location, its price their average selling price to
        // the ten-thousandth.
        QCOMPARE(g->komision.odjave.size(), 2);
        for (const auto& o : g->komision.odjave) {
            QStringList ocekivano;
            bool prodato = false;
            for (int s : g->komision.asortiman) {
                QSqlQuery q;
                QVERIFY(f->con().select(q, QStringLiteral("SELECT SUM(s.Izlaz), SUM(s.Izlaz * s.ProdCena) FROM RobnoStavke s JOIN "
                                                          "Robno r ON r.Protokol = s.Protokol WHERE r.Promena IN (205, 212) "
                                                          "AND s.Sifra = ? AND r.Datum >= ? AND r.Datum <= ?"),
                                        {s, o.od, o.doDana}));
                QVERIFY(q.next());
                const Money kolicina = MojModul::NzIznos(q.value(0)), vrednost = MojModul::NzIznos(q.value(1));
                prodato = prodato || !kolicina.isZero();
                ocekivano << QStringLiteral("%1 %2 %3").arg(s).arg(novac(kolicina),
                                                                   kolicina.isZero()
                                                                       ? QStringLiteral("-")
                                                                       : vrednost.dividedBy(kolicina).rounded(4, Rounding::HalfEven).toString(4));
            }
            QStringList upisano;
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina, Cena FROM Odjava WHERE Broj = ? ORDER BY Sifra"),
                                    {o.broj}));
            while (q.next()) {
                const Money kolicina = MojModul::NzIznos(q.value(1));
                upisano << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(novac(kolicina),
                                                                                  kolicina.isZero()
                                                                                      ? QStringLiteral("-")
                                                                                      : MojModul::NzIznos(q.value(2)).toString(4));
            }
            QCOMPARE(QStringLiteral("OD-%1 ").arg(o.broj) + upisano.join(u','),
                     QStringLiteral("OD-%1 ").arg(o.broj) + ocekivano.join(u','));
            QVERIFY(prodato);
        }
        // Customers owe what their invoices say less what they paid in
        // cash; suppliers are owed what their received invoices say less
        // what they were paid.
        QCOMPARE(neslaganjaPartnera(), QStringList());
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2430'")),
                 jedan(QStringLiteral("SELECT SUM(PrometUplata - PrometIsplata) FROM Blagajne0")));
        // Open items: every invoice paid in cash closed by the open-items run,
        // each customer's unpaid invoices its ledger balance.
        QCOMPARE(neslaganjaOtvorenihStavki().join(u'\n'), QString());

        // Fixed assets: each asset's accumulated depreciation is the sum of
        // its months' depreciation lines less what a disposal wrote off, no
        // asset is depreciated beyond its value, the written-off asset
        // depreciates no more after its month, and each value-adjustment
        // account's balance is its assets' accumulated depreciation plus
        // the depreciation the write-off took off the register: the asset
        // documents reach no journal, so the write-off's depreciation stays
        // on the account until the bookkeeper books the disposal.
        QCOMPARE(g->sredstva.lista.size(), 3);
        const QString otpisano = g->sredstva.otpisano;
        QVERIFY(!otpisano.isEmpty());
        QCOMPARE(f->redovi(QStringLiteral("SELECT o.InvBroj, o.OtpisanaVr, p.Suma FROM Osn o LEFT JOIN (SELECT InvBroj, "
                                          "SUM(OtpisanaVr) AS Suma FROM OSPromet WHERE Promena IN (3, 4, 5, 100, 101) GROUP "
                                          "BY InvBroj) p ON p.InvBroj = o.InvBroj WHERE p.Suma IS NULL OR ABS(p.Suma - "
                                          "o.OtpisanaVr) > 0.001 OR o.OtpisanaVr > o.NabavnaVr OR o.OtpisanaVr < 0")),
                 QStringList());
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM OSPromet p JOIN OsDok d ON d.Broj = p.Broj WHERE p.InvBroj = ? "
                                      "AND p.Promena IN (100, 101) AND d.Datum > ? AND p.OtpisanaVr <> 0"),
                       {otpisano, QDate(2025, 11, 30)}),
                 QStringLiteral("0.00"));
        const Money otpisanaAmortizacija =
            -saldo(QStringLiteral("SELECT SUM(OtpisanaVr) FROM OSPromet WHERE InvBroj = ? AND Promena = 5"), {otpisano});
        QVERIFY(otpisanaAmortizacija > Money());
        QCOMPARE(otpisanaAmortizacija.toString(2),
                 jedan(QStringLiteral("SELECT SUM(OtpisanaVr) FROM OSPromet WHERE InvBroj = ? AND Promena IN (100, 101)"),
                       {otpisano}));
        for (const auto& gr : test::GodinaOsnovnaSredstva::kGrupe) {
            const QString otpis = QLatin1String(gr.otpis);
            const Money otpisanoNaKontu = g->sredstva.lista.first().grupa == int(&gr - test::GodinaOsnovnaSredstva::kGrupe)
                                              ? otpisanaAmortizacija
                                              : Money();
            QCOMPARE(otpis + u' ' + jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto = ?"), {otpis}),
                     otpis + u' '
                         + novac(saldo(QStringLiteral("SELECT SUM(OtpisanaVr) FROM Osn WHERE KontoOtpis = ?"), {otpis})
                                 + otpisanoNaKontu));
        }
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = ?"),
                       {test::GodinaOsnovnaSredstva::kTrosak}),
                 jedan(QStringLiteral("SELECT SUM(OtpisanaVr) FROM OSPromet WHERE Promena IN (100, 101)")));
        QVERIFY(jedan(QStringLiteral("SELECT COUNT(*) FROM OSAmortPor")) != QLatin1String("0.00"));
        // The assets' count: each asset stands where the count found it,
        // the moved one at its new place and room, all found; its
        // hand-over receipt holds its line and took nothing off its value
        // (the register's sums above are its activation and depreciation).
        QCOMPARE(g->popisSredstava.nadjeno.size(), 2);
        QCOMPARE(f->redovi(QStringLiteral("SELECT p.InvBroj, d.Dokument FROM OSPromet p JOIN OsDok d ON d.Broj = p.Broj "
                                          "WHERE p.Broj = ? AND p.Promena = 7 AND p.Iznos = 0 AND p.OtpisanaVr = 0"),
                           {g->popisSredstava.revers})
                     .join(u','),
                 g->sredstva.lista.first().invBroj + QStringLiteral("|REV-0001"));
        for (auto it = g->popisSredstava.nadjeno.cbegin(); it != g->popisSredstava.nadjeno.cend(); ++it)
            QCOMPARE(f->redovi(QStringLiteral("SELECT InvBroj, Objekat, Lokacija, Postoji, PopisKolicina FROM Osn WHERE "
                                              "InvBroj = ?"),
                               {it.key()})
                         .join(u',')
                         .remove(u' '),
                     QStringLiteral("%1|%2|%3|D|1").arg(it.key(), it.value().first, it.value().second));

        // Production: each order's finished goods came in at its
        // requisitions' value plus its costs, each requisition at the
        // material's moving average of its day, and the finished goods'
        // stock is what the orders made; each material's stock is its
        // receipts less its requisitions, in quantity and value.
        QCOMPARE(g->proizvodnja.nalozi.size(), 4);
        QCOMPARE(g->proizvodnja.zbirni.size(), 2);
        QCOMPARE(g->proizvodnja.dnevni.size(), 2);
        {
            const QString gotovi = test::GodinaProizvodnja::kGotovi, magacin = test::GodinaProizvodnja::kMagacin;
            Money proizvedeno;
            for (int broj : g->proizvodnja.nalozi + g->proizvodnja.zbirni + g->proizvodnja.dnevni) {
                const QString rn = f->con().scalar(QStringLiteral("SELECT RNalog FROM RNalog WHERE Broj = ?"), {broj}).toString();
                // Summed to the ten-thousandth the order's unit cost is kept
                // to (the order's rounding line takes up what is left), then
                // compared to the cent.
                const auto u4 = [&](const QString& sql, const QVariantList& p) {
                    return MojModul::ZaokruziIznos(f->con().scalar(sql, p), 4);
                };
                const auto deo = [&](int promena, const char* iznos) {
                    return u4(QStringLiteral("SELECT SUM(%1) FROM RobnoStavke s JOIN Robno r ON r.Protokol = s.Protokol "
                                             "WHERE r.RNalog = ? AND r.Promena = ?")
                                  .arg(QLatin1String(iznos)),
                              {rn, promena});
                };
                const Money materijal = deo(241, "s.Izlaz * s.NabCena");
                const Money troskovi = u4(QStringLiteral("SELECT SUM(Iznos) FROM RNalogR WHERE Broj = ?"), {broj});
                const Money prijem = deo(122, "s.Ulaz * s.NabCena");
                QCOMPARE(rn + u' ' + novac(prijem), rn + u' ' + novac(materijal + troskovi));
                QVERIFY2(!materijal.isZero(), qPrintable(rn));
                proizvedeno += prijem;
            }
            QVERIFY(!saldo(QStringLiteral("SELECT SUM(Iznos) FROM RNalogR")).isZero());
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"), {gotovi}), novac(proizvedeno));
            // Each product's stock is what the orders made of it: the single
            // orders' quantity and the collective orders' products.
            for (int s : {test::GodinaProizvodnja::kProizvod, test::GodinaProizvodnja::kProizvod2})
                QCOMPARE(QString::number(s) + u' '
                             + jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {gotovi, s}),
                         QString::number(s) + u' '
                             + jedan(QStringLiteral("SELECT SUM(k) FROM (SELECT SUM(Kolicina) AS k FROM RNalog WHERE Sifra "
                                                    "= ? UNION ALL SELECT SUM(Kolicina) FROM RNalogProizvod WHERE Sifra = "
                                                    "?) x"),
                                     {s, s}));
            for (int s : test::GodinaProizvodnja::kMaterijali) {
                // The moving average walked over the material's card.
                QSqlQuery q;
                QVERIFY(f->con().select(q, QStringLiteral("SELECT r.Promena, s.Ulaz, s.Izlaz, s.NabCena FROM RobnoStavke s "
                                                          "JOIN Robno r ON r.Protokol = s.Protokol WHERE s.Objekat = ? "
                                                          "AND s.Sifra = ? ORDER BY r.Datum, r.Promena, r.Protokol"),
                                        {magacin, s}));
                Money kolicina, vrednost, ulazi, izlazi;
                QStringList cene;
                while (q.next()) {
                    const Money ulaz = MojModul::ZaokruziIznos(q.value(1), 4), izlaz = MojModul::ZaokruziIznos(q.value(2), 4);
                    const Money cena = MojModul::ZaokruziIznos(q.value(3), 4);
                    if (!ulaz.isZero()) {
                        kolicina += ulaz;
                        vrednost += ulaz.multipliedBy(cena);
                        ulazi += ulaz.multipliedBy(cena);
                    } else {
                        const Money prosek = vrednost.dividedBy(kolicina);
                        if (novac(prosek) != novac(cena))
                            cene << QStringLiteral("%1: %2 ≠ %3").arg(s).arg(novac(cena), novac(prosek));
                        kolicina -= izlaz;
                        vrednost -= izlaz.multipliedBy(cena);
                        izlazi += izlaz.multipliedBy(cena);
                    }
                }
                QCOMPARE(cene.join(u','), QString());
                QCOMPARE(QString::number(s) + u' '
                             + jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {magacin, s}),
                         QString::number(s) + u' '
                             + jedan(QStringLiteral("SELECT SUM(Ulaz) - SUM(Izlaz) FROM RobnoStavke WHERE Objekat = ? AND "
                                                    "Sifra = ?"),
                                     {magacin, s}));
                QCOMPARE(QString::number(s) + u' '
                             + jedan(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {magacin, s}),
                         QString::number(s) + u' ' + novac(ulazi - izlazi));
            }
        }

        // Service invoices: each fiscalised and in the output VAT book with
        // the VAT the invoice's rule gives per rate; the credit note refers
        // to the invoice it credits and carries its amounts with the
        // opposite sign; a fiscalised invoice is never deleted (refusing the
        // storno the deletion offers leaves every book as it was).
        QCOMPARE(g->usluge.racuni.size(), 3);
        QCOMPARE(g->usluge.storna.size(), 1);
        const auto ira = [&](int protokol) {
            return f->redovi(QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, OsnObvezNS, PorObvezNs FROM ira WHERE "
                                            "Protokol = ?"),
                             {protokol});
        };
        QMap<int, QStringList> iraRacuna;
        for (const auto* lista : {&g->usluge.racuni, &g->usluge.storna})
            for (const auto& r : *lista) {
                QVERIFY2(invoicing::jeFiskalizovan(f->con().scalar(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = "
                                                                                  "?"),
                                                                   {r.broj})),
                         qPrintable(r.dokument));
                auto fm = m->forma(r.broj, test::GodinaUsluge::kTabela);
                QVERIFY(fm);
                qint32 broj = r.broj;
                const auto z = fm->faktura->ZbirFakt(broj);
                QVERIFY(z);
                QMap<int, Money> pdv;
                for (const auto& s : z->poStopama)
                    pdv[int(s.stopa.toDouble() + 0.5)] += s.porez;
                const QStringList red = ira(r.protokol);
                QCOMPARE(red.size(), 1);
                const QStringList k = red.first().split(u'|');
                QCOMPARE(r.dokument + u' ' + novac(QVariant(k[2])) + u'/' + novac(QVariant(k[4])),
                         r.dokument + u' ' + novac(pdv.value(21)) + u'/' + novac(pdv.value(7)));
                QCOMPARE(r.dokument + u' ' + novac(QVariant(k[0])),
                         r.dokument + u' ' + jedan(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = ?"), {r.broj}));
                iraRacuna[r.broj] = k;
            }
        {
            const auto& r = g->usluge.racuni[1];
            const auto& s = g->usluge.storna.first();
            QCOMPARE(r.storno, s.broj);
            QCOMPARE(f->con().scalar(QStringLiteral("SELECT IkofRef FROM RacunU0 WHERE Broj = ?"), {s.broj}).toString(),
                     f->con().scalar(QStringLiteral("SELECT Ikof FROM RacunU0 WHERE Broj = ?"), {r.broj}).toString());
            QStringList suprotno;
            for (const QString& x : iraRacuna[r.broj])
                suprotno << novac(-MojModul::ZaokruziIznos(QVariant(x), 2));
            QStringList storno;
            for (const QString& x : iraRacuna[s.broj])
                storno << novac(QVariant(x));
            QCOMPARE(storno, suprotno);
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Protokol IN (?, ?)"),
                           {r.protokol, s.protokol}),
                     QStringLiteral("0.00"));
        }
        {
            const auto& r = g->usluge.racuni.last();
            const QStringList tabele{QStringLiteral("RacunU0"), QStringLiteral("RacunU"), QStringLiteral("ira"),
                                     QStringLiteral("Promet")};
            const auto snimak = [&] {
                QStringList out;
                for (const QString& t : tabele)
                    out << redovi(t, t == QLatin1String("ira") ? QStringLiteral("Tip, Protokol")
                                   : t == QLatin1String("Promet") ? QStringLiteral("Nalog, RedBroj")
                                   : t.endsWith(u'0') ? QStringLiteral("Broj")
                                                       : QStringLiteral("Broj, RedBroj"));
                return out;
            };
            const QStringList pre = snimak();
            {
                auto fm = m->forma(r.broj, test::GodinaUsluge::kTabela);
                QVERIFY(fm);
                f->messages.answer(MsgNo);  // no storno
                QVERIFY(!fm->faktura->BrisiRacun());
            }
            QVERIFY(f->messages.texts().filter(QStringLiteral("FISKALIZOVAN")).size() >= 1);
            QCOMPARE(snimak(), pre);
        }

        // The write-off: its items left the stock in the goods ledger, its
        // journal balances and its VAT lines are the record's VAT by the
        // document rule, rate by rate.
        QCOMPARE(g->otpis.otpisi.size(), 1);
        for (const auto& o : g->otpis.otpisi) {
            QVERIFY(o.protokol > 0 && o.kolicine.size() == 3);
            for (auto it = o.kolicine.cbegin(); it != o.kolicine.cend(); ++it)
                QCOMPARE(jedan(QStringLiteral("SELECT SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ? AND Sifra = ?"),
                               {o.protokol, it.key()}),
                         novac(Money::fromInt(it.value())));
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Protokol = ?"), {o.protokol}),
                     QStringLiteral("0.00"));
            QVERIFY(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ?"), {o.protokol})
                    != QLatin1String("0.00"));
            // Its VAT by the document rule stands on the VAT account, and the
            // output VAT book's row holds the rule's base and VAT rate by
            // rate: the general, the reduced and the 15 % rate each in its
            // own columns, its total the taxed value with its VAT.
            goods::OtpisPodaci podaci(f->con());
            const auto pdv = podaci.pdv(o.broj);
            QVERIFY(pdv && !pdv->porez().isZero());
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Protokol = ? AND Konto LIKE "
                                          "'47%'"),
                           {o.protokol}),
                     novac(pdv->porez()));
            // The expense takes the goods' value with its VAT; out of a
            // warehouse kept at selling prices that value is their purchase
            // value, their margin leaving the margin account.
            const bool marzaIzlazi =
                MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Objekat o JOIN Robno r ON "
                                                               "r.Objekat = o.Objekat WHERE r.Protokol = ? AND "
                                                               "COALESCE(o.TipCene, 0) = 0 AND o.Tip NOT IN (3, 5)"),
                                                {o.protokol}))
                > 0;
            const Money marza = marzaIzlazi ? MojModul::NzIznos(f->con().scalar(
                                                  QStringLiteral("SELECT round_he(SUM(Izlaz * Cena), 2) - "
                                                                 "round_he(SUM(Izlaz * NabCena), 2) FROM RobnoStavke "
                                                                 "WHERE Protokol = ?"),
                                                  {o.protokol}))
                                            : Money();
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ? AND Konto = ?"),
                           {o.protokol, test::GodinaOtpis::kTrosak}),
                     novac(pdv->ukupno() - marza));
            Money osnovice[3], porezi[3];  // general, reduced, 15 %
            for (const auto& s : pdv->poStopama()) {
                if (s.stopa.isZero())
                    continue;
                const int i = s.stopa < Money::fromInt(10) ? 1 : s.stopa == Money::fromInt(15) ? 2 : 0;
                osnovice[i] += s.osnovica;
                porezi[i] += s.porez;
            }
            QVERIFY(!porezi[0].isZero() && !porezi[1].isZero());
            QSqlQuery red;
            QVERIFY(f->con().select(red,
                                    QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, OsnObvezNS, PorObvezNs, OsnObvezSs, "
                                                   "PorObvezSs, OsnPotr, PorPotr FROM ira WHERE Protokol = ?"),
                                    {o.protokol}));
            QVERIFY(red.next());
            QStringList knjiga, pravilo;
            for (int k = 0; k < 9; ++k)
                knjiga << novac(red.value(k));
            pravilo << novac(osnovice[0] + osnovice[1] + osnovice[2] + porezi[0] + porezi[1] + porezi[2]);
            for (int i = 0; i < 3; ++i)
                pravilo << novac(osnovice[i]) << novac(porezi[i]);
            pravilo << novac(Money()) << novac(Money());
            QCOMPARE(knjiga.join(u'|'), pravilo.join(u'|'));
            QVERIFY(!red.next());
        }

        // The market's terminal receipts: each received from the web
        // database (marked copied there), approved and costed (marked
        // processed with its costing's number), the costing's lines the
        // receipt's; posted, the goods ledger holds the costing's selling
        // value, the journal the stock at that value, the supplier owed the
        // invoice and the input VAT by rate, the input VAT book the invoice
        // and its VAT, all as the costing's own totals give them; the
        // market's stock is its receipts'.
        QCOMPARE(g->terminal.prijemi.size(), 4);
        {
            Money prodajno;
            for (const auto& p : g->terminal.prijemi) {
                const QString ime = p.dokument + u' ';
                QCOMPARE(ime + f->redovi(QStringLiteral("SELECT Status, Kalkulacija FROM Prijem WHERE PrijemID = ?"), {p.id})
                                   .join(u','),
                         ime + QStringLiteral("9|") + p.dokument);
                QCOMPARE(g->terminal.web->connection()
                             .scalar(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = ?"), {p.id})
                             .toInt(),
                         2);
                QStringList primljeno, kalkulisano;
                for (auto it = p.kolicine.cbegin(); it != p.kolicine.cend(); ++it)
                    primljeno << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
                for (const QString& r : f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM KalkMP WHERE Broj = ? ORDER BY "
                                                                 "Sifra"),
                                                  {p.kalkulacija}))
                    kalkulisano << r.section(u'|', 0, 0) + u' ' + QString::number(r.section(u'|', 1).toDouble());
                QCOMPARE(kalkulisano, primljeno);
                auto k = g->terminal.motor();
                QVERIFY(k && k->Zbir(p.kalkulacija));
                const QString faktura = novac(k->IznosFaktura), iznos = novac(k->Iznos);
                const Money pdv = k->IznosPorezDob + k->IznosPorezDob2 + k->IznosPorezDob3;
                QVERIFY2(!k->IznosPorezDob.isZero() && !k->IznosPorezDob2.isZero() && !k->IznosPorezDob3.isZero(),
                         qPrintable(ime));
                prodajno += k->Iznos;
                const auto u = [&](const char* sql, const QVariantList& p2) {
                    return ime + jedan(QLatin1String(sql), p2);
                };
                QCOMPARE(u("SELECT SUM(round_he(Ulaz * Cena, 2)) FROM RobnoStavke WHERE Protokol = ?", {p.protokol}),
                         ime + iznos);
                QCOMPARE(u("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ? AND Konto LIKE '1340%'", {p.protokol}),
                         ime + iznos);
                QCOMPARE(u("SELECT SUM(Potrazuje) FROM Promet WHERE Protokol = ? AND Konto LIKE '43%'", {p.protokol}),
                         ime + faktura);
                QCOMPARE(u("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ? AND Konto LIKE '2700%'", {p.protokol}),
                         ime + novac(k->IznosPorezDob));
                QCOMPARE(u("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ? AND Konto LIKE '2710%'", {p.protokol}),
                         ime + novac(k->IznosPorezDob2));
                QCOMPARE(u("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ? AND Konto LIKE '2715%'", {p.protokol}),
                         ime + novac(k->IznosPorezDob3));
                QCOMPARE(u("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Protokol = ?", {p.protokol}),
                         ime + QStringLiteral("0.00"));
                QCOMPARE(u("SELECT IznosRn FROM ura WHERE Protokol = ?", {p.protokol}), ime + faktura);
                QCOMPARE(u("SELECT PorOdbi FROM ura WHERE Protokol = ?", {p.protokol}), ime + novac(pdv));
            }
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Vrednost) FROM Stanje WHERE Objekat = ?"),
                           {test::GodinaTerminal::kMarket}),
                     novac(prodajno));
        }

        // The central till's packages: each received once under its own
        // number, the till's document kept, posted by the till's run with
        // its lines' quantities and value out of the goods ledger, its
        // fiscal receipt its amount; the day's takings read it with the
        // shop's receipts (each month's check above).  Received again, a
        // package is refused as received and nothing is doubled.
        QCOMPARE(g->kasa.paketi.size(), 4);
        for (const auto& p : g->kasa.paketi) {
            const QString ime = p.id + u' ';
            QCOMPARE(ime + f->redovi(QStringLiteral("SELECT Dokument, Promena, Objekat, Knjizeno FROM Izlaz0 WHERE "
                                                    "NacinOtpreme = ?"),
                                     {p.id})
                               .join(u','),
                     ime + QStringLiteral("B%1|%2|%3|1").arg(900 + p.datum.month()).arg(test::GodinaKasa::kPromena)
                               .arg(test::MesecPoslovanja::kProdavnica));
            QStringList prodato, izKase;
            for (auto it = p.kolicine.cbegin(); it != p.kolicine.cend(); ++it)
                prodato << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
            const int protokol = f->con().scalar(QStringLiteral("SELECT Protokol FROM Izlaz0 WHERE Broj = ?"), {p.broj}).toInt();
            QVERIFY2(protokol > 0, qPrintable(ime));
            for (const QString& r : f->redovi(QStringLiteral("SELECT Sifra, SUM(Izlaz) FROM RobnoStavke WHERE Protokol = ? "
                                                             "GROUP BY Sifra ORDER BY Sifra"),
                                              {protokol}))
                izKase << r.section(u'|', 0, 0) + u' ' + QString::number(r.section(u'|', 1).toDouble());
            QCOMPARE(izKase, prodato);
            QCOMPARE(ime + jedan(QStringLiteral("SELECT SUM(round_he(Izlaz * ProdCena, 2)) FROM RobnoStavke WHERE Protokol = ?"),
                                 {protokol}),
                     ime + novac(p.iznos));
            QCOMPARE(ime + jedan(QStringLiteral("SELECT SUM(Iznos) FROM KasaFP WHERE Dokument = ?"),
                                 {QStringLiteral("B%1").arg(900 + p.datum.month())}),
                     ime + novac(p.iznos));
            const QStringList izlaz = redovi(QStringLiteral("Izlaz"), QStringLiteral("Broj, RedBroj"));
            const auto ponovo = retail::paketi::primiPaket(g->terminal.web->connection(), f->con(), p.id);
            QVERIFY2(ponovo.stanje == retail::paketi::StanjePrijema::VecPrimljen, qPrintable(ime + ponovo.razlog));
            QCOMPARE(redovi(QStringLiteral("Izlaz"), QStringLiteral("Broj, RedBroj")), izlaz);
        }

        // Counts: the goods ledger up to the count's day holds the counted
        // quantity of every counted item.
        QCOMPARE(g->popis.popisi.size(), 2);
        for (const auto& p : g->popis.popisi)
            for (auto it = p.kolicine.cbegin(); it != p.kolicine.cend(); ++it)
                QCOMPARE(QStringLiteral("P-%1 %2 ").arg(p.broj).arg(it.key())
                             + jedan(QStringLiteral("SELECT SUM(s.Ulaz - s.Izlaz) FROM RobnoStavke s JOIN Robno r ON "
                                                    "r.Protokol = s.Protokol WHERE s.Objekat = ? AND s.Sifra = ? AND "
                                                    "r.Datum < ?"),
                                     {p.objekat, it.key(), p.datum.addDays(1)}),
                         QStringLiteral("P-%1 %2 ").arg(p.broj).arg(it.key()) + novac(Money::fromInt(it.value())));
        // Levellings: the journal's debit is the value change; the retail
        // one's VAT of each rate stands on the rate's account as the
        // levelling view gives it.  The VAT books hold no row of a
        // levelling: the VAT it carries is the VAT the stock's retail value
        // holds, owed only when the goods are sold.
        QCOMPARE(g->popis.nivelacije.size(), 3);
        QVERIFY(goods::frmPopis::KreirajPorezNivMP(&f->con()));
        for (const auto& n : g->popis.nivelacije) {
            QVERIFY2(n.protokol > 0 && !n.vrednost.isZero(), qPrintable(n.tabela));
            QCOMPARE(n.tabela + u' ' + jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Protokol = ?"), {n.protokol}),
                     n.tabela + u' ' + novac(n.vrednost));
            QCOMPARE(n.tabela + u' ' + jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Protokol = ?"),
                                             {n.protokol}),
                     n.tabela + QStringLiteral(" 0.00"));
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Protokol = ?"), {n.protokol}), QStringLiteral("0.00"));
        }
        for (const auto& n : g->popis.nivelacije) {
            if (n.tabela != QLatin1String("NivelMP"))
                continue;
            QSqlQuery q;
            QVERIFY(f->con().select(q, QStringLiteral("SELECT KontoR_MP, SUM(R_izn) FROM PorezNivMP WHERE Broj = ? GROUP "
                                                      "BY KontoR_MP ORDER BY KontoR_MP"),
                                    {n.broj}));
            QStringList pogled, nalog;
            while (q.next()) {
                const QString konto = q.value(0).toString().trimmed();
                pogled << konto + u' ' + novac(q.value(1));
                nalog << konto + u' '
                             + jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Protokol = ? AND "
                                                    "Konto LIKE ?"),
                                     {n.protokol, konto + u'%'});
            }
            QVERIFY(!pogled.isEmpty());
            QCOMPARE(nalog, pogled);
        }
        // The levelling at the rate change: the levelling rule takes the
        // new rate's share of the value change, so the retail VAT account
        // gains that, while the VAT the shop's stock holds at its new
        // prices grew by the new rate's share of the new value less the old
        // rate's share of the old one.  The two differ by the old value
        // times the difference of the two shares (17/117 less 15/115), to
        // within the cents of rounding each sum.
        {
            Money stara, nova;
            for (const auto& l : g->popis.promena) {
                stara += l.stara.multipliedBy(Money::fromInt(l.kolicina));
                nova += l.nova.multipliedBy(Money::fromInt(l.kolicina));
            }
            const auto udeo = [](Money v, int stopa) {
                return v.multipliedBy(Money::fromInt(stopa)).dividedBy(Money::fromInt(100 + stopa)).rounded(2, Rounding::HalfEven);
            };
            const Money pravilo = udeo(nova - stara, test::GodinaPopis::kNovaStopa);
            const Money zaliha = udeo(nova, test::GodinaPopis::kNovaStopa) - udeo(stara, test::GodinaPopis::kStaraStopa);
            const auto& n = g->popis.nivelacije.last();
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Protokol = ? AND Konto LIKE "
                                          "'13445%'"),
                           {n.protokol}),
                     novac(pravilo));
            const Money razlika = pravilo - zaliha;
            const Money ocekivano = -stara.multipliedBy(Money::fromInt(test::GodinaPopis::kNovaStopa * 115 - test::GodinaPopis::kStaraStopa * 117))
                                         .dividedBy(Money::fromInt(117 * 115));
            const Money odstupanje = razlika > ocekivano ? razlika - ocekivano : ocekivano - razlika;
            QVERIFY2(odstupanje <= Money::fromUnits(Money::Scale / 50),
                     qPrintable(QStringLiteral("%1 %2").arg(novac(razlika), novac(ocekivano))));
            QVERIFY(razlika < Money());
            qInfo("rate-change levelling: the account's VAT %s, the stock's VAT change %s, difference %s",
                  qPrintable(novac(pravilo)), qPrintable(novac(zaliha)), qPrintable(novac(razlika)));
        }

        // December's bank statement posted, the cash-flow report from its
        // standard definitions: its inflow is what came into the giro
        // account, its outflow what went out, to the cent, and the year
        // opened with no cash.
        QVERIFY2(g->izvod.izvodIKesFlou(), qPrintable(poruke()));
        QVERIFY(g->izvod.suma);
        {
            const ledger::SumaCashFlow& s = *g->izvod.suma;
            const QString giro = m->izvod.konto;
            QVERIFY(!s.priliv.isZero() && !s.odliv.isZero());
            QCOMPARE(novac(s.priliv), jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Konto = ?"), {giro}));
            QCOMPARE(novac(s.odliv), jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet WHERE Konto = ?"), {giro}));
            QCOMPARE(novac(s.ukupno()), jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = ?"), {giro}));
            QCOMPARE(novac(s.pocetno), QStringLiteral("0.00"));
        }

        // The income statement from the standard definitions before the
        // closing: its revenue and expense lines are the revenue and expense
        // classes; the closing books its result.
        QVERIFY2(g->bilans(test::GodinaPoslovanja::kBilansUspeha), qPrintable(poruke()));
        const auto pozicija = [&](const char* aop, const QString& bilans) {
            return jedan(QStringLiteral("SELECT Iznos FROM Bilans WHERE Bilans = ? AND AOP = ?"),
                         {bilans, QLatin1String(aop)});
        };
        const auto iznos = [&](const char* aop, const QString& bilans) { return *Money::parse(pozicija(aop, bilans)); };
        const QString bu = test::GodinaPoslovanja::kBilansUspeha;
        QCOMPARE(novac(iznos("A101", bu) + iznos("A104", bu)),
                 jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM Promet WHERE Konto LIKE '6%'")));
        QCOMPARE(novac(iznos("A102", bu) + iznos("A105", bu)),
                 jedan(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto LIKE '5%'")));
        QCOMPARE(novac(iznos("A103", bu)), novac(iznos("A101", bu) - iznos("A102", bu)));
        const QString rezultat = pozicija("A106", bu);
        QVERIFY(rezultat != QLatin1String("0.00"));
        QCOMPARE(pozicija("A107", bu), QStringLiteral("0.00"));
        QVERIFY2(g->zakljuci(), qPrintable(poruke()));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Konto, SUM(Duguje - Potrazuje) FROM Promet WHERE Konto LIKE '5%' OR "
                                          "Konto LIKE '6%' GROUP BY Konto HAVING ABS(SUM(Duguje - Potrazuje)) > 0.001")),
                 QStringList());
        // The closing moves the revenue and the expense onto its result
        // accounts: what it takes off them is the statement's result.
        Money zatvoreno, porez;
        for (const auto& s : g->zatvaranje) {
            if (s.konto.startsWith(u'5') || s.konto.startsWith(u'6'))
                zatvoreno += s.duguje - s.potrazuje;
            if (s.konto == ledger::ParametriZatvaranja().obaveze4810)
                porez += s.potrazuje - s.duguje;
        }
        QCOMPARE(novac(zatvoreno), rezultat);
        // Run again after the closing, which it leaves out, the statement
        // shows the same result and takes the tax the closing booked off it.
        QVERIFY2(g->bilans(test::GodinaPoslovanja::kBilansUspeha), qPrintable(poruke()));
        QCOMPARE(pozicija("A106", bu), rezultat);
        QCOMPARE(pozicija("A107", bu), novac(porez));
        QCOMPARE(novac(iznos("A108", bu)), novac(*Money::parse(rezultat) - porez));

        // The balance sheet after the closing: assets equal liabilities and
        // equity, and each line is its accounts' balances in the trial
        // balance of the same date (assets debit less credit, the rest
        // credit less debit), the accounts found as the run finds them.
        QVERIFY2(g->bilans(test::GodinaPoslovanja::kBilansStanja), qPrintable(poruke()));
        const QString bs = test::GodinaPoslovanja::kBilansStanja;
        {
            // A line's accounts are its debit sum's account list.
            QMap<QString, QString> linijaKonta;
            QStringList linije;
            for (const auto& p : db::templates::standardnePozicijeBilansa(true)) {
                if (p.bilans != bs)
                    continue;
                if (p.algoritam == QLatin1String("D")) {
                    ledger::FormulaBilansa fb;
                    fb.RazvuciKonta(p.formula);
                    const QString linija = QStringLiteral("A%1").arg(p.aop.mid(1).toInt() - 200, 3, 10, QLatin1Char('0'));
                    for (const QString& k : fb.aKonta())
                        linijaKonta.insert(k, linija);
                    linije << linija;
                }
            }
            QString why;
            auto fin = ledger::Finansijsko::napravi(&why);
            QVERIFY2(fin, qPrintable(why));
            QString klasa;
            QVERIFY(fin->ZakljucniList(10, false, 0, klasa, QDate(2025, 1, 1), QDate(2025, 12, 31)));
            ado::Recordset* rs = fin->Recordset();
            QVERIFY(rs);
            QMap<QChar, Money> klase;
            QMap<QString, Money> poLinijama;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                const QString konto = rs->value(QStringLiteral("Konto")).toString().trimmed();
                const Money saldo = MojModul::ZaokruziIznos(rs->value(QStringLiteral("Duguje")), 2)
                                    - MojModul::ZaokruziIznos(rs->value(QStringLiteral("Potrazuje")), 2);
                klase[konto.at(0)] += saldo;
                const QString linija = linijaKonta.value(konto.left(4));
                if (!linija.isEmpty())
                    poLinijama[linija] += linija < QLatin1String("A010") ? saldo : -saldo;
            }
            for (QChar c : klase.keys())
                qInfo("class %c %s", c.toLatin1(), qPrintable(novac(klase.value(c))));
            for (const QString& l : linije)
                QCOMPARE(l + u' ' + pozicija(l.toLatin1().constData(), bs), l + u' ' + novac(poLinijama.value(l)));
            QCOMPARE(pozicija("A009", bs), pozicija("A019", bs));
            QVERIFY(pozicija("A009", bs) != QLatin1String("0.00"));
            // The year's result stands in equity, none of it left unclosed.
            QVERIFY(pozicija("A012", bs) != QLatin1String("0.00"));
            QCOMPARE(pozicija("A013", bs), QStringLiteral("0.00"));
            // Nothing stands beyond the balance sheet's classes after the
            // closing but the closing's own result accounts.
            for (QChar c : klase.keys())
                if (c != u'0' && (c < u'1' || c > u'4'))
                    QVERIFY2(klase.value(c).isZero(), qPrintable(QStringLiteral("class %1 %2").arg(c).arg(novac(klase.value(c)))));
        }

        // The next year opens with every balance, account by account;
        // revenue and expense are at zero.
        {
            auto sledeca = test::TestDatabase::create(dialect);
            QVERIFY(sledeca);
            QVERIFY2(g->otvoriSledecu(sledeca->connection()), qPrintable(poruke()));
            const QStringList zavrsna = salda(f->con());
            QVERIFY(zavrsna.size() > 10);
            const QStringList pocetna = salda(sledeca->connection());
            QCOMPARE(pocetna, zavrsna);
            for (const QString& r : pocetna)
                QVERIFY2(!r.startsWith(u'5') && !r.startsWith(u'6'), qPrintable(r));
        }

        // Both databases hold the same rows.
        QMap<QString, QStringList> ova;
        const auto uzmi = [&](const Knjiga& t) {
            const QStringList r = redovi(QLatin1String(t.tabela), QLatin1String(t.poredak));
            const bool prazna = QLatin1String(t.tabela).startsWith(u't') || QLatin1String(t.tabela).startsWith(u'N');
            QVERIFY2((prazna || !r.isEmpty()) && !r.value(0).startsWith(QLatin1String("<greška>")),
                     qPrintable(QLatin1String(t.tabela) + u' ' + r.value(0)));
            ova.insert(QLatin1String(t.tabela), r);
        };
        for (const auto& t : kKnjige)
            uzmi(t);
        for (const auto& t : kKnjigeGodine)
            uzmi(t);
        if (dialect != 3)
            prvaBaza = ova;
        else if (!prvaBaza.isEmpty())
            QCOMPARE(razlike(prvaBaza, ova).join(u'\n'), QString());

        // The period package: January's invoices and costings received by a
        // second bookkeeping and posted there leave the sender's goods
        // ledger, VAT book rows and journal lines, document by document;
        // receiving the package again changes nothing.
        QTemporaryDir folder;
        QVERIFY2(g->paket.izvezi(dialect, folder.path()), qPrintable(poruke()));
        QVERIFY2(g->paket.primiIKnjizi(folder.path()), qPrintable(poruke()));
        ado::Connection& cilj = g->paket.cilj->con();
        const auto dokumenti = g->paket.dokumenti();
        QVERIFY(dokumenti.size() > 5);
        for (const auto& [kalkulacija, d] : dokumenti) {
            const QString ime = QStringLiteral("%1-%2 ").arg(kalkulacija ? "K" : "F").arg(d.broj);
            const int protokol = cilj.scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = ?")
                                                 .arg(kalkulacija ? test::MesecPoslovanja::tabelaKalkulacije(d.objekat) + u'0'
                                                                  : QStringLiteral("Racun0")),
                                             {d.broj})
                                     .toInt();
            QVERIFY2(protokol > 0, qPrintable(ime));
            const auto obe = [&](const QString& tabelaIzvora, const QString& tabelaCilja, const QString& kolone,
                                 const QString& poredak) {
                const QString izvor = test::redovi(f->con(), tabelaIzvora.arg(d.protokol), kolone, poredak);
                QVERIFY2(!izvor.isEmpty() && !izvor.startsWith(u'<'), qPrintable(ime + tabelaIzvora + izvor));
                QCOMPARE(ime + test::redovi(cilj, tabelaCilja.arg(protokol), kolone, poredak), ime + izvor);
            };
            obe(QStringLiteral("RobnoStavke WHERE Protokol = %1"), QStringLiteral("RobnoStavke WHERE Protokol = %1"),
                QStringLiteral("RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, ProdCena, NabCena, Rabat, IznosUlaz, "
                               "IznosIzlaz"),
                QStringLiteral("RedBroj"));
            if (kalkulacija)
                obe(QStringLiteral("ura WHERE Protokol = %1"), QStringLiteral("ura WHERE Protokol = %1"),
                    QStringLiteral("Partner, Dokument, IznosRn, OsnovicaOS, OsnovicaNS, OsnovicaSS, PdvOS, PdvNS, PdvSS, "
                                   "PorUku, PorOdbi"),
                    QStringLiteral("Dokument"));
            else
                obe(QStringLiteral("ira WHERE Protokol = %1"), QStringLiteral("ira WHERE Protokol = %1"),
                    QStringLiteral("Partner, Dokument, IznosRn, OsnObvez, PorObvez, OsnObvezNS, PorObvezNs, OsnObvezSs, "
                                   "PorObvezSs, Oslob, NePodl"),
                    QStringLiteral("Dokument"));
            obe(QStringLiteral("Promet WHERE Protokol = %1 GROUP BY Konto, Partner"),
                QStringLiteral("tPromet WHERE Protokol = %1 GROUP BY Konto, Partner"),
                QStringLiteral("Konto, Partner, round_he(SUM(Duguje), 2), round_he(SUM(Potrazuje), 2)"),
                QStringLiteral("Konto, Partner"));
        }
        {
            const auto snimak = [&] {
                QStringList out;
                for (const char* t : {"Kalk0", "Kalk", "KalkMP0", "KalkMP", "Racun0", "Racun", "Robno", "RobnoStavke", "Stanje", "tPromet", "ura",
                                      "ira", "Artikli", "Partneri"})
                    out << redoviBaze(cilj, QLatin1String(t));
                return out;
            };
            const QStringList pre = snimak();
            QVERIFY2(g->paket.primi(folder.path()), qPrintable(poruke()));
            QCOMPARE(snimak(), pre);
        }
    }
};

VRK_TEST_MAIN(TstGodinaPoslovanja)
#include "tst_godinaposlovanja.moc"
