/*
 * Reads and writes the asset table Osn and the movement table OSPromet over a connection passed in
 * by the caller, and shows nothing itself. Inventory numbers are stored as zero-padded text and
 * become integers only for arithmetic, so proposing and copying share one parser and one
 * formatter. Copying settles the price, the range and every new number first and opens its
 * transaction only then. The card is an in-memory recordset filled from a query, while the
 * movement lists are recordsets opened on OSPromet itself. Failures come back as a return value,
 * with an ok flag or a text where the caller needs to know more.
 */
#include "assets/register/OSRegistar.h"

#include "assets/register/OSSifarnici.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtSql/QSqlQuery>

#include <limits>

namespace vrk::assets {

namespace {

// The whole trimmed text must be a number: " 000042 " gives 42, while "42A" and an empty text give
// nothing, which sends the callers to their row-count fallback.
std::optional<qint64> brojcano(const QString& tekst)
{
    bool ok = false;
    const qint64 n = tekst.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The purchase value of one piece: the unit price rounded to the cent.
Money vrednostKomada(const QVariant& nabCena) { return MojModul::ZaokruziIznos(nabCena, 2); }

} // namespace

// The padding makes text order agree with numeric order up to 999999, and MAX(InvBroj) compares
// text: without it "9" would rank above "10".
QString FormatInvBroja(qint64 broj) { return QStringLiteral("%1").arg(broj, 6, 10, QLatin1Char('0')); }

QString PredlogInvBroja(ado::Connection& con, bool* ok)
{
    // Cleared first, so every early return below already reports failure.
    if (ok)
        *ok = false;
    QSqlQuery q;
    if (!con.select(q,
                    QStringLiteral("SELECT MAX(InvBroj) AS zadnji, COUNT(*) AS brojac FROM Osn "
                                   "WHERE InvBroj BETWEEN '000000' AND '100000'")))
        return QString();
    // The aggregate query returns one row even when nothing matches, with MAX null; the counter
    // then stays 1 and the proposal is "000001". With "000041" as the largest it becomes 42.
    qint64 brojac = 1;
    if (q.next() && !q.value(0).isNull()) {
        const auto zadnji = brojcano(q.value(0).toString());
        brojac = zadnji ? *zadnji + 1 : q.value(1).toLongLong() + 1;
    }
    if (brojac > std::numeric_limits<qint32>::max())
        return QString();
    if (ok)
        *ok = true;
    return FormatInvBroja(brojac);
}

// A COUNT query yields a value whenever it runs, so an invalid result means the query failed. The
// function returns false then too, so a caller must look at ok before taking false to mean that
// the number is free.
bool PostojiInvBroj(ado::Connection& con, const QString& invBroj, bool* ok)
{
    const QVariant n = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Osn WHERE InvBroj = ?"), {invBroj});
    if (ok)
        *ok = n.isValid();
    return n.toLongLong() > 0;
}

int SledecaSifra(ado::Connection& con)
{
    return MojModul::NzCeo(con.scalar(QStringLiteral("SELECT MAX(Sifra) FROM Osn"))) + 1;
}

// Example: "000041" with n 3 and unit price 250 adds 000042 and 000043, and all three rows end
// with quantity 1 and purchase value 250.
bool KopirajSredstvo(ado::Connection& con, const QString& invBroj, int n, QString* why)
{
    auto neuspeh = [why](const QString& tekst) {
        if (why)
            *why = tekst;
        return false;
    };
    // Nothing to split counts as success, and the source row is left as it is.
    if (n < 2)
        return true;
    // An invalid result means either no such asset or a failed query; the connection's error text
    // tells the two apart.
    const QVariant nabCena = con.scalar(QStringLiteral("SELECT NabCena FROM Osn WHERE InvBroj = ?"), {invBroj});
    if (!nabCena.isValid())
        return neuspeh(con.lastErrorText().isEmpty() ? QStringLiteral("Sredstvo ") + invBroj + QStringLiteral(" ne postoji")
                                                     : con.lastErrorText());
    qint64 broj = 0;
    // A number such as "A-7" cannot be counted on from, so in a register of 120 rows its copies
    // start at 000121.
    if (const auto b = brojcano(invBroj))
        broj = *b;
    else
        broj = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Osn")).toLongLong();
    // The last copy gets broj + n - 1, so testing that one number covers them all.
    if (broj + n - 1 > std::numeric_limits<qint32>::max())
        return neuspeh(QStringLiteral("Inventarski broj je prevelik"));
    QStringList brojevi;
    for (int i = 1; i < n; ++i)
        brojevi << FormatInvBroja(broj + i);
    // All numbers are tested before anything is written. A failed test query also returns false,
    // hence the second check on ok.
    for (const QString& b : std::as_const(brojevi)) {
        bool ok = false;
        if (PostojiInvBroj(con, b, &ok))
            return neuspeh(QStringLiteral("Inventarski broj ") + b + QStringLiteral(" već postoji"));
        if (!ok)
            return neuspeh(con.lastErrorText());
    }
    // The columns come from the catalog, so an older register's own columns
    // are copied too; Sifra is left to the database, each copy its own.
    QStringList kolone;
    for (const QString& k : db::catalogColumns(con, QStringLiteral("Osn")))
        if (k.compare(QLatin1String("Sifra"), Qt::CaseInsensitive) != 0
            && k.compare(QLatin1String("InvBroj"), Qt::CaseInsensitive) != 0
            && k.compare(QLatin1String("Kolicina"), Qt::CaseInsensitive) != 0
            && k.compare(QLatin1String("NabavnaVr"), Qt::CaseInsensitive) != 0)
            kolone << k;
    const QString lista = kolone.join(QStringLiteral(", "));
    // One arg call fills both places of %1, so the target and source columns keep the same order.
    // InvBroj, Kolicina and NabavnaVr are named here explicitly and are therefore left out of the
    // list; a column named twice would make the statement invalid.
    const QString sql = QStringLiteral("INSERT INTO Osn (InvBroj, Kolicina, NabavnaVr, %1) SELECT ?, 1, ?, %1 FROM Osn "
                                       "WHERE InvBroj = ?")
                            .arg(lista);
    const QVariant vrednost = QVariant::fromValue(vrednostKomada(nabCena));
    ado::Transaction tr(con);
    // The first failure turns ok false, and short-circuiting then skips every later statement and
    // the commit.
    bool ok = tr.isActive();
    for (const QString& b : std::as_const(brojevi)) {
        qint64 upisano = 0;
        // INSERT ... SELECT succeeds with no rows when the source asset has disappeared, so the
        // row count must be tested as well.
        ok = ok && con.execute(sql, {b, vrednost, invBroj}, &upisano) && upisano == 1;
    }
    ok = ok && con.execute(QStringLiteral("UPDATE Osn SET Kolicina = 1, NabavnaVr = ? WHERE InvBroj = ?"),
                           {vrednost, invBroj});
    ok = ok && tr.commit();
    if (!ok) {
        // The text is taken before the rollback, which works on the same connection and could
        // replace it.
        const QString tekst = con.lastErrorText();
        tr.rollback();
        return neuspeh(tekst);
    }
    return true;
}

// Kind 100, depreciation, stands apart from 1 to 7, which lets OtvoriSvePromene leave it out with
// Promena < 100. The names go into the card's Promena field, which is 15 characters wide.
QString NazivPromene(int promena)
{
    switch (promena) {
    case 1: return QStringLiteral("Aktiviranje");
    case 2: return QStringLiteral("Dogradnja");
    case 3: return QStringLiteral("Prodaja");
    case 4: return QStringLiteral("Manjak");
    case 5: return QStringLiteral("Rashod");
    case 6: return QStringLiteral("Obustavljeno");
    case 7: return QStringLiteral("Revers");
    case 100: return QStringLiteral("Amortizacija");
    default: return QString();
    }
}

bool NapraviKarticu(ado::Connection& con, const ado::Recordset& rs0, const QString& godina, ado::Recordset& kartica)
{
    if (!rs0.isOpen() || rs0.bof() || rs0.eof())
        return false;
    QSqlQuery q;
    // The query runs before kartica is touched, so a failed read leaves the old card intact. The
    // rows are read below by column position, so the order of the selected columns matters. The
    // left join keeps movements whose partner is not found.
    if (!con.select(q,
                    QStringLiteral("SELECT p.InvBroj, p.Promena, p.Datum, p.DatumDo, p.Iznos, p.OtpisanaVr AS Amortizacija, "
                                   "d.Objekat, d.Lokacija, d.Partner, pa.NazivFirme "
                                   "FROM OSPromet p INNER JOIN OsDok d ON d.Broj = p.Broj "
                                   "LEFT JOIN Partneri pa ON pa.Partner = d.Partner "
                                   "WHERE p.InvBroj = ? ORDER BY p.Datum, p.Promena"),
                    {rs0.value(QStringLiteral("InvBroj"))}))
        return false;
    kartica.close();
    // The order of these nine fields is the order in which dodaj receives its values; change both
    // together.
    const struct { const char* ime; int tip; int sirina; } polja[] = {
        {"Datum", int(ado::DataType::Date), 0},        {"DatumDo", int(ado::DataType::Date), 0},    {"Promena", int(ado::DataType::VarWChar), 15},
        {"NabavnaVr", int(ado::DataType::Currency), 0}, {"Amortizacija", int(ado::DataType::Currency), 0}, {"Objekat", int(ado::DataType::VarWChar), 10},
        {"Lokacija", int(ado::DataType::VarWChar), 6}, {"Partner", int(ado::DataType::VarWChar), 6}, {"NazivFirme", int(ado::DataType::VarWChar), 60}};
    for (const auto& p : polja)
        kartica.appendField(QLatin1String(p.ime), p.tip, p.sirina);
    if (!kartica.open())
        return false;
    // Null values are skipped, and a row that cannot be stored is cancelled so that the next
    // addNew does not meet a pending one.
    auto dodaj = [&kartica](const QVariantList& v) {
        if (!kartica.addNew())
            return;
        for (int i = 0; i < v.size(); ++i)
            if (!v.at(i).isNull())
                kartica.setValue(i, v.at(i));
        if (!kartica.update())
            kartica.cancelUpdate();
    };
    // The years are compared as text, so godina must be the plain four-digit year: an asset dated
    // 2019 gets the opening row when godina is "2021", one dated 2021 does not.
    const QDate datum = MojModul::NzDatum(rs0.value(QStringLiteral("Datum")));
    if (datum.isValid() && QString::number(datum.year()) != godina)
        dodaj({rs0.value(QStringLiteral("Datum")), QVariant(), QStringLiteral("Aktiviranje"), rs0.value(QStringLiteral("NabavnaVr")),
               QVariant::fromValue(Money()), rs0.value(QStringLiteral("Objekat")), rs0.value(QStringLiteral("Lokacija")),
               rs0.value(QStringLiteral("Partner")), rs0.value(QStringLiteral("Dobavljac"))});
    while (q.next())
        dodaj({q.value(2), q.value(3), NazivPromene(q.value(1).toInt()), q.value(4), q.value(5), q.value(6), q.value(7),
               q.value(8), q.value(9)});
    kartica.moveFirst();
    return true;
}

// The table is created only when the first open fails because it is missing, and the open is then
// repeated once. The text in why comes from a failed creation; for a failed open the caller reads
// rs.lastError().
bool OtvoriPromet(ado::Connection& con, const QString& invBroj, ado::Recordset& rs, QString* why)
{
    const QString sql = QStringLiteral("SELECT * FROM OSPromet WHERE InvBroj = ? ORDER BY Datum, Promena");
    rs.close();
    if (rs.open(sql, con, ado::CursorType::Static, ado::LockType::BatchOptimistic, {invBroj}))
        return true;
    if (!NedostajeTabela(rs.lastError()) || !KreirajPromet(con, why))
        return false;
    return rs.open(sql, con, ado::CursorType::Static, ado::LockType::BatchOptimistic, {invBroj});
}

bool OtvoriSvePromene(ado::Connection& con, const QString& godina, bool samoGodina, ado::Recordset& rs)
{
    QString sql = QStringLiteral("SELECT * FROM OSPromet WHERE Promena < 100");
    QVariantList p;
    if (samoGodina) {
        // The interval is half open: "2021" selects from 1 January 2021 up to, but not including,
        // 1 January 2022, so a movement late on 31 December still counts.
        const int g = godina.toInt();
        sql += QStringLiteral(" AND Datum >= ? AND Datum < ?");
        p << QDateTime(QDate(g, 1, 1), QTime(0, 0)) << QDateTime(QDate(g + 1, 1, 1), QTime(0, 0));
    }
    sql += QStringLiteral(" ORDER BY Datum, InvBroj, Promena");
    rs.close();
    return rs.open(sql, con, ado::CursorType::Static, ado::LockType::BatchOptimistic, p);
}

} // namespace vrk::assets
