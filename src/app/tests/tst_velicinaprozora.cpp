// Every registered form and dialog, opened by its name as a menu opens it,
// fits a 1366 x 768 screen together with the frame a window manager adds;
// its menus show no text at their separators; and every input box it asks
// with a proposal takes that proposal by Enter in the program's own box.
#include "testsupport/TestMain.h"
#include "SesijaGodine.h"

#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"
#include "master/items/clsArtikal.h"
#include "master/partners/Partner.h"
#include "ui/dialogs/MsgBoxYu.h"
#include "ui/dialogs/MsgBoxYuService.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <memory>

using namespace vrk;

namespace {

constexpr int kSirina = 1366;
constexpr int kVisina = 768;
// What a window manager adds around a window: its title bar and borders.
constexpr int kNaslov = 30;
constexpr int kIvica = 4;

// Names not opened here, with why: they end the session, open the firm
// chooser or a companion program, or stand for a routine that needs the
// arguments of its caller (a document, a card) and opens nothing without.
bool preskoci(const QString& ime)
{
    static const QStringList kImena = {
        // opens the barcode scanner's serial port as it shows
        QStringLiteral("frmart3x"),
    };
    // "frmX.Prikaz" opens the form as its menu does; other dotted names are
    // routines of a form or module.
    return (ime.contains(u'.') && !ime.endsWith(QLatin1String(".prikaz"))) || kImena.contains(ime);
}

// The arguments a menu passes to a form that opens nothing without them.
QVariantList argumenti(const QString& ime)
{
    // The output and the input VAT book of the standard kind.
    if (ime == QLatin1String("frmk_irac") || ime == QLatin1String("frmk_urac"))
        return {1};
    return {};
}

// Dialogs that only a window's own button opens: the window, the button the
// user clicks in it.  Each is pressed once by mouse and the dialog it opens
// is measured as well.
const QList<QPair<QString, QString>> kDugmad = {
    {QStringLiteral("frmK_URAC"), QStringLiteral("cmdAkcija_0")},  // "Ulazni Račun (za PDV)"
    {QStringLiteral("frmK_IRAC"), QStringLiteral("cmdAkcija_0")},  // the output book's entry
};

struct Upit
{
    QString pitanje;
    QString predlog;
    bool uzet = false;
    QString odgovor;
};

// The scripted service for messages; input boxes are shown in the program's
// own box and answered by one Enter, as a user who takes the proposal.
class EnterNaPredlog : public test::ScriptedMessageService
{
public:
    QList<Upit> upiti;

    bool inputText(const QString& prompt, const QString& title, QString& value) override
    {
        return pitaj(prompt, title, value, false);
    }
    bool inputTextWithProposal(const QString& prompt, const QString& title, QString& value) override
    {
        return pitaj(prompt, title, value, true);
    }

private:
    bool pitaj(const QString& prompt, const QString& title, QString& value, bool predlogJeOdgovor)
    {
        Upit u{prompt, value};
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<MsgBoxYu*>(QApplication::activeModalWidget())) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                if (box->isVisible())
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            }
        });
        MsgBoxYuService servis;
        u.uzet = predlogJeOdgovor ? servis.inputTextWithProposal(prompt, title, value)
                                  : servis.inputText(prompt, title, value);
        u.odgovor = value;
        upiti << u;
        return u.uzet;
    }
};

} // namespace

class TstVelicinaProzora : public QObject, public test::SesijaGodine
{
    Q_OBJECT

    QStringList m_preveliki;
    QStringList m_crtice;
    QStringList m_vidjeno;

    // A window as the screen would hold it: its size, or its minimum when
    // its layout cannot shrink that far, plus the frame around it.
    void izmeri(const QString& forma, QWidget* w)
    {
        if (!w)
            return;
        // A window shown maximised takes whatever room it is given: what
        // must fit is the least its layout can shrink to.
        const QSize najmanje = w->minimumSizeHint().expandedTo(w->minimumSize());
        // So does one that sized itself from the screen it stands on (the
        // test's screen is not 1366 x 768).
        const QRect ekran = w->screen() ? w->screen()->availableGeometry() : QRect();
        const bool poEkranu = ekran.isValid() && w->height() >= ekran.height() - 60;
        const QSize s = w->isMaximized() || poEkranu ? najmanje : w->size().expandedTo(najmanje);
        const QString opis = QStringLiteral("%1 [%2 \"%3\"] %4x%5")
                                 .arg(forma, w->objectName(), w->windowTitle())
                                 .arg(s.width())
                                 .arg(s.height());
        m_vidjeno << opis;
        if (qEnvironmentVariableIsSet("VRK_TRAG"))
            fprintf(stderr, "%s\n", qPrintable(opis));
        if (s.width() + 2 * kIvica > kSirina || s.height() + kNaslov + kIvica > kVisina)
            m_preveliki << opis;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->isSeparator() && !a->text().isEmpty())
                m_crtice << forma + QStringLiteral(": ") + a->objectName() + QStringLiteral(" \"") + a->text() + u'"';
    }

