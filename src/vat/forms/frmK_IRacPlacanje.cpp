/*
 * Edits the single payment row of an invoice: four amounts with an account each. Prikaz keeps the
 * invoice number and total, OtvoriDB fills the boxes from the stored row or from defaults, and the
 * modal loop follows. Each finished edit goes through ProveriIznose, which compares the sum with
 * the total and switches the store button. upis repeats that check, then updates or inserts
 * depending on m_id, which OtvoriDB has set. The keyboard handlers turn Enter into a step to the
 * next control.
 */
#include "vat/forms/frmK_IRacPlacanje.h"

#include "core/settings/IniVrednost.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "platform/core/VbFormat.h"
#include "platform/ado/Connection.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::vat {

namespace {

// The index ties these arrays to the rows of the dialog and to m_iznos and m_konto. The column
// lists in OtvoriDB and upis follow the same order, so a change here has to be made there as well.
constexpr const char* kIznosi[4] = {"Gotovina", "Kartica", "Cek", "Kredit"};
constexpr const char* kKonta[4] = {"KontoGotovina", "KontoKartica", "KontoCek", "KontoKredit"};
// The third caption differs from its column: the row shown as Faktura is stored in Cek and
// KontoCek, and its default account comes from PazariCek.
constexpr const char* kNatpisi[4] = {"Gotovina", "Kartica", "Faktura", "Kredit"};
// Settings of section Konta and their defaults, in the order of the rows.
constexpr const char* kKljucevi[4] = {"Pazari", "PazariKartica", "PazariCek", "PazariKredit"};
constexpr const char* kPodrazumevano[4] = {"241091", "241092", "241094", "241093"};

const QString kCrveno = QStringLiteral("color: red;");

// Asked for at each use and not kept; it can be null, which both OtvoriDB and upis test.
ado::Connection* baza()
{
    return db::runState().conBaza;
}

// Looks the declaration up among the VAT tables and returns a copy. If it is not listed there, the
// result carries just the table name.
db::TableDef deklaracijaPlacanja()
{
    for (const db::TableDef& t : db::templates::vatTables())
        if (t.name() == QLatin1String("ira_placanje"))
            return t;
    return db::TableDef(QStringLiteral("ira_placanje"));
}

// In the program's number format; typed back with a comma or a point.
QString iznosTekst(Money m)
{
    return VbFormat::money(m, QStringLiteral("0.00"));
}

} // namespace

frmK_IRacPlacanje::frmK_IRacPlacanje(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmK_IRacPlacanje"));
    setWindowTitle(QStringLiteral("Unos načina plaćanja po Z trakama"));
    auto* glavni = new QVBoxLayout(this);
    m_fraPazari = new QGroupBox(QStringLiteral("Pazari sa trake"), this);
    m_fraPazari->setObjectName(QStringLiteral("fraPazari"));
    // Stays hidden until OtvoriDB has succeeded, so a first failure shows no empty boxes.
    m_fraPazari->hide();
    auto* mreza = new QGridLayout(m_fraPazari);
    const QString savet = QStringLiteral("Konto kupca ako je izlazna faktura, prelazni konto pazara ili konto za pl. kartice");
    for (int i = 0; i < 4; ++i) {
        auto* natpis = new QLabel(QLatin1String(kNatpisi[i]), m_fraPazari);
        auto* iznos = new QLineEdit(m_fraPazari);
        iznos->setObjectName(QStringLiteral("txtURac_%1").arg(i));
        iznos->setProperty("Tag", QLatin1String(kIznosi[i]));
        iznos->setAlignment(Qt::AlignRight);
        auto* kontoNatpis = new QLabel(QStringLiteral("Konto"), m_fraPazari);
        auto* konto = new QLineEdit(m_fraPazari);
        konto->setObjectName(QStringLiteral("txtKonta_%1").arg(i));
        konto->setProperty("Tag", QLatin1String(kKonta[i]));
        konto->setToolTip(savet);
        konto->setMaxLength(10);
        // The filter has to sit on the boxes themselves, since it must see Enter and the arrival
        // of focus before they do.
        iznos->installEventFilter(this);
        konto->installEventFilter(this);
        // Fires when a box loses focus, so the check runs per finished entry and not per
        // keystroke.
        connect(iznos, &QLineEdit::editingFinished, this, &frmK_IRacPlacanje::ProveriIznose);
        mreza->addWidget(natpis, i, 0);
        mreza->addWidget(iznos, i, 1);
        mreza->addWidget(kontoNatpis, i, 2);
        mreza->addWidget(konto, i, 3);
        m_iznos[size_t(i)] = iznos;
        m_konto[size_t(i)] = konto;
    }
    glavni->addWidget(m_fraPazari);

    auto* zbir = new QHBoxLayout;
    zbir->addWidget(new QLabel(QStringLiteral("Ukupno:"), this));
    m_lblSuma = new QLabel(QStringLiteral("0.00"), this);
    m_lblSuma->setObjectName(QStringLiteral("lblSuma"));
    zbir->addWidget(m_lblSuma);
    zbir->addStretch();
    glavni->addLayout(zbir);
    m_lblGreska = new QLabel(this);
    m_lblGreska->setObjectName(QStringLiteral("lblGreska"));
    glavni->addWidget(m_lblGreska);

    auto* dugmad = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("Upis"), this);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_cancel = new QPushButton(QStringLiteral("Odustani"), this);
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    // In a QDialog push buttons are auto-default, and Enter would press one of them; here Enter
    // only moves the focus.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    dugmad->addStretch();
    dugmad->addWidget(m_ok);
    dugmad->addWidget(m_cancel);
    glavni->addLayout(dugmad);
    connect(m_ok, &QPushButton::clicked, this, &frmK_IRacPlacanje::upis);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The number and the total must be set before OtvoriDB, which selects by the one and compares with
