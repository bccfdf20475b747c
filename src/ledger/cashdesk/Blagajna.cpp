/*
 * Runs the SQL work of a cash desk: it creates the tables, finds or starts a journal, stores
 * voucher lines and headers, and opens the rows for printing. The proposed numbers come from a
 * shared MAX + 1 helper, where 0 means the query failed. SacuvajStavku ties the parts together: it
 * writes the line, recalculates the journal's sums with IzracunajZbir, stores them with UpisiZbir
 * and commits all of it at once. The carried balance is read from those stored header sums, so
 * lines have to be saved along with their sums. Prints go through one replaceable function held in
 * a static.
 */
#include "ledger/cashdesk/Blagajna.h"

#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NextNumbers.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "reports/window/frmIzvestaji.h"

#include <QtSql/QSqlQuery>
#include <optional>

namespace modFinansijsko {

// Runs on the connection held in the run state. With no connection it reports error number 0 and
// stops before a transaction is begun.
bool KreirajBlagajne()
{
    vrk::ado::Connection* con = vrk::db::runState().conBaza;
    if (!con) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajBlagajne"), 0,
                                QStringLiteral("Greska u kreiranju blagajne; nema veze sa bazom"), true, false);
        return false;
    }
    return vrk::ledger::blagajna::KreirajBlagajne(*con);
}

} // namespace modFinansijsko

namespace vrk::ledger::blagajna {

namespace {

// Empty when the connection holds no error. Callers read it before a rollback, which may add
// errors of its own.
QString prvaGreska(const ado::Connection& con)
{
    return con.errors().isEmpty() ? QString() : con.errors().first().description;
}

// Makes what the tables lack, in the caller's transaction.
bool napravi(ado::Connection& con, const db::TableDef& t)
{
    return db::createTableIfMissing(con, t);
}

} // namespace

// Looks only at the first error held by the connection, so ask right after the failed statement,
// before other calls change the list.
bool nemaTabele(const ado::Connection& con)
{
    return !con.errors().isEmpty() && con.errors().first().kind == ado::ErrorKind::MissingTable;
}

bool KreirajBlagajne(ado::Connection& con)
{
    // All or nothing: a journal table without its voucher table would only
    // make the next opening skip the creation and fail later.
    ado::Transaction tr(con);
    // The chain stops at the first step that fails, so nothing further runs in a transaction that
    // will be rolled back. The column step serves a Blagajne table that already existed without
    // vp.
    bool ok = tr.isActive() && napravi(con, db::templates::blagajne0Table())
              && napravi(con, db::templates::blagajneTable())
              && db::addColumnIfMissing(con, QStringLiteral("Blagajne"), db::templates::blagajneVpColumn());
    // Copied before commit and rollback can change the error list. If it is still empty on
    // failure, the list is read again after the rollback, which covers a commit that failed.
    const QString greska = prvaGreska(con);
    ok = ok && tr.commit();
    if (!ok) {
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("KreirajBlagajne"), 0,
                                QStringLiteral("Greska u kreiranju blagajne; ")
                                    + (greska.isEmpty() ? prvaGreska(con) : greska),
                                true, false);
    }
    return ok;
}

bool KreirajVrstePromBl(ado::Connection& con, QString* why)
{
    ado::Transaction tr(con);
    bool ok = tr.isActive();
    // Asked before the table is made, because afterwards the answer would be yes in either case.
    // Only a table created here gets the starting rows; one that already exists keeps its contents
    // and gets no duplicates.
    const bool nova = !db::catalogHasRelation(con, QStringLiteral("VrstePromBl"), db::RelationKind::TableOrView);
    ok = ok && napravi(con, db::templates::vrstePromBlTable());
    // After one failed insert, ok is false and the && skips the remaining ones.
    if (ok && nova)
        for (const db::TemplateRow& r : db::templates::cashDeskRows())
            ok = ok && con.execute(r.sql, r.params);
    ok = ok && db::addColumnIfMissing(con, QStringLiteral("Blagajne"), db::templates::blagajneVpColumn());
    const QString greska = prvaGreska(con);
    ok = ok && tr.commit();
    if (!ok) {
        tr.rollback();
        if (why)
            *why = greska.isEmpty() ? prvaGreska(con) : greska;
    }
    return ok;
}

