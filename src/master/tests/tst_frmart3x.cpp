// The additional-barcodes form on both databases: the table made where it
// is missing, the checks of the barcode and paired-item boxes with their
// messages, adding (a paired item's barcode taken over, a duplicate re-read),
// deleting, Esc, and F3 through the stock browser's entry.
#include "testsupport/TestMain.h"
#include "master/barcodes/frmArt3x.h"
#include "MasterFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Recordset.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

using namespace vrk;

// Drives the form frmArt3x as a user would, by filling its boxes and calling its handlers, and
// compares the stored rows, the recorded message boxes and the status line with what is expected.
// Each test opens the database through otvori before it makes a form, because Pripremi is given
// only the item and finds the database by itself. Messages collect in the fixture f and the status
// text in panel, both of which outlive the forms, so the checks clear them before a step whose
// output matters. The long test builds on its own earlier steps: the rows added at one point are
// the duplicates of the next.
class TstFrmArt3x : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    test::StatusPanelZaTest panel;

    // Opens the database and stores three items. The third has no barcode on purpose, for the case
    // of an item that is compared with an empty barcode box. The scanner device is set before any
    // form exists, as Pripremi tries to open the port.
    bool otvori(int dialect)
    {
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect))
            return false;
        // No scanner here: the port question is answered with a cancel.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("BarkodSkener"), QStringLiteral("Uredjaj"),
                              QStringLiteral("/dev/nema-skenera"));
        return f->napravi({QStringLiteral("Artikli")})
               && f->izvrsi({
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, NazivKasa) "
                                  "VALUES (1, '000001', 'Mleko 1l', '5901234123457', 'MLEKO 1L')"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, NazivKasa) "
                                  "VALUES (2, '000002', 'Hleb beli', '4006381333931', 'HLEB BELI')"),
                   QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod, NazivKasa) "
                                  "VALUES (3, '000003', 'So', NULL, 'SO')"),
               });
    }
    // Gives the stored rows of an item as "barcode|name|pair code". They are read from the table
    // and not from the form's list, so they prove what was saved. A failed query gives "?", which
    // cannot be taken for an item without rows.
    QStringList redovi(const QString& id)
    {
        ado::Recordset rs;
        QStringList r;
        if (!rs.open(QStringLiteral("SELECT Bar_code, plu_naziv, ID_drugi FROM Art3x WHERE ID = ? ORDER BY Bar_code"),
                     f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {id}))
            return {QStringLiteral("?")};
        for (; !rs.eof(); rs.moveNext())
            r << rs.value(0).toString() + u'|' + rs.value(1).toString() + u'|' + rs.value(2).toString();
        return r;
    }

