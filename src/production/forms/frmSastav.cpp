/*
 * Edits product norms: the upper grid lists the products, and its current row decides which
 * material and cost lines the two lower grids show. A change of that row ends in rs0_MoveComplete,
 * which sets the current norm number and has UcitajNormativ close the old lines and open the new
 * ones. Lines still being typed are written before the cursor moves, the norm is printed or the
 * window closes, and a refused line stops that step. Typed material codes and tax-inclusive prices
 * also fill in a price. Each grid's model points into a recordset, so models are always released
 * first.
 */
#include "production/forms/frmSastav.h"
#include "production/forms/OdbijanjeNaStatusu.h"
#include "production/forms/SifraArtikla.h"

#include "core/launch/RunControls.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "db/ConnectionHelpers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "production/engine/Normativi.h"
#include "production/forms/MagacinStavke.h"
#include "production/forms/ObaveznaKolona.h"
#include "production/forms/OtkucaneStavke.h"
#include "production/forms/UrednikSastava.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

namespace {

// True only when the cursor stands on a row whose fields can be read; a missing, closed or empty
// recordset gives false.
bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

} // namespace

// The product recordset exists from the start, still closed, because its moveComplete signal is
// connected below. OtvoriProizvode fills it later and also checks the connection, which may be
// null here.
frmSastav::frmSastav(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmSastav"));
    setWindowTitle(QStringLiteral("Sastavnica proizvoda / Normativ materijala"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_con = db::runState().conBaza;

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* gore = new QHBoxLayout(Picture1);
    txtSifra = new QLineEdit(Picture1);
    txtSifra->setObjectName(QStringLiteral("txtSifra"));
    // The filter turns loss of focus in this box into the product search of txtSifra_Validate.
    txtSifra->installEventFilter(this);
    Text1 = new QLineEdit(Picture1);
    Text1->setObjectName(QStringLiteral("Text1"));
    lblCena = new QLabel(QStringLiteral("0,00"), Picture1);
    lblCena->setObjectName(QStringLiteral("lblCena"));
    const char* natpisi[2] = {"&Izlaz", "Štam&pa"};
    for (int i = 0; i < 2; ++i) {
        cmdOk[i] = new QPushButton(QString::fromUtf8(natpisi[i]), Picture1);
        cmdOk[i]->setObjectName(QStringLiteral("cmdOk_%1").arg(i));
    }
    gore->addWidget(new QLabel(QStringLiteral("Šifra proizvoda:"), Picture1));
    gore->addWidget(txtSifra);
    gore->addWidget(new QLabel(QStringLiteral("Magacin Materijala:"), Picture1));
    gore->addWidget(Text1);
    gore->addWidget(lblCena, 1);
    gore->addWidget(cmdOk[1]);
    gore->addWidget(cmdOk[0]);

    // Column positions count from 0 and are used by number further on: 1 is the product code, 2
    // the name that stretches with the window, and 5 the price with tax that starts a calculation.
    // A column inserted among them shifts those numbers.
    grdPro = mrezaUrednika(this, "grdPro", QStringLiteral("Proizvodi"), {{"NormativID", "Normativ ID", "", false, true},
                    {"SifraProizvoda", "Artikal", "", true, false},
                    {"Naziv", "Naziv", "", false, false},
                    {"Jm", "JM", "", false, false},
                    {"PlCena", "Planska Cijena", "0.0000", true, false},
                    {"CenaSaPdv", "Cijena sa pdv", "0.00", true, false},
                    {"Cena", "Cijena", "", true, false},
                    {"Kolicina", "Za Kolicinu", "0.000000", true, false},
                    {"Opis", "Opis", "", true, false}});
    // Here 0 is the material code, 1 the name, 3 the warehouse and 4 the quantity; materijalUnet
    // and the refusals below depend on these positions.
    grid = mrezaUrednika(this, "grid", QStringLiteral("Potreban materijal"), {{"SifraMaterijala", "Sifra Materijala", "", true, false},
                  {"NazivArtikla", "Naziv", "", false, false},
                  {"Jm", "JM", "", false, false},
                  {"Magacin", "Magacin", "", true, false},
                  {"Kolicina", "Kolicina", "0.000000", true, false},
                  {"Cena", "Cena", "0.000", true, false},
                  {"NormativID", "NormativID", "", false, true}});
    grdRad = mrezaUrednika(this, "grdRad", QStringLiteral("Rad, energija, ostali troškovi"), {{"RezTrosakID", "Sifra", "", true, false},
                    {"NazivRezTroska", "Naziv", "", false, false},
                    {"Opis", "Opis", "", true, false},
                    {"Kolicina", "Kolicina", "", true, false},
                    {"Cena", "Cena", "", true, false},
                    {"Procenat", "Procenat", "0.000", true, false},
                    {"NormativID", "NormativID", "", false, true}});

    auto* v = new QVBoxLayout(this);
    v->addWidget(Picture1);
    v->addWidget(grdPro, 1);
    v->addWidget(grid, 2);
    v->addWidget(grdRad, 1);

    // Going through close() brings the exit button to closeEvent, so unfinished lines are written
    // or refused there too.
    connect(cmdOk[0], &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOk[1], &QPushButton::clicked, this, &frmSastav::StampajNormativ);
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    // Another product leaves the lines of this one: the line being typed
    // there is written first, or the cursor stays.
    connect(grdPro, &DataGrid::beforeRowColChange, this, [this](bool* cancel) {
        if (!upisiOtkucaneStavke({grid, grdRad}))
            *cancel = true;
    });
    // A norm's product and its materials are items the code list holds.
    kolonaSifreArtikla(grdPro, 1, QStringLiteral("Neispravna šifra proizvoda"));
    recimoNeispravnuSifru(grid, 0, QStringLiteral("Neispravna šifra materijala"));
    // An edited price with tax only posts message 2; the calculation, which may write the row, is
    // left to the postEvent handler below instead of running inside the column's own update event.
    connect(grdPro, &DataGrid::afterColUpdate, this, [this](int kolona) {
        if (kolona == 5)
            grdPro->postMessage(2);
    });
    connect(grdPro, &DataGrid::postEvent, this, [this](int poruka) {
        if (poruka == 2)
            IzracunajCenuBezPdv();
    });
    // A row just written may now have a norm number although the cursor has not moved, so the
    // lower grids are loaded again for it.
    connect(grdPro, &DataGrid::afterUpdate, this, [this] { rs0_MoveComplete(); });
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool* cancel) { materijalUnet(kolona, nova, cancel); });
    // Second half of entering a material: materijalUnet has looked up the price while the code was
    // being checked, and it is stored only once the code has been accepted. Clearing it afterwards
    // makes each lookup count once.
    connect(grid, &DataGrid::afterColUpdate, this, [this](int kolona) {
        if (kolona != 0 || !m_cenaUnetog.isValid() || !m_rsMat || !m_rsMat->isOpen())
            return;
        m_rsMat->setValue(QStringLiteral("Cena"), m_cenaUnetog);
        m_cenaUnetog = QVariant();
    });
    // A new line belongs to the current norm; a material is issued from the
    // window's materials warehouse unless another is typed on its line, as
    // a collective order's line starts with its header's.  A code there
    // that names no location leaves the line to the order's warehouse.
    for (DataGrid* g : {grid, grdRad})
        connect(g, &DataGrid::newRowStarted, this, [this, g] {
            // The recordset is looked up when the row starts, not captured at connection time,
            // because UcitajNormativ replaces both with every norm it loads.
            ado::Recordset* rs = g == grid ? m_rsMat.get() : m_rsRad.get();
            if (!rs || !rs->isOpen())
                return;
            if (rs->value(QStringLiteral("NormativID")).isNull())
                rs->setValue(QStringLiteral("NormativID"), m_normativ);
            // Only material lines take a warehouse, and one already present on the line is kept.
            if (g == grid && MojModul::NzTekst(rs->value(QStringLiteral("Magacin"))).trimmed().isEmpty()
                && postojiMagacin(m_con, Text1->text()))
                rs->setValue(QStringLiteral("Magacin"), Text1->text().trimmed());
        });
    // A norm without its product, a line without its material or cost kind
    // is refused in words at its write and kept as typed.
    odbijRedBez(grdPro, {{1, "Unesite šifru proizvoda."}});
    odbijRedBez(grid, {{0, "Unesite šifru materijala."}});
    odbijNepostojeciMagacinReda(grid, 3, m_con);
    odbijRedBez(grdRad, {{0, "Unesite šifru troška."}});
    MojModul::EnterKaoTab(this);
    // In the grids too, from a cell being typed: one Enter per cell.
    for (DataGrid* g : {grdPro, grid, grdRad})
        MojModul::EnterKaoTabUGridu(this, g);
}

