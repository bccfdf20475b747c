#pragma once
// A period's documents moved into another bookkeeping: the ticked tables
// of the open books written as rowset files into a folder (to be packed
// and sent, or copied at once), and such files taken into the target.
//
// Taking files in is all or nothing: the whole run is one transaction on
// the target (the VAT-book rows cleared for the period, the notes on
// changed documents, every table).  A file that is no rowset, a value a
// column refuses or a failed statement undoes everything, and the table,
// row and reason are kept for the user.  Rows whose key the target already
// holds are skipped as the table copy skips them, and the lines of a
// header left out stay out with it, so they never join the target's own
// document of that number.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vrk::ado {
class Connection;
class XmlRowset;
}

namespace vrk::exchange {

// The boxes of the transfer form, by their index.
enum KutijaPrenosa : int {
    kArtikli = 0,
    kPartneri = 1,
    kFaktureVP = 2,
    kKalkulacijeVP = 3,
    kFaktureMP = 4,
    kKalkulacijeMP = 5,
    kTrgovackaKnjiga = 6,
    kPazari = 7,
    kKnjigaUra = 8,
    kKnjigaIra = 9,
    kSvi = 10,
    kProizvodnja = 11,
    kFaktureUsluge = 12,
};

struct IzborPerioda
{
    QList<int> kutije;        // ticked boxes
    QDate od;                 // first day of the period (may be empty)
    QDate doDana;             // last day of the period (may be empty)
    // The client option: hand-over notes travel, and invoices, till
    // documents, costings and hand-over notes are checked against the
    // target and renumbered before they go in.
    bool konverzije = false;

    bool ima(int kutija) const;
};

class PrenosPerioda
{
public:
    // izvor may be null for a receive; folder holds the files.
    PrenosPerioda(ado::Connection* izvor, ado::Connection& cilj, IzborPerioda izbor, QString folder);

    // The VAT books are replaced for the period: without both dates the
    // run would clear nothing and double them, so it is refused.
    bool datumiPotpuni() const;

    // Writes every ticked box's files; the names written (with ".xml") in
    // *fajlovi.  False with the reason in greska().
    bool izvezi(QStringList* fajlovi = nullptr);
    // Writes each box's files and takes them into the target at once, in
    // one transaction.
    bool kopiraj();
    // Takes the ticked boxes' files of the folder into the target, in one
    // transaction; a ticked box whose file is missing brings nothing.
    bool primi();

    // What went wrong, for the user: table, row and reason.
    QString greska() const { return m_greska; }
    // Where it went wrong: "Prenos2", "KonvertRacuna".
    QString mesto() const { return m_mesto; }

    // Called between tables (value, maximum) for the progress display.
    std::function<void(int, int)> napredak;

    // The files a box writes, in their order ("Racun0", "Racun" ...).
    QStringList fajloviKutije(int kutija) const;

private:
    bool izveziKutiju(int kutija);
    bool uveziKutiju(int kutija);
    bool uvezi(const QString& tabela);
    bool uveziRedove(const QString& tabela, const ado::XmlRowset& redovi);
    bool fail(const QString& greska, const QString& mesto = QStringLiteral("Prenos2"));

    ado::Connection* m_izvor;
    ado::Connection& m_cilj;
    IzborPerioda m_izbor;
    QString m_folder;
    QString m_greska;
    QString m_mesto;
    bool m_izvorImaZakljucenja = false;
    bool m_racuniKonvertovani = false;
};

} // namespace vrk::exchange
