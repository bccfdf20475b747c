#pragma once
// "Raspon u danima za specifikaciju": the six day limits that cut open
// items into ageing buckets.  Confirmed, the limits come back converted and
// made strictly increasing; a box that cannot be taken keeps the dialog
// open, so the caller never gets half of the limits changed.

#include <QtWidgets/QDialog>

#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vrk::openitems {

class frmIOSRasponSp : public QDialog
{
    Q_OBJECT
public:
    explicit frmIOSRasponSp(QWidget* parent = nullptr);

    bool bOk = false;

    // Shows the dialog modally with the limits in the boxes; confirmed, the
    // edited limits are written back, else they stay as they were.
    void Prikaz(int& iDan1, int& iDan2, int& iDan3, int& iDan4, int& iDan5, int& iDan6);
    void Prikaz(std::array<int, 6>& granice);

    // The six boxes converted and ordered; nothing and a message naming the
    // box when one cannot be taken.
    std::optional<std::array<int, 6>> procitajGranice() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OKButton_Click();
    void CancelButton_Click();

    std::array<QLineEdit*, 6> Text1{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    std::array<int, 6> m_granice{};
};

} // namespace vrk::openitems
