// The books check read without a session: its rows carry the book, the key
// and both figures in a stable order, the settings come from the
// firm-year's own database and the given settings reader, and a book that
// cannot be read fails the run instead of passing for books that agree.
#include "testsupport/TestMain.h"

#include "checks/KontrolaKnjiga.h"
#include "platform/ado/Connection.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDate>
#include <QtTest/QTest>

using namespace vrk;
using checks::RazlikaKnjiga;

VRK_KNJIGA_SE_NE_SLAZE("rowsCarryTheirKeyInAStableOrder", "Nalog 000007:",
                       "the test writes two orders out of balance, to read the rows they give");
VRK_KNJIGA_SE_NE_SLAZE("rowsCarryTheirKeyInAStableOrder", "Nalog 281231:",
                       "the test writes two orders out of balance, to read the rows they give");
VRK_KNJIGA_SE_NE_SLAZE("rowsCarryTheirKeyInAStableOrder", "Knjiga izlaznih računa, opšta stopa, 2026-03",
                       "the test writes a VAT-book row without its lines, to read the row it gives");

class TstKontrolaKnjiga : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

    ado::Connection& c() { return m_db->connection(); }

    bool izvrsi(const QString& sql, const QVariantList& p = {})
    {
        if (c().execute(sql, p)) return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(c().lastErrorText()));
        return false;
    }

    bool stavka(const QString& nalog, int rb, const QString& konto, const char* duguje, const char* potrazuje)
    {
        return izvrsi(QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Datum, Duguje, Potrazuje) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {nalog, rb, konto, QDate(2026, 3, 2), QString::fromLatin1(duguje), QString::fromLatin1(potrazuje)});
    }

    checks::PodesavanjaKnjiga podesavanja(std::function<QString(const QString&, const QString&)> citac = {})
    {
        checks::PodesavanjaKnjiga p;
        QString why;
        if (!checks::procitajPodesavanja(c(), nullptr, QStringLiteral("01"), QStringLiteral("2026"), citac, &p, &why))
            qWarning("settings: %s", qPrintable(why));
        return p;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init() { VRK_NEW_WORKING_DB(m_db); }
    void cleanup() { m_db.reset(); }

    void emptyBooksAgree()
    {
        QVector<RazlikaKnjiga> r;
        QString why;
        QVERIFY2(checks::proveriKnjige(c(), "01", "2026", podesavanja(), &r, &why), qPrintable(why));
        QVERIFY(r.isEmpty());
    }

    // Two orders out of balance and an output VAT row without its lines:
    // the rows come ordered by check, then by their key, whatever the order
    // the rows were written in; each holds both figures and what it is of.
    void rowsCarryTheirKeyInAStableOrder()
    {
        QVERIFY(stavka("281231", 1, "2020", "16.20", "0"));
        QVERIFY(stavka("281231", 2, "6120", "0", "16.80"));
        QVERIFY(stavka("000007", 1, "2020", "1", "0"));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO ira (Tip, RedBroj, Dokument, Datum, PorObvez) VALUES "
                                      "(1, 1, 'F-1', ?, 2.10)"),
                       {QDate(2026, 3, 2)}));
        QVector<RazlikaKnjiga> r;
        QString why;
        QVERIFY2(checks::proveriKnjige(c(), "01", "2026", podesavanja(), &r, &why), qPrintable(why));
        QCOMPARE(r.size(), 3);
        QCOMPARE(r[0].opis, QStringLiteral("Nalog 000007: duguje 1,00, potražuje 0,00"));
        QCOMPARE(r[1].opis, QStringLiteral("Nalog 281231: duguje 16,20, potražuje 16,80"));
        QCOMPARE(r[1].knjiga, QStringLiteral("Nalozi"));
        QCOMPARE(r[1].nalog, QStringLiteral("281231"));
        QCOMPARE(r[1].prvi, Money::fromUnits(162000));
        QCOMPARE(r[1].drugi, Money::fromUnits(168000));
        QCOMPARE(r[1].firma, QStringLiteral("01"));
        QCOMPARE(r[1].godina, QStringLiteral("2026"));
        QCOMPARE(r[2].knjiga, QStringLiteral("PDV izlazni"));
        QCOMPARE(r[2].mesec, QStringLiteral("2026-03"));
        QCOMPARE(r[2].stopa, QStringLiteral("opšta"));
        QCOMPARE(r[2].prvi, Money::fromUnits(21000));
        QCOMPARE(r[2].drugi, Money());
        QCOMPARE(r[2].opis, QStringLiteral("Knjiga izlaznih računa, opšta stopa, 2026-03: knjiga 2,10, konta PDV-a 0,00"));
        // The same books read again give the same rows.
        QVector<RazlikaKnjiga> opet;
        QVERIFY(checks::proveriKnjige(c(), "01", "2026", podesavanja(), &opet, &why));
        QCOMPARE(opet.size(), r.size());
        for (int i = 0; i < r.size(); ++i)
            QCOMPARE(opet[i].opis, r[i].opis);
    }

    // The chart in use is the working database's (the new one where its
    // version row says so), an account the settings store replaces the
    // chart's default under the chart's section, and a location's own
    // account wins over both.
    void settingsWithoutASession_data()
    {
        QTest::addColumn<bool>("noviKP");
        QTest::addColumn<QString>("sekcija");
        QTest::addColumn<QString>("sacuvano");
        QTest::addColumn<QString>("kontoObjekta");
        QTest::addColumn<QString>("ocekivano");
        QTest::newRow("old chart's default") << false << "Konta" << QString() << QString() << "2112";
        QTest::newRow("new chart's default") << true << "Konta" << QString() << QString() << "1320";
        QTest::newRow("stored for the old chart") << false << "Konta" << "1329" << QString() << "1329";
        QTest::newRow("stored for the other chart") << true << "Konta" << "1329" << QString() << "1320";
        QTest::newRow("stored for the new chart") << true << "KontaNova" << "21129" << QString() << "21129";
        QTest::newRow("the location's own") << true << "KontaNova" << "21129" << "2119" << "2119";
    }
    void settingsWithoutASession()
    {
        QFETCH(bool, noviKP);
        QFETCH(QString, sekcija);
        QFETCH(QString, sacuvano);
        QFETCH(QString, kontoObjekta);
        QFETCH(QString, ocekivano);
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM Verzija WHERE Id = 1")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Verzija (Id, VerzijaPrograma, NoviKP) VALUES (1, '1.0.0', ?)"),
                       {noviKP ? 1 : 0}));
        QVERIFY(izvrsi(QStringLiteral("DELETE FROM Objekat")));
        QVERIFY(izvrsi(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, Konto) VALUES ('01', 'Magacin', 2, ?)"),
                       {kontoObjekta.isEmpty() ? QVariant() : QVariant(kontoObjekta)}));
        const auto p = podesavanja([&](const QString& s, const QString& k) {
            return s == sekcija && k == QLatin1String("Magacin") ? sacuvano : QString();
        });
        QCOMPARE(p.podrazumevaniObjekat, QStringLiteral("01"));
        const checks::KontekstProvere k(c(), "01", "2026", p);
        QVERIFY(k.objekat("01"));
        QCOMPARE(k.objekat("01")->kontoZaliha, ocekivano);
        QCOMPARE(k.objekat("01")->sufiks, QString());
    }

    // A book that cannot be read is no book that agrees.
    void unreadableBookFailsTheRun()
    {
        QVERIFY(izvrsi(QStringLiteral("DROP TABLE ira")));
        QVector<RazlikaKnjiga> r;
        QString why;
        QVERIFY(!checks::proveriKnjige(c(), "01", "2026", podesavanja(), &r, &why));
        QVERIFY2(why.startsWith(QStringLiteral("Knjige firme 01, godine 2026 se ne čitaju: ")), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("ira")), qPrintable(why));
    }
};

VRK_TEST_MAIN(TstKontrolaKnjiga)
#include "tst_kontrolaknjiga.moc"
