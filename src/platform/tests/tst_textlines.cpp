// The lines of a text another program wrote, and whether its last line
// had its end: the readers of bank statements, counts and transport files
// decide by it whether a file was cut short.
#include "testsupport/TestMain.h"
#include "platform/core/TextLines.h"

#include <QtTest/QTest>

using vrk::splitTextLines;

class TstTextLines : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("lastEnded");
        QTest::newRow("empty") << QByteArray() << QStringList() << true;
        QTest::newRow("one line ended") << QByteArray("a\r\n") << QStringList{"a"} << true;
        // A single line without its end is as cut as the last of many.
        QTest::newRow("one line without its end") << QByteArray("abc") << QStringList{"abc"} << false;
        QTest::newRow("CR LF, last ended") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << true;
        QTest::newRow("CR LF, last cut") << QByteArray("a\r\nb") << QStringList{"a", "b"} << false;
        QTest::newRow("CR LF, cut between CR and LF") << QByteArray("a\r\nb\r") << QStringList{"a", "b\r"} << false;
        // In a CR LF file a lone line feed is a character of its line.
        QTest::newRow("CR LF, lone line feed inside") << QByteArray("a\nx\r\nb\r\n") << QStringList{"a\nx", "b"} << true;
        QTest::newRow("CR LF, last ended by a line feed") << QByteArray("a\r\nb\n") << QStringList{"a", "b"} << true;
        QTest::newRow("line feeds") << QByteArray("a\nb\n") << QStringList{"a", "b"} << true;
        QTest::newRow("line feeds, last cut") << QByteArray("a\nb") << QStringList{"a", "b"} << false;
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"} << true;
        QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""} << true;
    }
    // The same for text and for the bytes of a fixed-width file.
    void lines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QFETCH(bool, lastEnded);
        const vrk::TextLines t = splitTextLines(QString::fromLatin1(text));
        QCOMPARE(t.lines, lines);
        QCOMPARE(t.lastEnded, lastEnded);
        const vrk::ByteLines b = splitTextLines(text);
        QCOMPARE(b.lastEnded, lastEnded);
        QCOMPARE(b.lines.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(QString::fromLatin1(b.lines[i]), lines[i]);
    }
};

VRK_TEST_GUILESS_MAIN(TstTextLines)
#include "tst_textlines.moc"
