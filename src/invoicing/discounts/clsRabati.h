#pragma once
// The discount lookup every selling form asks for the discount of a line:
// promotions for all customers first (by item, then by the item's
// category), then the customer's own rules in the same order, and else the
// customer's default discount (Partneri.Popust).  The rules valid on the
// document's day are read once per customer and day; a lookup reads only
// those rows and the item's category.
#include "db/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <memory>

namespace vrk::ado {
class Connection;
class Recordset;
}

namespace vrk::invoicing {

class clsRabati
{
public:
    // Probes Rabati on the connection (the working one when none is given),
    // adds RabatEx to an older table, and when usable sets today's day.
    explicit clsRabati(ado::Connection* con = nullptr);
    ~clsRabati();
    clsRabati(const clsRabati&) = delete;
    clsRabati& operator=(const clsRabati&) = delete;

    // True when Rabati could be opened; false: every item gets Rabat0.
    bool bRabati = false;

    // The customer; a branch is replaced by its head partner.
    void setPartner(const QString& sifra);
    QString Partner() const { return m_partner; }
    // Runs the lookup for the item.
    void setSifra(qint32 sifra);
    qint32 Sifra() const { return m_sifra; }
    // The day the rules must be valid on; reloads both rule sets.
    void setDatum(const QDate& datum);
    QDate Datum() const { return m_datum; }

    Money Kolicina() const { return m_kolicina; }
    void setKolicina(Money v) { m_kolicina = v; }
    Money Paketa() const { return m_paketa; }
    void setPaketa(Money v) { m_paketa = v; }
    Money RabatAvans() const { return m_rabatAvans; }
    void setRabatAvans(Money v) { m_rabatAvans = v; }

    Money Rabat() const { return m_rabat; }
    Money RabatEx() const { return Money(); }
    Money Rabat0() const { return m_rabat0; }

    // One call: sets the customer and the day where they differ, looks the
    // item up unless it is 0, and answers Rabat.
    Money Rabati(const QString& mvPart, const QDate& mvDatum, qint32 mvSifra, Money mvKolicina = Money(),
                 Money mvPaketa = Money());

    // Opens the discount-policy editor.
    static void Prikaz();

private:
    void otvoriPravilaKupca();
    std::unique_ptr<ado::Recordset> otvoriPravila(const QString& partner) const;
    // The first rule (in the set's order) naming the item, or the category.
    static bool nadji(const ado::Recordset* skup, const char* kolona, qint32 vrednost, Money& rabat);
    bool kategorijaArtikla(qint32 sifra, qint32& kategorija) const;

    ado::Connection* m_con = nullptr;
    QString m_partner;
    qint32 m_sifra = 0;
    QDate m_datum;
    Money m_kolicina, m_paketa, m_rabatAvans, m_rabat, m_rabat0;
    std::unique_ptr<ado::Recordset> m_kupac, m_akcije;
};

} // namespace vrk::invoicing
