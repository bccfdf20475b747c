#pragma once
// The SQL console: commands typed for the working database run on a
// connection of the console's own; changing commands are committed or
// rolled back by the user's answer, a query's rows arrive in the grid while
// they are read (with a progress bar and "Stop").  A top-level window, one
// per call, modeless and maximised.

#include <QtWidgets/QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace db {
class KonzolaSql;
}
}

class frmSqlUpiti : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmSqlUpiti(QWidget* parent = nullptr);
    ~frmSqlUpiti() override;

    // The rows of the last query (nullptr before one) and the console's connection.
    vrk::ado::Recordset* rs0() const;
    vrk::ado::Connection* conBsql() const;

    // Opens the console: the connection, the caption, the window shown with
    // the focus in the command text.  False (after its message, or quietly
    // for a user without the right) when the console cannot be used; the
    // caller then deletes the window.
    bool SqlUpit();

    // Start (F5 button): the message panel emptied, the text remembered, then run.
    void cmdUpit_Click();
    // The menu's F5: runs without emptying the panel or remembering.
    void IzvrsiUpit();
    void cmdStop_Click();
    void cmdNavig_Click(int indeks);
    void cmdPoruke_Click();
    void cmdExcel_Click();
    void mnuFile_Click(int indeks);
    QString ImeFajla() const { return m_imeFajla; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gradi();
    void napredak(qint64 redova, qint64 maksimum);
    void dohvatZavrsen();
    void pomeranje();
    void navigacija(bool ukljuci);
    void dodajPoruku(const QString& tekst);
    QString IzborFajla(bool otvaranje);
    void zavrsiDohvat();

    std::unique_ptr<vrk::db::KonzolaSql> m_konzola;
    std::unique_ptr<vrk::ado::RecordsetModel> m_model;
    QWidget* m_picSql = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    QPlainTextEdit* m_txtMsg = nullptr;
    vrk::DataGrid* m_grid = nullptr;
    QLabel* m_status1 = nullptr;
    QPushButton* m_cmdUpit = nullptr;
    QPushButton* m_cmdStop[2] = {};
    QPushButton* m_cmdNavig[3] = {};
    QProgressBar* m_progressBar1 = nullptr;
    QAction* m_mnuSnimi = nullptr;
    QString m_imeFajla;
    double m_vremeStart = 0;
    bool m_zatvoreno = false;
};
