/*
 * Shows the prices of one price list, finds an item's price as its code is typed, and lets users
 * with the right change prices. The chooser sets m_lista, UcitajCenovnik opens that list's rows in
 * m_rs0 for the grid, and PrikaziCenu searches the same rows for the typed code. The item's name
 * and id come from the shared clsArtikal object, which must be created before the chooser is
 * filled. Editing stays off until cmdUnos_Click turns it on. Pripremi does all the setup, and
 * Prikaz adds the modal loop.
 */
#include "master/items/frmCenovnik.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "master/items/CenovnikPodaci.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/frmBrows.h"
#include "ui/grid/GridAlat.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

const QString kIzvor = QStringLiteral("Cenovnik");
const QString kNeispravna = QStringLiteral("NEISPRAVNA ŠIFRA ARTIKLA!");

// Read from the run state at each call and possibly null. Pripremi tests it before UcitajCenovnik,
// which uses it without a test.
ado::Connection* konekcija()
{
    return db::runState().conBaza;
}

void prijavi(const QString& izvor, const QString& why)
{
    MojModul::PrijaviGresku(izvor, 0, why, true, true, konekcija());
}

// An empty price format in the options falls back to two decimals with grouping. The conversion to
// double serves the displayed text only; stored prices stay Money.
QString formatCene(const Money& m)
{
    const QString f = app::opcije().FormatPrCena.isEmpty() ? QStringLiteral("#,##0.00") : app::opcije().FormatPrCena;
    return MojModul::PoravnajBroj(m.toDouble(), f, 0);
}

// Both the visibility of the buttons and the check in cmdUnos_Click ask here, so they cannot
// disagree on which right is meant.
bool pravoUnosa()
{
    return app::imaPravo(QStringLiteral("CeneVP"), 4);
}

} // namespace

