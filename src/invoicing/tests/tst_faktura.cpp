// The invoice engine on both databases: the binding to a form, the totals
// to the cent, the document numbers of the invoicing.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "companions/support/Fiskalizacija.h"
#include "core/registry/Kontir.h"
#include "core/util/StopaPdv.h"
#include "master/items/clsArtikal.h"
#include "core/session/PravaKorisnika.h"
#include "db/NumberingLock.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/security/Audit.h"
#include "goods/posting/clsRobno.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QThread>
#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace vrk;
using R = test::FakturaFixture::Red;

namespace {

// The automatic posting as the ledger would register it: one ledger line per
// key on its own connection, or on the one handed in, earlier lines of the
// key replaced.
class LazniKontir : public app::Kontir
{
public:
    // Opens a connection of its own to the database the run state names, so the fixture has to be
    // prepared before an engine is created.
    LazniKontir() { m_c.open(db::runState().KonekcijaBaze); }
    static void registruj()
    {
        app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<LazniKontir>(); });
    }
    static void odjavi() { app::odjaviMotor(app::Kontir::ime()); }
    // Set while a test wants the ledger to refuse every document.
    static inline bool odbij = false;

    // The pointer is borrowed. It has to stay valid while this object posts, and it takes
    // precedence over the object's own connection.
    void setKonekcija(ado::Connection* c) override { m_predata = c; }
    // This form writes its ledger line with a zero amount; the tests that use it count lines and
    // do not read the amount. The bool from upisi() converts to the result type.
    app::KontirIshod Knjizi(qint32 p, qint32, const QDate& d, const QString&, const QString& partner, const QString& dok,
                const QDate&, const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        return upisi(p, d, partner, dok, Money());
    }
    // Unlike Knjizi(), passes the invoice amount on, so it ends up on the debit side of the row.
    app::KontirIshod KnjiziRac(qint32 p, qint32, const QString&, const QDate& d, const QString&, const QString& partner,
                   const QString& dok, const QDate&, const QString&, const QString&, Money iznos, Money,
                   const QString&) override
    {
        return upisi(p, d, partner, dok, iznos);
    }

private:
    // Deletes and then inserts under the same key, so posting a document twice leaves one row. The
    // order name is built from the last five digits of the key: 78900003 gives K3.
    bool upisi(qint32 p, const QDate& d, const QString& partner, const QString& dok, Money iznos)
    {
        // A key of 0 means the document has no posting key yet, so nothing is written for it; the
        // switch refuses the rest the same way.
        if (p == 0 || odbij)
            return false;
        // Rows written on the connection handed in belong to the caller's transaction and
        // disappear with its rollback; rows on the own connection would not.
        ado::Connection& c = m_predata ? *m_predata : m_c;
        return c.execute(QStringLiteral("DELETE FROM Promet WHERE Protokol = ?"), {p})
               && c.execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol, Datum, Partner, Dokument, "
                                             "Duguje) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                              {QStringLiteral("K%1").arg(p % 100000), p, d, partner, dok, QVariant::fromValue(iznos)});
    }
    ado::Connection m_c;
    ado::Connection* m_predata = nullptr;
};

} // namespace

// Runs every test once per database dialect, on a fixture that init() builds anew. A failed check
// returns from the test at once, so process-wide state a test changes has to be put back in
// cleanup() and not just at the test's end.
class TstFaktura : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    // Formats with four decimals, so a difference below a cent shows up in a comparison as well.
    static QString m(Money v) { return v.toString(4); }

