// The goods recapitulation window: its controls beyond the frame, its
// opening, the run of a report kind (with the view made on request when the
// books lack it) and the grid's layout.  The pick lists, partner names and
// print are in frmRobnoRekListe.cpp.
#include "goods/reports/frmRobnoRek.h"
#include "db/ErrorReport.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/reports/RobnoSve.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

namespace vrk::goods {

namespace {

// Lets the user pick a goods report kind by tab, runs its query over the filter controls and shows
// the rows with totals in a grid. Prikaz must fill the lists before the window shows. A run goes
// through UcitajRekapitulaciju: Filter takes a snapshot of the controls, RekapitulacijaRobnog
// turns it into SQL, otvoriRezultat puts the rows in rsRekap, PostaviGrid lays out the columns and
// prikaziZbirove adds the footers. m_uslov is shared by the condition builders, and its tipCene is
// copied to cObjekat after a build.
const QString kNepravilno = QStringLiteral("Nepravilno otvaranje izveštaja");

// Result columns that fit their text; every other one is a value.
bool tekstualna(const QString& naslov)
{
    // The title is raised to upper case before the lookup, so an entry must be in upper case to
    // match: "NazivFirme" is found as NAZIVFIRME.
    static const QStringList k = {
        QStringLiteral("DATUM"),      QStringLiteral("BROJ"),         QStringLiteral("DOKUMENT"),
        QStringLiteral("OBJEKAT"),    QStringLiteral("PARTNER"),      QStringLiteral("GRUPA"),
        QStringLiteral("KATEGORIJA"), QStringLiteral("NAZIV GRUPE"),  QStringLiteral("NAZIV KATEGORIJE"),
        QStringLiteral("NAZIV"),      QStringLiteral("PROMENA"),      QStringLiteral("PLACANJE"),
        QStringLiteral("ARTIKAL"),    QStringLiteral("NAZIVFIRME"),   QStringLiteral("MESTO"),
        QStringLiteral("U_OBJEKAT")};
    return k.contains(naslov.toUpper());
}

// Holds the wait cursor for the life of a scope, so each early return gives it back. Qt stacks
// override cursors, so one set needs exactly one restore.
struct Pescanik
{
    Pescanik() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pescanik() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

frmRobnoRek::frmRobnoRek(QWidget* parent) : OkvirIzvestaja(parent)
{
    setObjectName(QStringLiteral("frmRobnoRek"));
    setWindowTitle(QStringLiteral("Rekapitulacije robnog prometa"));
    auto labela = [this](const QString& t) {
        auto* l = new QLabel(t, Picture1);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto kutija = [this](const QString& ime) {
        auto* e = new QLineEdit(Picture1);
        e->setObjectName(ime);
        return e;
    };
    auto lista = [this](const QString& ime) {
        auto* c = new QComboBox(Picture1);
        c->setObjectName(ime);
        return c;
    };
    txtProm = kutija(QStringLiteral("txtProm"));
    // Key 1 is also the first item PuniPromene puts in the list, so box and list agree at the
    // start.
    txtProm->setText(QStringLiteral("1"));
    txtProm->setMaxLength(3);
    txtProm->setToolTip(QStringLiteral("Sifra promene - vrsta dokumenta"));
    cboProm = lista(QStringLiteral("cboProm"));
    panel->addWidget(labela(QStringLiteral("Dokument")), 2, 0);
    panel->addWidget(txtProm, 2, 1);
    panel->addWidget(cboProm, 2, 2);
    const QString natpisi[2] = {QStringLiteral("Grupa:"), QStringLiteral("Kategorija:")};
    for (int i = 0; i < 2; ++i) {
        txtKat[i] = kutija(QStringLiteral("txtKat_%1").arg(i));
        txtKat[i]->setEnabled(false);
        cboKat[i] = lista(QStringLiteral("cboKat_%1").arg(i));
        cboKat[i]->setToolTip(QStringLiteral("Selektujte kategoriju artikla"));
        panel->addWidget(labela(natpisi[i]), 3 + i, 0);
        panel->addWidget(txtKat[i], 3 + i, 1);
        panel->addWidget(cboKat[i], 3 + i, 2);
        // activated fires only on the user's pick, so refilling the list or setting its index in
        // code does not write the code box.
        connect(cboKat[i], qOverload<int>(&QComboBox::activated), this, [this, i] { cboKat_Click(i); });
        connect(txtKat[i], &QLineEdit::editingFinished, this, [this, i] { txtKat_Validate(i); });
    }
    const QString partneri[2] = {QStringLiteral("Dobavljac:"), QStringLiteral("Kupac:")};
    for (int i = 0; i < 2; ++i) {
        txtDobavljac[i] = kutija(QStringLiteral("txtDobavljac_%1").arg(i));
        panel->addWidget(labela(partneri[i]), 2 + i, 3);
        panel->addWidget(txtDobavljac[i], 2 + i, 4);
        // textChanged also fires when code sets the text. Both boxes write the same label, so it
        // shows the partner of the box changed last.
        connect(txtDobavljac[i], &QLineEdit::textChanged, this, [this, i] { txtDobavljac_Change(i); });
    }
    txtDobavljac[0]->setProperty("Tag", QStringLiteral("Partner"));
    lblDobavljac = new QLabel(Picture1);
    lblDobavljac->setObjectName(QStringLiteral("lblDobavljac"));
    panel->addWidget(lblDobavljac, 2, 5, 1, 6);
    cboKat[2] = lista(QStringLiteral("cboKat_2"));
    cboKat[2]->setProperty("Tag", QStringLiteral("placanje"));
    panel->addWidget(labela(QStringLiteral("Placanje:")), 4, 3);
    panel->addWidget(cboKat[2], 4, 4, 1, 2);
    txt_uobjekat = kutija(QStringLiteral("txt_uobjekat"));
    cbo_UObjekat = lista(QStringLiteral("cbo_UObjekat"));
    panel->addWidget(labela(QStringLiteral("U objekat:")), 5, 0);
    panel->addWidget(txt_uobjekat, 5, 1);
    panel->addWidget(cbo_UObjekat, 5, 2);
    txtTop50 = kutija(QStringLiteral("txtTop50"));
    txtTop50->setText(QStringLiteral("50"));
    txtTop50->setMaxLength(3);
    txtTop50->setToolTip(QStringLiteral("Broj artikala za pregled"));
    panel->addWidget(labela(QStringLiteral("Top")), 5, 3);
    panel->addWidget(txtTop50, 5, 4);

    // Kinds count from 1 and tabs from 0, so kind v sits on tab v - 1. This order must hold,
    // because the print turns the tab index back into a kind by adding 1.
    for (int v = 1; v <= kBrojVrsta; ++v) {
        const VrstaRekapitulacije* k = vrstaRekapitulacije(v);
        const int i = TabStrip1->addTab(QString::fromUtf8(k->natpis));
        // The tooltip doubles as storage for the report's heading: NaslovVrste reads it back from
        // here.
        TabStrip1->setTabToolTip(i, QString::fromUtf8(k->opis));
    }
    // No tab is chosen until the user picks one.
    TabStrip1->setCurrentIndex(-1);
    connect(cmdStampa, &QPushButton::clicked, this, &frmRobnoRek::cmdStampa_Click);
    connect(txtProm, &QLineEdit::textChanged, this, &frmRobnoRek::txtProm_Change);
    connect(cboProm, qOverload<int>(&QComboBox::activated), this, &frmRobnoRek::cboProm_Click);
    // The connection is dereferenced, so one must be open before the window is built; registruj
    // checks that first.
    m_uslov = std::make_unique<UslovRobnoRek>(*db::runState().conBaza);
}

// Defined here because the unique_ptr members need the complete types of Objekat and Recordset to
// destroy them.
frmRobnoRek::~frmRobnoRek() = default;

void frmRobnoRek::registruj()
{
    app::registrujFormu(QStringLiteral("frmRobnoRek"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        auto* f = new frmRobnoRek;
        app::Ishod i;
        // When Prikaz returns false the window has already been closed, so its pointer is not
        // handed on.
        i.forma = f->Prikaz() ? f : nullptr;
        return i;
    });
}

// Each stage runs only if the one before succeeded, and any failure ends in the same close below,
// so a half-prepared window is never shown.
bool frmRobnoRek::Prikaz()
{
    bool ok = OtvoriOkvir(0);
    if (ok) {
        // The receiving location has an Objekat of its own, tied to its own box and list, apart
        // from the cObjekat that filters the location.
        cUObjekat = std::make_unique<master::Objekat>(db::runState().conBaza);
        cUObjekat->setTip(0);
        ok = cUObjekat->ObjekatIni(cbo_UObjekat, txt_uobjekat, 0);
        if (ok) {
            PuniPromene();
            OtvoriPartnere();
            PuniKategorije();
            PuniPlacanja();
            // A partner list is null only when its read failed; one with no rows still lets the
            // window open. An empty payment list also means a failed read, since a good one gets
            // at least the "Sve vrste" item.
            if (!rsDobavljaci || !rsKupci || cboKat[2]->count() == 0) {
                MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(kNepravilno, db::runState().conBaza), 0);
                ok = false;
            }
        }
    }
    if (!ok) {
        close();
        return false;
    }
    bUcitan = true;
    app::prikaziFormu(this);
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    return true;
}

QString frmRobnoRek::NaslovVrste(int tab) const
{
    // tabToolTip returns a copy, so the tab keeps its "xx" and the next call can put in another
    // number. With 50 in the box, "xx" becomes "50".
    return TabStrip1->tabToolTip(tab).replace(QStringLiteral("xx"), txtTop50->text());
}

void frmRobnoRek::PreIzbora(int vrsta)
{
    // The cost-centre kind runs over every location.
    if (vrsta == 13) {
        // setChecked does not emit clicked, so the handler is called directly to make the choice
        // take effect.
        Option1[0]->setChecked(true);
        Option1_Click(0);
    }
}

FilterRobnoRek frmRobnoRek::Filter() const
{
    FilterRobnoRek f;
    f.odDatuma = MojModul::ProcitajUnetiDatum(txtDatum[0]->text().trimmed());
    f.doDatuma = MojModul::ProcitajUnetiDatum(txtDatum[1]->text().trimmed());
    // The index of the checked button is the option itself, 0 to 3; with none checked the filter
    // keeps its default.
    for (int i = 0; i < 4; ++i)
        if (Option1[i]->isChecked())
            f.opcijaObjekta = i;
    f.objekat = txtObjekat->text();
    f.promena = txtProm->text();
    f.dobavljac = txtDobavljac[0]->text();
    f.kupac = txtDobavljac[1]->text();
    // Item 0 stands for all groups and -1 for an empty list, so only an index above 0 narrows the
    // filter. The category below follows the same rule.
    if (cboKat[0]->currentIndex() > 0)
        f.grupa = cboKat[0]->currentData().toInt();
    if (cboKat[1]->currentIndex() > 0)
        f.kategorija = cboKat[1]->currentData().toInt();
    f.uObjekat = txt_uobjekat->text();
    return f;
}

UslovSql frmRobnoRek::UslovRobnoSve()
{
    const FilterRobnoRek f = Filter();
    // All warehouses or all shops: the location list offers that type from now on.
    if ((f.opcijaObjekta == 2 || f.opcijaObjekta == 3) && cObjekat) {
        cObjekat->setTip(f.opcijaObjekta);
        if (f.opcijaObjekta == 3)
            cObjekat->TipCeneObj = 0;
    }
    // tipCene is read after this call, not before, so cObjekat gets the price type that goes with
    // this filter.
    UslovSql u = m_uslov->UslovRobnoSve(f, bMarevanka);
    if (cObjekat)
        cObjekat->TipCeneObj = m_uslov->tipCene;
    return u;
}

// Unlike UslovRobnoSve, this leaves the location's type and price type alone and can be const.
UslovSql frmRobnoRek::UslovRobno() const
{
    return m_uslov->UslovRobno(Filter(), bMarevanka);
}

void frmRobnoRek::UcitajRekapitulaciju()
{
    Pescanik pescanik;
    if (!MojModul::OtvoriRadnuBazu() || !db::runState().conBaza) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Baza podataka nije trenutno dostupna!"), db::runState().conBaza), 0);
        close();
        return;
    }
    // The grid lets go of its model before otvoriRezultat replaces rsRekap, because that destroys
    // the previous recordset.
    gridPrikaz->setModel(nullptr);
    // Filled in before the text is passed to the query, so a blank box counts as 50.
    if (txtTop50->text().trimmed().isEmpty())
        txtTop50->setText(QStringLiteral("50"));
    const FilterRobnoRek f = Filter();
    if ((f.opcijaObjekta == 2 || f.opcijaObjekta == 3) && cObjekat)
        cObjekat->setTip(f.opcijaObjekta);
    const UpitRekapitulacije u = RekapitulacijaRobnog::upit(iVrsta, *m_uslov, f, bMarevanka, txtTop50->text());
    if (cObjekat)
        cObjekat->TipCeneObj = m_uslov->tipCene;
    // A kind without a query gives empty SQL; the run stops here with the grid cleared.
    if (u.sql.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Ovaj izvestaj jos nije definisan"), 0);
        return;
    }
    // On false the window may already have been closed, so nothing more is done with the grid.
    if (!otvoriRezultat(u))
        return;
    // The columns must be laid out before the totals, which look up their columns by name.
    PostaviGrid(sNaslov);
    prikaziZbirove(u);
}

// Tries the query, and if a table or view is missing makes the RobnoSve view, asks the user and
// tries once more. The rows are opened in a local recordset, so rsRekap changes only on success.
bool frmRobnoRek::otvoriRezultat(const UpitRekapitulacije& u)
{
    ado::Connection& con = *db::runState().conBaza;
    auto rs = std::make_unique<ado::Recordset>();
    if (rs->open(u.sql, con, ado::CursorType::Static, ado::LockType::Optimistic, u.parametri)) {
        rsRekap = std::move(rs);
        return true;
    }
    // The kind of error is read before clearErrors, which would wipe it.
    const bool nemaPogleda = con.lastErrorKind() == ado::ErrorKind::MissingTable;
    con.clearErrors();
    if (!nemaPogleda)
        return false;
    if (!RobnoSve::napravi(con)) {
        con.clearErrors();
        MojModul::PrikaziPoruku(
            QStringLiteral("Baza podataka ne sadrži potrebne upite za izveštaje iz Robnog (tražite upit RobnoSVE)"), 0);
        close();
        return false;
    }
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Baza podataka nije sadržala potrebne upite za izveštaje iz Robnog (RobnoSVE) upit je kreiran, "
                       "Da ponovo probam da ga izvršim "),
        4 + 32);
    // Only answer 6 leads to the second try; any other closes the window, though the view just
    // made stays in the database.
    if (odgovor != 6) {
        close();
        return false;
    }
    rs = std::make_unique<ado::Recordset>();
    if (!rs->open(u.sql, con, ado::CursorType::Static, ado::LockType::Optimistic, u.parametri)) {
        con.clearErrors();
        return false;
    }
    rsRekap = std::move(rs);
    return true;
}

