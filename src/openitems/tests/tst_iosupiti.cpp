// The open-item lists of the engine and of the ledger object on a working
// database of either kind: one partner's open invoices and records, the
// statement of a partner range read while the event loop runs, the card
// and the record list, the routines behind them; the overview and letter
// prints; the ageing, the due-date overview and the offset proposal.
#include "testsupport/TestMain.h"
#include "ledger/tests/LedgerFixture.h"
#include "openitems/OpenItemsServices.h"
#include "openitems/engine/IosForme.h"
#include "openitems/engine/IosUpiti.h"
#include "openitems/engine/clsIOS.h"

#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ConnectionHelpers.h"
#include "platform/ado/Command.h"
#include "platform/ado/DataType.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "reports/engine/DefinitionLoader.h"
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/Report.h"
#include "platform/core/LegacyText.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>

using namespace vrk;
using namespace vrk::test;
using openitems::clsIOS;

namespace {

// The dialogs of the open-item windows as a user answers them.
struct Forme : openitems::IosForme
{
    // What the two dialogs answer: true stands for confirmed, false for cancelled. A test sets
    // them before it calls the method that asks.
    bool tekstOk = true, rasponOk = true;
    // The first two keep what the text dialog was offered, so a test can check the proposal.
    // noviTekst is the user's edit; while it is a null string the offered text goes back
    // unchanged.
    QString ulazniNaslov, ulazniTekst, noviTekst;
    // Limits as the range dialog received them, and the ones it hands back when menjajGranice is
    // set.
    std::array<int, 6> ulazneGranice{}, noveGranice{};
    bool menjajGranice = false;
    // Owns the last list given to a window, so its rows can still be read after the engine call
    // has returned. The next window replaces it.
    std::unique_ptr<ado::Recordset> rez;
    QString vrsta, naslov, uslov, odPart, doPart;
    std::array<int, 6> granice{};
    // Counts opened windows. The two dialogs do not add to it, so an unchanged count shows that a
    // cancelled or failed call opened nothing.
    int otvoreno = 0;

    // Takes no part in these tests: it returns no list and leaves no trace in the fields above.
    std::unique_ptr<ado::Recordset> IOS(Money, ado::Recordset*) override { return nullptr; }
    // The three window methods differ in the tag they store in vrsta; the rest goes through
    // prikazi. The unnamed bool is dropped, so no test here can check it.
    void IosSpec(std::unique_ptr<ado::Recordset> rs, const QString& od, const QString& d, const std::array<int, 6>& g,
                 bool, const QString& n, const QString& u) override
    {
        prikazi(QStringLiteral("spec"), std::move(rs), od, d, g, n, u);
    }
    void IosSpecCF(std::unique_ptr<ado::Recordset> rs, const QString& od, const QString& d,
                   const std::array<int, 6>& g, bool, const QString& n, const QString& u) override
    {
        prikazi(QStringLiteral("cf"), std::move(rs), od, d, g, n, u);
    }
    // This window has neither an end partner nor limits, so doPart becomes empty and granice six
    // zeros. Values of an earlier window do not linger.
    void IosKomp(std::unique_ptr<ado::Recordset> rs, const QString& od, const QString& n, const QString& u) override
    {
        prikazi(QStringLiteral("komp"), std::move(rs), od, QString(), {}, n, u);
    }
    // The offered limits are stored before g is touched, so a test sees the proposal and not the
    // answer. A cancelled dialog leaves g as it came, even with menjajGranice set.
    bool IOSRasponSp(std::array<int, 6>& g) override
    {
        ulazneGranice = g;
        if (rasponOk && menjajGranice)
            g = noveGranice;
        return rasponOk;
    }
    // The title is recorded but never changed. The test is isNull, not isEmpty: an empty but
    // non-null noviTekst would count as an edit that clears the text.
    bool IosTekst(QString& n, QString& t) override
    {
        ulazniNaslov = n;
        ulazniTekst = t;
        if (!noviTekst.isNull())
            t = noviTekst;
        return tekstOk;
    }
    // Common end of the window methods. It overwrites every recorded value, so after several
    // windows the fields describe the last one and otvoreno tells how many there were.
    void prikazi(const QString& v, std::unique_ptr<ado::Recordset> rs, const QString& od, const QString& d,
                 const std::array<int, 6>& g, const QString& n, const QString& u)
    {
        vrsta = v;
        rez = std::move(rs);
        odPart = od;
        doPart = d;
        granice = g;
        naslov = n;
        uslov = u;
        ++otvoreno;
    }
};

// Turns a field value into text that compares equal on both kinds of database, whatever type the
// driver delivers. The order matters: null first, then real dates, then amounts, then dates that
// arrive as text, and plain text last.
QString vrednost(const QVariant& v, bool iznos)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    // The time part is cut off, so a column read as date and time compares equal to one read as a
    // pure date.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(Qt::ISODate);
    // An amount becomes two decimals whatever its scale, so 99.8 reads 99.80. A value that cannot
    // be read as an amount falls through to the checks below.
    if (iznos)
        if (const auto m = MojModul::ProcitajIznos(v))
            return m->toString(2);
    // A date may also arrive as text. The length limit of ten, the size of 2024-03-01, keeps short
    // texts such as a document number or a status from being taken for dates.
    if (const auto d = MojModul::ProcitajDatum(v); d && v.typeId() == QMetaType::QString && v.toString().size() >= 10)
        return d->date().toString(Qt::ISODate);
    return v.toString();
}

// The named columns of every row visible in rs; amounts to two decimals.
QStringList redoviSkupa(ado::Recordset& rs, const QStringList& kolone)
{
    // Columns compared as amounts. A money column missing here would be printed as the driver
    // gives it, and the expected strings with two decimals would no longer match.
    static const QStringList iznosi{QStringLiteral("Duguje"),    QStringLiteral("Potrazuje"), QStringLiteral("Uplata"),
                                    QStringLiteral("Saldo"),     QStringLiteral("Nedospelo"), QStringLiteral("Dospelo"),
                                    QStringLiteral("Do 30"),     QStringLiteral("Do 60"),     QStringLiteral("Do 90"),
                                    QStringLiteral("Do 120"),    QStringLiteral("Do 150"),    QStringLiteral("Do 180"),
                                    QStringLiteral("Preko 180"), QStringLiteral("Iznos")};
    QStringList out;
    // Rows are read by index and not by moving the current record, so the helper needs no
    // moveFirst. Each row becomes one string with its values joined by a bar, in the order of
    // kolone.
    for (qint64 i = 0; i < rs.recordCount(); ++i) {
        QStringList r;
        for (const QString& k : kolone)
            r << vrednost(rs.valueAt(i, rs.field(k).index()), iznosi.contains(k));
        out << r.join(u'|');
    }
    return out;
}

// Runs the event loop until the list is whole, for at most 30 seconds. Ios2 returns while rows are
// still being read, so counting or comparing straight away could see part of them. A failure here
// leaves this helper and not the calling test, but the test is still marked as failed.
void cekaj(ado::Recordset* rs)
{
    QVERIFY(rs);
    QTRY_VERIFY_WITH_TIMEOUT(!rs->isFetching(), 30000);
}

} // namespace

// Runs the engine against a real working database built anew by baza() at the start of each test.
// The windows are replaced by forme and the printer by a callback, so what the engine would show
// or print can be compared as data.
class TstIosUpiti : public QObject, public LedgerFixture
{
    Q_OBJECT

