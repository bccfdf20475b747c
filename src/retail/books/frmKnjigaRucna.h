#pragma once
// What the hand-kept books (the expense book and the giro-account book)
// share: a list of the book's table edited in place under the period boxes,
// a line numbered once its key cell is given, the first Esc dropping the
// row's pending change and the next closing, and the print with a
// carried-forward line through the report window.

#include <QtCore/QVariantList>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
namespace reports {
class frmIzvestaji;
}
}

namespace vrk::retail {

class frmKnjigaRucna : public QWidget
{
    Q_OBJECT
public:
    ~frmKnjigaRucna() override;

    // Opens the book as a window of its own; false when it did not open
    // (its message was shown).
    bool Prikaz();
    void OtvoriKnjigu();
    virtual void Stampa() = 0;
    void cmdCancel_Click();
    void txtDatum_Validate(int index);

    std::unique_ptr<ado::Recordset> rs;
    DataGrid* gridKnjige() const { return m_grid; }
    QString filterKnjige() const { return m_filter; }
    bool zatvorena() const { return m_zatvoren; }

    // The report window the print fills; tests take it instead of a screen.
    static std::function<void(reports::frmIzvestaji*)> prikaziIzvestaj;

protected:
    explicit frmKnjigaRucna(const QString& ime, QWidget* parent = nullptr);
    virtual QString tabela() const = 0;
    virtual QString porukaNemaTabele() const = 0;
    virtual void PostaviKolone() = 0;
    // Before the first refresh (binding the location picker); false closes.
    virtual bool pripremi() { return true; }
    // After it, before the window shows.
    virtual void posleOtvaranja() {}
    // The conditions besides the period, with their values.
    virtual QStringList usloviKnjige(QVariantList& vrednosti) const = 0;
    // Deferred step 1: numbers the current line once its key cell is given.
    virtual void numerisi() = 0;

    // Writes a cell of the current row (the new-row line starts a row).
    void postaviCeliju(int kolona, const QVariant& vrednost);
    QVariant celija(int kolona) const;
    // The period of the print, the boxes filled in when blank; false when not dates.
    bool periodStampe(QDate& od, QDate& doDatuma);
    void prikazi(reports::frmIzvestaji* izv, const QString& izvestaj, std::shared_ptr<ado::Recordset> redovi);
    bool noviRedNeZapocet() const;

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    DataGrid* m_grid = nullptr;
    std::array<QLineEdit*, 2> m_txtDatum{};
    QHBoxLayout* m_gore = nullptr;
    QPushButton* m_cmdStampa = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    ado::RecordsetModel* m_model = nullptr;
    QString m_filter;
    QVariantList m_vrednosti;
    bool m_zatvoren = false;

private:
    void odbaci();
};

} // namespace vrk::retail
