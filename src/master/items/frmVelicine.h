#pragma once
// "Kreiranja artikala po veličinama": the sizes of one size type for a base
// item, the existing variants marked, and the ticked ones created.  The
// data work is in VelicinePodaci.h.

#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vrk::master {

namespace velicine {
struct Velicina;
struct Red;
}

class frmVelicine : public QDialog
{
    Q_OBJECT
public:
    explicit frmVelicine(QWidget* parent = nullptr);
    ~frmVelicine() override;

    // sArtikal0: the base item's id; sTipVel: its size type (may be empty).
    // Shows the form modally; false when the sizes cannot be read.
    bool Prikaz(const QString& sArtikal0, const QString& sTipVel);
    bool Pripremi(const QString& sArtikal0, const QString& sTipVel);

    QTableWidget* grid() const { return m_grid; }
    void PrikaziVelicine(const QString& tip);
    void cmdKreiraj_Click();

protected:
    void done(int r) override;

private:
    void PripremiTabelu();

    QComboBox* m_cboTipVel = nullptr;
    QLabel* m_lblArtikal = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_cmdKreiraj = nullptr;
    QString m_osnovni;
    QString m_prefiks;
    struct Stanje;
    std::unique_ptr<Stanje> m_s;
};

} // namespace vrk::master
