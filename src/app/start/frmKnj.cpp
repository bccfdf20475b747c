/*
 * Lets the user choose a firm and one of its open years in a modal dialog. Prikaz loads the firms
 * over a connection of its own, runs the dialog and afterwards keeps or restores the choice in the
 * shared appState. The code box, the name filter and the grid all work on the one recordset
 * m_firms and its cursor, while the years are read by the code in the box over the shared system
 * connection. cmdOk_Click accepts only when VidiGodinu confirms the year; otherwise the dialog
 * stays open.
 */
#include "app/start/frmKnj.h"

#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/FirmRecord.h"
#include "core/session/OpenConnection.h"
#include "core/session/SystemDatabase.h"
#include "core/schema/SystemSchema.h"
#include "db/ConnectionHelpers.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"

#include <QtCore/QDate>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using vrk::app::appState;

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and assigned in
// one expression. The tip is read as UTF-8, the name as Latin-1.
template <class W>
W* named(W* w, const char* name, const char* tip = nullptr)
{
    w->setObjectName(QLatin1String(name));
    if (tip)
        w->setToolTip(QString::fromUtf8(tip));
    return w;
}

// The text is placed between single quotes in find and filter expressions, where an apostrophe
// would end the literal early: D'Or becomes DOr.
QString withoutApostrophes(QString text)
{
    return text.remove(u'\'');
}

} // namespace

