#pragma once
// "Parametri servera baze podataka": local or network mode, the server
// computer, the shared data folder and the database server of this
// workstation.  Stored only with "U redu"; they take effect at the next
// start.

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

class frmServer : public QDialog
{
    Q_OBJECT
public:
    explicit frmServer(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void optMrezaChanged();
    // Empty when the box is right; otherwise the reason (the box was corrected where it can be).
    QString validate(QLineEdit* box);
    void cmdOk_Click();
    void SnimiParametre();

    QRadioButton* optLokalna;
    QRadioButton* optMrezna;
    QLineEdit* txtServer[4];
    QLabel* lblStatus;
    // The box refused last: the status line keeps its reason until it has the focus back.
    QWidget* m_refused = nullptr;
};
