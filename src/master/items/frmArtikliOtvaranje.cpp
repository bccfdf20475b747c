// Opening, loading, resizing, keys and closing of the item master form.
#include "master/items/frmArtikli.h"

#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "core/settings/Opcije.h"
#include "core/launch/RunControls.h"
#include "db/ConnectionHelpers.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/items/ArtikliPodaci.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>

namespace vrk::master {

using ado::Recordset;

namespace {

const QString kArtikli = QStringLiteral("Artikli");

// The text of zero in a number format ("#,##0.00" shows as "0.00").
QString formatNule(const QString& format)
{
    if (format.isEmpty())
        return QStringLiteral("0.00");
    const int tacka = format.indexOf(u'.');
    return tacka < 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(int(format.size()) - tacka - 1, u'0');
}

} // namespace

frmArtikli::~frmArtikli()
{
    zatvoriSve();
}

void frmArtikli::Prikaz(const QString& sArtikal, Recordset* rsArt)
{
    if (!ucitaj(sArtikal, rsArt))
        return;
    exec();
}

bool frmArtikli::ucitaj(const QString& sArtikal, Recordset* rsArt)
{
    m_con = db::runState().conBaza;
    if (!m_con || !m_con->ensureOpen())
        return false;

    // Steps 1-9: what the item table has decides what the form shows.
    QStringList kolone;
    if (rsArt && rsArt->isOpen()) {
        for (int i = 0; i < rsArt->fieldCount(); ++i)
            kolone << rsArt->field(i).name();
    } else {
        kolone = db::catalogColumns(*m_con, kArtikli);
    }
    auto ima = [&kolone](const char* kolona) { return MojModul::PostojiPolje(kolone, QLatin1String(kolona)); };
    bImaTipPr = ima("TipPr");
    Form_Load();
    if (ima("HladId")) {
        prikazi({QStringLiteral("lblHladId")}, true);
        if (cboHladnjenje->count() == 0) {
            cboHladnjenje->addItems(artikli::ugradjeniRezimiHladjenja());
            cboHladnjenje->setCurrentIndex(artikli::kPodrazumevaniRezimHladjenja);
        }
        cboHladnjenje->show();
    } else {
        prikazi({QStringLiteral("lblHladId"), QStringLiteral("cboHladnjenje")}, false);
    }
    prikazi({QStringLiteral("txtAkciza"), QStringLiteral("lblAkciza")}, ima("Akciza"));
    const bool lot = ima("Lot");
    prikazi({QStringLiteral("txtLot"), QStringLiteral("lblLot")}, lot);
    if (!lot)
        txt(QStringLiteral("txtLot"))->setProperty("DataField", QVariant());
    // Columns an older table lacks leave their boxes unbound, so binding
    // never fails on them.
    for (QWidget* w : std::as_const(m_kontrole)) {
        const QString kolona = w->property("DataField").toString();
        if (!kolona.isEmpty() && !MojModul::PostojiPolje(kolone, kolona))
            w->setProperty("DataField", QVariant());
    }
    bImaPodgrupu = ima("Podgrupa");
    bButik = app::opcije().Butik;
    PrikaziButik();
    mnuEx.value(5)->setVisible(app::opcije().OpcijaPluva);
    prikazi({QStringLiteral("fraKanal"), QStringLiteral("txtArt_10"), QStringLiteral("lblKanal_0"),
             QStringLiteral("lblKanal_1"), QStringLiteral("lblLabels_16"), QStringLiteral("txtCena_12"),
             QStringLiteral("Label5_13")},
            app::opcije().OpcijaOmra);
    if (!bImaPodgrupu)
        prikazi({QStringLiteral("txtPodgrupa"), QStringLiteral("cboPodgrupa"), QStringLiteral("Label1_1")}, false);

    // Step 13: the code argument.
    m_barkodNovog.clear();
    if (sArtikal.isEmpty()) {
        sTrazeniArtikal = QStringLiteral("00000");
    } else if (sArtikal == QLatin1String("+++")) {
        sTrazeniArtikal.clear();
    } else if (sArtikal.startsWith(u'+') && sArtikal.size() > 7) {
        sTrazeniArtikal.clear();
        m_barkodNovog = sArtikal.mid(1);
    } else {
        sTrazeniArtikal = sArtikal;
    }
    const app::PravaKorisnika& prava = app::prava();
    mnuCenovnik0->menuAction()->setEnabled(prava.PravoSuperuser || app::imaPravo(QStringLiteral("CeneVP"), 3));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const app::Opcije& o = app::opcije();
    txt(QStringLiteral("txtCena_0"))->setProperty("DataFormat", formatNule(o.FormatPrCena));
    txt(QStringLiteral("txtCena_1"))->setProperty("DataFormat", formatNule(o.FormatPrCena));
    txt(QStringLiteral("txtCena_5"))->setProperty("DataFormat", QStringLiteral("0.00"));
    txt(QStringLiteral("txtAkciza"))->setProperty("DataFormat", QStringLiteral("0.000"));
    PodesiGrid();

    // Steps 18-19: the shared objects and the item list.
    if (!cPartner())
        napraviCPartner();
    if (!cArtikal()) {
        napraviCArtikal();
        QCoreApplication::processEvents();
    }
    if (rsArt) {
        rsArt->setSort(QString());
        if (!rsArt->isOpen())
            rsArt->open();
        m_vlastiti = rsArt->clone();
        rs0 = m_vlastiti.get();
        bSopstveniRs = false;
    } else if (cArtikal() && cArtikal()->Recordset()) {
        // The shared item object's own rows, through a view of this window:
        // what is saved here is in the shared list at once, and the window
        // keeps its rows when another window frees the shared object (a
        // connection made again, another database) or reopens its list.
        Recordset* deljena = cArtikal()->Recordset();
        if (!deljena->isOpen())
            deljena->open();
        deljena->setSort(QString());
        if (deljena->isOpen())
            m_vlastiti = deljena->clone();
        rs0 = m_vlastiti.get();
        bSopstveniRs = true;
    } else {
        // The first rows show at once; the rest arrive while the user looks.
        m_vlastiti = std::make_unique<Recordset>();
        m_vlastiti->setUpdateResync(15);
        if (!m_vlastiti->openAsync(QStringLiteral("SELECT * FROM Artikli ORDER BY Artikal"), *m_con,
                                   ado::LockType::BatchOptimistic)) {
            QApplication::restoreOverrideCursor();
            MojModul::PrikaziPoruku(m_vlastiti->lastError().description, MsgCritical, windowTitle());
            m_vlastiti.reset();
            return false;
        }
        rs0 = m_vlastiti.get();
        bSopstveniRs = true;
        // The first chunk decides whether the table is empty and shows the
        // first item; an item sought by code needs the whole list.
        const bool trazi = !sTrazeniArtikal.isEmpty() && sTrazeniArtikal != QLatin1String("00000");
        while (rs0->isFetching() && (trazi || rs0->recordCount() == 0))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!rs0 || !rs0->isOpen()) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    // Ids come from the table counter; the template's Sifra is a plain column.
    bSifraAutoBroj = false;

    prikazi({QStringLiteral("txtCena_5"), QStringLiteral("lblMPCena")}, o.MPCena);
    prikazi({QStringLiteral("txtCena_1"), QStringLiteral("txtCena_2")}, prava.PravoNabavneCene);
    txt(QStringLiteral("txtSifra"))->setProperty("Mask", app::konfiguracija().MaskaArtikalOpcija);
    if (!app::konfiguracija().MaskaArtikalOpcija.isEmpty())
        txt(QStringLiteral("txtSifra"))->setMaxLength(int(app::konfiguracija().MaskaArtikalOpcija.size()));
    bImaStatus = MojModul::PostojiPolje(rs0, QStringLiteral("Status"));
    // The grid is bound when its page is chosen: the form opens on the
    // detail page, and a grid let go while a new item is pending would
    // store that item.
    if (rs0->recordCount() == 0 && !rs0->isFetching())
        sTrazeniArtikal.clear();

    // Step 28: rights.
    if (prava.PravoSuperuser) {
        bPravo4 = bPravo3 = bPravo2 = true;
        cmdStanje->show();
    } else {
        bPravo4 = app::imaPravo(kArtikli, 4);
        bPravo3 = app::imaPravo(kArtikli, 3);
        bPravo2 = app::imaPravo(kArtikli, 2);
        cmdStanje->setVisible(prava.PravoCeneRobno && bPravo4);
    }
    Navigator->setPermissions(bPravo4, bPravo3, bPravo2);
    Navigator->setAllowPrint(true);
    Navigator->setActive(true);
    Navigator->setKeyColumn(QStringLiteral("Artikal"));
    connect(rs0, &Recordset::moveComplete, this, &frmArtikli::rs0_MoveComplete);
    Navigator->setRecordset(rs0);
    for (const char* ime : {"lblKnjigaOpis_0", "lblKnjigaOpis_1"})
        lbl(QLatin1String(ime))->clear();

    // Step 30: a new item, or the item sought.
    bool nadjen = false;
    if (sTrazeniArtikal.isEmpty()) {
        Navigator->doAction(RecordNavigator::AddNew);
        if (!m_barkodNovog.isEmpty()) {
            postavi(QStringLiteral("Barkod"), m_barkodNovog);
            Navigator->showCurrentRow();
        }
    } else if (sTrazeniArtikal != QLatin1String("00000")) {
        // By value: an apostrophe in a code is part of the code.
        const QVariant trazeni = sTrazeniArtikal;
        const int kolona = rs0->field(QStringLiteral("Artikal")).index();
        for (qint64 i = 0; i < rs0->recordCount() && !nadjen; ++i)
            nadjen = rs0->valueAt(i, kolona).toString() == trazeni.toString() && rs0->setAbsolutePosition(i + 1);
        if (!nadjen && rs0->recordCount() > 0)
            rs0->moveFirst();
    }
    prikazi({QStringLiteral("cmdTrazi_0"), QStringLiteral("txtBarkod"), QStringLiteral("lblBarkod"),
             QStringLiteral("lblBarkod0"), QStringLiteral("Barcod1")},
            app::konfiguracija().Barkod);
    const bool brend = !txt(QStringLiteral("txtBrendID"))->property("DataField").toString().isEmpty();
    prikazi({QStringLiteral("txtBrendID"), QStringLiteral("cboBrend"), QStringLiteral("lblBrend"),
             QStringLiteral("txtSezonaID"), QStringLiteral("cboSezona"), QStringLiteral("lblSezona"),
             QStringLiteral("txtKolekcijaID"), QStringLiteral("cboKolekcija"), QStringLiteral("lblKolekcija")},
            brend);
    if (!app::prekidaci().Supermarket) {
        for (QWidget* w : std::as_const(m_kontrole))
            if (w->property("Tag").toString() == QLatin1String("pos"))
                w->hide();
        prikazi({QStringLiteral("txtPLU"), QStringLiteral("lblPLU"), QStringLiteral("txtPluFp"), QStringLiteral("lblPluFp"),
                 QStringLiteral("cmdTrazi_1"), QStringLiteral("cmdExtra")},
                false);
        mnuArtikal->menuAction()->setEnabled(false);
    }
    QApplication::restoreOverrideCursor();

    // Step 35: the form opens on the new item, the item sought or the first.
    if (!bNoviArtikal && rs0->recordCount() > 0) {
        if (!bSopstveniRs)
            rs0->move(0);
        else if (!nadjen && rs0->editMode() == ado::EditMode::None)
            rs0->moveFirst();
        else
            rs0_MoveComplete();
    }
    osveziStanjeKontrola();
    m_ucitan = true;
    izaberiTab(1);
    return true;
}

void frmArtikli::Form_Load()
{
    PuniTarife();
    PuniListe();
    MojModul::PostaviFontForme(this);
    iSifarnik = 0;
    const QString s = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"));
    if (s.isEmpty()) {
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Omra"), QStringLiteral("Sifarnik"),
                              QStringLiteral("1"));
    } else {
        bool ok = false;
        const double d = s.trimmed().toDouble(&ok);
        iSifarnik = ok ? int(qRound64(d)) : 0;
    }
}

