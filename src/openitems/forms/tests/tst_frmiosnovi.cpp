// "Izvodi otvorenih stavki" over the open-items engine, headless on both
// databases: the six views with their colours and footers, the filter
// boxes, the rights, opening over old or missing payment tables, and the
// operations on the rows (unlink, deletion, due dates, prints).
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"
#include "openitems/forms/OpenItemsForme.h"
#include "openitems/forms/frmIOSNovi.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "db/ExistenceTests.h"
#include "ledger/modFinansijsko.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerForme.h"
#include "master/partners/frmPartneriTr.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RereadCheck.h"
#include "platform/ado/Connection.h"
#include "platform/core/FormatMarks.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/grid/clsGrid.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>

using namespace vrk;
using namespace vrk::test;
using openitems::frmIOSNovi;

namespace {

// Drives the open-items window through its buttons, menus, tabs and keys over a newly filled
// database, and compares the grid, the messages and the stored rows with expected values. A test
// usually calls baza() for tables and master data, primer() for the ledger lines and payment
// records, and otvori() for the window; prikazi() then switches the view, and rows are found by
// the document in column 3. Answers to questions are queued before the action that asks them, and
// modal windows are handled by a timer queued before the call that opens them. Registered forms,
// the print handler and the rights are shared by the whole program, so a test that replaces them
// puts them back.
QString dec(const char* s) { return QString::fromLatin1(s).replace(u'.', FormatMarks::defaults().decimal); }

// Read once at program start; due dates are set relative to it, so 101 is overdue and 102 not yet
// due on whatever day the tests run.
const QDate kDanas = QDate::currentDate();

// The engine's dialogs and overviews: each call is noted, the limits and
// the letter text are taken as they come.
struct ProbneForme final : openitems::IosForme
{
    // Each noted call is one text, the method's name and its arguments divided by bars, so a
    // single list comparison checks which overviews opened, in what order and for which partners.
    QStringList pozivi;
    // Row count of the last recordset handed over, -1 if that one was null.
    qint64 redova = -1;
    // Not noted in pozivi, so a call of it would not show in the comparisons.
    std::unique_ptr<ado::Recordset> IOS(Money, ado::Recordset*) override { return nullptr; }
    void IosSpec(std::unique_ptr<ado::Recordset> rs, const QString& od, const QString& do_, const std::array<int, 6>&,
                 bool, const QString& naslov, const QString&) override
    {
        // The recordset belongs to this call and is destroyed when it returns, so its count has to
        // be taken now.
        redova = rs ? rs->recordCount() : -1;
        pozivi << QStringLiteral("IosSpec|%1|%2|%3").arg(od, do_, naslov);
    }
    void IosSpecCF(std::unique_ptr<ado::Recordset> rs, const QString& od, const QString& do_,
                   const std::array<int, 6>&, bool, const QString& naslov, const QString&) override
    {
        redova = rs ? rs->recordCount() : -1;
        pozivi << QStringLiteral("IosSpecCF|%1|%2|%3").arg(od, do_, naslov);
    }
    void IosKomp(std::unique_ptr<ado::Recordset> rs, const QString& od, const QString&, const QString&) override
    {
        redova = rs ? rs->recordCount() : -1;
        pozivi << QStringLiteral("IosKomp|%1").arg(od);
    }
    // Answers yes without touching the limits and, unlike IosTekst, leaves no entry in pozivi.
    bool IOSRasponSp(std::array<int, 6>&) override { return true; }
    bool IosTekst(QString& naslov, QString&) override
    {
        // Notes the title the engine proposes; the true below lets the letters go on to the
        // printer, which pregledi() counts.
        pozivi << QStringLiteral("IosTekst|%1").arg(naslov);
        return true;
    }
};

} // namespace

// One object is both the Qt test and the ledger fixture, so the helpers reach con(), messages and
// stavka() directly. QObject has to stay the first base, as moc requires with several bases. The
// line counter rb and the status panel are shared by all tests: baza() resets the first, init()
// the history of the second.
class TstFrmIosNovi : public QObject, public LedgerFixture
{
    Q_OBJECT

    int rb = 0;
    // Its address is given to app::statusPanel() for the whole run, and the window's status texts
    // are read back from here.
    StatusPanelZaTest panel;

    // Prepares a database for the current dialect and returns false at the first step that fails.
    // A test calls it before any other helper, because the settings made here also undo what an
    // earlier test changed.
    bool baza()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!open(dialect))
            return false;
        // Line numbers start again at 1 with the new database; linija() raises the counter before
        // using it as RedBroj.
        rb = 0;
        app::konta().KontoKupci = QStringLiteral("2020");
        app::konta().KontoDobavljaci = QStringLiteral("4330");
        // Everything is allowed to begin with, and superuser is off, so the outcome depends on the
        // check itself. Only prava() replaces it, after this call.
        app::postaviProveruPrava([](const QString&, int) { return true; });
        app::prava().PravoSuperuser = false;
        // Fits the six-character partner codes used here, such as 000123.
        app::konfiguracija().DuzinaPartner = 6;
        // The order counts: KontniPlan and Partneri are not in the list of tables made here, so
        // the books must be prepared before the inserts into them. Two accounts keep open items,
        // 2020 for customers and 4330 for suppliers.
        return pripremiKnjige()
               && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"), QStringLiteral("UplateK"),
                           QStringLiteral("Putnici"), QStringLiteral("Racun0"), QStringLiteral("Robno")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                               "IosAktivan, Aktivan) VALUES ('2020', 'Kupci', 1, 1, 0, 1, 1), "
                                               "('4330', 'Dobavljaci', 1, 0, 1, 1, 1)"))
               && con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Telefon) VALUES "
                                               "('000123', 'Alfa', 'Bar', '030'), ('000124', 'Beta', 'Budva', '033')"))
               && con().execute(QStringLiteral("INSERT INTO Putnici (Putnik, Ime) VALUES ('K1', 'Marko')"));
    }
    // Adds one ledger line on account 2020 with a due date of the caller's choice. Further columns
    // come in ostalo, for instance Protokol; a Partner, Dokument, Datum or Valuta given there is
    // replaced by the values of this method.
    bool linija(const QString& partner, const QString& dok, const char* dug, const char* pot, const QDate& valuta,
                const QVariantMap& ostalo = {})
    {
        QVariantMap o = ostalo;
        o.insert(QStringLiteral("Partner"), partner);
        o.insert(QStringLiteral("Dokument"), dok);
        // Here rb still holds the number of the line before: the first line is dated 40 days ago
        // and becomes RedBroj 1, the second 39 days ago and RedBroj 2.
        o.insert(QStringLiteral("Datum"), kDanas.addDays(-40 + rb));
        o.insert(QStringLiteral("Valuta"), valuta);
        return stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, QStringLiteral("2020"),
                      QString::fromLatin1(dug), QString::fromLatin1(pot), o);
    }
    // Adds one payment record. The argument dok is the document the payment is booked to, an
    // invoice or the text of an unlinked payment, while placeno is the document of the ledger line
    // that brought the money. Status is 3 for a part payment, 1 for a full one and 0 for an
    // unlinked one.
    bool zapis(const QString& partner, const QString& dok, const char* iznos, int status, const QString& placeno)
    {
        // The record is tied to its ledger line by Dnevnik, so that line must have been inserted
        // first.
        const QVariant dn = con().scalar(QStringLiteral("SELECT Dnevnik FROM Promet WHERE Dokument = ?"), {placeno});
        return con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, "
                                            "Dnevnik, Status) VALUES ('2020', ?, ?, ?, ?, ?, ?, ?)"),
                             {partner, dok, QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos))),
                              kDanas.addDays(-5), kDanas.addDays(-5), dn, status});
    }
    // 101 1,000.00 due yesterday with 400.00 linked (3); 102 500.00 due
    // next month; 103 300.00 paid (1); an unlinked payment 200.00.
    bool primer()
    {
        // What stays open is 600 on 101, 500 on 102, nothing on 103 and minus 200 for the unlinked
        // payment, 900 in all, the figure that several footers repeat. The Protokol numbers 7001
        // and 7002 are the keys by which valuta() finds the invoice and goods headers. At the end
        // Zatv is set by hand on the closed pair 103 and IZV-2, whereas 101 keeps Zatv 0 in spite
        // of its part payment; pitanjaDa() starts from that state.
        return linija(QStringLiteral("000123"), QStringLiteral("101"), "1000", "0", kDanas.addDays(-1),
                      {{QStringLiteral("Protokol"), 7001}})
               && linija(QStringLiteral("000123"), QStringLiteral("102"), "500", "0", kDanas.addMonths(1),
                         {{QStringLiteral("Protokol"), 7002}})
               && linija(QStringLiteral("000123"), QStringLiteral("103"), "300", "0", kDanas.addDays(-10))
               && linija(QStringLiteral("000123"), QStringLiteral("IZV-1"), "0", "400", kDanas.addDays(-5))
               && linija(QStringLiteral("000123"), QStringLiteral("IZV-2"), "0", "300", kDanas.addDays(-5))
               && linija(QStringLiteral("000123"), QStringLiteral("IZV-3"), "0", "200", kDanas.addDays(-5))
               && zapis(QStringLiteral("000123"), QStringLiteral("101"), "400", 3, QStringLiteral("IZV-1"))
               && zapis(QStringLiteral("000123"), QStringLiteral("103"), "300", 1, QStringLiteral("IZV-2"))
               && zapis(QStringLiteral("000123"), QStringLiteral("xxxxx IZV-3"), "200", 0, QStringLiteral("IZV-3"))
               && con().execute(QStringLiteral("UPDATE Promet SET Zatv = 1 WHERE Dokument IN ('103', 'IZV-2')"));
    }
    // The window over its own engine, on partner 000123.
    QPointer<frmIOSNovi> otvori(const QString& partner = QStringLiteral("000123"))
    {
        // The partner object is shared by the program and may not exist yet. Its code has to be
        // set before the window is made, since the window takes its first partner from it:
        // pogledi() finds 000123 in the box without typing.
        master::Partner* p = master::cPartner();
        if (!p)
            p = master::napraviCPartner();
        if (p)
            p->setPartner(partner);
        // Held by QPointer because Esc or a button can close the window; should it be destroyed
        // then, the pointer turns null and the checks after it stay valid.
        QPointer<frmIOSNovi> w = new frmIOSNovi;
        // Opening can be refused, as when the payment tables are missing. The window is then
        // deleted and the caller gets null, which stareTabele() and bezTabelaIKonta() wait for.
        if (!w->Prikaz(nullptr)) {
            delete w;
            return nullptr;
        }
        w->show();
        return w;
    }
    void prikazi(frmIOSNovi& w, const QString& v)
    {
        w.izaberiPrikaz(v);
        // Queued events are run before returning, because the callers read the grid at once.
        QCoreApplication::processEvents();
    }
    // Documents from top to bottom as the grid shows them at the moment. They come from the view
    // model, so the order after a heading click is seen here too.
    QStringList dokumenti(frmIOSNovi& w)
    {
        QStringList l;
        QAbstractItemModel* m = w.grdIOS->viewModel();
        for (int r = 0; r < m->rowCount(); ++r)
            l << m->index(r, 3).data().toString();
        return l;
    }
    // Background of the document cell. A cell without a colour, or row -1 from red(), gives an
    // invalid QColor, which equals neither white nor any other expected colour.
    static QColor boja(frmIOSNovi& w, int red)
    {
        QAbstractItemModel* m = w.grdIOS->viewModel();
        return m->data(m->index(red, 3), Qt::BackgroundRole).value<QColor>();
    }
    // Row of the first line whose document matches exactly, or -1. Row numbers change with sorting
    // and after edits, so callers ask again instead of keeping an old number.
    static int red(frmIOSNovi& w, const QString& dok)
    {
        QAbstractItemModel* m = w.grdIOS->viewModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 3).data().toString() == dok)
                return r;
        return -1;
    }
    // Takes the pointer by reference and bears a null one. If closing and the events after it
    // already destroyed the window, data() is null and the delete does nothing; otherwise the
    // window is deleted here, before the next test opens a database.
    static void zatvori(QPointer<frmIOSNovi>& w)
    {
        if (w)
            w->close();
        QCoreApplication::processEvents();
        delete w.data();
    }

