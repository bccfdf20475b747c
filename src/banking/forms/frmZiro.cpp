/*
 * Shows bank accounts in the left grid and the banks in the right one, and keeps the two in step.
 * Prikaz stores the partner and the mode, lets otvori refresh the bank list, open both recordsets
 * and bind them, and then runs the modal loop. The cursor of rsBanke is shared: PronadjiBanku
 * moves it both to follow the current account and to check a typed bank code. The buttons, Esc and
 * reject all end in cmdIzlaz_Click, which drops a pending edit and releases the lists, so a chosen
 * account has to be copied to ZiroRacun before that.
 */
#include "banking/forms/frmZiro.h"

#include "banking/engine/SifarnikBanaka.h"
#include "db/RunState.h"
#include "db/ZiroRacun.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::banking {

namespace {
// Columns of the accounts grid.
enum { kBanka = 0, kRacun = 1, kOpis = 2, kPartner = 3 };
} // namespace

frmZiro::frmZiro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZiro"));
    auto* l = new QVBoxLayout(this);
    auto* gornji = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        grid[i] = new DataGrid(this);
        grid[i]->setObjectName(QStringLiteral("grid_%1").arg(i));
        gornji->addWidget(grid[i], i == 0 ? 3 : 2);
    }
    l->addLayout(gornji, 1);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    cmdPrenesi = new QPushButton(QStringLiteral("&Prenesi"), this);
    cmdPrenesi->setObjectName(QStringLiteral("cmdPrenesi"));
    cmdPrenesi->hide();
    cmdIzlaz = new QPushButton(QStringLiteral("Izlaz"), this);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    for (QPushButton* b : {cmdPrenesi, cmdIzlaz}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them while the
        // user works in a grid.
        b->setAutoDefault(false);
        dugmad->addWidget(b);
    }
    l->addLayout(dugmad);
    grid[0]->setCaption(QStringLiteral("Žiro - Tekući Računi"));
    grid[1]->setCaption(QStringLiteral("Banke"));
    connect(cmdIzlaz, &QPushButton::clicked, this, &frmZiro::cmdIzlaz_Click);
    connect(cmdPrenesi, &QPushButton::clicked, this, &frmZiro::cmdPrenesi_Click);
    connect(grid[1], &DataGrid::doubleClicked, this, &frmZiro::grid1_DblClick);
    connect(grid[0], &DataGrid::beforeColUpdate, this,
            [this](int c, const QVariant&, const QVariant& nova, bool* cancel) { beforeColUpdate(c, nova, cancel); });
    connect(grid[0], &DataGrid::afterColUpdate, this, &frmZiro::afterColUpdate);
}

// The grids are child widgets and are deleted later, by the QWidget base, so they must be detached
// before the models go as members.
frmZiro::~frmZiro()
{
    zatvoriListe();
}

// The order matters: a grid lets go of its model, then the model goes, and last the recordsets
// whose raw pointers the models were given. A second call finds nothing left to release, so exit
// and the destructor may both run it.
void frmZiro::zatvoriListe()
{
    for (int i = 0; i < 2; ++i) {
        if (grid[i])
            grid[i]->setModel(nullptr);
        m_model[i].reset();
    }
    rs0.reset();
    rsBanke.reset();
}

