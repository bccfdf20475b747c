/*
 * Builds and runs the editor of the discount rules in Rabati: a grid of rules, a partner filter
 * above it and an entry panel for one rule. Prikaz checks the rights, has ucitaj open the form's
 * own connection and otvoriListu open the joined list, then creates a clsRabati to bring the table
 * up to date before showing the form. The current row of m_rs is what the actions work on:
 * comAkcija_Click deletes it or copies it into the panel, and comOk_Click writes the panel back in
 * a transaction. Leaving a box goes through eventFilter, which runs the box's Validate first and
 * its LostFocus only when that succeeds.
 */
#include "invoicing/discounts/frmRabati.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/OpenConnection.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "invoicing/discounts/RabatiTabela.h"
#include "invoicing/discounts/clsRabati.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridFilter.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace {

// The category is joined on its level too: the tree keeps every level's
// numbers in one table, and only level 4 names discount categories.
const char* const kLista =
    "SELECT Rabati.*, Partneri.NazivFirme, Artikli.NazivArtikla, kateg.Ime AS ImeKategorije FROM Rabati "
    "LEFT JOIN Partneri ON Rabati.Partner = Partneri.Partner LEFT JOIN Artikli ON Rabati.Sifra = Artikli.Sifra "
    "LEFT JOIN Kategorije kateg ON Rabati.Kategorija = kateg.Kategorija AND kateg.Nivo = 4";

const char* const kSviKupciAkcija = "*** Svi kupci / Akcija ***";

// Decides in FilterChange which columns are filtered by the start of their text; a column that is
// neither text nor date is compared as a number.
bool jeTekst(int tip)
{
    using T = ado::DataType;
    return tip == int(T::VarWChar) || tip == int(T::VarChar) || tip == int(T::Char) || tip == int(T::WChar)
           || tip == int(T::LongVarChar) || tip == int(T::LongVarWChar);
}

bool jeDatum(int tip)
{
    using T = ado::DataType;
    return tip == int(T::Date) || tip == int(T::DBDate) || tip == int(T::DBTimeStamp);
}

// Text that is no date gives an invalid QDate instead of an error, so callers test isValid() and
// treat blank and unreadable text alike.
QDate procitajDatum(const QString& tekst)
{
    const auto d = MojModul::ProcitajDatum(tekst.trimmed());
    return d ? d->date() : QDate();
}

QString formatDatuma()
{
    return app::opcije().FormatDatuma;
}

// A null that still has the type int, stored in Kategorija or Sifra when the rule does not name
// one. It has to be null and not 0, because clsRabati::nadji skips nulls but would compare a 0
// with the value it looks for.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

} // namespace

