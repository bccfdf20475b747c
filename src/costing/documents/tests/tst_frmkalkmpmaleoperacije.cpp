// The editor's small operations and its routine operations, headless on both
// databases: the dialogs' offers, the parameters a routine receives in
// order, the answers to a missing or failing routine, the reclassification
// from a bill of materials, prices into the price list, the control of
// unposted costings, the size of the items grid and the import button.
#include "testsupport/TestMain.h"
#include "../../tests/KalkulacijaFixture.h"

#include "core/launch/RunControls.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "core/settings/Opcije.h"
#include "costing/documents/frmKalkMp.h"
#include "costing/engine/ProcedureKalkulacija.h"
#include "master/partners/Partner.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/ado/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/shell/DetachedProcess.h"
#include "reports/engine/Document.h"
#include "reports/window/frmIzvestaji.h"
#include "reports/window/frmPrint.h"
#include "testsupport/StatusPanelZaTest.h"
#include "ui/dialogs/frmDialog.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>
#include <QtCore/QFileDevice>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

using namespace vrk;
using costing::frmKalkMp;

// The composition picker's stand-in: confirmed or not, with the composite's
// quantity and price and the component rows.
class BiracSastava : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bOk MEMBER bOk)
    Q_PROPERTY(QVariant curKolicina MEMBER curKolicina)
    Q_PROPERTY(QVariant curNabCena MEMBER curNabCena)
    Q_PROPERTY(QVariantList rsSastav MEMBER rsSastav)
public:
    bool bOk = false;
    QVariant curKolicina, curNabCena;
    QVariantList rsSastav;
};

namespace {

// What the answered dialog showed, filled in by odgovori() from inside a timer. The record must
// therefore live until the operation that opens the dialog has returned.
struct Dijalog
{
    // The texts as offered, in field order, taken before anything is typed. They are appended, so
    // use a fresh record for a second dialog.
    QStringList vrednosti;
    QString naslov;
    // True when the dialog was still visible after its button was clicked, that is, when it
    // refused the values.
    bool ostao = false;
};
// Answers the next parameter dialog: the fields given (null: as offered),
// then OK or Cancel; what it offered is kept.
void odgovori(Dijalog* zapis, const QStringList& polja, bool ok = true)
{
    // The zero timer fires in the next event loop, which is the dialog's own loop when it runs
    // modally. So odgovori() has to be called before the operation that opens the dialog;
    // afterwards the test would already be blocked in it.
    QTimer::singleShot(0, [zapis, polja, ok] {
        frmDialog* d = nullptr;
        // Hidden dialogs may still be among the top-level widgets, so only a visible one is
        // accepted. With none on screen the answer is dropped without failing; the test then
        // notices it through what it expected the dialog to cause.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* x = qobject_cast<frmDialog*>(w); x && x->isVisible())
                d = x;
        if (!d)
            return;
        // The offer is read before the typing loop below, otherwise the record would hold the
        // test's own values in place of the editor's.
        if (zapis) {
            zapis->naslov = d->windowTitle();
            // Fields are looked up as Text1_0, Text1_1 and so on until a name is missing, so a gap
            // in the numbering would cut the record short.
            for (int i = 0; auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)); ++i)
                zapis->vrednosti << e->text();
        }
        // Null and empty mean different things here: QString() leaves the offer alone, while
        // QStringLiteral("") clears the field. The list may be shorter than the dialog, and the
        // remaining fields keep their offers; {} accepts the whole dialog as it is.
        for (int i = 0; i < polja.size(); ++i)
            if (!polja[i].isNull())
                if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)))
                    e->setText(polja[i]);
        // click() runs the button's handlers before it returns, so the visibility check that
        // follows already sees whether the dialog accepted its values.
        d->findChild<QPushButton*>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"))->click();
        // A dialog that refused its values is left with Cancel.
        if (d->isVisible()) {
            if (zapis)
                zapis->ostao = true;
            // Without this second click a refusing modal dialog would stay in its loop and the
            // test would hang instead of reporting.
            d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        }
    });
}

// One parameter as a routine received it: name, type, size and value.
QString opis(const ado::Parameter& p)
{
    // A null is written bare and a value in quotes, so null, "" and " " stay distinguishable in
    // the expected texts: @DokumentSt 200(10)=null is a missing number, @Objekat 202(6)=" " a
    // single blank. The value is also the last one substituted below, so a percent sign in it is
    // left alone.
    const QString v = p.value.isNull() ? QStringLiteral("null") : QLatin1Char('"') + p.value.toString() + QLatin1Char('"');
    return QStringLiteral("%1 %2(%3)=%4").arg(p.name).arg(p.type).arg(p.size).arg(v);
}

} // namespace

