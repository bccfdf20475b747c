/*
 * Runs the entry window of a VAT return: the user gives a year and a month, and the row of that
 * period is looked up in the recordset m_rs or added to it. Typing in a header box opens the rows,
 * leaving the year box filters them, and leaving the month box finds or creates the return. A
 * hidden navigator ties the boxes to the columns of the current row, so values pass through m_rs
 * in both directions. The layout in m_obrazac decides which boxes, buttons and sums apply. Rows
 * must be open and filtered before a month is looked up, and the navigator must let go of them
 * before they are closed.
 */
#include "vat/forms/frmPrPdv2.h"

#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"
#include "vat/forms/frmPrPdv2Izgled.h"
#include "vat/BrisanjeKnjizenja.h"
#include "vat/prijava/KnjizenjeObracunaPdv.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::vat {

namespace {

// Column name and label of each firm box. The first text becomes the box's "Tag" and is later used
// to bind it, so it has to be spelled as the column in the table; a name without a column leaves
// its box disabled.
const char* const kFirma[frmPrPdv2::kBrojFirme][2] = {
    {"Firma", "Naziv firme:"},      {"PIB", "PIB:"},          {"RegBroj", "PDV broj:"},
    {"SifraDelatnosti", "Šifra delatnosti"}, {"Telefon", "Telefon"}, {"Adresa", "Ulica i broj:"},
    {"Mesto", "Grad"},              {"OvlRadnik", "Ovlašćeno lice:"}, {"PIBRadnika", "PIB:"},
    {"TelRadnika", "Telefon"},      {"AdresaRadnika", "Adresa:"}};

// Caption and tooltip by button number. The position is the number passed to cmdPr_Click and used
// as index into m_cmdPr and the layout's dugmad, so entries can't be reordered alone: 1 leaves the
// window, 4 deletes, 6 posts, 7 locks.
const char* const kDugmad[frmPrPdv2::kBrojDugmadi][2] = {
    {"Štam&pa", "Štampa obrasca PR PDV-2"},
    {"Izlaz", "Izlaz iz forme"},
    {"&Firma", "Podaci o firmi (zaglavlje obrasca)"},
    {"&Upis", "Snimi podatke u evidenciju obračuna"},
    {"&Briši", "Briši trenutno prikazani obračun"},
    {"&XML", "Snimi obrazac u XML fajl za slanje u poresku"},
    {"&Knjiži", "Knjiži obračun u finansijsko"},
    {"&Zaključaj", "Zaključaj ovaj obračun i kompletan poreski period"}};

// Tells whether a column holds text, where definedSize counts characters and can limit what is
// typed into a box.
bool tekstualna(int tip)
{
    using ado::DataType;
    switch (DataType(tip)) {
    case DataType::Char: case DataType::WChar: case DataType::VarChar: case DataType::VarWChar: return true;
    default: return false;
    }
}

// The shared connection of the running program; it can be null, so the callers test it before use.
ado::Connection* veza()
{
    return db::runState().conBaza;
}

// To the second, as both databases keep it: the row compares the value it
// wrote with the stored one when it is written again.
QDateTime sada()
{
    // The clock is read once and then cut, so date and time can't fall on two sides of midnight.
    // 14:05:09.730 becomes 14:05:09.000.
    const QDateTime t = QDateTime::currentDateTime();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

} // namespace

// The layout is built in the initialiser list because napraviKontrole reads the title, the rows
// and the buttons from it.
frmPrPdv2::frmPrPdv2(IzgledPrijave izgled, QWidget* parent)
    : QDialog(parent), m_izgled(izgled), m_obrazac(std::make_unique<IzgledObrasca>(IzgledObrasca::za(izgled)))
{
    napraviKontrole();
}

// The navigator is a child widget, and Qt deletes those after the members of this class are gone,
// so it would still point at the freed m_rs without this step.
frmPrPdv2::~frmPrPdv2()
{
    // The navigator lets go of the rows before they go.
    if (m_nav)
        m_nav->setRecordset(nullptr);
}

IzgledPrijave frmPrPdv2::izgled() const { return m_izgled; }

// Creates the widgets without touching the database; binding waits for PoveziKontrole, when the
// columns are known. The object names end in the index used in the arrays, and the "Tag" property
// carries the column name to the binding.
void frmPrPdv2::napraviKontrole()
{
    setObjectName(m_izgled == IzgledPrijave::Od2025   ? QStringLiteral("frmPrPdv2_25")
                  : m_izgled == IzgledPrijave::Od2006 ? QStringLiteral("frmPrPdv2_06")
                                                      : QStringLiteral("frmPrPdv2"));
    setWindowTitle(m_obrazac->naslov);
    setModal(true);
    auto* glavni = new QVBoxLayout(this);

    m_picVrh = new QFrame(this);
    m_picVrh->setObjectName(QStringLiteral("picVrh"));
    m_picVrh->setFrameShape(QFrame::StyledPanel);
    auto* vrh = new QHBoxLayout(m_picVrh);
    const auto zaglavlje = [this, vrh](int i, const char* natpis, int duzina) {
        vrh->addWidget(new QLabel(QString::fromUtf8(natpis), m_picVrh));
        auto* e = new QLineEdit(m_picVrh);
        e->setObjectName(QStringLiteral("txtZagl_%1").arg(i));
        e->setMaxLength(duzina);
        // The whole year stays in sight when the buttons of a saved return
        // ("Briši", "Knjiži", "Zaključaj") take their room.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(duzina + 1, u'0')) + 16);
        e->setProperty("Tag", i == 1 ? QStringLiteral("Godina") : QStringLiteral("Mesec"));
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, i] { txtZagl_Change(i); });
        vrh->addWidget(e);
        m_txtZagl[size_t(i)] = e;
    };
    // Index 1 is the year and index 0 the month, but the year is added first: it is left first
    // when tabbing, and its filter has to stand before a month is looked up.
    zaglavlje(1, "Godina", 4);
    zaglavlje(0, "Mjesec", 2);
    for (int i = 0; i < kBrojDugmadi; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kDugmad[i][0]), m_picVrh);
        b->setObjectName(QStringLiteral("cmdPr_%1").arg(i));
        b->setToolTip(QString::fromUtf8(kDugmad[i][1]));
        // An auto-default button in a QDialog answers Enter, which this window uses to step to the
        // next box.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdPr_Click(i); });
        vrh->addWidget(b);
        m_cmdPr[size_t(i)] = b;
        // Buttons 4, 6 and 7 start hidden even when the layout has them: PrikaziBrisanje brings up
        // 4, UcitajObracun 6 and PoveziKontrole 7.
        b->setVisible(m_obrazac->dugmad[size_t(i)] && i != 4 && i != 6 && i != 7);
    }
    m_picVrh->installEventFilter(this);
    glavni->addWidget(m_picVrh);

    m_picObracun = new QFrame(this);
    m_picObracun->setObjectName(QStringLiteral("picObracun"));
    auto* polja = new QGridLayout(m_picObracun);
    int red = 0;
    // Creates the amount box of field i. Fields that no row of the layout names get no box and
    // their place in m_txtPolje stays null, which is why the loops over that array test the
    // pointer.
    const auto kutija = [this](int i) {
        auto* e = new QLineEdit(m_picObracun);
        e->setObjectName(QStringLiteral("txtPolje_%1").arg(i));
        e->setProperty("Tag", m_obrazac->kolone.value(i));
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        m_txtPolje[size_t(i)] = e;
        return e;
    };
    for (const RedObrasca& r : m_obrazac->redovi) {
        auto* l = new QLabel(r.natpis, m_picObracun);
        // A row with a negative left field is a heading: bold, across all three columns and
        // without a box. A negative right field just leaves the third column empty.
        if (r.levo < 0) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            polja->addWidget(l, red++, 0, 1, 3);
            continue;
        }
        l->setObjectName(QStringLiteral("lblPolje_%1").arg(r.levo));
        polja->addWidget(l, red, 0);
        polja->addWidget(kutija(r.levo), red, 1);
        if (r.desno >= 0)
            polja->addWidget(kutija(r.desno), red, 2);
        ++red;
    }
    m_chkDatumRacuna = new QCheckBox(QStringLiteral("Obračun prema datumu Računa"), m_picObracun);
    m_chkDatumRacuna->setObjectName(QStringLiteral("chkDatumRacuna"));
    m_chkDatumRacuna->installEventFilter(this);
    m_chkDatumRacuna->hide();
    polja->addWidget(m_chkDatumRacuna, red, 0, 1, 3);
    glavni->addWidget(m_picObracun);

    m_picPodaciFirme = new QFrame(this);
    m_picPodaciFirme->setObjectName(QStringLiteral("picPodaciFirme"));
    auto* firma = new QGridLayout(m_picPodaciFirme);
    for (int i = 0; i < kBrojFirme; ++i) {
        auto* l = new QLabel(QString::fromUtf8(kFirma[i][1]), m_picPodaciFirme);
        l->setObjectName(QStringLiteral("lblFirma_%1").arg(i));
        auto* e = new QLineEdit(m_picPodaciFirme);
        e->setObjectName(QStringLiteral("txtFirma_%1").arg(i));
        e->setProperty("Tag", QLatin1String(kFirma[i][0]));
        e->installEventFilter(this);
        firma->addWidget(l, i, 0);
        firma->addWidget(e, i, 1);
        m_txtFirma[size_t(i)] = e;
    }
    m_picPodaciFirme->hide();
    m_picPodaciFirme->setEnabled(false);
    glavni->addWidget(m_picPodaciFirme);

    // Binds the boxes; its own buttons stay out of sight.
    m_nav = new RecordNavigator(this);
    m_nav->hide();
    m_nav->setFormMode(RecordNavigator::EntryMode);
}

