/*
 * Shows one day's takings next to the register closings of that day, compares the two totals and
 * posts the day. The constructor builds the controls, and Prikaz() must follow it to load the shop
 * list and show the window. cmdOk_Click() guards prikazi(), which runs a stored procedure for the
 * day, reads takings, recap and closings into recordsets, sums them and binds the two grids.
 * Posting stays disabled until a display has found amounts, and typing in the date box disables it
 * again. The window owns the recordsets and the grid models just point at them, so the models let
 * go before a recordset is replaced or destroyed.
 */
#include "retail/tillclosings/frmPazariSaKaseZakljicenja.h"

#include "core/registry/GlavniProzor.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/SirinaObjekta.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "reports/window/frmIzvestaji.h"
#include "retail/tillclosings/RedoviRutine.h"
#include "retail/tillclosings/ZbirZakljucenja.h"
#include "retail/tillclosings/frmZak.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::retail {

namespace {

const QString kIzvorPrikaza = QStringLiteral("frmPazarisaKase.Prikaz");
const QString kIzvorKnjizenja = QStringLiteral("KnjizenjePazarasaPosa");

// The shared application connection. It can be null, so the callers test it before they use it.
ado::Connection* radna()
{
    return db::runState().conBaza;
}

QString iznos(Money m)
{
    return VbFormat::money(m, QStringLiteral("0.00"));
}

// One grid column. An empty polje leaves the column unbound, and an empty format leaves its number
// format unset. The caption doubles as the column's name.
struct KolonaSpec
{
    const char* natpis;
    const char* polje;
    const char* format;
};

// The takings grid: "Total" is computed unless the rows carry Iznos.
const KolonaSpec kSpec[] = {
    {"Objekat", "Objekat", ""},       {"Partner", "Partner", ""},     {"Dokument", "Dokument", ""},
    {"Nacin Placanja", "VrstaPlacanja", ""}, {"Kartica", "Kartica", ""}, {"Total", "", "0.00"},
    {"IznosA", "IznosA", "0.00"},     {"PorezA", "PorezA", "0.00"},   {"IznosB", "IznosB", "0.00"},
    {"PorezB", "PorezB", "0.00"},     {"IznosC", "IznosC", "Fixed"},  {"PorezC", "PorezC", "Fixed"},
    {"PopustA", "PopustA", "0.00"},   {"PopustB", "PopustB", "0.00"}, {"PopustC", "PopustC", "0.00"},
    {"Svega", "Svega", "0.00"},       {"Doplata Keš", "Iznos2", "0.00"},
};

// prikazi() looks these columns up by caption to write the footers: the one for the field Cek is
// reached through "Ček". A caption changed here has to be changed there as well.
const KolonaSpec kTrake[] = {
    {"Objekat", "Objekat", ""},      {"Kasa", "Kasa", ""},           {"Datum", "Datum", "dd.mm.yyyy hh:mm"},
    {"Zak. dan", "ZakDan", "dd.mm.yyyy"}, {"Zakljucenje", "Zakljucenje", ""}, {"Total", "Total", "#,##0.00"},
    {"Porez", "Porez", "#,##0.00"},  {"PrometA", "PrometA", "0.00"}, {"IznosA", "IznosA", "#,##0.00"},
    {"PorezA", "PorezA", "#,##0.00"}, {"PrometB", "PrometB", "0.00"}, {"IznosB", "IznosB", "#,##0.00"},
    {"PorezB", "PorezB", "#,##0.00"}, {"PrometC", "PrometC", "0.00"}, {"IznosC", "IznosC", "#,##0.00"},
    {"PorezC", "PorezC", "#,##0.00"}, {"Popusti", "Popusti", ""},    {"Gotovina", "Gotovina", ""},
    {"Kartice", "Kartice", ""},       {"Kredit", "Kredit", ""},       {"Ček", "Cek", ""},
};

// Replaces the grid's columns with those of a table. The array length is deduced, so a table can
// grow without a count to maintain. The order does matter in kSpec: index 5 is "Total", and the
// fetch handler, prikazi() and footeriSpec() use that number.
template <size_t N>
void kolone(DataGrid* g, const KolonaSpec (&spec)[N])
{
    g->clearColumns();
    for (const KolonaSpec& k : spec) {
        DataGridColumn* c = g->addColumn(QString::fromUtf8(k.natpis), QLatin1String(k.polje));
        c->setName(QString::fromUtf8(k.natpis));
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
    }
}

// A summed amount that must be present in every row.
bool saberi(ado::Recordset& rs, const QString& polje, Money& zbir)
{
    const QVariant v = rs.value(polje);
    // A null leaves the sum untouched and returns false, which lets the callers tell a missing
    // amount from a zero one.
    if (v.isNull())
        return false;
    zbir += MojModul::NzIznos(v);
    return true;
}

} // namespace

