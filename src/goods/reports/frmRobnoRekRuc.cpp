// The margin window: opening (the switch, the location object of
// warehouses or shops, the purchase-price columns of older books), the run
// with its optional price update, totals, footers, the percentage label,
// the print of the grid, Enter as Tab and resizing.
#include "goods/reports/frmRobnoRekRuc.h"
#include "db/ErrorReport.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/reports/NabCeneIzlaza.h"
#include "goods/reports/OkvirIzvestaja.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QLocale>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

// Twips to one pixel at 96 dpi: 1440 twips to the inch / 96 = 15.
constexpr int kTwip = 15;
// Panel height in twips; divided by kTwip it gives the panel a fixed 1695 / 15 = 113 pixels,
// whatever the font size.
constexpr int kVisinaPanela = 1695;

// Meant for display: the amount goes through a double and comes out with exactly two decimals, so
// 12.5 reads 12.50 under an English locale. Totals must be computed on Money before they come
// here.
QString iznos(Money m)
{
    // With the workstation's decimal separator.
    return QLocale().toString(m.toDouble(), 'f', 2);
}

} // namespace

// Builds the controls and wires them up but reads no data and may run before any check of the
// database. The grid is created hidden and appears with the first successful run; the window is of
// use only after Prikaz() has returned true.
frmRobnoRekRuc::frmRobnoRekRuc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRobnoRekRuc"));
    // close() therefore also schedules the deletion of the object. It goes through the event loop,
    // so a method that calls close() may still finish and return.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pregled ostvarene razlike u cijeni magacina VP"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(kVisinaPanela / kTwip);
    l->addWidget(Picture1);
    auto* p = new QGridLayout(Picture1);
    p->setContentsMargins(4, 2, 4, 2);
    p->setVerticalSpacing(1);
    // The three helpers make Picture1 the parent, so the panel owns what they create, while the
    // class members are plain pointers that must not be deleted by hand.
    auto kutija = [this](const QString& ime) {
        auto* e = new QLineEdit(Picture1);
        e->setObjectName(ime);
        return e;
    };
    auto labela = [this](const QString& t) {
        auto* w = new QLabel(t, Picture1);
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return w;
    };
    auto dugme = [this](const QString& t, const QString& ime) {
        auto* b = new QPushButton(t, Picture1);
        b->setObjectName(ime);
        b->setAutoDefault(false);
        return b;
    };
    txtObjekat = kutija(QStringLiteral("txtObjekat"));
    cboObjekat = new QComboBox(Picture1);
    cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    p->addWidget(labela(QStringLiteral("Objekat:")), 0, 0);
    p->addWidget(txtObjekat, 0, 1);
    p->addWidget(cboObjekat, 0, 2, 1, 2);
    txtObj = kutija(QStringLiteral("txtObj"));
    p->addWidget(labela(QStringLiteral("ili Objekti (odvojeno zarezom:)")), 1, 0, 1, 2);
    p->addWidget(txtObj, 1, 2);
    p->addWidget(labela(QStringLiteral("Za period od - do")), 1, 3);
    // Index 0 is the start and index 1 the end of both ranges. The pairs share grid columns 4 and
    // 5, dates in row 1 and document numbers in row 2.
    for (int i = 0; i < 2; ++i) {
        txtDatum[i] = kutija(QStringLiteral("txtDatum_%1").arg(i));
        // The lambda copies this pointer instead of capturing i, which no longer exists when the
        // signal arrives.
        QLineEdit* e = txtDatum[i];
        connect(e, &QLineEdit::editingFinished, this, [e] { OkvirIzvestaja::txtDatum_Validate(e); });
        p->addWidget(txtDatum[i], 1, 4 + i);
        txtDok[i] = kutija(QStringLiteral("txtDok_%1").arg(i));
        p->addWidget(txtDok[i], 2, 4 + i);
    }
    p->addWidget(labela(QStringLiteral("Ili dokument od - do:")), 2, 3);
    lblProcenat = new QLabel(QStringLiteral("0.00%"), Picture1);
    lblProcenat->setObjectName(QStringLiteral("lblProcenat"));
    lblProcenat->setToolTip(QStringLiteral("Procenat ostvarene razlik u ceni"));
    lblProcenat->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-weight: bold"));
    p->addWidget(lblProcenat, 1, 6);
    Check1 = new QCheckBox(QStringLiteral("Izracunaj nabavne cijene za izlazne dokumente"), Picture1);
    Check1->setObjectName(QStringLiteral("Check1"));
    p->addWidget(Check1, 3, 1, 1, 3);
    p->addWidget(labela(QStringLiteral("za izlaze u MP:")), 3, 4);
    txtObjMP = kutija(QStringLiteral("txtObjMP"));
    p->addWidget(txtObjMP, 3, 5);
    cmdIzbor[2] = dugme(QStringLiteral("P&rikaz"), QStringLiteral("cmdIzbor_2"));
    cmdIzbor[2]->setToolTip(QStringLiteral("Selektuj lager listu po izabranom kriterijumu"));
    cmdIzbor[2]->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0)"));
    cmdStampa = dugme(QStringLiteral("Štam&pa"), QStringLiteral("cmdStampa"));
    cmdCancel = dugme(QStringLiteral("&Izlaz (Esc)"), QStringLiteral("cmdCancel"));
    cmdIzbor[0] = dugme(QStringLiteral("Marža za MP"), QStringLiteral("cmdIzbor_0"));
    cmdIzbor[0]->setToolTip(QStringLiteral("Rekapitulacija razlike u ceni po objektima maloprodaje"));
    cmdIzbor[0]->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128)"));
    p->addWidget(cmdIzbor[2], 0, 4);
    p->addWidget(cmdStampa, 0, 5);
    p->addWidget(cmdCancel, 0, 6);
    p->addWidget(cmdIzbor[0], 2, 6, 2, 1);
    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setColumnFooters(true);
    grid->hide();
    l->addWidget(grid, 1);

    // cmdIzbor[1] is not created and stays null, so the indexes are listed, not counted. Each
    // button passes its own index, which selects the kind of recapitulation.
    for (int i : {0, 2})
        connect(cmdIzbor[i], &QPushButton::clicked, this, [this, i] { cmdIzbor_Click(i); });
    connect(cmdStampa, &QPushButton::clicked, this, &frmRobnoRekRuc::cmdStampa_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // Keys go to the control that has the focus, not to this window, so the filter sits on the
    // application. It then sees the events of other windows too, and eventFilter() has to sort
    // them out.
    qApp->installEventFilter(this);
}

