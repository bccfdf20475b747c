// The goods ledger read back: the stock card of one item at a location (a
// row per document line) or the warehouse state of a location or of a
// group of locations (a row per item), over a date range, left in the
// engine's Recordset.  The state's location may also be "S" (every
// location), "VP" (the warehouses), "MP" (the shops) or a comma list.  One
// query on both databases and no work table, so two workstations may ask
// at once.
#include "goods/posting/clsRobno.h"

#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace vrk::goods {

namespace {

// Groups of locations the lists offer beside single codes.
const QString kSviMagacini = QStringLiteral("r.Objekat IN (SELECT o.Objekat FROM Objekat o WHERE o.Tip IN (2, 51, 52, 53))");
// The lists' wholesale: the warehouses proper, without consignment ones.
const QString kVeleprodaja = QStringLiteral("r.Objekat IN (SELECT o.Objekat FROM Objekat o WHERE o.Tip = 2)");
const QString kSveProdavnice = QStringLiteral("r.Objekat IN (SELECT o.Objekat FROM Objekat o WHERE o.Tip = 3)");
// The warehouses' lines of delivery notes to another warehouse, and every
// other warehouse line: together they make the all-warehouses state.
const QString kDostavnice = QStringLiteral("r.Promena IN (130, 137)");
const QString kBezDostavnica = QStringLiteral("COALESCE(r.Promena, 0) NOT IN (130, 137)");

QString kartica(bool poNabavnoj, bool poPartneru, bool bezProtokola, bool artikliDokumenta = false)
{
    // A location kept at purchase price values its inputs at that price.
    // The card's values are per line and only shown or walked: they are
    // left to the reader's rounding, which keeps a long card quick.
    const QString vrUlaza = poNabavnoj ? QStringLiteral("COALESCE(rs.Ulaz, 0) * COALESCE(rs.NabCena, 0)")
                                       : QStringLiteral("COALESCE(rs.Ulaz, 0) * COALESCE(rs.Cena, 0)");
    return QStringLiteral(
               "SELECT rs.Protokol, rs.RedBroj, r.Objekat, a.Artikal, a.NazivArtikla AS Naziv, a.Jm, r.Datum, r.Dokument, "
               "COALESCE(r.Partner, '') || ' ' || COALESCE(p.NazivFirme, '') AS Partner, "
               "COALESCE(rs.Ulaz, 0) AS Ulaz, COALESCE(rs.Izlaz, 0) AS Izlaz, rs.Cena, rs.ProdCena, rs.NabCena, "
               "%1 + COALESCE(rs.IznosUlaz, 0) AS VrUlaza, "
               "COALESCE(rs.Izlaz, 0) * COALESCE(rs.Cena, 0) + COALESCE(rs.IznosIzlaz, 0) AS VrIzlaza, "
               "COALESCE(rs.Ulaz, 0) * COALESCE(rs.Cena, 0) "
               "- COALESCE(rs.Izlaz, 0) * COALESCE(rs.Cena, 0) AS Saldo, "
               "COALESCE(rs.Ulaz, 0) - COALESCE(rs.Izlaz, 0) AS Stanje, r.U_Objekat AS u_obj, "
               "rs.Sifra, a.Barkod, a.Kategorija, a.Grupa, a.ISBN AS KatBroj, "
               "COALESCE(rs.Ulaz, 0) * COALESCE(rs.ProdCena, 0) AS PVrUlaza, "
               "COALESCE(rs.Izlaz, 0) * COALESCE(rs.ProdCena, 0) AS PVrIzlaza, "
               "(COALESCE(rs.Ulaz, 0) - COALESCE(rs.Izlaz, 0)) * COALESCE(rs.ProdCena, 0) AS PSaldo, "
               "COALESCE(rs.Ulaz, 0) * COALESCE(rs.NabCena, 0) AS VrUlazaNab, "
               "COALESCE(rs.Izlaz, 0) * COALESCE(rs.NabCena, 0) AS VrIzlazaNab, "
               "(COALESCE(rs.Ulaz, 0) - COALESCE(rs.Izlaz, 0)) * COALESCE(rs.NabCena, 0) AS SaldoNab "
               "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
               "INNER JOIN Artikli a ON a.Sifra = rs.Sifra LEFT JOIN Partneri p ON p.Partner = r.Partner "
               "WHERE r.Objekat = ? AND %3 AND r.Datum >= ? AND r.Datum < ?%2%5 "
               "ORDER BY %4r.Datum, r.Promena, r.Dokument, rs.Protokol, rs.RedBroj")
        .arg(vrUlaza, poPartneru ? QStringLiteral(" AND r.Partner LIKE ?") : QString(),
             artikliDokumenta ? QStringLiteral("rs.Sifra IN (SELECT d.Sifra FROM RobnoStavke d WHERE d.Protokol = ?)")
                              : QStringLiteral("a.Artikal = ?"),
             artikliDokumenta ? QStringLiteral("rs.Sifra, ") : QString(),
             bezProtokola ? QStringLiteral(" AND r.Protokol <> ?") : QString());
}

// Inputs and outputs of each location and item, each with its latest line
// (by date, key and line): the price, partner and purchase price the state
// shows come from there.
//
// One pass groups the lines.  A line that is no input has no input
// quantity or amount, so the sums over every line are the inputs' sums (and
// likewise the outputs'); a location and item none of whose lines is either
// is no row.  The latest input and output are found as the greatest of a
// text key per line: the date, then the document's key and the line's
// number at fixed width, which the row's own line is read back by.  On the
// embedded database the date is its text, closed by a character below every
// printable one so that a day without a time sorts before the same day with
// one, as the dates themselves sort.
QString stanjeMagacina(const QString& objekti, ado::Dialect dialect)
{
    const bool sqlite = dialect == ado::Dialect::Sqlite;
    const QString kljuc = sqlite ? QStringLiteral("r.Datum || char(1) || printf('%012d%08d', rs.Protokol, rs.RedBroj)")
                                 : QStringLiteral("to_char(r.Datum, 'YYYYMMDD') || lpad(CAST(rs.Protokol AS text), 12, '0') "
                                                  "|| lpad(CAST(rs.RedBroj AS text), 8, '0')");
    const QString poslednji = sqlite ? QStringLiteral("MAX(CASE WHEN %1 = 1 THEN k END)")
                                     : QStringLiteral("MAX(CASE WHEN %1 = 1 THEN k END COLLATE \"C\")");
    // The line a key names.
    const QString linija = QStringLiteral(
        "LEFT JOIN RobnoStavke %1 ON %1.Protokol = CAST(SUBSTR(g.%2, LENGTH(g.%2) - 19, 12) AS INTEGER) "
        "AND %1.RedBroj = CAST(SUBSTR(g.%2, LENGTH(g.%2) - 7, 8) AS INTEGER) ");
    return QStringLiteral(
               "WITH l AS (SELECT r.Objekat, rs.Sifra, %2 AS k, "
               "COALESCE(rs.Ulaz, 0) AS Ulaz, COALESCE(rs.Izlaz, 0) AS Izlaz, COALESCE(rs.IznosUlaz, 0) AS IznosUlaz, "
               "COALESCE(rs.IznosIzlaz, 0) AS IznosIzlaz, COALESCE(rs.Cena, 0) AS Cena, "
               "COALESCE(rs.ProdCena, 0) AS ProdCena, COALESCE(rs.NabCena, 0) AS NabCena "
               "FROM RobnoStavke rs INNER JOIN Robno r ON r.Protokol = rs.Protokol "
               "WHERE %1 AND r.Datum >= ? AND r.Datum < ?), "
               "o AS (SELECT l.*, CASE WHEN Ulaz <> 0 OR IznosUlaz <> 0 THEN 1 ELSE 0 END AS jeUlaz, "
               "CASE WHEN Izlaz <> 0 OR IznosIzlaz <> 0 THEN 1 ELSE 0 END AS jeIzlaz FROM l), "
               "g AS (SELECT Objekat, Sifra, %3 AS ku, %4 AS ki, "
               "SUM(Ulaz) AS Ulaz, SUM(round_he(Ulaz * Cena, 4) + IznosUlaz) AS VrUlaza, "
               "SUM(round_he(Ulaz * NabCena, 4)) AS VrUlazaNab, SUM(round_he(Ulaz * ProdCena, 4)) AS PVrUlaza, "
               "SUM(Izlaz) AS Izlaz, SUM(round_he(Izlaz * Cena, 4) + IznosIzlaz) AS VrIzlaza, "
               "SUM(round_he(Izlaz * NabCena, 4)) AS VrIzlazaNab, SUM(round_he(Izlaz * ProdCena, 4)) AS PVrIzlaza "
               "FROM o GROUP BY Objekat, Sifra HAVING MAX(jeUlaz) = 1 OR MAX(jeIzlaz) = 1), "
               "x AS (SELECT g.Objekat, g.Sifra, ru.Partner, "
               "CASE WHEN g.Izlaz < 0 THEN COALESCE(si.ProdCena, 0) ELSE COALESCE(su.Cena, 0) END AS Cena, "
               "g.Ulaz, g.Izlaz, g.VrUlaza, g.VrUlazaNab, g.VrIzlaza, g.VrIzlazaNab, g.PVrUlaza, g.PVrIzlaza, "
               "COALESCE(su.NabCena, 0) AS NabCena FROM g %5LEFT JOIN Robno ru ON ru.Protokol = su.Protokol %6) "
               "SELECT x.Objekat, x.Sifra, a.Artikal, a.NazivArtikla AS Naziv, a.Jm AS JM, x.Partner, x.Cena, "
               "x.Ulaz, x.Izlaz, x.Ulaz - x.Izlaz AS Stanje, x.VrUlaza, x.VrUlazaNab, x.VrIzlaza, "
               "x.VrUlaza - x.VrIzlaza AS Saldo, a.Barkod, a.ISBN AS KatBroj, a.SifraKodDobavljaca, "
               "x.Cena AS ProdCena, a.Grupa, a.Kategorija, x.NabCena, x.VrIzlazaNab, "
               "x.VrUlazaNab - x.VrIzlazaNab AS SaldoNab, x.PVrUlaza, x.PVrIzlaza, x.PVrUlaza - x.PVrIzlaza AS PSaldo "
               "FROM x INNER JOIN Artikli a ON a.Sifra = x.Sifra ORDER BY x.Objekat, a.Artikal")
        .arg(objekti, kljuc, poslednji.arg(QStringLiteral("jeUlaz")), poslednji.arg(QStringLiteral("jeIzlaz")),
             linija.arg(QStringLiteral("su"), QStringLiteral("ku")), linija.arg(QStringLiteral("si"), QStringLiteral("ki")));
}

// A day as the bound of a date range.  The embedded database keeps dates
// as text, with or without a time; the bare day sorts before both forms.
QVariant dan(const ado::Connection& c, const QDate& d)
{
    if (c.dialect() == ado::Dialect::Sqlite)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    return d;
}

} // namespace

