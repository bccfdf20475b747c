/*
 * Edits the rows of AOPBilans for the report chosen in the combo box, showing beside each row the
 * description of its position from AOP. A choice runs cboBilans_Click, which puts the report code
 * into the disabled field 2 and calls ucitaj; that opens a new joined recordset, filters it by the
 * code and gives it to the list. prikaziRed fills the panel from the current row, and upisi writes
 * it back under the code in field 2. The panel methods therefore rely on both m_rs0 and that field
 * being set by the last choice.
 */
#include "ledger/balance/forms/frmDefin.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/balance/forms/IzborBilansa.h"
#include "ledger/balance/forms/frmAOP.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace vrk::ledger {

namespace {

ado::Connection* veza()
{
    return db::runState().conBaza;
}

// The left join keeps a layout row whose position is not in AOP; its Opis is then null. The text
// ends in a blank because ucitaj appends a WHERE or an ORDER BY to it.
const QString kRedovi = QStringLiteral("select AOPBilans.*, AOP.Opis   from AOPBilans  left join AOP  on "
                                       "AOPBilans.Aop=AOP.AOP ");

} // namespace

frmDefin::frmDefin(QWidget* parent)
    : OkvirListePanela(QStringLiteral("frmDefin"), QStringLiteral("Definisanje bilansnih izvještaja"),
                       QStringLiteral("Picture1"), parent)
{
    auto* izbor = new QHBoxLayout;
    vrh()->addLayout(izbor);
    m_cboBilans = new QComboBox(this);
    m_cboBilans->setObjectName(QStringLiteral("cboBilans"));
    m_txtBilans[2] = new QLineEdit(this);
    m_txtBilans[2]->setObjectName(QStringLiteral("txtBilans_2"));
    m_txtBilans[2]->setMaxLength(2);
    // Disabled because the code follows the combo box alone: ucitaj filters by this text and upisi
    // stores it, so the two must agree.
    m_txtBilans[2]->setEnabled(false);
    auto* comBilans = new QPushButton(QStringLiteral("..."), this);
    comBilans->setObjectName(QStringLiteral("comBilans"));
    izbor->addWidget(new QLabel(QStringLiteral("Bilans"), this));
    izbor->addWidget(m_cboBilans, 1);
    izbor->addWidget(m_txtBilans[2]);
    izbor->addWidget(comBilans);
    enterKaoTab(m_cboBilans);
    connect(comBilans, &QPushButton::clicked, this, [this] { urediBilanse(this); });

    auto* g = new QGridLayout(panel());
    // Index 2 is left out, being the report code above the panel. The grid row is counted apart
    // from the index for that reason: Kolona has index 3 but stands in row 2.
    const struct { int i; const char* oznaka; int duzina; } polja[] = {
        {0, "AOP <F9>", 4}, {1, "Ozn. reda", 5}, {3, "Kolona", 3}, {4, "Grupa", 1}, {5, "Podgrupa", 3}};
    int red = 0;
    for (const auto& p : polja) {
        auto* e = new QLineEdit(panel());
        e->setObjectName(QStringLiteral("txtBilans_%1").arg(p.i));
        e->setMaxLength(p.duzina);
        g->addWidget(new QLabel(QLatin1String(p.oznaka), panel()), red, 0);
        g->addWidget(e, red++, 1);
        m_txtBilans[size_t(p.i)] = e;
        bojaFokusa(e);
    }
    m_labAop = new QLabel(QStringLiteral("-"), panel());
    m_labAop->setObjectName(QStringLiteral("labAop"));
    g->addWidget(new QLabel(QStringLiteral("Opis"), panel()), 0, 2);
    g->addWidget(m_labAop, 0, 3);
}

frmDefin::~frmDefin()
{
    // The list is detached while m_rs0 is still alive; the member is destroyed before the base
    // class is.
    postaviListu(nullptr);
}