namespace {

// First column of the first row; ok false when the query failed.
QVariant jedan(ado::Connection& con, const QString& sql, const QVariantList& p, bool& ok)
{
    // An invalid QVariant comes back both for a failed query and for one without rows; only ok
    // tells the two apart.
    QSqlQuery q;
    ok = con.select(q, sql, p);
    if (!ok)
        return {};
    return q.next() ? q.value(0) : QVariant();
}

// The result 0 is kept for failure, so callers have to test for it before using the number.
qint32 sledeci(ado::Connection& con, const QString& sql, const QVariantList& p)
{
    bool ok = false;
    const QVariant v = jedan(con, sql, p, ok);
    if (!ok)
        return 0;
    // MAX over no rows still returns one row, holding NULL, and that gives 1. A highest number of
    // 41 gives 42. Gaps below the maximum are not filled.
    return v.isNull() || !v.isValid() ? 1 : MojModul::NzCeo(v) + 1;
}

} // namespace

// Each desk counts its own journals. The result is only a proposal, since no lock is taken here;
// SacuvajNovoZaglavlje calls it while holding the numbering lock.
qint32 SledeciDnevnik(ado::Connection& con, const QString& blagajna)
{
    return sledeci(con, QStringLiteral("SELECT MAX(Dnevnik) FROM Blagajne0 WHERE Blagajna = ?"), {blagajna});
}

// Counts per kind across all journals, so a new journal does not restart the voucher numbers.
qint32 SledeciBrojPromene(ado::Connection& con, int promena)
{
    return sledeci(con, QStringLiteral("SELECT MAX(BrojPromene) FROM Blagajne WHERE Promena = ?"), {promena});
}

qint32 SledeciRedBroj(ado::Connection& con, qint32 broj)
{
    return sledeci(con, QStringLiteral("SELECT MAX(RedBroj) FROM Blagajne WHERE Broj = ?"), {broj});
}

bool NadjiDnevnik(ado::Connection& con, const QString& sBlagajna, qint32 lDnevnik, const QString& kontoBlagajna,
                  Dnevnik& out)
{
    out = Dnevnik{};
    // Filled in before any query, so that a desk without journals still has its name ready for the
    // insert below.
    out.blagajna = sBlagajna.isEmpty() ? kontoBlagajna : sBlagajna;
    out.dnevnik = lDnevnik;
    if (lDnevnik == 0) {
        QSqlQuery q;
        // GROUP BY matters even for a single desk: with it, a desk without journals returns no row
        // at all, where a bare MAX would return one row of NULL. The ima flag below relies on
        // this.
        const bool ok = sBlagajna.isEmpty()
                            ? con.select(q, QStringLiteral("SELECT Blagajna, MAX(Dnevnik) FROM Blagajne0 "
                                                           "GROUP BY Blagajna"))
                            : con.select(q, QStringLiteral("SELECT Blagajna, MAX(Dnevnik) FROM Blagajne0 "
                                                           "WHERE Blagajna = ? GROUP BY Blagajna"),
                                         {sBlagajna});
        if (!ok)
            return false;
        bool ima = false;
        // With several desks the last row read is taken.
        while (q.next()) {
            ima = true;
            out.blagajna = MojModul::NzTekst(q.value(0));
            out.dnevnik = MojModul::NzCeo(q.value(1));
        }
        if (!ima) {
            // Broj is counted over all desks, while Dnevnik starts at 1 for the desk. With 57 as
            // the highest Broj, the new header gets Broj 58 and Dnevnik 1.
            const qint32 broj = sledeci(con, QStringLiteral("SELECT MAX(Broj) FROM Blagajne0"), {});
            if (broj == 0)
                return false;
            const QDate danas = QDate::currentDate();
            if (!con.execute(QStringLiteral("INSERT INTO Blagajne0 (Broj, Blagajna, Dnevnik, OdDatuma, DoDatuma) "
                                            "VALUES (?, ?, 1, ?, ?)"),
                             {broj, out.blagajna, danas, danas}))
                return false;
            out.dnevnik = 1;
        }
    }
    bool ok = false;
    // Every path that gets this far turns desk and journal number into Broj here. A journal number
    // that does not exist is not a failure: the result is true with broj 0, so the caller has to
    // check broj.
    const QVariant b = jedan(con, QStringLiteral("SELECT Broj FROM Blagajne0 WHERE Blagajna = ? AND Dnevnik = ?"),
                             {out.blagajna, out.dnevnik}, ok);
    if (!ok)
        return false;
    out.broj = MojModul::NzCeo(b);
    return true;
}

