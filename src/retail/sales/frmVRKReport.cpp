/*
 * Gathers the window's boxes into one input structure, has a statement built from it and fetches
 * the result in the background into a grid with footer totals. A period button starts it all
 * through cmdUpit_Click, which drops the old result, runs the new statement and leaves the totals
 * to SumaRs. The progress bar follows the recordset's signals while SumaRs waits for the last row.
 * Form_Load sets the defaults and finds out whether RabatEx is available, which both the statement
 * and the totals depend on, so it has to come before the first run.
 */
#include "retail/sales/frmVRKReport.h"

#include "core/session/AppState.h"
#include "db/ConnectionHelpers.h"
#include "db/Money.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GroupingArea.h"
#include "retail/sales/PoljeDatuma.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace vrk::retail {

// Only creates the controls; defaults and the database check come with Form_Load, which Prikaz
// calls before showing the window. The window deletes itself on close.
frmVRKReport::frmVRKReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmVRKReport"));
    setWindowTitle(QStringLiteral("Izveštaji"));
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
}

// The result goes before the connection it was opened on. The controls still exist here, since Qt
// deletes child widgets after this body, so the grid can be detached.
frmVRKReport::~frmVRKReport()
{
    zatvoriRezultat();
    MojModul::ZatvoriKonekciju(m_con);
}

