// Every registered form and dialog, opened by its name with the arguments
// its caller gives, shows something and fits a 1366 x 768 screen: a window
// of its own together with the frame a window manager adds, a document form
// inside the main window that stands maximised on that screen;
// its menus show no text at their separators; and every input box it asks
// with a proposal takes that proposal by Enter in the program's own box.
#include "Ekran1366.h"
#include "SesijaGodine.h"
#include "testsupport/TestMain.h"

#include "app/administration/AdministrativneForme.h"
#include "app/frmMain.h"
#include "app/menu/SistemskeKomande.h"

#include "core/registry/Forme.h"
#include "core/registry/GlavniProzor.h"
#include "core/session/AppState.h"
#include "core/session/PravaKorisnika.h"
#include "core/session/SystemDatabase.h"
#include "core/session/clsUser.h"
#include "core/session/modPrs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/LozinkaPodesavanja.h"
#include "core/settings/Opcije.h"
#include "costing/documents/frmKalkMp.h"
#include "db/Ddl.h"
#include "db/RunState.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/Finansijsko.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "openitems/engine/clsIOS.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/security/LoginPrompt.h"
#include "platform/security/Users.h"
#include "ui/dialogs/MsgBoxYu.h"
#include "ui/dialogs/MsgBoxYuService.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace vrk;

namespace {

constexpr int kSirina = 1366;
constexpr int kVisina = 768;
// What a window manager adds around a window: its title bar and borders.
constexpr int kNaslov = 30;
constexpr int kIvica = 4;
// The password of the program's settings, set for the walk.
const QString kLozinka = QStringLiteral("Lozinka Hoda");

// Names that open no window, each with why: they are not opened here.
const QHash<QString, const char*>& bezProzora()
{
    // The costing form's commands run on the costing it has open; the
    // windows they open are measured under their own names.
    static const char* const kKalk = "a command of the costing form over its open costing";
    static const QHash<QString, const char*> kImena = {
        {QStringLiteral("frmart3x"), "opens the barcode scanner's serial port as it shows"},
        {QStringLiteral("frmbarkodunos"), "opens the barcode scanner's serial port as it shows"},
        {QStringLiteral("frmbarkodunos1"), "opens the barcode scanner's serial port as it shows"},
        {QStringLiteral("frmartikli.exportartu5"),
         "a routine: writes the items into the other bookkeeping's database"},
        {QStringLiteral("frmossifarnik.izvozzapopisuexcel"),
         "a routine: writes the register into a spreadsheet file"},
        {QStringLiteral("frmossifarnik.posaljinaterminalos"),
         "a routine: sends the register to the hand terminal"},
        {QStringLiteral("modstr.azurirajnabceneump"), "a routine: recomputes the shops' purchase prices"},
        {QStringLiteral("mojmodul.prikaziakcije"), "starts the companion program that shows the discounts"},
        {QStringLiteral("modfinansijsko.uvezinalogplata"),
         "a routine: imports a payroll order over the connection it is handed"},
        {QStringLiteral("frmfin.unosirac_gk"), "a routine of an open journal order: enters an output invoice "
                                               "into it by the invoice window measured from "
                                               "its book"},
        {QStringLiteral("frmfin.unosurac_gk"), "a routine of an open journal order: enters an input invoice "
                                               "into it by the invoice window measured from "
                                               "its book"},
        {QStringLiteral("frmblagajnafin.prikazizvod"), "a routine of a loaded statement: posts it"},
        {QStringLiteral("frmmain.mnufilepagesetup"),
         "the system's printer dialog, not one of the program's windows"},
        {QStringLiteral("frmmain.mnufileprint"),
         "a routine: prints the form in front after the system's printer dialog"},
        {QStringLiteral("frmmain.mnufont"), "the system's font dialog, not one of the program's windows"},
        {QStringLiteral("frmmain.mnuucitajartiklestart"), "a routine: a check mark of the start options"},
        {QStringLiteral("frmmain.mnuucitajpartnerestart"), "a routine: a check mark of the start options"},
        {QStringLiteral("frmmain.mnupravila"), "a routine: switches the light version on or off"},
        {QStringLiteral("frmmain.mnukompres"), "a routine: compresses the database, closing it meanwhile"},
        {QStringLiteral("frmmain.mnusnimiws"), "a routine: copies the database to this computer"},
        {QStringLiteral("frmmain.mnuservis"), "a routine: tests the fiscal web service"},
        {QStringLiteral("frmmain.mnuhelpcontents"),
         "opens the manual in the system's viewer, a companion program"},
        {QStringLiteral("frmmain.mnuazurirajsve"),
         "the updater is a companion program: here it only says so"},
        {QStringLiteral("frmmain.mnuteamviewer"), "starts the remote-support companion program"},
        {QStringLiteral("frmmain.mnuexit"), "ends the session"},
        {QStringLiteral("modrobno.ignorisimeni"), "a menu entry that does nothing by design"},
        {QStringLiteral("frmkalkmp.kalkizmagacina"), kKalk},
        {QStringLiteral("frmkalkmp.kontrolakalk"), kKalk},
        {QStringLiteral("frmkalkmp.kopijadokumenta"), kKalk},
        {QStringLiteral("frmkalkmp.napravinajavu"), kKalk},
        {QStringLiteral("frmkalkmp.popisostatkavp"), kKalk},
        {QStringLiteral("frmkalkmp.prenossacarinskog"), kKalk},
        {QStringLiteral("frmkalkmp.prepiscenaucenovnik"), kKalk},
        {QStringLiteral("frmkalkmp.reklasacija"), kKalk},
        {QStringLiteral("frmkalkmp.reklasacijaizsastavnice"), kKalk},
        {QStringLiteral("frmkalkmp.stampaetiketa"), kKalk},
        {QStringLiteral("frmkalkmp.unosbarkodova"), kKalk},
        {QStringLiteral("frmkalkmp.utrosakpokalkulaciji"), kKalk},
        {QStringLiteral("frmkalkmp.zavisnitroskovi"), kKalk},
    };
    return kImena;
}

// Windows that need a live object of their caller (the document it stands
// on, its engine, its grid): measured as that caller opens them, by the
// caller named beside them; the window's name is its object name.
const QHash<QString, QString>& prekoPozivaoca()
{
    static const QHash<QString, QString> kImena = {
        {QStringLiteral("frmk_irac1"), QStringLiteral("frmk_irac")},
        {QStringLiteral("frmk_urac1"), QStringLiteral("frmk_urac")},
        {QStringLiteral("frmpromene"), QStringLiteral("promene.prikaz")},
    };
    return kImena;
}

// Windows this walk does not reach yet, each with what it lacks.  A name
// here that shows a window fails the walk, so the list only shrinks.
const QSet<QString>& josNeIzmereni()
{
    static const QSet<QString> kImena = {
    };
    return kImena;
}

// Why the name opens no window, or nullptr.  The backup opens its window
// for a database file; for a server database it starts the server's own
// administration program instead.
const char* bezProzoraZa(const QString& ime)
{
    if (ime == QLatin1String("frmmain.mnusnimi") && db::runState().TipBaze != 1)
        return "on a server database: starts the server's administration program, a companion program";
    return bezProzora().value(ime, nullptr);
}

// What a caller hands a window that opens nothing without it: the
// arguments, and the objects they point to, alive while the window is.
struct Argumenti
{
    QVariantList lista;
    std::vector<std::unique_ptr<QObject>> drzi;

