#pragma once
// "Podešavanje faktura": the invoice print set-up table setupf edited in
// place, the row of local captions and, through the language button, the
// row of English captions.  Every box is bound to a column of the current
// row; a switch of rows saves the row left, "&Odustani" drops only the
// unsaved edit of the row shown.

#include <QtCore/QMap>
#include <QtWidgets/QDialog>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vrk::ado {
class Recordset;
}

namespace vrk::invoicing {

class frmFakturaPodloga : public QDialog
{
    Q_OBJECT
public:
    explicit frmFakturaPodloga(QWidget* parent = nullptr);
    ~frmFakturaPodloga() override;

    // Opens the table (having the invoice engine make it, or its first row,
    // when missing) and binds the boxes.  False, after the message, when
    // there is nothing to edit.
    bool otvori();
    // otvori, then the dialog modally.
    void Prikaz();

    void cmdEnglish_Click();
    void cmdURedu_Click();
    void cmdOdustani_Click();

    QPushButton* cmdEnglish() const { return m_english; }
    QPushButton* cmdURedu() const { return m_uRedu; }
    QPushButton* cmdOdustani() const { return m_odustani; }
    // The box bound to a column (names as setupf spells them).
    QWidget* polje(const QString& kolona) const { return m_polja.value(kolona.toLower()); }
    ado::Recordset* rs() const { return m_rs.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void napraviKontrole();
    void povezi();
    void prikaziRed();
    void upisi(const QString& kolona, const QString& tekst);
    void otkazi();

    std::unique_ptr<ado::Recordset> m_rs;
    QMap<QString, QWidget*> m_polja;  // lower-case column -> box
    QMap<QString, QString> m_kolone;  // lower-case column -> name
    QPushButton* m_english = nullptr;
    QPushButton* m_uRedu = nullptr;
    QPushButton* m_odustani = nullptr;
    bool m_puni = false;
};

// Registers "frmFakturaPodloga".
void registrujFakturaPodloga();

} // namespace vrk::invoicing
