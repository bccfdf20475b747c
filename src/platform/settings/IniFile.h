#pragma once
// A settings file on disk that several programs, on one computer or on
// several workstations sharing a folder, read and write at once.  Reads see
// a whole file (writers replace it atomically) and are cached until the file
// changes.  A write re-reads the file under a lock file beside it, changes
// one key and replaces the file, so writers of different keys lose nothing.

#include <QtCore/QString>
#include <functional>
#include <optional>

namespace vrk::settings {

class IniDocument;

class IniFile
{
public:
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    bool exists() const;

    // The key's value (blanks trimmed); nullopt when the section, the key or
    // the file is missing or the file cannot be read (errorString() tells).
    std::optional<QString> value(const QString& section, const QString& key) const;
    // The whole file as it stands now.
    IniDocument document() const;

    // Writes one key.  Creates the file but not its folder.  False, with
    // errorString() set, when the file could not be written.
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Changes the file under the lock with any edit; the edit returns false
    // to leave the file as it was.
    bool update(const std::function<bool(IniDocument&)>& edit);

    QString errorString() const { return m_error; }

    // How long a writer waits for another one before it gives up.
    static void setLockTimeout(int milliseconds);

private:
    QString m_path;
    mutable QString m_error;
};

} // namespace vrk::settings
