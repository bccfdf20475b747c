#pragma once
// "Elektronska banka": the one window of the bank statement import.  It
// holds one statement at a time: a reader fills the statement record, the
// grid shows its lines coloured by how their account was found, the user
// corrects accounts and partners and posts the statement into a journal
// order through the cash desk's posting dialog.

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
}

namespace vrk::banking {

class IzvodEBanke;
class KnjizenjeIzvoda;

class frmEBanka : public QWidget
{
    Q_OBJECT
public:
    explicit frmEBanka(QWidget* parent = nullptr);
    ~frmEBanka() override;

    static void registruj();

    // Opens the window (not modal).
    void Prikaz();

    IzvodEBanke& izvod() { return *m_iz; }
    KnjizenjeIzvoda& knjizenje() { return *m_kn; }

    // The bank format: 1 Halkom, 2 CKB, 3 E-mon, 4 Hipotekarna.
    int TipIzvoda = 3;
    QString PutanjaIzvoda;
    QString FajlIzvoda;
    // The reader of a bank format; the statement readers set it.
    std::function<void(frmEBanka&, int tip)> citacIzvoda;

    void PostaviPutanjuIzvoda();
    void PrikaziFolder();
    void IzaberiFormat(int indeks);
    void OmoguciKomande(bool omoguci);
    void ZavrsiUnos();
    void OsvjeziStatus();
    void PrikaziKontoIzvoda();
    // What a reader does last: the lines bound to the grid and shown.
    void PrikaziStavke();
    void cmdUvoz_Click();
    void KnjiziIzvod();
    void UpisiZiroRacune();
    void PromijeniVrstuNaloga();
    void TraziPartnera();
    void OtvoriKontniPlan();
    // The popup of collective accounts on the line under the pointer.
    void PrikaziMeniZbirnog(int red, const QPoint& globalno);
    void mnuZbir_Click();
    void rasporedi();
    // The statement printed through the report window's table document.
    void StampajIzvod();

    DataGrid* grdStavke = nullptr;
    QLineEdit* txtKonto = nullptr;
    QLabel* lblKontoNaziv = nullptr;
    QLineEdit* txtPutanjaIzvodi = nullptr;
    QLabel* Label2 = nullptr;
    QGroupBox* fraIzvod = nullptr;
    QList<QLabel*> lblIzvod;
    QLabel* lblStatus = nullptr;
    QLabel* lblPravila = nullptr;
    QLabel* lblBezKonta = nullptr;
    QList<QLabel*> lblLegenda;
    QPushButton* cmdUvoz = nullptr;
    QPushButton* cmdDrugiFolder = nullptr;
    QPushButton* cmdVrsta = nullptr;
    QPushButton* cmdUputstvo = nullptr;
    QPushButton* cmdSnimi[8] = {};
    QList<QAction*> mnuOpc;
    QAction* mnuZbir = nullptr;
    QWidget* picTop = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void napravi();
    void napraviMeni();
    void postaviOpise();
    void otvoriKontniPlanListu();
    void provjeriCeliju(int kolona, const QVariant& nova, bool* odbij);

    std::unique_ptr<IzvodEBanke> m_iz;
    std::unique_ptr<KnjizenjeIzvoda> m_kn;
    int m_redMenija = -1;
};

} // namespace vrk::banking
