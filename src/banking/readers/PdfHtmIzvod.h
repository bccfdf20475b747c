#pragma once
// PDF and HTM statements turned into the program's XML statement.
//
// A PDF becomes text through "pdftotext -layout" (poppler-utils), an HTM
// through Qt's text document (a table row becomes one line, its cells
// apart by a tab).  The text is read as follows; a document that is not
// read whole is not converted and the reason is given:
//
//   Račun: 510-0000000012345-67        the statement's account (required)
//   Izvod br.: 12                      statement number (required)
//   Datum: 15.03.2024                  statement date (required; "5.3.2024" and
//                                      "15/03/2024" are read too)
//   Prethodno stanje: 100,00           opening balance (required)
//   Novo stanje: 130,00                closing balance (required)
//   PIB: 02345678                      holder's tax number (optional)
//   Vlasnik: Firma d.o.o.              holder's name (optional)
//   Datum  Račun  Naziv  Svrha  Isplata  Uplata      column headings
//   15.03.2024  520-…-01  Kupac  Račun 12  0,00  50,00
//
// The labels may stand anywhere in a line, in any letter case.  Under the
// column headings every line that begins with a date is one transaction
// of six cells, the cells apart by a tab or by two or more blanks;
// amounts are written with a decimal comma and dots between thousands.
// Other lines (page headers and footers, totals) are passed over.  The
// opening balance with the credits added and the debits taken away must
// give the closing balance to the cent, or the statement is refused.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace vrk::banking {

// The program that makes text of a PDF, empty when it is not installed.
// Tests replace the finder.
std::function<QString()>& nadjiKonverterFn();
QString NadjiKonverter();
// What is missing when NadjiKonverter finds nothing.
QString OpisKonvertera();

struct PretvoreniIzvod
{
    bool izvod = false;     // the text is a statement (it has the column headings)
    bool ok = false;        // read whole
    QString razlog;         // why not
    QString pib;            // digits of the holder's tax number, empty when none
    QByteArray xml;
};

// The statement text read and written as an XML statement.
PretvoreniIzvod IzvodIzTeksta(const QString& tekst);
// An HTM document as text, a table row to a line; UTF-8 when its bytes
// are valid UTF-8, else Windows-1250.
QString TekstIzHtm(const QByteArray& html);
// A PDF as text through the converter program; empty with *razlog set when
// it could not be made, and *nijePokrenut when the program did not start or
// did not finish.
QString TekstIzPdf(const QString& konverter, const QString& pdf, QString* razlog, bool* nijePokrenut = nullptr);
// The file's text by its extension (".pdf", ".htm", ".html").
QString TekstDokumenta(const QString& konverter, const QString& fajl, QString* razlog, bool* nijePokrenut = nullptr);
// The XML statement's name in the statements folder for a source file:
// its stem + "_PIB" + tax number + ".xml", or + "_PIBnepoznat.xml".
QString ImeXmlIzvoda(const QString& izvor, const QString& pib);

} // namespace vrk::banking
