// The WMS form's workflow buttons: sending an order to the warehouse
// system, cancelling it, its invoice, the stock check and the approval of
// an order of a warehouse the system does not run, and the client's bulk
// transfer.  The warehouse system writes the same rows, so every status is
// written only where the row still holds the status shown.
#include "commercial/wms/frmPorudzbaPrsWMS.h"

#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/presale/OveraPorudzbe.h"
#include "commercial/presale/ProveraZaliha.h"
#include "commercial/wms/StatusPorudzbe.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "master/locations/ProveraObjekta.h"
#include "master/partners/Partner.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/dialogs/frmStatus.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace vrk::commercial::wms {

namespace frmporudzbaprswmsovera_detail {

// The caption of the message boxes raised here for a changed order, a failed send and the stock
// check.
const QString& kNaslov = naslovOvere();
// A false answer from this question ends ponisti, proveri or odobri before anything is written.
constexpr auto pitaj = &pitajZaOveru;

// One pending quantity write of proveri. The changes are gathered while the stock is checked and
// written afterwards, so the transaction spans only the updates and not the checking of the lines.
struct IzmenaKolicine
{
    // Kept as the variant read from the order line, then bound unchanged in the WHERE of the
    // update.
    QVariant id;
    Money kolicina;
};

} // namespace frmporudzbaprswmsovera_detail

using namespace frmporudzbaprswmsovera_detail;

// The pointer is a QPointer, which turns null by itself when the window is destroyed, so the next
// call makes a new one instead of using a dead pointer. A window that is merely hidden is shown
// again.
frmStatus* frmPorudzbaPrsWMS::statusProzor()
{
    if (!m_status) {
        m_status = new frmStatus();
        m_status->Prikaz(QStringLiteral("Slanje porudžbi u WMS"));
    }
    if (m_status->isHidden())
        m_status->show();
    return m_status;
}

// The status is read from rs0 before the write, because upisiStatus compares it with the row in
// the database. If the form shows 2 and the row has meanwhile become 3, writing 99 is refused,
// m_promenjena is set and the result is false. A database failure also gives false but leaves the
// flag clear, which lets a caller tell the two apart.
bool frmPorudzbaPrsWMS::promeniStatus(int novi)
{
    m_promenjena = false;
    const QVariant prikazan = rs0->value(QStringLiteral("Status"));
    const IshodStatusa ishod = upisiStatus(*konekcija, TekuciBroj, prikazan, novi);
    if (ishod == IshodStatusa::Greska) {
        MojModul::PrijaviGresku(QStringLiteral("PorudzbeWMS:Status"), brojGreske(*konekcija), konekcija->lastErrorText(),
                                true, true, konekcija.get());
        return false;
    }
    // The row as the database holds it now, written or not.
    rs0->resync();
    if (ishod == IshodStatusa::Promenjen) {
        m_promenjena = true;
        MojModul::PrikaziPoruku(porukaPromenjene(), MsgExclamation, kNaslov);
        rs0_MoveComplete();
        return false;
    }
    return true;
}

// Whichever button is pressed, an order without lines is cancelled with status 99 and no question
// is asked; a lines recordset that is missing or closed counts as empty too. Otherwise the index
// picks the step. Sending and invoicing leave the switch and redraw the row at the end, while
// cancelling, checking and approving redraw it themselves and return.
void frmPorudzbaPrsWMS::comOvera_Click(int index)
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof() || rs0->recordCount() < 1)
        return;
    const bool bezStavki = !Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0;
    if (bezStavki) {
        if (!promeniStatus(99))
            return;
        labOvjera->setText(QStringLiteral("Poništeno"));
        javiPonistenjeBezStavki();
        rs0_MoveComplete();
        return;
    }
    switch (index) {
    case 0:
        // When another writer changed the row, Provera1 has already told the user, so m_promenjena
        // holds back a second message.
        if (!Provera1(TekuciBroj) && !m_promenjena)
            MojModul::PrikaziPoruku(QStringLiteral("Porudzba nije pravilno poslata u WMS"), MsgCritical, kNaslov);
        break;
    case 1: ponisti(); return;
    case 2:
        Fakturisi();
        Navigator->refresh(4);
        break;
    case 3: proveri(); return;
    case 4: odobri(); return;
    default: return;
    }
    // Tested again because a failed search in Provera1 can leave rs0 without a current row.
    if (rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof())
        rs0_MoveComplete();
}

