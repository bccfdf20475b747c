#include "reports/engine/PagePainter.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/Units.h"

#include <QtCore/QHash>
#include <QtCore/QVarLengthArray>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGlyphRun>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <array>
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


struct LayoutKey
{
    int font = -1;
    int flags = 0;
    double width = 0;   // the box width, for wrapped texts only
    double height = 0;  // the box height, for wrapped texts only
    QString text;
    bool operator==(const LayoutKey&) const = default;
};

size_t qHash(const LayoutKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.font, k.flags, k.width, k.height, k.text);
}

// One text laid out as the painter lays it out for a box: its lines from
// the top of the text, the widest line and the height of all of them.
struct LaidOut
{
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

constexpr int kWrapFlags = Qt::TextWordWrap | Qt::TextWrapAnywhere;
// Flags whose handling the painter does in ways a kept layout would not
// repeat (mnemonics, justification, tab expansion, length variants).
constexpr int kOwnWayFlags = Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextJustificationForced
                             | Qt::AlignJustify | Qt::TextExpandTabs | Qt::TextDontPrint | Qt::TextForceRightToLeft
                             | Qt::TextLongestVariant;

bool plainText(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Line and paragraph breaks, tabs and the variant separator are
        // rewritten by the painter before it lays the text out.
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x9c || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

void layOut(LaidOut& t, const QPainter& p, const QRectF& r, int flags, const QString& text)
{
    const QFont& font = p.font();
    t.layout.setText(text);
    t.layout.setFont(font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    t.layout.setTextOption(option);
    t.layout.setCacheEnabled(true);
    const bool wrap = flags & kWrapFlags;
    const bool clip = !(flags & Qt::TextDontClip);
    const qreal lineWidth = wrap ? qMax<qreal>(0, r.width()) : qreal(0x01000000);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    t.layout.beginLayout();
    for (;;) {
        QTextLine line = t.layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        // Lines start on whole units, as the painter places them.
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (clip && height >= r.height())
            break;
    }
    t.layout.endLayout();
    t.width = width;
    t.height = height;
}

void drawLaidOut(QPainter& p, const LaidOut& t, const QRectF& r, int flags)
{
    qreal yoff = 0;
    qreal xoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - t.height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - t.height) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - t.width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - t.width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, t.width, t.height);
    const bool clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < t.layout.lineCount(); ++i) {
        const QTextLine line = t.layout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal x = 0;
        if (flags & Qt::AlignRight)
            x = r.width() - advance;
        else if (flags & Qt::AlignHCenter)
            x = (r.width() - advance) / 2;
        line.draw(&p, QPointF(r.x() + x, r.y() + yoff));
    }
    if (clip)
        p.restore();
}

// Characters of numbers and dates.  The report fonts have no kerning or
// ligatures among them, so a text of these alone is its glyphs side by side
// and needs no shaping: a ledger print is mostly such texts, each met once.
bool numberChar(char16_t u)
{
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'+' || u == u':' || u == u'/'
           || u == u'%';
}

// One font's glyphs of the number characters, taken from the layout the
// painter itself would make, so that the glyphs and advances are its own.
struct NumberGlyphs
{
    bool ready = false;
    bool usable = false;
    QRawFont raw;
    qreal ascent = 0;
    qreal descent = 0;
    std::array<quint32, 128> glyph{};
    std::array<qreal, 128> advance{};
};

void prepare(NumberGlyphs& g, const QPainter& p)
{
    g.ready = true;
    static const QString chars = QStringLiteral("0123456789.,-+:/%");
    QTextLayout layout(chars, p.font());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(qreal(0x01000000));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // One run, one glyph a character: anything else (a fallback font, a
    // ligature) and these texts go the painter's own way.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != chars.size())
        return;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char16_t u = chars[i].unicode();
        g.glyph[u] = glyphs[i];
        const qreal next = i + 1 < positions.size() ? positions[i + 1].x() : line.horizontalAdvance();
        g.advance[u] = next - positions[i].x();
    }
    g.raw = runs[0].rawFont();
    g.ascent = line.ascent();
    g.descent = line.descent();
    g.usable = g.raw.isValid();
}

} // namespace

