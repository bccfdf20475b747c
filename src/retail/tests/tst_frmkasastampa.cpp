// The till window's prints headless on both databases: the invoice of the
// current document or of the selected ones in one report, the view made
// the first time in the form the names setting asks and kept afterwards,
// the fuel fee question by location and date, the receipt of the marked
// lines only, and each till report rendered to PDF.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "reports/window/DefinicijeIzvestaja.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "retail/till/KasaPodaci.h"
#include "retail/till/KasaStampa.h"
#include "retail/till/frmKasa.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

using namespace vrk;
using retail::frmKasa;

namespace {

// The output dialog answers "screen"; a modal preview is noted and closed.
struct NaEkran
{
    // One entry per modal preview, as report name, title and article names joined by commas, so a
    // receipt of document 1 begins "Paragon2:R00001:".
    QStringList modalni;
    QTimer t;
    NaEkran()
    {
        t.setInterval(5);
        // A modal dialog holds the calling print in its own event loop, and the timer still fires
        // there; without it the print would wait for a click that never comes. With the timer
        // itself as context, the connection ends when this object goes out of scope.
        QObject::connect(&t, &QTimer::timeout, [this] {
            // With no modal window open this is null, both casts fail and the tick does nothing. A
            // preview shown without being modal is left open too, which is how the invoice tests
            // can still read theirs.
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<reports::frmPrint*>(m)) {
                d->findChild<QPushButton*>(QStringLiteral("cmdStampa_1"))->click();
            } else if (auto* w = qobject_cast<reports::frmIzvestaji*>(m)) {
                QStringList redovi;
                // A preview without a report or a recordset is still noted, with an empty list of
                // names after the second colon.
                if (ado::Recordset* rs = w->vsr() ? w->vsr()->recordset() : nullptr)
                    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                        redovi << rs->value(QStringLiteral("Naziv")).toString();
                modalni << w->imeIzvestaja() + u':' + w->NaslovDokumenta + u':' + redovi.join(u',');
                w->close();
            }
        });
        t.start();
    }
};

} // namespace

