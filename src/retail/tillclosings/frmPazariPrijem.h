#pragma once
// "Prijem prodaje iz marketa": the till sales packages of the firm waiting
// in the web database, received one or all into the working database
// through the data-transfer component, marked as taken on the server, and
// their documents posted one by one, each posted one listed.  A package
// that is not received stays waiting with its reason in the status bar and
// the error log.  Modal.

#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace components {
class PrenosPodataka;
}
}

namespace vrk::retail {

class frmPazariPrijem : public QDialog
{
    Q_OBJECT
public:
    explicit frmPazariPrijem(QWidget* parent = nullptr);
    ~frmPazariPrijem() override;

    // Loads the list and shows the window modally.
    int Prikaz();

    DataGrid* grid() const { return m_grid; }
    QPushButton* cmdPrimi() const { return m_cmdPrimi; }
    QPushButton* cmdPrimiSve() const { return m_cmdPrimiSve; }
    QPushButton* cmdLista() const { return m_cmdLista; }
    QPushButton* cmdIzlaz() const { return m_cmdIzlaz; }
    QProgressBar* ProgressBar1() const { return m_progres; }
    QWidget* Picture2() const { return m_panel; }
    QListWidget* lstDokumnti() const { return m_lista; }
    ado::Recordset* paketi() const { return m_rs.get(); }

private:
    void napraviKontrole();
    void Form_Load();
    bool UcitajPakete(bool preuzeti);
    void cmdPrimi_Click();
    void PrimiSve();
    void cmdLista_Click();
    void cmdIzlaz_Click();
    void KnjiziPaket(const QString& paket);

    bool otvoriWeb();
    std::unique_ptr<components::PrenosPodataka> napraviKomponentu();
    // Receives the package of the list's row and marks it taken; true when
    // it came in.  A package refused is named with its reason in the status
    // bar and the error log; *razlog gets it.
    bool primiRed(int red, components::PrenosPodataka& k, QString* razlog);
    // Marks the package taken on the server; false after the error report.
    bool oznaci(const QString& paket);

    std::unique_ptr<ado::Connection> m_web;
    std::unique_ptr<ado::Recordset> m_rs;
    ado::RecordsetModel* m_model = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_cmdPrimi = nullptr;
    QPushButton* m_cmdPrimiSve = nullptr;
    QPushButton* m_cmdLista = nullptr;
    QPushButton* m_cmdIzlaz = nullptr;
    QProgressBar* m_progres = nullptr;
    QWidget* m_panel = nullptr;
    QLabel* m_label1 = nullptr;
    QListWidget* m_lista = nullptr;
};

} // namespace vrk::retail
