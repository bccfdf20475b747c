// The stock card window: opening, the read of a card or a stock, the tabs,
// keys and closing.  The grids' layout, the totals, the rebuild and the
// purchase-price repair and printing have files of their own.
#include "goods/views/frmKartica.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/ArrayModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/widgets/IzborKartice.h"
#include "ui/util/MojModulForme.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace vrk::goods {

namespace {

const QString kNaslov = QStringLiteral("Kartica");
const QString kNeispravno = QStringLiteral("Neispravan uslov za prikaz kartice");

// The texts are UTF-8 literals: natpis and opis go through fromUtf8 because they carry letters
// such as "č", while tag is plain Latin-1 and becomes the tab's data, by which the handlers tell
// the tabs apart.
struct Tab
{
    const char* natpis;
    const char* tag;
    const char* opis;
};
// The order counts: the plain window takes only the first two entries and the SQL window all six,
// so an entry put before "Stanje" would push that tab out of the plain window.
const Tab kTabovi[] = {
    {"&1. Kartica", "Kartica", "Prikaz kartice jednog artikla"},
    {"&2. Stanje magacina", "Stanje", "Prikaz selektovanog stanja magacina"},
    {"&3. Svi magacini", "magacini", "Stanje za sve magacine"},
    {"&4. Sve prodavnice", "prodavnice", "Stanje za sve prodavnice"},
    {"&5. Promet čist", "bez", "Promet robe bez međumagacinskih dostavnica"},
    {"&6. Dostavnice", "dostavnice", "Medjumagacinski promet"},
};

// The code returned here serves twice: tbsOpcije_Click writes it into the location box as the
// location to query, and keeps it in VrstaPrikaza to know which stock is loaded. "Kartica" and
// "Stanje" have no code and are handled before this is called.
QString vrstaTaba(const QString& tag)
{
    if (tag == QLatin1String("magacini"))
        return QStringLiteral("mag");
    if (tag == QLatin1String("prodavnice"))
        return QStringLiteral("prod");
    if (tag == QLatin1String("bez"))
        return QStringLiteral("magb");
    if (tag == QLatin1String("dostavnice"))
        return QStringLiteral("magd");
    return {};
}

QString kolonaSifre()
{
    switch (app::konfiguracija().ArtikalBarkodSifra) {
    case 0: return QStringLiteral("artikal");
    case 1: return QStringLiteral("barkod");
    default: return QStringLiteral("sifra");
    }
}

// The stock has many readers of one working connection: a read error of a
// field that is not there fails the read as the design asks.
QVariant polje(const ado::Recordset& rs, const QString& ime)
{
    // A name like "#3" means the field at position 3, counted from 0, for columns read by place.
    // "#kod" and "#cena" must be replaced by real names before they get here: their text converts
    // to 0 and would quietly read the first field.
    if (ime.startsWith(u'#')) {
        const int i = ime.mid(1).toInt();
        if (i >= rs.fields().count())
            throw std::runtime_error("polje");
        return rs.value(i);
    }
    // The exception ends the whole read; PrikaziKarticu catches it and shows one general message,
    // so the field name thrown here does not reach the user.
    if (!rs.fields().contains(ime))
        throw std::runtime_error(ime.toStdString());
    return rs.value(ime);
}

// Busy pointer for the life of a read, restored on every way out.
struct Pokazivac
{
    Pokazivac() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Pokazivac() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmKartica::frmKartica(bool sql, QWidget* parent) : QWidget(parent), m_sql(sql)
{
    setObjectName(sql ? QStringLiteral("frmKarticaSql") : QStringLiteral("frmKartica"));
    // Closing destroys the window, so a pointer to it kept elsewhere must be able to notice that,
    // as the QPointer in deljena() does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Robna kartica/Stanje magacina"));
    // Position in this list is the column number in xKartice, and kolonaKartice() looks names up
    // here. The SQL window has 19 columns and the plain one 16; moving a name moves the column, so
    // the grid layout has to move with it.
    m_poljaKartice = sql ? QStringList{"Datum",      "Dokument",   "u_obj",    "Partner",  "ulaz",
                                       "izlaz",      "stanje",     "NabCena",  "vrulazanab", "vrizlazanab",
                                       "saldonab",   "prodcena",   "pvrulaza", "pvrizlaza", "psaldo",
                                       "Protokol",   "RedBroj",    "#1",       "#3"}
                         : QStringList{"Datum", "Dokument", "u_obj", "Partner", "ulaz", "izlaz", "stanje", "Cena",
                                       "prodcena", "NabCena", "vrulaza", "vrizlaza", "saldo", "Protokol", "#1", "#3"};
    // The boxes are created here, so this has to come before the texts are set below.
    napraviKontrole();
    // Loading: the default location and the working year up to today.
    MojModul::PostaviFontForme(this);
    txtKartica[0]->setText(app::konfiguracija().PodrazumevaniObjekat);
    txtKartica[1]->clear();
    bool broj = false;
    // A working year that is not a number falls back to the current one. With "2023" the period
    // starts on 1 January 2023 and runs to today.
    const int godina = app::appState().Godina.toInt(&broj);
    const QString fmt = app::opcije().FormatDatuma;
    txtKartica[2]->setText(QDate(broj ? godina : QDate::currentDate().year(), 1, 1).toString(fmt));
    txtKartica[3]->setText(QDate::currentDate().toString(fmt));
    gridKartice->hide();
}

// Members are destroyed after this body but before the QWidget base deletes its children. Left to
// the base, the grids would outlive the array models they point to.
frmKartica::~frmKartica()
{
    // The grids go before the arrays they show.
    delete gridKartice;
    delete gridStanja;
}

void frmKartica::napraviKontrole()
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* g = new QGridLayout(Picture1);
    const char* natpisi[] = {"Šifra objekta:", "Šifra artikla:", "Od datuma:", "Do datuma:", "Grupa/Kategorija:"};
    // Six boxes share five labels: 0 to 3 get a grid column each, while 4 (group) and 5 (category)
    // sit together in the fifth.
    for (int i = 0; i < 6; ++i) {
        txtKartica[i] = new QLineEdit(Picture1);
        txtKartica[i]->setObjectName(QStringLiteral("txtKartica_%1").arg(i));
        txtKartica[i]->installEventFilter(this);
        connect(txtKartica[i], &QLineEdit::textChanged, this, [this, i] { txtKartica_Change(i); });
    }
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(natpisi[i]), Picture1), 0, i);
        g->addWidget(txtKartica[i], 1, i);
    }
    auto* grupa = new QWidget(Picture1);
    auto* gl = new QHBoxLayout(grupa);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(txtKartica[4]);
    gl->addWidget(txtKartica[5]);
    g->addWidget(new QLabel(QString::fromUtf8(natpisi[4]), Picture1), 0, 4);
    g->addWidget(grupa, 1, 4);
    // The plain window only hides the group and category boxes. They still exist, so loops over
    // all six boxes need no special case.
    if (!m_sql) {
        grupa->hide();
        g->itemAtPosition(0, 4)->widget()->hide();
    }
    // The event filter sends the button's keys through obradiTaster, so Enter on a focused button
    // moves to the next control instead of pressing it.
    auto dugme = [this](const char* ime, const QString& natpis, const QString& opis) {
        auto* b = new QPushButton(natpis, Picture1);
        b->setObjectName(QLatin1String(ime));
        b->setToolTip(opis);
        b->installEventFilter(this);
        return b;
    };
    cmdOk = dugme("cmdOk", QStringLiteral("&Stanje"), QStringLiteral("Selektuj i prikazi stanje magacina"));
    cmdOk->setStyleSheet(QStringLiteral("background-color: #FFC080"));
    cmdKartica = dugme("cmdKartica", QStringLiteral("&Kartica"),
                       QStringLiteral("Selektuj i prikazi robnu karticu unetog artikla"));
    cmdKartica->setStyleSheet(QStringLiteral("background-color: #FFC0C0"));
    cmdKartica->setEnabled(false);
    cmdIzlaz = dugme("cmdIzlaz", QStringLiteral("&Izlaz"), QStringLiteral("Zatvori formu"));
    cmdStampa = dugme("cmdStampa", QStringLiteral("Stam&pa"), QStringLiteral("Stampa  kartice"));
    const QString opisCena = QStringLiteral("Ažuriranje lager liste sa stanjem na karticama + upis poslednjih cena sa "
                                            "kartica na stanje i u šifarnik artikala.");
    cmdAzuriraj[0] = dugme("cmdAzuriraj_0", m_sql ? QStringLiteral("Až&uriraj") : QStringLiteral("&Ažuriraj"),
                           QStringLiteral("Ažuriranje lager liste sa stanjem na karticama"));
    cmdAzuriraj[1] = dugme("cmdAzuriraj_1", QStringLiteral("&Ažuriraj cene"), opisCena);
    // Only the SQL window creates the third update button, hence the pointer test in the loops
    // over cmdAzuriraj.
    if (m_sql)
        cmdAzuriraj[2] = dugme("cmdAzuriraj_2", QStringLiteral("Ažuriraj &Nabavne cijene"), opisCena);
    // Columns 0 to 4 are taken by the boxes. The counter advances only for a button that exists,
    // so no gap is left: cmdIzlaz lands in column 10 in the plain window and in 11 in the SQL one.
    int kol = 5;
    for (QPushButton* b : {cmdOk, cmdKartica, cmdStampa, cmdAzuriraj[0], cmdAzuriraj[1], cmdAzuriraj[2], cmdIzlaz})
        if (b)
            g->addWidget(b, 1, kol++);
    for (int i = 0; i < 3; ++i)
        if (cmdAzuriraj[i]) {
            // The update buttons stay hidden until ucitajStanje has shown a stock to a superuser;
            // Prikaz hides them again.
            cmdAzuriraj[i]->hide();
            connect(cmdAzuriraj[i], &QPushButton::clicked, this, [this, i] { cmdAzuriraj_Click(i); });
        }
    connect(cmdOk, &QPushButton::clicked, this, &frmKartica::cmdOk_Click);
    connect(cmdKartica, &QPushButton::clicked, this, &frmKartica::cmdKartica_Click);
    connect(cmdIzlaz, &QPushButton::clicked, this, &frmKartica::cmdIzlaz_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmKartica::cmdStampa_Click);

    tbsOpcije = new QTabBar(this);
    tbsOpcije->setObjectName(QStringLiteral("tbsOpcije"));
    for (int i = 0; i < (m_sql ? 6 : 2); ++i) {
        const int t = tbsOpcije->addTab(QString::fromUtf8(kTabovi[i].natpis));
        tbsOpcije->setTabData(t, QLatin1String(kTabovi[i].tag));
        tbsOpcije->setTabToolTip(t, QString::fromUtf8(kTabovi[i].opis));
    }
    tbsOpcije->hide();
    // The handler is called explicitly after the index is set, the same pair of steps as in
    // izaberiTab.
    naIzborKartice(tbsOpcije, this, [this](int i) {
        tbsOpcije->setCurrentIndex(i);
        tbsOpcije_Click();
    });

    gridKartice = new DataGrid(this);
    gridKartice->setObjectName(QStringLiteral("gridKartice"));
    gridStanja = new DataGrid(this);
    gridStanja->setObjectName(QStringLiteral("gridStanja"));
    for (DataGrid* grid : {gridKartice, gridStanja}) {
        grid->setAllowUpdate(false);
        grid->setColumnFooters(true);
        grid->hide();
        // Only plus and minus of the numeric keypad change the font size, which never drops below
        // 1 point. Other keys, the main keyboard's plus and minus included, go to obradiTaster,
        // whose result says whether the grid may still see them.
        connect(grid, &DataGrid::keyPressed, this, [this, grid](QKeyEvent* e, bool* swallow) {
            if (e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier)) {
                QFont f = grid->font();
                f.setPointSize(f.pointSize() + 1);
                grid->setFont(f);
                *swallow = true;
            } else if (e->key() == Qt::Key_Minus && (e->modifiers() & Qt::KeypadModifier)) {
                QFont f = grid->font();
                f.setPointSize(std::max(1, f.pointSize() - 1));
                grid->setFont(f);
                *swallow = true;
            } else {
                *swallow = obradiTaster(grid, e);
            }
        });
    }
    // The signal also comes for a move between columns of one row; comparing the rows avoids
    // rewriting the boxes then.
    connect(gridStanja, &DataGrid::rowColChanged, this, [this](int lastRow, int) {
        if (lastRow != gridStanja->currentRow())
            gridStanja_RowColChange();
    });
    // The filter is on the inner view because that is the widget that takes the focus; eventFilter
    // recomputes the stock totals when it does.
    gridStanja->view()->installEventFilter(this);

    if (m_sql) {
        pb1 = new QProgressBar(this);
        pb1->setObjectName(QStringLiteral("pb1"));
        pb1->hide();
    }
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // The top panel keeps its own height: before the first query, with no
    // grid on show, the room below stays empty rather than pulling the
    // labels away from their boxes.
    Picture1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    l->addWidget(Picture1);
    l->addWidget(tbsOpcije);
    if (pb1)
        l->addWidget(pb1);
    l->addWidget(gridKartice, 1);
    l->addWidget(gridStanja, 1);
    l->addStretch(0);
}

