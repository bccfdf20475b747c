#pragma once
// Shows a rendered document one page at a time: zoom in steps within
// limits, fit the page or its width into the window, move between pages,
// find a text and mark it on its page.

#include <QtWidgets/QAbstractScrollArea>
#include <memory>

namespace vrk::reports {

class Document;

class PreviewWidget : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Percent: the zoom as set; FitWidth: the page's width fills the
    // window; FitPage: the whole page is in view.
    enum class ZoomMode { Percent = 0, FitWidth = 3, FitPage = 4 };

    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    void setDocument(std::shared_ptr<Document> document);
    std::shared_ptr<Document> document() const { return m_document; }

    // Pages count from 1; 0 when there is no page.
    int page() const { return m_page; }
    int pageCount() const;
    // Kept between 1 and the page count.
    void setPage(int page);
    void firstPage() { setPage(1); }
    void previousPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(pageCount()); }

    double zoom() const;
    // Kept between the zoom limits; the mode becomes Percent.
    void setZoom(double percent);
    double zoomStep() const { return m_zoomStep; }
    double zoomMin() const { return m_zoomMin; }
    double zoomMax() const { return m_zoomMax; }
    void zoomIn() { setZoom(zoom() + m_zoomStep); }
    void zoomOut() { setZoom(zoom() - m_zoomStep); }
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);

    // Finds the text in the whole document (without regard to case); marks
    // the first place with a rounded frame around it, shows its page and
    // scrolls it into view.  Returns the page (from 1), 0 when not found.
    // Each search adds its mark; earlier marks stay.
    int findAndMark(const QString& text);

signals:
    void pageChanged(int page, int pageCount);
    void zoomChanged(double percent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double scale() const;  // device pixels per twip
    QSizeF pageSizeTwips() const;
    void updateScrollBars();

    std::shared_ptr<Document> m_document;
    int m_page = 0;
    double m_zoom = 100;
    double m_zoomStep = 10;
    double m_zoomMin = 10;
    double m_zoomMax = 400;
    ZoomMode m_mode = ZoomMode::FitPage;
};

} // namespace vrk::reports