    // A form the window works over, opened first as its menu opens it.
    QPointer<QWidget> forma;
    // Where a chooser hands back what was chosen.
    std::unique_ptr<std::unique_ptr<ado::Recordset>> izbor;
    // Undoes what was set for the window alone.
    std::function<void()> vrati;
    // Where only the caller's keys open the window: they are pressed
    // instead of opening it by its name.
    std::function<void()> otvori;

    Argumenti() = default;
    Argumenti(Argumenti&&) = default;
    ~Argumenti()
    {
        if (vrati) vrati();
    }

    // A recordset over the query, as the caller's open one; without a
    // query, the closed one a picker opens its answer into.
    QVariant skup(const QString& sql = QString(), ado::Connection* con = nullptr)
    {
        auto rs = std::make_unique<ado::Recordset>();
        if (!sql.isEmpty())
            rs->open(sql, con ? *con : *db::runState().conBaza, ado::CursorType::Static,
                     ado::LockType::Optimistic);
        drzi.push_back(std::move(rs));
        return QVariant::fromValue<QObject*>(drzi.back().get());
    }
    // An engine of the caller, held while the window is open.
    template <class T> T* drzi_(std::unique_ptr<T> o)
    {
        T* p = o.get();
        drzi.push_back(std::move(o));
        return p;
    }
};

// The login's questions, answered as the first user of a new system
// database answers them: he becomes its administrator.
class PrvaPrijava : public security::LoginPrompt
{
public:
    bool askCredentials(const QString&, const QString&, security::Credentials& a) override
    {
        a.login = QStringLiteral("admin");
        a.password = kLozinka;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, security::NewAdministrator& a) override
    {
        a.name = QStringLiteral("Administrator");
        a.login = QStringLiteral("admin");
        a.password = a.repeated = kLozinka;
        return true;
    }
};

// Where the keys typed into the window of the grid go.
QWidget* uFokusu(DataGrid* g)
{
    QWidget* w = g->window()->focusWidget();
    return w ? w : g->view();
}

// A costing standing open in line mode on its first line, as the user
// leaves it after clicking "Stavke"; where the line is being changed, its
// quantity typed anew and taken by Enter, then a click on its first cell.
DataGrid* kalkulacijaUStavkama(Argumenti& a, bool menja)
{
    auto* k = qobject_cast<QWidget*>(app::pokusajFormu(QStringLiteral("frmKalkMp"), {105, QString(), 0, 0}).forma);
    a.forma = k;
    if (!k) return nullptr;
    auto* stavke = k->findChild<QAbstractButton*>(QStringLiteral("cmdStavke"));
    auto* g = k->findChild<DataGrid*>(QStringLiteral("grdStavke"));
    if (!stavke || !g || !g->view()) return nullptr;
    // The window the user works in is the active one. The keys below go
    // to the grid's own widgets, which take them in a window that is not
    // active as well, so a window slow to come to the front is only said.
    k->window()->activateWindow();
    QApplication::setActiveWindow(k->window());
    if (!QTest::qWaitForWindowActive(k->window(), 2000)) qWarning("the costing window is not active");
    QTest::mouseClick(stavke, Qt::LeftButton);
    QTableView* v = g->view();
    // The line is clicked once the grid shows it, not where it will stand.
    if (!QTest::qWaitFor([v] { return v->model() && v->model()->rowCount() > 0; })) {
        qWarning("the costing's lines are not shown");
        return nullptr;
    }
    const QRect r = v->visualRect(v->model()->index(0, menja ? 8 : 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    if (menja) {
        // A value the line does not hold yet: closing the window before
        // kept the line typed there, and only a line being changed takes
        // the pieces and packages.
        const int bilo = int(g->column(8) ? g->column(8)->value().toDouble() : 0);
        QTest::keyClicks(uFokusu(g), QString::number(bilo == 3 ? 4 : 3));
        QTest::keyClick(uFokusu(g), Qt::Key_Return);
        // Back on the line's first cell, the grid itself takes the keys
        // (the next cell's editor takes Ctrl+Insert as its copy).
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 0)).center());
        // The dialogs take only a line being changed: a walk that did not
        // change it says so here instead of as a window that never came.
        if (!g->isEditing() && !g->isRowChanged()) {
            qWarning("the costing's line is not being changed (the cell showed %d)", bilo);
            return nullptr;
        }
    }
    if (!g->isAncestorOf(uFokusu(g))) {
        qWarning("the costing's lines do not hold the keyboard");
        return nullptr;
    }
    return g;
}

