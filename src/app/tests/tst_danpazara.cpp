// Two till days of a shop through the real engines, on SQLite and
// PostgreSQL: on the first a walk-in receipt left on the default payment
// kind "Račun", a walk-in cash receipt and two receipts to a named buyer,
// one in cash and one on "Račun"; on the second a walk-in receipt on
// "Račun" again.  Each receipt posted as the till posts it, each day
// closed, copied into the takings and the takings posted, once with one
// book row for the range and once with a row per day; then the automatic
// orders booked and the month's VAT return computed.  Every sale is in the
// revenue, the output VAT, the book and the return once, to the cent at
// each rate, and the books agree after every step.
#include "testsupport/TestMain.h"
#include "testsupport/books/KnjigeSeSlazu.h"
#include "KnjigeMeseca.h"

#include "core/schema/Konta.h"
#include "core/schema/RadnaBaza.h"
#include "db/DbInfo.h"
#include "master/locations/Objekat.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/takings/Pazari.h"
#include "platform/ado/Recordset.h"
#include "retail/till/KasaKraj.h"
#include "retail/till/KasaPazar.h"
#include "retail/till/KasaPodaci.h"
#include "retail/till/KnjizenjeKase.h"
#include "testsupport/StatusPanelZaTest.h"
#include "vat/prijava/ObracunPdv.h"

#include <QtTest/QTest>

using namespace vrk;

VRK_KNJIGE_SE_NE_SLAZU("vrstaVanKnjiga",
                       "PDV izlazni: the row \"ledger, no VAT book\" keeps the till's type 205 out of the VAT books while "
                       "the takings post it to the ledger, so the VAT accounts hold sales the output book leaves out, as "
                       "that setting of the type asks");

namespace tst_danpazara_detail {

const QDate kDan1(2025, 3, 12);
const QDate kDan2(2025, 3, 13);

// Rate 0 general, 1 reduced, 2 the 15 % rate, 3 zero, as the tariffs of the
// month are listed.
constexpr int kStopa[] = {21, 7, 15, 0};

} // namespace tst_danpazara_detail

using namespace tst_danpazara_detail;

class TstDanPazara : public QObject, public test::KnjigeMeseca
{
    Q_OBJECT
    test::StatusPanelZaTest panel;
    // What the receipts typed hold per rate: base and VAT; in the ledger,
    // and in the output book (a set-up may keep a type out of the book).
    Money osnovica[4], pdv[4], osnovicaKnjige[4], pdvKnjige[4];
    // Whether every sale of the set-up is in the VAT books, so that the VAT
    // accounts and the books must agree; and whether they agree as soon as
    // a receipt is posted (a type kept out of the ledger has its book row
    // from the till and its VAT from the day's takings).
    bool sveUKnjizi = true;
    bool odmahUFinansijskom = true;

    bool knjigeSlazu(const QString& korak)
    {
        return !sveUKnjizi || knjigeSeSlazu(korak);
    }

    QString poruke() { return m->greska + u' ' + panel.tekst + u' ' + f->messages.texts().join(u'|'); }

