#pragma once
// The main window's timer: a tick a minute that, every Opcija1 ticks,
// copies an SQLite working database into the archive folder, one file per
// firm, year and day of the month ("Kopija<firm><year>_<dd>.db", replaced
// a month later).  Tajmer100 brings the next tick at once.

#include <QtCore/QObject>

#include <functional>

class QTimer;

namespace vrk::app {

class GlavniTajmer : public QObject
{
    Q_OBJECT
public:
    explicit GlavniTajmer(QObject* parent = nullptr);

    QTimer* timer() const { return m_timer; }
    // The next tick after 100 ms; that tick returns to the minute.
    void Tajmer100();
    // One tick as the timer runs it.
    void tik();
    // Gives the focus back to the main window after an early tick.
    std::function<void()> fokus;

    // The folder of the copies: the workstation's "Opsti" "FolderArhive",
    // else "Arhiva" in the user's data folder.
    static QString folderArhive();
    // Makes the copy now when this workstation should; false when it did
    // not (another dialect, not the server computer, or a failure, which
    // is written into the status panel).
    static bool napraviKopiju();

private:
    QTimer* m_timer;
    int m_brojac = 0;
};

} // namespace vrk::app
