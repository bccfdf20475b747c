/*
 * Shows account lines from Promet and lets the user mark an invoice, write its number into a
 * payment, or split a payment into two lines. Prikaz settles the source and the side of the
 * account, otvoriKarticu opens m_rs from that source, and vezi binds it to the grid through a
 * model. The model works on m_rs by plain pointer, so odvezi has to run before m_rs is requeried,
 * closed or replaced. PromeniPrikaz swaps the card for the ledger's open-items list and back, with
 * m_prikazIos telling the other methods which of the two is showing.
 */
#include "openitems/forms/frmIos1.h"
#include "db/ErrorReport.h"

#include "core/schema/Konta.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/FormatMarks.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/grid/GridStil.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::openitems {

namespace {

// Converts twips, 1440 to the inch, to pixels at 96 to the inch. The integer division cuts the
// fraction: 855 gives 57, 11000 gives 733.
int px(int twips) { return twips * 96 / 1440; }

const QString kDokument = QStringLiteral("Dokument");
const QString kDuguje = QStringLiteral("Duguje");
const QString kPotrazuje = QStringLiteral("Potrazuje");
const QString kDnevnik = QStringLiteral("Dnevnik");

const QString kPocetniTekst = QStringLiteral("Za deljenje uplate pritisnite plus (+)                     za markiranje "
                                             "računa pritisnite iks  (X) za ubacivanje pritisnite zvezdicu (*)");
// A refused copy is tried again under the next line number this many times.
constexpr int kPokusaja = 10;

// Finds a column by name whatever its case; -1 stands for both a null recordset and a missing
// column.
int polje(const ado::Recordset* rs, const QString& ime)
{
    if (!rs)
        return -1;
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (rs->field(i).name().compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A missing column and a value that cannot be read both come back as zero, so the side tests below
// treat them like an empty amount.
Money iznos(const ado::Recordset& rs, const QString& ime)
{
    return polje(&rs, ime) < 0 ? Money() : MojModul::ProcitajIznos(rs.value(ime)).value_or(Money());
}

// The guard before reading the current line: false for a null or closed recordset, an empty one,
// and one moved past either end.
bool naRedu(const ado::Recordset* rs) { return rs && rs->isOpen() && !rs->bof() && !rs->eof(); }

// podeli leaves columns of these type codes out of the copy it inserts.
bool binarno(int tip) { return tip == 128 || tip == 204 || tip == 205; }

// Looks only at the first error on the connection. podeli takes true as the cue to retry with the
// next line number.
bool duplikat(const ado::Connection& c)
{
    if (c.errors().isEmpty())
        return false;
    const QString s = c.errors().first().sqlState;
    return s == QLatin1String("23000") || s == QLatin1String("3022");
}

} // namespace

frmIos1::frmIos1(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("frmIos1"));
    setWindowTitle(QStringLiteral("Zatvaranje otvorenih stavki (kartica)"));
    grdIOS = new DataGrid(this);
    grdIOS->setObjectName(QStringLiteral("grdIOS"));
    // Lines change only through the window's three steps.
    grdIOS->setAllowAddNew(false);
    grdIOS->setAllowDelete(false);
    grdIOS->setAllowUpdate(false);
    grdIOS->setMultiSelect(DataGrid::MultiSelectSimple);
    QFont ce = grdIOS->font();
    grdIOS->setFont(ce);

    picDno = new QWidget(this);
    picDno->setObjectName(QStringLiteral("picDno"));
    picDno->setFixedHeight(px(855));
    const char* natpisi[5] = {"Markiraj (X)", "Ubaci broj (*)", "Deli uplatu +", "&IOS", "Samo računi"};
    const char* opisi[5] = {"Markiranje računa", "Ubaci markirani broj računa (poveži)", "Deli uplatu na dva dela",
                            "Prikaz samo otvorenih stavki", "Prikaz samo računa (bez uplata)"};
    auto* traka = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(natpisi[i]), picDno);
        b->setObjectName(QStringLiteral("cmdIOS_%1").arg(i));
        b->setToolTip(QString::fromUtf8(opisi[i]));
        b->setAutoDefault(false);
        traka->addWidget(b);
        cmdIOS[size_t(i)] = b;
    }
    traka->addStretch();
    cmdIOS[1]->setEnabled(false);
    lblInfo = new QLabel(kPocetniTekst, picDno);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    auto* dno = new QVBoxLayout(picDno);
    dno->setContentsMargins(4, 2, 4, 2);
    dno->addLayout(traka);
    dno->addWidget(lblInfo);
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(0, 0, 0, 0);
    glavni->setSpacing(px(60));
    glavni->addWidget(grdIOS, 1);
    glavni->addWidget(picDno);
    resize(px(11000), px(6500));

    connect(cmdIOS[0], &QPushButton::clicked, this, [this] { Markiraj(); });
    connect(cmdIOS[1], &QPushButton::clicked, this, [this] { UbaciBroj(); });
    connect(cmdIOS[2], &QPushButton::clicked, this, [this] { DeliUplatu(); });
    connect(cmdIOS[3], &QPushButton::clicked, this, [this] { PromeniPrikaz(); });
    connect(cmdIOS[4], &QPushButton::clicked, this, [this] { SamoRacuni(); });
    // Keys pressed in the grid come through this signal, the others through keyPressEvent; both
    // end in kljuc.
    connect(grdIOS, &DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* p) { kljuc(e, p); });

    // Rows carrying the marked number stand out, by side.
    postaviStilReda(grdIOS, [this](const QVariant& bm, StanjeCelije, StilCelije& stil) {
        // m_rs is looked up at each call because the recordset is replaced when the view changes.
        // The row is found through its bookmark, not through the current line, and a payment that
        // has been given the marked number is coloured along with the invoice.
        if (m_markiran.isEmpty() || !m_rs || !m_rs->isOpen())
            return false;
        const int k = polje(m_rs.get(), kDokument);
        const qint64 p = k < 0 ? -1 : m_rs->positionOf(bm.toLongLong());
        if (p < 0 || MojModul::NzTekst(m_rs->valueAt(p, k)) != m_markiran)
            return false;
        stil.pozadina = m_kupci ? QColor(0x00, 0xFF, 0xFF) : QColor(0x80, 0xFF, 0x80);
        return true;
    });
}

