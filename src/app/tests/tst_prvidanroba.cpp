// The goods and journal side of the first working day, walked as a
// bookkeeper walks it in the real main window on a new demo, with keys and
// clicks only: a wholesale costing of two lines typed into its grid, saved
// and posted to stock and ledger; a journal order of three lines typed and
// posted, and an unbalanced one refused with its lines still on screen.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include "platform/ado/Recordset.h"
#include "vat/forms/frmK_URAC.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableView>

using namespace prvidan;

namespace tst_prvidanroba_detail {

QString novac(const QVariant& v)
{
    return QString::number(v.toDouble(), 'f', 2);
}

// A header box clicked, emptied and typed into, then left with Tab.
void upisi(QWidget* forma, const char* ime, const QString& tekst)
{
    auto* e = dete<QLineEdit>(forma, ime);
    if (!klik(e))
        return;
    e->selectAll();
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    taster(Qt::Key_Tab);
}

// Whether a modal window keeps the user from this one: it is reachable
// when no modal window is open or when it lies inside the modal one.
bool zaklonjen(QWidget* w)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != w->window() && !modal->isAncestorOf(w) && !w->window()->isAncestorOf(modal)
           && w->window()->parentWidget() != modal;
}

QString footer(vrk::DataGrid* g, int kolona)
{
    return g->column(kolona)->footerText();
}

} // namespace tst_prvidanroba_detail

using namespace tst_prvidanroba_detail;

class TstPrviDanRoba : public QObject
{
    Q_OBJECT
    Program m_p;

