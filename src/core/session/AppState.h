#pragma once
// The run's values that the settings stores and the start-up services read
// beside the database helpers' RunState: which build is running, which firm
// is open, and the program font.  Set by the start sequence and the firm
// choice (and by tests); one instance for the run.

#include <QtCore/QString>

namespace vrk::security {
class Audit;
class Users;
}

namespace vrk::app {

struct AppState
{
    // The application title; builds titled "Vrk Fin" or "Vrk Gax" share the
    // per-computer settings of "Vrk Pro" (see DajPrefiksSekcije).
    QString NaslovAplikacije = QStringLiteral("Vrk Pro");
    // The running executable's name without folder; empty means the name of
    // this process's file.  Some settings depend on it ("PLATEKUF").
    QString ImePrograma;
    // The open firm: its code and the name of its configuration in the
    // settings table (empty or "vrk" for the base configuration).
    QString SifraFirme;
    QString Konfiguracija;
    // The new chart of accounts is in use: section "Konta" reads as "KontaNova".
    bool NoviKontniPlan = false;
    // A failed opening has once sent the user back to the firm and year
    // choice; it never does so twice in one run.
    bool BazaPonovoBirana = false;
    // The program font, last read or chosen (PodesiFont).
    QString FontIme;
    float FontVelicina = 0.0f;
    qint16 FontBold = 0;

    // The workstation's server (VidiServer): the server computer that holds
    // the shared data folder, the database server, and the drive letter
    // older settings name (kept, never used to build a path here).
    QString ImeServera;
    QString ImeSQLServera;
    QString SlovoServera;

    // The working year (four characters) and the name of its database as
    // the choice of firm and year found it.
    QString Godina;
    QString ImeBaze;

    // Who is logged in, and the security and audit objects of the run (not
    // owned: the start sequence keeps them).
    qint16 KorisnikId = 0;
    QString KorisnikIme;
    QString KorisnikLogin;
    security::Users* cUsers = nullptr;
    security::Audit* cAudit = nullptr;

    // The open firm's record (UcitajFirmu) and the caption of the open
    // bookkeeping ("Mesara - Bar 01 / 2024").
    qint32 IdFirme = 0;
    QString NazivFirme;
    QString ImeFirme;
    QString MestoFirme;
    QString AdresaFirme;
    QString ZiroRacunFirme;
    QString TelefonFirme;
    QString SlikaFirme;
    QString MaticniBrojFirme;
    QString RegBrojFirme;
    QString SifraDelatnosti;
    QString FaxFirme;
    QString PibFirme;
    QString SifraPoslovniceFirme;
    QString ZiroRacun1Firme;
    QString ZiroRacun2Firme;
    QString ZiroRacun3Firme;
    QString BankaFirme;
    QString Banka1Firme;
    QString Banka2Firme;
    QString Banka3Firme;
    QString DirektorFirme;
    QString PibRadnika;
    QString NaslovKnjigovodstva;

    // The remote database server of the presale orders (UcitajServerSql).
    QString SrvServer;
    QString SrvKorisnik;
    QString SrvLozinka;
    QString SrvFolder;
};

AppState& appState();
// ImePrograma, or the process's file name when it is not set.
QString imePrograma();

} // namespace vrk::app
