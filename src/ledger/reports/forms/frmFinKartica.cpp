// The interactive ledger card: its selection panel, the card-list query
// and its totals, the two layouts.
#include "ledger/reports/forms/frmFinKartica.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/schema/Konta.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "ledger/Finansijsko.h"
#include "ledger/reports/UsloviIzvestaja.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/LeaveCheck.h"
#include "ui/util/MojModulForme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace vrk::ledger {

namespace {

// Column widths and the height of the card list are kept in twips, 15 to a pixel, and converted
// wherever they meet widget sizes.
constexpr int kTwipsPoTacki = 15;
const QString kFormat = QStringLiteral("#,##0.00");

// Builds the object name of a member of a control array: "txtKonto" and 1 give "txtKonto_1".
QString ime(const char* osnova, int i)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(osnova)).arg(i);
}

// Holds the one window shared by card requests from the report dialog. The window deletes itself
// on closing, which turns this pointer null, so the next request knows to create another.
QPointer<frmFinKartica>& deljena()
{
    static QPointer<frmFinKartica> f;
    return f;
}

} // namespace

// Sets up the window alone. The controls don't exist until ucitaj has run, so anything that
// touches them must call it first.
frmFinKartica::frmFinKartica(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinKartica"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Finansijska kartica"));
}

// Members are destroyed before the base class deletes the child grids, so the grids must let go of
// the models here. The pointers are null if the controls were never built.
frmFinKartica::~frmFinKartica()
{
    if (m_grdStanja)
        m_grdStanja->setModel(nullptr);
    if (m_grdKartica)
        m_grdKartica->setModel(nullptr);
}

// Gives the ledger object in use, or null when none has been set or created yet; unlike fin, it
// doesn't create one.
Finansijsko* frmFinKartica::cFinKartica() const
{
    return m_fin.data();
}

// Works with a ledger object set from outside if there is one, and otherwise creates its own on
// first need. m_vlastiti owns only the latter, while m_fin points to whichever is in use. Creation
// may fail, so callers check for null.
Finansijsko* frmFinKartica::fin()
{
    if (!m_fin) {
        m_vlastiti = Finansijsko::napravi();
        m_fin = m_vlastiti.get();
    }
    return m_fin.data();
}

