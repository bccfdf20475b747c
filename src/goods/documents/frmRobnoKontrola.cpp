// The goods-versus-ledger control of the goods document form: its
// questions, and the report in a window of its own.
#include "goods/documents/KontrolaFin.h"
#include "goods/documents/frmRobno.h"

#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

// Asks for the conditions of the control in a dialog, runs KontrolaFin on them and prints its
// findings in a report window. The answers come back in the same table that supplied the questions
// and defaults, and are read by row and column into KontrolaFinUslovi, trailing blanks cut. A
// cancelled dialog or a false result from KontrolaFin ends the run before a window is made.
QString bezBlankovaDesno(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

void frmRobno::cmdKontrolaFin_Click()
{
    if (!conRobno || !cObjekat)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Takes the wait cursor off on every way out, the early returns included.
    struct Kursor
    {
        ~Kursor() { QApplication::restoreOverrideCursor(); }
    } kursor;
    // Must come before the table below, whose defaults are read from cObjekat.
    cObjekat->setObjekat(txtObjekat->text().trimmed());
    const QString fmt = app::opcije().FormatDatuma;
    frmDialog::Tekst tekst = {
        {QStringLiteral("Objekat:"), cObjekat->objekat(), 6,
         QStringLiteral("Unesite šifru objekta ili ostavite prazno ako želite sve objekte"), QStringLiteral("")},
        {QStringLiteral("Konto:"), cObjekat->KontoObj, 10, QStringLiteral("Unesite konto na koje se knjiži ovaj objekat"),
         QStringLiteral("")},
        {QStringLiteral("Od Datuma:"), QDate(QDate::currentDate().year(), 1, 1).toString(fmt), 10,
         QStringLiteral("Unesite početni datum"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Do Datuma:"), QDate::currentDate().toString(fmt), 10, QStringLiteral("Unesite krajnji datum"),
         QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Tolerancija:"), QStringLiteral("0.01"), 4, QStringLiteral("Dozvoljeno odstupanje u iznosima"),
         QStringLiteral("")},
        {QStringLiteral("Kontrola po:"), QStringLiteral("ComboBox Dokumentu;Protokolu"), 0,
         QStringLiteral("Po čemu se uporedjuju tabele"), QStringLiteral("")}};
    KontrolaFinUslovi u;
    {
        // The inner block destroys the dialog before the control starts.
        frmDialog dlg;
        dlg.Prikaz(tekst, QStringLiteral("Kontrola knjiženja robnih dokumenata"),
                   QStringLiteral("Kontrola knjiženja robnih dokumenata u Finansijsko"));
        if (!dlg.bOk)
            return;
        u.objekat = bezBlankovaDesno(tekst[0][1].toString());
        u.konto = bezBlankovaDesno(tekst[1][1].toString());
        u.odDatuma = bezBlankovaDesno(tekst[2][1].toString());
        u.doDatuma = bezBlankovaDesno(tekst[3][1].toString());
        // A decimal comma is accepted: "0,05" is read as 0.05.
        u.tolerancija = MojModul::NzIznos(bezBlankovaDesno(tekst[4][1].toString()).replace(u',', u'.'));
        // The combo row's answer is taken from the third element, not the second as in the other
        // rows.
        u.po = tekst[5][2].toInt();
    }
    QCoreApplication::processEvents();
    KontrolaFinNalaz n;
    if (!KontrolaFin(*conRobno, u, n))
        return;
    // One cursor is popped and one pushed, so the guard's destructor still has exactly one to
    // restore.
    QApplication::restoreOverrideCursor();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QCoreApplication::processEvents();
    auto* f = new reports::frmIzvestaji;
    // The window outlives this method and frees itself when closed.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->NaslovDokumenta = QStringLiteral("Pregled nepravilno knjizenih dokumenata Robnog ");
    f->setWindowTitle(QStringLiteral("Izvestaji - ") + f->NaslovDokumenta);
    f->show();
    // The document is filled before prikaziDokument is called on it.
    StampajKontroluFin(f->dokument(), n, u.objekat, u.konto);
    f->prikaziDokument();
}

} // namespace vrk::goods
