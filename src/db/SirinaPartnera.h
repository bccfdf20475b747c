#pragma once
// Partner codes: the width of the partner column of the partner code list,
// which every table that refers to a partner shares.

namespace vrk::db {

// Most characters of a partner code ("000001", "0100").
inline constexpr int kSirinaPartnera = 6;

} // namespace vrk::db
