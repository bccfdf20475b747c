// The e-banking batch from its skeleton: patterns that lack the nodes the
// payer and payee go into, a skeleton in the Central European code page,
// elements the batch leaves as the skeleton has them.
#include "testsupport/TestMain.h"
#include "banking/engine/IzvozNaloga.h"

#include "platform/core/LegacyText.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QFile>

using namespace vrk;

// Builds e-banking batches from small skeletons held in memory and compares the resulting bytes,
// the error text and the number of orders. The tests start from the one order made by nalog() and
// call napraviIzvozNaloga(), which gives either XML or an error, not both. The last test also
// installs the shipped skeleton into a temporary folder and feeds it through the same call.
class TstIzvozNaloga : public QObject
{
    Q_OBJECT
    static QVariantMap nalog()
    {
        // The amount is stored as Money inside the QVariant, not as text, and is given with one
        // decimal so that a test can see it written with two. The keys must match the field names
        // the export reads.
        return {{"ID", 4},          {"Zr", "510-111-22"},  {"vfirma", QStringLiteral("Šešir doo")},
                {"sediste", "Bar"}, {"ziro", "820-5-18"},  {"s_poziv1", "97"},
                {"Iznos", QVariant::fromValue(*Money::parse(QStringLiteral("0.5")))},
                {"dat_up", QDate(2024, 12, 31)}};
    }

private slots:
    void patternsWithoutTheirNodes_data()
    {
        QTest::addColumn<QByteArray>("sablon");
        QTest::addColumn<bool>("ispravan");
        // The other rows are cut from this complete skeleton. The order inside the pattern matters
        // less than the count: company elements hold two child nodes, account elements one.
        const QByteArray dobar = "<a><p><companyinfo><n/><c/></companyinfo><accountinfo><x/></accountinfo>"
                                 "<payeecompanyinfo><n/><c/></payeecompanyinfo><payeeaccountinfo><x/></payeeaccountinfo>"
                                 "</p></a>";
        QTest::newRow("complete") << dobar << true;
        // The copy is needed because replace() changes the array in place. The closing tag in the
        // search text limits the change to the payer, as the payee's element ends in
        // "</payeecompanyinfo>".
        QTest::newRow("payer seat missing") << QByteArray(dobar).replace("<n/><c/></companyinfo>", "<n/></companyinfo>")
                                            << false;
        QTest::newRow("payee account empty")
            << QByteArray(dobar).replace("<payeeaccountinfo><x/></payeeaccountinfo>", "<payeeaccountinfo/>") << false;
        // An info element that is missing altogether is accepted; the error is for one that is
        // present but lacks its child nodes.
        QTest::newRow("info elements absent") << QByteArray("<a><p><trnamt/></p></a>") << true;
        QTest::newRow("no pattern") << QByteArray("<a/>") << false;
        // The first node under the root has to be the pattern element, so plain text in front of
        // it is refused.
        QTest::newRow("text before the pattern") << QByteArray("<a>tekst<p/></a>") << false;
    }
    void patternsWithoutTheirNodes()
    {
        QFETCH(QByteArray, sablon);
        QFETCH(bool, ispravan);
        const banking::IzvozNaloga r = banking::napraviIzvozNaloga(sablon, QStringLiteral("s.tmpl"), {nalog()});
        QCOMPARE(r.greska.isEmpty(), ispravan);
        QCOMPARE(r.xml.isEmpty(), !ispravan);
        QCOMPARE(r.broj, ispravan ? 1 : 0);
    }

    void codePageAndKeptElements()
    {
        const QByteArray sablon = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n"
                                  "<a><p><companyinfo><n/><c/></companyinfo><trnamt/><urgency>ACH</urgency>"
                                  "<dtdue/><note>ostaje</note></p></a>";
        const banking::IzvozNaloga r = banking::napraviIzvozNaloga(sablon, QStringLiteral("s.tmpl"), {nalog()});
        QVERIFY2(r.greska.isEmpty(), qPrintable(r.greska));
        // Bytes are compared, not decoded text, so output in UTF-8 would fail here: "Š" is one
        // byte in windows-1250 and two in UTF-8.
        QVERIFY(r.xml.contains(encodeCp1250(u"<n>Šešir doo</n>")));
        QVERIFY(r.xml.contains("<trnamt>0.50</trnamt>"));
        QVERIFY(r.xml.contains("<dtdue>2024-12-31T00:00:00</dtdue>"));
        // Bank 820 with model 97: the skeleton's urgency stays.
        QVERIFY(r.xml.contains("<urgency>ACH</urgency>"));
        // The batch has no value for this element, so its text passes through from the skeleton.
        QVERIFY(r.xml.contains("<note>ostaje</note>"));
        // The declaration is written anew with single quotes, but it must still name the
        // skeleton's encoding, because the bytes after it are in that code page.
        QVERIFY(r.xml.startsWith("<?xml version='1.0' encoding='windows-1250'?>"));
    }

    void orderWithoutDateAndBrokenSkeleton()
    {
        QVariantMap bez = nalog();
        bez.remove(QStringLiteral("dat_up"));
        const QByteArray sablon = "<a><p><dtdue/></p></a>";
        // The good order comes first on purpose: one order without a date stops the whole batch,
        // and nothing is written for the others. The copy keeps ID 4, which is the ID named in the
        // message.
        banking::IzvozNaloga r = banking::napraviIzvozNaloga(sablon, QStringLiteral("s.tmpl"), {nalog(), bez});
        QCOMPARE(r.greska, QStringLiteral("Virman ID 4 nema datum; izvoz naloga nije urađen."));
        QVERIFY(r.xml.isEmpty());
        // The closing tag that does not match stands on the third line, so the message must give
        // row 3. Just its beginning is compared, which leaves the parser's own wording open.
        r = banking::napraviIzvozNaloga("<a>\n<p>\n</a>", QStringLiteral("s.tmpl"), {nalog()});
        QVERIFY2(r.greska.startsWith(QStringLiteral("Šablon s.tmpl nije ispravan (red 3")), qPrintable(r.greska));
    }

    void shippedSkeletonInstalledOnce()
    {
        QTemporaryDir d;
        QVERIFY(banking::instalirajSablonNaloga(d.path()));
        QFile f(d.filePath(QStringLiteral("pmtorderrq.tmpl")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray sadrzaj = f.readAll();
        f.close();
        // The shipped skeleton has to pass the same node checks as the small ones above.
        const banking::IzvozNaloga r = banking::napraviIzvozNaloga(sadrzaj, f.fileName(), {nalog()});
        QVERIFY2(r.greska.isEmpty(), qPrintable(r.greska));
        // A skeleton of the firm's own is left alone.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This content would be refused as a skeleton, since it has no pattern. The second install
        // still reports success and keeps it, so an existing file is not judged by what it holds.
        f.write("<a/>");
        f.close();
        QVERIFY(banking::instalirajSablonNaloga(d.path()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("<a/>"));
    }
};

VRK_TEST_MAIN(TstIzvozNaloga)
#include "tst_izvoznaloga.moc"
