#pragma once
// The statement's own account and its posting into a journal order.
//
// The own account is the ledger account the firm keeps its giro account
// on (KontniPlan.ZiroRacun links the two).  Posting checks it and the
// statement's place among the posted ones, settles the journal type of the
// giro account (asking in the journal-type dialog when none fits), hands
// the statement to the cash desk's posting dialog, and only when an order
// was really written remembers what the posting teaches and archives the
// statement file.  No widgets: the dialogs are reached by their registry
// names, questions go through the message service.
#include "banking/engine/VrsteNalogaIzvoda.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <functional>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

class IzvodEBanke;

// ---- the own account ------------------------------------------------------
// True when the chart has it (and when the chart cannot be read); false for
// an empty account.
bool PostojiKonto(ado::Connection& con, const QString& konto);
QString NazivKonta(ado::Connection& con, const QString& konto);
QString ZiroRacunKonta(ado::Connection& con, const QString& konto);
bool PrebaciRacunNaKonto(ado::Connection& con, const QString& racun, const QString& konto);

// How the account box shows its account.
struct StanjeKonta
{
    bool crveno = false;     // red background, dark red name
    QString natpis;          // the name label
};
StanjeKonta PrikaziKontoIzvoda(ado::Connection& con, const QString& tekst, bool izvodPrikazan);

// ---- earlier postings -------------------------------------------------------
// The highest other statement number posted on the account, 0 when none;
// *nalog its order.
int ZadnjiProknjizeniIzvod(ado::Connection& con, const QString& konto, qint64 broj, QString* nalog = nullptr);
QString NadjiNalogUTabeli(ado::Connection& con, const QString& tabela, const QString& konto, qint64 broj);
QString NadjiProknjizenNalog(ado::Connection& con, const QString& konto, qint64 broj);
QString NadjiNalogIzvoda(ado::Connection& con, const QString& konto, qint64 broj, const QDateTime& od);
// The working database's own clock: order lines take their time from it.
QDateTime VrijemeBaze(ado::Connection& con);

// The gap question's middle line, empty when no question is due.
QString PorukaPraznine(const QString& konto, int zadnji, qint64 broj);
// " stavka nema konto …" and its plural forms.
QString FrazaBezKonta(int broj);

// Moves a posted XML statement from the statements folder into its
// sub-folder "Proknjizeni"; statements from elsewhere stay.
void ArhivirajProknjizen(const QString& fajl);

class KnjizenjeIzvoda
{
public:
    KnjizenjeIzvoda(ado::Connection& con, IzvodEBanke& izvod);

    // The window's column-present flag, taken once it opens.
    void ProvjeriTabele();
    VrsteNalogaIzvoda& vrste() { return m_vrste; }

    // The chart of accounts as an account picker: "" when nothing chosen.
    // By default the chart window of the registry, made once and kept.
    std::function<QString()> izaberiKonto;
    QString IzaberiKontoZiro(const QString& racun);

    // The journal type for the statement; 0: do not post.
    int IzaberiVrstuZaIzvod(const QString& konto, qint64 broj, int zadnji, const QString& nalogZadnjeg);
    // The journal-type button; the caption afterwards.
    void PromijeniVrstuNaloga(const QString& konto);
    QString PrikaziVrstuNaDugmetu();

    // Writes the lines' giro accounts to partners and, outside a posting,
    // to the chart of accounts.  In one transaction; false when it failed.
    bool UpisiZiroRacune(bool posleKnjizenja);

    struct Rezultat
    {
        bool proknjizen = false;
        QString nalog;
        QString status;           // the green status text
        bool fokusNaKonto = false;  // refused for the own account
    };
    // kontoTekst: the own account as the box shows it; fajl: the file read.
    Rezultat KnjiziIzvod(const QString& kontoTekst, const QString& fajl);

    // Tests only: fails the giro-account write after its changes.
    static std::function<bool()>& kvarUpisaZaTest();

private:
    QString racun() const;
    QString vezaniRacun() const;
    QString otvoriDijalog(const QString& poruka, qint64 broj, int prijedlog, const QString& zadnji);

    ado::Connection& m_con;
    IzvodEBanke& m_iz;
    VrsteNalogaIzvoda m_vrste;
    QPointer<QObject> m_kontniPlan;
};

} // namespace vrk::banking
