// RTF of a document: every page a section of its own size; texts in frames
// placed on the page, lines and boxes as drawing objects, pictures and bar
// patterns as PNG pictures.
#include "reports/engine/Document.h"
#include "reports/engine/DocumentWriters.h"
#include "reports/engine/PagePainter.h"

#include <QtCore/QBuffer>
#include <QtCore/QSaveFile>
#include <QtGui/QPainter>
#include <cmath>

namespace vrk::reports {

namespace {

// RTF measures are whole twips, so 566.9 becomes 567.
int tw(double v)
{
    return int(std::lround(v));
}

QByteArray rtfText(const QString& s)
{
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const ushort u = c.unicode();
        if (c == QLatin1Char('\r')) {
            // A CR LF pair is one line break, so the LF is skipped.
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\n'))
                ++i;
            out += "\\line ";
        } else if (c == QLatin1Char('\n')) {
            out += "\\line ";
        } else if (c == QLatin1Char('\t')) {
            out += "\\tab ";
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            // These three characters are RTF syntax and need a backslash to appear as text.
            out += '\\';
            out += char(u);
        } else if (u >= 32 && u < 128) {
            out += char(u);
        } else if (u >= 32) {
            // Unicode with '?' for readers that do not know it.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QByteArray pngHex(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    QByteArray hex = bytes.toHex();
    QByteArray out;
    // Room for the digits and one newline per started line: 300 digits make three lines, and 300 +
    // 2 + 1 = 303 bytes. RTF readers ignore line breaks inside picture data.
    out.reserve(hex.size() + hex.size() / 128 + 1);
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out += hex.mid(i, 128) + '\n';
    return out;
}

// Builds the parts of the file as byte strings. The colour table is the only state that changes:
// each text colour has to be registered through colour() before header() is called, because text()
// refers to colours by their place in that table.
class RtfBuilder
{
public:
    explicit RtfBuilder(const Document& doc) : m_doc(doc) {}

    // Returns the number of a colour in the table, adding it if it is new. Alpha is masked off, so
    // shades that differ only in alpha share an entry. Numbers start at 1 because entry 0 is the
    // reader's automatic colour; the first colour registered gets 1, and asking for it again gives
    // 1 again.
    int colour(QRgb c)
    {
        const QRgb key = c & 0xffffff;
        for (size_t i = 0; i < m_colours.size(); ++i)
            if (m_colours[i] == key)
                return int(i) + 1;
        m_colours.push_back(key);
        return int(m_colours.size());
    }

    // Wraps content in a paragraph placed at an absolute position on the page. The minus after
    // \absh makes the height exact instead of a minimum, and sizes are at least 1 because 0 would
    // mean automatic. The space before the content ends the last control word, so that the
    // content's first letter is not read as part of it.
    QByteArray frame(const QRectF& r, const QByteArray& content, const QByteArray& paragraph = QByteArray())
    {
        return "{\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(tw(r.left())) + "\\posy" + QByteArray::number(tw(r.top()))
               + "\\absw" + QByteArray::number(std::max(1, tw(r.width()))) + "\\absh-"
               + QByteArray::number(std::max(1, tw(r.height()))) + "\\nowrap" + paragraph + ' ' + content + "\\par}\n";
    }

    QByteArray text(const PageItem& i)
    {
        QByteArray para;
        // Horizontal alignment only; the first flag that matches wins and left is the default.
        if (i.flags & Qt::AlignRight) para += "\\qr";
        else if (i.flags & Qt::AlignHCenter) para += "\\qc";
        else if (i.flags & Qt::AlignJustify) para += "\\qj";
        else para += "\\ql";
        // A negative font index falls back to font 0, and an index outside the font list gets no
        // size or style.
        QByteArray run = "\\f" + QByteArray::number(std::max(0, i.font));
        if (i.font >= 0 && i.font < int(m_doc.fonts.size())) {
            const PageFont& f = m_doc.fonts[size_t(i.font)];
            // \fs counts half points: 9 points are written as 18, 10.5 as 21.
            run += "\\fs" + QByteArray::number(int(std::lround(f.size * 2)));
            if (f.bold) run += "\\b";
            if (f.italic) run += "\\i";
            if (f.underline) run += "\\ul";
            if (f.strikeout) run += "\\strike";
        }
        run += "\\cf" + QByteArray::number(colour(i.color));
        return frame(i.rect, "{" + run + ' ' + rtfText(i.text) + "}", para);
    }

    QByteArray picture(const QRectF& r, const QImage& img)
    {
        // \picw and \pich give the image's pixels, the goal sizes the wanted size in twips, so the
        // picture is scaled to its rectangle whatever its resolution.
        const QByteArray pict = "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich"
                                + QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(std::max(1, tw(r.width())))
                                + "\\pichgoal" + QByteArray::number(std::max(1, tw(r.height()))) + "\n" + pngHex(img) + "}";
        return frame(r, pict);
    }

    QByteArray drawing(const PageItem& i)
    {
        // Position and size need a rectangle with positive sides, but a line's end points are
        // taken from the original one, to keep its slope. A line from (100, 300) to (400, 100)
        // gets position (100, 100), size 300 by 200, and the points (0, 200) and (300, 0).
        const QRectF r = i.rect.normalized();
        QByteArray out = "{\\*\\do\\dobxpage\\dobypage\\dodhgt0";
        const QRgb c = i.color;
        const QByteArray pen = "\\dplinew" + QByteArray::number(std::max(1, tw(i.penWidth))) + "\\dplinecor"
                               + QByteArray::number(qRed(c)) + "\\dplinecog" + QByteArray::number(qGreen(c)) + "\\dplinecob"
                               + QByteArray::number(qBlue(c)) + "\\dplinesolid";
        if (i.kind == PageItem::Line) {
            out += "\\dpline\\dpptx" + QByteArray::number(tw(i.rect.left() - r.left())) + "\\dppty"
                   + QByteArray::number(tw(i.rect.top() - r.top())) + "\\dpptx" + QByteArray::number(tw(i.rect.right() - r.left()))
                   + "\\dppty" + QByteArray::number(tw(i.rect.bottom() - r.top()));
        } else {
            out += i.kind == PageItem::Mark ? "\\dprect\\dproundr" : "\\dprect";
        }
        out += "\\dpx" + QByteArray::number(tw(r.left())) + "\\dpy" + QByteArray::number(tw(r.top())) + "\\dpxsize"
               + QByteArray::number(std::max(1, tw(r.width()))) + "\\dpysize" + QByteArray::number(std::max(1, tw(r.height())));
        // A pen width of 0 means no outline, although the pen string itself would round it up to
        // 1.
        out += i.penWidth > 0 ? pen : QByteArray("\\dplinehollow");
        // Alpha only decides whether there is a fill at all; the colour is then written without
        // it. Lines have no fill.
        if (i.kind != PageItem::Line && qAlpha(i.fill) > 0)
            out += "\\dpfillfgcr" + QByteArray::number(qRed(i.fill)) + "\\dpfillfgcg" + QByteArray::number(qGreen(i.fill))
                   + "\\dpfillfgcb" + QByteArray::number(qBlue(i.fill)) + "\\dpfillpat1";
        else if (i.kind != PageItem::Line)
            out += "\\dpfillpat0";
        return out + "}\n";
    }

    // Draws the pattern as an image. One row means upright bars, 4 pixels per column and 60 high:
    // 95 columns give 380 by 60. Several rows mean a matrix of 8 by 8 pixel squares: 21 by 21
    // gives 168 by 168. The caller makes sure that barColumns is above 0.
    QImage barsImage(const PageItem& i)
    {
        const int rows = int(i.bars.size() / std::max(1, i.barColumns));
        const int scale = rows > 1 ? 8 : 4;
        QImage img(i.barColumns * scale, rows > 1 ? rows * scale : 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < i.barColumns; ++c)
                if (i.bars[r * i.barColumns + c])
                    p.fillRect(c * scale, rows > 1 ? r * scale : 0, scale, rows > 1 ? scale : img.height(), QColor::fromRgb(i.color));
        return img;
    }

    QByteArray page(const Page& p, bool first)
    {
        QByteArray out;
        // \sect closes the section before it, so the first page must go without or the file would
        // start with an empty page.
        if (!first)
            out += "\\sect";
        out += "\\sectd\\pgwsxn" + QByteArray::number(tw(p.width)) + "\\pghsxn" + QByteArray::number(tw(p.height))
               + (p.width > p.height ? "\\lndscpsxn" : "") + "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        // The drawing objects hang on one small paragraph at the top of the page.
        QByteArray drawings;
        // Shapes are gathered in a first pass, since they all go into that one paragraph; texts
        // and pictures follow in their own frames, in item order.
        for (const PageItem& i : p.items)
            if (i.kind == PageItem::Line || i.kind == PageItem::Rect || i.kind == PageItem::Mark)
                drawings += drawing(i);
        out += "{\\pard\\plain\\fs2 " + drawings + "\\par}\n";
        for (const PageItem& i : p.items) {
            // Images with an index outside the document's list and bars without columns are left
            // out, and the page goes on without them.
            if (i.kind == PageItem::Text)
                out += text(i);
            else if (i.kind == PageItem::Image && i.image >= 0 && i.image < int(m_doc.images.size()))
                out += picture(i.rect, m_doc.images[size_t(i.image)]);
            else if (i.kind == PageItem::Bars && i.barColumns > 0)
                out += picture(i.rect, barsImage(i));
        }
        return out;
    }

    QByteArray header()
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\uc1\\deff0\n{\\fonttbl";
        // The table numbers fonts by their index in the document, the same index text() writes
        // after \f.
        for (size_t i = 0; i < m_doc.fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(int(i)) + "\\fswiss\\fcharset238 " + rtfText(m_doc.fonts[i].family) + ";}";
        // \deff0 and the fallback in text() both refer to font 0, so it has to exist even in a
        // document without fonts.
        if (m_doc.fonts.empty())
            out += "{\\f0\\fswiss\\fcharset238 DejaVu Sans;}";
        // The lone semicolon is entry 0, the automatic colour, which shifts the collected colours
        // to 1 and up as colour() numbers them.
        out += "}\n{\\colortbl;";
        for (QRgb c : m_colours)
            out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue"
                   + QByteArray::number(qBlue(c)) + ';';
        out += "}\n{\\info{\\title " + rtfText(m_doc.title) + "}{\\author " + rtfText(m_doc.author) + "}{\\doccomm "
               + rtfText(m_doc.creator) + "}}\n";
        return out;
    }

private:
    const Document& m_doc;
    std::vector<QRgb> m_colours;
};

} // namespace

bool writeRtf(const Document& doc, const QString& path, QString* error)
{
    if (!doc.complete || doc.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Izveštaj nije u celosti napravljen");
        return false;
    }
    // Only texts use the table; drawings carry their red, green and blue values themselves.
    RtfBuilder b(doc);
    // The colour table comes first in the file: collect the colours before.
    for (const Page& p : doc.pages)
        for (const PageItem& i : p.items)
            if (i.kind == PageItem::Text)
                b.colour(i.color);
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // before that leaves an existing file as it was. Failed writes also show up there, which is
    // why the write calls are not checked one by one.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    f.write(b.header());
    for (int i = 0; i < doc.pageCount(); ++i)
        f.write(b.page(doc.pages[size_t(i)], i == 0));
    // Closes the group that header() opened with {\rtf1.
    f.write("}\n");
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

} // namespace vrk::reports