// One plain window shared by callers. The QPointer turns null when the closed window is destroyed,
// so the next call builds a new one instead of using a dead pointer.
frmKartica* frmKartica::deljena()
{
    static QPointer<frmKartica> f;
    if (!f)
        f = new frmKartica(false);
    return f;
}

// Opens the window for an article and a location and reads the card at once if an article is
// given. Called from the stock form, it hides that form, remembers it for closeEvent to bring
// back, and shows itself only after the read; otherwise it is shown first and filled afterwards.
void frmKartica::Prikaz(const QString& Artikal, const QString& Objekat)
{
    QWidget* aktivna = app::aktivnaForma();
    if (aktivna && aktivna != this && aktivna->objectName().toUpper() == QLatin1String("FRMSTANJE")) {
        bPrikaziNaKraju = true;
        fPovratak = aktivna;
        aktivna->hide();
    }
    if (m_sql && !mObjekat)
        mObjekat = std::make_unique<master::Objekat>();
    if (!bPrikaziNaKraju)
        app::prikaziFormu(this);
    // A new engine object for each call, so no article, location or period is carried over from
    // the previous one.
    mRobno = std::make_unique<clsRobno>();
    mRobno->setConnectString(db::runState().KonekcijaBaze);
    txtKartica[0]->setText(Objekat.isEmpty() ? app::konfiguracija().PodrazumevaniObjekat : Objekat);
    txtKartica[1]->setText(Artikal);
    bNabavneCene = app::prava().PravoNabavneCene;
    for (QPushButton* b : cmdAzuriraj)
        if (b)
            b->hide();
    // Without an article no query runs; the window opens with just the boxes filled.
    if (!Artikal.isEmpty())
        cmdKartica_Click();
    if (bPrikaziNaKraju)
        app::prikaziFormu(this);
}

