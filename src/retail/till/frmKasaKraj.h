#pragma once
// "Zaključivanje kase": the posted till documents of a shop's day reviewed
// by document type and payment kind and by article, closed, printed, their
// cash takings entered into the trade book, the retail costing of the
// day's sales asked of the database, and the fiscal printer's daily report.

#include <QtCore/QDate>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vrk {
class DataGrid;
namespace ado {
class Recordset;
class RecordsetModel;
}
}

namespace vrk::retail {

class frmKasaKraj : public QDialog
{
    Q_OBJECT
public:
    explicit frmKasaKraj(QWidget* parent = nullptr);
    ~frmKasaKraj() override;

    // Loads the window and shows it modally.
    void Prikaz();
    // The loading without the modal loop.
    void Form_Load();

    void cmdOk_Click();
    void cmdZakljuci_Click();
    void cmdStampa_Click(int index);
    void cmdZ_Click();
    void NapraviKalkMpIzlaz(const QDate& zaDan, const QString& sObj, const QString& sMag);

    int smena() const { return m_smena; }
    QString pregledanaProdavnica() const { return m_pregledana; }
    ado::Recordset* zbir() const { return m_zbir.get(); }
    ado::Recordset* artikli() const { return m_artikli.get(); }

    QDateEdit* dtDatum = nullptr;
    QLineEdit* txtSmena = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QComboBox* cmbObj = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdZakljuci = nullptr;
    QPushButton* cmdZ = nullptr;
    QPushButton* cmdIzlaz = nullptr;
    DataGrid* grdPlacanje = nullptr;
    DataGrid* grdArtikli = nullptr;
    QGroupBox* fraStampa = nullptr;
    QPushButton* cmdStampa[5] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    void prikaziPlacanje(bool zakljuceni);
    void prikaziArtikle(bool zakljuceni);
    void txtSmena_Change();
    void stampaZakljucenja();
    void stampaArtikala();
    void izvestaj();
    void upisUTK();
    QString naslovDana() const;

    std::unique_ptr<ado::Recordset> m_zbir, m_artikli;
    std::unique_ptr<ado::RecordsetModel> m_modelZbir, m_modelArtikli;
    int m_smena = 0;
    QString m_pregledana;
    bool m_menjam = false;
};

} // namespace vrk::retail