bool frmZiro::otvori()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return false;
    QString why;
    // A failed refresh only warns; the window still opens with the banks already stored.
    if (!OsveziBanke(*con, &why))
        MojModul::PrikaziPoruku(QStringLiteral("Spisak banaka nije osvežen: ") + why, MsgExclamation);
    rs0 = std::make_unique<ado::Recordset>();
    const bool jedan = !m_partner.isEmpty();
    const bool ok = jedan ? rs0->open(QStringLiteral("SELECT IDBanke, ZiroRacun, Opis, Partner FROM ZiroR WHERE Partner = ? "
                                                     "ORDER BY IDBanke"),
                                      *con, ado::CursorType::Static, ado::LockType::Optimistic, {m_partner})
                          : rs0->open(QStringLiteral("SELECT IDBanke, ZiroRacun, Opis, Partner FROM ZiroR "
                                                     "ORDER BY Partner, IDBanke"),
                                      *con, ado::CursorType::Static, ado::LockType::Optimistic);
    rsBanke = std::make_unique<ado::Recordset>();
    // When the accounts did not open, the bank query is not tried, so the error text is read right
    // after the failure it belongs to.
    if (!ok || !rsBanke->open(QStringLiteral("SELECT * FROM Banke ORDER BY IDBanke"), *con, ado::CursorType::Static,
                              ado::LockType::Optimistic)) {
        MojModul::PrikaziPoruku(QStringLiteral("Greška kod otvaranja podataka: ") + con->lastErrorText(), MsgCritical);
        zatvoriListe();
        return false;
    }
    setWindowTitle(jedan ? QStringLiteral("Pregled Žiro Računa partnera ") + m_partner
                         : QStringLiteral("Unos i izmena šifarnika Banaka"));
    m_model[0] = std::make_unique<ado::RecordsetModel>(rs0.get());
    m_model[1] = std::make_unique<ado::RecordsetModel>(rsBanke.get());
    grid[0]->setModel(m_model[0].get());
    grid[1]->setModel(m_model[1].get());
    // Old columns are cleared so that a second opening does not double them. The order of the four
    // fields must match the kBanka to kPartner enum, because cells are addressed by those
    // positions.
    grid[0]->clearColumns();
    const char* naslovi[4] = {"Banka", "Žiro Racun", "Opis", "Partner"};
    const char* polja[4] = {"IDBanke", "ZiroRacun", "Opis", "Partner"};
    for (int i = 0; i < 4; ++i)
        grid[0]->addColumn(QString::fromUtf8(naslovi[i]), QLatin1String(polja[i]));
    grid[1]->clearColumns();
    grid[1]->addColumn(QStringLiteral("Sifra"), QStringLiteral("IDBanke"));
    grid[1]->addColumn(QStringLiteral("Naziv Banke"), QStringLiteral("NazivBanke"));
    grid[1]->setAllowAddNew(false);
    grid[1]->setAllowUpdate(false);
    grid[1]->setAllowDelete(false);
    const bool menja = !m_izbor;
    grid[0]->setAllowAddNew(menja);
    grid[0]->setAllowUpdate(menja);
    grid[0]->setAllowDelete(menja);
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { pratiBanku(); });
    connect(grid[0], &DataGrid::rowColChanged, this, [this] { pratiBanku(); });
    // The connections above react only to later moves, so the bank of the starting row is looked
    // up by hand.
    pratiBanku();
    return true;
}

bool frmZiro::Prikaz(const QString& sPartner, const QVariant&, bool bPrikaz)
{
    m_partner = sPartner;
    m_izbor = bPrikaz;
    // Clears a choice left from an earlier opening, so an empty value after the call means that
    // none was made.
    ZiroRacun.clear();
    if (!otvori())
        return false;
    cmdIzlaz->setVisible(!m_izbor);
    cmdPrenesi->setVisible(m_izbor);
    // By the time this returns, cmdIzlaz_Click has already released both lists; ZiroRacun is what
    // remains for the caller.
    exec();
    return true;
}

// Walks rsBanke from the first row and compares codes as whole numbers, so " 052 " finds bank 52.
// Text that is not a number returns false before the cursor moves; a code that is not found leaves
// the cursor past the last bank.
bool frmZiro::PronadjiBanku(const QVariant& sifra)
{
    if (!rsBanke || !rsBanke->isOpen())
        return false;
    bool broj = false;
    const int id = sifra.toString().trimmed().toInt(&broj);
    if (!broj)
        return false;
    for (rsBanke->moveFirst(); !rsBanke->eof(); rsBanke->moveNext())
        if (rsBanke->value(QStringLiteral("IDBanke")).toInt() == id)
            return true;
    return false;
}

