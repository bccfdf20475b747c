#pragma once
// Files made from a rendered document: PDF (with title, author and
// creator), HTML (UTF-8, every text escaped) and RTF.  A document that is
// incomplete (cancelled or failed rendering) is refused, so a partial
// report is never passed off as the whole one.

#include <QtCore/QString>

namespace vrk::reports {

class Document;

bool writePdf(const Document& document, const QString& path, QString* error);
bool writeHtml(const Document& document, const QString& path, QString* error);
bool writeRtf(const Document& document, const QString& path, QString* error);

} // namespace vrk::reports
