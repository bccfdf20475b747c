/*
 * Shows open invoices beside open payments in a modal window and links them through the clsIOS
 * engine, by hand, by equal amounts, or all in turn. Prikaz and Izbor both run ucitaj, which loads
 * the engine's two lists, binds them to the grids, waits in exec and then closes the lists. Marks
 * in the grids feed the sums cRacuni and cUplate, which are handed to the engine with each link.
 * Whatever replaces or rereads the lists first detaches the grid models with odvezi and later
 * binds them again with vezi. The flag m_utisan silences the selection handlers while code, not
 * the user, changes the grids.
 */
#include "openitems/forms/frmIOSNoviZat.h"
#include "db/ErrorReport.h"

#include "core/settings/Opcije.h"
#include "db/Formatiranje.h"
#include "db/Vrednosti.h"
#include "openitems/engine/clsIOS.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace vrk::openitems {

namespace {

// Converts twips, 1440 to the inch, to pixels at 96 per inch. Integer division drops the fraction:
// 1215 gives 81, and 5295 gives 353.
int px(int twips) { return twips * 96 / 1440; }

const QString kDokument = QStringLiteral("Dokument");
const QString kIznos = QStringLiteral("Iznos");

// Rounds half to even before formatting, so an exact 0.125 shows as 0.12 and 0.135 as 0.14. The
// trim removes any padding the formatter adds.
QString dveDecimale(Money m)
{
    return MojModul::PoravnajBroj(m.rounded(2, Rounding::HalfEven).toDouble(), QStringLiteral("0.00"), 0).trimmed();
}

// A value that can't be read as an amount counts as zero, so sums over a list carry on past it.
Money procitaj(const QVariant& v) { return MojModul::ProcitajIznos(v).value_or(Money()); }

// Finds a field by name without regard to case and gives -1 when it is absent or there is no
// recordset. Callers test for -1 before reading by index.
int indeksPolja(const ado::Recordset* rs, const QString& ime)
{
    if (!rs)
        return -1;
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->field(i).name().compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Collects the bookmarks of the marked rows. It has to run while the grid is still bound, since
// detaching the model takes the marks with it.
ado::Bookmarks markeri(const DataGrid* g)
{
    ado::Bookmarks b;
    for (const QVariant& v : g->selectedBookmarks())
        b << v.toLongLong();
    return b;
}

} // namespace

frmIOSNoviZat::frmIOSNoviZat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmIOSNoviZat"));
    setWindowTitle(QStringLiteral("Povezivanje stavki"));
    setFixedSize(px(10500), px(5175));

    grdRacuni = new DataGrid(this);
    grdRacuni->setObjectName(QStringLiteral("grdRacuni"));
    grdRacuni->setCaption(QStringLiteral("Otvoreni Računi"));
    grdRacuni->setGeometry(0, 0, px(5295), px(5175));
    grdUplate = new DataGrid(this);
    grdUplate->setObjectName(QStringLiteral("grdUplate"));
    grdUplate->setCaption(QStringLiteral("Otvorene uplate"));
    grdUplate->setGeometry(px(6645), 0, px(3855), px(5175));
    // Both lists are read-only here: rows are neither added, deleted nor edited through the grids,
    // and changes go through the engine instead.
    for (DataGrid* g : {grdRacuni, grdUplate}) {
        g->setAllowAddNew(false);
        g->setAllowDelete(false);
        g->setAllowUpdate(false);
        g->setMultiSelect(DataGrid::MultiSelectExtended);
        // Nothing is typed into these lists: a click anywhere on a row marks
        // the row, with Ctrl and Shift as in any list, not the cell alone.
        g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setColumnFooters(true);
    }

