// The partner object's writes of tax numbers and bank accounts, and the
// partner's ledger balance.
#include "master/partners/Partner.h"

#include "core/launch/RunControls.h"
#include "db/RunState.h"
#include "master/Nadogradnja.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

namespace vrk::master {

namespace {

// The list's copy of the partner's row read again after a write, so that
// the next lookup of the code loads the stored value.  A clone shares the
// rows and sees them without the role filter.
void osveziRed(ado::Recordset* lista, const QString& sifra)
{
    if (!lista || !lista->isOpen())
        return;
    std::unique_ptr<ado::Recordset> c = lista->clone();
    if (!c)
        return;
    const int kolona = c->fields().indexOf(QStringLiteral("Partner"));
    if (kolona < 0)
        return;
    for (qint64 i = 0, n = c->recordCount(); i < n; ++i)
        if (c->valueAt(i, kolona).toString() == sifra) {
            if (c->setAbsolutePosition(i + 1))
                c->resync(ado::Affect::Current);
            return;
        }
}

// Writes one column of the held partner's row, found by its code; a code
// that is not in the table changes nothing.  Failures are dropped.
void upisiKolonu(ado::Recordset* lista, const QString& sifra, const char* kolona, const QString& vrednost)
{
    ado::Connection* con = db::runState().conBaza;
    if (!con || sifra.isEmpty())
        return;
    qint64 n = 0;
    if (con->execute(QStringLiteral("UPDATE Partneri SET %1 = ? WHERE Partner = ?").arg(QLatin1String(kolona)),
                     {vrednost, sifra}, &n)
        && n > 0)
        osveziRed(lista, sifra);
    con->clearErrors();
}

// One account of a partner in ZiroR, in place of the partner's account at
// the same bank (the first three characters are the bank's code).
bool UpisiZiroRacun(const QString& sifra, const QString& racun)
{
    ado::Connection* con = db::runState().conBaza;
    bool ok = false;
    const int banka = racun.left(3).trimmed().toInt(&ok);
    if (ok && con) {
        QString why;
        ok = izvrsiNadogradnju(
            *con,
            [&](ado::Connection& c, QString&) {
                return c.execute(QStringLiteral("DELETE FROM ZiroR WHERE Partner = ? AND IDBanke = ?"), {sifra, banka})
                       && c.execute(QStringLiteral("INSERT INTO ZiroR (Partner, IDBanke, ZiroRacun) VALUES (?, ?, ?)"),
                                    {sifra, banka, racun});
            },
            why);
        con->clearErrors();
    } else {
        ok = false;
    }
    if (!ok)
        app::statusText(QStringLiteral("Neispravan upis žiro računa"));
    return ok;
}

} // namespace

void Partner::setPIB(const QString& v)
{
    m_pib = v.left(13);
    if (!m_pib.isEmpty())
        upisiKolonu(m_lista.get(), m_sifra, "PIB", m_pib);
}

void Partner::setPDVReg(const QString& v)
{
    m_regBroj = v.left(13);
    if (!m_regBroj.isEmpty())
        upisiKolonu(m_lista.get(), m_sifra, "RegBroj", m_regBroj);
}

QString Partner::PDVReg() const
{
    auto bezRepa = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1).isSpace())
            --n;
        return t.left(n);
    };
    const QString reg = bezRepa(m_regBroj);
    return (reg.isEmpty() ? bezRepa(m_pib) : reg).left(13);
}

QString pdvBrojKolona(const QString& tabela)
{
    return QStringLiteral("SUBSTR(CASE WHEN RTRIM(COALESCE(%1.RegBroj, '')) = '' THEN RTRIM(%1.PIB) "
                          "ELSE RTRIM(%1.RegBroj) END, 1, 13)")
        .arg(tabela);
}