// The model is a child of the window and would otherwise be deleted only after m_rs, the recordset
// it points to, is gone.
frmIos1::~frmIos1() { odvezi(); }

void frmIos1::odvezi()
{
    // The grid lets go of the model before it is deleted. A second call finds m_model null and
    // does nothing more.
    grdIOS->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
}

void frmIos1::vezi()
{
    // Drops an earlier binding first, so the method can be called again after each re-read;
    // without a recordset the grid stays empty.
    odvezi();
    if (!m_rs)
        return;
    m_model = new ado::RecordsetModel(m_rs.get(), this);
    grdIOS->setModel(m_model);
    grdIOS->clearColumns();
    const struct
    {
        const char* natpis;
        const char* polje;
        const char* format;
    } kolone[8] = {{"Datum", "Datum", "dd.MM.yyyy"},       {"Br.Naloga", "Nalog", ""},
                   {"VP", "VP", ""},                       {"Dokument", "Dokument", ""},
                   {"Duguje", "Duguje", "#,##0.00"},       {"Potrazuje", "Potrazuje", "#,##0.00"},
                   {"Ovlašćenje", "AcNalog", ""},          {"Valuta", "Valuta", "dd.MM.yyyy"}};
    for (const auto& k : kolone) {
        QString natpis = QString::fromUtf8(k.natpis);
        // The open-items list uses the same eight fields as the card; only these two headings
        // differ.
        if (m_prikazIos && natpis == QLatin1String("Dokument"))
            natpis = QStringLiteral("Faktura");
        else if (m_prikazIos && natpis == QLatin1String("Datum"))
            natpis = QStringLiteral("DPO");
        DataGridColumn* c = grdIOS->addColumn(natpis, QString::fromLatin1(k.polje));
        c->setNumberFormat(QString::fromLatin1(k.format));
        if (QByteArray(k.format).startsWith('#'))
            c->setAlignment(DataGridColumn::Right);
    }
    // Moving to another line decides anew which of the mark, link and split buttons apply.
    connect(m_rs.get(), &ado::Recordset::moveComplete, this, [this] { azurirajDugmad(); });
    azurirajDugmad();
}

