#pragma once
// The lines of a text file that another program wrote, ended as its writer
// ended them: by CR LF when the text holds one (a lone line feed is then a
// character inside a line), otherwise by line feeds.  A file cut short ends
// inside its last line; the readers refuse such a line rather than take a
// part of it for the whole.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vrk {

struct TextLines
{
    QStringList lines;        // without their ends; nothing after the last end
    bool lastIsCut = false;   // the text goes on after its last line end
};

// A text without any line end is one line, taken as it is (there is no
// end to miss).  A CR LF file whose last line ends in a lone line feed is
// taken as ended.
TextLines splitTextLines(const QString& text);

} // namespace vrk
