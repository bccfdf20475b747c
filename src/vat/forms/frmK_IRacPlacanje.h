#pragma once
// How one issued invoice (or the takings of a till tape) was paid: cash,
// card, invoice and credit, each with the account it posts to.  One row of
// ira_placanje per invoice; a new invoice starts as paid wholly in cash on
// the default accounts.  "Upis" is offered only while the four amounts add
// up exactly to the invoice total, and stores the row in one transaction.

#include "platform/core/Money.h"

#include <QtWidgets/QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace vrk::vat {

class frmK_IRacPlacanje : public QDialog
{
    Q_OBJECT
public:
    explicit frmK_IRacPlacanje(QWidget* parent = nullptr);

    // lpBroj: the Record of the ira row; cpIznosRn: its total.  Shows the
    // dialog modally; returns when it is hidden.
    void Prikaz(qint32 lpBroj, Money cpIznosRn);
    // Reads (or starts) the invoice's row and fills the boxes; false after a
    // failure, which has been reported and leaves only "Odustani".
    bool OtvoriDB();

    QLineEdit* txtURac(int i) const { return m_iznos[size_t(i)]; }
    QLineEdit* txtKonta(int i) const { return m_konto[size_t(i)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ProveriIznose();
    void upis();

    qint32 m_broj = 0;
    Money m_iznosRn;
    qint64 m_id = 0;  // the stored row's Id; 0 for a row not stored yet
    std::array<QLineEdit*, 4> m_iznos{};
    std::array<QLineEdit*, 4> m_konto{};
    QLabel* m_lblSuma = nullptr;
    QLabel* m_lblGreska = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QGroupBox* m_fraPazari = nullptr;
};

} // namespace vrk::vat
