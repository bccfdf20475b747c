/*
 * Edits the rows of Partneri one at a time. A RecordNavigator moves over the recordset and reports
 * its actions before and after they run; the handlers here check a save, fill in a new row and
 * keep the unbound controls in step. Text boxes are tied to columns by their DataField property,
 * while role boxes, combos and pickers write to the recordset themselves and need form mode 0,
 * which is entry. ucitaj must succeed before the window is shown. On closing, Form_QueryUnload
 * passes the current code to the shared partner object, from which the caller reads it.
 */
#include "master/partners/frmPartner.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/Credentials.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "core/util/CountryCodes.h"
#include "db/ExistenceTests.h"
#include "db/PuniListu.h"
#include "db/RunState.h"
#include "db/ZiroRacun.h"
#include "master/partners/Partner.h"
#include "master/partners/PartnerProvere.h"
#include "master/partners/PartnerSifre.h"
#include "master/partners/frmMesta.h"
#include "master/partners/frmPartneriTipKat.h"
#include "master/partners/frmPutnici.h"
#include "master/partners/frmZemlje.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/shell/HttpRequest.h"
#include "reports/window/frmIzvestaji.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtCore/QTimer>

#include <tuple>

namespace vrk::master {

using ado::Recordset;

namespace {

// Serves as the name under which the access rights are asked and as the title of messages.
const QString kPartneri = QStringLiteral("Partneri");

// Null becomes an empty string, so that values can be joined into captions and compared with
// isEmpty.
QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Type codes of the columns treated as text. OcistiPolja relies on this to leave numbers and dates
// alone.
bool jeTekstualnoPolje(int tip)
{
    switch (tip) {
    case 8: case 129: case 130: case 200: case 201: case 202: case 203:
        return true;
    default:
        return false;
    }
}

} // namespace

frmPartner::frmPartner(QWidget* parent) : QDialog(parent)
{
    // The constructor builds the controls and touches no data; the recordsets come later, in
    // ucitaj.
    setObjectName(QStringLiteral("frmPartner"));
    setWindowTitle(QStringLiteral("Poslovni partneri (kupci - dobavljači)"));
    napraviKontrole();
}

frmPartner::~frmPartner()
{
    // The navigator is a child widget and is destroyed after the members, so it must drop the
    // recordset before m_rsP goes.
    if (m_nav)
        m_nav->setRecordset(nullptr);
}

// Makes a text box that the rest of the form finds by name in m_polja; a second box of the same
// name would replace the first there. The DataField property ties it to its column, and the event
// filter brings its keys and focus changes to eventFilter.
QLineEdit* frmPartner::polje(const char* ime, const QString& kolona)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(ime));
    e->setProperty("DataField", kolona);
    e->installEventFilter(this);
    m_polja.insert(QLatin1String(ime), e);
    return e;
}

