/*
 * Shows and edits the register of payment authorisations, with entry boxes above, a read-only grid
 * below and a navigator that drives both. Prikaz opens one recordset that joins the authorisations
 * with the names of banks and partners, and the boxes, the navigator and the grid all work on it.
 * When the current row changes, pratiRed fills the combo boxes by hand, while a user's choice of
 * bank is written back through izborBanke. Entry mode hides the grid, and the navigator's print
 * action sends the current row to a report.
 */
#include "banking/forms/frmOvlascenja.h"

#include "core/launch/RunControls.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/BankingTables.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/LeaveCheck.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace vrk::banking {

namespace {

// Both banks' and both partners' names beside each authorisation.
const QString kUpit = QStringLiteral(
    "SELECT Ovlascenja.*, Banke.NazivBanke AS NazivBanke, Banke_1.NazivBanke AS NazivBanke1, "
    "Partneri.NazivFirme AS NazivFirme, Partneri_1.NazivFirme AS NazivFirme1 "
    "FROM Ovlascenja LEFT JOIN Banke ON Ovlascenja.BankaD = Banke.IDBanke "
    "LEFT JOIN Banke AS Banke_1 ON Ovlascenja.BankaP = Banke_1.IDBanke "
    "LEFT JOIN Partneri ON Ovlascenja.Duznik = Partneri.Partner "
    "LEFT JOIN Partneri AS Partneri_1 ON Ovlascenja.Povjerilac = Partneri_1.Partner");

// Background of a box that has the focus, and of one that does not; the read-only name boxes keep
// the second colour throughout.
const QColor kFokus(192, 255, 255);
const QColor kBezFokusa(240, 240, 224);

// One receiver shared by all windows of this class. While it is empty, Stampa shows the report
// itself.
frmOvlascenja::PrijemIzvestaja& prijem()
{
    static frmOvlascenja::PrijemIzvestaja p;
    return p;
}

ado::Connection* conBaza()
{
    return db::runState().conBaza;
}

void boja(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Reads the first error left on the connection, so it has to be called straight after the failed
// statement, before another one replaces it. 42S02 is the ODBC state for a missing table and 42P01
// the PostgreSQL one.
bool nemaTabele(ado::Connection& con)
{
    if (con.errors().isEmpty())
        return false;
    const QString s = con.errors().first().sqlState;
    return s == QLatin1String("42S02") || s == QLatin1String("3078") || s == QLatin1String("42P01");
}

} // namespace

frmOvlascenja::frmOvlascenja(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmOvlascenja"));
    // The window deletes itself when closed, so it must be created with new, and pointers to it
    // are not to be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ovlašćenja"));
    auto* l = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* g = new QGridLayout(Picture1);
    for (int i = 0; i < 9; ++i) {
        txt[i] = new QLineEdit(Picture1);
        txt[i]->setObjectName(QStringLiteral("txt_%1").arg(i));
    }
    // Boxes 1 and 5 show the partner's name for the code typed in boxes 0 and 4. The lookup and
    // the leave check rely on the name being one index after its code.
    for (int i : {1, 5}) {
        txt[i]->setReadOnly(true);
        txt[i]->setFocusPolicy(Qt::NoFocus);
        boja(txt[i], kBezFokusa);
    }
    auto combo = [this](const char* ime) {
        auto* c = new QComboBox(Picture1);
        c->setObjectName(QLatin1String(ime));
        return c;
    };
    cboRacun = combo("cboRacun");
    cboRacun2 = combo("cboRacun2");
    // The account boxes accept text that is not in their list, whereas a bank can only be chosen
    // from the list.
    cboRacun->setEditable(true);
    cboRacun2->setEditable(true);
    cboBanka = combo("cboBanka");
    cboBanka2 = combo("cboBanka2");
    auto red = [&](int r, const char* natpis, QWidget* a, QWidget* b = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(natpis), Picture1), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
    };
    red(0, "Broj", txt[8]);
    red(1, "Dužnik", txt[0], txt[1]);
    red(2, "Izdato", txt[2]);
    red(3, "Ovlašćuje povjerioca", txt[4], txt[5]);
    red(4, "Da na teret našeg računa broj", cboRacun, cboBanka);
    red(5, "u korist  računa Povjerioca broj:", cboRacun2, cboBanka2);
    red(6, "Obaveze po osnovu", txt[6]);
    red(7, "Datum dospjeća obaveze", txt[3]);
    red(8, "Iznos", txt[7]);
    g->addWidget(new QLabel(QStringLiteral("Ispostavi nalog za naplatu (obr. br. 2)"), Picture1), 9, 1, 1, 2);
    l->addWidget(Picture1);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    l->addWidget(grid, 1);
    Navigator1 = new RecordNavigator(this);
    Navigator1->setObjectName(QStringLiteral("Navigator1"));
    l->addWidget(Navigator1);

