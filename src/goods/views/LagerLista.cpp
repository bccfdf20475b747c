/*
 * Builds the stock list of items per location, or merged over locations, groups or categories,
 * together with its totals. Selektuj has pripremiUslove turn the options into SQL conditions and
 * bound values held in members, and the column functions supply the matching SELECT parts. Without
 * a date one query reads the current stock. With o.Dan the same selection is first copied to a
 * temporary table, vrednostiNaDan overwrites its figures from the ledger, and only then is the
 * table read. The conditions must be prepared before any query uses them, and location values are
 * bound before item values because the text has them in that order.
 */
#include "goods/views/LagerLista.h"

#include "db/DecimalColumns.h"
#include "db/PoglediKategorija.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PreparedStatement.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// One output column: izraz is the SQL expression, ime the name the result carries, and tip the
// type used when the work table is declared. The direct queries ignore tip.
struct Kolona
{
    QString izraz, ime, tip;
};

const QString kTekst = QStringLiteral("TEXT");
const QString kBroj = QStringLiteral("DOUBLE PRECISION");
const QString kCeo = QStringLiteral("INTEGER");
const QString kIznos = QStringLiteral("NUMERIC(19,4)");

// The outer joins keep an item that lacks a tariff, category or stock row, and an item stocked at
// three locations yields three rows. The leading and trailing spaces matter, because the queries
// append text directly to this string. Selektuj also replaces the Kateg4 part by exact text, so
// rewording the join here means changing that replacement too.
const QString kSpoj = QStringLiteral(
    " FROM ((Artikli LEFT JOIN Tarife ON Artikli.Tarifa = Tarife.Tarifa) LEFT JOIN Stanje ON Artikli.Sifra = Stanje.Sifra) "
    "LEFT JOIN Kateg4 Kategorije ON Artikli.Kategorija = Kategorije.Kategorija ");

// Objekat is left out for merged lists: these columns also go into GROUP BY, and the location
// there would split an item back into one row per location.
QList<Kolona> kolonePocetka(bool objekat)
{
    QList<Kolona> k{{QStringLiteral("Artikli.Artikal"), QStringLiteral("Artikal"), kTekst}};
    if (objekat)
        k << Kolona{QStringLiteral("Stanje.Objekat"), QStringLiteral("Objekat"), kTekst};
    k << Kolona{QStringLiteral("Artikli.NazivArtikla"), QStringLiteral("NazivArtikla"), kTekst}
      << Kolona{QStringLiteral("Artikli.Barkod"), QStringLiteral("Barkod"), kTekst}
      << Kolona{QStringLiteral("Artikli.Sifra"), QStringLiteral("Sifra"), kCeo}
      << Kolona{QStringLiteral("Artikli.ISBN"), QStringLiteral("KatBroj"), kTekst}
      << Kolona{QStringLiteral("Artikli.SifraKodDobavljaca"), QStringLiteral("SifraKodDobavljaca"), kTekst}
      << Kolona{QStringLiteral("Artikli.Jm"), QStringLiteral("JM"), kTekst};
    return k;
}

// The purchase price the stock stands at: its purchase value over its
// quantity, the moving average its outputs take it off at and its account
// carries it at; the last purchase price only while nothing is held (the
// stored last price alone would value older goods at the newest price).
const QString kNabavnaCena = QStringLiteral(
    "CASE WHEN COALESCE(Stanje.Zalihe, 0) <> 0 AND Stanje.NabavnaVrednost IS NOT NULL "
    "THEN round_he(Stanje.NabavnaVrednost / Stanje.Zalihe, 4) ELSE Stanje.NabCena END");

// The purchase value of the stock: its own, not the quantity at a rounded
// price, so that the total is the stock's and its account's to the cent.
const QString kNabavnaVrednost = QStringLiteral(
    "CASE WHEN COALESCE(Stanje.Zalihe, 0) = 0 THEN 0 WHEN Stanje.NabavnaVrednost IS NULL "
    "THEN round_he(Stanje.NabCena * Stanje.Zalihe, 4) ELSE Stanje.NabavnaVrednost END");

// The value of the stock at the price the location keeps it at.  A
// location kept at selling prices holds it at its quantity times its
// price; one kept at purchase prices holds it at its purchase value, while
// its stock price is the selling price its invoices propose, so that the
// quantity at that price is no value of its books.
const QString kVrednost = QStringLiteral(
    "CASE WHEN EXISTS (SELECT 1 FROM Objekat o WHERE o.Objekat = Stanje.Objekat AND o.TipCene = 1) "
    "THEN round_he(COALESCE(Stanje.Vrednost, 0), 4) ELSE round_he(Stanje.Cena * Stanje.Zalihe, 4) END");

