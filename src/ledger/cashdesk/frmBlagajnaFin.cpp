/*
 * Takes an order's type, number and date and hands them, with a cash journal or an e-bank
 * statement, to the posting functions of KnjizenjeBlagajne. A loading step fills the boxes and
 * creates the Promene object that proposes order numbers; leaving a box then checks it and may
 * propose a new number. The flag m_izvod, set first by either loading step, picks the settings
 * key, the default type, the source rows and the posting. A journal is read through the caller's
 * recordset, a statement through clones of the caller's sets. The dialog closes as accepted only
 * when a posting reports Proknjizeno.
 */
#include "ledger/cashdesk/frmBlagajnaFin.h"

#include "core/registry/Forme.h"
#include "core/settings/IniVrednost.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/SirinaTeksta.h"
#include "db/Vrednosti.h"
#include "ledger/cashdesk/KnjizenjeBlagajne.h"
#include "master/doctypes/Promene.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <optional>

namespace vrk::ledger {

namespace bl = blagajna;

namespace {

// Yields an invalid QVariant past the end of the list, so a form opened with fewer arguments gets
// a null recordset or an empty type.
QVariant arg(const QVariantList& a, int i)
{
    return i < a.size() ? a[i] : QVariant();
}

// The caller must have stored the ado::Recordset pointer as void*; a variant that holds nothing
// gives null, which the loading steps check for.
ado::Recordset* rs(const QVariant& v)
{
    return static_cast<ado::Recordset*>(v.value<void*>());
}

bool naRedu(const ado::Recordset* r)
{
    return r && r->isOpen() && !r->bof() && !r->eof();
}

// Surrounding blanks are allowed and the decimal sign is a point: " 20 " and "20.5" pass, while
// "20,5", "abc" and an empty text do not.
bool jeBroj(const QString& t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// An empty box gives no date without asking the reader, so callers choose their own fallback:
// today for a proposal, an invalid QDate for a posting.
std::optional<QDate> datumIzPolja(const QString& t)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return MojModul::ProcitajUnetiDatum(t);
}

} // namespace

// Builds only the controls; the boxes stay empty until Ucitaj or UcitajIzvod fills them.
frmBlagajnaFin::frmBlagajnaFin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBlagajnaFin"));
    setModal(true);
    setWindowTitle(QStringLiteral("Knjiženje dnevnika blagajne u finansijsko"));
    napravi();
}

// Defined here because the unique_ptr members need the complete Recordset and Promene types, which
// the header only declares.
frmBlagajnaFin::~frmBlagajnaFin() = default;

void frmBlagajnaFin::registruj()
{
    // Two arguments: a journal (the journal window's posting button); a
    // third, the order type, even empty: a statement of the e-bank window.
    const auto otvori = [](const QVariantList& a, bool, bool izvod) {
        frmBlagajnaFin d(QApplication::activeWindow());
        if (izvod)
            d.PrikazIzvod(rs(arg(a, 0)), rs(arg(a, 1)), arg(a, 2).toString());
        else
            d.Prikaz(rs(arg(a, 0)), rs(arg(a, 1)));
        // Reports ok whether the user posted or cancelled; the outcome itself is held in
        // proknjizeno().
        return app::Ishod::ok();
    };
    app::registrujFormu(QStringLiteral("frmBlagajnaFin"),
                        [otvori](const QVariantList& a, bool m) { return otvori(a, m, a.size() >= 3); });
    app::registrujFormu(QStringLiteral("frmBlagajnaFin.PrikazIzvod"),
                        [otvori](const QVariantList& a, bool m) { return otvori(a, m, true); });
}