void frmFinKartica::napravi()
{
    auto* glavni = new QVBoxLayout(this);
    glavni->setContentsMargins(2, 2, 2, 2);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Picture1->setPalette(pal);
    auto* g = new QGridLayout(Picture1);
    auto polje = [this](const QString& n) {
        auto* e = new QLineEdit(Picture1);
        e->setObjectName(n);
        return e;
    };
    // In these pairs index 0 is the start of a range and index 1 its end. Among the dates, index 2
    // is the due date.
    for (int i = 0; i < 2; ++i) {
        txtKonto[i] = polje(ime("txtKonto", i));
        txtAnalitika[i] = polje(ime("txtAnalitika", i));
        txtObjekat[i] = polje(ime("txtObjekat", i));
    }
    for (int i = 0; i < 3; ++i)
        txtDatum[i] = polje(ime("txtDatum", i));
    QFont bold = txtKonto[0]->font();
    bold.setBold(true);
    txtKonto[0]->setFont(bold);
    txtAnalitika[0]->setFont(bold);
    auto natpis = [this](const char* t) {
        auto* l = new QLabel(QString::fromUtf8(t), Picture1);
        l->setFont(QFont(QStringLiteral("Verdana")));
        return l;
    };
    // The row numbers matter beyond looks: cmdExtra_Click hides whatever lies below row 0, so the
    // fields needed in the compact layout belong in the first row.
    g->addWidget(natpis("Od konta:"), 0, 0);
    g->addWidget(txtKonto[0], 0, 1);
    g->addWidget(natpis("Partner:"), 0, 2);
    g->addWidget(txtAnalitika[0], 0, 3);
    g->addWidget(natpis("Objekat/PC:"), 0, 4);
    g->addWidget(txtObjekat[0], 0, 5);
    g->addWidget(natpis("Dospeće:"), 0, 6);
    g->addWidget(txtDatum[2], 0, 7);
    g->addWidget(natpis("Do konta:"), 1, 0);
    g->addWidget(txtKonto[1], 1, 1);
    g->addWidget(txtAnalitika[1], 1, 3);
    g->addWidget(txtObjekat[1], 1, 5);
    g->addWidget(natpis("Od datuma:"), 2, 0);
    g->addWidget(txtDatum[0], 2, 1);
    g->addWidget(natpis("Do:"), 2, 2);
    g->addWidget(txtDatum[1], 2, 3);
    auto dugme = [this](const QString& n, const QString& t) {
        auto* b = new QPushButton(t, Picture1);
        b->setObjectName(n);
        return b;
    };
    cmdIzbor = dugme(QStringLiteral("cmdIzbor"), QStringLiteral("&Selektuj"));
    QPalette pb = cmdIzbor->palette();
    pb.setColor(QPalette::Button, QColor(0xFF, 0xC0, 0xC0));
    cmdIzbor->setPalette(pb);
    cmdStampa = dugme(QStringLiteral("cmdStampa"), QStringLiteral("Štam&pa"));
    cmdExtra = dugme(QStringLiteral("cmdExtra"), QStringLiteral("<"));
    cmdExtra->setToolTip(QStringLiteral("Povecaj/smanji tabelu"));
    cmdIzlaz = dugme(QStringLiteral("cmdIzlaz"), QStringLiteral("&Izlaz"));
    comStdok = dugme(QStringLiteral("comStdok"), QStringLiteral("Pregled dok."));
    // The buttons share row 0 as well. Were cmdExtra in a lower row, it would hide itself and
    // leave no button for returning to the full layout.
    g->addWidget(cmdIzbor, 0, 8);
    g->addWidget(cmdStampa, 0, 9);
    g->addWidget(comStdok, 0, 10);
    g->addWidget(cmdExtra, 0, 11);
    g->addWidget(cmdIzlaz, 0, 12);
    // The selection panel keeps its own height: before the first selection,
    // with no grid on show, its rows stay together at the top.
    Picture1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    glavni->addWidget(Picture1);

    auto* donji = new QHBoxLayout;
    auto* gridovi = new QVBoxLayout;
    m_grdStanja = new DataGrid(this);
    m_grdStanja->setObjectName(QStringLiteral("grdStanja"));
    m_grdKartica = new DataGrid(this);
    m_grdKartica->setObjectName(QStringLiteral("grdKartica"));
    gridovi->addWidget(m_grdStanja);
    gridovi->addWidget(m_grdKartica, 1);
    donji->addLayout(gridovi, 1);
    FlatScrollBar1 = new QScrollBar(Qt::Vertical, this);
    FlatScrollBar1->setObjectName(QStringLiteral("FlatScrollBar1"));
    donji->addWidget(FlatScrollBar1);
    glavni->addLayout(donji, 1);

    // The card list: its first column is computed, the rest are the query's.
    struct K
    {
        const char* natpis;
        const char* polje;
    };
    // The field names must match the aliases of the query built in cmdIzbor_Click. An empty name
    // makes the column unbound, and its values then come from the handler connected below.
    for (const K& k : {K{"Konto", ""}, K{"Obj", "RJ"}, K{"Saldo Ps", "SaldoPs"}, K{"Duguje", "DUGUJE"},
                       K{"Potrazuje", "POTRAZUJE"}, K{"Saldo", "Saldo"}, K{"SaldoUk", "SaldoUk"}}) {
        DataGridColumn* c = m_grdStanja->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje));
        if (c->index() >= 2) {
            c->setNumberFormat(kFormat);
            c->setAlignment(DataGridColumn::Right);
        }
    }
    m_grdStanja->setColumnFooters(true);
    m_grdStanja->setAllowUpdate(false);
    // The movements of the chosen card. Amounts start at position 5, and the last column, Saldo,
    // is unbound because its running balance is kept in m_salda rather than in the rows.
    for (const K& k : {K{"Datum", "DATUM"}, K{"Br.Naloga", "Nalog"}, K{"VP", "VP"}, K{"PJ", "RJ"},
                       K{"Dokument", "Dokument"}, K{"Duguje", "DUGUJE"}, K{"Potrazuje", "POTRAZUJE"},
                       K{"Saldo", ""}}) {
        DataGridColumn* c = m_grdKartica->addColumn(QLatin1String(k.natpis), QLatin1String(k.polje));
        if (c->index() == 0)
            c->setNumberFormat(QStringLiteral("dd/MM/yy"));
        if (c->index() >= 5) {
            c->setNumberFormat(kFormat);
            c->setAlignment(DataGridColumn::Right);
        }
    }
    m_grdKartica->setColumnFooters(true);
    m_grdKartica->setAllowUpdate(false);
    // Both grids stay hidden until a selection finds turnover.
    m_grdKartica->hide();
    m_grdStanja->hide();

    connect(m_grdStanja, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
        if (kolona == 0)
            *v = kolonaKonto(red);
    });
    // Column 7 is the unbound balance. The row is checked against m_salda because the grid may ask
    // for a row that has no balance computed; such a cell is left as it was.
    connect(m_grdKartica, &DataGrid::unboundColumnFetch, this, [this](int red, int kolona, QVariant* v) {
        if (kolona == 7 && red >= 0 && std::size_t(red) < m_salda.size())
            *v = QVariant::fromValue(m_salda[std::size_t(red)]);
    });
    // The column is read through a queued call, after the grid has finished handling the change of
    // cell.
    connect(m_grdKartica, &DataGrid::rowColChanged, this,
            [this](int, int) { QMetaObject::invokeMethod(this, [this] { m_iKolona = m_grdKartica->currentColumn(); }, Qt::QueuedConnection); });
    connect(m_grdKartica, &DataGrid::doubleClicked, this, &frmFinKartica::grdKartica_DblClick);
    connect(cmdIzbor, &QPushButton::clicked, this, &frmFinKartica::cmdIzbor_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmFinKartica::cmdStampa_Click);
    connect(cmdExtra, &QPushButton::clicked, this, &frmFinKartica::cmdExtra_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &QWidget::close);
    connect(comStdok, &QPushButton::clicked, this, &frmFinKartica::comStdok_Click);
    // The scroll bar works as a splitter: its value is the height of the card list in twips, which
    // Form_Resize turns into pixels.
    connect(FlatScrollBar1, &QScrollBar::valueChanged, this, [this](int v) {
        m_visinaListe = v;
        Form_Resize();
    });
    for (int i = 0; i < 3; ++i) {
        txtDatum[i]->installEventFilter(this);
        // Checks a date when its field is being left. An empty field is accepted, a readable date
        // is rewritten in the standard form and clears the status line, and anything else puts a
        // hint there and refuses to let the focus go.
        connect(LeaveCheck::of(txtDatum[i]), &LeaveCheck::validate, this, [this, i](bool* odbij) {
            QLineEdit* e = txtDatum[std::size_t(i)];
            if (e->text().trimmed().isEmpty())
                return;
            const auto d = MojModul::ProcitajUnetiDatum(e->text().trimmed());
            if (d) {
                e->setText(MojModul::FormatDatum(*d));
                app::statusText(QString());
            } else {
                app::statusText(QStringLiteral("Nepravilan format datuma, kucajte datum u formatu DD/MM"));
                *odbij = true;
            }
        });
    }
    for (QLineEdit* e : txtKonto)
        e->installEventFilter(this);
}

