// The customer's ledger balance on the tab "kupac": debit, credit, balance,
// limit and what has fallen due, on the head's customer account.
#include "invoicing/service/frmFakturaUsluge.h"

#include "core/launch/RunControls.h"
#include "core/schema/Konta.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/clsKreditKontrola.h"
#include "master/partners/Partner.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::invoicing {

// Shows the balance for the customer of the current document. Without a current record it returns
// early, and the tab keeps its earlier figures.
void frmFakturaUsluge::DajDugPartnera()
{
    if (!rs0 || !rs0->isOpen() || rs0->bof() || rs0->eof())
        return;
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p)
        return;
    const QString kod = MojModul::NzTekst(polje(QStringLiteral("Partner")));
    if (p->partner() != kod)
        p->setPartner(kod);
    // When Partner2() gives a code, the balance is asked for that partner; otherwise for the
    // customer itself.
    const QString centrala = p->Partner2();
    QString pitani = centrala.isEmpty() ? p->partner() : centrala;
    QString konto = MojModul::NzTekst(polje(QStringLiteral("Konto")));
    if (konto.isEmpty())
        konto = app::konta().KontoKupcizaUsluge;
    const QDate datum = MojModul::NzDatum(polje(QStringLiteral("Datum")));
    clsKreditKontrola k(conn1.get());
    k.StanjeKupca(konto, pitani, datum, datum);
    Money duguje = k.Duguje, potrazuje = k.Potrazuje, uValuti = k.DugujeUValuti;
    // A failed query shows empty amounts and puts the error in the status text.
    if (!k.Greska.isEmpty()) {
        duguje = potrazuje = uValuti = Money();
        app::statusText(k.Greska);
    }
    // The partner object is shared, so it is set back to the head's customer if the query moved
    // it: the limit and name below are read from it.
    if (p->partner() != kod)
        p->setPartner(kod);
    const QString f = QStringLiteral("#,##0.00");
    // Debit 1000, credit 400 and 700 fallen due give a balance of 600 and 300 due. With a limit of
    // 500 the first is red and the second black; exactly 500 stays black.
    cDug = duguje - potrazuje;
    cDugUValuti = uValuti - potrazuje;
    txtStanje[0]->setText(VbFormat::money(duguje, f));
    txtStanje[1]->setText(VbFormat::money(potrazuje, f));
    txtStanje[2]->setText(VbFormat::money(cDug, f));
    txtStanje[3]->setText(VbFormat::money(p->Limit(), f));
    txtStanje[4]->setText(VbFormat::money(uValuti, f));
    txtStanje[5]->setText(VbFormat::money(cDugUValuti, f));
    // Above the credit limit in red, up to it in black.
    for (const auto& [box, iznos] : {std::pair{txtStanje[2], cDug}, std::pair{txtStanje[5], cDugUValuti}}) {
        QPalette pal = box->palette();
        pal.setColor(QPalette::Text, iznos > p->Limit() ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
        box->setPalette(pal);
    }
    Label2[4]->setText(p->NazivPartnera());
}

} // namespace vrk::invoicing
