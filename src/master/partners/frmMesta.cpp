#include "master/partners/frmMesta.h"

#include "db/RunState.h"
#include "master/partners/PretragaListe.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

frmMesta::frmMesta(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("Prenesi"), QStringLiteral("Iz&mene"), QStringLiteral("Izlaz (esc)"),
                        QStringLiteral("&Ažuriraj")},
                       parent)
{
    setObjectName(QStringLiteral("frmMesta"));
    setWindowTitle(QStringLiteral("Mesta i regioni"));
    dugme(3)->setToolTip(QStringLiteral("Upis poštanskih i pozivnih brojeva  u tabelu partnera"));
    m_trazi = new QLineEdit(this);
    m_trazi->setObjectName(QStringLiteral("txtMesto"));
    m_trazi->installEventFilter(this);
    m_raspored->insertWidget(0, m_trazi);
    connect(m_trazi, &QLineEdit::textChanged, this,
            [this](const QString& t) { traziPocetak(lista(), QStringLiteral("Mesto"), t); });
}

frmMesta::~frmMesta()
{
    grid()->setModel(nullptr);
}

bool frmMesta::otvori(ado::Recordset* mesta)
{
    if (!mesta || !mesta->isOpen())
        return false;
    poveziListu(mesta, {{QStringLiteral("Mesto"), QStringLiteral("Mesto")},
                        {QStringLiteral("PTT"), QStringLiteral("PTT")},
                        {QStringLiteral("Pozivni"), QStringLiteral("Pozivni")},
                        {QStringLiteral("Regija"), QStringLiteral("Regija")},
                        {QStringLiteral("Država"), QStringLiteral("Drzava")}});
    return true;
}

void frmMesta::Prikaz(ado::Recordset* mesta)
{
    if (otvori(mesta))
        exec();
}

void frmMesta::izabrano()
{
    sMesto = lista()->value(QStringLiteral("Mesto")).toString();
}

void frmMesta::odustao()
{
    sMesto = QStringLiteral("-1");
}

bool frmMesta::Azuriraj()
{
    ado::Connection* con = db::runState().conBaza;
    // One statement that both databases read alike.
    return con
           && con->execute(QStringLiteral("UPDATE Partneri SET BrojPoste = Mesta.PTT, Pozivni = Mesta.Pozivni "
                                          "FROM Mesta WHERE Partneri.Mesto = Mesta.Mesto AND Mesta.PTT IS NOT NULL"));
}

void frmMesta::treceDugme()
{
    if (Azuriraj())
        MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje završeno"), MsgInformation);
}

bool frmMesta::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_trazi && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter) {
            grid()->setFocus();
            return true;
        }
        if (k == Qt::Key_PageDown) {
            dugme(0)->setFocus();
            return true;
        }
    }
    return SifarnikPartnera::eventFilter(o, e);
}

} // namespace vrk::master
