// Counts and retail levellings posted through the headless session over a
// new firm-year, by the real goods and ledger engines, at a location of two
// characters and at one of four: the stock the postings leave is what a
// rebuild from the ledger gives, to the cent; the levelling's journal is
// its value change with each rate's VAT as the levelling view gives it; a
// failure forced on the ledger step or on the count's lines leaves every
// table as it was and says why.
#include "testsupport/TestMain.h"
#include "testsupport/KontrolaPosleTesta.h"
#include "SesijaGodine.h"
#include "../../core/tests/SettingsFixture.h"

#include "app/DomainServices.h"
#include "core/registry/Kontir.h"
#include "core/registry/Motori.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
#include "core/settings/Konfiguracija.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "goods/count/PopisKnjige.h"
#include "goods/count/PopisPodaci.h"
#include "goods/count/frmPopis.h"
#include "goods/posting/clsRobno.h"
#include "master/locations/Objekat.h"
#include "ledger/posting/Kontir.h"
#include "platform/ado/Connection.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/StatusPanelZaTest.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

using namespace vrk;

namespace tst_sesijapopis_detail {

// The real ledger engine that fails after it has written its lines.

class KvarKontir : public app::Kontir
{
public:
    // The real engine does the writing. Wrapping it, rather than failing at once, leaves journal
    // lines in the open transaction that the caller has to roll back.
    ledger::Kontir pravi;
    // The connection is passed on so that the real engine writes where the caller works; otherwise
    // its lines would lie outside the transaction under test.
    void setKonekcija(ado::Connection* c) override { pravi.setKonekcija(c); }
    app::KontirIshod Knjizi(qint32, qint32, const QDate&, const QString&, const QString&, const QString&, const QDate&,
                            const QString&, const QString&, Money, Money, const QString&, Money) override
    {
        // A levelling does not come this way. Returning an error makes an unexpected call fail
        // visibly instead of passing as posted.
        return app::KontirIshod::greska(1, QStringLiteral("nije za ovaj test"));
    }
    app::KontirIshod KnjiziRac(qint32, qint32, const QString&, const QDate&, const QString&, const QString&, const QString&,
                               const QDate&, const QString&, const QString&, Money, Money, const QString&) override
    {
        return app::KontirIshod::greska(1, QStringLiteral("nije za ovaj test"));
    }
    app::KontirIshod KnjiziNiv(qint32 p, qint32 pr, Money v, const QDate& d, const QString& o, const QString& dok) override
    {
        const app::KontirIshod r = pravi.KnjiziNiv(p, pr, v, d, o, dok);
        // A genuine refusal is returned unchanged. The test looks for the forced text, so a
        // posting that failed earlier for its own reason cannot be taken for the planted failure.
        if (!r.proknjizeno())
            return r;
        return app::KontirIshod::greska(7, QStringLiteral("veza sa glavnom knjigom prekinuta"));
    }
};

} // namespace tst_sesijapopis_detail

using namespace tst_sesijapopis_detail;