void frmKartica::cmdKartica_Click()
{
    if (txtKartica[0]->text().trimmed().isEmpty()) {
        cmdKartica->setEnabled(false);
        return;
    }
    bKartica = true;
    bOsveziGrid = true;
    PrikaziKarticu();
}

void frmKartica::cmdOk_Click()
{
    bKartica = false;
    // PrikaziKarticu takes the article from this box, so it has to be emptied first for the query
    // to cover the location's stock and not one article.
    txtKartica[1]->clear();
    bOsveziGrid = true;
    PrikaziKarticu();
}

void frmKartica::cmdIzlaz_Click() { close(); }

// The hidden grid is disabled as well, and the shown one enabled again, since either may have been
// switched off by an earlier swap.
void frmKartica::prikaziGrid(DataGrid* pokazi, DataGrid* sakrij)
{
    sakrij->hide();
    sakrij->setEnabled(false);
    pokazi->show();
    pokazi->setEnabled(true);
}

// Single path for both reads: the boxes go into mRobno, its Kartica() runs the query, and one of
// the two loaders fills its grid. Anything thrown on the way, be it an unreadable date, no
// recordset or a missing field, ends in the same message.
void frmKartica::PrikaziKarticu()
{
    Pokazivac pokazivac;
    try {
        // The engine may not exist yet, or may have been released by closeEvent.
        if (!mRobno) {
            mRobno = std::make_unique<clsRobno>();
            mRobno->setConnectString(db::runState().KonekcijaBaze);
        }
        QString artikal = txtKartica[1]->text();
        // Dashes are dropped only when the article mask uses them: "12-345" is then searched as
        // "12345". tbsOpcije_Click strips the same way before comparing articles, so the two must
        // stay alike.
        if (app::konfiguracija().MaskaArtikal.contains(u'-'))
            artikal.remove(u'-');
        const auto od = MojModul::ProcitajUnetiDatum(txtKartica[2]->text());
        const auto doDat = MojModul::ProcitajUnetiDatum(txtKartica[3]->text());
        if (!od || !doDat)
            throw std::runtime_error("datum");
        mRobno->setArtikal(artikal);
        mRobno->setObjekat(txtKartica[0]->text());
        mRobno->setOdDat(*od);
        mRobno->setDoDat(*doDat);
        // The engine's answer replaces the flag set by the button and decides which loader reads
        // the recordset.
        bKartica = mRobno->Kartica();
        if (!mRobno->Recordset())
            throw std::runtime_error("kartica");
        if (bKartica ? !ucitajKarticu() : !ucitajStanje())
            return;
    } catch (const std::exception&) {
        showMessage(kNeispravno, MsgInformation, kNaslov);
    }
}

