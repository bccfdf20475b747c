/*
 * Feeds a grid from the caller's recordset and puts cell edits through a check before they are
 * stored. Pripremi binds the recordset, adds the account column on request and narrows the grid to
 * its normal columns; Prikaz does the same and then blocks until the dialog is hidden. While a
 * cell is being committed, the grid's beforeColUpdate signal reaches proveri, which turns the
 * answer of ZiroRacunVrste into messages and a refusal flag. The checks depend on m_kolonaRacuna,
 * which stays -1 when there is no account column.
 */
#include "master/doctypes/frmPromene.h"

#include "master/doctypes/ZiroRacunVrste.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/grid/GridAlat.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

const QString kNaslov = QStringLiteral("Vrste promena");
// Grid index of the first column hidden in normal mode. Indexes 0 to 7 (Promena to OpisDokumenta)
// stay visible; 8 is KnjigaTK. Inserting an entry before it in kKolone means moving this number
// too.
constexpr int kPrvaKolonaOznaka = 8;

struct Kolona
{
    const char* natpis;
    const char* polje;
    bool cek;
};

// The order here becomes the grid order. Promena has to stay first, because column 0 is the one
// locked in normal mode and read as the type's code in proveri.
const Kolona kKolone[] = {
    {"Promena", "Promena", false},        {"Opis Promene", "OpisPromene", false},
    {"Vrsta Naloga", "VrstaNaloga", false}, {"UI", "UI", false},
    {"Prefiks", "Prefiks", false},        {"Broj", "Broj", false},
    {"Duzina", "Duzina", false},          {"Opis Dokumenata", "OpisDokumenta", false},
    {"Knjiži se u Trg.Knjigu", "KnjigaTK", true}, {"Knjiži se u Finansijsko", "KFinansijsko", true},
    {"Knjiži se u PDV knjige", "KnjigaPDV", true}, {"Interni Dokument", "Interni", true},
    {"Osnovna Promena je", "OsnovnaPromena", false}, {"Zalihe", "Zalihe", false},
    {"Izvestaj", "Izvestaj", false},      {"XMLFajl", "XmlFajl", false},
    {"Brojač", "Tip29", true},            {"Opis Skraćen", "OpisSkracen", false},
};

// Reads through text and double, so "12.0" gives 12 and a fraction is cut off. Null, empty or
// non-numeric input gives 0, which ProveriOznaku takes as a missing length.
int ceoBroj(const QVariant& v)
{
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? int(d) : 0;
}

} // namespace

