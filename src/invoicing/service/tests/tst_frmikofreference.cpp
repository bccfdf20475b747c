// The picker of the invoices a credit note refers to, on both databases and
// driven by clicks and keys: which heads it offers, the period bounds, the
// references stored, ticked again and replaced, the hand-typed reference,
// and what a failure leaves behind.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmIkofReference.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace vrk;
using invoicing::frmIkofReference;
using test::usluge::klik;

namespace tst_frmikofreference_detail {

constexpr int kKnjizno = 900;

// An option or check box takes a click on its mark, at its left.
void klikNaOznaku(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

} // namespace tst_frmikofreference_detail

using namespace tst_frmikofreference_detail;

class TstFrmIkofReference : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    std::unique_ptr<frmIkofReference> picker;
    int m_dialect = -1;

    bool glava(const char* tabela, int broj, const char* dokument, const char* partner, const QDate& datum,
               const char* iznos, const QVariant& jikr, const QVariant& ikof, const QVariant& ikofRef = {})
    {
        const bool ok = f->con().execute(
            QStringLiteral("INSERT INTO %1 (Broj, Dokument, Promena, Datum, Partner, Iznos, Jikr, Ikof, IkofRef) "
                           "VALUES (?, ?, 229, ?, ?, ?, ?, ?, ?)")
                .arg(QLatin1String(tabela)),
            {broj, QLatin1String(dokument), QDateTime(datum, QTime(10, 0)), QLatin1String(partner),
             QVariant::fromValue(*Money::parse(QLatin1String(iznos))),
             jikr.isValid() ? jikr : QVariant(QMetaType::fromType<QString>()),
             ikof.isValid() ? ikof : QVariant(QMetaType::fromType<QString>()),
             ikofRef.isValid() ? ikofRef : QVariant(QMetaType::fromType<QString>())});
        if (!ok)
            qWarning("%s", qPrintable(f->con().lastErrorText()));
        return ok;
    }
    frmIkofReference* otvori(const QString& partner = QStringLiteral("0002"))
    {
        picker = std::make_unique<frmIkofReference>();
        picker->otvori(partner, kKnjizno);
        picker->activateWindow();
        (void)QTest::qWaitForWindowActive(picker.get(), 2000);
        return picker.get();
    }
    QStringList listaDokumenata() const
    {
        QStringList d;
        if (picker->rsIzbor)
            for (qint64 r = 0; r < picker->rsIzbor->recordCount(); ++r)
                d << picker->rsIzbor->valueAt(r, 0).toString();
        return d;
    }
    QStringList sacuvane()
    {
        QStringList s;
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT Ikof, BrojRacun0, BrojRacunU0 FROM RacunIkofRef WHERE Broj = ? ORDER BY Id"),
                    f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {kKnjizno}))
            for (; !rs.eof(); rs.moveNext())
                s << QStringLiteral("%1/%2/%3")
                         .arg(MojModul::NzTekst(rs.value(0)),
                              rs.isNull(QStringLiteral("BrojRacun0")) ? QStringLiteral("-") : rs.value(1).toString(),
                              rs.isNull(QStringLiteral("BrojRacunU0")) ? QStringLiteral("-") : rs.value(2).toString());
        return s;
    }
    // The tick of a row toggled with the mouse, as the user does.
    void otkaci(int red)
    {
        test::klikniCeliju(picker->grdStavke, red, 4);
        QTest::keyClick(picker->grdStavke->view(), Qt::Key_Space);
        QCoreApplication::processEvents();
    }
    bool selektovan(int red) const
    {
        return MojModul::NzDaNe(picker->rsIzbor->valueAt(red, picker->rsIzbor->fields().indexOf(QStringLiteral("Selektovan"))));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The book is made again only when the database changes.
        if (dialect != m_dialect || !f) {
            f.reset();
            m_dialect = dialect;
            auto nova = std::make_unique<test::UslugeFixture>();
            if (!nova->open(dialect))
                QSKIP("database not available");
            f = std::move(nova);
            QVERIFY(f->pripremiUsluge());
        }
        f->messages.clear();
        for (const char* t : {"RacunIkofRef", "Racun0", "RacunU0"})
            (void)f->con().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        const QDate d(2024, 3, 1);
        // Goods invoices of 0002 and of 0001 with its branch 000101; the
        // heads that are never offered: not positive, not fiscalised (also
        // blank), a correction of another invoice.
        QVERIFY(glava("Racun0", 1, "VP-1", "0002", d, "100.005", "J1", "IK-1"));
        QVERIFY(glava("Racun0", 2, "VP-2", "0002", d.addDays(10), "50", "J2", "IK'2"));
        QVERIFY(glava("Racun0", 3, "VP-3", "0002", d, "0", "J3", "IK-3"));
        QVERIFY(glava("Racun0", 4, "VP-4", "0002", d, "-5", "J4", "IK-4"));
        QVERIFY(glava("Racun0", 5, "VP-5", "0002", d, "10", {}, "IK-5"));
        QVERIFY(glava("Racun0", 6, "VP-6", "0002", d, "10", QStringLiteral("  "), "IK-6"));
        QVERIFY(glava("Racun0", 7, "VP-7", "0002", d, "10", "J7", "IK-7", QStringLiteral("IK-1")));
        QVERIFY(glava("Racun0", 8, "VP-8", "0001", d, "10", "J8", "IK-8"));
        QVERIFY(glava("Racun0", 9, "VP-9", "000101", d, "10", "J9", "IK-9"));
        QVERIFY(glava("RacunU0", 20, "US-20", "0002", d, "30", "J20", "IKU-20"));
    }
    void cleanup() { picker.reset(); }
    void cleanupTestCase() { f.reset(); }

    // Only fiscalised heads of the partner (its branches with it) above
    // zero that correct nothing, by date; amounts to the cent, half to even.
    void ponuda_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<QStringList>("dokumenti");
        QTest::newRow("bez poslovnica") << "0002" << QStringList{"VP-1", "VP-2"};
        QTest::newRow("sa poslovnicama") << "0001" << QStringList{"VP-8", "VP-9"};
        QTest::newRow("poslovnica sama") << "000101" << QStringList{"VP-9"};
    }
    void ponuda()
    {
        QFETCH(QString, partner);
        QFETCH(QStringList, dokumenti);
        otvori(partner);
        QCOMPARE(listaDokumenata(), dokumenti);
        if (partner == QLatin1String("0002")) {
            QCOMPARE(MojModul::NzIznos(picker->rsIzbor->valueAt(0, 2)), *Money::parse(QStringLiteral("100.00")));
            QCOMPARE(picker->lblIznos->text(), VbFormat::money(Money::fromInt(150), QStringLiteral("0.00")));
        }
    }

    // Either bound of the period by itself; a text that is no date sets none
    // and is left as typed, a date is rewritten in full.
    void period_data()
    {
        QTest::addColumn<QString>("od");
        QTest::addColumn<QString>("do_");
        QTest::addColumn<QStringList>("dokumenti");
        QTest::newRow("od") << "5.3.2024" << "" << QStringList{"VP-2"};
        QTest::newRow("do") << "" << "01.03.2024" << QStringList{"VP-1"};
        QTest::newRow("oba") << "01.03.2024" << "11.03.2024" << QStringList{"VP-1", "VP-2"};
        QTest::newRow("nije datum") << "abc" << "" << QStringList{"VP-1", "VP-2"};
    }
    void period()
    {
        QFETCH(QString, od);
        QFETCH(QString, do_);
        QFETCH(QStringList, dokumenti);
        otvori();
        for (auto [box, tekst] : {std::pair{picker->txtDatum[0], od}, std::pair{picker->txtDatum[1], do_}}) {
            box->setFocus();
            QTest::keyClicks(box, tekst);
        }
        picker->cmdOtvori->setFocus();
        klik(picker->cmdOtvori);
        QCOMPARE(listaDokumenata(), dokumenti);
        if (od == QLatin1String("5.3.2024"))
            QCOMPARE(picker->txtDatum[0]->text(), QStringLiteral("05.03.2024"));
        if (od == QLatin1String("abc"))
            QCOMPARE(picker->txtDatum[0]->text(), QStringLiteral("abc"));
    }

    // Stored, ticked again at the next opening, replaced by the other kind;
    // an IKOF with an apostrophe like any other.
    void upisIPonovnoOtvaranje()
    {
        otvori();
        otkaci(1);
        QVERIFY(selektovan(1));
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{"IK'2/2/-"});
        otvori();
        QVERIFY(!selektovan(0));
        QVERIFY(selektovan(1));
        // "Usluge" ticked, then back to "VP" with another choice: the
        // stored references are the last choice alone.
        klikNaOznaku(picker->Option1[1]);
        QCOMPARE(listaDokumenata(), QStringList{"US-20"});
        otkaci(0);
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{"IKU-20/-/20"});
        otvori();
        otkaci(0);
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{"IK-1/1/-"});
    }

    // The first press ticks every row, the second unticks them; the label
    // shows the sum of all rows either way.
    void selektujSve()
    {
        otvori();
        klik(picker->cmdSelektujSve);
        QVERIFY(selektovan(0) && selektovan(1));
        klik(picker->cmdSelektujSve);
        QVERIFY(!selektovan(0) && !selektovan(1));
        QCOMPARE(picker->lblIznos->text(), VbFormat::money(Money::fromInt(150), QStringLiteral("0.00")));
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{});
    }

    // A reference typed by hand: the prepared row is ticked, dated today,
    // with no goods invoice and service invoice 0.
    void rucniUnos()
    {
        otvori();
        klikNaOznaku(picker->Option1[2]);
        QCOMPARE(picker->rsIzbor->recordCount(), 1);
        QVERIFY(selektovan(0));
        QCOMPARE(MojModul::NzDatum(picker->rsIzbor->valueAt(0, 1)), QDate::currentDate());
        const QString dug = QStringLiteral("A").repeated(40);
        QVERIFY(test::kucajUCeliju(picker->grdStavke, 0, 1, dug));
        QVERIFY(test::kucajUCeliju(picker->grdStavke, 0, 3, QStringLiteral("12,5")));
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{dug + QStringLiteral("/-/0")});
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM RacunIkofRef")), *Money::parse(QStringLiteral("12.5")));
    }

    // A book without goods invoices offers the service invoices alone.
    void bezRobnihRacuna()
    {
        QVERIFY(f->con().execute(QStringLiteral("DELETE FROM Racun0")));
        otvori();
        QVERIFY(!picker->frameTipFakture->isVisible());
        QVERIFY(picker->Option1[1]->isChecked());
        QCOMPARE(listaDokumenata(), QStringList{"US-20"});
    }

    // An empty list, last year without a book, a failed insert: the stored
    // references stay as they were.
    void neuspesi()
    {
        otvori();
        otkaci(0);
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{"IK-1/1/-"});
        // No invoice for the partner: the box, and "Upis" changes nothing.
        otvori(QStringLiteral("0004"));
        QVERIFY(f->messages.texts().contains(QStringLiteral("Ne postoji ni jedan račun za ovog kupca.")));
        picker->lBroj = kKnjizno;
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{"IK-1/1/-"});
        // Last year has no book here.
        otvori();
        klikNaOznaku(picker->chkProslaGod);
        klik(picker->cmdOtvori);
        QCOMPARE(f->messages.last().text, QStringLiteral("Neispravno otvaranje baze podataka"));
        QCOMPARE(f->messages.last().title, QStringLiteral("VrkPro"));
        klik(picker->cmdIzbor);
        QCOMPARE(sacuvane(), QStringList{"IK-1/1/-"});
        // The second of two inserts refused: the first choice stays whole.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Ikof = 'LOS' WHERE Broj = 2")));
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE RacunIkofRef")));
        QVERIFY(f->con().execute(QStringLiteral(
            "CREATE TABLE RacunIkofRef (Id %1 PRIMARY KEY, Broj INTEGER, BrojRacun0 INTEGER, BrojRacunU0 INTEGER, "
            "Ikof VARCHAR(40) CHECK (Ikof <> 'LOS'), Datum TIMESTAMP, Iznos NUMERIC(19,4))")
                                     .arg(f->postgres() ? QStringLiteral("SERIAL") : QStringLiteral("INTEGER"))));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO RacunIkofRef (Id, Broj, BrojRacun0, Ikof) VALUES (1, ?, 1, 'IK-1')"),
                                 {kKnjizno}));
        otvori();
        klik(picker->cmdSelektujSve);
        klik(picker->cmdIzbor);
        QVERIFY(picker->isVisible());
        QCOMPARE(sacuvane(), QStringList{"IK-1/1/-"});
        // The table back as the template declares it, for the cases after.
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE RacunIkofRef")));
    }

    // An older book: the heads get the column of the corrected IKOF and the
    // list is read once more.
    void starijaKnjiga()
    {
        QVERIFY(f->con().execute(QStringLiteral("CREATE TABLE StariRacun AS SELECT Broj, Dokument, Datum, Iznos, Ikof, "
                                                "Partner, Jikr FROM RacunU0")));
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE RacunU")));
        QVERIFY(f->con().execute(QStringLiteral("DROP TABLE RacunU0")));
        QVERIFY(f->con().execute(QStringLiteral("ALTER TABLE StariRacun RENAME TO RacunU0")));
        otvori();
        klikNaOznaku(picker->Option1[1]);
        QCOMPARE(listaDokumenata(), QStringList{"US-20"});
        QVERIFY(f->kolone(QStringLiteral("RacunU0")).contains(QStringLiteral("IkofRef"), Qt::CaseInsensitive));
        // The fixture is made again for whatever runs after.
        m_dialect = -1;
    }
};

VRK_TEST_MAIN(TstFrmIkofReference)
#include "tst_frmikofreference.moc"
