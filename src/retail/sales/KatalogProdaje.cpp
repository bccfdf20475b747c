#include "retail/sales/KatalogProdaje.h"

namespace vrk::retail {

const StavkaKataloga& stavkaKataloga(int indeks)
{
    static const StavkaKataloga k[kStavkiKataloga] = {
        {QStringLiteral(" "), {}, {}},
        {QStringLiteral("Pregled prodaje po artiklima (L)"), QStringLiteral("ProdajaAtikli"), QStringLiteral("1001")},
        {QStringLiteral("Pregled prodaje po artiklima (P)"), QStringLiteral("ProdajaAtikliPort"), QStringLiteral("1000")},
        {QStringLiteral("Pregled prodaje po grupama"), QStringLiteral("ProdajaAtikliGrupe"), QStringLiteral("2111")},
        {QStringLiteral("Pregled prodaje artikala po grupama"), QStringLiteral("ProdajaAtikliGrupeDet"), QStringLiteral("2001")},
        {QStringLiteral("Pregled prodaje po grupama i kategorijama"), QStringLiteral("ProdajaAtikliGrupeKateg"),
         QStringLiteral("2211")},
        {QStringLiteral("Pregled prodaje artikala po kupcima"), QStringLiteral("ProdajaAtikliKupci"), QStringLiteral("4001")},
        {QStringLiteral("Pregled prodaje po dobavljacima"), QStringLiteral("ProdajaAtikliDobavGrupe"), QStringLiteral("5111")},
        {QStringLiteral("Pregled prodaje po kupcima"), QStringLiteral("ProdajaAtikliKupciGrupe"), QStringLiteral("4111")},
        {QStringLiteral("Pregled prodaje artikala po putnicima"), QStringLiteral("ProdajaPutniciArtikliDet"),
         QStringLiteral("6001")},
        {QStringLiteral("Pregled prodaje grupa artikala po putnicima"), QStringLiteral("ProdajaPutniciGrupe"),
         QStringLiteral("6111")},
        {QStringLiteral("Pregled prodaje kateg. artikala po putnicima"), QStringLiteral("ProdajaPutniciKategorije"),
         QStringLiteral("6211")},
        {QStringLiteral("Pregled prodaje grupa art. po mestima"), QStringLiteral("ProdajaMestaGrupe"), QStringLiteral("7111")},
        {QStringLiteral("Pregled prodaje grupa art. po mestima i kupcima"), QStringLiteral("ProdajaMestaGrupeKupci"),
         QStringLiteral("7101")},
        {QStringLiteral("Pregled prodaje kateg. art. po mestima"), QStringLiteral("ProdajaMestaKategorije"),
         QStringLiteral("7211")},
        {QStringLiteral("Pregled prodaje kateg. art. po mestima i kupcima"), QStringLiteral("ProdajaMestaKategorijeKupci"),
         QStringLiteral("7201")},
        {QStringLiteral("Pregled prodaje po mestima"), QStringLiteral("ProdajaMestaTotal"), QStringLiteral("7011")},
        {QStringLiteral("Pregled izlaza po objektima"), QStringLiteral("ProdajaIzlazpoObjektima"), QStringLiteral("8000")},
        {QStringLiteral("Pregled izlaza po objektima i danima"), QStringLiteral("ProdajaIzlazpoObjektimaDatumi"),
         QStringLiteral("9000")},
    };
    return k[indeks >= 0 && indeks < kStavkiKataloga ? indeks : 0];
}

} // namespace vrk::retail