// ---- opening -----------------------------------------------------------

void frmPrPdv2::Prikaz()
{
    // The window is run again for as long as m_ponovo is set when exec() returns. reject() and the
    // table upgrade in OtvoriDB clear it, so both end the loop.
    m_uPrikazu = true;
    do {
        m_ponovo = false;
        if (m_obrazac->novije) {
            m_chkDatumRacuna->setVisible(app::opcije().OpcijaKuf);
            // Setting the year fires textChanged, and through txtZagl_Change this already opens
            // the rows before the window is shown. The filter by year comes later, when the box is
            // left.
            m_txtZagl[1]->setText(app::appState().Godina);
        }
        exec();
    } while (m_ponovo);
    m_uPrikazu = false;
}

// Three tests that build on each other: the rows are open, they stand on a real row, that row has
// changes not yet stored. A row just added counts as changed too, since its edit mode is Add.
bool frmPrPdv2::imaSkup() const { return m_rs && m_rs->isOpen(); }
bool frmPrPdv2::naRedu() const { return imaSkup() && !m_rs->bof() && !m_rs->eof(); }
bool frmPrPdv2::imaIzmena() const { return naRedu() && m_rs->editMode() != ado::EditMode::None; }

// Builds a condition for filter and search, such as Mesec = '03'. A quote within the value is
// doubled so that it doesn't end the literal, and both parts go in with a single arg() call so
// that a percent sign in the value isn't taken for a placeholder.
QString frmPrPdv2::kriterijum(const char* kolona, const QString& vrednost) const
{
    QString v = vrednost;
    v.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("%1 = '%2'").arg(QLatin1String(kolona), v);
}

