// The test functions whose books differ when the function ends, by name,
// with the books that differ.  Each was found by the harness's first run
// over the whole suite, when the books check began to run after every test
// function: a fixture that writes only a part of the books (a goods
// document without its order, a stock row without its lines, VAT-book rows
// without the VAT accounts' lines) or a posting that leaves two books
// apart.  Whoever makes the fixture whole, or mends the posting, removes
// its line here; a new test says so in its own file with
// VRK_KNJIGE_SE_NE_SLAZU instead of adding a line.
#include "testsupport/KontrolaPosleTesta.h"

namespace vrk::testsupport {

const std::vector<IzuzetakKontrole>& izuzeciIzPrvogPregleda()
{
    static const std::vector<IzuzetakKontrole> svi{
    {"tst_celevrednosti", "decimalColumnsHoldDoubles", "Automatski nalozi (an automatic order out of balance or apart from its header); Blagajna (a cash journal against its vouchers); Dobavljači (open items against the suppliers' balances); PDV izlazni (the output VAT book against the VAT accounts); PDV ulazni (the input VAT book against the VAT accounts); Kupci (open items against the customers' balances); Nabavne vrednosti (the stock's purchase value against its lines)"},
    {"tst_celevrednosti", "viewsAgreeOnBothDatabases", "Automatski nalozi (an automatic order out of balance or apart from its header); Blagajna (a cash journal against its vouchers); Dobavljači (open items against the suppliers' balances); PDV izlazni (the output VAT book against the VAT accounts); PDV ulazni (the input VAT book against the VAT accounts); Kupci (open items against the customers' balances); Nabavne vrednosti (the stock's purchase value against its lines)"},
    {"tst_danpazara", "vrstaVanKnjiga", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_kontaobjekata", "anOrderWithoutAnAccountSaysWhy", "Automatski nalozi (an automatic order out of balance or apart from its header)"},
    {"tst_kontirdokumenti", "serviceInvoiceFee", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_kontirdokumenti", "tillSale", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_kontirdokumenti", "tillSaleFrom2025KeepsThe15PercentRate", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_kontirdokumenti", "tillSaleWithoutLines", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_lanacknjiga", "automaticOrderHeadersFollowTheirLines", "Nabavne vrednosti (the stock's purchase value against its lines)"},
    {"tst_lanacknjiga", "inputInvoiceQuestionComesBeforeTheRun", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_lanacknjiga", "ledgerStepFailingAfterTheGoodsStepIsShown", "Robna dokumenta (a posted goods document without its automatic order)"},
    {"tst_lanacknjiga", "recomputeQuestionComesBeforeTheRun", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_lanacknjiga", "threeRateCostingPostsTheSameWithoutItsEditor", "PDV ulazni (the input VAT book against the VAT accounts)"},
    };
    return svi;
}

} // namespace vrk::testsupport
