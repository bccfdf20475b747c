// The line entry dialog of a costing.
#include "costing/dialogs/frmKalk1.h"

#include "core/registry/Forme.h"
#include "core/registry/StanjeArtikla.h"
#include "core/settings/Konfiguracija.h"
#include "core/util/FormUtilities.h"
#include "costing/engine/Kalkulacija.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "platform/widgets/Twips.h"
#include "ui/util/MojModulForme.h"
#include "platform/core/VbFormat.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <optional>

namespace vrk::costing {

namespace {

// One entry field: its fixed number, label, column in the lines and hint for the status line. A
// null column means that the field is not bound to the lines. An empty label marks an amount that
// shares the row of the percentage before it. An empty hint leaves the status line as it is.
struct Polje
{
    // Place in txtKalk and case number in prihvati(), independent of the order in the table.
    int i;
    const char* natpis;
    const char* kolona;
    const char* opis;
};

// In tab order; the frame's fields come from 13 on.
const Polje kPolja[] = {
    {0, "Šifra", "Sifra", "Šifra artikla"},
    {1, "Barkod", nullptr, "Barkod artikla (unesite ili skenirajte)"},
    {2, "&Količina", "Kolicina", "Količina sa fakture dobavljača"},
    {3, "Fakturna Cijena", "FakCena", "Cena sa fakture dobavljača"},
    {8, "Prodajna cijena", "Cena", "Prodajna cena sa kojom se zadužuje objekat"},
    {4, "Rabat", "Rabat", "Odobreni rabat od dobavljača (procenat)"},
    {13, "&Prevoz", "Prevoz_Pr", "Procenat troškova prevoza"},
    {14, "", "Prevoz", "Iznos troškova prevoza"},
    {15, "&Akciza", "Akciza_Pr", "Procenat akcize"},
    {16, "", "Akciza", "Iznos akcize"},
    {25, "Ostali troškovi", "OstaliTr_Pr", "Procenat ostalih troškova"},
    {24, "", "OstaliTr", "Iznos ostalih troškova"},
    {17, "&Carina", "Carina_Pr", "% Carine"},
    {18, "", "Carina", "Iznos carine"},
    {19, "Carinska &taksa", "Carina1_pr", "Carinski troškovi %"},
    {20, "", "Carina1", "Iznos carinskih troškova"},
    {21, "Prelevmani", "Prelevman1", "Prelevman po jedinici mere"},
    {22, "", "Prelevman", "Ukupan iznos prelevmana"},
    {23, "Nabavna Cijena", "NabCena", "Izračunata nabavna cena na osnovu zadatih elemenata"},
    {5, "Zav.tr", "ZavTrosakPr",
     "Procenat zavisnih troškova nabavke. Ako imate posebnu fakturu za zavisne troškove onda unesite podatke o "
     "dobavljaču i iznos da bi dobili procenat. Ovo se unosi u zaglavlju dokumenta pre unosa artikala."},
    {9, "Marža", "MarzaPr", "Procenat razlike u ceni"},
    {6, "Tarifa", "Tarifa", ""},
    {7, "Stopa poreza", "Stopa", ""},
    {10, "Naziv artikla", "NazivArtikla", ""},
    {11, "J.M.", "JM", ""},
    {12, "Stopa ul. PDV", "StopaPDV", ""},
};

// Null for a number that the table does not list.
const Polje* polje(int i)
{
    for (const Polje& p : kPolja)
        if (p.i == i)
            return &p;
    return nullptr;
}

// The typed number, with either decimal sign; nothing when it is no number.
std::optional<double> broj(const QString& tekst)
{
    QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // "12,5" becomes 12.5. With a thousands sign, "1.234,5" turns into "1.234.5", which is no
    // number and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Fields whose content is not checked as a number: code, barcode, tariff, name and unit.
bool tekstovno(int i) { return i == 0 || i == 1 || i == 6 || i == 10 || i == 11; }

// Keeps the value as Money inside the variant, without a detour over a floating-point number.
QVariant iznos(Money m) { return QVariant::fromValue(m); }

} // namespace

// Lays out the fields by walking kPolja once, so the order of that table sets both the places on
// the screen and the tab order.
frmKalk1::frmKalk1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKalk1"));
    setWindowTitle(QStringLiteral("Stavke dokumenta (unos artikala)"));
    setModal(true);

