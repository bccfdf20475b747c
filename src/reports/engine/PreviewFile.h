#pragma once
// The preview's own saved document: the page model in a versioned file, so
// a rendered report can be stored and opened again without its data.  The
// loader rejects, with a reason, anything that is not such a file, a file
// from a newer program and a damaged one.

#include <QtCore/QString>

namespace vrk::reports {

class Document;

namespace PreviewFile {

constexpr int CurrentVersion = 1;

bool save(const Document& document, const QString& path, QString* error);
// On failure the document is left empty.
bool load(Document& document, const QString& path, QString* error);

} // namespace PreviewFile

} // namespace vrk::reports