// the other. Its result is not needed: after a failure the dialog still opens, with the boxes and
// "Upis" disabled.
void frmK_IRacPlacanje::Prikaz(qint32 lpBroj, Money cpIznosRn)
{
    m_broj = lpBroj;
    m_iznosRn = cpIznosRn;
    m_lblSuma->setText(iznosTekst(cpIznosRn));
    OtvoriDB();
    exec();
}

bool frmK_IRacPlacanje::OtvoriDB()
{
    m_lblSuma->setText(iznosTekst(m_iznosRn));
    ado::Connection* con = baza();
    // Common exit for each failure. The connection is passed to the report only when it holds
    // errors of its own; otherwise the text alone describes the problem.
    const auto neuspeh = [&](const QString& tekst) {
        MojModul::PrijaviGresku(QStringLiteral("IRACPlacanje.OtvoriDB"), -1, tekst, true, true,
                                con && !con->errors().isEmpty() ? con : nullptr);
        // Nothing was read that could be stored: only "Odustani" is left.
        for (int i = 0; i < 4; ++i) {
            m_iznos[size_t(i)]->setEnabled(false);
            m_konto[size_t(i)]->setEnabled(false);
        }
        m_ok->setEnabled(false);
        return false;
    };
    if (!con)
        return neuspeh(QStringLiteral("Baza podataka nije otvorena."));
    // The table is created at first use, so a database without it can still take payments.
    if (!MojModul::PostojiTabela(QStringLiteral("ira_placanje"), con)) {
        if (!db::createTableIfMissing(*con, deklaracijaPlacanja()))
            return neuspeh(con->lastErrorText());
        // Errors left over from the creation would otherwise be attached to a later report by
        // neuspeh.
        con->clearErrors();
    }
    QSqlQuery q;
    // Should an invoice have several rows, the one with the lowest Id is shown and later updated;
    // the others are left alone.
    if (!con->select(q,
                     QStringLiteral("SELECT Id, Gotovina, Kartica, Cek, Kredit, KontoGotovina, KontoKartica, KontoCek, "
                                    "KontoKredit FROM ira_placanje WHERE IraId = ? ORDER BY Id"),
                     {m_broj}))
        return neuspeh(con->lastErrorText());
    // Reset before reading, because 0 is what makes upis insert instead of update.
    m_id = 0;
    if (q.next()) {
        m_id = q.value(0).toLongLong();
        for (int i = 0; i < 4; ++i) {
            // Column 0 is the Id, 1 to 4 are the amounts and 5 to 8 the accounts: for i = 2 the
            // amount is column 3 (Cek) and the account column 7 (KontoCek). A NULL amount gives an
            // empty box, which is stored as 0 at the next save.
            const QVariant v = q.value(1 + i);
            m_iznos[size_t(i)]->setText(v.isNull() ? QString() : iznosTekst(Money::fromDouble(v.toDouble())));
            m_konto[size_t(i)]->setText(q.value(5 + i).toString());
        }
    } else {
        // A new invoice starts as paid wholly in cash.
        for (int i = 0; i < 4; ++i) {
            // An account set in section Konta takes precedence; an empty answer falls back to the
            // built-in default of the same row.
            QString konto = MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Konta"),
                                                  QLatin1String(kKljucevi[i]));
            if (konto.isEmpty())
                konto = QLatin1String(kPodrazumevano[i]);
            // With a total of 1200.00 the boxes read 1200.00, 0.00, 0.00 and 0.00, so the check
            // below passes without any typing.
            m_iznos[size_t(i)]->setText(iznosTekst(i == 0 ? m_iznosRn : Money()));
            m_konto[size_t(i)]->setText(konto);
        }
    }
    m_fraPazari->show();
    // A stored split that no longer matches the total is not offered for storing.
    ProveriIznose();
    return true;
}

