/*
 * Shows one row of received invoices in a modal dialog, recalculates its tax amounts as boxes are
 * left, and stores it. Prikaz clones the caller's recordset, binds the boxes to the columns that
 * exist, runs the dialog and hands the saved row back through a bookmark and RecordNo. Leaving a
 * box goes from eventFilter to txtURac_Validate, which writes to the row through m_obr and redraws
 * the boxes from it, so the recordset and not the boxes holds the truth. Saving goes through
 * sacuvaj, which stores the row under the numbering lock. Binding must precede the first display,
 * and m_rs lives only while Prikaz runs.
 */
#include "vat/forms/frmK_URAC1.h"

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
#include "vat/PDVPr.h"
#include "vat/entry/UraSpecifikacija.h"
#include "vat/forms/frmK_UF2.h"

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

// One box of the form: its label, in UTF-8 with & before the shortcut letter, and the column it
// shows. Its place in the table is its number throughout the code.
struct Polje
{
    const char* natpis;
    const char* kolona;
};

// The order is fixed: literal indexes such as 12 for the account or 14 for the location are used
// in the layout, the tab order and the validation. A row inserted in the middle would shift them,
// and iznosKolona and datumKolona would pick other columns.
constexpr Polje kPolja[frmK_URAC1::kBrojPolja] = {
    {"Redni Broj", "RedBroj"},
    {"Datum knjiženja", "Datum"},
    {"Do&bavljač", "Partner"},
    {"naziv i sedište", "Naziv"},
    {"PDV Broj", "PIB"},
    {"Broj &Računa", "Dokument"},
    {"&Ukupan Iznos rn.", "IznosRn"},
    {"Iznos bez PDV", "Osnovica"},
    {"U&KUPNO", "PorUku"},
    {"Može se odbiti", "PorOdbi"},
    {"NE Može se odbiti", "PorNeOdbi"},
    {"Napomena", "Napomena"},
    {"&Konto troška", "Konto"},
    {"Broj naloga", "Nalog"},
    {"Objekat ili RJ", "Objekat"},
    {"Datum Dospeća", "Dospece"},
    {"Konto dobavljača", "KontoKD"},
    {"Osnovica Opšta st.", "OsnovicaOS"},
    {"PDV Opšta stopa", "PdvOS"},
    {"Osn. Niža stopa", "OsnovicaNS"},
    {"PDV Niža stopa", "PdvNS"},
    {"Neoporezivo (0%)", "Osnovica0"},
    {"D&atum računa", "DatumFakture"},
    {"Datum prijema", "DatumPrijema"},
    {"Kupac:", "KupacSifra"},
    {"Program:", "ProgramId"},
    {"PDV 15%", "PdvSS"},
    {"Osnovica 15%", "OsnovicaSS"},
};

constexpr const char* kNaslov = "Ulazni Račun (za PDV)";
// The colour of a missing "crveno" mark is added behind this text by eventFilter, so it must end
// with a semicolon.
const QString kFokus = QStringLiteral("background-color: rgb(192, 255, 255);");
// Shared by all windows of this class in the process; it is counted up and not reset here.
int g_zvuk = 0;

// Boxes that are parsed as Money, shown with two decimals and aligned right. Index 16, the
// supplier's account, lies between the two ranges and stays text.
bool iznosKolona(int i)
{
    return (i >= 6 && i <= 10) || (i >= 17 && i <= 21) || i == 26 || i == 27;
}
// Boxes that are read and shown as dates. Both kinds of index are tested separately, so a new date
// or amount in kPolja must also be entered in one of these two functions.
bool datumKolona(int i)
{
    return i == 1 || i == 15 || i == 22 || i == 23;
}
QString kolona(int i)
{
    return QLatin1String(kPolja[i].kolona);
}
QString datumTekst(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}
// An empty box is stored as a typed NULL and not as an empty string, so tests for NULL on the row
// keep working.
QVariant tekstIliNull(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

} // namespace

// The counter lets a caller notice through brojZvuka that an entry was refused, without listening
// for the beep.
void frmK_URAC1::zvuk()
{
    ++g_zvuk;
    QApplication::beep();
}

int frmK_URAC1::brojZvuka()
{
    return g_zvuk;
}

frmK_URAC1::frmK_URAC1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmK_URAC1"));
    setWindowTitle(QString::fromUtf8(kNaslov));
    napraviKontrole();
}

frmK_URAC1::~frmK_URAC1() = default;

