#pragma once
// The document-number generator: a location prefix, the document type's
// prefix and a zero-padded counter, taken from the counter of the location
// and type (Brojac) or of the type (VrstePromena), reconciled with the
// highest number already stored in the document table and moved past
// numbers that exist there.
//
// The number is computed under the numbering lock inside the caller's
// transaction (or a short one of its own); a caller that saves its document
// in the same transaction keeps the number to itself.  When no number can be
// found (a missing type, a database error, a search that does not end
// within 5 seconds) the answer is empty text and the caller must not save:
// a made-up number such as "00000" is never handed out.

#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace MojModul {

// promena: document type; objekat: location (empty: the type's own
// counter); upis: write mode (in/out: the generator may switch it on);
// broj: the number to store in write mode when above 0 (in/out: receives
// the last number tried); tabela: the base table of the document recordset
// (empty: the counter's proposal, stored documents not consulted); mod: yes
// keeps a counter that is ahead of the stored numbers, no pulls it back to
// one above them; prefiks: the location prefix argument.
QString DajBrojDokumenta(qint32 promena, const QString& objekat, vrk::ado::Connection& konekcija, bool& upis,
                         qint32& broj, const QString& tabela, bool mod, const QString& prefiks = QString());
QString DajBrojDokumenta(qint32 promena, const QString& objekat, std::unique_ptr<vrk::ado::Connection>& konekcija,
                         bool& upis, qint32& broj, const QString& tabela, bool mod,
                         const QString& prefiks = QString());

// With the document recordset itself (nullptr: none); its base table is
// found as the next-number operations find it.
QString DajBrojDokumenta(qint32 promena, const QString& objekat, vrk::ado::Connection& konekcija, bool& upis,
                         qint32& broj, const vrk::ado::Recordset* rs, bool mod, const QString& prefiks = QString());

} // namespace MojModul

namespace vrk::db {

// The status text shown when the search gives up.
QString blockedCounterMessage();
// The number text: prefix, then the counter with at least width digits.
QString documentNumberText(const QString& prefix, qint64 counter, int width);

} // namespace vrk::db
