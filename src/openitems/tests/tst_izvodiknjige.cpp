// The statement of open items and the books check name the same open
// items of every partner, to the cent, and both equal the partner's
// balance, whatever document a payment record names: the invoice it pays,
// its own document (as typed over in the list of payments, with the status
// it had), an unlinked rest, another partner's invoice, no document, a
// stornoed invoice, an invoice of two lines; and a payment no record
// carries yet.  Customers and
// suppliers alike, on a firm-year opened through the headless session.
#include "testsupport/TestMain.h"

#include "checks/KontrolaKnjiga.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/clsIOS.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtTest/QTest>

#include <map>

using namespace vrk;

namespace {

// One side of the books: its open-items account, the account its
// invoices go against and the bank.
struct Strana
{
    bool kupci;
    QString konto, protiv;
    QString racun() const { return kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje"); }
    QString uplata() const { return kupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje"); }
    QString tabela() const { return kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob"); }
};

Strana strana(bool kupci)
{
    return kupci ? Strana{true, QStringLiteral("2020"), QStringLiteral("6020")}
                 : Strana{false, QStringLiteral("4330"), QStringLiteral("5012")};
}

} // namespace

class TstIzvodiKnjige : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db, m_sistem;
    test::ScriptedMessageService m_poruke;
    int m_nalog = 0;

    ado::Connection& c() { return *db::runState().conBaza; }

    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p))
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }

    // A posted order of two lines: the open-items account's line (invoice
    // or payment, by the column) against the other account.  Answers the
    // open-items line's Dnevnik.
    QVariant nalog(const Strana& s, const QString& partner, const QString& dok, const QString& kolona, const char* iznos)
    {
        const QString br = QStringLiteral("%1").arg(++m_nalog, 6, 10, QLatin1Char('0'));
        const QString suprotna = kolona == QLatin1String("Duguje") ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje");
        const QString drugi = kolona == s.racun() ? s.protiv : QStringLiteral("2430");
        const QVariant i = QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos)));
        if (!izvrsi(QStringLiteral("INSERT INTO PrometBr (Nalog, Vrsta, DatumNaloga, UkupnoDuguje, UkupnoPotrazuje, "
                                   "Saldo, Stavki, Knjizeno) VALUES (?, 40, ?, ?, ?, 0, 2, 1)"),
                    {br, QDate(2026, 3, 10), i, i})
            || !izvrsi(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Partner, Dokument, Datum, Valuta, "
                                      "%1, %2) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0)")
                           .arg(kolona, suprotna),
                       {br, s.konto, partner, dok, QDate(2026, 3, 10), QDate(2026, 4, 10), i})
            || !izvrsi(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Dokument, Datum, %1, %2) "
                                      "VALUES (?, 2, ?, ?, ?, ?, 0)")
                           .arg(suprotna, kolona),
                       {br, drugi, dok, QDate(2026, 3, 10), i}))
            return {};
        return c().scalar(QStringLiteral("SELECT Dnevnik FROM Promet WHERE Nalog = ? AND RedBroj = 1"), {br});
    }

    bool zapis(const Strana& s, const QString& partner, const QString& dok, const char* iznos, int status,
               const QVariant& dnevnik)
    {
        return izvrsi(QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(s.tabela()),
                      {s.konto, partner, dok, QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos))),
                       QDate(2026, 3, 20), QDate(2026, 4, 10), dnevnik, status});
    }

    // Each partner's open items as the statement lists them to the year's
    // end: with every invoice, paid or not ("2. Sve stavke"), or with the
    // open ones ("1. Otvorene stavke").
    std::map<QString, Money> izvod(const Strana& s, bool sve = true)
    {
        std::map<QString, Money> out;
        openitems::clsIOS ios;
        ios.setKonto(s.konto);
        ios.setPartner(QStringLiteral("000000"));
        ios.setPartner2(QStringLiteral("999999"));
        ios.setDatum(QStringLiteral("31/12/2026"));
        ios.setValuta(QStringLiteral("31/12/2099"));
        ios.setTolerancija(sve ? Money::fromInt(-100000000) : Money::fromUnits(100));
        if (!ios.Ios2()) {
            qWarning("the statement was not read: %s", qPrintable(c().lastErrorText()));
            return out;
        }
        ado::Recordset* rs = ios.Recordset();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const Money d = MojModul::NzIznos(rs->value(QStringLiteral("Duguje"))),
                        p = MojModul::NzIznos(rs->value(QStringLiteral("Potrazuje")));
            out[MojModul::NzTekst(rs->value(QStringLiteral("Partner"))).trimmed()] += s.kupci ? d - p : p - d;
        }
        return out;
    }

    // Each partner's balance on the account, on the side's own sign.
    std::map<QString, Money> salda(const Strana& s)
    {
        std::map<QString, Money> out;
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Partner, SUM(%1) - SUM(%2) FROM Promet WHERE Konto = ? GROUP BY Partner")
                         .arg(s.racun(), s.uplata()),
                     c(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {s.konto}))
            return out;
        for (; !rs.eof(); rs.moveNext())
            out[MojModul::NzTekst(rs.value(0)).trimmed()] = MojModul::NzIznos(rs.value(1));
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void initTestCase() { openitems::registerServices(); }
    void init()
    {
        VRK_NEW_WORKING_DB(m_db);
        QString why;
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(m_db->connection(), true, &why), qPrintable(why));
        QVERIFY(m_db->connection().execute(QStringLiteral(
            "INSERT INTO Partneri (Partner, NazivFirme, Mesto) VALUES ('000002', 'Alfa', 'Bar'), ('000003', 'Beta', 'Bar')")));
        m_sistem = test::TestDatabase::create(1);
        QVERIFY(m_sistem && app::SystemSchema::create(m_sistem->connection(), &why));
        db::runState() = db::RunState{};
        app::PodaciSesije p;
        p.konekcija = m_db->spec();
        p.sistem = m_sistem->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2026");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        p.poruke = &m_poruke;
        QVERIFY2(app::otvoriSesiju(p, &why), qPrintable(why));
        m_nalog = 0;
    }
    void cleanup()
    {
        app::zatvoriSesiju();
        m_sistem.reset();
        m_db.reset();
    }

    void izvodIKontrolaIstoBroje_data()
    {
        QTest::addColumn<bool>("kupci");
        QTest::addColumn<int>("slucaj");
        QTest::addColumn<QString>("otvoreno2");   // partner 000002's open items
        for (bool kupci : {true, false}) {
            const char* s = kupci ? "customer" : "supplier";
            QTest::addRow("%s: the record names the invoice", s) << kupci << 0 << "9.74";
            QTest::addRow("%s: its own document, unlinked", s) << kupci << 1 << "9.74";
            QTest::addRow("%s: typed over to its own document, status kept", s) << kupci << 2 << "9.74";
            QTest::addRow("%s: an unlinked rest", s) << kupci << 3 << "9.74";
            QTest::addRow("%s: another partner's invoice", s) << kupci << 4 << "9.74";
            QTest::addRow("%s: no document", s) << kupci << 5 << "9.74";
            QTest::addRow("%s: a stornoed invoice's payment", s) << kupci << 6 << "-20.00";
            QTest::addRow("%s: no record yet", s) << kupci << 7 << "9.74";
            QTest::addRow("%s: an invoice of two lines", s) << kupci << 8 << "9.74";
        }
    }
    void izvodIKontrolaIstoBroje()
    {
        QFETCH(bool, kupci);
        QFETCH(int, slucaj);
        QFETCH(QString, otvoreno2);
        const Strana s = strana(kupci);
        const QString p2 = QStringLiteral("000002"), p3 = QStringLiteral("000003");
        if (slucaj == 8) {
            QVERIFY(nalog(s, p2, QStringLiteral("F-1"), s.racun(), "10.00").isValid());
            QVERIFY(nalog(s, p2, QStringLiteral("F-1"), s.racun(), "19.74").isValid());
        } else {
            QVERIFY(nalog(s, p2, QStringLiteral("F-1"), s.racun(), "29.74").isValid());
        }
        QVERIFY(nalog(s, p3, QStringLiteral("F-2"), s.racun(), "10.00").isValid());
        if (slucaj == 6)
            QVERIFY(nalog(s, p2, QStringLiteral("F-1Stor"), s.racun(), "-29.74").isValid());
        const QVariant dn = nalog(s, p2, QStringLiteral("IZV-1"), s.uplata(), "20.00");
        QVERIFY(dn.isValid());
        switch (slucaj) {
        case 0: QVERIFY(zapis(s, p2, QStringLiteral("F-1"), "20.00", 3, dn)); break;
        case 1: QVERIFY(zapis(s, p2, QStringLiteral("IZV-1"), "20.00", 0, dn)); break;
        case 2: QVERIFY(zapis(s, p2, QStringLiteral("IZV-1"), "20.00", 3, dn)); break;
        case 3: QVERIFY(zapis(s, p2, QStringLiteral("xxxxx IZV-1"), "20.00", 0, dn)); break;
        case 4: QVERIFY(zapis(s, p2, QStringLiteral("F-2"), "20.00", 3, dn)); break;
        case 5: QVERIFY(zapis(s, p2, QString(""), "20.00", 0, dn)); break;
        case 6:
        case 8: QVERIFY(zapis(s, p2, QStringLiteral("F-1"), "20.00", 3, dn)); break;
        default: break;
        }

        const std::map<QString, Money> saldo = salda(s);
        QCOMPARE(saldo.at(p2).toString(2), otvoreno2);
        QCOMPARE(saldo.at(p3).toString(2), QStringLiteral("10.00"));
        // The statement lists the payment once, where the balance has it.
        // (Before, a customer's record of a document that is no invoice
        // and a stornoed invoice's payment were listed nowhere.)
        const std::map<QString, Money> izv = izvod(s);
        if (slucaj != 7) {
            QCOMPARE(izv.count(p2), size_t(1));
            QCOMPARE(izv.at(p2).toString(2), otvoreno2);
            QCOMPARE(izvod(s, false).at(p2).toString(2), otvoreno2);
        }
        QCOMPARE(izv.at(p3).toString(2), QStringLiteral("10.00"));
        // The books check counts the same and finds nothing apart; its row
        // would name the partner: "Kupac 2020/000002: otvorene stavke 29,74,
        // saldo 9,74".
        QVector<checks::RazlikaKnjiga> r;
        QString why;
        QVERIFY2(checks::proveriKnjige(c(), QStringLiteral("01"), QStringLiteral("2026"), checks::podesavanjaSesije(), &r,
                                       &why),
                 qPrintable(why));
        QStringList recenice;
        for (const checks::RazlikaKnjiga& x : std::as_const(r))
            recenice << x.opis;
        QCOMPARE(recenice, QStringList());
    }

    // The check still names a statement that is not the balance: a record
    // that pays more than its payment line carries.
    void kontrolaImenujeRazliku_data()
    {
        QTest::addColumn<bool>("kupci");
        QTest::addColumn<QString>("recenica");
        QTest::newRow("customer") << true << "Kupac 2020/000002: otvorene stavke 4,74, saldo 9,74";
        QTest::newRow("supplier") << false << "Dobavljač 4330/000002: otvorene stavke 4,74, saldo 9,74";
    }
    void kontrolaImenujeRazliku()
    {
        QFETCH(bool, kupci);
        QFETCH(QString, recenica);
        const Strana s = strana(kupci);
        const QString p2 = QStringLiteral("000002");
        QVERIFY(nalog(s, p2, QStringLiteral("F-1"), s.racun(), "29.74").isValid());
        const QVariant dn = nalog(s, p2, QStringLiteral("IZV-1"), s.uplata(), "20.00");
        QVERIFY(zapis(s, p2, QStringLiteral("F-1"), "15.00", 3, dn));
        QVERIFY(zapis(s, p2, QStringLiteral("IZV-1"), "10.00", 3, dn));
        QCOMPARE(izvod(s).at(p2).toString(2), QStringLiteral("4.74"));
        QVector<checks::RazlikaKnjiga> r;
        QVERIFY(checks::proveriKnjige(c(), QStringLiteral("01"), QStringLiteral("2026"), checks::podesavanjaSesije(), &r));
        QStringList recenice;
        for (const checks::RazlikaKnjiga& x : std::as_const(r))
            recenice << x.opis;
        QCOMPARE(recenice, QStringList{recenica});
        // Put right, the books agree again.
        QVERIFY(izvrsi(QStringLiteral("UPDATE %1 SET Iznos = 5 WHERE Dokument = 'IZV-1'").arg(s.tabela())));
        r.clear();
        QVERIFY(checks::proveriKnjige(c(), QStringLiteral("01"), QStringLiteral("2026"), checks::podesavanjaSesije(), &r));
        QCOMPARE(r.size(), 0);
        QCOMPARE(izvod(s).at(p2).toString(2), QStringLiteral("9.74"));
    }
};

VRK_TEST_MAIN(TstIzvodiKnjige)
#include "tst_izvodiknjige.moc"