// The signal is cut first, so that closing the recordset cannot call back into a window being
// taken down. Then the lines go, and last the product list in the order grid, model, recordset.
frmSastav::~frmSastav()
{
    m_rs0->disconnect(this);
    zatvoriStavke();
    grdPro->setModel(nullptr);
    m_model0.reset();
    MojModul::ZatvoriRecordset(m_rs0);
}

// Opens the window with the materials warehouse from the settings. A blank setting becomes "20"
// and is written back, so the next opening reads it. Returns null when the product list cannot be
// opened, and the window, never shown, is then deleted directly.
frmSastav* frmSastav::Prikaz()
{
    QString magacin = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Proizvodnja"),
                                            QStringLiteral("MagacinMaterijala"));
    if (magacin.trimmed().isEmpty()) {
        magacin = QStringLiteral("20");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Proizvodnja"), QStringLiteral("MagacinMaterijala"),
                              magacin);
    }
    auto* f = new frmSastav;
    f->Text1->setText(magacin);
    if (!master::cArtikal())
        master::napraviCArtikal();
    if (!f->OtvoriProizvode()) {
        delete f;
        return nullptr;
    }
    MojModul::PostaviFontForme(f);
    app::prikaziFormu(f);
    return f;
}

// The qualified call is needed because this method has the same name and would hide the engine's
// function. The model is attached before rs0_MoveComplete, which treats a grid without one as
// having no current norm. That call is made explicitly because an empty list causes no move, yet
// the lower grids must still be disabled.
bool frmSastav::OtvoriProizvode()
{
    if (!m_con || !production::OtvoriProizvode(*m_con, *m_rs0)) {
        if (m_con)
            m_con->clearErrors();
        return false;
    }
    m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    grdPro->setModel(m_model0.get());
    if (m_rs0->recordCount() > 0)
        m_rs0->moveFirst();
    rs0_MoveComplete();
    return true;
}

