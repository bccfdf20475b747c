#pragma once
// "Tekst IOS/a opomene": the title and the closing text of the statement
// or dunning letter.  Both texts are handed back whether the user
// confirmed or not; bOk tells which.

#include <QtWidgets/QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vrk::openitems {

class frmIosTekst : public QDialog
{
    Q_OBJECT
public:
    explicit frmIosTekst(QWidget* parent = nullptr);

    bool bOk = false;
    QString strNaslov;
    QString strTekst;

    void Prikaz(const QString& sNasl, const QString& sTekst);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace vrk::openitems
