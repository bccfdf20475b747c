/*
 * Keeps a settings file as a list of lines, each holding its raw text next to the names parsed
 * from it. Lookups go by the parsed names, while values are cut from the raw text when asked for
 * and toBytes() writes only the raw text, which is how untouched lines survive. Sections are not
 * stored as objects: one is the run of lines from its header to the next header. Positions are
 * searched afresh in each call, so inserting a line leaves no stale index behind.
 */
#include "platform/settings/IniDocument.h"

#include "platform/core/LegacyText.h"

namespace vrk::settings {

namespace {
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

// Sorts a line into header, entry or neither; a line that is neither is kept for its text alone.
// "[Port" without a bracket to close it and "=5" without a name both end up as neither.
IniDocument::Line IniDocument::parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char(';')) || t.isEmpty())
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.header = true;
            line.section = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // The first "=" divides the line, so "a=b=c" has the key "a" and the value "b=c".
    if (eq > 0) {
        line.entry = true;
        line.key = t.left(eq).trimmed();
    }
    return line;
}

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument doc;
    const QString text = decodeLegacyText(bytes, &doc.m_bom);
    // A single CR LF anywhere decides for the whole file: one with mixed line ends is written back
    // with CR LF throughout.
    doc.m_crlf = text.contains(QLatin1String("\r\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end after the last line gives an empty last piece.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    doc.m_lines.reserve(lines.size());
    for (QString& l : lines) {
        // The split was at LF, so a CR may still be attached; left there, it would be written out
        // as CR CR LF.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        doc.m_lines.append(parseLine(l));
    }
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    const QLatin1String eol(m_crlf ? "\r\n" : "\n");
    QString out;
    // Every line gets a line end, so a file whose last line had none gains one when it is
    // rewritten.
    for (const Line& l : m_lines) {
        out += l.text;
        out += eol;
    }
    QByteArray bytes = out.toUtf8();
    if (m_bom)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

int IniDocument::findSection(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].header && sameName(m_lines[i].section, section))
            return i;
    return -1;
}

// Needs a valid header index; the result is one past the section's last line, or the number of
// lines for the last section.
int IniDocument::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && !m_lines[i].header)
        ++i;
    return i;
}

int IniDocument::findKey(int header, const QString& key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].entry && sameName(m_lines[i].key, key))
            return i;
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const int header = findSection(section.trimmed());
    if (header < 0)
        return std::nullopt;
    const int i = findKey(header, key.trimmed());
    if (i < 0)
        return std::nullopt;
    const QString& t = m_lines[i].text;
    // An entry always contains "=", so the search cannot fail here. "Port = 3" gives "3", and
    // "Port=" gives an empty text rather than nullopt.
    return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

// Refuses whatever parseLine() would read back differently: "]" would cut a section name short,
// "=" would end a key early, and a key starting with ";" or "[" would turn into a comment or a
// header. Names are trimmed first, so a line break at their ends does no harm, whereas one
// anywhere in the value is refused.
bool IniDocument::isWritable(const QString& section, const QString& key, const QString& value)
{
    const auto hasBreak = [](const QString& s) {
        return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
    };
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return !s.isEmpty() && !k.isEmpty() && !hasBreak(s) && !hasBreak(k) && !hasBreak(value)
        && !s.contains(QLatin1Char(']')) && !k.contains(QLatin1Char('='))
        && !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('['));
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    if (!isWritable(section, key, value))
        return false;
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    int header = findSection(s);
    if (header < 0) {
        // A blank line sets the new section apart, unless the document is empty or already ends
        // with one.
        if (!m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            m_lines.append(parseLine(QString()));
        m_lines.append(parseLine(QLatin1Char('[') + s + QLatin1Char(']')));
        m_lines.append(parseLine(k + QLatin1Char('=') + value));
        return true;
    }
    const int i = findKey(header, k);
    if (i >= 0) {
        // Keep the key as it was written, blanks before "=" included.
        Line& l = m_lines[i];
        // Only the text changes: the part up to "=" stays, so the parsed key remains right.
        // Setting "Port = 3" to 5 gives "Port =5".
        l.text = l.text.left(l.text.indexOf(QLatin1Char('=')) + 1) + value;
        return true;
    }
    // A new key goes after the section's last non-blank line, so the blank
    // line that separates it from the next section stays where it was.
    int at = sectionEnd(header);
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, this steps from 3
    // back to 2. The bound keeps the new key below its own header when the section holds only
    // blanks.
    while (at > header + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    m_lines.insert(at, parseLine(k + QLatin1Char('=') + value));
    return true;
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const Line& l : m_lines)
        if (l.header && !out.contains(l.section, Qt::CaseInsensitive))
            out << l.section;
    return out;
}

// Lists only the first section of that name, the same one value() reads; keys under a later
// duplicate header do not appear.
QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    const int header = findSection(section.trimmed());
    if (header < 0)
        return out;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (m_lines[i].entry && !out.contains(m_lines[i].key, Qt::CaseInsensitive))
            out << m_lines[i].key;
    return out;
}

} // namespace vrk::settings
