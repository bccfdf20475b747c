/*
 * Rebuilds the goods ledger table and five of the source tables its lines are posted from, then
 * fills them with generated documents whose content depends only on the seed. makeLedgerBefore2013
 * has to run before fillLedgerBefore2013, which also writes to tables that are not created here,
 * such as Robno, Artikli, Kalk and KalkMP. The fill works in one transaction and sends its rows
 * through one Batch per table. The first statement that fails ends either function with false and
 * the connection's error text.
 */
#include "testsupport/LedgerBefore2013.h"
#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "platform/ado/Connection.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace vrk::test {

namespace {

// Answers false so that a caller can fail and give the reason in one return. Call it straight
// after the failing statement, while the connection still holds that error.
bool failed(ado::Connection& con, QString* why)
{
    if (why)
        *why = con.lastErrorText();
    return false;
}

// Replaces the table: one that exists is dropped with its rows. A failure part way leaves the
// statements already done in place.
bool create(ado::Connection& con, const db::TableDef& t, QString* why)
{
    if (db::catalogHasRelation(con, t.name(), db::RelationKind::Table)
        && !con.execute(QStringLiteral("DROP TABLE ") + t.name()))
        return failed(con, why);
    for (const QString& sql : t.createStatements(con.dialect()))
        if (!con.execute(sql))
            return failed(con, why);
    return true;
}

// `tarifa` decides whether the Tarifa column exists. The INSERT column lists in
// fillLedgerBefore2013 must agree with it: Izlaz is the one table made without it.
db::TableDef sourceLines(const QString& name, bool tarifa)
{
    db::TableDef t(name);
    t.integer(QStringLiteral("Broj")).integer(QStringLiteral("RedBroj")).integer(QStringLiteral("Protokol"))
        .integer(QStringLiteral("Sifra"));
    if (tarifa)
        t.text(QStringLiteral("Tarifa"), 4);
    t.real(QStringLiteral("Stopa")).real(QStringLiteral("Kolicina")).money(QStringLiteral("Cena"));
    return t;
}

// Rows written many at a time: one statement per batch.
class Batch
{
public:
    Batch(ado::Connection& con, const QString& head) : m_con(con), m_head(head) {}
    // `values` is one row as ready SQL, without its brackets. Rows 1 to 499 only wait and the
    // 500th sends them all, so false may concern any row of the batch, not just this one.
    bool add(const QString& values)
    {
        m_rows << values;
        return m_rows.size() < 500 || flush();
    }
    // Must be called once after the last add, since no destructor sends what still waits. Rows "1,
    // 2" and "3, 4" go out as VALUES (1, 2), (3, 4). With no rows the statement would be invalid
    // SQL, so nothing is sent. A failed batch is dropped too, not kept for another try.
    bool flush()
    {
        if (m_rows.isEmpty())
            return true;
        const bool ok = m_con.execute(m_head + QStringLiteral(" VALUES (") + m_rows.join(QStringLiteral("), (")) + u')');
        m_rows.clear();
        return ok;
    }

private:
    ado::Connection& m_con;
    QString m_head;
    QStringList m_rows;
};

// A null pointer becomes SQL NULL, which is how an item without a tariff is written. The text goes
// in unescaped, so it must hold no apostrophe.
QString text(const char* s)
{
    return s ? QStringLiteral("'%1'").arg(QLatin1String(s)) : QStringLiteral("NULL");
}

} // namespace

bool makeLedgerBefore2013(ado::Connection& con, QString* why)
{
    const auto ledger = db::TableDef(QStringLiteral("RobnoStavke"))
                            .integer(QStringLiteral("Protokol")).notNull()
                            .integer(QStringLiteral("RedBroj")).notNull()
                            .text(QStringLiteral("Objekat"), 3)
                            .integer(QStringLiteral("Sifra"))
                            .real(QStringLiteral("Ulaz")).defaultValue(0)
                            .real(QStringLiteral("Izlaz")).defaultValue(0)
                            .money(QStringLiteral("IznosUlaz")).defaultValue(0)
                            .money(QStringLiteral("IznosIzlaz")).defaultValue(0)
                            .money(QStringLiteral("Cena"))
                            .money(QStringLiteral("ProdCena"))
                            .money(QStringLiteral("NabCena"))
                            .real(QStringLiteral("Rabat"))
                            .real(QStringLiteral("Stopa"))
                            .index({QStringLiteral("Protokol"), QStringLiteral("RedBroj")})
                            .index({QStringLiteral("Objekat"), QStringLiteral("Sifra")});
    if (!create(con, ledger, why))
        return false;
    // The source tables carry no index on the posting key, as many old books had none.
    for (const char* name : {"Racun", "Nivel", "NivelMP"})
        if (!create(con, sourceLines(QLatin1String(name), true), why))
            return false;
    if (!create(con, sourceLines(QStringLiteral("Izlaz"), false), why))
        return false;
    return create(con, sourceLines(QStringLiteral("Popis"), true), why);
}