frmRabati::frmRabati(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRabati"));
    setWindowTitle(QStringLiteral("Rabati"));
    // Closing the form also deletes it, so it must be created with new and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    // Every text box made here gets the form as its event filter. Without that a box would lose
    // its Enter, Escape, F3 and F4 handling and the checks made when it is left.
    auto tekst = [this](const char* ime, QWidget* roditelj) {
        auto* e = new QLineEdit(roditelj);
        e->setObjectName(QLatin1String(ime));
        e->installEventFilter(this);
        return e;
    };
    auto labela = [](const char* ime, const QString& t, QWidget* roditelj) {
        auto* l = new QLabel(t, roditelj);
        l->setObjectName(QLatin1String(ime));
        return l;
    };
    auto dugme = [](const char* ime, const QString& t, QWidget* roditelj) {
        auto* b = new QPushButton(t, roditelj);
        b->setObjectName(QLatin1String(ime));
        return b;
    };

    // The top bar: partner filter and the actions.
    pic1 = new QWidget(this);
    pic1->setObjectName(QStringLiteral("pic1"));
    auto* gore = new QHBoxLayout(pic1);
    gore->addWidget(labela("Label1", QStringLiteral("Partner"), pic1));
    txtPar = tekst("txtPar", pic1);
    gore->addWidget(txtPar);
    labPar = labela("labPar", QStringLiteral(" -"), pic1);
    gore->addWidget(labPar, 1);
    // The position in this array is the action number handed to comAkcija_Click: 0 enters a rule,
    // 1 changes the current one, 2 deletes it. Reordering the buttons changes what they do.
    const char* akcije[3] = {"comAkcija_0", "comAkcija_1", "comAkcija_2"};
    const QString natpisi[3] = {QStringLiteral("&Unos"), QStringLiteral("&Izmjena"), QStringLiteral("&Brisi")};
    for (int i = 0; i < 3; ++i) {
        comAkcija[i] = dugme(akcije[i], natpisi[i], pic1);
        gore->addWidget(comAkcija[i]);
        connect(comAkcija[i], &QPushButton::clicked, this, [this, i] { comAkcija_Click(i); });
    }
    comPlus = dugme("comPlus", QStringLiteral("<"), pic1);
    gore->addWidget(comPlus);
    chkArtikli = new QCheckBox(QStringLiteral("Prikaz Artikala"), pic1);
    chkArtikli->setObjectName(QStringLiteral("chkArtikli"));
    gore->addWidget(chkArtikli);

    // The entry panel.
    picUnos = new QWidget(this);
    picUnos->setObjectName(QStringLiteral("picUnos"));
    auto* unos = new QVBoxLayout(picUnos);
    Frame1 = new QGroupBox(QStringLiteral(" UNOS RABATA  "), picUnos);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    unos->addWidget(Frame1);
    auto* polja = new QGridLayout(Frame1);
    txtPar2 = tekst("txtPar2", Frame1);
    LabPar2 = labela("LabPar2", QString(), Frame1);
    polja->addWidget(new QLabel(QStringLiteral("Kupac"), Frame1), 0, 0);
    polja->addWidget(txtPar2, 0, 1);
    polja->addWidget(LabPar2, 0, 2);
    txtKateg = tekst("txtKateg", Frame1);
    cboKateg = new QComboBox(Frame1);
    cboKateg->setObjectName(QStringLiteral("cboKateg"));
    // The combo box needs the filter too: when it loses focus, the chosen category's number is
    // copied to txtKateg.
    cboKateg->installEventFilter(this);
    polja->addWidget(new QLabel(QStringLiteral("Kategorija"), Frame1), 1, 0);
    polja->addWidget(txtKateg, 1, 1);
    polja->addWidget(cboKateg, 1, 2);
    txtArt = tekst("txtArt", Frame1);
    labArt = labela("labArt", QString(), Frame1);
    polja->addWidget(new QLabel(QStringLiteral("Artikal"), Frame1), 2, 0);
    polja->addWidget(txtArt, 2, 1);
    polja->addWidget(labArt, 2, 2);
    txtDatum[0] = tekst("txtDatum_0", Frame1);
    txtDatum[1] = tekst("txtDatum_1", Frame1);
    polja->addWidget(new QLabel(QStringLiteral("Datum od kojeg vrijedi rabat"), Frame1), 3, 0);
    polja->addWidget(txtDatum[0], 3, 1);
    polja->addWidget(new QLabel(QStringLiteral("Datum do kojeg vrijedi rabat"), Frame1), 4, 0);
    polja->addWidget(txtDatum[1], 4, 1);
    txtRabat0 = tekst("txtRabat_0", Frame1);
    // The column the box edits.
    txtRabat0->setProperty("Tag", QStringLiteral("Rabat"));
    polja->addWidget(new QLabel(QStringLiteral("Procenat Rabata"), Frame1), 5, 0);
    polja->addWidget(txtRabat0, 5, 1);
    polja->addWidget(new QLabel(QStringLiteral("%"), Frame1), 5, 2);
    comOk = dugme("comOk", QStringLiteral("&Prihvati"), Frame1);
    comPrekid = dugme("comPrekid", QStringLiteral("&Odustani"), Frame1);
    polja->addWidget(comOk, 6, 1);
    polja->addWidget(comPrekid, 6, 2);
    picUnos->hide();

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setFilterBar(true);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);

    auto* dole = new QHBoxLayout;
    dole->addStretch(1);
    comExit = dugme("comExit", QStringLiteral("&Zatvori"), this);
    dole->addWidget(comExit);

    auto* l = new QVBoxLayout(this);
    l->addWidget(pic1);
    l->addWidget(picUnos);
    l->addWidget(grid, 1);
    l->addLayout(dole);

    connect(comOk, &QPushButton::clicked, this, [this] { comOk_Click(); });
    connect(comPrekid, &QPushButton::clicked, this, &frmRabati::comPrekid_Click);
    connect(comPlus, &QPushButton::clicked, this, &frmRabati::comPlus_Click);
    connect(chkArtikli, &QCheckBox::clicked, this, &frmRabati::chkArtikli_Click);
    connect(comExit, &QPushButton::clicked, this, &QWidget::close);
    // The column in the signal is ignored because FilterChange rebuilds the whole condition from
    // the filter texts of all columns.
    connect(grid, &DataGrid::filterChanged, this, [this](int) { FilterChange(); });
    // textEdited fires for the user's typing and not for setText, so filling txtKateg from the
    // code does not search the list again. Emptying the box sets index -1, which comOk_Click
    // treats like the blank entry at 0; text with no match leaves the earlier choice standing.
    connect(txtKateg, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.isEmpty()) {
            cboKateg->setCurrentIndex(-1);
            return;
        }
        const int i = SearchModule::TraziUListi(cboKateg, t, -1, false);
        if (i >= 0)
            cboKateg->setCurrentIndex(i);
    });
}

