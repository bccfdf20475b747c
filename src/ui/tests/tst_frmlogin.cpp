// The password prompt against a salted hash of the expected password.
#include "testsupport/TestMain.h"
#include "platform/security/PasswordHash.h"
#include "testsupport/ScriptedMessageService.h"
#include "ui/dialogs/frmLogin.h"

#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// Types each text in turn and presses "U redu" until the prompt hides.
void answer(frmLogin& dlg, const QStringList& tries, bool cancelAtEnd = false)
{
    QTimer::singleShot(0, &dlg, [&dlg, tries, cancelAtEnd] {
        auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        for (const QString& t : tries) {
            if (!dlg.isVisible())
                return;
            box->setText(t);
            QTest::keyClick(box, Qt::Key_Return);
        }
        if (dlg.isVisible() && cancelAtEnd)
            dlg.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        if (dlg.isVisible())
            dlg.hide();
    });
}
}

class TstFrmLogin : public QObject
{
    Q_OBJECT
    QString m_hash;

private slots:
    void initTestCase()
    {
        // The expected password "Tajna 1" is kept only as the hash of its upper case.
        m_hash = vrk::security::PasswordHash::hash(QStringLiteral("TAJNA 1"));
        QVERIFY(!m_hash.isEmpty());
        QVERIFY(!m_hash.contains(QStringLiteral("TAJNA")));
    }

    void attempts_data()
    {
        QTest::addColumn<QStringList>("tries");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("messages");
        const QString again = QStringLiteral("Pogrešna šifra, pokušajte ponovo!");
        const QString denied = QStringLiteral("Pogrešna šifra, nemate pravo pristupa");
        QTest::newRow("other case matches") << QStringList{QStringLiteral("tajna 1")} << true << QStringList();
        QTest::newRow("spaces count") << QStringList{QStringLiteral(" tajna 1")} << false << QStringList{again};
        QTest::newRow("right on the fourth try")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("TAJNA 1")}
            << true << QStringList{again, again, again};
        QTest::newRow("fourth wrong closes")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}
            << false << QStringList{again, again, again, denied};
    }
    void attempts()
    {
        QFETCH(QStringList, tries);
        QFETCH(bool, ok);
        QFETCH(QStringList, messages);
        vrk::test::ScriptedMessageService service;
        frmLogin dlg;
        answer(dlg, tries);
        dlg.LoginHash(m_hash);
        QCOMPARE(dlg.OK, ok);
        QCOMPARE(service.texts(), messages);
        for (const QString& title : service.titles())
            QCOMPARE(title, QStringLiteral("Prijava"));
    }

    void cancelAfterWrongTries()
    {
        vrk::test::ScriptedMessageService service;
        frmLogin dlg;
        answer(dlg, {QStringLiteral("x")}, true);
        dlg.LoginHash(m_hash);
        QVERIFY(!dlg.OK);
        QCOMPARE(service.texts().size(), 1);
        QCOMPARE(dlg.pokusaji(), 1);
    }

    void emptyPasswordMatchesEmptyField()
    {
        vrk::test::ScriptedMessageService service;
        frmLogin dlg;
        answer(dlg, {QString()});
        dlg.LoginHash(vrk::security::PasswordHash::hash(QString()));
        QVERIFY(dlg.OK);
    }

    void verifierSeesUpperCase()
    {
        QString seen;
        frmLogin dlg;
        answer(dlg, {QStringLiteral("šifra")});
        dlg.Login([&seen](const QString& t) { seen = t; return true; });
        QCOMPARE(seen, QStringLiteral("ŠIFRA"));
        QVERIFY(dlg.OK);
    }
};

VRK_TEST_MAIN(TstFrmLogin)
#include "tst_frmlogin.moc"
