#pragma once
// The criteria of row selection for batch work: location, first and last
// date, beginning of the document number and "not yet posted".  Its
// buttons only hide it; the caller reads the fields, bSelekt and bFilter.

#include <QtWidgets/QDialog>

class QCheckBox;
class QLineEdit;

class frmGridSelekt : public QDialog
{
    Q_OBJECT
public:
    explicit frmGridSelekt(QWidget* parent = nullptr);

    // Text1(0) "Od Datuma", Text1(1) "Objekat", Text1(2) "Dokument", Text1(3) "Do Datuma".
    QLineEdit* Text1[4] = {};
    QCheckBox* chkKnj = nullptr;
    bool bSelekt = false;
    bool bFilter = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool datumIspravan(QLineEdit* e) const;
    bool m_vracanje = false;
};

namespace vrk::grid {

// The condition the criteria give, as recordset criteria: dates as
// #yyyy-MM-dd# covering whole days (the last date to its end), texts quoted
// with their apostrophes doubled.  Empty when no criterion is given (a last
// date without a first one is none).
QString uslovSelekcije(const QString& odDatuma, const QString& doDatuma, const QString& objekat,
                       const QString& dokument, bool zaKnjizenje);

} // namespace vrk::grid
