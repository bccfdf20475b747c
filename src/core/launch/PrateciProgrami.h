#pragma once
// Launchers of the companion programs found through section "Opsti" of the
// shared settings: the document program ("VrkFisk" where the working
// database has table Fiskalizacija, else "VrkPro.Net") that fiscalises,
// exports and mails documents, the reports and tax-forms program
// ("VrkPro.Net") and the client-specific companion ("Omra.exe").  None
// waits for the program it starts.  A missing program is told in the
// launcher's own words and nothing is started.
//
// Each command is handed over as the argument list its command text means
// ("/EMAILVP /" + number gives "/EMAILVP" and "/" + number); a value from a
// document or a form stays one argument even when it holds blanks.

#include <QtCore/QString>

namespace MojModul {

// kind "VP", "MP", "USL" or "KNJ"; any other kind does nothing.
void PosaljiDokument(const QString& broj, const QString& vrsta);
void PosaljiFajlMailom(const QString& fajl);
// "URA;"/"IRA;" + book row, or "VP;1;"/"MP;1;" + location.
void SkenirajQrKod(const QString& argument);

void PokreniBilanse();
void PokreniIzvestajOtpremnice();
void PosaljiPdvObrazac(const QString& polje1, const QString& polje0);
void PosaljiPdObrazac();

// The client-specific companion; true when it was started.
bool PokreniPrikazRabata(const QString& komanda);
void PrikaziAkcije();

// The inventory-terminal program (VrkPopisPCPutanja) for an unposted
// document: "/dok", "/b" + id, "/p" + change kind.
void PokreniProgramZaPopis(qint32 id, qint16 promena);

} // namespace MojModul

namespace vrk::app {

// Where the companions stand unless the settings say otherwise: beside the
// program (never in the shared data folder, whose files the program does
// not run).
QString defaultCompanionPath(const QString& name);

} // namespace vrk::app
