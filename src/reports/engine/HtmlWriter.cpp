// HTML of a document: one box per page, every text, line and picture placed
// where it is on paper (points from the page corner).  Texts are escaped;
// the file is UTF-8.
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace vrk::reports {

namespace {

// Lengths in the document are twips, twentieths of a point, so 1440 becomes "72.00pt". Two
// decimals are kept.
QString pt(double twips)
{
    return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt");
}

// The mask drops the alpha byte and the zero padding keeps six digits, so 0xff00ff00 gives
// "#00ff00". Transparency has to be tested by the caller, as svgItem does for fills.
QString colour(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

// The order matters. HTML escaping runs first, otherwise the ampersand of "&#39;" and the brackets
// of "<br>" would be escaped as well. The CR LF pair is replaced before its single characters so
// that it gives one break, not two.
QString escaped(const QString& s)
{
    QString out = s.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    out.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    return out;
}

// Builds the font part of an inline style. With both line flags set the decoration reads
// "underline line-through"; the space belongs to the first word, so either one also stands alone.
QString fontCss(const PageFont& f)
{
    // The family name ends up in single quotes inside a double-quoted style attribute. A quote of
    // either kind would end one of them early, so both are removed, along with ; and <.
    QString family = f.family;
    family.remove(QLatin1Char('"')).remove(QLatin1Char('\'')).remove(QLatin1Char(';')).remove(QLatin1Char('<'));
    QString css = QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;").arg(family).arg(f.size);
    if (f.bold) css += QStringLiteral("font-weight:bold;");
    if (f.italic) css += QStringLiteral("font-style:italic;");
    if (f.underline || f.strikeout)
        css += QStringLiteral("text-decoration:%1%2;").arg(f.underline ? QStringLiteral("underline ") : QString(),
                                                           f.strikeout ? QStringLiteral("line-through") : QString());
    return css;
}

// Position and size of an item inside its page. It works together with the style sheet in
// writeHtml, where .page is the positioning base and its direct children are absolute.
QString box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()));
}

// Encodes the picture as PNG in memory and returns it as a data URI, so the HTML needs no files
// beside it. A null image saves nothing and leaves only the prefix.
QString pngData(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

QString textItem(const Document& doc, const PageItem& i)
{
    QString css = box(i.rect);
    // An index outside the font list adds no font rules, and the text then takes the browser's
    // default font.
    if (i.font >= 0 && i.font < int(doc.fonts.size()))
        css += fontCss(doc.fonts[size_t(i.font)]);
    css += QStringLiteral("color:%1;").arg(colour(i.color));
    if (i.flags & Qt::AlignRight) css += QStringLiteral("text-align:right;");
    else if (i.flags & Qt::AlignHCenter) css += QStringLiteral("text-align:center;");
    else if (i.flags & Qt::AlignJustify) css += QStringLiteral("text-align:justify;");
    // Vertical placement uses a flex column, in which justify-content works from top to bottom.
    // Text aligned to the top needs no rule.
    if (i.flags & Qt::AlignVCenter) css += QStringLiteral("display:flex;flex-direction:column;justify-content:center;");
    else if (i.flags & Qt::AlignBottom) css += QStringLiteral("display:flex;flex-direction:column;justify-content:flex-end;");
    css += (i.flags & Qt::TextWordWrap) ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    // The two-argument arg() below fills both places in one pass, so a "%1" inside the report text
    // is not taken for a placeholder.
    const QString text = escaped(i.text);
    // In a flex box each loose run of text would become an item of its own. The span holds the
    // text and its <br> breaks together as one item.
    if (css.contains(QLatin1String("display:flex")))
        return QStringLiteral("<div class=\"t\" style=\"%1\"><span>%2</span></div>\n").arg(css, text);
    return QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n").arg(css, text);
}

// Draws lines, boxes, marks and bars as SVG in raw twips; the viewBox set in writeHtml scales them
// to the page. Other kinds give an empty string, which is how texts and pictures are left to the
// second pass there.
QString svgItem(const PageItem& i)
{
    switch (i.kind) {
    case PageItem::Line:
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
            .arg(i.rect.left()).arg(i.rect.top()).arg(i.rect.right()).arg(i.rect.bottom()).arg(colour(i.color)).arg(i.penWidth);
    case PageItem::Rect:
    case PageItem::Mark: {
        // A fully transparent fill and a zero pen width both become "none". The corner radius of a
        // mark is in twips too: 200 is 10pt.
        const QString fill = qAlpha(i.fill) > 0 ? colour(i.fill) : QStringLiteral("none");
        const QString stroke = i.penWidth > 0 ? colour(i.color) : QStringLiteral("none");
        const QString round = i.kind == PageItem::Mark ? QStringLiteral(" rx=\"200\" ry=\"200\"") : QString();
        return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" stroke=\"%6\" stroke-width=\"%7\"%8/>\n")
            .arg(i.rect.left()).arg(i.rect.top()).arg(i.rect.width()).arg(i.rect.height()).arg(fill, stroke).arg(i.penWidth).arg(round);
    }
    case PageItem::Bars: {
        if (i.barColumns <= 0)
            return QString();
        // The modules lie row after row in one flat array. Integer division ignores an incomplete
        // last row, and the test on rows below avoids dividing by zero when there is none.
        const int rows = int(i.bars.size() / i.barColumns);
        const double mw = i.rect.width() / i.barColumns;
        const double mh = rows > 1 ? i.rect.height() / rows : i.rect.height();
        QString out = QStringLiteral("<g fill=\"%1\" shape-rendering=\"crispEdges\">").arg(colour(i.color));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < i.barColumns;) {
                if (!i.bars[r * i.barColumns + c]) {
                    ++c;
                    continue;
                }
                // Neighbouring dark modules in a row are joined into one rectangle, which avoids
                // seams between them and shortens the output. With a module width of 100, the row
                // 1 1 0 1 gives a rectangle at 0 of width 200 and one at 300 of width 100.
                int run = 1;
                while (c + run < i.barColumns && i.bars[r * i.barColumns + c + run])
                    ++run;
                out += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>")
                           .arg(i.rect.left() + c * mw).arg(i.rect.top() + r * mh).arg(run * mw).arg(mh);
                c += run;
            }
        return out + QStringLiteral("</g>\n");
    }
    default: return QString();
    }
}

} // namespace

