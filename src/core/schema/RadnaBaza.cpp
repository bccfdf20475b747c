#include "core/schema/RadnaBaza.h"
#include "core/session/AppState.h"
#include "core/session/Credentials.h"
#include "core/session/FirmRecord.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/OpenConnection.h"
#include "core/util/FormUtilities.h"
#include "core/settings/IniVrednost.h"
#include "core/schema/Konta.h"
#include "core/settings/Opcije.h"
#include "core/session/StartDialogs.h"
#include "core/session/StartServices.h"
#include "core/session/SystemDatabase.h"
#include "core/util/CountryCodes.h"
#include "core/util/StopaPdv.h"
#include "db/KoloneOperatera.h"
#include "db/ConnectionHelpers.h"
#include "db/DbInfo.h"
#include "db/DecimalColumns.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Kompresija.h"
#include "db/RunState.h"
#include "db/SchemaUpgrade.h"
#include "db/SirinaObjekta.h"
#include "db/SqlFunctions.h"
#include "db/StrukturaBaze.h"
#include "db/TabeleUsluga.h"
#include "db/TemplateUpgrade.h"
#include "db/VerzijaPrograma.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <memory>

namespace vrk::app {

namespace {

std::unique_ptr<ado::Connection>& owned()
{
    static std::unique_ptr<ado::Connection> connection;
    return connection;
}

// Closed before the application object goes, while the database drivers
// still exist: a connection left to the end of the process outlives them.
void releaseOwned()
{
    auto& rs = db::runState();
    if (rs.conBaza == owned().get())
        rs.conBaza = nullptr;
    owned().reset();
}

void keep(std::unique_ptr<ado::Connection> con)
{
    if (!owned())
        qAddPostRoutine(releaseOwned);
    owned() = std::move(con);
}

const QString kFileTemplate = QStringLiteral("Provider=SQLITE;");
const QString kCaption = QStringLiteral("Otvaranje baze podataka");

bool has(const QString& text, const char* what)
{
    return text.contains(QLatin1String(what), Qt::CaseInsensitive);
}

ado::Dialect dialectOf(const QString& text)
{
    return ado::ConnectionSpec::parse(text).dialect;
}

bool isFileTemplate(const QString& t)
{
    return dialectOf(t) == ado::Dialect::Sqlite || has(t, "MICROSOFT.JET");
}

bool isServerTemplate(const QString& t)
{
    return dialectOf(t) == ado::Dialect::Postgres;
}

// A name that stands for a database file rather than a catalog.
bool isFileName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    return n.endsWith(QLatin1String(".mdb")) || n.endsWith(QLatin1String(".db")) || n.endsWith(QLatin1String(".sqlite"))
           || n.endsWith(QLatin1String(".sqlite3")) || n.contains(u'/');
}

QString withSeparator(const QString& t)
{
    return t.isEmpty() || t.endsWith(u';') ? t : t + u';';
}

QString quotedValue(const QString& v)
{
    return v.contains(u';') || v.contains(u'=') ? u'"' + v + u'"' : v;
}

QString fileConnection(const QString& sablon, const QString& ime)
{
    if (has(sablon, "DBQ"))
        return sablon + ime + u';';
    return withSeparator(sablon) + QStringLiteral("Data source=") + quotedValue(ime) + u';';
}

void logOpenError(const QString& text, int number = 0)
{
    MojModul::PrijaviGresku(QStringLiteral("OpenDatabaseVRK"), number, text, true, false);
}

enum class Next { Choose, Retry, Fail };

// The revision a working database was stamped with.  A stamp no program
// wrote (the blank "0.0.0", or fewer than three parts) stands below every
// revision, so such a database is always brought up to date, whatever
// revision the running program has.
int zapisanaRevizija(const QString& stamp)
{
    const QStringList parts = stamp.trimmed().split(u'.');
    if (parts.size() < 3 || db::compareVersions(stamp, QStringLiteral("0.0.0")) == 0)
        return -1;
    return db::revision(stamp);
}

// Sections of the two stores that keep the database's name and template.
struct Sekcije
{
    QString lokalna;
    QString deljena;
};

Sekcije sekcije()
{
    QString naslov = appState().NaslovAplikacije;
    if (naslov == QLatin1String("Vrk Gax") || naslov == QLatin1String("Vrk Fin"))
        naslov = QStringLiteral("Vrk Pro");
    return {MojModul::DajPrefiksSekcije() + QStringLiteral("Baza"), naslov + QStringLiteral("Baza")};
}

QString getLocal(const QString& section, const QString& key)
{
    return MojModul::LokalniIniVrednost(QStringLiteral("GET"), section, key);
}

QString getShared(const QString& section, const QString& key)
{
    return MojModul::IniVrednost(QStringLiteral("GET"), section, key);
}

// Whether a database is chosen as a file or through the server login.
// After an attempt in this run its dialect decides (only the embedded
// database is a file).  Before the first attempt the kind the workstation
// is set to decides: its connection kind, else its connection template,
// else network mode, where the books are on the server.
bool biraSeFajl(const Sekcije& s)
{
    const auto& rs = db::runState();
    if (rs.TipBaze != 0)
        return rs.TipBaze == 1;
    QString kind = getLocal(s.lokalna, QStringLiteral("TipKonekcije"));
    if (kind.isEmpty())
        kind = getShared(s.deljena, QStringLiteral("TipKonekcije"));
    kind = kind.trimmed().toUpper();
    if (kind == QLatin1String("JET"))
        return true;
    if (kind == QLatin1String("SQL") || kind == QLatin1String("ODBC"))
        return false;
    QString sablon = getLocal(s.lokalna, QStringLiteral("Konekcija"));
    if (sablon.isEmpty())
        sablon = getShared(s.deljena, QStringLiteral("Konekcija"));
    if (isServerTemplate(sablon))
        return false;
    if (!sablon.isEmpty())
        return true;
    return !rs.Mreza;
}

// The choice of a database when none is known or a new one is asked for.
// False when the user cancels or no choice is possible.
bool izaberiBazu(const Sekcije& s, QString& ime, QString& sablon)
{
    auto& app = appState();
    auto& rs = db::runState();
    for (;;) {
        const bool izFajla = biraSeFajl(s);
        if (izFajla) {
            const QString file = vrk::MessageService::instance().fileName(
                QStringLiteral("Selektuj bazu podataka za program"), rs.PutBaze,
                QStringLiteral("Baza podataka (*.db *.sqlite);;Svi fajlovi (*)"), false);
            if (file.isEmpty())
                return false;
            ime = file;
        } else {
            ServerLoginValues login{app.ImeSQLServera, ime, QString(), QString()};
            if (!showServerLoginDialog(login) || login.baza.trimmed().isEmpty())
                return false;
            app.ImeSQLServera = login.server;
            ime = login.baza;
            if (!isServerTemplate(sablon))
                sablon = getShared(s.deljena, QStringLiteral("KonekcijaSQL"));
            ado::ConnectionSpec spec = ado::ConnectionSpec::parse(isServerTemplate(sablon) ? sablon
                                                                                          : QStringLiteral("Provider=PG;"));
            if (!login.server.isEmpty())
                spec.host = login.server;
            spec.database = ime;
            if (!login.user.isEmpty())
                spec.user = login.user;
            // The password of the login goes where every connection finds it,
            // never into the settings.
            if (!login.pass.isEmpty())
                CredentialStore().store(spec.host, spec.port ? QString::number(spec.port) : QString(), spec.database,
                                        spec.user, login.pass);
            rs.KonekcijaBaze = spec.render();
        }
        if (ime.contains(QLatin1String("VRKSYS"), Qt::CaseInsensitive)) {
            vrk::showMessage(QStringLiteral("Selektovali ste sistemsku bazu podataka, ova baza nemože služiti za rad u programu"),
                             vrk::MsgInformation);
            continue;
        }
        if (izFajla && !isFileTemplate(sablon))
            sablon = kFileTemplate;
        if (sablon.isEmpty())
            sablon = kFileTemplate;
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), s.lokalna, QStringLiteral("ImeBaze"), ime);
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), s.lokalna, QStringLiteral("Konekcija"), sablon);
        if (izFajla)
            rs.KonekcijaBaze = fileConnection(sablon, ime);
        return true;
    }
}