bool frmKartica::ucitajKarticu()
{
    auto rs = mRobno->Recordset();
    if (rs->recordCount() < 1) {
        // Nothing in the period: both grids keep what they showed, the
        // card grid over rows that are no longer the window's card.
        if (xKartice)
            m_karticaNaEkranu = std::move(xKartice);
        // Keeping the empty set matters: the card tab sees a record count below 1 and asks again
        // instead of reusing an old card.
        rsKartice = rs;
        return false;
    }
    // The new array is filled completely before any member or the grid is touched, so an exception
    // from polje() leaves the previous card on the screen. Three records in the plain window give
    // rows 0 to 2 and columns 0 to 15.
    auto x = std::make_unique<ArrayModel>();
    x->redim(0, int(rs->recordCount()) - 1, 0, int(m_poljaKartice.size()) - 1);
    int red = 0;
    rs->moveFirst();
    // The caption uses the first record, so it is built before the loop runs the set to its end.
    const QString natpis = QStringLiteral("Robna kartica artikla: ") + MojModul::NzTekst(polje(*rs, "Artikal"))
                           + u' ' + MojModul::NzTekst(polje(*rs, "Naziv"))
                           + QStringLiteral("        JM: ") + MojModul::NzTekst(polje(*rs, "Jm"));
    for (; !rs->eof(); rs->moveNext(), ++red)
        for (int k = 0; k < m_poljaKartice.size(); ++k)
            x->setValue(red, k, polje(*rs, m_poljaKartice[k]));
    rs->moveFirst();
    rsKartice = rs;
    // Without a refresh the grid stays bound to its old array, which must therefore stay alive. If
    // xKartice is that array it moves to m_karticaNaEkranu; if not, m_karticaNaEkranu is left
    // alone and the unshown xKartice is simply replaced.
    if (!bOsveziGrid) {
        // The grid keeps showing what it was bound to.
        if (xKartice && gridKartice->model() == xKartice.get())
            m_karticaNaEkranu = std::move(xKartice);
        xKartice = std::move(x);
        if (gridKartice->isVisible())
            ZbirKartice();
        return true;
    }
    // The grid is detached first because the next two lines free the array it may be showing.
    gridKartice->setModel(nullptr);
    m_karticaNaEkranu.reset();
    xKartice = std::move(x);
    gridKartice->setCaption(natpis);
    gridKartice->setModel(xKartice.get());
    // The columns are laid out only when the grid does not have them yet; later reads keep the
    // existing layout.
    if (gridKartice->columnCount() < 3 || !gridKartice->column(QStringLiteral("Datum")))
        FormirajGrid(gridKartice);
    ZbirKartice();
    gridKartice->show();
    gridKartice->setEnabled(true);
    gridStanja->hide();
    return true;
}

