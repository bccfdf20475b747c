#pragma once
// One book row as the posting reads it: columns by name without regard to
// letter case (PostgreSQL answers them in small letters).  A column the book
// does not have stops the run instead of reading as empty.

#include "db/Vrednosti.h"
#include "ledger/vatposting/KnjizenjeKnjigaPDV.h"

#include <QtSql/QSqlRecord>

namespace vrk::ledger {

class KnjizenjeKnjigaPDV::Red
{
public:
    explicit Red(const QSqlRecord& r) : m_r(r) {}

    bool ima(const QString& kolona) const { return m_r.indexOf(kolona) >= 0; }
    QVariant v(const QString& kolona) const
    {
        const int i = m_r.indexOf(kolona);
        if (i < 0)
            throw Prekid{QStringLiteral("knjiga nema kolonu %1.").arg(kolona)};
        return m_r.value(i);
    }
    bool jeNull(const QString& kolona) const { return v(kolona).isNull(); }
    QString t(const QString& kolona) const { return MojModul::NzTekst(v(kolona)); }
    Money m(const QString& kolona) const
    {
        const QVariant x = v(kolona);
        if (x.isNull())
            return {};
        const std::optional<Money> iznos = MojModul::ProcitajIznos(x);
        if (!iznos)
            throw Prekid{QStringLiteral("iznos u koloni %1 nije ispravan.").arg(kolona)};
        return *iznos;
    }
    QDate d(const QString& kolona) const { return MojModul::NzDatum(v(kolona)); }
    qint64 ceo(const QString& kolona) const { return v(kolona).toLongLong(); }

private:
    QSqlRecord m_r;
};

} // namespace vrk::ledger
