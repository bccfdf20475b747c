// Costings typed in the costing window of a fresh demo with a second shop
// ("04 Prodavnica 2", as the location code list writes it), by keys and
// clicks in the real main window.  A transfer's purchase price comes from
// the location that gives the goods whatever is typed in "Fakturna
// Cijena": the status line names a typed price that gave way, and only
// one the user typed, never the price the window proposed itself.
#include "PrviDanProgram.h"
#include "testsupport/TestMain.h"

#include "core/registry/Kontir.h"
#include "db/Vrednosti.h"
#include "goods/posting/clsRobno.h"
#include "platform/grid/DataGrid.h"
#include "testsupport/books/KnjigeSeSlazu.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace tst_zapiskalkulacije_detail {

using prvidan::dete;
using prvidan::jedan;
using prvidan::klik;
using prvidan::kucaj;
using prvidan::taster;

// Brings a database value to text with four decimals, rounding half to even, so a quotient worked
// out in SQL and a price read from a column can be compared as strings: a value of 12.5 becomes
// "12.5000".
QString cena4(const QVariant& v)
{
    return MojModul::NzIznos(v).rounded(4, vrk::Rounding::HalfEven).toString(4);
}

// A header box clicked, emptied and typed into, then left with Tab.
void upisiPolje(QWidget* forma, const char* ime, const QString& tekst)
{
    // The box is found by its object name under the given window. If the click on it fails,
    // nothing is typed and the old content stays; the function returns no result, so a caller
    // learns of it from its own later checks.
    auto* e = dete<QLineEdit>(forma, ime);
    if (!klik(e))
        return;
    // Home followed by Shift+End selects the whole content, and Backspace removes it. Without this
    // the typed text would be added to whatever the window had already put in the box.
    taster(Qt::Key_Home);
    taster(Qt::Key_End, Qt::ShiftModifier);
    taster(Qt::Key_Backspace);
    kucaj(tekst);
    // Leaving the box by Tab takes the focus away from it, as a user would, before the caller goes
    // on to the next box or button.
    taster(Qt::Key_Tab);
}

// Read anew at each call, so a check sees the line as it stands after the last key, click or
// posting, and a failure message can print the same text.
QString statusnaLinija() { return Module1::GlavnaForma()->statusText(); }

} // namespace tst_zapiskalkulacije_detail

// Drives costing and levelling windows through real keys and clicks and then compares messages,
// status line and tables. The running program in m_p is shared by the slots: it is prepared once,
// started before each test row and closed after it, so a test must open its own window and create
// its own documents. The tests read a new document's number back with MAX(Broj), which relies on
// no other document of that type being added in between.
class TstZapisKalkulacije : public QObject
{
    Q_OBJECT
    prvidan::Program m_p;

    // The texts of the message boxes collected so far, used as the explanation when a check fails.
    // What it holds depends on when m_p.poruke was last cleared.
    QString poruke() const { return m_p.tekstovi(); }

    // A new line in the window's lines grid: the article, its quantity and,
    // when given, a supplier price typed over the one proposed; the row
    // written by a click on the next row's article cell.
    void novaStavka(vrk::DataGrid* grid, int red, const QString& artikal, const QString& kolicina,
                    const QString& cena)
    {
        using namespace tst_zapiskalkulacije_detail;
        // The checks in this helper leave only the helper when they fail, so a caller has to ask
        // QTest::currentTestFailed() afterwards and return itself. Column 0 holds the article, 8
        // the quantity and 9 the supplier price.
        QVERIFY(prvidan::klikCelije(grid, red, 0));
        kucaj(artikal);
        taster(Qt::Key_Return);
        // Return after the article has to bring the cursor to the quantity column. The check is
        // repeated until it does, because typing earlier would put the quantity into another cell.
        QTRY_COMPARE(grid->currentColumn(), 8);
        kucaj(kolicina);
        taster(Qt::Key_Return);
        QTRY_COMPARE(grid->currentColumn(), 9);
        // An empty price means that the proposal is to stand: the cursor has reached column 9, but
        // no key is pressed there, so nothing counts as typed by the user.
        if (!cena.isEmpty()) {
            kucaj(cena);
            taster(Qt::Key_Return);
        }
        QVERIFY(prvidan::klikCelije(grid, red + 1, 0));
        // The click on the next row has written the finished one; Escape then gives up the row
        // just entered, so it does not become a second, empty line. The count of one line in the
        // transfer test relies on this.
        taster(Qt::Key_Escape);
    }

private slots:
    // Rows added here are global test data in Qt Test, so every test function runs once for each
    // of them, multiplied by the rows of its own data function.
    void initTestCase_data() { vrk::test::addDialectRows(); }
    void initTestCase() { m_p.pripremi(); }
    void init() { PRVIDAN_POKRENI(m_p); }
    void cleanup() { m_p.zatvori(); }

