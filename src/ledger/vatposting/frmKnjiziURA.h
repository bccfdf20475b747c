#pragma once
// "Knjizenje ulaznih/izlaznih faktura u finansijsko knjigovodstvo": the modal
// dialog the two VAT-book lists open to post rows of one book kind into one
// automatic journal order.  It shows the condition, the order and the
// accounts from the shared settings; the run is KnjizenjeKnjigaPDV.

#include <QtWidgets/QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk::ledger {

class frmKnjiziURA : public QDialog
{
    Q_OBJECT
public:
    explicit frmKnjiziURA(QWidget* parent = nullptr);
    ~frmKnjiziURA() override;

    // Loads the dialog for the input book (bUra) or the output book of the
    // book kind and shows it modally; returns when it closes.
    void Prikaz(bool& bUra, qint32 lpTipKnjige);
    // The loading steps alone, without showing.
    void Ucitaj(bool bUra, qint32 lpTipKnjige);

    QLineEdit* txtUslov(int i) const { return m_txtUslov[size_t(i)]; }
    QLineEdit* Text1(int i) const { return m_text1[size_t(i)]; }
    QLabel* Label1(int i) const { return m_label1[size_t(i)]; }

    // The run behind "&Knjizi".
    void cmdKnjizi_Click();
    // The caption of Label1(15): the highest order number of the kind in the ledger.
    void ZadnjiNalog(const QString& vrsta);
    // What happens when a box loses the focus; false: the focus stays.
    bool Napusti(QLineEdit* polje);

    // Registers the dialog in the registry of forms.
    static void registruj();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void napravi();
    void rasporedi();
    void redosled();
    void promenjenaVrsta(const QString& t);
    void promenjenDatum(const QString& t);

    bool m_bUra = true;
    qint32 m_tip = 0;
    QString m_vrsta;
    bool m_ucitavanje = true;
    bool m_proveraUToku = false;
    std::array<QLineEdit*, 4> m_txtUslov{};
    std::array<QLineEdit*, 19> m_text1{};
    std::array<QLabel*, 24> m_label1{};
    QCheckBox* m_chkSamoNovi = nullptr;
    QCheckBox* m_chkDatum = nullptr;
    QCheckBox* m_chkPremesti = nullptr;
    QCheckBox* m_chkZapamti = nullptr;
    QPushButton* m_cmdKnjizi = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace vrk::ledger
