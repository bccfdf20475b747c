// The item object on both databases: lookups by code, id, barcode and the
// extra barcodes, clearing, price lists with and without VAT, tariffs and
// dated rates, purchase prices replayed from the goods card, stock, entry
// into a document line, and the upgrades of an older item table.
#include "testsupport/TestMain.h"
#include "master/items/ArtikalNadogradnje.h"
#include "master/items/clsArtikal.h"
#include "ArtikalFixture.h"

#include "core/session/PravaKorisnika.h"

#include <QtTest/QTest>

using namespace vrk;
using master::clsArtikal;

namespace {

Money m(const char* t)
{
    return *Money::parse(QString::fromLatin1(t));
}

Money celija(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
}

} // namespace

class TstArtikal : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    std::unique_ptr<clsArtikal> novi()
    {
        QString why;
        auto a = clsArtikal::napravi(&why);
        if (!a)
            qWarning("%s", qPrintable(why));
        return a;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::ArtikalFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        app::konfiguracija().DuzinaSifre = 6;
        app::konfiguracija().DajNule = true;
        app::prava() = app::PravaKorisnika{};
        QVERIFY(f->pripremiArtikle());
    }
    void cleanup()
    {
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void lookupsByCodeIdAndBarcode()
    {
        app::opcije().MPCena = true;
        auto a = novi();
        QVERIFY(a);
        QVERIFY(a->StatusRs);

        a->setArtikal(QStringLiteral(" 123 "));
        QCOMPARE(a->Sifra(), 1);
        QCOMPARE(a->Artikal(), QStringLiteral("000123"));
        QCOMPARE(a->NazivArtikla, QStringLiteral("Mleko 1l"));
        QCOMPARE(a->FakCena, m("1"));  // no invoice price: the purchase price
        QCOMPARE(a->Grama(), qint16(0));  // "KOM" has no grams

        a->setArtikal(QStringLiteral("000200"));
        QCOMPARE(a->Grama(), qint16(250));
        QCOMPARE(a->ZadnjaNabCena, m("8"));
        QCOMPARE(a->FakCena, m("9"));
        QCOMPARE(a->MpCena, m("12"));

        // Without zero-filling the short code is a miss; the purchase,
        // invoice and retail prices of the last item stay.
        app::konfiguracija().DajNule = false;
        a->setArtikal(QStringLiteral(" 123 "));
        QCOMPARE(a->Sifra(), 0);
        QCOMPARE(a->Artikal(), QStringLiteral("0"));
        QVERIFY(a->NazivArtikla.isEmpty());
        QCOMPARE(a->cena, Money());
        QCOMPARE(a->PrCena, Money());
        QCOMPARE(a->ZadnjaNabCena, m("8"));
        QCOMPARE(a->FakCena, m("9"));
        QCOMPARE(a->MpCena, m("12"));
        QCOMPARE(a->Tarifa(), QStringLiteral("0"));

        a->setArtikal(QStringLiteral("O'Brien"));
        QCOMPARE(a->Sifra(), 4);
        a->setArtikal(QStringLiteral("o'brien"));
        QCOMPARE(a->Sifra(), 4);

        a->setSifra(2);
        QCOMPARE(a->Artikal(), QStringLiteral("000200"));
        a->setSifra(999);
        QCOMPARE(a->Sifra(), 0);

        // A short barcode is a code; under Pluva an id.
        a->setBarkod(QStringLiteral("000200"));
        QCOMPARE(a->Sifra(), 2);
        app::opcije().OpcijaPluva = true;
        a->setBarkod(QStringLiteral("000005"));
        QCOMPARE(a->Sifra(), 5);
        // Pluva drops three leading zeros: 13 digits are sought as 10.
        a->setSifra(1);
        a->setBarkod(QStringLiteral("0001234567890"));
        QCOMPARE(a->Sifra(), 5);
        app::opcije().OpcijaPluva = false;

        a->setBarkod(QStringLiteral("8600000000017"));
        QCOMPARE(a->Sifra(), 1);
    }

    void extraBarcodesAndInactiveItems()
    {
        QVERIFY(f->izvrsi({QStringLiteral("CREATE TABLE Art3x (Bar_code VARCHAR(20), ID VARCHAR(20))"),
                           QStringLiteral("INSERT INTO Art3x VALUES ('5555555555555', '000123  ')")}));
        auto a = novi();
        QVERIFY(a);
        a->setBarkod(QStringLiteral("5555555555555"));
        QCOMPARE(a->Sifra(), 1);
        QCOMPARE(a->Barkod(), QStringLiteral("8600000000017"));
        a->setBarkod(QStringLiteral("9999999999999"));
        QCOMPARE(a->Sifra(), 0);

        a->setArtikal(QStringLiteral("000300"));
        QCOMPARE(a->Sifra(), 0);
        a->Reopen(true);
        a->setArtikal(QStringLiteral("000300"));
        QCOMPARE(a->Sifra(), 3);
        a->Reopen(false);
        a->setArtikal(QStringLiteral("000300"));
        QCOMPARE(a->Sifra(), 0);

        // Items added after the list was read (another window saved them)
        // are found at once by each key, with their prices; an inactive
        // one stays unknown to the list of active items.
        const struct
        {
            const char* red;
            int kljuc;  // 0 code, 1 id, 2 barcode
            const char* trazi;
            int sifra;
            double cena;
        } slucajevi[] = {
            {"(8, '000800', 'Novi', NULL, 2.5, 1)", 0, "000800", 8, 2.5},
            {"(12, '001200', 'Po sifri', NULL, 3.5, 1)", 1, "12", 12, 3.5},
            {"(13, '001300', 'Po barkodu', '8600000001304', 4.5, 1)", 2, "8600000001304", 13, 4.5},
            {"(11, '001100', 'Ugaseni', NULL, 1.5, 0)", 0, "001100", 0, 0},
        };
        for (const auto& c : slucajevi) {
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, Cena, Status) "
                                              "VALUES ")
                               + QLatin1String(c.red)}));
            const QString t = QLatin1String(c.trazi);
            if (c.kljuc == 0)
                a->setArtikal(t);
            else if (c.kljuc == 1)
                a->setSifra(t.toInt());
            else
                a->setBarkod(t);
            QCOMPARE(a->Sifra(), c.sifra);
            QCOMPARE(a->PrCena, Money::fromDouble(c.cena));
        }
    }

    void supplierAndPictureWriteTheHeldItem()
    {
        auto a = novi();
        QVERIFY(a);
        a->setSifra(2);
        // A form moving in the list must not redirect the write.
        a->Recordset()->moveFirst();
        a->setDobavljac(QStringLiteral("0012"));
        QVERIFY(a->setCarina(5.5f));
        a->setSlika(QStringLiteral("/slike/sir.png"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dobavljac FROM Artikli WHERE Sifra = 2")), QStringLiteral("0012"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Slika FROM Artikli WHERE Sifra = 2")), QStringLiteral("/slike/sir.png"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Carina FROM Artikli WHERE Sifra = 2")).toDouble(), 5.5);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Artikli WHERE Dobavljac IS NOT NULL")), QStringLiteral("1"));
        a->setSifra(0);
        QVERIFY(!a->setCarina(1));

        a->setObjekat(QStringLiteral("99"));
        QCOMPARE(f->panel.tekst, QStringLiteral("Objekat koji je unet ne postoji u šifarniku objekata. "));
        QCOMPARE(a->Objekat(), QStringLiteral("99"));
    }

    void priceListWithVat()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('VP', 'Osnovni', 1, 1)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('VP', 1, 121)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('VP', 2, 0)")}));
        auto a = novi();
        QVERIFY(a);
        QVERIFY(a->Cenovnik());
        QVERIFY(a->CenovnikSaPdv());
        a->setArtikal(QStringLiteral("000123"));
        QCOMPARE(a->StopaZb(), 21.0f);
        QCOMPARE(a->MpCena, m("121"));
        QCOMPARE(a->cena, m("100"));
        QCOMPARE(a->PrCena, m("100"));
        // No list is selected, so the found price is not marked.
        QVERIFY(!a->CenaPostojiUCenovniku());

        a->setObjekat(QStringLiteral("02"));
        a->setArtikal(QStringLiteral("000123"));
        QCOMPARE(a->cena, m("121"));
        QCOMPARE(a->PrCena, m("121"));

        // A price of 0 keeps the item's own.
        a->setArtikal(QStringLiteral("000200"));
        QCOMPARE(a->cena, m("10"));
        QCOMPARE(a->PrCena, m("10"));
        QVERIFY(!a->CenaPostojiUCenovniku());

        // Stock at a warehouse gives the same split.
        a->setObjekat(QStringLiteral("01"));
        a->setArtikal(QStringLiteral("000123"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', 1, 3, 2)")}));
        QVERIFY(a->Stanje());
        QCOMPARE(a->MpCena, m("121"));
        QCOMPARE(a->cena, m("100"));

        // A location with its own list: the mark follows a found price.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('K', 'Kasa', 0, 0)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('K', 1, 2.5)"),
                           QStringLiteral("UPDATE Objekat SET CenovnikID = 'K' WHERE Objekat = '02'")}));
        a->setObjekat(QStringLiteral("02"));
        QCOMPARE(a->CenovnikID(), QStringLiteral("K"));
        a->setArtikal(QStringLiteral("000123"));
        QCOMPARE(a->cena, m("2.5"));
        QVERIFY(a->CenaPostojiUCenovniku());
        // Back to a location without a list: price lists are off.
        a->setObjekat(QStringLiteral("01"));
        QVERIFY(!a->Cenovnik());
        a->setArtikal(QStringLiteral("000123"));
        QCOMPARE(a->cena, m("1.5"));
    }

    void tariffsAndRates()
    {
        app::appState().Godina = QStringLiteral("2012");
        auto a = novi();
        QVERIFY(a);
        QCOMPARE(a->PrerStopa(), 0.0f);
        a->setTarifa(QStringLiteral("X9"));
        QCOMPARE(a->Tarifa(), QStringLiteral("0"));
        QVERIFY(!a->TarifaIspravna());
        QCOMPARE(a->StopaZb(), 0.0f);
        a->setTarifa(QStringLiteral("P1"));
        QVERIFY(a->TarifaIspravna());
        QCOMPARE(a->StopaZb(), 17.0f);
        QCOMPARE(a->StopaR(), 17.0f);
        QVERIFY(a->Fazni());
        const struct
        {
            const char* tarifa;
            float stopa;
        } polovine[] = {{"P7", 8.0f}, {"P8", 8.0f}};
        for (const auto& p : polovine) {
            a->setTarifa(QLatin1String(p.tarifa));
            QCOMPARE(a->StopaZb(), p.stopa);
        }
        QCOMPARE(a->StopaS() + a->StopaZ() + a->StopaO() + a->PrerSStopa() + a->PrerOStopa() + a->PrerZStopa(), 0.0f);

        // From 2013 the dated rate on mDod decides; the same code keeps the
        // rates of the day they were loaded.
        app::appState().Godina = QStringLiteral("2024");
        a->mDod = QDate(2024, 3, 1);
        a->setTarifa(QStringLiteral("0"));
        a->setTarifa(QStringLiteral("P1"));
        QCOMPARE(a->StopaZb(), 21.0f);
        QCOMPARE(a->StopaR(), 21.0f);
        QVERIFY(qAbs(a->PrerStopa() - 0.1735537f) < 1e-6f);
        a->mDod = QDate(2010, 1, 1);
        a->setTarifa(QStringLiteral("P1"));
        QCOMPARE(a->StopaZb(), 21.0f);

        app::appState().Godina = QStringLiteral("2007");
        a->Tarifa0Na7();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Promena tarife poreza moguca je samo u 2006 godini")});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = 'P2'")), QStringLiteral("0"));
    }

    void purchasePriceReplay()
    {
        using L = test::ArtikalFixture::Linija;
        const QString p1 = QStringLiteral("0001");
        QVERIFY(f->dokument(1, QDate(2024, 1, 1), "01", p1, {L{2, 10, 0, 5}}));
        QVERIFY(f->dokument(2, QDate(2024, 1, 2), "01", p1, {L{2, 10, 0, 7}}));
        QVERIFY(f->dokument(3, QDate(2024, 1, 3), "01", p1, {L{2, 0, 5, 0}}));
        QVERIFY(f->dokument(4, QDate(2024, 1, 4), "01", p1, {L{2, 5, 0, 9, 5}}));
        QVERIFY(f->dokument(5, QDate(2024, 1, 5), "01", p1, {L{2, 0, 20, 0}}));
        QVERIFY(f->dokument(6, QDate(2024, 1, 6), "01", p1, {L{2, 4, 0, 8}}));
        auto a = novi();
        QVERIFY(a);
        a->setArtikal(QStringLiteral("000200"));
        const char* const ocekivano[] = {"5", "6", "6", "7", "7", "8"};
        for (int dan = 1; dan <= 6; ++dan) {
            a->mDod = QDate(2024, 1, dan);
            QCOMPARE(a->NabCena(QStringLiteral("01")).toString(4), m(ocekivano[dan - 1]).toString(4));
            QCOMPARE(a->NabCena().toString(4), m(ocekivano[dan - 1]).toString(4));
        }
        // The document being edited is left out.
        a->mDod = QDate(2024, 1, 2);
        QCOMPARE(a->NabCena(QStringLiteral("01"), 2), m("5"));
        QCOMPARE(a->NabCena(QStringLiteral("02")), Money());

        // A dropped card view is made again.
        QVERIFY(f->izvrsi({QStringLiteral("DROP VIEW KarticaArt")}));
        a->mDod = QDate(2024, 1, 6);
        QCOMPARE(a->NabCena(QStringLiteral("01")), m("8"));

        // Receipts from the 66 group and without a partner are no purchases.
        QVERIFY(f->dokument(7, QDate(2024, 1, 7), "01", QStringLiteral("6601"), {L{2, 1, 0, 50}}));
        QVERIFY(f->dokument(8, QDate(2024, 1, 7), "01", QString(""), {L{2, 1, 0, 60}}));
        QVERIFY(f->dokument(9, QDate(2024, 1, 7), "01", QVariant(QMetaType(QMetaType::QString)), {L{2, 1, 0, 70}}));
        a->mDod = QDate(2024, 1, 7);
        QCOMPARE(a->UlaznaCena(), m("8"));
        a->mDod = QDate(2024, 1, 2);
        QCOMPARE(a->UlaznaCena(), m("7"));
        QCOMPARE(a->NabCena(QStringLiteral("01")), m("6"));
        QCOMPARE(a->UlaznaCena(), m("7"));

        QCOMPARE(a->PoslednjaNabCena(QStringLiteral("01")), m("7"));
        a->mDod = QDate(2023, 12, 1);
        // Nothing up to the day: the first later receipt with a price.
        QVERIFY(a->PoslednjaNabCena(QStringLiteral("01")) > Money());

        // Plain average: 3 received at 3 with a value amount of 1.
        QVERIFY(f->dokument(10, QDate(2024, 1, 1), "01", p1, {L{7, 3, 0, 3, 1}}));
        a->setArtikal(QStringLiteral("000700"));
        a->mDod = QDate(2024, 1, 31);
        QCOMPARE(a->NabCenaSt(), m("3.333"));
    }

    // A receipt without its value amount counts at its price, and an
    // undated receipt is never the latest one: the same on both databases.
    void nullAmountsAndDates()
    {
        using L = test::ArtikalFixture::Linija;
        const QString p1 = QStringLiteral("0001");
        QVERIFY(f->dokument(1, QDate(2024, 2, 1), "01", p1, {L{2, 4, 0, 5, QVariant()}}));
        QVERIFY(f->dokument(2, QDate(2024, 2, 2), "01", p1, {L{7, 3, 0, 3, 0}, L{7, 1, 0, 7, QVariant()}}));
        QVERIFY(f->dokument(3, QDate(2024, 1, 1), "01", p1, {L{2, 1, 0, 9}}));
        QVERIFY(f->dokument(4, QDate(2024, 3, 1), "01", p1, {L{2, 1, 0, 6}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Datum = NULL WHERE Protokol = 3")}));
        auto a = novi();
        QVERIFY(a);
        a->setArtikal(QStringLiteral("000200"));
        a->mDod = QDate(2024, 2, 1);
        QCOMPARE(a->NabCena(QStringLiteral("01")), m("5"));
        QCOMPARE(a->PoslednjaNabCena(QStringLiteral("01")), m("5"));
        // Nothing up to the day: the latest dated receipt, not the undated one.
        a->mDod = QDate(2023, 12, 1);
        QCOMPARE(a->PoslednjaNabCena(QStringLiteral("01")), m("6"));
        // The plain average takes the line without an amount at its price.
        a->setArtikal(QStringLiteral("000700"));
        a->mDod = QDate(2024, 2, 28);
        QCOMPARE(a->NabCenaSt(), m("4"));
    }

    void stockAtLocation()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 2, 12, NULL, 11.256)")}));
        auto a = novi();
        QVERIFY(a);
        a->setArtikal(QStringLiteral("000200"));
        QVERIFY(a->Stanje(QStringLiteral("01")));
        QCOMPARE(a->Zalihe, 12.0);
        QCOMPARE(a->Rezervacija, 0.0);
        QCOMPARE(a->cena, m("11.26"));
        QVERIFY(!a->Stanje(QStringLiteral("02")));
        QCOMPARE(a->Zalihe, 0.0);
        QCOMPARE(a->PrCena, m("10"));
        QCOMPARE(a->Objekat(), QStringLiteral("01"));
    }

    void entryIntoLineGrid()
    {
        // A stock with a fraction shows in the program's number marks.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena) VALUES ('01', 1, 30.5, 1.5)")}));
        auto a = novi();
        QVERIFY(a);
        const QStringList kolone{"Sifra", "Cena", "Stopa", "Tarifa", "Cijena", "Kolicina", "NabCena"};

        test::LazniGrid g(kolone);
        QObject naziv;
        QVERIFY(a->UnetArtikal(QStringLiteral("123"), &naziv, &g, false));
        QCOMPARE(naziv.property("text").toString(), QStringLiteral("Mleko 1l (KOM)"));
        QCOMPARE(f->panel.tekst, QStringLiteral("Artikal: 000123 Šifra: 1 Barkod: 8600000000017 (KOM)  Zalihe: 30,5"));
        QCOMPARE(g.celije.value("Kolicina").toDouble(), 12.0);
        QCOMPARE(g.celije.value("Sifra").toInt(), 1);
        QCOMPARE(g.celije.value("Tarifa").toString(), QStringLiteral("P1"));
        QCOMPARE(celija(g.celije.value("Cijena")), m("1.5"));
        QCOMPARE(celija(g.celije.value("NabCena")), m("1"));
        QCOMPARE(g.podnozja.value("Kolicina"), QStringLiteral("30,5"));
        QCOMPARE(g.kolona, 3);
        QCOMPARE(g.poruke, QList<int>{2});

        // By barcode one piece; the goods grid keeps its tariff; a tall row
        // goes to column 1; a grid without purchase price is no fault.
        app::konfiguracija().ArtikalBarkodSifra = 1;
        test::LazniGrid robno({"Sifra", "Cena", "Stopa", "Tarifa", "Cijena", "Kolicina"});
        robno.oznaka = QStringLiteral("Robno");
        robno.visina = 1200;
        QVERIFY(a->UnetArtikal(QStringLiteral("8600000000017"), nullptr, &robno, false));
        QCOMPARE(robno.celije.value("Kolicina").toDouble(), 1.0);
        QVERIFY(!robno.celije.contains("Tarifa"));
        QCOMPARE(robno.kolona, 1);

        // A miss.
        app::konfiguracija().ArtikalBarkodSifra = 2;
        QVERIFY(!a->UnetArtikal(QStringLiteral("abc"), nullptr, &g, false));
        QCOMPARE(f->panel.tekst, QStringLiteral("Neispravna šifra artikla, F3 za prikaz i traženje"));

        // The stock rule refuses an item with no stock row.
        app::konfiguracija().ArtikalBarkodSifra = 0;
        app::opcije().OpcijaDelmir = true;
        app::prava().PravoZabranaMinusVP = true;
        test::LazniGrid prazan(kolone);
        QVERIFY(!a->UnetArtikal(QStringLiteral("200"), nullptr, &prazan, false));
        QVERIFY(f->panel.tekst.endsWith(QStringLiteral(" Ne postoji ulaz za ovaj artikal!")));
        QVERIFY(prazan.celije.isEmpty());
        // A superuser is not held by it.
        app::prava().PravoSuperuser = true;
        QVERIFY(a->UnetArtikal(QStringLiteral("200"), nullptr, &prazan, false));

        // Without stock: only the empty price is filled.
        test::LazniGrid bez(kolone);
        QVERIFY(a->UnetArtikal(QStringLiteral("123"), nullptr, &bez, true));
        QCOMPARE(bez.celije.keys(), QList<QString>{QStringLiteral("Cijena")});
    }

    void ledgerLinesNeedTheirHeaderAndItem()
    {
        using L = test::ArtikalFixture::Linija;
        QVERIFY(f->dokument(1, QDate(2024, 1, 1), "01", QStringLiteral("0001"), {L{2, 1, 0, 1}}));
        const QString sql = QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Sifra) VALUES (?, ?, ?)");
        QVERIFY(!f->con().execute(sql, {1, 2, 999}));   // no such item
        QVERIFY(!f->con().execute(sql, {77, 1, 2}));    // no such document
        QVERIFY(!f->con().execute(sql, {1, 1, 2}));     // the line number is taken
        QVERIFY(f->con().execute(sql, {1, 2, 2}));
        // A document's lines go before its header, never with it.
        QVERIFY(!f->con().execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = 1")));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM RobnoStavke WHERE Protokol = 1")));
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Robno WHERE Protokol = 1")));
        // Stock amounts are never empty.
        QVERIFY(!f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena) VALUES ('01', 2, NULL)")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra) VALUES ('01', 2)")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Vrednost FROM Stanje WHERE Sifra = 2")).toDouble(), 0.0);
    }

    void olderTableOpensAtFirstCreation()
    {
        // Artikli as older databases have it: none of the added columns.
        const QStringList dodate{"Status", "MPCena", "Sastav", "Zemlja", "Proizvodjac", "Slika", "ProizvodjacIme",
                                 "ZemljaUvoza", "Brend", "PluFP", "Tezina", "NetoTezina", "Zapremina", "TrPak",
                                 "Paleta", "Carina", "Dimenzije", "Konto", "kGrupa"};
        db::TableDef stara(QStringLiteral("Artikli"));
        for (const db::TableDef& t : db::templates::masterTables())
            if (t.name() == QLatin1String("Artikli"))
                for (const db::ColumnDef& c : t.columns())
                    if (!dodate.contains(c.name))
                        stara.column(c);
        stara.primaryKey({QStringLiteral("Sifra")});
        // The ledger's lines refer to the items: they go first.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE RobnoStavke"), QStringLiteral("DROP TABLE Artikli")}));
        QVERIFY(db::createTableIfMissing(f->con(), stara));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Pisac) VALUES (1, '000001', 'Knjiga', 'Autor')")}));

        auto a = novi();
        QVERIFY(a);
        a->setArtikal(QStringLiteral("000001"));
        QCOMPARE(a->Sifra(), 1);
        const QStringList kolone = f->kolone(QStringLiteral("Artikli"));
        for (const char* k : {"Sastav", "Status", "ProizvodjacIme", "Tezina", "Carina", "Slika", "kGrupa"})
            QVERIFY2(MojModul::PostojiPolje(kolone, QLatin1String(k)), k);
        // The retail price only comes with its option.
        QVERIFY(!MojModul::PostojiPolje(kolone, QStringLiteral("MPCena")));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Status FROM Artikli WHERE Sifra = 1")), QStringLiteral("1"));
        QCOMPARE(f->izvestajaOGresci(), 0);
    }
};

VRK_TEST_MAIN(TstArtikal)
#include "tst_artikal.moc"