// Works on the order numbered broj, moving rs0 to it when another is current. A status above 2,
// such as 3 after approval or 99 after cancelling, is refused without a message. Only status 0 is
// written, to 1; an empty status, 1 or 2 goes straight to the success text with no write.
bool frmPorudzbaPrsWMS::Provera1(qint32 broj)
{
    // Cleared at the start, since comOvera_Click reads it after this call and an old value would
    // hide its message.
    m_promenjena = false;
    if (!rs0 || !rs0->isOpen() || rs0->recordCount() == 0 || rs0->bof() || rs0->eof())
        return false;
    if (MojModul::NzCeo(rs0->value(QStringLiteral("OrderID"))) != broj) {
        rs0->moveFirst();
        if (!rs0->find(QStringLiteral("OrderID = %1").arg(broj)) || rs0->eof())
            return false;
    }
    const QVariant status = rs0->value(QStringLiteral("Status"));
    if (!status.isNull() && MojModul::NzCeo(status) > 2)
        return false;
    frmStatus* prozor = statusProzor();
    if (!Rs1 || !Rs1->isOpen() || Rs1->recordCount() == 0)
        return false;
    bool ok = true;
    if (!status.isNull() && MojModul::NzCeo(status) == 0) {
        const IshodStatusa ishod = upisiStatus(*konekcija, broj, status, 1);
        if (ishod == IshodStatusa::Promenjen) {
            rs0->resync();
            m_promenjena = true;
            MojModul::PrikaziPoruku(porukaPromenjene(), MsgExclamation, kNaslov);
            return false;
        }
        ok = ishod == IshodStatusa::Upisan;
        const QString greska = konekcija->lastErrorText();
        rs0->resync();
        if (!ok)
            MojModul::PrijaviGresku(QStringLiteral("PorudzbeWMS:Provera1"), brojGreske(*konekcija), greska, true, false);
    }
    if (!ok) {
        prozor->setText(QStringLiteral("!!! Porudžba br. %1 NIJE PRAVILNO POSLATA U MAGACIN!!!").arg(broj));
        return false;
    }
    prozor->setText(QStringLiteral("Porudžba br. %1 poslata u magacin").arg(broj));
    return true;
}

void frmPorudzbaPrsWMS::ponisti()
{
    // Status 2 only brings up a warning that the warehouse must cancel too; the question still
    // follows and the order can be cancelled here.
    if (MojModul::NzCeo(rs0->value(QStringLiteral("Status")), -1) == 2)
        MojModul::PrikaziPoruku(QStringLiteral("Ova porudžba je poslata u WMS ako želite da je stornirate morate javiti "
                                               "magacinu da se stornira i kod njih"),
                                MsgCritical, QStringLiteral("Upozorenje"));
    if (!pitaj(QStringLiteral("Zabrana izdavanja robe po porudžbi (storno porudžbe)")))
        return;
    if (!promeniStatus(99))
        return;
    // The label is set after the redraw so that this text is the one left standing.
    rs0_MoveComplete();
    labOvjera->setText(QStringLiteral("Poništeno"));
    labOvjera->show();
    javiPonistenje();
}

