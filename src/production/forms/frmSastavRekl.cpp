/*
 * Edits composite articles in an upper grid over m_rs0 and the components of the current one in a
 * lower grid over m_rs1. A move or a saved row in the upper list leads to rs0_MoveComplete, which
 * takes the article's code into m_sifra and has UcitajSastavnicu replace m_rs1 and its model.
 * Leaving a product, searching, pricing, printing and closing first write the typed lines through
 * upisiOtkucaneStavke, and stop if a line is refused. The window is meant to be opened through
 * Prikaz, since the constructor opens no data and leaves both grids closed to entry.
 */
#include "production/forms/frmSastavRekl.h"
#include "production/forms/OdbijanjeNaStatusu.h"
#include "production/forms/SifraArtikla.h"

#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "production/engine/Normativi.h"
#include "production/engine/ProizvodnjaTabele.h"
#include "production/forms/ObaveznaKolona.h"
#include "production/forms/OtkucaneStavke.h"
#include "production/forms/UrednikSastava.h"
#include "reports/engine/TableDocument.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QEvent>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::production {

namespace {

// True only while a row can be read: a null, closed or empty recordset, or a cursor before the
// first or past the last row, gives false.
bool naRedu(const ado::Recordset* rs)
{
    return rs && rs->isOpen() && !rs->bof() && !rs->eof();
}

} // namespace

// The recordset object of the upper list exists from the start, because its moveComplete signal is
// connected below; OtvoriProizvode later opens that same object. The lower list's recordset is
// made anew at each load instead.
frmSastavRekl::frmSastavRekl(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmSastavRekl"));
    setWindowTitle(QStringLiteral("Sastavnica proizvoda / Normativ materijala"));
    // Closing destroys the window, so a pointer got from Prikaz must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_con = db::runState().conBaza;

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* gore = new QHBoxLayout(Picture1);
    txtSifra = new QLineEdit(Picture1);
    txtSifra->setObjectName(QStringLiteral("txtSifra"));
    // The filter notices the field losing focus, which is what starts the search in
    // txtSifra_Validate.
    txtSifra->installEventFilter(this);
    txtObj = new QLineEdit(Picture1);
    txtObj->setObjectName(QStringLiteral("txtObj"));
    const char* natpisi[3] = {"&Izlaz", "Štam&pa", "Izračunaj"};
    for (int i = 0; i < 3; ++i) {
        cmdOk[i] = new QPushButton(QString::fromUtf8(natpisi[i]), Picture1);
        cmdOk[i]->setObjectName(QStringLiteral("cmdOk_%1").arg(i));
    }
    cmdOk[2]->setToolTip(QStringLiteral("Izračunaj cene (nabaven i prodajne)"));
    cmdOk[2]->setVisible(false);
    gore->addWidget(new QLabel(QStringLiteral("Šifra artikla:"), Picture1));
    gore->addWidget(txtSifra);
    gore->addWidget(new QLabel(QStringLiteral("Cenovnik za Objekat:"), Picture1));
    gore->addWidget(txtObj);
    gore->addStretch(1);
    gore->addWidget(cmdOk[2]);
    gore->addWidget(cmdOk[1]);
    gore->addWidget(cmdOk[0]);

    // The order of the columns is relied on by number: 0 is the code checked and required below, 1
    // is the name that resizeEvent stretches.
    grdPro = mrezaUrednika(this, "grdPro", QStringLiteral("Složeni artikli - Proizvodi"),
                           {{"Sifra", "Artikal", "", true, false},
                            {"Naziv", "Naziv", "", false, false},
                            {"Jm", "Jm", "", false, false},
                            {"Barkod", "Barkod", "", false, false},
                            {"Opis", "Opis", "", true, false},
                            {"NabCena", "Nabavna Cena", "0.0000", true, false},
                            {"Cena", "Cena", "0.00", true, false},
                            {"CenaStavke", "Cena Stavke", "0.000", true, false}});
    // Here too the positions count: stavkaUneta tests column 0, SifraSastav, and column 4,
    // Kolicina. A column put in before them shifts those numbers. The last one, Sifra, ties the
    // line to its product and is filled by code.
    grid = mrezaUrednika(this, "grid", QStringLiteral("Sastavnica / Normativ"),
                         {{"SifraSastav", "Sifra", "", true, false},
                          {"NazivArtikla", "Naziv", "", false, false},
                          {"Jm", "JM", "", false, false},
                          {"Koeficijent", "Koeficijent", "0.00", true, false},
                          {"Kolicina", "Kolicina", "0.0000", true, false},
                          {"NabCena", "Nabavna Cena", "0.0000", true, false},
                          {"Cena", "Cena", "0.00", true, false},
                          {"Sifra", "SifraPro", "", false, true}});
    // Entry is allowed once the editor is open.
    for (DataGrid* g : {grdPro, grid}) {
        g->setAllowAddNew(false);
        g->setAllowUpdate(false);
        g->setAllowDelete(false);
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(Picture1);
    v->addWidget(grdPro, 1);
    v->addWidget(grid, 2);

    connect(cmdOk[0], &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOk[1], &QPushButton::clicked, this, &frmSastavRekl::StampajSastavnicu);
    connect(cmdOk[2], &QPushButton::clicked, this, &frmSastavRekl::IzracunajCene);
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    // Another product leaves the lines of this one: the line being typed
    // there is written first, or the cursor stays.
    connect(grdPro, &DataGrid::beforeRowColChange, this, [this](bool* cancel) {
        if (!upisiOtkucaneStavke({grid}))
            *cancel = true;
    });
    // A saved row may carry another article code although the cursor has not moved, so the current
    // product is read again.
    connect(grdPro, &DataGrid::afterUpdate, this, [this] { rs0_MoveComplete(); });
    // A composite's article and its components are items the code list holds.
    kolonaSifreArtikla(grdPro, 0, QStringLiteral("Neispravna šifra artikla"));
    recimoNeispravnuSifru(grid, 0, QStringLiteral("Neispravna šifra artikla"));
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool* cancel) { stavkaUneta(kolona, nova, cancel); });
    connect(grid, &DataGrid::afterColUpdate, this, [this](int kolona) {
        // Second half of the entry begun in stavkaUneta: only a checked code in column 0 leaves a
        // valid price to write, and the recordset must still be open.
        if (kolona != 0 || !m_cenaUnete.isValid() || !m_rs1 || !m_rs1->isOpen())
            return;
        m_rs1->setValue(QStringLiteral("NabCena"), m_cenaUnete);
        // Emptied once used, so that the price cannot go to another line as well.
        m_cenaUnete = QVariant();
    });
    // A new line belongs to the product through Sifra, which is set as the line begins; a value
    // already there is left alone.
    connect(grid, &DataGrid::newRowStarted, this, [this] {
        if (m_rs1 && m_rs1->isOpen() && m_rs1->value(QStringLiteral("Sifra")).isNull())
            m_rs1->setValue(QStringLiteral("Sifra"), m_sifra.toInt());
    });
    // A composite without its article, a line without its component is
    // refused in words at its write and kept as typed.
    odbijRedBez(grdPro, {{0, "Unesite šifru artikla."}});
    odbijRedBez(grid, {{0, "Unesite šifru artikla sastavnice."}});
    MojModul::EnterKaoTab(this);
    // In the grids too, from a cell being typed: one Enter per cell.
    for (DataGrid* g : {grdPro, grid})
        MojModul::EnterKaoTabUGridu(this, g);
}

