#include "core/session/Sesija.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/AppPaths.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/UcitajOpcije.h"
#include "db/DecimalColumns.h"
#include "db/RunState.h"
#include "db/SqlFunctions.h"
#include "platform/ado/Connection.h"
#include "platform/dialogs/MessageService.h"

#include <memory>

namespace vrk::app {

namespace {

struct Sesija
{
    std::function<void()> registrar;
    std::unique_ptr<ado::Connection> konekcija;
    bool otvorena = false;
    bool porukePostavljene = false;
    PosmatracSesije posmatrac = nullptr;
    bool posmatracObavesten = false; // told of this session's opening
    QString tekst;                   // the open session's connection text
};

Sesija& sesija()
{
    static Sesija s;
    return s;
}

int tipBaze(ado::Dialect d)
{
    switch (d) {
    case ado::Dialect::Postgres:
        return 3;
    case ado::Dialect::Sqlite:
        return 1;
    default:
        return 2;
    }
}

} // namespace

void postaviRegistracijuUsluga(std::function<void()> registruj)
{
    sesija().registrar = std::move(registruj);
}

bool registrujUsluge()
{
    if (!sesija().registrar)
        return false;
    sesija().registrar();
    return true;
}

bool ucitajPodesavanja(QString* why)
{
    // A firm without a configuration row keeps the defaults, as at start;
    // a system database that cannot be read is no such firm.
    QString konfiguracija;
    if (!Module1::UcitajKonfiguraciju(konfiguracija)) {
        if (why)
            *why = QStringLiteral("Konfiguracija firme nije učitana iz sistemske baze.");
        return false;
    }
    Module1::UcitajFormate();
    Module1::UcitajOpcije();
    return true;
}

bool otvoriSesiju(const PodaciSesije& p, QString* why)
{
    zatvoriSesiju();
    Sesija& s = sesija();
    if (p.poruke) {
        MessageService::install(p.poruke);
        s.porukePostavljene = true;
    }
    statusPanel() = p.status;
    registrujUsluge();

    auto c = std::make_unique<ado::Connection>();
    if (!c->open(p.konekcija)) {
        if (why)
            *why = QStringLiteral("Baza podataka nije pravilno otvorena: ") + c->lastErrorText();
        zatvoriSesiju();
        return false;
    }
    QString greska;
    // An older embedded book gets its decimal columns as doubles, as at the
    // program's own opening, so that SQL dividing amounts is exact.
    if (!db::ensureSqlFunctions(*c, &greska) || !db::decimalColumnsAsReal(*c, &greska)) {
        if (why)
            *why = greska;
        zatvoriSesiju();
        return false;
    }
    db::RunState& run = db::runState();
    if (!p.sistem.isEmpty())
        run.SisKonekcija = p.sistem;
    // The shared data folder (settings, reports, logs) where the run has none yet.
    if (run.PutBaze.isEmpty())
        run.PutBaze = defaultSharedDataFolder();
    run.conBaza = c.get();
    run.KonekcijaBaze = p.konekcija;
    run.TipBaze = tipBaze(c->dialect());
    s.konekcija = std::move(c);
    s.otvorena = true;

    AppState& a = appState();
    a.SifraFirme = p.firma;
    a.Godina = p.godina;
    a.KorisnikId = p.korisnikId;
    a.KorisnikLogin = p.korisnik;
    a.KorisnikIme = p.korisnik;

    if (!ucitajPodesavanja(why)) {
        zatvoriSesiju();
        return false;
    }
    prava() = p.prava;
    if (s.posmatrac) {
        s.posmatracObavesten = true;
        s.tekst = p.konekcija;
        s.posmatrac(true, *s.konekcija, s.tekst);
    }
    return true;
}

void postaviPosmatracaSesije(PosmatracSesije posmatrac)
{
    sesija().posmatrac = posmatrac;
}

void zatvoriSesiju()
{
    Sesija& s = sesija();
    // Told while the session still holds its connection and settings.
    if (s.posmatracObavesten) {
        s.posmatracObavesten = false;
        if (s.posmatrac && s.konekcija)
            s.posmatrac(false, *s.konekcija, s.tekst);
    }
    if (s.porukePostavljene) {
        MessageService::install(nullptr);
        s.porukePostavljene = false;
    }
    if (s.otvorena) {
        statusPanel() = nullptr;
        if (db::runState().conBaza == s.konekcija.get())
            db::runState().conBaza = nullptr;
        s.otvorena = false;
    }
    if (s.konekcija) {
        s.konekcija->close();
        s.konekcija.reset();
    }
}

} // namespace vrk::app
