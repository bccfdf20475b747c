// The rules of a costing line on both databases: typing a line cell by cell
// through the price chain, the checks before a cell and a line are
// accepted, the footers, and leaving the lines with the header amounts
// filled from them or compared with them.
#include "testsupport/TestMain.h"
#include "CelijeTest.h"
#include "KalkulacijaFixture.h"

#include "costing/engine/ArtikalStavke.h"
#include "costing/engine/IzlazIzStavki.h"
#include "costing/engine/IzmenaKoloneStavke.h"
#include "costing/engine/PakovanjeStavke.h"
#include "costing/engine/PodnozjeStavki.h"
#include "costing/engine/ProveraStavke.h"
#include "costing/engine/StopaUlaznogPdv.h"
#include "costing/engine/StrukturaStavki.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>

using namespace vrk;
using costing::Kalkulacija;
namespace kol = costing::kolona;

namespace {

// The text must be a number with a decimal point, since the parsed result is dereferenced
// unchecked. Amounts are given as text so that they do not pass through a double.
Money m(const char* t) { return *Money::parse(QString::fromLatin1(t)); }

} // namespace

// The tests run once per database dialect, and each starts on a fresh fixture built in init. The
// usual path is to fill a CelijeTest, which stands in for the grid's cells, pass it through the
// costing rules together with a Kalkulacija, and then compare the cells, the engine and, where
// lines are written, the tables.
class TstKalkStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    const QDate dan = QDate(2025, 3, 10);

    // True on the PostgreSQL run. Tests that depend on arithmetic or engine rules and not on the
    // database skip themselves then, so they run on the other dialect alone.
    bool samoJednom() { return f->postgres(); }

    // Runs after the fixture's own preparation. It adds the 7 % tariff P2 and two articles, 10 on
    // tariff P1 and 11 on P2. Their prices are all zero, so a price that turns up in a line must
    // come from the typed cells or from rows a test adds itself.
    bool pripremi()
    {
        app::appState().Godina = QStringLiteral("2025");
        return f->izvrsi({
            QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                           "VALUES ('P2', 'Niza', 7, 7, 0)"),
            QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) "
                           "VALUES ('P2', 7, '2000-01-01 00:00:00', NULL)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, "
                           "Grama, Carina, Barkod) VALUES (10, '001000', 'Ulje', 'l', 'P1', 0, 0, 0, 0, 0, '3870001')"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, FakCena, "
                           "Grama, Carina) VALUES (11, '001100', 'Hljeb', 'kom', 'P2', 0, 0, 0, 0, 0)"),
        });
    }

    // A retail costing of type 105 for shop 02 with the input VAT entered
    // into the book at 21 % and 7 %.
    bool zaglavlje(int broj, const QVariant& iznos)
    {
        // The amount is a parameter because its state decides what leaving the lines does: 0 is
        // filled from the lines, another amount is compared with them, and NULL is left alone.
        return f->con().execute(
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, IznosPDV, "
                           "IznosPDV2, StopaPDV, StopaPDV2, TipkPDV, TipuPDV, CeneFazno, Knjizeno) "
                           "VALUES (?, 105, ?, ?, '02', '0001', ?, 0, 0, 21, 7, 1, 1, 0, 0)"),
            {broj, QStringLiteral("1/%1").arg(broj), dan, iznos});
    }

    // The line as the grid writes it.
    bool upisi(const test::CelijeTest& c)
    {
        // The values are bound by position, so this list of columns must keep the same order and
        // length as the 17 question marks below; Knjizeno is the literal 0 at the end. The cell
        // called Grama goes to the column Gramaza. Name, unit and barcode are not written here,
        // which leaves them for DopuniNaziveStavki to complete.
        QVariantList v;
        for (int k : {kol::Broj, kol::RedBroj, kol::Sifra, kol::Tarifa, kol::Stopa, kol::StopaPDV, kol::Kolicina,
                      kol::FakCena, kol::Rabat, kol::ZavTrosakPr, kol::MarzaPr, kol::Cena, kol::NabCena, kol::Taksa,
                      kol::Komada, kol::Grama, kol::PrCenaKom})
            v << c.vrednost(k);
        return f->con().execute(
            QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, FakCena, Rabat, "
                           "ZavTrosakPr, MarzaPr, Cena, NabCena, Taksa, Komada, Gramaza, PrCenaKom, Knjizeno) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            v);
    }

    // Types the cells in order, each through the after-change rules.
    static void kucaj(Kalkulacija& k, test::CelijeTest& c, const costing::UsloviStavke& u,
                      const QList<QPair<int, QString>>& unos)
    {
        for (const auto& [kolona, tekst] : unos) {
            // The check takes v by reference and may change it, as it does with the sign of a
            // return's quantity. The cell therefore gets v after the check, and the after-change
            // rules come last because they read the cell.
            QVariant v = tekst;
            QVERIFY(costing::PrihvatiIzmenuKolone(k, kolona, v, u, false));
            c.postavi(kolona, v);
            costing::IzmenaKoloneStavke(k, c, kolona, u);
        }
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        // The shared run state points at the connection of the current fixture. Since a new
        // fixture is made for each test, it has to be set again here, before the preparation that
        // follows.
        db::runState().conSisBaza = &f->con();
        QVERIFY(f->pripremi());
        QVERIFY(pripremi());
    }
    void cleanup()
    {
        // The shared article object is let go while the fixture and its connection still exist.
        // Rights and switches are global, so they go back to their defaults here; otherwise a
        // right granted in one test would change the outcome of the next.
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        f.reset();
    }

    // Two lines typed cell by cell, then leaving them fills the header.
    void linesTypedAndLeft()
    {
        QVERIFY(zaglavlje(1, 0));
        auto k = f->vezi(105, QStringLiteral("02"), 1, dan);
        QVERIFY(k);
        k->bStruktura06 = true;
        ado::Recordset rs0;
        // The header is opened for updating because the same recordset is used three times: for
        // the VAT rates, for the filled amounts written back, and for the comparison afterwards.
        QVERIFY(rs0.open(QStringLiteral("SELECT * FROM KalkMP0 WHERE Broj = 1"), f->con(), ado::CursorType::Static,
                         ado::LockType::Optimistic));
        costing::ZaglavljeArtikla z;
        z.Objekat = QStringLiteral("02");
        z.stope = {rs0.value(QStringLiteral("TipuPDV")), rs0.value(QStringLiteral("StopaPDV")),
                   rs0.value(QStringLiteral("StopaPDV2")), rs0.value(QStringLiteral("StopaPDV3"))};
        z.Knjizeno = rs0.value(QStringLiteral("Knjizeno"));
        costing::UsloviStavke u{105, 1, true};
        // Passed by reference to the line check, which raises it when it numbers an accepted line.
        // It must live outside the loop for the second line to become number 2.
        qint32 maxRedBroj = 0;

        struct Red { const char* artikal; QList<QPair<int, QString>> unos; const char* cena; double ulPdv; float marza; };
        // The first price is 100 less 10 % = 90, plus 20 % margin = 108, times 1.21 = 130.68. The
        // second is 10 plus 30 % = 13, times 1.07 = 13.91. The second line types a discount of 0
        // on purpose, to replace the 10 it takes over from the first.
        const QList<Red> redovi = {
            {"001000", {{kol::Kolicina, "5"}, {kol::FakCena, "100"}, {kol::Rabat, "10"}, {kol::MarzaPr, "20"}},
             "130.68", 21, 20},
            {"001100", {{kol::Kolicina, "3"}, {kol::FakCena, "10"}, {kol::Rabat, "0"}, {kol::MarzaPr, "30"}},
             "13.91", 7, 30},
        };
        for (int i = 0; i < redovi.size(); ++i) {
            const Red& r = redovi[i];
            test::CelijeTest c;
            costing::NoviRedStavke(*k, c);
            if (i == 1) {
                // The next line starts from the discount and margin of the last.
                QCOMPARE(c.broj(kol::Rabat), 10.0);
                QCOMPARE(c.broj(kol::MarzaPr), 20.0);
            }
            // The shared article is set to the chosen code first, and the line is then filled with
            // that article's data; the tariff found there decides the input VAT rate checked
            // below.
            master::cArtikal()->setArtikal(QLatin1String(r.artikal));
            costing::PopuniStavkuArtikla(*k, c, u, z, QLatin1String(r.artikal));
            kucaj(*k, c, u, r.unos);
            QCOMPARE(c.iznos(kol::Cena), m(r.cena));
            QCOMPARE(c.broj(kol::StopaPDV), r.ulPdv);
            // This check comes after the typing and before the write, because it gives the line
            // its number and the margin that upisi then stores.
            const costing::ProveraReda p = costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj);
            QVERIFY(p.ispravan);
            QCOMPARE(c.broj(kol::RedBroj), double(i + 1));
            QCOMPARE(float(c.broj(kol::MarzaPr)), r.marza);
            QCOMPARE(c.polja.value(QStringLiteral("Artikal")).toString(), QLatin1String(r.artikal));
            QVERIFY(upisi(c));
        }
        QCOMPARE(f->messages.shown().size(), 0);

        // Leaving: every line recomputed, the footers, the header filled.
        QVERIFY(k->Recordset()->requery());
        k->setDatum(dan);
        k->setKnjizeno(false);
        QVERIFY(k->UpdateAll(true));
        // The totals are quantity times price over both lines: 5 x 100 + 3 x 10 = 530 before
        // discount, 5 x 10 = 50 discount, and 5 x 130.68 + 3 x 13.91 = 695.13 at selling prices.
        const costing::PodnozjeStavki p = costing::IzracunajPodnozje(*k, true);
        QCOMPARE(p.kolicina, QStringLiteral("8"));
        QCOMPARE(p.fakCena, QStringLiteral("530,00"));
        QCOMPARE(p.rabat, QStringLiteral("50,00"));
        QCOMPARE(p.cena, QStringLiteral("695,13"));
        QCOMPARE(p.maxRedBroj, 2);
        // Leaving the lines works in two steps. IzlazIzStavki only decides, returning header
        // changes and messages, and UpisiZaglavljeStavki writes the changes to the header row.
        const costing::IshodIzlaza ishod = costing::IzlazIzStavki(costing::ProcitajZaglavljeStavki(rs0), *k, false);
        QVERIFY(ishod.poruke.isEmpty());
        QVERIFY(costing::UpisiZaglavljeStavki(rs0, ishod));
        auto zag = [&](const char* ime) {
            return MojModul::ZaokruziIznos(
                f->con().scalar(QStringLiteral("SELECT %1 FROM KalkMP0 WHERE Broj = 1").arg(QLatin1String(ime))), 4);
        };
        // The net value is 530 - 50 = 480, of which 450 is taxed at 21 % = 94.50 and 30 at 7 % =
        // 2.10. Together that makes 576.60.
        QCOMPARE(zag("Iznos"), m("576.60"));
        QCOMPARE(zag("IznosPDV"), m("94.50"));
        QCOMPARE(zag("IznosPDV2"), m("2.10"));
        for (const auto& [red, pdr, r, marza] : {std::tuple{1, "94.50", "113.40", "90"}, {2, "2.10", "2.73", "9"}}) {
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, red, QStringLiteral("pdr_izn")), m(pdr));
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, red, QStringLiteral("r_izn")), m(r));
            QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, red, QStringLiteral("Marza")), m(marza));
        }

        // The next time the lines are left they are compared instead.
        QVERIFY(rs0.requery());
        QVERIFY(costing::IzlazIzStavki(costing::ProcitajZaglavljeStavki(rs0), *k, false).izmene.isEmpty());

        // Names completed from the articles.
        QVERIFY(costing::DopuniNaziveStavki(f->con(), QStringLiteral("KalkMP"), 1));
        QCOMPARE(f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("Naziv")).toString(), QStringLiteral("Ulje"));
        QCOMPARE(f->kolona(QStringLiteral("KalkMP"), 1, 2, QStringLiteral("Jm")).toString(), QStringLiteral("kom"));
        QCOMPARE(f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("Barkod")).toString(),
                 QStringLiteral("3870001"));
    }

    // The header compared with the lines' totals.
    void leavingComparisons_data()
    {
        QTest::addColumn<bool>("pdvAktivan");
        QTest::addColumn<bool>("pumpa");
        QTest::addColumn<bool>("fazno");
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("iznosPdv");
        QTest::addColumn<QString>("stavke");   // the lines' invoice value
        QTest::addColumn<QString>("porezDob"); // the lines' general-rate VAT
        QTest::addColumn<QString>("poruke");   // first letters of the messages
        // The header amount less its VAT is held against the lines' value: 1000 - 170 = 830, so
        // 830.40 passes and 830.60 warns.
        QTest::newRow("0.40 passes") << false << false << false << "1000" << "170" << "830.40" << "0" << "";
        QTest::newRow("0.60 warns") << false << false << false << "1000" << "170" << "830.60" << "0" << "B";
        QTest::newRow("pump 5.00") << false << true << false << "1000" << "170" << "835.00" << "0" << "";
        QTest::newRow("pump 5.01") << false << true << false << "1000" << "170" << "835.01" << "0" << "B";
        // The pump switch is on in the phased rows too, yet a difference of 0.51 already warns:
        // phased prices do not get the wider allowance of the pump rows above. The message is also
        // a different one.
        QTest::newRow("phased 0.50") << false << true << true << "500.50" << "0" << "500.00" << "0" << "";
        QTest::newRow("phased 0.51") << false << true << true << "500.51" << "0" << "500.00" << "0" << "A";
        // Here the second VAT of 2.10 counts as well: 576.60 - 94.00 - 2.10 = 480.50 against 480,
        // just within the limit. In the next row 576.09 - 93.99 - 2.10 is exactly 480, so the 0.51
        // missing from the general-rate VAT is the one thing left to report. The last row repeats
        // those numbers with the VAT check switched off.
        QTest::newRow("VAT 0.50 off") << true << false << false << "576.60" << "94.00" << "480" << "94.50" << "";
        QTest::newRow("VAT 0.51 off") << true << false << false << "576.09" << "93.99" << "480" << "94.50" << "V";
        QTest::newRow("VAT unchecked") << false << false << false << "576.09" << "93.99" << "480" << "94.50" << "";
    }
    void leavingComparisons()
    {
        if (samoJednom())
            QSKIP("arithmetic only");
        QFETCH(bool, pdvAktivan);
        QFETCH(bool, pumpa);
        QFETCH(bool, fazno);
        QFETCH(QString, iznos);
        QFETCH(QString, iznosPdv);
        QFETCH(QString, stavke);
        QFETCH(QString, porezDob);
        QFETCH(QString, poruke);
        app::opcije().PdvAktivan = pdvAktivan;
        app::prekidaci().Pumpa = pumpa;
        auto k = Kalkulacija::napravi();
        QVERIFY(k);
        k->bStruktura06 = true;
        // The 100 added here is taken off again as discount in the next line, so the lines' net
        // value equals the one in the data row. A comparison that forgot the discount would be off
        // by 100.
        k->IznosFaktura0 = *Money::parse(stavke) + Money::fromInt(100);
        k->IznosRabat = Money::fromInt(100);
        k->IznosPorezDob = *Money::parse(porezDob);
        k->IznosPorezDob2 = m("2.10");
        // The pump's fees are taken off the header amount.
        k->IznosTakse = pumpa ? m("10") : Money();
        costing::ZaglavljeStavki z;
        z.Iznos = QVariant::fromValue(*Money::parse(iznos));
        z.IznosPDV = *Money::parse(iznosPdv);
        // The header's second VAT follows the lines' 2.10 in the VAT rows and is zero in the
        // others. Those others run with PdvAktivan off, so that difference gives no message.
        z.IznosPDV2 = porezDob == QLatin1String("0") ? Money() : m("2.10");
        z.CeneFazno = fazno;
        z.Objekat = QStringLiteral("1");
        z.Datum = dan;
        const costing::IshodIzlaza r = costing::IzlazIzStavki(z, *k, false);
        QVERIFY(r.izmene.isEmpty());
        // Each message is reduced to one letter and the letters are joined in order, so an extra
        // or a missing message shows up as well. Whatever matches neither of the first two
        // patterns counts as B.
        QString slova;
        for (const QString& p : r.poruke)
            slova += p.startsWith(QLatin1String("Iznos ulaznog")) ? QLatin1Char('V')
                     : p.contains(QLatin1String("kalkulacije. Dokument se")) ? QLatin1Char('A')
                                                                           : QLatin1Char('B');
        QCOMPARE(slova, poruke);
        if (poruke == QLatin1String("V"))
            QCOMPARE(r.poruke.first(),
                     QStringLiteral("Iznos ulaznog PDV PO OPŠTOJ STOPI (93,99) koji ste uneli u fakturi ne odgovara "
                                    "iznosu ulaznog PDV po stavkama kalkulacije (94,50)!"));
        // The full text is checked for the 830.60 row alone. It shows that the amounts appear
        // without trailing zeros, 830,6 and 830, and that the header side is given after its VAT
        // is taken off.
        if (iznos == QLatin1String("1000") && poruke == QLatin1String("B") && !pumpa)
            QCOMPARE(r.poruke.first(),
                     QStringLiteral("Dokument nije kompletiran ili niste uneli fakturnu vrednost u zaglavlje "
                                    "kalkulacije. \r\nDokument se ne moze knjiziti dok se ovo ne ispravi! \r\n"
                                    "Iznos unetih stavki: 830,6\r\nIznos unetog računa: 830"));
    }

    // A transfer takes its lines at supplier prices and no VAT; an empty
    // header amount is neither filled nor compared.
    void leavingTransferAndEmptyAmount()
    {
        if (samoJednom())
            QSKIP("arithmetic only");
        auto k = Kalkulacija::napravi();
        k->bStruktura06 = true;
        // The three amounts are chosen to tell apart which one is used. The expected 480.00 is
        // IznosFaktura0 rounded to two decimals; neither the discount of 50 nor the 999 plays a
        // part.
        k->IznosFaktura0 = m("480.004");
        k->IznosRabat = m("50");
        k->IznosFaktura = m("999");
        costing::ZaglavljeStavki z;
        z.Iznos = QVariant::fromValue(m("1000"));
        z.IznosPDV = m("170");
        // With the transfer flag set, the header amount of 1000 is replaced although it is not
        // empty, and nothing is compared.
        const costing::IshodIzlaza prenos = costing::IzlazIzStavki(z, *k, true);
        QVERIFY(prenos.poruke.isEmpty());
        QCOMPARE(prenos.izmene.first().first, QStringLiteral("Iznos"));
        QCOMPARE(prenos.izmene.first().second.value<Money>(), m("480.00"));
        QStringList imena;
        // The VAT fields that follow must all be set to zero, and their names are expected in
        // exactly this order.
        for (const auto& [ime, v] : prenos.izmene)
            if (ime != QLatin1String("Iznos")) {
                imena << ime;
                QCOMPARE(MojModul::NzBroj(v), 0.0);
            }
        QCOMPARE(imena, (QStringList{"StopaPDV", "IznosPDV", "StopaPDV2", "IznosPDV2", "TipkPDV", "TipuPDV"}));

        z.Iznos = QVariant();
        const costing::IshodIzlaza prazno = costing::IzlazIzStavki(z, *k, false);
        QVERIFY(prazno.izmene.isEmpty());
        QVERIFY(prazno.poruke.isEmpty());
    }

    // A transfer out of the shop takes its supplier price from the shop's
    // average (0,80), not the article's last one (0,60): the margin shown
    // while the line is typed is the one the line keeps once the costing
    // recomputes its lines, 0,86 with 7 % VAT being no margin worth a
    // figure on 0,80.
    void shopTransferMarginAsStored()
    {
        // The stock rows give 17 pieces worth 13.6, an average of 0.80. The net selling price is
        // 0.86 / 1.07 = 0.8037, which is practically no margin on 0.80, while on the article's own
        // 0.60 it would be about 34 %. A wrong source of the supplier price therefore shows at
        // once in the margin.
        QVERIFY(f->izvrsi({
            QStringLiteral("UPDATE Artikli SET FakCena = 0.6, NabCena = 0.6, Cena = 0.8 WHERE Sifra = 11"),
            QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument) "
                           "VALUES (900, 900, 105, '02', '2025-03-01', 'U-900')"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, ProdCena, "
                           "NabCena) VALUES (900, 1, '02', 11, 17, 0, 0.86, 0.86, 0.8)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena, NabavnaVrednost, FakturnaCena) "
                           "VALUES ('02', 11, 17, 0.86, 0.8, 13.6, 0)"),
            QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, "
                           "TipkPDV, TipuPDV, CeneFazno, Knjizeno) VALUES (1, 111, 'PRM-1', '2025-03-10', '02', '01', "
                           "'0001', 1, 1, 0, 0)"),
        }));
        auto k = f->vezi(111, QStringLiteral("02"), 1, dan);
        QVERIFY(k);
        costing::ZaglavljeArtikla z;
        z.Objekat = QStringLiteral("02");
        z.objekatPrenosa = QStringLiteral("02");
        costing::UsloviStavke u{111, 1, true};
        test::CelijeTest c;
        costing::NoviRedStavke(*k, c);
        master::cArtikal()->setArtikal(QStringLiteral("001100"));
        costing::PopuniStavkuArtikla(*k, c, u, z, QStringLiteral("001100"));
        QCOMPARE(c.iznos(kol::FakCena), m("0.80"));
        kucaj(*k, c, u, {{kol::Kolicina, "3"}});
        // The goods leave the shop, so the typed 3 has become -3 in the cell before the line is
        // checked and written.
        QCOMPARE(c.broj(kol::Kolicina), -3.0);
        qint32 maxRedBroj = 0;
        QVERIFY(costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj).ispravan);
        // The margin is remembered before the write, because it is to be compared with what
        // UpdateAll stores in the table afterwards.
        const double prikazana = c.broj(kol::MarzaPr);
        QVERIFY(upisi(c));
        QVERIFY(k->Recordset()->requery());
        k->setKnjizeno(false);
        QVERIFY(k->UpdateAll(true));
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("MarzaPr"))), prikazana);
        QCOMPARE(prikazana, 0.0);
    }

    // Quantities of returns are stored negative; a transfer may not take
    // more than the sending location holds unless the user may go below.
    void quantityRules()
    {
        if (samoJednom())
            QSKIP("no database work");
        auto k = f->vezi(108, QStringLiteral("01"), 1, dan);
        costing::UsloviStavke u{108, 1, true};
        // The sign is forced and not simply turned over: 5 becomes -5, but a quantity typed as -5
        // stays -5, and 0 stays 0.
        for (const auto& [unos, ocekivano] : {std::pair{"5", -5.0}, {"-5", -5.0}, {"0", 0.0}}) {
            QVariant v = QString::fromLatin1(unos);
            QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Kolicina, v, u, false));
            QCOMPARE(MojModul::NzBroj(v), ocekivano);
        }
        u.promena = 106;
        // Four pieces are on hand and ten are asked for. The last argument of the call decides
        // whether the stock is looked at: with true the quantity is refused with a message, with
        // false the same quantity passes.
        k->U_Zalihe = 4;
        QVariant v = QStringLiteral("10");
        QVERIFY(!costing::PrihvatiIzmenuKolone(*k, kol::Kolicina, v, u, true));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Nemate dovoljno na zalihama na objektu za prenos, na zalihama imate: 4,00"));
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Kolicina, v, u, false));
        QVariant nula = QStringLiteral("0");
        // Zero passes the stock check, and with the superuser right so does the quantity refused
        // above. The count of one message below confirms that neither call said anything.
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Kolicina, nula, u, true));
        app::prava().PravoSuperuser = true;
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Kolicina, v, u, true));
        QCOMPARE(f->messages.shown().size(), 1);

        // Empty tariff and article id are refused; the name only when typed.
        QVariant prazno = QStringLiteral("  ");
        QVERIFY(!costing::PrihvatiIzmenuKolone(*k, kol::Tarifa, prazno, u, false));
        QVERIFY(!costing::PrihvatiIzmenuKolone(*k, kol::Sifra, prazno, u, false));
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Naziv, prazno, u, false));
        k->bUnosNaziva = true;
        QVERIFY(!costing::PrihvatiIzmenuKolone(*k, kol::Naziv, prazno, u, false));
    }

    // A changed selling price of an article in stock is confirmed.
    void priceChangeQuestion()
    {
        if (samoJednom())
            QSKIP("no database work");
        app::opcije().Zabrana = true;
        auto k = f->vezi(105, QStringLiteral("02"), 1, dan);
        master::clsArtikal* a = master::cArtikal();
        k->setKArtikal(a);
        a->setArtikal(QStringLiteral("001000"));
        // Price and stock are set by hand after the article is chosen, since its own row has a
        // price of 0. The engine was given this same object, so it sees the values.
        a->cena = m("12.5");
        a->Zalihe = 3;
        costing::UsloviStavke u{105, 1, false};
        QVariant v = QStringLiteral("13");
        // The reply must be set before the call, as the question is asked and answered inside it.
        // No refuses the new price and Yes lets it through.
        f->messages.answer(MsgNo);
        QVERIFY(!costing::PrihvatiIzmenuKolone(*k, kol::Cena, v, u, false));
        QCOMPARE(f->messages.last().text, QStringLiteral("Promenili ste prodajnu cenu, dosadašnja cena je 12,500 Ako "
                                                         "ste sigurni da je nova cena ispravna pritisnite dugme Da"));
        f->messages.answer(MsgYes);
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Cena, v, u, false));
        QCOMPARE(f->messages.shown().size(), 2);
        // No question for an unchanged price, an article without stock or a
        // location priced at purchase prices.
        QVariant isti = QVariant::fromValue(m("12.5"));
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Cena, isti, u, false));
        a->Zalihe = 0;
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Cena, v, u, false));
        // Stock is put back first, so that the silence that follows comes from the location's
        // price type and not from an empty stock. The message count stays at the 2 from the
        // questions above.
        a->Zalihe = 3;
        k->cObj->TipCeneObj = 1;
        QVERIFY(costing::PrihvatiIzmenuKolone(*k, kol::Cena, v, u, false));
        QCOMPARE(f->messages.shown().size(), 2);
    }

    // The line check before writing: numbering, required cells, the price
    // the engine holds filling an empty cell, and the question that drops it.
    void lineCheck()
    {
        if (samoJednom())
            QSKIP("no database work");
        auto k = f->vezi(105, QStringLiteral("02"), 7, dan);
        costing::UsloviStavke u{105, 7, true};
        qint32 maxRedBroj = 7;
        test::CelijeTest c;
        // The quantity of zero is what gets the line refused. The name is there because, with
        // names not being typed, a line without one would be let through before its cells are
        // looked at.
        c.postavi(kol::Kolicina, 0);
        c.postavi(kol::Naziv, QStringLiteral("Ulje"));
        f->messages.answer(MsgNo);
        costing::ProveraReda r = costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj, 3);
        QVERIFY(!r.ispravan);
        // The result names the cell to go back to, and odustao tells whether the user gave the
        // line up: No sets it, Yes leaves it clear for correcting the cell.
        QCOMPARE(r.kolona, int(kol::Kolicina));
        QVERIFY(r.odustao);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Neispravan unos! Prekontrolišite da li ste uneli sve potrebne podatke"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Stavke kalkulacije"));
        // A refused line takes no number: dropped, it leaves no gap.
        QCOMPARE(c.broj(kol::RedBroj), 0.0);
        QCOMPARE(maxRedBroj, 7);
        // The costing number and the operator passed as the last argument are filled in even
        // though the line was refused; the line number alone waits for acceptance.
        QCOMPARE(c.broj(kol::Broj), 7.0);
        QCOMPARE(c.broj(kol::Operater), 3.0);

        // The line that goes in takes the next number and keeps it; empty
        // prices take the engine's.
        c.postavi(kol::Kolicina, 2);
        c.postavi(kol::Tarifa, QStringLiteral("P1"));
        c.postavi(kol::Cena, 0);
        // The engine needs a tariff and a supplier price before it has anything to offer. The
        // check then fills the empty cells from it: 10 as the supplier price and the engine's own
        // selling price.
        k->setTarifa(QStringLiteral("P1"));
        QVERIFY(k->setFakCena(m("10")));
        r = costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj);
        QVERIFY(r.ispravan);
        QCOMPARE(c.broj(kol::RedBroj), 8.0);
        QCOMPARE(c.iznos(kol::FakCena), m("10"));
        QVERIFY(!c.iznos(kol::Cena).isZero());
        QCOMPARE(c.iznos(kol::Cena), k->cena());

        // An empty tariff is to be corrected; the user goes on.
        c.postavi(kol::Tarifa, QString());
        f->messages.answer(MsgYes);
        r = costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj);
        QVERIFY(!r.ispravan);
        QCOMPARE(r.kolona, int(kol::Tarifa));
        QVERIFY(!r.odustao);

        // A valid line gives its shown price to the engine: the margin
        // follows, 14.52 / 1.21 = 12 on 10.
        c.postavi(kol::Tarifa, QStringLiteral("P1"));
        c.postavi(kol::Cena, QStringLiteral("14,52"));
        r = costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj);
        QVERIFY(r.ispravan);
        QCOMPARE(c.broj(kol::MarzaPr), 20.0);
        QCOMPARE(k->cena(), m("14.52"));

        // Nothing in the engine to fill an empty supplier price with.
        auto prazan = f->vezi(105, QStringLiteral("02"), 7, dan);
        c.postavi(kol::FakCena, 0);
        f->messages.answer(MsgYes);
        r = costing::ProveriStavkuPreUpisa(*prazan, c, u, maxRedBroj);
        QCOMPARE(r.kolona, int(kol::FakCena));
        QCOMPARE(f->messages.shown().size(), 3);

        // Without typed names a line without a name is not checked further.
        test::CelijeTest bez;
        bez.postavi(kol::Kolicina, 1);
        QVERIFY(costing::ProveriStavkuPreUpisa(*k, bez, u, maxRedBroj).ispravan);
        // The earlier line kept its 8 through the repeated checks, so the next free number is 9.
        QCOMPARE(bez.broj(kol::RedBroj), 9.0);
    }

    void packages()
    {
        if (samoJednom())
            QSKIP("no database work");
        auto k = f->vezi(105, QStringLiteral("02"), 1, dan);
        test::CelijeTest c;
        c.postavi(kol::Kolicina, QStringLiteral("3"));
        c.postavi(kol::FakCena, QStringLiteral("54,00"));
        // The supplier price cell holds the value of the whole line here: 3 packages of 12 make 36
        // pieces, and 54 / 36 = 1.5 apiece. The new values go into the engine as well as the
        // cells, so the two stay in step.
        QVERIFY(costing::PretvoriPakovanje(*k, c, 12));
        QCOMPARE(c.iznos(kol::Kolicina), m("36"));
        QCOMPARE(c.iznos(kol::FakCena), m("1.5"));
        QCOMPARE(k->Kolicina(), 36.0f);
        QCOMPARE(k->FakCena(), m("1.5"));
        // An empty, non-numeric, zero or negative quantity, or a package size of 0, means no
        // conversion. The price cell is compared as text to show that it was not even rewritten.
        for (const auto& [kolicina, pakovanje] :
             {std::pair{"", 12.0}, {"abc", 12.0}, {"0", 12.0}, {"-2", 12.0}, {"3", 0.0}}) {
            test::CelijeTest n;
            n.postavi(kol::Kolicina, QString::fromLatin1(kolicina));
            n.postavi(kol::FakCena, QStringLiteral("54"));
            QVERIFY(!costing::PretvoriPakovanje(*k, n, pakovanje));
            QCOMPARE(n.tekst(kol::FakCena), QStringLiteral("54"));
        }
    }

    void footers()
    {
        if (samoJednom())
            QSKIP("no database work");
        // A difference of exactly 0.05 is still accepted in both directions; 0.06 is reported.
        QVERIFY(!costing::OdstupaVrednostKomada(m("100.05"), m("100")));
        QVERIFY(costing::OdstupaVrednostKomada(m("100.06"), m("100")));
        QVERIFY(!costing::OdstupaVrednostKomada(m("99.95"), m("100")));
        QVERIFY(costing::OdstupaVrednostKomada(m("99.94"), m("100")));
        // A costing without lines shows the zero totals.
        auto k = f->vezi(105, QStringLiteral("02"), 99, dan);
        const costing::PodnozjeStavki p = costing::IzracunajPodnozje(*k, false);
        QCOMPARE(p.kolicina, QStringLiteral("0"));
        QCOMPARE(p.fakCena, QStringLiteral("0,00"));
        QCOMPARE(p.prCenaKom, QStringLiteral("0,00"));
        QVERIFY(!p.prCenaKomCrveno);
        QCOMPARE(p.maxRedBroj, 0);
    }

    void inputVatRate()
    {
        if (samoJednom())
            QSKIP("no database work");
        // The header carries the VAT type followed by its three rates. A tariff rate found among
        // them, or a rate of 0, is returned as it is, while an unknown rate such as 10 falls back
        // to the first one, 21.
        const costing::StopeZaglavlja z{1, 21, 7, 15};
        for (const auto& [stopa, ocekivano] :
             {std::pair{21.0f, 21.0f}, {7.0f, 7.0f}, {15.0f, 15.0f}, {0.0f, 0.0f}, {10.0f, 21.0f}})
            QCOMPARE(costing::StopaUlaznogPdv(z, stopa, 15), ocekivano);
        // The last argument names the tariff rate that stands for the header's third rate: when
        // the line's rate of 10 equals it, the result is 15 and not the fallback of 21.
        QCOMPARE(costing::StopaUlaznogPdv(z, 10, 10), 15.0f);
        // A VAT type of 0 or NULL gives no input VAT. A NULL first rate does the same, even for a
        // line at 7 % that would match the second.
        QCOMPARE(costing::StopaUlaznogPdv({0, 21, 7, 15}, 21, 15), 0.0f);
        QCOMPARE(costing::StopaUlaznogPdv({QVariant(), 21, 7, 15}, 21, 15), 0.0f);
        QCOMPARE(costing::StopaUlaznogPdv({1, QVariant(), 7, 15}, 7, 15), 0.0f);
    }

    // A boutique's wholesale costing keeps the retail price in step.
    void boutiqueRetailPrice()
    {
        if (samoJednom())
            QSKIP("no database work");
        app::opcije().Butik = true;
        app::opcije().MPCena = true;
        auto k = f->vezi(125, QStringLiteral("01"), 1, dan);
        k->setTarifa(QStringLiteral("P1"));
        QVERIFY(k->setKolicina(1));
        QVERIFY(k->setFakCena(m("80")));
        costing::UsloviStavke u{125, 1, false};
        test::CelijeTest c;
        c.postavi(kol::FakCena, QVariant::fromValue(m("80")));
        c.postavi(kol::Cena, QStringLiteral("100"));
        costing::IzmenaKoloneStavke(*k, c, kol::Cena, u);
        // The wholesale price of 100 gives 100 x 1.21 = 121 at retail, and 100 on a purchase price
        // of 80 is a margin of 25 %.
        QCOMPARE(c.iznos(kol::MPCena), m("121"));
        QCOMPARE(c.broj(kol::MarzaPr), 25.0);
        c.postavi(kol::MPCena, QStringLiteral("121"));
        // The engine is moved to 50 first, so the 100 expected below can only have been worked
        // back from the retail price, 121 / 1.21.
        k->setCena(m("50"));
        costing::IzmenaKoloneStavke(*k, c, kol::MPCena, u);
        QCOMPARE(c.iznos(kol::Cena), m("100"));
        QCOMPARE(k->cena(), m("100"));
        // Text that is no number leaves the wholesale price alone; the 7 shows that the cell is
        // not recalculated.
        c.postavi(kol::MPCena, QStringLiteral("abc"));
        c.postavi(kol::Cena, QStringLiteral("7"));
        costing::IzmenaKoloneStavke(*k, c, kol::MPCena, u);
        QCOMPARE(c.tekst(kol::Cena), QStringLiteral("7"));
    }

    // Supplier-side edits leave the shown price; in a location priced at
    // purchase prices the price follows the purchase price with no margin.
    void anchorAndPurchasePriceLocations()
    {
        if (samoJednom())
            QSKIP("no database work");
        auto k = f->vezi(105, QStringLiteral("02"), 1, dan);
        k->setTarifa(QStringLiteral("P1"));
        costing::UsloviStavke u{105, 1, false};
        test::CelijeTest c;
        // The order matters: the margin comes last, when quantity and supplier price are already
        // known, and it sets the price to 10 x 1.2 x 1.21 = 14.52. The comma puts the cell value
        // and its rule into one statement.
        for (const auto& [kolona, tekst] : {std::pair{int(kol::Kolicina), "2"}, {int(kol::FakCena), "10"},
                                            {int(kol::MarzaPr), "20"}})
            c.postavi(kolona, QString::fromLatin1(tekst)), costing::IzmenaKoloneStavke(*k, c, kolona, u);
        QCOMPARE(c.iznos(kol::Cena), m("14.52"));
        c.postavi(kol::FakCena, QStringLiteral("11"));
        costing::IzmenaKoloneStavke(*k, c, kol::FakCena, u);
        c.postavi(kol::Rabat, QStringLiteral("5"));
        costing::IzmenaKoloneStavke(*k, c, kol::Rabat, u);
        QCOMPARE(c.iznos(kol::Cena), m("14.52"));
        // The margin shown follows the shown price at once, as the write
        // stores it: 14.52 / 1.21 = 12 on 11 less 5 %.
        QCOMPARE(c.broj(kol::MarzaPr), 14.83);
        // Written, the same.
        qint32 maxRedBroj = 0;
        QVERIFY(costing::ProveriStavkuPreUpisa(*k, c, u, maxRedBroj).ispravan);
        QCOMPARE(c.broj(kol::MarzaPr), 14.83);
        QCOMPARE(c.iznos(kol::Cena), m("14.52"));

        auto n = f->vezi(105, QStringLiteral("05"), 1, dan);
        QVERIFY(costing::RadiPoNabavnimCenama(n->cObj.get()));
        n->setTarifa(QStringLiteral("P1"));
        test::CelijeTest d;
        // The margin of 20 is typed before the supplier price on purpose: it has to be gone once
        // the price is worked out as 10 x 1.21 = 12.10. A selling price typed by hand is put back
        // to the same figure.
        for (const auto& [kolona, tekst] : {std::pair{int(kol::Kolicina), "2"}, {int(kol::MarzaPr), "20"},
                                            {int(kol::FakCena), "10"}})
            d.postavi(kolona, QString::fromLatin1(tekst)), costing::IzmenaKoloneStavke(*n, d, kolona, u);
        QCOMPARE(d.broj(kol::MarzaPr), 0.0);
        QCOMPARE(d.iznos(kol::Cena), m("12.10"));
        d.postavi(kol::Cena, QStringLiteral("50"));
        costing::IzmenaKoloneStavke(*n, d, kol::Cena, u);
        QCOMPARE(d.iznos(kol::Cena), m("12.10"));

        // Hotels: only a warehouse priced at purchase prices.
        auto h = f->vezi(105, QStringLiteral("01"), 1, dan);
        master::Objekat* o = h->cObj.get();
        QVERIFY(!costing::RadiPoNabavnimCenama(o));
        // The hotel flag is combined with both price types, so that it is seen not to be enough by
        // itself. A missing location counts as not priced at purchase prices.
        o->Hotel = true;
        o->TipCeneObj = 1;
        QVERIFY(costing::RadiPoNabavnimCenama(o));
        o->TipCeneObj = 0;
        QVERIFY(!costing::RadiPoNabavnimCenama(o));
        QVERIFY(!costing::RadiPoNabavnimCenama(nullptr));
    }

    // Older books get the warehouse purchase price column, zeroed.
    void purchasePriceColumnAdded()
    {
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE StaraKalk (Broj INTEGER, RedBroj INTEGER)")}));
        // The table exists, yet the call returns false for this name; the same call succeeds for
        // KalkMP below.
        QVERIFY(!costing::DodajPoljeNCena(f->con(), QStringLiteral("StaraKalk")));
        // The lines table is rebuilt without NCena but with one row in it, to see what an existing
        // line gets in the new column.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkMP"),
                           QStringLiteral("CREATE TABLE KalkMP (Broj INTEGER, RedBroj INTEGER, Kolicina DOUBLE PRECISION)"),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Kolicina) VALUES (1, 1, 2)")}));
        QVERIFY(costing::DodajPoljeNCena(f->con(), QStringLiteral("KalkMP")));
        QCOMPARE(MojModul::NzBroj(f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("NCena"))), 0.0);
        // The numeric comparison above is followed by this one so that a stored 0 is told apart
        // from NULL. Adding the column a second time must succeed too, as the call can meet books
        // that already have it.
        QVERIFY(!f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("NCena")).isNull());
        QVERIFY(costing::DodajPoljeNCena(f->con(), QStringLiteral("KalkMP")));
        // A lines table without names is left alone.
        QVERIFY(costing::DopuniNaziveStavki(f->con(), QStringLiteral("KalkMP"), 1));
    }
};

VRK_TEST_MAIN(TstKalkStavke)
#include "tst_kalkstavke.moc"