// The administrator logged in through the program's login over the system
// database, for the window alone.
bool prijaviAdministratora(Argumenti& a)
{
    MojModul::OtvoriSistemskuBazu();
    auto prompt = std::make_shared<PrvaPrijava>();
    auto users = std::make_shared<security::Users>();
    users->setConnection(db::runState().conSisBaza);
    users->setPrompt(prompt.get());
    if (!users->Login()) return false;
    auto& s = app::appState();
    s.cUsers = users.get();
    s.KorisnikId = qint16(users->id());
    s.KorisnikIme = users->Ime();
    s.KorisnikLogin = users->Korisnik();
    a.vrati = [users, prompt] {
        auto& s = app::appState();
        s.cUsers = nullptr;
        s.KorisnikId = 0;
        s.KorisnikIme.clear();
        s.KorisnikLogin.clear();
    };
    return true;
}

// The arguments each caller gives, where the window needs them.
Argumenti argumenti(const QString& ime)
{
    Argumenti a;
    const auto je = [&ime](const char* n) { return ime == QLatin1String(n); };
    // The output and the input VAT book of the standard kind.
    if (je("frmk_irac") || je("frmk_urac")) a.lista = {1};
    // The wholesale costing, as the goods menu opens it.
    else if (je("frmkalkmp"))
        a.lista = {105, QString(), 0, 0};
    // The wholesale book of the goods menu.
    else if (je("frmk_tk"))
        a.lista = {2};
    // The shops' reports of the goods menu.
    else if (je("frmizvmp"))
        a.lista = {true};
    // The assets' balances of the year before, from the depreciation.
    else if (je("frmossal"))
        a.lista = {QStringLiteral("2024")};
    // A cash receipt, new, from the ledger's cash menu.
    else if (je("frmblagajna1"))
        a.lista = {true, QString(), 0, QVariant(), true};
    // The count of the goods menu.
    else if (je("frmpopis"))
        a.lista = {120};
    // The browse window over a caller's rows.
    else if (je("frmbrows"))
        a.lista = {a.skup(QStringLiteral("SELECT * FROM VrstePromena")), QStringLiteral("Vrste promena")};
    // The code lists of the partner form: places, countries (the run's
    // list in the system database).
    else if (je("frmmesta"))
        a.lista = {a.skup(QStringLiteral("SELECT * FROM Mesta ORDER BY Mesto"))};
    else if (je("frmzemlje")) {
        // The options window closes the system database behind it.
        MojModul::OtvoriSistemskuBazu();
        a.lista = {a.skup(QStringLiteral("SELECT * FROM CountryCodes ORDER BY CountryName"),
                          db::runState().conSisBaza)};
    }
    // A customer's open orders, from the invoice's header.
    else if (je("frmporpart"))
        a.lista = {QStringLiteral("K1")};
    // An asset's service record, from the register.
    else if (je("frmosservis"))
        a.lista = {QStringLiteral("000001")};
    // The offer and order pickers of the invoice, for its customer.
    else if (je("frmponude.prikaz") || je("frmponude.prikazporudzbe") || je("frmponude.prikazporudzbakupca0"))
        a.lista = {QStringLiteral("K1"), QStringLiteral("01"), a.skup()};
    else if (je("frmprenospon.prikaz"))
        a.lista = {QStringLiteral("01"), QStringLiteral("K1"), QString(),
                   QVariant::fromValue<void*>(db::runState().conBaza), a.skup()};
    // The packaging of an invoice, over the header row it stands on.
    else if (je("frmambal0"))
        a.lista = {
            a.skup(QStringLiteral("SELECT 225 AS Promena, 1 AS Broj, 'F-1' AS Dokument, '01' AS Objekat, "
                                  "'K1' AS Partner"))};
    // The find dialog over the list of the form in front.
    else if (je("frmtrazenje")) {
        app::pokusajFormu(QStringLiteral("frmTarife"));
        a.forma = app::aktivnaForma();
        a.lista = {QVariant::fromValue<QObject*>(a.forma.data())};
    }
    // The first opening of the assortments makes their tables; the user
    // opens the window again.
    else if (je("frmasortiman"))
        app::pokusajFormu(QStringLiteral("frmAsortiman"));
    // An account's card from the ledger's reports, over their ledger object;
    // a journal order's line, over its object and lines.
    else if (je("frmfinkartica.prikazkartice")) {
        QObject* fin = a.drzi_(ledger::Finansijsko::napravi());
        a.lista = {QStringLiteral("2040"),   QString(), QString(), QString(),
                   QVariant::fromValue(fin), QString()};
    } else if (je("frmfinstavkenaloga")) {
        ledger::Finansijsko* fin = a.drzi_(ledger::Finansijsko::napravi());
        auto* rs =
            qobject_cast<ado::Recordset*>(a.skup(QStringLiteral("SELECT * FROM tPromet")).value<QObject*>());
        a.lista = {QVariant::fromValue<void*>(fin), QVariant::fromValue<void*>(rs), true};
    }
    // The open items' linking and the card of one document, over their engine.
    else if (je("frmiosnovizat") || je("frmiosnovizat.izbor")) {
        QObject* ios = a.drzi_(std::make_unique<openitems::clsIOS>());
        a.lista = {QStringLiteral("2040"), QStringLiteral("K1"), QVariant::fromValue(ios)};
    } else if (je("frmios1")) {
        QObject* ios = a.drzi_(std::make_unique<openitems::clsIOS>());
        a.lista = {QVariant(),
                   QStringLiteral("2040"),
                   QStringLiteral("K1"),
                   0,
                   QString(),
                   QVariant::fromValue<QObject*>(nullptr),
                   QString(),
                   QVariant::fromValue(ios)};
    }
    // The copy of a supplier's costing, over the costing form the walk
    // opens first.
    else if (je("frmkalkwizard.prikaz")) {
        auto* k = qobject_cast<costing::frmKalkMp*>(
            app::pokusajFormu(QStringLiteral("frmKalkMp"), {105, QString(), 0, 0}).forma);
        a.forma = k;
        a.lista = {1, QVariant::fromValue<QObject*>(k)};
    }
    // The user's journal, of the user logged in.
    else if (je("frmdnevnikusers"))
        a.lista = {QVariant::fromValue<QObject*>(&app::napraviCUser(1))};
    // The choice of open items a payment closes, over the items offered.
    else if (je("frmios.ios")) {
        auto* rs = static_cast<ado::Recordset*>(a.drzi_(std::make_unique<ado::Recordset>()));
        rs->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 30);
        rs->appendField(QStringLiteral("Datum"), int(ado::DataType::Date));
        rs->appendField(QStringLiteral("Iznos"), int(ado::DataType::Currency));
        rs->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date));
        rs->open();
        rs->addNew();
        rs->setValue(QStringLiteral("Dokument"), QStringLiteral("F-1"));
        rs->setValue(QStringLiteral("Datum"), QDate(2025, 1, 10));
        rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(Money::fromInt(100)));
        rs->setValue(QStringLiteral("Valuta"), QDate(2025, 1, 25));
        (void)rs->update();
        rs->moveFirst();
        a.izbor = std::make_unique<std::unique_ptr<ado::Recordset>>();
        a.lista = {QVariant::fromValue(Money::fromInt(60)), QVariant::fromValue<void*>(rs),
                   QVariant::fromValue<void*>(a.izbor.get())};
    }
    // The receipt record of an invoice.
    else if (je("frmzapisnik.prikaz"))
        a.lista = {QStringLiteral("1"), QStringLiteral("Racun")};
    // A work order's requisition and hand-over, and the finished goods a
    // costing receives from it.
    else if (je("frmrnalogprijem") || je("frmrnalogtrebovanje"))
        a.lista = {1};
    else if (je("frmprijemgotovihpr"))
        a.lista = {1, false};
    // The customers' block, a window of the firms that keep it.
    else if (je("frmkupciblokada")) {
        app::opcije().OpcijaOmra = true;
        app::postaviProveruPrava([](const QString&, int) { return true; });
        a.vrati = [] {
            app::opcije().OpcijaOmra = false;
            app::postaviProveruPrava({});
        };
    }
    // The periods' administration and the users' maintenance, of the
    // administrator logged in.
    else if (je("frmperiodadmin") || je("frmmain.mnuperiodadm") || je("frmmain.mnuusers")) {
        if (!prijaviAdministratora(a)) qWarning("the administrator's login failed");
    }
    // The costing's line dialog (Ctrl+M), and the pieces and packages of a
    // line being changed (Ctrl+Insert, Ctrl+K), from its grid.
    else if (je("frmkalk1") || je("frmkalkkomad") || je("frmkalkkomadpak")) {
        const bool menja = !je("frmkalk1");
        const Qt::Key taster = je("frmkalk1") ? Qt::Key_M : je("frmkalkkomad") ? Qt::Key_Insert : Qt::Key_K;
        DataGrid* g = kalkulacijaUStavkama(a, menja);
        if (qEnvironmentVariableIsSet("VRK_TRAG")) fprintf(stderr, "costing in line mode: %s\n", g ? "yes" : "no");
        if (g)
            a.otvori = [taster, g = QPointer<DataGrid>(g)] {
                if (g) QTest::keyClick(uFokusu(g), taster, Qt::ControlModifier);
            };
    }
    // The labels of an invoice, over its header.
    else if (je("frmetiketevrk.prikaz"))
        a.lista = {a.skup(QStringLiteral("SELECT * FROM Racun0")), QStringLiteral("Racun")};
    return a;
}

