/*
 * Shows the last count in a read-only grid and starts its import, posting, export and printing
 * from the buttons above it. The constructor only builds the widgets; Ucitaj then supplies the
 * connection, the file path and the first list, so it has to succeed before the buttons are used,
 * which Prikaz sees to. The file and table work is done by free functions, while the window asks
 * the questions, shows progress and reports errors. The list's recordset is also lent to the
 * application-wide grid tool, which must let go of it before the recordset is replaced or
 * destroyed.
 */
#include "assets/count/frmOSPopis.h"

#include "assets/count/OSPogledi.h"
#include "assets/count/OSPopisIzvoz.h"
#include "assets/count/OSPopisTerminal.h"
#include "assets/count/OSPopisUvoz.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/template/AssetsTables.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/GridAlat.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::assets {

namespace {

const QString kNaslov = QStringLiteral("Popis Osnovnih sredstava");

} // namespace

// m_rs0 starts as a closed recordset, not as null, so izvoz can ask isOpen even when no list was
// ever loaded.
frmOSPopis::frmOSPopis(QWidget* parent) : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>())
{
    setObjectName(QStringLiteral("frmOSPopis"));
    setWindowTitle(kNaslov);
    // Qt deletes the window when it is closed, so a pointer returned by Prikaz is good only until
    // then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picVrh = new QWidget(this);
    m_picVrh->setObjectName(QStringLiteral("picVrh"));
    auto* vrh = new QHBoxLayout(m_picVrh);
    // Makes a button and appends it to the top row at once; the order of the calls is the order on
    // the screen. The object names are set separately from the captions.
    auto dugme = [this, vrh](const char* ime, const char* natpis, const char* savet) {
        auto* b = new QPushButton(QString::fromUtf8(natpis), m_picVrh);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(QString::fromUtf8(savet));
        b->setAutoDefault(false);
        vrh->addWidget(b);
        return b;
    };
    auto* posalji = dugme("cmdPosalji", "Pošalji na terminal",
                          "Slanje svih sredstava u tekstualni fajl i slanje podataka na terminal (SAMO UNITECH)");
    m_cmdUnitek = dugme("cmdUnitek", "Učitaj sa terminala", "Učitaj popis sa terminala i snimi ga u bazu podataka");
    auto* azur = dugme("cmdAzur", "Ažuriraj popis",
                       "Prepis popisa u knjugu inventara - prepisuju se lokacije i stavljaju se količine");
    auto* excel = dugme("cmdExcel", "Excel", "");
    auto* stampa = dugme("cmdStampa", "Štampa", "");
    m_label1 = new QLabel(QStringLiteral("Putanja fajla za popis:"), m_picVrh);
    m_label1->setObjectName(QStringLiteral("Label1"));
    vrh->addWidget(m_label1);
    m_text1 = new QLineEdit(m_picVrh);
    m_text1->setObjectName(QStringLiteral("Text1"));
    vrh->addWidget(m_text1, 1);
    m_cmdImport = dugme("cmdImport", "Import iz .txt fajla",
                        "Importuj podatke iz tekstualnog fajla (iznad) i snimi ga u bazu podataka");
    layout->addWidget(m_picVrh);
    m_pb = new QProgressBar(this);
    m_pb->setObjectName(QStringLiteral("pb"));
    m_pb->hide();
    layout->addWidget(m_pb);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAllowAddNew(false);
    m_grid->setAllowUpdate(false);
    m_grid->setAllowDelete(false);
    layout->addWidget(m_grid, 1);

    connect(posalji, &QPushButton::clicked, this, [this] {
        if (m_con)
            PosaljiNaTerminalOS(*m_con);
    });
    // The terminal's file is taken from its fixed folder and name, whatever the path box says;
    // only the import button reads the box.
    connect(m_cmdUnitek, &QPushButton::clicked, this,
            [this] { uvezi(FajlUFolderu(FolderPopisa(), QStringLiteral("data.txt"))); });
    connect(m_cmdImport, &QPushButton::clicked, this, [this] { UveziPopisIzFajla(); });
    connect(azur, &QPushButton::clicked, this, [this] { cmdAzur(); });
    connect(excel, &QPushButton::clicked, this, [this] { izvoz(false); });
    connect(stampa, &QPushButton::clicked, this, [this] { izvoz(true); });
    // The top panel is a plain widget without a double-click signal of its own, so its events are
    // watched through eventFilter.
    m_picVrh->installEventFilter(this);
}

