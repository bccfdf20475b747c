#pragma once
// Where copied journal orders come from: the selected orders of a
// bookkeeping, or the rows of a received package.  The copy reads the
// headers once, the lines one order at a time and the source's chart of
// accounts by account.

#include "exchange/orders/IzborNaloga.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <memory>
#include <optional>

class QSqlQuery;

namespace vrk::ado {
class Connection;
class Recordset;
class XmlRowset;
}

namespace vrk::exchange {

// One row with its column names (shared by the rows of one source).
struct Slog
{
    std::shared_ptr<const QStringList> imena;
    QVariantList vrijednosti;

    // The column of that name without regard to case, -1 when none.
    int indeks(const QString& ime) const;
    QVariant vrijednost(const QString& ime) const;
};

class IzvorNaloga
{
public:
    virtual ~IzvorNaloga() = default;
    // The headers in the order they are copied; false with *zasto.
    virtual bool zaglavlja(QList<Slog>& r, QString* zasto) = 0;
    virtual bool stavke(const QString& nalog, QList<Slog>& r, QString* zasto) = 0;
    // The source's account row, when it has one.
    virtual std::optional<Slog> konto(const QString& konto) = 0;
    // Lines that name an order the source has no header of, as "order (n
    // lines)"; a source that selects lines by their headers has none.
    virtual QStringList stavkeBezZaglavlja() const { return {}; }
};

// The orders of a bookkeeping on the table pair (line table "Promet",
// "Nalog" or "tPromet"; checked against the catalog) that pass the selection.
class IzvorKnjigovodstvo : public IzvorNaloga
{
public:
    IzvorKnjigovodstvo(ado::Connection& con, const QString& tabela, const IzborNaloga& izbor);
    ~IzvorKnjigovodstvo() override;
    bool zaglavlja(QList<Slog>& r, QString* zasto) override;
    bool stavke(const QString& nalog, QList<Slog>& r, QString* zasto) override;
    std::optional<Slog> konto(const QString& konto) override;

private:
    ado::Connection& m_con;
    QString m_tabela;
    IzborNaloga m_izbor;
    // The lines of every selected order in one read, taken order by order
    // as the headers come (both in order-number order).
    std::unique_ptr<QSqlQuery> m_stavke;
    bool m_imaRed = false;
    std::shared_ptr<const QStringList> m_imenaStavki;
    int m_kolonaNaloga = -1;
    bool m_kontaProcitana = false;
    QHash<QString, Slog> m_konta;
};

// The rows of a package's three rowsets: every header in file order, the
// lines of an order in file order.
class IzvorPaket : public IzvorNaloga
{
public:
    IzvorPaket(const ado::XmlRowset& zaglavlja, const ado::XmlRowset& stavke, const ado::XmlRowset& konta);
    bool zaglavlja(QList<Slog>& r, QString* zasto) override;
    bool stavke(const QString& nalog, QList<Slog>& r, QString* zasto) override;
    std::optional<Slog> konto(const QString& konto) override;
    QStringList stavkeBezZaglavlja() const override;

private:
    QList<Slog> m_zaglavlja;
    QHash<QString, QList<Slog>> m_stavke;
    QHash<QString, Slog> m_konta;
};

// The rows of a rowset with their values in their declared types; false
// with the row (from 1) and column of a value that does not fit.
bool sloganiRowseta(const ado::XmlRowset& rs, QList<Slog>& r, int* red = nullptr, QString* kolona = nullptr);

} // namespace vrk::exchange
