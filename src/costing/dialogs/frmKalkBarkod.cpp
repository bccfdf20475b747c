// Barcodes of a costing's articles.
#include "costing/dialogs/frmKalkBarkod.h"

#include "core/launch/ProgramInfo.h"
#include "core/registry/Forme.h"
#include "core/session/FirmYearConnections.h"
#include "core/settings/SettingsFiles.h"
#include "db/ErrorReport.h"
#include "db/NextNumbers.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/barcodes/modBarKod.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/settings/Registry.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::costing {

namespace {

// The list's columns; IDArtikla is the item id the lines carry, kept beside
// the article code so that writing and following go by the id.
enum { kBarkod = 0, kSifra = 1, kNaziv = 2, kId = 3 };

// An article that stands on several lines of the costing still gives one row, because the line
// table is used only in the IN subquery. %1 takes the line table and %2 the optional barcode
// condition. The selected columns must stay in the order of the enum above.
const char* const kUpitArtikala =
    "SELECT Artikli.Barkod, Artikli.Artikal AS Sifra, Artikli.NazivArtikla, Artikli.Sifra AS IDArtikla "
    "FROM Artikli WHERE Artikli.Sifra IN (SELECT k.Sifra FROM %1 k WHERE k.Broj = ?)%2 ORDER BY Artikli.Artikal";

// The articles of costing broj in the line table, read into an editable
// list in memory: the barcode is written to Artikli by the dialog itself,
// after its checks.
std::unique_ptr<ado::Recordset> ucitajArtikle(ado::Connection& con, const QString& tabela, qint32 broj,
                                              bool samoSaBarkodom)
{
    // A table name cannot be bound as a query parameter, so it goes through checkedTable before it
    // is put into the SQL text. An empty answer ends the load with nullptr.
    const QString t = db::checkedTable(con, tabela);
    if (t.isEmpty())
        return nullptr;
    QSqlQuery q;
    if (!con.select(q,
                    QString::fromLatin1(kUpitArtikala)
                        .arg(t, samoSaBarkodom ? QStringLiteral(" AND NOT Artikli.Barkod IS NULL") : QString()),
                    {broj}))
        return nullptr;
    // The caller owns the returned list. nullptr stands for a failure, while a costing without
    // articles gives an open list with no rows.
    auto lista = std::make_unique<ado::Recordset>();
    // Fields are appended in the order of kBarkod, kSifra, kNaziv and kId, since the rest of the
    // dialog reads them by those indexes.
    lista->appendField(QStringLiteral("Barkod"), int(ado::DataType::VarWChar), 50);
    lista->appendField(QStringLiteral("Sifra"), int(ado::DataType::VarWChar), 50);
    lista->appendField(QStringLiteral("NazivArtikla"), int(ado::DataType::VarWChar), 200);
    lista->appendField(QStringLiteral("IDArtikla"), int(ado::DataType::Integer));
    if (!lista->open())
        return nullptr;
    while (q.next()) {
        lista->addNew();
        lista->setValue(kBarkod, q.value(0));
        lista->setValue(kSifra, q.value(1));
        lista->setValue(kNaziv, q.value(2));
        lista->setValue(kId, q.value(3));
        (void)lista->update();  // a row held in memory only
    }
    // The loop leaves the cursor at the row added last, so it is put back to the first one before
    // a grid shows the list.
    lista->moveFirst();
    return lista;
}

// Shared by both grids. Barkod is added first so that its grid column number equals kBarkod, which
// the column handlers compare with. IDArtikla gets no column and stays reachable through the
// recordset.
void pripremiGrid(DataGrid* g)
{
    g->setAllowAddNew(false);
    g->setAllowDelete(false);
    g->addColumn(QStringLiteral("Barkod"), QStringLiteral("Barkod"));
    g->addColumn(QStringLiteral("Sifra"), QStringLiteral("Sifra"));
    g->addColumn(QStringLiteral("Naziv Artikla"), QStringLiteral("NazivArtikla"));
}

} // namespace