// The grid is a child widget and is destroyed by QWidget's destructor, after m_model and m_rs0 are
// already gone; it must drop the model here. The shared tool is cleared only when it holds this
// window's recordset, so a tool set up by another window stays.
frmOSPopis::~frmOSPopis()
{
    m_grid->setModel(nullptr);
    auto& alat = MojModulGrid::cGrid();
    if (alat && alat->rsGrid() == m_rs0.get())
        alat.reset();
}

frmOSPopis* frmOSPopis::Prikaz()
{
    auto* f = new frmOSPopis;
    MojModul::PostaviFontForme(f);
    // A window that was never shown gets no close event to delete it, so the failure path deletes
    // it by hand.
    if (!f->Ucitaj()) {
        delete f;
        return nullptr;
    }
    app::prikaziFormu(f);
    return f;
}

bool frmOSPopis::Ucitaj()
{
    // The connection is borrowed from the run state; the window does not own it and must not
    // delete it.
    m_con = db::runState().conBaza;
    if (!m_con || !m_con->ensureOpen())
        return false;
    m_kuf = app::opcije().OpcijaKuf;
    const QString fajl = m_kuf ? FajlRezultataFindwin() : FajlUFolderu(FolderPopisa(), QStringLiteral("data.txt"));
    m_text1->setText(QDir::toNativeSeparators(fajl));
    // The import is offered when its file is there, in either mode.
    const bool imaFajl = QFileInfo(fajl).isFile();
    // Path box, import button and label appear or vanish together. The file is looked for only
    // here, so one that arrives while the window is open does not bring them up.
    for (QWidget* w : {static_cast<QWidget*>(m_text1), static_cast<QWidget*>(m_cmdImport), static_cast<QWidget*>(m_label1)})
        w->setVisible(imaFajl);
    m_cmdUnitek->setVisible(!m_kuf);
    // The table has to exist before the list is read, because the count is what the list shows.
    if (!db::catalogHasRelation(*m_con, QStringLiteral("OSPopis"), db::RelationKind::Table))
        KreirajTabeluP();
    // A list that cannot be read does not stop the window from opening: m_rs0 then stays closed,
    // and izvoz answers that there is no count.
    UcitajPopis(true);
    return true;
}

bool frmOSPopis::KreirajTabeluP()
{
    if (db::createTableIfMissing(*m_con, db::templates::osPopisTable()))
        return true;
    MojModul::PrijaviGresku(QStringLiteral("KreirajTabeluP"), 0, m_con->lastErrorText(), true, true, m_con);
    return false;
}

bool frmOSPopis::UcitajPopis(bool pogled)
{
    if (pogled && !PripremiOSViewPopis(*m_con))
        return false;
    // The new recordset is opened before the old one is touched, so a failed query leaves the
    // present list in the grid.
    auto rs = std::make_unique<ado::Recordset>();
    const QString sql = pogled ? QStringLiteral("SELECT * FROM OSViewPopis ORDER BY Objekat, Lokacija, InvBrKnjige")
                               : QStringLiteral("SELECT * FROM OSPopis ORDER BY Nalaz, InvBroj");
    if (!rs->open(sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic))
        return false;
    // Taken apart from the outside in: the tool and the grid let go first, then the model, and
    // only then is the recordset under them replaced. In another order one of them would point at
    // a destroyed object.
    auto& alat = MojModulGrid::cGrid();
    if (alat && alat->rsGrid() == m_rs0.get())
        alat.reset();
    m_grid->setModel(nullptr);
    m_model.reset();
    m_rs0 = std::move(rs);
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    m_grid->setModel(m_model.get());
    m_grid->setVisible(true);
    return true;
}

void frmOSPopis::UveziPopisIzFajla()
{
    uvezi(QDir::fromNativeSeparators(m_text1->text()));
}

