// The receipt record rewritten as a whole, never merged with the old one.
#include "costing/engine/ZapisnikKalkulacije.h"

#include "db/NextNumbers.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"

namespace vrk::costing {

QList<RedZapisnika> redoviZapisnika(const QVariantList& vraceno)
{
    QList<RedZapisnika> redovi;
    for (const QVariant& v : vraceno) {
        const QVariantMap m = v.toMap();
        RedZapisnika r;
        r.sifra = MojModul::NzCeo(m.value(QStringLiteral("Sifra")));
        r.kolicina = MojModul::NzBroj(m.value(QStringLiteral("Kolicina")));
        r.primljeno = MojModul::NzBroj(m.value(QStringLiteral("Primljeno")));
        r.visak = MojModul::NzBroj(m.value(QStringLiteral("Visak")));
        r.manjak = MojModul::NzBroj(m.value(QStringLiteral("Manjak")));
        r.cena = MojModul::NzIznos(m.value(QStringLiteral("Cena")));
        r.razlog = MojModul::NzTekst(m.value(QStringLiteral("Razlog")));
        redovi << r;
    }
    return redovi;
}

int UpisiZapisnik(ado::Connection& con, const QString& tabelaZ, qint32 broj, const QList<RedZapisnika>& redovi)
{
    QList<const RedZapisnika*> uzeti;
    for (const RedZapisnika& r : redovi)
        if (r.visak > 0 || r.manjak > 0 || !r.razlog.isEmpty())
            uzeti << &r;
    const QString tabela = db::checkedTable(con, tabelaZ);
    if (tabela.isEmpty())
        return uzeti.isEmpty() ? 0 : -1;
    // A record cleared of every surplus, shortage and reason is no record:
    // its rows go, so that the costing's next posting takes its posting
    // out instead of posting the old rows again.
    ado::Transaction tr(con);
    bool ok = tr.isActive() && con.execute(QStringLiteral("DELETE FROM %1 WHERE Broj = ?").arg(tabela), {broj});
    for (int i = 0; ok && i < uzeti.size(); ++i) {
        const RedZapisnika& r = *uzeti[i];
        ok = con.execute(QStringLiteral("INSERT INTO %1 (Broj, RedBroj, Sifra, Kolicina, Primljeno, Visak, Manjak, Cena, "
                                        "Razlog) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(tabela),
                         {broj, i + 1, r.sifra, r.kolicina, r.primljeno, r.visak, r.manjak, QVariant::fromValue(r.cena),
                          r.razlog});
    }
    if (!ok || !tr.commit()) {
        const ado::AdoErrors e = con.errors();
        tr.rollback();
        for (const ado::AdoError& x : e)
            con.addError(x);
        return -1;
    }
    return int(uzeti.size());
}

} // namespace vrk::costing
