/*
 * Brings an older Partneri table and its code lists to the current layout in three steps: role and
 * category columns with their lists, bank accounts moved out into ZiroR, and ledger account
 * columns. The work sits in the functions ending in Korak, which take a connection and answer with
 * a bool and a reason. They are reached in two ways: singly through izvrsiNadogradnju, or as the
 * list from partnerUpgradeSteps, whose entries first test whether there is anything to do. The
 * account step puts a savepoint around each partner, so one that fails keeps its old data while
 * the others move.
 */
#include "master/partners/PartnerNadogradnje.h"
#include "db/RunState.h"

#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Savepoint.h"
#include "db/SchemaUpgrade.h"
#include "db/SqlNames.h"
#include "db/template/WorkingTemplate.h"
#include "master/Nadogradnja.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "ui/dialogs/PrikaziPoruku.h"

namespace vrk::master {

namespace {

const QString kPartneri = QStringLiteral("Partneri");

// Reads the catalogue anew on each call, so it also sees columns that an earlier step has just
// added or dropped.
bool imaKolonu(ado::Connection& con, const QString& kolona)
{
    return MojModul::PostojiPolje(db::catalogColumns(con, kPartneri), kolona);
}

// A code list made anew: one that is there already fails the step, as the
// first layout must not be laid over a half-made one.
bool napraviTabelu(ado::Connection& con, const QString& ime, QString& why)
{
    const db::TableDef t = db::templates::partnerCodeTable(ime);
    const QStringList naredbe = t.createStatements(con.dialect());
    // Without this test an undescribed table would pass the loop below with nothing to run and
    // count as created.
    if (naredbe.isEmpty()) {
        why = QStringLiteral("Tabela %1 nije opisana.").arg(ime);
        return false;
    }
    // Stops at the first statement that fails. What ran before it is not undone here; that is left
    // to the caller's transaction or savepoint.
    for (const QString& sql : naredbe)
        if (!con.execute(sql)) {
            why = ime + QStringLiteral(": ") + con.lastErrorText();
            return false;
        }
    return true;
}

// Sets the reason only on failure. Callers chain these calls with && or ||, so the first failure
// ends the chain and its text is the one that stays.
bool izvrsi(ado::Connection& con, const QString& sql, const QVariantList& vrednosti, QString& why)
{
    if (con.execute(sql, vrednosti))
        return true;
    why = con.lastErrorText();
    return false;
}

struct Banka
{
    int id;
    const char* naziv;
};

// The names are UTF-8 bytes and have to be read with fromUtf8. Codes 950, 951 and 952 are tied to
// kreirajBankeKorak, which files a partner's first, second and third old account under 950 + i;
// changing them here alone would leave those accounts without a bank.
const Banka kBanke[] = {
    {505, "Atlasmont banka AD Podgorica"},
    {510, "Crnogorska komercijalna banka AD Podgorica"},
    {515, "Euromarket banka AD Podgorica"},
    {520, "Hipotekarna banka AD Podgorica"},
    {525, "Komercijalna banka AD Budva"},
    {530, "Montenegro banka AD Podgorica"},
    {535, "Nikšićka banka AD Nikšić"},
    {540, "Opportunity Bank AD Podgorica"},
    {545, "Pljevaljska banka AD Pljevlja"},
    {550, "Podgorička banka AD Podgorica"},
    {907, "Centralna banka Crne Gore"},
    {950, "Stara banka do 2005"},
    {951, "Stara banka 2 do 2005"},
    {952, "Stara banka 3 do 2005"},
};

// Banke with every built-in bank it lacks; banks already there keep their
// rows as the user edited them.
bool napraviBanke(ado::Connection& con, QString& why)
{
    if (!MojModul::PostojiTabela(QStringLiteral("Banke"), &con)) {
        con.clearErrors();
        if (!napraviTabelu(con, QStringLiteral("Banke"), why))
            return false;
    }
    for (const Banka& b : kBanke) {
        // A count always returns a row, so an invalid value means that the query failed, not that
        // the bank is missing.
        const QVariant n = con.scalar(QStringLiteral("SELECT COUNT(*) FROM Banke WHERE IDBanke = ?"), {b.id});
        if (!n.isValid()) {
            why = con.lastErrorText();
            return false;
        }
        if (n.toLongLong() > 0)
            continue;
        if (!izvrsi(con, QStringLiteral("INSERT INTO Banke (IDBanke, NazivBanke) VALUES (?, ?)"),
                    {b.id, QString::fromUtf8(b.naziv)}, why))
            return false;
    }
    return true;
}

// One partner's old accounts, where racun[i] belongs with banka[i]. Slots that were not read stay
// default QVariants, which count as null, so the move skips them.
struct StariRacuni
{
    QString partner;
    QVariant racun[3];
    QVariant banka[3];
};

// One account under its old-bank code, replacing the partner's row there.
bool upisiStariRacun(ado::Connection& con, const QString& partner, int idBanke, const QVariant& racun,
                     const QVariant& banka)
{
    // Empty text, not NULL, where the old layout had no bank name.
    const QString opis = banka.isNull() ? QStringLiteral("") : banka.toString();
    // Deleting first lets the move be repeated: the same partner and code end with one row, not
    // two. If the insert then fails, the deleted row comes back only through the caller's
    // savepoint.
    return con.execute(QStringLiteral("DELETE FROM ZiroR WHERE Partner = ? AND IDBanke = ?"), {partner, idBanke})
           && con.execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun, Opis) VALUES (?, ?, ?, ?)"),
                          {partner, idBanke, racun.toString(), opis});
}

