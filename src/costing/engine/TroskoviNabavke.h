#pragma once
// The dependent procurement costs of one document as the cost dialog edits
// them: one row per template row of the document's type, the supplier
// invoice value in row 0, each row's percentage of it, and the totals the
// caller spreads over the lines.  A row's position is what the ledger
// posting reads, so the rows are stored by it.

#include "platform/core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>
#include <optional>

namespace vrk {
class ArrayModel;
}
namespace vrk::ado {
class Connection;
}

namespace vrk::costing {

// The columns of the cost table.
enum KolonaTroska {
    ztrOpis = 0,
    ztrProcenatKol = 1,
    ztrIznosKol = 2,
    ztrKontoTrosak = 3,
    ztrKonto = 4,
    ztrPartner = 5,
    ztrDokument = 6,
    ztrOsnovPDV = 7,
    ztrOsnovCarina = 8,
    ztrPDV = 9,
    ztrBrojKolona = 10
};

class TroskoviNabavke
{
public:
    TroskoviNabavke();
    ~TroskoviNabavke();

    // ---- handed in ------------------------------------------------------------
    Money FakturniIznos;
    Money PrevozIznos, AkcizaIznos, CarinaIznos, Carina1Iznos, PrelevmanIznos;
    // The general VAT rate, for the VAT on forwarding.
    Money Stopa = Money::fromInt(21);
    // ---- answers ---------------------------------------------------------------
    float ztrProcenat = 0;
    Money ztrIznos;
    Money ztrIznosFix;
    Money OstaliTrIznos;
    Money OsnovicaPdv;

    ArrayModel& xTroskovi() { return *m_niz; }
    int brojRedova() const;

    // The table from the type's template (made or upgraded first where
    // needed), the invoice value with supplier and invoice in row 0 and the
    // handed-in costs with their percentages.
    bool PuniMatricu(ado::Connection& con, int promena, const QString& partner, const QString& faktura,
                     bool noviKontniPlan, const QString& kontoDobavljaci, QString* why = nullptr);
    // The document's saved rows over the template's, each at its position;
    // a position beyond the template widens the table.
    bool UcitajTroskove(ado::Connection& con, qint32 broj, int promena, QString* why = nullptr);
    void ZbirTroskova();

    // Whether a typed value may enter the cell: the invoice value keeps no
    // percentage and cannot be cleared, and percentages and amounts must be
    // numbers.  why gets the reason to show.
    bool dozvoliIzmenu(int red, int kolona, const QVariant& vrednost, QString* why = nullptr) const;
    // What follows an accepted value of the cell: the amount from the
    // percentage or the other way round, forwarding's VAT and its supplier
    // and document, and the totals.
    void posleIzmene(int red, int kolona);

    // Replaces the document's saved rows by the rows with an amount, all or
    // nothing.
    bool Upisi(ado::Connection& con, qint32 broj, int promena, QString* why = nullptr);

    Money iznos(int red) const;
    // The cell as a number: 0 when empty, nothing when it is no number.
    std::optional<double> broj(int red, int kolona) const;
    static std::optional<double> kaoBroj(const QVariant& v);
    bool oznaka(int red, int kolona) const;

private:
    std::unique_ptr<ArrayModel> m_niz;
};

} // namespace vrk::costing
