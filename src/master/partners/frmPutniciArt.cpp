/*
 * Maintains which programmes (level 2 rows of Kategorije) are assigned to which sales
 * representative in PutniciArt. The two code boxes are validated when they lose focus, and the
 * accepted codes become filters from which OsveziListu() rebuilds the assignment list m_rs0. With
 * a representative given, PuniPrograme() derives from m_rs0 a checklist of the programmes, and
 * SnimiPrograme() writes back the differences between the two. Dodaj() and obrisiTekuci() change
 * single assignments, and all three writers read the list again afterwards. otvori() has to
 * succeed first, because the other methods use m_con and the code lists without checking them.
 */
#include "master/partners/frmPutniciArt.h"

#include "core/launch/RunControls.h"
#include "core/util/FormUtilities.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vrk::master {

namespace {

// The outer joins keep an assignment in the list even when its programme or representative has no
// matching row; its name is then null. OsveziListu() appends the WHERE and ORDER BY parts, so the
// text must end after the joins.
const QString kOsnova = QStringLiteral(
    "SELECT PutniciArt.Putnik, Putnici.Ime, PutniciArt.Kategorija, Kategorije.Ime AS NazivPrograma, "
    "PutniciArt.Aktivan, PutniciArt.Id FROM PutniciArt LEFT OUTER JOIN Kategorije ON PutniciArt.Kategorija = "
    "Kategorije.Kategorija LEFT OUTER JOIN Putnici ON PutniciArt.Putnik = Putnici.Putnik");

// Accepts a whole number with blanks around it: " 12 " gives 12. Empty text, "12a" or a number too
// large for int returns false and leaves n at 0.
bool celiBroj(const QString& t, int& n)
{
    bool ok = false;
    n = t.trimmed().toInt(&ok);
    return ok;
}

} // namespace

