// The retail side's controls on one working database per dialect: the
// trade book's line numbers and its renumbering, the listing of posted
// costings missing from a book (in memory and drawn in the report window,
// then written as PDF), and the recomputation of the shops' purchase
// prices asked for, refused and run.
#include "testsupport/TestMain.h"

#include "core/registry/Forme.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "goods/ModStr.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/controls/NabCeneMaloprodaje.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vrk;

namespace tst_kontrolemaloprodaje_detail {

// A trade-book line: store, number (0: none), key.
struct LinijaKnjige
{
    // Points at a string literal the struct does not own. It is bound through QLatin1String, so
    // keep it to Latin-1 characters.
    const char* objekat;
    int redBroj;
    int protokol;
};

// Fills the filter dialog as a user does: each field cleared and typed,
// then OK (or Cancel) clicked.
void popuniDijalog(const QStringList& polja, bool ok)
{
    // Call this before the code that opens the dialog: the timer fires only once an event loop
    // runs, which is the dialog's own while the caller waits in it. The lambda runs after this
    // function has returned, so it captures its arguments by value.
    QTimer::singleShot(0, [polja, ok] {
        frmDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                d = x;
        // There is no retry. If no visible frmDialog is up when the timer fires, nothing is typed
        // or clicked.
        if (!d)
            return;
        // Position in the list picks the field: polja[0] goes to Text1_0, polja[1] to Text1_1. A
        // position without such a field is passed over, and an empty list leaves the dialog as it
        // opened.
        for (int i = 0; i < polja.size(); ++i)
            if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i))) {
                // The click gives the field focus, then select-all and Delete remove any preset
                // value, so an empty string in polja leaves the field empty.
                QTest::mouseClick(e, Qt::LeftButton);
                QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(e, Qt::Key_Delete);
                QTest::keyClicks(e, polja[i]);
            }
        QTest::mouseClick(d->findChild<QPushButton*>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton")),
                          Qt::LeftButton);
    });
}

// Collects report windows whether or not they are visible. The list is a copy, so cleanup can
// delete the windows while walking it.
QList<reports::frmIzvestaji*> izvestaji()
{
    QList<reports::frmIzvestaji*> l;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
            l << r;
    return l;
}

// Joins the text of the items on all pages with a bar, so a test can look for a whole cell such as
// "|V-6|". The first item has no bar before it and the last none after it.
QString nacrtano(const reports::frmIzvestaji* w)
{
    QStringList t;
    for (const reports::Page& p : w->document()->pages)
        for (const reports::PageItem& i : p.items)
            t << i.text;
    return t.join(u'|');
}

} // namespace tst_kontrolemaloprodaje_detail

using namespace tst_kontrolemaloprodaje_detail;