    // textChanged also fires when the text is set by code, so the names follow when another row is
    // shown, not only while the user types.
    connect(txt[0], &QLineEdit::textChanged, this, [this] { partnerPromenjen(0); });
    connect(txt[4], &QLineEdit::textChanged, this, [this] { partnerPromenjen(4); });
    // activated is emitted only for the user's own choice, so the index that pratiRed sets does
    // not write to the recordset.
    connect(cboBanka, &QComboBox::activated, this, [this] { izborBanke(cboBanka, "BankaD"); });
    connect(cboBanka2, &QComboBox::activated, this, [this] { izborBanke(cboBanka2, "BankaP"); });
    connect(Navigator1, &RecordNavigator::afterAction, this, &frmOvlascenja::posleAkcije);
    connect(grid, &DataGrid::headClick, this, &frmOvlascenja::sortiraj);

    // A box whose check fails keeps the focus.
    for (int i : {2, 3}) {
        connect(LeaveCheck::of(txt[i]), &LeaveCheck::validate, this, [this, i](bool* cancel) {
            *cancel = !MojModul::ProcitajUnetiDatum(txt[i]->text()).has_value();
        });
    }
    connect(LeaveCheck::of(txt[7]), &LeaveCheck::validate, this, [this](bool* cancel) {
        *cancel = !MojModul::ProcitajIznos(txt[7]->text().trimmed()).has_value();
    });
    for (int i : {0, 4}) {
        // A partner code counts as valid when partnerPromenjen has found a name for it, so an
        // empty name box keeps the focus on the code.
        connect(LeaveCheck::of(txt[i]), &LeaveCheck::validate, this,
                [this, i](bool* cancel) { *cancel = txt[i + 1]->text().isEmpty(); });
    }
    // Runs after the boxes are created, because the search covers only the children that exist at
    // this moment. A box added later would miss the Enter handling and the focus colours.
    for (QWidget* w : Picture1->findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Members are destroyed before the child widgets, so the grid and the navigator are detached
// first. Otherwise they would be left pointing at a model and a recordset that no longer exist.
frmOvlascenja::~frmOvlascenja()
{
    if (grid)
        grid->setModel(nullptr);
    if (Navigator1)
        Navigator1->setRecordset(nullptr);
}

void frmOvlascenja::postaviPrijemIzvestaja(PrijemIzvestaja p)
{
    prijem() = std::move(p);
}

bool frmOvlascenja::Prikaz()
{
    MojModul::PostaviFontForme(this);
    QString why;
    m_partner = master::Partner::napravi(&why);
    if (!otvoriPodatke()) {
        MojModul::PrikaziPoruku(QStringLiteral("Greska kod otvaranja podataka."), 0);
        // Because of the delete-on-close attribute this also disposes of the window, so after a
        // false result the caller must drop its pointer.
        close();
        return false;
    }
    show();
    return true;
}

// Opens the joined list and puts it into rs0 only on success, so a failed attempt leaves no
// half-open recordset behind and the call can be repeated.
bool frmOvlascenja::otvoriListu()
{
    ado::Connection* con = conBaza();
    if (!con)
        return false;
    auto rs = std::make_unique<ado::Recordset>();
    // The query joins five table instances, and naming the unique table limits inserts, updates
    // and deletes to Ovlascenja.
    rs->setUniqueTable(QStringLiteral("Ovlascenja"));
    // Re-reads a single row by its key through the same joins, so the bank and partner names are
    // fetched along with the row's own columns.
    rs->setResyncCommand(kUpit + QStringLiteral(" WHERE Ovlascenja.IDOvlascenja = ?"));
    rs->setUpdateResync(15);
    if (!rs->open(kUpit + QStringLiteral(" ORDER BY Ovlascenja.Broj"), *con, ado::CursorType::Static,
                  ado::LockType::Optimistic))
        return false;
    rs0 = std::move(rs);
    return true;
}

bool frmOvlascenja::otvoriPodatke()
{
    ado::Connection* con = conBaza();
    if (!con)
        return false;
    if (!otvoriListu()) {
        // An older database without the register gets it now, once.
        if (!nemaTabele(*con) || !db::createTableIfMissing(*con, db::templates::ovlascenjaTable()) || !otvoriListu())
            return false;
    }
    // The bank lists have to be filled before the first call of pratiRed, which looks up a bank by
    // the id stored with each item.
    napuniBanke();
    connect(rs0.get(), &ado::Recordset::moveComplete, this, [this] { pratiRed(); });
    Navigator1->setKeyColumn(QStringLiteral("IDOvlascenja"));
    Navigator1->bindControl(txt[8], QStringLiteral("Broj"));
    Navigator1->bindControl(txt[0], QStringLiteral("Duznik"));
    Navigator1->bindControl(txt[2], QStringLiteral("DatumIzd"));
    Navigator1->bindControl(txt[3], QStringLiteral("Dospece"));
    Navigator1->bindControl(txt[4], QStringLiteral("Povjerilac"));
    Navigator1->bindControl(txt[6], QStringLiteral("Opis"));
    Navigator1->bindControl(txt[7], QStringLiteral("Iznos"));
    Navigator1->bindControl(cboRacun, QStringLiteral("RacunD"));
    Navigator1->bindControl(cboRacun2, QStringLiteral("RacunP"));
    Navigator1->setRecordset(rs0.get());
    Navigator1->setFormMode(RecordNavigator::BrowseMode);
    m_model = std::make_unique<ado::RecordsetModel>(rs0.get());
    // The columns are cleared after the model is set and then built from the table below, so only
    // the fields listed there are shown.
    grid->setModel(m_model.get());
    grid->clearColumns();
    // Caption and field name. "Naziv" appears twice: NazivFirme belongs to the debtor and
    // NazivFirme1 to the creditor, from the second join of the partners.
    const char* kolone[][2] = {{"Broj", "Broj"},          {"Dužnik", "Duznik"},       {"Naziv", "NazivFirme"},
                               {"Izdato", "DatumIzd"},    {"Povjerilac", "Povjerilac"}, {"Naziv", "NazivFirme1"},
                               {"Dospeće", "Dospece"},    {"Iznos", "Iznos"},         {"Opis", "Opis"}};
    for (const auto& k : kolone) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
        if (QLatin1String(k[1]) == QLatin1String("Iznos"))
            c->setNumberFormat(QStringLiteral("#,##0.00"));
        else if (QLatin1String(k[1]) == QLatin1String("DatumIzd") || QLatin1String(k[1]) == QLatin1String("Dospece"))
            c->setNumberFormat(QStringLiteral("dd.MM.yyyy"));
    }
    // The grid is only for browsing; changes go through the boxes and the navigator.
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    // The list was opened before moveComplete was connected, so the first row has to be shown by a
    // direct call.
    pratiRed();
    return true;
}

void frmOvlascenja::napuniBanke()
{
    cboBanka->clear();
    cboBanka2->clear();
    QSqlQuery q;
    if (!conBaza()->select(q, QStringLiteral("SELECT * FROM Banke")))
        return;
    while (q.next()) {
        const QString naziv = q.value(QStringLiteral("NazivBanke")).toString();
        const QVariant id = q.value(QStringLiteral("IDBanke"));
        // The id is stored as the item's data, where PostaviBanku finds it and izborBanke takes it
        // for saving.
        cboBanka->addItem(naziv, id);
        cboBanka2->addItem(naziv, id);
    }
}

// Gives the position of a bank id in the list. A null id and an id that is not listed both give 0,
// so the result alone does not tell them from a match on the first bank.
int frmOvlascenja::PostaviBanku(QComboBox* cb, const QVariant& lSifra)
{
    if (!lSifra.isNull() && lSifra.isValid()) {
        for (int i = 0; i < cb->count(); ++i)
            if (cb->itemData(i).toLongLong() == lSifra.toLongLong())
                return i;
    }
    return 0;
}

// Brings the combo boxes in line with the current row. It leaves at once when there is no row, for
// instance in an empty register, since there would be no values to read.
void frmOvlascenja::pratiRed()
{
    if (!rs0 || rs0->bof() || rs0->eof())
        return;
    const QString racun = MojModul::NzTekst(rs0->value(QStringLiteral("RacunD")));
    // Clearing an editable combo box also wipes its text, so the account is set afterwards. The
    // list stays empty until the box gets the focus, which saves queries while the user moves
    // through the rows.
    cboRacun->clear();
    cboRacun2->clear();
    cboRacun->setEditText(racun);
    cboRacun2->setEditText(MojModul::NzTekst(rs0->value(QStringLiteral("RacunP"))));
    cboBanka->setCurrentIndex(PostaviBanku(cboBanka, rs0->value(QStringLiteral("BankaD"))));
    cboBanka2->setCurrentIndex(PostaviBanku(cboBanka2, rs0->value(QStringLiteral("BankaP"))));
}

// Offers the partner's accounts while keeping what the box already holds. With main account A and
// register entries A and B the list becomes A, B, since an account already present is not added
// again.
void frmOvlascenja::napuniRacune(QComboBox* cb, const QString& partner)
{
    const QString pamti = cb->currentText();
    cb->clear();
    QStringList racuni;
    QSqlQuery q;
    // The partner's main account, then those kept in the account register.
    if (!partner.trimmed().isEmpty()) {
        if (conBaza()->select(q, QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = ?"), {partner})
            && q.next()) {
            const QString r = MojModul::NzTekst(q.value(0));
            if (!r.trimmed().isEmpty())
                racuni << r;
        }
        // Releases the first result before the second query is run.
        q.finish();
        QSqlQuery z;
        if (conBaza()->select(z, QStringLiteral("SELECT ZiroRacun FROM ZiroR WHERE Partner = ? ORDER BY IDBanke"),
                              {partner})) {
            while (z.next()) {
                const QString r = MojModul::NzTekst(z.value(0));
                if (!r.trimmed().isEmpty() && !racuni.contains(r))
                    racuni << r;
            }
        }
    }
    cb->addItems(racuni);
    // Adding items to an emptied list selects the first one, so the remembered text has to be put
    // back. An empty box takes the first account instead, which is the main one if the partner has
    // it; text that is not in the list is kept as typed.
    if (racuni.isEmpty()) {
        cb->setEditText(pamti);
    } else if (pamti.trimmed().isEmpty()) {
        cb->setCurrentIndex(0);
    } else {
        const int i = int(racuni.indexOf(pamti));
        if (i >= 0)
            cb->setCurrentIndex(i);
        else
            cb->setEditText(pamti);
    }
}

void frmOvlascenja::partnerPromenjen(int kutija)
{
    // Without the partner object no name can be looked up, so the old one is cleared rather than
    // left beside a different code.
    if (!m_partner) {
        txt[kutija + 1]->clear();
        return;
    }
    m_partner->setPartner(txt[kutija]->text());
    txt[kutija + 1]->setText(m_partner->NazivPartnera());
}

void frmOvlascenja::izborBanke(QComboBox* cb, const char* kolona)
{
    // While browsing, a choice in the list is not stored; only entry mode may change the row.
    if (!rs0 || Navigator1->formMode() != RecordNavigator::EntryMode || cb->currentIndex() < 0)
        return;
    rs0->setValue(QLatin1String(kolona), cb->currentData());
}

void frmOvlascenja::posleAkcije(int akcija)
{
    // The grid is hidden and disabled during entry, so the user cannot move to another row through
    // it while one is being edited.
    const bool pregled = Navigator1->formMode() != RecordNavigator::EntryMode;
    grid->setEnabled(pregled);
    grid->setVisible(pregled);
    if (akcija == RecordNavigator::Print)
        Stampa();
}

void frmOvlascenja::sortiraj(int kolona)
{
    if (!rs0 || !grid->column(kolona))
        return;
    // Sorts the shared recordset by the field behind the clicked header, so the navigator steps
    // through the rows in the new order as well.
    rs0->setSort(grid->column(kolona)->dataField());
}

void frmOvlascenja::Stampa()
{
    // Has to be paired with the restore at the end; an early return in between would leave the
    // wait cursor on for the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool imaRed = rs0 && rs0->isOpen() && !rs0->bof() && !rs0->eof();
    // Without a current row the id is -1 and the filter reads IDOvlascenja=-1. With row 12 it
    // reads IDOvlascenja=12, so the report gets that one authorisation.
    const qint64 id = imaRed ? rs0->value(QStringLiteral("IDOvlascenja")).toLongLong() : -1;
    auto* r = new reports::frmIzvestaji;
    r->NaslovDokumenta = QStringLiteral("Ovlascenja");
    // A clone has its own position and filter, so restricting it to one row leaves the window's
    // list as it is. It is destroyed when this method returns.
    std::unique_ptr<ado::Recordset> kopija = rs0 ? rs0->clone() : nullptr;
    const QString filter = QStringLiteral("IDOvlascenja=") + QString::number(id);
    if (prijem())
        prijem()(*r, QStringLiteral("Ovlascenja"), kopija.get(), filter, QStringLiteral("Finansijsko.xml"));
    else
        r->Prikaz(QStringLiteral("Ovlascenja"), kopija.get(), filter, QStringLiteral("Finansijsko.xml"), false);
    if (!imaRed && app::statusPanel())
        app::statusPanel()->setText(QStringLiteral("Nema podataka za prikaz"));
    r->otpusti();
    QGuiApplication::restoreOverrideCursor();
}

bool frmOvlascenja::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // Enter moves on as Tab does, through the box's leave check.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            // sendEvent delivers at once, so an event on the stack is enough. The Tab passes
            // through this filter too, but it is not Enter and goes on to the box.
            QCoreApplication::sendEvent(w, &tab);
            // The Enter itself stops here, so the box does not handle it in addition to the Tab.
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        // Read-only boxes are skipped, which keeps the colour they were given in the constructor.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly()) {
            e->selectAll();
            boja(e, kFokus);
        }
        // The accounts are loaded only now, from the partner code that stands in the box at this
        // moment, so a partner changed just before is taken into account.
        if (w == cboRacun)
            napuniRacune(cboRacun, txt[0]->text());
        else if (w == cboRacun2)
            napuniRacune(cboRacun2, txt[4]->text());
        break;
    case QEvent::FocusOut:
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            boja(e, kBezFokusa);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::banking