    // The position in this array is the action number that Dugme_Click receives: 0 links the
    // marked rows, 1 leaves, 2 matches equal amounts, 3 closes everything, 4 hands over an
    // invoice. Reordering the captions would change what the buttons do.
    const char* natpisi[5] = {"< &Poveži >", "Izlaz", "&Automat", "Zarvori &Sve", "Prenesi"};
    // Tops in twips, by the same index; the order on screen differs from the action numbers, with
    // button 4 highest at 360 and button 1 lowest at 3360.
    const int vrh[5] = {1440, 3360, 1800, 2160, 360};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(natpisi[i]), this);
        b->setObjectName(QStringLiteral("cmdDugme_%1").arg(i));
        b->setGeometry(px(5400), px(vrh[i]), px(1215), px(i == 4 ? 495 : 375));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Dugme_Click(i); });
        cmdDugme[size_t(i)] = b;
    }
    QFont podebljan = cmdDugme[0]->font();
    podebljan.setBold(true);
    cmdDugme[0]->setFont(podebljan);
    cmdDugme[0]->setEnabled(false);
    cmdDugme[2]->setToolTip(QStringLiteral("Automatski zatvori sve stavke sa istim iznosima"));
    cmdDugme[3]->setToolTip(QStringLiteral("Zatvaranje svih stavki (računa i uplata)"));
    cmdDugme[4]->setToolTip(QStringLiteral("Prenesi označeni račun u prethodnu formu"));
    cmdDugme[4]->setDefault(true);
    // Button 4 stays hidden unless ucitaj runs in selection mode, which shows it and hides 0, 2
    // and 3.
    cmdDugme[4]->hide();

    auto* picZbir = new QWidget(this);
    picZbir->setObjectName(QStringLiteral("picZbir"));
    picZbir->setGeometry(px(5400), px(3840), px(1215), px(1095));
    picZbir->setFocusPolicy(Qt::TabFocus);
    const int vrhZbira[3] = {0, 240, 720};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(QStringLiteral("0"), picZbir);
        l->setObjectName(QStringLiteral("lblZbir_%1").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(podebljan);
        l->setGeometry(0, px(vrhZbira[i]), px(1215), px(240));
        lblZbir[size_t(i)] = l;
    }
    lblZbir[0]->setStyleSheet(QStringLiteral("color: blue"));
    auto* crta = new QFrame(picZbir);
    crta->setFrameShape(QFrame::HLine);
    crta->setGeometry(0, px(600), px(1215), 2);

    // The splitting panel lies over the top of the payments grid and stays hidden until
    // OtvoriRazdvajanje shows it.
    picRazdv = new QWidget(this);
    picRazdv->setObjectName(QStringLiteral("picRazdv"));
    picRazdv->setGeometry(px(6600), 0, px(3855), px(1215));
    picRazdv->setAutoFillBackground(true);
    QPalette plava = picRazdv->palette();
    plava.setColor(QPalette::Window, QColor(192, 192, 255));
    picRazdv->setPalette(plava);
    const int vrhRazdv[3] = {0, 360, 840};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(picRazdv);
        t->setObjectName(QStringLiteral("txtRazdv_%1").arg(i));
        t->setAlignment(Qt::AlignRight);
        t->setGeometry(px(120), px(vrhRazdv[i]), px(1215), px(285));
        // The first box holds the whole payment and the last the remainder; both are filled by
        // code, so just the middle one, the part to split off, takes input.
        if (i != 1) {
            t->setEnabled(false);
            t->setFocusPolicy(Qt::NoFocus);
        }
        txtRazdv[size_t(i)] = t;
    }
    txtRazdv[1]->setText(QStringLiteral("0"));
    txtRazdv[1]->setFont(podebljan);
    txtRazdv[1]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192)"));
    auto* crtaRazdv = new QFrame(picRazdv);
    crtaRazdv->setFrameShape(QFrame::HLine);
    crtaRazdv->setGeometry(px(120), px(720), px(1215), 2);
    cmdRazdvoj = new QPushButton(QStringLiteral("Razdvoj uplatu"), picRazdv);
    cmdRazdvoj->setObjectName(QStringLiteral("cmdRazdvoj"));
    cmdRazdvoj->setGeometry(px(1440), px(360), px(1695), px(375));
    cmdRazdvoj->setAutoDefault(false);
    picRazdv->hide();

    setTabOrder(grdRacuni, grdUplate);
    setTabOrder(grdUplate, cmdDugme[0]);
    setTabOrder(cmdDugme[0], cmdDugme[1]);
    setTabOrder(cmdDugme[1], picZbir);
    setTabOrder(picZbir, cmdDugme[2]);
    setTabOrder(cmdDugme[2], cmdDugme[3]);
    setTabOrder(cmdDugme[3], txtRazdv[1]);
    setTabOrder(txtRazdv[1], cmdRazdvoj);
    setTabOrder(cmdRazdvoj, cmdDugme[4]);

    // Recomputes the remainder at each keystroke. With a payment of 500.00 and 320 typed, the last
    // box shows 180.00; while the text doesn't parse it shows the whole payment.
    connect(txtRazdv[1], &QLineEdit::textChanged, this, [this](const QString& t) {
        const Money uplata = procitaj(txtRazdv[0]->text());
        const std::optional<Money> deo = Money::parse(t.trimmed());
        txtRazdv[2]->setText(dveDecimale(deo ? uplata - *deo : uplata));
    });
    connect(cmdRazdvoj, &QPushButton::clicked, this, [this] { RazdvojUplatu(); });
    // Marks set or cleared by the code itself must not run these handlers, or marking an invoice
    // and its suggested payment would set off each other's recalculation.
    connect(grdRacuni->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_utisan)
            oznaceniRacuni();
    });
    connect(grdUplate->view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_utisan)
            oznaceneUplate();
    });
    connect(grdRacuni, &DataGrid::headClick, this, [this](int k) { sortiraj(grdRacuni, k); });
    connect(grdUplate, &DataGrid::headClick, this, [this](int k) { sortiraj(grdUplate, k); });
    connect(grdRacuni, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
        // The open amount and what the payments cover, those of orders still
        // being typed among them: the posted mark alone would show an
        // invoice paid in such an order as wholly open.
        if (kolona == 3)
            *v = QVariant::fromValue(otvoreno(red));
        else if (kolona == 5 && rsRacuni && cIOS) {
            // The invoice amount is in Duguje when bKupci is set and in Potrazuje otherwise. The
            // paid column is that amount less the open part: 1000 with 400 open shows 600.
            const int iznos = indeksPolja(rsRacuni, cIOS->bKupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje"));
            if (iznos >= 0)
                *v = QVariant::fromValue(procitaj(rsRacuni->valueAt(red, iznos)) - otvoreno(red));
        }
    });
    for (DataGrid* g : {grdRacuni, grdUplate})
        connect(g, &DataGrid::keyPressed, this, [this, g](QKeyEvent* e, bool* progutaj) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                *progutaj = true;
                // Marking the key as handled keeps the grid from acting on Enter too, so focus
                // moves on once.
                focusNextChild();
            } else if (g == grdUplate && e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier)) {
                *progutaj = true;
                // Keypad plus opens the splitting panel for one payment at a time; with several
                // rows marked the key is still consumed but nothing opens.
                if (rsUplate && rsUplate->recordCount() > 0 && grdUplate->selectedRows().size() <= 1)
                    OtvoriRazdvajanje();
            }
        });
    // Enter moves on everywhere else as well; the default button answers a
    // click or Space.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<DataGrid*>(w) && !DataGrid::fromWidget(w))
            w->installEventFilter(this);
}

