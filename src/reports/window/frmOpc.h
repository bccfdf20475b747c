#pragma once
// Which columns a commercial document prints: six check boxes the calling
// form reads after the dialog closes with "Štampa".

#include <QtWidgets/QDialog>

class QCheckBox;
class QPushButton;

namespace vrk::reports {

class frmOpc : public QDialog
{
    Q_OBJECT
public:
    explicit frmOpc(QWidget* parent = nullptr);

    // True when closed with "Štampa"; the boxes stay readable then.
    bool bModalResult = false;
    // Boxes 0..5: Cijena, Rabat, PDV, Cijena sa PDV, Iznos, Barkod.
    QCheckBox* chk(int index) const;
    void Prikaz();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* m_chk[6] = {};
    QPushButton* comStampa = nullptr;
    QPushButton* comExit = nullptr;
};

} // namespace vrk::reports
