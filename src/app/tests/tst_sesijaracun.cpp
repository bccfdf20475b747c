// A tool outside the program: a new firm-year as the year command makes
// it, opened through the headless session over a system database with
// nothing set by hand, posts a goods invoice at the default location
// through the real engines.  The VAT goes to the standard chart's own
// accounts of each rate, without a location suffix, and the customer owes
// what the output VAT book holds.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"
#include "../../core/tests/SettingsFixture.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "app/DomainServices.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "core/settings/Konfiguracija.h"
#include "db/template/WorkingTemplate.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>

using namespace vrk;

class TstSesijaRacun : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).toString(2);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
    }
    void cleanup() { zatvori(); }

    void invoiceAtTheDefaultLocationPostsToTheChartsVatAccounts()
    {
        QString why;
        // The checks and upgrades every opening of a year runs (the standard tariffs).
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        const QString objekat = app::konfiguracija().PodrazumevaniObjekat;
        QCOMPARE(objekat, QStringLiteral("01"));

        // The customer, two items at the general and the lower rate, and an
        // invoice of them at the default location.
        const QDate dan(2025, 3, 5);
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (2, '2', 'Artikal 2', 0, 'P2', 0, 0, 0)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                            "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                            "VALUES (1, 'R-1', 225, ?, ?, 30, ?, '000002', 1, 1, 1, 0, 0, 0, 1)"),
                             {dan, dan.addDays(30), objekat}),
                 qPrintable(c().lastErrorText()));
        // 152.50 and 12.50 at 21 %, 3 x 33.3333 at 7 %.
        const struct
        {
            int sifra;
            double kolicina;
            const char* cena;
            const char* tarifa;
            double stopa;
        } linije[] = {{1, 1, "152.50", "P1", 21}, {1, 1, "12.50", "P1", 21}, {2, 3, "33.3333", "P2", 7}};
        int rb = 0;
        for (const auto& l : linije) {
            const Money cena = *Money::parse(QLatin1String(l.cena));
            const Money iznos = Money::fromDouble(l.kolicina).multipliedBy(cena).rounded(2, Rounding::HalfEven);
            QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                                "Tarifa, Stopa, Porez, Operater) VALUES (1, ?, ?, ?, ?, ?, 0, ?, ?, 1, 1)"),
                                 {++rb, l.sifra, l.kolicina, QVariant::fromValue(cena), QVariant::fromValue(iznos),
                                  QLatin1String(l.tarifa), l.stopa}),
                     qPrintable(c().lastErrorText()));
        }

        // Posted as "Knjiži" posts it, over the session's connection.
        {
            test::TestForma uloge;
            ado::Recordset rs0, rs1;
            QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 ORDER BY Broj"), c(), ado::CursorType::Static,
                             ado::LockType::Optimistic));
            QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = 1 ORDER BY RedBroj"), c(),
                             ado::CursorType::Static, ado::LockType::Optimistic));
            invoicing::Faktura faktura;
            faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
            poruke.answer(MsgYes);
            faktura.Knjizi();
            faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
        }
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        QVERIFY2(panel.text().contains(QStringLiteral("Proknjižena u finansijsko")),
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = 1"));

        // The VAT of each rate on the tariff's own account of the chart:
        // 34.65 at 21 % (165.00) and 7.00 at 7 % (99.9999 rounded to 100.00).
        const QString knjizenja = QStringLiteral("(SELECT Protokol, Konto, Partner, Duguje, Potrazuje FROM tPromet UNION "
                                                 "ALL SELECT Protokol, Konto, Partner, Duguje, Potrazuje FROM Promet) k");
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Konto, SUM(round_he(Potrazuje, 2) - round_he(Duguje, 2)) FROM %1 "
                                             "WHERE Protokol = ? AND Konto LIKE '47%' GROUP BY Konto ORDER BY Konto")
                                  .arg(knjizenja),
                           {protokol}));
        QStringList pdv;
        while (q.next())
            pdv << q.value(0).toString().trimmed() + u' ' + MojModul::NzIznos(q.value(1)).toString(2);
        q.finish();
        QCOMPARE(pdv, (QStringList{QStringLiteral("4700 34.65"), QStringLiteral("4710 7.00")}));

        // Every account the posting chose is in the standard chart.
        QStringList izvanPlana;
        QVERIFY(c().select(q, QStringLiteral("SELECT DISTINCT Konto FROM %1 WHERE Protokol = ? AND Konto NOT IN (SELECT "
                                             "Konto FROM KontniPlan)")
                                  .arg(knjizenja),
                           {protokol}));
        while (q.next())
            izvanPlana << q.value(0).toString();
        q.finish();
        QVERIFY2(izvanPlana.isEmpty(), qPrintable(izvanPlana.join(u',')));

        // The customer owes the invoice's total, as the output VAT book has it.
        const QString iznosRn = zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol});
        QCOMPARE(iznosRn, QStringLiteral("306.65"));
        // The book's VAT of each rate is what its account holds.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PorObvez) FROM ira WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("34.65"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PorObvezNs) FROM ira WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("7.00"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM %1 WHERE Protokol = ? AND Partner = "
                                     "'000002'")
                          .arg(knjizenja),
                      {protokol}),
                 iznosRn);
    }
};

VRK_TEST_MAIN(TstSesijaRacun)
#include "tst_sesijaracun.moc"