bool frmDefin::Prikaz()
{
    ado::Connection* con = veza();
    if (!con)
        return false;
    if (!napuniBilanse(*con, *m_cboBilans)) {
        // A book without the balance tables: the database says what it lacks.
        MojModul::PrijaviGresku(QStringLiteral("frmDefin"), 0, con->lastErrorText(), true, true, con);
        return false;
    }
    if (m_cboBilans->count() == 0) {
        showMessage(QStringLiteral("Nemate nijedan definisan bilans!"), MsgOkOnly);
        return false;
    }
    // The first load is called directly and the signal connected after it. setCurrentIndex emits
    // nothing when the index is already 0, and with an earlier connection a real change would load
    // the rows twice.
    m_cboBilans->setCurrentIndex(0);
    cboBilans_Click();
    connect(m_cboBilans, &QComboBox::currentIndexChanged, this, [this] { cboBilans_Click(); });
    app::prikaziFormu(this);
    return true;
}

void frmDefin::cboBilans_Click()
{
    m_txtBilans[2]->setText(m_cboBilans->currentData().toString());
    ucitaj();
}

void frmDefin::ucitaj()
{
    ado::Connection* con = veza();
    // The assignment below destroys the previous recordset, so the list must drop it first. When
    // the open fails the list stays detached.
    postaviListu(nullptr);
    m_rs0 = std::make_unique<ado::Recordset>();
    // The rows come from two tables; this names AOPBilans as the one that changes are written to,
    // so Opis is for display only.
    m_rs0->setUniqueTable(QStringLiteral("AOPBilans"));
    m_rs0->setUpdateResync(15);
    // A row read again brings the position's current text with it.
    m_rs0->setResyncCommand(kRedovi + QStringLiteral("WHERE AOPBilans.AOP=? AND AOPBilans.Bilans=?"));
    if (!con || !m_rs0->open(kRedovi + QStringLiteral("  order by  AOPBilans.AOP"), *con, ado::CursorType::Static,
                             ado::LockType::Optimistic))
        return;
    QString kod = m_txtBilans[2]->text();
    // A quote within the code is doubled to keep the filter one literal: the code a' gives Bilans
    // = 'a'''.
    m_rs0->setFilter(QStringLiteral("Bilans = '") + kod.replace(u'\'', QStringLiteral("''")) + u'\'');
    postaviListu(m_rs0.get());
    formatGrida();
}

void frmDefin::formatGrida()
{
    DataGrid* g = grid();
    g->clearColumns();
    const struct { const char* natpis; const char* polje; int sirina; } kolone[] = {
        {"Bilans", "Bilans", 1244}, {"AOP", "AOP", 2117}, {"Naziv AOP-a", "Opis", 7408},
        {"Ozn.Reda", "OznReda", 1588}, {"Kolona", "Kolona", 1588}, {"GR", "Grupa", 1058}, {"PG", "Podgrupa", 1058}};
    for (const auto& k : kolone)
        g->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje))->setWidth(k.sirina);
}

// Reads an optional sign and then digits up to the first other character. For "-1a" the scan
// starts at index 1, takes 1 and stops at the letter, giving -1; "+7" gives 7, and a lone "-"
// gives 0 because no digit follows. The panel field holds three characters, which keeps its values
// between -99 and 999.
QVariant frmDefin::kolona(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return QVariant();
    int i = 0;
    const bool minus = t.startsWith(u'-');
    if (minus || t.startsWith(u'+'))
        i = 1;
    int broj = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        broj = broj * 10 + t[i].digitValue();
    return minus ? -broj : broj;
}

QWidget* frmDefin::prvoPolje() const
{
    return m_txtBilans[0];
}

void frmDefin::ocistiPanel()
{
    // Field 2 is spared: it belongs to the chosen report, not to the row, and upisi still needs it
    // for a new entry.
    for (int i : {0, 1, 3, 4, 5})
        m_txtBilans[size_t(i)]->clear();
    m_labAop->clear();
}

void frmDefin::prikaziRed()
{
    ocistiPanel();
    const struct { int i; const char* polje; } polja[] = {
        {0, "AOP"}, {1, "OznReda"}, {4, "Grupa"}, {5, "Podgrupa"}};
    for (const auto& p : polja)
        m_txtBilans[size_t(p.i)]->setText(MojModul::NzTekst(m_rs0->value(QLatin1String(p.polje))));
    const QVariant k = m_rs0->value(QStringLiteral("Kolona"));
    // A null column stays blank while 0 shows as "0". kolona turns blank back into null, so saving
    // an untouched row keeps the difference.
    if (!k.isNull())
        m_txtBilans[3]->setText(k.toString());
    m_labAop->setText(MojModul::NzTekst(m_rs0->value(QStringLiteral("Opis"))));
}

