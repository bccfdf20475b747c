#pragma once
// The picture of one item ("Pregled slika artikala"): the stored path, the
// picture drawn from it, a chooser for another file and the save through the
// item object.  Only the path is stored; the file stays where it is.

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace vrk::ado {
class Recordset;
}

namespace vrk::master {

class frmArtSlike : public QDialog
{
    Q_OBJECT
public:
    explicit frmArtSlike(QWidget* parent = nullptr);

    // Loads the item into the shared item object (when it holds another) and
    // shows its picture; modal unless told otherwise (tests drive it open).
    void Prikaz(qint32 lSifra, ado::Recordset* rsArt, bool modalno = true);

    void PrikaziSliku();
    void IzaberiSliku();
    void Rasiri();
    void Sacuvaj();

    // The file the chooser proposes for an item: Slike/Art<id>.jpg in the
    // shared data folder.
    static QString predlozenaPutanja(qint32 sifra);
    bool razvucena() const { return m_razvuci; }
    // The picture as loaded, empty when none.
    bool imaSliku() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qint32 m_sifra = 0;
    ado::Recordset* m_rsArt = nullptr;
    bool m_razvuci = false;
    QWidget* m_picture2 = nullptr;
    QLineEdit* m_txtPutanja = nullptr;
    QLabel* m_image1 = nullptr;
};

} // namespace vrk::master
