#pragma once
// The partner object: every document, posting and report finds a business
// partner through it.  An instance holds the whole table Partneri (or the
// partners with turnover) in a client-side list and looks codes up in it
// in memory; writing a code (setPartner) normalises it, finds it and loads
// the row into the values below.  Callers then test NazivPartnera():
// empty means no such partner.
//
// Opening the list also brings an older table up to the current layout
// (PartnerNadogradnje.h).  The list is read whole when it opens; the
// fetch-complete notice arrives afterwards through the event loop and
// sets StatusRs, which the main window waits for before it enables
// "Partneri".
//
// The three setters PIB, PDVReg and ZiroRacun write the held partner's row
// found by its code, never the list's current row: the partner browser
// moves in this same list.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::master {

class Partner : public QObject
{
    Q_OBJECT
public:
    // The error of an instance whose list could not be opened.
    static constexpr qint64 GreskaOtvaranja = 0x80040001;
    static QString tekstGreskeOtvaranja() { return QStringLiteral("Greska u pristupu tabeli poslovnih partnera"); }

    // A new instance: its list opened on the working connection (nothing
    // without one).  nullptr when the opening failed; *why then says why.
    static std::unique_ptr<Partner> napravi(QString* why = nullptr);
    // One partner as the database holds it now, read alone on `con`: what
    // a posting takes of a partner (its accounts, its head office) as a
    // member may have changed it since the shared list was read, without
    // reading the whole list.  Its list holds that partner's row only, and
    // setPartner reads the row of the code it is given again.  nullptr when
    // the table cannot be read; *why then says why.  A code the table does
    // not hold gives an instance with an empty NazivPartnera.
    static std::unique_ptr<Partner> procitaj(ado::Connection& con, const QString& sifra, QString* why = nullptr);
    ~Partner() override;

    // The zero date of a partner without a date.
    static QDate nultiDatum() { return QDate(1899, 12, 30); }

    // ---- public values ---------------------------------------------------
    bool bTrazenje = false;   // set by callers while they run Trazi; never read here
    qint32 TipPartnera = 0;   // role set: 2 customer, 4 supplier, 8 producer, 16 branch

    // ---- the code and the loaded record ------------------------------------
    // Normalises the code (upper case, zero-filled to the configured length
    // when it reads as a number), finds it and loads its row.  Reports
    // nothing: a code not found leaves NazivPartnera empty.
    void setPartner(const QString& sifra);
    // The code to store: cut to the configured length (two more for a
    // branch), uncut with the client option Omra.
    QString partner() const;

    QString NazivPartnera() const { return m_naziv; }
    void setNazivPartnera(const QString& v) { m_naziv = v; }
    QString Ugovor() const { return m_ugovor.trimmed(); }
    void setUgovor(const QString& v) { m_ugovor = v; }
    QString Mesto() const { return m_mesto.trimmed(); }
    QString Adresa() const { return m_adresa.trimmed(); }
    QString Telefon() const { return m_telefon; }
    QDate DatumIzjave() const { return m_datumIzjave; }
    void setDatumIzjave(const QDate& v) { m_datumIzjave = v; }
    QDate DatumUgovora() const { return m_datumUgovora; }
    void setDatumUgovora(const QDate& v) { m_datumUgovora = v; }
    QString Izjava() const { return m_izjava.trimmed(); }
    void setIzjava(const QString& v) { m_izjava = v; }
    QString CenovnikID() const { return m_cenovnikId.trimmed(); }
    void setCenovnikID(const QString& v) { m_cenovnikId = v; }
    float Popust() const { return m_popust; }
    void setPopust(float v) { m_popust = v; }
    QString Putnik() const { return m_putnik; }
    void setPutnik(const QString& v) { m_putnik = v; }
    QString KontoK() const { return m_kontoK; }
    void setKontoK(const QString& v) { m_kontoK = v; }
    QString KontoD() const { return m_kontoD; }
    void setKontoD(const QString& v) { m_kontoD = v; }
    // Empty (and emptied) for a partner without the branch role.
    QString Partner2();
    void setPartner2(const QString& v) { m_partner2 = v; }
    qint16 Rok() const { return m_rok; }
    void setRok(qint16 v) { m_rok = v; }
    Money Limit() const { return m_limit; }
    void setLimit(Money v) { m_limit = v; }

    // ---- tax numbers and bank account: the setters write the database ------
    QString PIB() const { return m_pib.trimmed(); }
    // Holds the first 13 characters and stores them in the partner's row;
    // an empty value is held but never clears the stored one.
    void setPIB(const QString& v);
    // The VAT number, or the tax number when there is none.
    QString PDVReg() const;
    void setPDVReg(const QString& v);
    QString ZiroRacun() const { return m_ziroRacun.trimmed(); }
    // Holds the first 20 characters; a partner without an account gets it in
    // Partneri, one with another account gets a ZiroR row for its bank.  An
    // account beginning with 9, or the stored one, changes nothing.
    void setZiroRacun(const QString& v);