// The same list serves SELECT and GROUP BY of the merged query, so both change together when a
// column is added here.
QList<Kolona> kolonePaketa(bool omra)
{
    QList<Kolona> k{{QStringLiteral("Artikli.Pakovanje"), QStringLiteral("Pakovanje"), kBroj}};
    if (omra)
        k << Kolona{QStringLiteral("Artikli.TrPak"), QStringLiteral("TrPak"), kBroj}
          << Kolona{QStringLiteral("Artikli.Paleta"), QStringLiteral("Paleta"), kCeo};
    return k;
}

// The names given here are also the column names of the work table. vrednostiNaDan and zbirovi
// address NabCena, Cena, Zalihe and Iznos by name, so renaming one means changing them as well.
QList<Kolona> koloneVrednosti(const LagerOpcije& o, bool zbirno, bool cenaSaPdv)
{
    // Per location the expression stays as it is; merged, it is wrapped in the given aggregate, so
    // Stanje.Zalihe becomes SUM(Stanje.Zalihe). AVG does not weigh by quantity: 10 pieces at 100
    // and 90 pieces at 200 show a price of 150, not 190.
    const auto z = [zbirno](const char* f, const QString& x) {
        return zbirno ? QStringLiteral("%1(%2)").arg(QLatin1String(f), x) : x;
    };
    QList<Kolona> k;
    if (o.kolone[KolNabCena])
        k << Kolona{z("AVG", kNabavnaCena), QStringLiteral("NabCena"), kIznos};
    if (o.kolone[KolCena])
        k << Kolona{z("AVG", QStringLiteral("Stanje.Cena")), QStringLiteral("Cena"), kIznos};
    if (o.kolone[KolZalihe])
        k << Kolona{z("SUM", QStringLiteral("Stanje.Zalihe")), QStringLiteral("Zalihe"), kBroj};
    if (o.kolone[KolRezervacija])
        k << Kolona{z("SUM", QStringLiteral("Stanje.Rezervacija")), QStringLiteral("Rezervacija"), kBroj};
    if (o.kolone[KolSlobodno])
        k << Kolona{z("SUM", QStringLiteral("(Stanje.Zalihe - COALESCE(Stanje.Rezervacija, 0))")),
                    QStringLiteral("Slobodno"), kBroj};
    if (o.kolone[KolVrednost])
        k << Kolona{z("SUM", kVrednost), QStringLiteral("Iznos"), kIznos};
    // Merged, the retail prices are averaged like the other prices: the
    // location's own retail price has no single value over locations.
    if (o.kolone[KolMPCena])
        k << Kolona{z("AVG", QStringLiteral("Artikli.MPCena")), QStringLiteral("AmpCena"), kIznos}
          << Kolona{z("AVG", QStringLiteral("Stanje.MPCena")), QStringLiteral("mpCena"), kIznos};
    // With a stock price of 100 and a rate of 20 the raised price is 120. An item without a tariff
    // counts at rate 0 and keeps its price. The choice is made once for the whole list, not per
    // location.
    if (o.kolone[KolCenaPDV]) {
        // A shop's stock price already holds VAT; a warehouse's is raised by
        // the tariff's combined rate.
        const QString x = cenaSaPdv ? QStringLiteral("Stanje.Cena")
                                    : QStringLiteral("round_he(Stanje.Cena * (1 + COALESCE(Tarife.ZbirnaStopa, 0) / 100.0), 3)");
        k << Kolona{z("AVG", x), QStringLiteral("CenaPDV"), kIznos};
    }
    return k;
}

// Gives the columns with their AS names, for a SELECT whose result is read by name.
QString lista(const QList<Kolona>& k)
{
    QStringList s;
    for (const Kolona& x : k)
        s << (x.izraz == x.ime ? x.izraz : x.izraz + QStringLiteral(" AS ") + x.ime);
    return s.join(QStringLiteral(", "));
}

// Gives the bare expressions, for GROUP BY, where AS is not allowed, and for INSERT ... SELECT,
// where the target is matched by position.
QString izrazi(const QList<Kolona>& k)
{
    QStringList s;
    for (const Kolona& x : k)
        s << x.izraz;
    return s.join(QStringLiteral(", "));
}

