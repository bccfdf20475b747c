/*
 * Splits one issued invoice into lines by account, in a modal dialog with a grid of taxable lines
 * and a grid of non-taxable ones. Opening reads the invoice's lines from ira_1 into two batch
 * recordsets, offers the template kept in ira_10 when there are no taxable lines, and binds the
 * sets to the grids. Edits in the first grid run the line arithmetic of ObracunIra. The recordsets
 * are only a working copy: OK writes the rows with its own SQL in one transaction and then drops
 * the pending batch, while cancelling just drops it.
 */
#include "vat/forms/frmK_IRAC2.h"

#include "core/settings/Opcije.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "db/template/WorkingTemplate.h"
#include "platform/core/VbFormat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "vat/ObracunIra.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::vat {

namespace {

ado::Connection* baza()
{
    return db::runState().conBaza;
}

// True when the table exists or has just been created from its definition among the VAT templates.
// A name that has no definition there gives false, so a new table used by this dialog must be
// defined there first.
bool napraviTabelu(ado::Connection& con, const QString& ime)
{
    if (MojModul::PostojiTabela(ime, &con))
        return true;
    for (const db::TableDef& t : db::templates::vatTables())
        if (t.name() == ime)
            return db::createTableIfMissing(con, t);
    return false;
}

// In the program's number format, as the split window's other amounts.
QString iznos(Money m)
{
    return VbFormat::money(m, QStringLiteral("0.00"));
}

Money vrednost(const ado::Recordset& rs, const char* kolona)
{
    return MojModul::NzIznos(rs.value(QLatin1String(kolona)));
}

// The database's refusal in the words a bookkeeper reads, or the error report.
void prijavi(const QString& izvor, ado::Connection& con)
{
    const QString stanje = con.errors().isEmpty() ? QString() : con.errors().first().sqlState;
    // SQLSTATE 23000 is a constraint violation and 42000 a syntax error or access violation. With
    // an empty error list the state is an empty string, so first() is not reached in this branch.
    if (stanje == QLatin1String("23000") || stanje == QLatin1String("42000"))
        MojModul::PrikaziPoruku(QStringLiteral("Baza podataka vraća ograničenje: ") + con.errors().first().description,
                                MsgOkOnly);
    else
        MojModul::PrijaviGresku(izvor, -1, con.lastErrorText(), true, true, &con);
}

} // namespace

frmK_IRAC2::frmK_IRAC2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmK_IRAC2"));
    setWindowTitle(QStringLiteral("Unos stavki računa (I-RAČ stavke)"));
    auto* glavni = new QVBoxLayout(this);
    const QStringList naslovi = {QStringLiteral("Oporezive stavke računa"),
                                 QStringLiteral("Neoporezive stavke (taksa, osiguranje...)")};
    for (int i = 0; i < 2; ++i) {
        auto* g = new DataGrid(this);
        g->setObjectName(QStringLiteral("gridStavke_%1").arg(i));
        g->setCaption(naslovi[i]);
        g->setColumnFooters(true);
        g->setAllowAddNew(true);
        g->setAllowDelete(true);
        g->setAllowUpdate(true);
        m_grid[size_t(i)] = g;
        glavni->addWidget(g);
    }
    auto* dole = new QHBoxLayout;
    dole->addWidget(new QLabel(QStringLiteral("Razlika:"), this));
    m_lblSuma = new QLabel(QStringLiteral("0.00"), this);
    m_lblSuma->setObjectName(QStringLiteral("lblSuma"));
    dole->addWidget(m_lblSuma);
    dole->addStretch();
    const QStringList dugmad = {QStringLiteral("OK"), QStringLiteral("Poništi"), QStringLiteral("Podloga")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(dugmad[i], this);
        b->setObjectName(QStringLiteral("cmdStavke_%1").arg(i));
        // In a QDialog, Enter would otherwise press an auto-default button while the user is
        // typing in a grid.
        b->setAutoDefault(false);
        m_cmd[size_t(i)] = b;
        dole->addWidget(b);
    }
    m_cmd[2]->setToolTip(QStringLiteral("Zapamti trenutno unete stavke kao podlogu za nove unose"));
    glavni->addLayout(dole);
    connect(m_cmd[0], &QPushButton::clicked, this, &frmK_IRAC2::ok);
    connect(m_cmd[1], &QPushButton::clicked, this, [this] {
        // A set is null when opening stopped before reaching it, and this button stays enabled
        // then.
        for (auto& rs : m_rs)
            if (rs)
                rs->cancelBatch();
        reject();
    });
    connect(m_cmd[2], &QPushButton::clicked, this, &frmK_IRAC2::SnimiPodlogu);
}

