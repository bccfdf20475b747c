/*
 * Edits one row of the Period table through six text boxes. otvori adapts to the columns the table
 * has, fills the boxes and notes in m_imaGodinu, m_imaPocetak and m_godinaReda how the row was
 * found. sacuvaj builds its UPDATE from the same three fields, so a load must have succeeded
 * before a save. Both hand an error text back to their caller, which shows it. Dates go through
 * uneseniDatum twice, on leaving a box and again on saving.
 */
#include "app/administration/frmPeriodAdmin.h"
#include "app/administration/UneseniDatum.h"
#include "ui/util/MojModulForme.h"

#include "core/schema/RadnaBaza.h"
#include "core/session/AppState.h"
#include "core/settings/Opcije.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");
// The index is shared: odDat[i], kKolone[i] and datumi[i] in sacuvaj belong to the same column.
// Index 2 is the one that is skipped when the table has no such column.
const char* const kKolone[4] = {"DatumOd", "DatumDo", "PocetakGodine", "PdvDatumDo"};

vrk::ado::Connection* radna()
{
    return vrk::db::runState().conBaza;
}

// Text that is not a number gives 0, because toInt answers 0 on failure; " 2024 " gives 2024.
int radnaGodina()
{
    return vrk::app::appState().Godina.trimmed().toInt();
}

} // namespace

frmPeriodAdmin::frmPeriodAdmin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPeriodAdmin"));
    setWindowTitle(QStringLiteral("Aktiviranje perioda knjiženja"));
    setModal(true);
    auto* okvir = new QGroupBox(QStringLiteral("Unesite datumsko ograničenje"));
    auto* grid = new QGridLayout(okvir);
    const char* const natpisi[4] = {"Početni datum", "Krajnji datum", "Datum početka godine",
                                    "PDV zaključan do datuma:"};
    for (int i = 0; i < 4; ++i) {
        odDat[i] = new QLineEdit;
        odDat[i]->setObjectName(QStringLiteral("odDat_%1").arg(i));
        odDat[i]->installEventFilter(this);
    }
    txtGod = new QLineEdit;
    txtGod->setObjectName(QStringLiteral("txtGod"));
    txtGod->setMaxLength(4);
    txtRok = new QLineEdit;
    txtRok->setObjectName(QStringLiteral("txtRok"));
    txtRok->setMaxLength(4);
    // The order on screen is not the order of odDat: the year box stands before odDat[2] and the
    // deadline box before odDat[3]. polja and imena are read with the same r, so a change in one
    // needs the same change in the other.
    QWidget* polja[6] = {odDat[0], odDat[1], txtGod, odDat[2], txtRok, odDat[3]};
    const QString imena[6] = {QString::fromUtf8(natpisi[0]), QString::fromUtf8(natpisi[1]),
                              QStringLiteral("Fiskalna godina"), QString::fromUtf8(natpisi[2]),
                              QStringLiteral("Rok za PDV"), QString::fromUtf8(natpisi[3])};
    for (int r = 0; r < 6; ++r) {
        auto* l = new QLabel(imena[r]);
        l->setBuddy(polja[r]);
        // A hidden box takes its label with it.
        polja[r]->setProperty("natpis", QVariant::fromValue<QObject*>(l));
        grid->addWidget(l, r, 0);
        grid->addWidget(polja[r], r, 1);
    }
    OKButton = new QPushButton(QStringLiteral("Prihvati"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Odustani"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &frmPeriodAdmin::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmPeriodAdmin::CancelButton_Click);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(OKButton);
    dugmad->addWidget(CancelButton);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okvir);
    l->addLayout(dugmad);
    MojModul::PostaviFontForme(this);
    MojModul::EnterKaoTab(this);
}

bool frmPeriodAdmin::Prikaz()
{
    if (!Ucitaj())
        return false;
    exec();
    return true;
}

bool frmPeriodAdmin::Ucitaj()
{
    QString greska;
    if (otvori(greska))
        return true;
    if (!greska.isEmpty())  // else already reported
        MojModul::PrijaviGresku(QStringLiteral("frmPeriodAdmin.Prikaz"), 0, greska, true, true, radna());
    return false;
}

