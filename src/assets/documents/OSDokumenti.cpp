/*
 * Keeps the asset documents' headers in OsDok and their movements in OSPromet consistent, and
 * hands out document numbers. KreirajOSDok re-keys an older movement table through one of two
 * routes, chosen by the database dialect, and files the old movements under a single header. The
 * numbering functions build on each other: the prefix of a kind, the counter read back from a
 * text, then the largest counter plus one. ObrisiDokument removes a document and has
 * PreracunajSumeSredstva rebuild the register sums of the assets it touched.
 */
#include "assets/documents/OSDokumenti.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/SchemaUpgrade.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtSql/QSqlQuery>

#include <algorithm>

namespace vrk::assets {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Returns false so that a caller can report and leave in one statement. It reads the connection's
// last error, so call it straight after the statement that failed.
bool neuspeh(ado::Connection& con, QString* why, const QString& sta)
{
    if (why)
        *why = sta.isEmpty() ? con.lastErrorText() : sta + QStringLiteral(": ") + con.lastErrorText();
    return false;
}

// The embedded database cannot give a table a new key: the old movements
// move into a table made from the declaration.
bool prekljucSqlite(ado::Connection& con, const QStringList& kolone, QString* why)
{
    const QString stara = QStringLiteral("OSPromet_prenos");
    // The rename frees the name OSPromet for the table created from the declaration; the old rows
    // wait under the other name until they are copied.
    if (!con.execute(QStringLiteral("ALTER TABLE OSPromet RENAME TO ") + stara))
        return neuspeh(con, why, s("OSPromet"));
    const db::TableDef def = db::templates::osPrometTable();
    if (!con.execute(db::createTableSql(def, con.dialect())))
        return neuspeh(con, why, s("OSPromet"));
    QStringList zajednicke;
    for (const db::ColumnDef& c : def.columns()) {
        // The INSERT below supplies these two columns itself; left in the list they would be named
        // twice.
        if (c.name.compare(s("Broj"), Qt::CaseInsensitive) == 0 || c.name.compare(s("RedBroj"), Qt::CaseInsensitive) == 0)
            continue;
        // A column is copied when both the old table and the declaration have it. The old list was
        // read before the rename, and a column the declaration lacks goes with the dropped table.
        if (MojModul::PostojiPolje(kolone, c.name))
            zajednicke << c.name;
    }
    const QString lista = zajednicke.join(QStringLiteral(", "));
    const QString sql = QStringLiteral("INSERT INTO OSPromet (Broj, RedBroj%1%2) SELECT -1, Broj%1%2 FROM %3")
                            .arg(zajednicke.isEmpty() ? QString() : QStringLiteral(", "), lista, stara);
    if (!con.execute(sql))
        return neuspeh(con, why, s("OSPromet"));
    if (!con.execute(QStringLiteral("DROP TABLE ") + stara))
        return neuspeh(con, why, s("OSPromet"));
    return true;
}

bool prekljucServer(ado::Connection& con, QString* why)
{
    // RedBroj must take over the old numbers before Broj is overwritten with -1 further down. The
    // default lets a NOT NULL column be added to a table that already has rows.
    if (!con.execute(s("ALTER TABLE OSPromet ADD RedBroj INTEGER NOT NULL DEFAULT 0"))
        || !con.execute(s("UPDATE OSPromet SET RedBroj = Broj")))
        return neuspeh(con, why, s("OSPromet"));
    QSqlQuery q;
    if (!con.select(q, s("SELECT constraint_name FROM information_schema.table_constraints "
                         "WHERE table_schema = current_schema() AND lower(table_name) = 'ospromet' "
                         "AND constraint_type = 'PRIMARY KEY'")))
        return neuspeh(con, why, s("OSPromet"));
    // Empty when the table has no primary key; the drop is then skipped.
    QString kljuc = q.next() ? q.value(0).toString() : QString();
    q.finish();
    // The catalog's own name, written quoted.
    if (!kljuc.isEmpty()
        && !con.execute(QStringLiteral("ALTER TABLE OSPromet DROP CONSTRAINT \"%1\"").arg(kljuc.replace(u'"', QStringLiteral("\"\"")))))
        return neuspeh(con, why, s("OSPromet"));
    // The old key has to be gone by now, because all rows get the same Broj. The new key holds
    // because RedBroj carries the old numbers, which tell the rows apart.
    if (!con.execute(s("ALTER TABLE OSPromet ALTER COLUMN Broj SET DEFAULT 0"))
        || !con.execute(s("UPDATE OSPromet SET Broj = -1"))
        || !con.execute(s("ALTER TABLE OSPromet ADD CONSTRAINT PK_OSprom PRIMARY KEY (Broj, RedBroj)")))
        return neuspeh(con, why, s("OSPromet"));
    return true;
}

} // namespace