// Only builds and connects the widgets. The recordsets stay null until Prikaz opens them, which is
// why the slots test m_firms before using it.
frmKnj::frmKnj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKnj"));
    setWindowTitle(QStringLiteral("Izbor korisnika"));
    setModal(true);

    QFont big(QStringLiteral("Verdana"));
    big.setPointSizeF(11.25);
    big.setBold(true);
    txtKnj = named(new QLineEdit, "txtKnj", "Šifra knjigovodstva (komitenta) za koga otvarate bazu podataka");
    auto* cmdUvecaj = named(new QPushButton(QStringLiteral("*")), "cmdUvecaj", "Prikaži listu korisnika");
    txtGodina = named(new QLineEdit, "txtGodina", "Godina u kojoj se radi");
    txtGodina->setMaxLength(4);
    // The "*" key of the code box does what this button does, so the button
    // stays out of the Enter and Tab walk from the code box to the year.
    cmdUvecaj->setFocusPolicy(Qt::NoFocus);
    cmdOk = named(new QPushButton(QStringLiteral("Izbor")), "cmdOk");
    cmdOk->setDefault(true);
    auto* cmdCancel = named(new QPushButton(QStringLiteral("Odustani")), "cmdCancel");
    txtFilter = named(new QLineEdit, "txtFilter", "Unesite deo naziva firme za filtriranje korisnika");
    for (QLineEdit* e : {txtKnj, txtGodina, txtFilter}) {
        e->setFont(big);
        e->installEventFilter(this);
    }
    cmdSve = named(new QPushButton(QStringLiteral("Sve")), "cmdNoviKor(2)", "Prikaži sve korisnike - aktivne i neaktivne");
    lista = named(new vrk::DataGrid, "lista");
    lista->setAllowAddNew(false);
    lista->setAllowUpdate(false);
    lista->setAllowDelete(false);
    lstGodine = named(new QListWidget, "lstGodine", "Lista otvorenih godina za trenutno aktivnog korisnika");
    cmdPodaci = named(new QPushButton(QStringLiteral("&Podaci firme")), "cmdNoviKor(1)",
                      "Izmena osnovnih podataka za korisnika koji je izabran");
    cmdNoviKor = named(new QPushButton(QStringLiteral("&Novi korisnik")), "cmdNoviKor(0)",
                       "Kreiraj novog korisnika i novu bazu podataka za tekuću godinu.");
    cmdGodina = named(new QPushButton(QStringLiteral("Otvori &Godinu")), "cmdGodina",
                      "Kreiraj bazu podataka za novu poslovnu godinu");
    // Enabled only after VidiGodinu has failed to find the typed year for a superuser, and
    // disabled again when a year is accepted.
    cmdGodina->setEnabled(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Knjigovodstvo:")), 0, 0);
    top->addWidget(txtKnj, 0, 1);
    top->addWidget(cmdUvecaj, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Godina:")), 0, 3);
    top->addWidget(txtGodina, 0, 4);
    top->addWidget(cmdOk, 0, 5);
    top->addWidget(cmdCancel, 0, 6);
    donji = named(new QWidget, "Donji");
    auto* lower = new QGridLayout(donji);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(txtFilter, 0, 0);
    lower->addWidget(cmdSve, 0, 1);
    lower->addWidget(lista, 1, 0);
    lower->addWidget(lstGodine, 1, 1);
    auto* admin = new QHBoxLayout;
    admin->addWidget(cmdPodaci);
    admin->addWidget(cmdNoviKor);
    admin->addWidget(cmdGodina);
    admin->addStretch();
    lower->addLayout(admin, 2, 0, 1, 2);
    auto* line = named(new QFrame, "Line1");
    line->setFrameShape(QFrame::HLine);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addWidget(donji);
    donji->hide();
    // Enter walks as Tab does: code, year, "Izbor", and below the line the
    // name filter, the firms, the years and the switch before the
    // administrative buttons.
    const QList<QWidget*> walk{txtKnj, txtGodina, cmdOk, cmdCancel, txtFilter, lista->view(), lstGodine, cmdSve,
                               cmdPodaci, cmdNoviKor, cmdGodina};
    for (qsizetype i = 1; i < walk.size(); ++i)
        QWidget::setTabOrder(walk[i - 1], walk[i]);
    lstGodine->installEventFilter(this);

    connect(txtKnj, &QLineEdit::textChanged, this, [this] { txtKnj_Change(); });
    connect(txtFilter, &QLineEdit::textChanged, this, [this] { txtFilter_Change(); });
    connect(cmdUvecaj, &QPushButton::clicked, this, [this] { Uvecaj(); });
    connect(cmdSve, &QPushButton::clicked, this, [this] { PrebaciSveAktivni(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdNoviKor, &QPushButton::clicked, this, [this] { cmdNoviKor_Click(); });
    connect(cmdPodaci, &QPushButton::clicked, this, [this] { UrediFirmu(); });
    connect(cmdGodina, &QPushButton::clicked, this, [this] { cmdGodina_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        OK = false;
        reject();
    });
    // A year picked in the list, by the mouse or by the arrow keys, is the year typed.
    connect(lstGodine, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { txtGodina->setText(item->text()); });
    // Clearing the list can leave no selection, hence the check. The itemClicked connection is
    // needed as well, because a click on the year already selected changes no selection.
    connect(lstGodine, &QListWidget::itemSelectionChanged, this, [this] {
        const auto picked = lstGodine->selectedItems();
        if (!picked.isEmpty())
            txtGodina->setText(picked.first()->text());
    });
    connect(lista, &vrk::DataGrid::rowColChanged, this, [this] { showRow(lista->currentRow()); });
    // Enter on a firm is swallowed here and moves on to "Izbor", so it does not take the ordinary
    // focus walk of keyPressEvent.
    connect(lista, &vrk::DataGrid::keyPressed, this, [this](QKeyEvent* e, bool* swallow) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            *swallow = true;
            cmdOk->setFocus();
        }
    });
}

// Defined here, where the types held by the unique_ptr members are complete.
frmKnj::~frmKnj() = default;

// Joins the conditions that apply. With "abc" typed and only active firms wanted the result is:
// Firma Like '*abc*' AND Aktivno <> 0. With neither condition it is empty.
QString frmKnj::listFilter() const
{
    const QString name = withoutApostrophes(txtFilter->text());
    QString f;
    if (!name.isEmpty())
        f = QStringLiteral("Firma Like '*") + name + QStringLiteral("*'");
    if (m_activeOnly)
        f += (f.isEmpty() ? QString() : QStringLiteral(" AND ")) + QStringLiteral("Aktivno <> 0");
    return f;
}

void frmKnj::Prikaz(const QString& sqlStr, const QVariantList& params, const QString& strKnj)
{
    auto& s = appState();
    m_sqlStr = sqlStr;
    m_params = params;
    // The firms and years are administered by a superuser only.
    m_superuser = vrk::app::prava().PravoSuperuser;
    for (QPushButton* b : {cmdNoviKor, cmdPodaci, cmdGodina})
        b->setVisible(m_superuser);
    m_con = std::make_unique<vrk::ado::Connection>();
    m_firms = std::make_unique<vrk::ado::Recordset>();
    // When the connection fails the recordset stays closed and the dialog still appears; the slots
    // then find it not open and leave the list alone.
    if (vrk::app::openWithCredentials(*m_con, vrk::db::runState().SisKonekcija))
        m_firms->open(sqlStr, *m_con, vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly, params);
    // Places the cursor on the requested firm, or back on the first one when the code is not
    // found. With fewer than two rows there is nothing to search.
    if (!strKnj.isEmpty() && m_firms->recordCount() >= 2) {
        m_firms->moveFirst();
        if (!m_firms->find(QStringLiteral("Sifra = '") + withoutApostrophes(strKnj) + u'\''))
            m_firms->moveFirst();
    }
    // Kept for a cancel, because cmdOk_Click and VidiGodinu write into appState before the choice
    // is final.
    m_savedSifra = s.SifraFirme;
    m_savedGodina = s.Godina;
    m_savedImeBaze = s.ImeBaze;
    Knjigovodstvo = strKnj;
    Godina = s.Godina;
    m_activeOnly = true;
    if (m_firms->isOpen())
        m_firms->setFilter(listFilter());
    m_model = std::make_unique<vrk::ado::RecordsetModel>(m_firms.get());
    lista->setModel(m_model.get());
    lista->clearColumns();
    lista->addColumn(QStringLiteral("Sifra"), QStringLiteral("Sifra"));
    lista->addColumn(QStringLiteral("Firma"), QStringLiteral("Firma"));
    lista->addColumn(QStringLiteral("Aktivno"), QStringLiteral("Aktivno"))->setVisible(false);
    const vrk::ado::Field code = m_firms->field(QStringLiteral("Sifra"));
    // Limits typing to the width of the database column, when the field reports one.
    if (code.isValid() && code.definedSize() > 0)
        txtKnj->setMaxLength(code.definedSize());
    // A code given by the caller wins; without one the first firm in the list is proposed, and an
    // empty list leaves the box empty.
    txtKnj->setText(!strKnj.isEmpty() || m_firms->eof() ? strKnj : code.toString());
    // setText emits textChanged only when the text differs, so the search is also run directly to
    // bring the buttons, grid and years in line with an unchanged code.
    txtKnj_Change();
    txtGodina->setText(QString::number(QDate::currentDate().year()));
    txtKnj->setFocus();

    exec();

    // The order matters: the model holds a plain pointer to m_firms, so the grid lets go of the
    // model first, then the model goes, then the recordsets, and the connections last.
    lista->setModel(nullptr);
    m_model.reset();
    m_firms.reset();
    m_years.reset();
    MojModul::ZatvoriKonekciju(m_con);
    MojModul::ZatvoriKonekciju(vrk::db::runState().conSisBaza);
    if (OK) {
        s.NaslovKnjigovodstva = vrk::app::naslovKnjigovodstva(s.NazivFirme, s.MestoFirme, s.SifraFirme, s.Godina);
    } else {
        // Also undoes a failed try at a year, since cmdOk_Click has by then already replaced
        // Godina and perhaps ImeBaze.
        s.SifraFirme = m_savedSifra;
        s.Godina = m_savedGodina;
        s.ImeBaze = m_savedImeBaze;
    }
}

void frmKnj::txtKnj_Change()
{
    if (m_settingCode)
        return;
    const QString text = withoutApostrophes(txtKnj->text());
    if (text != txtKnj->text()) {
        // Setting the cleaned text calls this slot again, and that nested call does the search, so
        // the outer one stops here.
        txtKnj->setText(text);
        return;
    }
    if (text.isEmpty() || !m_firms || !m_firms->isOpen())
        return;
    // Starts from the first row so that the result does not depend on where the cursor was left.
    m_firms->moveFirst();
    // Matches by prefix, so "1" already finds a firm coded "10" if it is the first such row.
    const bool found = m_firms->find(QStringLiteral("Sifra Like '") + text + QStringLiteral("*'"));
    cmdOk->setEnabled(found);
    prikaziAdministraciju(found);
    // The firm found is marked in the list, so that what "Izbor" takes is
    // in sight.
    if (found) {
        // Recordset positions count from 1 and grid rows from 0: position 3 is row 2.
        const int row = int(m_firms->absolutePosition() - 1);
        lista->setCurrentRow(row);
        lista->selectRows({row});
        PrikazGodina();
    } else {
        lista->clearSelection();
        lstGodine->clear();
    }
}

// Narrows the firm list by part of the name. As in txtKnj_Change, an apostrophe is removed by a
// nested call that then does the work.
void frmKnj::txtFilter_Change()
{
    const QString text = withoutApostrophes(txtFilter->text());
    if (text != txtFilter->text()) {
        txtFilter->setText(text);
        return;
    }
    if (!m_firms || !m_firms->isOpen())
        return;
    m_firms->setFilter(listFilter());
    if (m_firms->recordCount() <= 0) {
        // With no firm left there is nothing to take or edit, so "Izbor" is disabled and the years
        // are emptied.
        cmdOk->setEnabled(false);
        prikaziAdministraciju(false);
        lstGodine->clear();
    } else {
        cmdOk->setEnabled(true);
        prikaziAdministraciju(true);
        PrikazGodina();
    }
}

// The caption names what the next press will show, and so holds the state. "Sve" means only active
// firms are listed now; pressing it lists all firms and changes the caption to "Aktivni".
void frmKnj::PrebaciSveAktivni()
{
    // Without the block, clearing the box would run txtFilter_Change with the old m_activeOnly.
    // The filter is set once, at the end.
    txtFilter->blockSignals(true);
    txtFilter->clear();
    txtFilter->blockSignals(false);
    m_activeOnly = cmdSve->text() != QLatin1String("Sve");
    cmdSve->setText(m_activeOnly ? QStringLiteral("Sve") : QStringLiteral("Aktivni"));
    // The column helps only while active and inactive firms are mixed.
    if (auto* c = lista->column(QStringLiteral("Aktivno")))
        c->setVisible(!m_activeOnly);
    if (m_firms && m_firms->isOpen())
        m_firms->setFilter(listFilter());
}

// Copies the grid's current firm into the code box. It does nothing while the code box has the
// focus: txtKnj_Change moves the grid row during typing, and writing the found code back would
// turn a typed "1" into "10".
void frmKnj::showRow(int row)
{
    if (!m_firms || !m_firms->isOpen() || row < 0 || row >= m_firms->recordCount() || txtKnj->hasFocus())
        return;
    m_firms->setAbsolutePosition(row + 1);
    const QString code = m_firms->field(QStringLiteral("Sifra")).toString();
    // The new text starts txtKnj_Change, which finds the firm again and loads its years.
    if (code != txtKnj->text())
        txtKnj->setText(code);
}

// The table of years, made on first need with one year per firm.
void frmKnj::KreirajGodine()
{
    auto* c = vrk::db::runState().conSisBaza;
    // Old errors are cleared so that the text reported below belongs to this step. The caller has
    // already checked that the connection exists. The firms are copied only if the table step
    // succeeded.
    c->clearErrors();
    if (!vrk::db::createTableIfMissing(*c, vrk::app::SystemSchema::godine())
        || !c->execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, Baza2, BazaStara, Aktivno) "
                                      "SELECT Id, Sifra, '2014', Baza, NULL, NULL, 1 FROM Firma")))
        MojModul::PrijaviGresku(QStringLiteral("frmKnj.KreirajGodine"), 0, c->lastErrorText(), true, false);
}

