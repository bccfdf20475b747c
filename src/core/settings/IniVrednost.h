#pragma once
// The settings accessors every part of the program calls.
//
//   IniVrednost("GET" | "WRITE", section, key [, value [, file]])  shared settings
//   LokalniIniVrednost("GET" | "WRITE", section, key [, value])    this workstation
//
// "GET" answers the stored text or empty text (IniVrednost: the default
// given as value when nothing is stored); the accessors never store a
// default by themselves: callers test for empty text and write their own
// default back.  "WRITE" answers empty text when the file was written.  While
// the system database has the table Ini (PodesavanjaUBazi), that table
// stands in front of the shared file.  Passwords inside connection texts are
// moved to the credentials file, on the way in and wherever an old one is found.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace MojModul {

// Results that are not values.
inline constexpr char16_t kPogresanMod[] = u"POGRESAN MOD";
inline constexpr char16_t kPogresnoImeSekcije[] = u"POGRESNO IME SEKCIJE";
inline constexpr char16_t kPogresnaVrednostKljuca[] = u"POGRESNA VREDNOST KLJUCA";
inline constexpr char16_t kErrorKeyValue[] = u"ERROR KeyValue";
// A write that did not reach the file (the box has told the user why).
inline constexpr char16_t kErrorWrite[] = u"ERROR Write";
// Answers of the table accessor.
inline constexpr char16_t kNema[] = u"#NEMA#";
inline constexpr char16_t kGreska[] = u"#GREŠKA#";
inline constexpr char16_t kNijeUUpotrebi[] = u"?";

QString IniVrednost(const QString& mode, const QString& section, const QString& key,
                    const QVariant& value = QVariant(), const QString& filePath = QString());
QString LokalniIniVrednost(const QString& mode, const QString& section, const QString& key,
                           const QVariant& value = QVariant());
// The table Ini of the system database; called by IniVrednost only, with
// the mode exactly "GET" or "WRITE".  The value found, a marker, or for
// "WRITE" the row's previous value.
QString IniVrednostBaze(const QString& mode, const QString& section, const QString& key,
                        const QVariant& value = QVariant(), const QString& filePath = QString());
// Prefix of the per-computer sections of the local file ("Vrk Pro", or
// "Vrk Pro_<user>_" when the workstation is shared by several users).
QString DajPrefiksSekcije();

} // namespace MojModul

namespace vrk::app {
// The rows of Ini are read once per run; a new system database (or a test)
// drops them so that the next call reads the table again.
void resetIniTableCache();
// The text a value is stored as: "True"/"False", numbers with a point.
QString settingText(const QVariant& value);
} // namespace vrk::app
