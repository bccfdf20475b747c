// The goods recapitulation window headless on both databases, driven by
// keys and clicks: the opening, a tab while preparing, "S&elektuj" before
// any tab, dates, the location scope, the partner label, the kinds with
// their totals, the first N, the print of each kind, an empty result, the
// view made on request, and Esc in a grid edit.
#include "testsupport/TestMain.h"
#include "RobnoRekFixture.h"

#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "goods/reports/frmRobnoRek.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "testsupport/StatusPanelZaTest.h"
#include "Unos.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using goods::frmRobnoRek;
using goods::OkvirIzvestaja;

namespace tst_frmrobnorek_detail {

using test::klikni;
using test::upisi;

void tab(QTabBar* t, int vrsta)
{
    QTest::mouseClick(t, Qt::LeftButton, {}, t->tabRect(vrsta - 1).center());
}

} // namespace tst_frmrobnorek_detail

using namespace tst_frmrobnorek_detail;

class TstFrmRobnoRek : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::RobnoRekFixture> f;
    test::StatusPanelZaTest panel;
    QList<OkvirIzvestaja::Stampa> stampe;

    bool pripremi(bool pogled)
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::RobnoRekFixture>();
        if (!f->pripremiRekap(dialect, pogled)) {
            f.reset();
            return false;
        }
        return true;
    }
    QPointer<frmRobnoRek> otvori()
    {
        QPointer<frmRobnoRek> w = new frmRobnoRek;
        if (!w->Prikaz())
            return nullptr;
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window not active");
        return w;
    }
    int redova(frmRobnoRek* w) { return w->gridPrikaz->rowCount(); }
    QString podnozje(frmRobnoRek* w, const char* kolona)
    {
        DataGridColumn* c = w->gridPrikaz->column(QString::fromLatin1(kolona));
        return c ? c->footerText() : QStringLiteral("?");
    }
    // Sum over the outputs of the lines the test keeps.
    double prodajnaIzlaza(const std::function<bool(const test::RobnoRekFixture::Linija&)>& uz = {})
    {
        double s = 0;
        for (const auto& l : f->linije)
            if (l.promena > 200 && (!uz || uz(l)))
                s += l.prodVrIzlaz() + l.iznosIzlaz;
        return s;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool bezPogleda = QByteArray(QTest::currentTestFunction()) == "pogledNaZahtev";
        if (!pripremi(!bezPogleda)) {
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        app::statusPanel() = &panel;
        panel = test::StatusPanelZaTest{};
        stampe.clear();
        OkvirIzvestaja::postaviStampac([this](const OkvirIzvestaja::Stampa& s) { stampe << s; });
        app::opcije().FormatDatuma = QStringLiteral("dd.MM.yyyy");
    }
    void cleanup()
    {
        QList<QPointer<QWidget>> prozori;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobnoRek*>(w))
                prozori << w;
        qDeleteAll(prozori);
        OkvirIzvestaja::postaviStampac({});
        app::statusPanel() = nullptr;
        app::opcije() = app::Opcije{};
        f.reset();
    }

    // Opening: the default location, inputs, the lists; a tab pressed while
    // preparing runs nothing; "S&elektuj" first runs the documents' kind.
    void otvaranje()
    {
        auto* w = new frmRobnoRek;
        tab(w->TabStrip1, 3);
        QVERIFY(!w->rsRekap);
        QVERIFY(w->Prikaz());
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Rekapitulacije robnog prometa"));
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("01"));
        QVERIFY(w->Option1[1]->isChecked());
        QCOMPARE(w->txtProm->text(), QStringLiteral("1"));
        QCOMPARE(w->cboProm->itemText(0), QStringLiteral("1  - ULAZI (SVI)"));
        QCOMPARE(w->cboProm->itemText(1), QStringLiteral("2  - IZLAZI (SVI)"));
        QCOMPARE(w->cboProm->itemText(2), QStringLiteral("125 Vrsta 125"));
        QCOMPARE(w->cboKat[0]->itemText(0), QStringLiteral("Sve grupe"));
        QCOMPARE(w->cboKat[0]->count(), 3);
        QCOMPARE(w->cboKat[1]->itemText(1), QStringLiteral("Kat 501 501"));
        QCOMPARE(w->cboKat[2]->itemText(0), QStringLiteral("Sve vrste"));
        QCOMPARE(w->TabStrip1->count(), 13);
        QCOMPARE(w->TabStrip1->tabText(9), QStringLiteral("1&0. Prvih xx"));
        QVERIFY(w->gridPrikaz->isHidden());
        // The "switch" key is written back as off.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("Marevanka")),
                 QStringLiteral("0"));
        klikni(w->cmdIzbor);
        QCOMPARE(w->iVrsta, 0);
        QVERIFY(w->gridPrikaz->isVisible());
        QSet<QString> dok;
        for (const auto& l : f->linije)
            if (l.promena < 200 && l.objekat == QLatin1String("01"))
                dok << l.dokument;
        QCOMPARE(redova(w), int(dok.size()));
        QVERIFY(w->gridPrikaz->column(QStringLiteral("NabavnaVr")));
        // Down in a filter box goes to the grid shown.
        w->txtDobavljac[0]->setFocus();
        QTest::keyClick(w->txtDobavljac[0], Qt::Key_Down);
        QVERIFY(w->gridPrikaz->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == w->gridPrikaz);
    }

    // Dates normalised or cleared on leaving; a code selects "&Objekat";
    // "&Svi objekti" empties the box; the partner label follows the boxes.
    void poljaFiltera()
    {
        QPointer<frmRobnoRek> w = otvori();
        QVERIFY(w);
        upisi(w->txtDatum[0], QStringLiteral("31.2.2024"));
        QCOMPARE(w->txtDatum[0]->text(), QString());
        upisi(w->txtDatum[0], QStringLiteral("5.3.2024"));
        QCOMPARE(w->txtDatum[0]->text(), QStringLiteral("05.03.2024"));
        klikni(w->Option1[0]);
        QCOMPARE(w->txtObjekat->text(), QString());
        upisi(w->txtObjekat, QStringLiteral("02"));
        QVERIFY(w->Option1[1]->isChecked());
        upisi(w->txtDobavljac[0], QStringLiteral("000001"));
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Dobavljac A"));
        upisi(w->txtDobavljac[0], QString());
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Svi dobavljači"));
        upisi(w->txtDobavljac[1], QStringLiteral("12"));
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
        upisi(w->txtDobavljac[1], QStringLiteral("120003"));
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Kupac C"));
        upisi(w->txtDobavljac[1], QString());
        QCOMPARE(w->lblDobavljac->text(), QStringLiteral("Svi kupci"));
        // The type box and its list keep in step; an unknown code falls back
        // to the first entry while the box keeps it.
        upisi(w->txtProm, QStringLiteral("225"));
        QCOMPARE(w->cboProm->currentData().toInt(), 225);
        upisi(w->txtProm, QStringLiteral("999"));
        QCOMPARE(w->cboProm->currentIndex(), 0);
        QCOMPARE(w->txtProm->text(), QStringLiteral("999"));
        // A group picked by typing its name: the box shows its key and the
        // run keeps the group's lines.
        w->cboKat[0]->setFocus();
        QTest::keyClicks(w->cboKat[0], QStringLiteral("Grupa p"));
        QCOMPARE(w->txtKat[0]->text(), QStringLiteral("5"));
        QCOMPARE(w->Filter().grupa, 5);
        // Enter moves on as Tab does.
        w->txtProm->setFocus();
        QTest::keyClick(w->txtProm, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->txtProm);
        // A group's categories: the level-4 codes two digits longer than its own.
        w->PuniKategorijeGrupe(QStringLiteral("6"));
        QCOMPARE(w->cboKat[1]->count(), 2);
        QCOMPARE(w->cboKat[1]->itemText(0), QStringLiteral("Sve kategorije"));
        QCOMPARE(w->cboKat[1]->itemText(1), QStringLiteral("Kat 601 601"));
    }

    // Groups over all outputs: rows and footers equal the lines' sums;
    // "101" runs input columns and prints the output layout of the articles.
    void vrsteIStampa()
    {
        QPointer<frmRobnoRek> w = otvori();
        QVERIFY(w);
        klikni(w->Option1[0]);
        upisi(w->txtProm, QStringLiteral("2"));
        tab(w->TabStrip1, 3);
        QCOMPARE(w->iVrsta, 3);
        QCOMPARE(w->gridPrikaz->caption(), QStringLiteral("Rekapitulacija po odeljenjima / robnim grupama"));
        QCOMPARE(redova(w), 2);
        QCOMPARE(podnozje(w, "ProdajnaVr"), VbFormat::number(prodajnaIzlaza(), QStringLiteral("0.00")));
        // A group's row.
        double grupa5 = 0;
        for (int r = 0; r < redova(w); ++r)
            if (w->gridPrikaz->view()->model()->index(r, 0).data().toInt() == 5)
                grupa5 = MojModul::NzBroj(w->rsRekap->valueAt(r, w->rsRekap->fields().indexOf(QStringLiteral("ProdajnaVr"))));
        QVERIFY(test::RobnoRekFixture::naCent(grupa5, prodajnaIzlaza([](const auto& l) { return l.grupa() == 5; })));
        // Value columns are right-aligned money; names fit their text.
        QCOMPARE(w->gridPrikaz->column(QStringLiteral("ProdajnaVr"))->numberFormat(), QStringLiteral("#,##0.00"));
        QCOMPARE(w->gridPrikaz->column(QStringLiteral("ProdajnaVr"))->width(), 1320);
        QVERIFY(w->gridPrikaz->column(QStringLiteral("Naziv"))->numberFormat().isEmpty());
        klikni(w->cmdStampa);
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("RekGrupe"));
        QCOMPARE(stampe[0].xml, QStringLiteral("RekRobnog.xml"));
        QCOMPARE(stampe[0].uslov, QStringLiteral("Vrsta dokumenta: 2  - IZLAZI (SVI); "));
        QCOMPARE(stampe[0].podaci->recordCount(), 2);

        upisi(w->txtProm, QStringLiteral("101"));
        tab(w->TabStrip1, 8);
        QVERIFY(w->gridPrikaz->column(QStringLiteral("Ulaz")));
        klikni(w->cmdStampa);
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("RekPrvihXXXIzlaz"));
        QCOMPARE(stampe.last().parametri, (QList<QPair<QString, QString>>{{QStringLiteral("UI"), QStringLiteral("101")}}));

        // The first 7 by value, titled with the Top box.
        upisi(w->txtProm, QStringLiteral("2"));
        upisi(w->txtTop50, QStringLiteral("7"));
        tab(w->TabStrip1, 10);
        QCOMPARE(redova(w), 7);
        QCOMPARE(w->gridPrikaz->caption(), QStringLiteral("Prvih 7 artikala po prometu "));
        QCOMPARE(podnozje(w, "ProdajnaVr"), VbFormat::number(prodajnaIzlaza(), QStringLiteral("0.00")));

        // The cost-centre kind runs over every location.
        klikni(w->Option1[1]);
        upisi(w->txtObjekat, QStringLiteral("01"));
        tab(w->TabStrip1, 13);
        QVERIFY(w->Option1[0]->isChecked());
        QCOMPARE(w->txtObjekat->text(), QString());
        QVERIFY(w->gridPrikaz->column(QStringLiteral("Prodaja")));
        QCOMPARE(podnozje(w, "Prodaja"), QString());
    }

    // The switch: a text that is no yes/no stops the opening; on, the
    // receiving-location kinds print their other layouts.
    void prekidac()
    {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("Marevanka"),
                              QStringLiteral("nije"));
        QPointer<frmRobnoRek> w = new frmRobnoRek;
        QVERIFY(!w->Prikaz());
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nepravilno otvaranje izveštaja")});
        QTRY_VERIFY(!w);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("Marevanka"),
                              QStringLiteral("True"));
        w = otvori();
        QVERIFY(w);
        QVERIFY(w->bMarevanka);
        klikni(w->Option1[0]);
        tab(w->TabStrip1, 9);
        klikni(w->cmdStampa);
        QCOMPARE(stampe.last().izvestaj, QStringLiteral("RekIzlazUObjekteZK"));
    }

    // Nothing found: empty grid and footers, and the print says so.
    void prazno()
    {
        QPointer<frmRobnoRek> w = otvori();
        QVERIFY(w);
        upisi(w->txtDatum[0], QStringLiteral("1.1.2030"));
        tab(w->TabStrip1, 2);
        QCOMPARE(redova(w), 0);
        QCOMPARE(podnozje(w, "ProdajnaVr"), QString());
        klikni(w->cmdStampa);
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(panel.tekst, QStringLiteral("Nema podataka za prikaz"));
    }

    // Record buttons move the result; Esc in a grid edit cancels it, a second closes.
    void stranaIEsc()
    {
        QPointer<frmRobnoRek> w = otvori();
        QVERIFY(w);
        klikni(w->cmdPage[0]);
        klikni(w->cmdStampa);
        QVERIFY(stampe.isEmpty());
        tab(w->TabStrip1, 1);
        QVERIFY(redova(w) > 1);
        klikni(w->cmdPage[3]);
        klikni(w->cmdPage[2]);
        QVERIFY(w->rsRekap->eof());
        klikni(w->cmdPage[2]);
        QVERIFY(!w->rsRekap->eof());
        QTableView* v = w->gridPrikaz->view();
        v->setFocus();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(v->model()->index(0, 0)).center());
        QTest::keyClick(v, Qt::Key_F2);
        QVERIFY(w->gridPrikaz->isEditing());
        const QString prije = v->model()->index(0, 0).data().toString();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w);
        QVERIFY(!w->gridPrikaz->isEditing());
        QCOMPARE(v->model()->index(0, 0).data().toString(), prije);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!w);
    }

    // Books without the view: made, the question; Yes shows the rows, No closes.
    void pogledNaZahtev()
    {
        QFETCH_GLOBAL(int, dialect);
        for (int odgovor : {int(MsgYes), int(MsgNo)}) {
            if (odgovor == MsgNo) {
                f.reset();
                QVERIFY(pripremi(false));
                app::statusPanel() = &panel;
            }
            QPointer<frmRobnoRek> w = otvori();
            QVERIFY(w);
            f->messages.answer(odgovor);
            tab(w->TabStrip1, 1);
            QVERIFY(f->messages.texts().contains(
                QStringLiteral("Baza podataka nije sadržala potrebne upite za izveštaje iz Robnog (RobnoSVE) upit je "
                               "kreiran, Da ponovo probam da ga izvršim ")));
            if (odgovor == MsgYes) {
                QVERIFY(w);
                QVERIFY(redova(w) > 0);
                delete w;
            } else {
                QTRY_VERIFY(!w);
            }
        }
        Q_UNUSED(dialect);
    }
};

VRK_TEST_MAIN(TstFrmRobnoRek)
#include "tst_frmrobnorek.moc"