// The labels, boxes and buttons are children of the dialog, which deletes them, so the members are
// plain pointers. The index in m_text1 (0 type, 1 number, 2 date) is the one Text1_Validate
// switches on.
void frmBlagajnaFin::napravi()
{
    const char* natpisi[] = {"Vrsta naloga:", "Broj naloga:", "Datum naloga:"};
    auto* mreza = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        t->installEventFilter(this);
        m_text1[size_t(i)] = t;
        auto* l = new QLabel(QString::fromUtf8(natpisi[i]), this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        l->setBuddy(t);
        mreza->addWidget(l, i, 0);
        mreza->addWidget(t, i, 1);
    }
    m_lblZadnjNalog = new QLabel(QStringLiteral("."), this);
    m_lblZadnjNalog->setObjectName(QStringLiteral("lblZadnjNalog"));
    QFont f = m_lblZadnjNalog->font();
    f.setBold(true);
    m_lblZadnjNalog->setFont(f);
    mreza->addWidget(m_lblZadnjNalog, 0, 2);

    m_ok = new QPushButton(QStringLiteral("Knjiži"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel = new QPushButton(QStringLiteral("Odustani"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter moves along the tab order, so no button takes it.
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->installEventFilter(this);
    }
    connect(m_ok, &QPushButton::clicked, this, &frmBlagajnaFin::OKButton_Click);
    connect(m_cancel, &QPushButton::clicked, this, &frmBlagajnaFin::CancelButton_Click);

    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(m_ok);
    dugmad->addWidget(m_cancel);
    auto* v = new QVBoxLayout(this);
    v->addLayout(mreza);
    v->addLayout(dugmad);
    // This order is also the path of the Enter key, since eventFilter moves on with
    // focusNextChild.
    setTabOrder(m_text1[0], m_text1[1]);
    setTabOrder(m_text1[1], m_text1[2]);
    setTabOrder(m_text1[2], m_ok);
    setTabOrder(m_ok, m_cancel);
}

// Each mode has its own key, so posting a statement does not change the type proposed for
// journals.
QString frmBlagajnaFin::kljucVrste() const
{
    return m_izvod ? QStringLiteral("VrstaNalogaIzvod") : QStringLiteral("VrstaNalogaBL");
}

QString frmBlagajnaFin::podrazumevanaVrsta() const
{
    return m_izvod ? QStringLiteral("10") : QStringLiteral("20");
}

// ---------------------------------------------------------------- opening

void frmBlagajnaFin::ucitajFormu()
{
    // The journal's starting date or the statement's date becomes the order's date; a missing row
    // or an invalid date falls back to today.
    const ado::Recordset* z = m_izvod ? m_kopija0.get() : m_rsBl0;
    const QString kolona = m_izvod ? QStringLiteral("Datum") : QStringLiteral("OdDatuma");
    m_datum = naRedu(z) ? MojModul::NzDatum(z->value(kolona)) : QDate();
    if (!m_datum.isValid())
        m_datum = QDate::currentDate();
    m_vrsta = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"), kljucVrste(), podrazumevanaVrsta());
    // Covers a key that is present but holds nothing, for which the default passed above may not
    // be used.
    if (m_vrsta.isEmpty())
        m_vrsta = podrazumevanaVrsta();
    m_text1[0]->setText(m_vrsta);
    // A first number from type and date: type 20 on 1 March 2024 gives 200301. A statement gets
    // its number later, in UcitajIzvod, because that needs the Promene object.
    if (!m_izvod)
        m_text1[1]->setText(m_vrsta + m_datum.toString(QStringLiteral("MMdd")));
    m_text1[2]->setText(MojModul::FormatDatum(m_datum));
    // A number longer than the order tables hold would be refused by the
    // server and kept whole by the embedded database.
    if (ado::Connection* con = db::runState().conBaza) {
        const int sirina = db::sirinaTeksta(*con, m_izvod ? QStringLiteral("NalogBr") : QStringLiteral("tPrometBr"),
                                            QStringLiteral("Nalog"));
        // The limit also cuts numbers set later by code, as QLineEdit applies it to setText too. A
        // width of zero or less leaves the box as it is.
        if (sirina > 0)
            m_text1[1]->setMaxLength(sirina);
    }
}

void frmBlagajnaFin::Ucitaj(ado::Recordset* rsBl0, ado::Recordset* rsBl1)
{
    m_izvod = false;
    m_rsBl0 = rsBl0;
    m_rsBl1 = rsBl1;
    if (naRedu(rsBl0)) {
        m_broj = MojModul::NzCeo(rsBl0->value(QStringLiteral("Broj")));
        m_dnevnik = MojModul::NzCeo(rsBl0->value(QStringLiteral("Dnevnik")));
    }
    // Must come before Promene is set up, as it fills m_vrsta and m_datum.
    ucitajFormu();
    m_promene = std::make_unique<master::Promene>();
    m_promene->setPromenaFin(bl::celaVrsta(m_vrsta, 0));
    // When Promene does not accept the type, the number by type and date from ucitajFormu stays in
    // the box.
    if (m_promene->PromenaOK()) {
        m_promene->setDokument(QString::number(m_dnevnik));
        m_promene->setDatumNaloga(m_datum);
        if (m_promene->setVrstaNaloga(qint16(bl::celaVrsta(m_vrsta, 0))))
            m_text1[1]->setText(m_promene->BrojNaloga());
    }
    // Runs last, because it judges the number now standing in the box.
    predloziBrojDnevnika();
    setWindowTitle(QStringLiteral("Knjiženje dnevnika blagajne"));
}

// Blocks until the dialog closes, so both recordsets must live that long; the dialog borrows them
// and does not own them.
void frmBlagajnaFin::Prikaz(ado::Recordset* rsBl0, ado::Recordset* rsBl1)
{
    Ucitaj(rsBl0, rsBl1);
    exec();
    m_promene.reset();
}

bool frmBlagajnaFin::UcitajIzvod(ado::Recordset* rsBl0, ado::Recordset* rsBl1, const QString& sVrstaIzvoda)
{
    m_izvod = true;
    m_rsBl0 = rsBl0;
    m_rsBl1 = rsBl1;
    // Copies over the caller's rows: moving through them leaves the
    // caller's sets where they stand.
    m_kopija0 = rsBl0 && rsBl0->isOpen() ? rsBl0->clone() : nullptr;
    m_kopija1 = rsBl1 && rsBl1->isOpen() ? rsBl1->clone() : nullptr;
    if (m_kopija0)
        m_kopija0->moveFirst();
    if (!naRedu(m_kopija0.get())) {
        showMessage(QStringLiteral("Nemoguće knjiženje, izvod nije dobro otvoren"), MsgOkOnly);
        return false;
    }
    if (m_kopija1)
        m_kopija1->moveFirst();
    m_brojIzvoda = MojModul::NzCeo(m_kopija0->value(QStringLiteral("Izvod")));
    ucitajFormu();
    // Must follow ucitajFormu, which would overwrite the type with the one from the settings.
    if (!sVrstaIzvoda.isEmpty()) {
        m_vrsta = sVrstaIzvoda;
        m_text1[0]->setText(m_vrsta);
    }
    m_promene = std::make_unique<master::Promene>();
    m_promene->setPromenaFin(bl::celaVrsta(m_vrsta, 0));
    m_text1[1]->setText(bl::brojNalogaIzvoda(m_promene->Prefiks(), m_promene->duzina(), m_brojIzvoda));
    setWindowTitle(QStringLiteral("Knjiženje Izvoda iz E-banke"));
    return true;
}

void frmBlagajnaFin::PrikazIzvod(ado::Recordset* rsBl0, ado::Recordset* rsBl1, const QString& sVrstaIzvoda)
{
    if (!UcitajIzvod(rsBl0, rsBl1, sVrstaIzvoda))
        return;
    exec();
    m_promene.reset();
    // The clones serve one showing only; they are still needed while exec runs, since KnjiziIzvod
    // reads from them.
    m_kopija0.reset();
    m_kopija1.reset();
}

// Leaves a number typed by hand or built in another way alone. For type 20 on 1 March 2024 only
// 200301 is looked up; if another journal is already in that order, the number by journal replaces
// it and the label names the journal found.
void frmBlagajnaFin::predloziBrojDnevnika()
{
    if (m_izvod)
        return;
    ado::Connection* con = db::runState().conBaza;
    const QString n = m_text1[1]->text();
    const QDate d = datumIzPolja(m_text1[2]->text()).value_or(QDate());
    // Only the number by date is shared by the journals of one day.
    if (!con || !d.isValid() || n != m_vrsta.trimmed() + d.toString(QStringLiteral("MMdd")))
        return;
    const qint32 drugi = bl::drugiDnevnikUNalogu(*con, n, m_dnevnik);
    if (drugi == 0)
        return;
    m_text1[1]->setText(bl::brojNalogaPoDnevniku(bl::celaVrsta(m_vrsta, 0), m_dnevnik));
    m_lblZadnjNalog->setText(QStringLiteral("Nalog %1 već sadrži dnevnik br.%2").arg(n).arg(drugi));
}

// ---------------------------------------------------------------- fields

void frmBlagajnaFin::PrikaziZadnjiNalog(const QString& vrsta)
{
    m_lblZadnjNalog->clear();
    ado::Connection* con = db::runState().conBaza;
    if (!con)
        return;
    // Cleared first, so that an error found after the query belongs to this query.
    con->clearErrors();
    const QVariant max =
        con->scalar(QStringLiteral("SELECT MAX(Nalog) FROM PrometBr WHERE Vrsta = ?"), {bl::celaVrsta(vrsta, 0)});
    if (!con->errors().isEmpty()) {
        con->clearErrors();
        return;
    }
    // With no order of this type MAX gives null and the label stays empty.
    if (max.isValid() && !max.isNull())
        m_lblZadnjNalog->setText(max.toString());
    // The prefix and length come from the type, so a statement's number has to be rebuilt when the
    // type changes.
    if (m_izvod && m_promene) {
        m_promene->setPromenaFin(bl::celaVrsta(vrsta, 0));
        m_text1[1]->setText(bl::brojNalogaIzvoda(m_promene->Prefiks(), m_promene->duzina(), m_brojIzvoda));
    }
}

bool frmBlagajnaFin::Text1_Validate(int index)
{
    QLineEdit* t = m_text1[size_t(index)];
    const QString tekst = t->text();
    switch (index) {
    case 0:
        if (tekst.trimmed().isEmpty())
            return false;
        if (!jeBroj(tekst)) {
            // Puts the default back but keeps the focus, so the user sees the replacement before
            // moving on; m_vrsta still holds the earlier type.
            t->setText(podrazumevanaVrsta());
            return false;
        }
        m_vrsta = tekst;
        if (!m_izvod && m_promene) {
            const auto d = datumIzPolja(m_text1[2]->text());
            // The date goes in before the type, as in Ucitaj, and the number is read only after
            // setVrstaNaloga has succeeded.
            m_promene->setDatumNaloga(d ? *d : QDate::currentDate());
            if (m_promene->setVrstaNaloga(qint16(bl::celaVrsta(tekst, 0))))
                m_text1[1]->setText(m_promene->BrojNaloga());
        }
        // Comes before predloziBrojDnevnika, because it clears the label in which that method may
        // leave its message.
        PrikaziZadnjiNalog(tekst);
        predloziBrojDnevnika();
        return true;
    case 1:
        return !tekst.isEmpty();
    case 2: {
        if (tekst.trimmed().isEmpty())
            return false;
        const auto d = datumIzPolja(tekst);
        if (!d) {
            t->clear();
            return true;
        }
        t->setText(MojModul::FormatDatum(*d));
        if (m_promene) {
            m_promene->setDatumNaloga(*d);
            // The type is set again after the new date, so that BrojNaloga is asked for with both
            // in place. A statement keeps its number, which rests on the statement and not on the
            // date.
            const bool ok = m_promene->setVrstaNaloga(qint16(bl::celaVrsta(m_vrsta, 0)));
            if (!m_izvod && ok) {
                m_text1[1]->setText(m_promene->BrojNaloga());
                predloziBrojDnevnika();
            }
        }
        return true;
    }
    default:
        return true;
    }
}

bool frmBlagajnaFin::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taking the event here keeps Enter from QDialog and from the buttons: on a button it
            // moves the focus and does not press it.
            focusNextChild();
            return true;
        }
    }
    auto* polje = qobject_cast<QLineEdit*>(o);
    const auto it = std::find(m_text1.begin(), m_text1.end(), polje);
    if (!polje || it == m_text1.end())
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        // After the click that brought the focus has placed the cursor.
        QTimer::singleShot(0, polje, [polje] { polje->selectAll(); });
    } else if (e->type() == QEvent::FocusOut && !m_proveraUToku) {
        // Checked while the focus moves within the dialog, not on the way
        // to "Odustani".
        QWidget* novi = QApplication::focusWidget();
        // Qt has already moved focusWidget to the new control here. It is null or outside the
        // dialog when another window takes over, and then nothing is checked.
        const bool uDijalogu = novi && novi != m_cancel && isAncestorOf(novi);
        if (uDijalogu && !Text1_Validate(int(it - m_text1.begin()))) {
            // Giving the focus back makes the newly entered box lose it. Without the flag that box
            // would be checked as well, and two refusing boxes could pull the focus back and
            // forth.
            m_proveraUToku = true;
            polje->setFocus(Qt::OtherFocusReason);
            m_proveraUToku = false;
        }
    }
    return QDialog::eventFilter(o, e);
}