void frmVRKReport::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    picVrh = new QWidget(this);
    picVrh->setObjectName(QStringLiteral("picVrh_0"));
    auto* vrh = new QHBoxLayout(picVrh);
    // Creates one framed group in the top bar and returns its layout, which the group box owns.
    const auto okvir = [this, vrh](int i) {
        fraPeriod[size_t(i)] = new QGroupBox(picVrh);
        fraPeriod[size_t(i)]->setObjectName(QStringLiteral("fraPeriod_%1").arg(i));
        vrh->addWidget(fraPeriod[size_t(i)]);
        return new QGridLayout(fraPeriod[size_t(i)]);
    };
    // Creates a label and an edit box on one row. The box is returned through the reference,
    // straight into the member or array slot passed in, and the label as the result for a caller
    // that needs to keep it.
    const auto polje = [](QWidget* roditelj, QGridLayout* l, int red, const QString& natpis, QLineEdit*& e,
                          const QString& ime) {
        auto* lab = new QLabel(natpis, roditelj);
        e = new QLineEdit(roditelj);
        e->setObjectName(ime);
        lab->setBuddy(e);
        l->addWidget(lab, red, 0);
        l->addWidget(e, red, 1);
        return lab;
    };

    QGridLayout* p = okvir(0);
    DTDatum[0] = poljeDatuma(fraPeriod[0], "DTDatum_0", "");
    DTDatum[1] = poljeDatuma(fraPeriod[0], "DTDatum_1", "");
    p->addWidget(new QLabel(QStringLiteral("Od Datuma:"), fraPeriod[0]), 0, 0);
    p->addWidget(DTDatum[0], 0, 1);
    p->addWidget(new QLabel(QStringLiteral("Do Datuma:"), fraPeriod[0]), 1, 0);
    p->addWidget(DTDatum[1], 1, 1);
    polje(fraPeriod[0], p, 2, QStringLiteral("ili za mjesec:"), txtMesec, QStringLiteral("txtMesec_0"));
    // Two characters are enough for a month; txtMesec_Change keeps the value itself in bounds.
    txtMesec->setMaxLength(2);

    QGridLayout* f1 = okvir(1);
    // Row and index are independent: the row is the place on screen, the index the slot of
    // txtUslov that Ulaz copies to the statement's input. {1, 3, 7} puts txtUslov[7] in row 3 of
    // the second frame. Slots 5 and 6 are missing here because they are created beside the check
    // boxes below, which completes slots 0 to 9.
    const struct
    {
        int okvir, red, indeks;
        const char* natpis;
    } filteri[] = {{1, 0, 0, "Prs:"},    {1, 1, 1, "Kategorija/Brend:"}, {1, 2, 8, "Program:"},
                   {1, 3, 7, "Robna grupa:"}, {1, 4, 2, "Kupac:"},    {2, 0, 3, "Objekat:"},
                   {2, 1, 4, "Tip fakture:"}, {2, 2, 9, "Divizija:"}};
    QGridLayout* f2 = okvir(2);
    for (const auto& fl : filteri) {
        QGroupBox* g = fraPeriod[size_t(fl.okvir)];
        QLabel* l = polje(g, fl.okvir == 1 ? f1 : f2, fl.red, QString::fromUtf8(fl.natpis), txtUslov[size_t(fl.indeks)],
                          QStringLiteral("txtUslov_%1").arg(fl.indeks));
        // This label alone is kept, because it is shown and hidden together with its box.
        if (fl.indeks == 9) {
            Label1_10 = l;
            Label1_10->setObjectName(QStringLiteral("Label1_10"));
        }
    }
    // Radio buttons with the same parent exclude one another, so this pair gets a widget of its
    // own. The captions 6 and 4 match the values Ulaz passes as sirinaKupca.
    auto* sirina = new QWidget(fraPeriod[1]);
    auto* sl = new QHBoxLayout(sirina);
    sl->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        OptKupci[size_t(i)] = new QRadioButton(i == 0 ? QStringLiteral("6") : QStringLiteral("4"), sirina);
        OptKupci[size_t(i)]->setObjectName(QStringLiteral("OptKupci_%1").arg(i));
        sl->addWidget(OptKupci[size_t(i)]);
    }
    OptKupci[0]->setToolTip(QStringLiteral("Kupci po objektima"));
    f1->addWidget(sirina, 5, 1);
    chkPdv = new QCheckBox(QStringLiteral("Iznosi sa &PDV"), fraPeriod[2]);
    chkPdv->setObjectName(QStringLiteral("chkPdv"));
    f2->addWidget(chkPdv, 3, 0, 1, 2);

    auto* kolone = new QWidget(picVrh);
    auto* kl = new QGridLayout(kolone);
    const char* natpisi[] = {"&1. PRS",          "&2. Kategorija", "&3. Mesto",       "&4. Kupac",
                             "&5. Artikal",      "&6. Proknjižene fakture", "&Podgrupe", "&Kanal prodaje",
                             "&Tip kupca",       "&Region",        "&6. Program",     "&Divizija"};
    // The position in natpisi is the index in chkKolone and in the statement's input, so
    // reordering the captions would change what a box selects. The boxes fill the grid downwards,
    // six to a column: index 7 lands in row 1 of column 1.
    for (int i = 0; i < 12; ++i) {
        chkKolone[size_t(i)] = new QCheckBox(QString::fromUtf8(natpisi[i]), kolone);
        chkKolone[size_t(i)]->setObjectName(QStringLiteral("chkKolone_%1").arg(i));
        kl->addWidget(chkKolone[size_t(i)], i % 6, i / 6);
        // clicked is sent for the user's action and not for setChecked, so the defaults set in
        // Form_Load do not pass through chkKolone_Click.
        connect(chkKolone[size_t(i)], &QCheckBox::clicked, this, [this, i] { chkKolone_Click(i); });
    }
    chkKolone[5]->setToolTip(QStringLiteral("Ako je štrikirano onda se uzimaju samo proknjižene fakture"));
    chkTezina = new QCheckBox(QStringLiteral("Težina"), kolone);
    chkTezina->setObjectName(QStringLiteral("chkTezina"));
    chkZapremina = new QCheckBox(QStringLiteral("Litraža"), kolone);
    chkZapremina->setObjectName(QStringLiteral("chkZapremina"));
    chkPlacanje = new QCheckBox(QStringLiteral("Plaćanje"), kolone);
    chkPlacanje->setObjectName(QStringLiteral("chkPlacanje"));
    kl->addWidget(chkTezina, 0, 2);
    kl->addWidget(chkZapremina, 1, 2);
    kl->addWidget(chkPlacanje, 2, 2);
    // Slots 5 and 6 go to rows 3 and 4, right below the three check boxes in rows 0 to 2 of the
    // same column.
    for (int i : {5, 6}) {
        txtUslov[size_t(i)] = new QLineEdit(kolone);
        txtUslov[size_t(i)]->setObjectName(QStringLiteral("txtUslov_%1").arg(i));
        kl->addWidget(txtUslov[size_t(i)], i - 2, 2);
    }
    txtUslov[5]->setToolTip(QStringLiteral("Pregled od artikla sa šifrom"));
    txtUslov[6]->setToolTip(QStringLiteral("Do artikla sa šifrom"));
    auto* food = new QWidget(kolone);
    auto* fl = new QHBoxLayout(food);
    fl->setContentsMargins(0, 0, 0, 0);
    const char* hrana[] = {"&Food", "N&o Food", "&Sve"};
    for (int i = 0; i < 3; ++i) {
        optFood[size_t(i)] = new QRadioButton(QString::fromLatin1(hrana[i]), food);
        optFood[size_t(i)]->setObjectName(QStringLiteral("optFood_%1").arg(i));
        fl->addWidget(optFood[size_t(i)]);
    }
    kl->addWidget(food, 5, 2);
    vrh->addWidget(kolone);

    auto* dugmad = new QWidget(picVrh);
    auto* dl = new QVBoxLayout(dugmad);
    const char* periodi[] = {"&Dnevni", "&Nedjeljni", "Mjesečni", "Kvartalni", "&Zbirni"};
    const char* saveti[] = {"Selektuj dnevni izveštaj", "Selektuj dnevni izveštaj", "Selektuj izvestaj po mesecima",
                            "Selektuj zbirni izveštaj", "Selektuj zbirni izveštaj"};
    // The button's index is handed on as the granularity of the run, so the order of the captions
    // matters.
    for (int i = 0; i < 5; ++i) {
        cmdUpit[size_t(i)] = new QPushButton(QString::fromUtf8(periodi[i]), dugmad);
        cmdUpit[size_t(i)]->setObjectName(QStringLiteral("cmdUpit_%1").arg(i));
        cmdUpit[size_t(i)]->setToolTip(QString::fromUtf8(saveti[i]));
        cmdUpit[size_t(i)]->setAutoDefault(false);
        dl->addWidget(cmdUpit[size_t(i)]);
        connect(cmdUpit[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdUpit_Click(i); });
    }
    cmdIzlaz = new QPushButton(QStringLiteral("&Izlaz"), dugmad);
    cmdIzlaz->setObjectName(QStringLiteral("cmdIzlaz"));
    cmdIzlaz->setToolTip(QStringLiteral("Selektuj dnevni izveštaj"));
    cmdIzlaz->setAutoDefault(false);
    dl->addWidget(cmdIzlaz);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QWidget::close);
    vrh->addWidget(dugmad);
    glavni->addWidget(picVrh);

    TDBGrid1 = new DataGrid(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setAllowUpdate(false);
    TDBGrid1->setAllowAddNew(false);
    TDBGrid1->setAllowDelete(false);
    // The group view: headings dragged onto the area group the rows.
    grupisanje = new GroupingArea(TDBGrid1, QStringLiteral("Povucite zaglavlje kolone ovde za grupisanje po toj koloni"),
                                  this);
    glavni->addWidget(grupisanje);
    glavni->addWidget(TDBGrid1, 1);
    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar_0"));
    // Whether the bar is hidden also serves as state: rs0_FetchProgress takes a hidden bar to mean
    // that a fetch has just begun.
    pBar->hide();
    glavni->addWidget(pBar);
    sbar = new QStatusBar(this);
    sbar->setObjectName(QStringLiteral("sbar"));
    glavni->addWidget(sbar);

    connect(txtMesec, &QLineEdit::textChanged, this, [this] { txtMesec_Change(); });
    // The filter lets the window see the arrow keys before the month box does.
    txtMesec->installEventFilter(this);
    MojModul::EnterKaoTab(this);
}