    auto* glavni = new QVBoxLayout(this);
    auto* gornji = new QGridLayout;
    fraUvoz = new QGroupBox(QStringLiteral("Kalkulacija Nabavne cijene za Uvoz"), this);
    fraUvoz->setObjectName(QStringLiteral("fraUvoz"));
    auto* okvir = new QGridLayout(fraUvoz);
    auto* donji = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Napomena: Svi iznosi koji se ovde unose važe za kompletnu količinu ovog artikla"),
                        fraUvoz);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    int rGore = 0, rOkvir = 0, rDole = 0;
    QWidget* prethodni = nullptr;
    for (const Polje& p : kPolja) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtKalk_%1").arg(p.i));
        t->installEventFilter(this);
        // Stored under its own number: the sale price is the fifth entry of the table but stays
        // txtKalk[8].
        txtKalk[size_t(p.i)] = t;
        const bool uOkviru = p.i >= 13;
        // Tariff, tax rates, name and unit stay out of the tab chain and get the focus by a click.
        const bool vanReda = p.i == 6 || p.i == 7 || p.i == 10 || p.i == 11 || p.i == 12;
        if (p.i == 8) {
            t->setAlignment(Qt::AlignRight);
            QPalette pal = t->palette();
            pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
            t->setPalette(pal);
        }
        if (p.i == 10 || p.i == 11)
            t->setReadOnly(true);
        if (vanReda)
            t->setFocusPolicy(Qt::ClickFocus);
        else {
            // Each field is chained to the one before it; the buttons continue the same chain
            // further down.
            if (prethodni)
                QWidget::setTabOrder(prethodni, t);
            prethodni = t;
        }
        const QString natpis = QString::fromUtf8(p.natpis);
        if (uOkviru) {
            // A percentage goes to column 1 and its amount to column 3 of the same row. The row
            // therefore moves on after the amount, or after field 23, which stands alone.
            const bool iznosReda = natpis.isEmpty();
            if (!iznosReda)
                okvir->addWidget(new QLabel(natpis, fraUvoz), rOkvir, 0);
            okvir->addWidget(t, rOkvir, iznosReda ? 3 : 1);
            if (!iznosReda && p.i != 23)
                okvir->addWidget(new QLabel(p.i == 21 ? QStringLiteral("kom") : QStringLiteral("%"), fraUvoz), rOkvir, 2);
            if (iznosReda || p.i == 23)
                ++rOkvir;
        } else if (vanReda || p.i == 5 || p.i == 9) {
            // Four fields to a line, each with its label above it. The fifth one has rDole = 4, so
            // its label goes to row 2 and its field to row 3, in column 0.
            donji->addWidget(new QLabel(natpis, this), rDole / 4 * 2, rDole % 4);
            donji->addWidget(t, rDole / 4 * 2 + 1, rDole % 4);
            ++rDole;
        } else {
            gornji->addWidget(new QLabel(natpis, this), 0, rGore);
            gornji->addWidget(t, 1, rGore);
            if (p.i == 1)
                gornji->addWidget(new QLabel(QStringLiteral("F3"), this), 0, rGore, Qt::AlignRight);
            ++rGore;
        }
    }
    okvir->addWidget(Label1, rOkvir, 0, 1, 4);
    txtNaziv = new QLineEdit(this);
    txtNaziv->setObjectName(QStringLiteral("txtNaziv"));
    txtNaziv->setReadOnly(true);
    txtNaziv->setFocusPolicy(Qt::NoFocus);
    QFont b = txtNaziv->font();
    b.setBold(true);
    txtNaziv->setFont(b);
    txtNaziv->hide();
    donji->addWidget(txtNaziv, 3, 2, 1, 2);

    cmdNovi = new QPushButton(QStringLiteral("&Novi (+)"), this);
    cmdNovi->setObjectName(QStringLiteral("cmdNovi"));
    cmdOK = new QPushButton(QStringLiteral("&Upis"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdStop = new QPushButton(QStringLiteral("&Izlaz"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    for (QPushButton* d : {cmdNovi, cmdOK, cmdStop}) {
        // A dialog makes its push buttons auto-default, and Enter could then press one of them.
        d->setAutoDefault(false);
        // The filter is on the buttons too, so plus, Page Down and F3 also work while a button has
        // the focus.
        d->installEventFilter(this);
        QWidget::setTabOrder(prethodni, d);
        prethodni = d;
    }
    connect(cmdNovi, &QPushButton::clicked, this, &frmKalk1::cmdNovi_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmKalk1::cmdOK_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmKalk1::cmdStop_Click);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(cmdNovi);
    dugmad->addWidget(cmdOK);
    dugmad->addWidget(cmdStop);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    lblStatus->setWordWrap(true);

    glavni->addLayout(gornji);
    glavni->addWidget(fraUvoz);
    glavni->addLayout(donji);
    glavni->addLayout(dugmad);
    glavni->addWidget(lblStatus);
    resize(twipsToPixelsX(11000), twipsToPixelsY(7000));
    // Measured while the frame is still part of the dialog; pripremi() takes this height off when
    // it hides the frame.
    m_visinaOkvira = fraUvoz->sizeHint().height();

    // A typed value goes into the line's column as it is typed.
    for (const Polje& p : kPolja) {
        if (!p.kolona)
            continue;
        const QString kol = QString::fromLatin1(p.kolona);
        const int i = p.i;
        // textEdited comes from the user's typing and not from setText(), so the refresh done in
        // upisi() does not come back here.
        connect(txtKalk[size_t(i)], &QLineEdit::textEdited, this, [this, kol, i](const QString& t) {
            if (!m_rsK || !m_rsK->isOpen() || m_rsK->eof() || m_rsK->bof() || !txtKalk[size_t(i)]->isEnabled())
                return;
            // Text goes in as typed. The code and the numbers go in only when they can be read as
            // a number, so a lone "-" leaves the former value in the column.
            if (tekstovno(i) && i != 0)
                upisi(kol, t);
            else if (const auto v = broj(t))
                upisi(kol, *v);
        });
    }
}

frmKalk1::~frmKalk1()
{
    // Puts the shared setting back when the dialog is destroyed without zatvori(). m_kalk is set
    // right after the setting was saved, so without it there is nothing to put back.
    if (m_kalk)
        app::konfiguracija().ArtikalBarkodSifra = m_barkodSifra;
}

int frmKalk1::indeks(QObject* o) const
{
    for (size_t i = 0; i < txtKalk.size(); ++i)
        if (txtKalk[i] == o)
            return int(i);
    // The buttons share the event filter with the fields and get -1.
    return -1;
}

void frmKalk1::upisi(const QString& kolona, const QVariant& v)
{
    // Without a current row, or for a column the lines lack, nothing happens. Callers can
    // therefore write columns that not all costings have.
    if (!m_rsK || m_rsK->eof() || m_rsK->bof() || !m_rsK->fields().contains(kolona))
        return;
    m_rsK->setValue(kolona, v);
    // During a bulk fill only the columns are written; osveziPolja() then shows them all at once.
    if (m_puni)
        return;
    // The field of that column shows the new value.
    for (const Polje& p : kPolja)
        if (p.kolona && kolona.compare(QString::fromLatin1(p.kolona), Qt::CaseInsensitive) == 0) {
            // Case is ignored in the match because callers write "Akciza_pr" where the table has
            // "Akciza_Pr".
            QLineEdit* t = txtKalk[size_t(p.i)];
            // A field in the middle of typing is left alone: "12.0" is stored as 12, and showing
            // that would take away what was just typed.
            if (!t->hasFocus() || !t->isModified())
                t->setText(v.toString());
        }
}

void frmKalk1::osveziPolja()
{
    m_puni = true;
    const bool naRedu = m_rsK && m_rsK->isOpen() && !m_rsK->eof() && !m_rsK->bof();
    for (const Polje& p : kPolja) {
        // The barcode has no column, so whoever changes the line must set or clear that field
        // itself.
        if (!p.kolona)
            continue;
        QLineEdit* t = txtKalk[size_t(p.i)];
        // Cleared are all bound fields when no row is current, the import fields of an ordinary
        // costing, and fields whose column is missing.
        if (!naRedu || (!m_uvoz && p.i > 12) || !m_rsK->fields().contains(QString::fromLatin1(p.kolona))) {
            t->clear();
            continue;
        }
        const QVariant v = m_rsK->value(QString::fromLatin1(p.kolona));
        t->setText(v.isNull() ? QString() : v.toString());
        // Marked as not typed, so that upisi() may replace the text even while the field has the
        // focus.
        t->setModified(false);
    }
    m_puni = false;
}

bool frmKalk1::pripremi(ado::Recordset* rs, Kalkulacija* kalk, bool pbNovi)
{
    // Saved before anything else, as prihvati() changes this shared setting and zatvori() has to
    // restore it.
    m_barkodSifra = app::konfiguracija().ArtikalBarkodSifra;
    m_rs = rs;
    m_kalk = kalk;
    m_novi = pbNovi;
    if (!rs || !kalk || !rs->isOpen()) {
        MojModul::PrijaviGresku(QStringLiteral("frmKalk1.Prikaz"), 3704, QStringLiteral("Skup stavki nije otvoren"), true,
                          false, nullptr);
        return false;
    }
    // The dialog works on a clone with a position of its own. The caller's recordset is moved only
    // when cmdOK_Click() or PonistiStavku() hands it a bookmark.
    m_rsK = rs->clone();
    if (!m_rsK) {
        MojModul::PrijaviGresku(QStringLiteral("frmKalk1.Prikaz"), 3704, QStringLiteral("Kopija stavki nije napravljena"),
                          true, false, nullptr);
        return false;
    }
    m_uvoz = kalk->bUvoznaKalk;

    // A field whose column the lines lack cannot be used.
    for (const Polje& p : kPolja) {
        QLineEdit* t = txtKalk[size_t(p.i)];
        // The barcode, which has no column, stays usable. The import fields of an ordinary costing
        // are skipped because their whole frame is disabled below.
        if (!p.kolona || (!m_uvoz && p.i > 12))
            continue;
        t->setEnabled(m_rsK->fields().contains(QString::fromLatin1(p.kolona)));
    }

    if (m_uvoz) {
        move(0, 0);
    } else {
        fraUvoz->setEnabled(false);
        fraUvoz->hide();
        // The dialog gives up the height of the hidden frame but does not go below what the
        // remaining controls need.
        resize(width(), std::max(height() - m_visinaOkvira, minimumSizeHint().height()));
        move(0, twipsToPixelsY(1150));
    }

    m_odbijenUpis = false;
    if (m_novi) {
        cmdNovi_Click();
    } else {
        // Brings the clone to the line on which the caller stands.
        m_rsK->setBookmark(rs->bookmark());
        const QVariant bk = m_rsK->fields().contains(QStringLiteral("Barkod")) ? m_rsK->value(QStringLiteral("Barkod"))
                                                                              : QVariant();
        osveziPolja();
        // Set by hand, since osveziPolja() passes over the field without a column.
        txtKalk[1]->setText(bk.isNull() ? QString() : bk.toString());
        // The item of an existing line is fixed. cmdNovi_Click() opens both fields again for a new
        // line.
        for (int i : {0, 1}) {
            txtKalk[size_t(i)]->setReadOnly(true);
            txtKalk[size_t(i)]->setFocusPolicy(Qt::ClickFocus);
        }
        cmdNovi->setEnabled(false);
        cmdOK->setEnabled(false);
        kalk->setSifra(m_rsK->value(QStringLiteral("Sifra")).toInt());
        kalk->LoadRow();
    }
    return true;
}

void frmKalk1::Prikaz(ado::Recordset* rs, Kalkulacija* kalk, bool pbNovi)
{
    if (!pripremi(rs, kalk, pbNovi))
        return;
    // A new line starts at the code, an existing one at the quantity, or at the code when the
    // quantity cannot be used.
    if (m_novi || !txtKalk[2]->isEnabled())
        txtKalk[0]->setFocus();
    else
        txtKalk[2]->setFocus();
    // The result of exec() says nothing, as zatvori() ends with Rejected in every case. What was
    // done is found in the lines.
    exec();
}

void frmKalk1::cmdNovi_Click()
{
    if (!m_rsK || !m_kalk)
        return;
    // A line still being edited has to be stored before another one is added.
    if (m_rsK->editMode() != ado::EditMode::None) {
        // A refused save leaves the line being edited; nothing new starts.
        if (!m_rsK->update()) {
            // Remembered for cmdStop_Click(), which then tells the user that the database refused
            // the entry.
            m_odbijenUpis = true;
            return;
        }
        m_odbijenUpis = false;
        // The line just saved gets the engine's write, as "U redu" gives it:
        // its prices and margin as every line of the costing stores them.
        m_kalk->Update(m_rsK.get());
    }
    // With 7 as the highest number so far, the new line gets 8.
    m_kalk->maxRedBroj += 1;
    if (!m_rsK->addNew())
        return;
    // Keeps upisi() from touching the fields while the starting values go in.
    m_puni = true;
    upisi(QStringLiteral("Broj"), m_kalk->broj());
    upisi(QStringLiteral("RedBroj"), m_kalk->maxRedBroj);
    upisi(QStringLiteral("Sifra"), 0);
    // Quantity and both prices start at 0, which kolicinaCeneUnete() takes as not yet entered.
    // Margin, discount, dependent costs and tax rates come from the engine.
    upisi(QStringLiteral("Kolicina"), 0);
    upisi(QStringLiteral("Cena"), iznos(Money()));
    upisi(QStringLiteral("FakCena"), iznos(Money()));
    upisi(QStringLiteral("MarzaPr"), m_kalk->MarzaPr0());
    upisi(QStringLiteral("Rabat"), m_kalk->Rabat());
    upisi(QStringLiteral("ZavTrosakPr"), m_kalk->ZavTrosakPr0());
    upisi(QStringLiteral("Stopa"), m_kalk->stopa());
    upisi(QStringLiteral("StopaPDV"), m_kalk->StopaPDV());
    if (m_uvoz)
        for (const char* k : {"Akciza_pr", "Akciza", "Prevoz_pr", "Prevoz", "Carina_pr", "Carina", "Carina1_pr",
                              "Carina1", "Prelevman1", "Prelevman", "OstaliTr_Pr", "OstaliTr"})
            upisi(QString::fromLatin1(k), iznos(Money()));
    m_puni = false;
    osveziPolja();
    // The refresh above shows the starting code 0; the field is emptied for typing while the
    // column keeps its 0.
    txtKalk[0]->clear();
    txtKalk[1]->clear();
    // The bold name and field 10 take turns: field 10 for a line without an item, the bold one
    // after ProveriArtikal() has let the entry pass.
    txtNaziv->hide();
    txtKalk[10]->show();
    for (int i : {0, 1}) {
        txtKalk[size_t(i)]->setReadOnly(false);
        txtKalk[size_t(i)]->setFocusPolicy(Qt::StrongFocus);
    }
    cmdNovi->setEnabled(false);
    cmdOK->setEnabled(false);
    // On the first call, from pripremi(), the dialog is not visible yet, and Prikaz() sets the
    // focus afterwards.
    if (isVisible() && QApplication::activeWindow() == this)
        txtKalk[0]->setFocus();
}

bool frmKalk1::kolicinaCeneUnete() const
{
    if (!m_rsK || m_rsK->eof() || m_rsK->bof())
        return false;
    // None of the three may be zero; discount, margin and costs may.
    for (const char* k : {"Kolicina", "Cena", "FakCena"})
        if (MojModul::NzIznos(m_rsK->value(QString::fromLatin1(k))).isZero())
            return false;
    return true;
}

// Hands the value of one field to the engine and writes back what depends on it. The answer is
// true when the value is refused, and the plus key then starts no new line.
bool frmKalk1::prihvati(int i)
{
    if (!m_kalk || !m_rsK || i < 0 || i > 25)
        return false;
    QLineEdit* t = txtKalk[size_t(i)];
    // An empty barcode is refused only when the code is empty too, since either of them names the
    // item.
    if (i == 1 && txtKalk[0]->text().isEmpty() && txtKalk[1]->text().isEmpty()) {
        lblStatus->setText(QStringLiteral("Unesite šifru ili barkod artikla"));
        return true;
    }
    std::optional<double> v;
    if (!tekstovno(i)) {
        v = broj(t->text());
        if (!v) {
            lblStatus->setText(QStringLiteral("Morate uneti ispravan broj"));
            return true;
        }
    }
    // The same number in two forms: quantity, discount, dependent costs and margin go to the
    // engine as float, the others as Money.
    const Money m = v ? Money::fromDouble(*v) : Money();
    const float f = v ? float(*v) : 0.0f;
    switch (i) {
    case 0:
        // Tells the item search what was typed, 2 for a code and 1 for a barcode, and must be set
        // before ProveriArtikal(), which reads it too.
        app::konfiguracija().ArtikalBarkodSifra = 2;
        if (ProveriArtikal(0))
            return true;
        break;
    case 1:
        app::konfiguracija().ArtikalBarkodSifra = 1;
        if (ProveriArtikal(1))
            return true;
        break;
    case 2: m_kalk->setKolicina(f); break;
    case 3: m_kalk->setFakCena(m); break;
    case 4: m_kalk->setRabat(f); break;
    case 5:
        // The engine gets the new percentage first; margin and price are read from it afterwards.
        m_kalk->setZavTrosakPr(f);
        // The margin shown is the one the line's write stores.
        upisi(QStringLiteral("MarzaPr"), m_kalk->MarzaPrZaUpis());
        upisi(QStringLiteral("Cena"), iznos(m_kalk->cena()));
        break;
    case 8:
        // Price and margin depend on each other: a typed price rewrites the margin here, and a
        // typed margin rewrites the price in case 9.
        m_kalk->setCena(m);
        upisi(QStringLiteral("MarzaPr"), m_kalk->MarzaPrZaUpis());
        break;
    case 9:
        m_kalk->setMarzaPr(f);
        upisi(QStringLiteral("Cena"), iznos(m_kalk->cena()));
        break;
    // In the pairs from 13 to 22, a typed percentage or unit amount has its total read back from
    // the engine into the next column. A typed total goes to the engine and changes no partner
    // field.
    case 13: m_kalk->setPrevozPr(m); upisi(QStringLiteral("Prevoz"), iznos(m_kalk->Prevoz())); break;
    case 14: m_kalk->setPrevoz(m); break;
    case 15: m_kalk->setAkcizaPr(m); upisi(QStringLiteral("Akciza"), iznos(m_kalk->Akciza())); break;
    case 16: m_kalk->setAkciza(m); break;
    case 17: m_kalk->setCarinaPr(m); upisi(QStringLiteral("Carina"), iznos(m_kalk->Carina())); break;
    case 18: m_kalk->setCarina(m); break;
    case 19: m_kalk->setCarina1Pr(m); upisi(QStringLiteral("Carina1"), iznos(m_kalk->Carina1())); break;
    case 20: m_kalk->setCarina1(m); break;
    case 21: m_kalk->setPrelevman1(m); upisi(QStringLiteral("Prelevman"), iznos(m_kalk->Prelevman())); break;
    case 22: m_kalk->setPrelevman(m); break;
    default: break;
    }
    // The import fields feed the purchase price, so that price and the percentage of dependent
    // costs are read again after each of them.
    if (i >= 13) {
        upisi(QStringLiteral("NabCena"), iznos(m_kalk->NabCena()));
        upisi(QStringLiteral("ZavTrosakPr"), m_kalk->ZavTrosakPr());
    }
    if (kolicinaCeneUnete()) {
        cmdNovi->setEnabled(true);
        cmdOK->setEnabled(true);
    }
    return false;
}

// Looks up the typed item and fills the line from it. True means that the item was not found, the
// same sense as in prihvati().
bool frmKalk1::ProveriArtikal(int i)
{
    // The engine's own item object comes first; the shared one serves when the engine has none
    // yet.
    master::clsArtikal* a = m_kalk->kArtikal();
    if (!a)
        a = master::cArtikal();
    const QString tekst = txtKalk[size_t(i)]->text();
    if (!tekst.isEmpty() && a) {
        if (!a->UnetArtikal(tekst, txtNaziv, nullptr, true, QString())) {
            // A barcode of eight or more characters opens the item window at once with that text.
            // Anything else, a seven-digit barcode included, asks the user first. Either way the
            // entry counts as refused.
            if (tekst.size() > 7 && app::konfiguracija().ArtikalBarkodSifra == 1) {
                a->Prikaz(QStringLiteral("+") + tekst, nullptr);
            } else if (showMessage(QStringLiteral("Pogrešna šifra, da li želite unos novog artikla (za prikaz šifarnika "
                                                  "pritisnite (F3))"),
                                   MsgYesNo, QStringLiteral("Pogrešna šifra"))
                       == MsgYes) {
                a->Prikaz(QStringLiteral("+++"), nullptr);
            }
            lblStatus->setText(QStringLiteral("Artikal koji ste uneli ne postoji u šifarniku unesite potrebne podatke "
                                              "za ovaj artikal"));
            return true;
        }
        // Tells a new line from an existing one: only a new line gets its invoice price preset
        // below, so that a price already entered stays.
        const bool dodaje = m_rsK->editMode() == ado::EditMode::Add;
        upisi(QStringLiteral("Broj"), m_kalk->broj());
        // The engine must have the item before its tariff, tax rates and prices are read for the
        // columns below.
        m_kalk->setKArtikal(a);
        m_kalk->setArtikal(a->Artikal());
        // The field that was not typed in is filled from the item: the code after a barcode, the
        // barcode after a code.
        if (i == 1) {
            upisi(QStringLiteral("Sifra"), a->Sifra());
            txtKalk[0]->setText(QString::number(a->Sifra()));
        } else {
            txtKalk[1]->setText(a->Barkod());
        }
        upisi(QStringLiteral("Sifra"), a->Sifra());
        upisi(QStringLiteral("Tarifa"), m_kalk->Tarifa());
        upisi(QStringLiteral("Stopa"), m_kalk->stopa());
        upisi(QStringLiteral("Republicki"), m_kalk->stopa());
        upisi(QStringLiteral("StopaPDV"), m_kalk->StopaPDV());
        upisi(QStringLiteral("Cena"), iznos(m_kalk->cena()));
        if (dodaje)
            upisi(QStringLiteral("FakCena"), iznos(m_kalk->FakCena()));
        // The document type decides what the stock is used for: the first group only reports what
        // can be transferred, the second also presets the quantity.
        switch (m_kalk->Tip()) {
        case 106:
        case 107:
        case 127:
            lblStatus->setText(m_kalk->U_Zalihe <= 0
                                   ? QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA PRENOS")
                                   : QStringLiteral("Na zalihama imate ") + VbFormat::number(m_kalk->U_Zalihe, QString()));
            break;
        case 108:
        case 109:
        case 128:
        case 129:
            if (m_kalk->Zalihe <= 0) {
                QApplication::beep();
                lblStatus->setText(QStringLiteral("NEMATE NISTA NA ZALIHAMA ZA POVRACAJ OTPIS"));
            }
            // The whole stock is offered with a minus sign: 12 in stock gives -12, and no stock
            // gives 0.
            upisi(QStringLiteral("Kolicina"), m_kalk->Zalihe > 0 ? -m_kalk->Zalihe : 0.0);
            break;
        default: break;
        }
    }
    txtNaziv->show();
    txtKalk[10]->hide();
    // With an item found, Tab passes over code and barcode; a click still reaches them.
    if (a && a->Sifra() != 0)
        for (int k : {0, 1})
            txtKalk[size_t(k)]->setFocusPolicy(Qt::ClickFocus);
    return false;
}

void frmKalk1::PonistiStavku()
{
    if (!m_rsK || !m_rs)
        return;
    // The dropped new line gives its number back to the next one.
    if (m_kalk && m_rsK->editMode() == ado::EditMode::Add && m_kalk->maxRedBroj > 0
        && MojModul::NzCeo(m_rsK->value(QStringLiteral("RedBroj"))) == m_kalk->maxRedBroj)
        --m_kalk->maxRedBroj;
    // This must follow the check of RedBroj above, which reads the row that this call drops.
    if (m_rsK->editMode() != ado::EditMode::None)
        m_rsK->cancelUpdate();
    m_rsK->cancelBatch(ado::Affect::Current);
    // With no row left under the clone, the caller's lines are read again and there is nothing to
    // delete.
    if (m_rsK->eof()) {
        m_rs->resync(ado::Affect::All);
        return;
    }
    if (m_rsK->bof())
        return;
    const QVariant s = m_rsK->value(QStringLiteral("Sifra"));
    // A line without an item code is of no use and is removed; an existing line with a code stays,
    // without the cancelled changes.
    if (s.isNull() || s.toInt() == 0) {
        if (!m_rsK->deleteRow())
            MojModul::PrijaviGresku(QStringLiteral("frmKalk1.Brisanje"), m_rsK->lastError().number,
                                    m_rsK->lastError().description, true, true);
        if (m_rsK->recordCount() > 0)
            m_rsK->moveLast();
    }
    // The caller's recordset follows to the row that is now current.
    if (!m_rsK->eof() && !m_rsK->bof())
        m_rs->setBookmark(m_rsK->bookmark());
}

void frmKalk1::cmdOK_Click()
{
    if (m_rsK && !m_rsK->eof() && !m_rsK->bof()) {
        // A line without pending changes is not written again, and the dialog just closes.
        if (m_rsK->editMode() != ado::EditMode::None) {
            // A refused save keeps the dialog open with the line still being edited.
            if (!m_rsK->update()) {
                m_odbijenUpis = true;
                return;
            }
            // The engine writes only after the line itself has been stored, in the same order as
            // in cmdNovi_Click().
            m_kalk->Update(m_rsK.get());
        }
        // Leaves the caller's list on the line that was entered here.
        m_rs->setBookmark(m_rsK->bookmark());
        txtNaziv->hide();
        txtKalk[10]->show();
    }
    zatvori();
}

// Leaves without saving: pending changes are dropped, after a message when the reason is a
// conflict or a refused save.
void frmKalk1::cmdStop_Click()
{
    if (m_rsK && !m_rsK->eof() && !m_rsK->bof()) {
        if (m_rsK->editMode() != ado::EditMode::None) {
            // A row another workstation changed carries the conflict; any
            // other refused save is the database's own constraint.
            const int st = m_rsK->status();
            // The status is a set of flags, so the bit is tested and not the whole value.
            if (st & ado::RecordConcurrencyViolation)
                showMessage(QStringLiteral("Neko na mreži radi isto što i Vi, ili ste otvorili dva puta isti program. "
                                           "Zapis je zaključan pa nije moguće ažuriranje. Unos je poništen."),
                            MsgInformation, QStringLiteral("Greska"));
            else if (m_odbijenUpis)
                showMessage(QStringLiteral("Narušen je integritet baze podataka. Unos je poništen"), MsgInformation,
                            QStringLiteral("Greska"));
            PonistiStavku();
        } else {
            // A line that was stored but has no item code is removed as well.
            const QVariant s = m_rsK->value(QStringLiteral("Sifra"));
            if (s.isNull() || s.toInt() == 0)
                PonistiStavku();
        }
    }
    zatvori();
}

void frmKalk1::zatvori()
{
    app::konfiguracija().ArtikalBarkodSifra = m_barkodSifra;
    // done() is called directly because reject() leads to cmdStop_Click(), which would come back
    // here.
    done(QDialog::Rejected);
}

// QDialog calls reject() for its close box too, so that way out also drops pending changes.
void frmKalk1::reject() { cmdStop_Click(); }

void frmKalk1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        cmdStop_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmKalk1::eventFilter(QObject* o, QEvent* e)
{
    // The number is -1 for a button, and the parts below that need a field test for it.
    const int i = indeks(o);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            MojModul::PosaljiTab();
            // Returning true ends the event here, so neither the field nor the dialog sees the
            // key.
            return true;
        }
        // Plus is a command in this dialog and does not reach a field, even while "Novi" is
        // disabled.
        if (k->key() == Qt::Key_Plus || k->text() == QStringLiteral("+")) {
            if (cmdNovi->isEnabled()) {
                // In a field the value must be accepted first; on a button there is nothing to
                // check.
                if (i < 0 || !prihvati(i))
                    cmdNovi_Click();
            }
            return true;
        }
        if (k->key() == Qt::Key_PageDown) {
            // Page Down moves to "Novi", and from there on to "Upis".
            if (cmdNovi->isEnabled())
                (o == cmdNovi ? static_cast<QWidget*>(cmdOK) : cmdNovi)->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            txtKalk[0]->setFocus();
            Module1::PrikaziStanjeArtikla();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            cmdStop_Click();
            return true;
        }
        // Keys without text, such as the arrows, pass. The others go through the number filter and
        // are swallowed when it answers false or leaves 0 in kod.
        if (i >= 0 && !tekstovno(i) && !k->text().isEmpty()) {
            int kod = k->text().at(0).unicode();
            if (!MojModul::FiltrirajBrojeve(kod) || kod == 0)
                return true;
        }
    } else if (i >= 0 && e->type() == QEvent::FocusIn) {
        MojModul::OznaciTekst(txtKalk[size_t(i)], true);
        // Fields with an empty hint leave the last message standing.
        if (const Polje* p = polje(i); p && *p->opis)
            lblStatus->setText(QString::fromUtf8(p->opis));
        // The note that amounts hold for the whole quantity appears at the transport amount and
        // goes away when a field loses the focus.
        if (i == 14)
            Label1->show();
    } else if (i >= 0 && e->type() == QEvent::FocusOut) {
        Label1->hide();
        QPalette pal = txtKalk[size_t(i)]->palette();
        pal.setColor(QPalette::Base, Qt::white);
        txtKalk[size_t(i)]->setPalette(pal);
    }
    return QDialog::eventFilter(o, e);
}

void frmKalk1::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The status line is kept 120 twips narrower than the dialog and not below 0, which sets where
    // its text wraps.
    if (!isMinimized() && lblStatus)
        lblStatus->setFixedWidth(std::max(0, width() - twipsToPixelsX(120)));
}

void frmKalk1::registruj()
{
    // Arguments: the lines (the engine's own recordset), the engine, the
    // new-line flag.  The dialog is made at each call and freed after it.
    app::registrujFormu(QStringLiteral("frmKalk1"), [](const QVariantList& a, bool) {
        auto* d = new frmKalk1;
        // Missing arguments turn into null or false, and pripremi() reports null lines or a null
        // engine. The engine travels as a plain void pointer that cannot be checked, so the caller
        // must pass exactly a Kalkulacija*.
        d->Prikaz(qobject_cast<ado::Recordset*>(a.value(0).value<QObject*>()),
                  static_cast<Kalkulacija*>(a.value(1).value<void*>()), a.value(2).toBool());
        d->deleteLater();
        app::Ishod i;
        i.forma = d;
        // Says that the dialog was run, not that a line was stored.
        i.uspeh = true;
        return i;
    });
}

} // namespace vrk::costing