void frmPartner::napraviKontrole()
{
    auto* okvir = new QGroupBox(QStringLiteral("Podaci o poslovnom partneru"), this);
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(okvir);
    int red = 0;
    // Puts a label, its control and an optional extra into neighbouring cells. The row counter is
    // captured by reference, so a ++red between calls moves the following ones down a row; kol 3
    // addresses the right half, for instance columns 3, 4 and 5 for the tax number with its
    // button.
    auto par = [&](const QString& natpis, QWidget* w, int kol = 0, QWidget* dodatak = nullptr) {
        auto* l = new QLabel(natpis, okvir);
        l->setBuddy(w);
        g->addWidget(l, red, kol);
        g->addWidget(w, red, kol + 1);
        if (dodatak)
            g->addWidget(dodatak, red, kol + 2);
    };
    auto dugme = [this](const char* ime, const QString& t, const QString& tip = QString()) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(tip);
        // An auto-default button would take Enter as a click while it has the focus; this way the
        // key reaches keyPressEvent, which turns it into a Tab.
        b->setAutoDefault(false);
        return b;
    };

    auto* cmdCheckPib = dugme("cmdCheckPib", QStringLiteral("..."), QStringLiteral("Proveri Pib"));
    par(QStringLiteral("Šifra:"), polje("txtPartner", QStringLiteral("Partner")));
    par(QStringLiteral("PIB:"), polje("txtPIB", QStringLiteral("PIB")), 3, cmdCheckPib);
    ++red;
    par(QStringLiteral("Naziv Firme:"), polje("txtNazivFirme", QStringLiteral("NazivFirme")));
    par(QStringLiteral("PDV:"), polje("txtRegBroj", QStringLiteral("RegBroj")), 3);
    ++red;
    QLineEdit* txtMesto = polje("txtMesto", QStringLiteral("Mesto"));
    txtMesto->setToolTip(QStringLiteral(
        "Obavezan je unos mesta, za prikaz tabele mesta pritisnite strelicu na dole ili *."));
    par(QStringLiteral("Mesto:"), txtMesto);
    par(QStringLiteral("Broj Poste:"), polje("txtBrojPoste", QStringLiteral("BrojPoste")), 3);
    ++red;
    par(QStringLiteral("Adresa:"), polje("txtUlica", QStringLiteral("Ulica")));
    par(QStringLiteral("Šif. delatnosti:"), polje("txtSifDel", QStringLiteral("SifDel")), 3);
    ++red;
    par(QStringLiteral("Opis:"), polje("txtOpis", QStringLiteral("Depozit")));
    auto* cmdZemlje = dugme("cmdZemlje", QStringLiteral("..."));
    par(QStringLiteral("Kod Zemlje:"), polje("txtZemlja", QStringLiteral("CountryCode")), 3, cmdZemlje);
    ++red;
    auto* tel = new QWidget(okvir);
    auto* telL = new QHBoxLayout(tel);
    telL->setContentsMargins(0, 0, 0, 0);
    telL->addWidget(polje("txtPozivni", QStringLiteral("Pozivni")), 1);
    telL->addWidget(polje("txtTelefon", QStringLiteral("Telefon")), 3);
    par(QStringLiteral("&Telefon:"), tel);
    QLineEdit* tic = polje("txtPart_3", QStringLiteral("Izjava"));
    tic->setToolTip(QStringLiteral("Diplomate - Tax Identification Card"));
    par(QStringLiteral("TIC:"), tic, 3);
    ++red;
    auto* fax = new QWidget(okvir);
    auto* faxL = new QHBoxLayout(fax);
    faxL->setContentsMargins(0, 0, 0, 0);
    faxL->addWidget(polje("txtFax", QStringLiteral("Fax")));
    faxL->addWidget(polje("txtMobilni", QStringLiteral("Mobilni")));
    par(QStringLiteral("Fax/mobilni:"), fax);
    par(QStringLiteral("e-mail/web:"), polje("txteMail", QStringLiteral("eMail")), 3);
    ++red;
    par(QStringLiteral("Kontakt Osoba:"), polje("txtKontaktOsoba", QStringLiteral("KontaktOsoba")));
    lblBanka = new QLabel(QStringLiteral("."), okvir);
    lblBanka->setObjectName(QStringLiteral("lblBanka"));
    lblBanka->setToolTip(QStringLiteral("Kliknite dva puta za pregled i izmenu šifarnika banaka"));
    lblBanka->installEventFilter(this);
    par(QStringLiteral("Žiro &Računi:"), polje("txtZiroRacun", QStringLiteral("ZiroRacun")), 3, lblBanka);
    ++red;
    auto* konta = new QWidget(okvir);
    auto* kontaL = new QHBoxLayout(konta);
    kontaL->setContentsMargins(0, 0, 0, 0);
    kontaL->addWidget(polje("txtPart_0", QStringLiteral("KontoK")));
    kontaL->addWidget(polje("txtPart_1", QStringLiteral("KontoD")));
    par(QStringLiteral("Konto:"), konta);
    lstZiro = new QListWidget(okvir);
    lstZiro->setObjectName(QStringLiteral("lstZiro"));
    lstZiro->setMaximumHeight(60);
    connect(lstZiro, &QListWidget::itemDoubleClicked, this, &frmPartner::otvoriZiroRacune);
    // The picture beside the account list opens the partner's accounts, as
    // a double click on the list does.
    Picture1 = new QLabel(okvir);
    Picture1->setObjectName(QStringLiteral("Picture1_1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(16, 16));
    Picture1->setCursor(Qt::PointingHandCursor);
    Picture1->installEventFilter(this);
    auto* cmdZr = dugme("cmdZr", QStringLiteral("Dodaj Ž.R."));
    // The list spans two rows, so the role boxes placed after the next ++red stand beside its
    // lower half, and the picture sits under the button.
    g->addWidget(lstZiro, red, 3, 2, 2);
    g->addWidget(cmdZr, red, 5);
    g->addWidget(Picture1, red + 1, 5, Qt::AlignLeft | Qt::AlignTop);
    ++red;

    auto* uloge = new QWidget(okvir);
    auto* ulogeL = new QHBoxLayout(uloge);
    ulogeL->setContentsMargins(0, 0, 0, 0);
    const QList<std::tuple<QString, QString, QString>> cekovi = {
        {QStringLiteral("&1. Kupac"), QStringLiteral("Kupac"), QString()},
        {QStringLiteral("&2. Dobavljač"), QStringLiteral("Dobavljac"), QString()},
        {QStringLiteral("&3. Proizvođač"), QStringLiteral("Proizvodjac"), QString()},
        {QStringLiteral("&4. Poslovnica"), QStringLiteral("Poslovnica"), QString()},
        {QStringLiteral("Karton"), QStringLiteral("Karton"), QStringLiteral("Karton deponovanih potpisa")},
        {QStringLiteral("Garancija"), QStringLiteral("Garancija"), QStringLiteral("Ovlašćenje kao garancija plaćanja")}};
    for (int i = 0; i < cekovi.size(); ++i) {
        auto* c = new QCheckBox(std::get<0>(cekovi[i]), uloge);
        c->setObjectName(QStringLiteral("chkKD_%1").arg(i));
        c->setToolTip(std::get<2>(cekovi[i]));
        ulogeL->addWidget(c);
        m_cekovi.append({c, std::get<1>(cekovi[i])});
        // The signal is clicked, not toggled, because osveziKontrole ticks the boxes from the row
        // and must not write back. Outside entry, or without a row, the click is undone by showing
        // the row's state again. The column name is captured by value, as the list it comes from
        // is local.
        connect(c, &QCheckBox::clicked, this, [this, c, kolona = std::get<1>(cekovi[i])](bool on) {
            if (!m_nav || m_nav->formMode() != 0 || nijeNaRedu()) {
                osveziKontrole();
                return;
            }
            m_rsP->setValue(kolona, on ? 1 : 0);
        });
    }
    chkMobileOrders = new QCheckBox(QStringLiteral("&Mobilne Porudžbe"), uloge);
    chkMobileOrders->setObjectName(QStringLiteral("chkMobileOrders"));
    chkMobileOrders->hide();
    ulogeL->addWidget(chkMobileOrders);
    // As a member of m_cekovi the box is ticked and enabled together with the roles; ucitaj
    // decides whether it is visible.
    m_cekovi.append({chkMobileOrders, QStringLiteral("MobileOrders")});
    connect(chkMobileOrders, &QCheckBox::clicked, this, [this](bool on) {
        if (m_nav && m_nav->formMode() == 0 && !nijeNaRedu())
            m_rsP->setValue(QStringLiteral("MobileOrders"), on ? 1 : 0);
        else
            osveziKontrole();
    });
    g->addWidget(uloge, red, 0, 1, 3);
    ++red;

    par(QStringLiteral("&Rabat %:"), polje("txtPopust", QStringLiteral("Popust")));
    par(QStringLiteral("Rok plaćanja:"), polje("txtRok_0", QStringLiteral("Rok")), 3);
    ++red;
    par(QStringLiteral("Limit:"), polje("txtRok_1", QStringLiteral("Limit")));
    QLineEdit* osnovna = polje("txtPart_7", QStringLiteral("Partner2"));
    osnovna->setToolTip(QStringLiteral("Ako je poslovnica fakture se knjiže na ovog osnovnog kupca"));
    par(QStringLiteral("Osnovna šifra:"), osnovna, 3);
    ++red;
    auto kombo = [this](const char* ime) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(ime));
        return c;
    };
    cboPutnik = kombo("cboPutnik");
    cboTip = kombo("cboTip");
    cboBonitet = kombo("cboBonitet");
    cboKateg = kombo("cboKateg");
    cboAsortiman = kombo("cboAsortiman");
    par(QStringLiteral("Komercijalista:"), polje("txtPart_10", QStringLiteral("Putnik")), 0, cboPutnik);
    par(QStringLiteral("Prati ga:"), polje("txtKomerc", QStringLiteral("Komerc")), 3);
    ++red;
    par(QStringLiteral("Tip &Kupca:"), polje("txtPart_5", QStringLiteral("Tip")), 0, cboTip);
    par(QStringLiteral("Cenovnik:"), polje("txtCenovnikID", QStringLiteral("CenovnikID")), 3);
    ++red;
    par(QStringLiteral("Bonitet:"), polje("txtPart_11", QStringLiteral("Bonitet")), 0, cboBonitet);
    par(QStringLiteral("Ugovor:"), polje("txtPart_8", QStringLiteral("Ugovor")), 3);
    ++red;
    par(QStringLiteral("Kategorija:"), polje("txtPart_6", QStringLiteral("Kategorija")), 0, cboKateg);
    par(QStringLiteral("Datum:"), polje("txtPart_9", QStringLiteral("DatumIzjave")), 3);
    ++red;
    QLineEdit* ruta = polje("Text1", QStringLiteral("Ruta"));
    ruta->setToolTip(QStringLiteral("1 - Južna, 2 - Centrtalna, 3 - Sjeverna"));
    par(QStringLiteral("Regija:"), ruta);
    QLineEdit* asort = polje("txtAsortimanId", QStringLiteral("AsortimanId"));
    lblAsortiman = new QLabel(QStringLiteral("Asortiman:"), okvir);
    lblAsortiman->setObjectName(QStringLiteral("lblAsortiman"));
    g->addWidget(lblAsortiman, red, 3);
    g->addWidget(asort, red, 4);
    g->addWidget(cboAsortiman, red, 5);
    // These three stay hidden unless ucitaj finds the Pekar option set.
    asort->hide();
    lblAsortiman->hide();
    cboAsortiman->hide();

    m_nav = new RecordNavigator(this);
    chkRupa = new QCheckBox(QStringLiteral("Sl.šifre"), m_nav);
    chkRupa->setObjectName(QStringLiteral("chkRupa"));
    chkRupa->setToolTip(QStringLiteral("Pronađi prvu slobodnu šifru partnera"));
    chkKopi = new QCheckBox(QStringLiteral("&Kopiraj"), m_nav);
    chkKopi->setObjectName(QStringLiteral("chkKopi"));
    if (auto* nl = qobject_cast<QBoxLayout*>(m_nav->layout())) {
        nl->addWidget(chkRupa);
        nl->addWidget(chkKopi);
    }

    auto* glavni = new QVBoxLayout(this);
    glavni->addWidget(okvir);
    glavni->addWidget(m_nav);

    connect(m_nav, &RecordNavigator::beforeAction, this, &frmPartner::preAkcije);
    connect(m_nav, &RecordNavigator::afterAction, this, &frmPartner::posleAkcije);
    connect(m_nav, &RecordNavigator::actionError, this, &frmPartner::greskaAkcije);
    connect(cmdZr, &QPushButton::clicked, this, [this] {
        if (nijeNaRedu())
            return;
        UpisiZiroRacun(tekst(m_rsP->value(QStringLiteral("Partner"))), m_polja.value(QStringLiteral("txtZiroRacun"))->text());
    });
    connect(cmdCheckPib, &QPushButton::clicked, this, &frmPartner::ProveriPibNaWebu);
    connect(cmdZemlje, &QPushButton::clicked, this, [this] {
        OtvoriZemlje();
        IzaberiZemlju();
        m_polja.value(QStringLiteral("txtZemlja"))->setFocus();
    });

    // The flag beside the column tells izaberiIzCombo to store the code as a number (true) or as
    // text (false).
    const QList<QPair<QComboBox*, QPair<QString, bool>>> kombovi = {
        {cboTip, {QStringLiteral("Tip"), true}},
        {cboKateg, {QStringLiteral("Kategorija"), false}},
        {cboBonitet, {QStringLiteral("Bonitet"), true}},
        {cboPutnik, {QStringLiteral("Putnik"), false}},
        {cboAsortiman, {QStringLiteral("AsortimanId"), false}}};
    for (const auto& k : kombovi) {
        QComboBox* c = k.first;
        connect(c, &QComboBox::activated, this, [this, c, kol = k.second.first, broj = k.second.second] {
            izaberiIzCombo(c, kol, broj);
        });
    }
    // The opposite direction: the text of the code box selects the combo entry. The two directions
    // do not chase each other, since activated is emitted for a choice made by the user and not
    // for the setCurrentIndex in nadjiUCombo.
    const QList<QPair<const char*, QComboBox*>> kodovi = {
        {"txtPart_5", cboTip}, {"txtPart_6", cboKateg}, {"txtPart_10", cboPutnik},
        {"txtPart_11", cboBonitet}, {"txtAsortimanId", cboAsortiman}};
    for (const auto& k : kodovi) {
        QLineEdit* e = m_polja.value(QLatin1String(k.first));
        QComboBox* c = k.second;
        connect(e, &QLineEdit::textChanged, this, [this, c, e](const QString& t) {
            if (nijeNaRedu())
                return;
            nadjiUCombo(c, t);
            // An emptied assortment code is stored as 0 during entry.
            if (t.isEmpty() && e->objectName() == QLatin1String("txtAsortimanId") && m_nav->formMode() == 0)
                m_rsP->setValue(QStringLiteral("AsortimanId"), 0);
        });
    }
    connect(m_polja.value(QStringLiteral("txtZiroRacun")), &QLineEdit::editingFinished, this, [this] {
        // The bank is looked up when the fourth character is a dash, as in an account that begins
        // with "160-".
        if (m_polja.value(QStringLiteral("txtZiroRacun"))->text().mid(3, 1) == QLatin1String("-"))
            PrikaziBanku();
    });
    connect(m_polja.value(QStringLiteral("txtPIB")), &QLineEdit::textEdited, this, [] {});
}

