// The program started on a new demo as a process of its own, under the
// offscreen platform, and left by each of its ways out (the exit menu, the
// window's close button, the toolbar's stop button), answering "Izlaz" in
// the real message box: the process ends with status 0, after its whole
// tear-down, not by a signal.
#include "testsupport/TestMain.h"
#include "app/Program.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>

#include <cstdlib>

namespace tst_izlaz_detail {

QMainWindow* glavniProzor()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

QAbstractButton* dugme(QWidget* u, const QString& tekst)
{
    for (QAbstractButton* b : u->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text().remove(u'&') == tekst)
            return b;
    return nullptr;
}

// Drives the running program, step by step as its windows show: the way
// out chosen, then "Izlaz" in the question that follows.
class Vozac : public QObject
{
public:
    explicit Vozac(QString put) : m_put(std::move(put))
    {
        auto* t = new QTimer(this);
        t->setInterval(50);
        connect(t, &QTimer::timeout, this, &Vozac::korak);
        t->start();
    }

private:
    // A step that opens a modal window runs outside this timer's slot, so
    // that the timer keeps firing while the window waits for an answer.
    template <class F>
    void posle(F f)
    {
        QMetaObject::invokeMethod(this, f, Qt::QueuedConnection);
    }

    void korak()
    {
        // The question "Izlaz iz programa": its "Izlaz" button.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                if (QAbstractButton* b = dugme(d, QStringLiteral("Izlaz")))
                    posle([b] { QTest::mouseClick(b, Qt::LeftButton); });
                return;
            }
        QMainWindow* m = glavniProzor();
        if (!m || m_izabrano)
            return;
        if (m_put == QLatin1String("meni")) {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                posle([popup] { QTest::keyClick(popup, Qt::Key_I); });
                m_izabrano = true;
                return;
            }
            QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : m;
            posle([fokus] { QTest::keyClick(fokus, Qt::Key_I, Qt::AltModifier); });
        } else if (m_put == QLatin1String("zatvaranje")) {
            m_izabrano = true;
            posle([m] { m->windowHandle()->close(); });
        } else if (m_put == QLatin1String("traka")) {
            for (QToolButton* b : m->findChildren<QToolButton*>())
                if (b->isVisible() && b->toolTip() == QStringLiteral("Izlaz iz programa")) {
                    m_izabrano = true;
                    posle([b] { QTest::mouseClick(b, Qt::LeftButton); });
                    return;
                }
        }
    }

    QString m_put;
    bool m_izabrano = false;
};

} // namespace tst_izlaz_detail

class TstIzlaz : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QProcessEnvironment okruzenje() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
        env.insert("XDG_STATE_HOME", m_dir.filePath("state"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("VRK_IZLAZ_PUT"))
            return;
        QProcess p;
        p.setProcessEnvironment(okruzenje());
        p.start(QCoreApplication::applicationDirPath() + "/vrkadmin", {"demo"});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                 p.readAllStandardError().constData());
    }

    void svakiPutIzlaza_data()
    {
        QTest::addColumn<QString>("put");
        QTest::newRow("Izlaz iz programa > Izlaz iz programa") << "meni";
        QTest::newRow("dugme za zatvaranje prozora") << "zatvaranje";
        QTest::newRow("dugme Stop na traci alata") << "traka";
    }
    void svakiPutIzlaza()
    {
        if (qEnvironmentVariableIsSet("VRK_IZLAZ_PUT"))
            QSKIP("the program's own process");
        QFETCH(QString, put);
        QProcess p;
        QProcessEnvironment env = okruzenje();
        env.insert("VRK_IZLAZ_PUT", put);
        p.setProcessEnvironment(env);
        // The test executable of the folder runs this class alone, in its own process.
        p.start(QCoreApplication::applicationFilePath(), {"tst_izlaz", "programDoIzlaza"});
        QVERIFY(p.waitForFinished(120000));
        const QByteArray izlaz = p.readAllStandardOutput() + p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit, izlaz.right(3000).constData());
        QVERIFY2(p.exitCode() == 0, izlaz.right(3000).constData());
        QVERIFY2(izlaz.contains("PASS   : TstIzlaz::programDoIzlaza()"), izlaz.right(3000).constData());
    }

    // Runs only in the process the test above starts: the program itself.
    void programDoIzlaza()
    {
        const QString put = qEnvironmentVariable("VRK_IZLAZ_PUT");
        if (put.isEmpty())
            QSKIP("runs in its own process only");
        // A program that does not leave is stopped, and the run fails.
        QTimer::singleShot(90000, [] { std::_Exit(3); });
        tst_izlaz_detail::Vozac vozac(put);
        QCOMPARE(vrk::app::pokreniProgram(), 0);
    }
};

VRK_TEST_MAIN(TstIzlaz)
#include "tst_izlaz.moc"
