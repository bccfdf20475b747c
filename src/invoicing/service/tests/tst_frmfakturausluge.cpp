// The service-invoice form, headless on both databases and driven as a
// user drives it: opening with its types, location filter and rights, the
// document on screen with its totals by the VAT rule, the lines typed into
// the grid, the commands, the date checks, the keys and the closing.
#include "testsupport/TestMain.h"
#include "db/Vrednosti.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "goods/reports/frmIzvRekF.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/FakturaOtvorena.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/settings/SettingsFiles.h"
#include "invoicing/engine/Faktura.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/settings/Registry.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using invoicing::frmFakturaUsluge;

namespace tst_frmfakturausluge_detail {

QStringList stavkeListe(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemData(i).toString();
    return out;
}

Money novac(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Money>() ? v.value<Money>() : Money::fromDouble(v.toDouble());
}

QString iznos(const char* v, const char* slika = "#,##0.00")
{
    return VbFormat::money(*Money::parse(QLatin1String(v)), QLatin1String(slika));
}

// A tab chosen as the user chooses it: a click on its title.
void klikNaJezicak(QTabBar* b, int indeks)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(indeks).center());
}

} // namespace tst_frmfakturausluge_detail

using namespace tst_frmfakturausluge_detail;
using test::usluge::izaberi;
using test::usluge::klik;