// Steps of the name and template: the connection text KonekcijaBaze, or an
// empty name when a choice is needed.
void gradiKonekciju(const Sekcije& s, QString& ime, QString& sablon)
{
    auto& app = appState();
    auto& rs = db::runState();
    ime = getLocal(s.lokalna, QStringLiteral("ImeBaze"));
    if (ime.isEmpty())
        ime = getShared(s.deljena, QStringLiteral("ImeBaze"));
    sablon = getLocal(s.lokalna, QStringLiteral("Konekcija"));
    if (sablon.isEmpty())
        sablon = getShared(s.deljena, QStringLiteral("Konekcija"));
    if (!ime.isEmpty()) {
        if (isFileName(ime) && !sablon.isEmpty() && !isFileTemplate(sablon)) {
            sablon = getShared(s.deljena, QStringLiteral("KonekcijaJET"));
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), s.lokalna, QStringLiteral("Konekcija"), sablon);
        } else if (!isFileName(ime) && isFileTemplate(sablon)) {
            sablon = getShared(s.deljena, QStringLiteral("KonekcijaSQL"));
            MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), s.lokalna, QStringLiteral("Konekcija"), sablon);
        }
    }
    if (ime.left(4).compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0)
        ime = ime.mid(5);
    if (sablon.isEmpty())
        sablon = kFileTemplate;
    if (ime.trimmed().isEmpty()) {
        // A name of blanks opens nothing, least of all an earlier database.
        ime.clear();
        return;
    }
    if (isServerTemplate(sablon)) {
        const ado::ConnectionSpec t = ado::ConnectionSpec::parse(sablon);
        if (has(ime, "INITIAL CATALOG")) {
            rs.KonekcijaBaze = t.host.isEmpty() ? withSeparator(sablon) + QStringLiteral("Data source=") + ime : sablon;
        } else {
            QString text = withSeparator(sablon);
            if (t.host.isEmpty() && !app.ImeSQLServera.isEmpty())
                text += QStringLiteral("Data source=") + quotedValue(app.ImeSQLServera) + u';';
            rs.KonekcijaBaze = text + QStringLiteral("Initial Catalog=") + quotedValue(ime);
        }
        return;
    }
    // Older installations named files on a drive letter of the shared folder.
    if (!app.SlovoServera.isEmpty() && ime.size() > 1 && ime.at(1) == u':'
        && ime.left(1).compare(app.SlovoServera.left(1), Qt::CaseInsensitive) != 0)
        ime = app.SlovoServera.left(1).toLower() + ime.mid(1);
    rs.KonekcijaBaze = fileConnection(sablon, ime);
}