frmK_IRAC2::~frmK_IRAC2()
{
    // The recordsets are members and go before the grids, which Qt deletes as children of the
    // dialog. Detaching the models here keeps a grid from reading a recordset that is already
    // gone.
    for (DataGrid* g : m_grid)
        g->setModel(nullptr);
}

// Blocks until the dialog is closed. The window is shown even when opening failed; it can then
// only be cancelled, since OtvoriDB has disabled the other two buttons.
void frmK_IRAC2::Prikaz(qint32 lpBroj, Money cpIznosRn)
{
    m_broj = lpBroj;
    m_iznosRn = cpIznosRn;
    OtvoriDB();
    exec();
}

bool frmK_IRAC2::OtvoriDB()
{
    ado::Connection* con = baza();
    // Reports the failure and leaves only the cancel button usable, so that a half-opened dialog
    // can't rewrite the invoice or the template. The connection is passed on only when it holds
    // errors of its own.
    const auto neuspeh = [&](const QString& tekst) {
        MojModul::PrijaviGresku(QStringLiteral("IRAC2.OtvoriDB"), -1, tekst, true, true,
                                con && !con->errors().isEmpty() ? con : nullptr);
        m_cmd[0]->setEnabled(false);
        m_cmd[2]->setEnabled(false);
        return false;
    };
    if (!con)
        return neuspeh(QStringLiteral("Baza podataka nije otvorena."));
    if (!napraviTabelu(*con, QStringLiteral("ira_1")) || !napraviTabelu(*con, QStringLiteral("ira_10")))
        return neuspeh(con->lastErrorText());
    // Errors left from testing or creating the tables must not be reported as the reason for a
    // later failure.
    con->clearErrors();

    m_kontniPlan = std::make_unique<ado::Recordset>();
    QList<DataGridColumn::ValueItem> konta;
    // A chart of accounts that can't be read does not stop the dialog; the list of accounts merely
    // stays empty. Each entry stores the account alone but shows it with its description, so 6120
    // with the description Usluge reads "6120 Usluge".
    if (m_kontniPlan->open(QStringLiteral("SELECT Konto, Opis FROM KontniPlan ORDER BY Konto"), *con)) {
        for (m_kontniPlan->moveFirst(); !m_kontniPlan->eof(); m_kontniPlan->moveNext())
            konta << DataGridColumn::ValueItem{m_kontniPlan->value(0),
                                                m_kontniPlan->value(0).toString() + QLatin1Char(' ') +
                                                    m_kontniPlan->value(1).toString()};
    }

    for (int i = 0; i < 2; ++i) {
        auto rs = std::make_unique<ado::Recordset>();
        // Prihod decides the grid: nonzero rows go to the taxable one, zero rows to the other. The
        // index of the set stands for the same flag when rows are written back, so the order of
        // the two queries must not change.
        const QString sql = i == 0 ? QStringLiteral("SELECT * FROM ira_1 WHERE Prihod <> 0 AND Broj = ?")
                                   : QStringLiteral("SELECT * FROM ira_1 WHERE Prihod = 0 AND Broj = ?");
        // Batch locking keeps the grid edits in memory, so nothing reaches ira_1 until OK.
        if (!rs->open(sql, *con, ado::CursorType::Static, ado::LockType::BatchOptimistic, {m_broj}))
            return neuspeh(con->lastErrorText().isEmpty() ? rs->lastError().description : con->lastErrorText());
        m_rs[size_t(i)] = std::move(rs);
    }

    if (m_rs[0]->recordCount() == 0) {
        // Only the taxable set is tested, but a yes fills both sets from the template.
        if (MojModul::PrikaziPoruku(QStringLiteral("Unos definisanih promena"), MsgQuestion | MsgYesNo,
                                    QStringLiteral("Izlazni računi")) == MsgYes)
            UcitajPodlogu();
    }

    const QList<QPair<QString, QString>> kolone[2] = {
        {{QStringLiteral("Iznos sa PDV"), QStringLiteral("IznosSaPdv")},
         {QStringLiteral("Pdv %"), QStringLiteral("Stopa")},
         {QStringLiteral("Provizija"), QStringLiteral("Provizija")},
         {QStringLiteral("Iznos"), QStringLiteral("Iznos")},
         {QStringLiteral("Konto"), QStringLiteral("Konto")},
         {QStringLiteral("Opis"), QStringLiteral("Opis")},
         {QStringLiteral("Broj"), QStringLiteral("Broj")}},
        {{QStringLiteral("Iznos"), QStringLiteral("Iznos")},
         {QStringLiteral("Konto"), QStringLiteral("Konto")},
         {QStringLiteral("Opis"), QStringLiteral("Opis")},
         {QStringLiteral("Broj"), QStringLiteral("Broj")}}};
    for (int i = 0; i < 2; ++i) {
        m_model[size_t(i)] = new ado::RecordsetModel(m_rs[size_t(i)].get(), this);
        DataGrid* g = m_grid[size_t(i)];
        g->setModel(m_model[size_t(i)]);
        g->clearColumns();
        for (const auto& [naslov, polje] : kolone[i]) {
            DataGridColumn* c = g->addColumn(naslov, polje);
            if (polje == QLatin1String("Konto"))
                c->setValueItems(konta);
            else if (polje != QLatin1String("Opis") && polje != QLatin1String("Broj"))
                c->setNumberFormat(QStringLiteral("0.00"));
            // The invoice number is bound but hidden; the user has no reason to edit it.
            if (polje == QLatin1String("Broj"))
                c->setVisible(false);
        }
    }
    // Connected after the template rows are in, so that filling them does not run the line rule
    // for each value set. Only the taxable set has such a rule.
    connect(m_rs[0].get(), &ado::Recordset::fieldChangeComplete, this, &frmK_IRAC2::promena);
    Zbir();
    return true;
}