class TstFrmFakturaUsluge : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    QList<QPointer<frmFakturaUsluge>> forme;

    frmFakturaUsluge* otvori(int promena = 229) { return test::usluge::otvori(forme, promena); }
    static bool naDokument(frmFakturaUsluge* forma, const char* dokument)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                                         ado::SearchDirection::Forward, ado::FindStart::First);
        QCoreApplication::processEvents();
        return ok;
    }
    static void uCeliju(frmFakturaUsluge* forma, int kolona, const QString& tekst)
    {
        DataGrid* g = forma->grdStavke;
        g->view()->setFocus();
        g->setCurrentColumn(kolona);
        QTest::keyClicks(g->view(), tekst.left(1));
        QTest::keyClicks(QApplication::focusWidget(), tekst.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The user leaves the line being typed for the one above it, which
    // writes the line when it may be written.
    static void napustiRed(DataGrid* g)
    {
        // The key goes to the focused widget: the view, or the editor of the
        // cell the last Tab opened, which hands Up on to the view.
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w && (w == g->view() || g->view()->isAncestorOf(w)));
        QTest::keyClick(w, Qt::Key_Up);
        QCoreApplication::processEvents();
    }
    // The lines of the document on screen opened for entry.
    static void stavke(frmFakturaUsluge* forma)
    {
        forma->Navigator->doAction(RecordNavigator::Lines);
        forma->Navigator->setFormMode(RecordNavigator::LinesMode);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmFakturaUsluge::registruj();
        // The recapitulation of another subsystem: a stand-in that notes its call.
        app::registrujFormu(QStringLiteral("frmIzvRekF"), [this](const QVariantList& a, bool) {
            rekapitulacija = a;
            return app::Ishod::ok();
        });
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f.reset();
        f = std::make_unique<test::UslugeFixture>();
        if (!f->open(dialect))
            QSKIP("database not available");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->pripremiUsluge());
    }
    void cleanup()
    {
        test::usluge::zatvori(forme);
        app::opcije().OpcijaKuf = false;
        app::opcije().OpcijaOmra = false;
        f.reset();
    }

    // The types of a new year, the filter key, a type the book lacks.
    void otvaranje()
    {
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = 237")));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QVERIFY(app::FakturaOtvorena());
        QCOMPARE(stavkeListe(forma->cboPromena), (QStringList{"229", "224", "239", "238"}));
        QCOMPARE(forma->cboPlacanje->count(), 5);
        QCOMPARE(MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("RacunU"), QStringLiteral("Filter")),
                 QStringLiteral("NE"));
        QCOMPARE(forma->windowTitle(), QStringLiteral("Fakturisanje usluga / Knjižna odobrenja"));
        forma->close();
        QVERIFY(!app::FakturaOtvorena());

        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (237, 'Tip 237')")));
        forma = otvori();
        QVERIFY(forma);
        QCOMPARE(stavkeListe(forma->cboPromena), (QStringList{"229", "224", "239", "237", "238"}));
        forma->close();

        f->messages.clear();
        QVERIFY(!otvori(991));
        QVERIFY(f->messages.texts().contains(
            QStringLiteral("Dokument koji ste tražili nije instaliran u bazi podataka. Nazovite VRK !!!")));
        QVERIFY(!app::FakturaOtvorena());
    }

    // "40" in the filter key: only that location's documents.
    void filterObjekta()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1), "40"));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 2, 1), "01"));
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), QStringLiteral("RacunU"), QStringLiteral("Filter"),
                                     QStringLiteral("40"));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->rs0->recordCount(), 1);
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("U1"));
        QCOMPARE(forma->cboObjekat->count(), 1);
    }

    void prava_data()
    {
        QTest::addColumn<int>("nivo");
        QTest::addColumn<bool>("brisanje");
        QTest::addColumn<bool>("izmena");
        QTest::addColumn<bool>("stavke");
        QTest::newRow("2") << 2 << false << true << false;
        QTest::newRow("3") << 3 << false << true << true;
        QTest::newRow("4") << 4 << true << true << true;
    }
    void prava()
    {
        QFETCH(int, nivo);
        QFETCH(bool, brisanje);
        QFETCH(bool, izmena);
        QFETCH(bool, stavke);
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([nivo](const QString& k, int n) { return k == QLatin1String("FinFakture") && n <= nivo; });
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QCOMPARE(forma->Navigator->allowDelete(), brisanje);
        QCOMPARE(forma->Navigator->allowUpdate(), izmena);
        QCOMPARE(forma->Navigator->allowAdd(), izmena);
        QCOMPARE(forma->Navigator->allowLines(), stavke);
    }

    // The document on screen: totals by the document VAT rule, the
    // customer, the posted mark, a Null type shown as 229.
    void prikazIZbirovi()
    {
        app::appState().Godina = QStringLiteral("2012");
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2012, 5, 2)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "152.50", 21));
        QVERIFY(f->stavkaUsluge(1, 2, 1, "12.50", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2012, 5, 3), "40", "000101", 1));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET Kupac = 1 WHERE Partner = '000101'")}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Promena = NULL WHERE Broj = 2")));
        QVERIFY(f->glavaUsluge(3, "U3", 229, QDate(2012, 5, 4), "40", ""));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "U2"));
        QVERIFY(naDokument(forma, "U1"));
        QCOMPARE(forma->grdStavke->column(5)->footerText(), iznos("165.00"));
        QCOMPARE(forma->grdStavke->column(8)->footerText(), iznos("34.65"));
        QCOMPARE(forma->grdStavke->column(9)->footerText(), iznos("199.65", "0.00"));
        QCOMPARE(forma->lRedBroj, 2);
        QVERIFY(forma->lblKupac[1]->text().startsWith(QStringLiteral("abc prodaja")));
        QVERIFY(!forma->lblKnjizeno->isVisibleTo(forma));
        QCOMPARE(forma->grdStavke->property("BackColor").toInt(), 16777215);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        const auto mestoKupca = [forma] {
            if (forma->layout())
                forma->layout()->activate();
            QCoreApplication::processEvents();
            return forma->fraKupac->mapTo(forma, QPoint(0, 0));
        };
        const QPoint kupacNeproknjizenog = mestoKupca();

        QVERIFY(naDokument(forma, "U2"));
        QCOMPARE(forma->lblKupac[1]->text(), QStringLiteral("abc filijala Faktura sa knjiži na 0001"));
        QVERIFY(forma->lblKnjizeno->isVisibleTo(forma));
        // The posted mark takes no room from the customer's frame.
        QCOMPARE(mestoKupca(), kupacNeproknjizenog);
        QCOMPARE(forma->grdStavke->property("BackColor").toInt(), 14737632);
        QCOMPARE(forma->cboPromena->currentData().toInt(), 229);
        QCOMPARE(forma->grdStavke->column(5)->footerText(), iznos("0"));
        QCOMPARE(forma->lRedBroj, 0);

        QVERIFY(naDokument(forma, "U3"));
        QCOMPARE(forma->lblKupac[1]->text(), QStringLiteral("..."));
        // No lines: nothing to post.
        klik(forma->cmdUpis);
        QVERIFY(!forma->cmdUpis->isEnabled());
    }

    // Lines typed as a user types them: a code, a barcode, a price.
    void unosStavki()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "1", 21));
        QVERIFY(f->stavkaUsluge(1, 2, 1, "1", 21));
        QVERIFY(f->stavkaUsluge(1, 5, 1, "1", 21));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "U1"));
        QCOMPARE(forma->lRedBroj, 5);
        stavke(forma);
        DataGrid* g = forma->grdStavke;
        QVERIFY(g->allowAddNew());
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("A10"));
        QCOMPARE(g->column(17)->value().toInt(), 10);
        QCOMPARE(g->column(1)->value().toString(), QStringLiteral("Sok"));
        QCOMPARE(g->column(6)->value().toString(), QStringLiteral("P1"));
        QCOMPARE(g->column(8)->value().toDouble(), 21.0);
        QCOMPARE(novac(g->column(5)->value()), Money::fromInt(100));
        QCOMPARE(novac(g->column(9)->value()), *Money::parse(QStringLiteral("121.000")));
        QCOMPARE(g->column(15)->value().toInt(), 6);
        QCOMPARE(g->column(11)->value().toString(), QStringLiteral("40"));
        napustiRed(g);
        QCOMPARE(f->jedan(QStringLiteral("SELECT RedBroj FROM RacunU WHERE Broj = 1 AND Sifra = 10 AND RedBroj > 5")),
                 QStringLiteral("6"));

        // Eight characters of a barcode give the item's code; seven are a code.
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("12345678"));
        QCOMPARE(g->column(0)->value().toString(), QStringLiteral("A10"));
        g->cancelEdit();
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("7654321"));
        QCOMPARE(g->column(0)->value().toString(), QStringLiteral("7654321"));
        QCOMPARE(g->column(6)->value().toString(), QStringLiteral("P1"));
        QVERIFY(g->column(1)->value().toString().isEmpty());
        // Without a price the line is not written: leaving it is refused.
        const QString redova = f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1"));
        napustiRed(g);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")), redova);
        g->cancelEdit();
    }

    // Enter in the empty code cell of the new line stays in the grid: the
    // next key is no click of a button, and nothing more is written.
    void enterUPraznojSifriOstajeUGridu()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "1", 21));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdStavke")));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        const int novi = g->rowCount();
        test::klikniCeliju(g, novi, 0);
        QCoreApplication::processEvents();
        for (const QChar c : QStringLiteral("A10")) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        test::klikniCeliju(g, g->rowCount(), 0);
        QCoreApplication::processEvents();
        const QString linije = f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1"));
        QCOMPARE(linije, QStringLiteral("2"));
        const QString glava = f->redovi(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj = 1")).join(u';');
        const QStringList poruke = f->messages.texts();
        // Enter on the cell, then in its editor emptied again.
        for (bool uEditoru : {false, true}) {
            if (uEditoru) {
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
                QCoreApplication::processEvents();
                QVERIFY(g->isEditing());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QVERIFY2(DataGrid::fromWidget(QApplication::focusWidget()) == g,
                     qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QCoreApplication::processEvents();
            QVERIFY(DataGrid::fromWidget(QApplication::focusWidget()) == g);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            test::klikniCeliju(g, g->rowCount(), 0);
            QCoreApplication::processEvents();
        }
        QCOMPARE(f->messages.texts(), poruke);
        QCOMPARE(f->jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")), linije);
        QCOMPARE(f->redovi(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj = 1")).join(u';'), glava);
    }

    // The path a user took: a line typed, Enter on to the new line, Esc on
    // that empty line, then Enter and a space.  Esc without an edit sends
    // the focus out of the grid, which then shows no marked cell; Enter
    // leads back into the lines, never onto a button of the navigator, so
    // the space opens no print dialog and the invoice holds the typed line
    // and its totals, nothing more.
    void escNaPraznomReduPaEnterNeStampa()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QStringList stampa;
        app::registrujFormu(QStringLiteral("frmFakturaDet"), [&stampa](const QVariantList& a, bool) {
            stampa << a.value(2).toString();
            return app::Ishod::greska(0, QString());
        });
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdStavke")));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        const QString glava = f->redovi(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj = 1")).join(u';');
        const QStringList poruke = f->messages.texts();
        DataGrid* g = forma->grdStavke;

        const test::usluge::PutUnosa put = test::usluge::linijaPaEscEnterRazmak(forma, QStringLiteral("A10"));
        app::odjaviFormu(QStringLiteral("frmFakturaDet"));
        QCOMPARE(put.redovaPreEsc, 1);
        QVERIFY(put.oznakaNaKursoru);
        QCOMPARE(put.posleEsc.fokus, forma->Navigator);
        QVERIFY(!put.posleEsc.oznaceno);
        QCOMPARE(put.posleEntera.fokus, g->view());
        QVERIFY(put.posleEntera.oznaceno);
        QCOMPARE(put.posleEntera.red, 1);

        QCOMPARE(stampa, QStringList{});
        QCOMPARE(f->messages.texts(), poruke);
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina FROM RacunU WHERE Broj = 1")),
                 QStringList{QStringLiteral("1|10|1")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Cena FROM RacunU WHERE Broj = 1")), Money::fromInt(100));
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM RacunU WHERE Broj = 1")), Money::fromInt(100));
        QCOMPARE(f->redovi(QStringLiteral("SELECT * FROM RacunU0 WHERE Broj = 1")).join(u';'), glava);
        QCOMPARE(g->column(5)->footerText(), iznos("100.00"));
        QCOMPARE(g->column(8)->footerText(), iznos("21.00"));
        QCOMPARE(g->column(9)->footerText(), iznos("121.00", "0.00"));
    }

    // A line deleted by its key is out of the footer's totals at once.
    void brisanjeStavkeMenjaZbirove()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "150.00", 21));
        QVERIFY(f->stavkaUsluge(1, 2, 2, "10.00", 21));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdStavke")));
        DataGrid* g = forma->grdStavke;
        QCOMPARE(g->column(9)->footerText(), iznos("205.70", "0.00"));
        test::klikniCeliju(g, 0, 1);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        QCOMPARE(f->jedan(QStringLiteral("SELECT RedBroj FROM RacunU WHERE Broj = 1")), QStringLiteral("2"));
        QCOMPARE(g->column(5)->footerText(), iznos("20.00"));
        QCOMPARE(g->column(8)->footerText(), iznos("4.20"));
        QCOMPARE(g->column(9)->footerText(), iznos("24.20", "0.00"));
    }

    // With the client's with-VAT option the item's price is already with VAT.
    void cenaSaPdvOpcija()
    {
        app::opcije().OpcijaKuf = true;
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "U1"));
        stavke(forma);
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("A10"));
        QCOMPARE(novac(g->column(5)->value()), Money::fromInt(100));
        QCOMPARE(novac(g->column(9)->value()), Money::fromInt(100));
        g->cancelEdit();
    }

    // The client's credit notes: a new line takes -1, a typed quantity
    // turns negative when the quantity is left.
    void knjiznoOdobrenjeKlijenta()
    {
        app::opcije().OpcijaOmra = true;
        QVERIFY(f->glavaUsluge(1, "K1", 239, QDate(2024, 2, 1)));
        frmFakturaUsluge* forma = otvori(229);
        QVERIFY(forma);
        QCOMPARE(forma->lPromenaPrikaza, 239);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "K1"));
        stavke(forma);
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("A10"));
        QCOMPARE(g->column(3)->value().toDouble(), -1.0);
        QCOMPARE(g->column(12)->value().toString(), app::konta().KontoAkcijskiRabat);
        uCeliju(forma, 3, QStringLiteral("5"));
        QCOMPARE(g->column(3)->value().toDouble(), -5.0);
        g->cancelEdit();
    }

    // Without the client's option a credit note's line takes the credit
    // note's sign whatever sign its quantity was typed with; an invoice's
    // line keeps what was typed.
    void znakKnjiznogOdobrenja_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("kucano");
        QTest::addColumn<QString>("upisano");
        QTest::newRow("credit note, +2 typed") << 239 << "2" << "-2|-200";
        QTest::newRow("credit note, -2 typed") << 239 << "-2" << "-2|-200";
        QTest::newRow("invoice, +2 typed") << 229 << "2" << "2|200";
        QTest::newRow("invoice, -2 typed") << 229 << "-2" << "-2|-200";
    }
    void znakKnjiznogOdobrenja()
    {
        QFETCH(int, promena);
        QFETCH(QString, kucano);
        QFETCH(QString, upisano);
        QVERIFY(f->glavaUsluge(1, "K1", promena, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, -1, "10", 21));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "K1"));
        stavke(forma);
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("A10"));
        uCeliju(forma, 3, kucano);
        napustiRed(g);
        QCOMPARE(f->jedan(QStringLiteral("SELECT CAST(Kolicina AS INTEGER) || '|' || CAST(Iznos AS INTEGER) FROM RacunU WHERE Broj = 1 AND RedBroj = 2")),
                 upisano);
    }

    // Two lines typed cell by cell, the tariff changed by hand and left by
    // Tab or by Enter: a code no item has ("X1", which the line prices by
    // hand) and an item's code.  The typed tariff stays with its own rate,
    // the price with VAT follows it, and the footers are the document's at
    // every written line.
    void upisanaTarifaOstaje_data()
    {
        QTest::addColumn<int>("taster");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void upisanaTarifaOstaje()
    {
        QFETCH(int, taster);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdStavke")));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        auto pritisni = [](int k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        auto kucaj = [](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                QCoreApplication::processEvents();
            }
        };
        // Moves by the key until the cursor stands in the column.
        auto doKolone = [&](int kolona) {
            for (int i = 0; i < 20 && g->currentColumn() != kolona; ++i)
                pritisni(taster);
            return g->currentColumn() == kolona;
        };
        struct Linija
        {
            const char* sifra;
            const char* cena;  // typed when the item gives none
            const char* tarifa;
            double stopa;
            const char* cenaSaPdv;
            const char* osnovica, *pdv, *ukupno;  // the document's footers once the line is written
        };
        const Linija linije[] = {{"X1", "50", "P2", 10, "55.00", "50.00", "5.00", "55.00"},
                                 {"A10", nullptr, "T15", 15, "115.00", "150.00", "20.00", "170.00"}};
        int red = 0;
        for (const Linija& l : linije) {
            test::klikniCeliju(g, g->rowCount(), 0);
            QCoreApplication::processEvents();
            kucaj(QLatin1String(l.sifra));
            if (l.cena) {
                QVERIFY(doKolone(5));
                kucaj(QLatin1String(l.cena));
            }
            QVERIFY(doKolone(6));
            kucaj(QLatin1String(l.tarifa));
            pritisni(taster);
            QCOMPARE(g->currentRow(), red);
            QCOMPARE(g->column(6)->value().toString(), QLatin1String(l.tarifa));
            QCOMPARE(g->column(8)->value().toDouble(), l.stopa);
            QCOMPARE(novac(g->column(9)->value()), *Money::parse(QLatin1String(l.cenaSaPdv)));
            // Back on the line's code and out of it again with the mouse:
            // the line is filled from its code once more, the typed tariff stays.
            test::klikniCeliju(g, red, 0);
            QCoreApplication::processEvents();
            test::klikniCeliju(g, red, 5);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(g->column(6)->value().toString(), QLatin1String(l.tarifa));
            QCOMPARE(g->column(8)->value().toDouble(), l.stopa);
            QCOMPARE(novac(g->column(9)->value()), *Money::parse(QLatin1String(l.cenaSaPdv)));
            // On by the same key to the end of the line, which writes it.
            for (int i = 0; i < 24 && g->currentRow() == red; ++i)
                pritisni(taster);
            QVERIFY(g->currentRow() != red);
            const QString gde = QStringLiteral(" RedBroj = %1").arg(red + 1);
            QCOMPARE(f->redovi(QStringLiteral("SELECT Artikal, Tarifa FROM RacunU WHERE Broj = 1 AND") + gde),
                     QStringList{QLatin1String(l.sifra) + u'|' + QLatin1String(l.tarifa)});
            QCOMPARE(f->iznos(QStringLiteral("SELECT Stopa FROM RacunU WHERE Broj = 1 AND") + gde),
                     Money::fromDouble(l.stopa));
            QCOMPARE(g->column(5)->footerText(), iznos(l.osnovica));
            QCOMPARE(g->column(8)->footerText(), iznos(l.pdv));
            QCOMPARE(g->column(9)->footerText(), iznos(l.ukupno, "0.00"));
            ++red;
        }
        // Walking the written lines with the arrows from the code column and
        // back, then a click from there on the first line's price: the lines
        // keep what was typed and the footers stay the document's.
        for (int k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
            pritisni(k);
        test::klikniCeliju(g, g->rowCount(), 0);
        QCoreApplication::processEvents();
        test::klikniCeliju(g, 0, 5);
        QCoreApplication::processEvents();
        test::klikniCeliju(g, 1, 0);
        QCoreApplication::processEvents();
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Tarifa FROM RacunU WHERE Broj = 1 ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|P2"), QStringLiteral("2|T15")}));
        QCOMPARE(g->column(8)->footerText(), iznos("20.00"));
        QCOMPARE(g->column(9)->footerText(), iznos("170.00", "0.00"));
        // F9 in the grid gives the same footers again.
        pritisni(Qt::Key_F9);
        QCOMPARE(g->column(5)->footerText(), iznos("150.00"));
        QCOMPARE(g->column(8)->footerText(), iznos("20.00"));
        QCOMPARE(g->column(9)->footerText(), iznos("170.00", "0.00"));
        QCOMPARE(f->redovi(QStringLiteral("SELECT RedBroj, Artikal, Tarifa FROM RacunU WHERE Broj = 1 ORDER BY RedBroj")),
                 (QStringList{QStringLiteral("1|X1|P2"), QStringLiteral("2|A10|T15")}));
    }

    // A line being typed when the lines are closed, by a click on "Stavke"
    // or by the keyboard on the navigator: written with the form's checks
    // and its totals shown; one priced at 0 keeps the lines open with its
    // reason, and nothing is shown that the book does not hold.
    void linijaPriZatvaranjuStavki_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<bool>("misem");
        QTest::addColumn<QStringList>("uBazi");
        QTest::addColumn<QStringList>("podnozje");
        const QStringList dve{QStringLiteral("1|10|1"), QStringLiteral("2|10|2")};
        const QStringList zbirDve{iznos("210.00"), iznos("44.10"), iznos("254.10", "0.00")};
        QTest::newRow("nova, klik") << QStringLiteral("A10") << true << dve << zbirDve;
        QTest::newRow("nova, navigator") << QStringLiteral("A10") << false << dve << zbirDve;
        QTest::newRow("postojeca, navigator") << QString() << false << QStringList{QStringLiteral("1|10|3")}
                                              << QStringList{iznos("30.00"), iznos("6.30"), iznos("36.30", "0.00")};
        QTest::newRow("cena 0, navigator") << QStringLiteral("A11") << false << QStringList{QStringLiteral("1|10|1")}
                                           << QStringList{iznos("10.00"), iznos("2.10"), iznos("12.10", "0.00")};
    }
    void linijaPriZatvaranjuStavki()
    {
        QFETCH(QString, sifra);
        QFETCH(bool, misem);
        QFETCH(QStringList, uBazi);
        QFETCH(QStringList, podnozje);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 2, 2)));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        const test::usluge::PosleZatvaranja p = test::usluge::zatvoriStavkeUKucanju(forma, sifra, misem, f->con());
        const bool odbijena = sifra == QLatin1String("A11");
        QCOMPARE(p.stanje, int(odbijena ? RecordNavigator::LinesMode : RecordNavigator::BrowseMode));
        QCOMPARE(p.uBazi, uBazi);
        QCOMPARE(p.redovaUGridu, int(uBazi.size()));
        QCOMPARE((QStringList{p.osnovica, p.pdv, p.ukupno}), podnozje);
        if (odbijena) {
            QCOMPARE(p.status, QStringLiteral("Stavka sa cenom 0 se ne upisuje."));
            QVERIFY(p.fokusUGridu);
            return;
        }
        QVERIFY(naDokument(forma, "U2"));
        QVERIFY(naDokument(forma, "U1"));
        QCOMPARE(forma->grdStavke->rowCount(), int(uBazi.size()));
    }

    // A new line of a service or an advance invoice typed to its discount
    // cell, then the window closed: the line is kept before the question,
    // "Da" closes the window, "Ne" keeps it open in the lines of the same
    // document with footers of the lines stored.  Letters in the quantity
    // cost only that cell: said at Enter and again at the way out, which
    // stays shut until the cell is mended; nothing is written meanwhile and
    // nothing claims the document vanished.
    void izlazSaLinijomUKucanju_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("slova");
        QTest::addColumn<QString>("izlaz");
        for (const auto& [promena, vrsta] : {std::pair{229, "usluga"}, std::pair{238, "avans"}}) {
            for (const char* izlaz : {"zatvaranje Da", "zatvaranje Ne", "Stavke"}) {
                QTest::addRow("%s, %s", vrsta, izlaz) << promena << false << QString::fromLatin1(izlaz);
                QTest::addRow("%s, slova, %s", vrsta, izlaz) << promena << true << QString::fromLatin1(izlaz);
            }
        }
    }
    void izlazSaLinijomUKucanju()
    {
        QFETCH(int, promena);
        QFETCH(bool, slova);
        QFETCH(QString, izlaz);
        if (f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ?"), {promena}).toInt() == 0) {
            const auto* vrsta = db::templates::standardnaPromena(promena);
            QVERIFY(vrsta && db::upisiVrstuPromene(f->con(), *vrsta));
        }
        QVERIFY(f->glavaUsluge(1, "U1", promena, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", promena, QDate(2024, 2, 2)));
        QVERIFY(f->stavkaUsluge(2, 1, 5, "10", 21));
        frmFakturaUsluge* forma = otvori(promena);
        QVERIFY(forma);
        QPointer<frmFakturaUsluge> ziva(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        auto* stavke = forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        klik(stavke);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        QCoreApplication::processEvents();
        test::usluge::kucaj(QStringLiteral("A10"));
        for (int i = 0; i < 6 && g->currentColumn() != 3; ++i)
            test::usluge::pritisni(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 3);
        auto uBazi = [this] {
            QStringList out;
            ado::Recordset rs;
            if (rs.open(QStringLiteral("SELECT Broj, RedBroj, Sifra, Kolicina FROM RacunU ORDER BY Broj, RedBroj"), f->con(),
                        ado::CursorType::ForwardOnly, ado::LockType::ReadOnly))
                for (; !rs.eof(); rs.moveNext())
                    out << QStringLiteral("%1|%2|%3|%4")
                               .arg(rs.value(0).toInt())
                               .arg(rs.value(1).toInt())
                               .arg(rs.value(2).toInt())
                               .arg(rs.value(3).toDouble());
            return out;
        };
        const QStringList pre = uBazi();
        const QString lazna = QStringLiteral("Zapis koji menjate više ne postoji");
        auto bezLazne = [&] {
            for (const QString& t : f->messages.texts())
                QVERIFY2(!t.contains(lazna), qPrintable(t));
        };
        auto izadji = [&] {
            if (izlaz == QLatin1String("Stavke")) {
                klik(stavke);
            } else {
                f->messages.answer(izlaz.endsWith(QLatin1String("Da")) ? MsgYes : MsgNo);
                forma->close();
            }
            for (int i = 0; i < 4; ++i)
                QCoreApplication::processEvents();
        };
        const QString pitanje =
            QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske");
        if (slova) {
            test::usluge::kucaj(QStringLiteral("abc"));
            f->messages.clear();
            test::usluge::pritisni(Qt::Key_Return);
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
            QCOMPARE(g->currentColumn(), 3);
            izadji();
            // The way out is shut while the cell holds the letters.
            QVERIFY(ziva);
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
            QVERIFY(!f->messages.texts().contains(pitanje));
            bezLazne();
            QCOMPARE(uBazi(), pre);
            QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("U1"));
            // Mended: the letters gone, the quantity typed.
            QVERIFY(g->isEditing());
            for (int i = 0; i < 3; ++i)
                test::usluge::pritisni(Qt::Key_Backspace);
        }
        test::usluge::kucaj(QStringLiteral("2"));
        test::usluge::pritisni(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 4);
        f->messages.clear();
        izadji();
        bezLazne();
        QStringList ocekivano = pre + QStringList{QStringLiteral("1|2|10|2")};
        ocekivano.sort();
        QCOMPARE(uBazi(), ocekivano);
        if (izlaz == QLatin1String("Stavke")) {
            QVERIFY(f->messages.texts().isEmpty());
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        } else {
            QCOMPARE(f->messages.texts(), QStringList{pitanje});
        }
        if (izlaz == QLatin1String("zatvaranje Da")) {
            QTRY_VERIFY(!ziva);
            return;
        }
        QVERIFY(ziva);
        // The document on screen is still U1, its footers those of its lines.
        QCOMPARE(MojModul::NzTekst(forma->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("U1"));
        QCOMPARE(forma->lBroj, 1);
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE((QStringList{g->column(5)->footerText(), g->column(8)->footerText(), g->column(9)->footerText()}),
                 (QStringList{iznos("210.00"), iznos("44.10"), iznos("254.10", "0.00")}));
    }

    // A line priced at 0, refused as the lines close, then typed again with
    // a price and written (by "Stavke" or by the cursor going to the line
    // above), or the lines closed with nothing typed: the refusal leaves the
    // status bar, and nothing of it shows on this document or the next.
    void odbijanjeNuleCeneSeSkida_data()
    {
        QTest::addColumn<QString>("kako");
        QTest::addColumn<QStringList>("uBazi");
        const QStringList dve{QStringLiteral("1|10|1"), QStringLiteral("2|11|2")};
        QTest::newRow("cena, Stavke") << QStringLiteral("stavke") << dve;
        QTest::newRow("cena, red iznad") << QStringLiteral("gore") << dve;
        QTest::newRow("zatvorene") << QStringLiteral("zatvori") << QStringList{QStringLiteral("1|10|1")};
    }
    void odbijanjeNuleCeneSeSkida()
    {
        QFETCH(QString, kako);
        QFETCH(QStringList, uBazi);
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 1, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 2, 2)));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->resize(1366, 768);
        forma->show();
        QVERIFY(QTest::qWaitForWindowActive(forma));
        QVERIFY(naDokument(forma, "U1"));
        const test::usluge::PosleZatvaranja p = test::usluge::zatvoriStavkeUKucanju(forma, QStringLiteral("A11"), true, f->con());
        QCOMPARE(p.stanje, int(RecordNavigator::LinesMode));
        QCOMPARE(p.status, QStringLiteral("Stavka sa cenom 0 se ne upisuje."));
        const test::usluge::PosleZatvaranja q = test::usluge::popraviOdbijenu(forma, kako, f->con());
        QCOMPARE(q.uBazi, uBazi);
        QCOMPARE(q.status, QString());
        if (kako == QLatin1String("gore")) {
            QCOMPARE(q.stanje, int(RecordNavigator::LinesMode));
            test::usluge::klik(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")));
            QCoreApplication::processEvents();
        }
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(naDokument(forma, "U2"));
        QCOMPARE(app::statusPanel()->text(), QString());
    }

    // Price, price with VAT and amount of a line as the cells are typed.
    void ceneReda()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        // A line above, for the user to move to when the typed one is done.
        QVERIFY(f->stavkaUsluge(1, 1, 1, "1", 21));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->grdStavke->view()->setFocus();
        QVERIFY(naDokument(forma, "U1"));
        stavke(forma);
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        uCeliju(forma, 0, QStringLiteral("A11"));
        uCeliju(forma, 5, QStringLiteral("10"));
        QCOMPARE(novac(g->column(9)->value()), *Money::parse(QStringLiteral("12.1000")));
        uCeliju(forma, 3, QStringLiteral("2"));
        uCeliju(forma, 9, QStringLiteral("121"));
        QCOMPARE(novac(g->column(5)->value()), *Money::parse(QStringLiteral("100.0000")));
        QCOMPARE(novac(g->column(10)->value()), Money::fromInt(200));
        // A typed tariff takes its own rate; one the book lacks is refused.
        uCeliju(forma, 6, QStringLiteral("T15"));
        QCOMPARE(g->column(8)->value().toDouble(), 15.0);
        uCeliju(forma, 6, QStringLiteral("ZZ"));
        QCOMPARE(g->column(8)->value().toDouble(), 15.0);
        QCOMPARE(g->column(6)->value().toString(), QStringLiteral("T15"));
        // The amount is written to the cent, half to even.
        uCeliju(forma, 3, QStringLiteral("1"));
        uCeliju(forma, 5, QStringLiteral("0.125"));
        napustiRed(g);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM RacunU WHERE Broj = 1 AND RedBroj > 1")),
                 *Money::parse(QStringLiteral("0.12")));
    }

    // Three keypad "*" mark three documents; posting hands them over in
    // the order marked, and the list comes back on the current one.
    void oznaceniIKnjizenje()
    {
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(f->glavaUsluge(i, QStringLiteral("U%1").arg(i), 229, QDate(2024, 2, i)));
            QVERIFY(f->stavkaUsluge(i, 1, 1, "10", 21));
        }
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QList<qint32> predato;
        forma->pozivClana = [&](invoicing::Faktura& fk, const QString& clan) {
            if (clan == QLatin1String("Knjizi"))
                predato = forma->oznaceniBrojevi();
            fk.postaviBrojForme(57);
        };
        klikNaJezicak(forma->tbsOpcije, 0);
        test::klikniCeliju(forma->grid, 1, 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(forma->grid->view(), Qt::Key_Asterisk, Qt::KeypadModifier);
        QCOMPARE(forma->grid->selBookmarks().size(), 3);
        QVERIFY(naDokument(forma, "U1"));
        forma->Form_Resize();
        klik(forma->cmdUpis);
        QCOMPARE(predato, (QList<qint32>{2, 3, 4}));
        QCOMPARE(forma->lPozicija, 57);
    }

    // The invoice date typed while changing a head, then a click on "Upis"
    // with the date box still holding the focus: another year stores
    // nothing and keeps the box; the working year's date is stored.
    void datumPriUpisu()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 10)));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdIzmena")));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QLineEdit* datum = forma->mskDatum[0];
        klik(datum);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(datum));
        const QString sql = QStringLiteral("SELECT Datum FROM RacunU0 WHERE Broj = 1");
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QStringLiteral("10022025"));
        app::statusPanel()->setText(QString());
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdUpis")));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(sql)), QDate(2024, 2, 10));
        QCOMPARE(app::statusPanel()->text(), QStringLiteral("Niste u tekućoj godini"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(datum));
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QStringLiteral("12022024"));
        klik(forma->Navigator->findChild<QWidget*>(QStringLiteral("cmdUpis")));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(sql)), QDate(2024, 2, 12));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
    }

    void slanjeIDatumi()
    {
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 10)));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QVERIFY(naDokument(forma, "U1"));
        f->messages.clear();
        klik(forma->cmdPdf);
        QVERIFY(f->messages.texts().contains(QStringLiteral("Ne postoji instalirana komponenta za izvoz u PDF fajl")));

        forma->Navigator->doAction(RecordNavigator::Edit);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QLineEdit* valuta = forma->mskDatum[1];
        valuta->setFocus();
        valuta->selectAll();
        QTest::keyClicks(valuta, QStringLiteral("08022024"));
        QTest::keyClick(valuta, Qt::Key_Tab);
        QCOMPARE(forma->rs0->value(QStringLiteral("Dana")).toInt(), -2);
        QLineEdit* datum = forma->mskDatum[0];
        datum->setFocus();
        datum->selectAll();
        QTest::keyClicks(datum, QStringLiteral("10022023"));
        QTest::keyClick(datum, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), datum);
        QCOMPARE(app::statusPanel()->text(), QStringLiteral("Niste u tekućoj godini"));
        // Esc in a header field gives the navigator the focus.
        datum->selectAll();
        QTest::keyClicks(datum, QStringLiteral("10022024"));
        QTest::keyClick(datum, Qt::Key_Escape);
        QVERIFY(forma->Navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == forma->Navigator);
    }

    // A new advance invoice keeps its received-advance kind through the date check.
    void noviAvans()
    {
        frmFakturaUsluge* forma = otvori(229);
        QVERIFY(forma);
        forma->Navigator->doAction(RecordNavigator::AddNew);
        QCOMPARE(forma->rs0->value(QStringLiteral("Promena")).toInt(), 229);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 1);
        const int i238 = forma->cboPromena->findData(238);
        QVERIFY(i238 >= 0);
        izaberi(forma->cboPromena, i238);
        QCOMPARE(forma->rs0->value(QStringLiteral("Promena")).toInt(), 238);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 2);
        QLineEdit* datum = forma->mskDatum[0];
        datum->setFocus();
        datum->selectAll();
        QTest::keyClicks(datum, QStringLiteral("10022024"));
        QTest::keyClick(datum, Qt::Key_Tab);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 2);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipuPDV")).toInt(), 1);
        // Before VAT began the book fields go off and the flags are 0.
        datum->setFocus();
        datum->selectAll();
        app::appState().Godina = QStringLiteral("2003");
        QTest::keyClicks(datum, QStringLiteral("10022003"));
        QTest::keyClick(datum, Qt::Key_Tab);
        QVERIFY(!forma->cboPdv[0]->isEnabled());
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 0);
        QCOMPARE(forma->rs0->value(QStringLiteral("SaPorezom")).toInt(), 0);
    }

    // Closing: a question only while a document is open, the location kept.
    void zatvaranje()
    {
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QPointer<frmFakturaUsluge> p(forma);
        forma->Navigator->doAction(RecordNavigator::AddNew);
        f->messages.clear();
        f->messages.answer(7);
        forma->close();
        QVERIFY(p);
        QVERIFY(f->messages.texts().contains(
            QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete iz ove maske")));
        forma->Navigator->doAction(RecordNavigator::Cancel);
        forma->txtObjekat->setFocus();
        QTest::keyClick(forma->txtObjekat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(forma->txtObjekat, QStringLiteral("40"));
        f->messages.clear();
        forma->close();
        QTRY_VERIFY(!p);
        QVERIFY(f->messages.texts().isEmpty());
        QCOMPARE(app::userRegistry().value(QCoreApplication::applicationName(), QStringLiteral("Fakturisanje"),
                                           QStringLiteral("Objekat"), QString()),
                 QStringLiteral("40"));
        QVERIFY(app::statusPanel()->text().startsWith(QStringLiteral("Fakturisanje završeno.")));
    }

    void naslovIMeni()
    {
        // The title shows the type's name, smaller once it is longer than ten letters.
        frmFakturaUsluge* forma = nullptr;
        for (const auto& [naziv, velicina] : {std::pair{"0123456789", 14}, std::pair{"01234567890", 11}}) {
            QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET OpisPromene = ? WHERE Promena = 229"),
                                     {QString::fromLatin1(naziv)}));
            forma = otvori();
            QVERIFY(forma);
            QCOMPARE(forma->lblPromena_l->text(), QString::fromLatin1(naziv));
            QCOMPARE(forma->lblPromena_l->font().pointSize(), velicina);
        }
        rekapitulacija.clear();
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                          forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
        QTRY_VERIFY(forma->mnuRacun->isVisible());
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {}, forma->mnuRacun->actionGeometry(forma->mnuRac[13]).center());
        QTRY_COMPARE(rekapitulacija.value(0).toMap().value(QStringLiteral("bUsluge")).toBool(), true);
    }

    // "Rekapitulacija Faktura" of the service window opens the recapitulation
    // over the service invoices: every location, every document kind, no
    // purchase values; a run lists the period's posted service invoices with
    // their totals by the VAT rule.
    void recapitulationListsTheServiceInvoices()
    {
        const QDate danas = QDate::currentDate();
        QVERIFY(f->glavaUsluge(11, QStringLiteral("U-11"), 229, danas.addDays(-3), QStringLiteral("40"),
                               QStringLiteral("0001"), 1));
        QVERIFY(f->stavkaUsluge(11, 1, 2, "10.00", 21));
        QVERIFY(f->glavaUsluge(12, QStringLiteral("U-12"), 229, danas.addDays(-2), QStringLiteral("01"),
                               QStringLiteral("0001"), 1));
        QVERIFY(f->stavkaUsluge(12, 1, 1, "5.00", 21));
        // Outside the period.
        QVERIFY(f->glavaUsluge(13, QStringLiteral("U-13"), 229, danas.addDays(-40), QStringLiteral("40"),
                               QStringLiteral("0001"), 1));
        QVERIFY(f->stavkaUsluge(13, 1, 1, "7.00", 21));
        goods::frmIzvRekF::registruj();
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->show();
        QVERIFY(QTest::qWaitForWindowExposed(forma));
        QTest::mouseClick(forma->meni, Qt::LeftButton, {},
                          forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
        QTRY_VERIFY(forma->mnuRacun->isVisible());
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {}, forma->mnuRacun->actionGeometry(forma->mnuRac[13]).center());
        auto nadji = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<goods::frmIzvRekF*>(w); r && r->isVisible())
                    return r;
            return static_cast<goods::frmIzvRekF*>(nullptr);
        };
        QTRY_VERIFY(nadji());
        QPointer<goods::frmIzvRekF> rek = nadji();
        // The stand-in goes back for the other tests.
        app::registrujFormu(QStringLiteral("frmIzvRekF"), [this](const QVariantList& a, bool) {
            rekapitulacija = a;
            return app::Ishod::ok();
        });
        QCOMPARE(rek->sTabelaZaglavlja, QStringLiteral("RacunU0"));
        QCOMPARE(rek->sTabelaStavki, QStringLiteral("RacunU"));
        QCOMPARE(rek->cboDok->currentText(), QStringLiteral("[Svi izlazni dokumenti]"));
        QVERIFY(!rek->chkNabavne->isVisibleTo(rek));
        QVERIFY(!rek->chkNabavne->isChecked());
        QCOMPARE(rek->cboObjekat->count(), 2); // every location, not the warehouses alone
        QTest::mouseClick(rek->Option1[0], Qt::LeftButton);
        QTest::mouseClick(rek->cmdIzbor, Qt::LeftButton);
        QTRY_COMPARE(rek->gridPrikaz->rowCount(), 2);
        QStringList dokumenti;
        const int kolona = rek->gridPrikaz->column(QStringLiteral("Dokument"))->index();
        for (int r = 0; r < 2; ++r)
            dokumenti << rek->gridPrikaz->viewModel()->index(r, kolona).data().toString();
        dokumenti.sort();
        QCOMPARE(dokumenti, (QStringList{QStringLiteral("U-11"), QStringLiteral("U-12")}));
        // 20,00 + 4,20 and 5,00 + 1,05.
        QCOMPARE(rek->gridPrikaz->column(QStringLiteral("PDV"))->footerText(), iznos("5.25"));
        QCOMPARE(rek->gridPrikaz->column(QStringLiteral("Fakt iznos"))->footerText(), iznos("30.25"));
        delete rek;
    }

private:
    QVariantList rekapitulacija;
};

VRK_TEST_MAIN(TstFrmFakturaUsluge)
#include "tst_frmfakturausluge.moc"
