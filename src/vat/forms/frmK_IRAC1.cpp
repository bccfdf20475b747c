/*
 * Edits one row of the issued invoices book in a modal dialog. Prikaz clones the caller's
 * recordset, ties the boxes to its columns by index, runs the modal loop and, after a save, moves
 * the caller to the saved row. In between the recordset row holds the state and the boxes only
 * show it: leaving a box runs txtURac_Validate, which writes into the row, lets ObracunIra
 * recompute the amounts and displays the row again. sacuvaj sends the row to the database under
 * the numbering lock; the OK buttons call it, and so does podeli, because a split window needs the
 * stored row's key.
 */
#include "vat/forms/frmK_IRAC1.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "core/util/StopaPdv.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/NumberingLock.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/core/VbFormat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"
#include "vat/ObracunIra.h"
#include "vat/PDVPr.h"
#include "vat/forms/frmK_IRAC2.h"
#include "vat/forms/frmK_IRacPlacanje.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::vat {

namespace {

// One box of the window: its label, with & marking the shortcut letter, and the column of ira it
// edits.
struct Polje
{
    const char* natpis;
    const char* kolona;
};

// The position in this table is the box's index everywhere else: in m_polja, in the switch of
// txtURac_Validate, in the layout lists and in the ranges of iznosKolona and datumKolona.
// Inserting a row in the middle would shift all of them. At 28 and 29 the tax comes before its
// base, the reverse of the other pairs.
constexpr Polje kPolja[frmK_IRAC1::kBrojPolja] = {
    {"Redni Broj", "RedBroj"},
    {"D&atum računa", "Datum"},
    {"Kupac", "Partner"},
    {"naziv i sedište kupca", "Naziv"},
    {"PDV Broj", "PIB"},
    {"Broj &Računa", "Dokument"},
    {"Iznos Računa sa PDV", "IznosRn"},
    {"Ne podleže PDV", "NePodl"},
    {"&Osnovica opšta st.", "OsnObvez"},
    {"Porez opšta st.", "PorObvez"},
    {"Osnovica opšta st.", "OsnPotr"},
    {"Porez opšta st.", "PorPotr"},
    {"Oslo&bođene PDV", "Oslob"},
    {"Po Stopi 0%", "Nulta"},
    {"Napomena", "Napomena"},
    {"K&onto prihoda", "Konto"},
    {"Broj naloga", "Nalog"},
    {"Objekat ili RJ:", "Objekat"},
    {"Datum Dospeća", "Dospece"},
    {"Konto kupca", "KontoKD"},
    {"Osnovica niža stopa", "OsnObvezNS"},
    {"Porez niža st.", "PorObvezNS"},
    {"Osnovica niža st.", "OsnPotrNS"},
    {"Porez niža st.", "PorPotrNS"},
    {"Promet po Nižoj stopi", "OsnovicaNS"},
    {"Konto N.St", "KontoPr7"},
    {"Osnovica 15%", "OsnObvezSS"},
    {"Porez 15%.", "PorObvezSS"},
    {"Porez 15%", "PorPotrSS"},
    {"Osnovica 15%", "OsnPotrSS"},
    {"Promet po Snuženoj stopi (SA PDV)", "OsnovicaSS"},
    {"Konto S.St", "KontoPr15"},
};

constexpr const char* kNaslov = "Izlazni Račun (za PDV)";
const QString kFokus = QStringLiteral("background-color: #C0FFFF;");
// Also serves as a state: eventFilter compares a box's style with this exact text to see that its
// value was refused.
const QString kCrveno = QStringLiteral("background-color: red;");
// Counts the warning beeps of all instances of the window; it is never reset here.
int g_zvuk = 0;

// Amount boxes by index. The gaps are deliberate: 14 to 19 hold text, accounts and the due date,
// while 25 and 31 are the revenue accounts of the reduced rates and must not be parsed as money.
bool iznosKolona(int i)
{
    return (i >= 6 && i <= 13) || (i >= 20 && i <= 24) || (i >= 26 && i <= 30);
}
// The invoice date (1) and the due date (18).
bool datumKolona(int i)
{
    return i == 1 || i == 18;
}
QString kolona(int i)
{
    return QLatin1String(kPolja[i].kolona);
}
ado::Connection* baza()
{
    return db::runState().conBaza;
}
bool pazar(const QString& partner)
{
    return partner.left(5).compare(QLatin1String("PAZAR"), Qt::CaseInsensitive) == 0;
}
// Compares the first four characters of the business year as text, which orders four-digit years
// correctly: "2018" gives false, "2019" gives true.
bool posle2018()
{
    return app::appState().Godina.left(4) > QLatin1String("2018");
}

} // namespace

void frmK_IRAC1::zvuk()
{
    ++g_zvuk;
    QApplication::beep();
}

int frmK_IRAC1::brojZvuka()
{
    return g_zvuk;
}

// Builds the controls only; there is no row behind them until Prikaz is called.
frmK_IRAC1::frmK_IRAC1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmK_IRAC1"));
    setWindowTitle(QString::fromUtf8(kNaslov));
    napraviKontrole();
}

frmK_IRAC1::~frmK_IRAC1() = default;