// ---------------------------------------------------------------- opening

void frmPartner::Prikaz(const QString& sifra)
{
    if (!ucitaj(sifra))
        return;
    exec();
}

void frmPartner::PrikazNoModal(const QString& sifra)
{
    if (!ucitaj(sifra))
        return;
    show();
}

// Loads the data and returns false, after a message, when the connection or the partner list
// cannot be opened; a place or lookup list that fails to open does not stop it. With a code it
// ends on that partner, or on the last row if the code is not found. Without a code it starts a
// new entry.
bool frmPartner::ucitaj(const QString& sifra)
{
    m_sifra = sifra;
    m_con = db::runState().conBaza;
    auto neuspeh = [this](int broj, const QString& opis) {
        showMessage(QStringLiteral("Greška kod otvaranja forme za unos poslovnih partnera, ako se ovo ponovi izadjite "
                                   "iz programa i ponovo pokrenite ovu opciju\n")
                    + QString::number(broj) + u' ' + opis);
        return false;
    };
    if (!m_con || !m_con->ensureOpen())
        return neuspeh(3704, QStringLiteral("Nema otvorene veze sa bazom podataka"));
    MojModul::PostaviFontForme(this);

    m_plafon = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("BrojacPartneri"));
    // A missing setting is written back with its default, so the next start reads the same value
    // from the settings. The text is handed on to the search for a new code.
    if (m_plafon.isEmpty()) {
        m_plafon = QStringLiteral("6600");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("BrojacPartneri"), m_plafon);
    }
    UcitajSifarnike();

    m_mesta = std::make_unique<Recordset>();
    // Without the place table the form still works: m_mesta stays null, and both IzaberiMesto and
    // txtMesto_Validate return at once.
    if (!m_mesta->open(QStringLiteral("SELECT * FROM Mesta ORDER BY Mesto"), *m_con, ado::CursorType::Static,
                       ado::LockType::Optimistic))
        m_mesta.reset();

    m_rsP = std::make_unique<Recordset>();
    if (!m_rsP->open(QStringLiteral("SELECT * FROM Partneri ORDER BY Partner"), *m_con, ado::CursorType::Static,
                     ado::LockType::Optimistic)) {
        const auto& e = m_rsP->lastError();
        m_rsP.reset();
        return neuspeh(e.number, e.description);
    }

    // A superuser has all three rights. For others the right numbers 4, 3 and 2 are asked for
    // deleting, changing and entering, and the navigator gets them in that order.
    if (app::prava().PravoSuperuser) {
        m_pravoBrisanja = m_pravoIzmene = m_pravoUnosa = true;
    } else {
        m_pravoBrisanja = app::imaPravo(kPartneri, 4);
        m_pravoIzmene = app::imaPravo(kPartneri, 3);
        m_pravoUnosa = app::imaPravo(kPartneri, 2);
    }
    chkMobileOrders->setVisible(app::opcije().OpcijaOmra);
    const bool pekar = app::opcije().Pekar;
    m_polja.value(QStringLiteral("txtAsortimanId"))->setVisible(pekar);
    lblAsortiman->setVisible(pekar);
    cboAsortiman->setVisible(pekar);
    m_nav->setPermissions(m_pravoBrisanja, m_pravoIzmene, m_pravoUnosa);
    // Used when an existing row is edited: without this right the discount and the payment term
    // are locked in posleAkcije.
    m_pravoRabata = app::imaPravo(QStringLiteral("RabatnaPolitika"), 3);

    // Decides whether txtPIB_Validate looks for duplicates of the tax number at all.
    m_jedinstvenPib = sifre::PostojiIndeksPib(*m_con);
    if (!MojModul::PostojiPolje(m_rsP.get(), QStringLiteral("CountryCode")))
        // Without it the country box stays unbound, as for any older table.
        (void)m_con->execute(QStringLiteral("ALTER TABLE Partneri ADD CountryCode VARCHAR(3)"));

    // Bound boxes of columns an older table lacks stay empty and unbound.
    for (QLineEdit* e : std::as_const(m_polja))
        if (!MojModul::PostojiPolje(m_rsP.get(), e->property("DataField").toString()))
            e->setProperty("DataField", QVariant());

    m_nav->setActive(true);
    m_nav->setKeyColumn(QStringLiteral("Partner"));
    // The account list and the role boxes are not bound to the recordset, so they are refreshed
    // after every completed move, whether the navigator or the code made it. The check keeps the
    // handler from reading a value before the first or after the last row.
    connect(m_rsP.get(), &Recordset::moveComplete, this, [this] {
        if (!nijeNaRedu())
            PrikaziZiroRacune(tekst(m_rsP->value(QStringLiteral("Partner"))));
        osveziKontrole();
    });
    m_nav->setRecordset(m_rsP.get());
    if (!m_sifra.isEmpty() && m_rsP->recordCount() > 0) {
        m_rsP->moveFirst();
        // Apostrophes are doubled because the code becomes part of a quoted criterion: A'1 is
        // searched as Partner = 'A''1'.
        if (!m_rsP->find(QStringLiteral("Partner = '%1'").arg(QString(m_sifra).replace(u'\'', QLatin1String("''"))))
            || m_rsP->eof())
            m_rsP->moveLast();
    }
    osveziKontrole();
    if (!nijeNaRedu())
        PrikaziZiroRacune(tekst(m_rsP->value(QStringLiteral("Partner"))));
    // From here on eventFilter runs the checks on leaving a box; they use the navigator and the
    // recordset, which are ready by now.
    m_ucitan = true;
    if (m_sifra.isEmpty())
        m_nav->doAction(RecordNavigator::AddNew);
    return true;
}

