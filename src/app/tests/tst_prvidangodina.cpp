// The next fiscal year opened from the real main window on a new demo,
// driven only by keys: F12 brings the firm and year chooser, the next year
// chosen and refused, "Otvori Godinu", the question answered, and the new
// database's name taken as proposed with Enter in the program's own input
// box.  The program then works in the new year, whose database exists
// under the proposed name and is registered in Godine, and its period
// window opens there and keeps the VAT lock date typed into it.
#include "testsupport/TestMain.h"
#include "PrviDanProgram.h"

#include "app/start/frmKnj.h"
#include "core/util/StopaPdv.h"
#include "db/ExistenceTests.h"
#include "invoicing/documents/frmFaktura.h"
#include "invoicing/engine/Faktura.h"
#include "testsupport/SadrzajTabela.h"
#include "db/Vrednosti.h"
#include "ledger/years/NovaGodinaBaza.h"
#include "ui/dialogs/MsgBoxYuService.h"

#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace prvidan;

namespace tst_prvidangodina_detail {

// The boxes scripted as everywhere, but the name of a new database asked
// in the program's own input box, which the test answers by keys.
class Poruke : public vrk::test::ScriptedMessageService
{
public:
    QStringList pitanja;
    bool inputTextWithProposal(const QString& prompt, const QString& title, QString& value) override
    {
        pitanja << prompt;
        MsgBoxYuService pravi;
        return pravi.inputTextWithProposal(prompt, title, value);
    }
};

} // namespace tst_prvidangodina_detail

using namespace tst_prvidangodina_detail;

class TstPrviDanGodina : public QObject
{
    Q_OBJECT
    Program m_p;
    Poruke* m_poruke = nullptr;

    QString sledecaGodina() const { return QString::number(QDate::currentDate().year() + 1); }

    static QStringList tabeleBaze(vrk::ado::Connection& c)
    {
        QStringList t;
        QSqlQuery q;
        if (c.select(q, c.dialect() == vrk::ado::Dialect::Postgres
                            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                             "current_schema() AND table_type = 'BASE TABLE'")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                             "'sqlite%'")))
            while (q.next())
                t << q.value(0).toString();
        t.sort();
        return t;
    }

    void ukloniSledecuGodinu()
    {
        const QString server = vrk::test::postgresServerSpec();
        if (server.isEmpty())
            return;
        auto spec = vrk::ado::ConnectionSpec::parse(server);
        spec.dialect = vrk::ado::Dialect::Postgres;
        vrk::ado::Connection admin;
        if (!admin.open(spec))
            return;
        const QString ime = vrk::ledger::imeServerskeBaze(QStringLiteral("01"), sledecaGodina());
        for (const QString& db : {ime, vrk::ledger::radnoImeBaze(ime, true)})
            // clean-up only
            (void)admin.execute(QStringLiteral("DROP DATABASE IF EXISTS ") + db + QStringLiteral(" WITH (FORCE)"));
    }