bool frmIos1::otvoriKarticu()
{
    // Built in a local and moved into m_rs only once it is open, so a failure leaves m_rs as it
    // was. Prikaz uses this for the first opening, PromeniPrikaz for the way back from the open
    // items.
    auto rs = std::unique_ptr<ado::Recordset>();
    if (m_izvorKartice) {
        // The ledger card's own query with its own values, read anew on the
        // window's connection.
        rs = m_izvorKartice->clone(ado::LockType::Optimistic);
        if (!rs)
            return false;
        rs->setActiveConnection(m_con);
        if (!rs->requery())
            return false;
    } else {
        rs = std::make_unique<ado::Recordset>();
        if (!m_con || !rs->open(m_sql, *m_con, ado::CursorType::Static, ado::LockType::Optimistic, m_params))
            return false;
    }
    m_rs = std::move(rs);
    return true;
}

void frmIos1::Prikaz(ado::Recordset* m_rsIOS, const QString& sKonto, const QString& sPartner, int iiZatv,
                     const QString& sNaslov, ado::Connection* connBios, const QString& sDokument0)
{
    // An account in sKonto takes precedence over the recordset passed in, which despite its m_
    // prefix is a parameter. The chosen source is kept in members because the card is opened again
    // later. Without a connection passed in, the program's shared one is used.
    m_zatv = iiZatv;
    m_con = connBios ? connBios : db::runState().conBaza;
    if (!sKonto.isEmpty()) {
        m_sql = QStringLiteral("SELECT * FROM Promet WHERE Konto = ? AND Partner = ? "
                               "ORDER BY Dokument, Datum, Duguje, Potrazuje");
        m_params = {sKonto, sPartner};
    } else if (m_rsIOS && m_rsIOS->isOpen()) {
        // Kept as a template: otvoriKarticu clones it at each opening and never shows it directly.
        m_izvorKartice = m_rsIOS->clone(ado::LockType::Optimistic);
    }
    // Any failure while opening leaves without a word; the caller goes on.
    if (!m_con || (sKonto.isEmpty() && !m_izvorKartice) || !otvoriKarticu()) {
        if (m_con)
            m_con->clearErrors();
        return;
    }
    // The side is read once, from the account on the first line, and holds for both views. An
    // empty card counts as not being the customers' account.
    m_kupci = false;
    if (m_rs->recordCount() > 0) {
        m_rs->moveFirst();
        m_kupci = MojModul::NzTekst(m_rs->value(QStringLiteral("Konto"))) == app::konta().KontoKupci;
        if (!sDokument0.isEmpty()) {
            bool nadjen = false;
            for (; !m_rs->eof(); m_rs->moveNext())
                if (MojModul::NzTekst(m_rs->value(kDokument)) == sDokument0) {
                    nadjen = true;
                    break;
                }
            if (!nadjen)
                m_rs->moveFirst();
        }
    }
    // Zero means that the caller leaves the closing mode to the options. This has to follow the
    // reading of m_kupci, which picks between the two settings.
    if (m_zatv == 0)
        m_zatv = m_kupci ? ledger::opcijeIos().IosZatvaraKupci : ledger::opcijeIos().IosZatvaraDobav;
    if (!sNaslov.isEmpty())
        setWindowTitle(QStringLiteral("Zatvaranje IOS-a ") + sNaslov);
    vezi();
    // Blocks until the window is hidden; everything below is the clean-up after it.
    exec();

    // An edit still pending on the current line is written or dropped as the user answers, before
    // the recordset is closed.
    if (naRedu(m_rs.get()) && m_rs->editMode() != ado::EditMode::None) {
        if (MojModul::PrikaziPoruku(QStringLiteral("Upis izmene u bazu podataka"), MsgYesNo | MsgQuestion) == MsgYes) {
            if (!m_rs->update())
                MojModul::PrijaviGresku(QStringLiteral("frmIos1"), m_rs->lastError().number, m_rs->lastError().description, true, true);
        } else {
            m_rs->cancelUpdate();
        }
    }
    odvezi();
    if (m_rs)
        m_rs->close();
    m_rs.reset();
}

