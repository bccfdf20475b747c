/*
 * Builds the chart's row query, moves chart rows to and from XML files, opens the new chart in
 * Kp11 and copies accounts into it. An import first goes through pripremi, which reads the file
 * and checks its rows while the tables are still untouched. Only then does a transaction start, in
 * which old rows are deleted, uvezi adds the new ones and the commit closes the work. A step that
 * fails returns before the commit, so the changes made so far do not stay. Error texts travel
 * through the optional why pointer down to the helper that met the failure.
 */
#include "ledger/KontniPlanPodaci.h"

#include "db/Ddl.h"
#include "db/ExistenceTests.h"
#include "db/TableTransfer.h"
#include "db/template/WorkingTemplate.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/XmlRowset.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace vrk::ledger::KontniPlanPodaci {

namespace {
// Returns false in every case, so a failing step can store its text and leave in one expression;
// why may be null, and the text is then dropped.
bool greska(QString* why, const QString& tekst)
{
    if (why)
        *why = tekst;
    return false;
}

// The right side of the || runs only after a failed execute, so the connection's error text is
// read just when there is one.
bool izvrsi(ado::Connection& con, const QString& sql, QString* why, const QVariantList& p = {})
{
    return con.execute(sql, p) || greska(why, con.lastErrorText());
}
} // namespace

Upit upitKontnogPlana(const QString& klasa, bool sva, bool samoSaPrometom)
{
    const QString promet = QStringLiteral("Konto IN (SELECT DISTINCT Konto FROM Promet)");
    QStringList uslovi;
    Upit u;
    // The class is typed by the user: bound, never spliced into the text.
    if (!klasa.isEmpty()) {
        // Only the length of the class goes into the text, as a number. Class "43" with both
        // switches off gives WHERE SUBSTR(Konto, 1, 2) = ? AND Aktivan <> 0, with "43" bound to
        // the single placeholder.
        uslovi << QStringLiteral("SUBSTR(Konto, 1, %1) = ?").arg(klasa.size());
        u.params << klasa;
    }
    // With sva set, samoSaPrometom has no effect. Otherwise the turnover test takes the place of
    // the Aktivan test, so an inactive account with postings is still listed.
    if (!sva)
        uslovi << (samoSaPrometom ? promet : QStringLiteral("Aktivan <> 0"));
    u.sql = QStringLiteral("SELECT * FROM KontniPlan");
    if (!uslovi.isEmpty())
        u.sql += QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "));
    u.sql += QStringLiteral(" ORDER BY Konto");
    return u;
}

