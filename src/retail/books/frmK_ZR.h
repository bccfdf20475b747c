#pragma once
// The giro-account book: the lines of kZR statement by statement, edited in
// place, each numbered within its statement, and printed for a period with
// a carried-forward line.

#include "retail/books/frmKnjigaRucna.h"

namespace vrk::retail {

class frmK_ZR : public frmKnjigaRucna
{
    Q_OBJECT
public:
    explicit frmK_ZR(QWidget* parent = nullptr);

    void Stampa() override;
    // The next line number of a statement: its highest plus 1, else 1.
    qint32 RedBrKnjigeZr(const QString& sIzvod);
    void txtIzvod_Validate();
    void txtDatIzvoda_Validate();

protected:
    QString tabela() const override { return QStringLiteral("kZR"); }
    QString porukaNemaTabele() const override;
    void PostaviKolone() override;
    QStringList usloviKnjige(QVariantList& vrednosti) const override;
    void numerisi() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QLineEdit* m_txtIzvod = nullptr;
    QLineEdit* m_txtDatIzvoda = nullptr;
};

} // namespace vrk::retail
