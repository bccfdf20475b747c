#pragma once
// The program options every form reads: number formats, second currency,
// VAT rates and lock, posting switches, client variants, paths of the
// companion programs.  Loaded from the shared settings by UcitajFormate and
// UcitajOpcije; the VAT rates are also set when a working database opens.

#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace vrk::app {

struct Opcije
{
    // Section "Format"
    QString FormatPrCena, FormatMPCena, FormatNabCena, FormatKolicina;
    // "Maska"
    QString FormatDatuma = QStringLiteral("dd.MM.yyyy");
    // "Dvovalutno"
    double Kurs = 1.0;
    QString DrugaValuta;
    // "Opcije"
    bool TraziPoNazivuDefault = false;
    // "PDV"
    Money Stopa = Money::fromInt(21), Stopa2 = Money::fromInt(7), Stopa3 = Money::fromInt(15);
    bool Zakljucaj = false, KnjiziObracunPdva = false;
    // "MPKalk"
    bool CenaKom = false, MPCena = false, BrojacObjekat = true;
    // "Pos"
    QString PosFirma = QStringLiteral("vrk");
    // "MorskoDobro"
    bool MDobro = false;
    Money MDobroProcenat = Money::fromInt(20);
    QString MDobroProvizijaKonto = QStringLiteral("43990");
    // "Fin"
    bool StampaNalogaPosleKnjizenja = true, KontrolaDuplihRacunaDobavljaci = false, UvozNalogaVorad = false;
    // "Opsti"
    bool XpStil = true, BrojacObjekatPrefix = false, Zabrana = false, Lite = true, PartneriSamoSaPrometom = false;
    bool OpcijaPluva = false, OpcijaSorvinaj = false, Hotel = false, OpcijaOmra = false, OpcijaKorvena = false;
    bool OpcijaKuf = false, OpcijaOmraWMS = false, PrenosUlaz = false, Butik = false, OpcijaUstar = false;
    bool Pekar = false, OpcijaEjo = false, OpcijaDelmir = false, OpcijaVask = false, OpcijaLunare = false;
    bool PrethodniDug = false, OpcijaPelva = false;
    bool KnjiziUlazniPdvPoStopama = false, KnjiziUlazniPdvZatvori = true, KnjiziIzlazMPPoProdajnim = false;
    bool KnjiziIzlazMPObj = false, KnjiziRacunVPObjiNabavna = true, KnjiziPrenoseOdvojeno = false;
    bool KnjiziIzlazMPRabat = false, KnjiziIzlazMPNVbezPDV = false, KnjiziIzlazMPIzlazniPDV = true;
    bool KnjiziIzlazMPUkalkulisaniPDV = false, PdvDatumOgranici = true, RabatIznos = false;
    QString VrkPopisPCPutanja, VrkPosPutanja;
    bool ObavezanUnosRj = false;
    QString TasterF7 = QStringLiteral("FAKTURA");
    // Per user (registry)
    bool UcitajArtikleStart = true, UcitajPartnereStart = true;
    // Set without a key on every load
    bool CeneAlkoholMpKalk = false, PdvAktivan = true, PosInstaliran = false;
    QDate DatumPocetkaPdv = QDate(2003, 4, 1), DatumPdv2006 = QDate(2006, 1, 1);
    // The VAT lock date of the working year.
    QDate PdvDatumDo;
};

Opcije& opcije();

} // namespace vrk::app
