/*
 * Turns a base item and a size type into variant items. UcitajKatalog reads the sizes, Redovi
 * works out the variant code for the sizes of one type and marks those that exist, and Kreiraj
 * writes the chosen rows through the item object's own list. The code, barcode and name helpers
 * keep the rows shown and the items written in agreement. Both Redovi and Kreiraj work on the
 * clsArtikal they are given: the first moves it from item to item, the second adds rows to its
 * list.
 */
#include "master/items/VelicinePodaci.h"

#include "master/barcodes/modBarKod.h"
#include "master/items/clsArtikal.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QHash>

namespace vrk::master::velicine {

namespace {

// Binary, variable binary and long binary columns (pictures) stay empty.
bool binarna(int tip)
{
    return tip == 128 || tip == 204 || tip == 205;
}

} // namespace

QString Prefiks(const QString& sifraOsnovnog)
{
    return sifraOsnovnog.left(6);
}

// The size code is padded to two digits and then cut to its last two. Prefix "001234" with size 7
// gives "00123407"; size 112 gives "00123412", the same as size 12.
QString SifraVarijante(const QString& prefiks, int sifraVelicine)
{
    return prefiks + QString::number(sifraVelicine).rightJustified(2, u'0').right(2);
}

// The variant code "00123407" becomes "600012340700" before the check digit is added. The surplus
// zeros make sure left(12) has twelve characters even for a short code.
QString BarkodVarijante(const QString& sifraVarijante)
{
    return modBarKod::DodajKontrolnuCifruEAN13(
        (QStringLiteral("60") + sifraVarijante + QStringLiteral("0000000000000")).left(12));
}

QString NazivVarijante(const QString& naziv, const QString& velicina)
{
    return (naziv + QStringLiteral(" vel: ") + velicina).left(50);
}

bool UcitajKatalog(ado::Connection& con, QStringList& tipovi, QList<Velicina>& sve, QString& why)
{
    tipovi.clear();
    sve.clear();
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT TipVelicine, Velicina, Sifra FROM Velicine ORDER BY TipVelicine, Velicina"),
                 con, ado::CursorType::ForwardOnly, ado::LockType::ReadOnly)) {
        why = rs.lastError().description;
        return false;
    }
    for (; !rs.eof(); rs.moveNext()) {
        // The label is cut to 10 characters here, so the form, the variant name and the Velicina
        // column work with the same text.
        const Velicina v{rs.value(0).toString(), rs.value(1).toString().left(10), rs.value(2).toInt()};
        // The query is sorted by type, so the first appearance of a type puts the types in order
        // too.
        if (!tipovi.contains(v.tip))
            tipovi << v.tip;
        sve << v;
    }
    return true;
}

QList<Red> Redovi(const QList<Velicina>& sve, const QString& tip, const QString& prefiks, clsArtikal& artikal)
{
    QList<Red> redovi;
    for (const Velicina& v : sve) {
        if (v.tip != tip)
            continue;
        Red r{v.velicina, 0, v.sifra, SifraVarijante(prefiks, v.sifra)};
        bool broj = false;
        // The id is the code read as a number: "00123407" is looked up as 123407. A code with
        // other characters is not looked up and its row stays 0.
        const qint32 id = r.artikal.toInt(&broj);
        if (broj) {
            artikal.setSifra(id);
            // setSifra leaves id 0 on a miss. The lookups load the found item into artikal, so its
            // earlier item is gone after the loop.
            if (artikal.Sifra() > 0)
                r.selektuj = 2;
        }
        redovi << r;
    }
    return redovi;
}

bool Kreiraj(ado::Connection& con, clsArtikal& artikal, const QString& sifraOsnovnog, const QString& tip,
             const QList<Red>& redovi, int* napravljeno, QStringList* greske, QString& why)
{
    if (napravljeno)
        *napravljeno = 0;
    // Holds rows marked 1 and 2: existing variants are not written again, but they are enough for
    // the base item to take the size type.
    QList<Red> ostali;
    for (const Red& r : redovi)
        if (r.selektuj != 0)
            ostali << r;
    if (ostali.isEmpty())
        return true;

    bool broj = false;
    const qint32 osnovni = sifraOsnovnog.toInt(&broj);
    if (!broj) {
        why = QStringLiteral("Osnovni artikal nije upisan.");
        return false;
    }
    if (!con.execute(QStringLiteral("UPDATE Artikli SET TipVelicine = ? WHERE Sifra = ?"), {tip, osnovni})) {
        why = con.lastErrorText();
        return false;
    }
    // The base row is copied into a map keyed by lower-case column name, so its recordset is
    // closed before the inserts start and the shared list's columns match whatever their case.
    QHash<QString, QVariant> vrednosti;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT * FROM Artikli WHERE Sifra = ?"), con, ado::CursorType::Static,
                     ado::LockType::ReadOnly, {osnovni})) {
            why = rs.lastError().description;
            return false;
        }
        if (rs.eof()) {
            why = QStringLiteral("Osnovni artikal %1 ne postoji.").arg(osnovni);
            return false;
        }
        for (int i = 0; i < rs.fieldCount(); ++i)
            vrednosti.insert(rs.field(i).name().toLower(), rs.value(i));
    }
    const QString naziv = vrednosti.value(QStringLiteral("nazivartikla")).toString();

    ado::Recordset* lista = artikal.Recordset();
    if (!lista) {
        why = clsArtikal::tekstGreskeOtvaranja();
        return false;
    }
    for (const Red& r : ostali) {
        if (r.selektuj == 2)
            continue;
        const qint32 id = r.artikal.toInt();
        const QString barkod = BarkodVarijante(r.artikal);
        // The first failed step clears ok, which ends the column loop and leads to the cancel
        // below.
        bool ok = lista->addNew();
        for (int i = 0; ok && i < lista->fieldCount(); ++i) {
            const ado::Field f = lista->field(i);
            const QString ime = f.name().toLower();
            // Columns whose name begins with plu are left unset, so the variant doesn't take over
            // the base item's values there.
            if (ime.startsWith(QLatin1String("plu")) || binarna(f.type()))
                continue;
            QVariant v;
            if (ime == QLatin1String("barkod"))
                v = barkod;
            else if (ime == QLatin1String("sifra"))
                v = id;
            else if (ime == QLatin1String("artikal"))
                v = r.artikal;
            else if (ime == QLatin1String("nazivartikla"))
                v = NazivVarijante(naziv, r.velicina);
            else if (ime == QLatin1String("velicina"))
                v = r.velicina;
            else if (ime == QLatin1String("tipvelicine"))
                v = tip;
            else if (vrednosti.contains(ime))
                v = vrednosti.value(ime);
            else
                continue;
            ok = lista->setValue(i, v);
        }
        if (ok && lista->update()) {
            if (napravljeno)
                ++*napravljeno;
            continue;
        }
        // A variant that cannot be written is left out; the next size follows.
        const ado::RecordsetError e = lista->lastError();
        lista->cancelUpdate();
        lista->clearError();
        con.clearErrors();
        // SQLSTATE 23000 is a violated constraint such as a duplicate key, which means the variant
        // is already there; other errors are reported with the variant code.
        if (e.sqlState != QLatin1String("23000") && greske)
            greske->append(r.artikal + QStringLiteral(": ") + e.description);
    }
    return true;
}

} // namespace vrk::master::velicine
