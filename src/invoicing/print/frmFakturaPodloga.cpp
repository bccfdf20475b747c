/*
 * Edits one row of the set-up table through a modal dialog whose boxes write straight into the
 * recordset: typing goes through upisi into the pending edit, which reaches the table on a
 * language switch or on the confirming button. otvori obtains the recordset, povezi then sets the
 * box lengths and prikaziRed fills the boxes. Both walk the two column maps that napraviKontrole
 * fills while it builds the boxes. m_puni is raised while code changes the boxes, so that this is
 * not taken for typing. A null m_rs means nothing is bound, and the handlers then leave the data
 * alone.
 */
#include "invoicing/print/frmFakturaPodloga.h"
#include "db/ErrorReport.h"

#include "core/registry/Forme.h"
#include "db/RunState.h"
#include "invoicing/engine/Faktura.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/widgets/FormKeys.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QIntValidator>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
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

// Shown when the table or its first row cannot be had even after the engine was asked to make it.
const QString kNePostoje = QStringLiteral("Podaci za podešavanje fakture ne postoje");
const QString kSavetIzvestaja = QStringLiteral("Naziv izveštaja koji odredjuje oblik fakture");

// Tells a missing table from any other refusal by the state of the first error; 42S02 is the ODBC
// state for a table not found. The connection must hold at least one error, which otvori tests
// before it calls this.
bool nemaTabele(const ado::Connection& c)
{
    const QString s = c.errors().first().sqlState;
    return s == QLatin1String("42S02") || s == QLatin1String("3078");
}

} // namespace

