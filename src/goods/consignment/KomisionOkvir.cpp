#include "goods/consignment/KomisionOkvir.h"

#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/OdbijenUpisStavke.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace vrk::goods {

namespace {

// Twips of the window's layout as pixels of a 96-dpi screen.
int px(int twips)
{
    return twips / 15;
}

} // namespace

KomisionOkvir::KomisionOkvir(const QString& naslov, int brojPolja, QWidget* parent)
    : QWidget(parent), m_rs0(std::make_unique<ado::Recordset>()), m_rs1(std::make_unique<ado::Recordset>()),
      m_brojPolja(brojPolja)
{
    setWindowTitle(naslov);
    setAttribute(Qt::WA_DeleteOnClose);
    m_con = db::runState().conBaza;

    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(px(60), px(60), px(60), px(60));
    Navigator = new RecordNavigator(this);
    // The window puts its own question to a delete.
    Navigator->setAsksBeforeDelete(false);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    m_dugmad = new QHBoxLayout;
    m_dugmad->addWidget(Navigator, 1);
    glavni->addLayout(m_dugmad);

    auto* okvir = new QGroupBox(this);
    okvir->setObjectName(QStringLiteral("Frame1"));
    m_zaglavlje = new QGridLayout(okvir);
    for (int i = 0; i < brojPolja; ++i) {
        txtAsort[i] = new QLineEdit(okvir);
        txtAsort[i]->setObjectName(QStringLiteral("txtAsort_%1").arg(i));
        txtAsort[i]->installEventFilter(this);
    }
    lblNaziv = new QLabel(okvir);
    lblNaziv->setObjectName(QStringLiteral("lblNaziv"));
    glavni->addWidget(okvir);

    grdStavke = new DataGrid(this);
    grdStavke->setObjectName(QStringLiteral("grdStavke"));
    // Lines are entered only while a saved header is browsed.
    grdStavke->setAllowAddNew(false);
    grdStavke->setAllowUpdate(false);
    grdStavke->setAllowDelete(false);
    glavni->addWidget(grdStavke, 1);

    connect(Navigator, &RecordNavigator::beforeAction, this, &KomisionOkvir::pre);
    connect(Navigator, &RecordNavigator::afterAction, this, &KomisionOkvir::posle);
    connect(Navigator, &RecordNavigator::actionError, this, [this](const QString& kod, const QString& opis) {
        // A number taken for the refused header goes back.
        m_upisNovog.reset();
        vrk::showMessage(QStringLiteral("Greska u pristupu podacima ") + kod + QStringLiteral(" ") + opis, MsgOkOnly);
        osveziDugmad();
    });
    connect(m_rs0.get(), &ado::Recordset::moveComplete, this, [this] { rs0_MoveComplete(); });
    connect(grdStavke, &DataGrid::newRowStarted, this, [this] {
        if (m_rs1->isOpen() && m_rs1->editMode() != ado::EditMode::None)
            m_rs1->setValue(kljucStavke(), m_tekuci);
    });
    connect(grdStavke, &DataGrid::beforeColUpdate, this,
            [this](int kolona, const QVariant&, const QVariant& nova, bool* cancel) { sifraUneta(kolona, nova, cancel); });
    connect(grdStavke, &DataGrid::afterColUpdate, this, [this](int kolona) {
        if (kolona == 1)
            grdStavke->postMessage(1);
    });
    connect(grdStavke, &DataGrid::postEvent, this, &KomisionOkvir::poruka);
    connect(grdStavke, &DataGrid::error, this, &KomisionOkvir::greskaStavke);
    MojModul::EnterKaoTab(this);
    // In the lines as well: after the item the cursor goes on to its price.
    MojModul::EnterKaoTabUGridu(this, grdStavke);
}

