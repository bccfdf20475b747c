// Invoices posted through the real engines in the headless session, many
// of their 21 % lines each carrying a VAT that rounds apart from the rate's:
// the recapitulation of outgoing invoices per invoice and per customer and
// month gives what the invoices and the output VAT book hold, to the cent.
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
#include "goods/reports/UpitIzvRekF.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

// Posts three invoices through the invoicing engine and compares the recapitulation query with the
// output VAT book ira. Each pass of the loop writes one invoice's header and lines with SQL, opens
// them as recordsets and lets Faktura post them. The rekap lambda then builds and runs the
// recapitulation, first per invoice and then grouped by month. Racun0.Protokol, filled by the
// posting, ties an invoice to its rows in the book, so the comparisons depend on the posting
// having succeeded.
class TstSesijaIzvRekF : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        // Formats the book's sum without a rounding step, unlike the cent lambda used on the
        // recapitulation's side.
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

    void recapitulationAgreesWithTheVatBook()
    {
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        const QString objekat = app::konfiguracija().PodrazumevaniObjekat;
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Artikal 1', 0, 'P1', 0, 0, 0)"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (2, '2', 'Artikal 2', 0, 'P2', 0, 0, 0)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText() + u' ' + sql));
        // Two invoices in March, one in April: 30 x 1.05 at 21 % (0.22 a line,
        // 6.62 the rate) and 3 x 33.3333 at 7 %.
        const QDate dani[3] = {QDate(2025, 3, 5), QDate(2025, 3, 20), QDate(2025, 4, 2)};
        // Each invoice gets the same 31 lines, so one expected VAT serves all three: 30 x 1.05 =
        // 31.50 at 21 % is 6.615, to even 6.62, and 100.00 at 7 % is 7.00, together 13.62.
        // Rounding line by line would give 30 x 0.22 = 6.60 and a total of 13.60.
        for (int broj = 1; broj <= 3; ++broj) {
            const QDate dan = dani[broj - 1];
            // The header starts unposted, with Iznos, Knjizeno and Protokol at 0. Its Dokument,
            // R-1 to R-3, is unique, because the checks below find the Protokol through it.
            QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, "
                                                "Partner, Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater) "
                                                "VALUES (?, ?, 225, ?, ?, 30, ?, '000002', 1, 1, 1, 0, 0, 0, 1)"),
                                 {broj, QStringLiteral("R-%1").arg(broj), dan, dan.addDays(30), objekat}),
                     qPrintable(c().lastErrorText()));
            int rb = 0;
            for (int i = 0; i < 31; ++i) {
                // The last of the 31 lines is the one at 7 %, with its own item and tariff.
                const bool niza = i == 30;
                const Money cena = *Money::parse(niza ? QStringLiteral("33.3333") : QStringLiteral("1.05"));
                const double kolicina = niza ? 3 : 1;
                // 3 x 33.3333 is 99.9999, which is stored as 100.00; the 1.05 lines are already
                // whole cents.
                const Money iznos = Money::fromDouble(kolicina).multipliedBy(cena).rounded(2, Rounding::HalfEven);
                QVERIFY2(c().execute(QStringLiteral("INSERT INTO Racun (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, Rabat, "
                                                    "Tarifa, Stopa, Porez, Operater) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 1, 1)"),
                                     {broj, ++rb, niza ? 2 : 1, kolicina, QVariant::fromValue(cena), QVariant::fromValue(iznos),
                                      niza ? QStringLiteral("P2") : QStringLiteral("P1"), niza ? 7.0 : 21.0}),
                         qPrintable(c().lastErrorText()));
            }
            test::TestForma uloge;
            ado::Recordset rs0, rs1;
            // The engine works on open recordsets, so the header and the lines must be in the
            // tables before this point.
            QVERIFY(rs0.open(QStringLiteral("SELECT * FROM Racun0 WHERE Broj = %1").arg(broj), c(), ado::CursorType::Static,
                             ado::LockType::Optimistic));
            QVERIFY(rs1.open(QStringLiteral("SELECT * FROM Racun WHERE Broj = %1 ORDER BY RedBroj").arg(broj), c(),
                             ado::CursorType::Static, ado::LockType::Optimistic));
            invoicing::Faktura faktura;
            faktura.Ini(&uloge, &c(), &rs0, &rs1, QStringLiteral("Racun"));
            // The scripted reply has to be waiting before Knjizi runs, as there is no user to
            // answer its question.
            poruke.answer(MsgYes);
            faktura.Knjizi();
            // Gives the engine null pointers in place of the form, the connection and the
            // recordsets once the posting is done, before these locals end with the pass.
            faktura.Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("Racun"));
            // Success is read from the stored header, since the call above hands back nothing that
            // is checked here. The collected messages and the status panel explain a failure.
            QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {broj}).toInt() == 1,
                     qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        }

        // Runs the chain from filter to condition to template to finished SQL with its parameters.
        // A query that fails warns and returns an empty list, which the size checks then catch.
        auto rekap = [this](const goods::UlazIzvRekF& u) {
            goods::FilterIzvRekF f;
            const auto uslov = goods::napraviUslovIzvRekF(f, QStringLiteral("Racun0"), QStringLiteral("Racun"), c().dialect());
            const auto upit = goods::sastaviUpitIzvRekF(goods::sablonIzvRekF(u), QStringLiteral("Racun0"),
                                                        QStringLiteral("Racun"), uslov);
            QList<QSqlRecord> l;
            QSqlQuery q;
            if (!c().select(q, upit.sql, upit.parametri))
                qWarning("%s", qPrintable(c().lastErrorText()));
            while (q.next())
                l << q.record();
            return l;
        };
        auto cent = [](const QVariant& v) { return MojModul::NzIznos(v).rounded(2, Rounding::HalfEven).toString(2); };
        goods::UlazIzvRekF u;
        // The dialect goes in by two ways, here for the template and inside rekap for the
        // condition, and both must name the connection's own.
        u.dialect = c().dialect();
        const auto poRacunu = rekap(u);
        QCOMPARE(poRacunu.size(), 3);
        for (const QSqlRecord& r : poRacunu) {
            const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Dokument = ?"),
                                                 {r.value(QStringLiteral("Dokument"))});
            QCOMPARE(cent(r.value(QStringLiteral("Fakt iznos"))),
                     zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol}));
            // The book keeps the VAT in two columns, so both sums are added before they are
            // compared with the recapitulation's single PDV.
            QCOMPARE(cent(r.value(QStringLiteral("PDV"))),
                     zbir(QStringLiteral("SELECT SUM(PorObvez) + SUM(PorObvezNs) FROM ira WHERE Protokol = ?"), {protokol}));
            QCOMPARE(cent(r.value(QStringLiteral("PDV"))), QStringLiteral("13.62"));
        }
        // The same input object is reused with grouping switched on. The customer is the same
        // throughout, so the March invoices fold into one row and the April invoice makes the
        // second.
        u.vrsta = 3;
        u.zbirno = true;
        u.period = 3;
        const auto poMesecu = rekap(u);
        // The size is checked first because the lines below index rows 0 and 1 directly.
        QCOMPARE(poMesecu.size(), 2);
        QCOMPARE(poMesecu[0].value(QStringLiteral("Period")).toInt(), 3);
        QCOMPARE(cent(poMesecu[0].value(QStringLiteral("Fakt iznos"))),
                 zbir(QStringLiteral("SELECT SUM(i.IznosRn) FROM ira i INNER JOIN Racun0 h ON h.Protokol = i.Protokol "
                                     "WHERE h.Broj IN (1, 2)")));
        QCOMPARE(cent(poMesecu[1].value(QStringLiteral("Fakt iznos"))),
                 zbir(QStringLiteral("SELECT SUM(i.IznosRn) FROM ira i INNER JOIN Racun0 h ON h.Protokol = i.Protokol "
                                     "WHERE h.Broj = 3")));
    }
};

VRK_TEST_MAIN(TstSesijaIzvRekF)
#include "tst_sesijaizvrekf.moc"