// Three values give "?, ?, ?". Zero gives an empty string, which would make an invalid IN (), so
// the caller handles an empty list beforehand.
QString placeholderi(int n)
{
    QStringList s;
    for (int i = 0; i < n; ++i)
        s << QStringLiteral("?");
    return s.join(QStringLiteral(", "));
}

// SQLSTATE 42S02 means that a table or view was not found. Only the first recorded error is
// examined, so older errors must not be left on the connection.
bool nemaRelacije(const ado::Connection& c)
{
    return !c.errors().isEmpty() && c.errors().first().sqlState == QLatin1String("42S02");
}

} // namespace

LagerLista::~LagerLista() = default;

// These lists are what indeksObjekta 1 and 2 select by, so they have to be set before Selektuj
// runs with either value; an empty one gives an empty list.
void LagerLista::postaviObjekte(const QStringList& magacini, const QStringList& prodavnice)
{
    m_magacini = magacini;
    m_prodavnice = prodavnice;
}

// Only ASCII letters and digits of the location code are kept, so the name can stand between
// double quotes without escaping. Code "M-1" on 5 March gives LagerM10503. Neither the dropped
// characters nor the year tell two names apart, which is why the table is dropped before it is
// created.
QString LagerLista::imeRadneTabele(const QString& objekat, const QDate& datum)
{
    QString ime = QStringLiteral("Lager");
    for (const QChar ch : objekat)
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            ime += ch;
    return ime + datum.toString(QStringLiteral("ddMM"));
}

// Returns 0 both for an unknown location and for a failed query, and clears the error so that it
// is not taken for a failure of the list itself.
int LagerLista::TipObjekta(ado::Connection& c, const QString& sObjekat)
{
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT Tip FROM Objekat WHERE Objekat = ?"), {sObjekat}) || !q.next()) {
        c.clearErrors();
        return 0;
    }
    return MojModul::NzCeo(q.value(0));
}

// Rebuilds both conditions and their value lists from nothing, so a second call with the same
// options gives the same text and values. Each question mark added to a text needs its value
// appended in the same step, or all later values shift.
void LagerLista::pripremiUslove(const LagerOpcije& o, bool& cenaSaPdv)
{
    UslovArtikla.clear();
    parametriArtikla.clear();
    // A comparison with NULL is not true in SQL, so each of the three levels also drops items that
    // have no stock row. Any other value sets no condition on quantity.
    switch (o.NivoZaliha) {
    case 0: UslovArtikla += QStringLiteral(" and Stanje.Zalihe <> 0 "); break;
    case 1: UslovArtikla += QStringLiteral(" and Stanje.Zalihe = 0 "); break;
    case 2: UslovArtikla += QStringLiteral(" and Stanje.Zalihe <= Artikli.MinZalihe "); break;
    default: break;
    }
    // Trimming only decides whether the filter applies: a field of blanks counts as empty, while a
    // filled one is bound exactly as given.
    if (!o.dobavljac.trimmed().isEmpty()) {
        UslovArtikla += QStringLiteral(" and Artikli.Dobavljac = ? ");
        parametriArtikla << o.dobavljac;
    }
    if (!o.proizvodjac.trimmed().isEmpty()) {
        UslovArtikla += QStringLiteral(" and Artikli.Proizvodjac = ? ");
        parametriArtikla << o.proizvodjac;
    }
    if (o.grupa != 0) {
        UslovArtikla += QStringLiteral(" and Artikli.Grupa = ? ");
        parametriArtikla << o.grupa;
    }
    if (o.kategorija != 0) {
        UslovArtikla += QStringLiteral(" and Artikli.Kategorija = ? ");
        parametriArtikla << o.kategorija;
    }
    const bool od = !o.odArtikla.trimmed().isEmpty();
    const bool doA = !o.doArtikla.trimmed().isEmpty();
    // Both bounds are inclusive, and either may be missing, which leaves the range open on that
    // side.
    if (od && doA) {
        UslovArtikla += QStringLiteral(" and Artikli.Artikal BETWEEN ? AND ? ");
        parametriArtikla << o.odArtikla << o.doArtikla;
    } else if (od) {
        UslovArtikla += QStringLiteral(" and Artikli.Artikal >= ? ");
        parametriArtikla << o.odArtikla;
    } else if (doA) {
        UslovArtikla += QStringLiteral(" and Artikli.Artikal <= ? ");
        parametriArtikla << o.doArtikla;
    }

    // Location: a comma list, the three groups of the list, or one code.
    parametriObjekta.clear();
    cenaSaPdv = false;
    const auto uListi = [this](const QStringList& kodovi) {
        // A group without a location lists nothing rather than failing.
        if (kodovi.isEmpty())
            return QStringLiteral("1 = 0");
        // Appending a list to a QVariantList adds its elements one by one, so there is one bound
        // value for each question mark made below.
        parametriObjekta << QVariantList(kodovi.begin(), kodovi.end());
        return QStringLiteral("Stanje.Objekat IN (%1)").arg(placeholderi(int(kodovi.size())));
    };
    // A comma in the code takes precedence over indeksObjekta: "A,B" selects those two locations
    // whatever the index says, and leaves cenaSaPdv false.
    if (o.objekat.contains(u',')) {
        UslovObjekta = uListi(o.objekat.split(u','));
    } else if (o.indeksObjekta == 0) {
        // The one choice that sets no location condition, so items without any stock row can stay
        // in the list; the others compare Stanje.Objekat and drop them.
        UslovObjekta = QStringLiteral("1 = 1");
    } else if (o.indeksObjekta == 1) {
        UslovObjekta = uListi(m_magacini);
    } else if (o.indeksObjekta == 2) {
        UslovObjekta = uListi(m_prodavnice);
        cenaSaPdv = true;
    } else {
        UslovObjekta = QStringLiteral("Stanje.Objekat = ?");
        parametriObjekta << o.objekat;
        // Every type but 2 counts as a price that already holds VAT, and so does the 0 that
        // TipObjekta returns when it finds nothing.
        cenaSaPdv = TipObjekta(m_con, o.objekat) != 2;
    }
    // The parentheses keep the location condition a single term when further conditions are joined
    // to it with "and".
    UslovObjekta = QStringLiteral("(") + UslovObjekta + QStringLiteral(")");
}