bool frmVRKReport::Form_Load()
{
    const QDate danas = QDate::currentDate();
    DTDatum[0]->setDate(danas.addDays(-15));
    DTDatum[1]->setDate(danas);
    OptKupci[0]->setChecked(true);
    optFood[2]->setChecked(true);
    for (int i : {0, 1, 5, 10})
        chkKolone[size_t(i)]->setChecked(true);
    // The division box starts unchecked and setChecked raises no click, so its filter has to be
    // hidden here explicitly.
    Label1_10->hide();
    txtUslov[9]->hide();
    // Found out once per opening and kept for both Ulaz and SumaRs. Without a working database the
    // member keeps its earlier value.
    if (ado::Connection* baza = db::runState().conBaza)
        bImaRabatEx = racunImaRabatEx(*baza);
    return true;
}

void frmVRKReport::Prikaz()
{
    Form_Load();
    show();
}

void frmVRKReport::txtMesec_Change()
{
    const QString t = txtMesec->text();
    bool ok = false;
    const int n = t.toInt(&ok);
    // Catches a lone minus sign as well, for which toInt fails: "-" and "-3" become 1, while "13"
    // becomes 12. Empty text, 0 and letters stay as typed. setText raises textChanged again, but
    // the corrected value meets neither condition, so it ends there.
    if (t.startsWith(u'-') && (!ok || n < 0))
        txtMesec->setText(QStringLiteral("1"));
    else if (ok && n > 12)
        txtMesec->setText(QStringLiteral("12"));
}