// Each test works on a fixture made anew by init() and is repeated for the database dialects. The
// doubles registered there write into the lists below instead of opening forms or starting
// programs, and the tests compare those lists as text. Application-wide state is set in init();
// whatever else a test registers must be named in cleanup(), because the handlers capture this
// object or a test's locals.
class TstFrmKalkMpMaleOperacije : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::KalkulacijaFixture> f;
    // Installed as the application's status panel during a test; messages that go to the status
    // bar rather than to a box are read from its tekst.
    test::StatusPanelZaTest m_status;
    // Guarded pointers, because a test may delete its editor itself, as pricesIntoThePriceList()
    // does; cleanup() then finds null and deletes nothing twice.
    QList<QPointer<frmKalkMp>> m_forme;
    // The parameters each routine received, in order.
    QMap<QString, QStringList> m_pozivi;
    // One text per form opened through the registry, such as "frmAmbal0(obj) modal", in order of
    // opening.
    QStringList m_forme_otvorene;
    // The program starts that were requested. They are recorded here and not carried out.
    QList<shell::DetachedRequest> m_pokrenuto;

    // Opens the editor on a costing given by movement type and document number; by default that is
    // retail costing K-1 of type 105. Returns null when Prikaz() refuses, so callers check the
    // result first. The window is listed before Prikaz() runs, which lets cleanup() delete it even
    // after a refusal.
    frmKalkMp* otvori(qint32 tip = 105, const QString& broj = QStringLiteral("K-1"))
    {
        auto* w = new frmKalkMp;
        m_forme << w;
        qint32 t = tip, p = 0;
        QString b = broj;
        if (!w->Prikaz(t, b, p))
            return nullptr;
        return w;
    }
    // A routine that notes what it got and answers as told.
    void beleziRutinu(const QString& ime, std::function<bool(ado::ProcedureCall&)> odgovor = {})
    {
        // The call is noted before the answer is worked out, so a routine told to fail is recorded
        // as well. Without an answer function it succeeds and changes nothing. Registering also
        // makes the routine exist for the editor, so tests of a missing routine run that part
        // first. The handler keeps this object's pointer: a new name must be added to the removal
        // list in cleanup().
        ado::ProcedureRegistry::add(ime, [this, ime, odgovor](ado::ProcedureCall& c) {
            QStringList p;
            for (const ado::Parameter& x : c.parameters)
                p << opis(x);
            // One entry per call, with the parameters joined in the order received, so a changed
            // order fails the comparison just as a changed value does.
            m_pozivi[ime] << p.join(QStringLiteral("; "));
            return odgovor ? odgovor(c) : true;
        });
    }
    // The next report's output dialog is answered with "Ekran".
    QPointer<QTimer> m_ekran;
    // Has to be armed before the operation, like odgovori(). It polls instead of firing once
    // because the output dialog comes after the parameter dialog: a single zero timer would run
    // out while the first dialog is still open.
    void naEkran()
    {
        // A poller left from an earlier report is removed first, so two of them cannot click on
        // the same dialog.
        delete m_ekran.data();
        m_ekran = new QTimer;
        m_ekran->setInterval(5);
        QTimer* t = m_ekran;
        QObject::connect(t, &QTimer::timeout, [t] {
            if (auto* d = qobject_cast<reports::frmPrint*>(QApplication::activeModalWidget())) {
                // Stopped before the click, since the click may run events of its own and a
                // further tick would press the button again.
                t->stop();
                d->findChild<QPushButton*>(QStringLiteral("cmdStampa_1"))->click();
            }
        });
        t->start();
    }
    // The report windows opened so far, oldest first; each is closed by cleanup().
    static QList<reports::frmIzvestaji*> izvestaji()
    {
        QList<reports::frmIzvestaji*> l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<reports::frmIzvestaji*>(w))
                l << r;
        return l;
    }
    // Every text a report window drew, joined.
    static QString nacrtano(reports::frmIzvestaji* w)
    {
        // A missing window or document gives an empty text, so a contains() check fails instead of
        // crashing. The joining bar lets a test look for a whole item: "|K-3|" matches an item
        // that is exactly K-3 with neighbours on both sides, not a longer text containing it.
        QStringList t;
        if (w && w->document())
            for (const reports::Page& p : w->document()->pages)
                for (const reports::PageItem& i : p.items)
                    t << i.text;
        return t.join(u'|');
    }
    // The rows a report window was handed, one text per row of the columns named.
    static QStringList redoviIzvestaja(reports::frmIzvestaji* w, const QStringList& kolone)
    {
        // Reads the recordset found among the window's children. Without an open one the answer is
        // a single "?", which cannot be confused with a report that has no rows. The walk leaves
        // the recordset at its end.
        QStringList out;
        auto* rs = w ? w->findChild<ado::Recordset*>() : nullptr;
        if (!rs || !rs->isOpen())
            return {QStringLiteral("?")};
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList v;
            for (const QString& k : kolone) {
                const QVariant x = rs->value(k);
                // Numbers and amounts go through one formatting, so 5.00 reads "5" and 1.5 reads
                // "1.5" whether the column holds a double or Money.
                v << (x.typeId() == QMetaType::Double || x.canConvert<Money>() ? QString::number(MojModul::NzBroj(x))
                                                                                : x.toString());
            }
            out << v.join(u'|');
        }
        return out;
    }
    // The result of a query as one text: columns parted by a bar, rows by a semicolon, NULL as
    // "null". No rows give an empty text.
    QString redovi(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q;
        // A failed query returns "? " and the database's message, so the comparison fails and
        // shows the reason instead of looking like an empty result.
        if (!f->con().select(q, sql, params))
            return QStringLiteral("? ") + f->con().lastErrorText();
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant x = q.value(i);
                // Numbers compare by value whatever type the driver gives.
                const bool broj = x.typeId() == QMetaType::Double
                                  || (x.toString().contains(u'.') && x.toString().toDouble() != 0);
                // "12.1000" and 12.1 both become "12.1". Text without a dot stays as it is, so an
                // item code such as 000200 keeps its zeros. QString::number() gives six
                // significant digits, which is enough for the amounts used here.
                v << (x.isNull() ? QStringLiteral("null") : broj ? QString::number(x.toDouble()) : x.toString());
            }
            out << v.join(u'|');
        }
        return out.join(u';');
    }