struct TextLayoutCache::Private
{
    // By document font: the glyphs of number characters, for PDF output.
    std::vector<NumberGlyphs> numbers;
    bool drawNumber(QPainter& p, int font, const QRectF& r, int flags, const QString& text);

    // Texts seen once, by a fingerprint of the key: a text is kept when
    // its fingerprint is met again.
    std::vector<quint32> seen = std::vector<quint32>(size_t(1) << 16, 0);
    QHash<LayoutKey, std::shared_ptr<LaidOut>> kept;
    static constexpr qsizetype kMaxKept = 8192;
};

// A text of number characters on one line, drawn as its glyphs where the
// painter's layout would put them.
bool TextLayoutCache::Private::drawNumber(QPainter& p, int font, const QRectF& r, int flags, const QString& text)
{
    // Only PDF output: a raster painter places glyphs on its own grid.
    if (font < 0 || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Pdf)
        return false;
    if (text.size() > 64 || (flags & Qt::TextWrapAnywhere))
        return false;
    for (QChar c : text)
        if (!numberChar(c.unicode()))
            return false;
    if (size_t(font) >= numbers.size())
        numbers.resize(size_t(font) + 1);
    NumberGlyphs& g = numbers[size_t(font)];
    if (!g.ready)
        prepare(g, p);
    if (!g.usable)
        return false;
    QVarLengthArray<quint32, 64> glyphs;
    QVarLengthArray<QPointF, 64> positions;
    qreal x = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        glyphs.append(g.glyph[u]);
        positions.append(QPointF(x, 0));
        x += g.advance[u];
    }
    const qreal width = x;
    const qreal height = g.ascent + g.descent;
    // A word wider than its box would stay on its line all the same; the
    // painter's way keeps that case.
    if ((flags & Qt::TextWordWrap) && width > r.width())
        return false;
    qreal xoff = 0;
    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    if (flags & Qt::AlignRight)
        xoff = r.width() - width;
    else if (flags & Qt::AlignHCenter)
        xoff = (r.width() - width) / 2;
    const QRectF bounds(r.x() + xoff, r.y() + yoff, width, height);
    const bool clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    QGlyphRun run;
    run.setRawFont(g.raw);
    run.setRawData(glyphs.constData(), positions.constData(), int(glyphs.size()));
    p.drawGlyphRun(QPointF(r.x() + xoff, r.y() + yoff + g.ascent), run);
    if (clip)
        p.restore();
    return true;
}

TextLayoutCache::TextLayoutCache() : d(std::make_unique<Private>()) {}
TextLayoutCache::~TextLayoutCache() = default;

bool TextLayoutCache::draw(QPainter& p, int font, const QRectF& r, int flags, const QString& text)
{
    // A painter's direction is "auto" unless set: it follows the text, and
    // a text with no right-to-left letter runs left to right.
    if (flags & kOwnWayFlags || p.layoutDirection() == Qt::RightToLeft
        || (p.layoutDirection() == Qt::LayoutDirectionAuto && text.isRightToLeft()))
        return false;
    const QFont& f = p.font();
    if (f.underline() || f.strikeOut() || f.overline() || !plainText(text))
        return false;
    LayoutKey key;
    key.font = font;
    key.flags = flags;
    if (flags & kWrapFlags) {
        key.width = r.width();
        key.height = r.height();
    }
    if (d->drawNumber(p, font, r, flags, text))
        return true;
    key.text = text;
    const size_t h = qHash(key);
    auto it = d->kept.constFind(key);
    if (it != d->kept.constEnd()) {
        drawLaidOut(p, **it, r, flags);
        return true;
    }
    quint32& mark = d->seen[h & (d->seen.size() - 1)];
    const quint32 print = quint32(h >> 16) | 1u;
    if (mark != print) {
        // First time: the painter's own way, nothing kept.
        mark = print;
        return false;
    }
    if (d->kept.size() >= Private::kMaxKept)
        d->kept.clear();
    auto t = std::make_shared<LaidOut>();
    layOut(*t, p, r, flags, text);
    d->kept.insert(std::move(key), t);
    drawLaidOut(p, *t, r, flags);
    return true;
}

void paintPage(QPainter& p, const Document& doc, int pageIndex, TextLayoutCache* layouts)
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
            if (!layouts || !layouts->draw(p, item.font, item.rect, item.flags, item.text))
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