void frmRobnoRek::PostaviGrid(const QString& naslov)
{
    PrikaziRezultat(naslov);
    // The caption decides the layout: "Datum" is in the text list and is sized to its content,
    // while "NabavnaVr" is not and gets a fixed width, right alignment and two decimals.
    for (int k = 0; k < gridPrikaz->columnCount(); ++k) {
        DataGridColumn* c = gridPrikaz->column(k);
        if (tekstualna(c->caption())) {
            gridPrikaz->autoSizeColumn(k);
        } else {
            c->setWidth(1320);
            c->setAlignment(Qt::AlignRight);
            c->setNumberFormat(QStringLiteral("#,##0.00"));
        }
    }
    // The main window's table tools act on this result.
    auto& alat = MojModulGrid::cGrid();
    // cGrid is shared, so this replaces the tools of whichever result had them before. They get a
    // plain pointer while rsRekap stays the owner, so they must be set again after each new
    // result.
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(rsRekap.get());
        alat->setGrdTabela(gridPrikaz);
    }
}

void frmRobnoRek::prikaziZbirove(const UpitRekapitulacije& u)
{
    if (u.ukupno.isEmpty())
        return;
    ado::Connection& con = *db::runState().conBaza;
    ado::Recordset z;
    if (!z.open(u.ukupno, con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, u.parametriUkupno)) {
        con.clearErrors();
        return;
    }
    // A SQL sum over no rows still returns one row, holding null, so a null first value is treated
    // like an empty result and no footers are written.
    if (z.eof() || z.value(0).isNull())
        return;
    // The order of the names matters: the first one without a column in the grid ends the loop,
    // and the names after it get no footer.
    for (const char* ime : {"ProdajnaVr", "NabavnaVr", "Rabat", "PDV"}) {
        const QString n = QString::fromLatin1(ime);
        DataGridColumn* c = gridPrikaz->column(n);
        if (!c)
            return;
        const QVariant v = z.value(n);
        // A null total leaves the footer blank instead of showing 0.00. Other totals get two
        // decimals without a thousands separator, so 1234.5 shows the digits 1234 and 50.
        c->setFooterText(v.isNull() ? QString() : VbFormat::number(MojModul::NzBroj(v), QStringLiteral("0.00")));
    }
}

} // namespace vrk::goods
