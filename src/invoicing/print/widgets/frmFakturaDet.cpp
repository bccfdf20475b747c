/*
 * Shows the head of one document before printing, lets its texts be edited, and hands the user's
 * choices back as public members. The caller sets the posting flags first; pripremi then stores
 * the arguments, has ucitaj load the form and copies the flags into the check boxes. Typing passes
 * through upisi into the caller's own recordset, where it stays pending until sacuvaj saves it or
 * otkazi drops it. Printing and the Zatvori button save, while Escape and the close box drop.
 * m_puni marks boxes being filled by code, and m_naslovVezan tells whether the title box is bound
 * to the head.
 */
#include "invoicing/print/widgets/frmFakturaDet.h"

#include "core/registry/Forme.h"
#include "core/session/AppState.h"
#include "core/session/OpcijeStampe.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/ModulskiPrekidaci.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::invoicing {

namespace {

// The settings section that remembers which bank accounts were ticked.
const QString kSekcija = QStringLiteral("Faktura");

// Columns of these types are shown in the workstation's short date format and parsed again in
// upisi, instead of being handled as plain text.
bool datumTip(int t)
{
    return t == int(ado::DataType::Date) || t == int(ado::DataType::DBDate) || t == int(ado::DataType::DBTimeStamp);
}

// Long text columns, for which ucitaj sets no length limit.
bool memoTip(int t)
{
    return t == int(ado::DataType::LongVarChar) || t == int(ado::DataType::LongVarWChar);
}

QString nz(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Reads a flag column. Null counts as no, and any number other than 0 as yes, so 1 and -1 both
// pass.
bool da(const QVariant& v)
{
    return !v.isNull() && v.isValid() && (v.toBool() || v.toInt() != 0);
}

// A weight in the workstation's decimal sign, three decimals, no grouping.
QString tezina(const Money& m)
{
    // Falls back to a point when the locale gives no decimal sign. With a comma locale 12.3456
    // becomes 12,346, and 12.5 becomes 12,500.
    const QString znak = QLocale().decimalPoint();
    return m.rounded(3, Rounding::HalfAwayFromZero).toString(3, znak.isEmpty() ? QLatin1Char('.') : znak.at(0));
}

} // namespace

frmFakturaDet::frmFakturaDet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Faktura"));
    setModal(true);
    napraviKontrole();
    installFormKeyHandler(this, [this](QWidget* kontrola, QKeyEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        // The two special keys are tested before Enter and work from whichever control has the
        // focus, buttons included.
        if (e->key() == Qt::Key_F7) {
            cmdAmbalaza_Click();
            return true;
        }
        if (e->key() == Qt::Key_PageDown) {
            // Only moves the focus to the print button; printing still needs a press of its own.
            m_stampa->setFocus();
            return true;
        }
        // On a button Enter is left to the button; elsewhere it moves on to the next control.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(kontrola)) {
            MojModul::PosaljiTab();
            return true;
        }
        return false;
    });
}

frmFakturaDet::~frmFakturaDet() = default;

