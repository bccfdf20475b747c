// The demo bookkeeping as a new user meets it: made by the administration
// program, opened by the whole start, it holds the standard document types,
// a chart with every account the default postings write to, sample partners
// and items; and every form its menus reach opens without an error box.
// A bare new year, made by the administration program's year command, is
// just as ready: its document forms open and its first documents post.
#include "testsupport/TestMain.h"
#include "Ekran1366.h"
#include "PocetniSifarnici.h"
#include "PrviDanProgram.h"
#include "app/administration/DemoDani.h"
#include "ProzoriSaStavkama.h"
#include "app/DomainServices.h"
#include "app/Module1.h"
#include "app/ProgramServices.h"
#include "app/RunObjects.h"
#include "app/administration/DemoDokumenti.h"
#include "app/frmMain.h"
#include "app/menu/MeniOtvaranje.h"
#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "platform/grid/GridSource.h"
#include "core/schema/Konta.h"
#include "core/schema/SystemAdministration.h"
#include "core/session/AppState.h"
#include "core/session/StartDialogs.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "costing/engine/SemaZavisnihTroskova.h"
#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/documents/frmRobno.h"
#include "goods/documents/modRobnoMeni.h"
#include "goods/writeoff/OtpisPodaci.h"
#include "goods/writeoff/frmOtpis.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/wizard/frmKalkWizard.h"
#include "invoicing/documents/frmFaktura.h"
#include "production/forms/frmRNalog.h"
#include "production/forms/frmSastav.h"
#include "platform/navigator/RecordNavigator.h"
#include "platform/widgets/MaskedLineEdit.h"
#include "assets/depreciation/OSAmortKnjizenje.h"
#include "db/template/BalanceTables.h"
#include "db/template/WorkingTemplate.h"
#include "ledger/closing/ZatvaranjeGodine.h"
#include "ledger/vatposting/KontaKnjizenjaPDV.h"
#include "master/locations/Objekat.h"
#include "master/partners/Partner.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/ConnectionSpec.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridColumn.h"
#include "platform/security/LoginPrompt.h"
#include "testsupport/IzborTipkama.h"
#include "testsupport/OdseceniNatpisi.h"
#include "testsupport/ScriptedMessageService.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QDialog>
#include <algorithm>
#include <optional>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextDocument>

#include <functional>
#include <tuple>

using vrk::app::appState;
using vrk::db::runState;

namespace {

const QString kLozinka = QStringLiteral("Demo-lozinka-1");

class ScriptedLogin : public vrk::security::LoginPrompt
{
public:
    bool askCredentials(const QString&, const QString&, vrk::security::Credentials& answer) override
    {
        answer.login = QStringLiteral("admin");
        answer.password = kLozinka;
        return true;
    }
    bool askAdministrator(const QString&, const QString&, vrk::security::NewAdministrator&) override { return false; }
};

class Chooser : public vrk::app::FirmYearChooser
{
public:
    static inline QString year;
    void Prikaz(const QString&, const QVariantList&, const QString&) override
    {
        vrk::ado::Connection c;
        QVERIFY(c.open(runState().SisKonekcija));
        appState().Godina = year;
        appState().ImeBaze =
            c.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {year}).toString();
        Knjigovodstvo = QStringLiteral("01");
        OK = true;
    }
};

// An error box as the user would meet it: a failed opening, a critical
// box, an error report.  Unregistered forms have their own test.
bool jeGreska(const vrk::MessageRequest& m)
{
    if (m.text == vrk::app::porukaNedostupno())
        return false;
    return (m.style & 0x70) == vrk::MsgCritical || m.title == QLatin1String("Izvestaj o gresci")
           || m.text.startsWith(QLatin1String("Nepravilno otvaranje")) || m.text.contains(QLatin1String("Greška"));
}

// Every account a default posting of the chart writes to, as the engines
// and settings hold them: the default posting accounts, the VAT books'
// posting accounts, the year-end closing's accounts and the dependent
// procurement costs' template.
QStringList podrazumevanaKonta(bool novi)
{
    QStringList konta = Module1::PodrazumevanaKonta(novi);
    for (const vrk::ledger::KontoKnjizenjaPDV& k : vrk::ledger::kontaKnjizenjaPDV())
        if (const char* konto = novi ? k.novi : k.stari)
            konta << QString::fromLatin1(konto);
    konta << vrk::ledger::ParametriZatvaranja::podrazumevani(novi, QDate::currentDate().year()).konta();
    for (const vrk::costing::RedSemeTroskova& r : vrk::costing::podrazumevanaSema(novi, QString()))
        konta << r.Konto << r.KontoTrosak;
    konta.removeAll(QString());
    konta.removeDuplicates();
    return konta;
}

// The accounts the standard balance definitions of a chart name one by one,
// and the balance-sheet lines the run counts each account prefix in (an
// account found by its first four characters, a shorter one whole).
QStringList kontaBilansa(bool novi, QMap<QString, QStringList>* linije = nullptr)
{
    QStringList konta;
    for (const auto& p : vrk::db::templates::standardnePozicijeBilansa(novi)) {
        if (p.formula.startsWith(u'(') || p.algoritam != QLatin1String("D"))
            continue;
        for (const QString& item : p.formula.split(u',')) {
            const QStringList granice = item.split(u'-');
            if (item.size() < 9)
                konta << item;
            else if (linije && p.bilans == QLatin1String("BS"))
                for (int n = granice.value(0).toInt(); n <= granice.value(1).toInt(); ++n)
                    (*linije)[QString::number(n)] << p.aop;
            if (linije && item.size() < 9 && p.bilans == QLatin1String("BS"))
                (*linije)[item] << p.aop;
        }
    }
    konta.removeDuplicates();
    return konta;
}

// Every account the rows of the year name: each column whose name begins
// with "Konto" in each table but the chart itself (the tariffs, the cash
// voucher kinds, the locations, the items, the fixed-asset accounts, the
// accounts the cash-flow report leaves out ...).
QStringList kontaIzRedova(vrk::ado::Connection& c)
{
    QStringList konta;
    for (const QString& tabela : vrk::db::catalogRelationNames(c, vrk::db::RelationKind::Table)) {
        if (tabela.compare(QLatin1String("KontniPlan"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& kolona : vrk::db::catalogColumns(c, tabela)) {
            if (!kolona.startsWith(QLatin1String("Konto"), Qt::CaseInsensitive))
                continue;
            QSqlQuery q;
            if (!c.select(q, QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(kolona, tabela)))
                continue;
            while (q.next())
                if (const QString k = q.value(0).toString().trimmed(); !k.isEmpty())
                    konta << k;
        }
    }
    konta.removeDuplicates();
    return konta;
}

// Text decoded in the wrong code page: a lead byte of UTF-8 read as one
// Latin character followed by a continuation byte ("TroÅ¡kova").
bool mojibake(const QString& t)
{
    static const QRegularExpression re(QStringLiteral(
        "[\u00C2-\u00C5][\u0080-\u00BF\u0152\u0153\u0160\u0161\u0178\u017D\u017E\u2013-\u203A\u20AC]"));
    return re.match(t).hasMatch();
}

// An access-key mark shown as a character: a label's "&" with no buddy to
// take the key.
bool golAmpersand(const QLabel* l)
{
    if (l->buddy() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()))
        return false;
    return QString(l->text()).remove(QStringLiteral("&&")).contains(u'&');
}

// Parts of compound widgets laid out by the widget itself, and what scroll
// areas carry (their content may be larger than the viewport).
bool unutrasnji(const QWidget* w)
{
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QTabBar*>(p))
            return true;
        if (auto* a = qobject_cast<const QAbstractScrollArea*>(p); a && w->parentWidget() == a->viewport())
            return true;
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    }
    return false;
}

// A panel the form parks off the screen (at -55000 twips, some 3667
// pixels left), and whatever lies in it.
bool parkiran(const QWidget* w, const QWidget* prozor)
{
    for (const QWidget* p = w; p && p != prozor; p = p->parentWidget())
        if (p->x() <= -3000 || p->y() <= -3000)  // -55000 twips and the like
            return true;
    return false;
}

// What the user cannot see whole in a window: a visible part lying outside
// its parent, or smaller than its minimum (a box lower than a line of its
// own text); captions in the wrong code page; literal access-key marks;
// grid column captions cut short.
QStringList nedostaciIzgleda(QWidget* prozor)
{
    QStringList out;
    const auto ime = [](const QWidget* w) {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    };
    if (mojibake(prozor->windowTitle()))
        out << QStringLiteral("naslov: ") + prozor->windowTitle();
    for (QWidget* w : prozor->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(prozor) || w->isWindow() || parkiran(w, prozor))
            continue;
        QStringList tekstovi;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            tekstovi << l->text();
            if (golAmpersand(l))
                out << ime(w) + QStringLiteral(": znak & u natpisu \"") + l->text() + u'"';
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            tekstovi << b->text();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            tekstovi << g->title();
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                tekstovi << t->tabText(i);
        } else if (auto* dg = qobject_cast<vrk::DataGrid*>(w)) {
            tekstovi << dg->caption();
            for (int c = 0; c < dg->columnCount(); ++c)
                tekstovi << dg->column(c)->caption();
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                tekstovi << v->model()->headerData(c, Qt::Horizontal).toString();
        }
        for (const QString& t : std::as_const(tekstovi))
            if (mojibake(t))
                out << ime(w) + QStringLiteral(": ") + t;
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            // Named by the grid the user sees: the data grid around its table.
            const QWidget* mreza = vrk::DataGrid::fromWidget(v);
            for (const QString& n : vrk::test::odseceniNatpisi(v))
                out << ime(mreza ? mreza : v) + QStringLiteral(": odsečen natpis kolone ") + n;
        }
        if (unutrasnji(w) || !w->parentWidget())
            continue;
        const QRect r = w->geometry();
        const QRect okvir = w->parentWidget()->rect().adjusted(-2, -2, 2, 2);
        if (!okvir.contains(r))
            out << ime(w) + QStringLiteral(" izvan roditelja %1 (%2,%3 %4x%5 u %6x%7)")
                                 .arg(ime(w->parentWidget()))
                                 .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                 .arg(w->parentWidget()->width()).arg(w->parentWidget()->height());
        const bool tekstualan = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)
                                || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w)
                                || (qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty());
        if (r.width() < w->minimumWidth() || r.height() < w->minimumHeight()
            || (tekstualan && r.height() < w->fontMetrics().height()))
            out << ime(w) + QStringLiteral(" premali (%1x%2)").arg(r.width()).arg(r.height());
    }
    return out;
}

// A message that refuses a window for want of the demo's own data: no
// location of the kind, a location the register lacks, a setting not made.
bool odbijaZbogPodataka(const vrk::MessageRequest& m)
{
    return m.text.contains(QLatin1String("Nemate definisan ni jedan objekat"))
           || m.text.contains(QLatin1String("ne postoji u šifarniku objekata"))
           || m.text.contains(QLatin1String("nije podešen"));
}

void pusti()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void klikni(vrk::RecordNavigator* nav, const char* dugme)
{
    auto* b = nav->findChild<QToolButton*>(QLatin1String(dugme));
    QVERIFY2(b && b->isVisible() && b->isEnabled(), dugme);
    QTest::mouseClick(b, Qt::LeftButton);
    pusti();
}

// The old text selected and replaced by keys, then Tab.
void upisi(QLineEdit* e, const QString& tekst)
{
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, tekst);
    QTest::keyClick(e, Qt::Key_Tab);
    pusti();
}

// The form of the class in the main window or in a window of its own.
template <class T>
T* otvorenaForma()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The form a command of the main window's menus opens.
template <class T>
T* izMenija(const char* stavka)
{
    QAction* a = Module1::GlavnaForma()->akcija(QLatin1String(stavka));
    if (!a || !a->isEnabled())
        return nullptr;
    a->trigger();
    pusti();
    return otvorenaForma<T>();
}

} // namespace

class TestDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<vrk::test::ScriptedMessageService> messages;
    ScriptedLogin login;
    QStringList out;

    // A bare year has no sample books: the firm, the year and the
    // administrator, as the administration program's own commands make them.
    bool prepare(int dialect, bool bare)
    {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", home->filePath(QStringLiteral("state")).toLocal8Bit());
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        appState().ImePrograma = QStringLiteral("vrk");
        vrk::app::opcije() = vrk::app::Opcije{};
        vrk::app::resetIniTableCache();
        const QString shared = home->filePath(QStringLiteral("data/vrk"));
        const QString server = dialect == 3 ? vrk::test::postgresServerSpec() : QString();
        Chooser::year = QString::number(QDate::currentDate().year());
        out.clear();
        if (bare) {
            vrk::app::SystemAdministration admin(shared, server, [this](const QString& l) { out << l; });
            if (!admin.init() || !admin.addFirm(QStringLiteral("01"), QStringLiteral("Nova firma"))
                || !admin.addYear(QStringLiteral("01"), Chooser::year)
                || !admin.addUser(QStringLiteral("admin"), QStringLiteral("Administrator"), true, {},
                                  [] { return kLozinka; })) {
                qWarning("%s", qPrintable(admin.error()));
                return false;
            }
            appState() = vrk::app::AppState{};
            appState().ImePrograma = QStringLiteral("vrk");
        } else {
            vrk::app::SystemAdministration admin(shared, server, [this](const QString& l) { out << l; });
            if (!admin.demo(Chooser::year, kLozinka)) {
                qWarning("%s", qPrintable(admin.error()));
                return false;
            }
            // As the administration program's demo command: the sample
            // books next.  Run again it leaves the demo as it is.
            QString why;
            for (int i = 0; i < 2; ++i)
                if (!admin.demo(Chooser::year, kLozinka)
                    || !vrk::app::demoKnjige(admin.systemConnectionText(), Chooser::year, &why)) {
                    qWarning("%s %s", qPrintable(admin.error()), qPrintable(why));
                    return false;
                }
            appState() = vrk::app::AppState{};
            appState().ImePrograma = QStringLiteral("vrk");
        }
        runState() = vrk::db::RunState{};
        vrk::app::resetIniTableCache();
        messages = std::make_unique<vrk::test::ScriptedMessageService>();
        vrk::app::runObjects().prompt = &login;
        vrk::app::setFirmYearChooserFactory([] { return std::make_unique<Chooser>(); });
        return true;
    }

    static void dropServerDatabases()
    {
        const QString server = vrk::test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = vrk::ado::ConnectionSpec::parse(server);
        spec.dialect = vrk::ado::Dialect::Postgres;
        vrk::ado::Connection admin;
        if (!admin.open(spec))
            return;
        for (const QString& db : {QStringLiteral("\"VRKSys\""),
                                  QStringLiteral("vrk_01_%1").arg(QDate::currentDate().year())})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

    static int broj(const QString& sql, const QVariantList& p = {})
    {
        return runState().conBaza->scalar(sql, p).toInt();
    }

    // An amount or a quantity of the books, to the cent.
    static QString iznos(const QString& sql, const QVariantList& p = {})
    {
        return MojModul::NzIznos(runState().conBaza->scalar(sql, p)).rounded(2, vrk::Rounding::HalfEven).toString(2);
    }

    static void standardTypesAndChart()
    {
        for (const auto& p : vrk::db::templates::standardneVrstePromena())
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM VrstePromena WHERE Promena = ?"), {p.promena}) == 1,
                     qPrintable(QString::number(p.promena)));
        const vrk::app::Konta& k = vrk::app::konta();
        const QStringList konta = {k.KontoKupci, k.KontoKupcizaUsluge, k.KontoDobavljaci, k.KontoMagacin,
                                   k.KontoProdavnica, k.KontoRealizacija, k.KontoRealizacijaNs, k.KontoRealizacija0,
                                   k.KontoRabat, k.KontoRabatNs, k.KontoRabat0, k.KontoZavTrosak, k.KontoPorez,
                                   k.KontoAkciza, k.KontoPorezNS, k.KontoPorezPrenet, k.KontoPorezUkalk,
                                   k.KontoMarzaVP, k.KontoMarzaMP, k.KontoTrosak, k.KontoBlagajna,
                                   k.KontoBlagajnaPazari, k.KontoPromoMaterijal, k.KontoAkcijskiRabat};
        for (const QString& konto : konta)
            QVERIFY2(konto.isEmpty() || broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}) == 1,
                     qPrintable(konto));
        // Every account the standard tariffs name.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Tarife t WHERE NOT EXISTS (SELECT 1 FROM KontniPlan k "
                                     "WHERE k.Konto = t.KontoR) OR NOT EXISTS (SELECT 1 FROM KontniPlan k "
                                     "WHERE k.Konto = t.KontoR_VP) OR NOT EXISTS (SELECT 1 FROM KontniPlan k "
                                     "WHERE k.Konto = t.KontoR_Prenet)")),
                 0);
        // Every default of every posting and every account the year's rows
        // name is in the year's own chart, and in the new chart a firm
        // switches to later.
        const QStringList izRedova = kontaIzRedova(*runState().conBaza);
        QVERIFY(izRedova.contains(QStringLiteral("4700")));
        QStringList nema;
        for (const QString& konto : izRedova + podrazumevanaKonta(vrk::app::appState().NoviKontniPlan))
            if (broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}) != 1)
                nema << konto;
        QVERIFY2(nema.isEmpty(), qPrintable(QStringLiteral("kontni plan godine nema: ") + nema.join(u' ')));
        // Every account each location posts to where its fields are empty.
        QStringList objekti;
        {
            QSqlQuery q;
            QVERIFY(runState().conBaza->select(q, QStringLiteral("SELECT Objekat FROM Objekat")));
            while (q.next())
                objekti << q.value(0).toString();
        }
        for (const QString& sifra : std::as_const(objekti)) {
            vrk::master::Objekat o(runState().conBaza);
            o.setObjekat(sifra);
            for (const auto& [ime, konto] : o.kontaObjekta())
                if (!konto.isEmpty() && broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}) != 1)
                    nema << sifra + u'.' + ime + u'=' + konto;
        }
        QVERIFY2(nema.isEmpty(), qPrintable(QStringLiteral("konta objekata van plana: ") + nema.join(u' ')));
        for (const bool novi : {false, true}) {
            QStringList plan;
            for (const auto& k : vrk::db::templates::standardniKontniPlan(novi))
                plan << QString::fromLatin1(k.konto);
            for (const QString& konto : podrazumevanaKonta(novi))
                if (!plan.contains(konto))
                    nema << konto;
            QVERIFY2(nema.isEmpty(), qPrintable(QStringLiteral("standardni kontni plan (%1) nema: ")
                                                     .arg(novi ? QStringLiteral("novi") : QStringLiteral("stari"))
                                                 + nema.join(u' ')));
        }
        // The year has the standard balance sheet and income statement of
        // its chart; every account their definitions name is in that chart
        // and in the standard chart, and every account the code and the
        // year's rows name counts in exactly one line of the balance sheet
        // (class 0's off-balance records, classes 8 and 9 in none).
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Bilansi WHERE Bilans IN ('BS', 'BU')")), 2);
        for (const bool novi : {false, true}) {
            QStringList plan;
            for (const auto& k : vrk::db::templates::standardniKontniPlan(novi))
                plan << QString::fromLatin1(k.konto);
            QMap<QString, QStringList> linije;
            for (const QString& konto : kontaBilansa(novi, &linije)) {
                if (!plan.contains(konto))
                    nema << QStringLiteral("plan ") + konto;
                if (novi == vrk::app::appState().NoviKontniPlan
                    && broj(QStringLiteral("SELECT COUNT(*) FROM KontniPlan WHERE Konto = ?"), {konto}) != 1)
                    nema << QStringLiteral("godina ") + konto;
            }
            QStringList konta = plan + podrazumevanaKonta(novi);
            if (novi == vrk::app::appState().NoviKontniPlan)
                konta << izRedova;
            for (const QString& konto : konta)
                if (!konto.startsWith(u'0') && !konto.startsWith(u'8') && !konto.startsWith(u'9')
                    && linije.value(konto.left(4)).size() != 1)
                    nema << QStringLiteral("%1 u bilansu stanja: %2").arg(konto, linije.value(konto.left(4)).join(u','));
            QVERIFY2(nema.isEmpty(), qPrintable(QStringLiteral("bilansi (%1): ")
                                                     .arg(novi ? QStringLiteral("novi") : QStringLiteral("stari"))
                                                 + nema.join(u' ')));
        }
    }

    // One document of each later kind, each as its window shows it: the
    // offer and the customer order with their lines, the order's quantities
    // reserved at the warehouse, the service invoice waiting to be posted,
    // the work order exploded from its norm and costed, the shop's count
    // beside its books and the van's first month of depreciation in its
    // register.
    static void laterKinds()
    {
        const auto iznos = [](const QString& sql) {
            return MojModul::NzIznos(runState().conBaza->scalar(sql)).toString(2);
        };
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Ponuda0")), 1);
        // The offer's header names its customer, as the offer form shows it.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Ponuda0 o JOIN Partneri p ON p.Partner = o.Partner "
                                     "WHERE o.Firma = p.NazivFirme AND o.Firma <> ''")),
                 1);
        // The till sale's line is marked, so the till's totals count it.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz WHERE Broj = 1 AND OKup = 0")), 0);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM Ponuda WHERE Broj = 1")), QStringLiteral("190.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM PorudzbeKupca WHERE Status = 1")), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 2")),
                 QStringLiteral("10.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT Rezervacija FROM Stanje WHERE Objekat = '01' AND Sifra = 1")),
                 QStringLiteral("4.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM RacunU WHERE Broj = 1")), QStringLiteral("25.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RacunU0 WHERE Knjizeno = 0")), 1);
        // 0.02 of oil a loaf for 50 loaves, at the oil's purchase price.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Kolicina) FROM RNalog1 WHERE Broj = 1")), QStringLiteral("1.00"));
        // The baking cost, 0.05 a loaf, carries its amount, and the cost
        // price of a loaf counts it beside the oil.
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Iznos) FROM RNalogR WHERE Broj = 1")), QStringLiteral("2.50"));
        {
            const vrk::Money materijal = MojModul::NzIznos(runState().conBaza->scalar(
                QStringLiteral("SELECT SUM(Cena * Kolicina) FROM RNalog1 WHERE Broj = 1")));
            QVERIFY(materijal > vrk::Money());
            QCOMPARE(MojModul::ZaokruziIznos(runState().conBaza->scalar(QStringLiteral("SELECT Cena FROM RNalog WHERE Broj = 1")),
                                             4),
                     (materijal.rounded(2, vrk::Rounding::HalfEven) + *vrk::Money::parse(QStringLiteral("2.50")))
                         .dividedBy(vrk::Money::fromInt(50))
                         .rounded(4, vrk::Rounding::HalfEven));
        }
        // The shop's count: 16 loaves counted against the 17 of the books.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Popis0 WHERE Knjizeno = 0")), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT Kolicina FROM Popis WHERE Broj = 1 AND Sifra = 2")), QStringLiteral("16.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT KKolicina FROM Popis WHERE Broj = 1 AND Sifra = 2")), QStringLiteral("17.00"));
        // 12,000.00 over five years: 200.00 a month, January's posted once
        // January is over, dated its last day; never a depreciation dated
        // after today.
        const bool januar = vrk::app::demoPrviMesecAmortizacije();
        const QString mesec = januar ? QStringLiteral("200.00") : QStringLiteral("0.00");
        QCOMPARE(iznos(QStringLiteral("SELECT OtpisanaVr FROM Osn WHERE InvBroj = '000001'")), mesec);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(OtpisanaVr) FROM OSPromet WHERE InvBroj = '000001'")), mesec);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM OsDok")), januar ? 1 : 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM OsDok WHERE Datum > ?"), {QDate::currentDate()}), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM OSPromet WHERE Datum > ? OR DatumDo > ?"),
                      {QDate::currentDate(), QDate::currentDate()}),
                 0);
    }

    // December's depreciation of an asset posted to the history and the
    // ledger with the year's own depreciation settings: the expense account
    // on the debit, the asset's value adjustment on the credit, both in the
    // year's chart.
    static void decembarskaAmortizacija()
    {
        vrk::ado::Connection& c = *runState().conBaza;
        const int godina = QDate::currentDate().year();
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Osn (InvBroj, Naziv, Kolicina, NabCena, NabavnaVr, Datum, "
                                          "DatumAktiviranja, VijekGodina, Konto, KontoOtpis, Objekat) VALUES ('000099', "
                                          "'Računar', 1, 1200, 1200, ?, ?, 5, '1450', '1459', '01')"),
                           {QDate(godina, 1, 1), QDate(godina, 1, 1)}),
                 qPrintable(c.lastErrorText()));
        const QString trosak = vrk::app::konta().KontoAmortizacija;
        QVERIFY(!trosak.isEmpty());
        vrk::assets::KnjizenjeAmortizacije k;
        k.obracun.od = QDate(godina, 12, 1);
        k.obracun.doDatuma = QDate(godina + 1, 1, 1);
        k.godina = QString::number(godina);
        k.mesecUnet = true;
        k.uGlavnuKnjigu = true;
        k.nalog = QStringLiteral("OS12");
        QString why;
        QVERIFY2(vrk::assets::KnjiziAmortizaciju(c, k, &why), qPrintable(why));
        const auto zbir = [&c](const QString& sql, const QVariantList& p) {
            return MojModul::NzIznos(c.scalar(sql, p)).toString(2);
        };
        // 1,200.00 over five years: 20.00 a month, beside the year's other assets.
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = 'OS12' AND Konto = ?"),
                      {QStringLiteral("1459")}),
                 QStringLiteral("20.00"));
        QCOMPARE(zbir(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Nalog = 'OS12' AND Konto = ?"), {trosak}),
                 zbir(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Nalog = 'OS12'"), {}));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Nalog = 'OS12' AND Konto NOT IN "
                                     "(SELECT Konto FROM KontniPlan)")),
                 0);
    }

    // The general ledger balances, with no account outside the chart and
    // nothing left in the automatic orders.
    static void ledgerBalances()
    {
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet")), 0);
        QCOMPARE(runState().conBaza->scalar(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) - SUM(round_he(Potrazuje, 2)) "
                                                           "FROM Promet")).toDouble(),
                 0.0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto NOT IN (SELECT Konto FROM KontniPlan)")), 0);
    }

    // The forms a document is entered in, each opens without a message: the
    // goods ones from their menus; the journal-order form by the command its
    // menu runs, as the ledger menu shows only once the firm switches the
    // ledger on.
    static QStringList openDocumentForms(vrk::test::ScriptedMessageService& messages)
    {
        QStringList problemi;
        frmMain* g = Module1::GlavnaForma();
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        for (const char* ime : {"mnuRobno_0", "mnuRobD_0", "modFinansijsko.OtvoriFin"}) {
            messages.clear();
            if (QLatin1String(ime).startsWith(QLatin1String("mnu"))) {
                QAction* a = g->akcija(QLatin1String(ime));
                if (!a || !a->isEnabled()) {
                    problemi << QLatin1String(ime) + QStringLiteral(": nije dostupna");
                    continue;
                }
                a->trigger();
            } else {
                vrk::app::otvoriIzMenija(QLatin1String(ime), {0});
            }
            QCoreApplication::processEvents();
            for (const vrk::MessageRequest& m : messages.shown())
                problemi << QLatin1String(ime) + QStringLiteral(": ") + m.text;
            bool otvorena = mdi && !mdi->subWindowList().isEmpty();
            for (QWidget* w : QApplication::topLevelWidgets())
                otvorena = otvorena || (w != g && w->isVisible() && !qobject_cast<QMenu*>(w));
            if (!otvorena)
                problemi << QLatin1String(ime) + QStringLiteral(": forma nije otvorena");
            if (mdi)
                mdi->closeAllSubWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != g && w->isVisible() && !qobject_cast<QMenu*>(w))
                    w->close();
            QCoreApplication::processEvents();
        }
        return problemi;
    }