// Adds one line with zero amounts for each template row, to the set its Prihod flag selects. The
// lines are pending only, and those whose amount is still zero at OK are not stored.
void frmK_IRAC2::UcitajPodlogu()
{
    ado::Connection* con = baza();
    ado::Recordset t;
    if (!con || !t.open(QStringLiteral("SELECT Konto, Opis, Prihod FROM ira_10 ORDER BY Konto"), *con))
        return;
    for (t.moveFirst(); !t.eof(); t.moveNext()) {
        const bool prihod = MojModul::NzDaNe(t.value(2));
        ado::Recordset& rs = *m_rs[prihod ? 0 : 1];
        rs.addNew();
        rs.setValue(QStringLiteral("Broj"), m_broj);
        rs.setValue(QStringLiteral("Konto"), t.value(0));
        rs.setValue(QStringLiteral("Opis"), t.value(1));
        rs.setValue(QStringLiteral("Prihod"), QVariant::fromValue(Money::fromInt(prihod ? 1 : 0)));
        rs.setValue(QStringLiteral("Iznos"), QVariant::fromValue(Money()));
        if (prihod)
            for (const char* k : {"Stopa", "IznosSaPdv", "PDV", "Provizija"})
                rs.setValue(QLatin1String(k), QVariant::fromValue(Money()));
        if (!rs.update())
            MojModul::PrijaviGresku(QStringLiteral("frmK_IRAC2"), rs.lastError().number, rs.lastError().description, true, true);
    }
    // Adding rows leaves each set on its last new row; the grids should start from the top.
    for (auto& rs : m_rs)
        rs->moveFirst();
}

