/*
 * Supplies a copy with headers, lines and account rows from either a live bookkeeping or a
 * received package, in the same Slog form. The bookkeeping source reads lazily: headers on
 * request, all selected lines through one query that advances order by order, and the chart at the
 * first account lookup. Its lines must therefore be requested in the order of the headers. The
 * package source loads everything in its constructor and can be asked in any order.
 */
#include "exchange/orders/IzvorNaloga.h"

#include "db/NextNumbers.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"

#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::exchange {

namespace {

// Built once per result and shared by its rows through the pointer, so a row carries only its
// values.
std::shared_ptr<const QStringList> imenaPolja(const ado::Recordset& rs)
{
    auto imena = std::make_shared<QStringList>();
    for (int i = 0; i < rs.fieldCount(); ++i)
        *imena << rs.field(i).name();
    return imena;
}

// Rows are appended to r, which is not cleared; on failure r is untouched and the connection's
// error text goes to zasto.
bool procitaj(ado::Connection& con, const QString& sql, const QVariantList& vrijednosti, QList<Slog>& r,
              QString* zasto)
{
    ado::Recordset rs;
    if (!rs.open(sql, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrijednosti)) {
        if (zasto)
            *zasto = con.lastErrorText();
        return false;
    }
    const auto imena = imenaPolja(rs);
    const int n = int(imena->size());
    for (; !rs.eof(); rs.moveNext()) {
        Slog s{imena, {}};
        s.vrijednosti.reserve(n);
        for (int i = 0; i < n; ++i)
            s.vrijednosti << rs.value(i);
        r << s;
    }
    return true;
}

QString kljucKonta(const QVariant& v) { return v.toString().trimmed(); }

} // namespace