// Builds the controls and connects them, without touching data. Boxes made through linija and
// viseRedova are bound to a column; those made directly, such as the bank accounts, are not and
// have handlers of their own.
void frmFakturaDet::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    // Creates a line box and enters it in both maps. The roditelj argument lets the box belong to
    // the group box instead of the dialog.
    auto linija = [this](QWidget* roditelj, const QString& kolona) {
        auto* e = new QLineEdit(roditelj);
        m_polja.insert(kolona.toLower(), e);
        m_kolone.insert(kolona.toLower(), kolona);
        connect(e, &QLineEdit::textEdited, this, [this, kolona](const QString& t) { upisi(kolona, t); });
        return e;
    };
    auto viseRedova = [this](const QString& kolona) {
        auto* e = new QPlainTextEdit(this);
        e->setTabChangesFocus(true);
        e->setMaximumHeight(70);
        m_polja.insert(kolona.toLower(), e);
        m_kolone.insert(kolona.toLower(), kolona);
        // This signal also comes when prikaziGlavu fills the box, hence the test of m_puni:
        // without it, opening the dialog would already start an edit of the head.
        connect(e, &QPlainTextEdit::textChanged, this, [this, e, kolona] {
            if (m_puni)
                return;
            const int duzina = e->property("duzina").toInt();
            QString t = e->toPlainText();
            // Pasted text may be longer than the column. It is cut here, and the guard is lowered
            // again before upisi, which would otherwise ignore the cut text.
            if (duzina > 0 && t.size() > duzina) {
                t.truncate(duzina);
                m_puni = true;
                e->setPlainText(t);
                e->moveCursor(QTextCursor::End);
                m_puni = false;
            }
            upisi(kolona, t);
        });
        return e;
    };

    glavni->addWidget(new QLabel(QStringLiteral("Tekst pre stavki fakture"), this));
    glavni->addWidget(viseRedova(QStringLiteral("TekstPre")));

    auto* okvir = new QGroupBox(QStringLiteral("Dopunski podaci za dokument"), this);
    auto* g = new QGridLayout(okvir);
    g->addWidget(new QLabel(QStringLiteral("Naslov dokumenta:"), okvir), 0, 0);
    m_naslov = linija(okvir, QStringLiteral("Naslov"));
    g->addWidget(m_naslov, 0, 1, 1, 3);
    // A second handler next to the one linija connected: the title is kept in Naslov for the
    // caller even when the head has no such column and upisi writes nothing.
    connect(m_naslov, &QLineEdit::textEdited, this, [this](const QString& t) { Naslov = t; });
    // Takes the title as it stands on leaving the box, also when it was set by code, for which
    // textEdited does not fire.
    connect(LeaveCheck::of(m_naslov), &LeaveCheck::validate, this, [this](bool*) { Naslov = m_naslov->text(); });

    const QList<std::pair<const char*, const char*>> reference = {{"Po otpremnici br.", "Otpremnica"},
                                                                  {"Po profakturi br.", "Profaktura"}};
    // Runs parallel to the list above: index 0 is the date of the delivery note, index 1 that of
    // the pro forma.
    const char* datumi[] = {"DatumOtpremnice", "datumprofakture"};
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(reference[i].first), okvir), i + 1, 0);
        g->addWidget(linija(okvir, QString::fromLatin1(reference[i].second)), i + 1, 1);
        g->addWidget(new QLabel(QStringLiteral("datum"), okvir), i + 1, 2);
        g->addWidget(linija(okvir, QString::fromLatin1(datumi[i])), i + 1, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("Način otpreme"), okvir), 3, 0);
    g->addWidget(linija(okvir, QStringLiteral("nacinotpreme")), 3, 1, 1, 3);

    m_promo = new QCheckBox(QStringLiteral("Štampaj izlaz promo"), okvir);
    m_promo->setToolTip(QStringLiteral("Štampa izlaza promo materijala bez iznosa (samo količine kao otpremnica)"));
    // Hidden and disabled until pripremi is told that the document has promotional material.
    m_promo->setVisible(false);
    m_promo->setEnabled(false);
    // clicked fires for the user only, so the setChecked in pripremi does not reach this handler;
    // pripremi sets bIzlazPromoMat itself.
    connect(m_promo, &QCheckBox::clicked, this, [this] { bIzlazPromoMat = m_promo->isChecked(); });
    g->addWidget(m_promo, 4, 0, 1, 4);
    m_instrukcija = new QCheckBox(QStringLiteral("Štampaj instrukciju za plaćanje iz inostranstva"), okvir);
    connect(m_instrukcija, &QCheckBox::clicked, this, [this] { bInstrukcija = m_instrukcija->isChecked(); });
    g->addWidget(m_instrukcija, 5, 0, 1, 4);

    g->addWidget(new QLabel(QStringLiteral("Selektujte žiro račune"), okvir), 6, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        m_chkZiro[i] = new QCheckBox(okvir);
        m_txtZiro[i] = new QLineEdit(okvir);
        // An account's text can be edited only while its box is ticked; ucitaj and chkZiro_Click
        // keep the two in step.
        m_txtZiro[i]->setReadOnly(true);
        connect(m_chkZiro[i], &QCheckBox::clicked, this, [this, i] { chkZiro_Click(i); });
        // The choice is stored and the list rebuilt when the focus leaves the check box, not on
        // each click.
        connect(LeaveCheck::of(m_chkZiro[i]), &LeaveCheck::validate, this, [this, i](bool*) { chkZiro_Validate(i); });
        connect(LeaveCheck::of(m_txtZiro[i]), &LeaveCheck::validate, this, [this](bool*) { sastaviZiroRacune(); });
        auto* red = new QHBoxLayout;
        red->addWidget(m_chkZiro[i]);
        red->addWidget(m_txtZiro[i], 1);
        g->addLayout(red, 7 + i, 0, 1, 4);
    }
    glavni->addWidget(okvir);

    glavni->addWidget(new QLabel(QStringLiteral("Dodatni opis fakture"), this));
    glavni->addWidget(viseRedova(QStringLiteral("Opis")));
    glavni->addWidget(new QLabel(QStringLiteral("Tekst na dnu fakture"), this));
    glavni->addWidget(viseRedova(QStringLiteral("TekstPosle")));

    auto* alati = new QHBoxLayout;
    m_ambalaza = new QPushButton(QStringLiteral("&Ambalaža (F7)"), this);
    m_ambalaza->setVisible(false);
    m_podloga = new QPushButton(QStringLiteral("P&odloga ..."), this);
    m_podloga->setToolTip(
        QStringLiteral("Podešavanje teksta i ostalih opcija kojie služe kao podloga za sve ostale fakture"));
    connect(m_ambalaza, &QPushButton::clicked, this, &frmFakturaDet::cmdAmbalaza_Click);
    connect(m_podloga, &QPushButton::clicked, this, &frmFakturaDet::cmdPodloga_Click);
    alati->addWidget(m_ambalaza);
    alati->addWidget(m_podloga);
    alati->addWidget(new QLabel(QStringLiteral("Identifikator robe na fakturi"), this));
    // The order of the items is the meaning of the stored number: the index goes into
    // IzborSifreArtikla as it is. Inserting an item in the middle would change what the later
    // numbers select.
    m_sifra = new QComboBox(this);
    m_sifra->addItems({QStringLiteral("Artikal"), QStringLiteral("Barkod"), QStringLiteral("Šifra"),
                       QStringLiteral("Šifra kod Dobavljača"), QStringLiteral("Kataloški Broj"),
                       QStringLiteral("Šifra + Kataloški broj"), QStringLiteral("Šifra + Barkod"),
                       QStringLiteral("Artikal + Barkod"), QStringLiteral("Šifra + Artikal + Kataloški broj")});
    // The choice goes to the shared print options at once and is not undone when the dialog is
    // cancelled.
    connect(m_sifra, &QComboBox::activated, this,
            [](int i) { app::opcijeStampe().IzborSifreArtikla = qint16(i); });
    alati->addWidget(m_sifra, 1);
    glavni->addLayout(alati);

    auto* dno = new QHBoxLayout;
    m_robno = new QCheckBox(QStringLiteral("Knjiženje u &robno"), this);
    m_fin = new QCheckBox(QStringLiteral("Knjiženje u &finansijsko"), this);
    m_kopija = new QCheckBox(QStringLiteral("Štampa kopije"), this);
    m_fiskal = new QCheckBox(QStringLiteral("Fiskalizacija računa"), this);
    // Ticked here as a starting value; pripremi replaces it with mozeFiskalizacija.
    m_fiskal->setChecked(true);
    for (QCheckBox* c : {m_robno, m_fin, m_kopija, m_fiskal})
        dno->addWidget(c);
    dno->addStretch(1);
    m_zatvori = new QPushButton(QStringLiteral("&Zatvori"), this);
    m_stampa = new QPushButton(QStringLiteral("Štam&pa"), this);
    QFont f = m_stampa->font();
    f.setBold(true);
    m_stampa->setFont(f);
    for (QPushButton* b : {m_zatvori, m_stampa, m_ambalaza, m_podloga})
        b->setAutoDefault(false);
    connect(m_zatvori, &QPushButton::clicked, this, &frmFakturaDet::cmdZatvori_Click);
    connect(m_stampa, &QPushButton::clicked, this, &frmFakturaDet::cmdStampa_Click);
    dno->addWidget(m_zatvori);
    dno->addWidget(m_stampa);
    glavni->addLayout(dno);
}