bool IzracunajZbir(ado::Connection& con, qint32 broj, Zbir& z)
{
    z = Zbir{};
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT SUM(Uplata) AS Uplate, SUM(Isplata) AS Isplate FROM Blagajne "
                                      "WHERE Broj = ?"),
                    {broj}))
        return false;
    // SUM over a journal without lines gives NULL; the zeros set above then stand.
    if (q.next() && !q.value(0).isNull()) {
        z.uplate = MojModul::NzIznos(q.value(0));
        z.isplate = MojModul::NzIznos(q.value(1));
    }
    // Earlier journals are taken from their headers, not from their lines. Example: headers with
    // 500 in and 200 out, then 300 in and 100 out, give prethodniSaldo 500, ranijeUplate 800 and
    // ranijeIsplate 300; with 50 in and 20 out in this journal, noviSaldo is 530.
    QSqlQuery r;
    if (!con.select(r, QStringLiteral("SELECT SUM(PrometUplata - PrometIsplata) AS Stanje, SUM(PrometUplata) AS "
                                      "Uplate, SUM(PrometIsplata) AS Isplate FROM Blagajne0 WHERE Broj < ?"),
                    {broj}))
        return false;
    if (r.next() && !r.value(0).isNull()) {
        z.prethodniSaldo = MojModul::NzIznos(r.value(0));
        z.ranijeUplate = MojModul::NzIznos(r.value(1));
        z.ranijeIsplate = MojModul::NzIznos(r.value(2));
    }
    return true;
}

// Only the journal's own turnover is stored, never the carried balance. A change in an old journal
// therefore needs no update of later headers: they pick it up the next time IzracunajZbir runs.
bool UpisiZbir(ado::Connection& con, qint32 broj, const Zbir& z)
{
    return con.execute(QStringLiteral("UPDATE Blagajne0 SET PrometUplata = ?, PrometIsplata = ? WHERE Broj = ?"),
                       {QVariant::fromValue(z.uplate), QVariant::fromValue(z.isplate), broj});
}

QString porukaPromenjenogBroja(qint32 predlozen, qint32 broj)
{
    return QStringLiteral("Broj %1 je u međuvremenu dobila druga uplatnica ili isplatnica; stavka je sačuvana pod "
                          "brojem %2.")
        .arg(predlozen)
        .arg(broj);
}