// Creates the boxes and labels from kPolja, then lays them out and sets the Tab order separately,
// so the index of a box says nothing about its place on the screen.
void frmK_IRAC1::napraviKontrole()
{
    for (int i = 0; i < kBrojPolja; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtURac_%1").arg(i));
        e->setProperty("Tag", kolona(i));
        if (iznosKolona(i))
            e->setAlignment(Qt::AlignRight);
        // Focus changes and keys of the boxes are handled in eventFilter; without this a box would
        // neither validate on leaving nor obey the window's keys.
        e->installEventFilter(this);
        // A whole date shows in every box, however the window is laid out
        // and whatever a label beside a box says.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
        m_polja[size_t(i)] = e;
        auto* l = new QLabel(QString::fromUtf8(kPolja[i].natpis), this);
        l->setObjectName(QStringLiteral("lblURac_%1").arg(i));
        // The buddy makes the & shortcut in the label move the focus to its box.
        l->setBuddy(e);
        if (i >= 26 && i <= 30)
            l->setProperty("Tag", QStringLiteral("Pdv2025"));
        m_natpisi[size_t(i)] = l;
    }
    m_polja[6]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    m_polja[1]->setMaxLength(13);
    m_polja[18]->setMaxLength(13);
    m_polja[14]->setMaxLength(30);

    m_lblKonto = new QLabel(QStringLiteral("."), this);
    m_lblKonto->setObjectName(QStringLiteral("Label1_17"));
    m_lblObjekat = new QLabel(this);
    m_lblObjekat->setObjectName(QStringLiteral("lblObjekat"));
    m_ok[0] = new QPushButton(QStringLiteral("&Upis"), this);
    m_ok[0]->setObjectName(QStringLiteral("OKButton_0"));
    m_ok[1] = new QPushButton(QStringLiteral("&Dodaj"), this);
    m_ok[1]->setObjectName(QStringLiteral("OKButton_1"));
    m_cancel = new QPushButton(QStringLiteral("Izlaz (esc)"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cmdStavke = new QPushButton(QStringLiteral("..."), this);
    m_cmdStavke->setObjectName(QStringLiteral("cmdStavke"));
    m_cmdStavke->setToolTip(QStringLiteral("Unos više vrsta prihoda sa istog računa"));
    m_cmdStavkePlacanje = new QPushButton(QStringLiteral("..."), this);
    m_cmdStavkePlacanje->setObjectName(QStringLiteral("cmdStavkePlacanje"));
    m_cmdStavkePlacanje->setToolTip(QStringLiteral("Unos više vrsta plaćanja za pazare sa kase"));
    m_cmdStavkePlacanje->hide();
    // Keeps Enter from pressing a button: a button that is neither default nor auto-default
    // ignores the key, so it reaches keyPressEvent and moves the focus on.
    for (QPushButton* b : {m_ok[0], m_ok[1], m_cancel, m_cmdStavke, m_cmdStavkePlacanje})
        b->setAutoDefault(false);

    // Header.
    auto* glavni = new QVBoxLayout(this);
    auto* zaglavlje = new QGridLayout;
    int red = 0;
    // Puts the label, the box and an optional companion widget in row r and advances r, which is
    // taken by reference so that successive calls fill successive rows.
    const auto dodaj = [&](QGridLayout* g, int& r, int i, QWidget* pored = nullptr) {
        g->addWidget(m_natpisi[size_t(i)], r, 0);
        g->addWidget(m_polja[size_t(i)], r, 1);
        if (pored)
            g->addWidget(pored, r, 2);
        ++r;
    };
    for (int i : {0, 5, 1, 18, 2})
        dodaj(zaglavlje, red, i);
    zaglavlje->addWidget(new QLabel(QStringLiteral("F4 - prikaz"), this), red++, 1);
    dodaj(zaglavlje, red, 3);
    dodaj(zaglavlje, red, 4);
    dodaj(zaglavlje, red, 17, m_lblObjekat);
    for (int i : {6, 7, 24, 30})
        dodaj(zaglavlje, red, i);
    dodaj(zaglavlje, red, 19, m_cmdStavkePlacanje);
    dodaj(zaglavlje, red, 15, m_cmdStavke);
    // dodaj has already advanced red, so red - 1 is the row of the revenue account just added.
    zaglavlje->addWidget(new QLabel(QStringLiteral("F6"), this), red - 1, 3);
    dodaj(zaglavlje, red, 25);
    dodaj(zaglavlje, red, 31);
    zaglavlje->addWidget(m_lblKonto, red++, 1, 1, 3);
    dodaj(zaglavlje, red, 16);
    zaglavlje->setRowStretch(red, 1);
    // The document's boxes on the left, the supplies beside them: in one
    // column the box is taller than a 1366 x 768 screen and its buttons
    // fall off it.  The order of the boxes (Tab) is set below.
    auto* telo = new QHBoxLayout;
    auto* desno = new QVBoxLayout;
    telo->addLayout(zaglavlje);
    telo->addLayout(desno);
    glavni->addLayout(telo);

    auto* oporezive = new QGroupBox(QStringLiteral("Oporezive isporuke"), this);
    auto* op = new QHBoxLayout(oporezive);
    auto* obveznici = new QGroupBox(QStringLiteral("poreskim obveznicima"), oporezive);
    auto* potrosnja = new QGroupBox(QStringLiteral("krajnja potrošnja"), oporezive);
    auto* gObv = new QGridLayout(obveznici);
    auto* gPot = new QGridLayout(potrosnja);
    int r1 = 0, r2 = 0;
    for (int i : {8, 9, 20, 21, 26, 27})
        dodaj(gObv, r1, i);
    // 29 precedes 28 so that the base stands above its tax here too, although the table lists the
    // tax first.
    for (int i : {10, 11, 22, 23, 29, 28})
        dodaj(gPot, r2, i);
    op->addWidget(obveznici);
    op->addWidget(potrosnja);
    desno->addWidget(oporezive);
    auto* neoporezive = new QGroupBox(QStringLiteral("Neoporezive  isporuke"), this);
    auto* gNe = new QGridLayout(neoporezive);
    int r3 = 0;
    dodaj(gNe, r3, 12);
    dodaj(gNe, r3, 13);
    desno->addWidget(neoporezive);
    auto* napomena = new QGridLayout;
    int r4 = 0;
    dodaj(napomena, r4, 14);
    desno->addLayout(napomena);
    desno->addStretch(1);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(m_ok[0]);
    dugmad->addWidget(m_ok[1]);
    dugmad->addWidget(m_cancel);
    glavni->addLayout(dugmad);

    // Tab order; the journal order and the two further revenue accounts are skipped.
    QList<QWidget*> red2;
    for (int i : {5, 1, 18, 2, 3, 4, 17, 6, 7, 24, 30, 19, 15})
        red2 << m_polja[size_t(i)];
    red2 << m_cmdStavke;
    for (int i : {8, 9, 20, 21, 26, 27, 10, 11, 22, 23, 29, 28, 12, 13, 14})
        red2 << m_polja[size_t(i)];
    red2 << m_ok[0] << m_ok[1] << m_cancel << m_polja[0] << m_cmdStavkePlacanje;
    // setTabOrder links two neighbours at a time, so the chain is built pair by pair from first to
    // last.
    for (int i = 1; i < red2.size(); ++i)
        setTabOrder(red2[i - 1], red2[i]);
    // Click focus takes these boxes out of the Tab chain, while the mouse and setFocus in code
    // still reach them.
    for (int i : {16, 25, 31})
        m_polja[size_t(i)]->setFocusPolicy(Qt::ClickFocus);

    connect(m_ok[0], &QPushButton::clicked, this, [this] { OKButton_Click(0); });
    connect(m_ok[1], &QPushButton::clicked, this, [this] { OKButton_Click(1); });
    connect(m_cancel, &QPushButton::clicked, this, &frmK_IRAC1::CancelButton_Click);
    connect(m_cmdStavke, &QPushButton::clicked, this, &frmK_IRAC1::cmdStavke_Click);
    connect(m_cmdStavkePlacanje, &QPushButton::clicked, this, &frmK_IRAC1::cmdStavkePlacanje_Click);
}

// ---- opening ---------------------------------------------------------------------

void frmK_IRAC1::Prikaz(ado::Recordset* mRs, int lTip, bool bNovi, bool bPdv06, bool bPdv25, const QString& sNal)
{
    // Opens the window on the caller's current row, or on a new one when bNovi is set, and returns
    // after the user closes it. Without a recordset it reports the error and does nothing.
    if (!mRs) {
        MojModul::PrijaviGresku(QStringLiteral("frmK_IRAC1.Prikaz"), -1, QStringLiteral("Nema otvorene knjige."), true,
                                false);
        return;
    }
    m_tip = lTip;
    m_novi = bNovi;
    // Without a given journal order new rows are dated today. With one, the order is put into new
    // rows, its box is locked, and dDatum stays as it was before the call.
    if (sNal.isEmpty()) {
        dDatum = QDate::currentDate();
    } else {
        sNalog = sNal;
        m_polja[16]->setEnabled(false);
    }
    // The clone has its own position and its own edit, so the caller's recordset does not move
    // while the window is open. Bookmarks are exchanged between the two at opening and after a
    // save.
    m_rs = mRs->clone(mRs->lockType());
    m_operater = MojModul::PostojiPolje(m_rs.get(), QStringLiteral("Operater"));
    m_pdv06 = bPdv06;
    // The third rate is on when the caller says so or when the table already has its column.
    m_pdv25 = bPdv25 || MojModul::PostojiPolje(m_rs.get(), QStringLiteral("OsnovicaSS"));

    const app::Opcije& o = app::opcije();
    if (!bNovi) {
        const QDate d = MojModul::NzDatum(mRs->value(QStringLiteral("Datum")));
        // Only an existing row is judged here; a new one has its date checked on entry and at
        // saving. The boundary day itself stays open: with PdvDatumDo 01.04.2024 a row of
        // 31.03.2024 is locked and one of 01.04.2024 is not.
        m_zakljucan = o.Zakljucaj && d.isValid() && o.PdvDatumDo.isValid() && d < o.PdvDatumDo;
    }
    setWindowTitle(m_zakljucan ? QStringLiteral("Izlazni Račun (za PDV) - ZAKLJUČAN") : QString::fromUtf8(kNaslov));
    m_ok[0]->setVisible(!m_zakljucan);
    m_ok[1]->setVisible(!m_zakljucan);
    for (int i = 26; i <= 30; ++i)
        m_natpisi[size_t(i)]->setVisible(m_pdv25);

    for (int i = 0; i < kBrojPolja; ++i) {
        QLineEdit* e = m_polja[size_t(i)];
        m_vezano[size_t(i)] = false;
        // Boxes 0 to 19 are bound in any table, 20 to 25 need m_pdv06, and 26 to 31 need both
        // m_pdv06 and m_pdv25.
        if ((i < 20 || m_pdv06) && (i < 26 || m_pdv25)) {
            const ado::Field f = m_rs->field(kolona(i));
            // A box whose column is absent stays unbound: m_vezano remains false, and both
            // prikaziPolje and txtURac_Validate pass it by.
            if (!MojModul::PostojiPolje(m_rs.get(), kolona(i))) {
                e->setEnabled(false);
                e->setReadOnly(true);
                continue;
            }
            m_vezano[size_t(i)] = true;
            // Text boxes take their limit from the column, so a value too long for it cannot be
            // typed. Sizes of 32767 and above are left to the line edit's own default limit. The
            // remark never exceeds 30 characters: a column of 50 still gives 30, a column of 20
            // gives 20.
            if (!iznosKolona(i) && !datumKolona(i) && i != 0 && f.definedSize() > 0 && f.definedSize() < 32767)
                e->setMaxLength(i == 14 ? std::min(30, f.definedSize()) : f.definedSize());
            // In a locked row the boxes stay enabled, so their text can be read and copied but not
            // changed.
            e->setReadOnly(m_zakljucan);
        } else if (i >= 26 && m_pdv06) {
            e->setReadOnly(true);
            e->setEnabled(false);
            e->hide();
            m_natpisi[size_t(i)]->hide();
        } else {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
    }

    // Both branches end with the clone on the row to edit: a freshly added one, or the one the
    // caller stands on.
    if (bNovi)
        Novi();
    else
        m_rs->setBookmark(mRs->bookmark());
    // ProveriKonto refuses every account until this is set, so it has to precede the account check
    // below.
    m_spreman = true;
    prikaziRed();

    const QString kupac = m_polja[2]->text().trimmed();
    // Payment types can be split only for till takings, and only in business years after 2018. The
    // same test runs in txtURac_Validate when the customer is typed later.
    if ((kupac.compare(QLatin1String("PAZAR"), Qt::CaseInsensitive) == 0 ||
         kupac.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) &&
        posle2018())
        m_cmdStavkePlacanje->show();
    if (!m_polja[15]->text().isEmpty())
        ProveriKonto(m_polja[15]->text());

    m_kontoPazara = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), QStringLiteral("Pazari"));
    // With no account configured for till takings, a default is chosen by the chart of accounts in
    // use and written to the settings.
    if (m_kontoPazara.isEmpty()) {
        m_kontoPazara = app::appState().NoviKontniPlan ? QStringLiteral("24309") : QStringLiteral("25109");
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), QStringLiteral("Pazari"), m_kontoPazara);
    }
    ucitajObjekat(m_polja[17]->text());

    // The user's whole work happens inside this call; the lines below run once the dialog is
    // closed.
    exec();

    // After a save the caller is moved to the row last saved. Otherwise an edit still pending is
    // dropped, so that the clone is not released in the middle of one.
    if (m_snimljen && m_rs) {
        mRs->setBookmark(m_rs->bookmark());
    } else if (m_rs && !m_rs->eof() && m_rs->editMode() != ado::EditMode::None) {
        m_rs->cancelUpdate();
    }
    m_rs.reset();
}