// Creates the boxes for all kinds of book and all rates; Prikaz later hides or disables those the
// opened row does not use. Nothing here needs a recordset.
void frmK_URAC1::napraviKontrole()
{
    for (int i = 0; i < kBrojPolja; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtURac_%1").arg(i));
        // The column name travels with the box as a property, beside the index in its object name.
        e->setProperty("Tag", kolona(i));
        if (iznosKolona(i))
            e->setAlignment(Qt::AlignRight);
        // Validation, focus colour and the keys all depend on this filter; a box without it would
        // never write its text to the row.
        e->installEventFilter(this);
        // A whole date shows in every box, however the window is laid out
        // and whatever a label beside a box says.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
        m_polja[size_t(i)] = e;
        auto* l = new QLabel(QString::fromUtf8(kPolja[i].natpis), this);
        l->setObjectName(QStringLiteral("lblURac_%1").arg(i));
        l->setBuddy(e);
        m_natpisi[size_t(i)] = l;
        // textEdited comes from typing alone and not from setText, so redrawing the row from the
        // recordset does not enable the buttons.
        connect(e, &QLineEdit::textEdited, this, [this] {
            // The first change of a stored row allows "&Upis".
            if (m_spreman && m_rs && !m_zakljucan && !m_rs->eof() && !m_rs->bof()
                && m_rs->editMode() != ado::EditMode::Add) {
                m_ok[0]->setEnabled(true);
                m_ok[1]->setEnabled(true);
            }
        });
    }
    m_polja[1]->setToolTip(QStringLiteral(
        "Datum pod kojim se knjiži u finansijsko - OVAJ DATUM SE UZIMA KAO PRIMARAN ZA OBRAČUN PDV-A"));
    m_polja[23]->setToolTip(QStringLiteral("Datum prijema računa (pod kojim se uvodi u protokol ulaznih dokumenata)"));
    m_polja[22]->setToolTip(QStringLiteral("Originalni datum fakture sa dokumenta"));
    m_polja[15]->setToolTip(QStringLiteral("Datum Valute tj. dospeča za plačanje"));
    m_polja[14]->setToolTip(QStringLiteral("Šifra objekta ili radne jedinice na koji se račun odnosi"));
    m_polja[13]->setToolTip(QStringLiteral(
        "Broj finansijskog naloga u koji se knjiži ulazna faktura (dobavljač, pretporez, trošak)"));
    // The order number is shown but cannot be typed; it comes from Novi or from the stored row.
    m_polja[13]->setEnabled(false);
    // A starting limit that matches the 13 characters used for the number elsewhere; Prikaz
    // replaces it with the column's size when that is known.
    m_polja[4]->setMaxLength(13);

    m_lblKonto = new QLabel(QStringLiteral("."), this);
    m_lblKonto->setObjectName(QStringLiteral("Label1_15"));
    m_lblObjekat = new QLabel(QStringLiteral("."), this);
    m_lblObjekat->setObjectName(QStringLiteral("lblObjekat"));
    for (QLabel* l : {m_lblKonto, m_lblObjekat})
        l->setStyleSheet(QStringLiteral("color: blue;"));
    m_txtProc = new QLineEdit(QStringLiteral("0"), this);
    m_txtProc->setObjectName(QStringLiteral("txtProc"));
    m_txtProc->setToolTip(QStringLiteral(
        "Procentualno učešće neoporezivog prometa za raspored mogućnosti odbijanja predporeza"));
    m_txtProc->setStyleSheet(QStringLiteral("background-color: lightgrey;"));
    // Tab passes over the share; it is reached with the mouse.
    m_txtProc->setFocusPolicy(Qt::ClickFocus);
    m_txtProc->installEventFilter(this);
    m_lblProc = new QLabel(QStringLiteral("% učešća prometa bez PDV"), this);
    m_ok[0] = new QPushButton(QStringLiteral("&Upis"), this);
    m_ok[0]->setObjectName(QStringLiteral("OKButton_0"));
    m_ok[1] = new QPushButton(QStringLiteral("&Dodaj"), this);
    m_ok[1]->setObjectName(QStringLiteral("OKButton_1"));
    m_cancel = new QPushButton(QStringLiteral("Poništi (esc)"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_cmdTroskovi = new QPushButton(QStringLiteral("&Specifikacija"), this);
    m_cmdTroskovi->setObjectName(QStringLiteral("cmdTroskovi"));
    m_cmdTroskovi->setToolTip(
        QStringLiteral("Specifikacija troškova ako na jednoj fakturi postoji više različitih konta troška"));
    // Without auto-default Enter does not press a button, so it can move to the next control in
    // tipka.
    for (QPushButton* b : {m_ok[0], m_ok[1], m_cancel, m_cmdTroskovi})
        b->setAutoDefault(false);

    auto* glavni = new QVBoxLayout(this);
    auto* zaglavlje = new QGridLayout;
    int red = 0;
    // Puts label, box and an optional widget beside them in one grid row. The row counter is taken
    // by reference and moves on with each call, so the order of the calls is the order on the
    // screen.
    const auto dodaj = [&](QGridLayout* g, int& r, int i, QWidget* pored = nullptr) {
        g->addWidget(m_natpisi[size_t(i)], r, 0);
        g->addWidget(m_polja[size_t(i)], r, 1);
        if (pored)
            g->addWidget(pored, r, 2);
        ++r;
    };
    for (int i : {0, 5, 1, 23, 22, 15})
        dodaj(zaglavlje, red, i);
    dodaj(zaglavlje, red, 2, new QLabel(QStringLiteral("F4 prikaz"), this));
    for (int i : {3, 4})
        dodaj(zaglavlje, red, i);
    dodaj(zaglavlje, red, 14, m_lblObjekat);
    for (int i : {6, 16, 7})
        dodaj(zaglavlje, red, i);
    dodaj(zaglavlje, red, 12, new QLabel(QStringLiteral("F6"), this));
    zaglavlje->addWidget(m_lblKonto, red++, 1, 1, 2);
    dodaj(zaglavlje, red, 24);
    dodaj(zaglavlje, red, 25);
    zaglavlje->setRowStretch(red, 1);
    // The document's boxes on the left, the amounts beside them: in one
    // column the box is taller than a 1366 x 768 screen and its buttons
    // fall off it.  The order of the boxes (Tab) stays as it was.
    auto* telo = new QHBoxLayout;
    auto* desno = new QVBoxLayout;
    telo->addLayout(zaglavlje);
    telo->addLayout(desno);
    glavni->addLayout(telo);

    m_fraPDV2006 = new QGroupBox(this);
    m_fraPDV2006->setObjectName(QStringLiteral("fraPDV2006"));
    auto* g2006 = new QGridLayout(m_fraPDV2006);
    int r2 = 0;
    for (int i : {17, 18, 19, 20, 27, 26, 21}) {
        // As children of the group the boxes disappear and are disabled together with it, which
        // Prikaz relies on for kind 7 and for rows without the rate columns.
        m_natpisi[size_t(i)]->setParent(m_fraPDV2006);
        m_polja[size_t(i)]->setParent(m_fraPDV2006);
        dodaj(g2006, r2, i);
    }
    desno->addWidget(m_fraPDV2006);

    m_frame1 = new QGroupBox(QStringLiteral("Pretporez (ulazni PDV)"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g1 = new QGridLayout(m_frame1);
    int r1 = 0;
    for (int i : {8, 9, 10}) {
        m_natpisi[size_t(i)]->setParent(m_frame1);
        m_polja[size_t(i)]->setParent(m_frame1);
        dodaj(g1, r1, i);
    }
    m_lblProc->setParent(m_frame1);
    m_txtProc->setParent(m_frame1);
    g1->addWidget(m_lblProc, r1, 0);
    g1->addWidget(m_txtProc, r1, 1);
    desno->addWidget(m_frame1);

    auto* dno = new QGridLayout;
    int r3 = 0;
    dno->addWidget(m_cmdTroskovi, r3++, 1);
    dodaj(dno, r3, 13);
    dodaj(dno, r3, 11);
    desno->addLayout(dno);
    desno->addStretch(1);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(m_ok[1]);
    dugmad->addWidget(m_ok[0]);
    dugmad->addWidget(m_cancel);
    glavni->addLayout(dugmad);

    connect(m_ok[0], &QPushButton::clicked, this, [this] { OKButton_Click(0); });
    connect(m_ok[1], &QPushButton::clicked, this, [this] { OKButton_Click(1); });
    connect(m_cancel, &QPushButton::clicked, this, &frmK_URAC1::CancelButton_Click);
    connect(m_cmdTroskovi, &QPushButton::clicked, this, &frmK_URAC1::cmdTroskovi_Click);
}

// The fields in the order Tab and Enter go through them; with the option
// Kuf the cost account comes right after the untaxed amount.
void frmK_URAC1::redosled()
{
    // Numbers are indexes into kPolja. The chain ends with the buttons and then the row number,
    // box 0, so entry starts at the document number and reaches the row number last. Enter follows
    // the same chain through focusNextChild.
    QList<int> polja = {5, 1, 23, 22, 15, 2, 3, 4, 14, 6, 16, 7, 12, 24, 25, 17, 18, 19, 20, 27, 26, 21, 8, 9, 10};
    if (app::opcije().OpcijaKuf) {
        // The account is removed before the place of 21 is looked up, because the removal shifts
        // the indexes behind it.
        polja.removeOne(12);
        polja.insert(polja.indexOf(21) + 1, 12);
    }
    QList<QWidget*> red;
    for (int i : polja)
        red << m_polja[size_t(i)];
    red << m_cmdTroskovi << m_polja[13] << m_polja[11] << m_ok[1] << m_ok[0] << m_cancel << m_polja[0];
    for (int i = 1; i < red.size(); ++i)
        setTabOrder(red[i - 1], red[i]);
}

// ---- opening -----------------------------------------------------------------------

void frmK_URAC1::Prikaz(ado::Recordset* FRecordset, int lTip, bool bNovi, bool bPdv06, bool bPdv25,
                        const QString& sNal)
{
    // Zero tells the caller that no row was saved; it stays so when the method leaves early.
    RecordNo = 0;
    if (!FRecordset) {
        MojModul::PrijaviGresku(QStringLiteral("frmKnjiga_URAC1.Prikaz"), -1, QStringLiteral("Nema otvorene knjige."),
                                true, false);
        return;
    }
    // With an order number given, new rows carry that number and start from dDatum, which has to
    // be set before this call; an invalid dDatum gives today.
    if (!sNal.isEmpty()) {
        sNalog = sNal;
        m_unosNaloga = true;
        m_datumNovih = dDatum.isValid() ? dDatum : QDate::currentDate();
    } else {
        m_datumNovih = QDate::currentDate();
    }
    m_tip = lTip;
    m_novi = bNovi;
    bPdv2006 = bPdv06;
    bPdv2025 = bPdv25;
    m_obr = ObracunUra(lTip, bPdv2006, bPdv2025);
    const app::Opcije& o = app::opcije();
    // The window's own copy: a date typed here changes no other window's rates.
    m_obr.postaviStope(o.Stopa, o.Stopa2, o.Stopa3);

    // The clone has its own current row, so adding and editing here does not move the caller's
    // position. Bookmarks carry the position in at the start and back after a save.
    m_rs = FRecordset->clone(FRecordset->lockType());
    // Tables differ in their columns; these two flags decide later whether the user is written and
    // which form of the cost split opens.
    m_operater = MojModul::PostojiPolje(m_rs.get(), QStringLiteral("Operater"));
    m_program = MojModul::PostojiPolje(m_rs.get(), QStringLiteral("ProgramId"));
    m_fraPDV2006->setVisible(bPdv2006);
    m_fraPDV2006->setEnabled(bPdv2006);

    // A stored row dated before PdvDatumDo is locked: with 01.02.2025 a row of 31.01.2025 is
    // locked and one of 01.02.2025 is not. A new row has no date yet, so its date is tested on
    // entry and again on saving.
    if (!bNovi) {
        const QDate d = MojModul::NzDatum(FRecordset->value(QStringLiteral("Datum")));
        m_zakljucan = o.Zakljucaj && d.isValid() && o.PdvDatumDo.isValid() && d < o.PdvDatumDo;
    }
    setWindowTitle(m_zakljucan ? QStringLiteral("Ulazni Račun (PDV knjiga) - ZAKLJUČAN") : QString::fromUtf8(kNaslov));
    if (m_zakljucan) {
        for (QPushButton* b : m_ok) {
            b->setEnabled(false);
            b->hide();
        }
    }
    m_natpisi[26]->setVisible(bPdv2025);
    m_natpisi[27]->setVisible(bPdv2025);

    // Boxes from 17 up need bPdv2006, and 26 and 27 need bPdv2025 as well. With the first flag
    // alone box 18 is bound while box 26 is disabled and hidden.
    for (int i = 0; i < kBrojPolja; ++i) {
        QLineEdit* e = m_polja[size_t(i)];
        // Only a box marked here is filled by prikaziPolje and checked by txtURac_Validate, so a
        // missing column is not touched.
        m_vezano[size_t(i)] = false;
        const bool prvi = bPdv2006 || i < 17;
        const bool drugi = bPdv2025 || i <= 25;
        if (prvi && drugi) {
            if ((i == 24 || i == 25) && !m_program) {
                e->hide();
                m_natpisi[size_t(i)]->hide();
                continue;
            }
            if (!MojModul::PostojiPolje(m_rs.get(), kolona(i))) {
                e->setEnabled(false);
                e->setReadOnly(true);
                continue;
            }
            m_vezano[size_t(i)] = true;
            const ado::Field f = m_rs->field(kolona(i));
            // Text boxes accept no more than their column holds. Amounts, dates and the two whole
            // numbers, 0 and 25, are left out because their defined size is not a count of typed
            // characters. Sizes from 32767 up keep the default limit of QLineEdit.
            if (!iznosKolona(i) && !datumKolona(i) && i != 0 && i != 25 && f.definedSize() > 0
                && f.definedSize() < 32767)
                e->setMaxLength(f.definedSize());
            // A read-only box also skips the check on leaving, since eventFilter tests for it.
            e->setReadOnly(m_zakljucan);
        } else if (prvi) {
            e->setEnabled(false);
            e->hide();
        }
    }

    // Kind 3 works with a share of untaxed turnover, read from the settings. An empty or
    // unreadable setting counts as zero.
    if (m_tip == 3) {
        const QString p = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("PDV"), QStringLiteral("ProcStopa0"));
        const std::optional<Money> m = p.trimmed().isEmpty() ? std::nullopt : Money::parse(p.trimmed());
        m_obr.cProcStopa0 = m.value_or(Money());
        m_txtProc->setText(m_obr.cProcStopa0.toString(2));
    } else {
        m_txtProc->hide();
        m_lblProc->hide();
    }
    if (m_tip == 7) {
        m_fraPDV2006->hide();
        m_fraPDV2006->setEnabled(false);
        m_frame1->hide();
        m_frame1->setEnabled(false);
        m_natpisi[11]->setText(QStringLiteral("Broj Markice"));
    }

    // This must come after the binding loop, because both branches lead to filling boxes that are
    // marked as bound.
    if (bNovi) {
        Novi();
    } else {
        m_rs->setBookmark(FRecordset->bookmark());
        // Nothing is changed yet, so saving waits for the first edit, handled by the textEdited
        // connection.
        if (!m_zakljucan) {
            m_ok[1]->setEnabled(true);
            m_ok[0]->setEnabled(false);
        }
    }
    m_spreman = true;
    prikaziRed();
    // Called for its effect on the label, which gets the account's name; the result does not
    // matter here.
    if (!m_polja[12]->text().isEmpty())
        ProveriKonto(m_polja[12]->text());
    ucitajObjekat(m_polja[14]->text());
    redosled();

    exec();

    // Set by a successful save and cleared by cancelling or closing, so the caller is moved only
    // to a row that was kept. The bookmark works for it because m_rs is a clone.
    if (m_snimljen && m_rs && !m_rs->eof() && !m_rs->bof()) {
        FRecordset->setBookmark(m_rs->bookmark());
        RecordNo = MojModul::NzCeo(m_rs->value(QStringLiteral("Record")));
    } else {
        RecordNo = 0;
        // An edit still pending must be dropped before the clone is released.
        if (m_rs && m_rs->editMode() != ado::EditMode::None)
            m_rs->cancelUpdate();
    }
    m_rs.reset();
}

// Loads the location and shows its name or a message in the label. The object is created at the
// first call and kept, and callers read ObjekatOk from it afterwards.
void frmK_URAC1::ucitajObjekat(const QString& sifra)
{
    if (!m_objekat)
        m_objekat = std::make_unique<master::Objekat>();
    m_objekat->setObjekat(sifra);
    m_lblObjekat->setText(m_objekat->ObjekatOk ? m_objekat->Naziv() : QStringLiteral("Pogrešna RJ/Objekat"));
}

// Starts a new row with the proposed number, the values carried over from the last saved row and
// zero amounts. It runs at opening and again after each save with "&Dodaj".
void frmK_URAC1::Novi()
{
    ado::Connection* con = m_rs->activeConnection();
    const qint32 rb = PDVPr::DajRedBroj(QString(), QStringLiteral("ura"), m_tip, con);
    if (!m_rs->addNew()) {
        MojModul::PrijaviGresku(QStringLiteral("frm_URAC1.Novi"), -1, m_rs->lastError().description, true, false);
        return;
    }
    // Remembered so that sacuvaj can tell an untouched proposal from a number the user typed.
    m_predlozenRedBroj = rb;
    const auto postavi = [&](const char* k, const QVariant& v) { m_rs->setValue(QLatin1String(k), v); };
    const QVariant nula = QVariant::fromValue(Money());
    postavi("Tip", m_tip);
    postavi("RedBroj", rb);
    postavi("Datum", m_datumNovih);
    // The carried values are empty until OKButton_Click fills them, and an empty one becomes NULL.
    postavi("Partner", tekstIliNull(m_partner));
    postavi("Konto", tekstIliNull(m_konto));
    postavi("Nalog", tekstIliNull(m_unosNaloga ? sNalog : m_nalog));
    postavi("PIB", tekstIliNull(m_pib));
    postavi("Naziv", tekstIliNull(m_naziv));
    postavi("KontoKD", tekstIliNull(app::konta().KontoDobavljaci));
    for (const char* k : {"IznosRn", "Osnovica", "PorUku", "PorOdbi", "PorNeOdbi"})
        postavi(k, nula);
    postavi("Protokol", 0);
    // The rate columns are written only under their flags, as in upisiIznose.
    if (bPdv2006)
        for (const char* k : {"OsnovicaOS", "OsnovicaNS", "Osnovica0", "PdvOS", "PdvNS"})
            postavi(k, nula);
    if (bPdv2025)
        for (const char* k : {"OsnovicaSS", "PdvSS"})
            postavi(k, nula);
    prikaziRed();
    // The red mark belongs to the previous row's tax amount and would otherwise stay on the new
    // one.
    m_polja[8]->setProperty("crveno", false);
    m_polja[8]->setStyleSheet(QString());
    m_polja[5]->setFocus();
}

// ---- row <-> boxes ------------------------------------------------------------------

void frmK_URAC1::prikaziPolje(int i)
{
    // Fills one box from the row: NULL as empty, amounts as 0.00, dates as dd.MM.yyyy, the rest as
    // plain text.
    if (!m_vezano[size_t(i)] || !m_rs || m_rs->eof() || m_rs->bof())
        return;
    const QVariant v = m_rs->value(kolona(i));
    QString t;
    if (v.isNull())
        t.clear();
    else if (iznosKolona(i))
        t = VbFormat::money(MojModul::NzIznos(v), QStringLiteral("0.00"));
    else if (datumKolona(i))
        t = datumTekst(MojModul::NzDatum(v));
    else
        t = v.toString();
    m_polja[size_t(i)]->setText(t);
}

void frmK_URAC1::prikaziRed()
{
    for (int i = 0; i < kBrojPolja; ++i)
        prikaziPolje(i);
}

// Gathers the row's amounts for the calculation. A column that does not exist counts as zero, so
// m_obr can work on tables with fewer rates.
UraIznosi frmK_URAC1::iznosi() const
{
    const auto m = [&](const char* k) {
        return MojModul::PostojiPolje(m_rs.get(), QLatin1String(k)) ? MojModul::NzIznos(m_rs->value(QLatin1String(k)))
                                                                     : Money();
    };
    UraIznosi r;
    r.IznosRn = m("IznosRn");
    r.Osnovica = m("Osnovica");
    r.PorUku = m("PorUku");
    r.PorOdbi = m("PorOdbi");
    r.PorNeOdbi = m("PorNeOdbi");
    r.OsnovicaOS = m("OsnovicaOS");
    r.PdvOS = m("PdvOS");
    r.OsnovicaNS = m("OsnovicaNS");
    r.PdvNS = m("PdvNS");
    r.Osnovica0 = m("Osnovica0");
    r.OsnovicaSS = m("OsnovicaSS");
    r.PdvSS = m("PdvSS");
    return r;
}

// Writes back only what the calculation changed, and zeros where the column was NULL. With
// Osnovica at 100.00 before and after, the field is not set again. The old amounts are read first,
// as the comparison needs them unchanged.
void frmK_URAC1::upisiIznose(const UraIznosi& r)
{
    const UraIznosi staro = iznosi();
    const auto u = [&](const char* k, Money novo, Money bilo) {
        if ((novo != bilo || m_rs->value(QLatin1String(k)).isNull())
            && MojModul::PostojiPolje(m_rs.get(), QLatin1String(k)))
            m_rs->setValue(QLatin1String(k), QVariant::fromValue(novo));
    };
// The one name gives both the column and the struct member, so the two must be spelled the same.
#define VRK_URA_UPISI(k) u(#k, r.k, staro.k)
    VRK_URA_UPISI(IznosRn);
    VRK_URA_UPISI(Osnovica);
    VRK_URA_UPISI(PorUku);
    VRK_URA_UPISI(PorOdbi);
    VRK_URA_UPISI(PorNeOdbi);
    if (bPdv2006) {
        VRK_URA_UPISI(OsnovicaOS);
        VRK_URA_UPISI(PdvOS);
        VRK_URA_UPISI(OsnovicaNS);
        VRK_URA_UPISI(PdvNS);
        VRK_URA_UPISI(Osnovica0);
    }
    if (bPdv2025) {
        VRK_URA_UPISI(OsnovicaSS);
        VRK_URA_UPISI(PdvSS);
    }
#undef VRK_URA_UPISI
}

// ---- rates ----------------------------------------------------------------------------

void frmK_URAC1::stopeZaDatum(const QDate& d)
{
    // Starts from the rates in force and replaces those whose lookup succeeds. It changes only
    // m_obr: amounts already in the row stay until an amount box is left again.
    const QDateTime kada(d, QTime(0, 0));
    Money st[3] = {m_obr.stopa(), m_obr.stopa2(), m_obr.stopa3()};
    const char* tarife[3] = {"P1", "P2", "P5"};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // A lookup that failed (already reported) keeps the rate in force.
        const Money m = Module1::DajStopuPdv(QLatin1String(tarife[i]), kada, &ok);
        if (ok)
            st[i] = m;
    }
    m_obr.postaviStope(st[0], st[1], st[2]);
}

// ---- leaving a box --------------------------------------------------------------------

bool frmK_URAC1::txtURac_Validate(int i)
{
    // True means the entry is refused and eventFilter brings the focus back; false lets the user
    // go on. There is no test whether the text changed, so merely passing through a box applies
    // its rule again.
    if (!m_rs || i < 0 || i >= kBrojPolja || !m_vezano[size_t(i)] || m_zakljucan || m_rs->eof() || m_rs->bof())
        return false;
    QLineEdit* e = m_polja[size_t(i)];
    const QString tekst = e->text().trimmed();
    const app::Opcije& o = app::opcije();
    const auto prihvati = [&](const QVariant& v) { m_rs->setValue(kolona(i), v); };

    if (iznosKolona(i)) {
        const std::optional<Money> x = tekst.isEmpty() ? std::nullopt : Money::parse(tekst);
        if (i == 6 || i == 7) {
            // The total and the base must be numbers.
            if (!x)
                return true;
            // The calculation works on a copy of the amounts, which is then written back as a
            // whole.
            UraIznosi r = iznosi();
            if (i == 6)
                m_obr.IznosRn(r, *x);
            else
                m_obr.Osnovica(r, *x);
            upisiIznose(r);
            // Written after the calculated amounts, so the typed value is what stays in this
            // column.
            prihvati(QVariant::fromValue(*x));
            prikaziRed();
            return false;
        }
        // The other amounts: a text that is no number changes nothing.
        if (!tekst.isEmpty() && !x) {
            prikaziPolje(i);
            return false;
        }
        UraIznosi r = iznosi();
        switch (i) {
        case 8: {
            // The result says whether the tax is shown in red. It is kept as a property because
            // the focus handling rewrites the style sheet; an empty entry leaves the mark as it
            // was.
            const bool crveno = m_obr.PorUku(r, x);
            if (x) {
                e->setProperty("crveno", crveno);
                e->setStyleSheet(crveno ? QStringLiteral("color: red;") : QString());
            }
            break;
        }
        case 9: m_obr.PorOdbi(r, x); break;
        case 10: m_obr.PorNeOdbi(r, x); break;
        case 17: m_obr.OsnovicaStope(r, 0, x); break;
        case 19: m_obr.OsnovicaStope(r, 1, x); break;
        case 27: m_obr.OsnovicaStope(r, 2, x); break;
        case 18: m_obr.PdvStope(r, 0, x); break;
        case 20: m_obr.PdvStope(r, 1, x); break;
        case 26: m_obr.PdvStope(r, 2, x); break;
        // The untaxed base stands alone: it is stored without recalculating the others, and an
        // empty box gives zero.
        case 21: r.Osnovica0 = x.value_or(Money()); break;
        default: break;
        }
        upisiIznose(r);
        prikaziRed();
        return false;
    }

    if (datumKolona(i)) {
        std::optional<QDate> d;
        if (!tekst.isEmpty()) {
            d = MojModul::ProcitajUnetiDatum(tekst);
            if (!d || !d->isValid()) {
                zvuk();
                return true;
            }
        }
        // The book date already in the row is the fallback for the other three dates.
        const QDate datum = MojModul::NzDatum(m_rs->value(QStringLiteral("Datum")));
        switch (i) {
        case 1:
            if (!d) {
                prihvati(QVariant(QMetaType::fromType<QDate>()));
                return false;
            }
            // The book date must lie in the open year: with Godina starting with 2025, 15.03.2025
            // passes and 31.12.2024 is refused.
            if (QString::number(d->year()) != app::appState().Godina.left(4)) {
                zvuk();
                return true;
            }
            // Tests new rows only; a stored row moved to a date under the lock is refused by
            // OKButton_Click.
            if (m_novi && o.Zakljucaj && o.PdvDatumDo.isValid() && *d < o.PdvDatumDo) {
                zvuk();
                showMessage(QStringLiteral("Datum nije ispravan, nije moguć unos stariji od ") + datumTekst(o.PdvDatumDo),
                            MsgInformation, QStringLiteral("Pogrešan unos"));
                return true;
            }
            prihvati(*d);
            // Fills the invoice and receipt dates only while they are NULL, so a later change of
            // the book date does not overwrite what was entered there.
            for (const char* k : {"DatumFakture", "DatumPrijema"})
                if (MojModul::PostojiPolje(m_rs.get(), QLatin1String(k)) && m_rs->value(QLatin1String(k)).isNull())
                    m_rs->setValue(QLatin1String(k), *d);
            stopeZaDatum(*d);
            break;
        case 15:
            // The due date is never earlier than the book date: with 10.03. in the book, both an
            // empty box and 05.03. give 10.03.
            prihvati(!d || (datum.isValid() && *d < datum) ? QVariant(datum) : QVariant(*d));
            break;
        case 22:
            if (d) {
                prihvati(*d);
                // Both this date and the book date load the rates, so the box left last decides
                // which day's rates are in force.
                stopeZaDatum(*d);
            } else {
                prihvati(datum);
            }
            break;
        case 23:
            prihvati(d ? *d : datum);
            break;
        default:
            break;
        }
        prikaziRed();
        return false;
    }

    switch (i) {
    case 2: {
        if (tekst.isEmpty()) {
            prihvati(QVariant(QMetaType::fromType<QString>()));
            return false;
        }
        // An empty supplier clears the code alone. An unknown one keeps the focus, and the code
        // stored is the one the partner object returns, not the typed text.
        master::Partner* p = master::napraviCPartner();
        if (!p)
            return true;
        p->setPartner(tekst);
        if (p->NazivPartnera().isEmpty())
            return true;
        prihvati(p->partner());
        m_rs->setValue(QStringLiteral("Naziv"), p->NazivPartnera());
        // Only an account beginning with 5 is taken over as the cost account; otherwise the row
        // keeps the one it has.
        if (p->KontoD().startsWith(QLatin1Char('5')))
            m_rs->setValue(QStringLiteral("Konto"), p->KontoD());
        // Kind 7 takes the PIB; the others take the registration number and fall back to the PIB
        // when it is empty. The text is cut to 13 characters, the length of the box.
        const QString pib = m_tip == 7 || p->PDVReg().isEmpty() ? p->PIB() : p->PDVReg();
        m_rs->setValue(QStringLiteral("PIB"), tekstIliNull(pib.left(13)));
        prikaziRed();
        if (!m_polja[12]->text().isEmpty())
            ProveriKonto(m_polja[12]->text());
        return false;
    }
    case 4: {
        prihvati(tekstIliNull(tekst));
        const QString partner = MojModul::NzTekst(m_rs->value(QStringLiteral("Partner")));
        if (tekst.isEmpty() || partner.isEmpty())
            return false;
        // The number typed here also goes to the supplier's own record. The partner object is
        // shared and may hold another supplier, so the row's one is loaded first.
        if (master::Partner* p = master::napraviCPartner()) {
            if (p->partner() != partner)
                p->setPartner(partner);
            // Only a full 13-character registration number is replaced.
            if (!p->NazivPartnera().isEmpty() && tekst != p->PDVReg() && p->PDVReg().size() == 13)
                p->setPDVReg(tekst);
        }
        return false;
    }
    case 12:
        // An asterisk stands for a cost split over several accounts. The split form stores the
        // mark itself, and m_fokusUpis makes the next activation go to "&Upis".
        if (tekst == QLatin1String("*")) {
            cmdTroskovi_Click();
            prikaziRed();
            if (m_ok[0]->isVisible() && m_ok[0]->isEnabled())
                m_fokusUpis = true;
            return false;
        }
        // The flag is tested first because ProveriKonto also returns false when checking is
        // switched off, and that must not refuse the account.
        if (m_proveraKonta && !ProveriKonto(tekst))
            return true;
        prihvati(tekstIliNull(tekst));
        return false;
    case 14:
        ucitajObjekat(tekst);
        // An unknown location is refused only when the option demands one; otherwise the typed
        // text is stored as it stands.
        if (!m_objekat->ObjekatOk && o.ObavezanUnosRj)
            return true;
        prihvati(tekstIliNull(m_objekat->ObjekatOk ? m_objekat->objekat() : tekst));
        return false;
    case 0: {
        bool ok = false;
        // Whole numbers above zero only. Typing the very number that was proposed still counts as
        // the proposal in sacuvaj.
        const int rb = tekst.toInt(&ok);
        if (!ok || rb <= 0)
            return true;
        prihvati(rb);
        return false;
    }
    case 25: {
        bool ok = false;
        const int program = tekst.toInt(&ok);
        if (!tekst.isEmpty() && !ok)
            return true;
        prihvati(tekst.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(program));
        return false;
    }
    default:
        // Free text is stored as typed, with its leading and trailing spaces, unlike the trimmed
        // boxes above.
        prihvati(tekstIliNull(e->text()));
        return false;
    }
}

void frmK_URAC1::txtProc_Validate()
{
    // An empty share becomes 0, while unreadable text counts as zero but stays in the box. The
    // setting is written each time the box loses the focus.
    if (m_txtProc->text().trimmed().isEmpty())
        m_txtProc->setText(QStringLiteral("0"));
    const std::optional<Money> m = Money::parse(m_txtProc->text().trimmed());
    m_obr.cProcStopa0 = m.value_or(Money());
    // The share holds for every workstation that shares the settings.
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("PDV"), QStringLiteral("ProcStopa0"),
                          m_obr.cProcStopa0.toString(2));
}

// ---- accounts ---------------------------------------------------------------------------

bool frmK_URAC1::OtvoriKonta()
{
    // The chart is read once per window and kept in a map, so later checks need no query. An
    // account added elsewhere meanwhile is not seen here.
    if (m_kontniPlanUcitan)
        return true;
    ado::Connection* con = m_rs && m_rs->activeConnection() ? m_rs->activeConnection() : db::runState().conBaza;
    QSqlQuery q;
    if (!con || !con->select(q, QStringLiteral("SELECT Konto, Opis FROM KontniPlan ORDER BY Konto"))) {
        // Without the chart no account is refused for the rest of the window.
        m_proveraKonta = false;
        return false;
    }
    while (q.next())
        m_kontniPlan.insert(q.value(0).toString(), q.value(1).toString());
    m_kontniPlanUcitan = true;
    return true;
}

// Finds the account and shows its name. On a miss the label keeps the previous name, and false can
// also mean that checking is off or the chart could not be read.
bool frmK_URAC1::ProveriKonto(const QString& sKonto)
{
    if (!m_proveraKonta || !OtvoriKonta())
        return false;
    const auto it = m_kontniPlan.constFind(sKonto);
    if (it == m_kontniPlan.cend())
        return false;
    m_lblKonto->setText(it.value());
    return true;
}

void frmK_URAC1::IzborKonta()
{
    m_polja[12]->setFocus();
    // The chart opens at the class of the account already entered, for example 5 for 5120; an
    // empty box takes the class of the chart in use.
    QString klasa = m_polja[12]->text().left(1);
    if (klasa.isEmpty())
        klasa = app::appState().NoviKontniPlan ? QStringLiteral("5") : QStringLiteral("7");
    // Keeps Form_Activate from moving the focus to the document number after the chart was opened.
    m_kontniPlanOtvaran = true;
    app::pokusajFormu(QStringLiteral("frmKontniPlan"), {klasa, QVariant::fromValue<void*>(nullptr)}, true);
    m_polja[12]->setFocus();
}

// ---- saving and cancelling ---------------------------------------------------------------

bool frmK_URAC1::sacuvaj()
{
    ado::Connection* con = m_rs->activeConnection();
    if (!con)
        return false;
    // Callers read the connection's errors after a failure, so what earlier statements left there
    // must go first.
    con->clearErrors();
    bool uspeh = false;
    {
        ado::Transaction t(*con);
        if (t.isActive()) {
            // The lock comes before the count and lasts with the transaction, so no other holder
            // of it can take the number between the test and the update. If 57 was proposed and
            // someone stored 57 meanwhile, the count is 1 and a fresh number is fetched.
            uspeh = db::lockNumbering(*con);
            // The number shown for a new row goes to it only when no other
            // workstation took it meanwhile; a number typed is kept.
            if (uspeh && m_rs->editMode() == ado::EditMode::Add && m_predlozenRedBroj != 0
                && MojModul::NzCeo(m_rs->value(QStringLiteral("RedBroj"))) == m_predlozenRedBroj) {
                QSqlQuery q;
                if (con->select(q, QStringLiteral("SELECT COUNT(*) FROM ura WHERE Tip = ? AND RedBroj = ?"),
                                {m_tip, m_predlozenRedBroj})
                    && q.next() && q.value(0).toInt() > 0)
                    m_rs->setValue(QStringLiteral("RedBroj"),
                                   PDVPr::DajRedBroj(QString(), QStringLiteral("ura"), m_tip, con));
            }
            uspeh = uspeh && m_rs->update();
            uspeh = uspeh && t.commit();
        }
    }
    // Forgotten only after a successful save, so a second try after a failure tests the proposal
    // again.
    if (uspeh)
        m_predlozenRedBroj = 0;
    return uspeh;
}

// Index 0 saves and closes, index 1 saves and starts another row. The row is taken from the
// recordset, whose fields were filled as the boxes were left.
void frmK_URAC1::OKButton_Click(int index)
{
    if (!m_rs || m_zakljucan || m_rs->eof() || m_rs->bof())
        return;
    m_snimljen = true;
    if (m_operater)
        m_rs->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    const app::Opcije& o = app::opcije();
    const QDate datum = MojModul::NzDatum(m_rs->value(QStringLiteral("Datum")));
    // Repeated here because the date of a new row may come straight from Novi, without passing the
    // check of its box.
    if (o.Zakljucaj && o.PdvDatumDo.isValid() && datum.isValid() && datum < o.PdvDatumDo) {
        showMessage(QStringLiteral("Neisprava datum knjiženja, datum ne sme biti pre ") + datumTekst(o.PdvDatumDo),
                    MsgCritical, QStringLiteral("Pogrešan unos"));
        m_snimljen = false;
        return;
    }
    // Must be read before the save, which ends the adding mode.
    const bool bioNov = m_rs->editMode() == ado::EditMode::Add;
    if (!sacuvaj()) {
        // A row never stored is not handed back.
        if (bioNov)
            m_snimljen = false;
        ado::Connection* con = m_rs->activeConnection();
        // State 42000 and the case recognised by Ogranicenje are shown with the database's own
        // text as a rule it enforces; anything else is reported as an error. The window stays open
        // in both cases.
        const QString stanje = con && !con->errors().isEmpty() ? con->errors().first().sqlState : QString();
        if (con && (stanje == QLatin1String("42000") || UraSpecifikacija::Ogranicenje(*con)))
            MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća ograničenje: ") + con->errors().first().description,
                                    MsgOkOnly);
        else
            MojModul::PrijaviGresku(QStringLiteral("URAČ1.OKButtonClick"), -1,
                                    con ? con->lastErrorText() : m_rs->lastError().description, false, true);
        return;
    }
    if (index == 0) {
        hide();
        done(QDialog::Accepted);
        return;
    }
    // Supplier, accounts, order and date carry over to the next row, while the document number and
    // amounts start anew.
    m_datumNovih = MojModul::NzDatum(m_rs->value(QStringLiteral("Datum")));
    m_partner = MojModul::NzTekst(m_rs->value(QStringLiteral("Partner")));
    m_pib = MojModul::NzTekst(m_rs->value(QStringLiteral("PIB")));
    m_naziv = MojModul::NzTekst(m_rs->value(QStringLiteral("Naziv")));
    m_konto = MojModul::NzTekst(m_rs->value(QStringLiteral("Konto")));
    m_nalog = MojModul::NzTekst(m_rs->value(QStringLiteral("Nalog")));
    // After editing a stored row "&Dodaj" goes on with new ones, so from here the lock check for
    // new rows applies in the date box.
    m_novi = true;
    Novi();
}