// The boxes are filled only after a row has been found, so a failed load leaves them as they were.
// An empty greska with a false result means the user has already seen the message, and Ucitaj then
// stays silent.
bool frmPeriodAdmin::otvori(QString& greska)
{
    vrk::ado::Connection* con = radna();
    if (!con || !con->ensureOpen()) {
        greska = QStringLiteral("Radna baza podataka nije otvorena.");
        return false;
    }
    QStringList kolone = vrk::db::catalogColumns(*con, QStringLiteral("Period"));
    // No columns in the catalogue is taken to mean that the table does not exist.
    if (kolone.isEmpty()) {
        greska = QStringLiteral("Baza podataka nema tabelu Period.");
        return false;
    }
    const int godina = radnaGodina();
    if (!MojModul::PostojiPolje(kolone, QStringLiteral("PdvDatumDo"))) {
        // An older table: the lock date starts at the first day of the
        // working year, for every row.
        vrk::ado::Transaction t(*con);
        // The three steps are joined by ||, so the first one that fails ends the chain and its
        // error text is reported. For the working year 2024 every row gets 2024-01-01 00:00.
        if (!con->execute(vrk::db::addColumnSql(QStringLiteral("Period"),
                                                vrk::db::ColumnDef::timestamp(QStringLiteral("PdvDatumDo")),
                                                con->dialect()))
            || !con->execute(QStringLiteral("UPDATE Period SET PdvDatumDo = ?"),
                             {QDateTime(QDate(godina, 1, 1), QTime(0, 0))})
            || !t.commit()) {
            greska = con->lastErrorText();
            return false;
        }
        // Read again so that the list also holds the column just added.
        kolone = vrk::db::catalogColumns(*con, QStringLiteral("Period"));
    }
    m_imaGodinu = MojModul::PostojiPolje(kolone, QStringLiteral("Godina"));
    // The start of the year counts only together with Godina. That way sacuvaj, which writes a new
    // Godina when m_imaPocetak is set, has the old year for its WHERE as well.
    m_imaPocetak = MojModul::PostojiPolje(kolone, QStringLiteral("PocetakGodine")) && m_imaGodinu;
    // The opener keeps the rows of earlier years: the working year's row
    // is the one edited.
    QSqlQuery q;
    // Used twice, before and after a missing row is made. Without the Godina column there is no
    // key, so the first row returned is the one shown.
    const auto citaj = [&] {
        return m_imaGodinu ? con->select(q, QStringLiteral("SELECT * FROM Period WHERE Godina = ?"), {godina})
                           : con->select(q, QStringLiteral("SELECT * FROM Period"));
    };
    if (!citaj()) {
        greska = con->lastErrorText();
        return false;
    }
    bool ima = q.next();
    if (!ima && m_imaGodinu) {
        // A year just opened has no row yet: it is made as the opener makes
        // it when the lock is on, then read.
        q = QSqlQuery();
        if (!MojModul::ProveraPeriodaDatum())
            return false;  // reported
        if (!citaj()) {
            greska = con->lastErrorText();
            return false;
        }
        ima = q.next();
    }
    if (!ima) {
        greska = m_imaGodinu ? QStringLiteral("Tabela Period nema red za godinu %1.").arg(godina)
                             : QStringLiteral("Tabela Period je prazna.");
        return false;
    }
    auto vrednost = [&](const char* kolona) { return q.value(QLatin1String(kolona)); };
    odDat[0]->setText(MojModul::FormatDatum(vrednost(kKolone[0]), kFormat));
    odDat[1]->setText(MojModul::FormatDatum(vrednost(kKolone[1]), kFormat));
    // Taken from the row itself and kept apart from txtGod, which the user may change; sacuvaj
    // finds the row by this value.
    m_godinaReda = m_imaGodinu ? MojModul::NzCeo(vrednost("Godina")) : 0;
    if (m_imaPocetak) {
        odDat[2]->setText(MojModul::FormatDatum(vrednost(kKolone[2]), kFormat));
        txtGod->setText(QStringLiteral("%1").arg(m_godinaReda, 4, 10, QLatin1Char('0')));
        // Padded with zeros to two places: a stored 5 shows as "05", and toInt in sacuvaj reads
        // "05" back as 5, since it works in base 10.
        txtRok->setText(QStringLiteral("%1").arg(MojModul::NzCeo(vrednost("RokZaPorez")), 2, 10, QLatin1Char('0')));
    }
    // An older table lacks these three values, so their boxes and labels are hidden together; the
    // label is reached through the property set in the constructor.
    for (QWidget* w : {static_cast<QWidget*>(odDat[2]), static_cast<QWidget*>(txtGod), static_cast<QWidget*>(txtRok)}) {
        w->setVisible(m_imaPocetak);
        if (auto* l = qobject_cast<QWidget*>(w->property("natpis").value<QObject*>()))
            l->setVisible(m_imaPocetak);
    }
    odDat[3]->setText(MojModul::FormatDatum(vrednost(kKolone[3]), kFormat));
    return true;
}

