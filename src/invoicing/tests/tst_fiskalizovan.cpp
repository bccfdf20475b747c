// A fiscalised invoice head on both databases, goods and service alike:
// one rule says which heads are fiscalised (their Jikr holds text other
// than blanks), and the deletion gate, the copy of lines and a statement
// that selects by it give the same answer for every head; a fiscalised head
// is never deleted, whatever the object was told about the firm.
#include "testsupport/TestMain.h"
#include "FakturaFixture.h"

#include "companions/support/Fiskalizacija.h"
#include "invoicing/engine/Fiskalizovan.h"
#include "platform/dialogs/MessageService.h"

#include <QtTest/QTest>

using namespace vrk;

namespace tst_fiskalizovan_detail {

using R = test::FakturaFixture::Red;

// The wording has to match the engine's message to the letter, because the checks compare whole
// messages and not fragments of them.
const QString kPitanje = QStringLiteral("Dokument nije moguće brisati jer je već FISKALIZOVAN, da li želite da "
                                        "stornirate dokument - korektivni račun");
const QString kCiljZakljucan = QStringLiteral("Dokument u koji kopirate stavke je proknjižen ili fiskalizovan");

} // namespace tst_fiskalizovan_detail

// Every test builds its own fixture through pripremi(), since the table differs from row to row.
// The object f is empty until then and again after cleanup().
class TstFiskalizovan : public QObject
{
    Q_OBJECT
    std::unique_ptr<test::FakturaFixture> f;