bool frmKartica::ucitajStanje()
{
    auto rs = mRobno->Recordset();
    // The engine hands its rows back open; a closed set past the wait is a
    // server that did not answer.
    QElapsedTimer t;
    t.start();
    while (!rs->isOpen()) {
        // The timer counts milliseconds, so cekanjeStanja() is in seconds: a value of 5 gives up
        // after 5000 ms.
        if (t.elapsed() > cekanjeStanja() * 1000) {
            showMessage(QStringLiteral("Stanje trenutno nije dostupno, pokusajte kasnije ili prijavite problem u VRK"),
                        MsgOkOnly, app::appState().NaslovAplikacije);
            return false;
        }
        QApplication::processEvents();
    }
    if (rs->recordCount() < 1 || rs->bof() || rs->eof()) {
        // The previous stock stays on the screen.
        showMessage(QStringLiteral("Na ovom objektu nemate ništa na zalihama"), MsgOkOnly,
                    app::appState().NaslovAplikacije);
        return false;
    }
    rsStanja = rs;
    if (m_sql) {
        // The typed group or category is compared as a value, never read as filter text.
        rs->clearFilter();
        const QString grupa = txtKartica[4]->text().trimmed();
        const QString kategorija = txtKartica[5]->text().trimmed();
        // A category wins over a group. With group "5" and category "12" typed, only rows whose
        // Kategorija is "12" stay and the group is not looked at. The match is on the whole
        // trimmed text, not on a part of it.
        if (!grupa.isEmpty() || !kategorija.isEmpty()) {
            const QString poljeFiltera = kategorija.isEmpty() ? QStringLiteral("Grupa") : QStringLiteral("Kategorija");
            const QString trazeno = kategorija.isEmpty() ? grupa : kategorija;
            ado::Bookmarks ostaju;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                if (MojModul::NzTekst(polje(*rs, poljeFiltera)).trimmed() == trazeno)
                    ostaju << rs->bookmark();
            if (ostaju.isEmpty()) {
                rs->setFilter(ado::Bookmarks{-1});
                showMessage(kNeispravno, MsgInformation, kNaslov);
                return false;
            }
            rs->setFilter(ostaju);
        }
    }
    // The placeholders stay in m_poljaStanja, so kolonaStanja("#kod") finds the code column
    // whatever the settings say. The copy below has the same order with real field names: with
    // ArtikalBarkodSifra at 1, "#kod" is read from "barkod".
    m_poljaStanja = m_sql ? QStringList{"Objekat",    "#kod",       "jm",        "Naziv",    "ulaz",
                                        "izlaz",      "stanje",     "#cena",     "vrulazanab", "vrizlazanab",
                                        "saldonab",   "prodcena",   "pvrulaza",  "pvrizlaza", "psaldo"}
                          : QStringList{"#kod", "Jm", "Naziv", "ulaz", "Izlaz", "stanje", "cena", "VrUlaza",
                                        "VrIzlaza", "Saldo"};
    QStringList polja = m_poljaStanja;
    polja.replaceInStrings(QStringLiteral("#kod"), kolonaSifre());
    // Only the SQL list contains "#cena". It becomes "cena" for a location whose TipCeneObj is 1
    // and "nabcena" otherwise, also when no location object exists.
    polja.replaceInStrings(QStringLiteral("#cena"),
                           mObjekat && mObjekat->TipCeneObj == 1 ? QStringLiteral("cena") : QStringLiteral("nabcena"));
    if (!xStanja)
        xStanja = std::make_unique<ArrayModel>();
    // Counted after the filter is set; the copy loop below relies on this number being equal to
    // the rows the recordset then walks through.
    const int redova = int(rs->recordCount());
    // Rows are collected here first because polje() can throw; the array on the screen is resized
    // only once every field has been read.
    std::vector<std::vector<QVariant>> redovi;
    m_artikliStanja.clear();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // Entry i is the article of row i in xStanja. It is kept apart because the code column may
        // hold a barcode or another code instead of the article.
        m_artikliStanja << MojModul::NzTekst(polje(*rs, QStringLiteral("Artikal")));
        std::vector<QVariant> r;
        r.reserve(polja.size());
        for (const QString& p : polja)
            r.push_back(polje(*rs, p));
        redovi.push_back(std::move(r));
    }
    rs->moveFirst();
    // Detached while the array changes size and content, so the grid does not draw from a
    // half-filled model.
    gridStanja->setModel(nullptr);
    xStanja->redim(0, redova - 1, 0, int(polja.size()) - 1);
    for (int i = 0; i < redova; ++i)
        for (int k = 0; k < int(polja.size()); ++k)
            xStanja->setValue(i, k, redovi[i][k]);
    gridStanja->setModel(xStanja.get());
    if (gridStanja->columnCount() < 3 || !gridStanja->column(QStringLiteral("Naziv")))
        FormirajGrid(gridStanja);
    else if (m_sql && VrstaPrikaza == QLatin1String("mag") && gridStanja->columnCount() > 0) {
        gridStanja->column(0)->setWidth(540);
        gridStanja->column(0)->setVisible(true);
    }
    ZbirStanja();
    gridStanja->show();
    gridStanja->setEnabled(true);
    gridStanja->setCaption(QStringLiteral("Stanje magacina ") + txtKartica[0]->text());
    tbsOpcije->show();
    gridKartice->hide();
    if (app::prava().PravoSuperuser)
        for (QPushButton* b : cmdAzuriraj)
            if (b)
                b->show();
    return true;
}