void frmSastav::rs0_MoveComplete()
{
    // What was refused in the lines shown so far is not said of another's.
    skiniOdbijanje();
    // A product row still being added can have a null number; null, 0 and no current row all mean
    // there is no norm to load.
    const QVariant id = naRedu(m_rs0.get()) ? m_rs0->value(QStringLiteral("NormativID")) : QVariant();
    if (!naRedu(m_rs0.get()) || !grdPro->model() || id.isNull() || MojModul::NzCeo(id) == 0) {
        m_normativ = 0;
    } else {
        m_normativ = MojModul::NzCeo(id);
        grid->setCaption(QStringLiteral("Normativ materijala za proizvod: ")
                         + MojModul::NzTekst(m_rs0->value(QStringLiteral("SifraProizvoda"))) + u' '
                         + MojModul::NzTekst(m_rs0->value(QStringLiteral("Naziv"))));
    }
    // Runs for norm 0 as well, since that is what empties and disables the lower grids.
    UcitajNormativ();
}

// The grids release their models before the models are destroyed, and the models go before the
// recordsets they point into. Changing this order would leave dangling pointers.
void frmSastav::zatvoriStavke()
{
    grid->setModel(nullptr);
    grdRad->setModel(nullptr);
    m_modelMat.reset();
    m_modelRad.reset();
    MojModul::ZatvoriRecordset(m_rsMat);
    MojModul::ZatvoriRecordset(m_rsRad);
}

