#pragma once
// The exchange routines and forms in the registry of forms, so that the
// journal form reaches them by name: "modFinansijsko.UveziNalogPlata"
// (connection, owner window, may delete automatic orders; the outcome's text
// is the order written) and "frmFinKopiNalog" (order number, table).

namespace vrk::exchange {

void registrujForme();

} // namespace vrk::exchange
