// The stock rebuild: Stanje of a location recomputed from the ledger with
// the same rule the postings apply, for every item or for the items of one
// document, optionally with the prices of the latest input lines.  One
// path for both databases, no work table (two rebuilds may run at once).
#include "goods/posting/clsRobno.h"
#include "goods/posting/PoglediZaliha.h"
#include "goods/posting/RobnoPosting.h"
#include "goods/posting/VezaStorna.h"

#include "core/settings/Konfiguracija.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Savepoint.h"
#include "db/Vrednosti.h"
#include "db/Views.h"
#include "db/SqlNames.h"
#include "master/Nadogradnja.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// Per location and item: received, issued, stock, and its values, each
// line counted by the stock-effect code of its document's type (a type the
// table does not know counts as a quantity movement).
QString stanjeZaliheSelect(ado::Connection& c)
{
    // Where a location keeps its stock at purchase prices its lines'
    // value-only amounts are purchase value too, as the rebuild counts them.
    const QString nabavne =
        MojModul::PostojiPolje(db::catalogColumns(c, QStringLiteral("Objekat")), QStringLiteral("TipCene"))
            ? QStringLiteral("EXISTS (SELECT 1 FROM Objekat o WHERE UPPER(TRIM(o.Objekat)) = UPPER(TRIM(rs.Objekat)) "
                             "AND CAST(o.TipCene AS VARCHAR(10)) = '1')")
            : QString();
    return QStringLiteral("SELECT rs.Objekat, rs.Sifra, SUM(COALESCE(rs.Ulaz, 0)) AS Ulaz, "
                          "SUM(COALESCE(rs.Izlaz, 0)) AS Izlaz, %1 "
                          "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
                          "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena "
                          "WHERE (CASE WHEN vp.Promena IS NULL THEN 1 ELSE COALESCE(vp.Zalihe, 0) END) = 1 "
                          "GROUP BY rs.Objekat, rs.Sifra")
        .arg(clsRobno::effectSums(QStringLiteral("rs."), QString(), nabavne)
                 .replace(QStringLiteral(" AS q,"), QStringLiteral(" AS Stanje,"))
                 .replace(QStringLiteral(" AS v,"), QStringLiteral(" AS Vrednost,"))
                 .replace(QStringLiteral(" AS nv"), QStringLiteral(" AS NabavnaVrednost")));
}

// The levellings: their lines change no quantity, but they give the
// location's price of the item, at which all it holds is valued after them.
const QString kNivelacija = QStringLiteral("r.Promena IN (103, 123)");

// A count's value-only line with a price of its own (posted with its
// prices taken as the current ones) sets the selling price as a levelling
// does: the stock's value stands at that price from then on.
const QString kVrednosnaCena = QStringLiteral("(COALESCE(rs.Izlaz, 0) = 0 AND COALESCE(rs.IznosUlaz, 0) <> 0 "
                                              "AND COALESCE(rs.Cena, 0) > 0)");

// The prices of the latest input line per location and item (by date, key
// and line), the average purchase price and the last supplier.  Only goods
// brought in set prices: a negative input (a write-off, a return, a
// storno) takes goods out at the location's prices and leaves them.  A
// levelling sets the selling price the same way.
QString prosCeneSelect()
{
    return QStringLiteral(
        "SELECT x.Objekat, x.Sifra, x.Cena, x.NabCena, a.ProsNabCena, x.Partner AS Dobavljac, x.ProdCena FROM ("
        "SELECT rs.Objekat, rs.Sifra, rs.Cena, rs.NabCena, rs.ProdCena, r.Partner, "
        "ROW_NUMBER() OVER (PARTITION BY rs.Objekat, rs.Sifra ORDER BY CASE WHEN r.Datum IS NULL THEN 1 ELSE 0 END, r.Datum DESC, r.Protokol DESC, rs.RedBroj DESC) AS rn "
        "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol WHERE r.Promena < 200 "
        "AND (COALESCE(rs.Ulaz, 0) > 0 OR %1 OR %2)) x "
        "LEFT JOIN (SELECT rs.Objekat, rs.Sifra, AVG(rs.NabCena) AS ProsNabCena FROM RobnoStavke rs "
        "INNER JOIN Robno r ON r.Protokol = rs.Protokol WHERE r.Promena < 200 GROUP BY rs.Objekat, rs.Sifra) a "
        "ON a.Objekat = x.Objekat AND a.Sifra = x.Sifra WHERE x.rn = 1")
        .arg(kNivelacija, kVrednosnaCena);
}

