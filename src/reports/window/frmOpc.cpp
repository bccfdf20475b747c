#include "reports/window/frmOpc.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::reports {

frmOpc::frmOpc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOpc"));
    setWindowTitle(QStringLiteral("Opcije prikaza"));
    auto* okvir = new QGroupBox(QStringLiteral(" Štampa kolona "), this);
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* kolone = new QVBoxLayout(okvir);
    const struct
    {
        const char* naslov;
        bool stanje;
    } polja[6] = {{"Cijena", true}, {"Rabat", false}, {"PDV", false},
                  {"Cijena sa PDV", true}, {"Iznos", true}, {"&Barkod", false}};
    for (int i = 0; i < 6; ++i) {
        m_chk[i] = new QCheckBox(QString::fromUtf8(polja[i].naslov), okvir);
        m_chk[i]->setObjectName(QStringLiteral("chk_%1").arg(i));
        m_chk[i]->setChecked(polja[i].stanje);
        m_chk[i]->installEventFilter(this);
        kolone->addWidget(m_chk[i]);
    }
    comStampa = new QPushButton(QStringLiteral("Š&tampa"), this);
    comStampa->setObjectName(QStringLiteral("comStampa"));
    comExit = new QPushButton(QStringLiteral("&Odustani"), this);
    comExit->setObjectName(QStringLiteral("comExit"));
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(comStampa);
    dugmad->addWidget(comExit);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okvir);
    l->addLayout(dugmad);
    connect(comStampa, &QPushButton::clicked, this, [this] {
        bModalResult = true;
        accept();
    });
    // Esc closes as Odustani does (QDialog's own reject).
    connect(comExit, &QPushButton::clicked, this, &QDialog::reject);
}

QCheckBox* frmOpc::chk(int index) const
{
    return index >= 0 && index < 6 ? m_chk[index] : nullptr;
}

void frmOpc::Prikaz()
{
    exec();
}

bool frmOpc::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a box moves on to Štampa, so a second Enter confirms.
    if (event->type() == QEvent::KeyPress && qobject_cast<QCheckBox*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            comStampa->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::reports
