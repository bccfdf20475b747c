// The till's payment: the change rules in one and two currencies, the
// payment dialog headless (kinds, key filter, boxes left empty, the second
// currency's column) and the window's payment written to the header on
// both databases, Esc writing nothing.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "platform/ado/Recordset.h"
#include "retail/till/KasaNaplata.h"
#include "retail/till/frmKasa.h"
#include "retail/till/frmNaplata.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using retail::frmKasa;
using retail::frmNaplata;
namespace kasa = vrk::retail::kasa;

namespace {

// The parse result is dereferenced unchecked, so a literal has to parse. Amounts are written here
// with a decimal point, while the dialog's boxes use a comma.
Money m(const char* t)
{
    return *Money::parse(QLatin1String(t));
}

} // namespace

// Each test runs once per database row from initTestCase_data. The tests that need a till build it
// with pripremi(), and cleanup puts the shared options and rights back, since they outlive a test.
class TstFrmNaplata : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;
    // Becomes null by itself if the window is destroyed, so cleanup can tell whether there is one
    // left to delete.
    QPointer<frmKasa> w;

    // Returns false without a PostgreSQL server instead of skipping here, because QSKIP leaves
    // just the function it stands in. The test itself has to skip.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        app::appState().KorisnikId = 3;
        return f->pripremiKasu(dialect);
    }
    // Runs the action on the payment dialog once it is shown.
    void uDijalogu(std::function<void(frmNaplata&)> akcija)
    {
        // Must be called before the payment is started: the modal dialog blocks the caller, and
        // the queued timer fires inside the dialog's own event loop. The action is copied, so a
        // temporary lambda is fine; with no frmNaplata active it does not run.
        QTimer::singleShot(0, this, [akcija] {
            if (auto* d = qobject_cast<frmNaplata*>(QApplication::activeModalWidget()))
                akcija(*d);
        });
    }
    QString placanje(int broj)
    {
        // The columns come back joined with "|" as paid flag, kind and bill, for example
        // "1|2|12.5". A missing row gives an empty string.
        return f->redovi(QStringLiteral("SELECT Placeno, Placanje, Iznos FROM Izlaz0 WHERE Broj = ?"), {broj}).value(0);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void cleanup()
    {
        // The window goes before the fixture, so it cannot outlive the database set up for the
        // test.
        if (w) {
            w->close();
            delete w.data();
        }
        app::opcije().Kurs = 1.0;
        app::opcije().DrugaValuta.clear();
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    void changeInOneCurrency()
    {
        kasa::IznosiNaplate n;
        n.pocni(m("12.50"), 1.0);
        QCOMPARE(n.B2, m("12.50"));
        // Change is given minus bill: 20.00 - 12.50 = 7.50, and 10.00 leaves -2.50, a shortfall.
        // No entry at all counts as zero change, not as -12.50.
        n.unetoT(m("20.00"));
        QCOMPARE(n.C, m("7.50"));
        n.unetoT(m("10.00"));
        QCOMPARE(n.C, m("-2.50"));
        n.unetoT(std::nullopt);
        QCOMPARE(n.C, Money());
        QCOMPARE(kasa::tekstIznosa(m("-1234.5")), QStringLiteral("-1.234,50"));
        QCOMPARE(kasa::procitajIznos(QStringLiteral("20,00")), std::optional<Money>(m("20")));
        // Empty and malformed text give no value, which keeps "nothing entered" apart from a typed
        // zero.
        QVERIFY(!kasa::procitajIznos(QStringLiteral("")));
        QVERIFY(!kasa::procitajIznos(QStringLiteral("2x")));
    }

    // 50.00 at home and 100.00 in the second currency, in either order.
    void changeInTwoCurrencies()
    {
        // The bill is 100.00 x 1.95583 = 195.58. The 100.00 given in the second currency is worth
        // 51.13 at home, so 50.00 + 51.13 - 100.00 = 1.13, or 2.21 in the second currency.
        for (bool domacaPrvo : {true, false}) {
            kasa::IznosiNaplate n;
            n.pocni(m("100.00"), 1.95583);
            QCOMPARE(n.B2, m("195.58"));
            if (domacaPrvo) {
                n.unetoT(m("50.00"));
                n.unetoT2(m("100.00"), n.B2);
            } else {
                n.unetoT2(m("100.00"), n.B2);
                n.unetoT(m("50.00"));
            }
            QCOMPARE(n.C, m("1.13"));
            QCOMPARE(n.C2, m("2.21"));
        }
        // The home change given in part: the rest in the second currency.
        kasa::IznosiNaplate n;
        n.pocni(m("100.00"), 1.95583);
        n.T = m("50.00");
        n.T2 = m("100.00");
        n.C = m("1.00");
        // Of the 1.13 due, 1.00 is given at home; the remaining 0.13 x 1.95583 rounds to 0.25.
        n.napusteno(kasa::IznosiNaplate::Polje::Kusur);
        QCOMPARE(n.C2, m("0.25"));
        n.B2 = m("391.17");
        // Leaving the second currency's bill works backwards to the home bill: 391.17 / 1.95583 =
        // 200.00.
        n.napusteno(kasa::IznosiNaplate::Polje::Racun2);
        QCOMPARE(n.B, m("200.00"));
    }

    void dialogKindsKeysAndBoxes()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        frmNaplata d(&f->con());
        d.pripremi(m("12.50"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Naplata računa"));
        QCOMPARE(d.OKButton->text(), QStringLiteral(" Naplati"));
        QCOMPARE(d.CancelButton->text(), QStringLiteral("Esc - zatvori"));
        QCOMPARE(d.cboPlacanje->currentData().toInt(), 1);
        // The dialog is not shown yet, so isVisibleTo asks whether the label would appear with it;
        // isVisible would be false either way.
        QVERIFY(!d.lblValuta2->isVisibleTo(&d));
        QCOMPARE(d.txtKesh[1]->text(), QStringLiteral("12,50"));
        QCOMPARE(d.txtKesh[2]->text(), QStringLiteral("0,00"));
        d.show();
        // Key and focus checks need an active window, also when running headless.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.txtKesh[0]->setFocus();
        d.txtKesh[0]->clear();
        // Letters are dropped, digits and the decimal comma pass.
        QTest::keyClicks(d.txtKesh[0], QStringLiteral("2a0,00"));
        QCOMPARE(d.txtKesh[0]->text(), QStringLiteral("20,00"));
        QCOMPARE(d.txtKesh[2]->text(), QStringLiteral("7,50"));
        // Cleared: no change; left empty: "0" and the whole bill short.
        d.txtKesh[0]->selectAll();
        QTest::keyClick(d.txtKesh[0], Qt::Key_Backspace);
        QCOMPARE(d.txtKesh[0]->text(), QString());
        QCOMPARE(d.txtKesh[2]->text(), QStringLiteral("0,00"));
        // Enter moves on as Tab, and leaving puts "0" in the box.
        QTest::keyClick(d.txtKesh[0], Qt::Key_Return);
        QVERIFY(!d.txtKesh[0]->hasFocus());
        QCOMPARE(d.txtKesh[0]->text(), QStringLiteral("0"));
        // With "0" now in the first box the change is 0 - 12,50, unlike the cleared box above,
        // which gave 0,00.
        d.txtKesh[2]->setFocus();
        d.txtKesh[0]->setFocus();
        QCOMPARE(d.txtKesh[2]->text(), QStringLiteral("-12,50"));

        // No kind with code 1: the first by code; no kinds: no payment.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Placanje WHERE Placanje <= 1")}));
        frmNaplata d2(&f->con());
        d2.pripremi(m("1"));
        QCOMPARE(d2.cboPlacanje->currentData().toInt(), 2);
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM Placanje")}));
        frmNaplata d3(&f->con());
        d3.pripremi(m("1"));
        QCOMPARE(d3.cboPlacanje->currentIndex(), -1);
        QVERIFY(!d3.OKButton->isEnabled());
    }

    void secondCurrencyColumn()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // The rate and the currency name are set before the dialog is built and prepared from
        // them.
        app::opcije().Kurs = 1.95583;
        app::opcije().DrugaValuta = QStringLiteral("DEM");
        frmNaplata d(&f->con());
        d.pripremi(m("100.00"));
        QVERIFY(d.lblValuta2->isVisibleTo(&d));
        QCOMPARE(d.lblValuta2->text(), QStringLiteral("Iznos DEM"));
        QCOMPARE(d.txtKesh2[1]->text(), QStringLiteral("195,58"));
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.txtKesh2[0]->setFocus();
        d.txtKesh2[0]->clear();
        QTest::keyClicks(d.txtKesh2[0], QStringLiteral("100"));
        // Moving to the home box leaves the second currency's box, so both entries count. The
        // figures are those of changeInTwoCurrencies.
        d.txtKesh[0]->setFocus();
        d.txtKesh[0]->clear();
        QTest::keyClicks(d.txtKesh[0], QStringLiteral("50"));
        QCOMPARE(d.txtKesh[2]->text(), QStringLiteral("1,13"));
        QCOMPARE(d.txtKesh2[2]->text(), QStringLiteral("2,21"));
    }

    // The window's payment: the kind and the bill into the header, Esc
    // nothing, a second payment overwriting the kind.
    void windowWritesThePayment()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        app::prava().PravoSuperuser = true;
        // Two items, 10.00 + 2.50, make the 12.50 bill expected below.
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 10.00}, {2, 1, 2.50}}));
        w = new frmKasa;
        QVERIFY(w->Prikaz(0));
        // The recordset is filled in the background; paying before it has finished could find no
        // current document.
        QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        QTest::qWait(20);
        const QString pre = placanje(1);

        // The bill is carried out of the lambda and compared afterwards, because a failing
        // QCOMPARE inside would leave just the lambda. If the dialog never opened, racun would
        // still be zero and the comparison would fail.
        Money racun;
        uDijalogu([&](frmNaplata& d) {
            racun = d.iznosi().B;
            QTest::keyClick(d.txtKesh[0], Qt::Key_Escape);
        });
        w->NaplatiDokument();
        QCOMPARE(racun, m("12.50"));
        QCOMPARE(placanje(1), pre);

        uDijalogu([](frmNaplata& d) { d.CancelButton->click(); });
        w->NaplatiDokument();
        QCOMPARE(placanje(1), pre);

        uDijalogu([](frmNaplata& d) { d.OKButton->click(); });
        w->NaplatiDokument();
        QCOMPARE(placanje(1), QStringLiteral("1|1|12.5"));

        // Document 1 is already paid with kind 1; paying again replaces the kind and keeps the
        // flag and the bill.
        uDijalogu([](frmNaplata& d) {
            d.cboPlacanje->setCurrentIndex(d.cboPlacanje->findData(2));
            d.OKButton->click();
        });
        w->NaplatiDokument();
        QCOMPARE(placanje(1), QStringLiteral("1|2|12.5"));
    }
};

VRK_TEST_MAIN(TstFrmNaplata)
#include "tst_frmnaplata.moc"
