/*
 * Builds the exchange dialog, fits its buttons to the installation's role and passes what the user
 * entered to the exchange operations. The constructor only creates and wires the controls;
 * pripremi must follow, because it opens the local connection and reads the role. Most buttons
 * take a fresh snapshot from podaci() and give it to a free function, while the receipt over SQL
 * server runs here on m_lokal. m_centar selects both the visible buttons and the kind of web
 * receipt, and m_fleshDisk carries the flash folder from the transport choice to the snapshot.
 */
#include "exchange/central/frmWebSync.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/OpenConnection.h"
#include "core/session/PravaKorisnika.h"
#include "db/ErrorReport.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/SirinaObjekta.h"
#include "db/Vrednosti.h"
#include "db/basItemExist.h"
#include "exchange/central/PrijemSaWeba.h"
#include "exchange/central/RazmenaMarketa.h"
#include "platform/ado/Connection.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/frmStatus.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::exchange::central {

namespace frmwebsync_detail {

QPushButton* dugme(QWidget* roditelj, const char* ime, const QString& natpis)
{
    auto* b = new QPushButton(natpis, roditelj);
    b->setObjectName(QLatin1String(ime));
    // Push buttons in a QDialog are auto-default, so Enter in a text box would press one of them;
    // here Enter is meant to move on like Tab.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* polje(QWidget* roditelj, const QString& ime)
{
    auto* e = new QLineEdit(roditelj);
    e->setObjectName(ime);
    return e;
}

} // namespace frmwebsync_detail

using namespace frmwebsync_detail;

frmWebSync::frmWebSync(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWebSync"));
    setWindowTitle(QStringLiteral("Razmena podataka sa marketima"));

    Frame1 = new QGroupBox(QStringLiteral("Podaci za razmenu"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtObj = polje(Frame1, QStringLiteral("txtObj"));
    txtObj->setMaxLength(db::kSirinaObjekta);
    txtDat = polje(Frame1, QStringLiteral("txtDat"));
    for (int i = 0; i < 2; ++i)
        txtKalk[i] = polje(Frame1, QStringLiteral("txtKalk_%1").arg(i));
    auto* g = new QGridLayout(Frame1);
    const std::pair<const char*, QLineEdit*> redovi[] = {
        {"Objekat", txtObj}, {"Od datuma", txtDat}, {"ili samo od Broja", txtKalk[0]}, {"do broja", txtKalk[1]}};
    int red = 0;
    for (const auto& [natpis, e] : redovi) {
        auto* l = new QLabel(QString::fromUtf8(natpis), Frame1);
        l->setBuddy(e);
        g->addWidget(l, red, 0);
        g->addWidget(e, red++, 1);
    }

    const char* opcije[3] = {"FTP server", "SQL server", "Fleš Disk"};
    auto* prenos = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(opcije[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        prenos->addWidget(Option1[i]);
        // Changing the choice emits toggled twice, once for the button going off and once for the
        // one going on; reacting only to the latter runs izborPrenosa once, with the new state in
        // place.
        connect(Option1[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                izborPrenosa();
        });
    }
    Option1[1]->setToolTip(QStringLiteral("Prenos direktno na centralni server u SQL server bazu"));
    txtFlesh = polje(this, QStringLiteral("txtFlesh"));
    // Checking the button runs izborPrenosa at once, which reads Option1[2] and changes txtFlesh,
    // so both must exist by now.
    Option1[0]->setChecked(true);
    txtFlesh->setEnabled(false);
    cmdPodesiFtp = dugme(this, "cmdPodesiFtp", QStringLiteral("..."));
    cmdPodesiFtp->setToolTip(QStringLiteral("Podešavanje FTP servera"));
    auto* flesh = new QHBoxLayout;
    flesh->addWidget(txtFlesh);
    flesh->addWidget(cmdPodesiFtp);
    chkBoniteti = new QCheckBox(QStringLiteral("Pošalji Bonitetne Kupce"), this);
    chkBoniteti->setObjectName(QStringLiteral("chkBoniteti"));

    cmdArtikli = dugme(this, "cmdArtikli", QStringLiteral("Primi Artikle"));
    cmdSlanjeArt = dugme(this, "cmdSlanjeArt", QStringLiteral("Pošalji Artikle"));
    cmdSlanjeKalk = dugme(this, "cmdSlanjeKalk", QStringLiteral("Pošalji Podatke"));
    cmdPrijemKalk = dugme(this, "cmdPrijemKalk", QStringLiteral("Primi podatke"));
    cmdPrimiLager = dugme(this, "cmdPrimiLager", QStringLiteral("Primi Lager"));
    cmdPrimiProdaju = dugme(this, "cmdPrimiProdaju", QStringLiteral("Primi prodaju iz Marketa"));
    // Stays out of sight until primeniUlogu shows it for the central office or a double click on
    // the form toggles it.
    cmdPrimiProdaju->hide();
    cmdStop = dugme(this, "cmdStop", QStringLiteral("&Izlaz"));
    auto* dugmad = new QGridLayout;
    QPushButton* sva[] = {cmdArtikli, cmdSlanjeArt, cmdSlanjeKalk, cmdPrijemKalk, cmdPrimiLager, cmdPrimiProdaju, cmdStop};
    // Two buttons to a row: index 5 lands in row 2, column 1, and the seventh, index 6, stands
    // alone in row 3, column 0.
    for (int i = 0; i < int(std::size(sva)); ++i)
        dugmad->addWidget(sva[i], i / 2, i % 2);

    auto* v = new QVBoxLayout(this);
    v->addWidget(Frame1);
    v->addLayout(prenos);
    v->addLayout(flesh);
    v->addWidget(chkBoniteti);
    v->addLayout(dugmad);

    connect(cmdArtikli, &QPushButton::clicked, this, [this] { pokreni(primiArtikle); });
    connect(cmdSlanjeArt, &QPushButton::clicked, this, [this] { pokreni(posaljiArtikle); });
    // Not sent through pokreni, because this operation may change the location in the snapshot:
    // "MP" typed in the box comes back as "00" and is shown so.
    connect(cmdSlanjeKalk, &QPushButton::clicked, this, [this] {
        PodaciRazmene p = podaci();
        posaljiPodatke(p);
        txtObj->setText(p.objekat);
    });
    connect(cmdPrijemKalk, &QPushButton::clicked, this, &frmWebSync::cmdPrijemKalk_Click);
    connect(cmdPrimiLager, &QPushButton::clicked, this, [this] { pokreni(primiLager); });
    connect(cmdPrimiProdaju, &QPushButton::clicked, this, &frmWebSync::cmdPrimiProdaju_Click);
    connect(cmdPodesiFtp, &QPushButton::clicked, this, [] { podesiFtp(); });
    connect(cmdStop, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes only from the left button, so the right and middle ones are caught in
    // eventFilter.
    for (QPushButton* b : {cmdPrijemKalk, cmdSlanjeKalk})
        b->installEventFilter(this);

    // txtKalk[1] has no entry: the upper number alone neither clears the date nor decides which
    // buttons are enabled.
    const std::pair<QLineEdit*, void (frmWebSync::*)()> izlasci[] = {{txtFlesh, &frmWebSync::txtFlesh_LostFocus},
                                                                     {txtObj, &frmWebSync::txtObj_LostFocus},
                                                                     {txtDat, &frmWebSync::txtDat_Validate},
                                                                     {txtKalk[0], &frmWebSync::txtKalk_Validate}};
    for (const auto& [e, radnja] : izlasci)
        connect(LeaveCheck::of(e), &LeaveCheck::validate, this, [this, r = radnja](bool*) { (this->*r)(); });

    QWidget* redom[] = {txtObj, txtDat, txtKalk[0], txtKalk[1], Option1[0], Option1[1], Option1[2], txtFlesh,
                        cmdPodesiFtp, chkBoniteti, cmdArtikli, cmdSlanjeArt, cmdSlanjeKalk, cmdPrijemKalk,
                        cmdPrimiLager, cmdPrimiProdaju, cmdStop};
    // Links neighbours only, so 17 widgets give 16 pairs and the last index never runs past the
    // array.
    for (size_t i = 0; i + 1 < std::size(redom); ++i)
        setTabOrder(redom[i], redom[i + 1]);
    MojModul::EnterKaoTab(this);
}

// Defined here and not in the header, since the unique_ptr members need the complete Connection
// and frmStatus types to delete them.
frmWebSync::~frmWebSync() = default;

void frmWebSync::registruj()
{
    // Missing arguments are allowed: value() then gives an invalid QVariant, which becomes an
    // empty string. The form lives on the stack, which works because Prikaz returns only after the
    // dialog closes.
    app::registrujFormu(QStringLiteral("frmWebSync"), [](const QVariantList& a, bool) {
        frmWebSync f(QApplication::activeWindow());
        f.Prikaz(a.value(0).toString(), a.value(1).toString());
        return app::Ishod::ok();
    });
}

void frmWebSync::Prikaz(const QString& sObj, const QString& sKalk)
{
    pripremi(sObj, sKalk);
    exec();
}

void frmWebSync::pripremi(const QString& sObj, const QString& sKalk)
{
    // Loading happens once per form, but both boxes are overwritten on every call, even with empty
    // text.
    if (!m_ucitana)
        Form_Load();
    txtObj->setText(sObj);
    txtKalk[0]->setText(sKalk);
}

void frmWebSync::Form_Load()
{
    m_ucitana = true;
    m_lokal = std::make_unique<ado::Connection>();
    // A failed opening is reported and loading goes on, so the component's operations stay usable;
    // primiSaWeba tries the connection again when it needs it.
    if (!app::openWithCredentials(*m_lokal, db::runState().KonekcijaBaze))
        MojModul::PrijaviGresku(QStringLiteral("frmWebSync.Form_Load"), -2147467259, m_lokal->lastErrorText(), true,
                                true, m_lokal.get());
    m_centar = ulogaIzPodesavanja();
    primeniUlogu();
    // The folder found is only put in the box; m_fleshDisk stays empty until "Fleš Disk" is
    // chosen. With none found that choice is disabled, so the transport cannot be switched to it.
    const QString flesh = basItemExist::NadjiFlesDisk();
    if (!flesh.isEmpty()) {
        txtFlesh->setText(flesh);
    } else {
        Option1[2]->setEnabled(false);
        txtFlesh->setEnabled(false);
    }
    cmdPodesiFtp->setEnabled(app::prava().PravoSuperuser);
    // Only the first eight letters count, in either case. The box is cleared as well as hidden,
    // since podaci() would still read a tick from a hidden box.
    if (app::appState().NazivFirme.left(8).toUpper() == u"SORVINAJ") {
        chkBoniteti->setChecked(false);
        chkBoniteti->hide();
    }
}

void frmWebSync::primeniUlogu()
{
    // Whatever is neither "ROBNO" nor the central code, an empty setting included, is treated as a
    // shop. The last branch shows just the sales button and relies on the others still being
    // visible as the constructor left them.
    if (m_centar == u"ROBNO") {
        for (QPushButton* b : {cmdArtikli, cmdPrijemKalk, cmdPrimiLager, cmdPrimiProdaju})
            b->hide();
        cmdSlanjeArt->show();
        cmdSlanjeKalk->show();
    } else if (m_centar != QString::fromUtf16(kCentrala)) {
        cmdArtikli->show();
        cmdPrijemKalk->show();
        cmdSlanjeArt->hide();
        cmdSlanjeKalk->hide();
    } else {
        for (QPushButton* b : {cmdArtikli, cmdSlanjeArt, cmdSlanjeKalk, cmdPrijemKalk})
            b->setEnabled(true);
        cmdPrimiProdaju->show();
    }
}

void frmWebSync::izborPrenosa()
{
    const bool flesh = Option1[2]->isChecked();
    txtFlesh->setEnabled(flesh);
    // Cleared for the other transports although the box keeps its text, so returning to the flash
    // disk restores the folder without retyping.
    m_fleshDisk = flesh ? txtFlesh->text() : QString();
}

void frmWebSync::txtFlesh_LostFocus()
{
    m_fleshDisk = txtFlesh->text();
    if (m_fleshDisk.isEmpty()) {
        Option1[0]->setChecked(true);
        // Called directly too, because setChecked emits nothing when the FTP button is already
        // checked, and the box and m_fleshDisk must match the choice in that case as well.
        izborPrenosa();
    }
}

void frmWebSync::txtObj_LostFocus()
{
    if (!txtObj->text().isEmpty())
        txtObj->setText(txtObj->text().toUpper());
}

void frmWebSync::txtDat_Validate()
{
    const QString t = txtDat->text();
    if (t.isEmpty())
        return;
    // Any text in the date box drops the number range, even text that cannot be read as a date;
    // such text stays as typed.
    txtKalk[0]->clear();
    txtKalk[1]->clear();
    if (const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(t))
        txtDat->setText(MojModul::FormatDatum(*d, db::runState().FormatDatuma));
}

void frmWebSync::txtKalk_Validate()
{
    // A first number wins over the date and enables the four buttons. Without it they depend on
    // the date: "15" clears the date and enables them, an empty number with a date enables them,
    // and both empty disables them. "Primi Lager" is not affected.
    bool omoguci = true;
    if (!txtKalk[0]->text().isEmpty())
        txtDat->clear();
    else
        omoguci = !txtDat->text().isEmpty();
    for (QPushButton* b : {cmdArtikli, cmdSlanjeArt, cmdSlanjeKalk, cmdPrijemKalk})
        b->setEnabled(omoguci);
}

PodaciRazmene frmWebSync::podaci() const
{
    PodaciRazmene p;
    p.objekat = txtObj->text();
    p.datum = txtDat->text();
    p.odBroja = txtKalk[0]->text();
    p.doBroja = txtKalk[1]->text();
    p.sqlServer = Option1[1]->isChecked();
    // Taken from the member and not from the box, which may show a folder while another transport
    // is chosen.
    p.fleshDisk = m_fleshDisk;
    p.boniteti = chkBoniteti->isChecked();
    return p;
}

void frmWebSync::pokreni(void (*operacija)(const PodaciRazmene&))
{
    operacija(podaci());
}

void frmWebSync::cmdPrijemKalk_Click()
{
    // FTP and flash disk go through the component; only "SQL server" reads the web database
    // directly, as the central office or as a shop according to m_centar.
    if (!Option1[1]->isChecked()) {
        pokreni(primiPodatke);
        return;
    }
    if (m_centar == QString::fromUtf16(kCentrala))
        PrijemSaWebaCentar();
    else
        PrijemSaWeba();
}

void frmWebSync::cmdPrimiProdaju_Click()
{
    if (Option1[1]->isChecked())
        return;
    app::otvoriFormu(QStringLiteral("frmPazariPrijem"), {}, true);
}

void frmWebSync::PrijemSaWeba()
{
    primiSaWeba(false);
}

void frmWebSync::PrijemSaWebaCentar()
{
    primiSaWeba(true);
}

void frmWebSync::primiSaWeba(bool centar)
{
    // ensureOpen gives a connection that failed at loading, or dropped since, another chance
    // before the receipt is refused.
    if (!m_lokal || !m_lokal->ensureOpen()) {
        // What the connection said (the server away, and what to do) when
        // it says anything.
        const QString zasto = m_lokal ? m_lokal->lastErrorText() : QString();
        MojModul::PrijaviGresku(QStringLiteral("PrijemSaWeba"), -2147467259,
                                zasto.isEmpty() ? QStringLiteral("Nema veze sa lokalnom bazom podataka.") : zasto, true,
                                true, m_lokal.get());
        return;
    }
    // Held by the form, so the window outlives this call and its last lines can still be read; the
    // next receipt replaces it. The callbacks below keep a bare pointer to it, which must stay
    // valid while the receipt runs.
    m_status = std::make_unique<frmStatus>();
    frmStatus* s = m_status.get();
    StatusPrijema status;
    status.prikazi = [s] { s->Prikaz(QStringLiteral("Prijem kalkulacija")); };
    status.linija = [s](const QString& t) { s->setText(t); };
    primiKalkulacijeSaWeba(*m_lokal, centar ? VrstaPrijema::Centrala : VrstaPrijema::Prodavnica, m_centar, status);
}

bool frmWebSync::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // Releasing outside the button cancels, as with an ordinary click. A handled release is
        // consumed, while left releases pass on and still produce clicked.
        if ((m->button() == Qt::RightButton || m->button() == Qt::MiddleButton)
            && static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint())) {
            if (watched == cmdPrijemKalk)
                opstiPrijem(podaci());
            else if (watched == cmdSlanjeKalk)
                opstiSlanje(podaci());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmWebSync::mouseDoubleClickEvent(QMouseEvent* event)
{
    // isHidden reports the button's own explicit state, so each double click turns it round:
    // hidden becomes shown and shown becomes hidden.
    cmdPrimiProdaju->setVisible(cmdPrimiProdaju->isHidden());
    QDialog::mouseDoubleClickEvent(event);
}

} // namespace vrk::exchange::central