frmPutniciArt::frmPutniciArt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPutniciArt"));
    setWindowTitle(QStringLiteral("Asortiman po komercijalistima"));
    auto* panel = new QGridLayout;
    auto tekst = [this](const char* ime) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ime));
        // Both code boxes report their focus changes to eventFilter(), which is where their
        // validation starts.
        e->installEventFilter(this);
        return e;
    };
    auto labela = [this](const char* ime) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(ime));
        return l;
    };
    txtPutnik = tekst("txtPutnik");
    txtProgram = tekst("txtProgram");
    cboPutnici = new QComboBox(this);
    cboPutnici->setObjectName(QStringLiteral("cboPutnici"));
    cboProgrami = new QComboBox(this);
    cboProgrami->setObjectName(QStringLiteral("cboProgrami"));
    lblIme0 = labela("lblIme_0");
    lblIme1 = labela("lblIme_1");
    panel->addWidget(new QLabel(QStringLiteral("Šifra Komercijaliste:"), this), 0, 0);
    panel->addWidget(txtPutnik, 0, 1);
    panel->addWidget(cboPutnici, 0, 2);
    panel->addWidget(lblIme0, 0, 3);
    panel->addWidget(new QLabel(QStringLiteral("Šifra programa:"), this), 1, 0);
    panel->addWidget(txtProgram, 1, 1);
    panel->addWidget(cboProgrami, 1, 2);
    panel->addWidget(lblIme1, 1, 3);
    auto dugme = [this](const char* ime, const QString& t, const QString& tip) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(tip);
        return b;
    };
    cmdDodaj = dugme("cmdDodaj", QStringLiteral("&Dodaj"), QStringLiteral("Dodaj program komercijalisti"));
    btnUpis = dugme("btnUpis", QStringLiteral("&Snimi"), QStringLiteral("Upiši sve čekirane programe izabranom komercijalisti"));
    cmdPresale = dugme("cmdPresale", QStringLiteral("&Pošalji Putnicima"),
                       QStringLiteral("Upiši sve u bazu Presale za slanje na teren komercijalistima"));
    auto* cmdIzlaz = dugme("cmdIzlaz", QStringLiteral("&Izlaz"), QString());
    // Sending to the field sales database is not settled: the button stays off.
    cmdPresale->setEnabled(false);
    panel->addWidget(cmdDodaj, 0, 4);
    panel->addWidget(btnUpis, 1, 4);
    panel->addWidget(cmdPresale, 0, 5);
    panel->addWidget(cmdIzlaz, 1, 5);

    grid = new DataGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAllowUpdate(false);
    grid->setAllowAddNew(false);
    // Deleting stays allowed so that the request reaches the beforeDelete handler below, which
    // cancels the grid's own delete and does the work itself.
    grid->setAllowDelete(true);
    grdProgrami = new DataGrid(this);
    grdProgrami->setObjectName(QStringLiteral("grdProgrami"));
    grdProgrami->setAllowAddNew(false);
    grdProgrami->setAllowDelete(false);
    grdProgrami->hide();
    auto* grids = new QHBoxLayout;
    grids->addWidget(grid, 2);
    grids->addWidget(grdProgrami, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(panel);
    l->addLayout(grids, 1);

    connect(cmdDodaj, &QPushButton::clicked, this, &frmPutniciArt::Dodaj);
    connect(btnUpis, &QPushButton::clicked, this, &frmPutniciArt::SnimiPrograme);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QWidget::close);
    connect(grid, &DataGrid::beforeDelete, this, [this](bool* odustani) {
        // The row goes from the table by its key, then the list is read again.
        *odustani = true;
        obrisiTekuci();
    });
    // Column 0 is the Aktivan tick, which PuniPrograme() adds first. A changed tick is what makes
    // saving available.
    connect(grdProgrami, &DataGrid::afterColUpdate, this, [this](int kolona) {
        if (kolona == 0)
            btnUpis->setEnabled(true);
    });
    // Picking an entry puts its code, kept as item data, into the box. setText() does not emit
    // textEdited, so the prefix search below is not started by it. The list itself changes only
    // when the box is validated.
    connect(cboPutnici, &QComboBox::activated, this, [this](int i) {
        txtPutnik->setText(cboPutnici->itemData(i).toString());
    });
    connect(cboProgrami, &QComboBox::activated, this, [this](int i) {
        txtProgram->setText(cboProgrami->itemData(i).toString());
    });
    // While the user types, the combo follows to the first entry whose text starts with what is
    // typed. With the codes 10 and 12, typing "1" selects 10 and going on to "12" selects 12.
    // Emptying the box clears the selection.
    auto prati = [](QLineEdit* e, QComboBox* c) {
        QObject::connect(e, &QLineEdit::textEdited, c, [c](const QString& t) {
            if (t.isEmpty()) {
                c->setCurrentIndex(-1);
                return;
            }
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).startsWith(t)) {
                    c->setCurrentIndex(i);
                    return;
                }
        });
    };
    prati(txtPutnik, cboPutnici);
    prati(txtProgram, cboProgrami);
}

// The models and recordsets are members and are destroyed before the child grids, so both grids
// are unbound first.
frmPutniciArt::~frmPutniciArt()
{
    grid->setModel(nullptr);
    grdProgrami->setModel(nullptr);
}

// Replaces both code-list recordsets, so their row positions are lost: whatever a caller needs
// from a current row must be read before this runs. m_con must be set.
bool frmPutniciArt::otvoriSifarnike()
{
    m_putnici = std::make_unique<ado::Recordset>();
    m_kategorije = std::make_unique<ado::Recordset>();
    return m_putnici->open(QStringLiteral("SELECT * FROM Putnici ORDER BY Putnik"), *m_con)
           && m_kategorije->open(QStringLiteral("SELECT * FROM Kategorije WHERE Nivo = 2 ORDER BY Kategorija"), *m_con);
}

