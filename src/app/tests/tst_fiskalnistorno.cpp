// A fiscalised service invoice in a new firm-year, opened through the
// headless session with every library's services: the deletion gate
// offers the storno, the invoice and its storno posted through the real
// engines leave the customer's account, the VAT accounts and the output
// VAT book at zero, and a storno that fails leaves every book as it was.
#include "testsupport/TestMain.h"
#include "../../core/tests/SettingsFixture.h"
#include "../../invoicing/tests/FakturaFixture.h"

#include "app/DomainServices.h"
#include "companions/support/Fiskalizacija.h"
#include "core/schema/RadnaBaza.h"
#include "core/schema/SystemSchema.h"
#include "core/session/Sesija.h"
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

namespace tst_fiskalnistorno_detail {

// The invoice form as the engine sees it: its tables over the session's
// working connection, the lines read again on every move of the head.
struct Forma
{
    // Members are destroyed in reverse order, so the engine goes first, then the recordsets, then
    // the form roles it was given. Keep the engine declared after everything it points to.
    test::TestForma uloge;
    std::unique_ptr<ado::Recordset> rs0 = std::make_unique<ado::Recordset>();
    std::unique_ptr<ado::Recordset> rs1 = std::make_unique<ado::Recordset>();
    std::unique_ptr<invoicing::Faktura> faktura = std::make_unique<invoicing::Faktura>();
    ado::Connection& c;

    // The connection is borrowed and must outlive the form. The tests keep the form as a local
    // variable, which is gone before cleanup closes the session.
    explicit Forma(ado::Connection& veza) : c(veza) {}
    ~Forma()
    {
        // The tables and the connection are the form's and the session's.
        faktura->Ini(nullptr, nullptr, nullptr, nullptr, QStringLiteral("RacunU"));
    }
    // Opens the heads, finds the invoice, reads its lines and then gives all of it to the engine.
    // The result is false when the heads cannot be opened or no head has this number.
    bool otvori(qint32 broj)
    {
        if (!rs0->open(QStringLiteral("SELECT * FROM RacunU0 ORDER BY Broj"), c, ado::CursorType::Static,
                       ado::LockType::Optimistic))
            return false;
        // Connected after the open, so the first load does not trigger it. The lambda holds
        // `this`, so the form must stay where it was made; with rs0 as context the connection ends
        // together with the recordset.
        QObject::connect(rs0.get(), &ado::Recordset::moveComplete, rs0.get(), [this] { stavke(); });
        rs0->find(QStringLiteral("Broj = %1").arg(broj), 0, ado::SearchDirection::Forward, ado::FindStart::First);
        // Reads the lines directly, so they are there whether or not the find above reported a
        // move.
        stavke();
        faktura->Ini(&uloge, &c, rs0.get(), rs1.get(), QStringLiteral("RacunU"));
        faktura->setRacunUsluge(true);
        return !rs0->eof();
    }
    void stavke()
    {
        // The recordset is closed first because it is opened again for another head. With no
        // current head the number is 0, which none of the invoices here has, so the engine gets an
        // open recordset without rows.
        rs1->close();
        const qint32 b = !rs0->bof() && !rs0->eof() ? rs0->value(QStringLiteral("Broj")).toInt() : 0;
        rs1->open(QStringLiteral("SELECT * FROM RacunU WHERE Broj = ? ORDER BY RedBroj"), c, ado::CursorType::Static,
                  ado::LockType::Optimistic, {b});
    }
};

} // namespace tst_fiskalnistorno_detail

