// The till window as a shop assistant types into it, on both databases:
// Enter moving on from cell to cell in the line grid, the totals frame
// showing the current document's own figures in the money format (a new
// document, a posted sale), a header change of a posted receipt stored,
// and the closing window's shift up-down following its box.
#include "testsupport/TestMain.h"
#include "KasaFixture.h"

#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/IniVrednost.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/WaitLimits.h"
#include "db/RunState.h"
#include "testsupport/CuttingProxy.h"
#include "testsupport/TestDatabase.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "retail/till/frmKasa.h"
#include "retail/till/frmKasaKraj.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tst_frmkasaunos_detail {


// The posting's ledger step answers that it booked the takings.
class KontirKnjizi final : public vrk::app::Kontir
{
public:
    vrk::app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                            const QDate&, const QString&, const QString&, vrk::Money, vrk::Money, const QString&, vrk::Money) override
    {
        return false;
    }
    vrk::app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&,
                               const QString&, const QDate&, const QString&, const QString&, vrk::Money, vrk::Money,
                               const QString&) override
    {
        return false;
    }
    vrk::app::KontirIshod KnjiziIzlMP(qint32, qint32, const QDate&, const QString&, const QString&, const QString&,
                                 const QDate&, const IznosiMP& iznosi) override
    {
        knjizeno() << iznosi.mIznos;
        return true;
    }
    // The sales amounts handed to the ledger, as posted.
    static QList<vrk::Money>& knjizeno()
    {
        static QList<vrk::Money> l;
        return l;
    }
};

void pusti()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QWidget* fokus()
{
    return QApplication::focusWidget();
}

// Each character to the widget that holds the focus when it is typed: the
// first one opens the cell's editor that takes the rest.
void kucaj(const QString& tekst)
{
    for (QChar c : tekst) {
        QTest::keyClicks(fokus(), QString(c));
        pusti();
    }
}

void taster(Qt::Key k)
{
    QTest::keyClick(fokus(), k);
    pusti();
}

void klik(QWidget* w)
{
    QVERIFY2(w && w->isVisible() && w->isEnabled(), w ? qPrintable(w->objectName()) : "no widget");
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    pusti();
}

void klikCelije(vrk::DataGrid* g, int red, int kolona)
{
    QTableView* v = g->view();
    const QModelIndex i = v->model()->index(red, kolona);
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::NoModifier, v->visualRect(i).center());
    pusti();
}

} // namespace tst_frmkasaunos_detail

using namespace tst_frmkasaunos_detail;
using vrk::retail::frmKasa;

