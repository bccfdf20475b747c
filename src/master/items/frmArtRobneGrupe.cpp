#include "master/items/frmArtRobneGrupe.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "db/RunState.h"
#include "platform/widgets/Twips.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

QIcon ikona(const QWidget* w, const QString& kljuc)
{
    static const QHash<QString, QStyle::StandardPixmap> mapa = {
        {QStringLiteral("explorer"), QStyle::SP_ComputerIcon},
        {QStringLiteral("fldrClosed"), QStyle::SP_DirClosedIcon},
        {QStringLiteral("fldrOpen"), QStyle::SP_DirOpenIcon},
        {QStringLiteral("genericMedium"), QStyle::SP_FileIcon},
        {QStringLiteral("genericSmall"), QStyle::SP_FileIcon},
    };
    return w->style()->standardIcon(mapa.value(kljuc, QStyle::SP_FileIcon));
}

QTreeWidget* lista(QWidget* roditelj, const QString& ime, const QList<QPair<QString, int>>& kolone)
{
    auto* l = new QTreeWidget(roditelj);
    l->setObjectName(ime);
    l->setRootIsDecorated(false);
    l->setColumnCount(int(kolone.size()));
    QStringList naslovi;
    for (const auto& k : kolone)
        naslovi << k.first;
    l->setHeaderLabels(naslovi);
    for (int i = 0; i < kolone.size(); ++i)
        l->setColumnWidth(i, twipsToPixelsX(kolone.at(i).second));
    return l;
}

const int kUloga = Qt::UserRole + 1;

} // namespace

PodgrupeExplorer::PodgrupeExplorer(bool noveGrupe, QWidget* parent) : QDialog(parent), m_nove(noveGrupe)
{
    setWindowTitle(QStringLiteral("Explorer podgrupa artikala"));
    resize(800, 560);
    napraviKontrole();
}

void PodgrupeExplorer::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    auto* vrh = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("Podgrupe"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* kraj = new QPushButton(QStringLiteral("Izlaz"), this);
    kraj->setObjectName(QStringLiteral("cmdKraj"));
    vrh->addWidget(label1, 1);
    vrh->addWidget(kraj);
    glavni->addLayout(vrh);
    auto* linija = new QFrame(this);
    linija->setObjectName(QStringLiteral("lnLine1"));
    linija->setFrameShape(QFrame::HLine);
    linija->setFrameShadow(QFrame::Sunken);
    glavni->addWidget(linija);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("imgSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(m_splitter);
    m_tree->setObjectName(QStringLiteral("tvTreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* desno = new QWidget(m_splitter);
    auto* dl = new QVBoxLayout(desno);
    dl->setContentsMargins(0, 0, 0, 0);
    m_lblPath = new QLabel(QStringLiteral("Detalji"), desno);
    m_lblPath->setObjectName(QStringLiteral("lblPath"));
    QList<QPair<QString, int>> kolone;
    if (!m_nove)
        kolone << qMakePair(QStringLiteral("Brend"), 840);
    kolone << qMakePair(QStringLiteral("Grupa"), 840) << qMakePair(QStringLiteral("Podgrupa"), 1080)
           << qMakePair(QStringLiteral("Naziv"), 3280);
    m_lista = lista(desno, QStringLiteral("lvListView"), kolone);
    m_artikli = lista(desno, QStringLiteral("lvArtikli"),
                      {qMakePair(QStringLiteral("Artikal"), 1080), qMakePair(QStringLiteral("Naziv"), 4000),
                       qMakePair(QStringLiteral("Pakovanje"), 960)});
    m_artikli->setVisible(false);
    dl->addWidget(m_lblPath);
    dl->addWidget(m_lista, 1);
    dl->addWidget(m_artikli, 1);
    m_splitter->addWidget(m_tree);
    m_splitter->addWidget(desno);
    m_splitter->setStretchFactor(1, 1);
    glavni->addWidget(m_splitter, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbStatusBar"));
    m_status->setSizeGripEnabled(false);
    glavni->addWidget(m_status);

    m_meni = new QMenu(QStringLiteral("Unos"), this);
    m_meni->setObjectName(QStringLiteral("mnuUnos0"));
    QAction* unos = m_meni->addAction(QStringLiteral("Unos podgrupe"));
    unos->setObjectName(QStringLiteral("mnuUnosPodgr"));
    connect(unos, &QAction::triggered, this, [this] { UnosPodgrupe(); });
    if (m_nove) {
        m_meni->addSeparator();
        QAction* l = m_meni->addAction(QStringLiteral("Pregled Robnih Grupa"));
        l->setObjectName(QStringLiteral("mnuRobneGrupeLista"));
        connect(l, &QAction::triggered, this,
                [] { app::otvoriFormu(QStringLiteral("frmArtRobneGrupeLista"), {}, true); });
    }

    connect(kraj, &QPushButton::clicked, this, &QDialog::hide);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* c) { IzaberiCvor(c); });
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_meni->popup(m_tree->viewport()->mapToGlobal(p)); });
    connect(m_lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* r) {
        // Only a click the user makes in the list, not a selection made by code.
        if (m_lista->hasFocus() || QApplication::focusWidget() == nullptr)
            PrikaziArtikle(r);
    });
    connect(m_splitter, &QSplitter::splitterMoved, this, [this](int pos, int) {
        PomeriSplitter(pixelsToTwipsX(pos));
    });
}