// Prepares the table and loads its returns. m_rs is replaced just when the new set has opened, so
// after a failure imaSkup() answers as before and the next keystroke in a header box tries again.
bool frmPrPdv2::OtvoriDB()
{
    ado::Connection* con = veza();
    if (!con)
        return false;
    // The oldest layout closes itself after it gave an old table its due
    // and credit columns; the next opening works on the upgraded table.
    bool bezPolja23 = false;
    if (!m_obrazac->novije) {
        const QStringList kolone = db::catalogColumns(*con, QStringLiteral("pdvobr"));
        // An empty column list means there was no table yet. Creating one is no upgrade, so the
        // window then stays open.
        bezPolja23 = !kolone.isEmpty() && !MojModul::PostojiPolje(kolone, QStringLiteral("Polje23"));
    }
    if (!PdvObrTabela::OtvoriDB(*con, m_izgled))
        return false;
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(PdvObrTabela::upitSvih(), *con, ado::CursorType::Static, ado::LockType::Optimistic)) {
        MojModul::PrijaviGresku(QStringLiteral("PDVPr2.OtvoriDB"), rs->lastError().number,
                                rs->lastError().description, true, true, con);
        con->clearErrors();
        return false;
    }
    m_rs = std::move(rs);
    if (bezPolja23 && MojModul::PostojiPolje(db::catalogColumns(*con, QStringLiteral("pdvobr")), QStringLiteral("Polje23"))) {
        m_ponovo = false;
        // Hiding a dialog ends its exec(), and with m_ponovo cleared Prikaz returns to its caller.
        hide();
    }
    return true;
}

// ---- header ------------------------------------------------------------

void frmPrPdv2::txtZagl_Change(int i)
{
    // The rows are opened by the first character in either header box; later changes find them
    // open and do nothing here.
    if (!imaSkup() && !m_txtZagl[size_t(i)]->text().isEmpty())
        OtvoriDB();
}