bool frmVRKReport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMesec && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // An empty box counts as 0, so Up gives 1. Down gives -1, which txtMesec_Change turns
            // into 1. The same handler holds Up at 12, since 13 is set back.
            if (txtMesec->text().isEmpty())
                txtMesec->setText(QStringLiteral("0"));
            txtMesec->setText(QString::number(txtMesec->text().toInt() + (key == Qt::Key_Up ? 1 : -1)));
            // The key is used up here and does not reach the edit box.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmVRKReport::chkKolone_Click(int index)
{
    // Of the column boxes only the division one has a filter that comes and goes with it; the
    // others take effect when a run reads them.
    if (index != VrkDivizija)
        return;
    const bool vidljivo = chkKolone[VrkDivizija]->isChecked();
    Label1_10->setVisible(vidljivo);
    txtUslov[9]->setVisible(vidljivo);
}

// Takes a snapshot of the controls for one run, so the statement builder needs no access to the
// window. It changes nothing, and the loops rely on the arrays of the input having the same order
// as those of the controls.
UlazVrkReport frmVRKReport::Ulaz(int granulacija) const
{
    UlazVrkReport u;
    u.granulacija = granulacija;
    for (size_t i = 0; i < u.kolone.size(); ++i)
        u.kolone[i] = chkKolone[i]->isChecked();
    // 0 stands for neither button being chosen; after Form_Load the first one is set, which gives
    // 6.
    u.sirinaKupca = OptKupci[0]->isChecked() ? 6 : OptKupci[1]->isChecked() ? 4 : 0;
    u.placanje = chkPlacanje->isChecked();
    u.tezina = chkTezina->isChecked();
    u.zapremina = chkZapremina->isChecked();
    u.pdv = chkPdv->isChecked();
    // 2 is the answer for the third button and also when none is checked.
    u.food = optFood[0]->isChecked() ? 0 : optFood[1]->isChecked() ? 1 : 2;
    for (size_t i = 0; i < u.uslov.size(); ++i)
        u.uslov[i] = txtUslov[i]->text();
    u.mesec = txtMesec->text();
    u.odDatuma = DTDatum[0]->date();
    u.doDatuma = DTDatum[1]->date();
    u.godina = app::appState().Godina;
    u.imaRabatEx = bImaRabatEx;
    // The dialect comes from the working database, though the statement runs on m_con. Without
    // that database the input keeps its default.
    if (ado::Connection* baza = db::runState().conBaza)
        u.dialect = baza->dialect();
    return u;
}

