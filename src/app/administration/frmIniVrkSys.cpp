#include "app/administration/frmIniVrkSys.h"
#include "ui/util/MojModulForme.h"

#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/LozinkaPodesavanja.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/frmLogin.h"
#include "ui/grid/GridAlat.h"
#include "ui/grid/MojModulGrid.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

vrk::DataGrid* mreza(const char* ime)
{
    auto* g = new vrk::DataGrid;
    g->setObjectName(QLatin1String(ime));
    return g;
}

QGroupBox* okvir(const QString& naslov, QWidget* w)
{
    auto* b = new QGroupBox(naslov);
    (new QVBoxLayout(b))->addWidget(w);
    return b;
}

bool isto(const QVariant& a, const QVariant& b)
{
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

} // namespace

frmIniVrkSys::frmIniVrkSys(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIniVrkSys"));
    setWindowTitle(QStringLiteral("Podešavanje programa"));
    setModal(true);
    grdOpcijeVrk = mreza("grdOpcijeVrk");
    grdVrk = mreza("grdVrk");
    grdProfil = mreza("grdProfil");
    chkFilter = new QCheckBox(QStringLiteral("Prikaz vezanih konfiguracija"));
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    chkFilter->setChecked(true);
    cmdDodaj = new QPushButton(QStringLiteral(">"));
    cmdDodaj->setObjectName(QStringLiteral("cmdDodaj"));
    cmdDodaj->setToolTip(QStringLiteral("Dodaj u drugi profil"));
    auto* cmdUpis = new QPushButton(QStringLiteral("Upis"));
    cmdUpis->setObjectName(QStringLiteral("cmdUpis"));
    cmdUpis->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Izlaz"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    lblProfil = new QLabel(QStringLiteral("Podešavanja ostalih profila"));
    lblProfil->setObjectName(QStringLiteral("lblProfil"));
    auto* upozorenje = new QLabel(QStringLiteral("UPOZORENJE!!!"));
    auto* opis = new QLabel(QStringLiteral("Ove opcije menjaju samo ovlašćeni radnici! Neispravna podešavanja mogu "
                                           "učiniti program neupotrebljivim!"));
    opis->setWordWrap(true);
    for (QLabel* l : {upozorenje, opis})
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    grdProfil->hide();
    lblProfil->hide();
    cmdDodaj->hide();

    auto* gore = new QHBoxLayout;
    gore->addWidget(okvir(QStringLiteral("Osnovna podešavanja programa (konfiguracija vrk)"), grdVrk), 1);
    gore->addWidget(cmdDodaj);
    auto* dole = new QVBoxLayout;
    dole->addWidget(lblProfil);
    dole->addWidget(okvir(QStringLiteral("Konfiguracija ostalih profila"), grdProfil));
    auto* dugmad = new QHBoxLayout;
    dugmad->addWidget(upozorenje);
    dugmad->addWidget(opis, 1);
    dugmad->addWidget(chkFilter);
    dugmad->addWidget(cmdUpis);
    dugmad->addWidget(cmdCancel);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okvir(QStringLiteral("Konfiguraicije - profili korisnika"), grdOpcijeVrk));
    l->addLayout(gore, 2);
    // The profile grid takes whatever height is left.
    l->addLayout(dole, 1);
    l->addLayout(dugmad);

    connect(chkFilter, &QCheckBox::clicked, this, &frmIniVrkSys::chkFilter_Click);
    connect(cmdDodaj, &QPushButton::clicked, this, &frmIniVrkSys::cmdDodaj_Click);
    connect(cmdUpis, &QPushButton::clicked, this, &frmIniVrkSys::cmdUpis_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmIniVrkSys::cmdCancel_Click);
    MojModul::PostaviFontForme(this);
}

frmIniVrkSys::~frmIniVrkSys()
{
    zatvori();
}

void frmIniVrkSys::Prikaz(const QString& konfiguracija)
{
    if (!vrk::app::prava().PravoSuperuser) {
        vrk::showMessage(QStringLiteral("Podešavanje programa može otvoriti samo administrator programa."),
                         vrk::MsgCritical);
        return;
    }
    frmLogin prompt(this);
    prompt.LoginHash(vrk::app::lozinkaPodesavanjaHash());
    if (!prompt.OK)
        return;
    if (!Ucitaj(konfiguracija))
        return;
    exec();
    zatvori();
}