// The rule of a header box when it is left; true means that eventFilter puts the focus back. An
// empty box holds the focus in the newer layouts and may be left in the oldest one.
bool frmPrPdv2::txtZagl_Validate(int i)
{
    QLineEdit* e = m_txtZagl[size_t(i)];
    if (e->text().isEmpty())
        return m_obrazac->novije;
    if (!imaSkup())
        return false;
    if (i == 1) {
        // Leaving the year box unchanged keeps the shown return: filtering
        // again would move to the year's first row under the month shown.
        if (m_filtriranaGodina == e->text() && m_rs->hasFilter())
            return false;
        m_rs->clearFilter();
        m_rs->setFilter(kriterijum("Godina", e->text()));
        m_filtriranaGodina = e->text();
        prikaziRed();
        return false;
    }
    // Reset at each month lookup; UcitajObracun sets it again when it computes a new return. Until
    // then SnimiObracun stamps the row as changed, not as created.
    m_bNoviObracun = false;
    // Everything after the month box needs a month: the period end, the
    // lock date, the computation.
    static const QRegularExpression cifre(QStringLiteral("^\\d{1,2}$"));
    const QString tekst = e->text().trimmed();
    const int mesec = tekst.toInt();
    // The pattern is needed beside toInt(), which would also take a sign: "+7" converts to 7 but
    // is refused here. "abc" converts to 0 and "13" is out of range, so both are refused as well.
    if (!cifre.match(tekst).hasMatch() || mesec < 1 || mesec > 12) {
        MojModul::PrikaziPoruku(QStringLiteral("Mesec mora biti broj od 1 do 12."), MsgExclamation,
                                QStringLiteral("Obračun PDV"));
        return true;
    }
    // "7" becomes "07" before the lookup, because UcitajObracun reads the month back from the box
    // both to search for it and to store it.
    if (m_obrazac->novije && tekst.size() < 2)
        e->setText(QStringLiteral("00").append(tekst).right(2));
    UcitajObracun();
    return false;
}

// ---- a month -----------------------------------------------------------

void frmPrPdv2::UcitajObracun()
{
    if (!imaSkup())
        return;
    const QString mesec = m_txtZagl[0]->text();
    // The search begins at the first row, so a month lying before the current row is found too.
    // With no rows it isn't tried at all.
    bool nadjen = false;
    if (m_rs->recordCount() > 0 && m_rs->moveFirst())
        nadjen = m_rs->find(kriterijum("Mesec", mesec));
    if (nadjen) {
        PoveziKontrole();
        prikaziRed();
    } else {
        // The captions "Obračunaj;Blanko" stand on the Yes and No buttons: Yes computes the
        // amounts from the books, No opens an empty return.
        const int odgovor = MojModul::PrikaziPoruku(
            QStringLiteral("Nemate ni jedan obračun u evidenciji za ovaj period, Da li želite da izračunam obavezu "
                           "za ovaj period iz PDV knjiga ili da vam otvorim masku da sami popunite podatke"),
            MsgYesNoCancel, QStringLiteral("Obračun obaveza PDV"), QStringLiteral("Obračunaj;Blanko"));
        if (odgovor != MsgYes && odgovor != MsgNo)
            return;
        if (odgovor == MsgYes && m_obrazac->novije)
            m_bNoviObracun = true;
        PoveziKontrole();
        if (!m_rs->addNew()) {
            prikaziRed();
            return;
        }
        const auto& a = app::appState();
        // Cuts a text to the size of its column, if the column reports one, so that an overlong
        // firm name doesn't make the row impossible to store.
        const auto tekst = [this](const char* kolona, const QString& v) {
            const ado::Field f = m_rs->field(QLatin1String(kolona));
            m_rs->setValue(QLatin1String(kolona), f.isValid() && f.definedSize() > 0 ? v.left(f.definedSize()) : v);
        };
        tekst("Godina", m_txtZagl[1]->text());
        tekst("Mesec", mesec);
        tekst("Firma", a.NazivFirme);
        tekst("PIB", a.PibFirme);
        tekst("RegBroj", a.RegBrojFirme);
        if (m_obrazac->novije) {
            m_rs->setValue(QStringLiteral("DatumObracuna"), sada());
            tekst("Kreirao", db::runState().WinKorisnik);
            tekst("Ws", db::runState().ImeRacunara);
        }
        // Runs after the key and firm columns are set and may replace the firm's texts; Godina and
        // Mesec aren't among its columns. The computation follows last, since in the newer layouts
        // it stores the row at once.
        PopuniZaglavlje();
        if (odgovor == MsgYes)
            ObracunajIzKnjiga();
        prikaziRed();
    }
    if (m_obrazac->dugmad[6])
        m_cmdPr[6]->show();
}