// Looks the code up and shows its name or an error text under the same label. It blocks nothing
// itself; callers read ObjekatOk afterwards. The lookup object is created on first use and kept
// for the window's life.
void frmK_IRAC1::ucitajObjekat(const QString& sifra)
{
    if (!m_objekat)
        m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setObjekat(sifra);
    m_lblObjekat->setText(m_objekat->ObjekatOk ? m_objekat->Naziv() : QStringLiteral("Pogrešna RJ/Objekat"));
}

// Starts a new row with its defaults, both at opening and after a save with "Dodaj". If the row
// cannot be added, the error is reported and no field is set.
void frmK_IRAC1::Novi()
{
    m_iznosRn = Money();
    // The number is only a proposal, since nothing reserves it while the user types. It is
    // remembered in m_predlozenRedBroj so that sacuvaj can check it again under the lock.
    const qint32 rb = PDVPr::DajRedBroj(QString(), QStringLiteral("ira"), m_tip, m_rs->activeConnection());
    if (!m_rs->addNew()) {
        MojModul::PrijaviGresku(QStringLiteral("frmK_IRAC1.Novi"), -1, m_rs->lastError().description, true, false);
        return;
    }
    m_predlozenRedBroj = rb;
    m_rs->setValue(QStringLiteral("Tip"), m_tip);
    m_rs->setValue(QStringLiteral("RedBroj"), rb);
    m_rs->setValue(QStringLiteral("Datum"), dDatum);
    m_rs->setValue(QStringLiteral("KontoKD"), app::konta().KontoKupci);
    m_rs->setValue(QStringLiteral("Protokol"), 0);
    // The total and the amounts below start at zero rather than null; the columns of the reduced
    // rates are touched only when the table is known to have them.
    m_rs->setValue(QStringLiteral("IznosRn"), QVariant::fromValue(Money()));
    if (m_pdv06)
        m_rs->setValue(QStringLiteral("OsnovicaNS"), QVariant::fromValue(Money()));
    if (m_pdv25)
        m_rs->setValue(QStringLiteral("OsnovicaSS"), QVariant::fromValue(Money()));
    for (const char* k : {"NePodl", "Oslob", "Nulta"})
        m_rs->setValue(QLatin1String(k), QVariant::fromValue(Money()));
    if (!sNalog.isEmpty())
        m_rs->setValue(QStringLiteral("Nalog"), sNalog);
    prikaziRed();
    // Returns the focus to the invoice number when a further row is started from inside the
    // window. At first opening the focus is not here yet and Form_Activate places it.
    if (QApplication::focusWidget() && isAncestorOf(QApplication::focusWidget()))
        m_polja[5]->setFocus();
}

