/*
 * Two dialogs share a base that loads the cost lines of an invoice into a batch recordset, shows
 * them in a grid and writes them back once their sum equals the invoice amount. Prikaz of either
 * class stores the number and amount, calls OtvoriDB, lets prvaStavka add a starting line if that
 * succeeded, and enters the modal loop. OtvoriDB gets the table, its key column and any extra
 * lists and columns from virtual methods. Edits reach SaberiStavke through signals of the grid and
 * of the recordset, and that method alone enables "OK".
 */
#include "vat/forms/frmK_UF2.h"
#include "db/SirinaObjekta.h"

#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Konto.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "vat/entry/UraSpecifikacija.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::vat {

namespace {

// Can be null. OtvoriDB tests it before it calls the virtual methods, which use it without a test
// of their own.
ado::Connection* baza()
{
    return db::runState().conBaza;
}

// A drop-down list: the code, and the code with its name shown.
QList<DataGridColumn::ValueItem> lista(ado::Recordset* rs, const QString& sifra, const QString& naziv)
{
    // Code 01 with the name Magacin gives the value 01, shown as "01 Magacin". A missing recordset
    // gives an empty list, so callers may pass null.
    QList<DataGridColumn::ValueItem> l;
    if (!rs)
        return l;
    // Walking a copy leaves the current row of the shared recordset where it was.
    const auto kopija = rs->clone();
    for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
        l << DataGridColumn::ValueItem{kopija->value(sifra),
                                       kopija->value(sifra).toString() + QLatin1Char(' ') +
                                           kopija->value(naziv).toString()};
    return l;
}

} // namespace

// Builds the window without data; the columns are added in OtvoriDB, once the subclass can be
// asked for its own. Virtual calls from this constructor would not reach the subclass.
frmK_UF2Osnova::frmK_UF2Osnova(const QString& ime, QWidget* parent) : QDialog(parent)
{
    setObjectName(ime);
    setWindowTitle(QStringLiteral("Unos specifikacije računa (U-RAČ sa više troškova)"));
    auto* glavni = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridStavke_0"));
    m_grid->setColumnFooters(true);
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->setAllowUpdate(true);
    glavni->addWidget(m_grid);
    auto* dole = new QHBoxLayout;
    m_lblSuma = new QLabel(VbFormat::money(Money(), QStringLiteral("0.00")), this);
    m_lblSuma->setObjectName(QStringLiteral("lblSuma"));
    m_lblSuma->setStyleSheet(QStringLiteral("font-weight: bold;"));
    dole->addWidget(m_lblSuma);
    dole->addStretch();
    const QStringList dugmad = {QStringLiteral("OK"), QStringLiteral("Poništi")};
    // Index 0 is "OK" and 1 is "Poništi" in m_cmd and cmdStavke_Click; the loop runs backwards
    // only to place "Poništi" on the left.
    for (int i : {1, 0}) {
        auto* b = new QPushButton(dugmad[i], this);
        b->setObjectName(QStringLiteral("cmdStavke_%1").arg(i));
        b->setAutoDefault(false);
        m_cmd[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdStavke_Click(i); });
        dole->addWidget(b);
    }
    glavni->addLayout(dole);
    // Until lines are open there is nothing to store.
    m_cmd[0]->setEnabled(false);
    // A changed cell, a stored row and a deleted row each alter the sum, so all three lead to a
    // recalculation.
    connect(m_grid, &DataGrid::afterColUpdate, this, [this](int) { SaberiStavke(); });
    connect(m_grid, &DataGrid::afterUpdate, this, &frmK_UF2Osnova::SaberiStavke);
    connect(m_grid, &DataGrid::afterDelete, this, &frmK_UF2Osnova::SaberiStavke);
}

// The members, m_rs among them, are destroyed before the child widgets. Without this the grid
// would still hold a model over a recordset that is gone.
frmK_UF2Osnova::~frmK_UF2Osnova()
{
    m_grid->setModel(nullptr);
}

