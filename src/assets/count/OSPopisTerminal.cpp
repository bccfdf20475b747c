/*
 * Runs the two hand-overs before a count, each after the user confirms it. The first writes files
 * through the export functions and, unless the outside program is in use, sends them to the
 * terminal one by one. The second passes two queries through a temporary grid to the shared grid
 * tool, which exports them to Excel. Failures are shown or logged here, and nothing is returned to
 * the caller.
 */
#include "assets/count/OSPopisTerminal.h"

#include "assets/count/OSPogledi.h"
#include "assets/count/OSPopisIzvoz.h"
#include "core/launch/RunControls.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/components/ComponentRegistry.h"
#include "platform/components/Unitech.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"

#include <QtCore/QDir>

namespace vrk::assets {

namespace {

const QString kNekomunikacija = QStringLiteral("Nepravilna komunikacija sa UnitechDll.dll dodatkom za razmenu podataka "
                                               "sa rucnim data kolektorom.");

// Both names must be set before Posalji: the path on this computer, in the letter case found on
// disk, and the plain name for the terminal. The outcome is not returned; the caller asks Status()
// for it.
void posalji(components::Unitech& t, const QString& folder, const QString& ime)
{
    t.HostFajl = QDir::toNativeSeparators(FajlUFolderu(folder, ime));
    t.UnitechFajl = ime;
    t.Posalji();
}

void izvezi(ado::Connection& con, const QString& sql, const QString& naslov)
{
    ado::Recordset rs;
    if (!rs.open(sql, con)) {
        MojModul::PrijaviGresku(QStringLiteral("IzvozZaPopisUExcel"), rs.lastError().number, rs.lastError().description,
                                true, true, &con);
        return;
    }
    ado::RecordsetModel model(&rs);
    DataGrid grid;
    grid.setObjectName(QStringLiteral("grid"));
    grid.setModel(&model);
    // This is a reference to the shared slot, so the assignment below replaces whatever tool it
    // held.
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(&rs);
    alat->setGrdTabela(&grid);
    alat->ExportUExcel(naslov);
    // The tool was given pointers to the local recordset and grid, while the slot outlives this
    // function; it is emptied before they are destroyed.
    alat.reset();
    grid.setModel(nullptr);
}

} // namespace

void PosaljiNaTerminalOS(ado::Connection& con)
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Slanje podataka na terminal za pravljenje popisa"), MsgYesNo | MsgQuestion)
        != MsgYes)
        return;
    QString why;
    // With this option on, the lists go to the outside program's folder, which must already exist,
    // and the terminal is not touched.
    if (app::opcije().OpcijaKuf) {
        if (!PisiFajloveFindwin(con, FolderSifranti(), &why)) {
            MojModul::PrijaviGresku(QStringLiteral("PosaljiNaTerminalOS"), 0, why, true, true);
            return;
        }
        MojModul::PrikaziPoruku(QStringLiteral("Podaci su snimljeni"), MsgInformation);
        return;
    }
    const QString folder = FolderPopisa();
    // The files are written before the terminal is looked for, so they stay in the folder even
    // when it is absent or not connected.
    if (!PisiFajloveTerminala(con, folder, &why)) {
        MojModul::PrijaviGresku(QStringLiteral("PosaljiNaTerminalOS"), 0, why, true, true);
        return;
    }
    std::unique_ptr<components::Unitech> terminal =
        components::ComponentRegistry::createAs<components::Unitech>(components::Unitech::ProgId);
    if (!terminal) {
        MojModul::PrikaziPoruku(kNekomunikacija + QStringLiteral("\r\n0 ") + components::Unitech::ProgId);
        return;
    }
    if (!terminal->Status()) {
        app::statusText(QStringLiteral("Terminal nije pravilno prikljucen"));
        MojModul::PrikaziPoruku(QStringLiteral("Terminal nije pravilno prikljucen"), MsgExclamation);
        return;
    }
    posalji(*terminal, folder, QStringLiteral("SREDSTVA.TXT"));
    if (!terminal->Status()) {
        app::statusText(QStringLiteral("Neispravno SLANJE na terminal"));
        return;
    }
    // The text is set before the loop because each posalji changes UnitechFajl; here it still
    // names SREDSTVA.TXT.
    app::statusText(QStringLiteral("Podaci su uspešno poslati na unitech terminal u fajl: ") + terminal->UnitechFajl);
    for (const char* ime : {"OPERATERI.TXT", "LOKACIJE.TXT", "PROSTORIJE.TXT"})
        posalji(*terminal, folder, QLatin1String(ime));
}

void IzvozZaPopisUExcel(ado::Connection& con)
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Export podataka u Excel tabelu za pravljenje popisa"), MsgYesNo | MsgQuestion)
        != MsgYes)
        return;
    // The asset list needs only Osn, so it is exported before the view is prepared and does not
    // depend on it. A failure is reported inside izvezi and does not hold back the second list.
    izvezi(con,
           QStringLiteral("SELECT InvBroj, Naziv, Objekat, Lokacija, Objekat || '000  ' || Lokacija AS Nalaz FROM Osn "
                          "WHERE DatumProdaje IS NULL ORDER BY InvBroj"),
           QStringLiteral("Spisak osnovnih sredstava za popis"));
    if (!PripremiOSViewLokacije(con))
        return;
    // Locations without a complete place code have a null Barkod and are left out.
    izvezi(con, QStringLiteral("SELECT Barkod, Soba FROM OSViewLokacije WHERE NOT Barkod IS NULL ORDER BY Barkod"),
           QStringLiteral("Spisak popisnih mjesta"));
}

} // namespace vrk::assets
