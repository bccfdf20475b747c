/*
 * Fits the AOP positions into the common editor frame: one updatable recordset over table AOP
 * feeds the grid and the panel and takes the changes. prikaziRed copies the current row into the
 * panel, and upisi copies the panel back into that recordset, so an edit lands on the row the grid
 * stands on. Prikaz has a fixed order: nadogradiAOP runs before the recordset is opened, and the
 * columns are laid out after the binding, which clears them. On closing, the current code goes to
 * the caller's text box, if one was given.
 */
#include "ledger/balance/forms/frmAOP.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/balance/NadogradnjaAOP.h"
#include "ledger/balance/forms/IzborBilansa.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace vrk::ledger {

namespace {

// The pointer may be null, so the callers test it before use.
ado::Connection* veza()
{
    return db::runState().conBaza;
}

// The algorithm of each option, in option order.
const char* const kAlgoritam[4] = {"S", "D", "P", ""};

} // namespace

frmAOP::frmAOP(QWidget* parent)
    : OkvirListePanela(QStringLiteral("frmAOP"), QStringLiteral("Definicije AOP-a"), QStringLiteral("Picture1"), parent)
{
    napravi();
}

frmAOP::~frmAOP()
{
    // m_rs is destroyed before the base destructor runs, so the model that points to it has to be
    // unbound here.
    postaviListu(nullptr);
}

void frmAOP::napravi()
{
    auto* g = new QGridLayout(panel());
    const char* oznake[4] = {"AOP", "Opis", "Formula", "Znak +/-"};
    const int duzine[4] = {4, 100, 0, 1};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(panel());
        e->setObjectName(QStringLiteral("txt_%1").arg(i));
        // A length of 0 leaves Qt's default limit in place, which here applies to the formula.
        if (duzine[i] > 0)
            e->setMaxLength(duzine[i]);
        g->addWidget(new QLabel(QLatin1String(oznake[i]), panel()), i, 0);
        g->addWidget(e, i, 1, 1, 3);
        m_txt[size_t(i)] = e;
        bojaFokusa(e);
    }
    // The code is upper case while it is typed, the caret at its end.
    connect(m_txt[0], &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText does not emit textEdited, so the handler is not entered again. Text already in
        // upper case is left alone and keeps its caret.
        if (t != t.toUpper()) {
            m_txt[0]->setText(t.toUpper());
            m_txt[0]->end(false);
        }
    });
    connect(LeaveCheck::of(m_txt[3]), &LeaveCheck::validate, this, [this](bool*) {
        // Any other text, an empty field included, is replaced by "+" and the leave is not
        // refused.
        if (m_txt[3]->text() != u"+" && m_txt[3]->text() != u"-")
            m_txt[3]->setText(QStringLiteral("+"));
    });
    m_cboBilans = new QComboBox(panel());
    m_cboBilans->setObjectName(QStringLiteral("cboBilans"));
    m_txtBilans = new QLineEdit(panel());
    m_txtBilans->setObjectName(QStringLiteral("txtBilans"));
    m_txtBilans->setEnabled(false);
    auto* command1 = new QPushButton(QStringLiteral("..."), panel());
    command1->setObjectName(QStringLiteral("Command1"));
    g->addWidget(new QLabel(QStringLiteral("Bilans"), panel()), 4, 0);
    g->addWidget(m_cboBilans, 4, 1);
    g->addWidget(m_txtBilans, 4, 2);
    g->addWidget(command1, 4, 3);
    enterKaoTab(m_cboBilans);
    // The text box, not the combo, holds the code that upisi saves. prikaziRed fills it from the
    // row without moving the combo, so an edited position keeps its report unless another item is
    // chosen.
    connect(m_cboBilans, &QComboBox::currentIndexChanged, this,
            [this] { m_txtBilans->setText(m_cboBilans->currentData().toString()); });
    connect(command1, &QPushButton::clicked, this, [this] { urediBilanse(this); });

    auto* okvir = new QGroupBox(QStringLiteral(" Algoritam za izracun "), panel());
    okvir->setObjectName(QStringLiteral("Frame1"));
    auto* opcije = new QHBoxLayout(okvir);
    const char* nazivi[4] = {"saldo", "duguje", "potražuje", "samo kao naslov"};
    // The buttons share one parent, which makes them exclusive. Button i stands for kAlgoritam[i],
    // so the two arrays must keep the same order.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(nazivi[i]), okvir);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opcije->addWidget(o);
        m_option1[size_t(i)] = o;
        enterKaoTab(o);
    }
    g->addWidget(okvir, 5, 0, 1, 4);
    m_chkNula = new QCheckBox(QStringLiteral("Za negativni iznos upisati nulu"), panel());
    m_chkNula->setObjectName(QStringLiteral("ChkNula"));
    m_chkPS = new QCheckBox(QStringLiteral("Pocetak obracunskog perioda"), panel());
    m_chkPS->setObjectName(QStringLiteral("chkPS"));
    m_chkZn = new QCheckBox(QStringLiteral("Bez zaključnog naloga"), panel());
    m_chkZn->setObjectName(QStringLiteral("chkZn"));
    enterKaoTab(m_chkNula);
    enterKaoTab(m_chkPS);
    g->addWidget(m_chkNula, 6, 0, 1, 2);
    g->addWidget(m_chkPS, 6, 2, 1, 2);
    g->addWidget(m_chkZn, 7, 0, 1, 2);
    // The grid edits the shown rows in place; rows come and go by the panel.
    grid()->setAllowUpdate(true);
}

