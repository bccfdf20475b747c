#pragma once
// The monthly VAT return PR-PDV-2 in its three layouts: from 2025
// ("frmPrPdv2_25"), 2006 to 2024 ("frmPrPdv2_06") and before 2006
// ("frmPrPdv2").  One window; the layout (its lines, buttons, totals, report
// and what it stamps) is data, see IzgledObrasca.  The user types year and
// month, the month's row of pdvobr is shown or added (computed from the VAT
// books or blank), the boxes write into the row as they are left, and the
// buttons save, print, lock the VAT period, hand the return to the filing
// companion, post it and delete it.

#include "vat/prijava/KnjizenjeObracunaPdv.h"
#include "vat/prijava/ObracunPdv.h"
#include "vat/prijava/PdvObrTabela.h"

#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class RecordNavigator;
namespace ado {
class Recordset;
}
} // namespace vrk

namespace vrk::vat {

struct IzgledObrasca;

class frmPrPdv2 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kBrojPolja = 22;
    static constexpr int kBrojFirme = 11;
    static constexpr int kBrojDugmadi = 8;

    explicit frmPrPdv2(IzgledPrijave izgled, QWidget* parent = nullptr);
    ~frmPrPdv2() override;

    // Shows the window modally and returns when it is closed.  The two
    // newer layouts write the working year into the year box first.
    void Prikaz();

    IzgledPrijave izgled() const;
    // The layout's data: captions, lines, buttons, totals.
    const IzgledObrasca& obrazac() const { return *m_obrazac; }

    // Controls by their index, as the user sees them.
    QLineEdit* txtZagl(int i) const { return m_txtZagl[size_t(i)]; }
    QLineEdit* txtFirma(int i) const { return m_txtFirma[size_t(i)]; }
    // nullptr for an index the layout has no box for.
    QLineEdit* txtPolje(int i) const { return m_txtPolje[size_t(i)]; }
    QPushButton* cmdPr(int i) const { return m_cmdPr[size_t(i)]; }
    QCheckBox* chkDatumRacuna() const { return m_chkDatumRacuna; }
    QFrame* picObracun() const { return m_picObracun; }
    QFrame* picPodaciFirme() const { return m_picPodaciFirme; }
    QFrame* picVrh() const { return m_picVrh; }
    // The returns read, nullptr until a successful opening.
    ado::Recordset* skup() const { return m_rs.get(); }
    bool bZakljucan() const { return m_bZakljucan; }
    bool bNoviObracun() const { return m_bNoviObracun; }

    // The events, as the window's controls raise them.
    void cmdPr_Click(int index);
    void txtZagl_Change(int i);
    // True: the box refuses to be left (the focus stays).
    bool txtZagl_Validate(int i);
    void txtPolje_GotFocus(int i);
    void txtPolje_LostFocus(int i);
    void txtFirma_LostFocus(int i);
    void picVrh_Click();
    void picVrh_MouseUp(Qt::MouseButton dugme, Qt::KeyboardModifiers tasteri);

    bool OtvoriDB();
    void UcitajObracun();
    void PopuniZaglavlje();
    void PoveziKontrole();
    void IzracunajZbirove();
    void ObracunajIzKnjiga();
    void SnimiObracun();
    void BrisiObracun();
    void PrikaziBrisanje();
    void StampajObrazac();
    void ZakljuciPeriod();
    void PosaljiObrazac();
    void KnjiziObracun();
    void PrebaciPanel();

    // The report shown by the print: its name and the row it gets.  The
    // program previews it; tests may look instead.
    using PrikazIzvestaja = std::function<void(const QString& ime, ado::Recordset* podaci)>;
    static PrikazIzvestaja prikazIzvestaja;
    // The posting dialog with the values offered; false for "Izlaz".
    using DijalogZaKnjizenje = std::function<bool(DijalogKnjizenja& vrednosti)>;
    static DijalogZaKnjizenje dijalogKnjizenja;

    // The report the print chooses for the year and month texts.
    static QString izvestajZa(IzgledPrijave izgled, const QString& godina, const QString& mesec);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void napraviKontrole();
    void prikaziRed();
    void primeniZakljucavanje();
    bool imaSkup() const;
    bool naRedu() const;
    bool imaIzmena() const;
    // Writes the focused box before an operation reads the row.
    void upisiFokus();
    // The closing question; false keeps the window open.
    bool pitajZaIzmene();
    QString kriterijum(const char* kolona, const QString& vrednost) const;

    IzgledPrijave m_izgled;
    std::unique_ptr<IzgledObrasca> m_obrazac;
    std::array<QLineEdit*, 2> m_txtZagl{};
    std::array<QLineEdit*, kBrojFirme> m_txtFirma{};
    std::array<QLineEdit*, kBrojPolja> m_txtPolje{};
    std::array<QPushButton*, kBrojDugmadi> m_cmdPr{};
    QCheckBox* m_chkDatumRacuna = nullptr;
    QFrame* m_picVrh = nullptr;
    QFrame* m_picObracun = nullptr;
    QFrame* m_picPodaciFirme = nullptr;
    RecordNavigator* m_nav = nullptr;

    std::unique_ptr<ado::Recordset> m_rs;
    ObracunPdv m_obracun;
    bool m_bZakljucan = false;
    bool m_bNoviObracun = false;
    bool m_povezano = false;
    bool m_uPrikazu = false;
    bool m_ponovo = false;
    QString m_filtriranaGodina;
};

// Registers "frmPrPdv2_25", "frmPrPdv2_06" and "frmPrPdv2": Prikaz() of the
// layout, modal; the menu picks the name by the working year.
void registrujPrijavuPdv();

} // namespace vrk::vat
