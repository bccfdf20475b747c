// The status line's word about the current order of the journal-order form.
// "Nalog zaključen", "Nalog nije zaključen, …" and "Nema stavki za knjizenje
// ovog naloga" speak of one order; when the window leaves it (deleted,
// posted, another order by the navigator, a new order, Odustani) the word
// would speak of an order that is not shown, or no longer exists.
#include "ledger/forms/frmFin.h"

#include "core/launch/RunControls.h"
#include "db/Vrednosti.h"
#include "platform/ado/Recordset.h"

namespace vrk::ledger {

namespace {

const QString kZakljucen = QStringLiteral("Nalog zaključen");
const QString kNijeZakljucen = QStringLiteral("Nalog nije zaključen, proverite ravnotežu naloga");
const QString kNemaStavki = QStringLiteral("Nema stavki za knjizenje ovog naloga");

} // namespace

void frmFin::statusNaloga(const QString& tekst)
{
    app::statusText(tekst);
    m_statusTekst = tekst;
    m_statusNalog = noviRed() ? QString() : tekuciNalog();
}

void frmFin::pratiStatusNaloga()
{
    if (m_statusTekst.isEmpty())
        return;
    // Something written after it (another window's, a line's check) is
    // not this word's to take away.
    if (!app::statusPanel() || app::statusPanel()->text() != m_statusTekst) {
        m_statusTekst.clear();
        return;
    }
    const bool naRedu = rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
    if (!naRedu || noviRed() || tekuciNalog() != m_statusNalog) {
        app::clearStatusText(m_statusTekst);
        m_statusTekst.clear();
        m_statusNalog.clear();
        return;
    }
    // The same order, changed under the word (a storno rewrote its header,
    // lines came in): the word says what its header now holds.
    QString tekst = m_statusTekst;
    if ((m_statusTekst == kZakljucen || m_statusTekst == kNijeZakljucen)
        && rs0->field(QStringLiteral("Knjizeno")).isValid())
        tekst = MojModul::NzDaNe(rs0->value(QStringLiteral("Knjizeno"))) ? kZakljucen : kNijeZakljucen;
    else if (m_statusTekst == kNemaStavki && rs1 && rs1->isOpen() && rs1->recordCount() > 0)
        tekst.clear();
    if (tekst == m_statusTekst)
        return;
    if (tekst.isEmpty())
        app::clearStatusText(m_statusTekst);
    else
        app::statusText(tekst);
    m_statusTekst = tekst;
}

} // namespace vrk::ledger