bool clsRobno::Kartica()
{
    ado::Connection& c = con();
    if (!c.ensureOpen() && !m_connectString.isEmpty())
        c.open(m_connectString);
    m_recordset.reset();
    const auto neuspeh = [this, &c](const QString& opis) {
        MojModul::PrijaviGresku(QStringLiteral("clsRobno.Kartica"), 0, opis, true, false, &c);
        c.clearErrors();
        m_recordset.reset();
        return false;
    };
    const QDate od = m_odDat.isValid() ? m_odDat : QDate(1900, 1, 1);
    const QDate doDana = (m_doDat.isValid() ? m_doDat : QDate(9999, 12, 30)).addDays(1);
    auto rs = std::make_shared<ado::Recordset>();

    if (!m_artikal.isEmpty()) {
        // The warehouses' common card is kept under "1101".
        const QString grupa = m_objekat.toLower();
        if (grupa == QLatin1String("mag") || grupa == QLatin1String("1101"))
            m_objekat = QStringLiteral("1101");
        else if (!m_obj || m_obj->objekat().compare(m_objekat, Qt::CaseInsensitive) != 0)
            setObjekat(m_objekat);
        const bool poNabavnoj = m_obj && m_obj->ObjekatOk && m_obj->TipCeneObj != 0
                                && m_obj->objekat().compare(m_objekat, Qt::CaseInsensitive) == 0;
        QVariantList v{m_objekat, m_artikal, dan(c, od), dan(c, doDana)};
        if (!m_partnerFilter.isEmpty())
            v << m_partnerFilter + u'%';
        if (m_bezProtokola != 0)
            v << m_bezProtokola;
        if (!rs->open(kartica(poNabavnoj, !m_partnerFilter.isEmpty(), m_bezProtokola != 0), c, ado::CursorType::Static,
                      ado::LockType::ReadOnly, v))
            return neuspeh(c.lastErrorText().isEmpty() ? rs->lastError().description : c.lastErrorText());
        m_recordset = std::move(rs);
        return true;
    }

    const QString grupa = m_objekat.toLower();
    QString objekti = QStringLiteral("r.Objekat = ?");
    QVariantList v;
    if (grupa == QLatin1String("mag"))
        objekti = kSviMagacini;
    else if (grupa == QLatin1String("magb"))
        objekti = kSviMagacini + QStringLiteral(" AND ") + kBezDostavnica;
    else if (grupa == QLatin1String("magd"))
        objekti = kSviMagacini + QStringLiteral(" AND ") + kDostavnice;
    else if (grupa == QLatin1String("prod"))
        objekti = kSveProdavnice;
    else if (grupa == QLatin1String("s"))
        objekti = QStringLiteral("r.Objekat IS NOT NULL");
    else if (grupa == QLatin1String("vp"))
        objekti = kVeleprodaja;
    else if (grupa == QLatin1String("mp"))
        objekti = kSveProdavnice;
    else if (m_objekat.contains(u',')) {
        // A list of codes, each bound: one read for the whole set.
        QStringList mesta;
        for (const QString& o : m_objekat.split(u',')) {
            mesta << QStringLiteral("?");
            v << o;
        }
        objekti = QStringLiteral("r.Objekat IN (%1)").arg(mesta.join(u','));
    } else
        v << m_objekat;
    if (m_bezProtokola != 0) {
        objekti += QStringLiteral(" AND r.Protokol <> ?");
        v << m_bezProtokola;
    }
    v << dan(c, od) << dan(c, doDana);
    if (!rs->open(stanjeMagacina(objekti, c.dialect()), c, ado::CursorType::Static, ado::LockType::BatchOptimistic, v))
        return neuspeh(c.lastErrorText().isEmpty() ? rs->lastError().description : c.lastErrorText());

    // Locations kept at purchase price show each item at its moving-average
    // purchase price as of the state's date.
    QHash<QString, int> tipCene;
    {
        QSqlQuery q;
        if (!c.select(q, QStringLiteral("SELECT Objekat, COALESCE(TipCene, 0) FROM Objekat")))
            return neuspeh(c.lastErrorText());
        while (q.next())
            tipCene.insert(q.value(0).toString(), q.value(1).toInt());
    }
    master::clsArtikal* art = nullptr;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString obj = rs->value(QStringLiteral("Objekat")).toString();
        if (tipCene.value(obj) != 1)
            continue;
        if (!art && !(art = master::napraviCArtikal()))
            return neuspeh(QStringLiteral("Nemoguce otvaranje tabele artikala"));
        if (art->Objekat() != obj)
            art->setObjekat(obj);
        art->mDod = m_doDat.isValid() ? m_doDat : QDate::currentDate();
        art->setSifra(rs->value(QStringLiteral("Sifra")).toInt());
        const QVariant cena = QVariant::fromValue(art->NabCena(obj, 0));
        if (!rs->setValue(QStringLiteral("Cena"), cena) || !rs->setValue(QStringLiteral("ProdCena"), cena)
            || !rs->update())
            return neuspeh(rs->lastError().description);
    }
    rs->moveFirst();
    m_recordset = std::move(rs);
    return false;
}

std::shared_ptr<ado::Recordset> clsRobno::KarticeDokumenta(qint32 protokol)
{
    ado::Connection& c = con();
    if (!m_obj || m_obj->objekat().compare(m_objekat, Qt::CaseInsensitive) != 0)
        setObjekat(m_objekat);
    const bool poNabavnoj = m_obj && m_obj->ObjekatOk && m_obj->TipCeneObj != 0;
    const QDate od = m_odDat.isValid() ? m_odDat : QDate(1900, 1, 1);
    const QDate doDana = (m_doDat.isValid() ? m_doDat : QDate(9999, 12, 30)).addDays(1);
    auto rs = std::make_shared<ado::Recordset>();
    if (!rs->open(kartica(poNabavnoj, false, false, true), c, ado::CursorType::Static, ado::LockType::ReadOnly,
                  {m_objekat, protokol, dan(c, od), dan(c, doDana)})) {
        MojModul::PrijaviGresku(QStringLiteral("clsRobno.Kartica"), 0,
                                c.lastErrorText().isEmpty() ? rs->lastError().description : c.lastErrorText(), true,
                                false, &c);
        c.clearErrors();
        return {};
    }
    return rs;
}

} // namespace vrk::goods