// ---- row <-> boxes ---------------------------------------------------------------

void frmK_IRAC1::prikaziPolje(int i)
{
    // Copies one column into its box. Null shows as an empty box, while a stored zero amount shows
    // as a formatted zero.
    if (!m_vezano[size_t(i)] || !m_rs)
        return;
    const QVariant v = m_rs->value(kolona(i));
    QString t;
    if (v.isNull())
        t.clear();
    else if (iznosKolona(i))
        t = VbFormat::money(MojModul::NzIznos(v), QStringLiteral("0.00"));
    else if (datumKolona(i))
        t = MojModul::NzDatum(v).toString(QStringLiteral("dd.MM.yyyy"));
    else
        t = v.toString();
    m_polja[size_t(i)]->setText(t);
}

// Refills all bound boxes from the row, so text that was typed but not yet accepted is
// overwritten.
void frmK_IRAC1::prikaziRed()
{
    for (int i = 0; i < kBrojPolja; ++i)
        prikaziPolje(i);
}

// Gathers the row's amounts for ObracunIra. A column the table lacks counts as zero, so one
// calculation serves tables with and without the reduced rates.
IraIznosi frmK_IRAC1::iznosi() const
{
    IraIznosi r;
    const auto m = [&](const char* k) {
        return MojModul::PostojiPolje(m_rs.get(), QLatin1String(k)) ? MojModul::NzIznos(m_rs->value(QLatin1String(k)))
                                                                     : Money();
    };
    r.partner = MojModul::NzTekst(m_rs->value(QStringLiteral("Partner")));
    r.IznosRn = m("IznosRn");
    r.NePodl = m("NePodl");
    r.Oslob = m("Oslob");
    r.Nulta = m("Nulta");
    r.OsnovicaNS = m("OsnovicaNS");
    r.OsnovicaSS = m("OsnovicaSS");
    r.OsnObvez = m("OsnObvez");
    r.PorObvez = m("PorObvez");
    r.OsnPotr = m("OsnPotr");
    r.PorPotr = m("PorPotr");
    r.OsnObvezNS = m("OsnObvezNS");
    r.PorObvezNS = m("PorObvezNS");
    r.OsnPotrNS = m("OsnPotrNS");
    r.PorPotrNS = m("PorPotrNS");
    r.OsnObvezSS = m("OsnObvezSS");
    r.PorObvezSS = m("PorObvezSS");
    r.OsnPotrSS = m("OsnPotrSS");
    r.PorPotrSS = m("PorPotrSS");
    return r;
}

