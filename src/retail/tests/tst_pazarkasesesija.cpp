// A shop's day from the central till over the real engines, opened through
// the headless session as a tool outside the program opens the books: the
// day's takings posted with the discharge of the store (each till document
// to stock and to the ledger), then the takings posted into the journal
// order and the book of issued invoices.  The stock, the takings row, the
// trade-book line, the order's VAT and the book row agree with the day's
// recapitulation to the cent; a document the stock posting refuses leaves
// every book as it was.
#include "testsupport/TestMain.h"
#include "SesijaProdavniceFixture.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "retail/takings/KnjizenjePazara.h"
#include "retail/tillclosings/PazarKase.h"
#include "retail/tillclosings/RegistarZakljucenja.h"
#include "testsupport/StatusPanelZaTest.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

namespace tst_pazarkasesesija_detail {

const QDate kDan(2025, 3, 5);

// A trigger that refuses the goods-ledger header of one document.
QStringList odbijDokument(ado::Dialect d, const QString& dokument)
{
    return test::SesijaProdavniceFixture::odbijUnos(d, QStringLiteral("Robno"),
                                                    QStringLiteral("NEW.Dokument = '%1'").arg(dokument),
                                                    QStringLiteral("odbij_robno"));
}

} // namespace tst_pazarkasesesija_detail

using namespace tst_pazarkasesesija_detail;