    QString poruke() const { return m_p.tekstovi(); }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    // Robno > 1. Kalkulacija robe VP: a new costing from supplier 000001 on
    // invoice UF-118/26, two lines typed into the grid, saved and posted.
    void kalkulacijaVeleprodaje()
    {
        const QString godina = Izbor::godina;
        taster(Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY2(prvaStavkaMenija().contains(QStringLiteral("Kalkulacija robe VP")), qPrintable(prvaStavkaMenija()));
        taster(Qt::Key_1);
        QWidget* f = cekajFormu("vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(100);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* stavke = dete<QAbstractButton>(nav, "cmdStavke");
        QVERIFY2(stavke && stavke->isVisible(), "the navigator's Stavke is not shown");
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid);
        // The demo's costing stands in the list with its totals under the lines.
        QVERIFY2(footer(grid, 9) != QLatin1String("0,00") && !footer(grid, 9).isEmpty(), qPrintable(footer(grid, 9)));
        // The lines show each item's code as stored, through the code mask.
        QCOMPARE(grid->view()->model()->rowCount(), 3);
        for (int red = 0; red < 3; ++red) {
            const QString kod = QStringLiteral("00000%1").arg(red + 1);
            QCOMPARE(jedan(QStringLiteral("SELECT Artikal FROM Kalk WHERE Broj = 1 AND RedBroj = ?"), {red + 1})
                         .toString()
                         .trimmed(),
                     kod);
            QCOMPARE(grid->view()->model()->index(red, 0).data(Qt::DisplayRole).toString(), kod);
        }

        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        // A new header shows no totals of the costing it was started from.
        QCOMPARE(footer(grid, 9), QStringLiteral("0,00"));
        // Dates are shown in the program's format (the options' "Maska").
        const QString datum = QDate(godina.toInt(), 1, 17).toString(vrk::app::opcije().FormatDatuma);
        upisi(f, "txtZagl_1", QStringLiteral("17.01.") + godina);
        QCOMPARE(dete<QLineEdit>(f, "txtZagl_1")->text(), datum);
        // The supplier chosen with F4: the partner search, its code typed
        // and Enter; the code lands in the box.
        {
            auto* dobavljac = dete<QLineEdit>(f, "txtZagl_3");
            QVERIFY(klik(dobavljac));
            dobavljac->selectAll();
            taster(Qt::Key_Backspace);
            bool izabran = false;
            QTimer vozac;
            vozac.setInterval(50);
            connect(&vozac, &QTimer::timeout, this, [&] {
                QWidget* d = QApplication::activeModalWidget();
                if (!d || !d->inherits("vrk::master::frmPartneriTr") || izabran || !d->isAncestorOf(fokus()))
                    return;
                izabran = true;
                vozac.stop();
                kucaj(QStringLiteral("uta"));  // not a name of the demo: the list stays
                auto* kod = dete<QLineEdit>(d, "Text1_0");
                klik(kod);
                kucaj(QStringLiteral("000001"));
                taster(Qt::Key_Return);
            });
            vozac.start();
            taster(Qt::Key_F4);
            vozac.stop();
            QVERIFY2(izabran, qPrintable(poruke()));
            QTRY_COMPARE(dobavljac->text(), QStringLiteral("000001"));
            f->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f->window()));
            QVERIFY(klik(dobavljac));
            taster(Qt::Key_Tab);
        }
        upisi(f, "txtZagl_4", QStringLiteral("UF-118/26"));
        // The first save fills in the default location and waits; the
        // second writes the header.
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QCOMPARE(dete<QLineEdit>(f, "txtObjekat")->text(), QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        const int broj = jedan(QStringLiteral("SELECT Broj FROM Kalk0 WHERE BrFakture = 'UF-118/26'")).toInt();
        QVERIFY2(broj > 0, qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT Partner FROM Kalk0 WHERE Broj = ?"), {broj}).toString(),
                 QStringLiteral("000001"));
        QCOMPARE(jedan(QStringLiteral("SELECT Datum FROM Kalk0 WHERE Broj = ?"), {broj}).toDate(),
                 QDate(godina.toInt(), 1, 17));
        // Shown again as saved: the date in the program's format, each book
        // combo beside its box.
        QCOMPARE(dete<QLineEdit>(f, "txtZagl_1")->text(), datum);
        for (int i : {0, 1}) {
            const QString kod = dete<QLineEdit>(f, qPrintable(QStringLiteral("txtZagl_%1").arg(8 + i)))->text();
            const QString combo = dete<QComboBox>(f, qPrintable(QStringLiteral("cboPdv_%1").arg(i)))->currentText();
            QVERIFY2(!kod.isEmpty() && combo.startsWith(kod + u'.'), qPrintable(kod + u'|' + combo));
        }

        // ---- the lines: the article, then quantity and supplier price ----
        QVERIFY(klik(stavke));
        const struct
        {
            const char* artikal;
            const char* kolicina;
            const char* cena;
        } linije[] = {{"000001", "10", "2,80"}, {"000002", "20", "0,60"}};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(klikCelije(grid, i, 0));
            kucaj(QString::fromLatin1(linije[i].artikal));
            taster(Qt::Key_Return);
            QTRY_VERIFY2(grid->currentColumn() == 8, qPrintable(QString::number(grid->currentColumn()) + poruke()));
            kucaj(QString::fromLatin1(linije[i].kolicina));
            taster(Qt::Key_Return);
            QTRY_VERIFY2(grid->currentColumn() == 9, qPrintable(QString::number(grid->currentColumn()) + poruke()));
            kucaj(QString::fromLatin1(linije[i].cena));
            taster(Qt::Key_Return);
        }
        QVERIFY(klikCelije(grid, 2, 0));
        taster(Qt::Key_Escape);
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Broj = ?"), {broj}).toInt(), 2);
        // 10 x 2.80 + 20 x 0.60 at supplier prices.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Kolicina * FakCena) FROM Kalk WHERE Broj = ?"), {broj})),
                 QStringLiteral("40.00"));
        QVERIFY(klik(stavke));
        QCOMPARE(footer(grid, 9), QStringLiteral("40,00"));

        // ---- posted to stock and ledger ----
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);  // "Knjiži": goods and finance
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const int protokol = jedan(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = ?"), {broj}).toInt();
        QVERIFY2(protokol > 0, qPrintable(poruke()));
        QVERIFY2(jedan(QStringLiteral("SELECT Knjizeno FROM Kalk0 WHERE Broj = ?"), {broj}).toInt() != 0, qPrintable(poruke()));
        // The stock card of each article holds its receipt.
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Ulaz) FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"),
                             {protokol})),
                 QStringLiteral("10.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Ulaz) FROM RobnoStavke WHERE Protokol = ? AND Sifra = 2"),
                             {protokol})),
                 QStringLiteral("20.00"));
        // The supplier's credit in the ledger (waiting or posted).
        const QString knjige = QStringLiteral("(SELECT Potrazuje, Protokol, Partner FROM tPromet UNION ALL "
                                              "SELECT Potrazuje, Protokol, Partner FROM Promet) k");
        QVERIFY2(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM %1 WHERE Protokol = ? AND Partner = '000001'").arg(knjige),
                       {protokol})
                         .toDouble()
                     > 0,
                 qPrintable(poruke()));
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the costing posted")));

        // ---- Robno > 7. Izveštaji > 1. Lager lista: the stock the costing
        // brought, and its value under "Vrednost" ----
        QVERIFY(Program::aktivirajGlavnu());
        taster(Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        taster(Qt::Key_7);
        QTRY_VERIFY2(prvaStavkaMenija().contains(QStringLiteral("Lager lista")), qPrintable(prvaStavkaMenija()));
        taster(Qt::Key_1);
        QWidget* lager = cekajFormu("vrk::goods::frmLager");
        QVERIFY2(lager, qPrintable(poruke()));
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(lager, "cmdIzbor")));
        auto* stanje = dete<vrk::DataGrid>(lager, "gridStanje");
        QTRY_VERIFY2(stanje && stanje->rowCount() > 0, qPrintable(poruke()));
        const auto kolonaNatpisa = [stanje](const QString& natpis) {
            for (int i = 0; i < stanje->columnCount(); ++i)
                if (stanje->column(i)->caption() == natpis)
                    return i;
            return -1;
        };
        const int zalihe = kolonaNatpisa(QStringLiteral("Zalihe"));
        const int vrednost = kolonaNatpisa(QStringLiteral("Vrednost"));
        QVERIFY(zalihe >= 0 && vrednost >= 0);
        // Each item's stock in the warehouse the list shows, as its stock
        // card sums it: what came in less what went out, this costing's
        // receipt among them (the shop keeps its own stock).
        QMap<QString, QString> naStanju;
        for (int r = 0; r < stanje->rowCount(); ++r)
            naStanju[stanje->viewModel()->index(r, 0).data().toString()] =
                stanje->viewModel()->index(r, zalihe).data().toString();
        for (int sifra : {1, 2}) {
            const double kartica =
                jedan(QStringLiteral("SELECT SUM(Ulaz - Izlaz) FROM RobnoStavke WHERE Sifra = ? AND Objekat = '01'"), {sifra})
                    .toDouble();
            const QString kod = QStringLiteral("%1").arg(sifra, 6, 10, QLatin1Char('0'));
            QCOMPARE(naStanju.value(kod), QString::number(kartica, 'f', 2).replace(u'.', u','));
        }
        const QString ukupno = stanje->column(vrednost)->footerText();
        QVERIFY2(!ukupno.isEmpty() && ukupno != QLatin1String("0,00"), qPrintable(ukupno));
    }
    // Finansijsko > 1. Knjiženje naloga: an order of type 40 typed by hand,
    // three lines cell by cell with the mouse and the keyboard, posted; then
    // an unbalanced one, refused, its lines still on screen.
    void nalogZaKnjizenje()
    {
        taster(Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY2(prvaStavkaMenija().contains(QStringLiteral("Knjiženje naloga")), qPrintable(prvaStavkaMenija()));
        taster(Qt::Key_1);
        QWidget* f = cekajFormu("vrk::ledger::frmFin");
        QVERIFY2(f, qPrintable(poruke()));
        QTest::qWait(100);
        QWidget* nav = dete<QWidget>(f, "Navigator");
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid);

        struct Linija
        {
            const char* konto;
            const char* duguje;
            const char* potrazuje;
        };
        // A new header of type 40, its lines typed into the grid.
        const auto nalog = [&](const QList<Linija>& linije) -> QString {
            m_p.poruke->clear();
            if (!klik(dete<QAbstractButton>(nav, "cmdNovi")))
                return {};
            upisi(f, "txtZagl_0", QStringLiteral("40"));
            const QString broj = dete<QLineEdit>(f, "txtZagl_1")->text();
            if (!klik(dete<QAbstractButton>(nav, "cmdUpis")) || !m_p.poruke->texts().isEmpty())
                return {};
            if (!klik(dete<QAbstractButton>(nav, "cmdStavke")))
                return {};
            for (int r = 0; r < linije.size(); ++r) {
                const Linija& l = linije.at(r);
                // Each cell clicked on the new row, typed, and left with Tab.
                const auto celija = [&](int kolona, const char* tekst) {
                    if (!klikCelije(grid, r, kolona))
                        return false;
                    kucaj(QString::fromUtf8(tekst));
                    taster(Qt::Key_Tab);
                    return true;
                };
                // The first line from its account cell; the others from
                // wherever the new row is clicked (its number): the account
                // typed lands in the account cell all the same.
                if (!celija(r == 0 ? 2 : 1, l.konto) || !celija(6, "40") || !celija(10, l.duguje)
                    || !celija(11, l.potrazuje))
                    return {};
                // The line is written as the next row is clicked.
                if (!klikCelije(grid, r + 1, 2))
                    return {};
            }
            taster(Qt::Key_Escape);
            return broj;
        };

        const QString prvi = nalog({{"2700", "10,00", ""}, {"4700", "", "6,00"}, {"4710", "", "4,00"}});
        QVERIFY2(prvi.startsWith(QLatin1String("NK")), qPrintable(prvi + u'|' + poruke()));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {prvi}).toInt(), 3);
        QStringList redovi;
        for (int r = 0; r < 3; ++r)
            redovi << QStringLiteral("%1|%2|%3|%4")
                          .arg(r + 1)
                          .arg(jedan(QStringLiteral("SELECT Konto FROM Nalog WHERE Nalog = ? AND RedBroj = ?"), {prvi, r + 1})
                                   .toString(),
                               novac(jedan(QStringLiteral("SELECT Duguje FROM Nalog WHERE Nalog = ? AND RedBroj = ?"),
                                           {prvi, r + 1})),
                               novac(jedan(QStringLiteral("SELECT Potrazuje FROM Nalog WHERE Nalog = ? AND RedBroj = ?"),
                                           {prvi, r + 1})));
        QCOMPARE(redovi, (QStringList{"1|2700|10.00|0.00", "2|4700|0.00|6.00", "3|4710|0.00|4.00"}));
        // The totals stand under their own columns, no difference under any other.
        QCOMPARE(footer(grid, 10), QStringLiteral("10,00"));
        QCOMPARE(footer(grid, 11), QStringLiteral("10,00"));
        QVERIFY2(footer(grid, 9).isEmpty(), qPrintable(footer(grid, 9)));

        // The lines closed, the balanced order is offered for posting: yes,
        // and no print of it.  It leaves the orders being entered for the ledger.
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        m_p.poruke->answer(vrk::MsgNo);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QTest::qWait(100);
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Knjiženje naloga u glavnu knjigu")), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {prvi}).toInt(), 3);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {prvi}).toInt(), 0);
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Duguje) FROM Promet WHERE Nalog = ?"), {prvi})),
                 QStringLiteral("10.00"));
        QCOMPARE(novac(jedan(QStringLiteral("SELECT SUM(Potrazuje) FROM Promet WHERE Nalog = ?"), {prvi})),
                 QStringLiteral("10.00"));
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the typed order booked")));

        // An unbalanced order is refused and keeps its lines on screen.
        const QString drugi = nalog({{"2700", "10,00", ""}, {"4700", "", "7,00"}});
        QVERIFY2(drugi.startsWith(QLatin1String("NK")) && drugi != prvi, qPrintable(drugi + u'|' + poruke()));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(footer(grid, 10), QStringLiteral("10,00"));
        QCOMPARE(footer(grid, 11), QStringLiteral("7,00"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdKnjizi")));
        QTest::qWait(100);
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Nalog broj %1 nije u ravnotezi, nije moguce njegovo knjizenje")
                                                  .arg(drugi)),
                 qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Nalog = ?"), {drugi}).toInt(), 0);
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM Nalog WHERE Nalog = ?"), {drugi}).toInt(), 2);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->viewModel()->index(1, 2).data().toString(), QStringLiteral("4700"));
        QVERIFY(vrk::test::knjigeSeSlazu(*vrk::db::runState().conBaza, QStringLiteral("the unbalanced order refused")));
    }
    // PDV > 1. U-RAČ: the book of received invoices; its "Izvještaj" and its
    // "Štampa" each show the book in a report window the user can reach
    // while the book stays open.
    void knjigaPrimljenihRacuna()
    {
        // The book proposes its period by today's date; early in the year it
        // proposes the whole year, which holds the demo's January receipts.
        // Seen on the 18th of March, the proposed period holds no row yet.
        const auto staroDanas = vrk::vat::frmK_URAC::danas;
        const int godina = vrk::app::appState().Godina.toInt();
        vrk::vat::frmK_URAC::danas = [godina] { return QDate(godina, 3, 18); };
        const auto vrati = qScopeGuard([&] { vrk::vat::frmK_URAC::danas = staroDanas; });
        QStringList izvestaji;
        bool gotovo = false;
        QTimer vozac;
        vozac.setInterval(50);
        int korak = 0;
        connect(&vozac, &QTimer::timeout, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            // The output dialog on the way: the screen.
            // (Each click is posted: the dialogs it opens run their own loops,
            // in which this driver must keep ticking.)
            if (d && d->inherits("vrk::reports::frmPrint")) {
                if (!d->property("vozen").toBool()) {
                    d->setProperty("vozen", true);
                    QTimer::singleShot(0, d, [d] { klik(dete<QAbstractButton>(d, "cmdStampa_1")); });
                }
                return;
            }
            if (!d || !d->inherits("vrk::vat::frmK_URAC") || gotovo)
                return;
            // The report window of the last button, if one shows.
            const auto prozor = [&]() -> QWidget* {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->inherits("vrk::reports::frmIzvestaji") && w->isVisible())
                        return w;
                return nullptr;
            };
            if (korak == 0 || korak == 2) {
                const char* dugme = korak == 0 ? "cmdAkcija_3" : "cmdAkcija_2";
                ++korak;
                QTimer::singleShot(0, d, [d, dugme] { klik(dete<QAbstractButton>(d, dugme)); });
                return;
            }
            QWidget* w = prozor();
            QString opis = w ? QStringLiteral("prikazan") : QStringLiteral("nema");
            // A window the modal book blocks is out of the user's reach.
            if (w && w->windowHandle() && !zaklonjen(w))
                opis += QStringLiteral(" dostupan");
            izvestaji << opis;
            if (w)
                w->close();
            ++korak;
            if (korak > 3) {
                gotovo = true;
                vozac.stop();
                QTimer::singleShot(0, d, [d] {
                    if (QWindow* h = d->windowHandle())
                        h->close();
                });
            }
        });
        vozac.start();
        taster(Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        if (!prvaStavkaMenija().contains(QStringLiteral("U-RAČ")))
            taster(Qt::Key_P, Qt::AltModifier);
        QVERIFY2(prvaStavkaMenija().contains(QStringLiteral("U-RAČ")), qPrintable(prvaStavkaMenija()));
        taster(Qt::Key_1);
        vozac.stop();
        QVERIFY2(gotovo, qPrintable(izvestaji.join(u'|') + u'|' + poruke()));
        // The first day's book holds no row yet: "Izvještaj" says so and
        // leaves no empty preview behind; "Štampa" shows the empty book.
        QCOMPARE(izvestaji, (QStringList{"nema", "prikazan dostupan"}));
        QVERIFY2(m_p.poruke->texts().contains(QStringLiteral("Nema podataka za izveštaj")), qPrintable(poruke()));
    }
};

VRK_TEST_MAIN(TstPrviDanRoba)
#include "tst_prvidanroba.moc"
