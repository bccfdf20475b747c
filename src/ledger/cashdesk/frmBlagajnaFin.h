#pragma once
// "Knjiženje dnevnika blagajne u finansijsko": the modal dialog that takes
// the order's type, number and date and posts a cash journal into an
// automatic order (Prikaz) or an e-bank statement into an order being
// entered (PrikazIzvod).  The postings are KnjizenjeBlagajne's.

#include <QtCore/QDate>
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
class Promene;
}

namespace vrk::ledger {

class frmBlagajnaFin : public QDialog
{
    Q_OBJECT
public:
    explicit frmBlagajnaFin(QWidget* parent = nullptr);
    ~frmBlagajnaFin() override;

    // Journal mode: rsBl0 stands on the journal's Blagajne0 row, rsBl1 is
    // the journal window's voucher set.  Shows the dialog modally.
    void Prikaz(ado::Recordset* rsBl0, ado::Recordset* rsBl1);
    // Statement mode: the statement's header and lines as the e-bank window
    // holds them; sVrstaIzvoda, when not empty, is the order type.
    void PrikazIzvod(ado::Recordset* rsBl0, ado::Recordset* rsBl1, const QString& sVrstaIzvoda);

    // The loading steps of each mode without showing; false when the
    // statement's header holds no row (the user has been told).
    void Ucitaj(ado::Recordset* rsBl0, ado::Recordset* rsBl1);
    bool UcitajIzvod(ado::Recordset* rsBl0, ado::Recordset* rsBl1, const QString& sVrstaIzvoda);

    QLineEdit* Text1(int i) const { return m_text1[size_t(i)]; }
    QLabel* lblZadnjNalog() const { return m_lblZadnjNalog; }
    bool izvod() const { return m_izvod; }
    // The last posting went through: the dialog has closed.
    bool proknjizeno() const { return m_proknjizeno; }

    // What leaving a box does; false: the focus stays in it.
    bool Text1_Validate(int index);
    void OKButton_Click();
    void CancelButton_Click();

    // "frmBlagajnaFin" in the registry of forms.
    static void registruj();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void napravi();
    void ucitajFormu();
    QString podrazumevanaVrsta() const;
    QString kljucVrste() const;
    void PrikaziZadnjiNalog(const QString& vrsta);
    // Journal mode: the number Promene proposes, moved to the number by
    // journal when the date's order already holds another journal.
    void predloziBrojDnevnika();
    void KnjiziDnevnik();
    void KnjiziIzvod();

    bool m_izvod = false;
    bool m_proknjizeno = false;
    bool m_proveraUToku = false;
    ado::Recordset* m_rsBl0 = nullptr;
    ado::Recordset* m_rsBl1 = nullptr;
    std::unique_ptr<ado::Recordset> m_kopija0, m_kopija1;
    std::unique_ptr<master::Promene> m_promene;
    qint32 m_broj = 0;
    qint32 m_dnevnik = 0;
    qint32 m_brojIzvoda = 0;
    QDate m_datum;
    QString m_vrsta;

    std::array<QLineEdit*, 3> m_text1{};
    QLabel* m_lblZadnjNalog = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace vrk::ledger
