#pragma once
// The writers of the two VAT books as the automatic posting sees them: the
// VAT library registers them under the name "PDVPr" (see Motori.h); the
// ledger's posting asks for them here and never includes the VAT library,
// which lies above it.  Both write on the connection they are given, inside
// the caller's transaction, and take the book's serial number under the
// numbering lock.

#include "core/registry/Kontir.h"

namespace vrk::app {

// One row of the output-invoice book (ira), the arguments in their order.
struct UpisIraPodaci
{
    quint8 tip = 0;      // book kind; 0 writes nothing
    quint8 status = 0;   // buyer status: 1 VAT payer, 2 final consumer, 4 zero base only
    QDate datum, dospece;
    QString dokument, partner, objekat;
    Money nijeCitan;     // an amount the writer does not read
    Money osnovica;      // taxable base
    Money osnovica0;     // amount without VAT
    Money porez;         // total VAT
    qint32 protokol = 0;
    Money osnovicaNs, porezNs;
    Money nijeCitan2, nijeCitan3;
    Money nePodl, oslob, nulta;
    Money klijentOsnovica, klijentPdv;
    Money osnovicaSs, porezSs;
};

// One row of the input-invoice book (ura).
struct UpisUraPodaci
{
    quint8 tip = 0;   // book kind; 0 writes nothing
    quint8 tip2 = 0;  // not read
    QDate datum, datumFakture, dospece;
    QString faktura, partner, objekat, napomena;
    Money iznosRn, osnovica, porOdbi, porNeodbi;
    qint32 protokol = 0;
    Money pdvOs, pdvNs, osnovicaOs, osnovicaNs;
    Money pdvSs, osnovicaSs;  // the 15 % rate
};

// The user's answer to "post the existing input invoice again?".
enum class OdgovorUra { NijePitano, Preskoci, Knjizi };

class KnjigePDV : public Motor
{
public:
    static QString ime() { return QStringLiteral("PDVPr"); }
    static std::unique_ptr<KnjigePDV> napravi() { return napraviMotor<KnjigePDV>(ime()); }
    // The box the question of UpisUra is asked in.
    static QString naslovPitanjaUra() { return QStringLiteral("Knjiga URAC"); }
    static QString dugmadPitanjaUra() { return QStringLiteral("Preskoči;Knjiži"); }

    // Replaces the document's row of the output book (a key of 0: the row of
    // the document number).  Posted: written; not posted: kind 0.
    virtual KontirIshod UpisIra(ado::Connection& con, const UpisIraPodaci& p) = 0;
    // Replaces the document's row of the input book.  When a row exists and
    // the answer is NijePitano, nothing is written, the result is "not
    // posted" and *pitanje holds the question to ask before the caller's
    // transaction; the caller then runs again with the answer.  Preskoci
    // leaves the book as it is (not posted).
    virtual KontirIshod UpisUra(ado::Connection& con, const UpisUraPodaci& p, OdgovorUra odgovor,
                                QString* pitanje) = 0;
    // The next serial number of a book table: of the location's rows when a
    // location is given, else of the book kind's; 1 for an empty book.  Read
    // on the connection given; when the read failed its errors say so.
    virtual qint32 DajRedBroj(ado::Connection& con, const QString& objekat, const QString& tabela, int tip) = 0;
};

} // namespace vrk::app