// Runs a statement whose failure is of no consequence, without taking the
// surrounding transaction with it.
void pokusaj(ado::Connection& con, const QString& sql, const QVariantList& vrednosti = {})
{
    db::Savepoint sp(con);
    // Without a savepoint the statement is not tried at all, since its failure could then spoil
    // the caller's transaction.
    if (!sp.isActive())
        return;
    if (con.execute(sql, vrednosti))
        sp.release();
    else
        sp.rollback();
    con.clearErrors();
}

} // namespace

// The order matters: columns come before the UPDATE that fills them, and code lists before their
// first rows. It undoes nothing itself, so the caller must roll back on false. It cannot be run
// again over its own result, because napraviTabelu fails on a table that already exists.
bool nadogradiPartnereKorak(ado::Connection& con, QString& why)
{
    const QStringList postojece = db::catalogColumns(con, kPartneri);
    if (postojece.isEmpty()) {
        why = QStringLiteral("Tabela Partneri ne postoji.");
        return false;
    }
    // One column a statement: the embedded database adds no more at once.
    for (const db::ColumnDef& c : db::templates::partneriUpgradeColumns()) {
        if (MojModul::PostojiPolje(postojece, c.name))
            continue;
        if (!izvrsi(con, db::addColumnSql(kPartneri, c, con.dialect()), {}, why))
            return false;
    }
    if (!napraviTabelu(con, QStringLiteral("PartKateg"), why))
        return false;
    const QString kateg = QStringLiteral("INSERT INTO PartKateg (Kategorija, Naziv) VALUES (?, ?)");
    if (!izvrsi(con, kateg, {QStringLiteral("0"), QStringLiteral("Ostali")}, why)
        || !izvrsi(con, kateg, {QStringLiteral("A"), QStringLiteral("A-Ključni kupci")}, why)
        || !izvrsi(con, kateg, {QStringLiteral("B"), QStringLiteral("B-Kupci")}, why))
        return false;
    // Every partner of the old layout traded both ways.
    const QString limit = db::quoteName(QStringLiteral("Limit"), con.dialect());
    // Limit is a keyword in several SQL dialects, hence the quoted name. There is no WHERE, so
    // every partner's row is set. The values 0 in Tip, '0' in Kategorija and 0 in Bonitet match
    // rows this step puts into PartneriTipovi, PartKateg and PartBonitet. Blank places become '-'
    // so that the list of places built below gets no empty entry.
    if (!izvrsi(con,
                QStringLiteral("UPDATE Partneri SET Tip = 0, Kategorija = '0', Kupac = 1, Dobavljac = 1, "
                               "Proizvodjac = 0, Poslovnica = 0, %1 = 0, Udaljen = 0, PravoPovrata = 1, Karton = 0, "
                               "Garancija = 0, Bonitet = 0")
                    .arg(limit),
                {}, why)
        || !izvrsi(con, QStringLiteral("UPDATE Partneri SET Mesto = '-' WHERE Mesto IS NULL OR TRIM(Mesto) = ''"), {},
                   why))
        return false;
    for (const char* t : {"PartneriTipovi", "Mesta", "Regije", "Drzave", "PartBonitet"})
        if (!napraviTabelu(con, QLatin1String(t), why))
            return false;
    // Codes '01' and '000' go into Regije and Drzave first, then every place is given the same
    // two. GROUP BY makes one Mesta row per distinct place: three partners in one town and two
    // marked '-' give two rows.
    return izvrsi(con, QStringLiteral("INSERT INTO PartneriTipovi (Tip, TipPartnera) VALUES (?, ?)"),
                  {0, QStringLiteral("Ostali")}, why)
           && izvrsi(con, QStringLiteral("INSERT INTO Regije (Regija, Naziv) VALUES (?, ?)"),
                     {QStringLiteral("01"), QStringLiteral("Crna Gora")}, why)
           && izvrsi(con, QStringLiteral("INSERT INTO Drzave (Drzava, Naziv) VALUES (?, ?)"),
                     {QStringLiteral("000"), QStringLiteral("Crna Gora")}, why)
           && izvrsi(con,
                     QStringLiteral("INSERT INTO Mesta (Mesto, Regija, Drzava) "
                                    "SELECT Mesto, '01', '000' FROM Partneri GROUP BY Mesto"),
                     {}, why)
           && izvrsi(con, QStringLiteral("INSERT INTO PartBonitet (Bonitet, Naziv) VALUES (?, ?)"),
                     {1, QStringLiteral("Aktivni")}, why)
           && izvrsi(con, QStringLiteral("INSERT INTO PartBonitet (Bonitet, Naziv) VALUES (?, ?)"),
                     {0, QStringLiteral("Nerasporedjeni")}, why);
}

