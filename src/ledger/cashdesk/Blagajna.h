#pragma once
// The cash desk's engine, free of widgets: the tables' first use in an older
// database, the numbering of journals and vouchers, a journal's totals with
// the balance carried from earlier journals, the saving of a voucher line
// together with its journal's stored sums, and the rows of its prints.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace modFinansijsko {
// Makes the journal and voucher tables on the working connection, all or
// nothing; a failure is reported to the log only.
bool KreirajBlagajne();
}

namespace vrk::ledger::blagajna {

// The journal and voucher tables where they are missing, and the column vp
// where Blagajne lacks it, in one transaction; a failure is reported as
// "Greska u kreiranju blagajne; " to the log (no box) and leaves nothing made.
bool KreirajBlagajne(ado::Connection& con);
// The voucher-kind table with its three kinds and the column vp of Blagajne,
// in one transaction; false with the reason in *why.
bool KreirajVrstePromBl(ado::Connection& con, QString* why = nullptr);
// The table is missing on the connection: SQL state 42S02.
bool nemaTabele(const ado::Connection& con);

// Highest Dnevnik of the cash desk + 1, or 1; 0 when the query fails.
qint32 SledeciDnevnik(ado::Connection& con, const QString& blagajna);
// Highest BrojPromene of the kind over the whole table + 1, or 1; 0 on failure.
qint32 SledeciBrojPromene(ado::Connection& con, int promena);
// Highest RedBroj of the journal + 1, or 1; 0 on failure.
qint32 SledeciRedBroj(ado::Connection& con, qint32 broj);

// The journal a voucher goes to.
struct Dnevnik
{
    QString blagajna;
    qint32 dnevnik = 0;
    qint32 broj = 0;  // Blagajne0.Broj, 0 when not found
};
// The journal the voucher dialog works in: the cash desk given (else
// kontoBlagajna) and the journal given; journal 0 stands for the desk's
// latest, and with no desk given the latest of the last desk read.  A desk
// (or table) without any journal gets journal 1, dated today.  False when a
// query or the insert fails.
bool NadjiDnevnik(ado::Connection& con, const QString& sBlagajna, qint32 lDnevnik, const QString& kontoBlagajna,
                  Dnevnik& out);

// A journal's totals: its stored lines, and the stored sums of every header
// created before it (smaller Broj), of every cash desk.
struct Zbir
{
    Money uplate, isplate;
    Money prethodniSaldo, ranijeUplate, ranijeIsplate;
    Money noviSaldo() const { return prethodniSaldo + uplate - isplate; }
    Money ukupnoUplate() const { return ranijeUplate + uplate; }
    Money ukupnoIsplate() const { return ranijeIsplate + isplate; }
};
bool IzracunajZbir(ado::Connection& con, qint32 broj, Zbir& z);
// Stores the journal's sums into its header.
bool UpisiZbir(ado::Connection& con, qint32 broj, const Zbir& z);

// Writes the recordset's current line (a batch over its pending rows for a
// batch recordset) and stores the journal's sums, in one transaction.  A
// line number taken meanwhile by another connection is replaced by the
// next free one and the write tried again, three times at most.  False
// with the message the user sees in *poruka ("" when there was nothing to
// write is true).  A new line whose voucher number is still the one the
// window proposed (`predlozeniBroj`, 0: none), which a voucher saved
// meanwhile by another workstation holds, takes the next free number under
// the numbering lock, and *poruka says so; a number the cashier typed to
// join a voucher is kept.
bool SacuvajStavku(ado::Recordset& rs, QString* poruka = nullptr, qint32 predlozeniBroj = 0);
// The cashier is told the voucher number changed.
QString porukaPromenjenogBroja(qint32 predlozen, qint32 broj);

// Saves a new journal header (the recordset's row being added): its key
// and its journal number, proposed when it was begun, are taken again under
// the numbering lock when another workstation's journal took them
// meanwhile; a journal number typed by hand is kept.  False with the
// message in *poruka; true with *poruka saying what changed ("" when
// nothing did).
struct PredlogZaglavlja
{
    qint32 broj = 0;
    qint32 dnevnik = 0;
};
bool SacuvajNovoZaglavlje(ado::Recordset& rs0, const PredlogZaglavlja& predlog, QString* poruka);

// The rows of the voucher print: the journal of the desk and number, with
// "Jedna" only the lines of the voucher number and kind; lines in order.
bool OtvoriUplatnice(ado::Connection& con, ado::Recordset& rs, const QString& blagajna, qint32 dnevnik, bool jedna,
                     qint32 brojPromene, int promena);
// The rows of the detailed journal print.
bool OtvoriDnevnikDetaljni(ado::Connection& con, ado::Recordset& rs, const QString& blagajna, qint32 dnevnik);

// What a print hands to the report window.
struct Stampa
{
    QString izvestaj, naslov, uslov;
    QList<QPair<QString, QVariant>> parametri;
    std::shared_ptr<ado::Recordset> rs;
};
using Stampac = std::function<void(const Stampa&)>;
// The report window of "Finansijsko.xml"; tests put a recorder in its place
// (an empty function gives the window back).
void postaviStampac(Stampac s);
void stampaj(const Stampa& s);

} // namespace vrk::ledger::blagajna
