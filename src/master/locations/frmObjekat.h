#pragma once
// The code list of the firm's locations ("Šifarnik objekata"): every row of
// table Objekat, browsed and edited through the record navigator, with the
// price type, the location type and the profit centre picked from combos,
// a new row optionally copied from the current one, and the profit centre
// made consistent with the type on every save.

#include "master/SifarnikForma.h"

#include <QtCore/QVariantList>

class QComboBox;

namespace vrk::master {

class frmObjekat : public SifarnikForma
{
    Q_OBJECT
public:
    explicit frmObjekat(QWidget* parent = nullptr);
    ~frmObjekat() override;

    // Opens the list as a maximised child of the main window; false (the
    // form gone) when the table cannot be opened.
    static bool Prikaz();
    // The load without showing: combos filled, data opened.  False after
    // the message when the table cannot be opened.
    bool Ucitaj();

protected:
    void preAkcije(int akcija) override;
    void posleAkcije(int akcija) override;
    void prikaziRed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void napraviKontrole();
    void puniPC();
    // Writes the combo's choice into the row being entered or edited.
    void upisiKombo(QComboBox* combo);

    QComboBox* m_cboCene = nullptr;
    QComboBox* m_cboTip = nullptr;
    QComboBox* m_cboPC = nullptr;
    class QCheckBox* m_chkKopi = nullptr;
    QVariantList m_kopija;
};

} // namespace vrk::master
