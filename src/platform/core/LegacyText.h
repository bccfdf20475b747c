#pragma once
// Text files written by older installations (settings files, country lists)
// are in the Central European Windows code page; files we write are UTF-8.
// A file is taken as UTF-8 when its bytes are valid UTF-8, else as 1250.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace vrk {

// Decodes bytes of the Windows-1250 code page.
QString decodeCp1250(QByteArrayView bytes);

// Encodes into the Windows-1250 code page.  A character the code page
// lacks becomes "?" and clears *lossless.
QByteArray encodeCp1250(QStringView text, bool* lossless = nullptr);

// UTF-8 (a leading byte-order mark is dropped) when the bytes are valid
// UTF-8, otherwise Windows-1250.  hadBom tells whether a mark was there.
QString decodeLegacyText(const QByteArray& bytes, bool* hadBom = nullptr);

} // namespace vrk