private slots:
    // Global data rows: Qt Test repeats the whole set of tests for each of them, and init() reads
    // the current one as "dialect".
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::KalkulacijaFixture>();
        if (!f->open(dialect)) {
            // The fixture that could not be opened is dropped before the skip, so none stays
            // behind from a case that did not run.
            f.reset();
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
        }
        QVERIFY(f->pripremi());
        QVERIFY(f->radnaKalkulacija());
        // Types 125 and 114 are the ones the wholesale and reclassification tests open their
        // editors with; type 105, the default of otvori(), is not added here.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (125, "
                                          "'Kalkulacija VP', 20, 'U', 1, 0, 0, 0, 0, 6)"),
                           QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (114, "
                                          "'Reklasacija MP', 20, 'U', 1, 1, 0, 0, 0, 6)")}));
        // The year agrees with the 2025 dates of the costings below, and the default location 02
        // is the shop the retail tests work in. These settings are application-wide and are
        // written again before each test.
        app::appState().Godina = QStringLiteral("2025");
        app::konfiguracija().PodrazumevaniObjekat = QStringLiteral("02");
        app::konfiguracija().DuzinaPartner = 4;
        // Tests run as superuser with no rights check installed. A test about rights has to change
        // both, as the end of pricesIntoThePriceList() does.
        app::prava().PravoSuperuser = true;
        app::postaviProveruPrava({});
        app::statusPanel() = &m_status;
        m_status = test::StatusPanelZaTest{};
        // The shared partner object is released both here and in cleanup(), so none carries over
        // from one test's database to the next.
        master::oslobodiCPartner();
        m_pozivi.clear();
        m_forme_otvorene.clear();
        m_pokrenuto.clear();
        for (const char* ime : {"frmRobno", "frmEtiketeVRK.Prikaz", "frmAmbal0", "frmKalkWizard.Prikaz", "frmKalkBarkod"}) {
            const QString n = QLatin1String(ime);
            app::registrujFormu(n, [this, n](const QVariantList& a, bool modalno) {
                QStringList v;
                // An object argument is written as "obj", since its address differs from run to
                // run. An argument with no text leaves an empty place, as in frmRobno(227,2,,44),
                // so the positions of the others can still be checked.
                for (const QVariant& x : a)
                    v << (x.value<QObject*>() ? QStringLiteral("obj") : x.toString());
                m_forme_otvorene << n + u'(' + v.join(u',') + u')' + (modalno ? QStringLiteral(" modal") : QString());
                return app::Ishod::ok();
            });
        }
        // Answers true, as if the program had started, so the editor goes on along its success
        // path while nothing is launched.
        shell::setDetachedRequestStarter([this](const shell::DetachedRequest& r) {
            m_pokrenuto << r;
            return true;
        });
    }
    void cleanup()
    {
        delete m_ekran.data();
        // Report windows and editors are destroyed while the fixture still exists, because their
        // recordsets work on its connection; that is why f.reset() comes last.
        qDeleteAll(izvestaji());
        for (const QPointer<frmKalkMp>& w : m_forme)
            delete w.data();
        m_forme.clear();
        // frmReklasacijaSastav is registered by a single test, with an opener that refers to that
        // test's locals. It must be gone before another test could open it.
        for (const char* ime : {"frmRobno", "frmEtiketeVRK.Prikaz", "frmAmbal0", "frmKalkWizard.Prikaz",
                                "frmReklasacijaSastav", "frmKalkBarkod"})
            app::odjaviFormu(QLatin1String(ime));
        // These names cover both the recorders and the real routines the tests replace. A leftover
        // handler would make "the routine does not exist" untestable in the next test, and could
        // refer to variables that are gone.
        for (const char* ime : {"KalkIzCarinskog", "PresaleNajavaKalk", "UtrosakPoKalk", "KreirajKalkRekl",
                                "KalkMPizKalk"})
            ado::ProcedureRegistry::remove(QLatin1String(ime));
        shell::setDetachedRequestStarter({});
        app::opcije() = app::Opcije{};
        master::oslobodiCPartner();
        app::statusPanel() = nullptr;
        app::prava() = app::PravaKorisnika{};
        f.reset();
    }

    // The transfer asks for confirmation, then shows five fields, and hands four values to the
    // routine: the fifth field, "D" or "N", is not among the parameters.
    void customsTransferOffersAndParameters()
    {
        // With the number set to 15 the derived offers are easy to read: 15- for the storno and
        // 15+ for the new document.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Dokument = '15' WHERE Broj = 1")}));
        frmKalkMp* w = otvori(105, QStringLiteral("15"));
        QVERIFY(w);
        beleziRutinu(QStringLiteral("KalkIzCarinskog"));
        beleziRutinu(QStringLiteral("PresaleNajavaKalk"));
        Dijalog d;
        f->messages.answer(MsgYes);
        odgovori(&d, {QString(), QString(), QString(), QString(), QString()});
        w->PrenosSaCarinskog();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Prenos Dokumenta na magacin sa carinskog magacina"));
        QCOMPARE(d.naslov, QStringLiteral("Prenos Dokumenta na magacin sa carinskog magacina"));
        QCOMPARE(d.vrednosti, (QStringList{"15", "15-", "1001", "15+", "D"}));
        // @Broj is the costing's key, 1, and not the document number 15 shown in the first field;
        // that number is not passed on.
        QCOMPARE(m_pozivi.value(QStringLiteral("KalkIzCarinskog")),
                 QStringList{QStringLiteral("@Broj 3(0)=\"1\"; @DokumentSt 200(10)=\"15-\"; @Dokument 200(10)=\"15+\"; "
                                            "@Obj 200(6)=\"1001\"")});
        // The routine made nothing the list could find: no pre-advice.
        QVERIFY(!m_pozivi.contains(QStringLiteral("PresaleNajavaKalk")));

        // An empty storno number reaches the routine as null.
        odgovori(nullptr, {QString(), QStringLiteral(""), QString(), QString(), QStringLiteral("N")});
        f->messages.answer(MsgYes);
        w->PrenosSaCarinskog();
        QCOMPARE(m_pozivi.value(QStringLiteral("KalkIzCarinskog")).last(),
                 QStringLiteral("@Broj 3(0)=\"1\"; @DokumentSt 200(10)=null; @Dokument 200(10)=\"15+\"; @Obj 200(6)=\"1001\""));
        // No and Cancel call nothing.
        f->messages.answer(MsgNo);
        w->PrenosSaCarinskog();
        f->messages.answer(MsgYes);
        odgovori(nullptr, {}, false);
        w->PrenosSaCarinskog();
        // Two calls, one from each of the two confirmed runs; the refused question and the
        // cancelled dialog added none.
        QCOMPARE(m_pozivi.value(QStringLiteral("KalkIzCarinskog")).size(), 2);
    }

    // The same operation with the real transfer routine, followed through to the editor: it must
    // move to the new input and send that input's key to the pre-advice.
    void customsTransferRoutineOpensTheInput()
    {
        // A line in braces begins with quantity and invoice price, and its sixth value is the item
        // number, item 1 where it is left out. So this is 4 of item 1 at 10 and 6 of item 2 at
        // 1.5.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{4, 10, 0, 0, 12}, {6, 1.5, 0, 0, 2, 2}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = '15' WHERE Broj = 3")}));
        costing::registrujProcedureKalkulacija();
        // Registered after the real routines, so this recorder is the one in effect for the
        // pre-advice and the transfer itself stays real.
        beleziRutinu(QStringLiteral("PresaleNajavaKalk"));
        frmKalkMp* w = otvori(125, QStringLiteral("15"));
        QVERIFY(w);
        f->messages.answer(MsgYes);
        // The input stays in this editor's location so that its list shows it.
        odgovori(nullptr, {QString(), QString(), QStringLiteral("01")});
        w->PrenosSaCarinskog();
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("15+"));
        // The key is looked up by document number, because the routine assigns it; the test relies
        // on no fixed value.
        QCOMPARE(w->lBroj, MojModul::NzCeo(f->con().scalar(QStringLiteral("SELECT Broj FROM Kalk0 WHERE Dokument = '15+'"))));
        QCOMPARE(m_pozivi.value(QStringLiteral("PresaleNajavaKalk")),
                 QStringList{QStringLiteral("@Broj 3(0)=\"%1\"").arg(w->lBroj)});
        // The original stays as it was, and the storno and the new input are added beside it.
        QCOMPARE(redovi(QStringLiteral("SELECT Dokument, Objekat FROM Kalk0 ORDER BY Broj")),
                 QStringLiteral("15|01;15-|01;15+|01"));
        // The same numbers again: refused, reported, nothing new.
        f->messages.answer(MsgYes);
        // The editor now stands on 15+, so its offers would start from that number. Both numbers
        // are typed to collide with the documents made by the first run.
        odgovori(nullptr, {QString(), QStringLiteral("15-"), QStringLiteral("01"), QStringLiteral("15+")});
        w->PrenosSaCarinskog();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Procedura: KalkIzCarinskog")));
        // Still the three documents from the first run: the refused transfer left neither a storno
        // nor an input behind.
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Kalk0")), QStringLiteral("3"));
    }

    // A double plays the routine here, so the offers, the parameters and the opening of the output
    // can be checked apart from how the output is made. The real routine is covered by
    // consumptionRoutineOpensTheOutput().
    void consumptionOffersAndOpensTheOutput()
    {
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Dokument = '15' WHERE Broj = 1")}));
        frmKalkMp* w = otvori(105, QStringLiteral("15"));
        QVERIFY(w);
        // Without the routine: its message, nothing asked.
        odgovori(nullptr, {});
        w->UtrosakPoKalkulaciji();
        QCOMPARE(f->messages.last().text, QStringLiteral("Ne postoji procedura: UtrosakPoKalk"));
        QCOMPARE(f->messages.last().style & MsgCritical, int(MsgCritical));
        // The double writes a document under the number it was given, with the key 44. The editor
        // is not told that key; it has to find it by itself, which the expected
        // frmRobno(227,2,,44) proves.
        beleziRutinu(QStringLiteral("UtrosakPoKalk"), [](ado::ProcedureCall& c) {
            return c.connection.execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) "
                                                       "VALUES (44, 227, ?, '2025-03-10', '02')"),
                                        {c.value(QStringLiteral("@DokumentUtr"))});
        });
        Dijalog d;
        odgovori(&d, {});
        w->UtrosakPoKalkulaciji();
        QCOMPARE(d.naslov, QStringLiteral("Utrošak po ulaznom dokumentu"));
        // The output's number is offered as "UT" before the costing's own: 15 gives UT15.
        QCOMPARE(d.vrednosti, (QStringList{"15", "UT15", "101", "D", "N"}));
        QCOMPARE(m_pozivi.value(QStringLiteral("UtrosakPoKalk")),
                 QStringList{QStringLiteral("@Broj 3(0)=\"1\"; @DokumentUtr 200(20)=\"UT15\"; @Obj 200(6)=\"101\"; "
                                            "@KnjiziFin 200(1)=\"D\"; @UlazUMag 200(1)=\"N\"")});
        QCOMPARE(m_forme_otvorene, QStringList{QStringLiteral("frmRobno(227,2,,44)")});
        // A routine's failure is reported under its tag; nothing opens.
        ado::ProcedureRegistry::add(QStringLiteral("UtrosakPoKalk"), [](ado::ProcedureCall& c) {
            // The failure needs both parts: an error put on the connection, for the report to have
            // something to tell, and false as the answer.
            c.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("nema robe")));
            return false;
        });
        odgovori(nullptr, {});
        w->UtrosakPoKalkulaciji();
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Procedura: UtrosakPoKalk")));
        QCOMPARE(m_forme_otvorene.size(), 1);
    }

    // Unlike the consumption, a missing routine is not announced by a message of its own here: the
    // call fails and goes through the error report, which names the routine. Once it exists, the
    // same steps end with the success message.
    void preAdviceWithoutRoutine()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        f->messages.answer(MsgYes);
        w->NapraviNajavu();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Procedura: PresaleNajavaKalk")));
        beleziRutinu(QStringLiteral("PresaleNajavaKalk"));
        f->messages.answer(MsgYes);
        w->NapraviNajavu();
        QCOMPARE(f->messages.last().text, QStringLiteral("Uspešno napravljena najava po ovoj kalkulaciji"));
    }

    void salesReclassification()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        // A day that is no date is refused by the dialog itself: nothing
        // is called, nothing said.
        Dijalog d;
        // "x" goes into the first field, the day. The dialog stays open, so odgovori() notes it in
        // ostao and leaves with Cancel.
        odgovori(&d, {QStringLiteral("x")});
        w->Reklasacija();
        QVERIFY(d.ostao);
        QCOMPARE(d.naslov, QStringLiteral("Reklasacija prodaje"));
        QCOMPARE(d.vrednosti.value(3), QStringLiteral("0"));
        QCOMPARE(f->messages.shown().size(), 0);
        // No routine.
        odgovori(nullptr, {});
        w->Reklasacija();
        QCOMPARE(f->messages.last().text, QStringLiteral("Ne postoji procedura: KreirajKalkRekl"));
        // The routine's answers: no rows, a negative number, a costing.
        int odgovor = 0;
        // The answer is captured by reference, so the test changes it between runs without
        // registering the routine again.
        beleziRutinu(QStringLiteral("KreirajKalkRekl"), [&odgovor](ado::ProcedureCall& c) {
            if (odgovor == 0)
                return c.select(QStringLiteral("SELECT 1 WHERE 1 = 0"));
            // The cast gives the bare parameter a definite integer type, so the column comes back
            // as a number on both databases.
            return c.select(QStringLiteral("SELECT CAST(? AS INTEGER)"), {odgovor});
        });
        // The fields are day, location, starting day and category. The cleared location reaches
        // the routine as a single blank, and the dates typed as 10.03.2025 arrive as 2025-03-10.
        odgovori(nullptr, {QStringLiteral("10.03.2025"), QStringLiteral(""), QStringLiteral("09.03.2025"), QString()});
        w->Reklasacija();
        QCOMPARE(m_pozivi.value(QStringLiteral("KreirajKalkRekl")).last(),
                 QStringLiteral("@Objekat 202(6)=\" \"; @Datum 7(0)=\"2025-03-10\"; @DatumOd 7(0)=\"2025-03-09\"; "
                                "@Kateg 3(0)=\"0\""));
        QCOMPARE(f->messages.last().text, QStringLiteral("Nema reklasacije za izabrani datum"));
        odgovor = -1;
        odgovori(nullptr, {});
        w->Reklasacija();
        QCOMPARE(f->messages.last().text, QStringLiteral("Neisprava reklasacija"));
        odgovor = 2;
        // The routine will answer 2, so a costing with that key must exist. It is made as number 3
        // and then given the key 2; its document number does not follow, so reaching lBroj 2 shows
        // that the editor went by the key.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 3, 105, QDate(2025, 3, 10), QStringLiteral("02"), {}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Broj = 2 WHERE Broj = 3")}));
        // Success is silent: the editor just moves to the costing, and the count of messages must
        // stay as it is now.
        const int pre = f->messages.shown().size();
        odgovori(nullptr, {});
        w->Reklasacija();
        QCOMPARE(f->messages.shown().size(), pre);
        QCOMPARE(w->lBroj, 2);
        // A category that is no number is reported; the routine is not run.
        const int poziva = m_pozivi.value(QStringLiteral("KreirajKalkRekl")).size();
        odgovori(nullptr, {QString(), QString(), QString(), QStringLiteral("abc")});
        w->Reklasacija();
        QCOMPARE(m_pozivi.value(QStringLiteral("KreirajKalkRekl")).size(), poziva);
        QCOMPARE(f->izvestajaOGresci(), 1);
    }

    void reclassificationFromABillOfMaterials()
    {
        // Costing 5 is a reclassification without lines, which the operation requires. The price
        // list is built to take both branches for a component: item 3 has a price, item 2 has one
        // that is 0.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena) VALUES "
                                          "(3, '000300', 'Kutija', 'KOM', 'P1', 4)"),
                           QStringLiteral("INSERT INTO KalkMP0 (Broj, Promena, Dokument, Datum, Objekat, U_Objekat, "
                                          "IznosZtr) VALUES (5, 114, 'R-1', '2025-03-10', '02', '01', 0)"),
                           // The shop's price list has item 3 at 25 and item 2 at 0.
                           QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C2', 'x', 0, 0)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C2', 3, 25)"),
                           QStringLiteral("INSERT INTO Cenovnik (CenovnikID, Sifra, Cena) VALUES ('C2', 2, 0)"),
                           QStringLiteral("UPDATE Objekat SET CenovnikID = 'C2' WHERE Objekat = '02'")}));
        frmKalkMp* w = otvori(114, QStringLiteral("R-1"));
        QVERIFY(w);
        QCOMPARE(w->lBroj, 5);
        // Item 2 comes twice, the first time with quantity 0. That row must not become a line:
        // three lines are expected in all, and item 2 appears once, with quantity 3 at 10.
        QVariantList delovi = {QVariantMap{{"Sifra", 2}, {"Kolicina", 0}, {"NabCena", 5}},
                               QVariantMap{{"Sifra", 2}, {"Kolicina", 3}, {"NabCena", 10}},
                               QVariantMap{{"Sifra", 3}, {"Kolicina", 1}, {"NabCena", 20}}};
        // The composite (item 1) is the item the picker leaves in the cache.
        QVariantList pitan;
        app::registrujFormu(QStringLiteral("frmReklasacijaSastav"), [&](const QVariantList& a, bool) {
            pitan = a;
            // The editor does not get the composite from the returned object but from this shared
            // item, so the double must set it before it returns.
            master::cArtikal()->setSifra(1);
            auto* b = new BiracSastava;
            b->bOk = true;
            b->curKolicina = 2;
            b->curNabCena = 50;
            b->rsSastav = delovi;
            app::Ishod i;
            i.forma = b;
            return i;
        });
        w->ReklasacijaIzSastavnice();
        // The picker is opened with the costing's key, 5, and false.
        QCOMPARE(pitan, (QVariantList{5, false}));
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, FakCena FROM KalkMP WHERE Broj = 5 ORDER BY "
                                       "RedBroj")),
                 QStringLiteral("1|1|-2|50;2|2|3|10;3|3|1|20"));
        // The composite at its own price; a component at its list price, or
        // at the picker's price where the list has none or 0.
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Cena FROM KalkMP WHERE Broj = 5 ORDER BY RedBroj")),
                 QStringLiteral("1|50;2|10;3|25"));
        // The lines must also be visible at once, in the open recordset and in the grid, not
        // merely stored in the table.
        QCOMPARE(w->rs1->recordCount(), 3);
        QVERIFY(w->grdStavke->model());
        QCOMPARE(w->grdStavke->model()->rowCount(), 3);
        // A costing with lines is refused.
        w->ReklasacijaIzSastavnice();
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("Moguće je raditi novu reklasaciju samo za novi dokument koji nema unete stavke"));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 5")), QStringLiteral("3"));
    }

    // Copies the costing's selling prices into the price list of its location, after two
    // questions. The run is taken through a location without a list, a refusal, a first copy, a
    // repeat and a user without the right.
    void pricesIntoThePriceList()
    {
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Cenovnici (CenovnikID, Opis, Osnovni, SaPdv) VALUES ('C1', 'x', 0, "
                                          "1)")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("01"), {{4, 10, 0, 0, 10}}));
        // List C1 holds prices with tax, so the line's price of 10 at a rate of 21 has to arrive
        // as 10 * 1.21 = 12.1.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk SET Stopa = 21")}));
        app::postaviProveruPrava([](const QString& kljuc, int nivo) { return kljuc == "CeneVP" && nivo == 4; });
        frmKalkMp* w = otvori(125, QStringLiteral("K-3"));
        QVERIFY(w);
        w->PrepisCenaUCenovnik();
        QCOMPARE(f->messages.last().text, QStringLiteral("Ovaj objekat nema cenovnik"));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Objekat SET CenovnikID = 'C1' WHERE Objekat = '01'")}));
        // The location has just been given its list, so a fresh editor is opened and the result
        // does not depend on what the first one had already read. The deleted window's entry in
        // m_forme becomes null.
        delete w;
        w = otvori(125, QStringLiteral("K-3"));
        QVERIFY(w);
        // No to the second question: nothing written.
        f->messages.answer(MsgYes);
        // Answers are queued and used in the order given: Yes goes to the first question, No to
        // the second.
        f->messages.answer(MsgNo);
        w->PrepisCenaUCenovnik();
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Cenovnik")), QStringLiteral("0"));
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        w->PrepisCenaUCenovnik();
        QCOMPARE(f->messages.last().text, QStringLiteral("Završen prepis cena u cenovnik - Izmenjenih Cena: 0 Novih Cena: 1"));
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Cena FROM Cenovnik")), QStringLiteral("1|12.1"));
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        w->PrepisCenaUCenovnik();
        // The list already has 12.1 for item 1, so the repeat finds neither a new nor a changed
        // price and both counts are 0.
        QCOMPARE(f->messages.last().text, QStringLiteral("Završen prepis cena u cenovnik - Izmenjenih Cena: 0 Novih Cena: 0"));
        // Without the right.
        app::prava().PravoSuperuser = false;
        app::postaviProveruPrava([](const QString&, int) { return false; });
        w->PrepisCenaUCenovnik();
        QCOMPARE(f->messages.last().text, QStringLiteral("Nemate pravo za upis u cenovnik"));
    }

    void controlFilter()
    {
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 3, 105, QDate(2025, 3, 10), QStringLiteral("02"), {{1, 1, 0, 0, 2}}));
        // K-1's line gets a posting key and K-3's gets 0, so the filter has one costing to hide
        // and one to keep.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP SET Protokol = 5"),
                           QStringLiteral("UPDATE KalkMP SET Protokol = 0 WHERE Broj = 3")}));
        frmKalkMp* w = otvori();
        QVERIFY(w);
        QCOMPARE(w->rs0->recordCount(), 2);
        // Cancel changes nothing.
        const QString naslov = w->windowTitle();
        f->messages.answer(MsgCancel);
        w->KontrolaKalk();
        QCOMPARE(w->windowTitle(), naslov);
        // The box carries its own captions: Yes stands for the filter and No for the report, which
        // is how the answers in this test and the next are to be read.
        QCOMPARE(f->messages.last().captions, QStringLiteral("Filter;Izveštaj"));
        QCOMPARE(f->messages.last().title, QStringLiteral("Kontrola kalkulacija"));
        // A header being edited keeps the list.
        w->rs0->setValue(QStringLiteral("Opis"), QStringLiteral("x"));
        f->messages.answer(MsgYes);
        w->KontrolaKalk();
        QCOMPARE(w->rs0->recordCount(), 2);
        QCOMPARE(w->windowTitle(), naslov);
        // The unsaved change is taken back, otherwise the next run would be held off by it again.
        w->rs0->cancelUpdate();
        // With the list tab shown, its grid follows the narrowed list.
        w->tbsOpcije_Click(0);
        QVERIFY(w->grid->model());
        f->messages.answer(MsgYes);
        w->KontrolaKalk();
        QVERIFY(w->grid->model());
        // Two costings became one; the grid has to show the narrowed list and not the model it had
        // before.
        QCOMPARE(w->grid->model()->rowCount(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Kalkulacije koje nisu proknjizene ili su sa greskom"));
        QCOMPARE(w->rs0->recordCount(), 1);
        QCOMPARE(MojModul::NzTekst(w->rs0->value(QStringLiteral("Dokument"))), QStringLiteral("K-3"));
    }

    void controlReportOfWholesale()
    {
        // The books the report compares with are created here; the end of the test drops one of
        // them to provoke the failure.
        QVERIFY(f->napravi({QStringLiteral("Promet"), QStringLiteral("TrgKnjiga"), QStringLiteral("ura")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("01"), {{4, 10, 0, 0, 10}}));
        frmKalkMp* w = otvori(125, QStringLiteral("K-3"));
        QVERIFY(w);
        // The wholesale editor asks for the control of wholesale costings;
        // a cancelled dialog ends it.
        Dijalog d;
        // No chooses the report. The parameter dialog that follows is then left with Cancel.
        f->messages.answer(MsgNo);
        odgovori(&d, {}, false);
        w->KontrolaKalk();
        QCOMPARE(d.naslov, QStringLiteral("Kontrola knjiženja kalkulacija"));
        // The location is offered as six blanks, and the period starts on the first of January of
        // the current year. The later runs type the 2025 dates, so they do not depend on the day
        // the test is run.
        QCOMPARE(d.vrednosti.value(0), QStringLiteral("      "));
        QCOMPARE(d.vrednosti.value(1), QDate(QDate::currentDate().year(), 1, 1).toString(QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(izvestaji().size(), 0);
        // Posted wholesale K-3 is in no book; the posted retail K-1 is not
        // looked at by a wholesale editor.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Knjizeno = 1, Protokol = 33, TipkPDV = 0"),
                           QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1, Protokol = 11")}));
        f->messages.answer(MsgNo);
        odgovori(nullptr, {QString(), QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025")});
        // Two helpers wait for two dialogs: the timer from odgovori() answers the parameters
        // first, then this poller picks the screen in the output dialog.
        naEkran();
        w->KontrolaKalk();
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(izvestaji().size(), 1);
        reports::frmIzvestaji* r = izvestaji().first();
        QCOMPARE(r->NaslovDokumenta, QStringLiteral("Pregled nepravilno knjizenih kalkulacija maloprodaje"));
        QCOMPARE(r->UslovDokumenta, QStringLiteral("Pregled nepravilno knjiženih kalkulacija Veleprodaje"));
        // K-3 is marked in the Fin and Robno columns, while TK and Ura stay empty. The single row
        // also shows that K-1 was left out.
        QCOMPARE(redoviIzvestaja(r, {"Objekat", "Dokument", "Protokol", "Fin", "TK", "Robno", "Ura"}),
                 QStringList{QStringLiteral("01|K-3|33|X||X|")});
        QVERIFY2(nacrtano(r).contains(QStringLiteral("Pregled nepravilno knjiženih kalkulacija Veleprodaje")),
                 qPrintable(nacrtano(r)));
        QVERIFY(nacrtano(r).contains(QStringLiteral("|K-3|")));
        // A book table missing is the editor's error report, no window.
        QVERIFY(f->izvrsi({QStringLiteral("DROP TABLE ura")}));
        // naEkran() is not armed this time: the failure comes before any output dialog, and the
        // count of windows stays at the one from the previous run.
        f->messages.answer(MsgNo);
        odgovori(nullptr, {QString(), QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025")});
        w->KontrolaKalk();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("KalkMp.KontrolaKalk")));
        QCOMPARE(izvestaji().size(), 1);
    }

    void remainderListOfTheDay()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        // At shop 02 on the costing's day: item 1 in 10 and out 10 (not
        // listed), item 2 in at two prices (two rows); another day not counted.
        for (const auto& [protokol, promena, dan] :
             {std::tuple{1, 105, 10}, std::tuple{2, 205, 10}, std::tuple{3, 105, 11}})
            QVERIFY(f->con().execute(QStringLiteral("INSERT INTO Robno (Protokol, Promena, Dokument, Datum, Objekat) "
                                                    "VALUES (?, ?, ?, ?, '02')"),
                                     {protokol, promena, QStringLiteral("R-%1").arg(protokol), QDate(2025, 3, dan)}));
        // Item 1 nets 10 - 10 = 0 on the day and drops out. Item 2 comes in as 5 at 1 and 3 at
        // 1.5, which must not be added up to 8. The 7 of item 1 on the eleventh would bring it
        // back into the list if the day were not respected.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena) "
                                          "VALUES (1, 1, '02', 1, 10, 0, 8)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena) "
                                          "VALUES (1, 2, '02', 2, 5, 0, 1)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena) "
                                          "VALUES (2, 1, '02', 1, 0, 10, 8)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena) "
                                          "VALUES (2, 2, '02', 2, 3, 0, 1.5)"),
                           QStringLiteral("INSERT INTO RobnoStavke (Protokol, RedBroj, Objekat, Sifra, Ulaz, Izlaz, Cena) "
                                          "VALUES (3, 1, '02', 1, 7, 0, 8)")}));
        // Cancel shows nothing.
        Dijalog d;
        odgovori(&d, {}, false);
        w->PopisOstatkaVP();
        QCOMPARE(d.naslov, QStringLiteral("Popis ostatka robe"));
        // The costing's own day and location are offered.
        QCOMPARE(d.vrednosti, (QStringList{QStringLiteral("10.03.2025"), QStringLiteral("02")}));
        QCOMPARE(izvestaji().size(), 0);
        odgovori(nullptr, {});
        naEkran();
        w->PopisOstatkaVP();
        QCOMPARE(f->izvestajaOGresci(), 0);
        QCOMPARE(izvestaji().size(), 1);
        reports::frmIzvestaji* r = izvestaji().first();
        QCOMPARE(r->imeIzvestaja(), QStringLiteral("Popisna Lista sa MPC"));
        QCOMPARE(r->NaslovDokumenta, QStringLiteral("Popis ostatka na VP"));
        QCOMPARE(r->UslovDokumenta, QStringLiteral("Objekat 02 na dan: 10.03.2025"));
        // The order of the columns is article, price, quantity: 5 pieces at 1 and 3 pieces at 1.5.
        QCOMPARE(redoviIzvestaja(r, {"Artikal", "Cena", "Kolicina"}),
                 (QStringList{QStringLiteral("000200|1|5"), QStringLiteral("000200|1.5|3")}));
        QVERIFY2(nacrtano(r).contains(QStringLiteral("Objekat 02 na dan: 10.03.2025")), qPrintable(nacrtano(r)));
        QVERIFY(nacrtano(r).contains(QStringLiteral("|Sok|")));
    }

    void copyFromAWholesaleCosting()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        QCOMPARE(w->rs1->recordCount(), 2);
        // Without the routine: its message.
        Dijalog d;
        // Here the number is asked for before the missing routine is noticed; the consumption
        // checks first and asks nothing.
        odgovori(&d, {QStringLiteral("W-7")});
        w->KalkIzMagacina();
        QCOMPARE(d.naslov, QStringLiteral("Kopiranje kalkulacije iz magacina u MP"));
        QCOMPARE(d.vrednosti, QStringList{QString()});
        QCOMPARE(f->messages.last().text, QStringLiteral("Ne postoji procedura: KalkMPizKalk"));
        costing::registrujProcedureKalkulacija();
        // A number no wholesale costing has: told in the status bar.
        odgovori(nullptr, {QStringLiteral("W-9")});
        w->KalkIzMagacina();
        // An unknown number is no failure: nothing is reported as an error and K-1 keeps its two
        // lines.
        QCOMPARE(m_status.tekst, QStringLiteral("Ne postoji Kalkulacija W-9"));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 1")), QStringLiteral("2"));
        // "W-7" (two lines): appended to the open costing, priced, shown.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena) VALUES "
                                          "(3, '000300', 'Kutija', 'KOM', 'P1', 4)"),
                           QStringLiteral("INSERT INTO Artikli (Sifra, Artikal, NazivArtikla, Jm, Tarifa, Cena) VALUES "
                                          "(4, '000400', 'Kesa', 'KOM', 'P1', 0.5)")}));
        // Items 3 and 4 are not on K-1 yet, which the routine requires. Their wholesale prices,
        // 3.5 and 0.4, differ from the item prices, 4 and 0.5, so the result shows which ones were
        // taken.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 7, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{4, 3, 0, 0, 3.5, 3}, {6, 0.25, 0, 0, 0.4, 4}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = 'W-7' WHERE Broj = 7")}));
        odgovori(nullptr, {QStringLiteral("W-7")});
        w->KalkIzMagacina();
        QVERIFY2(f->izvestajaOGresci() == 0, qPrintable(f->messages.texts().join(u'\n')));
        // Numbering goes on after the two existing lines. Quantity and invoice price come from the
        // wholesale lines, 4 at 3 and 6 at 0.25, while the selling price is the item's own, 4 and
        // 0.5.
        QCOMPARE(redovi(QStringLiteral("SELECT RedBroj, Sifra, Kolicina, FakCena, Cena FROM KalkMP WHERE Broj = 1 AND "
                                       "RedBroj > 2 ORDER BY RedBroj")),
                 QStringLiteral("3|3|4|3|4;4|4|6|0.25|0.5"));
        QCOMPARE(w->rs1->recordCount(), 4);
        QVERIFY(w->grdStavke->model());
        QCOMPARE(w->grdStavke->model()->rowCount(), 4);
        // A costing holding an item the retail one has: refused by its code,
        // nothing added.
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 8, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{1, 3, 0, 0, 3.5, 4}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = 'W-8' WHERE Broj = 8")}));
        odgovori(nullptr, {QStringLiteral("W-8")});
        w->KalkIzMagacina();
        // The count of error reports runs through the whole test, so it is 1 here and 2 after the
        // next failure.
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Artikal 000400 već postoji na kalkulaciji maloprodaje")));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM KalkMP WHERE Broj = 1")), QStringLiteral("4"));
        // The routine's failure is reported under the operation's tag.
        ado::ProcedureRegistry::add(QStringLiteral("KalkMPizKalk"), [](ado::ProcedureCall& c) {
            // This handler replaces the real routine under the same name, so the failure does not
            // depend on any data.
            c.connection.addError(ado::AdoError::make(ado::ErrorKind::Other, QStringLiteral("zaključano")));
            return false;
        });
        odgovori(nullptr, {QStringLiteral("W-7")});
        w->KalkIzMagacina();
        QCOMPARE(f->izvestajaOGresci(), 2);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("KalkIzMagacina")));
        QCOMPARE(w->rs1->recordCount(), 4);
    }

    void consumptionRoutineOpensTheOutput()
    {
        // The real routine writes a true output document, so its movement type 227 and the
        // receiving location 101 have to exist.
        QVERIFY(f->izvrsi({QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, VrstaNaloga, UI, Zalihe, "
                                          "Interni, KnjigaTK, KnjigaPDV, KFinansijsko, Duzina) VALUES (227, "
                                          "'Utrošak', 26, 'I', 1, 1, 0, 0, 1, 6)"),
                           QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice) VALUES ('101', "
                                          "'Gradilište', 51, 1, 1)")}));
        QVERIFY(f->kalkulacija(QStringLiteral("Kalk"), 3, 125, QDate(2025, 3, 2), QStringLiteral("01"),
                               {{4, 10, 0, 0, 12, 1, false, 10}, {6, 1.5, 0, 0, 2, 2, false, 1.5}}));
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE Kalk0 SET Dokument = '15' WHERE Broj = 3")}));
        costing::registrujProcedureKalkulacija();
        frmKalkMp* w = otvori(125, QStringLiteral("15"));
        QVERIFY(w);
        // Not into the ledger ("N"): the output is made and opened.
        odgovori(nullptr, {QString(), QString(), QString(), QStringLiteral("N")});
        w->UtrosakPoKalkulaciji();
        QCOMPARE(f->izvestajaOGresci(), 0);
        // The key is assigned by the routine, so it is read back here and used for the checks and
        // for the expected call of frmRobno.
        const int kljuc = MojModul::NzCeo(
            f->con().scalar(QStringLiteral("SELECT Protokol FROM Robno WHERE Promena = 227 AND Dokument = 'UT15'")));
        QVERIFY(kljuc > 0);
        QCOMPARE(redovi(QStringLiteral("SELECT Objekat, U_Objekat FROM Robno WHERE Protokol = ?"), {kljuc}),
                 QStringLiteral("01|101"));
        // Both lines go out in full: 4 of item 1 and 6 of item 2, as they came in.
        QCOMPARE(redovi(QStringLiteral("SELECT Sifra, Izlaz FROM RobnoStavke WHERE Protokol = ? ORDER BY RedBroj"), {kljuc}),
                 QStringLiteral("1|4;2|6"));
        QCOMPARE(m_forme_otvorene, QStringList{QStringLiteral("frmRobno(227,2,,%1)").arg(kljuc)});
        // An input into an auxiliary warehouse is refused and reported.
        odgovori(nullptr, {QString(), QStringLiteral("UT16"), QString(), QStringLiteral("N"), QStringLiteral("D")});
        w->UtrosakPoKalkulaciji();
        QCOMPARE(f->izvestajaOGresci(), 1);
        QVERIFY(f->messages.last().text.contains(QStringLiteral("Ulaz u pomoćni magacin nije podržan")));
        QCOMPARE(redovi(QStringLiteral("SELECT COUNT(*) FROM Robno WHERE Promena = 227")), QStringLiteral("1"));
        QCOMPARE(m_forme_otvorene.size(), 1);
    }

    void labelsPackagingAndCopy()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        // The three operations are called directly first, then one of them once more through the
        // menu, so a failure tells whether the operation or its registration is at fault.
        w->StampaEtiketa();
        w->cmdExtra1_Click(3);
        w->KopijaDokumenta();
        QCOMPARE(m_forme_otvorene, (QStringList{QStringLiteral("frmEtiketeVRK.Prikaz(obj,KalkMP) modal"),
                                                QStringLiteral("frmAmbal0(obj) modal"),
                                                QStringLiteral("frmKalkWizard.Prikaz(1,obj) modal")}));
        // The operations menu reaches them by their names.
        frmKalkMp::registrujMaleOperacije();
        m_forme_otvorene.clear();
        w->PrikaziMeni();
        // The caption must match exactly. If the menu text changes, no item is found and value(0)
        // gives null, so nothing is selected.
        w->twMeni->setCurrentItem(w->twMeni->findItems(QStringLiteral("4. Štampa etiketa"), Qt::MatchExactly).value(0));
        w->IzvrsiKomandu();
        QCOMPARE(m_forme_otvorene, QStringList{QStringLiteral("frmEtiketeVRK.Prikaz(obj,KalkMP) modal")});
    }

    void barcodesOfTheLines()
    {
        // A second costing with a header and no lines, to be reached later within the same editor.
        QVERIFY(f->kalkulacija(QStringLiteral("KalkMP"), 2, 105, QDate(2025, 3, 11), QStringLiteral("02"), {}));
        frmKalkMp* w = otvori();
        QVERIFY(w);
        w->UnosBarkodova();
        QCOMPARE(m_forme_otvorene, QStringList{QStringLiteral("frmKalkBarkod(1,obj,K-1) modal")});
        // A costing without lines opens nothing.
        QVERIFY(w->NadjiZaglavlje(QStringLiteral("Dokument"), QStringLiteral("K-2")));
        // Makes sure the editor really moved to the empty costing; otherwise the unchanged count
        // below would prove nothing.
        QCOMPARE(w->lBroj, 2);
        w->UnosBarkodova();
        QCOMPARE(m_forme_otvorene.size(), 1);
    }

    void gridSizeButton()
    {
        frmKalkMp* w = otvori();
        QVERIFY(w);
        w->resize(1000, 700);
        // The window is shown and its events processed before anything is measured, because
        // positions and heights are not settled until then.
        w->show();
        QApplication::processEvents();
        QPushButton* b = w->cmdExtra1[0];
        QCOMPARE(b->text(), QStringLiteral(">"));
        w->cmdExtra1_Click(0);
        QCOMPARE(b->text(), QStringLiteral("<"));
        // Enlarged, the grid starts above the lower edge of the header frame and so covers part of
        // it; the second click puts it back exactly at that edge.
        QVERIFY(w->grdStavke->y() < w->Frame1->height());
        w->cmdExtra1_Click(0);
        QCOMPARE(b->text(), QStringLiteral(">"));
        QCOMPARE(w->grdStavke->y(), w->Frame1->height());
    }

    void importButton()
    {
        // An empty file marked executable stands for the program: it has to exist where the
        // settings point, but it is not run, since init() replaced the starter.
        const QString program = f->home.filePath(QStringLiteral("prog"));
        {
            QFile p(program);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.setPermissions(p.permissions() | QFileDevice::ExeOwner);
        }
        app::opcije().VrkPopisPCPutanja = program;
        // The path is set in two places, as an option and as an ini value, so both branches of the
        // button find a program.
        MojModul::IniVrednost(QStringLiteral("WRITE"), QStringLiteral("Opsti"), QStringLiteral("VrkPro.Net"), program);
        frmKalkMp* w = otvori();
        QVERIFY(w);
        // "QrCode": the scanner for the costing's location.
        f->messages.answer(MsgYes);
        w->cmdExtra1_Click(4);
        QCOMPARE(f->messages.texts(), QStringList{QStringLiteral("Da li radite import sa QrCode ili Terminala?")});
        QCOMPARE(f->messages.last().captions, QStringLiteral("QrCode;Terminal"));
        QCOMPARE(m_pokrenuto.size(), 1);
        // The scanner is given the costing's key, 1, and its location, 02.
        QCOMPARE(m_pokrenuto.first().arguments, (QStringList{QStringLiteral("/QRCODEURA"), QStringLiteral("/MP;1;02")}));
        // "Terminal" on an unposted costing starts the terminal program.
        f->messages.answer(MsgNo);
        w->cmdExtra1_Click(4);
        QCOMPARE(m_pokrenuto.size(), 2);
        // The terminal program gets the key after /b and the movement type after /p, here 1 and
        // 105.
        QCOMPARE(m_pokrenuto.last().arguments, (QStringList{QStringLiteral("/dok"), QStringLiteral("/b1"),
                                                            QStringLiteral("/p105")}));
        // On a posted costing "Terminal" starts nothing; cancel nothing.
        QVERIFY(f->izvrsi({QStringLiteral("UPDATE KalkMP0 SET Knjizeno = 1")}));
        // The posting was written past the editor, so its recordset must be read again before the
        // button can see it.
        w->rs0->resync();
        f->messages.answer(MsgNo);
        w->cmdExtra1_Click(4);
        f->messages.answer(MsgCancel);
        w->cmdExtra1_Click(4);
        QCOMPARE(m_pokrenuto.size(), 2);
    }
};

VRK_TEST_MAIN(TstFrmKalkMpMaleOperacije)
#include "tst_frmkalkmpmaleoperacije.moc"