// Shared by the destructor and each new run. The grid lets go of the model and the model of the
// recordset before the fetch is cancelled and the rows are closed. It can be called with no result
// open.
void frmVRKReport::zatvoriRezultat()
{
    TDBGrid1->setModel(nullptr);
    m_model.reset();
    if (m_rs0 && m_rs0->isFetching())
        m_rs0->cancelFetch();
    MojModul::ZatvoriRecordset(m_rs0);
}

void frmVRKReport::cmdUpit_Click(int index)
{
    // Grouping refers to columns of the old result, so it is undone before the model and the
    // columns are removed.
    grupisanje->ungroup();
    zatvoriRezultat();
    TDBGrid1->clearColumns();
    const UpitVrkReport upit = sastaviUpitVrkReport(Ulaz(index));
    // Kept from the builder because the check boxes may change after the run; SumaRs uses
    // bPoArtiklima to decide whether the quantity is summed.
    bSaKupcima = upit.saKupcima;
    bPoArtiklima = upit.poArtiklima;
    sUslovUpita = upit.uslov;
    // The old result is already closed by now, so after a refusal the grid is empty.
    if (upit.odbijeno) {
        MojModul::PrikaziPoruku(upit.poruka, MsgOkOnly);
        return;
    }
    TDBGrid1->show();
    if (!m_con) {
        // The window's own connection, kept while it is open; one that
        // could not be opened is tried again on the next run.
        auto con = std::make_unique<ado::Connection>();
        if (!con->open(db::runState().KonekcijaBaze)) {
            MojModul::PrijaviGresku(QStringLiteral("cmdUpit"), -1, con->lastErrorText(), true, true);
            return;
        }
        con->setCommandTimeout(240);
        m_con = std::move(con);
    }
    QElapsedTimer sat;
    sat.start();
    auto rs = std::make_unique<ado::Recordset>();
    // The signals are connected before the open, so no progress or completion sent during
    // openAsync is missed.
    connect(rs.get(), &ado::Recordset::fetchProgress, this, &frmVRKReport::rs0_FetchProgress);
    connect(rs.get(), &ado::Recordset::fetchComplete, this, &frmVRKReport::rs0_FetchComplete);
    if (!rs->openAsync(upit.sql, *m_con, ado::LockType::ReadOnly, 500, upit.parametri)) {
        // The text is copied first because clearErrors would discard it.
        const QString greska = m_con->lastErrorText();
        m_con->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("cmdUpit"), -1, greska, true, true);
        return;
    }
    // Read before SumaRs waits for the remaining rows, so the time shown covers opening the
    // statement and not the whole fetch.
    const float sekundi = float(sat.elapsed()) / 1000.0f;
    m_rs0 = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    TDBGrid1->setModel(m_model.get());
    // The shared tool is pointed at this window's recordset and grid, replacing whichever tool was
    // in the slot before.
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(m_rs0.get());
        alat->setGrdTabela(TDBGrid1);
    }
    SumaRs();
    sbar->showMessage(QStringLiteral("Upit se izvršavao ") + QString::number(sekundi) + QStringLiteral(" sekundi"));
}

