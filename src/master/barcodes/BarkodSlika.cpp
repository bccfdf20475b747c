/*
 * Draws a barcode box's text as bars with the code printed below. Setting the caption or the
 * symbology runs obnovi, which has renderuj turn the caption into the rendered code and asks for a
 * repaint. paintEvent then encodes that stored code through uzorak, so the printed digits and the
 * bars come from the same string. Choosing the number with simbologijaZa is left to the caller. A
 * text the symbology cannot carry leaves an empty code and a white picture.
 */
#include "master/barcodes/BarkodSlika.h"

#include "master/barcodes/modBarKod.h"
#include "reports/engine/BarcodeEncoder.h"

#include <QtGui/QPainter>

namespace vrk::master {

namespace {

namespace enc = reports::BarcodeEncoder;

bool cifre(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool jeCode128(int s)
{
    return s == 6 || s == 18 || s == 11;
}

enc::Pattern uzorak(int simbologija, const QString& kod)
{
    if (kod.isEmpty())
        return {};
    switch (simbologija) {
    case 13:
        return enc::ean13(kod);
    case 9:
        // A UPC-A is an EAN-13 with a leading zero.
        return enc::ean13(u'0' + kod);
    case 14:
    case 20:
        return enc::ean8(kod);
    default:
        return jeCode128(simbologija) ? enc::code128(kod) : enc::Pattern{};
    }
}

} // namespace

BarkodSlika::BarkodSlika(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Barcod1"));
    setMinimumHeight(40);
}

int BarkodSlika::simbologijaZa(const QString& tekst, bool code128)
{
    const qsizetype n = tekst.size();
    if (n == 0)
        return 0;
    if (n > 8) {
        // "0123456789" has 10 characters and gets 9, yet renderuj returns no code for it, since
        // UPC-A needs 11 or 12 digits there.
        int s = (n == 12 || (tekst.startsWith(u'0') && n <= 12)) ? 9 : 13;
        if (n != 13 && code128)
            s = 18;
        return s;
    }
    int s = tekst.startsWith(u'0') ? 20 : 14;
    if (code128)
        s = 6;
    // Tested last, so a leading capital H overrides the 6 as well.
    if (tekst.startsWith(u'H'))
        s = 11;
    return s;
}

QString BarkodSlika::renderuj(int simbologija, const QString& tekst)
{
    if (jeCode128(simbologija))
        return enc::code128(tekst).isValid() ? tekst : QString();
    if (!cifre(tekst))
        return QString();
    const qsizetype n = tekst.size();
    int telo = 0;
    switch (simbologija) {
    case 13:
        // The body excludes the check digit: 12 and 13 digits are both cut to 12, and a wrong 13th
        // digit is replaced below.
        telo = (n == 12 || n == 13) ? 12 : 0;
        break;
    case 9:
        telo = (n == 11 || n == 12) ? 11 : 0;
        break;
    case 14:
    case 20:
        telo = (n == 7 || n == 8) ? 7 : 0;
        break;
    default:
        break;
    }
    if (telo == 0)
        return QString();
    const QString t = tekst.left(telo);
    return t + modBarKod::KontrolnaCifra(t);
}

void BarkodSlika::setSimbologija(int broj)
{
    m_simbologija = broj;
    obnovi();
}

void BarkodSlika::setCaption(const QString& tekst)
{
    m_caption = tekst;
    obnovi();
}

void BarkodSlika::obnovi()
{
    m_renderovan = m_caption.isEmpty() ? QString() : renderuj(m_simbologija, m_caption);
    update();
}

QSize BarkodSlika::sizeHint() const
{
    return {200, 50};
}

void BarkodSlika::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const enc::Pattern u = uzorak(m_simbologija, m_renderovan);
    if (!u.isValid() || u.columns <= 0)
        return;
    const int tekst = fontMetrics().height();
    const int visina = std::max(height() - tekst, 1);
    // The module width stays fractional so that the columns fill the whole width; rounding it
    // would leave a gap or run over the edge.
    const double modul = double(width()) / u.columns;
    for (int i = 0; i < u.columns; ++i)
        if (u.modules.at(i))
            p.fillRect(QRectF(i * modul, 0, modul, visina), Qt::black);
    p.drawText(QRect(0, visina, width(), tekst), Qt::AlignHCenter, m_renderovan);
}

} // namespace vrk::master