// The lines the rebuild reads: the location's, or those of the items of
// one document there, as a FROM item with its condition.  For a whole
// location the embedded database reads the table in its stored order and
// sorts the lines once: through an index (by location and item, or by item,
// which also gives the item order the grouping wants) a location holding
// most of the ledger is fetched a row at a time, several times slower than
// one pass over the table.
struct Redovi
{
    QString tabela;
    QString uslov;
};

Redovi redoviLokacije(const ado::Connection& c, bool jedanDokument)
{
    if (jedanDokument)
        return {QStringLiteral("RobnoStavke rs"),
                QStringLiteral("rs.Objekat = ? AND rs.Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = ?)")};
    return {c.dialect() == ado::Dialect::Sqlite ? QStringLiteral("RobnoStavke rs NOT INDEXED")
                                                : QStringLiteral("RobnoStavke rs"),
            QStringLiteral("rs.Objekat = ?")};
}

// The lines that move quantity on hand: by the stock-effect code of their
// document's type, a type the table does not know counting as one.
const QString kZalihe = QStringLiteral("(CASE WHEN vp.Promena IS NULL THEN 1 ELSE COALESCE(vp.Zalihe, 0) END) = 1");

// A document's place in the order "latest input" means, as one text: dated
// documents after undated ones, then by date and document key (at fixed
// width).  The embedded database keeps a date as its text, closed by a
// character below every printable one so that a day without a time sorts
// before the same day with one, as the dates themselves sort.
QString kljucDokumenta(const ado::Connection& c)
{
    if (c.dialect() == ado::Dialect::Sqlite)
        return QStringLiteral("CASE WHEN r.Datum IS NULL THEN '0' ELSE '1' || r.Datum || char(1) END "
                              "|| printf('%012d', r.Protokol)");
    return QStringLiteral("(CASE WHEN r.Datum IS NULL THEN '0' ELSE '1' || to_char(r.Datum, 'YYYYMMDDHH24MISS') END "
                          "|| lpad(CAST(r.Protokol AS text), 12, '0')) COLLATE \"C\"");
}

// Line numbers stay below this, so that a document's rank times it plus
// the line number orders the lines as the documents, then the lines.
constexpr qint64 kRasponLinija = 100000000;