void frmVRKReport::SumaRs()
{
    ado::Recordset* rs = m_rs0.get();
    if (!rs || !rs->isOpen())
        return;
    // The totals cover the whole result: the rows still on their way are
    // waited for first.
    if (rs->isFetching()) {
        QEventLoop petlja;
        connect(rs, &ado::Recordset::fetchComplete, &petlja, &QEventLoop::quit);
        // Asked again after connecting: if the fetch had ended between the first check and the
        // connect, its signal would have been missed and the loop would never quit.
        if (rs->isFetching())
            petlja.exec();
    }
    TDBGrid1->setColumnFooters(true);
    const auto podnozje = [this](const char* ime, const QString& tekst) {
        if (DataGridColumn* c = TDBGrid1->column(QString::fromLatin1(ime)))
            c->setFooterText(tekst);
    };
    // With no rows there is nothing to add up, and the amount column alone shows 0.00.
    if (rs->recordCount() == 0) {
        podnozje("Iznos", VbFormat::money(Money(), QStringLiteral("0.00")));
        return;
    }
    // kad tells whether the column is handled in this run at all, format whether it gets two
    // decimals, and total whether it is summed into the footer.
    struct Zbir
    {
        const char* ime;
        bool kad, format, total;
    };
    const bool tezina = chkTezina->isChecked();
    // The three flags work separately. Paketa gets a width and a format but no footer sum, while
    // Kol is summed only in a run by items and keeps its own number format.
    const Zbir zbirovi[] = {{"Iznos", true, true, true},
                            {"UKIznos", true, true, true},
                            {"Rabat", true, true, true},
                            {"RabatEx", bImaRabatEx, true, true},
                            {"IznosSaPdv", chkPdv->isChecked(), false, true},
                            {"Kol", bPoArtiklima, false, true},
                            {"Tezina", tezina, true, true},
                            {"BrutoTezina", tezina, true, true},
                            {"Paketa", tezina, true, false},
                            {"Zapremina", chkZapremina->isChecked(), true, true}};
    // The sums are taken on a clone, so the grid's current row does not move.
    const std::unique_ptr<ado::Recordset> kopija = rs->clone(ado::LockType::ReadOnly);
    const ado::Fields polja = kopija->fields();
    std::map<int, Money> zbir;
    // Only fields that are wanted, summed and really present get an entry, so the pass over the
    // rows reads no others.
    for (const Zbir& z : zbirovi) {
        const int i = polja.indexOf(QString::fromLatin1(z.ime));
        if (z.kad && z.total && i >= 0)
            zbir[i] = Money();
    }
    for (kopija->moveFirst(); !kopija->eof(); kopija->moveNext())
        for (auto& [i, s] : zbir)
            s += MojModul::NzIznos(kopija->value(i));
    for (const Zbir& z : zbirovi) {
        DataGridColumn* c = z.kad ? TDBGrid1->column(QString::fromLatin1(z.ime)) : nullptr;
        if (!c)
            continue;
        // Uses the same field position as the key under which the sum was collected.
        if (z.total)
            c->setFooterText(VbFormat::money(zbir[polja.indexOf(QString::fromLatin1(z.ime))], QStringLiteral("0.00")));
        c->setWidth(1320);
        if (z.format)
            c->setNumberFormat(QStringLiteral("0.00"));
    }
}

void frmVRKReport::rs0_FetchProgress(qint64 progress, qint64 maxProgress)
{
    // The wait cursor is pushed once per fetch, at the first progress signal. Override cursors
    // form a stack, so pushing one at every signal would leave some behind after the single
    // restore in rs0_FetchComplete. isHidden asks about the bar itself and not whether the window
    // is on screen.
    if (pBar->isHidden()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        pBar->show();
    }
    // The maximum grows in jumps with some room to spare. At progress 500 with maxProgress 500 it
    // becomes 2000, and it stays there until the progress passes 2000.
    if (pBar->maximum() < progress)
        pBar->setMaximum(int(progress + maxProgress + 1000));
    pBar->setValue(int(progress));
}

void frmVRKReport::rs0_FetchComplete()
{
    // A small result may finish without any progress signal. The bar is then still hidden, no
    // cursor was pushed, and none may be restored.
    if (!pBar->isHidden()) {
        QGuiApplication::restoreOverrideCursor();
        pBar->hide();
    }
}

} // namespace vrk::retail