// Builds the controls with the second table's part hidden and connects the handlers. No article is
// read here; Ucitaj does that later over the connection taken from the run state, which may be
// null and is tested before use.
frmKalkBarkod::frmKalkBarkod(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalkBarkod"));
    setModal(true);
    m_con = db::runState().conBaza;

    auto* l = new QVBoxLayout(this);
    auto* meni = new QMenuBar(this);
    QMenu* mnu0 = meni->addMenu(QStringLiteral("&Opcije"));
    // The nullptr entry becomes the separator but still takes up an index, so mnuF_Click receives
    // 0 to 2 for the three views and 4 for printing, although the captions count from 1 to 4.
    static const char* const stavke[] = {"&1. Prikaz samo artikala bez barkoda", "&2. Prikaz samo artikala sa barkodom",
                                         "&3. Prikaz svih artikala", nullptr, "&4. Štampa artikala sa barkodom"};
    for (int i = 0; i < 5; ++i) {
        if (!stavke[i]) {
            mnuF[i] = mnu0->addSeparator();
            continue;
        }
        mnuF[i] = mnu0->addAction(QString::fromUtf8(stavke[i]));
        mnuF[i]->setObjectName(QStringLiteral("mnuF_%1").arg(i));
        if (i < 3)
            mnuF[i]->setCheckable(true);
        connect(mnuF[i], &QAction::triggered, this, [this, i] { mnuF_Click(i); });
    }
    // setChecked does not emit triggered, so mnuF_Click does not run here. The mark agrees with a
    // freshly loaded list, which has no filter.
    mnuF[2]->setChecked(true);
    mnuF[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    l->setMenuBar(meni);

    auto* traka = new QHBoxLayout;
    chkDruga = new QCheckBox(QStringLiteral("Druga tabela"), this);
    chkDruga->setObjectName(QStringLiteral("chkDruga"));
    traka->addWidget(chkDruga);
    Label1[0] = new QLabel(QStringLiteral("Podaci sa knjigovodstva:"), this);
    Label1[1] = new QLabel(QStringLiteral("Dokument:"), this);
    for (int i = 0; i < 4; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    Text1[0]->setMaxLength(2);
    Text1[0]->setText(QStringLiteral("21"));
    Text1[1]->setMaxLength(4);
    Text1[1]->setText(QStringLiteral("2003"));
    Text1[2]->setMaxLength(10);
    Text1[3]->setReadOnly(true);
    Text1[3]->setToolTip(QStringLiteral("Barkod koji se kopira"));
    for (int i = 0; i < 2; ++i) {
        cmdKopy[i] = new QPushButton(i == 0 ? QStringLiteral(">>") : QStringLiteral("..."), this);
        cmdKopy[i]->setObjectName(QStringLiteral("cmdKopy_%1").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of
        // the text fields would then press one of them.
        cmdKopy[i]->setAutoDefault(false);
    }
    cmdKopy[1]->setToolTip(QStringLiteral("Prikaži dokument iz druge baze podataka"));
    cmdKopy[0]->setToolTip(QStringLiteral("Kopiraj barkod iz druge tabele u prvu tabelu"));
    traka->addWidget(Label1[0]);
    traka->addWidget(Text1[0]);
    traka->addWidget(Text1[1]);
    traka->addWidget(Label1[1]);
    traka->addWidget(Text1[2]);
    traka->addWidget(cmdKopy[1]);
    traka->addWidget(Text1[3]);
    traka->addWidget(cmdKopy[0]);
    traka->addStretch();
    l->addLayout(traka);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    pripremiGrid(grid);
    l->addWidget(grid, 1);
    grid2 = new DataGrid(this);
    grid2->setObjectName(QStringLiteral("grid2"));
    pripremiGrid(grid2);
    // The second list is a source to copy from; edits go through the first grid, whose handlers
    // write to Artikli.
    grid2->setAllowUpdate(false);
    grid2->hide();
    l->addWidget(grid2, 1);

    for (QWidget* w : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                       static_cast<QWidget*>(Text1[0]), static_cast<QWidget*>(Text1[1]),
                       static_cast<QWidget*>(Text1[2]), static_cast<QWidget*>(Text1[3]),
                       static_cast<QWidget*>(cmdKopy[0]), static_cast<QWidget*>(cmdKopy[1])})
        w->hide();

    // clicked is emitted for the user's click but not for setChecked, which is why Ucitaj calls
    // chkDruga_Click itself after restoring the box.
    connect(chkDruga, &QCheckBox::clicked, this, &frmKalkBarkod::chkDruga_Click);
    // The second list belongs to the document number it was loaded for, so a changed number hides
    // it until cmdKopy1_Click loads again.
    connect(Text1[2], &QLineEdit::textChanged, grid2, &QWidget::hide);
    connect(cmdKopy[0], &QPushButton::clicked, this, &frmKalkBarkod::cmdKopy0_Click);
    connect(cmdKopy[1], &QPushButton::clicked, this, &frmKalkBarkod::cmdKopy1_Click);
    // This runs before the grid accepts the value, so proveriBarkod can still refuse it through
    // cancel.
    connect(grid, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& novo, bool* cancel) {
                proveriBarkod(kolona, novo, cancel);
            });
    // Spaces alone store an empty barcode, as the item master got it.
    connect(grid, &DataGrid::afterColUpdate, this, [this](int kolona) {
        // proveriBarkod has already sent the trimmed text to Artikli, but the list holds what was
        // typed. With \"123 \" typed, the database has \"123\" and this step brings the list's
        // copy in line.
        if (kolona != kBarkod || !rs || rs->bof() || rs->eof())
            return;
        const QString v = MojModul::NzTekst(rs->value(kBarkod));
        if (v != v.trimmed()) {
            rs->setValue(kBarkod, v.trimmed());
            if (!rs->update())
                MojModul::PrijaviGresku(QStringLiteral("frmKalkBarkod.Barkod"), rs->lastError().number,
                                        rs->lastError().description, true, true);
        }
    });
    connect(grid, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* swallow) {
        if (e->key() == Qt::Key_Escape) {
            // A half-finished edit is dropped first, so that closing with Escape does not leave it
            // pending in the list.
            if (rs && rs->editMode() != ado::EditMode::None)
                rs->cancelUpdate();
            *swallow = true;
            // Hiding a modal dialog ends its exec() loop, so Prikaz carries on and saves the
            // settings.
            hide();
        }
    });

    // The whole width of the screen.
    if (QScreen* s = screen())
        resize(s->availableGeometry().width(), height());
}