// The chosen page shows; the grid holds the list only while its page does.
void frmArtikli::izaberiTab(int tab)
{
    if (tab < 0 || tab > 2)
        return;
    if (tbsOpcije->currentIndex() != tab) {
        tbsOpcije->setCurrentIndex(tab);   // comes back here
        return;
    }
    // A page that needs more room grows the window: that resize is the
    // page's own, not the user's, and must not bring the details back.
    const bool biraTab = m_biraTab;
    m_biraTab = true;
    for (int i = 0; i < 3; ++i) {
        picOkvir[i]->setVisible(i == tab);
        picOkvir[i]->setEnabled(i == tab);
    }
    if (tab == 0 && rs0) {
        if (!m_model)
            m_model = std::make_unique<ado::RecordsetModel>(rs0);
        m_grid->setModel(m_model.get());
    } else if (tab == 1) {
        m_grid->setModel(nullptr);
    }
    m_biraTab = biraTab;
}

void frmArtikli::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (isMinimized() || !m_ucitan || m_biraTab)
        return;
    izaberiTab(1);
}

bool frmArtikli::event(QEvent* e)
{
    // The boxes reach the row only when it is saved, so an item being changed
    // has no edit pending in the recordset yet: entry mode on a row counts.
    if (e->type() == QEvent::WindowActivate && Navigator && Navigator->formMode() == 0 && rs0 && rs0->isOpen()
        && (rs0->editMode() != ado::EditMode::None || naRedu()))
        txt(QStringLiteral("txtTip_0"))->setFocus();
    return QDialog::event(e);
}

