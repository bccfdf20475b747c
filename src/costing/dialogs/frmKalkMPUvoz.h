#pragma once
// The dependent procurement costs of one costing or goods-receipt document:
// one row per cost of the document type's template, the supplier invoice
// value in row 0, each cost with its percentage of that value and its
// accounts.  The caller hands in the document's totals first and reads the
// answers after the dialog closes.

#include "costing/engine/TroskoviNabavke.h"
#include "platform/core/Money.h"

#include <QtWidgets/QDialog>

class QPushButton;

namespace vrk {
class DataGrid;
}

namespace vrk::costing {

class frmKalkMPUvoz : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool ztrOK MEMBER ztrOK)
    Q_PROPERTY(vrk::Money ztrIznos MEMBER ztrIznos)
    Q_PROPERTY(vrk::Money ztrIznosFix MEMBER ztrIznosFix)
    Q_PROPERTY(float ztrProcenat MEMBER ztrProcenat)
    Q_PROPERTY(vrk::Money OstaliTrIznos MEMBER OstaliTrIznos)
public:
    explicit frmKalkMPUvoz(QWidget* parent = nullptr);
    ~frmKalkMPUvoz() override;

    // ---- handed in ---------------------------------------------------------------
    Money FakturniIznos;
    Money PrevozIznos;
    Money AkcizaIznos;
    Money CarinaIznos;
    Money Carina1Iznos;
    Money PrelevmanIznos;
    // ---- answers -------------------------------------------------------------------
    // Forwarding and the costs after the fixed ones; a value handed in is not read.
    Money OstaliTrIznos;
    Money ztrIznos;
    Money ztrIznosFix;
    float ztrProcenat = 0;
    // The rows were written ("&Upis").
    bool ztrOK = false;

    // Shows the costs of the document numbered broj of the type, modally;
    // row 0 takes the supplier and the supplier's invoice.
    void Prikaz(qint32 broj, qint16 promena, const QString& partner, const QString& faktura);

    TroskoviNabavke& troskovi() { return m_tr; }
    DataGrid* grid = nullptr;

    // Registers the dialog in the registry of forms under its name.
    static void registruj();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool PuniMatricu();
    void ZbirTroskova();
    void cmdOk_Click();
    void cmdPrint_Click();
    void cmdPodloga_Click();
    void cmdCancel_Click();

    TroskoviNabavke m_tr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPodloga = nullptr;
    QPushButton* cmdCancel = nullptr;
    qint32 m_broj = 0;
    qint16 m_promena = 0;
    QString m_partner;
    QString m_faktura;
    bool m_zatvoren = false;
};

} // namespace vrk::costing
