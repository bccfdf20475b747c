// The choice of firm and year: opens the system database, brings Firma and
// Godine up to date, finds the firm (remembered, fixed for the user, or
// chosen), loads it and stores the choice on the workstation.
#include "core/session/SystemDatabase.h"

#include "core/session/AppState.h"
#include "core/session/ConnectionTexts.h"
#include "core/session/FirmRecord.h"
#include "core/session/KnjigovodstvaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/session/OpenConnection.h"
#include "core/session/StartDialogs.h"
#include "core/schema/SystemSchema.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Kompresija.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/security/UserStore.h"
#include "platform/security/Users.h"

namespace vrk::app {

namespace {

const QString GET = QStringLiteral("GET");
const QString WRITE = QStringLiteral("WRITE");

QString local(const QString& section, const QString& key)
{
    return MojModul::LokalniIniVrednost(GET, section, key);
}

void setLocal(const QString& section, const QString& key, const QString& value)
{
    MojModul::LokalniIniVrednost(WRITE, section, key, value);
}

QString shared(const QString& section, const QString& key)
{
    return MojModul::IniVrednost(GET, section, key);
}

// A shared key whose default is written back when it is empty.
QString sharedOrDefault(const QString& section, const QString& key, const QString& defaultValue)
{
    QString v = shared(section, key);
    if (v.isEmpty()) {
        v = defaultValue;
        MojModul::IniVrednost(WRITE, section, key, v);
    }
    return v;
}

void log(const QString& tag, const ado::AdoError& e, const QString& text)
{
    MojModul::PrijaviGresku(tag, e.nativeCode.toInt(), text, true, false);
}

ado::AdoError firstError(const ado::Connection* c)
{
    if (!c || c->errors().isEmpty())
        return ado::AdoError::make(ado::ErrorKind::Other, QString());
    return c->errors().first();
}

bool serverUnavailable(ado::ErrorKind kind)
{
    return kind == ado::ErrorKind::Unreachable || kind == ado::ErrorKind::LoginFailed
           || kind == ado::ErrorKind::LostConnection;
}

void closeSystem()
{
    MojModul::ZatvoriKonekciju(db::runState().conSisBaza);
}

enum class OpenResult { Open, Failed, Repaired };

// Step 6 with its failure paths: the configured system database, then an
// older file named in the shared settings.
OpenResult openSystemDatabase(const QString& location)
{
    auto& state = db::runState();
    ado::Connection& c = freshSystemConnection();
    if (openWithCredentials(c, state.SisKonekcija))
        return OpenResult::Open;
    const ado::AdoError first = firstError(&c);
    if (serverUnavailable(first.kind)) {
        showMessage(QStringLiteral("Nije moguće otvoriti bazu podataka (SQL SERVER nije startovan ili je nemoguće "
                                   "uspostaviti vezu sa njim)."),
                    MsgCritical);
        state.conSisBaza = nullptr;
        return OpenResult::Failed;
    }
    log(QStringLiteral("OtvoriKnj.sysConn.Open"), first, first.description);
    const QString older = shared(sharedDatabaseSection(), QStringLiteral("ImeBaze"));
    if (!older.trimmed().isEmpty()) {
        appState().ImeBaze = older;
        state.SisKonekcija = systemConnectionText(older, QString());
        if (openWithCredentials(c, state.SisKonekcija))
            return OpenResult::Open;
    }
    const ado::AdoError e = firstError(&c).description.isEmpty() ? first : firstError(&c);
    log(QStringLiteral("OtvoriKnj.sysConn.Open1"), e, e.description);
    if (!e.sqlState.isEmpty())
        log(QStringLiteral("OtvoriKnj.SQLState"), e, e.sqlState + QStringLiteral(" Opis:") + e.description);
    state.conSisBaza = nullptr;
    c.close();
    if (e.kind == ado::ErrorKind::FileMissing) {
        QString text = QStringLiteral("Ne postoji sistemska baza podataka, obratite se Merolit za pomoć");
        const QString web = shared(QStringLiteral("Opsti"), QStringLiteral("PodrskaWeb"));
        if (!web.isEmpty())
            text += QStringLiteral(" (") + web + u')';
        showMessage(text + QStringLiteral("\n") + location, MsgExclamation,
                    QStringLiteral("Greška kod otvaranja baze podataka"));
        return OpenResult::Failed;
    }
    if (e.kind == ado::ErrorKind::Corrupt) {
        showMessage(QStringLiteral("Baza podataka je ostecena zbog nepravilnog izlaza iz programa ili nestanka "
                                   "struje, pokusajte da je popravite"),
                    MsgCritical);
        QString why;
        if (db::compactDatabase(state.SisKonekcija, &why))
            return OpenResult::Repaired;
        MojModul::PrijaviGresku(QStringLiteral("OtvoriKnj.KompresujBazu"), 0, why, true, false);
        return OpenResult::Failed;
    }
    if (e.sqlState.isEmpty())
        log(QStringLiteral("OtvoriKnj.Greska"), e, QStringLiteral(" Opis:") + e.description);
    return OpenResult::Failed;
}

// The general failure path of the choice: both log lines, one box.
bool generalFailure(const QString& location)
{
    ado::Connection* c = db::runState().conSisBaza;
    const ado::AdoError e = firstError(c);
    log(QStringLiteral("OtvoriKnj.errFirma"), e, e.description);
    QString all = e.nativeCode + u' ' + e.description + u'\n';
    if (c)
        for (const ado::AdoError& x : c->errors())
            all += x.nativeCode + QStringLiteral(" SQLState:") + x.sqlState + QStringLiteral(" Opis:") + x.description
                   + u'\n';
    log(QStringLiteral("OtvoriKnj.sysConn"), e, all);
    const bool busy = e.kind == ado::ErrorKind::Locked || e.kind == ado::ErrorKind::Timeout;
    const QString text = busy ? QStringLiteral("Podaci o korisnicima nisu trenutno dostupni. Proverite da li neko na "
                                               "sistemu radi ažuriranje podataka o korisnicima, pa pokušajte ponovo.")
                              : QStringLiteral("Ne postoje podaci o aktivnim korisnicima sistema ili su trenutno "
                                               "nedostupni zbog greške :");
    showMessage(text + u'\n' + location, MsgOkOnly);
    closeSystem();
    return false;
}

// Moves to the firm with the code (letter case aside); the first row when
// there is none.  True when found.
bool positionOn(ado::Recordset& rs, const QString& code)
{
    if (!code.isEmpty())
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.field(QStringLiteral("Sifra")).toString().trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0)
                return true;
    rs.moveFirst();
    return false;
}

struct Choice
{
    QString code;
    QString yearTemplate;
};

// Step 16: the choice on the workstation, and the working connection's
// kind and template.
void storeChoice(const Choice& choice)
{
    auto& s = appState();
    const QString section = workstationDatabaseSection();
    setLocal(section, QStringLiteral("ImeBaze"), s.ImeBaze);
    setLocal(section, QStringLiteral("Knj"), choice.code);
    setLocal(section, QStringLiteral("Godina"), s.Godina);
    const QString sharedSection = sharedDatabaseSection();
    const QString sql = sharedOrDefault(sharedSection, QStringLiteral("KonekcijaSQL"), defaultServerProvider());
    const QString jet = sharedOrDefault(sharedSection, QStringLiteral("KonekcijaJET"), defaultFileProvider());
    const QString odbc = sharedOrDefault(sharedSection, QStringLiteral("KonekcijaODBC"), defaultOdbcProvider());
    const WorkingConnectionChoice w = workingConnectionChoice(s.ImeBaze, choice.yearTemplate, sql, jet, odbc);
    s.ImeBaze = w.database;
    setLocal(section, QStringLiteral("Konekcija"), w.connectionTemplate);
    setLocal(section, QStringLiteral("TipKonekcije"), w.kind);
}

// The fixed firm's year: its database and template, or nothing when the
// firm has no row for the working year.
bool fixedFirmYear(ado::Connection& c, const QString& code, Choice& choice)
{
    ado::Recordset years;
    if (!years.open(QStringLiteral("SELECT * FROM Godine WHERE Sifra = ? AND Godina = ?"), c, ado::CursorType::Static,
                    ado::LockType::ReadOnly, {code, appState().Godina.trimmed()}))
        return false;
    if (years.eof())
        return false;
    appState().ImeBaze = years.field(QStringLiteral("Baza")).toString();
    const ado::Field t = years.field(QStringLiteral("Konekcija"));
    choice.yearTemplate = t.isValid() ? t.toString() : QString();
    return true;
}

bool choose(bool izbor, bool afterRepair)
{
    auto& state = db::runState();
    auto& s = appState();
    state.PodesavanjaUBazi = false;
    resetIniTableCache();
    const QString section = workstationDatabaseSection();

    // The year: this workstation's, else the shared one, else 2013.
    QString year = local(section, QStringLiteral("Godina"));
    if (year.trimmed().isEmpty()) {
        year = shared(section, QStringLiteral("Godina"));
        if (year.trimmed().isEmpty()) {
            year = QStringLiteral("2013");
            MojModul::IniVrednost(WRITE, section, QStringLiteral("Godina"), year);
        }
        setLocal(section, QStringLiteral("Godina"), year);
    }
    s.Godina = fixedYear(year);

    const QString location = systemDatabaseLocation();
    sistemskaKonekcija();
    switch (openSystemDatabase(location)) {
    case OpenResult::Open: break;
    case OpenResult::Failed: return false;
    case OpenResult::Repaired: return afterRepair ? false : choose(izbor, true);
    }
    ado::Connection& c = *state.conSisBaza;

    QString remembered = local(section, QStringLiteral("Knj"));
    // A workstation on a server does not take a bookkeeping remembered of
    // its own files (a demo it opened before it joined): that would open a
    // private file under the server firm's name.  The chooser offers the
    // server's books instead.
    if (state.Mreza && local(section, QStringLiteral("TipKonekcije")).trimmed().compare(u"JET", Qt::CaseInsensitive) == 0)
        remembered.clear();
    state.PodesavanjaUBazi = MojModul::PostojiTabela(QStringLiteral("Ini"), &c);

    const QString login = currentLogin();
    bool fixed = false;
    QString knjFixno;
    if (s.cUsers && !s.cUsers->ConnectString().isEmpty() && s.cUsers->CheckRights(QStringLiteral("F12"), 2)) {
        fixed = true;
        const QString userSection = MojModul::DajPrefiksSekcije() + login + QStringLiteral("_Baza");
        knjFixno = local(userSection, QStringLiteral("KnjFixno"));
        if (knjFixno.isEmpty()) {
            knjFixno = remembered;
            if (!knjFixno.isEmpty())
                setLocal(userSection, QStringLiteral("KnjFixno"), knjFixno);
        }
        remembered.clear();
        izbor = true;
    }

    if (!SystemSchema::upgradeFirmaGodine(c))
        return generalFailure(location);
    // The statement import's learned tables: an older system database gets
    // them here; one that cannot take them now gets them at the import's
    // first use, so this keeps nobody from the books.
    if (!SystemSchema::ensureBankStatementTables(c)) {
        MojModul::PrijaviGresku(QStringLiteral("OtvoriKnj.EBanka"), 0, c.lastErrorText(), true, false);
        c.clearErrors();
    }

    const FirmQuery q = firmQuery(c, login);
    // Limits that could not be read let the user into no firm: he is told
    // why, and may try again, rather than be offered every firm.
    if (!q.unread.isEmpty()) {
        showMessage(QStringLiteral("Knjigovodstvo nije otvoreno. ") + q.unread, MsgCritical);
        closeSystem();
        return false;
    }
    ado::Recordset firms;
    if (!remembered.isEmpty() && !izbor) {
        QVariantList params{remembered};
        params += q.listParams;
        if (!firms.open(q.one, c, ado::CursorType::Static, ado::LockType::ReadOnly, params))
            return generalFailure(location);
        if (!firms.eof()) {
            MojModul::UcitajFirmu(&firms);
            firms.close();
            closeSystem();
            return true;
        }
        // Gone, or not this user's: choose as if none were remembered.
        firms.close();
        remembered.clear();
    }
    if (!firms.open(q.list, c, ado::CursorType::Static, ado::LockType::ReadOnly, q.listParams))
        return generalFailure(location);

    Choice choice;
    if (fixed) {
        positionOn(firms, knjFixno);
        choice.code = firms.eof() ? QString() : firms.field(QStringLiteral("Sifra")).toString();
        const QString keptBase = s.ImeBaze;
        if (choice.code.isEmpty() || !fixedFirmYear(c, choice.code, choice)) {
            // Never the previous firm's database under this firm's name.
            s.ImeBaze = keptBase;
            showMessage(QStringLiteral("Za knjigovodstvo %1 nije otvorena godina %2.")
                            .arg(choice.code, s.Godina.trimmed()),
                        MsgCritical);
            closeSystem();
            return false;
        }
    } else {
        firms.close();
        closeSystem();
        auto chooser = createFirmYearChooser();
        if (chooser)
            chooser->Prikaz(q.list, q.listParams, remembered);
        MojModul::OtvoriSistemskuBazu();
        if (!state.conSisBaza)
            return generalFailure(location);
        if (!firms.open(q.list, *state.conSisBaza, ado::CursorType::Static, ado::LockType::ReadOnly, q.listParams))
            return generalFailure(location);
        if (chooser && chooser->OK) {
            choice.code = chooser->Knjigovodstvo;
            choice.yearTemplate = chooser->KonekcijaGod;
        } else {
            choice.code = remembered;
        }
        // A cancel keeps the remembered firm; with none (or one this user
        // may not open) nothing is chosen, rather than the list's first firm
        // with another firm's database.
        if (!positionOn(firms, choice.code)) {
            firms.close();
            closeSystem();
            return false;
        }
    }
    if (firms.eof())
        return generalFailure(location);
    MojModul::UcitajFirmu(&firms);
    storeChoice(choice);
    firms.close();
    closeSystem();
    return true;
}

} // namespace

void zapamtiIzbor(const QString& sifra, const QString& sablonGodine)
{
    storeChoice({sifra, sablonGodine});
}

} // namespace vrk::app

namespace MojModul {

bool OtvoriKnj(bool izbor)
{
    return vrk::app::choose(izbor, false);
}

} // namespace MojModul