void PodgrupeExplorer::PostaviZauzet(bool ukljuci)
{
    const int pre = m_zauzet;
    m_zauzet = ukljuci ? m_zauzet + 1 : std::max(0, m_zauzet - 1);
    if (pre == 0 && m_zauzet > 0)
        setCursor(Qt::WaitCursor);
    else if (pre > 0 && m_zauzet == 0)
        unsetCursor();
}

void PodgrupeExplorer::Ucitaj()
{
    m_tree->clear();
    m_redovi.clear();
    ado::Connection* con = db::runState().conBaza;
    PostaviZauzet(true);
    QList<CvorPodgrupe> cvorovi;
    // A read error ends the build where it stands, without a message: the
    // window shows what was built.
    bool ok = con && (m_nove ? PodgrupeStablo::CvoroviGrupa(*con, cvorovi) : PodgrupeStablo::CvoroviBrendova(*con, cvorovi));
    QHash<QString, QTreeWidgetItem*> poKljucu;
    for (const CvorPodgrupe& c : cvorovi) {
        QTreeWidgetItem* roditelj = poKljucu.value(c.roditelj);
        auto* n = roditelj ? new QTreeWidgetItem(roditelj) : new QTreeWidgetItem(m_tree);
        n->setText(0, c.tekst);
        n->setData(0, kUloga, c.kljuc);
        n->setIcon(0, ikona(this, c.slika));
        poKljucu.insert(c.kljuc, n);
    }
    if (ok && m_tree->topLevelItemCount() > 0) {
        ok = m_nove ? PodgrupeStablo::RedoviGrupa(*con, m_redovi) : PodgrupeStablo::RedoviBrendova(*con, m_redovi);
        QTreeWidgetItem* prvi = m_tree->topLevelItem(0);
        m_tree->setCurrentItem(prvi);
        m_tree->scrollToItem(prvi);
        IzaberiCvor(prvi);
    }
    PostaviZauzet(false);
    QCoreApplication::processEvents();
}

QString PodgrupeExplorer::punaPutanja(QTreeWidgetItem* cvor) const
{
    QStringList delovi;
    for (QTreeWidgetItem* c = cvor; c; c = c->parent())
        delovi.prepend(c->text(0));
    return delovi.join(QLatin1Char('\\'));
}

QString PodgrupeExplorer::kljucIzabranog() const
{
    QTreeWidgetItem* c = m_tree->currentItem();
    return c ? c->data(0, kUloga).toString() : QString();
}

void PodgrupeExplorer::IzaberiCvor(QTreeWidgetItem* cvor)
{
    if (!cvor)
        return;
    PostaviZauzet(true);
    m_lblPath->setText(punaPutanja(cvor));
    cvor->sortChildren(0, Qt::AscendingOrder);
    cvor->setExpanded(true);
    m_lista->clear();
    const QString kljuc = cvor->data(0, kUloga).toString();
    const QList<RedPodgrupe> redovi =
        m_nove ? PodgrupeStablo::FiltrirajGrupe(m_redovi, kljuc) : PodgrupeStablo::FiltrirajBrendove(m_redovi, kljuc);
    for (const RedPodgrupe& r : redovi) {
        QStringList kolone;
        if (!m_nove)
            kolone << r.brend;
        kolone << r.grupa << r.podgrupa << r.naziv;
        auto* red = new QTreeWidgetItem(m_lista, kolone);
        red->setIcon(0, ikona(this, QStringLiteral("genericSmall")));
        red->setData(0, kUloga, r.podgrupa);
    }
    m_status->showMessage(QStringLiteral("Selektovana podgrupa ") + kljuc);
    PostaviZauzet(false);
    QCoreApplication::processEvents();
}