KomisionOkvir::~KomisionOkvir()
{
    // The window's own handlers are gone by now: closing the data must not reach them.
    m_rs0->disconnect(this);
    m_rs1->disconnect(this);
    Navigator->disconnect(this);
    grdStavke->disconnect(this);
    zatvoriPodatke();
}

void KomisionOkvir::polje(int i, const QString& natpis, const QString& kolona, int red, int kolonaOkvira)
{
    auto* l = new QLabel(natpis, txtAsort[i]->parentWidget());
    l->setObjectName(QStringLiteral("Label_%1").arg(i));
    l->setBuddy(txtAsort[i]);
    txtAsort[i]->setProperty("DataField", kolona);
    m_zaglavlje->addWidget(l, red, kolonaOkvira);
    m_zaglavlje->addWidget(txtAsort[i], red, kolonaOkvira + 1);
}

void KomisionOkvir::postavi()
{
    // In the main window's work area the form stands maximised, as every
    // document form there does: the area is smaller than the screen, and a
    // form moved to the right and sized from the screen reached past it.
    if (qobject_cast<QMdiSubWindow*>(parentWidget()))
        return;
    // A window of its own goes to the top of the screen, a little from its
    // left edge, as high as the screen leaves room for, with its frame.
    const QScreen* ekran = screen();
    if (!ekran)
        return;
    const QRect mesto = ekran->availableGeometry();
    // Placed before it is shown, the window has no frame yet: the frame the
    // window manager gives the window in front is the one it will get.
    QSize okvir = frameGeometry().size() - size();
    if (okvir.isNull())
        if (const QWidget* w = QApplication::activeWindow(); w && w != this)
            okvir = w->frameGeometry().size() - w->size();
    const int visina = mesto.height() - px(360);
    const int x = mesto.left() + std::min(px(1000), std::max(0, mesto.width() - width() - okvir.width()));
    move(x, mesto.top());
    if (visina - okvir.height() > 0)
        resize(width(), visina - okvir.height());
}

void KomisionOkvir::poveziZaglavlja(const QString& kljuc)
{
    Navigator->setActive(true);
    Navigator->setRecordset(m_rs0.get());
    Navigator->setKeyColumn(kljuc);
    Navigator->setFormMode(RecordNavigator::BrowseMode);
    rs0_MoveComplete();
}

void KomisionOkvir::zatvoriPodatke()
{
    m_upisNovog.reset();
    grdStavke->setModel(nullptr);
    m_model1.reset();
    if (m_rs1->isOpen()) {
        if (m_rs1->editMode() != ado::EditMode::None)
            m_rs1->cancelUpdate();
        m_rs1->close();
    }
    Navigator->setRecordset(nullptr);
    if (m_rs0->isOpen()) {
        if (!m_rs0->bof() && !m_rs0->eof() && m_rs0->editMode() != ado::EditMode::None)
            m_rs0->cancelUpdate();
        m_rs0->close();
    }
    m_tekuci = 0;
}

bool KomisionOkvir::naRedu() const
{
    return m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

int KomisionOkvir::brojZaglavlja() const
{
    return naRedu() ? MojModul::NzCeo(m_rs0->value(kljucZaglavlja())) : 0;
}

void KomisionOkvir::rs0_MoveComplete()
{
    lblNaziv->setText(naRedu() ? MojModul::NzTekst(m_rs0->value(QStringLiteral("NazivFirme"))) : QString());
    grdStavke->setModel(nullptr);
    m_model1.reset();
    if (m_rs1->isOpen())
        m_rs1->close();
    m_tekuci = 0;
    // A header being added shows no lines until it is saved.
    if (!naRedu() || m_rs0->editMode() == ado::EditMode::Add) {
        osveziDugmad();
        return;
    }
    m_tekuci = brojZaglavlja();
    QString why;
    if (!otvoriStavke(m_tekuci, why)) {
        MojModul::PrijaviGresku(m_oznakaGreske, 0, why, true, false, m_con);
        osveziDugmad();
        return;
    }
    m_model1 = std::make_unique<ado::RecordsetModel>(m_rs1.get());
    grdStavke->setModel(m_model1.get());
    osveziDugmad();
}

void KomisionOkvir::osveziDugmad()
{
    const bool stavke = Navigator->formMode() == RecordNavigator::BrowseMode && naRedu()
                        && m_rs0->editMode() == ado::EditMode::None && m_rs1->isOpen();
    grdStavke->setAllowAddNew(stavke);
    grdStavke->setAllowUpdate(stavke);
    grdStavke->setAllowDelete(stavke);
}

void KomisionOkvir::pre(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (m_rs0->isOpen() && m_rs0->editMode() == ado::EditMode::Add)
            uzmiBroj();
        break;
    case RecordNavigator::Delete:
        // The header goes here together with its lines, not by the navigator alone.
        Navigator->cancelAction();
        BrisiZaglavlje();
        break;
    default: break;
    }
    preAkcije(akcija);
}

