#pragma once
// The output dialog of a named report: printer, screen, RTF, PDF or HTML, or
// cancel; copies, the printer, the letterhead for this report, economical
// print and Cyrillic.  After the choice the same dialog is the progress
// window while the report is rendered and printed, and its printer button
// then stops that work.

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace vrk::reports {

class frmIzvestaji;

class frmPrint : public QDialog
{
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);
    ~frmPrint() override;

    // 0 printer, 1 screen, 2 RTF, 3 PDF, 4 HTML, 5 cancelled or stopped.
    int Status = 0;
    // "Ekonomična štampa" was checked when an output button was pressed.
    bool bMatricni = false;

    // The printer's copies, at least 1.
    int Primeraka() const;
    // Sets the copies on the printer and on the report window; a count the
    // printer refuses gives 1.
    void setPrimeraka(int iBrojPr);

    // Shows the dialog modally for the report window; iBrojPrimeraka 0 takes
    // the printer's own count.  Returns the output code; on 5 the report
    // window has been closed.
    int Prikaz(frmIzvestaji* arRep0, int iBrojPrimeraka);
    // Progress window while the report renders.
    void Render();
    // Progress window, then the rendered document printed without a dialog.
    void Stampa();

    // The system printer's copies as our printer set-up keeps them.
    static int& sistemskeKopije();
    // The printer chosen with "Izbor printera ..." for this run; empty: the default one.
    static QString& izabraniStampac();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dugme(int i);
    void opcije();
    void stampac();
    void prekini();
    void tajmer();
    void napredak();
    void zatvori();
    void proveriKopije();
    void postaviOznakuStampaca();

    QLineEdit* txtPrimeraka = nullptr;
    QLabel* lblPrinter = nullptr;
    QLabel* lblStrana = nullptr;
    QPushButton* cmdPrinter = nullptr;
    QCheckBox* chkEko = nullptr;
    QCheckBox* chkCirilica = nullptr;
    QPushButton* cmdStampa[5] = {};
    QPushButton* CancelButton = nullptr;
    QPushButton* cmdOpt = nullptr;
    QFrame* picOpcije = nullptr;
    QRadioButton* optMemor[4] = {};
    QTimer* TimerStampe = nullptr;
    QPointer<frmIzvestaji> m_izvestaj;
    int m_kopije = 1;
    int m_pritisnuto = 0;
    int m_sacuvanMemorandum = 0;
    bool m_vracen = false;
};

} // namespace vrk::reports
