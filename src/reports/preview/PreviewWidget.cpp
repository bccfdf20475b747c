/*
 * Paints one page of a shared document, placed by the scroll bars. The state is the page number,
 * the zoom mode and the last set percent; a fitted zoom is not stored but worked out from the
 * window and page whenever it is asked for. Painting, scroll ranges and the jump to a found text
 * share one scale in pixels per twip. Changes of page, zoom or window size therefore set the
 * scroll ranges again before the repaint.
 */
#include "reports/preview/PreviewWidget.h"
#include "reports/engine/Document.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/Units.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

namespace vrk::reports {

namespace {
constexpr int kGap = 12;  // pixels around the page
}

PreviewWidget::PreviewWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("vp"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

PreviewWidget::~PreviewWidget() = default;

void PreviewWidget::setDocument(std::shared_ptr<Document> document)
{
    m_document = std::move(document);
    // Set directly, because setPage does nothing when the number stays the same, and page 1 of a
    // new document must still be shown and announced.
    m_page = pageCount() > 0 ? 1 : 0;
    updateScrollBars();
    viewport()->update();
    emit pageChanged(m_page, pageCount());
    emit zoomChanged(zoom());
}

int PreviewWidget::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

void PreviewWidget::setPage(int page)
{
    const int count = pageCount();
    // The empty document is handled apart, since clamp needs its lower bound not to exceed the
    // upper.
    const int wanted = count == 0 ? 0 : std::clamp(page, 1, count);
    if (wanted == m_page)
        return;
    m_page = wanted;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page, count);
}

QSizeF PreviewWidget::pageSizeTwips() const
{
    // With no page, A4 in twips stands in, so the zoom never divides by zero.
    if (m_page < 1 || m_page > pageCount())
        return QSizeF(11906, 16838);
    const Page& p = m_document->pages[size_t(m_page - 1)];
    return QSizeF(p.width, p.height);
}

double PreviewWidget::zoom() const
{
    if (m_mode == ZoomMode::Percent)
        return m_zoom;
    // The zoom a fit gives, in the same percent the user types.
    const QSizeF page = pageSizeTwips();
    const double pixelsPerTwipAt100 = logicalDpiX() / TwipsPerInch;
    // A window smaller than its margins still counts as one pixel, which keeps the zoom positive.
    const double w = std::max(1, viewport()->width() - 2 * kGap);
    const double h = std::max(1, viewport()->height() - 2 * kGap);
    // At 96 dpi an A4 page is about 794 pixels wide at 100 percent; a window 824 wide leaves 800,
    // so the fit is about 100.8 percent.
    double z = w / (page.width() * pixelsPerTwipAt100);
    if (m_mode == ZoomMode::FitPage)
        z = std::min(z, h / (page.height() * pixelsPerTwipAt100));
    return std::clamp(z * 100, m_zoomMin, m_zoomMax);
}

void PreviewWidget::setZoom(double percent)
{
    m_zoom = std::clamp(percent, m_zoomMin, m_zoomMax);
    m_mode = ZoomMode::Percent;
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void PreviewWidget::setZoomMode(ZoomMode mode)
{
    // A fit leaves the stored percent alone, so going back to Percent restores it.
    m_mode = mode;
    if (mode == ZoomMode::Percent)
        m_zoom = std::clamp(m_zoom, m_zoomMin, m_zoomMax);
    updateScrollBars();
    viewport()->update();
    emit zoomChanged(zoom());
}

double PreviewWidget::scale() const
{
    return zoom() / 100.0 * logicalDpiX() / TwipsPerInch;
}

void PreviewWidget::updateScrollBars()
{
    const QSizeF page = pageSizeTwips() * scale();
    const int w = int(page.width()) + 2 * kGap;
    const int h = int(page.height()) + 2 * kGap;
    // Only the part that doesn't fit can be scrolled; a page that fits has the range 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, w - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, h - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    // A fitted zoom follows the window, so it can change without a call to setZoom.
    if (m_mode != ZoomMode::Percent)
        emit zoomChanged(zoom());
}

void PreviewWidget::scrollContentsBy(int, int)
{
    // Nothing is shifted here: paintEvent reads the bar positions, so a repaint is enough.
    viewport()->update();
}

void PreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    if (m_page < 1 || !m_document)
        return;
    const double s = scale();
    const QSizeF page = pageSizeTwips() * s;
    // Centred while the page is narrower than the window, otherwise starting at the gap: in a
    // window of 1000 pixels a page of 794 starts at 103, one of 1200 at 12.
    const double x = std::max(double(kGap), (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const double y = kGap - verticalScrollBar()->value();
    // The shadow goes first, so the white page leaves just a 3 pixel edge of it on the right and
    // bottom.
    p.fillRect(QRectF(x + 3, y + 3, page.width(), page.height()), QColor(60, 60, 60));
    p.fillRect(QRectF(x, y, page.width(), page.height()), Qt::white);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Moving before scaling keeps x and y in pixels; from here on the painter works in twips, the
    // clip included.
    p.translate(x, y);
    p.scale(s, s);
    p.setClipRect(QRectF(QPointF(0, 0), pageSizeTwips()));
    paintPage(p, *m_document, m_page - 1);
}

void PreviewWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier) {
            firstPage();
            return;
        }
        // Without Ctrl, Home and End go to the base class.
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            lastPage();
            return;
        }
        break;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

int PreviewWidget::findAndMark(const QString& text)
{
    if (!m_document || text.isEmpty())
        return 0;
    const auto hits = m_document->find(text);
    if (hits.empty())
        return 0;
    const Document::Hit& hit = hits.front();
    PageItem mark;
    mark.kind = PageItem::Mark;
    mark.rect = hit.rect.adjusted(-100, -100, 100, 100);
    mark.color = qRgb(200, 50, 50);
    mark.penWidth = 100;
    // The mark becomes part of the document itself, so whoever shares it gets the mark too.
    m_document->pages[size_t(hit.page)].items.push_back(mark);
    // This must come before the scrolling: a page change resets the vertical position and ranges,
    // and in a fit mode the scale depends on the page.
    setPage(hit.page + 1);
    // Bring the found text, with some room around it, into view.
    const double s = scale();
    const QRectF area = hit.rect.adjusted(-200, -200, 200, 200);
    // Puts the text about a third of the way down the window; the scroll bar keeps the value
    // within its range.
    verticalScrollBar()->setValue(int(area.top() * s + kGap - viewport()->height() / 3.0));
    horizontalScrollBar()->setValue(int(area.left() * s));
    // Needed when the hit is on the page already shown, where setPage returns early and the scroll
    // position may not change.
    viewport()->update();
    return hit.page + 1;
}

} // namespace vrk::reports