// Answers false only when Banke cannot be made or filled. After that the result is true and the
// count tells the rest: 0 means all moved, -1 that the accounts could not be read, and 2 that two
// partners kept theirs in Partneri.
bool kreirajBankeKorak(ado::Connection& con, bool imaZiroRacun2, QString& why, int* nepreneseno)
{
    if (nepreneseno)
        *nepreneseno = 0;
    if (!napraviBanke(con, why))
        return false;
    if (!MojModul::PostojiTabela(QStringLiteral("ZiroR"), &con)) {
        con.clearErrors();
        // A failure to make ZiroR is passed over on purpose. Each partner's move then fails by
        // itself, is rolled back and counted, so the accounts stay where they were.
        QString ignored;
        db::Savepoint sp(con);
        if (sp.isActive()) {
            if (napraviTabelu(con, QStringLiteral("ZiroR"), ignored))
                sp.release();
            else
                sp.rollback();
        }
        con.clearErrors();
    }

    // A partner with only a second or third account is moved too: the old
    // columns are dropped afterwards and would take it with them.
    const QStringList postojece = db::catalogColumns(con, kPartneri);
    // All four extra columns must exist, as the longer SELECT names each of them and would fail on
    // a missing one.
    const bool druga = imaZiroRacun2 && MojModul::PostojiPolje(postojece, QStringLiteral("ZiroRacun2"))
                       && MojModul::PostojiPolje(postojece, QStringLiteral("Banka2"))
                       && MojModul::PostojiPolje(postojece, QStringLiteral("ZiroRacun3"))
                       && MojModul::PostojiPolje(postojece, QStringLiteral("Banka3"));
    const QString sql = druga ? QStringLiteral("SELECT Partner, ZiroRacun, Banka, ZiroRacun2, Banka2, ZiroRacun3, Banka3 "
                                               "FROM Partneri WHERE ZiroRacun IS NOT NULL OR ZiroRacun2 IS NOT NULL "
                                               "OR ZiroRacun3 IS NOT NULL ORDER BY Partner")
                              : QStringLiteral("SELECT Partner, ZiroRacun, Banka FROM Partneri "
                                               "WHERE ZiroRacun IS NOT NULL ORDER BY Partner");
    // Rows are gathered first and the recordset closed, so no cursor is open on Partneri while the
    // loop below updates it.
    QList<StariRacuni> redovi;
    {
        ado::Recordset rs;
        if (!rs.open(sql, con, ado::CursorType::ForwardOnly)) {
            // Nothing can be moved: the old columns keep every account.
            if (nepreneseno)
                *nepreneseno = -1;
            con.clearErrors();
            return true;
        }
        for (; !rs.eof(); rs.moveNext()) {
            StariRacuni r;
            r.partner = rs.value(0).toString();
            for (int i = 0; i < (druga ? 3 : 1); ++i) {
                // Column 0 is the partner, then accounts and banks alternate: i = 0 reads columns
                // 1 and 2, i = 1 reads 3 and 4, i = 2 reads 5 and 6.
                r.racun[i] = rs.value(1 + 2 * i);
                r.banka[i] = rs.value(2 + 2 * i);
            }
            redovi << r;
        }
        rs.close();
    }

    int neuspelih = 0;
    for (const StariRacuni& r : std::as_const(redovi)) {
        // One savepoint per partner keeps its ZiroR rows and the clearing of its old account
        // together: either both happen or neither does.
        db::Savepoint sp(con);
        bool ok = sp.isActive();
        // The slot decides the code, so an account from ZiroRacun3 (i = 2) goes under 952 even
        // when the first two are null.
        for (int i = 0; ok && i < 3; ++i)
            if (!r.racun[i].isNull())
                ok = upisiStariRacun(con, r.partner, 950 + i, r.racun[i], r.banka[i]);
        // Only the value is cleared. The column stays out of the drop list below, because Partneri
        // still holds a partner's own account there.
        if (ok)
            ok = con.execute(QStringLiteral("UPDATE Partneri SET ZiroRacun = NULL WHERE Partner = ?"), {r.partner});
        if (ok) {
            sp.release();
        } else {
            sp.rollback();
            ++neuspelih;
        }
        con.clearErrors();
    }
    if (nepreneseno)
        *nepreneseno = neuspelih;
    // Dropping a column takes it from every row, so a single partner left behind keeps all the old
    // columns. With Banka still present, the step in partnerUpgradeSteps tries the move again on
    // its next run.
    if (neuspelih > 0)
        return true;
    // The column names read before the move still hold, since the move changed rows only. A drop
    // that fails leaves its column in place and does not fail the step.
    for (const char* kolona : {"Banka", "ZiroRacun2", "Banka2", "ZiroRacun3", "Banka3"})
        if (MojModul::PostojiPolje(postojece, QLatin1String(kolona)))
            pokusaj(con, QStringLiteral("ALTER TABLE Partneri DROP COLUMN %1").arg(QLatin1String(kolona)));
    return true;
}