// The connection kind of the settings, derived and written when missing.
void odrediTip(const Sekcije& s)
{
    auto& rs = db::runState();
    QString kind = getLocal(s.lokalna, QStringLiteral("TipKonekcije"));
    if (kind.isEmpty())
        kind = getShared(s.deljena, QStringLiteral("TipKonekcije"));
    const ado::Dialect d = dialectOf(rs.KonekcijaBaze);
    if (kind.isEmpty()) {
        kind = d == ado::Dialect::Sqlite ? QStringLiteral("JET")
               : d == ado::Dialect::Postgres ? QStringLiteral("SQL")
                                             : QStringLiteral("ODBC");
        MojModul::LokalniIniVrednost(QStringLiteral("WRITE"), s.lokalna, QStringLiteral("TipKonekcije"), kind);
        MojModul::IniVrednost(QStringLiteral("WRITE"), s.deljena, QStringLiteral("TipKonekcije"), kind);
    }
    // The dialect follows the connection itself, so that the SQL the program
    // writes always suits the database it talks to.
    rs.TipBaze = d == ado::Dialect::None ? 1 : int(d);
}

// The user may go back to the firm and year choice once per run.
bool ponovoBiraj(bool& bKraj)
{
    auto& app = appState();
    if (app.BazaPonovoBirana)
        return false;
    app.BazaPonovoBirana = true;
    if (!MojModul::OtvoriKnj(true))
        return false;
    db::runState().KonekcijaBaze = MojModul::KonekcijaFirmeGodine(app.SifraFirme, app.Godina);
    bKraj = true;
    vrk::showMessage(QStringLiteral("Baza podataka nije pravilno otvorena. Ponovo pokrenite program pa ako i dalje imate "
                                    "problem proverite internet konekciju"),
                     vrk::MsgCritical, kCaption);
    return true;
}