// True when there is no row to read or write: the recordset is not loaded or closed, or its cursor
// stands outside the rows. Clicks and pickers ask this before they touch the row.
bool frmPartner::nijeNaRedu() const
{
    return !m_rsP || !m_rsP->isOpen() || m_rsP->bof() || m_rsP->eof();
}

// The navigator shows bound boxes; the role boxes and the enabled states
// follow here.
void frmPartner::osveziKontrole()
{
    const bool naRedu = !nijeNaRedu();
    const bool unos = m_nav && m_nav->formMode() == 0;
    // A box whose column the table lacks, or any box without a current row, is shown unticked and
    // disabled. The others can be changed in entry mode alone.
    for (const auto& c : std::as_const(m_cekovi)) {
        const bool ima = naRedu && m_rsP->field(c.second).isValid();
        c.first->setChecked(ima && m_rsP->value(c.second).toInt() != 0);
        c.first->setEnabled(unos && ima);
    }
    // Copying is chosen before the new entry starts, so the box is open in mode 1. A disabled box
    // keeps its tick, which posleAkcije still reads after the mode has changed.
    chkKopi->setEnabled(m_nav && m_nav->formMode() == 1);
}

void frmPartner::prikaziRed()
{
    // Giving the navigator its recordset again shows the row's values in
    // the bound boxes, also those the form has just written.
    m_nav->setRecordset(m_rsP.get());
    osveziKontrole();
}

// Writes to the current row and silently skips a column the table does not have, so the prefilling
// and the pickers also work with a table that lacks it. The bound boxes do not follow by
// themselves; callers end with prikaziRed.
void frmPartner::postavi(const QString& kolona, const QVariant& vrednost)
{
    if (m_rsP && m_rsP->field(kolona).isValid())
        m_rsP->setValue(kolona, vrednost);
}

// ---------------------------------------------------------------- navigator events

void frmPartner::preAkcije(int akcija)
{
    // The checks form one chain, so the user sees a single message at a time: code missing, code
    // too long, name missing, place missing. A failed check falls through to cancelAction, which
    // stops the save.
    if (akcija == RecordNavigator::Save) {
        auto txt = [this](const char* ime) { return m_polja.value(QLatin1String(ime))->text(); };
        const QString preduga =
            sifre::predugaSifra(txt("txtPartner"), m_rsP->field(QStringLiteral("Partner")).definedSize());
        if (txt("txtPartner").isEmpty()) {
            MojModul::PrikaziPoruku(QStringLiteral("Šifra partnera se mora uneti"), MsgCritical);
        } else if (!preduga.isEmpty()) {
            MojModul::PrikaziPoruku(preduga, MsgCritical, kPartneri);
        } else if (txt("txtNazivFirme").isEmpty()) {
            MojModul::PrikaziPoruku(QStringLiteral("Naziv partnera se mora uneti"), MsgCritical);
        } else if (txt("txtMesto").isEmpty()) {
            MojModul::PrikaziPoruku(QStringLiteral("Mesto morate uneti"), MsgInformation, kPartneri);
        } else {
            // Cleaning comes first, so that ProveriPib judges the tax number in its normalized
            // form and the cleaned texts are in the row when it is saved. The return below is the
            // one path on which the save goes on.
            OcistiPolja();
            if (ProveriPib())
                return;
        }
        m_nav->cancelAction();
        return;
    }
    // The row to copy has to be remembered before the action, because afterwards the current row
    // is the new one. Values, names and types go into three parallel lists with the field's index
    // as the common position.
    if (akcija == RecordNavigator::AddNew && chkKopi->isChecked() && !nijeNaRedu()) {
        m_kopija.clear();
        m_kopijaKolone.clear();
        m_kopijaTipovi.clear();
        for (int i = 0; i < m_rsP->fieldCount(); ++i) {
            m_kopija << m_rsP->value(i);
            m_kopijaKolone << m_rsP->field(i).name();
            m_kopijaTipovi << m_rsP->field(i).type();
        }
    }
}

void frmPartner::posleAkcije(int akcija)
{
    switch (akcija) {
    case RecordNavigator::AddNew: {
        // Remembered until the save or the cancel: it makes the duplicate checks stricter, and it
        // makes the save move the partner counter.
        m_noviRed = true;
        // An earlier Edit may have locked these two boxes for lack of the discount right; a new
        // row opens them again.
        m_polja.value(QStringLiteral("txtPopust"))->setEnabled(true);
        m_polja.value(QStringLiteral("txtRok_0"))->setEnabled(true);
        if (chkKopi->isChecked() && !m_kopija.isEmpty()) {
            for (int i = 0; i < m_kopija.size(); ++i) {
                const QString k = m_kopijaKolone.value(i);
                // Columns whose name ends in ID, in any letters, and those of type 128 are not
                // copied. CenovnikID and AsortimanId are both left out, for example, while
                // Partner2 is taken over.
                if (k.toUpper().endsWith(QLatin1String("ID")) || m_kopijaTipovi.value(i) == 128)
                    continue;
                postavi(k, m_kopija.at(i));
            }
            // Both tests read the new row, so the copied values must already be in it. With
            // four-character codes a copied customer becomes a branch: its code is derived from
            // the copied one and Poslovnica is set. Any other copy gets a fresh code in place of
            // the copied one.
            if (app::konfiguracija().DuzinaPartner == 4 && m_rsP->value(QStringLiteral("Kupac")).toInt() != 0) {
                postavi(QStringLiteral("Partner"), DajSifruPoslovnice(tekst(m_rsP->value(QStringLiteral("Partner")))));
                postavi(QStringLiteral("Poslovnica"), 1);
            } else {
                postavi(QStringLiteral("Partner"), DajNovuSifru());
            }
        } else {
            // An empty entry starts as customer and supplier, with type and category 0.
            postavi(QStringLiteral("Partner"), DajNovuSifru());
            postavi(QStringLiteral("Kupac"), 1);
            postavi(QStringLiteral("Dobavljac"), 1);
            postavi(QStringLiteral("Proizvodjac"), 0);
            postavi(QStringLiteral("Poslovnica"), 0);
            postavi(QStringLiteral("Tip"), 0);
            postavi(QStringLiteral("Kategorija"), QStringLiteral("0"));
        }
        prikaziRed();
        break;
    }
    case RecordNavigator::Print:
        StampajSpisak();
        break;
    case RecordNavigator::Cancel:
        m_noviRed = false;
        break;
    case RecordNavigator::Save:
        // The counter is called after a new row has been saved, so a cancelled entry does not
        // reach it. The flag must be read before it is cleared below.
        if (m_noviRed)
            sifre::brojacPartnera(*m_con, true);
        m_noviRed = false;
        // Tells Form_QueryUnload that the shared partner object has to read its list again.
        m_snimljen = true;
        break;
    case RecordNavigator::Edit:
        // Changing the discount and the payment term of an existing partner needs the right of its
        // own that ucitaj has read; a superuser is not limited.
        if (!app::prava().PravoSuperuser) {
            m_polja.value(QStringLiteral("txtPopust"))->setEnabled(m_pravoRabata);
            m_polja.value(QStringLiteral("txtRok_0"))->setEnabled(m_pravoRabata);
        }
        break;
    default:
        break;
    }
    // Any of the actions may have changed the form mode or the row, so the unbound controls are
    // brought in step after all of them.
    osveziKontrole();
}