// What the views give for one location, read straight from the ledger so
// that only the location's lines are grouped (the views group every
// location and join the prices of all of them): per item the sums of the
// stock rule over the lines that move quantity on hand, and with prices
// the latest input line's prices.  Items without such lines get no row, as
// in the views.
//
// With prices it is one grouping pass over the lines: the sums count only
// the lines that move the stock, and the latest input line that brings
// goods in (a negative one, a write-off or a return, leaves the prices as
// they were) is the greatest
// number among the inputs, its document's rank and its line number, read
// back through the rank (a numbering window over the inputs would sort
// them a second time).  What a line's document says (whether it moves the
// stock, whether it is an input, its rank in date order) is worked out
// once per document, not once per line.
QString izvorObnove(const ado::Connection& c, bool jedanDokument, bool saCenama, const QString& stornirani,
                   bool nabavne)
{
    const QString nab = nabavne ? QStringLiteral("1 = 1") : QString();
    const Redovi w = redoviLokacije(c, jedanDokument);
    if (!saCenama)
        return QStringLiteral("SELECT rs.Sifra, %1 FROM %2 INNER JOIN Robno r ON r.Protokol = rs.Protokol "
                              "LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena WHERE %3 AND %4 GROUP BY rs.Sifra")
            .arg(clsRobno::effectSums(QStringLiteral("rs."), QString(), nab), w.tabela, w.uslov, kZalihe);
    const QString raspon = QString::number(kRasponLinija);
    // The lines' shares are worked out before the grouping, so that the
    // sort behind it carries five numbers a line rather than the columns
    // they come from; the embedded database would fold a plain subquery
    // into the grouping, which a limit of none keeps it from doing.
    const QString bezGranice = c.dialect() == ado::Dialect::Sqlite ? QStringLiteral(" LIMIT -1") : QString();
    // A storno and the document it reverses set no prices: together they
    // brought nothing in.
    const QString bezStorna = stornirani.isEmpty() ? QString()
                                                   : QStringLiteral(" LEFT JOIN (%1) sx ON sx.p = r.Protokol").arg(stornirani);
    // The purchase price is the latest goods brought in's; the selling
    // price is theirs or a later levelling's (kc).
    return QStringLiteral("WITH d AS (SELECT r.Protokol, CASE WHEN %1 THEN 1 ELSE 0 END AS z, "
                          "CASE WHEN r.Promena < 200%8 THEN 1 ELSE 0 END AS u, CASE WHEN %10 THEN 1 ELSE 0 END AS n, "
                          "ROW_NUMBER() OVER (ORDER BY %2) AS red "
                          "FROM Robno r LEFT JOIN VrstePromena vp ON vp.Promena = r.Promena%9) "
                          "SELECT g.Sifra, g.q, g.v, g.nv, COALESCE(pc.Cena, p.Cena) AS Cena, p.NabCena, "
                          "COALESCE(pc.ProdCena, p.ProdCena) AS ProdCena FROM ("
                          "SELECT l.Sifra, SUM(l.q) AS q, SUM(l.v) AS v, SUM(l.nv) AS nv, MAX(l.k) AS k, MAX(l.kc) AS kc FROM ("
                          "SELECT rs.Sifra, %3, CASE WHEN d.u = 1 AND COALESCE(rs.Ulaz, 0) > 0 THEN d.red * %4 + rs.RedBroj END AS k, "
                          "CASE WHEN d.u = 1 AND (COALESCE(rs.Ulaz, 0) > 0 OR d.n = 1 OR %11) THEN d.red * %4 + rs.RedBroj END AS kc, d.z "
                          "FROM %5 INNER JOIN d ON d.Protokol = rs.Protokol WHERE %6%7) l "
                          "GROUP BY l.Sifra HAVING MAX(l.z) = 1) g "
                          "LEFT JOIN d pd ON pd.red = g.k / %4 "
                          "LEFT JOIN RobnoStavke p ON p.Protokol = pd.Protokol AND p.RedBroj = g.k % %4 "
                          "LEFT JOIN d pcd ON pcd.red = g.kc / %4 AND g.kc <> g.k "
                          "LEFT JOIN RobnoStavke pc ON pc.Protokol = pcd.Protokol AND pc.RedBroj = g.kc % %4")
        .arg(kZalihe, kljucDokumenta(c), clsRobno::effectTerms(QStringLiteral("rs."), QStringLiteral("d.z = 1"), nab), raspon,
             w.tabela, w.uslov, bezGranice, stornirani.isEmpty() ? QString() : QStringLiteral(" AND sx.p IS NULL"),
             bezStorna, kNivelacija, kVrednosnaCena);
}

} // namespace

QString storniraniDokumenti(ado::Connection& c)
{
    QStringList delovi;
    for (const QString& t : {QStringLiteral("Robno"), QStringLiteral("KalkMP0"), QStringLiteral("Kalk0")}) {
        if (!MojModul::PostojiPolje(db::catalogColumns(c, t), kolonaVezeStorna()))
            continue;
        delovi << QStringLiteral("SELECT %1 AS p FROM %2 WHERE COALESCE(%1, 0) <> 0").arg(kolonaVezeStorna(), t)
               << QStringLiteral("SELECT Protokol AS p FROM %2 WHERE COALESCE(%1, 0) <> 0 AND Protokol IS NOT NULL")
                      .arg(kolonaVezeStorna(), t);
    }
    c.clearErrors();
    return delovi.join(QStringLiteral(" UNION "));
}

