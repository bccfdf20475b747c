// The detail page of the inventory book: its fields bound by column, the
// value rules and checks as the fields are left, the code fields with their
// lists and the code-list dialog; and the card and movement pages.
#include "assets/register/frmOSSifarnik.h"

#include "assets/register/OSRegistar.h"
#include "assets/register/OSSifarnici.h"
#include "assets/register/frmOSGrupe.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/PuniListu.h"
#include "db/SqlLiterals.h"
#include "db/Vrednosti.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/navigator/RecordNavigator.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/grid/StampaTabele.h"
#include "ui/util/SearchModule.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace vrk::assets {

namespace {

// Base colour meant for a field that has the focus; izlazIzPolja puts white back when the field is
// left.
const QColor kBojaFokusa = QColor(0xFF, 0xFF, 0x00);

// Changes just the Base role in a copy of the field's palette, so the text and selection colours
// stay as they were.
void oboji(QLineEdit* e, const QColor& boja)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, boja);
    e->setPalette(p);
}

// Fields are told apart by object name: "txtPg_4" with the prefix "txtPg_" gives 4, while
// "txtNaziv" or a prefix followed by something that is not a number gives -1. Callers test for >=
// 0, so an object name is part of a field's behaviour.
int indeksPolja(const QObject* o, const char* prefiks)
{
    const QString ime = o->objectName();
    if (!ime.startsWith(QLatin1String(prefiks)))
        return -1;
    bool ok = false;
    const int i = ime.mid(int(qstrlen(prefiks))).toInt(&ok);
    return ok ? i : -1;
}

// The six code fields: column, list, label, tool tips of the list and the field.
struct KodPolje
{
    const char* kolona;
    // Goes into the field's Tag property and from there to IzaberiSifru as the name of the list to
    // open in the dialog.
    const char* tag;
    const char* natpis;
    // Object name of the combo, which is how kombo() finds it again.
    const char* kombo;
    const char* savetListe;
    const char* savetPolja;
};

// The position in this table is the index used throughout: txtPg_i, m_txtPg[i] and kombo(i) belong
// to row i. Code elsewhere also counts on 1 being the code stored as a number, 4 the place whose
// change refills the locations, and 5 the locations themselves, so reordering the rows would move
// those rules to other fields.
const KodPolje kKodovi[6] = {
    {"GrupaKom", "OSKOMGRUPA", "Komercijalna Grupa:", "cboGrupa", "Spisak grupa za interne potrebe",
     "Opciona Šifra grupe koja se koristi za interne potrebe za izveštavanje. NIJE OBAVEZNA!"},
    {"Grupa", "OSPORGRUPA", "Poreska grupa:", "cboPg", "Poreske amortizacione grupe",
     "Šifra poreske grupe za obračun amortizacije. Ako je ne znate onda izaberite iz liste."},
    {"GrupaAm", "OSAMGRUPA", "Amortizaciona Grupa:", "cboAmGrupa", "Spisak grupa u gnjigovodstvene svrhe",
     "Šifra amortizacijone grupe koja se koristi u knjigovodstvene svrhe (zbog pravilnog knjiženja)"},
    {"Konto", "OSKONTA", "Konto:", "cboKonto", "Konta koja se koriste za osnovna sredstva", "Konto osnovnog strdstva"},
    {"Objekat", "OBJEKAT", "Popisno mjesto:", "cboObjekat", "Spisak popisnih mesta - mesta troška",
     "Šifra popisnog mesta ili mesta troška kome pripada ovo sredstvo"},
    {"Lokacija", "OSLOKACIJE", "Šifra lokacije:", "cboLokacija",
     "Spisak lokacija (koje pripadaju izabranom popisnom mestu)",
     "Šifra lokacije na kojoj se nalazi sredstvo, može biti kancelarija, neka prostorija ili kupac kome je sredstvo "
     "dato na korišćenje"}};

} // namespace

// Creates the field and labels it, without loading a value. The column is kept in the dynamic
// property DataField, and the object name decides which rule izlazIzPolja applies, so renaming a
// field switches its rule off.
QLineEdit* frmOSSifarnik::polje(QWidget* okvir, const QString& ime, const QString& kolona, const QString& savet)
{
    auto* e = new QLineEdit(okvir);
    e->setObjectName(ime);
    e->setProperty("DataField", kolona);
    e->setToolTip(savet);
    return e;
}

