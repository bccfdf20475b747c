// The costing editor's lines headless on both databases: the grid's layout,
// a retail costing's lines typed through the article entry box and the
// cells, the footers, and leaving the lines, which fills the header.
#include "testsupport/TestMain.h"
#include "../../../goods/tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/Ddl.h"
#include "db/StrukturaBaze.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/KoloneStavki.h"
#include "goods/posting/clsRobno.h"
#include "goods/views/frmStanje.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/Twips.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "ui/grid/UnosArtikla.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QTableView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

using namespace vrk;
using costing::frmKalkMp;
namespace kol = costing::kolona;

namespace {

using Status = test::StatusPanelZaTest;

Money m(const char* t) { return *Money::parse(QString::fromLatin1(t)); }

} // namespace

class TstKalkMpStavke : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    Status m_status;
    QPointer<frmKalkMp> w;

    bool pripremi()
    {
        app::appState().Godina = QStringLiteral("2025");
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::prava().PravoSuperuser = true;
        app::prava().PravoNabavneCene = app::prava().PravoCeneMP = app::prava().PravoPromenaNabCeneMP = true;
        app::statusPanel() = &m_status;
        QStringList sql = db::StrukturaBaze::tarifeStopeTable().createStatements(f->con().dialect());
        for (const char* t : {"P1", "P2"})
            if (MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM Tarife WHERE Tarifa = ?"),
                                                {QLatin1String(t)}))
                == 0)
                sql << QStringLiteral("INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa, Republicki, Fazni) "
                                      "VALUES ('%1', '%1', %2, %2, 0)")
                           .arg(QLatin1String(t))
                           .arg(t[1] == '1' ? 21 : 7);
        sql << QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P1', 21, '2000-01-01 00:00:00')")
            << QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd) VALUES ('P2', 7, '2000-01-01 00:00:00')")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                              "FakCena) VALUES (10, '001000', 'Ulje', 'l', 0, 'P1', 0, 0, 0)")
            << QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tip, Tarifa, Cena, NabCena, "
                              "FakCena) VALUES (11, '001100', 'Hljeb', 'kom', 0, 'P2', 0, 0, 0)")
            << test::PostingFixture::vrsta(105, 'U', 1)
            << QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, IznosPDV, "
                              "IznosPDV2, StopaPDV, StopaPDV2, TipkPDV, TipuPDV, CeneFazno, IznosZtr, Knjizeno) "
                              "VALUES (1, 105, '1/105', '2025-03-10', '02', '0001', 0, 0, 0, 21, 7, 1, 1, 0, 0, 0)");
        return f->izvrsi(sql);
    }

    // The article typed into the entry box over the new line.
    void artikal(const QString& kod)
    {
        DataGrid* g = w->grdStavke;
        g->setCurrentRow(g->rowCount());
        QVERIFY(g->isNewRowCurrent());
        Module1::PrikaziUnosArtikla(w, 0, false);
        // Through the box's code mask, as a finder hands a code over.
        w->txtArtikal->setValue(kod);
        QVERIFY(w->txtArtikal_Validate());
        QCoreApplication::processEvents();
    }

    void kucaj(const QList<QPair<int, const char*>>& unos)
    {
        for (const auto& [k, t] : unos)
            QVERIFY2(w->grdStavke->column(k)->setValue(QString::fromLatin1(t)), qPrintable(QString::number(k)));
    }

    Money celija(int k) { return MojModul::NzIznos(w->grdStavke->column(k)->value()); }

    // The user's hands on the window: keys to the focused control, clicks
    // on a grid cell or a navigator button.
    static void pusti()
    {
        for (int i = 0; i < 6; ++i)
            QCoreApplication::processEvents();
    }
    static void taster(int k, Qt::KeyboardModifiers mod = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mod);
        pusti();
    }
    static void kucajTekst(const QString& t)
    {
        for (const QChar c : t) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            pusti();
        }
    }
    void klikni(int red, int kolona)
    {
        QTableView* v = w->grdStavke->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
        pusti();
    }
    void klikniDugme(const char* ime)
    {
        auto* b = w->Navigator->findChild<QToolButton*>(QLatin1String(ime));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        pusti();
    }
    void naEkran()
    {
        w->resize(1100, 600);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    // The shop 02 holds 6 of item 10 at 10,00 (purchase 8,00), brought in
    // by a goods input posted to stock.
    void prodavnicaDrziSest()
    {
        goods::clsRobno r;
        r.setKonekcija(&f->con());
        const qint32 kljuc = r.NoviDokument(107, QDate(2025, 3, 1), QStringLiteral("02"), 0, QStringLiteral("0001"),
                                            QString(), QVariant(), QVariant(), QString(), QStringLiteral("UL-1"));
        qint32 sifra = 10;
        QVERIFY(kljuc != 0);
        QVERIFY(r.NovaStavka(sifra, Money::fromInt(6), Money::fromInt(8), 107, Money(), 0, 0, false, Money::fromInt(8),
                             Money::fromInt(10)));
        QVERIFY(r.AzurirajLager(kljuc, true));
    }

    // The window opened again on the costings of one type.
    void otvoriVrstu(qint32 promena)
    {
        delete w;
        w = new frmKalkMp;
        qint32 protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(promena, broj, protokol));
    }

    // A header box clicked, its text typed over and left with Tab.
    void upisiUZaglavlje(int polje, const QString& tekst)
    {
        QLineEdit* e = w->txtZagl[polje];
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        pusti();
        QTRY_COMPARE(QApplication::focusWidget(), e);
        taster(Qt::Key_A, Qt::ControlModifier);
        kucajTekst(tekst);
        taster(Qt::Key_Tab);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::PostingFixture>();
        if (!f->pripremi(dialect)) {
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(pripremi());
        w = new frmKalkMp;
        qint32 promena = 105, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(promena, broj, protokol));
        w->show();
    }
    void cleanup()
    {
        delete w;
        master::oslobodiCArtikal();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        app::prekidaci() = app::ModulskiPrekidaci{};
        f.reset();
    }

    void layout()
    {
        DataGrid* g = w->grdStavke;
        QCOMPARE(g->columnCount(), kol::Broj_kolona);
        QCOMPARE(g->column(kol::Kolicina)->caption(), QStringLiteral("Kolicina"));
        QCOMPARE(g->column(kol::Cena)->dataField(), QStringLiteral("Cena"));
        QCOMPARE(g->column(kol::Naziv)->dataField(), QStringLiteral("NazivArtikla"));
        QCOMPARE(g->splitColumn(), 6);
        QVERIFY(!g->column(kol::NabVred)->isVisible());
        QVERIFY(!g->column(kol::RedBroj)->isVisible());
        // Retail: no retail-price column; the margin shown with the right.
        QVERIFY(!g->column(kol::MPCena)->isVisible());
        QVERIFY(g->column(kol::MarzaPr)->isVisible());
        QVERIFY(!g->allowAddNew());
        // The name takes what the other columns leave of the grid, never
        // less than its narrowest.
        const int sirina = g->column(kol::Naziv)->width();
        QVERIFY2(sirina >= 2400 && sirina <= pixelsToTwipsX(g->width()), qPrintable(QString::number(sirina)));
    }

    void linesTypedAndLeft()
    {
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        QVERIFY(g->allowAddNew());

        artikal(QStringLiteral("001000"));
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucaj({{kol::Kolicina, "5"}, {kol::FakCena, "100"}, {kol::Rabat, "10"}, {kol::MarzaPr, "20"}});
        QCOMPARE(celija(kol::Cena), m("130.68"));
        QCOMPARE(celija(kol::StopaPDV), m("21"));
        QVERIFY(g->commitRow());

        artikal(QStringLiteral("001100"));
        QCOMPARE(celija(kol::Rabat), m("10"));
        QCOMPARE(celija(kol::MarzaPr), m("20"));
        kucaj({{kol::Kolicina, "3"}, {kol::FakCena, "10"}, {kol::Rabat, "0"}, {kol::MarzaPr, "30"}});
        QCOMPARE(celija(kol::Cena), m("13.91"));
        QCOMPARE(celija(kol::StopaPDV), m("7"));
        QVERIFY(g->commitRow());
        QCOMPARE(g->column(kol::Kolicina)->footerText(), QStringLiteral("8"));

        w->Navigator->setFormMode(1);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        QCOMPARE(g->column(kol::Kolicina)->footerText(), QStringLiteral("8"));
        QCOMPARE(g->column(kol::FakCena)->footerText(), QStringLiteral("530,00"));
        QCOMPARE(g->column(kol::Rabat)->footerText(), QStringLiteral("50,00"));
        QCOMPARE(g->column(kol::Cena)->footerText(), QStringLiteral("695,13"));
        auto zag = [&](const char* ime) {
            return MojModul::ZaokruziIznos(
                f->con().scalar(QStringLiteral("SELECT %1 FROM KalkMP0 WHERE Broj = 1").arg(QLatin1String(ime))), 4);
        };
        QCOMPARE(zag("Iznos"), m("576.60"));
        QCOMPARE(zag("IznosPDV"), m("94.50"));
        QCOMPARE(zag("IznosPDV2"), m("2.10"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Naziv FROM KalkMP WHERE Broj = 1 AND RedBroj = 2")).toString(),
                 QStringLiteral("Hljeb"));
        QVERIFY(!g->allowAddNew());
        QCOMPARE(f->messages.shown().size(), 0);
    }

    // F3 in the article box opens the article finder; its hand-off writes
    // the chosen code into the box and Enter takes it into the line.
    void finderFillsTheArticleBox()
    {
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        g->setCurrentRow(g->rowCount());
        Module1::PrikaziUnosArtikla(w, 0, false);
        QCOMPARE(w->txtArtikal->property("Tag").toString(), QStringLiteral("Artikal"));
        QApplication::setActiveWindow(w);
        w->txtArtikal->setFocus();
        app::glavniProzor().AktivnaForma = [this] { return static_cast<QWidget*>(w.data()); };
        goods::frmStanje::registruj();
        QPointer<goods::frmStanje> finder;
        QTimer::singleShot(0, [&finder] {
            finder = qobject_cast<goods::frmStanje*>(QApplication::activeModalWidget());
            if (!finder)
                return;
            finder->Text1[1]->setText(QStringLiteral("Hlj"));
            QTest::keyClick(finder->Text1[1], Qt::Key_F3);
        });
        QTest::keyClick(w->txtArtikal, Qt::Key_F3);
        QVERIFY(finder);
        QCOMPARE(w->txtArtikal->text().trimmed(), QStringLiteral("001100"));
        QApplication::setActiveWindow(w);
        w->txtArtikal->setFocus();
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        QCOMPARE(MojModul::NzCeo(g->column(kol::Sifra)->value()), 11);
        delete finder;
        app::odjaviFormu(QStringLiteral("frmStanje"));
        app::glavniProzor().AktivnaForma = nullptr;
    }

    // The lines' keys Ctrl+K and Ctrl+Insert (packages, pieces) reach the
    // line from the article box lying over it, as from its cells: the box's
    // own editing keys (Ctrl+K cuts to the end) never take them, and the
    // code typed is taken whole into the line, whose article the dialog
    // then shows.
    void lineKeysReachTheLineFromTheArticleBox_data()
    {
        QTest::addColumn<int>("taster");
        QTest::addColumn<QString>("dijalog");
        QTest::newRow("Ctrl+K") << int(Qt::Key_K) << "frmKalkKomadPak";
        QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << "frmKalkKomad";
    }
    void lineKeysReachTheLineFromTheArticleBox()
    {
        QFETCH(int, taster);
        QFETCH(QString, dijalog);
        QStringList otvoreni;
        // The dialogs work on the line being typed: it holds its article.
        QList<int> sifre;
        for (const char* ime : {"frmKalkKomad", "frmKalkKomadPak"})
            app::registrujFormu(QLatin1String(ime), [&otvoreni, &sifre, this, ime](const QVariantList& a, bool) {
                otvoreni << QLatin1String(ime);
                auto* g = qobject_cast<DataGrid*>(a.value(0).value<QObject*>());
                sifre << (g == w->grdStavke && (g->isEditing() || g->isRowChanged())
                              ? MojModul::NzCeo(g->column(kol::Sifra)->value())
                              : -1);
                return app::Ishod::ok();
            });
        const auto odjavi = qScopeGuard([] {
            app::odjaviFormu(QStringLiteral("frmKalkKomad"));
            app::odjaviFormu(QStringLiteral("frmKalkKomadPak"));
        });
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QVERIFY(stavke && stavke->isEnabled());
        QTest::mouseClick(stavke, Qt::LeftButton);
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        QTableView* v = g->view();
        // The code typed into the new line's article cell opens the box.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 0)).center());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
        QTRY_VERIFY(w->txtArtikal->isVisible() && w->txtArtikal->hasFocus());
        QTest::keyClicks(w->txtArtikal, QStringLiteral("01000"));
        QTest::keyClick(w->txtArtikal, Qt::Key_Home);
        QTest::keyClick(w->txtArtikal, Qt::Key_Right);
        QTest::keyClick(w->txtArtikal, Qt::Key(taster), Qt::ControlModifier);
        QCOMPARE(otvoreni, QStringList{dijalog});
        // The whole code was taken into the line before the dialog came.
        QCOMPARE(sifre, QList<int>{10});
        QCOMPARE(MojModul::NzCeo(g->column(kol::Sifra)->value()), 10);
    }

    // A line the user declines to correct is dropped.
    void invalidLineDropped()
    {
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        artikal(QStringLiteral("001000"));
        f->messages.answer(MsgNo);
        QVERIFY(!g->commitRow());
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Neispravan unos! Prekontrolišite da li ste uneli sve potrebne podatke"));
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCoreApplication::processEvents();
        QCOMPARE(w->rs1->recordCount(), 0);
        QCOMPARE(MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP"))), 0);
    }

    // A line number taken meanwhile: the line takes the next free one and
    // is written on the next try.
    void lineNumberTaken()
    {
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Kolicina, FakCena, Cena, "
                                          "NabCena, Knjizeno) VALUES (1, 1, 11, 'P2', 1, 1, 2, 0, 0)")}));
        artikal(QStringLiteral("001000"));
        kucaj({{kol::Kolicina, "2"}, {kol::FakCena, "10"}, {kol::MarzaPr, "20"}});
        QVERIFY(!g->commitRow());
        QCOMPARE(celija(kol::RedBroj), m("2"));
        QCOMPARE(f->messages.shown().size(), 0);
        QVERIFY(g->commitRow());
        QCOMPARE(MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT Sifra FROM KalkMP WHERE RedBroj = 2"))), 10);
    }

    // Two double-clicks on the list give its switches back; a changed row
    // of the list is written only on Yes.
    void listGrid()
    {
        DataGrid* l = w->grid;
        const bool menja = l->allowUpdate(), brise = l->allowDelete();
        emit l->doubleClicked();
        QCOMPARE(l->allowUpdate(), !menja);
        QCOMPARE(l->allowDelete(), !brise);
        emit l->doubleClicked();
        QCOMPARE(l->allowUpdate(), menja);
        QCOMPARE(l->allowDelete(), brise);
        bool odustani = false;
        f->messages.answer(MsgNo);
        emit l->beforeUpdate(&odustani);
        QVERIFY(odustani);
        QCOMPARE(f->messages.last().text, QStringLiteral("Upis izmena"));
        odustani = false;
        f->messages.answer(MsgYes);
        emit l->beforeUpdate(&odustani);
        QVERIFY(!odustani);
    }

    // Esc drops the line being typed; a plus sign never enters a cell.
    void escapeDropsTheNewLine()
    {
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        artikal(QStringLiteral("001000"));
        kucaj({{kol::Kolicina, "2"}});
        QCOMPARE(w->rs1->recordCount(), 1);
        QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
        bool progutan = false;
        emit g->keyPressed(&plus, &progutan);
        QVERIFY(progutan);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        progutan = false;
        emit g->keyPressed(&esc, &progutan);
        QVERIFY(!progutan);
        QCoreApplication::processEvents();
        QCOMPARE(w->rs1->recordCount(), 0);
        QCOMPARE(MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP"))), 0);
    }

    // A location kept at purchase prices: the price cannot be typed.
    void purchasePriceLocationRefusesPrice()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                          "VALUES ('05', 'Materijal', 51, 1, 0)"),
                           QStringLiteral("UPDATE KalkMP0 SET Objekat = '05'")}));
        delete w;
        w = new frmKalkMp;
        qint32 promena = 105, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(promena, broj, protokol));
        w->show();
        bool odustani = false;
        emit w->grdStavke->beforeColEdit(kol::Cena, 0, &odustani);
        QVERIFY(odustani);
        QCOMPARE(m_status.tekst, QStringLiteral("Nabavna cijena se formira iz fakturne i zavisnih troškova, nije "
                                              "moguće menjati ovu cenu!"));
        odustani = false;
        emit w->grdStavke->beforeColEdit(kol::Kolicina, 0, &odustani);
        QVERIFY(!odustani);
        // The article cell is never edited in place.
        emit w->grdStavke->beforeColEdit(kol::Artikal, 2, &odustani);
        QVERIFY(odustani);
    }

    // The database refuses a second line of an article: Yes adds the
    // typed quantity to the line already there, No only drops the new one.
    // A clash on the line number alone gives the line the next free number
    // and writes it again.
    void duplicateArticle()
    {
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        artikal(QStringLiteral("001000"));
        kucaj({{kol::Kolicina, "5"}, {kol::FakCena, "100"}, {kol::MarzaPr, "20"}});
        QVERIFY(g->commitRow());
        auto red = [&](int sifra) {
            QSqlQuery q;
            if (!f->con().select(q, QStringLiteral("SELECT RedBroj, Kolicina, FakCena FROM KalkMP WHERE Broj = 1 AND Sifra = ?"),
                                 {sifra})
                || !q.next())
                return QString();
            return QStringLiteral("%1|%2|%3")
                .arg(q.value(0).toInt())
                .arg(MojModul::NzBroj(q.value(1)))
                .arg(MojModul::NzBroj(q.value(2)));
        };
        auto linija = [&] { return MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP"))); };
        for (const auto& [odgovor, ocekivano] : {std::pair{int(MsgYes), "1|8|100"}, {int(MsgNo), "1|8|100"}}) {
            artikal(QStringLiteral("001000"));
            kucaj({{kol::Kolicina, "3"}});
            f->messages.clear();
            f->messages.answer(odgovor);
            QVERIFY(!g->commitRow());
            QCOMPARE(f->messages.texts(),
                     QStringList{QStringLiteral("Dupliranje artikala u kalkulaciji nije dozvoljeno, da li želite "
                                                "dodavanje unete količine (3) na već unetu stavku šifra 10")});
            QCOMPARE(f->messages.last().title, QStringLiteral("Kalkulacije"));
            QCOMPARE(w->rs1->recordCount(), 1);
            QCOMPARE(red(10), QString::fromLatin1(ocekivano));
            QCOMPARE(linija(), 1);
        }

        // Another workstation changed the line since it was read: Yes cannot
        // add to it; the user is told why and the line shows as stored.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE KalkMP SET Kolicina = 9 WHERE Broj = 1 AND Sifra = 10")));
        artikal(QStringLiteral("001000"));
        kucaj({{kol::Kolicina, "3"}});
        f->messages.clear();
        f->messages.answer(MsgYes);
        QVERIFY(!g->commitRow());
        QVERIFY2(f->messages.texts().contains(QStringLiteral("Količina nije dodata: Zapis u tabeli KalkMP je u "
                                                             "međuvremenu izmenio drugi korisnik."),
                                              Qt::CaseInsensitive),
                 qPrintable(f->messages.texts().join(QStringLiteral(" / "))));
        QCOMPARE(red(10), QStringLiteral("1|9|100"));
        QCOMPARE(w->rs1->editMode(), ado::EditMode::None);
        QCOMPARE(w->rs1->recordCount(), 1);
        QCOMPARE(MojModul::NzBroj(w->rs1->value(QStringLiteral("Kolicina"))), 9.0);
        QCOMPARE(linija(), 1);

        QCOMPARE(w->lMaxRedBroj, 1);
        // Another workstation takes the new line's number while it is typed.
        f->messages.clear();
        artikal(QStringLiteral("001100"));
        kucaj({{kol::Kolicina, "2"}, {kol::FakCena, "10"}});
        const qint32 zauzet = w->lMaxRedBroj + 1;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Kolicina) VALUES (1, ?, 99, 1)"),
                                 {zauzet}));
        QVERIFY(!g->commitRow());
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(MojModul::NzCeo(g->column(kol::RedBroj)->value()), zauzet + 1);
        QVERIFY(g->commitRow());
        QCOMPARE(red(11), QStringLiteral("%1|2|10").arg(zauzet + 1));
        QCOMPARE(linija(), 3);
    }

    // A return's quantity is kept negative, whatever sign is typed.
    void returnQuantityNegative()
    {
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(108, 'I', 1),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                          "Iznos, IznosZtr, Knjizeno) VALUES (2, 108, '1/108', '2025-03-11', '02', "
                                          "'0001', 0, 0, 0)")}));
        otvoriVrstu(108);
        if (QTest::currentTestFailed())
            return;
        w->show();
        DataGrid* g = w->grdStavke;
        w->Navigator->setFormMode(2);
        w->Navigator_AfterAction(RecordNavigator::Lines);
        g->setCurrentRow(g->rowCount());
        for (const auto& [unos, ocekivano] : {std::pair{"5", "-5"}, {"-4", "-4"}, {"0", "0"}}) {
            QVERIFY(g->column(kol::Kolicina)->setValue(QString::fromLatin1(unos)));
            QCOMPARE(celija(kol::Kolicina), m(ocekivano));
        }
    }

    // Letters in a new line's quantity, then Down: the cell refuses them
    // once and keeps them, and nothing is written.  Undone and the line
    // left at quantity 0 by Down or by "Stavke": the line's check asks
    // once and the write is cancelled whatever the answer ("Da" keeps the
    // line to be mended, "Ne" drops it); no line without its quantity or
    // item reaches the table, and the box never comes back by itself.
    // Mended, or typed again after "Ne", the line is written with what was
    // typed, as line 1.
    void refusedQuantityByKeys_data()
    {
        QTest::addColumn<int>("odgovor");
        QTest::addColumn<bool>("stavkama");
        QTest::newRow("Da, Down") << int(MsgYes) << false;
        QTest::newRow("Ne, Down") << int(MsgNo) << false;
        QTest::newRow("Da, Stavke") << int(MsgYes) << true;
        QTest::newRow("Ne, Stavke") << int(MsgNo) << true;
    }
    void refusedQuantityByKeys()
    {
        QFETCH(int, odgovor);
        QFETCH(bool, stavkama);
        w->resize(1100, 600);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto taster = [&](Qt::Key k, Qt::KeyboardModifiers mod = {}) {
            QTest::keyClick(QApplication::focusWidget(), k, mod);
            pusti();
        };
        auto kucajTekst = [&](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                pusti();
            }
        };
        auto linija = [&] {
            QStringList out;
            QSqlQuery q;
            if (f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina FROM KalkMP WHERE Broj = 1 ORDER BY RedBroj")))
                while (q.next())
                    out << QStringLiteral("%1|%2").arg(MojModul::NzCeo(q.value(0))).arg(MojModul::NzBroj(q.value(1)));
            return out;
        };
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        pusti();
        kucajTekst(QStringLiteral("001000"));
        QVERIFY(w->txtArtikal->isVisible());
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));

        f->messages.clear();
        kucajTekst(QStringLiteral("abc"));
        taster(Qt::Key_Down);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QVERIFY(g->isEditing());
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(linija(), QStringList());

        auto izadji = [&] {
            if (stavkama)
                QTest::mouseClick(stavke, Qt::LeftButton);
            else
                taster(Qt::Key_Down);
            pusti();
        };
        // The way out with the letters still in the cell: said again, once.
        f->messages.clear();
        izadji();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Neispravna vrednost za ovu kolonu")});
        QCOMPARE(linija(), QStringList());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QVERIFY(g->isEditing());

        // The letters deleted: the line has no quantity, which its check refuses.
        for (int i = 0; i < 3; ++i)
            taster(Qt::Key_Backspace);
        f->messages.clear();
        f->messages.answer(odgovor);
        izadji();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Neispravan unos! Prekontrolišite da li ste uneli sve potrebne podatke")});
        QCOMPARE(f->messages.last().title, QStringLiteral("Stavke kalkulacije"));
        QVERIFY2(linija().isEmpty(), qPrintable(linija().join(u' ') + QStringLiteral(" row ") + QString::number(g->currentRow()) + QStringLiteral(" of ") + QString::number(g->rowCount())));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QTest::qWait(50);
        pusti();
        QCOMPARE(f->messages.texts().size(), 1);
        QCOMPARE(w->rs1->recordCount(), odgovor == MsgYes ? 1 : 0);

        // Mended ("Da") or typed again ("Ne"), the line goes in as typed.
        f->messages.clear();
        if (odgovor == MsgNo) {
            const QRect novi = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
            QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, novi.center());
            pusti();
            kucajTekst(QStringLiteral("001000"));
            taster(Qt::Key_Return);
        }
        // "Da" left the cursor on the quantity that wants mending.
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucajTekst(QStringLiteral("4"));
        taster(Qt::Key_Tab);
        kucajTekst(QStringLiteral("10"));
        taster(Qt::Key_Tab);
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(linija(), QStringList{QStringLiteral("10|4")});
        // The first line of the costing, whether mended or dropped and
        // typed again: a dropped line leaves its number to the next one.
        QCOMPARE(MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT RedBroj FROM KalkMP WHERE Broj = 1"))), 1);
        QCOMPARE(g->column(kol::Kolicina)->footerText(), QStringLiteral("4"));
        QCOMPARE(MojModul::NzCeo(w->rs0->value(QStringLiteral("Broj"))), 1);
    }

    // A new line with its code only, refused by "Stavke" (no quantity),
    // then the window closed as the program closes every window (the work
    // area's windows, then each window on its own): the refused line is
    // asked about again, never stored, and the window closes or stays as
    // the answers say, with nothing freed that a later write could reach;
    // the same when the program's shared item list was made again
    // meanwhile (as a lost connection makes it).
    void closingOverARefusedLine_data()
    {
        QTest::addColumn<int>("popravka");
        QTest::addColumn<QList<int>>("odgovori");
        QTest::addColumn<QStringList>("poruke");
        QTest::addColumn<bool>("zatvoren");
        QTest::addColumn<bool>("obnova");
        const QString neispravan = QStringLiteral("Neispravan unos! Prekontrolišite da li ste uneli sve potrebne podatke");
        const QString pitanje = QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete "
                                               "iz ove maske");
        QTest::newRow("kept, kept again: stays") << int(MsgYes) << QList<int>{MsgYes, MsgYes}
                                                 << QStringList{neispravan, neispravan} << false << false;
        QTest::newRow("kept, then dropped: closes") << int(MsgYes) << QList<int>{MsgNo, MsgYes}
                                                    << QStringList{neispravan, pitanje} << true << false;
        QTest::newRow("dropped, Da: closes") << int(MsgNo) << QList<int>{MsgYes} << QStringList{pitanje} << true
                                             << false;
        QTest::newRow("dropped, Ne: stays") << int(MsgNo) << QList<int>{MsgNo, MsgNo}
                                            << QStringList{pitanje, pitanje} << false << false;
        QTest::newRow("list made again, kept: stays") << int(MsgYes) << QList<int>{MsgYes, MsgYes}
                                                      << QStringList{neispravan, neispravan} << false << true;
        QTest::newRow("list made again, dropped: closes") << int(MsgYes) << QList<int>{MsgNo, MsgYes}
                                                          << QStringList{neispravan, pitanje} << true << true;
    }
    void closingOverARefusedLine()
    {
        QFETCH(int, popravka);
        QFETCH(QList<int>, odgovori);
        QFETCH(QStringList, poruke);
        QFETCH(bool, zatvoren);
        QFETCH(bool, obnova);
        QMdiArea mdi;
        mdi.resize(1200, 700);
        mdi.show();
        mdi.addSubWindow(w)->resize(1100, 600);
        w->show();
        QApplication::setActiveWindow(&mdi);
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto brojStavki = [&] {
            return MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM KalkMP")));
        };
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        DataGrid* g = w->grdStavke;
        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        pusti();
        for (const QChar c : QStringLiteral("001000")) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            pusti();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));

        f->messages.clear();
        f->messages.answer(popravka);
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Neispravan unos! Prekontrolišite da li ste uneli sve potrebne podatke")});
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        if (obnova)
            master::oslobodiCArtikal();

        f->messages.clear();
        for (int o : odgovori)
            f->messages.answer(o);
        mdi.closeAllSubWindows();
        pusti();
        if (w)
            w->close();
        pusti();
        QCOMPARE(f->messages.texts(), poruke);
        QCOMPARE(brojStavki(), 0);
        if (zatvoren) {
            QTRY_VERIFY(!w);
            return;
        }
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        // Left open, the window is still whole: the line mended goes in.
        if (popravka == MsgYes) {
            QCOMPARE(g->currentColumn(), int(kol::Kolicina));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            pusti();
            f->messages.clear();
            QTest::mouseClick(stavke, Qt::LeftButton);
            pusti();
            QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
            QCOMPARE(brojStavki(), 1);
        }
        delete w;
    }

    // A new line filled by keys (code, Enter, quantity, price), then a
    // click back on its article cell: the box comes up over the cell with
    // the line's code, and leaving it again without a new code (Esc, Tab,
    // Ctrl+K left with nothing typed) keeps every value of the line; the
    // line goes in as typed, with no question about it.
    void articleBoxOverATypedLineKeepsIt_data()
    {
        QTest::addColumn<int>("izlaz");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Ctrl+K, Odustani") << int(Qt::Key_K);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void articleBoxOverATypedLineKeepsIt()
    {
        QFETCH(int, izlaz);
        // The package dialog left at "Odustani": it hands nothing back.
        app::registrujFormu(QStringLiteral("frmKalkKomadPak"),
                            [](const QVariantList&, bool) { return app::Ishod::ok(); });
        const auto odjavi = qScopeGuard([] { app::odjaviFormu(QStringLiteral("frmKalkKomadPak")); });
        w->resize(1100, 600);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto taster = [&](int k, Qt::KeyboardModifiers mod = {}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), mod);
            pusti();
        };
        auto kucajTekst = [&](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                pusti();
            }
        };
        auto klikni = [&](int red, int kolona) {
            QTableView* v = w->grdStavke->view();
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
            pusti();
        };
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        klikni(g->rowCount(), kol::Artikal);
        kucajTekst(QStringLiteral("001000"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucajTekst(QStringLiteral("6"));
        taster(Qt::Key_Tab);
        kucajTekst(QStringLiteral("10"));
        taster(Qt::Key_Tab);
        QCOMPARE(celija(kol::Kolicina), m("6"));
        QCOMPARE(celija(kol::FakCena), m("10"));
        const int red = g->currentRow();

        f->messages.clear();
        klikni(red, kol::Artikal);
        QVERIFY(w->txtArtikal->isVisible() && w->txtArtikal->hasFocus());
        QCOMPARE(w->txtArtikal->text().trimmed(), QStringLiteral("001000"));
        taster(izlaz, izlaz == Qt::Key_K ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(g->currentRow(), red);
        QCOMPARE(MojModul::NzCeo(g->column(kol::Sifra)->value()), 10);
        QCOMPARE(celija(kol::Kolicina), m("6"));
        QCOMPARE(celija(kol::FakCena), m("10"));

        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        // "Stavke" with the box still up (Ctrl+K) leaves it too.
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina, FakCena FROM KalkMP WHERE Broj = 1")));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzCeo(q.value(0)), 10);
        QCOMPARE(MojModul::NzBroj(q.value(1)), 6.0);
        QCOMPARE(MojModul::NzBroj(q.value(2)), 10.0);
        QVERIFY(!q.next());
        QCOMPARE(g->column(kol::Kolicina)->footerText(), QStringLiteral("6"));
    }

    // A line typed to its quantity with Enter, then a click back on its
    // article cell and the box left again (Esc, Tab, Ctrl+K and the
    // package dialog's "Odustani"), then the window closed by its close
    // with "Da": the line keeps its quantity, is stored so, and no line
    // check refuses it.
    void lineKeptWhenClosedAfterAClickOnItsArticleCell_data()
    {
        QTest::addColumn<int>("izlaz");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Ctrl+K, Odustani") << int(Qt::Key_K);
    }
    void lineKeptWhenClosedAfterAClickOnItsArticleCell()
    {
        QFETCH(int, izlaz);
        app::registrujFormu(QStringLiteral("frmKalkKomadPak"),
                            [](const QVariantList&, bool) { return app::Ishod::ok(); });
        const auto odjavi = qScopeGuard([] { app::odjaviFormu(QStringLiteral("frmKalkKomadPak")); });
        naEkran();
        klikniDugme("cmdStavke");
        DataGrid* g = w->grdStavke;
        klikni(g->rowCount(), kol::Artikal);
        kucajTekst(QStringLiteral("001000"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucajTekst(QStringLiteral("6"));
        taster(Qt::Key_Return);
        const int red = g->currentRow();
        QCOMPARE(celija(kol::Kolicina), m("6"));
        klikni(red, kol::FakCena);
        kucajTekst(QStringLiteral("10"));
        taster(Qt::Key_Return);
        klikni(red, kol::Artikal);
        QVERIFY(w->txtArtikal->isVisible() && w->txtArtikal->hasFocus());
        taster(izlaz, izlaz == Qt::Key_K ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(celija(kol::Kolicina), m("6"));
        f->messages.clear();
        f->messages.answer(MsgYes);
        QVERIFY(w->close());
        pusti();
        QCOMPARE(f->messages.texts(),
                 QStringList{QStringLiteral("Morate zaključiti dokument pre zatvaranja,  hoćete li ipak da izadjete "
                                            "iz ove maske")});
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina, FakCena FROM KalkMP WHERE Broj = 1")));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzCeo(q.value(0)), 10);
        QCOMPARE(MojModul::NzBroj(q.value(1)), 6.0);
        QCOMPARE(MojModul::NzBroj(q.value(2)), 10.0);
        QVERIFY(!q.next());
    }

    // A line typed to its end and Enter: the cursor goes on to the new row,
    // whose article box opens empty.  Leaving that box without a code (Up,
    // a click on another row, "Stavke" itself) drops the new row as an
    // untouched row is dropped: nothing is looked up, nothing asked, and
    // "Stavke" then closes the lines with the typed line stored.
    void emptyArticleBoxOnTheNewRowLeftSilently_data()
    {
        QTest::addColumn<QString>("izlaz");
        QTest::newRow("Gore") << QStringLiteral("gore");
        QTest::newRow("Dole") << QStringLiteral("dole");
        QTest::newRow("klik na drugi red") << QStringLiteral("klik");
        QTest::newRow("Stavke") << QStringLiteral("stavke");
    }
    void emptyArticleBoxOnTheNewRowLeftSilently()
    {
        QFETCH(QString, izlaz);
        w->resize(1100, 600);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto taster = [&](int k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
            pusti();
        };
        auto kucajTekst = [&](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                pusti();
            }
        };
        auto klikni = [&](int red, int kolona) {
            QTableView* v = w->grdStavke->view();
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(red, kolona)).center());
            pusti();
        };
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        klikni(g->rowCount(), kol::Artikal);
        kucajTekst(QStringLiteral("001000"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucajTekst(QStringLiteral("6"));
        taster(Qt::Key_Tab);
        kucajTekst(QStringLiteral("10"));
        // Enter through the line's last cells onto the new row.
        for (int i = 0; i < 15 && !(g->isNewRowCurrent() && w->txtArtikal->isVisible()); ++i)
            taster(Qt::Key_Return);
        QVERIFY(g->isNewRowCurrent());
        QVERIFY(w->txtArtikal->isVisible() && w->txtArtikal->hasFocus());
        QVERIFY(w->txtArtikal->clipText().trimmed().isEmpty());
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));

        if (izlaz == QLatin1String("gore"))
            taster(Qt::Key_Up);
        else if (izlaz == QLatin1String("dole"))
            taster(Qt::Key_Down);
        else if (izlaz == QLatin1String("klik"))
            klikni(0, kol::Kolicina);
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QVERIFY(!w->txtArtikal->isVisible());
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina, FakCena FROM KalkMP WHERE Broj = 1")));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzCeo(q.value(0)), 10);
        QCOMPARE(MojModul::NzIznos(q.value(1)), m("6"));
        QCOMPARE(MojModul::NzIznos(q.value(2)), m("10"));
        QVERIFY(!q.next());
    }

    // The margin % the cell shows while the line is typed is the one its
    // write stores and the grid reads back: reckoned from the line's
    // amounts in cents (6 × 13,00 with 21 % VAT inside against 6 × 10,00
    // gives 7,43 %; the unit prices alone would give 7,44).
    void marginShownIsTheStoredOne_data()
    {
        QTest::addColumn<QString>("redosled");
        QTest::addColumn<QString>("ocekivana");
        QTest::newRow("cena posle kolicine") << QStringLiteral("cena") << QStringLiteral("7.43");
        QTest::newRow("kolicina posle cene") << QStringLiteral("kolicina") << QString();
        QTest::newRow("rabat posle cene") << QStringLiteral("rabat") << QString();
    }
    void marginShownIsTheStoredOne()
    {
        QFETCH(QString, redosled);
        QFETCH(QString, ocekivana);
        naEkran();
        klikniDugme("cmdStavke");
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        klikni(g->rowCount(), kol::Artikal);
        kucajTekst(QStringLiteral("001000"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucajTekst(QStringLiteral("6"));
        const int red = g->currentRow();
        klikni(red, kol::FakCena);
        kucajTekst(QStringLiteral("10"));
        klikni(red, kol::Cena);
        kucajTekst(QStringLiteral("13"));
        klikni(red, kol::Kolicina);
        if (redosled == QLatin1String("kolicina")) {
            kucajTekst(QStringLiteral("7"));
            klikni(red, kol::FakCena);
        } else if (redosled == QLatin1String("rabat")) {
            klikni(red, kol::Rabat);
            kucajTekst(QStringLiteral("3"));
            klikni(red, kol::FakCena);
        }
        const Money prikazana = celija(kol::MarzaPr);
        if (!ocekivana.isEmpty())
            QCOMPARE(prikazana, m(qPrintable(ocekivana)));
        klikniDugme("cmdStavke");
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        const Money upisana = MojModul::ZaokruziIznos(
            f->con().scalar(QStringLiteral("SELECT MarzaPr FROM KalkMP WHERE Broj = 1 AND Sifra = 10")), 4);
        QCOMPARE(upisana, prikazana);
        QVERIFY(!upisana.isZero());
        g->setCurrentRow(0);
        QCOMPARE(celija(kol::MarzaPr), upisana);
    }

    // A code typed short into the masked article box is looked up by what
    // was typed, not with the mask's prompts in the places left: "1000"
    // under ">&&&&&&" with zeros given in front finds 001000.
    void shortCodeUnderTheMaskIsLookedUpAsTyped()
    {
        app::konfiguracija().MaskaArtikal = QStringLiteral(">&&&&&&");
        app::konfiguracija().DuzinaSifre = 6;
        app::konfiguracija().DajNule = true;
        naEkran();
        klikniDugme("cmdStavke");
        DataGrid* g = w->grdStavke;
        klikni(g->rowCount(), kol::Artikal);
        f->messages.clear();
        kucajTekst(QStringLiteral("1000"));
        QVERIFY(w->txtArtikal->isVisible() && w->txtArtikal->hasFocus());
        QVERIFY(!w->txtArtikal->mask().isEmpty());
        // The box shows the prompts in the two places not typed.
        QVERIFY(w->txtArtikal->text().startsWith(QStringLiteral("1000")) && w->txtArtikal->text().size() == 6);
        taster(Qt::Key_Return);
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(MojModul::NzCeo(g->column(kol::Sifra)->value()), 10);
        kucajTekst(QStringLiteral("4"));
        klikni(g->currentRow(), kol::FakCena);
        kucajTekst(QStringLiteral("10"));
        klikniDugme("cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina FROM KalkMP WHERE Broj = 1")));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzCeo(q.value(0)), 10);
        QCOMPARE(MojModul::NzBroj(q.value(1)), 4.0);
        QVERIFY(!q.next());
    }

    // "Stavke" pressed while the list is shown: the lines' page comes up,
    // enabled, the focus in its grid; a line typed there by keys is written
    // when "Stavke" closes the lines, and the list comes back on its tab.
    void linesFromTheListTab()
    {
        w->resize(1100, 600);
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto pusti = [] {
            for (int i = 0; i < 6; ++i)
                QCoreApplication::processEvents();
        };
        auto kucajTekst = [&](const QString& t) {
            for (const QChar c : t) {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
                pusti();
            }
        };
        auto* stavke = w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QCOMPARE(w->tbsOpcije->currentIndex(), 0);
        QVERIFY(w->grid->isVisible());
        DataGrid* g = w->grdStavke;
        QVERIFY(!g->isVisible());

        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::LinesMode));
        QCOMPARE(w->tbsOpcije->currentIndex(), 1);
        QVERIFY(g->isVisible());
        QVERIFY(g->isEnabled() && g->view()->isEnabled());
        QVERIFY(g->allowAddNew());
        QVERIFY(g->isAncestorOf(QApplication::focusWidget()));

        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        pusti();
        kucajTekst(QStringLiteral("001000"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        kucajTekst(QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        kucajTekst(QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        pusti();
        QTest::mouseClick(stavke, Qt::LeftButton);
        pusti();
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT Sifra, Kolicina, FakCena FROM KalkMP WHERE Broj = 1")));
        QVERIFY(q.next());
        QCOMPARE(MojModul::NzCeo(q.value(0)), 10);
        QCOMPARE(MojModul::NzIznos(q.value(1)), m("4"));
        QCOMPARE(MojModul::NzIznos(q.value(2)), m("10"));
        QVERIFY(!q.next());

        // Back on the list by its tab, the tabs free again.
        QVERIFY(w->tbsOpcije->isEnabled());
        QTest::mouseClick(w->tbsOpcije, Qt::LeftButton, {}, w->tbsOpcije->tabRect(0).center());
        pusti();
        QVERIFY(w->grid->isVisible());
        QVERIFY(!g->isVisible());
    }

    // A shop write-off's line starts at minus the stock of its article at
    // the shop: the code typed and Enter, nothing else.
    void writeOffStartsAtMinusTheStock()
    {
        // The shop's stock, 6 at 10,00 (purchase 8,00), comes in by a goods
        // input posted to stock; the shop keeps no trade book here.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(108, 'I', 1),
                           QStringLiteral("UPDATE Objekat SET Kartice = 1, KnjigaTK = 0 WHERE Objekat = '02'")}));
        prodavnicaDrziSest();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(f->stanje(QStringLiteral("02"), 10), QStringLiteral("6.0000/60.0000/48.0000"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                          "Iznos, IznosZtr, Knjizeno) VALUES (2, 108, '1/108', '2025-03-11', '02', "
                                          "'0001', 0, 0, 0)")}));
        otvoriVrstu(108);
        if (QTest::currentTestFailed())
            return;
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        QCoreApplication::processEvents();
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->txtArtikal, QStringLiteral("01000"));
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(celija(kol::Kolicina), m("-6"));
    }

    // A shop's return to its supplier, typed by keys and mouse: the
    // supplier's credit note into the header as it reads (or with the
    // lines' sign), then a line of the item the shop holds.  The line
    // proposes the shop's own purchase price (8,00, at which its stock
    // carries the item), not the item's last invoice price (6,00), and
    // starts at minus the stock.  The header keeps the note with the
    // lines' sign; leaving the lines warns when the note and the lines
    // part by more than the invoice's rounding, and only then.
    void shopsReturnProposesItsOwnPurchasePrice_data()
    {
        QTest::addColumn<QString>("iznos");
        QTest::addColumn<QString>("pdv");
        QTest::addColumn<QString>("upisano");
        QTest::addColumn<QString>("poruka");
        // Lines: 2 × 8,00 = 16,00 net, 3,36 VAT.
        QTest::newRow("as the note reads") << "19,36" << "3,36" << "-19.36" << QString();
        QTest::newRow("with the lines' sign") << "-19,36" << "-3,36" << "-19.36" << QString();
        QTest::newRow("0,30 apart, the invoice's rounding") << "19,66" << "3,36" << "-19.66" << QString();
        QTest::newRow("2,00 apart")
            << "21,36" << "3,36" << "-21.36"
            << QStringLiteral("Dokument nije kompletiran ili niste uneli fakturnu vrednost u zaglavlje kalkulacije. "
                              "\r\nDokument se ne moze knjiziti dok se ovo ne ispravi! \r\nIznos unetih stavki: -16"
                              "\r\nIznos unetog računa: -18");
    }
    void shopsReturnProposesItsOwnPurchasePrice()
    {
        QFETCH(QString, iznos);
        QFETCH(QString, pdv);
        QFETCH(QString, upisano);
        QFETCH(QString, poruka);
        // The shop holds 6 at 10,00 (purchase 8,00); the item's last
        // invoice price is another receipt's.
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(109, 'U', 1),
                           QStringLiteral("UPDATE Objekat SET Kartice = 1, KnjigaTK = 0 WHERE Objekat = '02'"),
                           QStringLiteral("UPDATE Artikli SET FakCena = 6 WHERE Sifra = 10")}));
        prodavnicaDrziSest();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                          "Iznos, IznosPDV, IznosPDV2, StopaPDV, StopaPDV2, TipkPDV, TipuPDV, CeneFazno, "
                                          "IznosZtr, Knjizeno) VALUES (2, 109, '1/109', '2025-03-11', '02', '0001', 0, 0, "
                                          "0, 21, 7, 1, 1, 0, 0, 0)")}));
        otvoriVrstu(109);
        if (QTest::currentTestFailed())
            return;
        naEkran();
        const auto zag = [&](const char* ime) {
            return MojModul::ZaokruziIznos(
                       f->con().scalar(QStringLiteral("SELECT %1 FROM KalkMP0 WHERE Broj = 2").arg(QLatin1String(ime))), 2)
                .toString(2);
        };
        klikniDugme("cmdIzmena");
        upisiUZaglavlje(6, iznos);
        upisiUZaglavlje(7, pdv);
        klikniDugme("cmdUpis");
        QCOMPARE(zag("Iznos"), upisano);
        QCOMPARE(zag("IznosPDV"), pdv.startsWith(u'-') ? pdv.replace(u',', u'.') : u'-' + pdv.replace(u',', u'.'));

        klikniDugme("cmdStavke");
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        klikni(g->rowCount(), kol::Artikal);
        kucajTekst(QStringLiteral("001000"));
        QVERIFY(w->txtArtikal->isVisible());
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(celija(kol::Kolicina), m("-6"));
        QCOMPARE(celija(kol::FakCena), m("8"));
        QCOMPARE(celija(kol::Cena), m("10"));
        kucajTekst(QStringLiteral("2"));
        taster(Qt::Key_Return);
        f->messages.clear();
        klikniDugme("cmdStavke");
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Kolicina FROM KalkMP WHERE Broj = 2")).toDouble(), -2.0);
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT FakCena FROM KalkMP WHERE Broj = 2")), 2),
                 m("8"));
        QCOMPARE(f->messages.texts(), poruka.isEmpty() ? QStringList() : QStringList{poruka});
        // The header stays as typed.
        QCOMPARE(zag("Iznos"), upisano);
    }

    // A return's storno brings the goods back (its lines positive): the
    // credit note typed into its header keeps the sign it is typed with.
    void returnsStornoKeepsItsHeadersSign()
    {
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(109, 'U', 1),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Partner, "
                                          "Iznos, IznosPDV, IznosPDV2, StopaPDV, StopaPDV2, TipkPDV, TipuPDV, CeneFazno, "
                                          "IznosZtr, Knjizeno) VALUES (2, 109, '1/109-S', '2025-03-11', '02', '0001', 0, "
                                          "0, 0, 21, 7, 1, 1, 0, 0, 0)"),
                           QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, Stopa, StopaPDV, Kolicina, "
                                          "FakCena, Rabat, NabCena, Cena) VALUES (2, 1, 10, 'P1', 21, 21, 2, 8, 0, 8, 10)")}));
        otvoriVrstu(109);
        if (QTest::currentTestFailed())
            return;
        naEkran();
        klikniDugme("cmdIzmena");
        upisiUZaglavlje(6, QStringLiteral("19,36"));
        klikniDugme("cmdUpis");
        QCOMPARE(MojModul::ZaokruziIznos(f->con().scalar(QStringLiteral("SELECT Iznos FROM KalkMP0 WHERE Broj = 2")), 2),
                 m("19.36"));
    }

    // A warehouse's goods moved into a shop that has never held the item:
    // the line takes its purchase price from the sending warehouse (its
    // average purchase price there, the one its pair takes the goods off
    // at, though the warehouse keeps selling prices), and its
    // selling price from the item's retail price when the firm keeps one
    // (the option "MPCena").  Without it the shop has no price of its own
    // to offer, and the line starts from the item's last invoice price at no
    // margin, which the user then prices.  Typed by keys into a new line.
    void transferIntoANewShopProposesItsPrices_data()
    {
        QTest::addColumn<bool>("mpCena");
        QTest::addColumn<QString>("cena");
        QTest::newRow("bez MP cene artikla") << false << QStringLiteral("1.60");
        QTest::newRow("sa MP cenom artikla") << true << QStringLiteral("2.30");
    }
    void transferIntoANewShopProposesItsPrices()
    {
        QFETCH(bool, mpCena);
        QFETCH(QString, cena);
        const bool staro = app::opcije().MPCena;
        app::opcije().MPCena = mpCena;
        const auto vrati = qScopeGuard([staro] { app::opcije().MPCena = staro; });
        // The warehouse 01 holds Ulje at 2,00 (bought at 1,60); the new shop
        // 04 holds nothing yet.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Kartice = 1, KnjigaTK = 0 WHERE Objekat = '01'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                          "VALUES ('04', 'Prodavnica 2', 3, 0, 0, 1)"),
                           QStringLiteral("UPDATE Artikli SET Cena = 2, NabCena = 1.6, FakCena = 1.6, MPCena = 2.3 "
                                          "WHERE Sifra = 10"),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "Partner, Iznos, IznosZtr, Knjizeno) VALUES (2, 107, '04-KM01', '2025-03-11', "
                                          "'04', '01', '0001', 0, 0, 0)")}));
        {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            const qint32 kljuc = r.NoviDokument(107, QDate(2025, 3, 1), QStringLiteral("01"), 0, QStringLiteral("0001"),
                                                QString(), QVariant(), QVariant(), QString(), QStringLiteral("UL-1"));
            qint32 sifra = 10;
            QVERIFY(kljuc != 0);
            QVERIFY(r.NovaStavka(sifra, Money::fromInt(20), *Money::parse(QStringLiteral("1.6")), 107, Money(), 0, 0, false,
                                 *Money::parse(QStringLiteral("1.6")), Money::fromInt(2)));
            QVERIFY(r.AzurirajLager(kljuc, true));
        }
        QCOMPARE(f->stanje(QStringLiteral("01"), 10), QStringLiteral("20.0000/40.0000/32.0000"));
        master::oslobodiCArtikal();
        delete w;
        w = new frmKalkMp;
        qint32 promena = 107, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(promena, broj, protokol));
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        QCoreApplication::processEvents();
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->txtArtikal, QStringLiteral("01000"));
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(celija(kol::FakCena), m("1.6"));
        QCOMPARE(celija(kol::Cena), m(qPrintable(cena)));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(celija(kol::Kolicina), m("3"));
        QCOMPARE(celija(kol::FakCena), m("1.6"));
        QCOMPARE(celija(kol::Cena), m(qPrintable(cena)));
    }

    // A warehouse costing from another warehouse (127) into the warehouse
    // 01, kept at selling prices: an item 01 holds already (Ulje at 2,00)
    // is proposed at 01's own selling price, not at the sender's (2,40),
    // which would reprice what 01 held with no levelling; an item 01 holds
    // none of (Hljeb) at the sender's.  Its purchase price is the sender's
    // average, where its pair takes it off.  Typed by keys into a new line.
    void transferIntoASellingPriceWarehouseProposesItsOwnPrice_data()
    {
        QTest::addColumn<QString>("artikal");
        QTest::addColumn<QString>("fakCena");
        QTest::addColumn<QString>("cena");
        QTest::newRow("held at 01") << QStringLiteral("01000") << QStringLiteral("1.6") << QStringLiteral("2");
        QTest::newRow("held only at the sender") << QStringLiteral("01100") << QStringLiteral("0.5")
                                                 << QStringLiteral("0.9");
    }
    void transferIntoASellingPriceWarehouseProposesItsOwnPrice()
    {
        QFETCH(QString, artikal);
        QFETCH(QString, fakCena);
        QFETCH(QString, cena);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Kartice = 1, KnjigaTK = 0 WHERE Objekat = '01'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                          "VALUES ('05', 'Magacin 2', 2, 0, 0, 1)"),
                           test::PostingFixture::vrsta(127, 'U', 1),
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "Partner, Iznos, IznosZtr, Knjizeno) VALUES (2, 127, '01-KVM01', "
                                          "'2025-03-11', '01', '05', '0001', 0, 0, 0)")}));
        // 01 holds 20 Ulje at 2,00; 05 holds 20 at 2,40 and 10 Hljeb at 0,90.
        for (const auto& [objekat, sifra, kolicina, nabavna, prodajna] :
             {std::tuple{"01", 10, 20, "1.6", "2"}, std::tuple{"05", 10, 20, "1.6", "2.4"},
              std::tuple{"05", 11, 10, "0.5", "0.9"}}) {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            const qint32 kljuc = r.NoviDokument(107, QDate(2025, 3, 1), QLatin1String(objekat), 0,
                                                QStringLiteral("0001"), QString(), QVariant(), QVariant(), QString(),
                                                QStringLiteral("UL-%1-%2").arg(QLatin1String(objekat)).arg(sifra));
            qint32 s = sifra;
            QVERIFY(kljuc != 0);
            QVERIFY(r.NovaStavka(s, Money::fromInt(kolicina), m(nabavna), 107, Money(), 0, 0, false, m(nabavna),
                                 m(prodajna)));
            QVERIFY(r.AzurirajLager(kljuc, true));
        }
        master::oslobodiCArtikal();
        delete w;
        w = new frmKalkMp;
        qint32 promena = 127, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(promena, broj, protokol));
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdStavke")), Qt::LeftButton);
        QCoreApplication::processEvents();
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        const QRect mesto = g->view()->visualRect(g->view()->model()->index(g->rowCount(), kol::Artikal));
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, mesto.center());
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->txtArtikal, artikal);
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        pusti();
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(celija(kol::FakCena), m(qPrintable(fakCena)));
        QCOMPARE(celija(kol::Cena), m(qPrintable(cena)));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
        QCOMPARE(celija(kol::Kolicina), m("3"));
        QCOMPARE(celija(kol::FakCena), m(qPrintable(fakCena)));
        QCOMPARE(celija(kol::Cena), m(qPrintable(cena)));
    }

    // A transfer out of a warehouse is written at the price its pair takes
    // the goods off there at (the warehouse's average, 1,60), whatever
    // supplier price is typed: the margin shown while the line is typed is
    // the one its write stores.  Typed by keys into a new line of a 107
    // into the new shop 04 (the first three rows fail when the margin shown
    // is worked out from the typed price), and of a 127 into the warehouse 03.
    void transferMarginShownIsTheStoredOne_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("fakCena");
        QTest::addColumn<QString>("cena");
        QTest::newRow("107 above the average") << 107 << QStringLiteral("2,5") << QStringLiteral("2,3");
        QTest::newRow("107 below the average") << 107 << QStringLiteral("1,2") << QStringLiteral("2,3");
        QTest::newRow("107 priced below what is typed") << 107 << QStringLiteral("2,5") << QStringLiteral("2,2");
        // A wholesale transfer's prices are the sender's: their cells take
        // no keys, and the margin shown is the stored one all the same.
        QTest::newRow("127, prices locked") << 127 << QStringLiteral("2,5") << QStringLiteral("2,3");
    }
    void transferMarginShownIsTheStoredOne()
    {
        QFETCH(int, promena);
        QFETCH(QString, fakCena);
        QFETCH(QString, cena);
        const QString tabela = promena == 127 ? QStringLiteral("Kalk") : QStringLiteral("KalkMP");
        // The warehouse 01 holds Ulje at 2,00, bought at 1,60.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET Kartice = 1, KnjigaTK = 0 WHERE Objekat = '01'"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                          "VALUES ('04', 'Prodavnica 2', 3, 0, 0, 1)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK, Kartice) "
                                          "VALUES ('03', 'Magacin 2', 2, 0, 0, 1)"),
                           QStringLiteral("UPDATE Artikli SET Cena = 2, NabCena = 1.6, FakCena = 1.6 WHERE Sifra = 10"),
                           test::PostingFixture::vrsta(127, 'U', 1),
                           QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "Partner, Iznos, IznosZtr, Knjizeno) VALUES (2, %2, 'PR-1', '2025-03-11', "
                                          "'%3', '01', '0001', 0, 0, 0)")
                               .arg(tabela + u'0')
                               .arg(promena)
                               .arg(promena == 107 ? QLatin1String("04") : QLatin1String("03"))}));
        {
            goods::clsRobno r;
            r.setKonekcija(&f->con());
            const qint32 kljuc = r.NoviDokument(107, QDate(2025, 3, 1), QStringLiteral("01"), 0, QStringLiteral("0001"),
                                                QString(), QVariant(), QVariant(), QString(), QStringLiteral("UL-1"));
            qint32 sifra = 10;
            QVERIFY(kljuc != 0);
            QVERIFY(r.NovaStavka(sifra, Money::fromInt(20), m("1.6"), 107, Money(), 0, 0, false, m("1.6"),
                                 Money::fromInt(2)));
            QVERIFY(r.AzurirajLager(kljuc, true));
        }
        QCOMPARE(f->stanje(QStringLiteral("01"), 10), QStringLiteral("20.0000/40.0000/32.0000"));
        master::oslobodiCArtikal();
        delete w;
        w = new frmKalkMp;
        qint32 tip = promena, protokol = 0;
        QString broj;
        QVERIFY(w->Prikaz(tip, broj, protokol));
        w->resize(1100, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        klikniDugme("cmdStavke");
        DataGrid* g = w->grdStavke;
        QVERIFY(g->allowAddNew());
        klikni(g->rowCount(), kol::Artikal);
        kucajTekst(QStringLiteral("001000"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), int(kol::Kolicina));
        QCOMPARE(celija(kol::FakCena), m("1.6"));
        kucajTekst(QStringLiteral("3"));
        const int red = g->currentRow();
        klikni(red, kol::Cena);
        taster(Qt::Key_A, Qt::ControlModifier);
        kucajTekst(cena);
        klikni(red, kol::FakCena);
        taster(Qt::Key_A, Qt::ControlModifier);
        kucajTekst(fakCena);
        klikni(red, kol::Kolicina);
        const Money prikazana = celija(kol::MarzaPr);
        klikniDugme("cmdStavke");
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QSqlQuery q;
        QVERIFY(f->con().select(
            q, QStringLiteral("SELECT FakCena, MarzaPr, Cena FROM %1 WHERE Broj = 2 AND Sifra = 10").arg(tabela)));
        QVERIFY(q.next());
        // Written at the warehouse's average (and a shop's line at the typed
        // selling price; a wholesale transfer takes the sender's).
        QCOMPARE(MojModul::ZaokruziIznos(q.value(0), 4), m("1.6"));
        QCOMPARE(MojModul::ZaokruziIznos(q.value(2), 4),
                 promena == 107 ? *Money::parse(QString(cena).replace(u',', u'.')) : m("2"));
        const Money upisana = MojModul::ZaokruziIznos(q.value(1), 4);
        QVERIFY(!upisana.isZero());
        QCOMPARE(prikazana, upisana);
    }
};

VRK_TEST_MAIN(TstKalkMpStavke)
#include "tst_kalkmpstavke.moc"