// Returns the column in xKartice for a field name, ignoring case, or -1 when the card has no such
// field; callers must check that before indexing.
int frmKartica::kolonaKartice(const QString& ime) const
{
    for (int i = 0; i < m_poljaKartice.size(); ++i)
        if (m_poljaKartice[i].compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int frmKartica::kolonaStanja(const QString& ime) const
{
    for (int i = 0; i < m_poljaStanja.size(); ++i)
        if (m_poljaStanja[i].compare(ime, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Runs the tab's action even if that tab is already current. Returns false for a tag this window
// lacks, such as "magacini" in the plain window, which has only two tabs.
bool frmKartica::izaberiTab(const QString& tag)
{
    for (int i = 0; i < tbsOpcije->count(); ++i)
        if (tbsOpcije->tabData(i).toString() == tag) {
            tbsOpcije->setCurrentIndex(i);
            tbsOpcije_Click();
            return true;
        }
    return false;
}

// Shows the grid that belongs to the current tab and queries only when the data at hand does not
// fit it.
void frmKartica::tbsOpcije_Click()
{
    const QString tag = tbsOpcije->tabData(tbsOpcije->currentIndex()).toString();
    const bool imaStanje = rsStanja && rsStanja->isOpen() && rsStanja->recordCount() > 0 && xStanja;
    if (tag == QLatin1String("Kartica")) {
        if (m_sql)
            VrstaPrikaza = QStringLiteral("kart");
        // Without an article there is no card to show, so the user is sent to the box and the
        // visible grid stays.
        if (txtKartica[1]->text().isEmpty()) {
            txtKartica[1]->setFocus();
            return;
        }
        if (!rsKartice || rsKartice->recordCount() < 1)
            cmdKartica_Click();
        if (!xKartice)
            return;
        if (rsKartice && rsKartice->recordCount() > 0) {
            rsKartice->moveFirst();
            QString artikal = txtKartica[1]->text();
            if (app::konfiguracija().MaskaArtikal.contains(u'-'))
                artikal.remove(u'-');
            // The loaded card is reused only if it belongs to the article now in the box, which
            // changes as the user moves through the stock rows.
            if (MojModul::NzTekst(rsKartice->value(QStringLiteral("Artikal"))) != artikal)
                cmdKartica_Click();
        }
        // Checked again because the reload just above may have found nothing and left xKartice
        // empty.
        if (!xKartice)
            return;
        prikaziGrid(gridKartice, gridStanja);
        gridKartice->setFocus();
        return;
    }
    prikaziGrid(gridStanja, gridKartice);
    if (!m_sql || tag == QLatin1String("Stanje")) {
        if (!imaStanje) {
            txtKartica[1]->clear();
            VrstaPrikaza = QStringLiteral("stanje");
            cmdOk_Click();
        }
        if (m_sql)
            VrstaPrikaza = QStringLiteral("stanje");
        gridStanja->setFocus();
        return;
    }
    const QString vrsta = vrstaTaba(tag);
    // The kind is compared through VrstaPrikaza, not the location box, which row changes
    // overwrite. Going from "mag" to the shops tab gives "prod": the two differ, so "prod" goes
    // into the box and a new query runs. VrstaPrikaza is set before cmdOk_Click because
    // ucitajStanje reads it.
    if (!imaStanje || VrstaPrikaza != vrsta) {
        VrstaPrikaza = vrsta;
        txtKartica[0]->setText(vrsta);
        txtKartica[1]->clear();
        cmdOk_Click();
    }
    VrstaPrikaza = vrsta;
    gridStanja->setFocus();
}

// Copies the current stock row into the boxes, so the card button and tab work on that article. In
// the SQL list column 0 is the location and column 1 the code; in the plain list the code is
// column 0 and the location box is left as it is.
void frmKartica::gridStanja_RowColChange()
{
    if (!xStanja || !gridStanja->isVisible())
        return;
    const int red = gridStanja->currentRow();
    if (red < 0 || red >= xStanja->rowCount())
        return;
    if (m_sql) {
        txtKartica[0]->setText(MojModul::NzTekst(xStanja->value(red, 0)));
        txtKartica[1]->setText(MojModul::NzTekst(xStanja->value(red, 1)));
    } else {
        txtKartica[1]->setText(MojModul::NzTekst(xStanja->value(red, 0)));
    }
}

// Keys common to boxes, buttons and grids; true means the key was used and must go no further.
// Enter acts as Tab, Page Down jumps to the stock button, and Escape closes only when pressed
// without modifiers.
bool frmKartica::obradiTaster(QObject*, QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown) {
        cmdOk->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        MojModul::PosaljiTab();
        return true;
    }
    // "Izlaz" is the window's cancel button.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdIzlaz->click();
        return true;
    }
    return false;
}

bool frmKartica::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        // Only boxes and buttons are handled here; the grids' keys reach obradiTaster through
        // their keyPressed signal.
        if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPushButton*>(watched))
            if (obradiTaster(watched, e))
                return true;
    } else if (event->type() == QEvent::FocusOut) {
        // Validation runs only in the SQL window, and a true result sends the focus back to the
        // box. The call is queued because the focus is still moving during this event; with the
        // box as its context it is dropped if the box is destroyed meanwhile.
        for (int i = 0; i < 6; ++i)
            if (watched == txtKartica[i] && m_sql && txtKartica_Validate(i)) {
                QLineEdit* box = txtKartica[i];
                QMetaObject::invokeMethod(box, [box] { box->setFocus(); }, Qt::QueuedConnection);
            }
    } else if (event->type() == QEvent::FocusIn && gridStanja && watched == gridStanja->view()) {
        ZbirStanja();
    }
    return QWidget::eventFilter(watched, event);
}