QWidget* frmOSSifarnik::napraviDetalje(QWidget* okvir)
{
    auto* g = new QGridLayout(okvir);
    // Rows close together: the details stand whole in the main window at 1366 x 768.
    g->setVerticalSpacing(2);
    int red = 0;
    // A pair put in column 0 leaves the row open so that the next one, at column 2, lands beside
    // it; a column above 0 closes the row. A field standing alone at column 0 therefore needs its
    // own ++red afterwards, as the name and the barcode have.
    auto dodaj = [&](QLineEdit* e, const QString& natpis, int kol = 0, const QString& imeNatpisa = QString()) {
        auto* l = new QLabel(natpis, okvir);
        if (!imeNatpisa.isEmpty())
            l->setObjectName(imeNatpisa);
        l->setBuddy(e);
        g->addWidget(l, red, kol);
        g->addWidget(e, red, kol + 1);
        if (kol > 0)
            ++red;
        return e;
    };
    auto u = [](const char* t) { return QString::fromUtf8(t); };
    m_txtSifra = polje(okvir, u("txtSifra"), u("InvBroj"), u("Inventarski broj sredstva"));
    dodaj(m_txtSifra, u("Inventarski Broj"));
    QLineEdit* sifra0 = polje(okvir, u("txtSifra0"), u("Sifra"), u("Numerička šifra koja se automacki dodeljuje"));
    // This number is for display: it is read-only, takes no focus by tab or click, and the LOCK
    // tag makes ulazUPolje leave before it marks the text.
    sifra0->setProperty("Tag", u("LOCK"));
    sifra0->setReadOnly(true);
    sifra0->setFocusPolicy(Qt::NoFocus);
    oboji(sifra0, QColor(0xFF, 0xE0, 0xC0));
    // Shares the row that txtSifra left open in column 0, and closes it.
    g->addWidget(sifra0, red++, 2);
    dodaj(polje(okvir, u("txtNaziv"), u("Naziv")), u("Naziv:"));
    ++red;
    dodaj(polje(okvir, u("txtBarkod"), u("Barkod")), u("Bark&od/kat.broj:"));
    ++red;
    // The first value is the number in the object name, not the position on the page. izlazIzPolja
    // relies on 2 (partner), 3 and 6 (required dates) and 10 (years). Entries alternate between
    // columns 0 and 2, so the ten of them fill five rows.
    const struct { int i; const char* kolona; const char* natpis; const char* savet; int kol; } art[] = {
        {2, "Partner", "Dobavljač:", "", 0},
        {7, "Dobavljac", "", "", 2},
        {8, "Dokument", "Broj računa:", "", 0},
        {6, "Datum", "Datum računa:", "", 2},
        {3, "DatumAktiviranja", "Datum aktiviranja:", "", 0},
        {9, "Kolicina", "Količina:", "", 2},
        {10, "VijekGodina", "Vijek (godina)", "", 0},
        {1, "VijekMjeseci", "Vijek (mjeseci)", "", 2},
        {4, "DatumZavrsetkaAmort", "Datum do:", "", 0},
        {0, "KontoOtpis", "Konto otpisa:",
         "Konto iuspravke vrednosti (mora odgovarati poziciji konta osnovnog sredstva)", 2}};
    for (const auto& a : art) {
        QLineEdit* e = polje(okvir, QStringLiteral("txtArt_%1").arg(a.i), u(a.kolona), u(a.savet));
        if (a.i == 2)
            e->setProperty("Tag", u("Partner"));
        if (a.i == 6 || a.i == 3 || a.i == 4)
            e->setProperty("DataFormat", app::opcije().FormatDatuma);
        dodaj(e, u(a.natpis), a.kol, QStringLiteral("lblArt_%1").arg(a.i));
    }
    const struct { int i; const char* kolona; const char* natpis; const char* savet; int kol; } cene[] = {
        {1, "NabCena", "Nab.cijena:", "", 0},
        {4, "NabavnaVr", "Nabavna vrijednost:", "", 2},
        {6, "Ulaganje", "Ulaganja preko 5%:",
         "Vrijednost ulaganja preko 5% od nabavne vrijednosti (ovo se kumulira iz kartice ulaganja)", 0},
        {0, "RezidVr", "Rezidualna Vrijednost:", "", 2},
        {2, "OtpisanaVr", "Otpisana Vr. pr.godine:", "", 0}};
    for (const auto& c : cene) {
        QLineEdit* e = polje(okvir, QStringLiteral("txtCena_%1").arg(c.i), u(c.kolona), u(c.savet));
        e->setProperty("DataFormat", u("0.00"));
        // The tag makes ulazUPolje show the hint that these values are generated by the program.
        if (c.i == 2)
            e->setProperty("Tag", u("AMORT"));
        dodaj(e, u(c.natpis), c.kol);
    }
    // The five amounts end with one in column 0, which leaves its row open; without this step the
    // base label would be laid over it.
    ++red;
    auto* osnov = new QLabel(u("Osnovica:"), okvir);
    osnov->setToolTip(u("Osnovica za obračun Amortizacije"));
    m_lblOsnov = new QLabel(u("0"), okvir);
    m_lblOsnov->setObjectName(u("lblOsnov"));
    g->addWidget(osnov, red, 0);
    g->addWidget(m_lblOsnov, red, 1);
    g->addWidget(new QLabel(u("Sadašnja vrijednost (knjigovodstvena):"), okvir), red, 2);
    m_lblVrednost = new QLabel(u("0"), okvir);
    m_lblVrednost->setObjectName(u("lblVrednost_0"));
    g->addWidget(m_lblVrednost, red++, 3);

    for (int i = 0; i < 6; ++i) {
        const KodPolje& k = kKodovi[i];
        QLineEdit* e = polje(okvir, QStringLiteral("txtPg_%1").arg(i), u(k.kolona), u(k.savetPolja));
        e->setProperty("Tag", u(k.tag));
        // Appended in table order, so m_txtPg[i] is the field of kKodovi[i].
        m_txtPg << e;
        auto* c = new QComboBox(okvir);
        c->setObjectName(u(k.kombo));
        c->setToolTip(u(k.savetListe));
        g->addWidget(new QLabel(u(k.natpis), okvir), red, 0);
        g->addWidget(e, red, 1);
        g->addWidget(c, red++, 2, 1, 2);
        // textChanged also fires when the program sets the text, so the list follows the code both
        // while typing and when another row is shown. The combo's activated signal comes from a
        // choice by the user alone, so a selection set by kodPromenjen does not come back through
        // izborIzListe.
        connect(e, &QLineEdit::textChanged, this, [this, i] { kodPromenjen(i); });
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, i] { izborIzListe(i); });
    }
    m_lblTipSifre = new QLabel(u("Za unos ili izmenu šifara pritisnite strelicu na dole ili taster + (plus) na "
                                 "numeričkoj tastaturi"),
                               okvir);
    m_lblTipSifre->setObjectName(u("lblTipSifre"));
    m_lblTipSifre->hide();
    g->addWidget(m_lblTipSifre, red++, 0, 1, 4);
    m_lblTipAmort = new QLabel(u("Ove vrednosti se programski generišu. NIJE POTREBNI MENJATI IH RUČNO!!!"), okvir);
    m_lblTipAmort->setObjectName(u("lblTipAmort"));
    m_lblTipAmort->hide();
    g->addWidget(m_lblTipAmort, red++, 0, 1, 4);

    g->addWidget(new QLabel(u("(podaci o prodaji ili otuđenju)"), okvir), red++, 0, 1, 2);
    QLineEdit* dp = polje(okvir, u("txtArt_12"), u("DatumProdaje"),
                          u("Datum prodaje ili otuženja sredstva. Ovo se uzima u obzir kod poreske amortizacije tj. ako "
                            "se unese onda se tretira kao prodaja u tekućoj godini."));
    dp->setProperty("DataFormat", app::opcije().FormatDatuma);
    dodaj(dp, u("Datum:"));
    dodaj(polje(okvir, u("txtArt_11"), u("DokumentProdaje"), u("Broj fakture za prodaju OS")), u("Broj računa:"), 2);
    QLineEdit* pv = polje(okvir, u("txtCena_5"), u("ProdajnaVr"), u("Prod. vr. ostvarena prodajom sredstva"));
    pv->setProperty("DataFormat", u("0.00"));
    dodaj(pv, u("Prodajna vrijednost:"));
    // The sale value stands alone in column 0, so red still points at its row; the empty row below
    // it takes the spare height and keeps the fields together at the top.
    g->setRowStretch(red + 1, 1);
    for (const char* ime : {"txtCena_1", "txtCena_0", "txtCena_4"})
        if (auto* e = okvir->findChild<QLineEdit*>(QLatin1String(ime)))
            connect(e, &QLineEdit::textChanged, this, [this] { izracunajVrednosti(); });
    return okvir;
}