void frmDefin::txtAop_LostFocus()
{
    // Upper case is set before the lookup, so the code that is searched for is the one upisi will
    // store.
    m_txtBilans[0]->setText(m_txtBilans[0]->text().toUpper());
    QSqlQuery q;
    if (veza() && veza()->select(q, QStringLiteral("SELECT Opis FROM AOP WHERE AOP = ?"), {m_txtBilans[0]->text()})
        && q.next())
        m_labAop->setText(q.value(0).toString());
}

bool frmDefin::upisi()
{
    ado::Connection* con = veza();
    const QString aop = m_txtBilans[0]->text();
    // The field admits four characters at most, so this asks for exactly four: "A01" is refused.
    // The length is taken untrimmed.
    if (!con || aop.trimmed().isEmpty() || aop.size() < 4) {
        showMessage(QStringLiteral("Morate unijeti AOP ili nepravilan format AOP-a!"), MsgOkOnly);
        m_txtBilans[0]->setFocus();
        return false;
    }
    const QString kod = m_txtBilans[2]->text();
    // The same position may stand in several reports, so the pair of report and position is looked
    // up. An edit skips this, since its own row would match; a clash there is left to update.
    if (noviUnos()) {
        QSqlQuery q;
        if (con->select(q, QStringLiteral("SELECT AOP FROM AOPBilans WHERE Bilans = ? AND AOP = ?"), {kod, aop})
            && q.next()) {
            showMessage(QStringLiteral("Duplikat definicije!"), MsgOkOnly);
            m_txtBilans[0]->setFocus();
            m_txtBilans[0]->selectAll();
            return false;
        }
        if (!m_rs0->addNew())
            return false;
    }
    m_rs0->setValue(QStringLiteral("Bilans"), kod);
    m_rs0->setValue(QStringLiteral("AOP"), aop);
    m_rs0->setValue(QStringLiteral("OznReda"), m_txtBilans[1]->text());
    m_rs0->setValue(QStringLiteral("Grupa"), m_txtBilans[4]->text());
    m_rs0->setValue(QStringLiteral("Podgrupa"), m_txtBilans[5]->text());
    m_rs0->setValue(QStringLiteral("Kolona"), kolona(m_txtBilans[3]->text()));
    if (!m_rs0->update()) {
        odbijenUpis(*m_rs0);
        return false;
    }
    m_rs0->resync();
    return true;
}

void frmDefin::obrisi()
{
    if (MojModul::PrikaziPoruku(QStringLiteral("Brisanje?"), MsgYesNo, QStringLiteral("AOP")) != MsgYes)
        return;
    if (!m_rs0->deleteRow()) {
        // The reason is read before the pending delete is cancelled, so the message does not
        // depend on what cancelUpdate leaves in lastError.
        const QString razlog = QStringLiteral("Brisanje nije moguće: ") + m_rs0->lastError().description;
        m_rs0->cancelUpdate();
        showMessage(razlog, MsgExclamation);
    }
    m_rs0->requery();
}

bool frmDefin::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_txtBilans[0] && e->type() == QEvent::FocusOut)
        txtAop_LostFocus();
    // F9 works from every widget inside the panel, yet the picker is always given the position
    // field. A picker that does not open is deleted by hand, because WA_DeleteOnClose acts only on
    // a close. Returning true keeps the key from going further.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F9) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && panel()->isAncestorOf(w)) {
            auto* picker = new frmAOP;
            picker->setAttribute(Qt::WA_DeleteOnClose, true);
            if (!picker->Prikaz(m_txtBilans[0]))
                delete picker;
            return true;
        }
    }
    return OkvirListePanela::eventFilter(o, e);
}

void frmDefin::registruj()
{
    // The form has no parent and deletes itself when closed; one that Prikaz refused is never
    // closed, so it is deleted here. The outcome is ok in both cases, as Prikaz has its own
    // messages.
    app::registrujFormu(QStringLiteral("frmDefin"), [](const QVariantList&, bool) {
        auto* f = new frmDefin;
        f->setAttribute(Qt::WA_DeleteOnClose, true);
        if (!f->Prikaz())
            delete f;
        return app::Ishod::ok();
    });
}

} // namespace vrk::ledger
