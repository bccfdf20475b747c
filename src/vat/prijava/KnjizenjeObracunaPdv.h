#pragma once
// The posting of a saved monthly VAT return into an automatic journal order:
// output VAT debited, input VAT credited, the difference to the liability or
// the credit account; the return marked locked and the VAT lock date moved
// forward to cover the order date.  No widgets: the form shows the dialog
// with the values offered here and hands back its seven texts.

#include "vat/prijava/PdvObrTabela.h"

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

namespace vrk::ado {
class Connection;
}

namespace vrk::vat {

// The return as the posting reads it; a missing amount gives no line.
struct IzvorKnjizenja
{
    QString Dokument, Mesec;
    qint32 Id = 0;
    std::optional<Money> Izlazni, Ulazni, Obaveza, Kredit, Uvozni;
};

// The dialog's rows 0 to 6: order date, order number, document, output VAT,
// input VAT, liability and credit accounts.
using DijalogKnjizenja = std::array<QString, 7>;

enum class KrajKnjizenjaObracuna {
    NemaObracuna,     // no saved return for the month: nothing happens
    NeispravanDatum,  // told "Neispravan datum", nothing written
    Greska,           // reported under "KnjiziObracun", nothing changed
    Proknjizeno       // order written, return locked, told so
};

class KnjizenjeObracunaPdv
{
public:
    // izgled: Od2025 or Od2006; godina: the working year; mesec: the text
    // of the header's month box.
    KnjizenjeObracunaPdv(ado::Connection& con, IzgledPrijave izgled, const QString& godina, const QString& mesec);

    // Reads the return and the settings (writing back the defaults of the
    // liability and credit accounts and of the journal type); false when
    // the month has no saved return.
    bool Pripremi();
    const IzvorKnjizenja& izvor() const { return m_izvor; }
    // The values the dialog offers.
    DijalogKnjizenja ponuda() const;
    QString vrstaPromene() const { return m_vrstaPromene; }

    // Posts with the dialog's texts, all or nothing.
    KrajKnjizenjaObracuna KnjiziObracun(const DijalogKnjizenja& dijalog);

    // The key of the lines of a return's posting.
    static qint32 protokol(qint32 id) { return id + 879000000; }

    // The orders that hold lines of the return's posting, waiting or already
    // in the general ledger; nullopt when they could not be read.
    static std::optional<QStringList> naloziKnjizenja(ado::Connection& con, qint32 id);
    // Deletes a saved return with every line its posting wrote, waiting or
    // in the general ledger, and brings the orders' headers into line, all
    // or nothing.  A return is deleted to be computed again after a late
    // entry: the new one's posting, under a new key, would otherwise stand
    // in the ledger beside the old one.  Reported under "BrisiObracun".
    static bool BrisiObracun(ado::Connection& con, qint32 id);
    static QDate citajDatum(const QString& tekst);

private:
    std::optional<IzvorKnjizenja> procitajIzvor();

    ado::Connection& m_con;
    IzgledPrijave m_izgled;
    QString m_godina, m_mesec;
    IzvorKnjizenja m_izvor;
    QString m_pdv48, m_pdv28, m_porezObav, m_porezPdvKrdit, m_vrstaPromene;
    bool m_pripremljeno = false;
};

} // namespace vrk::vat