private slots:
    void initTestCase_data() { test::addDialectRows(); }
    void init()
    {
        VRK_NEW_WORKING_DB(db);
        QString why;
        QVERIFY2(pripremi(&why), qPrintable(why));
        QVERIFY2(otvori(QStringLiteral("2025"), &why), qPrintable(why));
        app::prava().PravoSuperuser = true;
        m_preveliki.clear();
        m_crtice.clear();
        m_vidjeno.clear();
    }
    void cleanup()
    {
        // Forms opened here leave the program's shared item and partner behind.
        master::oslobodiCArtikal();
        master::oslobodiCPartner();
        zatvori();
        // Every window the walk opened goes before the next row and before
        // the program ends: one left hidden would outlive the application.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> ostali;
        for (QWidget* w : QApplication::topLevelWidgets())
            ostali << w;
        for (const QPointer<QWidget>& w : ostali)
            delete w.data();
    }

    void everyFormAndDialogFitsTheScreen()
    {
        EnterNaPredlog servis;
        QString tekuca;
        QList<QPointer<QWidget>> pritisnuto;
        int pritisnutih = 0;
        // A modal window is measured and closed while its opener waits.
        QTimer zatvarac;
        zatvarac.setInterval(20);
        connect(&zatvarac, &QTimer::timeout, this, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || qobject_cast<MsgBoxYu*>(w))
                return;
            for (const auto& [prozor, dugme] : kDugmad)
                if (w->objectName() == prozor && !pritisnuto.contains(w)) {
                    pritisnuto << w;
                    if (auto* b = w->findChild<QPushButton*>(dugme); b && b->isVisible() && b->isEnabled()) {
                        // From the window's own loop: the dialog it opens waits there.
                        QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
                        ++pritisnutih;
                        return;
                    }
                    m_preveliki << prozor + QStringLiteral(": no button ") + dugme;
                }
            izmeri(tekuca, w);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        zatvarac.start();
        int otvoreno = 0;
        for (const QString& ime : app::registrovaneForme()) {
            if (preskoci(ime))
                continue;
            tekuca = ime;
            if (qEnvironmentVariableIsSet("VRK_TRAG"))
                fprintf(stderr, "open %s\n", qPrintable(ime));
            const QWidgetList postojeci = QApplication::topLevelWidgets();
            const app::Ishod i = app::pokusajFormu(ime, argumenti(ime), false);
            QCoreApplication::processEvents();
            // A routine that answers with a list hands it to its caller.
            const std::unique_ptr<QObject> odgovor(i.forma && !i.forma->isWidgetType() ? i.forma : nullptr);
            if (!i.uspeh && qEnvironmentVariableIsSet("VRK_TRAG"))
                fprintf(stderr, "failed %s: %s\n", qPrintable(ime), qPrintable(i.tekst));
            QList<QWidget*> novi;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !postojeci.contains(w) && !qobject_cast<QMenu*>(w))
                    novi << w;
            if (auto* forma = qobject_cast<QWidget*>(i.forma); forma && !novi.contains(forma->window())
                                                               && forma->window()->isVisible())
                novi << forma->window();
            for (QWidget* w : novi) {
                ++otvoreno;
                izmeri(ime, w);
                QPointer<QWidget> p(w);
                w->close();
                if (p)
                    p->deleteLater();
            }
            QCoreApplication::processEvents();
        }
        zatvarac.stop();
        QVERIFY2(otvoreno > 50, qPrintable(m_vidjeno.join(u'\n')));
        QCOMPARE(pritisnutih, int(kDugmad.size()));
        QVERIFY2(m_preveliki.isEmpty(), qPrintable(QStringLiteral("larger than 1366 x 768 with the frame:\n")
                                                  + m_preveliki.join(u'\n')));
        QVERIFY2(m_crtice.isEmpty(), qPrintable(QStringLiteral("separators with text: ") + m_crtice.join(u' ')));
        QStringList neuzeti;
        for (const Upit& u : servis.upiti)
            if (!u.predlog.isEmpty() && (!u.uzet || u.odgovor != u.predlog))
                neuzeti << u.pitanje + QStringLiteral(" [") + u.predlog + u']';
        QVERIFY2(neuzeti.isEmpty(), qPrintable(QStringLiteral("proposals not taken by Enter: ") + neuzeti.join(u' ')));
    }
};

VRK_TEST_MAIN(TstVelicinaProzora)
#include "tst_velicinaprozora.moc"
