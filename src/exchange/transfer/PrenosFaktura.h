#pragma once
// Fiscalised invoices of the open bookkeeping copied into another one (the
// same firm's other year, another firm): goods invoices (Racun0/Racun) and
// service and advance invoices (RacunU0/RacunU).  An invoice the target
// lacks gets the target's next number and a document number made of a
// prefix, the source number and a suffix; a goods invoice the target
// already holds is brought up to date.  Partners, articles and invoices of
// a run are one transaction on the target: all or nothing.  The run keeps
// a transfer log that the caller writes after the commit.

#include "exchange/transfer/IzborFaktura.h"
#include "platform/ado/AdoError.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::exchange {

struct PodesavanjaPrenosa
{
    IzborFaktura izbor;
    QString prefix = QStringLiteral("_");
    QString sufix;
    bool partneri = false;  // chkTabele(1), goods copy only
    bool artikli = false;   // chkTabele(0), goods copy only
    QString formatDatuma = QStringLiteral("dd.MM.yy");
    QDateTime pocetak = QDateTime::currentDateTime();
    // Invoice i (from 1) of n is being copied.
    std::function<void(int i, int n)> napredak;
};

enum class IshodPrenosa { Preneto, Prazno, Greska };

struct RezultatPrenosa
{
    IshodPrenosa ishod = IshodPrenosa::Greska;
    int novih = 0;
    int izmenjenih = 0;
    // The error that stopped the run and the target's errors at that moment.
    QString brojGreske;
    QString greska;
    ado::AdoErrors greskeCilja;
};

class PrenosFaktura
{
public:
    PrenosFaktura(ado::Connection& izvor, ado::Connection& cilj);

    RezultatPrenosa KopirajFakture(const PodesavanjaPrenosa& p);
    RezultatPrenosa KopirajFaktureUsluge(const PodesavanjaPrenosa& p);

    // The first free number of the target's goods (service) invoices: the
    // highest Broj + 1, 1 for none; nothing when the query failed or the
    // number would not fit 32 bits.
    std::optional<qint32> BrojFakture();
    std::optional<qint32> BrojFaktureUsluge();

    // Whether the target's lines of goods invoice broj differ from the
    // source lines: in number, or line by line in step (by RedBroj) in any
    // column after Broj and RedBroj but Protokol and Knjizeno.  Source
    // lines read whole from the recordset's first row.
    bool IsMenjano(ado::Recordset& rs, qint64 broj, bool* ok = nullptr);

    void DodajULog(const QString& tekst);
    const QString& TekstLoga() const { return m_log; }

private:
    struct Tabele;
    RezultatPrenosa kopiraj(const PodesavanjaPrenosa& p, bool usluge);
    std::optional<qint32> sledeciBroj(const QString& tabela);
    bool menjano(const QStringList& kolone, const QList<QVariantList>& izvorne, qint64 broj, bool* ok);

    ado::Connection& m_izvor;
    ado::Connection& m_cilj;
    QString m_log;
};

// The text of the error list: "Greske : " and a CR, then entries numbered
// from 1, each "n. " + error number + two blanks + text + CR: first the
// error that stopped the run, then the target's errors in their order.
QString tekstGresaka(const QString& brojGreske, const QString& opis, const ado::AdoErrors& greskeCilja);

// "prenos.log" in the export folder.
QString putanjaLoga();

// Writes the log file in the Windows-1250 code page, replacing an older one:
// "Pocetak prenosa", CR LF, then the log text.  False with the reason.
bool ZapisiLog(const QString& putanja, const QString& tekstLoga, QString* why = nullptr);

} // namespace vrk::exchange