void KomisionOkvir::uzmiBroj()
{
    // The number proposed at "new" may have been taken meanwhile by another
    // workstation: it is taken again under the lock held until the insert.
    m_upisNovog = std::make_unique<ado::Transaction>(*m_con);
    const int broj = m_upisNovog->isActive() && db::lockNumbering(*m_con) ? sledeciBroj() : -1;
    if (broj < 0) {
        const QString razlog = m_con->lastErrorText();
        m_upisNovog.reset();
        Navigator->cancelAction();
        MojModul::PrijaviGresku(objectName(), 0, QStringLiteral("Broj nije dodeljen: ") + razlog, true, true, m_con);
        return;
    }
    m_rs0->setValue(kljucZaglavlja(), broj);
}

void KomisionOkvir::posle(int akcija)
{
    switch (akcija) {
    case RecordNavigator::Save:
        if (m_upisNovog) {
            if (!m_upisNovog->commit())
                MojModul::PrijaviGresku(objectName(), 0, m_con->lastErrorText(), true, true, m_con);
            m_upisNovog.reset();
        }
        rs0_MoveComplete();
        break;
    case RecordNavigator::AddNew:
        if (m_rs0->editMode() == ado::EditMode::Add) {
            const int broj = sledeciBroj();
            if (broj >= 0)
                m_rs0->setValue(kljucZaglavlja(), broj);
        }
        break;
    case RecordNavigator::Cancel:
        m_upisNovog.reset();
        rs0_MoveComplete();
        break;
    default: break;
    }
    posleAkcije(akcija);
    if (akcija == RecordNavigator::AddNew)
        Navigator->showCurrentRow();
    osveziDugmad();
}

void KomisionOkvir::BrisiZaglavlje()
{
    if (!naRedu())
        return;
    if (vrk::showMessage(pitanjeBrisanja(), MsgYesNo | MsgQuestion | MsgDefaultButton2, naslovBrisanja()) != MsgYes)
        return;
    const qint64 mesto = m_rs0->absolutePosition();
    QString why;
    if (!obrisi(brojZaglavlja(), why)) {
        MojModul::PrijaviGresku(objectName(), 0, QStringLiteral("Brisanje nije izvršeno: ") + why, true, true, m_con);
        return;
    }
    ponovoOtvori();
    if (naRedu() || (m_rs0->isOpen() && m_rs0->recordCount() > 0)) {
        m_rs0->setAbsolutePosition(std::clamp<qint64>(mesto, 1, m_rs0->recordCount()));
        Navigator->showCurrentRow();
        rs0_MoveComplete();
    }
}

