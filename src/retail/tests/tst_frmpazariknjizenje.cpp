// The takings register's posting frame headless on both databases: what it
// proposes from the list and the settings, the client variants, "Knjiži"
// storing the settings and posting with its messages after the run, a
// failed posting that stores nothing else, and "Odustani".
#include "testsupport/TestMain.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "KnjizenjePazaraFixture.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/takings/RegistarPazara.h"
#include "retail/takings/frmPazariPDVns.h"
#include "ui/grid/clsGrid.h"

#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;
using retail::frmPazariPDVns;

namespace {

// Reads a setting back; a key that was never written comes back empty, which
// bezPodesavanjaIOdustani() relies on.
QString ini(const QString& sekcija, const QString& kljuc)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, kljuc);
}

void upisiIni(const QString& sekcija, const QString& kljuc, const QString& v)
{
    MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, kljuc, v);
}

} // namespace

// The two differences partly cancel: 49.00 - 50.50 = -1.50 and 101.00 - 100.00 = +1.00, which
// leaves 0.50. The first argument repeats the slot's name as a string, so the compiler will not
// notice when only one of the two is renamed.
VRK_KNJIGA_SE_NE_SLAZE("neispravanDanPosleKnjizenja", "Automatski nalog 290331:",
                       "days whose cash total is not the sum of their parts (49,00 against 50,50; 101,00 against "
                       "100,00) are posted as they stand and named to the user, so the takings' order is 0,50 out of "
                       "balance");