void frmK_IRAC2::SnimiPodlogu()
{
    ado::Connection* con = baza();
    if (!con || !m_rs[0])
        return;
    // The old template goes only when the new one is stored whole.
    bool uspeh = false;
    {
        ado::Transaction t(*con);
        uspeh = t.isActive() && con->execute(QStringLiteral("DELETE FROM ira_10"));
        for (int i = 0; i < 2 && uspeh; ++i) {
            // Walking a clone leaves the current row of the grid where the user has it. Only
            // account, description and the flag are kept, no amounts.
            const auto kopija = m_rs[size_t(i)]->clone();
            for (kopija->moveFirst(); uspeh && !kopija->eof(); kopija->moveNext())
                uspeh = con->execute(QStringLiteral("INSERT INTO ira_10 (Konto, Opis, Prihod) VALUES (?, ?, ?)"),
                                     {kopija->value(QStringLiteral("Konto")), kopija->value(QStringLiteral("Opis")),
                                      i == 0 ? 1 : 0});
        }
        // The block ends before the error is shown, so no transaction is open while the message
        // waits for the user.
        uspeh = uspeh && t.commit();
    }
    if (!uspeh)
        prijavi(QStringLiteral("IRAC2.SnimiPodlogu"), *con);
}

void frmK_IRAC2::promena(int kolona)
{
    // Writes made by this rule raise the same signal again; the flag stops that recursion.
    if (m_racunam || m_rs[0]->eof() || m_rs[0]->bof())
        return;
    ado::Recordset& rs = *m_rs[0];
    // The line is changed through a copy standing on it, so that the
    // amounts written here are not taken for the user's changes.
    const auto kopija = rs.clone();
    if (!kopija->setBookmark(rs.bookmark()))
        return;
    const QString polje = rs.field(kolona).name();
    m_racunam = true;
    const auto postavi = [&](const char* k, const QVariant& v) { kopija->setValue(QLatin1String(k), v); };
    // Ends every path below. A return that skipped it would leave m_racunam set, and the rule
    // would not run again in this dialog.
    const auto gotovo = [&] {
        if (!kopija->update())
            MojModul::PrijaviGresku(QStringLiteral("frmK_IRAC2"), kopija->lastError().number, kopija->lastError().description, true, true);
        m_racunam = false;
    };
    // An empty rate is the general rate.
    if (kopija->value(QStringLiteral("Stopa")).isNull())
        postavi("Stopa", QVariant::fromValue(app::opcije().Stopa));
    const Money stopa = vrednost(*kopija, "Stopa");
    if (polje.compare(QLatin1String("IznosSaPdv"), Qt::CaseInsensitive) == 0 ||
        polje.compare(QLatin1String("Stopa"), Qt::CaseInsensitive) == 0 ||
        polje.compare(QLatin1String("Provizija"), Qt::CaseInsensitive) == 0) {
        if (kopija->value(QStringLiteral("Provizija")).isNull())
            postavi("Provizija", QVariant::fromValue(Money()));
        if (kopija->value(QStringLiteral("Iznos")).isNull())
            postavi("Iznos", QVariant::fromValue(Money()));
        // The gross amount, the commission and the rate determine Iznos, so a change to one of
        // them overwrites an Iznos typed earlier.
        postavi("Iznos", QVariant::fromValue(ObracunIra::iznosStavke(vrednost(*kopija, "IznosSaPdv"),
                                                                     vrednost(*kopija, "Provizija"), stopa)));
        gotovo();
        Zbir();
        return;
    }
    // Typing Iznos works backwards to the gross amount, but only while that is zero: with 120.00
    // already in IznosSaPdv, a typed Iznos leaves it alone. When the reverse calculation gives no
    // result, the gross amount stays zero.
    if (polje.compare(QLatin1String("Iznos"), Qt::CaseInsensitive) == 0 && vrednost(*kopija, "IznosSaPdv").isZero()) {
        if (const auto sa = ObracunIra::iznosSaPdvStavke(vrednost(*kopija, "Iznos"), vrednost(*kopija, "Provizija"),
                                                         stopa))
            postavi("IznosSaPdv", QVariant::fromValue(*sa));
    }
    gotovo();
}