// Fills the firm and filer lines of the new row. They are taken from the latest earlier month of
// the same year if there is one, so corrections typed there carry over; otherwise they come from
// the application's data on the firm.
void frmPrPdv2::PopuniZaglavlje()
{
    ado::Connection* con = veza();
    if (!naRedu() || !con)
        return;
    // This order ties three lists together: the SELECT below and vrednosti must name their items
    // in the same sequence, because value i goes to column i.
    static const char* const kolone[] = {"Firma",      "Adresa",    "Mesto",      "Telefon",
                                         "PIB",        "RegBroj",   "SifraDelatnosti", "OvlRadnik",
                                         "PIBRadnika", "TelRadnika", "AdresaRadnika"};
    // A text longer than its column is cut to it: the row must be storable.
    const auto stavi = [this](const char* kolona, const QString& v) {
        const ado::Field f = m_rs->field(QLatin1String(kolona));
        if (!f.isValid())
            return false;
        return m_rs->setValue(QLatin1String(kolona), f.definedSize() > 0 ? v.left(f.definedSize()) : v);
    };
    // The new month is excluded by "Mesec < ?". With returns for 01 and 03, a new one for 05 takes
    // its texts from 03. When no earlier month exists, the code falls through to the application's
    // data.
    if (m_rs->recordCount() > 1) {
        QSqlQuery q;
        if (!con->select(q,
                         QStringLiteral("SELECT Firma, Adresa, Mesto, Telefon, PIB, RegBroj, SifraDelatnosti, OvlRadnik, "
                                        "PIBRadnika, TelRadnika, AdresaRadnika FROM pdvobr WHERE Godina = ? AND Mesec < ? "
                                        "ORDER BY Godina DESC, Mesec DESC LIMIT 1"),
                         {m_txtZagl[1]->text(), m_txtZagl[0]->text()})) {
            con->clearErrors();
            return;
        }
        if (q.next()) {
            for (int i = 0; i < 11; ++i)
                if (!stavi(kolone[i], MojModul::NzTekst(q.value(i))))
                    return;
            return;
        }
    }
    const auto& a = app::appState();
    const bool novije = m_obrazac->novije;
    const QString vrednosti[] = {a.NazivFirme,   a.AdresaFirme,  a.MestoFirme,
                                 a.TelefonFirme, a.PibFirme,     a.RegBrojFirme,
                                 a.SifraDelatnosti,
                                 // The oldest layout leaves the filer's lines to the user.
                                 novije ? a.DirektorFirme : QString(), novije ? a.PibRadnika : QString(),
                                 novije ? a.TelefonFirme : QString(), novije ? a.AdresaFirme : QString()};
    for (int i = 0; i < 11; ++i) {
        // Items 0 to 6 are the firm's own lines; 7 to 10 belong to the filer.
        if (!novije && i >= 7)
            break;
        if (!stavi(kolone[i], vrednosti[i]))
            return;
    }
}

// Works out the lock of the period on each call, but binds the boxes once per opened recordset.
// pitajZaIzmene clears m_povezano, so a set opened later is bound afresh.
void frmPrPdv2::PoveziKontrole()
{
    if (!imaSkup())
        return;
    if (m_obrazac->novije) {
        const auto& o = app::opcije();
        // First of the month, plus a month, minus a day: for month 7 that is 1 July, 1 August, 31
        // July, and February comes out right in leap years. The comparison is strict, so a lock
        // date of 31 July leaves July open and 1 August locks it.
        const QDate kraj = QDate(app::appState().Godina.left(4).toInt(), m_txtZagl[0]->text().trimmed().toInt(), 1)
                               .addMonths(1)
                               .addDays(-1);
        m_bZakljucan = o.Zakljucaj && kraj.isValid() && o.PdvDatumDo.isValid() && kraj < o.PdvDatumDo;
        m_cmdPr[4]->setEnabled(!m_bZakljucan);
        m_cmdPr[7]->setEnabled(!m_bZakljucan);
        m_cmdPr[7]->setVisible(!m_bZakljucan);
    }
    if (!m_povezano) {
        m_povezano = true;
        m_nav->setRecordset(m_rs.get());
        // Shown rows take the lock again after the navigator filled them.
        connect(m_rs.get(), &ado::Recordset::rowsReset, this, [this] { primeniZakljucavanje(); });
        for (QLineEdit* e : m_txtFirma) {
            const QString kolona = e->property("Tag").toString();
            const ado::Field f = m_rs->field(kolona);
            // A layout can show a box whose column the table lacks. Such a box is switched off and
            // left unbound, and the isBound() tests elsewhere then pass it by.
            if (!f.isValid()) {
                e->setEnabled(false);
                e->setReadOnly(true);
                continue;
            }
            if (tekstualna(f.type()) && f.definedSize() > 0)
                e->setMaxLength(f.definedSize());
            m_nav->bindControl(e, kolona);
        }
        for (QLineEdit* e : m_txtPolje) {
            if (!e)
                continue;
            const QString kolona = e->property("Tag").toString();
            if (!m_rs->field(kolona).isValid()) {
                e->setEnabled(false);
                e->setReadOnly(true);
                continue;
            }
            // Format and length are set before bindControl, so the box has them from the first
            // time the navigator fills it.
            e->setProperty("DataFormat", QStringLiteral("0.00"));
            e->setMaxLength(10);
            m_nav->bindControl(e, kolona);
        }
    }
    primeniZakljucavanje();
}

// Call this after each change made directly in m_rs: the boxes don't show it until the navigator
// fills them again. Before the first binding there is nothing to fill.
void frmPrPdv2::prikaziRed()
{
    if (m_povezano)
        m_nav->showCurrentRow();
    primeniZakljucavanje();
}