frmPazariSaKaseZakljicenja::frmPazariSaKaseZakljicenja(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPazariSaKaseZakljicenja"));
    setWindowTitle(QStringLiteral("Knjiženje pazara iz prodavnica"));
    // close() also deletes the object, so the window must be created with new and not be touched
    // after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    napraviKontrole();
    podesiGridove();
}

// The base class destroys the grids and models after the recordset members are gone, so they let
// go of the rows here first. The event filter is removed so that events sent during the teardown
// no longer reach eventFilter().
frmPazariSaKaseZakljicenja::~frmPazariSaKaseZakljicenja()
{
    for (QObject* o : findChildren<QWidget*>())
        o->removeEventFilter(this);
    m_grdSpec->setModel(nullptr);
    m_grdTrake->setModel(nullptr);
    for (ado::RecordsetModel* m : {m_modelSpec, m_modelTrake})
        if (m)
            m->setRecordset(nullptr);
    // The pointer is already null if the report window was destroyed on its own, so nothing is
    // deleted twice.
    if (m_stampa)
        delete m_stampa.data();
}

void frmPazariSaKaseZakljicenja::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Objekat "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* m = new QGridLayout(frame);

    auto* lblDatum = new QLabel(QStringLiteral("&Datum:"), frame);
    m_txtDatum = new QLineEdit(frame);
    m_txtDatum->setObjectName(QStringLiteral("txtDatum"));
    m_txtDatum->setFont(QFont(QStringLiteral("Verdana")));
    lblDatum->setBuddy(m_txtDatum);
    // textEdited comes from typing and not from setText(), so setting yesterday in Prikaz() or
    // rewriting the date in txtDatum_Validate() does not discard a display.
    connect(m_txtDatum, &QLineEdit::textEdited, this, [this] { txtDatum_Change(); });
    m->addWidget(lblDatum, 0, 0);
    m->addWidget(m_txtDatum, 0, 1);

    auto* lblObjekat = new QLabel(QStringLiteral("&Objekat:"), frame);
    m_txtObjekat = new QLineEdit(frame);
    m_txtObjekat->setObjectName(QStringLiteral("txtObjekat"));
    m_txtObjekat->setMaxLength(db::kSirinaObjekta);
    lblObjekat->setBuddy(m_txtObjekat);
    m_cboObjekat = new QComboBox(frame);
    m_cboObjekat->setObjectName(QStringLiteral("cboObjekat"));
    m->addWidget(lblObjekat, 1, 0);
    m->addWidget(m_txtObjekat, 1, 1);
    m->addWidget(m_cboObjekat, 1, 2);

    m_chkRazduzi = new QCheckBox(QStringLiteral("Razduzi objekat "), frame);
    m_chkRazduzi->setObjectName(QStringLiteral("chkRazduzi"));
    m_chkRazduzi->setToolTip(QStringLiteral("Ako se knjiži i razduženje objekta prilikom knjiženja pazara"));
    m->addWidget(m_chkRazduzi, 2, 1);

    // Closings, takings and the difference, one under the other.
    auto* zbirovi = new QVBoxLayout;
    for (int i : {1, 0, 2}) {
        auto* l = new QLabel(frame);
        l->setObjectName(QStringLiteral("lblPazar_%1").arg(i));
        // The index fixes the meaning, not the position: 0 is the takings, 1 the closings, 2 the
        // difference. prikazi() writes to the labels by these numbers.
        m_lblPazar[size_t(i)] = l;
        zbirovi->addWidget(l);
    }
    m_lblPazar[1]->setText(QStringLiteral("Trake:"));
    m_lblPazar[0]->setText(QStringLiteral("Pazar:"));
    m_lblPazar[2]->setText(QStringLiteral("="));
    m->addLayout(zbirovi, 0, 3, 3, 1);

    m->addWidget(new QLabel(QStringLiteral("Gotovina za uplatu:"), frame), 0, 4);
    m_txtPazar = new QLineEdit(frame);
    m_txtPazar->setObjectName(QStringLiteral("txtPazar"));
    m->addWidget(m_txtPazar, 0, 5);

    const auto dugme = [frame](const QString& ime, const QString& natpis, const QString& savet) {
        auto* b = new QPushButton(natpis, frame);
        b->setObjectName(ime);
        b->setToolTip(savet);
        b->setAutoDefault(false);
        return b;
    };
    m_cmdOk = dugme(QStringLiteral("cmdOk"), QStringLiteral("&Prikaz"), QString());
    m_cmdZaklj = dugme(QStringLiteral("cmdZaklj"), QStringLiteral("&Knjiži"),
                       QStringLiteral("Zaključi pazar za dan. UPOZORENJE!!! PAZAR SE MOŽE ZAKLJUČITI SAMO AKO STE PRETHODNO "
                                      "ZAKLJUČILI SVE KASE I PREPISALI PRODAJU SA KASA."));
    m_cmdStampa = dugme(QStringLiteral("cmdStampa"), QStringLiteral("Štam&pa"),
                        QStringLiteral("Štampa rekapitulacije zaključenja kasa za dan"));
    m_cmdTrake = dugme(QStringLiteral("cmdTrake"), QStringLiteral("&Zaključenja"),
                       QStringLiteral("Pregled zaključenja po trakama"));
    m_cmdCancel = dugme(QStringLiteral("cmdCancel"), QStringLiteral("&Izlaz (Esc)"), QString());
    // Both buttons wait for prikazi() to find an amount for the day.
    m_cmdZaklj->setEnabled(false);
    m_cmdStampa->setEnabled(false);
    int k = 6;
    for (QPushButton* b : {m_cmdOk, m_cmdZaklj, m_cmdStampa, m_cmdTrake, m_cmdCancel})
        m->addWidget(b, 0, k++, 3, 1);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(m_cmdZaklj, &QPushButton::clicked, this, [this] { cmdZaklj_Click(); });
    connect(m_cmdStampa, &QPushButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(m_cmdTrake, &QPushButton::clicked, this, [this] { cmdTrake_Click(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    glavni->addWidget(frame);

    m_grdTrake = new DataGrid(this);
    m_grdTrake->setObjectName(QStringLiteral("grdTrake"));
    m_grdTrake->setCaption(QStringLiteral("Specifikacija zaključenja kasa"));
    glavni->addWidget(m_grdTrake, 1);
    m_grdSpec = new DataGrid(this);
    m_grdSpec->setObjectName(QStringLiteral("grdSpec"));
    m_grdSpec->setCaption(QStringLiteral("Specifikacija robnih dokumenata"));
    // The integer division gives 248 pixels. The closings grid above has the stretch factor and
    // takes the height that is left.
    m_grdSpec->setFixedHeight(3720 / 15);
    glavni->addWidget(m_grdSpec);
    // The grid asks here for cells of columns without a data field. Column 5 is "Total", which
    // prikazi() leaves unbound when the rows have no Iznos field.
    connect(m_grdSpec, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
        if (kolona != 5)
            return;
        // Rows being printed take precedence; otherwise the clone of the recap serves. The clone
        // has its own cursor, so working out a total does not move the position in rsRekap, which
        // the grid shows.
        if (ado::Recordset* rs = m_stampaIzvor ? m_stampaIzvor : rsRekapKopija.get())
            *v = totalReda(*rs, red);
    });
    resize(17295 / 15, 7590 / 15);
    // Stands last because findChildren() returns the widgets that exist by now. A control created
    // later would miss the key and focus handling of eventFilter().
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmPazariSaKaseZakljicenja::podesiGridove()
{
    kolone(m_grdSpec, kSpec);
    m_grdSpec->setColumnFooters(true);
    m_grdSpec->setAllowAddNew(false);
    m_grdSpec->setAllowDelete(false);
    // Editing is allowed for the grid as a whole; prikazi() then locks column 0 alone.
    m_grdSpec->setAllowUpdate(true);
    kolone(m_grdTrake, kTrake);
    m_grdTrake->setColumnFooters(true);
    m_grdTrake->setAllowAddNew(false);
    m_grdTrake->setAllowDelete(false);
    m_grdTrake->setAllowUpdate(false);
    m_grdSpec->hide();
    m_grdTrake->hide();
}

bool frmPazariSaKaseZakljicenja::Prikaz()
{
    m_txtDatum->setText(QDate::currentDate().addDays(-1).toString(app::opcije().FormatDatuma));
    m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setTip(3);
    if (!m_objekat->ObjekatIni(m_cboObjekat, m_txtObjekat, 0)) {
        close();
        return false;
    }
    // An empty box means all shops to prikazi(), so whatever the shop list may have put there is
    // removed.
    m_txtObjekat->clear();
    app::prikaziFormu(this);
    if (!isVisible())
        show();
    return true;
}

QDate frmPazariSaKaseZakljicenja::dan() const
{
    // A text that cannot be read as a date gives an invalid QDate, which cmdOk_Click() and
    // prikazi() test with isValid().
    const auto d = MojModul::ProcitajUnetiDatum(m_txtDatum->text());
    return d ? *d : QDate();
}

void frmPazariSaKaseZakljicenja::sakrijGridove()
{
    m_grdSpec->hide();
    m_grdTrake->hide();
}

// Binds a grid to a set of rows. The model is created once, as a child of the window, and
// afterwards just gets new rows. The grid would receive the same model object again, so it is
// detached first and then bound anew.
void frmPazariSaKaseZakljicenja::vezi(DataGrid* g, ado::RecordsetModel*& model, ado::Recordset* rs)
{
    if (!model)
        model = new ado::RecordsetModel(rs, this);
    else
        model->setRecordset(rs);
    g->setModel(nullptr);
    g->setModel(model);
}

void frmPazariSaKaseZakljicenja::cmdOk_Click()
{
    // A display never runs inside another (its rows would go from under
    // it), and a date box that holds no date keeps the focus instead.
    if (m_uPrikazu)
        return;
    if (!dan().isValid()) {
        m_txtDatum->setFocus();
        m_txtDatum->selectAll();
        return;
    }
    // prikazi() calls processEvents(), so a second click can arrive while it runs; this flag turns
    // it away.
    m_uPrikazu = true;
    QString greska;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = prikazi(greska);
    // Restored before an error is reported, so that the wait cursor does not stay over the
    // message.
    QApplication::restoreOverrideCursor();
    m_uPrikazu = false;
    if (!ok) {
        // An empty greska means that none of prikazi()'s own checks failed, so the text is taken
        // from the connection. A text set by prikazi() is kept.
        ado::Connection* con = radna();
        if (greska.isEmpty() && con)
            greska = con->lastErrorText();
        MojModul::PrijaviGresku(kIzvorPrikaza, -1, greska, true, true, con);
    }
}

// Returns false with a text in greska when its own checks of the date or the amounts fail, and
// with greska empty when the connection is missing or a database call failed.
bool frmPazariSaKaseZakljicenja::prikazi(QString& greska)
{
    ado::Connection* con = radna();
    // 1: the previous display goes first; the grids let go of its rows
    // before they are replaced.
    sakrijGridove();
    for (auto [g, m] : {std::pair{m_grdSpec, m_modelSpec}, std::pair{m_grdTrake, m_modelTrake}}) {
        g->setModel(nullptr);
        if (m)
            m->setRecordset(nullptr);
    }
    for (QLabel* l : m_lblPazar)
        l->clear();
    // Lets the emptied window appear before the long calls begin.
    repaint();
    QApplication::processEvents();
    if (!con)
        return false;
    // Read again because processEvents() above may have let the user change the date since
    // cmdOk_Click() checked it.
    const QDate d = dan();
    if (!d.isValid()) {
        greska = QStringLiteral("Neispravan datum.");
        return false;
    }
    // Old errors are dropped so that lastErrorText() belongs to this run.
    con->clearErrors();
    // 2: the day prepared; its result is not read.
    {
        // The procedure gets the date and no shop; the shop box is applied later, in the sums and
        // queries below.
        ado::Command cmd(con, QStringLiteral("posC_PazarDan"), ado::CommandType::StoredProcedure);
        cmd.setCommandTimeout(90);
        MojModul::BrisiParametre(cmd);
        MojModul::ParamAdd(cmd, int(ado::DataType::DBDate), d, QStringLiteral("@Datum"));
        if (!cmd.execute())
            return false;
    }
    QApplication::processEvents();
    repaint();
    QApplication::processEvents();
    // Set once the procedure has succeeded, from the date it ran with, so it does not follow later
    // edits of the date box.
    m_prikazaniDan = d;

    // 3-4: the takings rows of every shop, summed for the chosen one.
    rsZb = zakljucenja::RedoviRutine(*con, QStringLiteral("posC_PazarSakaseZBSelect"), d, 60);
    if (!rsZb)
        return false;
    const QString obj = m_txtObjekat->text();
    Money pazar, gotovina;
    for (rsZb->moveFirst(); rsZb->recordCount() > 0 && !rsZb->eof(); rsZb->moveNext()) {
        // An empty box lets every shop through; otherwise the code must match exactly as typed.
        if (!obj.isEmpty() && MojModul::NzTekst(rsZb->value(QStringLiteral("Objekat"))) != obj)
            continue;
        Money svega;
        // A row without Svega ends the display with a message, since counting it as zero would
        // show a wrong total.
        if (!saberi(*rsZb, QStringLiteral("Svega"), svega)) {
            greska = QStringLiteral("Iznos Svega nije upisan u pazaru.");
            return false;
        }
        pazar += svega;
        // Kind 2 is added to the cash as well. Rows of 100 with Placanje 2 and 50 with Placanje 1
        // give pazar 150 and gotovina 100.
        if (MojModul::NzCeo(rsZb->value(QStringLiteral("Placanje"))) == 2)
            gotovina += svega;
    }
    m_txtPazar->setVisible(gotovina > Money());

    Money trake;
    // This counts the rows of all shops. If the day has rows but none for the chosen shop, the
    // else branch still runs with pazar at 0 and reads that shop's closings.
    if (rsZb->recordCount() == 0) {
        // 6: nothing for the day; on at the end with the closings at 0.
        MojModul::PrikaziPoruku(QStringLiteral("Pazari ne posoje u u bazi podataka"), MsgInformation);
        m_cmdOk->setFocus();
    } else {
        rsZb->moveFirst();
        m_lblPazar[0]->setText(QStringLiteral("Pazar: ") + iznos(pazar));

        // 8: the recap of the day this display prepared.
        rsRekap = std::make_unique<ado::Recordset>();
        QString sql = QStringLiteral("Select * from PazarKaseDan Where Datum = ?");
        // The values must follow the order of the question marks: the day first, then the shop if
        // there is one.
        QVariantList v{d};
        if (!obj.isEmpty()) {
            sql += QStringLiteral(" And Objekat = ?");
            v << obj;
        }
        sql += QStringLiteral(" Order by Placanje, Partner, Dokument, Kartica");
        // Opened with optimistic locking, unlike the read-only closings below, because the takings
        // grid allows edits.
        if (!rsRekap->open(sql, *con, ado::CursorType::Static, ado::LockType::Optimistic, v))
            return false;
        rsRekapKopija = rsRekap->clone(ado::LockType::ReadOnly);
        DataGridColumn* total = m_grdSpec->column(5);
        // With an Iznos field the column shows the stored amount. With an empty data field the
        // grid asks for the value and totalReda() computes it.
        total->setDataField(MojModul::PostojiPolje(rsRekap.get(), QStringLiteral("Iznos")) ? QStringLiteral("Iznos")
                                                                                           : QString());
        vezi(m_grdSpec, m_modelSpec, rsRekap.get());
        m_grdSpec->show();

        // 9-10: the day's closings, narrowed to the shop in memory.
        rsZak = std::make_unique<ado::Recordset>();
        if (!rsZak->open(QStringLiteral("Select * from ZakKasa Where ZakDan = ?"), *con, ado::CursorType::Static,
                         ado::LockType::ReadOnly, {d}))
            return false;
        // The filter is plain text, so a quote in the code is doubled: A'1 becomes 'A''1'. It is
        // set before the closings are summed, so that the sums concern the chosen shop.
        if (!obj.isEmpty())
            rsZak->setFilter(QStringLiteral("Objekat = '") + QString(obj).replace(u'\'', QStringLiteral("''"))
                             + QLatin1Char('\''));
        zakljucenja::ZbirZakljucenja z;
        if (!zakljucenja::saberiZakljucenja(*rsZak, z)) {
            greska = QStringLiteral("Iznos zaključenja kase nije upisan.");
            return false;
        }
        trake = z.total;
        // The amount put in the box is the cash of the closings, whereas the box was shown or
        // hidden by the cash in the takings.
        m_txtPazar->setText(iznos(z.gotovina));
        if (rsZak->recordCount() > 0) {
            rsZak->moveFirst();
            m_lblPazar[1]->setText(QStringLiteral("Trake: ") + iznos(trake));
        }
        // 13: a difference of up to 1 counts as equal.
        const Money razlika = pazar - trake;
        QPalette pal = m_lblPazar[2]->palette();
        if (razlika <= Money::fromInt(1) && razlika >= Money::fromInt(-1)) {
            m_lblPazar[2]->setText(QStringLiteral("="));
            // The label keeps its palette between displays, so the red of an earlier difference
            // has to be undone here.
            pal.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        } else {
            m_lblPazar[2]->setText(QStringLiteral("RAZLIKA: ") + iznos(razlika));
            pal.setColor(QPalette::WindowText, Qt::red);
        }
        m_lblPazar[2]->setPalette(pal);

        // 14: the closings grid and its footers.
        vezi(m_grdTrake, m_modelTrake, rsZak.get());
        m_grdTrake->show();
        const auto f = [this](const char* k, Money m) {
            if (DataGridColumn* c = m_grdTrake->column(QString::fromUtf8(k)))
                c->setFooterText(iznos(m));
        };
        f("Total", z.total);
        // The turnover of a group is its amount plus its tax: 100 and 20 give 120.
        f("PrometA", z.iznosA + z.porezA);
        f("PrometB", z.iznosB + z.porezB);
        f("PrometC", z.iznosC + z.porezC);
        f("IznosA", z.iznosA);
        f("IznosB", z.iznosB);
        f("IznosC", z.iznosC);
        f("PorezA", z.porezA);
        f("PorezB", z.porezB);
        f("PorezC", z.porezC);
        f("Popusti", z.popusti);
        f("Gotovina", z.gotovina);
        f("Kartice", z.kartice);
        f("Ček", z.cek);
        f("Kredit", z.kredit);

        // 15: the recap's footers, the groups without amounts hidden.
        footeriSpec(*rsRekap, true);
        for (int i = 0; i < m_grdSpec->columnCount(); ++i)
            m_grdSpec->column(i)->setLocked(i == 0);
    }
    // 16
    const bool ima = trake + pazar > Money();
    m_cmdStampa->setEnabled(ima);
    m_cmdZaklj->setEnabled(ima);
    if (m_txtPazar->isVisible())
        m_txtPazar->setFocus();
    return true;
}

// Computes the "Total" cell for a grid row. Svega 500 with discounts of 20, 5 and 0 gives 475. A
// closed recordset, a row out of range or a null amount gives an empty QVariant instead of a
// figure.
QVariant frmPazariSaKaseZakljicenja::totalReda(ado::Recordset& rs, int red) const
{
    if (!rs.isOpen() || red < 0 || red >= rs.recordCount())
        return {};
    // Grid rows count from 0 and record positions from 1. This moves the cursor of rs.
    rs.setAbsolutePosition(red + 1);
    // Svega less the group discounts; rows without discount fields have none.
    Money ukupno;
    if (!saberi(rs, QStringLiteral("Svega"), ukupno))
        return {};
    for (const char* p : {"PopustA", "PopustB", "PopustC"}) {
        const QString ime = QLatin1String(p);
        if (!MojModul::PostojiPolje(&rs, ime))
            continue;
        Money popust;
        if (!saberi(rs, ime, popust))
            return {};
        ukupno -= popust;
    }
    return QVariant::fromValue(ukupno);
}

void frmPazariSaKaseZakljicenja::footeriSpec(ado::Recordset& rs, bool vidljivost)
{
    const QStringList polja{QStringLiteral("Svega"),   QStringLiteral("IznosA"),  QStringLiteral("IznosB"),
                            QStringLiteral("IznosC"),  QStringLiteral("PorezA"),  QStringLiteral("PorezB"),
                            QStringLiteral("PorezC"),  QStringLiteral("PopustA"), QStringLiteral("PopustB"),
                            QStringLiteral("PopustC")};
    QList<Money> sume(polja.size());
    // Summing on a clone keeps the cursor of rs in place. The filter is set on the clone
    // explicitly, so that rows hidden in rs stay out of the sums.
    std::unique_ptr<ado::Recordset> k = rs.clone(ado::LockType::ReadOnly);
    if (rs.hasFilter())
        k->setFilter(rs.filter());
    QList<bool> ima(polja.size());
    for (int i = 0; i < polja.size(); ++i)
        ima[i] = MojModul::PostojiPolje(k.get(), polja[i]);
    if (k->recordCount() > 0)
        for (k->moveFirst(); !k->eof(); k->moveNext())
            for (int i = 0; i < polja.size(); ++i)
                if (ima[i])
                    sume[i] += MojModul::NzIznos(k->value(polja[i]));
    // The numbers are positions in polja: 0 is Svega and 7 to 9 are the discounts, so reordering
    // the list breaks this line. Sums of 1000, 30, 10 and 0 give 960.
    m_grdSpec->column(5)->setFooterText(iznos(sume[0] - sume[7] - sume[8] - sume[9]));
    for (int i = 0; i < polja.size(); ++i) {
        DataGridColumn* c = m_grdSpec->column(polja[i]);
        if (!c)
            continue;
        c->setFooterText(ima[i] ? iznos(sume[i]) : QString());
        // Each B or C column is judged by its own sum, and one hidden earlier returns once its sum
        // is not zero. A field missing from the rows sums to zero and is hidden too.
        if (vidljivost && (polja[i].endsWith(u'B') || polja[i].endsWith(u'C')))
            c->setVisible(!sume[i].isZero());
    }
}

// Posts the day in the date box for the shop in the shop box. On failure the button stays enabled,
// so the user can try again.
void frmPazariSaKaseZakljicenja::cmdZaklj_Click()
{
    ado::Connection* con = radna();
    if (!con)
        return;
    con->clearErrors();
    ado::Command cmd(con, QStringLiteral("dbo.KnjizenjePazaraDan"), ado::CommandType::StoredProcedure);
    cmd.setCommandTimeout(90);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::DBDate), MojModul::FormatDatum(dan(), QStringLiteral("yyyy-MM-dd")),
                       QStringLiteral("@DatumProdaje"));
    // Location codes are ten characters wide; an empty box goes as a blank.
    MojModul::ParamAdd(cmd, int(ado::DataType::VarWChar), m_txtObjekat->text(), QStringLiteral("@Obj"),
                       db::kSirinaObjekta);
    MojModul::ParamAdd(cmd, int(ado::DataType::Boolean), m_chkRazduzi->isChecked(), QStringLiteral("@RazduziObjekat"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = cmd.execute();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MojModul::PrijaviGresku(kIzvorKnjizenja, -1, con->lastErrorText(), true, true, con);
        return;
    }
    // The focus moves before the button is disabled, because Qt would otherwise pass it on to
    // another control. The disabled button then prevents a second posting until a new display
    // enables it.
    m_txtDatum->setFocus();
    m_cmdZaklj->setEnabled(false);
    MojModul::PrikaziPoruku(QStringLiteral("Pazar proknjižen"), MsgInformation);
}

void frmPazariSaKaseZakljicenja::cmdTrake_Click()
{
    // The window has no parent and deletes itself on closing, also when its Prikaz() fails, so z
    // must not be used after the call.
    auto* z = new frmZak;
    z->Prikaz();
}

void frmPazariSaKaseZakljicenja::txtDatum_Change()
{
    // The rows on screen belong to the former date, so they are hidden and posting waits for a new
    // display.
    m_txtPazar->setText(QStringLiteral("0"));
    m_cmdZaklj->setEnabled(false);
    sakrijGridove();
}

bool frmPazariSaKaseZakljicenja::txtDatum_Validate()
{
    const auto d = MojModul::ProcitajUnetiDatum(m_txtDatum->text());
    if (!d)
        return false;
    m_txtDatum->setText(d->toString(app::opcije().FormatDatuma));
    return true;
}

// Handles keys and focus changes of the child controls. Returning true consumes the event, so a
// key handled here does not reach the control.
bool frmPazariSaKaseZakljicenja::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // The window sees keys first: Enter moves on, Page Down goes to the display.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            MojModul::PosaljiTab();
            return true;
        }
        if (k->key() == Qt::Key_PageDown) {
            m_cmdOk->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == m_txtDatum || watched == m_txtPazar)) {
        auto* e = static_cast<QLineEdit*>(watched);
        // The zero timer runs after the event; a selection made at once could be undone by the
        // mouse click that gave the focus. The edit is the timer's context, so nothing runs once
        // it is deleted.
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && watched == m_txtDatum) {
        if (!txtDatum_Validate()) {
            // A text that is no date cannot be left.
            QTimer::singleShot(0, m_txtDatum, [this] {
                m_txtDatum->setFocus();
                m_txtDatum->selectAll();
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPazariSaKaseZakljicenja::keyPressEvent(QKeyEvent* e)
{
    // Covers Escape when the window itself has the focus, since the filter is installed on the
    // child controls.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vrk::retail
