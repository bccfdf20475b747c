// A posting stopped between its goods step and its ledger step, on both
// databases: the ledger step of an invoice's "Knjiži" fails (a statement of
// the automatic order refused by the database, as a lost connection would
// leave it), the goods step stays.  The invoice window's status names the
// invoice as not yet in the ledger, the automatic orders' window names it
// when it opens and offers to post its ledger step; posted from there, the
// invoice's automatic order and VAT row are written once, and neither
// window names it any more.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "core/registry/Forme.h"
#include "goods/NedovrsenoKnjizenje.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/engine/Faktura.h"
#include "ledger/forms/frmFin.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/navigator/RecordNavigator.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

using namespace vrk;

class TstNedovrsenoKnjizenje : public QObject, public test::SesijaGodine
{
    Q_OBJECT

    int broj(const QString& sql, const QVariantList& p = {}) { return MojModul::NzCeo(c().scalar(sql, p)); }

    // The ledger step's automatic order refused by the database.
    bool prekidFinansijskog(bool ukljuci)
    {
        const bool pg = c().dialect() == ado::Dialect::Postgres;
        if (!ukljuci)
            return c().execute(pg ? QStringLiteral("DROP TRIGGER prekid ON tPromet") : QStringLiteral("DROP TRIGGER prekid"));
        if (pg)
            return c().execute(QStringLiteral("CREATE OR REPLACE FUNCTION prekid() RETURNS trigger AS $$ BEGIN "
                                              "RAISE EXCEPTION 'veza je prekinuta'; END $$ LANGUAGE plpgsql"))
                   && c().execute(QStringLiteral("CREATE TRIGGER prekid BEFORE INSERT ON tPromet FOR EACH ROW "
                                                 "EXECUTE FUNCTION prekid()"));
        return c().execute(QStringLiteral("CREATE TRIGGER prekid BEFORE INSERT ON tPromet BEGIN "
                                          "SELECT RAISE(ABORT, 'veza je prekinuta'); END"));
    }

    // "Knjiži" as the invoice form posts it.
    void proknjizi(int b)
    {
        test::TestForma uloge;
        ado::Recordset rs0, rs1;
        QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(b), c(), ado::CursorType::Static,
                         ado::LockType::Optimistic));
        QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = %1 ORDER BY RedBroj").arg(b), c(),
                         ado::CursorType::Static, ado::LockType::Optimistic));
        invoicing::Faktura faktura;
        faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
        poruke.answer(MsgYes);
        faktura.Knjizi();
        faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
    }

    // The status of the invoice window standing on the last invoice.
    QString statusRacuna()
    {
        const app::Ishod i = app::otvoriFormu(QStringLiteral("frmFaktura.Prikaz"), {225});
        QPointer<invoicing::frmFaktura> forma = qobject_cast<invoicing::frmFaktura*>(i.forma);
        if (!forma)
            return QStringLiteral("<nije otvoren> ") + poruke.texts().join(u'|');
        forma->show();
        if (!QTest::qWaitFor([&forma] { return forma->bUcitano; }, 5000))
            return QStringLiteral("<lista nije stigla>");
        QTest::mouseClick(forma->Navigator->findChild<QToolButton*>(QStringLiteral("cmdPoslednji")), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QString tekst = panel.text();
        forma->close();
        delete forma.data();
        return tekst;
    }

    // The automatic orders' window opened from the menu and closed again.
    void automatskiNalozi()
    {
        QVERIFY(app::otvoriFormu(QStringLiteral("modFinansijsko.OtvoriFin"), {4}).uspeh);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ledger::frmFin*>(w)) {
                f->close();
                delete f;
            }
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
              QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, Placanje, "
                             "TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) VALUES (1, 'R-0001', 225, "
                             "'2025-03-05', '2025-04-04', 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1)"),
              QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, Tarifa, Stopa, Porez, "
                             "Operater) VALUES (1, 1, 1, 2, 10.5, 21, 0, 'P1', 21, 1, 1)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
    }
    void cleanup() { zatvori(); }

    void postingStoppedAfterItsGoodsStep()
    {
        QVERIFY2(prekidFinansijskog(true), qPrintable(c().lastErrorText()));
        proknjizi(1);
        QVERIFY2(prekidFinansijskog(false), qPrintable(c().lastErrorText()));
        // The goods step stays, the ledger step left nothing.
        const int protokol = broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1"));
        QVERIFY(protokol != 0);
        QCOMPARE(broj(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {protokol}), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Protokol = ?"), {protokol}), 0);

        // The invoice window says so when it shows the invoice.
        QCOMPARE(statusRacuna(), goods::porukaBezFinansijskog(QStringLiteral("R-0001")));

        // The automatic orders' window names it and posts its ledger step.
        poruke.clear();
        poruke.answer(MsgYes);
        automatskiNalozi();
        QVERIFY2(poruke.texts().contains(ledger::frmFin::porukaNedovrsenih({QStringLiteral("R-0001")})),
                 qPrintable(poruke.texts().join(u'|')));
        const int stavki = broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol});
        QVERIFY(stavki > 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Protokol = ?"), {protokol}), 1);
        // The order balances.
        QCOMPARE(MojModul::NzIznos(c().scalar(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE "
                                                             "Protokol = ?"),
                                              {protokol}))
                     .toString(2),
                 QStringLiteral("0.00"));

        // Once: neither window names it again, nothing is posted twice.
        poruke.clear();
        automatskiNalozi();
        for (const QString& t : poruke.texts())
            QVERIFY2(!t.contains(QStringLiteral("prekinuto")), qPrintable(t));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}), stavki);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM ira WHERE Protokol = ?"), {protokol}), 1);
        QVERIFY(statusRacuna() != goods::porukaBezFinansijskog(QStringLiteral("R-0001")));
    }
};

VRK_TEST_MAIN(TstNedovrsenoKnjizenje)
#include "tst_nedovrsenoknjizenje.moc"