// Sums the boxes and compares exactly, without a tolerance. An empty box counts as 0. With a total
// of 1000.00 and entries of 600.00 and 300.00 the error label shows a difference of 100.00 and
// "Upis" is off; too much entered gives a negative difference.
void frmK_IRacPlacanje::ProveriIznose()
{
    Money zbir;
    bool ispravno = true;
    for (QLineEdit* e : m_iznos) {
        const QString t = e->text().trimmed();
        if (t.isEmpty())
            continue;
        const std::optional<Money> v = Money::parse(t);
        // The loop goes on after a bad entry, but the sum is then incomplete, so the message names
        // the bad number and not a difference.
        if (!v)
            ispravno = false;
        else
            zbir += *v;
    }
    // The label holds the invoice total, not the sum of the boxes; only its colour tells whether
    // they agree.
    m_lblSuma->setText(iznosTekst(m_iznosRn));
    if (ispravno && zbir == m_iznosRn) {
        m_lblSuma->setStyleSheet(QString());
        m_lblGreska->setStyleSheet(QString());
        m_lblGreska->clear();
        m_ok->setEnabled(true);
        return;
    }
    m_lblSuma->setStyleSheet(kCrveno);
    m_lblGreska->setStyleSheet(kCrveno);
    m_lblGreska->setText(ispravno ? QStringLiteral("Razlika: ") + iznosTekst(m_iznosRn - zbir)
                                  : QStringLiteral("Iznos nije ispravan broj."));
    m_ok->setEnabled(false);
}

void frmK_IRacPlacanje::upis()
{
    // Checked again because an edit may not have been reported by editingFinished yet.
    ProveriIznose();
    ado::Connection* con = baza();
    if (!m_ok->isEnabled() || !con)
        return;
    // The values are bound by position: four amounts, four accounts, then the row Id for the
    // update or the invoice number for the insert.
    QVariantList v;
    for (int i = 0; i < 4; ++i) {
        const QString t = m_iznos[size_t(i)]->text().trimmed();
        // The result of parse can be dereferenced because the button is enabled only when each
        // filled box has parsed.
        v << QVariant::fromValue(t.isEmpty() ? Money() : *Money::parse(t));
    }
    for (int i = 0; i < 4; ++i) {
        const QString k = m_konto[size_t(i)]->text().trimmed();
        // An empty account is stored as a typed NULL, not as an empty string.
        v << (k.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(k));
    }
    bool uspeh = false;
    {
        // The block ends the transaction object before a failure is reported. If no transaction
        // could be started, uspeh stays false and the same report follows.
        ado::Transaction t(*con);
        if (t.isActive()) {
            if (m_id != 0)
                uspeh = con->execute(QStringLiteral("UPDATE ira_placanje SET Gotovina = ?, Kartica = ?, Cek = ?, "
                                                    "Kredit = ?, KontoGotovina = ?, KontoKartica = ?, KontoCek = ?, "
                                                    "KontoKredit = ? WHERE Id = ?"),
                                     v + QVariantList{m_id});
            else
                uspeh = con->execute(QStringLiteral("INSERT INTO ira_placanje (Gotovina, Kartica, Cek, Kredit, "
                                                    "KontoGotovina, KontoKartica, KontoCek, KontoKredit, IraId) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     v + QVariantList{m_broj});
            // The commit is tried only after a successful statement, and a failed commit counts as
            // a failed save. The dialog then stays open with the entries intact.
            uspeh = uspeh && t.commit();
        }
    }
    if (!uspeh) {
        MojModul::PrijaviGresku(QStringLiteral("IRACPlacanje.Upis"), -1, con->lastErrorText(), true, true, con);
        return;
    }
    accept();
}

// Handles Enter when the focus is not in one of the boxes. Returning early keeps it from QDialog;
// other keys, such as Escape, keep their usual effect.
void frmK_IRacPlacanje::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmK_IRacPlacanje::eventFilter(QObject* o, QEvent* e)
{
    // Selecting is queued because a mouse click places the cursor after the focus event and would
    // undo an immediate selection. The event itself is passed on.
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(o))
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Moving the focus also makes the box emit editingFinished, so Enter still triggers
            // the check although the box never receives the key.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vrk::vat
