#include "reports/engine/PagePainter.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/Units.h"

#include <QtGui/QPainter>
#include <cmath>
#include <vector>

namespace vrk::reports {

namespace {

void paintBars(QPainter& p, const PageItem& item)
{
    if (item.barColumns <= 0 || item.bars.isEmpty())
        return;
    const int rows = int(item.bars.size() / item.barColumns);
    const double mw = item.rect.width() / item.barColumns;
    const double mh = rows > 1 ? item.rect.height() / rows : item.rect.height();
    const QColor dark = QColor::fromRgb(item.color);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int r = 0; r < rows; ++r) {
        const char* row = item.bars.constData() + qsizetype(r) * item.barColumns;
        for (int c = 0; c < item.barColumns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int run = 1;
            while (c + run < item.barColumns && row[c + run])
                ++run;
            p.fillRect(QRectF(item.rect.left() + c * mw, item.rect.top() + r * mh, run * mw, mh), dark);
            c += run;
        }
    }
    p.restore();
}

} // namespace

void paintPage(QPainter& p, const Document& doc, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return;
    const Page& page = doc.pages[size_t(pageIndex)];
    // A long page alternates few fonts and colours cell by cell: build each
    // font once and leave the painter alone while the state does not change,
    // since every change makes the painter resolve the font anew.
    std::vector<QFont> fonts;
    fonts.reserve(doc.fonts.size());
    for (const PageFont& f : doc.fonts)
        fonts.push_back(twipsFont(f));
    int currentFont = -1;
    bool textPen = false;  // the pen is a plain text pen of textColor
    QRgb textColor = 0;
    for (const PageItem& item : page.items) {
        if (item.kind != PageItem::Text)
            textPen = false;
        switch (item.kind) {
        case PageItem::Text:
            // An empty text draws nothing; the state it would set waits
            // for the next text that draws.
            if (item.text.isEmpty())
                break;
            if (item.font != currentFont && item.font >= 0 && item.font < int(fonts.size())) {
                p.setFont(fonts[size_t(item.font)]);
                currentFont = item.font;
            }
            if (!textPen || textColor != item.color) {
                p.setPen(QColor::fromRgb(item.color));
                textPen = true;
                textColor = item.color;
            }
            p.drawText(item.rect, item.flags, item.text);
            break;
        case PageItem::Line: {
            QPen pen(QColor::fromRgb(item.color), item.penWidth);
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        }
        case PageItem::Rect:
            if (qAlpha(item.fill) > 0)
                p.fillRect(item.rect, QColor::fromRgba(item.fill));
            if (item.penWidth > 0) {
                QPen pen(QColor::fromRgb(item.color), item.penWidth);
                pen.setJoinStyle(Qt::MiterJoin);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(item.rect);
            }
            break;
        case PageItem::Image:
            if (item.image >= 0 && item.image < int(doc.images.size()))
                p.drawImage(item.rect, doc.images[size_t(item.image)]);
            break;
        case PageItem::Bars: paintBars(p, item); break;
        case PageItem::Mark: {
            QPen pen(QColor::fromRgb(item.color), item.penWidth);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(item.rect, 200, 200);
            break;
        }
        }
    }
}

QImage pageImage(const Document& doc, int pageIndex, double dpi)
{
    if (pageIndex < 0 || pageIndex >= doc.pageCount())
        return QImage();
    const Page& page = doc.pages[size_t(pageIndex)];
    const double scale = dpi / TwipsPerInch;
    QImage img(int(std::ceil(page.width * scale)), int(std::ceil(page.height * scale)), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254));
    img.setDotsPerMeterY(int(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scale, scale);
    paintPage(p, doc, pageIndex);
    p.end();
    return img;
}

} // namespace vrk::reports
