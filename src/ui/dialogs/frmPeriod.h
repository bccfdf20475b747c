#pragma once
// The filter of a field-visit report: a date range, the field area, the
// person who made the visits and the client.  The buttons only hide it; the
// caller reads the results after Prikaz and makes the report from them.

#include <QtCore/QDate>
#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;

class frmPeriod : public QDialog
{
    Q_OBJECT
public:
    explicit frmPeriod(QWidget* parent = nullptr);

    QDate OdDatuma;
    QDate doDatuma;
    bool bPrekid = false;
    bool bExcel = false;
    QString sTeren;
    QString sServiser;
    QString sPartner;

    // Dates may be dates, texts or empty; bDeveloper labels the person box
    // "Developer:".  Shows the dialog modally.
    void Prikaz(const QVariant& parOdDatuma, const QVariant& parDoDatuma, const QString& sTeren0,
                const QString& sServiser0, const QString& sTekst, bool bDeveloper);

    QLineEdit* txtDatum[2] = {};
    QLineEdit* txtTeren = nullptr;
    QLineEdit* txtServis = nullptr;
    QLineEdit* txtPartner = nullptr;
    QLabel* Label1[5] = {};
    QLabel* lblTekst = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The buttons that close with the filter; false (focus on the box) while
    // a date box holds no date.
    bool datumiUneseni();
    void zatvori(bool excel);
    bool m_vracanje = false;
};
