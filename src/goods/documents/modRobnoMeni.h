#pragma once
// The goods, production, material and commercial menus of the main
// window: each dispatcher takes the index of the clicked item (or a
// document type) and opens the form behind it through the registry of
// forms.  An index without an item opens nothing.

#include <QtCore/QtGlobal>

namespace modRobno {

void OtvoriDokumentUlazIzlaz(qint16 Index);
void OtvoriKnjiguVP(qint16 Index);
void OtvoriProizvodnju(qint16 Index);
void OtvoriMaterijalno(qint16 Index);
void OtvoriDokumentRobnog(qint16 Index);
void OtvoriPopisNivelaciju(qint16 Index);
void OtvoriKalkulacijuRobnog(qint16 Index);
void OtvoriRobno(qint16 Index);
void OtvoriIzvestajRobnog(qint16 Index, bool bMaterijalno);
void OtvoriKomercijalu(qint16 Index);
void OtvoriIzvestajFinansijskog(qint16 Index);
void OtvoriSupervizor(qint16 Index);
void OtvoriFakturisanje(qint32 Promena);
void OtvoriFakturuUsluga(qint32 Promena);
void OtvoriAmbalazu(qint16 Index);
void IgnorisiMeni(qint16 Index);

// Registers every dispatcher above as "modRobno.<name>" with the registry
// of forms, for the menus that call them by name.
void registrujMeni();

} // namespace modRobno
