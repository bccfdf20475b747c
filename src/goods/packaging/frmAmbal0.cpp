/*
 * One dialog with two uses, built on the same grid and the same list, m_lista. Prikaz edits the
 * packaging quantities of a document: UcitajAmbalazu copies them into a recordset held in memory,
 * typing changes that copy and may add crate quantities, and cmdOk_Click writes it to the database
 * in one call. Sifarnik edits the code list in its own table, with no such final step. Both block
 * in exec, and both take the model off the grid before m_model and m_lista are let go. The form
 * registry reaches each use under its own name.
 */
#include "goods/packaging/frmAmbal0.h"

#include "core/registry/Forme.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace am = ambalaza;

namespace {

// The order has to match the addColumn calls in the constructor, since the values serve as column
// indexes.
enum Kolona { kSifra, kNaziv, kPak, kIsporuceno, kVraceno, kSifraGajbe };

} // namespace

frmAmbal0::frmAmbal0(QWidget* parent, ado::Connection* con)
    : QDialog(parent), m_con(con ? con : db::runState().conBaza)
{
    setObjectName(QStringLiteral("frmAmbal0"));
    setWindowTitle(QStringLiteral("Unos ambalaže po dokumentu"));
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        lblDokument[i] = new QLabel(this);
        lblDokument[i]->setObjectName(QStringLiteral("lblDokument_%1").arg(i));
        l->addWidget(lblDokument[i]);
    }
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    const char* const kolone[][2] = {{"Sifra", "Sifra"},           {"Naziv", "Naziv"},      {"Pak", "Pakovanje"},
                                     {"Isporučeno", "Izlaz"},       {"Vraćeno", "Ulaz"},     {"Sifra Gajbe", "SifraGajbe"}};
    for (const auto& k : kolone)
        grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
    l->addWidget(grid, 1);
    cmdOk = new QPushButton(QStringLiteral("&Upis"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setToolTip(QStringLiteral("Upis ambalaže u evidenciju"));
    Command1 = new QPushButton(QStringLiteral("&Izlaz (Esc)"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Poništi unos i ništa ne upisuj u evidenciju"));
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(cmdOk);
    dugmad->addWidget(Command1);
    l->addLayout(dugmad);
    resize(620, 420);
    connect(cmdOk, &QPushButton::clicked, this, &frmAmbal0::cmdOk_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool* cancel) { PostaviGajbe(kolona, nova, cancel); });
    connect(grid, &DataGrid::postEvent, this, &frmAmbal0::poruka);
}

// Members are destroyed before the child widgets, so without this the grid would for a moment
// point at a model already gone.
frmAmbal0::~frmAmbal0()
{
    grid->setModel(nullptr);
}

// Returns false without showing the dialog when there is no current document row or the packaging
// cannot be loaded. True means the dialog was shown, whether it was then saved or cancelled; a
// successful save is what sets bImaStavki.
bool frmAmbal0::Prikaz(ado::Recordset* rsDok)
{
    if (!m_con || !rsDok || !rsDok->isOpen() || rsDok->bof() || rsDok->eof())
        return false;
    // A column the caller's recordset lacks counts as null, so documents with different sets of
    // columns can be passed.
    auto polje = [rsDok](const char* ime) {
        const QString n = QLatin1String(ime);
        return rsDok->fields().contains(n) ? rsDok->value(n) : QVariant();
    };
    m_dok = {};
    m_dok.promena = MojModul::NzCeo(polje("Promena"));
    m_dok.broj = MojModul::NzCeo(polje("Broj"));
    m_dok.dokument = MojModul::NzTekst(polje("Dokument"));
    m_dok.datum = polje("Datum");
    m_dok.objekat = polje("Objekat");
    m_dok.partner = polje("Partner");
    m_dok.brFakture = polje("BrFakture");
    m_dok.datumFakture = polje("DatumFakture");
    m_dok.uObjekat = polje("U_Objekat");
    lblDokument[0]->setText(MojModul::NzTekst(m_dok.partner) + QStringLiteral(" - ")
                            + MojModul::NzTekst(polje("NazivFirme")));
    // "Isporučeno" is always what went with the goods: issued on an output,
    // received on an input.
    const bool izlaz = am::jeIzlazniDokument(m_dok.promena);
    // On an output document Isporučeno is bound to Izlaz and Vraćeno to Ulaz, on an input the
    // other way round. PostaviGajbe later asks the column for this field, and does not go by its
    // index, to know which quantity was typed.
    grid->column(kIsporuceno)->setDataField(izlaz ? QStringLiteral("Izlaz") : QStringLiteral("Ulaz"));
    grid->column(kVraceno)->setDataField(izlaz ? QStringLiteral("Ulaz") : QStringLiteral("Izlaz"));
    setWindowTitle(windowTitle()
                   + (izlaz ? QStringLiteral(" - po izlaznom dokumentu") : QStringLiteral(" - po ulaznom dokumentu")));
    const QDate d = MojModul::NzDatum(m_dok.datum);
    lblDokument[1]->setText(m_dok.dokument + QStringLiteral(" datum:")
                            + (d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString()));
    for (int i : {kSifra, kNaziv, kPak})
        grid->column(i)->setLocked(true);
    grid->column(kSifraGajbe)->setVisible(false);
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    if (!UcitajAmbalazu())
        return false;
    exec();
    grid->setModel(nullptr);
    m_model.reset();
    m_lista.reset();
    return true;
}

// Fills m_lista as a detached copy, so cancelling the dialog needs no undo in the database. A
// missing table also turns the Ambalaza switch off; any other failure just keeps this dialog from
// opening. In both cases the connection's errors are cleared, so they do not turn up in a later
// report.
bool frmAmbal0::UcitajAmbalazu()
{
    // Without the packaging tables this run has no packaging at all.
    if (!MojModul::PostojiTabela(QStringLiteral("Ambal0"), m_con)) {
        app::prekidaci().Ambalaza = false;
        m_con->clearErrors();
        return false;
    }
    QList<am::RedAmbalaze> r;
    QString why;
    if (!am::UcitajAmbalazu(*m_con, m_dok.promena, m_dok.broj, r, nullptr, why)) {
        if (m_con->lastErrorKind() == ado::ErrorKind::MissingTable)
            app::prekidaci().Ambalaza = false;
        m_con->clearErrors();
        return false;
    }
    m_lista = std::make_unique<ado::Recordset>();
    m_lista->appendField(QStringLiteral("Sifra"), int(ado::DataType::Integer));
    m_lista->appendField(QStringLiteral("Naziv"), int(ado::DataType::VarWChar), 40);
    m_lista->appendField(QStringLiteral("Pakovanje"), int(ado::DataType::Integer));
    m_lista->appendField(QStringLiteral("Ulaz"), int(ado::DataType::Integer));
    m_lista->appendField(QStringLiteral("Izlaz"), int(ado::DataType::Integer));
    m_lista->appendField(QStringLiteral("SifraGajbe"), int(ado::DataType::Integer));
    m_lista->open();
    for (const am::RedAmbalaze& x : std::as_const(r)) {
        m_lista->addNew();
        m_lista->setValue(QStringLiteral("Sifra"), x.sifra);
        m_lista->setValue(QStringLiteral("Naziv"), x.naziv);
        m_lista->setValue(QStringLiteral("Pakovanje"), x.pakovanje);
        m_lista->setValue(QStringLiteral("Ulaz"), x.ulaz);
        m_lista->setValue(QStringLiteral("Izlaz"), x.izlaz);
        m_lista->setValue(QStringLiteral("SifraGajbe"), x.sifraGajbe);
        (void)m_lista->update();  // a row held in memory only
    }
    if (m_lista->recordCount() > 0)
        m_lista->moveFirst();
    m_model = std::make_unique<ado::RecordsetModel>(m_lista.get());
    grid->setModel(m_model.get());
    return true;
}

// Reads by position and leaves the current row of m_lista where it is, so it can run while a cell
// is being edited. The result keeps the order of the list: index 3 here is position 3 there. The
// name is not copied.
QList<am::RedAmbalaze> frmAmbal0::redovi() const
{
    QList<am::RedAmbalaze> r;
    if (!m_lista)
        return r;
    const int sifra = m_lista->fields().indexOf(QStringLiteral("Sifra"));
    auto ceo = [this](qint64 p, const char* ime) {
        return MojModul::NzCeo(m_lista->valueAt(p, m_lista->fields().indexOf(QLatin1String(ime))));
    };
    for (qint64 p = 0; p < m_lista->recordCount(); ++p) {
        am::RedAmbalaze x;
        x.sifra = MojModul::NzCeo(m_lista->valueAt(p, sifra));
        x.pakovanje = ceo(p, "Pakovanje");
        x.ulaz = ceo(p, "Ulaz");
        x.izlaz = ceo(p, "Izlaz");
        x.sifraGajbe = ceo(p, "SifraGajbe");
        r << x;
    }
    return r;
}

// Runs before the typed value is stored, which is why the new quantity is handed on as n: the list
// still holds the old one. am::PostaviGajbe answers with the index of the crate row, or a negative
// number when there is nothing to set. If 24 is typed in row 3 and the answer is 5, the crate
// quantity of row 5 goes into the list here, and the 24 itself is left to the grid.
void frmAmbal0::PostaviGajbe(int kolona, const QVariant& nova, bool* cancel)
{
    // m_zamena is set while the 0 is put in below, because that setData can raise this same signal
    // and would come back in.
    if (m_zamena || !m_lista || (kolona != kIsporuceno && kolona != kVraceno))
        return;
    const int red = grid->currentRow();
    if (nova.toString().trimmed().isEmpty()) {
        // A cleared quantity is 0 and brings no crates.
        *cancel = true;
        QAbstractItemModel* m = grid->viewModel();
        m_zamena = true;
        m->setData(m->index(red, kolona), 0, Qt::EditRole);
        m_zamena = false;
        return;
    }
    bool broj = false;
    const int n = nova.toString().trimmed().toInt(&broj);
    if (!broj)
        return;
    QList<am::RedAmbalaze> r = redovi();
    const bool uIzlaz = grid->column(kolona)->dataField() == QLatin1String("Izlaz");
    const int gajbe = am::PostaviGajbe(r, red, n, uIzlaz);
    if (gajbe < 0)
        return;
    const int polje = m_lista->fields().indexOf(uIzlaz ? QStringLiteral("Izlaz") : QStringLiteral("Ulaz"));
    m_lista->setValueAt(gajbe, polje, uIzlaz ? r.at(gajbe).izlaz : r.at(gajbe).ulaz);
    // The commit is put off until the grid has finished this update; poruka answers the message.
    grid->postMessage(1);
}

void frmAmbal0::poruka(int broj)
{
    if (broj != 1 || !m_lista)
        return;
    if (!m_lista->bof() && !m_lista->eof() && m_lista->editMode() != ado::EditMode::None)
        (void)m_lista->update();  // a row held in memory only
    grid->commitRow();
}

// The row still being typed must reach m_lista before redovi reads it, or its last quantity would
// be missing. A failed write reports and returns without accept, so the dialog stays open with
// what was typed.
void frmAmbal0::cmdOk_Click()
{
    grid->commitRow();
    if (m_lista && !m_lista->bof() && !m_lista->eof() && m_lista->editMode() != ado::EditMode::None)
        (void)m_lista->update();  // a row held in memory only
    bool ima = false;
    QString why;
    if (!am::UpisiAmbalazu(*m_con, m_dok, redovi(), &ima, why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmAmbal0.cmdOk_Click"), 0,
                                QStringLiteral("Ambalaža nije upisana: ") + why, true, true, m_con);
        return;
    }
    bImaStavki = ima;
    accept();
}

void frmAmbal0::reject()
{
    // A corrected or new row still being typed is written as the user
    // leaves the list, as it would be by leaving the row; what the grid or
    // the database refuses keeps the list open with its words (a code
    // already in the list is said, and that row dropped, by the grid's
    // error handler above), so nothing typed goes without a word.
    if (m_sifarnik && isVisible() && grid->model() && (grid->isEditing() || grid->isRowChanged())
        && !grid->commitPendingEdit())
        return;
    // Reached directly in document mode, where m_sifarnik is false: the typed quantities are
    // dropped with the list.
    QDialog::reject();
}

// Opens the code table itself, not a copy, so cmdOk, which writes a document's quantities, is
// hidden. The grid is the one Prikaz uses, with the quantity columns hidden and the crate code
// shown.
bool frmAmbal0::Sifarnik()
{
    if (!m_con)
        return false;
    m_lista = std::make_unique<ado::Recordset>();
    m_lista->setUniqueTable(QStringLiteral("Ambalaza"));
    if (!m_lista->open(QStringLiteral("SELECT * FROM Ambalaza ORDER BY Sifra"), *m_con, ado::CursorType::Static,
                       ado::LockType::Optimistic)) {
        MojModul::PrijaviGresku(QStringLiteral("frmAmbal0.Sifarnik"), 0, m_lista->lastError().description, true, true,
                                m_con);
        m_lista.reset();
        return false;
    }
    grid->column(kIsporuceno)->setVisible(false);
    grid->column(kVraceno)->setVisible(false);
    grid->column(kSifraGajbe)->setVisible(true);
    grid->setAllowAddNew(true);
    grid->setAllowUpdate(true);
    grid->setAllowDelete(true);
    // A value its column refuses goes back to its cell, with what was typed.
    grid->setKeepRefusedRow(true);
    // A row the database refuses (a code the list holds already) goes
    // once the grid has shown why: the list shows what is stored.  A value
    // its column refuses (a letter in a number) is the grid's to send back
    // to its cell: the row and what was typed stay for mending.
    connect(grid, &DataGrid::error, this, [this](int, bool* prikazi, const QString& stanje) {
        // An empty state means the refusal came from a column and not from the database; the grid
        // deals with it and the row stays.
        if (stanje.isEmpty())
            return;
        // A code the list holds already is said in words, not in the
        // database's own.
        if (stanje == QLatin1String("23000") && prikazi) {
            *prikazi = false;
            showMessage(QStringLiteral("Ambalaža sa tom šifrom već postoji u šifarniku, red nije upisan."), MsgExclamation);
        }
        // Put off until the grid is through with its error handling. By then the list may be
        // closed, so it is tested again, and with the dialog as context the call lapses if the
        // dialog is deleted first.
        QTimer::singleShot(0, this, [this] {
            if (!m_lista || !m_lista->isOpen())
                return;
            // No editor stays open over the rows the cancel reads anew.
            if (grid->isEditing())
                grid->cancelEdit();
            if (m_lista->editMode() != ado::EditMode::None)
                m_lista->cancelUpdate();
            if (m_lista->pendingCount() > 0)
                m_lista->cancelBatch(ado::Affect::All);
        });
    });
    m_model = std::make_unique<ado::RecordsetModel>(m_lista.get());
    grid->setModel(m_model.get());
    setWindowTitle(QStringLiteral("Unos - izmena šifarnika ambalaže"));
    cmdOk->hide();
    // Set only around exec, so reject commits a half-typed row in this use and not in the other.
    m_sifarnik = true;
    exec();
    m_sifarnik = false;
    if (m_lista->isOpen() && m_lista->editMode() != ado::EditMode::None)
        m_lista->cancelUpdate();
    grid->setModel(nullptr);
    m_model.reset();
    m_lista.reset();
    return true;
}

// The document's recordset comes as the first argument; with none, or an object of another type,
// the cast gives null and Prikaz returns at once.
void frmAmbal0::registruj()
{
    app::registrujFormu(QStringLiteral("frmAmbal0"), [](const QVariantList& a, bool) {
        auto* rs = qobject_cast<ado::Recordset*>(a.value(0).value<QObject*>());
        auto* d = new frmAmbal0;
        MojModul::PostaviFontForme(d);
        d->Prikaz(rs);
        // deleteLater keeps the dialog alive after this returns, so the caller can still read it
        // through i.forma; the pointer must not be kept past the return to the event loop.
        d->deleteLater();
        app::Ishod i;
        i.forma = d;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmAmbal0.Sifarnik"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        frmAmbal0 d;
        MojModul::PostaviFontForme(&d);
        d.Sifarnik();
        return app::Ishod::ok();
    });
}

} // namespace vrk::goods