private slots:
    void init()
    {
        panel = test::StatusPanelZaTest();
        app::statusPanel() = &panel;
    }
    void cleanup()
    {
        // The global pointer must not go on pointing to the panel of this object. The stock
        // browser's entry is removed here and not in its test, because its handler refers to local
        // variables of that test, and a failed check leaves the test early.
        app::statusPanel() = nullptr;
        app::odjaviFormu(QStringLiteral("frmStanje"));
        f.reset();
    }

    // These rows belong to the test below only. The two keyboard tests open SQLite directly and
    // run once.
    void dialects_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("sqlite") << 1;
        QTest::newRow("postgres") << 3;
    }

    void dialects()
    {
        QFETCH(int, dialect);
        if (!otvori(dialect))
            QSKIP("database not available");
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Art3x"), &f->con()));

        master::frmArt3x frm;
        QVERIFY(frm.Pripremi(QStringLiteral("000001"), QStringLiteral("5901234123457"), QStringLiteral("Mleko 1l")));
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("Art3x"), &f->con()));
        QCOMPARE(frm.lista()->recordCount(), 0);
        QCOMPARE(frm.txtArt(0)->text(), QStringLiteral("000001"));
        QCOMPARE(frm.txtArt(1)->text(), QStringLiteral("Mleko 1l"));
        // The port did not open: the box is yellow.
        QCOMPARE(frm.txtBarkod()->palette().color(QPalette::Base), QColor(255, 255, 0));
        // Drops whatever the preparation of the form has shown, so that the cases below see only
        // their own messages.
        f->messages.clear();

        // The barcode box's checks.
        struct Slucaj
        {
            const char* barkod;
            bool prolazi;
            const char* poruka;
            const char* status;
        };
        // An empty box passes without a word. A barcode already in Artikli is refused with a
        // message, even when it is the item's own, and the status line stays empty. A wrong check
        // digit is reported in the status line only, with the right one worked out: for 9638507
        // the sum is 3 * (9 + 3 + 5 + 7) + 6 + 8 + 0 = 86, and 4 is missing to 90, so 96385070
        // becomes 96385074.
        const Slucaj slucajevi[] = {
            {"", true, nullptr, nullptr},
            {"5901234123457", false, "Ovaj barkod je vec unet u artikle na sifru: 000001 / Mleko 1l", nullptr},
            {"4006381333931", false, "Ovaj barkod je vec unet u artikle na sifru: 000002 / Hleb beli", nullptr},
            {"5901234123450", false, nullptr,
             "Barkod 5901234123450 nije ispravan. Ponovo ga očitajte. Ispravan Barkod po ovom ocitanom je 5901234123457"},
            {"96385070", false, nullptr,
             "Barkod 96385070 nije ispravan. Ponovo ga očitajte. Ispravan Barkod po ovom ocitanom je 96385074"},
            {"96385074", true, nullptr, "Barkod ispravan"},
        };
        for (const Slucaj& s : slucajevi) {
            f->messages.clear();
            panel.tekst.clear();
            frm.txtBarkod()->setText(QString::fromLatin1(s.barkod));
            QCOMPARE(frm.txtBarkod_Validate(), s.prolazi);
            if (s.poruka) {
                QCOMPARE(f->messages.last().text, QString::fromUtf8(s.poruka));
                QCOMPARE(f->messages.last().title, QStringLiteral("Art3x / dodatni barkodovi"));
            } else {
                QVERIFY(f->messages.shown().isEmpty());
            }
            QCOMPARE(panel.tekst, s.status ? QString::fromUtf8(s.status) : QString());
        }
        // One beep for each of the four refused cases; the empty box and the good barcode make
        // none.
        QCOMPARE(frm.bipova(), 4);

        // Added: stored at once, the boxes cleared, the name kept.
        frm.txtBarkod()->setText(QStringLiteral("96385074"));
        frm.cmdAdd_Click();
        // Without a paired item the row gets the item's own code as its pair code.
        QCOMPARE(redovi(QStringLiteral("000001")), QStringList{QStringLiteral("96385074|Mleko 1l|000001")});
        QVERIFY(frm.txtBarkod()->text().isEmpty());
        QCOMPARE(frm.txtArt(1)->text(), QStringLiteral("Mleko 1l"));

        // Now it stands in the list.
        f->messages.clear();
        frm.txtBarkod()->setText(QStringLiteral("96385074"));
        QVERIFY(!frm.txtBarkod_Validate());
        QCOMPARE(f->messages.last().text, QStringLiteral("Ovaj Barkod već postoji u spisku"));
        // The refusal also moves the list to the row that already holds the barcode, so the user
        // sees it.
        QCOMPARE(frm.lista()->value(QStringLiteral("Bar_code")).toString(), QStringLiteral("96385074"));

        // Reaching "&Dodaj" without the check: refused by the key, re-read, shown.
        frm.txtBarkod()->setText(QStringLiteral("12345670"));
        frm.cmdAdd_Click();
        // The second barcode, 12345670, is there so that the list has two rows. Only then does the
        // check of the current row show that the form searched for the duplicate after reading the
        // list again. The text stays in the box after the refusal, while a successful add clears
        // it.
        frm.txtBarkod()->setText(QStringLiteral("96385074"));
        f->messages.clear();
        frm.cmdAdd_Click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Dupliranje artikla nije dozvoljeno"));
        QCOMPARE(frm.lista()->recordCount(), 2);
        QCOMPARE(frm.lista()->value(QStringLiteral("Bar_code")).toString(), QStringLiteral("96385074"));
        QCOMPARE(frm.txtBarkod()->text(), QStringLiteral("96385074"));
        frm.txtBarkod()->clear();

        // The item itself as its pair.
        f->messages.clear();
        frm.txtArt(3)->setText(QStringLiteral("000001"));
        frm.cmdAdd_Click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Artikal vec postoji u osnovnoj tabeli artikala i nije ga "
                                                         "moguce ponovo dodavati u ovu tabelu"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Art3x"));
        QVERIFY(frm.txtArt(3)->text().isEmpty());

        // An unknown pair code.
        f->messages.clear();
        frm.txtArt(3)->setText(QStringLiteral("999"));
        QVERIFY(!frm.txtArt_Validate());
        QCOMPARE(f->messages.last().text, QStringLiteral("Artikal sa ovom šifrom ne postoji"));
        // The mask leaves only the icon part of the message style, so the choice of buttons does
        // not affect the comparison.
        QCOMPARE(f->messages.last().style & 0x70, int(MsgCritical));

        // A pair taken over with its barcode and till name.
        frm.txtArt(3)->setText(QStringLiteral("000002"));
        QVERIFY(frm.txtArt_Validate());
        // The pair's main barcode is accepted here although typing the same code into the barcode
        // box was refused above, because it arrives together with the pair code. The name becomes
        // the till name HLEB BELI and not the item name Hleb beli.
        QCOMPARE(frm.txtBarkod()->text(), QStringLiteral("4006381333931"));
        QCOMPARE(frm.txtArt(1)->text(), QStringLiteral("HLEB BELI"));
        frm.cmdAdd_Click();
        // The order is that of text and not of numbers: 4006381333931 comes before 96385074
        // because 4 sorts before 9.
        QCOMPARE(redovi(QStringLiteral("000001")),
                 (QStringList{QStringLiteral("12345670|Mleko 1l|000001"), QStringLiteral("4006381333931|HLEB BELI|000002"),
                              QStringLiteral("96385074|Mleko 1l|000001")}));

        // Another item's additional barcode is refused in its form.
        {
            // A second form for another item, open beside the first. Its own list is empty, so the
            // refusal shows that the check covers the additional barcodes of all items, and the
            // message names the item that has the code.
            master::frmArt3x drugi;
            QVERIFY(drugi.Pripremi(QStringLiteral("000003"), QString(), QStringLiteral("So")));
            f->messages.clear();
            drugi.txtBarkod()->setText(QStringLiteral("96385074"));
            QVERIFY(!drugi.txtBarkod_Validate());
            QCOMPARE(f->messages.last().text,
                     QStringLiteral("Ovaj barkod je vec unet u artikle na sifru: 000001 / Mleko 1l"));
            // No main barcode: an empty box is the item itself.
            f->messages.clear();
            drugi.txtBarkod()->clear();
            drugi.cmdAdd_Click();
            QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Artikal vec postoji")));
            // Deleting on an empty list does nothing.
            drugi.cmdDel_Click();
            QCOMPARE(drugi.lista()->recordCount(), 0);
        }

        // Deleting the current row.
        QVERIFY(frm.lista()->moveFirst());
        frm.cmdDel_Click();
        QCOMPARE(redovi(QStringLiteral("000001")).size(), 2);
    }

    // The first Esc empties the barcode box and puts back the name given to Pripremi, and the form
    // stays open. The second finds nothing left to undo and closes it. The key is sent to a text
    // box, so the form has to react to Esc while the focus is in one of its boxes.
    void escClearsThenCloses()
    {
        if (!otvori(1))
            QSKIP("database not available");
        master::frmArt3x frm;
        QVERIFY(frm.Pripremi(QStringLiteral("000001"), QStringLiteral("5901234123457"), QStringLiteral("Mleko 1l")));
        frm.show();
        frm.txtArt(1)->setText(QStringLiteral("Drugo ime"));
        frm.txtBarkod()->setText(QStringLiteral("123"));
        QTest::keyClick(frm.txtArt(1), Qt::Key_Escape);
        QVERIFY(frm.isVisible());
        QVERIFY(frm.txtBarkod()->text().isEmpty());
        QCOMPARE(frm.txtArt(1)->text(), QStringLiteral("Mleko 1l"));
        QTest::keyClick(frm.txtArt(1), Qt::Key_Escape);
        QVERIFY(!frm.isVisible());
    }

    void f3OpensTheStockBrowser()
    {
        if (!otvori(1))
            QSKIP("database not available");
        QVariantList argumenti;
        bool modalno = false;
        QWidget* fokus = nullptr;
        // Takes the place of the stock browser: it records how it was called and writes its choice
        // into the box that has the focus, provided that the box is tagged "Artikal". The form
        // therefore has to move the focus to the pair box before it opens the browser, or the
        // chosen code would not arrive.
        app::registrujFormu(QStringLiteral("frmStanje"), [&](const QVariantList& a, bool m) {
            argumenti = a;
            modalno = m;
            fokus = QApplication::focusWidget();
            if (auto* e = qobject_cast<QLineEdit*>(fokus); e && e->property("Tag").toString() == u"Artikal")
                e->setText(QStringLiteral("000002"));
            return app::Ishod::ok();
        });
        master::frmArt3x frm;
        QVERIFY(frm.Pripremi(QStringLiteral("000001"), QStringLiteral("5901234123457"), QStringLiteral("Mleko 1l")));
        frm.show();
        QApplication::setActiveWindow(&frm);
        // Qt reports a focus widget only for an active window, so without this wait the handler
        // could find no box to write to.
        QVERIFY(QTest::qWaitForWindowActive(&frm));
        // F3 is pressed in the name box, not in the pair box, so the checks below prove that the
        // form itself moved the focus.
        frm.txtArt(1)->setFocus();
        QTest::keyClick(frm.txtArt(1), Qt::Key_F3);
        QVERIFY(!argumenti.isEmpty());
        QCOMPARE(argumenti.value(0).toString(), QStringLiteral("000001"));
        QVERIFY(modalno);
        QCOMPARE(fokus, frm.txtArt(3));
        QCOMPARE(frm.txtArt(3)->text(), QStringLiteral("000002"));
    }
};

VRK_TEST_MAIN(TstFrmArt3x)
#include "tst_frmart3x.moc"
