#pragma once
// What the fiscalisation stand-in writes into an invoice head: codes made
// from the document alone, so the same document always gets the same codes
// and a test can foresee them.  A head is registered once: a head that
// holds its codes already is left as it is.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::companions {

struct FiskalniKodovi
{
    QString Ikof;          // 32 hexadecimal digits
    QString Jikr;          // 36 characters in five groups
    QString QrCode;        // the verification address
    QDateTime DatumFiskal;
    QString TCRCODE, BUCODE, OPERATERCODE;
    QString INVNUM;
    qint64 BrojNoCash = 0;
};

// The codes of the head `broj` (its key) with the document number, kind
// ("VP", "MP", "USL", "KNJ") and date.
FiskalniKodovi napraviKodove(const QString& vrsta, const QString& dokument, qint64 broj, const QDate& datum);

// The head table of a kind: "Racun0" for goods invoices ("VP"), "Izlaz0"
// for till documents ("MP"), "RacunU0" for service invoices; empty for any
// other kind.
QString tabelaZaVrstu(const QString& vrsta);

// The service-invoice kind a head's document type is registered as: "USL"
// below 230 and for the advance invoice 238, "KNJ" (a credit note) above.
QString vrstaUsluge(int promena);

struct RezultatFiskalizacije
{
    enum class Ishod {
        Fiskalizovan,     // the codes were written now
        VecFiskalizovan,  // the head held its codes already; nothing written
        Odbijen,          // nothing written; greska says why
    };
    Ishod ishod = Ishod::Odbijen;
    FiskalniKodovi kodovi;  // written now, or those the head holds
    // A credit note's references to the invoices it corrects (its rows of
    // RacunIkofRef), each as "Ikof Datum Iznos".
    QStringList reference;
    QString greska;         // names kind and number

    bool uspeh() const { return ishod != Ishod::Odbijen; }
};

// Fiscalises the one head whose Dokument is `dokument`: in one transaction
// that holds the head row (the write lock on SQLite, the row lock on the
// server), reads it and writes the codes into the fiscal columns the table
// has, only while its Jikr is blank.  Refused, with nothing written: no
// such head or several, a head table without Jikr, a service head of the
// other kind (an invoice sent as a credit note or the other way), a
// database error.  `zadrzana`, when given, is called while the head is
// held and before anything is written.
RezultatFiskalizacije fiskalizuj(ado::Connection& c, const QString& vrsta, const QString& dokument,
                                 const std::function<void()>& zadrzana = {});

} // namespace vrk::companions
