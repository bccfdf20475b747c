#pragma once
// Does a file or folder exist, and which removable volume is plugged in.
// Volumes are the mounted file systems of this computer, each named by its
// mount folder (what a drive letter was); their kind is told with the
// numbers callers compare: 0 cannot be told, 1 no such volume, 2 removable,
// 3 fixed, 4 network, 5 CD/DVD, 6 RAM disk.  Nothing here shows a message.

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace basItemExist {

struct Disk
{
    QString koren;  // the mount folder
    int tip = 0;
};

// True when the path names an existing file or folder.  Blanks around it
// and one trailing "/" are ignored; a last part with "*" or "?" is a
// pattern that must match at least one entry.
bool PostojiPutanja(const QString& putanja);
// The mount folder of the last removable volume in the list; empty when none.
QString NadjiFlesDisk();
// The kind of the volume holding the path; the caller's text becomes that
// volume's mount folder.  Empty or blank text gives 0; a path on no listed
// volume gives 3 and "/" when it exists (a root that is not a mount point of
// its own), 1 when it does not.
int TipDiska(QString& disk);
// The mounted volumes in mount order.
QList<Disk> SpisakDiskova();

// Tests give the volumes instead of the system (nullptr: the system's again).
void postaviIzvorDiskova(std::function<QList<Disk>()> izvor);

} // namespace basItemExist
