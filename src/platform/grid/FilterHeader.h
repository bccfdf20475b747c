#pragma once
// Column header with a row of filter boxes under the captions.  A grid of
// two or more head lines wraps its captions onto them, as narrow amount
// columns need ("Iznos sa" over "PDV").

#include <QtWidgets/QHeaderView>

class QLineEdit;

namespace vrk {

class FilterHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent);

    void setFilterVisible(bool visible);
    bool isFilterVisible() const { return m_visible; }
    QString filterText(int section) const;
    void setFilterText(int section, const QString& text);
    QLineEdit* editor(int section) const;

    QSize sizeHint() const override;
    // The lines a caption may take: the grid's head lines, at least one.
    int captionLines() const;
    // The narrowest section that shows the caption whole: on one line, or
    // wrapped onto the caption lines where the grid has more than one.
    int captionWidth(int logicalIndex) const;

signals:
    void filterEdited(int section, const QString& text);

protected:
    void updateGeometries() override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void rebuild();
    void place();
    int editorHeight() const;

    QList<QLineEdit*> m_editors;
    bool m_visible = false;
};

} // namespace vrk
