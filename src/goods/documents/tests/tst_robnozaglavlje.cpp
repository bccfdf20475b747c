// The header of the goods document form, driven through its named boxes:
// dates and the working year, the VAT-book fields, the partner and its tax
// numbers, the supplier invoice's duplicates, the work order, and what a
// save stores.
#include "testsupport/TestMain.h"
#include "../../tests/PostingFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "goods/documents/frmRobno.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace vrk;
using goods::frmRobno;

using Status = test::StatusPanelZaTest;

class TstRobnoZaglavlje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::PostingFixture> f;
    Status m_status;

    bool dokument(int protokol, int promena, const QVariant& brFakture)
    {
        return f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, "
                                               "Partner, BrFakture, TipkPDV, TipuPDV, Knjizeno) "
                                               "VALUES (?, ?, ?, '01', ?, ?, '000001', ?, 2, 2, 0)"),
                                {protokol, protokol, promena, QStringLiteral("D-%1").arg(protokol), QDate(2024, 3, 5),
                                 brFakture});
    }
    // The form on the document, its header open for a change.
    frmRobno* uredi(qint32 protokol)
    {
        auto* w = new frmRobno;
        qint16 prom = 0;
        qint32 tip = 0;
        QString broj;
        if (!w->Prikaz(prom, tip, broj, protokol))
            return nullptr;
        w->Navigator->doAction(RecordNavigator::Edit);
        return w->Navigator->formMode() == RecordNavigator::EntryMode ? w : nullptr;
    }
    bool unesi(frmRobno* w, int i, const QString& tekst)
    {
        m_status.tekst.clear();
        w->txtZagl[i]->setText(tekst);
        return w->txtZagl_Validate(i);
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
        QVERIFY(f->izvrsi({test::PostingFixture::vrsta(122, 'U', 1),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB, RegBroj) "
                                          "VALUES ('000001', 'Dobavljac', '02000001', '30/31-00001-1')"),
                           QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, PIB) VALUES ('000002', 'Drugi', "
                                          "'02000002')")}));
        QVERIFY(dokument(1, 107, QStringLiteral("F-1")));
        QVERIFY(dokument(2, 107, QVariant()));
        app::prava() = app::PravaKorisnika{};
        app::prava().PravoSuperuser = true;
        app::statusPanel() = &m_status;
        m_status.tekst.clear();
        app::konfiguracija().DuzinaPartner = 6;
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmRobno*>(w))
                delete w;
        app::odjaviFormu(QStringLiteral("frmPartneriTr"));
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    // The controls by name, the VAT-book lists' fixed items, what starts
    // disabled, and the status text and colour of a box that gets the focus.
    void kontrole()
    {
        frmRobno w;
        for (const char* ime : {"fraObjekat", "Frame1", "txtObjekat1", "cboObjekat1", "txtOpis", "txtRNalog",
                                "lblDobavljac_0", "lblDobavljac_1", "cboPlacanje", "txtZagl_15", "cmdKnjizi", "cmdZtr",
                                "grdStavke", "fraKopija", "txtKopija_3", "tbsOpcije"})
            QVERIFY2(w.findChild<QWidget*>(QLatin1String(ime)), ime);
        QCOMPARE(w.txtZagl[4]->property("DataField").toString(), QStringLiteral("BrFakture"));
        QCOMPARE(w.cboPdv[0]->count(), 6);
        QCOMPARE(w.cboPdv[0]->itemText(5), QStringLiteral("5. Otkup od poljoprivrednika"));
        QCOMPARE(w.cboPdv[1]->itemText(2), QStringLiteral("2. NE može se odbiti pretporez"));
        for (QWidget* c : {static_cast<QWidget*>(w.txtZagl[0]), static_cast<QWidget*>(w.cboPlacanje),
                           static_cast<QWidget*>(w.txtZagl[8]), static_cast<QWidget*>(w.cboPdv[1])})
            QVERIFY(!c->isEnabled());
        QCOMPARE(w.txtObjekat1->text(), QStringLiteral("999"));
        QCOMPARE(w.txtZagl[10]->maxLength(), 2);
        w.txtZagl_GotFocus(6);
        QCOMPARE(m_status.text(), QStringLiteral("Fakturni iznos robe po (sa PDV)."));
        QCOMPARE(w.txtZagl[6]->palette().color(QPalette::Base), QColor(192, 255, 255));
        // Tab goes from the description to the work order, then the partner.
        QCOMPARE(w.txtOpis->nextInFocusChain(), static_cast<QWidget*>(w.txtRNalog));
        QCOMPARE(w.txtRNalog->nextInFocusChain(), static_cast<QWidget*>(w.txtZagl[3]));
    }

    // The document date: day and month alone are this calendar year's, so
    // another working year refuses them; before VAT began both VAT-book
    // fields are 0 and their lists disabled, after it they are enabled and
    // an edited document keeps its values.
    void datum()
    {
        frmRobno* w = uredi(1);
        QVERIFY(w);
        app::appState().Godina = QStringLiteral("2023");
        QVERIFY(!unesi(w, 1, QStringLiteral("15.3")));
        QCOMPARE(m_status.text(), QStringLiteral("Niste u tekućoj godini"));
        QVERIFY(!unesi(w, 1, QStringLiteral("15-tri")));
        QVERIFY(m_status.text().startsWith(QStringLiteral("Nepravilan format datuma")));

        app::appState().Godina = QString::number(QDate::currentDate().year());
        QVERIFY(unesi(w, 1, QStringLiteral("15 3")));
        QCOMPARE(w->rs0->value(QStringLiteral("Datum")).toDate(), QDate(QDate::currentDate().year(), 3, 15));
        QVERIFY(w->cboPdv[0]->isEnabled());
        QCOMPARE(w->rs0->value(QStringLiteral("TipkPDV")).toInt(), 2);

        app::appState().Godina = QStringLiteral("2003");
        QVERIFY(unesi(w, 1, QStringLiteral("31.03.2003")));
        QCOMPARE(w->rs0->value(QStringLiteral("TipkPDV")).toInt(), 0);
        QCOMPARE(w->rs0->value(QStringLiteral("TipuPDV")).toInt(), 0);
        QVERIFY(!w->cboPdv[0]->isEnabled());
        QVERIFY(!w->cboPdv[1]->isEnabled());
        QCOMPARE(w->txtZagl[8]->text(), QStringLiteral("0"));

        // Outside the VAT system leaving a VAT-book box clears both.
        app::appState().Godina = QStringLiteral("2024");
        QVERIFY(unesi(w, 1, QStringLiteral("05.03.2024")));
        QVERIFY(unesi(w, 9, QString()));
        QCOMPARE(w->rs0->value(QStringLiteral("TipuPDV")).toInt(), 1);
        app::opcije().PdvAktivan = false;
        QVERIFY(unesi(w, 8, QStringLiteral("1")));
        QCOMPARE(w->rs0->value(QStringLiteral("TipkPDV")).toInt(), 0);
        QCOMPARE(w->rs0->value(QStringLiteral("TipuPDV")).toInt(), 0);
        QVERIFY(!w->cboPdv[1]->isEnabled());
        app::opcije().PdvAktivan = true;
    }

    // The supplier's invoice number is unique per partner across the whole
    // database; the document's own number passes while it is edited.  Any
    // text is a plain value of the statement and is stored as typed.
    void fakturaDobavljaca()
    {
        frmRobno* w = uredi(2);
        QVERIFY(w);
        QVERIFY(!unesi(w, 4, QStringLiteral("F-1")));
        QCOMPARE(m_status.text(), QStringLiteral("Postoji faktura dobavljaca br.F-1, ako radite ispravku stavite neki "
                                                 "znak iza broja /-+..."));
        QVERIFY(unesi(w, 4, QStringLiteral("F-1/")));
        const QString zlo = QStringLiteral("1'; DROP TABLE Robno;--");
        QVERIFY(unesi(w, 4, zlo));
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT BrFakture FROM Robno WHERE Protokol = 2")).toString(), zlo);
        delete w;

        w = uredi(1);
        QVERIFY(w);
        QVERIFY(unesi(w, 4, QStringLiteral("F-1")));
        // An empty number takes the document's.
        QVERIFY(unesi(w, 4, QString()));
        QCOMPARE(w->rs0->value(QStringLiteral("BrFakture")).toString(), QStringLiteral("D-1"));
    }

    // Another document's supplier invoice number, typed and left by Tab or
    // by a click on "Iznos": the user is told in a box why the box holds,
    // the box takes the focus back with the number as typed and the status
    // line keeps the reason, so nothing typed next lands in it unseen; a
    // mark after the number lets it go.
    void fakturaDobavljacaPriIzlasku()
    {
        test::ScriptedMessageService poruke;
        auto* w = new frmRobno;
        qint16 prom = 0;
        qint32 tip = 0;
        QString broj;
        qint32 protokol = 2;
        QVERIFY(w->Prikaz(prom, tip, broj, protokol));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QLineEdit* faktura = w->txtZagl[4];
        klik(faktura);
        QTRY_COMPARE(QApplication::focusWidget(), faktura);
        QTest::keyClick(faktura, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(faktura, QStringLiteral("F-1"));
        const QString razlog = QStringLiteral("Postoji faktura dobavljaca br.F-1, ako radite ispravku stavite neki znak "
                                              "iza broja /-+...");
        const auto odbijeno = [&](qsizetype poruka) {
            QTRY_COMPARE(poruke.texts().size(), poruka);
            QCOMPARE(poruke.last().text, razlog);
            QTRY_COMPARE(QApplication::focusWidget(), faktura);
            QCOMPARE(faktura->text(), QStringLiteral("F-1"));
            QCOMPARE(m_status.text(), razlog);
        };
        QTest::keyClick(faktura, Qt::Key_Tab);
        odbijeno(1);
        klik(w->txtZagl[6]);
        odbijeno(2);
        QTest::keyClick(faktura, Qt::Key_End);
        QTest::keyClicks(faktura, QStringLiteral("/"));
        klik(w->txtZagl[6]);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[6]);
        QCOMPARE(poruke.texts().size(), 2);
        QCOMPARE(w->rs0->value(QStringLiteral("BrFakture")).toString(), QStringLiteral("F-1/"));
        delete w;
    }

    // The partner: unknown codes are refused; a known one shows its name and
    // tax numbers; "*" opens the browser; a changed PIB or VAT number goes
    // into the partner master at once.
    void partner()
    {
        frmRobno* w = uredi(1);
        QVERIFY(w);
        QCOMPARE(w->lblDobavljac[0]->text(), QStringLiteral("Dobavljac"));
        QVERIFY(!unesi(w, 3, QStringLiteral("999")));
        QCOMPARE(m_status.text(), QStringLiteral("Ne postoji poslovni partner pritisni * za izbor ili F4 za trazenje"));
        QVERIFY(unesi(w, 3, QStringLiteral("000002")));
        QCOMPARE(w->lblDobavljac[1]->text(), QStringLiteral("Drugi"));
        QVERIFY(!w->lblDobavljac[1]->isHidden());
        QVERIFY(w->lblDobavljac[0]->isHidden());
        QCOMPARE(w->txtZagl[11]->text(), QStringLiteral("02000002"));
        QCOMPARE(w->rs0->value(QStringLiteral("Partner")).toString(), QStringLiteral("000002"));

        QVERIFY(unesi(w, 11, QStringLiteral("02999999")));
        QVERIFY(unesi(w, 12, QStringLiteral("30/31-99999-9")));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT PIB FROM Partneri WHERE Partner = '000002'")).toString(),
                 QStringLiteral("02999999"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT RegBroj FROM Partneri WHERE Partner = '000002'")).toString(),
                 QStringLiteral("30/31-99999-9"));
        // The tax numbers are the partner's: saving the document keeps them out of its row.
        w->Navigator->doAction(RecordNavigator::Save);
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Partner FROM Robno WHERE Protokol = 1")).toString(),
                 QStringLiteral("000002"));
        w->Navigator->doAction(RecordNavigator::Edit);
        w->txtZagl[3]->setText(QStringLiteral("777"));
        QVERIFY(!w->txtZagl_Validate(11));
        QCOMPARE(m_status.text(), QStringLiteral("Neispravna šifra poslovnog partnera, F4 za prikaz i traženje"));

        app::registrujFormu(QStringLiteral("frmPartneriTr"), [](const QVariantList&, bool) {
            app::Ishod i;
            i.forma = new QObject;
            i.forma->setProperty("Partner", QStringLiteral("000001"));
            return i;
        });
        w->txtZagl[3]->setText(QStringLiteral("a*b"));
        QCOMPARE(w->txtZagl[3]->text(), QStringLiteral("000001"));
        QCOMPARE(w->txtZagl[12]->text(), QStringLiteral("30/31-00001-1"));
        QCOMPARE(w->lblDobavljac[1]->text(), QStringLiteral("Dobavljac"));
    }

    // The location box: a location chosen in the list reloads the list at
    // once, a typed one only when the box is left; left empty while
    // browsing it lists every location and shows each document's own.
    void lokacija()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Objekat = '02' WHERE Protokol = 2")}));
        auto* w = new frmRobno;
        qint16 prom = 0;
        qint32 tip = 0;
        QString broj;
        qint32 protokol = 1;
        QVERIFY(w->Prikaz(prom, tip, broj, protokol));
        QCOMPARE(w->mObjekat, QStringLiteral("01"));
        QCOMPARE(w->rs0->recordCount(), 1);
        for (int i = 0; i < w->cboObjekat->count(); ++i)
            if (w->cboObjekat->itemText(i).startsWith(QStringLiteral("02"))) {
                w->cboObjekat->setCurrentIndex(i);
                emit w->cboObjekat->activated(i);
            }
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("02"));
        QCOMPARE(w->mObjekat, QStringLiteral("02"));
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 2);

        w->txtObjekat->setText(QStringLiteral("9'9"));
        QVERIFY(!w->txtObjekat_Validate());
        w->txtObjekat->clear();
        QVERIFY(w->txtObjekat_Validate());
        QCOMPARE(w->mObjekat, QString());
        QCOMPARE(w->rs0->recordCount(), 2);
        w->rs0->moveFirst();
        QCOMPARE(w->txtObjekat->text(), w->rs0->value(QStringLiteral("Objekat")).toString());
        w->rs0->moveLast();
        QCOMPARE(w->txtObjekat->text(), w->rs0->value(QStringLiteral("Objekat")).toString());
    }

    // A window opened on the warehouses lists only them; a shop's code
    // typed into "Objekat" and left by Tab shows that shop's documents and
    // is taken as it is: the list widens to every location, as a double
    // click on the box widens it, and the box lets the keyboard go on.
    void lokacijaDrugeVrsteKucana()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Robno SET Objekat = '02' WHERE Protokol = 2")}));
        auto* w = new frmRobno;
        qint16 prom = 0;
        qint32 tip = 2;
        QString broj;
        qint32 protokol = 0;
        QVERIFY(w->Prikaz(prom, tip, broj, protokol));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        bool imaProdavnicu = false;
        for (int i = 0; i < w->cboObjekat->count(); ++i)
            imaProdavnicu = imaProdavnicu || w->cboObjekat->itemText(i).startsWith(QStringLiteral("02"));
        QVERIFY(!imaProdavnicu);
        w->txtObjekat->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(w->txtObjekat->hasFocus());
        QTest::keyClick(w->txtObjekat, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtObjekat, QStringLiteral("02"));
        m_status.tekst.clear();
        QTest::keyClick(w->txtObjekat, Qt::Key_Tab);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY2(m_status.text() != QStringLiteral("Neispravna sifra objekta"), qPrintable(m_status.text()));
        QVERIFY(!w->txtObjekat->hasFocus());
        QCOMPARE(w->mObjekat, QStringLiteral("02"));
        QVERIFY2(w->cboObjekat->currentText().startsWith(QStringLiteral("02")), qPrintable(w->cboObjekat->currentText()));
        QCOMPARE(w->rs0->recordCount(), 1);
        QCOMPARE(w->rs0->value(QStringLiteral("Protokol")).toInt(), 2);
    }

    // A production input or output needs an open work order; other types
    // take any text.
    void radniNalog()
    {
        frmRobno* w = uredi(1);
        QVERIFY(w);
        w->txtRNalog->setText(QStringLiteral("7"));
        QVERIFY(w->txtRNalog_Validate());
        w->mPromena = 122;
        m_status.tekst.clear();
        QVERIFY(!w->txtRNalog_Validate());   // no work orders in this database
        QCOMPARE(m_status.text(), QStringLiteral("Radni nalog br. 7 nije otvoren"));
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Magacin, Objekat, Sifra, Status) "
                                          "VALUES (1, '0000', '7', '03', '01', 0, 1)"),
                           QStringLiteral("INSERT INTO RNalog (Broj, Partner, RNalog, Magacin, Objekat, Sifra, Status) "
                                          "VALUES (2, '0000', '8', '03', '01', 0, 0)")}));
        QVERIFY(!w->txtRNalog_Validate());
        w->txtRNalog->setText(QStringLiteral("8"));
        QVERIFY(w->txtRNalog_Validate());
        w->txtRNalog->clear();
        QVERIFY(!w->txtRNalog_Validate());
    }

    // The date typed into a document being changed, then a click on "Upis"
    // while its box still has the focus: a date outside the working year
    // stores nothing and keeps the box; one of the year is stored.
    void datumPriUpisu_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("uBazi");
        QTest::newRow("next year") << "05.01.2025" << "Niste u tekućoj godini" << QDate(2024, 3, 5);
        QTest::newRow("year before") << "31.12.2023" << "Niste u tekućoj godini" << QDate(2024, 3, 5);
        QTest::newRow("not a date") << "15-tri" << "Nepravilan format datuma" << QDate(2024, 3, 5);
        QTest::newRow("working year") << "06.03.2024" << "" << QDate(2024, 3, 6);
    }
    void datumPriUpisu()
    {
        QFETCH(QString, datum);
        QFETCH(QString, status);
        QFETCH(QDate, uBazi);
        app::appState().Godina = QStringLiteral("2024");
        auto* w = new frmRobno;
        qint16 prom = 0;
        qint32 tip = 0;
        QString broj;
        qint32 protokol = 1;
        QVERIFY(w->Prikaz(prom, tip, broj, protokol));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto klik = [](QWidget* b) {
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
            QCoreApplication::processEvents();
        };
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdIzmena")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        klik(w->txtZagl[1]);
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        QTest::keyClick(w->txtZagl[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtZagl[1], datum);
        m_status.tekst.clear();
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")));
        const QString sql = QStringLiteral("SELECT Datum FROM Robno WHERE Protokol = 1");
        QCOMPARE(MojModul::NzDatum(f->con().scalar(sql)), uBazi);
        if (status.isEmpty()) {
            QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
            return;
        }
        QVERIFY2(m_status.text().startsWith(status), qPrintable(m_status.text()));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::EntryMode));
        QTRY_COMPARE(QApplication::focusWidget(), w->txtZagl[1]);
        QTest::keyClick(w->txtZagl[1], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtZagl[1], QStringLiteral("07.03.2024"));
        klik(w->Navigator->findChild<QToolButton*>(QStringLiteral("cmdUpis")));
        QCOMPARE(w->Navigator->formMode(), int(RecordNavigator::BrowseMode));
        QCOMPARE(MojModul::NzDatum(f->con().scalar(sql)), QDate(2024, 3, 7));
    }
};

VRK_TEST_MAIN(TstRobnoZaglavlje)
#include "tst_robnozaglavlje.moc"