// ---- buttons by line ------------------------------------------------------------

bool frmIos1::jeRacun() const
{
    // Needs a current line, as m_rs is not checked here. On the customers' account a debit makes
    // an invoice: Duguje 1200 is an invoice there and a payment on any other account, where a line
    // without a debit is the invoice.
    const bool duguje = !iznos(*m_rs, kDuguje).isZero();
    return m_kupci ? duguje : !duguje;
}

void frmIos1::azurirajDugmad()
{
    // The three buttons are hidden in the open-items view, so their state does not matter there.
    if (m_prikazIos)
        return;
    if (!naRedu(m_rs.get())) {
        for (int i : {0, 1, 2})
            cmdIOS[size_t(i)]->setEnabled(false);
        return;
    }
    const bool racun = jeRacun();
    cmdIOS[0]->setEnabled(racun);
    // Linking needs both halves: a payment as the current line and an invoice number marked
    // before.
    cmdIOS[1]->setEnabled(!racun && !m_markiran.isEmpty());
    cmdIOS[2]->setEnabled(!racun);
}

void frmIos1::kljuc(QKeyEvent* e, bool* progutaj)
{
    // Plus and asterisk act only from the numeric keypad, X from the letter keys.
    const bool tastatura = e->modifiers() & Qt::KeypadModifier;
    int dugme = -1;
    if (e->key() == Qt::Key_Plus && tastatura)
        dugme = 2;
    else if (e->key() == Qt::Key_Asterisk && tastatura)
        dugme = 1;
    else if (e->key() == Qt::Key_X)
        dugme = 0;
    if (dugme >= 0) {
        *progutaj = true;
        // The key goes through the button so that it obeys the same rules: a hidden or disabled
        // button ignores it, yet the key still counts as used.
        QPushButton* b = cmdIOS[size_t(dugme)];
        if (b->isVisible() && b->isEnabled())
            b->click();
        return;
    }
    // The same characters from the main keyboard are swallowed without any action.
    const QString t = e->text();
    if (t == QLatin1String("+") || t == QLatin1String("*") || t.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0)
        *progutaj = true;
}

void frmIos1::keyPressEvent(QKeyEvent* e)
{
    bool progutaj = false;
    kljuc(e, &progutaj);
    if (progutaj)
        e->accept();
    else
        QDialog::keyPressEvent(e);
}

void frmIos1::reject()
{
    // Esc hides the window, which ends the call.
    done(QDialog::Rejected);
}

// ---- the three steps -----------------------------------------------------------

void frmIos1::Markiraj()
{
    if (!naRedu(m_rs.get()))
        return;
    // The mark is the number itself, not a line, so it survives a re-read of the card and a change
    // of view.
    m_markiran = MojModul::NzTekst(m_rs->value(kDokument));
    grdIOS->selectRow(int(m_rs->absolutePosition() - 1), true);
    lblInfo->setText(QStringLiteral("Selektovan je račun br. ") + m_markiran
                     + QStringLiteral(" pronađite odgovarajuću uplatu i pritisnite * da je povežete sa ovim računom"));
    // Set by hand because marking moves no line; the next move lets azurirajDugmad decide again.
    cmdIOS[0]->setEnabled(false);
    cmdIOS[1]->setEnabled(true);
    cmdIOS[2]->setEnabled(false);
    // Row colours are worked out while painting, so a new mark shows only after a repaint.
    grdIOS->view()->viewport()->update();
}

void frmIos1::UbaciBroj()
{
    if (m_markiran.isEmpty() || !naRedu(m_rs.get()))
        return;
    // Taken before the write, since the field holds the marked number afterwards and the old one
    // is shown only in lblInfo.
    const QString stari = MojModul::NzTekst(m_rs->value(kDokument));
    lblInfo->setText(QStringLiteral("Originalni broj računa ") + stari + QLatin1Char(' '));
    // Written at once; a refusal (the line changed meanwhile elsewhere)
    // leaves it as it is stored.
    if (!m_rs->setValue(kDokument, m_markiran) || !m_rs->update()) {
        // The reason is saved first, as the calls that undo the edit and read the stored line
        // again could replace the last error.
        const QString razlog = m_rs->lastError().description;
        if (m_rs->editMode() != ado::EditMode::None)
            m_rs->cancelUpdate();
        m_rs->resync();
        if (m_con)
            m_con->clearErrors();
        showMessage(QStringLiteral("Broj računa nije upisan: ") + razlog, MsgExclamation);
        return;
    }
    grdIOS->selectRow(int(m_rs->absolutePosition() - 1), true);
    lblInfo->setText(lblInfo->text() + QStringLiteral(" je zamenjene sa brojem ") + m_markiran);
    grdIOS->view()->viewport()->update();
}

