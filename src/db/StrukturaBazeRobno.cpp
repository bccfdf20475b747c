// The goods ledger of 2013: every ledger line gets its tariff, its price
// with VAT and a purchase value, filled from the documents it came from, and
// the trade book is fed from the ledger by its views and copies.
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/StrukturaBaze.h"
#include "db/TradeBookCopy.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtSql/QSqlQuery>

namespace vrk::db {

namespace {

const QString kNaslov = QStringLiteral("Promena Strukture baze podataka");

const QString kPitanje2013 = QStringLiteral(
    "OBAVEZNA JE Promena strukture baze podataka za dalji normalan rad programa. Ova operacija može da potraje pa "
    "sačekajte dok ne dobijete poruku da je izmena završena. Preporučuje se da se ovo radi na serveru zbog brzine.");
const QString kPitanjeRanije = QStringLiteral(
    "Ako radite knjiženja u robnom za ovu godinu OBAVEZNA je Promena strukture baze podataka za dalji normalan rad "
    "programa. Ova operacija može da potraje pa sačekajte dok ne dobijete poruku da je izmena završena. Preporučuje se "
    "da se ovo radi na serveru zbog brzine.");

// Does an index of the table start with these columns (in this order)?
bool hasLeadingIndex(ado::Connection& con, const QString& table, const QStringList& columns)
{
    QSqlQuery q;
    if (con.dialect() == ado::Dialect::Postgres) {
        QStringList tests;
        for (int i = 0; i < columns.size(); ++i)
            tests << QStringLiteral("(SELECT lower(attname) FROM pg_attribute WHERE attrelid = c.oid AND attnum = i.indkey[%1]) = '%2'")
                         .arg(i)
                         .arg(columns.at(i).toLower());
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
                                           "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                           "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND i.indnatts >= %1 AND ")
                                .arg(columns.size())
                            + tests.join(QStringLiteral(" AND "));
        return con.scalar(sql, {table}).toInt() > 0;
    }
    if (!con.select(q, QStringLiteral("SELECT name FROM pragma_index_list(?)"), {table}))
        return false;
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString();
    for (const QString& ix : std::as_const(indexes)) {
        if (!con.select(q, QStringLiteral("SELECT lower(name) FROM pragma_index_info(?) ORDER BY seqno"), {ix}))
            continue;
        QStringList have;
        while (q.next())
            have << q.value(0).toString();
        if (have.size() >= columns.size()) {
            bool same = true;
            for (int i = 0; i < columns.size(); ++i)
                same = same && have.at(i) == columns.at(i).toLower();
            if (same)
                return true;
        }
    }
    return false;
}

// The statements of the pass wait as long as they need: a large ledger is
// not cut off halfway.
class NoTimeout
{
public:
    explicit NoTimeout(ado::Connection& con) : m_con(con), m_old(con.commandTimeout()) { con.setCommandTimeout(0); }
    ~NoTimeout() { m_con.setCommandTimeout(m_old); }

private:
    ado::Connection& m_con;
    int m_old;
};

} // namespace

bool StrukturaBaze::robnoGreska(const QString& why)
{
    m_greska = why.isEmpty() ? QStringLiteral("Nepoznata greška baze podataka.") : why;
    vrk::showMessage(QStringLiteral("GREŠKA kod Promena strukture baze podataka ") + m_greska,
                     vrk::MsgOkOnly | vrk::MsgInformation, kNaslov);
    PrikaziGreskuUStatusu(QStringLiteral("GREŠKA KOD izmene strukture Robnog: ") + m_greska);
    MojModul::PrijaviGresku(QStringLiteral("Robno2013"), 0, m_greska, true, false, &m_con);
    return false;
}

// An upgraded ledger keeps its views current: a missing one is made, and a
// retail view of the older definition (without TmpTest) is replaced.
bool StrukturaBaze::osveziKepuView()
{
    const bool vp = catalogHasRelation(m_con, kepuViewName(false), RelationKind::View);
    const bool mp = catalogHasRelation(m_con, kepuViewName(true), RelationKind::View);
    const bool staro = mp && !MojModul::PostojiPolje(catalogColumns(m_con, kepuViewName(true)), QStringLiteral("TmpTest"));
    if (vp && mp && !staro)
        return true;
    ado::Transaction tr(m_con);
    QString why;
    if (!tr.isActive() || (!vp && !kreirajKepuView(m_con, false, &why)) || ((!mp || staro) && !kreirajKepuView(m_con, true, &why))
        || !tr.commit()) {
        m_greska = why.isEmpty() ? m_con.lastErrorText() : why;
        return false;
    }
    return true;
}

// A join on the posting key and line number over a table without an index
// on them would read the table once for every ledger line: such a table gets
// one for the pass, dropped again before the pass commits.
bool StrukturaBaze::privremeniIndeks(const QString& table, QStringList& privremeniIndeksi)
{
    const QStringList key{QStringLiteral("Protokol"), QStringLiteral("RedBroj")};
    if (hasLeadingIndex(m_con, table, key))
        return true;
    const QString name = QStringLiteral("Tmp2013_") + table;
    if (!exec(createIndexSql(table, IndexDef{name, key, false}, m_con.dialect())))
        return false;
    privremeniIndeksi << name;
    return true;
}

// Ledger lines take the tariff (and rate) of the source line with the same
// posting key and line number; lines without one keep theirs.  A source
// table the firm never had has nothing to give.
bool StrukturaBaze::prenesiTarife(const QString& izvor, bool saStopom, QStringList& privremeniIndeksi)
{
    if (!hasTable(izvor))
        return true;
    if (!privremeniIndeks(izvor, privremeniIndeksi))
        return false;
    return exec(QStringLiteral("UPDATE RobnoStavke AS rs SET Tarifa = k.Tarifa%1 FROM %2 AS k "
                               "WHERE k.Protokol = rs.Protokol AND k.RedBroj = rs.RedBroj")
                    .arg(saStopom ? QStringLiteral(", Stopa = k.Stopa") : QString(), izvor));
}

bool StrukturaBaze::robnoKoraci(QStringList& privremeniIndeksi)
{
    const auto d = m_con.dialect();
    OnStatus(QStringLiteral("Dodajem polje Tarifa u RobnoStavke"));
    // The defaults give the lines already there 0, which the fills below
    // replace where a line has a value.
    for (const ColumnDef& c : {ColumnDef::text(QStringLiteral("Tarifa"), 4),
                               ColumnDef::money(QStringLiteral("IznosNab")).byDefault(0),
                               ColumnDef::money(QStringLiteral("CenaSaPdv")).byDefault(0)})
        if (!hasColumn(QStringLiteral("RobnoStavke"), c.name) && !exec(addColumnSql(QStringLiteral("RobnoStavke"), c, d)))
            return false;
    if (!exec(QStringLiteral("UPDATE Artikli SET Tarifa = 'P1' WHERE Tarifa IS NULL")))
        return false;
    if (!privremeniIndeks(QStringLiteral("RobnoStavke"), privremeniIndeksi))
        return false;

    OnStatus(QStringLiteral("Ažuriranje Kalkulacija Maloprodaje"));
    if (!prenesiTarife(QStringLiteral("KalkMp"), false, privremeniIndeksi))
        return false;
    OnStatus(QStringLiteral("Ažuriranje Kalkulacija VP"));
    if (!prenesiTarife(QStringLiteral("Kalk"), false, privremeniIndeksi)
        || !prenesiTarife(QStringLiteral("Racun"), false, privremeniIndeksi))
        return false;

    // Till lines have a rate only: the rates of the time name their tariff.
    OnStatus(QStringLiteral("Ažuriranje Računa iz Maloprodaje"));
    if (hasTable(QStringLiteral("Izlaz"))) {
        if (!hasColumn(QStringLiteral("Izlaz"), QStringLiteral("Tarifa"))
            && !exec(addColumnSql(QStringLiteral("Izlaz"), ColumnDef::text(QStringLiteral("Tarifa"), 4), d)))
            return false;
        for (const char* s : {"UPDATE Izlaz SET Tarifa = 'P1' WHERE Tarifa IS NULL AND Stopa = 17",
                              "UPDATE Izlaz SET Tarifa = 'P2' WHERE Tarifa IS NULL AND Stopa = 7",
                              "UPDATE Izlaz SET Tarifa = '0' WHERE Tarifa IS NULL AND Stopa = 0"})
            if (!exec(QLatin1String(s)))
                return false;
        if (!prenesiTarife(QStringLiteral("Izlaz"), false, privremeniIndeksi))
            return false;
    }

    OnStatus(QStringLiteral("Ažuriranje Nivelacija"));
    if (!prenesiTarife(QStringLiteral("Nivel"), true, privremeniIndeksi))
        return false;
    OnStatus(QStringLiteral("Ažuriranje Nivelacija MP"));
    if (!prenesiTarife(QStringLiteral("NivelMP"), true, privremeniIndeksi))
        return false;

    // Count lines take the tariff of their item and its rate.
    OnStatus(QStringLiteral("Ažuriranje Popisa"));
    if (hasTable(QStringLiteral("Popis"))) {
        if (!exec(QStringLiteral("UPDATE Popis AS k SET Tarifa = a.Tarifa, Stopa = t.ZbirnaStopa "
                                 "FROM Artikli AS a INNER JOIN Tarife AS t ON t.Tarifa = a.Tarifa "
                                 "WHERE a.Sifra = k.Sifra AND (t.ZbirnaStopa <> k.Stopa OR k.Tarifa IS NULL)")))
            return false;
        if (!prenesiTarife(QStringLiteral("Popis"), true, privremeniIndeksi))
            return false;
    }

    // A document made from another (Protokol1) carries that one's tariffs,
    // line by line.
    if (!exec(QStringLiteral("UPDATE RobnoStavke AS rs0 SET Tarifa = pren.Tarifa, Stopa = pren.Stopa FROM ("
                             "SELECT r.Protokol1, rs.RedBroj, rs.Tarifa, rs.Stopa FROM Robno AS r "
                             "INNER JOIN RobnoStavke AS rs ON r.Protokol = rs.Protokol WHERE r.Protokol1 <> 0) AS pren "
                             "WHERE rs0.Protokol = pren.Protokol1 AND rs0.RedBroj = pren.RedBroj")))
        return false;

    OnStatus(QStringLiteral("Ažuriranje Tarifa u RobnoStavke"));
    if (!exec(QStringLiteral("UPDATE RobnoStavke AS k SET Tarifa = a.Tarifa, Stopa = t.ZbirnaStopa "
                             "FROM Artikli AS a INNER JOIN Tarife AS t ON t.Tarifa = a.Tarifa "
                             "WHERE a.Sifra = k.Sifra AND k.Tarifa IS NULL")))
        return false;

    // Shop prices include VAT; wholesale prices get the line's rate, to the
    // cent; elsewhere, and where there is no rate, the price as it is.
    OnStatus(QStringLiteral("Ažuriranje Cena sa PDV u RobnoStavke"));
    if (!exec(QStringLiteral("UPDATE RobnoStavke SET CenaSaPdv = CASE WHEN Objekat IN (SELECT o.Objekat FROM Objekat AS o "
                             "WHERE o.Tip = 2) THEN COALESCE(round_he(ProdCena * (1 + Stopa / 100), 2), ProdCena) "
                             "ELSE ProdCena END")))
        return false;
    // Wholesale locations kept at purchase prices hold the value-only amount
    // as a purchase value.
    OnStatus(QStringLiteral("Ažuriranje Iznosa u RobnoStavke"));
    if (!exec(QStringLiteral("UPDATE RobnoStavke SET IznosNab = COALESCE(IznosUlaz, 0), IznosUlaz = 0 WHERE Objekat IN "
                             "(SELECT o.Objekat FROM Objekat AS o WHERE o.Tip = 2 AND o.TipCene = 1)")))
        return false;

    if (m_godina.toInt() > 2012) {
        OnStatus(QStringLiteral("Kreiranje Procedura za EV, EM i ETU"));
        QString why;
        if (!kreirajKepuView(m_con, false, &why) || !kreirajKepuView(m_con, true, &why)) {
            m_con.addError(ado::AdoError::make(ado::ErrorKind::Other, why));
            return false;
        }
        registerTradeBookProcedures();
        OnStatus(QStringLiteral("Ažuriranje VrstaPromena"));
        if (!exec(QStringLiteral("UPDATE VrstePromena SET KnjigaTK = 1 WHERE Promena > 119 AND Promena < 140"))
            || !exec(QStringLiteral("UPDATE Objekat SET KnjigaTK = 1 WHERE Tip = 2")))
            return false;
    }
    return true;
}

bool StrukturaBaze::Robno2013()
{
    m_greska.clear();
    if (!hasTable(QStringLiteral("Robno")))
        return false;
    if (!hasTable(QStringLiteral("RobnoStavke")))
        return robnoGreska(QStringLiteral("Tabela RobnoStavke ne postoji."));
    if (hasColumn(QStringLiteral("RobnoStavke"), QStringLiteral("Tarifa"))) {
        if (!osveziKepuView())
            return robnoGreska(m_greska);
        m_odgovor = vrk::MsgYes;
        return false;
    }
    // Asked before the transaction begins: no lock is held while the user decides.
    const bool obavezno = m_godina.toInt() >= 2013;
    m_odgovor = vrk::showMessage(obavezno ? kPitanje2013 : kPitanjeRanije,
                                 vrk::MsgYesNo | vrk::MsgQuestion | (obavezno ? 0 : vrk::MsgDefaultButton2), kNaslov);
    if (m_odgovor != vrk::MsgYes)
        return false;

    // All or nothing: a pass that stopped halfway would count as done at the
    // next opening, and a repeated move of the purchase values would empty them.
    QStringList privremeniIndeksi;
    QString why;
    bool ok = false;
    {
        ado::Transaction tr(m_con);
        if (tr.isActive()) {
            NoTimeout bezRoka(m_con);
            ok = robnoKoraci(privremeniIndeksi);
            for (const QString& ix : std::as_const(privremeniIndeksi))
                ok = ok && exec(QStringLiteral("DROP INDEX ") + ix);
            if (ok && !tr.commit())
                ok = false;
        }
        if (!ok) {
            why = m_con.lastErrorText();
            tr.rollback();
        }
    }
    if (!ok)
        return robnoGreska(why);
    vrk::showMessage(QStringLiteral("ZAVRŠENA JE Promena strukture baze podataka "), vrk::MsgOkOnly | vrk::MsgInformation,
                     kNaslov);
    ZavrsiStatus(QStringLiteral("ZAVRŠENA IZMENA STRUKTURE Robno Stavke"));
    return true;
}

} // namespace vrk::db