QString LagerLista::radnaTabelaSql() const
{
    // The work table is private to the connection; named in its schema, a
    // drop can never reach a shared table of the same name.
    const QString sema = m_con.dialect() == ado::Dialect::Sqlite ? QStringLiteral("temp.") : QStringLiteral("pg_temp.");
    return sema + u'"' + m_radnaTabela + u'"';
}

// Runs the step and, only if it failed for a missing table or view, creates the category views and
// runs it once more. The step can thus run twice and must leave nothing behind when it fails.
// Other errors stay on the connection for the caller.
template<typename F>
bool LagerLista::uzPoglede(F korak)
{
    if (korak())
        return true;
    if (!nemaRelacije(m_con))
        return false;
    m_con.clearErrors();
    db::napraviPogledeKategorija(m_con, true);
    return korak();
}

bool LagerLista::napraviRadnuTabelu(const LagerOpcije& o, const QString& filter)
{
    // The list k is the single source for the declaration, the column names and the selected
    // expressions, which keeps the three in the same order. The location is always included,
    // because ledger values are looked up by location and item.
    QList<Kolona> k = kolonePocetka(true);
    bool cenaSaPdv = false;
    // The caller has already built the filter from the same options; this call is for cenaSaPdv
    // and yields the same conditions, so the filter's question marks still fit the values bound
    // below.
    pripremiUslove(o, cenaSaPdv);
    k << kolonePaketa(o.omra) << koloneVrednosti(o, false, cenaSaPdv)
      << Kolona{QStringLiteral("Kategorije.Kategorija"), QStringLiteral("Kategorija"), kCeo}
      << Kolona{QStringLiteral("Kategorije.Ime"), QStringLiteral("KategorijaIme"), kTekst}
      << Kolona{QStringLiteral("Artikli.Tarifa"), QStringLiteral("Tarifa"), kTekst}
      << Kolona{QStringLiteral("Tarife.ZbirnaStopa"), QStringLiteral("ZbirnaStopa"), kIznos}
      << Kolona{QStringLiteral("0 * Stanje.Zalihe"), QStringLiteral("Ulaz"), kBroj}
      << Kolona{QStringLiteral("0 * Stanje.Zalihe"), QStringLiteral("Izlaz"), kBroj};
    QStringList deklaracija, imena;
    for (const Kolona& x : k) {
        deklaracija << x.ime + u' ' + x.tip;
        imena << x.ime;
    }
    // Both forms number the rows by themselves, so the INSERT leaves Id out. Rows are inserted in
    // list order, and Id then serves both to restore that order and to address a row in the
    // update.
    const bool lite = m_con.dialect() == ado::Dialect::Sqlite;
    const QString id = lite ? QStringLiteral("Id INTEGER PRIMARY KEY")
                            : QStringLiteral("Id INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    // Drops the table of this object's previous run while m_radnaTabela still holds its name; the
    // second call, after the name has changed, clears the place for the new one.
    odbaciRadnuTabelu();
    // Another list of this connection (a second window) may have left a
    // table of the same name: the new selection replaces it.
    m_radnaTabela = imeRadneTabele(o.objekat, o.datum);
    odbaciRadnuTabelu();
    const QString ime = u'"' + m_radnaTabela + u'"';
    const QString create = QStringLiteral("CREATE TEMP TABLE %1 (%2, %3)").arg(ime, id, deklaracija.join(QStringLiteral(", ")));
    if (!m_con.execute(lite ? db::decimalColumnsAsRealSql(create) : create))
        return false;
    // Location values come first because the filter text has the location condition first.
    const QVariantList v = parametriObjekta + parametriArtikla;
    return uzPoglede([&] {
        return m_con.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3%4%5 ORDER BY Artikli.Artikal, Stanje.Objekat")
                                 .arg(radnaTabelaSql(), imena.join(QStringLiteral(", ")), izrazi(k), kSpoj, filter),
                             v);
    });
}

