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
    {"tst_frmkirac1", "journalOrderCall", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmkirac1", "newRowsNumberedStoredAndTakings", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmkurac1", "amountsAndRates", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_frmkurac1", "customerAndProgrammeBook", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_frmkurac1", "journalOrderAndAdd", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_frmkurac1", "rateSplitKeptOnSaveAgain", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_frmkurac1", "supplierAccountAndVatNumber", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "computedReturnWithStamps", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "layout2006UpgradesAndComputes", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "oldestLayout", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "posting2006", "Automatski nalozi (an automatic order out of balance or apart from its header); PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "postingDialog", "Automatski nalozi (an automatic order out of balance or apart from its header); PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "postingDialogByKeys", "Automatski nalozi (an automatic order out of balance or apart from its header); PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmprpdv2", "postingFromForm", "Automatski nalozi (an automatic order out of balance or apart from its header); PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjigaira", "calculationRows", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjigaira", "filterAndSums", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjigaira", "nullAmountsAndNameWidth", "a book the check cannot read (an older schema of the fixture)"},
    {"tst_knjigaira", "renumberingManyRows", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjigaira", "upgradesByYear", "a book the check cannot read (an older schema of the fixture)"},
    {"tst_knjigaura", "filterAndSums", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_knjigaura", "nullAmountsAndNameWidth", "a book the check cannot read (an older schema of the fixture)"},
    {"tst_knjigaura", "upgradesByYear", "a book the check cannot read (an older schema of the fixture)"},
    {"tst_knjizenjeknjigapdv", "inputByRate", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_knjizenjeknjigapdv", "lineNumbersAfterTheLedger", "Nalozi (an order out of balance)"},
    {"tst_knjizenjeknjigapdv", "longTexts", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjizenjeknjigapdv", "outputRevenueVariants", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjizenjeknjigapdv", "outputSplitAndTakings", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjizenjeknjigapdv", "outputTakingsUnderPelva", "Automatski nalozi (an automatic order out of balance or apart from its header); PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjizenjeknjigapdv", "repostingAndMoving", "Nalozi (an order out of balance)"},
    {"tst_knjizenjeobracunapdv", "bookRowTakesItsPosting", "Automatski nalozi (an automatic order out of balance or apart from its header); Nalozi (an order out of balance)"},
    {"tst_knjizenjeobracunapdv", "examples", "Automatski nalozi (an automatic order out of balance or apart from its header)"},
    {"tst_knjizenjeobracunapdv", "lockOnlyForward", "Automatski nalozi (an automatic order out of balance or apart from its header)"},
    {"tst_knjizenjeobracunapdv", "orderDateTexts", "Automatski nalozi (an automatic order out of balance or apart from its header)"},
    {"tst_knjizenjeobracunapdv", "postsReturn", "Automatski nalozi (an automatic order out of balance or apart from its header)"},
    {"tst_knjizenjeracunanaloga", "aFailureLeavesNothingAndTheNextRunPostsAll", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_knjizenjeracunanaloga", "anEmptyAmountStopsTheRun", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjizenjeracunanaloga", "issuedInvoiceItemsByOption", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_knjizenjeracunanaloga", "receivedBefore2025HasNo15Percent", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_knjizenjeracunanaloga", "receivedInvoicesAfterTheLastLine", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_knjizenjeracunanaloga", "retailVatAccountsWithCalculatedVat", "PDV izlazni (the output VAT book against the VAT accounts)"},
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
    {"tst_obracunpdv", "failures", "a book the check cannot read (an older schema of the fixture)"},
    {"tst_obracunpdv", "inputByInvoiceDate", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_obracunpdv", "layout2025", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_obracunpdv", "notSubjectWithoutExempt", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_obracunpdv", "olderLayouts", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_obracunpdv", "turnoverLinesAreTheBases", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_obracunpdv", "turnoverOptions", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_unosracunanaloga", "aRefusedLineIsReportedAndLeavesNothing", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_unosracunanaloga", "issuedInvoicesOfTheOrder", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_unosracunanaloga", "receivedInvoicesEnteredAndPosted", "PDV ulazni (the input VAT book against the VAT accounts)"},
    {"tst_upisira", "changedKindTakesTheNextNumberOfItsKind", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "formsByYear", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "kindZeroWritesNothing", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "partnerNameAndNumber", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "secondPostingKeepsTheFirstNumber", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "takingsRows", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "valuesAsPassed", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_upisira", "zeroRateAndExemptParts", "PDV izlazni (the output VAT book against the VAT accounts)"},
    {"tst_frmkirac", "", "PDV izlazni (the fixture writes output VAT-book rows without the VAT accounts' lines)"},
    {"tst_frmkurac", "", "PDV ulazni (the fixture writes input VAT-book rows without the VAT accounts' lines)"},
    };
    return svi;
}

} // namespace vrk::testsupport