private slots:
    void initTestCase_data() { addDialectRows(); }
    void initTestCase()
    {
        openitems::registerServices();
        clsGrid::registruj();
        app::statusPanel() = &panel;
    }
    void cleanupTestCase()
    {
        // The panel is a member of this object, so its address is taken out before the object
        // goes.
        app::statusPanel() = nullptr;
        app::postaviProveruPrava({});
    }
    void init()
    {
        // Runs before each test and each data row. What the window says while opening is therefore
        // still in messages when a test compares the texts from index 0.
        messages.clear();
        panel.istorija.clear();
    }

    // The views of one partner: what each lists, its colours and footers,
    // the card's footer under "Ovlašćenje", Insert into the card.
    void pogledi()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Izvodi otvorenih stavki"));
        QCOMPARE(w->txtIos[1]->text(), QStringLiteral("000123"));
        QCOMPARE(w->txtIos[0]->text(), QStringLiteral("2020"));
        // Before the first display the caption has an access key; after a view is shown it reads
        // the same without the ampersand.
        QCOMPARE(w->cmdIOS[0]->text(), QStringLiteral("Štam&pa IOS-a"));
        // Turns the automatic totals on; they are switched off again before the card to check that
        // its footers stay empty.
        w->Check1->setChecked(true);

        prikazi(*w, QStringLiteral("otv"));
        // 103 is fully paid and so is missing; the unlinked payment stands as an item of its own.
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "xxxxx IZV-3"}));
        // Overdue since yesterday, 101 is pale red, while 102, due in a month, stays white.
        QCOMPARE(boja(*w, red(*w, "101")), QColor(0xFF, 0xC0, 0xC0));
        QCOMPARE(boja(*w, red(*w, "102")), QColor(0xFF, 0xFF, 0xFF));
        // 1,000 less the 400 linked to it.
        QCOMPARE(w->otvoreno(red(*w, "101")), *Money::parse("600"));
        QCOMPARE(w->cmdIOS[0]->text(), QStringLiteral("Štampa IOS-a"));
        // The dunning button works on open items and is disabled on the closed ones; button 6 goes
        // the other way, hidden here and visible there.
        QVERIFY(w->cmdIOS[4]->isEnabled());
        QVERIFY(w->cmdIOS[6]->isHidden());
        // Automatic totals after the rows arrived: 1,500 less 400 and 200.
        QCOMPARE(w->grdIOS->column(7)->footerText(), dec("900.00"));
        QVERIFY(panel.tekst.startsWith(QStringLiteral("T = ")));

        // Ctrl+F: the filter bar; the totals follow each filter.
        QTest::keyClick(w->grdIOS->view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(w->grdIOS->filterBar());
        // Setting the text and announcing it are two steps here: the signal is emitted by hand
        // with the column's number.
        w->grdIOS->column(3)->setFilterText(QStringLiteral("101"));
        emit w->grdIOS->filterChanged(3);
        // The total arrives some time after the signal, hence the repeated comparison. With 101
        // alone left it is 1,000 less 400.
        QTRY_COMPARE(w->grdIOS->column(7)->footerText(), dec("600.00"));
        QCOMPARE(w->grdIOS->rowCount(), 1);
        // A second Ctrl+F takes the bar away, and the views below list all their rows again.
        QTest::keyClick(w->grdIOS->view(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(!w->grdIOS->filterBar());

        prikazi(*w, QStringLiteral("zatv"));
        // Only the invoice that is paid in full; 101 with its part payment is not closed.
        QCOMPARE(dokumenti(*w), QStringList{"103"});
        // The payment's date shows as the program's dates do, on both
        // databases (the server gives a date, the file database its text).
        QCOMPARE(w->grdIOS->viewModel()->index(0, 11).data().toString(),
                 kDanas.addDays(-5).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(boja(*w, 0), QColor(0xC0, 0xFF, 0xC0));
        QVERIFY(!w->cmdIOS[6]->isHidden());
        QCOMPARE(w->cmdIOS[0]->text(), QStringLiteral("Štampa"));
        QVERIFY(!w->cmdIOS[4]->isEnabled());

        prikazi(*w, QStringLiteral("sve"));
        // Open and closed items together.
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "103", "xxxxx IZV-3"}));

        prikazi(*w, QStringLiteral("upl"));
        // Payment records are listed here, not ledger lines: 400, 300 and 200. With no debit in
        // column 5, the balance in column 7 is 0 less 900.
        QCOMPARE(w->rs0()->recordCount(), 3);
        QCOMPARE(w->grdIOS->column(5)->footerText(), dec("0.00"));
        QCOMPARE(w->grdIOS->column(7)->footerText(), dec("-900.00"));

        prikazi(*w, QStringLiteral("rac"));
        // Invoices whether paid or not, without the payment that has no invoice.
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "103"}));

        w->Check1->setChecked(false);
        prikazi(*w, QStringLiteral("kart"));
        // The card shows the ledger itself, three invoices and three payments, each on its own
        // line.
        QCOMPARE(w->rs0()->recordCount(), 6);
        // Hidden for the card only; column 7 is looked for again after the return to the open
        // items.
        for (int k : {0, 1, 7, 8, 11, 13, 14})
            QVERIFY(!w->grdIOS->column(k)->isVisible());
        QCOMPARE(w->grdIOS->caption(), QStringLiteral("Alfa - Bar tel.030"));
        // Without automatic totals the previous view's totals do not stay
        // under the card's rows.
        for (int k : {5, 6, 7, 10})
            QCOMPARE(w->grdIOS->column(k)->footerText(), QString());
        // Totals on demand: debit 1,000 + 500 + 300 = 1,800, credit 400 + 300 + 200 = 900, and the
        // difference of 900 in column 10.
        w->mnuIzv[10]->trigger();
        QCOMPARE(w->grdIOS->column(5)->footerText(), dec("1800.00"));
        QCOMPARE(w->grdIOS->column(6)->footerText(), dec("900.00"));
        QCOMPARE(w->grdIOS->column(10)->footerText(), dec("900.00"));

        // Insert on 102 of the open items opens the card on 102.
        prikazi(*w, QStringLiteral("otv"));
        QVERIFY(w->grdIOS->column(7)->isVisible());
        // Insert acts on the current row, so 102 has to be made current before the key.
        w->grdIOS->setCurrentRow(red(*w, "102"));
        QTest::keyClick(w->grdIOS->view(), Qt::Key_Insert);
        QCoreApplication::processEvents();
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("kart"));
        QCOMPARE(w->rs0()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("102"));
        QVERIFY(w->sb1->text().startsWith(QStringLiteral("Partner: 000123 Alfa tel. 030")));
        // F7: one partner's rows, every line of the card.
        w->mnuIzv[11]->trigger();
        QCOMPARE(w->grdIOS->column(10)->footerText(), dec("900.00"));

        // No first partner: only the status text.
        ado::Recordset* pre = w->rs0();
        w->txtIos[1]->clear();
        w->PrikaziSel();
        QCOMPARE(panel.tekst, QStringLiteral("Selektujte konkretnog partnera za prikaz IOS.a"));
        // The same recordset object as before, so no query was run for the empty partner.
        QCOMPARE(w->rs0(), pre);
        zatvori(w);
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // "5. Uplate": a payment's document typed over in its cell by keys and
    // the row left, twice.  Each save is stored and the row read back as
    // stored (the amount another workstation changed meanwhile shows), the
    // read-back binds the key the writer gives it, and on the server the
    // session goes on: nothing refused as sent, nothing taken for lost.
    void uplataMenjanaDvaput()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        // The tab is clicked as a user would do it; index 4 is the fifth tab.
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(4).center());
        QCoreApplication::processEvents();
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("upl"));
        QCOMPARE(w->rs0()->recordCount(), 3);
        // A second connection to the same database plays the other workstation.
        ado::Connection drugi;
        QVERIFY2(drugi.open(ado::ConnectionSpec::parse(database->spec())), qPrintable(drugi.lastErrorText()));
        // The list is kept for the whole program, so it is emptied first and what the check at the
        // end finds comes from this test.
        ado::forgetRereadCommandsThatDoNotFit();
        // Compared again at the end: an equal number shows that the session went on and was not
        // opened anew.
        const quint64 sesija = con().generation();
        // The record's key is read now, because the document it is found by is about to change.
        const QVariant ios =
            con().scalar(QStringLiteral("SELECT IOS FROM UplateKup WHERE Dokument = 'xxxxx IZV-3'"));
        QVERIFY(ios.isValid());
        QTableView* v = w->grdIOS->findChild<QTableView*>();
        QVERIFY(v);
        // Replaces the document bio by novi with keys alone: F2 opens the editor, Ctrl+A marks the
        // old text, typing replaces it and Return ends the edit. The focus widget is asked for
        // before each key, since the editor takes the focus in between. The value is stored when
        // another row is clicked. False means that bio is not in the grid.
        const auto promeni = [&](const QString& bio, const QString& novi) {
            const int r = red(*w, bio);
            if (r < 0)
                return false;
            const QModelIndex i = v->model()->index(r, 3);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), novi);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Another row: the changed one is written.
            const int drugiRed = r == 0 ? 1 : 0;
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                              v->visualRect(v->model()->index(drugiRed, 4)).center());
            QCoreApplication::processEvents();
            return true;
        };
        // Reads the stored document by the record's key, past the grid, so it tells what was
        // really saved.
        const auto sacuvano = [&] {
            return con().scalar(QStringLiteral("SELECT Dokument FROM UplateKup WHERE IOS = ?"), {ios}).toString();
        };
        // The other workstation changes the amount, not the document typed here, and the save goes
        // through. In uplataPosleSukoba() the document itself has changed, and there the save is
        // refused.
        QVERIFY(drugi.execute(QStringLiteral("UPDATE UplateKup SET Iznos = 250 WHERE IOS = ?"), {ios}));
        QVERIFY(promeni(QStringLiteral("xxxxx IZV-3"), QStringLiteral("102")));
        QCOMPARE(sacuvano(), QStringLiteral("102"));
        // Looked up anew, as the row now goes by its new document.
        int r = red(*w, QStringLiteral("102"));
        QVERIFY(r >= 0);
        // 250 was written by the other connection, so it can be in the grid only because the row
        // was read back after the save.
        QCOMPARE(v->model()->index(r, 6).data().toString(), dec("250.00"));
        // The name is not among the columns zapis() writes, yet it must still be there after the
        // row is read back.
        QCOMPARE(v->model()->index(r, 1).data().toString(), QStringLiteral("Alfa"));

        // The second round starts from a row that was itself read back, so the values it holds
        // must serve for another save.
        QVERIFY(drugi.execute(QStringLiteral("UPDATE UplateKup SET Iznos = 260 WHERE IOS = ?"), {ios}));
        QVERIFY(promeni(QStringLiteral("102"), QStringLiteral("IZV-3")));
        QCOMPARE(sacuvano(), QStringLiteral("IZV-3"));
        r = red(*w, QStringLiteral("IZV-3"));
        QVERIFY(r >= 0);
        QCOMPARE(v->model()->index(r, 6).data().toString(), dec("260.00"));
        // Still three records: both edits changed the existing one and added none.
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM UplateKup")).toInt(), 3);

        QVERIFY2(ado::rereadCommandsThatDoNotFit().isEmpty(),
                 qPrintable(ado::rereadCommandsThatDoNotFit().join(u'\n')));
        QCOMPARE(con().generation(), sesija);
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
        zatvori(w);
    }

    // "5. Uplate": a payment's document another workstation changed since
    // the window read it, typed over here by keys and the row left.  The
    // save is refused once, with the grid's data-error box and the
    // conflict's words, and the row shows what the other workstation
    // stored; typed again and left, it is saved, no reopening of the
    // window needed.
    void uplataPosleSukoba()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(4).center());
        QCoreApplication::processEvents();
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("upl"));
        // The other workstation again, on its own connection.
        ado::Connection drugi;
        QVERIFY2(drugi.open(ado::ConnectionSpec::parse(database->spec())), qPrintable(drugi.lastErrorText()));
        const QVariant ios = con().scalar(QStringLiteral("SELECT IOS FROM UplateKup WHERE Dokument = 'xxxxx IZV-3'"));
        QVERIFY(ios.isValid());
        const auto sacuvano = [&] {
            return con().scalar(QStringLiteral("SELECT Dokument FROM UplateKup WHERE IOS = ?"), {ios}).toString();
        };
        QTableView* v = w->grdIOS->findChild<QTableView*>();
        QVERIFY(v);
        // The same keys as in uplataMenjanaDvaput(): edit the cell, then leave the row so that it
        // is written.
        const auto promeni = [&](const QString& bio, const QString& novi) {
            const int r = red(*w, bio);
            if (r < 0)
                return false;
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(r, 3)).center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), novi);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Another row: the changed one is written.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                              v->visualRect(v->model()->index(r == 0 ? 1 : 0, 4)).center());
            QCoreApplication::processEvents();
            return true;
        };

        // Changes the document after the window has read it, so the grid still holds the old text
        // when its row is saved.
        QVERIFY(drugi.execute(QStringLiteral("UPDATE UplateKup SET Dokument = 'TUDJI', Iznos = 250 WHERE IOS = ?"), {ios}));
        QVERIFY(promeni(QStringLiteral("xxxxx IZV-3"), QStringLiteral("555")));
        // Two boxes are expected in this order, the grid's own with the error number and then the
        // reason in words.
        QTRY_COMPARE(messages.texts().size(), 2);
        QCOMPARE(messages.texts().at(0), QStringLiteral("Greška u podacima unetim u tabelu-2147217864"));
        // The table's name as the database spells it.
        QCOMPARE(messages.texts().at(1).toLower(),
                 QStringLiteral("zapis u tabeli uplatekup je u međuvremenu izmenio drugi korisnik."));
        // The typed 555 did not overwrite what the other workstation stored.
        QCOMPARE(sacuvano(), QStringLiteral("TUDJI"));
        const int r = red(*w, QStringLiteral("TUDJI"));
        QVERIFY2(r >= 0, qPrintable(dokumenti(*w).join(u'|')));
        QCOMPARE(v->model()->index(r, 6).data().toString(), dec("250.00"));
        // The refused entry is dropped. Were the line still pending, leaving the row would try the
        // same save again.
        QVERIFY(!w->grdIOS->hasPendingLine());

        // Typed again and left: saved, no box.
        messages.clear();
        // Now the grid holds TUDJI, the stored value, and the same typing is accepted.
        QVERIFY(promeni(QStringLiteral("TUDJI"), QStringLiteral("555")));
        QCOMPARE(sacuvano(), QStringLiteral("555"));
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'|')));
        QCOMPARE(v->model()->index(red(*w, QStringLiteral("555")), 6).data().toString(), dec("250.00"));
        // The 250 of the other workstation survives: the save did not bring back the 200 the
        // window had read first.
        QCOMPARE(MojModul::NzIznos(con().scalar(QStringLiteral("SELECT Iznos FROM UplateKup WHERE IOS = ?"), {ios})),
                 *Money::parse("250"));
        QCOMPARE(con().scalar(QStringLiteral("SELECT COUNT(*) FROM UplateKup")).toInt(), 3);
        // Every other column of the payment as it was.
        QCOMPARE(con().scalar(QStringLiteral("SELECT Partner || '|' || Konto || '|' || CAST(Status AS VARCHAR(5)) "
                                             "FROM UplateKup WHERE IOS = ?"), {ios}).toString(),
                 QStringLiteral("000123|2020|0"));
        zatvori(w);
    }

    // The filter boxes: the rep list's all-entry, an unknown rep and a
    // match length that is no number keep the focus, an account keeps its
    // leading zero, dates are normalised.
    void filteri()
    {
        VRK_REQUIRE_DB(baza());
        // Added before the window opens, so it is in the account list. As text 0201 sorts before
        // 2020 and takes index 0; with 2020 and 4330 the list has three entries.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                             "IosAktivan, Aktivan) VALUES ('0201', 'Kupci stari', 1, 1, 0, 1, 1)")));
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        QCOMPARE(w->cboKonto->count(), 3);
        QCOMPARE(w->cboKonto->itemText(0), QStringLiteral("0201 - Kupci stari"));
        QCOMPARE(w->cboKonto->currentText(), QStringLiteral("2020 - Kupci"));
        // K1 stands at index 1 because the entry for all reps comes first.
        QCOMPARE(w->cboPutnik->itemText(1), QStringLiteral("K1 Marko"));
        QCOMPARE(w->cmbMesto->count(), 3);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is
        // emitted by hand.
        emit w->cboKonto->activated(0);
        QCOMPARE(w->txtIos[0]->text(), QStringLiteral("0201"));
        // The account remains text all the way to the engine; as a number it would become 201.
        QCOMPARE(w->cIOSa()->Konto(), QStringLiteral("0201"));

        w->cboPutnik->setCurrentIndex(0);
        // Leaving the list copies the code of the chosen entry to the box, so a focus-out event is
        // sent to it. The code of the all-entry then passes the check of the box as a valid one.
        QFocusEvent van(QEvent::FocusOut);
        QApplication::sendEvent(w->cboPutnik, &van);
        QCOMPARE(w->txtIos[3]->text(), QStringLiteral("[SV"));
        QVERIFY(LeaveCheck::of(w->txtIos[3])->check());
        w->txtIos[3]->setText(QStringLiteral("K1"));
        // setText does not emit textEdited, which is what moves the list along with the typed
        // code; hence the second step.
        emit w->txtIos[3]->textEdited(QStringLiteral("K1"));
        QCOMPARE(w->cboPutnik->currentIndex(), 1);
        QVERIFY(LeaveCheck::of(w->txtIos[3])->check());
        w->txtIos[3]->setText(QStringLiteral("ZZ"));
        emit w->txtIos[3]->textEdited(QStringLiteral("ZZ"));
        // An unknown code leaves the list without a choice, and the check then refuses to let the
        // focus go.
        QCOMPARE(w->cboPutnik->currentIndex(), -1);
        QVERIFY(!LeaveCheck::of(w->txtIos[3])->check());

        w->txtIos[6]->setText(QStringLiteral("x"));
        // Not a number, so the box is not left; 4 is accepted and reaches the engine as ZatvaraNa.
        QVERIFY(!LeaveCheck::of(w->txtIos[6])->check());
        w->txtIos[6]->setText(QStringLiteral("4"));
        QVERIFY(LeaveCheck::of(w->txtIos[6])->check());
        QCOMPARE(w->cIOSa()->ZatvaraNa(), 4);

        // The short form is turned into two-digit day and month when the box is checked, not while
        // typing.
        w->txtIos[4]->setText(QStringLiteral("1.2.2024"));
        QVERIFY(LeaveCheck::of(w->txtIos[4])->check());
        QCOMPARE(w->txtIos[4]->text(), QStringLiteral("01.02.2024"));
        w->txtIos[5]->setText(QStringLiteral("abc"));
        // A text that is no date does not hold the focus here. It stays in the box as typed and
        // the engine gets a due date that is not empty; emptying the box empties the engine's
        // value as well.
        QVERIFY(LeaveCheck::of(w->txtIos[5])->check());
        QCOMPARE(w->txtIos[5]->text(), QStringLiteral("abc"));
        QVERIFY(!w->cIOSa()->Valuta().isEmpty());
        w->txtIos[5]->clear();
        QVERIFY(LeaveCheck::of(w->txtIos[5])->check());
        QVERIFY(w->cIOSa()->Valuta().isEmpty());

        w->txtIos[1]->setText(QStringLiteral("000124"));
        // The check also looks the partner up: the label shows name and town, and the code is kept
        // in TekuciPartner.
        QVERIFY(LeaveCheck::of(w->txtIos[1])->check());
        QCOMPARE(w->lblNaziv->text(), QStringLiteral("Beta - Budva"));
        QCOMPARE(w->TekuciPartner, QStringLiteral("000124"));
        w->txtIos[1]->clear();
        // An empty partner may be left too, and the label then asks for a choice.
        QVERIFY(LeaveCheck::of(w->txtIos[1])->check());
        QCOMPARE(w->lblNaziv->text(), QStringLiteral("Selektujte kupca za prikaz IOS-a"));

        // "7" on the tab strip changes nothing, "3" selects the third tab.
        QTest::keyClick(w->tbsOpcije, Qt::Key_7);
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        // The partner is filled in again first, because with an empty box a display ends at the
        // status text.
        w->txtIos[1]->setText(QStringLiteral("000123"));
        QTest::keyClick(w->tbsOpcije, Qt::Key_3);
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("zatv"));
        zatvori(w);
    }

    // After a display the grid comes back to the document selected before;
    // a heading click sorts as the headings are mapped.
    void polozajISortiranje()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        prikazi(*w, QStringLiteral("otv"));
        // Moving to a row records its document in TekuciDocument, and the next display looks for
        // that document among its new rows.
        w->grdIOS->setCurrentRow(red(*w, "102"));
        QCOMPARE(w->TekuciDokument, QStringLiteral("102"));
        prikazi(*w, QStringLiteral("sve"));
        QCOMPARE(w->rs0()->value(QStringLiteral("Dokument")).toString(), QStringLiteral("102"));
        QCOMPARE(w->grdIOS->currentRow(), red(*w, "102"));
        // Valuta: 103 falls due first, then the payment, 101 and 102.
        emit w->grdIOS->headClick(9);
        QCOMPARE(dokumenti(*w), (QStringList{"103", "xxxxx IZV-3", "101", "102"}));
        // All four rows belong to one partner, so what remains visible of this sort is the order
        // by document.
        emit w->grdIOS->headClick(1);
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "103", "xxxxx IZV-3"}));
        zatvori(w);
    }

    // Manual matching from the open items opens the matching window on the
    // row's partner, from the card the ledger-card closing window; the view
    // is shown again after either.
    void rucnoZatvaranje()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // The matching windows open by their registered names, so they must be registered before
        // the button is used.
        openitems::registrujForme();
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        prikazi(*w, QStringLiteral("sve"));
        w->grdIOS->setCurrentRow(red(*w, "102"));
        QString otvoren;
        // Runs inside the modal window's event loop: it waits for the window, notes its object
        // name and closes it with Esc. Without it the click below would not return.
        const auto zatvoriModalni = [&otvoren] {
            QWidget* m = nullptr;
            QTRY_VERIFY((m = QApplication::activeModalWidget()));
            otvoren = m->objectName();
            QTest::keyClick(m, Qt::Key_Escape);
        };
        QTimer::singleShot(0, zatvoriModalni);
        w->cmdIOS[1]->click();
        QCOMPARE(otvoren, QStringLiteral("frmIOSNoviZat"));
        // The display began on all items and comes back on the open ones, with the last partner
        // set to that of the row.
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("otv"));
        QCOMPARE(w->txtIos[2]->text(), QStringLiteral("000123"));
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "xxxxx IZV-3"}));
        prikazi(*w, QStringLiteral("kart"));
        // Emptied so that the name found next cannot be the one left by the first window.
        otvoren.clear();
        QTimer::singleShot(0, zatvoriModalni);
        w->mnuIOS[2]->trigger();
        QCOMPARE(otvoren, QStringLiteral("frmIos1"));
        // From the card the view stays the card, with its six ledger lines.
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("kart"));
        QCOMPARE(w->rs0()->recordCount(), 6);
        zatvori(w);
        // The registry is shared with the tests that follow, some of which register forms of their
        // own; names and engine forms are therefore taken back.
        app::odjaviFormu(QStringLiteral("frmIOSNovi"));
        app::odjaviFormu(QStringLiteral("frmIos1"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat.Izbor"));
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
    }

    // The items that only ask or tell: a No changes nothing.
    void pitanja_data()
    {
        QTest::addColumn<int>("stavka");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("naslov");
        // The row's number is the index in mnuIOS. Items 11 and 12 are expected to show no title,
        // and 12 is a notice that the function is switched off.
        QTest::newRow("7") << 7 << "Ažutiranje statusa uplata i iznosa uplata na karticama za jednog partnera" << "IOS";
        QTest::newRow("8") << 8 << "Ažutiranje statusa uplata i iznosa uplata na karticama za SVE PARTNERE" << "IOS";
        QTest::newRow("9") << 9 << "Pregled i Ažutiranje nepravilnih uplata za SVE PARTNERE" << "IOS";
        QTest::newRow("11") << 11
                            << "Povezivanje svih uplata za izabrani opseg partnera na kontu 2020\n Ovo znači da će sve "
                               "uplate biti raspoređene na račune sortirane prema datumu."
                            << "";
        QTest::newRow("12") << 12 << "Ova opcija je isključena zbog mogućnosti grešaka!" << "";
    }
    void pitanja()
    {
        QFETCH(int, stavka);
        QFETCH(QString, tekst);
        QFETCH(QString, naslov);
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // Taken before the window opens, so a change made by the opening would be noticed too.
        const QStringList pre = redovi(QStringLiteral("SELECT Dokument, Status, Iznos FROM UplateKup ORDER BY IOS"));
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        // The No is queued before the item is triggered, since the box is answered during the
        // call.
        messages.answer(MsgNo);
        w->mnuIOS[size_t(stavka)]->trigger();
        QCOMPARE(messages.texts(), QStringList{tekst});
        QCOMPARE(messages.titles().value(0), naslov);
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Status, Iznos FROM UplateKup ORDER BY IOS")), pre);
        zatvori(w);
    }

    // Matching of the whole range: the unlinked payment goes to the open
    // invoice due first; the grid has let go of the rows it showed.
    void zatvaranjeSvih()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        // The range needs its last partner as well; the first one was set by otvori().
        w->txtIos[2]->setText(QStringLiteral("000123"));
        prikazi(*w, QStringLiteral("otv"));
        // Two questions are asked on the way, and each takes one queued answer.
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        w->mnuIOS[11]->trigger();
        // The grid has no model after the matching, so the view must be displayed again before its
        // rows are read.
        QCOMPARE(w->grdIOS->model(), nullptr);
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateKup WHERE Status = 0")), QStringList{"0"});
        prikazi(*w, QStringLiteral("otv"));
        // 101 fell due yesterday and 102 is due next month, so the 200 goes to 101: 1,000 less 400
        // less 200.
        QCOMPARE(w->otvoreno(red(*w, "101")), *Money::parse("400"));
        zatvori(w);
    }

    // The payment records made from the ledger, then the word that it is done.
    void kreiranjeUplata()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->mnuIOS[4]->trigger();
        // The last text is compared, whatever came before it. With no messages at all value(-1)
        // gives an empty text, and the comparison fails instead of reading past the list.
        QCOMPARE(messages.texts().value(messages.texts().size() - 1),
                 QStringLiteral("Završeno kreiranje uplata i zatvaranje po broju dokumenta"));
        QCOMPARE(izvestajaOGresci(), 0);
        zatvori(w);
    }

    // Payments no invoice is linked to, as the cash desk, a journal order
    // and a bank statement leave them in the ledger, on a customers' and a
    // suppliers' account.  Once "4. Kreiranje IOS-a (prepis uplata)" has
    // made their records they are listed on "otv" and "sve" and not on
    // "zatv", and each partner's balance in the window is the ledger's.  A
    // partner's payment on another customers' account stays on that
    // account's statement.
    void nevezaneUplate_data()
    {
        QTest::addColumn<QString>("konto");
        QTest::addColumn<QStringList>("otv");   // documents, in the grid's order
        QTest::addColumn<QStringList>("zatv");
        // Three payments without an invoice, 29.74, 20 and 15, each show the same xxxxx. The 7
        // booked on account 2040 does not belong here.
        QTest::newRow("customers")
            << QStringLiteral("2020")
            << QStringList{"F-1", "xxxxx", "xxxxx", "xxxxx"}
            << QStringList{"F-2"};
        // Partner 000123 comes first with D-9 and its payment, then 000124. On a supplier's
        // account the payments keep their own document names in the list.
        QTest::newRow("suppliers") << QStringLiteral("4330")
                                   << QStringList{"D-9", "Isplata 9", "D-1", "Isplata 1", "Isplata 2", "Avans"}
                                   << QStringList{"D-2"};
    }
    void nevezaneUplate()
    {
        QFETCH(QString, konto);
        QFETCH(QStringList, otv);
        QFETCH(QStringList, zatv);
        VRK_REQUIRE_DB(baza());
        QVERIFY(con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, "
                                             "IosAktivan, Aktivan) VALUES ('2040', 'Kupci ino', 1, 1, 0, 1, 1)")));
        ledger::opcijeIos().IosZatvaraDobav = 10;
        // account, partner, document, debit, credit, days ago, due days ago, type
        struct L { const char* k; const char* p; const char* d; const char* dug; const char* pot; int dana; int valuta; int vp; };
        // By these lines the ledger balance on 2020 is 150 less 114.74, that is 35.26; on 4330 it
        // is 296 less 486.58 = -190.58 for 000124 and 5 less 10 = -5 for 000123. F-2 and D-2 are
        // paid under the invoice's own number and so end up closed.
        const L linije[] = {
            {"2020", "000123", "F-1", "100", "0", 30, 15, 13},
            {"2020", "000123", "F-2", "50", "0", 29, 20, 13},
            {"2020", "000123", "F-2", "0", "50", 10, 10, 10},                 // a bank statement's, by its invoice
            {"2020", "000123", "Uplata gotovinom", "0", "29.74", 5, 5, 20},   // the cash desk's voucher
            {"2020", "000123", "Kompenzacija", "0", "20", 4, 4, 10},          // a journal order's
            {"2020", "000123", "Izvod 3", "0", "15", 3, 3, 10},               // a bank statement's
            {"2040", "000123", "Izvod 4", "0", "7", 3, 3, 10},                // another customers' account
            {"4330", "000124", "D-1", "0", "436.58", 28, 14, 1},
            {"4330", "000124", "D-2", "0", "50", 27, 20, 1},
            {"4330", "000124", "D-2", "50", "0", 9, 9, 10},
            {"4330", "000124", "Isplata 1", "46", "0", 6, 6, 20},
            {"4330", "000124", "Isplata 2", "100", "0", 5, 5, 20},
            {"4330", "000124", "Avans", "100", "0", 4, 4, 10},
            {"4330", "000123", "D-9", "0", "10", 26, 20, 1},
            {"4330", "000123", "Isplata 9", "5", "0", 2, 2, 20},
        };
        // Written straight through stavka() and not linija(), because account, document date and
        // type differ from line to line.
        for (const L& l : linije)
            QVERIFY(stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, QString::fromLatin1(l.k),
                           QString::fromLatin1(l.dug), QString::fromLatin1(l.pot),
                           {{QStringLiteral("Partner"), QString::fromLatin1(l.p)},
                            {QStringLiteral("Dokument"), QString::fromLatin1(l.d)},
                            {QStringLiteral("Datum"), kDanas.addDays(-l.dana)},
                            {QStringLiteral("Valuta"), kDanas.addDays(-l.valuta)},
                            {QStringLiteral("Promena"), l.vp}}));
        // The other account's payment record, made there earlier.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Valuta, "
                                             "Dnevnik, Status) SELECT '2040', '000123', 'xxxxx Izvod 4', 7, Datum, Datum, "
                                             "Dnevnik, 0 FROM Promet WHERE Konto = '2040'")));

        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        // Real clicks and keys follow, and the focus checks need an active window.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The account by its first digit in the list, the partners from the first.
        QTest::mouseClick(w->cboKonto, Qt::LeftButton);
        // The click may have dropped the list down; it is closed so that the digits go to the box
        // itself.
        if (QApplication::activePopupWidget())
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_COMPARE(QApplication::focusWidget(), w->cboKonto);
        QTest::keyClicks(w->cboKonto, konto);
        QCOMPARE(w->txtIos[0]->text(), konto);
        // Types a code into the first partner box over the old one and leaves with Tab, so the box
        // is checked as when a user leaves it. A failed check in here ends just this helper, not
        // the whole test.
        auto partner = [&](const QString& p) {
            // The window is active again once the menu and its message are gone.
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::mouseClick(w->txtIos[1], Qt::LeftButton);
            QTRY_COMPARE(QApplication::focusWidget(), w->txtIos[1]);
            QTest::keyClick(w->txtIos[1], Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->txtIos[1], p);
            QTest::keyClick(w->txtIos[1], Qt::Key_Tab);
        };

        // A click on the view's tab; on the tab already chosen, "Prikaz".
        auto pogled = [&](int tab) {
            // Must be read before the click. A click on the chosen tab changes nothing, so the
            // display is then asked for with the button.
            const bool izabran = w->tbsOpcije->currentIndex() == tab;
            QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(tab).center());
            if (izabran)
                QTest::mouseClick(w->cmdIOS[11], Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        // The grid's documents; each partner's debit less credit as it shows.
        auto prikazano = [&](QMap<QString, Money>* salda) {
            QStringList l;
            QAbstractItemModel* m = w->grdIOS->viewModel();
            // Turns a shown amount back into Money. The thousands marks go first: with a dot for
            // thousands and a comma for decimals, 1.234,50 becomes 1234,50 and then 1234.50; the
            // other way round the new decimal point would be removed as well. An empty cell counts
            // as zero.
            const auto iznos = [&](int r, int k) {
                QString t = m->index(r, k).data().toString();
                t.remove(FormatMarks::defaults().thousands).replace(FormatMarks::defaults().decimal, u'.');
                return Money::parse(t).value_or(Money());
            };
            for (int r = 0; r < m->rowCount(); ++r) {
                l << m->index(r, 3).data().toString().trimmed();
                // Adds up by the partner code in column 0. Callers that need the documents alone
                // pass null.
                if (salda)
                    (*salda)[m->index(r, 0).data().toString()] += iznos(r, 5) - iznos(r, 6);
            }
            return l;
        };
        // The partner's balance on the tested account straight from the ledger, debit less credit,
        // as the measure for what the window shows.
        auto kartica = [&](const QString& partner) {
            Money d, p;
            ado::Recordset rs;
            if (rs.open(QStringLiteral("SELECT Duguje, Potrazuje FROM Promet WHERE Konto = ? AND Partner = ?"), con(),
                        ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {konto, partner}))
                for (; !rs.eof(); rs.moveNext()) {
                    d += MojModul::NzIznos(rs.value(0));
                    p += MojModul::NzIznos(rs.value(1));
                }
            return d - p;
        };

        // "4. Kreiranje IOS-a (prepis uplata)" from the menu "Stavke", for
        // each partner of the account typed into the first partner box.
        QMenuBar* traka = w->findChild<QMenuBar*>();
        QVERIFY(traka);
        QStringList meniji;
        for (QAction* a : traka->actions())
            meniji << a->text();
        // Index 0 must be the menu of items, because the click below goes by position.
        QCOMPARE(meniji, (QStringList{"Stavke", "Izveštaji", "Izlaz"}));
        // Run for both partners on both accounts, even though 000124 has no lines on 2020.
        for (const char* p : {"000123", "000124"}) {
            partner(QString::fromLatin1(p));
            // Emptied for each partner, because exactly one message is expected afterwards.
            messages.clear();
            QTest::mouseClick(traka, Qt::LeftButton, {}, traka->actionGeometry(traka->actions().value(0)).center());
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            // The digit picks the item whose text begins with 4 in the open menu.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_4);
            QTRY_COMPARE(messages.texts(),
                         QStringList{QStringLiteral("Završeno kreiranje uplata i zatvaranje po broju dokumenta")});
        }
        // The statement of both partners, from the first.
        partner(QStringLiteral("000123"));

        // Tabs 0 and 1 are the open and all items. The expected lists differ by one closed
        // invoice, and the balances are the same.
        for (int tab : {0, 1}) {
            pogled(tab);
            QMap<QString, Money> salda;
            const QStringList l = prikazano(&salda);
            QStringList ocekivano = otv;
            // The closed invoice goes where its partner and date put it: F-2 after F-1 at index 1,
            // D-2 after D-9, Isplata 9 and D-1 at index 3.
            if (tab == 1)
                ocekivano.insert(konto == QLatin1String("2020") ? 1 : 3, zatv.first());
            QVERIFY2(l == ocekivano, qPrintable(l.join(u',')));
            // With no balances the loop below would compare nothing and pass, so an empty map is
            // ruled out.
            QVERIFY(!salda.isEmpty());
            // Compared as text with two decimals, for example 35.26 for 000123 on 2020. A closed
            // pair such as F-2, 50 against 50, does not alter the sum.
            for (auto it = salda.cbegin(); it != salda.cend(); ++it)
                QCOMPARE(it.value().toString(2), kartica(it.key()).toString(2));
        }
        pogled(2);
        QCOMPARE(prikazano(nullptr), zatv);
        zatvori(w);
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // Enter moves on, Page Down shows the view, Esc closes.
    void tasteri()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtIos[2]->setFocus();
        QTest::keyClick(w->txtIos[2], Qt::Key_Return);
        QVERIFY(!w->txtIos[2]->hasFocus());
        // No recordset exists before the first display, so Enter has moved the focus without
        // showing anything.
        QVERIFY(!w->rs0());
        // Sent to the box that the focus has just left; the window takes the key all the same and
        // shows the open items.
        QTest::keyClick(w->txtIos[2], Qt::Key_PageDown);
        QCoreApplication::processEvents();
        QVERIFY(w->rs0());
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "xxxxx IZV-3"}));
        QTest::keyClick(w->txtIos[2], Qt::Key_Escape);
        QCoreApplication::processEvents();
        // After Esc the window may be hidden or already destroyed, and the QPointer lets both be
        // accepted.
        QVERIFY(!w || !w->isVisible());
        zatvori(w);
    }

    // What a user may do by his rights: the changing items and buttons
    // and the grid edits; the partner search always.
    void prava_data()
    {
        QTest::addColumn<int>("kako");
        QTest::addColumn<bool>("sme");
        // The number tells prava() how to set the rights: 0 gives no check function at all, 1
        // grants IOS at level 1 and nothing else, 2 refuses all but sets superuser, 3 refuses all.
        QTest::newRow("no component") << 0 << false;
        QTest::newRow("IOS level 1") << 1 << true;
        QTest::newRow("superuser") << 2 << true;
        QTest::newRow("no right") << 3 << false;
    }
    void prava()
    {
        QFETCH(int, kako);
        QFETCH(bool, sme);
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // Done after baza(), which allows everything, and before the window opens, because the
        // window has its right to change by the time otvori() returns.
        if (kako == 0)
            app::postaviProveruPrava({});
        else
            app::postaviProveruPrava([kako](const QString& k, int n) { return kako == 1 && k == "IOS" && n == 1; });
        app::prava().PravoSuperuser = kako == 2;
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        QCOMPARE(w->PravoIzmene, sme);
        // Items 1, 10 and 13 are left out, as they are not tied to the right in this test; 14, the
        // partner search, must work for everyone.
        for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
            QVERIFY2(w->mnuIOS[size_t(i)]->isEnabled() == sme, qPrintable(QString::number(i)));
        QVERIFY(w->mnuIOS[14]->isEnabled());
        for (int i : {1, 5, 6})
            QCOMPARE(w->cmdIOS[size_t(i)]->isEnabled(), sme);
        // Two grid rights on two views: changing cells on the card, deleting rows on the payments.
        prikazi(*w, QStringLiteral("kart"));
        QCOMPARE(w->grdIOS->allowUpdate(), sme);
        prikazi(*w, QStringLiteral("upl"));
        QCOMPARE(w->grdIOS->allowDelete(), sme);
        zatvori(w);
        // The flag is shared by the program, so it does not stay set for the tests after this one.
        app::prava().PravoSuperuser = false;
    }

    // Payment tables of an older layout: upgraded on the embedded database
    // (both or neither), told on the server; missing tables are made and
    // the window closes; no account that keeps open items is told.
    void stareTabele()
    {
        VRK_REQUIRE_DB(baza());
        QFETCH_GLOBAL(int, dialect);
        QVERIFY(con().execute(QStringLiteral("DROP TABLE UplateKup")));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE UplateDob")));
        // The older layout has no Konto column, and its key is partner, document and IOS without
        // the account.
        for (const char* t : {"UplateKup", "UplateDob"})
            QVERIFY(con().execute(QStringLiteral("CREATE TABLE %1 (Partner VARCHAR(10) NOT NULL, Dokument VARCHAR(20) "
                                                 "NOT NULL, IOS INTEGER NOT NULL, Iznos DECIMAL(19,4), Datum DATE, "
                                                 "Valuta DATE, Dnevnik INTEGER, Status INTEGER, "
                                                 "PRIMARY KEY (Partner, Dokument, IOS))")
                                      .arg(QLatin1String(t))));
        // One record in each table, with no account; the upgrade has to supply it, 2020 here and
        // 4330 for the suppliers, the two accounts set in baza().
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Partner, Dokument, IOS, Iznos, Status) VALUES "
                                             "('000123', '101', 1, 400, 3)")));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateDob (Partner, Dokument, IOS, Iznos, Status) VALUES "
                                             "('000124', 'UF-1', 1, 70, 1)")));
        // Tells the two outcomes apart: the row is still there after the failed upgrade and gone
        // after the successful one.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Konto, Partner, Dokument, Iznos) "
                                             "VALUES ('1', 1, '2020', '000123', '101', 10)")));
        // On the server nothing is converted: the window opens with one notice, and the rest of
        // the test does not apply.
        if (dialect == 3) {
            QPointer<frmIOSNovi> w = otvori();
            QVERIFY(w);
            QCOMPARE(messages.texts(),
                     QStringList{QStringLiteral("Struktura tabele Uplata mora da se izmeni. Trazite intervenciju Merolit")});
            zatvori(w);
            return;
        }
        // A failure on the second table leaves both as they were.
        QVERIFY(con().execute(QStringLiteral("CREATE TABLE UplateDob_Stara (x INTEGER)")));
        // The table just made takes the name the second conversion needs, so the upgrade fails and
        // the window does not open.
        QVERIFY(!otvori());
        QCOMPARE(messages.texts().value(0),
                 QStringLiteral("Ne postoji odgovarajuća struktura baze podataka za rad sa ios ima"));
        // Still without Konto, so the customers' table is back in its old form together with its
        // row.
        QVERIFY(!db::catalogColumns(con(), QStringLiteral("UplateKup")).contains(QStringLiteral("Konto"), Qt::CaseInsensitive));
        QCOMPARE(redovi(QStringLiteral("SELECT Partner, Dokument FROM UplateKup")), QStringList{"000123|101"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringList{"1"});
        // With the obstacle gone the same opening succeeds, and without a message.
        QVERIFY(con().execute(QStringLiteral("DROP TABLE UplateDob_Stara")));
        messages.clear();
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        QVERIFY(messages.shown().isEmpty());
        // Partner, document and status are carried over unchanged, with the account added in
        // front.
        QCOMPARE(redovi(QStringLiteral("SELECT Konto, Partner, Dokument, Status FROM UplateKup")),
                 QStringList{"2020|000123|101|3"});
        QCOMPARE(redovi(QStringLiteral("SELECT Konto, Partner, Dokument, Status FROM UplateDob")),
                 QStringList{"4330|000124|UF-1|1"});
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateK")), QStringList{"0"});
        // The new key takes the same document on another account.
        QVERIFY(con().execute(QStringLiteral("INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Status) "
                                             "VALUES ('2021', '000123', '101', 5, 0)")));
        zatvori(w);
    }

    void bezTabelaIKonta()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(con().execute(QStringLiteral("DROP TABLE UplateKup")));
        // The first opening tells that the structure is missing and gives no window, but it makes
        // the table: the next one opens without a word.
        QVERIFY(!otvori());
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Ne postoji odgovarajuća struktura baze podataka za rad sa ios ima")});
        messages.clear();
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        QVERIFY(messages.shown().isEmpty());
        zatvori(w);
        // No account keeps open items any more. The window still opens after the message, with its
        // lists empty, the reps too although K1 is in their table.
        QVERIFY(con().execute(QStringLiteral("UPDATE KontniPlan SET IosAktivan = 0")));
        w = otvori();
        QVERIFY(w);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("IMATE PROBLEM, NEMA NI JEDNOG KONTA KOJE MOZE DA IMA "
                                                              "OTVORENE STAVKE")});
        QCOMPARE(w->cboKonto->count(), 0);
        QCOMPARE(w->cboPutnik->count(), 0);
        zatvori(w);
    }

    // Over the engine of a caller: its rows at once, no query of its own;
    // the caller may release its engine right away.
    void krozMotor()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // The engine opens its window by the registered name, so the registration comes first.
        openitems::registrujForme();
        QPointer<frmIOSNovi> w;
        {
            // The engine lives only in this block. Everything checked after it shows that the
            // window does not depend on the caller's object.
            openitems::clsIOS o;
            o.setKonto(QStringLiteral("2020"));
            o.setPartner(QStringLiteral("000123"));
            o.setPartner2(QStringLiteral("000123"));
            QVERIFY(o.Ios2());
            // All rows must have arrived before the records are deleted below, otherwise the rest
            // of the fetch could be affected.
            QTRY_VERIFY(!o.Recordset()->isFetching());
            // Rows read later than the engine's query are not shown.
            QVERIFY(con().execute(QStringLiteral("DELETE FROM UplateKup")));
            // Prikaz() does not hand the window back, so the windows are listed before and the new
            // one is found by comparison.
            const auto pre = QApplication::topLevelWidgets();
            o.Prikaz();
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<frmIOSNovi*>(t); f && !pre.contains(t))
                    w = f;
            QVERIFY(w);
        }
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("otv"));
        // The linked and unlinked payments are gone from the table by now; the payment's row can
        // only come from the rows read earlier.
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "xxxxx IZV-3"}));
        QCOMPARE(w->txtIos[1]->text(), QStringLiteral("000123"));
        // The window's engine still answers although the caller's has been destroyed.
        QCOMPARE(w->cIOSa()->Konto(), QStringLiteral("2020"));
        zatvori(w);
        app::odjaviFormu(QStringLiteral("frmIOSNovi"));
        app::odjaviFormu(QStringLiteral("frmIos1"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat"));
        app::odjaviFormu(QStringLiteral("frmIOSNoviZat.Izbor"));
        app::odjaviFormu(QStringLiteral("frmIOS.IOS"));
        openitems::postaviIosForme(nullptr);
    }

    // Unlink, deletion of the payment records, a linked payment kept.
    void otvaranjeIBrisanje()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // A second partner, so that the row chosen can belong to someone other than the start of
        // the range.
        QVERIFY(linija(QStringLiteral("000124"), QStringLiteral("201"), "90", "0", kDanas.addDays(10)));
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->txtIos[2]->setText(QStringLiteral("000124"));
        prikazi(*w, QStringLiteral("otv"));
        // After a display the engine stands on the first partner of the range; the click below
        // moves it to the partner of row 201, even though the answer is No.
        QCOMPARE(w->cIOSa()->Partner(), QStringLiteral("000123"));
        w->grdIOS->setCurrentRow(red(*w, "201"));
        messages.answer(MsgNo);
        w->cmdIOS[5]->click();
        QCOMPARE(w->cIOSa()->Partner(), QStringLiteral("000124"));
        QCOMPARE(messages.texts().value(0), QStringLiteral("Da li ste sigurni da želite brisanje veze fakture i uplata - "
                                                           "otvaranje dokumenta: 201"));
        QCOMPARE(messages.titles().value(0), QStringLiteral("IOS"));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringList{"3"});

        // The engine's own confirmation answered No: nothing is told.
        messages.clear();
        messages.answer(MsgNo);
        w->mnuIOS[3]->trigger();
        // Just the question itself; a Yes adds a closing word, as brisanjeUplata() shows.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringList{"3"});

        // A linked payment record is not deleted in the grid.  The records
        // are those of the range the last statement set.
        messages.clear();
        prikazi(*w, QStringLiteral("otv"));
        prikazi(*w, QStringLiteral("upl"));
        // Deleting is allowed on this view, so the refusal below concerns this one record.
        QVERIFY(w->grdIOS->allowDelete());
        // The record of 103 has status 1, so it is linked to its invoice.
        w->grdIOS->setCurrentRow(red(*w, "103"));
        QVERIFY(!w->grdIOS->deleteCurrentRow());
        QCOMPARE(messages.texts().value(0), QStringLiteral("Uplata je vezana za neki racun!!! Prvo morate prekinuti ovu "
                                                           "vezu pa onda izbrisite uplatu"));
        QCOMPARE(messages.titles().value(0), QStringLiteral("Brisanje uplate"));
        // The focus goes to the unlink button, the step the message asks for.
        QCOMPARE(w->focusWidget(), w->cmdIOS[5]);
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateKup")), QStringList{"3"});
        // The unlinked one goes.
        w->grdIOS->setCurrentRow(red(*w, "xxxxx IZV-3"));
        // Status 0 has no invoice behind it, and the row leaves both the grid and the table.
        QVERIFY(w->grdIOS->deleteCurrentRow());
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument FROM UplateKup ORDER BY Dokument")), (QStringList{"101", "103"}));
        zatvori(w);
    }

    // The due date of an invoice line on "rac": not a date restores it, a
    // date asks and writes back into the invoice and goods headers of its
    // key, all or nothing; a closed line's date is locked; after the first
    // edit Esc no longer closes.
    void valuta()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // Headers for both protocols, dated today, so the checks can see that only the edited
        // invoice's pair changes.
        QVERIFY2(con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Protokol, Valuta) VALUES (1, 7001, ?), (2, 7002, ?)"),
                               {kDanas, kDanas}),
                 qPrintable(con().lastErrorText()));
        QVERIFY(con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Dospece) VALUES (7001, ?), (7002, ?)"),
                              {kDanas, kDanas}));
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        prikazi(*w, QStringLiteral("rac"));
        QVERIFY(w->grdIOS->allowUpdate());
        QVERIFY(w->escZatvara());
        QAbstractItemModel* m = w->grdIOS->viewModel();
        const int r101 = red(*w, "101");
        w->grdIOS->setCurrentRow(r101);
        w->grdIOS->setCurrentColumn(9);
        // Beginning an edit is enough: from here on Esc no longer closes the window, even though
        // the edit is cancelled at once.
        w->grdIOS->editCurrentCell();
        QVERIFY(!w->escZatvara());
        w->grdIOS->cancelEdit();
        // The model refuses the text and the cell keeps yesterday's date.
        QVERIFY(!m->setData(m->index(r101, 9), QStringLiteral("abc"), Qt::EditRole));
        QCOMPARE(m->index(r101, 9).data(Qt::EditRole).toDate(), kDanas.addDays(-1));

        const QDate nova = kDanas.addDays(20);
        // Queued before the value is set, as the question follows from the change.
        messages.answer(MsgYes);
        QVERIFY(m->setData(m->index(r101, 9), nova.toString(QStringLiteral("dd.MM.yyyy")), Qt::EditRole));
        // The question may come a little after setData has returned, hence the waiting comparison.
        QTRY_COMPARE(messages.texts().value(0), QStringLiteral("Ažuriranje valute u fakturisanju i robnom knjigovodstvu"));
        QCOMPARE(messages.titles().value(0), QStringLiteral("Izmena valute"));
        // Protokol of the edited line, the key for both headers: 7001 moves to the new date and
        // 7002 stays at today.
        QCOMPARE(w->ProtokolIzmene, 7001);
        QCOMPARE(redovi(QStringLiteral("SELECT Valuta FROM Promet WHERE Dokument = '101'")),
                 QStringList{nova.toString(Qt::ISODate)});
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol, Valuta FROM Racun0 ORDER BY Protokol")),
                 (QStringList{"7001|" + nova.toString(Qt::ISODate), "7002|" + kDanas.toString(Qt::ISODate)}));
        QCOMPARE(redovi(QStringLiteral("SELECT Protokol, Dospece FROM Robno ORDER BY Protokol")),
                 (QStringList{"7001|" + nova.toString(Qt::ISODate), "7002|" + kDanas.toString(Qt::ISODate)}));

        // The goods header refused: neither header changes.
        QVERIFY(con().execute(QStringLiteral("ALTER TABLE Robno RENAME COLUMN Dospece TO DospeceStaro")));
        // Called directly for 7002 after the goods column was renamed. The second update fails,
        // and the invoice header must still show today's date, so the two belong to one
        // transaction.
        QVERIFY(!w->AzurirajValutu(7002, nova));
        QCOMPARE(redovi(QStringLiteral("SELECT Valuta FROM Racun0 WHERE Protokol = 7002")),
                 QStringList{kDanas.toString(Qt::ISODate)});

        // The closed invoice's date cannot be edited.
        w->grdIOS->setCurrentRow(red(*w, "103"));
        w->grdIOS->setCurrentColumn(9);
        w->grdIOS->editCurrentCell();
        // 103 is closed, so no editor opens on its due date.
        QVERIFY(!w->grdIOS->isEditing());

        QTest::keyClick(w->grdIOS->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(w && w->isVisible());
        // After Esc has been ignored, the button still closes the window.
        w->cmdIOS[3]->click();
        QCoreApplication::processEvents();
        QVERIFY(!w || !w->isVisible());
        zatvori(w);
    }

    // The partner browser drops the chosen code into the box tagged
    // "Partner" that has the focus: F4 empties the last partner and opens
    // the browser with the focus on the first; closed over the window, the
    // browser fills the focused first or last partner box and leaves the
    // sales-rep box alone.
    void trazenjePartnera()
    {
        VRK_REQUIRE_DB(baza());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget* fokus = nullptr;
        // Registered under the browser's name, this function opens nothing; it notes which widget
        // had the focus when the browser was called for. It refers to local variables, so it is
        // unregistered before the test ends.
        app::registrujFormu(QStringLiteral("frmPartneriTr"), [&fokus, &w](const QVariantList&, bool) {
            fokus = w->focusWidget();
            return app::Ishod::ok();
        });
        w->txtIos[2]->setText(QStringLiteral("000123"));
        w->txtIos[2]->setFocus();
        w->mnuIOS[14]->trigger();
        QCOMPARE(fokus, w->txtIos[1]);
        QCOMPARE(w->txtIos[2]->text(), QString());
        app::odjaviFormu(QStringLiteral("frmPartneriTr"));

        // Names the window the browser is opened over, where it looks for the box to fill; taken
        // back before the window is closed.
        app::glavniProzor().AktivnaForma = [w] { return w.data(); };
        // Opens a real browser over the shared partner's rows, puts the code in its first box and
        // closes it. The closing hands the code over.
        const auto izaberi = [](const QString& kod) {
            master::frmPartneriTr tr;
            QVERIFY(tr.ucitaj(master::cPartner()->Recordset()));
            tr.findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(kod);
            tr.close();
        };
        w->txtIos[1]->setText(QStringLiteral("000123"));
        w->txtIos[1]->setFocus();
        izaberi(QStringLiteral("000124"));
        QCOMPARE(w->txtIos[1]->text(), QStringLiteral("000124"));
        // With the focus on the last partner only that box changes; the first keeps 000124.
        w->txtIos[2]->setFocus();
        izaberi(QStringLiteral("000123"));
        QCOMPARE(w->txtIos[2]->text(), QStringLiteral("000123"));
        QCOMPARE(w->txtIos[1]->text(), QStringLiteral("000124"));
        w->txtIos[3]->setText(QStringLiteral("K1"));
        // The rep box has the focus but is no partner box, so neither it nor the partner boxes
        // change.
        w->txtIos[3]->setFocus();
        izaberi(QStringLiteral("000124"));
        QCOMPARE(w->txtIos[3]->text(), QStringLiteral("K1"));
        QCOMPARE(w->txtIos[2]->text(), QStringLiteral("000123"));

        // The whole way: F4, the real browser, a code chosen, the browser closed.
        master::registrujFormePartnera();
        // Starts from the rep box on purpose: F4 itself has to move the focus to the first
        // partner, or the code would not arrive there.
        w->txtIos[3]->setFocus();
        QString otvoren;
        QTimer::singleShot(0, w, [&otvoren] {
            QWidget* m = nullptr;
            QTRY_VERIFY((m = QApplication::activeModalWidget()));
            // The class name proves that the registered browser opened, not the function used
            // earlier.
            otvoren = QString::fromLatin1(m->metaObject()->className());
            m->findChild<QLineEdit*>(QStringLiteral("Text1_0"))->setText(QStringLiteral("000123"));
            m->close();
        });
        w->mnuIOS[14]->trigger();
        QCOMPARE(otvoren, QStringLiteral("vrk::master::frmPartneriTr"));
        QCOMPARE(w->txtIos[1]->text(), QStringLiteral("000123"));
        QCOMPARE(w->txtIos[3]->text(), QStringLiteral("K1"));
        app::odjaviFormu(QStringLiteral("frmPartneriTr"));
        app::glavniProzor().AktivnaForma = nullptr;
        zatvori(w);
    }

    // "Izbor konta/komitenta" empties the account and partner and opens the
    // chart of accounts over the account list; the ledger-card check of
    // payments shows all items and tells a payment line without a record;
    // the invoice check renames duplicate invoice lines.
    void kontrole()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        int kontniPlan = 0;
        // Counts the openings of the chart of accounts without showing it.
        app::registrujFormu(QStringLiteral("frmKontniPlan"), [&kontniPlan](const QVariantList&, bool) {
            ++kontniPlan;
            return app::Ishod::ok();
        });
        w->mnuIOS[0]->trigger();
        QCOMPARE(kontniPlan, 1);
        QCOMPARE(w->txtIos[0]->text(), QString());
        QCOMPARE(w->txtIos[1]->text(), QString());
        QCOMPARE(w->focusWidget(), w->cboKonto);
        app::odjaviFormu(QStringLiteral("frmKontniPlan"));

        // The account chosen again, the partner typed.
        emit w->cboKonto->activated(w->cboKonto->findText(QStringLiteral("2020"), Qt::MatchStartsWith));
        QCOMPARE(w->txtIos[0]->text(), QStringLiteral("2020"));
        w->txtIos[1]->setText(QStringLiteral("000123"));
        w->txtIos[2]->setText(QStringLiteral("000123"));
        // A ledger payment of 150 without a payment record, which becomes the difference the check
        // must report.
        QVERIFY(linija(QStringLiteral("000123"), QStringLiteral("IZV-4"), "0", "150", kDanas.addDays(-2)));
        // Ledger payments are 400, 300, 200 and 150, the records hold 900, so 150 is reported
        // after the view has changed to all items.
        w->mnuIOS[5]->trigger();
        QCOMPARE(w->izabraniPrikaz(), QStringLiteral("sve"));
        QVERIFY2(messages.texts().value(0).startsWith(QStringLiteral("Razlika izmedju uplata na karticama i na IOS je: "))
                     && messages.texts().value(0).contains(QStringLiteral("150")),
                 qPrintable(messages.texts().join(u'|')));

        messages.clear();
        w->mnuIOS[6]->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Svi računi su pravilno proknjiženi (nema duplikata)")});
        // A second invoice line with the document 102 for the same partner makes the duplicate.
        QVERIFY(linija(QStringLiteral("000123"), QStringLiteral("102"), "20", "0", kDanas.addMonths(1)));
        messages.clear();
        w->mnuIOS[6]->trigger();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Sredjeno, sad bi trebalo da je sve OK")});
        // The line entered first keeps its number and the later one gets a suffix. The C++ text
        // holds a single backslash, so the document reads 102/\1.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument FROM Promet WHERE Dokument LIKE '102%' ORDER BY Dnevnik")),
                 (QStringList{"102", "102/\\1"}));
        QCOMPARE(izvestajaOGresci(), 0);
        zatvori(w);
    }

    // The Yes answers: the payment status of the engine's partner, of
    // every partner, and the payment records made again for the partners
    // whose ledger and records differ.
    void pitanjaDa()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QVERIFY(linija(QStringLiteral("000124"), QStringLiteral("201"), "90", "0", kDanas.addDays(10)));
        QVERIFY(linija(QStringLiteral("000124"), QStringLiteral("IZV-9"), "0", "50", kDanas.addDays(-5)));
        // 50 of the 90 on 201 is paid, a part payment with another partner, to tell the run for
        // one partner from the run for all.
        QVERIFY(zapis(QStringLiteral("000124"), QStringLiteral("201"), "50", 3, QStringLiteral("IZV-9")));
        // Status and paid amount of the invoices 101, 103 and 201.
        const auto racuni = [this] {
            QStringList l;
            for (const char* d : {"101", "103", "201"}) {
                const QVariant z = con().scalar(QStringLiteral("SELECT Zatv FROM Promet WHERE Dokument = ?"),
                                                {QString::fromLatin1(d)});
                const QVariant u = con().scalar(QStringLiteral("SELECT Uplata FROM Promet WHERE Dokument = ?"),
                                                {QString::fromLatin1(d)});
                l << QStringLiteral("%1|%2|%3").arg(QLatin1String(d)).arg(z.toInt()).arg(u.toDouble());
            }
            return l;
        };
        // The starting point: the payment records exist, but no paid amount is in the ledger yet,
        // and only 103 is marked closed.
        QCOMPARE(racuni(), (QStringList{"101|0|0", "103|1|0", "201|0|0"}));
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        // Leaving the box passes its partner to the engine, and item 7 works for that partner.
        QVERIFY(LeaveCheck::of(w->txtIos[1])->check());
        QCOMPARE(w->cIOSa()->Partner(), QStringLiteral("000123"));
        messages.answer(MsgYes);
        w->mnuIOS[7]->trigger();
        // 400 of 1,000 gives status 3 and 300 of 300 gives status 1; 201 belongs to the other
        // partner and stays at zero.
        QCOMPARE(racuni(), (QStringList{"101|3|400", "103|1|300", "201|0|0"}));

        messages.clear();
        messages.answer(MsgYes);
        w->mnuIOS[8]->trigger();
        // The run for all partners also reaches 201: 50 of 90, status 3.
        QCOMPARE(racuni(), (QStringList{"101|3|400", "103|1|300", "201|3|50"}));
        QCOMPARE(w->sb1->text(), QStringLiteral("Zavrsena provera statusa uplata"));

        // Ledger and records agree: only told.
        messages.clear();
        messages.answer(MsgYes);
        w->mnuIOS[9]->trigger();
        // Index 0 is the question, index 1 the result.
        QCOMPARE(messages.texts().value(1), QStringLiteral("Sve uplate su prepisane u IOS"));
        // A payment line without a record: the partners are listed, then
        // asked about, and Yes makes the records again.
        QVERIFY(linija(QStringLiteral("000123"), QStringLiteral("IZV-4"), "0", "150", kDanas.addDays(-2)));
        QStringList liste;
        // Takes the place of the list window: the first argument is its recordset, the second its
        // title. Title and first partner are kept to be compared.
        app::registrujFormu(QStringLiteral("frmBrows"), [&liste](const QVariantList& a, bool) {
            auto* rs = qobject_cast<ado::Recordset*>(a.value(0).value<QObject*>());
            liste << a.value(1).toString() + u'|' + (rs ? rs->value(QStringLiteral("Partner")).toString() : QString());
            return app::Ishod::ok();
        });
        messages.clear();
        // One Yes for the start and one after the partners have been listed.
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        w->mnuIOS[9]->trigger();
        QCOMPARE(liste, QStringList{QStringLiteral("Pregled partnera kojima nisu u ravnoteži sve uplate na karticama i "
                                                   "IOS-u|000123")});
        QCOMPARE(messages.texts().value(1), QStringLiteral("Ažuriranje uplata (IOS-a) za prikazane partnere"));
        // The new record is found through Dnevnik, which ties it to its ledger line; exactly one
        // means it was made and not doubled.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM UplateKup u JOIN Promet p ON p.Dnevnik = u.Dnevnik "
                                       "WHERE p.Dokument = 'IZV-4'")),
                 QStringList{"1"});
        app::odjaviFormu(QStringLiteral("frmBrows"));
        QCOMPARE(izvestajaOGresci(), 0);
        zatvori(w);
    }

    // The overviews of the engine from the buttons, the report menu and a
    // double click on the filter area; the offset proposal hides the grid
    // until the next display; the dunning letters print after their text.
    void pregledi()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        // A local object whose address is handed to the engine, so the pointer is set back to null
        // before the test ends.
        ProbneForme forme;
        openitems::postaviIosForme(&forme);
        // Prints are collected in a list instead of being sent on.
        QList<openitems::StampaIos> stampe;
        openitems::postaviStampacIos([&stampe](const openitems::StampaIos& s) { stampe << s; });
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->txtIos[2]->setText(QStringLiteral("000124"));
        prikazi(*w, QStringLiteral("otv"));
        w->cmdIOS[7]->click();
        QCOMPARE(forme.pozivi, QStringList{"IosSpec|000123|000124|Specifikacija dužnika (IOS)"});
        // The range has two partners but one debtor: 000124 has no ledger lines here.
        QCOMPARE(forme.redova, 1);
        QVERIFY(w->pbBar->isHidden());
        w->cmdIOS[9]->click();
        QCOMPARE(forme.pozivi.value(1), QStringLiteral("IosSpecCF|000123|000124|Pregled dospeća računa (IOS)"));
        QTest::mouseDClick(w->picVrh, Qt::LeftButton);
        // The double click asks for the same specification without limits, so both partner codes
        // are empty.
        QCOMPARE(forme.pozivi.value(2), QStringLiteral("IosSpec|||Specifikacija dužnika (IOS)"));
        // Menu items 7 and 8 must give the same calls as buttons 7 and 9.
        w->mnuIzv[7]->trigger();
        w->mnuIzv[8]->trigger();
        QCOMPARE(forme.pozivi.mid(3), (QStringList{"IosSpec|000123|000124|Specifikacija dužnika (IOS)",
                                                   "IosSpecCF|000123|000124|Pregled dospeća računa (IOS)"}));

        forme.pozivi.clear();
        // The letter's text is asked for first, then one print follows with the three open items
        // of 000123.
        w->cmdIOS[4]->click();
        QCOMPARE(forme.pozivi, QStringList{"IosTekst|Izvod otvorenih stavki (IOS)"});
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("IOSn Opomena"));
        QCOMPARE(stampe[0].rs->recordCount(), 3);
        // "Opomene" of the report menu: the first partner only.
        w->mnuIzv[1]->trigger();
        // The menu item pulls the last partner back to the first before it prints.
        QCOMPARE(w->txtIos[2]->text(), QStringLiteral("000123"));
        QCOMPARE(stampe.size(), 2);
        QCOMPARE(stampe[1].izvestaj, QStringLiteral("IOSn Opomena"));

        forme.pozivi.clear();
        w->cmdIOS[8]->click();
        QCOMPARE(forme.pozivi, QStringList{"IosKomp|000123"});
        QVERIFY(w->grdIOS->isHidden());
        // Called again while the grid is still hidden, from the other button and from the menu.
        w->cmdIOS[10]->click();
        w->mnuIzv[9]->trigger();
        QCOMPARE(forme.pozivi.value(1), QStringLiteral("IosKomp|000123"));
        QVERIFY(w->grdIOS->isHidden());
        // The next display is of the filter's account again.
        QCOMPARE(w->cIOSa()->Konto(), QStringLiteral("2020"));
        prikazi(*w, QStringLiteral("otv"));
        // Any normal display brings the grid back, with the same rows as before the proposal.
        QVERIFY(!w->grdIOS->isHidden());
        QCOMPARE(dokumenti(*w), (QStringList{"101", "102", "xxxxx IZV-3"}));
        QCOMPARE(izvestajaOGresci(), 0);
        zatvori(w);
        openitems::postaviStampacIos(nullptr);
        openitems::postaviIosForme(nullptr);
    }

    // The payment records of the account and partner deleted on Yes to the
    // engine's question, then the word what to do next; another partner's
    // records stay.
    void brisanjeUplata()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QVERIFY(linija(QStringLiteral("000124"), QStringLiteral("IZV-9"), "0", "50", kDanas.addDays(-5)));
        // A record of the other partner, left out of the deletion and therefore the one row
        // expected at the end.
        QVERIFY(zapis(QStringLiteral("000124"), QStringLiteral("201"), "50", 0, QStringLiteral("IZV-9")));
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        messages.answer(MsgYes);
        w->mnuIOS[3]->trigger();
        // The question and the closing word; after a No it is the question alone.
        QCOMPARE(messages.texts().size(), 2);
        QCOMPARE(messages.texts().value(1), QStringLiteral("Izbrisane uplate i sva zatvaranja za selektovanog partnera. "
                                                           "Ponovo uradite upciju - Inicijalno Kreiraj uplate pa "
                                                           "probajte ponovo sa zatvaranjem"));
        QCOMPARE(redovi(QStringLiteral("SELECT Partner FROM UplateKup")), QStringList{"000124"});
        zatvori(w);
    }

    // The statements of the report menu: each shows its view first and
    // prints what it shows.
    void izvestaji_data()
    {
        QTest::addColumn<int>("stavka");
        QTest::addColumn<QString>("prikaz");
        QTest::addColumn<QString>("doPartnera");
        QTest::addColumn<int>("redova");
        // Each test starts with 000124 as last partner. Item 0 pulls it back to 000123 and prints
        // three rows; item 2 keeps the range, and 201 makes it four. The closed items give 103
        // alone, the payments their three records.
        QTest::newRow("0 one partner") << 0 << "otv" << "000123" << 3;
        QTest::newRow("2 range") << 2 << "otv" << "000124" << 4;
        QTest::newRow("4 closed") << 4 << "zatv" << "000124" << 1;
        QTest::newRow("5 payments") << 5 << "upl" << "000124" << 3;
    }
    void izvestaji()
    {
        QFETCH(int, stavka);
        QFETCH(QString, prikaz);
        QFETCH(QString, doPartnera);
        QFETCH(int, redova);
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QVERIFY(linija(QStringLiteral("000124"), QStringLiteral("201"), "90", "0", kDanas.addDays(10)));
        QList<openitems::StampaIos> stampe;
        openitems::postaviStampacIos([&stampe](const openitems::StampaIos& s) { stampe << s; });
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->txtIos[2]->setText(QStringLiteral("000124"));
        w->mnuIzv[size_t(stavka)]->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(w->izabraniPrikaz(), prikaz);
        QCOMPARE(w->txtIos[2]->text(), doPartnera);
        // One print for each item, taken from the view that was just shown, so its row count must
        // match that view.
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("IOS NOVI"));
        QCOMPARE(stampe[0].rs->recordCount(), redova);
        openitems::postaviStampacIos(nullptr);
        zatvori(w);
    }

    // Printing: the statement on "otv", the grid's rows as a landscape
    // table on the other views.
    void stampa()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(primer());
        QList<openitems::StampaIos> stampe;
        openitems::postaviStampacIos([&stampe](const openitems::StampaIos& s) { stampe << s; });
        QPointer<frmIOSNovi> w = otvori();
        QVERIFY(w);
        w->txtIos[2]->setText(QStringLiteral("000123"));
        prikazi(*w, QStringLiteral("otv"));
        w->cmdIOS[0]->click();
        // On the open items the button prints the statement through the collected handler. The
        // count stays 1 after the second click, since the other views print the grid in a report
        // window.
        QCOMPARE(stampe.size(), 1);
        prikazi(*w, QStringLiteral("sve"));
        // Set without checking the box, so the date keeps its short form and appears like that in
        // the report's name.
        w->txtIos[4]->setText(QStringLiteral("31.12.24"));
        w->cmdIOS[0]->click();
        QCOMPARE(stampe.size(), 1);
        // The click does not return the report window, so it is looked for among the program's
        // windows.
        reports::frmIzvestaji* izv = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<reports::frmIzvestaji*>(t))
                izv = f;
        QVERIFY(izv);
        // The name is made of the tab's title, the first and last partner and the date typed
        // above.
        QCOMPARE(izv->imeIzvestaja(), QStringLiteral("IOS 2. Sve stavke000123 000123 31.12.24"));
        QVERIFY(izv->document() && izv->document()->pageCount() > 0);
        // Wider than high means landscape.
        QVERIFY(izv->document()->pages[0].width > izv->document()->pages[0].height);
        // The report window is separate from the one zatvori() closes, so it is deleted here.
        delete izv;
        openitems::postaviStampacIos(nullptr);
        zatvori(w);
    }
};

VRK_TEST_MAIN(TstFrmIosNovi)
#include "tst_frmiosnovi.moc"
