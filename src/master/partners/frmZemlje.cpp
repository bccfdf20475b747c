#include "master/partners/frmZemlje.h"

#include "master/partners/PretragaListe.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

frmZemlje::frmZemlje(QWidget* parent)
    : SifarnikPartnera({QStringLiteral("Odaberi"), QString(), QStringLiteral("Izlaz (esc)")}, parent)
{
    setObjectName(QStringLiteral("frmZemlje"));
    setWindowTitle(QStringLiteral("Izbor zemlje"));
    m_trazi = new QLineEdit(this);
    m_trazi->setObjectName(QStringLiteral("txtZemlja"));
    m_trazi->installEventFilter(this);
    m_raspored->insertWidget(0, m_trazi);
    connect(m_trazi, &QLineEdit::textChanged, this,
            [this](const QString& t) { traziPocetak(lista(), QStringLiteral("CountryName"), t); });
}

frmZemlje::~frmZemlje()
{
    grid()->setModel(nullptr);
}

bool frmZemlje::otvori(ado::Recordset* zemlje)
{
    if (!zemlje || !zemlje->isOpen())
        return false;
    poveziListu(zemlje, {{QStringLiteral("Naziv Zemlje"), QStringLiteral("CountryName")},
                         {QStringLiteral("Code"), QStringLiteral("Code")},
                         {QStringLiteral("Id"), QStringLiteral("Id")}});
    return true;
}

void frmZemlje::Prikaz(ado::Recordset* zemlje)
{
    if (otvori(zemlje))
        exec();
}

void frmZemlje::izabrano()
{
    sCountryCode = lista()->value(QStringLiteral("Code")).toString();
}

void frmZemlje::odustao()
{
    sCountryCode = QStringLiteral("-1");
}

bool frmZemlje::eventFilter(QObject* o, QEvent* e)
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
