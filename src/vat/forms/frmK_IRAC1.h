#pragma once
// One row of the book of issued invoices (ira), new or edited: an invoice or
// the takings of a location ("PAZAR").  The window works on a clone of the
// caller's rows; leaving a box runs its rule (txtURac_Validate) and the VAT
// arithmetic is ObracunIra's.  "&Upis" stores the row and closes, "&Dodaj"
// stores it and starts the next one; a row dated before the VAT lock date
// is never stored.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtWidgets/QDialog>
#include <array>
#include <memory>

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

struct IraIznosi;

class frmK_IRAC1 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kBrojPolja = 32;

    explicit frmK_IRAC1(QWidget* parent = nullptr);
    ~frmK_IRAC1() override;

    // mRs: the caller's ira rows, standing on the row to edit unless bNovi.
    // Returns when the window is hidden; after a save mRs stands on the row.
    void Prikaz(ado::Recordset* mRs, int lTip, bool bNovi, bool bPdv06, bool bPdv25, const QString& sNal);

    QString sNalog;
    QDate dDatum;
    qint32 RecordNo = 0;

    QLineEdit* txtURac(int i) const { return m_polja[size_t(i)]; }
    // The rule of box i when it is left; true means Cancel (the focus stays).
    bool txtURac_Validate(int i);
    // The working row (the clone), for the split dialogs' callers and tests.
    ado::Recordset* radniSkup() const { return m_rs.get(); }

    // The warning beep, and how many there were since the run started.
    static void zvuk();
    static int brojZvuka();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void napraviKontrole();
    // The window's own keys; true when the key was taken.
    bool tipka(QKeyEvent* e, QWidget* fokus);
    void Novi();
    void OKButton_Click(int index);
    void CancelButton_Click();
    void cmdStavke_Click();
    void cmdStavkePlacanje_Click();
    void Form_Activate();
    void IzborKonta();
    bool ProveriKonto(const QString& sKonto);
    bool UcitajKontniPlan();
    void ucitajObjekat(const QString& sifra);
    bool sacuvaj();
    bool podeli(const char* kolona, const QString& forma, const char* oznaka);

    // Row <-> boxes.
    void prikaziRed();
    void prikaziPolje(int i);
    QVariant vrednostPolja(int i, bool* ispravno) const;
    bool iznosPolje(int i) const;
    IraIznosi iznosi() const;
    void upisiIznose(const IraIznosi& r);

    std::array<QLineEdit*, kBrojPolja> m_polja{};
    std::array<QLabel*, kBrojPolja> m_natpisi{};
    std::array<bool, kBrojPolja> m_vezano{};
    QLabel* m_lblKonto = nullptr;   // Label1(17): the description of the account last tested
    QLabel* m_lblObjekat = nullptr;
    std::array<QPushButton*, 2> m_ok{};
    QPushButton* m_cancel = nullptr;
    QPushButton* m_cmdStavke = nullptr;
    QPushButton* m_cmdStavkePlacanje = nullptr;

    std::unique_ptr<ado::Recordset> m_rs;
    std::unique_ptr<master::Objekat> m_objekat;
    QHash<QString, QString> m_kontniPlan;   // Konto -> Opis
    bool m_kontniPlanUcitan = false;
    bool m_kontniPlanOtvaran = false;       // the chart window was opened once
    int m_tip = 0;
    bool m_novi = false, m_pdv06 = false, m_pdv25 = false, m_operater = false;
    bool m_zakljucan = false, m_snimljen = false, m_spreman = false;
    bool m_fokusStavke = false, m_fokusPlacanje = false;
    Money m_iznosRn;
    qint32 m_predlozenRedBroj = 0;
    QString m_kontoPazara;
};

} // namespace vrk::vat