QWidget* frmOSSifarnik::napraviPromene(QWidget* okvir)
{
    auto* v = new QVBoxLayout(okvir);
    auto* frame = new QFrame(okvir);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(frame);
    const char* natpisi[] = {"Inv.Broj:", "", "Datum nabavke:", "Nabavna cijena:"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(frame);
        l->setObjectName(QStringLiteral("lblProm_%1").arg(i));
        m_lblProm << l;
        // Two caption and value pairs to a row: i = 3 puts the caption in row 1, column 2 and its
        // value in column 3. PrikaziPromet fills the value labels by the same index.
        g->addWidget(new QLabel(QLatin1String(natpisi[i]), frame), i / 2, (i % 2) * 2);
        g->addWidget(l, i / 2, (i % 2) * 2 + 1);
    }
    v->addWidget(frame);
    auto* red = new QHBoxLayout;
    m_chkGodina = new QCheckBox(QStringLiteral("Tekuća godina"), okvir);
    m_chkGodina->setObjectName(QStringLiteral("chkGodina"));
    m_chkGodina->setChecked(true);
    m_chkGodina->setToolTip(QStringLiteral("Ako se isključi onda se prikazuje promet OS za sve godine, ako je uključeno "
                                           "onda samo tekuća godina"));
    m_cmdPromet2 = new QPushButton(QStringLiteral("Sve promene"), okvir);
    m_cmdPromet2->setObjectName(QStringLiteral("cmdPromet_2"));
    m_cmdPromet3 = new QPushButton(QStringLiteral("Zatvori"), okvir);
    m_cmdPromet3->setObjectName(QStringLiteral("cmdPromet_3"));
    for (QPushButton* b : {m_cmdPromet2, m_cmdPromet3}) {
        // Nothing can be closed or listed before movements are open, and eventFilter lets Escape
        // through for as long as the close button is disabled.
        b->setEnabled(false);
        b->setAutoDefault(false);
    }
    connect(m_cmdPromet2, &QPushButton::clicked, this, [this] { cmdPromet(2); });
    connect(m_cmdPromet3, &QPushButton::clicked, this, [this] { cmdPromet(3); });
    red->addWidget(m_chkGodina);
    red->addStretch(1);
    red->addWidget(m_cmdPromet2);
    red->addWidget(m_cmdPromet3);
    v->addLayout(red);
    m_grdPromet = new DataGrid(okvir);
    m_grdPromet->setObjectName(QStringLiteral("grdPromet"));
    m_grdPromet->setCaption(QStringLiteral("Podaci o promenama na osnovnom sredstvu"));
    // Rows can be neither added nor deleted here, but updating is not switched off as it is on the
    // card, because existing movements are corrected in this grid.
    m_grdPromet->setAllowAddNew(false);
    m_grdPromet->setAllowDelete(false);
    m_grdPromet->setEnabled(false);
    v->addWidget(m_grdPromet, 1);
    return okvir;
}

