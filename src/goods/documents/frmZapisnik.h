#pragma once
// The receipt-record dialog: the lines of one costing (or invoice) with
// the quantity actually received, the surplus or shortage that follows
// and a reason.  It proposes the received quantity equal to the line's,
// lays the stored record rows over the lines by item, and hands the rows
// back after "&Kreiraj"; "&Odustani" and Esc hand back nothing.  It writes
// nothing itself, except the record table when the database lacks it.

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>

class QTableWidget;

namespace vrk::ado {
class Connection;
}

namespace vrk::goods {

class frmZapisnik : public QDialog
{
    Q_OBJECT
    // The rows after "&Kreiraj": maps of Sifra, Barkod, Naziv, Kolicina,
    // Primljeno, Visak, Manjak, Cena, Razlog, JCena, Iznos.
    Q_PROPERTY(QVariantList Redovi READ redovi)
    Q_PROPERTY(bool Kreirano READ kreirano)
public:
    explicit frmZapisnik(QWidget* parent = nullptr);

    // broj: the document's internal number as text; tabela: its line table
    // ("KalkMP", "Kalk", "Racun"); the record table is tabela + "Z".
    // Shows the dialog modally; true when "&Kreiraj" closed it.
    bool Prikaz(const QString& broj, const QString& tabela, ado::Connection* con = nullptr);

    QVariantList redovi() const { return m_redovi; }
    bool kreirano() const { return m_kreirano; }

    QTableWidget* grid = nullptr;

    // Registers "frmZapisnik.Prikaz": arguments the number and the line
    // table; the dialog comes back as the result's form, for the caller to
    // read and delete.
    static void registruj();

private:
    bool ucitaj(ado::Connection& con, qint32 broj, const QString& tabela);
    void preracunaj(int red);
    void kreiraj();

    QVariantList m_redovi;
    bool m_kreirano = false;
    bool m_puni = false;
};

} // namespace vrk::goods