frmRobnoRekRuc::~frmRobnoRekRuc()
{
    // Removed first, so events raised while the children are being destroyed no longer come to
    // this object.
    qApp->removeEventFilter(this);
    // The members are destroyed after this body and the grid later still, by the QWidget
    // destructor. Without this line the grid would outlive the model it shows. Among the members
    // m_model goes before rsRekap, because it is declared after it and reads from it.
    grid->setModel(nullptr);
}

void frmRobnoRekRuc::registruj()
{
    // The factory ignores its arguments. It refuses to create the window without an open database,
    // since Prikaz() uses the connection at once.
    app::registrujFormu(QStringLiteral("frmRobnoRekRuc"), [](const QVariantList&, bool) {
        if (!db::runState().conBaza)
            return app::Ishod::greska(0, QStringLiteral("Nije otvorena nijedna baza."));
        auto* f = new frmRobnoRekRuc;
        app::Ishod i;
        // When Prikaz() fails it has already closed the window, which frees itself, so the caller
        // gets a null form and f must not be used again.
        i.forma = f->Prikaz() ? f : nullptr;
        return i;
    });
}

// The order matters: the bMarevanka switch, the location object, the two purchase-price columns,
// the location list, and then the window itself. A failure at one step skips those after it,
// closes the window and returns false.
bool frmRobnoRekRuc::Prikaz()
{
    bool ok = OkvirIzvestaja::CitajMarevanka(bMarevanka);
    if (ok) {
        cObjekat = std::make_unique<master::Objekat>(db::runState().conBaza);
        // Type 3 stands for shops and type 2 for warehouses, so this choice decides which
        // locations the window offers.
        cObjekat->setTip(app::opcije().OpcijaUstar ? 3 : 2);
        // The second column is not attempted when the first fails, because && stops there.
        ok = DodajKolonuNCena() && DodajKolonuNabCena();
    }
    if (!ok) {
        MojModul::PrikaziPoruku(MojModul::SaRecimaVeze(QStringLiteral("Nepravilno otvaranje izveštaja"), db::runState().conBaza), 0);
        close();
        return false;
    }
    if (!cObjekat->ObjekatIni(cboObjekat, txtObjekat, 0)) {
        close();
        return false;
    }
    txtObjekat->setText(app::konfiguracija().PodrazumevaniObjekat);
    app::prikaziFormu(this);
    // Adds the maximised flag to the state and keeps the flags already set.
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
    return true;
}