// An empty name means no run has created a table yet. The name is kept after the drop, and IF
// EXISTS makes a repeated call harmless.
void LagerLista::odbaciRadnuTabelu()
{
    if (m_radnaTabela.isEmpty())
        return;
    // A work table left behind is replaced by the next run.
    (void)m_con.execute(QStringLiteral("DROP TABLE IF EXISTS ") + radnaTabelaSql());
    m_con.clearErrors();
}

// Replaces the current figures in the work table with those at the end of o.datum. It adds and
// removes no rows: the ledger is read into a hash first, then each row looks up its own location
// and item.
bool LagerLista::vrednostiNaDan(const LagerOpcije& o)
{
    // The sorvinaj query fills no cena or nabCena, which is why those two columns are left out of
    // the update in that case.
    struct Vr
    {
        double ulaz = 0, izlaz = 0, stanje = 0;
        Money cena, nabCena, saldo;
    };
    QHash<QString, Vr> knjiga;
    // The separator keeps different pairs apart: without it, location "A" with item "12" and
    // location "A1" with item "2" would share one key.
    const auto kljuc = [](const QString& obj, const QString& art) { return obj + QChar(0x1f) + art; };
    QSqlQuery q;
    if (o.sorvinaj) {
        // The location condition is reused on the document table by exchanging the column name.
        // The number of question marks does not change, so parametriObjekta still fits.
        QString uslov = UslovObjekta;
        uslov.replace(QStringLiteral("Stanje.Objekat"), QStringLiteral("Robno.Objekat"));
        // Quantities and value are summed per location and item. A line with 10 in at price 5 and
        // IznosUlaz 2 adds 52 to Saldo, and a line with 4 out at price 5 takes off 20, leaving 32.
        const QString sql = QStringLiteral(
            "SELECT Robno.Objekat, rs.Sifra, SUM(COALESCE(rs.Ulaz, 0)) AS Ulaz, SUM(COALESCE(rs.Izlaz, 0)) AS Izlaz, "
            "SUM(COALESCE(rs.Ulaz, 0) - COALESCE(rs.Izlaz, 0)) AS Stanje, "
            "SUM(round_he(COALESCE(rs.Ulaz, 0) * COALESCE(rs.ProdCena, 0), 4) + COALESCE(rs.IznosUlaz, 0) "
            "- round_he(COALESCE(rs.Izlaz, 0) * COALESCE(rs.ProdCena, 0), 4)) AS Saldo "
            "FROM RobnoStavke rs INNER JOIN Robno ON rs.Protokol = Robno.Protokol "
            "WHERE %1 AND Robno.Datum < ? AND rs.Sifra IN (SELECT Sifra FROM %2) GROUP BY Robno.Objekat, rs.Sifra");
        // Comparing with "before the next day" includes entries that carry a time on the chosen
        // day. For SQLite the date is bound as year-month-day text, whose alphabetical order is
        // also the date order.
        QVariant dan = o.datum.addDays(1);
        if (m_con.dialect() == ado::Dialect::Sqlite)
            dan = o.datum.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        if (!m_con.select(q, sql.arg(uslov, radnaTabelaSql()), parametriObjekta + QVariantList{dan}))
            return false;
        while (q.next()) {
            Vr v;
            v.ulaz = MojModul::NzBroj(q.value(2));
            v.izlaz = MojModul::NzBroj(q.value(3));
            v.stanje = MojModul::NzBroj(q.value(4));
            v.saldo = MojModul::NzIznos(q.value(5));
            knjiga.insert(kljuc(q.value(0).toString(), q.value(1).toString()), v);
        }
    } else {
        // One read of the ledger for the whole location set.
        clsRobno robno;
        robno.setKonekcija(&m_con);
        robno.setObjekat(o.objekat);
        robno.setOdDat(QDate(1990, 1, 1));
        robno.setDoDat(o.datum);
        robno.Kartica();
        const std::shared_ptr<ado::Recordset> rs = robno.Recordset();
        if (!rs)
            return false;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            Vr v;
            // The input quantity is also the divisor of the purchase price below: an input value
            // of 250 over 20 pieces gives 12.5.
            v.ulaz = MojModul::NzBroj(rs->value(QStringLiteral("Ulaz")));
            v.izlaz = MojModul::NzBroj(rs->value(QStringLiteral("Izlaz")));
            v.stanje = MojModul::NzBroj(rs->value(QStringLiteral("Stanje")));
            v.cena = MojModul::NzIznos(rs->value(QStringLiteral("Cena")));
            v.saldo = MojModul::NzIznos(rs->value(QStringLiteral("Saldo")));
            // The purchase price is the inputs' average value on the day;
            // without inputs, the price of the list.
            if (MojModul::ZaokruziIznos(Money::fromDouble(v.ulaz), 2) == Money())
                v.nabCena = v.cena;
            else
                v.nabCena = Money::fromDouble(
                    MojModul::ZaokruziIznos(rs->value(QStringLiteral("VrUlazaNab")), 2).toDouble() / v.ulaz);
            knjiga.insert(kljuc(rs->value(QStringLiteral("Objekat")).toString(),
                                rs->value(QStringLiteral("Artikal")).toString()),
                          v);
        }
    }

    // Every row of the list takes the values of its location and item.
    QList<QPair<QString, bool>> polja;  // column, taken from the ledger
    // A column exists in the work table only if its option is on, so these tests repeat the flags
    // of koloneVrednosti; naming an absent column would make the UPDATE fail.
    if (o.kolone[KolNabCena] && !o.sorvinaj)
        polja << qMakePair(QStringLiteral("NabCena"), true);
    if (o.kolone[KolCena] && !o.sorvinaj)
        polja << qMakePair(QStringLiteral("Cena"), true);
    if (o.kolone[KolZalihe])
        polja << qMakePair(QStringLiteral("Zalihe"), true);
    if (o.kolone[KolVrednost])
        polja << qMakePair(QStringLiteral("Iznos"), true);
    if (polja.isEmpty())
        return true;
    QStringList set;
    for (const auto& p : polja)
        set << p.first + QStringLiteral(" = ?");
    // Ulaz and Izlaz exist in every work table but are filled only along with the quantity. A NULL
    // bound here leaves the value the row already has.
    if (o.kolone[KolZalihe])
        set << QStringLiteral("Ulaz = COALESCE(?, Ulaz)") << QStringLiteral("Izlaz = COALESCE(?, Izlaz)");
    // Must name the same item code that the chosen ledger read used as its key, or no row would
    // find its values.
    const QString kljucKolona = o.sorvinaj ? QStringLiteral("Sifra") : QStringLiteral("Artikal");
    QSqlQuery redovi;
    if (!m_con.select(redovi, QStringLiteral("SELECT Id, Objekat, %1 FROM %2 ORDER BY Id").arg(kljucKolona, radnaTabelaSql())))
        return false;
    // All new values are collected before the first write, so the table is not updated while it is
    // still being read.
    QList<QVariantList> izmene;
    while (redovi.next()) {
        const auto it = knjiga.constFind(kljuc(redovi.value(1).toString(), redovi.value(2).toString()));
        // A row without ledger entries up to the date gets zero for the quantity, prices and value
        // being updated, rather than keeping today's figures.
        const bool ima = it != knjiga.constEnd();
        QVariantList v;
        // The values follow the order of the SET list: first the columns in polja, then Ulaz and
        // Izlaz, and the Id for the WHERE last.
        for (const auto& p : polja) {
            if (p.first == QLatin1String("NabCena"))
                v << QVariant::fromValue(ima ? it->nabCena : Money());
            else if (p.first == QLatin1String("Cena"))
                v << QVariant::fromValue(ima ? it->cena : Money());
            else if (p.first == QLatin1String("Zalihe"))
                v << (ima ? it->stanje : 0.0);
            else
                v << QVariant::fromValue(ima ? it->saldo : Money());
        }
        if (o.kolone[KolZalihe])
            v << (ima ? QVariant(it->ulaz) : QVariant()) << (ima ? QVariant(it->izlaz) : QVariant());
        v << redovi.value(0);
        izmene << v;
    }
    redovi.finish();
    // All updates share one transaction, committed only after the last row has been written.
    ado::Transaction t(m_con);
    // One statement prepared once for every row: the list may hold tens of
    // thousands of them.
    ado::PreparedStatement upis(
        m_con, QStringLiteral("UPDATE %1 SET %2 WHERE Id = ?").arg(radnaTabelaSql(), set.join(QStringLiteral(", "))));
    for (const QVariantList& v : izmene)
        if (!upis.run(v))
            return false;
    const bool kraj = t.commit();
    return kraj;
}

