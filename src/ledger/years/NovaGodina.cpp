#include "ledger/years/NovaGodina.h"

#include "db/BravaKnjizenja.h"
#include "db/Kompresija.h"
#include "ledger/years/NovaGodinaBaza.h"
#include "ledger/years/PrazniBazu.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ConnectionSpec.h"
#include "core/session/OpenConnection.h"

#include <QtCore/QFileInfo>

namespace vrk::ledger {

NovaGodinaIshod otvoriNovuGodinu(ado::Connection& sistem, ado::Connection& izvor, const NovaGodinaZahtev& z)
{
    NovaGodinaIshod r;
    r.tag = QStringLiteral("frmKnj.NovaGodina");
    bool brojOk = false;
    const int godina = z.godina.trimmed().toInt(&brojOk);
    if (!brojOk || z.godina.trimmed().size() != 4) {
        r.greska = QStringLiteral("Neispravna godina \"%1\".").arg(z.godina);
        return r;
    }
    // A year with its row is never made again; without one, whatever an
    // interrupted opening left of it is this operation's to remove.
    const QVariant redova = sistem.scalar(QStringLiteral("SELECT COUNT(*) FROM Godine WHERE Sifra = ? AND Godina = ?"),
                                          {z.sifra, z.godina.trimmed()});
    if (!redova.isValid()) {
        r.greska = sistem.lastErrorText();
        return r;
    }
    if (redova.toInt() > 0) {
        r.greska = QStringLiteral("Godina %1 već postoji.").arg(z.godina.trimmed());
        return r;
    }
    NovaGodinaBaza kopija(izvor);
    {
        // No posting runs while the books are copied: one under way is
        // waited for, so that the copy never holds a document between its
        // goods step and its ledger step; new ones wait for the copy.
        db::BravaKnjizenja brava(izvor, db::BravaKnjizenja::Vrsta::NovaGodina);
        if (!brava.isActive()) {
            r.greska = brava.razlog();
            return r;
        }
        if (!kopija.kopiraj(z.cilj)) {
            brava.pusti();
            r.postojala = kopija.postojala();
            r.greska = kopija.greska();
            kopija.obrisi();
            return r;
        }
        if (const QString izgubljena = brava.izgubljena(); !izgubljena.isEmpty()) {
            r.greska = izgubljena;
            kopija.obrisi();
            return r;
        }
    }
    r.konekcija = kopija.konekcija();
    {
        ado::Connection nova;
        if (!app::openWithCredentials(nova, r.konekcija)) {
            r.greska = QStringLiteral("Nova baza se ne otvara: ") + nova.lastErrorText();
            kopija.obrisi();
            return r;
        }
        PrazniBazu praznjenje(nova);
        praznjenje.zabrani(izvor.connectionString());
        for (const QString& k : z.zabranjene)
            praznjenje.zabrani(k);
        if (!praznjenje.izvrsi(godina)) {
            r.tag = QStringLiteral("frmKnj.PrazniBazu");
            r.greska = praznjenje.greska();
            nova.close();
            kopija.obrisi();
            return r;
        }
    }
    // The emptied file keeps the old year's pages until it is compacted; a
    // failed compaction leaves a larger but sound database.
    db::compactDatabase(r.konekcija);
    // Complete: the copy takes its final name, and the row makes it the year.
    if (!kopija.postaviNaMesto()) {
        r.postojala = kopija.postojala();
        r.greska = kopija.greska();
        kopija.obrisi();
        return r;
    }
    r.konekcija = kopija.konekcija();
    r.baza = izvor.dialect() == ado::Dialect::Sqlite ? QFileInfo(z.cilj).absoluteFilePath() : z.cilj;
    // The year belongs to its firm by the firm's id, as every other year
    // row does: the firm's list of years is read by it.
    if (!sistem.execute(QStringLiteral("INSERT INTO Godine (FirmaId, Sifra, Godina, Baza, BazaStara, Aktivno, Konekcija) "
                                       "VALUES ((SELECT MIN(Id) FROM Firma WHERE Sifra = ?), ?, ?, ?, ?, 1, ?)"),
                        {z.sifra, z.sifra, z.godina.trimmed(), r.baza, z.bazaStara,
                         z.sablon.isEmpty() ? QVariant() : QVariant(z.sablon)})) {
        r.greska = QStringLiteral("Godina nije upisana: ") + sistem.lastErrorText();
        kopija.obrisi();
        return r;
    }
    kopija.zavrsi();
    r.ok = true;
    r.tag.clear();
    return r;
}

} // namespace vrk::ledger