public:
    // Headless, the windows stand on the users' common screen.
    static void initMain() { vrk::test::ekran1366x768(); }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    // As the program's main does before its start.
    void initTestCase()
    {
        vrk::registerDomainServices();
        vrk::app::installProgramServices();
    }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        if (dialect == 3 && vrk::test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        dropServerDatabases();
        QVERIFY(prepare(dialect, QTest::currentTestFunction() == QLatin1String("bareYear")));
        QVERIFY(Module1::Main());
        QVERIFY(Module1::GlavnaForma());
        // The goods menu waits for the shared item list the start fetches.
        QVERIFY(Module1::GlavnaForma()->akcija(QStringLiteral("mnuRobno0"))->isEnabled());
    }
    void cleanup()
    {
        if (frmMain* g = Module1::GlavnaForma()) {
            messages->answer(vrk::MsgYes);
            g->close();
        }
        dropServerDatabases();
        vrk::app::releaseRunObjects();
        vrk::app::runObjects().prompt = nullptr;
        vrk::app::setFirmYearChooserFactory({});
        runState() = vrk::db::RunState{};
        appState() = vrk::app::AppState{};
        messages.reset();
        home.reset();
    }

    // The standard types, the accounts every default posts to and the
    // sample master data are there; the second run added nothing.
    void standardBooks()
    {
        standardTypesAndChart();
        if (QTest::currentTestFailed())
            return;
        // The sample documents reached the general ledger: the costing, the
        // shop's costing from the warehouse and the invoice; the till's sale
        // to various customers is in stock, and reaches the ledger with the
        // day's takings.
        for (int promena : {125, 107, 225})
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM Promet p JOIN Robno r ON r.Protokol = p.Protokol "
                                         "WHERE r.Promena = ?"),
                          {promena})
                         > 0,
                     qPrintable(QString::number(promena)));
        ledgerBalances();
        // The second run posted nothing more: the two costings of the
        // warehouse and the material warehouse, the shop's, the invoice and
        // the till's sale.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 6);
        // The shop sells from its own stock: 20 loaves came from the
        // warehouse, which gave them up (50 in, 10 invoiced, 20 to the
        // shop), and 3 went at the till.
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Ulaz) - SUM(Izlaz) FROM RobnoStavke WHERE Objekat = '01' AND Sifra = 2")),
                 20);
        QCOMPARE(broj(QStringLiteral("SELECT SUM(Ulaz) - SUM(Izlaz) FROM RobnoStavke WHERE Objekat = '02' AND Sifra = 2")),
                 17);
        // The goods left the warehouse, kept at selling prices, at their
        // price there: its cards and its stock account both carry 53.50 for
        // them, and what stays is worth the same in both books; the till's
        // sale is its line's total.
        const auto iznos = [](const QString& sql) {
            return MojModul::NzIznos(runState().conBaza->scalar(sql)).rounded(2, vrk::Rounding::HalfEven).toString(2);
        };
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(s.Izlaz * s.Cena) FROM RobnoStavke s JOIN Robno r ON r.Protokol = "
                                      "s.Protokol WHERE r.Promena = 207 AND s.Objekat = '01'")),
                 QStringLiteral("53.50"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(p.Potrazuje) FROM Promet p JOIN Robno r ON r.Protokol = p.Protokol "
                                      "WHERE r.Promena = 107 AND p.Konto = '2112'")),
                 QStringLiteral("53.50"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM((Ulaz - Izlaz) * Cena) FROM RobnoStavke WHERE Objekat = '01'")),
                 QStringLiteral("91.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje - Potrazuje) FROM Promet WHERE Konto = '2112'")),
                 QStringLiteral("91.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Izlaz0 WHERE Objekat = '02'")), QStringLiteral("2.58"));
        laterKinds();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Objekat = '02' AND Knjizeno <> 0")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Izlaz0 WHERE Knjizeno <> 0 AND Protokol IN (SELECT Protokol "
                                     "FROM Robno WHERE Promena = 205)")),
                 1);
        // Three sample partners, the four internal ones the documents name
        // and "0000", the various customers a new invoice proposes.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Partneri")), 8);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = '0000' AND Kupac = 1")), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(DISTINCT Tarifa) FROM Artikli")), 3);
        // The warehouse, the shop, the materials and the consignment
        // warehouses and the service location.
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat")), 5);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = '02' AND Tip = 3")), 1);
        QVERIFY(out.contains(QStringLiteral("Demo partneri i artikli upisani.")));
        QCOMPARE(out.count(QStringLiteral("Demo partneri i artikli upisani.")), 1);
        // The demo shows every module: the general ledger, the till, the
        // cash desk, the bank statements, materials, production, the fixed
        // assets, the supermarket and the returnable packaging.
        for (const char* meni : {"mnuFin0", "mnuMP0", "mnuFin_5", "mnuEBank", "mnuMat0", "mnuProizv0", "mnuOs0",
                                 "mnuMP_10", "mnuRobno_15"})
            QVERIFY2(Module1::GlavnaForma()->akcija(QLatin1String(meni))->isVisible(), meni);
        // An empty location-suffix setting stays empty: it is read, not written.
        QVERIFY(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("VRK"), QStringLiteral("Objekti")).isEmpty());
        // The demo fiscalises: the table a fiscalisation program's
        // installation makes, that program named, and the service invoices
        // ask for their fiscalised form.
        QVERIFY(MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"), runState().conBaza));
        const QFileInfo fisk(MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"), QStringLiteral("VrkFisk")));
        QCOMPARE(fisk.fileName(), QStringLiteral("vrkfisk"));
        QVERIFY(fisk.isFile());
        QStringList trazene;
        vrk::app::postaviPosmatraca([&trazene](const QString& ime, const QVariantList&, int) {
            trazene << ime;
            return false;
        });
        modRobno::OtvoriFakturuUsluga(0);
        vrk::app::postaviPosmatraca({});
        QCOMPARE(trazene, QStringList{QStringLiteral("frmFakturaUslugeEfi")});
    }

    // What the windows of the later modules ask of the demo's books is
    // there: the locations the production windows list and propose, the
    // consignment wizard's warehouse, the partner of internal invoices; a
    // write-off of each type posts to stock and to the ledger; December's
    // depreciation posts.
    void modulesOnTheDemosData()
    {
        for (const char* objekat : {"03", "010", "05"})
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {QLatin1String(objekat)}) == 1,
                     objekat);
        // The production lists (materials, handover) and the work order's default.
        QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = '03' AND NP = 'P'")) == 1);
        const QString magacin =
            MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Proizvodnja"), QStringLiteral("MagacinMaterijala"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {magacin}), 1);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner IN ('6601', '6602')")), 2);

        vrk::ado::Connection& c = *runState().conBaza;
        const QDate datum(QDate::currentDate().year(), 2, 1);
        for (int promena = 501; promena <= 507; ++promena) {
            const int b = promena - 500;
            // As the window writes it: VAT on for a type of the VAT book,
            // the line with its item's tariff.
            QVERIFY2(c.execute(QStringLiteral("INSERT INTO Otpis0 (Broj, Promena, Objekat, Dokument, Datum, Knjizeno, "
                                              "SaPorezom) SELECT ?, Promena, '01', ?, ?, 0, COALESCE(KnjigaPDV, 0) FROM "
                                              "VrstePromena WHERE Promena = ?"),
                               {b, QStringLiteral("RA-%1").arg(b), datum, promena})
                         && c.execute(QStringLiteral("INSERT INTO Otpis (Broj, RedBroj, Sifra, Kolicina, Cena, Iznos, "
                                                     "NabCena, Tarifa, Stopa, Porez) SELECT ?, 1, a.Sifra, 1, 0.8, 0.8, 0.6, "
                                                     "a.Tarifa, t.ZbirnaStopa, 1 FROM Artikli a JOIN Tarife t ON "
                                                     "t.Tarifa = a.Tarifa WHERE a.Sifra = 2"),
                                      {b})
                         && broj(QStringLiteral("SELECT COUNT(*) FROM Otpis WHERE Broj = ?"), {b}) == 1,
                     qPrintable(c.lastErrorText()));
            const vrk::goods::IshodOtpisa i = vrk::goods::OtpisPodaci(c).Knjizi(b);
            QVERIFY2(i.uspeh() && i.uFinansijsko, qPrintable(QString::number(promena) + u' ' + i.razlog + i.status));
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {i.protokol}) > 0,
                     qPrintable(QString::number(promena)));
            // Both sides of the order, to the cent.
            QCOMPARE(MojModul::NzIznos(c.scalar(QStringLiteral("SELECT SUM(round_he(Duguje, 2)) - SUM(round_he(Potrazuje, 2)) "
                                                               "FROM tPromet WHERE Protokol = ?"),
                                                {i.protokol}))
                         .toString(2),
                     QStringLiteral("0.00"));
        }
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Konto NOT IN (SELECT Konto FROM KontniPlan)")), 0);
        decembarskaAmortizacija();
    }

    // Each module's window opens from its menu on the demo as it is, with
    // no refusal for want of a location, a register entry or a setting.
    void moduleWindowsOpenOnTheDemo_data()
    {
        QTest::addColumn<QString>("stavka");
        QTest::addColumn<QString>("klasa");
        QTest::newRow("material consumption") << "mnuProizv_4" << "vrk::goods::frmRobno";
        QTest::newRow("norm editor") << "mnuProizv_9" << "vrk::production::frmSastav";
        QTest::newRow("work order") << "mnuProizv_7" << "vrk::production::frmRNalog";
        QTest::newRow("write-off") << "mnuRobDok_4" << "vrk::goods::frmOtpis";
    }
    void moduleWindowsOpenOnTheDemo()
    {
        QFETCH(QString, stavka);
        QFETCH(QString, klasa);
        frmMain* g = Module1::GlavnaForma();
        QAction* a = g->akcija(stavka);
        QVERIFY2(a && a->isEnabled(), qPrintable(stavka));
        messages->clear();
        a->trigger();
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        // In the main window or in a window of its own.
        bool otvorena = false;
        for (QWidget* w : QApplication::allWidgets())
            otvorena = otvorena || (w->isVisible() && w->metaObject()->className() == klasa);
        QVERIFY2(otvorena, qPrintable(klasa));
    }

    // The norm editor shows the material warehouse of the settings, a
    // location of the demo.
    void normEditorHasItsMaterialWarehouse()
    {
        auto* f = izMenija<vrk::production::frmSastav>("mnuProizv_9");
        QVERIFY(f);
        const QString magacin =
            MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Proizvodnja"), QStringLiteral("MagacinMaterijala"));
        QCOMPARE(f->Text1->text(), magacin);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Objekat WHERE Objekat = ?"), {magacin}), 1);
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m), qPrintable(m.text));
    }

    // A material typed into the bread's norm in the norm editor: the
    // coffee's id and a quantity, the line left for the row above; the line
    // is stored with the coffee's own purchase price, and the oil's line
    // keeps its own.
    void normLineTypedWithItsOwnPrice()
    {
        auto* f = izMenija<vrk::production::frmSastav>("mnuProizv_9");
        QVERIFY(f);
        messages->clear();
        const int normativ = f->tekuciNormativ();
        QVERIFY(normativ > 0);
        QCOMPARE(broj(QStringLiteral("SELECT SifraProizvoda FROM Normativ WHERE NormativID = ?"), {normativ}), 2);
        vrk::DataGrid* g = f->grid;
        QCOMPARE(g->rowCount(), 1);
        const QString ulje = iznos(QStringLiteral("SELECT Cena FROM NormativMatSpec WHERE NormativID = ? AND "
                                                  "SifraMaterijala = 3"),
                                   {normativ});
        QVERIFY(prvidan::klikCelije(g, 1, 0));
        prvidan::kucaj(QStringLiteral("1"));
        prvidan::taster(Qt::Key_Return);
        pusti();
        QVERIFY(prvidan::klikCelije(g, 1, 4));
        prvidan::kucaj(QStringLiteral("0.05"));
        prvidan::taster(Qt::Key_Return);
        pusti();
        QVERIFY(prvidan::klikCelije(g, 0, 0));
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM NormativMatSpec WHERE NormativID = ?"), {normativ}), 2);
        QCOMPARE(iznos(QStringLiteral("SELECT Kolicina FROM NormativMatSpec WHERE NormativID = ? AND SifraMaterijala = 1"),
                       {normativ}),
                 QStringLiteral("0.05"));
        // The coffee's purchase price over the firm's cards: 20 received at
        // 2.80, and 5 of them moved into the shop at the price the warehouse
        // gave them up at, so a transfer does not move it.
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM NormativMatSpec WHERE NormativID = ? AND SifraMaterijala = 1"),
                       {normativ}),
                 QStringLiteral("2.80"));
        QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM NormativMatSpec WHERE NormativID = ? AND SifraMaterijala = 3"),
                       {normativ}),
                 ulje);
        QCOMPARE(ulje, QStringLiteral("1.60"));
    }

    // A material consumption typed in its window on the demo: a new
    // document of the material warehouse "03" for the demo's work order,
    // a line of oil, the lines closed and the document posted with the
    // window's button; the oil leaves the warehouse's stock at its purchase
    // price, and the ledger's order of the document carries the same
    // amount on both sides.
    void materialConsumptionTypedAndPosted()
    {
        auto* w = izMenija<vrk::goods::frmRobno>("mnuProizv_4");
        QVERIFY(w);
        vrk::ado::Connection& c = *runState().conBaza;
        QCOMPARE(w->txtObjekat->text(), QStringLiteral("03"));
        QCOMPARE(iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '03' AND Sifra = 3")),
                 QStringLiteral("25.00"));
        messages->clear();
        const QString nalog = c.scalar(QStringLiteral("SELECT RNalog FROM RNalog WHERE Broj = 1")).toString();
        QVERIFY(!nalog.isEmpty());
        klikni(w->Navigator, "cmdNovi");
        upisi(w->txtRNalog, nalog);
        klikni(w->Navigator, "cmdUpis");
        const int p = broj(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) FROM Robno WHERE Promena = 241"));
        QVERIFY(p > 0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Objekat FROM Robno WHERE Protokol = ?"), {p}).toString(),
                 QStringLiteral("03"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT RNalog FROM Robno WHERE Protokol = ?"), {p}).toString(), nalog);
        klikni(w->Navigator, "cmdStavke");
        vrk::DataGrid* g = w->grdStavke;
        QVERIFY(prvidan::klikCelije(g, g->rowCount(), 0));
        const QString kod = c.scalar(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 3")).toString();
        prvidan::kucaj(kod);
        prvidan::taster(Qt::Key_Return);
        pusti();
        prvidan::kucaj(QStringLiteral("2"));
        prvidan::taster(Qt::Key_Return);
        pusti();
        prvidan::taster(Qt::Key_Down);
        pusti();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ? AND Sifra = 3"), {p}), 1);
        klikni(w->Navigator, "cmdStavke");
        QVERIFY(w->cmdKnjizi->isVisible() && w->cmdKnjizi->isEnabled());
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        QVERIFY2(messages->texts().contains(QStringLiteral("Knjiženje završeno")),
                 qPrintable(messages->texts().join(u'\n')));
        // 2 litres of oil out of the 25 the material warehouse received at
        // 1.60, at that warehouse's own purchase price (not an average over
        // the firm's locations, whose shop keeps oil at 2.00).
        QCOMPARE(iznos(QStringLiteral("SELECT Izlaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 3"), {p}),
                 QStringLiteral("2.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 3"), {p}),
                 QStringLiteral("1.60"));
        QCOMPARE(iznos(QStringLiteral("SELECT Izlaz * NabCena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 3"), {p}),
                 QStringLiteral("3.20"));
        QCOMPARE(iznos(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '03' AND Sifra = 3")),
                 QStringLiteral("23.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ? AND Knjizeno <> 0"), {p}), 1);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"), {p}),
                 QStringLiteral("3.20"));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) FROM tPromet WHERE Protokol = ?"), {p}),
                 QStringLiteral("3.20"));
    }

    // Robno > Kalkulacije > "2. Kalkulacija iz magacina", a transfer from
    // the warehouse kept at selling prices (01) into the material warehouse
    // (03), typed by keys: the line proposes the sender's average purchase
    // price, a lower one typed is written at that average (the price its
    // pair takes the goods off 01 at), and once posted 01's stock falls by
    // its own selling value, its stock account by the same and its margin
    // account by what its stock's margin falls: the purchase value 01 gave
    // up is what 03 took.
    void warehouseTransferTypedAtAnotherPrice()
    {
        auto* w = izMenija<vrk::goods::frmRobno>("mnuRobK_1");
        QVERIFY(w);
        vrk::ado::Connection& c = *runState().conBaza;
        const QString stanje01 = QStringLiteral("SELECT SUM(%1) FROM Stanje WHERE Objekat = '01'");
        const QString prosek = iznos(QStringLiteral("SELECT round_he(NabavnaVrednost / Zalihe, 4) FROM Stanje WHERE "
                                                    "Objekat = '01' AND Sifra = 1"));
        QCOMPARE(prosek, QStringLiteral("2.80"));
        const vrk::Money vrednostPre = MojModul::NzIznos(c.scalar(stanje01.arg(u"Vrednost")));
        const vrk::Money marzaPre = MojModul::NzIznos(c.scalar(stanje01.arg(u"Vrednost - NabavnaVrednost")));
        messages->clear();
        klikni(w->Navigator, "cmdNovi");
        upisi(w->txtObjekat, QStringLiteral("03"));
        upisi(w->txtObjekat1, QStringLiteral("01"));
        klikni(w->Navigator, "cmdUpis");
        const int p = broj(QStringLiteral("SELECT COALESCE(MAX(Protokol), 0) FROM Robno WHERE Promena = 127"));
        QVERIFY2(p > 0, qPrintable(messages->texts().join(u'/')));
        QCOMPARE(c.scalar(QStringLiteral("SELECT U_Objekat FROM Robno WHERE Protokol = ?"), {p}).toString().trimmed(),
                 QStringLiteral("01"));
        klikni(w->Navigator, "cmdStavke");
        vrk::DataGrid* g = w->grdStavke;
        const int red = g->rowCount();
        QVERIFY(prvidan::klikCelije(g, red, 0));
        prvidan::kucaj(c.scalar(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString());
        prvidan::taster(Qt::Key_Return);
        pusti();
        // Proposed at 01's average, not at 0,00.
        QCOMPARE(MojModul::NzIznos(g->column(w->iKolNabCena)->value()).rounded(2, vrk::Rounding::HalfEven).toString(2),
                 prosek);
        prvidan::kucaj(QStringLiteral("3"));
        prvidan::taster(Qt::Key_Return);
        pusti();
        QVERIFY(prvidan::klikCelije(g, red, w->iKolNabCena));
        prvidan::taster(Qt::Key_A, Qt::ControlModifier);
        prvidan::kucaj(QStringLiteral("1,5"));
        prvidan::taster(Qt::Key_Return);
        pusti();
        prvidan::taster(Qt::Key_Down);
        pusti();
        QCOMPARE(iznos(QStringLiteral("SELECT Ulaz FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {p}),
                 QStringLiteral("3.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT NabCena FROM RobnoStavke WHERE Protokol = ? AND Sifra = 1"), {p}), prosek);
        klikni(w->Navigator, "cmdStavke");
        QVERIFY(w->cmdKnjizi->isVisible() && w->cmdKnjizi->isEnabled());
        QTest::mouseClick(w->cmdKnjizi, Qt::LeftButton);
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        const int par = broj(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {p});
        QVERIFY(par > 0 && par != p);
        vrk::master::Objekat o(&c);
        o.setObjekat(QStringLiteral("01"));
        const vrk::Money vrednost = MojModul::NzIznos(c.scalar(stanje01.arg(u"Vrednost"))) - vrednostPre;
        const vrk::Money marza = MojModul::NzIznos(c.scalar(stanje01.arg(u"Vrednost - NabavnaVrednost"))) - marzaPre;
        const QString naloga = QStringLiteral("SELECT SUM(%1) FROM tPromet WHERE Konto = ? AND Protokol IN (?, ?)");
        const auto cent = [](vrk::Money m) { return m.rounded(2, vrk::Rounding::HalfEven).toString(2); };
        // 3 at 3,50 out of 01, their margin 3 x 0,70 with them.
        QCOMPARE(cent(vrednost), QStringLiteral("-10.50"));
        QCOMPARE(iznos(naloga.arg(u"Duguje - Potrazuje"), {o.KontoObj, p, par}), cent(vrednost));
        QCOMPARE(cent(marza), QStringLiteral("-2.10"));
        QCOMPARE(iznos(naloga.arg(u"Potrazuje - Duguje"), {o.KontoRuc, p, par}), cent(marza));
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Ulaz * NabCena) FROM RobnoStavke WHERE Protokol = ?"), {p}),
                 QStringLiteral("8.40"));
    }

    // A new work order for the demo's bread takes the material warehouse
    // "03" and, saved, its lines exploded from the bread's norm.
    void newWorkOrderExplodesTheDemosNorm()
    {
        auto* w = izMenija<vrk::production::frmRNalog>("mnuProizv_7");
        QVERIFY(w);
        messages->clear();
        const int pre = broj(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM RNalog"));
        klikni(w->Navigator, "cmdNovi");
        QCOMPARE(w->txtObvez[5]->text(), QStringLiteral("03"));
        upisi(w->txtObvez[7], QStringLiteral("2"));
        upisi(w->txtObvez[8], QStringLiteral("10"));
        klikni(w->Navigator, "cmdUpis");
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        const int novi = broj(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM RNalog"));
        QCOMPARE(novi, pre + 1);
        QCOMPARE(runState().conBaza->scalar(QStringLiteral("SELECT Magacin FROM RNalog WHERE Broj = ?"), {novi}).toString(),
                 QStringLiteral("03"));
        // 0.02 of oil a loaf for 10 loaves.
        QCOMPARE(MojModul::NzIznos(runState().conBaza->scalar(
                                       QStringLiteral("SELECT SUM(Kolicina) FROM RNalog1 WHERE Broj = ?"), {novi}))
                     .toString(2),
                 QStringLiteral("0.20"));
    }

    // A delivery note typed in its window on the demo (the second partner,
    // 5 loaves and 2 coffees at their wholesale prices), then sent to
    // consignment from the window's menu: the wizard opens on the note's
    // lines with the consignment warehouse "010" proposed, the user creates
    // the costing as proposed, which holds the note's lines at the note's
    // prices, and the note is marked sent.  The costing opened as the wizard
    // offers is posted from its editor: the goods move from the warehouse
    // to consignment.
    void consignmentCostingFromADeliveryNote()
    {
        auto* f = izMenija<vrk::invoicing::frmFaktura>("mnuRobno_4");
        QVERIFY(f);
        vrk::ado::Connection& c = *runState().conBaza;
        messages->clear();
        klikni(f->Navigator, "cmdNovi");
        QVERIFY(prvidan::klik(f->txtZagl[1]));
        f->txtZagl[1]->selectAll();
        prvidan::kucaj(QStringLiteral("000002"));
        prvidan::taster(Qt::Key_Tab);
        klikni(f->Navigator, "cmdUpis");
        klikni(f->Navigator, "cmdStavke");
        vrk::DataGrid* g = f->grdStavke;
        const struct
        {
            const char *artikal, *kolicina;
        } linije[] = {{"000002", "5"}, {"000001", "2"}};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(prvidan::klikCelije(g, i, 0));
            prvidan::kucaj(QString::fromLatin1(linije[i].artikal));
            prvidan::taster(Qt::Key_Return);
            prvidan::kucaj(QString::fromLatin1(linije[i].kolicina));
            prvidan::taster(Qt::Key_Return);
        }
        QVERIFY(prvidan::klikCelije(g, 2, 3));
        prvidan::taster(Qt::Key_Escape);
        klikni(f->Navigator, "cmdStavke");
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        const int otpremnica = broj(QStringLiteral("SELECT MAX(Broj) FROM Racun0 WHERE Promena = 222"));
        QVERIFY(otpremnica > 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ?"), {otpremnica}), 2);
        const QString oznaka =
            c.scalar(QStringLiteral("SELECT Dokument FROM Racun0 WHERE Broj = ?"), {otpremnica}).toString();
        QCOMPARE(f->txtZagl[0]->text(), oznaka);
        messages->clear();
        QString predlog, dugme;
        bool kreirano = false;
        // The wizard is modal: it is answered as it comes, the creation
        // confirmed and the offer to open the costing declined.
        prozorisastavkama::ZatvaracModalnih zatvarac([&](QWidget* w) {
            auto* d = qobject_cast<vrk::costing::frmKalkWizard*>(w);
            if (!d || !d->isVisible())
                return false;
            if (kreirano) {
                // A wizard still open after the creation stays no longer.
                QTest::mouseClick(d->cmdIzlaz, Qt::LeftButton);
                return true;
            }
            kreirano = true;
            predlog = d->txtObjekat->text();
            dugme = d->cmdNext->text();
            messages->answer(vrk::MsgYes);
            messages->answer(vrk::MsgYes);
            QTest::mouseClick(d->cmdNext, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(f->meni, Qt::LeftButton, {}, f->meni->actionGeometry(f->mnuRacun->menuAction()).center());
        QTRY_VERIFY(f->mnuRacun->isVisible());
        QCOMPARE(f->mnuRac[18]->text(), QStringLiteral("Slanje robe na konsignaciju"));
        QTest::mouseClick(f->mnuRacun, Qt::LeftButton, {}, f->mnuRacun->actionGeometry(f->mnuRac[18]).center());
        QTRY_VERIFY(kreirano);
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        QCOMPARE(predlog, QStringLiteral("010"));
        QCOMPARE(dugme, QStringLiteral("&Kreiraj"));
        const int b = broj(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM Kalk0 WHERE Promena = 127"));
        QVERIFY(b > 0);
        const QString dokument =
            c.scalar(QStringLiteral("SELECT Dokument FROM Kalk0 WHERE Broj = ?"), {b}).toString();
        QVERIFY(messages->texts().contains(QStringLiteral("Napravljena je kalkulacija iz Magacina br. ") + dokument
                                           + QStringLiteral("\nDa li želite da otvorim kalkilaciju da bi je proknjižili")));
        // From the warehouse to consignment, under the internal partner,
        // after the note, without VAT.
        QSqlQuery q;
        QVERIFY(c.select(q, QStringLiteral("SELECT Objekat, U_Objekat, Partner, BrFakture FROM Kalk0 WHERE Broj = ?"), {b}));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("010"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("01"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("6600"));
        QCOMPARE(q.value(3).toString(), oznaka);
        // A statement left open would hold its snapshot of the books.
        q.finish();
        // 5 loaves at 0.80 and 2 coffees at 3.50.
        QCOMPARE(iznos(QStringLiteral("SELECT Iznos FROM Kalk0 WHERE Broj = ?"), {b}), QStringLiteral("11.00"));
        QCOMPARE(iznos(QStringLiteral("SELECT IznosPDV FROM Kalk0 WHERE Broj = ?"), {b}), QStringLiteral("0.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Kalk WHERE Broj = ?"), {b}), 2);
        for (const auto& [sifra, kolicina, cena] :
             {std::tuple{2, "5.00", "0.80"}, std::tuple{1, "2.00", "3.50"}}) {
            QCOMPARE(iznos(QStringLiteral("SELECT Kolicina FROM Kalk WHERE Broj = ? AND Sifra = ?"), {b, sifra}),
                     QLatin1String(kolicina));
            QCOMPARE(iznos(QStringLiteral("SELECT FakCena FROM Kalk WHERE Broj = ? AND Sifra = ?"), {b, sifra}),
                     QLatin1String(cena));
            QCOMPARE(iznos(QStringLiteral("SELECT Cena FROM Kalk WHERE Broj = ? AND Sifra = ?"), {b, sifra}),
                     QLatin1String(cena));
        }
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Kolicina * FakCena) FROM Kalk WHERE Broj = ?"), {b}),
                 QStringLiteral("11.00"));
        // The note is sent: not to be sent twice, nor posted on its own.
        QCOMPARE(c.scalar(QStringLiteral("SELECT Opis FROM Racun0 WHERE Broj = ?"), {otpremnica}).toString(),
                 QStringLiteral("KK: ") + dokument);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun0 WHERE Broj = ? AND Knjizeno <> 0"), {otpremnica}), 1);

        auto* k = otvorenaForma<vrk::costing::frmKalkMp>();
        QVERIFY(k);
        QCOMPARE(k->txtZagl[0]->text(), dokument);
        const QString zalihe = QStringLiteral("SELECT COALESCE(SUM(Zalihe), 0) FROM Stanje WHERE Objekat = ? AND Sifra = 2");
        const QString uMagacinu = iznos(zalihe, {QStringLiteral("01")});
        messages->clear();
        // "Knjiži" of the question posts to goods and the ledger.
        QVERIFY(k->cmdUpis->isVisible() && k->cmdUpis->isEnabled());
        QTest::mouseClick(k->cmdUpis, Qt::LeftButton);
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m) && !m.text.contains(QLatin1String("nije pravilno")),
                     qPrintable(m.text));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 127 AND Broj = ?"), {b}), 1);
        QCOMPARE(iznos(zalihe, {QStringLiteral("010")}), QStringLiteral("5.00"));
        QCOMPARE(MojModul::NzIznos(c.scalar(zalihe, {QStringLiteral("01")})) + vrk::Money::fromInt(5),
                 MojModul::NzIznos(uMagacinu));
    }

    // A write-off typed in its window: a new record of each type, one line
    // of bread, posted from the window to stock and to the ledger.
    void writeOffTypedAndPosted_data()
    {
        QTest::addColumn<int>("promena");
        for (int p = 501; p <= 507; ++p)
            QTest::newRow(qPrintable(QString::number(p))) << p;
    }
    void writeOffTypedAndPosted()
    {
        QFETCH(int, promena);
        auto* w = izMenija<vrk::goods::frmOtpis>("mnuRobDok_4");
        QVERIFY(w);
        messages->clear();
        klikni(w->Navigator, "cmdNovi");
        QVERIFY(vrk::test::izaberiTipkama(w->cboPromena, promena));
        pusti();
        klikni(w->Navigator, "cmdUpis");
        const int b = broj(QStringLiteral("SELECT MAX(Broj) FROM Otpis0"));
        QCOMPARE(broj(QStringLiteral("SELECT Promena FROM Otpis0 WHERE Broj = ?"), {b}), promena);
        klikni(w->Navigator, "cmdStavke");
        const QString kod =
            runState().conBaza->scalar(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 2")).toString();
        vrk::DataGrid* g = w->grdStavke;
        g->view()->setFocus();
        g->setCurrentRow(g->rowCount());
        g->setCurrentColumn(0);
        QTest::keyClick(g->view(), kod.at(0).toLatin1());
        QVERIFY(w->txtArtikal->isVisible());
        QTest::keyClicks(w->txtArtikal, kod.mid(1));
        QTest::keyClick(w->txtArtikal, Qt::Key_Return);
        pusti();
        QTest::keyClicks(g->view(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pusti();
        QTest::keyClick(g->view(), Qt::Key_Down);
        pusti();
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Otpis WHERE Broj = ? AND Sifra = 2"), {b}), 1);
        klikni(w->Navigator, "cmdStavke");
        messages->answer(vrk::MsgYes);
        QVERIFY(w->cmdUpis->isEnabled());
        QTest::mouseClick(w->cmdUpis, Qt::LeftButton);
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        QCOMPARE(broj(QStringLiteral("SELECT Knjizeno FROM Otpis0 WHERE Broj = ?"), {b}), 1);
        const QString protokol =
            runState().conBaza->scalar(QStringLiteral("SELECT Protokol FROM Otpis0 WHERE Broj = ?"), {b}).toString();
        QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}) > 0,
                 qPrintable(protokol));
    }

    // Robno > Dokumenti > Rashod: a new document proposes the internal
    // partner of internal realisation as the partner box takes it; the
    // header saves with it, a line of bread is typed and the document posts
    // to stock and to a balanced automatic order whose every account is in
    // the chart.  The internal partners the transfers and own consumption
    // name are in the list too, as customers and suppliers, which is what
    // the documents' windows list.
    void writeOffWithItsDefaultPartner()
    {
        vrk::ado::Connection& c = *runState().conBaza;
        for (const char* interni : {"6600", "6601", "6602", "6630"}) {
            const QString sifra = vrk::master::normalizovanaSifraPartnera(QLatin1String(interni));
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM Partneri WHERE Partner = ? AND Kupac <> 0 AND "
                                         "Dobavljac <> 0"),
                          {sifra})
                         == 1,
                     qPrintable(sifra));
        }
        auto* f = izMenija<vrk::invoicing::frmFaktura>("mnuRobDok_16");
        QVERIFY(f);
        messages->clear();
        klikni(f->Navigator, "cmdNovi");
        const QString partner = vrk::master::normalizovanaSifraPartnera(QStringLiteral("6602"));
        QCOMPARE(f->txtZagl[1]->text().trimmed(), partner);
        klikni(f->Navigator, "cmdUpis");
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m), qPrintable(m.text));
        const int b = broj(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) FROM Racun0 WHERE Promena = 232"));
        QVERIFY2(b > 0, qPrintable(messages->texts().join(u'|')));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Partner FROM Racun0 WHERE Broj = ?"), {b}).toString().trimmed(), partner);
        klikni(f->Navigator, "cmdStavke");
        vrk::DataGrid* g = f->grdStavke;
        QVERIFY(prvidan::klikCelije(g, 0, 0));
        prvidan::kucaj(QStringLiteral("000002"));
        prvidan::taster(Qt::Key_Return);
        prvidan::kucaj(QStringLiteral("2"));
        prvidan::taster(Qt::Key_Return);
        QVERIFY(prvidan::klikCelije(g, 1, 3));
        prvidan::taster(Qt::Key_Escape);
        klikni(f->Navigator, "cmdStavke");
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Racun WHERE Broj = ? AND Sifra = 2"), {b}), 1);
        messages->clear();
        messages->answer(vrk::MsgYes);
        QVERIFY(f->cmdUpis->isVisible() && f->cmdUpis->isEnabled());
        QTest::mouseClick(f->cmdUpis, Qt::LeftButton);
        pusti();
        for (const vrk::MessageRequest& m : messages->shown())
            QVERIFY2(!odbijaZbogPodataka(m) && !jeGreska(m) && !m.text.contains(QLatin1String("ravnote")),
                     qPrintable(m.text));
        QVERIFY2(broj(QStringLiteral("SELECT Knjizeno FROM Racun0 WHERE Broj = ?"), {b}) != 0,
                 qPrintable(messages->texts().join(u'|')));
        const int protokol = broj(QStringLiteral("SELECT Protokol FROM Racun0 WHERE Broj = ?"), {b});
        QVERIFY(protokol > 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Protokol = ? AND Partner = ?"), {protokol, partner}),
                 1);
        QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ?"), {protokol}) > 0);
        QCOMPARE(iznos(QStringLiteral("SELECT SUM(Duguje) - SUM(Potrazuje) FROM tPromet WHERE Protokol = ?"), {protokol}),
                 QStringLiteral("0.00"));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM tPromet WHERE Protokol = ? AND Konto NOT IN "
                                     "(SELECT Konto FROM KontniPlan)"),
                      {protokol}),
                 0);
    }

    // A year made by the year command alone: the standard types and chart
    // are there, the costing editor, the goods document form and the
    // journal-order form open without a message, and a supplier's goods
    // (a wholesale costing) and an invoice entered through the engines reach
    // the general ledger, which balances, with no account typed by hand.
    void bareYear()
    {
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Partneri")), 0);
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno")), 0);
        // Only a fiscalisation program's installation makes a year fiscalise.
        QVERIFY(!MojModul::PostojiTabela(QStringLiteral("Fiskalizacija"), runState().conBaza));
        standardTypesAndChart();
        if (QTest::currentTestFailed())
            return;
        const QStringList problemi = openDocumentForms(*messages);
        QVERIFY2(problemi.isEmpty(), qPrintable(problemi.join(u'\n')));

        // The partners and items a user would enter first; no account.
        vrk::ado::Connection& c = *runState().conBaza;
        for (const QString& sql : vrk::test::pocetniSifarnici())
            QVERIFY2(c.execute(sql), qPrintable(c.lastErrorText()));
        QString why;
        QVERIFY2(vrk::app::demoDokumenti(c, &why), qPrintable(why));
        QCOMPARE(broj(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 205")), 1);
        for (int promena : {125, 225})
            QVERIFY2(broj(QStringLiteral("SELECT COUNT(*) FROM Promet p JOIN Robno r ON r.Protokol = p.Protokol "
                                         "WHERE r.Promena = ?"),
                          {promena})
                         > 0,
                     qPrintable(QString::number(promena)));
        // The supplier and the customer each have their line on their own
        // account of the chart.
        const vrk::app::Konta& k = vrk::app::konta();
        QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ? AND Partner = '000001' AND Potrazuje > 0"),
                     {k.KontoDobavljaci})
                > 0);
        QVERIFY(broj(QStringLiteral("SELECT COUNT(*) FROM Promet WHERE Konto = ? AND Partner = '000002' AND Duguje > 0"),
                     {k.KontoKupci})
                > 0);
        ledgerBalances();
        decembarskaAmortizacija();
    }

    // A document form for a type the table lacks says which type, and
    // opens nothing.
    void missingTypeIsNamed_data()
    {
        QTest::addColumn<QString>("stavka");
        QTest::addColumn<int>("promena");
        QTest::newRow("costing") << "mnuRobno_0" << 125;
        QTest::newRow("goods document") << "mnuRobD_0" << 121;
    }
    void missingTypeIsNamed()
    {
        QFETCH(QString, stavka);
        QFETCH(int, promena);
        QVERIFY(runState().conBaza->execute(QStringLiteral("DELETE FROM VrstePromena WHERE Promena = ?"), {promena}));
        frmMain* g = Module1::GlavnaForma();
        messages->clear();
        g->akcija(stavka)->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!messages->shown().isEmpty());
        QCOMPARE(messages->shown().first().text,
                 QStringLiteral("Vrsta promene %1 ne postoji u šifarniku vrsta promena.").arg(promena));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(w == g || !w->isVisible() || qobject_cast<QMenu*>(w), w->metaObject()->className());
    }

    // Each command of the menus, in turn: a form that opens must open
    // without an error box.  Modal windows are closed as they come.
    // Every window the menus open, in a main window of 1366 x 768 as the
    // user has it, is drawn whole: at its first showing and after each of
    // its tabs is chosen.
    void everyWindowIsDrawnWhole()
    {
        const QString ekran = vrk::test::ekranNije1366x768();
        QVERIFY2(ekran.isEmpty(), qPrintable(ekran));
        frmMain* g = Module1::GlavnaForma();
        g->showNormal();
        g->setGeometry(0, 0, 1366, 768);
        QCoreApplication::processEvents();
        const QList<QAction*> akcije = prozorisastavkama::sveKomande(g);
        prozorisastavkama::ZatvaracModalnih zatvarac;
        QStringList nedostaci;
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        QVERIFY(mdi);
        for (QAction* a : akcije) {
            const QString ime = a->objectName();
            if (ime.startsWith(QLatin1String("mnuExit")) || ime.startsWith(QLatin1String("mnuWindow"))
                || ime.startsWith(QLatin1String("mnuFileExit")) || ime.startsWith(QLatin1String("mnuOpenDatabase")))
                continue;
            a->trigger();
            QCoreApplication::processEvents();
            // The forms in the main window and those shown as windows of
            // their own.
            QList<QWidget*> prozori;
            for (QMdiSubWindow* s : mdi->subWindowList())
                if (s->widget())
                    prozori << s->widget();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != g && w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("QTipLabel"))
                    prozori << w;
            for (QWidget* forma : std::as_const(prozori)) {
                const QString gde = ime + QStringLiteral(" (") + a->text() + QStringLiteral(") ") + forma->objectName();
                for (const QString& n : nedostaciIzgleda(forma))
                    nedostaci << gde + QStringLiteral(": ") + n;
                // Each tab as the user clicks it.
                for (QTabBar* t : forma->findChildren<QTabBar*>()) {
                    if (!t->isVisibleTo(forma) || parkiran(t, forma))
                        continue;
                    for (int i = 0; i < t->count(); ++i) {
                        if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                            continue;
                        const QRect r = t->tabRect(i);
                        QTest::mouseClick(t, Qt::LeftButton, {}, r.center());
                        QCoreApplication::processEvents();
                        for (const QString& n : nedostaciIzgleda(forma))
                            nedostaci << gde + QStringLiteral(" [") + t->tabText(i) + QStringLiteral("]: ") + n;
                    }
                }
            }
            messages->clear();
            mdi->closeAllSubWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != g && w->isVisible() && !qobject_cast<QMenu*>(w))
                    w->close();
            QCoreApplication::processEvents();
        }
        nedostaci.removeDuplicates();
        // Each on its own line: the message of a failed check is cut short.
        for (const QString& n : std::as_const(nedostaci))
            qWarning("%s", qPrintable(n));
        QVERIFY2(nedostaci.isEmpty(), qPrintable(QStringLiteral("%1 nedostataka").arg(nedostaci.size())));
    }

    // Every window of the menus with a lines mode, on the demo's documents:
    // a line typed (the first item's code, Enter, 1, its editor still open)
    // when the lines are closed by "Stavke", or in a grid the navigator
    // moves over when it moves, is written, or refused with the lines kept
    // open; no typed line stays unwritten behind them.
    // Every window with lines that the menus open, each way out of its
    // lines with a line being typed (the quantity still in its editor):
    // "Stavke", Ctrl+S and the window's closing.  Each way out gets a new
    // document, its header typed as the window needs it (else the list's
    // last one), and the lines' table is read back: the typed line
    // is stored, or, refused with its reason, still waits in the grid;
    // never gone without a word, and never a message of a record that
    // vanished.  A navigator whose grid takes lines while it browses
    // writes the line first when it moves.
    // "Stavke" by the mouse hands the keyboard to the lines: the header's
    // box that held it is read-only by then, and what is typed next is the
    // line's article code, in the window's lines grid.
    void linesTakeTheKeyboard_data()
    {
        QTest::addColumn<QString>("stavka");
        QTest::newRow("invoice") << "mnuRobno_6";
        QTest::newRow("till") << "mnuMP_3";
        QTest::newRow("material consumption") << "mnuProizv_4";
        QTest::newRow("write-off") << "mnuRobDok_4";
    }
    void linesTakeTheKeyboard()
    {
        QFETCH(QString, stavka);
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        const QString kod = runState().conBaza->scalar(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString();
        QVERIFY(!kod.isEmpty());
        QAction* a = g->akcija(stavka);
        QVERIFY2(a && a->isEnabled(), qPrintable(stavka));
        messages->clear();
        a->trigger();
        pusti();
        vrk::RecordNavigator* nav = nullptr;
        QToolButton* stavke = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (vrk::RecordNavigator* n : w->findChildren<vrk::RecordNavigator*>())
                    if (auto* b = n->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
                        !nav && b && b->isVisible() && n->isVisible() && !n->linesGrids().isEmpty()) {
                        nav = n;
                        stavke = b;
                    }
        QVERIFY2(nav, qPrintable(stavka));
        QWidget* forma = nav;
        while (forma->parentWidget() && !forma->isWindow() && !qobject_cast<QMdiSubWindow*>(forma->parentWidget()))
            forma = forma->parentWidget();
        if (!forma->window()->isActiveWindow()) {
            forma->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(forma->window()));
        }
        auto dugme = [nav](const char* ime) {
            auto* b = nav->findChild<QToolButton*>(QLatin1String(ime));
            return b && b->isVisible() && b->isEnabled() ? b : nullptr;
        };
        // A document of its own, saved with "Upis"; else the list's last.
        if (QToolButton* novi = dugme("cmdNovi")) {
            QVERIFY(prvidan::klik(novi));
            if (QToolButton* upis = dugme("cmdUpis"))
                QVERIFY(prvidan::klik(upis));
            if (nav->formMode() == vrk::RecordNavigator::EntryMode && dugme("cmdOdustani"))
                QVERIFY(prvidan::klik(dugme("cmdOdustani")));
        }
        if (!stavke->isEnabled() && dugme("cmdPoslednji"))
            QVERIFY(prvidan::klik(dugme("cmdPoslednji")));
        QVERIFY2(stavke->isEnabled(), qPrintable(stavka));
        auto uStavkama = [nav](QWidget* w) -> vrk::DataGrid* {
            for (vrk::DataGrid* d : nav->linesGrids())
                if (w && (d == w || d->isAncestorOf(w)))
                    return d;
            return nullptr;
        };
        // The keyboard in a box of the header, as the save leaves it.
        auto uZaglavlju = [&] {
            QWidget* f = QApplication::focusWidget();
            return f && forma->isAncestorOf(f) && !uStavkama(f);
        };
        for (QLineEdit* e : forma->findChildren<QLineEdit*>())
            if (!uZaglavlju() && e->isVisible() && e->isEnabled() && e->focusPolicy() != Qt::NoFocus
                && !vrk::DataGrid::fromWidget(e) && !uStavkama(e)) {
                QTest::mouseClick(e, Qt::LeftButton);
                pusti();
            }
        QVERIFY2(uZaglavlju(), qPrintable(stavka));
        QWidget* zaglavlje = QApplication::focusWidget();
        auto* box = qobject_cast<QLineEdit*>(zaglavlje);
        const QString uBoksu = box ? box->text() : QString();
        QVERIFY(prvidan::klik(stavke));
        QCOMPARE(nav->formMode(), vrk::RecordNavigator::LinesMode);
        vrk::DataGrid* d = uStavkama(QApplication::focusWidget());
        QVERIFY2(d, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "bez fokusa");
        prvidan::kucaj(kod);
        // In the cell's editor, or in the article box the line opens for its code.
        auto* uneto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY2(uneto && uneto != zaglavlje && uneto->window() == forma->window() && uneto->text().contains(kod),
                 qPrintable(stavka + u' ' + (uneto ? uneto->objectName() + u' ' + uneto->text() : QString())));
        if (box)
            QCOMPARE(box->text(), uBoksu);
        prvidan::taster(Qt::Key_Escape);
        prvidan::taster(Qt::Key_Escape);
        d->cancelEdit();
        nav->setFormMode(vrk::RecordNavigator::BrowseMode);
    }

    // The bank statements window, closed, gives the keyboard back to the
    // main window a moment later; a costing opened by the keys in that
    // moment (a window of its own) keeps the front: what the user types
    // next goes to it, not to the main window.
    void windowOpenedAfterAClosingKeepsTheFront()
    {
        frmMain* g = Module1::GlavnaForma();
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        QTimer* tajmer = g->findChild<QTimer*>(QStringLiteral("TimerGlavni"));
        QVERIFY(tajmer);
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        QTest::keyClick(g, Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(mdi->activeSubWindow() && mdi->activeSubWindow()->widget()->inherits("vrk::banking::frmEBanka"));
        QVERIFY(QTest::qWaitForWindowActive(g));
        QTest::keyClick(prvidan::fokus(), Qt::Key_F4, Qt::ControlModifier);
        QCOMPARE(tajmer->interval(), 100);
        // At once, as a user who knows the keys: Robno, 1.
        QTest::keyClick(g, Qt::Key_R, Qt::AltModifier);
        QVERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_1);
        auto* k = otvorenaForma<vrk::costing::frmKalkMp>();
        QVERIFY(k && k->isWindow());
        QTRY_VERIFY(k->isActiveWindow());
        // The main window's moment has come and gone.
        QTRY_COMPARE(tajmer->interval(), 60000);
        pusti();
        QVERIFY2(k->isActiveWindow(), QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "-");
        k->close();
    }

    void everyLinesModeKeepsTheLineBeingTyped()
    {
        using namespace prozorisastavkama;
        frmMain* g = Module1::GlavnaForma();
        const QList<QAction*> akcije = sveKomande(g);
        const QString kod = runState().conBaza->scalar(QStringLiteral("SELECT Artikal FROM Artikli WHERE Sifra = 1")).toString();
        QVERIFY(!kod.isEmpty());
        // The number typed: a stored line carries it in the window's own
        // column for it.
        const QString kolicina = QStringLiteral("7");
        QString poljeKucanja;
        ZatvaracModalnih zatvarac;
        QStringList greske, otkucano, preskoceno, odbijeno;
        QSet<QString> obidjene;
        auto nedovrseno = [](vrk::RecordNavigator* nav) {
            QStringList out;
            for (vrk::DataGrid* d : nav->linesGrids())
                if (d->hasPendingLine())
                    out << d->objectName();
            return out.join(u',');
        };
        // A new document, saved as the window offers it.
        auto noviDokument = [&](vrk::RecordNavigator* nav) {
            auto* novi = dugme(nav, "cmdNovi");
            if (!novi)
                return false;
            klikDugmeta(novi);
            popuniZaglavlje(nav->window());
            if (!upisiZaglavlje(nav)) {
                if (auto* odustani = dugme(nav, "cmdOdustani"))
                    klikDugmeta(odustani);
                return false;
            }
            return true;
        };
        auto tabelaZaUnos = [](vrk::RecordNavigator* nav) -> vrk::DataGrid* {
            for (vrk::DataGrid* x : nav->linesGrids())
                if (x->isVisible() && x->isEnabled() && (x->allowAddNew() || x->allowUpdate()))
                    return x;
            return nullptr;
        };
        // The ways out with a line in a cell's editor.  "slova": letters in
        // its number first, refused, then the number and "Stavke" (or the
        // window's closing where the lines are typed while browsing).
        const QStringList putevi{QStringLiteral("Stavke"), QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+F4"),
                                 QStringLiteral("zatvaranje"), QStringLiteral("Novi"), QStringLiteral("drugi dokument"),
                                 QStringLiteral("slova")};
        // The proforma, the delivery note and the invoice.
        const QStringList vrste{QStringLiteral("mnuRobno_3"), QStringLiteral("mnuRobno_4"), QStringLiteral("mnuRobno_6")};
        g->show();
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g));
        for (QAction* a : akcije) {
            const QString ime = a->objectName();
            if (preskace(ime))
                continue;
            for (const QString& put : putevi) {
                zatvoriSve();
                messages->clear();
                QPointer<QWidget> forma = otvori(a);
                if (!forma)
                    break;
                const QString klasa = QString::fromLatin1(forma->metaObject()->className());
                const bool uProstoru = qobject_cast<QMdiSubWindow*>(forma->parentWidget()) != nullptr;
                // Kinds of document one window keeps apart, each walked.
                const QString oznaka = vrste.contains(ime) ? klasa + u' ' + ime : klasa;
                bool imaStavke = false;
                for (vrk::RecordNavigator* nav : forma->findChildren<vrk::RecordNavigator*>()) {
                    if (nav->linesGrids().isEmpty() || !nav->isVisible())
                        continue;
                    auto* cmdStavke = nav->findChild<QToolButton*>(QStringLiteral("cmdStavke"));
                    const bool saStavkama = cmdStavke && cmdStavke->isVisibleTo(forma);
                    const QString gde = ime + u' ' + klasa + u' ' + nav->objectName() + u' ' + put;
                    const QString kljuc = oznaka + nav->objectName() + put;
                    if (obidjene.contains(kljuc))
                        break;
                    vrk::DataGrid* d = nullptr;
                    if (saStavkama) {
                        // Lines typed in a document of their own, the last
                        // of the list: a header read anew shows another.
                        if (!noviDokument(nav) && dugme(nav, "cmdPoslednji"))
                            klikDugmeta(dugme(nav, "cmdPoslednji"));
                        if (!cmdStavke->isEnabled()) {
                            preskoceno << gde + QStringLiteral(" (bez dokumenta)");
                            break;
                        }
                        klikDugmeta(cmdStavke);
                        d = nav->formMode() == vrk::RecordNavigator::LinesMode ? tabelaZaUnos(nav) : nullptr;
                        if (!d) {
                            preskoceno << gde + QStringLiteral(" (nema tabele za unos)");
                            break;
                        }
                    } else {
                        // A navigator whose grid takes lines while it browses.
                        if (nav->formMode() != vrk::RecordNavigator::BrowseMode)
                            continue;
                        for (vrk::DataGrid* x : nav->linesGrids())
                            if (!d && x->isVisible() && x->isEnabled() && x->allowAddNew())
                                d = x;
                        if (!d)
                            continue;
                        if (put == QLatin1String("Stavke"))
                            continue;
                        // Its lines in a document of their own, where the
                        // list is not itself what is typed.
                        if (vrk::gridsource::recordsetOf(d->model()) != nav->recordset() && noviDokument(nav)) {
                            d = nullptr;
                            for (vrk::DataGrid* x : nav->linesGrids())
                                if (!d && x->isVisible() && x->isEnabled() && x->allowAddNew())
                                    d = x;
                            if (!d)
                                continue;
                        }
                    }
                    imaStavke = true;
                    const QString tabela = tabelaStavki(d);
                    // A row typed in the navigator's own list is a header
                    // itself: the list stands on it once it is written.
                    const bool zaglavljeSeKuca = vrk::gridsource::recordsetOf(d->model()) == nav->recordset();
                    const std::optional<QStringList> pre = redovi(tabela);
                    if (!pre) {
                        greske << gde + QStringLiteral(": tabela stavki se ne čita (") + tabela + u')';
                        break;
                    }
                    const bool slova = put == QLatin1String("slova");
                    QPointer<vrk::RecordNavigator> n(nav);
                    // The document the header stands on: its key (the first
                    // column where the window names none).
                    auto zaglavlje = [&n] {
                        vrk::ado::Recordset* rs = n ? n->recordset() : nullptr;
                        if (!rs || !rs->isOpen() || rs->bof() || rs->eof() || rs->fields().count() == 0)
                            return QString();
                        const QString k = n->keyColumn();
                        return (k.isEmpty() || !rs->field(k).isValid() ? rs->value(0) : rs->value(k)).toString();
                    };
                    const QString dokument = zaglavlje();
                    QToolButton* izlaz = nullptr;
                    if (put == QLatin1String("Novi"))
                        izlaz = dugme(nav, "cmdNovi");
                    else if (put == QLatin1String("drugi dokument"))
                        for (const char* b : {"cmdPrethodni", "cmdPrvi", "cmdSledeci", "cmdPoslednji"})
                            if (!izlaz)
                                izlaz = dugme(nav, b);
                    if ((put == QLatin1String("Novi") || put == QLatin1String("drugi dokument")) && !izlaz) {
                        // Not offered while the lines are open.
                        if (n && dugme(n, "cmdStavke") && n->formMode() == vrk::RecordNavigator::LinesMode)
                            klikDugmeta(dugme(n, "cmdStavke"));
                        break;
                    }
                    if (put == QLatin1String("Ctrl+F4") && !uProstoru)
                        break;
                    messages->clear();
                    const OtkucanaLinija linija = kucajLiniju(d, klasa, kod, slova ? QStringLiteral("abc") : kolicina);
                    if (!linija.otkucana) {
                        preskoceno << gde + QStringLiteral(" (nema ćelije)");
                        break;
                    }
                    if (!linija.greska.isEmpty()) {
                        greske << gde + QStringLiteral(": ") + linija.greska;
                        break;
                    }
                    poljeKucanja = linija.poljeBroja;
                    obidjene.insert(kljuc);
                    otkucano << oznaka + u' ' + put;
                    // Where the typing went, named when the line is missed.
                    const QString posleKucanja = [&] {
                        QWidget* f = QApplication::focusWidget();
                        QWidget* aktivan = QApplication::activeWindow();
                        auto ime = [](const QWidget* w) {
                            return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()
                                     : QStringLiteral("nista");
                        };
                        QString tekst;
                        if (auto* e = qobject_cast<QLineEdit*>(f))
                            tekst = QStringLiteral(" \"") + e->text() + u'"';
                        return QStringLiteral("fokus %1%2 u %3, aktivan %4, red %5/%6 kolona %7, %8")
                            .arg(ime(f), tekst, ime(f ? f->window() : nullptr), ime(aktivan))
                            .arg(d->currentRow()).arg(d->rowCount()).arg(d->currentColumn())
                            .arg(d->isEditing() ? QStringLiteral("u izmeni") : QStringLiteral("bez izmene"));
                    }();
                    if (slova) {
                        // Refused in its cell (a number's); then the number in its place.
                        const vrk::DataGridColumn* c = d ? d->column(d->currentColumn()) : nullptr;
                        vrk::ado::Recordset* rs = d ? vrk::gridsource::recordsetOf(d->model()) : nullptr;
                        const bool brojevna = c && rs && !c->dataField().isEmpty()
                                              && rs->field(c->dataField()).isValid()
                                              && !vrk::ado::isTextDataType(rs->field(c->dataField()).type());
                        const int redSlova = d->currentRow(), kolonaSlova = d->currentColumn();
                        tipka(Qt::Key_Down);
                        // Refused in words, or by the cell keeping its
                        // editor with the letters (the journal's amounts).
                        const bool rekao = !messages->shown().empty()
                                           || (d->isEditing() && d->currentRow() == redSlova
                                               && d->currentColumn() == kolonaSlova);
                        tipka(Qt::Key_A, Qt::ControlModifier);
                        prvidan::kucaj(kolicina);
                        if (!brojevna) {
                            // The cell after the code takes text here.
                            otkucano.removeLast();
                            break;
                        }
                        if (!rekao && d && d->hasPendingLine())
                            greske << gde + QStringLiteral(": slova u broju prihvaćena bez reči");
                    }
                    // A button that a line being typed takes away (the list's
                    // moves while a header is typed in it) is no way out: the
                    // line waits for one that is offered.
                    if (izlaz && !(izlaz->isVisible() && izlaz->isEnabled())) {
                        otkucano.removeLast();
                        preskoceno << gde + QStringLiteral(" (nije ponuđeno dok se kuca)");
                        break;
                    }
                    // What the window says from here on is about the way out.
                    const int rekaoPre = int(messages->shown().size());
                    if (vrk::app::StatusPanel* panel = vrk::app::statusPanel())
                        panel->setText(QString());
                    if (put == QLatin1String("Stavke") || (slova && saStavkama)) {
                        klikDugmeta(cmdStavke);
                    } else if (put == QLatin1String("Ctrl+S")) {
                        tipka(Qt::Key_S, Qt::ControlModifier);
                        // Where Ctrl+S is no write the line waits: the lines
                        // closed, or the window, write it.
                        if (n && saStavkama && n->formMode() == vrk::RecordNavigator::LinesMode && cmdStavke->isEnabled()
                            && zaglavlje() == dokument)
                            klikDugmeta(cmdStavke);
                        else if (n && !saStavkama && !nedovrseno(n).isEmpty() && forma)
                            (uProstoru ? forma->parentWidget() : forma.data())->close();
                        pusti();
                    } else if (put == QLatin1String("Ctrl+F4")) {
                        tipka(Qt::Key_F4, Qt::ControlModifier);
                    } else if (put == QLatin1String("zatvaranje") || slova) {
                        if (forma)
                            (uProstoru ? forma->parentWidget() : forma.data())->close();
                        pusti();
                    } else {
                        klikDugmeta(izlaz);
                    }
                    const std::optional<QStringList> posle = redovi(tabela);
                    QStringList novi;
                    for (const QString& r : posle.value_or(QStringList()))
                        if (!pre->contains(r))
                            novi << r;
                    const bool zadrzanPut = put == QLatin1String("Stavke") || put == QLatin1String("Ctrl+S") || slova;
                    if (zadrzanPut && !zaglavljeSeKuca && n && forma && forma->isVisible() && zaglavlje() != dokument)
                        greske << gde + QStringLiteral(": zaglavlje je sada drugog dokumenta (") + zaglavlje().left(80)
                                          + QStringLiteral(", a bilo je ") + dokument.left(80) + u')';
                    // What it said since the line was typed (a line merged
                    // into one already there asks at its code).
                    QStringList rekao;
                    for (const vrk::MessageRequest& m : messages->shown())
                        rekao << m.text;
                    (void)rekaoPre;
                    for (const QString& t : rekao)
                        if (t.contains(QLatin1String("više ne postoji")))
                            greske << gde + QStringLiteral(": ") + t;
                    const QString ceka = n && forma && forma->isVisible() ? nedovrseno(n) : QString();
                    // Stored: a new row with the typed number in the
                    // window's column for it, and its amount where the
                    // window works one out (a line the grid wrote at Enter,
                    // before it, is new as well).
                    const QString upisana = proveriUpisanu(tabela, novi, klasa, poljeKucanja, kolicina.toDouble());
                    // In a list typed as headers, what waits after "Novi" is
                    // the new header it began.
                    const bool novoZaglavlje = zaglavljeSeKuca && put == QLatin1String("Novi");
                    if (upisana.isEmpty() && (ceka.isEmpty() || novoZaglavlje))
                        break;
                    if (!rekao.isEmpty()) {
                        // Refused with its reason, waiting in its window or
                        // plainly dropped.
                        odbijeno << gde + QStringLiteral(": ") + rekao.last()
                                        + (ceka.isEmpty() ? QString() : QStringLiteral(" (čeka u ") + ceka + u')');
                        break;
                    }
                    greske << gde + QStringLiteral(": stavka nije upisana kako je otkucana u %1.%7 (%8; novih redova %2%3; %4) %5 "
                                                   "[posle kucanja: %6]")
                                        .arg(tabela).arg(novi.size())
                                        .arg(ceka.isEmpty() ? QString() : QStringLiteral(", čeka u ") + ceka,
                                             novi.join(u'/').left(200), rekao.join(u'|'), posleKucanja, poljeKucanja,
                                             upisana);
                    break;
                }
                if (forma && forma->isVisible()) {
                    for (vrk::DataGrid* d : forma->findChildren<vrk::DataGrid*>())
                        d->cancelEdit();
                    for (vrk::RecordNavigator* nav : forma->findChildren<vrk::RecordNavigator*>())
                        nav->setFormMode(vrk::RecordNavigator::BrowseMode);
                }
                messages->clear();
                if (!imaStavke && put != putevi.first())
                    break;
            }
        }
        zatvoriSve();
        qInfo("%s", qPrintable(QStringLiteral("otkucano: ") + otkucano.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("odbijeno: ") + odbijeno.join(QStringLiteral(", "))));
        qInfo("%s", qPrintable(QStringLiteral("preskoceno: ") + preskoceno.join(QStringLiteral(", "))));
        // Each on its own line: the message of a failed check is cut short.
        for (const QString& e : std::as_const(greske))
            qWarning("%s", qPrintable(e));
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        // The windows with lines the demo's menus reach, each with a line
        // typed and each way out taken that it offers.
        const QList<QPair<const char*, QStringList>> prozori{
            {"vrk::invoicing::frmFaktura mnuRobno_6", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::invoicing::frmFaktura mnuRobno_3", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::invoicing::frmFaktura mnuRobno_4", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::invoicing::frmFakturaUslugeEfi", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje"}},
            {"vrk::costing::frmKalkMp", {"Stavke", "Ctrl+S", "zatvaranje", "slova"}},
            {"vrk::goods::frmRobno", {"Stavke", "Ctrl+S", "zatvaranje", "slova"}},
            {"vrk::commercial::ponude::frmPonuda", {"Ctrl+S", "Ctrl+F4", "zatvaranje", "Novi", "drugi dokument", "slova"}},
            {"vrk::goods::frmPopis", {"Ctrl+S", "Ctrl+F4", "zatvaranje", "Novi", "drugi dokument", "slova"}},
            {"vrk::retail::frmKasa", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::production::frmRNalog", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::production::frmRNalogZbirni", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::assets::frmOSDok", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje"}},
            {"vrk::goods::frmOtpis", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::ledger::frmFin", {"Stavke", "Ctrl+S", "Ctrl+F4", "zatvaranje", "slova"}},
            {"vrk::goods::frmKomision", {"Ctrl+S", "Ctrl+F4", "zatvaranje", "Novi", "drugi dokument", "slova"}},
            {"vrk::master::frmAsortimanDobavljaca", {"Ctrl+S", "Ctrl+F4", "zatvaranje", "Novi"}},
        };
        for (const auto& [klasa, p] : prozori)
            for (const QString& put : p)
                QVERIFY2(otkucano.contains(QLatin1String(klasa) + u' ' + put), qPrintable(QLatin1String(klasa) + u' ' + put));
    }

    void everyMenuFormOpens()
    {
        frmMain* g = Module1::GlavnaForma();
        const QList<QAction*> akcije = prozorisastavkama::sveKomande(g);
        QVERIFY(akcije.size() > 20);
        static const QStringList preskoci = {
            // The end of work, the change of bookkeeping and the window list
            // are the window's own, not forms.
            QStringLiteral("mnuFileExit"), QStringLiteral("mnuExit"), QStringLiteral("mnuOpenDatabase"),
            QStringLiteral("mnuWindowCloseAll")};
        prozorisastavkama::ZatvaracModalnih zatvarac;
        QStringList greske, otvorene, nedostupno;
        QMdiArea* mdi = g->findChild<QMdiArea*>();
        for (QAction* a : akcije) {
            const QString ime = a->objectName();
            if (preskoci.contains(ime.section(u'_', 0, 0)) || ime.startsWith(QLatin1String("mnuExit"))
                || ime.startsWith(QLatin1String("mnuWindow")))
                continue;
            messages->clear();
            a->trigger();
            QCoreApplication::processEvents();
            for (const vrk::MessageRequest& m : messages->shown()) {
                if (jeGreska(m))
                    greske << ime + QStringLiteral(" (") + a->text() + QStringLiteral("): ") + m.text;
                if (m.text == vrk::app::porukaNedostupno())
                    nedostupno << ime + QStringLiteral(" (") + a->text() + u')';
                // A window refused for want of the demo's own data.
                if (m.text.startsWith(QLatin1String("Nemate definisan ni jedan objekat"))
                    || m.text.contains(QLatin1String("ne postoji u šifarniku objekata")))
                    greske << ime + QStringLiteral(" (") + a->text() + QStringLiteral("): ") + m.text;
            }
            bool otvorena = mdi && !mdi->subWindowList().isEmpty();
            for (QWidget* w : QApplication::topLevelWidgets())
                otvorena = otvorena || (w != g && w->isVisible() && !qobject_cast<QMenu*>(w));
            if (otvorena)
                otvorene << ime;
            messages->clear();
            if (mdi)
                mdi->closeAllSubWindows();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != g && w->isVisible() && !qobject_cast<QMenu*>(w))
                    w->close();
            QCoreApplication::processEvents();
        }
        QVERIFY2(greske.isEmpty(), qPrintable(greske.join(u'\n')));
        // No item of the demo's menus answers that it is not in this version.
        QVERIFY2(nedostupno.isEmpty(), qPrintable(nedostupno.join(u'\n')));
        // The document forms of the goods menu open on the demo's types.
        for (const char* ime : {"mnuRobno_0", "mnuRobDok_0", "mnuRobD_0"})
            QVERIFY2(otvorene.contains(QLatin1String(ime)), ime);
    }
};

VRK_TEST_MAIN(TestDemo)
#include "tst_demo.moc"