frmSastavRekl::~frmSastavRekl()
{
    // Cut off first, so that closing the recordset below cannot call rs0_MoveComplete on a window
    // being taken down. Then each grid lets go of its model before the model is freed, and the
    // model goes before the recordset it points to.
    m_rs0->disconnect(this);
    zatvoriStavke();
    grdPro->setModel(nullptr);
    m_model0.reset();
    MojModul::ZatvoriRecordset(m_rs0);
}

frmSastavRekl* frmSastavRekl::Prikaz()
{
    auto* f = new frmSastavRekl;
    f->txtObj->setText(app::konfiguracija().PodrazumevaniObjekat);
    // The shared article object is made if there is none yet; txtSifra_Validate looks codes up
    // through it.
    if (!master::cArtikal())
        master::napraviCArtikal();
    if (!f->OtvoriProizvode()) {
        // Deleted by hand, as a window never shown gets no close that would destroy it.
        delete f;
        return nullptr;
    }
    MojModul::PostaviFontForme(f);
    app::prikaziFormu(f);
    // Entry is opened last, when the list is loaded and the window is up.
    f->OmoguciUnos();
    return f;
}

bool frmSastavRekl::OtvoriProizvode()
{
    if (!m_con)
        return false;
    if (!MojModul::PostojiTabela(QStringLiteral("Sastav"), m_con)) {
        MojModul::PrikaziPoruku(QStringLiteral("Ne postoji tabela Sastav za definiciju sastavnice / normativa"),
                                MsgCritical);
        return false;
    }
    if (!OtvoriSlozene(*m_con, *m_rs0)) {
        m_con->clearErrors();
        return false;
    }
    m_model0 = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    grdPro->setModel(m_model0.get());
    // An empty list is still a good opening: there is just no first row to go to.
    if (m_rs0->recordCount() > 0)
        m_rs0->moveFirst();
    // Called outright, so that with an empty list too the lower grid is put in its disabled state.
    rs0_MoveComplete();
    return true;
}