class TstPazarKaseSesija : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SesijaProdavniceFixture> f;
    test::StatusPanelZaTest panel;

    ado::Connection& c() { return f->con(); }
    QString iznos(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(c().scalar(sql, p)).rounded(2, Rounding::HalfEven).toString(2);
    }
    // What the books hold, table by table, for a before-and-after compare.
    QStringList knjige()
    {
        QStringList out;
        for (const char* t : {"Robno", "RobnoStavke", "Stanje", "Pazari", "TrgKnjiga"}) {
            QSqlQuery q;
            if (!c().select(q, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)))) {
                out << QStringLiteral("<greška>");
                continue;
            }
            QStringList redovi;
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
                redovi << r.join(u'|');
            }
            redovi.sort();
            out << QLatin1String(t) + u':' + redovi.join(u';');
        }
        return out;
    }
    bool racun(int broj, int promena, int placanje, int sifra, double kolicina, const char* cena, double rabat, double stopa,
               const char* tarifa, const QString& kartica = {})
    {
        const Money c0 = *Money::parse(QLatin1String(cena));
        return c().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Promena, Dokument, Datum, Valuta, Objekat, Partner, Placanje, "
                                          "Kartica, Knjizeno, OK) VALUES (?, ?, ?, ?, ?, 'S12', '0000', ?, ?, 0, 0)"),
                           {broj, promena, QStringLiteral("B%1").arg(broj), QDateTime(kDan, QTime(10, broj)), kDan, placanje,
                            kartica.isEmpty() ? QVariant() : QVariant(kartica)})
               && c().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, Stopa, Tarifa, "
                                             "OKup) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 1)"),
                              {broj, sifra, kolicina, QVariant::fromValue(c0), rabat,
                               QVariant::fromValue(c0.multipliedBy(kolicina).rounded(2, Rounding::HalfEven)), stopa,
                               QLatin1String(tarifa)});
    }
    bool knjiziDan(bool razduzi)
    {
        ado::Command cmd(&c(), QStringLiteral("dbo.KnjizenjePazaraDan"), ado::CommandType::StoredProcedure);
        for (const auto& [ime, tip, v] : {std::tuple{"@DatumProdaje", int(ado::DataType::DBDate), QVariant(QStringLiteral("2025-03-05"))},
                                         std::tuple{"@Obj", int(ado::DataType::VarWChar), QVariant(QStringLiteral("S12"))},
                                         std::tuple{"@RazduziObjekat", int(ado::DataType::Boolean), QVariant(razduzi)}}) {
            ado::Parameter p;
            p.name = QLatin1String(ime);
            p.type = tip;
            p.setValue(v);
            cmd.appendParameter(p);
        }
        c().clearErrors();
        return cmd.execute();
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::SesijaProdavniceFixture>();
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        QVERIFY(f->pripremiProdavnicu(dialect, &panel));
        // The example day: cash 2 x 60.50 at 21 %, a card 107.00 at 7 %, cash 50.00 at 0 % less 10 %.
        QVERIFY(racun(1, 212, 2, 1, 2, "60.50", 0, 21, "P1"));
        QVERIFY(racun(2, 213, 3, 2, 1, "107.00", 0, 7, "P2", QStringLiteral("VISA")));
        QVERIFY(racun(3, 212, 2, 3, 1, "50.00", 10, 0, "P0"));
    }
    void cleanup()
    {
        if (f)
            f->zatvoriSesiju();
        f.reset();
    }

    void danKrozKnjige()
    {
        QVERIFY(retail::zakljucenja::PripremiPazarDan(c(), kDan));
        const QString rekap = QStringLiteral("SELECT SUM(%1) FROM PazarKaseDan WHERE Objekat = 'S12'");
        QCOMPARE(iznos(rekap.arg(QStringLiteral("Svega"))), QStringLiteral("278.00"));

        QVERIFY2(knjiziDan(true), qPrintable(c().lastErrorText() + u' ' + panel.text()));
        // Every document in stock and posted.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Knjizeno <> 0")).toInt(), 3);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Objekat = 'S12'")).toInt(), 3);
        // The stock's retail value out is the takings net of discounts.
        // The stock's retail value out is the day's takings, discounts included.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Izlaz * Cena) FROM RobnoStavke")), iznos(rekap.arg(QStringLiteral("Svega"))));
        QCOMPARE(iznos(QStringLiteral("SELECT -SUM(Vrednost) FROM Stanje WHERE Objekat = 'S12'")),
                 iznos(rekap.arg(QStringLiteral("Svega"))));
        // The takings row and the trade book.
        QCOMPARE(iznos(QStringLiteral("SELECT Pazar FROM Pazari WHERE Objekat = 'S12'")), iznos(rekap.arg(QStringLiteral("Svega"))));
        QCOMPARE(iznos(QStringLiteral("SELECT PDV FROM Pazari WHERE Objekat = 'S12'")),
                 iznos(rekap.arg(QStringLiteral("CASE WHEN Placanje = 2 THEN PorezA ELSE 0 END"))));
        // The walk-in buyer's card sale is the takings' own, as its cash.
        QCOMPARE(iznos(QStringLiteral("SELECT PDVNs FROM Pazari WHERE Objekat = 'S12'")), iznos(rekap.arg(QStringLiteral("PorezB"))));
        QCOMPARE(iznos(QStringLiteral("SELECT PDVRacuniNs FROM Pazari WHERE Objekat = 'S12'")), QStringLiteral("0.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Pazar) FROM TrgKnjiga WHERE Objekat = 'S12'")),
                 iznos(rekap.arg(QStringLiteral("Svega - PopustA - PopustB - PopustC"))));

        // The takings of the day into the journal order and the book of issued invoices.
        retail::PodaciKnjizenjaPazara p = retail::podaciIzPodesavanja();
        p.nalog = QStringLiteral("290305");
        p.prelazniKonto = QStringLiteral("24309");
        p.vrsta = QStringLiteral("29");
        p.od = p.doDatuma = p.datumNaloga = QStringLiteral("05.03.2025");
        retail::KnjizenjePazara k(c());
        QVERIFY2(k.KnjiziPazare(p), qPrintable(k.greska()));
        // Every sale of the walk-in buyer, in cash or by card.
        const QString gotovinaPdv = iznos(rekap.arg(QStringLiteral("PorezA + PorezB")));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = '290305' AND Dokument LIKE 'PDV%'")),
                 gotovinaPdv);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(COALESCE(PorObvez, 0) + COALESCE(PorPotr, 0) + COALESCE(PorObvezNS, 0) + "
                                      "COALESCE(PorPotrNS, 0)) FROM ira WHERE Objekat = 'S12'")),
                 gotovinaPdv);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Objekat = 'S12'")),
                 iznos(rekap.arg(QStringLiteral("IznosA + IznosB + IznosC + PorezA + PorezB + PorezC"))));
    }

    void odbijenDokumentOstavljaKnjige()
    {
        const QStringList pre = knjige();
        for (const QString& s : odbijDokument(c().dialect(), QStringLiteral("B2")))
            QVERIFY2(c().execute(s), qPrintable(c().lastErrorText()));
        QVERIFY(!knjiziDan(true));
        QVERIFY(!c().lastErrorText().isEmpty());
        QCOMPARE(knjige(), pre);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Knjizeno <> 0")).toInt(), 0);
    }
};

VRK_TEST_MAIN(TstPazarKaseSesija)
#include "tst_pazarkasesesija.moc"
