// The offer and supplier-order editors headless on both databases, driven
// by keys and clicks: the first opening of a book without the tables, the
// numbers of new headers, the partner look-up, the line layout and the
// offer's total, line entry with packages and amounts, the grid's keys and
// the goods-receipt opening.
#include "testsupport/TestMain.h"
#include "commercial/tests/PorudzbeFixture.h"

#include "commercial/offers/frmPonuda.h"
#include "core/registry/Forme.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "platform/core/Money.h"
#include "platform/core/VbFormat.h"
#include "master/items/clsArtikal.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using commercial::ponude::frmPonuda;

class TstFrmPonuda : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PorudzbeFixture> f;
    QList<QPointer<QWidget>> forme;
    int stanjeOtvoreno = 0;

    frmPonuda* otvori(const QString& ime)
    {
        const app::Ishod i = app::otvoriFormu(ime);
        auto* forma = qobject_cast<frmPonuda*>(i.forma);
        if (forma) {
            forme << forma;
            QApplication::setActiveWindow(forma);
            forma->activateWindow();
        }
        return forma;
    }
    static void klikni(QWidget* roditelj, const char* dugme)
    {
        QTest::mouseClick(roditelj->findChild<QAbstractButton*>(QLatin1String(dugme)), Qt::LeftButton);
    }
    static void klikniCeliju(DataGrid* g, int red, int kolona)
    {
        QTableView* v = g->view();
        v->setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier,
                          v->visualRect(v->model()->index(red, kolona)).center());
    }
    static void kucaj(const QString& tekst)
    {
        for (const QChar c : tekst) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    static void taster(int k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
        // What the handlers posted runs before the next key, as at a keyboard.
        QCoreApplication::processEvents();
    }
    static bool uNavigatoru(frmPonuda* forma)
    {
        QWidget* w = QApplication::focusWidget();
        return w == forma->Navigator || forma->Navigator->isAncestorOf(w);
    }
    QString poslednjaPoruka() const { return f->messages.texts().value(f->messages.texts().size() - 1); }
    bool zaglavlje(const char* tabela, int broj, const QString& dokument, const QVariant& objekat = QStringLiteral("01"))
    {
        return f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, Dokument, Partner, Objekat, Datum) VALUES (?, ?, "
                                               "'0001', ?, ?)").arg(QLatin1String(tabela)),
                                {broj, dokument, objekat.isValid() ? objekat : QVariant(QMetaType::fromType<QString>()),
                                 QDate(2024, 3, 1)});
    }
    // Types an article code into the new line and leaves the box.
    void noviArtikal(frmPonuda* forma, const QString& sifra)
    {
        DataGrid* g = forma->grdStavke;
        klikniCeliju(g, g->rowCount(), 0);
        kucaj(sifra);
        QTRY_VERIFY(forma->txtArtikal->isVisible());
        taster(Qt::Key_Tab);
        if (g->currentColumn() != 5)
            qWarning("status %s / %s / %s", qPrintable(f->panel.tekst), qPrintable(f->messages.texts().join('|')), qPrintable(forma->txtArtikal->clipText()));
        QTRY_COMPARE(g->currentColumn(), 5);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmPonuda::registruj();
        app::registrujFormu(QStringLiteral("frmStanje"), [this](const QVariantList&, bool) {
            ++stanjeOtvoreno;
            return app::Ishod::ok();
        });
    }
    void cleanupTestCase() { app::odjaviFormu(QStringLiteral("frmStanje")); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PorudzbeFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremiKnjige());
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Pakovanje = 12, Cena = 2.5 WHERE Sifra = 12"),
                           QStringLiteral("UPDATE Artikli SET Pakovanje = 6 WHERE Sifra = 10"),
                           QStringLiteral("UPDATE Artikli SET Pakovanje = 0 WHERE Sifra = 13")}));
        auto& k = app::konfiguracija();
        k.ArtikalBarkodSifra = 0;
        k.Barkod = false;
        k.MaskaArtikal = QStringLiteral(">&&&&&&");
        k.PodrazumevaniObjekat = QStringLiteral("01");
        stanjeOtvoreno = 0;
    }
    void cleanup()
    {
        for (const QPointer<QWidget>& w : std::as_const(forme))
            delete w.data();
        forme.clear();
        app::konfiguracija().ArtikalBarkodSifra = 0;
        f.reset();
    }

    void documents_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("naslov");
        QTest::addColumn<QString>("prefiks");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("ponuda") << "frmPonuda" << "Ponuda" << "Ponuda" << "PO-"
                                << "Odgovarajuce tabele za unos ponuda kreirane, molimo vas izadjite iz maske za unos i "
                                   "ponovo udjite.";
        QTest::newRow("porudzba") << "frmPorudzba" << "Porudzba" << "Porudzba" << "NA-"
                                  << "Odgovarajuće tabele za unos Porudžbi kreirane, molimo vas izadjite iz maske za "
                                     "unos i ponovo udjite.";
    }

    // A book without the tables: the first opening makes them, says so and
    // opens on the first header.  A new header proposes the next number;
    // the save takes the number free at that moment.
    void firstOpeningAndNumbers_data() { documents_data(); }
    void firstOpeningAndNumbers()
    {
        QFETCH(QString, forma);
        QFETCH(QString, tabela);
        QFETCH(QString, naslov);
        QFETCH(QString, prefiks);
        QFETCH(QString, poruka);
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE ") + tabela, QStringLiteral("DROP TABLE ") + tabela + u'0'}));
        frmPonuda* p = otvori(forma);
        QVERIFY(p);
        QCOMPARE(poslednjaPoruka(), poruka);
        QCOMPARE(p->txtZagl[0]->text() + u'|' + p->txtZagl[1]->text() + u'|' + p->txtZagl[6]->text(),
                 QStringLiteral("0001|0000|") + naslov);
        QCOMPARE(p->tekuciJezicak(), QStringLiteral("Detalji"));
        auto nova = [&](const QString& partner) {
            klikni(p->Navigator, "cmdNovi");
            const QString predlog = p->txtZagl[0]->text();
            p->txtZagl[1]->setFocus();
            kucaj(partner);
            klikni(p->Navigator, "cmdUpis");
            return predlog;
        };
        QCOMPARE(nova(QStringLiteral("0001")), prefiks + QStringLiteral("0002"));
        QCOMPARE(poslednjaPoruka(), poruka);
        QVERIFY(p->grdStavke->isVisible());
        // Lines entered now belong to the header just saved.
        QCOMPARE(p->lBroj, 2);
        QCOMPARE(p->grdStavke->rowCount(), 0);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Broj, Dokument, Partner, Naslov, Objekat FROM %1 WHERE Broj = 2").arg(tabela + u'0')),
                 (QStringList{QStringLiteral("2|") + prefiks + QStringLiteral("0002|0001|") + naslov + QStringLiteral("|01")}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Datum FROM %1 WHERE Broj = 2").arg(tabela + u'0')).left(10),
                 QDate::currentDate().toString(Qt::ISODate));
        // Another workstation saves 9999 and, while this one types, 10000.
        QVERIFY(zaglavlje(qPrintable(tabela + u'0'), 9999, prefiks + QStringLiteral("9999")));
        klikni(p->Navigator, "cmdNovi");
        QCOMPARE(p->txtZagl[0]->text(), prefiks + QStringLiteral("10000"));
        QVERIFY(zaglavlje(qPrintable(tabela + u'0'), 10000, prefiks + QStringLiteral("10000")));
        p->txtZagl[1]->setFocus();
        kucaj(QStringLiteral("0002"));
        klikni(p->Navigator, "cmdUpis");
        QCOMPARE(p->txtZagl[0]->text(), prefiks + QStringLiteral("10001"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Dokument FROM %1 WHERE Partner = '0002'").arg(tabela + u'0')),
                 prefiks + QStringLiteral("10001"));
    }

    // The header table without its line table: the tables cannot be made
    // and the form stays shut.
    void headerWithoutLines()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Ponuda")}));
        QVERIFY(!otvori(QStringLiteral("frmPonuda")));
        QCOMPARE(poslednjaPoruka(), QStringLiteral("Tabele za unos ponuda nisu pravilno kreirane, molimo vas izadjite iz "
                                                   "maske za unos i ponovo udjite."));
    }

    // The partner's name and town cut to the firm's 40 characters and its
    // address; an unknown partner changes nothing.
    void partnerLookUp()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET NazivFirme = 'Trgovinsko preduzece Beta doo', "
                                          "Mesto = 'Novi Sad Zap', Ulica = 'Bulevar ', Broj = '12' WHERE Partner = '0002'")}));
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        frmPonuda* p = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(p);
        klikni(p->Navigator, "cmdIzmena");
        p->txtZagl[1]->setFocus();
        p->txtZagl[1]->selectAll();
        kucaj(QStringLiteral("0002"));
        taster(Qt::Key_Tab);
        const QString naziv = QStringLiteral("Trgovinsko preduzece Beta doo - Novi Sad Zap");
        QCOMPARE(naziv.size(), 44);
        QCOMPARE(p->txtZagl[4]->text(), naziv.left(40));
        klikni(p->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, Firma, Adresa FROM Ponuda0")),
                 (QStringList{QStringLiteral("0002|%1|Novi Sad Zap Bulevar 12").arg(naziv.left(40))}));
        klikni(p->Navigator, "cmdIzmena");
        p->txtZagl[1]->setFocus();
        p->txtZagl[1]->selectAll();
        kucaj(QStringLiteral("9999"));
        taster(Qt::Key_Tab);
        klikni(p->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, Firma FROM Ponuda0")),
                 (QStringList{QStringLiteral("9999|%1").arg(naziv.left(40))}));
    }

    // The partner typed into a new header fills the firm's name and address
    // however the header is saved: after leaving the box by Tab or Enter,
    // or by a click on the save button straight from the box.
    void partnerFillsTheFirmOnEveryRoute_data()
    {
        QTest::addColumn<int>("taster");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("save from the box") << 0;
    }
    void partnerFillsTheFirmOnEveryRoute()
    {
        QFETCH(int, taster);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET NazivFirme = 'Beta doo', Mesto = 'Bar', Ulica = 'Obala ', "
                                          "Broj = '3' WHERE Partner = '0002'")}));
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        frmPonuda* p = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(p);
        klikni(p->Navigator, "cmdNovi");
        QTest::mouseClick(p->txtZagl[1], Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p->txtZagl[1]));
        kucaj(QStringLiteral("0002"));
        if (taster)
            this->taster(taster);
        klikni(p->Navigator, "cmdUpis");
        QCOMPARE(f->redovi(QStringLiteral("SELECT Partner, Firma, Adresa FROM Ponuda0 WHERE Broj = 2")),
                 QStringList{QStringLiteral("0002|Beta doo - Bar|Bar Obala 3")});
        QCOMPARE(p->txtZagl[4]->text(), QStringLiteral("Beta doo - Bar"));
    }

    // Every caption of the header shows whole, right before its box and
    // inside the frame.
    void headerCaptionsShowWhole_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("ponuda") << "frmPonuda";
        QTest::newRow("porudzba") << "frmPorudzba";
    }
    void headerCaptionsShowWhole()
    {
        QFETCH(QString, forma);
        frmPonuda* p = otvori(forma);
        QVERIFY(p);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p));
        for (QLabel* l : p->Label1) {
            QVERIFY(l);
            const QRect r = l->geometry();
            QVERIFY2(r.width() >= l->sizeHint().width(), qPrintable(l->text()));
            QVERIFY2(r.left() >= 0 && r.right() < p->Frame1->width(), qPrintable(l->text()));
            QVERIFY2(r.right() < l->buddy()->geometry().left(), qPrintable(l->text()));
        }
        QCOMPARE(p->Label1[0]->text(), forma == QLatin1String("frmPonuda") ? QStringLiteral("Broj Ponude:")
                                                                           : QStringLiteral("Broj Porudžbe:"));
    }

    // The line layout in a grid 9000 twips wide, the offer's footers, and
    // a resize that comes back to "Detalji".
    void layoutAndTotal_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::addColumn<int>("kolona");
        QTest::addColumn<int>("naziv");
        QTest::newRow("ponuda") << "frmPonuda" << 14 << 1600;
        QTest::newRow("porudzba") << "frmPorudzba" << 13 << 2995;
    }
    void layoutAndTotal()
    {
        QFETCH(QString, forma);
        QFETCH(int, kolona);
        QFETCH(int, naziv);
        const bool ponuda = forma == QLatin1String("frmPonuda");
        const char* z = ponuda ? "Ponuda0" : "Porudzba0";
        QVERIFY(zaglavlje(z, 1, QStringLiteral("X-0001")));
        QVERIFY(zaglavlje(z, 2, QStringLiteral("X-0002")));
        if (ponuda)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Iznos) VALUES (1, 1, 10, 1234.5)"),
                               QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Iznos) VALUES (1, 2, 11, 10)"),
                               QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Iznos) VALUES (1, 3, 12, NULL)")}));
        frmPonuda* p = otvori(forma);
        QVERIFY(p);
        QTest::mouseClick(p->tbsOpcije, Qt::LeftButton, {}, p->tbsOpcije->tabRect(0).center());
        QCOMPARE(p->tekuciJezicak(), QStringLiteral("Tabela"));
        // The page shown stands 60 twips in and ends at the form's edge: a
        // form of 9060 twips holds a grid of 9000.
        p->resize(twipsToPixelsX(9060), p->height());
        QCOMPARE(p->tekuciJezicak(), QStringLiteral("Detalji"));
        DataGrid* g = p->grdStavke;
        QCOMPARE(pixelsToTwipsX(g->width()), 9000);
        QCOMPARE(g->columnCount(), kolona);
        QCOMPARE(g->column(1)->width(), naziv);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Artikal"));
        QCOMPARE(g->column(0)->width(), 1040);
        QCOMPARE(g->column(7)->caption(), ponuda ? QStringLiteral("Prodajna Cijena") : QStringLiteral("Cijena"));
        QVERIFY(!g->column(3)->isVisible());
        if (!ponuda) {
            QVERIFY(!g->columnFooters());
            return;
        }
        // "#,##0.00" in the program's own marks.
        QTRY_COMPARE(g->column(9)->footerText(), VbFormat::money(*Money::parse(QStringLiteral("1244.50")), QStringLiteral("#,##0.00")));
        QCOMPARE(g->column(7)->footerText(), QStringLiteral("UKUPNO:"));
        klikni(p->Navigator, "cmdSledeci");
        QCOMPARE(p->txtZagl[0]->text(), QStringLiteral("X-0002"));
        QCOMPARE(g->column(9)->footerText(), VbFormat::money(Money(), QStringLiteral("#,##0.00")));
        QCOMPARE(g->columnCount(), kolona);
    }

    // Offer lines: packages times the package size and the amount at the
    // price; a typed quantity changes the amount, not the packages; line
    // numbers after the highest stored; each article keeps its tariff.
    void offerLines()
    {
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        for (int r : {1, 2, 5})
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Iznos) VALUES (1, ?, 13, 0)"), {r}));
        // The article has stock: the look-up says so in the status bar; the
        // quantity column's footer stays empty, the offer's footers being its
        // total alone.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Cena, NabCena) SELECT Objekat, 12, 20, 2.5, 2.5 FROM Objekat")));
        frmPonuda* p = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(p);
        DataGrid* g = p->grdStavke;
        QTRY_COMPARE(g->rowCount(), 3);
        noviArtikal(p, QStringLiteral("a12"));
        QCOMPARE(g->column(6)->footerText(), QString());
        QCOMPARE(MojModul::NzCeo(g->column(QStringLiteral("RedBroj"))->value()), 6);
        // Another workstation writes line 6 of the same offer meanwhile.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Iznos) VALUES (1, 6, 13, 0)")));
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Tab);
        QTRY_COMPARE(MojModul::NzIznos(g->column(9)->value()).toString(2), QStringLiteral("90.00"));
        taster(Qt::Key_Down);
        auto red = [this](int redBroj) {
            return f->red(QStringLiteral("SELECT Sifra, Paketa, Kolicina, Cena, Iznos, Tarifa, Stopa FROM Ponuda WHERE "
                                         "RedBroj = ?"),
                          {redBroj});
        };
        QTRY_COMPARE(red(7), QStringLiteral("12|3|36.00|2.50|90.00|P1|21"));
        QVERIFY(f->messages.texts().isEmpty());
        // Water, an article at 7 %, stands at the general rate as every
        // line does: the quantity typed, then a price of 10 and 10 % off.
        noviArtikal(p, QStringLiteral("a11"));
        taster(Qt::Key_Tab);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Tab);
        kucaj(QStringLiteral("10"));
        taster(Qt::Key_Tab);
        kucaj(QStringLiteral("10"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QTRY_COMPARE(red(8), QStringLiteral("11|<null>|2.00|10.00|20.00|P1|21"));
        QTRY_COMPARE(g->column(9)->footerText(), VbFormat::money(*Money::parse(QStringLiteral("110")), QStringLiteral("#,##0.00")));
    }

    // Every line is written with tariff P1 and the general rate, whatever
    // its article's own tariff: a new line of an article at 7 %, and a
    // stored line at 7 % whose quantity is changed.
    void everyLineTakesTheGeneralTariff_data() { documents_data(); }
    void everyLineTakesTheGeneralTariff()
    {
        QFETCH(QString, forma);
        QFETCH(QString, tabela);
        QVERIFY(zaglavlje(qPrintable(tabela + u'0'), 1, QStringLiteral("X-0001")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Tarifa, Stopa) "
                                                "VALUES (1, 1, 11, 1, 'P2', 7)").arg(tabela)));
        app::opcije().Stopa = Money::fromInt(21);
        frmPonuda* p = otvori(forma);
        QVERIFY(p);
        DataGrid* g = p->grdStavke;
        QTRY_COMPARE(g->rowCount(), 1);
        noviArtikal(p, QStringLiteral("a11"));
        taster(Qt::Key_Tab);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        auto redovi = [&] {
            QStringList out;
            for (int r = 1; r <= 2; ++r)
                out << f->red(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, Tarifa, Stopa FROM %1 WHERE Broj = 1 "
                                             "AND RedBroj = ?").arg(tabela),
                              {r});
            return out;
        };
        QTRY_COMPARE(redovi(), (QStringList{"1|11|1.00|P2|7", "2|11|3.00|P1|21"}));
        klikniCeliju(g, 0, 6);
        kucaj(QStringLiteral("5"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QTRY_COMPARE(redovi(), (QStringList{"1|11|5.00|P1|21", "2|11|3.00|P1|21"}));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
    }

    // A line being typed when the list's tab is clicked is written into its
    // own document before the list shows, so choosing another document there
    // loses nothing; letters in its quantity keep the lines' tab with the
    // line and its cell, and nothing is written anywhere.
    void aLineBeingTypedIsWrittenBeforeTheListTab_data() { documents_data(); }
    void aLineBeingTypedIsWrittenBeforeTheListTab()
    {
        QFETCH(QString, forma);
        QFETCH(QString, tabela);
        QVERIFY(zaglavlje(qPrintable(tabela + u'0'), 1, QStringLiteral("X-0001")));
        QVERIFY(zaglavlje(qPrintable(tabela + u'0'), 2, QStringLiteral("X-0002")));
        frmPonuda* p = otvori(forma);
        QVERIFY(p);
        DataGrid* g = p->grdStavke;
        klikni(p->Navigator, "cmdSledeci");
        QCOMPARE(p->txtZagl[0]->text(), QStringLiteral("X-0002"));
        auto jezicak = [p](int i) {
            QTest::mouseClick(p->tbsOpcije, Qt::LeftButton, {}, p->tbsOpcije->tabRect(i).center());
            QCoreApplication::processEvents();
        };
        auto redovi = [&] {
            return f->redovi(QStringLiteral("SELECT Broj, RedBroj, Sifra FROM %1 ORDER BY Broj, RedBroj").arg(tabela));
        };
        // Letters in the quantity: said once, the lines stay in front.
        noviArtikal(p, QStringLiteral("a13"));
        taster(Qt::Key_Tab);
        kucaj(QStringLiteral("abc"));
        jezicak(0);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QCOMPARE(p->tekuciJezicak(), QStringLiteral("Detalji"));
        QVERIFY(g->isVisible());
        QCOMPARE(redovi(), QStringList());
        // Mended, the list's tab writes the line into X-0002 and the first
        // document chosen there shows its own lines only.
        f->messages.clear();
        for (int i = 0; i < 3; ++i)
            taster(Qt::Key_Backspace);
        kucaj(QStringLiteral("4"));
        jezicak(0);
        QCOMPARE(p->tekuciJezicak(), QStringLiteral("Tabela"));
        QTRY_COMPARE(redovi(), QStringList{QStringLiteral("2|1|13")});
        QCOMPARE(f->red(QStringLiteral("SELECT Kolicina FROM %1 WHERE Broj = 2").arg(tabela)), QStringLiteral("4.00"));
        QTableView* lista = p->grid->view();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 1)).center());
        jezicak(1);
        QCOMPARE(p->txtZagl[0]->text(), QStringLiteral("X-0001"));
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(redovi(), QStringList{QStringLiteral("2|1|13")});
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
    }

    // Letters in the quantity of a new line, then Down: said once, the
    // letters stay in their cell and nothing is written or cancelled under
    // the message; mended, the line is written with its article.  The same
    // after an existing line is changed the same way.
    void lettersInAQuantityCostOnlyTheCell_data() { documents_data(); }
    void lettersInAQuantityCostOnlyTheCell()
    {
        QFETCH(QString, forma);
        QFETCH(QString, tabela);
        QVERIFY(zaglavlje(qPrintable(tabela + u'0'), 1, QStringLiteral("X-0001")));
        frmPonuda* p = otvori(forma);
        QVERIFY(p);
        DataGrid* g = p->grdStavke;
        noviArtikal(p, QStringLiteral("a13"));
        taster(Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), 6);
        kucaj(QStringLiteral("abc"));
        taster(Qt::Key_Down);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), QStringLiteral("0"));
        QVERIFY(g->isEditing());
        QCOMPARE(g->currentColumn(), 6);
        for (int i = 0; i < 3; ++i)
            taster(Qt::Key_Backspace);
        kucaj(QStringLiteral("4"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QVERIFY2(f->messages.texts().size() == 1, qPrintable(f->messages.texts().join(u'|')));
        // (The quantity then follows the empty packages, as the form's rule has it.)
        const QString sql = QStringLiteral("SELECT Sifra FROM %1 WHERE Broj = 1 ORDER BY RedBroj").arg(tabela);
        QTRY_COMPARE(f->redovi(sql), QStringList{QStringLiteral("13")});
        // The stored line changed the same way keeps its quantity.
        f->messages.clear();
        klikniCeliju(g, 0, 6);
        kucaj(QStringLiteral("xy"));
        taster(Qt::Key_Down);
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(f->redovi(sql), QStringList{QStringLiteral("13")});
    }

    // Supplier-order lines: on leaving a column the packages give the
    // quantity where the article has a package size; none keeps the typed
    // quantity, empty packages empty it.
    void supplierOrderLines()
    {
        QVERIFY(zaglavlje("Porudzba0", 1, QStringLiteral("NA-0001")));
        frmPonuda* p = otvori(QStringLiteral("frmPorudzba"));
        QVERIFY(p);
        auto linija = [&](const QString& sifra, const QString& paketa) {
            noviArtikal(p, sifra);
            kucaj(paketa);
            taster(Qt::Key_Tab);
            kucaj(QStringLiteral("10"));
            taster(Qt::Key_Tab);
            taster(Qt::Key_Down);
        };
        linija(QStringLiteral("a10"), QStringLiteral("4"));
        linija(QStringLiteral("a13"), QStringLiteral("4"));
        linija(QStringLiteral("a10"), QString());
        auto redovi = [this] {
            QStringList out;
            for (int r = 1; r <= 3; ++r)
                out << f->red(QStringLiteral("SELECT RedBroj, Sifra, Paketa, Kolicina FROM Porudzba WHERE RedBroj = ?"), {r});
            return out;
        };
        QTRY_COMPARE(redovi(), (QStringList{"1|10|4|24.00", "2|13|4|10.00", "3|10|<null>|<null>"}));
        // A size typed over the article's counts for the line; the article keeps its own.
        DataGrid* g = p->grdStavke;
        klikniCeliju(g, 0, 4);
        kucaj(QStringLiteral("8"));
        taster(Qt::Key_Tab);
        taster(Qt::Key_Down);
        QTRY_COMPARE(redovi().value(0), QStringLiteral("1|10|4|32.00"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT Pakovanje FROM Artikli WHERE Sifra = 10")), QStringLiteral("6"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
    }

    // The grid's keys: Ctrl+F finds a line by its code, Ctrl+B does nothing
    // without barcodes and switches to them with, "*" opens the stock
    // search, Escape restores a changed line and then leaves the grid.
    void gridKeys()
    {
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 1, 10, 1)"),
                           QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 2, 12, 2)"),
                           QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra, Kolicina) VALUES (1, 3, 13, 3)")}));
        frmPonuda* p = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(p);
        DataGrid* g = p->grdStavke;
        QTRY_COMPARE(g->rowCount(), 3);
        // The offer's lines come in no set order: the search starts at the top whatever is current.
        const int poslednji = g->rowCount() - 1;
        klikniCeliju(g, poslednji, 6);
        f->messages.answerText(QStringLiteral("12"));
        taster(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(MojModul::NzTekst(g->column(0)->value()), QStringLiteral("A12"));
        const int nadjen = g->currentRow();
        QVERIFY(g->selectedRows().contains(nadjen));
        f->messages.answerText(QStringLiteral("9*9"));
        taster(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(g->currentRow(), nadjen);
        // "*" matches any run: "A*3" finds A13.
        f->messages.answerText(QStringLiteral("a*3"));
        taster(Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(MojModul::NzTekst(g->column(0)->value()), QStringLiteral("A13"));
        taster(Qt::Key_B, Qt::ControlModifier);
        taster(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Artikal"));
        app::konfiguracija().Barkod = true;
        taster(Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Artikal"));
        taster(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(g->column(0)->caption(), QStringLiteral("Barkod"));
        QCOMPARE(g->column(0)->width(), 1680);
        // Escape: a changed quantity comes back, the second leaves the grid.
        klikniCeliju(g, 2, 6);
        kucaj(QStringLiteral("7"));
        taster(Qt::Key_Escape);
        QTRY_VERIFY(!g->isEditing() && !g->isRowChanged());
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
        QCOMPARE(MojModul::NzIznos(g->column(6)->value()).toString(2), QStringLiteral("3.00"));
        taster(Qt::Key_Escape);
        QTRY_VERIFY(uNavigatoru(p));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Ponuda WHERE Kolicina = 7")), QStringLiteral("0"));
        // "*" on the new line opens the stock search.
        klikniCeliju(g, g->rowCount(), 0);
        kucaj(QStringLiteral("*"));
        QTRY_COMPARE(stanjeOtvoreno, 1);
        QVERIFY(p->txtArtikal->isVisible());
        // The barcode mode stays for the next opening.
        delete p;
        frmPonuda* druga = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(druga);
        QCOMPARE(druga->grdStavke->column(0)->caption(), QStringLiteral("Barkod"));
        QCOMPARE(druga->grdStavke->column(0)->width(), 1680);
    }

    // The header's location sets the article look-up's, an empty one too.
    void locationOfTheHeader()
    {
        QVERIFY(zaglavlje("Porudzba0", 1, QStringLiteral("NA-0001"), QStringLiteral("01")));
        QVERIFY(zaglavlje("Porudzba0", 2, QStringLiteral("NA-0002"), QVariant()));
        frmPonuda* p = otvori(QStringLiteral("frmPorudzba"));
        QVERIFY(p);
        QCOMPARE(master::cArtikal()->Objekat(), QStringLiteral("01"));
        klikni(p->Navigator, "cmdSledeci");
        QCOMPARE(master::cArtikal()->Objekat(), QString());
        QCOMPARE(p->lBroj, 2);
    }

    // Any other failure of the opening is reported under the form's tag
    // with the database's state and words, and the form stays shut.
    void otherOpeningFailure()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Porudzba"), QStringLiteral("DROP TABLE Porudzba0"),
                           QStringLiteral("CREATE TABLE Porudzba0 (Broj INTEGER PRIMARY KEY, Naslov VARCHAR(150))"),
                           QStringLiteral("CREATE TABLE Porudzba (Broj INTEGER NOT NULL, RedBroj INTEGER NOT NULL)")}));
        QVERIFY(!otvori(QStringLiteral("frmPorudzba")));
        const QString tekst = f->messages.texts().join(u'|');
        QVERIFY2(tekst.contains(QStringLiteral("Greska u pristupu podacima kod otvaranja Porudzba, 42S22")), qPrintable(tekst));
        QVERIFY2(tekst.contains(QStringLiteral("Porudzba.OtvoriDB")), qPrintable(tekst));
    }

    // Deleting a header asks first.  An offer keeps its lines and says why
    // it was refused; a supplier order kept on "Ne" goes with its lines on
    // "Da", and the lines grid then shows none and offers no row to type.
    void deletingHeaders()
    {
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        QVERIFY(zaglavlje("Porudzba0", 1, QStringLiteral("NA-0001")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra) VALUES (1, 1, 10)"),
                           QStringLiteral("INSERT INTO Porudzba (Broj, RedBroj, Sifra) VALUES (1, 1, 10)"),
                           QStringLiteral("INSERT INTO Porudzba (Broj, RedBroj, Sifra) VALUES (1, 2, 12)")}));
        const QString pitanje = QStringLiteral("Brisanje zapisa iz tabele");
        frmPonuda* ponuda = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(ponuda);
        f->messages.clear();
        f->messages.answer(MsgYes);
        klikni(ponuda->Navigator, "cmdBrisanje");
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(f->messages.texts().first(), pitanje);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Ponuda0")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Ponuda")), QStringLiteral("1"));

        frmPonuda* porudzba = otvori(QStringLiteral("frmPorudzba"));
        QVERIFY(porudzba);
        QCOMPARE(porudzba->grdStavke->rowCount(), 2);
        f->messages.clear();
        f->messages.answer(MsgNo);
        klikni(porudzba->Navigator, "cmdBrisanje");
        QCOMPARE(f->messages.texts(), QStringList{pitanje});
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzba0")), QStringLiteral("1"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzba")), QStringLiteral("2"));
        QCOMPARE(porudzba->grdStavke->rowCount(), 2);

        f->messages.answer(MsgYes);
        klikni(porudzba->Navigator, "cmdBrisanje");
        QCOMPARE(f->messages.texts(), (QStringList{pitanje, pitanje}));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzba0")), QStringLiteral("0"));
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM Porudzba")), QStringLiteral("0"));
        QCOMPARE(porudzba->grdStavke->rowCount(), 0);
        QVERIFY(!porudzba->grdStavke->allowAddNew());
        QVERIFY(!porudzba->grdStavke->allowUpdate());
    }

    // The window's keys: Enter moves on, Page Down goes to the navigator
    // except in the lines, F3 in the lines opens the article box, Escape
    // there closes it and stays in the lines.  Entering a header disables
    // the transfer button and the tabs.
    void windowKeys()
    {
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        frmPonuda* p = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(p);
        p->txtZagl[0]->setFocus();
        taster(Qt::Key_Return);
        QTRY_VERIFY(QApplication::focusWidget() != p->txtZagl[0]);
        p->txtZagl[6]->setFocus();
        taster(Qt::Key_PageDown);
        QVERIFY(uNavigatoru(p));
        DataGrid* g = p->grdStavke;
        klikniCeliju(g, g->rowCount(), 0);
        QCOMPARE(f->panel.tekst, QStringLiteral("Unesite šifru artikla ili pritisnite * (zvezdicu) ili F3 za prikaz šifarnika"));
        taster(Qt::Key_PageDown);
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        taster(Qt::Key_F3);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p->txtArtikal));
        taster(Qt::Key_Escape);
        QTRY_VERIFY(!p->txtArtikal->isVisible());
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == g);
        QCOMPARE(p->tekuciJezicak(), QStringLiteral("Detalji"));
        QVERIFY(p->comPrenos->isEnabled() && p->tbsOpcije->isEnabled() && g->allowAddNew());
        klikni(p->Navigator, "cmdIzmena");
        QVERIFY(!p->comPrenos->isEnabled() && !p->tbsOpcije->isEnabled() && !g->allowAddNew());
        QVERIFY(!g->isVisible());
        klikni(p->Navigator, "cmdOdustani");
        QVERIFY(p->comPrenos->isEnabled() && p->tbsOpcije->isEnabled() && g->isVisible());
    }

    // Lines that cannot be read for the header moved to: reported, and the
    // lines shown stay those of the header they belong to.
    void failingMoveKeepsTheLines()
    {
        QVERIFY(zaglavlje("Ponuda0", 1, QStringLiteral("PO-0001")));
        QVERIFY(zaglavlje("Ponuda0", 2, QStringLiteral("PO-0002")));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Ponuda (Broj, RedBroj, Sifra) VALUES (1, 1, 10)")}));
        frmPonuda* p = otvori(QStringLiteral("frmPonuda"));
        QVERIFY(p);
        QTRY_COMPARE(p->grdStavke->rowCount(), 1);
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Ponuda")}));
        f->messages.clear();
        klikni(p->Navigator, "cmdSledeci");
        QCOMPARE(p->txtZagl[0]->text(), QStringLiteral("PO-0002"));
        QCOMPARE(f->izvestajaOGresci(), 1);
        QCOMPARE(p->grdStavke->rowCount(), 1);
        QCOMPARE(p->lBroj, 1);
    }

    // The goods receipt: its own caption and never the proposal button.
    void goodsReceipt()
    {
        frmPonuda* p = otvori(QStringLiteral("frmPorudzba.Prijemnica"));
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Prijemnica robe od dobavljača"));
        QVERIFY(!p->comPor->isVisible());
        klikni(p->Navigator, "cmdNovi");
        QVERIFY(!p->comPor->isVisible());
        klikni(p->Navigator, "cmdOdustani");
        QVERIFY(!p->comPor->isVisible());
        frmPonuda* obicna = otvori(QStringLiteral("frmPorudzba"));
        QVERIFY(obicna);
        QCOMPARE(obicna->windowTitle(), QStringLiteral("Unos i štampa Trebovanja od dobavljača"));
        QVERIFY(obicna->comPor->isVisible() && obicna->comPor->isEnabled());
        klikni(obicna->Navigator, "cmdNovi");
        QVERIFY(!obicna->comPor->isEnabled());
    }
};

VRK_TEST_MAIN(TstFrmPonuda)
#include "tst_frmponuda.moc"