    int rb = 0;
    // The engine holds a pointer to this member from initTestCase to cleanupTestCase, so it has to
    // stay at the same address all that time.
    Forme forme;

    // Prepares the database for the current dialect row: accounts, the record tables, a small
    // chart and three partners. The first step that fails ends the chain and gives false, which
    // the tests hand to VRK_REQUIRE_DB.
    bool baza()
    {
        QFETCH_GLOBAL(int, dialect);
        if (!open(dialect))
            return false;
        // Line numbers start again with the new database; linija raises the counter first, so the
        // first line gets 1.
        rb = 0;
        // The engine tells customers from suppliers by these settings: an object on 2040 works
        // with UplateKup, one on 4350 with UplateDob. The tests below rely on both numbers.
        app::konta().KontoKupci = QStringLiteral("2040");
        app::konta().KontoDobavljaci = QStringLiteral("4350");
        // Only 2040 carries the customers mark in the chart. P1 and P3 share the place Bar while
        // P2 is in Budva, which is what the place filter is tested with; P2 has no telephone, so a
        // null passes through the statement as well.
        return pripremiKnjige() && napravi({QStringLiteral("UplateKup"), QStringLiteral("UplateDob"),
                                            QStringLiteral("UplateK"), QStringLiteral("Putnici")})
               && con().execute(QStringLiteral("INSERT INTO KontniPlan (Konto, Opis, Analitika, Kupci, Aktivan) "
                                               "VALUES ('2040', 'Kupci', 1, 1, 1), ('2041', 'Kupci ino', 1, 0, 1), "
                                               "('4350', 'Dobavljaci', 1, 0, 1)"))
               && con().execute(QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme, Mesto, Telefon) VALUES "
                                               "('P1', 'Alfa', 'Bar', '030'), ('P2', 'Beta', 'Budva', NULL), "
                                               "('P3', 'Gama', 'Bar', '033')"));
    }
    // A ledger line of the customers account unless said otherwise.
    bool linija(const QString& partner, const QString& dok, const char* dug, const char* pot, QDate datum,
                QVariant valuta = QVariant(), const QString& konto = QStringLiteral("2040"), QVariantMap o = {})
    {
        // o is a copy, so the caller's map stays as it was. These inserts replace entries of the
        // same name: the extra map can add columns such as Putnik but cannot change the partner,
        // document or date given as parameters.
        o.insert(QStringLiteral("Partner"), partner);
        o.insert(QStringLiteral("Dokument"), dok);
        o.insert(QStringLiteral("Datum"), datum);
        // Without a valid due date the column is left out of the insert, and the line reads back
        // with a null due date.
        if (valuta.isValid())
            o.insert(QStringLiteral("Valuta"), valuta);
        // All lines go to one journal, Promet number 1, so the rising rb is what keeps them apart.
        return stavka(QStringLiteral("Promet"), QStringLiteral("1"), ++rb, konto, QString::fromLatin1(dug),
                      QString::fromLatin1(pot), o);
    }
    // A record that settles an invoice, or an unlinked payment when dok begins with xxxxx. The
    // date is written as both Datum and Valuta, and an invalid dnevnik goes in as null. iznos must
    // be a readable amount, since the parsed value is used without a check.
    bool zapis(const QString& tab, const QString& partner, const QString& dok, const char* iznos, QDate datum,
               int status, QVariant dnevnik = QVariant(), const QString& konto = QStringLiteral("2040"))
    {
        return con().execute(QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, "
                                            "Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(tab),
                             {konto, partner, dok, QVariant::fromValue(*Money::parse(QString::fromLatin1(iznos))), datum,
                              datum, dnevnik, status});
    }
    // A fresh object on the given account, with its other properties at their defaults. Tests that
    // depend on dates or partners set them themselves.
    std::unique_ptr<clsIOS> ios(const QString& konto = QStringLiteral("2040"))
    {
        auto o = std::make_unique<clsIOS>();
        o->setKonto(konto);
        return o;
    }
    // The columns that show how a statement row joins an invoice with its records: both amounts,
    // the date of payment and the status.
    static QStringList izvodKolone()
    {
        return {QStringLiteral("Partner"), QStringLiteral("Dokument"), QStringLiteral("Duguje"),
                QStringLiteral("Potrazuje"), QStringLiteral("DatumUpl"), QStringLiteral("Status")};
    }