frmKalkBarkod::~frmKalkBarkod()
{
    // The grids are child widgets and are destroyed by the QWidget base, after this class's
    // members. Detaching the models here keeps the grids from pointing at models that are already
    // gone.
    grid->setModel(nullptr);
    grid2->setModel(nullptr);
}

// Looks through the whole item master, not just this costing, and gives \"code - name\" of the
// first match by Sifra. An empty string comes back when no row is found or the select fails.
QString frmKalkBarkod::ArtikalSaBarkodom(ado::Connection& con, const QString& barkod)
{
    QSqlQuery q;
    if (!con.select(q, QStringLiteral("SELECT Artikal, NazivArtikla FROM Artikli WHERE Barkod = ? ORDER BY Sifra"),
                    {barkod})
        || !q.next()) {
        con.clearErrors();
        return QString();
    }
    // The separator keeps the text non-empty for a found article even when its code and name are
    // both blank, and callers test just for emptiness.
    return MojModul::NzTekst(q.value(0)) + QStringLiteral(" - ") + MojModul::NzTekst(q.value(1));
}

// Loads the articles of costing broj and binds them to the first grid. linije stays the caller's
// and must outlive the dialog's use of it, because rs_Move moves its cursor; it may be null, and
// then no lines are followed. False means that there is no list to show.
bool frmKalkBarkod::Ucitaj(qint32 broj, ado::Recordset* linije, const QString& dokument)
{
    lRacunBr = broj;
    rsKalk = linije;
    sBrojKalk = dokument;
    // The line table is the one the editor's lines are read from; anything
    // but the two costing line tables falls back to the retail one.
    sTabelaStavki = QStringLiteral("KalkMP");
    // uniqueTable is asked first and baseTable serves when it is empty. A result of \"kalk\"
    // selects Kalk whatever its case; without lines the table stays KalkMP.
    if (rsKalk) {
        QString t = rsKalk->uniqueTable();
        if (t.isEmpty())
            t = rsKalk->baseTable();
        if (t.compare(QLatin1String("Kalk"), Qt::CaseInsensitive) == 0)
            sTabelaStavki = QStringLiteral("Kalk");
    }
    setWindowTitle(QStringLiteral("Unos barkodova po dokumentu ") + sBrojKalk);
    // Taken down from the outside in: the grid uses the model and the model uses the recordset, so
    // each is released before what it depends on.
    grid->setModel(nullptr);
    m_model.reset();
    rs.reset();
    if (!m_con)
        return false;
    rs = ucitajArtikle(*m_con, sTabelaStavki, lRacunBr, false);
    if (!rs) {
        // The error text is copied before clearErrors, which would otherwise leave nothing to
        // report.
        const QString opis = m_con->lastErrorText();
        m_con->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("frmKalkBarkod.Prikaz"), -1, opis, true, true);
        return false;
    }
    m_model = std::make_unique<ado::RecordsetModel>(rs.get());
    grid->setModel(m_model.get());
    // Connected after the list has been filled and placed on its first row, so those moves are not
    // reported. The rs_Move call at the end makes up for this and aligns the caller's lines with
    // the first article.
    connect(rs.get(), &ado::Recordset::moveComplete, this, &frmKalkBarkod::rs_Move);
    const settings::Registry reg = app::userRegistry();
    // Both \"1\", which sacuvajPodesavanja writes, and \"True\" in any case switch the second
    // table on. Any other value leaves the box as it is.
    if (reg.value(app::programTitle(), sekcija(), QStringLiteral("Prikaz"), QStringLiteral("0")) == QLatin1String("1")
        || reg.value(app::programTitle(), sekcija(), QStringLiteral("Prikaz")).compare(QLatin1String("True"),
                                                                                        Qt::CaseInsensitive)
               == 0) {
        chkDruga->setChecked(true);
        chkDruga_Click();
    }
    rs_Move();
    return true;
}

