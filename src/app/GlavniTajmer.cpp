/*
 * Counts the ticks of one repeating QTimer and, when the count reaches the Opcija1 setting, copies
 * the open database into the archive folder. The timer's interval doubles as state: Tajmer100
 * shortens it, and the next tik recognises the short interval, restores the minute and calls
 * fokus. Both kinds of tick advance the same counter. The copy itself reads only the shared run
 * and application state, so it needs no timer object.
 */
#include "app/GlavniTajmer.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/AppPaths.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Konfiguracija.h"
#include "db/RunState.h"
#include "db/SqliteKopija.h"
#include "platform/shell/PrivateFiles.h"
#include "platform/ado/Connection.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QTimer>

namespace vrk::app {

namespace {
constexpr int kMinut = 60000;
constexpr int kOdmah = 100;
}

GlavniTajmer::GlavniTajmer(QObject* parent)
    : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerGlavni"));
    m_timer->setInterval(kMinut);
    connect(m_timer, &QTimer::timeout, this, &GlavniTajmer::tik);
    m_timer->start();
}

void GlavniTajmer::Tajmer100()
{
    m_timer->stop();
    m_timer->setInterval(kOdmah);
    m_timer->start();
}

void GlavniTajmer::tik()
{
    // The short interval is the mark of an early tick. Left in place, it would make the timer fire
    // ten times a second.
    if (m_timer->interval() == kOdmah) {
        m_timer->stop();
        m_timer->setInterval(kMinut);
        m_timer->start();
        if (fokus)
            fokus();
    }
    const int svaki = konfiguracija().Opcija1;
    if (svaki <= 0)
        return;
    // With Opcija1 at 3, two ticks return here and the third copies. The setting is read on each
    // tick, so a change counts from the next one; zero or less leaves the counter where it stands.
    if (++m_brojac < svaki)
        return;
    // Reset before the copy, so after a failed copy a full round passes before the next try.
    m_brojac = 0;
    napraviKopiju();
}

QString GlavniTajmer::folderArhive()
{
    const QString f = MojModul::LokalniIniVrednost(QStringLiteral("GET"), QStringLiteral("Opsti"),
                                                   QStringLiteral("FolderArhive"))
                          .trimmed();
    return f.isEmpty() ? QDir(userDataFolder()).filePath(QStringLiteral("Arhiva")) : f;
}

bool GlavniTajmer::napraviKopiju()
{
    const auto& run = db::runState();
    ado::Connection* con = run.conBaza;
    if (!con || !con->isOpen() || run.TipBaze != 1)
        return false;
    // In network mode only the server computer copies.
    if (run.Mreza && appState().ImeServera.compare(run.ImeRacunara, Qt::CaseInsensitive) != 0)
        return false;
    statusText(QStringLiteral("Pravim privremenu kopiju podataka"));
    const auto& s = appState();
    const QString folder = folderArhive();
    // Firm 012, a Godina beginning 2024 and the 5th of the month give Kopija0122024_05.db.
    const QString cilj = QDir(folder).filePath(QStringLiteral("Kopija") + s.SifraFirme + s.Godina.left(4)
                                               + u'_' + QDate::currentDate().toString(QStringLiteral("dd"))
                                               + QStringLiteral(".db"));
    // Lets the status panel repaint before the copy occupies this thread.
    QCoreApplication::processEvents();
    statusText(QStringLiteral("Momenat pravim rezernu kopiju podataka ... (2 sekunda molim) ..."));
    QString greska;
    bool ok = shell::makePrivateFolder(folder);
    if (!ok)
        greska = QStringLiteral("folder ") + folder + QStringLiteral(" nije moguće napraviti");
    else
        ok = db::kopirajSqliteBazu(*con, cilj, &greska);
    statusText(ok ? QStringLiteral("Rezerna kopija podataka napravljena ")
                  : QStringLiteral("Rezervna kopija podataka nije napravljena: ") + greska);
    QCoreApplication::processEvents();
    return ok;
}

} // namespace vrk::app