// Returns false and fills error, when given, if the document is incomplete or empty or the file
// can't be opened or committed.
bool writeHtml(const Document& doc, const QString& path, QString* error)
{
    if (!doc.complete || doc.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Izveštaj nije u celosti napravljen");
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an existing report as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // Encoded once, before the pages, and kept in the order of doc.images, because items refer to
    // pictures by index.
    std::vector<QString> images;
    for (const QImage& img : doc.images)
        images.push_back(pngData(img));
    QString out;
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
               .arg(escaped(doc.title));
    out += QStringLiteral("<meta name=\"author\" content=\"%1\">\n<meta name=\"generator\" content=\"%2\">\n")
               .arg(escaped(doc.author), escaped(doc.creator));
    out += QStringLiteral("<style>\nbody{background:#888;margin:0;padding:8pt}\n"
                          ".page{position:relative;background:#fff;margin:0 auto 8pt auto;overflow:hidden}\n"
                          ".page>*{position:absolute}\n.t{overflow:hidden;line-height:1.15}\n"
                          "@media print{body{background:none;padding:0}.page{margin:0;page-break-after:always}}\n"
                          "</style>\n</head>\n<body>\n");
    // The result of write is not tested here or below: QSaveFile remembers a write error and
    // commit then fails.
    f.write(out.toUtf8());
    for (const Page& p : doc.pages) {
        out = QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(pt(p.width), pt(p.height));
        // All shapes of a page share one SVG, written before the texts and pictures. They
        // therefore lie beneath those, whatever the order of the items.
        QString svg;
        for (const PageItem& i : p.items)
            svg += svgItem(i);
        if (!svg.isEmpty())
            out += QStringLiteral("<svg style=\"left:0;top:0;width:%1;height:%2\" viewBox=\"0 0 %3 %4\">\n%5</svg>\n")
                       .arg(pt(p.width), pt(p.height)).arg(p.width).arg(p.height).arg(svg);
        for (const PageItem& i : p.items) {
            if (i.kind == PageItem::Text)
                out += textItem(doc, i);
            else if (i.kind == PageItem::Image && i.image >= 0 && i.image < int(images.size()))
                out += QStringLiteral("<img alt=\"\" style=\"%1\" src=\"%2\">\n").arg(box(i.rect), images[size_t(i.image)]);
        }
        out += QStringLiteral("</div>\n");
        f.write(out.toUtf8());
    }
    f.write("</body>\n</html>\n");
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace vrk::reports