class TstFiskalniStorno : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::SettingsFixture> s;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<test::TestDatabase> sis;  // the system database
    test::ScriptedMessageService poruke;
    test::StatusPanelZaTest panel;

    // Takes the connection from the run state, where opening the session puts it. It can be used
    // between otvoriSesiju and zatvoriSesiju; before that, init works through db->connection().
    ado::Connection& c() { return *db::runState().conBaza; }
    // Gives the sum as text with two decimals, so the tests compare to the cent and a mismatch
    // prints readable amounts.
    QString zbir(const QString& sql, const QVariantList& p = {})
    {
        const QVariant v = c().scalar(sql, p);
        return MojModul::NzIznos(v).toString(2);
    }
    // Every book the invoice and its storno reach, row by row.
    QStringList knjige()
    {
        // Autoinc is in the list too, so a refused storno or posting must also leave that table as
        // it was, not just the documents and entries.
        QStringList out;
        for (const char* t : {"RacunU0", "RacunU", "tPromet", "Promet", "ira", "Autoinc"}) {
            QSqlQuery q;
            // A table that cannot be read gives a list of one error text, which cannot equal a
            // full picture of six entries.
            if (!c().select(q, QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t))))
                return {QStringLiteral("greška ") + QLatin1String(t)};
            QStringList redovi;
            while (q.next()) {
                QStringList r;
                for (int i = 0; i < q.record().count(); ++i)
                    r << q.value(i).toString();
                redovi << r.join(u'|');
            }
            // The SELECT has no ORDER BY, so the database may return the same rows in another
            // order after an undone change. Sorting makes the comparison depend on content alone.
            redovi.sort();
            out << QLatin1String(t) + u':' + redovi.join(u';');
        }
        return out;
    }

    // A trigger that refuses a row of `tabela` meeting `uslov` (over NEW), on
    // either database; `skini` drops it again.
    bool odbijaj(const QString& tabela, const QString& uslov)
    {
        // SQLite takes the condition in the trigger's WHEN and refuses the row with RAISE(ABORT).
        if (db->connection().dialect() != ado::Dialect::Postgres)
            return c().execute(QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, "
                                              "'odbijeno'); END")
                                   .arg(tabela, uslov));
        // PostgreSQL needs a function that tests the condition and a trigger that calls it.
        // `skini` drops the trigger but not the function, so OR REPLACE lets the next call put in
        // its own condition.
        return c().execute(QStringLiteral("CREATE OR REPLACE FUNCTION pad() RETURNS trigger AS $$ BEGIN IF %1 THEN RAISE "
                                          "EXCEPTION 'odbijeno'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                               .arg(uslov))
               && c().execute(QStringLiteral("CREATE TRIGGER pad BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION pad()")
                                  .arg(tabela));
    }
    // In PostgreSQL a trigger name belongs to its table, so the table must be named. In SQLite the
    // name alone is enough.
    bool skini(const QString& tabela)
    {
        return c().execute(db->connection().dialect() == ado::Dialect::Postgres
                               ? QStringLiteral("DROP TRIGGER pad ON %1").arg(tabela)
                               : QStringLiteral("DROP TRIGGER pad"));
    }
    // A service invoice priced with VAT whose lines' own VAT (0.17 + 0.17 +
    // 0.70) differs from the rates' (0.35 + 0.70).
    bool racunSaPdv()
    {
        // The head is written as not posted, with Iznos and Protokol 0. Posting has to fill these
        // in, which the tests check afterwards.
        ado::Connection& d = c();
        if (!d.execute(QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                                      "Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater, Opis) VALUES (2, "
                                      "'U-00008', 229, '2024-05-11', '2024-06-10', 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1, "
                                      "'Usluge')")))
            return false;
        // Each of the two P1 lines carries 1.00 - 0.8264 = 0.1736, rounded to 0.17. Taken together
        // they carry 2.00 - 1.6528 = 0.3472, rounded to 0.35. That one cent is what the tests with
        // this invoice depend on.
        int rb = 0;
        for (const auto& [cena, saPdv, tarifa, stopa] :
             {std::tuple{"0.8264", "1.00", "P1", 21}, std::tuple{"0.8264", "1.00", "P1", 21},
              std::tuple{"10.00", "10.70", "P2", 7}})
            if (!d.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, CenaSaPdv, Rabat, "
                                          "Tarifa, Stopa, Porez, Iznos, Operater) VALUES (2, ?, 1, '6140', 1, ?, ?, 0, ?, ?, "
                                          "1, ?, 1)"),
                           {++rb, QVariant::fromValue(*Money::parse(QString::fromLatin1(cena))),
                            QVariant::fromValue(*Money::parse(QString::fromLatin1(saPdv))), QString::fromLatin1(tarifa),
                            stopa, QVariant::fromValue(*Money::parse(QString::fromLatin1(cena)))}))
                return false;
        return true;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        // Before the session is open there is no c(), so the rows are prepared through the
        // database's own connection. The standard chart and types go in first because the invoice
        // refers to them.
        ado::Connection& d = db->connection();
        // As the year command makes it: the standard types, chart and location.
        QVERIFY2(db::upisiStandardnoKnjigovodstvo(d, false, &why), qPrintable(why));
        for (const QString& sql :
             {QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, PIB) VALUES ('000002', 'Kupac', 'Budva', "
                             "'02000002')"),
              QStringLiteral("INSERT INTO RacunU0 (Broj, Dokument, Promena, Datum, Valuta, Dana, Objekat, Partner, "
                             "Placanje, TipkPDV, TipuPDV, Iznos, Knjizeno, Protokol, Operater, Opis) VALUES (1, "
                             "'U-00007', 229, '2024-05-10', '2024-06-09', 30, '01', '000002', 1, 1, 1, 0, 0, 0, 1, "
                             "'Usluge')")})
            QVERIFY2(d.execute(sql), qPrintable(d.lastErrorText() + u' ' + sql));
        // The lines are booked to 6140. The account is added just when the standard chart does not
        // bring it, which avoids a duplicate.
        if (!d.scalar(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = '6140'")).toInt())
            QVERIFY(d.execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis) VALUES ('6140', 'Prihodi od usluga')")));
        // Two rates and a price that rounds: 3 x 33.3333 and 7 x 1.15.
        int rb = 0;
        // The amounts are 3 x 33.3333 = 99.9999 at 21 percent and 7 x 1.15 = 8.05 at 7 percent.
        // The first does not end on a whole cent, so the books agree only if it is rounded alike
        // everywhere.
        for (const auto& [kolicina, cena, tarifa, stopa] :
             {std::tuple{3.0, "33.3333", "P1", 21.0}, std::tuple{7.0, "1.15", "P2", 7.0}}) {
            const Money jedinicna = *Money::parse(QString::fromLatin1(cena));
            // The price with VAT is kept to four decimals: 33.3333 x 1.21 = 40.333293 becomes
            // 40.3333, while 1.15 x 1.07 = 1.2305 needs no rounding.
            const Money saPdv = jedinicna.multipliedBy(Money::fromDouble(1 + stopa / 100)).rounded(4, Rounding::HalfEven);
            QVERIFY2(d.execute(QStringLiteral("INSERT INTO RacunU (Broj, RedBroj, Sifra, Konto, Kolicina, Cena, CenaSaPdv, "
                                              "Rabat, Tarifa, Stopa, Porez, Iznos, Operater) VALUES (1, ?, 1, '6140', ?, ?, "
                                              "?, 0, ?, ?, 1, ?, 1)"),
                               {++rb, kolicina, QVariant::fromValue(jedinicna), QVariant::fromValue(saPdv),
                                QString::fromLatin1(tarifa), stopa,
                                QVariant::fromValue(Money::fromDouble(kolicina).multipliedBy(jedinicna))}),
                     qPrintable(d.lastErrorText()));
        }
        s = std::make_unique<test::SettingsFixture>();
        // Set before the session opens, so that opening it can register the services. cleanup puts
        // an empty function back.
        app::postaviRegistracijuUsluga(vrk::registerDomainServices);
        // The system database is separate from the working one and needs its tables before the
        // session opens over both.
        sis = test::TestDatabase::create(1);
        QVERIFY(sis);
        QVERIFY2(app::SystemSchema::create(sis->connection(), &why), qPrintable(why));
        app::PodaciSesije p;
        p.konekcija = db->spec();
        p.sistem = sis->spec();
        p.firma = QStringLiteral("01");
        p.godina = QStringLiteral("2024");
        p.korisnik = QStringLiteral("ana");
        p.korisnikId = 7;
        p.prava.PravoSuperuser = true;
        // The session gets plain pointers to two members of this class. They outlive it, because
        // cleanup closes the session while the test object still exists.
        p.poruke = &poruke;
        p.status = &panel;
        QVERIFY2(app::otvoriSesiju(p, &why), qPrintable(why));
        // The checks and upgrades every opening of a year runs (tariffs, views).
        QVERIFY(app::nadogradiRadnuBazu(c(), p.godina, 1));
        // Drops whatever the opening and the upgrade reported, so the message counts in the tests
        // cover their own steps alone.
        poruke.clear();
    }
    void cleanup()
    {
        // The session goes first, since it works over the connections and services released after
        // it.
        app::zatvoriSesiju();
        app::postaviRegistracijuUsluga({});
        s.reset();
        db.reset();
        poruke.clear();
    }

    void fiscalisedInvoiceAndItsStornoNetToZero()
    {
        using tst_fiskalnistorno_detail::Forma;
        Forma f(c());
        QVERIFY(f.otvori(1));
        // The answer has to be waiting before Knjizi asks its question, as nobody is there to
        // press a button.
        poruke.answer(MsgYes);
        f.faktura->Knjizi();
        // Read after the posting, because the head was inserted with Protokol 0. It singles out
        // this invoice's rows in the VAT book, also once the storno has added its own.
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 1"));
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 1")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        // The customer owes what the output VAT book holds, to the cent.
        const QString iznosRn = zbir(QStringLiteral("SELECT SUM(IznosRn) FROM ira WHERE Protokol = ?"), {protokol});
        const QString porez = zbir(QStringLiteral("SELECT SUM(PorObvez) FROM ira WHERE Protokol = ?"), {protokol});
        // Guards the zero checks at the end: without a positive VAT amount here, empty books would
        // pass them as well.
        QVERIFY2(MojModul::NzIznos(c().scalar(QStringLiteral("SELECT SUM(PorObvez) FROM ira"))) > Money(),
                 qPrintable(iznosRn));
        // Entries may stand in either journal table, so both are read as one. UNION ALL matters: a
        // plain UNION would merge equal lines and falsify the sums. The text is a subquery put in
        // where a table name would go.
        const QString knjizenja = QStringLiteral("(SELECT Konto, Partner, Duguje, Potrazuje FROM tPromet UNION ALL "
                                                 "SELECT Konto, Partner, Duguje, Potrazuje FROM Promet) k");
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) FROM %1 WHERE Partner = '000002'").arg(knjizenja)),
                 iznosRn);
        // The codes returned here are kept, because the storno made later must refer to this
        // invoice's Ikof.
        const auto r = companions::fiskalizuj(c(), QStringLiteral("USL"), QStringLiteral("U-00007"));
        QVERIFY2(r.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(r.greska));
        QVERIFY(f.rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        f.faktura->setFiskalizacija(false);

        // A storno refused by the database: every book as it was.
        QVERIFY(odbijaj(QStringLiteral("RacunU"), QStringLiteral("NEW.Kolicina < 0")));
        // Taken after the posting and the fiscalisation, so the only changes it can reveal are
        // those of the refused storno.
        const QStringList pre = knjige();
        poruke.answer(MsgYes);  // the storno, not the deletion
        poruke.answer(MsgYes);  // "Storno"
        // BrisiRacun returns true here although the storno fails, so its result does not tell
        // success from failure. The message and the unchanged books do.
        QVERIFY(f.faktura->BrisiRacun());
        QVERIFY2(poruke.texts().filter(QStringLiteral("Greška u STORNIRANJU")).size() == 1,
                 qPrintable(poruke.texts().join(u'|')));
        QCOMPARE(knjige(), pre);
        QVERIFY(skini(QStringLiteral("RacunU")));

        // The storno made and posted: the invoice is still there, and every
        // book it reached nets to zero.
        poruke.clear();
        // Puts the head back on the invoice after the failed attempt, so the second try starts
        // from the same document.
        QVERIFY(f.rs0->find(QStringLiteral("Broj = 1"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        poruke.answer(MsgYes);
        poruke.answer(MsgYes);
        QVERIFY(f.faktura->BrisiRacun());
        // The engine now stands on the new document. A number still equal to 1 would mean that no
        // storno was made.
        const qint32 storno = f.faktura->RacunBr();
        QVERIFY2(storno > 1, qPrintable(poruke.texts().join(u'|')));
        QCOMPARE(c().scalar(QStringLiteral("SELECT IkofRef FROM RacunU0 WHERE Broj = ?"), {storno}).toString(),
                 r.kodovi.Ikof);
        // The form's own head has moved to the storno as well, so the next Knjizi posts the storno
        // and not the invoice again.
        QCOMPARE(f.rs0->value(QStringLiteral("Broj")).toInt(), storno);
        poruke.answer(MsgYes);
        f.faktura->Knjizi();
        QCOMPARE(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = ?"), {storno}).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM RacunU0 WHERE Broj = 1")).toInt(), 1);

        // Four entries per document (customer, revenue and two VAT accounts) make at least eight
        // for the invoice and its storno. Without this the sums of zero below would prove little.
        QVERIFY(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + knjizenja).toInt() >= 8);
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(Duguje, 2) - round_he(Potrazuje, 2)) FROM %1 WHERE Partner = "
                                     "'000002'")
                          .arg(knjizenja)),
                 QStringLiteral("0.00"));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT Konto, SUM(round_he(Duguje, 2) - round_he(Potrazuje, 2)), "
                                             "SUM(round_he(Potrazuje, 2)) FROM %1 GROUP BY Konto ORDER BY Konto")
                                  .arg(knjizenja)));
        QStringList konta;
        while (q.next()) {
            konta << q.value(0).toString();
            // Checked account by account, because a total of zero could hide two accounts that are
            // wrong by opposite amounts.
            QVERIFY2(MojModul::NzIznos(q.value(1)).toString(2) == QLatin1String("0.00"), qPrintable(q.value(0).toString()));
        }
        q.finish();
        QVERIFY2(konta.size() >= 4, qPrintable(konta.join(u',')));  // customer, revenue, two VAT accounts
        // Two rows mean that the storno has an entry of its own next to the invoice's, instead of
        // the first entry being changed or removed.
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM ira")).toInt(), 2);
        for (const char* k : {"IznosRn", "OsnObvez", "PorObvez"})
            QCOMPARE(zbir(QStringLiteral("SELECT SUM(round_he(%1, 2)) FROM ira").arg(QLatin1String(k))),
                     QStringLiteral("0.00"));
        // The invoice's own VAT is the same as before the storno: the zero comes from the added
        // entry.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(PorObvez) FROM ira WHERE Protokol = ?"), {protokol}), porez);
    }

    // The customer's copy, the totals, the ledger and the output VAT book
    // carry the rates' VAT of an invoice priced with VAT, to the cent.
    void pricedWithVatAgreesEverywhere()
    {
        using tst_fiskalnistorno_detail::Forma;
        // The rows must exist before the form opens, since its heads are read once into a static
        // recordset.
        QVERIFY(racunSaPdv());
        Forma f(c());
        QVERIFY(f.otvori(2));
        qint32 broj = 2;
        const auto z = f.faktura->ZbirFakt(broj);
        QVERIFY(z);
        // 2 x 0.8264 + 10.00 = 11.6528, which gives 11.65. The VAT on the next line is 0.35 + 0.70
        // = 1.05; adding up the rounded lines would give 1.04.
        QCOMPARE((z->Iznos - z->RabatIz).toString(2), QStringLiteral("11.65"));
        QCOMPARE(z->IznosPoreza.toString(2), QStringLiteral("1.05"));
        poruke.answer(MsgYes);
        f.faktura->Knjizi();
        QVERIFY2(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 2")).toInt() == 1,
                 qPrintable(poruke.texts().join(u'|') + u' ' + panel.text()));
        // The head was inserted with Iznos 0, so the posting itself wrote 11.65 + 1.05 = 12.70.
        QCOMPARE(zbir(QStringLiteral("SELECT Iznos FROM RacunU0 WHERE Broj = 2")), QStringLiteral("12.70"));
        const QVariant protokol = c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 2"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ? AND Partner = '000002'"),
                      {protokol}),
                 QStringLiteral("12.70"));
        // The customer is debited and revenue sits on an account starting with 6, so the credits
        // left over are the VAT. One cent too few here would be the sum of the rounded lines.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto NOT LIKE '6%'"),
                      {protokol}),
                 QStringLiteral("1.05"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ? AND Konto LIKE '6%'"),
                      {protokol}),
                 QStringLiteral("11.65"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
        QSqlQuery q;
        QVERIFY(c().select(q, QStringLiteral("SELECT IznosRn, OsnObvez, PorObvez, OsnObvezNS, PorObvezNs FROM ira WHERE "
                                             "Protokol = ?"),
                           {protokol}));
        QVERIFY(q.next());
        QStringList ira;
        for (int i = 0; i < 5; ++i)
            ira << MojModul::NzIznos(q.value(i)).toString(2);
        // Total, then base and VAT at 21 percent, then base and VAT at 7 percent. The four parts
        // add up to the total: 1.65 + 0.35 + 10.00 + 0.70 = 12.70.
        QCOMPARE(ira.join(u'|'), QStringLiteral("12.70|1.65|0.35|10.00|0.70"));
    }

    // A posting the database refuses, at the VAT book or at a journal line,
    // leaves the head, the orders and the books as they were, and the box
    // names the invoice and the reason.
    void refusedPostingLeavesEveryBook_data()
    {
        QTest::addColumn<QString>("tabela");
        // The two rows make the posting break off at different tables, so whatever was written
        // before the refusal has to be undone in both cases.
        QTest::newRow("output VAT book") << QStringLiteral("ira");
        QTest::newRow("journal line") << QStringLiteral("tPromet");
    }
    void refusedPostingLeavesEveryBook()
    {
        using tst_fiskalnistorno_detail::Forma;
        QFETCH(QString, tabela);
        QVERIFY(racunSaPdv());
        Forma f(c());
        QVERIFY(f.otvori(2));
        // A condition that holds for every row, so the first insert into the table is refused. It
        // is set after the invoice is prepared and opened, and before the picture of the books is
        // taken.
        QVERIFY(odbijaj(tabela, QStringLiteral("1 = 1")));
        const QStringList pre = knjige();
        poruke.answer(MsgYes);
        f.faktura->Knjizi();
        QCOMPARE(knjige(), pre);
        // Exactly one message must name the document, so the failure is reported once and for the
        // right invoice.
        QVERIFY2(poruke.texts().filter(QStringLiteral("Račun U-00008 NIJE proknjižen u finansijsko")).size() == 1,
                 qPrintable(poruke.texts().join(u'|')));
        // Besides clearing the way for the second posting, this shows that the trigger was really
        // there: dropping one that does not exist would fail.
        QVERIFY(skini(tabela));
        // Nothing half-done stands in the way of posting it once the cause is gone.
        poruke.clear();
        poruke.answer(MsgYes);
        f.faktura->Knjizi();
        QCOMPARE(c().scalar(QStringLiteral("SELECT Knjizeno FROM RacunU0 WHERE Broj = 2")).toInt(), 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Protokol FROM RacunU0 WHERE Broj = 2")).toInt(), 78900002);
    }
};

// The class with Q_OBJECT is declared in this source file, so the moc output is included after it;
// without that the test class would not link.
VRK_TEST_MAIN(TstFiskalniStorno)
#include "tst_fiskalnistorno.moc"
