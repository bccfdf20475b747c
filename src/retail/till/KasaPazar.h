#pragma once
// Whether a till document's day is already in the books through the
// shop's daily takings: a sale they carry among their own amounts reached
// the ledger, the output book and the return with their posting, so the
// document is not deleted under them.  The sale is undone by a return on
// a later day instead, as any retail return.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail::kasa {

// "dd.MM.yy obj.02" of the document's posted takings day; empty when the
// document is none of theirs or its day is not posted.  *ok false when the
// database did not answer.
QString proknjizenPazarDokumenta(ado::Connection& con, qint32 broj, bool* ok = nullptr);
// The refusal shown for such a document.
QString porukaProknjizenogPazara(const QString& dan);

} // namespace vrk::retail::kasa
