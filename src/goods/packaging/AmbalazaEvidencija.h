#pragma once
// Packaging documents entered on their own: the header list with the
// partner's name, the lines of one document with the code's name, the
// code list, numbering ("A-" and the number, at least four digits), the
// type typed into the header (121 receipt, anything else 221 delivery),
// the captions each direction gives its quantities, and the rows of one
// document's print.  Widget-free.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::goods::ambalaza {

QString OznakaDokumenta(qint32 broj);
// 121 only for the text "121"; every other text (empty, "0", "abc") 221.
int VrstaDokumenta(const QString& tekst);
// A type above 200 issues packaging; 200, below and none receive it.
bool JeIzlaz(const QVariant& promena);

// What the received (Ulaz) and issued (Izlaz) quantities are called on a
// document of the type: what went with the goods is "Isporučeno", what
// came back "Vraćeno".
struct Natpisi
{
    QString ulaz;
    QString izlaz;
    QString naslovStampe;  // "Otpremnica" or "Prijemnica"
};
Natpisi NatpisiKolicina(const QVariant& promena);

// One above the highest Broj, 1 for none; -1 when it cannot be read.
qint32 SledeciBroj(ado::Connection& con);

// The header list ordered by Dokument, written to Ambal0 only.
bool OtvoriZaglavlja(ado::Connection& con, ado::Recordset& rs, QString& why);
// The lines of one document, written to Ambal only.
bool OtvoriStavke(ado::Connection& con, qint32 broj, ado::Recordset& rs, QString& why);
// The code list by code, read-only.
bool OtvoriSifarnik(ado::Connection& con, ado::Recordset& rs, QString& why);
// The rows the print "AmbalazaD" of one document reads.
bool OtvoriStampu(ado::Connection& con, qint32 broj, ado::Recordset& rs, QString& why);

} // namespace vrk::goods::ambalaza
