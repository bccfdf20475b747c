#pragma once
// What a posted statement teaches, kept per firm in the system database:
// rules by counter-party name, direction and purpose (account and
// partner), and accounts per counter-party giro account, direction and
// purpose (lines posted to an ordinary account).  The next statement gets
// its proposals from them; a firm without a rule of its own may take an
// account on which at least two other firms agree.

#include "banking/engine/IzvorPredloga.h"
#include "platform/core/Money.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::banking {

// A statement line as the user left it for posting.
struct StavkaIzvoda
{
    QString Konto;
    QString Partner;
    QString Naziv;      // counter-party name
    QString Opis;       // purpose
    QString ZiroRacun;  // counter-party account as shown
    Money Uplata;       // payment in
    bool zbirna = false;  // a collective bank account's line
};

class PravilaEBanke
{
public:
    // con: the working connection (chart and partners); the learned tables
    // are reached through DajSisBazu.
    explicit PravilaEBanke(ado::Connection& con) : m_con(con) {}

    // The statement's own account (header ZiroRacun): the firm key of a
    // firm without a tax number, and the account never learned as a
    // counter-party.
    void setRacunIzvoda(const QString& racun) { m_racunIzvoda = racun; }

    // Matching key of a name or purpose: upper case, only letters (and
    // digits when kept), words joined by one blank, at most so many words
    // and characters.
    static QString NormalizujTekst(const QString& tekst, int najviseRijeci, int najviseZnakova, bool cifre);

    // Run once when the statement window opens.
    void ProvjeriTabeluPravila();
    bool pravilaSpremna() const { return m_pravilaSpremna; }
    bool kolonePregledaPravila() const { return m_kolonePravila; }
    // The last successful lookup took its account from other firms' rules.
    bool izDrugihFirmi() const { return m_drugeFirme; }

    // On true the account and partner (possibly empty) are set; on false
    // both stay as they were.
    bool TraziPravilo(const QString& naziv, const QString& svrha, bool uplata, QString& konto, QString& partner,
                      IzvorPredloga* izvor = nullptr);
    // Learns from every line, all lines or none.
    void SnimiPravila(const QList<StavkaIzvoda>& stavke);

    void ProvjeriTabeluKontaPoRacunu();
    bool kontaSpremna() const { return m_kontaSpremna; }
    bool kolonePregledaKonta() const { return m_koloneKonta; }
    // The learned account for the giro account (any accepted form), or empty.
    QString TraziKontoPoRacunu(const QString& racun, bool uplata, const QString& svrha, IzvorPredloga* izvor = nullptr);
    // Learns the lines posted to an ordinary account, all lines or none.
    void SnimiKontaPoRacunu(const QList<StavkaIzvoda>& stavke);

    // A counter-party account written as shown ("510-12345-67").
    static bool JeZiroRacun(const QString& racun);

private:
    bool snimiPravila(ado::Connection& sis, const QList<StavkaIzvoda>& stavke);
    bool snimiKonta(ado::Connection& sis, const QList<StavkaIzvoda>& stavke);
    bool jeKontoPartnera(const QString& konto) const;

    ado::Connection& m_con;
    QString m_racunIzvoda;
    bool m_pravilaSpremna = false;
    bool m_kolonePravila = false;
    bool m_drugeFirme = false;
    bool m_kontaSpremna = false;
    bool m_koloneKonta = false;
};

} // namespace vrk::banking
