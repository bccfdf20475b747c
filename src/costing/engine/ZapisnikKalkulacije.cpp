// The receipt record rewritten as a whole, never merged with the old one.
#include "costing/engine/ZapisnikKalkulacije.h"

#include "db/NextNumbers.h"
#include "platform/ado/Connection.h"

namespace vrk::costing {

int UpisiZapisnik(ado::Connection& con, const QString& tabelaZ, qint32 broj, const QList<RedZapisnika>& redovi)
{
    QList<const RedZapisnika*> uzeti;
    for (const RedZapisnika& r : redovi)
        if (r.visak > 0 || r.manjak > 0 || !r.razlog.isEmpty())
            uzeti << &r;
    if (uzeti.isEmpty())
        return 0;
    const QString tabela = db::checkedTable(con, tabelaZ);
    if (tabela.isEmpty())
        return -1;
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