// What a failed opening means, as the user is told.
Next dijagnoza(const ado::AdoErrors& errors, bool& bKraj, bool& popravljeno)
{
    auto& app = appState();
    const QString opis = errors.isEmpty() ? QString() : errors.first().description;
    const ado::ErrorKind kind = errors.isEmpty() ? ado::ErrorKind::None : errors.first().kind;
    logOpenError(opis.isEmpty() ? QStringLiteral("Baza podataka nije otvorena.") : opis);
    if (!errors.isEmpty())
        MojModul::PrijaviGresku(QStringLiteral("OpenDatabaseVRK.SQLState"), 0,
                                errors.first().sqlState + QStringLiteral(" Opis:") + opis, true, false);
    const bool server = db::runState().TipBaze == 3;
    switch (kind) {
    case ado::ErrorKind::FileMissing:
        if (!server) {
            // A missing file is chosen anew, never created empty; a path
            // whose folder is not there is most likely mistyped, and the
            // user is told so before the choice.
            const QString file = ado::ConnectionSpec::parse(db::runState().KonekcijaBaze).database;
            if (!file.isEmpty() && !QFileInfo(file).absoluteDir().exists())
                vrk::showMessage(QStringLiteral("Baza podataka nije pravilno otvorena, verovatno je putanja do fajla pogresna."),
                                 vrk::MsgCritical);
            return Next::Choose;
        }
        [[fallthrough]];
    case ado::ErrorKind::LoginFailed:
    case ado::ErrorKind::Syntax:
        if (ponovoBiraj(bKraj))
            return Next::Fail;
        vrk::showMessage(kind == ado::ErrorKind::LoginFailed
                             ? QStringLiteral("Baza podataka nije pravilno otvorena. Pogrešno ime ili lozinka za prijavu na SQL Server \n") + opis
                             : QStringLiteral("Baza podataka nije pravilno otvorena ili niste konektovani na SQLServer\n") + opis,
                         vrk::MsgCritical, kCaption);
        return Next::Choose;
    case ado::ErrorKind::Unreachable:
    case ado::ErrorKind::LostConnection:
        if (ponovoBiraj(bKraj))
            return Next::Fail;
        vrk::showMessage(QStringLiteral("Baza podataka nije pravilno otvorena ili niste konektovani na SQLServer\n") + opis,
                         vrk::MsgCritical, kCaption);
        return Next::Fail;
    case ado::ErrorKind::Locked:
        vrk::showMessage(QStringLiteral("Baza podataka nije pravilno otvorena, na nekoj radnoj stanici je Ekskluzivno "
                                        "otvorena i niko joj nemože pristupiti.\n") + opis,
                         vrk::MsgCritical);
        return Next::Fail;
    case ado::ErrorKind::Corrupt: {
        // One repair per opening: a file the compaction cannot mend comes
        // back damaged every time.
        if (popravljeno)
            return Next::Fail;
        QString text = QStringLiteral("Baza podataka je ostecena zbog nepravilnog izlaza iz programa ili nestanka struje, "
                                      "pokusajte da je popravite\n");
        if (!app.SlovoServera.isEmpty() && db::runState().Mreza)
            text += QStringLiteral("OVO RADITE ISKLJUČIVO NA SERVERU JER NA RADNIM STAANICAMA MOŽE DA TRAJE PREVIŠE DUGO. "
                                   "Svi ostali korisnici na mreži moraju izaći iz programa!");
        if (vrk::showMessage(text, vrk::MsgYesNo | vrk::MsgCritical | vrk::MsgDefaultButton2, QStringLiteral("VRK Pro"))
            != vrk::MsgYes)
            return Next::Fail;
        popravljeno = true;
        zatvoriRadnuBazu();
        QString why;
        if (!db::compactDatabase(db::runState().KonekcijaBaze, &why)) {
            MojModul::PrijaviGresku(QStringLiteral("KompresujBazu"), 0, why, true, true);
            return Next::Fail;
        }
        return Next::Retry;
    }
    default:
        return Next::Fail;
    }
}

bool otvori()
{
    zatvoriRadnuBazu();
    auto& rs = db::runState();
    ado::ConnectionSpec spec = ado::ConnectionSpec::parse(rs.KonekcijaBaze);
    spec.createIfMissing = false;
    auto con = std::make_unique<ado::Connection>();
    if (!con->open(spec)) {
        keep(std::move(con));  // kept closed for its error list
        return false;
    }
    keep(std::move(con));
    rs.conBaza = owned().get();
    return true;
}

// The SQL functions the program's statements call, for a server database
// made before them (SQLite connections register their own).  A database
// refusing them is logged; the opening goes on.
void funkcijeBaze(ado::Connection& con)
{
    QString why;
    if (!db::ensureSqlFunctions(con, &why))
        logOpenError(why);
}

