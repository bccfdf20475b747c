// The editor's two fill buttons: the offer takes articles from the
// location's stock picker with the customer's discounts, the supplier
// order takes the minimum-stock proposal.  Either adds the picked rows as
// new lines after the present ones or in their place.
#include "commercial/offers/frmPonuda.h"

#include "commercial/editor/ArtikliStavki.h"
#include "commercial/offers/PrenosStavki.h"
#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/clsRabati.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>

namespace vrk::commercial::ponude {

int frmPonuda::brisatiPostojece(bool saOdustani)
{
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() == 0)
        return 0;
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Brisanje postojecih stavki?"),
                                                saOdustani ? MsgYesNoCancel : MsgYesNo, QStringLiteral("Izbor"));
    if (odgovor == MsgYes)
        return 1;
    return saOdustani && odgovor == MsgCancel ? -1 : 0;
}

void frmPonuda::upisiPrenete(const QList<NovaStavka>& stavke, bool obrisi)
{
    if (!conForma)
        return;
    dovrsiCitanje();
    QList<qint32> odbijene;
    if (!upisiStavke(*conForma, m_dokument, MojModul::NzCeo(rs0->value(QStringLiteral("Broj"))), obrisi, stavke,
                     MojModul::NzDatum(rs0->value(QStringLiteral("Datum"))), &odbijene)) {
        // The lines stay as they were: the write was one transaction.
        MojModul::PrijaviGresku(oblikDokumenta().forma + QStringLiteral(".PrenosStavki"), 0, conForma->lastErrorText(),
                                true, true, conForma.get());
        conForma->clearErrors();
    } else if (!odbijene.isEmpty()) {
        MojModul::PrikaziPoruku(porukaNepostojecihArtikala(odbijene), MsgOkOnly | MsgExclamation,
                                QStringLiteral("Izbor"));
    }
    // The lines and the totals read again, as after a move to this header.
    rs0_MoveComplete();
}

void frmPonuda::comPrenos_Click()
{
    if (txtZagl[1]->text().trimmed().isEmpty())
        return;
    const app::Ishod ishod = app::otvoriFormu(QStringLiteral("frmPrenosArt.Prikaz"), {txtZagl[7]->text()});
    std::unique_ptr<ado::Recordset> lista(qobject_cast<ado::Recordset*>(ishod.forma));
    if (!lista)
        return;
    QList<NovaStavka> stavke = stavkeListe(m_dokument, *lista);
    lista.reset();
    if (stavke.isEmpty() || !naZaglavlju())
        return;
    if (cRabati) {
        cRabati->Rabati(MojModul::NzTekst(rs0->value(QStringLiteral("Partner"))), QDate::currentDate(), 0);
        for (NovaStavka& s : stavke) {
            cRabati->setSifra(s.sifra);
            s.rabat = cRabati->Rabat().toDouble();
        }
    }
    upisiPrenete(stavke, brisatiPostojece(false) == 1);
}

void frmPonuda::comPor_Click()
{
    if (txtZagl[1]->text().trimmed().isEmpty())
        return;
    const app::Ishod ishod =
        app::otvoriFormu(QStringLiteral("frmPorudzbe.Prikaz"), {txtZagl[1]->text(), txtZagl[7]->text()});
    std::unique_ptr<ado::Recordset> lista(qobject_cast<ado::Recordset*>(ishod.forma));
    if (!lista)
        return;
    const QList<NovaStavka> stavke = stavkeListe(m_dokument, *lista);
    lista.reset();
    if (stavke.isEmpty() || !naZaglavlju())
        return;
    const int brisati = brisatiPostojece(true);
    if (brisati < 0)
        return;
    upisiPrenete(stavke, brisati == 1);
}

} // namespace vrk::commercial::ponude