// The tests share one working database as long as the dialect stays the same; init empties the
// tables they fill in common and cleanup removes the report windows, so no test may count on rows
// or windows left by another.
class TstKontroleMaloprodaje : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> db;
    // The dialect db was built for. init compares it with the current global row to decide on a
    // rebuild, and brojLinijeBezKnjige uses it to create its own bare database.
    int dijalekt = 0;
    test::ScriptedMessageService messages;

    // Dereferences db, so it may be used only after init has created the database.
    ado::Connection& c() { return db->connection(); }
    // Stops at the first statement that fails and logs it with the driver's text; those before it
    // stay applied, since no transaction is opened here.
    bool izvrsi(const QStringList& sql)
    {
        for (const QString& s : sql)
            if (!c().execute(s)) {
                qWarning("%s: %s", qPrintable(s), qPrintable(c().lastErrorText()));
                return false;
            }
        return true;
    }
    // Returns the first column as text. A failed query yields a single entry starting with "? "
    // and the error, so a list comparison fails and shows the reason.
    QStringList kolona(const QString& sql)
    {
        QStringList out;
        QSqlQuery q;
        if (!c().select(q, sql))
            return {QStringLiteral("? ") + c().lastErrorText()};
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // A retail (or wholesale) costing header.
    bool kalk(bool vp, int broj, const char* objekat, const char* dokument, int protokol, int knjizeno, int tipkPdv)
    {
        // broj is also the day of March 2025, so it must lie between 1 and 31; costing 6 is dated
        // 2025-03-06.
        return c().execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Partner, Knjizeno, Protokol, "
                                          "TipkPDV) VALUES (?, ?, ?, ?, ?, '0001', ?, ?, ?)")
                               .arg(vp ? QStringLiteral("Kalk0") : QStringLiteral("KalkMP0")),
                           {broj, vp ? 125 : 105, QLatin1String(dokument), QDate(2025, 3, broj), QLatin1String(objekat),
                            knjizeno, protokol, tipkPdv});
    }
    // Turns each listed costing into one string, store|document|key and then the four marks Fin,
    // TK, Robno and Ura, where an empty place means no mark. Both dates are passed as null; an
    // error comes back as a "? " entry.
    QStringList listing(bool vp, const QString& objekat = {})
    {
        ado::Recordset rs;
        if (!ModStr::KontrolaKnjizenjaLista(c(), vp, objekat, QDate(), QDate(), rs))
            return {QStringLiteral("? ") + c().lastErrorText()};
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (const char* k : {"Objekat", "Dokument", "Protokol", "Fin", "TK", "Robno", "Ura"})
                r << rs.value(QLatin1String(k)).toString();
            out << r.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        // Building a database is needed only when the dialect changes; the eight rows of
        // brojLinije, for example, share one.
        if (!db || dijalekt != dialect) {
            db = test::TestDatabase::createWorking(dialect);
            QVERIFY(db);
            dijalekt = dialect;
        }
        // Some calls under test, such as AzurirajNabCeneuMP, receive no connection, so the
        // database is published in the shared run state. cleanup takes the pointer back out.
        db::runState().conBaza = &c();
        db::runState().KonekcijaBaze = db->spec();
        // A reused database still holds the previous row's data, and the tests compare complete
        // results, so the shared tables start empty. RobnoStavke, Artikli and Objekat are not
        // among them; the test that uses them clears its own rows.
        QVERIFY(izvrsi({QStringLiteral("DELETE FROM TrgKnjiga"), QStringLiteral("DELETE FROM KalkMP0"),
                        QStringLiteral("DELETE FROM Kalk0"), QStringLiteral("DELETE FROM Promet"),
                        QStringLiteral("DELETE FROM Robno"), QStringLiteral("DELETE FROM ura")}));
        messages.clear();
    }
    void cleanup()
    {
        // A window left behind would be counted by the next izvestaji() call and break the checks
        // for zero or one report.
        for (reports::frmIzvestaji* r : izvestaji())
            delete r;
        db::runState().conBaza = nullptr;
    }
    void cleanupTestCase() { db.reset(); }

    void brojLinije_data()
    {
        QTest::addColumn<QList<LinijaKnjige>>("linije");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<int>("kljuc");
        QTest::addColumn<int>("broj");
        QList<LinijaKnjige> do41;
        // Numbers 1 to 41 in store 02, with keys 505, 510 up to 540 on every fifth line and 0 on
        // the rest. The keys 77, 88 and 999 used below therefore do not occur by accident.
        for (int i = 1; i <= 41; ++i)
            do41 << LinijaKnjige{"02", i, i % 5 == 0 ? 500 + i : 0};
        QList<LinijaKnjige> do42 = do41;
        do42 << LinijaKnjige{"02", 42, 0};
        // Index 6 is the line numbered 7. Asking for key 77 must return that 7, not 43, the number
        // after the last line.
        do42[6].protokol = 77;
        QList<LinijaKnjige> drugi = do41;
        drugi << LinijaKnjige{"03", 3, 88};
        QTest::newRow("bez sifre") << do41 << QString() << 0 << 1;
        QTest::newRow("prazan objekat") << do41 << QStringLiteral("04") << 0 << 1;
        QTest::newRow("bez brojeva") << QList<LinijaKnjige>{{"02", 0, 0}, {"02", 0, 5}} << QStringLiteral("02") << 0 << 1;
        QTest::newRow("do 41") << do41 << QStringLiteral("02") << 0 << 42;
        QTest::newRow("kljuc na 7") << do42 << QStringLiteral("02") << 77 << 7;
        QTest::newRow("kljuc drugog objekta") << drugi << QStringLiteral("02") << 88 << 42;
        // The key is found but its line has no number: the answer is 1, not 5, which would follow
        // the highest number 4.
        QTest::newRow("kljuc bez broja") << QList<LinijaKnjige>{{"02", 4, 0}, {"02", 0, 9}} << QStringLiteral("02") << 9 << 1;
        QTest::newRow("nepoznat kljuc") << do41 << QStringLiteral("02") << 999 << 42;
    }
    void brojLinije()
    {
        QFETCH(QList<LinijaKnjige>, linije);
        QFETCH(QString, objekat);
        QFETCH(int, kljuc);
        QFETCH(int, broj);
        // A redBroj of 0 is stored as NULL, bound as a typed integer null, while a Protokol of 0
        // is stored as plain 0.
        for (const LinijaKnjige& l : linije)
            QVERIFY(c().execute(QStringLiteral("INSERT INTO TrgKnjiga (Objekat, RedBroj, Datum, Protokol) VALUES (?, ?, ?, ?)"),
                                {QLatin1String(l.objekat), l.redBroj ? QVariant(l.redBroj) : QVariant(QMetaType::fromType<int>()),
                                 QDate(2025, 3, 1), l.protokol}));
        // Key 0 means no key: in the row "do 41" many lines hold Protokol 0, yet the expected
        // result is the next free number, 42.
        QCOMPARE(ModStr::RedBrTrgKnjige(objekat, c(), kljuc), broj);
    }

    void brojLinijeBezKnjige()
    {
        // No table, then a table without the number: 1, and nothing shown.
        auto prazna = test::TestDatabase::create(dijalekt);
        QVERIFY(prazna);
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("02"), prazna->connection(), 0), 1);
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("02"), prazna->connection(), 7), 1);
        // RedBroj is left out on purpose, so the question with a key and the one without both meet
        // the missing column.
        QVERIFY(prazna->connection().execute(QStringLiteral("CREATE TABLE TrgKnjiga (Objekat VARCHAR(10), Protokol INTEGER)")));
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("02"), prazna->connection(), 0), 1);
        QCOMPARE(ModStr::RedBrTrgKnjige(QStringLiteral("02"), prazna->connection(), 7), 1);
        QCOMPARE(messages.shown().size(), 0);
    }

    void prenumeracija()
    {
        // The values are Id, store, day of March and old number, inserted out of Id order so that
        // the order of insertion cannot pass for the right one.
        for (const auto& [id, objekat, dan, rb] : {std::tuple{10, "02", 3, 7}, std::tuple{12, "02", 1, 8},
                                                  std::tuple{11, "02", 1, 9}, std::tuple{13, "03", 1, 5}})
            QVERIFY(c().execute(QStringLiteral("INSERT INTO TrgKnjiga (Id, Objekat, RedBroj, Datum, Protokol) VALUES "
                                               "(?, ?, ?, ?, 0)"),
                                {id, QLatin1String(objekat), rb, QDate(2025, 3, dan)}));
        QVERIFY(ModStr::PrenumerTrgKnjige(QStringLiteral("02"), c()));
        // Lines are numbered by date, then by Id: 11 and 12 share day 1 and get 1 and 2 although
        // their old numbers were 9 and 8, and 10 on day 3 gets 3. Store 03 keeps its 5.
        QCOMPARE(kolona(QStringLiteral("SELECT RedBroj FROM TrgKnjiga ORDER BY Id")), (QStringList{"3", "1", "2", "5"}));
        // A store without lines changes nothing.
        QVERIFY(ModStr::PrenumerTrgKnjige(QStringLiteral("09"), c()));
        QCOMPARE(kolona(QStringLiteral("SELECT RedBroj FROM TrgKnjiga ORDER BY Id")), (QStringList{"3", "1", "2", "5"}));
    }

    void nepravilneKalkulacije()
    {
        // 1: missing from the ledger and the goods ledger (in the trade
        // book), no input VAT; 2: in every book; 3 and 4: "15" in two
        // stores, both missing from the ledger, 4 also from the goods
        // ledger; 5: unposted.
        QVERIFY(kalk(false, 1, "02", "K-1", 101, 1, 0));
        QVERIFY(kalk(false, 2, "02", "K-2", 102, 1, 1));
        QVERIFY(kalk(false, 3, "02", "15", 103, 1, 0));
        QVERIFY(kalk(false, 4, "03", "15", 104, 1, 0));
        QVERIFY(kalk(false, 5, "02", "K-5", 105, 0, 1));
        QVERIFY(izvrsi({QStringLiteral("INSERT INTO TrgKnjiga (Objekat, RedBroj, Protokol) VALUES ('02', 1, 101), ('02', 2, 102), "
                                       "('02', 3, 103), ('03', 1, 104)"),
                        QStringLiteral("INSERT INTO Robno (Protokol, Promena, Datum, Objekat) VALUES (102, 105, '2025-03-02', "
                                       "'02'), (103, 105, '2025-03-03', '02')"),
                        QStringLiteral("INSERT INTO Promet (Nalog, RedBroj, Konto, Protokol) VALUES ('1', 1, '1', 102)"),
                        QStringLiteral("INSERT INTO ura (Tip, RedBroj, Datum, Protokol) VALUES (1, 1, '2025-03-02', 102)")}));
        // Rows come by store, then by document as text, so "15" precedes "K-1". Costing 1 has no
        // Ura mark although ura lacks it, because its TipkPDV is 0.
        QCOMPARE(listing(false), (QStringList{"02|15|103|X|||", "02|K-1|101|X||X|", "03|15|104|X||X|"}));
        QCOMPARE(listing(false, QStringLiteral("03")), QStringList{"03|15|104|X||X|"});

        // Wholesale: the trade book is not looked at.
        QVERIFY(kalk(true, 6, "01", "V-6", 106, 1, 1));
        // Key 106 is in no book, yet TK stays empty. TipkPDV is 1 here, so the missing input VAT
        // entry is marked.
        QCOMPARE(listing(true), QStringList{"01|V-6|106|X||X|X"});
    }

    void izvestajNaEkranuIPdf()
    {
        QVERIFY(kalk(true, 6, "01", "V-6", 106, 1, 1));
        // Left without OK: no report.
        popuniDijalog({}, false);
        QVERIFY(ModStr::KontrolaKnjizenjaKalk(true, &c()));
        QCOMPARE(izvestaji().size(), 0);

        // The fields are store, first day and last day. The store is left empty, and the period
        // covers V-6, dated 2025-03-06.
        popuniDijalog({QString(), QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025")}, true);
        QVERIFY(ModStr::KontrolaKnjizenjaKalk(true, &c()));
        QCOMPARE(izvestaji().size(), 1);
        reports::frmIzvestaji* r = izvestaji().first();
        QCOMPARE(r->NaslovDokumenta, QStringLiteral("Pregled nepravilno knjizenih kalkulacija maloprodaje"));
        const QString t = nacrtano(r);
        for (const char* s : {"Pregled nepravilno knjiženih kalkulacija Veleprodaje",
                              "Kalkulacije koje ne postoje u nekoj od evidencija su obeležene u odgovarajućoj koloni sa X",
                              "|Objekat|", "|Protokol|", "|Robno|", "|Ura|", "|V-6|", "|106|"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), qPrintable(t));
        const QString pdf = db->folder() + QStringLiteral("/kontrola.pdf");
        QString greska;
        QVERIFY2(reports::writePdf(*r->document(), pdf, &greska), qPrintable(greska));
        QFile fajl(pdf);
        QVERIFY(fajl.open(QIODevice::ReadOnly));
        QVERIFY(fajl.read(5) == "%PDF-");
    }

    void nabavneCeneMaloprodaje()
    {
        // Without the routine the user is told and nothing is asked.
        ado::ProcedureRegistry::remove(QStringLiteral("AzurirajNabCeneuMP2"));
        ModStr::AzurirajNabCeneuMP();
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Ne postoji procedura za ažuriranje nabavnih cena: AzurirajNabCeneuMP2")});

        retail::registrujNabCeneMaloprodaje();
        QVERIFY(app::imaFormu(QStringLiteral("ModStr.AzurirajNabCeneuMP")));
        // Shop 02 takes 10 in at 8.00 and puts 4 out at no price yet; the
        // warehouse 01 likewise, and it is no shop.
        QStringList sql = {QStringLiteral("DELETE FROM RobnoStavke"), QStringLiteral("DELETE FROM Artikli WHERE Sifra = 1"),
                           QStringLiteral("DELETE FROM Objekat WHERE Objekat IN ('01', '02')"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa) VALUES (1, '1', "
                                          "'Sok', 0, 'P1')"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip) VALUES ('01', 'Magacin', 2), "
                                          "('02', 'Prodavnica', 3)")};
        // p serves as key, document number and last digit of the day, so it must stay below 10.
        // Store 01 gets 1 (in) and 2 (out), shop 02 gets 3 and 4, each intake dated before its
        // issue.
        int p = 0;
        for (const char* o : {"01", "02"})
            for (const auto& [ulaz, izlaz, nab] : {std::tuple{10, 0, 8}, std::tuple{0, 4, 0}}) {
                ++p;
                sql << QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Datum, Dokument, Partner) VALUES "
                                      "(%1, %1, %2, '%3', '2025-03-0%1', 'D-%1', '000001')")
                           .arg(p)
                           .arg(ulaz ? 125 : 225)
                           .arg(QLatin1String(o))
                    << QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, IznosUlaz, "
                                      "IznosIzlaz, Cena, ProdCena, NabCena) VALUES (%1, 1, '%2', 1, %3, %4, 0, 0, 10, 10, %5)")
                           .arg(p)
                           .arg(QLatin1String(o))
                           .arg(ulaz)
                           .arg(izlaz)
                           .arg(nab);
            }
        QVERIFY(izvrsi(sql));
        // Returns only the issues, in key order: index 0 is warehouse 01 (key 2), index 1 is shop
        // 02 (key 4).
        const QString izlazi = QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Izlaz <> 0 ORDER BY Protokol");
        messages.clear();
        // The answer must be queued before the call that asks. After No, only the question has
        // been shown and the shop's price is still 0.
        messages.answer(MsgNo);
        ModStr::AzurirajNabCeneuMP();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Ažuriranje nabavnih cena maloprodaje")});
        QCOMPARE(messages.last().title, QStringLiteral("Maloprodaja"));
        QCOMPARE(kolona(izlazi).value(1).toDouble(), 0.0);

        messages.clear();
        messages.answer(MsgYes);
        app::otvoriFormu(QStringLiteral("ModStr.AzurirajNabCeneuMP"));
        QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Ažuriranje nabavnih cena maloprodaje"),
                                                QStringLiteral("Završeno izračunavanje prosečnih nabavnih cena maloprodaje")}));
        QCOMPARE(messages.last().title, QStringLiteral("VrkPro"));
        // The shop's only intake is 10 pieces at 8.00, so the average given to its issue is 8. The
        // warehouse has the same movements but Tip 2 instead of 3, and its issue stays at 0.
        QCOMPARE(kolona(izlazi).value(1).toDouble(), 8.0);
        QCOMPARE(kolona(izlazi).value(0).toDouble(), 0.0);
    }
};

// The moc include that follows is required because the Q_OBJECT class is declared in this .cpp and
// not in a header.
VRK_TEST_MAIN(TstKontroleMaloprodaje)
#include "tst_kontrolemaloprodaje.moc"