// ---------------------------------------------------------------- buttons

void frmBlagajnaFin::OKButton_Click()
{
    // The type pressed last becomes the next opening's default, whatever
    // the posting comes to.
    MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Konta"), kljucVrste(), m_text1[0]->text());
    if (m_izvod)
        KnjiziIzvod();
    else
        KnjiziDnevnik();
}

void frmBlagajnaFin::CancelButton_Click()
{
    reject();
}

void frmBlagajnaFin::KnjiziDnevnik()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || !naRedu(m_rsBl0))
        return;
    bl::NalogKnjizenja n;
    n.nalog = m_text1[1]->text();
    n.datum = datumIzPolja(m_text1[2]->text()).value_or(QDate());
    n.vrsta = m_text1[0]->text();
    // The journal standing in the window, as it is stored: the window's row
    // may hold what it showed before its sums were stored last (a row being
    // edited is not read again), and the order's cash lines must be the
    // sums of the vouchers the posting reads from the database.
    const qint32 broj = MojModul::NzCeo(m_rsBl0->value(QStringLiteral("Broj")));
    const std::optional<bl::ZaglavljeDnevnika> z = bl::procitajZaglavljeDnevnika(*con, broj);
    // No header means either that the row is not stored or that reading failed; in the second case
    // the database's error text is added to the message.
    if (!z) {
        const QString razlog = con->errors().isEmpty() ? QString() : QStringLiteral("\n") + con->lastErrorText();
        con->clearErrors();
        showMessage(QStringLiteral("Dnevnik br. %1 nije upisan u bazu; prvo ga upišite, pa ga knjižite.")
                            .arg(MojModul::NzCeo(m_rsBl0->value(QStringLiteral("Dnevnik"))))
                        + razlog,
                    MsgExclamation, QStringLiteral("Blagajna"));
        return;
    }
    // Any other outcome leaves the dialog open with its entries, so the user can change them and
    // press again.
    if (bl::KnjiziDnevnik(*con, n, *z) == bl::IshodKnjizenja::Proknjizeno) {
        m_proknjizeno = true;
        accept();
    }
}

