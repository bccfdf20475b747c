/*
 * Builds the start window from a drawn banner above two right-aligned text lines, the version and
 * the comments. The constructor takes the banner from slika(), which paints it in code and needs
 * no instance, so it can be called without creating the window.
 */
#include "app/frmSplash.h"

#include "core/launch/ProgramInfo.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

frmSplash::frmSplash(QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSlika"));
    picture->setPixmap(slika());
    m_lblVersion = new QLabel(QStringLiteral("Verzija ") + vrk::app::programVersion(), this);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblComments = new QLabel(vrk::app::programComments(), this);
    m_lblComments->setObjectName(QStringLiteral("lblComments"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_lblVersion, 0, Qt::AlignRight);
    layout->addWidget(m_lblComments, 0, Qt::AlignRight);
    // The size is fixed before the move because the centring subtracts the centre of rect(), which
    // must already be the final one.
    setFixedSize(sizeHint());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QPixmap frmSplash::slika()
{
    QPixmap pm(360, 120);
    QPainter p(&pm);
    QLinearGradient g(0, 0, pm.width(), pm.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x2e, 0x8b, 0x57));
    // A new QPixmap has undefined contents, so the gradient has to cover the whole rectangle
    // before the title is drawn.
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(28);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, vrk::app::programTitle());
    return pm;
}
