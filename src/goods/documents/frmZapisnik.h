#pragma once
// The receipt-record dialog: the lines of one costing (or invoice) with
// the quantity actually received, the surplus or shortage that follows,
// the price the difference is valued at and a reason.  It proposes the
// received quantity equal to the line's, lays the stored record rows over
// the lines by item, and hands the rows back after "&Kreiraj"; "&Odustani",
// Esc and the close box hand back nothing.  It writes nothing itself,
// except the record table when the database lacks it; "Š&tampa" prints
// the stored record.

#include "db/Money.h"

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace vrk {
class DataGrid;
namespace ado {
class Connection;
class Recordset;
class RecordsetModel;
}
}

namespace vrk::goods {

class frmZapisnik : public QDialog
{
    Q_OBJECT
    // The rows after "&Kreiraj": maps of Sifra, Barkod, Naziv, Kolicina,
    // Primljeno, Visak, Manjak, Cena, Razlog, JCena, Iznos (amounts as Money).
    Q_PROPERTY(QVariantList Redovi READ redovi)
    Q_PROPERTY(bool Kreirano READ kreirano)
public:
    explicit frmZapisnik(QWidget* parent = nullptr);
    ~frmZapisnik() override;

    // broj: the document's internal number as text; tabela: its line table
    // ("KalkMP", "Kalk", "Racun"); the record table is tabela + "Z".
    // Shows the dialog modally; true when "&Kreiraj" closed it.
    bool Prikaz(const QString& broj, const QString& tabela, ado::Connection* con = nullptr);

    QVariantList redovi() const { return m_redovi; }
    bool kreirano() const { return m_kreirano; }

    DataGrid* grid = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* comIzlaz = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* comStampa = nullptr;

    // The stored record of the document as the receipt-record reports read
    // it: the record rows with the header's columns and the item's barcode
    // and name.  "ZapisnikPrijema" for costings, "ZapisnikDostave" for
    // invoices, empty for any other line table.
    static QString upitStampe(const QString& tabela, const QString& tabela0);
    static QString izvestajStampe(const QString& tabela);
    // Prints the stored record of the document through the report window;
    // "Nema podataka za prikaz" in the status bar when it holds no row.
    static void Stampaj(ado::Connection& con, const QString& izvestaj, const QString& tabelaZ,
                        const QString& tabela0, qint32 broj);

    // Registers "frmZapisnik.Prikaz": arguments the number and the line
    // table; the dialog comes back as the result's form, for the caller to
    // read and delete.
    static void registruj();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool ucitaj(ado::Connection& con, qint32 broj, const QString& tabela);
    bool polozi(ado::Connection& con, qint32 broj, const QString& zapisnik);
    // The editing rule after a cell of the column was stored in row red.
    void pravilo(int red, int kolona);
    void ukupno();
    void kreiraj();
    void odustani();
    Money iznos(int red, const char* polje) const;
    void postavi(int red, const char* polje, const QVariant& v);

    ado::Connection* m_con = nullptr;
    qint32 m_broj = 0;
    QString m_tabela;
    std::unique_ptr<ado::Recordset> m_lista;
    std::unique_ptr<ado::RecordsetModel> m_model;
    QVariantList m_redovi;
    bool m_kreirano = false;
    bool m_zamena = false;
};

} // namespace vrk::goods
