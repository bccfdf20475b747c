#pragma once
// One costing line entered or changed field by field while the costing
// engine computes its prices.  The fields work on a clone of the engine's
// lines (rsK); every accepted value goes to the engine and the values the
// engine recomputes come back into the line.  Several new lines may follow
// one another before the dialog closes.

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

namespace vrk::costing {

class Kalkulacija;

class frmKalk1 : public QDialog
{
    Q_OBJECT
public:
    explicit frmKalk1(QWidget* parent = nullptr);
    ~frmKalk1() override;

    // Prepares the dialog over the caller's lines and shows it modally.
    void Prikaz(ado::Recordset* rs, Kalkulacija* kalk, bool pbNovi);
    // The opening without the modal loop (false when it could not be made).
    bool pripremi(ado::Recordset* rs, Kalkulacija* kalk, bool pbNovi);

    // Leaving field i: true when the field keeps the focus.
    bool prihvati(int i);
    void cmdNovi_Click();
    void cmdOK_Click();
    void cmdStop_Click();

    std::array<QLineEdit*, 26> txtKalk{};
    QLineEdit* txtNaziv = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* fraUvoz = nullptr;
    QPushButton* cmdNovi = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdStop = nullptr;

    ado::Recordset* rsK() const { return m_rsK.get(); }
    bool uvoz() const { return m_uvoz; }

    static void registruj();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    bool ProveriArtikal(int i);
    void PonistiStavku();
    void osveziPolja();
    void upisi(const QString& kolona, const QVariant& v);
    void zatvori();
    bool kolicinaCeneUnete() const;
    int indeks(QObject* o) const;

    ado::Recordset* m_rs = nullptr;
    std::unique_ptr<ado::Recordset> m_rsK;
    Kalkulacija* m_kalk = nullptr;
    bool m_novi = false;
    bool m_uvoz = false;
    bool m_puni = false;
    // The last save of the line was refused.
    bool m_odbijenUpis = false;
    qint16 m_barkodSifra = 0;
    int m_visinaOkvira = 0;
};

} // namespace vrk::costing
