// The goods document form's list follows the document the user works on,
// headless on both databases, driven by the keys and the mouse: a window
// opened on warehouse 01 (as its menu entries open it: one type, or every
// type) where a document comes to stand at warehouse 03 — typed there,
// moved there by "Izmena", or copied there — and is then reversed by a
// storno the user opens, or opened from the copy.  Each time the list
// stands on that document, the header shows it and the location box holds
// its location: the list is never left empty with a blank header.
#include "testsupport/Otkucaj.h"
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "goods/documents/frmRobno.h"
#include "goods/posting/clsRobno.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmRobno;

namespace {

void pusti()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

void klik(QWidget* w)
{
    QVERIFY2(w && w->isVisible() && w->isEnabled(), w ? qPrintable(w->objectName()) : "nema");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    pusti();
}

// A box clicked, what it holds replaced by the text typed, left by Tab.
void kucajU(QLineEdit* e, const QString& tekst)
{
    klik(e);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
    pusti();
}

} // namespace

class TstRobnoLista : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    test::StatusPanelZaTest m_status;

    QToolButton* dugme(frmRobno* w, const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); }

    // A document of the type at 01 with one line, on stock.
    bool dokument01(int protokol, int promena)
    {
        const bool ulaz = promena < 200;
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, U_Objekat, Dokument, "
                                               "Datum, Partner, Iznos, IznosPDV) VALUES (?, ?, ?, '01', ?, ?, ?, '0000', 0, 0)"),
                                {protokol, protokol, promena,
                                 promena == 127 || promena == 227 ? QVariant(QStringLiteral("940")) : QVariant(),
                                 QStringLiteral("D-%1").arg(protokol), QDate::currentDate()})
               && f->con().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                                  "Cena, ProdCena, NabCena, Stopa) VALUES (?, 1, '01', 1, ?, ?, 12, 12, 8, 0)"),
                                   {protokol, ulaz ? 2 : 0, ulaz ? 0 : 2})
               && r.PrimeniUticaj(protokol, 1, r.UticajPromene(promena));
    }

    // The window as its menu entry opens it: a type (0 every type) over the warehouses.
    frmRobno* otvori(int promena)
    {
        auto* w = new frmRobno;
        qint16 prom = qint16(promena);
        qint32 tip = 2;
        QString broj;
        qint32 protokol = 0;
        if (!w->Prikaz(prom, tip, broj, protokol))
            return nullptr;
        w->resize(1100, 650);
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        return w;
    }

    // A line typed by the keys into the new row: item 1, quantity 2, price 12.
    void kucajStavku(frmRobno* w)
    {
        klik(dugme(w, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = w->grdStavke;
        QVERIFY(g->isNewRowCurrent());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
        pusti();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTRY_COMPARE(g->currentColumn(), w->iKolKolicina);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTableView* v = g->view();
        const QRect cena = v->visualRect(v->model()->index(g->currentRow(), w->iKolProdCena));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cena.center());
        pusti();
        test::otkucaj(QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        klik(dugme(w, "cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(121, 'U', 1), test::PostingFixture::vrsta(127, 'U', 1),
                           test::PostingFixture::vrsta(227, 'I', 1), test::PostingFixture::vrsta(122, 'U', 1),
                           QStringLiteral("UPDATE VrstePromena SET Interni = 1 WHERE Promena IN (127, 227)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('03', 'Magacin 3', 2, 0, 0)")}));
        app::appState().Godina = QString::number(QDate::currentDate().year());
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::opcije().Zabrana = false;
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        app::prava() = app::PravaKorisnika{};
        app::statusPanel() = nullptr;
        master::oslobodiCArtikal();
        f.reset();
    }

    // Every way a document of a window whose list holds warehouse 01 comes
    // to stand at 03, and is then shown: its storno opened ("Da otvorim novi
    // dokument"), or the copy opened.
    void dokumentDrugogObjektaOstajeUListi_data()
    {
        QTest::addColumn<int>("promena");
        // 0 typed at 03, 1 moved to 03 by "Izmena", 2 copied to 03 (the
        // copy of a finished-goods receipt is written at the location typed,
        // every other copy at the source's own).
        QTest::addColumn<int>("put");
        QTest::newRow("Kalkulacija iz magacina (127), typed") << 127 << 0;
        QTest::newRow("Kalkulacija iz magacina (127), moved") << 127 << 1;
        QTest::newRow("Ulaz robe (121), typed") << 121 << 0;
        QTest::newRow("Ulaz robe (121), moved") << 121 << 1;
        QTest::newRow("Prijemnica gotovih proizvoda (122), copied") << 122 << 2;
        QTest::newRow("Interni izlaz (227), typed") << 227 << 0;
        QTest::newRow("Interni izlaz (227), moved") << 227 << 1;
        QTest::newRow("Robno, every type, moved") << 0 << 1;
    }
    void dokumentDrugogObjektaOstajeUListi()
    {
        QFETCH(int, promena);
        QFETCH(int, put);
        // Another document at 01 keeps the list from being empty without the mend
        // only where the window lists it.
        const int vrsta = promena == 0 ? 121 : promena;
        if (put != 0)
            QVERIFY(dokument01(50, vrsta));
        test::ScriptedMessageService poruke;
        frmRobno* w = otvori(promena);
        QVERIFY(w);
        QCOMPARE(w->mObjekat, QStringLiteral("01"));
        const QString pre = f->con().scalar(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) FROM Robno")).toString();

        if (put == 0) {
            klik(dugme(w, "cmdNovi"));
            kucajU(w->txtObjekat, QStringLiteral("03"));
            if (promena == 127 || promena == 227)
                kucajU(w->txtObjekat1, promena == 127 ? QStringLiteral("01") : QStringLiteral("940"));
            klik(dugme(w, "cmdUpis"));
            // A delivery note typed alone is told where the other location
            // takes its goods in; nothing else is said.
            const QStringList reci = poruke.texts();
            QVERIFY2(reci.isEmpty() || (promena == 227 && reci.size() == 1 && reci[0].contains(QLatin1String("kalkulacija"))),
                     qPrintable(reci.join(u'|')));
            poruke.clear();
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            kucajStavku(w);
        } else {
            QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 50);
        }
        if (put == 1) {
            klik(dugme(w, "cmdIzmena"));
            kucajU(w->txtObjekat, QStringLiteral("03"));
            klik(dugme(w, "cmdUpis"));
            QVERIFY2(poruke.texts().isEmpty(), qPrintable(poruke.texts().join(u'|')));
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        }
        const int dokument = w->rs0->value(QStringLiteral("Protokol")).toInt();
        QVERIFY(dokument > 0);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {dokument}).toString().trimmed(),
                 put == 2 ? QStringLiteral("01") : QStringLiteral("03"));

        QString ocekivani;
        if (put == 2) {
            // "3. Prenos dokumenata": a copy into 03 as an output, opened.
            QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(2).center());
            pusti();
            kucajU(w->txtKopija[0], QStringLiteral("03"));
            kucajU(w->txtKopija[2], QStringLiteral("227"));
            ocekivani = QStringLiteral("K-1");
            kucajU(w->txtKopija[3], ocekivani);
            poruke.answer(MsgYes);   // open the new document
            klik(w->cmdOpc[2]);
            QCOMPARE(poruke.last().text, QStringLiteral("Kreiran dokument %1 Da otvorim novi dokument").arg(ocekivani));
        } else {
            ocekivani = w->rs0->value(QStringLiteral("Dokument")).toString().trimmed() + QStringLiteral("st");
            poruke.answer(7);        // Storno
            poruke.answer(MsgYes);   // open it
            klik(dugme(w, "cmdBrisanje"));
            QCOMPARE(poruke.last().text, QStringLiteral("Kreiran Storno dokument %1, Da otvorim novi dokument").arg(ocekivani));
        }
        const int novi = f->con()
                             .scalar(QStringLiteral("SELECT MAX(Protokol) FROM Robno WHERE Dokument = ? AND Protokol > ? "
                                                    "AND Promena = ?"),
                                     {ocekivani, pre.toInt(), put == 2 ? 227 : vrsta})
                             .toInt();
        QVERIFY(novi > 0);
        QVERIFY(w->rs0 && w->rs0->recordCount() > 0);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), novi);
        QCOMPARE(w->txtZagl[0]->text().trimmed(), ocekivani);
        QCOMPARE(w->txtObjekat->text().trimmed(), QStringLiteral("03"));
        // Read again, the list still holds it.
        if (!w->rs0->isFetching())
            w->rs0->requery();
        QVERIFY(w->rs0->find(QStringLiteral("Protokol = %1").arg(novi), 0, ado::SearchDirection::Forward,
                             ado::FindStart::First));
    }
};

VRK_TEST_MAIN(TstRobnoLista)
#include "tst_robnolista.moc"
