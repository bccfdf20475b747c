/*
 * Carries database rows between two connections by column name and judges single values on the
 * way. Values travel as a list parallel to the column names, and a Null is left out of inserts and
 * comparisons alike. Rows are read by key in chunks, then written by a single INSERT or through
 * cached prepared statements. What a typed read returned can be checked against a second, raw run
 * of the same query, to find a value that was lost. Failures come back as false, with the details
 * left on the connection.
 */
#include "exchange/transfer/KolonePrenosa.h"

#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/PreparedStatement.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>

#include <cmath>

namespace vrk::exchange {

namespace {

bool jeBroj(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return true;
    default:
        // Money is a registered custom type with a run-time id, so it cannot stand among the case
        // labels.
        return v.userType() == qMetaTypeId<Money>();
    }
}

bool jeDatum(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return true;
    // The embedded database keeps dates as ISO text.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    return v.typeId() == QMetaType::QString && iso.match(v.toString()).hasMatch();
}

} // namespace

bool nestalo(const QVariant& sirova, const QVariant& procitana)
{
    if (sirova.isNull() || !sirova.isValid())
        return false;
    if (procitana.isNull() || !procitana.isValid())
        return true;
    // A read into text or bytes keeps whatever the database held; only reads into other types are
    // examined further.
    switch (procitana.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: return false;
    default: break;
    }
    if (sirova.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = sirova.toString().trimmed().toDouble(&ok);
        const bool broj = procitana.typeId() != QMetaType::QDate && procitana.typeId() != QMetaType::QDateTime;
        return broj && !(ok && std::isfinite(d));
    }
    if (sirova.typeId() == QMetaType::Double || sirova.typeId() == QMetaType::Float)
        return !std::isfinite(sirova.toDouble());
    return false;
}

// The two runs are matched by row position alone, so the query must give its rows in the same
// order each time. The walk ends at the shorter of the two, and at the first loss.
bool prvaIzgubljena(ado::Connection& con, const QString& sql, const QVariantList& parametri, const QStringList& kolone,
                    const QList<QVariantList>& procitani, IzgubljenaVrednost& out,
                    const std::function<bool(qsizetype red, int kolona)>& nosi)
{
    out = {};
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, sql, parametri))
        return false;
    // Looked up once for all rows; a column the raw query does not return stays at -1 and is
    // skipped.
    QList<int> polozaji;
    for (const QString& k : kolone)
        polozaji << q.record().indexOf(k);
    for (qsizetype r = 0; r < procitani.size() && q.next(); ++r)
        for (int c = 0; c < kolone.size() && c < procitani[r].size(); ++c)
            if (polozaji[c] >= 0 && (!nosi || nosi(r, c)) && nestalo(q.value(polozaji[c]), procitani[r][c])) {
                out = {r, c, q.value(polozaji[c]).toString()};
                return true;
            }
    return true;
}

QStringList zajednickeKolone(ado::Connection& izvor, ado::Connection& cilj, const QString& tabela)
{
    const QStringList ciljne = db::catalogColumns(cilj, tabela);
    QStringList r;
    for (const QString& k : db::catalogColumns(izvor, tabela))
        for (const QString& c : ciljne)
            if (c.compare(k, Qt::CaseInsensitive) == 0) {
                r << c;
                break;
            }
    return r;
}

bool razlicito(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return false;
    // One numeric side is enough to compare by value, so the number 7 equals the text "7.0", while
    // the texts "007" and "7" differ. Two doubles skip the comparison as amounts and are compared
    // as doubles; what cannot be read as a number falls through to text.
    if (jeBroj(a) || jeBroj(b)) {
        const auto x = MojModul::ProcitajIznos(a);
        const auto y = MojModul::ProcitajIznos(b);
        if (x && y && (a.typeId() != QMetaType::Double || b.typeId() != QMetaType::Double))
            return *x != *y;
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA), dbl = b.toDouble(&okB);
        if (okA && okB)
            return da != dbl;
    }
    if (jeDatum(a) && jeDatum(b)) {
        const auto x = MojModul::ProcitajDatum(a);
        const auto y = MojModul::ProcitajDatum(b);
        if (x && y)
            return *x != *y;
    }
    return a.toString() != b.toString();
}

bool upisiRed(ado::Connection& cilj, const QString& tabela, const QStringList& kolone, const QVariantList& vrednosti)
{
    QStringList imena, znaci;
    QVariantList v;
    for (int i = 0; i < kolone.size() && i < vrednosti.size(); ++i) {
        if (vrednosti[i].isNull() || !vrednosti[i].isValid())
            continue;
        imena << kolone[i];
        znaci << QStringLiteral("?");
        v << vrednosti[i];
    }
    return cilj.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabela, imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", "))),
                        v);
}

UpisRedova::UpisRedova(ado::Connection& cilj) : m_cilj(cilj) {}

// Defined here, where PreparedStatement is a complete type, because the header only declares it
// and the map's unique_ptr must be able to delete it.
UpisRedova::~UpisRedova() = default;

// For columns A, B, C with B Null, the key of table T is "T:101", and rows of that pattern share
// one statement. The key holds positions, not names, so one object must be given the same column
// order for a table throughout.
bool UpisRedova::upisi(const QString& tabela, const QStringList& kolone, const QVariantList& vrednosti)
{
    // The statement is known by its table and which columns hold a value.
    QString kljuc = tabela + u':';
    QVariantList v;
    v.reserve(vrednosti.size());
    for (int i = 0; i < kolone.size() && i < vrednosti.size(); ++i) {
        const bool ima = !vrednosti[i].isNull() && vrednosti[i].isValid();
        kljuc += ima ? u'1' : u'0';
        if (ima)
            v << vrednosti[i];
    }
    // Errors of an earlier row go first, so those found after a false belong to this row.
    m_cilj.clearErrors();
    auto it = m_naredbe.find(kljuc);
    if (it == m_naredbe.end()) {
        QStringList imena, znaci;
        for (int i = 0; i < kolone.size() && i < vrednosti.size(); ++i)
            if (!vrednosti[i].isNull() && vrednosti[i].isValid()) {
                imena << kolone[i];
                znaci << QStringLiteral("?");
            }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabela, imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", ")));
        it = m_naredbe.emplace(kljuc, std::make_unique<ado::PreparedStatement>(m_cilj, sql)).first;
    }
    return it->second->run(v);
}

// 1200 keys make three queries of 500, 500 and 200; no keys make none and succeed. The select text
// must not have a WHERE of its own. Rows arrive chunk by chunk in no set order, and uzmi may
// already have received some when a later chunk fails.
bool citajPoKljucevima(ado::Connection& con, const QString& select, const QString& kolona, const QVariantList& kljucevi,
                       const std::function<void(const ado::Recordset&)>& uzmi)
{
    // Few enough placeholders for every database's limit.
    constexpr qsizetype kKomad = 500;
    for (qsizetype od = 0; od < kljucevi.size(); od += kKomad) {
        const QVariantList komad = kljucevi.mid(od, kKomad);
        QStringList znaci;
        for (qsizetype i = 0; i < komad.size(); ++i)
            znaci << QStringLiteral("?");
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("%1 WHERE %2 IN (%3)").arg(select, kolona, znaci.join(QStringLiteral(", "))), con,
                     ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, komad))
            return false;
        for (; !rs.eof(); rs.moveNext())
            uzmi(rs);
    }
    return true;
}

QVariant vrednost(const ado::Recordset& rs, const QString& kolona)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).name().compare(kolona, Qt::CaseInsensitive) == 0)
            return rs.value(i);
    return QVariant();
}

} // namespace vrk::exchange