// Takes the connection and fills the combos; no assignments are loaded until a code box is first
// validated. On failure the error is reported here, so the caller needs no message of its own.
bool frmPutniciArt::otvori()
{
    m_con = db::runState().conBaza;
    if (!m_con || !otvoriSifarnike()) {
        const QString opis = m_con ? m_con->lastErrorText() : QStringLiteral("Nema veze sa bazom podataka");
        MojModul::PrijaviGresku(QStringLiteral("PutniciArt.Prikaz"), 0, opis, true, false);
        return false;
    }
    puniListe();
    cmdDodaj->setEnabled(false);
    btnUpis->setEnabled(false);
    return true;
}

bool frmPutniciArt::Prikaz()
{
    if (!otvori())
        return false;
    // Set only after the lists have opened: from here on closing deletes the window, while after a
    // false return it still belongs to the caller.
    setAttribute(Qt::WA_DeleteOnClose);
    app::prikaziMaksimizovano(*this);
    return true;
}

// Each entry reads "code name" and carries the bare code as item data. The code comes first
// because typing in the boxes searches by the start of the entry.
void frmPutniciArt::puniListe()
{
    cboPutnici->clear();
    for (m_putnici->moveFirst(); !m_putnici->eof(); m_putnici->moveNext()) {
        const QString k = m_putnici->value(QStringLiteral("Putnik")).toString();
        cboPutnici->addItem(k + u' ' + m_putnici->value(QStringLiteral("Ime")).toString(), k);
    }
    cboProgrami->clear();
    for (m_kategorije->moveFirst(); !m_kategorije->eof(); m_kategorije->moveNext()) {
        const QString k = m_kategorije->value(QStringLiteral("Kategorija")).toString();
        cboProgrami->addItem(k + u' ' + m_kategorije->value(QStringLiteral("Ime")).toString(), k);
    }
    // Adding the first item to an empty combo selects it, so the selection is cleared to show that
    // nothing is chosen yet.
    cboPutnici->setCurrentIndex(-1);
    cboProgrami->setCurrentIndex(-1);
}

// Empty text is valid and lifts the filter, so the list covers all representatives. An unknown
// code returns false and leaves the filter and the list as they were; eventFilter() then returns
// the focus to the box.
bool frmPutniciArt::txtPutnik_Validate()
{
    cmdDodaj->setEnabled(false);
    const QString t = txtPutnik->text();
    if (t.isEmpty()) {
        lblIme0->clear();
        m_filterPutnik.clear();
    } else {
        bool nadjen = false;
        // The loop moves on only past rows that do not match, so a hit leaves the recordset on the
        // found row, from which the name is read below.
        for (m_putnici->moveFirst(); !m_putnici->eof() && !nadjen;)
            if (m_putnici->value(QStringLiteral("Putnik")).toString() == t)
                nadjen = true;
            else
                m_putnici->moveNext();
        if (!nadjen) {
            app::statusText(QStringLiteral("Neispravna šifra PRS"));
            lblIme0->clear();
            return false;
        }
        // Has to come before OsveziListu(), which reopens the code lists and so loses the found
        // row.
        lblIme0->setText(m_putnici->value(QStringLiteral("Ime")).toString());
        m_filterPutnik = t;
    }
    OsveziListu();
    return true;
}