// The order inside a case matters: rows and settings are written first, then otvori() opens the
// list, then the posting frame is opened, whose proposals come from the list's range and the
// settings.
class TstFrmPazariKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KnjizenjePazaraFixture> f;
    QPointer<frmPazariPDVns> w;

    ado::Connection& con() { return f->con(); }
    // setText() does not run the check that leaving a box would, so each box's handler is called
    // by hand after its text is set. Returns null when Prikaz() refuses.
    frmPazariPDVns* otvori(const QString& od = QStringLiteral("01.03.25"), const QString& doDatuma = QStringLiteral("03.03.25"))
    {
        w = new frmPazariPDVns;
        if (!w->Prikaz())
            return nullptr;
        w->txtDatum(0)->setText(od);
        w->txtDatum_Validate(0);
        w->txtDatum(1)->setText(doDatuma);
        w->txtDatum_Validate(1);
        return w;
    }
    void otvoriOkvir() { w->btnUpisTKDugme(1)->click(); }
    // Gives the six check boxes as "1" and "0" in index order, so one comparison covers the whole
    // set.
    QStringList opcije()
    {
        QStringList out;
        for (int i = 0; i < 6; ++i)
            out << (w->chkOpcijeKnj(i)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        return out;
    }

private slots:
    void initTestCase()
    {
        clsGrid::registruj();
        retail::registrujPazare();
    }
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        f = std::make_unique<test::KnjizenjePazaraFixture>();
        QVERIFY(f->pripremiKnjizenje(dialect));
        // These rights and options are global to the program and outlive a case, so they get a
        // known value here and are reset in cleanup(), even after a failed check.
        app::prava().PravoSuperuser = true;
        app::opcije().OpcijaUstar = false;
        app::opcije().OpcijaSorvinaj = false;
    }
    void cleanup()
    {
        if (w)
            delete w.data();
        f.reset();
        app::opcije().OpcijaUstar = false;
        app::opcije().OpcijaSorvinaj = false;
        app::prava().PravoSuperuser = false;
    }

    void knjiziIzOkvira()
    {
        QVERIFY(f->triDana());
        upisiIni(QStringLiteral("Konta"), QStringLiteral("VrstaNalogaPazar"), QStringLiteral("29"));
        upisiIni(QStringLiteral("Konta"), QStringLiteral("Pazari"), QStringLiteral("24309"));
        // A stored -1 counts as ticked; when the posting saves the boxes it writes "1" or "0".
        upisiIni(QStringLiteral("Pazari"), QStringLiteral("Opcija4"), QStringLiteral("-1"));
        QVERIFY(otvori());
        otvoriOkvir();
        // isHidden() asks for the widget's own state, so the result does not depend on the window
        // being on screen.
        QVERIFY(!w->fraKnjizi()->isHidden());
        QVERIFY(!w->gridKnjige()->isEnabled());
        QVERIFY(w->findChild<QGroupBox*>(QStringLiteral("Frame1"))->isHidden());
        QCOMPARE(w->txtDatum1(0)->text(), QStringLiteral("01.03.25"));
        QCOMPARE(w->txtDatum1(1)->text(), QStringLiteral("03.03.25"));
        // The order's date is the last day of the range's month, not of the range: 03.03.25 gives
        // 31.03.25.
        QCOMPARE(w->txtDatum1(2)->text(), QStringLiteral("31.03.25"));
        // The number is the order type followed by the month and day of that date: "29" and
        // "0331".
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("290331"));
        QCOMPARE(w->txtNalog(1)->text(), QStringLiteral("24309"));
        QCOMPARE(w->txtNalog(2)->text(), QStringLiteral("29"));
        // Options 0 and 5 are ticked without any setting; option 4 comes from the -1 stored above.
        QCOMPARE(opcije(), (QStringList{"1", "0", "0", "0", "1", "1"}));
        QVERIFY(!w->check1()->isHidden());
        QCOMPARE(w->fraKnjizi()->title(), QStringLiteral("Knjiži pazare u finansijsko i upis u knjigu I-RAČ"));
        QCOMPARE(w->chkOpcijeKnj(3)->text(), QStringLiteral("&4. Upis u PDV knjigu I-RAČ pojedinačno za svaki dan"));
        QVERIFY(w->chkOpcijeKnj(5)->toolTip().startsWith(QStringLiteral("Ako se opcija uključi")));

        // Unticked so that the stored value has to change from "-1" to "0", which proves that the
        // posting saves the boxes.
        w->chkOpcijeKnj(4)->setChecked(false);
        w->cmdKontir(0)->click();
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Pazari proknjiženi u nalog br.290331 (stavki: ")),
                 qPrintable(f->messages.last().text));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Stavki FROM tPrometBr WHERE Nalog = '290331'")).toInt(),
                 int(f->stavke().size()));
        // The mask leaves only the icon part of the style, so the check does not depend on the
        // buttons.
        QCOMPARE(f->messages.last().style & 0xF0, int(MsgInformation));
        QCOMPARE(f->stavke().size(), 8);
        // One entry for the whole range, since the box for an entry per day (index 3, labelled 4)
        // is not ticked.
        QCOMPARE(f->ira().size(), 1);
        QCOMPARE(ini(QStringLiteral("Pazari"), QStringLiteral("Opcija4")), QStringLiteral("0"));
        QCOMPARE(ini(QStringLiteral("Pazari"), QStringLiteral("Opcija0")), QStringLiteral("1"));
        // Under the new chart the accounts' section is kept apart.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("KontaNova"), QStringLiteral("Pazari")),
                 QStringLiteral("24309"));
        QVERIFY(w->fraKnjizi()->isHidden());
        QVERIFY(w->gridKnjige()->isEnabled());
        QVERIFY(!w->findChild<QGroupBox*>(QStringLiteral("Frame1"))->isHidden());
        // The list is read again after the posting.
        QCOMPARE(w->gridKnjige()->rowCount(), 4);
    }

    // A day already posted into another order is left out, and the
    // posting says which before its own message.
    void vecKnjizenDanSePreskace()
    {
        QVERIFY(f->triDana());
        // Posts day 1 directly, without the window, so the day is already taken when the window
        // asks for days 1 and 2. The settings are not written yet, so the fields are filled in by
        // hand.
        retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
        p.nalog = QStringLiteral("290301");
        p.prelazniKonto = QStringLiteral("24309");
        p.vrsta = QStringLiteral("29");
        p.od = p.doDatuma = QStringLiteral("01.03.25");
        p.datumNaloga = QStringLiteral("01.03.25");
        retail::KnjizenjePazara k(con());
        QVERIFY2(k.KnjiziPazare(p), qPrintable(k.greska()));
        upisiIni(QStringLiteral("Konta"), QStringLiteral("VrstaNalogaPazar"), QStringLiteral("29"));
        upisiIni(QStringLiteral("Konta"), QStringLiteral("Pazari"), QStringLiteral("24309"));
        QVERIFY(otvori(QStringLiteral("01.03.25"), QStringLiteral("02.03.25")));
        // Here the buttons are clicked with the mouse as a user does, so the window has to be on
        // screen first.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->btnUpisTKDugme(1), Qt::LeftButton);
        QVERIFY(!w->fraKnjizi()->isHidden());
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("290331"));
        QTest::mouseClick(w->cmdKontir(0), Qt::LeftButton);
        QCOMPARE(f->messages.texts().size(), 2);
        QCOMPARE(f->messages.texts().first(),
                 QStringLiteral("Pazari ovih dana su već proknjiženi i nisu knjiženi ponovo: 01.03.25 obj.02"));
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Pazari proknjiženi u nalog br.290331 (stavki: ")));
        // Day 2 alone in the new order, each day once in the book.
        QCOMPARE(f->stavke().filter(QStringLiteral("|Pazar gotovina |")),
                 QStringList{"1|24309|02|Pazar gotovina |02.03|705.00|0.00|29|401000004|"});
        // The sum covers both days; day 1 entered a second time would raise it.
        QCOMPARE(f->redovi(QStringLiteral("SELECT SUM(IznosRn) FROM ira")), QStringList{"2022"});
    }

    // Every day of the range posted before into another order: the refusal
    // alone is told, and no empty order is left among the automatic ones.
    void sviDaniVecKnjizeni()
    {
        QVERIFY(f->triDana());
        retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
        p.nalog = QStringLiteral("290301");
        p.prelazniKonto = QStringLiteral("24309");
        p.vrsta = QStringLiteral("29");
        p.od = QStringLiteral("01.03.25");
        p.doDatuma = QStringLiteral("02.03.25");
        p.datumNaloga = QStringLiteral("01.03.25");
        retail::KnjizenjePazara k(con());
        QVERIFY2(k.KnjiziPazare(p), qPrintable(k.greska()));
        // Taken after the direct posting, so the comparisons at the end prove that the refused one
        // added and removed nothing.
        const QStringList stavke = f->stavke(), ira = f->ira();
        upisiIni(QStringLiteral("Konta"), QStringLiteral("VrstaNalogaPazar"), QStringLiteral("29"));
        upisiIni(QStringLiteral("Konta"), QStringLiteral("Pazari"), QStringLiteral("24309"));
        QVERIFY(otvori(QStringLiteral("01.03.25"), QStringLiteral("02.03.25")));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->btnUpisTKDugme(1), Qt::LeftButton);
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("290331"));
        QTest::mouseClick(w->cmdKontir(0), Qt::LeftButton);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Pazari ovih dana su već proknjiženi i nisu knjiženi ponovo: 01.03.25 obj.02, "
                                            "02.03.25 obj.02")});
        QCOMPARE(f->redovi(QStringLiteral("SELECT Nalog FROM tPrometBr ORDER BY Nalog")), QStringList{"290301"});
        QCOMPARE(f->stavke(), stavke);
        QCOMPARE(f->ira(), ira);
    }

    void neispravanDanPosleKnjizenja()
    {
        // The later day is stored first, yet its message is expected second: the days are reported
        // by date and not in the order they were stored.
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 2), 100, 0, 0, 0, 0, 0, 101.0));
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2025, 3, 1), 50.5, 0, 0, 0, 0, 0, 49.0));
        QVERIFY(otvori());
        otvoriOkvir();
        // Without settings the frame proposes no type and only "0331" as the number, so both are
        // filled in here.
        w->txtNalog(2)->setText(QStringLiteral("29"));
        w->txtNalog(0)->setText(QStringLiteral("290331"));
        w->cmdKontir(0)->click();
        // The third expected text is the actual one, so this comparison fixes the number of
        // messages and the first two, and the next check looks at the third. value(2) gives an
        // empty string when there is none.
        QCOMPARE(f->messages.texts(),
                 (QStringList{"Neispravan unos za datum01.03.25 ukupan pazar je 49 a zbir iznosa je 50.5",
                              "Neispravan unos za datum02.03.25 ukupan pazar je 101 a zbir iznosa je 100",
                              f->messages.texts().value(2)}));
        QVERIFY(f->messages.texts().value(2).startsWith(QStringLiteral("Pazari proknjiženi u nalog br.290331 (stavki: ")));
        // The posted amount is the day's stated total, 101.00, not the 100.00 of its parts.
        QCOMPARE(f->stavke().filter(QStringLiteral("|Pazar gotovina |02.03|101.00|")).size(), 1);
    }

    void bezPodesavanjaIOdustani()
    {
        QVERIFY(f->triDana());
        QVERIFY(otvori());
        otvoriOkvir();
        QVERIFY(w->txtNalog(1)->text().isEmpty());
        QVERIFY(w->txtNalog(2)->text().isEmpty());
        QCOMPARE(opcije(), (QStringList{"1", "0", "0", "0", "0", "1"}));
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("0331"));
        w->cmdKontir(1)->click();
        QVERIFY(w->fraKnjizi()->isHidden());
        QVERIFY(f->messages.texts().isEmpty());
        // "Odustani" must not save any of the six options, not even those ticked by default.
        for (int i = 0; i < 6; ++i)
            QVERIFY(ini(QStringLiteral("Pazari"), QStringLiteral("Opcija%1").arg(i)).isEmpty());
        QVERIFY(f->stavke().isEmpty());
        QCOMPARE(f->redovi(QStringLiteral("SELECT COUNT(*) FROM tPrometBr")), QStringList{"0"});

        // December of another year: the month's last day of that year.
        delete w.data();
        QVERIFY(f->red(QStringLiteral("02"), QStringLiteral("1"), QDate(2024, 12, 3), 10, 0, 0, 0, 0));
        QVERIFY(otvori(QStringLiteral("03.12.24"), QStringLiteral("31.12.24")));
        otvoriOkvir();
        QCOMPARE(w->txtDatum1(2)->text(), QStringLiteral("31.12.24"));
        QCOMPARE(w->txtNalog(0)->text(), QStringLiteral("1231"));
    }

    void opsegIzListe()
    {
        QVERIFY(f->triDana());
        // A from-date without a to-date: both taken from the list's first and last rows.
        QVERIFY(otvori(QStringLiteral("01.03.25"), QString()));
        otvoriOkvir();
        // Opening the frame fills the missing date in the list's own box as well.
        QCOMPARE(w->txtDatum(1)->text(), QStringLiteral("03.03.25"));
        QCOMPARE(w->txtDatum1(0)->text(), QStringLiteral("01.03.25"));
        QCOMPARE(w->txtDatum1(1)->text(), QStringLiteral("03.03.25"));
        w->cmdKontir(1)->click();
        delete w.data();
        // An empty list leaves the boxes as they were.
        QVERIFY(otvori(QStringLiteral("01.04.25"), QString()));
        QCOMPARE(w->gridKnjige()->rowCount(), 0);
        otvoriOkvir();
        QCOMPARE(w->txtDatum1(0)->text(), QStringLiteral("01.04.25"));
        QVERIFY(w->txtDatum1(1)->text().isEmpty());
        // The from-date alone is enough to work out the month's last day for the order.
        QCOMPARE(w->txtDatum1(2)->text(), QStringLiteral("30.04.25"));
    }

    // The list's first and last row buttons; an empty list stays as it is.
    void prviIPoslednjiRed()
    {
        QVERIFY(f->triDana());
        QVERIFY(otvori());
        QCOMPARE(w->gridKnjige()->rowCount(), 4);
        // Index 1 goes to the last row and 0 to the first; rows count from 0, so the last of four
        // is 3.
        w->cmdPage_Click(1);
        QCOMPARE(w->gridKnjige()->currentRow(), 3);
        w->cmdPage_Click(0);
        QCOMPARE(w->gridKnjige()->currentRow(), 0);
        delete w.data();
        QVERIFY(otvori(QStringLiteral("01.04.25"), QStringLiteral("30.04.25")));
        w->cmdPage_Click(1);
        w->cmdPage_Click(0);
        // An empty list has no row to compare, so it is enough that both calls pass without a
        // message.
        QVERIFY(f->messages.texts().isEmpty());
    }

    void klijentskaVarijanta()
    {
        QVERIFY(f->triDana());
        app::opcije().OpcijaUstar = true;
        app::prava().PravoSuperuser = false;
        QVERIFY(otvori());
        otvoriOkvir();
        // Under OpcijaUstar the order's date is the end of the range, 03.03.25, and not the
        // month's last day, 31.03.25.
        QCOMPARE(w->txtDatum1(2)->text(), QStringLiteral("03.03.25"));
        QVERIFY(w->txtDatum1(0)->isHidden());
        QVERIFY(w->txtDatum1(1)->isHidden());
        QVERIFY(w->lblDatum1(0)->isHidden());
        QVERIFY(w->check1()->isHidden());
        QVERIFY(w->txtNalog(1)->isHidden());
        QVERIFY(w->lblNalog(1)->isHidden());
        QVERIFY(w->chkOpcijeKnj(0)->isHidden());
        // The hidden range still bounds the posting.
        QCOMPARE(w->txtDatum1(0)->text(), QStringLiteral("01.03.25"));
        w->cmdKontir(1)->click();
        delete w.data();
        app::prava().PravoSuperuser = true;
        // The option is still on, so the account box shown below is owed to the superuser's right
        // alone.
        QVERIFY(otvori());
        otvoriOkvir();
        QVERIFY(!w->txtNalog(1)->isHidden());
    }

    void neuspehCuvaPodesavanja()
    {
        QVERIFY(f->triDana());
        // The posting gets this engine from the registry by name, so putting a refusing one under
        // that name makes it fail in the VAT book part.
        app::registrujMotor(app::KnjigePDV::ime(), [] { return std::make_unique<test::KnjigePdvOdbija>(); });
        QVERIFY(otvori());
        otvoriOkvir();
        w->txtNalog(2)->setText(QStringLiteral("29"));
        w->txtNalog(1)->setText(QStringLiteral("24309"));
        w->txtNalog(0)->setText(QStringLiteral("290331"));
        w->chkOpcijeKnj(2)->setChecked(true);
        w->cmdKontir(0)->click();
        // Registers the usual engine again before any check below can end the case early.
        // cleanup() does not do it, so the refusing one would stay for the following cases.
        vat::registrujKnjige();
        QCOMPARE(f->messages.shown().size(), 1);
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Pazari nusu proknjiženi, desila se greska:")));
        QVERIFY(f->messages.last().text.contains(QStringLiteral("knjiga zaključana")));
        QCOMPARE(f->messages.last().style & 0xF0, int(MsgCritical));
        QVERIFY(f->stavke().isEmpty());
        QCOMPARE(f->kljucevi(), (QStringList{"02|1|0", "02|1|0", "02|2|0", "02|1|0"}));
        // The type and the options outlive the failed posting, which leaves no lines, so the next
        // try can start from what the user entered.
        QCOMPARE(ini(QStringLiteral("Konta"), QStringLiteral("VrstaNalogaPazar")), QStringLiteral("29"));
        QCOMPARE(ini(QStringLiteral("Pazari"), QStringLiteral("Opcija2")), QStringLiteral("1"));
        // The frame closes after a failure just as after a success.
        QVERIFY(w->fraKnjizi()->isHidden());
    }
};

// The Q_OBJECT class lives in this .cpp, so the moc output is included below, after the class is
// complete.
VRK_TEST_MAIN(TstFrmPazariKnjizenje)
#include "tst_frmpazariknjizenje.moc"