bool imaKnjizenja(ado::Connection& con, const QString& konto)
{
    return con.scalar(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ?"), {konto}).toLongLong() > 0;
}

QString porukaKnjizenja()
{
    return QStringLiteral("Nije dozviljeno menjati ili brisati ovaj konto jer na njemu postoje knjiženja u glavnoj knjizi");
}

bool godinaNovogKontnogPlana(const QString& godina, bool noviKontniPlan)
{
    // Surrounding blanks are ignored, so " 2011 " counts as 2011; once the new chart is in use the
    // answer is false for every year.
    return !noviKontniPlan && godina.trimmed() == QLatin1String("2011");
}

QString fajlKontnogPlana(const QString& programFolder)
{
    return db::transferFilePath(programFolder, QStringLiteral("KontniPlan"));
}

QString fajlNovogKontnogPlana(const QString& putBaze)
{
    return db::transferFilePath(putBaze, QStringLiteral("KP11"));
}

bool snimiXml(ado::Recordset& rs, const QString& putanja, QString* why)
{
    // The rows the window shows, its own position left alone.
    const ado::XmlRowset out = ado::XmlRowset::ofShownRows(rs);
    if (QFileInfo::exists(putanja))
        QFile::remove(putanja);
    QSaveFile file(putanja);
    // QSaveFile writes to a temporary file that gets the target name only at commit. A failed
    // write skips the commit, so no half-written rowset appears under that name.
    if (!file.open(QIODevice::WriteOnly) || !out.write(file) || !file.commit())
        return greska(why, QStringLiteral("Ne mogu da upišem fajl %1").arg(putanja));
    return true;
}

bool proveriXml(const QString& putanja, QString* why)
{
    ado::XmlRowset rs;
    // The rows are read into a local rowset and dropped. Whether there are any, and whether they
    // fit the table, is tested in pripremi.
    return db::procitajFajlTabele(putanja, rs, why);
}

namespace {
QString naDisku(const QString& putanja)
{
    return QDir::toNativeSeparators(putanja);
}

QString nijeUvezen(const QString& putanja, const QString& razlog)
{
    return QStringLiteral("Fajl %1 nije uvezen: %2; kontni plan je ostao kakav je bio.").arg(naDisku(putanja), razlog);
}

// The file read whole and every row checked against the table before
// anything is deleted: a chart is taken whole or not at all.
bool pripremi(ado::Connection& con, const QString& tabela, const QString& putanja, ado::XmlRowset& redovi,
              QString* why)
{
    if (!db::procitajFajlTabele(putanja, redovi, why))
        return false;
    // An empty file has to stop here, because the callers may delete rows next and would have
    // nothing to put in their place.
    if (redovi.rows.isEmpty())
        return greska(why, QStringLiteral("Fajl %1 nema nijedan konto; kontni plan je ostao kakav je bio.")
                               .arg(naDisku(putanja)));
    QString odbijen;
    if (!ModSQLBuild::ProveriRedove(tabela, redovi, con, &odbijen))
        return greska(why, nijeUvezen(putanja, odbijen));
    return true;
}

// The import of the checked rows into a table inside the caller's
// transaction: false when a row was refused or nothing was added.
bool uvezi(ado::Connection& con, const QString& tabela, const ado::XmlRowset& redovi, const QString& putanja,
           QString* why)
{
    ado::Connection* c = &con;
    // The start value -1 tells a copy that failed before counting from one that ran without
    // errors. If greske is still -1 and odbijen is empty, the text is "upis nije uspeo"; if greske
    // is 0 and odbijen is empty, the file simply added no account.
    qint64 greske = -1;
    QString odbijen;
    if (ModSQLBuild::UveziRedove(tabela, redovi, c, &greske, &odbijen))
        return true;
    if (greske != 0 || !odbijen.isEmpty())
        return greska(why, nijeUvezen(putanja, odbijen.isEmpty() ? QStringLiteral("upis nije uspeo") : odbijen));
    return greska(why, QStringLiteral("Iz fajla %1 nije prenet nijedan konto.").arg(naDisku(putanja)));
}
} // namespace

bool uveziKontniPlan(ado::Connection& con, const QString& putanja, bool obrisiBezPrometa, QString* why)
{
    const QString tabela = QStringLiteral("KontniPlan");
    ado::XmlRowset redovi;
    if (!pripremi(con, tabela, putanja, redovi, why))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    // Accounts that Promet refers to survive the deletion, so no ledger line loses its account
    // even when the file lacks it.
    if (obrisiBezPrometa
        && !izvrsi(con, QStringLiteral("DELETE FROM KontniPlan WHERE NOT EXISTS "
                                       "(SELECT Konto FROM Promet WHERE Promet.Konto = KontniPlan.Konto)"),
                   why))
        return false;
    if (!uvezi(con, tabela, redovi, putanja, why))
        return false;
    return t.commit() || greska(why, con.lastErrorText());
}

bool uveziNoviKontniPlan(ado::Connection& con, const QString& putanja, QString* why)
{
    const QString tabela = QStringLiteral("Kp11");
    ado::XmlRowset redovi;
    if (!pripremi(con, tabela, putanja, redovi, why))
        return false;
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    // Unlike the chart's import, this deletes every row, so Kp11 holds just the file's accounts
    // afterwards. The || stops before the copy when the deletion fails.
    if (!izvrsi(con, QStringLiteral("DELETE FROM Kp11"), why) || !uvezi(con, tabela, redovi, putanja, why))
        return false;
    return t.commit() || greska(why, con.lastErrorText());
}

bool postojiNoviKontniPlan(ado::Connection& con)
{
    // A view counts as well, since tables and views share one set of names in SQLite and
    // PostgreSQL.
    return db::catalogHasRelation(con, QStringLiteral("Kp11"), db::RelationKind::TableOrView);
}

// Postoji and NemaFajla are returned before anything is written and leave *why alone. Once Kp11
// exists, a further call ends at the first test and does not fill KontoNovi again. The file must
// exist even when uvoz is false.
NoviKp otvoriNoviKontniPlan(ado::Connection& con, const QString& putBaze, bool uvoz, QString* why)
{
    if (postojiNoviKontniPlan(con))
        return NoviKp::Postoji;
    const QString fajl = fajlNovogKontnogPlana(putBaze);
    if (!QFileInfo(fajl).isFile())
        return NoviKp::NemaFajla;
    // An unreadable file is refused here, before any table is created; pripremi reads it again for
    // its rows.
    if (uvoz && !proveriXml(fajl, why))
        return NoviKp::Greska;
    ado::Transaction t(con);
    if (!t.isActive()) {
        greska(why, con.lastErrorText());
        return NoviKp::Greska;
    }
    const QString kp = QStringLiteral("KontniPlan");
    // KontoNovi must be there before the UPDATE further down fills it. The chain stops at the
    // first failure, so the error text read next belongs to that step.
    bool ok = db::createTableIfMissing(con, db::templates::kp11Table())
              && db::addColumnIfMissing(con, kp, db::ColumnDef::text(QStringLiteral("KontoNovi"), 10))
              && db::addColumnIfMissing(con, kp, db::ColumnDef::text(QStringLiteral("KontoStari"), 10));
    if (!ok)
        greska(why, con.lastErrorText());
    // This has to follow the creation of Kp11, because pripremi checks the rows against that
    // table.
    if (ok && uvoz) {
        ado::XmlRowset redovi;
        ok = pripremi(con, QStringLiteral("Kp11"), fajl, redovi, why) && izvrsi(con, QStringLiteral("DELETE FROM Kp11"), why)
             && uvezi(con, QStringLiteral("Kp11"), redovi, fajl, why);
    }
    // SQLite keeps names of any length; a server column narrower than the
    // new chart's names is widened in place.
    if (ok && con.dialect() == ado::Dialect::Postgres) {
        const int sirina = con.scalar(QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                                                     "WHERE table_schema = current_schema() AND lower(table_name) = "
                                                     "'kontniplan' AND lower(column_name) = 'opis'"))
                               .toInt();
        // A column without a length limit reports NULL, which becomes 0 and is left alone. A width
        // of 50 is raised to 150, while 150 or more stays as it is.
        if (sirina > 0 && sirina < 150)
            ok = izvrsi(con, QStringLiteral("ALTER TABLE KontniPlan ALTER COLUMN Opis TYPE VARCHAR(150)"), why);
    }
    // Several new accounts may name the same old one, and MIN settles on one: if 2040 and 2050
    // both have KontoStari 202, account 202 gets 2040. The EXISTS condition keeps accounts without
    // a match from having their KontoNovi set to NULL.
    if (ok)
        ok = izvrsi(con, QStringLiteral("UPDATE KontniPlan SET KontoNovi = (SELECT MIN(Kp11.Konto) FROM Kp11 "
                                        "WHERE Kp11.KontoStari = KontniPlan.Konto) WHERE EXISTS (SELECT 1 FROM Kp11 "
                                        "WHERE Kp11.KontoStari = KontniPlan.Konto)"),
                    why);
    if (ok && t.commit())
        return NoviKp::Napravljen;
    // ok is still true here only when the commit itself failed; earlier failures have already
    // stored their own text.
    if (ok)
        greska(why, con.lastErrorText());
    return NoviKp::Greska;
}

