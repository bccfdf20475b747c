// The costing's print options dialog, headless: what it shows and what it
// keeps for the user.
#include "testsupport/TestMain.h"
#include "../../goods/tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/SettingsFiles.h"
#include "platform/settings/Registry.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "costing/dialogs/frmKalkStampa.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using costing::frmKalkStampa;

namespace {

void klik(QWidget& forma, const char* ime)
{
    auto* b = forma.findChild<QPushButton*>(QString::fromLatin1(ime));
    QVERIFY(b);
    b->click();
}

} // namespace

class TstKalkDijalozi : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        app::prava() = app::PravaKorisnika{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::opcijeStampe() = app::OpcijeStampe{};
    }
    void cleanup()
    {
        f.reset();
    }

    void printOptionsDefaultsAndWhatTheyKeep()
    {
        {
            frmKalkStampa d;
            QVERIFY(d.chkKnjizi[3]->isChecked());
            QVERIFY(d.chkKnjizi[1]->isHidden());
            QVERIFY(!d.chkKnjizi[2]->isChecked());
            // Without the purchase-prices right the box is off and stays off.
            QVERIFY(!d.chkKnjizi[5]->isEnabled());
            QVERIFY(!d.chkKnjizi[5]->isChecked());
            QVERIFY(d.chkKnjizi[6]->isHidden());
            // Without the right the delivery note still shows its prices.
            QVERIFY(d.chkKnjizi[6]->isChecked());
            QCOMPARE(d.cboSifra->currentText(), QStringLiteral("Artikal"));
            // The order is taken over as soon as it is chosen.
            d.cboSort->setCurrentIndex(2);
            QCOMPARE(d.intRedosled, 2);
            d.cboSort->setCurrentIndex(0);
            QCOMPARE(d.intRedosled, 0);
            d.chkKnjizi[4]->setChecked(true);
            QVERIFY(!d.chkKnjizi[6]->isHidden());
            d.chkKnjizi[4]->setChecked(false);
            QVERIFY(d.chkKnjizi[6]->isHidden());
            QCOMPARE(d.cboSort->count(), 4);
            QCOMPARE(d.cboSifra->itemText(3), QStringLiteral("Šifra Kod Dobavljaca"));
            klik(d, "cmdZatvori");
            QVERIFY(!d.bOk);
        }
        app::prava().PravoNabavneCene = true;
        app::prekidaci().Pumpa = true;
        {
            // Nothing kept yet: with the right both price boxes start ticked.
            frmKalkStampa d;
            QCOMPARE(d.cboSifra->currentIndex(), 0);
            QVERIFY(d.chkKnjizi[5]->isChecked());
            QVERIFY(d.chkKnjizi[6]->isChecked());
            d.chkKnjizi[5]->setChecked(false);
            klik(d, "cmdStampa");
            QVERIFY(d.bOk);
            QVERIFY(!app::opcijeStampe().PrikaziNabavneCene);
            // Kept for this program under its own name.
            QCOMPARE(app::userRegistry().value(app::imePrograma(), frmKalkStampa::sekcija(),
                                               QStringLiteral("PrikaziNabCene")),
                     QStringLiteral("0"));
        }
        {
            frmKalkStampa d;
            QVERIFY(!d.chkKnjizi[5]->isChecked());
            QVERIFY(d.chkKnjizi[2]->isChecked());  // a fuel station prints wide
            QVERIFY(d.chkKnjizi[5]->isEnabled());
            d.chkKnjizi[5]->setChecked(true);
            d.chkKnjizi[6]->setChecked(true);
            d.cboSifra->setCurrentIndex(1);
            d.cboSort->setCurrentIndex(3);
            klik(d, "cmdStampa");
            QVERIFY(d.bOk);
            QCOMPARE(d.IDArtikla, 1);
            QCOMPARE(d.intRedosled, 3);
            QVERIFY(app::opcijeStampe().PrikaziNabavneCene);
        }
        // The next print starts from the user's choices, in the first order.
        frmKalkStampa d;
        QCOMPARE(d.cboSifra->currentIndex(), 1);
        QCOMPARE(d.cboSort->currentIndex(), 0);
        QVERIFY(d.chkKnjizi[5]->isChecked());
        QVERIFY(d.chkKnjizi[6]->isChecked());
        // Without the right again, the kept choice does not show purchase prices.
        app::prava().PravoNabavneCene = false;
        frmKalkStampa bez;
        QVERIFY(!bez.chkKnjizi[5]->isChecked());
    }
};

VRK_TEST_MAIN(TstKalkDijalozi)
#include "tst_kalkdijalozi.moc"
