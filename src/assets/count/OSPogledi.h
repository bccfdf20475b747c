#pragma once
// The two views of the count, made in the working database when it lacks
// them: the count places (OSViewLokacije: Barkod the place code the
// terminal reads, Soba the location's name, Objekat, Zgrada the place's
// name, Lokacija) and the count beside the book (OSViewPopis).

namespace vrk::ado {
class Connection;
}

namespace vrk::assets {

// The place code of a count place: the place, "000", two blanks, the location.
inline constexpr int kSirinaNalaza = 19;

bool PripremiOSViewLokacije(ado::Connection& con);
bool PripremiOSViewPopis(ado::Connection& con);

} // namespace vrk::assets
