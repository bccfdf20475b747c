/*
 * Edits the Bilansi table through one recordset that the list and the two panel fields share.
 * Prikaz opens it, hands it to the base class with postaviListu and then shows the window;
 * prikaziRed, upisi and obrisi work on that same recordset, so they need a Prikaz that succeeded.
 * prikaziRed copies the current row into the fields, upisi checks the fields and writes them back,
 * and obrisi deletes the row and reads the list again.
 */
#include "ledger/balance/forms/frmBilansi.h"

#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::ledger {

frmBilansi::frmBilansi(QWidget* parent)
    : OkvirListePanela(QStringLiteral("frmBilansi"), QStringLiteral("Bilansi"), QStringLiteral("Picture1"), parent)
{
    auto* g = new QGridLayout(panel());
    const char* oznake[2] = {"Oznaka", "Opis"};
    // The code takes two characters at most, the same limit as the report code field of frmDefin.
    const int duzine[2] = {2, 100};
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(panel());
        e->setObjectName(QStringLiteral("txtBilans_%1").arg(i));
        e->setMaxLength(duzine[i]);
        g->addWidget(new QLabel(QLatin1String(oznake[i]), panel()), i, 0);
        g->addWidget(e, i, 1);
        m_txtBilans[size_t(i)] = e;
        bojaFokusa(e);
    }
}

frmBilansi::~frmBilansi()
{
    // Members are destroyed before the base class, so the list lets go of m_rsB here, while the
    // recordset still exists.
    postaviListu(nullptr);
}

bool frmBilansi::Prikaz()
{
    ado::Connection* con = db::runState().conBaza;
    m_rsB = std::make_unique<ado::Recordset>();
    if (!con || !m_rsB->open(QStringLiteral("select * from bilansi"), *con, ado::CursorType::Static,
                             ado::LockType::Optimistic))
        return false;
    postaviListu(m_rsB.get());
    formatGrida();
    show();
    return true;
}

void frmBilansi::formatGrida()
{
    grid()->clearColumns();
    grid()->addColumn(QStringLiteral("Bilans"), QStringLiteral("Bilans"))->setWidth(1244);
    grid()->addColumn(QStringLiteral("Opis"), QStringLiteral("Opis"))->setWidth(5292);
}

QWidget* frmBilansi::prvoPolje() const
{
    return m_txtBilans[0];
}

void frmBilansi::ocistiPanel()
{
    for (QLineEdit* e : m_txtBilans)
        e->clear();
}

void frmBilansi::prikaziRed()
{
    ocistiPanel();
    m_txtBilans[0]->setText(MojModul::NzTekst(m_rsB->value(QStringLiteral("Bilans"))));
    m_txtBilans[1]->setText(MojModul::NzTekst(m_rsB->value(QStringLiteral("Opis"))));
}

bool frmBilansi::upisi()
{
    const QString kod = m_txtBilans[0]->text();
    // Trimming serves the test alone: a code of blanks is refused, but " B" passes and is stored
    // with its blank.
    if (kod.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Morate unijeti oznaku bilansa!"), MsgOkOnly);
        m_txtBilans[0]->setFocus();
        return false;
    }
    if (m_txtBilans[1]->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Morate unijeti opis!"), MsgOkOnly);
        m_txtBilans[1]->setFocus();
        return false;
    }
    // Only a new entry is looked up; an edited row with its code unchanged would find itself and
    // be refused as a duplicate.
    if (noviUnos()) {
        QSqlQuery q;
        if (db::runState().conBaza->select(q, QStringLiteral("SELECT Bilans FROM Bilansi WHERE Bilans = ?"), {kod})
            && q.next()) {
            showMessage(QStringLiteral("Duplikat oznake!"), MsgOkOnly);
            m_txtBilans[0]->setFocus();
            m_txtBilans[0]->selectAll();
            return false;
        }
        // The row is added after the checks have passed, so a refused entry leaves no half-made
        // row in the recordset.
        if (!m_rsB->addNew())
            return false;
    }
    // The code is kept as typed: "bs" is a report of its own beside "BS".
    m_rsB->setValue(QStringLiteral("Bilans"), kod);
    m_rsB->setValue(QStringLiteral("Opis"), m_txtBilans[1]->text());
    if (!m_rsB->update()) {
        odbijenUpis(*m_rsB);
        return false;
    }
    m_rsB->resync();
    return true;
}

void frmBilansi::obrisi()
{
    if (!m_rsB->deleteRow()) {
        // The reason is copied before cancelUpdate, which is a further call on the same recordset.
        // The list is read again after a refusal as well as after a delete.
        const QString razlog = QStringLiteral("Brisanje nije moguće: ") + m_rsB->lastError().description;
        m_rsB->cancelUpdate();
        showMessage(razlog, MsgExclamation);
    }
    m_rsB->requery();
}

} // namespace vrk::ledger
