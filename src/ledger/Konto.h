#pragma once
// The account object: one list of the chart's active accounts, read once on
// the working connection and searched in memory.  Writing a code looks the
// account up and loads its name and flags until the next lookup; a code not
// in the list answers "Konto ne postoji u Kontnom Planu" and all flags off.
//
// The ledger object makes one of its own and makes it the run's shared
// account object as well (cKonto); the last one made wins.
//
// Construction gives an older chart its flag columns (in one transaction)
// and reads the active accounts; on a database that may not be written it
// changes nothing, reads every account and answers the missing flags False.

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Recordset;
}

namespace vrk::ledger {

class Konto : public QObject
{
    Q_OBJECT
public:
    static QString nePostoji() { return QStringLiteral("Konto ne postoji u Kontnom Planu"); }

    static constexpr int kBrojGreske = -2147221503;
    static QString tekstGreske() { return QStringLiteral("Greska u pristupu kontnom planu"); }
    // The source a failed construction reports: the program's title and "clsKonto".
    static QString izvorGreske();

    explicit Konto(QObject* parent = nullptr);
    ~Konto() override;
    // A construction that could not read or upgrade the chart: the creator
    // reports kBrojGreske, izvorGreske() and tekstGreske().  Lookups still
    // try the chart again on their own.
    bool greskaKonstrukcije() const { return m_greska; }
    // The object, or nullptr with the construction's error text in *why.
    static std::unique_ptr<Konto> napravi(QString* why = nullptr);

    bool KontoOk = false;

    // Exact lookup: apostrophes are removed from the code first.
    void setKonto(const QString& sifra);
    QString konto() const { return m_konto; }

    QString NazivKonta() const { return m_naziv; }
    void setNazivKonta(const QString& v) { m_naziv = v; }
    bool Kupci() const { return m_kupci; }
    bool Dobavljaci() const { return m_dobavljaci; }
    bool Analitika() const { return m_analitika; }
    bool IosAktivan() const { return m_iosAktivan; }
    bool Objekti() const { return m_objekti; }

    // The list itself (active accounts by code): drop-down lists bind to it.
    // Opened on first use; nullptr without a working connection.
    ado::Recordset* Recordset();
    // Replaces the list and raises Promenjen.
    void setRecordset(std::unique_ptr<ado::Recordset> lista);

    // The chart-of-accounts window on this object's list (through the
    // registry of forms); Promenjen when it has closed.
    void KontniPlan();

    // Prefix lookup: the first account of the list (by code) whose code
    // begins with the text; the text itself stays the current code, so a
    // group is named after its first account.
    void setKontoTr(const QString& pocetak);
    // Repeats the exact lookup of the current code; answers an empty text.
    QString KontoTr();

    // Reloads the whole chart, active and inactive accounts, then raises
    // Promenjen; lookups find inactive accounts from then on.  False when
    // the chart could not be read.  The rows are read at once either way.
    bool OtvoriSve(bool bAsync = false);

signals:
    void Promenjen();

private:
    bool konstruisi();
    bool otvori();
    void postaviListu(std::unique_ptr<ado::Recordset> lista);
    void indeksiraj();
    bool nadji(const QString& sifra, bool prefiks);
    void ucitajRed();
    void nijeNadjen();
    std::unique_ptr<ado::Recordset> m_lista;
    QString m_izvor;
    QString m_konto;
    QString m_naziv;
    // Lookups search an index by code, rebuilt whenever the rows change.
    QHash<QString, qint64> m_indeks;
    QMap<QString, qint64> m_poredak;
    bool m_indeksZastareo = true;
    bool m_greska = false;
    bool m_samoCitanje = false;
    bool m_imaObjekti = true, m_imaIos = true, m_imaDobavljaci = true;
    bool m_kupci = false, m_dobavljaci = false, m_analitika = false, m_iosAktivan = false, m_objekti = false;
};

// The run's shared account object: nullptr until a ledger object or the
// main window makes one.  Not owned through this pointer when a ledger
// object made it.
Konto* cKonto();
void postaviCKonto(Konto* k);
// The main window's own shared instance: made when there is none, dropped
// (only when it is that one) at a change of bookkeeping.
Konto* napraviCKonto();
void oslobodiCKonto();

} // namespace vrk::ledger