const QList<VrstaDokumenta>& vrsteDokumenata()
{
    // The order here is the order of the combo box filled from it. Kind 101 counts as depreciation
    // in the sums but is not offered as a document.
    static const QList<VrstaDokumenta> vrste = {
        {0, "Početno Stanje"}, {1, "Aktiviranje"}, {2, "Dogradnja"}, {3, "Prodaja"}, {4, "Manjak"},
        {5, "Otpis"},          {6, "Obustavljeno"}, {7, "Revers"},   {100, "Amortizacija"}};
    return vrste;
}

QString PrefiksDokumenta(int promena)
{
    // Kind 2 gives "Os2-", kind 100 gives "Os100-" and kind 7 gives "REV-".
    return promena == 7 ? QStringLiteral("REV-") : QStringLiteral("Os%1-").arg(promena);
}

bool KreirajOSDok(ado::Connection& con, QString* why)
{
    con.clearErrors();
    ado::Transaction t(con);
    if (!t.isActive())
        return neuspeh(con, why, QString());
    if (!db::createTableIfMissing(con, db::templates::osDokTable()))
        return neuspeh(con, why, s("OsDok"));
    // A book without movements gets its movement table from the register.
    if (!db::catalogHasRelation(con, s("OSPromet"), db::RelationKind::Table))
        return t.commit() || neuspeh(con, why, QString());
    // Read before the re-key, since prekljucSqlite needs the columns of the table as it was.
    const QStringList kolone = db::catalogColumns(con, s("OSPromet"));
    if (MojModul::PostojiPolje(kolone, s("RedBroj")))
        return t.commit() || neuspeh(con, why, QString());
    // Without Broj the old rows have no number that could become their line number, so the book is
    // refused.
    if (!MojModul::PostojiPolje(kolone, s("Broj"))) {
        if (why)
            *why = QStringLiteral("Tabela OSPromet nema kolonu Broj");
        return false;
    }
    const bool ok = con.dialect() == ado::Dialect::Postgres ? prekljucServer(con, why) : prekljucSqlite(con, kolone, why);
    if (!ok)
        return false;
    const QDateTime prvi(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0));
    // A header -1 left in the table would collide with the one inserted here, so it is removed
    // first.
    if (!con.execute(s("DELETE FROM OsDok WHERE Broj = -1"))
        || !con.execute(s("INSERT INTO OsDok (Broj, Dokument, Datum, Promena, Knjizeno) VALUES (-1, 'prenos', ?, 0, 0)"),
                        {prvi}))
        return neuspeh(con, why, s("OsDok"));
    return t.commit() || neuspeh(con, why, QString());
}

db::UpgradeStep korakKreirajOSDok()
{
    // The step repeats the tests of KreirajOSDok so that a book that needs no re-key passes
    // without a transaction and without getting an OsDok table.
    db::UpgradeStep k;
    k.name = QStringLiteral("KreirajOSDok");
    k.run = [](ado::Connection& con, QString& why) {
        // Only a book that has a movement table without line numbers needs it.
        if (!db::catalogHasRelation(con, s("OSPromet"), db::RelationKind::Table)
            || MojModul::PostojiPolje(db::catalogColumns(con, s("OSPromet")), s("RedBroj")))
            return true;
        return KreirajOSDok(con, &why);
    };
    return k;
}