class TstFrmKasaStampa : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KasaFixture> f;
    // Goes null by itself if the window is destroyed, so the waits below and cleanup() test it
    // before use.
    QPointer<frmKasa> w;

    // Each test calls this itself, because the names setting differs between tests and QSKIP has
    // to be issued from the test's own body.
    bool pripremi(bool unosNaziva = false)
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<test::KasaFixture>();
        if (!f->pripremiKasu(dialect))
            return false;
        // Written before the first print, since that print creates the invoice view and so fixes
        // where the names come from.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("UnosNaziva"),
                              unosNaziva ? -1 : 0);
        app::appState().KorisnikId = 3;
        using L = test::KasaFixture::Linija;
        if (!(f->kasa(1, QStringLiteral("R00001"), 205, {L{1, 2, 12.10}, L{2, 1, 5.00, 0, 0}})
              && f->kasa(2, QStringLiteral("R00002"), 205, {L{2, 1, 10.70}})
              && f->kasa(3, QStringLiteral("R00003"), 205, {L{1, 3, 1.00}})
              && f->izvrsi({QStringLiteral("UPDATE Izlaz SET Naziv = 'Sa linije' WHERE Broj = 1 AND RedBroj = 1"),
                            QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Stopa, OKup) "
                                           "VALUES (2, 2, 99, 1, 1, 1, 21, 1)")})))
            return false;
        // Stands in for the printer and reports success, so no print reaches a device. It is set
        // for the whole class of windows, hence the reset in cleanup().
        reports::frmIzvestaji::postaviStampac([](const reports::Document&, int, bool) { return true; });
        w = new frmKasa;
        // The document list is filled while events run, so the test waits up to five seconds for
        // the fetching to end before it moves through rs0.
        return w->Prikaz(0) && QTest::qWaitFor([this] { return w && w->rs0 && !w->rs0->isFetching(); }, 5000);
    }
    // Searches from the first row, so the starting position doesn't matter. A number not in the
    // list ends at eof and returns false at once, without the wait.
    bool idiNa(int broj)
    {
        w->rs0->moveFirst();
        while (!w->rs0->eof() && w->rs0->value(QStringLiteral("Broj")).toInt() != broj)
            w->rs0->moveNext();
        // Moving the recordset is not enough: the prints go by the window's current document, so
        // wait until the window has followed.
        return !w->rs0->eof() && QTest::qWaitFor([this, broj] { return w->brojDokumenta() == broj; }, 2000);
    }
    // The printed rows: Broj/RedBroj and the article name.
    QStringList stampano()
    {
        QStringList out;
        reports::frmIzvestaji* p = w->prozorStampe();
        // "<nema>" marks a missing window, report or recordset, which an empty list would confuse
        // with a report of no rows.
        ado::Recordset* rs = p && p->vsr() ? p->vsr()->recordset() : nullptr;
        if (!rs)
            return {QStringLiteral("<nema>")};
        // A line without an article name keeps the space after its number, as in "2/2 ".
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            out << QStringLiteral("%1/%2 %3")
                       .arg(rs->value(QStringLiteral("Broj")).toInt())
                       .arg(rs->value(QStringLiteral("RedBroj")).toInt())
                       .arg(rs->value(QStringLiteral("NazivArtikla")).toString());
        return out;
    }
    void zatvoriProzor()
    {
        if (reports::frmIzvestaji* p = w->prozorStampe())
            p->close();
        // Lets the events posted by the closing run before the test prints again or the till
        // window is deleted.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    // Runs after skipped and failed tests too, so the window may not exist. The fixture goes last
    // because the window's recordsets read its database.
    void cleanup()
    {
        if (w) {
            zatvoriProzor();
            w->close();
            delete w.data();
        }
        reports::frmIzvestaji::postaviStampac({});
        // The switches are global; a Pumpa left on would bring the fee question into later tests.
        app::prekidaci() = app::ModulskiPrekidaci{};
        f.reset();
    }

    // The current document alone, then three selected in one report; the
    // view is made at the first print, names from the articles; a line
    // whose article is gone prints with an empty name.
    void invoiceOfTheCurrentOrTheSelected()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Checked with the till window already open, which shows that the printing, not the
        // opening, makes the view.
        QVERIFY(!MojModul::PostojiView(QStringLiteral("RacuniMpSviC3")));
        QVERIFY(idiNa(2));
        {
            NaEkran e;
            w->StampajRacun();
        }
        QVERIFY(w->prozorStampe());
        QCOMPARE(w->prozorStampe()->imeIzvestaja(), QStringLiteral("Faktura MP"));
        QVERIFY(w->prozorStampe()->NaslovDokumenta.endsWith(QStringLiteral(" br.")));
        // The line with article 99 must stay in the report; a view that joined the articles
        // strictly would drop it.
        QCOMPARE(stampano(), (QStringList{"2/1 Artikal 2", "2/2 "}));
        QVERIFY(MojModul::PostojiView(QStringLiteral("RacuniMpSviC3")));
        zatvoriProzor();

        // The list's tab shows the headers to select.
        w->tbsOpcije->setCurrentIndex(0);
        // Called directly because setting the index signals nothing when that tab is already
        // current.
        w->tbsOpcije_Click(0);
        QList<int> redovi;
        for (int r = 0; r < int(w->rs0->recordCount()); ++r)
            redovi << r;
        w->grid->selectRows(redovi);
        {
            NaEkran e;
            w->StampajRacun();
        }
        QCOMPARE(stampano(), (QStringList{"1/1 Artikal 1", "1/2 Artikal 2", "2/1 Artikal 2", "2/2 ", "3/1 Artikal 1"}));
    }

    // With names on lines the view takes the line's name; made once, it is
    // never replaced, so switching the setting later changes nothing.
    void viewFormFollowsTheNamesSetting()
    {
        if (!pripremi(true))
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(idiNa(1));
        {
            NaEkran e;
            w->StampajRacun();
        }
        // The second line has no name of its own and prints empty; the article's name is not used
        // in its place.
        QCOMPARE(stampano(), (QStringList{"1/1 Sa linije", "1/2 "}));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra FROM RacuniMpSviC3 WHERE Broj = 2 ORDER BY RedBroj")),
                 (QStringList{"2", "99"}));
        zatvoriProzor();
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz SET Naziv = 'Drugo ime' WHERE Broj = 1 AND RedBroj = 1")));
        // This text is just built, not executed, so the view read below is still the one from the
        // first print.
        const QString tekst = retail::kasa::tekstPogledaRacuna(false);
        QVERIFY(tekst.contains(QStringLiteral("Artikli.NazivArtikla AS NazivArtikla")));
        QCOMPARE(f->redovi(QStringLiteral("SELECT NazivArtikla FROM RacuniMpSviC3 WHERE Broj = 1 AND RedBroj = 1")),
                 QStringList{"Drugo ime"});
    }

    // The pump's fee is asked about at location "1" after 1 April 2015
    // only; Yes prints the fee layout, No the plain one.
    void fuelFeeQuestion()
    {
        using retail::kasa::pitatiZaNaknadu;
        // The limit day itself is excluded: 1 April gives no question, 2 April does. These four
        // checks need no database and so run before any skip.
        QVERIFY(!pitatiZaNaknadu(true, QStringLiteral("1"), QDate(2015, 4, 1)));
        QVERIFY(pitatiZaNaknadu(true, QStringLiteral("1"), QDate(2015, 4, 2)));
        QVERIFY(!pitatiZaNaknadu(false, QStringLiteral("1"), QDate(2016, 1, 1)));
        QVERIFY(!pitatiZaNaknadu(true, QStringLiteral("02"), QDate(2016, 1, 1)));

        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Objekat = '1'")}));
        // The list was read before the update and would still hold the old location.
        w->rs0->requery();
        app::prekidaci().Pumpa = true;
        QVERIFY(idiNa(1));
        for (auto [odgovor, izvestaj] : {std::pair{int(MsgYes), QStringLiteral("Faktura MPPumpa")},
                                         std::pair{int(MsgNo), QStringLiteral("Faktura MP")}}) {
            f->messages.clear();
            // Queued before the print, because the question comes up inside StampajRacun().
            f->messages.answer(odgovor);
            {
                NaEkran e;
                w->StampajRacun();
            }
            QCOMPARE(f->messages.texts(), QStringList{"Štampa računa sa naknadom za pumpu"});
            QCOMPARE(f->messages.last().title, QStringLiteral("Pumpa"));
            QCOMPARE(w->prozorStampe()->imeIzvestaja(), izvestaj);
            zatvoriProzor();
        }
    }

    // The receipt prints the marked lines; with none marked nothing.
    void receiptOfTheMarkedLines()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(idiNa(1));
        // The lines are opened separately from the header, so reaching the document doesn't yet
        // mean that they are there.
        QVERIFY(QTest::qWaitFor([this] { return w->Rs1 && w->Rs1->isOpen(); }, 2000));
        // Kept for both prints, so that the count of previews adds up across them.
        NaEkran e;
        w->StampajParagon();
        QCOMPARE(e.modalni.size(), 1);
        QVERIFY2(e.modalni.first().startsWith(QStringLiteral("Paragon2:R00001:")), qPrintable(e.modalni.first()));
        // Names are joined by commas, so no comma means at most one row, though document 1 has two
        // lines.
        QCOMPARE(e.modalni.first().count(u','), 0);
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Izlaz SET OKup = 0")));
        // Rs1 still holds the old marks until it is read again.
        w->Rs1->requery();
        w->StampajParagon();
        // Still one: the second call opened no preview.
        QCOMPARE(e.modalni.size(), 1);
    }

    // Every till report renders to PDF from the view's rows.
    void tillReportsRender()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        ado::Recordset rs, stavke;
        QVERIFY(retail::kasa::otvoriRacune(f->con(), QStringLiteral(" Broj In (1,2)"), false, rs));
        QVERIFY(stavke.open(retail::kasa::upitStavki(1, false), f->con()));
        QTemporaryDir dir;
        // Paragon2 is defined in both files, so it is rendered from each.
        for (auto [fajl, ime] : {std::pair{QStringLiteral("Fakture.xml"), QStringLiteral("Faktura MP")},
                                 std::pair{QStringLiteral("Fakture.xml"), QStringLiteral("Faktura MPPumpa")},
                                 std::pair{QStringLiteral("Fakture.xml"), QStringLiteral("Paragon2")},
                                 std::pair{QStringLiteral("Robno.xml"), QStringLiteral("Paragon2")}}) {
            const QString put = reports::nadjiDefiniciju(reports::putanjaDefinicije(fajl));
            reports::ReportError e;
            std::unique_ptr<reports::Report> r = reports::DefinitionLoader::load(put, ime, &e);
            QVERIFY2(r, qPrintable(ime + u' ' + e.text()));
            r->setConnection(&f->con());
            // The receipt takes the lines of document 1, the invoices the view's rows for
            // documents 1 and 2.
            r->setRecordset(ime == QLatin1String("Paragon2") ? &stavke : &rs);
            reports::Document d;
            QVERIFY2(r->render(d) == reports::RenderStatus::Done, qPrintable(ime + u' ' + r->lastError().text()));
            QString greska;
            // Each round writes over the same file; what counts is that the writing succeeds, and
            // the text is not examined.
            QVERIFY2(reports::writePdf(d, dir.filePath(QStringLiteral("r.pdf")), &greska), qPrintable(greska));
        }
    }
};

VRK_TEST_MAIN(TstFrmKasaStampa)
#include "tst_frmkasastampa.moc"
