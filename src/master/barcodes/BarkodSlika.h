#pragma once
// The item form's barcode picture: the code of a barcode box drawn in the
// symbology its text calls for.  It keeps three things the box's rules
// read: the symbology number, the caption (the text to draw) and the
// rendered code, which is the caption with its check digit completed or
// corrected, the text itself for Code 128, and empty when the symbology
// cannot carry the text.
//
// Symbology numbers: 13 EAN-13, 9 UPC-A, 14 and 20 EAN-8, 6, 18 and 11
// Code 128.

#include <QtWidgets/QWidget>

namespace vrk::master {

class BarkodSlika : public QWidget
{
    Q_OBJECT
public:
    explicit BarkodSlika(QWidget* parent = nullptr);

    // The symbology a typed code is drawn in: more than 8 characters give
    // UPC-A (exactly 12, or up to 12 beginning with "0") or EAN-13, Code 128
    // (18) when code128 is on and the code is not 13 long; up to 8 give
    // EAN-8 (20 beginning with "0", else 14), Code 128 (6) when code128 is
    // on, and 11 for a code beginning with "H".  0 for an empty text.
    static int simbologijaZa(const QString& tekst, bool code128);
    // The rendered code of a text in a symbology (see above).
    static QString renderuj(int simbologija, const QString& tekst);

    void setSimbologija(int broj);
    int simbologija() const { return m_simbologija; }
    void setCaption(const QString& tekst);
    QString caption() const { return m_caption; }
    QString renderovanKod() const { return m_renderovan; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void obnovi();

    int m_simbologija = 13;
    QString m_caption;
    QString m_renderovan;
};

} // namespace vrk::master