bool frmAOP::Prikaz(QLineEdit* cilj)
{
    // m_cilj is a QPointer and turns null by itself if the caller's box is destroyed while this
    // editor is open.
    m_cilj = cilj;
    ado::Connection* con = veza();
    if (!con)
        return false;
    QSqlQuery q;
    q.setForwardOnly(true);
    // The rows are not used; the query just tells whether a report exists for the positions to
    // belong to.
    if (!con->select(q, QStringLiteral("select * from bilansi")))
        return false;
    if (!q.next()) {
        showMessage(QStringLiteral("Nemate nijedan definisan bilans!"), MsgOkOnly);
        return false;
    }
    // Releases the open result before more statements run on the same connection.
    q.finish();
    // Any failure of the opening ends it without a message.
    if (!nadogradiAOP(*con))
        return false;
    m_rs = std::make_unique<ado::Recordset>();
    if (!m_rs->open(QStringLiteral("select * from AOP order by AOP"), *con, ado::CursorType::Static,
                    ado::LockType::Optimistic)
        || !napuniBilanse(*con, *m_cboBilans))
        return false;
    // Adding the first item may already have made it current, in which case this emits no signal,
    // so the code box is filled by hand. If AOP has a current row, the binding below replaces that
    // code with the row's own.
    m_cboBilans->setCurrentIndex(0);
    m_txtBilans->setText(m_cboBilans->currentData().toString());
    postaviListu(m_rs.get());
    formatGrida();
    app::prikaziFormu(this);
    return true;
}

void frmAOP::formatGrida()
{
    DataGrid* g = grid();
    g->clearColumns();
    // Nula has no column in this list, so it is seen and changed in the panel alone.
    const struct { const char* polje; int sirina; } kolone[] = {
        {"AOP", 1402}, {"Racuni", 2725}, {"Opis", 7064}, {"Znak", 847}, {"Formula", 7064},
        {"Algoritam", 1588}, {"Bilans", 1058}, {"PS", 1005}, {"ZN", 1005}};
    for (const auto& k : kolone)
        g->addColumn(QLatin1String(k.polje), QLatin1String(k.polje))->setWidth(k.sirina);
    DataGridColumn* znak = g->column(QStringLiteral("Znak"));
    znak->setValueItems({{QStringLiteral("+"), QStringLiteral("+")}, {QStringLiteral("-"), QStringLiteral("-")}});
    znak->setDefaultValue(QStringLiteral("+"));
    // The stored numbers appear as words: PS 1 shows "Da", and ZN 1 shows "Bez", in line with the
    // ticked chkZn that upisi stores as 1.
    g->column(QStringLiteral("PS"))->setValueItems({{0, QStringLiteral("Ne")}, {1, QStringLiteral("Da")}}, true);
    g->column(QStringLiteral("ZN"))->setValueItems({{0, QStringLiteral("Sa")}, {1, QStringLiteral("Bez")}}, true);
}

QWidget* frmAOP::prvoPolje() const
{
    return m_txt[0];
}

// The report code is left as it is, so a new position starts in the report last shown or chosen.
void frmAOP::ocistiPanel()
{
    for (int i = 0; i < 3; ++i)
        m_txt[size_t(i)]->clear();
    m_txt[3]->setText(QStringLiteral("+"));
    m_option1[0]->setChecked(true);
    m_chkNula->setChecked(false);
    m_chkPS->setChecked(false);
}

void frmAOP::prikaziRed()
{
    ocistiPanel();
    const char* polja[4] = {"AOP", "Opis", "Formula", "Znak"};
    for (int i = 0; i < 4; ++i)
        m_txt[size_t(i)]->setText(MojModul::NzTekst(m_rs->value(QLatin1String(polja[i]))));
    const QString a = MojModul::NzTekst(m_rs->value(QStringLiteral("Algoritam")));
    // Option 3 is the fallback for a code that matches none of the first three. For example, "D"
    // matches at i = 1 and checks "duguje", while an unknown letter leaves 3 and checks "samo kao
    // naslov".
    int opcija = 3;
    for (int i = 0; i < 3; ++i)
        if (a == QLatin1String(kAlgoritam[i]))
            opcija = i;
    m_option1[size_t(opcija)]->setChecked(true);
    m_chkNula->setChecked(MojModul::NzCeo(m_rs->value(QStringLiteral("Nula"))) != 0);
    m_chkPS->setChecked(MojModul::NzCeo(m_rs->value(QStringLiteral("PS"))) != 0);
    m_chkZn->setChecked(MojModul::NzCeo(m_rs->value(QStringLiteral("ZN"))) != 0);
    m_txtBilans->setText(MojModul::NzTekst(m_rs->value(QStringLiteral("Bilans"))));
}

