#pragma once
// What the partner entry form checks and tidies in a partner row before it
// is saved: the tax number (PIB) with its domestic rules, trimming of text
// fields, the bank of an account, and the request of the account-lookup
// service.  No widgets and no database: the form calls these and shows
// the answers.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

namespace vrk::master::provere {

// Removes blanks, tabs, line breaks and no-break spaces from both ends;
// inner characters stay.
QString OcistiRazmake(const QString& tekst);
// Exactly 8 (a firm) or 13 (a person's identity number) digits.
bool JeIspravanPib(const QString& pib);
// Blanks, no-break spaces, tabs, dots and dashes removed when that gives a
// valid PIB; otherwise the text as it came.
QString SkiniSeparatore(const QString& pib);
// A partner is domestic when its country code, trimmed, is empty or "MNE"
// in any case.
bool JeDomaci(const QString& kodZemlje);
// Trimmed; a domestic partner's separators removed as above.
QString NormalizujPib(const QString& pib, bool domaci);
// "PAS" in capitals followed by the passport number.
bool JePasos(const QString& pib);
// The save may go on: no PIB, a foreign partner, a valid PIB or a passport.
bool PibPrihvatljiv(const QString& pib, bool domaci);
// The warning of an unacceptable PIB, ending in what the user may do: a
// new row must be corrected, a changed one may be saved anyway.
QString tekstNeispravnogPib(const QString& pib, bool noviRed);

// A key typed into the PIB box: the character to insert (the key itself or
// its capital) or a null character when the key is dropped.  text and
// caret describe the box before the key.
QChar pibTaster(const QString& text, int caret, QChar znak, bool domaci);

// The bank number of an account: its first three characters read as a
// number; -1 when they are not digits.
int bankaRacuna(const QString& racun);

// The account-lookup request: the service's base address, the path and
// the PIB trimmed and percent-encoded; an empty URL when there is no base.
QUrl adresaProvereRacuna(const QString& baza, const QString& pib);
// JSON headers and the HTTP Basic authorisation of the user.
QList<QPair<QByteArray, QByteArray>> zaglavljaProvereRacuna(const QString& korisnik, const QString& lozinka);

} // namespace vrk::master::provere