QWidget* frmOSSifarnik::napraviKarticu(QWidget* okvir)
{
    auto* v = new QVBoxLayout(okvir);
    m_grdKartica = new DataGrid(okvir);
    m_grdKartica->setObjectName(QStringLiteral("grdKartica"));
    m_grdKartica->setAllowAddNew(false);
    m_grdKartica->setAllowDelete(false);
    m_grdKartica->setAllowUpdate(false);
    v->addWidget(m_grdKartica, 1);
    auto* stampa = new QPushButton(QStringLiteral("Štampa"), okvir);
    stampa->setObjectName(QStringLiteral("cmdStampaK"));
    // The caption is read at the moment of the click, so the printout carries the asset for which
    // PrikaziKarticu last filled the grid.
    connect(stampa, &QPushButton::clicked, this,
            [this] { MojModulGrid::StampajTabelu(m_grdKartica, m_grdKartica->caption(), true, 0, QString()); });
    v->addWidget(stampa);
    return okvir;
}

// The index must be 0 to 5. The result is null as long as the combo has not been created, which
// kodPromenjen and izborIzListe check for.
QComboBox* frmOSSifarnik::kombo(int indeks) const
{
    return findChild<QComboBox*>(QLatin1String(kKodovi[indeks].kombo));
}

// ---------------------------------------------------------------- focus and checks