// Dialogs that only a window's own button opens: the window, the button the
// user clicks in it.  Each is pressed once by mouse and the dialog it opens
// is measured as well.
const QList<QPair<QString, QString>> kDugmad = {
    {QStringLiteral("frmK_URAC"), QStringLiteral("cmdAkcija_0")}, // "Ulazni Račun (za PDV)"
    {QStringLiteral("frmK_IRAC"), QStringLiteral("cmdAkcija_0")}, // the output book's entry
};

struct Upit
{
    QString pitanje;
    QString predlog;
    bool uzet = false;
    QString odgovor;
};

// The scripted service for messages; input boxes are shown in the program's
// own box and answered by one Enter, as a user who takes the proposal.
class EnterNaPredlog : public test::ScriptedMessageService
{
public:
    QList<Upit> upiti;

    bool inputText(const QString& prompt, const QString& title, QString& value) override
    {
        return pitaj(prompt, title, value, false);
    }
    bool inputTextWithProposal(const QString& prompt, const QString& title, QString& value) override
    {
        return pitaj(prompt, title, value, true);
    }

private:
    bool pitaj(const QString& prompt, const QString& title, QString& value, bool predlogJeOdgovor)
    {
        Upit u{prompt, value};
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<MsgBoxYu*>(QApplication::activeModalWidget())) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                if (box->isVisible())
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            }
        });
        MsgBoxYuService servis;
        u.uzet = predlogJeOdgovor ? servis.inputTextWithProposal(prompt, title, value)
                                  : servis.inputText(prompt, title, value);
        u.odgovor = value;
        upiti << u;
        return u.uzet;
    }
};

} // namespace