frmFakturaPodloga::frmFakturaPodloga(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Podešavanje faktura"));
    setModal(true);
    napraviKontrole();
    // Enter moves on as Tab does; the buttons keep theirs.
    installFormKeyHandler(this, [](QWidget* kontrola, QKeyEvent* e) {
        // Key_Return is the main key and Key_Enter the one on the numeric pad; both have to be
        // named to behave alike.
        if (e->type() != QEvent::KeyPress || (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            || qobject_cast<QPushButton*>(kontrola))
            return false;
        MojModul::PosaljiTab();
        return true;
    });
}

frmFakturaPodloga::~frmFakturaPodloga() = default;

// Builds the boxes and enters each in m_polja and m_kolone under the same lower-case key. A column
// whose box is not made through the two lambdas below is neither filled by prikaziRed nor written
// by upisi.
void frmFakturaPodloga::napraviKontrole()
{
    auto* glavni = new QVBoxLayout(this);
    auto tekst = [this](const QString& kolona) {
        auto* e = new QLineEdit(this);
        // The lower-case key lets polje() find a box whatever the case asked for: cPorez1 and
        // cporez1 lead to the same one. m_kolone keeps the spelling given here for use with the
        // recordset.
        m_polja.insert(kolona.toLower(), e);
        m_kolone.insert(kolona.toLower(), kolona);
        // textEdited comes only from the user's typing, not from setText, so a line box needs no
        // guard while prikaziRed fills it.
        connect(e, &QLineEdit::textEdited, this, [this, kolona](const QString& t) { upisi(kolona, t); });
        return e;
    };
    auto viseRedova = [this](const QString& kolona) {
        auto* e = new QPlainTextEdit(this);
        // Tab leaves the box instead of being typed into it, so the keyboard path through the
        // dialog goes on.
        e->setTabChangesFocus(true);
        e->setMaximumHeight(60);
        m_polja.insert(kolona.toLower(), e);
        m_kolone.insert(kolona.toLower(), kolona);
        // textChanged also fires for setPlainText, unlike textEdited of a line box. Without the
        // m_puni test, filling the box would write the value back and start an edit nobody made.
        connect(e, &QPlainTextEdit::textChanged, this, [this, e, kolona] {
            if (m_puni)
                return;
            // A multi-line box keeps to its column's size as a line box does.
            const int duzina = e->property("duzina").toInt();
            // The property is set by povezi. Where it was not set it reads as 0, which means no
            // limit.
            QString t = e->toPlainText();
            if (duzina > 0 && t.size() > duzina) {
                t.truncate(duzina);
                // setPlainText raises textChanged again, so the flag stops this handler from
                // entering itself. It must be down again before upisi below, which ignores calls
                // while it is up and would lose the cut text.
                m_puni = true;
                e->setPlainText(t);
                // Replacing the text puts the cursor at the start; moving it to the end lets
                // typing go on there.
                e->moveCursor(QTextCursor::End);
                m_puni = false;
            }
            upisi(kolona, t);
        });
        return e;
    };

    glavni->addWidget(new QLabel(QStringLiteral("Tekst pre stavki fakture"), this));
    glavni->addWidget(viseRedova(QStringLiteral("TekstPre")));

    auto* okvir = new QGroupBox(QStringLiteral("Konstantni tekstovi za potrebna polja"), this);
    auto* g = new QGridLayout(okvir);
    // The first string is the label on screen, the second the column the box is bound to.
    const QList<std::pair<const char*, const char*>> potpisi = {
        {"Potpisi Levo", "Potpis1"}, {"Potpisi Sredina", "Potpis2"}, {"Potpisi Desno", "Potpis3"}};
    for (int i = 0; i < potpisi.size(); ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(potpisi[i].first), okvir), i, 0);
        g->addWidget(tekst(QString::fromLatin1(potpisi[i].second)), i, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Zbirevi"), okvir), 0, 2, 1, 2);
    const QList<std::pair<const char*, const char*>> zbirevi = {
        {"Ukupno", "cUkupno"}, {"- Rabat", "cRabat"}, {"+ Porez", "cporez1"}, {"SVEGA", "cSvega"}};
    // Row 0 of these two grid columns holds the group's heading, so the lines start at i + 1.
    for (int i = 0; i < zbirevi.size(); ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(zbirevi[i].first), okvir), i + 1, 2);
        g->addWidget(tekst(QString::fromLatin1(zbirevi[i].second)), i + 1, 3);
    }
    glavni->addWidget(okvir);

    glavni->addWidget(new QLabel(QStringLiteral("Tekst na dnu fakture fiksni"), this));
    glavni->addWidget(viseRedova(QStringLiteral("TekstPosle")));
    glavni->addWidget(new QLabel(QStringLiteral("Instrukcija za plaćanje iz inostranstva:"), this));
    glavni->addWidget(viseRedova(QStringLiteral("Instrukcija")));

    auto* tipovi = new QGridLayout;
    tipovi->addWidget(new QLabel(QStringLiteral("Tekst za različite tipove faktura"), this), 0, 0, 1, 2);
    const QList<std::pair<const char*, const char*>> tekstovi = {
        {"za robu SA porezom", "TekstVPsaPP"}, {"za usluge", "TekstUsluge"}, {"za robu iz Maloprodaje", "TekstMP"},
        {"Način otpreme", "nacinotpreme"}};
    for (int i = 0; i < tekstovi.size(); ++i) {
        tipovi->addWidget(new QLabel(QString::fromUtf8(tekstovi[i].first), this), i + 1, 0);
        tipovi->addWidget(tekst(QString::fromLatin1(tekstovi[i].second)), i + 1, 1);
    }
    glavni->addLayout(tipovi);

    m_english = new QPushButton(QStringLiteral("English"), this);
    m_english->setToolTip(QStringLiteral("Tekstovi na engleskom"));
    // A push button in a dialog is an auto-default one unless told otherwise, and Enter could then
    // press it.
    m_english->setAutoDefault(false);
    connect(m_english, &QPushButton::clicked, this, &frmFakturaPodloga::cmdEnglish_Click);
    glavni->addWidget(m_english, 0, Qt::AlignLeft);

    auto* dno = new QGridLayout;
    const QList<std::pair<const char*, const char*>> izvestaji = {
        {"Fakture VP", "Report"}, {"Fakture MP", "ReportMP"}, {"Fakture Usluge", "ReportUsluge"},
        {"Broj primeraka:", "kopija"}};
    for (int i = 0; i < izvestaji.size(); ++i) {
        auto* l = new QLabel(QString::fromUtf8(izvestaji[i].first), this);
        QLineEdit* e = tekst(QString::fromLatin1(izvestaji[i].second));
        l->setToolTip(kSavetIzvestaja);
        e->setToolTip(kSavetIzvestaja);
        dno->addWidget(l, 0, i);
        dno->addWidget(e, 1, i);
        if (i == 3) {
            // The number of copies takes whole numbers from 0 to 32767, the top of a signed 16-bit
            // value. The continue skips the check below, so this box may be left empty, which
            // upisi writes as null.
            e->setValidator(new QIntValidator(0, 32767, e));
            continue;
        }
        // A layout name is needed to print: an emptied box keeps the focus.
        connect(LeaveCheck::of(e), &LeaveCheck::validate, this, [this, e](bool* cancel) {
            // With no recordset there is nothing to protect, so an empty box may then be left;
            // otherwise a dialog opened with nothing bound would hold the focus in it.
            if (m_rs && e->text().trimmed().isEmpty())
                *cancel = true;
        });
    }
    m_odustani = new QPushButton(QStringLiteral("&Odustani"), this);
    m_uRedu = new QPushButton(QStringLiteral("&U redu"), this);
    for (QPushButton* b : {m_odustani, m_uRedu}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setAutoDefault(false);
    }
    connect(m_odustani, &QPushButton::clicked, this, &frmFakturaPodloga::cmdOdustani_Click);
    connect(m_uRedu, &QPushButton::clicked, this, &frmFakturaPodloga::cmdURedu_Click);
    dno->addWidget(m_odustani, 1, 4);
    dno->addWidget(m_uRedu, 1, 5);
    glavni->addLayout(dno);
}

