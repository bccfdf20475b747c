#include "ledger/AutomatskiNalog.h"

#include "db/Ddl.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Connection.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace vrk::ledger {

namespace {

bool jedna(const QString& tabela, std::initializer_list<const char*> dozvoljene)
{
    return std::any_of(dozvoljene.begin(), dozvoljene.end(),
                       [&](const char* t) { return tabela.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; });
}

bool odbij(ado::Connection& c, const QString& tekst)
{
    ado::AdoError e;
    e.description = tekst;
    c.addError(e);
    return false;
}

} // namespace

bool jeTabelaZaglavlja(const QString& tabela)
{
    return jedna(tabela, {"tPrometBr", "NalogBr"});
}

bool jeTabelaStavki(const QString& tabela)
{
    return jedna(tabela, {"tPromet", "Nalog"});
}

bool dodajZaglavljeNaloga(ado::Connection& c, const QString& tabelaZaglavlja, const QString& nalog, const QDate& datum,
                          qint32 vrsta, bool* postojalo)
{
    if (!jeTabelaZaglavlja(tabelaZaglavlja))
        return odbij(c, QStringLiteral("Nepoznata tabela zaglavlja naloga: %1").arg(tabelaZaglavlja));
    c.clearErrors();
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Nalog = ?").arg(tabelaZaglavlja), {nalog});
    if (!n.isValid())
        return false;
    if (postojalo)
        *postojalo = n.toInt() > 0;
    if (n.toInt() > 0)
        return true;
    return c.execute(QStringLiteral("INSERT INTO %1 (Nalog, DatumNaloga, Vrsta) VALUES (?, ?, ?)").arg(tabelaZaglavlja),
                     {nalog, datum, vrsta});
}

std::optional<qint32> najveciRedBrojNaloga(ado::Connection& c, const QString& tabelaStavki, const QString& nalog)
{
    if (!jeTabelaStavki(tabelaStavki)) {
        odbij(c, QStringLiteral("Nepoznata tabela stavki naloga: %1").arg(tabelaStavki));
        return std::nullopt;
    }
    qint32 m = 0;
    for (const QString& t : {tabelaStavki, QStringLiteral("Promet")}) {
        c.clearErrors();
        const QVariant max = c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(t), {nalog});
        if (!c.errors().isEmpty())
            return std::nullopt;
        if (!max.isNull())
            m = std::max(m, qint32(max.toLongLong()));
    }
    return m;
}

bool upisiStavkuNaloga(ado::Connection& c, const QString& tabelaStavki, const StavkaNaloga& s)
{
    if (!jeTabelaStavki(tabelaStavki))
        return odbij(c, QStringLiteral("Nepoznata tabela stavki naloga: %1").arg(tabelaStavki));
    QStringList kolone{QStringLiteral("Nalog"),    QStringLiteral("RedBroj"),   QStringLiteral("Datum"),
                       QStringLiteral("Konto"),    QStringLiteral("Duguje"),    QStringLiteral("Potrazuje"),
                       QStringLiteral("Dokument"), QStringLiteral("Promena"),   QStringLiteral("Protokol")};
    QVariantList v{s.Nalog,
                   s.RedBroj,
                   s.Datum,
                   s.Konto,
                   QVariant::fromValue(s.Duguje),
                   QVariant::fromValue(s.Potrazuje),
                   s.Dokument,
                   s.Promena,
                   s.Protokol};
    for (const auto& [kolona, vrednost] : s.ostalo) {
        // Column names are the callers' own, never typed by a user; a name
        // that is no plain identifier is refused all the same.
        if (!db::isValidIdentifier(kolona) || kolone.contains(kolona, Qt::CaseInsensitive))
            return odbij(c, QStringLiteral("Neispravna kolona stavke naloga: %1").arg(kolona));
        kolone << kolona;
        v << vrednost;
    }
    const QString znaci = QStringLiteral("?, ").repeated(int(kolone.size())).chopped(2);
    return c.execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelaStavki, kolone.join(QStringLiteral(", ")), znaci), v);
}

} // namespace vrk::ledger