// Writes the computed amounts back, but only where the value changed or the column is still null,
// so untouched columns are not marked as edited. The old amounts are read once, before the first
// write. Columns missing from the table are skipped.
void frmK_IRAC1::upisiIznose(const IraIznosi& r)
{
    const IraIznosi staro = iznosi();
    const auto u = [&](const char* k, Money novo, Money bilo) {
        if ((novo != bilo || m_rs->value(QLatin1String(k)).isNull()) &&
            MojModul::PostojiPolje(m_rs.get(), QLatin1String(k)))
            m_rs->setValue(QLatin1String(k), QVariant::fromValue(novo));
    };
// One name serves as both the column and the member of IraIznosi, so the two must be spelled
// alike.
#define VRK_IRA_UPISI(k) u(#k, r.k, staro.k)
    VRK_IRA_UPISI(IznosRn);
    VRK_IRA_UPISI(NePodl);
    VRK_IRA_UPISI(Oslob);
    VRK_IRA_UPISI(Nulta);
    VRK_IRA_UPISI(OsnovicaNS);
    VRK_IRA_UPISI(OsnovicaSS);
    VRK_IRA_UPISI(OsnObvez);
    VRK_IRA_UPISI(PorObvez);
    VRK_IRA_UPISI(OsnPotr);
    VRK_IRA_UPISI(PorPotr);
    VRK_IRA_UPISI(OsnObvezNS);
    VRK_IRA_UPISI(PorObvezNS);
    VRK_IRA_UPISI(OsnPotrNS);
    VRK_IRA_UPISI(PorPotrNS);
    VRK_IRA_UPISI(OsnObvezSS);
    VRK_IRA_UPISI(PorObvezSS);
    VRK_IRA_UPISI(OsnPotrSS);
    VRK_IRA_UPISI(PorPotrSS);
#undef VRK_IRA_UPISI
}

// ---- leaving a box -----------------------------------------------------------------