bool ModiStruKP(ado::Connection& con, QString* why)
{
    ado::Transaction t(con);
    if (!t.isActive())
        return greska(why, con.lastErrorText());
    for (const QString& tabela : {QStringLiteral("KontniPlan"), QStringLiteral("Promet")}) {
        if (!db::addColumnIfMissing(con, tabela, db::ColumnDef::text(QStringLiteral("KontoNovi"), 10))
            || !db::addColumnIfMissing(con, tabela, db::ColumnDef::text(QStringLiteral("KontoStari"), 10)))
            return greska(why, con.lastErrorText());
        // Runs on all rows at each call, even when the column was already there, so KontoStari
        // always ends up equal to the present Konto. KontoNovi is only added, not filled.
        if (!izvrsi(con, QStringLiteral("UPDATE %1 SET KontoStari = Konto").arg(tabela), why))
            return false;
    }
    return t.commit() || greska(why, con.lastErrorText());
}

bool PostojiUNovomKP(ado::Recordset* rsAcc, const QString& konto)
{
    if (!rsAcc || !rsAcc->isOpen())
        return true;
    // A list without a Konto column gives -1, the loop is then skipped and the answer is false.
    const int k = rsAcc->fields().indexOf(QStringLiteral("Konto"));
    const qint64 n = rsAcc->recordCount();
    for (qint64 i = 0; k >= 0 && i < n; ++i)
        if (MojModul::NzTekst(rsAcc->valueAt(i, k)) == konto)
            return true;
    return false;
}

bool prepisiUNoviKP(ado::Recordset& rsAcc, const QString& noviKonto, ado::Recordset& staro)
{
    if (!rsAcc.addNew())
        return false;
    rsAcc.setValue(QStringLiteral("Konto"), noviKonto);
    for (const char* polje : {"Opis", "Analitika", "Objekti", "Kupci", "ZiroRacun"}) {
        const QString p = QLatin1String(polje);
        QVariant v = staro.value(p);
        // The new chart's flags are not null.
        if (v.isNull() && p != QLatin1String("Opis") && p != QLatin1String("ZiroRacun"))
            v = 0;
        rsAcc.setValue(p, v);
    }
    // The old code is kept as the link back to the old chart, the same pairing that
    // otvoriNoviKontniPlan matches on.
    rsAcc.setValue(QStringLiteral("KontoStari"), staro.value(QStringLiteral("Konto")));
    if (rsAcc.update())
        return true;
    // A refused row is withdrawn, so it does not stay pending in the caller's recordset.
    rsAcc.cancelUpdate();
    return false;
}

} // namespace vrk::ledger::KontniPlanPodaci
