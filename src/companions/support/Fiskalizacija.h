#pragma once
// What the fiscalisation stand-in writes into an invoice head: codes made
// from the document alone, so the same document always gets the same codes
// and a test can foresee them.

#include <QtCore/QDate>
#include <QtCore/QString>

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

// Fiscalises the one head whose Dokument is `dokument`: writes the codes
// into the fiscal columns the table has.  False with the reason, naming
// kind and number, in *greska (no such head, several, a table without
// fiscal columns, a database error); *kodovi gets what was written.
bool fiskalizuj(ado::Connection& c, const QString& vrsta, const QString& dokument, FiskalniKodovi* kodovi,
                QString* greska);

} // namespace vrk::companions