// Old lines are closed first because both recordsets are replaced below. The total returns to 0,00
// so that the previous product's sum does not remain. If the materials cannot be opened, the costs
// are not tried; if only the costs fail, the materials stay on show.
void frmSastav::UcitajNormativ()
{
    zatvoriStavke();
    const bool ima = m_normativ != 0;
    grid->setEnabled(ima);
    grdRad->setEnabled(ima);
    lblCena->setText(QStringLiteral("0,00"));
    if (!ima)
        return;
    m_rsMat = std::make_unique<ado::Recordset>();
    if (!OtvoriMaterijal(*m_con, m_normativ, *m_rsMat)) {
        lineNisuOtvorene(*m_con, *m_rsMat);
        return;
    }
    m_modelMat = std::make_unique<ado::RecordsetModel>(m_rsMat.get());
    grid->setModel(m_modelMat.get());
    m_rsRad = std::make_unique<ado::Recordset>();
    if (!OtvoriTroskove(*m_con, m_normativ, *m_rsRad)) {
        lineNisuOtvorene(*m_con, *m_rsRad);
        return;
    }
    SaberiMaterijal();
    m_modelRad = std::make_unique<ado::RecordsetModel>(m_rsRad.get());
    grdRad->setModel(m_modelRad.get());
}

// Shows the engine's sum of the material lines as they were loaded. A norm without lines keeps the
// 0,00 set by UcitajNormativ.
void frmSastav::SaberiMaterijal()
{
    if (m_rsMat && m_rsMat->recordCount() > 0)
        lblCena->setText(VbFormat::money(production::SaberiMaterijal(*m_rsMat), QStringLiteral("0.00")));
}

// Derives the price without tax from the price with tax and the row's rate. Without a rate, or
// when CenaBezPdv returns false, the existing price is left alone. A row already stored is written
// at once, while one being added waits for its own write.
void frmSastav::IzracunajCenuBezPdv()
{
    // The calculation comes from a posted message, so whether there is still a current row is
    // checked here again.
    if (!naRedu(m_rs0.get()))
        return;
    // A product's row being added has no rate yet (the list reads it with
    // the row, after its write): its product's tariff gives it.
    const QVariant s = m_rs0->value(QStringLiteral("Stopa"));
    const bool nov = m_rs0->editMode() == ado::EditMode::Add;
    std::optional<Money> stopa = s.isNull() && nov
                                     ? StopaProizvoda(*m_con, MojModul::NzCeo(m_rs0->value(QStringLiteral("SifraProizvoda"))))
                                     : std::optional<Money>(MojModul::ZaokruziIznos(s, 4));
    Money cena;
    if (!stopa || !CenaBezPdv(MojModul::NzIznos(m_rs0->value(QStringLiteral("CenaSaPdv"))), *stopa, cena))
        return;
    m_rs0->setValue(QStringLiteral("Cena"), QVariant::fromValue(cena));
    // The new row is written with the rest of what is typed on it.
    if (!nov && !m_rs0->update())
        m_con->clearErrors();
}

// Checks a material cell before its value is accepted. An unusable code or quantity sets cancel; a
// good code leaves its purchase price in m_cenaUnetog for the afterColUpdate handler. The price is
// asked for the window's warehouse in Text1, not for the one on the line.
void frmSastav::materijalUnet(int kolona, const QVariant& nova, bool* cancel)
{
    if (!m_rsMat || !m_rsMat->isOpen())
        return;
    if (m_rsMat->value(QStringLiteral("NormativID")).isNull())
        m_rsMat->setValue(QStringLiteral("NormativID"), m_normativ);
    Money cena;
    // Cleared at every checked cell, so a price looked up for an entry that was never completed
    // cannot land on a later one.
    m_cenaUnetog = QVariant();
    if (kolona == 0) {
        if (!nabavnaCenaUnetog(nova.toString(), Text1->text(), QStringLiteral("Neispravna šifra materijala"), cena,
                               windowTitle()))
            *cancel = true;
        else
            m_cenaUnetog = QVariant::fromValue(cena);
    } else if (kolona == 4 && !kolicinaUneta(nova.toString())) {
        *cancel = true;
    }
}

// Moves the product list to the typed code. The lines are written first, because the move replaces
// them. Text that is not a number, an empty box included, changes nothing, and neither does a code
// for which the shared item object reports 0.
void frmSastav::txtSifra_Validate()
{
    if (!upisiOtkucaneStavke({grid, grdRad}))
        return;
    bool broj = false;
    const qint32 id = txtSifra->text().trimmed().toInt(&broj);
    master::clsArtikal* art = master::cArtikal();
    if (!broj || !art)
        return;
    art->setSifra(id);
    if (art->Sifra() == 0 || !m_rs0->isOpen())
        return;
    // The search starts from the first row, so a product above the current one is found as well.
    // For 1500 the condition reads "SifraProizvoda = 1500". Should the cursor end past the last
    // row, rs0_MoveComplete empties the lower grids.
    m_rs0->moveFirst();
    m_rs0->find(QStringLiteral("SifraProizvoda = %1").arg(id));
    rs0_MoveComplete();
}

