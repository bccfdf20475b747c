// The ledger report dialog: its tabs and panels, defaults for both charts
// of accounts, the field rules, keys, layout and closing.
#include "ledger/reports/forms/frmFinIzvestaj.h"
#include "ledger/reports/forms/frmFinIzvestajKontrole.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "db/ErrorReport.h"
#include "platform/ado/Connection.h"
#include "core/registry/GlavniProzor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>

namespace vrk::ledger {

namespace {

// The tab keys in tab order. The same order holds for the tab labels, the table of panel builders
// and the titles set in Prikaz(), so a new tab has to go into the same place in all of them.
const char* const kKljucevi[7] = {"KARTICA", "PARTNER", "SPECIF", "ZAKL", "IOS", "DNEVNIK", "SALDO"};

// The parent owns the field. The object name is more than a label: eventFilter() recognises the
// account and partner fields by how their names begin.
QLineEdit* polje(QWidget* roditelj, const QString& ime, const QString& savet = {}, const QString& tekst = {})
{
    auto* e = new QLineEdit(tekst, roditelj);
    e->setObjectName(ime);
    if (!savet.isEmpty())
        e->setToolTip(savet);
    return e;
}

// The check box comes unchecked; panels that want it on set it themselves.
QCheckBox* kvadrat(QWidget* roditelj, const QString& ime, const QString& natpis, const QString& savet = {})
{
    auto* c = new QCheckBox(natpis, roditelj);
    c->setObjectName(ime);
    if (!savet.isEmpty())
        c->setToolTip(savet);
    return c;
}

QRadioButton* opcija(QWidget* roditelj, const QString& ime, const QString& natpis)
{
    auto* r = new QRadioButton(natpis, roditelj);
    r->setObjectName(ime);
    return r;
}

QString ime(const char* osnova, int i)
{
    // Names a member of a control array by base and index: ime("txtKonto", 0) gives "txtKonto_0".
    return QStringLiteral("%1_%2").arg(QLatin1String(osnova)).arg(i);
}

QDate datumIzPolja(const QLineEdit* e)
{
    // Empty or unreadable text gives an invalid date, which the callers test with isValid().
    return MojModul::ProcitajUnetiDatum(e->text().trimmed()).value_or(QDate());
}

// The number at the start of a text, as the classic Val read it.
double pocetniBroj(const QString& t)
{
    // Collects characters until the first that cannot go on the number: "12abc" gives 12, "-3x"
    // gives -3 and "1.5.2" gives 1.5, as a second point ends it. Text with no leading number, or
    // just a sign, gives 0.
    QString s;
    for (const QChar ch : t.trimmed()) {
        if (ch.isDigit() || ((ch == u'-' || ch == u'+') && s.isEmpty()) || (ch == u'.' && !s.contains(u'.')))
            s += ch;
        else
            break;
    }
    return s.toDouble();
}

} // namespace

// One shared hook for all windows of this kind, created on first use and empty until
// postaviPripremuIzvestaja() fills it.
frmFinIzvestaj::PripremaIzvestaja& pripremaIzvestaja()
{
    static frmFinIzvestaj::PripremaIzvestaja p;
    return p;
}

// Replaces whatever was set before; only one such routine is kept at a time.
void frmFinIzvestaj::postaviPripremuIzvestaja(PripremaIzvestaja p)
{
    pripremaIzvestaja() = std::move(p);
}

// Makes only the empty window. The controls come from napravi(), which Prikaz() calls after the
// ledger object has been created. The window deletes itself when closed, so code that keeps a
// pointer to it should keep a QPointer.
frmFinIzvestaj::frmFinIzvestaj(QWidget* parent) : QWidget(parent), c(std::make_unique<Kontrole>())
{
    setObjectName(QStringLiteral("frmFinIzvestaj"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Izvestaji finansijskog knjigovodstva"));
}

// The grids exist only after napravi(), and a window whose ledger object could not be created does
// not get that far, hence the null tests.
frmFinIzvestaj::~frmFinIzvestaj()
{
    // The grids read the result until they go.
    if (m_grid0)
        m_grid0->setModel(nullptr);
    if (m_grid1)
        m_grid1->setModel(nullptr);
}

// Builds the whole window once; m_ucitan in Prikaz() keeps it from running again. The order
// matters: the panels must exist before the field rules at the end connect to their fields, and
// the tab signal is connected last.
void frmFinIzvestaj::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(2, 2, 2, 2);

    // The tab strip on top; below it the tab panels and the result grids
    // share one cell, so a shown grid lies over the panels while its title
    // keeps clear of the tabs.
    auto* povrsina = new QWidget(this);
    auto* mreza = new QGridLayout(povrsina);
    mreza->setContentsMargins(0, 0, 0, 0);
    mreza->setSpacing(0);
    c->povrsina = povrsina;
    c->mreza = mreza;
    c->tbsOpcije = new QTabBar(povrsina);
    c->tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    for (const char* t : {"&1. Kartica glavne knjige", "&2. Kartica poslovnih partnera", "&3. Specifikacija konta",
                          "&4. Zakljucni list", "&5. IOS izvod otvorenih stavki", "&6. Dnevnik ", "&7. Saldo Konta"})
        c->tbsOpcije->addTab(QString::fromUtf8(t));
    // Each tab also carries its key as data, so a tab can be recognised without its translated or
    // numbered label.
    for (int i = 0; i < 7; ++i)
        c->tbsOpcije->setTabData(i, QString::fromLatin1(kKljucevi[i]));
    mreza->addWidget(c->tbsOpcije, 0, 0);
    c->okvir = new QWidget(povrsina);
    auto* okvirRaspored = new QGridLayout(c->okvir);
    okvirRaspored->setContentsMargins(4, 4, 4, 4);
    mreza->addWidget(c->okvir, 1, 0);
    // Extra height goes to the panels and grids; the tab strip keeps its own height.
    mreza->setRowStretch(1, 1);

    // The period frame moves onto the panel of the selected tab.
    c->fraPeriod = new QGroupBox(QStringLiteral("Za period (od datuma do datuma)"), c->okvir);
    c->fraPeriod->setObjectName(QStringLiteral("fraPeriod"));
    {
        auto* g = new QGridLayout(c->fraPeriod);
        c->txtDatum[0] = polje(c->fraPeriod, ime("txtDatum", 0));
        c->txtDatum[1] = polje(c->fraPeriod, ime("txtDatum", 1));
        c->txtDoValute = polje(c->fraPeriod, ime("txtDoValute", 0));
        // The numbering does not follow the screen: 0 is the first unit, 2 the last unit of a
        // range and 1 the rep.
        c->txtRj[0] = polje(c->fraPeriod, ime("txtRj", 0),
                            QStringLiteral("Šifra objekta ili poslovne jedinice ako se nose prilikom knjiženja, ili "
                                           "šifra profitnog centra."));
        c->txtRj[2] = polje(c->fraPeriod, ime("txtRj", 2), QStringLiteral("Do objekta ili poslovne jedinice"));
        c->txtRj[1] = polje(c->fraPeriod, ime("txtRj", 1),
                            QStringLiteral("Šifra komercijaliste ili trgovačkog putnika ako se knjiži po njima"));
        g->addWidget(c->txtDatum[0], 0, 0);
        g->addWidget(c->txtDatum[1], 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Dospeće:"), c->fraPeriod), 0, 2);
        g->addWidget(c->txtDoValute, 0, 3);
        g->addWidget(new QLabel(QStringLiteral("Poslovna jedinica:"), c->fraPeriod), 1, 0);
        g->addWidget(c->txtRj[0], 1, 1);
        g->addWidget(c->txtRj[2], 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Komercijalista:"), c->fraPeriod), 1, 3);
        g->addWidget(c->txtRj[1], 1, 4);
        // The last two filters have no label and explain themselves by tooltip. Filter i puts its
        // label in column 2i and its field in column 2i + 1, so filter 2 stands in column 5 with
        // column 4 left empty.
        const char* natpisi[4] = {"Tip partnera:", "Kategorija partnera:", nullptr, nullptr};
        const char* saveti[4] = {nullptr, nullptr, "Šifra Kupca", "Šifra programa"};
        for (int i = 0; i < 4; ++i) {
            c->txtPartP[i] = polje(c->fraPeriod, ime("txtPartP", i),
                                   saveti[i] ? QString::fromUtf8(saveti[i]) : QString());
            if (natpisi[i])
                g->addWidget(new QLabel(QString::fromUtf8(natpisi[i]), c->fraPeriod), 2, i * 2);
            g->addWidget(c->txtPartP[i], 2, i * 2 + 1);
        }
    }

    // Builders in tab order; entry i fills picOkvir[i], which tbsOpcije_Click() shows for tab i +
    // 1.
    QWidget* (frmFinIzvestaj::*panel[7])() = {&frmFinIzvestaj::napraviPanelKartica,
                                              &frmFinIzvestaj::napraviPanelPartner,
                                              &frmFinIzvestaj::napraviPanelSpecif,
                                              &frmFinIzvestaj::napraviPanelZakljucni,
                                              &frmFinIzvestaj::napraviPanelIos,
                                              &frmFinIzvestaj::napraviPanelDnevnik,
                                              &frmFinIzvestaj::napraviPanelSaldo};
    for (int i = 0; i < 7; ++i) {
        auto* p = new QWidget(c->okvir);
        p->setObjectName(ime("picOkvir", i));
        c->picOkvir[i] = p;
        // The layout is kept because the period frame is later inserted at its top when the tab is
        // chosen. The stretch added at the end keeps the content pushed up.
        c->rasporedOkvira[i] = new QVBoxLayout(p);
        c->rasporedOkvira[i]->setContentsMargins(0, 0, 0, 0);
        okvirRaspored->addWidget(p, 0, 0);
        // The member taken out of the array first: an indexed call through a
        // member-function pointer is misread by the bounds sanitizer.
        const auto napraviPanel = panel[i];
        c->rasporedOkvira[i]->addWidget((this->*napraviPanel)());
        c->rasporedOkvira[i]->addStretch(1);
        // All seven panels lie in the same grid cell, so they start hidden and disabled, and
        // tbsOpcije_Click() brings out one at a time.
        p->hide();
        p->setEnabled(false);
    }

    // The result grids.
    m_grid0 = new DataGrid(povrsina);
    m_grid0->setObjectName(QStringLiteral("grid0"));
    m_grid0->hide();
    mreza->addWidget(m_grid0, 1, 0);
    m_grid1 = new DataGrid(povrsina);
    m_grid1->setObjectName(QStringLiteral("grid1"));
    m_grid1->hide();
    mreza->addWidget(m_grid1, 1, 0);
    for (DataGrid* g : {m_grid0, m_grid1}) {
        // The tabs stay visible above a shown result but take no click: the
        // panels they would switch lie under it, hidden by its background.
        g->setAutoFillBackground(true);
        // The filter watches the grids being shown and hidden, which is how eventFilter() knows
        // when to lock the tab strip.
        g->installEventFilter(this);
        // The form sees a key pressed in a grid first; when gridTaster() has used it, the flag
        // tells the grid to leave it alone.
        connect(g, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* progutaj) {
            if (gridTaster(e))
                *progutaj = true;
        });
    }
    glavni->addWidget(povrsina, 1);

    // The button bar.
    c->picStampa = new QWidget(this);
    c->picStampa->setObjectName(QStringLiteral("picStampa"));
    auto* traka = new QHBoxLayout(c->picStampa);
    traka->setContentsMargins(0, 0, 0, 0);
    c->cmdPrint[0] = new QPushButton(QStringLiteral("&Izveštaj"), c->picStampa);
    c->cmdPrint[1] = new QPushButton(QStringLiteral("&Tabela"), c->picStampa);
    // Both buttons share one handler and differ by index: 0 for the report, 1 for the table.
    for (int i = 0; i < 2; ++i) {
        c->cmdPrint[i]->setObjectName(ime("cmdPrint", i));
        connect(c->cmdPrint[i], &QPushButton::clicked, this, [this, i] { cmdPrint_Click(i); });
        traka->addWidget(c->cmdPrint[i]);
    }
    auto* lblNaslov = new QLabel(QStringLiteral("N&aslov"), c->picStampa);
    c->txtNaslov = polje(c->picStampa, QStringLiteral("txtNaslov"));
    lblNaslov->setBuddy(c->txtNaslov);
    traka->addWidget(lblNaslov);
    traka->addWidget(c->txtNaslov, 1);
    c->cmdK = new QPushButton(QStringLiteral("Kartica  K"), c->picStampa);
    c->cmdK->setObjectName(QStringLiteral("cmdK"));
    c->cmdK->setToolTip(QStringLiteral("Prikaz kartice (ili IOS-a). Ako ste na tabeli onda pritisnite slovo K za "
                                       "izbor ove komande"));
    // Hidden at the start and hidden again on each change of tab.
    c->cmdK->hide();
    connect(c->cmdK, &QPushButton::clicked, this, &frmFinIzvestaj::cmdK_Click);
    traka->addWidget(c->cmdK);
    c->picKartica = new QWidget(c->picStampa);
    c->picKartica->setObjectName(QStringLiteral("picKartica"));
    auto* kart = new QHBoxLayout(c->picKartica);
    kart->setContentsMargins(0, 0, 0, 0);
    const char* kartNatpis[2] = {"+", "-"};
    const char* kartSavet[2] = {"Naredna kartica", "Prethodna kartica"};
    for (int i = 0; i < 2; ++i) {
        c->cmdKart[i] = new QPushButton(QLatin1String(kartNatpis[i]), c->picKartica);
        c->cmdKart[i]->setObjectName(ime("cmdKart", i));
        c->cmdKart[i]->setToolTip(QLatin1String(kartSavet[i]));
        connect(c->cmdKart[i], &QPushButton::clicked, this, [this, i] { cmdKart_Click(i); });
        kart->addWidget(c->cmdKart[i]);
    }
    // The next and previous card buttons stay out of sight here; closing a result through
    // cmdCancel_Click() hides them again.
    c->picKartica->hide();
    traka->addWidget(c->picKartica);
    c->cmdCancel = new QPushButton(QStringLiteral("&Zatvori"), c->picStampa);
    c->cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(c->cmdCancel, &QPushButton::clicked, this, &frmFinIzvestaj::cmdCancel_Click);
    traka->addWidget(c->cmdCancel);
    glavni->addWidget(c->picStampa);

    // Focus order: the period frame first, the four partner filters last.
    QWidget* prethodni = c->txtDatum[0];
    // Unit 2 comes before 1 so that Tab goes from the first unit to the last unit and then to the
    // rep, as they stand on the screen.
    for (QWidget* w : std::initializer_list<QWidget*>{c->txtDatum[1], c->txtDoValute, c->txtRj[0], c->txtRj[2],
                                                      c->txtRj[1]}) {
        setTabOrder(prethodni, w);
        prethodni = w;
    }
    QWidget* poslednji = c->cmdCancel;
    for (QLineEdit* e : c->txtPartP) {
        setTabOrder(poslednji, e);
        poslednji = e;
    }

    // Field rules.
    for (int i = 0; i < 2; ++i)
        connect(LeaveCheck::of(c->txtDatum[i]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { *odbij = !txtDatum_Validate(i); });
    // The signal asks whether to refuse leaving the field, while the check returns true when the
    // content is in order, hence the negation.
    connect(LeaveCheck::of(c->txtDoValute), &LeaveCheck::validate, this,
            [this](bool* odbij) { *odbij = !txtDoValute_Validate(); });
    for (int i = 0; i < 4; ++i)
        connect(LeaveCheck::of(c->txtDnevnik[i]), &LeaveCheck::validate, this,
                [this, i](bool* odbij) { *odbij = !txtDnevnik_Validate(i); });
    // The account field and the partner filters take over their value on leaving but do not refuse
    // it, so the flag is left untouched.
    connect(LeaveCheck::of(c->txtSpecif), &LeaveCheck::validate, this, [this](bool*) { txtSpecif_Validate(); });
    for (int i = 0; i < 4; ++i)
        connect(LeaveCheck::of(c->txtPartP[i]), &LeaveCheck::validate, this, [this, i](bool*) { txtPartP_LostFocus(i); });
    // textChanged also fires when the program sets the text, so the presets in optKD_Click() and
    // ucitaj() go through the same rules as typing.
    connect(c->txtNivo, &QLineEdit::textChanged, this, &frmFinIzvestaj::txtNivo_Change);
    connect(c->txtNaslov, &QLineEdit::textChanged, this, &frmFinIzvestaj::txtNaslov_Change);
    connect(c->txtSpecif, &QLineEdit::textChanged, this, &frmFinIzvestaj::txtSpecif_Change);
    // The two account bounds share this variable, so it holds the one changed last;
    // txtSpecif_Change() writes to it as well.
    for (int i = 0; i < 2; ++i)
        connect(c->txtKonto[i], &QLineEdit::textChanged, this, [this](const QString& t) { m_sKontoKartice = t; });
    // The closing text is stored when the field is left. An empty text is not stored, so clearing
    // the field leaves the saved one in place.
    connect(LeaveCheck::of(c->txtIosTekst), &LeaveCheck::validate, this, [this](bool*) {
        if (!c->txtIosTekst->toPlainText().isEmpty())
            SnimiTekstIosa(QStringLiteral("TekstIosa.txt"), c->txtIosTekst->toPlainText());
    });
    // Entry fields select their text on entry; the card fields also show their tooltip.
    QList<QLineEdit*> oznaci{c->txtDatum[0], c->txtDatum[1], c->txtIOSPartner[0], c->txtIOSPartner[1]};
    for (QLineEdit* e : c->txtDnevnik)
        oznaci << e;
    for (QLineEdit* e : c->txtKonto)
        oznaci << e;
    for (QLineEdit* e : c->txtPartner)
        oznaci << e;
    for (QLineEdit* e : oznaci)
        e->installEventFilter(this);
    // The level field is kept out of the list above because on entry it shows a hint in the status
    // line instead of selecting its text.
    c->txtNivo->installEventFilter(this);

    // Connected after all tabs were added, so adding them does not switch panels. The signal
    // counts from 0, the handler from 1.
    connect(c->tbsOpcije, &QTabBar::currentChanged, this, [this](int i) { tbsOpcije_Click(i + 1); });
}

// Returned without a parent; napravi() puts it into the panel's layout, which takes it over. The
// fields start with the range 0 to 9999 for accounts. The numbered fields go on in the partner
// panel: txtPartner 0 and 1 are here, 2 and 3 there.
QWidget* frmFinIzvestaj::napraviPanelKartica()
{
    auto* f = new QGroupBox(QStringLiteral("Opseg konta (od - do konta i poslovnog partnera)"));
    f->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(f);
    c->txtKonto[0] = polje(f, ime("txtKonto", 0), QStringLiteral("Početno konto za karticu"), QStringLiteral("0"));
    c->txtKonto[1] = polje(f, ime("txtKonto", 1), QStringLiteral("Gornja granica konta"), QStringLiteral("9999"));
    c->txtPartner[0] = polje(f, ime("txtPartner", 0), QStringLiteral("Početna šifra poslovnog partnera"));
    c->txtPartner[1] = polje(f, ime("txtPartner", 1), QStringLiteral("Gornja granica poslovnog partnera"),
                             QStringLiteral("9999"));
    c->chkKartica1[0] = kvadrat(f, ime("chkKartica1", 0), QStringLiteral("Jedna kartica"),
                                QStringLiteral("Markirajte ako Vam treba samo jedna kartica"));
    c->chkKartica2[0] = kvadrat(f, ime("chkKartica2", 0), QStringLiteral("Svaka kartica na posebnu stranu"),
                                QStringLiteral("Prikaz i štampa kartica na posebnim stranama. Ovo ne važi za "
                                               "tabelarni prikaz"));
    g->addWidget(c->txtKonto[0], 0, 0);
    g->addWidget(c->txtKonto[1], 0, 1);
    g->addWidget(c->txtPartner[0], 1, 0);
    g->addWidget(c->txtPartner[1], 1, 1);
    g->addWidget(c->chkKartica1[0], 2, 0);
    g->addWidget(c->chkKartica2[0], 2, 1);
    return f;
}

// The partner card, with its range and a choice of customer accounts, supplier accounts or both;
// both are on at the start.
QWidget* frmFinIzvestaj::napraviPanelPartner()
{
    auto* f = new QGroupBox(QStringLiteral("Opseg  (od - do poslovnog partnera)"));
    f->setObjectName(QStringLiteral("Frame3"));
    auto* g = new QGridLayout(f);
    c->txtPartner[2] = polje(f, ime("txtPartner", 2), QStringLiteral("Početna šifra poslovnog partnera"));
    c->txtPartner[3] = polje(f, ime("txtPartner", 3), QStringLiteral("Gornja granica poslovnog partnera"));
    c->chkKupci = kvadrat(f, QStringLiteral("chkKupci"), QStringLiteral("Kupci"),
                          QStringLiteral("Prikaz prometa poslovnog partnera na kontima kupaca"));
    c->chkDob = kvadrat(f, QStringLiteral("chkDob"), QStringLiteral("&Dobavljači"),
                        QStringLiteral("Uključi u izveštaj promet konta  dobavljača"));
    c->chkKupci->setChecked(true);
    c->chkDob->setChecked(true);
    const QString savetZbir = QStringLiteral("Ako želite da prikažete početno stanje kao saldo a onda tekući promet i "
                                             "ukupan promet kao posebne totale");
    c->chkKartica1[1] = kvadrat(f, ime("chkKartica1", 1), QStringLiteral("Jedna kartica"),
                                QStringLiteral("Markirajte ako Vam treba samo jedna kartica"));
    c->chkKartica1[2] = kvadrat(f, ime("chkKartica1", 2), QStringLiteral("Zbir početno stanje i tekući promet"), savetZbir);
    c->chkKartica1[3] = kvadrat(f, ime("chkKartica1", 3), QStringLiteral("Prethodno stanje kao donos"), savetZbir);
    // Borrows the tooltip of the check box on the first panel, so napraviPanelKartica() must have
    // run before this one.
    c->chkKartica2[1] = kvadrat(f, ime("chkKartica2", 1), QStringLiteral("Svaka kartica na posebnu stranu"),
                                c->chkKartica2[0]->toolTip());
    g->addWidget(c->txtPartner[2], 0, 0);
    g->addWidget(c->txtPartner[3], 0, 1);
    g->addWidget(c->chkKupci, 1, 0);
    g->addWidget(c->chkDob, 1, 1);
    g->addWidget(c->chkKartica1[1], 2, 0);
    g->addWidget(c->chkKartica2[1], 2, 1);
    g->addWidget(c->chkKartica1[2], 3, 0);
    g->addWidget(c->chkKartica1[3], 3, 1);
    return f;
}

// The radio buttons are presets for the account field below them; optKD_Click() writes the account
// and the title that belong to each.
QWidget* frmFinIzvestaj::napraviPanelSpecif()
{
    auto* f = new QGroupBox(QStringLiteral("Konto"));
    f->setObjectName(QStringLiteral("fraSpecif"));
    auto* g = new QGridLayout(f);
    const char* natpisi[8] = {"&Kupci",        "&Dobavljači", "&Prihodi",      "T&roškovi",
                              "&Roba",         "Pore&zi",     "&Uneti konto",  "Kupci i dobavljači"};
    // The button's index is also its id in the group, so the chosen preset can be read back as a
    // number.
    auto* grupa = new QButtonGroup(f);
    for (int i = 0; i < 8; ++i) {
        c->optKD[i] = opcija(f, ime("optKD", i), QString::fromUtf8(natpisi[i]));
        grupa->addButton(c->optKD[i], i);
        // Four to a row: button 5 goes to row 1, column 1.
        g->addWidget(c->optKD[i], i / 4, i % 4);
        // clicked comes from the user and not from setChecked(), so code that picks a preset must
        // call optKD_Click() itself, as Prikaz() does.
        connect(c->optKD[i], &QRadioButton::clicked, this, [this, i] { optKD_Click(i); });
    }
    c->txtSpecif = polje(f, QStringLiteral("txtSpecif"),
                         QStringLiteral("Specifikacija za Sintetički konto, grupu ili klasu"));
    c->lblNazivKTO = new QLabel(f);
    c->lblNazivKTO->setObjectName(QStringLiteral("lblNazivKTO"));
    c->chkMenice = kvadrat(f, QStringLiteral("chkMenice"), QStringLiteral("Depozit / menice"),
                           QStringLiteral("Ako želite prikaz kolone sa opisom - brojevi menica"));
    c->chkPoPj = kvadrat(f, QStringLiteral("chkPoPj"), QStringLiteral("Grupisano po poslovnoj jedinici"));
    c->chkSaSaldom = kvadrat(f, QStringLiteral("chkSaSaldom"), QStringLiteral("Samo sa saldom"));
    g->addWidget(c->txtSpecif, 2, 0);
    g->addWidget(c->lblNazivKTO, 2, 1, 1, 3);
    g->addWidget(c->chkMenice, 3, 0);
    g->addWidget(c->chkPoPj, 3, 1);
    g->addWidget(c->chkSaSaldom, 3, 2);
    return f;
}

// The check boxes share one array across two frames: 4 and 5 choose which kinds of entry are
// included, the rest shape the report. The indexes are what the other code uses, so they must not
// be renumbered to match the screen.
QWidget* frmFinIzvestaj::napraviPanelZakljucni()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    auto* f5 = new QGroupBox(QStringLiteral("Uključi u izveštaj"), w);
    f5->setObjectName(QStringLiteral("Frame5"));
    auto* g5 = new QVBoxLayout(f5);
    auto& o = c->OpcijeZakljucni;
    o[4] = kvadrat(f5, ime("OpcijeZakljucni", 4), QStringLiteral("Početno stanje"),
                   QStringLiteral("Izvestaj sa početnim stanjem (vrsta promene 0)"));
    o[5] = kvadrat(f5, ime("OpcijeZakljucni", 5), QStringLiteral("Zaključna knjiženja"),
                   QStringLiteral("Uključi zaključna knjiženja (zatvaranje prihoda i rashoda)"));
    o[4]->setChecked(true);
    o[5]->setChecked(true);
    g5->addWidget(o[4]);
    g5->addWidget(o[5]);
    auto* fk = new QGroupBox(QStringLiteral("Izbor klase"), w);
    fk->setObjectName(QStringLiteral("fraKlasa"));
    auto* gk = new QHBoxLayout(fk);
    const char* klase[4] = {"Sve klase", "Finansijsko &0-8", "Klasa &9", "&Klasa"};
    for (int i = 0; i < 4; ++i) {
        c->optnKlase[i] = opcija(fk, ime("optnKlase", i), QLatin1String(klase[i]));
        gk->addWidget(c->optnKlase[i]);
        // The class field is used by the last choice only and is disabled for the others. It is
        // created after this loop, which works because setChecked() below does not emit clicked.
        connect(c->optnKlase[i], &QRadioButton::clicked, this, [this, i] {
            c->txtKlasa->setEnabled(i == 3);
            if (i == 3)
                c->txtKlasa->setFocus();
        });
    }
    c->optnKlase[0]->setChecked(true);
    c->txtKlasa = polje(fk, QStringLiteral("txtKlasa"), QStringLiteral("Unesite klasu ako zelite pojedinacni izvestaj"),
                        QStringLiteral("2"));
    c->txtKlasa->setEnabled(false);
    gk->addWidget(c->txtKlasa);
    auto* lblNivo = new QLabel(QStringLiteral("&Nivo analitike"), w);
    // Starts at 5; with the new chart of accounts ucitaj() puts the stored level here.
    c->txtNivo = polje(w, QStringLiteral("txtNivo"),
                       QStringLiteral("Na kolko cifara zelite prikaz (mionimum sintetika na 3 cifre)"), QStringLiteral("5"));
    lblNivo->setBuddy(c->txtNivo);
    auto* f1 = new QGroupBox(QStringLiteral("Opcije izvestaja"), w);
    f1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(f1);
    o[0] = kvadrat(f1, ime("OpcijeZakljucni", 0), QStringLiteral("&Bruto Bilans"), QStringLiteral("Izvestaj bez pocetnog stanja"));
    o[1] = kvadrat(f1, ime("OpcijeZakljucni", 1), QStringLiteral("Stampa &Grupa"),
                   QStringLiteral("Stampa grupa konta na izabranom nivou"));
    // The box and the group level field start switched on together; the toggled connection below
    // keeps the field in step with the box from then on.
    o[1]->setChecked(true);
    c->txtGrupe = polje(f1, QStringLiteral("txtGrupe"), QStringLiteral("Nivo sintetike na kom se grupiše"), QStringLiteral("4"));
    o[2] = kvadrat(f1, ime("OpcijeZakljucni", 2), QStringLiteral("&Rekapitulacija klasa"));
    o[3] = kvadrat(f1, ime("OpcijeZakljucni", 3), QStringLiteral("Rekapitulacija grupa"));
    o[6] = kvadrat(f1, ime("OpcijeZakljucni", 6), QStringLiteral("Po poslovnim jedinicama /PC"),
                   QStringLiteral("Analitički po poslovnicama"));
    o[7] = kvadrat(f1, ime("OpcijeZakljucni", 7), QStringLiteral("Grupisano po poslovnoj jedinici"),
                   QStringLiteral("Grupisano po poslovnim jedinicama"));
    o[8] = kvadrat(f1, ime("OpcijeZakljucni", 8), QStringLiteral("Po kupcima"), QStringLiteral("Analitički po kupcima"));
    o[9] = kvadrat(f1, ime("OpcijeZakljucni", 9), QStringLiteral("Po progr."), QStringLiteral("Analitički po programima"));
    g1->addWidget(o[0], 0, 0);
    g1->addWidget(o[1], 1, 0);
    g1->addWidget(c->txtGrupe, 1, 1);
    g1->addWidget(o[2], 2, 0);
    g1->addWidget(o[3], 3, 0);
    g1->addWidget(o[6], 0, 2);
    g1->addWidget(o[7], 1, 2);
    g1->addWidget(o[8], 2, 2);
    g1->addWidget(o[9], 3, 2);
    // Switches the title to match the kind of report. It reacts to the user's click only, so
    // setting the box from code leaves the title alone.
    connect(o[0], &QCheckBox::clicked, this, [this](bool da) {
        c->txtNaslov->setText(da ? QStringLiteral("Bruto Bilans") : QStringLiteral("Zaključni list"));
    });
    connect(o[1], &QCheckBox::toggled, c->txtGrupe, &QLineEdit::setEnabled);
    g->addWidget(f5, 0, 0);
    g->addWidget(fk, 0, 1);
    g->addWidget(lblNivo, 1, 0);
    g->addWidget(c->txtNivo, 1, 1);
    g->addWidget(f1, 2, 0, 1, 2);
    return w;
}

// The open items statement: whose account, the partner range, how many digits of the document
// number close an item, and the text printed at the foot.
QWidget* frmFinIzvestaj::napraviPanelIos()
{
    auto* w = new QWidget;
    auto* g = new QVBoxLayout(w);
    auto* f = new QGroupBox(QStringLiteral("Izvod otvorenih stavki (IOS)"), w);
    f->setObjectName(QStringLiteral("Frame4"));
    auto* gf = new QGridLayout(f);
    // These two are numbered 1 and 2, not 0 and 1, and optIOS_Click() and tbsOpcije_Click() use
    // the same numbers.
    c->optIOS[1] = opcija(f, ime("optIOS", 1), QStringLiteral("&Kupci"));
    c->optIOS[2] = opcija(f, ime("optIOS", 2), QStringLiteral("&Dobavljači"));
    for (int i = 1; i <= 2; ++i)
        connect(c->optIOS[i], &QRadioButton::clicked, this, [this, i] { optIOS_Click(i); });
    c->txtIosKt = polje(f, QStringLiteral("txtIosKt"));
    c->txtIOSPartner[0] = polje(f, ime("txtIOSPartner", 0), {}, QStringLiteral("0"));
    c->txtIOSPartner[1] = polje(f, ime("txtIOSPartner", 1), {}, QStringLiteral("9"));
    c->txtZatvara = polje(f, QStringLiteral("txtZatvara"),
                          QStringLiteral("Broj cifara na koji se zatvara dokument (obicno za kupce 5 a dobavljace 10)"),
                          QStringLiteral("5"));
    gf->addWidget(c->optIOS[1], 0, 0);
    gf->addWidget(c->optIOS[2], 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("KONTO:"), f), 1, 0);
    gf->addWidget(c->txtIosKt, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Od partnera:"), f), 2, 0);
    gf->addWidget(c->txtIOSPartner[0], 2, 1);
    gf->addWidget(new QLabel(QStringLiteral("Do partnera:"), f), 2, 2);
    gf->addWidget(c->txtIOSPartner[1], 2, 3);
    gf->addWidget(new QLabel(QStringLiteral("Zatvaranje na:"), f), 3, 0);
    gf->addWidget(c->txtZatvara, 3, 1);
    g->addWidget(f);
    c->txtIosTekst = new QPlainTextEdit(w);
    c->txtIosTekst->setObjectName(QStringLiteral("txtIosTekst"));
    c->txtIosTekst->setToolTip(QStringLiteral("Tekst koji stoji na svakom IOS-u na dnu "));
    // Tab would otherwise be typed into the text, and the keyboard could not leave the field.
    c->txtIosTekst->setTabChangesFocus(true);
    g->addWidget(c->txtIosTekst);
    auto* dugmad = new QHBoxLayout;
    const QString savet = QStringLiteral("Štampa IOS-a u zvaničnoj formi sa memorandumom");
    c->cmdIOSSt = new QPushButton(QStringLiteral("Štampa IOS-a"), w);
    c->cmdIOSKartica = new QPushButton(QStringLiteral("Štampa Kartice IOS-a"), w);
    c->cmdIOSSaldo = new QPushButton(QStringLiteral("Štampa Saldo IOS-a"), w);
    c->cmdIOSSt->setObjectName(QStringLiteral("cmdIOSSt"));
    c->cmdIOSKartica->setObjectName(QStringLiteral("cmdIOSKartica"));
    c->cmdIOSSaldo->setObjectName(QStringLiteral("cmdIOSSaldo"));
    // The statement has its own handler; the card and the balance share IOSKartica() and differ in
    // its flag.
    for (QPushButton* b : {c->cmdIOSSt, c->cmdIOSKartica, c->cmdIOSSaldo}) {
        b->setToolTip(savet);
        dugmad->addWidget(b);
    }
    connect(c->cmdIOSSt, &QPushButton::clicked, this, &frmFinIzvestaj::cmdIOSSt_Click);
    connect(c->cmdIOSKartica, &QPushButton::clicked, this, [this] { IOSKartica(false); });
    connect(c->cmdIOSSaldo, &QPushButton::clicked, this, [this] { IOSKartica(true); });
    g->addLayout(dugmad);
    return w;
}

// The journal is chosen either by dates, in fields 2 and 3, or by order numbers, in fields 0 and
// 1. txtDnevnik_Validate() depends on this numbering.
QWidget* frmFinIzvestaj::napraviPanelDnevnik()
{
    auto* f = new QGroupBox(QStringLiteral("Finansijski dnevnik"));
    f->setObjectName(QStringLiteral("fraDnevnik"));
    auto* g = new QGridLayout(f);
    for (int i = 0; i < 4; ++i)
        c->txtDnevnik[i] = polje(f, ime("txtDnevnik", i));
    auto* lblDatum = new QLabel(QStringLiteral("D&atum dnevnika:"), f);
    lblDatum->setBuddy(c->txtDnevnik[2]);
    g->addWidget(lblDatum, 0, 0);
    g->addWidget(c->txtDnevnik[2], 0, 1);
    g->addWidget(c->txtDnevnik[3], 0, 2);
    c->optDnevnik[0] = opcija(f, ime("optDnevnik", 0), QStringLiteral("Datum knjiženja"));
    c->optDnevnik[1] = opcija(f, ime("optDnevnik", 1), QStringLiteral("Sistemski Datum"));
    c->optDnevnik[0]->setChecked(true);
    g->addWidget(c->optDnevnik[0], 1, 1);
    g->addWidget(c->optDnevnik[1], 1, 2);
    g->addWidget(new QLabel(QStringLiteral("ili"), f), 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Nalozi od broja:"), f), 3, 0);
    g->addWidget(c->txtDnevnik[0], 3, 1);
    g->addWidget(new QLabel(QStringLiteral("do broja:"), f), 3, 2);
    g->addWidget(c->txtDnevnik[1], 3, 3);
    return f;
}

// The frame is kept in c->fraSaldo as well, so code outside this builder can reach it. The opening
// balance is included unless the user picks the second option.
QWidget* frmFinIzvestaj::napraviPanelSaldo()
{
    auto* f = new QGroupBox(QStringLiteral("Saldo"));
    f->setObjectName(QStringLiteral("fraSaldo"));
    c->fraSaldo = f;
    auto* g = new QHBoxLayout(f);
    c->cmdSaldo = new QPushButton(QStringLiteral("&Saldo"), f);
    c->cmdSaldo->setObjectName(QStringLiteral("cmdSaldo"));
    c->cmdSaldo->setToolTip(QStringLiteral("Izračunaj saldo za uneta konta"));
    connect(c->cmdSaldo, &QPushButton::clicked, this, &frmFinIzvestaj::cmdSaldo_Click);
    c->optSaldo[0] = opcija(f, ime("optSaldo", 0), QStringLiteral("Sa &Početnim stanjem"));
    c->optSaldo[1] = opcija(f, ime("optSaldo", 1), QStringLiteral("&Bez Početnog stanja"));
    c->optSaldo[0]->setChecked(true);
    g->addWidget(c->cmdSaldo);
    g->addWidget(c->optSaldo[0]);
    g->addWidget(c->optSaldo[1]);
    return f;
}

// ---- opening ---------------------------------------------------------------------

void frmFinIzvestaj::Prikaz(int& izv, bool bSamoIzv, bool bDobav)
{
    // izv comes in counted from 0 and goes out counted from 1: a call with 2 opens tab 3, the
    // account breakdown, and leaves 3 in the caller's variable. The ledger object is created on
    // the first call and kept for later ones.
    if (!m_fin) {
        QString why;
        m_fin = Finansijsko::napravi(&why);
        if (!m_fin) {
            // The window does not open: the user is told why.
            MojModul::PrijaviGresku(QStringLiteral("frmFinIzvestaj.Prikaz"), 0, why, true, true);
            // Tells registruj() that the user has seen the message, so that the reason is not
            // reported a second time.
            m_receno = true;
            return;
        }
    }
    // Both steps need m_fin, since ucitaj() asks it about the ledger's columns. Until m_ucitan is
    // set, tbsOpcije_Click() does nothing.
    if (!m_ucitan) {
        napravi();
        ucitaj();
        m_ucitan = true;
    }
    MojModul::PostaviFontForme(this);
    // Place 0 is empty so that titles are found by the tab number, which counts from 1. They must
    // be in place before the tab is chosen below, because that copies one into the title field.
    const char* naslovi[8] = {"",
                              "Finansijska kartica",
                              "Kartica poslovnog partnera",
                              "Specifikacija konta",
                              "Zakljucni list",
                              "Izvod otvorenih stavki",
                              "Dnevnik glavne knjige",
                              "Saldo konta"};
    for (int i = 1; i < 8; ++i)
        m_naslovi[i] = QString::fromUtf8(naslovi[i]);
    // The tabs stay hidden when the window was opened for one report only; otherwise they come
    // back further down.
    c->tbsOpcije->hide();
    app::prikaziFormu(this);

    const int tab = qBound(1, izv + 1, 7);
    // setCurrentIndex() gives no signal when the tab is already the current one, as on opening tab
    // 1, so the handler is then called directly.
    if (c->tbsOpcije->currentIndex() == tab - 1)
        tbsOpcije_Click(tab);
    else
        c->tbsOpcije->setCurrentIndex(tab - 1);
    ++izv;

    // The period starts on 1 January of the business year, taken from the first four characters of
    // Godina ("2024" gives 1 January 2024), and runs to today.
    m_fin->setOdDat(QDateTime(QDate(app::appState().Godina.left(4).toInt(), 1, 1), QTime()));
    m_fin->setDoDat(QDateTime(QDate::currentDate(), QTime()));
    m_fin->setDoValute(QDateTime(QDate(2099, 12, 31), QTime()));
    c->txtDatum[0]->setText(MojModul::FormatDatum(m_fin->odDat()));
    c->txtDatum[1]->setText(MojModul::FormatDatum(m_fin->DoDat()));
    // izv has been raised by now, so it matches the titles counted from 1. This comes before the
    // presets below, whose more exact title has to win.
    c->txtNaslov->setText(m_naslovi[std::size_t(qBound(0, izv, 7))]);

    // A window opened for the breakdown alone is tied to customers, or with bDobav to suppliers;
    // the other presets are disabled.
    if (bSamoIzv) {
        if (m_iTab == 3) {
            // setChecked() does not emit clicked, so the handler that fills in the account and the
            // title is called by hand.
            c->optKD[0]->setChecked(true);
            optKD_Click(0);
            for (int i = 1; i < 8; ++i)
                c->optKD[i]->setEnabled(false);
            if (bDobav) {
                c->optKD[0]->setChecked(false);
                c->optKD[0]->setEnabled(false);
                c->optKD[1]->setEnabled(true);
                c->optKD[1]->setChecked(true);
                optKD_Click(1);
            }
        }
    } else {
        c->tbsOpcije->show();
    }
    if (!m_fin->cPartner())
        m_fin->setPartner(QString());
    if (app::opcije().OpcijaDelmir)
        c->chkKartica1[2]->setChecked(true);
    update();
}

// Puts in the starting values that depend on the settings, the chart of accounts and the ledger's
// columns. It runs once, right after napravi().
void frmFinIzvestaj::ucitaj()
{
    QString nivo = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Finansijsko"),
                                         QStringLiteral("NivoAnalitike"));
    // On the first run the default level is written back, so the setting exists in the file from
    // then on.
    if (nivo.isEmpty()) {
        nivo = QStringLiteral("4");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Finansijsko"), QStringLiteral("NivoAnalitike"), nivo);
    }
    const auto& k = app::konta();
    c->txtSpecif->setText(k.KontoKupci);
    // The account beginnings behind the presets for goods, costs, income and taxes. These hold for
    // the old chart; the block below replaces them for the new one, where goods move from 21 to
    // 13, costs from 7 to 5 and taxes from 54 to 47.
    m_sKontoRoba = QStringLiteral("21");
    m_sKontoTroskovi = QStringLiteral("7");
    m_sKontoPrihodi = QStringLiteral("6");
    m_sKontoPorezi = QStringLiteral("54");
    if (app::appState().NoviKontniPlan) {
        // Three digits make the breakdown cover the whole customers' group, because
        // Specifikacija() recognises the group by that length.
        c->txtSpecif->setText(k.KontoKupci.left(3));
        c->txtGrupe->setText(QStringLiteral("3"));
        c->txtNivo->setText(nivo);
        m_sKontoRoba = QStringLiteral("13");
        m_sKontoTroskovi = QStringLiteral("5");
        m_sKontoPrihodi = QStringLiteral("6");
        m_sKontoPorezi = QStringLiteral("47");
    }
    // Called directly because setText() gives no signal when the text stays the same; the ledger
    // object and the account name are then set in any case.
    txtSpecif_Change();
    // Customer codes and programs are offered only where the ledger keeps them.
    const bool kupac = m_fin->PrometImaKolonu(QStringLiteral("KupacSifra"));
    const bool program = m_fin->PrometImaKolonu(QStringLiteral("ProgramId"));
    c->txtPartP[2]->setEnabled(kupac);
    c->OpcijeZakljucni[8]->setEnabled(kupac);
    c->txtPartP[3]->setEnabled(program);
    c->OpcijeZakljucni[9]->setEnabled(program);
}

// ---- tabs ------------------------------------------------------------------------------

void frmFinIzvestaj::tbsOpcije_Click(int index)
{
    // index counts from 1. Signals that come before the window is filled are ignored.
    if (index < 1 || index > 7 || !m_ucitan)
        return;
    for (int i = 0; i < 7; ++i) {
        QWidget* p = c->picOkvir[std::size_t(i)];
        const bool izabran = i == index - 1;
        p->setEnabled(izabran);
        p->setVisible(izabran);
        // There is one period frame for all tabs. It is taken out of whichever layout holds it and
        // put at the top of the chosen panel; removing it from a layout that does not hold it has
        // no effect.
        if (izabran && c->fraPeriod->parentWidget() != p) {
            for (QVBoxLayout* r : c->rasporedOkvira)
                r->removeWidget(c->fraPeriod);
            c->rasporedOkvira[std::size_t(i)]->insertWidget(0, c->fraPeriod);
        }
        // Shown on each switch, because the journal tab hides it below.
        if (izabran)
            c->fraPeriod->show();
    }
    c->txtNaslov->setText(m_naslovi[std::size_t(index)]);
    m_iTab = index;
    c->cmdK->hide();
    const QString kljuc = QString::fromLatin1(kKljucevi[index - 1]);
    // The journal has its own date fields, so the period frame would only be in the way.
    if (kljuc == QLatin1String("DNEVNIK")) {
        c->txtDnevnik[2]->setFocus();
        c->fraPeriod->hide();
    } else if (kljuc == QLatin1String("IOS")) {
        // Open items are judged as of today, so the due limit is set to today both on the screen
        // and in the ledger object.
        c->txtDoValute->setText(MojModul::FormatDatum(QDate::currentDate()));
        m_fin->setDoValute(QDateTime(QDate::currentDate(), QTime()));
        // Coming back to this tab returns to customers if suppliers were chosen; if customers are
        // already chosen, an account typed by hand is kept.
        if (!c->optIOS[1]->isChecked()) {
            c->optIOS[1]->setChecked(true);
            optIOS_Click(1);
        }
        PodrazumevaniTekstIosa();
    } else if (kljuc == QLatin1String("SALDO")) {
        PripremiSaldo();
    }
}

// Fills in the account and the title for a preset. Setting the text also runs txtSpecif_Change(),
// which passes the account to the ledger object. Preset 6 is the account entered by hand and
// changes nothing.
void frmFinIzvestaj::optKD_Click(int index)
{
    const auto& k = app::konta();
    const bool novi = app::appState().NoviKontniPlan;
    switch (index) {
    case 0:
        // With the new chart the preset is the three-digit group, with the old one the full
        // account, and the title names the account only in the second case.
        c->txtSpecif->setText(novi ? k.KontoKupci.left(3) : k.KontoKupci);
        c->txtNaslov->setText(novi ? QStringLiteral("Specifikacija kupaca")
                                   : QStringLiteral("Specifikacija kupaca (konto %1)").arg(k.KontoKupci));
        break;
    case 1:
        c->txtSpecif->setText(novi ? k.KontoDobavljaci.left(3) : k.KontoDobavljaci);
        c->txtNaslov->setText(novi ? QStringLiteral("Specifikacija dobavljača")
                                   : QStringLiteral("Specifikacija dobavljača (konto %1)").arg(k.KontoDobavljaci));
        break;
    case 2:
        c->txtSpecif->setText(m_sKontoPrihodi);
        c->txtNaslov->setText(QStringLiteral("Specifikacija prihoda"));
        break;
    case 3:
        c->txtSpecif->setText(m_sKontoTroskovi);
        c->txtNaslov->setText(QStringLiteral("Specifikacija troškova"));
        break;
    case 4:
        c->txtSpecif->setText(m_sKontoRoba);
        c->txtNaslov->setText(QStringLiteral("Specifikacija robe"));
        break;
    case 5:
        c->txtSpecif->setText(m_sKontoPorezi);
        c->txtNaslov->setText(QStringLiteral("Specifikacija poreza"));
        break;
    case 7:
        // Not an account but the marker that Specifikacija() tests for to sum over all partners.
        c->txtSpecif->setText(QStringLiteral("KD"));
        c->txtNaslov->setText(QStringLiteral("Specifikacija kupaca i dobavljača"));
        break;
    default: break;
    }
}

// Customers and suppliers each have their own account and their own number of digits on which a
// document closes, taken from the options.
void frmFinIzvestaj::optIOS_Click(int index)
{
    const auto& k = app::konta();
    if (index == 1) {
        c->txtIosKt->setText(k.KontoKupci);
        c->txtZatvara->setText(QString::number(opcijeIos().IosZatvaraKupci));
    } else if (index == 2) {
        c->txtIosKt->setText(k.KontoDobavljaci);
        c->txtZatvara->setText(QString::number(opcijeIos().IosZatvaraDobav));
    }
}

// ---- field rules -------------------------------------------------------------------

void frmFinIzvestaj::txtNivo_Change()
{
    // Accepts 0 to 10 and replaces anything outside, such as 12, with 3. The replacement sets off
    // this handler again, but 3 passes and it ends there. Text without a number counts as 0 and is
    // left alone, so the field can be emptied while typing.
    const double n = pocetniBroj(c->txtNivo->text());
    if (n > 10 || n < 0)
        c->txtNivo->setText(QStringLiteral("3"));
}

// The title cannot be emptied once it has had a value: deleting its last character brings back the
// text as it was just before. The blocker keeps the restored text from calling this handler again.
void frmFinIzvestaj::txtNaslov_Change()
{
    if (c->txtNaslov->text().isEmpty() && !m_sNaslovIzvestaja.isEmpty()) {
        const QSignalBlocker b(c->txtNaslov);
        c->txtNaslov->setText(m_sNaslovIzvestaja);
    }
    m_sNaslovIzvestaja = c->txtNaslov->text();
}

// Runs on each change of the text, so the account's name follows the typing. The title is left for
// txtSpecif_Validate(), when the field is left.
void frmFinIzvestaj::txtSpecif_Change()
{
    const QString t = c->txtSpecif->text();
    m_sKontoKartice = t;
    // The card's account is noted above even without a ledger object; only the name lookup needs
    // one.
    if (!m_fin)
        return;
    m_fin->setKonto(t);
    if (Konto* k = m_fin->cKonto())
        c->lblNazivKTO->setText(k->NazivKonta());
}

// Returns true in all cases, so the field can be left with any account. It writes the title for
// the account: one analytic for customers gives "Specifikacija kupaca (konto ...)", and other
// accounts get their name after the number.
bool frmFinIzvestaj::txtSpecif_Validate()
{
    const QString t = c->txtSpecif->text();
    m_fin->setKonto(t);
    Konto* k = m_fin->cKonto();
    if (!k)
        return true;
    const QString naziv = k->NazivKonta();
    if (k->Analitika()) {
        if (k->Kupci())
            c->txtNaslov->setText(QStringLiteral("Specifikacija kupaca (konto %1)").arg(t));
        else if (k->Dobavljaci())
            c->txtNaslov->setText(QStringLiteral("Specifikacija dobavljača (konto %1)").arg(t));
        else
            c->txtNaslov->setText(QStringLiteral("Specifikacija konta (konto %1) %2").arg(t, naziv));
    } else {
        c->txtNaslov->setText(QStringLiteral("Specifikacija konta %1 %2").arg(t, naziv));
    }
    c->lblNazivKTO->setText(naziv);
    return true;
}

// False keeps the user in the field; an empty date is refused too, since the period needs both
// ends. A good date goes to the ledger object and is written back in the program's format.
bool frmFinIzvestaj::txtDatum_Validate(int index)
{
    const QDate d = datumIzPolja(c->txtDatum[std::size_t(index)]);
    if (!d.isValid())
        return false;
    if (index == 0)
        m_fin->setOdDat(QDateTime(d, QTime()));
    else
        m_fin->setDoDat(QDateTime(d, QTime()));
    c->txtDatum[std::size_t(index)]->setText(MojModul::FormatDatum(d));
    // Built from the dates in the ledger object, so it has both ends right whichever field was
    // just changed.
    m_sOpisPerioda = QStringLiteral("Period od %1 do %2")
                         .arg(MojModul::FormatDatum(m_fin->odDat()), MojModul::FormatDatum(m_fin->DoDat()));
    return true;
}

// Unlike the period dates, this one may be empty: the limit then becomes 31 December 2099, which
// in practice lets all due dates through. Unreadable text is refused.
bool frmFinIzvestaj::txtDoValute_Validate()
{
    const QString t = c->txtDoValute->text().trimmed();
    if (t.isEmpty()) {
        m_fin->setDoValute(QDateTime(QDate(2099, 12, 31), QTime()));
        return true;
    }
    const QDate d = datumIzPolja(c->txtDoValute);
    if (!d.isValid())
        return false;
    c->txtDoValute->setText(MojModul::FormatDatum(d));
    m_fin->setDoValute(QDateTime(d, QTime()));
    return true;
}

// Fields 0 and 1 are order numbers and are not refused; 2 and 3 are dates, which may be empty but
// must be readable otherwise.
bool frmFinIzvestaj::txtDnevnik_Validate(int index)
{
    QLineEdit* e = c->txtDnevnik[std::size_t(index)];
    switch (index) {
    case 0:
        // Without a first number there is no range, so the last number goes too.
        if (e->text().isEmpty())
            c->txtDnevnik[1]->clear();
        return true;
    case 1:
        // An empty last number takes the first one: 120 and nothing becomes 120 to 120, a single
        // order.
        if (e->text().isEmpty())
            e->setText(c->txtDnevnik[0]->text());
        return true;
    default: {
        if (e->text().trimmed().isEmpty())
            return true;
        const QDate d = datumIzPolja(e);
        if (!d.isValid())
            return false;
        e->setText(MojModul::FormatDatum(d));
        return true;
    }
    }
}

// Passes a partner filter to the ledger object when its field is left. Type and program are
// numbers; text that is not a whole number becomes 0, which the filter clauses read as not set.
// Category and customer code go over as typed, and an empty one switches that filter off.
void frmFinIzvestaj::txtPartP_LostFocus(int index)
{
    const QString t = c->txtPartP[std::size_t(index)]->text().trimmed();
    bool broj = false;
    const int n = t.toInt(&broj);
    switch (index) {
    case 0: m_fin->setTipPart(broj ? n : 0); break;
    case 1: m_fin->setKategPart(c->txtPartP[1]->text()); break;
    case 2: m_fin->setKupacSifra(c->txtPartP[2]->text()); break;
    case 3: m_fin->setProgramId(broj ? n : 0); break;
    default: break;
    }
}

// ---- keys, focus, closing ---------------------------------------------------------------

void frmFinIzvestaj::keyPressEvent(QKeyEvent* e)
{
    // Sees the keys that the focused control did not use. Plain Enter moves to the next field as
    // Tab would; with a modifier it is passed on.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        MojModul::PosaljiTab();
        return;
    }
    // A shortcut past the remaining fields to the report button, which is focused but not pressed.
    if (e->key() == Qt::Key_PageDown) {
        c->cmdPrint[0]->setFocus();
        return;
    }
    // Goes through the button, so Escape closes a shown grid first and the window only when no
    // grid is open.
    if (e->key() == Qt::Key_Escape) {
        c->cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmFinIzvestaj::eventFilter(QObject* o, QEvent* e)
{
    // The tab strip is enabled only while no grid covers the panels. Both grids are checked each
    // time, since one may be hidden while the other is still shown. A grid that has been moved to
    // another parent does not cover the panels and does not count.
    if ((o == m_grid0 || o == m_grid1) && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
        const auto preko = [this](const DataGrid* g) { return g->parentWidget() == c->povrsina && g->isVisible(); };
        c->tbsOpcije->setEnabled(!preko(m_grid0) && !preko(m_grid1));
    }
    if (e->type() == QEvent::FocusIn) {
        if (auto* le = qobject_cast<QLineEdit*>(o)) {
            if (le == c->txtNivo) {
                app::statusText(QStringLiteral("Za sinteticki kontni plan ostavite nivo 3, za analitike izaberite "
                                               "veci nivo, 10 za sve"));
            } else {
                // Queued, because a mouse click gives the field focus first and then places the
                // cursor, which would undo a selection made at once.
                QMetaObject::invokeMethod(le, &QLineEdit::selectAll, Qt::QueuedConnection);
                if (le->objectName().startsWith(QLatin1String("txtKonto"))
                    || le->objectName().startsWith(QLatin1String("txtPartner")))
                    app::statusText(le->toolTip());
            }
        }
    }
    // The filter only watches; the events go on to the controls as usual.
    return QWidget::eventFilter(o, e);
}

// Closes one layer at a time: the first grid if shown, otherwise the second, otherwise the window.
void frmFinIzvestaj::cmdCancel_Click()
{
    c->picKartica->setEnabled(false);
    c->picKartica->hide();
    if (m_grid0->isVisible()) {
        // The grid lets go of the model before the model is freed, and the model goes before the
        // recordset under it. Another order would leave one of them reading freed data.
        m_grid0->setModel(nullptr);
        m_model0.reset();
        m_rsGrid0.reset();
        m_grid0->hide();
    } else if (m_grid1->isVisible()) {
        // Only detached and hidden; the data behind the second grid is kept until the window
        // closes.
        m_grid1->setModel(nullptr);
        m_grid1->hide();
    } else {
        close();
    }
}

void frmFinIzvestaj::closeEvent(QCloseEvent* e)
{
    // The grids are detached first, since they may still be showing the recordsets released below.
    // The window itself is deleted only after this event.
    if (m_grid0)
        m_grid0->setModel(nullptr);
    if (m_grid1)
        m_grid1->setModel(nullptr);
    m_rsIzv.reset();
    m_rsKartica.reset();
    app::statusText(QString());
    QWidget::closeEvent(e);
}

// Makes the dialog available by name. The arguments follow Prikaz(); a missing one reads as 0 or
// false, so a call without any opens the first report with its tabs shown.
void frmFinIzvestaj::registruj()
{
    // Prikaz(izv, bSamoIzv[, bDobav]); the window is handed back so that the
    // commercial menu can set its caption.
    app::registrujFormu(QStringLiteral("frmFinIzvestaj"), [](const QVariantList& a, bool) {
        auto* f = new frmFinIzvestaj;
        // The window may be deleted while Prikaz() is running, so it is followed through a
        // QPointer and tested before each later use.
        QPointer<frmFinIzvestaj> p(f);
        int izv = a.value(0).toInt();
        f->Prikaz(izv, a.value(1).toBool(), a.value(2).toBool());
        // Without a ledger object the window is of no use: the outcome carries the error text,
        // notes whether the user has already been told, and the window is removed.
        if (!p || !p->cFinansijsko()) {
            app::Ishod i = app::Ishod::greska(0, Finansijsko::tekstGreskeOtvaranja());
            i.receno = p && p->m_receno;
            if (p)
                p->deleteLater();
            return i;
        }
        app::Ishod i;
        i.forma = p.data();
        // The tab number as Prikaz() left it, counted from 1: opened with 2, the text is "3".
        i.tekst = QString::number(izv);
        return i;
    });
}

} // namespace vrk::ledger