bool frmK_IRAC1::txtURac_Validate(int i)
{
    // Accepts the text of box i into the row; true means refused, and eventFilter then puts the
    // focus back. A locked row, an unbound box or an index out of range is let through without any
    // change.
    if (!m_rs || i < 0 || i >= kBrojPolja || !m_vezano[size_t(i)] || m_zakljucan)
        return false;
    QLineEdit* e = m_polja[size_t(i)];
    const QString tekst = e->text().trimmed();
    const app::Opcije& o = app::opcije();
    const auto prihvati = [&](const QVariant& v) { m_rs->setValue(kolona(i), v); };

    if (iznosKolona(i)) {
        m_iznosRn = MojModul::NzIznos(m_rs->value(QStringLiteral("IznosRn")));
        // An empty amount counts as zero, while text that is not a number is refused and leaves
        // the row as it was.
        const std::optional<Money> x = tekst.isEmpty() ? std::optional<Money>(Money()) : Money::parse(tekst);
        if (!x)
            return true;
        if (tekst.isEmpty()) {
            prihvati(QVariant::fromValue(Money()));
            // Only the total goes on, with 0; the other boxes stop here.
            if (i != 6) {
                prikaziPolje(i);
                e->setStyleSheet(QString());
                return false;
            }
        }
        // Built anew for each entry because the invoice date may have changed the rates since the
        // previous one.
        const ObracunIra obr(o.Stopa, o.Stopa2, o.Stopa3, m_pdv06, m_pdv25);
        // The calculation works on a copy, so a refused amount leaves the row untouched.
        IraIznosi r = iznosi();
        bool odbijeno = false;
        switch (i) {
        case 6:
            obr.Iznos(r, *x);
            break;
        case 7:
            obr.NePodlezePdv(r, *x);
            break;
        case 12:
        case 13:
            // The two boxes share one rule; the last argument tells zero-rated (13) from exempt
            // (12).
            odbijeno = !obr.OslobodjenoIliNulta(r, *x, i == 13);
            break;
        case 24:
            obr.NizaStopa(r, *x);
            break;
        case 30:
            obr.PosebnaStopa(r, *x);
            break;
        // The remaining amounts, the bases and taxes, are stored as typed and recompute nothing.
        default:
            break;
        }
        if (odbijeno) {
            e->setStyleSheet(kCrveno);
            return true;
        }
        // The computed amounts go first and the typed one last, so what the user entered stands
        // even if the calculation left something else in that column.
        upisiIznose(r);
        prihvati(QVariant::fromValue(*x));
        prikaziRed();
        e->setStyleSheet(QString());
        return false;
    }

    switch (i) {
    case 1:
    case 18: {
        if (tekst.isEmpty()) {
            prihvati(QVariant(QMetaType::fromType<QDate>()));
            return false;
        }
        const std::optional<QDate> d = MojModul::ProcitajUnetiDatum(tekst);
        if (!d || !d->isValid())
            return true;
        if (i == 18) {
            const QDate datum = MojModul::NzDatum(m_rs->value(QStringLiteral("Datum")));
            // A due date before the invoice date is raised to it: with an invoice of 10.05.2024,
            // typing 01.05.2024 stores 10.05.2024.
            prihvati(datum.isValid() && *d < datum ? datum : *d);
            prikaziPolje(i);
            return false;
        }
        // The invoice has to fall in the open business year; another year beeps and keeps the
        // focus.
        if (QString::number(d->year()) != app::appState().Godina.left(4)) {
            zvuk();
            return true;
        }
        // Stops only new rows at this point. An existing row moved before the boundary is caught
        // by OKButton_Click.
        if (m_novi && o.Zakljucaj && o.PdvDatumDo.isValid() && *d < o.PdvDatumDo) {
            zvuk();
            showMessage(QStringLiteral("Datum nije ispravan, nije moguć unos stariji od ") +
                            o.PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy")),
                        MsgInformation);
            return true;
        }
        // The rates valid on the invoice date hold for the whole program from now on.
        // A lookup that failed (already reported) keeps the rate in force.
        const QDateTime kada(*d, QTime(0, 0));
        bool ok = false;
        // Each pointer leads into the shared options, so a rate that is found replaces the old one
        // at once. The amounts already in the row are not recomputed here; the next validated
        // amount box uses the new rates.
        for (auto [tarifa, stopa] : {std::pair{"P1", &app::opcije().Stopa}, std::pair{"P2", &app::opcije().Stopa2},
                                     std::pair{"P5", &app::opcije().Stopa3}})
            if (const Money m = Module1::DajStopuPdv(QLatin1String(tarifa), kada, &ok); ok)
                *stopa = m;
        prihvati(*d);
        prikaziPolje(i);
        return false;
    }
    case 2: {
        if (tekst.isEmpty()) {
            prihvati(QVariant(QMetaType::fromType<QString>()));
            return false;
        }
        // "P" is a short form: both spellings are stored as PAZAR, and the customer account
        // becomes the one for till takings instead of the ordinary customers' account.
        if (tekst.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 ||
            tekst.compare(QLatin1String("PAZAR"), Qt::CaseInsensitive) == 0) {
            prihvati(QStringLiteral("PAZAR"));
            m_rs->setValue(QStringLiteral("KontoKD"), m_kontoPazara);
            if (posle2018())
                m_cmdStavkePlacanje->show();
            prikaziRed();
            return false;
        }
        master::Partner* p = master::napraviCPartner();
        if (!p)
            return true;
        p->setPartner(tekst);
        // An empty name is how an unknown code shows itself, so the focus stays in the box.
        if (p->NazivPartnera().isEmpty())
            return true;
        // The code is stored as the partner object gives it back, not as typed. The name and VAT
        // number are copied into the row, where they can be edited separately.
        prihvati(p->partner());
        m_rs->setValue(QStringLiteral("Naziv"), p->NazivPartnera());
        m_rs->setValue(QStringLiteral("PIB"), p->PDVReg());
        prikaziRed();
        return false;
    }
    case 4: {
        // The row takes the number whatever the customer; the partner's own record follows only
        // when a customer is entered and its number differs.
        prihvati(tekst.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(tekst));
        const QString partner = MojModul::NzTekst(m_rs->value(QStringLiteral("Partner")));
        if (tekst.isEmpty() || partner.isEmpty())
            return false;
        if (master::Partner* p = master::napraviCPartner()) {
            p->setPartner(partner);
            // A code that is no partner changes nothing in the partner table.
            if (!p->NazivPartnera().isEmpty() && tekst != p->PDVReg())
                p->setPDVReg(tekst);
        }
        return false;
    }
    case 15:
    case 19:
        // An asterisk is not an account but a request to split the amount. The flag is set first
        // so that the next Form_Activate knows where to put the focus.
        if (tekst == QLatin1String("*")) {
            if (i == 15) {
                m_fokusStavke = true;
                cmdStavke_Click();
            } else {
                m_fokusPlacanje = true;
                cmdStavkePlacanje_Click();
            }
            return false;
        }
        if (m_spreman && !ProveriKonto(tekst))
            return true;
        prihvati(tekst);
        return false;
    case 17:
        ucitajObjekat(tekst);
        // A valid location brings its own revenue accounts, one per rate, and they replace any
        // typed before.
        if (m_objekat->ObjekatOk) {
            prihvati(m_objekat->objekat());
            m_rs->setValue(QStringLiteral("Konto"), m_objekat->KontoRealizac);
            if (m_pdv06)
                m_rs->setValue(QStringLiteral("KontoPr7"), m_objekat->KontoRealizacNs);
            if (m_pdv25)
                m_rs->setValue(QStringLiteral("KontoPr15"), m_objekat->KontoRealizacSs);
            prikaziRed();
            return false;
        }
        // An unknown code is refused only when the location is mandatory; otherwise it is stored
        // as typed, and empty text as null.
        if (o.ObavezanUnosRj)
            return true;
        prihvati(tekst.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(tekst));
        return false;
    case 0:
    {
        bool ok = false;
        const int rb = tekst.toInt(&ok);
        // Only whole numbers above zero are taken. A number that differs from the proposed one is
        // kept as it is when saving.
        if (!ok || rb <= 0)
            return true;
        prihvati(rb);
        return false;
    }
    default:
        // Plain text keeps its outer spaces, but a box of spaces alone is stored as null.
        prihvati(tekst.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(e->text()));
        return false;
    }
}

// ---- accounts ------------------------------------------------------------------------

bool frmK_IRAC1::UcitajKontniPlan()
{
    // Reads the chart of accounts once per window. A failed read leaves the flag off, so the next
    // check tries again. The row's own connection is preferred, the program's shared one is the
    // fallback.
    if (m_kontniPlanUcitan)
        return true;
    ado::Connection* con = m_rs && m_rs->activeConnection() ? m_rs->activeConnection() : baza();
    if (!con)
        return false;
    QSqlQuery q;
    if (!con->select(q, QStringLiteral("SELECT Konto, Opis FROM KontniPlan ORDER BY Konto")))
        return false;
    while (q.next())
        m_kontniPlan.insert(q.value(0).toString(), q.value(1).toString());
    m_kontniPlanUcitan = true;
    return true;
}

// Tells whether the account exists and shows its description. An unreadable chart gives the same
// answer as an unknown account: a dot in the label and false. The revenue and the customer account
// share that label, so it describes the one checked last.
bool frmK_IRAC1::ProveriKonto(const QString& sKonto)
{
    if (!m_spreman)
        return false;
    if (!UcitajKontniPlan() || !m_kontniPlan.contains(sKonto)) {
        m_lblKonto->setText(QStringLiteral("."));
        return false;
    }
    m_lblKonto->setText(m_kontniPlan.value(sKonto));
    return true;
}

