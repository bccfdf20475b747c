// Receiving, checking and sending terminal documents without the window,
// on both databases beside the web stand-in: the outcomes of a receipt
// (new, empty, received before with as many or other lines, with a
// costing, lines still arriving, another firm's number, a remote write
// failing half way), the merge of one item's lines with its rollback, the
// price check from stock, and the sending through the central routines.
#include "testsupport/TestMain.h"
#include "commercial/receiving/tests/PrijemFixture.h"

#include "commercial/receiving/OveraPrijema.h"
#include "commercial/receiving/PrijemSaWeba.h"
#include "commercial/receiving/SlanjePrijema.h"
#include "db/template/ReceivingTables.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "db/template/WebTables.h"

#include <QtCore/QLocale>

using namespace vrk;
using test::PrijemFixture;

namespace tst_prijemnicesaweba_detail {

// The firm the runs receive for and the default of webPrijem and webStavka. SQL texts in
// nepotpunPrenos_data repeat it as the literal 'F1', so both must change together.
const QString kFirma = QStringLiteral("F1");

} // namespace tst_prijemnicesaweba_detail

using namespace tst_prijemnicesaweba_detail;

// Two databases of one dialect take part: f->con() is the local one, w() plays the web. A test
// calls pripremi first, writes documents on both sides, runs the code under test and then compares
// the statuses, lines and messages left behind.
class TstPrijemniceSaWeba : public QObject
{
    Q_OBJECT
    std::unique_ptr<PrijemFixture> f;
    // Made by pripremi and kept between tests. w() dereferences it unchecked, so nothing may touch
    // the web before pripremi has returned true.
    std::unique_ptr<test::TestDatabase> web;
    // The dialect the web database was built for, -1 before the first. It is set only once all
    // tables exist, so a creation that breaks off half way is tried again by the next pripremi.
    int webDijalekt = -1;
    QStringList log;

    ado::Connection& w() { return web->connection(); }

