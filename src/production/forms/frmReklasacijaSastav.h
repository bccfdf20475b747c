#pragma once
// The composition picker of a reclassification: the composite article, its
// quantity and purchase price, its composition with the components' prices
// from the composite's, the quantities that come in.  Modal; it writes
// nothing to the database.  The costing form reads its public values (as
// properties) after Prikaz returns and finds the composite in the shared
// item object.

#include "platform/core/Money.h"

#include <QtWidgets/QDialog>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::production {

class frmReklasacijaSastav : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool bOk MEMBER bOk)
    Q_PROPERTY(int lSifraSast MEMBER lSifraSast)
    Q_PROPERTY(vrk::Money curNabCena MEMBER curNabCena)
    Q_PROPERTY(vrk::Money curKolicina MEMBER curKolicina)
    Q_PROPERTY(vrk::Money curIznos MEMBER curIznos)
    Q_PROPERTY(vrk::Money curIznosSt MEMBER curIznosSt)
    Q_PROPERTY(QObject* rsSastav READ rsSastavObjekat)

public:
    explicit frmReklasacijaSastav(QWidget* parent = nullptr);
    ~frmReklasacijaSastav() override;

    // The caller's document number and whether its type is 134: unused here.
    void Prikaz(qint32 lBroj, bool vp);

    bool bOk = false;
    int lSifraSast = 0;
    Money curNabCena, curKolicina, curIznos, curIznosSt;
    ado::Recordset* rsSastav() const { return m_rsSastav.get(); }

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtArtikalSifra = nullptr;
    QLineEdit* txtArtikal[5] = {};
    QPushButton* btnPrikaz = nullptr;
    DataGrid* grid = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QObject* rsSastavObjekat() const;
    bool txtArtikalSifra_Validate();
    void txtArtikal_LostFocus(int index);
    void PrikaziSastavnicu();
    void SaberiStavke();

    std::unique_ptr<ado::Recordset> m_rsSastav;
    std::unique_ptr<ado::RecordsetModel> m_model;
};

} // namespace vrk::production
