#pragma once
// The find dialog: searches a form's list (its rs1, else rs0) for a typed
// value in a chosen column, moves the recordset to the match, steps to
// further matches, filters the list to the matches and removes that filter
// again.  "&Stavke sve" searches every line of the lines' table and brings
// the form to the document of the line found.  The dialog shows no
// messages: a value of the wrong kind for the column simply finds nothing.

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk::ado {
class Recordset;
}

class frmTrazenje : public QDialog
{
    Q_OBJECT
public:
    explicit frmTrazenje(QWidget* parent = nullptr);
    ~frmTrazenje() override;

    // Searches the form's rs1 (or rs0) and shows the dialog modally; a form
    // with neither gets no dialog.
    void Prikaz(QWidget* fpForma);
    // Fills the column list from the recordset and selects sKljuc (else the
    // first column); without a searchable recordset the dialog offers nothing.
    void Kljuc(const QString& sKljuc = QString());
    vrk::ado::Recordset* recordset() const;
    // Its filter at this moment is the starting filter the dialog restores.
    void setRecordset(vrk::ado::Recordset* rs);

    // The condition of the last find or find next.
    QString kriterijum() const { return m_kriterijum; }
    // Prepares the dialog for fpForma as Prikaz does, without showing it.
    bool pripremi(QWidget* fpForma);

    // Clicks of the three choices of where to search.
    void izaberi(int indeks);
    void trazi();
    void traziDalje();
    void filtriraj();
    void ukloniFilter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Nacin { Trazi, Dalje };
    // The criterion for the column and text; empty when the text is of the
    // wrong kind for the column.
    QString napraviKriterijum(const QString& kolona, const QString& tekst, Nacin nacin) const;
    QString kolona();
    void prikaziIshod(bool nadjeno);
    bool pomeriZaglavlje();
    bool obradiTaster(QKeyEvent* event);
    vrk::ado::Recordset* rsForme(const char* ime) const;

    QPointer<QWidget> m_forma;
    QPointer<vrk::ado::Recordset> m_rs;
    QPointer<vrk::ado::Recordset> m_rs0;
    QPointer<vrk::ado::Recordset> m_rs1;
    std::unique_ptr<vrk::ado::Recordset> m_sveStavke;
    QVariant m_pocetniFilter;
    QString m_kriterijum;
    QString m_zadnjiTekst;
    QString m_tabelaSvih;
    QString m_veza;

    QWidget* m_panel = nullptr;
    QLineEdit* m_txtFind = nullptr;
    QComboBox* m_polja = nullptr;
    QPushButton* m_cmdFind = nullptr;
    QPushButton* m_cmdFindNext = nullptr;
    QPushButton* m_cmdFilter = nullptr;
    QPushButton* m_cmdPrvi = nullptr;
    QPushButton* m_cmdZadnji = nullptr;
    QRadioButton* m_opcije[3] = {};
};