void frmArtikli::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_PageDown:
        if (Navigator->isVisible())
            Navigator->setFocus();
        return;
    case Qt::Key_F4:
        if (Navigator->formMode() == 0 && cPartner())
            cPartner()->Trazi(QString());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool frmArtikli::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_PageDown || k->key() == Qt::Key_F4 || k->key() == Qt::Key_Return
            || k->key() == Qt::Key_Enter) {
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::FocusIn && (o->objectName() == QLatin1String("txtTip_0") || o->objectName() == QLatin1String("txtTip_1")))
        txtTip_GotFocus(o->objectName().right(1).toInt());
    return QDialog::eventFilter(o, e);
}

bool frmArtikli::Form_QueryUnload()
{
    if (app::statusPanel())
        app::statusPanel()->setText(QString());
    if (m_kodZatvara || !Navigator || Navigator->formMode() == 1)
        return true;
    QApplication::beep();
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Morate zaključiti unos (snimite izmene ili odustanite od izmena).  Hoćete li ipak da izadjete iz "
                       "ove maske"),
        MsgYesNo | MsgQuestion | MsgDefaultButton2, windowTitle());
    if (odgovor != MsgYes) {
        Navigator->setFocus();
        return false;
    }
    return true;
}

void frmArtikli::closeEvent(QCloseEvent* e)
{
    if (!m_zatvoren && !Form_QueryUnload()) {
        e->ignore();
        return;
    }
    zatvoriSve();
    QDialog::closeEvent(e);
}