// Differs from the representative's check in that an accepted code does not reload the list. It
// looks the programme up in the rows already loaded and either goes to that row or offers to add
// it.
bool frmPutniciArt::txtProgram_Validate()
{
    cmdDodaj->setEnabled(false);
    const QString t = txtProgram->text();
    if (t.isEmpty()) {
        lblIme1->clear();
        // -1 means no programme filter; 0 and above are taken as codes.
        m_filterProgram = -1;
        OsveziListu();
        return true;
    }
    int kod = 0;
    bool nadjen = false;
    // Codes are compared as numbers, so "07" finds programme 7. Text that is not a number skips
    // the search and ends as not found.
    if (celiBroj(t, kod))
        for (m_kategorije->moveFirst(); !m_kategorije->eof() && !nadjen;)
            if (m_kategorije->value(QStringLiteral("Kategorija")).toInt() == kod)
                nadjen = true;
            else
                m_kategorije->moveNext();
    if (!nadjen) {
        app::statusText(QStringLiteral("Neispravna šifra Kategorije artikala"));
        lblIme1->clear();
        return false;
    }
    lblIme1->setText(m_kategorije->value(QStringLiteral("Ime")).toString());
    m_filterProgram = kod;
    if (!txtPutnik->text().isEmpty() && m_rs0) {
        bool ima = false;
        // valueAt() counts rows from 0 and setAbsolutePosition() from 1, so a hit at p = 0 makes
        // row 1 current. The move is part of the condition: if it fails, the row does not count as
        // found.
        for (qint64 p = 0; p < m_rs0->recordCount() && !ima; ++p)
            if (m_rs0->valueAt(p, m_rs0->field(QStringLiteral("Kategorija")).index()).toInt() == kod
                && m_rs0->setAbsolutePosition(p + 1))
                ima = true;
        if (!ima) {
            cmdDodaj->setEnabled(true);
            cmdDodaj->setFocus();
        }
    }
    return true;
}

// Central refresh after an accepted representative, an emptied programme box, a save, an addition
// or a deletion. It rebuilds the assignment list from the two filters and then the checklist from
// that list, so the two agree.
void frmPutniciArt::OsveziListu()
{
    QStringList uslovi;
    QVariantList vrednosti;
    // Conditions and values are appended in step, because the placeholders are filled by position.
    // Representative "12" and programme 5 give "WHERE PutniciArt.Putnik = ? AND
    // PutniciArt.Kategorija = ?" with the values "12" and 5; with neither there is no WHERE and
    // all assignments are listed.
    if (!m_filterPutnik.isEmpty()) {
        uslovi << QStringLiteral("PutniciArt.Putnik = ?");
        vrednosti << m_filterPutnik;
    }
    if (m_filterProgram >= 0 && !txtProgram->text().isEmpty()) {
        uslovi << QStringLiteral("PutniciArt.Kategorija = ?");
        vrednosti << m_filterProgram;
    }
    const QString gde = uslovi.isEmpty() ? QString() : QStringLiteral(" WHERE ") + uslovi.join(QStringLiteral(" AND "));
    otvoriSifarnike();
    // Unbound before the recordset under the grid is replaced.
    grid->setModel(nullptr);
    m_rs0 = std::make_unique<ado::Recordset>();
    if (!m_rs0->open(kOsnova + gde + QStringLiteral(" ORDER BY PutniciArt.Putnik, PutniciArt.Kategorija"), *m_con,
                     ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti)) {
        MojModul::PrijaviGresku(QStringLiteral("PutniciArt.Prikaz"), 0, m_con->lastErrorText(), true, false);
        // A null m_rs0 is the mark for "no list loaded", which the other methods test before they
        // use it.
        m_rs0.reset();
        return;
    }
    m_model = std::make_unique<ado::RecordsetModel>(m_rs0.get());
    grid->setModel(m_model.get());
    grid->clearColumns();
    const bool sviPutnici = m_filterPutnik.isEmpty();
    // With one representative chosen these two columns would repeat the same values in every row,
    // so they are hidden.
    grid->addColumn(QStringLiteral("PRS"), QStringLiteral("Putnik"))->setVisible(sviPutnici);
    grid->addColumn(QStringLiteral("Ime"), QStringLiteral("Ime"))->setVisible(sviPutnici);
    grid->addColumn(QStringLiteral("Program"), QStringLiteral("Kategorija"));
    grid->addColumn(QStringLiteral("Naziv Programa"), QStringLiteral("NazivPrograma"));
    PuniPrograme();
}