// Opens m_years with the given query, replacing the previous result. Only a missing table is
// repaired, by creating it and trying once more; any other error returns false and is left for the
// caller to report.
bool frmKnj::readYears(const QString& sql, const QVariantList& params)
{
    MojModul::OtvoriSistemskuBazu();
    auto* c = vrk::db::runState().conSisBaza;
    if (!c)
        return false;
    m_years = std::make_unique<vrk::ado::Recordset>();
    if (m_years->open(sql, *c, vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly, params))
        return true;
    if (c->lastErrorKind() != vrk::ado::ErrorKind::MissingTable)
        return false;
    KreirajGodine();
    // This second open decides the result, whatever KreirajGodine reported.
    return m_years->open(sql, *c, vrk::ado::CursorType::Static, vrk::ado::LockType::ReadOnly, params);
}

// Lists the active years, newest first, for exactly the code in the box. A prefix that
// txtKnj_Change accepts is not completed here: with "1" typed for firm "10" the query still asks
// for "1".
void frmKnj::PrikazGodina()
{
    // Emptied before the query, so a failed read does not leave another firm's years on show.
    lstGodine->clear();
    if (!readYears(QStringLiteral("SELECT * FROM Godine WHERE Sifra = ? AND Aktivno <> 0 ORDER BY Godina DESC"),
                   {txtKnj->text()})) {
        auto* c = vrk::db::runState().conSisBaza;
        MojModul::PrijaviGresku(QStringLiteral("frmKnj.PrikazGodina"), 0, c ? c->lastErrorText() : QString(), true,
                                true);
        return;
    }
    for (m_years->moveFirst(); !m_years->eof(); m_years->moveNext())
        lstGodine->addItem(m_years->field(QStringLiteral("Godina")).toString().trimmed());
}