    // Builds the fixture for the current database and the given line table. On failure f is
    // dropped and false returned, so a caller's QVERIFY ends the test before anything reaches
    // through the empty pointer.
    bool pripremi(const QString& tabela)
    {
        QFETCH_GLOBAL(int, dialect);
        f = std::make_unique<test::FakturaFixture>();
        if (f->pripremi(dialect, tabela))
            return true;
        f.reset();
        return false;
    }
    QString glave() const { return f->faktura->mTabela0(); }

private slots:
    // Global rows: each test below, with all its own data rows, is repeated once per database.
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        QFETCH_GLOBAL(int, dialect);
        // A QSKIP in init() skips the test body as well, so pripremi() is not reached for dialect
        // 3 without a configured server.
        if (dialect == 3 && test::postgresServerSpec().isEmpty())
            QSKIP("VRK_TEST_PG is not set, PostgreSQL case skipped");
    }
    // Qt Test calls this after a failed check too, so one row's data cannot reach the next.
    void cleanup() { f.reset(); }

    // Each code against the rule, the deletion gate (the object not told
    // that the firm fiscalises), the copy into the head and the SQL
    // condition.
    void oneRuleEverywhere_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QVariant>("jikr");
        QTest::addColumn<bool>("fiskalizovan");
        const QString kod36 = QStringLiteral("1a2b3c4d-0000-1111-2222-333344445555");
        // Keeps the row name "36 characters" true if the literal is ever edited.
        QCOMPARE(kod36.size(), 36);
        // Six codes for each of the two tables, twelve rows per database.
        for (const QString& t : {QStringLiteral("Racun"), QStringLiteral("RacunU")}) {
            const QByteArray p = t.toLatin1() + ": ";
            QTest::newRow(p + "null") << t << QVariant() << false;
            // Unlike the row above, this variant holds a string, so isNull() is false in Qt 6 and
            // the test binds it as it stands.
            QTest::newRow(p + "empty") << t << QVariant(QString()) << false;
            QTest::newRow(p + "blanks") << t << QVariant(QStringLiteral("   ")) << false;
            QTest::newRow(p + "one character") << t << QVariant(QStringLiteral("X")) << true;
            QTest::newRow(p + "a code between blanks") << t << QVariant(QStringLiteral("  X  ")) << true;
            QTest::newRow(p + "36 characters") << t << QVariant(kod36) << true;
        }
    }
    void oneRuleEverywhere()
    {
        using namespace tst_fiskalizovan_detail;
        QFETCH(QString, tabela);
        QFETCH(QVariant, jikr);
        QFETCH(bool, fiskalizovan);
        QVERIFY(pripremi(tabela));
        const int promena = tabela == QLatin1String("RacunU") ? 229 : 225;
        QVERIFY(f->glava(1, QStringLiteral("D-1"), promena));
        // The source gets two lines and the target one, so the line count of D-2 alone tells a
        // copy that ran from one that was refused.
        QVERIFY(f->redovi(1, {R{1, QStringLiteral("10.00")}, R{2, QStringLiteral("5.00")}}));
        QVERIFY(f->glava(2, QStringLiteral("D-2"), promena));
        QVERIFY(f->redovi(2, {R{3, QStringLiteral("1.00")}}));
        // Heads live in the table named after the line table plus "0": Racun gives Racun0, RacunU
        // gives RacunU0.
        const QString h = tabela + u'0';
        // An invalid QVariant carries no type, so the null case is bound as a null of string type.
        QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Jikr = ? WHERE Broj = 2").arg(h),
                                 {jikr.isNull() ? QVariant(QMetaType::fromType<QString>()) : jikr}));
        // The rule is applied to the value read back from the database, not to the one sent, so
        // whatever the column does to blanks or nulls is included.
        QCOMPARE(invoicing::jeFiskalizovan(f->con().scalar(QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = 2").arg(h))),
                 fiskalizovan);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 2 AND %2").arg(h, invoicing::uslovFiskalizovan())),
                 fiskalizovan ? 1 : 0);
        // The opposite condition is tested separately because of NULL: a plain comparison with
        // NULL is neither true nor false in SQL, so a simple negation would lose the "null" head
        // from both counts.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 2 AND %2").arg(h, invoicing::uslovNijeFiskalizovan())),
                 fiskalizovan ? 0 : 1);

        // The copy of the lines of D-1 into D-2.
        QVERIFY(f->otvori(1));
        // With the flag off, a refusal below can come only from the head's Jikr.
        QVERIFY(!f->faktura->Fiskalizacija());
        QString izvor = QStringLiteral("D-1"), cilj = QStringLiteral("D-2");
        QCOMPARE(f->faktura->KopirajStavke(izvor, cilj), !fiskalizovan);
        // Refused, D-2 keeps its single line; otherwise the two lines of D-1 are added to it, 1 +
        // 2 = 3.
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 2").arg(tabela)), fiskalizovan ? 1 : 3);
        QCOMPARE(f->messages.texts().contains(kCiljZakljucan), fiskalizovan);

        // The deletion gate on D-2: the question, or a plain yes for an
        // unposted head.
        QVERIFY(f->rs0->find(QStringLiteral("Broj = 2"), 0, ado::SearchDirection::Forward, ado::FindStart::First));
        // Messages of the copy are dropped so that the check below sees only those of the
        // deletion.
        f->messages.clear();
        // "No" is the answer waiting for the storno question; a fiscalised head must therefore
        // come back as not deleted.
        f->messages.answer(MsgNo);
        QCOMPARE(f->faktura->BrisiRacun(), !fiskalizovan);
        QCOMPARE(f->messages.texts().contains(kPitanje), fiskalizovan);
    }

    // A head whose form query leaves Jikr out is tested by its table.
    void headQueryWithoutTheCode()
    {
        using namespace tst_fiskalizovan_detail;
        QVERIFY(pripremi(QStringLiteral("Racun")));
        QVERIFY(f->glava(1, QStringLiteral("D-1")));
        QVERIFY(f->con().execute(QStringLiteral("UPDATE Racun0 SET Jikr = 'J-1' WHERE Broj = 1")));
        // The fixture's recordsets are replaced by fresh ones, because this test needs its own
        // head query.
        f->rs0 = std::make_unique<ado::Recordset>();
        f->rs1 = std::make_unique<ado::Recordset>();
        // Jikr is missing from the column list on purpose: the code is in Racun0 but not among the
        // recordset's fields, so the gate cannot answer from the recordset alone.
        QVERIFY(f->rs0->open(QStringLiteral("SELECT Broj, Dokument, Datum, Knjizeno, Protokol FROM Racun0"), f->con(),
                             ado::CursorType::Static, ado::LockType::Optimistic));
        f->faktura = std::make_unique<invoicing::Faktura>();
        // Ini() gets bare pointers while the fixture keeps ownership of the connection and both
        // recordsets.
        f->faktura->Ini(&f->forma, &f->con(), f->rs0.get(), f->rs1.get(), QStringLiteral("Racun"));
        f->messages.answer(MsgNo);
        QVERIFY(!f->faktura->BrisiRacun());
        QCOMPARE(f->messages.last().text, kPitanje);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM Racun0")), 1);
    }

    // A head the fiscalisation program registered: "Ne" keeps head and
    // lines; "Da" makes the storno, which refers to the head's IKOF.
    void fiscalisedHeadIsReversedNotDeleted_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("vrsta");
        QTest::addColumn<int>("promena");
        QTest::addColumn<bool>("knjizen");
        QTest::newRow("goods invoice") << "Racun" << "VP" << 225 << false;
        // Posting must not change the outcome: the same question and the same storno are expected
        // as for the unposted head.
        QTest::newRow("goods invoice, posted") << "Racun" << "VP" << 225 << true;
        QTest::newRow("service invoice") << "RacunU" << "USL" << 229 << false;
    }
    void fiscalisedHeadIsReversedNotDeleted()
    {
        using namespace tst_fiskalizovan_detail;
        QFETCH(QString, tabela);
        QFETCH(QString, vrsta);
        QFETCH(int, promena);
        QFETCH(bool, knjizen);
        QVERIFY(pripremi(tabela));
        const QString h = tabela + u'0';
        QVERIFY(f->glava(4, QStringLiteral("U-00007"), promena));
        QVERIFY(f->redovi(4, {R{2, QStringLiteral("12.50")}, R{1, QStringLiteral("3.99"), 0, 7}}));
        if (knjizen)
            QVERIFY(f->con().execute(QStringLiteral("UPDATE %1 SET Knjizeno = 1, Protokol = 77 WHERE Broj = 4").arg(h)));
        // The codes come from a real run of the fiscalisation routine rather than an UPDATE, and
        // are kept in r for comparison with the storno. It runs before the head is opened, so the
        // object starts from a head that is already registered.
        const companions::RezultatFiskalizacije r = companions::fiskalizuj(f->con(), vrsta, QStringLiteral("U-00007"));
        QVERIFY2(r.ishod == companions::RezultatFiskalizacije::Ishod::Fiskalizovan, qPrintable(r.greska));
        QVERIFY(f->otvori(4));
        // The object is told that the firm does not fiscalise, yet the head's own code must still
        // stop the deletion.
        f->faktura->setFiskalizacija(false);
        const QStringList tabele{h, tabela};
        // A picture of heads and lines before the question, compared after "No" to show that
        // declining changes nothing in either table.
        const QStringList pre = f->snimak(tabele);

        f->messages.answer(MsgNo);
        QVERIFY(!f->faktura->BrisiRacun());
        QCOMPARE(f->messages.last().text, kPitanje);
        QCOMPARE(f->messages.last().title, QStringLiteral("Storno dokumenta"));
        QCOMPARE(f->messages.last().style, int(MsgYesNo | MsgCritical));
        QCOMPARE(f->forma.otkazano, 1);
        QCOMPARE(f->snimak(tabele), pre);

        // "Da", then "Storno" in the storno's own question.
        f->messages.clear();
        f->messages.answer(MsgYes);
        f->messages.answer(MsgYes);
        // True here does not mean that head 4 is gone: the reversal was made in place of the
        // deletion.
        QVERIFY(f->faktura->BrisiRacun());
        // After the storno the object stands on the new document, so its number must differ from
        // 4. If it does not, the failure prints every message shown.
        const qint32 storno = f->faktura->RacunBr();
        QVERIFY2(storno != 4, qPrintable(f->messages.texts().join(u'|')));
        QCOMPARE(f->tekst(QStringLiteral("SELECT Dokument FROM %1 WHERE Broj = ?").arg(h), {storno}),
                 QStringLiteral("U-00007Stor"));
        QCOMPARE(f->tekst(QStringLiteral("SELECT IkofRef FROM %1 WHERE Broj = ?").arg(h), {storno}), r.kodovi.Ikof);
        // The original keeps its code and its two lines, and the storno has two of its own, so the
        // lines were copied and not moved.
        QCOMPARE(f->tekst(QStringLiteral("SELECT Jikr FROM %1 WHERE Broj = 4").arg(h)), r.kodovi.Jikr);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = 4").arg(tabela)), 2);
        QCOMPARE(f->broj(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Broj = ?").arg(tabela), {storno}), 2);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it.
VRK_TEST_MAIN(TstFiskalizovan)
#include "tst_fiskalizovan.moc"