void frmK_IRAC1::IzborKonta()
{
    m_polja[15]->setFocus();
    const QString konto = m_polja[15]->text();
    // From now on Form_Activate no longer sends the focus to the invoice number, so it stays at
    // the account.
    m_kontniPlanOtvaran = true;
    app::pokusajFormu(QStringLiteral("frmKontniPlan"),
                      {konto.isEmpty() ? QStringLiteral("6") : konto.left(1), QVariant::fromValue<void*>(nullptr)},
                      true);
    m_polja[15]->setFocus();
}

// ---- saving and cancelling -------------------------------------------------------------

bool frmK_IRAC1::sacuvaj()
{
    ado::Connection* con = m_rs->activeConnection();
    if (!con)
        return false;
    // OKButton_Click judges a failure by the first error on the connection, so errors from earlier
    // statements must not remain there.
    con->clearErrors();
    bool uspeh = false;
    {
        ado::Transaction t(*con);
        if (t.isActive()) {
            // The lock comes before the number is checked; taken later, two workstations could
            // both find the same number free.
            uspeh = db::lockNumbering(*con);
            // The number proposed for a new row goes to this row only when no
            // other workstation took it meanwhile; a typed number is kept.
            if (uspeh && m_rs->editMode() == ado::EditMode::Add && m_predlozenRedBroj != 0 &&
                MojModul::NzCeo(m_rs->value(QStringLiteral("RedBroj"))) == m_predlozenRedBroj) {
                QSqlQuery q;
                if (con->select(q, QStringLiteral("SELECT COUNT(*) FROM ira WHERE Tip = ? AND RedBroj = ?"),
                                {m_tip, m_predlozenRedBroj}) &&
                    q.next() && q.value(0).toInt() > 0)
                    m_rs->setValue(QStringLiteral("RedBroj"),
                                   PDVPr::DajRedBroj(QString(), QStringLiteral("ira"), m_tip, con));
            }
            // Each step runs only if the one before it succeeded, so a failed lock never leads to
            // an update, nor a failed update to a commit.
            uspeh = uspeh && m_rs->update();
            uspeh = uspeh && t.commit();
        }
    }
    // The number now belongs to a stored row; clearing the proposal keeps a later save from
    // treating it as provisional.
    if (uspeh)
        m_predlozenRedBroj = 0;
    return uspeh;
}

// Index 0 saves and closes, index 1 saves and begins another row in the same window. A failed
// check or save leaves the window open with the entries in place.
void frmK_IRAC1::OKButton_Click(int index)
{
    if (!m_rs || m_zakljucan)
        return;
    const app::Opcije& o = app::opcije();
    const QDate datum = MojModul::NzDatum(m_rs->value(QStringLiteral("Datum")));
    // Repeated here because the date may never have passed through its box, as with the preset
    // date of a new row, and because the check in the box covers new rows only.
    if (o.Zakljucaj && o.PdvDatumDo.isValid() && datum.isValid() && datum < o.PdvDatumDo) {
        showMessage(QStringLiteral("Neisprava datum knjiženja, datum ne sme biti pre ") +
                        o.PdvDatumDo.toString(QStringLiteral("dd.MM.yyyy")),
                    MsgCritical, QStringLiteral("Pogrešan unos"));
        m_snimljen = false;
        return;
    }
    if (!datum.isValid()) {
        // The book needs an invoice date; the database would refuse the row anyway.
        showMessage(QStringLiteral("Datum računa nije unet."), MsgCritical, QStringLiteral("Pogrešan unos"));
        m_polja[1]->setFocus();
        return;
    }
    if (m_operater)
        m_rs->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    // An invoice without a due date is due on the day it was issued.
    if (m_rs->value(QStringLiteral("Dospece")).isNull())
        m_rs->setValue(QStringLiteral("Dospece"), datum);
    if (!sacuvaj()) {
        m_snimljen = false;
        ado::Connection* con = m_rs->activeConnection();
        const QString stanje = con && !con->errors().isEmpty() ? con->errors().first().sqlState : QString();
        // SQLSTATE 23000 is an integrity violation and 42000 a syntax or access rule violation.
        // Both are shown as a restriction imposed by the database, in its own words; any other
        // failure goes out as a program error.
        if (stanje == QLatin1String("42000") || stanje == QLatin1String("23000"))
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća ograničenje: ") +
                                        con->errors().first().description,
                                    MsgOkOnly);
        else
            MojModul::PrijaviGresku(QStringLiteral("frmK_IRAC1.OKButtonClick"), -1,
                                    con ? con->lastErrorText() : m_rs->lastError().description, false, true, con);
        return;
    }
    m_snimljen = true;
    if (index == 0) {
        hide();
        done(QDialog::Accepted);
    } else {
        // The window stays open and m_snimljen stays true for the row just stored.
        Novi();
    }
}

void frmK_IRAC1::CancelButton_Click()
{
    if (m_rs) {
        // A new row split over several accounts may have items in ira_1 under its key. They are
        // deleted before the row is given up, while Record can still be read, or they would remain
        // without an owner. A failed delete is reported and the cancelling goes on.
        if (m_rs->editMode() == ado::EditMode::Add &&
            MojModul::NzTekst(m_rs->value(QStringLiteral("Konto"))) == QLatin1String("*")) {
            const QVariant broj = m_rs->value(QStringLiteral("Record"));
            if (ado::Connection* con = baza();
                con && !broj.isNull() && !con->execute(QStringLiteral("DELETE FROM ira_1 WHERE Broj = ?"), {broj}))
                MojModul::PrijaviGresku(QStringLiteral("frmK_IRAC1.Odustani"), 0, con->lastErrorText(), true, true);
        }
        if (m_rs->editMode() != ado::EditMode::None)
            m_rs->cancelUpdate();
    }
    // Tells Prikaz to leave the caller's recordset where it was.
    m_snimljen = false;
    done(QDialog::Rejected);
}

void frmK_IRAC1::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame drops the pending edit as "Izlaz" does but keeps m_snimljen, so
    // after earlier saves the caller still moves to the last stored row.
    if (m_rs && m_rs->editMode() != ado::EditMode::None)
        m_rs->cancelUpdate();
    m_snimljen = m_snimljen && m_rs;
    QDialog::closeEvent(e);
}