// Builds the checklist in memory: one row for each programme, ticked when m_rs0 holds an
// assignment for it. Aktivan here means "assigned" and is not read from the column of that name in
// PutniciArt. Without a representative the checklist makes no sense and is hidden.
void frmPutniciArt::PuniPrograme()
{
    if (txtPutnik->text().trimmed().isEmpty()) {
        grdProgrami->hide();
        return;
    }
    grdProgrami->show();
    grdProgrami->setModel(nullptr);
    m_provera = std::make_unique<ado::Recordset>();
    // The fields must be appended before open(), which has no query or connection to take them
    // from.
    m_provera->appendField(QStringLiteral("Kategorija"), int(ado::DataType::Integer));
    m_provera->appendField(QStringLiteral("Ime"), int(ado::DataType::VarWChar), 100);
    m_provera->appendField(QStringLiteral("Aktivan"), int(ado::DataType::Boolean));
    m_provera->open();
    QSet<int> dodeljeni;
    if (m_rs0) {
        const int k = m_rs0->field(QStringLiteral("Kategorija")).index();
        for (qint64 p = 0; p < m_rs0->recordCount(); ++p)
            dodeljeni.insert(m_rs0->valueAt(p, k).toInt());
    }
    for (m_kategorije->moveFirst(); !m_kategorije->eof(); m_kategorije->moveNext()) {
        const int kod = m_kategorije->value(QStringLiteral("Kategorija")).toInt();
        m_provera->addNew();
        m_provera->setValue(QStringLiteral("Kategorija"), kod);
        m_provera->setValue(QStringLiteral("Ime"), m_kategorije->value(QStringLiteral("Ime")));
        m_provera->setValue(QStringLiteral("Aktivan"), dodeljeni.contains(kod));
        (void)m_provera->update();  // a row held in memory only
    }
    // Adding rows leaves the last one current, so the list is put back to its start.
    if (m_provera->recordCount() > 0)
        m_provera->moveFirst();
    m_modelProvera = std::make_unique<ado::RecordsetModel>(m_provera.get());
    grdProgrami->setModel(m_modelProvera.get());
    grdProgrami->clearColumns();
    // This column must stay first: the afterColUpdate handler in the constructor recognises the
    // tick by column number 0. The other two are locked, so only the tick can be changed.
    grdProgrami->addColumn(QStringLiteral("Aktivan"), QStringLiteral("Aktivan"));
    grdProgrami->addColumn(QStringLiteral("Program"), QStringLiteral("Kategorija"))->setLocked(true);
    grdProgrami->addColumn(QStringLiteral("Naziv Programa"), QStringLiteral("Ime"))->setLocked(true);
    grdProgrami->setAllowUpdate(true);
    grdProgrami->setEnabled(true);
    // The ticks have just been taken from the list, so there is nothing to save until one is
    // changed.
    btnUpis->setEnabled(false);
}