void Partner::setZiroRacun(const QString& v)
{
    m_ziroRacun = v.left(20);
    if (m_ziroRacun.isEmpty() || m_ziroRacun.startsWith(u'9'))
        return;
    ado::Connection* con = konekcija();
    if (!con || m_sifra.isEmpty())
        return;
    QString uBazi;
    if (!ziroRacunURedu(uBazi))
        return;
    if (m_ziroRacun == uBazi)
        return;
    if (uBazi.isEmpty())
        upisiKolonu(m_lista.get(), m_sifra, "ZiroRacun", m_ziroRacun);
    else
        UpisiZiroRacun(m_sifra, m_ziroRacun);
}

// The account stored in the held partner's row; false when there is no
// such row or it cannot be read.
bool Partner::ziroRacunURedu(QString& uBazi)
{
    ado::Connection* con = konekcija();
    ado::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT ZiroRacun FROM Partneri WHERE Partner = ?"), *con, ado::CursorType::ForwardOnly,
                 ado::LockType::ReadOnly, {m_sifra})
        || rs.eof()) {
        con->clearErrors();
        return false;
    }
    const QVariant v = rs.value(0);
    uBazi = v.isNull() ? QString() : v.toString();
    return true;
}

std::unique_ptr<ado::Recordset> Partner::Stanje(const QDate& doDatuma, const QString& naKontu, bool samoKupci)
{
    ado::Connection* con = konekcija();
    if (!con)
        return nullptr;
    QStringList uslovi{QStringLiteral("Promet.Partner = ?")};
    QVariantList vrednosti{m_sifra};
    if (doDatuma.isValid() && doDatuma != nultiDatum()) {
        // Before the next day: a line with a time of day on the last day counts.
        const QDate sutra = doDatuma.addDays(1);
        uslovi << QStringLiteral("Promet.Datum < ?");
        vrednosti << (con->dialect() == ado::Dialect::Postgres ? QVariant(sutra)
                                                               : QVariant(sutra.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    if (!naKontu.isEmpty()) {
        uslovi << QStringLiteral("Promet.Konto = ?");
        vrednosti << naKontu;
    }
    if (samoKupci)
        uslovi << QStringLiteral("KontniPlan.Kupci <> 0");
    const QString sql = QStringLiteral("SELECT Promet.Konto AS konto, SUM(Promet.Duguje) AS Duguje, "
                                       "SUM(Promet.Potrazuje) AS Potrazuje FROM Promet LEFT JOIN KontniPlan "
                                       "ON Promet.Konto = KontniPlan.Konto WHERE %1 GROUP BY Promet.Konto "
                                       "ORDER BY Promet.Konto")
                            .arg(uslovi.join(QStringLiteral(" AND ")));
    ado::Recordset upit;
    if (!upit.open(sql, *con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti)) {
        con->clearErrors();
        return nullptr;
    }
    auto iznos = [](const QVariant& v) {
        if (v.isNull())
            return Money();
        if (v.metaType() == QMetaType::fromType<Money>())
            return v.value<Money>();
        // The embedded database sums its stored REALs; to the unit as stored.
        return Money::fromDouble(v.toDouble());
    };
    auto rez = std::make_unique<ado::Recordset>();
    rez->appendField(QStringLiteral("konto"), int(ado::DataType::VarWChar), 10);
    rez->appendField(QStringLiteral("Duguje"), int(ado::DataType::Currency));
    rez->appendField(QStringLiteral("Potrazuje"), int(ado::DataType::Currency));
    rez->appendField(QStringLiteral("Saldo"), int(ado::DataType::Currency));
    if (!rez->open())
        return nullptr;
    for (; !upit.eof(); upit.moveNext()) {
        const Money d = iznos(upit.value(1));
        const Money p = iznos(upit.value(2));
        rez->addNew();
        rez->setValue(0, upit.value(0));
        rez->setValue(1, QVariant::fromValue(d));
        rez->setValue(2, QVariant::fromValue(p));
        rez->setValue(3, QVariant::fromValue(d - p));
        (void)rez->update();  // a row held in memory only
    }
    upit.close();
    if (rez->recordCount() > 0)
        rez->moveFirst();
    return rez;
}

} // namespace vrk::master
