// The transfer form's table transfer, headless and driven by keys and
// clicks on both databases: a package made anew and offered by mail, the
// copy into another firm-year, and the receive of a package with its
// refusals (missing, hostile, two spellings of one file).
#include "testsupport/TestMain.h"
#include "FormaFixture.h"

#include "core/settings/IzvozniFolder.h"
#include "core/util/ModZipUnzip.h"
#include "db/StatusWindow.h"
#include "db/UserFolders.h"
#include "exchange/transfer/frmPrenosF.h"
#include "platform/ado/Connection.h"
#include "platform/shell/DesktopOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>


using namespace vrk;
using namespace vrk::test::prenos;
using vrk::test::redovi;
using exchange::frmPrenosF;

namespace tst_prenospaketa_detail {

// The status window's lines, kept for the test.
class Status : public db::StatusWindow
{
public:
    // The list is borrowed, not owned, so it must outlive the window. The test passes its own
    // m_status, which stays after the form has dropped the window.
    explicit Status(QStringList* redovi) : m_redovi(redovi) {}
    void addLine(const QString& text) override { *m_redovi << text; }
    void close() override {}
    void showModal() override {}

private:
    QStringList* m_redovi;
};

// A file that cannot be opened and an empty one both give an empty array, so the caller has to
// check for content before using it.
QByteArray procitaj(const QString& putanja)
{
    QFile f(putanja);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tst_prenospaketa_detail

using namespace tst_prenospaketa_detail;

// Each test starts from init, which builds the databases and hooks the global windows and openers
// to members of this object; cleanup unhooks them again. otvori gives the tests a form in one
// known state, and paket and uPaketu look at the archive that form makes.
class TstPrenosPaketa : public QObject
{
    Q_OBJECT
    test::SystemFixture m_f;
    // Replaced for each test, so answers queued in one test do not reach the next. Tests call
    // clear before an action to compare just the texts of that action.
    std::unique_ptr<test::ScriptedMessageService> poruke;
    QList<QUrl> m_otvoreno;
    QStringList m_status;

    ado::Connection& izvor() { return m_f.work01->connection(); }
    ado::Connection& cilj() { return m_f.work02->connection(); }
    // The date must equal the end date that otvori types into Text1[2], 31.1.2025. With another
    // date the tests would look for an archive the form never made.
    QString paket() const { return frmPrenosF::putanjaPaketa(QDate(2025, 1, 31)); }

    // The form in transfer mode with the goods invoices of January ticked
    // and the firm's next year as target.
    std::unique_ptr<frmPrenosF> otvori()
    {
        // The method returns a value, so QVERIFY cannot be used here; a failed step gives null and
        // the caller checks it with QVERIFY(w).
        auto w = std::make_unique<frmPrenosF>();
        w->pripremi(false, false, QString());
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        upisi(w->Text1[0], QStringLiteral("01"));
        upisi(w->Text1[3], QStringLiteral("2026"));
        upisi(w->Text1[1], QStringLiteral("1.1.2025"));
        upisi(w->Text1[2], QStringLiteral("31.1.2025"));
        // A click on each box's own mark.
        for (int i : {0, 1, 10, 2})
            QTest::mouseClick(w->chkTabele[i], Qt::LeftButton, {}, QPoint(6, w->chkTabele[i]->height() / 2));
        // Of boxes 0 to 12 just number 2 may be ticked. A click toggles a box, so 0, 1 and 10 are
        // clicked to clear them and 2 to set it; a change in the form's initial ticks makes this
        // return null.
        for (int i = 0; i <= 12; ++i)
            if (w->chkTabele[i]->isChecked() != (i == 2))
                return nullptr;
        return w;
    }

    // Unpacks into a temporary folder that goes when the method returns. A failed unpack gives a
    // marker text in place of the names, so the comparison fails with a readable reason.
    QStringList uPaketu()
    {
        QTemporaryDir d;
        if (!ModZipUnzip::Raspakuj(paket(), d.path()))
            return {QStringLiteral("<ne raspakuje se>")};
        return QDir(d.path()).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        const bool ok = postaviFormu(m_f, dialect);
        // The result of postaviFormu is kept in ok and judged after the database check, so that an
        // absent database is handled by the macro before it can count as a failed set-up.
        VRK_REQUIRE_DB(m_f.sys.get());
        QVERIFY(ok);
        poruke = std::make_unique<test::ScriptedMessageService>();
        // Invoice 1 lies in January and invoice 2 in February. With the period typed by otvori
        // just F-1 may travel, hence the expected count of 1 record in kopijaIPrijem.
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {1, "F-1", QDate(2025, 1, 5), "J1", "000001", "10"}));
        QVERIFY(zaglavlje(izvor(), QStringLiteral("Racun0"), {2, "F-2", QDate(2025, 2, 5), "J2", "000001", "20"}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {1, 1}));
        QVERIFY(linija(izvor(), QStringLiteral("Racun"), {2, 1}));
        m_otvoreno.clear();
        m_status.clear();
        // The factory and the opener below are global and their lambdas hold this object, so
        // cleanup must replace both.
        db::installStatusWindowFactory([this] { return std::make_unique<Status>(&m_status); });
        shell::setDesktopOpener([this](const QUrl& u) {
            m_otvoreno << u;
            return true;
        });
    }
    void cleanup()
    {
        shell::setDesktopOpener({});
        db::installStatusWindowFactory({});
        // The run state lets go of its connection before the databases are released below, so it
        // does not keep one that has ended.
        db::runState().conBaza = nullptr;
        poruke.reset();
        m_f.sys.reset();
        m_f.work01.reset();
        m_f.work02.reset();
    }

