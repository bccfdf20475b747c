#pragma once
// Writes the report window's document to a PDF file, then opens it or hands
// it to the e-mail companion.  ".pdf" is added to the name typed only when
// it is missing.

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vrk::reports {

class Document;
class frmIzvestaji;

class frmPdf : public QDialog
{
    Q_OBJECT
public:
    explicit frmPdf(QWidget* parent = nullptr);

    // The name of the last file written, as written.
    QString ImeFajla;
    // The user asked to see the file once it was written; the caller opens
    // it after it has named the file (the program that opens it may fail).
    bool OtvoriPosle = false;
    // sImeFajla: the proposed name; fIzv: the window whose document is
    // written.  True when a file was written.
    bool Prikaz(const QString& sImeFajla, frmIzvestaji* fIzv);
    // The creating program written into every file (a setting).
    static QString Kreator();

private:
    bool zapisi(const QString& ime);
    void snimi();
    void email();

    QLineEdit* txtFajl = nullptr;
    QRadioButton* optCompress = nullptr;
    QRadioButton* optNeKompres = nullptr;
    QCheckBox* chkOtvoriPDF = nullptr;
    QPushButton* btnSnimi = nullptr;
    QPushButton* btnEmail = nullptr;
    QPushButton* btnCancel = nullptr;
    frmIzvestaji* m_izvestaj = nullptr;
    bool m_rezultat = false;
};

} // namespace vrk::reports