void KomisionOkvir::sifraUneta(int kolona, const QVariant& nova, bool* cancel)
{
    if (kolona != 1 || m_zamena || nova.typeId() != QMetaType::QString)
        return;
    // The item is typed as its id or as its code; the cell keeps the id.
    const QString tekst = nova.toString().trimmed();
    bool broj = false;
    const qlonglong n = tekst.toLongLong(&broj);
    std::optional<Stavka> s;
    QVariant sifra;
    if (broj) {
        sifra = n;
    } else {
        s = nadjiPoKodu(tekst);
        sifra = s ? s->sifra : 0;
    }
    *cancel = true;
    QAbstractItemModel* m = grdStavke->viewModel();
    const int red = grdStavke->currentRow();
    m_zamena = true;
    const bool upisano = m->setData(m->index(red, 1), sifra, Qt::EditRole);
    m_zamena = false;
    if (!upisano)
        return;
    if (s && m_rs1->editMode() != ado::EditMode::None) {
        m_rs1->setValue(QStringLiteral("NabCena"), QVariant::fromValue(s->nabCena));
        m_rs1->setValue(QStringLiteral("Rabat"), QVariant::fromValue(s->rabat));
    }
    if (!broj && !s)
        fokusNaSifru();
}

void KomisionOkvir::poruka(int broj)
{
    // Only a line still being entered is completed: the message comes twice,
    // and the second finds the line written.
    if (broj != 1 || !m_rs1->isOpen() || m_rs1->bof() || m_rs1->eof() || m_rs1->editMode() == ado::EditMode::None)
        return;
    if (m_rs1->value(kljucStavke()).isNull())
        m_rs1->setValue(kljucStavke(), m_tekuci);
    const qlonglong id = qlonglong(MojModul::NzBroj(m_rs1->value(QStringLiteral("Sifra"))));
    if (const auto s = nadjiPoSifri(id)) {
        if (s->sifra != id)
            m_rs1->setValue(QStringLiteral("Sifra"), s->sifra);
        m_rs1->setValue(QStringLiteral("NabCena"), QVariant::fromValue(s->nabCena));
        m_rs1->setValue(QStringLiteral("Rabat"), QVariant::fromValue(s->rabat));
    } else {
        vrk::showMessage(porukaPogresan(), MsgCritical);
        fokusNaSifru();
    }
    grdStavke->commitRow();
}

void KomisionOkvir::greskaStavke(int broj, bool* prikazi, const QString& sqlState)
{
    if (broj == ado::ErrRowNotLocated) {
        // Another workstation changed or deleted the line meanwhile: not a
        // duplicate; the user is told so and sees the lines as stored.
        *prikazi = false;
        db::prijaviOdbijenUpisStavke(*m_rs1, QStringLiteral("Izmena nije upisana"));
        fokusNaSifru();
        return;
    }
    const bool dupla = broj == 6160 || broj == 2601 || sqlState == QLatin1String("23000")
                       || sqlState == QLatin1String("3022");
    if (!dupla)
        return; // the grid's own message says what was refused
    *prikazi = false;
    vrk::showMessage(QStringLiteral("Dupliranje artikala u asortimanu nije dozvoljeno"), MsgCritical);
    // The refused line is not kept: the item stands in the list once.
    if (m_rs1->isOpen() && m_rs1->editMode() != ado::EditMode::None)
        m_rs1->cancelUpdate();
    fokusNaSifru();
}

void KomisionOkvir::fokusNaSifru()
{
    grdStavke->setFocus();
    grdStavke->setCurrentColumn(1);
}

bool KomisionOkvir::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && Navigator->formMode() == RecordNavigator::EntryMode) {
        const auto razlog = static_cast<QFocusEvent*>(event)->reason();
        for (int i = 0; i < m_brojPolja; ++i) {
            QLineEdit* e = txtAsort[i];
            if (watched != e || e->isReadOnly() || razlog == Qt::PopupFocusReason
                || razlog == Qt::ActiveWindowFocusReason)
                continue;
            if (e->text().trimmed().isEmpty())
                QTimer::singleShot(0, e, [e] { e->setFocus(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KomisionOkvir::closeEvent(QCloseEvent* event)
{
    zatvoriPodatke();
    event->accept();
}

} // namespace vrk::goods