// Drops the pending edit. Rows stored earlier through "&Dodaj" or the cost split stay in the
// table, but Prikaz returns RecordNo 0.
void frmK_URAC1::CancelButton_Click()
{
    m_snimljen = false;
    if (m_rs && m_rs->editMode() != ado::EditMode::None)
        m_rs->cancelUpdate();
    hide();
    done(QDialog::Rejected);
}

void frmK_URAC1::closeEvent(QCloseEvent* e)
{
    // Closing by the window's own button must drop the pending row just as "Poništi (esc)" does.
    if (m_rs && m_rs->editMode() != ado::EditMode::None)
        m_rs->cancelUpdate();
    m_snimljen = false;
    QDialog::closeEvent(e);
}

// ---- the cost split ---------------------------------------------------------------------------

void frmK_URAC1::cmdTroskovi_Click()
{
    if (!m_rs || m_rs->eof() || m_rs->bof())
        return;
    // Both are read before the asterisk replaces the account, because the split form receives the
    // original values.
    const QString konto = MojModul::NzTekst(m_rs->value(QStringLiteral("Konto")));
    const QString objekat = MojModul::NzTekst(m_rs->value(QStringLiteral("Objekat")));
    m_rs->setValue(QStringLiteral("Konto"), QStringLiteral("*"));
    if (m_operater)
        m_rs->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId));
    // The split needs the row's Record key, so the row is saved and read back before the form
    // opens.
    if (!sacuvaj() || !m_rs->resync()) {
        ado::Connection* con = m_rs->activeConnection();
        MojModul::PrijaviGresku(QStringLiteral("UF2.Stavke"), -1, con ? con->lastErrorText() : QString(), true, false,
                                con);
        return;
    }
    // The row is stored now: a later "Poništi (esc)" leaves it as it is.
    m_snimljen = true;
    prikaziRed();
    const qint32 broj = MojModul::NzCeo(m_rs->value(QStringLiteral("Record")));
    const UraIznosi r = iznosi();
    // The cost to be split: kind 6 adds the tax that cannot be deducted, so 1000.00 and 50.00 give
    // 1050.00; the others take off the deductible tax, so 1200.00 with 200.00 gives 1000.00.
    const Money iznos = m_tip == 6 ? r.IznosRn + r.PorNeOdbi : r.IznosRn - r.PorOdbi;
    if (m_program) {
        frmK_UF2ex d(this);
        d.Prikaz(broj, iznos, konto, objekat, MojModul::NzTekst(m_rs->value(QStringLiteral("KupacSifra"))),
                 m_rs->value(QStringLiteral("ProgramId")));
    } else {
        frmK_UF2 d(this);
        d.Prikaz(broj, iznos, konto, objekat);
    }
}