bool frmPeriodAdmin::odDat_Validate(int index)
{
    const auto d = vrk::app::uneseniDatum(odDat[index]->text());
    // The button follows the box checked last, not all four, which is why sacuvaj checks each date
    // again.
    OKButton->setEnabled(bool(d));
    if (!d)
        return true;
    odDat[index]->setText(d->toString(kFormat));
    return false;
}

// Watches the four date boxes for loss of focus. Hidden boxes are passed over, and the event goes
// on to the base class in every case, so the boxes still do their own work on leaving.
bool frmPeriodAdmin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 4; ++i) {
            if (watched != odDat[i] || !odDat[i]->isVisible())
                continue;
            // Escape leaves without a word; the form is closing.
            if (CancelButton->hasFocus())
                break;
            if (odDat_Validate(i)) {
                QLineEdit* box = odDat[i];
                // The focus is moved back only after the present change of focus has run its
                // course, by a timer of zero length. With box as its context, the timer does
                // nothing if the box is gone by then.
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPeriodAdmin::OKButton_Click()
{
    QString greska;
    if (!sacuvaj(greska)) {
        MojModul::PrijaviGresku(QStringLiteral("frmPeriodAdmin.OK"), 0, greska, true, true, radna());
        return;
    }
    accept();
}

// All input is checked before the UPDATE is sent, so a bad date or number leaves the row unchanged
// and the form open for correction.
bool frmPeriodAdmin::sacuvaj(QString& greska)
{
    vrk::ado::Connection* con = radna();
    if (!con || !con->ensureOpen()) {
        greska = QStringLiteral("Radna baza podataka nije otvorena.");
        return false;
    }
    QVariant datumi[4];
    for (int i = 0; i < 4; ++i) {
        // datumi[2] then stays empty; it is used below only when m_imaPocetak is set.
        if (i == 2 && !m_imaPocetak)
            continue;
        const auto d = vrk::app::uneseniDatum(odDat[i]->text());
        if (!d) {
            greska = QStringLiteral("\"%1\" nije ispravan datum.").arg(odDat[i]->text());
            return false;
        }
        datumi[i] = QDateTime(*d, QTime(0, 0));
    }
    QString sql = QStringLiteral("UPDATE Period SET DatumOd = ?, DatumDo = ?, PdvDatumDo = ?");
    // The values stand in the order of the question marks, so the lock date, index 3, comes third
    // here. Each column added to sql below needs its value added at the same place.
    QVariantList vrednosti{datumi[0], datumi[1], datumi[3]};
    if (m_imaPocetak) {
        bool okGodina = false, okRok = false;
        const int godina = txtGod->text().trimmed().toInt(&okGodina);
        const int rok = txtRok->text().trimmed().toInt(&okRok);
        if (!okGodina || godina < 1 || godina > 9999) {
            greska = QStringLiteral("Fiskalna godina \"%1\" nije ispravan broj.").arg(txtGod->text());
            return false;
        }
        // Zero is accepted and there is no upper limit here.
        if (!okRok || rok < 0) {
            greska = QStringLiteral("Rok za PDV \"%1\" nije ispravan broj.").arg(txtRok->text());
            return false;
        }
        sql += QStringLiteral(", PocetakGodine = ?, Godina = ?, RokZaPorez = ?");
        vrednosti << datumi[2] << godina << rok;
    }
    if (m_imaGodinu) {
        sql += QStringLiteral(" WHERE Godina = ?");
        // The year as loaded, not as typed. Changing 2023 to 2024 sends Godina = 2024 in the SET
        // part and Godina = 2023 in the WHERE part, so the same row is renumbered.
        vrednosti << m_godinaReda;
    }
    qint64 redova = 0;
    if (!con->execute(sql, vrednosti, &redova)) {
        greska = con->lastErrorText();
        return false;
    }
    // A statement that runs but touches no row is treated as a failure; otherwise the form would
    // close as if the data had been saved.
    if (redova < 1) {
        greska = QStringLiteral("Red perioda je u međuvremenu promenjen ili obrisan; podaci nisu upisani.");
        return false;
    }
    // The VAT books and invoices check the new lock date at once.
    vrk::app::opcije().PdvDatumDo = datumi[3].toDateTime().date();
    return true;
}

void frmPeriodAdmin::CancelButton_Click()
{
    reject();
}
