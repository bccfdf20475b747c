#pragma once
// Structure of the VAT columns in the costing headers and the goods ledger,
// and the writers of the two VAT books that the postings call.

#include "core/registry/KnjigePDV.h"

namespace vrk::ado {
class Connection;
}

namespace PDVPr {

// The second rate of 2006: StopaPDV2 (default 7) and IznosPDV2 (default 0)
// in KalkMp0, Kalk0 and Robno where missing, 0 in the rows already there;
// the twelve dependent-cost columns of Kalk (Prevoz_Pr ... OstaliTr) where
// missing, 0 in the rows already there.
// Nothing to do without retail costings (KalkMp0).  False when a statement
// failed.
bool ModiStruStopaPdv2(vrk::ado::Connection& con);

// The second reduced rate of 2025: StopaPDV3 (default 15) and IznosPDV3
// (default 0) in KalkMp0, Kalk0 and Robno where missing, 0 in the rows
// already there.  Nothing to do without retail costings (KalkMp0).  False
// when a statement failed.
bool ModiStruStopaPdv3(vrk::ado::Connection& con);

// The template of the output invoices' account split (ira_10) where
// missing, and the counter Id of the payment rows (ira_placanje) where an
// older database lacks it.  False when a statement failed.
bool ModiStruIraPodloga(vrk::ado::Connection& con);

// The next serial number of a book: per location when objekat is given (the
// expense book), else per kind; 1 for an empty book, for kind 0 without a
// location, and on any error.  The table name is checked against the
// catalog.  con: nullptr for the working connection.
qint32 DajRedBroj(const QString& objekat, const QString& tabela, int tip, vrk::ado::Connection* con = nullptr);

// The document's row of the output book, replacing its earlier row (kept
// serial number); from the working year 2025 the three-rate layout.  Runs in
// the caller's transaction on con (or one of its own).
vrk::app::KontirIshod UpisIra(vrk::ado::Connection& con, const vrk::app::UpisIraPodaci& p);
vrk::app::KontirIshod UpisIra2025(vrk::ado::Connection& con, const vrk::app::UpisIraPodaci& p);
// The document's row of the input book; see KnjigePDV::UpisUra for the question.
vrk::app::KontirIshod UpisUra(vrk::ado::Connection& con, const vrk::app::UpisUraPodaci& p, vrk::app::OdgovorUra odgovor,
                              QString* pitanje);

// The VAT books where missing: the tables of the VAT group of the
// template, and the VAT columns of the document headers (TipkPDV, TipuPDV,
// IznosPDV) where a header table lacks them, at 0 in the rows already
// there; then the partners' missing tax numbers from their registry
// numbers.  Each step by itself: a failed one does not stop the next.
// False when a step failed.
bool BazaPdvAcces(vrk::ado::Connection& con);

// The receipt and invoice dates of the input book (DatumPrijema,
// DatumFakture) where ura lacks them: both the book date, the invoice date
// of the posted goods document where there is one; one transaction.
bool ModiStruUraDatumi(vrk::ado::Connection& con);

} // namespace PDVPr

namespace vrk::vat {

// Adds the VAT upgrades to every upgrade of a working database and
// registers the book writers the postings call.
void registerServices();
// The book writers alone (engine "PDVPr").
void registrujKnjige();

} // namespace vrk::vat
