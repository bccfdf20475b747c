// The check that the books agree, on a small firm-year written straight
// into its tables: a receipt into the warehouse from a supplier, an invoice
// at two rates from it to a customer, a receipt into the shop with its
// trade-book row, and the customer's part payment in the cash desk matched
// to the invoice.  Those books agree; a difference planted in any one of
// them is found and named, and the postings that rightly write nothing (a
// till sale to the walk-in customer, the takings' own type outside the
// variant that posts it) are none.
#include "SesijaGodine.h"
#include "testsupport/TestMain.h"

#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "master/locations/Objekat.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtCore/QDate>
#include <QtTest/QTest>

using vrk::test::SesijaGodine;

namespace {

// The accounts the fixture posts to, as the postings find them.
struct Konta
{
    // Filled by napuni(): the first eight from the program's own account settings, the last two
    // from the KontoObj of locations 01 and 02. Neither the postings nor the expected texts then
    // depend on fixed account numbers.
    QString kupci, dobavljaci, porez, porezNs, prenet, realizacija, trosak, blagajna, magacin, prodavnica;
};

} // namespace

// Consecutive cases on one database share a session and its filled books. init() opens a
// transaction over them, the case plants its rows, and cleanup() rolls them back, so a case meets
// the books as napuni() left them. That is also why cases may reuse keys: protocol 5 and order
// 000008 both occur in razlika_data() and again in bezNaloga().
class TstKnjigeSeSlazu : public QObject
{
    Q_OBJECT
    std::unique_ptr<SesijaGodine> m_s;
    // The database the present fixture was made for; 0 while there is none.
    int m_dialect = 0;
    // Each case plants its difference inside this, and it is undone after.
    std::unique_ptr<vrk::ado::Transaction> m_slucaj;
    Konta m_k;
    // 20 January of the session's year. The cases also use the day before it and the same day a
    // month later, 19 January and 20 February, and both stay inside that year.
    QDate m_dan;

    vrk::ado::Connection& c() { return m_s->c(); }