void frmSastavRekl::OmoguciUnos()
{
    for (DataGrid* g : {grdPro, grid}) {
        g->setAllowAddNew(true);
        g->setAllowUpdate(true);
        g->setAllowDelete(true);
    }
    grdPro->setFocus();
    cmdOk[2]->setVisible(true);
}

// Settles which product is current and reloads its lines. With no row, no model on the upper grid
// yet, or an empty code, as on a new row, m_sifra becomes empty and the lower grid is shut. On a
// row with Sifra 20 it becomes "20", and the caption shows that code and the name.
void frmSastavRekl::rs0_MoveComplete()
{
    // What was refused in the lines shown so far is not said of another's.
    skiniOdbijanje();
    const QVariant s = naRedu(m_rs0.get()) ? m_rs0->value(QStringLiteral("Sifra")) : QVariant();
    if (!naRedu(m_rs0.get()) || !grdPro->model() || s.isNull() || MojModul::NzTekst(s).isEmpty()) {
        m_sifra.clear();
    } else {
        m_sifra = MojModul::NzTekst(s);
        grid->setCaption(QStringLiteral("Sastavnica za proizvod: ") + m_sifra + u' '
                         + MojModul::NzTekst(m_rs0->value(QStringLiteral("Naziv"))));
    }
    UcitajSastavnicu();
}

// Order matters: the grid drops the model, the model is freed, and only then is the recordset
// under it closed. It can be called when no lines are open.
void frmSastavRekl::zatvoriStavke()
{
    grid->setModel(nullptr);
    m_model1.reset();
    MojModul::ZatvoriRecordset(m_rs1);
}

void frmSastavRekl::UcitajSastavnicu()
{
    zatvoriStavke();
    // Without a product there is nothing a line could belong to, so the grid takes no input.
    grid->setEnabled(!m_sifra.isEmpty());
    if (m_sifra.isEmpty())
        return;
    // Two passes at most. If the first finds no Koeficijent column, it closes the lines, adds the
    // column and lets the second open them again; the second goes on whatever it finds, so the
    // column is never added twice in one load.
    for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
        m_rs1 = std::make_unique<ado::Recordset>();
        if (!OtvoriSastavnicu(*m_con, m_sifra.toInt(), *m_rs1)) {
            lineNisuOtvorene(*m_con, *m_rs1);
            return;
        }
        // A book whose lines have no coefficient gets the column once.
        if (MojModul::PostojiPolje(m_rs1.get(), QStringLiteral("Koeficijent")) || pokusaj == 1)
            break;
        MojModul::ZatvoriRecordset(m_rs1);
        if (!dodajKoeficijent(*m_con)) {
            m_con->clearErrors();
            return;
        }
    }
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    grid->setModel(m_model1.get());
}

// Checks a cell before it is stored; setting cancel refuses it. For a code typed in column 0, say
// 11, the purchase price is looked up with the location in txtObj and held in m_cenaUnete until
// afterColUpdate writes it to NabCena.
void frmSastavRekl::stavkaUneta(int kolona, const QVariant& nova, bool* cancel)
{
    if (!m_rs1 || !m_rs1->isOpen())
        return;
    if (m_rs1->value(QStringLiteral("Sifra")).isNull())
        m_rs1->setValue(QStringLiteral("Sifra"), m_sifra.toInt());
    Money cena;
    // Dropped at every cell, so that a price from an earlier entry never follows a refused code.
    m_cenaUnete = QVariant();
    if (kolona == 0) {
        if (!nabavnaCenaUnetog(nova.toString(), txtObj->text(), QStringLiteral("Neispravna šifra artikla"), cena,
                               windowTitle()))
            *cancel = true;
        else
            m_cenaUnete = QVariant::fromValue(cena);
    } else if (kolona == 4 && !kolicinaUneta(nova.toString())) {
        *cancel = true;
    }
}

void frmSastavRekl::IzracunajCene()
{
    // The prices are worked out from the lines as stored, and read again.
    if (!upisiOtkucaneStavke({grdPro, grid}))
        return;
    const int izbor = MojModul::PrikaziPoruku(
        QStringLiteral("Izračunavanje nabavnih i prodajnih cena za selektovani proizvod "), MsgYesNoCancel,
        QStringLiteral("Izračunavanje cena"), QStringLiteral("Jedan artikal;Svi Artikli"));
    // Yes stands for the first button, one article, and No for the second, all of them; any other
    // answer leaves the prices as they are.
    if (izbor != MsgYes && izbor != MsgNo)
        return;
    const QString tag = QStringLiteral("IzracunajCene");
    bool broj = false;
    const qint32 sifra = m_sifra.toInt(&broj);
    // An empty m_sifra does not convert to a number. That stops only the pricing of one article,
    // as the run over all needs no current product.
    if (izbor == MsgYes && !broj) {
        MojModul::PrijaviGresku(tag, 13, QStringLiteral("Nije izabran složeni artikal"), true, true);
        return;
    }
    // The whole location code goes to the routine: codes are longer than six.
    ado::Command cmd(m_con, izbor == MsgYes ? QStringLiteral("dbo.ReklasacijaUpisCena1")
                                            : QStringLiteral("dbo.ReklasacijaUpisCena"),
                     ado::CommandType::StoredProcedure);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::VarWChar), txtObj->text().trimmed(), QStringLiteral("@Obj"), 10);
    // Only the routine for one article is given the code.
    if (izbor == MsgYes)
        MojModul::ParamAdd(cmd, int(ado::DataType::Integer), sifra, QStringLiteral("@Sifra"));
    if (!cmd.execute()) {
        MojModul::PrijaviGresku(tag, -1, m_con->lastErrorText(), true, true, m_con);
        m_con->clearErrors();
        return;
    }
    if (naRedu(m_rs0.get())) {
        // The routine changed the stored rows behind the open recordset, so the current product is
        // read again, and its lines are then reloaded with the new prices.
        m_rs0->resync();
        rs0_MoveComplete();
    }
}