void frmBlagajnaFin::KnjiziIzvod()
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || !naRedu(m_kopija0.get()))
        return;
    bl::NalogKnjizenja n;
    n.nalog = m_text1[1]->text();
    n.datum = datumIzPolja(m_text1[2]->text()).value_or(QDate());
    n.vrsta = m_text1[0]->text();
    bl::ZaglavljeIzvoda z;
    z.konto = MojModul::NzTekst(m_kopija0->value(QStringLiteral("Konto")));
    z.izvod = m_brojIzvoda;
    z.datum = MojModul::NzDatum(m_kopija0->value(QStringLiteral("Datum")));
    z.prometUplata = MojModul::NzIznos(m_kopija0->value(QStringLiteral("PrometUplata")));
    z.prometIsplata = MojModul::NzIznos(m_kopija0->value(QStringLiteral("PrometIsplata")));
    QList<bl::StavkaIzvoda> stavke;
    // Without an open line set the posting is still called, with an empty list.
    if (m_kopija1 && m_kopija1->isOpen()) {
        for (m_kopija1->moveFirst(); !m_kopija1->eof(); m_kopija1->moveNext()) {
            bl::StavkaIzvoda s;
            s.konto = MojModul::NzTekst(m_kopija1->value(QStringLiteral("Konto")));
            s.partner = MojModul::NzTekst(m_kopija1->value(QStringLiteral("Partner")));
            s.dokument = m_kopija1->value(QStringLiteral("Dokument"));
            s.opis = m_kopija1->value(QStringLiteral("Opis"));
            s.datum = MojModul::NzDatum(m_kopija1->value(QStringLiteral("Datum")));
            s.uplata = MojModul::NzIznos(m_kopija1->value(QStringLiteral("Uplata")));
            s.isplata = MojModul::NzIznos(m_kopija1->value(QStringLiteral("Isplata")));
            stavke << s;
        }
        // Puts the clone back on its first row after the loop has run it to the end.
        m_kopija1->moveFirst();
    }
    if (bl::KnjiziIzvod(*con, n, z, stavke) == bl::IshodKnjizenja::Proknjizeno) {
        m_proknjizeno = true;
        accept();
    }
}

} // namespace vrk::ledger
