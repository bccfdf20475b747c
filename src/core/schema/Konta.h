#pragma once
// The default posting accounts of the chart in use, and the version stamp
// of the working database per program variant (table Verzija).

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace vrk::app {

struct Konta
{
    QString KontoKupci, KontoKupcizaUsluge, KontoDobavljaci, KontoMagacin, KontoProdavnica;
    QString KontoAkcijskiRabat, KontoPromoMaterijal, KontoRealizacija, KontoRealizacijaNs, KontoRealizacija0;
    QString KontoRabat, KontoRabatNs, KontoRabat0, KontoRabatEx, KontoRabatExNs, KontoRabatEx0;
    QString KontoPazariGotovina, KontoPazariKartica, KontoPazariKredit, KontoPazariCek;
    QString KontoZavTrosak, KontoPorez, KontoAkciza, KontoPorezNS, KontoPorezPrenet, KontoPorezPrenetNs;
    QString KontoPorezPrenetSs, KontoPorezUkalk, KontoPorezOsnovice, KontoPorezUlazOsnovice;
    QString KontoMarzaVP, KontoMarzaMP, KontoTrosak, KontoBlagajna, KontoBlagajnaPazari, KontoRealizPrevoz;
    // The expense of the fixed assets' depreciation.
    QString KontoAmortizacija;
    // Set from the chart only, without a settings key.
    QString KontoRealizacijaF, KontoMarzaVPF, KontoRealizacijaSs, KontoRabatSs, KontoPorezSs, KontoPorezUkalkVP;
};

Konta& konta();

// The default accounts of the chart given (the new chart or the old one),
// each replaced by the one stored under its key of section "Konta" where
// `sacuvano` answers one (empty: none).  What UcitajKonta loads, without
// reading or writing any setting itself.
Konta kontaPlana(bool noviKP, const std::function<QString(const QString& kljuc)>& sacuvano);

// The name of one of k's accounts, given by its address ("KontoRealizacijaSs"
// for &k.KontoRealizacijaSs); empty when the text is none of k's accounts.
QString imeKonta(const Konta& k, const QString* konto);

} // namespace vrk::app

namespace Module1 {

// The variant of the running program as text "1" to "5", by its file name.
QString DajVarijantuPrograma();
// The stamp stored for the variant in the working database: "0.0.0" for a
// row it had to add, the program's own version when it had to create the
// table, "0.0.0" after any failure.
QString DajVerziju(int id);
// Decides whether the new chart of accounts is in use and fills every
// default posting account: the chart's default, then section "Konta" of the
// shared settings (written back where missing).
void UcitajKonta();

// Every default account of the chart given (the new chart or the old one),
// as UcitajKonta starts from them; the chart of a new firm-year must hold
// each.
QStringList PodrazumevanaKonta(bool noviKP);

} // namespace Module1