bool frmIniVrkSys::Ucitaj(const QString& konfiguracija)
{
    using vrk::ado::CursorType;
    using vrk::ado::LockType;
    m_profil = konfiguracija;
    MojModul::OtvoriSistemskuBazu();
    vrk::ado::Connection* con = vrk::db::runState().conSisBaza;
    if (!con || !con->ensureOpen()) {
        vrk::showMessage(QStringLiteral("Nije moguće otvoriti sistemsku bazu podataka (VrkSys)"), vrk::MsgCritical,
                         QStringLiteral("Greška u pristupu podacima"));
        return false;
    }
    m_rsKonfiguracije = std::make_unique<vrk::ado::Recordset>();
    if (!m_rsKonfiguracije->open(QStringLiteral("SELECT * FROM OpcijeVrk ORDER BY Konfiguracija"), *con,
                                 CursorType::Static, LockType::Optimistic))
        return false;
    m_mKonfiguracije = std::make_unique<vrk::ado::RecordsetModel>(m_rsKonfiguracije.get());
    grdOpcijeVrk->setModel(m_mKonfiguracije.get());

    m_rsIni = std::make_unique<vrk::ado::Recordset>();
    if (!m_rsIni->open(QStringLiteral("SELECT * FROM Ini WHERE Konfiguracija = 'vrk' "
                                      "ORDER BY Konfiguracija, Sekcija, Kljuc"),
                       *con, CursorType::Static, LockType::Optimistic))
        return false;
    m_mIni = std::make_unique<vrk::ado::RecordsetModel>(m_rsIni.get());
    grdVrk->setModel(m_mIni.get());
    if (grdVrk->columnCount() > 0)
        grdVrk->column(0)->setVisible(false);
    auto& alat = MojModulGrid::cGrid();
    alat = GridAlat::napravi();
    if (alat) {
        alat->setRsGrid(m_rsIni.get());
        alat->setGrdTabela(grdVrk);
    }

    m_rsProfil = std::make_unique<vrk::ado::Recordset>();
    if (!m_rsProfil->open(QStringLiteral("SELECT * FROM Ini WHERE Konfiguracija = ? "
                                         "ORDER BY Konfiguracija, Sekcija, Kljuc"),
                          *con, CursorType::Static, LockType::Optimistic, {m_profil}))
        return false;
    m_mProfil = std::make_unique<vrk::ado::RecordsetModel>(m_rsProfil.get());
    grdProfil->setModel(m_mProfil.get());
    if (grdProfil->columnCount() > 0)
        grdProfil->column(0)->setVisible(false);
    grdProfil->show();
    lblProfil->show();
    cmdDodaj->show();
    connect(m_rsIni.get(), &vrk::ado::Recordset::moveComplete, this, &frmIniVrkSys::rsIni_MoveComplete);
    rsIni_MoveComplete();
    return true;
}

void frmIniVrkSys::rsIni_MoveComplete()
{
    if (!m_rsProfil || !m_rsProfil->isOpen() || !m_rsIni)
        return;
    // The view is chosen here from the rows' own values: a key or section
    // with an apostrophe is a value like any other.
    vrk::ado::Bookmarks vidljivi;
    const bool izvanRedova = m_rsIni->bof() || m_rsIni->eof();
    const QVariant sekcija = izvanRedova ? QVariant() : m_rsIni->value(QStringLiteral("Sekcija"));
    const QVariant kljuc = izvanRedova ? QVariant() : m_rsIni->value(QStringLiteral("Kljuc"));
    if (!izvanRedova) {
        m_rsProfil->clearFilter();
        const int n = int(m_rsProfil->recordCount());
        for (int i = 0; i < n; ++i) {
            const vrk::ado::Bookmark b = m_rsProfil->bookmarkAt(i);
            const int cKonf = m_rsProfil->fields().indexOf(QStringLiteral("Konfiguracija"));
            const int cSek = m_rsProfil->fields().indexOf(QStringLiteral("Sekcija"));
            const int cKlj = m_rsProfil->fields().indexOf(QStringLiteral("Kljuc"));
            if (isto(m_rsProfil->valueAt(i, cKonf), QStringLiteral("vrk")))
                continue;
            if (chkFilter->isChecked()
                && (!isto(m_rsProfil->valueAt(i, cSek), sekcija) || !isto(m_rsProfil->valueAt(i, cKlj), kljuc)))
                continue;
            vidljivi << b;
        }
    }
    if (!m_rsProfil->setFilter(vidljivi)) {
        MojModul::PrijaviGresku(QStringLiteral("rsIni.MoveComplete"), m_rsProfil->lastError().number,
                                QStringLiteral("Greška kod filtriranja: ") + m_rsProfil->lastError().description,
                                false, true, vrk::db::runState().conSisBaza);
    }
}

