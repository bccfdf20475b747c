#pragma once
// Answers the report window's output dialog the way a user does: as soon as
// it shows, a mouse click on each named button in turn ("cmdOpt" opens the
// file choices, "cmdStampa_3" is PDF, "cmdStampa_4" HTML, "cmdStampa_1" the
// screen).  The print that raises the dialog is started after this call.
// The dialog is found by its class name, so the helper needs no report
// library to link against.

#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace vrk::test {

inline void odgovoriIzlazIzvestaja(const QStringList& dugmad)
{
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, dugmad] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || !d->inherits("vrk::reports::frmPrint"))
            return;
        t->stop();
        t->deleteLater();
        for (const QString& ime : dugmad)
            QTest::mouseClick(d->findChild<QPushButton*>(ime), Qt::LeftButton);
    });
    t->start();
}

// The output to a PDF file (its name comes from the file question that follows).
inline void izlazUPdf()
{
    odgovoriIzlazIzvestaja({QStringLiteral("cmdOpt"), QStringLiteral("cmdStampa_3")});
}

// The output to an HTML file.
inline void izlazUHtml()
{
    odgovoriIzlazIzvestaja({QStringLiteral("cmdOpt"), QStringLiteral("cmdStampa_4")});
}

// The output to the screen.
inline void izlazNaEkran()
{
    odgovoriIzlazIzvestaja({QStringLiteral("cmdStampa_1")});
}

} // namespace vrk::test