namespace {

// The proposed voucher number of a new line, taken meanwhile by another
// voucher, is replaced by the next free one; inside the save's transaction,
// under the numbering lock.  False when it could not be looked at.
bool slobodanBrojPromene(ado::Connection& con, ado::Recordset& rs, qint32& predlozeniBroj, qint32& dobijen)
{
    // Edited rows and typed numbers leave here without taking the lock. With 15 proposed and 12
    // typed, 12 is kept even if a voucher already has it, which is how a line joins that voucher.
    if (predlozeniBroj <= 0 || rs.editMode() != ado::EditMode::Add
        || MojModul::NzCeo(rs.value(QStringLiteral("BrojPromene"))) != predlozeniBroj)
        return true;
    // The lock comes before the count, so that another writer using it cannot claim the number
    // between the count and the insert.
    if (!db::lockNumbering(con))
        return false;
    const int promena = MojModul::NzCeo(rs.value(QStringLiteral("Promena")));
    // A failed scalar shows only in the error list, so old errors must go first. Without the check
    // after it, a failed count would convert to 0 and pass for a free number.
    con.clearErrors();
    const QVariant zauzet = con.scalar(
        QStringLiteral("SELECT COUNT(*) FROM Blagajne WHERE Promena = ? AND BrojPromene = ?"), {promena, predlozeniBroj});
    if (!con.errors().isEmpty())
        return false;
    if (zauzet.toLongLong() == 0)
        return true;
    const qint32 novi = SledeciBrojPromene(con, promena);
    if (novi <= 0 || !rs.setValue(QStringLiteral("BrojPromene"), novi))
        return false;
    // Stays 0 when nothing was replaced; SacuvajStavku builds its message only for a value above
    // 0.
    dobijen = novi;
    // Tried again after a taken line number, the new number is checked too.
    predlozeniBroj = novi;
    return true;
}

} // namespace

bool SacuvajStavku(ado::Recordset& rs, QString* poruka, qint32 predlozeniBroj)
{
    // Kept because the proposal is overwritten when it is replaced. If 15 becomes 16 and a second
    // attempt makes it 17, the cashier is told about 15 and 17.
    const qint32 prvobitni = predlozeniBroj;
    qint32 dobijen = 0;
    if (poruka)
        poruka->clear();
    const bool batch = rs.lockType() == ado::LockType::BatchOptimistic;
    // Nothing to write counts as success. A batch recordset may have no row in edit and still hold
    // pending rows, so it is asked for those too.
    if (!rs.isOpen() || (rs.editMode() == ado::EditMode::None && (!batch || rs.pendingCount() == 0)))
        return true;
    ado::Connection* con = rs.activeConnection();
    if (!con)
        return false;
    for (int pokusaj = 1;; ++pokusaj) {
        // Taken from the current row. For a batch, only this journal's sums are stored, so the
        // pending rows have to belong to it.
        const qint32 broj = MojModul::NzCeo(rs.value(QStringLiteral("Broj")));
        ado::Transaction tr(*con);
        // Each attempt has its own transaction, and the voucher number is settled before the row
        // is sent. Batch recordsets skip that step.
        bool ok = tr.isActive() && (batch || slobodanBrojPromene(*con, rs, predlozeniBroj, dobijen))
                  && (batch ? rs.updateBatch() : rs.update());
        // Remembers whether the row itself was written. A duplicate key reported by a later step
        // has nothing to do with the line number and must not start another attempt.
        const bool zapisano = ok;
        Zbir z;
        // The sums are read after the write and in the same transaction, so they include the new
        // line; line and header are then committed together.
        ok = ok && IzracunajZbir(*con, broj, z) && UpisiZbir(*con, broj, z) && tr.commit();
        if (ok) {
            if (poruka && dobijen > 0)
                *poruka = porukaPromenjenogBroja(prvobitni, dobijen);
            return true;
        }
        if (!tr.isActive() && con->alreadySaved()) {
            // The save before, whose answer was lost, stands: the line is
            // in the books once, and the cashier reads that.
            if (poruka)
                *poruka = con->lastErrorText();
            return true;
        }
        // A copy: the rollback may add to the connection's errors.
        const std::optional<ado::AdoError> e =
            con->errors().isEmpty() ? std::nullopt : std::optional<ado::AdoError>(con->errors().first());
        tr.rollback();
        // Another connection took the line number: the next free one.
        if (!zapisano && e && e->kind == ado::ErrorKind::DuplicateKey && pokusaj < 3) {
            const qint32 rb = SledeciRedBroj(*con, broj);
            if (rb > 0 && rs.setValue(QStringLiteral("RedBroj"), rb)) {
                rs.clearError();
                continue;
            }
        }
        const int n = rs.lastError().number;
        // The recordset's own text comes first; the connection's first error fills in when that is
        // empty.
        const QString opis = rs.lastError().description.isEmpty() && e ? e->description : rs.lastError().description;
        if (poruka && e && e->kind == ado::ErrorKind::LostConnection) {
            // The connection's own words say what became of the line and
            // what to do, as the invoice and the till tell them; a state
            // code in front of them would only hide them.
            *poruka = QStringLiteral("Greška u pristupu podacima. ") + e->description;
        } else if (poruka) {
            *poruka = e ? QStringLiteral("Greška u ažuriranju stavke naloga, %1\r\n status:%2 %3")
                              .arg(QString::number(n), e->sqlState, opis)
                        : QStringLiteral("Greška u ažuriranju stavke naloga, %1\r\n%2").arg(QString::number(n), opis);
        }
        // Cleared last, once its number and text have gone into the message.
        rs.clearError();
        return false;
    }
}

