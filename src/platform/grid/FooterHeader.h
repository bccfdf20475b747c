#pragma once
// A header row under the table that shows the columns' footer texts,
// following the column header's widths and scrolling.

#include <QtGui/QColor>
#include <QtWidgets/QHeaderView>
#include <functional>

namespace vrk {

class FooterHeader : public QHeaderView
{
    Q_OBJECT
public:
    FooterHeader(QHeaderView* columns, QWidget* parent);
    void setTextSource(std::function<QString(int)> text) { m_text = std::move(text); }
    // A section's background; an invalid colour keeps the header's own.
    void setColorSource(std::function<QColor(int)> color) { m_color = std::move(color); }
    void sync();

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QHeaderView* m_columns;
    std::function<QString(int)> m_text;
    std::function<QColor(int)> m_color;
};

} // namespace vrk