frmRabati::~frmRabati()
{
    // The grid is a child widget and is destroyed by the QWidget base, after the members m_model
    // and m_rs are gone. Detaching the model here keeps the grid from using it in between.
    grid->setModel(nullptr);
}

// Superusers skip both checks. Other users are turned away when proveraPrava fails, but one who
// lacks the right to RabatnaPolitika gets the message and then the form for reading only: no grid
// edits and no action buttons.
bool frmRabati::Prikaz(const QString& sPart)
{
    if (!app::prava().PravoSuperuser) {
        // Without the security component nobody but the superuser comes in.
        if (!app::proveraPrava())
            return false;
        if (!app::imaPravo(QStringLiteral("RabatnaPolitika"), 2)) {
            MojModul::PrikaziPoruku(QStringLiteral("Žao mi je nijeste ovlašćeni da pristupate rabatnoj politici. "
                                                   "Obratite se administratoru sistema ili Direktoru komercijale"),
                                    MsgCritical);
            m_samoCitanje = true;
        }
    }
    // Must run before the lookup below is created. ucitaj can create a missing Rabati, whereas the
    // clsRabati constructor leaves bRabati false when the table is not there, and the form would
    // then not be shown.
    ucitaj();
    grid->setAllowUpdate(!m_samoCitanje);
    for (QPushButton* b : comAkcija)
        b->setVisible(!m_samoCitanje);
    // The lookup's creation brings an older table up to date.
    m_rabati = std::make_unique<clsRabati>();
    if (!m_rabati->bRabati) {
        const QString tel = db::supportPhone();
        showMessage(QStringLiteral("Nije moguće definisati rabatnu politiku. Obratite se službi podrške")
                        + (tel.isEmpty() ? QStringLiteral(".") : QStringLiteral(" na telefon ") + tel + u'.'),
                    MsgCritical);
        return false;
    }
    // The filter itself follows when the box is left.
    txtPar->setText(sPart);
    app::prikaziFormu(this);
    return true;
}

// The rules are opened on a connection of the form's own, which later carries the transaction of
// comOk_Click; the categories are read through the shared working connection. The wait cursor is a
// stack in Qt, so each way out after setOverrideCursor has to restore it exactly once.
bool frmRabati::ucitaj()
{
    picUnos->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_con = std::make_unique<ado::Connection>();
    if (!app::openWithCredentials(*m_con, db::runState().KonekcijaBaze)) {
        QApplication::restoreOverrideCursor();
        MojModul::PrijaviGresku(QStringLiteral("Rabati.OPEN"), 0, m_con->lastErrorText(), true, true, m_con.get());
        return false;
    }
    cboKateg->clear();
    // The blank entry takes index 0, so real categories start at 1 and an index of 0 or less means
    // that no category is chosen. Its data of -1 is never stored.
    cboKateg->addItem(QStringLiteral("  "), -1);
    if (ado::Connection* baza = db::runState().conBaza) {
        m_kategorije = std::make_unique<ado::Recordset>();
        if (m_kategorije->open(QStringLiteral("SELECT * FROM Kategorije WHERE Nivo = 4 ORDER BY Kategorija"), *baza))
            for (; !m_kategorije->eof(); m_kategorije->moveNext()) {
                const int k = MojModul::NzCeo(m_kategorije->value(QStringLiteral("Kategorija")));
                // The number is padded to four digits in the text and kept as an int in the item's
                // data: category 12 reads "0012 " followed by its name, and findData(12) finds it.
                cboKateg->addItem(QStringLiteral("%1 ").arg(k, 4, 10, QLatin1Char('0'))
                                      + MojModul::NzTekst(m_kategorije->value(QStringLiteral("Ime"))),
                                  k);
            }
        else
            baza->clearErrors();
    }
    const bool ok = otvoriListu();
    QApplication::restoreOverrideCursor();
    return ok;
}