// True only when the recordset exists, is open and stands on a row. The readers and writers of the
// head ask this first.
bool frmFakturaDet::naRedu() const
{
    return m_rs0 && m_rs0->isOpen() && !m_rs0->bof() && !m_rs0->eof();
}

// Readies the dialog for printing without showing it. The posting flags and mozeFiskalizacija must
// be set beforehand, because they are copied into the check boxes here and a later change would
// not be seen.
void frmFakturaDet::pripremi(qint32 mBroj, ado::Recordset* mRs0, const QString& strNaslov, bool bEng, bool bIzlazPromo)
{
    // 1
    m_stampa_ = true;
    // These members come before ucitaj because it reads them: m_stampa_ and m_imaNaslov decide
    // whether the title box is bound, and Naslov is what an unbound box shows.
    m_broj = mBroj;
    Naslov = strNaslov;
    m_rs0 = mRs0;
    bFiskalizacija = mozeFiskalizacija;
    m_fiskal->setChecked(mozeFiskalizacija);
    m_imaNaslov = MojModul::PostojiPolje(mRs0, QStringLiteral("Naslov"));
    // 2
    ucitaj();
    // 3
    m_ambalaza->setVisible(app::prekidaci().Ambalaza);
    // 4
    m_robno->setChecked(bKnjiziRobno);
    m_fin->setChecked(bKnjiziFin);
    // When posting is forbidden the boxes are greyed out but keep the tick the caller asked for.
    m_robno->setEnabled(!bZabraniKnjizenje);
    m_fin->setEnabled(!bZabraniKnjizenje);
    // 5
    m_promo->setVisible(bIzlazPromo);
    m_promo->setEnabled(bIzlazPromo);
    m_promo->setChecked(bIzlazPromo);
    bIzlazPromoMat = bIzlazPromo;
    // 6
    bEngleski = bEng;
    // 7
    sastaviZiroRacune();
}

