/*
 * Cuts a text into lines with one template that serves both UTF-16 strings and raw bytes, so the
 * two overloads differ only in the line-end characters they pass in.
 */
#include "platform/core/TextLines.h"

namespace vrk {

namespace {

template <typename Text, typename Char>
Lines<Text> split(const Text& text, const Text& crlf, Char lf, Char cr)
{
    Lines<Text> out;
    if (text.isEmpty())
        return out;
    const bool windows = text.contains(crlf);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = windows ? text.indexOf(crlf, from) : text.indexOf(lf, from);
        if (at < 0)
            break;
        out.lines << text.mid(from, at - from);
        from = at + (windows ? crlf.size() : 1);
    }
    if (from < text.size()) {
        Text rest = text.mid(from);
        if (windows && rest.endsWith(lf))
            rest.chop(1);
        else
            out.lastEnded = false;
        out.lines << rest;
    }
    // No CR LF pair exists on this path, so only an unended last line can still close with a
    // carriage return: "a\r" gives "a" with lastEnded false.
    if (!windows)
        for (Text& l : out.lines)
            if (l.endsWith(cr))
                l.chop(1);
    return out;
}

} // namespace

TextLines splitTextLines(const QString& text)
{
    return split(text, QStringLiteral("\r\n"), QChar(u'\n'), QChar(u'\r'));
}

ByteLines splitTextLines(const QByteArray& text)
{
    return split(text, QByteArrayLiteral("\r\n"), '\n', '\r');
}

} // namespace vrk