private slots:
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init()
    {
        ukloniSledecuGodinu();
        PRVIDAN_POKRENI(m_p);
        // The chooser is the program's own from here on.
        vrk::app::setFirmYearChooserFactory([] { return std::make_unique<frmKnj>(); });
        m_p.poruke.reset();
        auto p = std::make_unique<Poruke>();
        m_poruke = p.get();
        m_p.poruke = std::move(p);
    }
    void cleanup()
    {
        m_p.zatvori();
        m_poruke = nullptr;
        ukloniSledecuGodinu();
    }

    void nextYearOpensWithTheProposedName()
    {
        QFETCH_GLOBAL(int, dialect);
        const QString godina = sledecaGodina();
        const QString staraBaza = vrk::app::appState().ImeBaze;
        const QString predlog = dialect == 3 ? vrk::ledger::imeServerskeBaze(QStringLiteral("01"), godina)
                                             : vrk::ledger::predlogNoveBaze(staraBaza, vrk::app::appState().Godina.trimmed(), godina);
        // The old year as upgrades, the fiscalisation's installation and the
        // user left it: code lists with rows, a rate dated by the user for
        // the next year, the fiscal mark; none of them in the template.
        const QString staraVeza = vrk::db::runState().KonekcijaBaze;
        const int sledeca = godina.toInt();
        for (const char* t : {"Banke", "Mesta", "Drzave", "Regije", "PartKateg", "PartBonitet", "PartneriTipovi", "ZiroR",
                              "TarifeStope", "Fiskalizacija"})
            QVERIFY2(MojModul::PostojiTabela(QLatin1String(t)), t);
        for (const auto& [sql, p] : std::initializer_list<std::pair<QString, QVariantList>>{
                 {QStringLiteral("INSERT INTO PartKateg (Kategorija, Naziv) VALUES ('VPT', 'Veleprodaja')"), {}},
                 {QStringLiteral("INSERT INTO Mesta (Mesto, Regija, Drzava, PTT) VALUES ('Tivat Test', 'PR', 'MNE', "
                                 "'85320')"), {}},
                 {QStringLiteral("DELETE FROM ZiroR WHERE Partner = '000002' AND IDBanke = 510"), {}},
                 {QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES ('000002', 510, '510-99-11')"), {}},
                 {QStringLiteral("UPDATE TarifeStope SET DatumDo = ? WHERE Tarifa = 'P1' AND DatumDo IS NULL"),
                  {QDateTime(QDate(sledeca, 6, 30), QTime())}},
                 {QStringLiteral("INSERT INTO TarifeStope (Tarifa, Stopa, DatumOd, DrzavaId) VALUES ('P1', 22, ?, 382)"),
                  {QDateTime(QDate(sledeca, 7, 1), QTime())}}})
            QVERIFY2(vrk::db::runState().conBaza->execute(sql, p), qPrintable(vrk::db::runState().conBaza->lastErrorText()));
        const QStringList zadrzane{QStringLiteral("Banke"), QStringLiteral("Mesta"), QStringLiteral("Drzave"),
                                   QStringLiteral("PartKateg"), QStringLiteral("ZiroR"), QStringLiteral("TarifeStope"),
                                   QStringLiteral("Fiskalizacija")};
        vrk::ado::Connection stara;
        QVERIFY(stara.open(staraVeza));
        const QStringList sadrzajStare = vrk::test::sadrzajTabela(stara, zadrzane);

        m_poruke->answer(vrk::MsgOk);   // the year is not opened yet
        m_poruke->answer(vrk::MsgYes);  // open it

        // The input box: its proposal stands, "U redu" takes it, Enter.
        QString ponudjeno;
        bool uReduOmoguceno = false;
        QTimer unos;
        unos.setInterval(50);
        QObject::connect(&unos, &QTimer::timeout, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d || d->objectName() != QLatin1String("MsgBoxYu") || !d->isActiveWindow() || !d->isAncestorOf(fokus()))
                return;
            unos.stop();
            ponudjeno = dete<QPlainTextEdit>(d, "txtTekst")->toPlainText();
            uReduOmoguceno = dete<QPushButton>(d, "Button_0")->isEnabled();
            // A box that would not take the proposal is left, for the checks below.
            taster(uReduOmoguceno ? Qt::Key_Return : Qt::Key_Escape);
        });
        unos.start();

        const bool izbor = uDijalogu("frmKnj", [&](QWidget* d) {
            // The year box offers this year: Down makes it the next one,
            // Enter goes on to "Izbor".
            QVERIFY(klik(dete<QLineEdit>(d, "txtGodina")));
            taster(Qt::Key_Down);
            QCOMPARE(dete<QLineEdit>(d, "txtGodina")->text(), godina);
            taster(Qt::Key_Return);
            QCOMPARE(fokus(), dete<QWidget>(d, "cmdOk"));
            taster(Qt::Key_Space);
            // Refused: the focus stands on "Otvori Godinu".
            QCOMPARE(fokus(), dete<QWidget>(d, "cmdGodina"));
            taster(Qt::Key_Space);
            // Opened, the chooser is gone; else it is left.
            if (d->isVisible())
                taster(Qt::Key_Escape);
        }, [] { taster(Qt::Key_F12); });
        unos.stop();
        QVERIFY2(izbor, qPrintable(m_p.tekstovi()));
        QCOMPARE(m_poruke->pitanja,
                 QStringList{QStringLiteral("Kreiranje baze podataka za novu godinu pod imenom: ") + predlog});
        QCOMPARE(ponudjeno, predlog);
        QVERIFY(uReduOmoguceno);

        // The program works in the new year, on the database of the proposed name.
        QTRY_COMPARE(vrk::app::appState().Godina.trimmed(), godina);
        QVERIFY2(m_p.tekstovi().contains(QStringLiteral("Godina nije otvorena")), qPrintable(m_p.tekstovi()));
        vrk::ado::Connection sistem;
        QVERIFY(sistem.open(vrk::db::runState().SisKonekcija));
        QCOMPARE(sistem.scalar(QStringLiteral("SELECT Baza FROM Godine WHERE Sifra = '01' AND Godina = ?"), {godina})
                     .toString(),
                 predlog);
        if (dialect == 1) {
            QVERIFY(QFileInfo::exists(predlog));
            QVERIFY(!QFileInfo::exists(vrk::ledger::radnoImeBaze(predlog, false)));
            QCOMPARE(vrk::app::appState().ImeBaze, predlog);
        }
        vrk::ado::Connection* radna = vrk::db::runState().conBaza;
        QVERIFY(radna && radna->isOpen());
        QCOMPARE(radna->spec().database, predlog);

        // Every table of the old year, with the rows the opening keeps;
        // the next year's rates are the ones the user dated.
        QCOMPARE(tabeleBaze(*radna), tabeleBaze(stara));
        QCOMPARE(vrk::test::sadrzajTabela(*radna, zadrzane), sadrzajStare);
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(sledeca, 8, 1), QTime())).toString(2),
                 QStringLiteral("22.00"));
        QCOMPARE(Module1::DajStopuPdv(QStringLiteral("P1"), QDateTime(QDate(sledeca, 2, 1), QTime())).toString(2),
                 QStringLiteral("21.00"));
        stara.close();
        // A new invoice of the new year is a fiscal one, as in the old.
        QVERIFY(Program::aktivirajGlavnu());
        taster(Qt::Key_F7);
        auto* faktura = qobject_cast<vrk::invoicing::frmFaktura*>(cekajFormu("vrk::invoicing::frmFaktura"));
        QVERIFY2(faktura, qPrintable(m_p.tekstovi()));
        QVERIFY(klik(dete<QAbstractButton>(dete<QWidget>(faktura, "Navigator"), "cmdNovi")));
        QVERIFY(faktura->pripremiCFakturu()->Fiskalizacija());
        QVERIFY(klik(dete<QAbstractButton>(dete<QWidget>(faktura, "Navigator"), "cmdOdustani")));
        faktura->close();

        // System > Administator > Aktiviranje Perioda in the year just
        // opened: its row is made, and the VAT lock date typed is saved.
        QVERIFY(Program::aktivirajGlavnu());
        m_poruke->clear();
        const QString zakljucano = QStringLiteral("15.02.") + godina;
        const bool period = uDijalogu("frmPeriodAdmin", [&](QWidget* d) {
            QCOMPARE(dete<QLineEdit>(d, "odDat_0")->text(), QStringLiteral("01.01.") + godina);
            QVERIFY(klik(dete<QLineEdit>(d, "odDat_3")));
            taster(Qt::Key_A, Qt::ControlModifier);
            kucaj(zakljucano);
            QVERIFY(klik(dete<QPushButton>(d, "OKButton")));
            if (d->isVisible())
                taster(Qt::Key_Escape);
        }, [] { meni(Qt::Key_Y, {Qt::Key_A, Qt::Key_A}); });
        QVERIFY2(period, qPrintable(m_p.tekstovi()));
        QVERIFY2(m_poruke->texts().isEmpty(), qPrintable(m_p.tekstovi()));
        QCOMPARE(MojModul::NzDatum(jedan(QStringLiteral("SELECT PdvDatumDo FROM Period WHERE Godina = ?"), {godina.toInt()})),
                 QDate(godina.toInt(), 2, 15));
    }
};

VRK_TEST_MAIN(TstPrviDanGodina)
#include "tst_prvidangodina.moc"
