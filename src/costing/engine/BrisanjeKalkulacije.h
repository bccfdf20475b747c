#pragma once
// Deleting a costing, or writing its storno instead.  The editor hands in its
// connection and asks once per delete request; every question comes before
// any write, and every write of one request is one transaction on that
// connection, so a refusal or a failure leaves the tables as they were.  The
// connection stays open and belongs to the editor.

#include <QtCore/QString>

namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

class BrisanjeKalkulacije
{
public:
    // What the delete request ended in.
    enum class Ishod {
        Zadrzana,    // nothing changed: the costing stays
        Obrisana,    // header, lines and dependent costs are gone
        Stornirana,  // a new unposted storno costing was written (noviBroj)
    };

    // tabela0: the lines table of the editor ("KalkMP" or "Kalk"), the header
    // table being its name followed by "0"; promena: the editor's type, under
    // which the costing's dependent costs are kept.
    BrisanjeKalkulacije(ado::Connection& conn1, const QString& tabela0, qint32 promena);

    // The delete request for the costing numbered broj.  An unposted costing
    // is deleted once the user says so; a posted one is protected by the VAT lock, then offered a
    // storno, or, for a user allowed to, deleted after un-posting it.  A
    // transfer's counterpart (the sending location's side, which the
    // transfer's posting writes) is neither deleted nor stornoed alone: the
    // user is told to delete or storno its transfer, which takes it along.
    Ishod BrisiKalkulaciju(qint32 broj);

    // Writes the storno of the costing numbered broj: a new unposted costing
    // repeating it with the amounts and quantities negated.  Its number, or 0
    // when it failed (the failure was reported; nothing of it stays but the
    // number it used up) or was refused (a transfer's counterpart).
    qint32 StornirajKalkulaciju(qint32 broj);

    // The storno's number after Stornirana.
    qint32 noviBroj() const { return m_noviBroj; }

    // The storno's document number: the old one followed by "Storno", cut
    // to ten characters.
    static QString dokumentStorna(const QString& dokument);

    // A transfer's counterpart (costing `dokument`, posted under
    // `protokol`) is neither changed nor posted alone either: the refusal
    // shown, true; false for any other costing.
    static bool odbijenaIzmenaProtivstavke(ado::Connection& con, const QString& dokument, qint32 protokol);

private:
    // A transfer's counterpart posted under `protokol`: the refusal shown,
    // true.  False for any other costing.
    bool odbijenaProtivstavka(const QString& dokument, qint32 protokol);
    bool obrisi(qint32 broj, bool knjizena, qint32 protokol);
    bool upisiStorno(qint32 stari, qint32 novi, const QString& dokument, qint32 protokol);
    bool upisiStavkuStorna(const QString& upit, qint32 stari, qint32 stariRb, qint32 noviRb);
    // storniraProtokol: the posting of the costing the storno reverses.
    QString naredbaKopije(const QString& tabela, bool zaglavlje, qint32 storniraProtokol = 0);
    void prijaviGresku(const QString& uvod, const QString& separator);

    ado::Connection& m_con;
    QString m_tabela0;
    qint32 m_promena = 0;
    qint32 m_noviBroj = 0;
};

} // namespace vrk::costing
