// A received invoice posted through the real engines (the headless
// session): posted in the sending bookkeeping, sent as a period's package
// and received into another one, where it arrives unposted; posted there,
// it leaves the same stock, ledger and output VAT-book rows to the cent.
#include "testsupport/TestMain.h"
#include "PrenosFixture.h"
#include "KnjigeFixture.h"
#include "../../../core/tests/SettingsFixture.h"

#include "app/DomainServices.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "exchange/transfer/PrenosPerioda.h"
#include "testsupport/StatusPanelZaTest.h"

using namespace vrk;
using namespace vrk::test::prenos;

// Each test runs once per dialect row: the sending and the receiving book are of that row's
// dialect, while the system database is made with dialect 1 every time.
class TstPrijemKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> s;
    std::unique_ptr<test::TestDatabase> m_cilj, m_izvor, m_sis;
    test::ScriptedMessageService poruke;
    test::StatusPanelZaTest panel;

    // Makes baza the book of the one application session. The session before it is closed first,
    // so radna(), and with it knjizi(), means whichever book was opened last. False when the
    // session can't be opened or the upgrade of the book fails.
    bool sesija(test::TestDatabase& baza)
    {
        app::zatvoriSesiju();
        app::PodaciSesije p;
        p.konekcija = baza.spec();
        p.sistem = m_sis->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2025");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        p.poruke = &poruke;
        p.status = &panel;
        QString why;
        if (!app::otvoriSesiju(p, &why)) {
            qWarning("%s", qPrintable(why));
            return false;
        }
        return app::nadogradiRadnuBazu(radna(), p.godina, 1);
    }
    // Posts invoice 1 of the session's books: what its posting left.
    QString knjizi()
    {
        // The outcome is read back from the invoice header. An invoice that is missing or still
        // unposted gives a marker text with the messages, so a failed comparison shows why.
        knjiziFakturu(poruke, 1);
        if (radna().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt() != 1)
            return QStringLiteral("<nije proknjižena: %1 %2>").arg(poruke.texts().join(u'|'), panel.text());
        return knjigeDokumenta(radna().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1")));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_cilj = test::TestDatabase::createWorking(dialect);
        m_izvor = test::TestDatabase::createWorking(dialect);
        // Both books are needed: if either is missing, a null pointer is handed on.
        VRK_REQUIRE_DB(m_cilj && m_izvor ? m_cilj.get() : nullptr);
        QString why;
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(m_cilj->connection(), false, &why), qPrintable(why));
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(m_izvor->connection(), false, &why), qPrintable(why));
        s = std::make_unique<test::SettingsFixture>();
        m_sis = test::TestDatabase::create(1);
        QVERIFY(m_sis);
        QVERIFY2(app::SystemSchema::create(m_sis->connection(), &why), qPrintable(why));
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
    }
    void cleanup()
    {
        // The session goes first, as it was opened on the databases released below.
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        s.reset();
        m_sis.reset();
        m_cilj.reset();
        m_izvor.reset();
        poruke.clear();
    }

    void aReceivedInvoicePostsAsInTheSender()
    {
        QVERIFY(sesija(*m_izvor));
        QVERIFY(fakturaR1(radna(), QDate(2025, 3, 5)));
        const QString uIzvoru = knjizi();
        // The fixed ending pins the sender's own result; without it two postings that failed alike
        // could compare equal at the end.
        QVERIFY2(uIzvoru.endsWith(QStringLiteral("#R-1 274.10 42.00 2.10")), qPrintable(uIzvoru));

        QTemporaryDir folder;
        const exchange::IzborPerioda izbor{
            {exchange::kArtikli, exchange::kPartneri, exchange::kSvi, exchange::kFaktureVP},
            QDate(2025, 3, 1),
            QDate(2025, 3, 31),
            false};
        exchange::PrenosPerioda izvoz(&radna(), m_cilj->connection(), izbor, folder.path());
        QVERIFY2(izvoz.izvezi(), qPrintable(izvoz.greska()));

        QVERIFY(sesija(*m_cilj));
        // With no source connection, the receiver has the package in the folder and its own book
        // to work from.
        exchange::PrenosPerioda prijem(nullptr, radna(), izbor, folder.path());
        QVERIFY2(prijem.primi(), qPrintable(prijem.greska()));
        // No posted flag and a zero Protokol: the rows compared below therefore come from the
        // posting made here and not from the package.
        QCOMPARE(test::redovi(radna(), QStringLiteral("Racun0"), QStringLiteral("Broj, Knjizeno, Protokol"), QStringLiteral("Broj")),
                 QStringLiteral("1 0 0"));
        QCOMPARE(knjizi(), uIzvoru);
    }
};

VRK_TEST_MAIN(TstPrijemKnjizenje)
#include "tst_prijemknjizenje.moc"
