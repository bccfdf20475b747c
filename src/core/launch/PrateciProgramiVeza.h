#pragma once
// What the companion programs learn from the program besides their command
// line: the working database they act on.  The program leaves its
// connection text (never a password) in the workstation's settings before
// it starts a companion; the companion reads it there and takes the
// password from the user's credentials file, as the program does.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::app {

// Section and key in the workstation's settings file.
QString companionSection();
inline constexpr char16_t kCompanionConnectionKey[] = u"KonekcijaRadneBaze";
inline constexpr char16_t kCompanionFirmKey[] = u"SifraFirmeRadneBaze";
inline constexpr char16_t kCompanionSharedFolderKey[] = u"PutBaze";

// Stores the run's working connection text (KonekcijaBaze) for companions,
// with the code of the firm it belongs to and the shared data folder.
void publishWorkingConnection();
// The stored text; empty when the program has stored none.
QString publishedWorkingConnection();
// The firm of the stored working database and the shared data folder.
QString publishedFirmCode();
QString publishedSharedDataFolder();
// Opens the stored working database with the password from the
// credentials file; false with the reason in *error.
bool openPublishedWorkingDatabase(ado::Connection& connection, QString* error);

} // namespace vrk::app
