#pragma once
// One row of the input VAT book (ura), new or changed: a received invoice
// with its dates, supplier, cost account and location, its amounts and
// input VAT by rate.  The window works on a clone of the caller's rows;
// leaving a box runs its rule (txtURac_Validate), the arithmetic being
// ObracunUra's with the window's own copy of the rates.  "&Upis" stores the
// row and closes, "&Dodaj" stores it and starts the next one with the same
// date, supplier and cost account; a row dated before the VAT lock date is
// never stored.  "&Specifikacija" (or "*" as the account) splits the cost.

#include "platform/core/Money.h"
#include "vat/entry/ObracunUra.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtWidgets/QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ado {
class Recordset;
}
namespace vrk::master {
class Objekat;
}

namespace vrk::vat {

class frmK_URAC1 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kBrojPolja = 28;

    explicit frmK_URAC1(QWidget* parent = nullptr);
    ~frmK_URAC1() override;

    // FRecordset: the caller's ura rows, standing on the row to edit unless
    // bNovi.  Returns when the window is hidden; after a save FRecordset
    // stands on the row and RecordNo is its Record.
    void Prikaz(ado::Recordset* FRecordset, int lTip, bool bNovi, bool bPdv06, bool bPdv25, const QString& sNal);

    bool bPdv2006 = false;
    bool bPdv2025 = false;
    qint32 RecordNo = 0;
    QString sNalog;
    // The date of new rows of a window opened for a journal order.
    QDate dDatum;

    QLineEdit* txtURac(int i) const { return m_polja[size_t(i)]; }
    QLineEdit* txtProc() const { return m_txtProc; }
    // The rule of box i when it is left; true means Cancel (the focus stays).
    bool txtURac_Validate(int i);
    void txtProc_Validate();
    // The working row (the clone), for tests.
    ado::Recordset* rsUra() const { return m_rs.get(); }
    // The window's rates: general, lower, 15 %.
    const ObracunUra& obracun() const { return m_obr; }

    static int brojZvuka();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void napraviKontrole();
    void redosled();
    bool tipka(QKeyEvent* e, QWidget* fokus);
    void Novi();
    void OKButton_Click(int index);
    void CancelButton_Click();
    void cmdTroskovi_Click();
    void Form_Activate();
    void IzborKonta();
    bool ProveriKonto(const QString& sKonto);
    bool OtvoriKonta();
    void ucitajObjekat(const QString& sifra);
    void stopeZaDatum(const QDate& d);
    bool sacuvaj();
    static void zvuk();

    void prikaziRed();
    void prikaziPolje(int i);
    UraIznosi iznosi() const;
    void upisiIznose(const UraIznosi& r);

    std::array<QLineEdit*, kBrojPolja> m_polja{};
    std::array<QLabel*, kBrojPolja> m_natpisi{};
    std::array<bool, kBrojPolja> m_vezano{};
    QLineEdit* m_txtProc = nullptr;
    QLabel* m_lblProc = nullptr;
    QLabel* m_lblKonto = nullptr;  // Label1(15): the cost account's name
    QLabel* m_lblObjekat = nullptr;
    QGroupBox* m_fraPDV2006 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    std::array<QPushButton*, 2> m_ok{};
    QPushButton* m_cancel = nullptr;
    QPushButton* m_cmdTroskovi = nullptr;

    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<master::Objekat> m_objekat;
    QHash<QString, QString> m_kontniPlan;  // Konto -> Opis, read once
    bool m_kontniPlanUcitan = false;
    bool m_proveraKonta = true;
    bool m_kontniPlanOtvaran = false;
    ObracunUra m_obr{1, false, false};
    int m_tip = 1;
    bool m_novi = false, m_unosNaloga = false, m_operater = false, m_program = false;
    bool m_zakljucan = false, m_snimljen = false, m_spreman = false, m_fokusUpis = false;
    qint32 m_predlozenRedBroj = 0;
    // Carried to the next new row.
    QDate m_datumNovih;
    QString m_partner, m_konto, m_nalog, m_pib, m_naziv;
};

} // namespace vrk::vat