// Tries at most twice. A missing table or an empty one on the first pass makes the engine load its
// options, and the second pass opens the table again. A refusal of another kind still returns
// true, with m_rs null and the boxes unbound.
bool frmFakturaPodloga::otvori()
{
    ado::Connection* c = db::runState().conBaza;
    if (!c || !c->ensureOpen()) {
        MojModul::PrikaziPoruku(kNePostoje);
        return false;
    }
    // The engine makes a missing table or first row once; a second miss ends it.
    for (int pokusaj = 0;; ++pokusaj) {
        c->clearErrors();
        auto rs = std::make_unique<ado::Recordset>();
        const bool ok = rs->openTable(QStringLiteral("setupf"), *c, ado::LockType::Optimistic);
        if (ok && rs->recordCount() > 0) {
            // Sorting by IDSetup makes the lowest number the row shown first.
            rs->setSort(QStringLiteral("IDSetup"));
            m_rs = std::move(rs);
            break;
        }
        if (!ok && !c->errors().isEmpty() && !nemaTabele(*c)) {
            // Any other refusal: the dialog opens with nothing bound.
            c->clearErrors();
            // m_rs stays null here, so povezi returns at once and upisi drops whatever is typed.
            break;
        }
        // Ends the loop when the open failed without an error to judge by, or when the engine has
        // already had its one chance.
        if ((!ok && c->errors().isEmpty()) || pokusaj > 0) {
            c->clearErrors();
            MojModul::PrikaziPoruku(kNePostoje);
            return false;
        }
        // A temporary engine object is enough: only the effect on the table is wanted, not the
        // options it loads.
        Faktura f;
        f.UcitajOpcije();
    }
    povezi();
    return true;
}

void frmFakturaPodloga::Prikaz()
{
    if (otvori())
        exec();
}

// Gives each box the size of its text column, so that typing cannot exceed what the column holds.
// Columns that are absent, not text, or of the long text type get no limit.
void frmFakturaPodloga::povezi()
{
    if (!m_rs)
        return;
    for (auto it = m_polja.cbegin(); it != m_polja.cend(); ++it) {
        const ado::Field polje = m_rs->field(m_kolone.value(it.key()));
        if (!polje.isValid() || !ado::isTextDataType(polje.type()) || polje.type() == int(ado::DataType::LongVarWChar))
            continue;
        // A line box enforces the limit itself. A multi-line box has no such setting, so the size
        // is left on it as a property for its change handler.
        if (auto* e = qobject_cast<QLineEdit*>(it.value()); e && polje.definedSize() > 0)
            e->setMaxLength(polje.definedSize());
        else if (polje.definedSize() > 0)
            it.value()->setProperty("duzina", polje.definedSize());
    }
    prikaziRed();
}

// Fills the boxes from the current row. With no row to stand on, it empties them, so that texts of
// the row left before do not stay on screen.
void frmFakturaPodloga::prikaziRed()
{
    m_puni = true;
    const bool red = m_rs && !m_rs->bof() && !m_rs->eof();
    for (auto it = m_polja.cbegin(); it != m_polja.cend(); ++it) {
        QString t;
        if (red) {
            const QVariant v = m_rs->value(m_kolone.value(it.key()));
            t = v.isNull() ? QString() : v.toString();
        }
        if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            e->setText(t);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(it.value()))
            p->setPlainText(t);
    }
    m_puni = false;
}