void frmPartner::greskaAkcije(const QString& kod, const QString& opis, const QString& broj)
{
    MojModul::PrikaziPoruku(QStringLiteral("Greška u pristupu i manipulaciji podacima \n") + kod + u'\n' + opis + u'\n'
                            + broj);
}

void frmPartner::otvoriZiroRacune()
{
    app::pokusajFormu(QStringLiteral("frmZiro"),
                      {tekst(m_rsP ? m_rsP->value(QStringLiteral("Partner")) : QVariant()), QVariant(), false}, true);
}

// ---------------------------------------------------------------- codes

QString frmPartner::DajNovuSifru()
{
    // The tick of chkRupa asks for the first free code. When the result comes back with rupa set,
    // the box is ticked too, so the next request starts with that choice. A message in the result
    // is shown, and the code is returned all the same.
    const sifre::NovaSifra s =
        sifre::DajNovuSifru(*m_con, m_plafon, sifre::duzinaSifre(), chkRupa->isChecked());
    if (s.rupa)
        chkRupa->setChecked(true);
    if (!s.poruka.isEmpty())
        MojModul::PrikaziPoruku(s.poruka, MsgInformation, kPartneri);
    return s.sifra;
}

QString frmPartner::DajSifruPoslovnice(const QString& sifra)
{
    return sifre::DajSifruPoslovnice(*m_con, sifra);
}

// ---------------------------------------------------------------- checks

bool frmPartner::JeDomaci() const
{
    // Reads the box and not the row, so the tax number is judged by the country as it is typed at
    // the moment.
    return provere::JeDomaci(m_polja.value(QStringLiteral("txtZemlja"))->text());
}

void frmPartner::OcistiPolja()
{
    // Goes over the bound text columns and writes back only what cleaning has changed. Box and row
    // are both set, because the value is put into the recordset directly. A text that ends up
    // empty is stored as null.
    for (QLineEdit* e : std::as_const(m_polja)) {
        const QString kolona = e->property("DataField").toString();
        if (kolona.isEmpty() || !m_rsP->field(kolona).isValid() || !jeTekstualnoPolje(m_rsP->field(kolona).type()))
            continue;
        QString novi = provere::OcistiRazmake(e->text());
        if (e->objectName() == QLatin1String("txtPIB"))
            novi = provere::NormalizujPib(novi, JeDomaci());
        if (novi != e->text()) {
            e->setText(novi);
            m_rsP->setValue(kolona, novi.isEmpty() ? QVariant() : QVariant(novi));
        }
    }
}

bool frmPartner::ProveriPib()
{
    QLineEdit* txtPIB = m_polja.value(QStringLiteral("txtPIB"));
    const QString pib = txtPIB->text();
    if (provere::PibPrihvatljiv(pib, JeDomaci()))
        return true;
    // An unacceptable number stops a new partner, whereas for an existing one the user is asked
    // and may save it as it is. When the save is stopped, the focus goes to the box to be
    // corrected.
    bool dalje = false;
    if (m_noviRed)
        MojModul::PrikaziPoruku(provere::tekstNeispravnogPib(pib, true), MsgExclamation, kPartneri);
    else
        dalje = MojModul::PrikaziPoruku(provere::tekstNeispravnogPib(pib, false), MsgExclamation | MsgYesNo, kPartneri)
                == MsgYes;
    if (!dalje)
        txtPIB->setFocus();
    return dalje;
}

bool frmPartner::txtPIB_Validate()
{
    QLineEdit* txtPIB = m_polja.value(QStringLiteral("txtPIB"));
    const QString norm = provere::NormalizujPib(txtPIB->text(), JeDomaci());
    if (norm != txtPIB->text())
        txtPIB->setText(norm);
    // Duplicates are looked for when the table has its unique index on the number, the form is not
    // in mode 1 and the box is not empty. The normalized text has been put into the box before
    // that in any case.
    if (!m_jedinstvenPib || m_nav->formMode() == 1 || norm.isEmpty())
        return true;
    const int n = sifre::brojSaPib(*m_con, norm);
    // A new row is not in the table yet, so a single hit is already a duplicate. For a stored row
    // the single hit may be the row itself, so it takes two.
    if ((m_noviRed && n > 0) || (!m_noviRed && n > 1)) {
        QApplication::beep();
        MojModul::PrikaziPoruku(QStringLiteral("Dupliranje PIB-a partnera nije dozvoljena!!!"), MsgInformation, kPartneri);
        txtPIB->setFocus();
        return false;
    }
    return true;
}

bool frmPartner::txtNazivFirme_Validate()
{
    // The name is compared for new rows alone; changing the name of a stored partner is not
    // checked.
    if (!m_noviRed || m_nav->formMode() != 0)
        return true;
    QLineEdit* e = m_polja.value(QStringLiteral("txtNazivFirme"));
    if (e->text().isEmpty() || !sifre::postojiNaziv(*m_con, e->text()))
        return true;
    QApplication::beep();
    MojModul::PrikaziPoruku(QStringLiteral("Dupliranje naziva partnera nije dozvoljeno!!!"), MsgInformation, kPartneri);
    e->setFocus();
    return false;
}

bool frmPartner::txtMesto_Validate()
{
    // The place is checked against the list when the list could be loaded and OpcijaOmra is on.
    // Returning false makes eventFilter bring the focus back, which is also done after the picker
    // has been shown.
    if (!m_mesta || !app::opcije().OpcijaOmra || m_nav->formMode() != 0)
        return true;
    QLineEdit* e = m_polja.value(QStringLiteral("txtMesto"));
    if (e->text().isEmpty()) {
        IzaberiMesto();
        return false;
    }
    bool nadjen = false;
    // The comparison is exact, including the case of letters, and stops at the first hit.
    for (qint64 p = 0; p < m_mesta->recordCount() && !nadjen; ++p)
        nadjen = m_mesta->valueAt(p, m_mesta->field(QStringLiteral("Mesto")).index()).toString() == e->text();
    if (nadjen)
        return true;
    // Answering no keeps the typed place although the list does not have it.
    if (MojModul::PrikaziPoruku(QStringLiteral("Mesto ne postoji u spisku, da li želite izbor iz spiska i eventualno "
                                               "unos novog mesta"),
                                MsgYesNo | MsgQuestion)
        == MsgYes) {
        IzaberiMesto();
        return false;
    }
    return true;
}

