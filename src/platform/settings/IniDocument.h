#pragma once
// One settings file in memory, the way the older program's files are laid
// out: "[Section]" headers, "Key=Value" lines, ";" comments.  Section and
// key names are compared without regard to case and kept as written; the
// first of duplicate sections or keys is the one that counts; every other
// line (comments, blank lines, stray text) survives a rewrite unchanged.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace vrk::settings {

class IniDocument
{
public:
    // Bytes as found on disk: UTF-8 or Windows-1250, CR LF or LF.
    static IniDocument fromBytes(const QByteArray& bytes);
    // UTF-8, with the line ends the file had (LF for a new file).
    QByteArray toBytes() const;

    // The value with surrounding blanks removed; nullopt when the section or
    // the key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Sets the key, adding the section and the key where needed.  Refuses
    // (false) names and values that cannot be written as one line.
    bool setValue(const QString& section, const QString& key, const QString& value);
    // Sections in file order (first of duplicates), and a section's keys.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Whether the names and the value can be written as one line.
    static bool isWritable(const QString& section, const QString& key, const QString& value);

private:
    struct Line
    {
        QString text;     // the line as it stands, without its line end
        QString section;  // section header: its name
        QString key;      // key line: its name
        bool header = false;
        bool entry = false;
    };
    static Line parseLine(const QString& text);
    int findSection(const QString& section) const;  // header index or -1
    int sectionEnd(int header) const;               // index after its last line
    int findKey(int header, const QString& key) const;

    QList<Line> m_lines;
    bool m_crlf = false;
    bool m_bom = false;
};

} // namespace vrk::settings