// `lines` counts ledger rows, not documents. With zero or less, the code tables and items are
// still written, but no document.
bool fillLedgerBefore2013(ado::Connection& con, int lines, quint32 seed, QString* why)
{
    QRandomGenerator rng(seed);
    ado::Transaction tr(con);
    if (!tr.isActive())
        return failed(con, why);
    // The tariffs, locations and document types used further down come from these rows, so a code
    // added there needs its row here.
    const char* const setup[] = {
        "INSERT INTO Tarife (Tarifa, NazivTarife, ZbirnaStopa) VALUES ('P1', 'Opšta stopa', 21), ('P2', 'Niža stopa', 7), "
        "('0', 'Oslobođeno', 0)",
        "INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene) VALUES ('01', 'Veleprodaja NC', 2, 1), "
        "('02', 'Veleprodaja', 2, 2), ('03', 'Prodavnica', 3, 2), ('04', 'Magacin', 4, 1)",
        "INSERT INTO VrstePromena (Promena, OpisPromene) VALUES (105, 'Kalkulacija MP'), (125, 'Kalkulacija VP'), "
        "(130, 'Faktura'), (205, 'Račun MP'), (300, 'Nivelacija')"};
    for (const char* sql : setup)
        if (!con.execute(QLatin1String(sql)))
            return failed(con, why);

    const int items = 2000;
    // tariffs and rates are read by the same index and must stay in step. Half the draws give P1;
    // the last entry is an item with no tariff that still carries rate 21.
    const char* const tariffs[] = {"P1", "P1", "P1", "P2", "0", nullptr};
    const int rates[] = {21, 21, 21, 7, 0, 21};
    QList<int> itemTariff;
    Batch art(con, QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Barkod, NabCena)"));
    for (int s = 1; s <= items; ++s) {
        const int t = int(rng.bounded(6));
        itemTariff << t;
        if (!art.add(QStringLiteral("%1, 'A%1', 'Artikal %1', 'kom', %2, '%3', %4")
                         .arg(s)
                         .arg(text(tariffs[t]))
                         .arg(3800000000000LL + s)
                         .arg(double(rng.bounded(100000)) / 100.0, 0, 'f', 2)))
            return failed(con, why);
    }
    if (!art.flush())
        return failed(con, why);

    // Each batch fills at its own pace, so ledger lines can reach the database before their
    // document's head. A foreign key checked at each statement would refuse them.
    Batch head(con, QStringLiteral("INSERT INTO Robno (Protokol, Broj, Promena, Objekat, Dokument, Datum, Protokol1)"));
    // IznosIzlaz and Cena are left out, so the first takes its default of 0 and the second stays
    // NULL.
    Batch led(con, QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, IznosUlaz, "
                                  "ProdCena, NabCena, Rabat, Stopa)"));
    const QString src = QStringLiteral(" (Broj, RedBroj, Protokol, Sifra, %1Stopa, Kolicina, Cena)");
    Batch kalkMp(con, QStringLiteral("INSERT INTO KalkMP (Broj, RedBroj, Protokol, Sifra, Tarifa, Stopa, Kolicina, Cena)"));
    Batch kalk(con, QStringLiteral("INSERT INTO Kalk (Broj, RedBroj, Protokol, Sifra, Tarifa, Stopa, Kolicina, Cena)"));
    Batch racun(con, QStringLiteral("INSERT INTO Racun") + src.arg(QStringLiteral("Tarifa, ")));
    Batch izlaz(con, QStringLiteral("INSERT INTO Izlaz") + src.arg(QString()));
    Batch nivel(con, QStringLiteral("INSERT INTO Nivel") + src.arg(QStringLiteral("Tarifa, ")));
    Batch nivelMp(con, QStringLiteral("INSERT INTO NivelMP") + src.arg(QStringLiteral("Tarifa, ")));
    Batch popis(con, QStringLiteral("INSERT INTO Popis") + src.arg(QStringLiteral("Tarifa, ")));
    // Kind of document: its location, document type and source table.
    struct Kind { const char* objekat; int promena; Batch* source; bool withTariff; };
    // withTariff must match the column list of the source's batch, as values are placed by
    // position. The kind listed twice is drawn twice as often; the one with a null source gives
    // ledger lines only.
    const Kind kinds[] = {{"03", 105, &kalkMp, true}, {"02", 125, &kalk, true},    {"01", 125, &kalk, true},
                          {"02", 130, &racun, true},  {"03", 205, &izlaz, false},  {"03", 205, &izlaz, false},
                          {"01", 300, &nivel, true},  {"03", 300, &nivelMp, true}, {"04", 300, &popis, true},
                          {"04", 130, nullptr, false}};
    const int tillRates[] = {17, 7, 0, 20};
    int written = 0;
    int protokol = 0;
    while (written < lines) {
        ++protokol;
        const Kind& k = kinds[rng.bounded(int(std::size(kinds)))];
        // The last document is cut so that the total is exact: with 25 lines asked for and 19
        // written, the next one gets at most 6.
        const int n = qMin(1 + int(rng.bounded(19)), lines - written);
        // One document in twenty is made from an earlier one.
        const int from = protokol > 1 && rng.bounded(20) == 0 ? 1 + int(rng.bounded(protokol - 1)) : 0;
        // The document's number serves as both Protokol and Broj. Days stop at 28 so that every
        // month has them. Protokol1 is 0 for a document not made from an earlier one.
        if (!head.add(QStringLiteral("%1, %1, %2, '%3', 'D-%1', '2012-%4-%5', %6")
                          .arg(protokol)
                          .arg(k.promena)
                          .arg(QLatin1String(k.objekat))
                          .arg(1 + int(rng.bounded(12)), 2, 10, QLatin1Char('0'))
                          .arg(1 + int(rng.bounded(28)), 2, 10, QLatin1Char('0'))
                          .arg(from)))
            return failed(con, why);
        const bool in = k.promena == 105 || k.promena == 125;
        // A costing holds each article once: a repeat takes the next free one.
        QSet<int> uKalkulaciji;
        for (int rb = 1; rb <= n; ++rb) {
            int sifra = 1 + int(rng.bounded(items));
            if (k.source == &kalkMp || k.source == &kalk) {
                // Item 2000 wraps round to 1. The search ends because a document has at most 19
                // lines against 2000 items.
                while (uKalkulaciji.contains(sifra))
                    sifra = sifra % items + 1;
                uKalkulaciji.insert(sifra);
            }
            // Looked up only now, because the step above may have changed the item.
            const int it = itemTariff.at(sifra - 1);
            const double qty = 1 + rng.bounded(50);
            const double price = double(100 + rng.bounded(99900)) / 100.0;
            // Value-only lines now and then: an amount without a quantity.
            const bool valueOnly = rng.bounded(25) == 0;
            // Till lines draw their rate without regard to the item, so an item of rate 21 can
            // stand here with 17.
            const int rate = k.source == &izlaz ? tillRates[rng.bounded(4)] : rates[it];
            // A value-only line has neither Ulaz nor Izlaz, even on an outgoing document, and its
            // amount goes to IznosUlaz: price 12.50 gives 125.00. On other lines IznosUlaz is 0
            // and the quantity goes to one side.
            if (!led.add(QStringLiteral("%1, %2, '%3', %4, %5, %6, %7, %8, %9, %10, %11")
                             .arg(protokol)
                             .arg(rb)
                             .arg(QLatin1String(k.objekat))
                             .arg(sifra)
                             .arg(valueOnly || !in ? 0.0 : qty)
                             .arg(!valueOnly && !in ? qty : 0.0)
                             .arg(valueOnly ? price * 10 : 0.0, 0, 'f', 2)
                             .arg(price, 0, 'f', 2)
                             .arg(price * 0.8, 0, 'f', 2)
                             .arg(double(rng.bounded(3)) * 5)
                             .arg(rate)))
                return failed(con, why);
            if (!k.source)
                continue;
            // A costing line may carry a tariff other than its item's.
            const char* tarifa = tariffs[rng.bounded(8) == 0 ? int(rng.bounded(5)) : it];
            QString values = QStringLiteral("%1, %2, %1, %3, ").arg(protokol).arg(rb).arg(sifra);
            if (k.withTariff)
                values += text(tarifa) + QStringLiteral(", ");
            // The quantity is written here even when the ledger line is value-only, and the rate
            // stays the one chosen above even when the line's tariff was changed.
            values += QStringLiteral("%1, %2, %3").arg(rate).arg(qty).arg(price, 0, 'f', 2);
            if (!k.source->add(values))
                return failed(con, why);
        }
        written += n;
    }
    // Sends the last, partly filled batches; this has to come before the commit.
    for (Batch* b : {&head, &led, &kalkMp, &kalk, &racun, &izlaz, &nivel, &nivelMp, &popis})
        if (!b->flush())
            return failed(con, why);
    return tr.commit() || failed(con, why);
}

} // namespace vrk::test