// Each test opens the year 2025, fills one location through prodavnicaSaPrijemima, writes a count
// or a levelling with SQL and posts it through PopisKnjige. The effects are then read in three
// ways: snimak compares whole tables, stanje gives quantity and value per item, and knjigaIZaliha
// sets the trade book against the goods ledger. The deletion tests go back through PopisPodaci or
// clsRobno and expect the first snapshot again. The database is new for every test and data row,
// so document number 1 can be used throughout.
class TstSesijaPopis : public QObject, public test::SesijaGodine
{
    Q_OBJECT
    Money iznos(const QString& sql, const QVariantList& p = {}) { return MojModul::NzIznos(c().scalar(sql, p)); }
    // The rows of the tables, as text, to see that nothing moved.
    QStringList snimak(const QStringList& tabele)
    {
        QStringList out;
        for (const QString& t : tabele) {
            QSqlQuery q;
            // An unreadable table becomes one marker line instead of ending the snapshot, so the
            // remaining tables are still compared.
            if (!c().select(q, QStringLiteral("SELECT * FROM %1").arg(t))) {
                out << t + QStringLiteral(": ?");
                continue;
            }
            QStringList redovi;
            while (q.next()) {
                QStringList v;
                for (int i = 0; i < q.record().count(); ++i)
                    v << q.value(i).toString();
                redovi << t + u':' + v.join(u'|');
            }
            // The rows come back in no promised order, and a posting that was rolled back may
            // still change the physical order, so they are sorted before they are compared.
            redovi.sort();
            out << redovi;
        }
        return out;
    }
    // Zalihe and Vrednost of the location's stock, to the cent.
    QStringList stanje(const QString& objekat)
    {
        QStringList out;
        QSqlQuery q;
        // An error comes back as the list's single entry, so a comparison with the expected rows
        // fails and shows the database's message. A good row reads like "1 9 108.90": item,
        // quantity, value.
        if (!c().select(q, QStringLiteral("SELECT Sifra, Zalihe, Vrednost FROM Stanje WHERE Objekat = ? ORDER BY Sifra"), {objekat}))
            return {c().lastErrorText()};
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(MojModul::NzBroj(q.value(1)))
                       .arg(MojModul::NzIznos(q.value(2)).toString(2));
        return out;
    }
    bool promet(int protokol, int promena, const QDate& dan, const QString& objekat, int sifra, double ulaz, double izlaz,
                double cena)
    {
        // Writes a goods document and its one line directly, past the posting engine, so that the
        // starting stock does not depend on the code under test. The second insert is not tried
        // when the first fails. Stanje is not touched here and has to be rebuilt afterwards.
        return c().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) VALUES (?, ?, ?, ?, ?)"),
                           {protokol, promena, QStringLiteral("R-%1").arg(protokol), dan, objekat})
               && c().execute(QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena, ProdCena, "
                                             "NabCena, Tarifa, Stopa) VALUES (?, 1, ?, ?, ?, ?, ?, ?, 0, 'P1', 21)"),
                              {protokol, objekat, sifra, ulaz, izlaz, cena, cena});
    }

    // A shop (or the warehouse 01) holding two receipts: item 1 10 × 12,10
    // and item 2 5 × 10,00, their orders and their trade-book lines.
    void prodavnicaSaPrijemima(const QString& objekat)
    {
        // Location 01 may already be there in a new firm-year, and inserting it twice would fail;
        // any other location is inserted without asking.
        if (objekat != QLatin1String("01") || !c().scalar(QStringLiteral("SELECT Objekat FROM Objekat WHERE Objekat = '01'")).isValid())
            QVERIFY2(c().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) VALUES (?, 'Prodavnica', 3, 0, 1)"),
                                 {objekat}),
                     qPrintable(c().lastErrorText()));
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (1, '1', 'Artikal 1', 0, 'P1', 12.1, 0, 0)"),
              QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, FakCena) "
                             "VALUES (2, '2', 'Artikal 2', 0, 'P1', 10, 0, 0)")})
            QVERIFY2(c().execute(sql), qPrintable(c().lastErrorText()));
        // The keys 901 and 902 are used again below for the order names, the document names and
        // the trade-book rows, which is what ties each receipt together across the books.
        QVERIFY(promet(901, 107, QDate(2025, 3, 1), objekat, 1, 10, 0, 12.1));
        QVERIFY(promet(902, 107, QDate(2025, 3, 1), objekat, 2, 5, 0, 10));
        // The two receipts' orders (the stock's account charged with their
        // value) and their lines in the location's trade book.
        {
            // The stock's account is taken from the location itself and not written out, since it
            // may differ between 01 and 1001. An empty account would make the opening orders
            // meaningless, hence the check.
            master::Objekat obj(&c());
            obj.setObjekat(objekat);
            const QString zaliha = obj.KontoObj;
            QVERIFY(!zaliha.isEmpty());
            int rb = 0;
            // The values are those of the goods lines, 10 x 12.10 = 121.00 and 5 x 10.00 = 50.00.
            // Their sum, 171.00, is the opening figure on both sides of knjigaIZaliha.
            for (const auto& [protokol, vrednost] : {std::pair{901, 121.0}, std::pair{902, 50.0}}) {
                const QVariant v = QVariant::fromValue(Money::fromDouble(vrednost));
                const QString nalog = QStringLiteral("%1").arg(protokol);
                // One statement writes both sides of the order, the debit on the stock's account
                // and the same amount as credit on 4330, so each order balances. The bound values
                // follow the order of the question marks across the two rows.
                QVERIFY2(c().execute(QStringLiteral("INSERT INTO tPromet (Nalog, RedBroj, Konto, Datum, Dokument, Duguje, "
                                                    "Potrazuje, Protokol) VALUES (?, 1, ?, ?, ?, ?, 0, ?), (?, 2, '4330', "
                                                    "?, ?, 0, ?, ?)"),
                                     {nalog, zaliha, QDate(2025, 3, 1), QStringLiteral("R-%1").arg(protokol), v, protokol,
                                      nalog, QDate(2025, 3, 1), QStringLiteral("R-%1").arg(protokol), v, protokol}),
                         qPrintable(c().lastErrorText()));
                // RedBroj runs 1, 2 within the location's trade book, so a count posted later
                // joins a book that already has rows.
                QVERIFY2(c().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, Protokol, Dokument, Datum, Promena, "
                                                    "Zaduzenje, RedBroj) VALUES (?, ?, ?, ?, 107, ?, ?)"),
                                     {objekat, protokol, QStringLiteral("R-%1").arg(protokol), QDate(2025, 3, 1), v, ++rb}),
                         qPrintable(c().lastErrorText()));
            }
        }
        {
            goods::clsRobno r;
            r.setKonekcija(&c());
            r.setObjekat(objekat);
            // Builds Stanje from the goods lines written above, so it must come last. The tests
            // read quantities, values and prices from Stanje, and without this step there would be
            // none for the two items.
            QVERIFY(r.AzurirajLager(0, true));
        }
    }
    // The trade book of a shop against its stock, to the cent.
    QString knjigaIZaliha(const QString& objekat)
    {
        // Returns both totals in one text, such as "171.00/171.00", so that a single comparison
        // checks their equality and their amount. COALESCE matters on the book's side: a null
        // Pazar would make the row's difference null, and SUM would leave out the whole row. The
        // stock's side adds pure value changes, IznosUlaz and IznosIzlaz, to quantity times price.
        return iznos(QStringLiteral("SELECT SUM(Zaduzenje - COALESCE(Pazar, 0)) FROM TrgKnjiga WHERE Objekat = ?"), {objekat})
                   .toString(2)
               + u'/'
               + iznos(QStringLiteral("SELECT SUM(round_he(COALESCE(Ulaz, 0) * COALESCE(Cena, 0), 4) + COALESCE(IznosUlaz, 0) - "
                                      "round_he(COALESCE(Izlaz, 0) * COALESCE(Cena, 0), 4) - COALESCE(IznosIzlaz, 0)) "
                                      "FROM RobnoStavke WHERE Objekat = ?"),
                       {objekat})
                     .toString(2);
    }

