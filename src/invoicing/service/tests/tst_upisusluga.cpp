// Saving and deleting service invoices through the form's navigator, on
// both databases and driven as a user drives it: a new head's numbers and
// defaults, a failure that leaves the head in entry, a delete that takes the
// lines with the head or keeps both, the line grid's rights and posting
// lock, the partner check and balance, the previous debt, duplicate lines
// and the keys of the grid.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmFakturaUsluge.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "core/session/PravaKorisnika.h"
#include "db/SqlNames.h"
#include "db/Vrednosti.h"
#include "core/settings/Opcije.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/grid/MojModulGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFakturaUsluge;
using test::usluge::izaberi;
using test::usluge::klik;

namespace tst_upisusluga_detail {

QToolButton* dugme(frmFakturaUsluge* forma, const char* ime)
{
    auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(ime));
    if (!b)
        qFatal("no button %s", ime);
    return b;
}

// A date of the working year typed into the invoice date box: a new
// head proposes today's, which a save refuses in another working year.
void datumGodine(frmFakturaUsluge* forma)
{
    QLineEdit* datum = forma->mskDatum[0];
    QTest::mouseClick(datum, Qt::LeftButton, {}, datum->rect().center());
    QCoreApplication::processEvents();
    QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(datum, QStringLiteral("01022024"));
}

// The box's text replaced by typing, the box left with Tab.
void otkucaj(QLineEdit* box, const QString& tekst, bool napusti = true)
{
    box->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (tekst.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, tekst);
    if (napusti)
        QTest::keyClick(box, Qt::Key_Tab);
}

// An amount as the workstation shows it.
QString iznos(const char* v, const char* slika = "#,##0.00")
{
    return VbFormat::money(*Money::parse(QLatin1String(v)), QLatin1String(slika));
}

// The form on the head U1 with its lines shown, as the search finds it.
bool naPrvom(frmFakturaUsluge* forma)
{
    if (!forma)
        return false;
    forma->grdStavke->view()->setFocus();
    forma->rs0->find(QStringLiteral("Dokument = 'U1'"), 0, ado::SearchDirection::Forward, ado::FindStart::First);
    QCoreApplication::processEvents();
    return forma->rs1 && forma->rs1->isOpen() && forma->rs1->recordCount() > 0;
}

} // namespace tst_upisusluga_detail

using namespace tst_upisusluga_detail;

