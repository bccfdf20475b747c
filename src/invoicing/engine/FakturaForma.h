#pragma once
// What an invoice form offers the invoice object besides its connection and
// recordsets: the few controls the document commands touch (the post
// button, the posted label, the tab with the list grid), the data sources
// of its two grids, the rows selected in the list grid and the navigator's
// pending action.  The goods and service invoice forms implement it; so
// does the headless form of the engine's tests.

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::invoicing {

class FakturaForma
{
public:
    virtual ~FakturaForma() = default;

    // cmdUpis, the post button "&Knjiži".
    virtual void setCmdUpisEnabled(bool enabled) = 0;
    // lblKnjizeno, shown once the invoice is posted.
    virtual void setLblKnjizenoVisible(bool visible) = 0;
    // tbsOpcije shows its tab with the key "Tabela" (the list grid).
    virtual bool tabelaPrikazana() const = 0;
    // The caption of lblPromena (the document type).
    virtual QString lblPromena() const = 0;

    // grid: the list of heads, bound to the head recordset or detached.
    virtual bool gridVezan() const = 0;
    virtual void setGridVezan(bool vezan) = 0;
    virtual void setGridVisible(bool visible) = 0;
    // The Broj of the rows selected in the list grid (empty: none).
    virtual QList<qint32> oznaceniBrojevi() const = 0;

    // grdStavke: the lines grid, bound to the lines recordset or detached.
    virtual bool grdStavkeVezan() const = 0;
    virtual void setGrdStavkeVezan(bool vezan) = 0;

    // Navigator.CancelUpdate: drops the navigator's pending action.
    virtual void NavigatorCancelUpdate() = 0;

    // The invoice `broj` is posted again whole (its goods and its finance
    // sides): its postings agree with its lines once more.
    virtual void proknjizenCeo(qint32 broj) { (void)broj; }

    // Called inside the copy's transaction once a copy has written its lines
    // into the document `broj`, before the form shows it: what the form's
    // lines carry beyond what a copy writes is filled in here, so that the
    // copy is shown and printed with its true amounts.  False undoes the
    // copy (the error left on `c`).  Goods lines need nothing.
    virtual bool dopuniKopiju(ado::Connection& c, qint32 broj)
    {
        (void)c;
        (void)broj;
        return true;
    }
};

} // namespace vrk::invoicing
