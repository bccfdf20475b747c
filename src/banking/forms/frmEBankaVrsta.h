#pragma once
// "Vrsta naloga za izvode": the journal type the statements of one giro
// account are posted under.  Lists the statement types with their prefix,
// name and bound account, previews the order number the statement would
// get, refuses a type the account may not use, and makes a new type on the
// spot with its other settings copied from an existing statement type.

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk::banking {

class frmEBankaVrsta : public QDialog
{
    Q_OBJECT
public:
    explicit frmEBankaVrsta(QWidget* parent = nullptr);
    ~frmEBankaVrsta() override;

    // Modal; the chosen code, or empty when cancelled.
    QString Izaberi(const QString& poruka, const QString& nazivBanke, const QString& oznakaBanke, qint64 brojIzvoda,
                    int prijedlog, const QString& zadnji, const QString& racunIzvoda);

    // Fills the list with the proposed type selected; Izaberi calls it.
    void Pripremi(const QString& poruka, const QString& nazivBanke, const QString& oznakaBanke, qint64 brojIzvoda,
                  int prijedlog, const QString& zadnji, const QString& racunIzvoda);
    void UcitajVrste(int prijedlog);
    void PrikaziNalog();
    void cmdIzaberi_Click();
    void cmdOdustani_Click();
    void cmdNova_Click();
    void cmdNapravi_Click();
    static void registruj();

    QString rezultat;
    int sablon = 0;
    QList<QRadioButton*> optVrsta;
    QLabel* lblPoruka = nullptr;
    QLabel* lblNalog = nullptr;
    QLabel* lblZadnji = nullptr;
    QLabel* lblNovaInfo = nullptr;
    QGroupBox* fraVrste = nullptr;
    QGroupBox* fraNova = nullptr;
    QLineEdit* txtSifra = nullptr;
    QLineEdit* txtOznaka = nullptr;
    QLineEdit* txtNaziv = nullptr;
    QPushButton* cmdNapravi = nullptr;
    QPushButton* cmdNova = nullptr;
    QPushButton* cmdIzaberi = nullptr;
    QPushButton* cmdOdustani = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QRadioButton* izabrana() const;
    void rasporedi();
    bool napravi(int sifra, const QString& oznaka, const QString& naziv);
    int vrstaSaOznakom(const QString& oznaka) const;
    QString m_nazivBanke, m_oznakaBanke, m_racun;
    qint64 m_broj = 0;
    bool m_kolona = false;
    bool m_prvaAktivacija = false;
};

} // namespace vrk::banking
