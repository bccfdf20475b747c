/*
 * Edits the assortments of suppliers: headers in one grid, the lines of the current header in
 * another. The base form drives the work and calls the overrides here to load headers, open lines
 * and copy an assortment, while the SQL for lines and copies sits behind the asortimandob
 * functions. The grid and recordset signals connected in the constructor serve two ends: keeping a
 * header id on each edited line, and turning a refused write into a message. The connections are
 * made on the m_rs1 object itself, so it must be refilled and not replaced.
 */
#include "master/items/frmAsortimanDobavljaca.h"

#include "core/registry/GlavniProzor.h"
#include "db/OdbijenUpisStavke.h"
#include "master/items/AsortimanDobavljacaPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/MojModulForme.h"

#include <QtWidgets/QLineEdit>

namespace vrk::master {

namespace ad = asortimandob;

frmAsortimanDobavljaca::frmAsortimanDobavljaca(QWidget* parent)
    : AsortimanForma(QStringLiteral("Asortimana proizvoda dobavljača"), parent)
{
    setObjectName(QStringLiteral("frmAsortimanDobavljaca"));
    txtAsort(1)->setToolTip(QStringLiteral("Naziv asortimana"));
    // The header grid accepts new rows, while the line grid below has adding switched off.
    grid()->setAllowAddNew(true);
    grid()->setAllowUpdate(true);
    grid()->setAllowDelete(true);

    DataGrid* g = grdStavke();
    const char* const kolone[][3] = {{"AsortimanDobavljacId", "AsortimanDobavljacId", ""},
                                     {"Sifra kod dobavljača", "SifraKodDobavljaca", ""},
                                     {"Artikal", "Artikal", ""},
                                     {"Barkod", "Barkod", ""},
                                     {"Naziv", "Naziv", ""},
                                     {"Cena", "Cena", "0.00"},
                                     {"Cena sa Pdv", "CenaSaPdv", "0.00"},
                                     {"Rabat", "Rabat", "0.00"},
                                     {"Tarifa", "Tarifa", ""},
                                     {"Jm", "Jm", ""},
                                     {"Pakovanje", "Pakovanje", ""},
                                     {"Tezina", "Tezina", ""},
                                     {"Id", "Id", ""}};
    // The headings contain letters outside Latin-1 and are read as UTF-8; the field names are
    // plain ASCII.
    for (const auto& k : kolone) {
        DataGridColumn* c = g->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    // The cell shows the name of the rate while the field keeps the code: a stored P2 reads as
    // "Niža stopa".
    g->column(QStringLiteral("Tarifa"))
        ->setValueItems({{QStringLiteral("P1"), QStringLiteral("Opšta stopa")},
                         {QStringLiteral("P2"), QStringLiteral("Niža stopa")},
                         {QStringLiteral("0"), QStringLiteral("0")}},
                        true);
    // The own article code comes from the join; the line's number from the database.
    g->column(QStringLiteral("Artikal"))->setLocked(true);
    g->column(QStringLiteral("Id"))->setLocked(true);
    g->setAllowAddNew(false);
    g->setAllowUpdate(true);
    g->setAllowDelete(true);
    connect(m_rs1.get(), &ado::Recordset::fieldChangeComplete, this, &frmAsortimanDobavljaca::rs1_FieldChangeComplete);
    connect(g, &DataGrid::afterColUpdate, this, &frmAsortimanDobavljaca::stavkaIzmenjena);
    connect(g, &DataGrid::postEvent, this, &frmAsortimanDobavljaca::poruka);
    connect(g, &DataGrid::error, this, &frmAsortimanDobavljaca::greskaStavke);
}

frmAsortimanDobavljaca::~frmAsortimanDobavljaca() = default;

// The headers are loaded before the window is shown. The result of loading does not matter here:
// after a failure the window still appears, without data.
bool frmAsortimanDobavljaca::Prikaz()
{
    auto* f = new frmAsortimanDobavljaca;
    MojModul::PostaviFontForme(f);
    f->OtvoriAsortimane();
    app::prikaziFormu(f);
    return true;
}

// Missing tables are created and then read in the same call, so the first opening already gives a
// usable window. The base reaches this again through ucitaj, which makes repeated calls normal;
// the creation step is skipped once the tables exist.
bool frmAsortimanDobavljaca::OtvoriAsortimane()
{
    if (!m_con)
        return false;
    const QString sql = QStringLiteral("SELECT * FROM AsortimanDobavljac ORDER BY Id");
    if (!ad::PostojeTabele(*m_con)) {
        QString why;
        // The tables are looked up again after creation, so a run that reports success but leaves
        // one out is treated as a failure too.
        if (!ad::KreirajTabele(*m_con, why) || !ad::PostojeTabele(*m_con)) {
            vrk::showMessage(QStringLiteral("Greška kod kreiranja tabela za asoriman dobavljača"), MsgCritical);
            return false;
        }
    }
    // Any other failure leaves the window open without data.
    return otvoriZaglavlja(sql, QStringLiteral("Id"));
}

// A header whose Id is still null reads as 0, a value dopuniZaglavlje refuses to write into a
// line.
int frmAsortimanDobavljaca::brojZaglavlja() const
{
    return m_rs0->value(QStringLiteral("Id")).toInt();
}

bool frmAsortimanDobavljaca::kopiraj(int izvor, int* novi, QString& why)
{
    return ad::Kopiraj(*m_con, izvor, novi, why);
}

bool frmAsortimanDobavljaca::otvoriStavke(int broj, QString& why)
{
    return ad::OtvoriStavke(*m_con, broj, *m_rs1, why);
}

// Returns true only when it wrote the id. With header 7 shown, a line whose id was emptied gets 7,
// while a line that already holds 5 is left at 5. Should the write itself raise
// fieldChangeComplete, the nested call finds the id filled and stops there.
bool frmAsortimanDobavljaca::dopuniZaglavlje()
{
    // A line always keeps its header: an emptied header id gets the one shown.
    if (!m_rs1->isOpen() || m_rs1->bof() || m_rs1->eof() || m_tekuci <= 0)
        return false;
    const QVariant id = m_rs1->value(QStringLiteral("AsortimanDobavljacId"));
    if (!id.isNull() && !id.toString().isEmpty())
        return false;
    m_rs1->setValue(QStringLiteral("AsortimanDobavljacId"), m_tekuci);
    return true;
}

void frmAsortimanDobavljaca::rs1_FieldChangeComplete()
{
    dopuniZaglavlje();
}

// Columns count from 0 in the order of kolone, so 1 is the supplier's code and 4 the name. The
// header id is not filled in here but in poruka, which the posted message reaches through
// postEvent.
void frmAsortimanDobavljaca::stavkaIzmenjena(int kolona)
{
    if (kolona == 1 || kolona == 4)
        grdStavke()->postMessage(1);
}

void frmAsortimanDobavljaca::poruka(int broj)
{
    if (broj == 1)
        dopuniZaglavlje();
}

// The order of the tests matters: a row that could not be located and error 13 are sorted out
// first, because whatever remains is reported as a duplicate article.
void frmAsortimanDobavljaca::greskaStavke(int broj, bool* prikazi)
{
    if (broj == ado::ErrRowNotLocated) {
        // Another workstation changed or deleted the line meanwhile: not a
        // duplicate; the user is told so and sees the lines as stored.
        *prikazi = false;
        db::prijaviOdbijenUpisStavke(*m_rs1, QStringLiteral("Izmena nije upisana"));
        grdStavke()->setFocus();
        return;
    }
    // Leaves prikazi untouched, so the grid shows its own message, and the edit is not cancelled.
    if (broj == 13)
        return;
    *prikazi = false;
    vrk::showMessage(QStringLiteral("Dupliranje artikala u asortimanu nije dozvoljeno"), MsgCritical);
    // The refused change is dropped, so the line stays as it is stored.
    if (m_rs1->isOpen() && m_rs1->editMode() != ado::EditMode::None)
        m_rs1->cancelUpdate();
    grdStavke()->setFocus();
}

} // namespace vrk::master
