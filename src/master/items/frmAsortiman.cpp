#include "master/items/frmAsortiman.h"

#include "core/registry/GlavniProzor.h"
#include "db/OdbijenUpisStavke.h"
#include "master/items/AsortimanPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/util/MojModulForme.h"

namespace vrk::master {

namespace as = asortiman;

frmAsortiman::frmAsortiman(QWidget* parent)
    : AsortimanForma(QStringLiteral("Definisanje asortimana proizvoda/usluga"), parent)
{
    setObjectName(QStringLiteral("frmAsortiman"));
    DataGrid* g = grdStavke();
    const char* const kolone[][3] = {{"Asortiman", "Asortiman", ""}, {"Sifra", "Sifra", ""},
                                     {"Artikal", "Artikal", ""},     {"Barkod", "", ""},
                                     {"Naziv", "Naziv", ""},         {"Cena", "Cena", "0.0000"},
                                     {"MPCena", "MPCena", "0.00"},   {"Rabat", "Rabat", "0.00"}};
    for (const auto& k : kolone) {
        DataGridColumn* c = g->addColumn(QLatin1String(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    // The item's code and name come from the join; the barcode is not kept here.
    for (const char* k : {"Artikal", "Barkod", "Naziv"})
        g->column(QLatin1String(k))->setLocked(true);
    g->setAllowAddNew(true);
    g->setAllowUpdate(true);
    g->setAllowDelete(true);
    connect(g, &DataGrid::afterColUpdate, this, &frmAsortiman::stavkaIzmenjena);
    connect(g, &DataGrid::postEvent, this, &frmAsortiman::poruka);
    connect(g, &DataGrid::error, this, &frmAsortiman::greskaStavke);
}

frmAsortiman::~frmAsortiman() = default;

bool frmAsortiman::Prikaz()
{
    auto* f = new frmAsortiman;
    MojModul::PostaviFontForme(f);
    if (!f->UcitajAsortimane()) {
        delete f;
        return false;
    }
    app::prikaziFormu(f);
    return true;
}

bool frmAsortiman::UcitajAsortimane()
{
    if (!m_con)
        return false;
    if (!as::PostojeTabele(*m_con)) {
        // Made now; the user opens the window again.  A failure leaves the
        // database as it was and is not reported, as on any later opening.
        QString why;
        as::KreirajTabele(*m_con, why);
        return false;
    }
    return otvoriZaglavlja(QStringLiteral("SELECT * FROM Asortiman0 ORDER BY Asortiman"), QStringLiteral("Asortiman"));
}

int frmAsortiman::brojZaglavlja() const
{
    return m_rs0->value(QStringLiteral("Asortiman")).toInt();
}

bool frmAsortiman::kopiraj(int izvor, int* novi, QString& why)
{
    return as::Kopiraj(*m_con, izvor, novi, why);
}

bool frmAsortiman::otvoriStavke(int broj, QString& why)
{
    return as::OtvoriStavke(*m_con, broj, *m_rs1, why);
}

void frmAsortiman::posleAkcije(int akcija)
{
    if (akcija != RecordNavigator::AddNew || m_rs0->editMode() != ado::EditMode::Add)
        return;
    const int broj = as::SledeciBroj(*m_con);
    if (broj <= 0)
        return;
    m_rs0->setValue(QStringLiteral("Asortiman"), broj);
    m_tekuci = broj;
    Navigator()->showCurrentRow();
}

void frmAsortiman::stavkaIzmenjena(int kolona)
{
    // A new line belongs to the assortment shown.
    if (m_rs1->isOpen() && !m_rs1->bof() && !m_rs1->eof() && m_rs1->value(QStringLiteral("Asortiman")).isNull())
        m_rs1->setValue(QStringLiteral("Asortiman"), m_tekuci);
    if (kolona == 1)
        grdStavke()->postMessage(1);
}

void frmAsortiman::poruka(int broj)
{
    if (broj != 1 || !m_rs1->isOpen() || m_rs1->bof() || m_rs1->eof())
        return;
    if (m_rs1->value(QStringLiteral("Asortiman")).isNull())
        m_rs1->setValue(QStringLiteral("Asortiman"), m_tekuci);
    grdStavke()->commitRow();
}

void frmAsortiman::greskaStavke(int broj, bool* prikazi)
{
    // A value the column cannot take keeps the grid's own message.
    if (broj == ado::ErrRowNotLocated) {
        // Another workstation changed or deleted the line meanwhile: not a
        // duplicate; the user is told so and sees the lines as stored.
        *prikazi = false;
        db::prijaviOdbijenUpisStavke(*m_rs1, QStringLiteral("Izmena nije upisana"));
        grdStavke()->setFocus();
        return;
    }
    if (broj == 13)
        return;
    // A line the table refuses (the item already stands in the assortment)
    // is not kept.
    *prikazi = false;
    vrk::showMessage(QStringLiteral("Dupliranje artikala u asortimanu nije dozvoljeno"), MsgCritical);
    if (m_rs1->isOpen() && m_rs1->editMode() != ado::EditMode::None)
        m_rs1->cancelUpdate();
    grdStavke()->setFocus();
}

} // namespace vrk::master