// Releases the card's recordset and the engine, then brings back the form that Prikaz hid, so the
// user returns to where the card was opened.
void frmKartica::closeEvent(QCloseEvent* event)
{
    if (rsKartice && rsKartice->isOpen())
        rsKartice->close();
    rsKartice.reset();
    mRobno.reset();
    if (fPovratak)
        fPovratak->show();
    QWidget::closeEvent(event);
}

// The two window names build a new window on each call, while "frmKartica.Prikaz" reuses the
// shared one. Argument 0 is the article and 1 the location; a missing one reads as empty text, so
// the default location is used, or the window opens without a query.
void frmKartica::registruj()
{
    for (bool sql : {false, true})
        app::registrujFormu(sql ? QStringLiteral("frmKarticaSql") : QStringLiteral("frmKartica"),
                            [sql](const QVariantList& a, bool) {
                                auto* f = new frmKartica(sql);
                                f->Prikaz(a.value(0).toString(), a.value(1).toString());
                                app::Ishod i;
                                i.forma = f;
                                return i;
                            });
    app::registrujFormu(QStringLiteral("frmKartica.Prikaz"), [](const QVariantList& a, bool) {
        frmKartica* f = deljena();
        f->Prikaz(a.value(0).toString(), a.value(1).toString());
        app::Ishod i;
        i.forma = f;
        return i;
    });
}

} // namespace vrk::goods