// Prefers the grid's current row; with no current row, or on the new one, it falls back to the row
// rs0 stands on, provided there is one.
void frmZiro::pratiBanku()
{
    if (!rs0 || !rs0->isOpen())
        return;
    if (grid[0]->currentRow() >= 0 && !grid[0]->isNewRowCurrent())
        PronadjiBanku(grid[0]->column(kBanka)->value());
    else if (!rs0->bof() && !rs0->eof())
        PronadjiBanku(rs0->value(QStringLiteral("IDBanke")));
    grid[1]->clearSelection();
}

void frmZiro::grid1_DblClick()
{
    if (m_otkljucano)
        return;
    m_otkljucano = true;
    grid[1]->setAllowAddNew(true);
    grid[1]->setAllowUpdate(true);
    grid[1]->setAllowDelete(true);
    grid[1]->setCaption(QStringLiteral("Banke (dozvoljen unos/izmena)"));
}

// The bank check also moves the bank list to the typed bank. An empty bank code is refused, since
// it is not a number, while an empty account number passes. A number failing the check is stored
// only after an explicit Yes, and No is the default button.
void frmZiro::beforeColUpdate(int kolona, const QVariant& nova, bool* cancel)
{
    if (kolona == kBanka) {
        if (!PronadjiBanku(nova))
            *cancel = true;
    } else if (kolona == kRacun) {
        const QString racun = nova.toString();
        if (!racun.isEmpty() && !MojModul::JeIspravanZiroRacun(racun)
            && MojModul::PrikaziPoruku(QStringLiteral("Račun ne zadovoljava kontrolu po modelu 97; da li da ga ipak upišem"),
                                       MsgYesNo + MsgQuestion + MsgDefaultButton2)
                   != MsgYes)
            *cancel = true;
    }
}

// With bank 520 and an empty account the cell becomes "520-" and opens for typing. An account
// already filled in is left alone, so changing the bank does not overwrite it.
void frmZiro::afterColUpdate(int kolona)
{
    if (kolona != kBanka)
        return;
    DataGridColumn* racun = grid[0]->column(kRacun);
    if (!racun->value().toString().isEmpty())
        return;
    const QString banka = grid[0]->column(kBanka)->value().toString();
    racun->setValue(banka + u'-');
    grid[0]->column(kPartner)->setValue(m_partner);
    // The user goes on typing the account number after the bank code.
    grid[0]->setCurrentColumn(kRacun);
    grid[0]->editCurrentCell();
}

// Pending edits are discarded, first in the grid and then in the recordset, while both still
// exist. It ends with done and not reject, because reject is overridden to call this method.
void frmZiro::cmdIzlaz_Click()
{
    if (rs0 && rs0->isOpen()) {
        if (grid[0]->isEditing() || grid[0]->isRowChanged())
            grid[0]->cancelEdit();
        if (rs0->editMode() != ado::EditMode::None)
            rs0->cancelUpdate();
    }
    zatvoriListe();
    hide();
    if (isModal())
        done(QDialog::Rejected);
}

// Reads the account before cmdIzlaz_Click closes the lists, picking the row as pratiBanku does.
// Without a row ZiroRacun stays empty.
void frmZiro::cmdPrenesi_Click()
{
    if (rs0 && rs0->isOpen() && grid[0]->currentRow() >= 0 && !grid[0]->isNewRowCurrent())
        ZiroRacun = grid[0]->column(kRacun)->value().toString();
    else if (rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof())
        ZiroRacun = rs0->value(QStringLiteral("ZiroRacun")).toString();
    cmdIzlaz_Click();
}

// In choose mode Esc takes the current account instead of cancelling.
void frmZiro::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_izbor)
            cmdPrenesi_Click();
        else
            cmdIzlaz_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog also calls this when the window is closed from its title bar; that way out hands back no
// account, even in choose mode.
void frmZiro::reject()
{
    cmdIzlaz_Click();
}

} // namespace vrk::banking