// Returns after the dialog is closed. The list is released at that point, while the text fields
// and bDrugaTabela are still there for sacuvajPodesavanja to read.
void frmKalkBarkod::Prikaz(qint32 broj, ado::Recordset* linije, const QString& dokument)
{
    if (!Ucitaj(broj, linije, dokument))
        return;
    exec();
    sacuvajPodesavanja();
    grid->setModel(nullptr);
    m_model.reset();
    rs.reset();
}

// Stores the values that chkDruga_Click and Ucitaj read back, under the same key names: the two
// database fields and whether the second table was shown.
void frmKalkBarkod::sacuvajPodesavanja()
{
    settings::Registry reg = app::userRegistry();
    reg.setValue(app::programTitle(), sekcija(), QStringLiteral("Knj"), Text1[0]->text());
    reg.setValue(app::programTitle(), sekcija(), QStringLiteral("God"), Text1[1]->text());
    reg.setValue(app::programTitle(), sekcija(), QStringLiteral("Prikaz"),
                 bDrugaTabela ? QStringLiteral("1") : QStringLiteral("0"));
}

// Keeps bDrugaTabela in step with the box and shows or hides the row of controls. Switching on
// also reloads the stored database fields and proposes the current document's number.
void frmKalkBarkod::chkDruga_Click()
{
    bDrugaTabela = chkDruga->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Label1[1]),
                       static_cast<QWidget*>(Text1[0]), static_cast<QWidget*>(Text1[1]),
                       static_cast<QWidget*>(Text1[2]), static_cast<QWidget*>(Text1[3]),
                       static_cast<QWidget*>(cmdKopy[0]), static_cast<QWidget*>(cmdKopy[1])})
        w->setVisible(bDrugaTabela);
    if (!bDrugaTabela)
        return;
    // Hidden explicitly, since textChanged fires only when the text really differs, and the number
    // set below may equal the one already there.
    grid2->hide();
    const settings::Registry reg = app::userRegistry();
    Text1[0]->setText(reg.value(app::programTitle(), sekcija(), QStringLiteral("Knj"), QStringLiteral("21")));
    Text1[1]->setText(reg.value(app::programTitle(), sekcija(), QStringLiteral("God"), QStringLiteral("2003")));
    // A leading \"2-\" is cut off for the search: \"2-145\" becomes \"145\", while \"145\" stays
    // unchanged.
    Text1[2]->setText(sBrojKalk.startsWith(QLatin1String("2-")) ? sBrojKalk.mid(2) : sBrojKalk);
}