void frmFinKartica::ucitaj()
{
    // Builds and fills the form once; repeated calls return here, so entries already made are
    // kept.
    if (m_ucitan)
        return;
    napravi();
    // Form_Resize does nothing until this is set, because before napravi there are no grids to lay
    // out. The scroll bar calls below may already trigger it.
    m_ucitan = true;
    m_bImaPrometa = false;
    cmdStampa->setEnabled(false);
    // The upper limit leaves 1335 twips of the window outside the list: a height of 600 pixels
    // gives 9000 - 1335 = 7665. In a very low window the limit would drop below the minimum, so it
    // is held at 1215.
    FlatScrollBar1->setRange(1215, qMax(1215, height() * kTwipsPoTacki - 1335));
    FlatScrollBar1->setValue(m_visinaListe);
    // The period starts on 1 January of the working year, read from the first four characters of
    // Godina.
    const QDate od(app::appState().Godina.left(4).toInt(), 1, 1);
    txtDatum[0]->setText(MojModul::FormatDatum(od));
    txtDatum[1]->setText(MojModul::FormatDatum(QDate(QDate::currentDate().year(), 12, 31)));
    m_dOdDatuma = od;
    m_dDoDatuma = QDate(2199, 12, 31);
}

void frmFinKartica::KarticaKD(bool bDobavljaci)
{
    // The fields written below are created by this call, so it has to come first.
    ucitaj();
    const auto& k = app::konta();
    const QString konto = bDobavljaci ? k.KontoDobavljaci : k.KontoKupci;
    // Both ends of the range get the same account, and the fields are locked and taken out of the
    // focus order, so the user can choose a partner but not another account.
    for (QLineEdit* e : txtKonto) {
        e->setText(konto);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    app::prikaziFormu(this);
}

void frmFinKartica::txtKonto_DblClick()
{
    const auto& k = app::konta();
    // Switches between two accounts: from KontoKupci to KontoDobavljaci, and from any other
    // content to KontoKupci. Both ends get the same value, so the range covers a single account.
    const QString konto = txtKonto[0]->text() != k.KontoKupci ? k.KontoKupci : k.KontoDobavljaci;
    txtKonto[0]->setText(konto);
    txtKonto[1]->setText(konto);
}

// ---- selection -------------------------------------------------------------------------

void frmFinKartica::cmdIzbor_Click()
{
    QString od = txtKonto[0]->text().trimmed(), do_ = txtKonto[1]->text().trimmed();
    QString pOd = txtAnalitika[0]->text().trimmed(), pDo = txtAnalitika[1]->text().trimmed();
    // Taken apart from the top down: the grid drops the model, then the model goes, then the
    // recordset it reads. If the selection fails further on, the list simply stays empty.
    m_grdStanja->setModel(nullptr);
    m_modelSt.reset();
    m_rsSt.reset();
    // A blank end takes in everything that begins with the starting account: 201 becomes
    // 2019999999, nines being added and the whole cut to ten characters.
    if (do_.isEmpty())
        do_ = (od + QStringLiteral("9999999999")).left(10);
    if (pDo.isEmpty())
        pDo = QStringLiteral("999999");
    // A blank or unreadable date falls back to the given limit, so the period is then open on that
    // side.
    auto datum = [](const QLineEdit* e, const QDate& prazno) {
        const QString t = e->text().trimmed();
        return t.isEmpty() ? prazno : MojModul::ProcitajUnetiDatum(t).value_or(prazno);
    };
    m_dOdDatuma = datum(txtDatum[0], QDate(1980, 1, 1));
    m_dDoDatuma = datum(txtDatum[1], QDate(2199, 12, 31));
    // Whether a due date was entered is remembered separately, because the fallback date alone
    // wouldn't show it.
    const bool imaValutu = !txtDatum[2]->text().trimmed().isEmpty();
    m_dDoValute = imaValutu ? datum(txtDatum[2], QDate(2199, 12, 31)) : QDate(2199, 12, 31);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    od = od.left(10);
    do_ = do_.left(10);
    // Partner codes are cut to their length; the databases here compare
    // trailing blanks, so a shorter code is not padded.
    if (const int duzina = app::konfiguracija().DuzinaPartner; duzina > 0) {
        pOd = pOd.left(duzina);
        pDo = pDo.left(duzina);
    }
    Finansijsko* f = fin();
    // Every way out after the wait cursor was set has to restore it, this early return included.
    if (!f) {
        QApplication::restoreOverrideCursor();
        return;
    }
    f->setKonto(od);
    f->setPartner(pOd);

    const bool saObjektom = !txtObjekat[0]->text().isEmpty();
    UslovSql objekat;
    if (saObjektom) {
        f->setRj(txtObjekat[0]->text());
        // An end that is blank or equal to the start is passed on as empty, which stands for a
        // single unit.
        const QString rjDo = txtObjekat[1]->text().trimmed().isEmpty() || txtObjekat[1]->text() == txtObjekat[0]->text()
                                 ? QString()
                                 : txtObjekat[1]->text();
        // The unit condition is built once and appended twice, to the opening balances and to the
        // period, so the two parts can't cover different units.
        UsloviIzvestaja::objekat(objekat, txtObjekat[0]->text(), rjDo, f->bjeProfitniCentar, f->ObjektiPC(), true);
    }
    // One card means that account and partner agree at both ends. A partner end left blank has
    // become 999999 by now, so an account given without partners counts as a range.
    const bool jedna = od + pOd == do_ + pDo;
    // Used for the inner and the outer query. The placeholders are positional, so text and values
    // must be added together and in the order in which they stand in the statement.
    auto kontoPartner = [&](UslovSql& u) {
        if (jedna) {
            // Movements without a partner may hold null, and COALESCE lets an empty partner code
            // match them.
            u.dodaj(QStringLiteral(" WHERE Promet.Konto = ? AND COALESCE(Promet.Partner, '') = ?"), {od, pOd});
        } else {
            u.dodaj(QStringLiteral(" WHERE (Promet.Konto BETWEEN ? AND ?)"), {od, do_});
            // The partner range applies only when its start is given; otherwise the movements of
            // the chosen accounts are taken whatever their partner, including those without one.
            if (!pOd.isEmpty())
                u.dodaj(QStringLiteral(" AND (Promet.Partner BETWEEN ? AND ?)"), {pOd, pDo});
        }
    };
    // Without a unit condition RJ is an empty constant, so the grid still finds its column while
    // units are neither shown nor grouped.
    const QString rj = saObjektom ? QStringLiteral("Promet.Rj") : QStringLiteral("''");
    const QString grupa = saObjektom ? QStringLiteral("Promet.Konto, Promet.Partner, Promet.Rj")
                                     : QStringLiteral("Promet.Konto, Promet.Partner");
    UslovSql u;
    // The subquery Ps gives the balance before the period, one row per card, which the join
    // repeats beside each movement. MAX therefore takes it once: an opening of 50 over three
    // movements stays 50, where SUM would give 150. The left join keeps cards without an opening
    // balance, counted as 0; a card with no movement in the period doesn't appear.
    u.dodaj(QStringLiteral("SELECT Promet.Konto AS KONTO, COALESCE(Promet.Partner, '') AS Partner, %1 AS RJ, "
                           "COALESCE(MAX(Ps.SaldoPs), 0) AS SaldoPs, SUM(Promet.Duguje) AS DUGUJE, "
                           "SUM(Promet.Potrazuje) AS POTRAZUJE, SUM(Promet.Duguje) - SUM(Promet.Potrazuje) AS Saldo, "
                           "COALESCE(MAX(Ps.SaldoPs), 0) + SUM(Promet.Duguje) - SUM(Promet.Potrazuje) AS SaldoUk "
                           "FROM Promet LEFT JOIN (SELECT Promet.Konto AS Konto, COALESCE(Promet.Partner, '') AS Partner, "
                           "%1 AS Rj, SUM(Promet.Duguje) - SUM(Promet.Potrazuje) AS SaldoPs FROM Promet")
                .arg(rj));
    kontoPartner(u);
    // The opening balance takes movements strictly before the starting date, so the first day of
    // the period isn't part of it.
    u.dodaj(QStringLiteral(" AND Promet.Datum < ?"), {m_dOdDatuma});
    UsloviIzvestaja::valuta(u, m_dDoValute, imaValutu);
    u.dodaj(objekat);
    u.dodaj(QStringLiteral(" GROUP BY %1) Ps ON Ps.Konto = Promet.Konto AND Ps.Partner = COALESCE(Promet.Partner, '')")
                .arg(grupa));
    // With units in the grouping, Ps has a row for each unit. Without this condition a unit's
    // movements would be joined to the openings of the card's other units too.
    if (saObjektom)
        u.dodaj(QStringLiteral(" AND Ps.Rj = Promet.Rj"));
    kontoPartner(u);
    UsloviIzvestaja::period(u, QStringLiteral(" AND "), m_dOdDatuma, m_dDoDatuma);
    UsloviIzvestaja::valuta(u, m_dDoValute, imaValutu);
    u.dodaj(objekat);
    u.dodaj(QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(grupa));

    // The statement and its values are kept as a pair; the values fit only this text, in this
    // order.
    m_sqlListe = u.tekst;
    m_vrednostiListe = u.vrednosti;
    // The database of the current run takes precedence, and the ledger object's own connection is
    // used when there is none.
    ado::Connection* con = db::runState().conBaza ? db::runState().conBaza : &f->conFin();
    auto rs = std::make_unique<ado::Recordset>();
    const bool otvoren = rs->open(u.tekst, *con, ado::CursorType::Static, ado::LockType::ReadOnly, u.vrednosti);
    QApplication::restoreOverrideCursor();
    if (!otvoren) {
        showMessage(QStringLiteral("Greska u selektovanju podataka, %1\r\n%2")
                        .arg(rs->lastError().number)
                        .arg(rs->lastError().description),
                    MsgInformation);
        return;
    }
    if (rs->recordCount() == 0) {
        showMessage(QStringLiteral("Na izabranoj kartici nema prometa"), MsgInformation);
        return;
    }
    m_bImaPrometa = true;
    // The recordset becomes a member only once it is open and has rows, so the failed and empty
    // cases above leave m_rsSt null.
    m_rsSt = std::move(rs);
    SaberiStanja();
    m_rsSt->moveFirst();
    m_modelSt = std::make_unique<ado::RecordsetModel>(m_rsSt.get());
    m_grdStanja->setModel(m_modelSt.get());
    cmdStampa->setEnabled(true);
    m_grdKartica->show();
    // A list with one line would add nothing, so a single card is shown without it.
    m_grdStanja->setVisible(!jedna);
    // Connected after moveFirst, so that placing the first row doesn't raise the handler too
    // early. It is called directly below instead, once the grids are shown and laid out.
    connect(m_rsSt.get(), &ado::Recordset::moveComplete, this, &frmFinKartica::rsSt_MoveComplete);
    Form_Resize();
    rsSt_MoveComplete();
}

void frmFinKartica::SaberiStanja()
{
    Money ps, dug, pot;
    // Summing over a clone leaves the list's own recordset on its row.
    std::unique_ptr<ado::Recordset> k = m_rsSt->clone();
    const int iPs = k->field(QStringLiteral("SaldoPs")).index();
    const int iDug = k->field(QStringLiteral("DUGUJE")).index();
    const int iPot = k->field(QStringLiteral("POTRAZUJE")).index();
    for (qint64 i = 0; i < k->recordCount(); ++i) {
        ps += MojModul::NzIznos(k->valueAt(i, iPs));
        dug += MojModul::NzIznos(k->valueAt(i, iDug));
        pot += MojModul::NzIznos(k->valueAt(i, iPot));
    }
    // A footer whose column can't be found by caption is passed over.
    auto podnozje = [this](const char* kol, const QString& t) {
        if (DataGridColumn* c = m_grdStanja->column(QLatin1String(kol)))
            c->setFooterText(t);
    };
    // A zero opening balance leaves this footer and the one for SaldoUk blank, as the overall
    // balance would then equal Saldo. With opening 50, debit 200 and credit 120, Saldo is 80 and
    // SaldoUk 130.
    podnozje("Saldo Ps", ps.isZero() ? QString() : VbFormat::money(ps, kFormat));
    podnozje("Duguje", VbFormat::money(dug, kFormat));
    podnozje("Potrazuje", VbFormat::money(pot, kFormat));
    podnozje("Saldo", VbFormat::money(dug - pot, kFormat));
    podnozje("SaldoUk", ps.isZero() ? QString() : VbFormat::money(ps + dug - pot, kFormat));
}

// ---- layout ---------------------------------------------------------------------------

void frmFinKartica::cmdExtra_Click()
{
    m_kompaktno = !m_kompaktno;
    cmdExtra->setText(m_kompaktno ? QStringLiteral(">") : QStringLiteral("<"));
    // The end of the range and the period are disabled as well as hidden in the compact layout,
    // and become usable again with the full one.
    for (QLineEdit* e : {txtKonto[1], txtAnalitika[1], txtDatum[0], txtDatum[1]})
        e->setEnabled(!m_kompaktno);
    for (QWidget* w : Picture1->findChildren<QWidget*>())
        if (auto* l = qobject_cast<QGridLayout*>(Picture1->layout())) {
            int r, c, rs, cs;
            const int i = l->indexOf(w);
            // The search also returns widgets that aren't direct items of this layout. For those
            // the index is -1, and they are left alone.
            if (i >= 0) {
                l->getItemPosition(i, &r, &c, &rs, &cs);
                if (r > 0)
                    w->setVisible(!m_kompaktno);
            }
        }
    m_grdStanja->setVisible(!m_kompaktno && m_bImaPrometa && m_rsSt);
    FlatScrollBar1->setVisible(!m_kompaktno);
    if (m_kompaktno && m_fin)
        m_grdKartica->setCaption(m_fin->Naziv());
    Form_Resize();
}

void frmFinKartica::Form_Resize()
{
    // Resize events can arrive before the controls are built, and a minimised window has no useful
    // size to divide.
    if (isMinimized() || !m_ucitan)
        return;
    // Asks whether the list would be visible once the form is, so the layout also comes out right
    // before the window itself is on the screen.
    if (m_grdStanja->isVisibleTo(this)) {
        // The stored height is in twips: 1215 gives 81 pixels. Less than 40 isn't allowed.
        m_grdStanja->setFixedHeight(qMax(40, m_visinaListe / kTwipsPoTacki));
        int ostali = 0;
        for (int i = 1; i < m_grdStanja->columnCount(); ++i)
            if (m_grdStanja->column(i)->isVisible())
                ostali += m_grdStanja->column(i)->width();
        // The account column takes what the other visible columns leave, less a reserve of 600. A
        // list 700 pixels wide has 10500 twips; with 8000 used by the others it gets 1900, and 600
        // is the least.
        m_grdStanja->column(0)->setWidth(qMax(600, m_grdStanja->width() * kTwipsPoTacki - (ostali + 600)));
    }
    // The card gives its spare width to the document column in the same way, with at least 1100.
    // The column is found by caption, so its position may change but not its heading.
    if (DataGridColumn* d = m_grdKartica->column(QStringLiteral("Dokument"))) {
        int ostali = 0;
        for (int i = 0; i < m_grdKartica->columnCount(); ++i)
            if (m_grdKartica->column(i)->isVisible() && m_grdKartica->column(i) != d)
                ostali += m_grdKartica->column(i)->width();
        d->setWidth(qMax(1100, m_grdKartica->width() * kTwipsPoTacki - (ostali + 600)));
    }
}

void frmFinKartica::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

// ---- keys and closing ------------------------------------------------------------------

void frmFinKartica::keyPressEvent(QKeyEvent* e)
{
    // Enter on the main keys moves to the next field like Tab, while the keypad's Enter is left to
    // the default handling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & Qt::KeypadModifier)) {
        MojModul::PosaljiTab();
        return;
    }
    if (e->key() == Qt::Key_PageDown) {
        // The focus moves to the button first, so the field being edited is left before the
        // selection reads it.
        cmdIzbor->setFocus();
        cmdIzbor_Click();
        return;
    }
    if (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier)) {
        cmdExtra_Click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmFinKartica::closeEvent(QCloseEvent* e)
{
    // Released in order of dependence: grids, models, recordsets and finally the ledger object.
    // Clearing m_fin only forgets the pointer, so an object lent by the report dialog lives on,
    // while m_vlastiti deletes the form's own.
    if (m_grdStanja)
        m_grdStanja->setModel(nullptr);
    if (m_grdKartica)
        m_grdKartica->setModel(nullptr);
    m_modelSt.reset();
    m_modelKartica.reset();
    m_rsSt.reset();
    m_rs.reset();
    m_fin.clear();
    m_vlastiti.reset();
    QWidget::closeEvent(e);
}

void frmFinKartica::registruj()
{
    app::registrujFormu(QStringLiteral("frmFinKartica"), [](const QVariantList&, bool) {
        auto* f = new frmFinKartica;
        f->ucitaj();
        // Opened maximised: in the main window as its subwindow, alone as itself.
        app::prikaziFormu(f);
        // The form has a subwindow as its parent only when prikaziFormu has placed it in the main
        // window, so the cast also tells the two cases apart.
        if (auto* pod = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
            pod->showMaximized();
        app::Ishod i;
        i.forma = f;
        return i;
    });
    app::registrujFormu(QStringLiteral("frmFinKartica.KarticaKD"), [](const QVariantList& a, bool) {
        auto* f = new frmFinKartica;
        // A missing argument reads as false, which selects KontoKupci.
        f->KarticaKD(a.value(0).toBool());
        app::Ishod i;
        i.forma = f;
        return i;
    });
    // The report dialog's cards: PrikazKartice(account, partner, account to,
    // partner to, ledger object, unit) on the one shared window.
    app::registrujFormu(QStringLiteral("frmFinKartica.PrikazKartice"), [](const QVariantList& a, bool) {
        QPointer<frmFinKartica>& f = deljena();
        // A window still open is reused and given the new card; a new one is created only after
        // the earlier one has been deleted.
        if (!f)
            f = new frmFinKartica;
        // The ledger object travels as a plain QObject pointer. A missing argument or an object of
        // another type gives null here.
        auto* cFin = qobject_cast<Finansijsko*>(a.value(4).value<QObject*>());
        f->PrikazKartice(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(), a.value(3).toString(),
                         cFin, a.value(5).toString());
        app::Ishod i;
        i.forma = f.data();
        return i;
    });
}

} // namespace vrk::ledger