bool SacuvajNovoZaglavlje(ado::Recordset& rs0, const PredlogZaglavlja& predlog, QString* poruka)
{
    if (poruka)
        poruka->clear();
    ado::Connection* con = rs0.activeConnection();
    // Only a row being added needs numbers; a change to an existing header goes straight to the
    // update, without lock or renumbering.
    if (!con || rs0.editMode() != ado::EditMode::Add)
        return rs0.update();
    // The values as they were on entry. Every attempt starts again from them, and a failure puts
    // them back into the row.
    const QVariant bioBroj = rs0.value(QStringLiteral("Broj"));
    const QVariant bioDnevnik = rs0.value(QStringLiteral("Dnevnik"));
    const QString blagajna = MojModul::NzTekst(rs0.value(QStringLiteral("Blagajna")));
    // Shared exit for failures: it rolls back, restores the two numbers in the row and writes the
    // message. A null tr means no transaction is open.
    const auto neuspeh = [&](ado::Transaction* tr, const QString& tekst) {
        if (tr)
            tr->rollback();
        rs0.setValue(QStringLiteral("Broj"), bioBroj);
        rs0.setValue(QStringLiteral("Dnevnik"), bioDnevnik);
        rs0.clearError();
        if (poruka)
            *poruka = tekst.isEmpty() ? QStringLiteral("Dnevnik blagajne nije sačuvan.")
                                      : QStringLiteral("Dnevnik blagajne nije sačuvan: ") + tekst;
        return false;
    };
    // A writer that does not take the lock can still take the key between
    // the check and the insert: the save is then tried again.
    for (int pokusaj = 0; pokusaj < 5; ++pokusaj) {
        ado::Transaction tr(*con);
        // With alreadySaved set, an earlier save of this header stands, so success is reported and
        // no second row is inserted.
        if (!tr.isActive() && con->alreadySaved()) {
            if (poruka)
                *poruka = con->lastErrorText();
            return true;
        }
        // Taken before either number is checked, so that checks and insert form one step towards
        // other writers using the lock.
        if (!tr.isActive() || !db::lockNumbering(*con))
            return neuspeh(&tr, con->lastErrorText());
        QStringList promene;
        // The key is never typed: taken, it is the next free one.
        qint32 broj = MojModul::NzCeo(bioBroj);
        con->clearErrors();
        const QVariant kljuc = con->scalar(QStringLiteral("SELECT COUNT(*) FROM Blagajne0 WHERE Broj = ?"), {broj});
        if (!con->errors().isEmpty())
            return neuspeh(&tr, con->lastErrorText());
        // A missing key counts as taken and is assigned here as well.
        if (broj <= 0 || kljuc.toLongLong() > 0) {
            broj = MojModul::DajSledeciBroj(*con, QStringLiteral("Blagajne0"));
            if (broj <= 0)
                return neuspeh(&tr, con->lastErrorText());
        }
        // The journal number the window proposed, taken at this desk
        // meanwhile, is the next one; one typed by hand stays.
        qint32 dnevnik = MojModul::NzCeo(bioDnevnik);
        // If 12 was proposed and has been stored meanwhile, this journal becomes 13 and the user
        // is told. A typed 20 differs from the proposal and skips the check.
        if (predlog.dnevnik > 0 && dnevnik == predlog.dnevnik) {
            const QVariant zauzet = con->scalar(
                QStringLiteral("SELECT COUNT(*) FROM Blagajne0 WHERE Blagajna = ? AND Dnevnik = ?"), {blagajna, dnevnik});
            if (!con->errors().isEmpty())
                return neuspeh(&tr, con->lastErrorText());
            if (zauzet.toLongLong() > 0) {
                dnevnik = SledeciDnevnik(*con, blagajna);
                if (dnevnik <= 0)
                    return neuspeh(&tr, con->lastErrorText());
                promene << QStringLiteral("Dnevnik br.%1 je u međuvremenu već sačuvan; ovaj dnevnik je sačuvan "
                                          "pod brojem %2.")
                               .arg(predlog.dnevnik)
                               .arg(dnevnik);
            }
        }
        if (!rs0.setValue(QStringLiteral("Broj"), broj) || !rs0.setValue(QStringLiteral("Dnevnik"), dnevnik))
            return neuspeh(&tr, rs0.lastError().description);
        if (!rs0.update()) {
            // SQL state 23000 is a constraint violation, here usually a key taken by another
            // writer. The transaction is ended and the next attempt checks both numbers afresh. A
            // violation that persists ends after five attempts at the message below the loop.
            if (rs0.lastError().sqlState == QStringLiteral("23000")) {
                tr.rollback();
                rs0.clearError();
                continue;
            }
            return neuspeh(&tr, rs0.lastError().description);
        }
        // Does not go through neuspeh: the row keeps the numbers that were sent, since the header
        // may already be stored under them.
        if (!tr.commit()) {
            // "Not saved" only when the server said so.
            if (poruka)
                *poruka = (con->outcomeUnknown() ? QStringLiteral("Nije poznato da li je dnevnik blagajne sačuvan: ")
                                                 : QStringLiteral("Dnevnik blagajne nije sačuvan: "))
                          + con->lastErrorText();
            rs0.clearError();
            return false;
        }
        if (poruka)
            *poruka = promene.join(QLatin1Char('\n'));
        return true;
    }
    // Each failed attempt has already rolled back its own transaction, so none is passed.
    return neuspeh(nullptr, QStringLiteral("Broj dnevnika nije moguće dodeliti. Pokušajte ponovo."));
}