// Tries at most twice. If the first opening fails because Rabati is missing, the table is created
// and the opening repeated; another kind of error, a failed creation or a second failure ends the
// loop and is reported.
bool frmRabati::otvoriListu()
{
    for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
        auto rs = std::make_unique<ado::Recordset>();
        // After an update the row is read again from the database, so the joined partner, item and
        // category names follow the codes just stored.
        rs->setUpdateResync(ado::ResyncAll);
        if (rs->open(QLatin1String(kLista) + QStringLiteral(" ORDER BY Rabati.Id"), *m_con, ado::CursorType::Static,
                     ado::LockType::Optimistic)) {
            // The list joins four tables. Naming Rabati as the unique table keeps a delete or
            // update from reaching the partner, item and category tables.
            rs->setUniqueTable(QStringLiteral("Rabati"));
            // Reads one row again by its Id. kLista ends without WHERE or ORDER BY so that this
            // clause and the one used for opening can both be appended to it; its column list must
            // stay common to the two.
            rs->setResyncCommand(QLatin1String(kLista) + QStringLiteral(" WHERE Rabati.Id = ?"));
            m_rs = std::move(rs);
            vezi();
            return true;
        }
        if (pokusaj > 0 || m_con->lastErrorKind() != ado::ErrorKind::MissingTable)
            break;
        // The first opening on this database: the rules table is made here.
        m_con->clearErrors();
        if (!napraviRabati(*m_con))
            break;
    }
    MojModul::PrijaviGresku(QStringLiteral("Rabati.OPEN"), 0, m_con->lastErrorText(), true, true,
                            m_con->errors().isEmpty() ? nullptr : m_con.get());
    return false;
}

// Takes the old model off the grid before replacing it, since the assignment to m_model destroys
// the old one. Columns are rebuilt from the table below each time.
void frmRabati::vezi()
{
    grid->setModel(nullptr);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs.get());
    grid->setModel(m_model.get());
    grid->clearColumns();
    struct Kolona
    {
        const char* naslov;
        const char* polje;
        const char* format;
    };
    // The order of these entries is a contract: other methods hide and show columns by number,
    // with 0 and 1 for the partner, 2 for the discount, 5 for the category name, 6 and 7 for the
    // item. Inserting an entry means changing those numbers as well.
    const Kolona kolone[] = {
        {"Partner", "Partner", ""},         {"Naziv partnera", "NazivFirme", ""}, {"Rabat %", "Rabat", ""},
        {"RabatEx", "RabatEx", "0.00"},     {"Kategorija", "Kategorija", ""},     {"Ime Kategorije", "ImeKategorije", ""},
        {"Sifra", "Sifra", ""},             {"Naziv artikla", "NazivArtikla", ""}, {"Vazi od", "Datum1", "Short Date"},
        {"Vazi do", "Datum2", "Short Date"},
    };
    for (const Kolona& k : kolone) {
        DataGridColumn* c = grid->addColumn(QString::fromUtf8(k.naslov), QLatin1String(k.polje));
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
        // The names come from the other tables: nothing to type there.
        if (c->dataField() == QLatin1String("NazivFirme") || c->dataField() == QLatin1String("ImeKategorije")
            || c->dataField() == QLatin1String("NazivArtikla") || c->dataField() == QLatin1String("Id"))
            c->setLocked(true);
    }
    // Can be called only now, because it addresses columns 6 and 7, which have to exist.
    chkArtikli_Click();
    const bool filtrirano = !txtPar->text().trimmed().isEmpty();
    grid->column(0)->setVisible(!filtrirano);
    grid->column(1)->setVisible(!filtrirano);
}

// ---- column views and filters ---------------------------------------------------

void frmRabati::chkArtikli_Click()
{
    const bool prikazi = chkArtikli->isChecked();
    grid->column(6)->setVisible(prikazi);
    grid->column(7)->setVisible(prikazi);
}

void frmRabati::comPlus_Click()
{
    m_puniPrikaz = !m_puniPrikaz;
    for (int i : {0, 1, 2, 5, 6})
        grid->column(i)->setVisible(m_puniPrikaz);
    comPlus->setText(m_puniPrikaz ? QStringLiteral("<") : QStringLiteral(">"));
}

// With one partner chosen, the code and name would be the same in all rows, so both columns are
// hidden; an empty code removes the filter and brings them back.
void frmRabati::filtrirajPartnera(const QString& sifra)
{
    if (!m_rs)
        return;
    if (sifra.isEmpty()) {
        m_rs->clearFilter();
        grid->column(0)->setVisible(true);
        grid->column(1)->setVisible(true);
        grid->setCurrentColumn(0);
        return;
    }
    // The prefix grid:: means the namespace although the form has a member called grid: C++
    // ignores variables when it looks up a name before "::".
    m_rs->setFilter(QStringLiteral("Partner = ") + grid::kriterijumTekst(sifra));
    grid->column(0)->setVisible(false);
    grid->column(1)->setVisible(false);
}

