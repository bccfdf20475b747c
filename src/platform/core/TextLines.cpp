#include "platform/core/TextLines.h"

namespace vrk {

TextLines splitTextLines(const QString& text)
{
    TextLines out;
    if (text.isEmpty())
        return out;
    const bool crlf = text.contains(QStringLiteral("\r\n"));
    QString t = text;
    bool ended = true;
    if (crlf) {
        if (t.endsWith(QStringLiteral("\r\n")))
            t.chop(2);
        else if (t.endsWith(u'\n'))
            t.chop(1);
        else
            ended = false;
        out.lines = t.split(QStringLiteral("\r\n"));
    } else {
        if (t.endsWith(u'\n'))
            t.chop(1);
        else
            ended = !t.contains(u'\n');
        out.lines = t.split(u'\n');
        for (QString& l : out.lines)
            if (l.endsWith(u'\r'))
                l.chop(1);
    }
    out.lastIsCut = !ended;
    return out;
}

} // namespace vrk