bool frmAOP::upisi()
{
    ado::Connection* con = veza();
    const QString kod = m_txt[0]->text();
    // The box takes at most four characters, so a valid code has exactly four and begins with a
    // capital A: "A101" passes, "A10" and "B101" do not.
    if (!con || kod.trimmed().isEmpty() || kod.size() < 4 || !kod.startsWith(u'A')) {
        showMessage(QStringLiteral("Morate unijeti AOP ili nepravilan format AOP-a!"), MsgOkOnly);
        m_txt[0]->setFocus();
        return false;
    }
    // The search comes before addNew, so a duplicate leaves no pending row in the recordset. If
    // the select itself fails, the save goes on and the database decides at update.
    if (noviUnos()) {
        QSqlQuery q;
        if (con->select(q, QStringLiteral("SELECT AOP FROM AOP WHERE AOP = ?"), {kod}) && q.next()) {
            showMessage(QStringLiteral("Duplikat AOP-a!"), MsgOkOnly);
            m_txt[0]->setFocus();
            m_txt[0]->selectAll();
            return false;
        }
        if (!m_rs->addNew())
            return false;
    }
    m_rs->setValue(QStringLiteral("AOP"), kod);
    m_rs->setValue(QStringLiteral("Bilans"), m_txtBilans->text());
    m_rs->setValue(QStringLiteral("Opis"), m_txt[1]->text());
    // White space is stripped from the stored formula, not from the box: "A101 + A102" is saved as
    // "A101+A102".
    m_rs->setValue(QStringLiteral("Formula"), m_txt[2]->text().remove(QRegularExpression(QStringLiteral("\\s"))));
    for (int i = 0; i < 4; ++i)
        if (m_option1[size_t(i)]->isChecked())
            m_rs->setValue(QStringLiteral("Algoritam"), QLatin1String(kAlgoritam[i]));
    m_rs->setValue(QStringLiteral("Nula"), m_chkNula->isChecked() ? 1 : 0);
    m_rs->setValue(QStringLiteral("PS"), m_chkPS->isChecked() ? 1 : 0);
    m_rs->setValue(QStringLiteral("ZN"), m_chkZn->isChecked() ? 1 : 0);
    m_rs->setValue(QStringLiteral("Znak"), m_txt[3]->text());
    // odbijenUpis takes the change back but keeps the entry open. noviUnos stays true for a new
    // position, so the next save calls addNew again.
    if (!m_rs->update()) {
        odbijenUpis(*m_rs);
        return false;
    }
    // Reads the rows again, so that the grid and the panel show what the database now holds.
    m_rs->resync();
    return true;
}

void frmAOP::obrisi()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje?"), MsgYesNo, QStringLiteral("AOP")) != MsgYes)
        return;
    // The code is read while its row is still current, because the usage query after a refused
    // deletion needs it.
    const QString kod = MojModul::NzTekst(m_rs->value(QStringLiteral("AOP")));
    if (!m_rs->deleteRow()) {
        // A position a layout names stays: the foreign key keeps it.  Any
        // other refusal is the database's, told in its own words.
        const QString razlog = m_rs->lastError().description;
        m_rs->cancelUpdate();
        m_rs->clearError();
        ado::Connection* con = veza();
        // The count just picks the message: with no layout row naming the code, or with no
        // connection, the database's own reason is shown.
        const bool uUpotrebi =
            con && con->scalar(QStringLiteral("SELECT COUNT(*) FROM AOPBilans WHERE AOP = ?"), {kod}).toInt() > 0;
        if (uUpotrebi)
            showMessage(QStringLiteral("AOP se koristi u definiciji bilansnog izvještaja i ne može se obrisati."),
                        MsgExclamation);
        else
            showMessage(QStringLiteral("AOP nije obrisan: ") + razlog, MsgExclamation);
    }
}

// Called by closeEvent before the list is unbound, so the current row can still be read.
void frmAOP::zatvaranje()
{
    // The layout editor's box takes the code only while that editor is open.
    if (m_cilj && m_cilj->window()->isVisible() && m_rs && m_rs->isOpen() && !m_rs->eof() && !m_rs->bof()) {
        m_cilj->setText(MojModul::NzTekst(m_rs->value(QStringLiteral("AOP"))));
        m_cilj->setFocus();
    }
}

void frmAOP::registruj()
{
    app::registrujFormu(QStringLiteral("frmAOP"), [](const QVariantList&, bool) {
        // The form has no parent. WA_DeleteOnClose frees it when it is closed, but a form that
        // failed to open is never closed and is deleted by hand. Both ways answer ok, so the
        // caller does not learn of a failed opening.
        auto* f = new frmAOP;
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        if (!f->Prikaz())
            delete f;
        return app::Ishod::ok();
    });
}

} // namespace vrk::ledger
