#pragma once
// The dependent procurement costs of one costing: its cost rows typed into
// a table, their total and the percentage they make of the invoice value,
// which the caller applies to the lines.  The caller hands in the costing's
// totals first and reads the answers after the dialog closes.

#include "costing/engine/TroskoviKalkulacije.h"
#include "platform/core/Money.h"

#include <QtWidgets/QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vrk::costing {

class frmKalkMPUvoz : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool ztrOK MEMBER ztrOK)
    Q_PROPERTY(vrk::Money ztrIznos MEMBER ztrIznos)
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
    Money OstaliTrIznos;
    // ---- answers -------------------------------------------------------------------
    Money ztrIznos;
    float ztrProcenat = 0;
    // The rows were written ("&Upis").
    bool ztrOK = false;

    // Shows the costs of the costing broj of the type, modally; a new row
    // takes the supplier and the supplier's invoice.
    void Prikaz(qint32 broj, qint16 promena, const QString& partner, const QString& faktura);

    // Registers the dialog in the registry of forms under its name.
    static void registruj();

private:
    void dodajRed(const TrosakKalkulacije& t);
    QList<TrosakKalkulacije> redovi() const;
    void preracunaj();
    void cmdUpis_Click();
    void cmdPonisti_Click();

    QTableWidget* grid = nullptr;
    QLabel* lblIznos = nullptr;
    QLabel* lblProcenat = nullptr;
    QPushButton* cmdDodaj = nullptr;
    QPushButton* cmdBrisi = nullptr;
    QPushButton* cmdUpis = nullptr;
    QPushButton* cmdPonisti = nullptr;
    qint32 m_broj = 0;
    qint16 m_promena = 0;
    QString m_partner;
    QString m_faktura;
};

} // namespace vrk::costing