// Opens the other database when needed, finds the costing by its document number there and loads
// its articles into the second grid. Each failure returns before rs2 is replaced, so an earlier
// list stays intact.
void frmKalkBarkod::cmdKopy1_Click()
{
    if (!conDrugaBaza) {
        std::unique_ptr<ado::Connection> veza;
        if (!MojModul::OtvoriBazuGodine(veza, Text1[0]->text(), Text1[1]->text()) || !veza) {
            // Three failures are told apart: access refused with its own text, no connection
            // object at all, and a connection object that carries an error.
            if (const QString odbijeno = MojModul::OdbijenPristup(veza); !odbijeno.isEmpty()) {
                MojModul::PrikaziPoruku(odbijeno);
            } else if (!veza) {
                MojModul::PrikaziPoruku(QStringLiteral("Baza podataka za knjigovodstvo ") + Text1[0]->text()
                                        + QStringLiteral(" godina ") + Text1[1]->text()
                                        + QStringLiteral(" nemoža da se otvori"));
            } else {
                MojModul::PrijaviGresku(QStringLiteral("cmdKopy.Click"), -1, veza->lastErrorText(), true, false);
            }
            return;
        }
        // The member is set only after a successful opening, so a failed attempt is tried afresh
        // on the next click. Later clicks reuse the open connection.
        conDrugaBaza = std::move(veza);
    }
    // The header table's name is the line table's name with a 0 added: Kalk gives Kalk0 and KalkMP
    // gives KalkMP0. The same kind of costing is therefore searched in the other database.
    const QString zaglavlje = db::checkedTable(*conDrugaBaza, sTabelaStavki + u'0');
    if (zaglavlje.isEmpty()) {
        MojModul::PrijaviGresku(QStringLiteral("cmdKopy.Click"), -1, conDrugaBaza->lastErrorText(), true, false);
        conDrugaBaza->clearErrors();
        return;
    }
    // Document numbers are what the user knows; the lines are linked by Broj, so it is looked up
    // first. If several headers carry the same document, the lowest Broj is listed first.
    const QVariant broj = conDrugaBaza->scalar(
        QStringLiteral("SELECT Broj FROM %1 WHERE Dokument = ? ORDER BY Broj").arg(zaglavlje), {Text1[2]->text()});
    if (!broj.isValid() || broj.isNull()) {
        conDrugaBaza->clearErrors();
        QApplication::beep();
        Text1[2]->setFocus();
        return;
    }
    auto lista = ucitajArtikle(*conDrugaBaza, sTabelaStavki, broj.toInt(), true);
    if (!lista) {
        MojModul::PrijaviGresku(QStringLiteral("cmdKopy.Click"), -1, conDrugaBaza->lastErrorText(), true, false);
        conDrugaBaza->clearErrors();
        return;
    }
    // The old model still refers to the old rs2, so the grid and the model let go of it before the
    // new list moves in.
    grid2->setModel(nullptr);
    m_model2.reset();
    rs2 = std::move(lista);
    m_model2 = std::make_unique<ado::RecordsetModel>(rs2.get());
    grid2->setModel(m_model2.get());
    connect(rs2.get(), &ado::Recordset::moveComplete, this, &frmKalkBarkod::rs2_Move);
    grid2->show();
    // The new list was positioned before its signal was connected, so the copy field and button
    // are set for its first row by hand.
    rs2_Move();
}