// Touches bound amount boxes alone, so a box made read-only for want of a column isn't opened
// again when the period is unlocked.
void frmPrPdv2::primeniZakljucavanje()
{
    for (QLineEdit* e : m_txtPolje)
        if (e && m_nav->isBound(e))
            e->setReadOnly(m_bZakljucan);
}

// Hands year, month and options to m_obracun and copies the resulting amounts into the current
// row. Without a result the row stays as it is; if a column refuses its amount, the method stops
// before anything is stored.
void frmPrPdv2::ObracunajIzKnjiga()
{
    ado::Connection* con = veza();
    if (!naRedu() || !con)
        return;
    UlazObracuna u;
    u.izgled = m_izgled;
    u.godina = m_txtZagl[1]->text();
    u.mesec = m_txtZagl[0]->text();
    u.chkDatumRacuna = m_obrazac->novije && m_chkDatumRacuna->isChecked();
    u.OpcijaKuf = app::opcije().OpcijaKuf;
    u.OpcijaPelva = app::opcije().OpcijaPelva;
    const std::optional<PoljaObracuna> polja = m_obracun.ObracunajIzKnjiga(*con, u);
    if (!polja)
        return;
    for (const auto& [kolona, iznos] : *polja) {
        // A line the computation leaves unwritten stays empty.
        if (!iznos)
            continue;
        if (!m_rs->setValue(kolona, QVariant::fromValue(*iznos)))
            return;
    }
    // Must come before SnimiObracun, which first writes the focused box into its column: a box
    // still showing the old text would overwrite the amount just computed.
    prikaziRed();
    // The newer layouts store the computed return straight away; in the oldest it stays an unsaved
    // row until the user stores it.
    if (m_obrazac->novije)
        SnimiObracun();
}

// ---- editing -----------------------------------------------------------

void frmPrPdv2::txtPolje_GotFocus(int i)
{
    if (QLineEdit* e = m_txtPolje[size_t(i)])
        MojModul::OznaciTekst(e, false);
}

// The background is reset before the guards, so it also happens for boxes that are unbound or
// read-only. A text the column doesn't take is dropped from the error state and the totals keep
// their values.
void frmPrPdv2::txtPolje_LostFocus(int i)
{
    QLineEdit* e = m_txtPolje[size_t(i)];
    if (!e)
        return;
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    e->setPalette(p);
    if (!naRedu() || !m_nav->isBound(e) || e->isReadOnly())
        return;
    // The binding writes the box into its column as it is left.
    if (!m_nav->writeControl(e)) {
        m_rs->clearError();
        return;
    }
    // Only the fields listed in okidaci feed the totals; leaving another box changes nothing but
    // its own column.
    if (!m_bZakljucan && m_obrazac->okidaci.contains(i))
        IzracunajZbirove();
}

void frmPrPdv2::txtFirma_LostFocus(int i)
{
    QLineEdit* e = m_txtFirma[size_t(i)];
    // The order of the tests matters: writeControl is reached only on a real row and for a bound
    // box.
    if (naRedu() && m_nav->isBound(e) && !m_nav->writeControl(e))
        m_rs->clearError();
}

// A button's shortcut clicks it without moving the focus, so the text being typed may not have
// reached its column yet. Saving and closing call this first, before they ask whether the row has
// changes.
void frmPrPdv2::upisiFokus()
{
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!e || e->window() != this || !naRedu() || !m_nav->isBound(e) || e->isReadOnly())
        return;
    if (!m_nav->writeControl(e))
        m_rs->clearError();
}

// Works out the totals from the row's columns, not from the texts in the boxes, so a box must be
// written to its column beforehand. If one of the operand columns is missing, no total is written.
void frmPrPdv2::IzracunajZbirove()
{
    if (!naRedu())
        return;
    // Each operand rounded to the cent, half to even; a missing value is 0.
    bool ok = true;
    const auto v = [this, &ok](const QString& k, bool zaokruzi = true) {
        if (!m_rs->field(k).isValid()) {
            ok = false;
            return Money();
        }
        const QVariant x = m_rs->value(k);
        return zaokruzi ? MojModul::ZaokruziIznos(x, 2) : MojModul::NzIznos(x);
    };
    const auto stavi = [this, &ok](const char* k, Money m) {
        ok = ok && m_rs->setValue(QLatin1String(k), QVariant::fromValue(m));
    };
    // Example: Polje18 = 500, Polje19 = 320 and Polje20 = 20 give Polje21 = 300. That is below
    // Polje18, so Polje22 becomes 200 and Polje23 zero.
    Money p18;
    for (const QString& k : m_obrazac->izlazniPdv)
        p18 += v(k);
    const Money p19 = v(QStringLiteral("Polje14")) + v(QStringLiteral("Polje15")) + v(QStringLiteral("Polje16"))
                      + v(QStringLiteral("Polje17"));
    const Money p20 = v(QStringLiteral("Polje20"), m_obrazac->zaokruziPolje20);
    if (!ok)
        return;
    const Money p21 = p19 - p20;
    stavi("Polje18", p18);
    stavi("Polje19", p19);
    stavi("Polje21", p21);
    // One of Polje22 and Polje23 is set to zero each time, so a result that changes sides doesn't
    // leave its old amount behind. When the two sums are equal, both are zero.
    if (p21 >= p18) {
        stavi("Polje23", p21 - p18);
        stavi("Polje22", Money());
    } else {
        stavi("Polje22", p18 - p21);
        stavi("Polje23", Money());
    }
    if (!ok)
        m_rs->clearError();
    prikaziRed();
}