// Joins one condition per filled column with AND. For example "Pe" under the partner name and 12
// under the discount give [NazivFirme] LIKE 'Pe*' AND [Rabat]=12. One text that does not fit its
// column's type stops the loop, and then all filter texts are dropped instead of applying the
// rest.
void frmRabati::FilterChange()
{
    if (!m_rs)
        return;
    // Remembered so that the user is put back in the column being typed in after the filter has
    // been changed.
    const int kolona = grid->currentColumn();
    QStringList uslovi;
    bool ok = true;
    for (int i = 0; i < grid->columnCount() && ok; ++i) {
        const DataGridColumn* c = grid->column(i);
        const QString t = c->filterText().trimmed();
        if (t.isEmpty())
            continue;
        const ado::Field f = m_rs->field(c->dataField());
        // The text is placed between single quotes in the criterion, so an apostrophe would end
        // the literal early; such a text is refused, as is a column the recordset does not have.
        if (!f.isValid() || t.contains(QLatin1Char('\''))) {
            ok = false;
            break;
        }
        const QString polje = QLatin1Char('[') + c->dataField() + QLatin1Char(']');
        if (jeTekst(f.type())) {
            uslovi << polje + QStringLiteral(" LIKE '") + t + QStringLiteral("*'");
        } else if (jeDatum(f.type())) {
            const QDate d = grid::procitajDatum(t);
            ok = d.isValid();
            uslovi << polje + QStringLiteral("=") + grid::kriterijumDatum(d);
        } else {
            bool broj = false;
            t.toDouble(&broj);
            ok = broj;
            uslovi << polje + QStringLiteral("=") + t;
        }
    }
    if (ok && uslovi.isEmpty())
        m_rs->clearFilter();
    else if (ok)
        ok = m_rs->setFilter(uslovi.join(QStringLiteral(" AND ")));
    if (!ok) {
        // A filter that cannot be applied: every filter text goes and all rows show.
        grid->clearFilterTexts();
        m_rs->clearFilter();
    }
    grid->setCurrentColumn(kolona);
}

// ---- the partner filter box --------------------------------------------------------

QString frmRabati::nazivPartnera(const QString& sifra) const
{
    // Uses the program's shared partner object, created on first need. Although the method is
    // const, it leaves that object set to the requested code. An empty answer is what the Validate
    // methods take as an unknown partner.
    master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
    if (!p)
        return QString();
    p->setPartner(sifra);
    return p->NazivPartnera();
}

// False makes eventFilter return the focus to the box. An empty box and the code for all customers
// are accepted without a lookup. For that code the panel's customer box is also locked, and it is
// unlocked when another code is entered.
bool frmRabati::txtPar_Validate()
{
    const QString t = txtPar->text();
    if (t.isEmpty())
        return true;
    if (t == sviKupci()) {
        txtPar2->setEnabled(false);
        LabPar2->setText(QStringLiteral("*** Svi kupci  ***"));
        return true;
    }
    txtPar2->setEnabled(true);
    const QString naziv = nazivPartnera(t);
    if (naziv.isEmpty())
        return false;
    m_nazivPartnera = naziv;
    return true;
}

// Shows the name that txtPar_Validate has just stored, so for a customer's code it must run after
// it. Escape calls it directly, which works because the box is empty by then and no name is
// needed.
void frmRabati::txtPar_LostFocus()
{
    const QString t = txtPar->text();
    if (t.isEmpty())
        labPar->setText(QStringLiteral("Svi kupci"));
    else if (t == sviKupci())
        labPar->setText(QStringLiteral("*** Svi Kupci ***"));
    else
        labPar->setText(m_nazivPartnera);
    filtrirajPartnera(t);
}

bool frmRabati::txtPar2_Validate()
{
    const QString t = txtPar2->text();
    if (t.isEmpty() || t == sviKupci())
        return true;
    const QString naziv = nazivPartnera(t);
    if (naziv.isEmpty())
        return false;
    m_nazivPartnera2 = naziv;
    return true;
}

// Looks the name up again instead of using m_nazivPartnera2, because comAkcija_Click calls it
// straight after filling the box, with no validation before it.
void frmRabati::txtPar2_LostFocus()
{
    const QString t = txtPar2->text();
    if (t.isEmpty())
        LabPar2->clear();
    else if (t == sviKupci())
        LabPar2->setText(QLatin1String(kSviKupciAkcija));
    else
        LabPar2->setText(nazivPartnera(t));
}

// ---- the item box ---------------------------------------------------------------------