private slots:
    // The rows added here are global data: each test function, including those with rows of their
    // own, is repeated for each dialect.
    void initTestCase_data() { test::addDialectRows(); }
    // A fixture that cannot be prepared fails the test, with one exception: the PostgreSQL row is
    // skipped when no server is configured. With a server configured, the same failure counts as a
    // failure.
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (!f->pripremi(dialect)) {
            // Worked out before the fixture is dropped, as the macros below leave the function.
            const bool pg = dialect == 3;
            f.reset();
            if (pg && test::postgresServerSpec().isEmpty())
                QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
            QFAIL("fixture");
        }
    }
    void cleanup()
    {
        f.reset();
        app::prava() = app::PravaKorisnika{};
        LazniKontir::odbij = false;
        LazniKontir::odjavi();
        ado::ProcedureRegistry::remove(QStringLiteral("UtrosakPoOtpremnici"));
    }

    void defaultsAndBinding()
    {
        // The report name is written back when the settings have none.
        invoicing::Faktura prazna;
        // An object that was never bound must still answer with its defaults; reading the settings
        // afterwards shows that the default name was stored there too.
        QCOMPARE(prazna.report(), QStringLiteral("Faktura"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Faktura"), QStringLiteral("Report")),
                 QStringLiteral("Faktura"));
        QCOMPARE(prazna.FaktureXml(), QStringLiteral("Fakture.xml"));
        QCOMPARE(prazna.RacunBr(), 0);

        QVERIFY(f->glava(1, QStringLiteral("100001"), 222));
        // This head is inserted without Dokument, which leaves the column Null; the object must
        // report that as an empty string.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Promena) VALUES (2, 224)")));
        QVERIFY(f->otvori(2));
        QCOMPARE(f->faktura->mPromena(), 224);
        QCOMPARE(f->faktura->mDokument(), QString());  // a Null number
        QVERIFY(f->faktura->mImaNaslov());
        QCOMPARE(f->faktura->mTabela0(), QStringLiteral("Racun0"));

        // A closed head set: type 225, no number, the title flag as it was.
        f->rs0->close();
        // Binds the same object a second time, with a different base name, so it also shows that
        // the type and number of the first binding do not linger.
        f->faktura->Ini(&f->forma, &f->con(), f->rs0.get(), f->rs1.get(), QStringLiteral("RacunU"));
        QCOMPARE(f->faktura->mPromena(), 225);
        QCOMPARE(f->faktura->mDokument(), QString());
        QVERIFY(f->faktura->mImaNaslov());
        QCOMPARE(f->faktura->mTabela0(), QStringLiteral("RacunU0"));
    }

    void releaseClosesWhatTheFormHandedIn()
    {
        // Declared outside the inner scope, so these objects outlive the invoice object and can be
        // asked afterwards whether it closed them.
        ado::Connection c;
        QVERIFY(c.open(f->database->spec()));
        ado::Recordset r0, r1;
        QVERIFY(r0.open(QStringLiteral("SELECT * FROM Racun0"), c));
        QVERIFY(r1.open(QStringLiteral("SELECT * FROM Racun"), c));
        {
            // The closing braces end the object's life; its destructor is what is under test, and
            // no explicit close is called.
            invoicing::Faktura fk;
            fk.Ini(&f->forma, &c, &r0, &r1, QStringLiteral("Racun"));
        }
        QVERIFY(!r0.isOpen());
        QVERIFY(!r1.isOpen());
        QVERIFY(!c.isOpen());
        // One never bound touches nothing of the form.
        { invoicing::Faktura nevezana; }
        QVERIFY(f->con().isOpen());
    }

    // Each line is rounded to the cent before it is added, with ties going to the even cent. First
    // line of the mixed case: 3 x 12.50 = 37.50, less 10 % = 3.75, base 33.75, VAT 7.0875 becomes
    // 7.09. The fifth field of a row is a yes or no flag: -1 counts as yes, while 0 moves the line
    // to the zero rate even though it says 21.
    void totalsToTheCent_data()
    {
        QTest::addColumn<QList<R>>("redovi");
        QTest::addColumn<bool>("iznosRabata");
        QTest::addColumn<QString>("ocekivano");  // Iznos / RabatIz / IznosPoreza
        QTest::addColumn<QStringList>("stope");  // rate: base / VAT
        // The amount is taken before discount: 37.50 + 19.98 + 100.00 + 13.33 + 0.41 = 171.22. The
        // discounts are 3.75 + 5.00 + 0.33 = 9.08. The zero rate collects 13.00 and 0.41, which
        // makes 13.41. Rates are expected from the highest to the lowest.
        QTest::newRow("mixed") << QList<R>{R{3, QStringLiteral("12.50"), 10, 21, 1}, R{2.5, QStringLiteral("7.99"), 0, 7, 1},
                                           R{1, QStringLiteral("100.00"), 5, 15, -1},
                                           R{4, QStringLiteral("3.3333"), 2.5, 21, 0},
                                           R{0.333, QStringLiteral("1.2345"), 0, 0, 1}}
                               << false << QStringLiteral("171.2200/9.0800/22.7400")
                               << QStringList{QStringLiteral("21.0000:33.7500/7.0900"), QStringLiteral("15.0000:95.0000/14.2500"),
                                              QStringLiteral("7.0000:19.9800/1.4000"), QStringLiteral("0.0000:13.4100/0.0000")};
        // 10.125 lies exactly between two cents and goes to 10.12, because 2 is even.
        QTest::newRow("tie down") << QList<R>{R{1, QStringLiteral("10.125"), 0, 0}} << false
                                  << QStringLiteral("10.1200/0.0000/0.0000") << QStringList{QStringLiteral("0.0000:10.1200/0.0000")};
        // The counterpart: 10.135 goes up to 10.14. The two cases together rule out both plain
        // rounding up and cutting off.
        QTest::newRow("tie up") << QList<R>{R{1, QStringLiteral("10.135"), 0, 0}} << false
                                << QStringLiteral("10.1400/0.0000/0.0000") << QStringList{QStringLiteral("0.0000:10.1400/0.0000")};
        // The tie arises in the tax here: 21 % of 12.50 is 2.625, which becomes 2.62.
        QTest::newRow("vat tie") << QList<R>{R{1, QStringLiteral("12.50"), 0, 21}} << false
                                 << QStringLiteral("12.5000/0.0000/2.6200") << QStringList{QStringLiteral("21.0000:12.5000/2.6200")};
        // The sign must not change the direction: -10.125 becomes -10.12, so a reversal cancels
        // its original to the cent.
        QTest::newRow("negative") << QList<R>{R{-1, QStringLiteral("10.125"), 0, 0}} << false
                                  << QStringLiteral("-10.1200/0.0000/0.0000")
                                  << QStringList{QStringLiteral("0.0000:-10.1200/0.0000")};
        // The discount is an amount, the last field, and not a percentage. 3.7550 is a tie and
        // becomes 3.76, so the first base is 37.50 - 3.76 = 33.74 and its VAT 7.0854 gives 7.09.
        // The second line adds 8.40 with 0.588, rounded to 0.59, and the taxes total 7.68.
        QTest::newRow("amount form")
            << QList<R>{R{3, QStringLiteral("12.50"), 0, 21, 1, 0, 7, QStringLiteral("3.7550")},
                        R{2, QStringLiteral("4.20"), 0, 7, 1, 0, 7, QStringLiteral("0")}}
            << true << QStringLiteral("45.9000/3.7600/7.6800")
            << QStringList{QStringLiteral("21.0000:33.7400/7.0900"), QStringLiteral("7.0000:8.4000/0.5900")};
    }
    void totalsToTheCent()
    {
        QFETCH(QList<R>, redovi);
        QFETCH(bool, iznosRabata);
        QFETCH(QString, ocekivano);
        QFETCH(QStringList, stope);
        // The extra column is needed just for the amount form, and it must exist before the lines
        // are inserted.
        if (iznosRabata)
            QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racun ADD IznosRabata NUMERIC(19,4) DEFAULT 0")}));
        QVERIFY(f->glava(5, QStringLiteral("100005")));
        QVERIFY(f->redovi(5, redovi));
        QVERIFY(f->otvori(5));
        // Has to be set before the totals are taken, as it decides whether the discount is read as
        // an amount or as a percentage.
        f->faktura->setBRabatIznos(iznosRabata);
        // A named variable is used because ZbirFakt() takes the key by reference; a literal would
        // not compile.
        qint32 broj = 5;
        const auto z = f->faktura->ZbirFakt(broj);
        QVERIFY(z);
        QCOMPARE(z->Broj, 5);
        QCOMPARE(z->lRedBr, int(redovi.size()));
        QCOMPARE(m(z->Iznos) + u'/' + m(z->RabatIz) + u'/' + m(z->IznosPoreza), ocekivano);
        QStringList poStopama;
        // Joins the groups in the order returned, so the comparison checks the order of the rates
        // as well as their sums.
        for (const auto& s : z->poStopama)
            poStopama << m(s.stopa) + u':' + m(s.osnovica) + u'/' + m(s.porez);
        QCOMPARE(poStopama, stope);

        // No lines: no row.
        qint32 prazan = 6;
        QVERIFY(!f->faktura->ZbirFakt(prazan));
    }

    // Columns: the configured length, the prefix asked for, the numbers already stored, the number
    // expected and the prefix afterwards. The last one matters because NoviBroj() writes the
    // prefix back to its caller.
    void documentNumbers_data()
    {
        QTest::addColumn<int>("duzina");
        QTest::addColumn<QString>("prefiks");
        QTest::addColumn<QStringList>("postojeci");
        QTest::addColumn<QString>("ocekivano");
        QTest::addColumn<QString>("prefiksPosle");
        const QStringList nista;
        QTest::newRow("first") << 6 << "1" << nista << "100001" << "1";
        QTest::newRow("next") << 6 << "1" << QStringList{"100001"} << "100002" << "1";
        // The larger number is stored first, so the case fails if the last stored row were taken
        // in place of the highest.
        QTest::newRow("carry") << 6 << "1" << QStringList{"100999", "100001"} << "101000" << "1";
        // Counting past 199999 carries into the prefix, which comes back as 2.
        QTest::newRow("rollover") << 6 << "1" << QStringList{"199999"} << "200000" << "2";
        QTest::newRow("letter first") << 4 << "A" << nista << "A001" << "A";
        // The same carry with a letter: after A999 the letter moves on and the digits restart at
        // 000, not at 001.
        QTest::newRow("letter rollover") << 4 << "A" << QStringList{"A999"} << "B000" << "B";
        // The number after the prefix contains a letter, so just the digits at its end are counted
        // on: 0009 becomes 0010.
        QTest::newRow("not numeric 9") << 6 << "1" << QStringList{"1A0009"} << "1A0010" << "1";
        QTest::newRow("not numeric") << 6 << "1" << QStringList{"1A0005"} << "1A0006" << "1";
        // When the counted digits are full, the number grows by a place: 1A0099 gives 1A00100,
        // seven characters against a length of 6.
        QTest::newRow("not numeric 99") << 6 << "1" << QStringList{"1A0099"} << "1A00100" << "1";
        // A configured length of 2 leaves no useful room after the prefix; three digits are
        // expected all the same.
        QTest::newRow("short length") << 2 << "1" << nista << "1001" << "1";
        // The prefix is put in capitals and cut to three characters. The result is then longer
        // than the configured length, with five digits after the prefix.
        QTest::newRow("prefix cut") << 6 << "abcd" << nista << "ABC00001" << "ABC";
        // Blanks alone count as no prefix, and 1 is used in their place.
        QTest::newRow("blank prefix") << 6 << "  " << nista << "100001" << "1";
        // A prefix of two letters does not roll over as a single one does: the digits grow to five
        // places and the prefix stays.
        QTest::newRow("two letters grow") << 6 << "AB" << QStringList{"AB9999"} << "AB10000" << "AB";
        // A proposal already stored is passed over: the repeats end.
        QTest::newRow("grown already stored") << 6 << "AB" << QStringList{"AB9999", "AB10000"} << "AB10001" << "AB";
        // The search moves to the new prefix on the way: 199999 leads to 200000, which is taken,
        // and then to 200001.
        QTest::newRow("after rollover") << 6 << "1" << QStringList{"199999", "200000"} << "200001" << "2";
        // A maximum that cannot be counted on gives no number.
        QTest::newRow("unreadable") << 6 << "1" << QStringList{"1A000X"} << "" << "1";
    }
    void documentNumbers()
    {
        QFETCH(int, duzina);
        QFETCH(QString, prefiks);
        QFETCH(QStringList, postojeci);
        QFETCH(QString, ocekivano);
        QFETCH(QString, prefiksPosle);
        // The length is read from the code list of document types, so it has to be changed before
        // the invoice object is opened and asks for it.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET Duzina = ? WHERE Promena = 225"), {duzina}));
        int b = 10;
        for (const QString& d : postojeci)
            QVERIFY(f->glava(++b, d));
        // A discount-shop document of the same prefix does not count.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Diskont) VALUES (99, ?, 225, 1)"),
                                 {prefiks.trimmed().toUpper().left(3) + QStringLiteral("99998")}));
        QVERIFY(f->otvori());
        qint32 promena = 225;
        QCOMPARE(f->faktura->NoviBroj(prefiks, promena), ocekivano);
        // The prefix went in by reference, so this compares what NoviBroj() left in it.
        QCOMPARE(prefiks, prefiksPosle);
    }

    // Two workstations numbering at once, each storing its invoice under the
    // numbering lock, never get the same number.
    void concurrentNumbersDiffer()
    {
        // The type and the settings it reads are loaded once before the race.
        QVERIFY(f->otvori());
        QString p1 = QStringLiteral("1");
        qint32 t1 = 225;
        QCOMPARE(f->faktura->NoviBroj(p1, t1), QStringLiteral("100001"));
        QStringList brojevi;
        QMutex mutex;
        // The body of one workstation. It opens its own connection inside the thread, because a Qt
        // SQL connection may be used just from the thread that created it. A failure returns early
        // and is noticed later by the count of numbers.
        auto radnik = [&](int broj) {
            ado::Connection c;
            if (!c.open(f->database->spec()))
                return;
            c.setCommandTimeout(30);
            invoicing::Faktura fk;
            fk.Ini(nullptr, &c, nullptr, nullptr, QStringLiteral("Racun"));
            // Five rounds on each side give the two threads repeated chances to meet.
            for (int i = 0; i < 5; ++i) {
                ado::Transaction tr(c);
                // The lock must be taken before the number is worked out, and the number stored
                // before the commit. Taken later, both threads could read the same highest number.
                if (!db::lockNumbering(c))
                    return;
                QString prefiks = QStringLiteral("1");
                qint32 promena = 225;
                const QString n = fk.NoviBroj(prefiks, promena);
                // The keys are 100 to 104 for one thread and 200 to 204 for the other, so the rows
                // cannot collide on Broj and the document number is the one thing in dispute.
                if (n.isEmpty()
                    || !c.execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena) VALUES (?, ?, 225)"),
                                  {broj * 100 + i, n}))
                    return;
                // Holds the lock a little longer after the insert, which makes it likely that the
                // other thread is waiting at that moment.
                QThread::msleep(5);
                if (!tr.commit())
                    return;
                // Numbers are recorded after the commit, so the list holds stored ones alone; the
                // mutex is needed because both threads append to the same list.
                QMutexLocker l(&mutex);
                brojevi << n;
            }
            // Bound to nothing at the end, so the object no longer refers to the thread's
            // connection when its destructor closes what it was handed.
            fk.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
        };
        std::unique_ptr<QThread> a(QThread::create(radnik, 1)), b(QThread::create(radnik, 2));
        a->start();
        b->start();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        // Ten numbers mean that no thread gave up on the way; the set below then shows that they
        // are all different. Without the first check a stopped thread could pass unnoticed.
        QCOMPARE(brojevi.size(), 10);
        QCOMPARE(QSet<QString>(brojevi.begin(), brojevi.end()).size(), 10);
    }

    // ---- storno and corrective invoices ----------------------------------------------------------

    void stornoNegatesEveryLineUnderANewNumber()
    {
        QVERIFY(f->glava(5, QStringLiteral("123")));
        // The line numbers have gaps, 1, 3, 4, 7 and 8, to show that the reversal numbers its own
        // lines from 1 to 5.
        QVERIFY(f->redovi(5, {R{3, QStringLiteral("12.50"), 10, 21, 1, 1}, R{2.5, QStringLiteral("7.99"), 0, 7, 1, 3},
                              R{1, QStringLiteral("100.00"), 5, 15, -1, 4}, R{4, QStringLiteral("3.3333"), 2.5, 21, 0, 7},
                              R{0.333, QStringLiteral("1.2345"), 0, 0, 1, 8}}));
        // Fiscalising first fills the codes on the source, without which the checks for Null
        // further down would prove nothing.
        const companions::RezultatFiskalizacije fiskal =
            companions::fiskalizuj(f->con(), QStringLiteral("VP"), QStringLiteral("123"));
        QVERIFY2(fiskal.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(fiskal.greska));
        const companions::FiskalniKodovi& kodovi = fiskal.kodovi;
        QVERIFY(f->otvori(5));

        // "Odustani" makes nothing.
        const QStringList pre = f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")});
        // The third caption, "Odustani", corresponds to the cancel answer; "Storno" is yes and
        // "Korektivni" is no.
        f->messages.answer(MsgCancel);
        f->faktura->Storno();
        QCOMPARE(f->snimak({QStringLiteral("Racun0"), QStringLiteral("Racun")}), pre);
        QVERIFY(f->forma.grdStavke);

        // Clears the earlier question, so that first() below is the one asked in this run.
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->faktura->Storno();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Storno Fakture br.123 ili korektivni račun"));
        QCOMPARE(f->messages.shown().first().captions, QStringLiteral("Storno;Korektivni;Odustani"));
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Dokument storna morate odštampati i proknjižiti da bi se originalni dokument anulirao"));
        const qint32 novi = f->faktura->RacunBr();
        QVERIFY(novi > 5);
        QCOMPARE(f->rs0->value(QStringLiteral("Broj")).toInt(), novi);  // the form stands on it
        QCOMPARE(f->rs1->recordCount(), 5);
        QCOMPARE(f->tekst(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {novi}), QStringLiteral("123Stor"));
        // The reversal refers to its source by the source's own code; its own codes, checked next,
        // stay empty until it is fiscalised itself.
        QCOMPARE(f->tekst(QStringLiteral("SELECT IkofRef FROM Racun0 WHERE Broj = ?"), {novi}), kodovi.Ikof);
        // The helper returns the word "null" for a database Null, so this tells a column left
        // empty from one holding an empty string.
        for (const char* k : {"Ikof", "Jikr", "QrCode", "TCRCODE", "BUCODE", "OPERATERCODE", "INVNUM", "DatumFiskal"})
            QCOMPARE(f->tekst(QStringLiteral("SELECT %1 FROM Racun0 WHERE Broj = ?").arg(QLatin1String(k)), {novi}),
                     QStringLiteral("null"));
        // The amount in the head starts at zero although the lines are already there.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {novi}), QStringLiteral("0.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Operater FROM Racun0 WHERE Broj = ?"), {novi}), 7);
        QCOMPARE(f->tekst(QStringLiteral("SELECT Opis FROM Racun0 WHERE Broj = ?"), {novi}), QStringLiteral("123"));
        QCOMPARE(f->tekst(QStringLiteral("SELECT TekstPre FROM Racun0 WHERE Broj = ?"), {novi}),
                 QStringLiteral("Tekst Korekcija računa "));
        // An earlier year's books date it as the source, due after the same term.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Datum FROM Racun0 WHERE Broj = ?"), {novi}).toDate(),
                 QDate(2024, 5, 10));
        // 10 May and 9 June are thirty days apart, the term of the source invoice.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Valuta FROM Racun0 WHERE Broj = ?"), {novi}).toDate(),
                 QDate(2024, 6, 9));
        QCOMPARE(f->tekst(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = 5")), QStringLiteral("123"));

        QStringList redovi;
        QSqlQuery q;
        QVERIFY(f->con().select(q, QStringLiteral("SELECT RedBroj, Kolicina, Iznos, Cena, Protokol FROM Racun WHERE Broj = ? "
                                                  "ORDER BY RedBroj"),
                                {novi}));
        // Each row is flattened to number, quantity, amount, price and key. Quantity and amount
        // change sign while the price stays positive, and the key is 0 because the new line has
        // not been posted.
        while (q.next())
            redovi << q.value(0).toString() + u':' + QString::number(q.value(1).toDouble()) + u':'
                          + MojModul::NzIznos(q.value(2)).toString(2) + u':' + MojModul::NzIznos(q.value(3)).toString(4)
                          + u':' + q.value(4).toString();
        QCOMPARE(redovi, (QStringList{QStringLiteral("1:-3:-37.50:12.5000:0"), QStringLiteral("2:-2.5:-19.98:7.9900:0"),
                                      QStringLiteral("3:-1:-100.00:100.0000:0"), QStringLiteral("4:-4:-13.33:3.3333:0"),
                                      QStringLiteral("5:-0.333:-0.41:1.2345:0")}));
        // Rounding works the same way on both sides of zero, so the two totals must add up to
        // nothing to the last decimal, not just roughly.
        qint32 a = 5, b = novi;
        const auto za = f->faktura->ZbirFakt(a), zb = f->faktura->ZbirFakt(b);
        QVERIFY(za && zb);
        QCOMPARE(m(za->Iznos + zb->Iznos), QStringLiteral("0.0000"));
        QCOMPARE(m(za->IznosPoreza + zb->IznosPoreza), QStringLiteral("0.0000"));

        // Further stornos of the same invoice count on; a corrective one has no lines.
        for (const QString& ocekivan : {QStringLiteral("123Stor1"), QStringLiteral("123Stor2")}) {
            // After a storno the form stands on the new document, so the source has to be looked
            // up again before it can be reversed once more.
            QVERIFY(f->rs0->find(QStringLiteral("Broj = 5"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
            f->messages.answer(MsgYes);
            f->faktura->Storno();
            QCOMPARE(f->tekst(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {f->faktura->RacunBr()}),
                     ocekivan);
        }
        // Back to the source once more, this time for the answer that makes a corrective invoice.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 5"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->messages.answer(MsgNo);
        f->faktura->Storno();
        const qint32 kor = f->faktura->RacunBr();
        // The ending Kor is counted apart from Stor: three stornos exist by now and the first
        // corrective one still has no number behind it.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {kor}), QStringLiteral("123Kor"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {kor}), 0);
        QCOMPARE(f->rs1->recordCount(), 0);
        // The key counter has kept pace with the last document, so the next insert will not meet a
        // key that is in use.
        QCOMPARE(f->broj(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = 'Racun0'")), kor);
    }

    // The database refuses the third negated line after the head and two lines have been written,
    // so the test can tell a rollback from a failure before the first write.
    void stornoFailingOnALineLeavesNothing()
    {
        QVERIFY(f->glava(5, QStringLiteral("123")));
        QVERIFY(f->redovi(5, {R{1, QStringLiteral("1.00")}, R{2, QStringLiteral("2.00")}, R{3, QStringLiteral("3.00")},
                              R{4, QStringLiteral("4.00")}}));
        // A line the database refuses: the third negated one.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION pad() RETURNS trigger AS $$ BEGIN IF NEW.RedBroj = 3 AND "
                                              "NEW.Kolicina < 0 THEN RAISE EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ "
                                              "LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON Racun FOR EACH ROW EXECUTE FUNCTION pad()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON Racun WHEN NEW.RedBroj = 3 AND "
                                              "NEW.Kolicina < 0 BEGIN SELECT RAISE(ABORT, 'odbijeno'); END")}));
        QVERIFY(f->otvori(5));
        // The counter table is compared as well: the key reserved for the failed document has to
        // be given back along with its rows.
        const QStringList tabele{QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("Autoinc")};
        const QStringList pre = f->snimak(tabele);
        f->messages.answer(MsgYes);
        f->faktura->Storno();
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Greška u STORNIRANJU , ")));
        // The text raised by the trigger must reach the user, which shows that the cause is not
        // replaced by a general message.
        QVERIFY(f->messages.last().text.contains(QStringLiteral("odbijeno")));
        QCOMPARE(f->snimak(tabele), pre);
        // The form has to stay on the source, since there is no new document to move to.
        QCOMPARE(f->rs0->value(QStringLiteral("Broj")).toInt(), 5);
        QVERIFY(f->forma.grdStavke);
    }

    // ---- copies of invoices and of their lines ---------------------------------------------------

    void copyIntoExistingAndNew()
    {
        QVERIFY(f->glava(1, QStringLiteral("100001")));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("1.00")}, R{2, QStringLiteral("2.00")}, R{3, QStringLiteral("3.00")},
                              R{4, QStringLiteral("4.00")}, R{5, QStringLiteral("5.00")}}));
        QVERIFY(f->glava(2, QStringLiteral("100002")));
        // The lines carry the numbers 4 and 9, so a copy that kept the old numbers would be
        // noticed in both targets.
        QVERIFY(f->redovi(2, {R{6, QStringLiteral("6.00"), 0, 21, 1, 4}, R{7, QStringLiteral("7.00"), 0, 21, 1, 9}}));
        QVERIFY(f->glava(3, QStringLiteral("100003")));
        // Marks the third invoice as posted, which makes it a target that may not receive lines.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Knjizeno = 1 WHERE Broj = 3")));
        QVERIFY(f->otvori(2));

        // Cancel, an empty answer: nothing.
        const QStringList tabele{QStringLiteral("Racun0"), QStringLiteral("Racun")};
        const QStringList pre = f->snimak(tabele);
        f->messages.answer(MsgCancel);
        f->faktura->KopijaFakt();
        f->messages.answer(MsgYes);
        // The second way out: the existing target is chosen, but the question for its number is
        // left without an answer.
        f->messages.answerText(QString(), false);
        f->faktura->KopijaFakt();
        QCOMPARE(f->snimak(tabele), pre);

        // The refusals: a number not loaded, "novi" in lower case, a posted target.
        struct Odbijanje { QString cilj; QString poruka; };
        for (const Odbijanje& o : {Odbijanje{QStringLiteral("999"), QStringLiteral("Kopiranje dokumenta nije pravilno jer ne postoji dokument u koji se kopiraju stavke")},
                                   Odbijanje{QStringLiteral("novi"), QStringLiteral("Kopiranje dokumenta nije pravilno jer ne postoji dokument u koji se kopiraju stavke")},
                                   Odbijanje{QStringLiteral("100003"), QStringLiteral("Dokument u koji kopirate stavke je proknjižen ili fiskalizovan")}}) {
            // The position is set anew for each refusal, so a case does not depend on where the
            // previous one left the form.
            QVERIFY(f->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
            f->messages.answer(MsgYes);
            // The answers are used up in the order the dialogs appear, the button first and then
            // the text.
            f->messages.answerText(o.cilj);
            f->faktura->KopijaFakt();
            QCOMPARE(f->messages.last().text, o.poruka);
            QCOMPARE(f->snimak(tabele), pre);
        }

        // "Postojeći": the lines of 100002 follow the five of 100001.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->messages.answerText(QStringLiteral("100001"));
        f->faktura->KopijaFakt();
        QCOMPARE(f->messages.shown().first().captions, QStringLiteral("Postojeći;Novi"));
        QCOMPARE(f->faktura->RacunBr(), 1);
        QCOMPARE(f->rs0->value(QStringLiteral("Broj")).toInt(), 1);
        // Five lines of its own and two copied ones. The copies follow on as 6 and 7, whatever
        // their numbers were in the source.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), 7);
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM Racun WHERE Broj = 1 AND RedBroj = 7")), QStringLiteral("49.0000"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Operater FROM Racun WHERE Broj = 1 AND RedBroj = 6")), 7);

        // "Novi": a new head under a new number with the lines from 1.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // No stands for the second caption, "Novi"; no target number is asked for in this case.
        f->messages.answer(MsgNo);
        f->faktura->KopijaFakt();
        const qint32 novi = f->faktura->RacunBr();
        // Shows all messages on failure, as a copy that did not take place says why in one of
        // them.
        QVERIFY2(novi > 3, qPrintable(f->messages.texts().join(u'|')));
        const QString dokument = f->tekst(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {novi});
        QVERIFY(!dokument.isEmpty() && dokument != QLatin1String("null") && dokument != QLatin1String("100002"));
        // The helper reads the first row, so with this order it is the lowest number; together
        // with the highest being 2, the lines are 1 and 2.
        QCOMPARE(f->tekst(QStringLiteral("SELECT RedBroj FROM Racun WHERE Broj = ? ORDER BY RedBroj"), {novi}),
                 QStringLiteral("1"));
        QCOMPARE(f->broj(QStringLiteral("SELECT MAX(RedBroj) FROM Racun WHERE Broj = ?"), {novi}), 2);
        // One query covers three columns: the sum is 0 when the copy is neither posted nor keyed
        // and has no BrojNoCash, and a Null in one of them would make the whole sum Null.
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno + Protokol + BrojNoCash FROM Racun0 WHERE Broj = ?"), {novi}), 0);
        // This amount is not worked out from the lines, which come to 36 + 49 = 85.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Iznos FROM Racun0 WHERE Broj = ?"), {novi}), QStringLiteral("99.9900"));
        QVERIFY(f->messages.texts().filter(QStringLiteral("Greška")).isEmpty());
    }

    // ---- invoicing of delivery notes and proformas -----------------------------------------------

    // The note's type reserves the goods (stock effect 2) or moves them (1,
    // as the standard types have it): the invoice made from it finds the
    // location as it was before the note, so its own posting takes them once.
    void deliveryNoteBecomesAnInvoice_data()
    {
        QTest::addColumn<int>("uticaj");
        QTest::newRow("a note that reserves") << 2;
        QTest::newRow("a note that moves the stock") << 1;
    }
    // Posts a note for 3 + 2 = 5 pieces, invoices it and checks three things: what the invoice
    // takes over, how the note is closed, and that the stock is back to where it stood before the
    // note.
    void deliveryNoteBecomesAnInvoice()
    {
        QFETCH(int, uticaj);
        // Must come before the note is posted, because the effect on stock is taken from its type
        // at that moment.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET Zalihe = ? WHERE Promena = 222"), {uticaj}));
        QVERIFY(f->glava(10, QStringLiteral("100010"), 222, QDate(2024, 4, 2)));
        QVERIFY(f->redovi(10, {R{3, QStringLiteral("10.00")}, R{2, QStringLiteral("10.00")}}));
        // Starting from a reservation of 1 and not 0, so that releasing the note's goods can be
        // told from simply clearing the column.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija) VALUES ('01', 7, 20, 1)")));
        {
            // The posting engine lives in a block of its own and is gone before the invoice object
            // is opened on the same connection.
            goods::clsRobno robno;
            robno.setKonekcija(&f->con());
            QVERIFY(robno.Knjizi(10, 222, QStringLiteral("Racun")) > 0);
        }
        // The key has to be kept now: the rows of the goods ledger are looked up by it after the
        // note itself has changed.
        const qint32 protokol = f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 10"));
        QVERIFY(protokol > 0);
        // Read after the note was posted, so the later checks compare with the real state and not
        // with an assumed one.
        const QString zalihe = f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 7"));
        const double rezervacija =
            f->con().scalar(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 7")).toDouble();

        QVERIFY(f->otvori(10));
        // Refusing the question must leave the note as the one document in the table.
        f->messages.answer(MsgNo);
        f->faktura->FakturisiOtp();
        QCOMPARE(f->messages.last().text, QStringLiteral("Da napravim fakturu na osnovu 100010"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);

        f->messages.answer(MsgYes);
        f->faktura->FakturisiOtp();
        const qint32 faktura = f->faktura->RacunBr();
        QVERIFY(faktura > 10);
        const QString broj = f->tekst(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {faktura});
        QCOMPARE(f->messages.last().text, QStringLiteral("Faktura napravljena pod brojem ") + broj
                                              + QStringLiteral(" Uđite u fakturisanje i odštampajte i proknjižite ovaj dokument"));
        QCOMPARE(f->broj(QStringLiteral("SELECT Promena FROM Racun0 WHERE Broj = ?"), {faktura}), 225);
        QCOMPARE(f->tekst(QStringLiteral("SELECT Otpremnica FROM Racun0 WHERE Broj = ?"), {faktura}), QStringLiteral("100010"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT DatumOtpremnice FROM Racun0 WHERE Broj = ?"), {faktura}).toDate(),
                 QDate(2024, 4, 2));
        // The invoice takes the note's date, 2 April 2024, both as the date of the delivery note
        // and as its own.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Datum FROM Racun0 WHERE Broj = ?"), {faktura}).toDate(),
                 QDate(2024, 4, 2));
        QCOMPARE(f->tekst(QStringLiteral("SELECT Opis FROM Racun0 WHERE Broj = ?"), {faktura}),
                 QStringLiteral("Na osnovu dokumenta: 100010"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {faktura}), 2);
        // The invoice starts unposted even though the note it comes from was posted, so it can go
        // through its own posting.
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno + Protokol FROM Racun0 WHERE Broj = ?"), {faktura}), 0);

        // The note is closed: marked, counted as posted, out of the goods ledger.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Opis FROM Racun0 WHERE Broj = 10")),
                 QStringLiteral("FAKTURISANO račun br.") + broj);
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 10")), 1);
        // The key is kept with its sign reversed: it no longer matches a row in the goods ledger,
        // yet still tells under which key the note was once posted.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 10")), -protokol);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {protokol}), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}), 0);
        // A reserving note gives back its 5 pieces. A note that moves stock never touched the
        // reservation, so it stays the same.
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 7")).toDouble(),
                 uticaj == 2 ? rezervacija - 5 : rezervacija);
        // The other half: the moving note had taken 5 of the 20 pieces, and they return. For the
        // reserving one the stock was not changed in the first place.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 7")),
                 uticaj == 2 ? zalihe : QStringLiteral("20.0000"));
        // The form returns to the note, while RacunBr() names the invoice just made.
        QCOMPARE(f->rs0->value(QStringLiteral("Broj")).toInt(), 10);

        // A second run is refused and changes nothing.
        const QStringList tabele{QStringLiteral("Racun0"), QStringLiteral("Racun"), QStringLiteral("Stanje")};
        const QStringList pre = f->snimak(tabele);
        // No answer is prepared, since the refusal comes before the question. The message ends
        // with the same words that follow FAKTURISANO in the note's Opis, which is where the
        // double space in the expected text fits in.
        f->faktura->FakturisiOtp();
        QCOMPARE(f->messages.last().text, QStringLiteral("Po ovom dokumentu je već napravljena faktura br.  račun br.") + broj);
        QCOMPARE(f->snimak(tabele), pre);
    }

    // A proforma fills other columns of the invoice than a delivery note does, and it was never
    // posted, so there is no stock to return.
    void proformaBecomesAnInvoice()
    {
        QVERIFY(f->glava(20, QStringLiteral("P-1"), 224, QDate(2024, 3, 3)));
        QVERIFY(f->redovi(20, {R{1, QStringLiteral("5.00")}}));
        // The proforma already names a delivery note; the new invoice has to keep that reference
        // and not overwrite it with the proforma's number.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Otpremnica = 'O-9' WHERE Broj = 20")));
        QVERIFY(f->otvori(20));
        f->messages.answer(MsgYes);
        f->faktura->FakturisiOtp();
        const qint32 faktura = f->faktura->RacunBr();
        QVERIFY(faktura > 20);
        QCOMPARE(f->tekst(QStringLiteral("SELECT Profaktura FROM Racun0 WHERE Broj = ?"), {faktura}), QStringLiteral("P-1"));
        QCOMPARE(f->con().scalar(QStringLiteral("SELECT DatumProfakture FROM Racun0 WHERE Broj = ?"), {faktura}).toDate(),
                 QDate(2024, 3, 3));
        QCOMPARE(f->tekst(QStringLiteral("SELECT Otpremnica FROM Racun0 WHERE Broj = ?"), {faktura}), QStringLiteral("O-9"));
        // Never posted: marked and counted as posted, its key left as it was.
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 20")), 1);
        // Reversing the sign of a key applies to posted notes; here the key was 0 and stays 0.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 20")), 0);

        // Another type than a note or a proforma: nothing happens, nothing is shown.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = ") + QString::number(faktura), 0, ado::SearchDirection::Forward,
                             ado::FindStart::First));
        // Binding again makes the object read the type of the row the recordset stands on now,
        // which is an invoice of type 225.
        f->faktura->Ini(&f->forma, &f->con(), f->rs0.get(), f->rs1.get(), QStringLiteral("Racun"));
        f->messages.clear();
        f->faktura->FakturisiOtp();
        QVERIFY(f->messages.shown().isEmpty());
    }

    // ---- posting ---------------------------------------------------------------------------------

    void postingStockAndLedger()
    {
        LazniKontir::registruj();
        // Collects what would go to the status bar. Refusals caused by a lock appear there and not
        // in a message box.
        test::TestStatusPanel panel;
        // Marks the type as one that goes to the ledger, so the finance half of the posting takes
        // part.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 225")));
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 7, 100)")));
        // The dates 31 and 30 March lie on either side of the limit set below.
        QVERIFY(f->glava(1, QStringLiteral("100001"), 225, QDate(2025, 3, 31)));
        QVERIFY(f->redovi(1, {R{2, QStringLiteral("10.00")}}));
        QVERIFY(f->glava(2, QStringLiteral("100002"), 225, QDate(2025, 3, 30)));
        QVERIFY(f->redovi(2, {R{1, QStringLiteral("10.00")}}));
        QVERIFY(f->otvori(1));
        qint32 poz = -1;
        int otvori = 0;
        // The two signals are how the object asks its form to move to a document and to read the
        // list again; the test counts and records them in place of a form.
        QObject::connect(f->faktura.get(), &invoicing::Faktura::PostaviBroj, [&](qint32& l) { poz = l; });
        QObject::connect(f->faktura.get(), &invoicing::Faktura::OtvoriBazu, [&] { ++otvori; });

        // Cancel posts nothing.
        f->messages.answer(MsgCancel);
        f->faktura->Knjizi();
        QCOMPARE(f->messages.last().text, QStringLiteral("Knjiženje dokumenta"));
        QCOMPARE(f->messages.last().captions, QStringLiteral("Knjiži;Finansijsko"));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        QVERIFY(f->forma.grid);
        // Nothing was posted, so there is no reason to read the list again.
        QCOMPARE(otvori, 0);

        // The VAT lock: on its date it posts, a day earlier it is refused in the status bar.
        app::opcije().Zakljucaj = true;
        // The limit itself is still open: an invoice dated 31 March is posted, one dated 30 March
        // is not.
        app::opcije().PdvDatumDo = QDate(2025, 3, 31);
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        QVERIFY(panel.tekst.startsWith(QStringLiteral("Proknjiženo u robno knjigovodstvo Proknjižena u finansijsko")));
        QVERIFY(panel.tekst.endsWith(QStringLiteral("100001")));
        const qint32 p1 = f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1"));
        QVERIFY(p1 > 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = ?"), {p1}), 1);
        // The form is sent to the posted invoice, and the list was read again once.
        QCOMPARE(poz, 1);
        QCOMPARE(otvori, 1);
        QVERIFY(f->forma.lblKnjizeno);

        QVERIFY(f->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->messages.clear();
        // No answer is queued here, because the date is checked before the question and the
        // message list must remain empty.
        f->faktura->Knjizi();
        QCOMPARE(panel.tekst, QStringLiteral("NIJE DOZVOLJENO KNJIŽENJE DOKUMENTA DATUM JE PRE 31.03.2025"));
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 2")), 0);

        // The re-posting lock: an ordinary user is refused once the key is in the ledger,
        // a super-user posts again, and without the lock everybody does.
        app::opcije().Zakljucaj = false;
        // This lock looks at whether the document already has ledger lines, so it acts on invoice
        // 1, which was posted above.
        app::opcije().Zabrana = true;
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->faktura->Knjizi();
        QCOMPARE(panel.tekst, QStringLiteral("DOKUMENT JE ZAKLJUČEN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
        app::prava().PravoSuperuser = true;
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        QVERIFY(panel.tekst.contains(QStringLiteral("Proknjižena u finansijsko")));
        app::prava().PravoSuperuser = false;
        app::opcije().Zabrana = false;
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        QVERIFY(panel.tekst.contains(QStringLiteral("Proknjižena u finansijsko")));
        // Still one line after three successful postings, since each run replaces the lines of the
        // same key.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = ?"), {p1}), 1);
        // 100 - 2 = 98: the repeated postings withdraw the earlier movement and do not take the
        // goods again, which would leave 94.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 7")),
                 QStringLiteral("98.0000"));
        LazniKontir::odjavi();
    }

    // Four invoices in one run: one that posts, one in the locked period, one that stock refuses
    // and one of the discount shop. The refusals stand in the middle, so the last one shows that
    // the run goes on after them.
    void postingAList()
    {
        LazniKontir::registruj();
        test::TestStatusPanel panel;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 7, 100)")));
        QVERIFY(f->glava(1, QStringLiteral("100001"), 225, QDate(2025, 4, 2)));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("10.00")}}));
        QVERIFY(f->glava(2, QStringLiteral("100002"), 225, QDate(2025, 3, 1)));  // in the locked period
        QVERIFY(f->redovi(2, {R{1, QStringLiteral("10.00")}}));
        QVERIFY(f->glava(3, QStringLiteral("100003"), 225, QDate(2025, 4, 3)));
        QVERIFY(f->redovi(3, {R{1, QStringLiteral("10.00"), 0, 21, 1, 0, 999}}));  // an unknown item: stock refuses it
        QVERIFY(f->glava(4, QStringLiteral("100004"), 225, QDate(2025, 4, 4)));
        QVERIFY(f->redovi(4, {R{1, QStringLiteral("10.00")}}));
        // With the option set below, this partner marks the invoice as one of the discount shop.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Partner = '2114' WHERE Broj = 4")));
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2025, 3, 31);
        app::opcije().OpcijaOmra = true;
        // The client's invoice lines carry the extra discount the stock engine reads then.
        QVERIFY(f->izvrsi({QStringLiteral("ALTER TABLE Racun ADD RabatEx DOUBLE PRECISION DEFAULT 0")}));
        QVERIFY(f->otvori(1));
        qint32 poz = -1;
        QObject::connect(f->faktura.get(), &invoicing::Faktura::PostaviBroj, [&](qint32& l) { poz = l; });
        // The history is needed because the status text is overwritten as the run proceeds, and
        // the notes on invoices 2 and 3 would be lost.
        const QStringList& tekstovi = panel.istorija;
        f->messages.answer(MsgYes);
        // The list form takes the keys in the order in which they are to be posted.
        f->faktura->Knjizi({1, 2, 3, 4});
        // The question is asked once for the whole list.
        QCOMPARE(f->messages.texts().count(QStringLiteral("Knjiženje dokumenta")), 1);
        // Puts all messages and status texts into the failure report, as a refusal can show up in
        // either place.
        QVERIFY2(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1")) > 0,
                 qPrintable(f->messages.texts().join(u'|') + u'#' + tekstovi.join(u'|')));
        // A refused invoice keeps key 0, so it can be posted later as if it had not been tried.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 2")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 3")), 0);
        QVERIFY(tekstovi.contains(QStringLiteral("NIJE DOZVOLJENO KNJIŽENJE DOKUMENTA DATUM JE PRE 31.03.2025 100002")));
        QVERIFY(tekstovi.contains(QStringLiteral("NIJE proknjižena u robno knjigovodstvo")));
        const qint32 p4 = f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 4"));
        QVERIFY(p4 > 0);
        // The discount shop's invoice is posted to stock but not to the ledger.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = ?"), {p4}), 0);
        QCOMPARE(panel.tekst, QStringLiteral("Proknjiženo u robno knjigovodstvo Diskont se ne knjizi u finansijsko100004"));
        // The form ends on the last invoice that was posted.
        QCOMPARE(poz, 4);
        LazniKontir::odjavi();
    }

    // An invoice of the list deleted on another workstation after this one
    // read the list: it is named and the others are posted; the current
    // one deleted is named before the question and the list read again.
    void postingWithAnInvoiceDeletedUnderIt()
    {
        LazniKontir::registruj();
        test::TestStatusPanel panel;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 7, 100)")));
        for (int b = 1; b <= 3; ++b) {
            // Gives 100001 to 100003, dated 1 to 3 April, so the key, the number and the day match
            // and are easy to follow below.
            QVERIFY(f->glava(b, QStringLiteral("10000%1").arg(b), 225, QDate(2025, 4, b)));
            QVERIFY(f->redovi(b, {R{1, QStringLiteral("10.00")}}));
        }
        QVERIFY(f->otvori(1));
        qint32 poz = -1;
        int otvori = 0;
        QObject::connect(f->faktura.get(), &invoicing::Faktura::PostaviBroj, [&](qint32& l) { poz = l; });
        QObject::connect(f->faktura.get(), &invoicing::Faktura::OtvoriBazu, [&] { ++otvori; });
        ado::Connection druga;
        QVERIFY(druga.open(f->database->spec()));
        // The lines go before their head, so no lines are left without an invoice.
        QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = 2")));
        QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj = 2")));

        f->messages.answer(MsgYes);
        f->faktura->Knjizi({1, 2, 3});
        QVERIFY(panel.istorija.contains(QStringLiteral("NIJE proknjižena u robno knjigovodstvo 100002")));
        QCOMPARE(f->messages.last().text, QStringLiteral("Račun 100002 nije proknjižen: u međuvremenu je obrisan."));
        // The general message must not appear: a deleted invoice is a known case with a text of
        // its own, and it does not end the run.
        QVERIFY(!f->messages.texts().contains(QStringLiteral("Dokument nije pravilno proknjižen")));
        for (int b : {1, 3}) {
            const qint32 p = f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {b});
            QVERIFY(p > 0);
            QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = ?"), {p}), 1);
        }
        // Two of the three invoices took one piece each, hence 98.
        QCOMPARE(f->iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '01' AND Sifra = 7")),
                 QStringLiteral("98.0000"));
        QCOMPARE(poz, 3);
        // The list is read again once for the whole run, not once for each invoice.
        QCOMPARE(otvori, 1);

        // The invoice on screen deleted: said by name, nothing asked, the
        // list read again.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 3"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun WHERE Broj = 3")));
        QVERIFY(druga.execute(QStringLiteral("DELETE FROM Racun0 WHERE Broj = 3")));
        f->messages.clear();
        f->faktura->Knjizi();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Račun 100003 nije proknjižen: u međuvremenu je obrisan.")});
        // The list was read again even though nothing was posted, so that the deleted row leaves
        // the screen.
        QCOMPARE(otvori, 2);

        // A head that cannot be read at all still ends the run.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // Renaming a column makes reading the head fail as a statement. This has to be told apart
        // from a head that was read successfully and found missing.
        QVERIFY(druga.execute(QStringLiteral("ALTER TABLE Racun0 RENAME COLUMN Putnik TO PutnikX")));
        f->messages.clear();
        f->faktura->Knjizi();
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Dokument nije pravilno proknjižen")});
        // Unchanged: on this path the list is not read again.
        QCOMPARE(otvori, 2);
        LazniKontir::odjavi();
    }

    // Covers two separate cases, each with a fixture of its own: service invoices, which skip
    // stock and go straight to the ledger, and the bakery option, which adds a procedure call for
    // delivery notes.
    void postingServiceInvoicesAndTheBakery()
    {
        QFETCH_GLOBAL(int, dialect);
        LazniKontir::registruj();
        test::TestStatusPanel panel;
        // Released first on purpose: assigning alone would build the new fixture while the old one
        // is still alive.
        f.reset();
        f = std::make_unique<test::FakturaFixture>();
        QVERIFY(f->pripremi(dialect, QStringLiteral("RacunU")));
        // A type that goes to the ledger, whose posting the stand-in refuses.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 229")));
        QVERIFY(f->glava(3, QStringLiteral("U-3"), 229));
        QVERIFY(f->redovi(3, {R{1, QStringLiteral("100.00")}}));
        // A leftover key, to show that the full posting replaces it.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Protokol = 55 WHERE Broj = 3")));
        QVERIFY(f->glava(4, QStringLiteral("U-4"), 229));
        QVERIFY(f->redovi(4, {R{1, QStringLiteral("50.00")}}));
        QVERIFY(f->otvori(3));
        qint32 poz = -1;
        QObject::connect(f->faktura.get(), &invoicing::Faktura::PostaviBroj, [&](qint32& l) { poz = l; });
        // A full posting keys a service invoice by its number, whatever it held.
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        // The key is 78900000 plus the invoice number, here 3, so posting again arrives at the
        // same key and replaces the same ledger lines.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 3")), 78900003);
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 3")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = 78900003")), 1);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        // A full posting of a service invoice reports 0 as the position, while the finance-only
        // posting further down reports the invoice's own number.
        QCOMPARE(poz, 0);
        QCOMPARE(panel.tekst, QStringLiteral("Knjižim usluge u finansijsko Proknjižena u finansijsko U-3"));
        // Finance only: one without a key gets it.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 4"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // No stands for the second caption, "Finansijsko".
        f->messages.answer(MsgNo);
        f->faktura->Knjizi();
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 4")), 78900004);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Protokol = 78900004")), 1);
        QCOMPARE(poz, 4);
        LazniKontir::odjavi();
        f->pusti();

        // The bakery posts a delivery note's consumption, not an invoice's.
        f.reset();
        f = std::make_unique<test::FakturaFixture>();
        QVERIFY(f->pripremi(dialect));
        QList<qint32> utrosak;
        // The procedure is replaced by a function that notes the number it is called with. It
        // refers to a local list, so it has to be removed from the registry before the test ends.
        ado::ProcedureRegistry::add(QStringLiteral("UtrosakPoOtpremnici"), [&](ado::ProcedureCall& call) {
            utrosak << call.value(QStringLiteral("@Broj")).toInt();
            return true;
        });
        app::opcije().Pekar = true;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 7, 100)")));
        // Types 222 and 225 in the same run: the option is on for both, and the type alone
        // decides.
        QVERIFY(f->glava(1, QStringLiteral("100001"), 222));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("10.00")}}));
        QVERIFY(f->glava(2, QStringLiteral("100002"), 225));
        QVERIFY(f->redovi(2, {R{1, QStringLiteral("10.00")}}));
        QVERIFY(f->otvori(1));
        f->messages.answer(MsgYes);
        f->faktura->Knjizi({1, 2});
        ado::ProcedureRegistry::remove(QStringLiteral("UtrosakPoOtpremnici"));
        // Exactly one call, for the delivery note. The next check shows that the invoice was
        // reached and posted, so its absence here is not due to the run having stopped.
        QCOMPARE(utrosak, QList<qint32>{1});
        QVERIFY(f->broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 2")) > 0);
    }

    // A service invoice the ledger refuses keeps the key it held, so it does
    // not read as posted with no ledger lines behind it.
    void refusedServiceInvoiceKeepsItsKey()
    {
        QFETCH_GLOBAL(int, dialect);
        LazniKontir::registruj();
        // Set before the posting starts; the switch is static, so it applies to whichever instance
        // the registry creates.
        LazniKontir::odbij = true;
        test::TestStatusPanel panel;
        f.reset();
        f = std::make_unique<test::FakturaFixture>();
        QVERIFY(f->pripremi(dialect, QStringLiteral("RacunU")));
        // A type that goes to the ledger, whose posting the stand-in refuses.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 229")));
        QVERIFY(f->glava(3, QStringLiteral("U-3"), 229));
        QVERIFY(f->redovi(3, {R{1, QStringLiteral("100.00")}}));
        // 55 differs from the computed 78900003, so the check can tell a key that was kept from
        // one that was written.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Protokol = 55 WHERE Broj = 3")));
        QVERIFY(f->glava(4, QStringLiteral("U-4"), 229));
        QVERIFY(f->redovi(4, {R{1, QStringLiteral("50.00")}}));
        QVERIFY(f->otvori(3));
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 3")), 55);
        QCOMPARE(f->broj(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 3")), 0);
        QVERIFY(panel.tekst.contains(QStringLiteral("Nije proknjižena u finansijsko")));
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 4"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->messages.answer(MsgNo);
        f->faktura->Knjizi();
        // The invoice had no key before and has none afterwards, so it does not look posted.
        QCOMPARE(f->broj(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 4")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet")), 0);
        LazniKontir::odbij = false;
        LazniKontir::odjavi();
        f->pusti();
    }

    // A service invoice of a type the code list keeps out of the ledger:
    // the ledger posts nothing, and the status says why instead of a bare
    // "not posted".
    void typeKeptOutOfTheLedgerIsToldSo()
    {
        QFETCH_GLOBAL(int, dialect);
        LazniKontir::registruj();
        LazniKontir::odbij = true;
        test::TestStatusPanel panel;
        f.reset();
        f = std::make_unique<test::FakturaFixture>();
        QVERIFY(f->pripremi(dialect, QStringLiteral("RacunU")));
        // The flag is cleared explicitly, so the test does not depend on what the code list starts
        // with.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 0 WHERE Promena = 229")));
        QVERIFY(f->glava(3, QStringLiteral("U-3"), 229));
        QVERIFY(f->redovi(3, {R{1, QStringLiteral("100.00")}}));
        QVERIFY(f->otvori(3));
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        QVERIFY2(panel.tekst.contains(QStringLiteral("Nije za finansijsko: vrsta promena 229 se ne knjiži u finansijsko "
                                                     "(šifarnik vrsta promena, \"Knjiži se u Finansijsko\" nije "
                                                     "označeno)")),
                 qPrintable(panel.tekst));
        // The explanation must stand in place of the success text, not beside it.
        QVERIFY(!panel.tekst.contains(QStringLiteral("Proknjižena u finansijsko")));
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet")), 0);
        LazniKontir::odbij = false;
        LazniKontir::odjavi();
        f->pusti();
    }

    void withoutTheLedgerEngineNothingIsPosted()
    {
        QVERIFY(f->con().execute(QStringLiteral("UPDATE VrstePromena SET KFinansijsko = 1 WHERE Promena = 225")));
        QVERIFY(f->glava(1, QStringLiteral("100001")));
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("10.00")}}));
        QVERIFY(f->otvori(1));
        // The goods ledger, the stock and the heads are compared together, so a stock posting left
        // behind would show up even if the head looked untouched.
        const QStringList tabele{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Racun0")};
        const QStringList pre = f->snimak(tabele);
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Automatsko knjiženje u finansijsko nije dostupno: dokument 100001 nije proknjižen."));
        QCOMPARE(f->snimak(tabele), pre);
    }

    // ---- deletion --------------------------------------------------------------------------------

    void deletionGate()
    {
        LazniKontir::registruj();
        test::TestStatusPanel panel;
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe) VALUES ('01', 7, 100)")));
        QVERIFY(f->glava(1, QStringLiteral("100001"), 225, QDate(2025, 3, 31)));
        QVERIFY(f->redovi(1, {R{2, QStringLiteral("10.00")}, R{1, QStringLiteral("4.00")}}));
        QVERIFY(f->glava(2, QStringLiteral("100002"), 225, QDate(2025, 3, 1)));
        QVERIFY(f->redovi(2, {R{1, QStringLiteral("1.00")}}));
        const QStringList knjige{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Promet")};
        // The state before posting is kept because the forced deletion at the end has to return
        // exactly to it.
        const QStringList preKnjizenja = f->snimak(knjige);
        QVERIFY(f->otvori(1));
        f->messages.answer(MsgYes);
        f->faktura->Knjizi();
        const QStringList proknjizeno = f->snimak(knjige);
        // Makes sure the posting really changed the books; otherwise the later comparisons would
        // hold without proving anything.
        QVERIFY(proknjizeno != preKnjizenja);

        // An invoice not posted goes without a question, also in a locked period.
        app::opcije().Zakljucaj = true;
        app::opcije().PdvDatumDo = QDate(2025, 3, 31);
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->messages.clear();
        // Invoice 2 is dated 1 March and so lies in the locked period, but it was never posted and
        // no books depend on it.
        QVERIFY(f->faktura->BrisiRacun());
        QVERIFY(f->messages.shown().isEmpty());

        // Posted: a storno is offered; "Ne" keeps it.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f->messages.answer(MsgNo);
        QVERIFY(!f->faktura->BrisiRacun());
        QCOMPARE(f->messages.last().text, QStringLiteral("Dokument nije moguće brisati jer je već proknjižen i zaključen, "
                                                         "da li želite da stornirate kompletan dokument"));
        // Three answers are offered: yes reverses the document, no keeps it and cancel forces the
        // deletion.
        QCOMPARE(f->messages.last().style, int(MsgYesNoCancel | MsgCritical));
        // The form is told that the deletion was called off.
        QCOMPARE(f->forma.otkazano, 1);

        // Locked posting: an ordinary user may only reverse it.
        app::opcije().Zabrana = true;
        f->messages.answer(MsgNo);
        QVERIFY(!f->faktura->BrisiRacun());
        // The cancel button is missing, and with it the way to force the deletion.
        QCOMPARE(f->messages.last().style, int(MsgYesNo | MsgCritical));
        app::opcije().Zabrana = false;

        // Inside the locked VAT period.
        app::opcije().PdvDatumDo = QDate(2025, 4, 1);
        // There is no question to answer here; the refusal is shown as a message and in the status
        // bar, with different wording.
        QVERIFY(!f->faktura->BrisiRacun());
        QCOMPARE(f->messages.last().text, QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA DATUM JE U ZAKLJUČENOM "
                                                         "PORESKOM PERIODU, minimalni datum je 01.04.2025"));
        QCOMPARE(panel.tekst, QStringLiteral("NIJE DOZVOLJENO BRISANJE DOKUMENTA. DATUM JE PRE 01.04.2025"));
        // Lifted again, so that the next refusals come from the fiscal code and not from the date.
        app::opcije().Zakljucaj = false;

        // Fiscalised: never deleted, only the storno is offered, whether or
        // not the object was told that the firm fiscalises.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Jikr = 'J-1' WHERE Broj = 1")));
        for (bool fiskalizacija : {true, false}) {
            f->faktura->setFiskalizacija(fiskalizacija);
            f->messages.answer(MsgNo);
            QVERIFY(!f->faktura->BrisiRacun());
            QCOMPARE(f->messages.last().text, QStringLiteral("Dokument nije moguće brisati jer je već FISKALIZOVAN, da li "
                                                             "želite da stornirate dokument - korektivni račun"));
        }
        // One comparison covers all the refusals above, as none of them may touch the books.
        QCOMPARE(f->snimak(knjige), proknjizeno);
        // The code has to go, or the forced deletion below would be stopped by it.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Jikr = NULL WHERE Broj = 1")));

        // A head that cannot be deleted leaves everything posted.
        if (f->postgres())
            QVERIFY(f->izvrsi({QStringLiteral("CREATE FUNCTION ne_brisi() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                              "'zakljucano'; END $$ LANGUAGE plpgsql"),
                               QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON Racun0 FOR EACH ROW EXECUTE "
                                              "FUNCTION ne_brisi()")}));
        else
            QVERIFY(f->izvrsi({QStringLiteral("CREATE TRIGGER ne_brisi BEFORE DELETE ON Racun0 BEGIN SELECT "
                                              "RAISE(ABORT, 'zakljucano'); END")}));
        // The user is told, and the audit names no deletion that did not happen.
        security::Audit audit;
        const QString log = f->home.filePath(QStringLiteral("audit.log"));
        // The log lies in the fixture's own directory, so it holds entries of this test alone.
        audit.setFileName(log);
        // The global state borrows the local object; it is set back to null further down, before
        // the object goes out of scope.
        app::appState().cAudit = &audit;
        f->messages.answer(MsgCancel);
        QVERIFY(!f->faktura->BrisiRacun());
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Nepravilno brisnje računa"))
                     && f->messages.last().text.contains(QStringLiteral("zakljucano")),
                 qPrintable(f->messages.last().text));
        // Taking back the posting belongs to the same unit of work as the deletion, so it has to
        // be undone when the head stays.
        QCOMPARE(f->snimak(knjige), proknjizeno);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), 2);
        // The log may be missing altogether if nothing was written yet; both that and a log
        // without the deletion are accepted.
        QVERIFY(!QFile::exists(log) || !QString::fromUtf8([&] {
                    QFile l(log);
                    return l.open(QIODevice::ReadOnly) ? l.readAll() : QByteArray();
                }()).contains(QStringLiteral("Brisanje racuna")));
        // PostgreSQL requires the table in this statement, SQLite does not accept it there.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TRIGGER ne_brisi") + (f->postgres() ? QStringLiteral(" ON Racun0") : QString())}));

        // "Odustani" forces it: the posting is taken back, the invoice goes, the audit keeps it.
        f->messages.answer(MsgCancel);
        QVERIFY(f->faktura->BrisiRacun());
        app::appState().cAudit = nullptr;
        // Stock, goods ledger and finance ledger are all back to the first snapshot, taken before
        // the posting.
        QCOMPARE(f->snimak(knjige), preKnjizenja);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Broj = 1")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = 1")), 0);
        QFile fajl(log);
        QVERIFY(fajl.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(fajl.readAll()).contains(QStringLiteral("Brisanje racuna")));
        LazniKontir::odjavi();
    }

    // The posted state is written by hand, so no ledger engine is needed: the ledger line is found
    // through the key stored in the head.
    void forcedDeletionOfAServiceInvoice()
    {
        QFETCH_GLOBAL(int, dialect);
        f.reset();
        f = std::make_unique<test::FakturaFixture>();
        QVERIFY(f->pripremi(dialect, QStringLiteral("RacunU")));
        QVERIFY(f->glava(3, QStringLiteral("U-3"), 229));
        QVERIFY(f->redovi(3, {R{1, QStringLiteral("100.00")}}));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE RacunU0 SET Protokol = 78900003, Knjizeno = 1 WHERE Broj = 3")));
        // Under the same key as the head; this is the link by which the deletion must find it.
        QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Protokol) VALUES ('X1', 1, 78900003)")));
        QVERIFY(f->otvori(3));
        // Cancel is the answer that forces the deletion of a posted document.
        f->messages.answer(MsgCancel);
        QVERIFY(f->faktura->BrisiRacun());
        // The ledger line, the head and the invoice line have to go together, since a line left in
        // the ledger would have no document behind it.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Promet")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0")), 0);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM RacunU")), 0);
    }

    // Purchase prices of the lines: the average over every location up to
    // the invoice date, else the line's price while its own item is in
    // stock, else the item's last purchase price, its invoice price, the
    // line's price.  Tariffs brought to the items' with the rate of the
    // invoice date.  Both write all lines or none.
    void purchasePricesAndTariffs()
    {
        auto& c = f->con();
        // Item 9 has a last purchase price of 4, item 10 has none and an invoice price of 6. Their
        // stock differs too, so that each line of the invoice ends at a different step of the
        // choice.
        QVERIFY(f->izvrsi({
            QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES ('02', 'Drugi', 2, 0, 0)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (9, '9', 'Artikal 9', 0, 'P1', 0, 4, 6)"),
            QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                           "VALUES (10, '10', 'Artikal 10', 0, 'P2', 0, 0, 6)"),
            // Item 8 is in stock at the invoice's location, 9 only elsewhere.
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('01', 8, 3, 0, 1)"),
            QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, Zalihe, Rezervacija, Cena) VALUES ('02', 9, 5, 0, 1)"),
        }));
        // Writes one receipt of item 7, head and line, and returns whether both succeeded.
        auto ulaz = [&c](int protokol, const QDate& d, const char* objekat, double kolicina, double cena) {
            return c.execute(QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum) VALUES (?, ?, 100, "
                                            "?, ?)"),
                             {protokol, protokol, QLatin1String(objekat), d})
                   && c.execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, "
                                               "NabCena, IznosUlaz) VALUES (?, 1, ?, 7, ?, 0, ?, 0)"),
                                {protokol, QLatin1String(objekat), kolicina, cena});
        };
        // The first two receipts give (2 x 10 + 2 x 20) / 4 = 15 across both locations. The third
        // is dated after the invoice; if it counted, the average would be 260 / 6, or about 43.33.
        QVERIFY(ulaz(1, QDate(2024, 5, 1), "01", 2, 10) && ulaz(2, QDate(2024, 5, 2), "02", 2, 20)
                && ulaz(3, QDate(2024, 6, 1), "01", 2, 100));
        QVERIFY(f->glava(1, QStringLiteral("F1")));  // 10 May 2024 at '01'
        // Items 7, 8, 9 and 10 at prices 50, 7, 5 and 3. The prices differ from the expected
        // purchase prices wherever another source should win.
        QVERIFY(f->redovi(1, {{1, QStringLiteral("50")}, {1, QStringLiteral("7"), 0, 21, 1, 0, 8},
                              {1, QStringLiteral("5"), 0, 21, 1, 0, 9}, {1, QStringLiteral("3"), 0, 21, 1, 0, 10}}));
        QVERIFY(master::napraviCArtikal());
        master::cArtikal()->Refresh();
        // The last lookup left a large stock: the choice reads each line's own.
        master::cArtikal()->Zalihe = 99;
        QVERIFY(f->otvori(1));
        QVERIFY2(f->faktura->AzurirajNabCene(invoicing::Faktura::BezNabavne::PoZalihama),
                 qPrintable(c.lastErrorText() + f->rs1->lastError().description));
        const QString nab = QStringLiteral("SELECT NabCena FROM Racun WHERE Broj = 1 AND RedBroj = ?");
        QCOMPARE(f->iznos(nab, {1}), QStringLiteral("15.0000"));
        QCOMPARE(f->iznos(nab, {2}), QStringLiteral("7.0000"));
        QCOMPARE(f->iznos(nab, {3}), QStringLiteral("4.0000"));
        QCOMPARE(f->iznos(nab, {4}), QStringLiteral("6.0000"));
        // The lines shown took the same values.
        QVERIFY(f->rs1->moveLast());
        QCOMPARE(m(MojModul::NzIznos(f->rs1->value(QStringLiteral("NabCena")))), QStringLiteral("6.0000"));
        // The plain refresh values every line without a purchase price at its own price.
        QVERIFY(f->faktura->AzurirajNabCene());
        QCOMPARE(f->iznos(nab, {3}), QStringLiteral("5.0000"));
        QCOMPARE(f->iznos(nab, {1}), QStringLiteral("15.0000"));

        // Tariffs: P2 was 7 until April and is 8 from May.
        Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(2024, 5, 10), QTime()));
        // The two periods of P2 meet at the end of April. The invoice is dated 10 May, so 8 must
        // be chosen; 7 would mean that the date was not taken into account.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM TarifeStope"),
                           QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P1', 21, "
                                          "'2018-01-01', NULL)"),
                           QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 7, "
                                          "'2018-01-01', '2024-04-30')"),
                           QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DatumDo) VALUES ('P2', 8, "
                                          "'2024-05-01', NULL)"),
                           QStringLiteral("UPDATE Artikli SET Tarifa = 'P2' WHERE Sifra = 8")}));
        // A line written by another workstation since the lines were read.
        QVERIFY(f->redovi(1, {{1, QStringLiteral("2"), 0, 21, 1, 5, 10}}));
        QVERIFY(f->faktura->ProveriTarife());
        const QString tar = QStringLiteral("SELECT Tarifa FROM Racun WHERE Broj = 1 AND RedBroj = ?");
        const QString st = QStringLiteral("SELECT Stopa FROM Racun WHERE Broj = 1 AND RedBroj = ?");
        QCOMPARE(f->tekst(tar, {2}), QStringLiteral("P2"));
        QCOMPARE(f->iznos(st, {2}), QStringLiteral("8.0000"));
        QCOMPARE(f->tekst(tar, {4}), QStringLiteral("P2"));
        QCOMPARE(f->tekst(tar, {1}), QStringLiteral("P1"));
        QCOMPARE(f->iznos(st, {1}), QStringLiteral("21.0000"));
        // Line 5 differs too, but the recordset never held it.
        QCOMPARE(f->tekst(tar, {5}), QStringLiteral("P1"));

        // A failure on the second changed line leaves the first as it was.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Artikli SET Tarifa = 'P2' WHERE Sifra IN (7, 9)")}));
        // Reads the lines again before the next change, so that the recordset holds the rate as it
        // was and the direct update below turns it out of date.
        f->ucitajStavke();
        // Changed behind the recordset: the row no longer matches what was read, so writing it has
        // to be refused.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Racun SET Stopa = 33 WHERE Broj = 1 AND RedBroj = 3")}));
        const QStringList pre = f->snimak({QStringLiteral("Racun")});
        QVERIFY(!f->faktura->ProveriTarife());
        QCOMPARE(f->snimak({QStringLiteral("Racun")}), pre);
        // The rows shown must be set back as well, or the form would display a tariff that was
        // never stored.
        QVERIFY(f->rs1->moveFirst());
        QCOMPARE(f->rs1->value(QStringLiteral("Tarifa")).toString(), QStringLiteral("P1"));
        // Without the inputs the first line would change; the fourth was
        // changed meanwhile and cannot be written.
        QVERIFY(f->izvrsi({QStringLiteral("DELETE FROM RobnoStavke"),
                           QStringLiteral("UPDATE Racun SET NabCena = 1 WHERE Broj = 1 AND RedBroj = 4")}));
        const QStringList pre2 = f->snimak({QStringLiteral("Racun")});
        QVERIFY(!f->faktura->AzurirajNabCene());
        QCOMPARE(f->snimak({QStringLiteral("Racun")}), pre2);

        // An invoice without lines changes nothing.
        QVERIFY(f->glava(2, QStringLiteral("F2")));
        // Lets go of the invoice object and its recordsets before opening them on another invoice.
        f->pusti();
        QVERIFY(f->otvori(2));
        // Having no lines counts as success, not as a failure to find them.
        QVERIFY(f->faktura->AzurirajNabCene(invoicing::Faktura::BezNabavne::PoZalihama));
        QVERIFY(f->faktura->ProveriTarife());
        QCOMPARE(f->snimak({QStringLiteral("Racun")}), pre2);
    }
};

VRK_TEST_MAIN(TstFaktura)
#include "tst_faktura.moc"