void PodgrupeExplorer::PrikaziArtikle(QTreeWidgetItem* red)
{
    m_artikli->clear();
    ado::Connection* con = db::runState().conBaza;
    if (!red || !con)
        return;
    QList<RedArtiklaPodgrupe> artikli;
    PodgrupeStablo::ArtikliPodgrupe(*con, red->data(0, kUloga).toString(), artikli);
    for (const RedArtiklaPodgrupe& a : artikli)
        new QTreeWidgetItem(m_artikli, {a.artikal, a.naziv, QString::number(a.pakovanje)});
    m_artikli->setVisible(true);
}

bool PodgrupeExplorer::Izabrano(QString& sPodgrupa) const
{
    QTreeWidgetItem* r = m_lista->currentItem();
    if (!r || !r->isSelected())
        return false;
    sPodgrupa = r->data(0, kUloga).toString();
    return true;
}

void PodgrupeExplorer::Prikaz(QString* sPodgrupa)
{
    Ucitaj();
    exec();
    if (sPodgrupa)
        Izabrano(*sPodgrupa);
}

int PodgrupeExplorer::polozajSplitera() const
{
    const QList<int> s = m_splitter->sizes();
    return s.isEmpty() ? 0 : pixelsToTwipsX(s.first());
}

void PodgrupeExplorer::SizeControls(int x)
{
    const int sirina = pixelsToTwipsX(width());
    if (x < 1500)
        x = 1500;
    if (x > sirina - 1500)
        x = std::max(1500, sirina - 1500);
    const int levo = twipsToPixelsX(x);
    const QSignalBlocker b(m_splitter);
    m_splitter->setSizes({levo, std::max(0, m_splitter->width() - levo - m_splitter->handleWidth())});
}

void PodgrupeExplorer::PomeriSplitter(int x)
{
    const int sirina = pixelsToTwipsX(width());
    if (x > sirina - 2000)
        x = sirina - 2000;
    if (x < 2000)
        x = 2000;
    SizeControls(x);
}

void PodgrupeExplorer::resizeEvent(QResizeEvent* event)
{
    if (width() < twipsToPixelsX(3000))
        resize(twipsToPixelsX(3000), height());
    QDialog::resizeEvent(event);
    SizeControls(polozajSplitera());
}

frmArtRobneGrupe::frmArtRobneGrupe(QWidget* parent) : PodgrupeExplorer(true, parent)
{
    setObjectName(QStringLiteral("frmArtRobneGrupe"));
    setWindowTitle(QStringLiteral("Pregled robnih grupa artikala"));
}

void frmArtRobneGrupe::UnosPodgrupe()
{
    // No node chosen (an empty tree): nothing to enter under.
    const QString kljuc = kljucIzabranog();
    if (kljuc.isEmpty())
        return;
    app::otvoriFormu(QStringLiteral("frmRobneGrupeUnos"), {kljuc.left(2)}, true);
}

frmArtPodgrupe::frmArtPodgrupe(QWidget* parent) : PodgrupeExplorer(false, parent)
{
    setObjectName(QStringLiteral("frmArtPodgrupe"));
    setWindowTitle(QStringLiteral("Pregled podgrupa artikala"));
}

void frmArtPodgrupe::UnosPodgrupe()
{
    const QString kljuc = kljucIzabranog();
    if (kljuc.isEmpty())
        return;
    app::otvoriFormu(QStringLiteral("frmPodgrupeUnos"),
                     {PodgrupeStablo::BrendKljuca(kljuc), PodgrupeStablo::GrupaKljuca(kljuc)}, true);
}

QString PrikaziPodgrupe(const QString& sPodgrupa)
{
    QString s = sPodgrupa;
    if (PodgrupeStablo::NoveGrupe(app::appState().Godina)) {
        frmArtRobneGrupe f(QApplication::activeWindow());
        f.Prikaz(&s);
    } else {
        frmArtPodgrupe f(QApplication::activeWindow());
        f.Prikaz(&s);
    }
    return s;
}

} // namespace vrk::master