// Gives the totals of the whole selection. Without a price column there is nothing to value, and
// the call succeeds with imaZbir false.
bool LagerLista::zbirovi(const LagerOpcije& o, LagerRezultat& r)
{
    r.imaZbir = false;
    if (!o.kolone[KolCena] && !o.kolone[KolNabCena])
        return true;
    QSqlQuery q;
    bool ok = false;
    if (o.Dan) {
        // A column that was not chosen is replaced by a constant 0, so that count, value and
        // purchase value stay at positions 0, 1 and 2. Each row is rounded before summing: 3
        // pieces at 12.50 add 37.50.
        QString sql = QStringLiteral("SELECT COUNT(*) AS Br");
        sql += o.kolone[KolCena] ? QStringLiteral(", SUM(round_he(Cena * Zalihe, 4)) AS Iznos") : QStringLiteral(", 0 AS Iznos");
        sql += o.kolone[KolNabCena] ? QStringLiteral(", SUM(round_he(NabCena * Zalihe, 4)) AS IznosNab")
                                    : QStringLiteral(", 0 AS IznosNab");
        // Without the quantity column the list keeps no quantity to value.
        if (!o.kolone[KolZalihe])
            sql = QStringLiteral("SELECT COUNT(*) AS Br, 0 AS Iznos, 0 AS IznosNab");
        ok = m_con.select(q, sql + QStringLiteral(" FROM ") + radnaTabelaSql());
    } else {
        // Joining Artikli is enough, since the conditions refer to no columns but those of Stanje
        // and Artikli. The count is of stock rows, so an item held at two locations counts twice
        // even where the merged list shows it once.
        ok = m_con.select(q,
                          QStringLiteral("SELECT COUNT(Stanje.Sifra) AS Br, SUM(%1) AS Iznos, SUM(%2) AS IznosNab "
                                         "FROM Stanje LEFT JOIN Artikli ON Stanje.Sifra = Artikli.Sifra WHERE ")
                                      .arg(kVrednost, kNabavnaVrednost)
                              + UslovObjekta + UslovArtikla,
                          parametriObjekta + parametriArtikla);
    }
    if (!ok)
        return false;
    if (q.next()) {
        r.imaZbir = true;
        r.broj = q.value(0).toLongLong();
        // The direct query computes both sums whatever is shown, so the sum of a price column that
        // was not chosen is set to zero here.
        r.iznos = o.kolone[KolCena] ? MojModul::NzIznos(q.value(1)) : Money();
        r.iznosNab = o.kolone[KolNabCena] ? MojModul::NzIznos(q.value(2)) : Money();
    }
    return true;
}