// Runs in three stages: the stock check of the lines in memory, one transaction for quantities and
// status 6, then a reread of the form. Nothing reaches the database when the user declines or no
// item object is obtained for the order's warehouse.
void frmPorudzbaPrsWMS::proveri()
{
    if (!pitaj(QStringLiteral("Provera zaliha po porudžbi kupca")))
        return;
    master::clsArtikal* art =
        artikalNaObjektuPorudzbe(MojModul::NzTekst(rs0->value(QStringLiteral("Objekat"))), kNaslov);
    if (!art)
        return;

    QString napomene;
    QList<IzmenaKolicine> izmene;
    // Walking a clone leaves the current row of Rs1, which the form shows, where it is.
    std::unique_ptr<ado::Recordset> k = Rs1->clone();
    if (!k)
        return;
    if (!Rs1->bof() && !Rs1->eof())
        k->setBookmark(Rs1->bookmark());
    for (; !k->eof(); k->moveNext()) {
        const qint32 sifra = MojModul::NzCeo(k->value(QStringLiteral("Sifra")));
        const Money poruceno = MojModul::NzIznos(k->value(QStringLiteral("Poruceno")));
        const Money bila = MojModul::NzIznos(k->value(QStringLiteral("Kolicina")));
        // A line not yet given a quantity gets what was ordered, as far as
        // the stock goes.
        Money kolicina = bila.isZero() ? poruceno : bila;
        proveriZalihuStavke(*art, sifra, poruceno, kolicina, napomene);
        // With 10 ordered and quantity 0, the check starts from 10; if it stays 10 it differs from
        // 0 and is queued. The null test catches a line with 0 ordered and no quantity: both
        // amounts are zero and compare equal, yet the empty field still has to become 0.
        if (kolicina != bila || k->value(QStringLiteral("Kolicina")).isNull())
            izmene << IzmenaKolicine{k->value(QStringLiteral("Id")), kolicina};
    }

    // The quantities and the status are written together, and only while
    // the order still holds the status shown.
    const QVariant prikazan = rs0->value(QStringLiteral("Status"));
    bool ok = true;
    // Starts as Greska so that a failed quantity update, which skips the status write, is reported
    // as an error and not as a changed order.
    IshodStatusa ishod = IshodStatusa::Greska;
    {
        ado::Transaction t(*konekcija);
        ok = t.isActive();
        for (const IzmenaKolicine& iz : std::as_const(izmene)) {
            if (!ok)
                break;
            ok = konekcija->execute(QStringLiteral("UPDATE Porudzbe SET Kolicina = ? WHERE Id = ?"),
                                    {QVariant::fromValue(iz.kolicina), iz.id});
        }
        if (ok) {
            // Written last: if the order has changed meanwhile, commit is not reached and the new
            // quantities are not kept either.
            ishod = upisiStatus(*konekcija, TekuciBroj, prikazan, 6);
            ok = ishod == IshodStatusa::Upisan && t.commit();
        }
    }
    if (!ok && ishod == IshodStatusa::Promenjen) {
        Navigator->refresh(4);
        MojModul::PrikaziPoruku(porukaPromenjene(), MsgExclamation, kNaslov);
        return;
    }
    // Also reached when the status was written but the commit failed, as ishod is then Upisan and
    // ok is false.
    if (!ok) {
        MojModul::PrijaviGresku(QStringLiteral("PorudzbeWMS:Proveri"), brojGreske(*konekcija),
                                QStringLiteral("Porudžba nije provjerena: ") + konekcija->lastErrorText(), true, true,
                                konekcija.get());
        return;
    }
    javiProveru(napomene);
    // Every header as the database holds it now, the lines with what was written.
    Navigator->refresh(4);
    rs0_MoveComplete();
    labOvjera->setText(QStringLiteral("Provjereno"));
    labOvjera->show();
}

// The customer check comes before the write, so a refused customer leaves the status as it was.
// Status 3 also closes the way to Provera1, which refuses anything above 2.
void frmPorudzbaPrsWMS::odobri()
{
    if (!pitaj(QStringLiteral("Odobravanje izdavanja robe po porudžbi (kontrola kupca)")))
        return;
    if (!kupacZaOdobrenje(MojModul::NzTekst(rs0->value(QStringLiteral("Partner")))))
        return;
    if (!promeniStatus(3))
        return;
    rs0_MoveComplete();
    labOvjera->setText(QStringLiteral("Odobreno"));
    labOvjera->show();
    javiOdobrenje();
    // Button 2 is the invoice step in comOvera_Click, the next one after approval.
    if (comOvera[2]->isEnabled())
        comOvera[2]->setFocus();
}

// The stored procedure gets no parameters, so the transfer does not depend on the order shown.
void frmPorudzbaPrsWMS::cmdFenolit_Click()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Prebacivanje porudžbi za Fenolit?"), MsgYesNo | MsgQuestion,
                                QStringLiteral("Potvrdite prenos"))
        != MsgYes)
        return;
    if (!konekcija)
        return;
    ado::Command cmd(konekcija.get(), QStringLiteral("dbo.FenolitPrenosNa10930"), ado::CommandType::StoredProcedure);
    if (!cmd.execute()) {
        // The first error of the connection is preferred, with the last error text as fallback. It
        // is copied before clearErrors empties the list.
        const QString opis = konekcija->errors().isEmpty() ? konekcija->lastErrorText()
                                                           : konekcija->errors().first().description;
        konekcija->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod prebacivanja porudžbi: ") + opis, MsgCritical,
                                QStringLiteral("Greška"));
        return;
    }
    MojModul::PrikaziPoruku(QStringLiteral("Porudžbe prebačene!"), MsgInformation, QStringLiteral("Porudžbe"));
}

} // namespace vrk::commercial::wms