// Stores the current row if it has changes, otherwise does nothing. In the newer layouts the row
// is stamped first: as created while m_bNoviObracun holds, as changed in the other cases. An empty
// return started by hand got its creation stamp in UcitajObracun.
void frmPrPdv2::SnimiObracun()
{
    upisiFokus();
    if (!imaIzmena())
        return;
    if (m_obrazac->novije) {
        const auto& r = db::runState();
        if (m_bNoviObracun) {
            m_rs->setValue(QStringLiteral("Kreirao"), r.WinKorisnik);
            m_rs->setValue(QStringLiteral("DatumObracuna"), sada());
            m_rs->setValue(QStringLiteral("Ws"), r.ImeRacunara);
        } else {
            m_rs->setValue(QStringLiteral("Menjao"), r.WinKorisnik);
            m_rs->setValue(QStringLiteral("DatumIzmene"), sada());
            m_rs->setValue(QStringLiteral("WsMenjao"), r.ImeRacunara);
        }
    }
    if (!m_rs->update()) {
        const auto e = m_rs->lastError();
        MojModul::PrijaviGresku(QStringLiteral("PrPdv2:SnimiObracun"), e.number, e.description, true, true);
        if (ado::Connection* con = veza())
            con->clearErrors();
        // After a failed update the boxes aren't filled again, so what the user typed stays on the
        // screen.
        return;
    }
    prikaziRed();
}

// ---- panels and deleting -------------------------------------------------

void frmPrPdv2::PrikaziBrisanje()
{
    if (imaSkup() && m_rs->recordCount() > 0)
        m_cmdPr[4]->setVisible(m_cmdPr[4]->isHidden());
}

void frmPrPdv2::picVrh_Click()
{
    PrikaziBrisanje();
}

