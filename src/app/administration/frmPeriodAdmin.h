#pragma once
// "Aktiviranje perioda knjiženja": the working year's row of Period in the
// open working database: the period, the business year with its start, the
// VAT deadline day and the date up to which VAT is locked.  The lock date
// also becomes the run's VAT lock date once the row is saved.

#include <QtCore/QDate>
#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;

class frmPeriodAdmin : public QDialog
{
    Q_OBJECT
public:
    explicit frmPeriodAdmin(QWidget* parent = nullptr);

    // Loads the row and shows the form modally; false (reported) when the
    // row could not be read.
    bool Prikaz();
    // The load alone (what Prikaz does before it shows the form).
    bool Ucitaj();

    // Leaving a date box: a date is rewritten as dd.MM.yyyy and enables
    // "Prihvati"; anything else disables it and answers true (the focus
    // stays in the box).
    bool odDat_Validate(int index);
    void OKButton_Click();
    void CancelButton_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool otvori(QString& greska);
    bool sacuvaj(QString& greska);

    QLineEdit* odDat[4];
    QLineEdit* txtGod;
    QLineEdit* txtRok;
    QPushButton* OKButton;
    QPushButton* CancelButton;
    // The layout of the table: which columns it has, and the year its row
    // was read for (the key of the save).
    bool m_imaGodinu = false;
    bool m_imaPocetak = false;
    int m_godinaReda = 0;
};