// Columns already present are passed over, so this can run any number of times and needs no test
// for an older layout.
bool dodajKontaKorak(ado::Connection& con, QString& why)
{
    for (const db::ColumnDef& c : db::templates::partneriKontaColumns())
        if (!db::addColumnIfMissing(con, kPartneri, c)) {
            why = con.lastErrorText();
            return false;
        }
    return true;
}

namespace {

// Silent for 0. A negative count says that no accounts were moved, while 3 names three partners
// whose accounts wait in Partneri for the next move.
void prijaviNeprenesene(int nepreneseno)
{
    if (nepreneseno == 0)
        return;
    const QString tekst =
        nepreneseno < 0 ? QStringLiteral("Žiro računi partnera nisu preneseni u tabelu ZiroR; ostaju u tabeli Partneri.")
                        : QStringLiteral("Žiro računi %1 partnera nisu preneseni u tabelu ZiroR; ostaju u tabeli "
                                         "Partneri do sledećeg prenosa.")
                              .arg(nepreneseno);
    MojModul::PrijaviGresku(QStringLiteral("KreirajBanke"), 0, tekst, true, false);
}

} // namespace

bool NadogradiPartnere(ado::Connection& con)
{
    QString why;
    if (!izvrsiNadogradnju(con, nadogradiPartnereKorak, why)) {
        MojModul::PrijaviGresku(QStringLiteral("NadogradiPartnere"), 0, why, true, false);
        return false;
    }
    // The working database is opened again after the change of layout. If that fails the user is
    // told, but the result is still true, because the upgrade itself succeeded.
    if (!MojModul::OtvoriRadnuBazu())
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza));
    return true;
}