class TstFrmKasaUnos : public QObject
{
    Q_OBJECT
    std::unique_ptr<vrk::test::KasaFixture> f;
    QPointer<frmKasa> w;

    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            return false;
        f = std::make_unique<vrk::test::KasaFixture>();
        if (!f->pripremiKasu(dialect))
            return false;
        vrk::app::appState().KorisnikId = 3;
        vrk::app::prava().PravoSuperuser = true;
        vrk::app::registrujMotor(vrk::app::Kontir::ime(), [] { return std::make_unique<KontirKnjizi>(); });
        return true;
    }
    // The window shown and in front, on its list.
    bool otvori()
    {
        w = new frmKasa;
        if (!w->Prikaz(0))
            return false;
        if (!QTest::qWaitFor([this] { return w && w->rs0 && !w->rs0->isFetching(); }, 5000))
            return false;
        w->resize(1200, 700);
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    QToolButton* dugme(const char* ime) { return w->Navigator->findChild<QToolButton*>(QLatin1String(ime)); }
    // The navigator's ">" until the document with that number is current.
    bool naDokument(int broj)
    {
        if (dugme("cmdPrvi")->isEnabled())
            klik(dugme("cmdPrvi"));
        for (int i = 0; i < 10 && w->rs0->value(QStringLiteral("Broj")).toInt() != broj; ++i)
            klik(dugme("cmdSledeci"));
        return w->rs0->value(QStringLiteral("Broj")).toInt() == broj;
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void cleanup()
    {
        if (w) {
            w->Navigator->setFormMode(vrk::RecordNavigator::BrowseMode);
            w->close();
            delete w.data();
        }
        vrk::app::odjaviMotor(vrk::app::Kontir::ime());
        vrk::app::prava() = vrk::app::PravaKorisnika{};
        f.reset();
    }

    // The item's code, Enter, then quantity, discount and price each
    // followed by Enter: every value lands in its own cell.
    void enterMovesFromCellToCell()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        QVERIFY(otvori());
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* g = w->grdStavke;
        klikCelije(g, 0, 0);
        kucaj(QStringLiteral("1"));
        QVERIFY(w->txtArtikal->isVisible());
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 3);
        // The line being typed shows its code and its item over the row
        // until the row is saved.
        const auto naslovi = [this] {
            return QStringList{w->txtArtikal->isVisible() ? w->txtArtikal->text().trimmed() : QStringLiteral("-"),
                               w->mskNaziv->isVisible() ? w->mskNaziv->text() : QStringLiteral("-")};
        };
        const QStringList kodINaziv{QStringLiteral("1"), QStringLiteral("Artikal 1 ()")};
        QCOMPARE(naslovi(), kodINaziv);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 4);
        QCOMPARE(naslovi(), kodINaziv);
        kucaj(QStringLiteral("10"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 5);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Return);
        // A click on the next row writes the line.
        klikCelije(g, 1, 0);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Rabat, Cena, Iznos FROM Izlaz WHERE Broj = 1")),
                 QStringList{QStringLiteral("1|2|10|3|6")});
        // The footer in the format of the grid's cells: 6.00 less 10 %.
        QCOMPARE(w->lblZbir->text(), QStringLiteral("5,40"));
        QCOMPARE(g->column(6)->footerText(), QStringLiteral("5,40"));
    }

    // A return typed with the main keyboard's "-" as the quantity's first
    // key keeps its sign; the keypad's "-" still clears the marks.
    void minusOfTheMainKeyboardStartsTheQuantity()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        QVERIFY(otvori());
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* g = w->grdStavke;
        klikCelije(g, 0, 0);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Return);
        QCOMPARE(g->currentColumn(), 3);
        QVERIFY(!g->isEditing());
        kucaj(QStringLiteral("-2"));
        QVERIFY(g->isEditing());
        taster(Qt::Key_Return);
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Return);
        klikCelije(g, 1, 0);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos FROM Izlaz WHERE Broj = 1")),
                 QStringList{QStringLiteral("1|-2|3|-6")});
    }

    // A receipt of a day whose takings are posted, for a superuser, who
    // may otherwise change any line not sent to the fiscal printer: "Stavke"
    // says the day is posted and opens the lines locked; a quantity typed
    // over the line, a new line below it, the Delete key and the
    // navigator's "Brisanje" change nothing, the last refused with the
    // delete's message.  The receipt keeps its line as it was.
    void postedDaysReceiptOpensItsLinesLocked()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        // The day's takings posted to the ledger by their key.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Iznos, IznosNS, Iznos0, "
                                                "Ukupno, Protokol, TKOk) VALUES ('02', '1', ?, 2, 2, 0, 0, 2, 40, 0)"),
                                 {QDate(2024, 5, 2)}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, RJ, Protokol) "
                                          "VALUES ('N1', 1, '5550', 2, 0, '02', 40)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Duguje, Potrazuje, RJ, Protokol) "
                                          "VALUES ('N1', 2, '5551', 0, 2, '02', 40)")}));
        QVERIFY(otvori());
        w->Navigator->setPermissions(true, true, true);
        const QString dan = MojModul::FormatDatum(QDate(2024, 5, 2)) + QStringLiteral(" obj.02");
        const QStringList menjati{QStringLiteral("Dokument nije moguće menjati jer je pazar dana %1 već proknjižen. "
                                                 "Prodaju ispravite povratom na neki kasniji dan.")
                                      .arg(dan)};
        const QStringList brisati{QStringLiteral("Dokument nije moguće brisati jer je pazar dana %1 već proknjižen. "
                                                 "Prodaju poništite povratom na neki kasniji dan.")
                                      .arg(dan)};
        const QString linija = QStringLiteral("1|1|2|2");
        const QString stavke = QStringLiteral("SELECT Sifra, Kolicina, Cena, Iznos FROM Izlaz WHERE Broj = 1");
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        QCOMPARE(f->messages.texts(), menjati);
        vrk::DataGrid* g = w->grdStavke;
        QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
        f->messages.clear();
        // A quantity typed over the line's.
        klikCelije(g, 0, 3);
        kucaj(QStringLiteral("5"));
        QVERIFY(!g->isEditing());
        taster(Qt::Key_Return);
        // A new line below the last one.
        klikCelije(g, 0, 0);
        taster(Qt::Key_Down);
        kucaj(QStringLiteral("2"));
        QVERIFY(!g->isEditing());
        taster(Qt::Key_Return);
        QCOMPARE(g->rowCount(), 1);
        // The line's delete.
        klikCelije(g, 0, 0);
        taster(Qt::Key_Delete);
        QCOMPARE(g->rowCount(), 1);
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(stavke), QStringList{linija});
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        // The receipt's delete, "Da" at any question.
        f->messages.answer(vrk::MsgYes);
        klik(dugme("cmdBrisanje"));
        QCOMPARE(f->messages.texts().filter(QStringLiteral("pazar dana")), brisati);
        QCOMPARE(f->redovi(QStringLiteral("SELECT Dokument FROM Izlaz0")), QStringList{QStringLiteral("R00001")});
        QCOMPARE(f->redovi(stavke), QStringList{linija});
        // Opened again, the lines are locked again with the same words.
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QCOMPARE(f->messages.texts(), menjati);
        QVERIFY(!g->allowAddNew() && !g->allowUpdate() && !g->allowDelete());
    }

    // A receipt whose lines could not be read when it was shown: "Stavke"
    // reads them again; while they still cannot be read the lines stay
    // closed with a message, so that no line is typed into nothing.
    void unreadLinesAreReadAgainOrRefused()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {{1, 3, 2}}));
        QVERIFY(otvori());
        QVERIFY(naDokument(1));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Izlaz RENAME TO IzlazX")}));
        QVERIFY(naDokument(2));
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QVERIFY2(!f->messages.texts().isEmpty()
                     && f->messages.texts().last().startsWith(
                         QStringLiteral("Stavke dokumenta nisu pročitane, pokušajte ponovo.\n")),
                 qPrintable(f->messages.texts().join(u'|')));
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE IzlazX RENAME TO Izlaz")}));
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->grdStavke->rowCount(), 1);
        QCOMPARE(w->grdStavke->column(3)->value().toDouble(), 3.0);
    }

    // "Novi" whose number's answer is lost with the connection, and no
    // session for 3 s: the window stays on the receipt it showed, browsing,
    // with the connection's words, never in entry without a number; "Novi"
    // once the server is back starts a whole new receipt.
    void newReceiptWhoseNumberIsLost()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 2}}));
        vrk::test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(vrk::test::postgresServerSpec(), &why), qPrintable(why));
        auto spec = vrk::ado::ConnectionSpec::parse(vrk::db::runState().KonekcijaBaze);
        spec.host = proxy.host();
        vrk::db::runState().KonekcijaBaze = spec.render();
        QVERIFY(otvori());
        QVERIFY(naDokument(1));
        f->messages.clear();
        proxy.cutAt(QByteArrayLiteral("FROM Autoinc WHERE Tabela"), vrk::test::CuttingProxy::Cut::AfterAnswer, 3000);
        klik(dugme("cmdNovi"));
        QVERIFY(proxy.cutDone());
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 1);
        QCOMPARE(w->rs0->value(QStringLiteral("Dokument")).toString(), QStringLiteral("R00001"));
        QVERIFY2(f->messages.texts().size() == 1
                     && f->messages.texts().first().startsWith(QStringLiteral("Greska u azuriranju tabele\nVeza sa serverom")),
                 qPrintable(f->messages.texts().join(u'|')));
        QTest::qWait(3500);
        f->messages.clear();
        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::EntryMode));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 2);
        QVERIFY(!w->rs0->value(QStringLiteral("Dokument")).toString().isEmpty());
        QVERIFY(!w->rs0->value(QStringLiteral("Objekat")).toString().trimmed().isEmpty());
        klik(dugme("cmdOdustani"));
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 1);
    }

    // The totals frame shows the document in front: its own total in the
    // program's money format, nothing of the previous one on a new
    // document, and a posted sale's total once the list is back.
    void totalsOfTheCurrentDocument()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99, 10}, {2, 1, 1.0, 0, 0}}));
        QVERIFY(f->kasa(2, QStringLiteral("R00002"), 205, {{1, 1000, 1.2345}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = 1 WHERE Broj = 2")}));
        QVERIFY(otvori());
        const struct
        {
            int broj;
            const char *ukupno, *oznaceno;
        } slucajevi[] = {{1, "4,58", "3,58"}, {2, "1.234,50", "1.234,50"}};
        for (const auto& s : slucajevi) {
            QVERIFY(naDokument(s.broj));
            QCOMPARE(w->lblZbir->text(), QLatin1String(s.ukupno));
            QCOMPARE(w->lblZbir1->text(), QLatin1String(s.oznaceno));
        }

        // A new document has no lines: no total of the one before.
        QVERIFY(naDokument(1));
        klik(dugme("cmdNovi"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::EntryMode));
        QCOMPARE(w->lblZbir->text(), QStringLiteral("0,00"));
        QCOMPARE(w->lblZbir1->text(), QStringLiteral("0,00"));
        klik(dugme("cmdOdustani"));
        QCOMPARE(w->lblZbir->text(), QStringLiteral("4,58"));

        // Posting the sale with "Knjiži": the list is read again and the
        // sale shows its own total.
        f->messages.answer(vrk::MsgYes);
        klik(w->cmdUpis);
        QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        pusti();
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);
        QCOMPARE(w->rs0->value(QStringLiteral("Broj")).toInt(), 1);
        QVERIFY(w->lblKnjizeno->isVisible());
        QCOMPARE(w->lblZbir->text(), QStringLiteral("4,58"));
        QCOMPARE(w->lblZbir1->text(), QStringLiteral("3,58"));
    }

    // "Izmena", a description typed, "Upis": stored, on a sale posted or
    // not, and the box shows what was stored.
    void headerChangeIsStored_data()
    {
        QTest::addColumn<int>("knjizeno");
        QTest::addColumn<bool>("ovde");
        QTest::newRow("not posted") << 0 << false;
        QTest::newRow("posted") << 1 << false;
        QTest::newRow("posted in the window") << 1 << true;
    }
    void headerChangeIsStored()
    {
        QFETCH(int, knjizeno);
        QFETCH(bool, ovde);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 1.99}}));
        if (!ovde)
            QVERIFY(f->izvrsi({QStringLiteral("UPDATE Izlaz0 SET Knjizeno = %1, Protokol = 40").arg(knjizeno)}));
        QVERIFY(otvori());
        if (ovde) {
            f->messages.answer(vrk::MsgYes);
            klik(w->cmdUpis);
            QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
            pusti();
            QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);
            f->messages.clear();
        }
        klik(dugme("cmdIzmena"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::EntryMode));
        klik(w->txtZagl[5]);
        w->txtZagl[5]->selectAll();
        kucaj(QStringLiteral("Petar Petrovic"));
        klik(dugme("cmdUpis"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->redovi(QStringLiteral("SELECT TekstPre, Knjizeno FROM Izlaz0 WHERE Broj = 1")),
                 QStringList{QStringLiteral("Petar Petrovic|%1").arg(knjizeno)});
        QCOMPARE(w->txtZagl[5]->text(), QStringLiteral("Petar Petrovic"));
        // The next document and back: the box reads the stored row.
        QVERIFY(naDokument(1));
        QCOMPARE(w->txtZagl[5]->text(), QStringLiteral("Petar Petrovic"));
    }

    // A till that posts its receipt as its lines close: the line still
    // being typed (its quantity in the cell's editor) is written first, so
    // the posted sale, the stock and the ledger's amount all carry it; a
    // line the till refuses (no stock for it) keeps the lines open and
    // nothing is posted.
    void lineBeingTypedIsInTheReceiptPostedAsTheLinesClose_data()
    {
        QTest::addColumn<bool>("naStanju");
        QTest::newRow("upisana") << true;
        QTest::newRow("odbijena") << false;
    }
    void lineBeingTypedIsInTheReceiptPostedAsTheLinesClose()
    {
        QFETCH(bool, naStanju);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("ZabranaIzmena"), -1);
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 3.0}}));
        if (naStanju)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 2, 4, 10)")}));
        KontirKnjizi::knjizeno().clear();
        const QString pre = f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '02' AND Sifra = 2"));
        QVERIFY(otvori());
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* g = w->grdStavke;
        klikCelije(g, g->rowCount(), 0);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("3"));
        QVERIFY(g->isEditing());
        klik(dugme("cmdStavke"));
        QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        const QString posle = f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '02' AND Sifra = 2"));
        if (!naStanju) {
            QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate dovoljno na zalihama")});
            QCOMPARE(f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Izlaz0 WHERE Broj = 1")), 0);
            QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra FROM Izlaz WHERE Broj = 1")), QStringList{QStringLiteral("1")});
            QCOMPARE(posle, pre);
            QVERIFY(KontirKnjizi::knjizeno().isEmpty());
            QVERIFY(g->isAncestorOf(QApplication::focusWidget()));
        } else {
            QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Izlaz WHERE Broj = 1 ORDER BY RedBroj")),
                     (QStringList{QStringLiteral("1|2"), QStringLiteral("2|3")}));
            QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);
            QCOMPARE(posle.toDouble(), pre.toDouble() - 3);
            const vrk::Money ukupno =
                MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = 1")));
            QVERIFY(ukupno > vrk::Money::fromDouble(6.0));
            QCOMPARE(KontirKnjizi::knjizeno().size(), 1);
            QCOMPARE(KontirKnjizi::knjizeno().first().toString(2), ukupno.toString(2));
        }
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("ZabranaIzmena"), 0);
    }

    // "Knjiži" clicked (or its key pressed) in the lines, with a line in its
    // cell's editor: the line is written first and posted with the receipt;
    // one the till refuses (no stock row, so no price) keeps the posting
    // back, the cell open; one over its stock is written after its warning
    // and the receipt waits for the next "Knjiži", by the mouse and the key.
    void lineBeingTypedIsWrittenBeforeKnjizi_data()
    {
        QTest::addColumn<int>("zalihe");
        QTest::addColumn<bool>("tasterom");
        QTest::newRow("upisana") << 10 << false;
        QTest::newRow("upisana, Alt+K") << 10 << true;
        QTest::newRow("odbijena") << -1 << false;
        QTest::newRow("preko zaliha") << 1 << false;
        QTest::newRow("preko zaliha, Alt+K") << 1 << true;
    }
    void lineBeingTypedIsWrittenBeforeKnjizi()
    {
        QFETCH(int, zalihe);
        QFETCH(bool, tasterom);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 3.0}}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 1, 3, 10)")}));
        if (zalihe >= 0)
            QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 2, 4, %1)")
                                   .arg(zalihe)}));
        KontirKnjizi::knjizeno().clear();
        QVERIFY(otvori());
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* g = w->grdStavke;
        // A line written first: the till offers its "Knjiži" in the lines.
        klikCelije(g, g->rowCount(), 0);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("1"));
        taster(Qt::Key_Down);
        QVERIFY(w->cmdUpis->isEnabled());
        klikCelije(g, g->rowCount(), 0);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("3"));
        QVERIFY(g->isEditing());
        const auto knjizi = [&] {
            if (tasterom) {
                // Through the window, as the keyboard sends it: a mnemonic
                // is a shortcut, which a key sent to a widget skips.
                QWidget* prozor = fokus()->window();
                prozor->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(prozor));
                QTest::keyClick(prozor->windowHandle(), Qt::Key_K, Qt::AltModifier);
                // The button's key presses it as a click shown for a moment.
                QTest::qWait(300);
                pusti();
            } else {
                klik(w->cmdUpis);
            }
            QVERIFY(QTest::qWaitFor([this] { return !w->rs0 || !w->rs0->isFetching(); }, 5000));
        };
        const auto proknjizen = [&] {
            QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Izlaz WHERE Broj = 1 ORDER BY RedBroj")),
                     (QStringList{QStringLiteral("1|2"), QStringLiteral("1|1"), QStringLiteral("2|3")}));
            QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Izlaz0 WHERE Broj = 1")), 1);
            const vrk::Money ukupno =
                MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = 1")));
            QCOMPARE(KontirKnjizi::knjizeno().size(), 1);
            QCOMPARE(KontirKnjizi::knjizeno().first().toString(2), ukupno.toString(2));
        };
        f->messages.clear();
        knjizi();
        if (zalihe < 0) {
            QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Nemate dovoljno na zalihama")});
            QCOMPARE(f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Izlaz0 WHERE Broj = 1")), 0);
            QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra FROM Izlaz WHERE Broj = 1 ORDER BY RedBroj")),
                     (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
            QVERIFY(KontirKnjizi::knjizeno().isEmpty());
            QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        } else if (zalihe < 3) {
            // Written after its warning, not posted: the cashier has read it.
            QCOMPARE(f->messages.texts().join(QLatin1Char('|')), QStringLiteral("Nemate dovoljno na zalihama"));
            QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Izlaz WHERE Broj = 1 ORDER BY RedBroj")),
                     (QStringList{QStringLiteral("1|2"), QStringLiteral("1|1"), QStringLiteral("2|3")}));
            QCOMPARE(f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Izlaz0 WHERE Broj = 1")), 0);
            QVERIFY(KontirKnjizi::knjizeno().isEmpty());
            QVERIFY(!g->hasPendingLine());
            f->messages.clear();
            knjizi();
            QVERIFY2(!f->messages.texts().contains(QStringLiteral("Nemate dovoljno na zalihama")),
                     qPrintable(f->messages.texts().join(QLatin1Char('|'))));
            proknjizen();
        } else {
            proknjizen();
        }
    }

    // A line typed into a receipt (a new one, or a stored one's quantity
    // changed), the answer to its write's COMMIT lost after the server
    // committed, with no session for longer than the reopen's tries: the
    // cashier is told it is not known whether the line was written, and the
    // lines stay open; closing them again while the server cannot be asked
    // says so again and keeps them open.  Closing them once the server is
    // back is told the line was saved, writes nothing twice, posts the
    // receipt as the lines close, and the grid shows the lines as stored:
    // their items' code, name and unit.
    void lineWhoseCommitAnswerIsLost_data()
    {
        QTest::addColumn<bool>("novi");
        QTest::newRow("new line") << true;
        QTest::newRow("changed line") << false;
    }
    void lineWhoseCommitAnswerIsLost()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect != 3)
            QSKIP("server sessions only");
        QFETCH(bool, novi);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        const vrk::ado::WaitLimits bile = vrk::ado::waitLimits();
        vrk::ado::WaitLimits kratko = bile;
        kratko.reopenSeconds = 2;
        vrk::ado::setWaitLimits(kratko);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("ZabranaIzmena"), -1);
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Jm = 'kom'"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 1, 3, 10)"),
                           QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 2, 4, 10)")}));
        QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 2, 3.0}}));
        vrk::test::CuttingProxy proxy;
        QString why;
        QVERIFY2(proxy.start(vrk::test::postgresServerSpec(), &why), qPrintable(why));
        auto spec = vrk::ado::ConnectionSpec::parse(vrk::db::runState().KonekcijaBaze);
        spec.host = proxy.host();
        vrk::db::runState().KonekcijaBaze = spec.render();
        QVERIFY(otvori());
        QVERIFY(naDokument(1));
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* g = w->grdStavke;
        if (novi) {
            klikCelije(g, g->rowCount(), 0);
            kucaj(QStringLiteral("2"));
            taster(Qt::Key_Return);
            kucaj(QStringLiteral("3"));
        } else {
            klikCelije(g, 0, 3);
            kucaj(QStringLiteral("5"));
        }
        const QStringList stavke = novi ? QStringList{QStringLiteral("1|2"), QStringLiteral("2|3")}
                                        : QStringList{QStringLiteral("1|5")};
        // The grid's cells of every line: its item's code, name and unit
        // beside the quantity.
        const auto celijeRedova = [&] {
            QStringList redovi;
            QAbstractItemModel* m = g->view()->model();
            for (int red = 0; red < g->rowCount(); ++red) {
                QStringList celije;
                for (int k = 0; k < 4; ++k)
                    celije << m->index(red, k).data().toString();
                redovi << celije.join(u'|');
            }
            return redovi;
        };
        QStringList ocekivano;
        for (int red = 0; red < stavke.size(); ++red)
            ocekivano << QStringLiteral("%1|Artikal %1|kom|%2,00").arg(red + 1).arg(stavke[red].section(u'|', 1));
        f->messages.clear();
        proxy.cutAt(QByteArrayLiteral("COMMIT"), vrk::test::CuttingProxy::Cut::AfterAnswer, 6000);
        klik(dugme("cmdStavke"));
        QVERIFY(proxy.cutDone());
        QVERIFY2(f->messages.texts() == QStringList{vrk::ado::Connection::lostWriteText()},
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        // The line waiting to be told what became of it shows whole.
        QCOMPARE(celijeRedova(), ocekivano);
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QVERIFY2(f->messages.texts() == QStringList{vrk::ado::Connection::stillUnknownText()},
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        QCOMPARE(celijeRedova(), ocekivano);
        QTest::qWait(6000);
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QVERIFY(QTest::qWaitFor([this] { return w->rs0 && !w->rs0->isFetching(); }, 5000));
        QCOMPARE(f->messages.texts(), QStringList{vrk::ado::Connection::alreadySavedText()});
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Izlaz WHERE Broj = 1 ORDER BY RedBroj")), stavke);
        QCOMPARE(celijeRedova(), ocekivano);
        // The receipt is posted as its lines close, with the line once.
        QCOMPARE(f->broj(QStringLiteral("SELECT COALESCE(Knjizeno, 0) FROM Izlaz0 WHERE Broj = 1")), 1);
        const QStringList zalihe = novi ? QStringList{QStringLiteral("1|8"), QStringLiteral("2|7")}
                                        : QStringList{QStringLiteral("1|5"), QStringLiteral("2|10")};
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Zalihe FROM Stanje WHERE Objekat = '02' ORDER BY Sifra")), zalihe);
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Kasa"), QStringLiteral("ZabranaIzmena"), 0);
        vrk::ado::setWaitLimits(bile);
    }

    // Another till stores a line into the same receipt, or changes the
    // quantity of one, while its lines are open here, and the cashier types
    // a line of his own: as the lines close, the grid shows the receipt as
    // stored, and its totals frame the stored total.
    void linesOfAnotherTillShowAsTheLinesClose_data()
    {
        QTest::addColumn<bool>("nova");
        QTest::newRow("a line stored") << true;
        QTest::newRow("a line changed") << false;
    }
    void linesOfAnotherTillShowAsTheLinesClose()
    {
        QFETCH(bool, nova);
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        if (nova)
            QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205));
        else
            QVERIFY(f->kasa(1, QStringLiteral("R00001"), 205, {{1, 1, 5.0}}));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Cena, Zalihe) VALUES ('02', 2, 4, 10)")}));
        QVERIFY(otvori());
        QVERIFY(naDokument(1));
        klik(dugme("cmdStavke"));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::LinesMode));
        vrk::DataGrid* g = w->grdStavke;
        QVERIFY(f->izvrsi({nova ? QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, "
                                                 "Stopa, Tarifa, OKup) VALUES (1, 9, 1, 1, 5, 0, 5, 21, 'P1', 1)")
                                : QStringLiteral("UPDATE Izlaz SET Kolicina = 4, Iznos = 20 WHERE Broj = 1 AND RedBroj = 1")}));
        klikCelije(g, g->rowCount(), 0);
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Return);
        kucaj(QStringLiteral("3"));
        f->messages.clear();
        klik(dugme("cmdStavke"));
        QVERIFY2(f->messages.texts().isEmpty(), qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(w->Navigator->formMode(), int(vrk::RecordNavigator::BrowseMode));
        const QStringList stavke{nova ? QStringLiteral("1|1") : QStringLiteral("1|4"), QStringLiteral("2|3")};
        QCOMPARE(f->redovi(QStringLiteral("SELECT Sifra, Kolicina FROM Izlaz WHERE Broj = 1 ORDER BY Sifra")), stavke);
        QStringList prikazano;
        for (int r = 0; r < g->rowCount(); ++r)
            prikazano << g->view()->model()->index(r, 0).data().toString() + u'|'
                             + MojModul::NzIznos(g->view()->model()->index(r, 3).data(Qt::EditRole)).toString(0);
        prikazano.sort();
        QCOMPARE(prikazano, stavke);
        const vrk::Money ukupno =
            MojModul::NzIznos(f->con().scalar(QStringLiteral("SELECT SUM(Iznos) FROM Izlaz WHERE Broj = 1")));
        QCOMPARE(MojModul::NzIznos(g->column(6)->footerText()).toString(2), ukupno.toString(2));
    }

    // The shift typed into its box shows in the up-down beside it, whose
    // arrows then step on from there.
    void shiftUpDownFollowsItsBox()
    {
        if (!pripremi())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        vrk::retail::frmKasaKraj d;
        d.Form_Load();
        d.show();
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        klik(d.txtSmena);
        QCOMPARE(d.txtSmena->text(), QStringLiteral("0"));
        taster(Qt::Key_End);
        taster(Qt::Key_Backspace);
        kucaj(QStringLiteral("1"));
        QCOMPARE(d.txtSmena->text(), QStringLiteral("1"));
        QCOMPARE(d.UpDown1->value(), 1);
        QCOMPARE(d.smena(), 1);
        // The up arrow goes from the shift typed to the next one.
        klik(d.UpDown1);
        QTest::keyClick(d.UpDown1, Qt::Key_Up);
        QCOMPARE(d.txtSmena->text(), QStringLiteral("2"));
        QCOMPARE(d.smena(), 2);
        // A shift above three puts 0 back into the box and the up-down.
        klik(d.txtSmena);
        taster(Qt::Key_End);
        taster(Qt::Key_Backspace);
        kucaj(QStringLiteral("7"));
        QCOMPARE(d.txtSmena->text(), QStringLiteral("0"));
        QCOMPARE(d.UpDown1->value(), 0);
    }
};

VRK_TEST_MAIN(TstFrmKasaUnos)
#include "tst_frmkasaunos.moc"
