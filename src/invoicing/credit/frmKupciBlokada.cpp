/*
 * Shows the blocking list in a read-only grid and lets a user with the right rebuild it, flip or
 * clear the flags and send it to the salesmen. UcitajListu is the centre: it opens the form's own
 * connection, a recordset on it and a model over that, and the rebuild and clear actions end by
 * calling it again. The three objects depend on each other, so the list is closed before the
 * connection is replaced. The filter and the customer search work on the open recordset and do not
 * query the database again.
 */
#include "invoicing/credit/frmKupciBlokada.h"

#include "core/registry/GlavniProzor.h"
#include "core/session/OpenConnection.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/modPrs.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/SqlNames.h"
#include "db/Vrednosti.h"
#include "invoicing/credit/StanjeKupaca.h"
#include "invoicing/credit/clsKreditKontrola.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include "platform/widgets/DatumPolje.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace {

// One right with two levels here: 1 opens the form, 3 allows changes.
const QString kPravo = QStringLiteral("KreditKontrola");

// The format is the one the balance routine parses. An invalid date would give an empty text,
// which the routine takes as no bound.
QString dan(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Builds the controls and wires them, but loads no data and checks no right; Prikaz does both.
frmKupciBlokada::frmKupciBlokada(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKupciBlokada"));
    setWindowTitle(QStringLiteral("Blokada / Deblokada Kupaca"));
    // Closing the form also deletes it, so it has to be created with new, and a pointer to it is
    // no longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto dugme = [](const char* ime, const QString& t, const QString& savet, QWidget* roditelj) {
        auto* b = new QPushButton(t, roditelj);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(savet);
        return b;
    };
    auto* gore = new QHBoxLayout;
    cmdOtvori = dugme("cmdOtvori", QStringLiteral("Osveži"), QStringLiteral("Osveži tabelu iz baze podataka"), this);
    gore->addWidget(cmdOtvori);

    Frame1 = new QGroupBox(QStringLiteral("Kreiraj stanje kupaca iz finansijskog"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* okvir = new QHBoxLayout(Frame1);
    cboFilter = new QComboBox(Frame1);
    cboFilter->setObjectName(QStringLiteral("cboFilter"));
    cboFilter->addItem(QStringLiteral("Svi"), 0);
    cboFilter->addItem(QStringLiteral("Blokirani"), 1);
    cboFilter->addItem(QStringLiteral("Nisu blokirani!"), 2);
    // The box starts with nothing chosen, which PrimeniFilter treats like the first entry, all
    // customers.
    cboFilter->setCurrentIndex(-1);
    cboFilter->installEventFilter(this);
    okvir->addWidget(cboFilter);
    btnBlokiraj = dugme("btnBlokiraj", QStringLiteral("Kreiraj blokade"), QString(), Frame1);
    okvir->addWidget(btnBlokiraj);
    okvir->addWidget(new QLabel(QStringLiteral("Tolerancija:"), Frame1));
    // The same 14 is the fallback in KreirajBlokade when the field is left blank; change both
    // together.
    txtDana = new QLineEdit(QStringLiteral("14"), Frame1);
    txtDana->setObjectName(QStringLiteral("txtDana"));
    txtDana->setToolTip(QStringLiteral("Broj dana tolerancije za blokade"));
    okvir->addWidget(txtDana);
    okvir->addWidget(new QLabel(QStringLiteral("Datum:"), Frame1));
    DTPicker1 = new DatumPolje(QDate::currentDate(), Frame1);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    okvir->addWidget(DTPicker1);
    cmdPonisti = dugme("cmdPonisti", QStringLiteral("Poništi"), QStringLiteral("Skini blokadu sa svih kupaca"), Frame1);
    okvir->addWidget(cmdPonisti);
    cmdPresale = dugme("cmdPresale", QStringLiteral("&Pošalji komercijalistima"),
                       QStringLiteral("Upiši sve u bazu za slanje u prodavnice i komercijalistima"), Frame1);
    okvir->addWidget(cmdPresale);
    gore->addWidget(Frame1);

    cmdBlok = dugme("cmdBlok", QStringLiteral("&Blokiraj/Deblokiraj Kupca"), QString(), this);
    gore->addWidget(cmdBlok);
    gore->addWidget(new QLabel(QStringLiteral("Kupac:"), this));
    txtKupac = new QLineEdit(this);
    txtKupac->setObjectName(QStringLiteral("txtKupac"));
    txtKupac->installEventFilter(this);
    gore->addWidget(txtKupac);
    lblKupac = new QLabel(QStringLiteral("."), this);
    lblKupac->setObjectName(QStringLiteral("lblKupac"));
    gore->addWidget(lblKupac, 1);
    Command1 = dugme("Command1", QStringLiteral("&Izlaz"), QString(), this);
    gore->addWidget(Command1);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    // The grid itself accepts no edits. Flags change only through the buttons, where smeMenjati
    // asks for the right first.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowDelete(false);
    grdStavke->setAllowUpdate(false);

    auto* l = new QVBoxLayout(this);
    l->addLayout(gore);
    l->addWidget(grdStavke, 1);

    connect(cmdOtvori, &QPushButton::clicked, this, &frmKupciBlokada::UcitajListu);
    connect(btnBlokiraj, &QPushButton::clicked, this, &frmKupciBlokada::btnBlokiraj_Click);
    connect(cmdPonisti, &QPushButton::clicked, this, &frmKupciBlokada::cmdPonisti_Click);
    connect(cmdPresale, &QPushButton::clicked, this, &frmKupciBlokada::cmdPresale_Click);
    connect(cmdBlok, &QPushButton::clicked, this, &frmKupciBlokada::cmdBlok_Click);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // activated fires on a choice made by the user, not when the code sets the index, so setting
    // up the box does not run the filter.
    connect(cboFilter, &QComboBox::activated, this, [this](int) { PrimeniFilter(); });
}

// The grid must let go of the model here, while both still exist: members are destroyed after this
// body, and the child grid only later, in the QWidget destructor.
frmKupciBlokada::~frmKupciBlokada()
{
    zatvoriListu();
}

// Returns False without a message when neither option is on, and with one when the right to view
// is missing. The rights are stored before the list loads, because the edit controls and
// smeMenjati depend on m_izmena.
bool frmKupciBlokada::Prikaz()
{
    const app::Opcije& o = app::opcije();
    if (!o.OpcijaOmra && !o.OpcijaDelmir)
        return false;
    m_pregled = app::imaPravo(kPravo, 1);
    m_izmena = app::imaPravo(kPravo, 3);
    cmdBlok->setEnabled(m_izmena);
    Frame1->setVisible(m_izmena);
    if (!m_pregled) {
        showMessage(QStringLiteral("Niste ovlašćeni za pregled blokade kupaca"), MsgInformation);
        return false;
    }
    UcitajListu();
    app::prikaziFormu(this);
    DTPicker1->setDate(QDate::currentDate());
    // Sending to the salesmen belongs to this option alone; cmdPresale_Click tests it again before
    // it does anything.
    cmdPresale->setVisible(o.OpcijaOmra);
    return true;
}

// The order follows the raw pointers: the grid points to the model and the model to the recordset,
// so each is released before the thing it points to. Calling it with nothing open does no harm.
void frmKupciBlokada::zatvoriListu()
{
    grdStavke->setModel(nullptr);
    m_model.reset();
    m_rs.reset();
}

bool frmKupciBlokada::smeMenjati() const
{
    // The right is asked again at each change: it may have been taken away
    // since the form opened.
    return m_izmena && app::imaPravo(kPravo, 3);
}

// Loads the list from scratch. Any failure is reported and returns early with an empty grid and
// m_rs null, which the other handlers test before they use it.
void frmKupciBlokada::UcitajListu()
{
    zatvoriListu();
    m_con.reset();
    ado::Connection* baza = db::runState().conBaza;
    // The existence test and the first build run on the shared working connection, as the form's
    // own one is not open yet. The build uses today and the program-wide tolerance, not the values
    // in the form's fields.
    if (baza && !MojModul::PostojiTabela(QStringLiteral("KupciBlokada"), baza)) {
        clsKreditKontrola k(baza);
        const QDate danas = QDate::currentDate();
        if (!k.NapraviSpecifikaciju(dan(danas), dan(danas.addDays(-app::prekidaci().KreditTolerancija)))) {
            MojModul::PrijaviGresku(QStringLiteral("UcitajListu"), 0, baza->lastErrorText(), true, true, baza);
            return;
        }
    }
    // The form keeps a connection of its own for the recordset, so closing the form does not
    // affect the shared one.
    m_con = std::make_unique<ado::Connection>();
    if (!app::openWithCredentials(*m_con, db::runState().KonekcijaBaze)) {
        MojModul::PrijaviGresku(QStringLiteral("UcitajListu"), 0, m_con->lastErrorText(), true, true, m_con.get());
        return;
    }
    const QString limit = db::quoteName(QStringLiteral("Limit"), m_con->dialect());
    // The LEFT JOIN keeps list rows whose code is not in Partneri; their company name is null.
    const QString sql = QStringLiteral(
        "SELECT KupciBlokada.Partner, Partneri.NazivFirme, KupciBlokada.UDuguje, KupciBlokada.Duguje, "
        "KupciBlokada.Potrazuje, KupciBlokada.Saldo, KupciBlokada.USaldo, KupciBlokada.%1, KupciBlokada.Blokiran "
        "FROM KupciBlokada LEFT JOIN Partneri ON KupciBlokada.Partner = Partneri.Partner "
        "ORDER BY KupciBlokada.Partner").arg(limit);
    auto rs = std::make_unique<ado::Recordset>();
    // The lock type must allow updates, because cmdBlok_Click writes the flag back through this
    // recordset.
    if (!rs->open(sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic)) {
        MojModul::PrijaviGresku(QStringLiteral("UcitajListu"), 0, m_con->lastErrorText(), true, true, m_con.get());
        return;
    }
    // The query joins two tables, so the recordset is told which one its updates belong to;
    // Partneri is only read for the name.
    rs->setUniqueTable(QStringLiteral("KupciBlokada"));
    m_rs = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    grdStavke->setModel(m_model.get());
    grdStavke->clearColumns();
    // Pairs of heading and field. The plain field names are the amounts due and the ones with U
    // the totals: "Duguje u Valuti" shows Duguje, "Ukupno Duguje" shows UDuguje.
    const char* const kolone[][2] = {{"Partner", "Partner"},        {"Naziv Firme", "NazivFirme"},
                                     {"Ukupno Duguje", "UDuguje"},  {"Duguje u Valuti", "Duguje"},
                                     {"Potrazuje", "Potrazuje"},    {"Saldo u valuti", "Saldo"},
                                     {"Ukupan Saldo", "USaldo"},    {"Limit", "Limit"},
                                     {"Blokiran", "Blokiran"}};
    for (int i = 0; i < 9; ++i) {
        DataGridColumn* c = grdStavke->addColumn(QLatin1String(kolone[i][0]), QLatin1String(kolone[i][1]));
        // Indexes 2 to 7 are the six amounts; code, name and flag keep their own form.
        if (i >= 2 && i <= 7)
            c->setNumberFormat(QStringLiteral("0.00"));
    }
    // The new recordset starts unfiltered, so the choice in the box has to be applied again after
    // each load.
    PrimeniFilter();
    QCoreApplication::processEvents();
}

void frmKupciBlokada::PrimeniFilter()
{
    if (!m_rs)
        return;
    const int izbor = cboFilter->currentIndex() < 0 ? 0 : cboFilter->currentData().toInt();
    if (izbor == 0)
        m_rs->clearFilter();
    else if (izbor == 1)
        m_rs->setFilter(QStringLiteral("Blokiran <> 0"));
    else if (izbor == 2)
        m_rs->setFilter(QStringLiteral("Blokiran = 0"));
}

void frmKupciBlokada::btnBlokiraj_Click()
{
    if (!smeMenjati())
        return;
    // The question shows the number of days as typed; it is checked only afterwards, in
    // KreirajBlokade.
    if (showMessage(QStringLiteral("Kreiranje stanja kupaca i blokiranje svih koji imaju dug stariji od ")
                        + txtDana->text() + QStringLiteral(" dana"),
                    MsgYesNo | MsgQuestion, QStringLiteral("Blokada kupaca"))
        != MsgYes)
        return;
    KreirajBlokade();
}

// Rebuilds the list for the day and tolerance on the form. The routine empties the table first, so
// flags set or cleared by hand are replaced by calculated ones.
void frmKupciBlokada::KreirajBlokade()
{
    int dana = 14;
    if (txtDana->text().trimmed().isEmpty()) {
        txtDana->setText(QStringLiteral("14"));
    } else {
        bool ok = false;
        dana = txtDana->text().trimmed().toInt(&ok);
        if (!ok) {
            showMessage(QStringLiteral("Tolerancija mora biti ceo broj dana"), MsgInformation);
            txtDana->setFocus();
            return;
        }
    }
    // After a failed load the connection may be missing or closed, so it is opened again here and
    // the rebuild does not depend on an earlier successful load.
    if (!m_con || !m_con->ensureOpen()) {
        m_con = std::make_unique<ado::Connection>();
        if (!app::openWithCredentials(*m_con, db::runState().KonekcijaBaze)) {
            MojModul::PrijaviGresku(QStringLiteral("KreirajBlokade"), 0, m_con->lastErrorText(), true, true,
                                    m_con.get());
            return;
        }
    }
    // The recordset is open on the table about to be rewritten, so it is closed first. If the
    // routine then fails, the grid stays empty until the list is loaded again.
    zatvoriListu();
    const QDate datum = DTPicker1->date();
    ado::Command cmd(m_con.get(), QStringLiteral("dbo.StanjeKupaca"), ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, 202, dan(datum), QStringLiteral("@DoDatuma"), 20);
    // With 20 March and 14 days the due-date limit is 6 March: a debit due on 5 March counts, one
    // due on 6 March does not.
    MojModul::ParamAdd(cmd, 202, dan(datum.addDays(-dana)), QStringLiteral("@DoValute"), 20);
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(QStringLiteral("KreirajBlokade"), 0, m_con->lastErrorText(), true, true, m_con.get());
        return;
    }
    UcitajListu();
}

// Flips the flag of the recordset's current row, which txtKupac_Validate also moves. The amounts
// are left alone, so a customer in debt can stand unblocked until the next rebuild.
void frmKupciBlokada::cmdBlok_Click()
{
    if (!smeMenjati() || !m_rs || m_rs->eof() || m_rs->bof())
        return;
    // Only the text "0" counts as not blocked and becomes 1; any other value, a null included,
    // becomes 0.
    const QString sada = m_rs->value(QStringLiteral("Blokiran")).toString();
    m_rs->setValue(QStringLiteral("Blokiran"), sada == QLatin1String("0") ? 1 : 0);
    // The grid writes the row back at once: the look-ups read the table.
    if (!m_rs->update()) {
        // The error text is taken first, then the pending change is dropped so the row does not
        // keep a flag the table refused.
        const QString opis = m_rs->lastError().description;
        m_rs->cancelUpdate();
        MojModul::PrijaviGresku(QStringLiteral("cmdBlok"), 0, opis, true, true,
                                m_con && !m_con->errors().isEmpty() ? m_con.get() : nullptr);
    }
}

// Clears the flag of every customer in the table, whatever the filter shows, and asks no question
// first. The balances stay, and the next rebuild calculates the flags anew.
void frmKupciBlokada::cmdPonisti_Click()
{
    if (!smeMenjati() || !m_con)
        return;
    zatvoriListu();
    if (!m_con->execute(QStringLiteral("UPDATE KupciBlokada SET Blokiran = 0")))
        MojModul::PrijaviGresku(QStringLiteral("cmdPonisti"), 0, m_con->lastErrorText(), true, true, m_con.get());
    // Runs after a failed update too, since the grid was emptied above and has to be filled again.
    UcitajListu();
}

// Two ways lead to the presale database: a stored procedure on the server when there is one,
// otherwise the row by row copy in PrepisStanjaKupaca.
void frmKupciBlokada::cmdPresale_Click()
{
    if (!smeMenjati())
        return;
    if (showMessage(QStringLiteral("Slanje trenutnog stanja komercijalistima na teren"), MsgYesNo | MsgQuestion)
        != MsgYes)
        return;
    if (!app::opcije().OpcijaOmra || !m_con)
        return;
    if (MojModul::PostojiProcedura(QStringLiteral("PresalePrepisStanjaKupaca"), m_con.get())) {
        ado::Command cmd(m_con.get(), QStringLiteral("dbo.PresalePrepisStanjaKupaca"),
                         ado::CommandType::StoredProcedure);
        if (!cmd.execute())
            MojModul::PrijaviGresku(QStringLiteral("PresalePrepisStanjaKupaca"), 0, m_con->lastErrorText(), true,
                                    true, m_con.get());
        return;
    }
    // The presale connection text is loaded on first need; once it is filled, later sends use it
    // as it is.
    if (app::PrsKonekcija().isEmpty())
        modPrs::UcitajBazuPrs();
    ado::Connection presale;
    if (!app::openSideBook(presale, app::PrsKonekcija())) {
        MojModul::PrijaviGresku(QStringLiteral("PresalePrepisStanjaKupaca"), 0, presale.lastErrorText(), true, true,
                                &presale);
        return;
    }
    if (!PrepisStanjaKupaca(*m_con, presale)) {
        // Either side of the copy can fail. No errors on the presale connection means the working
        // side failed, so its text is the one reported.
        ado::Connection* kriv = presale.errors().isEmpty() ? m_con.get() : &presale;
        MojModul::PrijaviGresku(QStringLiteral("PresalePrepisStanjaKupaca"), 0, kriv->lastErrorText(), true, true,
                                kriv);
    }
}

// Finds the typed code in the list, makes its row current for cmdBlok_Click and shows the name.
// The comparison is exact, so a difference in case or a stray space finds nothing. A blank field
// leaves the current row and the button as they were.
void frmKupciBlokada::txtKupac_Validate()
{
    grdStavke->clearSelection();
    const QString sifra = txtKupac->text();
    if (sifra.trimmed().isEmpty() || !m_rs)
        return;
    const int kolona = m_rs->field(QStringLiteral("Partner")).index();
    for (qint64 i = 0; i < m_rs->recordCount(); ++i) {
        if (m_rs->valueAt(i, kolona).toString() != sifra)
            continue;
        // Recordset positions count from 1 and grid rows from 0: a match at i = 0 is position 1
        // and row 0.
        m_rs->setAbsolutePosition(i + 1);
        grdStavke->setCurrentRow(int(i));
        grdStavke->selectRow(int(i), false);
        lblKupac->setText(MojModul::NzTekst(m_rs->value(QStringLiteral("NazivFirme"))));
        cmdBlok->setEnabled(m_izmena);
        return;
    }
    // With no match the previous row is still current, so the button is switched off to keep the
    // flip from hitting a customer other than the one typed.
    cmdBlok->setEnabled(false);
    lblKupac->setText(QStringLiteral("."));
}

// Receives the events of txtKupac and cboFilter, the two widgets it is installed on. Apart from
// Enter the events are only observed and still reach the widget.
bool frmKupciBlokada::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtKupac && e->type() == QEvent::FocusIn) {
        MojModul::OznaciTekst(txtKupac, true);
    } else if (o == txtKupac && e->type() == QEvent::FocusOut) {
        txtKupac->setPalette(QPalette());
        // Opening a popup menu or switching windows also takes the focus away, but the user has
        // not left the field, so no search runs then.
        const auto razlog = static_cast<QFocusEvent*>(e)->reason();
        if (razlog != Qt::PopupFocusReason && razlog != Qt::ActiveWindowFocusReason)
            txtKupac_Validate();
    } else if (o == cboFilter && e->type() == QEvent::FocusOut) {
        PrimeniFilter();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter acts as Tab. Returning True stops the key here, so the widget does not handle it
        // as well.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            MojModul::PosaljiTab();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Does the same for an Enter that a child without the event filter passes up to the form.
void frmKupciBlokada::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The recordset goes before the connection it was opened on. The destructor closes the list once
// more, which then finds nothing left to release.
void frmKupciBlokada::closeEvent(QCloseEvent* e)
{
    zatvoriListu();
    m_con.reset();
    QWidget::closeEvent(e);
}

} // namespace vrk::invoicing