// Tells whether the typed year is open for the firm. On a match in the table it also stores that
// year's database in appState and its connection in KonekcijaGod.
bool frmKnj::VidiGodinu()
{
    const QString year = txtGodina->text();
    // The year of the firm's own database, before years had rows.
    if (year == QLatin1String("2002"))
        return true;
    if (!readYears(QStringLiteral("SELECT * FROM Godine WHERE Sifra = ? AND Aktivno <> 0 ORDER BY Godina"),
                   {txtKnj->text()})) {
        auto* c = vrk::db::runState().conSisBaza;
        MojModul::PrijaviGresku(QStringLiteral("frmKnj:VidiGodinu"), 0, c ? c->lastErrorText() : QString(), true,
                                true);
        return false;
    }
    for (m_years->moveFirst(); !m_years->eof(); m_years->moveNext()) {
        // Both sides are trimmed, so a stored "2014 " padded with a space matches a typed "2014".
        if (m_years->field(QStringLiteral("Godina")).toString().trimmed() == year.trimmed()) {
            appState().ImeBaze = m_years->field(QStringLiteral("Baza")).toString();
            KonekcijaGod = m_years->field(QStringLiteral("Konekcija")).toString();
            return true;
        }
    }
    if (m_superuser)
        cmdGodina->setEnabled(true);
    return false;
}