bool frmSastav::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtSifra && e->type() == QEvent::FocusOut)
        txtSifra_Validate();
    return QWidget::eventFilter(o, e);
}

// Prints the current norm from what is stored and shown, so all three grids must first accept
// their typed rows; a refusal or a missing current row ends it before any report window is made.
void frmSastav::StampajNormativ()
{
    if (!naRedu(m_rs0.get()) || !upisiOtkucaneStavke({grdPro, grid, grdRad}))
        return;
    const QString naslov = QStringLiteral("Normativ materijala za proizvod: ")
                           + MojModul::NzTekst(m_rs0->value(QStringLiteral("SifraProizvoda"))) + u' '
                           + MojModul::NzTekst(m_rs0->value(QStringLiteral("Naziv")));
    auto* izv = new reports::frmIzvestaji;
    // Nobody here keeps the report window, and show() returns while it is still open, so it
    // deletes itself on closing.
    izv->setAttribute(Qt::WA_DeleteOnClose);
    izv->Ekran = true;
    reports::TableDocument& d = izv->dokument();
    marginePrintaUrednika(d);
    d.headerFont.name = QStringLiteral("Arial");
    d.headerFont.size = 9;
    d.header = QStringLiteral("Firma: ") + app::appState().NazivFirme + QStringLiteral("Mesto: ")
               + app::appState().MestoFirme + QStringLiteral("||Strana %d");
    d.footer.clear();
    d.start();
    d.font.name = QStringLiteral("Arial");
    d.font.bold = true;
    d.font.size = 10;
    d.paragraph(naslov);
    d.paragraph(QString());
    d.font.size = 14;
    d.paragraph(naslov);
    d.font.size = 9;
    d.font.bold = false;
    d.paragraph(QString());
    d.font.size = 8;
    // Reads the named price from the current product row and prints it with two decimals.
    const auto iznos = [this](const char* k) {
        return VbFormat::money(MojModul::NzIznos(m_rs0->value(QLatin1String(k))), QStringLiteral("#,##0.00"));
    };
    d.paragraph(QStringLiteral("Planska Cijena: ") + iznos("PlCena"));
    d.paragraph(QStringLiteral("Cijena sa PDV: ") + iznos("CenaSaPdv"));
    d.paragraph(QStringLiteral("Cijena bez PDV: ") + iznos("Cena"));
    // The names print whole; the other columns print as the window shows
    // them, and the window takes its own layout back after the print.
    grid->autoSizeColumn(1);
    izv->grid(grid, false);
    d.paragraph(QString());
    d.paragraph(QStringLiteral("Normativ utroška radne snage, energije i ostalih troškova"));
    grdRad->autoSizeColumn(1);
    izv->grid(grdRad, false);
    d.end();
    // Comes after both grids have been put in the document, since the automatic width was meant
    // for the print alone.
    rastegniKolonu(grid, 1, 600);
    rastegniKolonu(grdRad, 1, 600);
    // Modality has to be set before the window is shown to take effect.
    izv->setWindowModality(Qt::ApplicationModal);
    izv->prikaziDokument();
    izv->show();
}

// The window closes with what was typed in its lines written, as every
// other way out of them does; a line refused keeps it open, with the
// reason shown, until it is mended or undone.
void frmSastav::closeEvent(QCloseEvent* e)
{
    if (!upisiOtkucaneStavke({grdPro, grid, grdRad})) {
        // An ignored event keeps the window open, and with it the refused row; without this,
        // WA_DeleteOnClose would destroy both.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frmSastav::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimized window gives no useful width to share out, so the name columns are stretched
    // again only at a resize in its normal state.
    if (isMinimized())
        return;
    rastegniKolonu(grdPro, 2, 600);
    rastegniKolonu(grid, 1, 600);
    rastegniKolonu(grdRad, 1, 600);
}

} // namespace vrk::production