int Slog::indeks(const QString& ime) const
{
    if (!imena)
        return -1;
    for (int i = 0; i < imena->size(); ++i)
        if (imena->at(i).compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Slog::vrijednost(const QString& ime) const
{
    const int i = indeks(ime);
    // A missing column gives an invalid QVariant, and so does a row shorter than its name list,
    // because QList::value tolerates an index out of range.
    return i < 0 ? QVariant() : vrijednosti.value(i);
}

IzvorKnjigovodstvo::IzvorKnjigovodstvo(ado::Connection& con, const QString& tabela, const IzborNaloga& izbor)
    : m_con(con), m_tabela(tabela), m_izbor(izbor)
{
}

bool IzvorKnjigovodstvo::zaglavlja(QList<Slog>& r, QString* zasto)
{
    // A table name cannot be bound as a parameter, so the one put into the SQL is the name
    // checkedTable returns; for Promet the header table is PrometBr.
    const QString t = db::checkedTable(m_con, m_tabela + QStringLiteral("Br"));
    if (t.isEmpty()) {
        if (zasto)
            *zasto = QStringLiteral("Tabela %1Br ne postoji.").arg(m_tabela);
        return false;
    }
    QVariantList v;
    const QString uslov = m_izbor.uslov(v);
    return procitaj(m_con, QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY Nalog").arg(t, uslov), v, r, zasto);
}

IzvorKnjigovodstvo::~IzvorKnjigovodstvo() = default;

// Works as a merge with the headers over one forward-only query. With lines of orders 100, 100,
// 102, a call for "100" takes two rows and stops on 102, and the next call for "102" continues
// there. Asking again for "100" would find nothing.
bool IzvorKnjigovodstvo::stavke(const QString& nalog, QList<Slog>& r, QString* zasto)
{
    r.clear();
    if (!m_stavke) {
        const QString t = db::checkedTable(m_con, m_tabela);
        const QString tb = db::checkedTable(m_con, m_tabela + QStringLiteral("Br"));
        if (t.isEmpty() || tb.isEmpty()) {
            if (zasto)
                *zasto = QStringLiteral("Tabela %1 ne postoji.").arg(m_tabela);
            return false;
        }
        QVariantList v;
        // The same condition as for the headers, kinds included, so the lines belong to exactly
        // the orders that zaglavlja selects.
        const QString uslov = m_izbor.uslov(v);
        // The values as the database gives them: they go back into a
        // database, bound, without passing through a screen or a sum.  The
        // embedded database streams them; the server's client would lose a
        // streamed result to any other statement on the connection (the
        // chart's, a timer's while the window repaints), so there the
        // result is read whole.
        m_stavke = std::make_unique<QSqlQuery>();
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE Nalog IN (SELECT Nalog FROM %2 WHERE %3) "
                                           "ORDER BY Nalog, RedBroj")
                                .arg(t, tb, uslov);
        const bool ok = m_con.dialect() == ado::Dialect::Sqlite ? m_con.select(*m_stavke, sql, v)
                                                                : m_con.selectWhole(*m_stavke, sql, v);
        if (!ok) {
            if (zasto)
                *zasto = m_con.lastErrorText();
            // Dropping the failed query lets a later call run the select again instead of reading
            // from a result that never opened.
            m_stavke.reset();
            return false;
        }
        auto imena = std::make_shared<QStringList>();
        const QSqlRecord rec = m_stavke->record();
        for (int i = 0; i < rec.count(); ++i)
            *imena << rec.fieldName(i);
        m_imenaStavki = imena;
        m_kolonaNaloga = -1;
        for (int i = 0; i < imena->size(); ++i)
            if (imena->at(i).compare(QLatin1String("Nalog"), Qt::CaseInsensitive) == 0)
                m_kolonaNaloga = i;
        // Stands on the first row already; false for an empty result, and then each call returns
        // true with no lines.
        m_imaRed = m_stavke->next();
    }
    const int n = int(m_imenaStavki->size());
    // Lines of orders the copy passes over come first and are left.
    for (; m_imaRed; m_imaRed = m_stavke->next()) {
        const QString broj = m_stavke->value(m_kolonaNaloga).toString();
        // The comparison is by character code and case-sensitive, so skipping and stopping are
        // right only while ORDER BY Nalog delivers the numbers in that same order.
        const int poredak = broj.compare(nalog);
        if (poredak < 0)
            continue;
        // Leaves without advancing, so this row is still current when its own order is asked for.
        if (poredak > 0)
            break;
        Slog s{m_imenaStavki, {}};
        s.vrijednosti.reserve(n);
        for (int i = 0; i < n; ++i)
            s.vrijednosti << m_stavke->value(i);
        r << s;
    }
    return true;
}

std::optional<Slog> IzvorKnjigovodstvo::konto(const QString& konto)
{
    if (!m_kontaProcitana) {
        // Set before the read, so a failed read is not repeated for each account; lookups then
        // find nothing. When two rows have the same trimmed code, the later one replaces the
        // earlier.
        m_kontaProcitana = true;
        QList<Slog> sva;
        if (procitaj(m_con, QStringLiteral("SELECT * FROM KontniPlan ORDER BY Konto"), {}, sva, nullptr))
            for (const Slog& s : sva)
                m_konta.insert(kljucKonta(s.vrijednost(QStringLiteral("Konto"))), s);
    }
    const auto it = m_konta.constFind(konto.trimmed());
    return it == m_konta.cend() ? std::nullopt : std::optional(*it);
}

bool sloganiRowseta(const ado::XmlRowset& rs, QList<Slog>& r, int* red, QString* kolona)
{
    auto imena = std::make_shared<QStringList>();
    for (const auto& f : rs.fields)
        *imena << f.name;
    for (int i = 0; i < rs.rows.size(); ++i) {
        Slog s{imena, {}};
        for (int k = 0; k < rs.fields.size(); ++k) {
            QVariant v;
            // Stops at the first value that does not fit; complete rows before it are already in
            // r.
            if (!rs.typedValue(i, k, v)) {
                if (red)
                    *red = i + 1;
                if (kolona)
                    *kolona = rs.fields[k].name;
                return false;
            }
            s.vrijednosti << v;
        }
        r << s;
    }
    return true;
}

IzvorPaket::IzvorPaket(const ado::XmlRowset& zaglavlja, const ado::XmlRowset& stavke, const ado::XmlRowset& konta)
{
    // The package was checked when it was opened: every value fits its type.
    sloganiRowseta(zaglavlja, m_zaglavlja);
    QList<Slog> sve;
    sloganiRowseta(stavke, sve);
    // Lines are grouped under the order number exactly as written, without trimming, so a header
    // finds them only by the identical text. Account codes below are trimmed on both sides.
    for (const Slog& s : sve)
        m_stavke[s.vrijednost(QStringLiteral("Nalog")).toString()] << s;
    QList<Slog> kp;
    sloganiRowseta(konta, kp);
    for (const Slog& s : kp)
        m_konta.insert(kljucKonta(s.vrijednost(QStringLiteral("Konto"))), s);
}

QStringList IzvorPaket::stavkeBezZaglavlja() const
{
    QSet<QString> sa;
    for (const Slog& z : m_zaglavlja)
        sa.insert(z.vrijednost(QStringLiteral("Nalog")).toString());
    QStringList nalozi;
    for (auto it = m_stavke.cbegin(); it != m_stavke.cend(); ++it)
        if (!sa.contains(it.key()))
            nalozi << it.key();
    // QHash has no defined order, so sorting keeps the report the same from run to run. Three
    // lines of order 7 without a header come out as "7 (3 stavki)".
    std::sort(nalozi.begin(), nalozi.end());
    QStringList out;
    for (const QString& n : nalozi)
        out << QStringLiteral("%1 (%2 stavki)").arg(n).arg(m_stavke.value(n).size());
    return out;
}

bool IzvorPaket::zaglavlja(QList<Slog>& r, QString*)
{
    r = m_zaglavlja;
    return true;
}

bool IzvorPaket::stavke(const QString& nalog, QList<Slog>& r, QString*)
{
    // An order without lines gives an empty list and still counts as success.
    r = m_stavke.value(nalog);
    return true;
}

std::optional<Slog> IzvorPaket::konto(const QString& konto)
{
    const auto it = m_konta.constFind(konto.trimmed());
    return it == m_konta.cend() ? std::nullopt : std::optional(*it);
}

} // namespace vrk::exchange