void frmKnj::cmdOk_Click()
{
    auto& s = appState();
    s.Godina = vrk::app::fixedYear(txtGodina->text());
    if (m_firms && m_firms->isOpen()) {
        // A cursor past the end, as after a search without a match, is brought back to the first
        // row before the field is read.
        if (m_firms->eof())
            m_firms->moveFirst();
        // The firm's own database is set first as the default. It has to precede VidiGodinu, which
        // replaces it with the database of the year found.
        if (!m_firms->eof())
            s.ImeBaze = m_firms->field(QStringLiteral("Baza")).toString();
    }
    if (VidiGodinu()) {
        cmdGodina->setEnabled(false);
        Knjigovodstvo = txtKnj->text();
        Godina = txtGodina->text();
        OK = true;
        hide();
        accept();
        return;
    }
    vrk::showMessage(QStringLiteral("Godina nije otvorena, pritisnite dugme Otvori Godinu za kreiranje nove Baze "
                                    "podataka za godinu ")
                         + txtGodina->text(),
                     vrk::MsgCritical);
    // Uvecaj puts the focus in the name filter, so a superuser's move to "Otvori Godinu" has to
    // come after it.
    Uvecaj();
    if (m_superuser)
        cmdGodina->setFocus();
}

// m_superuser holds the right as it was when the dialog opened, while prava() gives it as it is
// now. Both must hold, so a right lost in the meantime refuses the action.
bool frmKnj::smeAdministraciju() const
{
    return m_superuser && vrk::app::prava().PravoSuperuser;
}

// A found firm can have its data edited, a code that is free can become a
// new bookkeeping.
void frmKnj::prikaziAdministraciju(bool nadjena)
{
    if (!m_superuser)
        return;
    cmdPodaci->setEnabled(nadjena);
    cmdNoviKor->setEnabled(!nadjena);
}

void frmKnj::Uvecaj()
{
    // The lower part is shown and the window resized only once; later calls just move the focus to
    // the filter.
    if (!donji->isVisible()) {
        donji->show();
        adjustSize();
    }
    txtFilter->setFocus();
}

// Returning true keeps a key from the widget, so the "*" that opens the list is never typed into
// the code box. Focus events are only observed and go on to the widget.
bool frmKnj::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtKnj && key->text() == QLatin1String("*")) {
            Uvecaj();
            return true;
        }
        // Down adds a year and Up takes one away: from 2014 they give 2015 and 2013. Text that is
        // not a number stays as it is, but the key is still consumed.
        if (watched == txtGodina && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            bool numeric = false;
            const int year = txtGodina->text().toInt(&numeric);
            if (numeric)
                txtGodina->setText(QString::number(year + (key->key() == Qt::Key_Down ? 1 : -1)));
            return true;
        }
        if (watched == txtFilter && key->key() == Qt::Key_Down) {
            lista->view()->setFocus();
            return true;
        }
        // Enter on a year takes it and goes to "Izbor", as Enter on a firm does.
        if (watched == lstGodine && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (QListWidgetItem* item = lstGodine->currentItem())
                txtGodina->setText(item->text());
            cmdOk->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && (watched == txtKnj || watched == txtGodina)) {
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            e->selectAll();
    } else if (event->type() == QEvent::FocusOut && watched == txtKnj && !txtKnj->text().isEmpty()) {
        // Codes are put in upper case on leaving the box. If that changes the text, txtKnj_Change
        // runs again and the years are read for the upper-case code.
        txtKnj->setText(txtKnj->text().toUpper());
    }
    return QDialog::eventFilter(watched, event);
}

// Enter that a field does not use moves to the next widget instead of pressing the default button.
// A focused push button handles Enter itself in a dialog, so "Izbor" still answers it.
void frmKnj::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
