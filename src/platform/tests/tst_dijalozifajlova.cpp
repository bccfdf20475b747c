// The file dialog as the program opens it: the callers' filters ("caption|
// patterns|...") become the dialog's filters one by one, and the dialog
// speaks Serbian.
#include "testsupport/TestMain.h"
#include "platform/dialogs/FilterDijaloga.h"
#include "platform/dialogs/QtMessageService.h"
#include "platform/dialogs/SrpskiDijalozi.h"

#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Checks the conversion of callers' filter strings on its own, then opens real file dialogs
// through the message service and looks at them from inside. The conversion test is table-driven,
// each row pairing an input with the exact string expected. The dialog tests queue a timer
// callback before the call that opens the dialog; the callback copies what it needs into local
// lists and rejects the dialog, which lets the call return. Comparisons then run on those lists,
// after the dialog has been dismissed.
class TstDijaloziFajlova : public QObject
{
    Q_OBJECT

private slots:
    void filteri_data()
    {
        QTest::addColumn<QString>("ulaz");
        QTest::addColumn<QString>("qt");
        QTest::newRow("two pairs") << "Fajl izvoda (*.txt)|*.txt|Xml fajlovi (*.xml)|*.xml"
                                   << "Fajl izvoda (*.txt);;Xml fajlovi (*.xml)";
        QTest::newRow("patterns joined by ;")
            << "Izvodi (*.pdf;*.htm;*.html;*.xml)|*.pdf;*.htm;*.html;*.xml" << "Izvodi (*.pdf *.htm *.html *.xml)";
        // A caption that doesn't show its patterns gets them appended in parentheses, since Qt
        // reads the patterns from there.
        QTest::newRow("caption without its patterns") << "Tekst|*.txt" << "Tekst (*.txt)";
        // The second caption is nothing but patterns, so the bare pattern becomes the text in
        // front: "(*.zap)" turns into "*.zap (*.zap)".
        QTest::newRow("caption of patterns only") << "Tekst fajl izvoda (*.izv)|*.izv|(*.zap)|*.zap"
                                                  << "Tekst fajl izvoda (*.izv);;*.zap (*.zap)";
        // With no "|" in it, the string has to come through unchanged.
        QTest::newRow("already Qt's") << "Slike (*.png *.jpg);;Svi (*)" << "Slike (*.png *.jpg);;Svi (*)";
        // Parentheses alone don't count as patterns: "(PIB 12345)" stays in the caption and the
        // real patterns follow in a second pair.
        QTest::newRow("caption's own parentheses")
            << "Izvodi ove firme (PIB 12345)|*_PIB12345.xml;*_PIBnepoznat.xml|Svi XML izvodi (*.xml)|*.xml"
            << "Izvodi ove firme (PIB 12345) (*_PIB12345.xml *_PIBnepoznat.xml);;Svi XML izvodi (*.xml)";
        QTest::newRow("empty") << "" << "";
        // An odd number of pieces leaves the last caption without a partner; it is kept as an
        // entry of its own.
        QTest::newRow("last caption alone") << "Xml (*.xml)|*.xml|Svi fajlovi (*.*)" << "Xml (*.xml);;Svi fajlovi (*.*)";
    }
    void filteri()
    {
        QFETCH(QString, ulaz);
        QFETCH(QString, qt);
        QCOMPARE(vrk::qtFilterDijaloga(ulaz), qt);
    }

    // The dialog the message service opens, as the user sees it.
    void dijalogNaSrpskom()
    {
        QTranslator* t = vrk::noviPrevodilacDijaloga(qApp);
        QCoreApplication::installTranslator(t);
        QStringList filteri, natpisi, dugmad;
        // Has to be queued before fileName(), which blocks in the dialog's own event loop; the
        // zero timer fires in that loop. Capturing locals by reference works because they outlive
        // the call.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            filteri = d->nameFilters();
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->isVisible())
                    natpisi << l->text();
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible())
                    dugmad << b->text();
            d->reject();
        });
        vrk::QtMessageService s;
        const QString izabran = s.fileName(QStringLiteral("Izvod"), QDir::tempPath(),
                                           QStringLiteral("Fajl izvoda (*.txt)|*.txt|Xml fajlovi (*.xml)|*.xml"), false);
        // Done ahead of the checks because a failing QVERIFY or QCOMPARE returns at once and would
        // leave the translator installed for later tests.
        QCoreApplication::removeTranslator(t);
        delete t;
        QVERIFY(izabran.isEmpty());
        QCOMPARE(filteri, (QStringList{"Fajl izvoda (*.txt)", "Xml fajlovi (*.xml)"}));
        for (const char* tekst : {"Traži u:", "&Naziv fajla:", "Vrsta fajlova:"})
            QVERIFY2(natpisi.contains(QString::fromUtf8(tekst)), qPrintable(natpisi.join(u'|')));
        for (const char* tekst : {"&Otvori", "Otkaži"})
            QVERIFY2(dugmad.contains(QString::fromUtf8(tekst)), qPrintable(dugmad.join(u'|')));
        for (const QString& t : natpisi + dugmad)
            QVERIFY2(!t.contains(QStringLiteral("Look in")) && !t.contains(QStringLiteral("Cancel")), qPrintable(t));
    }

    // The entry a caller names is the one selected when the dialog opens.
    void pocetniFilter()
    {
        QStringList izabrani;
        for (int pocetni : {0, 1}) {
            // A single-shot timer fires once, so each round queues its own.
            QTimer::singleShot(0, [&] {
                if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    izabrani << d->selectedNameFilter();
                    d->reject();
                }
            });
            vrk::QtMessageService s;
            s.fileName(QStringLiteral("Izvod"), QDir::tempPath(),
                       QStringLiteral("Fajl izvoda (*.txt)|*.txt|Xml fajlovi (*.xml)|*.xml"), false, pocetni);
        }
        // Index 0 must give the txt entry and 1 the xml entry, in loop order; a round that
        // recorded nothing would also fail here.
        QCOMPARE(izabrani, (QStringList{"Fajl izvoda (*.txt)", "Xml fajlovi (*.xml)"}));
    }
};

VRK_TEST_MAIN(TstDijaloziFajlova)
#include "tst_dijalozifajlova.moc"
