#pragma once
// The statement window's readers: the file choice of each bank format, the
// read statement shown in the window's labels and grid, and a refused file
// told and cleared, so nothing half read can be posted.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vrk::banking {

class frmEBanka;
struct ProcitaniIzvod;

// The window's reader by bank format: 1 Halkom, 3 E-mon, 4 Hipotekarna,
// CKB for 2 and any other.
void UcitajIzvod(frmEBanka& w, int tip);

void UcitajHalkomIzvod(frmEBanka& w);
void UcitajHipotekarnaIzvod(frmEBanka& w);
void UcitajCkbIzvod(frmEBanka& w);
void UcitajEmonIzvod(frmEBanka& w);
// Reads the file named by the window's FajlIzvoda.
void UcitajXmlIzvod(frmEBanka& w);
void OcistiPrikazIzvoda(frmEBanka& w);

// The E-mon file choice's filter by the firm's tax number.
QString FilterEmonIzvoda(const QString& pibFirme);
// Its entry selected at the start, counted from 0.
int PocetniFilterEmonIzvoda(const QString& pibFirme);

// The desktop's download folder; tests point it elsewhere.
std::function<QString()>& folderPreuzimanja();
// Moves "*.zap" and "*.izv" (names under 100 characters) from the download
// folder into the statements folder; the files that could not be moved.
QStringList PremjestiIzPreuzimanja(const QString& preuzimanja, const QString& folderIzvoda);

} // namespace vrk::banking
