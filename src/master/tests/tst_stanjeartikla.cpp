// The stock-per-location form on both databases: the minimum and maximum
// stock columns added once and set to 0, the item's rows by location, and
// which columns take input; the item code entry of the inventory count.
#include "testsupport/TestMain.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikalUnos.h"
#include "master/items/frmArtikliStanje.h"
#include "ArtikalFixture.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace {

Money novac(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
}

} // namespace

class TstStanjeArtikla : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::ArtikalFixture> f;

    QVariant skalar(const QString& sql)
    {
        ado::Recordset rs;
        if (!rs.open(sql, f->con()) || rs.eof())
            return {};
        return rs.value(0);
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
        app::prava() = app::PravaKorisnika{};
        QVERIFY(f->pripremiArtikle());
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('02', 1, 5, 1, 2)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 1, 10, 0, 1.5)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 2, 3, 0, 9)"),
        }));
    }
    void cleanup()
    {
        master::oslobodiCArtikal();
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void firstOpeningAddsTheColumnsAtZero()
    {
        // A book from before the limits: the template's Stanje has them.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Stanje DROP COLUMN MinZalihe"),
                           QStringLiteral("ALTER TABLE Stanje DROP COLUMN MaxZalihe")}));
        QVERIFY(!f->kolone(QStringLiteral("Stanje")).contains(QStringLiteral("MinZalihe"), Qt::CaseInsensitive));
        {
            master::frmArtikliStanje frm;
            QVERIFY(frm.Pripremi(1, QStringLiteral("000123"), QStringLiteral("Mleko 1l")));
            QCOMPARE(frm.rs()->recordCount(), 2);
            QCOMPARE(frm.rs()->value(QStringLiteral("Objekat")).toString(), QStringLiteral("01"));
        }
        QCOMPARE(skalar(QStringLiteral("SELECT COUNT(*) FROM Stanje WHERE MinZalihe = 0 AND MaxZalihe = 0")).toInt(), 3);
        // Entered minimums survive a later opening.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Stanje SET MinZalihe = 4 WHERE Sifra = 2")}));
        master::frmArtikliStanje frm;
        QVERIFY(frm.Pripremi(7, QStringLiteral("000700"), QStringLiteral("Ulje")));
        QCOMPARE(frm.rs()->recordCount(), 0);
        QCOMPARE(novac(skalar(QStringLiteral("SELECT MinZalihe FROM Stanje WHERE Sifra = 2"))), Money::fromInt(4));
        QCOMPARE(f->messages.shown().size(), 0);
    }

    void onlyLimitsAndForASuperuserThePriceTakeInput_data()
    {
        QTest::addColumn<bool>("superuser");
        QTest::newRow("korisnik") << false;
        QTest::newRow("superuser") << true;
    }
    void onlyLimitsAndForASuperuserThePriceTakeInput()
    {
        QFETCH(bool, superuser);
        app::prava().PravoSuperuser = superuser;
        master::frmArtikliStanje frm;
        QVERIFY(frm.Pripremi(1, QStringLiteral("000123"), QStringLiteral("Mleko 1l")));
        DataGrid* g = frm.grid();
        for (const char* ime : {"Sifra", "Objekat", "Zalihe", "Rezervacija"})
            QVERIFY2(g->column(QLatin1String(ime))->isLocked(), ime);
        QVERIFY(!g->column(QStringLiteral("MinZalihe"))->isLocked());
        QVERIFY(!g->column(QStringLiteral("MaxZalihe"))->isLocked());
        QCOMPARE(g->column(QStringLiteral("Cena"))->isLocked(), !superuser);
        QCOMPARE(g->column(QStringLiteral("Cena"))->allowFocus(), superuser);

        // A limit typed into the grid's row is written to the stock row.
        QVERIFY(frm.rs()->setValue(QStringLiteral("MinZalihe"), 6));
        QVERIFY2(frm.rs()->update(), qPrintable(frm.rs()->lastError().description));
        QCOMPARE(novac(skalar(QStringLiteral("SELECT MinZalihe FROM Stanje WHERE Sifra = 1 AND Objekat = '01'"))),
                 Money::fromInt(6));
    }

    void codeEntryProposesPricesAndReadsTheBoxes()
    {
        app::konfiguracija().DuzinaSifre = 6;
        app::konfiguracija().DajNule = true;
        master::frmArtikalUnos frm;
        auto* ok = frm.findChild<QPushButton*>(QStringLiteral("OKButton"));
        auto* naziv = frm.findChild<QLabel*>(QStringLiteral("lblNaziv"));

        // A short code gets its zeros; the stock row's price beats the item's.
        frm.pripremi();
        frm.Text1(0)->setText(QStringLiteral("200"));
        frm.potvrdiSifru();
        QCOMPARE(frm.Text1(0)->text(), QStringLiteral("000200"));
        QCOMPARE(naziv->text(), QStringLiteral("Sir"));
        QCOMPARE(Money::parse(frm.Text1(3)->text()), Money::parse(QStringLiteral("9")));
        QCOMPARE(frm.fSifra, 2);
        QCOMPARE(frm.fArtikal, QStringLiteral("000200"));
        QVERIFY(ok->isEnabled());

        // Without a stock row at the location: the item's own price.
        frm.Text1(0)->setText(QStringLiteral("500"));
        frm.potvrdiSifru();
        QCOMPARE(Money::parse(frm.Text1(3)->text()), Money::parse(QStringLiteral("1")));

        // Nothing typed: zeros.
        frm.OKButton_Click();
        QCOMPARE(frm.fKolicina, Money());
        QCOMPARE(frm.fCena1, Money());

        struct Slucaj
        {
            const char* kolicina;
            const char* nabavna;
            const char* prodajna;
            const char* k;
            const char* n;
            const char* p;
        };
        const Slucaj slucajevi[] = {
            {"3", "2,5", "4", "3", "2.5", "4"},
            {"3", "x", "4", "3", "0", "0"},  // reading stops at the first box that is no number
            {"", "2", "4", "0", "0", "0"},
        };
        for (const Slucaj& c : slucajevi) {
            frm.pripremi();
            QCOMPARE(frm.Text1(0)->text(), QStringLiteral("000500"));  // the last code stays
            frm.Text1(1)->setText(QLatin1String(c.kolicina));
            frm.Text1(2)->setText(QLatin1String(c.nabavna));
            frm.Text1(3)->setText(QLatin1String(c.prodajna));
            frm.OKButton_Click();
            QCOMPARE(frm.fKolicina, *Money::parse(QLatin1String(c.k)));
            QCOMPARE(frm.fCena, *Money::parse(QLatin1String(c.n)));
            QCOMPARE(frm.fNabCena, frm.fCena);
            QCOMPARE(frm.fCena1, *Money::parse(QLatin1String(c.p)));
        }

        // A code of no item: no name, no Prihvati; Odustani ends the caller's loop.
        frm.Text1(0)->setText(QStringLiteral("999999"));
        frm.potvrdiSifru();
        QVERIFY(naziv->text().isEmpty());
        QVERIFY(!ok->isEnabled());
        frm.CancelButton_Click();
        QVERIFY(frm.fArtikal.isEmpty());

        // F3 in the code box opens the item master (of the edition in use)
        // through the registry with an empty code, to search; F3 elsewhere does not.
        QStringList otvoreno;
        for (const QString& ime : {QStringLiteral("frmArtikli"), QStringLiteral("frmArtikliLite")})
            app::registrujFormu(ime, [&otvoreno, ime](const QVariantList& a, bool) {
                otvoreno << ime + u'(' + a.value(0).toString() + u')';
                return app::Ishod::ok();
            });
        for (bool lite : {false, true}) {
            app::opcije().Lite = lite;
            QTest::keyClick(frm.Text1(0), Qt::Key_F3);
            QTest::keyClick(frm.Text1(1), Qt::Key_F3);
        }
        app::odjaviFormu(QStringLiteral("frmArtikli"));
        app::odjaviFormu(QStringLiteral("frmArtikliLite"));
        QCOMPARE(otvoreno, QStringList({QStringLiteral("frmArtikli()"), QStringLiteral("frmArtikliLite()")}));
    }
};

VRK_TEST_MAIN(TstStanjeArtikla)
#include "tst_stanjeartikla.moc"
