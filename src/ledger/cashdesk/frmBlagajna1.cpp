/*
 * Edits the lines of one cash journal as paying-in or paying-out vouchers, in a modal dialog.
 * Twelve boxes mirror columns of the current row of m_rs: leaving a box checks its text and writes
 * it into the row being edited, and saving hands that row to bl::SacuvajStavku. The rows may
 * belong to the caller or to a set opened here, so pripremi must succeed before a row can be
 * edited. The account and partner lookups in m_fin are shared by the opening and by the box
 * checks. A new or copied voucher is an added row that stays pending until it is saved or
 * cancelled. Printing reads the vouchers through a recordset of its own and also works on an
 * instance never shown.
 */
#include "ledger/cashdesk/frmBlagajna1.h"

#include "core/registry/Forme.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/cashdesk/Blagajna.h"
#include "master/partners/Partner.h"
#include "platform/widgets/IznosUPolju.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/security/Users.h"
#include "db/PuniListu.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"
#include "ui/util/SearchModule.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace vrk::ledger {

namespace bl = blagajna;

namespace {

// One index means the same field here, in the enum below and in txtStavke, so a column added or
// moved must change in step in these places and in the loops that count to 12.
const char* const kKolone[12] = {"RedBroj", "Konto", "Partner", "Opis",    "BrojPromene", "Datum",
                                 "Uplata",  "Isplata", "RJ",    "Blagajnik", "UplatuPrimio", "vp"};
// Positions in kKolone and txtStavke, not the order of entry; that one is set by the tab chain in
// napraviKontrole.
enum { bRedBroj = 0, bKonto = 1, bPartner = 2, bOpis = 3, bBroj = 4, bDatum = 5, bUplata = 6, bIsplata = 7,
       bRJ = 8, bBlagajnik = 9, bPrimio = 10, bVP = 11 };
// The field type whose values Kopiraj leaves out of a copied row.
constexpr int kSirovo = 128;

// Cuts blanks at the right end only: "  12 " becomes "  12", and a text of nothing but blanks
// becomes empty.
QString desnoOdseci(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The one text form of a stored value. prikaziRed fills the boxes with it and upisiPolje compares
// against it to see whether a box was edited, so both must go on using this function. Null gives
// an empty text, and amounts are rounded half to even: 10.125 shows as 10.12, 10.135 as 10.14.
QString prikaz(int polje, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (polje) {
    case bUplata:
    case bIsplata:
        return tekstIznosa(MojModul::NzIznos(v).rounded(2, Rounding::HalfEven));
    case bDatum:
        return MojModul::FormatDatum(v);
    default:
        return v.toString();
    }
}

void beep()
{
    QApplication::beep();
}

} // namespace

frmBlagajna1::frmBlagajna1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBlagajna1"));
    setWindowTitle(QStringLiteral("Unos blagajničkih Uplatnica / Isplatnica "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    napraviKontrole();
}

frmBlagajna1::~frmBlagajna1()
{
    // The kinds and own lines go before the connection they read from.
    m_rsVrste.reset();
    m_vlastitiRs.reset();
    m_vlastitaVeza.reset();
}

void frmBlagajna1::napraviKontrole()
{
    for (int i = 0; i < 12; ++i) {
        txtStavke[i] = new QLineEdit(this);
        txtStavke[i]->setObjectName(QStringLiteral("txtStavke_%1").arg(i));
        txtStavke[i]->installEventFilter(this);
    }
    // The Tag picks the branch in txtStavke_Validate, where the spelling and case must match. A
    // box without a branch there, such as the date or an amount, goes straight to upisiPolje.
    txtStavke[bDatum]->setProperty("Tag", QStringLiteral("DATUM"));
    txtStavke[bRJ]->setProperty("Tag", QStringLiteral("RJ"));
    txtStavke[bRJ]->setToolTip(QStringLiteral("Šifra poslovne-organizacione jedinice"));
    txtStavke[bVP]->setProperty("Tag", QStringLiteral("VP"));
    txtStavke[bVP]->setToolTip(QStringLiteral("Šifra promene"));
    txtStavke[bKonto]->setProperty("Tag", QStringLiteral("Konto"));
    txtStavke[bKonto]->setToolTip(QStringLiteral("Unesite konto ili pritisnite * ili F6 za prikaz/unos kontnog plana"));
    txtStavke[bPartner]->setProperty("Tag", QStringLiteral("Partner"));
    txtStavke[bPartner]->setToolTip(
        QStringLiteral("Unesite sifru poslovnog partnera ili pritisnite * ili F4 za trazenje ili unos"));
    // An amount box takes digits, a minus in front and one decimal mark
    // (comma or point) with up to four decimals: a letter never gets in, so
    // the box never holds a text it cannot store.
    static const QRegularExpression kIznos(QStringLiteral("-?[0-9]*([.,][0-9]{0,4})?"));
    for (int i : {bUplata, bIsplata}) {
        txtStavke[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtStavke[i]->setValidator(new QRegularExpressionValidator(kIznos, txtStavke[i]));
        decimalniZarez(txtStavke[i]);
    }

    auto labela = [this](const QString& ime, const QString& tekst) {
        auto* l = new QLabel(tekst, this);
        l->setObjectName(ime);
        return l;
    };
    lblPJ[0] = labela(QStringLiteral("lblPJ_0"), QStringLiteral("Poslovna jedinica"));
    lblPJ[1] = labela(QStringLiteral("lblPJ_1"), QStringLiteral("Vrsta Promene"));
    lblPJ[2] = labela(QStringLiteral("lblPJ_2"), QString());
    lblKonto = labela(QStringLiteral("lblKonto"), QString());
    lblPartner = labela(QStringLiteral("lblPartner"), QString());
    const char* natpisi[8] = {"Datum", "Broj", "Redni broj stavke u dnevniku", "Konto", "Partner", "Blagajnik",
                              "Uplata", "Isplata"};
    for (int i = 0; i < 8; ++i)
        Label2[i] = labela(QStringLiteral("Label2_%1").arg(i), QLatin1String(natpisi[i]));
    auto* lblPrimio = labela(QStringLiteral("lblPrimio"), QStringLiteral("Uplatio/Primio:"));
    cboPromeneBlag = new QComboBox(this);
    cboPromeneBlag->setObjectName(QStringLiteral("cboPromeneBlag"));
    cboPromeneBlag->setEditable(false);
    cboPromeneBlag->installEventFilter(this);
    for (int i = 0; i < 3; ++i) {
        cmdTrazi[i] = new QPushButton(QStringLiteral("..."), this);
        cmdTrazi[i]->setObjectName(QStringLiteral("cmdTrazi_%1").arg(i));
        // A click on a picker button does not take the focus, so it does not by itself leave a box
        // and start its check; cmdTrazi_Click moves the focus where it is needed.
        cmdTrazi[i]->setFocusPolicy(Qt::NoFocus);
        cmdTrazi[i]->setAutoDefault(false);
    }
    cmdTrazi[0]->setToolTip(QStringLiteral("Otvori kontni plan (F6)"));
    cmdTrazi[1]->setToolTip(QStringLiteral("Otvori poslovne partnere (F4)"));
    auto dugme = [this](const QString& ime, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(ime);
        // In a QDialog, Enter would press an auto-default button; here Enter in a box is meant to
        // move on to the next one.
        b->setAutoDefault(false);
        return b;
    };
    cmdKopi = dugme(QStringLiteral("cmdKopi"), QStringLiteral("&Kopiraj (+)"));
    OKButton = dugme(QStringLiteral("OKButton"), QStringLiteral("&Sačuvaj"));
    cmdPrint = dugme(QStringLiteral("cmdPrint"), QStringLiteral("Štam&pa"));
    CancelButton = dugme(QStringLiteral("CancelButton"), QStringLiteral("&Izlaz"));

    auto* m = new QGridLayout(this);
    auto* dok = new QGroupBox(QStringLiteral("Dokument"), this);
    dok->setObjectName(QStringLiteral("fraDokument"));
    auto* dl = new QGridLayout(dok);
    dl->addWidget(Label2[0], 0, 0);
    dl->addWidget(txtStavke[bDatum], 0, 1);
    dl->addWidget(Label2[1], 0, 2);
    dl->addWidget(txtStavke[bBroj], 0, 3);
    dl->addWidget(Label2[2], 0, 4);
    dl->addWidget(txtStavke[bRedBroj], 0, 5);
    m->addWidget(dok, 0, 0, 1, 4);
    m->addWidget(lblPJ[0], 1, 0);
    auto* pj = new QHBoxLayout;
    pj->addWidget(txtStavke[bRJ]);
    pj->addWidget(lblPJ[2], 1);
    m->addLayout(pj, 1, 1, 1, 3);
    m->addWidget(lblPJ[1], 2, 0);
    auto* vp = new QHBoxLayout;
    vp->addWidget(txtStavke[bVP]);
    vp->addWidget(cmdTrazi[2]);
    vp->addWidget(cboPromeneBlag, 1);
    m->addLayout(vp, 2, 1, 1, 3);
    m->addWidget(Label2[3], 3, 0);
    auto* k = new QHBoxLayout;
    k->addWidget(txtStavke[bKonto]);
    k->addWidget(cmdTrazi[0]);
    k->addWidget(lblKonto, 1);
    m->addLayout(k, 3, 1, 1, 3);
    m->addWidget(Label2[4], 4, 0);
    auto* p = new QHBoxLayout;
    p->addWidget(txtStavke[bPartner]);
    p->addWidget(cmdTrazi[1]);
    p->addWidget(lblPartner, 1);
    m->addLayout(p, 4, 1, 1, 3);
    m->addWidget(Label2[6], 5, 0);
    m->addWidget(txtStavke[bUplata], 5, 1);
    m->addWidget(Label2[7], 5, 2);
    m->addWidget(txtStavke[bIsplata], 5, 3);
    auto* opis = new QGroupBox(QStringLiteral("Opis promene / broj priloga"), this);
    opis->setObjectName(QStringLiteral("fraOpis"));
    (new QVBoxLayout(opis))->addWidget(txtStavke[bOpis]);
    m->addWidget(opis, 6, 0, 1, 4);
    m->addWidget(Label2[5], 7, 0);
    m->addWidget(txtStavke[bBlagajnik], 7, 1);
    m->addWidget(lblPrimio, 7, 2);
    m->addWidget(txtStavke[bPrimio], 7, 3);
    auto* dugmad = new QHBoxLayout;
    for (QPushButton* b : {cmdKopi, OKButton, cmdPrint, CancelButton})
        dugmad->addWidget(b);
    m->addLayout(dugmad, 8, 0, 1, 4);

    // The order of entry, which differs from the enum. The list of kinds is slipped in right after
    // its code box, and the four buttons follow the last box.
    const int red[] = {bDatum, bBroj, bRedBroj, bRJ, bVP, bKonto, bPartner, bUplata, bIsplata, bOpis, bBlagajnik, bPrimio};
    QWidget* pre = nullptr;
    for (int i : red) {
        if (pre)
            setTabOrder(pre, txtStavke[i]);
        pre = txtStavke[i];
        if (i == bVP) {
            setTabOrder(pre, cboPromeneBlag);
            pre = cboPromeneBlag;
        }
    }
    for (QPushButton* b : {cmdKopi, OKButton, cmdPrint, CancelButton}) {
        setTabOrder(pre, b);
        pre = b;
    }
    connect(OKButton, &QPushButton::clicked, this, &frmBlagajna1::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmBlagajna1::CancelButton_Click);
    connect(cmdKopi, &QPushButton::clicked, this, &frmBlagajna1::cmdKopi_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBlagajna1::cmdPrint_Click);
    for (int i = 0; i < 3; ++i)
        connect(cmdTrazi[i], &QPushButton::clicked, this, [this, i] { cmdTrazi_Click(i); });
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so the
    // code can select or clear a kind without writing vp into the row.
    connect(cboPromeneBlag, &QComboBox::activated, this, [this] { cboPromeneBlag_Click(); });
}

// ---- the row and the boxes ----------------------------------------------------------------

bool frmBlagajna1::naRedu() const
{
    // The test to make before the row is read or written: a null or closed set, and a cursor
    // before the first or past the last row, give false.
    return m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof();
}

// Signals are blocked while the boxes are filled, so showing a row is not taken for typing. A
// column the set does not have, such as vp in lines read before it existed, leaves its box empty.
void frmBlagajna1::prikaziRed()
{
    const bool ima = naRedu();
    for (int i = 0; i < 12; ++i) {
        const QSignalBlocker b(txtStavke[i]);
        const QString kolona = QLatin1String(kKolone[i]);
        txtStavke[i]->setText(ima && m_rs->fields().contains(kolona) ? prikaz(i, m_rs->value(kolona)) : QString());
    }
}

// Writes one box into the current row, without saving the row. False means that the text cannot
// become a value of the column or that the recordset refused it; no row, a missing column and an
// unchanged text count as success.
bool frmBlagajna1::upisiPolje(int index)
{
    if (!naRedu())
        return true;
    const QString kolona = QLatin1String(kKolone[index]);
    if (!m_rs->fields().contains(kolona))
        return true;
    const QString tekst = txtStavke[index]->text();
    // An untouched box writes nothing, so merely passing through it does not start an edit. It
    // also keeps decimals the box does not show: a stored 10.125 stands as 10.12 in the box and
    // stays 10.125 in the row.
    if (tekst == prikaz(index, m_rs->value(kolona)))
        return true;
    QVariant v;
    switch (index) {
    case bUplata:
    case bIsplata: {
        // Money::parse is given a point as the decimal mark, so "1234,5" goes in as "1234.5".
        QString t = tekst.trimmed();
        t.replace(u',', u'.');
        // A box left with only a sign or a mark holds no amount: 0, as empty.
        const bool bezCifre = std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
        const auto m = bezCifre ? std::optional<Money>(Money()) : Money::parse(t);
        if (!m)
            return false;
        v = QVariant::fromValue(*m);
        break;
    }
    case bDatum: {
        const auto d = MojModul::ProcitajUnetiDatum(tekst);
        if (!d)
            return false;
        v = *d;
        break;
    }
    case bRedBroj:
    case bBroj:
    case bVP: {
        // An empty number box leaves v without a value, so the column is cleared and not set to 0.
        if (tekst.trimmed().isEmpty())
            break;
        bool ok = false;
        const int n = tekst.trimmed().toInt(&ok);
        if (!ok)
            return false;
        v = n;
        break;
    }
    // Text is stored as typed, blanks included, but an empty box clears the column and does not
    // store an empty string.
    default:
        if (!tekst.isEmpty())
            v = tekst;
        break;
    }
    if (!m_rs->setValue(kolona, v)) {
        m_rs->clearError();
        return false;
    }
    return true;
}

// Shows the account's name or the text for a missing one, and opens the partner box only for an
// existing account whose Analitika() holds. The read-only state set here is what
// txtStavke_Validate and cmdTrazi_Click later test to learn whether the line may have a partner,
// so this must run after each change of account.
void frmBlagajna1::prikaziKonto()
{
    Konto* k = m_fin ? m_fin->cKonto() : nullptr;
    const bool analitika = k && k->KontoOk && k->Analitika();
    lblKonto->setText(k && k->KontoOk ? k->NazivKonta() : Konto::nePostoji());
    txtStavke[bPartner]->setReadOnly(!analitika);
    lblPartner->setVisible(analitika);
}

// ---- opening ---------------------------------------------------------------------------------

ado::Connection* frmBlagajna1::veza()
{
    // Whoever set m_con first wins: the caller's connection from pripremi, or the own one opened
    // below and kept for later calls. m_con itself owns nothing. When opening fails, the own
    // connection is dropped and null returned, so the next call tries afresh.
    if (m_con)
        return m_con;
    // An instance never shown (the journal window's print) opens its own.
    m_vlastitaVeza = std::make_unique<ado::Connection>();
    if (db::runState().KonekcijaBaze.isEmpty() || !m_vlastitaVeza->open(db::runState().KonekcijaBaze)) {
        m_vlastitaVeza.reset();
        return nullptr;
    }
    m_con = m_vlastitaVeza.get();
    return m_con;
}

// When there is no connection the message goes out without a reason, as why is filled only by the
// called function.
bool frmBlagajna1::KreirajVrstePromBl()
{
    ado::Connection* con = veza();
    QString why;
    if (!con || !bl::KreirajVrstePromBl(*con, &why)) {
        MojModul::PrijaviGresku(QStringLiteral("frmBlagajna1.KreirajVrstePromBl"), 0,
                                QStringLiteral("Greska u kreiranju vrsta promena blagajne; ") + why, true, true);
        return false;
    }
    return true;
}

// Does everything that comes before showing the dialog; on false Prikaz does not show it. The
// steps build on each other: the connection is needed to find the journal, the journal's number to
// read its lines, and the row must be known before the boxes, the account and the partner can be
// shown.
bool frmBlagajna1::pripremi(bool Uplatnica, const QString& sBlagajna, qint32 lDnevnik, ado::Recordset* FRecordset,
                            bool Nova)
{
    m_promena = Uplatnica ? 1 : 2;
    QString why;
    m_fin = Finansijsko::napravi(&why);
    if (!m_fin) {
        MojModul::PrijaviGresku(QStringLiteral("frmBlagajna1.Prikaz"), 0, why, true, true);
        return false;
    }
    // Taken before veza() is asked, so the dialog works on the caller's connection and opens a
    // second one only when no connected recordset was passed.
    if (FRecordset && FRecordset->activeConnection())
        m_con = FRecordset->activeConnection();
    if (!veza())
        return false;
    bl::Dnevnik d;
    if (!bl::NadjiDnevnik(*m_con, sBlagajna, lDnevnik, app::konta().KontoBlagajna, d)) {
        MojModul::PrijaviGresku(QStringLiteral("frmBlagajna1.Prikaz"), 0,
                                QStringLiteral("Greska u pristupu podacima kod otvaranja blagajne, ")
                                    + m_con->lastErrorText(),
                                true, true);
        return false;
    }
    // From here on the journal is the one that was found, not the arguments as passed; m_broj is
    // the key that ties the lines in Blagajne to it.
    m_blagajna = d.blagajna;
    m_dnevnik = d.dnevnik;
    m_broj = d.broj;
    // True when the dialog must read the lines itself: no recordset was passed, or the table of
    // kinds has just been created.
    bool svoj = !FRecordset;
    if (!db::catalogHasRelation(*m_con, QStringLiteral("VrstePromBl"), db::RelationKind::TableOrView)) {
        if (!KreirajVrstePromBl())
            return false;
        // The caller's lines were read before the column vp existed.
        svoj = true;
    }
    if (svoj) {
        m_vlastitiRs = std::make_unique<ado::Recordset>();
        if (!m_vlastitiRs->open(QStringLiteral("SELECT * FROM Blagajne WHERE Broj = ?"), *m_con,
                                ado::CursorType::Static, ado::LockType::Optimistic, {m_broj}))
            return false;
        m_vlastitiRs->setUniqueTable(QStringLiteral("Blagajne"));
        m_rs = m_vlastitiRs.get();
        // Puts the fresh set on the line the caller stood on: with the caller at RedBroj 7 it
        // looks for "RedBroj = 7" from the first row.
        if (FRecordset && FRecordset->isOpen() && !FRecordset->bof() && !FRecordset->eof())
            m_rs->find(QStringLiteral("RedBroj = %1").arg(MojModul::NzCeo(FRecordset->value(QStringLiteral("RedBroj")))),
                       0, ado::SearchDirection::Forward, ado::FindStart::First);
    } else {
        m_rs = FRecordset;
    }
    // Changing a voucher needs a row to stand on, while a new one may be the first in an empty
    // journal.
    if (!Nova && !naRedu())
        return false;
    prikaziRed();
    // The account and partner of the line the rows stand on; a new voucher
    // starts without either, whatever line the rows stood on before.
    const bool menja = !Nova && naRedu() && m_rs->editMode() == ado::EditMode::None;
    m_fin->setKonto(menja ? MojModul::NzTekst(m_rs->value(QStringLiteral("Konto"))) : QString());
    prikaziKonto();
    // prikaziKonto had to run for a new voucher too, because it also sets the state of the partner
    // box; only the account text it put up is taken away again.
    if (!menja)
        lblKonto->clear();
    const QString partner = menja ? MojModul::NzTekst(m_rs->value(QStringLiteral("Partner"))) : QString();
    if (!partner.isEmpty()) {
        m_fin->setPartner(partner);
        lblPartner->setText(m_fin->cPartner() ? m_fin->cPartner()->NazivPartnera() : QString());
    } else {
        lblPartner->clear();
    }
    // Stays open after the list is filled: kontoVrste reads the accounts of the kinds from it and
    // cmdTrazi_Click passes it to the browse window.
    m_rsVrste = std::make_unique<ado::Recordset>();
    if (m_rsVrste->open(QStringLiteral("SELECT * FROM VrstePromBl ORDER BY vp"), *m_con, ado::CursorType::Static,
                        ado::LockType::Optimistic)) {
        m_rsVrste->setUniqueTable(QStringLiteral("VrstePromBl"));
        MojModul::PuniListu(cboPromeneBlag, QStringLiteral("vp"), m_rsVrste.get(), 0,
                            {QStringLiteral("vp"), QStringLiteral("Opis"), QStringLiteral("Konto")});
    }
    cboPromeneBlag->setCurrentIndex(-1);
    if (Nova)
        NovaUplatnica();
    const QString dn = QString::number(m_dnevnik);
    // The box of the other direction is only hidden. It still mirrors its column and takes part in
    // the loops over the twelve boxes; in a new voucher it holds 0.
    if (m_promena == 1) {
        setWindowTitle(QStringLiteral("BLAGAJNIČKA UPLATNICA / Dnevnik ") + dn);
        txtStavke[bIsplata]->hide();
        Label2[7]->hide();
    } else {
        setWindowTitle(QStringLiteral("BLAGAJNIČKA ISPLATNICA / Dnevnik ") + dn);
        txtStavke[bUplata]->hide();
        Label2[6]->hide();
    }
    return true;
}

void frmBlagajna1::Prikaz(bool Uplatnica, const QString& sBlagajna, qint32 lDnevnik, ado::Recordset* FRecordset,
                          bool Nova)
{
    if (!pripremi(Uplatnica, sBlagajna, lDnevnik, FRecordset, Nova)) {
        // Without the pointer naRedu() is false, so a dialog that failed to open cannot write into
        // the caller's rows.
        m_rs = nullptr;
        return;
    }
    exec();
}

// Adds a row and fills in its defaults, then shows it. Nothing is saved yet. m_nova makes
// CancelButton_Click go to the last line once the added row is dropped.
void frmBlagajna1::NovaUplatnica()
{
    m_nova = true;
    if (!m_rs->addNew()) {
        m_rs->clearError();
        return;
    }
    m_rs->setValue(QStringLiteral("Broj"), m_broj);
    m_rs->setValue(QStringLiteral("RedBroj"), bl::SledeciRedBroj(*m_con, m_broj));
    m_rs->setValue(QStringLiteral("Datum"), QDate::currentDate());
    m_rs->setValue(QStringLiteral("Promena"), m_promena);
    // The number is only a proposal, so it is kept beside the row: Sacuvaj passes it along with
    // the row, and the save may answer with a message that another number was given.
    m_predlozeniBroj = bl::SledeciBrojPromene(*m_con, m_promena);
    m_rs->setValue(QStringLiteral("BrojPromene"), m_predlozeniBroj);
    m_rs->setValue(QStringLiteral("Uplata"), QVariant::fromValue(Money()));
    m_rs->setValue(QStringLiteral("Isplata"), QVariant::fromValue(Money()));
    // Cut to 20 characters first and trimmed after, so a cut that falls right behind a blank
    // leaves no blank at the end. Without a Users object the column stays unset.
    if (security::Users* u = app::appState().cUsers)
        m_rs->setValue(QStringLiteral("Blagajnik"), desnoOdseci(u->Ime().left(20)));
    prikaziRed();
}

// ---- checks of the boxes ------------------------------------------------------------------------

void frmBlagajna1::kontoVrste(int vp)
{
    // Gives the row and the account box the account of the kind vp; the first match counts and an
    // unknown kind changes nothing. m_fin and the account's name are not touched here: they follow
    // when the account box is left and txtStavke_Validate sees that its text differs from
    // m_fin->konto().
    if (!m_rsVrste || !m_rsVrste->isOpen() || !naRedu())
        return;
    for (qint64 p = 0; p < m_rsVrste->recordCount(); ++p)
        if (MojModul::NzCeo(m_rsVrste->valueAt(p, m_rsVrste->field(QStringLiteral("vp")).index())) == vp) {
            const QString konto =
                MojModul::NzTekst(m_rsVrste->valueAt(p, m_rsVrste->field(QStringLiteral("Konto")).index()));
            // A kind without an account clears the column, so the account of a kind chosen earlier
            // does not stay in the line.
            m_rs->setValue(QStringLiteral("Konto"), konto.isEmpty() ? QVariant() : QVariant(konto));
            const QSignalBlocker b(txtStavke[bKonto]);
            txtStavke[bKonto]->setText(konto);
            return;
        }
}

// The check as a box is left, chosen by its Tag. On false the event filter brings the focus back,
// and OKButton_Click does not save. A text that passes is written into the row by upisiPolje at
// the end, so a refused account, partner or unit does not reach the row from here.
bool frmBlagajna1::txtStavke_Validate(int index)
{
    if (!m_fin || !m_rs)
        return true;
    const QString tag = txtStavke[index]->property("Tag").toString();
    const QString tekst = txtStavke[index]->text();
    if (tag == QLatin1String("Konto")) {
        if (tekst.trimmed().isEmpty())
            return false;
        if (tekst != m_fin->konto())
            m_fin->setKonto(tekst);
        prikaziKonto();
        Konto* k = m_fin->cKonto();
        if (!k || !k->KontoOk)
            return false;
        // The account takes no partner, so one entered under an earlier account is removed from
        // the box and from the row alike. prikaziKonto above has just set the state tested here.
        if (txtStavke[bPartner]->isReadOnly()) {
            txtStavke[bPartner]->clear();
            upisiPolje(bPartner);
            lblPartner->clear();
            cmdTrazi[1]->setEnabled(false);
        } else {
            cmdTrazi[1]->setEnabled(true);
        }
    } else if (tag == QLatin1String("Partner")) {
        if (desnoOdseci(tekst).isEmpty()) {
            lblPartner->clear();
        } else {
            if (tekst != m_fin->partner())
                m_fin->setPartner(tekst);
            // The lookup may settle on a code other than the typed one. An empty answer refuses
            // the entry; any other goes into the box first, so that upisiPolje stores the code
            // found and not the text typed.
            const QString p = m_fin->partner();
            if (p != tekst) {
                if (p.isEmpty())
                    return false;
                txtStavke[bPartner]->setText(p);
            }
            lblPartner->setText(m_fin->cPartner() ? m_fin->cPartner()->NazivPartnera() : QString());
        }
    } else if (tag == QLatin1String("RJ")) {
        m_fin->setRj(tekst);
        lblPJ[2]->setText(m_fin->RJNaziv);
        // A name beginning with "-!" is refused only when the option makes the unit obligatory;
        // otherwise the code is stored as typed.
        if (app::opcije().ObavezanUnosRj && m_fin->RJNaziv.startsWith(QLatin1String("-!"))) {
            beep();
            return false;
        }
    } else if (tag == QLatin1String("VP")) {
        // The code followed by a blank: "1" is not the start of "12 ...".
        const int i = SearchModule::TraziUListi(cboPromeneBlag, desnoOdseci(tekst) + u' ', -1, false);
        // The second test is needed because an empty box would search for a lone blank.
        if (i >= 0 && !desnoOdseci(tekst).isEmpty()) {
            cboPromeneBlag->setCurrentIndex(i);
            if (!upisiPolje(index))
                return false;
            // Called by hand, as setCurrentIndex does not send the activated signal. The account
            // follows at once here, while a choice made in the list itself sets it only when the
            // list is left.
            cboPromeneBlag_Click();
            kontoVrste(cboPromeneBlag->itemData(i).toInt());
            return true;
        }
        // A code not in the list leaves no kind selected but is still stored below if it is a
        // number: an unlisted 7 is written as vp 7 and the account stays as it was.
        cboPromeneBlag->setCurrentIndex(-1);
    }
    return upisiPolje(index);
}

// Carries the chosen kind into the row and its code box. The account is left alone, so moving
// through several kinds in the list does not replace it each time.
void frmBlagajna1::cboPromeneBlag_Click()
{
    if (cboPromeneBlag->currentIndex() < 0 || !naRedu())
        return;
    const int vp = cboPromeneBlag->currentData().toInt();
    m_rs->setValue(QStringLiteral("vp"), vp);
    const QSignalBlocker b(txtStavke[bVP]);
    txtStavke[bVP]->setText(QString::number(vp));
}

// Runs as the list loses the focus and takes the kind from the row, not from the list, so the
// account matches the vp that will be saved.
void frmBlagajna1::cboPromeneBlag_Validate()
{
    if (cboPromeneBlag->currentIndex() < 0 || !naRedu())
        return;
    kontoVrste(MojModul::NzCeo(m_rs->value(QStringLiteral("vp"))));
}

// ---- save, leave, copy, print ------------------------------------------------------------------------

bool frmBlagajna1::Sacuvaj()
{
    // Returns true when there is no row, and so nothing to save. On false the edit is still open,
    // and the callers must neither close the dialog nor go on to another row.
    if (!naRedu())
        return true;
    // The box that still has the focus has not been written by leaving it, so the boxes are gone
    // through once more; unchanged ones write nothing.
    for (int i = 0; i < 12; ++i)
        upisiPolje(i);
    // The journal's posting refuses a line with no account, and the journal
    // cannot give it one: it is refused here, where the box is.
    if (m_rs->editMode() != ado::EditMode::None
        && MojModul::NzTekst(m_rs->value(QStringLiteral("Konto"))).trimmed().isEmpty()) {
        MojModul::PrikaziPoruku(QStringLiteral("Upišite konto stavke (ili vrstu promene koja ga daje): stavka bez "
                                               "konta ne može da se proknjiži."),
                                MsgExclamation);
        txtStavke[bKonto]->setFocus();
        return false;
    }
    QString poruka;
    if (bl::SacuvajStavku(*m_rs, &poruka, m_predlozeniBroj)) {
        // The proposal belongs to one save only; a later change of the same voucher must not be
        // taken for a new one with a proposed number.
        m_predlozeniBroj = 0;
        // The number changed, or the save before it had stood after all.
        if (!poruka.isEmpty())
            MojModul::PrikaziPoruku(poruka, MsgInformation);
        return true;
    }
    MojModul::PrikaziPoruku(poruka, 0);
    txtStavke[bKonto]->setFocus();
    return false;
}

void frmBlagajna1::OKButton_Click()
{
    // Covers a save started while a box still has the focus and its check has not yet run; a
    // refused text keeps the dialog open.
    for (int i = 0; i < 12; ++i)
        if (txtStavke[i]->hasFocus() && !txtStavke_Validate(i))
            return;
    if (!Sacuvaj())
        return;
    zatvori();
}

void frmBlagajna1::CancelButton_Click()
{
    // Two steps: cancelUpdate drops the edit of the current row, and cancelBatch then drops
    // changes the set still holds as pending. Affect::All reaches the whole set and not just this
    // row.
    if (naRedu() && m_rs->editMode() != ado::EditMode::None) {
        if (!m_rs->cancelUpdate())
            m_rs->clearError();
        if (m_rs->pendingCount() > 0 && !m_rs->cancelBatch(ado::Affect::All))
            m_rs->clearError();
    }
    // Once the added row is gone, the cursor is put on the last existing line, which matters to a
    // caller whose own recordset is used here.
    if (m_nova && m_rs && m_rs->isOpen() && m_rs->recordCount() > 0)
        m_rs->moveLast();
    zatvori();
}

// Esc and the close button of the window arrive here in a QDialog, so they drop a pending edit
// just as the exit button does.
void frmBlagajna1::reject()
{
    CancelButton_Click();
}

// The result is Accepted after a cancel too, so it does not tell the caller whether anything was
// saved. A dialog not on screen is left alone.
void frmBlagajna1::zatvori()
{
    if (isVisible())
        done(QDialog::Accepted);
}

// Makes a new pending row from the current one. An edit is saved first, and if that fails no copy
// is made.
bool frmBlagajna1::Kopiraj()
{
    if (!naRedu() || !m_con)
        return false;
    if (m_rs->editMode() != ado::EditMode::None && !Sacuvaj())
        return false;
    // Worked out before addNew moves the cursor. On the last row the next number is its own plus
    // one, so 12 gives 13; from any other row the database is asked.
    const qint32 rb = m_rs->absolutePosition() == m_rs->recordCount()
                          ? MojModul::NzCeo(m_rs->value(QStringLiteral("RedBroj"))) + 1
                          : bl::SledeciRedBroj(*m_con, m_broj);
    // Limits the copy to columns of Blagajne itself, as the caller's set may carry others. If the
    // catalog lists none, the names are not filtered. The values are gathered now because after
    // addNew the current row is the new one.
    const QStringList kolone = db::catalogColumns(*m_con, QStringLiteral("Blagajne"));
    QList<QPair<QString, QVariant>> vrednosti;
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        const ado::Field f = m_rs->field(i);
        if (f.type() == kSirovo || (!kolone.isEmpty() && !kolone.contains(f.name(), Qt::CaseInsensitive)))
            continue;
        vrednosti << qMakePair(f.name(), m_rs->value(i));
    }
    m_nova = true;
    if (!m_rs->addNew()) {
        m_rs->clearError();
        return false;
    }
    // A column that refuses its value is passed over and the copying goes on.
    for (const auto& [ime, v] : vrednosti)
        if (!m_rs->setValue(ime, v))
            m_rs->clearError();
    // Must follow the loop, which has just put in the old voucher's values: the copy gets its own
    // line and voucher numbers and zero amounts, and keeps the rest, such as the account, partner,
    // text and date.
    m_rs->setValue(QStringLiteral("RedBroj"), rb);
    m_rs->setValue(QStringLiteral("Promena"), m_promena);
    m_predlozeniBroj = bl::SledeciBrojPromene(*m_con, m_promena);
    m_rs->setValue(QStringLiteral("BrojPromene"), m_predlozeniBroj);
    m_rs->setValue(QStringLiteral("Uplata"), QVariant::fromValue(Money()));
    m_rs->setValue(QStringLiteral("Isplata"), QVariant::fromValue(Money()));
    prikaziRed();
    return true;
}

// The boxes are written first so that a change not yet in the row starts an edit, which Kopiraj
// then saves before it copies.
void frmBlagajna1::cmdKopi_Click()
{
    for (int i = 0; i < 12; ++i)
        upisiPolje(i);
    Kopiraj();
    txtStavke[bRJ]->setFocus();
}

void frmBlagajna1::cmdPrint_Click()
{
    StampaUplatnica();
}

// Arguments that are empty or 0 leave the stored journal, desk and direction as they are; the
// others replace them for good. That lets an instance on which pripremi never ran print from its
// arguments alone.
void frmBlagajna1::StampaUplatnica(const QString& sBlag0, qint32 lDnev0, qint32 lBrojUpl0, int iPromena)
{
    if (!sBlag0.isEmpty())
        m_blagajna = sBlag0;
    if (lDnev0 != 0)
        m_dnevnik = lDnev0;
    if (iPromena != 0)
        m_promena = iPromena;
    const int odgovor =
        MojModul::PrikaziPoruku(QStringLiteral("Štampa jedne uplatnice/isplatnice ili Svih upl./ispl. u dnevniku"),
                                3, QStringLiteral("Blagajna"), QStringLiteral("Sve;Jedna"));
    // 7 stands for one voucher and 6 for the whole journal; any other answer ends without
    // printing.
    if (odgovor != 6 && odgovor != 7)
        return;
    const bool jedna = odgovor == 7;
    // The vouchers are read again through another recordset, so an open edit has to be saved first
    // to appear on paper.
    if (m_rs && naRedu() && m_rs->editMode() != ado::EditMode::None && !Sacuvaj())
        return;
    // The number passed in comes first, then that of the current row, and 0 when there is neither.
    const qint32 broj = lBrojUpl0 != 0 ? lBrojUpl0
                        : naRedu()     ? MojModul::NzCeo(m_rs->value(QStringLiteral("BrojPromene")))
                                       : 0;
    ado::Connection* con = veza();
    if (!con)
        return;
    auto rs = std::make_shared<ado::Recordset>();
    if (!bl::OtvoriUplatnice(*con, *rs, m_blagajna, m_dnevnik, jedna, broj, m_promena))
        return;
    bl::Stampa s;
    s.naslov = (m_promena == 1 ? QStringLiteral("Blagajnička uplatnica broj ")
                               : QStringLiteral("Blagajnička isplatnica broj "))
               + QString::number(broj);
    s.uslov = QStringLiteral("Blagajna (konto): ") + m_blagajna;
    // One voucher may consist of several lines. Voucher 15 with three rows takes
    // BlagajnaUplatnica1; with a single row, or when the whole journal is printed, it is
    // BlagajnaUplatnica. The row count is read here because rs is moved away just below.
    s.izvestaj = jedna && rs->recordCount() > 1 && broj != 0 ? QStringLiteral("BlagajnaUplatnica1")
                                                             : QStringLiteral("BlagajnaUplatnica");
    s.rs = std::move(rs);
    bl::stampaj(s);
}

// ---- pickers ------------------------------------------------------------------------------------------

void frmBlagajna1::cmdTrazi_Click(int index)
{
    // Reached from the buttons and from F6, F4 and *. The focus goes to the box first, so what is
    // picked is checked and written into the row when that box is left.
    switch (index) {
    case 0: {
        txtStavke[bKonto]->setFocus();
        Konto* k = cKonto();
        if (!k)
            k = napraviCKonto();
        if (k)
            k->KontniPlan();
        break;
    }
    case 1: {
        // F4 and * do not pass through the button, so its disabled state would not stop them; the
        // box itself tells whether the account takes a partner.
        if (txtStavke[bPartner]->isReadOnly())
            return;
        txtStavke[bPartner]->setFocus();
        master::Partner* p = master::cPartner();
        if (!p && m_fin)
            p = m_fin->cPartner();
        if (!p)
            return;
        p->Trazi(QString());
        // An empty code, as when nothing was picked, leaves the text in the box as it was.
        if (!p->partner().isEmpty())
            txtStavke[bPartner]->setText(p->partner());
        break;
    }
    case 2:
        txtStavke[bVP]->setFocus();
        // The browse window gets a bare pointer; the dialog goes on owning the recordset, which
        // must stay alive and open as long as that window uses it.
        if (m_rsVrste)
            app::otvoriFormu(QStringLiteral("frmBrows"),
                             {QVariant::fromValue<void*>(m_rsVrste.get()), QStringLiteral("Vrste promena za blagajnu")},
                             true);
        break;
    default:
        break;
    }
}

// ---- keys and focus ------------------------------------------------------------------------------------

bool frmBlagajna1::eventFilter(QObject* watched, QEvent* event)
{
    // Stays -1 when the event comes from the list of kinds, which shares the keys below but not
    // the focus handling of the boxes.
    int polje = -1;
    for (int i = 0; i < 12; ++i)
        if (watched == txtStavke[i])
            polje = i;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MojModul::PosaljiTab();
            // The key is swallowed, so neither the box nor the dialog's own handling of Enter sees
            // it.
            return true;
        case Qt::Key_PageDown:
            OKButton->setFocus();
            return true;
        case Qt::Key_F6:
            cmdTrazi_Click(0);
            return true;
        case Qt::Key_F4:
            cmdTrazi_Click(1);
            return true;
        default:
            break;
        }
        // Tested by text and not by key code, so the number pad and the main keys act alike. A "+"
        // therefore cannot be typed into any of the boxes, while "*" is an ordinary character
        // outside the account and partner boxes.
        const QString t = k->text();
        if (t == QLatin1String("+")) {
            cmdKopi_Click();
            return true;
        }
        if (t == QLatin1String("*") && (polje == bKonto || polje == bPartner)) {
            cmdTrazi_Click(polje == bKonto ? 0 : 1);
            return true;
        }
    } else if (polje >= 0 && event->type() == QEvent::FocusIn) {
        // After the click that brought the focus has placed the cursor, so
        // that what is typed replaces a proposed account instead of
        // following it.
        QLineEdit* e = txtStavke[polje];
        e->selectAll();
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    } else if (polje >= 0 && event->type() == QEvent::FocusOut && !m_uProveri) {
        // A check can move the focus or open a window, which sends another FocusOut; the flag
        // keeps that one from starting a second check inside the first.
        m_uProveri = true;
        const bool prima = txtStavke_Validate(polje);
        m_uProveri = false;
        if (!prima) {
            QLineEdit* e = txtStavke[polje];
            // Queued, because during FocusOut the focus is still on its way to another control;
            // set right here it could be taken away again. With the box as the context, the call
            // is dropped if the box is destroyed first.
            QMetaObject::invokeMethod(e, [e] { e->setFocus(); }, Qt::QueuedConnection);
        }
    } else if (watched == cboPromeneBlag && event->type() == QEvent::FocusOut) {
        cboPromeneBlag_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vrk::ledger
