#pragma once
// The side bar of the main window: a vertical colour gradient in
// horizontal bands, from the start colour at the bottom to the end colour
// at the top, with one line of text written upward along the left edge.
// It paints into a pixmap that the label keeps, so the bar survives being
// covered; a repaint is asked with Draw (the window does so on resize).

#include <QtGui/QColor>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QLabel;

class cLogo
{
public:
    cLogo();

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QLabel* DrawingObject() const { return m_obj; }
    void setDrawingObject(QLabel* obj) { m_obj = obj; }

    QColor StartColor() const { return m_start; }
    QColor EndColor() const { return m_end; }
    // A new colour repaints when a drawing object is set; the same does not.
    void setStartColor(const QColor& c);
    void setEndColor(const QColor& c);

    void Draw();
    // How many repaints ran (the colour setters repaint only on a change).
    int brojCrtanja() const { return m_crtanja; }

private:
    QString m_caption;
    QPointer<QLabel> m_obj;
    QColor m_start;
    QColor m_end;
    int m_crtanja = 0;
};