void frmK_UF2Osnova::prikazi(qint32 broj, Money iznos)
{
    m_broj = broj;
    m_iznosRn = iznos;
}

// The order matters: the lists come first, then the table is made sure of, then the lines are
// read, and the columns are built last because they use the lists.
bool frmK_UF2Osnova::OtvoriDB()
{
    ado::Connection* con = baza();
    // Common exit for each failure: reports it, drops the lines and turns "OK" off. With m_rs
    // empty, the other methods return early or skip the recordset.
    const auto neuspeh = [&](const QString& tekst) {
        MojModul::PrijaviGresku(oznakaGreske(), -1, tekst, true, true,
                                con && !con->errors().isEmpty() ? con : nullptr);
        m_rs.reset();
        m_cmd[0]->setEnabled(false);
        return false;
    };
    if (!con)
        return neuspeh(QStringLiteral("Baza podataka nije otvorena."));
    con->clearErrors();
    QString zasto;
    // A null result is accepted: the account column then simply has an empty list.
    m_konta = ledger::Konto::napravi(&zasto);
    m_objekti = std::make_unique<ado::Recordset>();
    if (!m_objekti->open(QStringLiteral("SELECT Objekat, Naziv FROM Objekat ORDER BY Objekat"), *con))
        return neuspeh(con->lastErrorText());
    ucitajListe();
    if (!napraviTabelu())
        return neuspeh(con->lastErrorText());
    // Errors noted while the table was prepared must not be taken for errors of the query below.
    con->clearErrors();
    // Opened in a local variable and moved to m_rs only on success, so m_rs does not hold a
    // recordset that failed to open.
    auto rs = std::make_unique<ado::Recordset>();
    // The table and key column are put into the text because names cannot be bound; the invoice
    // number is a parameter. The batch lock keeps edits in the recordset until they are written
    // together.
    if (!rs->open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(tabela(), kolonaBroja()), *con,
                  ado::CursorType::Static, ado::LockType::BatchOptimistic, {m_broj}))
        return neuspeh(con->lastErrorText().isEmpty() ? rs->lastError().description : con->lastErrorText());
    m_rs = std::move(rs);

    m_model = new ado::RecordsetModel(m_rs.get(), this);
    m_grid->setModel(m_model);
    m_grid->clearColumns();
    DataGridColumn* c = m_grid->addColumn(QStringLiteral("Iznos"), QStringLiteral("Iznos"));
    c->setNumberFormat(QStringLiteral("0.00"));
    c->setDefaultValue(QVariant::fromValue(Money()));
    c = m_grid->addColumn(QStringLiteral("Konto"), QStringLiteral("Konto"));
    c->setValueItems(lista(m_konta ? m_konta->Recordset() : nullptr, QStringLiteral("Konto"), QStringLiteral("Opis")));
    c->setMaxLength(10);
    c = m_grid->addColumn(QStringLiteral("Objekat"), QStringLiteral("Objekat"));
    c->setValueItems(lista(m_objekti.get(), QStringLiteral("Objekat"), QStringLiteral("Naziv")));
    c->setMaxLength(db::kSirinaObjekta);
    dodatneKolone(m_grid);
    c = m_grid->addColumn(QStringLiteral("Opis"), QStringLiteral("Opis"));
    c->setMaxLength(duzinaOpisa());
    // The key and similar fields get columns too, but hidden ones.
    for (const QString& skriveno : skriveneKolone()) {
        c = m_grid->addColumn(skriveno, skriveno);
        c->setVisible(false);
    }
    // Covers amounts set in the recordset directly, which the grid signals do not report. Other
    // fields do not affect the sum and are ignored.
    connect(m_rs.get(), &ado::Recordset::fieldChangeComplete, this, [this](int polje) {
        if (m_rs && m_rs->field(polje).name().compare(QLatin1String("Iznos"), Qt::CaseInsensitive) == 0)
            SaberiStavke();
    });
    SaberiStavke();
    return true;
}

