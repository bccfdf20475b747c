/*
 * Shows the stock rows of one item in a grid and lets minimum and maximum stock be typed there.
 * Prikaz calls Pripremi and enters the modal loop only when that succeeds. Pripremi makes sure the
 * two limit columns exist, opens the rows and lays a model over them for the grid, so the
 * recordset has to live as long as the model, and the model as long as the grid shows it.
 */
#include "master/items/frmArtikliStanje.h"

#include "core/session/PravaKorisnika.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/TemplateUpgrade.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::master {

namespace stanjeartikla {

bool DodajMinMax(ado::Connection& con)
{
    // The columns as the template declares them; rows already there read 0.
    return db::dodajStanjeMinMax(con);
}

// The select names MinZalihe and MaxZalihe, so DodajMinMax has to succeed first or the open fails
// on a database without them. The close lets a caller pass a recordset that is still open on
// another item.
bool Otvori(ado::Connection& con, qint32 sifra, ado::Recordset& rs)
{
    rs.close();
    return rs.open(QStringLiteral("SELECT Sifra, Objekat, Zalihe, Rezervacija, Cena, MinZalihe, MaxZalihe "
                                  "FROM Stanje WHERE Sifra = ? ORDER BY Objekat"),
                   con, ado::CursorType::Static, ado::LockType::Optimistic, {sifra});
}

} // namespace stanjeartikla

frmArtikliStanje::frmArtikliStanje(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArtikliStanje"));
    setWindowTitle(QStringLiteral("Stanje artikla po objektima/unos minimalnih zaliha"));
    auto* l = new QGridLayout(this);
    auto polje = [this](const char* ime) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ime));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    l->addWidget(new QLabel(QStringLiteral("Artikal:"), this), 0, 0);
    m_txtSifra = polje("txtSifra");
    l->addWidget(m_txtSifra, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Šifra:"), this), 0, 2);
    m_txtArtikal = polje("txtArtikal");
    l->addWidget(m_txtArtikal, 0, 3);
    m_txtNaziv = polje("txtNaziv");
    l->addWidget(m_txtNaziv, 0, 4);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    l->addWidget(m_grid, 1, 0, 1, 5);
    auto* izlaz = new QPushButton(QStringLiteral("&Izlaz"), this);
    izlaz->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Enter pressed inside the dialog could act as a click on the button.
    izlaz->setAutoDefault(false);
    l->addWidget(izlaz, 2, 4);
    // Hiding a dialog run by exec also ends its loop, so this is how Prikaz gets to return.
    connect(izlaz, &QPushButton::clicked, this, &QDialog::hide);

    const char* const kolone[][3] = {{"Sifra", "Sifra", ""},
                                     {"Objekat", "Objekat", ""},
                                     {"Zalihe", "Zalihe", "0.000"},
                                     {"Rezervacija", "Rezervacija", "Fixed"},
                                     {"Cena", "Cena", "0.00"},
                                     {"Minimalne Zalihe", "MinZalihe", "0.00"},
                                     {"Maksimalne Zalihe", "MaxZalihe", "0.00"}};
    // Each entry holds the heading, the field and the number format; an empty format leaves the
    // column's display alone.
    for (const auto& k : kolone) {
        DataGridColumn* c = m_grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        if (*k[2])
            c->setNumberFormat(QLatin1String(k[2]));
    }
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(true);
}

// The model and the recordset are members and go before the QDialog base deletes the grid, so the
// grid lets go of the model while all three still exist.
frmArtikliStanje::~frmArtikliStanje()
{
    m_grid->setModel(nullptr);
}

bool frmArtikliStanje::Pripremi(qint32 lSifra, const QString& artikal, const QString& naziv)
{
    m_txtNaziv->setText(naziv);
    m_txtSifra->setText(QString::number(lSifra));
    m_txtArtikal->setText(artikal);
    ado::Connection* con = db::runState().conBaza;
    // A failed DodajMinMax has already been shown to the user, so this path returns without a
    // second message.
    if (!con || !stanjeartikla::DodajMinMax(*con))
        return false;
    m_rs = std::make_unique<ado::Recordset>();
    if (!stanjeartikla::Otvori(*con, lSifra, *m_rs)) {
        MojModul::PrijaviGresku(QStringLiteral("frmArtikliStanje"), 0, m_rs->lastError().description, true, true,
                                con);
        return false;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    m_grid->setModel(m_model.get());
    // Stock and reservations come from posting only.
    for (const char* ime : {"Sifra", "Objekat", "Zalihe", "Rezervacija"})
        m_grid->column(QLatin1String(ime))->setLocked(true);
    // Without the superuser right the price is still shown, but its cell takes neither input nor
    // focus.
    const bool superuser = app::prava().PravoSuperuser;
    DataGridColumn* cena = m_grid->column(QStringLiteral("Cena"));
    cena->setLocked(!superuser);
    cena->setAllowFocus(superuser);
    return true;
}

void frmArtikliStanje::Prikaz(qint32 lSifra, const QString& artikal, const QString& naziv)
{
    if (Pripremi(lSifra, artikal, naziv))
        exec();
}

} // namespace vrk::master
