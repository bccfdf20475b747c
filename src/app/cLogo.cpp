#include "app/cLogo.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <cmath>

cLogo::cLogo()
    : m_start(Qt::black),
      // The button face of the palette in force when the object is made.
      m_end(QApplication::palette().color(QPalette::Button))
{
}

void cLogo::setStartColor(const QColor& c)
{
    if (c == m_start)
        return;
    m_start = c;
    if (m_obj)
        Draw();
}

void cLogo::setEndColor(const QColor& c)
{
    if (c == m_end)
        return;
    m_end = c;
    if (m_obj)
        Draw();
}

void cLogo::Draw()
{
    if (!m_obj)
        return;
    ++m_crtanja;
    const int h = m_obj->height();
    const int w = m_obj->width();
    QPixmap slika(qMax(w, 1), qMax(h, 1));
    slika.fill(m_start);
    QPainter p(&slika);
    // At most 255 bands whatever the height, at least one pixel row each.
    const int s = qMax(h / 255, 1);
    const int r0 = m_start.red(), g0 = m_start.green(), b0 = m_start.blue();
    const int dr = m_end.red() - r0, dg = m_end.green() - g0, db = m_end.blue() - b0;
    QColor c = m_start;
    int dno = h;
    for (int y = h; y >= 0; y -= s) {
        p.fillRect(QRect(0, dno - s, w, s), c);
        dno -= s;
        if (h != 0) {
            const double f = double(h - y) / h;
            c = QColor(int(std::nearbyint(r0 + f * dr)), int(std::nearbyint(g0 + f * dg)),
                       int(std::nearbyint(b0 + f * db)));
        }
    }
    if (!m_caption.isEmpty()) {
        p.setPen(m_obj->palette().color(QPalette::WindowText));
        p.setFont(m_obj->font());
        // The text starts 16 pixels above the bottom and runs upward.
        p.translate(0, h - 16);
        p.rotate(-90);
        p.drawText(QPoint(0, p.fontMetrics().ascent()), m_caption);
    }
    p.end();
    m_obj->setPixmap(slika);
}