// ---- focus, activation and keys -----------------------------------------------------------------

void frmK_URAC1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmK_URAC1::Form_Activate()
{
    m_polja[0]->setStyleSheet(QString());
    master::Partner* p = master::napraviCPartner();
    // The order decides the focus: the save button after a split, the supplier after a search,
    // otherwise the document number unless the chart was opened.
    if (m_fokusUpis) {
        m_fokusUpis = false;
        m_ok[0]->setFocus();
    } else if (p && p->bTrazenje) {
        m_polja[2]->setFocus();
    } else if (!m_kontniPlanOtvaran) {
        m_polja[5]->setFocus();
    }
    // The flag sits on the shared partner object, so it is cleared once used; otherwise the next
    // activation would go to the supplier again.
    if (p)
        p->bTrazenje = false;
}

bool frmK_URAC1::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_txtProc) {
        if (e->type() == QEvent::FocusOut)
            txtProc_Validate();
        return QDialog::eventFilter(o, e);
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    // A widget that is no box of the form gives an index equal to kBrojPolja and falls out at the
    // next test.
    const int i = box ? int(std::find(m_polja.begin(), m_polja.end(), box) - m_polja.begin()) : -1;
    if (i >= 0 && i < kBrojPolja) {
        const QString boja = box->property("crveno").toBool() ? QStringLiteral("color: red;") : QString();
        if (e->type() == QEvent::FocusIn) {
            if (i != 0)
                box->setStyleSheet(kFokus + boja);
            // Queued, because the mouse click that brought the focus would otherwise clear the
            // selection at once.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (e->type() == QEvent::FocusOut && !box->isReadOnly()) {
            // By this time the new focus widget is known, so a wrong entry cannot hold back a user
            // who clicks "Poništi (esc)".
            const auto razlog = static_cast<QFocusEvent*>(e)->reason();
            // Leaving for "Poništi (esc)" or another window checks nothing.
            if (razlog != Qt::ActiveWindowFocusReason && razlog != Qt::PopupFocusReason
                && QApplication::focusWidget() != m_cancel) {
                if (txtURac_Validate(i)) {
                    // The focus change is still running here, so the return to the box has to wait
                    // for the event loop.
                    QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
                    return false;
                }
            }
            box->setStyleSheet(box->property("crveno").toBool() ? QStringLiteral("color: red;") : QString());
        } else if (e->type() == QEvent::KeyPress) {
            // Keys are offered to tipka before the line edit sees them; true keeps them from being
            // typed.
            return tipka(static_cast<QKeyEvent*>(e), box);
        }
    }
    return QDialog::eventFilter(o, e);
}

