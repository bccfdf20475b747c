#pragma once
// The list of countries (table CountryCodes) loaded from "CountryCodes.csv"
// in the shared data folder: a header line, then "x,code,name" lines.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace Module1 {

// Creates the table when missing and loads the file into it, all or
// nothing: a malformed line or a failed statement leaves the table as it
// was, is written to the error log and answers no.  Without a file the
// table stays as it is and the answer is yes.
bool UveziSifreDrzava(vrk::ado::Connection* konekcija);
// The country list an opening of a working year after 2024 makes sure of:
// the working database's table when it has one, else the system database's
// (reached through the system connection, which is closed afterwards only
// when it was opened for this); loaded from the file when missing or empty.
// Never shows a message: false, with *why, after a failure that the error
// log holds.
bool ProveriStrukturuZemlje(vrk::ado::Connection& radna, QString* why = nullptr);
// A text file's whole content (UTF-8, else the old 8-bit code page);
// empty text when it cannot be read.
QString ProcitajFajl(const QString& putanja);

} // namespace Module1