// Collects the boxes as they stand and makes no choice between one location and a list, or between
// a period and a document range; RazlikaUCeni::uslov() receives all of them. Only the two dates
// are trimmed and parsed here.
FilterRazlike frmRobnoRekRuc::Filter() const
{
    FilterRazlike f;
    f.odDatuma = MojModul::ProcitajUnetiDatum(txtDatum[0]->text().trimmed());
    f.doDatuma = MojModul::ProcitajUnetiDatum(txtDatum[1]->text().trimmed());
    f.odDokumenta = txtDok[0]->text();
    f.doDokumenta = txtDok[1]->text();
    f.objekatMP = txtObjMP->text();
    f.objekti = txtObj->text();
    f.objekat = txtObjekat->text();
    return f;
}

// Walks the documents that match the report's own condition and has their purchase prices
// rewritten. It reports nothing back: without a connection or an article object, or when the
// document query fails, it returns and the caller goes on to the report with the prices as they
// are.
void frmRobnoRekRuc::azurirajCene(const RazlikaUCeni::Uslov& u)
{
    ado::Connection* con = db::runState().conBaza;
    master::clsArtikal* art = master::napraviCArtikal();
    if (!con || !art)
        return;
    auto dok = RazlikaUCeni::dokumenti(*con, u);
    if (!dok) {
        // Clears the failed query's errors so that they do not linger on the connection the report
        // uses next.
        con->clearErrors();
        return;
    }
    NabCeneIzlaza cene(*art, bMarevanka, app::opcije().OpcijaUstar);
    for (dok->moveFirst(); !dok->eof(); dok->moveNext()) {
        // Location and date go into the article object before the call below, which is given only
        // the protocol number. Both have to be set again for each document, or the previous one's
        // values would remain in the object.
        art->setObjekat(dok->value(QStringLiteral("Objekat")).toString());
        art->mDod = dok->value(QStringLiteral("Datum")).toDate();
        if (app::StatusPanel* s = app::statusPanel())
            s->setText(QStringLiteral("Ažuriram nabavne cene za dokument ") + dok->value(QStringLiteral("Dokument")).toString());
        // A document that fails stays as it was; the pass goes on.
        cene.AzurirajNabCene(dok->value(QStringLiteral("Protokol")).toInt());
    }
}

