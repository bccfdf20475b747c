// The line entry dialog of a costing on both databases: new lines with
// their numbers and carried values, refused entries, the article lookup
// with its offers and the stock taken over for returns and transfers, the
// keys, and a new line dropped on Esc.
#include "testsupport/TestMain.h"
#include "KalkulacijaFixture.h"

#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "costing/dialogs/frmKalk1.h"
#include "platform/ado/Recordset.h"
#include "platform/widgets/Twips.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using costing::frmKalk1;

class TstKalk1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    const QDate dan = QDate(2025, 3, 10);
    QStringList otvoreneForme;

    // Types the text into field i and leaves it; true when it keeps the focus.
    static bool unesi(frmKalk1& d, int i, const QString& tekst)
    {
        QLineEdit* t = d.txtKalk[size_t(i)];
        t->selectAll();
        t->del();
        t->insert(tekst);
        return d.prihvati(i);
    }

    std::unique_ptr<costing::Kalkulacija> kalkulacija(int tip)
    {
        if (!f->kalkulacija(QStringLiteral("KalkMP"), 1, tip, dan, QStringLiteral("02"),
                            {{5, 100, 10, 0, 130.68}, {3, 10, 0, 0, 13.91, 2}}))
            return nullptr;
        auto k = f->vezi(tip, QStringLiteral("02"), 1, dan);
        if (k)
            k->setKArtikal(master::cArtikal());
        return k;
    }

    int redova() { return f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 1")).toInt(); }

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
        db::runState().conSisBaza = &f->con();
        QVERIFY(f->pripremi());
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena, NabCena, "
                                          "FakCena, Grama, Carina, Barkod) VALUES (3, '000300', 'Caj', 'kom', 'P1', 3, 2, "
                                          "2.5, 0, 0, '3870001')")}));
        otvoreneForme.clear();
        // The item master is another form's: a stand-in notes how it was opened.
        for (const QString& ime : {QStringLiteral("frmArtikli"), QStringLiteral("frmArtikliLite")})
            app::registrujFormu(ime, [this](const QVariantList& a, bool) {
                otvoreneForme << a.value(0).toString();
                return app::Ishod{};
            });
        app::konfiguracija().ArtikalBarkodSifra = 0;
    }
    void cleanup() { f.reset(); }

    // New lines after line 7 get 8 and 9 with the carried discount and
    // rates; the frame is hidden without the import columns; the buttons
    // wait for quantity and prices; Esc drops the empty new line.
    void newLinesNumbersAndDefaults()
    {
        auto k = kalkulacija(105);
        QVERIFY(k && k->Recordset());
        QVERIFY(!k->bUvoznaKalk);
        k->maxRedBroj = 7;
        k->setRabat(5);
        k->setStopaPDV(21);
        frmKalk1 d;
        QVERIFY(d.pripremi(k->Recordset(), k.get(), true));
        QVERIFY(d.fraUvoz->isHidden());
        QCOMPARE(d.pos().y(), twipsToPixelsY(1150));
        QCOMPARE(k->maxRedBroj, 7 + 1);
        QCOMPARE(d.rsK()->value(QStringLiteral("RedBroj")).toInt(), 8);
        QCOMPARE(d.rsK()->value(QStringLiteral("Rabat")).toDouble(), 5.0);
        QCOMPARE(MojModul::NzIznos(d.rsK()->value(QStringLiteral("StopaPDV"))), Money::fromInt(21));
        QVERIFY(!d.cmdNovi->isEnabled() && !d.cmdOK->isEnabled());

        // Letters or nothing in the quantity are refused.
        for (const QString& los : {QStringLiteral("abc"), QString()}) {
            d.lblStatus->clear();
            QVERIFY(unesi(d, 2, los));
            QCOMPARE(d.lblStatus->text(), QStringLiteral("Morate uneti ispravan broj"));
        }
        QVERIFY(!unesi(d, 0, QStringLiteral("3")));
        QCOMPARE(d.rsK()->value(QStringLiteral("Sifra")).toInt(), 3);
        QCOMPARE(d.txtKalk[1]->text(), QStringLiteral("3870001"));
        QVERIFY(d.txtNaziv->isVisibleTo(&d));
        QVERIFY(!unesi(d, 2, QStringLiteral("4")));
        QVERIFY(!unesi(d, 3, QStringLiteral("10")));
        QVERIFY(!unesi(d, 8, QStringLiteral("15")));
        QVERIFY(d.cmdNovi->isEnabled() && d.cmdOK->isEnabled());

        // "+" with the buttons enabled saves the line and starts line 9.
        QTest::keyClick(d.txtKalk[8], Qt::Key_Plus);
        QCOMPARE(d.txtKalk[8]->text().contains(QLatin1Char('+')), false);
        QCOMPARE(k->maxRedBroj, 9);
        QCOMPARE(d.rsK()->value(QStringLiteral("RedBroj")).toInt(), 9);
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, 8, QStringLiteral("Cena")), Money::fromInt(15));
        QCOMPARE(f->kolona(QStringLiteral("KalkMP"), 1, 8, QStringLiteral("Kolicina")).toDouble(), 4.0);
        QCOMPARE(redova(), 3);
        // Disabled buttons: "+" types nothing and starts nothing.
        QVERIFY(!d.cmdNovi->isEnabled());
        QTest::keyClick(d.txtKalk[2], Qt::Key_Plus);
        QVERIFY(!d.txtKalk[2]->text().contains(QLatin1Char('+')));
        QCOMPARE(k->maxRedBroj, 9);
        // Esc on the new line without an article drops it; the caller stays
        // on the last remaining line, the saved one.
        app::konfiguracija().ArtikalBarkodSifra = 3;
        d.cmdStop_Click();
        QCOMPARE(redova(), 3);
        QCOMPARE(k->Recordset()->value(QStringLiteral("RedBroj")).toInt(), 8);
        // Its number goes back: the next new line is 9 again.
        QCOMPARE(k->maxRedBroj, 8);
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(0));
    }

    // The margin the dialog shows after the selling price is the one the
    // line's write stores: 6 × 13,00 with 21 % VAT inside against 6 × 10,00
    // gives 7,43 % (the unit prices alone 7,44).
    void marginShownIsTheStoredOne()
    {
        auto k = kalkulacija(105);
        QVERIFY(k && k->Recordset());
        k->maxRedBroj = 2;
        k->setRabat(0);
        k->setStopaPDV(21);
        frmKalk1 d;
        QVERIFY(d.pripremi(k->Recordset(), k.get(), true));
        QVERIFY(!unesi(d, 0, QStringLiteral("3")));
        QVERIFY(!unesi(d, 2, QStringLiteral("6")));
        QVERIFY(!unesi(d, 3, QStringLiteral("10")));
        QVERIFY(!unesi(d, 8, QStringLiteral("13")));
        QCOMPARE(MojModul::NzIznos(d.rsK()->value(QStringLiteral("MarzaPr"))), *Money::parse(QStringLiteral("7.43")));
        QTest::keyClick(d.txtKalk[8], Qt::Key_Plus);
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, 3, QStringLiteral("MarzaPr")), *Money::parse(QStringLiteral("7.43")));
    }

    // A transfer out of the warehouse 01 (Caj at an average of 1,60 there)
    // is written at that price whatever supplier price is typed: the
    // dialog shows the margin its write stores, saved by "U redu" or by
    // "+" (which before wrote the line without the engine's write).
    void transferMarginShownIsTheStoredOne_data()
    {
        QTest::addColumn<bool>("plus");
        QTest::newRow("U redu") << false;
        QTest::newRow("+ and the next line") << true;
    }
    void transferMarginShownIsTheStoredOne()
    {
        QFETCH(bool, plus);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Vrednost, NabavnaVrednost, Cena, "
                                          "NabCena, FakturnaCena) VALUES ('01', 3, 10, 30, 16, 3, 1.6, 0)")}));
        auto k = kalkulacija(107);
        QVERIFY(k && k->Recordset());
        k->maxRedBroj = 2;
        k->setRabat(0);
        k->setStopaPDV(21);
        frmKalk1 d;
        QVERIFY(d.pripremi(k->Recordset(), k.get(), true));
        QVERIFY(!unesi(d, 0, QStringLiteral("3")));
        QVERIFY(!unesi(d, 2, QStringLiteral("6")));
        QVERIFY(!unesi(d, 3, QStringLiteral("2,5")));
        QVERIFY(!unesi(d, 8, QStringLiteral("4")));
        const Money prikazana = MojModul::NzIznos(d.rsK()->value(QStringLiteral("MarzaPr")));
        if (plus)
            QTest::keyClick(d.txtKalk[8], Qt::Key_Plus);
        else
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, 3, QStringLiteral("FakCena")), *Money::parse(QStringLiteral("1.6")));
        const Money upisana = f->iznos(QStringLiteral("KalkMP"), 1, 3, QStringLiteral("MarzaPr"));
        QVERIFY(!upisana.isZero());
        QCOMPARE(prikazana, upisana);
    }

    // A line the database refuses (the article is already on the costing)
    // stays open on "Upis"; "Izlaz" then says so and drops it.
    void refusedSaveReportedAndDropped()
    {
        auto k = kalkulacija(105);
        QVERIFY(k);
        k->maxRedBroj = 2;
        frmKalk1 d;
        QVERIFY(d.pripremi(k->Recordset(), k.get(), true));
        QVERIFY(!unesi(d, 0, QStringLiteral("1")));
        QVERIFY(!unesi(d, 2, QStringLiteral("2")));
        QVERIFY(!unesi(d, 3, QStringLiteral("10")));
        QVERIFY(!unesi(d, 8, QStringLiteral("15")));
        QVERIFY(d.cmdOK->isEnabled());
        d.cmdOK_Click();
        QVERIFY(d.rsK()->editMode() != ado::EditMode::None);
        QVERIFY(f->messages.shown().isEmpty());
        d.cmdStop_Click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Narušen je integritet baze podataka. Unos je poništen"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Greska"));
        QCOMPARE(redova(), 2);
        QCOMPARE(f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("Kolicina")).toDouble(), 5.0);
        QCOMPARE(k->maxRedBroj, 2);
    }

    // An existing line through the registry as the editor opens it: code
    // and barcode are locked, the buttons wait, the margin gives the
    // selling price, and "Upis" writes the line.
    void existingLineThroughRegistry()
    {
        auto k = kalkulacija(105);
        QVERIFY(k);
        QVERIFY(k->Recordset()->moveFirst());
        frmKalk1::registruj();
        app::konfiguracija().ArtikalBarkodSifra = 3;
        bool proveren = false;
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<frmKalk1*>(QApplication::activeModalWidget());
            if (!d)
                return;
            proveren = d->txtKalk[0]->isReadOnly() && d->txtKalk[1]->isReadOnly() && !d->cmdNovi->isEnabled()
                       && !d->cmdOK->isEnabled() && d->txtKalk[0]->text() == QStringLiteral("1");
            proveren = proveren && !unesi(*d, 9, QStringLiteral("50")) && d->cmdOK->isEnabled();
            d->cmdOK_Click();
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalk1"),
                                              {QVariant::fromValue<QObject*>(k->Recordset()),
                                               QVariant::fromValue(static_cast<void*>(k.get())), false},
                                              true);
        QVERIFY(i.forma);
        QVERIFY(proveren);
        QCOMPARE(app::konfiguracija().ArtikalBarkodSifra, qint16(3));
        // 50 % on the purchase price the engine holds for the line.
        QCOMPARE(f->kolona(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("MarzaPr")).toDouble(), 50.0);
        QCOMPARE(f->iznos(QStringLiteral("KalkMP"), 1, 1, QStringLiteral("Cena")), k->cena());
        QVERIFY(k->cena() != Money::fromDouble(130.68));
        QCOMPARE(redova(), 2);
    }

    // Empty code and barcode, an unknown id and an unknown long barcode.
    void articleLookupRefusals()
    {
        auto k = kalkulacija(105);
        QVERIFY(k);
        frmKalk1 d;
        QVERIFY(d.pripremi(k->Recordset(), k.get(), true));
        QVERIFY(!unesi(d, 0, QString()));
        QVERIFY(unesi(d, 1, QString()));
        QCOMPARE(d.lblStatus->text(), QStringLiteral("Unesite šifru ili barkod artikla"));

        const QString nema = QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke "
                                            "za ovaj artikal");
        f->messages.answer(MsgYes);
        QVERIFY(unesi(d, 0, QStringLiteral("999")));
        QCOMPARE(f->messages.last().text, QStringLiteral("Pogrešna šifra, da li želite unos novog artikla (za prikaz "
                                                         "šifarnika pritisnite (F3))"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Pogrešna šifra"));
        QCOMPARE(otvoreneForme, QStringList{QStringLiteral("+++")});
        QCOMPARE(d.lblStatus->text(), nema);

        f->messages.clear();
        d.txtKalk[0]->clear();
        QVERIFY(unesi(d, 1, QStringLiteral("12345678")));
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(otvoreneForme.last(), QStringLiteral("+12345678"));
        QCOMPARE(d.lblStatus->text(), nema);
        // A short unknown barcode asks first; No opens nothing.
        f->messages.answer(MsgNo);
        QVERIFY(unesi(d, 1, QStringLiteral("1234567")));
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(otvoreneForme.size(), 2);
    }

    // Returns take the stock as a negative quantity; transfers report the
    // stock at the other location.
    void stockForReturnsAndTransfers_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<double>("zalihe");
        QTest::addColumn<double>("kolicina");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("108 stock 12") << 108 << 12.0 << -12.0 << QString();
        QTest::newRow("108 no stock") << 108 << 0.0 << 0.0
                                      << QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA POVRACAJ OTPIS");
        QTest::newRow("127 no stock") << 127 << 0.0 << 0.0 << QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA PRENOS");
    }
    void stockForReturnsAndTransfers()
    {
        QFETCH(int, tip);
        QFETCH(double, zalihe);
        QFETCH(double, kolicina);
        QFETCH(QString, poruka);
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 3, 9, ?)"),
                                 {zalihe}));
        auto k = kalkulacija(tip);
        QVERIFY(k);
        QCOMPARE(k->Tip(), tip);
        frmKalk1 d;
        QVERIFY(d.pripremi(k->Recordset(), k.get(), true));
        QVERIFY(!unesi(d, 0, QStringLiteral("3")));
        if (!poruka.isEmpty())
            QCOMPARE(d.lblStatus->text(), poruka);
        if (tip == 108)
            QCOMPARE(MojModul::NzIznos(d.rsK()->value(QStringLiteral("Kolicina"))), Money::fromDouble(kolicina));
        d.cmdStop_Click();
    }
};

VRK_TEST_MAIN(TstKalk1)
#include "tst_kalk1.moc"