int BrojacDokumenta(const QString& dokument, int promena)
{
    // "Os1-0010" with kind 1 leaves "0010" and gives 10. The prefix is compared without regard to
    // case, so "os1-0010" counts too.
    const QString prefiks = PrefiksDokumenta(promena);
    if (!dokument.startsWith(prefiks, Qt::CaseInsensitive))
        return 0;
    const QStringView ostatak = QStringView(dokument).mid(prefiks.size()).trimmed();
    if (ostatak.isEmpty() || !std::all_of(ostatak.begin(), ostatak.end(), [](QChar c) { return c.isDigit(); }))
        return 0;
    // The digit test above has already refused signs and letters, as in "Os1-12a". What can still
    // fail is a number too large for an int, which counts as 0.
    bool ok = false;
    const int n = ostatak.toInt(&ok);
    return ok ? n : 0;
}

QString FormatDokumenta(int promena, int brojac)
{
    // Padding fills up to four places and cuts nothing: 7 becomes "0007", 12345 stays as it is.
    return PrefiksDokumenta(promena) + QString::number(brojac).rightJustified(4, u'0');
}

QString SledeciBrojDokumenta(ado::Connection& con, int promena, bool* ok)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, s("SELECT Dokument FROM OsDok WHERE Promena = ?"), {promena})) {
        if (ok)
            *ok = false;
        return QString();
    }
    // The counters are compared as numbers, because as text "Os1-10001" sorts before "Os1-9999".
    // Gaps are not filled, and a kind without documents starts at 1.
    int najveci = 0;
    while (q.next())
        najveci = std::max(najveci, BrojacDokumenta(q.value(0).toString(), promena));
    if (ok)
        *ok = true;
    return FormatDokumenta(promena, najveci + 1);
}

int SledeciBrojZaglavlja(ado::Connection& con, bool* ok)
{
    const QVariant v = con.scalar(s("SELECT MAX(Broj) FROM OsDok"));
    // An invalid value alone does not prove a failure; the error kind tells a failed read from a
    // missing value.
    if (!v.isValid() && con.lastErrorKind() != ado::ErrorKind::None) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    return v.isNull() || !v.isValid() ? 1 : v.toInt() + 1;
}

// The second statement reads the Ulaganje written by the first, so their order matters. NabCena
// 1000 with investments of 200 and 50 gives Ulaganje 250 and NabavnaVr 1250. There is no
// transaction here; ObrisiDokument calls it inside its own.
bool PreracunajSumeSredstva(ado::Connection& con, const QString& invBroj)
{
    // A disposed asset keeps the depreciation its disposal wrote off.
    return con.execute(s("UPDATE Osn SET Ulaganje = COALESCE((SELECT round_he(SUM(p.Iznos), 2) FROM OSPromet p "
                         "WHERE p.InvBroj = ? AND p.Promena = 2), 0), "
                         "OtpisanaVr = CASE WHEN Status IN (3, 4, 5) THEN OtpisanaVr ELSE "
                         "COALESCE((SELECT round_he(SUM(p.OtpisanaVr), 2) FROM OSPromet p "
                         "WHERE p.InvBroj = ? AND p.Promena IN (100, 101)), 0) END WHERE InvBroj = ?"),
                       {invBroj, invBroj, invBroj})
           && con.execute(s("UPDATE Osn SET NabavnaVr = round_he(COALESCE(NabCena, 0) + COALESCE(Ulaganje, 0), 2) "
                            "WHERE InvBroj = ?"),
                          {invBroj});
}

bool ObrisiDokument(ado::Connection& con, int broj, QString* why)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return neuspeh(con, why, QString());
    // The assets are collected before the delete, because afterwards nothing tells which ones the
    // document named.
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, s("SELECT DISTINCT InvBroj FROM OSPromet WHERE Broj = ? AND InvBroj IS NOT NULL"), {broj}))
        return neuspeh(con, why, QString());
    QStringList sredstva;
    while (q.next())
        sredstva << q.value(0).toString();
    q.finish();
    if (!con.execute(s("DELETE FROM OSPromet WHERE Broj = ?"), {broj})
        || !con.execute(s("DELETE FROM OsDok WHERE Broj = ?"), {broj}))
        return neuspeh(con, why, QString());
    // The lines are already deleted here, so the sums no longer include them. One asset that fails
    // undoes the whole deletion, and its number goes into the message.
    for (const QString& inv : sredstva)
        if (!PreracunajSumeSredstva(con, inv))
            return neuspeh(con, why, inv);
    return t.commit() || neuspeh(con, why, QString());
}

} // namespace vrk::assets