    // Every transfer type of the costing window, opened from its menu: a
    // line whose proposed price is kept says nothing of a typed price when
    // the lines close and when the costing is posted; a line with a price
    // typed over the sender's is written at the sender's price, and the
    // status line names the typed one.
    void typedPurchasePriceIsNamedOnlyWhenTyped_data()
    {
        // "objekat" and "drugi" are what is typed into the two location boxes, while "posiljalac"
        // is the location whose purchase price must win. The sender is kept apart because it is
        // not in the same box for every type.
        QTest::addColumn<int>("promena");
        QTest::addColumn<QList<int>>("meni");
        QTest::addColumn<QString>("objekat");
        QTest::addColumn<QString>("drugi");
        QTest::addColumn<QString>("posiljalac");
        const int M = Qt::Key_M, R = Qt::Key_R;
        QTest::newRow("107 into 04 from 01") << 107 << QList<int>{M, Qt::Key_2, Qt::Key_1} << "04" << "01" << "01";
        QTest::newRow("107 into 02 from 01") << 107 << QList<int>{M, Qt::Key_2, Qt::Key_1} << "02" << "01" << "01";
        // The empty sender skips the part with the typed price; this row checks just the kept
        // proposal and the posting.
        QTest::newRow("110 into 04 from 02") << 110 << QList<int>{M, Qt::Key_2, Qt::Key_4} << "04" << "02" << "";
        // Here the goods leave the location in the first box, 02, so the sender equals "objekat"
        // and not "drugi". The row for 137 is built the same way.
        QTest::newRow("111 from 02 into 01") << 111 << QList<int>{M, Qt::Key_2, Qt::Key_5} << "02" << "01" << "02";
        QTest::newRow("127 into 03 from 01") << 127 << QList<int>{R, Qt::Key_3, Qt::Key_1} << "03" << "01" << "01";
        QTest::newRow("130 into 03 from 01") << 130 << QList<int>{R, Qt::Key_3, Qt::Key_9} << "03" << "01" << "01";
        QTest::newRow("137 from 01 into 03") << 137 << QList<int>{R, Qt::Key_3, Qt::Key_7} << "01" << "03" << "01";
    }
    void typedPurchasePriceIsNamedOnlyWhenTyped()
    {
        using namespace tst_zapiskalkulacije_detail;
        QFETCH(int, promena);
        QFETCH(QList<int>, meni);
        QFETCH(QString, objekat);
        QFETCH(QString, drugi);
        QFETCH(QString, posiljalac);
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        // The second shop is added in every row, also in those that do not use it, and before the
        // window is opened. The database's own error text is shown if the insert fails.
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO Objekat (Objekat, Naziv, Tip, TipCene, Kartice, Komision, KnjigaTK, "
                                          "KnjigaPrihoda, KnjigaRashoda, KnjigaPK) VALUES ('04', 'Prodavnica 2', 3, 0, 1, "
                                          "0, 1, 0, 0, 0)")),
                 qPrintable(c.lastErrorText()));
        // MIN picks one code when several article names begin with the same word, so the choice
        // does not depend on row order. The code is trimmed because it is typed into the grid as
        // it is; no match gives an empty string, which is caught below.
        const auto artikal = [](const char* naziv) {
            return jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE ?"),
                         {QLatin1String(naziv) + u'%'})
                .toString()
                .trimmed();
        };
        const QString hleb = artikal("Hleb"), ulje = artikal("Ulje");
        QVERIFY(!hleb.isEmpty() && !ulje.isEmpty());

        QWidget* f = nullptr;
        // The first key opens the menu and the other two walk down it. A row with another number
        // of keys would leave f null and fail at the next check instead of reading past the list.
        if (meni.size() == 3)
            f = prvidan::formaIzMenija(Qt::Key(meni[0]), {Qt::Key(meni[1]), Qt::Key(meni[2])}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        // Emptied before the header is entered, so that the check after storing it sees just the
        // messages caused by this entry.
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisiPolje(f, "txtObjekat", objekat);
        upisiPolje(f, "txtObjekat1", drugi);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        // The button is looked up again and pressed a second time only if the first press left it
        // enabled. A disabled button is left alone, since the click on it would fail the test.
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        // Types below 122 are kept in KalkMP and the others in Kalk, so 111 reads KalkMP and 127
        // reads Kalk. The header table has the same name with a 0 added, the lines table has none.
        const QString tabela = promena < 122 ? QStringLiteral("KalkMP") : QStringLiteral("Kalk");
        // The highest number of this type is the header just stored. With no such header MAX gives
        // null, which turns into 0 and fails the next check.
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM %1 WHERE Promena = ?").arg(tabela + u'0'), {promena}).toInt();
        QVERIFY2(broj > 0, qPrintable(poruke()));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        QVERIFY(grid);

        // The proposal kept.
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        // The line grid is open at this point: the same button, cmdStavke, opens the lines at the
        // first press and closes them at the next, so the presses have to stay in pairs around the
        // typing.
        novaStavka(grid, 0, hleb, QStringLiteral("2"), QString());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        // "otkucana" is the word by which the status line speaks of a typed price. It must be
        // missing here because the price cell was left as proposed.
        QVERIFY2(!statusnaLinija().contains(QStringLiteral("otkucana")), qPrintable(statusnaLinija()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(tabela), {broj}).toInt(), 1);

        // A price typed over the sender's.
        if (!posiljalac.isEmpty()) {
            // The expected price is the sender's purchase value divided by its quantity, to four
            // decimals: a value of 100 for 8 pieces gives "12.5000". It is read before the line is
            // entered, so the new line cannot influence it.
            const QString pravilo = cena4(jedan(QStringLiteral("SELECT round_he(NabavnaVrednost / Zalihe, 4) FROM Stanje s "
                                                               "JOIN Artikli a ON a.Sifra = s.Sifra WHERE s.Objekat = ? "
                                                               "AND a.Artikal = ?"),
                                                {posiljalac, ulje}));
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
            // Grid rows count from 0, so row 1 is the second line and is found in the table as
            // RedBroj 2. The price is typed with a decimal comma.
            novaStavka(grid, 1, ulje, QStringLiteral("3"), QStringLiteral("9,99"));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
            // The status line shows two decimals and a comma, so the last two digits are cut off
            // and the point replaced: "12.5000" becomes "12,50". The digits are cut, not rounded.
            QVERIFY2(statusnaLinija().contains(QStringLiteral("objekta %1: %2 (otkucana 9,99 nije uzeta)")
                                                   .arg(posiljalac, QString(pravilo).left(pravilo.size() - 2).replace(u'.', u','))),
                     qPrintable(statusnaLinija() + QStringLiteral(" / ") + pravilo));
            // The status line could be right while the row is wrong, so the stored price is
            // compared as well, with all four decimals.
            QCOMPARE(cena4(jedan(QStringLiteral("SELECT FakCena FROM %1 WHERE Broj = ? AND RedBroj = 2").arg(tabela), {broj})),
                     pravilo);
        }

        // "Knjiži": nothing typed gives way now.
        m_p.poruke->clear();
        // The answer is set before the click, because the question comes up while the click is
        // still being handled and the test could not answer it then.
        m_p.poruke->answer(vrk::MsgYes);
        // Looked up from the window and not from the Navigator: this cmdUpis is the posting
        // button, while the Navigator's button of the same name stores the header.
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        const QString tabela0 = tabela + u'0';
        // If the header is still unposted after the first press, one more press with its own "Da"
        // is made. The verdict comes from the check after this block, so a second failure is still
        // reported.
        if (!MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM %1 WHERE Broj = ?").arg(tabela0), {broj}))) {
            m_p.poruke->answer(vrk::MsgYes);
            QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
            QTest::qWait(200);
        }
        QVERIFY2(MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM %1 WHERE Broj = ?").arg(tabela0), {broj})),
                 qPrintable(poruke() + QStringLiteral(" / ") + statusnaLinija()));
        QVERIFY2(!statusnaLinija().contains(QStringLiteral("otkucana")), qPrintable(statusnaLinija()));
    }

    // A posted costing reversed by "Brisanje" › "Da": the window stands on
    // its storno, which is not posted, and the status line no longer says
    // the posting run's words of the original; the storno posted says its own.
    void stornoDoesNotReadAsPosted()
    {
        using namespace tst_zapiskalkulacije_detail;
        // The costing is built with the same steps as in the transfer test, for type 107 into 02
        // from 01, and with the proposed price kept.
        const QString hleb =
            jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Hleb%'")).toString().trimmed();
        QWidget* f = prvidan::formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisiPolje(f, "txtObjekat", QStringLiteral("02"));
        upisiPolje(f, "txtObjekat1", QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        // Kept for later: the storno is recognised by having a higher number than this one.
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 107")).toInt();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        novaStavka(dete<vrk::DataGrid>(f, "grdStavke"), 0, hleb, QStringLiteral("2"), QString());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        // Establishes the starting point. Without the posting words in the status line now, their
        // absence after the reversal would prove nothing.
        QVERIFY2(statusnaLinija().contains(QStringLiteral("proknjižena")), qPrintable(statusnaLinija()));
        // Its quantity changed and posted again, "Ne" to the prices being
        // the latest.
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        // Row 0, column 8 is the quantity of the existing line; the digit typed replaces it, and
        // the Down key leaves the row so that the change is written before the lines are closed.
        QVERIFY(prvidan::klikCelije(dete<vrk::DataGrid>(f, "grdStavke"), 0, 8));
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        m_p.poruke->clear();
        // The two answers are used in the order in which the questions come: "Da" to the posting,
        // then "Ne" to the question about prices. Swapping them would refuse the posting itself.
        m_p.poruke->answer(vrk::MsgYes);
        m_p.poruke->answer(vrk::MsgNo);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(statusnaLinija().contains(QStringLiteral("proknjižena")), qPrintable(statusnaLinija() + u'/' + poruke()));

        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdBrisanje")));
        QTest::qWait(200);
        // The reversal adds a document of the same type, so the highest number must now be above
        // the original's. An equal number would mean that no storno was made, and the messages are
        // then shown.
        const int storno = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 107")).toInt();
        QVERIFY2(storno > broj, qPrintable(poruke()));
        QVERIFY(!MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {storno})));
        // The document box has to show the storno's own number. This proves that the window moved
        // to the new document, so the status line checked next belongs to it and not to the
        // original.
        QCOMPARE(dete<QLineEdit>(f, "txtZagl_0")->text().trimmed(),
                 jedan(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {storno}).toString().trimmed());
        QVERIFY2(!statusnaLinija().contains(QStringLiteral("proknjižena")), qPrintable(statusnaLinija()));

        m_p.poruke->clear();
        m_p.poruke->answer(vrk::MsgYes);
        // The same posting button now acts on the storno, since that is the document the window
        // stands on.
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {storno})),
                 qPrintable(poruke() + QStringLiteral(" / ") + statusnaLinija()));
        QVERIFY2(statusnaLinija().contains(QStringLiteral("proknjižena")), qPrintable(statusnaLinija()));
    }

    // "1. Kalkulacija" of the shop: 2 of Hleb into 02 from 01, posted; then
    // 02's price of Hleb raised by 1,00 by a retail levelling of all 02
    // holds, posted as the levelling window posts it.  The costing changed
    // to 3 pieces and posted again ("Knjiži" › "Da", "Ne" to its prices
    // being the latest) would bring its 2 levelled pieces back at the old
    // price: the box names the levelling and what to do, and no book moves.
    // Put back to 2 and posted again "Ne", it posts, and the books agree.
    void repostAfterALevellingIsRefusedByName()
    {
        using namespace tst_zapiskalkulacije_detail;
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        const QString hleb =
            jedan(QStringLiteral("SELECT MIN(Artikal) FROM Artikli WHERE NazivArtikla LIKE 'Hleb%'")).toString().trimmed();
        QWidget* f = prvidan::formaIzMenija(Qt::Key_M, {Qt::Key_2, Qt::Key_1}, "vrk::costing::frmKalkMp");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisiPolje(f, "txtObjekat", QStringLiteral("02"));
        upisiPolje(f, "txtObjekat1", QStringLiteral("01"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        if (auto* upis = dete<QAbstractButton>(nav, "cmdUpis"); upis && upis->isEnabled())
            QVERIFY(klik(upis));
        const int broj = jedan(QStringLiteral("SELECT MAX(Broj) FROM KalkMP0 WHERE Promena = 107")).toInt();
        // The document's own label is needed later, because the refusal names the costing by it.
        const QString dokument = jedan(QStringLiteral("SELECT Dokument FROM KalkMP0 WHERE Broj = ?"), {broj}).toString().trimmed();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        auto* grid = dete<vrk::DataGrid>(f, "grdStavke");
        novaStavka(grid, 0, hleb, QStringLiteral("2"), QString());
        if (QTest::currentTestFailed())
            return;
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        // Posts the open document again, with "Da" to the posting and "Ne" to the prices. It
        // checks nothing itself, so it serves both the refused and the accepted posting; the
        // caller judges the outcome by the messages, the status line and the tables.
        const auto knjizi = [&] {
            m_p.poruke->clear();
            m_p.poruke->answer(vrk::MsgYes);
            m_p.poruke->answer(vrk::MsgNo);
            if (klik(dete<QAbstractButton>(f, "cmdUpis")))
                QTest::qWait(200);
        };
        m_p.poruke->clear();
        // The first posting gets a single answer; the "Ne" about prices is prepared just for the
        // repeated postings made through knjizi.
        m_p.poruke->answer(vrk::MsgYes);
        QVERIFY(klik(dete<QAbstractButton>(f, "cmdUpis")));
        QTest::qWait(200);
        QVERIFY2(statusnaLinija().contains(QStringLiteral("proknjižena")), qPrintable(statusnaLinija() + u'/' + poruke()));

        // ---- 02's Hleb levelled by 1,00 ----
        const int sifra = jedan(QStringLiteral("SELECT Sifra FROM Artikli WHERE Artikal = ?"), {hleb}).toInt();
        const vrk::Money stara =
            MojModul::NzIznos(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '02' AND Sifra = ?"), {sifra}));
        const double drzi =
            MojModul::NzBroj(jedan(QStringLiteral("SELECT Zalihe FROM Stanje WHERE Objekat = '02' AND Sifra = ?"), {sifra}));
        // The scenario needs at least the 2 pieces just received in stock and a price to raise,
        // otherwise the expected text and amounts below would not apply.
        QVERIFY(drzi >= 2 && !stara.isZero());
        const vrk::Money nova = stara + vrk::Money::fromInt(1);
        // The levelling revalues the whole stock of the article in 02, not just the 2 pieces from
        // the costing: with 12 pieces on hand and a rise of 1,00 the difference is 12,00.
        const vrk::Money razlika = (nova - stara).multipliedBy(drzi, 2);
        const QDate dan = jedan(QStringLiteral("SELECT Datum FROM KalkMP0 WHERE Broj = ?"), {broj}).toDate();
        // The next free number, or 1 when the table is empty, because MAX over no rows gives null
        // and COALESCE turns that into 0.
        const int nivelacija = jedan(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM NivelMP0")).toInt();
        QVERIFY(c.execute(QStringLiteral("INSERT INTO NivelMP0 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                         "VALUES (?, 103, 'NV-7', ?, '02', 0, 0)"),
                          {nivelacija, dan}));
        // KCena takes the old price, Cena the new one and Iznos the difference. The values are
        // bound by position, so their order has to follow the question marks: number, quantity
        // twice, old price, new price, difference and, for the WHERE, the article.
        QVERIFY(c.execute(QStringLiteral("INSERT INTO NivelMP (Broj, RedBroj, Sifra, Kolicina, KKolicina, KCena, Cena, Iznos, "
                                         "Tarifa, Stopa) SELECT ?, 1, Sifra, ?, ?, ?, ?, ?, Tarifa, 21 FROM Artikli WHERE "
                                         "Sifra = ?"),
                          {nivelacija, drzi, drzi, QVariant::fromValue(stara), QVariant::fromValue(nova),
                           QVariant::fromValue(razlika), sifra}));
        {
            // The braces end the life of both posting objects before the window posts again. The
            // goods posting has to come first, since the number it returns is what the ledger
            // posting takes.
            vrk::goods::clsRobno robno;
            robno.setKonekcija(&c);
            // A result above 0 means posted; a refusal gives 0, as the test of location 03
            // expects.
            const qint32 k = robno.KnjiziNivel(nivelacija, 103, QStringLiteral("NivelMP"));
            QVERIFY2(k > 0, qPrintable(poruke()));
            auto kontir = vrk::app::Kontir::napravi();
            QVERIFY(kontir);
            const vrk::app::KontirIshod r = kontir->KnjiziNiv(k, 103, razlika, dan, QStringLiteral("02"), QStringLiteral("NV-7"));
            QVERIFY2(r.proknjizeno(), qPrintable(r.tekst));
        }
        const QString naziv = jedan(QStringLiteral("SELECT NazivArtikla FROM Artikli WHERE Sifra = ?"), {sifra}).toString().trimmed();
        // Amounts stand in the message with two decimals and a comma, so 86.5 is written "86,50".
        const auto iznos = [](vrk::Money m) { return QString(m.toString(2)).replace(u'.', u','); };
        // The whole text is expected word for word. The 1,00 in it is one extra piece times the
        // rise: going from 2 to 3 adds a piece at the old price to stock kept at a price higher by
        // 1,00. Going back to 2 adds no piece, so the gap is 0. In the text %4 is the new price
        // and %5 the old one.
        const QString odbijeno =
            QStringLiteral("Dokument %1 je proknjižen pre nivelacije NV-7, kojom je artikal %2 %3 u objektu 02 dobio cenu "
                           "%4 umesto %5. Knjižen ponovo sa 3,00 kom po ceni %5 umesto 2,00 kom po ceni %5, vratio bi "
                           "svoje stavke tog artikla po ceni %5 u zalihu koja stoji po ceni %4, i vrednost zalihe razišla "
                           "bi se od količine po ceni za 1,00. Vratite u dokumentu 2,00 kom po ceni %5 i proknjižite ga "
                           "ponovo (na pitanje o cenama odgovorite \"Ne\"), a razliku unesite novim dokumentom po ceni %4, "
                           "ili dokument stornirajte i unesite nov.")
                .arg(dokument, hleb, naziv, iznos(nova), iznos(stara));
        // Takes stock, goods lines and ledger lines as one list of texts, columns joined by a bar.
        // The fixed sort order matters: two snapshots of unchanged tables must give equal lists.
        const auto knjige = [&c] {
            QStringList out;
            for (const char* sql : {"SELECT Objekat, Sifra, Zalihe, Cena, Vrednost FROM Stanje ORDER BY Objekat, Sifra",
                                    "SELECT Protokol, RedBroj, Objekat, Ulaz, Izlaz, Cena FROM RobnoStavke ORDER BY "
                                    "Protokol, RedBroj, Objekat",
                                    "SELECT Nalog, RedBroj, Konto, Duguje, Potrazuje FROM tPromet ORDER BY Nalog, RedBroj"}) {
                QSqlQuery q;
                if (c.select(q, QString::fromLatin1(sql)))
                    while (q.next()) {
                        QStringList red;
                        // The number of columns is taken from the result itself, as the three
                        // statements select different numbers of them.
                        for (int i = 0; i < q.record().count(); ++i)
                            red << q.value(i).toString();
                        out << red.join(u'|');
                    }
            }
            return out;
        };

        // ---- 3 pieces typed over the 2, posted again: refused by name ----
        const QStringList pre = knjige();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(prvidan::klikCelije(grid, 0, 8));
        kucaj(QStringLiteral("3"));
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        knjizi();
        // contains compares whole messages, so a text that differs in one amount or word does not
        // pass.
        QVERIFY2(m_p.poruke->texts().contains(odbijeno), qPrintable(poruke() + QStringLiteral(" / ") + odbijeno));
        // The changed quantity is already stored in the costing, but that table is not in the
        // snapshot; what must stay the same is stock, goods lines and ledger.
        QCOMPARE(knjige(), pre);

        // ---- put back as told: posted ----
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        QVERIFY(prvidan::klikCelije(grid, 0, 8));
        kucaj(QStringLiteral("2"));
        taster(Qt::Key_Down);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdStavke")));
        knjizi();
        QVERIFY2(statusnaLinija().contains(QStringLiteral("proknjižena")), qPrintable(statusnaLinija() + u'/' + poruke()));
        // Posting the costing again at its old price must not undo the levelling: 02 still has to
        // hold the article at the raised price.
        QCOMPARE(cena4(jedan(QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = '02' AND Sifra = ?"), {sifra})),
                 nova.toString(4));
        QVERIFY2(MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM KalkMP0 WHERE Broj = ?"), {broj})),
                 qPrintable(poruke()));
    }

    // A levelling at the warehouse kept at purchase prices (03): its header
    // is refused at "Upis" in either levelling window, nothing stored and
    // the keyboard back in "Objekat"; a levelling of 03 stored before (its
    // header written outside the window) is refused by the posting, which
    // writes nothing.  The same window takes 01, kept at selling prices.
    void levellingAtAPurchasePriceLocationIsRefused_data()
    {
        QTest::addColumn<QList<int>>("meni");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("promena");
        QTest::addColumn<QString>("prodajni");
        // The wholesale window is three keys deep in the menus and the retail one two, which is
        // why the test chooses between two calls by the length of the list. The last column is a
        // location the same window has to accept.
        QTest::newRow("wholesale levelling") << QList<int>{Qt::Key_R, Qt::Key_6, Qt::Key_3} << "Nivel" << 123 << "01";
        QTest::newRow("retail levelling") << QList<int>{Qt::Key_M, Qt::Key_6} << "NivelMP" << 103 << "02";
    }
    void levellingAtAPurchasePriceLocationIsRefused()
    {
        using namespace tst_zapiskalkulacije_detail;
        QFETCH(QList<int>, meni);
        QFETCH(QString, tabela);
        QFETCH(int, promena);
        QFETCH(QString, prodajni);
        vrk::ado::Connection& c = *vrk::db::runState().conBaza;
        // One text is expected from both places, the window when the header is stored and the
        // posting when it is called directly.
        const QString odbijeno = QStringLiteral("Nivelacija nije moguća u objektu 03: objekat vodi zalihe po nabavnim "
                                                "cenama, a nabavnu cenu menja samo ulaz robe.");
        QWidget* f = meni.size() == 3 ? prvidan::formaIzMenija(Qt::Key(meni[0]), {Qt::Key(meni[1]), Qt::Key(meni[2])},
                                                              "vrk::goods::frmPopis")
                                      : prvidan::formaIzMenija(Qt::Key(meni[0]), {Qt::Key(meni[1])}, "vrk::goods::frmPopis");
        QVERIFY2(f, qPrintable(poruke()));
        QWidget* nav = dete<QWidget>(f, "Navigator");
        const QString zaglavlje = tabela + u'0';
        // Counted before the entry, so that the refused header must leave the count as it was and
        // the accepted one must raise it by exactly one.
        const int pre = jedan(QStringLiteral("SELECT COUNT(*) FROM %1").arg(zaglavlje)).toInt();
        m_p.poruke->clear();
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdNovi")));
        upisiPolje(f, "txtObjekat", QStringLiteral("03"));
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QTest::qWait(100);
        QVERIFY2(m_p.poruke->texts().contains(odbijeno), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM %1").arg(zaglavlje)).toInt(), pre);
        // The check is repeated for a while, since the focus may come back only after pending
        // events have been handled.
        QTRY_COMPARE(QApplication::focusWidget(), dete<QWidget>(f, "txtObjekat"));
        // Another location, kept at selling prices, is taken.
        m_p.poruke->clear();
        // "Novi" is not pressed again: the refused header is still being entered, and replacing
        // its location is enough to have it stored.
        upisiPolje(f, "txtObjekat", prodajni);
        QVERIFY(klik(dete<QAbstractButton>(nav, "cmdUpis")));
        QTest::qWait(100);
        QVERIFY2(m_p.poruke->texts().isEmpty(), qPrintable(poruke()));
        QCOMPARE(jedan(QStringLiteral("SELECT COUNT(*) FROM %1").arg(zaglavlje)).toInt(), pre + 1);

        // Stored before, posted now: the posting refuses it, nothing moves.
        const int broj = jedan(QStringLiteral("SELECT COALESCE(MAX(Broj), 0) + 1 FROM %1").arg(zaglavlje)).toInt();
        // Written straight into the table, past the window's check, so that the posting meets a
        // levelling of 03 that the window would have refused. It starts with Knjizeno 0.
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO %1 (Broj, Promena, Dokument, Datum, Objekat, Knjizeno, Protokol) "
                                          "VALUES (?, ?, '03-NV99', ?, '03', 0, 0)")
                               .arg(zaglavlje),
                           {broj, promena, QDate::currentDate()}),
                 qPrintable(c.lastErrorText()));
        // The line is made from the stock of 03 itself, with the price raised by 0.4 and the
        // amount worked out from the quantity: 10 pieces give 4.00. It is therefore a real change
        // of value, and a posting that let it through would show in the snapshot.
        QVERIFY2(c.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, KCena, Cena, Iznos, Tarifa, "
                                          "Stopa) SELECT ?, 1, Sifra, Zalihe, Cena, Cena + 0.4, round_he(Zalihe * 0.4, 2), "
                                          "'P1', 21 FROM Stanje WHERE Objekat = '03' AND Sifra = 3")
                               .arg(tabela),
                           {broj}),
                 qPrintable(c.lastErrorText()));
        // Stock is compared row by row, including the purchase value; for Robno and tPromet the
        // number of rows is enough to show that nothing was added.
        const auto snimak = [&c] {
            QStringList out;
            QSqlQuery q;
            if (c.select(q, QStringLiteral("SELECT Objekat, Sifra, Zalihe, Cena, Vrednost, NabavnaVrednost FROM Stanje "
                                           "ORDER BY Objekat, Sifra")))
                while (q.next())
                    out << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString() + u'|'
                               + q.value(3).toString() + u'|' + q.value(4).toString() + u'|' + q.value(5).toString();
            out << jedan(QStringLiteral("SELECT COUNT(*) FROM Robno")).toString()
                << jedan(QStringLiteral("SELECT COUNT(*) FROM tPromet")).toString();
            return out;
        };
        const QStringList prije = snimak();
        m_p.poruke->clear();
        vrk::goods::clsRobno robno;
        robno.setKonekcija(&c);
        // Called directly and not through the window, so this proves that the posting has its own
        // check. It has to return 0, give the same message as the window and leave the header
        // unposted.
        QCOMPARE(robno.KnjiziNivel(broj, promena, tabela), 0);
        QVERIFY2(m_p.poruke->texts().contains(odbijeno), qPrintable(poruke()));
        QCOMPARE(snimak(), prije);
        QVERIFY(!MojModul::NzDaNe(jedan(QStringLiteral("SELECT Knjizeno FROM %1 WHERE Broj = ?").arg(zaglavlje), {broj})));
        // The levelling that cannot be posted goes, as a user deletes it.
        QVERIFY(c.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(tabela), {broj}));
        QVERIFY(c.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(zaglavlje), {broj}));
    }
};

// Supplies the main function that runs the class. The include after it is needed because a class
// with Q_OBJECT is defined in this source file and not in a header.
VRK_TEST_MAIN(TstZapisKalkulacije)
#include "tst_zapiskalkulacije.moc"