class TstVelicinaProzora : public QObject, public test::SesijaGodine
{
    Q_OBJECT

    QStringList m_preveliki;
    QStringList m_prazni;
    QStringList m_crtice;
    QStringList m_vidjeno;
    // The names that showed a window.
    QSet<QString> m_izmereno;
    // The object names of the windows measured.
    QSet<QString> m_imena;
    QPointer<frmMain> m_glavni;
    // The hand terminals' companion database, beside the books.
    std::unique_ptr<test::TestDatabase> m_prs;
    // The caller's form the window at hand is opened over.
    QPointer<QWidget> m_pomocna;

    static bool trag() { return qEnvironmentVariableIsSet("VRK_TRAG"); }

    // What the window's content needs: the least its layout can shrink to,
    // or, without a layout, where its controls reach and what each of them
    // needs from where it stands.  A form that stretches its controls to
    // its own size reaches exactly the room it is given, so it is also
    // measured at its smallest: there only what cannot shrink still counts.
    static QSize potrebno(QWidget* w)
    {
        QSize s = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (w->layout())
            return s;
        const auto doseg = [w] {
            QSize d;
            for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (c->isWindow() || c->isHidden())
                    continue;
                QSize m = c->minimumSizeHint().expandedTo(c->minimumSize()).expandedTo(QSize(0, 0));
                if (c->layout() == nullptr && !m.isValid())
                    m = QSize(0, 0);
                d = d.expandedTo(QSize(c->x() + std::max(c->width(), 0) , c->y() + std::max(c->height(), 0)));
                d = d.expandedTo(QSize(c->x() + m.width(), c->y() + m.height()));
            }
            return d;
        };
        s = s.expandedTo(doseg());
        const QSize sada = w->size();
        w->resize(w->minimumSize().expandedTo(QSize(1, 1)));
        s = s.expandedTo(doseg());
        w->resize(sada);
        return s;
    }

    // A window as the screen holds it, against the room it has: one of its
    // own with the frame around it on the screen; a form of the main window
    // inside the main window's work area.
    void izmeri(const QString& forma, QWidget* w, QSize* soba = nullptr)
    {
        if (!w) return;
        QSize s;
        QSize mesto(kSirina - 2 * kIvica, kVisina - kNaslov - kIvica);
        if (soba) {
            // Maximised in the main window: what must fit is what it needs.
            s = potrebno(w);
            mesto = *soba;
        } else {
            // A window shown maximised, or one that sized itself from the
            // screen it stands on, takes whatever room it is given: what must
            // fit is what it needs.
            const QRect ekran = w->screen() ? w->screen()->availableGeometry() : QRect();
            const bool poEkranu =
                ekran.isValid() && (w->height() >= ekran.height() - 60 || w->width() >= ekran.width() - 60);
            s = w->isMaximized() || poEkranu ? potrebno(w) : w->size().expandedTo(potrebno(w));
        }
        const QString opis =
            QStringLiteral("%1 [%2 \"%3\"] %4x%5%6")
                .arg(forma, w->objectName(), w->windowTitle())
                .arg(s.width())
                .arg(s.height())
                .arg(soba ? QStringLiteral(" in %1x%2").arg(mesto.width()).arg(mesto.height()) : QString());
        m_vidjeno << opis;
        // The form a window was opened over is not that window.
        // The login a window asks first is not that window either.
        if ((!m_pomocna || (w != m_pomocna && w != m_pomocna->window())) &&
            w->objectName() != QLatin1String("frmLogin"))
            m_izmereno << forma;
        m_imena << w->objectName().toLower();
        if (trag()) fprintf(stderr, "%s\n", qPrintable(opis));
        if (s.width() <= 0 || s.height() <= 0) m_prazni << opis;
        if (s.width() > mesto.width() || s.height() > mesto.height()) m_preveliki << opis;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->isSeparator() && !a->text().isEmpty())
                m_crtice << forma + QStringLiteral(": ") + a->objectName() + QStringLiteral(" \"") +
                                a->text() + u'"';
    }

    QMdiArea* mdi() const { return m_glavni ? m_glavni->mdiArea() : nullptr; }

    // The room a maximised form has in the main window's work area.
    QSize soba(QMdiSubWindow* p) const
    {
        const QSize okvir = p->size() - p->widget()->size();
        return mdi()->viewport()->size() - okvir;
    }