    // Prints the statement and the database's error before returning false, so a long chain of &&
    // that stops partway still tells which statement stopped it.
    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p)) return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }

    // Writes one ledger row into Promet (booked orders) or tPromet (automatic ones still waiting).
    // An empty partner and a protocol of 0 are stored as NULL. Amounts are passed as text, so
    // 59.47 is not turned into a binary fraction on its way. The table's name goes in through
    // arg() because a name cannot be a bound parameter.
    bool stavka(const char* tabela, const QString& nalog, int rb, const QString& konto,
                const QString& partner, const QString& dokument, const char* duguje, const char* potrazuje,
                int protokol, const QDate& dan)
    {
        return izvrsi(
            QStringLiteral(
                "INSERT INTO %1 (Nalog, RedBroj, Konto, Partner, Dokument, Datum, Duguje, Potrazuje, "
                "Protokol) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(QLatin1String(tabela)),
            {nalog, rb, konto, partner.isEmpty() ? QVariant() : QVariant(partner), dokument, dan,
             QString::fromLatin1(duguje), QString::fromLatin1(potrazuje),
             protokol ? QVariant(protokol) : QVariant()});
    }

    // Writes a goods document already marked as posted, with a single line of item 1. The quantity
    // is 1 on whichever side has an amount: "100", "0" gives Ulaz 1, Izlaz 0, IznosUlaz 100,
    // IznosIzlaz 0. It writes nothing to the ledger; the caller adds those rows with stavka(), or
    // leaves them out where a document without an order is the point of the case.
    bool dokument(int protokol, int promena, const char* objekat, const char* broj, const char* partner,
                  const char* ulaz, const char* izlaz)
    {
        return izvrsi(QStringLiteral(
                          "INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                          "Knjizeno) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                      {protokol, protokol, promena, QLatin1String(objekat), QLatin1String(broj), m_dan,
                       QLatin1String(partner)}) &&
               izvrsi(
                   QStringLiteral(
                       "INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, IznosUlaz, "
                       "IznosIzlaz) VALUES (?, 1, ?, 1, ?, ?, ?, ?)"),
                   {protokol, QLatin1String(objekat), QString::fromLatin1(ulaz).toDouble() > 0 ? 1 : 0,
                    QString::fromLatin1(izlaz).toDouble() > 0 ? 1 : 0, QString::fromLatin1(ulaz),
                    QString::fromLatin1(izlaz)});
    }

    // The books of the fixture, every one agreeing with the others.
    bool napuni()
    {
        // Read after the session is open and before any row is written, since nearly all the rows
        // below name one of these accounts.
        const vrk::app::Konta& k = vrk::app::konta();
        m_k.kupci = k.KontoKupci;
        m_k.dobavljaci = k.KontoDobavljaci;
        m_k.porez = k.KontoPorez;
        m_k.porezNs = k.KontoPorezNS;
        m_k.prenet = k.KontoPorezPrenet;
        m_k.realizacija = k.KontoRealizacija;
        m_k.trosak = k.KontoTrosak;
        m_k.blagajna = k.KontoBlagajna;
        // The shop has to exist before the loop below looks up its account. Location 01 is not
        // added here; it is expected in the working database.
        if (!izvrsi(QStringLiteral(
                "INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Komision, KnjigaTK, "
                "KnjigaPrihoda, KnjigaRashoda, KnjigaPK) VALUES ('02', 'Prodavnica', 3, 0, 1, 0, 1, 0, 0, "
                "0)")))
            return false;
        for (const char* o : {"01", "02"}) {
            vrk::master::Objekat obj(&c());
            obj.setObjekat(QLatin1String(o));
            (qstrcmp(o, "01") == 0 ? m_k.magacin : m_k.prodavnica) = obj.KontoObj;
        }
        // The partners' accounts kept by partner.
        for (const auto& [konto, kupci] : {std::pair{m_k.kupci, 1}, std::pair{m_k.dobavljaci, 0}})
            if (!izvrsi(QStringLiteral("DELETE FROM KontniPlan WHERE Konto = ?"), {konto}) ||
                !izvrsi(QStringLiteral(
                            "INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Dobavljaci, Aktivan) "
                            "VALUES (?, 'Partneri', 1, ?, ?, 1)"),
                        {konto, kupci, 1 - kupci}))
                return false;
        // The && chain stops at the first failed insert, and its order matters at the end: the
        // payment record is copied from row 2 of order 000004, which must be there already. The
        // invoice adds up as 35 + 7.35 + 16 + 1.12 = 59.47, and its order balances at 59.47 + 40 =
        // 7.35 + 1.12 + 51 + 40 = 99.47. What the cases start from: warehouse 100 - 40 = 60.00,
        // shop 50.00, customer 59.47 - 30 = 29.47, supplier 121.00 booked, cash desk 30.00.
        return izvrsi(QStringLiteral(
                   "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (1, '000001', 'Kafa')"))
               // The receipt into the warehouse: 100.00 and 21.00 of VAT owed to the supplier.
               && dokument(1, 125, "01", "K-1", "000001", "100", "0") &&
               stavka("Promet", "000001", 1, m_k.magacin, {}, "K-1", "100", "0", 1, m_dan) &&
               stavka("Promet", "000001", 2, m_k.prenet, {}, "K-1", "21", "0", 1, m_dan) &&
               stavka("Promet", "000001", 3, m_k.dobavljaci, "000001", "K-1", "0", "121", 1, m_dan) &&
               izvrsi(
                   QStringLiteral(
                       "INSERT INTO ura (Tip, RedBroj, Dokument, Datum, Partner, IznosRn, Osnovica, PorUku, "
                       "PorOdbi, OsnovicaOS, PdvOS, Protokol) VALUES (1, 1, 'K-1', ?, '000001', 121, 100, "
                       "21, "
                       "21, 100, 21, 1)"),
                   {m_dan})
               // The invoice: 35.00 at the general rate, 16.00 at the reduced
               // one, its goods out of the warehouse at 40.00.
               && dokument(2, 225, "01", "F-1", "000002", "0", "40") &&
               stavka("Promet", "000002", 1, m_k.kupci, "000002", "F-1", "59.47", "0", 2, m_dan) &&
               stavka("Promet", "000002", 2, m_k.porez, {}, "F-1", "0", "7.35", 2, m_dan) &&
               stavka("Promet", "000002", 3, m_k.porezNs, {}, "F-1", "0", "1.12", 2, m_dan) &&
               stavka("Promet", "000002", 4, m_k.realizacija, {}, "F-1", "0", "51", 2, m_dan) &&
               stavka("Promet", "000002", 5, m_k.trosak, {}, "F-1", "40", "0", 2, m_dan) &&
               stavka("Promet", "000002", 6, m_k.magacin, {}, "F-1", "0", "40", 2, m_dan) &&
               izvrsi(
                   QStringLiteral(
                       "INSERT INTO ira (Tip, RedBroj, Dokument, Datum, Partner, IznosRn, OsnObvez, "
                       "PorObvez, "
                       "OsnObvezNS, PorObvezNs, Protokol) VALUES (1, 1, 'F-1', ?, '000002', 59.47, 35, 7.35, "
                       "16, 1.12, 2)"),
                   {m_dan})
               // The shop's receipt, at selling prices, in its trade book; its
               // order waits among the automatic ones.
               && dokument(3, 105, "02", "KMP-1", "000001", "50", "0") &&
               stavka("tPromet", "000003", 1, m_k.prodavnica, {}, "KMP-1", "50", "0", 3, m_dan) &&
               stavka("tPromet", "000003", 2, m_k.dobavljaci, "000001", "KMP-1", "0", "50", 3, m_dan) &&
               izvrsi(QStringLiteral(
                          "INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Promena, Zaduzenje, "
                          "RedBroj) VALUES ('02', 3, 'KMP-1', ?, 105, 50, 1)"),
                      {m_dan})
               // The customer pays 30.00 of the invoice in cash.
               &&
               izvrsi(QStringLiteral(
                          "INSERT INTO Blagajne0 (Broj, Blagajna, Dnevnik, OdDatuma, DoDatuma, PrometUplata, "
                          "PrometIsplata, Knjizeno) VALUES (1, ?, 1, ?, ?, 30, 0, 1)"),
                      {m_k.blagajna, m_dan, m_dan}) &&
               izvrsi(QStringLiteral(
                          "INSERT INTO Blagajne (Broj, RedBroj, Promena, BrojPromene, Datum, Konto, Partner, "
                          "Opis, Uplata, Isplata) VALUES (1, 1, 1, 1, ?, ?, '000002', 'Uplata', 30, 0)"),
                      {m_dan, m_k.kupci}) &&
               stavka("Promet", "000004", 1, m_k.blagajna, {}, "F-1", "30", "0", 0, m_dan) &&
               stavka("Promet", "000004", 2, m_k.kupci, "000002", "F-1", "0", "30", 0, m_dan) &&
               izvrsi(QStringLiteral(
                   "INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Status, Dnevnik) "
                   "SELECT Konto, Partner, 'F-1', 30, Datum, 0, Dnevnik FROM Promet WHERE Nalog = "
                   "'000004' AND RedBroj = 2"));
    }

    // Ends the fixture, and can be called when there is none. init() uses it on a change of
    // database and after a failed filling, cleanupTestCase() at the end.
    void zatvori()
    {
        // The transaction runs on the session's connection, so it has to go before the session is
        // closed.
        m_slucaj.reset();
        if (m_s) m_s->zatvori();
        m_s.reset();
        // With no dialect recorded, the next init() builds the fixture anew.
        m_dialect = 0;
    }

    // The fixture's text with its accounts in place of their names.
    QString uKontima(QString t) const
    {
        // Works on its own copy of the text. The braces are part of what is replaced, so {porez}
        // does not match inside {porezNs}, nor {mesec} inside {drugiMesec}. A text without
        // placeholders comes back as it was.
        return t.replace(QLatin1String("{kupci}"), m_k.kupci)
            .replace(QLatin1String("{dobavljaci}"), m_k.dobavljaci)
            .replace(QLatin1String("{magacin}"), m_k.magacin)
            .replace(QLatin1String("{prodavnica}"), m_k.prodavnica)
            .replace(QLatin1String("{blagajna}"), m_k.blagajna)
            .replace(QLatin1String("{porez}"), m_k.porez)
            .replace(QLatin1String("{porezNs}"), m_k.porezNs)
            .replace(QLatin1String("{prenet}"), m_k.prenet)
            .replace(QLatin1String("{mesec}"), m_dan.toString(QStringLiteral("yyyy-MM")))
            .replace(QLatin1String("{dan}"), m_dan.toString(QStringLiteral("yyyy-MM-dd")))
            .replace(QLatin1String("{drugiMesec}"), m_dan.addMonths(1).toString(QStringLiteral("yyyy-MM")))
            .replace(QLatin1String("{drugiDan}"), m_dan.addMonths(1).toString(QStringLiteral("yyyy-MM-dd")));
    }

private slots:
    // These rows are global data: Qt Test runs the test functions under each of them, and init()
    // reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // The fixture is made once per database and kept while the cases of
    // that database run.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // Qt Test goes through the databases within a test function, so the dialect can change
        // between one function's rows and the next's; the fixture is rebuilt at such a change. An
        // empty m_s means that the last attempt did not get as far as an open session, and it is
        // tried again.
        if (!m_s || m_dialect != dialect) {
            zatvori();
            // Held in a local until it is prepared and opened, so a check that fails in between
            // leaves m_s empty instead of half ready.
            auto s = std::make_unique<SesijaGodine>();
            s->db = vrk::test::TestDatabase::createWorking(dialect);
            VRK_REQUIRE_DB(s->db);
            QString why;
            QVERIFY2(s->pripremi(&why), qPrintable(why));
            const QString godina = QString::number(QDate::currentDate().year());
            QVERIFY2(s->otvori(godina, &why), qPrintable(why));
            m_s = std::move(s);
            m_dialect = dialect;
            // Set before napuni(), which dates all its rows with it.
            m_dan = QDate(godina.toInt(), 1, 20);
            // Partly filled books would make later cases fail for reasons of their own, so the
            // whole session is dropped and the next init() starts afresh.
            if (!napuni()) {
                zatvori();
                QFAIL("the fixture");
            }
        }
        // The option belongs to the whole program, not to the session, and rolling back does not
        // restore it. It is therefore set here as well as in cleanup().
        vrk::app::opcije().OpcijaUstar = false;
        // Started after napuni(), so the fixture lies outside it and survives the rollback.
        m_slucaj = std::make_unique<vrk::ado::Transaction>(c());
        QVERIFY(m_slucaj->isActive());
    }
    void cleanup()
    {
        // There is no transaction when init() ended early, by a skip or a failed check; cleanup()
        // still runs then.
        if (m_slucaj) m_slucaj->rollback();
        m_slucaj.reset();
        vrk::app::opcije().OpcijaUstar = false;
    }
    void cleanupTestCase() { zatvori(); }

    // The ground for all the other cases: with nothing planted, the list of differences is empty
    // and the yes-or-no form of the check agrees. If this fails, the results of razlika() and
    // bezNaloga() say little.
    void knjigeSeSlazu()
    {
        const QStringList r = vrk::test::razlikeUKnjigama(c());
        QVERIFY2(r.isEmpty(), qPrintable(r.join(u'\n')));
        QVERIFY(vrk::test::knjigeSeSlazu(c(), QStringLiteral("the fixture")));
    }

    // A difference planted in one book, and the named difference it gives.
    void razlika_data()
    {
        // The statements that plant the difference, run in order. They may hold the placeholders
        // of uKontima(), and so may the expected text. An empty expected text means that the books
        // must still agree after them.
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("razlika");
        // A single row of 1.00 with nothing against it. Account 999 is none of those the fixture
        // keeps, so no other book is touched.
        QTest::newRow("booked order out of balance")
            << QStringList{QStringLiteral(
                   "INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                   "('000005', 1, '999', '{dan}', 1, 0)")}
            << QStringLiteral("Nalog 000005: duguje 1,00, potražuje 0,00");
        // One hundredth is enough to be reported: 50.00 against 49.99.
        QTest::newRow("automatic order out of balance")
            << QStringList{QStringLiteral(
                   "UPDATE tPromet SET Potrazuje = 49.99 WHERE Nalog = '000003' AND RedBroj = 2")}
            << QStringLiteral("Automatski nalog 000003: duguje 50,00, potražuje 49,99");
        // The shop's receipt of its costing, which posts the goods and the
        // order at once (one of the goods window waits for "Knjiži").
        QTest::newRow("automatic order missing")
            << QStringList{QStringLiteral("DELETE FROM tPromet WHERE Nalog = '000003'"),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, Protokol, "
                                          "Knjizeno) VALUES (1, 105, 'KMP-1', '{dan}', '02', 3, 1)")}
            << QStringLiteral("Dokument KMP-1 (vrsta 105, protokol 3) proknjižen je bez automatskog naloga");
        // Only the book's row is changed; the ledger keeps the invoice's 7.35.
        QTest::newRow("output VAT, general rate")
            << QStringList{QStringLiteral("UPDATE ira SET PorObvez = 7.36")}
            << QStringLiteral("Knjiga izlaznih računa, opšta stopa, {mesec}: knjiga 7,36, konta PDV-a 7,35");
        // The reduced rate is spread over two columns of the book. PorPotrNS 0.01 is added to the
        // 1.12 already in PorObvezNs, which makes the 1,13 expected here.
        QTest::newRow("output VAT, reduced rate")
            << QStringList{QStringLiteral("UPDATE ira SET PorPotrNS = 0.01")}
            << QStringLiteral("Knjiga izlaznih računa, niža stopa, {mesec}: knjiga 1,13, konta PDV-a 1,12");
        // Nothing in the fixture is posted at this rate, so the whole 0.94 stands against zero.
        QTest::newRow("output VAT, 15 % rate")
            << QStringList{QStringLiteral("UPDATE ira SET PorObvezSs = 0.94")}
            << QStringLiteral("Knjiga izlaznih računa, 15 % stopa, {mesec}: knjiga 0,94, konta PDV-a 0,00");
        // The book's row moves to February while its ledger rows stay in January, so February has
        // 7.35 in the book and nothing on the accounts. January is upset as well, but the case
        // asks only that this one text be among those reported.
        QTest::newRow("output VAT in another month")
            << QStringList{QStringLiteral("UPDATE ira SET Datum = '{drugiDan}'")}
            << QStringLiteral("Knjiga izlaznih računa, opšta stopa, {drugiMesec}: knjiga 7,35, konta PDV-a 0,00");
        // A count goes into the goods ledger and the stock only; the same
        // goods brought in by the goods documents window wait for "Knjiži",
        // which is no disagreement (the check tells them as waiting).
        const QStringList visak{QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, "
                                               "Dokument, Datum, Knjizeno) VALUES (5, 1, 124, "
                                               "'01', 'P-1', '{dan}', 1)"),
                                QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, "
                                               "Ulaz, Izlaz, IznosUlaz, IznosIzlaz) "
                                               "VALUES (5, 1, '01', 1, 1, 0, 5, 0)")};
        // The surplus raises the goods of 01 by 5.00, to 65.00 against 60.00 on the account, and
        // no order is written for it. The Popis0 row with the same protocol marks the document as
        // a count's.
        QTest::newRow("count's surplus")
            << visak + QStringList{QStringLiteral(
                           "INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, "
                           "Protokol) VALUES (1, 124, 'P-1', '{dan}', '01', 1, 5)")}
            << QString();
        // The same two rows without Popis0: the document is taken as waiting, and its 5.00 is
        // again no difference.
        QTest::newRow("surplus outside a count, waiting for its posting") << visak << QString();
        // A write-off at 15 % posts its VAT to the general account; its
        // book row keeps the rate.
        QTest::newRow("write-off's VAT")
            << QStringList{QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, "
                                          "Datum, Knjizeno) "
                                          "VALUES (6, 1, 503, '01', 'OT-1', '{dan}', 1)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                          "Izlaz, IznosUlaz, "
                                          "IznosIzlaz) VALUES (6, 1, '01', 1, 0, 1, 0, 10)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                          "Potrazuje, Protokol) "
                                          "VALUES ('000008', 1, '999', '{dan}', 11.5, 0, 6)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                          "Potrazuje, Protokol) "
                                          "VALUES ('000008', 2, '{magacin}', '{dan}', 0, 10, 6)"),
                           QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, "
                                          "Potrazuje, Protokol) "
                                          "VALUES ('000008', 3, '{porez}', '{dan}', 0, 1.5, 6)"),
                           QStringLiteral("INSERT INTO ira (Tip, RedBroj, Dokument, Datum, PorObvezSs, "
                                          "Protokol) VALUES (3, 2, "
                                          "'OT-1', '{dan}', 1.5, 6)")}
            << QString();
        // The general rate is read from PdvOS. PorOdbi keeps its 21, and the text still reports
        // 20,00 for the book.
        QTest::newRow("input VAT")
            << QStringList{QStringLiteral("UPDATE ura SET PdvOS = 20")}
            << QStringLiteral("Knjiga ulaznih računa, opšta stopa, {mesec}: knjiga 20,00, konta PDV-a 21,00");
        // The open items take the recorded 40 off the invoice, 59.47 - 40 = 19.47, while the
        // ledger has only the 30 paid, 59.47 - 30 = 29.47.
        QTest::newRow("customer's payment record above its payment")
            << QStringList{QStringLiteral("UPDATE UplateKup SET Iznos = 40")}
            << QStringLiteral("Kupac {kupci}/000002: otvorene stavke 19,47, saldo 29,47");
        // Before the open-items run a payment has no record and stands open
        // as a whole: no difference.
        QTest::newRow("customer's payment not yet distributed")
            << QStringList{QStringLiteral("DELETE FROM UplateKup")} << QString();
        // The same payment recorded twice, once under the invoice and once under the document
        // number with xxxxx before it. Both count for the customer: 59.47 - 30 - 30 = -0.53.
        QTest::newRow("customer's payment left unlinked and linked")
            << QStringList{QStringLiteral(
                   "INSERT INTO UplateKup (Konto, Partner, Dokument, Iznos, Datum, Status) VALUES "
                   "('{kupci}', '000002', 'xxxxxF-1', 30, '{dan}', 0)")}
            << QStringLiteral("Kupac {kupci}/000002: otvorene stavke -0,53, saldo 29,47");
        // The record takes 21 off the 121 owed, though the ledger has no such payment. The balance
        // is 121 and not 171, because the shop receipt's 50 still waits in tPromet and is not
        // counted here.
        QTest::newRow("supplier's payment record without a payment")
            << QStringList{QStringLiteral(
                   "INSERT INTO UplateDob (Konto, Partner, Dokument, Iznos, Datum, Status) VALUES "
                   "('{dobavljaci}', '000001', 'K-1', 21, '{dan}', 0)")}
            << QStringLiteral("Dobavljač {dobavljaci}/000001: otvorene stavke 100,00, saldo 121,00");
        // The goods give 99 - 40 = 59.00, the account 100 - 40 = 60.00.
        QTest::newRow("warehouse stock")
            << QStringList{QStringLiteral("UPDATE RobnoStavke SET IznosUlaz = 99 WHERE Protokol = 1")}
            << QStringLiteral("Zaliha 01 (konto {magacin}): roba 59,00, konto 60,00");
        // A line valued at its price, as the goods ledger keeps most.
        QTest::newRow("warehouse stock at its prices")
            << QStringList{QStringLiteral(
                   "UPDATE RobnoStavke SET IznosUlaz = 0, Ulaz = 10, Cena = 9.9 WHERE Protokol = 1")}
            << QStringLiteral("Zaliha 01 (konto {magacin}): roba 59,00, konto 60,00");
        // The line carries no amounts, only 2 pieces at a price of 3.50, so it is worth 7.00 by
        // its price. It must still count as a document that needs an order.
        QTest::newRow("automatic order missing, the line at its price")
            << QStringList{QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, "
                                          "Datum, Partner, "
                                          "Knjizeno) VALUES (7, 2, 125, '01', 'K-2', '{dan}', '000001', 1)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, "
                                          "Izlaz, Cena) "
                                          "VALUES (7, 1, '01', 1, 2, 0, 3.5)"),
                           // Its costing posts the goods and the order at once.
                           QStringLiteral("INSERT INTO Kalk0 (Broj, Promena, Dokument, Datum, Objekat, Protokol, "
                                          "Knjizeno) VALUES (2, 125, 'K-2', '{dan}', '01', 7, 1)")}
            << QStringLiteral("Dokument K-2 (vrsta 125, protokol 7) proknjižen je bez automatskog naloga");
        // Both sides of the order are raised to 55, so it stays balanced and the difference shows
        // in the shop's stock instead of as an order out of balance.
        QTest::newRow("shop stock")
            << QStringList{QStringLiteral(
                               "UPDATE tPromet SET Duguje = 55 WHERE Nalog = '000003' AND RedBroj = 1"),
                           QStringLiteral(
                               "UPDATE tPromet SET Potrazuje = 55 WHERE Nalog = '000003' AND RedBroj = 2")}
            << QStringLiteral("Zaliha 02 (konto {prodavnica}): roba 50,00, konto 55,00");
        // Ten bought at 4,90 into the warehouse; what leaves it by the till
        // or by a transfer goes at that average.
        const QStringList ulaz{
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla) VALUES (9, '9', 'Kafa')"),
            QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, Knjizeno) "
                           "VALUES (30, 30, 125, '01', 'K-30', '{dan}', '000001', 1)"),
            QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena) "
                           "VALUES (30, 1, '01', 9, 10, 0, 4.9)")};
        // A till sale of three pieces of item 9 from the warehouse, to be run after the receipt
        // above. The purchase price is put into the statement as text, so that NULL can be given
        // as well as a number.
        const auto kasa = [](const char* nabCena) {
            return QStringList{
                QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                               "Knjizeno) VALUES (31, 31, 205, '01', 'MP-31', '{dan}', '0000', 1)"),
                QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena) "
                               "VALUES (31, 1, '01', 9, 0, 3, %1)")
                    .arg(QLatin1String(nabCena)),
                QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, "
                               "Knjizeno, Protokol) VALUES (31, 205, 'MP-31', '{dan}', '01', '0000', 0, 1, 31)")};
        };
        // Three go out at 4.90, the very average of the ten that came in, so nothing is reported.
        QTest::newRow("till line at the average") << ulaz + kasa("4.9") << QString();
        // A missing purchase price is reported as 0,0000, against the average of 49.00 / 10 =
        // 4.9000.
        QTest::newRow("till line without a purchase price")
            << ulaz + kasa("NULL") << QStringLiteral("Nabavna vrednost 01/9: MP-31 skida 3,00 po 0,0000, a prosek je 4,9000");
        // One transfer as two documents: 107 receives into shop 02 and names, in Protokol1, the
        // 207 that takes the goods out of 01. Both lines carry 6.20. The expected text concerns
        // 01, where the ten pieces came in at 4.90.
        QTest::newRow("transfer out at the shop's price")
            << ulaz + QStringList{
                   QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                  "Knjizeno, Protokol1) VALUES (32, 32, 107, '02', 'KM-32', '{dan}', '000001', 1, 33)"),
                   QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena) "
                                  "VALUES (32, 1, '02', 9, 10, 0, 6.2)"),
                   QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                  "Knjizeno) VALUES (33, 32, 207, '01', 'KM-32', '{dan}', '000001', 1)"),
                   QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, NabCena) "
                                  "VALUES (33, 1, '01', 9, 0, 10, 6.2)")}
            << QStringLiteral("Nabavna vrednost 01/9: KM-32 skida 10,00 po 6,2000, a prosek je 4,9000");
        // The stock row says 50.00 where the item's only line gives 10 x 4.90 = 49.00. napuni()
        // itself writes nothing to Stanje, and the untouched fixture still passes, so the other
        // lines' lack of such a row is no difference.
        QTest::newRow("stock's purchase value beside its lines")
            << ulaz + QStringList{QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, NabavnaVrednost) "
                                                 "VALUES ('01', 9, 10, 50)")}
            << QStringLiteral("Nabavna vrednost 01/9: zaliha 50,00, njene stavke 49,00");
        // The shop's goods stay at 50.00; only what the trade book charges it with is lowered.
        QTest::newRow("trade book") << QStringList{QStringLiteral("UPDATE TrgKnjiga SET Zaduzenje = 45")}
                                    << QStringLiteral("Knjiga trgovine 02: knjiga 45,00, zaliha 50,00");
        // An order balanced at 5.00 on each side, so that only the cash desk's account is off: 30
        // + 5 = 35.00 against the journal's 30.00.
        QTest::newRow("cash desk's account")
            << QStringList{QStringLiteral(
                               "INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                               "('000006', 1, '{blagajna}', '{dan}', 5, 0)"),
                           QStringLiteral(
                               "INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) VALUES "
                               "('000006', 2, '999', '{dan}', 0, 5)")}
            << QStringLiteral("Blagajna {blagajna}: dnevnici 30,00, konto 35,00");
        // The journal's own totals stay at 30.00 in and 0.00 out, while its single voucher now has
        // 29.00. The text gives receipts and payments as a pair.
        QTest::newRow("cash journal's vouchers")
            << QStringList{QStringLiteral("UPDATE Blagajne SET Uplata = 29")}
            << QStringLiteral("Dnevnik blagajne {blagajna}/1: zbirovi 30,00/0,00, isprave 29,00/0,00");
    }
    void razlika()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, razlika);
        // A statement that fails ends the case at once with its text; otherwise a difference that
        // was never planted would look like one the check had missed.
        for (const QString& s : sql)
            QVERIFY2(izvrsi(uKontima(s)), qPrintable(s + u' ' + c().lastErrorText()));
        const QStringList r = vrk::test::razlikeUKnjigama(c());
        // Rows with no expected text demand that nothing at all is reported, not merely that some
        // known text is absent.
        if (razlika.isEmpty()) {
            QVERIFY2(r.isEmpty(), qPrintable(r.join(u'\n')));
            return;
        }
        // Asked for as one entry among others, since a single change may upset several books. The
        // entry itself must match to the letter, amounts and accounts included.
        QVERIFY2(r.contains(uKontima(razlika)), qPrintable(r.join(u'\n')));
        // The yes-or-no form must refuse the same books, so the two forms of the check cannot
        // drift apart.
        QVERIFY(!vrk::test::knjigeSeSlazu(c(), QStringLiteral("the planted difference")));
    }

    // Postings that rightly leave no order: none is a difference.  A till
    // sale to the walk-in customer waits for its day's takings, which bring
    // it to the ledger; the takings' own type posts only in the variant that
    // books retail outputs at selling prices.
    void bezNaloga_data()
    {
        // The type, partner and variant are what decide whether a document of this kind has to
        // have an order.
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("ustar");
        // the day's takings: 0 not posted, 1 with the shop's discharge, 2
        // without, 3 with the discharge and the day before's too
        QTest::addColumn<int>("pazar");
        QTest::addColumn<QString>("razlika");
        // The sale lowers the shop's goods to 50 - 10 = 40.00 while its account stays at 50.00,
        // and no order exists. Neither is reported while the day's takings are not posted.
        QTest::newRow("till sale to the walk-in customer")
            << 205 << QStringLiteral("0000") << false << 0 << QString();
        // The takings' order credits the shop's account with 10, so goods and account both stand
        // at 40.00.
        QTest::newRow("till sale, its takings posted")
            << 205 << QStringLiteral("0000") << false << 1 << QString();
        // Two sales and two discharges: 50 - 10 - 5 = 35.00 on both sides.
        QTest::newRow("two till days, their takings posted")
            << 205 << QStringLiteral("0000") << false << 3 << QString();
        // The takings' order credits the revenue instead of the shop, so the account stays at
        // 50.00 with the goods at 40.00, and that must not be reported either.
        QTest::newRow("till sale, its takings posted without the discharge")
            << 205 << QStringLiteral("0000") << false << 2 << QString();
        // The same sale as in the first row but for its partner: a named customer's sale does not
        // wait for the takings, so the missing order is a difference.
        QTest::newRow("till sale to a named customer")
            << 205 << QStringLiteral("000002") << false << 0
            << QStringLiteral("Dokument MP-1 (vrsta 205, protokol 4) proknjižen je bez automatskog naloga");
        // This row and the next write the same books; OpcijaUstar alone decides whether the
        // missing order is reported.
        QTest::newRow("takings' type without the variant")
            << 206 << QStringLiteral("000002") << false << 0 << QString();
        QTest::newRow("takings' type in the variant")
            << 206 << QStringLiteral("000002") << true << 0
            << QStringLiteral("Dokument MP-1 (vrsta 206, protokol 4) proknjižen je bez automatskog naloga");
    }
    void bezNaloga()
    {
        QFETCH(int, promena);
        QFETCH(QString, partner);
        QFETCH(bool, ustar);
        QFETCH(int, pazar);
        QFETCH(QString, razlika);
        // Set after init() has turned it off, and read by the check further down; cleanup() turns
        // it off again.
        vrk::app::opcije().OpcijaUstar = ustar;
        // The shop sells goods of 10.00 through its till; the trade book
        // takes the sale into its takings.
        QVERIFY(dokument(4, promena, "02", "MP-1", qPrintable(partner), "0", "10"));
        // The till's own header of the sale, tied to the goods document by protocol 4. It carries
        // the same type, date and partner, as the check of the day's takings deals with whole days
        // of a shop.
        QVERIFY(izvrsi(
            QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, "
                           "Knjizeno, Protokol) VALUES (1, ?, 'MP-1', ?, '02', ?, 10, 1, 4)"),
            {promena, m_dan, partner}));
        // Without this row the trade book would stay at 50.00 while the goods fall to 40.00, and
        // the case would fail on a difference it is not about.
        QVERIFY(
            izvrsi(QStringLiteral(
                       "INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Promena, Pazar, RedBroj) "
                       "VALUES ('02', 4, 'MP-1', ?, ?, 10, 2)"),
                   {m_dan, promena}));
        // The takings' order: the cash on the transit account, the shop's
        // stock or the revenue on the other side (its VAT left out here).
        if (pazar != 0)
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Protokol) VALUES "
                                          "('02', '1', ?, 10, 77)"),
                           {m_dan}) &&
                    stavka("tPromet", "000007", 1, vrk::app::konta().KontoBlagajnaPazari, {}, "Pazar", "10",
                           "0", 77, m_dan) &&
                    stavka("tPromet", "000007", 2, pazar == 1 ? m_k.prodavnica : m_k.realizacija, {}, "Pazar",
                           "0", "10", 77, m_dan));
        // The day before: a sale of 5.00 and its takings, posted in an
        // order of their own with the discharge.  Each day's takings are
        // found posted, however many days there are.
        if (pazar == 3) {
            // 19 January, in the same month and year as the first sale, so that just the day tells
            // the two takings apart.
            const QDate dan = m_dan.addDays(-1);
            // A full second set beside the first: goods document 5, takings protocol 78 and order
            // 000008 next to 4, 77 and 000007. With its own protocol and order, one day's posting
            // cannot pass for the other's.
            QVERIFY(izvrsi(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Partner, "
                                          "Knjizeno) VALUES (5, 5, ?, '02', 'MP-2', ?, ?, 1)"),
                           {promena, dan, partner}) &&
                    izvrsi(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                          "IznosUlaz, IznosIzlaz) VALUES (5, 1, '02', 1, 0, 1, 0, 5)")) &&
                    izvrsi(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Objekat, Partner, Iznos, "
                                          "Knjizeno, Protokol) VALUES (2, ?, 'MP-2', ?, '02', ?, 5, 1, 5)"),
                           {promena, dan, partner}) &&
                    izvrsi(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Promena, Pazar, "
                                          "RedBroj) VALUES ('02', 5, 'MP-2', ?, ?, 5, 3)"),
                           {dan, promena}) &&
                    izvrsi(QStringLiteral("INSERT INTO Pazari (Objekat, Kasa, Datum, Pazar, Protokol) VALUES "
                                          "('02', '1', ?, 5, 78)"),
                           {dan}) &&
                    stavka("tPromet", "000008", 1, vrk::app::konta().KontoBlagajnaPazari, {}, "Pazar", "5", "0", 78,
                           dan) &&
                    stavka("tPromet", "000008", 2, m_k.prodavnica, {}, "Pazar", "0", "5", 78, dan));
        }
        // Taken after all the rows are in, since a sale without its takings and one with them are
        // judged differently.
        const QStringList r = vrk::test::razlikeUKnjigama(c());
        if (razlika.isEmpty())
            QVERIFY2(r.isEmpty(), qPrintable(r.join(u'\n')));
        else
            QVERIFY2(r.contains(razlika), qPrintable(r.join(u'\n')));
    }
};

// Q_OBJECT stands in a source file here and not in a header, so the generated moc code is included
// below, after the class is complete.
VRK_TEST_MAIN(TstKnjigeSeSlazu)
#include "tst_knjigeseslazu.moc"