namespace {

// Starts from the header with outer joins, so lines without a matching account or partner still
// print, and a journal without lines gives one row with empty line columns.
const QString kUplatnice = QStringLiteral(
    "SELECT Blagajne0.Blagajna, Blagajne0.Dnevnik, Blagajne0.OdDatuma, Blagajne.RedBroj, Blagajne.Promena, "
    "Blagajne.BrojPromene, Blagajne.Datum, Blagajne.Konto, Blagajne.Partner, Blagajne.Opis, Blagajne.Uplata, "
    "Blagajne.Isplata, Blagajne.Blagajnik, Blagajne.UplatuPrimio, KontniPlan.Opis AS NazivKonta, "
    "Partneri.NazivFirme "
    "FROM ((Blagajne0 LEFT JOIN Blagajne ON Blagajne0.Broj = Blagajne.Broj) "
    "LEFT JOIN KontniPlan ON Blagajne.Konto = KontniPlan.Konto) "
    "LEFT JOIN Partneri ON Blagajne.Partner = Partneri.Partner "
    "WHERE Blagajne0.Blagajna = ? AND Blagajne0.Dnevnik = ?");

} // namespace

bool OtvoriUplatnice(ado::Connection& con, ado::Recordset& rs, const QString& blagajna, qint32 dnevnik, bool jedna,
                     qint32 brojPromene, int promena)
{
    QString sql = kUplatnice;
    QVariantList p{blagajna, dnevnik};
    // The values are appended in the order of their placeholders. Because the filter is on
    // Blagajne, the header-only row of an empty journal drops out, and an unknown voucher gives no
    // rows.
    if (jedna) {
        sql += QStringLiteral(" AND Blagajne.BrojPromene = ? AND Blagajne.Promena = ?");
        p << brojPromene << promena;
    }
    sql += QStringLiteral(" ORDER BY Blagajne.Broj, Blagajne.RedBroj");
    // Lets the caller use the same recordset for one print after another.
    if (rs.isOpen())
        rs.close();
    return rs.open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, p);
}

