/*
 * Translates the index of a retail menu item into a call of otvoriIzMenija with a form key and an
 * argument list. The functions keep no state, and the same form often serves several items that
 * differ only in the leading argument. Two small helpers fill in the fixed arguments of the
 * costing and goods-document editors.
 */
#include "app/menu/ModStr.h"

#include "app/menu/MeniOtvaranje.h"
#include "core/registry/Forme.h"
#include "core/session/PravaKorisnika.h"

namespace ModStr {

using vrk::app::otvoriIzMenija;

namespace {

// A costing editor for a retail document type: empty number, no posting,
// location kind 0.
void kalkulacija(int promena)
{
    otvoriIzMenija(QStringLiteral("frmKalkMp"), {promena, QString(), 0, 0});
}

// The goods-document editor on the shops (location kind 3).
void robno(int promena)
{
    otvoriIzMenija(QStringLiteral("frmRobno"), {promena, 3, QString(), 0});
}

bool sefProdavnice()
{
    // The right is asked even of a superuser: both sides are evaluated.
    const bool pravo = vrk::app::imaPravo(QStringLiteral("SefProdavnice"), 1);
    return pravo || vrk::app::prava().PravoSuperuser;
}

} // namespace

void MeniMaloprodaja(int indeks)
{
    switch (indeks) {
    case 0:
        otvoriIzMenija(QStringLiteral("frmKalkMp"), {105});
        break;
    case 3:
        otvoriIzMenija(QStringLiteral("frmKasa"));
        break;
    case 4:
        otvoriIzMenija(QStringLiteral("frmPazar"));
        break;
    case 6:
        otvoriIzMenija(QStringLiteral("frmPopis"), {103});
        break;
    case 8:
        // The right is checked when the item is chosen; without it the click ends silently.
        if (sefProdavnice())
            otvoriIzMenija(QStringLiteral("frmKasaKraj"), {}, true);
        break;
    default:
        break;
    }
}

void MeniUlazniDokumenti(int indeks)
{
    // The position in the table is the menu index: 0 gives 107, 5 gives 108 and 6 gives 114. The
    // bound of 6 below must change together with the table. Index 7 matches no branch and opens
    // nothing.
    static const int kalk[] = {107, 106, 109, 110, 111, 108, 114};
    if (indeks >= 0 && indeks <= 6)
        kalkulacija(kalk[indeks]);
    else if (indeks == 8)
        robno(101);
    else if (indeks == 9)
        robno(0);
}

void MeniPopisMP(int indeks)
{
    // Every index other than 0 opens the form with 104, so no index is ignored here, unlike in the
    // other menus.
    otvoriIzMenija(QStringLiteral("frmPopis"), {indeks == 0 ? 100 : 104});
}

void MeniIzvestajiMP(int indeks)
{
    switch (indeks) {
    case 0: otvoriIzMenija(QStringLiteral("frmLager")); break;
    case 1: otvoriIzMenija(QStringLiteral("frmKartica")); break;
    case 2: otvoriIzMenija(QStringLiteral("frmProdaja")); break;
    case 3: otvoriIzMenija(QStringLiteral("frmProdajaPos")); break;
    case 4: otvoriIzMenija(QStringLiteral("frmPazariSaKaseZakljicenja")); break;
    case 5: otvoriIzMenija(QStringLiteral("frmIzvMp.Kalk")); break;
    case 6: otvoriIzMenija(QStringLiteral("frmRobnoRek")); break;
    // A dotted key goes through the same call as a plain form name.
    case 7: otvoriIzMenija(QStringLiteral("ModStr.AzurirajNabCeneuMP")); break;
    default: break;
    }
}

void MeniKnjigeMP(int indeks)
{
    switch (indeks) {
    case 0: otvoriIzMenija(QStringLiteral("frmK_TK"), {3}); break;
    case 1: otvoriIzMenija(QStringLiteral("frmKomision")); break;
    case 3: otvoriIzMenija(QStringLiteral("frmPazariPDVns")); break;
    default: break;
    }
}

void MeniSupermarket(int indeks)
{
    switch (indeks) {
    case 0: PraznaProcedura(); break;
    // Indexes 6 and 7 open the same form and differ only in the flag.
    case 6: otvoriIzMenija(QStringLiteral("frmPrijemTerm"), {true}); break;
    case 7: otvoriIzMenija(QStringLiteral("frmPrijemTerm"), {false}); break;
    default: break;
    }
}

void OtvoriKasu()
{
    // Passes an explicit 0, whereas item 3 of MeniMaloprodaja opens the same form with no
    // arguments.
    otvoriIzMenija(QStringLiteral("frmKasa"), {0});
}

void PrenosNaDrugoKnjigovodstvo()
{
    otvoriIzMenija(QStringLiteral("frmPrenosF"), {false, false, QString()}, true);
}

// MeniSupermarket calls this for index 0, so that item does nothing.
void PraznaProcedura() {}

} // namespace ModStr