// Detaches and deletes the models while the grids still exist, since the grids are child widgets
// and are destroyed after this body has run.
frmIOSNoviZat::~frmIOSNoviZat() { odvezi(); }

// Turns Enter into a move to the next control and stops it there, so QDialog never sees the key
// and can't press its default button.
bool frmIOSNoviZat::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the title bar's close button arrive here and take the same path as the exit button,
// ending in Dugme_Click with index 1.
void frmIOSNoviZat::reject() { cmdDugme[1]->click(); }

// ---- loading -------------------------------------------------------------------

void frmIOSNoviZat::Prikaz(const QString& sKonto, const QString& sPartner, clsIOS* cpIOSa)
{
    ucitaj(sKonto, sPartner, cpIOSa, false);
}

void frmIOSNoviZat::Izbor(const QString& sKonto, const QString& sPartner, clsIOS* cpIOSa)
{
    ucitaj(sKonto, sPartner, cpIOSa, true);
}

// Shared body of Prikaz and Izbor. Without an engine it returns and no window appears. The call
// blocks in exec until the user leaves, and the lists are closed by the time it returns.
void frmIOSNoviZat::ucitaj(const QString& sKonto, const QString& sPartner, clsIOS* cpIOSa, bool izbor)
{
    if (!cpIOSa)
        return;
    m_izbor = izbor;
    cIOS = cpIOSa;
    conIOS = cIOS->con;
    // The engine has reported a failure to read; the window then shows
    // empty grids with every action off.
    cIOS->Ios1(sKonto, sPartner);
    rsRacuni = cIOS->Recordset();
    rsUplate = cIOS->rsUpl.get();
    // A list that failed to open is treated as no list at all, so the rest of the class needs to
    // test just for null.
    if (rsUplate && !rsUplate->isOpen())
        rsUplate = nullptr;
    if (rsRacuni && !rsRacuni->isOpen())
        rsRacuni = nullptr;
    PodesiGridRacuni();
    if (!m_izbor)
        PodesiGridUplate();
    // Columns are set up before the models are attached, and the totals come after both because
    // they write into the column footers.
    vezi();
    if (m_izbor) {
        for (int i : {0, 2, 3})
            cmdDugme[size_t(i)]->hide();
        cmdDugme[1]->show();
        cmdDugme[4]->show();
        grdUplate->hide();
    }
    PrikaziZbirove();
    // PrikaziZbirove starts by enabling these three buttons, so switching them off has to come
    // after it.
    if (!rsRacuni)
        for (int i : {0, 2, 3})
            cmdDugme[size_t(i)]->setEnabled(false);
    grdRacuni->setFocus();
    exec();
    zatvori();
}