    // Brings both databases to an empty start for the current dialect row. False means a database
    // could not be had or emptied, and the callers then skip the test instead of failing it.
    bool pripremi()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!PrijemFixture::zaKlasu(f, dialect))
            return false;
        if (!web || webDijalekt != dialect) {
            web = test::TestDatabase::create(dialect);
            if (!web)
                return false;
            for (const db::TableDef& t : db::templates::webTables())
                if (!db::createTableIfMissing(w(), t))
                    return false;
            webDijalekt = dialect;
        }
        // Qt Test runs all functions and data rows on one object, so messages of the previous test
        // would otherwise still be here and upset the exact counts and comparisons of the log.
        log.clear();
        commercial::registrujRutinePrijema();
        // The web deletes carry no firm condition, so documents a test wrote for the firm "drugi"
        // go as well.
        return f->isprazni() && f->izvrsi({QStringLiteral("DELETE FROM Stanje")})
               && w().execute(QStringLiteral("DELETE FROM PrijemSt")) && w().execute(QStringLiteral("DELETE FROM Prijem"));
    }
    // Writes a header only. Status 1 is the one in which a document waits to be received; the
    // partner 0001 appears in the expected log texts.
    bool webPrijem(qint64 id, const QString& tip = QStringLiteral("P"), const QString& firma = kFirma, int status = 1)
    {
        const bool ok = w().execute(QStringLiteral("INSERT INTO Prijem (PrijemID, Tip, Status, Objekat, Partner, Datum, "
                                                   "BrFakture, Iznos, Firma) VALUES (?, ?, ?, '01', '0001', ?, 'F-1', 10, ?)"),
                                    {id, tip, status, QDate::currentDate(), firma});
        // The callers wrap this in QVERIFY, which would show only that the insert failed; the
        // warning adds the database's own reason.
        if (!ok)
            qWarning("%s", qPrintable(w().lastErrorText()));
        return ok;
    }
    // The line is always of item 10 at price 2 without a discount. The quantity is decimal text,
    // and the parsed result is dereferenced unchecked, so it must be a valid amount.
    bool webStavka(qint64 id, int red, const char* kolicina, const QString& firma = kFirma)
    {
        return w().execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, Cena, Rabat, Barkod, "
                                          "Firma) VALUES (?, ?, 10, ?, 2, NULL, 'B1', ?)"),
                           {id, red, QVariant::fromValue(*Money::parse(QLatin1String(kolicina))), firma});
    }
    // Makes one receiving run. podesi gets the object before the run starts, which is where a test
    // sets the hooks posleZbira and posleKopije; veza replaces w() when the test wants to break
    // the connection. Messages are added to log, so two runs in one test share it.
    bool primi(const std::function<void(commercial::PrijemSaWeba&)>& podesi = {}, ado::Connection* veza = nullptr)
    {
        commercial::PrijemSaWeba p(f->con(), veza ? *veza : w(), kFirma);
        if (podesi)
            podesi(p);
        return p.primi([this](const QString& t) { log << t; });
    }
    QString webStatus(qint64 id, const QString& firma = kFirma)
    {
        return f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = ? AND Firma = ?"), {id, firma}, &w());
    }
    // Sums up the local copy as "status|type|costing|lines|quantity". For example, "1|P||2|10.00"
    // is a receipt in status 1 without a costing, with two lines totalling 10.
    QString lokalno(qint64 id)
    {
        const QString glava = f->red(
            QStringLiteral("SELECT Status, Tip, COALESCE(Kalkulacija, '') FROM Prijem WHERE PrijemID = ?"), {id});
        // Without a header the answer is the bare "<nema>", which the tests use to prove that
        // nothing was copied.
        if (glava == QLatin1String("<nema>"))
            return glava;
        return glava + u'|' + linije(id);
    }
    // The document's line count and summed quantity, "n|q.qq" (null sum
    // for none).
    QString linije(qint64 id)
    {
        const QVariant n = f->con().scalar(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE PrijemID = ?"), {id});
        // SUM over no rows gives null, not 0, so a document without lines reads "0|<null>".
        const QVariant q = f->con().scalar(QStringLiteral("SELECT SUM(Kolicina) FROM PrijemSt WHERE PrijemID = ?"), {id});
        return n.toString() + u'|' + (q.isNull() ? QStringLiteral("<null>") : MojModul::NzIznos(q).toString(2));
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }

    // The only waiting document belongs to another firm, so the count is 0. Comparing with a
    // filled optional also makes an empty result fail.
    void nistaNeCeka()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(webPrijem(1, QStringLiteral("P"), QStringLiteral("drugi")));
        commercial::PrijemSaWeba p(f->con(), w(), kFirma);
        QCOMPARE(p.brojNovih(), std::optional<int>(0));
    }

    // Every outcome of one run: a receipt and a requisition copied, one
    // without lines cancelled on both sides, one received before with as
    // many lines marked 4 and left alone, one with other lines replaced,
    // one with a costing replaced after the box, another firm's document
    // of the same number untouched.
    void ishodiPrijema()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(webPrijem(1) && webStavka(1, 1, "4") && webStavka(1, 2, "6"));
        QVERIFY(webPrijem(2, QStringLiteral("T")) && webStavka(2, 1, "1"));
        QVERIFY(webPrijem(3));
        QVERIFY(webPrijem(4) && webStavka(4, 1, "1"));
        // One line here and one on the web: equal counts are enough to leave the local copy alone,
        // so it keeps its status 3.
        QVERIFY(f->prijem(4, QStringLiteral("P"), 3) && f->prijemSt(4, 1, 10, "1", "2", "0"));
        QVERIFY(webPrijem(5) && webStavka(5, 1, "1") && webStavka(5, 2, "1"));
        QVERIFY(f->prijem(5, QStringLiteral("P"), 2) && f->prijemSt(5, 1, 10, "1", "2", "0"));
        QVERIFY(webPrijem(6) && webStavka(6, 1, "1") && webStavka(6, 2, "1"));
        // The local copy is already costed (status 9). Its replacement must come back as status 1
        // with the costing number gone, hence "1|P||2|2.00" below.
        QVERIFY(f->prijem(6, QStringLiteral("P"), 9) && f->prijemSt(6, 1, 10, "1", "2", "0"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Prijem SET Kalkulacija = 'KMP0007' WHERE PrijemID = 6")}));
        // Same number as the first document, other firm. Were the firms mixed, document 1 would
        // show three lines and 19.00 instead of two and 10.00.
        QVERIFY(webPrijem(1, QStringLiteral("P"), QStringLiteral("drugi")) && webStavka(1, 1, "9", QStringLiteral("drugi")));

        commercial::PrijemSaWeba brojac(f->con(), w(), kFirma);
        // Counted before the run, because the run moves the documents out of status 1. The seventh
        // waiting one is the other firm's.
        QCOMPARE(brojac.brojNovih(), std::optional<int>(6));
        QVERIFY(primi());
        QCOMPARE(lokalno(1), QStringLiteral("1|P||2|10.00"));
        QCOMPARE(lokalno(2), QStringLiteral("1|T||1|1.00"));
        QCOMPARE(lokalno(3), QStringLiteral("99|P||0|<null>"));
        QCOMPARE(lokalno(4), QStringLiteral("3|P||1|1.00"));
        QCOMPARE(lokalno(5), QStringLiteral("1|P||2|2.00"));
        QCOMPARE(lokalno(6), QStringLiteral("1|P||2|2.00"));
        // The statuses are joined without a separator: 2, 2, 99 for the cancelled document 3, 4
        // for the one already received, then 2 and 2.
        QCOMPARE(webStatus(1) + webStatus(2) + webStatus(3) + webStatus(4) + webStatus(5) + webStatus(6),
                 QStringLiteral("22994" "22"));
        QCOMPARE(webStatus(1, QStringLiteral("drugi")), QStringLiteral("1"));

        const QString vec5 = QStringLiteral("Prijemnica5 VEĆ POSTOJI U LOKALNOJ BAZI PODATAKA a nalazi se i u bazi sa terene");
        // QStringList::count compares whole strings, so this asks for exactly two identical
        // messages.
        QCOMPARE(log.count(vec5), 2);
        QVERIFY(log.contains(QStringLiteral("Prijemnica broj 4 markirana kao prenete pošto ima isti broj stavki kao "
                                            "prethodno primljena")));
        QVERIFY(log.contains(QStringLiteral("Prijemnica: 3 dobavljač: 0001 NEMA stavki pa je poništena")));
        QVERIFY(log.contains(QStringLiteral("Prijemnica: 1 dobavljač: 0001 stavki: 2")));
        QVERIFY(log.filter(QStringLiteral("je već napravljena kalkulcija br. KMP0007")).size() == 1);
        QVERIFY2(f->messages.texts().join(u'|').contains(QStringLiteral("je već napravljena kalkulacija br. KMP0007")),
                 qPrintable(f->messages.texts().join(u'|')));
    }

    // The quantity check against the summary read first, and lines that
    // arrive between the summary and the lines.
    void nepotpunPrenos_data()
    {
        QTest::addColumn<QString>("promena");
        QTest::addColumn<QString>("status");
        // The summary saw 4 + 6 = 10 and the lines then give 4.5 + 6 = 10.5. A difference of a
        // half is accepted and the copy keeps the quantity actually read.
        QTest::newRow("10 prema 10.5") << QStringLiteral("UPDATE PrijemSt SET Kolicina = 4.5 WHERE PrijemStID = 1") << "2";
        // Now 5 + 6 = 11 against 10: a whole unit apart, so the document is refused and stays in
        // status 1 for a later run.
        QTest::newRow("10 prema 11") << QStringLiteral("UPDATE PrijemSt SET Kolicina = 5 WHERE PrijemStID = 1") << "1";
        // The new line has quantity 0, so the sums still agree at 10; only the line count, 3
        // against 2, gives the change away.
        QTest::newRow("stavka stize") << QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, "
                                                        "Firma) VALUES (1, 3, 11, 0, 'F1')")
                                      << "1";
        // The summary found no lines, which alone would cancel the document. Since one has arrived
        // meanwhile, it must be left waiting instead. The test recognises this row by "prve" in
        // its name.
        QTest::newRow("prve stavke stizu") << QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Kolicina, "
                                                             "Firma) VALUES (2, 1, 11, 1, 'F1')")
                                           << "1";
    }
    void nepotpunPrenos()
    {
        QFETCH(QString, promena);
        QFETCH(QString, status);
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(webPrijem(1) && webStavka(1, 1, "4") && webStavka(1, 2, "6"));
        const bool prazan = QByteArray(QTest::currentDataTag()).contains("prve");
        // Only the header is renumbered. The lines stay under number 1, so document 2 begins
        // without any.
        if (prazan)
            QVERIFY(w().execute(QStringLiteral("UPDATE Prijem SET PrijemID = 2")));
        // The run is expected to succeed in every row: a document refused for its quantities is
        // not a failed run.
        QVERIFY(primi([&](commercial::PrijemSaWeba& p) {
            p.posleZbira = [&] { QVERIFY(w().execute(promena)); };
        }));
        const qint64 id = prazan ? 2 : 1;
        QCOMPARE(webStatus(id), status);
        QCOMPARE(lokalno(id), status == QLatin1String("2") ? QStringLiteral("1|P||2|10.50") : QStringLiteral("<nema>"));
        if (status == QLatin1String("1"))
            QVERIFY(log.last().startsWith(QStringLiteral("Prijemnica: %1 nije pravilno preneta").arg(id)));
    }

    // The remote mark after document 2 fails: the run stops, the copy
    // stays; the next run finds it with as many lines and marks it 4.
    void oznakaNeUspe()
    {
        if (!pripremi())
            QSKIP("no database");
        for (int id = 1; id <= 3; ++id)
            QVERIFY(webPrijem(id) && webStavka(id, 1, "1"));
        // A second connection to the same web database. Closing it breaks only the run, while w()
        // stays open for reading the statuses afterwards.
        ado::Connection veza;
        QVERIFY(veza.open(web->spec()));
        QVERIFY(!primi([&](commercial::PrijemSaWeba& p) {
            // The hook fires once the local copy of a document is made, so closing at number 2
            // leaves the copy in place and makes the following web write fail.
            p.posleKopije = [&](qint64 id) {
                if (id == 2)
                    veza.close();
            };
        }, &veza));
        // Document 1 was finished, 2 was copied but not marked, and 3 was never reached.
        QCOMPARE(webStatus(1) + webStatus(2) + webStatus(3), QStringLiteral("211"));
        QCOMPARE(lokalno(2), QStringLiteral("1|P||1|1.00"));
        QCOMPARE(lokalno(3), QStringLiteral("<nema>"));
        f->messages.clear();
        QVERIFY(primi());
        // Document 1 is no longer waiting and keeps 2, document 2 is recognised by its equal line
        // count and gets 4, and document 3 is received normally.
        QCOMPARE(webStatus(1) + webStatus(2) + webStatus(3), QStringLiteral("242"));
    }

    // Lines of one item become one: the smallest number, the summed
    // quantity, the largest price; item 0 stays as it is; a failure after
    // the delete leaves every line.
    void spajanje()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1));
        QVERIFY(f->prijemSt(1, 4, 10, "1", "0", nullptr) && f->prijemSt(1, 9, 10, "2", "5", nullptr)
                && f->prijemSt(1, 12, 10, "3", "5", nullptr) && f->prijemSt(1, 2, 0, "1", "1", "0")
                && f->prijemSt(1, 3, 0, "1", "1", "0") && f->prijemSt(1, 5, 11, "1", "1", "0"));
        // The callback returning false stands for a failure after the delete. This has to come
        // before the successful merge, which would leave no duplicates to try it on.
        QVERIFY(!commercial::overa::SpojiDupleStavke(f->con(), 1, [] { return false; }));
        f->con().clearErrors();
        QCOMPARE(linije(1), QStringLiteral("6|9.00"));
        QVERIFY(commercial::overa::SpojiDupleStavke(f->con(), 1));
        // Three lines became one, so 6 - 2 = 4, and the total has to stay 9.
        QCOMPARE(linije(1), QStringLiteral("4|9.00"));
        QCOMPARE(f->red(QStringLiteral("SELECT PrijemStID, Kolicina, Cena, Rabat FROM PrijemSt WHERE PrijemID = 1 AND "
                                       "Sifra = 10")),
                 QStringLiteral("4|6.00|5.00|0.00"));
    }

    // Prices from the location's stock: the invoice price, else the
    // purchase price; no stock row leaves the line silent; an item the
    // master lacks is named.
    void proveraCena()
    {
        if (!pripremi())
            QSKIP("no database");
        QVERIFY(f->prijem(1, QStringLiteral("P"), 1, QStringLiteral("003")));
        // Items 10 and 11 have no price and need one from stock. Item 12 has its own price and no
        // stock row, so it must not be mentioned; 999 is the item missing from the master.
        QVERIFY(f->prijemSt(1, 1, 10, "1", "0", "0") && f->prijemSt(1, 2, 11, "1", "0", "0")
                && f->prijemSt(1, 3, 12, "1", "3", "0") && f->prijemSt(1, 4, 999, "1", "1", "0"));
        // Item 10 has an invoice price of 0, so 12.5 is taken from the purchase price. The row of
        // item 11 is at location 01, which must not count for 003.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Stanje (Objekat, Sifra, FakturnaCena, NabCena) VALUES "
                                          "('003', 10, 0, 12.5), ('01', 11, 7, 7)")}));
        const std::optional<QString> nalazi = commercial::overa::proveriCene(f->con(), 1, QStringLiteral("003"));
        QVERIFY(nalazi);
        // The finding writes the price in the default locale, so the expected text is formatted
        // the same way and holds with a decimal comma or a point.
        QLocale mesto;
        QCOMPARE(*nalazi, QStringLiteral("Za Artikal 10 upisana je Cena sa legera: %1\nNeispravan artikal: 999\n")
                              .arg(mesto.toString(12.5, 'f', QLocale::FloatingPointShortest)));
        QCOMPARE(f->red(QStringLiteral("SELECT Cena FROM PrijemSt WHERE PrijemID = 1 ORDER BY PrijemStID")),
                 QStringLiteral("12.50"));
        QCOMPARE(f->red(QStringLiteral("SELECT Cena FROM PrijemSt WHERE PrijemID = 1 AND PrijemStID = 2")),
                 QStringLiteral("0.00"));
        QVERIFY(commercial::overa::poznatPartner(f->con(), QStringLiteral("0001")));
        QVERIFY(!commercial::overa::poznatPartner(f->con(), QStringLiteral("9999")));
        QVERIFY(!commercial::overa::poznatPartner(f->con(), QString()));
    }

    // Sending: a document without lines, amounts under a comma locale, a
    // header the centre refuses (its lines not tried, its status kept),
    // the rest marked 11.
    void slanje()
    {
        if (!pripremi())
            QSKIP("no database");
        // Remembers the current default locale, which is shared by the whole process and is put
        // back after the sending.
        const QLocale staro;
        QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
        // The Serbian locale would write a decimal comma; the text for the centre must keep the
        // point and have no thousands separator.
        QCOMPARE(commercial::iznosZaCentralu(QVariant::fromValue(*Money::parse(QStringLiteral("1234.5")))),
                 QStringLiteral("1234.5"));
        QVERIFY(f->prijem(1, QStringLiteral("P"), 3) && f->prijemSt(1, 1, 10, "2.5", "1.25", "10"));
        QVERIFY(f->prijem(2, QStringLiteral("P"), 3));
        QVERIFY(f->prijem(3, QStringLiteral("P"), 3) && f->prijemSt(3, 1, 10, "1", "1", "0"));
        QVERIFY(webPrijem(3));  // already in the centre: refused
        commercial::SlanjePrijema s(f->con(), w(), kFirma);
        QList<int> napredak;
        // A refused document does not make the sending fail, and the progress still counts it, so
        // three steps are expected.
        QVERIFY(s.posalji({1, 2, 3}, [this](const QString& t) { log << t; }, [&](int n) { napredak << n; }));
        // Works on what posalji has just sent, so it must follow it on the same object.
        QVERIFY(s.oznaciPoslate());
        QLocale::setDefault(staro);
        // The refused document has no line count message after it, because its lines are not
        // tried.
        QCOMPARE(log, (QStringList{QStringLiteral("Prenet dokument 1 dobavljač 0001"), QStringLiteral(" - Broj stavki: 1"),
                                   QStringLiteral("Prenet dokument 2 dobavljač 0001"), QStringLiteral(" - Broj stavki: 0"),
                                   QStringLiteral("NIJE PRENET DOKUMENT 3 dobavljač 0001"),
                                   QStringLiteral(" ------- KRAJ PRENOSA ---------")}));
        QCOMPARE(napredak, (QList<int>{1, 2, 3}));
        // The firm on the sent lines is compared with the application's setting PosFirma, not with
        // kFirma.
        QCOMPARE(f->red(QStringLiteral("SELECT Kolicina, Cena, Rabat, Firma FROM PrijemSt WHERE PrijemID = 1"), {}, &w()),
                 QStringLiteral("2.50|1.25|10.00|") + app::opcije().PosFirma);
        QCOMPARE(f->red(QStringLiteral("SELECT COUNT(*) FROM PrijemSt WHERE PrijemID = 3"), {}, &w()), QStringLiteral("0"));
        // The document arrives in the centre as 1, waiting to be received, although its local
        // status was 3.
        QCOMPARE(webStatus(1), QStringLiteral("1"));
        // Only the first row is returned, so this checks document 1; the other two are read by
        // number.
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem ORDER BY PrijemID")), QStringLiteral("11"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 3")), QStringLiteral("3"));
        QCOMPARE(f->red(QStringLiteral("SELECT Status FROM Prijem WHERE PrijemID = 2")), QStringLiteral("11"));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// after it.
VRK_TEST_MAIN(TstPrijemniceSaWeba)
#include "tst_prijemnicesaweba.moc"