void frmIos1::DeliUplatu()
{
    if (!naRedu(m_rs.get()))
        return;
    // A line with an amount on the invoice side is refused: a debit on the customers' account, a
    // credit on any other.
    const bool zabranjeno = m_kupci ? !iznos(*m_rs, kDuguje).isZero() : !iznos(*m_rs, kPotrazuje).isZero();
    if (zabranjeno) {
        lblInfo->setText(QStringLiteral("Nemožete menjati niti deliti originalni račun, delite samo uplate"));
        return;
    }
    const QString kolona = m_kupci ? kPotrazuje : kDuguje;
    const Money a = iznos(*m_rs, kolona);
    // The box starts with the whole amount. Cancelling, an empty entry and an unreadable one all
    // leave without a message.
    QString unos = a.toString(2, FormatMarks::defaults().decimal);
    if (!MessageService::instance().inputText(QStringLiteral("Unesite deo iznosa uplate na koji delite uplatu"),
                                              QStringLiteral("Deljenje uplate"), unos))
        return;
    const std::optional<Money> p = Money::parse(unos.trimmed());
    if (unos.trimmed().isEmpty() || !p)
        return;
    if (*p > a) {
        showMessage(QStringLiteral("Nemožete uneti veći iznos nego što je originalni iznos uplate"), MsgInformation);
        return;
    }
    podeli(*p, kolona);
}