void frmFakturaDet::Prikaz(qint32 mBroj, ado::Recordset* mRs0, const QString& strNaslov, bool bEng, bool bIzlazPromo)
{
    pripremi(mBroj, mRs0, strNaslov, bEng, bIzlazPromo);
    exec();
}

// Readies the dialog for editing the texts only. The posting and print controls are hidden, and
// the closing button is relabelled Upis because cmdZatvori_Click is what saves.
void frmFakturaDet::pripremiNoPrint(qint32 mBroj, ado::Recordset* mRs0)
{
    m_stampa_ = false;
    m_broj = mBroj;
    m_rs0 = mRs0;
    // The title is not bound in this mode, even where the head has the column.
    m_imaNaslov = false;
    m_robno->setVisible(false);
    m_fin->setVisible(false);
    m_stampa->setVisible(false);
    m_zatvori->setText(QStringLiteral("&Upis"));
    ucitaj();
}

void frmFakturaDet::PrikazNoPrint(qint32 mBroj, ado::Recordset* mRs0)
{
    pripremiNoPrint(mBroj, mRs0);
    exec();
}

// The load of the form: a step that fails ends it quietly and the dialog
// opens as far as it got.
bool frmFakturaDet::ucitaj()
{
    // 1: the title box shows the caller's title when it is not the head's.
    m_naslovVezan = m_imaNaslov && m_stampa_;
    // Without an open recordset the boxes stay empty and without limits.
    if (!m_rs0 || !m_rs0->isOpen())
        return false;
    // 2: each box keeps to its column's size.
    for (auto it = m_polja.cbegin(); it != m_polja.cend(); ++it) {
        // An unbound title box has no column to take a size from; the keys of the map are in lower
        // case.
        if (it.key() == QLatin1String("naslov") && !m_naslovVezan)
            continue;
        const ado::Field polje = m_rs0->field(m_kolone.value(it.key()));
        if (!polje.isValid())
            return false;
        if (memoTip(polje.type()))
            continue;
        // Ten characters hold a full date such as 31.12.2024. A date column's own size counts
        // storage, not the characters of its written form, so it is not used.
        const int duzina = datumTip(polje.type()) ? 10 : polje.definedSize();
        if (duzina <= 0)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            e->setMaxLength(duzina);
        else
            it.value()->setProperty("duzina", duzina);
    }
    // 3
    app::OpcijeStampe& os = app::opcijeStampe();
    // Zero is taken as not chosen yet and replaced by the configured default; another value chosen
    // earlier in the session is kept.
    if (os.IzborSifreArtikla == 0)
        os.IzborSifreArtikla = app::konfiguracija().ArtikalBarkodSifra;
    m_sifra->setCurrentIndex(os.IzborSifreArtikla);
    // 4
    if (naRedu() && m_rs0->isNull(QStringLiteral("TekstPosle")) && !popuniIzPodloge()) {
        prikaziGlavu();
        return false;
    }
    // Comes after the fill from the set-up, so that the boxes show the texts just written to the
    // head.
    prikaziGlavu();
    // 5
    const app::AppState& s = app::appState();
    // The firm's four accounts, each as number, space and bank name.
    const QString racuni[4] = {s.ZiroRacunFirme + u' ' + s.BankaFirme, s.ZiroRacun1Firme + u' ' + s.Banka1Firme,
                               s.ZiroRacun2Firme + u' ' + s.Banka2Firme, s.ZiroRacun3Firme + u' ' + s.Banka3Firme};
    // The first account is ticked on each load and no setting is read for it, which is why the
    // loop below starts at 1.
    m_chkZiro[0]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        m_txtZiro[i]->setText(racuni[i]);
    // 6
    for (int i = 1; i < 4; ++i) {
        const QString kljuc = QStringLiteral("Zr%1").arg(i);
        QString v = MojModul::IniVrednost(QStringLiteral("GET"), kSekcija, kljuc, QString());
        // A setting not there yet is created as 0, so the accounts after the first start unticked.
        if (v.isEmpty()) {
            v = QStringLiteral("0");
            MojModul::IniVrednost(QStringLiteral("WRITE"), kSekcija, kljuc, v);
        }
        // Any text other than 0 means ticked, which covers the True that chkZiro_Validate writes.
        m_chkZiro[i]->setChecked(v != QLatin1String("0"));
    }
    for (int i = 0; i < 4; ++i)
        m_txtZiro[i]->setReadOnly(!m_chkZiro[i]->isChecked());
    // 7
    if (!m_naslovVezan)
        m_naslov->setText(Naslov);
    return true;
}

