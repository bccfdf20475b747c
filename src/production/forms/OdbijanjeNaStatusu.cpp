#include "production/forms/OdbijanjeNaStatusu.h"

#include "core/launch/RunControls.h"
#include "platform/grid/DataGrid.h"

namespace vrk::production {

namespace {

// Each refusal as its words begin: a box left by the mouse tells the longer
// form ("Neispravna šifra materijala: "99x" nije šifra …") on the status
// bar alone.
const char* const kOdbijanja[] = {
    "Neispravna šifra materijala", "Neispravna šifra proizvoda", "Neispravna šifra artikla",
    "Ne postoji artikal",          "Količina se mora uneti",     "Neispravna šifra objekta",
    "Unesite poručenu količinu",   "MORATE UNETI ISPRAVNU SIFRU artikla",
    "Magacin gotovih proizvoda: objekat",
};

bool pocinjeSa(const QString& tekst, const QString& rec)
{
    return tekst == rec || (tekst.startsWith(rec) && (tekst.at(rec.size()) == u':' || tekst.at(rec.size()) == u' '));
}

} // namespace

void skiniOdbijanje(const QStringList& dodatne)
{
    app::StatusPanel* p = app::statusPanel();
    if (!p)
        return;
    const QString tekst = p->text();
    if (tekst.isEmpty())
        return;
    bool odbijanje = false;
    for (const char* r : kOdbijanja)
        odbijanje = odbijanje || pocinjeSa(tekst, QString::fromUtf8(r));
    for (const QString& r : dodatne)
        odbijanje = odbijanje || pocinjeSa(tekst, r);
    if (odbijanje)
        p->setText(QString());
}

void skidajOdbijanjaGrida(DataGrid* g, const QStringList& dodatne)
{
    if (!g)
        return;
    const bool vec = g->property("vrkSkidaOdbijanja").toBool();
    g->setProperty("vrkSkidaOdbijanja", true);
    g->setProperty("vrkOdbijanjaGrida", g->property("vrkOdbijanjaGrida").toStringList() + dodatne);
    if (vec)
        return;
    // A refused cell keeps the cursor until it is mended or undone, so a
    // move means it holds a value its checks took; a value typed back as it
    // stood passes no check, hence the move and not the check clears it.
    const auto skini = [g] { skiniOdbijanje(g->property("vrkOdbijanjaGrida").toStringList()); };
    QObject::connect(g, &DataGrid::rowColChanged, g, skini);
    QObject::connect(g, &DataGrid::editUndone, g, skini);
    QObject::connect(g, &DataGrid::afterColUpdate, g, skini);
}

} // namespace vrk::production
