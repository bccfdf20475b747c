#pragma once
// The posting of selected rows of one VAT book (ura: received invoices, ira:
// issued invoices and daily takings) of one book kind into one automatic
// journal order (tPromet / tPrometBr), and the mark of each posted row.
//
// The whole run is one transaction on the working connection under the
// numbering lock: any failure undoes every line, header and mark and is
// reported in one box; only the remembered accounts stay.  The engine holds
// no widgets: the dialog hands it the texts of its boxes.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <memory>

class QSqlRecord;

namespace vrk::ado {
class Connection;
}

namespace vrk::ledger {

class Finansijsko;

// What the dialog shows when the run starts.
struct PodaciKnjizenjaPDV
{
    bool bUra = true;
    qint32 tipKnjige = 0;
    // txtUslov(0..3): first and last serial number, first and last date.
    std::array<QString, 4> uslov;
    QString vrstaNaloga, brojNaloga, datumNaloga;
    bool samoNovi = true, datumFakture = false, premesti = false, zapamtiKonta = false;
    // The account boxes by their index 3..18 (0..2 unused).
    std::array<QString, 19> konto;
};

enum class KrajKnjizenjaPDV {
    NemaUslova,     // no condition: the dialog stays open
    NistaIzabrano,  // nothing to post: told, the dialog closes
    Zavrseno,       // posted (or every row skipped): the dialog closes
    Greska          // reported, nothing stored: the dialog stays open
};

class KnjizenjeKnjigaPDV
{
public:
    explicit KnjizenjeKnjigaPDV(const PodaciKnjizenjaPDV& podaci);
    ~KnjizenjeKnjigaPDV();

    KrajKnjizenjaPDV Knjizi();
    // A line was stored by the last run.
    bool Proknjizeno() const { return m_proknjizeno; }

    // Dates as the dialog writes and reads them: day, month, year.
    static QDate CitajDatum(const QString& tekst);
    static QString PisiDatum(const QDate& d);

    // The caption the error report starts with.
    static QString tekstGreske() { return QStringLiteral("Račini nisu proknjiženi, desila se greska: "); }

    struct Prekid
    {
        QString tekst;
    };
    // One row of the book with the columns it was read with.
    class Red;

private:
    void zapamtiKonta();
    void proveriUlaz();
    QString uslov(QVariantList& vrednosti) const;
    void knjiziRedove(ado::Connection& c, bool& izabrano);
    void premesti(ado::Connection& c, const QString& stariNalog, qint32 protokol);
    bool imaStavkeDokumenta(ado::Connection& c, qint32 protokol);

    // Input book rows.
    void knjiziUlaz(const Red& r);
    void ulazPdv(const Red& r, const QString& opis);
    void ulazTrosak(const Red& r, const QString& opis);
    // Output book rows: the customer side, then revenue and VAT.
    void knjiziKupca(const Red& r);
    void knjiziPrihod(const Red& r);
    void izracunatiPdv(const Red& r, Money G, Money R, Money S);

    // The dialog's line writer: no rounding; the line number is the caller's.
    void UpisStavke(qint32 RedBroj, const QString& Konto, const QString& Partner, const QString& RJ,
                    const QString& Dokument, const QString& Opis, const QDate& Datum, Money Duguje, Money Potrazuje,
                    const QDate& Valuta = QDate(), const QVariant* KupacSifra = nullptr,
                    const QVariant* ProgramId = nullptr);

    // The next line number of the order.
    qint32 sledeci();
    QString polje(int i) const { return m_p.konto[size_t(i)]; }
    [[noreturn]] void greskaReda(const QString& tekst) const;
    [[noreturn]] void greskaBaze(ado::Connection& c, const QString& gde) const;

    PodaciKnjizenjaPDV m_p;
    ado::Connection* m_con = nullptr;
    QDate m_datumNaloga;
    qint32 m_promena = 0;
    qint32 m_brojac = 0;        // the last line number used in the order
    qint32 m_protokol = 0;      // of the current row
    qint32 m_redBrojKnjige = 0; // serial number of the current row, for messages
    QDate m_datumStavke;
    bool m_imaNS = false, m_imaSS = false, m_imaProgramId = false;
    bool m_proknjizeno = false;
    // Widths of the journal line's text columns, read once per posting.
    QHash<QString, int> m_sirine;
    int sirina(const QString& kolona);
    std::unique_ptr<Finansijsko> m_fin;
};

} // namespace vrk::ledger
