// A received invoice and costing posted through the real engines (the headless
// session): posted in the sending bookkeeping, sent as a period's package
// and received into another one, where they arrive unposted; posted there,
// they leave the same stock, ledger and VAT-book rows to the cent.
#include "testsupport/TestMain.h"
#include "../../exchange/transfer/tests/PrenosFixture.h"
#include "../../exchange/transfer/tests/KnjigeFixture.h"
#include "../../core/tests/SettingsFixture.h"

#include "app/DomainServices.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "costing/engine/Kalkulacija.h"
#include "costing/engine/KnjizenjeKalkulacija.h"
#include "exchange/transfer/PrenosPerioda.h"
#include "testsupport/StatusPanelZaTest.h"

using namespace vrk;
using namespace vrk::test::prenos;


// Runs one test over two working databases, a sender and a receiver, next to a shared system
// database, all rebuilt for each dialect row. Only one session is open at a time, and radna()
// stands for whichever database that session was opened on, so the posting helpers serve both
// sides unchanged. Each helper returns the posted rows as one line of text, or a text starting
// with "<" when posting failed. The test posts and exports in the sender, switches the session,
// imports the same folder and compares the texts.
class TstPrijemKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> s;
    std::unique_ptr<test::TestDatabase> m_cilj, m_izvor, m_sis;
    // The session is given pointers to this and to the panel, so both are members that outlive it;
    // cleanup() closes the session first.
    test::ScriptedMessageService poruke;
    test::StatusPanelZaTest panel;

    // Makes the given database the session's books. False means either that the session did not
    // open, with the reason in the test log, or that the upgrade of the working database failed.
    bool sesija(test::TestDatabase& baza)
    {
        // The test calls this twice, so the sender's session has to be closed before the
        // receiver's is opened.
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
        knjiziFakturu(poruke, 1);
        // The outcome is read from the database rather than from the call. A missing or null flag
        // converts to 0 and counts as not posted.
        if (radna().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt() != 1)
            return QStringLiteral("<nije proknjižena: %1 %2>").arg(poruke.texts().join(u'|'), panel.text());
        // The protocol number is looked up in the current books, so the two sides need not have
        // given the document the same number.
        return knjigeDokumenta(radna().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1")));
    }

    // Posts costing 1 of the session's books (type 125 at "01"): what its
    // posting left in stock, ledger and the input VAT book.
    QString knjiziKalkulaciju()
    {
        auto kalk = costing::Kalkulacija::napravi();
        if (!kalk || !kalk->setTip(125))
            return QStringLiteral("<nema kalkulacije>");
        kalk->conKalk = &radna();
        kalk->setObjekat(QStringLiteral("01"));
        costing::KnjizenjeKalkulacija k(radna(), QStringLiteral("Kalk"), *kalk);
        if (!k.Knjizi({1}, costing::KnjizenjeKalkulacija::RobnoIFinansijsko, true))
            return QStringLiteral("<nije proknjižena: %1 %2>").arg(k.razlog(), poruke.texts().join(u'|'));
        const QVariant p = radna().scalar(QStringLiteral("SELECT Protokol FROM Kalk0 WHERE Broj = 1"));
        // Ledger rows are gathered from both tables, so the result is the same whichever of them
        // holds the posting.
        const QString finansijsko = QStringLiteral("(SELECT Protokol, Konto, Duguje, Potrazuje FROM tPromet UNION ALL "
                                                   "SELECT Protokol, Konto, Duguje, Potrazuje FROM Promet) k");
        // Four parts joined by "#": goods lines, stock, ledger by account, input VAT book. Stock
        // is the one part not limited to this protocol; it sums the whole table, so posting
        // anything else beforehand would change the text.
        return redoviUpita(QStringLiteral("SELECT Sifra, SUM(Ulaz), SUM(IznosUlaz) FROM RobnoStavke WHERE Protokol = ? "
                                          "GROUP BY Sifra ORDER BY Sifra"),
                           {p})
               + u'#' + redoviUpita(QStringLiteral("SELECT Sifra, SUM(Zalihe), SUM(Vrednost) FROM Stanje GROUP BY Sifra "
                                                   "ORDER BY Sifra"),
                                    {})
               + u'#'
               + redoviUpita(QStringLiteral("SELECT Konto, SUM(round_he(Duguje, 2)), SUM(round_he(Potrazuje, 2)) FROM %1 "
                                            "WHERE Protokol = ? GROUP BY Konto ORDER BY Konto")
                                 .arg(finansijsko),
                             {p})
               + u'#'
               + redoviUpita(QStringLiteral("SELECT Dokument, IznosRn, PorOdbi FROM ura WHERE Protokol = ?"), {p});
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_cilj = test::TestDatabase::createWorking(dialect);
        m_izvor = test::TestDatabase::createWorking(dialect);
        // If either database is missing, the macro gets null, so the test never runs with just one
        // side.
        VRK_REQUIRE_DB(m_cilj && m_izvor ? m_cilj.get() : nullptr);
        QString why;
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(m_cilj->connection(), false, &why), qPrintable(why));
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(m_izvor->connection(), false, &why), qPrintable(why));
        s = std::make_unique<test::SettingsFixture>();
        // The system database is created with a fixed 1, while the two working databases follow
        // the row's dialect.
        m_sis = test::TestDatabase::create(1);
        QVERIFY(m_sis);
        QVERIFY2(app::SystemSchema::create(m_sis->connection(), &why), qPrintable(why));
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
    }
    void cleanup()
    {
        // The session uses the databases released below, so it has to go first.
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        s.reset();
        m_sis.reset();
        m_cilj.reset();
        m_izvor.reset();
        poruke.clear();
    }

    void receivedDocumentsPostAsInTheSender()
    {
        QVERIFY(sesija(*m_izvor));
        QVERIFY(fakturaR1(radna(), QDate(2025, 3, 5)));
        // A wholesale costing of the two items from a supplier.
        QVERIFY(test::izvrsi(radna(), {
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000001', 'Dobavljac', "
                           "'Bar', '02000001')"),
            QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, Partner, BrFakture, "
                           "DatumFakture, Dospece, Placanje, TipkPDV, TipuPDV, StopaPDV, StopaPDV2, StopaPDV3) VALUES (1, 125, "
                           "'K-1', '2025-03-02', '01', '', '000001', 'UF-1', '2025-03-01', '2025-04-01', 0, 1, 1, 21, 7, 0)"),
            QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Sifra, Tarifa, Stopa, Kolicina, FakCena, Rabat, ZavTrosak, "
                           "NabCena, Cena, ProdCenaMag, NCena, Taksa, Komada, Gramaza, PrCenaKom, ZavTrosakPr, MarzaPr, "
                           "StopaPDV) VALUES (1, 1, 1, 'P1', 21, 10, 8, 0, 0, 8, 10, 10, 8, 0, 0, 0, 0, 0, 0, 21), (1, 2, "
                           "2, 'P2', 7, 4, 3, 0, 0, 3, 4, 4, 3, 0, 0, 0, 0, 0, 0, 7)"),
        }));
        const QString kalkulacijaUIzvoru = knjiziKalkulaciju();
        // The first check rules out a failure text; the second expects item 1 with the 10 pieces
        // of the costing's first line.
        QVERIFY2(!kalkulacijaUIzvoru.startsWith(u'<') && kalkulacijaUIzvoru.startsWith(QStringLiteral("1 10.00")),
                 qPrintable(kalkulacijaUIzvoru));
        const QString uIzvoru = knjizi();
        // The figures fit together: 42.00 is 21% of 200 and 2.10 is 7% of 30, and 200 + 30 + 42.00
        // + 2.10 = 274.10.
        QVERIFY2(uIzvoru.endsWith(QStringLiteral("#R-1 274.10 42.00 2.10")), qPrintable(uIzvoru));

        QTemporaryDir folder;
        // The period covers both documents, the costing of 2 March and the invoice of 5 March.
        // Export and import share this selection and the folder, which must last until the import
        // is done.
        const exchange::IzborPerioda izbor{
            {exchange::kArtikli, exchange::kPartneri, exchange::kSvi, exchange::kFaktureVP, exchange::kKalkulacijeVP},
            QDate(2025, 3, 1),
            QDate(2025, 3, 31),
            false};
        exchange::PrenosPerioda izvoz(&radna(), m_cilj->connection(), izbor, folder.path());
        QVERIFY2(izvoz.izvezi(), qPrintable(izvoz.greska()));

        // From here radna() is the receiver, so the same calls below read and post in the other
        // database.
        QVERIFY(sesija(*m_cilj));
        exchange::PrenosPerioda prijem(nullptr, radna(), izbor, folder.path());
        QVERIFY2(prijem.primi(), qPrintable(prijem.greska()));
        // Number 1 kept, posted flag 0, protocol 0: the sender's posting state did not travel with
        // the invoice.
        QCOMPARE(test::redovi(radna(), QStringLiteral("Racun0"), QStringLiteral("Broj, Knjizeno, Protokol"), QStringLiteral("Broj")),
                 QStringLiteral("1 0 0"));
        QCOMPARE(test::redovi(radna(), QStringLiteral("Kalk0"), QStringLiteral("Broj, Knjizeno, Protokol"), QStringLiteral("Broj")),
                 QStringLiteral("1 0 0"));
        // The costing first, as in the sender: the invoice takes its stock.
        QCOMPARE(knjiziKalkulaciju(), kalkulacijaUIzvoru);
        // The sender's text was already checked to end in real amounts, so a failed posting here
        // cannot pass as equal.
        QCOMPARE(knjizi(), uIzvoru);
    }
};

VRK_TEST_MAIN(TstPrijemKnjizenje)
#include "tst_prijemknjizenje.moc"
