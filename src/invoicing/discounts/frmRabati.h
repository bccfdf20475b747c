#pragma once
// The discount-policy editor ("Rabati"): every rule of Rabati with the
// partner's, item's and category's names, filtered by partner and by the
// grid's filter bar; an entry panel adds and changes one rule, "&Brisi"
// deletes the current one at once.  Users without the right see the list
// only.
#include <QtWidgets/QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
} // namespace vrk

namespace vrk::invoicing {

class clsRabati;

class frmRabati : public QWidget
{
    Q_OBJECT
public:
    explicit frmRabati(QWidget* parent = nullptr);
    ~frmRabati() override;

    // Checks the rights, loads the lists (making Rabati when it is missing)
    // and shows the editor with the partner code in the filter box.  False
    // when it is not shown.
    bool Prikaz(const QString& sPart = QString());

    // The entry panel: 0 add, 1 change, 2 delete.
    void comAkcija_Click(int index);
    // "&Prihvati": false when nothing was saved (the panel stays).
    bool comOk_Click();
    void comPrekid_Click();
    void comPlus_Click();
    void chkArtikli_Click();
    // The partner filter box: leaving it validates (false keeps the focus)
    // and then filters.
    bool txtPar_Validate();
    void txtPar_LostFocus();
    bool txtPar2_Validate();
    void txtPar2_LostFocus();
    bool txtArt_Validate();
    void txtArt_LostFocus();
    // F3: the item stock window; the item current in the shared item list
    // when it closes goes into the box.
    void txtArt_F3();
    bool txtDatum_Validate(int index);
    // The grid's filter bar changed.
    void FilterChange();
    // Escape: the panel, then the partner filter, then the editor.
    void Escape();

    ado::Recordset* lista() const { return m_rs.get(); }
    int mod() const { return m_mod; }
    bool samoCitanje() const { return m_samoCitanje; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool ucitaj();
    bool otvoriListu();
    void vezi();
    void ocistiPanel();
    void zatvoriPanel();
    // All rows read again, the filter kept.
    void procitajPonovo();
    void filtrirajPartnera(const QString& sifra);
    bool nazivArtikla(const QString& sifra, QString& naziv) const;
    QString nazivPartnera(const QString& sifra) const;

    std::unique_ptr<ado::Connection> m_con;
    std::unique_ptr<ado::Recordset> m_kategorije, m_rs;
    std::unique_ptr<ado::RecordsetModel> m_model;
    std::unique_ptr<clsRabati> m_rabati;
    int m_mod = 0;
    bool m_samoCitanje = false;
    bool m_puniPrikaz = true;
    QString m_nazivPartnera, m_nazivPartnera2, m_nazivArtikla;

    QWidget *pic1 = nullptr, *picUnos = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit *txtPar = nullptr, *txtPar2 = nullptr, *txtKateg = nullptr, *txtArt = nullptr;
    QLineEdit *txtDatum[2] = {nullptr, nullptr}, *txtRabat0 = nullptr;
    QLabel *labPar = nullptr, *LabPar2 = nullptr, *labArt = nullptr;
    QComboBox* cboKateg = nullptr;
    QPushButton* comAkcija[3] = {nullptr, nullptr, nullptr};
    QPushButton *comPlus = nullptr, *comExit = nullptr, *comOk = nullptr, *comPrekid = nullptr;
    QCheckBox* chkArtikli = nullptr;
    DataGrid* grid = nullptr;
};

} // namespace vrk::invoicing
