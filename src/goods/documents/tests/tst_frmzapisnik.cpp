// The receipt-record dialog headless on both databases, typed into as the
// user does: received quantity proposed, the stored record laid over by
// item, surplus and shortage from the difference (only while both are 0),
// the price of the difference by the kind of document, the total, the
// reason held to its length, "&Kreiraj", Esc, "&Odustani" and the close
// box, the record table made where missing, the print of what is stored.
#include "testsupport/TestMain.h"
#include "../../tests/GridUnos.h"
#include "../../tests/PostingFixture.h"

#include "core/registry/Forme.h"
#include "goods/documents/frmZapisnik.h"
#include "master/items/clsArtikal.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace vrk;
using goods::frmZapisnik;

namespace tst_frmzapisnik_detail {

// Amounts as the program's number marks show them ("10.00" written here).
QString prikaz(QString tekst)
{
    // The second character of 0.5 written as "0.0" is the decimal mark in use, so "10.00" turns
    // into "10,00" where that mark is a comma. Each point in the text is replaced, so expected
    // strings must not hold a point that means something else.
    const QChar zarez = VbFormat::number(0.5, QStringLiteral("0.0")).at(1);
    return tekst.replace(u'.', zarez);
}
QStringList prikaz(const QStringList& redovi)
{
    QStringList out;
    for (const QString& r : redovi)
        out << prikaz(r);
    return out;
}

// The rows handed back, as Sifra|Kolicina|Primljeno|Visak|Manjak|Cena|Razlog.
QString opis(const QVariantList& redovi)
{
    // The amounts come out with a point whatever the number marks, so callers compare with plain
    // literals and do not pass them through prikaz. The price has four decimals, the other amounts
    // two: a surplus of 2 at 8 reads "1|10.00|12.00|2.00|0.00|8.0000|".
    QStringList out;
    for (const QVariant& v : redovi) {
        const QVariantMap m = v.toMap();
        auto iznos = [&m](const char* p) { return MojModul::NzIznos(m.value(QLatin1String(p))).toString(2); };
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(m.value(QStringLiteral("Sifra")).toInt())
                   .arg(iznos("Kolicina"), iznos("Primljeno"), iznos("Visak"), iznos("Manjak"),
                        MojModul::NzIznos(m.value(QStringLiteral("Cena"))).toString(4),
                        m.value(QStringLiteral("Razlog")).toString());
    }
    return out.join(u';');
}

} // namespace tst_frmzapisnik_detail

using namespace tst_frmzapisnik_detail;

// Each test queues a step with kadSePokaze and then calls Prikaz, which runs the dialog until that
// step closes it. The step types into the grid and picks the way out; what the dialog showed
// before the step stays in the members, and what it hands back is read from redovi and kreirano
// afterwards. The database is built anew for each test and each dialect, so a test may add
// documents or drop tables without touching the next one.
class TstFrmZapisnik : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;

    // Runs the step on the dialog as soon as it shows; what the grid and the
    // total showed then are kept.
    QStringList m_prikazano;
    QString m_ukupno;
    bool m_stampa = false;
    void kadSePokaze(std::function<void(frmZapisnik*)> korak)
    {
        // The timer fires once an event loop runs, which here is the one inside Prikaz. So
        // kadSePokaze has to be called before Prikaz; called after it, nothing would be there to
        // close the dialog.
        QTimer::singleShot(0, [this, korak] {
            frmZapisnik* d = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* x = qobject_cast<frmZapisnik*>(w); x && x->isVisible())
                    d = x;
            if (!d)
                return;
            // The grid, the total and the print button are read before the step runs, so typing in
            // the step does not alter them. Visibility in particular has to be read while the
            // dialog is still open.
            m_prikazano.clear();
            for (int r = 0; r < d->grid->rowCount(); ++r) {
                QStringList v;
                for (int k = 0; k < d->grid->columnCount(); ++k)
                    v << test::celija(d->grid, r, k);
                m_prikazano << v.join(u'|');
            }
            m_ukupno = d->Label1->text();
            m_stampa = d->comStampa->isVisible();
            // The step has to end by closing the dialog, or Prikaz would not return to the test.
            korak(d);
        });
    }
    static void klik(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    bool kalkMp(int broj, const QStringList& stavke)
    {
        QStringList n{QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                                     "VALUES (%1, 105, 'K-%1', '2024-04-02', '02', 0)")
                          .arg(broj)};
        for (int i = 0; i < stavke.size(); ++i)
            n << QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (%1, %2, %3)")
                     .arg(broj)
                     .arg(i + 1)
                     .arg(stavke[i]);
        return f->izvrsi(n);
    }
    // Takes its lines in the same form as kalkMp, but fills the invoice tables. The same item may
    // be given more than once, since the line number tells the rows apart.
    bool racun(int broj, const QStringList& stavke)
    {
        QStringList n{QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Objekat) VALUES (%1, 'R-%1', "
                                     "'2024-04-02', '01')")
                          .arg(broj)};
        for (int i = 0; i < stavke.size(); ++i)
            n << QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (%1, %2, %3)")
                     .arg(broj)
                     .arg(i + 1)
                     .arg(stavke[i]);
        return f->izvrsi(n);
    }

