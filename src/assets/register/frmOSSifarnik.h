#pragma once
// The inventory book ("Knjiga INVENTARA"): every asset of Osn in a list, one
// asset at a time on the detail page where the record navigator adds and
// changes it, its movements from OSPromet (corrected in place), its card,
// and the way to its service records.  The detail fields keep the value
// rules of an asset (purchase value, depreciation base, present value,
// useful life in months), the code fields work with their lists and the
// code-list dialog, and a new asset takes the defaults of the one before it,
// a whole copy of it, or is split into pieces of quantity 1.

#include <QtWidgets/QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vrk {
class DataGrid;
class RecordNavigator;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::assets {

class frmOSSifarnik : public QWidget
{
    Q_OBJECT
public:
    explicit frmOSSifarnik(QWidget* parent = nullptr);
    ~frmOSSifarnik() override;

    // Opens and shows a new window over the working connection, or over a
    // clone of rs; nullptr (after the report) when the book cannot be opened.
    static frmOSSifarnik* PrikazOS(const QString& IDvp = QString(), ado::Recordset* rs = nullptr);
    // The opening without showing; false after the report.
    bool Ucitaj(ado::Recordset* rs = nullptr);

    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rsPromet() const { return m_rsPromet.get(); }
    ado::Recordset* rsKartica() const { return m_rsKartica.get(); }
    RecordNavigator* navigator() const { return m_nav; }

    // Asks for the next inventory number and writes it into the current row.
    void PredloziInventarskiBroj();
    // The book of the rows the register shows; the window closes after it.
    void StampajKnjiguInventara();
    // The card and the movements of the current asset (sInvBroj empty) or of another.
    void PrikaziKarticu();
    void PrikaziPromet(const QString& sInvBroj = QString());
    // The six code-list combos, making missing lists; false when a list
    // could not be made (reported).
    bool UcitajSifarnike();
    void IzaberiSifru(const QString& sTabela, int indeks);
    void PuniLokacije(const QString& sObjekat);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void napraviKontrole();
    QWidget* napraviDetalje(QWidget* okvir);
    QWidget* napraviPromene(QWidget* okvir);
    QWidget* napraviKarticu(QWidget* okvir);
    QLineEdit* polje(QWidget* okvir, const QString& ime, const QString& kolona, const QString& savet = QString());
    void tabKlik(int indeks);
    void preAkcije(int akcija);
    void posleAkcije(int akcija);
    void navigatorGreska(const QString& kod, const QString& opis, const QString& broj);
    void pomerenRed();
    void vezujGrid(bool vezi);
    void cmdPromet(int indeks);
    bool ulazUPolje(QLineEdit* e);
    bool izlazIzPolja(QLineEdit* e);
    void kodPromenjen(int indeks);
    void izborIzListe(int indeks);
    void izracunajVrednosti();
    bool proveriSifru();
    bool uUnosu() const;
    bool prometOtvoren() const;
    bool naRedu() const;
    QComboBox* kombo(int indeks) const;
    void posleSnimanja();

    std::unique_ptr<ado::Connection> m_vlastita;
    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::Recordset> m_rsPromet;
    std::unique_ptr<ado::Recordset> m_rsKartica;
    std::unique_ptr<ado::Recordset> m_rsLok;
    std::unique_ptr<ado::RecordsetModel> m_model0, m_modelPromet, m_modelKartica;

    RecordNavigator* m_nav = nullptr;
    QTabWidget* m_tabs = nullptr;
    QList<QWidget*> m_okviri;
    DataGrid* m_grid = nullptr;
    DataGrid* m_grdPromet = nullptr;
    DataGrid* m_grdKartica = nullptr;
    QCheckBox* m_chkKopi = nullptr;
    QCheckBox* m_chkGodina = nullptr;
    QPushButton* m_cmdPromet2 = nullptr;
    QPushButton* m_cmdPromet3 = nullptr;
    QLabel* m_lblOsnov = nullptr;
    QLabel* m_lblVrednost = nullptr;
    QLabel* m_lblTipSifre = nullptr;
    QLabel* m_lblTipAmort = nullptr;
    QList<QLabel*> m_lblProm;
    QLineEdit* m_txtSifra = nullptr;
    QList<QLineEdit*> m_txtPg;

    bool m_bDelete = false, m_bUpdate = false, m_bAdd = false;
    bool m_imaMjeseci = false;
    bool m_dobavljacPoslednji = false;
    bool m_bSifarnik = false;
    bool m_noviZapis = false;
    bool m_zatvaraProgram = false;
    bool m_vracaFokus = false;
    qint64 m_bookmark = -1;
    // Defaults of the next new asset and the copied row.
    int m_defGrupa = 0;
    QString m_defPartner, m_defGrupaAm, m_defGrupaKom;
    QList<QPair<QString, QVariant>> m_kopija;
};

} // namespace vrk::assets