private slots:
    // Rows added here are global test data, so each test function below runs once per dialect row,
    // multiplied by the rows of its own _data function.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
    }
    void cleanup() { zatvori(); }

    void countAndLevellingAtEachLocation_data()
    {
        // A key of two characters and one of four lead through the same checks, so code that
        // assumes one width of the location key fails on the other row.
        QTest::addColumn<QString>("objekat");
        QTest::newRow("01") << QStringLiteral("01");
        QTest::newRow("1001") << QStringLiteral("1001");
    }
    void countAndLevellingAtEachLocation()
    {
        QFETCH(QString, objekat);
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        prodavnicaSaPrijemima(objekat);
        // A failed QVERIFY inside the helper returns from the helper alone. Without this check the
        // test would go on with half-filled books and report misleading differences.
        if (QTest::currentTestFailed())
            return;
        const QDate dan(2025, 3, 5);
        goods::PopisKnjige k(c());

        // A count of 104: item 1 counted 9 (one short), item 2 as booked.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                           "VALUES (1, 104, 'P-1', ?, ?, 0, 0)"),
                            {dan, objekat}));
        // The counted quantity is 9 against 10 in stock, so the posting has to write off one piece
        // at 12.10. The second line agrees with the stock and must leave item 2 as it is.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 1, 1, 9, 12.1)")));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 2, 2, 5, 10)")));
        // The count's and the levelling's own tables are included, so a header left marked as
        // posted after a failure is noticed as well as a stray ledger line. The same list serves
        // both forced failures.
        const QStringList tabele{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Popis0"), QStringLiteral("Popis"), QStringLiteral("NivelMP0"),
                                 QStringLiteral("NivelMP"), QStringLiteral("tPromet"), QStringLiteral("tPrometBr")};
        // A failure on the count's lines: nothing moves, the refresh's message.
        {
            const QStringList pre = snimak(tabele);
            // Makes the posting break off after the first line, when part of the work is already
            // written. It is set back to 0 at once because the same object does the real posting
            // next.
            k.setPrekidPosle(1);
            const goods::PopisKnjige::Rezultat r = k.KnjiziPopis(1);
            k.setPrekidPosle(0);
            QVERIFY(!r.ok());
            // The fixed beginning shows that the failure came back as the refresh's own error and
            // not as some earlier refusal, which would also have left the tables alone.
            QVERIFY2(r.tekst.startsWith(QStringLiteral("Nepravilno ažuriranje, greška: ")), qPrintable(r.tekst));
            QCOMPARE(snimak(tabele), pre);
        }
        // Given just before the posting that has to succeed; the interrupted one above runs
        // without a prepared answer.
        poruke.answer(MsgNo); // prices of the count are not the latest
        {
            const goods::PopisKnjige::Rezultat r = k.KnjiziPopis(1);
            QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        }
        // Nine pieces at 12.10 make 108.90. value(0) gives an empty text when there is no row, so
        // an empty stock fails the comparison instead of breaking the access.
        QCOMPARE(stanje(objekat).value(0), QStringLiteral("1 9 108.90"));
        // The stored location is trimmed because a column of fixed width may pad the short key
        // with blanks.
        QCOMPARE(c().scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Promena = 104")).toString().trimmed(), objekat);

        // A retail levelling of item 2 from 10.00 to 12.00: 10.00 more.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO NivelMP0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol, Popis) "
                                           "VALUES (1, 103, 'N-1', ?, ?, 0, 0, 0)"),
                            {dan, objekat}));
        // Five pieces rising from 10 to 12 give the Iznos of 10. The quantity has to match the
        // stock that the count left, which is still 5.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO NivelMP (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, Tarifa, "
                                           "Stopa) VALUES (1, 1, 2, 5, 5, 10, 12, 10, 'P1', 21)")));
        // The ledger step fails after its lines: the stock posting goes too.
        {
            const QStringList pre = snimak(tabele);
            // Replaces the registered ledger engine, so the levelling under test gets the failing
            // one without any change to PopisKnjige. The failure comes after the stock side is
            // posted and the journal lines are written.
            app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<KvarKontir>(); });
            const goods::PopisKnjige::Rezultat r = k.KnjiziNivelaciju(QStringLiteral("NivelMP"), 1);
            // The real engine is registered again before any check. A failing QVERIFY leaves the
            // function at once and would otherwise leave the faulty engine in the registry for the
            // tests that follow.
            app::registrujMotor(app::Kontir::ime(), [] { return std::make_unique<ledger::Kontir>(); });
            QVERIFY(!r.ok());
            // The forced reason must reach the caller's text, as it is what a user would be shown.
            QVERIFY2(r.tekst.contains(QStringLiteral("veza sa glavnom knjigom prekinuta")), qPrintable(r.tekst));
            QCOMPARE(snimak(tabele), pre);
        }
        Money vrednost;
        {
            // The same document is posted again after the rollback, which also shows that the
            // failed attempt left nothing that blocks a new one. The optional third argument
            // receives the value change.
            const goods::PopisKnjige::Rezultat r = k.KnjiziNivelaciju(QStringLiteral("NivelMP"), 1, &vrednost);
            QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        }
        QCOMPARE(vrednost.toString(2), QStringLiteral("10.00"));
        // Tested for being other than zero and not for an exact value, so the check does not
        // depend on how a dialect stores the mark.
        QVERIFY(MojModul::NzBroj(c().scalar(QStringLiteral("SELECT Knjizeno FROM NivelMP0 WHERE Broj = 1"))) != 0);
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM NivelMP0 WHERE Broj = 1")).toString(2), QStringLiteral("10.00"));
        const qint32 protokol = c().scalar(QStringLiteral("SELECT Protokol FROM NivelMP0 WHERE Broj = 1")).toInt();
        QVERIFY(protokol > 0);
        // The journal: the value change on the debit, balanced, and the VAT
        // of the rate as the view gives it.
        const QString knjizenja = QStringLiteral("(SELECT Protokol, Konto, Duguje, Potrazuje FROM tPromet UNION ALL "
                                                 "SELECT Protokol, Konto, Duguje, Potrazuje FROM Promet) k");
        // The journal is read from tPromet and Promet together, so the check holds whether the
        // order is still waiting or already in the general ledger.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM %1 WHERE Protokol = ?").arg(knjizenja), {protokol})
                     .toString(2),
                 QStringLiteral("10.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) - SUM(round_he(Potrazuje, 2)) FROM %1 WHERE Protokol = ?")
                           .arg(knjizenja),
                       {protokol})
                     .toString(2),
                 QStringLiteral("0.00"));
        // The view has to exist before it is queried. It gives the test the VAT by a second route,
        // independent of the lines the ledger engine wrote.
        QVERIFY(goods::frmPopis::KreirajPorezNivMP(&c()));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT KontoR_MP, R_izn FROM PorezNivMP WHERE Broj = 1")));
        QVERIFY(q.next());
        const QString konto = q.value(0).toString().trimmed();
        const Money pdv = MojModul::NzIznos(q.value(1));
        // Closes the open result before further statements run on the same connection.
        q.finish();
        // The value change includes the tax, so the VAT is taken out of it: 10.00 x 21 / 121 =
        // 1.7355, which is 1.74.
        QCOMPARE(pdv.toString(2), QStringLiteral("1.74"));
        // The view's account is matched as a prefix, so lines on its sub-accounts count too.
        // Credit less debit gives the net amount, which also suits a levelling that lowers prices.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(round_he(Potrazuje, 2) - round_he(Duguje, 2)) FROM %1 WHERE Protokol = ? AND Konto LIKE ?")
                           .arg(knjizenja),
                       {protokol, konto + u'%'})
                     .toString(2),
                 pdv.toString(2));

        // What the postings left in the stock is what the ledger rebuilds.
        const QStringList posle = stanje(objekat);
        {
            // Rebuilds the stock from the goods ledger and expects the rows noted just before. A
            // posting that updated Stanje without matching goods lines, or the reverse, would show
            // here.
            goods::clsRobno r;
            r.setKonekcija(&c());
            r.setObjekat(objekat);
            QVERIFY(r.AzurirajLager(0, false));
        }
        QCOMPARE(stanje(objekat), posle);
        // Pins the amounts as well, since two equal but wrong states would pass the line above: 9
        // x 12.10 = 108.90 and 5 x 12.00 = 60.00.
        QCOMPARE(posle, (QStringList{QStringLiteral("1 9 108.90"), QStringLiteral("2 5 60.00")}));
    }

    // A shop's count with a shortage and a surplus moves its trade book as
    // it moves its stock: one row for the count, written again when the
    // count is changed and posted again.
    void shopCountKeepsItsTradeBookWithTheStock()
    {
        const QString objekat = QStringLiteral("1001");
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        prodavnicaSaPrijemima(objekat);
        if (QTest::currentTestFailed())
            return;
        // The books must agree before the count, or a later equality would say nothing about the
        // count itself.
        QCOMPARE(knjigaIZaliha(objekat), QStringLiteral("171.00/171.00"));
        // Item 1 one short (-12,10), item 2 two over (+20,00).
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                           "VALUES (1, 104, 'P-1', ?, ?, 0, 0)"),
                            {QDate(2025, 3, 5), objekat}));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 1, 1, 9, 12.1)")));
        // Seven counted against five in stock. With item 1 one short the count is worth 20.00 -
        // 12.10 = 7.90, so a shortage and a surplus meet in one trade-book row.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 2, 2, 7, 10)")));
        goods::PopisKnjige k(c());
        // Each posting needs its own prepared answer, so the answer is part of the lambda. The
        // QVERIFY2 returns from the lambda alone, which is why each call is followed by a look at
        // currentTestFailed.
        const auto knjizi = [&] {
            poruke.answer(MsgNo);
            const goods::PopisKnjige::Rezultat r = k.KnjiziPopis(1);
            QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        };
        knjizi();
        if (QTest::currentTestFailed())
            return;
        const qint32 protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Popis0 WHERE Broj = 1")).toInt();
        const QString red = QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = ?");
        // 171.00 + 7.90 = 178.90 on both sides.
        QCOMPARE(knjigaIZaliha(objekat), QStringLiteral("178.90/178.90"));
        QCOMPARE(c().scalar(red, {protokol}).toInt(), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT Zaduzenje FROM TrgKnjiga WHERE Protokol = ?"), {protokol}).toString(2),
                 QStringLiteral("7.90"));
        // Noted before the second posting, so that the row can be shown to keep its place in the
        // trade book and not to move to the end.
        const int redBroj = c().scalar(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = ?"), {protokol}).toInt();
        // Counted again: item 1 two short, item 2 as booked.
        QVERIFY(c().execute(QStringLiteral("UPDATE Popis SET Kolicina = 8 WHERE Broj = 1 AND RedBroj = 1")));
        QVERIFY(c().execute(QStringLiteral("UPDATE Popis SET Kolicina = 5 WHERE Broj = 1 AND RedBroj = 2")));
        // The count is posted again with no un-posting in between, so the engine has to replace
        // its earlier effect and not add to it.
        knjizi();
        if (QTest::currentTestFailed())
            return;
        // Two pieces short are 24.20, so 171.00 - 24.20 = 146.80. Adding the new difference to the
        // old one would have given 154.70.
        QCOMPARE(knjigaIZaliha(objekat), QStringLiteral("146.80/146.80"));
        // The key was read before the second posting, so finding one row under it shows that the
        // count kept its Protokol and did not gain a second trade-book row.
        QCOMPARE(c().scalar(red, {protokol}).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT RedBroj FROM TrgKnjiga WHERE Protokol = ?"), {protokol}).toInt(), redBroj);
    }

    // A posted count deleted from the count window's data takes its posting
    // with it: the shop's stock, its trade book and the ledger stand as
    // before the count, to the cent.
    void deletedShopCountTakesItsPostingWithIt()
    {
        const QString objekat = QStringLiteral("1001");
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        prodavnicaSaPrijemima(objekat);
        if (QTest::currentTestFailed())
            return;
        // The tables of the count itself are left out, because they are filled after the snapshot
        // and checked for emptiness on their own. tPrometBr is in the list, so a leftover record
        // of an order is noticed even when its lines are gone.
        const QStringList knjige{QStringLiteral("Robno"), QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("TrgKnjiga"), QStringLiteral("tPromet"), QStringLiteral("tPrometBr"),
                                 QStringLiteral("Promet")};
        const QStringList pre = snimak(knjige);
        const QStringList stanjePre = stanje(objekat);
        QCOMPARE(knjigaIZaliha(objekat), QStringLiteral("171.00/171.00"));
        // Item 1 one short, item 2 two over.
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                           "VALUES (1, 104, 'P-1', ?, ?, 0, 0)"),
                            {QDate(2025, 3, 5), objekat}));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 1, 1, 9, 12.1)")));
        QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 2, 2, 7, 10)")));
        goods::PopisKnjige k(c());
        poruke.answer(MsgNo);
        const goods::PopisKnjige::Rezultat r = k.KnjiziPopis(1);
        QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        const qint32 protokol = c().scalar(QStringLiteral("SELECT Protokol FROM Popis0 WHERE Broj = 1")).toInt();
        QVERIFY(protokol > 0);
        QCOMPARE(knjigaIZaliha(objekat), QStringLiteral("178.90/178.90"));
        // Shows that the posting did move the stock, so the equality after the deletion cannot
        // come from a count that had no effect.
        QVERIFY(stanje(objekat) != stanjePre);

        // The kind is looked up by the change number, so 104 has to match the Promena in the
        // header inserted above.
        goods::PopisPodaci podaci(c(), goods::vrstaPopisa(104));
        QString razlog;
        // One call has to remove the document, its lines and the posting. The reason is filled in
        // for the test's message should it refuse.
        QVERIFY2(podaci.obrisiDokument(1, &razlog), qPrintable(razlog));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Popis0")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Popis")).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {protokol}).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM TrgKnjiga WHERE Protokol = ?"), {protokol}).toInt(), 0);
        QCOMPARE(knjigaIZaliha(objekat), QStringLiteral("171.00/171.00"));
        QCOMPARE(stanje(objekat), stanjePre);
        // Goes further than the counts by key above: it would also find a receipt's row that the
        // deletion changed, or a leftover written under another key.
        QCOMPARE(snimak(knjige), pre);
    }

    // A posted levelling deleted from the count window's data takes its
    // posting back whole: the value it added, the selling prices it set (an
    // item levelled in two lines gets the old price of the first), at the
    // default location the item master's price too, the trade-book row and
    // the order, so every book stands as before the levelling.
    void deletedLevellingTakesItsPostingWithIt_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("tabela");
        // The two rows differ in table and in location, so the pair covers both levelling tables
        // and both cases of the item master's price, which follows at the default location and
        // stays put at a shop.
        QTest::newRow("retail, shop 1001") << QStringLiteral("1001") << QStringLiteral("NivelMP");
        QTest::newRow("wholesale, default location 01") << QStringLiteral("01") << QStringLiteral("Nivel");
    }
    void deletedLevellingTakesItsPostingWithIt()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, tabela);
        const int promena = tabela == QLatin1String("NivelMP") ? 103 : 123;
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        prodavnicaSaPrijemima(objekat);
        if (QTest::currentTestFailed())
            return;
        // Decides what is expected of the item master after the posting. It is worked out from the
        // configuration, so the expectation follows if the default location changes.
        const bool artikli = app::konfiguracija().PodrazumevaniObjekat.trimmed() == objekat;
        const QStringList knjige{QStringLiteral("Robno"),     QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Artikli"),   QStringLiteral("TrgKnjiga"),   QStringLiteral("tPromet"),
                                 QStringLiteral("tPrometBr"), QStringLiteral("Promet")};
        const QStringList pre = snimak(knjige);
        // Sets the location's price beside the item master's for each item, so a row reads "2
        // 10.00 10.00". The inner join leaves out stock rows without an item.
        const QString cene = QStringLiteral("SELECT s.Sifra, s.Cena, a.Cena FROM Stanje s INNER JOIN Artikli a ON "
                                            "a.Sifra = s.Sifra WHERE s.Objekat = ? ORDER BY s.Sifra");
        const auto ceneStanja = [&] {
            QStringList out;
            QSqlQuery q;
            if (!c().select(q, cene, {objekat}))
                return QStringList{c().lastErrorText()};
            while (q.next())
                out << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(MojModul::NzIznos(q.value(1)).toString(2),
                                                                               MojModul::NzIznos(q.value(2)).toString(2));
            return out;
        };
        QCOMPARE(ceneStanja(), (QStringList{QStringLiteral("1 12.10 12.10"), QStringLiteral("2 10.00 10.00")}));
        // Item 1: 12,10 -> 13,31 on 10 pieces (+12,10); item 2 in two lines,
        // 10,00 -> 11,00 -> 12,00 on 5 pieces (+5,00 and +5,00).
        QVERIFY(c().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                           "VALUES (1, ?, 'N-1', ?, ?, 0, 0)")
                                .arg(tabela + u'0'),
                            {promena, QDate(2025, 3, 5), objekat}));
        for (const QString& red : {QStringLiteral("1, 1, 10, 12.1, 13.31, 12.1"), QStringLiteral("2, 2, 5, 10, 11, 5"),
                                   QStringLiteral("3, 2, 5, 11, 12, 5")})
            QVERIFY2(c().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Iznos, Tarifa, Stopa) "
                                                "VALUES (1, %2, 'P1', 21)")
                                     .arg(tabela, red)),
                     qPrintable(c().lastErrorText()));
        goods::PopisKnjige k(c());
        const goods::PopisKnjige::Rezultat r = k.KnjiziNivelaciju(tabela, 1);
        QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        const qint32 protokol = c().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = 1").arg(tabela + u'0')).toInt();
        QVERIFY(protokol > 0);
        // Item 2 ends at 12.00, the price of its last line. The second figure changes along with
        // the first at the default location and keeps the old price elsewhere.
        QCOMPARE(ceneStanja(), (QStringList{QStringLiteral("1 13.31 %1").arg(artikli ? QStringLiteral("13.31") : QStringLiteral("12.10")),
                                            QStringLiteral("2 12.00 %1").arg(artikli ? QStringLiteral("12.00") : QStringLiteral("10.00"))}));
        // The quantities stay as they were and the value follows the new price: 10 x 13.31 =
        // 133.10 and 5 x 12.00 = 60.00.
        QCOMPARE(stanje(objekat), (QStringList{QStringLiteral("1 10 133.10"), QStringLiteral("2 5 60.00")}));
        // Makes sure there is a journal order to take away, so that its absence in the final
        // snapshot means something.
        QVERIFY(c().scalar(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}).toInt() > 0);

        goods::PopisPodaci podaci(c(), goods::vrstaPopisa(promena));
        QString razlog;
        QVERIFY2(podaci.obrisiDokument(1, &razlog), qPrintable(razlog));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela + u'0')).toInt(), 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
        // Item 2 has to come back to 10.00. Undoing with the old price of its last line would
        // leave 11.00.
        QCOMPARE(ceneStanja(), (QStringList{QStringLiteral("1 12.10 12.10"), QStringLiteral("2 10.00 10.00")}));
        QCOMPARE(snimak(knjige), pre);
    }

    // The posting of a count or a levelling taken away by the goods side
    // alone (the goods documents window's delete, which knows only the goods
    // document) leaves the count or levelling itself standing, no longer
    // posted and under no key, in the same transaction: posted again it is a
    // new document whose books equal those of the first posting.
    void unpostedByTheGoodsSideIsNoLongerPosted_data()
    {
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("promena");
        // The change number is given with the table because it is needed twice, in the header and
        // when the document's kind is looked up for the final deletion.
        QTest::newRow("retail levelling, shop 1001") << QStringLiteral("1001") << QStringLiteral("NivelMP") << 103;
        QTest::newRow("wholesale levelling, 01") << QStringLiteral("01") << QStringLiteral("Nivel") << 123;
        QTest::newRow("shop count, 1001") << QStringLiteral("1001") << QStringLiteral("Popis") << 104;
    }
    void unpostedByTheGoodsSideIsNoLongerPosted()
    {
        QFETCH(QString, objekat);
        QFETCH(QString, tabela);
        QFETCH(int, promena);
        const bool popis = tabela == QLatin1String("Popis");
        // A header table is named as its lines' table with a 0 added, for example Popis0 over
        // Popis.
        const QString glava = tabela + u'0';
        QString why;
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        prodavnicaSaPrijemima(objekat);
        if (QTest::currentTestFailed())
            return;
        const QStringList knjige{QStringLiteral("Robno"),     QStringLiteral("RobnoStavke"), QStringLiteral("Stanje"),
                                 QStringLiteral("Artikli"),   QStringLiteral("TrgKnjiga"),   QStringLiteral("tPromet"),
                                 QStringLiteral("tPrometBr"), QStringLiteral("Promet")};
        const QStringList pre = snimak(knjige);
        QVERIFY(c().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                           "VALUES (1, ?, 'N-1', ?, ?, 0, 0)")
                                .arg(glava),
                            {promena, QDate(2025, 3, 5), objekat}));
        if (popis) {
            // Item 1 one short, item 2 two over.
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 1, 1, 9, 12.1)")));
            QVERIFY(c().execute(QStringLiteral("INSERT INTO Popis (Broj, RedBroj, Sifra, Kolicina, Cena) VALUES (1, 2, 2, 7, 10)")));
        } else {
            // Ten pieces rising from 12.10 to 13.31 are worth 10 x 1.21 = 12.10, the Iznos given
            // here.
            QVERIFY(c().execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Iznos, Tarifa, Stopa) "
                                               "VALUES (1, 1, 1, 10, 12.1, 13.31, 12.1, 'P1', 21)")
                                    .arg(tabela)));
        }
        goods::PopisKnjige k(c());
        // The answer is prepared for a count alone, as a levelling is posted here without one. The
        // result is returned and not checked inside, so both calls can be checked in the test
        // itself.
        const auto knjizi = [&] {
            if (popis)
                poruke.answer(MsgNo);
            return popis ? k.KnjiziPopis(1) : k.KnjiziNivelaciju(tabela, 1);
        };
        goods::PopisKnjige::Rezultat r = knjizi();
        QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        const QString oznaka = QStringLiteral("SELECT COALESCE(Knjizeno, 0), COALESCE(Protokol, 0) FROM %1 WHERE Broj = 1").arg(glava);
        // Reduces the header to two facts, posted or not and with or without a key. The key's
        // value is left out because a new posting may receive another one. An unreadable or
        // missing header gives "?", which matches neither expected text.
        const auto glavaJe = [&] {
            QSqlQuery q;
            if (!c().select(q, oznaka) || !q.next())
                return QStringLiteral("?");
            return QStringLiteral("%1 %2").arg(q.value(0).toInt() != 0 ? QStringLiteral("proknjizen") : QStringLiteral("nije"),
                                               q.value(1).toInt() != 0 ? QStringLiteral("pod kljucem") : QStringLiteral("bez kljuca"));
        };
        const qint32 protokol = c().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = 1").arg(glava)).toInt();
        QVERIFY(protokol > 0);
        QCOMPARE(glavaJe(), QStringLiteral("proknjizen pod kljucem"));
        // Kept for comparison with the second posting, which has to bring the stock to the same
        // place.
        const QStringList posle = stanje(objekat);
        QVERIFY(posle != QStringList{});

        // The goods side's un-posting, as the goods documents window deletes.
        {
            goods::clsRobno robno;
            robno.setKonekcija(&c());
            // The call receives the goods key and nothing about the count or the levelling, so the
            // engine itself has to find the document that was posted under that key.
            QVERIFY(robno.BrisiStanje(protokol, false));
        }
        // The header must lose the mark and the key together: a mark without a posting would block
        // a new one, and a key would point to a goods document that is gone.
        QCOMPARE(glavaJe(), QStringLiteral("nije bez kljuca"));
        // The document's own lines stay, two for the count and one for a levelling, since they are
        // what the next posting works from.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 1").arg(tabela)).toInt(), popis ? 2 : 1);
        // Levelling lines carry a Protokol of their own, which has to be cleared along with the
        // header's.
        if (!popis)
            QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Protokol IS NOT NULL AND Protokol <> 0").arg(tabela))
                         .toInt(),
                     0);
        QCOMPARE(snimak(knjige), pre);

        // Posted again: a new goods document, the books as after the first.
        r = knjizi();
        QVERIFY2(r.ok(), qPrintable(r.tekst + poruke.texts().join(u'|')));
        // Read afresh, because the first key no longer stands for anything. No relation between
        // the two keys is assumed.
        const qint32 novi = c().scalar(QStringLiteral("SELECT Protokol FROM %1 WHERE Broj = 1").arg(glava)).toInt();
        QVERIFY(novi > 0);
        QCOMPARE(glavaJe(), QStringLiteral("proknjizen pod kljucem"));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ?"), {novi}).toInt(), 1);
        QCOMPARE(stanje(objekat), posle);

        // The un-posting that fails changes neither the books nor the mark.
        const QStringList proknjizeno = snimak(knjige);
        // Postgres needs the trigger's function created first; the other dialect leaves the text
        // empty and skips the step.
        const QString zabrani = c().dialect() == ado::Dialect::Postgres
                                    ? QStringLiteral("CREATE FUNCTION ne_menjaj() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                                     "'zabranjeno'; END $$ LANGUAGE plpgsql")
                                    : QString();
        if (!zabrani.isEmpty())
            QVERIFY2(c().execute(zabrani), qPrintable(c().lastErrorText()));
        // Blocks every update of the header, so the un-posting breaks exactly where it would clear
        // the mark. Changes already made to the stock and the ledger in that transaction then have
        // to be taken back.
        QVERIFY2(c().execute(c().dialect() == ado::Dialect::Postgres
                                 ? QStringLiteral("CREATE TRIGGER ne_menjaj BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                                  "ne_menjaj()")
                                       .arg(glava)
                                 : QStringLiteral("CREATE TRIGGER ne_menjaj BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, "
                                                  "'zabranjeno'); END")
                                       .arg(glava)),
                 qPrintable(c().lastErrorText()));
        {
            goods::clsRobno robno;
            robno.setKonekcija(&c());
            // The call must report the failure; the two checks after the trigger is removed show
            // that the header and the books are unchanged.
            QVERIFY(!robno.BrisiStanje(novi, false));
        }
        // Removed before the final deletion, so that the block cannot interfere with it. Postgres
        // names the table when it drops a trigger, the other dialect does not.
        QVERIFY(c().execute(c().dialect() == ado::Dialect::Postgres ? QStringLiteral("DROP TRIGGER ne_menjaj ON %1").arg(glava)
                                                                      : QStringLiteral("DROP TRIGGER ne_menjaj")));
        QCOMPARE(glavaJe(), QStringLiteral("proknjizen pod kljucem"));
        QCOMPARE(snimak(knjige), proknjizeno);

        // Deleted from its own window after all: every book as before it.
        goods::PopisPodaci podaci(c(), goods::vrstaPopisa(promena));
        QString razlog;
        QVERIFY2(podaci.obrisiDokument(1, &razlog), qPrintable(razlog));
        // Compared with the snapshot from before the first posting, so nothing may remain from
        // either posting, from the un-posting between them or from the failed attempt.
        QCOMPARE(snimak(knjige), pre);
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class is complete.
VRK_TEST_MAIN(TstSesijaPopis)
#include "tst_sesijapopis.moc"