// Holds the barcode of the second list's current row ready for copying. It is cleared first, so an
// empty list or a row without a barcode disables the copy button and leaves no earlier barcode
// behind.
void frmKalkBarkod::rs2_Move()
{
    sBarkodZaKopiranje.clear();
    if (rs2 && rs2->recordCount() > 0 && !rs2->bof() && !rs2->eof())
        sBarkodZaKopiranje = MojModul::NzTekst(rs2->value(kBarkod)).trimmed();
    cmdKopy[0]->setEnabled(!sBarkodZaKopiranje.isEmpty());
    Text1[3]->setText(sBarkodZaKopiranje);
}

// Copies the barcode chosen in the second list to the current article of the first. Articles are
// not matched between the lists; the two current rows decide which barcode goes where.
void frmKalkBarkod::cmdKopy0_Click()
{
    if (!rs || rs->recordCount() < 1 || rs->bof() || rs->eof() || sBarkodZaKopiranje.isEmpty() || !m_con)
        return;
    // An article that has a barcode keeps it.
    if (!MojModul::NzTekst(rs->value(kBarkod)).trimmed().isEmpty())
        return;
    const QString ima = ArtikalSaBarkodom(*m_con, sBarkodZaKopiranje);
    if (!ima.isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Artikal ") + ima + QStringLiteral(" već ima barkod koji ste uneli: ")
                                    + sBarkodZaKopiranje,
                                MsgInformation);
        return;
    }
    // The database is written before the list, so a refused update leaves the list showing the old
    // value.
    if (!upisiBarkod(sBarkodZaKopiranje)) {
        const QString opis = m_con->lastErrorText();
        m_con->clearErrors();
        MojModul::PrijaviGresku(QStringLiteral("cmdKopy.Click"), -1, opis, true, false);
        return;
    }
    rs->setValue(kBarkod, sBarkodZaKopiranje);
    // Stored above; this only shows it in the list.
    (void)rs->update();
}

// Writes the barcode of the current article to the item master; the list
// keeps its old value when the database refuses.
bool frmKalkBarkod::upisiBarkod(const QString& barkod)
{
    const QVariant id = rs->value(kId);
    qint64 n = 0;
    // Exactly one changed row counts as success. An id that matches no article changes 0 rows
    // without an SQL error and still gives false. Callers must have rs on a row and m_con set.
    return m_con->execute(QStringLiteral("UPDATE Artikli SET Barkod = ? WHERE Sifra = ?"), {barkod, id}, &n)
           && n == 1;
}

// Checks a typed barcode and writes it to Artikli before the grid takes it over. Setting cancel
// refuses the edit; returning without it lets the grid store the value in the list, which by then
// matches the database apart from outer spaces.
void frmKalkBarkod::proveriBarkod(int kolona, const QVariant& novo, bool* cancel)
{
    if (kolona != kBarkod || !rs || !m_con)
        return;
    const QString sUneseniBarkod = MojModul::NzTekst(novo).trimmed();
    // An empty entry skips the format and duplicate checks, so a barcode can be removed: three
    // spaces are trimmed to an empty string and written as such.
    if (!sUneseniBarkod.isEmpty()) {
        if (!modBarKod::JeIspravanBarkod(sUneseniBarkod)) {
            MojModul::PrikaziPoruku(QStringLiteral(
                "Pogrešan barkod. Ovaj barkod ne zadovoljava EAN standard pa ga nije moguće uneti"));
            *cancel = true;
            return;
        }
        const QString ima = ArtikalSaBarkodom(*m_con, sUneseniBarkod);
        if (!ima.isEmpty()) {
            *cancel = true;
            MojModul::PrikaziPoruku(QStringLiteral("Pogrešan barkod. Ovaj barkod ne je već unet na artiklu: ") + ima);
            grid->setFocus();
            return;
        }
    }
    // The write comes last, after both checks, and a refusal here cancels the edit, so the list
    // does not take a value the database turned down.
    if (!upisiBarkod(sUneseniBarkod)) {
        m_con->clearErrors();
        MojModul::PrikaziPoruku(QStringLiteral("Dupliranje barkoda nije dozvoljeno"), MsgInformation);
        *cancel = true;
        return;
    }
}