// Returns false if the list could not be read; an empty list is a success. The result is reset
// first, so nothing of an earlier run remains in it.
bool LagerLista::Selektuj(const LagerOpcije& o, LagerRezultat& r)
{
    r = LagerRezultat{};
    bool cenaSaPdv = false;
    pripremiUslove(o, cenaSaPdv);
    const QString filter = QStringLiteral(" WHERE ") + UslovObjekta + UslovArtikla;
    const QVariantList v = parametriObjekta + parametriArtikla;
    const QString pocetak = lista(kolonePocetka(false));
    const QString pak = lista(kolonePaketa(o.omra));
    const QString dodatak = QStringLiteral(
        "Kategorije.Kategorija, Kategorije.Ime AS KategorijaIme, Artikli.Tarifa, Tarife.ZbirnaStopa");
    // The value columns bring their own trailing comma, and none at all when no value column is
    // chosen, so the text that follows joins correctly in both cases.
    const auto vrednosti = [&](bool zbirno) {
        const QString s = lista(koloneVrednosti(o, zbirno, cenaSaPdv));
        return s.isEmpty() ? s : s + QStringLiteral(", ");
    };
    auto rs = std::make_shared<ado::Recordset>();
    bool ok = false;
    if (o.Dan) {
        // As of a date the list is per location whatever "Zbirno" says: the
        // ledger's values belong to one location each.
        if (!napraviRadnuTabelu(o, filter))
            return false;
        // The table is opened only after vrednostiNaDan has succeeded, since a static cursor would
        // not show later updates.
        naredba = QStringLiteral("SELECT * FROM %1 ORDER BY Id").arg(radnaTabelaSql());
        if (!vrednostiNaDan(o))
            return false;
        ok = rs->open(naredba, m_con, ado::CursorType::Static, ado::LockType::ReadOnly);
    } else {
        if (!o.Zbirno) {
            naredba = QStringLiteral("SELECT %1, %2, %3%4%5%6 ORDER BY Artikli.Artikal, Stanje.Objekat")
                          .arg(lista(kolonePocetka(true)), pak, vrednosti(false), dodatak, kSpoj, filter);
        } else if (o.LagerKategorije) {
            // Tested before LagerGrupe, so categories win when both are set. A row is one category
            // within one item group, and a category used in two groups appears twice. The join to
            // Grupe directly follows the trailing space of kSpoj.
            naredba = QStringLiteral("SELECT Kategorije.Kategorija AS Artikal, Kategorije.Ime AS NazivArtikla, "
                                     "Grupe.Kategorija, Grupe.Ime AS KategorijaIme, %1'D' AS Zbirno%2"
                                     "LEFT JOIN Kateg2 Grupe ON Artikli.Grupa = Grupe.Kategorija%3 "
                                     "GROUP BY Grupe.Kategorija, Grupe.Ime, Kategorije.Kategorija, Kategorije.Ime "
                                     "ORDER BY Kategorije.Kategorija")
                          .arg(vrednosti(true), kSpoj, filter);
        } else if (!o.LagerGrupe) {
            // Every column that is not aggregated must be repeated in GROUP BY. An item with 5
            // pieces at one location and 7 at another becomes one row with 12.
            naredba = QStringLiteral("SELECT %1, %2, %3%4%5%6 GROUP BY %7, %8, Kategorije.Kategorija, Kategorije.Ime, "
                                     "Artikli.Tarifa, Tarife.ZbirnaStopa ORDER BY Artikli.Artikal")
                          .arg(pocetak, pak, vrednosti(true), dodatak, kSpoj, filter, izrazi(kolonePocetka(false)),
                               izrazi(kolonePaketa(o.omra)));
        } else {
            // Works on a copy in which the alias Kategorije stands for the item's group instead of
            // its category, so the same column names can be used for the group list.
            QString spoj = kSpoj;
            spoj.replace(QStringLiteral("Kateg4 Kategorije ON Artikli.Kategorija"), QStringLiteral("Kateg2 Kategorije ON Artikli.Grupa"));
            naredba = QStringLiteral("SELECT Kategorije.Kategorija AS Artikal, Kategorije.Ime AS NazivArtikla, "
                                     "Kategorije.Kategorija, Kategorije.Ime AS KategorijaIme, %1'D' AS Zbirno%2%3 "
                                     "GROUP BY Kategorije.Kategorija, Kategorije.Ime ORDER BY Kategorije.Kategorija")
                          .arg(vrednosti(true), spoj, filter);
        }
        ok = uzPoglede([&] { return rs->open(naredba, m_con, ado::CursorType::Static, ado::LockType::ReadOnly, v); });
    }
    if (!ok)
        return false;
    r.rs = rs;
    // An empty list ends here, without running the totals query.
    if (rs->bof() || rs->eof())
        return true;
    // Totals are an addition to the list: if they fail, the error is cleared and the rows are
    // still returned, marked as having no totals.
    if (!zbirovi(o, r)) {
        m_con.clearErrors();
        r.imaZbir = false;
    }
    return true;
}

} // namespace vrk::goods