// Decimal columns of a book made before they were declared with REAL
// affinity on the embedded database, at every opening: a book copied in
// from an older installation gets them too.  A look at the catalog when
// there is nothing to do.
void realneDecimale(ado::Connection& con)
{
    QString why;
    if (!db::decimalColumnsAsReal(con, &why))
        logOpenError(why);
}

// Columns of the locations that every working database must have.
void kolonaObjekta(ado::Connection& con)
{
    if (!MojModul::PostojiTabela(QStringLiteral("Objekat"), &con))
        return;
    ado::Transaction tr(con);
    const QStringList have = db::catalogColumns(con, QStringLiteral("Objekat"));
    bool ok = true;
    if (!MojModul::PostojiPolje(have, QStringLiteral("Hotel")))
        ok = db::addColumnIfMissing(con, QStringLiteral("Objekat"), db::ColumnDef::yesNo(QStringLiteral("Hotel")))
             && con.execute(QStringLiteral("UPDATE Objekat SET Hotel = 0"));
    if (ok)
        ok = db::addColumnIfMissing(con, QStringLiteral("Objekat"), db::ColumnDef::text(QStringLiteral("AnalitikaP"), 8))
             && db::addColumnIfMissing(con, QStringLiteral("Objekat"), db::ColumnDef::text(QStringLiteral("CenovnikID"), 10));
    if (!ok || !tr.commit())
        logOpenError(con.lastErrorText());
}