bool frmPartner::txtZemlja_Validate()
{
    QLineEdit* e = m_polja.value(QStringLiteral("txtZemlja"));
    // The country list is opened by OtvoriZemlje when it is first needed. Until then, and for an
    // empty box, the code is accepted as typed.
    if (e->text().isEmpty() || !m_zemlje || !m_zemlje->isOpen())
        return true;
    const QString kod = e->text().toUpper();
    if (kod != e->text())
        e->setText(kod);
    const int k = m_zemlje->field(QStringLiteral("Code")).index();
    // Both sides are compared in capitals and the list's side without outer blanks: a typed "rs"
    // is turned into "RS" and matches an entry "rs ". Without a match the picker opens.
    for (qint64 p = 0; p < m_zemlje->recordCount(); ++p)
        if (m_zemlje->valueAt(p, k).toString().trimmed().toUpper() == kod)
            return true;
    IzaberiZemlju();
    return false;
}

bool frmPartner::txtZiroRacun_Validate()
{
    QLineEdit* e = m_polja.value(QStringLiteral("txtZiroRacun"));
    // An account without a dash as its fourth character is accepted unchecked.
    if (e->text().mid(3, 1) != QLatin1String("-") || MojModul::JeIspravanZiroRacun(e->text()))
        return true;
    const int odgovor = MojModul::PrikaziPoruku(
        QStringLiteral("Račun koji ste uneli nije po standardu tj. ne zadovoljava kontrolu po modulu 97. Da li želite "
                       "da nastavite sa ovim brojem?"),
        MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Kontrola žiro računa"));
    // The focus returns to the box whatever the answer; the result tells eventFilter whether the
    // number was accepted. The default button is the second one, so a quick Enter does not accept
    // it.
    e->setFocus();
    return odgovor == MsgYes;
}

// ---------------------------------------------------------------- lists

void frmPartner::UcitajSifarnike()
{
    if (!m_con)
        return;
    // One row per combo: the query, the column of the code, the column of the name, and whether
    // the combo disappears when its table cannot be read. The combo of Putnici stays visible,
    // unlike the other four.
    struct Lista
    {
        QComboBox* cbo;
        QString sql, kljuc, naziv;
        bool sakrij;
    };
    const QList<Lista> liste = {
        {cboTip, QStringLiteral("SELECT * FROM PartneriTipovi ORDER BY Tip"), QStringLiteral("Tip"),
         QStringLiteral("TipPartnera"), true},
        {cboKateg, QStringLiteral("SELECT * FROM PartKateg ORDER BY Kategorija"), QStringLiteral("Kategorija"),
         QStringLiteral("Naziv"), true},
        {cboBonitet, QStringLiteral("SELECT * FROM PartBonitet ORDER BY Bonitet"), QStringLiteral("Bonitet"),
         QStringLiteral("Naziv"), true},
        {cboPutnik, QStringLiteral("SELECT * FROM Putnici ORDER BY Putnik"), QStringLiteral("Putnik"),
         QStringLiteral("Ime"), false},
        {cboAsortiman, QStringLiteral("SELECT * FROM Asortiman0 ORDER BY Asortiman"), QStringLiteral("Asortiman"),
         QStringLiteral("Naziv"), true}};
    for (const Lista& l : liste) {
        // The assortment table is not even queried without the Pekar option.
        if (l.cbo == cboAsortiman && !app::opcije().Pekar)
            continue;
        l.cbo->clear();
        Recordset rs;
        if (!rs.open(l.sql, *m_con, ado::CursorType::Static, ado::LockType::ReadOnly)) {
            if (l.sakrij)
                l.cbo->hide();
            continue;
        }
        if (l.cbo == cboTip && rs.recordCount() == 0) {
            // A default choice for an empty list; the list is read again either way.
            (void)m_con->execute(QStringLiteral("INSERT INTO PartneriTipovi (Tip, TipPartnera) VALUES (0, 'Ostali')"));
            rs.requery();
        }
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString k = tekst(rs.value(l.kljuc));
            // The text is the code, a space and the name, such as "0 Ostali". izaberiIzCombo and
            // nadjiUCombo both depend on this form, so it has to change in all three places
            // together.
            l.cbo->addItem(k + u' ' + tekst(rs.value(l.naziv)), k);
        }
        // A combo selects its first entry by itself when it is filled, which would look like a
        // choice; -1 shows none.
        l.cbo->setCurrentIndex(-1);
    }
}

void frmPartner::izaberiIzCombo(QComboBox* cbo, const QString& kolona, bool broj)
{
    if (nijeNaRedu() || m_nav->formMode() != 0 || cbo->currentIndex() < 0)
        return;
    const QString t = cbo->currentText();
    // The code is what stands before the first space: "0 Ostali" gives "0". A text without a space
    // gives an empty code, which becomes 0 where a number is stored. Codes must therefore hold no
    // space themselves.
    const qsizetype b = t.indexOf(u' ');
    const QString kod = b < 0 ? QString() : t.left(b).trimmed();
    postavi(kolona, broj ? QVariant(kod.toInt()) : QVariant(kod));
    prikaziRed();
}

void frmPartner::nadjiUCombo(QComboBox* cbo, const QString& t)
{
    const QString kod = t.trimmed();
    if (kod.isEmpty()) {
        cbo->setCurrentIndex(-1);
        return;
    }
    int nadjen = -1;
    for (int i = 0; i < cbo->count() && nadjen < 0; ++i)
        if (cbo->itemText(i).startsWith(kod + u' '))
            nadjen = i;
    // An unknown code clears the selection, since nadjen is still -1.
    cbo->setCurrentIndex(nadjen);
}

// Opens the country list once and keeps it for later calls. The working database is tried first,
// then the system database, where a missing table is imported. False means that there is no list,
// and m_zemlje is then null.
bool frmPartner::OtvoriZemlje()
{
    if (m_zemlje && m_zemlje->isOpen())
        return true;
    if (!m_con)
        return false;
    // A failed open leaves m_zemlje null, which the other methods take as "no list".
    auto otvori = [this](ado::Connection& c) {
        m_zemlje = std::make_unique<Recordset>();
        if (!m_zemlje->open(QStringLiteral("SELECT * FROM CountryCodes ORDER BY CountryName"), c,
                            ado::CursorType::Static, ado::LockType::Optimistic)) {
            m_zemlje.reset();
            return false;
        }
        return true;
    };
    ado::Connection* c = m_con;
    if (!MojModul::PostojiTabela(QStringLiteral("CountryCodes"), m_con)) {
        // The run's country list lives in the system database when the
        // working one has none.
        c = db::runState().conSisBaza;
        if (!c || !c->ensureOpen())
            return false;
        if (!MojModul::PostojiTabela(QStringLiteral("CountryCodes"), c) && !Module1::UveziSifreDrzava(c))
            return false;
    }
    if (!otvori(*c))
        return false;
    // An empty table is filled by the import and read once more. The recordset is released first,
    // so it is not held open on the table during the import.
    if (m_zemlje->recordCount() == 0) {
        m_zemlje.reset();
        Module1::UveziSifreDrzava(c);
        if (!otvori(*c))
            return false;
    }
    // A list taken from the system database is cut off from its connection and used from memory
    // afterwards; in ADO a null active connection does this to an open recordset.
    if (c != m_con)
        m_zemlje->setActiveConnection(nullptr);
    return true;
}