frmCenovnik::frmCenovnik(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCenovnik"));
    setWindowTitle(QStringLiteral("Cenovnik artikala"));
    auto* glavni = new QVBoxLayout(this);
    auto* vrh = new QGridLayout;
    glavni->addLayout(vrh);

    auto napraviDugme = [this](const char* ime, const QString& tekst, const QString& savet) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(savet);
        b->setAutoDefault(false);
        return b;
    };
    auto napraviPolje = [this](const char* ime) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ime));
        return e;
    };

    vrh->addWidget(new QLabel(QStringLiteral("Cjenovnik:"), this), 0, 0);
    m_cbo = new QComboBox(this);
    m_cbo->setObjectName(QStringLiteral("cboCenovnici"));
    vrh->addWidget(m_cbo, 0, 1, 1, 2);
    m_cmdCenovnici = napraviDugme("cmdCenovnici", QStringLiteral("..."), QStringLiteral("Unos / izmena cenovnika"));
    vrh->addWidget(m_cmdCenovnici, 0, 3);
    m_cmdExcel = napraviDugme("cmdExcel", QStringLiteral("Excel"), QStringLiteral("Izvoz cenovnika u Excel"));
    vrh->addWidget(m_cmdExcel, 0, 4);

    vrh->addWidget(new QLabel(QStringLiteral("Artikal:"), this), 1, 0);
    m_txtArt = napraviPolje("txtArt");
    vrh->addWidget(m_txtArt, 1, 1);
    m_lblNaziv = new QLabel(QStringLiteral("."), this);
    m_lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    vrh->addWidget(m_lblNaziv, 1, 2, 1, 3);

    vrh->addWidget(new QLabel(QStringLiteral("Cijena:"), this), 2, 0);
    m_txtCena = napraviPolje("txtCena");
    m_txtCena->setReadOnly(true);
    m_txtCena->setFocusPolicy(Qt::NoFocus);
    vrh->addWidget(m_txtCena, 2, 1);
    m_lblCena = new QLabel(QStringLiteral("Nova Cijena:"), this);
    m_lblCena->setObjectName(QStringLiteral("lblCena"));
    // The new price and its label stay hidden until cmdUnos_Click shows them.
    m_lblCena->setVisible(false);
    vrh->addWidget(m_lblCena, 2, 2);
    m_txtCenaN = napraviPolje("txtCenaN");
    m_txtCenaN->setVisible(false);
    m_txtCenaN->setFocusPolicy(Qt::ClickFocus);
    vrh->addWidget(m_txtCenaN, 2, 3);

    auto* dugmad = new QHBoxLayout;
    m_cmdUpdate = napraviDugme("cmdUpdate", QStringLiteral("&Upis"), QString());
    m_cmdUpdate->setEnabled(false);
    m_cmdUnos = napraviDugme("cmdUnos", QStringLiteral("&Dozvoli Unos"), QString());
    m_cmdIzlaz = napraviDugme("Command1", QStringLiteral("Izlaz"), QString());
    dugmad->addWidget(m_cmdUpdate);
    dugmad->addWidget(m_cmdUnos);
    dugmad->addStretch();
    dugmad->addWidget(m_cmdIzlaz);
    vrh->addLayout(dugmad, 3, 0, 1, 5);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("gridStanje"));
    glavni->addWidget(m_grid, 1);
    // The order counts: kolonaIzmenjena recognises the item id by its position, 1, counted from 0.
    const char* const kolone[][2] = {{"Artikal", "Artikal"}, {"Šifra", "Sifra"}, {"Barkod", "Barkod"},
                                     {"Naziv Artikla", "NazivArtikla"}, {"Jm", "Jm"}, {"Cijena", "Cena"},
                                     {"CenovnikID", "CenovnikID"}};
    for (const auto& k : kolone)
        m_grid->addColumn(QString::fromUtf8(k[0]), QLatin1String(k[1]));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowDelete(false);
    m_grid->setAllowUpdate(false);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so code
    // that selects a list has to call cboCenovnici_Click itself.
    connect(m_cbo, &QComboBox::activated, this, &frmCenovnik::izaberi);
    connect(m_cmdCenovnici, &QPushButton::clicked, this, &frmCenovnik::cmdCenovnici_Click);
    connect(m_cmdExcel, &QPushButton::clicked, this, &frmCenovnik::cmdExcel_Click);
    connect(m_cmdUnos, &QPushButton::clicked, this, &frmCenovnik::cmdUnos_Click);
    connect(m_cmdUpdate, &QPushButton::clicked, this, &frmCenovnik::cmdUpdate_Click);
    connect(m_cmdIzlaz, &QPushButton::clicked, this, &QDialog::hide);
    // Likewise textEdited is not sent by setText, which is why Pripremi calls PrikaziCenu after
    // filling in the code.
    connect(m_txtArt, &QLineEdit::textEdited, this, &frmCenovnik::PrikaziCenu);
    connect(m_grid, &DataGrid::afterColUpdate, this, &frmCenovnik::kolonaIzmenjena);
}

// The model and the recordset are destroyed as members before the base class deletes the grid, so
// the grid is detached first.
frmCenovnik::~frmCenovnik()
{
    m_grid->setModel(nullptr);
}

// Returns false when there is no connection or no shared item object, and the window must then not
// be shown. A price list that fails to load is reported but does not stop the window. A non-empty
// sArt is looked up at once, as if it had been typed.
bool frmCenovnik::Pripremi(const QString& sArt)
{
    if (!konekcija()) {
        prijavi(kIzvor, QStringLiteral("Nema otvorene baze podataka."));
        return false;
    }
    // The chooser and the price boxes go through the shared item object.
    if (!napraviCArtikal())
        return false;
    UcitajCenovnik();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        move(s->availableGeometry().topLeft());
        // Takes the free height of the screen less 40, but at least 300: 1040 gives 1000, while
        // 320 would give 280 and so becomes 300.
        resize(width(), qMax(300, s->availableGeometry().height() - 40));
    }
    const bool pravo = pravoUnosa();
    m_cmdUnos->setVisible(pravo);
    m_cmdUpdate->setVisible(pravo);
    if (!sArt.isEmpty()) {
        m_txtArt->setText(sArt);
        PrikaziCenu();
    }
    return true;
}

// True means that the window was shown and closed again, not that a price was changed.
bool frmCenovnik::Prikaz(const QString& sArt)
{
    if (!Pripremi(sArt))
        return false;
    exec();
    return true;
}

