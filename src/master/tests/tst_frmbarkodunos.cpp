// The barcode entry and search dialogs over a caller's items recordset on
// both databases: finding by code and name (an apostrophe in it too),
// storing with its refusals and proposed corrections, scans that mark the
// state and move the caller's row, and the search dialog's outcome.
#include "testsupport/TestMain.h"
#include "master/barcodes/frmBarkodUnos.h"
#include "MasterFixture.h"

#include "db/template/WorkingTemplate.h"
#include "platform/ado/Recordset.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace vrk;

// Each test gets its dialect from a data row and calls otvori, which builds a fresh database and
// opens rs over its items. The dialogs borrow rs as the caller's recordset, so the tests check
// three places: the dialog's boxes and status text, the row rs stands on (tekuci), and the value
// really stored (barkodU). Handlers such as OKButton_Click and txtSifra_Validate are called
// directly, so most steps need no visible window.
class TstFrmBarkodUnos : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::MasterFixture> f;
    // Declared after f so that it is destroyed first: it was opened on the connection f holds.
    std::unique_ptr<ado::Recordset> rs;

    // Builds the fixture, tables and rows, then opens rs. A false from any step ends the chain,
    // and the tests then skip.
    bool otvori(int dialect)
    {
        f = std::make_unique<test::MasterFixture>();
        if (!f->open(dialect))
            return false;
        // Written before a dialog is constructed. The tests feed their scans in through
        // PrimiBarkod and need no device.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("BarkodSkener"), QStringLiteral("Uredjaj"),
                              QStringLiteral("/dev/nema-skenera"));
        // Each row serves a case: 1 and 4 have 13-digit barcodes, 2 has a code of 8 characters, 3
        // has an apostrophe in its name (doubled for SQL), 5 has a 14-digit barcode. The Art3x row
        // gives item 000001 a second barcode, which the Artikli table alone does not show.
        if (!f->napravi({QStringLiteral("Artikli")}) || !db::createTableIfMissing(f->con(), db::templates::art3xTable())
            || !f->izvrsi({
                QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod) "
                               "VALUES (1, '000001', 'Mleko 1l', '5901234123457')"),
                QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod) "
                               "VALUES (2, '00000002', 'Jogurt', NULL)"),
                QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod) "
                               "VALUES (3, '000003', 'Kafa D''Oro', NULL)"),
                QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod) "
                               "VALUES (4, '000004', 'So', '4006381333931')"),
                QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Barkod) "
                               "VALUES (5, '000005', 'Ulje', '12345678901234')"),
                QStringLiteral("INSERT INTO Art3x (ID, Bar_code, plu_naziv, ID_drugi) "
                               "VALUES ('000001', '12345670', 'Mleko', '000001')"),
            }))
            return false;
        rs = std::make_unique<ado::Recordset>();
        // The codes sort as text, so '00000002' comes before '000001' (sixth character 0 against
        // 1) and rs starts on Jogurt, not on item 1.
        return rs->open(QStringLiteral("SELECT Sifra, Artikal, NazivArtikla, Barkod FROM Artikli ORDER BY Artikal"),
                        f->con(), ado::CursorType::Static, ado::LockType::Optimistic);
    }
    // Asks the database with a new query, so the answer does not depend on what rs or the dialog
    // holds. A failed query or a missing item gives "?", which is not null and so cannot pass for
    // a cleared barcode.
    QVariant barkodU(const QString& artikal)
    {
        ado::Recordset r;
        if (!r.open(QStringLiteral("SELECT Barkod FROM Artikli WHERE Artikal = ?"), f->con(), ado::CursorType::Static,
                    ado::LockType::ReadOnly, {artikal})
            || r.eof())
            return QStringLiteral("?");
        return r.value(0);
    }
    // The empty string stands for no current row, before the first or after the last.
    QString tekuci() const { return rs->eof() || rs->bof() ? QString() : rs->value(QStringLiteral("Artikal")).toString(); }

