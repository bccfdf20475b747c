#pragma once
// The balance run: the rows of one report for one period in Bilans.  The
// plain positions are summed from the ledger by account prefix; then the
// formula positions are evaluated over the rows already written (a formula
// that names a formula position not yet computed computes that one first).
// With the extended option BilansProsiren lists under every position of
// the layout the ledger accounts it is made of.  The whole run is one
// transaction: a failure leaves the report's rows as they were.

#include "ledger/balance/FormulaBilansa.h"
#include "ledger/balance/PrometBilansa.h"
#include "ledger/balance/ZapisRedovaBilansa.h"
#include "ledger/balance/ZaokruzivanjeBilansa.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <functional>
#include <memory>

class QSqlQuery;

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

struct UlazBilansa
{
    QString bilans;              // the report code (Bilansi.Bilans)
    QDate od;
    QDate doDatuma;
    bool bezPocetnog = false;    // "Bez poc stanja"
    bool bezZakljucnog = false;  // "Bez zakljucnog naloga"
    bool prosiren = false;       // "Prosiren"
    int zaokruzivanje = PodrazumevanoZaokruzivanje;
};

class KreiranjeBilansa
{
public:
    explicit KreiranjeBilansa(ado::Connection& con) : m_con(con) {}

    // rsAOP: every position's formula, read once (as the window does when it
    // opens) and again by a run when it was not read.
    bool ucitajPozicije();
    // The run.  False when the database refused a statement: the error is
    // reported and nothing of the run stays.
    bool KreirajBilans(const UlazBilansa& ulaz);

    // Called once per plain position: its ordinal number, the count.
    std::function<void(int vrednost, int maksimum)> napredak;

    const PrometBilansa& rsPromet() const { return m_promet; }
    FormulaBilansa& formula() { return m_formula; }

private:
    struct Pozicija;
    static Pozicija procitaj(const QSqlQuery& q, bool formula);
    bool izvrsi(const UlazBilansa& ulaz, QString* greska);
    bool obicnePozicije(const UlazBilansa& ulaz, QList<Pozicija>& out, QString* greska);
    bool pozicijeFormula(const UlazBilansa& ulaz, QList<Pozicija>& out, QString* greska);
    bool obicnaPozicija(const UlazBilansa& ulaz, const Pozicija& p, QString* greska);
    bool formulePozicija(const UlazBilansa& ulaz, QString* greska);
    bool upisiRed(const UlazBilansa& ulaz, const Pozicija& p, const QString& opis, const Money (&iznosi)[5],
                  QString* greska);
    bool upisiProsiren(const QString& konto, const QVariant& naziv, Money d, Money p, Money s, const QString& aop,
                       QString* greska);

    ado::Connection& m_con;
    bool m_imaPozicije = false;
    FormulaBilansa m_formula;
    PrometBilansa m_promet;
    QSet<QString> m_upisanaKonta;                    // BilansProsiren's keys of this run
    QHash<QString, VrednostPozicije> m_redovi;       // the report's rows by code, first row wins
    QSet<QString> m_porukaFormule;                   // positions told of a bad formula in this run
    std::unique_ptr<ZapisRedovaBilansa> m_zapisBilansa, m_zapisProsirenog;
};

// The sign of the positions marked "-": their rows of the report get
// Iznos = -|Iznos|, as the window does each time it loads them.
bool primeniZnakBilansa(ado::Connection& con, const QString& bilans);

} // namespace vrk::ledger