namespace {

// The stock views, in the order they are made: each after the views it
// joins.
struct PogledZaliha
{
    QString ime;
    QString sql;
    QStringList spaja;  // the views of this list it reads
};

QList<PogledZaliha> pogledZaliha(ado::Connection& c)
{
    const QStringList oba{QStringLiteral("StanjeZalihe"), QStringLiteral("ProsCeneNC")};
    return {
        {QStringLiteral("StanjeZalihe"), stanjeZaliheSelect(c), {}},
        {QStringLiteral("ProsCeneNC"), prosCeneSelect(), {}},
        {QStringLiteral("StanjeCeneZalihe"),
         QStringLiteral("SELECT z.Objekat, z.Sifra, z.Ulaz, z.Izlaz, z.Stanje, z.Vrednost, z.NabavnaVrednost, "
                        "p.Cena, p.NabCena FROM StanjeZalihe z LEFT JOIN ProsCeneNC p "
                        "ON p.Objekat = z.Objekat AND p.Sifra = z.Sifra"),
         oba},
        {QStringLiteral("StanjeCeneZaliheNC"),
         QStringLiteral("SELECT z.Sifra, z.Ulaz, z.Izlaz, z.Stanje, z.Objekat, z.Vrednost, z.NabavnaVrednost, p.Cena, "
                        "p.NabCena, p.ProsNabCena, p.Dobavljac, p.ProdCena FROM StanjeZalihe z LEFT JOIN ProsCeneNC p "
                        "ON p.Objekat = z.Objekat AND p.Sifra = z.Sifra"),
         oba},
    };
}

// The mark a stock view carries of the text it was made by, so that a view
// an earlier build made by another rule of the stock is known and made
// again.  The embedded database keeps a view's text as written, the mark
// with it; the server keeps only the parsed query, and the mark as the
// view's comment.
QString otisakPogleda(const QString& sql)
{
    return QStringLiteral("vrk:")
           + QString::fromLatin1(QCryptographicHash::hash(sql.toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

// Per stock view the book holds (by its name in lower case): the mark it was
// made with, empty when it has none.  One look at the catalog for all.
bool zapisaniOtisci(ado::Connection& c, const QList<PogledZaliha>& pogledi, QHash<QString, QString>& otisci)
{
    QStringList imena;
    for (const PogledZaliha& p : pogledi)
        imena << QStringLiteral("'%1'").arg(p.ime.toLower());  // the program's own names
    QString sql;
    if (c.dialect() == ado::Dialect::Sqlite)
        sql = QStringLiteral("SELECT lower(name), sql FROM sqlite_master WHERE type = 'view' AND lower(name) IN (%1)");
    else if (c.dialect() == ado::Dialect::Postgres)
        sql = QStringLiteral("SELECT lower(c.relname), COALESCE(obj_description(c.oid, 'pg_class'), '') "
                             "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind = 'v' AND lower(c.relname) IN (%1)");
    if (sql.isEmpty()) {
        // Another driver keeps no mark: a view there is taken as it is.
        for (const PogledZaliha& p : pogledi)
            if (db::catalogHasRelation(c, p.ime, db::RelationKind::View))
                otisci.insert(p.ime.toLower(), otisakPogleda(p.sql));
        return true;
    }
    QSqlQuery q;
    if (!c.select(q, sql.arg(imena.join(QStringLiteral(", ")))))
        return false;
    static const QRegularExpression oznaka(QStringLiteral("/\\* (vrk:[0-9a-f]+) \\*/"));
    while (q.next()) {
        QString otisak = q.value(1).toString();
        if (c.dialect() == ado::Dialect::Sqlite) {
            const QRegularExpressionMatch m = oznaka.match(otisak);
            otisak = m.hasMatch() ? m.captured(1) : QString();
        }
        otisci.insert(q.value(0).toString(), otisak);
    }
    return true;
}

// Makes the stock views a book is missing and, with zameni, again those made
// by another text than this build's (and the views that join them, which
// the server would not let stand over a dropped view).  All of them at
// once or none: a failure leaves the book with the views it had.  Nothing
// to do costs one look at the catalog.  False when a missing view could not
// be made.  Views that cannot be made again (the server keeps a view of
// the user's own over them) stay at their old text, reported once per book
// and run, and those missing are then made alone; the stock table is
// rebuilt from the ledger either way.
bool napraviPoglede(ado::Connection& c, bool zameni)
{
    const QList<PogledZaliha> pogledi = pogledZaliha(c);
    QHash<QString, QString> otisci;
    if (!zapisaniOtisci(c, pogledi, otisci))
        return false;
    QList<PogledZaliha> praviti;
    QStringList imena;
    bool zastareli = false;
    for (const PogledZaliha& p : pogledi) {
        const auto it = otisci.constFind(p.ime.toLower());
        bool napravi = it == otisci.constEnd();
        if (!napravi && zameni && *it != otisakPogleda(p.sql))
            napravi = zastareli = true;
        for (const QString& s : p.spaja)
            napravi = napravi || imena.contains(s);
        if (napravi) {
            praviti << p;
            imena << p.ime;
        }
    }
    if (praviti.isEmpty())
        return true;
    QString why;
    const bool ok = master::izvrsiNadogradnju(
        c,
        [&](ado::Connection& k, QString&) {
            // The joining views go first, then what they join.
            for (qsizetype i = praviti.size() - 1; i >= 0; --i)
                if (otisci.contains(praviti.at(i).ime.toLower())
                    && !k.execute(QStringLiteral("DROP VIEW IF EXISTS ") + db::quoteName(praviti.at(i).ime, k.dialect())))
                    return false;
            for (const PogledZaliha& p : std::as_const(praviti)) {
                const QString ime = db::quoteName(p.ime, k.dialect());
                const QString otisak = otisakPogleda(p.sql);
                if (!k.execute(QStringLiteral("CREATE VIEW %1 AS\n/* %2 */ %3").arg(ime, otisak, p.sql)))
                    return false;
                if (k.dialect() == ado::Dialect::Postgres
                    && !k.execute(QStringLiteral("COMMENT ON VIEW %1 IS '%2'").arg(ime, otisak)))
                    return false;
            }
            return true;
        },
        why);
    if (ok)
        return true;
    if (!zastareli)
        return false;
    // Those the book is missing are made at least.
    master::prijaviNadogradnju(c, QStringLiteral("AzurirajLager"),
                               QStringLiteral("Pogledi stanja zaliha (%1) nisu obnovljeni: %2")
                                   .arg(imena.join(QStringLiteral(", ")), why));
    c.clearErrors();
    return napraviPoglede(c, false);
}

} // namespace

bool napraviPogledeZaliha(ado::Connection& c, bool zameni)
{
    return napraviPoglede(c, zameni);
}

bool clsRobno::AzurirajLager(qint32 jedanProtokol, bool bpMenjaCene)
{
    ado::Connection& c = con();
    // One the server dropped is opened again by the connection's own rule;
    // one never opened is opened here.  Not open, nothing is done.
    if (!c.ensureOpen()) {
        if (!c.isOpen())
            c.setCommandTimeout(300);
        if (!c.ensureOpen(db::runState().KonekcijaBaze))
            return false;
    }
    const QString objekat = Objekat();
    // The views are made outside the rebuild's transaction: DDL in the
    // middle of a caller's transaction would be the caller's too.  Inside
    // one only the missing ones are made; those of an earlier build's text
    // wait for a rebuild outside it.
    if (!c.inTransaction() && !napraviPoglede(c, true)) {
        c.clearErrors();
        return false;
    }
    const ado::BeginResult b = c.beginTrans();
    if (b == ado::BeginResult::Failed)
        return false;
    const bool own = b == ado::BeginResult::Started;
    std::unique_ptr<db::Savepoint> sp;
    if (!own) {
        sp = std::make_unique<db::Savepoint>(c);
        if (!sp->isActive())
            return false;
    }
    const auto fail = [&]() {
        if (own)
            c.rollbackTrans();
        else if (sp)
            sp->rollback();
        return false;
    };
    if (c.inTransaction() && !own && !napraviPoglede(c, false))
        return fail();

    const bool jedan = jedanProtokol != 0;
    // 2. The stock is zeroed first so that an item with no lines left at the
    // location (its lines moved to another one) ends with none.
    if (!jedan
        && !c.execute(QStringLiteral("UPDATE Stanje SET Zalihe = 0, Vrednost = 0, NabavnaVrednost = 0 WHERE Objekat = ?"),
                      {objekat}))
        return fail();
    if (jedan
        && !c.execute(QStringLiteral("UPDATE Stanje SET Zalihe = 0, Vrednost = 0, NabavnaVrednost = 0 WHERE Objekat = ? "
                                     "AND Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = ?)"),
                      {objekat, jedanProtokol}))
        return fail();
    // 4.
    if (!m_obj || m_obj->objekat().compare(objekat, Qt::CaseInsensitive) != 0)
        setObjekat(objekat);
    const bool nabavne = m_obj && m_obj->TipCeneObj == 1;
    // Rows for items that have lines at the location and none yet.
    QVariantList v{objekat};
    if (jedan)
        v << jedanProtokol;
    // The items are made distinct before each is looked for in Stanje: one
    // look-up per item, not one per line.  For a whole location the index
    // by location and item is stepped from item to next item, one probe per
    // item, rather than read whole.
    const QString distinktni =
        jedan ? QStringLiteral("SELECT DISTINCT rs.Objekat, rs.Sifra FROM RobnoStavke rs WHERE rs.Objekat = ? "
                               "AND rs.Sifra IS NOT NULL AND rs.Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = ?)")
              : QStringLiteral("WITH RECURSIVE n(Sifra) AS (SELECT MIN(Sifra) FROM RobnoStavke WHERE Objekat = ? "
                               "UNION ALL SELECT (SELECT MIN(x.Sifra) FROM RobnoStavke x WHERE x.Objekat = ? "
                               "AND x.Sifra > n.Sifra) FROM n WHERE n.Sifra IS NOT NULL) "
                               "SELECT CAST(? AS TEXT) AS Objekat, Sifra FROM n WHERE Sifra IS NOT NULL");
    const QVariantList dv = jedan ? v : QVariantList{objekat, objekat, objekat};
    if (!c.execute(QStringLiteral("INSERT INTO Stanje (Objekat, Sifra) SELECT d.Objekat, d.Sifra FROM (%1) d "
                                  "WHERE NOT EXISTS (SELECT 1 FROM Stanje s WHERE s.Objekat = d.Objekat AND s.Sifra = d.Sifra)")
                       .arg(distinktni),
                   dv))
        return fail();
    QString sets = QStringLiteral("Zalihe = round_he(v.q, 4), Vrednost = round_he(v.v, 4), "
                                  "NabavnaVrednost = round_he(v.nv, 4)");
    if (bpMenjaCene)
        sets += nabavne ? QStringLiteral(", Cena = COALESCE(v.ProdCena, Stanje.Cena), NabCena = COALESCE(v.NabCena, Stanje.NabCena)")
                        : QStringLiteral(", Cena = COALESCE(v.Cena, Stanje.Cena), NabCena = COALESCE(v.NabCena, Stanje.NabCena)");
    // The source's parameters (location and document), then the location of
    // the rows written.
    QVariantList pv = v;
    pv << objekat;
    if (!c.execute(QStringLiteral("UPDATE Stanje SET %1 FROM (%2) AS v WHERE Stanje.Objekat = ? AND Stanje.Sifra = v.Sifra")
                       .arg(sets, izvorObnove(c, jedan, bpMenjaCene,
                                              bpMenjaCene ? storniraniDokumenti(c) : QString(), nabavne)),
                   pv))
        return fail();
    // 7. The default location's prices are the item master's.
    if (bpMenjaCene && objekat.compare(app::konfiguracija().PodrazumevaniObjekat, Qt::CaseInsensitive) == 0
        && !c.execute(QStringLiteral("UPDATE Artikli SET Cena = s.Cena, NabCena = s.NabCena FROM Stanje s "
                                     "WHERE s.Sifra = Artikli.Sifra AND s.Objekat = ?%1")
                          .arg(jedanProtokol != 0
                                   ? QStringLiteral(" AND s.Sifra IN (SELECT Sifra FROM RobnoStavke WHERE Protokol = %1)")
                                         .arg(jedanProtokol)
                                   : QString()),
                      {objekat}))
        return fail();
    // 8.
    if (own ? !c.commitTrans() : !sp->release())
        return fail();
    if (master::clsArtikal* a = master::cArtikal())
        a->Refresh();
    return true;
}

} // namespace vrk::goods