bool frmIos1::podeli(Money deo, const QString& kolona)
{
    // Dnevnik identifies the stored line in the read and in the update, so a line without it
    // cannot be split.
    const QVariant dnevnik = polje(m_rs.get(), kDnevnik) >= 0 ? m_rs->value(kDnevnik) : QVariant();
    if (MojModul::JePrazno(dnevnik) || !m_con) {
        showMessage(QStringLiteral("Uplata se ne može deliti: stavka nema svoj broj u dnevniku."), MsgExclamation);
        return false;
    }
    // A pending edit is written first, so that the line read from the table below includes it.
    if (m_rs->editMode() != ado::EditMode::None)
        if (!m_rs->update())
            MojModul::PrijaviGresku(QStringLiteral("frmIos1"), m_rs->lastError().number, m_rs->lastError().description, true, true);
    ado::Connection& c = *m_con;
    // The stored line, every column; its amount must still be the one shown.
    ado::Recordset red;
    if (!red.open(QStringLiteral("SELECT * FROM Promet WHERE Dnevnik = ?"), c, ado::CursorType::Static,
                  ado::LockType::ReadOnly, {dnevnik})
        || red.eof()) {
        c.clearErrors();
        showMessage(QStringLiteral("Uplata se ne može deliti: stavka je u međuvremenu obrisana."), MsgExclamation);
        return false;
    }
    // This amount comes from the table, not from the grid, and is also the condition of the
    // UPDATE: a change made elsewhere after this read leaves that statement with no row to hit.
    const Money a = MojModul::ProcitajIznos(red.value(kolona)).value_or(Money());
    QStringList kolone;
    QVariantList vrednosti;
    int iRedBroj = -1, iDuguje = -1, iPotrazuje = -1;
    for (int i = 0; i < red.fieldCount(); ++i) {
        const ado::Field f = red.field(i);
        // The copy must not carry the original's Dnevnik, so that column is left out of the
        // INSERT.
        if (binarno(f.type()) || f.name().compare(kDnevnik, Qt::CaseInsensitive) == 0)
            continue;
        // Positions are counted in the list being built, not in the table, because skipped columns
        // shift them: with Dnevnik as field 0 and RedBroj as field 2, and nothing else skipped,
        // RedBroj gets position 1.
        if (f.name().compare(QLatin1String("RedBroj"), Qt::CaseInsensitive) == 0)
            iRedBroj = int(kolone.size());
        else if (f.name().compare(kDuguje, Qt::CaseInsensitive) == 0)
            iDuguje = int(kolone.size());
        else if (f.name().compare(kPotrazuje, Qt::CaseInsensitive) == 0)
            iPotrazuje = int(kolone.size());
        kolone << f.name();
        vrednosti << f.value();
    }
    if (iRedBroj < 0 || iDuguje < 0 || iPotrazuje < 0)
        return false;
    // Both sides are cleared before the payment side gets its part; apart from the line number set
    // later, the other copied columns keep the original's values. Splitting 300 off 1000 leaves
    // 700 on the payment and puts 300 on the copy.
    vrednosti[iDuguje] = QVariant::fromValue(Money());
    vrednosti[iPotrazuje] = QVariant::fromValue(Money());
    vrednosti[kolona == kDuguje ? iDuguje : iPotrazuje] = QVariant::fromValue(deo);
    const QVariant nalog = red.value(QStringLiteral("Nalog"));
    QStringList mesta;
    for (qsizetype i = 0; i < kolone.size(); ++i)
        mesta << QStringLiteral("?");
    const QString upis = QStringLiteral("INSERT INTO Promet (%1) VALUES (%2)")
                             .arg(kolone.join(QStringLiteral(", ")), mesta.join(QStringLiteral(", ")));

    // The payment keeps A - P and the copy carries P, both or neither; a
    // line number taken meanwhile elsewhere is tried again with the next.
    qint64 broj = 0;
    // One first try plus ten repeats. Each pass opens its own transaction, because the rollback
    // after a refused copy also takes back the reduced payment, and both statements have to run
    // again.
    for (int pokusaj = 0; pokusaj <= kPokusaja; ++pokusaj) {
        c.clearErrors();
        ado::Transaction tr(c);
        qint64 izmenjeno = 0;
        // Exactly one changed row is required; zero means that the line was deleted or its amount
        // changed since it was read.
        bool ok = tr.isActive()
                  && c.execute(QStringLiteral("UPDATE Promet SET %1 = ? WHERE Dnevnik = ? AND %1 = ?").arg(kolona),
                               {QVariant::fromValue(a - deo), dnevnik, QVariant::fromValue(a)}, &izmenjeno)
                  && izmenjeno == 1;
        if (ok) {
            const QVariant max = c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM Promet WHERE Nalog = ?"), {nalog});
            // Taking the larger value keeps the step made after a refusal. With a MAX of 7 the
            // first try uses 8; if that is a duplicate, broj becomes 9 and stays 9 even when MAX
            // still reads 7.
            broj = std::max<qint64>(broj, max.toLongLong() + 1);
            vrednosti[iRedBroj] = broj;
            // scalar returns only a value, so a failed MAX query is noticed through the
            // connection's error list before the insert runs.
            ok = c.errors().isEmpty() && c.execute(upis, vrednosti);
        }
        if (ok && tr.commit()) {
            vratiSe(dnevnik.toLongLong());
            // The copy becomes the current line.
            if (m_rs && m_rs->recordCount() > 0) {
                // The copy is looked up by Nalog and RedBroj because its own Dnevnik is not known
                // here. If an active filter hides it, the first line becomes current.
                for (m_rs->moveFirst(); !m_rs->eof(); m_rs->moveNext())
                    if (m_rs->value(QStringLiteral("Nalog")) == nalog
                        && m_rs->value(QStringLiteral("RedBroj")).toLongLong() == broj)
                        break;
                if (m_rs->eof())
                    m_rs->moveFirst();
            }
            return true;
        }
        // Both are read before the rollback, so that they describe the failed statement and not
        // the rollback.
        const bool dup = duplikat(c);
        const ado::AdoErrors greske = c.errors();
        tr.rollback();
        if (dup && pokusaj < kPokusaja) {
            ++broj;
            continue;
        }
        // An empty error list with no single changed row means that the statements ran but the
        // line was no longer as read, which gets its own text.
        const ado::AdoError g = greske.isEmpty() ? ado::AdoError() : greske.first();
        QString tekst = QStringLiteral("Greška u KOPIRANJU stavke naloga, ") + g.nativeCode + QLatin1Char('\n');
        if (!greske.isEmpty())
            tekst += QStringLiteral(" status:") + g.sqlState + QLatin1Char(' ') + g.description;
        else if (izmenjeno != 1)
            tekst += QStringLiteral("Stavka je u međuvremenu izmenjena.");
        MojModul::PrikaziPoruku(tekst, MsgOkOnly);
        c.clearErrors();
        // The card is read again after a failure too, so the grid shows what is stored.
        vratiSe(dnevnik.toLongLong());
        return false;
    }
    return false;
}