// The first call also opens the price list table, fills the chooser and selects its first entry.
// Later calls skip that block and only reopen the rows of m_lista, which is what a change of list
// needs.
void frmCenovnik::UcitajCenovnik()
{
    ado::Connection* con = konekcija();
    QString why;
    if (!cenovnik::PripremiTabele(*con, why)) {
        prijavi(kIzvor, why);
        return;
    }
    if (!m_rs0C) {
        m_rs0C = std::make_unique<ado::Recordset>();
        // Datum is optional in Cenovnici, and sorting by a missing column would make the query
        // fail, so the lists are then ordered by id alone.
        const bool datum = MojModul::PostojiPolje(db::catalogColumns(*con, QStringLiteral("Cenovnici")),
                                                  QStringLiteral("Datum"));
        if (!m_rs0C->open(QStringLiteral("SELECT * FROM Cenovnici ORDER BY ")
                              + (datum ? QStringLiteral("Datum, CenovnikID") : QStringLiteral("CenovnikID")),
                          *con, ado::CursorType::Static, ado::LockType::Optimistic)) {
            prijavi(kIzvor, m_rs0C->lastError().description);
            return;
        }
        QList<cenovnik::Lista> liste;
        if (!cenovnik::UcitajListe(*con, liste, why)) {
            prijavi(kIzvor, why);
            return;
        }
        // While this is set cboCenovnici_Click returns at once, so a half-filled chooser cannot
        // change m_lista.
        m_ucitavanje = true;
        m_cbo->clear();
        for (const cenovnik::Lista& l : liste)
            m_cbo->addItem(cenovnik::StavkaBiraca(l));
        m_ucitavanje = false;
        if (m_cbo->count() == 0) {
            // No list can be chosen: nothing to show, typing a code still works.
            prijavi(kIzvor, QStringLiteral("Nije definisan nijedan cenovnik."));
            return;
        }
        m_cbo->setCurrentIndex(0);
        // Sets m_lista for the query further down. Passing false keeps the handler from calling
        // UcitajCenovnik again from inside itself.
        cboCenovnici_Click(false);
    }
    if (!m_rs0)
        m_rs0 = std::make_unique<ado::Recordset>();
    // The grid lets go of the model and the model is destroyed before the recordset under them is
    // reopened. If opening fails, the grid stays empty instead of showing rows of the previous
    // list.
    m_grid->setModel(nullptr);
    m_model.reset();
    if (!cenovnik::OtvoriCenovnik(*con, m_lista, *m_rs0, why)) {
        prijavi(kIzvor, why);
        return;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    m_grid->setModel(m_model.get());
}

void frmCenovnik::izaberi(int indeks)
{
    if (indeks >= 0 && indeks < m_cbo->count())
        m_cbo->setCurrentIndex(indeks);
    cboCenovnici_Click(true);
}

// The list id is read back from the chooser's text, so IdIzBiraca must keep understanding what
// StavkaBiraca writes. odKorisnika tells a user's choice, which reloads the rows, from the call
// made during loading.
void frmCenovnik::cboCenovnici_Click(bool odKorisnika)
{
    if (m_ucitavanje)
        return;
    m_lista = cenovnik::IdIzBiraca(m_cbo->currentText());
    if (clsArtikal* a = cArtikal())
        a->setCenovnikID(m_lista);
    // Reloading comes before PrikaziCenu, which searches m_rs0 and would otherwise find the price
    // in the previous list.
    if (odKorisnika)
        UcitajCenovnik();
    // With no code typed the lookup is skipped, since it would put the invalid-code text beside an
    // empty box.
    if (!m_txtArt->text().isEmpty())
        PrikaziCenu();
}

// Runs on each edit of the code. The price comes from the open list but the name from the shared
// item object, so a valid item without a price in this list still shows its name, with the default
// Money value as its price.
void frmCenovnik::PrikaziCenu()
{
    Money cena;
    if (m_rs0 && m_rs0->isOpen()) {
        // The search may move the current row. When nothing is found the old position is restored,
        // so typing an incomplete code does not lose the user's place. Positions count from 1, so
        // a value of 0 or less is not restored.
        const qint64 bio = m_rs0->absolutePosition();
        if (cenovnik::NadjiArtikal(*m_rs0, m_txtArt->text()))
            cena = m_rs0->value(QStringLiteral("Cena")).value<Money>();
        else if (bio > 0)
            m_rs0->setAbsolutePosition(bio);
    }
    m_txtCena->setText(formatCene(cena));
    m_txtCenaN->setText(formatCene(cena));
    clsArtikal* a = cArtikal();
    if (a)
        a->setArtikal(m_txtArt->text());
    m_lblNaziv->setText(a && a->Sifra() > 0 ? a->NazivArtikla : kNeispravna);
}

// The right is tested again here, so hiding the button is not the only barrier. Nothing in this
// class switches editing off again: it lasts as long as the window object, and the button is
// disabled after use.
void frmCenovnik::cmdUnos_Click()
{
    if (!pravoUnosa())
        return;
    m_grid->setAllowAddNew(true);
    m_grid->setAllowDelete(true);
    m_grid->setAllowUpdate(true);
    m_txtCenaN->setVisible(true);
    m_txtCenaN->setEnabled(true);
    m_txtCenaN->setFocusPolicy(Qt::StrongFocus);
    m_lblCena->setVisible(true);
    m_cmdUpdate->setEnabled(true);
    m_cmdUpdate->setVisible(true);
    m_cmdUnos->setEnabled(false);
    m_txtArt->setFocus();
}

// Checks the price first, then the item, and writes only when both hold. Text that is not a price
// puts the focus back in its box without a message; an unknown code shows the invalid-code text
// and returns to the code box.
void frmCenovnik::cmdUpdate_Click()
{
    const std::optional<Money> nova = Money::parse(m_txtCenaN->text().trimmed());
    if (!nova) {
        m_txtCenaN->setFocus();
        return;
    }
    clsArtikal* a = cArtikal();
    // The shared object is set from the box once more, so the id that is written belongs to the
    // code now shown and not to an item set elsewhere.
    if (a)
        a->setArtikal(m_txtArt->text());
    if (!a || a->Sifra() <= 0) {
        m_lblNaziv->setText(kNeispravna);
        m_txtArt->setFocus();
        return;
    }
    m_lblNaziv->setText(a->NazivArtikla);
    QString why;
    // Without a recordset UpisiCenu is not called and why stays empty, so a text of its own is
    // reported.
    if (!m_rs0 || !cenovnik::UpisiCenu(*m_rs0, m_lista, m_txtArt->text(), a->Sifra(), *nova, why))
        prijavi(QStringLiteral("Cenovnik.Update"), why.isEmpty() ? QStringLiteral("Cenovnik nije otvoren.") : why);
    // Back to the code box after success and failure alike, ready for the next item.
    m_txtArt->setFocus();
}

void frmCenovnik::kolonaIzmenjena(int kolona)
{
    // A row typed with only the item id belongs to the list shown.
    if (kolona != 1 || !m_rs0 || !m_rs0->isOpen())
        return;
    // Null and blank both read as empty text here. With list 3 shown, a new row gets 3, while a
    // row that already names a list keeps it.
    if (m_rs0->value(QStringLiteral("CenovnikID")).toString().isEmpty())
        m_rs0->setValue(QStringLiteral("CenovnikID"), m_lista);
}

void frmCenovnik::cmdCenovnici_Click()
{
    if (!m_rs0C)
        return;
    // The dialog works directly on m_rs0C, the recordset this window keeps open. The price rows
    // are read again once it closes.
    frmBrows f(this);
    f.Prikaz(m_rs0C.get(), QStringLiteral("Unos / Izmena Cenovnika"));
    UcitajCenovnik();
}

void frmCenovnik::cmdExcel_Click()
{
    // A reference to the shared grid tool, so the assignment below replaces the one held there.
    // The new tool is given plain pointers to this window's grid and recordset, which the window
    // continues to own.
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setGrdTabela(m_grid);
    alat->setRsGrid(m_rs0.get());
    alat->ExportUExcel(QStringLiteral("Cenovnik: ") + m_cbo->currentText());
}

// Line edits and buttons without autoDefault pass Enter on to the dialog, which is how it arrives
// here. Other keys keep their QDialog meaning, so Escape still closes the window.
void frmCenovnik::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next control instead of closing the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vrk::master
