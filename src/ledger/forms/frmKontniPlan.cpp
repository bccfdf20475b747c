#include "ledger/forms/frmKontniPlan.h"

#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace vrk::ledger {

frmKontniPlan::frmKontniPlan(QWidget* parent) : frmLista(parent)
{
    setObjectName(QStringLiteral("frmKontniPlan"));
    setWindowTitle(QStringLiteral("Kontni plan"));
}

void frmKontniPlan::Prikaz(const QVariant& mvKlasa, ado::Recordset* rsKP0)
{
    if (!rsKP0 || !rsKP0->isOpen())
        return;
    // The control the user came from: the chart writes into it when it closes.
    QWidget* kontrola = QApplication::focusWidget();
    if (!kontrola) {
        // No window holds the keyboard: the control the modal form or the
        // active window last gave the focus to.
        QWidget* prozor = QApplication::activeModalWidget();
        if (!prozor)
            prozor = QApplication::activeWindow();
        kontrola = prozor ? prozor->focusWidget() : nullptr;
    }
    const QString klasa = mvKlasa.isValid() && !mvKlasa.isNull() ? mvKlasa.toString().trimmed() : QString();
    const QVariant stariFilter = rsKP0->filter();
    bool filtrirano = false;
    if (!klasa.isEmpty() && !klasa.contains(u'\'') && !klasa.contains(u'*'))
        filtrirano = rsKP0->setFilter(QStringLiteral("Konto Like '%1*'").arg(klasa));
    if (!pripremi(rsKP0, QStringLiteral("Konto"), QStringLiteral("Kontni plan"))) {
        if (filtrirano)
            rsKP0->setFilter(stariFilter);
        return;
    }
    exec();
    zavrsi();
    const QString konto = !rsKP0->bof() && !rsKP0->eof() ? rsKP0->value(QStringLiteral("Konto")).toString() : QString();
    if (filtrirano) {
        const ado::Bookmark b = rsKP0->bof() || rsKP0->eof() ? 0 : rsKP0->bookmark();
        rsKP0->setFilter(stariFilter);
        if (b)
            rsKP0->setBookmark(b);
    }
    if (!konto.isEmpty())
        predajKonto(kontrola, konto);
}

void frmKontniPlan::predajKonto(QWidget* kontrola, const QString& konto)
{
    if (!kontrola)
        return;
    if (kontrola->property("Tag").toString() == QLatin1String("Konto")) {
        if (auto* e = qobject_cast<QLineEdit*>(kontrola)) {
            if (!e->isReadOnly())
                e->setText(konto);
        }
        return;
    }
    DataGrid* g = DataGrid::fromWidget(kontrola);
    if (g && g->property("Tag").toString() == QLatin1String("Grid/Partner")) {
        DataGridColumn* c = g->column(g->currentColumn());
        if (c && c->caption() == QLatin1String("Konto"))
            c->setValue(konto);
    }
}

} // namespace vrk::ledger