    // An older package of the same day loses its files; the question names
    // the archive; Yes opens the mail with it, No sends nothing.
    void paketIMail()
    {
        // Stari.xml is packed under the very path the form will use. If the form added to an
        // existing archive, uPaketu would list three names and not two.
        const QString stari = QDir(app::IzvozniFolder()).filePath(QStringLiteral("Stari.xml"));
        QDir().mkpath(app::IzvozniFolder());
        QFile s(stari);
        QVERIFY(s.open(QIODevice::WriteOnly) && s.write("<x/>") > 0);
        s.close();
        QVERIFY(ModZipUnzip::SpakujNovu(paket(), {stari}));
        auto w = otvori();
        QVERIFY(w);
        poruke->clear();
        poruke->answer(MsgYes);
        QTest::mouseClick(w->cmdKopi[1], Qt::LeftButton);
        const QString pitanje = QStringLiteral("Želite li da pošaljite fajl %1 e-mailom").arg(QDir::toNativeSeparators(paket()));
        QCOMPARE(poruke->texts(), QStringList{pitanje});
        // Names are sorted by character, and the dot comes before the digit 0, so Racun.xml stands
        // ahead of Racun0.xml.
        QCOMPARE(uPaketu(), QStringList({"Racun.xml", "Racun0.xml"}));
        QCOMPARE(m_otvoreno.size(), 1);
        // Fully decoded, so percent escapes in the link cannot hide the path searched for below.
        const QString link = m_otvoreno.first().toString(QUrl::FullyDecoded);
        QVERIFY2(link.startsWith(QStringLiteral("mailto:?Subject=Title&Body=Attachments:&Attach=")), qPrintable(link));
        QVERIFY2(link.contains(paket()), qPrintable(link));
        // Making and mailing a package must not write to the target, although the form has it
        // selected.
        QCOMPARE(redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Broj"), QStringLiteral("Broj")), QString());

        poruke->answer(MsgNo);
        QTest::mouseClick(w->cmdKopi[1], Qt::LeftButton);
        // Still 1, the link from the Yes answer. The archive itself stays on disk after No.
        QCOMPARE(m_otvoreno.size(), 1);
        QVERIFY(QFileInfo::exists(paket()));

        // A mail program that does not open is told.
        shell::setDesktopOpener([](const QUrl&) { return false; });
        poruke->clear();
        // Called directly, without the question cmdKopi[1] asks first, so the one title expected
        // is that of the failure.
        w->PosaljiMail(paket());
        QCOMPARE(poruke->titles(), QStringList{QStringLiteral("Otvaranje e-maila")});
    }

    void kopijaIPrijem()
    {
        auto w = otvori();
        QVERIFY(w);
        poruke->clear();
        QTest::mouseClick(w->cmdKopi[0], Qt::LeftButton);
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Kraj Prenosa podataka")});
        // What each table brought is shown at the end.
        QVERIFY2(m_status.contains(QStringLiteral("Racun0 uspesno preneto 1 zapisa, ignorisano zbog dupliranja 0 nije "
                                                  "preneto 0")),
                 qPrintable(m_status.join(u'|')));
        // Heads and lines of the direct copy, kept as the measure for the receive: both ways must
        // end in the same rows.
        const QString posle = zaglavlja(cilj()) + u'#' + stavke(cilj());
        QCOMPARE(redovi(cilj(), QStringLiteral("Racun0"), QStringLiteral("Broj, Dokument"), QStringLiteral("Broj")),
                 QStringLiteral("1 F-1"));

        // The package of the same period received into the emptied target
        // gives the same rows.
        poruke->answer(MsgNo);
        // No declines the mail but the package is still made, which gives cmdPrimi something to
        // read.
        QTest::mouseClick(w->cmdKopi[1], Qt::LeftButton);
        // Without emptying both tables, rows left by the copy would satisfy the comparison even if
        // the receive stored nothing.
        QVERIFY(test::izvrsi(cilj(), {"DELETE FROM Racun", "DELETE FROM Racun0"}));
        upisi(w->Text1[2], QStringLiteral("31.1.2025"));
        QVERIFY(w->cmdPrimi->isEnabled());
        poruke->clear();
        QTest::mouseClick(w->cmdPrimi, Qt::LeftButton);
        QCOMPARE(poruke->texts(), QStringList{QStringLiteral("Kraj Prijema Podataka")});
        QCOMPARE(zaglavlja(cilj()) + u'#' + stavke(cilj()), posle);

        // Refused packages leave the target as it was.
        const QByteArray z = procitaj(QDir(db::defaultTransferFolder()).filePath(QStringLiteral("Racun0.xml")));
        QVERIFY(!z.isEmpty());
        QVERIFY(test::izvrsi(cilj(), {"DELETE FROM Racun", "DELETE FROM Racun0"}));
        struct Slucaj
        {
            // Name and content of the archive's entries. It is a list of pairs and not a map, so
            // the order is kept and names may clash.
            QList<QPair<QByteArray, QByteArray>> sadrzaj;
            const char* poruka;
        };
        // The first archive has an entry that points above the folder, the second two names that
        // differ just in case, which are one file on a file system that ignores case. The third
        // has the right name but no XML inside.
        const Slucaj slucajevi[] = {
            {{{"Racun0.xml", z}, {"../x.xml", "<x/>"}}, "nedozvoljenu putanju"},
            {{{"Racun0.xml", z}, {"racun0.xml", z}}, "Paket ima više fajlova imena Racun0.xml"},
            {{{"Racun0.xml", "nije xml"}}, "Racun0.xml nije tabela za prenos"},
        };
        for (const Slucaj& s : slucajevi) {
            test::pisiZip(paket(), s.sadrzaj);
            poruke->clear();
            QTest::mouseClick(w->cmdPrimi, Qt::LeftButton);
            const QString receno = poruke->texts().join(u'\n');
            QVERIFY2(receno.contains(QString::fromUtf8(s.poruka)), qPrintable(receno));
            QVERIFY(!receno.contains(QStringLiteral("Kraj Prijema Podataka")));
            // Two of the archives carry a valid heads file, so an empty target shows that nothing
            // was stored from the good entry either.
            QCOMPARE(zaglavlja(cilj()), QString());
        }

        // No package: told where it must be.
        QVERIFY(QFile::remove(paket()));
        poruke->clear();
        QTest::mouseClick(w->cmdPrimi, Qt::LeftButton);
        QCOMPARE(poruke->texts(),
                 QStringList{QStringLiteral("Paket sa podacima %1 NE POSTOJI!!!! Paket se mora nalaziti u folderu %2")
                                 .arg(QDir::toNativeSeparators(paket()),
                                      QDir::toNativeSeparators(QFileInfo(paket()).absolutePath()))});
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
VRK_TEST_MAIN(TstPrenosPaketa)
#include "tst_prenospaketa.moc"
