#pragma once
// One bank statement as a reader took it out of the bank's file, before it
// reaches the statement window: the header figures, the lines with their
// counter-party accounts as written, and, when the file is refused, the
// reason naming the file, the record (or XML line) and the field.  Every
// bank format ends up here, so the matching and the window treat them alike.
// No widgets, no database.

#include "platform/core/Money.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::banking {

struct ZaglavljeCitaca
{
    QString racun;          // the statement's own account as written (digits)
    QString ziroRacun;      // its short form, "bbb-n-kk"
    QString naziv;          // the holder's name
    QString izvodTekst;     // the statement number as the file writes it
    qint32 izvod = 0;
    QDate datum;
    Money prStanje;
    Money prometUplata;     // debits, shown as "Zaduženja"
    Money prometIsplata;    // credits, shown as "Odobrenja"
    Money stanje;
    qint32 brUplata = 0;
    qint32 brIsplata = 0;
    bool imaBrojeve = false;  // the counts are shown in brackets
};

struct StavkaCitaca
{
    QString racun;          // counter-party account field as written
    QString racunTekst;     // an XML element's own account text, trimmed
    QString naziv;
    Money uplata;           // payment in
    Money isplata;          // payment out
    bool odliv = false;     // its direction is money paid out, whatever the amount
    QString dokument;
    QString opis;
    QDate datum;
    QString sifPl;
    QString pozivZ;
    int zapis = 0;          // record number (1-based) or XML line
};

struct ProcitaniIzvod
{
    bool ok = false;
    // Why the file was refused: file, record or line, field.
    QString greska;
    // A refusal the format itself names (E-mon and CKB header check).
    bool losFormat = false;
    // Halkom may carry more than one cover record; the last is shown.
    QList<ZaglavljeCitaca> zaglavlja;
    QList<StavkaCitaca> stavke;
    // XML only: the holder as the statement names it.
    QString pid;
    QString companyName;
    bool xml = false;

    const ZaglavljeCitaca& zaglavlje() const { return zaglavlja.constLast(); }
};

} // namespace vrk::banking