// Serves keys pressed while a button or another control has the focus.
void frmK_URAC1::keyPressEvent(QKeyEvent* e)
{
    if (!tipka(e, QApplication::focusWidget()))
        QDialog::keyPressEvent(e);
}

bool frmK_URAC1::tipka(QKeyEvent* e, QWidget* fokus)
{
    // The document number may contain a plus sign, so that box alone lets the key through.
    const bool uBroju = fokus == m_polja[5];
    switch (e->key()) {
    case Qt::Key_F4:
        e->accept();
        m_polja[2]->setFocus();
        if (master::Partner* p = master::napraviCPartner()) {
            // Set before the search opens, so that Form_Activate brings the focus back to the
            // supplier.
            p->bTrazenje = true;
            p->Trazi();
        }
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
        if (uBroju)
            return false;
        e->accept();
        // The keypad plus goes to "&Dodaj"; the plus of the main keyboard is swallowed without
        // effect.
        if (e->modifiers() & Qt::KeypadModifier)
            m_ok[1]->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        // Enter works like Tab, and leaving the box runs its check on the way.
        focusNextChild();
        return true;
    case Qt::Key_Escape:
        e->accept();
        // Goes through the button so that CancelButton_Click drops the pending row before the
        // dialog ends.
        m_cancel->click();
        return true;
    default:
        return false;
    }
}

} // namespace vrk::vat