// The caller says whether ZiroRacun2 exists; the step list below looks it up instead. Partners
// left behind are reported only after success, while a failure reports its reason alone.
bool KreirajBanke(ado::Connection& con, bool imaZiroRacun2)
{
    QString why;
    int nepreneseno = 0;
    const bool ok = izvrsiNadogradnju(
        con, [&](ado::Connection& c, QString& w) { return kreirajBankeKorak(c, imaZiroRacun2, w, &nepreneseno); },
        why);
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajBanke"), 0, why, true, true);
        return false;
    }
    prijaviNeprenesene(nepreneseno);
    return true;
}

// Reports nothing: the reason is not passed on, and the caller learns only whether it succeeded.
bool DodajKontaPartnera(ado::Connection& con)
{
    QString why;
    return izvrsiNadogradnju(con, dodajKontaKorak, why);
}

// The entries call the Korak functions directly, without izvrsiNadogradnju. Each treats a database
// without Partneri as nothing to do and answers true.
QList<db::UpgradeStep> partnerUpgradeSteps()
{
    // The lambda keeps the bare pointer, not a copy of the text, and may be called long after this
    // function returns. Pass string literals only, which last for the whole run.
    auto samoLog = [](const char* izvor) {
        return [izvor](const QString& why) { MojModul::PrijaviGresku(QLatin1String(izvor), 0, why, true, false); };
    };
    QList<db::UpgradeStep> koraci;
    db::UpgradeStep prvi;
    prvi.name = QStringLiteral("NadogradiPartnere");
    prvi.run = [](ado::Connection& con, QString& why) {
        // The Tip column marks the first step as done. Where it exists the whole step is skipped,
        // which also keeps the UPDATE from resetting roles entered since.
        if (!MojModul::PostojiTabela(kPartneri, &con) || imaKolonu(con, QStringLiteral("Tip")))
            return true;
        return nadogradiPartnereKorak(con, why);
    };
    prvi.report = samoLog("NadogradiPartnere");
    koraci << prvi;

    db::UpgradeStep banke;
    banke.name = QStringLiteral("KreirajBanke");
    banke.run = [](ado::Connection& con, QString& why) {
        // The Banka column marks accounts still in the old layout; once it has been dropped, this
        // step does nothing.
        if (!MojModul::PostojiTabela(kPartneri, &con) || !imaKolonu(con, QStringLiteral("Banka")))
            return true;
        int nepreneseno = 0;
        const bool ok = kreirajBankeKorak(con, imaKolonu(con, QStringLiteral("ZiroRacun2")), why, &nepreneseno);
        if (ok)
            prijaviNeprenesene(nepreneseno);
        return ok;
    };
    koraci << banke;

    db::UpgradeStep konta;
    konta.name = QStringLiteral("DodajKontaPartnera");
    konta.run = [](ado::Connection& con, QString& why) {
        if (!MojModul::PostojiTabela(kPartneri, &con))
            return true;
        return dodajKontaKorak(con, why);
    };
    konta.report = samoLog("DodajKontaPartnera");
    koraci << konta;
    return koraci;
}

} // namespace vrk::master