// ---- the two splits ------------------------------------------------------------------------

bool frmK_IRAC1::podeli(const char* kol, const QString& forma, const char* oznaka)
{
    // Stores the row with an asterisk in column kol and opens the window where its amount is
    // divided. Returns false when there is no row or it could not be stored, and the split window
    // is then not opened.
    if (!m_rs)
        return false;
    m_rs->setValue(QLatin1String(kol), QStringLiteral("*"));
    if (m_rs->value(QStringLiteral("Dospece")).isNull())
        m_rs->setValue(QStringLiteral("Dospece"), m_rs->value(QStringLiteral("Datum")));
    if (m_operater)
        m_rs->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    // The items are tied to the row by Record, so the row has to be in the database first, and
    // resync reads it back before the key is used.
    if (!sacuvaj() || !m_rs->resync()) {
        ado::Connection* con = m_rs->activeConnection();
        MojModul::PrijaviGresku(QLatin1String(oznaka), -1, con ? con->lastErrorText() : QString(), true, false, con);
        return false;
    }
    // The row is stored now: a later "Izlaz (esc)" leaves it as it is.
    m_snimljen = true;
    prikaziRed();
    const qint32 broj = MojModul::NzCeo(m_rs->value(QStringLiteral("Record")));
    const Money iznos = MojModul::NzIznos(m_rs->value(QStringLiteral("IznosRn")));
    // Any name other than frmK_IRAC2 opens the window for payment types.
    if (forma == QLatin1String("frmK_IRAC2")) {
        frmK_IRAC2 d(this);
        d.Prikaz(broj, iznos);
    } else {
        frmK_IRacPlacanje d(this);
        d.Prikaz(broj, iznos);
    }
    return true;
}

void frmK_IRAC1::cmdStavke_Click()
{
    podeli("Konto", QStringLiteral("frmK_IRAC2"), "IRAC1.Stavke");
}

// Marks the customer account as split, whereas cmdStavke_Click marks the revenue account.
void frmK_IRAC1::cmdStavkePlacanje_Click()
{
    podeli("KontoKD", QStringLiteral("frmK_IRacPlacanje"), "IRAC1.StavkePlacanje");
}

// ---- focus, activation and keys ---------------------------------------------------------------

void frmK_IRAC1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

// Chooses the box that gets the focus: after a revenue split the account of the lower rate, after
// a payment split the revenue account, otherwise the invoice number. The two split flags are
// cleared on use, so they act once.
void frmK_IRAC1::Form_Activate()
{
    m_polja[0]->setStyleSheet(QString());
    if (m_fokusStavke) {
        m_fokusStavke = false;
        m_polja[25]->setFocus();
    } else if (m_fokusPlacanje) {
        m_fokusPlacanje = false;
        m_polja[15]->setFocus();
    } else if (!m_kontniPlanOtvaran) {
        m_polja[5]->setFocus();
    }
}

bool frmK_IRAC1::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    // The index comes from the box's place in m_polja; a line edit that is not in the array yields
    // its end and fails the range test below.
    const int i = box ? int(std::find(m_polja.begin(), m_polja.end(), box) - m_polja.begin()) : -1;
    if (i >= 0 && i < kBrojPolja) {
        if (e->type() == QEvent::FocusIn) {
            // A refused box stays red when the focus returns to it, and the journal number is
            // never highlighted.
            if (i != 0 && box->styleSheet() != kCrveno)
                box->setStyleSheet(kFokus);
            // Queued because the mouse press that brings the focus is processed afterwards and
            // would clear a selection made now.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (e->type() == QEvent::FocusOut && !box->isReadOnly()) {
            const auto razlog = static_cast<QFocusEvent*>(e)->reason();
            // Leaving for "Izlaz (esc)" or another window validates nothing.
            if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason &&
                QApplication::focusWidget() != m_cancel) {
                if (txtURac_Validate(i)) {
                    // The focus is still changing at this moment, so it is sent back once the
                    // event is finished. Returning here skips the reset of the style, and a
                    // refused amount stays red.
                    QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
                    return false;
                }
            }
            box->setStyleSheet(QString());
        } else if (e->type() == QEvent::KeyPress) {
            // A key that tipka handles never reaches the line edit; the rest are typed as usual.
            return tipka(static_cast<QKeyEvent*>(e), box);
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmK_IRAC1::keyPressEvent(QKeyEvent* e)
{
    // Catches keys that arrive while a button has the focus. tipka goes first because QDialog
    // would close the window on Escape by itself, without CancelButton_Click.
    if (!tipka(e, QApplication::focusWidget()))
        QDialog::keyPressEvent(e);
}

// The window's keys, shared by the boxes and the dialog; true means the key is used up.
bool frmK_IRAC1::tipka(QKeyEvent* e, QWidget* fokus)
{
    const bool uBroju = fokus == m_polja[5];
    switch (e->key()) {
    case Qt::Key_F4:
        e->accept();
        // Moving the focus first makes the box being left validate its text before the partner
        // search opens.
        m_polja[2]->setFocus();
        if (master::Partner* p = master::napraviCPartner())
            p->Trazi();
        return true;
    case Qt::Key_F6:
        e->accept();
        IzborKonta();
        return true;
    case Qt::Key_PageDown:
        e->accept();
        m_ok[0]->setFocus();
        return true;
    case Qt::Key_Plus:
        // An invoice number may contain a plus, so there it is an ordinary character. Elsewhere
        // the plus is swallowed, and only the one on the keypad moves to "Dodaj".
        if (uBroju)
            return false;
        e->accept();
        if (e->modifiers() & Qt::KeypadModifier)
            m_ok[1]->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        // Enter acts as Tab and follows the order set in napraviKontrole.
        focusNextChild();
        return true;
    case Qt::Key_Escape:
        e->accept();
        // Goes through the button, so the key and the mouse give up the edit in the same way.
        m_cancel->click();
        return true;
    default:
        return false;
    }
}

} // namespace vrk::vat
