#pragma once
// The write-off records (Otpis0 and its lines Otpis) without widgets: their
// tables and document types in a book that lacks them, the numbers of a new
// record, the totals of its lines, its VAT, its posting into the goods
// ledger, stock and ledger, and its deletion.  Everything runs on the
// connection handed in (the window's own); postings and deletions are all
// or nothing.

#include "db/PdvDokumenta.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods {

// The document types of write-offs: 501 to 507.
inline constexpr qint32 kPrvaVrstaOtpisa = 501;
inline constexpr qint32 kPoslednjaVrstaOtpisa = 507;

struct ZbiroviOtpisa
{
    bool imaStavki = false;
    double kolicina = 0;  // Σ quantities
    Money nabavna;   // Σ quantity × purchase price
    Money prodajna;  // Σ quantity × selling price
    Money iznos;     // Σ line amounts
};

// What a posting or a deletion came to.
struct IshodOtpisa
{
    enum Stanje { Uspeh, NemaStavki, Greska };
    Stanje stanje = Greska;
    qint32 protokol = 0;
    bool uFinansijsko = false;  // the ledger took journal lines
    QString status;             // the status-bar text of a success
    QString razlog;             // why it failed, in words the user reads

    bool uspeh() const { return stanje == Uspeh; }
};

class OtpisPodaci
{
public:
    explicit OtpisPodaci(ado::Connection& con) : m_con(con) {}

    // ---- tables and types ------------------------------------------------------------------
    // The two tables from their declaration, then the seven types; false as
    // soon as one statement fails (what was made before stays).
    bool KreirajTabele();
    // The seven types 501 to 507, in that order; false on the first failure.
    bool DodajVrstePromena();
    // Types numbered 500 and up exist (any of them keeps the seven out).
    std::optional<bool> imaVrsteOtpisa();

    // ---- numbers ---------------------------------------------------------------------------
    // The next header number (largest Broj + 1; 1 for an empty table).
    qint32 predloziBroj();
    // The next document number of the type: its prefix, continuing after the
    // highest Dokument of Otpis0 with that prefix, whatever its type.
    QString predloziDokument(qint32 promena);
    struct Brojevi
    {
        qint32 broj = 0;
        QString dokument;
    };
    // The numbers a new header is saved with, taken under the numbering lock
    // inside the caller's transaction: the proposed ones when still free,
    // else the next free ones.  Empty when none could be had.
    std::optional<Brojevi> uzmiBrojeve(qint32 predlozenBroj, qint32 promena, const QString& predlozenDokument);

    // ---- lines -----------------------------------------------------------------------------
    // The footers: each sum rounded half to even to the cent.  Empty on a
    // database error.
    std::optional<ZbiroviOtpisa> zbirovi(qint32 broj);
    // The record's VAT by the one document rule: per rate over Σ quantity ×
    // selling price of its lines; none while the record's VAT switch is off.
    std::optional<db::PdvDokumenta> pdv(qint32 broj);
    // Otpis0.Iznos from its lines' amounts.
    bool osveziIznos(qint32 broj);

    // ---- posting ---------------------------------------------------------------------------
    // Posts record broj: un-posts an earlier posting, writes the goods-ledger
    // document and its lines, rebuilds the stock of its items, marks the
    // record and its lines with the posting key and has the automatic posting
    // write its journal lines, all in one transaction with the header row
    // locked.  A failure leaves every table as it was.
    IshodOtpisa Knjizi(qint32 broj);
    // Deletes record broj with its lines, un-posting it first when posted,
    // in one transaction.  A failed un-posting deletes nothing.
    IshodOtpisa Obrisi(qint32 broj);

    // The print's rows: the lines of record broj with the header repeated.
    static QString stampaSql();

private:
    IshodOtpisa neuspeh(const QString& razlog);

    ado::Connection& m_con;
};

} // namespace vrk::goods