frmPromene::frmPromene(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPromene"));
    setWindowTitle(QStringLiteral("Vrste dokumenata"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* meni = new QMenuBar(this);
    m_mnuExpert = meni->addAction(QStringLiteral("&Expert"));
    m_mnuExpert->setObjectName(QStringLiteral("mnuExpert"));
    connect(m_mnuExpert, &QAction::triggered, this, &frmPromene::Expert);
    layout->setMenuBar(meni);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    layout->addWidget(m_grid);
    // Captions hold letters outside Latin-1 and are decoded as UTF-8; the field names are plain
    // ASCII.
    for (const Kolona& k : kKolone) {
        DataGridColumn* c = m_grid->addColumn(QString::fromUtf8(k.natpis), QLatin1String(k.polje));
        c->setCheckBox(k.cek);
    }
    m_grid->column(QStringLiteral("Zalihe"))
        ->setValueItems({{0, QStringLiteral("Ne")}, {1, QStringLiteral("Knjiži")}, {2, QStringLiteral("Rezerviše")}},
                        true);
    connect(m_grid, &DataGrid::beforeColUpdate, this, &frmPromene::proveri);
    connect(m_grid, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
        // While a cell editor is open, Escape is left to the grid, so the row and the dialog are
        // not touched by the same key press.
        if (e->key() != Qt::Key_Escape || m_grid->isEditing())
            return;
        *progutaj = true;
        // Escape first drops the row's unsaved changes; on a clean row it closes the list.
        if (m_grid->isRowChanged())
            m_grid->cancelEdit();
        else
            hide();
    });
    resize(900, 500);
}

frmPromene::~frmPromene()
{
    // The model is a member and is destroyed before QDialog deletes its child widgets. Detaching
    // it first keeps the grid from holding a dead model.
    m_grid->setModel(nullptr);
}

void frmPromene::Pripremi(ado::Recordset* rs, bool bRacun)
{
    m_rs0 = rs;
    m_kolonaRacuna = -1;
    if (bRacun) {
        DataGridColumn* c = m_grid->addColumn(QStringLiteral("Žiro račun (izvodi)"), QStringLiteral("ZiroRacun"));
        c->setWidth(2600);
        c->setVisible(true);
        // Has to be set before normalanRezim runs, which would otherwise hide the new column along
        // with the flags: it is added last, at an index past kPrvaKolonaOznaka.
        m_kolonaRacuna = c->index();
    }
    m_model = std::make_unique<ado::RecordsetModel>(rs);
    m_grid->setModel(m_model.get());
    normalanRezim();
    // Taken by reference, so a helper created here stays in the shared holder and the next list
    // reuses it.
    auto& alat = MojModulGrid::cGrid();
    if (!alat)
        alat = GridAlat::napravi();
    if (alat)
        alat->setGrdTabela(m_grid);
}

void frmPromene::Prikaz(ado::Recordset* rs, bool bRacun)
{
    Pripremi(rs, bRacun);
    exec();
}

void frmPromene::normalanRezim()
{
    // Without an account column m_kolonaRacuna is -1, matches no index, and everything from index
    // 8 on is hidden.
    for (int i = kPrvaKolonaOznaka; i < m_grid->columnCount(); ++i)
        if (i != m_kolonaRacuna)
            m_grid->column(i)->setVisible(false);
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(true);
    m_grid->column(0)->setLocked(true);
}

void frmPromene::Expert()
{
    m_expert = true;
    for (int i = kPrvaKolonaOznaka; i < m_grid->columnCount(); ++i)
        m_grid->column(i)->setVisible(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->column(0)->setLocked(false);
}

// QDialog would reject itself on Escape, which would close the list over an unsaved row.
void frmPromene::keyPressEvent(QKeyEvent* event)
{
    // Escape belongs to the grid: it cancels an edit before it closes the list.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Matches the data field without case and takes the first hit. A field with no column gives an
// empty string, not an error.
QString frmPromene::vrednostKolone(const QString& polje) const
{
    DataGridColumn* c = nullptr;
    for (int i = 0; i < m_grid->columnCount() && !c; ++i)
        if (m_grid->column(i)->dataField().compare(polje, Qt::CaseInsensitive) == 0)
            c = m_grid->column(i);
    return c ? c->value().toString() : QString();
}

void frmPromene::proveri(int kolona, const QVariant& stara, const QVariant& nova, bool* odbij)
{
    // Lists opened without the account column, such as the goods types, take no part in these
    // checks.
    if (m_kolonaRacuna < 0 || !m_rs0 || !m_rs0->activeConnection())
        return;
    const bool racun = kolona == m_kolonaRacuna;
    const bool oznaka = !racun && m_grid->column(kolona)->dataField().compare(QLatin1String("Prefiks"),
                                                                             Qt::CaseInsensitive) == 0;
    if (!racun && !oznaka)
        return;
    ado::Connection& con = *m_rs0->activeConnection();
    const int c = ceoBroj(m_grid->column(0)->value());
    const ZiroRacunVrste::Odluka o =
        racun ? ZiroRacunVrste::ProveriRacun(con, c, nova.toString(), stara.toString(),
                                             vrednostKolone(QStringLiteral("Prefiks")))
              : ZiroRacunVrste::ProveriOznaku(con, c, nova.toString(), stara.toString(),
                                              vrednostKolone(QStringLiteral("ZiroRacun")),
                                              ceoBroj(vrednostKolone(QStringLiteral("Duzina"))));
    // Tested before the plain warning, because upozorenje is then the reason the check could not
    // run and needs its own prefix.
    if (o.nijeUspela) {
        vrk::showMessage(QStringLiteral("Provjera nije uspjela: ") + o.upozorenje, MsgExclamation, kNaslov);
        *odbij = true;
        return;
    }
    if (!o.upozorenje.isEmpty()) {
        vrk::showMessage(o.upozorenje, MsgExclamation, kNaslov);
        *odbij = true;
        return;
    }
    // One answer other than Yes refuses the edit and skips the remaining questions. The second
    // button is the default, so a bare Enter refuses. When all are Yes, *odbij is left as the grid
    // set it.
    for (const QString& pitanje : o.pitanja)
        if (vrk::showMessage(pitanje, MsgYesNo | MsgQuestion | MsgDefaultButton2, kNaslov) != MsgYes) {
            *odbij = true;
            return;
        }
}

} // namespace vrk::master
