// The costing's print options and dependent-costs dialogs, headless: what
// they show, what they keep for the user and what they write.
#include "../../goods/tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "core/session/OpcijeStampe.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "costing/dialogs/frmKalkMPUvoz.h"
#include "costing/dialogs/frmKalkStampa.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace vrk;
using costing::frmKalkMPUvoz;
using costing::frmKalkStampa;

namespace {

// Runs f on the dialog of the type once it is shown modally.
template <class D>
void kadSePrikaze(std::function<void(D&)> f)
{
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            f(*d);
        }
    });
    t->start();
}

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

    QStringList troskovi()
    {
        return f->snimak({QStringLiteral("KalkZtr")});
    }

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
        frmKalkMPUvoz::registruj();
    }
    void cleanup()
    {
        app::odjaviFormu(QStringLiteral("frmKalkMPUvoz"));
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
            frmKalkStampa d;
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

    void dependentCostsWrittenThroughTheRegistry()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos, Partner) "
                                          "VALUES (5, 125, 0, 'Prevoz', 20, '000009')"),
                           QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) "
                                          "VALUES (5, 126, 0, 'Drugi tip', 7)")}));
        kadSePrikaze<frmKalkMPUvoz>([](frmKalkMPUvoz& d) {
            auto* g = d.findChild<QTableWidget*>(QStringLiteral("grid"));
            QCOMPARE(g->rowCount(), 1);
            QCOMPARE(g->item(0, 0)->text(), QStringLiteral("Prevoz"));
            QCOMPARE(d.ztrIznos.toDouble(), 20.0);
            QCOMPARE(d.ztrProcenat, 5.0f);
            // A new row takes the supplier and the invoice.
            klik(d, "cmdDodaj");
            QCOMPARE(g->item(1, 4)->text(), QStringLiteral("000001"));
            QCOMPARE(g->item(1, 5)->text(), QStringLiteral("F-5"));
            g->item(1, 0)->setText(QStringLiteral("Carina"));
            g->item(1, 1)->setText(QStringLiteral("4,5"));
            klik(d, "cmdDodaj");  // an empty row is not written
            QCOMPARE(d.ztrIznos.toDouble(), 24.5);
            QCOMPARE(d.ztrProcenat, 6.125f);
            QVERIFY(d.findChild<QLabel*>(QStringLiteral("lblZtrIznos"))->text().contains(QStringLiteral("24,50")));
            klik(d, "cmdUpis");
        });
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmKalkMPUvoz"),
                                              {5, qint16(125), QStringLiteral("000001"), QStringLiteral("F-5"),
                                               QVariant::fromValue(Money::fromDouble(400))},
                                              true);
        QVERIFY(i.uspeh && i.forma);
        QVERIFY(i.forma->property("ztrOK").toBool());
        QCOMPARE(i.forma->property("ztrIznos").value<Money>().toDouble(), 24.5);
        QCOMPARE(i.forma->property("ztrProcenat").toFloat(), 6.125f);
        delete i.forma;
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Promena, RedBroj, Opis, Iznos, Procenat, Partner, Dokument "
                                                  "FROM KalkZtr ORDER BY Promena, RedBroj")));
        QStringList redovi;
        while (q.next())
            redovi << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toString())
                          .arg(q.value(3).toDouble())
                          .arg(q.value(4).toDouble())
                          .arg(q.value(5).toString(), q.value(6).toString());
        QCOMPARE(redovi, (QStringList{QStringLiteral("125 0 Prevoz 20 5 000009 "),
                                      QStringLiteral("125 1 Carina 4.5 1.125 000001 F-5"),
                                      QStringLiteral("126 0 Drugi tip 7 0  ")}));
    }

    void cancelledCostsChangeNothing()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkZtr (Broj, Promena, RedBroj, Opis, Iznos) "
                                          "VALUES (5, 125, 0, 'Prevoz', 20)")}));
        const QStringList pre = troskovi();
        kadSePrikaze<frmKalkMPUvoz>([](frmKalkMPUvoz& d) {
            d.findChild<QTableWidget*>(QStringLiteral("grid"))->item(0, 1)->setText(QStringLiteral("99"));
            klik(d, "cmdPonisti");
        });
        frmKalkMPUvoz d;
        d.FakturniIznos = Money::fromDouble(400);
        d.Prikaz(5, 125, QString(), QString());
        QVERIFY(!d.ztrOK);
        QCOMPARE(d.ztrProcenat, 0.0f);
        QCOMPARE(troskovi(), pre);
    }
};

QTEST_MAIN(TstKalkDijalozi)
#include "tst_kalkdijalozi.moc"
