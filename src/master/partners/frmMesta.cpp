/*
 * Shows the caller's places in the shared list dialog and turns the choice into sMesto. Prikaz
 * binds the list and runs the dialog; izabrano or odustao sets sMesto before it closes, and the
 * cursor of the caller's recordset stays on the chosen row, so further columns can be read from
 * it. The fourth button runs Azuriraj and leaves the dialog open.
 */
#include "master/partners/frmMesta.h"

#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtWidgets/QPushButton>

namespace vrk::master {

frmMesta::frmMesta(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("Prenesi"), QStringLiteral("Iz&mene"), QStringLiteral("Izlaz (esc)"),
                        QStringLiteral("&Ažuriraj")},
                       parent)
{
    setObjectName(QStringLiteral("frmMesta"));
    setWindowTitle(QStringLiteral("Mesta i regioni"));
    // Button 3 exists because its caption above is not empty; dugme would return null otherwise.
    dugme(3)->setToolTip(QStringLiteral("Upis poštanskih i pozivnih brojeva  u tabelu partnera"));
    dodajPretragu(QStringLiteral("txtMesto"), QStringLiteral("Mesto"));
}

bool frmMesta::otvori(ado::Recordset* mesta)
{
    return otvoriListu(mesta, {{QStringLiteral("Mesto"), QStringLiteral("Mesto")},
                               {QStringLiteral("PTT"), QStringLiteral("PTT")},
                               {QStringLiteral("Pozivni"), QStringLiteral("Pozivni")},
                               {QStringLiteral("Regija"), QStringLiteral("Regija")},
                               {QStringLiteral("Država"), QStringLiteral("Drzava")}});
}

void frmMesta::Prikaz(ado::Recordset* mesta)
{
    // Without an open list the dialog is not shown and sMesto keeps its value.
    if (otvori(mesta))
        exec();
}

void frmMesta::izabrano()
{
    // OKButton_Click has already made sure that there is a current row.
    sMesto = lista()->value(QStringLiteral("Mesto")).toString();
}

void frmMesta::odustao()
{
    sMesto = QStringLiteral("-1");
}

bool frmMesta::Azuriraj()
{
    ado::Connection* con = db::runState().conBaza;
    // One statement that both databases read alike.
    return con
           && con->execute(QStringLiteral("UPDATE Partneri SET BrojPoste = Mesta.PTT, Pozivni = Mesta.Pozivni "
                                          "FROM Mesta WHERE Partneri.Mesto = Mesta.Mesto AND Mesta.PTT IS NOT NULL"));
}

void frmMesta::treceDugme()
{
    if (Azuriraj())
        MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje završeno"), MsgInformation);
}

} // namespace vrk::master
