#pragma once
// The window customer and supplier assortments share: a record navigator
// over the headers (rs0), a tab strip with the list of headers ("Tabela")
// and the current header's boxes over its lines ("Stavke"), the lines of
// the header the list stands on (rs1), the copy button, the question before
// the navigator deletes a header, the navigator's error message and the
// refusal of an empty header box.  Each kind adds its tables and its rules.

#include <QtWidgets/QWidget>
#include <memory>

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

namespace vrk::master {

class AsortimanForma : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(vrk::ado::Recordset* rs0 READ rs0)
    Q_PROPERTY(vrk::ado::Recordset* rs1 READ rs1)
public:
    ~AsortimanForma() override;

    ado::Recordset* rs0() const { return m_rs0.get(); }
    ado::Recordset* rs1() const { return m_rs1.get(); }
    RecordNavigator* Navigator() const { return m_nav; }
    QTabWidget* tbsOpcije() const { return m_tabs; }
    DataGrid* grid() const { return m_grid; }
    DataGrid* grdStavke() const { return m_grdStavke; }
    QLineEdit* txtAsort(int i) const { return m_txt[i]; }
    // The header whose lines are shown (0 none).
    int tekuciAsortiman() const { return m_tekuci; }

    // The button "Kopiraj": asks, copies the current header with its lines
    // and stands on the copy.
    void KopirajAsortiman();

protected:
    AsortimanForma(const QString& naslov, QWidget* parent);

    // Opens rs0 on the header query and hands it to the navigator with its
    // key column; false when the query failed (rs0's error tells why).
    bool otvoriZaglavlja(const QString& sql, const QString& kljuc);
    // The copy itself; *novi the new header's number.
    virtual bool kopiraj(int izvor, int* novi, QString& why) = 0;
    // Opens rs1 on the lines of the header.
    virtual bool otvoriStavke(int broj, QString& why) = 0;
    // Reopens the form's data (after a copy).
    virtual void ucitaj() = 0;
    // May header box i stay empty?
    virtual bool praznoDozvoljeno(int) const { return false; }
    // The navigator's actions after they happened.
    virtual void posleAkcije(int) {}
    // The number of the header rs0 stands on.
    virtual int brojZaglavlja() const = 0;

    void zatvoriPodatke();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    ado::Connection* m_con = nullptr;
    std::unique_ptr<ado::Recordset> m_rs0;
    std::unique_ptr<ado::Recordset> m_rs1;
    int m_tekuci = 0;

private:
    void izaberiTab(int indeks);
    void PotvrdiBrisanje();
    void zaglavljePomereno();
    // The refusal of a header whose required box is empty; empty when none.
    QString nedostaje() const;

    RecordNavigator* m_nav = nullptr;
    QTabWidget* m_tabs = nullptr;
    DataGrid* m_grid = nullptr;
    DataGrid* m_grdStavke = nullptr;
    QLineEdit* m_txt[3] = {};
    QPushButton* m_cmdKopiraj = nullptr;
    std::unique_ptr<ado::RecordsetModel> m_model0;
    std::unique_ptr<ado::RecordsetModel> m_model1;
};

} // namespace vrk::master