void frmOSPopis::uvezi(const QString& putanja)
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Import popisa iz tekstualnog fajla poništava sve prethodno unete stavke "
                                               "popisa"),
                                MsgYesNo | MsgQuestion, kNaslov)
        != MsgYes)
        return;
    // Looked at again because the file may have gone since the window opened, and the path box may
    // have been edited. The import button stays disabled from here on.
    if (!QFileInfo(putanja).isFile()) {
        m_cmdImport->setEnabled(false);
        MojModul::PrikaziPoruku(QStringLiteral("Fajl ") + QDir::toNativeSeparators(putanja) + QStringLiteral(" ne postoji"),
                                MsgExclamation, kNaslov);
        return;
    }
    // The same starting maximum the import uses, so the bar does not jump at the first line.
    m_pb->setMaximum(10000);
    m_pb->setValue(0);
    m_pb->show();
    QString why;
    IshodUvoza ishod;
    // The assets:: prefix is needed: the member function of the same name hides the free one, and
    // takes no arguments.
    const bool ok = assets::UveziPopisIzFajla(*m_con, putanja, &ishod, &why, [this](int n, int maks) {
        m_pb->setMaximum(maks);
        m_pb->setValue(n);
        QCoreApplication::processEvents();
    });
    m_pb->hide();
    if (!ok)
        MojModul::PrikaziPoruku(why, MsgExclamation, kNaslov);
    // Read again after a refusal too, which then shows the previous count still in place.
    UcitajPopis(true);
}

void frmOSPopis::cmdAzur()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Prepis popisa u knjigu inventara"), MsgYesNo | MsgQuestion,
                                QStringLiteral("Knjiženje Popisa OS"))
        != MsgYes)
        return;
    QString why;
    // Marking assets missing is told before it is done: a posting without
    // a count would mark every older asset so.
    int uPopisu = 0;
    // A negative result means the counting failed, and nothing is posted. Zero skips the second
    // question, as no asset would be marked missing.
    const int nenadjeni = BrojNenadjenih(*m_con, app::appState().Godina, &uPopisu, &why);
    if (nenadjeni < 0) {
        MojModul::PrijaviGresku(QStringLiteral("cmdAzur_Click"), 0, why, true, true, m_con);
        return;
    }
    if (nenadjeni > 0) {
        QString tekst = QStringLiteral("Knjiženje popisa označiće %1 sredstava kao nepronađena (nisu u popisu, a "
                                       "aktivirana su pre %2. godine).")
                            .arg(nenadjeni)
                            .arg(app::appState().Godina);
        if (uPopisu == 0)
            tekst += QStringLiteral(" U popisu nema nijednog sredstva: popis nije učitan.");
        // The default button is the second, No, so a hasty Enter does not mark the assets missing.
        if (MojModul::PrikaziPoruku(tekst + QStringLiteral(" Da li nastavljate?"), MsgYesNo | MsgQuestion | MsgDefaultButton2,
                                    QStringLiteral("Knjiženje Popisa OS"))
            != MsgYes)
            return;
    }
    if (!KnjiziPopis(*m_con, app::appState().Godina, &why))
        MojModul::PrijaviGresku(QStringLiteral("cmdAzur_Click"), 0, why, true, true, m_con);
}

void frmOSPopis::izvoz(bool stampa)
{
    if (!m_rs0->isOpen() || m_rs0->recordCount() == 0) {
        MojModul::PrikaziPoruku(QStringLiteral("Nemate unet popis"), MsgInformation, kNaslov);
        return;
    }
    // Held by reference, so the assignment replaces the application-wide tool itself. It keeps
    // pointing at m_rs0 after this method returns, which is why UcitajPopis and the destructor
    // clear it.
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (!alat)
        return;
    alat->setRsGrid(m_rs0.get());
    alat->setGrdTabela(m_grid);
    if (stampa)
        alat->Stampa(kNaslov);
    else
        alat->ExportUExcel(kNaslov);
}

// A double click on the panel reloads the list, and the event is still passed on to the usual
// handling.
bool frmOSPopis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picVrh && event->type() == QEvent::MouseButtonDblClick)
        UcitajPopis(true);
    return QWidget::eventFilter(watched, event);
}

} // namespace vrk::assets