public:
    static void initMain() { test::ekran1366x768(); }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        app::prava().PravoSuperuser = true;
        // The hand terminals' companion database, on the books' server.
        m_prs = test::TestDatabase::create(db::runState().TipBaze == 1 ? 1 : 3);
        QVERIFY(m_prs);
        for (const db::TableDef& t : db::templates::presaleTables())
            QVERIFY2(db::createTableIfMissing(m_prs->connection(), t), qPrintable(t.name()));
        // The windows read where it is from the setting.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"),
                              m_prs->spec());
        // The main window's own commands, as the program registers them.
        app::registrujSistemskeKomande();
        // The administration's windows, as the program registers them, over
        // the firm's row in the system database.
        app::registrujAdministrativneForme();
        QVERIFY(app::postaviLozinkuPodesavanja(sis->connection(), kLozinka));
        QVERIFY2(sis->connection().execute(
                     QStringLiteral("INSERT INTO Firma (Id, Sifra, Firma) VALUES (1, '01', 'Firma')")),
                 qPrintable(sis->connection().lastErrorText()));
        m_preveliki.clear();
        m_prazni.clear();
        m_crtice.clear();
        m_vidjeno.clear();
        m_izmereno.clear();
        m_imena.clear();
        // A shop, for the shops' books and reports.
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                            "VALUES ('02', 'Prodavnica', 3, 0, 1)")),
                 qPrintable(c().lastErrorText()));
        // An asset, and a customer with an order confirmed.
        QVERIFY2(
            c().execute(
                QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Kolicina, NabCena, NabavnaVr, Datum, "
                               "DatumAktiviranja, VijekGodina, Konto, KontoOtpis, Objekat) VALUES ('000001', "
                               "'Računar', 1, 1200, 1200, ?, ?, 5, '0230', '0239', '01')"),
                {QDate(2025, 1, 10), QDate(2025, 1, 10)}),
            qPrintable(c().lastErrorText()));
        QVERIFY2(c().execute(QStringLiteral(
                                 "INSERT INTO PorudzbaKupca0 (Broj, Dokument, Datum, Naslov, Opis, Partner, "
                                 "Overa) VALUES (1, 'P-1', ?, 'Porudžbina', '', 'K1', 1)"),
                             {QDate(2025, 1, 10)}),
                 qPrintable(c().lastErrorText()));
        // A work order with its material, and a costing that receives its goods.
        QVERIFY2(c().execute(QStringLiteral(
                                 "INSERT INTO RNalog (Broj, Partner, RNalog, Datum, Magacin, Objekat, Sifra) "
                                 "VALUES (1, '0000', '0001/25', ?, '01', '03', 0)"),
                             {QDate(2025, 1, 10)}),
                 qPrintable(c().lastErrorText()));
        QVERIFY2(c().execute(QStringLiteral(
                     "INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Tip, Tarifa, Cena, NabCena, "
                     "FakCena) VALUES (1, '1', 'Brašno', 0, 'P1', 1.2, 1, 1)")),
                 qPrintable(c().lastErrorText()));
        QVERIFY2(c().execute(QStringLiteral(
                     "INSERT INTO RNalog1 (Broj, Sifra, Magacin, Kolicina) VALUES (1, 1, '01', 2)")),
                 qPrintable(c().lastErrorText()));
        // Its hand-over, which the receipts window shows (an order without
        // one is told so, with no window), and its requisition, which the
        // requisitions window shows (one made there would issue a material
        // 01 never took in, which is refused, with no window).
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum, RNalog) "
                                            "VALUES (9001, 122, '03', 'PP-9', ?, '0001/25')"),
                             {QDate(2025, 1, 10)}),
                 qPrintable(c().lastErrorText()));
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Objekat, Dokument, Datum, RNalog) "
                                            "VALUES (9002, 241, '01', 'UT-9', ?, '0001/25')"),
                             {QDate(2025, 1, 10)}),
                 qPrintable(c().lastErrorText()));
        QVERIFY2(
            c().execute(QStringLiteral("INSERT INTO Kalk0 (Broj, Dokument, Datum) VALUES (1, 'PP-1', ?)"),
                        {QDate(2025, 1, 10)}),
            qPrintable(c().lastErrorText()));
        // A shop's costing with a line, for the dialogs of its grid.
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, "
                                            "U_Objekat, IznosZtr) VALUES (1, 105, 'K-1', ?, '02', '01', 0)"),
                             {QDate(2025, 1, 10)}),
                 qPrintable(c().lastErrorText()));
        QVERIFY2(c().execute(QStringLiteral(
                     "INSERT INTO KalkMP (Broj, RedBroj, Sifra, Tarifa, StopaPDV, Kolicina, FakCena, Rabat, "
                     "ZavTrosakPr, Cena, Taksa, Komada, Gramaza, PrCenaKom, NabCena, Knjizeno, MarzaPr) "
                     "VALUES (1, 1, 1, 'P1', 21, 5, 1, 0, 0, 1.5, 0, 0, 0, 0, 1, 0, 0)")),
                 qPrintable(c().lastErrorText()));
        // And a workshop, for the production menu.
        QVERIFY2(c().execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, KnjigaTK) "
                                            "VALUES ('03', 'Proizvodnja', 51, 0, 0)")),
                 qPrintable(c().lastErrorText()));
    }
    void cleanup()
    {
        delete m_glavni.data();
        app::PrsKonekcija().clear();
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Presale"), QStringLiteral("BazaPrs"),
                              QString());
        // Forms opened here leave the program's shared item and partner behind.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        zatvori();
        m_prs.reset();
        // Every window the walk opened goes before the next row and before
        // the program ends: one left hidden would outlive the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> ostali;
        for (QWidget* w : QApplication::topLevelWidgets())
            ostali << w;
        for (const QPointer<QWidget>& w : ostali)
            delete w.data();
    }

    void everyFormAndDialogFitsTheScreen()
    {
        QVERIFY(QGuiApplication::primaryScreen());
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(kSirina, kVisina));
        // The main window as it stands maximised on the screen: the forms
        // of the menus open in its work area.
        m_glavni = new frmMain;
        m_glavni->setGeometry(kIvica, kNaslov, kSirina - 2 * kIvica, kVisina - kNaslov - kIvica);
        m_glavni->show();
        QCoreApplication::processEvents();

        EnterNaPredlog servis;
        QString tekuca;
        QList<QPointer<QWidget>> pritisnuto;
        int pritisnutih = 0;
        // A modal window is measured and closed while its opener waits.
        QTimer zatvarac;
        zatvarac.setInterval(20);
        connect(&zatvarac, &QTimer::timeout, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || qobject_cast<MsgBoxYu*>(w)) return;
            // The settings' login: measured, then the password typed and
            // confirmed, so the window behind it opens.
            if (w->objectName() == QLatin1String("frmLogin") && !pritisnuto.contains(w)) {
                pritisnuto << w;
                izmeri(tekuca, w);
                auto* t = w->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
                auto* ok = w->findChild<QPushButton*>(QStringLiteral("cmdOK"));
                if (t && ok) {
                    QTimer::singleShot(0, w, [t, ok] {
                        QTest::keyClicks(t, kLozinka);
                        QTest::mouseClick(ok, Qt::LeftButton);
                    });
                    return;
                }
            }
            for (const auto& [prozor, dugme] : kDugmad)
                if (w->objectName() == prozor && !pritisnuto.contains(w)) {
                    pritisnuto << w;
                    if (auto* b = w->findChild<QPushButton*>(dugme); b && b->isVisible() && b->isEnabled()) {
                        // From the window's own loop: the dialog it opens waits there.
                        QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
                        ++pritisnutih;
                        return;
                    }
                    m_preveliki << prozor + QStringLiteral(": no button ") + dugme;
                }
            izmeri(tekuca, w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        zatvarac.start();
        QStringList nista;
        QStringList izmereniSada;
        for (const QString& ime : app::registrovaneForme()) {
            if (const char* zasto = bezProzoraZa(ime)) {
                if (trag()) fprintf(stderr, "not opened %s: %s\n", qPrintable(ime), zasto);
                continue;
            }
            if (prekoPozivaoca().contains(ime)) continue;
            tekuca = ime;
            if (trag()) fprintf(stderr, "open %s\n", qPrintable(ime));
            const QWidgetList postojeci = QApplication::topLevelWidgets();
            const QList<QMdiSubWindow*> postojeca = mdi()->subWindowList();
            const qsizetype poruka = servis.shown().size();
            Argumenti arg = argumenti(ime);
            m_pomocna = arg.forma;
            app::Ishod i;
            if (arg.otvori)
                arg.otvori();
            else
                i = app::pokusajFormu(ime, arg.lista, false);
            QCoreApplication::processEvents();
            // A routine that answers with a list hands it to its caller.
            const std::unique_ptr<QObject> odgovor(i.forma && !i.forma->isWidgetType() ? i.forma : nullptr);
            if (trag()) {
                if (!i.uspeh) fprintf(stderr, "failed %s: %s\n", qPrintable(ime), qPrintable(i.tekst));
                for (qsizetype k = poruka; k < servis.shown().size(); ++k)
                    fprintf(stderr, "message %s: %s\n", qPrintable(ime),
                            qPrintable(servis.shown().at(k).text));
            }
            QList<QWidget*> novi;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != m_glavni && !postojeci.contains(w) && !qobject_cast<QMenu*>(w))
                    novi << w;
            if (auto* forma = qobject_cast<QWidget*>(i.forma); forma && forma->window() != m_glavni &&
                                                               !novi.contains(forma->window()) &&
                                                               forma->window()->isVisible())
                novi << forma->window();
            for (QWidget* w : novi) {
                izmeri(ime, w);
                QPointer<QWidget> p(w);
                w->close();
                if (p) p->deleteLater();
            }
            for (QMdiSubWindow* p : mdi()->subWindowList()) {
                if (postojeca.contains(p) || !p->widget()) continue;
                QSize mesto = soba(p);
                izmeri(ime, p->widget(), &mesto);
                // Whatever it needs, the form stands inside the work area.
                if (!mdi()->viewport()->rect().contains(p->geometry()))
                    m_preveliki << QStringLiteral("%1 [%2] at %3,%4 %5x%6 reaches past the work area %7x%8")
                                       .arg(ime, p->widget()->objectName())
                                       .arg(p->x())
                                       .arg(p->y())
                                       .arg(p->width())
                                       .arg(p->height())
                                       .arg(mdi()->viewport()->width())
                                       .arg(mdi()->viewport()->height());
                QPointer<QMdiSubWindow> pp(p);
                p->close();
                if (pp) pp->deleteLater();
            }
            QCoreApplication::processEvents();
            // What was closed goes now, and the main window is the active
            // one again, as after a user closed a window: the next window
            // takes it as its owner, not one on its way out.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::setActiveWindow(m_glavni);
            const bool izmeren = m_izmereno.contains(ime);
            if (!izmeren && !josNeIzmereni().contains(ime)) nista << ime;
            if (izmeren && josNeIzmereni().contains(ime)) izmereniSada << ime;
        }
        zatvarac.stop();
        for (auto it = prekoPozivaoca().cbegin(); it != prekoPozivaoca().cend(); ++it)
            if (!m_imena.contains(it.key()))
                nista << it.key() + QStringLiteral(" (from ") + it.value() + u')';
        QVERIFY2(izmereniSada.isEmpty(),
                 qPrintable(QStringLiteral("measured now, take off the list of those not "
                                           "reached: ") +
                            izmereniSada.join(u' ')));
        QCOMPARE(pritisnutih, int(kDugmad.size()));
        QVERIFY2(nista.isEmpty(), qPrintable(QStringLiteral("opened no window: ") + nista.join(u' ')));
        QVERIFY2(m_prazni.isEmpty(),
                 qPrintable(QStringLiteral("shown at no size:\n") + m_prazni.join(u'\n')));
        QVERIFY2(
            m_preveliki.isEmpty(),
            qPrintable(QStringLiteral("larger than 1366 x 768 with the frame:\n") + m_preveliki.join(u'\n')));
        QVERIFY2(m_crtice.isEmpty(),
                 qPrintable(QStringLiteral("separators with text: ") + m_crtice.join(u' ')));
        QStringList neuzeti;
        for (const Upit& u : servis.upiti)
            if (!u.predlog.isEmpty() && (!u.uzet || u.odgovor != u.predlog))
                neuzeti << u.pitanje + QStringLiteral(" [") + u.predlog + u']';
        QVERIFY2(neuzeti.isEmpty(),
                 qPrintable(QStringLiteral("proposals not taken by Enter: ") + neuzeti.join(u' ')));
    }
};

VRK_TEST_MAIN(TstVelicinaProzora)
#include "tst_velicinaprozora.moc"