bool frmOSSifarnik::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    // The key rules come before the test for a detail field, so they hold for whichever widget is
    // being filtered. Returning true keeps the key from that widget.
    if (t == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_PageDown && m_nav->isVisible() && watched != m_nav) {
            m_nav->setFocus();
            return true;
        }
        // The partner search opens during entry, but the key is consumed in either case.
        if (k->key() == Qt::Key_F4) {
            if (uUnosu())
                app::otvoriFormu(QStringLiteral("Partner.Trazi"), {QString()}, true);
            return true;
        }
        // Goes through the button's click, so Escape follows the same path as the mouse:
        // cmdPromet(3) drops pending corrections and unlocks the tabs.
        if (k->key() == Qt::Key_Escape && prometOtvoren() && m_cmdPromet3->isEnabled()) {
            m_cmdPromet3->click();
            return true;
        }
        // The keypad plus is swallowed on press so that no "+" gets into the code; the dialog
        // opens when the key is released. The plus on the main keyboard has no KeypadModifier and
        // is typed as usual.
        if (indeksPolja(watched, "txtPg_") >= 0 && k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier))
            return true;
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    // value(1) gives a null pointer while the list of pages is still short, so an event arriving
    // that early goes to the base class. From here on only line edits inside page 1, the detail
    // page, are handled.
    if (!e || !m_okviri.value(1) || !m_okviri[1]->isAncestorOf(e))
        return QWidget::eventFilter(watched, event);
    if (t == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int i = indeksPolja(e, "txtPg_");
        const bool plus = k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier);
        if (i >= 0 && (k->key() == Qt::Key_Down || plus) && !e->property("Tag").toString().isEmpty()) {
            IzaberiSifru(e->property("Tag").toString().toUpper(), i);
            return true;
        }
    } else if (t == QEvent::FocusIn) {
        // ulazUPolje returns false on each of its paths, so the field still gets its ordinary
        // focus handling.
        return ulazUPolje(e) || QWidget::eventFilter(watched, event);
    } else if (t == QEvent::FocusOut) {
        const auto razlog = static_cast<QFocusEvent*>(event)->reason();
        // Opening a context menu or switching to another window does not count as leaving the
        // field: no check runs, and the user comes back to the text as it was.
        if (razlog == Qt::PopupFocusReason || razlog == Qt::ActiveWindowFocusReason)
            return false;
        // A refused field takes the focus back: the field it had gone to is
        // left unchecked, as if it had never been entered.
        if (m_vracaFokus) {
            oboji(e, Qt::white);
            return false;
        }
        if (!izlazIzPolja(e)) {
            m_vracaFokus = true;
            // The focus change is still in progress inside FocusOut, so taking the focus back
            // waits for the event loop. The field is the timer's context, so the call is dropped
            // if the field is destroyed first.
            QTimer::singleShot(0, e, [this, e] {
                // Must come before the flag is cleared: setFocus makes the other field lose its
                // focus, and that FocusOut has to find m_vracaFokus still set to skip its own
                // check. In the reverse order two refused fields could pull the focus back and
                // forth.
                e->setFocus(Qt::OtherFocusReason);
                m_vracaFokus = false;
            });
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmOSSifarnik::ulazUPolje(QLineEdit* e)
{
    // A row whose number is still null gets a proposal as soon as the cursor enters the number
    // field; a number already there is not touched.
    if (e == m_txtSifra && uUnosu() && naRedu() && m_rs0->value(QStringLiteral("InvBroj")).isNull())
        PredloziInventarskiBroj();
    if (e->property("Tag").toString() == QLatin1String("LOCK"))
        return false;
    MojModul::OznaciTekst(e, true);
    // Remembers whether the supplier code was the last txtArt_ field entered. Entering a field
    // with another prefix, such as txtCena_ or txtPg_, leaves the answer as it was.
    if (indeksPolja(e, "txtArt_") >= 0)
        m_dobavljacPoslednji = e->objectName() == QLatin1String("txtArt_2");
    if (indeksPolja(e, "txtPg_") >= 0)
        m_lblTipSifre->show();
    if (e->property("Tag").toString() == QLatin1String("AMORT"))
        m_lblTipAmort->show();
    return false;
}

// Returns false when the field may not be left; eventFilter then brings the focus back. The colour
// and the hints are reset before the test for entry mode, so they also clear while the user is
// only browsing.
bool frmOSSifarnik::izlazIzPolja(QLineEdit* e)
{
    oboji(e, Qt::white);
    if (indeksPolja(e, "txtPg_") >= 0)
        m_lblTipSifre->hide();
    if (indeksPolja(e, "txtCena_") >= 0)
        m_lblTipAmort->hide();
    if (!uUnosu() || !naRedu())
        return true;
    const QString ime = e->objectName();
    // The inventory number bypasses the general write below, because proveriSifru puts it into the
    // record itself once its checks have passed.
    if (ime == QLatin1String("txtSifra"))
        return proveriSifru();
    // The rules below read the record: what was typed goes into it first.
    if (m_nav->isBound(e) && !(ime == QLatin1String("txtCena_1") && e->text().trimmed().isEmpty()))
        m_nav->writeControl(e);
    if (ime == QLatin1String("txtCena_1")) {
        // An emptied price is stored as a default Money, which is why the general write above
        // leaves this one case out.
        if (e->text().trimmed().isEmpty())
            m_rs0->setValue(QStringLiteral("NabCena"), QVariant::fromValue(Money()));
        // The purchase value is the unit price times the quantity: 12.50 with a quantity of 3
        // gives 37.50. If either is null, or the price cannot be read as an amount, the purchase
        // value becomes null instead of keeping an outdated figure.
        const QVariant cena = m_rs0->value(QStringLiteral("NabCena"));
        const QVariant kolicina = m_rs0->value(QStringLiteral("Kolicina"));
        const auto c = MojModul::ProcitajIznos(cena);
        if (cena.isNull() || kolicina.isNull() || !c)
            m_rs0->setValue(QStringLiteral("NabavnaVr"), QVariant());
        else
            m_rs0->setValue(QStringLiteral("NabavnaVr"),
                            QVariant::fromValue(c->multipliedBy(MojModul::NzBroj(kolicina), 2)));
        // The new value is so far only in the record, so the controls are refreshed from it. This
        // has to follow the write of the typed text, or the refresh would bring the old text back.
        m_nav->showCurrentRow();
        izracunajVrednosti();
    } else if (ime == QLatin1String("txtArt_2")) {
        // The shared partner object is created on first need. A code without a partner name does
        // not refuse the field and leaves the supplier name as it stands, so a name typed by hand
        // survives.
        master::Partner* p = master::cPartner() ? master::cPartner() : master::napraviCPartner();
        if (p) {
            p->setPartner(e->text());
            if (!p->NazivPartnera().isEmpty()) {
                m_rs0->setValue(QStringLiteral("Dobavljac"), p->NazivPartnera());
                m_nav->showCurrentRow();
            }
        }
    } else if (ime == QLatin1String("txtArt_6") || ime == QLatin1String("txtArt_3")) {
        // Both the invoice date and the activation date are required: an empty field is refused
        // just like an unreadable one.
        if (!MojModul::ProcitajDatum(e->text().trimmed()) || e->text().trimmed().isEmpty()) {
            QApplication::beep();
            app::statusText(QStringLiteral("Morate uneti ispravan datum!!!"));
            return false;
        }
    } else if (ime == QLatin1String("txtArt_10")) {
        bool ok = false;
        const int godina = e->text().trimmed().toInt(&ok);
        // Five years become 60 months, but only while the months are still zero or null. A useful
        // life already entered in months, say 54, is not overwritten when the years are changed.
        if (m_imaMjeseci && ok && MojModul::NzCeo(m_rs0->value(QStringLiteral("VijekGodina"))) > 0
            && MojModul::NzCeo(m_rs0->value(QStringLiteral("VijekMjeseci"))) == 0) {
            m_rs0->setValue(QStringLiteral("VijekMjeseci"), godina * 12);
            m_nav->showCurrentRow();
        }
    } else if (ime == QLatin1String("txtNaziv")) {
        if (e->text().trimmed().isEmpty()) {
            app::statusText(QStringLiteral("Naziv artikla se mora uneti"));
            return false;
        }
    }
    return true;
}

bool frmOSSifarnik::proveriSifru()
{
    bool ok = true;
    const QString broj = m_txtSifra->text();
    if (broj.isEmpty()) {
        QApplication::beep();
        app::statusText(QStringLiteral("Morate uneti inventarski broj"));
        ok = false;
    }
    // Looked up only while m_noviZapis is set, since a row already stored would find its own
    // number and be refused.
    if (m_noviZapis && !broj.isEmpty()) {
        bool procitano = false;
        if (PostojiInvBroj(*m_con, broj, &procitano)) {
            QApplication::beep();
            app::statusText(QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE INVENTARSKIH BROJEVA"));
            MojModul::PrikaziPoruku(QStringLiteral("NIJE DOZVOLJENO DUPLIRANJE INVENTARSKIH BROJEVA"), MsgExclamation,
                                    windowTitle());
            return false;
        }
    }
    // Written after both checks, so an empty or duplicate number does not reach the record from
    // here.
    if (ok)
        m_nav->writeControl(m_txtSifra);
    return ok;
}

// Offers a number worked out from the database and lets the user change it. When no proposal can
// be made, nothing is asked and the row stays as it was. Duplicates are not looked for here;
// proveriSifru does that when the number field is left.
void frmOSSifarnik::PredloziInventarskiBroj()
{
    if (!naRedu())
        return;
    bool ok = false;
    const QString predlog = PredlogInvBroja(*m_con, &ok);
    if (!ok)
        return;
    // Serves as both the initial text and the answer. Cancelling clears it, so the proposal is not
    // stored without consent.
    QString odgovor = predlog;
    if (!MessageService::instance().inputText(QStringLiteral("Novi inventarski broj počinje od broja"),
                                              QStringLiteral("Knjiga inventara"), odgovor))
        odgovor.clear();
    m_rs0->setValue(QStringLiteral("InvBroj"), odgovor);
    m_nav->showCurrentRow();
}

// Fills the labels for the depreciation base and the present value from the record, not from the
// text of the fields. During entry it starts from NabCena plus Ulaganje, otherwise from the stored
// NabavnaVr. With 1000 + 200, a residual value of 100 and 300 written off, the base is 1100.00 and
// the present value 900.00.
void frmOSSifarnik::izracunajVrednosti()
{
    // The labels do not exist until the detail page is built, and a call before that has nothing
    // to fill.
    if (!m_lblOsnov)
        return;
    // Without a current row, or on one being deleted, there are no values to read, so both labels
    // show 0.
    if (!naRedu() || m_rs0->editMode() == ado::EditMode::Delete) {
        m_lblOsnov->setText(QStringLiteral("0"));
        m_lblVrednost->setText(QStringLiteral("0"));
        return;
    }
    auto iznos = [this](const char* kolona) { return MojModul::ZaokruziIznos(m_rs0->value(QLatin1String(kolona)), 2); };
    const Money v = uUnosu() ? iznos("NabCena") + iznos("Ulaganje") : iznos("NabavnaVr");
    m_lblOsnov->setText((v - iznos("RezidVr")).rounded(2, Rounding::HalfEven).toString(2));
    m_lblVrednost->setText((v - iznos("OtpisanaVr")).rounded(2, Rounding::HalfEven).toString(2));
}

// ---------------------------------------------------------------- code fields and lists

void frmOSSifarnik::kodPromenjen(int indeks)
{
    // Works from the field to the list: it moves the selection of the combo and writes nothing
    // into the record.
    QComboBox* c = kombo(indeks);
    if (!c || !m_rs0->isOpen() || m_rs0->eof())
        return;
    const QString kod = m_txtPg[indeks]->text();
    // List items begin with the code and a space, so the search text gets a space too: "1 " does
    // not match an item that begins with "10 ".
    if (kod.isEmpty())
        c->setCurrentIndex(-1);
    else
        c->setCurrentIndex(SearchModule::TraziUListi(c, kod.trimmed() + QLatin1Char(' '), -1, false));
    // Locations belong to a place, so a changed place code also changes what the location list may
    // offer.
    if (indeks == 4)
        PuniLokacije(kod);
}

void frmOSSifarnik::izborIzListe(int indeks)
{
    QComboBox* c = kombo(indeks);
    // A selection made by typing in the code field writes nothing back.
    if (!c || !c->hasFocus() || !naRedu() || !uUnosu() || c->currentIndex() < 0)
        return;
    // The code is what stands before the first space: "12 Alat" gives "12". A code containing a
    // space would be cut short here.
    const QString kod = c->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
    const QString kolona = QLatin1String(kKodovi[indeks].kolona);
    // The tax group is stored as a whole number, the other five codes as text; IzaberiSifru makes
    // the same distinction.
    if (indeks == 1)
        m_rs0->setValue(kolona, kod.toInt());
    else
        m_rs0->setValue(kolona, kod);
    // Brings the code into its field, whose textChanged runs kodPromenjen; for a place that also
    // refills the locations.
    m_nav->showCurrentRow();
}

bool frmOSSifarnik::UcitajSifarnike()
{
    for (const SifarnikKombo& s : sifarniciKomba()) {
        auto rs = std::make_unique<ado::Recordset>();
        // The locations are read into the member recordset because PuniLokacije filters it later.
        // The other sets live for one pass of the loop, just long enough to fill their combo.
        ado::Recordset* cilj = s.polje == 5 ? m_rsLok.get() : rs.get();
        QString why;
        const Ucitavanje u = OtvoriSifarnik(*m_con, s, *cilj, &why);
        if (u == Ucitavanje::GreskaKreiranja) {
            MojModul::PrijaviGresku(QStringLiteral("frmOSSifarnik.PrikazOS"), 0,
                                    QStringLiteral("Nije moguće otvoriti Knjigu inventara. Greska : ") + why, true, true,
                                    m_con);
            return false;
        }
        // Ends the loading without a report and still returns true, as false is kept for a list
        // that could not be made. The combos not yet reached keep their former content.
        if (u == Ucitavanje::Greska)
            return true;
        QComboBox* c = findChild<QComboBox*>(QLatin1String(s.kombo));
        c->clear();
        MojModul::PuniListu(c, QLatin1String(s.kljuc), cilj, 0, s.kolone);
        // Qt selects the first item when an empty combo is filled, which would show a code the
        // asset does not have.
        c->setCurrentIndex(-1);
    }
    return true;
}

void frmOSSifarnik::PuniLokacije(const QString& sObjekat)
{
    // Once the set is open, changing the place only replaces its filter, and the set is not opened
    // again.
    if (m_rsLok->isOpen()) {
        m_rsLok->clearFilter();
        m_rsLok->setFilter(QStringLiteral("Objekat = ") + MojModul::SqlTekst(sObjekat));
    } else if (!m_rsLok->open(QLatin1String(sifarniciKomba().at(4).upit), *m_con)) {
        return;
    }
    QComboBox* c = kombo(5);
    c->clear();
    MojModul::PuniListu(c, QStringLiteral("Lokacija"), m_rsLok.get(), 0, {QStringLiteral("Lokacija"), QStringLiteral("Naziv")});
    // Refilling the combo lost its selection, so the location code in the field is looked up again
    // among the new items. The field and the record are not changed.
    const QString lok = m_txtPg[5]->text();
    c->setCurrentIndex(lok.isEmpty() ? -1 : SearchModule::TraziUListi(c, lok.trimmed() + QLatin1Char(' '), -1, false));
}

void frmOSSifarnik::IzaberiSifru(const QString& sTabela, int indeks)
{
    m_bSifarnik = true;
    QString objekat;
    // A list of locations makes sense for one place only. Without a place in the record the dialog
    // is not opened, and the cursor returns to the code field.
    if (sTabela == QLatin1String("OSLOKACIJE")) {
        objekat = naRedu() ? MojModul::NzTekst(m_rs0->value(QStringLiteral("Objekat"))) : QString();
        if (objekat.isEmpty()) {
            MojModul::PrikaziPoruku(QStringLiteral("Morate uneti objekat za koji želite prikaz lokacija"), MsgInformation,
                                    windowTitle());
            m_txtPg[indeks]->setFocus();
            return;
        }
    }
    bool izabrano = false;
    int tip = -1;
    QString sTip;
    {
        // The result is copied out so that the dialog is gone before the lists are read again.
        frmOSGrupe d(this);
        d.Prikaz(sTabela, objekat);
        izabrano = d.bIzabrano;
        tip = d.Tip;
        sTip = d.sTip;
    }
    // Done even when nothing was chosen, because codes may have been added or changed in the
    // dialog.
    UcitajSifarnike();
    // Left with "Izlaz (esc)", or while only browsing: nothing is written.
    if (!uUnosu() || !naRedu() || !izabrano)
        return;
    const QString kolona = QLatin1String(kKodovi[indeks].kolona);
    // A tax group comes back as the number Tip, the codes of the other lists as the text sTip.
    if (sTabela == QLatin1String("OSPORGRUPA"))
        m_rs0->setValue(kolona, tip);
    else
        m_rs0->setValue(kolona, sTip);
    m_txtPg[indeks]->setFocus();
    m_nav->showCurrentRow();
}

// ---------------------------------------------------------------- card and movements

void frmOSSifarnik::PrikaziKarticu()
{
    // When the card cannot be made, the grid keeps its previous rows and caption.
    if (!NapraviKarticu(*m_con, *m_rs0, app::appState().Godina, *m_rsKartica))
        return;
    // The assignment below destroys the old model, so the grid lets go of it first.
    m_grdKartica->setModel(nullptr);
    m_modelKartica = std::make_unique<ado::RecordsetModel>(m_rsKartica.get());
    m_grdKartica->setCaption(QStringLiteral("Kartica OS: ") + m_rs0->value(QStringLiteral("InvBroj")).toString()
                             + QLatin1Char(' ') + m_rs0->value(QStringLiteral("Naziv")).toString());
    m_grdKartica->setModel(m_modelKartica.get());
}

void frmOSSifarnik::PrikaziPromet(const QString& sInvBroj)
{
    if (!naRedu())
        return;
    // An empty argument means the current asset. The labels below describe the current row
    // whichever number the movements are read for.
    const QString broj = sInvBroj.isEmpty() ? m_rs0->value(QStringLiteral("InvBroj")).toString() : sInvBroj;
    m_lblProm[0]->setText(m_rs0->value(QStringLiteral("InvBroj")).toString());
    m_lblProm[1]->setText(m_rs0->value(QStringLiteral("Naziv")).toString());
    m_lblProm[2]->setText(MojModul::NzDatum(m_rs0->value(QStringLiteral("Datum"))).toString(app::opcije().FormatDatuma));
    m_lblProm[3]->setText(MojModul::NzIznos(m_rs0->value(QStringLiteral("NabCena"))).toString(2));
    // Taken apart from the outside in: the grid lets go of the model, then the model goes, and
    // last the recordset it points to is replaced.
    m_grdPromet->setModel(nullptr);
    m_modelPromet.reset();
    m_rsPromet = std::make_unique<ado::Recordset>();
    QString why;
    if (!OtvoriPromet(*m_con, broj, *m_rsPromet, &why)) {
        // An empty reason produces no message. In both cases the grid is left without a model and
        // the tabs are not locked.
        if (!why.isEmpty())
            MojModul::PrijaviGresku(QStringLiteral("frmOSSifarnik.PrikaziPromet"), 0, why, true, true, m_con);
        return;
    }
    m_modelPromet = std::make_unique<ado::RecordsetModel>(m_rsPromet.get());
    m_grdPromet->setEnabled(true);
    m_grdPromet->setModel(m_modelPromet.get());
    // The columns are cleared after the model is set, so that just the eight defined below remain,
    // with their own captions and formats.
    m_grdPromet->clearColumns();
    QList<DataGridColumn::ValueItem> vrste;
    // Gives the Promena column names to show in place of the stored codes; a new kind of movement
    // has to be added to this list as well.
    for (int k : {1, 2, 3, 4, 5, 6, 7, 100})
        vrste.append({k, NazivPromene(k)});
    const struct { const char* natpis; const char* kolona; const char* format; } kolone[] = {
        {"InvBroj", "InvBroj", ""},          {"Promena", "Promena", ""},
        {"Datum", "Datum", "Short Date"},    {"Datum Do", "DatumDo", "Short Date"},
        {"Iznos", "Iznos", "0.00"},          {"Amortizacija knjig.", "OtpisanaVr", "0.00"},
        {"Amortizacija por.", "OtpisanaVr1", "0.00"}, {"Broj", "Broj", ""}};
    for (const auto& k : kolone) {
        DataGridColumn* c = m_grdPromet->addColumn(QString::fromUtf8(k.natpis), QLatin1String(k.kolona));
        if (*k.format)
            c->setNumberFormat(QLatin1String(k.format));
        if (qstrcmp(k.kolona, "Promena") == 0)
            c->setValueItems(vrste, true);
    }
    // Locked while movements are open, so that the page is left through the close button or
    // Escape, where cmdPromet(3) settles pending corrections and unlocks the bar.
    m_tabs->tabBar()->setEnabled(false);
}

void frmOSSifarnik::cmdPromet(int indeks)
{
    if (indeks == 2) {
        // Pending corrections are sent to the database first, because the same recordset is opened
        // again below with other rows.
        if (m_rsPromet->isOpen() && m_rsPromet->pendingCount() > 0)
            if (!m_rsPromet->updateBatch())
                MojModul::PrijaviGresku(QStringLiteral("frmOSSifarnikPolja"), m_rsPromet->lastError().number, m_rsPromet->lastError().description, true, true);
        m_grdPromet->setModel(nullptr);
        m_modelPromet.reset();
        // The check box chooses between the current year and all years. On failure the grid is
        // left without a model.
        if (!OtvoriSvePromene(*m_con, app::appState().Godina, m_chkGodina->isChecked(), *m_rsPromet)) {
            MojModul::PrijaviGresku(QStringLiteral("OS.cmdPromet_click"), m_rsPromet->lastError().number,
                                    m_rsPromet->lastError().description, true, false);
            return;
        }
        m_modelPromet = std::make_unique<ado::RecordsetModel>(m_rsPromet.get());
        m_grdPromet->setModel(m_modelPromet.get());
        return;
    }
    // Closing discards corrections that are still pending; they are saved on the way to the list
    // of all movements, not here.
    if (m_rsPromet->isOpen() && m_rsPromet->pendingCount() > 0)
        m_rsPromet->cancelBatch();
    m_grdPromet->setEnabled(false);
    // Undoes the lock set by PrikaziPromet before going back to the detail page, tab 1.
    m_tabs->tabBar()->setEnabled(true);
    m_nav->setEnabled(true);
    m_tabs->setCurrentIndex(1);
}

} // namespace vrk::assets