// Takes the whole journal and adds Rj with its name from Objekat; that join is an outer one too,
// so lines without a match stay.
bool OtvoriDnevnikDetaljni(ado::Connection& con, ado::Recordset& rs, const QString& blagajna, qint32 dnevnik)
{
    if (rs.isOpen())
        rs.close();
    return rs.open(
        QStringLiteral(
            "SELECT Blagajne0.Blagajna, Blagajne0.Dnevnik, Blagajne0.OdDatuma, Blagajne.RedBroj, Blagajne.Promena, "
            "Blagajne.BrojPromene, Blagajne.Datum, Blagajne.Konto, Blagajne.Partner, Blagajne.Opis, "
            "Blagajne.Uplata, Blagajne.Isplata, Blagajne.Blagajnik, Blagajne.UplatuPrimio, "
            "KontniPlan.Opis AS NazivKonta, Partneri.NazivFirme, Blagajne.Rj, Objekat.Naziv AS NazivObj "
            "FROM (((Blagajne0 LEFT JOIN Blagajne ON Blagajne0.Broj = Blagajne.Broj) "
            "LEFT JOIN KontniPlan ON Blagajne.Konto = KontniPlan.Konto) "
            "LEFT JOIN Partneri ON Blagajne.Partner = Partneri.Partner) "
            "LEFT JOIN Objekat ON Blagajne.Rj = Objekat.Objekat "
            "WHERE Blagajne0.Blagajna = ? AND Blagajne0.Dnevnik = ? ORDER BY Blagajne0.Dnevnik, Blagajne.RedBroj"),
        con, ado::CursorType::Static, ado::LockType::ReadOnly, {blagajna, dnevnik});
}

namespace {

void uIzvestaj(const Stampa& s)
{
    auto* w = new reports::frmIzvestaji;
    // The preview renders the rows again when it saves a file: they live
    // as long as the window.
    auto rs = s.rs;
    // The empty lambda does its work through the capture: the connection holds a share of the
    // recordset until the window is destroyed. Prikaz gets only a raw pointer, so without this the
    // rows could vanish once the caller drops its Stampa.
    QObject::connect(w, &QObject::destroyed, [rs] {});
    w->NaslovDokumenta = s.naslov;
    w->UslovDokumenta = s.uslov;
    for (const auto& [ime, v] : s.parametri)
        w->ParametarDodaj(ime, v);
    w->Prikaz(s.izvestaj, rs.get(), QString(), QStringLiteral("Finansijsko.xml"), false, false, 0);
    w->otpusti();
}

// Created on first use with the report window as the default, and returned by reference so that
// postaviStampac can replace it.
Stampac& stampac()
{
    static Stampac s = uIzvestaj;
    return s;
}

} // namespace

void postaviStampac(Stampac s)
{
    // Calling an empty std::function throws, so an empty one is swapped for the default and
    // stampaj can call without checking.
    stampac() = s ? std::move(s) : Stampac(uIzvestaj);
}

void stampaj(const Stampa& s)
{
    stampac()(s);
}

} // namespace vrk::ledger::blagajna