// The head's texts from the print set-up, the bottom text by the kind of
// document.  False when a step failed (the rest is then left undone).
bool frmFakturaDet::popuniIzPodloge()
{
    // Runs only for a head whose bottom text is null, so texts entered earlier are not
    // overwritten. What it fills in is saved at once, and cancelling the dialog does not take it
    // back.
    ado::Connection* c = db::runState().conBaza;
    if (!c || !c->ensureOpen())
        return false;
    QSqlQuery q;
    if (!c->select(q, QStringLiteral("Select * From setupf")) || !q.next()) {
        c->clearErrors();
        return false;
    }
    ado::Recordset& rs = *m_rs0;
    const QVariant pre = q.value(QStringLiteral("TekstPre"));
    // A null in the set-up leaves the head's own text as it is. The shipping method below follows
    // the same rule.
    if (!pre.isNull() && !rs.setValue(QStringLiteral("TekstPre"), pre))
        return false;
    QString tekst;
    // The first match wins: a document with both Diskont and SaPorezom set gets the retail text.
    // The services text is what remains for the others.
    if (da(rs.value(QStringLiteral("Diskont"))))
        tekst = nz(q.value(QStringLiteral("TekstMP")));
    else if (da(rs.value(QStringLiteral("SaPorezom"))))
        tekst = nz(q.value(QStringLiteral("TekstVPsaPP")));
    else
        tekst = nz(q.value(QStringLiteral("TekstUsluge")));
    // This type takes the services text whatever the two flags say.
    if (rs.value(QStringLiteral("Promena")).toInt() == 239)
        tekst = nz(q.value(QStringLiteral("TekstUsluge")));
    // The line break also keeps the text from being empty when the set-up has none, so the column
    // is no longer null after the save and the next opening does not fill it again.
    tekst += QStringLiteral("\r\n");

    // The column is looked for first, since not every head has it. For type 4 the text chosen
    // above is replaced entirely by the shipping form.
    if (MojModul::PostojiPolje(&rs, QStringLiteral("TipUpdv")) && rs.value(QStringLiteral("TipUpdv")).toInt() == 4) {
        QSqlQuery t;
        if (!c->select(t, QStringLiteral("Select Sum(TezinaF) bruto, SUM(NetoTezinaF) neto from RacuniSviVP Where Broj = ?"),
                       {rs.value(QStringLiteral("Broj"))})) {
            c->clearErrors();
            return false;
        }
        // No lines yet: the weights read as nothing rather than ending the fill.
        Money bruto, neto;
        if (t.next()) {
            // A sum over no lines comes back as one row of nulls, so the values need the null
            // handling as well as the row test.
            bruto = MojModul::NzIznos(t.value(0));
            neto = MojModul::NzIznos(t.value(1));
        }
        const QString nl = QStringLiteral("\r\n");
        // With a comma locale, 12.5 net and 13.25 gross give "BROJ KOLETA 0 Neto 12,500 kg. BRUTO
        // 13,250 kg." The remaining lines are headings for the user to complete in the dialog.
        tekst = QStringLiteral("BROJ KOLETA 0 Neto ") + tezina(neto) + QStringLiteral(" kg. BRUTO ") + tezina(bruto)
                + QStringLiteral(" kg.") + nl + QStringLiteral("PARITET: ") + nl + QStringLiteral("VOZAČ: ") + nl
                + QStringLiteral("BR.RG: ") + nl;
    }
    if (!rs.setValue(QStringLiteral("TekstPosle"), tekst))
        return false;
    const QVariant otprema = q.value(QStringLiteral("NacinOtpreme"));
    if (!otprema.isNull() && !rs.setValue(QStringLiteral("NacinOtpreme"), otprema))
        return false;
    if (!rs.update()) {
        // The refused edit is cancelled so that the head does not stay in edit mode with texts the
        // database would not take.
        rs.cancelUpdate();
        c->clearErrors();
        return false;
    }
    return true;
}