// Puts one box's text into the pending edit of the current row; nothing is saved here. Calls made
// while the boxes are being filled, without a row, or for a column the table lacks are ignored.
void frmFakturaPodloga::upisi(const QString& kolona, const QString& tekst)
{
    if (m_puni || !m_rs || m_rs->bof() || m_rs->eof())
        return;
    if (!m_rs->field(kolona).isValid())
        return;
    // An emptied box is stored as null, not as an empty string.
    m_rs->setValue(kolona, tekst.isEmpty() ? QVariant() : QVariant(tekst));
}

// Switches between row 1 and row 2 of the table. The button's caption is the only record of which
// one is shown: Maternji means the English row is on screen and the next click goes back. A change
// to that caption has to be made in the test below as well.
void frmFakturaPodloga::cmdEnglish_Click()
{
    if (!m_rs)
        return;
    // The pending edit belongs to the row being left, so it is saved before the filter moves the
    // recordset elsewhere.
    if (m_rs->editMode() != ado::EditMode::None)
        if (!m_rs->update())
            MojModul::PrijaviGresku(QStringLiteral("frmFakturaPodloga"), m_rs->lastError().number, m_rs->lastError().description, true, true);
    m_rs->clearFilter();
    if (m_english->text() == QLatin1String("Maternji")) {
        m_rs->setFilter(QStringLiteral("IDSetup = 1"));
        m_english->setText(QStringLiteral("Engleski"));
        prikaziRed();
        return;
    }
    m_rs->setFilter(QStringLiteral("IDSetup = 2"));
    // The row is added only when none is found, so captions already entered by the user are not
    // overwritten.
    if (m_rs->recordCount() <= 0 || m_rs->eof()) {
        // The dialog's own English row; the engine's English defaults serve as well.
        const QList<std::pair<const char*, const char*>> red = {
            {"Potpis1", "Invoiced by"}, {"cUkupno", "Netto Price"}, {"cRabat", "-Discount"},
            {"cTotal", "=Total amount"}, {"cPorez1", "VAT"}, {"cSvega", "Total to pay"}};
        if (m_rs->addNew()) {
            // ok stops the assignments at the first one that fails. The half-filled row is then
            // cancelled as a whole rather than saved with some captions missing.
            bool ok = m_rs->setValue(QStringLiteral("IDSetup"), 2);
            for (const auto& [k, v] : red)
                ok = ok && m_rs->setValue(QString::fromLatin1(k), QString::fromLatin1(v));
            if (!ok || !m_rs->update())
                m_rs->cancelUpdate();
        }
    }
    m_english->setText(QStringLiteral("Maternji"));
    prikaziRed();
}

// Saves the pending edit and closes with Accepted in every case.
void frmFakturaPodloga::cmdURedu_Click()
{
    // A row that cannot be saved does not keep the dialog open.
    if (m_rs && m_rs->editMode() != ado::EditMode::None && !m_rs->update())
        m_rs->cancelUpdate();
    // Once the recordset is gone, upisi and the check on empty layout names have nothing to act on
    // while the dialog closes.
    m_rs.reset();
    accept();
}

// Drops the edit of the current row only. A row already saved by a language switch keeps its new
// texts.
void frmFakturaPodloga::otkazi()
{
    if (m_rs && m_rs->editMode() != ado::EditMode::None)
        m_rs->cancelUpdate();
}

void frmFakturaPodloga::cmdOdustani_Click()
{
    // The edit is cancelled while the recordset still exists; after the reset there would be
    // nothing left to cancel it on.
    otkazi();
    m_rs.reset();
    reject();
}

// The window's close box counts as giving up, so the pending edit is dropped before the base class
// closes the dialog.
void frmFakturaPodloga::closeEvent(QCloseEvent* event)
{
    otkazi();
    QDialog::closeEvent(event);
}

// Each opening gets a new dialog that lives only for the call, as Prikaz returns when the modal
// loop ends. The result is a success even when otvori showed its message and no dialog appeared.
void registrujFakturaPodloga()
{
    app::registrujFormu(QStringLiteral("frmFakturaPodloga"), [](const QVariantList&, bool) {
        frmFakturaPodloga f(QApplication::activeWindow());
        f.Prikaz();
        return app::Ishod::ok();
    });
}

} // namespace vrk::invoicing