// Writes only the differences between ticks and loaded rows. If the representative has programmes
// 3 and 5 and the ticks are on 5 and 8, then 8 is inserted, 3 is deleted and the row of 5 is not
// touched.
void frmPutniciArt::SnimiPrograme()
{
    if (!m_provera || m_provera->recordCount() == 0)
        return;
    const QString putnik = txtPutnik->text();
    // The rep's rows as the list shows them: with a programme given, the
    // others are not in the list and stay as they are.
    QHash<int, QList<qint64>> redovi;
    if (m_rs0) {
        const int kp = m_rs0->field(QStringLiteral("Putnik")).index();
        const int kk = m_rs0->field(QStringLiteral("Kategorija")).index();
        const int ki = m_rs0->field(QStringLiteral("Id")).index();
        // Each programme maps to a list of Ids because it may occur in several rows; removing the
        // tick deletes all of them.
        for (qint64 p = 0; p < m_rs0->recordCount(); ++p)
            if (m_rs0->valueAt(p, kp).toString() == putnik)
                redovi[m_rs0->valueAt(p, kk).toInt()] << m_rs0->valueAt(p, ki).toLongLong();
    }
    const int kk = m_provera->field(QStringLiteral("Kategorija")).index();
    const int ka = m_provera->field(QStringLiteral("Aktivan")).index();
    // The changes succeed or fail together. If the transaction did not start, ok is false and the
    // loop is skipped; after the first failed statement no further ones are run.
    ado::Transaction t(*m_con);
    bool ok = t.isActive();
    for (qint64 p = 0; ok && p < m_provera->recordCount(); ++p) {
        const int kod = m_provera->valueAt(p, kk).toInt();
        const bool cekiran = m_provera->valueAt(p, ka).toBool();
        if (cekiran && !redovi.contains(kod))
            ok = m_con->execute(QStringLiteral("INSERT INTO PutniciArt (Putnik, Kategorija, Aktivan) VALUES (?, ?, 1)"),
                                {putnik, kod});
        else if (!cekiran && redovi.contains(kod))
            for (qint64 id : redovi.value(kod))
                ok = ok && m_con->execute(QStringLiteral("DELETE FROM PutniciArt WHERE Id = ?"), {id});
    }
    if (!ok || !t.commit()) {
        // Undone first: the report is shown with no lock held.
        const QString opis = m_con->lastErrorText();
        // The error text is taken before this, since the rollback works on the same connection.
        t.rollback();
        MojModul::PrijaviGresku(QStringLiteral("PutniciArt.Snimi"), 0, opis, true, true);
        // Leaves the checklist and the save button as they are, so the user's ticks survive a
        // failed save and can be sent again.
        return;
    }
    // Reading again fetches the Ids of the inserted rows, which a later removal of their ticks
    // needs.
    OsveziListu();
    btnUpis->setEnabled(false);
}

void frmPutniciArt::Dodaj()
{
    int kod = 0;
    if (!celiBroj(txtProgram->text(), kod)
        || !m_con->execute(QStringLiteral("INSERT INTO PutniciArt (Putnik, Kategorija, Aktivan) VALUES (?, ?, 1)"),
                           {txtPutnik->text(), kod})) {
        MojModul::PrijaviGresku(QStringLiteral("PutniciArt.Dodaj"), 0, m_con->lastErrorText(), true, true);
        return;
    }
    // Once the pair is stored, the button goes off and the focus returns to the programme box,
    // ready for the next code for the same representative.
    OsveziListu();
    cmdDodaj->setEnabled(false);
    txtProgram->setFocus();
}

// Deletes the single assignment under the grid's current row, identified by Id. With no current
// row, or when the delete fails, it returns false and the list stays as it was; after success the
// refresh also removes the programme's tick.
bool frmPutniciArt::obrisiTekuci()
{
    if (!m_rs0 || m_rs0->bof() || m_rs0->eof())
        return false;
    if (!m_con->execute(QStringLiteral("DELETE FROM PutniciArt WHERE Id = ?"), {m_rs0->value(QStringLiteral("Id"))}))
        return false;
    OsveziListu();
    return true;
}

bool frmPutniciArt::eventFilter(QObject* o, QEvent* e)
{
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (edit && e->type() == QEvent::FocusIn) {
        MojModul::OznaciTekst(edit, true);
    } else if (edit && e->type() == QEvent::FocusOut) {
        edit->setPalette(QPalette());
        const auto razlog = static_cast<QFocusEvent*>(e)->reason();
        // Opening a popup or switching to another window is not leaving the box, so neither starts
        // a validation with its queries.
        if (razlog != Qt::PopupFocusReason && razlog != Qt::ActiveWindowFocusReason) {
            const bool ok = edit == txtPutnik ? txtPutnik_Validate() : txtProgram_Validate();
            // The focus change is still in progress inside this event, so the return to the box is
            // queued until it is over. With edit as the context object, the call is dropped if the
            // box is destroyed first.
            if (!ok)
                QMetaObject::invokeMethod(edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(o, e);
}

void frmPutniciArt::keyPressEvent(QKeyEvent* e)
{
    // Enter acts as Tab here, so finishing a code with Enter moves the focus on and thereby starts
    // the validation of the box.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vrk::master