// Fills the bound boxes from the head, or empties them when there is no row. m_puni stays up
// throughout, so the multi-line boxes do not write their texts back.
void frmFakturaDet::prikaziGlavu()
{
    m_puni = true;
    const bool red = naRedu();
    for (auto it = m_polja.cbegin(); it != m_polja.cend(); ++it) {
        if (it.key() == QLatin1String("naslov") && !m_naslovVezan)
            continue;
        QString t;
        if (red) {
            const QString kolona = m_kolone.value(it.key());
            const QVariant v = m_rs0->value(kolona);
            // The column's type decides the form: a date is written in the workstation's short
            // format, the first one upisi tries when it reads the box again.
            const ado::Field polje = m_rs0->field(kolona);
            if (!v.isNull() && v.isValid())
                t = polje.isValid() && datumTip(polje.type()) ? QLocale().toString(MojModul::NzDatum(v), QLocale::ShortFormat)
                                                              : v.toString();
        }
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            e->setText(t);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(it.value()))
            p->setPlainText(t);
    }
    m_puni = false;
}

// Puts one box's text into the pending edit of the head. An emptied box becomes null, a date
// column gets a real date, and other text goes in as typed.
void frmFakturaDet::upisi(const QString& kolona, const QString& tekst)
{
    if (m_puni || !naRedu())
        return;
    // An unbound title lives only in the Naslov member and must not reach the recordset.
    if (kolona == QLatin1String("Naslov") && !m_naslovVezan)
        return;
    const ado::Field polje = m_rs0->field(kolona);
    if (!polje.isValid())
        return;
    if (tekst.isEmpty()) {
        m_rs0->setValue(kolona, QVariant());
        return;
    }
    if (datumTip(polje.type())) {
        // A date half typed is not written until it reads as a date.
        QDate d = QLocale().toDate(tekst, QLocale::ShortFormat);
        // The fixed forms help where the workstation's format does not match: 5.3.2024 is read as
        // 5 March, and 2024-03-05 as the same day.
        if (!d.isValid())
            d = QDate::fromString(tekst, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(tekst, Qt::ISODate);
        if (d.isValid())
            m_rs0->setValue(kolona, d);
        // Text that is no date leaves the value in the row unchanged, so the last readable date
        // stands.
        return;
    }
    m_rs0->setValue(kolona, tekst);
}

// Rebuilds the list from nothing, one line for each ticked account, each ended by a line break.
// With boxes 0 and 2 ticked it holds two lines, in the order of the boxes.
void frmFakturaDet::sastaviZiroRacune()
{
    ZiroRacuni.clear();
    for (int i = 0; i < 4; ++i)
        if (m_chkZiro[i]->isChecked())
            ZiroRacuni += m_txtZiro[i]->text() + u'\n';
}

void frmFakturaDet::chkZiro_Click(int i)
{
    // The first account cannot be switched off: a click that clears it is undone. setChecked does
    // not raise clicked, so the handler is not entered again.
    if (i == 0 && !m_chkZiro[0]->isChecked())
        m_chkZiro[0]->setChecked(true);
    m_txtZiro[i]->setReadOnly(!m_chkZiro[i]->isChecked());
}

// Runs when the focus leaves a check box: rebuilds the list and stores the tick for the next
// opening, as True or 0.
void frmFakturaDet::chkZiro_Validate(int i)
{
    sastaviZiroRacune();
    MojModul::IniVrednost(QStringLiteral("WRITE"), kSekcija, QStringLiteral("Zr%1").arg(i),
                          m_chkZiro[i]->isChecked() ? QStringLiteral("True") : QStringLiteral("0"));
}

void frmFakturaDet::cmdAmbalaza_Click()
{
    // The packaging form gets the same recordset, not a copy, so it works on the head shown here.
    app::otvoriFormu(QStringLiteral("frmAmbal0"), {QVariant::fromValue(static_cast<QObject*>(m_rs0.data()))}, true);
}

void frmFakturaDet::cmdPodloga_Click()
{
    // Opens the set-up dialog modally. Texts changed there do not alter the boxes already filled
    // here, as nothing is loaded again afterwards.
    app::otvoriFormu(QStringLiteral("frmFakturaPodloga"), {}, true);
}

// Saves the pending edit of the head. With no recordset or nothing changed there is nothing to
// save, and that counts as success, so printing can go on.
bool frmFakturaDet::sacuvaj()
{
    if (!m_rs0 || m_rs0->editMode() == ado::EditMode::None)
        return true;
    if (m_rs0->update())
        return true;
    // A row that cannot be saved is not left half edited in the list.
    m_rs0->cancelUpdate();
    return false;
}

// Gives up the pending edit. It may be called repeatedly, since without an edit it does nothing.
void frmFakturaDet::otkazi()
{
    if (m_rs0 && m_rs0->editMode() != ado::EditMode::None)
        m_rs0->cancelUpdate();
}

void frmFakturaDet::cmdStampa_Click()
{
    // The button's access key does not take the focus, so a bank-account
    // text just typed has not been left yet.
    sastaviZiroRacune();
    // The choices are handed to the caller only after the head is saved. If the save fails, the
    // flags keep the values they had and the typed texts are lost.
    if (sacuvaj()) {
        OK = true;
        bKnjiziFin = m_fin->checkState() != Qt::Unchecked;
        bKnjiziRobno = m_robno->checkState() != Qt::Unchecked;
        bKopija = m_kopija->checkState() != Qt::Unchecked;
        bFiskalizacija = m_fiskal->checkState() != Qt::Unchecked;
    }
    // done closes the dialog without passing through the reject override below.
    QDialog::done(OK ? Accepted : Rejected);
}

// Closes without printing but keeps the typed texts, unlike Escape. The posting flags are cleared
// so that a caller reading them posts nothing.
void frmFakturaDet::cmdZatvori_Click()
{
    sacuvaj();
    OK = false;
    bKnjiziRobno = false;
    bKnjiziFin = false;
    QDialog::done(Rejected);
}

// QDialog sends Escape here, so overriding it catches that way out as well.
void frmFakturaDet::reject()
{
    // The close box or Escape: the texts typed are dropped.
    otkazi();
    QDialog::reject();
}

void frmFakturaDet::closeEvent(QCloseEvent* event)
{
    // The base class may call reject in turn, which cancels again; by then no edit is pending and
    // the second call has no effect.
    otkazi();
    QDialog::closeEvent(event);
}

// Registers the two ways to open the form. Both pass their arguments by position, so the order in
// a caller's list must match the indexes here.
void registrujFakturaDet()
{
    app::registrujFormu(QStringLiteral("frmFakturaDet"), [](const QVariantList& a, bool) {
        // Created on the heap because the caller reads OK, bKopija, Naslov and the other results
        // after the dialog has closed, and then deletes the form itself.
        auto* f = new frmFakturaDet(QApplication::activeWindow());
        // The flags go in before Prikaz, which copies them into the check boxes and returns only
        // when the dialog is closed. A missing argument reads as false.
        f->bKnjiziRobno = a.value(5).toBool();
        f->bKnjiziFin = a.value(6).toBool();
        f->bZabraniKnjizenje = a.value(7).toBool();
        // The ninth argument is optional; without it the form keeps its own default instead of
        // reading false.
        if (a.size() > 8)
            f->mozeFiskalizacija = a.value(8).toBool();
        // The recordset travels as a QObject pointer. If the argument is something else the cast
        // gives null, and the dialog opens with empty boxes.
        f->Prikaz(a.value(0).toInt(), qobject_cast<ado::Recordset*>(a.value(1).value<QObject*>()), a.value(2).toString(),
                  a.value(3).toBool(), a.value(4).toBool());
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmFakturaDet.PrikazNoPrint"), [](const QVariantList& a, bool) {
        // Here the form lives only for the call, since nothing is read from it afterwards; the
        // edits are already in the caller's recordset.
        frmFakturaDet f(QApplication::activeWindow());
        f.PrikazNoPrint(a.value(0).toInt(), qobject_cast<ado::Recordset*>(a.value(1).value<QObject*>()));
        return app::Ishod::ok();
    });
}

} // namespace vrk::invoicing