void frmSastavRekl::txtSifra_Validate()
{
    // The search moves to another product, so the line being typed is written first; if it is
    // refused, the cursor stays where it is.
    if (!upisiOtkucaneStavke({grid}))
        return;
    bool broj = false;
    const qint32 id = txtSifra->text().trimmed().toInt(&broj);
    master::clsArtikal* art = master::cArtikal();
    // Text that is not a whole number, an empty field included, ends the search quietly: "20" goes
    // on as 20, "20a" does not.
    if (!broj || !art)
        return;
    art->setSifra(id);
    if (art->Sifra() == 0 || !m_rs0->isOpen())
        return;
    // The search starts from the top, so that products above the current row are found too.
    m_rs0->moveFirst();
    m_rs0->find(QStringLiteral("Sifra = %1").arg(id));
    // If the cursor ends up off the rows, this clears the current product and disables the lower
    // grid.
    rs0_MoveComplete();
}

bool frmSastavRekl::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtSifra && e->type() == QEvent::FocusOut)
        txtSifra_Validate();
    // The event is only watched, not consumed: the field still handles its own loss of focus.
    return QWidget::eventFilter(o, e);
}

void frmSastavRekl::StampajSastavnicu()
{
    // The table is printed from the grid, so what is still being typed has to be stored before.
    if (!upisiOtkucaneStavke({grdPro, grid}))
        return;
    const QString naslov = QStringLiteral("Sastavnica za proizvod: ") + m_sifra + u' '
                           + (naRedu(m_rs0.get()) ? MojModul::NzTekst(m_rs0->value(QStringLiteral("Naziv"))) : QString());
    auto* izv = new reports::frmIzvestaji;
    izv->setAttribute(Qt::WA_DeleteOnClose);
    izv->Ekran = true;
    reports::TableDocument& d = izv->dokument();
    marginePrintaUrednika(d);
    d.headerFont.name = QStringLiteral("Arial");
    d.headerFont.size = 9;
    // Header and footer are set before the document is started, the text after it. Each paragraph
    // takes the font as it stands at that moment, which is why the font is changed between the
    // calls.
    d.header = naslov + QStringLiteral("||Strana %d");
    d.footer = QStringLiteral("Knjigovodstveni programi Merolit");
    d.start();
    d.font.name = QStringLiteral("Arial");
    d.font.bold = true;
    d.font.size = 10;
    d.paragraph(QStringLiteral("Firma: ") + app::appState().NazivFirme);
    d.font.bold = false;
    d.paragraph(QStringLiteral("Mesto: ") + app::appState().MestoFirme);
    d.paragraph(QString());
    d.font.bold = true;
    d.font.size = 16;
    d.paragraph(naslov);
    d.font.bold = false;
    d.font.size = 10;
    d.paragraph(QString());
    d.font.size = 8;
    izv->grid(grid, false);
    d.paragraph(QString());
    d.end();
    // Set before show(), because a change of modality does not take effect on a window already
    // visible.
    izv->setWindowModality(Qt::ApplicationModal);
    izv->prikaziDokument();
    izv->show();
}

// The window closes with what was typed in its lines written, as every
// other way out of them does; a line refused keeps it open, with the
// reason shown, until it is mended or undone.
void frmSastavRekl::closeEvent(QCloseEvent* e)
{
    if (!upisiOtkucaneStavke({grdPro, grid})) {
        // An ignored close leaves the window open, so it is not destroyed either and the refused
        // line can still be corrected.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frmSastavRekl::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A minimized window has no useful width to share out; the columns keep theirs until the next
    // resize.
    if (isMinimized())
        return;
    // Column 1 is the name in both grids.
    rastegniKolonu(grdPro, 1, 640);
    rastegniKolonu(grid, 1, 640);
}

} // namespace vrk::production
