// The fiscalised service-invoice form saving and changing its documents, on
// both databases and driven as a user drives it: the year of a head, the
// type of a new one, the lock on a fiscalised head's number, type and
// lines (also for a head the fiscalisation program took while it was on
// screen), the credit note's picker after a save, the cell checks of the
// line grid and its keys.
#include "testsupport/TestMain.h"
#include "invoicing/service/frmFakturaUslugeEfi.h"
#include "goods/tests/GridUnos.h"
#include "invoicing/service/tests/UslugeFixture.h"
#include "invoicing/service/tests/UslugeUnos.h"

#include "companions/support/Fiskalizacija.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace vrk;
using invoicing::frmFakturaUsluge;
using invoicing::frmFakturaUslugeEfi;
using test::usluge::klik;

namespace tst_uslugefiskalnabrava_detail {

const QString kBrava = QStringLiteral("DOKUMENT JE FISKALIZOVAN I ZAKLJUCEN I NISU DOZVOLJENE IZMJENE!!!");

QToolButton* dugme(frmFakturaUsluge* forma, const char* ime)
{
    auto* b = forma->Navigator->findChild<QToolButton*>(QLatin1String(ime));
    if (!b)
        qFatal("no button %s", ime);
    return b;
}

void otkucaj(QLineEdit* box, const QString& tekst)
{
    box->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, tekst);
    QTest::keyClick(box, Qt::Key_Tab);
}

// "Rabati" chosen from the invoice menu with the mouse.
void klikniRabati(frmFakturaUslugeEfi* forma)
{
    QTest::mouseClick(forma->meni, Qt::LeftButton, {}, forma->meni->actionGeometry(forma->mnuRacun->menuAction()).center());
    if (QTest::qWaitFor([&] { return forma->mnuRacun->isVisible(); }, 2000)) {
        QTest::mouseClick(forma->mnuRacun, Qt::LeftButton, {}, forma->mnuRacun->actionGeometry(forma->mnuRabati).center());
        (void)QTest::qWaitFor([&] { return !forma->mnuRacun->isVisible(); }, 2000);
    }
    QCoreApplication::processEvents();
}

void obradiDogadjaje()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace tst_uslugefiskalnabrava_detail

using namespace tst_uslugefiskalnabrava_detail;

