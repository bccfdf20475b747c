#pragma once
// The posting of the shops' daily takings of a date range into one
// automatic journal order (tPrometBr/tPromet) and one row per shop, or per
// shop and day, in the book of issued invoices, without a screen.  The whole run is one
// transaction under the numbering lock: the order's header, the cleanup of
// an earlier posting, the new takings keys, the lines and the book rows are
// stored together or not at all.

#include "ledger/posting/RazlikaZaliheMP.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

namespace vrk::ado {
class Connection;
}

namespace vrk::retail {

// What the posting frame holds when "Knjiži" is pressed, and the settings
// the lines take their accounts from.
struct PodaciKnjizenjaPazara
{
    QString nalog;          // number of the journal order
    QString prelazniKonto;  // account that receives the takings
    QString vrsta;          // order kind as typed: Vrsta of a new header, Promena of every line
    QString od, doDatuma;   // the range as typed; either may be empty, not both
    QString datumNaloga;    // date of the header and of the shops' book rows
    // 0 transit per day, 1 VAT per day, 2 revenue per day, 3 a book row per
    // day (dated on the day) instead of one per shop,
    // 4 the shop's discharge and cost, 5 cost and revenue net of VAT.
    std::array<bool, 6> opcije{true, false, false, false, false, true};
    bool ustar = false;         // the client variant's fixed day accounts and discount VAT
    QString kontoPorez;         // output VAT
    QString kontoPorezUkalk;    // VAT contained in retail prices
    QString kontoPorezSs;       // output VAT at the middle rate (empty: the output VAT's with "15")
    Money stopa = Money::fromInt(21);  // general VAT rate, for the VAT share of discounts
    // The middle rate's VAT account of a shop.
    QString kontoPorezSrednje(const QString& objekat) const
    {
        return (kontoPorezSs.trimmed().isEmpty() ? kontoPorez + QStringLiteral("15") : kontoPorezSs.trimmed()) + objekat;
    }
};

// The same from the program's settings and options (accounts, rate, variant).
PodaciKnjizenjaPazara podaciIzPodesavanja();

class KnjizenjePazara
{
public:
    explicit KnjizenjePazara(ado::Connection& con);

    // Posts the range; false with the reason in greska() when nothing was
    // stored.  The days whose parts do not add up to their cash total are
    // posted as they are and named in neispravniDani(), in day order.
    [[nodiscard]] bool KnjiziPazare(const PodaciKnjizenjaPazara& p);

    // One line of the order: nothing when both amounts are 0; the text cut
    // to the width of tPromet.Dokument, the description only when given.
    // False when the database refused the line.
    bool UpisiStavku(qint32 redBroj, const QString& konto, const QString& objekat, const QString& tekst,
                     const QString& opis, const QDate& datum, qint32 promena, Money duguje, Money potrazuje,
                     qint32 protokol);

    const QString& greska() const { return m_greska; }
    const QStringList& neispravniDani() const { return m_neispravniDani; }
    // The shops' days of the range left out because they were posted
    // before (their lines in the general ledger or in another waiting
    // order), "dd.MM.yy obj.02" in day order.
    const QStringList& preskoceniDani() const { return m_preskoceniDani; }
    static QString porukaOPreskocenim(const QStringList& dani);
    // Every day of the range was left out so: the run wrote nothing, not
    // even the order's header, and has no success to tell.
    bool sveOdbijeno() const { return m_sveOdbijeno; }
    // Lines stored by the last run.
    int upisanoStavki() const { return m_upisano; }

    // The user's messages.
    // What the order holds as read back from it, and that it still waits
    // for its posting into the general ledger.
    static QString porukaUspeha(ado::Connection& con, const QString& nalog);
    static QString porukaNeuspeha(const QString& razlog);

private:
    struct Grupa;
    struct Blok;
    // razlika: what the shop's stock gave its walk-in sales at above their
    // receipts, which its discharge takes off the stock account too.
    bool knjiziBlok(const PodaciKnjizenjaPazara& p, const QList<Grupa>& grupe, qsizetype od, qsizetype doGrupe,
                    const Blok& racuni, const ledger::RazlikaZaliheMP& razlika);
    // The same for the block's days, from the goods of their till sales;
    // a day of which a part was posted before took its goods' difference
    // with that posting.
    ledger::RazlikaZaliheMP razlikaZalihe(const PodaciKnjizenjaPazara& p, const QList<Grupa>& grupe, qsizetype od,
                                          qsizetype doGrupe, const QSet<QPair<QString, QDate>>& ranije);

    ado::Connection& m_con;
    QString m_nalog;
    qint32 m_redBroj = 0;
    qint32 m_promena = 0;
    QDate m_datumNaloga;
    int m_sirinaDokumenta = 30;
    int m_upisano = 0;
    QString m_greska;
    QStringList m_neispravniDani;
    QStringList m_preskoceniDani;
    bool m_sveOdbijeno = false;
};

} // namespace vrk::retail
