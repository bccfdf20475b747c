#pragma once
// Asks for a handful of values in one modal dialog built from a table the
// caller fills: per row a label, a text (or "ComboBox" + separator + items
// separated by ";"), a maximum length, a hint and optionally a kind
// ("DATETIME..." for a date).  Prikaz writes the values back into the table;
// bOk tells whether "OK" closed it.

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDialog : public QDialog
{
    Q_OBJECT
public:
    // Rows of fields 0..3 (or 0..4 with the kind); a field never assigned is
    // an invalid QVariant.
    using Tekst = QList<QVariantList>;

    explicit frmDialog(QWidget* parent = nullptr);

    // Shows the dialog for the rows and writes the values back.  false when
    // the table does not have the layout above (fewer than four fields).
    bool Prikaz(Tekst& tekst, const QString& fCaption = QString(), const QString& fOpis = QString());
    bool bOk = false;

    // The steps of Prikaz before and after the modal show, for a caller
    // that shows the dialog itself.
    bool pripremi(const Tekst& tekst, const QString& fCaption, const QString& fOpis);
    void upisi(Tekst& tekst) const;

    // Height of the top panel and of the form in twips, as laid out.
    int visinaForme() const { return m_formHeight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    static bool isListRow(const QVariantList& row);
    void puniCombo(QComboBox* combo, const QString& items);
    bool isDateField(const QLineEdit* edit) const;
    // A date field with a valid date is rewritten in the program's format;
    // false (the field keeps the focus) when it holds no valid date.
    bool validateDate(QLineEdit* edit);
    void pressOk();

    QWidget* m_top = nullptr;
    QWidget* m_bottom = nullptr;
    QLabel* m_opis = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QLabel*> m_labels;       // by row
    QList<QLineEdit*> m_texts;     // by row, null for list rows
    QList<QComboBox*> m_combos;    // by row, null for text rows
    QList<bool> m_shown;           // by row: the label was assigned
    QString m_opisText;
    int m_formHeight = 0;
    bool m_refocusing = false;
};