void frmIos1::vratiSe(qint64 dnevnik)
{
    // The card read again, standing on the line it stood on.
    const QVariant filter = m_rs && m_rs->hasFilter() ? m_rs->filter() : QVariant();
    // The model is released before the requery changes the rows under it. If the requery fails,
    // the grid stays without a list.
    odvezi();
    if (!m_rs || !m_rs->requery())
        return;
    // The filter is put back before the search, so a line that it hides is not found and the first
    // visible one is taken.
    if (filter.isValid())
        m_rs->setFilter(filter);
    vezi();
    if (m_rs->recordCount() > 0) {
        for (m_rs->moveFirst(); !m_rs->eof(); m_rs->moveNext())
            if (m_rs->value(kDnevnik).toLongLong() == dnevnik)
                break;
        if (m_rs->eof())
            m_rs->moveFirst();
    }
}

// ---- views -----------------------------------------------------------------------

void frmIos1::SamoRacuni()
{
    if (!m_rs || !m_rs->isOpen())
        return;
    // The condition follows jeRacun for each side. A second press sets the same filter again;
    // vratiSe keeps it after a split, while coming back from the open items drops it, as the card
    // is then a new recordset.
    m_rs->clearFilter();
    m_rs->setFilter(m_kupci ? QStringLiteral("Duguje <> 0") : QStringLiteral("Duguje = 0"));
    azurirajDugmad();
}

void frmIos1::PromeniPrikaz()
{
    if (!m_prikazIos) {
        for (int i : {0, 1, 2})
            cmdIOS[size_t(i)]->hide();
        cmdIOS[3]->setText(QStringLiteral("Kartica"));
        odvezi();
        // Account and partner come from the current line, so they are read before the recordset is
        // closed; without a current line both are empty.
        const QString konto = naRedu(m_rs.get()) ? MojModul::NzTekst(m_rs->value(QStringLiteral("Konto"))) : QString();
        const QString partner =
            naRedu(m_rs.get()) ? MojModul::NzTekst(m_rs->value(QStringLiteral("Partner"))) : QString();
        if (m_rs)
            m_rs->close();
        m_rs.reset();
        // Set before vezi, which picks the headings by it, and kept even when no list comes back,
        // so that the next press returns to the card.
        m_prikazIos = true;
        m_fin = ledger::Finansijsko::napravi();
        if (m_fin) {
            m_fin->setKonto(konto);
            m_fin->Ios2(konto, partner, partner, QDate(), QDate(), QDate(), m_zatv);
        }
        ado::Recordset* r = m_fin ? m_fin->Recordset() : nullptr;
        if (!r) {
            showMessage(QStringLiteral("Nepravilan uslov za prikaz IOS-a"), MsgInformation);
            return;
        }
        // The window's list is its own: a copy of the rows the ledger
        // object read.
        m_rs = r->clone();
        vezi();
        return;
    }
    odvezi();
    if (m_rs)
        m_rs->close();
    m_rs.reset();
    // Cleared before vezi, so that the card gets its own headings and its buttons follow the
    // current line again.
    m_prikazIos = false;
    m_fin.reset();
    const bool ok = otvoriKarticu();
    for (int i : {0, 1, 2})
        cmdIOS[size_t(i)]->show();
    cmdIOS[3]->setText(QStringLiteral("&Ios"));
    // When the card cannot be opened, m_rs stays null and the grid empty.
    if (ok)
        vezi();
}

} // namespace vrk::openitems