// The first three entries choose which rows of the loaded list are visible, by filter and without
// a new query. The last one prints the rows visible at that moment.
void frmKalkBarkod::mnuF_Click(int i)
{
    if (i < 3) {
        // Clicking a checkable entry toggles its own mark, so all three are set again. Choosing
        // the current view once more therefore keeps its mark instead of losing it.
        for (int k = 0; k < 3; ++k)
            mnuF[k]->setChecked(k == i);
        if (!rs)
            return;
        // Without a barcode counts the empty ones too.
        if (i == 0)
            rs->setFilter(QStringLiteral("Barkod = Null Or Barkod = ''"));
        else if (i == 1)
            rs->setFilter(QStringLiteral("Barkod <> ''"));
        else
            rs->setFilter(QString());
        return;
    }
    if (i == 4 && rs) {
        // The rows the list shows, without the item id it carries for the
        // editor's lines.
        ado::Recordset spisak;
        // The three fields stand in the order of list columns 0 to 2, which lets the copy loop
        // below use one index for both sides.
        for (const char* ime : {"Barkod", "Sifra", "NazivArtikla"})
            spisak.appendField(QString::fromLatin1(ime), int(ado::DataType::VarWChar), 200);
        // The walk uses a clone with its own cursor, so the grid's current row stays put and
        // rs_Move does not drag the caller's lines along.
        std::unique_ptr<ado::Recordset> prikazani = rs->clone();
        if (!spisak.open() || !prikazani)
            return;
        // The filter is set on the clone explicitly, so that the printout has the same rows as the
        // grid.
        prikazani->setFilter(rs->filter());
        for (prikazani->moveFirst(); !prikazani->eof(); prikazani->moveNext()) {
            spisak.addNew();
            for (int k = 0; k < 3; ++k)
                spisak.setValue(k, prikazani->value(k));
            (void)spisak.update();  // a row held in memory only
        }
        MojModul::StampajRecordset(&spisak,
                                   QStringLiteral("Spisak artikala sa barkodovima za kalkulaciju br.") + sBrojKalk,
                                   true, 0);
    }
}

// Moves the caller's lines to the current article. It does nothing when either list is missing or
// empty, or when the article list stands on no row.
void frmKalkBarkod::rs_Move()
{
    if (!rsKalk || !rs || rs->recordCount() < 1 || rs->bof() || rs->eof() || rsKalk->recordCount() < 1)
        return;
    // The lines follow by item id.
    const qint32 id = MojModul::NzCeo(rs->value(kId));
    // The same name means different things in the two lists: Sifra in the costing lines is the
    // item id, which this dialog's list calls IDArtikla, while its own Sifra is the article code.
    // The column is found by name, as its place in the caller's recordset is not fixed here.
    const int kolona = [this] {
        for (int k = 0; k < rsKalk->fieldCount(); ++k)
            if (rsKalk->field(k).name().compare(QLatin1String("Sifra"), Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    }();
    if (kolona < 0)
        return;
    // The first line with the id wins when an article occurs on several lines. If none has it, the
    // lines keep their position.
    for (qint64 i = 0; i < rsKalk->recordCount(); ++i)
        if (MojModul::NzCeo(rsKalk->valueAt(i, kolona)) == id) {
            // valueAt counts rows from 0 and absolutePosition from 1, so a match at i = 4 is
            // position 5. The test avoids a move when the lines already stand there.
            if (rsKalk->absolutePosition() != i + 1)
                rsKalk->setAbsolutePosition(i + 1);
            return;
        }
}

// Registers the dialog under its name so that it can be opened with a list of arguments: costing
// number, the lines as a QObject pointer, and the document number, in that order.
void frmKalkBarkod::registruj()
{
    app::registrujFormu(QStringLiteral("frmKalkBarkod"), [](const QVariantList& a, bool) {
        frmKalkBarkod d;
        // A missing or differently typed second argument makes qobject_cast give null, and Ucitaj
        // then works without lines to follow.
        d.Prikaz(MojModul::NzCeo(a.value(0)), qobject_cast<ado::Recordset*>(a.value(1).value<QObject*>()),
                 MojModul::NzTekst(a.value(2)));
        return app::Ishod::ok();
    });
}

} // namespace vrk::costing