void frmPartner::IzaberiZemlju()
{
    if (!m_zemlje || !m_zemlje->isOpen())
        return;
    // Once this is set, event() no longer sends the focus to the code box when the window becomes
    // active again, as it does when the picker closes.
    m_izbor = true;
    frmZemlje f(this);
    f.Prikaz(m_zemlje.get());
    // "-1" is the answer after leaving without a choice. Outside entry mode the picker serves for
    // looking only, and a choice changes nothing.
    if (f.sCountryCode != QLatin1String("-1") && m_nav->formMode() == 0) {
        postavi(QStringLiteral("CountryCode"), f.sCountryCode);
        prikaziRed();
    }
    m_polja.value(QStringLiteral("txtZemlja"))->setFocus();
}

void frmPartner::IzaberiMesto()
{
    if (!m_mesta)
        return;
    m_izbor = true;
    frmMesta f(this);
    // The dialog works on m_mesta itself, so after a choice its cursor stands on the chosen place.
    // That is why the post code and the area code can be read from it below without another
    // search.
    f.Prikaz(m_mesta.get());
    if (f.sMesto != QLatin1String("-1") && m_nav->formMode() == 0) {
        postavi(QStringLiteral("Mesto"), f.sMesto);
        postavi(QStringLiteral("BrojPoste"), tekst(m_mesta->value(QStringLiteral("PTT"))));
        postavi(QStringLiteral("Pozivni"), tekst(m_mesta->value(QStringLiteral("Pozivni"))));
        prikaziRed();
    }
    m_polja.value(QStringLiteral("txtMesto"))->setFocus();
}

// Opens the editor of one of three code tables and takes the choice into the row. The table's name
// in capitals decides which answer counts: the text for PARTKATEG, the number for the other two.
// An empty text or a number not above 0 leaves the column as it is.
void frmPartner::OtvoriTipKat(const QString& tabela)
{
    m_izbor = true;
    const QString t = tabela.toUpper();
    int tip = -1;
    QString kateg;
    {
        // The inner block ends the dialog's life before the lists are read again, so the answers
        // are copied out of it first.
        frmPartneriTipKat f(this);
        f.Prikaz(t);
        tip = f.Tip;
        kateg = f.sTip;
    }
    // The dialog can change the tables behind the combos, so they are filled again even when
    // nothing was chosen.
    UcitajSifarnike();
    if (nijeNaRedu() || m_nav->formMode() != 0)
        return;
    if (t == QLatin1String("PARTKATEG")) {
        if (!kateg.isEmpty()) {
            postavi(QStringLiteral("Kategorija"), kateg);
            m_polja.value(QStringLiteral("txtPart_6"))->setFocus();
        }
    } else if (tip > 0) {
        if (t == QLatin1String("PARTNERITIPOVI")) {
            postavi(QStringLiteral("Tip"), tip);
            m_polja.value(QStringLiteral("txtPart_5"))->setFocus();
        } else {
            postavi(QStringLiteral("Bonitet"), tip);
            cboBonitet->setFocus();
        }
    }
    prikaziRed();
}

void frmPartner::IzaberiPutnika()
{
    QString izbor;
    {
        frmPutnici f(this);
        if (f.otvori())
            f.exec();
        // An empty code means that nobody was chosen, or that the list could not be opened.
        izbor = f.strPutnik;
    }
    UcitajSifarnike();
    if (!izbor.isEmpty() && !nijeNaRedu() && m_nav->formMode() == 0) {
        postavi(QStringLiteral("Putnik"), izbor);
        prikaziRed();
    }
    m_polja.value(QStringLiteral("txtPart_10"))->setFocus();
}

// ---------------------------------------------------------------- bank accounts

void frmPartner::PrikaziZiroRacune(const QString& sifra)
{
    lstZiro->clear();
    if (!m_con)
        return;
    Recordset rs;
    // The left join keeps accounts whose bank is not in Banke; their missing name comes out as an
    // empty text. The partner's code is a bound value and needs no quoting.
    if (rs.open(QStringLiteral("SELECT ZiroR.IDBanke, ZiroR.ZiroRacun, NazivBanke, ZiroR.Opis FROM ZiroR LEFT JOIN Banke "
                               "ON ZiroR.IDBanke = Banke.IDBanke WHERE ZiroR.Partner = ? ORDER BY ZiroR.ZiroRacun"),
                *m_con, ado::CursorType::Static, ado::LockType::ReadOnly, {sifra})) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            auto* s = new QListWidgetItem(tekst(rs.value(1)) + u' ' + tekst(rs.value(2)) + u' ' + tekst(rs.value(3)),
                                          lstZiro);
            // The bank's key travels with the entry, invisible in its text.
            s->setData(Qt::UserRole, rs.value(0));
        }
    }
    PrikaziBanku();
}

void frmPartner::PrikaziBanku()
{
    // The bank list is read at the first call and then kept for as long as the form lives. After a
    // failed open the pointer is null again, so the next call makes a new attempt.
    if (!m_banke && m_con) {
        m_banke = std::make_unique<Recordset>();
        if (!m_banke->open(QStringLiteral("SELECT IDBanke, NazivBanke FROM Banke ORDER BY IDBanke"), *m_con,
                           ado::CursorType::Static, ado::LockType::ReadOnly))
            m_banke.reset();
    }
    const QString racun = nijeNaRedu() ? m_polja.value(QStringLiteral("txtZiroRacun"))->text()
                                       : tekst(m_rsP->value(QStringLiteral("ZiroRacun")));
    // During entry the bank follows the text being typed, which may not be in the row yet;
    // otherwise it follows the stored account.
    const QString zaProveru = m_nav && m_nav->formMode() == 0 ? m_polja.value(QStringLiteral("txtZiroRacun"))->text()
                                                              : racun;
    const int banka = provere::bankaRacuna(zaProveru);
    // The label tells two cases apart: "." when no bank number can be taken from the account, and
    // "..." when there is a number but no such bank in the list.
    if (banka < 0) {
        lblBanka->setText(QStringLiteral("."));
        return;
    }
    if (m_banke)
        for (qint64 p = 0; p < m_banke->recordCount(); ++p)
            if (m_banke->valueAt(p, 0).toInt() == banka) {
                lblBanka->setText(tekst(m_banke->valueAt(p, 1)));
                return;
            }
    lblBanka->setText(QStringLiteral("..."));
}

bool frmPartner::UpisiZiroRacun(const QString& sifra, const QString& racun)
{
    // A failure is reported in the status panel, if there is one, and not in a message window.
    // After success the list is read again, so the new account appears in it.
    if (!m_con || !sifre::UpisiZiroRacun(*m_con, sifra, racun)) {
        if (app::statusPanel())
            app::statusPanel()->setText(QStringLiteral("Neispravan upis žiro računa"));
        return false;
    }
    PrikaziZiroRacune(sifra);
    return true;
}

void frmPartner::ProveriPibNaWebu()
{
    const QString baza =
        MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("AdresaServisaRacuna"));
    const QUrl url = provere::adresaProvereRacuna(baza, m_polja.value(QStringLiteral("txtPIB"))->text());
    // Without a usable address no request is made, and the button does nothing.
    if (!url.isValid() || url.isEmpty())
        return;
    const QString korisnik =
        MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("KorisnikServisaRacuna"));
    // The password is looked up by host, port and user. An address without a port counts as 443
    // for https and as 80 otherwise. If nothing is stored, the request goes out with an empty
    // password.
    const std::optional<QString> lozinka = app::CredentialStore().password(
        url.host(), QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80)), QStringLiteral("*"),
        korisnik);
    // The service's answer is not used: the request only tells it of the
    // tax number.  Failures stay silent.
    shell::httpGet(url, provere::zaglavljaProvereRacuna(korisnik, lozinka.value_or(QString())), 10000);
}