class TstUpisUsluga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    QList<QPointer<frmFakturaUsluge>> forme;
    test::StatusPanelZaTest status;

    frmFakturaUsluge* otvori(int promena = 229) { return test::usluge::otvori(forme, promena); }
    // The database refuses to delete any head.
    bool zabraniBrisanjeGlava()
    {
        if (f->con().dialect() == ado::Dialect::Postgres)
            return f->izvrsi({QStringLiteral("CREATE FUNCTION ne_brisi() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                             "'zabranjeno'; END $$ LANGUAGE plpgsql"),
                              QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON RacunU0 FOR EACH ROW EXECUTE "
                                             "FUNCTION ne_brisi()")});
        return f->izvrsi({QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON RacunU0 BEGIN SELECT RAISE(ABORT, "
                                         "'zabranjeno'); END")});
    }
    qint64 broj(const QString& sql, const QVariantList& v = {}) { return f->con().scalar(sql, v).toLongLong(); }
    QString tekst(const QString& sql, const QVariantList& v = {}) { return f->con().scalar(sql, v).toString(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmFakturaUsluge::registruj();
        invoicing::frmFakturaUslugeEfi::registruj();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A fixture left by a skipped row goes before the new one sets the
        // working year, which its end would clear.
        f.reset();
        f = std::make_unique<test::UslugeFixture>();
        app::statusPanel() = &status;
        if (!f->open(dialect))
            QSKIP("database not available");
        app::prava().PravoSuperuser = true;
        QVERIFY(f->pripremiUsluge());
        QVERIFY(f->napravi({QStringLiteral("Autoinc"), QStringLiteral("Brojac")}));
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 2, 1)));
        QVERIFY(f->stavkaUsluge(1, 1, 3, "10", 21));
    }
    void cleanup()
    {
        test::usluge::zatvori(forme);
        app::opcije().OpcijaOmra = false;
        app::opcije().BrojacObjekatPrefix = false;
        app::opcije().Zabrana = false;
        app::opcije().PrethodniDug = false;
        app::opcije().PdvAktivan = true;
        MojModulGrid::postaviIzborFonta({});
        f.reset();
        app::statusPanel() = nullptr;
    }

    // A new head: the type's defaults, its number kept, moved on when
    // taken or filled when emptied, the type's name as its title, Broj the
    // highest + 1 and the table counter on it.
    void noviDokument_data()
    {
        QTest::addColumn<QString>("uneto"); // "-": the proposal left as it is
        QTest::addColumn<int>("promena");
        QTest::newRow("predlog") << "-" << 229;
        QTest::newRow("zauzet") << "U1" << 229;
        QTest::newRow("ispraznjen") << "" << 229;
        QTest::newRow("slobodan") << "X-15" << 229;
        QTest::newRow("avans") << "-" << 238;
    }
    void noviDokument()
    {
        QFETCH(QString, uneto);
        QFETCH(int, promena);
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdNovi"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QVERIFY(forma->bNoviDokument);
        if (promena != 229)
            izaberi(forma->cboPromena, forma->cboPromena->findData(promena));
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), promena == 238 ? 2 : 1);
        const QString predlog = forma->txtZagl[0]->text();
        QVERIFY(!predlog.isEmpty());
        if (uneto != QLatin1String("-"))
            otkucaj(forma->txtZagl[0], uneto);
        // The proposed date is today's, of another year than the working
        // one, which every save refuses: a date of the year is typed.
        datumGodine(forma);
        klik(dugme(forma, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 2);
        const QString dokument = tekst(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 2"));
        if (uneto == QLatin1String("X-15"))
            QCOMPARE(dokument, uneto);
        else
            QVERIFY2(!dokument.isEmpty() && dokument != QLatin1String("U1"), qPrintable(dokument));
        QCOMPARE(tekst(QStringLiteral("SELECT Naslov FROM RacunU0 WHERE Broj = 2")), forma->cboPromena->currentText());
        QCOMPARE(broj(QStringLiteral("SELECT TipkPDV FROM RacunU0 WHERE Broj = 2")), promena == 238 ? 2 : 1);
        QCOMPARE(broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'RacunU0'")), 2);
        QCOMPARE(forma->lBroj, 2);
        QVERIFY(!forma->bNoviDokument);
    }

    // The type list shows the type of the document on screen: a type picked
    // while browsing, which changes nothing, does not stay in the list, and a
    // new document shows the type it takes and is stored with it.
    void vrstaUListiJeVrstaDokumenta_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::newRow("usluge") << QStringLiteral("frmFakturaUsluge");
        QTest::newRow("fiskalne usluge") << QStringLiteral("frmFakturaUslugeEfi");
    }
    void vrstaUListiJeVrstaDokumenta()
    {
        QFETCH(QString, ime);
        frmFakturaUsluge* forma = test::usluge::otvori(forme, 229, ime);
        QVERIFY(naPrvom(forma));
        izaberi(forma->cboPromena, forma->cboPromena->findData(238));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(forma->cboPromena->currentData().toInt(), 229);
        QCOMPARE(broj(QStringLiteral("SELECT Promena FROM RacunU0 WHERE Broj = 1")), 229);

        klik(dugme(forma, "cmdNovi"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        const int nova = forma->rs0->value(QStringLiteral("Promena")).toInt();
        QCOMPARE(forma->cboPromena->currentData().toInt(), nova);
        datumGodine(forma);
        klik(dugme(forma, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT Promena FROM RacunU0 WHERE Broj = 2")), qint64(nova));
        QCOMPARE(forma->cboPromena->currentData().toInt(), nova);
    }

    // The VAT book lists change a document after "Izmena" only: a pick while
    // browsing goes back to the document's own when the list is left and is
    // not stored by the next move; after "Izmena" it is stored by "Upis".
    void listePdvMenjajuSamoUIzmeni_data() { vrstaUListiJeVrstaDokumenta_data(); }
    void listePdvMenjajuSamoUIzmeni()
    {
        QFETCH(QString, ime);
        frmFakturaUsluge* forma = test::usluge::otvori(forme, 229, ime);
        QVERIFY(naPrvom(forma));
        for (int i : {0, 1}) {
            izaberi(forma->cboPdv[size_t(i)], 2);
            QTest::keyClick(forma->cboPdv[size_t(i)], Qt::Key_Tab);
            QCoreApplication::processEvents();
            QCOMPARE(forma->cboPdv[size_t(i)]->currentIndex(), 1);
        }
        klik(dugme(forma, "cmdNovi"));
        klik(dugme(forma, "cmdOdustani"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(tekst(QStringLiteral("SELECT TipkPDV || '/' || TipuPDV FROM RacunU0 WHERE Broj = 1")),
                 QStringLiteral("1/1"));

        QVERIFY(naPrvom(forma));
        klik(dugme(forma, "cmdIzmena"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        izaberi(forma->cboPdv[0], 2);
        QTest::keyClick(forma->cboPdv[0], Qt::Key_Tab);
        datumGodine(forma);
        klik(dugme(forma, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(broj(QStringLiteral("SELECT TipkPDV FROM RacunU0 WHERE Broj = 1")), 2);
    }

    // A change of type on a head in entry: the number of the new type, an
    // advance a received advance in the VAT book, anything else a delivery;
    // the client's own numbering by location leaves the book type alone.
    void brojPoPromeni_data()
    {
        QTest::addColumn<bool>("omra");
        QTest::newRow("brojac tipa") << false;
        QTest::newRow("po objektu") << true;
    }
    void brojPoPromeni()
    {
        QFETCH(bool, omra);
        app::opcije().OpcijaOmra = omra;
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdNovi"));
        for (const auto& [promena, tipk] : {std::pair{224, 1}, std::pair{238, 2}, std::pair{229, 1}}) {
            const int pre = forma->rs0->value(QStringLiteral("TipkPDV")).toInt();
            izaberi(forma->cboPromena, forma->cboPromena->findData(promena));
            QCOMPARE(forma->rs0->value(QStringLiteral("Promena")).toInt(), promena);
            QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), omra ? pre : tipk);
            const QString broj = forma->rs0->value(QStringLiteral("Dokument")).toString();
            QVERIFY2(!broj.isEmpty(), qPrintable(broj));
            // Location 40 numbers with the letter B, five digits.
            if (omra)
                QVERIFY2(broj.endsWith(QLatin1String("B00001")), qPrintable(broj));
        }
    }

    // A location chosen in the list while browsing, or on a new head with
    // the location prefix off, changes no number.
    void objekatBezPromeneBroja()
    {
        app::opcije().BrojacObjekatPrefix = false;
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QVERIFY(forma->cboObjekat->count() > 1);
        izaberi(forma->cboObjekat, forma->cboObjekat->count() - 1);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 1")).toString(),
                 QStringLiteral("U1"));
        klik(dugme(forma, "cmdNovi"));
        const QString predlog = forma->rs0->value(QStringLiteral("Dokument")).toString();
        izaberi(forma->cboObjekat, 0);
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), predlog);
    }

    // A location the book does not know keeps the focus in its box and
    // the number as it was.
    void nepoznatObjekat()
    {
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdNovi"));
        const QString predlog = forma->rs0->value(QStringLiteral("Dokument")).toString();
        otkucaj(forma->txtObjekat, QStringLiteral("77"));
        QCOMPARE(QApplication::focusWidget(), forma->txtObjekat);
        QCOMPARE(forma->rs0->value(QStringLiteral("Dokument")).toString(), predlog);
        otkucaj(forma->txtObjekat, QStringLiteral("40"));
        QVERIFY(QApplication::focusWidget() != forma->txtObjekat);
    }

    // A head the database refuses at the save (a key another workstation
    // holds): told once to enter it again, logged without a second box,
    // nothing written, the head still in entry.
    void odbijenaGlava()
    {
        QVERIFY(f->izvrsi({QStringLiteral("CREATE UNIQUE INDEX ix_jedan_po_partneru ON RacunU0 (Partner)")}));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdNovi"));
        otkucaj(forma->txtZagl[1], QStringLiteral("0001"));
        datumGodine(forma);
        f->messages.clear();
        klik(dugme(forma, "cmdUpis"));
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Prethodni dokument nije pravilno upisan. Ponovite unos novog dokumenta.")});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 1);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
    }

    // "Novi" clicked while the keyboard is still in the location box (a
    // click leaves it there) begins a head.
    void dodavanjeIzObjekta()
    {
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        forma->txtObjekat->setFocus();
        klik(dugme(forma, "cmdNovi"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        forma->Navigator->doAction(RecordNavigator::Cancel);
    }

    // A head typed as a user types it: the partner, Tab, a click into the
    // date box, the date, then a click on "Upis" with the focus still in
    // the date box.  A date of the working year saves; any other is
    // refused with its reason in the status bar, the focus back in the
    // date box and nothing written.
    void datumPaUpisMisem_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("razlog");
        QTest::newRow("radne godine") << QStringLiteral("01022024") << QString();
        QTest::newRow("druge godine") << QStringLiteral("01022023") << QStringLiteral("Niste u tekućoj godini");
        QTest::newRow("nepostojeći dan") << QStringLiteral("31022024") << QStringLiteral("Neispravan datum");
        QTest::newRow("prazan") << QString() << QStringLiteral("Neispravan datum");
    }
    void datumPaUpisMisem()
    {
        QFETCH(QString, datum);
        QFETCH(QString, razlog);
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdNovi"));
        otkucaj(forma->txtZagl[1], QStringLiteral("0001"));
        QLineEdit* box = forma->mskDatum[0];
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QCoreApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (datum.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, datum);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        f->messages.clear();
        status.setText(QString());
        klik(dugme(forma, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        if (razlog.isEmpty()) {
            QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 2);
            QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM RacunU0 WHERE Partner = '0001' "
                                                                       "AND Broj <> 1"))),
                     QDate(2024, 2, 1));
            return;
        }
        QCOMPARE(status.text(), razlog);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 1);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
        // The date mended in the box that kept the focus: the save goes
        // through and the reason it was refused for is gone.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("01022024"));
        klik(dugme(forma, "cmdUpis"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 2);
        QVERIFY2(status.text() != razlog, qPrintable(status.text()));
    }

    // A failure at the counter writes nothing: the head stays in entry with
    // its partner as typed, and saves once the counter works again.
    void neuspehNaBrojacu()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Autoinc"),
                           QStringLiteral("CREATE TABLE Autoinc (Tabela VARCHAR(50) NOT NULL PRIMARY KEY, Brojac INTEGER "
                                          "CHECK (Brojac < 0))")}));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdNovi"));
        otkucaj(forma->txtZagl[1], QStringLiteral("0002"));
        datumGodine(forma);
        f->messages.clear();
        klik(dugme(forma, "cmdUpis"));
        QCOMPARE(f->messages.texts().size(), 1);
        QVERIFY(f->messages.texts().first().startsWith(QStringLiteral("Greška u pristupu podacima.")));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 1);
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QCOMPARE(forma->txtZagl[1]->text(), QStringLiteral("0002"));
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE Autoinc"),
                           QStringLiteral("CREATE TABLE Autoinc (Tabela VARCHAR(50) NOT NULL PRIMARY KEY, Brojac INTEGER)")}));
        klik(dugme(forma, "cmdUpis"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(tekst(QStringLiteral("SELECT Partner FROM RacunU0 WHERE Broj = 2")), QStringLiteral("0002"));
    }

    // An unposted head goes with its lines; a head the database keeps keeps
    // its lines too.
    void brisanje_data()
    {
        QTest::addColumn<bool>("odbijeno");
        QTest::newRow("obrisan") << false;
        QTest::newRow("glava odbijena") << true;
    }
    void brisanje()
    {
        QFETCH(bool, odbijeno);
        if (odbijeno) {
            QVERIFY(zabraniBrisanjeGlava());
        }
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QVERIFY(!forma->lblKupac[1]->text().isEmpty());
        f->messages.clear();
        klik(dugme(forma, "cmdBrisanje"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0 WHERE Broj = 1")), odbijeno ? 1 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")), odbijeno ? 1 : 0);
        // The delete's question, and the refusal where the head stays.
        QCOMPARE(f->messages.texts().size(), odbijeno ? 2 : 1);
        QCOMPARE(f->messages.texts().first(), QStringLiteral("Brisanje zapisa iz tabele"));
        if (odbijeno)
            QVERIFY(f->messages.texts().last().startsWith(QStringLiteral("RAČUN NIJE IZBRISAN")));
        // The list's only invoice gone, nothing of it stays on screen: its
        // lines, customer and totals.
        QCOMPARE(forma->rs1 && forma->rs1->isOpen() ? forma->rs1->recordCount() : 0, odbijeno ? 1 : 0);
        QCOMPARE(forma->lblKupac[1]->text().isEmpty(), !odbijeno);
        if (!odbijeno)
            QCOMPARE(forma->grdStavke->column(5)->footerText(), QStringLiteral("0,00"));
    }

    // A posted head deleted by a superuser's "Cancel" takes its VAT-book,
    // ledger and waiting rows with it; a failure on the head keeps all.
    void brisanjeProknjizenog_data()
    {
        QTest::addColumn<bool>("odbijeno");
        QTest::newRow("obrisan") << false;
        QTest::newRow("glava odbijena") << true;
    }
    void brisanjeProknjizenog()
    {
        QFETCH(bool, odbijeno);
        QVERIFY(f->napravi({QStringLiteral("ira"), QStringLiteral("tPromet")}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU0 SET Knjizeno = 1, Protokol = 77"),
                           QStringLiteral("INSERT INTO ira (Protokol, Tip, RedBroj, Datum) VALUES (77, 1, 1, '2024-02-01')"),
                           QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Protokol, Konto) VALUES ('N7', 1, 77, '2020')"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Protokol, Duguje, Potrazuje) VALUES "
                                          "('N7', 1, '2020', 77, 12.10, 0)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Protokol, Duguje, Potrazuje) VALUES "
                                          "('N7', 2, '6040', 77, 0, 12.10)")}));
        if (odbijeno) {
            QVERIFY(zabraniBrisanjeGlava());
        }
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->messages.answer(MsgCancel);
        klik(dugme(forma, "cmdBrisanje"));
        const qint64 ostalo = odbijeno ? 1 : 0;
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0 WHERE Broj = 1")), ostalo);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")), ostalo);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Protokol = 77")), ostalo);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = 77")), ostalo);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = 77")), 2 * ostalo);
        // What stays of the ledger balances.
        QCOMPARE(f->iznos(QStringLiteral("SELECT COALESCE(SUM(Duguje), 0) - COALESCE(SUM(Potrazuje), 0) FROM Promet")),
                 Money());
    }

    // Opening the lines: the rights (2 add, 3 change, 4 delete), then the
    // lock of a posted document in the ledger under Zabrana for anyone but
    // a superuser.
    void stavkeOtvorene_data()
    {
        QTest::addColumn<bool>("zabrana");
        QTest::addColumn<bool>("superuser");
        QTest::addColumn<int>("knjizeno");
        QTest::addColumn<bool>("uGlavnoj");
        QTest::addColumn<int>("nivo");
        QTest::addColumn<bool>("zakljucano");
        QTest::newRow("zakljucan") << true << false << 1 << true << 4 << true;
        QTest::newRow("nije u glavnoj") << true << false << 1 << false << 4 << false;
        QTest::newRow("bez zabrane") << false << false << 1 << true << 4 << false;
        QTest::newRow("superuser") << true << true << 1 << true << 4 << false;
        QTest::newRow("neproknjizen") << true << false << 0 << true << 4 << false;
        QTest::newRow("nivo 3") << true << false << 0 << false << 3 << false;
    }
    void stavkeOtvorene()
    {
        QFETCH(bool, zabrana);
        QFETCH(bool, superuser);
        QFETCH(int, knjizeno);
        QFETCH(bool, uGlavnoj);
        QFETCH(int, nivo);
        QFETCH(bool, zakljucano);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU0 SET Knjizeno = %1, Protokol = 77").arg(knjizeno)}));
        if (uGlavnoj)
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Protokol, Duguje, Potrazuje) "
                                                    "VALUES ('N9', 1, '2020', 77, 1, 0)")));
        app::opcije().Zabrana = zabrana;
        app::prava().PravoSuperuser = superuser;
        app::postaviProveruPrava([nivo](const QString& k, int n) { return k == QLatin1String("FinFakture") && n <= nivo; });
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        app::statusText(QString());
        klik(dugme(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        const bool su = superuser;
        QCOMPARE(g->allowAddNew(), !zakljucano && (su || nivo >= 2));
        QCOMPARE(g->allowUpdate(), !zakljucano && (su || nivo >= 3));
        QCOMPARE(g->allowDelete(), !zakljucano && (su || nivo >= 4));
        QCOMPARE(app::statusPanel()->text() == QLatin1String("DOKUMENT JE ZAKLJUCEN I NISU DOZVOLJENE NIKAKVE IZMENE"),
                 zakljucano);
        QVERIFY(g->column(7)->isLocked());
        // Browsing again: no line changes, the commands back.
        klik(dugme(forma, "cmdStavke"));
        QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
        QVERIFY(forma->cmdUExcel->isEnabled());
    }

    // The partner box as it is left: an unknown code keeps the focus and the
    // head, a branch books on its head office, the term of a new head.
    void partner_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<bool>("novi");
        QTest::addColumn<QString>("kupac");   // the label; empty: refused
        QTest::addColumn<int>("dana");
        QTest::newRow("nepoznat") << "9999" << true << "" << 0;
        QTest::newRow("filijala") << "000101" << true << "abc filijala Knjiži se na: 0001" << 15;
        QTest::newRow("rok 0 daje 15") << "0002" << true << "Beta" << 15;
        QTest::newRow("postojeci zadrzava dane") << "0002" << false << "Beta" << 7;
    }
    void partner()
    {
        QFETCH(QString, sifra);
        QFETCH(bool, novi);
        QFETCH(QString, kupac);
        QFETCH(int, dana);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU0 SET Dana = 7"),
                           QStringLiteral("UPDATE Partneri SET Kupac = 1 WHERE Partner = '000101'")}));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, novi ? "cmdNovi" : "cmdIzmena"));
        const QString pre = forma->rs0->value(QStringLiteral("Partner")).toString();
        otkucaj(forma->txtZagl[1], sifra);
        if (kupac.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), forma->txtZagl[1]);
            QCOMPARE(app::statusPanel()->text(),
                     QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));
            QCOMPARE(forma->rs0->value(QStringLiteral("Partner")).toString(), pre);
            return;
        }
        QVERIFY(QApplication::focusWidget() != forma->txtZagl[1]);
        QCOMPARE(forma->lblKupac[1]->text().simplified(), kupac.simplified().replace(QLatin1String("filijala Knjiži"),
                                                                                     QLatin1String("filijala Knjiži")));
        QCOMPARE(forma->rs0->value(QStringLiteral("Partner")).toString(), sifra);
        QCOMPARE(forma->rs0->value(QStringLiteral("PartnerGk")).toString(),
                 sifra == QLatin1String("000101") ? QStringLiteral("0001") : sifra);
        QCOMPARE(forma->rs0->value(QStringLiteral("Dana")).toInt(), dana);
        if (novi) {
            const QDate datum = forma->rs0->value(QStringLiteral("Datum")).toDate();
            QCOMPARE(forma->rs0->value(QStringLiteral("Valuta")).toDate(), datum.addDays(15));
            // Typed days give the due date.
            otkucaj(forma->txtZagl[4], QStringLiteral("30"));
            QCOMPARE(forma->txtZagl[4]->text(), QStringLiteral("30"));
            QCOMPARE(forma->rs0->value(QStringLiteral("Valuta")).toDate(), datum.addDays(30));
        }
    }

    // The tax number typed on the invoice goes to the partner, 13
    // characters of it; VAT off turns the book types off.
    void pibIPdv()
    {
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdIzmena"));
        otkucaj(forma->txtZagl[1], QStringLiteral("0002"));
        otkucaj(forma->txtZagl[9], QStringLiteral("123456789012345"));
        QCOMPARE(tekst(QStringLiteral("SELECT PIB FROM Partneri WHERE Partner = '0002'")), QStringLiteral("1234567890123"));
        app::opcije().PdvAktivan = false;
        otkucaj(forma->txtZagl[7], QStringLiteral("1"));
        QCOMPARE(forma->rs0->value(QStringLiteral("TipkPDV")).toInt(), 0);
        QCOMPARE(forma->rs0->value(QStringLiteral("TipuPDV")).toInt(), 0);
        QVERIFY(!forma->cboPdv[0]->isEnabled() && !forma->cboPdv[1]->isEnabled());
    }

    // The client's salesman check: a code the list lacks keeps the focus
    // and says so, a known one shows the salesman's name.
    void putnik_data()
    {
        QTest::addColumn<QString>("sifra");
        QTest::addColumn<QString>("natpis");
        QTest::newRow("nepoznat") << "99" << "!!Putnik ne postoji!!!";
        QTest::newRow("prazan") << "" << "!!Putnik ne postoji!!!";
        QTest::newRow("poznat") << "05" << "Marko";
    }
    void putnik()
    {
        QFETCH(QString, sifra);
        QFETCH(QString, natpis);
        app::opcije().OpcijaOmra = true;
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('05', 'Marko')")}));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        klik(dugme(forma, "cmdIzmena"));
        otkucaj(forma->txtZagl[11], sifra);
        QCOMPARE(forma->lblPutnik->text(), natpis);
        QCOMPARE(QApplication::focusWidget() == forma->txtZagl[11], natpis != QLatin1String("Marko"));
    }

    // The balance panel: above the limit red, at it black.
    void stanjePartnera_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("crveno");
        QTest::newRow("iznad limita") << 200 << true;
        QTest::newRow("na limitu") << 250 << false;
    }
    void stanjePartnera()
    {
        QFETCH(int, limit);
        QFETCH(bool, crveno);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Partneri SET %1 = %2 WHERE Partner = '0001'")
                               .arg(db::quoteName(QStringLiteral("Limit"), f->con().dialect()))
                               .arg(limit),
                           QStringLiteral("UPDATE RacunU0 SET Konto = '2020'")}));
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 5), QDate(2030, 1, 5), "1250.00", "0"));
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 6), QDate(2024, 1, 6), "0", "1000.00"));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QTest::mouseClick(forma->tbsOpcije, Qt::LeftButton, {}, forma->tbsOpcije->tabRect(2).center());
        QCOMPARE(forma->txtStanje[0]->text(), iznos("1250"));
        QCOMPARE(forma->txtStanje[1]->text(), iznos("1000"));
        QCOMPARE(forma->txtStanje[2]->text(), iznos("250"));
        QCOMPARE(forma->txtStanje[2]->palette().color(QPalette::Text), crveno ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }

    // The previous debt in the closing text of a saved head, kept in the
    // database after the form closes.
    void prethodniDug_data()
    {
        QTest::addColumn<QString>("dospelo"); // the debit already due
        QTest::addColumn<QString>("nedospelo");
        QTest::addColumn<QString>("kraj");    // "": no text
        QTest::newRow("bez dospelog") << "0" << "120.50" << " iznosi: " + iznos("120.50") + " € ";
        QTest::newRow("dospelo") << "20.00" << "100.50"
                                 << " iznosi: " + iznos("120.50") + " €  dug u valuti: " + iznos("20", "0.00");
        QTest::newRow("bez duga") << "0" << "0" << "";
    }
    void prethodniDug()
    {
        QFETCH(QString, dospelo);
        QFETCH(QString, nedospelo);
        QFETCH(QString, kraj);
        app::opcije().PrethodniDug = true;
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU0 SET Konto = '2020'")}));
        // Up to the head's date (1 February): one row due before it, one after.
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 2), QDate(2024, 1, 15), qPrintable(dospelo), "0"));
        QVERIFY(f->promet(QStringLiteral("0001"), QDate(2024, 1, 20), QDate(2024, 3, 1), qPrintable(nedospelo), "0"));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(forma);
        QPointer<frmFakturaUsluge> p(forma);
        klik(dugme(forma, "cmdIzmena"));
        klik(dugme(forma, "cmdUpis"));
        forma->close();
        QTRY_VERIFY(!p);
        const QString t = tekst(QStringLiteral("SELECT TekstPosle FROM RacunU0 WHERE Broj = 1"));
        if (kraj.isEmpty()) {
            QVERIFY2(t.isEmpty(), qPrintable(t));
            return;
        }
        QVERIFY2(t.startsWith(QStringLiteral("Vaš prethodni dug na dan ")), qPrintable(t));
        QVERIFY2(t.endsWith(kraj), qPrintable(t));
    }

    // The code typed over the line: an in-store code by its first seven
    // characters, anything else whole.
    void kodArtikla_data()
    {
        QTest::addColumn<QString>("uneto");
        QTest::addColumn<QString>("trazi");
        QTest::newRow("28 vaga") << "2812345012345" << "2812345";
        QTest::newRow("27 vaga") << "2712345012345" << "2712345";
        QTest::newRow("29 vaga") << "2912345012345" << "2912345";
        QTest::newRow("12 znakova") << "291234501234" << "291234501234";
        QTest::newRow("slovo u tezini") << "27123450A2345" << "27123450A2345";
        QTest::newRow("20 nije") << "2012345012345" << "2012345012345";
        QTest::newRow("obican") << "A10" << "A10";
    }
    void kodArtikla()
    {
        QFETCH(QString, uneto);
        QFETCH(QString, trazi);
        QCOMPARE(invoicing::kodArtiklaZaPretragu(uneto), trazi);
    }

    void daniIzTeksta_data()
    {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("dana");
        QTest::newRow("broj") << "30" << 30;
        QTest::newRow("sa recima") << "15 dana" << 15;
        QTest::newRow("razlomak") << "7.9" << 7;
        QTest::newRow("bez broja") << "dana" << 0;
    }
    void daniIzTeksta()
    {
        QFETCH(QString, tekst);
        QFETCH(int, dana);
        QCOMPARE(invoicing::daniIzTeksta(tekst), dana);
    }

    // Another workstation took the line number the form gives: a new item
    // is stored under the next free number, an item the document has is
    // refused with the hint to add the quantities.
    void zauzetRedBroj_data()
    {
        QTest::addColumn<QString>("artikal");
        QTest::addColumn<bool>("dupli");
        QTest::newRow("novi artikal") << "A12" << false;
        QTest::newRow("postojeci artikal") << "A10" << true;
    }
    void zauzetRedBroj()
    {
        QFETCH(QString, artikal);
        QFETCH(bool, dupli);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU SET Sifra = 10, Artikal = 'A10' WHERE Broj = 1")}));
        frmFakturaUsluge* forma = otvori();
        QVERIFY(naPrvom(forma));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, g->rowCount(), 0);
        QTest::keyClicks(g->view(), artikal.left(1));
        QTest::keyClicks(QApplication::focusWidget(), artikal.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        g->setCurrentColumn(3);
        QTest::keyClicks(g->view(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        f->messages.clear();
        app::statusText(QString());
        // The other workstation's line takes the number this one was given.
        QCOMPARE(g->column(15)->value().toInt(), 2);
        QVERIFY(f->stavkaUsluge(1, 2, 1, "5", 21, 11));
        g->commitRow();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (!dupli) {
            QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")), 3);
            QCOMPARE(broj(QStringLiteral("SELECT RedBroj FROM RacunU WHERE Broj = 1 AND Sifra = 12")), 3);
            return;
        }
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Dupliranje artikala u DOKUMENTU nije dozvoljeno")});
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU WHERE Broj = 1")), 2);
        QCOMPARE(g->currentColumn(), 3);
        QCOMPARE(forma->rs1->value(QStringLiteral("Sifra")).toInt(), 10);
        QVERIFY2(app::statusPanel()->text().endsWith(
                     QStringLiteral(" UNELI STE KOLIČINU: 2 ako želite da dodate na postojeću količinu (3) onda kucajte: 5")),
                 qPrintable(app::statusPanel()->text()));
    }

    // Esc in the grid: changes dropped with the focus kept in the grid;
    // nothing to drop sends it to the navigator.  F11's font is the grid's
    // on the next opening.
    void tasteriStavki()
    {
        frmFakturaUsluge* forma = otvori();
        QVERIFY(naPrvom(forma));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        test::klikniCeliju(g, 0, 3);
        QTest::keyClicks(g->view(), QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(forma->rs1->value(QStringLiteral("Kolicina")).toDouble(), 3.0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(forma->Navigator->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == forma->Navigator);

        QFont izabran(QStringLiteral("Monospace"), 17);
        MojModulGrid::postaviIzborFonta([izabran](QFont& font) {
            font = izabran;
            return true;
        });
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_F11);
        QCOMPARE(g->font().pointSize(), 17);
        forma->Navigator->setFormMode(RecordNavigator::BrowseMode);
        forma->close();
        frmFakturaUsluge* druga = otvori();
        QVERIFY(druga);
        QCOMPARE(druga->grdStavke->font().pointSize(), 17);
    }
};

VRK_TEST_MAIN(TstUpisUsluga)
#include "tst_upisusluga.moc"