    // One receipt of the shop: item (its index is its rate) and quantity,
    // at the item's selling price with VAT, posted through the till's run.
    void racun(int broj, const QDate& dan, const QString& partner, int placanje, const QList<QPair<int, int>>& stavke,
               bool uKnjizi = true)
    {
        QList<Stavka> s;
        for (const auto& [t, kolicina] : stavke)
            s << Stavka{t, kolicina, m->cenaSaPdv(t + 1), 0};
        racunPoCeni(broj, dan, partner, placanje, s, uKnjizi);
    }
    // A receipt's line: the item of a rate, its quantity, its price with
    // VAT and its discount in per cent.
    struct Stavka
    {
        int t, kolicina;
        Money cena;
        int rabat;
    };
    void racunPoCeni(int broj, const QDate& dan, const QString& partner, int placanje, const QList<Stavka>& stavke,
                     bool uKnjizi = true)
    {
        const QString s12 = test::MesecPoslovanja::kProdavnica;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, "
                                                "Partner, Placanje, Knjizeno, OK) VALUES (?, ?, 205, ?, ?, ?, ?, ?, 0, 0)"),
                                 {broj, QStringLiteral("R%1").arg(broj, 5, 10, QLatin1Char('0')), dan, dan, s12, partner,
                                  placanje}));
        int rb = 0;
        for (const auto& [t, kolicina, cena, rabat] : stavke) {
            const int sifra = t + 1;
            const Money bruto = cena.multipliedBy(Money::fromInt(kolicina));
            const Money iznos =
                bruto - bruto.multipliedBy(Money::fromInt(rabat)).dividedBy(Money::fromInt(100)).rounded(2, Rounding::HalfEven);
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, "
                                                    "Stopa, Tarifa, OKup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                                     {broj, ++rb, sifra, double(kolicina), QVariant::fromValue(cena), double(rabat),
                                      QVariant::fromValue(bruto), double(kStopa[t]),
                                      QLatin1String(test::MesecPoslovanja::kTarife[t].sifra)}));
            // One line per rate: the rate's VAT is the line's.
            const Money porez = retail::kasa::pdvRobe(iznos, Money::fromInt(kStopa[t]));
            pdv[t] += porez;
            osnovica[t] += iznos - porez;
            if (uKnjizi) {
                pdvKnjige[t] += porez;
                osnovicaKnjige[t] += iznos - porez;
            }
        }
        const retail::kasa::IshodKnjizenja r = retail::kasa::knjiziDokumente(f->con(), {broj});
        QVERIFY2(!r.prekinuto && r.proknjizeni == QList<qint32>{broj}, qPrintable(r.status + r.greska));
        if (odmahUFinansijskom)
            QVERIFY(knjigeSlazu(QStringLiteral("till receipt %1").arg(broj)));
    }

    void knjiziPazare(bool poDanima, bool razduzi = false, bool prebijeno = true)
    {
        retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
        p.nalog = QStringLiteral("290331");
        p.prelazniKonto = QStringLiteral("2440");
        p.vrsta = QStringLiteral("29");
        p.od = QStringLiteral("12.03.2025");
        p.doDatuma = QStringLiteral("13.03.2025");
        p.datumNaloga = QStringLiteral("31.03.2025");
        p.kontoPorez = QStringLiteral("4700");
        p.kontoPorezUkalk = QStringLiteral("4790");
        p.kontoPorezSs = QStringLiteral("4715");
        p.opcije[3] = poDanima;
        p.opcije[4] = razduzi;
        p.opcije[5] = prebijeno;
        retail::KnjizenjePazara k(f->con());
        QVERIFY2(k.KnjiziPazare(p), qPrintable(k.greska()));
        QCOMPARE(k.neispravniDani(), QStringList());
        QCOMPARE(k.preskoceniDani(), QStringList());
        QVERIFY(knjigeSlazu(QStringLiteral("the takings posted")));
    }

    // Every sale once: the output VAT accounts, the revenue and the book by rate.
    void svakaProdajaJednom(const QString& korak)
    {
        const QString vs = novac(pdv[0]), ns = novac(pdv[1]), ss = novac(pdv[2]);
        const QString dnevnik = QStringLiteral("(SELECT Konto, Duguje, Potrazuje FROM tPromet UNION ALL SELECT Konto, "
                                               "Duguje, Potrazuje FROM Promet)");
        const auto konta = [&](const QString& uslov) {
            return jedan(QStringLiteral("SELECT SUM(Potrazuje - Duguje) FROM %1 l WHERE %2").arg(dnevnik, uslov));
        };
        // The chart has no 15 % account of its own: the till posts that VAT
        // under the general one with "15", the takings on the one they are given.
        QCOMPARE(QStringList({konta(QStringLiteral("Konto LIKE '4700%' AND Konto NOT LIKE '47007%' AND Konto NOT LIKE "
                                                   "'470015%'")),
                              konta(QStringLiteral("Konto LIKE '%1%' OR Konto LIKE '47007%'")
                                        .arg(app::konta().KontoPorezNS.trimmed())),
                              konta(QStringLiteral("Konto LIKE '4715%' OR Konto LIKE '470015%'"))}),
                 QStringList({vs, ns, ss}));
        // The revenue accounts hold every sale's base once.
        QCOMPARE(konta(QStringLiteral("Konto LIKE '61%'")), novac(osnovica[0] + osnovica[1] + osnovica[2] + osnovica[3]));
        QCOMPARE(QStringList({jedan(QStringLiteral("SELECT SUM(PorObvez + PorPotr) FROM ira")),
                              jedan(QStringLiteral("SELECT SUM(PorObvezNs + PorPotrNS) FROM ira")),
                              jedan(QStringLiteral("SELECT SUM(PorObvezSs + PorPotrSs) FROM ira"))}),
                 QStringList({novac(pdvKnjige[0]), novac(pdvKnjige[1]), novac(pdvKnjige[2])}));
        QVERIFY(knjigeSlazu(korak));
    }

    // The shop of the month: four items, one at each rate, at the prices of
    // the receipt that lost its sale (6,00 + 21 %, 4,41 + 7 %, 5,40 + 15 %,
    // 10,00 exempt), stocked by a supplier's costing.
    void prodavnica(Money cena1 = Money::fromInt(6))
    {
        m->artikala = 4;
        m->partnera = 2;
        m->stavkiKalkulacije = 4;
        QVERIFY2(m->maticni(), qPrintable(poruke()));
        const Money cene[] = {cena1, Money::fromUnits(441 * Money::Scale / 100),
                              Money::fromUnits(540 * Money::Scale / 100), Money::fromInt(10)};
        for (int t = 0; t < 4; ++t) {
            m->tarifaArtikla[t + 1] = t;
            m->cenaArtikla[t + 1] = cene[t];
            QVERIFY(f->con().execute(QStringLiteral("UPDATE Artikli SET Tarifa = ? WHERE Sifra = ?"),
                                     {QLatin1String(test::MesecPoslovanja::kTarife[t].sifra), t + 1}));
        }
        QVERIFY2(m->kalkulacija(4, kDan1.addDays(-1)), qPrintable(poruke()));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the shop stocked")));
    }

    // The days closed and copied into the takings.
    void prepisiDane(const QList<QDate>& dani)
    {
        QVERIFY(retail::KreirajTabeluPazara(f->con()));
        for (const QDate& dan : dani) {
            QVERIFY(retail::kasakraj::zakljuci(f->con(), dan, test::MesecPoslovanja::kProdavnica) > 0);
            retail::DanIzKase d;
            QVERIFY2(retail::ProcitajDanIzKase(f->con(), test::MesecPoslovanja::kProdavnica, dan, d),
                     qPrintable(f->con().lastErrorText()));
            QVERIFY2(retail::UpisiDanIzKase(f->con(), test::MesecPoslovanja::kProdavnica, dan, d, false),
                     qPrintable(f->con().lastErrorText()));
        }
    }

    // The automatic orders booked and the month's return: its bases and
    // VAT by rate are the book's.
    void glavnaKnjigaIPrijava()
    {
        QVERIFY2(m->glavnaKnjiga(), qPrintable(poruke()));
        svakaProdajaJednom(QStringLiteral("the automatic orders booked"));
        vat::UlazObracuna u;
        u.godina = QStringLiteral("2025");
        u.mesec = QStringLiteral("3");
        vat::ObracunPdv obracun;
        const auto izracunato = obracun.ObracunajIzKnjiga(f->con(), u);
        QVERIFY2(izracunato, qPrintable(poruke()));
        const auto polje = [&](const char* ime) {
            return novac(vat::polje(*izracunato, QLatin1String(ime)).value_or(Money()));
        };
        QCOMPARE(QStringList({polje("Polje10"), polje("Polje10_7"), polje("Polje10_15"), polje("Polje13"),
                              polje("Polje13_7"), polje("Polje13_15")}),
                 QStringList({novac(osnovicaKnjige[0]), novac(osnovicaKnjige[1]), novac(osnovicaKnjige[2]),
                              novac(pdvKnjige[0]), novac(pdvKnjige[1]), novac(pdvKnjige[2])}));
        QCOMPARE(novac(vat::polje(*izracunato, QStringLiteral("Polje11")).value_or(Money())
                       + vat::polje(*izracunato, QStringLiteral("Polje12")).value_or(Money())),
                 novac(osnovicaKnjige[3]));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KontirFixture>();
        if (!f->pripremiKontir(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        panel = test::StatusPanelZaTest{};
        app::statusPanel() = &panel;
        m = std::make_unique<test::MesecPoslovanja>(*f, 20250312);
        m->pripremiOdgovor = [this] { f->messages.answer(MsgYes); };
        m->posleKnjizenja = [this](const QString& korak) {
            return knjigeSeSlazu(korak);
        };
        for (int t = 0; t < 4; ++t)
            osnovica[t] = pdv[t] = osnovicaKnjige[t] = pdvKnjige[t] = Money();
        sveUKnjizi = odmahUFinansijskom = true;
    }
    void cleanup()
    {
        m.reset();
        zatvoriKnjigeTesta(f);
        app::opcije().OpcijaUstar = false;
    }

    void svakaProdajaKaseJednom_data()
    {
        QTest::addColumn<bool>("poDanima");
        QTest::newRow("one book row for the range") << false;
        QTest::newRow("a book row per day") << true;
    }
    void svakaProdajaKaseJednom()
    {
        QFETCH(bool, poDanima);
        prodavnica();
        if (QTest::currentTestFailed())
            return;

        const QString kupac = test::MesecPoslovanja::sifraPartnera(0);
        racun(1, kDan1, QStringLiteral("0000"), 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
        racun(2, kDan1, QStringLiteral("0000"), 2, {{0, 2}, {1, 1}});
        racun(3, kDan1, kupac, 2, {{0, 1}, {2, 2}, {3, 1}});
        racun(4, kDan1, kupac, 1, {{1, 3}, {2, 1}});
        racun(5, kDan2, QStringLiteral("0000"), 1, {{0, 1}, {3, 2}});
        if (QTest::currentTestFailed())
            return;
        // The walk-in receipt of the issue: 28,19, of it 1,26 + 0,31 + 0,81 VAT.
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = 1")), QStringLiteral("28.19"));

        // Each day closed, copied into the takings.
        prepisiDane({kDan1, kDan2});
        if (QTest::currentTestFailed())
            return;
        // The walk-in receipts are the takings' own; the named buyer's,
        // posted by the till, stay among the invoice sales, its cash one too.
        QCOMPARE(jedan(QStringLiteral("SELECT Ukupno FROM Pazari WHERE Datum = ?"), {kDan1}),
                 jedan(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj IN (1, 2)")));
        QCOMPARE(jedan(QStringLiteral("SELECT Racuni + Racuni0 + RacuniNS + RacuniSS FROM Pazari WHERE Datum = ?"), {kDan1}),
                 jedan(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj IN (3, 4)")));
        QCOMPARE(jedan(QStringLiteral("SELECT Ukupno FROM Pazari WHERE Datum = ?"), {kDan2}),
                 jedan(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = 5")));

        knjiziPazare(poDanima);
        if (QTest::currentTestFailed())
            return;
        svakaProdajaJednom(QStringLiteral("the takings posted"));
        const QString redovi = QStringLiteral("SELECT Datum, Protokol, IznosRn FROM ira WHERE Partner = 'PAZAR' ORDER BY "
                                              "Datum");
        const QStringList knjiga = f->redovi(redovi);
        if (poDanima) {
            // One row per store and day, dated on the day, under its key.
            QCOMPARE(knjiga.size(), 2);
            QCOMPARE(f->redovi(QStringLiteral("SELECT i.Protokol FROM ira i JOIN Pazari p ON p.Protokol = i.Protokol "
                                              "AND p.Datum = i.Datum WHERE i.Partner = 'PAZAR' ORDER BY i.Datum"))
                         .size(),
                     2);
        } else {
            QCOMPARE(knjiga.size(), 1);
        }
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Partner = 'PAZAR'")),
                 jedan(QStringLiteral("SELECT SUM(Ukupno) FROM Pazari")));

        // Posted again into the same order: the same rows, not twice.
        knjiziPazare(poDanima);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f->redovi(redovi), knjiga);
        svakaProdajaJednom(QStringLiteral("the takings posted again"));

        // Booked into the general ledger, and the month's return.
        glavnaKnjigaIPrijava();
    }

    // A walk-in receipt at a price other than the one the shop's stock holds
    // the item at (9,68): the stock takes the goods off at its own price,
    // and the day's takings posted with the shop's discharge take the same
    // off its stock account, the VAT that price holds off its VAT-in-stock
    // accounts and the rest to the cost of sales, with the cost net of VAT
    // or with its VAT on the other side.  A named buyer's receipt of the
    // same day, which the till posts itself, is not the takings'.  Posted
    // again, posted without the discharge, with it once more and booked:
    // the books agree at every step.
    void prodajaPoDrugojCeni_data()
    {
        QTest::addColumn<QString>("cena");
        QTest::addColumn<int>("kolicina");
        QTest::addColumn<int>("rabat");
        QTest::addColumn<bool>("nizaStopa");
        QTest::addColumn<bool>("prebijeno");
        QTest::addColumn<bool>("ustar");
        QTest::addColumn<QStringList>("salda");  // stock, VAT in stock 21 % and 7 %, cost
        QTest::newRow("below the shop's price") << "9.00" << 3 << 0 << false << true << false
                                                << QStringList{"29.04", "5.04", "0.00", "24.00"};
        QTest::newRow("above the shop's price") << "10.50" << 3 << 0 << false << true << false
                                                << QStringList{"29.04", "5.04", "0.00", "24.00"};
        QTest::newRow("at the shop's price") << "9.68" << 3 << 0 << false << true << false
                                             << QStringList{"29.04", "5.04", "0.00", "24.00"};
        QTest::newRow("above, the cost's VAT on its other side") << "10.50" << 3 << 0 << false << false << false
                                                                 << QStringList{"29.04", "5.04", "0.00", "24.00"};
        // The discount is taken out of the margin: the takings' VAT is of
        // the amount paid, the stock's share of the difference added.
        QTest::newRow("below, a discount and the reduced rate") << "9.00" << 3 << 10 << true << true << false
                                                                << QStringList{"38.48", "4.57", "0.62", "30.59"};
        // A day of returns: its discount is not posted outside the client
        // variant, so the goods come back at what the buyer got back.
        QTest::newRow("a return below the shop's price, its discount") << "9.00" << -1 << 10 << false << true << false
                                                                       << QStringList{"-9.68", "-1.68", "0.00", "-8.00"};
        // The client variant posts a return's discount too, out of the
        // margin with its VAT share apart, and the cost is of the amount
        // given back; the named buyer's receipt goes by that variant's rule.
        QTest::newRow("a return, its discount, the client variant") << "9.00" << -1 << 10 << false << true << true
                                                                    << QStringList{"-9.68", "-1.69", "0.00", "-7.25"};
    }
    void prodajaPoDrugojCeni()
    {
        QFETCH(QString, cena);
        QFETCH(int, kolicina);
        QFETCH(int, rabat);
        QFETCH(bool, nizaStopa);
        QFETCH(bool, prebijeno);
        QFETCH(bool, ustar);
        QFETCH(QStringList, salda);
        // 8,00 + 21 %: the shop holds item 1 at 9,68, item 2 at 4,72.
        prodavnica(Money::fromInt(8));
        if (QTest::currentTestFailed())
            return;
        app::opcije().OpcijaUstar = ustar;
        const QString s12 = test::MesecPoslovanja::kProdavnica;
        QCOMPARE(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = 1"), {s12}),
                 QStringLiteral("9.68"));
        QList<Stavka> stavke{{0, kolicina, *Money::parse(cena), rabat}};
        if (nizaStopa)
            stavke << Stavka{1, 2, *Money::parse(QStringLiteral("4.50")), 0};
        racunPoCeni(1, kDan1, QStringLiteral("0000"), 2, stavke);
        racunPoCeni(2, kDan1, test::MesecPoslovanja::sifraPartnera(0), 2, {{0, 1, *Money::parse(cena), 0}});
        if (QTest::currentTestFailed())
            return;
        prepisiDane({kDan1});
        if (QTest::currentTestFailed())
            return;

        master::Objekat obj(&f->con());
        obj.setObjekat(s12);
        const QString kontoObj = obj.KontoObj.trimmed(), kontoTrosak = obj.KontoTrosak.trimmed();
        QVERIFY(!kontoObj.isEmpty() && !kontoTrosak.isEmpty());
        // What the takings' order holds on the shop's accounts.
        const auto saldaNaloga = [&] {
            const QString sql = QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Nalog = '290331' AND "
                                               "Konto = ?");
            const auto saldo = [&](const QString& konto, bool potrazno) {
                const Money v = MojModul::NzIznos(f->con().scalar(sql, {konto}));
                return novac(potrazno ? -v : v);
            };
            return QStringList{saldo(kontoObj, true), saldo(QStringLiteral("4790") + s12, false),
                               saldo(QStringLiteral("47907") + s12, false), saldo(kontoTrosak, false)};
        };
        // The walk-in receipt's goods at the shop's price, as its stock gave them.
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(s.Izlaz * s.Cena) FROM RobnoStavke s JOIN Izlaz0 h ON h.Protokol = "
                                      "s.Protokol WHERE h.Broj = 1")),
                 salda[0]);

        knjiziPazare(false, true, prebijeno);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saldaNaloga(), salda);
        if (!prebijeno)
            QCOMPARE(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = '290331' AND Konto = ?"),
                           {kontoTrosak}),
                     salda[1]);
        // Posted again into the same order: the same lines.
        knjiziPazare(false, true, prebijeno);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saldaNaloga(), salda);
        // Posted again without the discharge: the sales wait for it on the
        // stock account, and with it once more.
        knjiziPazare(false, false, prebijeno);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saldaNaloga(), (QStringList{"0.00", "0.00", "0.00", "0.00"}));
        knjiziPazare(false, true, prebijeno);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saldaNaloga(), salda);
        QVERIFY2(m->glavnaKnjiga(), qPrintable(poruke()));
        QVERIFY(knjigeSeSlazu(QStringLiteral("the takings booked")));
    }

    // A type's two flags, ledger and VAT books, in each combination; on
    // every payment kind a walk-in receipt and one to a named buyer.  The
    // till posts a named buyer's sale of a ledger type itself and writes
    // its book row by the book flag; of a type kept out of the ledger it
    // writes the book row alone while the takings post the ledger lines,
    // and their book row leaves that sale out.  Every sale is in the ledger
    // once, and in the book and the return once unless its type is posted
    // by the till and kept out of the books.
    void vrstaVanKnjiga_data()
    {
        QTest::addColumn<int>("finansijsko");
        QTest::addColumn<int>("knjigaPdv");
        QTest::newRow("ledger and VAT book") << 1 << 1;
        QTest::newRow("ledger, no VAT book") << 1 << 0;
        QTest::newRow("VAT book, no ledger") << 0 << 1;
        QTest::newRow("neither") << 0 << 0;
    }
    void vrstaVanKnjiga()
    {
        QFETCH(int, finansijsko);
        QFETCH(int, knjigaPdv);
        prodavnica();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KFinansijsko = ?, KnjigaPDV = ? WHERE Promena = 205"),
                                 {finansijsko, knjigaPdv}));
        // The VAT accounts then hold a sale the books do not: no agreement to check.
        sveUKnjizi = finansijsko == 0 || knjigaPdv != 0;
        odmahUFinansijskom = finansijsko != 0;
        const QString kupac = test::MesecPoslovanja::sifraPartnera(0);
        int broj = 0;
        for (int placanje = 1; placanje <= 4; ++placanje) {
            racun(++broj, kDan1, QStringLiteral("0000"), placanje, {{0, 1}, {1, 1}});
            racun(++broj, kDan1, kupac, placanje, {{0, 2}, {2, 1}, {3, 1}}, finansijsko == 0 || knjigaPdv != 0);
            if (QTest::currentTestFailed())
                return;
        }
        prepisiDane({kDan1});
        if (QTest::currentTestFailed())
            return;
        knjiziPazare(false);
        if (QTest::currentTestFailed())
            return;
        svakaProdajaJednom(QStringLiteral("the takings posted"));
        // Posted again into the same order: replaced, not added.
        knjiziPazare(false);
        if (QTest::currentTestFailed())
            return;
        svakaProdajaJednom(QStringLiteral("the takings posted again"));
        glavnaKnjigaIPrijava();
    }

    // A year made when the template kept the till's retail invoice out of
    // the VAT books: its upgrade gives the type the flag, so a named
    // buyer's receipt then has its book row and its place in the return;
    // a second upgrade changes nothing.
    void racunMpUStarojGodini()
    {
        prodavnica();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KnjigaPDV = 0 WHERE Promena = 205")));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Verzija")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, '1.0.0', 0)")));
        QVERIFY(app::nadogradiRadnuBazu(f->con(), QStringLiteral("2025"), 1));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT VerzijaPrograma FROM Verzija WHERE Id = 1")).toString(),
                 QString::fromLatin1(db::programVersion()));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT KnjigaPDV FROM VrstePromena WHERE Promena = 205")).toInt(), 1);

        const QString kupac = test::MesecPoslovanja::sifraPartnera(0);
        racun(1, kDan1, kupac, 1, {{0, 2}, {1, 1}, {2, 1}});
        racun(2, kDan1, kupac, 2, {{0, 1}, {3, 1}});
        racun(3, kDan1, QStringLiteral("0000"), 2, {{0, 1}, {1, 1}});
        if (QTest::currentTestFailed())
            return;
        // Each named buyer's receipt has its own row.
        QCOMPARE(f->redovi(QStringLiteral("SELECT i.Partner FROM ira i JOIN Izlaz0 z ON z.Protokol = i.Protokol "
                                          "ORDER BY z.Broj")),
                 QStringList({kupac, kupac}));
        prepisiDane({kDan1});
        if (QTest::currentTestFailed())
            return;
        knjiziPazare(false);
        if (QTest::currentTestFailed())
            return;
        svakaProdajaJednom(QStringLiteral("the takings posted"));

        const QString knjiga = QStringLiteral("SELECT Tip, Protokol, Partner, IznosRn, PorObvez, PorPotr FROM ira "
                                              "ORDER BY Tip, Protokol");
        const QStringList pre = f->redovi(knjiga);
        QVERIFY(app::nadogradiRadnuBazu(f->con(), QStringLiteral("2025"), 1));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT KnjigaPDV FROM VrstePromena WHERE Promena = 205")).toInt(), 1);
        QCOMPARE(f->redovi(knjiga), pre);
        glavnaKnjigaIPrijava();
    }

    // A receipt whose day's takings are posted is not deleted: the ledger,
    // the book and the return hold its sale through the takings, which the
    // delete would leave behind.  A sale the till posted itself, and any
    // receipt of a day not posted, go as before, their postings with them.
    void brisanjeRacunaProknjizenogDana()
    {
        prodavnica();
        if (QTest::currentTestFailed())
            return;
        const QString kupac = test::MesecPoslovanja::sifraPartnera(0);
        racun(1, kDan1, QStringLiteral("0000"), 2, {{0, 1}, {1, 1}});
        racun(2, kDan1, kupac, 1, {{0, 1}});
        racun(3, kDan2, QStringLiteral("0000"), 2, {{0, 1}});
        if (QTest::currentTestFailed())
            return;
        prepisiDane({kDan1});
        if (QTest::currentTestFailed())
            return;
        knjiziPazare(false);
        if (QTest::currentTestFailed())
            return;
        const QString knjige = QStringLiteral("SELECT (SELECT COUNT(*) FROM tPromet) || '|' || (SELECT COUNT(*) FROM ira) "
                                              "|| '|' || (SELECT SUM(Ukupno) FROM Pazari)");
        const QString pre = f->con().scalar(knjige).toString();

        f->messages.clear();
        QVERIFY(!retail::kasa::brisiDokument(f->con(), 1, QStringLiteral("Račun MP")));
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Dokument nije moguće brisati jer je pazar dana 12.03.25 "
                                                                 "obj.%1 već proknjižen. Prodaju poništite povratom na neki "
                                                                 "kasniji dan.")
                                                      .arg(test::MesecPoslovanja::kProdavnica)});
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Broj = 1")), QStringLiteral("1.00"));
        QCOMPARE(f->con().scalar(knjige).toString(), pre);
        QVERIFY(knjigeSeSlazu(QStringLiteral("the delete refused")));

        // The named buyer's receipt the till posted, and the next day's.
        for (int broj : {2, 3}) {
            f->messages.clear();
            f->messages.answer(MsgYes);
            QVERIFY2(retail::kasa::brisiDokument(f->con(), broj, QStringLiteral("Račun MP")),
                     qPrintable(f->messages.texts().join(u'|')));
            QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Broj = ?"), {broj}), QStringLiteral("0.00"));
        }
        QVERIFY(knjigeSeSlazu(QStringLiteral("the receipts deleted")));
    }

    // Once a day's takings are posted the day is closed: no receipt is
    // begun on it, none of its sales is changed, none deleted, each refused
    // with its own message; and when whether it is posted cannot be read,
    // it is closed all the same.  The books stay as posted.
    void proknjizenDanJeZatvoren_data()
    {
        QTest::addColumn<int>("radnja");
        QTest::addColumn<bool>("citanjePada");
        const char* imena[] = {"new receipt", "changed receipt", "delete"};
        for (int r = 0; r < 3; ++r) {
            QTest::newRow(imena[r]) << r << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, its check's read failing").arg(QLatin1String(imena[r]))))
                << r << true;
        }
    }
    void proknjizenDanJeZatvoren()
    {
        QFETCH(int, radnja);
        QFETCH(bool, citanjePada);
        namespace kasa = retail::kasa;
        prodavnica();
        if (QTest::currentTestFailed())
            return;
        racun(1, kDan1, QStringLiteral("0000"), 2, {{0, 1}, {1, 1}});
        prepisiDane({kDan1});
        knjiziPazare(false);
        if (QTest::currentTestFailed())
            return;
        const QString s12 = test::MesecPoslovanja::kProdavnica;
        const QString knjige = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM Izlaz0) || '|' || (SELECT COUNT(*) FROM Izlaz) || '|' || (SELECT SUM(Kolicina) "
            "FROM Izlaz) || '|' || (SELECT COUNT(*) FROM tPromet) || '|' || (SELECT COUNT(*) FROM ira) || '|' || "
            "(SELECT SUM(Ukupno) FROM Pazari)");
        const QString pre = f->con().scalar(knjige).toString();
        // A read that fails: the takings' key cannot be read.
        if (citanjePada)
            QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Pazari RENAME COLUMN Protokol TO ProtokolX")));
        const QString dan = QStringLiteral("12.03.25 obj.") + s12;
        const QString sta[] = {QStringLiteral("dodati"), QStringLiteral("menjati"), QStringLiteral("brisati")};
        const QString poruka[] = {
            QStringLiteral("Dokument nije moguće dodati jer je pazar dana %1 već proknjižen. Prodaju unesite na neki "
                           "kasniji dan.")
                .arg(dan),
            QStringLiteral("Dokument nije moguće menjati jer je pazar dana %1 već proknjižen. Prodaju ispravite povratom "
                           "na neki kasniji dan.")
                .arg(dan),
            QStringLiteral("Dokument nije moguće brisati jer je pazar dana %1 već proknjižen. Prodaju poništite povratom "
                           "na neki kasniji dan.")
                .arg(dan)};

        f->messages.clear();
        f->messages.answer(MsgYes);
        ado::Recordset rs;
        QVERIFY(rs.open(retail::kasa::upitZaglavlja(), f->con(), ado::CursorType::Static, ado::LockType::Optimistic));
        rs.setUniqueTable(QStringLiteral("Izlaz0"));
        if (radnja == 0) {
            kasa::NoviBroj n;
            QVERIFY(kasa::noviDokument(f->con(), 205, s12, n));
            QVERIFY(rs.addNew());
            kasa::postaviNoviDokument(rs, n, 205, s12, kDan1);
            QCOMPARE(kasa::sacuvajZaglavlje(rs, true, s12), kasa::Upis::Odbijeno);
            QCOMPARE(rs.editMode(), ado::EditMode::Add);
        } else if (radnja == 1) {
            QVERIFY(rs.find(QStringLiteral("Broj = 1")) && !rs.eof());
            QVERIFY(rs.setValue(QStringLiteral("TekstPre"), QStringLiteral("ispravka")));
            QCOMPARE(kasa::sacuvajZaglavlje(rs, false, s12), kasa::Upis::Odbijeno);
            rs.cancelUpdate();
        } else {
            QVERIFY(!kasa::brisiDokument(f->con(), 1, QStringLiteral("Račun MP")));
        }
        QCOMPARE(f->messages.texts().size(), 1);
        if (citanjePada)
            QVERIFY2(f->messages.texts().first().startsWith(
                         QStringLiteral("Dokument nije moguće %1 jer nije moguće proveriti da li je pazar dana %2 već "
                                        "proknjižen.\n")
                             .arg(sta[radnja], dan)),
                     qPrintable(f->messages.texts().first()));
        else
            QCOMPARE(f->messages.texts().first(), poruka[radnja]);
        if (citanjePada)
            QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE Pazari RENAME COLUMN ProtokolX TO Protokol")));
        QCOMPARE(f->con().scalar(knjige).toString(), pre);
        QVERIFY(knjigeSeSlazu(QStringLiteral("the posted day's receipt refused")));

        // The next day is open: a receipt is begun on it.
        if (radnja == 0) {
            kasa::NoviBroj n;
            QVERIFY(kasa::noviDokument(f->con(), 205, s12, n));
            kasa::postaviNoviDokument(rs, n, 205, s12, kDan2);
            QCOMPARE(kasa::sacuvajZaglavlje(rs, true, s12), kasa::Upis::Sacuvano);
        }
    }
};

VRK_TEST_MAIN(TstDanPazara)
#include "tst_danpazara.moc"