// ---------------------------------------------------------------- print

void frmPartner::StampajSpisak()
{
    const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Štampa spiska svih poslovnih partnera ili po mestima"),
                                                MsgYesNoCancel, QStringLiteral("Štampa spiska partnera"),
                                                QStringLiteral("Svi;Po mestima"));
    // Yes prints all partners at once, No opens the dialog for printing by place, and Cancel does
    // nothing.
    if (odgovor == MsgYes) {
        // The report gets a clone, which has a cursor of its own, so moving through it does not
        // move the form's current row.
        std::unique_ptr<Recordset> kopija = m_rsP->clone();
        if (kopija && kopija->recordCount() > 0)
            kopija->moveFirst();
        auto* izv = new reports::frmIzvestaji();
        izv->Prikaz(QStringLiteral("Spisak poslovnih partnera"), kopija.get(), QString(), QStringLiteral("Robno.xml"),
                    false, true, 0);
        izv->otpusti();
    } else if (odgovor == MsgNo) {
        app::otvoriFormu(QStringLiteral("frmPartneriSpisak"), {}, true);
    }
}

// ---------------------------------------------------------------- keys, focus, closing

bool frmPartner::eventFilter(QObject* o, QEvent* e)
{
    // Serves the text boxes, the picture and the bank label together; the latter two are handled
    // first, as they are not line edits. True consumes an event, false lets the control go on with
    // it.
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (o == Picture1 && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        otvoriZiroRacune();
        return true;
    }
    if (o == lblBanka && e->type() == QEvent::MouseButtonDblClick) {
        app::pokusajFormu(QStringLiteral("frmZiro"), {QString(), QVariant(), false}, true);
        return true;
    }
    if (!edit)
        return QDialog::eventFilter(o, e);
    const QString ime = edit->objectName();
    if (e->type() == QEvent::FocusOut && m_ucitan) {
        const auto razlog = static_cast<QFocusEvent*>(e)->reason();
        // A menu, a message or another window taking the focus does not count as leaving the box.
        // Without this the messages shown by the checks would start the checks again. Outside
        // entry there is nothing to check.
        if (razlog == Qt::PopupFocusReason || razlog == Qt::ActiveWindowFocusReason || m_nav->formMode() != 0)
            return false;
        bool ok = true;
        if (ime == QLatin1String("txtPIB"))
            ok = txtPIB_Validate();
        else if (ime == QLatin1String("txtNazivFirme"))
            ok = txtNazivFirme_Validate();
        else if (ime == QLatin1String("txtMesto"))
            ok = txtMesto_Validate();
        else if (ime == QLatin1String("txtZemlja"))
            ok = txtZemlja_Validate();
        else if (ime == QLatin1String("txtZiroRacun"))
            ok = txtZiroRacun_Validate();
        // The focus is still on its way to the next control, so it is taken back once the running
        // event is finished. With the box as the timer's context, the call is dropped if the box
        // is destroyed before that.
        if (!ok)
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        // The box must see its own focus-out even after a failed check, as its cursor and its
        // editingFinished signal depend on it.
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool dole = k->key() == Qt::Key_Down;
        // For the place box the asterisk counts when it comes from the keypad; the one on the main
        // keys is typed as text.
        const bool zvezdica = k->key() == Qt::Key_Asterisk && (k->modifiers() & Qt::KeypadModifier);
        if (ime == QLatin1String("txtPIB") && !k->text().isEmpty() && m_nav->formMode() == 0) {
            const QChar c = k->text().at(0);
            // pibTaster decides about each key that carries a text: a null character refuses it
            // with a beep, a different character is inserted in its place, and the same one goes
            // on to the box. Backspace carries a text too, so it works only if it comes back
            // unchanged.
            const QChar r = provere::pibTaster(edit->text(), edit->cursorPosition(), c, JeDomaci());
            if (r.isNull()) {
                QApplication::beep();
                return true;
            }
            if (r != c) {
                edit->insert(QString(r));
                return true;
            }
        }
        if (ime == QLatin1String("txtZemlja")) {
            // An asterisk never gets into the country code.
            if (k->text() == QLatin1String("*"))
                return true;
            if (dole) {
                OtvoriZemlje();
                IzaberiZemlju();
                return true;
            }
        }
        if (ime == QLatin1String("txtMesto") && (dole || zvezdica)) {
            IzaberiMesto();
            return true;
        }
        // Down or Insert adds the typed account to the partner's accounts. The key is consumed
        // even when there is no row to add it to.
        if (ime == QLatin1String("txtZiroRacun") && (dole || k->key() == Qt::Key_Insert)) {
            if (!nijeNaRedu())
                UpisiZiroRacun(tekst(m_rsP->value(QStringLiteral("Partner"))), edit->text());
            return true;
        }
    }
    // These four boxes open their lists when Down is released, not when it is pressed, so the
    // keystroke is over by the time the dialog appears. The event is then passed on to the base
    // class.
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down) {
        if (ime == QLatin1String("txtPart_5"))
            OtvoriTipKat(QStringLiteral("PARTNERITIPOVI"));
        else if (ime == QLatin1String("txtPart_6"))
            OtvoriTipKat(QStringLiteral("PARTKATEG"));
        else if (ime == QLatin1String("txtPart_11"))
            OtvoriTipKat(QStringLiteral("PARTBONITET"));
        else if (ime == QLatin1String("txtPart_10"))
            IzaberiPutnika();
    }
    return QDialog::eventFilter(o, e);
}

void frmPartner::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control. Returning here keeps QDialog from treating it as a press of
    // a default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    // Page Down leads from the boxes to the navigator during entry; in the name box it keeps its
    // usual handling.
    if (e->key() == Qt::Key_PageDown && m_nav->formMode() == 0
        && focusWidget() != m_polja.value(QStringLiteral("txtNazivFirme"))) {
        m_nav->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmPartner::event(QEvent* e)
{
    // A row open for entry, new or changed, takes the focus back to its code.
    if (e->type() == QEvent::WindowActivate && !m_izbor && m_nav && m_nav->formMode() == 0)
        m_polja.value(QStringLiteral("txtPartner"))->setFocus();
    return QDialog::event(e);
}

// The order matters: the code is read while the recordset is still open, then the navigator lets
// go of it, and only then is it closed and released. The shared partner object is updated last,
// from the remembered code.
void frmPartner::Form_QueryUnload()
{
    if (m_rsP && m_rsP->isOpen()) {
        // A cursor behind the last row is brought back to it, so that there is a code to hand
        // over. If there is no row at all, m_sifra keeps the code the form was opened with.
        if (m_rsP->eof() && m_rsP->recordCount() > 0)
            m_rsP->moveLast();
        if (!nijeNaRedu())
            m_sifra = tekst(m_rsP->value(QStringLiteral("Partner")));
    }
    m_nav->setRecordset(nullptr);
    if (m_rsP)
        m_rsP->close();
    m_rsP.reset();
    if (Partner* p = cPartner()) {
        // After a save the list is read again first; the caller then reads
        // the partner loaded in the shared object.
        if (m_snimljen)
            p->Refresh(m_sifra);
        p->setPartner(m_sifra);
    }
}

void frmPartner::closeEvent(QCloseEvent* e)
{
    // Runs before the base class closes the dialog, so a caller waiting in Prikaz finds the
    // partner already set.
    Form_QueryUnload();
    QDialog::closeEvent(e);
}

} // namespace vrk::master