// Runs in a fixed order: drop the old result, read the filter once, update prices if asked, query,
// sum, then fill the grid. The same condition serves the update and the query, so both work on the
// same selection.
void frmRobnoRekRuc::cmdIzbor_Click(int Index)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    if (master::clsArtikal* art = master::napraviCArtikal())
        art->setObjekat(txtObjekat->text());
    // Released from the reader to the source: grid, model, recordset. In another order the grid or
    // the model would for a moment refer to a destroyed object.
    grid->setModel(nullptr);
    m_model.reset();
    rsRekap.reset();
    const RazlikaUCeni::Uslov u = RazlikaUCeni::uslov(Filter());
    // Must come before the query, so that the report reads the rewritten prices.
    if (Check1->isChecked())
        azurirajCene(u);
    rsRekap = Index == 0 ? RazlikaUCeni::poObjektima(*con, u) : RazlikaUCeni::poDokumentima(*con, u);
    // After a failed query rsRekap is null, so cmdStampa_Click() does nothing until a later run
    // succeeds.
    if (!rsRekap) {
        con->clearErrors();
        return;
    }
    // Detaches the result from the connection, as with a disconnected ADO recordset; the totals
    // and the grid work on it from here on.
    rsRekap->setActiveConnection(nullptr);
    zbirovi = RazlikaUCeni::saberi(*rsRekap);
    // The two recapitulations differ in their columns, so those of the last run go before the new
    // model is attached.
    grid->clearColumns();
    m_model = std::make_unique<ado::RecordsetModel>(rsRekap.get());
    grid->setModel(m_model.get());
    // Column names with their totals. The margin is selling less purchase value: 120.00 sold and
    // 100.00 purchased give 20.00. A name the result lacks is skipped below.
    const QPair<const char*, Money> stupci[3] = {{"Prodajna", zbirovi.prodajna},
                                                 {"Nabavna", zbirovi.nabavna},
                                                 {"RUC", zbirovi.prodajna - zbirovi.nabavna}};
    for (const auto& s : stupci)
        if (DataGridColumn* c = grid->column(QString::fromLatin1(s.first))) {
            c->setNumberFormat(QStringLiteral("0.00"));
            c->setFooterText(iznos(s.second));
            c->setAlignment(Qt::AlignRight);
        }
    // The percentage may be absent. The label is then hidden, while the footer of the per-location
    // grid falls back to zero and shows 0.00.
    const Money procenat = zbirovi.procenat.value_or(Money());
    lblProcenat->setVisible(zbirovi.procenat.has_value());
    // Up to 15 significant digits with no trailing zeros and no percent sign: 12.5 stays 12.5
    // here, while the footer writes it with two decimals.
    if (zbirovi.procenat)
        lblProcenat->setText(QLocale().toString(procenat.toDouble(), 'g', 15));
    // The Procenat column gets its format and footer in the per-location recapitulation only.
    if (Index == 0)
        if (DataGridColumn* c = grid->column(QStringLiteral("Procenat"))) {
            c->setNumberFormat(QStringLiteral("0.00"));
            c->setFooterText(iznos(procenat));
            c->setAlignment(Qt::AlignRight);
        }
    grid->show();
}

// Prints what the grid holds and runs no query, so changed filters have no effect until the next
// run. Before the first successful run it does nothing.
void frmRobnoRekRuc::cmdStampa_Click()
{
    if (!rsRekap)
        return;
    MojModul::StampajTabelu(grid, QStringLiteral("Pregled Razlike u cijeni za objekat ") + cboObjekat->currentText(), true,
                            0, QString());
}

bool frmRobnoRekRuc::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Narrows the application's events to key presses on widgets inside this window while it is
    // visible. The cast gives null for objects that are not widgets, and isAncestorOf() is false
    // for the window itself.
    if (event->type() == QEvent::KeyPress && w && isAncestorOf(w) && isVisible()) {
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape) {
            close();
            // Escape ends here, so the control that had the focus does not receive it after the
            // window has closed.
            return true;
        }
        // Enter moves on and still reaches the control.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !grid->isAncestorOf(w))
            MojModul::PosaljiTab();
    }
    return QWidget::eventFilter(watched, event);
}

void frmRobnoRekRuc::resizeEvent(QResizeEvent* event)
{
    // The layout gives the grid the height below the panel.
    QWidget::resizeEvent(event);
}

} // namespace vrk::goods