void frmIOSNoviZat::PodesiGridRacuni()
{
    grdRacuni->hide();
    grdRacuni->setColumnFooters(true);
    grdRacuni->clearColumns();
    const bool kupci = cIOS && cIOS->bKupci;
    struct K
    {
        const char* natpis;
        QString polje;
        int sirina;
        const char* format;
        bool desno;
    };
    // The column order is relied on elsewhere by number: 3 and 5 have no field and are computed in
    // the unbound fetch handler, PrikaziZbirove writes footers to 3, 4 and 5, and sortiraj treats
    // 3 and 5 apart.
    const K kolone[6] = {{"Dokument", kDokument, 1100, "", false},
                         {"Datum", QStringLiteral("Datum"), 700, "dd.MM", false},
                         {"Valuta", QStringLiteral("Valuta"), 700, "dd.MM", false},
                         {"Otvoreno", QString(), 1100, "0.00", true},
                         {"Iznos", kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje"), 950, "0.00", true},
                         {"Uplate", QString(), 1100, "0.00", true}};
    for (const K& k : kolone) {
        DataGridColumn* c = grdRacuni->addColumn(QString::fromUtf8(k.natpis), k.polje);
        c->setWidth(k.sirina);
        c->setNumberFormat(QString::fromLatin1(k.format));
        c->setAlignment(k.desno ? DataGridColumn::Right : DataGridColumn::Left);
    }
    grdRacuni->show();
}

// Partner and IOS are loaded as hidden columns, and the user sees the document, the date in the
// format set in the options, and the amount.
void frmIOSNoviZat::PodesiGridUplate()
{
    grdUplate->hide();
    grdUplate->setColumnFooters(true);
    grdUplate->clearColumns();
    DataGridColumn* c = grdUplate->addColumn(QStringLiteral("Partner"), QStringLiteral("Partner"));
    c->setWidth(0);
    c->setVisible(false);
    c = grdUplate->addColumn(QStringLiteral("IOS"), QStringLiteral("IOS"));
    c->setWidth(1200);
    c->setVisible(false);
    grdUplate->addColumn(QStringLiteral("Dokument"), kDokument)->setWidth(1200);
    c = grdUplate->addColumn(QStringLiteral("Datum"), QStringLiteral("Datum"));
    c->setWidth(850);
    c->setNumberFormat(app::opcije().FormatDatuma);
    c = grdUplate->addColumn(QStringLiteral("Iznos"), kIznos);
    c->setWidth(1100);
    c->setNumberFormat(QStringLiteral("0.00"));
    c->setAlignment(DataGridColumn::Right);
    grdUplate->show();
}

// Creates fresh models over the current recordsets. It must run again after each reload, because
// odvezi leaves the grids empty. In selection mode the payments grid gets no model.
void frmIOSNoviZat::vezi()
{
    m_utisan = true;
    odvezi();
    m_modelRacuni = new ado::RecordsetModel(rsRacuni, this);
    grdRacuni->setModel(m_modelRacuni);
    if (!m_izbor) {
        m_modelUplate = new ado::RecordsetModel(rsUplate, this);
        grdUplate->setModel(m_modelUplate);
    }
    m_utisan = false;
}

// The muting flag is restored to its earlier value rather than cleared, so callers that have
// already muted the handlers stay muted after this returns.
void frmIOSNoviZat::odvezi()
{
    const bool bio = m_utisan;
    m_utisan = true;
    // The grids let go of the models before these are deleted; otherwise they would keep pointers
    // to destroyed objects. Nulling the members makes a second call harmless.
    grdRacuni->setModel(nullptr);
    grdUplate->setModel(nullptr);
    delete m_modelRacuni;
    delete m_modelUplate;
    m_modelRacuni = nullptr;
    m_modelUplate = nullptr;
    m_utisan = bio;
}

// ---- totals and marks ---------------------------------------------------------

Money frmIOSNoviZat::otvoreno(qint64 pozicija) const
{
    if (!rsRacuni || !cIOS)
        return Money();
    const int dnevnik = indeksPolja(rsRacuni, QStringLiteral("Dnevnik"));
    const int iznos = indeksPolja(rsRacuni, cIOS->bKupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje"));
    const int uplata = indeksPolja(rsRacuni, QStringLiteral("Uplata"));
    if (dnevnik < 0 || iznos < 0 || uplata < 0)
        return Money();
    return cIOS->otvorenoLinije(rsRacuni->valueAt(pozicija, dnevnik).toLongLong(),
                                procitaj(rsRacuni->valueAt(pozicija, iznos)) - procitaj(rsRacuni->valueAt(pozicija, uplata)));
}

// Rebuilds the footers and decides whether linking is possible at all. The buttons are enabled
// first and then switched off again if either the open total or the payments total is zero.
void frmIOSNoviZat::PrikaziZbirove()
{
    for (int i : {0, 2, 3})
        cmdDugme[size_t(i)]->setEnabled(true);
    Money otv, upl, izn;
    if (rsRacuni) {
        // Read through positions: the grid's row and marks stay.
        const int d = indeksPolja(rsRacuni, QStringLiteral("Duguje"));
        const int p = indeksPolja(rsRacuni, QStringLiteral("Potrazuje"));
        const qint64 n = rsRacuni->recordCount();
        for (qint64 r = 0; r < n; ++r) {
            // Both sides are added, whichever one holds the amount. A row of 1000 with 400 open
            // adds 400 to the open total, 600 to the paid total and 1000 to the amounts.
            const Money iznos = (d >= 0 ? procitaj(rsRacuni->valueAt(r, d)) : Money())
                                + (p >= 0 ? procitaj(rsRacuni->valueAt(r, p)) : Money());
            const Money otvoren = otvoreno(r);
            otv += otvoren;
            upl += iznos - otvoren;
            izn += iznos;
        }
    }
    if (grdRacuni->columnCount() == 6) {
        grdRacuni->column(3)->setFooterText(dveDecimale(otv));
        grdRacuni->column(5)->setFooterText(dveDecimale(upl));
        grdRacuni->column(4)->setFooterText(dveDecimale(izn));
    }
    if (otv.isZero())
        for (int i : {0, 2, 3})
            cmdDugme[size_t(i)]->setEnabled(false);
    Money uplate;
    if (rsUplate) {
        const int i = indeksPolja(rsUplate, kIznos);
        const qint64 n = rsUplate->recordCount();
        for (qint64 r = 0; i >= 0 && r < n; ++r)
            uplate += procitaj(rsUplate->valueAt(r, i));
    }
    // Tests for explicit hiding rather than visibility, because the first call comes before exec,
    // when no child of the window is visible yet.
    if (!m_izbor && !grdUplate->isHidden()) {
        if (DataGridColumn* c = grdUplate->column(QStringLiteral("Iznos")))
            c->setFooterText(dveDecimale(uplate));
        if (uplate.isZero())
            for (int i : {0, 2, 3})
                cmdDugme[size_t(i)]->setEnabled(false);
    }
}

void frmIOSNoviZat::prikaziOznake()
{
    lblZbir[0]->setText(dveDecimale(cRacuni));
    lblZbir[1]->setText(dveDecimale(cUplate));
    lblZbir[2]->setText(dveDecimale(cRacuni - cUplate));
}

// Marks the first payment whose amount equals the given one exactly and returns whether there was
// one. It also makes that row current, which lets the caller read the amount straight from the
// recordset. Callers mute the handlers first, as selectRow changes the selection.
bool frmIOSNoviZat::oznaciUplatu(Money iznos)
{
    if (!rsUplate)
        return false;
    const int k = indeksPolja(rsUplate, kIznos);
    const qint64 n = rsUplate->recordCount();
    for (qint64 r = 0; k >= 0 && r < n; ++r)
        if (procitaj(rsUplate->valueAt(r, k)) == iznos) {
            // Absolute positions count from one, while r counts from zero.
            rsUplate->setAbsolutePosition(r + 1);
            grdUplate->selectRow(int(r), true);
            return true;
        }
    return false;
}

// Adds up the open amounts of the marked invoices. When exactly one is marked it also suggests a
// payment: an invoice with 250.00 open marks the first payment of 250.00 and clears earlier
// payment marks. With several invoices the payment marks are left as they are.
void frmIOSNoviZat::oznaceniRacuni()
{
    const QList<int> redovi = grdRacuni->selectedRows();
    if (redovi.isEmpty()) {
        cRacuni = Money();
        prikaziOznake();
        return;
    }
    cRacuni = Money();
    for (int r : redovi)
        cRacuni += otvoreno(r);
    if (redovi.size() == 1 && !m_izbor && rsUplate && rsUplate->recordCount() > 0) {
        m_utisan = true;
        grdUplate->clearSelection();
        if (oznaciUplatu(cRacuni)) {
            // Reads the row that oznaciUplatu has just made current.
            cUplate = procitaj(rsUplate->value(kIznos));
            cmdDugme[0]->setEnabled(true);
            cmdDugme[0]->setDefault(true);
        } else {
            cUplate = Money();
            cmdDugme[0]->setEnabled(false);
        }
        m_utisan = false;
    }
    prikaziOznake();
    praviloPovezivanja();
}

void frmIOSNoviZat::oznaceneUplate()
{
    const QList<int> redovi = grdUplate->selectedRows();
    cUplate = Money();
    if (redovi.isEmpty()) {
        prikaziOznake();
        cmdDugme[0]->setEnabled(true);
        return;
    }
    // Without a payments list this gives -1, and the loop below then never touches the recordset.
    const int k = indeksPolja(rsUplate, kIznos);
    for (int r : redovi)
        if (k >= 0)
            cUplate += procitaj(rsUplate->valueAt(r, k));
    cmdDugme[0]->setEnabled(true);
    prikaziOznake();
    praviloPovezivanja();
}

// Runs last in the selection handlers and so overrides what they set on the link button. One
// invoice with four payments enables it, as do three invoices with one payment; two with two
// disables it.
void frmIOSNoviZat::praviloPovezivanja()
{
    const qsizetype rn = grdRacuni->selectedRows().size();
    const qsizetype upl = grdUplate->selectedRows().size();
    // One with one, one invoice with several payments, several invoices
    // with one payment.
    cmdDugme[0]->setEnabled(!(rn > 1 && upl > 1) && rn >= 1 && upl >= 1);
}

// Orders the list behind the clicked grid, ascending each time, so a second click on the same
// heading doesn't reverse it.
void frmIOSNoviZat::sortiraj(DataGrid* grid, int kolona)
{
    ado::Recordset* rs = grid == grdRacuni ? rsRacuni : rsUplate;
    if (!rs || kolona < 0 || kolona >= grid->columnCount())
        return;
    const QString polje = grid->column(kolona)->dataField();
    // The open and paid amounts are computed and have no field to sort by; clicking them clears
    // the sort order instead.
    if (grid == grdRacuni && (kolona == 3 || kolona == 5)) {
        rs->setSort(QString());
        return;
    }
    // Payments can be sorted by document, date and amount; a click on another column leaves the
    // order alone.
    if (grid == grdUplate && polje != kDokument && polje != QLatin1String("Datum") && polje != kIznos)
        return;
    if (!polje.isEmpty())
        rs->setSort(QLatin1Char('[') + polje + QStringLiteral("] ASC"));
}

// ---- actions -------------------------------------------------------------------

void frmIOSNoviZat::Dugme_Click(int index)
{
    if (index == 1) {
        done(QDialog::Rejected);
        return;
    }
    if (!cIOS)
        return;
    if (index == 4) {
        // An empty list has no invoice to hand over.
        if (!rsRacuni || rsRacuni->bof() || rsRacuni->eof())
            return;
        cIOS->setDokument(MojModul::NzTekst(rsRacuni->value(kDokument)));
        // The amount handed over is the open sum of the marked invoices, while the document number
        // comes from the current row.
        cIOS->setIznos(cRacuni);
        done(QDialog::Accepted);
        return;
    }
    QString zapamcen;
    if (rsRacuni && rsRacuni->recordCount() > 0 && !rsRacuni->bof() && !rsRacuni->eof())
        zapamcen = MojModul::NzTekst(rsRacuni->value(kDokument));
    // Set before the action runs, so it is true even when no pair was found to link.
    bPromena = true;
    if (index == 0)
        PoveziOznacene();
    else if (index == 2)
        ZatvoriAutomatski();
    else if (index == 3)
        ZatvoriSveStavke();
    osvezi();
    if (rsRacuni && rsRacuni->recordCount() > 0) {
        bool nadjen = false;
        // Lands on the first row whose document is not less than the remembered one, as the linked
        // invoice may have left the list. If F-12 was current and F-10 and F-15 remain, F-15
        // becomes current; if none qualifies, the first row does.
        for (rsRacuni->moveFirst(); !rsRacuni->eof(); rsRacuni->moveNext())
            if (MojModul::NzTekst(rsRacuni->value(kDokument)).compare(zapamcen) >= 0) {
                nadjen = true;
                break;
            }
        if (!nadjen)
            rsRacuni->moveFirst();
    }
    // osvezi leaves the grids unbound, so they are attached here, once the current row is settled.
    vezi();
    PrikaziZbirove();
}

// Leaves both grids without models; each caller follows it with vezi.
void frmIOSNoviZat::osvezi()
{
    // Both lists read again through the engine; its older lists go, so the
    // grids let go of them first.  Where the engine has no list procedure
    // the lists it holds are read again in place.
    m_utisan = true;
    odvezi();
    // Sort orders are saved up front because the reload may replace the recordsets, and a new one
    // doesn't carry the user's order.
    const QString sortR = rsRacuni ? rsRacuni->sort() : QString();
    const QString sortU = rsUplate ? rsUplate->sort() : QString();
    // An edit still pending is written before the reload. A failed write is reported and the
    // reload goes ahead.
    if (rsRacuni && rsRacuni->editMode() != ado::EditMode::None)
        if (!rsRacuni->update())
            MojModul::PrijaviGresku(QStringLiteral("frmIOSNoviZat"), rsRacuni->lastError().number, rsRacuni->lastError().description, true, true);
    if (cIOS->Ios11Otv()) {
        // The pointers are fetched again, since the ones held so far belong to the lists the
        // engine has replaced.
        rsRacuni = cIOS->Recordset();
        rsUplate = cIOS->rsUpl.get();
        if (rsRacuni && !sortR.isEmpty())
            rsRacuni->setSort(sortR);
        if (rsUplate && !sortU.isEmpty())
            rsUplate->setSort(sortU);
    } else {
        if (conIOS)
            conIOS->clearErrors();
        if (rsUplate)
            rsUplate->requery();
        if (rsRacuni)
            rsRacuni->requery();
    }
    m_utisan = false;
}

// Sends one link to the engine. The callers set cRacuni and cUplate beforehand, because both are
// passed along with the bookmarks. When the flag procitaj is false the grids stay unbound and the
// caller must reload and bind. Inside this method that parameter hides the helper function of the
// same name.
void frmIOSNoviZat::povezi(const ado::Bookmarks& rn, const ado::Bookmarks& upl, bool procitaj)
{
    m_utisan = true;
    odvezi();
    cIOS->Povezi(rn, upl, cRacuni, cUplate);
    // The engine may have written a new open part of a payment.
    if (procitaj && rsUplate)
        rsUplate->requery();
    if (procitaj)
        vezi();
    m_utisan = false;
    emit povezano();
}

void frmIOSNoviZat::PoveziOznacene()
{
    // Bookmarks are taken before the link, since povezi detaches the grids and the marks are lost
    // with the models.
    const ado::Bookmarks upl = markeri(grdUplate);
    const ado::Bookmarks rn = markeri(grdRacuni);
    povezi(rn, upl);
    cRacuni = Money();
    cUplate = Money();
    for (QLabel* l : lblZbir)
        l->setText(QStringLiteral("0"));
}

// Walks the invoices once and links each to the first payment of exactly the same amount. With
// 100, 250 and 300 open and payments of 250 and 80, just the 250 pair is linked. Sums of several
// payments aren't tried here.
void frmIOSNoviZat::ZatvoriAutomatski()
{
    if (!rsRacuni || !rsUplate)
        return;
    const int k = indeksPolja(rsUplate, kIznos);
    for (qint64 r = 0; r < rsRacuni->recordCount(); ++r) {
        const ado::Bookmark b = rsRacuni->bookmarkAt(r);
        cRacuni = otvoreno(r);
        cUplate = Money();
        ado::Bookmarks upl;
        // The payment count is read afresh for each invoice because a link can change the payments
        // list.
        for (qint64 u = 0; k >= 0 && u < rsUplate->recordCount(); ++u)
            if (procitaj(rsUplate->valueAt(u, k)) == cRacuni) {
                upl << rsUplate->bookmarkAt(u);
                cUplate = cRacuni;
                break;
            }
        // An invoice with nothing open is skipped; otherwise a payment of zero would count as its
        // match.
        if (upl.isEmpty() || cRacuni.isZero())
            continue;
        bPromena = true;
        povezi({b}, upl);
    }
    cRacuni = Money();
    cUplate = Money();
    prikaziOznake();
}

// Closes invoices from the top, first looking for a payment of the same amount and then gathering
// payments in list order until the invoice is covered. It runs until the invoices or payments are
// used up, or the remaining payments can't cover an invoice.
void frmIOSNoviZat::ZatvoriSveStavke()
{
    if (!rsRacuni || !rsUplate)
        return;
    // Each link covers an invoice or uses up payments; the bound keeps a
    // pass that meets an engine refusing every link from going round.
    qint64 preostalo = rsRacuni->recordCount() + rsUplate->recordCount() + 1;
    qint64 r = 0;
    while (rsRacuni && rsUplate && r < rsRacuni->recordCount() && rsUplate->recordCount() > 0) {
        cRacuni = otvoreno(r);
        cUplate = Money();
        if (cRacuni.isZero()) {
            ++r;
            continue;
        }
        const int k = indeksPolja(rsUplate, kIznos);
        const qint64 n = rsUplate->recordCount();
        ado::Bookmarks upl;
        for (qint64 u = 0; k >= 0 && u < n; ++u)
            if (procitaj(rsUplate->valueAt(u, k)) == cRacuni) {
                upl << rsUplate->bookmarkAt(u);
                cUplate = cRacuni;
                break;
            }
        if (upl.isEmpty()) {
            // A negative open amount takes the first payment alone. The gathering loop starts from
            // zero, which is already above a negative amount, and would pick nothing.
            if (cRacuni < Money()) {
                upl << rsUplate->bookmarkAt(0);
                cUplate += procitaj(rsUplate->valueAt(0, k));
            } else {
                qint64 u = 0;
                // For 500 open and payments of 200, 150 and 300 the sum runs 200, 350, 650, so all
                // three are linked and cUplate is 650, more than the invoice needs.
                for (; u < n && cUplate < cRacuni; ++u) {
                    upl << rsUplate->bookmarkAt(u);
                    cUplate += procitaj(rsUplate->valueAt(u, k));
                }
                // The payments ran out before the invoice was covered.
                if (cUplate < cRacuni) {
                    cRacuni = Money();
                    cUplate = Money();
                    return;
                }
            }
        }
        // Payments that add up to zero can't cover anything, so the pass moves to the next invoice
        // instead of sending an empty link.
        if (cRacuni.isZero() || cUplate.isZero()) {
            ++r;
            continue;
        }
        // Both lists are read again right after the link.
        povezi({rsRacuni->bookmarkAt(r)}, upl, false);
        if (--preostalo <= 0)
            break;
        // Lets the window repaint and respond between links, as a long list means many trips to
        // the engine.
        QCoreApplication::processEvents();
        osvezi();
        vezi();
        // Positions from before the reload no longer hold, so the search starts from the top;
        // invoices with nothing open are passed over quickly.
        r = 0;
    }
    cRacuni = Money();
    cUplate = Money();
    prikaziOznake();
}

// Fills the splitting panel for the current payment. If exactly one invoice is marked, the open
// amount of the current invoice is proposed as the part: a payment of 500.00 against 320.00 open
// gives 320.00 and a remainder of 180.00. Otherwise the part starts at 0.
void frmIOSNoviZat::OtvoriRazdvajanje()
{
    if (!rsUplate || rsUplate->bof() || rsUplate->eof())
        return;
    const Money uplata = procitaj(rsUplate->value(kIznos));
    txtRazdv[0]->setText(dveDecimale(uplata));
    const QList<int> rn = grdRacuni->selectedRows();
    Money deo;
    if (rn.size() == 1 && rsRacuni && !rsRacuni->bof() && !rsRacuni->eof())
        deo = otvoreno(rsRacuni->absolutePosition() - 1);
    {
        // Keeps the textChanged handler quiet while the proposal is written; the remainder is set
        // directly below.
        const QSignalBlocker b(txtRazdv[1]);
        txtRazdv[1]->setText(deo.isZero() ? QStringLiteral("0") : dveDecimale(deo));
    }
    txtRazdv[2]->setText(dveDecimale(uplata - deo));
    picRazdv->show();
    picRazdv->raise();
    txtRazdv[1]->setFocus();
    txtRazdv[1]->selectAll();
}

// Text that doesn't parse, or a part of zero, changes nothing and just closes the panel.
void frmIOSNoviZat::RazdvojUplatu()
{
    const std::optional<Money> deo = Money::parse(txtRazdv[1]->text().trimmed());
    if (deo && !deo->isZero() && cIOS) {
        bPromena = true;
        cIOS->RazdvojUplatu(*deo);
        PrikaziZbirove();
    }
    // Focus goes to the payments grid before the panel hides, so that hiding the focused box
    // doesn't send focus to some other control.
    grdUplate->setFocus();
    picRazdv->hide();
}

// Called by ucitaj once exec has returned, whichever way the window was left. The models go first
// because they read from the recordsets being closed.
void frmIOSNoviZat::zatvori()
{
    // The lists are the engine's: closed here, read again by the caller
    // before it uses them.  Our databases keep no shared temporary tables,
    // so nothing is dropped.
    odvezi();
    if (rsRacuni)
        rsRacuni->close();
    if (rsUplate)
        rsUplate->close();
}

} // namespace vrk::openitems