private slots:
    // Runs after each test. The recordset goes before the fixture that holds its connection.
    void cleanup()
    {
        rs.reset();
        f.reset();
    }

    // The numbers are the dialects handed to the fixture's open. Both tests take their rows from
    // here.
    void baze_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::newRow("sqlite") << 1;
        QTest::newRow("postgres") << 3;
    }

    // Qt Test pairs a slot with its data by name, so each test needs its own _data slot even when
    // the rows are shared.
    void entry_data() { baze_data(); }
    // One dialog and one database serve the whole test, so the order of the steps matters: the
    // barcode cleared from 000004 and the one stored on 000003 are relied on further down.
    void entry()
    {
        QFETCH(int, dialect);
        if (!otvori(dialect))
            QSKIP("database not available");
        master::frmBarkodUnos frm;
        // An unknown starting code: nothing found, storing has no item.
        QVERIFY(frm.Pripremi(rs.get(), QStringLiteral("999")));
        QCOMPARE(frm.windowTitle(), QStringLiteral("Unos Barkoda za artikal"));
        QCOMPARE(frm.statusTekst(), QStringLiteral("Pogresna sifra artikla"));
        QVERIFY(frm.txtNaziv()->text().isEmpty());
        QVERIFY(frm.txtBarkod()->text().isEmpty());
        QCOMPARE(frm.statusBoja(), QColor(255, 0, 0));
        // The boxes are still empty here, so the store has no item to write to and reports an
        // error in the status line.
        frm.OKButton_Click();
        QCOMPARE(frm.statusTekst(), QStringLiteral("Greska kod upisa barkoda"));

        // A code of 8 characters names its item as it is typed.
        frm.txtSifra()->setText(QStringLiteral("00000002"));
        // No Validate call was made, so the text change alone ran the search. The six-character
        // codes below need txtSifra_Validate.
        QCOMPARE(frm.statusTekst(), QStringLiteral("Jogurt"));

        // The item's own barcode is refused naming the item itself.
        frm.txtSifra()->setText(QStringLiteral("000004"));
        QVERIFY(frm.txtSifra_Validate());
        QCOMPARE(frm.txtBarkod()->text(), QStringLiteral("4006381333931"));
        frm.OKButton_Click();
        QCOMPARE(frm.statusTekst(), QStringLiteral("Ovaj Barkod je unet na artiklu 000004 So"));
        // The refusal must leave the stored value as it was, not only show its text.
        QCOMPARE(barkodU(QStringLiteral("000004")).toString(), QStringLiteral("4006381333931"));

        // An empty box clears it.
        frm.txtBarkod()->clear();
        frm.OKButton_Click();
        // The two spaces are expected: the barcode stands between the words and is empty here.
        QCOMPARE(frm.statusTekst(), QStringLiteral("Barkod  upisan na artikal 000004"));
        // The column must become NULL, not an empty string.
        QVERIFY(barkodU(QStringLiteral("000004")).isNull());

        // Another item's additional barcode.
        frm.txtSifra()->setText(QStringLiteral("000003"));
        QVERIFY(frm.txtSifra_Validate());
        frm.txtBarkod()->setText(QStringLiteral("12345670"));
        frm.OKButton_Click();
        // 12345670 is stored only in Art3x, under the name 'Mleko'. The message must give the name
        // from Artikli, 'Mleko 1l'.
        QCOMPARE(frm.statusTekst(), QStringLiteral("Ovaj Barkod je unet na artiklu 000001 Mleko 1l"));
        QVERIFY(barkodU(QStringLiteral("000003")).isNull());

        // Codes that fail the check: the proposal, or none.
        const QString uvod = QStringLiteral(" nije ispravan. Ponovo ga očitajte. Ispravan Barkod po ovom ocitanom je ");
        // The proposal depends on the length. Twelve digits get their EAN-13 check digit (7) and
        // seven get their EAN-8 one (0). Ten digits are cut to the first seven, 0123456, whose
        // weighted sum 45 gives check digit 5, hence 01234565. Five digits give no proposal, so
        // the message ends after "je ".
        const QList<QPair<QString, QString>> predlozi = {{QStringLiteral("590123412345"), QStringLiteral("5901234123457")},
                                                         {QStringLiteral("1234567"), QStringLiteral("12345670")},
                                                         {QStringLiteral("0123456789"), QStringLiteral("01234565")},
                                                         {QStringLiteral("12345"), QString()}};
        for (const auto& [kod, predlog] : predlozi) {
            frm.txtBarkod()->setText(kod);
            frm.OKButton_Click();
            QCOMPARE(frm.statusTekst(), QStringLiteral("Barkod ") + kod + uvod + predlog);
        }
        QCOMPARE(frm.bipova(), 8);
        QVERIFY(barkodU(QStringLiteral("000003")).isNull());

        // A good one is stored, the boxes emptied.
        frm.txtBarkod()->setText(QStringLiteral("96385074"));
        // 96385074 passes the EAN-8 check: the weighted sum of the first seven digits is 86, so
        // the last must be 4. No row of the fixture has it, so nothing stands in the way of
        // storing.
        frm.OKButton_Click();
        QCOMPARE(frm.statusTekst(), QStringLiteral("Barkod 96385074 upisan na artikal 000003"));
        QCOMPARE(barkodU(QStringLiteral("000003")).toString(), QStringLiteral("96385074"));
        QVERIFY(frm.txtBarkod()->text().isEmpty());
        QVERIFY(frm.txtNaziv()->text().isEmpty());

        // Scans: one an item has turns the mark red and moves the caller's row only.
        frm.txtSifra()->setText(QStringLiteral("000004"));
        QVERIFY(frm.txtSifra_Validate());
        frm.PrimiBarkod(QStringLiteral("5901234123457"));
        QCOMPARE(frm.statusBoja(), QColor(255, 0, 0));
        // The scan moves rs to the owner of the barcode, while the dialog goes on editing 000004,
        // as the next check shows.
        QCOMPARE(tekuci(), QStringLiteral("000001"));
        QCOMPARE(frm.txtSifra()->text(), QStringLiteral("000004"));
        QCOMPARE(frm.statusTekst(), QStringLiteral("Barkod je unet na art.000001 Mleko 1l"));
        frm.PrimiBarkod(QStringLiteral("0036000291452"));
        // No item has this barcode: the mark turns green and rs stays where the previous scan put
        // it.
        QCOMPARE(frm.statusBoja(), QColor(0, 192, 0));
        QCOMPARE(tekuci(), QStringLiteral("000001"));
        // Two scans give two entries, although many more barcodes were typed into the box before
        // them.
        QCOMPARE(frm.cboBarkod()->count(), 2);

        // Leaving the barcode box on a barcode an item has keeps the focus.
        frm.txtBarkod()->setText(QStringLiteral("96385074"));
        QVERIFY(!frm.txtBarkod_Validate());
        // The barcode was stored on 000003 earlier in this test. Even a refused validation moves
        // rs to the item that has it.
        QCOMPARE(tekuci(), QStringLiteral("000003"));
        frm.txtBarkod()->clear();
        QVERIFY(frm.txtBarkod_Validate());
        QCOMPARE(frm.statusTekst(), QStringLiteral("Ponistavanje barkoda"));

        // A name with an apostrophe is found as typed.
        frm.txtNaziv()->setText(QStringLiteral("kafa d'"));
        // The lower-case beginning of the name is enough, so the search ignores case and matches a
        // prefix while typing.
        QCOMPARE(frm.statusTekst(), QStringLiteral("000003 Kafa D'Oro / barkod: 96385074"));
        QVERIFY(frm.txtNaziv_Validate());
        QCOMPARE(frm.txtSifra()->text(), QStringLiteral("000003"));
        // The code has fewer than 8 characters: filling it cleared the line.
        QCOMPARE(frm.statusTekst(), QString());
    }

    void search_data() { baze_data(); }
    // Three dialogs run one after another over the same rs, so the row one leaves is where the
    // next begins. The barcode of 000004 is there again because otvori builds new data for each
    // test.
    void search()
    {
        QFETCH(int, dialect);
        if (!otvori(dialect))
            QSKIP("database not available");
        {
            master::frmBarkodUnos1 frm;
            QVERIFY(frm.Pripremi(rs.get(), QString()));
            QCOMPARE(frm.windowTitle(), QStringLiteral("Traženje artikla po Barkodu"));
            // Room for 14 digits is needed by the barcode of item 000005 below.
            QCOMPARE(frm.txtBarkod()->maxLength(), 14);
            frm.PrimiBarkod(QStringLiteral("4006381333931"));
            // Unlike the entry dialog, which keeps its code box on a scan, the search dialog fills
            // the boxes with the item found.
            QCOMPARE(frm.txtSifra()->text(), QStringLiteral("000004"));
            QCOMPARE(frm.txtNaziv()->text(), QStringLiteral("So"));
            QCOMPARE(tekuci(), QStringLiteral("000004"));
            // Unknown: the boxes emptied, the caller's row stays.
            frm.PrimiBarkod(QStringLiteral("1111111111116"));
            // The barcode has a correct check digit (sum 24, so 6). It is not found because no
            // item has it, not because its form is wrong.
            QVERIFY(frm.txtSifra()->text().isEmpty());
            QVERIFY(frm.txtNaziv()->text().isEmpty());
            QCOMPARE(tekuci(), QStringLiteral("000004"));
            frm.PrimiBarkod(QStringLiteral("4006381333931"));
            // The scan before this had to be repeated, since the unknown one emptied the boxes.
            // Accepting puts the outcome in BarkodText and SifraText, where the caller reads it.
            frm.Prihvati();
            QCOMPARE(frm.BarkodText, QStringLiteral("4006381333931"));
            QCOMPARE(frm.SifraText.toInt(), 4);
        }
        {
            // 14 digits are searched as they are; Esc leaves the position.
            master::frmBarkodUnos1 frm;
            QVERIFY(frm.Pripremi(rs.get(), QString()));
            // Shown because Esc is sent as a real key event, and because the later check for a
            // hidden dialog would hold anyway if it had never been visible.
            frm.show();
            frm.txtBarkod()->setText(QStringLiteral("12345678901234"));
            QVERIFY(frm.txtBarkod_Validate());
            QCOMPARE(frm.txtSifra()->text(), QStringLiteral("000005"));
            frm.txtBarkod()->clear();
            QVERIFY(frm.txtBarkod_Validate());
            QCOMPARE(frm.statusTekst(), QStringLiteral("Ponistavanje barkoda"));
            // Emptying the box resets the search but does not move rs.
            QCOMPARE(tekuci(), QStringLiteral("000005"));
            QTest::keyClick(frm.txtSifra(), Qt::Key_Escape);
            QVERIFY(!frm.isVisible());
            // After Esc the caller sees an empty barcode, its sign that nothing was chosen,
            // although an item had been found before.
            QCOMPARE(frm.BarkodText, QString());
            QCOMPARE(tekuci(), QStringLiteral("000005"));
            // A wrong code lets the focus go.
            frm.txtSifra()->setText(QStringLiteral("999"));
            QVERIFY(frm.txtSifra_Validate());
            QCOMPARE(frm.statusTekst(), QStringLiteral("Pogresna sifra artikla"));
        }
        {
            // Hidden, the dialog still finds scanned items.
            master::frmBarkodUnos1 frm;
            // With true as the last argument the call returns at once and the dialog stays hidden,
            // so the test can go on to feed it a scan.
            frm.Prikaz(rs.get(), QString(), true);
            QVERIFY(!frm.isVisible());
            frm.PrimiBarkod(QStringLiteral("5901234123457"));
            // The previous dialog left rs on 000005, so standing on 000001 proves the hidden
            // dialog moved it.
            QCOMPARE(tekuci(), QStringLiteral("000001"));
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated .moc has to be included
// after it, or its meta-object code would be missing.
VRK_TEST_MAIN(TstFrmBarkodUnos)
#include "tst_frmbarkodunos.moc"