class TstUslugeFiskalnaBrava : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::UslugeFixture> f;
    QList<QPointer<frmFakturaUsluge>> forme;
    QVariantList picker;
    int pickerPozvan = 0;
    int m_dialect = -1;
    QString m_konekcija;

    frmFakturaUslugeEfi* otvori()
    {
        auto* forma = qobject_cast<frmFakturaUslugeEfi*>(
            test::usluge::otvori(forme, 229, QStringLiteral("frmFakturaUslugeEfi")));
        if (forma)
            forma->show();
        return forma;
    }
    static bool naDokument(frmFakturaUsluge* forma, const char* dokument)
    {
        const bool ok = forma->rs0->find(QStringLiteral("Dokument = '%1'").arg(QLatin1String(dokument)), 0,
                                         ado::SearchDirection::Forward, ado::FindStart::First);
        QCoreApplication::processEvents();
        return ok;
    }
    QString jedan(const QString& sql, const QVariantList& p = {}) { return f->con().scalar(sql, p).toString(); }
    QString stanjeStavki(int broj)
    {
        QStringList s;
        ado::Recordset rs;
        if (rs.open(QStringLiteral("SELECT RedBroj, Kolicina, Cena, Opis FROM RacunU WHERE Broj = ? ORDER BY RedBroj"),
                    f->con(), ado::CursorType::Static, ado::LockType::ReadOnly, {broj}))
            for (; !rs.eof(); rs.moveNext())
                s << QStringLiteral("%1:%2x%3 %4")
                         .arg(rs.value(0).toString(), QString::number(rs.value(1).toDouble()),
                              QString::number(MojModul::NzBroj(rs.value(2))), MojModul::NzTekst(rs.value(3)));
        return s.join(u'|');
    }
    void prava(int nivo)
    {
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([nivo](const QString& k, int n) { return k == QLatin1String("FinFakture") && n <= nivo; });
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase()
    {
        frmFakturaUslugeEfi::registruj();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // The book is made again only when the database changes.
        if (dialect != m_dialect || !f) {
            f.reset();
            m_dialect = dialect;
            auto nova = std::make_unique<test::UslugeFixture>();
            if (!nova->open(dialect))
                QSKIP("database not available");
            f = std::move(nova);
            app::prava().PravoSuperuser = true;
            QVERIFY(f->pripremiUsluge());
            QVERIFY(f->con().execute(QStringLiteral("CREATE TABLE Fiskalizacija (Id INTEGER)")));
            // The storno takes its number from the table counters.
            QVERIFY(f->napravi({QStringLiteral("Autoinc")}));
            for (int p : {238, 239})
                if (const auto* r = db::templates::standardnaPromena(p))
                    QVERIFY(db::upisiVrstuPromene(f->con(), *r));
        }
        // The picker stands aside: the test notes what it was given.
        app::registrujFormu(QStringLiteral("frmIkofReference"), [this](const QVariantList& a, bool) {
            picker = a;
            ++pickerPozvan;
            return app::Ishod::ok();
        });
        picker.clear();
        pickerPozvan = 0;
        m_konekcija = db::runState().KonekcijaBaze;
        app::prava().PravoSuperuser = true;
        app::appState().Godina = QStringLiteral("2024");
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RacunU"), QStringLiteral("DELETE FROM RacunU0")}));
        QVERIFY(f->glavaUsluge(1, "U1", 229, QDate(2024, 3, 1), "40", "0001", 0, QStringLiteral("JIKR-1")));
        QVERIFY(f->stavkaUsluge(1, 1, 2, "10", 21));
        QVERIFY(f->glavaUsluge(2, "U2", 229, QDate(2024, 3, 2), "40", "0002"));
        QVERIFY(f->stavkaUsluge(2, 1, 3, "10", 21));
        f->messages.clear();
        app::statusText(QString());
    }
    void cleanup()
    {
        frmFakturaUslugeEfi::probaUpisa = {};
        test::usluge::zatvori(forme);
        app::opcije().OpcijaOmra = false;
        app::opcije().BrojacObjekatPrefix = false;
        db::runState().KonekcijaBaze = m_konekcija;
    }
    void cleanupTestCase() { f.reset(); }

    // A head of another year is not saved; the message names the year.
    void godinaDokumenta()
    {
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        klik(dugme(forma, "cmdIzmena"));
        otkucaj(forma->mskDatum[0], QStringLiteral("05.01.2023"));
        klik(dugme(forma, "cmdUpis"));
        QVERIFY(f->messages.shown().size() >= 1);
        QCOMPARE(f->messages.last().text, QStringLiteral("Neispravan datum! Datum mora biti u godini 2024"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Greška kod unosa"));
        QCOMPARE(f->messages.last().style & 0x70, int(MsgExclamation));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(QStringLiteral("SELECT Datum FROM RacunU0 WHERE Broj = 2"))),
                 QDate(2024, 3, 2));
    }

    // The lines of a fiscalised head: read-only without the change right;
    // with it only the text, location, account and analytic code, and no
    // line comes or goes.  The next plain head clears the text, another
    // status text stays.
    void brava_data()
    {
        QTest::addColumn<int>("nivo");
        // Without the change right the lines do not open at all.
        QTest::newRow("pravo izmene") << 3;
        QTest::newRow("pravo brisanja") << 4;
    }
    void brava()
    {
        QFETCH(int, nivo);
        prava(nivo);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U1"));
        klik(dugme(forma, "cmdStavke"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::LinesMode));
        DataGrid* g = forma->grdStavke;
        QCOMPARE(app::statusPanel()->text(), kBrava);
        QVERIFY(forma->lblFiskal->isVisibleTo(forma));
        QVERIFY(!g->allowAddNew() && !g->allowDelete());
        QCOMPARE(g->allowUpdate(), nivo >= 3);
        if (nivo >= 3) {
            QStringList otkljucane;
            for (int k = 0; k <= 13; ++k)
                if (g->column(k)->isVisible() && !g->column(k)->isLocked())
                    otkljucane << QString::number(k);
            QCOMPARE(otkljucane, (QStringList{"1", "11", "12", "13"}));
        }
        QVERIFY(!g->column(6)->allowFocus() && !g->column(8)->allowFocus());
        klik(dugme(forma, "cmdStavke"));
        QVERIFY(naDokument(forma, "U2"));
        klik(dugme(forma, "cmdStavke"));
        QCOMPARE(app::statusPanel()->text(), QString());
        QVERIFY(!g->column(3)->isLocked());
        QVERIFY(g->allowAddNew());
        klik(dugme(forma, "cmdStavke"));
        app::statusText(QStringLiteral("drugi tekst"));
        klik(dugme(forma, "cmdStavke"));
        QCOMPARE(app::statusPanel()->text(), QStringLiteral("drugi tekst"));
    }

    // Editing a fiscalised head: its type list is locked, its number and
    // partner boxes read-only and shown without a selection; the next
    // plain head's are editable.
    void izmenaGlave()
    {
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U1"));
        klik(dugme(forma, "cmdIzmena"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QVERIFY(!forma->cboPromena->isEnabled());
        for (int i : {0, 1}) {
            forma->txtZagl[size_t(i)]->setFocus();
            QCoreApplication::processEvents();
            QVERIFY(forma->txtZagl[size_t(i)]->isReadOnly());
            QVERIFY(!forma->txtZagl[size_t(i)]->hasSelectedText());
        }
        forma->txtZagl[2]->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!forma->txtZagl[2]->isReadOnly());
        klik(dugme(forma, "cmdOdustani"));
        QVERIFY(naDokument(forma, "U2"));
        klik(dugme(forma, "cmdIzmena"));
        QVERIFY(forma->cboPromena->isEnabled());
        for (int i : {0, 1}) {
            forma->txtZagl[size_t(i)]->setFocus();
            QCoreApplication::processEvents();
            QVERIFY(!forma->txtZagl[size_t(i)]->isReadOnly());
        }
        klik(dugme(forma, "cmdOdustani"));
    }

    // The fiscalisation program takes U2 while it is on screen: a line
    // changed, the number changed and a delete are refused, the book as
    // it was.  A line saved before the run went with it.
    void fiskalizovanaUmedjuvremenu()
    {
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QVERIFY(test::kucajUCeliju(g, 0, 3, QStringLiteral("4")));
        g->commitRow();
        QCoreApplication::processEvents();
        QCOMPARE(stanjeStavki(2), QStringLiteral("1:4x10 usluga"));
        const auto r = companions::fiskalizuj(f->con(), QStringLiteral("USL"), QStringLiteral("U2"));
        QVERIFY2(r.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(r.greska));
        QVERIFY(test::kucajUCeliju(g, 0, 3, QStringLiteral("7")));
        g->commitRow();
        QCoreApplication::processEvents();
        QCOMPARE(stanjeStavki(2), QStringLiteral("1:4x10 usluga"));
        QCOMPARE(app::statusPanel()->text(), kBrava);
        // The text of the line may still change.
        forma->OtkaziIzmenuStavke();
        QVERIFY(test::kucajUCeliju(g, 0, 1, QStringLiteral("opis")));
        g->commitRow();
        QCoreApplication::processEvents();
        QCOMPARE(stanjeStavki(2), QStringLiteral("1:4x10 opis"));
        klik(dugme(forma, "cmdStavke"));

        klik(dugme(forma, "cmdIzmena"));
        otkucaj(forma->txtZagl[0], QStringLiteral("U2X"));
        klik(dugme(forma, "cmdUpis"));
        QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 2")), QStringLiteral("U2"));
        QVERIFY(f->messages.texts().contains(kBrava));
        klik(dugme(forma, "cmdOdustani"));
        forma->Navigator->setFormMode(RecordNavigator::BrowseMode);

        // One discount for every line: none on a fiscalised invoice.
        QVERIFY(naDokument(forma, "U2"));
        f->messages.answerText(QStringLiteral("5"));
        klikniRabati(forma);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT SUM(Rabat) FROM RacunU WHERE Broj = 2")).toDouble(), 0.0);

        f->messages.clear();
        // "Da" to the delete, "Ne" to the storno it offers instead.
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        klik(dugme(forma, "cmdBrisanje"));
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Brisanje zapisa iz tabele"));
        QVERIFY2(f->messages.texts().value(1).startsWith(QStringLiteral("Dokument nije moguće brisati jer je već FISKALIZOVAN")),
                 qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), QStringLiteral("2"));
        QCOMPARE(stanjeStavki(2), QStringLiteral("1:4x10 opis"));
    }

    // The fiscalisation program takes U2 while its lines are open: a line
    // added or deleted is refused by the write itself, the status bar says
    // why and the grid shows the book's lines again.
    void utrkaStavki_data()
    {
        QTest::addColumn<bool>("nova");
        QTest::newRow("nova stavka") << true;
        QTest::newRow("brisanje stavke") << false;
    }
    void utrkaStavki()
    {
        QFETCH(bool, nova);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QVERIFY(g->allowAddNew() && g->allowDelete());
        const auto r = companions::fiskalizuj(f->con(), QStringLiteral("USL"), QStringLiteral("U2"));
        QVERIFY2(r.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(r.greska));
        if (nova) {
            test::klikniCeliju(g, g->rowCount(), 0);
            QTest::keyClicks(g->view(), QStringLiteral("A"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            obradiDogadjaje();
            g->commitRow();
        } else {
            test::klikniCeliju(g, 0, 1);
            QTest::keyClick(g->view(), Qt::Key_Delete);
        }
        obradiDogadjaje();
        QCOMPARE(stanjeStavki(2), QStringLiteral("1:3x10 usluga"));
        QCOMPARE(app::statusPanel()->text(), kBrava);
        QCOMPARE(forma->rs1->recordCount(), 1);
        QCOMPARE(f->messages.shown().size(), 0);
    }

    // A write holds the head until it commits: the fiscalisation program
    // started meanwhile on another connection cannot take the head, the
    // write goes in whole, and the next run fiscalises the head with it.
    void fiskalizacijaCekaUpis_data()
    {
        QTest::addColumn<bool>("stavka");
        QTest::newRow("stavka") << true;
        QTest::newRow("broj dokumenta") << false;
    }
    void fiskalizacijaCekaUpis()
    {
        QFETCH(bool, stavka);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        QList<companions::RezultatFiskalizacije::Ishod> zaVremeUpisa;
        const int timeout = f->con().commandTimeout();
        frmFakturaUslugeEfi::probaUpisa = [&](frmFakturaUslugeEfi::TrenutakUpisa t) {
            if (t != frmFakturaUslugeEfi::TrenutakUpisa::PodBravom)
                return;
            f->con().setCommandTimeout(1);
            zaVremeUpisa << companions::fiskalizuj(f->con(), QStringLiteral("USL"), QStringLiteral("U2")).ishod;
            f->con().setCommandTimeout(timeout);
        };
        QString dokument = QStringLiteral("U2");
        if (stavka) {
            klik(dugme(forma, "cmdStavke"));
            QVERIFY(test::kucajUCeliju(forma->grdStavke, 0, 3, QStringLiteral("4")));
            forma->grdStavke->commitRow();
            obradiDogadjaje();
            QCOMPARE(stanjeStavki(2), QStringLiteral("1:4x10 usluga"));
        } else {
            klik(dugme(forma, "cmdIzmena"));
            otkucaj(forma->txtZagl[0], QStringLiteral("U2X"));
            klik(dugme(forma, "cmdUpis"));
            dokument = QStringLiteral("U2X");
            QCOMPARE(jedan(QStringLiteral("SELECT Dokument FROM RacunU0 WHERE Broj = 2")), dokument);
        }
        frmFakturaUslugeEfi::probaUpisa = {};
        QCOMPARE(zaVremeUpisa, QList{companions::RezultatFiskalizacije::Ishod::Odbijen});
        QVERIFY(!invoicing::jeFiskalizovan(f->con().scalar(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = 2"))));
        const auto posle = companions::fiskalizuj(f->con(), QStringLiteral("USL"), dokument);
        QVERIFY2(posle.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(posle.greska));
        QCOMPARE(stanjeStavki(2), stavka ? QStringLiteral("1:4x10 usluga") : QStringLiteral("1:3x10 usluga"));
    }

    // The form has decided on the write (the discount entered, the delete
    // allowed by the engine) when the fiscalisation program takes the head:
    // the write's own transaction refuses, the book as it was.
    void fiskalizovanaPreTransakcije_data()
    {
        QTest::addColumn<bool>("brisanje");
        QTest::newRow("rabati") << false;
        QTest::newRow("brisanje") << true;
    }
    void fiskalizovanaPreTransakcije()
    {
        QFETCH(bool, brisanje);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        QString greska;
        frmFakturaUslugeEfi::probaUpisa = [&](frmFakturaUslugeEfi::TrenutakUpisa t) {
            if (t == frmFakturaUslugeEfi::TrenutakUpisa::PreTransakcije)
                greska = companions::fiskalizuj(f->con(), QStringLiteral("USL"), QStringLiteral("U2")).greska;
        };
        if (brisanje) {
            klik(dugme(forma, "cmdBrisanje"));
        } else {
            f->messages.answerText(QStringLiteral("5"));
            klikniRabati(forma);
        }
        QVERIFY2(invoicing::jeFiskalizovan(f->con().scalar(QStringLiteral("SELECT Jikr FROM RacunU0 WHERE Broj = 2"))),
                 qPrintable(greska));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), QStringLiteral("2"));
        QCOMPARE(stanjeStavki(2), QStringLiteral("1:3x10 usluga"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT SUM(Rabat) FROM RacunU WHERE Broj = 2")).toDouble(), 0.0);
        if (brisanje) {
            // The delete's question, then the refusal.
            QCOMPARE(f->messages.shown().size(), 2);
            QVERIFY2(f->messages.last().text.endsWith(kBrava), qPrintable(f->messages.last().text));
        } else {
            // The discount asked for, and no failure reported after it.
            QCOMPARE(f->messages.texts(), QStringList{"Unesite procenat rabata koji važi za sve stavke"});
            QCOMPARE(app::statusPanel()->text(), kBrava);
        }
    }

    // Another workstation posts or deletes the invoice after the window
    // read it unposted and before the discount for all lines is written:
    // the write's own transaction reads the head again under its lock and
    // refuses, nothing written.
    void rabatPosleTudjegKnjizenja_data()
    {
        QTest::addColumn<QString>("izmena");
        QTest::addColumn<QString>("poruka");
        QTest::newRow("proknjižena") << QStringLiteral("UPDATE RacunU0 SET Knjizeno = 1, Protokol = 5 WHERE Broj = 2")
                                     << QStringLiteral("Račun U2 je u međuvremenu proknjižen: rabat nije upisan.");
        QTest::newRow("obrisana") << QStringLiteral("DELETE FROM RacunU0 WHERE Broj = 2")
                                  << QStringLiteral("Račun U2 je u međuvremenu obrisan: rabat nije upisan.");
    }
    void rabatPosleTudjegKnjizenja()
    {
        QFETCH(QString, izmena);
        QFETCH(QString, poruka);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        bool izmenjeno = false;
        frmFakturaUslugeEfi::probaUpisa = [&](frmFakturaUslugeEfi::TrenutakUpisa t) {
            if (t == frmFakturaUslugeEfi::TrenutakUpisa::PreTransakcije)
                izmenjeno = f->con().execute(izmena);
        };
        f->messages.answerText(QStringLiteral("5"));
        klikniRabati(forma);
        frmFakturaUslugeEfi::probaUpisa = {};
        QVERIFY(izmenjeno);
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT SUM(Rabat) FROM RacunU WHERE Broj = 2")).toDouble(), 0.0);
        QCOMPARE(f->messages.texts(), (QStringList{QStringLiteral("Unesite procenat rabata koji važi za sve stavke"), poruka}));
    }

    // A head saved with no type chosen is a service invoice.  The type list
    // always holds the types and keeps one chosen, so no user reaches this:
    // the test clears the choice and saves as a user does.
    void bezVrsteDokumenta()
    {
        QVERIFY(f->glavaUsluge(3, "AR3", 238, QDate(2024, 3, 3), "40", "0002"));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "AR3"));
        klik(dugme(forma, "cmdIzmena"));
        forma->cboPromena->setCurrentIndex(-1);
        otkucaj(forma->txtZagl[2], QStringLiteral("napomena"));
        klik(dugme(forma, "cmdUpis"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(jedan(QStringLiteral("SELECT Promena FROM RacunU0 WHERE Broj = 3")), QStringLiteral("229"));
    }

    // A new head begun before any head was shown (an empty list) is a
    // service invoice numbered in its series, whatever type the form was
    // opened for.
    void noviBezVrste()
    {
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RacunU"), QStringLiteral("DELETE FROM RacunU0")}));
        auto* forma = qobject_cast<frmFakturaUslugeEfi*>(
            test::usluge::otvori(forme, 238, QStringLiteral("frmFakturaUslugeEfi")));
        QVERIFY(forma);
        forma->show();
        klik(forma->txtZagl[6]);
        klik(dugme(forma, "cmdNovi"));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        QCOMPARE(forma->rs0->value(QStringLiteral("Promena")).toInt(), 229);
        const QString broj = forma->rs0->value(QStringLiteral("Dokument")).toString();
        QVERIFY2(broj.startsWith(QStringLiteral("FU")), qPrintable(broj));
        klik(dugme(forma, "cmdOdustani"));
    }

    // Saving a credit note not yet fiscalised opens the picker with the
    // header's partner and its Broj; a fiscalised one or an invoice does not.
    void pickerPosleUpisa_data()
    {
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("fiskalizovan");
        QTest::addColumn<bool>("otvoren");
        QTest::newRow("knjizno") << 239 << false << true;
        QTest::newRow("knjizno fiskalizovano") << 239 << true << false;
        QTest::newRow("racun") << 229 << false << false;
    }
    void pickerPosleUpisa()
    {
        QFETCH(int, promena);
        QFETCH(bool, fiskalizovan);
        QFETCH(bool, otvoren);
        QVERIFY(f->glavaUsluge(5, "K5", promena, QDate(2024, 3, 5), "40", "0002", 0,
                               fiskalizovan ? QVariant(QStringLiteral("J5")) : QVariant()));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "K5"));
        klik(dugme(forma, "cmdIzmena"));
        otkucaj(forma->txtZagl[2], QStringLiteral("napomena"));
        klik(dugme(forma, "cmdUpis"));
        QCOMPARE(forma->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(pickerPozvan, otvoren ? 1 : 0);
        if (otvoren)
            QCOMPARE(picker, (QVariantList{QStringLiteral("0002"), 5}));
    }

    // The cell checks of a line: a price is never negative nor text, a
    // tariff by the kind of its code, the VAT modes without a rate.
    void celije_data()
    {
        QTest::addColumn<int>("kolona");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<bool>("prihvacen");
        QTest::addColumn<QString>("stopa");
        QTest::newRow("cena negativna") << 5 << "-5" << false << "21";
        QTest::newRow("cena sa pdv negativna") << 9 << "-1" << false << "21";
        QTest::newRow("tarifa nula") << 6 << "0X" << true << "0";
        QTest::newRow("tarifa opsta") << 6 << "P1A" << true << "21";
        QTest::newRow("tarifa poznata") << 6 << "P2" << true << "10";
        QTest::newRow("tarifa nepoznata") << 6 << "ZZ" << false << "21";
    }
    void celije()
    {
        QFETCH(int, kolona);
        QFETCH(QString, tekst);
        QFETCH(bool, prihvacen);
        QFETCH(QString, stopa);
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        for (int k : {6, 9}) {
            g->column(k)->setAllowFocus(true);
            g->column(k)->setLocked(false);
        }
        const QString pre = test::celija(g, 0, kolona);
        app::statusText(QString());
        QVERIFY(test::kucajUCeliju(g, 0, kolona, tekst));
        if (!prihvacen)
            QCOMPARE(test::celija(g, 0, kolona), pre);
        QCOMPARE(app::statusPanel()->text() == QStringLiteral("Cijena NE MOŽE BITI NEGATIVNA!!!"), kolona != 6 && !prihvacen);
        QCOMPARE(forma->rs1->valueAt(0, forma->rs1->fields().indexOf(QStringLiteral("Stopa"))).toDouble(), stopa.toDouble());
        forma->OtkaziIzmenuStavke();
    }

    // Deleting a fiscalised head offers the storno instead: No keeps it,
    // Yes makes the storno that names the invoice's IKOF.
    void brisanjeFiskalizovanog()
    {
        const auto r = companions::fiskalizuj(f->con(), QStringLiteral("USL"), QStringLiteral("U2"));
        QVERIFY2(r.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(r.greska));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        f->messages.answer(MsgYes);
        f->messages.answer(MsgNo);
        klik(dugme(forma, "cmdBrisanje"));
        QCOMPARE(f->messages.texts().value(0), QStringLiteral("Brisanje zapisa iz tabele"));
        QCOMPARE(f->messages.texts().value(1),
                 QStringLiteral("Dokument nije moguće brisati jer je već FISKALIZOVAN, da li želite da stornirate "
                                "dokument - korektivni račun"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), QStringLiteral("2"));
        QVERIFY(naDokument(forma, "U2"));
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        klik(dugme(forma, "cmdBrisanje"));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM RacunU0 WHERE Broj = 2")), QStringLiteral("1"));
        QCOMPARE(jedan(QStringLiteral("SELECT IkofRef FROM RacunU0 WHERE Broj > 2")), r.kodovi.Ikof);
        QCOMPARE(jedan(QStringLiteral("SELECT SUM(Kolicina) FROM RacunU WHERE Broj > 2")), QStringLiteral("-3"));
    }

    // A line filled from its item on a head not subject to VAT: tariff "0"
    // and no rate, whatever the item's tariff; the price with VAT is the price.
    void rezimBezPdv()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE RacunU0 SET TipuPDV = 3 WHERE Broj = 2")}));
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        const int red = g->rowCount();
        test::klikniCeliju(g, red, 0);
        QTest::keyClicks(g->view(), QStringLiteral("A"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const int r = g->currentRow();
        QCOMPARE(forma->rs1->valueAt(r, forma->rs1->fields().indexOf(QStringLiteral("Tarifa"))).toString(),
                 QStringLiteral("0"));
        QCOMPARE(forma->rs1->valueAt(r, forma->rs1->fields().indexOf(QStringLiteral("Stopa"))).toDouble(), 0.0);
        QCOMPARE(MojModul::NzIznos(forma->rs1->valueAt(r, forma->rs1->fields().indexOf(QStringLiteral("Cena")))),
                 Money::fromInt(100));
        forma->OtkaziIzmenuStavke();
    }

    // The only line of a document changed and left by Down (no line may be
    // added) or Ctrl+S is in the book with its change, nothing else written.
    void upisJedineStavke_data()
    {
        QTest::addColumn<int>("taster");
        QTest::addColumn<QString>("posle");
        QTest::newRow("dole, jedna") << int(Qt::Key_Down) << "1:5x10 usluga";
        QTest::newRow("ctrl+s, jedna") << int(Qt::Key_S) << "1:5x10 usluga";
    }
    void upisJedineStavke()
    {
        QFETCH(int, taster);
        QFETCH(QString, posle);
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString& k, int n) { return k == QLatin1String("FinFakture") && n == 3; });
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma && naDokument(forma, "U2"));
        klik(dugme(forma, "cmdStavke"));
        DataGrid* g = forma->grdStavke;
        QVERIFY(!g->allowAddNew());
        test::klikniCeliju(g, 0, 3);
        QTest::keyClicks(g->view(), QStringLiteral("5"));
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QTest::keyClick(g->view(), Qt::Key(taster), taster == Qt::Key_S ? Qt::ControlModifier : Qt::NoModifier);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(stanjeStavki(2), posle);
    }

    // The location typed for a new head numbers it: a location without a
    // counter of its own by its counter all the same on the client
    // databases named "melodarta" (in these letters), else by the type's.
    void objekatNovogDokumenta_data()
    {
        QTest::addColumn<QString>("ime");
        QTest::addColumn<bool>("poObjektu");
        QTest::newRow("melodarta") << " melodarta" << true;
        QTest::newRow("velika slova") << " MELODARTA" << false;
    }
    void objekatNovogDokumenta()
    {
        QFETCH(QString, ime);
        QFETCH(bool, poObjektu);
        QVERIFY(f->napravi({QStringLiteral("Brojac")}));
        app::opcije().BrojacObjekatPrefix = true;
        frmFakturaUslugeEfi* forma = otvori();
        QVERIFY(forma);
        // The form has its connection; the name is read when a head is numbered.
        db::runState().KonekcijaBaze = m_konekcija + ime;
        klik(forma->txtZagl[6]);
        klik(dugme(forma, "cmdNovi"));
        QCOMPARE(forma->rs0->editMode(), ado::EditMode::Add);
        QVERIFY(forma->txtObjekat->isEnabled() && !forma->txtObjekat->isReadOnly());
        otkucaj(forma->txtObjekat, QStringLiteral("40"));
        QCoreApplication::processEvents();
        const QString broj = forma->rs0->value(QStringLiteral("Dokument")).toString();
        QVERIFY2(broj.startsWith(QStringLiteral("40")) == poObjektu, qPrintable(broj));
    }
};

VRK_TEST_MAIN(TstUslugeFiskalnaBrava)
#include "tst_uslugefiskalnabrava.moc"