bool frmRabati::nazivArtikla(const QString& sifra, QString& naziv) const
{
    bool broj = false;
    // Text that is not a whole number is refused before any search, so only a number ever reaches
    // the find criterion.
    const int id = sifra.trimmed().toInt(&broj);
    if (!broj)
        return false;
    // The shared item list when it is loaded, else the same rows from the table.
    if (master::clsArtikal* a = master::cArtikal(); a && a->Recordset() && a->Recordset()->isOpen()) {
        ado::Recordset* rs = a->Recordset();
        // A find searches from the current row on, so the search starts at the first row. This
        // moves the current row of the shared item list, not just of a copy.
        rs->moveFirst();
        if (!rs->find(QStringLiteral("Sifra=") + QString::number(id)) || rs->eof())
            return false;
        naziv = MojModul::NzTekst(rs->value(QStringLiteral("NazivArtikla")));
        return true;
    }
    ado::Connection* baza = db::runState().conBaza;
    if (!baza)
        return false;
    const QVariant v = baza->scalar(
        QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = ? AND Status <> 0"), {id});
    // An invalid value means no such row or a failed query; the shared connection's errors are
    // cleared so that they are not taken for those of a later call.
    if (!v.isValid()) {
        baza->clearErrors();
        return false;
    }
    naziv = MojModul::NzTekst(v);
    return true;
}

bool frmRabati::txtArt_Validate()
{
    const QString t = txtArt->text();
    if (t.isEmpty())
        return true;
    // The name goes to a local first, so a refused number leaves m_nazivArtikla as it was.
    QString naziv;
    if (!nazivArtikla(t, naziv))
        return false;
    m_nazivArtikla = naziv;
    return true;
}

void frmRabati::txtArt_F3()
{
    // The program's one stock window, without arguments, waited for: what the
    // user stood on there is the shared item list's current row.
    app::otvoriFormu(QStringLiteral("frmStanje"), {QVariant(), QString(), QVariant()}, true);
    master::clsArtikal* a = master::cArtikal();
    ado::Recordset* rs = a ? a->Recordset() : nullptr;
    // Without a current row, for instance with an empty list, the item box keeps what was typed.
    if (!rs || !rs->isOpen() || rs->bof() || rs->eof())
        return;
    const QVariant id = rs->value(QStringLiteral("Sifra"));
    if (id.isNull())
        return;
    txtArt->setText(QString::number(MojModul::NzCeo(id)));
    m_nazivArtikla = MojModul::NzTekst(rs->value(QStringLiteral("NazivArtikla")));
}

void frmRabati::txtArt_LostFocus()
{
    labArt->setText(txtArt->text().trimmed().isEmpty() ? QString() : m_nazivArtikla);
}

// A blank date passes because comOk_Click supplies a default. A readable one is rewritten in the
// program's date format, so the user sees how it was understood.
bool frmRabati::txtDatum_Validate(int index)
{
    QLineEdit* e = txtDatum[index];
    if (e->text().trimmed().isEmpty())
        return true;
    const QDate d = procitajDatum(e->text());
    if (!d.isValid())
        return false;
    e->setText(d.toString(formatDatuma()));
    return true;
}

// ---- the entry panel ---------------------------------------------------------------------

void frmRabati::ocistiPanel()
{
    cboKateg->setCurrentIndex(0);
    txtPar2->clear();
    if (!txtPar->text().trimmed().isEmpty())
        txtPar2->setText(txtPar->text());
    for (QLabel* l : {LabPar2, labArt})
        l->clear();
    for (QLineEdit* e : {txtArt, txtKateg, txtDatum[0], txtDatum[1], txtRabat0})
        e->clear();
}

void frmRabati::zatvoriPanel()
{
    picUnos->hide();
    pic1->setEnabled(true);
}

void frmRabati::comAkcija_Click(int index)
{
    if (m_samoCitanje || !m_rs)
        return;
    // Kept for comOk_Click, which has no other way to know whether the panel holds a new rule or a
    // change to the current row.
    m_mod = index;
    if (index == 2) {
        if (m_rs->eof() || m_rs->bof() || m_rs->recordCount() == 0) {
            showMessage(QStringLiteral("Nema podataka za brisanje!"));
            return;
        }
        // A refused delete can leave the row pending, so it is cancelled; in both cases the list
        // is then read again.
        if (!m_rs->deleteRow()) {
            MojModul::PrijaviGresku(QStringLiteral("Rabati.Brisi"), 0, m_rs->lastError().description, true, true,
                                    m_con->errors().isEmpty() ? nullptr : m_con.get());
            m_rs->cancelUpdate();
        }
        procitajPonovo();
        return;
    }
    picUnos->show();
    picUnos->raise();
    // While the panel is open, the partner filter and the other actions are out of reach;
    // zatvoriPanel enables them again.
    pic1->setEnabled(false);
    ocistiPanel();
    // A new rule keeps the cleared panel. The same happens for a change when there is no current
    // row; comOk_Click then finds no row to write.
    if (index != 1 || m_rs->eof() || m_rs->bof())
        return;
    const QVariant kategorija = m_rs->value(QStringLiteral("Kategorija"));
    if (!kategorija.isNull()) {
        const int i = cboKateg->findData(MojModul::NzCeo(kategorija));
        if (i >= 0)
            cboKateg->setCurrentIndex(i);
        txtKateg->setText(QString::number(MojModul::NzCeo(kategorija)));
    }
    // Drops the name left from an earlier item, which txtArt_LostFocus would otherwise show for
    // this rule.
    m_nazivArtikla.clear();
    const QVariant sifra = m_rs->value(QStringLiteral("Sifra"));
    if (!sifra.isNull()) {
        txtArt->setText(QString::number(MojModul::NzCeo(sifra)));
        QString naziv;
        if (nazivArtikla(txtArt->text(), naziv)) {
            m_nazivArtikla = naziv;
            labArt->setText(naziv);
        }
    }
    const QVariant partner = m_rs->value(QStringLiteral("Partner"));
    if (!partner.isNull()) {
        txtPar2->setText(partner.toString());
        // Setting the text raises no focus event, so the label is brought up to date by hand.
        txtPar2_LostFocus();
    }
    for (int i = 0; i < 2; ++i) {
        const QDate d = MojModul::NzDatum(m_rs->value(i == 0 ? QStringLiteral("Datum1") : QStringLiteral("Datum2")));
        if (d.isValid())
            txtDatum[i]->setText(d.toString(formatDatuma()));
    }
    // The Tag property names the column the percentage box belongs to. If the recordset has no
    // such field, the box is hidden here and comOk_Click skips it too.
    const QString tag = txtRabat0->property("Tag").toString();
    const bool imaKolonu = !tag.isEmpty() && m_rs->field(tag).isValid();
    txtRabat0->setVisible(imaKolonu);
    if (imaKolonu && !m_rs->value(tag).isNull())
        txtRabat0->setText(MojModul::NzIznos(m_rs->value(tag)).toString(2));
}

// Returns true when the rule is stored and the panel closed. On a failed check or write the panel
// stays open with the typed values, so the user can correct them and accept again.
bool frmRabati::comOk_Click()
{
    if (!m_rs || m_samoCitanje)
        return false;
    if (txtPar2->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Morate unijeti partnera!"), MsgInformation);
        txtPar2->setFocus();
        return false;
    }
    // Both 0, the blank entry, and -1, nothing selected, count as no category; the rule then needs
    // an item.
    const int kat = cboKateg->currentIndex();
    if (kat <= 0 && txtArt->text().trimmed().isEmpty()) {
        showMessage(QStringLiteral("Morate unijeti kategoriju artikala ili artikal na koji se rabat daje!"));
        cboKateg->setFocus();
        return false;
    }
    // A blank or unreadable start becomes 1 January of the current year. In 2025, two blank dates
    // give 1 January to 31 December 2025; a start of 15 March 2023 alone ends on 31 December 2023.
    // Both dates must be filled because the lookup tests the day with BETWEEN, which no null bound
    // can satisfy.
    const QDate od = procitajDatum(txtDatum[0]->text()).isValid() ? procitajDatum(txtDatum[0]->text())
                                                                   : QDate(QDate::currentDate().year(), 1, 1);
    // A rule without an end date runs to the end of its first year.
    const QDate doDana = procitajDatum(txtDatum[1]->text()).isValid() ? procitajDatum(txtDatum[1]->text())
                                                                       : QDate(od.year(), 12, 31);
    bool artBroj = false;
    const int artikal = txtArt->text().trimmed().toInt(&artBroj);

    // Opened before the row is touched, so that a failed update can be undone as a whole. If it
    // does not start, no row is added.
    ado::Transaction t(*m_con);
    bool ok = t.isActive() && (m_mod == 0 ? m_rs->addNew() : !m_rs->eof());
    if (ok) {
        m_rs->setValue(QStringLiteral("Partner"), txtPar2->text().trimmed());
        m_rs->setValue(QStringLiteral("Kategorija"), kat > 0 ? cboKateg->itemData(kat) : nullInt());
        m_rs->setValue(QStringLiteral("Sifra"), artBroj ? QVariant(artikal) : nullInt());
        m_rs->setValue(QStringLiteral("Datum1"), od);
        m_rs->setValue(QStringLiteral("Datum2"), doDana);
        const QString tag = txtRabat0->property("Tag").toString();
        // A comma is accepted as the decimal sign: "12,5" is read as 12.5. An empty or unreadable
        // percentage is stored as 0.
        if (!tag.isEmpty() && m_rs->field(tag).isValid())
            m_rs->setValue(tag, QVariant::fromValue(MojModul::ProcitajIznos(txtRabat0->text().trimmed().replace(u',', u'.'))
                                                        .value_or(Money())));
        ok = m_rs->update() && t.commit();
    }
    if (!ok) {
        // Taken before the rollback and the new reading, which may replace the error texts. The
        // recordset's own message comes first, the connection's serves when that is empty.
        const QString opis = m_rs->lastError().description.isEmpty() ? m_con->lastErrorText()
                                                                      : m_rs->lastError().description;
        t.rollback();
        // The list goes back to what the database holds: no half-made row.
        const QVariant id = m_mod == 1 ? m_rs->value(QStringLiteral("Id")) : QVariant();
        m_rs->cancelUpdate();
        procitajPonovo();
        // Reading again leaves the first row current. As the panel is still open for a change, the
        // rule has to be found again by its Id; otherwise accepting a second time would overwrite
        // a different rule.
        if (id.isValid() && !id.isNull())
            m_rs->find(QStringLiteral("Id = ") + QString::number(id.toLongLong()), 0, ado::SearchDirection::Forward,
                       ado::FindStart::First);
        MojModul::PrijaviGresku(QStringLiteral("Rabati.Upis"), 0, opis, true, true);
        return false;
    }
    zatvoriPanel();
    return true;
}

void frmRabati::procitajPonovo()
{
    // A recordset cannot be queried again while an edit or a new row is pending, so that is given
    // up first.
    if (m_rs->editMode() != ado::EditMode::None)
        m_rs->cancelUpdate();
    m_rs->requery();
}

void frmRabati::comPrekid_Click()
{
    // Nothing has to be undone: the panel's values reach the recordset only in comOk_Click.
    zatvoriPanel();
}

// Steps back one level per key press: first the panel closes, then the partner filter is emptied,
// and only then the form closes. isHidden asks whether the panel itself was hidden, regardless of
// whether the form is on screen.
void frmRabati::Escape()
{
    if (!picUnos->isHidden()) {
        comPrekid_Click();
    } else if (!txtPar->text().isEmpty()) {
        txtPar->clear();
        // Clearing the text does not move the focus, so the label and the filter are reset by this
        // direct call.
        txtPar_LostFocus();
    } else {
        close();
    }
}

// ---- keys and focus ------------------------------------------------------------------------

bool frmRabati::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            Escape();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            MojModul::PosaljiTab();
            return true;
        }
        if (k->key() == Qt::Key_F3 && o == txtArt) {
            txtArt_F3();
            return true;
        }
        if (k->key() == Qt::Key_F4 && (o == txtPar || o == txtPar2)) {
            auto* e2 = static_cast<QLineEdit*>(o);
            master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
            if (p) {
                p->Trazi(e2->text());
                // The box and its stored name change together, and only when the search ended on a
                // partner with a name; otherwise the typed text stays.
                if (!p->NazivPartnera().isEmpty()) {
                    e2->setText(p->partner());
                    (o == txtPar ? m_nazivPartnera : m_nazivPartnera2) = p->NazivPartnera();
                }
            }
            return true;
        }
        // Keys without text, such as the arrows, pass untouched; the others must be accepted by
        // the number filter.
        if (o == txtRabat0 && !k->text().isEmpty()) {
            int znak = k->text().at(0).unicode();
            if (!MojModul::FiltrirajBrojeve(znak))
                return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Opening a popup or switching to another window is not leaving the box, so nothing is
        // checked and the user is not held back by half-typed input.
        const auto razlog = static_cast<QFocusEvent*>(e)->reason();
        if (razlog == Qt::PopupFocusReason || razlog == Qt::ActiveWindowFocusReason)
            return QWidget::eventFilter(o, e);
        // Null for the combo box, which has no check that could fail.
        auto* edit = qobject_cast<QLineEdit*>(o);
        bool ok = true;
        if (o == txtPar) {
            ok = txtPar_Validate();
            if (ok)
                txtPar_LostFocus();
        } else if (o == txtPar2) {
            ok = txtPar2_Validate();
            if (ok)
                txtPar2_LostFocus();
        } else if (o == txtArt) {
            ok = txtArt_Validate();
            if (ok)
                txtArt_LostFocus();
        } else if (o == txtDatum[0] || o == txtDatum[1]) {
            ok = txtDatum_Validate(o == txtDatum[0] ? 0 : 1);
        } else if (o == cboKateg && cboKateg->currentIndex() > 0) {
            // Indexes above 0 only, so the blank entry's -1 never appears in the number box.
            txtKateg->setText(cboKateg->currentData().toString());
        }
        // At this moment Qt is still moving the focus to the next widget and would override a
        // direct setFocus. The queued call runs after that, and is dropped if the box has been
        // destroyed meanwhile.
        if (!ok && edit)
            QMetaObject::invokeMethod(edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(o, e);
}

// Gives Escape and Enter the same meaning when the key comes from a widget without the event
// filter, such as a button that did not use it itself.
void frmRabati::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Escape();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vrk::invoicing
