// The item form's commands over the barcodes of all items, headless on both
// databases: the EAN-13/UPC-A conversions in one transaction with the
// right they ask, the check that narrows the list to the wrong barcodes,
// and the PLU list of one item type printed for the scales.
#include "testsupport/TestMain.h"
#include "PartnerFixture.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "master/items/clsArtikal.h"
#include "master/items/frmArtikli.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

using namespace vrk;
using master::frmArtikli;

// Checks commands that work on the whole item table, so each slot inserts the rows it needs
// through artikal and reads the results from the table, the form's list or the printed text. init
// seeds only the tariff the items refer to. The shared item object holds its list beyond the life
// of a form, so it is freed between forms that must see different rows.
class TstFrmArtikliKontrola : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PartnerFixture> f;

    // A missing action fails the test but ends this helper only; the slot then continues without
    // the command having run.
    static void meni(frmArtikli& frm, int i)
    {
        QAction* a = frm.findChild<QAction*>(QStringLiteral("mnuArt_%1").arg(i));
        QVERIFY(a);
        a->trigger();
    }
    QString jedan(const QString& sql) { return f->jedan(sql); }
    // Inserts one item, its code being the Sifra filled with zeros to six digits, so 7 becomes
    // 000007. An invalid QVariant as barcode stores NULL, while a PLU left out is stored as 0. The
    // result must be checked by the caller, as a failed insert is only reported through it.
    bool artikal(int sifra, const QVariant& barkod, int tip = 0, int plu = 0, const QString& naziv = QStringLiteral("x"))
    {
        return f->con().execute(QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Tip, "
                                               "Plu, Barkod, Cena, Status) VALUES (?, ?, ?, 'kg', 'P1', ?, ?, ?, 10, 1)"),
                                {sifra, QStringLiteral("%1").arg(sifra, 6, 10, QChar(u'0')), naziv, tip, plu, barkod});
    }
    // Reads the stored barcode, which can differ from the one in an open form's list; NULL reads
    // "<null>".
    QString barkod(int sifra) { return jedan(QStringLiteral("SELECT Barkod FROM Artikli WHERE Sifra = %1").arg(sifra)); }
    // The text of the report window the last print opened; the window is closed.
    QString stampano()
    {
        // The last visible window found is taken, which is unambiguous because each call closes
        // the window it used.
        reports::frmIzvestaji* izv = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w); r && r->isVisible())
                izv = r;
        // QVERIFY cannot be used in a function that returns a value, so failures come back as
        // text: the caller's search for the expected words then fails and shows it.
        if (!izv)
            return QStringLiteral("<no window>");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("plu.pdf"));
        QString why;
        const bool napisan = reports::writePdf(*izv->document(), pdf, &why);
        // Closed before the result is looked at, so that a failed write does not leave the window
        // open for the next call to find.
        izv->close();
        if (!napisan)
            return why;
        QProcess p;
        // -layout keeps the rows in their order on the page, which the order check in pluList
        // needs, and the final dash sends the text to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A program that cannot be started ends up here as well, and pluList turns this text into
        // a skip.
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            return QStringLiteral("<no pdftotext>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PartnerFixture>();
        if (!f->open(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi({QStringLiteral("Partneri"), QStringLiteral("Tarife"), QStringLiteral("Artikli"),
                             QStringLiteral("Kategorije"), QStringLiteral("Podgrupe"), QStringLiteral("Autoinc")}));
        // Sets the global options, rights and switches for every test, since cleanup resets only
        // the rights function.
        app::opcije().Lite = false;
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::prekidaci() = app::ModulskiPrekidaci{};
        app::prekidaci().Supermarket = true;
        app::konfiguracija().Barkod = true;
        app::konfiguracija().DuzinaSifre = 6;
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"),
                              QStringLiteral("0"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki) "
                                          "VALUES ('P1', 'Opsta', 21, 21)")}));
    }
    void cleanup()
    {
        // The shared objects are freed before the fixture goes, so the next test's form reads its
        // own rows.
        app::postaviProveruPrava({});
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        f.reset();
    }

    // "00" and eleven digits lose a zero and get it back; other codes stay.
    void conversions()
    {
        // Item 1 starts with two zeros and item 2 with one. Item 3 has twelve digits with a
        // leading zero, item 4 twelve without one, and item 5 has no barcode. Between them they
        // show which codes each direction may touch.
        QVERIFY(artikal(1, QStringLiteral("0012345678905")));
        QVERIFY(artikal(2, QStringLiteral("0412345678901")));
        QVERIFY(artikal(3, QStringLiteral("036000291452")));
        QVERIFY(artikal(4, QStringLiteral("412345678901")));
        QVERIFY(artikal(5, QVariant()));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        const QString gotovo =
            QStringLiteral("Izadjite iz maske za unos artikala pa ponovo udjite, da bi azuriranje imalo efekat");
        f->messages.clear();
        meni(frm, 8);
        QCOMPARE(f->messages.texts(), QStringList{gotovo});
        // One zero is dropped, from thirteen digits to twelve. Item 2 must keep its zero, because
        // what follows it is not a zero.
        QCOMPARE(barkod(1), QStringLiteral("012345678905"));
        QCOMPARE(barkod(2), QStringLiteral("0412345678901"));
        QCOMPARE(barkod(3), QStringLiteral("036000291452"));
        // The open list is not read again.
        QCOMPARE(frm.rs0->value(QStringLiteral("Barkod")).toString(), QStringLiteral("0012345678905"));

        meni(frm, 9);
        QCOMPARE(barkod(1), QStringLiteral("0012345678905"));
        // Item 3 had twelve digits from the start and is lengthened too: the way back goes by the
        // form of the code and not by what was shortened before. Item 4 does not begin with a zero
        // and stays.
        QCOMPARE(barkod(3), QStringLiteral("0036000291452"));
        QCOMPARE(barkod(4), QStringLiteral("412345678901"));
        QCOMPARE(barkod(5), QStringLiteral("<null>"));
        // Brings items 1 and 3 back to twelve digits, so that the failing run below would have
        // both of them to change.
        meni(frm, 8);
        QCOMPARE(barkod(3), QStringLiteral("036000291452"));

        // A statement that fails changes nothing.
        if (f->postgres()) {
            // The trigger raises an error when item 3 is updated, while item 1 could be changed
            // without trouble.
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION kvar() RETURNS trigger AS $$ BEGIN "
                                              "IF NEW.Sifra = 3 THEN RAISE EXCEPTION 'kvar'; END IF; RETURN NEW; "
                                              "END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER kvar BEFORE UPDATE ON Artikli FOR EACH ROW "
                                              "EXECUTE FUNCTION kvar()")}));
        } else {
            // SQLite can put the condition in the trigger itself and needs no function; ABORT
            // makes the update fail with an error.
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER kvar BEFORE UPDATE ON Artikli WHEN NEW.Sifra = 3 "
                                              "BEGIN SELECT RAISE(ABORT, 'kvar'); END")}));
        }
        f->messages.clear();
        meni(frm, 9);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Greska u azuriranju baze podataka")});
        // Item 1 still has twelve digits although its own update met no error, so the run was
        // undone as a whole.
        QCOMPARE(barkod(1), QStringLiteral("012345678905"));
        QCOMPARE(barkod(3), QStringLiteral("036000291452"));
    }

    void conversionWithoutTheRight()
    {
        QVERIFY(artikal(1, QStringLiteral("0012345678905")));
        app::prava().PravoSuperuser = false;
        // Only level 4 of Artikli is refused, so loading the form still works and the refusal
        // comes from the command.
        app::postaviProveruPrava([](const QString& kljuc, int nivo) { return !(kljuc == u"Artikli" && nivo == 4); });
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        f->messages.clear();
        meni(frm, 8);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate pravo izmene šifarnika artikala.")});
        QCOMPARE(barkod(1), QStringLiteral("0012345678905"));
    }

    // The list narrows to the wrong barcodes; empty ones and in-store
    // codes pass; all right gives its own message.
    void barcodeCheck()
    {
        QVERIFY(artikal(1, QStringLiteral("4006381333931")));
        // The same digits as item 1 but with 2 as the last one, where the check digit is 1: 20
        // from the odd places and 3 * 23 from the even ones make 89, one short of 90.
        QVERIFY(artikal(2, QStringLiteral("4006381333932")));
        QVERIFY(artikal(3, QStringLiteral("96385074")));
        QVERIFY(artikal(4, QVariant()));
        QVERIFY(artikal(5, QString(QLatin1String(""))));
        QVERIFY(artikal(6, QStringLiteral("2812345")));
        // Five digits fit none of the accepted lengths, so this is the second wrong code. The
        // eight-digit, the twelve-digit and the seven-digit 28 code around it pass.
        QVERIFY(artikal(7, QStringLiteral("12345")));
        QVERIFY(artikal(8, QStringLiteral("036000291452")));
        {
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));
        frm.findChild<QTabBar*>(QStringLiteral("tbsOpcije"))->setCurrentIndex(0);
        // The grid has its model before the command, so the missing model checked afterwards is
        // the command's doing.
        QVERIFY(frm.grid()->model());
        f->messages.clear();
        meni(frm, 1);
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Selektovano je ukupno 2 LOŠIH barkodova.  Proverite kako su ovi artikli "
                                            "uneti i ispravite barkodove zbog pravilnog prenosa.")});
        QVERIFY(!frm.grid()->model());
        QCOMPARE(frm.rs0->recordCount(), 2);
        // The narrowed list has to stand on its first row, so that the form shows a wrong barcode
        // at once.
        QCOMPARE(frm.rs0->absolutePosition(), 1);
        QStringList sifre;
        for (frm.rs0->moveFirst(); !frm.rs0->eof(); frm.rs0->moveNext())
            sifre << frm.rs0->value(QStringLiteral("Artikal")).toString();
        QCOMPARE(sifre, (QStringList{QStringLiteral("000002"), QStringLiteral("000007")}));
        frm.rs0->moveFirst();
        // The box follows the narrowed record set: its first row is now item 2, not the item the
        // form was loaded on.
        QCOMPARE(frm.findChild<QLineEdit*>(QStringLiteral("txtSifra"))->text(), QStringLiteral("000002"));
        }
        // The shared item object's list is read again by the next form.
        master::oslobodiCArtikal();

        // With the two wrong codes removed, the rest pass and the check takes its other branch.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Barkod = NULL WHERE Sifra IN (2, 7)")}));
        frmArtikli druga;
        QVERIFY(druga.ucitaj(QStringLiteral("000001")));
        f->messages.clear();
        meni(druga, 1);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Svi uneti barkodovi su ispravni (a možda nemate ni "
                                                                 "jedan barkod pa je i ovo ispravno)")});
        // With nothing wrong found, the list must stay whole and not be narrowed to no rows.
        QVERIFY(!druga.rs0->hasFilter());
    }

    // One type's items with a PLU, by PLU and code; the scales named in the
    // condition, type 0 without one; a type without any gives the title only.
    void pluList()
    {
        // Sunka and Salama share PLU 5, so their code decides: 000001 comes before 000002 although
        // Salama is first by name. Kulen has the highest code of the three but PLU 3, so it leads
        // the list.
        QVERIFY(artikal(1, QVariant(), 2, 5, QStringLiteral("Sunka")));
        QVERIFY(artikal(2, QVariant(), 2, 5, QStringLiteral("Salama")));
        QVERIFY(artikal(3, QVariant(), 2, 3, QStringLiteral("Kulen")));
        // A PLU of 0 counts as none, so this item must be missing from the list of its own type.
        QVERIFY(artikal(4, QVariant(), 2, 0, QStringLiteral("Bez plu")));
        QVERIFY(artikal(5, QVariant(), 1, 4, QStringLiteral("Jabuka")));
        QVERIFY(artikal(6, QVariant(), 0, 7, QStringLiteral("Roba")));
        frmArtikli frm;
        QVERIFY(frm.ucitaj(QStringLiteral("000001")));

        // The type is the command's number less 2: command 4 prints type 2, command 2 type 0 and
        // command 5 type 3.
        meni(frm, 4);
        QString t = stampano();
        // Tested once here, after the first print; a machine without the program skips the slot
        // instead of failing it.
        if (t == QLatin1String("<no pdftotext>"))
            QSKIP("pdftotext is not available here");
        QVERIFY2(t.contains(QStringLiteral("Lista PLU artikala")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("za Vagu 2")));
        QVERIFY2(t.contains(QStringLiteral("NazivArtikla")), qPrintable(t));
        const qsizetype kulen = t.indexOf(QStringLiteral("Kulen")), sunka = t.indexOf(QStringLiteral("Sunka")),
                        salama = t.indexOf(QStringLiteral("Salama"));
        // indexOf gives -1 for a missing name, so a first position of at least 0 with each next
        // one greater proves both that the three names are there and that they are in order.
        QVERIFY(kulen >= 0 && sunka > kulen && salama > sunka);
        for (const char* nije : {"Bez plu", "Jabuka", "Roba"})
            QVERIFY2(!t.contains(QLatin1String(nije)), nije);

        meni(frm, 2);
        t = stampano();
        QVERIFY2(t.contains(QStringLiteral("Lista PLU artikala")), qPrintable(t));
        QVERIFY(t.contains(QStringLiteral("Roba")));
        QVERIFY(!t.contains(QStringLiteral("za Vagu")));

        meni(frm, 5);
        t = stampano();
        QVERIFY(t.contains(QStringLiteral("za Vagu 3")));
        // No item has type 3, so even the column heading is left out and the condition line stands
        // without a table.
        QVERIFY2(!t.contains(QStringLiteral("NazivArtikla")), qPrintable(t));
    }
};

VRK_TEST_MAIN(TstFrmArtikliKontrola)
#include "tst_frmartiklikontrola.moc"
