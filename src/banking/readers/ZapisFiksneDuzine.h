#pragma once
// Fixed-width records of the banks' text statements: one byte per character
// in the Windows-1250 code page, fields by offset and width, each record
// ended by CR LF.  Numbers are whole hundredths and dates day, month, year;
// a field that holds neither where one is due makes the whole file refused.

#include "platform/core/Money.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::banking {

// The records of a fixed-width file.  A last record that lacks only its
// line end (a writer that leaves the last one out) is whole; a record that
// does not end in CR LF where its length says, or a last one shorter than
// that, is cut: the file is then refused with `greska` saying so.
struct ZapisiFajla
{
    QList<QByteArray> zapisi;   // each of exactly `duzina` bytes
    QString greska;
};
ZapisiFajla ZapisiFiksneDuzine(const QByteArray& sadrzaj, int duzina, const QString& fajl);

// A bank's file is written in the Windows-1250 code page, one byte per
// character; the same text saved as UTF-8 puts every field after its first
// letter beyond its place.  The refusal, or empty when the bytes may be
// the code page's.
QString ProvjeriKodnuStranu(const QByteArray& sadrzaj, const QString& fajl);

// The field at offset (from 0) and width, decoded; missing bytes are blanks.
QString PoljeZapisa(const QByteArray& zapis, int offset, int sirina);

// Whole hundredths ("000000000012345" is 123.45): blanks around the digits
// allowed, a leading sign too; nullopt when the field holds no number.
std::optional<Money> Stotinke(const QString& polje);
// A whole number, nullopt when it is none.
std::optional<qint32> CijeliBroj(const QString& polje);
// "ddmmyyyy", "ddmmyy" (2000 + yy) and the same with dots; invalid when
// the field is no date.
QDate DatumDMG(const QString& polje);

// Reads the fields of one record and remembers the first bad one.
class CitacZapisa
{
public:
    CitacZapisa(const QString& fajl, const QString& vrstaZapisa) : m_fajl(fajl), m_vrsta(vrstaZapisa) {}
    void zapis(const QByteArray& z, int broj)
    {
        m_zapis = z;
        m_broj = broj;
    }
    QString tekst(int offset, int sirina) const { return PoljeZapisa(m_zapis, offset, sirina); }
    // Trailing blanks removed; a control character refuses the file.
    QString tekstBez(int offset, int sirina, const char* polje);
    Money iznos(int offset, int sirina, const char* polje);
    qint32 broj(int offset, int sirina, const char* polje);
    QDate datum(int offset, int sirina, const char* polje);
    bool ok() const { return m_greska.isEmpty(); }
    QString greska() const { return m_greska; }
    void greska(const QString& polje, const QString& zasto);

private:
    QString m_fajl;
    QString m_vrsta;
    QByteArray m_zapis;
    int m_broj = 0;
    QString m_greska;
};

// The reason of a refused file, as the user reads it.
QString PorukaOGresci(const QString& fajl, const QString& gdje, const QString& polje, const QString& zasto);

} // namespace vrk::banking
