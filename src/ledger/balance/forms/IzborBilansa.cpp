/*
 * Fills a combo box from the bilansi table and runs the report-list editor as a blocking window,
 * spinning a local event loop until that window is destroyed.
 */
#include "ledger/balance/forms/IzborBilansa.h"

#include "ledger/balance/forms/frmBilansi.h"
#include "platform/ado/Connection.h"

#include <QtCore/QEventLoop>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>

namespace vrk::ledger {

bool napuniBilanse(ado::Connection& con, QComboBox& cbo)
{
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!con.select(q, QStringLiteral("select Bilans, Opis from bilansi")))
        return false;
    while (q.next())
        cbo.addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(0).toString(), q.value(0).toString());
    return true;
}

void urediBilanse(QWidget* roditelj)
{
    auto* f = new frmBilansi(roditelj);
    f->setWindowFlag(Qt::Window, true);
    f->setWindowModality(Qt::ApplicationModal);
    // Closing must also delete the form, because its destroyed signal is what ends the loop below.
    f->setAttribute(Qt::WA_DeleteOnClose, true);
    QEventLoop petlja;
    QObject::connect(f, &QObject::destroyed, &petlja, &QEventLoop::quit);
    if (!f->Prikaz()) {
        delete f;
        return;
    }
    petlja.exec();
}

} // namespace vrk::ledger