void frmPrPdv2::picVrh_MouseUp(Qt::MouseButton dugme, Qt::KeyboardModifiers tasteri)
{
    // The right button together with at least one of Shift, Ctrl or Alt goes straight to deleting,
    // without the delete button having to be shown; the confirmation still follows.
    if (dugme == Qt::RightButton && (tasteri & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && imaSkup())
        BrisiObracun();
}

// Deletes the current return after a question whose default answer is No. A row still in Add mode
// is just dropped; a stored one is deleted through its ID, read before any pending change is
// cancelled.
void frmPrPdv2::BrisiObracun()
{
    if (!naRedu())
        return;
    const bool sacuvan = m_rs->editMode() != ado::EditMode::Add;
    const qint32 id = sacuvan ? MojModul::NzCeo(m_rs->value(QStringLiteral("ID"))) : 0;
    ado::Connection* con = veza();
    // A posted return takes its posting with it: computed again after a late
    // entry and posted anew, its old lines would otherwise stay in the ledger
    // beside the new ones.
    QString pitanje = QStringLiteral("Brisanje obračuna iz evidencije");
    if (sacuvan && con) {
        const std::optional<QStringList> nalozi = KnjizenjeObracunaPdv::naloziKnjizenja(*con, id);
        // No value means the lookup of the postings failed, and nothing is deleted then. An empty
        // list means the return isn't posted, so the question stays without the extra line.
        if (!nalozi) {
            con->clearErrors();
            return;
        }
        if (!nalozi->isEmpty())
            pitanje += QLatin1Char('\n') + porukaKnjizenja(QStringLiteral("Obračun"), *nalozi);
    }
    if (MojModul::PrikaziPoruku(pitanje, MsgYesNo | MsgQuestion | MsgDefaultButton2, QStringLiteral("Obračun PDV"))
        != MsgYes)
        return;
    const auto tiho = [this] {
        m_rs->clearError();
        if (ado::Connection* con = veza())
            con->clearErrors();
    };
    if (!sacuvan) {
        // A return never stored goes without a word to the database.
        m_rs->cancelUpdate();
    } else {
        if (m_rs->editMode() != ado::EditMode::None)
            m_rs->cancelUpdate();
        if (!con || !KnjizenjeObracunaPdv::BrisiObracun(*con, id))
            return;
    }
    // Read again so that the last row is the latest return, rows added in
    // this visit included.
    m_rs->clearFilter();
    if (!m_rs->requery()) {
        tiho();
        return;
    }
    if (m_rs->recordCount() > 0 && m_rs->moveLast()) {
        // Both values are read before the filter is set, because filtering moves to another row.
        // Setting the box texts doesn't reopen anything, as the rows are open by now.
        const QString godina = MojModul::NzTekst(m_rs->value(QStringLiteral("Godina")));
        const QString mesec = MojModul::NzTekst(m_rs->value(QStringLiteral("Mesec")));
        m_txtZagl[0]->setText(mesec);
        m_txtZagl[1]->setText(godina);
        // The month looked up next is looked up in the year shown, as if
        // the year box had been left.
        m_rs->setFilter(kriterijum("Godina", godina));
        m_filtriranaGodina = godina;
        // After the filter the rows are searched again for the month shown, so that boxes and
        // header belong to the same return.
        if (m_rs->recordCount() > 0 && m_rs->moveFirst())
            m_rs->find(kriterijum("Mesec", mesec));
    }
    prikaziRed();
}

// ---- closing and keys ----------------------------------------------------

bool frmPrPdv2::pitajZaIzmene()
{
    upisiFokus();
    if (imaIzmena()) {
        const int odgovor = MojModul::PrikaziPoruku(QStringLiteral("Snimi izmene"), MsgYesNo | MsgQuestion,
                                                    QStringLiteral("Obrazac PR PDV2"));
        if (odgovor == MsgYes) {
            if (!m_rs->update()) {
                const auto e = m_rs->lastError();
                MojModul::PrijaviGresku(QStringLiteral("PrPdv2:SnimiObracun"), e.number,
                                        QStringLiteral("Izmene obračuna nisu snimljene: ") + e.description, true, true);
                if (ado::Connection* con = veza())
                    con->clearErrors();
                return false;
            }
        } else {
            m_rs->cancelUpdate();
            m_rs->cancelBatch();
        }
    }
    if (m_povezano)
        m_nav->setRecordset(nullptr);
    m_povezano = false;
    m_filtriranaGodina.clear();
    MojModul::ZatvoriRecordset(m_rs);
    return true;
}

// QDialog turns closing the window into reject(), so the question about changes is asked here.
// Returning without the base call keeps the window open.
void frmPrPdv2::reject()
{
    if (!pitajZaIzmene())
        return;
    m_ponovo = false;
    QDialog::reject();
}

// Enter acts as Tab, and Escape moves to the exit button instead of closing as QDialog would. The
// box being left thus runs its usual rule first.
void frmPrPdv2::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        m_cmdPr[1]->setFocus();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmPrPdv2::eventFilter(QObject* o, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Caught before the focused widget sees the key; returning true ends its handling, so the
        // step isn't made a second time by the dialog.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        for (int i = 0; i < kBrojPolja; ++i)
            if (o == m_txtPolje[size_t(i)])
                txtPolje_GotFocus(i);
        break;
    case QEvent::FocusOut: {
        const auto razlog = static_cast<QFocusEvent*>(e)->reason();
        // Another window taking the focus (a message box) leaves no box.
        if (razlog == Qt::ActiveWindowFocusReason || razlog == Qt::PopupFocusReason)
            break;
        for (int i = 0; i < kBrojPolja; ++i)
            if (o == m_txtPolje[size_t(i)])
                txtPolje_LostFocus(i);
        for (int i = 0; i < kBrojFirme; ++i)
            if (o == m_txtFirma[size_t(i)])
                txtFirma_LostFocus(i);
        for (int i = 0; i < 2; ++i)
            if (o == m_txtZagl[size_t(i)] && txtZagl_Validate(i)) {
                QLineEdit* box = m_txtZagl[size_t(i)];
                // The focus is still on its way to the next widget here, so the return is queued
                // for the event loop. Using the box as context drops the call if the box is
                // deleted before it runs.
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (o == m_picVrh) {
            auto* m = static_cast<QMouseEvent*>(e);
            // A plain left click toggles the delete button; other buttons are passed on with the
            // modifier keys.
            if (m->button() == Qt::LeftButton)
                picVrh_Click();
            else
                picVrh_MouseUp(m->button(), m->modifiers());
        }
        break;
    case QEvent::MouseButtonDblClick:
        // Qt sends release, double click, release for a double click, so with the left button the
        // toggle runs three times: shown, hidden, shown. Without this case the two releases would
        // cancel each other out.
        if (o == m_picVrh)
            picVrh_Click();
        break;
    default:
        break;
    }
    // Events not consumed above go on to their widget, so the boxes keep their normal focus and
    // mouse behaviour.
    return QDialog::eventFilter(o, e);
}

} // namespace vrk::vat