private slots:
    // These are global rows, so the whole set of tests is repeated for each dialect; init fetches
    // the current one.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            // Only a PostgreSQL run without a configured server is skipped. A fixture that fails
            // in another case, or with a server given, is a failure.
            if (dialect == 3 && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        // Document 4 is shared by many tests: 10 of item 1 at 8, and 4 of item 2 at 2. Its stored
        // record covers item 2 alone, 1 received and 3 short, so one row shows proposed values and
        // the other stored ones. Changing these numbers changes the expected totals below.
        QVERIFY(kalkMp(4, {QStringLiteral("1, 10, 8"), QStringLiteral("2, 4, 2")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMPZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, "
                                          "Manjak, Cena, Razlog) VALUES (4, 1, 2, 4, 1, 0, 3, 2, 'Lom')")}));
    }
    void cleanup()
    {
        // Called while the fixture still exists; the reset after it destroys the fixture.
        master::oslobodiCArtikal();
        f.reset();
    }

    void proposedLaidOverAndCreated()
    {
        frmZapisnik d;
        QStringList natpisi;
        // The order of the columns matters beyond this check: the steps address cells by index, 4
        // for the received quantity, 5 for the surplus, 6 for the shortage and 8 for the reason.
        for (int k = 0; k < d.grid->columnCount(); ++k)
            natpisi << d.grid->column(k)->caption();
        QCOMPARE(natpisi.join(u','),
                 QStringLiteral("Sifra,Barkod,Naziv,Količina,Primljeno,Višak,Manjak,Cijena,Razlog"));
        QCOMPARE(d.grid->column(7)->numberFormat(), QStringLiteral("#,##0.000"));
        QString posle;
        kadSePokaze([&posle](frmZapisnik* z) {
            QVERIFY(test::kucajUCeliju(z->grid, 0, 4, QStringLiteral("12")));
            posle = z->Label1->text();
            klik(z->comIzlaz);
        });
        // Item 1 has no stored row, so its received quantity is proposed as the documented 10 and
        // its price stays 0 until a difference is entered. Typing 12 then brings in the document's
        // price of 8.
        QVERIFY(d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
        QCOMPARE(m_prikazano, prikaz(QStringList{QStringLiteral("1||Artikal 1|10.00|10.00|0.00|0.00|0.000|"),
                                           QStringLiteral("2||Artikal 2|4.00|1.00|0.00|3.00|2.000|Lom")}));
        // The stored shortage of 3 at 2.00; the stored record can be printed.
        QCOMPARE(m_ukupno, prikaz(QStringLiteral("UKUPNO: -6.00")));
        QVERIFY(m_stampa);
        // 2 over at 8.00 less the 6.00 short.
        QCOMPARE(posle, prikaz(QStringLiteral("UKUPNO: 10.00")));
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|10.00|12.00|2.00|0.00|8.0000|;2|4.00|1.00|0.00|3.00|2.0000|Lom"));
        QVERIFY(d.kreirano());
        // The dialog writes nothing.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMPZ")).toInt(), 1);
    }

    // The stored shortage and its reason taken off by keys and the record
    // created: every row comes back with nothing over, short or said, which
    // the costing's store takes as a cleared record.
    void storedRecordClearedByKeys()
    {
        frmZapisnik d;
        QString ukupno;
        kadSePokaze([&ukupno](frmZapisnik* z) {
            // Setting the shortage to 0 does not make it come back from the difference, although 1
            // received against 4 documented would give 3. The shortage is worked out when the
            // received quantity is typed, not when the shortage itself is.
            QVERIFY(test::kucajUCeliju(z->grid, 1, 6, QStringLiteral("0")));
            QVERIFY(test::kucajUCeliju(z->grid, 1, 8, QString()));
            ukupno = z->Label1->text();
            klik(z->comIzlaz);
        });
        QVERIFY(d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
        QVERIFY(d.kreirano());
        QCOMPARE(ukupno, prikaz(QStringLiteral("UKUPNO: 0.00")));
        // The received quantity of 1 and the price of 2 remain on the cleared row; it is the zero
        // surplus and shortage and the empty reason that mark it as cleared.
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|10.00|10.00|0.00|0.00|0.0000|;2|4.00|1.00|0.00|0.00|2.0000|"));
    }

    void surplusAndShortageFromTheDifference()
    {
        // An invoice may hold an item on two lines.
        QVERIFY(racun(5, {QStringLiteral("1, 5, 9"), QStringLiteral("2, 5, 5"), QStringLiteral("3, 3, 1"),
                          QStringLiteral("1, 3, 1")}));
        // A stored reason alone, with less received than documented.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, "
                                          "Manjak, Cena, Razlog) VALUES (5, 1, 3, 3, 2, 0, 0, 0, 'Proveriti')")}));
        QStringList ukupno;
        frmZapisnik d;
        kadSePokaze([&ukupno](frmZapisnik* z) {
            // More received: a surplus at the line's price; less: a shortage;
            // the same: neither.
            QVERIFY(test::kucajUCeliju(z->grid, 0, 4, QStringLiteral("7")));
            // Row 0 has 7 against 5, so 2 over at 9 gives 18; row 1 has 2 against 5, so 3 short at
            // 5 takes off 15. The total is 3.
            QVERIFY(test::kucajUCeliju(z->grid, 1, 4, QStringLiteral("2")));
            ukupno << z->Label1->text();
            // Here 3 equals the documented quantity, so the total stays at 3. The row still comes
            // back priced at 1, with its stored reason kept, while the last row, which is not
            // typed into, comes back at 0.
            QVERIFY(test::kucajUCeliju(z->grid, 2, 4, QStringLiteral("3")));
            ukupno << z->Label1->text();
            // A surplus once set stays when the received quantity changes.
            QVERIFY(test::kucajUCeliju(z->grid, 0, 4, QStringLiteral("6")));
            // The received 6 against 5 would give a surplus of 1, but the 2 from the earlier entry
            // is still there.
            ukupno << test::celija(z->grid, 0, 5);
            // Both set back to 0: the received quantity counts again.
            QVERIFY(test::kucajUCeliju(z->grid, 1, 6, QStringLiteral("0")));
            // With the shortage at 0 again, 6 against 5 gives a surplus of 1 at 5. Added to the 18
            // kept on row 0, the total is 23.
            QVERIFY(test::kucajUCeliju(z->grid, 1, 4, QStringLiteral("6")));
            ukupno << z->Label1->text();
            klik(z->comIzlaz);
        });
        QVERIFY(d.Prikaz(QStringLiteral("5"), QStringLiteral("Racun"), &f->con()));
        QCOMPARE(ukupno, (QStringList{prikaz(QStringLiteral("UKUPNO: 3.00")), prikaz(QStringLiteral("UKUPNO: 3.00")),
                                      prikaz(QStringLiteral("2.00")), prikaz(QStringLiteral("UKUPNO: 23.00"))}));
        // An item on two lines: nothing stored, each line on its own.
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|5.00|6.00|2.00|0.00|9.0000|;2|5.00|6.00|1.00|0.00|5.0000|;"
                                                  "3|3.00|3.00|0.00|0.00|1.0000|Proveriti;1|3.00|3.00|0.00|0.00|0.0000|"));
    }

    void wholesaleValuesAtTheSupplierPriceLessDiscount()
    {
        // The prices are all different so that the result shows which one was used. The costing
        // has 10 less 10 percent, which is 9, beside a Cena of 8; the invoice has a Cena of 7
        // beside a NabCena of 3.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                                          "VALUES (9, 125, 'V-9', '2024-04-02', '01', 0)"),
                           QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena, FakCena, Rabat) "
                                          "VALUES (9, 1, 1, 2, 8, 10, 10)"),
                           QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Datum, Objekat, Partner) "
                                          "VALUES (9, 'R-9', '2024-04-02', '01', NULL)"),
                           QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, NabCena) "
                                          "VALUES (9, 1, 1, 2, 7, 3)")}));
        for (const char* tabela : {"Kalk", "Racun"}) {
            frmZapisnik d;
            kadSePokaze([](frmZapisnik* z) {
                // One received of two leaves a shortage of exactly 1, so the amount of the
                // difference equals the unit price with a minus sign.
                QVERIFY(test::kucajUCeliju(z->grid, 0, 4, QStringLiteral("1")));
                klik(z->comIzlaz);
            });
            QVERIFY(d.Prikaz(QStringLiteral("9"), QLatin1String(tabela), &f->con()));
            const QVariantMap m = d.redovi().value(0).toMap();
            QCOMPARE(MojModul::NzIznos(m.value(QStringLiteral("JCena"))).toString(4),
                     QLatin1String(tabela) == QLatin1String("Kalk") ? QStringLiteral("9.0000") : QStringLiteral("7.0000"));
            QCOMPARE(MojModul::NzIznos(m.value(QStringLiteral("Cena"))), MojModul::NzIznos(m.value(QStringLiteral("JCena"))));
            QCOMPARE(MojModul::NzIznos(m.value(QStringLiteral("Iznos"))),
                     -MojModul::NzIznos(m.value(QStringLiteral("JCena"))));
        }
    }

    void storedRowsLandOnTheFirstLineOfTheirItem()
    {
        // Item 1 stands on two lines and has one stored row. The first line takes it over, while
        // the second keeps its own documented quantity as the proposal.
        QVERIFY(racun(6, {QStringLiteral("1, 5, 9"), QStringLiteral("1, 3, 1"), QStringLiteral("77, 4, 4")}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, "
                                          "Manjak, Cena, Razlog) VALUES (6, 1, 1, 5, 7, 2, 0, 9, 'O''Brien')"),
                           // The item of the last stored row left the document.
                           QStringLiteral("INSERT INTO RacunZ (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, "
                                          "Manjak, Cena, Razlog) VALUES (6, 2, 2, 1, 0, 0, 1, 3, NULL)")}));
        frmZapisnik d;
        kadSePokaze([](frmZapisnik* z) { QTest::keyClick(z, Qt::Key_Escape); });
        QVERIFY(!d.Prikaz(QStringLiteral("6"), QStringLiteral("Racun"), &f->con()));
        // Item 77 is in no item list: not shown.
        QCOMPARE(m_prikazano, prikaz(QStringList{QStringLiteral("1||Artikal 1|5.00|7.00|2.00|0.00|9.000|O'Brien"),
                                           QStringLiteral("1||Artikal 1|3.00|3.00|0.00|0.00|0.000|")}));
        // Two over at 9 make 18. The stored shortage of item 2, worth 3, is not taken off, because
        // that item has no line in the document.
        QCOMPARE(m_ukupno, prikaz(QStringLiteral("UKUPNO: 18.00")));
    }

    void reasonHeldToFiftyCharacters()
    {
        // The fiftieth character is the last letter of "O'Brien", so the kept part includes the
        // apostrophe and the cut drops the rest of the sentence.
        const QString dug = QStringLiteral("Razbijeno pri istovaru, ambalaza ostecena, O'Brien je video sve");
        frmZapisnik d;
        kadSePokaze([&dug](frmZapisnik* z) {
            QVERIFY(test::kucajUCeliju(z->grid, 0, 8, dug));
            klik(z->comIzlaz);
        });
        QVERIFY(d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
        QCOMPARE(d.redovi().value(0).toMap().value(QStringLiteral("Razlog")).toString(), dug.left(50));
    }

    void escapeCancelAndCloseBoxGiveNothing()
    {
        // The passes are Esc, the cancel button and the close box. A changed quantity is typed
        // first, so the empty result shows that entries are dropped and not merely that there were
        // none.
        for (int nacin = 0; nacin < 3; ++nacin) {
            frmZapisnik d;
            kadSePokaze([nacin](frmZapisnik* z) {
                QVERIFY(test::kucajUCeliju(z->grid, 0, 4, QStringLiteral("12")));
                if (nacin == 0)
                    QTest::keyClick(z, Qt::Key_Escape);
                else if (nacin == 1)
                    klik(z->cmdCancel);
                else
                    z->close();
            });
            QVERIFY(!d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con()));
            QVERIFY(d.redovi().isEmpty());
            QVERIFY(!d.kreirano());
        }
    }

    void recordTableMadeWhereMissingAndOnlyKnownTables()
    {
        // The record table is dropped before the dialog opens; the count at the end of this part
        // is valid only if Prikaz has created it again.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE KalkZ"),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno) "
                                          "VALUES (9, 125, 'V-9', '2024-04-02', '01', 0)"),
                           QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Kolicina, Cena) "
                                          "VALUES (9, 1, 1, 2, 8)")}));
        frmZapisnik d;
        kadSePokaze([](frmZapisnik* z) { klik(z->comIzlaz); });
        QVERIFY(d.Prikaz(QStringLiteral("9"), QStringLiteral("Kalk"), &f->con()));
        QCOMPARE(opis(d.redovi()), QStringLiteral("1|2.00|2.00|0.00|0.00|0.0000|"));
        // Nothing stored: no print offered, the total as designed.
        QVERIFY(!m_stampa);
        QCOMPARE(m_ukupno, prikaz(QStringLiteral("UKUPNO: 0.00")));
        QVERIFY(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkZ")).isValid());

        // No step is queued for these two calls, so they have to be refused before a dialog is
        // shown. One names a table outside the known ones, the other a document number that is not
        // a plain number.
        frmZapisnik e;
        QVERIFY(!e.Prikaz(QStringLiteral("4"), QStringLiteral("Robno"), &f->con()));
        QVERIFY(!e.Prikaz(QStringLiteral("4 OR 1=1"), QStringLiteral("KalkMP"), &f->con()));
    }

    void printShowsWhatIsStored()
    {
        QCOMPARE(frmZapisnik::izvestajStampe(QStringLiteral("Kalk")), QStringLiteral("ZapisnikPrijema"));
        QCOMPARE(frmZapisnik::izvestajStampe(QStringLiteral("KalkMP")), QStringLiteral("ZapisnikPrijema"));
        QCOMPARE(frmZapisnik::izvestajStampe(QStringLiteral("Racun")), QStringLiteral("ZapisnikDostave"));
        // The table name is matched with its case, so "racun" gives no report name.
        QVERIFY(frmZapisnik::izvestajStampe(QStringLiteral("racun")).isEmpty());
        QString izvestaj;
        QTimer t;
        t.setInterval(5);
        // The print window opens while the click on comStampa is still being handled, so a
        // repeating timer waits for it to become the active modal window. The report's name is
        // read before the window is closed, and closing it lets the click return so that the step
        // can go on to cancel the dialog.
        connect(&t, &QTimer::timeout, this, [&] {
            if (auto* p = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                for (QWidget* x : QApplication::topLevelWidgets())
                    if (auto* r = qobject_cast<reports::frmIzvestaji*>(x))
                        izvestaj = r->imeIzvestaja();
                p->close();
            }
        });
        t.start();
        frmZapisnik d;
        kadSePokaze([](frmZapisnik* z) {
            klik(z->comStampa);
            klik(z->cmdCancel);
        });
        d.Prikaz(QStringLiteral("4"), QStringLiteral("KalkMP"), &f->con());
        t.stop();
        QCOMPARE(izvestaj, QStringLiteral("ZapisnikPrijema"));
    }

    void registeredByName()
    {
        frmZapisnik::registruj();
        // The step has to be queued before the form is asked for by name, since that call runs the
        // dialog just as a direct Prikaz does.
        kadSePokaze([](frmZapisnik* z) { klik(z->comIzlaz); });
        const app::Ishod i = app::pokusajFormu(QStringLiteral("frmZapisnik.Prikaz"),
                                               {QStringLiteral("4"), QStringLiteral("KalkMP")}, true);
        QVERIFY(i.forma);
        // The results are read as Qt properties, the way a caller that knows the form only by its
        // name can reach them. Both rows of document 4 come back, though nothing was typed.
        QVERIFY(i.forma->property("Kreirano").toBool());
        QCOMPARE(i.forma->property("Redovi").toList().size(), 2);
        // The form handed back belongs to the caller, so it is deleted here. The name is then
        // withdrawn, as the test registers it again for the next dialect.
        delete i.forma;
        app::odjaviFormu(QStringLiteral("frmZapisnik.Prikaz"));
    }
};

// A class with Q_OBJECT defined in a .cpp needs its moc output included after the class, which the
// last line does.
VRK_TEST_MAIN(TstFrmZapisnik)
#include "tst_frmzapisnik.moc"