// Does nothing for an empty account or for "*", which marks an invoice already split; otherwise
// reopening such an invoice would add its whole amount once more. Needs the lines opened by
// OtvoriDB.
void frmK_UF2Osnova::prvaStavka(const QString& sKontoT, const QString& sObjT, const QString& kupac,
                                const QVariant& program)
{
    if (!m_rs || sKontoT.isEmpty() || sKontoT == QLatin1String("*"))
        return;
    m_rs->addNew();
    m_rs->setValue(kolonaBroja(), m_broj);
    m_rs->setValue(QStringLiteral("Konto"), sKontoT);
    m_rs->setValue(QStringLiteral("Objekat"), sObjT);
    m_rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(m_iznosRn));
    // KupacSifra and ProgramId are filled only for UraSt. A missing customer or programme is
    // written as a typed NULL.
    if (tabela() == QLatin1String("UraSt")) {
        m_rs->setValue(QStringLiteral("KupacSifra"),
                       kupac.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(kupac));
        m_rs->setValue(QStringLiteral("ProgramId"), program.isValid() ? program : QVariant(QMetaType::fromType<int>()));
    }
    if (!m_rs->update())
        MojModul::PrijaviGresku(QStringLiteral("frmK_UF2"), m_rs->lastError().number, m_rs->lastError().description, true, true);
    m_rs->moveFirst();
    SaberiStavke();
}

void frmK_UF2Osnova::SaberiStavke()
{
    if (!m_rs)
        return;
    Money suma;
    // A clone is walked so that the row being edited in the grid stays current.
    for (auto c = m_rs->clone(); !c->eof(); c->moveNext()) {
        const QVariant v = c->value(QStringLiteral("Iznos"));
        // A line without an amount leaves the totals as they were.
        if (v.isNull())
            return;
        suma += MojModul::NzIznos(v);
    }
    if (DataGridColumn* c = m_grid->column(QStringLiteral("Iznos")))
        c->setFooterText(VbFormat::money(suma, QStringLiteral("0.00")));
    const bool jednako = suma == m_iznosRn;
    m_lblSuma->setText(VbFormat::money(m_iznosRn - suma, QStringLiteral("0.00")));
    m_lblSuma->setStyleSheet(jednako ? QStringLiteral("font-weight: bold; color: black;")
                                     : QStringLiteral("font-weight: bold; color: red;"));
    m_cmd[0]->setEnabled(jednako);
}

void frmK_UF2Osnova::cmdStavke_Click(int index)
{
    if (index == 0) {
        snimi();
        return;
    }
    // Throws away the pending edits before closing; without open lines there is nothing to cancel.
    if (m_rs)
        m_rs->cancelBatch();
    reject();
}

void frmK_UF2Osnova::snimi()
{
    ado::Connection* con = baza();
    // The state of the button is tested because cmdStavke_Click is public and can be called
    // without a click.
    if (!m_rs || !con || !m_cmd[0]->isEnabled())
        return;
    // odbijenoSnimanje judges by the errors on the connection, so only those of this save may be
    // there.
    con->clearErrors();
    if (!UraSpecifikacija::SnimiStavke(*m_rs, kolonaBroja(), m_broj)) {
        odbijenoSnimanje();
        // The lines remain open after a refusal, and the totals and "OK" are set again from what
        // they now hold.
        SaberiStavke();
        return;
    }
    // The grid is detached before the dialog closes; the recordset itself stays available through
    // stavke().
    m_grid->setModel(nullptr);
    accept();
}

