#pragma once
// Column header with a row of filter boxes under the captions.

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

signals:
    void filterEdited(int section, const QString& text);

protected:
    void updateGeometries() override;

private:
    void rebuild();
    void place();
    int editorHeight() const;

    QList<QLineEdit*> m_editors;
    bool m_visible = false;
};

} // namespace vrk