// Price columns of the norms on a server database.
void kolonaNormativa(ado::Connection& con)
{
    if (con.dialect() != ado::Dialect::Postgres || !MojModul::PostojiTabela(QStringLiteral("Normativ"), &con))
        return;
    const QStringList have = db::catalogColumns(con, QStringLiteral("Normativ"));
    ado::Transaction tr(con);
    bool ok = true;
    if (!MojModul::PostojiPolje(have, QStringLiteral("PlCena")))
        ok = db::addColumnIfMissing(con, QStringLiteral("Normativ"), db::ColumnDef::money(QStringLiteral("PlCena")))
             && con.execute(QStringLiteral("UPDATE Normativ SET PlCena = a.NabCena FROM Artikli a "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"));
    if (ok && !MojModul::PostojiPolje(have, QStringLiteral("CenaSaPdv")))
        ok = db::addColumnIfMissing(con, QStringLiteral("Normativ"), db::ColumnDef::money(QStringLiteral("CenaSaPdv")))
             && db::addColumnIfMissing(con, QStringLiteral("Normativ"), db::ColumnDef::money(QStringLiteral("Cena")))
             && con.execute(QStringLiteral("UPDATE Normativ SET CenaSaPdv = round_he(a.Cena, 2) FROM Artikli a "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"))
             && con.execute(QStringLiteral("UPDATE Normativ SET Cena = round_he(Normativ.CenaSaPdv / (1 + t.ZbirnaStopa / 100), 4) "
                                           "FROM Artikli a JOIN Tarife t ON a.Tarifa = t.Tarifa "
                                           "WHERE Normativ.SifraProizvoda = a.Sifra"));
    if (!ok || !tr.commit())
        logOpenError(con.lastErrorText());
}

void stopeDanas()
{
    Opcije& o = opcije();
    const QDateTime now = QDateTime::currentDateTime();
    o.Stopa = Module1::DajStopuPdv(QStringLiteral("P1"), now);
    o.Stopa2 = Module1::DajStopuPdv(QStringLiteral("P2"), now);
    o.Stopa3 = Module1::DajStopuPdv(QStringLiteral("P5"), now);
}

// The checks of an opening, in their order, on one instance of the schema
// class, then the steps the domain libraries add.
QList<db::UpgradeStep> koraciNadogradnje(ado::Connection& con, const QString& godina)
{
    auto baza = std::make_shared<db::StrukturaBaze>(con, godina);
    QList<db::UpgradeStep> steps;
    auto check = [&](const char* name) { steps << db::StrukturaBaze::korak(baza, QLatin1String(name)); };
    if (MojModul::PostojiTabela(QStringLiteral("TrgKnjiga"), &con))
        check("ProveriStrukturuTK");
    // The costing lines need the goods ledger's answer: on this same instance.
    if (godina > QLatin1String("2012")) {
        check("Robno2013");
        check("Kalkulacije");
    }
    check("VrstePromenaSkr");
    check("PeriodDatuma");
    check("ProveriKalkIkof");
    check("KljucStavkiKalkMP");
    check("KljucStavkiKalk");
    if (godina >= QLatin1String("2013")) {
        check("ProveriTarifeP1iP2");
        check("KreirajTabeluTarifeStope");
        check("ObjekatRealicacijaNS");
    }
    if (godina > QLatin1String("2024")) {
        check("ProveriTarifeP5");
        // A country list that cannot be loaded now is loaded at a later
        // opening; it holds back no other change.
        db::UpgradeStep zemlje;
        zemlje.name = QStringLiteral("ProveriStrukturuZemlje");
        zemlje.run = [](ado::Connection& c, QString& why) { return Module1::ProveriStrukturuZemlje(c, &why); };
        zemlje.report = [&con](const QString& why) {
            MojModul::PrijaviGresku(QStringLiteral("ProveriStrukturuZemlje"), 0, why, true, false, &con);
        };
        zemlje.optional = true;
        steps << zemlje;
    }
    // Tables that came with the template after older firm-years were made.
    steps << db::fieldSalesTablesStep();
    steps << db::orderTablesStep();
    steps << db::stanjeMinMaxStep();
    steps << db::pazariSrednjaStopaStep();
    steps << db::knjigaPdvRacunaMpStep();
    steps << db::dostavnicaUDrugiMagacinStep();
    steps << db::operaterSysDatumStep();
    steps << db::tabeleUslugaStep();
    steps << db::ziroRacunIndexesStep();
    steps << db::registeredWorkingUpgrades(godina);
    // Last, so that the columns the steps above add are widened too.
    steps << db::sirinaObjektaStep();
    return steps;
}

} // namespace

bool nadogradiRadnuBazu(ado::Connection& con, const QString& godina, int varijanta, QList<db::StepRecord>* log)
{
    db::SchemaUpgrade up(con);
    for (const db::UpgradeStep& s : koraciNadogradnje(con, godina))
        up.add(s);
    const bool ok = up.run();
    if (log)
        *log = up.log();
    // Each failure has been reported by its own rule; the stamp waits for a
    // pass in which every check succeeded, so the next opening tries again.
    if (!ok)
        return false;
    const QString version = QString::fromLatin1(db::programVersion());
    const QString stamp = QStringLiteral("UPDATE Verzija SET VerzijaPrograma = ? WHERE Id = ?");
    if (!con.execute(stamp, {version, varijanta}) && con.lastErrorKind() == ado::ErrorKind::ValueTooLong) {
        // A stamp longer than the column: widen it, keeping the other variants' stamps.
        const QString widen = con.dialect() == ado::Dialect::Postgres
                                  ? QStringLiteral("ALTER TABLE Verzija ALTER COLUMN VerzijaPrograma TYPE VARCHAR(50)")
                                  : QString();
        // A stamp still refused is written again at the next start.
        if (!widen.isEmpty() && con.execute(widen))
            (void)con.execute(stamp, {version, varijanta});
    }
    return true;
}

ado::Connection* radnaKonekcija()
{
    return owned() && owned()->ensureOpen() ? owned().get() : nullptr;
}

void zatvoriRadnuBazu()
{
    auto& rs = db::runState();
    if (rs.conBaza == owned().get())
        rs.conBaza = nullptr;
    owned().reset();
}

} // namespace vrk::app

namespace MojModul {

using namespace vrk;
using namespace vrk::app;

namespace {
bool otvoriRadnuBazu(bool bNovo, bool& bKraj, bool poPodesavanjima);
} // namespace

bool OpenDatabaseVRK(bool bNovo, bool& bKraj) { return otvoriRadnuBazu(bNovo, bKraj, true); }

bool OpenDatabaseVRKZadate(bool& bKraj)
{
    if (db::runState().KonekcijaBaze.isEmpty())
        return false;
    return otvoriRadnuBazu(false, bKraj, false);
}

namespace {

bool otvoriRadnuBazu(bool bNovo, bool& bKraj, bool poPodesavanjima)
{
    auto& app = appState();
    auto& rs = db::runState();
    // Whoever reopens this connection later finds its password where this
    // opening does.
    db::setWorkingOpener(openWithCredentials);
    const Sekcije s = sekcije();
    QString ime;
    QString sablon;
    if (poPodesavanjima)
        gradiKonekciju(s, ime, sablon);
    // Before the first opening of the run a caller that has made the
    // connection text itself may open it without a name in the settings;
    // later an empty name never reopens the database of an earlier opening.
    bool izbor = poPodesavanjima
                 && (bNovo || (ime.isEmpty() && (rs.KonekcijaBaze.isEmpty() || rs.conBaza != nullptr)));
    if (!ime.isEmpty())
        app.ImeBaze = ime;
    bool popravljeno = false;
    for (;;) {
        if (izbor) {
            if (!izaberiBazu(s, ime, sablon))
                return false;
            app.ImeBaze = ime;
            izbor = false;
        }
        odrediTip(s);
        if (otvori())
            break;
        const ado::AdoErrors errors = owned() ? owned()->errors() : ado::AdoErrors{};
        zatvoriRadnuBazu();
        switch (dijagnoza(errors, bKraj, popravljeno)) {
        case Next::Choose:
            // A year given by the caller is not exchanged for another.
            if (!poPodesavanjima)
                return false;
            izbor = true;
            continue;
        case Next::Retry:
            continue;
        case Next::Fail:
            return false;
        }
    }

    ado::Connection& con = *rs.conBaza;
    funkcijeBaze(con);
    realneDecimale(con);
    kolonaObjekta(con);
    const int varijanta = Module1::DajVarijantuPrograma().toInt();
    const QString stamp = Module1::DajVerziju(varijanta);
    kolonaNormativa(con);
    // Only the revisions are compared: a database stamped by any build of
    // this revision or a later one needs no upgrade.
    bool current = zapisanaRevizija(stamp) >= db::revision(QString::fromLatin1(db::programVersion()));
    if (current) {
        stopeDanas();
        const Opcije& o = opcije();
        // The rate changes of 2018 and 2025 bring the upgrades back.
        if ((app.Godina == QLatin1String("2018") && o.Stopa == Money::fromInt(19))
            || (app.Godina >= QLatin1String("2025") && o.Stopa3.isZero()))
            current = false;
    }
    if (!current) {
        nadogradiRadnuBazu(con, app.Godina, varijanta);
        stopeDanas();
    }
    Module1::UcitajKonta();
    if (!MojModul::PostojiTabela(QStringLiteral("Firma"), &con) && !MojModul::KreirajTabeluFirma(&con))
        logOpenError(con.lastErrorText());
    if (opcije().Zakljucaj)
        ucitajPdvDatumDo();
    return true;
}

} // namespace

bool ProveraPeriodaDatum()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || !con->ensureOpen()) {
        PrijaviGresku(QStringLiteral("ProveraPeriodaDatum"), 0, QStringLiteral("Veza sa radnom bazom nije otvorena."), true,
                      false);
        return false;
    }
    db::StrukturaBaze baza(*con, appState().Godina);
    bool ok = false;
    {
        ado::Transaction tr(*con);
        ok = tr.isActive() && baza.PeriodDatuma() && tr.commit();
    }
    if (!ok)
        PrijaviGresku(QStringLiteral("ProveraPeriodaDatum"), 0,
                      baza.greska().isEmpty() ? con->lastErrorText() : baza.greska(), true, false, con);
    return ok;
}

bool KompresujBazu(QString& putanja)
{
    auto& rs = db::runState();
    auto& services = startServices();
    const QString spec = putanja.trimmed().isEmpty()
                             ? rs.KonekcijaBaze
                             : QStringLiteral("Provider=SQLITE;Data Source=") + quotedValue(putanja.trimmed());
    if (putanja.trimmed().isEmpty())
        putanja = appState().ImeBaze;
    ZatvoriForme(true);
    zatvoriRadnuBazu();
    QString why;
    if (!db::compactDatabase(spec, &why))
        PrijaviGresku(QStringLiteral("KompresujBazu"), 0, why, true, true);
    if (imePrograma().compare(QLatin1String("VORAD"), Qt::CaseInsensitive) == 0) {
        if (services.PrikaziGlavnuFormu)
            services.PrikaziGlavnuFormu();
        return false;
    }
    bool kraj = false;
    if (OpenDatabaseVRK(false, kraj)) {
        if (services.PrikaziGlavnuFormu)
            services.PrikaziGlavnuFormu();
        return true;
    }
    ZatvoriForme(false);
    if (services.ZavrsiProgram)
        services.ZavrsiProgram();
    return false;
}

} // namespace MojModul
