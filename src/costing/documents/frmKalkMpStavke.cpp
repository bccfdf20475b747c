#include "costing/documents/frmKalkMp.h"

namespace vrk::costing {

void frmKalkMp::PodesiKoloneStavki() {}

void frmKalkMp::PrikaziZbir() {}

void frmKalkMp::SakrijPdvPolja() {}

void frmKalkMp::PrekiniUnosStavke() {}

void frmKalkMp::DopuniNaziveStavki() {}

void frmKalkMp::DodajPoljeNCena() {}

} // namespace vrk::costing