void frmK_IRAC2::Zbir()
{
    if (!m_rs[0] || !m_rs[1])
        return;
    Money s, i, k, o;
    for (auto c = m_rs[0]->clone(); !c->eof(); c->moveNext()) {
        s += vrednost(*c, "IznosSaPdv");
        i += vrednost(*c, "Iznos");
        k += ObracunIra::provizijaStavke(vrednost(*c, "IznosSaPdv"), vrednost(*c, "Provizija"));
    }
    for (auto c = m_rs[1]->clone(); !c->eof(); c->moveNext())
        o += vrednost(*c, "Iznos");
    if (DataGridColumn* c = m_grid[0]->column(QStringLiteral("IznosSaPdv")))
        c->setFooterText(iznos(s));
    if (DataGridColumn* c = m_grid[0]->column(QStringLiteral("Provizija")))
        c->setFooterText(iznos(k));
    if (DataGridColumn* c = m_grid[0]->column(QStringLiteral("Iznos")))
        c->setFooterText(iznos(i));
    if (DataGridColumn* c = m_grid[1]->column(QStringLiteral("Iznos")))
        c->setFooterText(iznos(o));
    // The commission is taken off the gross total and the non-taxable lines are added. With gross
    // 1200.00, commission 100.00 and non-taxable 50.00 the lines come to 1150.00, so an invoice of
    // 1150.00 leaves 0.00 in black and one of 1200.00 leaves 50.00 in red.
    const Money razlika = m_iznosRn - (s - k + o);
    m_lblSuma->setText(iznos(razlika));
    // ok() looks for the word red in this style to decide on its warning, so the colour can't be
    // changed here alone.
    m_lblSuma->setStyleSheet(razlika.isZero() ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
}

bool frmK_IRAC2::upisi()
{
    ado::Connection* con = baza();
    if (!con)
        return false;
    con->clearErrors();
    // The invoice's lines are written again whole: nothing half-stored, and
    // a refusal leaves both the stored lines and the dialog's as they were.
    ado::Transaction t(*con);
    bool uspeh = t.isActive() && con->execute(QStringLiteral("DELETE FROM ira_1 WHERE Broj = ?"), {m_broj});
    for (int i = 0; i < 2 && uspeh; ++i) {
        for (auto c = m_rs[size_t(i)]->clone(); uspeh && !c->eof(); c->moveNext()) {
            // Lines without an amount are dropped, such as template rows the user did not fill in.
            // If no line has one, the invoice ends up with no rows in ira_1.
            if (vrednost(*c, "Iznos").isZero())
                continue;
            const auto n = [&](const char* k) { return QVariant::fromValue(vrednost(*c, k)); };
            const QString konto = MojModul::NzTekst(c->value(QStringLiteral("Konto"))).trimmed();
            uspeh = con->execute(QStringLiteral("INSERT INTO ira_1 (Broj, Konto, Iznos, Stopa, IznosSaPdv, Provizija, "
                                                "PDV, Opis, Prihod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                 {m_broj, konto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(konto),
                                  n("Iznos"), n("Stopa"), n("IznosSaPdv"), n("Provizija"), n("PDV"),
                                  c->value(QStringLiteral("Opis")),
                                  QVariant::fromValue(Money::fromInt(i == 0 ? 1 : 0))});
        }
    }
    return uspeh && t.commit();
}

void frmK_IRAC2::ok()
{
    if (!m_rs[0] || !m_rs[1])
        return;
    // On failure the dialog stays open with its lines untouched, so the user can correct them and
    // press OK again.
    if (!upisi()) {
        prijavi(QStringLiteral("IRAC2.OK"), *baza());
        return;
    }
    // Summed again so that the label and its colour match the lines just stored. A difference only
    // brings a warning; by then the rows are committed and the dialog closes all the same.
    Zbir();
    if (m_lblSuma->styleSheet().contains(QLatin1String("red")))
        MojModul::PrikaziPoruku(
            QStringLiteral("Ukupan iznos računa se ne slaže sa iznosom unetih stavki, razlika je ") + m_lblSuma->text(),
            MsgOkOnly);
    // The rows are already stored by upisi(), so the pending batch is discarded rather than sent
    // as well.
    for (auto& rs : m_rs)
        rs->cancelBatch();
    accept();
}

} // namespace vrk::vat
