#pragma once
// Headless, the windows stand on a screen of 1366 x 768, the users' common
// one, so that the layout checks see what they see.  Called from a test's
// initMain, before the application is made; under another platform than
// the offscreen one the screen is the real one and stays.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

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

} // namespace vrk::test
