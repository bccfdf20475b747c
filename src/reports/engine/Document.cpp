/*
 * Stores each font and picture once for page items to refer to by index, fills in the page count
 * afterwards and searches the text.
 */
#include "reports/engine/Document.h"

namespace vrk::reports {

int Document::fontIndex(const PageFont& font)
{
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == font)
            return int(i);
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

int Document::imageIndex(const QImage& image)
{
    // Compares cache keys, not pixels: copies of one QImage share an entry, while equal pictures
    // loaded separately get one each.
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i].cacheKey() == image.cacheKey())
            return int(i);
    images.push_back(image);
    return int(images.size()) - 1;
}

void Document::clear()
{
    fonts.clear();
    images.clear();
    pages.clear();
    complete = true;
}

QString Document::pageCountMark()
{
    return QStringLiteral("\uE000#\uE001");
}

void Document::resolvePageCount()
{
    // Call after the last page is added: the marks are replaced for good, so with 12 pages the
    // text keeps "12" even if more follow.
    const QString mark = pageCountMark();
    const QString count = QString::number(pages.size());
    for (Page& p : pages)
        for (PageItem& i : p.items)
            if (i.kind == PageItem::Text && i.text.contains(mark))
                i.text.replace(mark, count);
}

std::vector<Document::Hit> Document::find(const QString& text) const
{
    std::vector<Hit> hits;
    if (text.isEmpty())
        return hits;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const PageItem& i : pages[p].items)
            if (i.kind == PageItem::Text && i.text.contains(text, Qt::CaseInsensitive))
                hits.push_back({int(p), i.rect});
    return hits;
}

} // namespace vrk::reports
