// A copied invoice posted in the target bookkeeping through the real
// engines (the headless session over the target): copied, posted, changed
// in the source and copied again, then posted again.  Its stock, ledger
// and output VAT book then hold the new lines to the cent, and nothing of
// the first posting is left.
#include "testsupport/TestMain.h"
#include "../../exchange/transfer/tests/PrenosFixture.h"
#include "../../core/tests/SettingsFixture.h"
#include "../../exchange/transfer/tests/KnjigeFixture.h"

#include "app/DomainServices.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "db/Vrednosti.h"
#include "exchange/transfer/PrenosFaktura.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Recordset.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtSql/QSqlQuery>

using namespace vrk;
using namespace vrk::test::prenos;

class TstPrenosKnjizenje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> s;
    std::unique_ptr<test::TestDatabase> m_cilj, m_izvor, m_sis;
    test::ScriptedMessageService poruke;
    test::StatusPanelZaTest panel;

    ado::Connection& c() { return *db::runState().conBaza; }
    ado::Connection& izvor() { return m_izvor->connection(); }

    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }
    bool prenesi()
    {
        exchange::PodesavanjaPrenosa p;
        p.izbor.od = QDate(2025, 1, 1);
        p.izbor.doDana = QDate(2025, 12, 31);
        p.sufix = QStringLiteral("-25");
        p.partneri = p.artikli = true;
        exchange::PrenosFaktura prenos(izvor(), c());
        return prenos.KopirajFakture(p).ishod == exchange::IshodPrenosa::Preneto;
    }
    void knjizi() { knjiziFakturu(poruke, 1); }
    QString knjige(const QVariant& p) { return knjigeDokumenta(p); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        m_cilj = test::TestDatabase::createWorking(dialect);
        m_izvor = test::TestDatabase::create(dialect);
        VRK_REQUIRE_DB(m_cilj && m_izvor ? m_cilj.get() : nullptr);
        QString why;
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(m_cilj->connection(), false, &why), qPrintable(why));
        QVERIFY(tabele(izvor()));
        s = std::make_unique<test::SettingsFixture>();
        m_sis = test::TestDatabase::create(1);
        QVERIFY(m_sis);
        QVERIFY2(app::SystemSchema::create(m_sis->connection(), &why), qPrintable(why));
    }
    void cleanup()
    {
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        s.reset();
        m_sis.reset();
        m_cilj.reset();
        m_izvor.reset();
        poruke.clear();
    }

    void aChangedInvoicePostedAgainLeavesOnlyItsNewLines()
    {
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
        app::PodaciSesije p;
        p.konekcija = m_cilj->spec();
        p.sistem = m_sis->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2025");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 1;
        p.prava.PravoSuperuser = true;
        p.poruke = &poruke;
        p.status = &panel;
        QString why;
        QVERIFY2(app::otvoriSesiju(p, &why), qPrintable(why));
        QVERIFY(app::nadogradiRadnuBazu(c(), p.godina, 1));

        // The source's customer, items and fiscalised invoice: 2 x 100.00
        // at 21 %, 3 x 10.00 at 7 %.
        const QDate dan(2025, 3, 5);
        QVERIFY(fakturaR1(izvor(), dan));
        QVERIFY(prenesi());
        knjizi();
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1"));
        QVERIFY(MojModul::NzCeo(protokol) != 0);
        const QString prvo = knjige(protokol);
        QVERIFY2(prvo.endsWith(QStringLiteral("#_R-1-25 274.10 42.00 2.10")), qPrintable(prvo));

        // Five of the first item now: copied again, the invoice is unposted
        // and keeps its key; posted again, the books hold the new lines.
        QVERIFY(test::izvrsi(izvor(), {QStringLiteral("UPDATE Racun SET Kolicina = 5, Iznos = 500 WHERE RedBroj = 1")}));
        QVERIFY(prenesi());
        QCOMPARE(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1")).toInt(), protokol.toInt());
        knjizi();
        QCOMPARE(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt(), 1);
        const QVariant drugi = c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1"));
        const QString posle = knjige(drugi);
        // Goods sold with no purchase price on stock cost nothing yet: their
        // whole selling value leaves the warehouse's margin account.
        QCOMPARE(posle, QStringLiteral("1 5.00|2 3.00#1 -5.00|2 -3.00#2112 0.00 530.00|21123 530.00 0.00|2210 637.10 "
                                       "0.00|4700 0.00 105.00|4710 0.00 2.10|6110 0.00 500.00|61107 0.00 30.00#"
                                       "_R-1-25 637.10 105.00 2.10"));
        // Over the whole ledger: the customer owes the new total, the
        // output VAT is the new VAT.
        const QString finansijsko = QStringLiteral("(SELECT Protokol, Konto, Duguje, Potrazuje FROM tPromet UNION ALL "
                                                   "SELECT Protokol, Konto, Duguje, Potrazuje FROM Promet) k");
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) - SUM(round_he(Potrazuje, 2)) FROM %1 WHERE "
                                     "Konto = '2210'")
                          .arg(finansijsko)),
                 QStringLiteral("637.10"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(Potrazuje, 2)) - SUM(round_he(Duguje, 2)) FROM %1 WHERE "
                                     "Konto LIKE '47%'")
                          .arg(finansijsko)),
                 QStringLiteral("107.10"));
        // Nothing of the first posting is left under its key.
        if (drugi.toInt() != protokol.toInt()) {
            const QStringList staro = knjige(protokol).split(u'#');
            QCOMPARE(staro.value(0), QString());
            QCOMPARE(staro.value(2), QString());
            QCOMPARE(staro.value(3), QString());
        }
        QCOMPARE(zbir(QStringLiteral("SELECT COUNT(*) FROM ira")), QStringLiteral("1.00"));
    }
};

VRK_TEST_MAIN(TstPrenosKnjizenje)
#include "tst_prenosknjizenje.moc"