void frmIniVrkSys::chkFilter_Click()
{
    if (!chkFilter->isChecked() && m_rsProfil && m_rsProfil->isOpen())
        m_rsProfil->clearFilter();
}

void frmIniVrkSys::cmdDodaj_Click()
{
    if (!m_rsProfil || !m_rsProfil->isOpen() || m_rsProfil->recordCount() > 0 || !m_rsIni || m_rsIni->bof()
        || m_rsIni->eof())
        return;
    const QVariant sekcija = m_rsIni->value(QStringLiteral("Sekcija"));
    const QVariant kljuc = m_rsIni->value(QStringLiteral("Kljuc"));
    const QVariant vrednost = m_rsIni->value(QStringLiteral("Vrednost"));
    const bool ok = m_rsProfil->addNew() && m_rsProfil->setValue(QStringLiteral("Konfiguracija"), m_profil)
                    && m_rsProfil->setValue(QStringLiteral("Sekcija"), sekcija)
                    && m_rsProfil->setValue(QStringLiteral("Kljuc"), kljuc)
                    && m_rsProfil->setValue(QStringLiteral("Vrednost"), vrednost) && m_rsProfil->update();
    if (!ok) {
        const QString tekst = m_rsProfil->lastError().description;
        m_rsProfil->cancelUpdate();
        MojModul::PrijaviGresku(QStringLiteral("IniVrkSys.Dodaj"), m_rsProfil->lastError().number,
                                QStringLiteral("Greška kod upisa u profil: ") + tekst, false, true,
                                vrk::db::runState().conSisBaza);
        return;
    }
    // The running program reads the table again.
    vrk::app::resetIniTableCache();
    rsIni_MoveComplete();
}

bool frmIniVrkSys::zavrsi(bool sacuvaj)
{
    using vrk::ado::EditMode;
    for (auto [grid, rs] : {std::pair{grdVrk, m_rsIni.get()}, std::pair{grdProfil, m_rsProfil.get()}}) {
        if (!rs || !rs->isOpen())
            continue;
        if (sacuvaj) {
            if (!grid->commitRow())
                return false;
            if (rs->editMode() != EditMode::None && !rs->update())
                return false;
            if (rs->pendingCount() > 0 && !rs->updateBatch())
                return false;
        } else {
            grid->cancelEdit();
            if (rs->pendingCount() > 0)
                rs->cancelBatch();
            if (rs->editMode() != EditMode::None)
                rs->cancelUpdate();
        }
    }
    return true;
}

void frmIniVrkSys::cmdUpis_Click()
{
    if (!zavrsi(true)) {
        const vrk::ado::Recordset* rs = m_rsIni && m_rsIni->lastError().isError() ? m_rsIni.get() : m_rsProfil.get();
        MojModul::PrijaviGresku(QStringLiteral("frmIniVrkSys.Upis"), rs ? rs->lastError().number : 0,
                                rs ? rs->lastError().description : QString(), true, true);
        return;
    }
    vrk::app::resetIniTableCache();
    accept();
}

void frmIniVrkSys::cmdCancel_Click()
{
    if (!zavrsi(false)) {
        MojModul::PrijaviGresku(QStringLiteral("frmIniVrkSys.Cancel"), 0, QString(), true, true);
        return;
    }
    reject();
}

void frmIniVrkSys::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmIniVrkSys::zatvori()
{
    auto& alat = MojModulGrid::cGrid();
    if (alat && alat->grdTabela() == grdVrk) {
        alat->setGrdTabela(nullptr);
        alat.reset();
    }
    for (vrk::DataGrid* g : {grdOpcijeVrk, grdVrk, grdProfil})
        g->setModel(nullptr);
    m_mKonfiguracije.reset();
    m_mIni.reset();
    m_mProfil.reset();
    MojModul::ZatvoriRecordset(m_rsProfil);
    MojModul::ZatvoriRecordset(m_rsIni);
    MojModul::ZatvoriRecordset(m_rsKonfiguracije);
    MojModul::ZatvoriKonekciju(vrk::db::runState().conSisBaza);
}
