#pragma once
// The two option loaders of the start and of every change of firm or year.

namespace Module1 {

// The four number-format masks of section "Format".
void UcitajFormate();
// Every other program option, in its fixed order, each missing key written
// back with its default; then the domain loaders, the VAT lock date of the
// working year and the default posting accounts.
void UcitajOpcije();

} // namespace Module1
