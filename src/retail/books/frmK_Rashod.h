#pragma once
// The expense book: the lines of KRashoda by location and period, edited in
// place, each numbered within its location when its location is given, and
// printed per location with a carried-forward line.

#include "retail/books/frmKnjigaRucna.h"

#include <array>

class QComboBox;
class QRadioButton;

namespace vrk::master {
class Objekat;
}

namespace vrk::retail {

class frmK_Rashod : public frmKnjigaRucna
{
    Q_OBJECT
public:
    explicit frmK_Rashod(QWidget* parent = nullptr);
    ~frmK_Rashod() override;

    void Stampa() override;
    void Option1_Click(int index);
    void txtObjekat_Validate();
    void cboObjekat_Validate();

protected:
    QString tabela() const override { return QStringLiteral("KRashoda"); }
    QString porukaNemaTabele() const override;
    void PostaviKolone() override;
    bool pripremi() override;
    void posleOtvaranja() override;
    QStringList usloviKnjige(QVariantList& vrednosti) const override;
    void numerisi() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::unique_ptr<master::Objekat> m_objekat;
    std::array<QRadioButton*, 2> m_opt{};
    QComboBox* m_cboObjekat = nullptr;
    QLineEdit* m_txtObjekat = nullptr;
};

} // namespace vrk::retail
