#pragma once
// Headless, the windows stand on a screen of 1366 x 768, the users' common
// one, so that the layout checks see what they see.  Called from a test's
// initMain, before the application is made; under another platform than
// the offscreen one the screen is the real one and stays.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace vrk::test {

inline void ekran1366x768()
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    static QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("ekran.json")));
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(R"({"screens": [{"name": "ekran", "x": 0, "y": 0, "width": 1366, "height": 768,
               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + f.fileName().toLocal8Bit());
}

// Why the headless screen is not the users' one, empty when it is: the
// platform chosen on the command line ("-platform offscreen") takes its
// own default screen, 800 pixels wide, on which a window of its own opens
// narrower than its button row, and a layout check would report every
// such window instead of the run's screen.
inline QString ekranNije1366x768()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return QString();
    const QScreen* s = QGuiApplication::primaryScreen();
    if (s && s->size() == QSize(1366, 768))
        return QString();
    const QSize v = s ? s->size() : QSize();
    return QStringLiteral("ekran je %1x%2, a ne 1366x768: pokrenite test sa QT_QPA_PLATFORM=offscreen "
                          "(ne sa -platform offscreen)")
        .arg(v.width())
        .arg(v.height());
}

} // namespace vrk::test
