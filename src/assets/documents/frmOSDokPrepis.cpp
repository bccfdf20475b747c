// The asset documents window: documents made from the register's purchases and the warehouse's hand-overs.
#include "assets/documents/frmOSDok.h"

#include "assets/documents/OSPrepis.h"
#include "core/session/AppState.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmDialog.h"

#include <QtWidgets/QApplication>

namespace vrk::assets {

namespace {

// Caption shared by the question, the date error and the closing message in this file.
const QString kNaslov = QStringLiteral("Dokumenti Osnovnih Sredstava");

// Surrounding blanks are dropped before conversion. The result may be an invalid date, so the
// caller has to test isValid() before passing it on.
QDate procitajDatum(const QString& tekst)
{
    return MojModul::NzDatum(tekst.trimmed());
}

} // namespace

// Brings the window to the document numbered broj after a copy has created it. The headers are
// refreshed first so that the new row can be found, then the matching row is made current and its
// lines are loaded.
void frmOSDok::prepisan(int broj)
{
    m_nav->refresh(4);
    for (qint64 p = 0; p < m_rs0->recordCount(); ++p)
        if (m_rs0->valueAt(p, m_rs0->field(QStringLiteral("Broj")).index()).toInt() == broj) {
            // valueAt() counts rows from 0 and the absolute position from 1, so a match at p = 0
            // sets position 1. When no row matches, the position stays where the refresh left it.
            m_rs0->setAbsolutePosition(p + 1);
            break;
        }
    m_nav->showCurrentRow();
    pomerenRed();
}

void frmOSDok::cmdPrepis_Click()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Kreiranje dokumenata osnovnih sredstava na osnovu unosa u knjizi "
                                               "inventara. Kreiraju se samo dokumenti za promene iz tekuće godine. "
                                               "Početno stanje se prenosi posebnom komandom"),
                                MsgYesNo | MsgQuestion, kNaslov)
        != MsgYes)
        return;
    // Filled by PrepisIzKnjige; poslednjiBroj is read only when dokumenata is above zero, as
    // otherwise there is no new document to show.
    IshodPrepisa ishod;
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = PrepisIzKnjige(*m_con, app::appState().Godina, &ishod, &why);
    // Restored before the result is examined, so both the error path and the normal path leave
    // with the usual cursor.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("cmdPrepis_Click"), 0, why, true, true, m_con);
        return;
    }
    if (ishod.dokumenata > 0)
        prepisan(ishod.poslednjiBroj);
}

void frmOSDok::cmdRobDok_Click()
{
    // The proposed date is that of the current document, or today when there is no current row or
    // its date is not valid.
    QDate od = naRedu() ? MojModul::NzDatum(m_rs0->value(QStringLiteral("Datum"))) : QDate();
    if (!od.isValid())
        od = QDate::currentDate();
    frmDialog dlg(this);
    // One row per question, with the value in cell 1. The same cells are read back after the
    // dialog closes: t[0][1] is the date, t[1][1] the object, proposed as "03".
    frmDialog::Tekst t = {
        {QStringLiteral("Od Datuma izlaza:"), od.toString(QStringLiteral("dd.MM.yyyy")), 10,
         QStringLiteral("Unesite datum od kog želite da se prepišu izlazi u reverse"), QStringLiteral("DATETIME;dd.MM.yyyy")},
        {QStringLiteral("Objekat:"), QStringLiteral("03"), 3, QStringLiteral("Unesite šifru objekta")},
    };
    const QString opis = QStringLiteral("Prepis dokumenata izlaza iz robnog u evidenciju osnovnih sredstava");
    if (!dlg.Prikaz(t, opis, opis) || !dlg.bOk)
        return;
    const QDate datum = procitajDatum(t[0][1].toString());
    const QString objekat = t[1][1].toString().trimmed();
    if (!datum.isValid()) {
        MojModul::PrikaziPoruku(QStringLiteral("Neispravan datum"), MsgExclamation, kNaslov);
        return;
    }
    IshodPrepisa ishod;
    QString why;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = PrepisReversa(*m_con, datum, objekat, &ishod, &why);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("cmdRobDok_Click"), 0, why, true, true, m_con);
        return;
    }
    if (ishod.dokumenata > 0)
        prepisan(ishod.poslednjiBroj);
    // Shown after every successful run, including one that created no documents; in that case the
    // current row is not moved.
    MojModul::PrikaziPoruku(QStringLiteral("Prepis završen"), MsgInformation, kNaslov);
}

} // namespace vrk::assets
