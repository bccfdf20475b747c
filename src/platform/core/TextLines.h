#pragma once
// The lines of a text file that another program wrote, ended as its writer
// ended them: by CR LF when the text holds one (a lone line feed is then a
// character inside a line), otherwise by line feeds.  The splitter says
// whether the last line had its end; each reader decides what a missing
// one means (a file cut short, or a writer that leaves the last end out).

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk {

template <typename Text>
struct Lines
{
    QList<Text> lines;       // without their ends; nothing after the last end
    bool lastEnded = true;   // the last line had its line end (an empty text has no line to miss it)
};

using TextLines = Lines<QString>;
// The same over the bytes of a fixed-width file, whose fields are counted
// in bytes of its code page.
using ByteLines = Lines<QByteArray>;

// A CR LF file whose last line ends in a lone line feed is taken as ended.
TextLines splitTextLines(const QString& text);
ByteLines splitTextLines(const QByteArray& text);

} // namespace vrk