// A constraint violation gets its own message about duplicates with the first error's description;
// other errors go to the general report.
void frmK_UF2Osnova::odbijenoSnimanje()
{
    ado::Connection* con = baza();
    if (!con || con->errors().isEmpty())
        return;
    if (UraSpecifikacija::Ogranicenje(*con)) {
        showMessage(QStringLiteral("Nije dozvoljeno dupliranje ") + con->errors().first().description, MsgCritical,
                    QStringLiteral("Nije dozvoljeno dupliranje"));
        return;
    }
    MojModul::PrijaviGresku(objectName(), -1, QStringLiteral("Greška kod upisa specifikacije"), true, true, con);
}

// ---- frmK_UF2 -------------------------------------------------------------------

frmK_UF2::frmK_UF2(QWidget* parent) : frmK_UF2Osnova(QStringLiteral("frmK_UF2"), parent)
{
}

frmK_UF2::~frmK_UF2() = default;

// Called from OtvoriDB, after the connection was found to be open.
bool frmK_UF2::napraviTabelu()
{
    return UraSpecifikacija::OtvoriUra1(*baza());
}

void frmK_UF2::Prikaz(qint32 lpBroj, Money cpIznosRn, const QString& sKontoT, const QString& sObjT)
{
    prikazi(lpBroj, cpIznosRn);
    // The starting line is added only to opened lines, but the dialog is shown in either case.
    if (OtvoriDB())
        prvaStavka(sKontoT, sObjT, QString(), QVariant());
    exec();
}

// ---- frmK_UF2ex -----------------------------------------------------------------

frmK_UF2ex::frmK_UF2ex(QWidget* parent) : frmK_UF2Osnova(QStringLiteral("frmK_UF2ex"), parent)
{
}

// Defined here because the unique_ptr members need the full Recordset type, which the header only
// declares.
frmK_UF2ex::~frmK_UF2ex() = default;

bool frmK_UF2ex::napraviTabelu()
{
    return UraSpecifikacija::OtvoriUraSt(*baza());
}

// Both lists are optional: without partners m_kupci stays null, and without programmes m_programi
// is reset, each giving an empty drop-down list.
void frmK_UF2ex::ucitajListe()
{
    ado::Connection* con = baza();
    // The customers: a read-only copy of the shared partner list.
    if (master::Partner* p = master::napraviCPartner(); p && p->Recordset())
        m_kupci = p->Recordset()->clone(ado::LockType::ReadOnly);
    // A book without a programme list leaves the list empty.
    m_programi = std::make_unique<ado::Recordset>();
    // The table is looked for first, so that no query is sent to a database that lacks it.
    if (!MojModul::PostojiTabela(QStringLiteral("Programi"), con)
        || !m_programi->open(QStringLiteral("SELECT Id, Naziv FROM Programi ORDER BY Id"), *con))
        m_programi.reset();
    // A failure with the optional lists must not appear as an error of the steps that follow in
    // OtvoriDB.
    con->clearErrors();
}

// Runs after ucitajListe, whose recordsets supply the choices; the cells store the partner code
// and the programme Id, not the names.
void frmK_UF2ex::dodatneKolone(DataGrid* grid)
{
    DataGridColumn* c = grid->addColumn(QStringLiteral("Kupac"), QStringLiteral("KupacSifra"));
    c->setValueItems(lista(m_kupci.get(), QStringLiteral("Partner"), QStringLiteral("NazivFirme")));
    c->setMaxLength(6);
    c = grid->addColumn(QStringLiteral("Program"), QStringLiteral("ProgramId"));
    c->setValueItems(lista(m_programi.get(), QStringLiteral("Id"), QStringLiteral("Naziv")));
}

void frmK_UF2ex::Prikaz(qint32 lpUraId, Money cpIznosRn, const QString& sKontoT, const QString& sObjT,
                        const QString& sKupacSifra, const QVariant& lProgram)
{
    prikazi(lpUraId, cpIznosRn);
    if (OtvoriDB())
        prvaStavka(sKontoT, sObjT, sKupacSifra, lProgram);
    exec();
}

} // namespace vrk::vat