    // ---- the list --------------------------------------------------------------
    // The list itself, not a copy: grids and the browser move in it.
    ado::Recordset* Recordset() const { return m_lista.get(); }
    // Replaces the list (the instance takes it) and raises promenjen.
    void setRecordset(std::unique_ptr<ado::Recordset> lista);
    bool StatusRs() const { return m_statusRs; }
    bool SamoSaPrometom() const { return m_samoSaPrometom; }
    // Takes effect at the next opening of the list.
    void setSamoSaPrometom(bool v) { m_samoSaPrometom = v; }
    // Role filter: 1 none, 2 customers, 3 suppliers, 4 producers, 5 branches;
    // another value applies none.  Reads 1 after a write that found no list.
    qint32 Filter() const { return m_filter; }
    void setFilter(qint32 tip);
    // Reads the list again and stands on the code (empty: the current row's).
    void Refresh(const QString& parPartner = QString());
    // Whether the held partner has branches; *greska set when the database
    // could not answer.
    bool PostojePoslovnice(bool* greska = nullptr);

    // ---- run-wide values it reaches -----------------------------------------------
    QString Konekcija() const { return m_konekcija; }
    // Holds the text as the working connection's; with no working connection
    // yet, opens one with it and opens the list.
    void setKonekcija(const QString& strKon);
    QString PutBaze() const;
    void setPutBaze(const QString& put);
    bool LiteVerzija() const;
    void setLiteVerzija(bool lite);
    qint32 Operater() const;
    // False (the user unchanged) for a value outside the 16-bit range.
    bool setOperater(qint32 operater);

    // ---- balance ------------------------------------------------------------------
    // Debit, credit and balance of the held partner per ledger account, up
    // to and including the day (a null or zero date: all), on one account
    // (empty: all), only customer accounts when samoKupci.  A detached
    // in-memory list with the columns konto, Duguje, Potrazuje, Saldo;
    // nullptr on any error.
    std::unique_ptr<ado::Recordset> Stanje(const QDate& doDatuma, const QString& naKontu, bool samoKupci);

    // ---- forms, through the registry ----------------------------------------------
    // The entry form (the simplified one with Lite) on the code.
    void Prikaz(const QString& spPartner);
    // Lets the user choose in the browser over this list; loads the choice.
    // The browser "frmPartneriTr" takes the list (QObject*) and hands back
    // the chosen code in its property "Partner".
    void Trazi(const QString& parPartner = QString());
    // The partner list print dialog, modal.
    void Stampa();

    // Opens the list (with the upgrades an older table needs); false with
    // the reason on an error.  Runs at creation and whenever a write finds
    // the list missing or closed.
    bool otvoriListu(QString* why = nullptr);

signals:
    // The list or its current row changed.
    void promenjen();
    // The list is being opened or has been read; listeners read StatusRs.
    void POtvoren();

private:
    explicit Partner(QObject* parent = nullptr);
    void ucitaj(const QString& sifra);
    void isprazni();
    bool nadjiUListi(const QString& sifra);
    QString sifraTekucegReda() const;
    void naKrajuCitanja();
    bool ziroRacunURedu(QString& uBazi);
    ado::Connection* konekcija() const;

    std::unique_ptr<ado::Recordset> m_lista;
    QString m_sifra;
    // Set for an instance of one partner read alone (procitaj): its
    // connection, its list that partner's row.
    ado::Connection* m_jedanNa = nullptr;
    qint32 m_filter = 0;
    bool m_samoSaPrometom = false;
    bool m_statusRs = false;
    bool m_cenovnikKolona = false;
    QString m_konekcija;

    QString m_naziv, m_ugovor, m_mesto, m_adresa, m_telefon, m_izjava, m_cenovnikId;
    QString m_pib, m_regBroj, m_ziroRacun, m_putnik, m_kontoK, m_kontoD, m_partner2;
    QDate m_datumIzjave, m_datumUgovora;
    float m_popust = 0;
    qint16 m_rok = 0;
    Money m_limit;
};

// A code as the partner box and setPartner make of it: upper case, and
// zero-filled to the firm's partner length when it reads as a number and
// the firm fills partner codes with zeros.
QString normalizovanaSifraPartnera(const QString& sifra);

// The column expression of a partner row `tabela` (a table or its alias)
// that reads as PDVReg does: the VAT number, or the tax number for a
// partner without one, without trailing blanks. A document's header shows
// it in its VAT-number box when browsed, the same as PDVReg put there
// while the header was typed.
QString pdvBrojKolona(const QString& tabela);

// The run's shared instance (cPartner): nullptr until made.  Made at start
// when the start option asks, else by the first user; dropped when the
// firm or year changes.
Partner* cPartner();
// Makes it when missing; nullptr (reported) when its list cannot be opened.
Partner* napraviCPartner();
void oslobodiCPartner();

} // namespace vrk::master