private slots:
    // Rows added here are global data, so each test below runs once for every dialect row and
    // reads its own in baza().
    void initTestCase_data() { addDialectRows(); }
    // Services and windows have to be in place before the first test, as the engine reaches both
    // through this registration and not through parameters.
    void initTestCase()
    {
        openitems::registerServices();
        openitems::postaviIosForme(&forme);
    }
    // Takes the pointer back while forme still exists, so nothing keeps an address into a
    // destroyed test object.
    void cleanupTestCase() { openitems::postaviIosForme(nullptr); }
    // Runs before every test and data row. Cleared messages let a test count error reports from
    // zero; forme is assigned in place and not replaced, so the registered pointer stays good.
    void init()
    {
        messages.clear();
        forme = Forme();
    }

    // Ios1 for one partner, then the stored routine behind it. Both must give the same documents
    // in the same order, so a change to one has to be made in the other.
    void ios1OtvoreniRacuniIZapisi()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "100", "0", QDate(2024, 3, 1)));
        QVERIFY(linija("P1", "F-2", "100", "0", QDate(2024, 3, 2)));
        QVERIFY(linija("P1", "F-3", "50", "0", QDate(2024, 3, 3)));
        QVERIFY(linija("P2", "F-9", "70", "0", QDate(2024, 3, 3)));
        // Small rests test the limit below which an invoice counts as paid: F-1 keeps 0.05 open
        // and is left out, F-2 keeps 0.20 and is listed. F-3 has no payment, and F-9 belongs to
        // another partner.
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 99.95 WHERE Dokument = 'F-1'")));
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 99.8 WHERE Dokument = 'F-2'")));
        auto o = ios();
        // An empty account leaves the object on 2040. A single partner given here becomes both
        // ends of the range, as the next two checks show.
        QVERIFY(o->Ios1(QString(), QStringLiteral("P1")));
        QCOMPARE(o->Partner(), QStringLiteral("P1"));
        QCOMPARE(o->Partner2(), QStringLiteral("P1"));
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("Dokument"), QStringLiteral("Uplata")}),
                 QStringList({QStringLiteral("F-2|99.80"), QStringLiteral("F-3|0.00")}));
        // An empty partner keeps the object's.
        QVERIFY(o->Ios1());
        QCOMPARE(o->Partner(), QStringLiteral("P1"));
        QCOMPARE(o->Recordset()->recordCount(), 2);
        // The routine of the database answers the same rows.
        ado::Command cmd(&con(), QStringLiteral("IOSKupciZ"), ado::CommandType::StoredProcedure);
        // Parameters are declared with type, name and length, as for the server's procedure; the
        // same call has to work on either kind of database.
        MojModul::ParamAdd(cmd, 202, QStringLiteral("2040"), QStringLiteral("@Konto"), 10);
        MojModul::ParamAdd(cmd, 202, QStringLiteral("P1"), QStringLiteral("@Part"), 6);
        MojModul::ParamAdd(cmd, 3, 5, QStringLiteral("@Zatv"));
        QSqlQuery q;
        QVERIFY(cmd.select(q));
        QStringList dok;
        while (q.next())
            dok << q.value(QStringLiteral("Dokument")).toString();
        QCOMPARE(dok, QStringList({QStringLiteral("F-2"), QStringLiteral("F-3")}));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // The second list of Ios1: payments of the partner not yet linked to an invoice, which come
    // back in rsUpl.
    void ios1OtvoreniZapisiPoDatumu()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "100", "0", QDate(2024, 3, 1)));
        // There is no WHERE, so the order counts: I-1 is written afterwards and keeps its own
        // Uplata, while F-1 gets 30.
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 30")));
        QVERIFY(linija("P1", "I-1", "0", "70", QDate(2024, 3, 10)));
        // The key of the payment line. The records of P1 carry it, so they belong to I-1.
        const QVariant dn = con().scalar(QStringLiteral("SELECT Dnevnik FROM Promet WHERE Dokument = 'I-1'"));
        // One record linked to F-1 and two unlinked ones, the later date inserted first. The
        // linked record and the one of P2 must stay out of rsUpl.
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("F-1"), "30", QDate(2024, 3, 10), 3, dn));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("xxxxx"), "25", QDate(2024, 3, 12), 0, dn));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("xxxxx"), "15", QDate(2024, 3, 11), 0, dn));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P2"), QStringLiteral("xxxxx"), "5", QDate(2024, 3, 9), 0));
        auto o = ios();
        QVERIFY(o->Ios1(QStringLiteral("2040"), QStringLiteral("P1")));
        QVERIFY(o->rsUpl);
        // Sorted by date and not by order of entry: 15.00 of 11 March comes before 25.00 of 12
        // March, although it was inserted second.
        QCOMPARE(redoviSkupa(*o->rsUpl, {QStringLiteral("Partner"), QStringLiteral("Iznos"), QStringLiteral("Datum")}),
                 QStringList({QStringLiteral("P1|15.00|2024-03-11"), QStringLiteral("P1|25.00|2024-03-12")}));
        // P1 has two ledger lines, F-1 with 70 still open and the payment I-1, yet the list of
        // invoices has one row.
        QCOMPARE(o->Recordset()->recordCount(), 1);
    }

    // With the record table gone the calls must return false and report it, not pass an empty list
    // off as an answer. The ledger lines are still there, so the failure comes from the missing
    // table alone.
    void ios1BezTabeleZapisa()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "100", "0", QDate(2024, 3, 1)));
        QVERIFY(con().execute(QStringLiteral("DROP TABLE UplateKup")));
        auto o = ios();
        QVERIFY(!o->Ios1(QString(), QStringLiteral("P1")));
        // One failed call gives one report, although Ios1 reads more than one list.
        QCOMPARE(izvestajaOGresci(), 1);
        QVERIFY2(messages.last().text.contains(
                     QStringLiteral("Ne postoji odgovarajuca tabela ili procedura za evidenciju IOS/a ")),
                 qPrintable(messages.last().text));
        // Ios11 through its routine reports the same way.
        messages.clear();
        // The messages were cleared just before, so a count of one belongs to this call.
        QVERIFY(!o->Ios11(QString(), QStringLiteral("P1")));
        QCOMPARE(izvestajaOGresci(), 1);
        // The statement of a database that cannot answer.
        messages.clear();
        QVERIFY(!o->Ios2());
        QVERIFY(messages.last().text.contains(QStringLiteral("Ne postoji odgovarajuca tabela tj. procedura")));
    }

    // The statement over a range of partners, repeated with one limit or filter changed at a time.
    // After most runs the changed property is put back, so that the next result depends on a
    // single difference.
    void ios2Izvod()
    {
        VRK_REQUIRE_DB(baza());
        // P1: F-1 paid by two records, F-2 open, F-3 paid in full, and an
        // unlinked rest; P2: one invoice; P3 of another place and rep.
        QVERIFY(linija("P1", "F-1", "100", "0", QDate(2024, 3, 1), QDate(2024, 3, 15)));
        // The rep is passed in the last parameter, so the due date and the account before it have
        // to be written out even though they equal the defaults.
        QVERIFY(linija("P1", "F-2", "80", "0", QDate(2024, 3, 2), QVariant(), QStringLiteral("2040"),
                       {{QStringLiteral("Putnik"), QStringLiteral("K1")}}));
        QVERIFY(linija("P1", "F-3", "40", "0", QDate(2024, 3, 3)));
        QVERIFY(linija("P1", "I-1", "0", "150", QDate(2024, 3, 20)));
        QVERIFY(linija("P2", "F-5", "60", "0", QDate(2024, 3, 5), QDate(2024, 4, 5)));
        QVERIFY(linija("P3", "F-7", "30", "0", QDate(2024, 3, 6), QVariant(), QStringLiteral("2040"),
                       {{QStringLiteral("Putnik"), QStringLiteral("K1")}}));
        // Dated after 31 December 2024, the end of the working year, so it appears in none of the
        // results below, even with the lowest tolerance.
        QVERIFY(linija("P1", "F-8", "500", "0", QDate(2025, 1, 6)));
        const QVariant dn = con().scalar(QStringLiteral("SELECT Dnevnik FROM Promet WHERE Dokument = 'I-1'"));
        // The four records share out the payment I-1 in full: 30 and 50 for F-1, 40 for F-3 and an
        // unlinked 30 make 150.
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("F-1"), "30", QDate(2024, 3, 20), 3, dn));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("F-1"), "50", QDate(2024, 3, 22), 1, dn));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("F-3"), "40", QDate(2024, 3, 20), 1, dn));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("xxxxx I-1"), "30", QDate(2024, 3, 20), 0, dn));
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QStringLiteral("P3"));
        // Both dates are emptied on purpose. Ios2 then has to choose limits itself and write them
        // back to the object, where they are read after the call.
        o->setDatum(QString());
        o->setValuta(QString());
        QVERIFY(o->Datum().isEmpty());
        QVERIFY(o->Ios2());
        // Empty dates: the end of the working year and the far due date.
        QCOMPARE(MojModul::ProcitajUnetiDatum(o->Datum()).value_or(QDate()), QDate(2024, 12, 31));
        QCOMPARE(MojModul::ProcitajUnetiDatum(o->Valuta()).value_or(QDate()), QDate(2099, 12, 31));
        cekaj(o->Recordset());
        // F-1 shows 80.00, the sum of 30 and 50, with the later payment date, 22 March, but status
        // 3 of the earlier record. F-3 is missing because 40 of 40 is paid. Invoices without
        // records have null date and status, and the unlinked 30 forms a row of its own.
        const QStringList sve{QStringLiteral("P1|F-1|100.00|80.00|2024-03-22|3"),
                              QStringLiteral("P1|F-2|80.00|0.00|<null>|<null>"),
                              QStringLiteral("P1|xxxxx I-1|0.00|30.00|2024-03-20|0"),
                              QStringLiteral("P2|F-5|60.00|0.00|<null>|<null>"),
                              QStringLiteral("P3|F-7|30.00|0.00|<null>|<null>")};
        QCOMPARE(redoviSkupa(*o->Recordset(), izvodKolone()), sve);
        // The columns of a statement row in their order.
        QStringList imena;
        for (int i = 0; i < o->Recordset()->fieldCount(); ++i)
            imena << o->Recordset()->field(i).name();
        // The order is part of the contract here: a column added or moved in the query breaks this
        // check even if the values stay right.
        QCOMPARE(imena.join(u','), QStringLiteral("Konto,Partner,NazivFirme,Mesto,Telefon,VP,Dokument,Datum,Nalog,"
                                                  "AcNalog,Protokol,Duguje,Potrazuje,Uplata,Valuta,DatumUpl,Status"));
        // Index 3 is the fourth row, F-5 of P2. With too few rows value() gives an empty string,
        // so the comparison fails instead of reading past the end.
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("NazivFirme"), QStringLiteral("Mesto")}).value(3),
                 QStringLiteral("Beta|Budva"));

        // A due-date limit leaves out what falls due later.
        o->setValuta(QStringLiteral("31.03.2024"));
        QVERIFY(o->Ios2());
        cekaj(o->Recordset());
        // F-5 falls due on 5 April and drops out. F-2 and F-7 have no due date and stay, which
        // leaves four of the five rows.
        QCOMPARE(redoviSkupa(*o->Recordset(), izvodKolone()).size(), 4);
        o->setValuta(QStringLiteral("31.12.2099"));

        // Every invoice line with the tolerance far below zero.
        o->setTolerancija(Money::fromInt(-100000000));
        // A document is listed when its open rest is above the tolerance. F-3 has a rest of zero,
        // which is above minus 100000000, so it comes in; F-8 stays out because of its date.
        QVERIFY(o->Ios2());
        cekaj(o->Recordset());
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("Dokument")}).join(u','),
                 QStringLiteral("F-1,F-2,F-3,xxxxx I-1,F-5,F-7"));
        // Back to the tolerance that the routine below also receives as @Zaokr; otherwise F-3
        // would stay in the lists that follow.
        o->setTolerancija(Money::fromUnits(100));

        // Sales rep and place.
        o->setPutnik(QStringLiteral("K1"));
        // The rep filters invoices only. F-2 and F-7 carry K1, while the unlinked payment stays
        // although neither its record nor its ledger line names a rep.
        QVERIFY(o->Ios2());
        cekaj(o->Recordset());
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("Dokument")}).join(u','),
                 QStringLiteral("F-2,xxxxx I-1,F-7"));
        // Cleared first, so the place is tested alone. Bar keeps P1 and P3 and drops F-5, since P2
        // is in Budva.
        o->setPutnik(QString());
        o->Mesto = QStringLiteral("Bar");
        QVERIFY(o->Ios2());
        cekaj(o->Recordset());
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("Dokument")}).join(u','),
                 QStringLiteral("F-1,F-2,xxxxx I-1,F-7"));
        // This entry of the place list stands for all places: F-5 from Budva is found again. The
        // partner given to Ios2 replaces both ends of the range P1 to P3.
        o->Mesto = QStringLiteral("[sva]");
        QVERIFY(o->Ios2(QString(), QStringLiteral("P2")));
        cekaj(o->Recordset());
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("Dokument")}).join(u','), QStringLiteral("F-5"));

        // The routine with the server's parameters answers the same rows.
        ado::Command cmd(&con(), QStringLiteral("dbo.IosKupci"), ado::CommandType::StoredProcedure);
        // The same limits as in the first run, now given explicitly: the range P1 to P3, the
        // year's end and the far due date. The routine therefore has to give the same five
        // documents, in the same order.
        MojModul::ParamAdd(cmd, 202, QStringLiteral("2040"), QStringLiteral("@Konto"), 10);
        MojModul::ParamAdd(cmd, 202, QStringLiteral("P1"), QStringLiteral("@Part"), 6);
        MojModul::ParamAdd(cmd, 202, QStringLiteral("P3"), QStringLiteral("@Part2"), 6);
        MojModul::ParamAdd(cmd, 7, QDate(2024, 12, 31), QStringLiteral("@DoDatuma"));
        MojModul::ParamAdd(cmd, 7, QDate(2099, 12, 31), QStringLiteral("@DoValute"));
        MojModul::ParamAdd(cmd, 6, QVariant::fromValue(Money::fromUnits(100)), QStringLiteral("@Zaokr"));
        MojModul::ParamAdd(cmd, 202, QString(), QStringLiteral("@Putnik"), 3);
        MojModul::ParamAdd(cmd, 202, QString(), QStringLiteral("@Mesto"), 20);
        MojModul::ParamAdd(cmd, 3, 5, QStringLiteral("@Zatv"));
        QSqlQuery q;
        // On failure the database's own error text is printed, since select returns no more than
        // false.
        QVERIFY2(cmd.select(q), qPrintable(con().lastErrorText()));
        QStringList dok;
        while (q.next())
            dok << q.value(QStringLiteral("Dokument")).toString();
        QCOMPARE(dok.join(u','), QStringLiteral("F-1,F-2,xxxxx I-1,F-5,F-7"));
        QCOMPARE(izvestajaOGresci(), 0);
    }

    // On a suppliers account the sides are swapped: the invoice of 200 stands in Potrazuje and its
    // payment of 50 in Duguje. The records come from UplateDob.
    void ios2Dobavljaci()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "U-1", "0", "200", QDate(2024, 3, 1), QVariant(), QStringLiteral("4350")));
        QVERIFY(zapis(QStringLiteral("UplateDob"), QStringLiteral("P1"), QStringLiteral("U-1"), "50", QDate(2024, 3, 5), 3,
                      QVariant(), QStringLiteral("4350")));
        auto o = ios(QStringLiteral("4350"));
        // Follows from the account alone; the test sets nothing else to mark the object as a
        // suppliers' one.
        QVERIFY(!o->Kupci());
        QVERIFY(o->Ios2(QString(), QStringLiteral("P1")));
        // A window that fills its grid when the list is whole is told so.
        QSignalSpy cela(o->Recordset(), &ado::Recordset::fetchComplete);
        // The spy is attached after Ios2 has returned, which works because reading ends later, in
        // the event loop. The signal has to come exactly once, or a window would fill its grid
        // twice.
        QTRY_COMPARE(cela.count(), 1);
        QCOMPARE(redoviSkupa(*o->Recordset(), izvodKolone()),
                 QStringList({QStringLiteral("P1|U-1|50.00|200.00|2024-03-05|3")}));
    }

    // The card lists ledger lines and IosUplate lists settlement records. Both lists can be
    // edited, so the test also writes through them and reads the tables back.
    void karticaIUplate()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "100", "0", QDate(2024, 3, 1), QDate(2024, 3, 30)));
        QVERIFY(linija("P1", "F-2", "50", "0", QDate(2024, 3, 2)));
        QVERIFY(linija("P1", "F-3", "20", "0", QDate(2024, 3, 3), QDate(2024, 6, 1)));
        QVERIFY(linija("P2", "F-4", "20", "0", QDate(2024, 3, 3)));
        auto o = ios();
        // The due-date limit of 30 April keeps F-1, due on 30 March, and leaves out F-3, due on 1
        // June. F-4 belongs to another partner.
        o->setDatum(QStringLiteral("31.12.2024"));
        o->setValuta(QStringLiteral("30.04.2024"));
        // Unlike the statement, the card is compared straight after the call, without cekaj.
        QVERIFY(o->IosKart(QString(), QStringLiteral("P1")));
        // The line without a due date stays in.
        QCOMPARE(redoviSkupa(*o->Recordset(), {QStringLiteral("Dokument"), QStringLiteral("Valuta"),
                                               QStringLiteral("DatumUpl"), QStringLiteral("Status")}),
                 QStringList({QStringLiteral("F-1|2024-03-30|<null>|0"), QStringLiteral("F-2|<null>|<null>|0")}));
        QStringList imena;
        for (int i = 0; i < o->Recordset()->fieldCount(); ++i)
            imena << o->Recordset()->field(i).name();
        // Names of the table's own columns come back as the server folds them.
        QCOMPARE(imena.join(u',').toLower(),
                 QStringLiteral("Konto,Partner,VP,Dokument,Datum,Nalog,Duguje,Potrazuje,Valuta,DatumUpl,Status,"
                                "Protokol,AcNalog,RedBroj,NazivFirme,Mesto,Telefon,Putnik")
                     .toLower());
        // The card is editable: a change goes to the ledger line by its key.
        ado::Recordset* rs = o->Recordset();
        // setValue works on the current record, so the position is set first. F-1 is the first
        // row, as compared above.
        rs->moveFirst();
        QVERIFY(rs->setValue(QStringLiteral("Valuta"), QDate(2024, 4, 2)));
        QVERIFY2(rs->update(), qPrintable(rs->lastError().description));
        // Read back by a query of its own, which proves that the change reached the table and not
        // just the list. The first ten characters drop a time part, if there is one.
        QCOMPARE(jedan(QStringLiteral("SELECT Valuta FROM Promet WHERE Dokument = 'F-1'")).left(10),
                 QStringLiteral("2024-04-02"));

        // Three records on two accounts. The one of P3 is on 2041 and must not appear, because the
        // object below asks for 2040.
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P1"), QStringLiteral("F-1"), "10", QDate(2024, 3, 5), 3));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P2"), QStringLiteral("F-4"), "20", QDate(2024, 3, 4), 1));
        QVERIFY(zapis(QStringLiteral("UplateKup"), QStringLiteral("P3"), QStringLiteral("xxxxx"), "5", QDate(2024, 3, 4), 0,
                      QVariant(), QStringLiteral("2041")));
        auto u = ios();
        QVERIFY(u->Partner().isEmpty());
        // Without a partner the records of every partner on the account are listed: P1 and P2
        // here. The amount of a customer's record appears in Potrazuje, the paying side.
        QVERIFY(u->IosUplate());
        QCOMPARE(redoviSkupa(*u->Recordset(), {QStringLiteral("Partner"), QStringLiteral("Dokument"),
                                               QStringLiteral("Potrazuje"), QStringLiteral("DatumUpl")}),
                 QStringList({QStringLiteral("P1|F-1|10.00|2024-03-05"), QStringLiteral("P2|F-4|20.00|2024-03-04")}));
        // A partner given narrows the same list to P2, which leaves one row, so the edit below can
        // hit no other record.
        QVERIFY(u->IosUplate(QString(), QStringLiteral("P2")));
        QCOMPARE(u->Recordset()->recordCount(), 1);
        // Editable: the status of a record written back by its key.
        u->Recordset()->moveFirst();
        QVERIFY(u->Recordset()->setValue(QStringLiteral("Status"), 3));
        QVERIFY2(u->Recordset()->update(), qPrintable(u->Recordset()->lastError().description));
        QCOMPARE(jedan(QStringLiteral("SELECT Status FROM UplateKup WHERE Partner = 'P2'")), QStringLiteral("3"));
    }

    // The ledger object has its own statement, which groups documents by the first characters of
    // their number. How many characters count depends on the kind of account.
    void finansijskoIos2()
    {
        VRK_REQUIRE_DB(baza());
        // Lengths of the compared document number: three characters for customers, ten for
        // suppliers. The values differ, so the checks on Ios2Argumenti can tell which was taken.
        ledger::opcijeIos().IosZatvaraKupci = 3;
        ledger::opcijeIos().IosZatvaraDobav = 10;
        // 2041 is no customers account in the chart, but begins as 2040 does.
        QVERIFY(linija("P1", "F-1/A", "100", "0", QDate(2024, 3, 1), QVariant(), QStringLiteral("2041")));
        // With three characters F-1/A and F-1/B are both F-1, so 100 less 60 leaves 40.00 in one
        // row.
        QVERIFY(linija("P1", "F-1/B", "0", "60", QDate(2024, 3, 2), QVariant(), QStringLiteral("2041")));
        QVERIFY(linija("P1", "F-2", "30", "0", QDate(2024, 3, 2), QVariant(), QStringLiteral("2041")));
        QVERIFY(linija("P1", "F-3", "30", "0", QDate(2024, 3, 2), QVariant(), QStringLiteral("2041")));
        // Shortened to three characters this is F-3 too. Its 30 cancels the invoice of 30, and a
        // group with a balance of zero is not listed.
        QVERIFY(linija("P1", "F-3x", "0", "30", QDate(2024, 3, 2), QVariant(), QStringLiteral("2041")));
        auto f = fin();
        QVERIFY(f);
        QVERIFY(f->Ios2(QStringLiteral("2041"), QStringLiteral("P1"), QStringLiteral("P1"), QDate(2024, 1, 1),
                        QDate(2024, 12, 31), QDate(), 0));
        QCOMPARE(f->Ios2Argumenti.zatvara, 3);
        QVERIFY(f->Recordset());
        QCOMPARE(redoviSkupa(*f->Recordset(), {QStringLiteral("Dokument"), QStringLiteral("Saldo")}),
                 QStringList({QStringLiteral("F-1|40.00"), QStringLiteral("F-2|30.00")}));
        // Another account takes the suppliers' length.
        QVERIFY(f->Ios2(QStringLiteral("4350"), QStringLiteral("P1"), QStringLiteral("P1")));
        QCOMPARE(f->Ios2Argumenti.zatvara, 10);
        // Nothing was posted on 4350, so the call succeeds with an empty list, which is not an
        // error.
        QCOMPARE(f->Recordset()->recordCount(), 0);
    }

    // ---- prints ----------------------------------------------------------------

    void stampa()
    {
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "100", "0", QDate(2024, 3, 1)));
        QVERIFY(linija("P1", "F-2", "80", "0", QDate(2024, 3, 2)));
        QVERIFY(linija("P2", "F-3", "80", "0", QDate(2024, 2, 2)));
        // Print requests are collected here instead of going to a printer. The callback keeps a
        // reference to this local list.
        QList<openitems::StampaIos> stampe;
        openitems::postaviStampacIos([&](const openitems::StampaIos& s) { stampe << s; });
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QStringLiteral("P2"));
        // Both dates are set by hand because they appear word for word in the title and the
        // condition of the prints.
        o->setDatum(QStringLiteral("31.03.2024"));
        o->setValuta(QStringLiteral("30.04.2024"));
        QVERIFY(o->Ios2());
        cekaj(o->Recordset());
        ado::Recordset* rs = o->Recordset();
        // The filter leaves two of the three rows. Moving to the last one takes the current record
        // away from the start, so a print that moved the list would show up in the position check
        // below.
        QVERIFY(rs->setFilter(QStringLiteral("Partner = 'P1'")));
        rs->moveLast();
        const auto pozicija = rs->absolutePosition();

        // The overview prints its own report whatever the setting names.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"), QStringLiteral("IOSpregled"),
                              QStringLiteral("Drugi"));
        // With no filter given the print takes over the filter of the list, so two rows are
        // printed. Title and condition are built from the object's two dates.
        o->Stampa();
        QCOMPARE(stampe.size(), 1);
        QCOMPARE(stampe[0].izvestaj, QStringLiteral("IOS NOVI"));
        QCOMPARE(stampe[0].naslov, QStringLiteral("Pregled otvorenih stavki (IOS) na dan 31.03.2024"));
        QCOMPARE(stampe[0].uslov, QStringLiteral("do valute 30.04.2024"));
        QCOMPARE(stampe[0].filter, QStringLiteral("Partner = 'P1'"));
        QCOMPARE(stampe[0].rs->recordCount(), 2);
        // The overview does not write its own report name over the setting; compare the letters
        // below, which do write theirs back.
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"), QStringLiteral("IOSpregled")),
                 QStringLiteral("Drugi"));
        // A filter given replaces the list's.
        o->Stampa(QStringLiteral("Partner = 'P2'"));
        // The filter given applies to the copy that is printed: it shows F-3 of P2, although the
        // engine's list is at that moment limited to P1.
        QCOMPARE(stampe[1].filter, QStringLiteral("Partner = 'P2'"));
        QCOMPARE(redoviSkupa(*stampe[1].rs, {QStringLiteral("Dokument")}), QStringList({QStringLiteral("F-3")}));
        // The engine's list keeps its place and filter.
        QCOMPARE(rs->absolutePosition(), pozicija);
        QCOMPARE(rs->filter().toString(), QStringLiteral("Partner = 'P1'"));

        // The letters take their proposed text from this file, so one already present would spoil
        // the case without text. If there is no such file, the call does nothing.
        QFile::remove(QDir(db::runState().PutBaze).filePath(QStringLiteral("tekstiosa.txt")));
        // The letters: no text file, the dialog proposes the title and
        // nothing else; cancelled, nothing prints.
        forme.tekstOk = false;
        o->StampaOpomene();
        // Still two prints: the dialog was asked, and its refusal ended the call before the
        // printer was reached.
        QCOMPARE(stampe.size(), 2);
        QCOMPARE(forme.ulazniNaslov, QStringLiteral("Izvod otvorenih stavki (IOS)"));
        QVERIFY(forme.ulazniTekst.isEmpty());
        // Confirmed without text: the default report, written back, no text field.
        forme.tekstOk = true;
        // forme.noviTekst is still null, so the dialog confirms the empty proposal and no text
        // parameter reaches the print.
        o->StampaOpomene();
        QCOMPARE(stampe.size(), 3);
        QCOMPARE(stampe[2].izvestaj, QStringLiteral("IOSn Opomena"));
        QCOMPARE(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"), QStringLiteral("IOSopomene")),
                 QStringLiteral("IOSn Opomena"));
        // The due date belongs to the plain statement letter. The warning form further down has
        // the first half of this text alone.
        QCOMPARE(stampe[2].uslov, QStringLiteral("na dan: 31.03.2024  sa dospećem do 30.04.2024"));
        QCOMPARE(stampe[2].naslov, QStringLiteral("Izvod otvorenih stavki (IOS)"));
        QVERIFY(stampe[2].parametri.isEmpty());
        QCOMPARE(stampe[2].rs->recordCount(), 2);
        // The text file (of an old installation, in the code page) and the
        // warning form of the letters.
        QFile t(QDir(db::runState().PutBaze).filePath(QStringLiteral("tekstiosa.txt")));
        QVERIFY(t.open(QIODevice::WriteOnly));
        // In this code page the letter č is a single byte, unlike in UTF-8. The comparison with
        // the dialog's text further down therefore fails if the file is read in the wrong
        // encoding.
        t.write(encodeCp1250(u"Molimo Vas da dug izmirite. Hvala, računovodstvo"));
        t.close();
        // The bytes are read before the letters and again after them. Equal contents show that the
        // user's edit goes into the print and not back into the file.
        const QByteArray prije = [&] { QFile f(t.fileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // Switches the letters to the warning form: another title and no due date in the
        // condition. It is an application-wide option, so it is set back after these checks.
        app::opcije().MDobro = true;
        forme.noviTekst = QStringLiteral("Izmenjeni tekst");
        o->StampaOpomene();
        QCOMPARE(forme.ulazniNaslov, QStringLiteral("Opomena"));
        QCOMPARE(forme.ulazniTekst, QStringLiteral("Molimo Vas da dug izmirite. Hvala, računovodstvo"));
        QCOMPARE(stampe[3].naslov, QStringLiteral("Opomena"));
        QCOMPARE(stampe[3].uslov, QStringLiteral("na dan: 31.03.2024"));
        // The edited text travels as a parameter named after a field of the report. value(0) gives
        // an empty pair when there are no parameters, so the check fails without reading past the
        // end.
        QCOMPARE(stampe[3].parametri.value(0).first, QStringLiteral("lblTekstIOSa"));
        QCOMPARE(stampe[3].parametri.value(0).second.toString(), QStringLiteral("Izmenjeni tekst"));
        const QByteArray posle = [&] { QFile f(t.fileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        QCOMPARE(posle, prije);
        app::opcije().MDobro = false;

        // Both reports render over the statement rows.
        for (const char* ime : {"IOS NOVI", "IOSn Opomena"}) {
            reports::ReportError greska;
            // Loads the report by name from the definition file. A null result carries its reason
            // in greska, which the next check prints.
            auto r = reports::DefinitionLoader::load(QStringLiteral(VRK_REPORT_DEFINITIONS "/Finansijsko.xml"),
                                                     QLatin1String(ime), &greska);
            QVERIFY2(r, qPrintable(greska.message()));
            // The report gets a copy, so printing cannot move the engine's list. It receives a
            // plain pointer, so kopija has to live until rendering is done.
            auto kopija = std::shared_ptr<ado::Recordset>(o->Recordset()->clone());
            r->setRecordset(kopija.get());
            reports::Document doc;
            // Cast to int so that the comparison can print both values when it fails.
            QCOMPARE(int(r->render(doc)), int(reports::RenderStatus::Done));
            QVERIFY(!doc.pages.empty());
            QString err;
            const QString pdf = home.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(ime)));
            QVERIFY2(reports::writePdf(doc, pdf, &err), qPrintable(err));
            QVERIFY(QFileInfo(pdf).size() > 0);
        }
        // The callback refers to the local list stampe, so it has to be taken out before that list
        // goes.
        openitems::postaviStampacIos({});
    }
    // ---- ageing and due-date overview ---------------------------------------------

    void starostDugovanja()
    {
        // Ageing is computed from whatever list the object holds, so the test builds its lists in
        // memory and needs no ledger lines. All day counts are relative to 31 March 2024, the
        // object's Datum.
        VRK_REQUIRE_DB(baza());
        auto o = ios();
        o->setPartner(QStringLiteral("P1"));
        o->setPartner2(QString());
        o->setDatum(QStringLiteral("31.03.2024"));
        o->setValuta(QStringLiteral("30.04.2024"));
        // A list with no database behind it, holding columns of the statement that the ageing
        // uses. The due date and the status are nullable, because open invoices often have
        // neither.
        auto lista = [] {
            auto rs = std::make_unique<ado::Recordset>();
            for (const char* k : {"Partner", "NazivFirme", "Mesto", "Telefon"})
                rs->appendField(QString::fromLatin1(k), int(ado::DataType::VarWChar), 60, ado::FieldIsNullable);
            rs->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
            rs->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
            rs->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date), 0, ado::FieldIsNullable);
            rs->appendField(QStringLiteral("Datum"), int(ado::DataType::Date), 0, ado::FieldIsNullable);
            rs->appendField(QStringLiteral("Status"), int(ado::DataType::Integer), 0, ado::FieldIsNullable);
            rs->open();
            return rs;
        };
        // Adds one row and saves it. Mesto and Telefon stay null and an omitted status is null
        // too. A failed check leaves this lambda and not the test.
        auto red = [](ado::Recordset& rs, const char* p, const char* dug, const char* pot, QVariant valuta, QDate datum,
                      QVariant status = QVariant()) {
            rs.addNew();
            rs.setValue(QStringLiteral("Partner"), QString::fromLatin1(p));
            rs.setValue(QStringLiteral("NazivFirme"), QStringLiteral("Firma ") + QString::fromLatin1(p));
            rs.setValue(QStringLiteral("Duguje"), QVariant::fromValue(*Money::parse(QString::fromLatin1(dug))));
            rs.setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(*Money::parse(QString::fromLatin1(pot))));
            rs.setValue(QStringLiteral("Valuta"), valuta);
            rs.setValue(QStringLiteral("Datum"), datum);
            rs.setValue(QStringLiteral("Status"), status);
            QVERIFY(rs.update());
        };
        const QStringList kolone{QStringLiteral("Partner"),   QStringLiteral("Duguje"), QStringLiteral("Potrazuje"),
                                 QStringLiteral("Saldo"),     QStringLiteral("Nedospelo"), QStringLiteral("Dospelo"),
                                 QStringLiteral("Do 30"),     QStringLiteral("Do 60"),  QStringLiteral("Do 90"),
                                 QStringLiteral("Do 120"),    QStringLiteral("Do 150"), QStringLiteral("Do 180"),
                                 QStringLiteral("Preko 180")};

        // An empty list still opens the window.
        o->setRecordset(lista());
        // The two texts go to the window untouched, while the condition line is built from the
        // object's own partner. As Partner2 is empty, it names no end of the range.
        o->Specifikacija(QStringLiteral("od"), QStringLiteral("do"));
        QCOMPARE(forme.otvoreno, 1);
        QCOMPARE(forme.vrsta, QStringLiteral("spec"));
        QCOMPARE(forme.rez->recordCount(), 0);
        // Sixteen columns even without rows: the thirteen in kolone and three more, among them
        // NazivFirme and Mesto.
        QCOMPARE(forme.rez->fieldCount(), 16);
        QCOMPARE(forme.odPart, QStringLiteral("od"));
        QCOMPARE(forme.naslov, QStringLiteral("Specifikacija dužnika (IOS)"));
        QCOMPARE(forme.uslov, QStringLiteral("Od Kupca: P1 do datuma 31.03.2024 do valute 30.04.2024"));

        // Rows are grouped as they follow one another, and a change of partner starts a new line.
        // The last row therefore gives P1 a second line and is not added to the first.
        auto rs = lista();
        red(*rs, "P1", "100", "0", QVariant(), QDate(2024, 3, 31));                     // due today, dated by Datum
        red(*rs, "P1", "50", "0", QDate(2023, 1, 1), QDate(2023, 1, 1), 1);             // closed: totals only
        red(*rs, "P1", "0", "100", QDate(2024, 3, 21), QDate(2024, 3, 21), 0);          // payment 10 days overdue
        red(*rs, "P1", "70", "0", QDate(2023, 9, 1), QDate(2023, 9, 1), 3);             // beyond the sixth limit
        red(*rs, "P1", "20", "0", QDate(2024, 5, 1), QDate(2024, 3, 1));                // due in 31 days
        red(*rs, "P2", "40", "0", QDate(2024, 3, 6), QDate(2024, 3, 1));                // 25 days overdue
        red(*rs, "P1", "5", "0", QDate(2024, 3, 31), QDate(2024, 3, 1));                // P1 once more
        o->setRecordset(std::move(rs));
        // Moves the engine's list to row 7, the last, so that the position check below can notice
        // if the calculation has moved it.
        o->Recordset()->moveLast();
        o->Mesto = QStringLiteral("[Sva]");
        o->Specifikacija(QString(), QString());
        // For P1 the debits are 100, 50, 70 and 20, together 240. Due today counts as overdue, so
        // the first bucket has 100 less the payment of 100, which is 0. With the 70 that is 212
        // days late, Dospelo is 70. The closed 50 is in no bucket, so Saldo 140 is more than 20
        // and 70 together.
        QCOMPARE(redoviSkupa(*forme.rez, kolone),
                 QStringList({QStringLiteral("P1|240.00|100.00|140.00|20.00|70.00|0.00|0.00|0.00|0.00|0.00|0.00|70.00"),
                              QStringLiteral("P2|40.00|0.00|40.00|0.00|40.00|40.00|0.00|0.00|0.00|0.00|0.00|0.00"),
                              QStringLiteral("P1|5.00|0.00|5.00|0.00|5.00|5.00|0.00|0.00|0.00|0.00|0.00|0.00")}));
        QCOMPARE(redoviSkupa(*forme.rez, {QStringLiteral("NazivFirme"), QStringLiteral("Mesto")}).value(0),
                 QStringLiteral("Firma P1|"));
        QVERIFY(!forme.uslov.contains(QStringLiteral("Mjesto")));
        // The engine's list keeps its place.
        QCOMPARE(o->Recordset()->absolutePosition(), 7);

        // Limits 10..60: 25 days overdue is in the third bucket.
        forme.menjajGranice = true;
        // The buckets keep their column names when the limits change: 25 days lie between 20 and
        // 30, so the 40 moves from Do 30 to Do 90.
        forme.noveGranice = {10, 20, 30, 40, 50, 60};
        o->Mesto = QStringLiteral("Bar");
        o->setPartner2(QStringLiteral("P9"));
        o->Specifikacija();
        // The dialog is offered the object's limits, which are still the defaults here because the
        // earlier calls changed none.
        QCOMPARE(forme.ulazneGranice, (std::array<int, 6>{30, 60, 90, 120, 150, 180}));
        QCOMPARE(forme.granice, (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
        QCOMPARE(redoviSkupa(*forme.rez, kolone).value(1),
                 QStringLiteral("P2|40.00|0.00|40.00|0.00|40.00|0.00|0.00|40.00|0.00|0.00|0.00|0.00"));
        QCOMPARE(forme.uslov,
                 QStringLiteral("Od Kupca: P1 do P9 za Mjesto Bar do datuma 31.03.2024 do valute 30.04.2024"));
        // Confirmed limits stay in the object and would be offered next time, so they are set back
        // by hand before the following part.
        QCOMPARE(o->iDo180, 60);

        // The overview: the dialog offers the first two limits and fixed others,
        // only the first two are kept.
        o->iDo30 = 30; o->iDo60 = 60; o->iDo90 = 90; o->iDo120 = 120; o->iDo150 = 150; o->iDo180 = 180;
        // Six values come back, but just 10 and 40 are taken over. The small numbers after them
        // would show up in granice if the others were used as well.
        forme.noveGranice = {10, 40, 1, 2, 3, 4};
        o->CeshFlow();
        QCOMPARE(forme.vrsta, QStringLiteral("cf"));
        QCOMPARE(forme.ulazneGranice, (std::array<int, 6>{30, 60, 90, 120, 150, 180}));
        QCOMPARE(forme.granice, (std::array<int, 6>{10, 40, 90, 120, 150, 180}));
        QCOMPARE(o->iDo90, 90);
        QCOMPARE(forme.naslov, QStringLiteral("Pregled dospeća računa (IOS)"));
        // The object's place is still Bar, but this condition line does not mention it, unlike the
        // one of Specifikacija.
        QVERIFY(!forme.uslov.contains(QStringLiteral("Mjesto")));
        // Due today and in 31 days are not yet due (first and second bucket);
        // the rest is overdue, the payment with it.
        QCOMPARE(redoviSkupa(*forme.rez, kolone).value(0),
                 QStringLiteral("P1|240.00|100.00|140.00|120.00|-30.00|100.00|20.00|0.00|0.00|0.00|0.00|0.00"));

        // Cancelled: nothing opens, the limits stay.
        forme.rasponOk = false;
        // Remembered so that both cancelled calls, and the failing one after them, can be checked
        // against the same count.
        const int otvoreno = forme.otvoreno;
        o->Specifikacija();
        o->CeshFlow();
        QCOMPARE(forme.otvoreno, otvoreno);
        // The values 10 and 40 come from the last confirmed dialog. With rasponOk false neither
        // call may touch them.
        QCOMPARE(o->iDo30, 10);
        QCOMPARE(o->iDo60, 40);
        QCOMPARE(izvestajaOGresci(), 0);

        // A list without a due-date column ends with the report.
        forme.rasponOk = true;
        // A single column is enough to open a list but not to age it.
        auto los = std::make_unique<ado::Recordset>();
        los->appendField(QStringLiteral("Partner"), int(ado::DataType::VarWChar), 6);
        los->open();
        o->setRecordset(std::move(los));
        o->Specifikacija();
        QCOMPARE(forme.otvoreno, otvoreno);
        // The first report of this test, as the count was still zero before this call. The missing
        // column is reported and no half-filled window opens.
        QCOMPARE(izvestajaOGresci(), 1);
    }

    // A far-overdue document and one due far ahead fall beyond the last limit.
    void izvanPoslednjeGranice()
    {
        // On 31 March 2024 F-1 is 455 days overdue and F-2 has 335 days to go, so both lie beyond
        // 180 days, in opposite directions.
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "10", "0", QDate(2023, 1, 1), QDate(2023, 1, 1)));
        QVERIFY(linija("P1", "F-2", "20", "0", QDate(2024, 3, 1), QDate(2025, 3, 1)));
        auto o = ios();
        o->setDatum(QStringLiteral("31.03.2024"));
        // A due-date limit this far ahead is needed to keep F-2, due in March 2025, in the
        // statement.
        o->setValuta(QStringLiteral("31.12.2099"));
        QVERIFY(o->Ios2(QString(), QStringLiteral("P1")));
        // There is no cekaj before this call, so the calculation cannot count on the caller having
        // waited. Both documents have to be in the result.
        o->Specifikacija();
        const QStringList k{QStringLiteral("Nedospelo"), QStringLiteral("Dospelo"), QStringLiteral("Preko 180")};
        // The last bucket depends on the view: the ageing puts the overdue 10 there, the due-date
        // overview the 20 still to come. Nedospelo and Dospelo are the same in both.
        QCOMPARE(redoviSkupa(*forme.rez, k), QStringList({QStringLiteral("20.00|10.00|10.00")}));
        o->CeshFlow();
        QCOMPARE(redoviSkupa(*forme.rez, k), QStringList({QStringLiteral("20.00|10.00|20.00")}));
    }

    // ---- offset proposal -----------------------------------------------------------

    void kompenzacija()
    {
        // The proposal puts the partner's open customer invoices beside the open supplier
        // invoices. P1 has both kinds, P2 supplier invoices alone and P3 none.
        VRK_REQUIRE_DB(baza());
        QVERIFY(linija("P1", "F-1", "1000", "0", QDate(2024, 3, 1), QDate(2024, 3, 10)));
        QVERIFY(linija("P1", "F-2", "200", "0", QDate(2024, 3, 2), QDate(2024, 3, 20)));
        QVERIFY(linija("P1", "F-3", "300", "0", QDate(2024, 3, 3), QDate(2024, 3, 30)));
        // Makes F-1 partly paid: the proposal has to offer the open 600, not the full 1000.
        QVERIFY(con().execute(QStringLiteral("UPDATE Promet SET Uplata = 400 WHERE Dokument = 'F-1'")));
        QVERIFY(linija("P1", "U-1", "0", "150", QDate(2024, 3, 4), QDate(2024, 4, 4), QStringLiteral("4350")));
        QVERIFY(linija("P2", "U-7", "0", "80", QDate(2024, 3, 5), QDate(2024, 4, 5), QStringLiteral("4350")));
        QVERIFY(linija("P2", "U-8", "0", "90", QDate(2024, 3, 6), QDate(2024, 4, 6), QStringLiteral("4350")));
        auto o = ios();
        QStringList poruke;
        // Poruka carries hints to the user and is collected apart from the error reports, so the
        // missing partner does not count as an error.
        connect(o.get(), &clsIOS::Poruka, this, [&](const QString& t) { poruke << t; });
        // Without a partner the call ends before anything is read: one hint, no window, and the
        // object still on the customers account.
        o->Kompenzacija(QString());
        QCOMPARE(poruke, QStringList({QStringLiteral("Morate uneti nekog partnera")}));
        QCOMPARE(forme.otvoreno, 0);
        QCOMPARE(o->Konto(), QStringLiteral("2040"));

        const QStringList kolone{QStringLiteral("Rbr"),      QStringLiteral("Duguje"),    QStringLiteral("Dokument"),
                                 QStringLiteral("Datum"),    QStringLiteral("Valuta"),    QStringLiteral("Potrazuje"),
                                 QStringLiteral("DDokument"), QStringLiteral("DDatum"),   QStringLiteral("DValuta")};
        o->Kompenzacija(QStringLiteral("P1"));
        QCOMPARE(forme.vrsta, QStringLiteral("komp"));
        QCOMPARE(forme.odPart, QStringLiteral("P1"));
        QCOMPARE(forme.rez->fieldCount(), 10);
        // The two sides are paired by position and not by amount: F-1 stands beside U-1 although
        // 600 and 150 differ. There are as many rows as the longer side has documents, and the
        // shorter side is filled with nulls.
        QCOMPARE(redoviSkupa(*forme.rez, kolone),
                 QStringList({QStringLiteral("1|600.00|F-1|2024-03-01|2024-03-10|150.00|U-1|2024-03-04|2024-04-04"),
                              QStringLiteral("2|200.00|F-2|2024-03-02|2024-03-20|<null>|<null>|<null>|<null>"),
                              QStringLiteral("3|300.00|F-3|2024-03-03|2024-03-30|<null>|<null>|<null>|<null>")}));
        // The object is left on the suppliers' account.
        QCOMPARE(o->Konto(), QStringLiteral("4350"));
        QCOMPARE(o->Partner(), QStringLiteral("P1"));

        // The object is on the suppliers account from the call before, so the method has to choose
        // the customers account itself. P2 has no customer invoices, so the left side is null in
        // both rows.
        o->Kompenzacija(QStringLiteral("P2"));
        QCOMPARE(redoviSkupa(*forme.rez, kolone),
                 QStringList({QStringLiteral("1|<null>|<null>|<null>|<null>|80.00|U-7|2024-03-05|2024-04-05"),
                              QStringLiteral("2|<null>|<null>|<null>|<null>|90.00|U-8|2024-03-06|2024-04-06")}));
        QCOMPARE(forme.otvoreno, 2);
        QCOMPARE(izvestajaOGresci(), 0);

        // No open documents on either side: the report, no window.
        o->Kompenzacija(QStringLiteral("P3"));
        // The count stays at two, those of P1 and P2, and the empty result ends in an error report
        // instead of an empty window.
        QCOMPARE(forme.otvoreno, 2);
        QCOMPARE(izvestajaOGresci(), 1);
    }
};

// Supplies the program's entry point for this class. The moc output has to be included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
VRK_TEST_MAIN(TstIosUpiti)
#include "tst_iosupiti.moc"