// Esc and the dialog's own endings close the way the window's close does.
void frmArtikli::done(int r)
{
    if (!m_zatvoren) {
        if (!Form_QueryUnload())
            return;
        zatvoriSve();
    }
    QDialog::done(r);
}

// Every step runs even when one before it failed: the pending entry is
// dropped, the lists closed and the shared item object brought up to date.
void frmArtikli::zatvoriSve()
{
    if (m_zatvoren)
        return;
    m_zatvoren = true;
    m_zadnji.clear();
    if (m_grid)
        m_grid->setModel(nullptr);
    m_model.reset();
    if (rs0 && rs0->isOpen()) {
        disconnect(rs0, nullptr, this, nullptr);
        if (Navigator)
            Navigator->setRecordset(nullptr);
        if (rs0->editMode() != ado::EditMode::None)
            rs0->cancelUpdate();
        if (!rs0->bof() && !rs0->eof())
            m_zadnji = rs0->value(QStringLiteral("Artikal")).toString();
        if (bSopstveniRs) {
            rs0->cancelFetch();
            rs0->close();
        }
    }
    m_vlastiti.reset();
    rs0 = nullptr;
    MojModul::ZatvoriRecordset(rsKategorije);
    MojModul::ZatvoriRecordset(rsPartneri);
    MojModul::ZatvoriRecordset(rsProvera);
    MojModul::ZatvoriRecordset(rsProvera2);
    MojModul::ZatvoriRecordset(m_izbor);
    clsArtikal* a = cArtikal();
    if (!a)
        return;
    if (bSopstveniRs) {
        if (bIzmenjeno) {
            bIzmenjeno = false;
            a->Refresh();
        }
        if (!m_zadnji.isEmpty())
            a->setArtikal(m_zadnji);
    } else if (!m_zadnji.isEmpty() && a->Artikal() != m_zadnji) {
        a->setArtikal(m_zadnji);
    }
}

} // namespace vrk::master
