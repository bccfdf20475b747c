#pragma once
// A working database with partners, banks and accounts (made by the partner
// upgrade, so banks 505 to 550, 907 and the old pseudo-banks 950 to 952 are
// there), and a payment-order table either in the template's layout or in
// the older one the order window upgrades.

#include "master/tests/PartnerFixture.h"

#include "db/template/BankingTables.h"

namespace vrk::test {

struct VirmanFixture : PartnerFixture
{
    bool pripremiVirmane(int dialect, bool stara = false)
    {
        if (!open(dialect) || !pripremi())
            return false;
        return stara ? db::createTableIfMissing(con(), staraTabela())
                     : db::createTableIfMissing(con(), db::templates::virmanTable());
    }
    // The layout before the value date: wider text columns, no currency.
    static db::TableDef staraTabela()
    {
        db::TableDef t(QStringLiteral("Virman"));
        t.counter(QStringLiteral("ID")).text(QStringLiteral("Zr"), 30).date(QStringLiteral("dat_up"))
            .yesNo(QStringLiteral("OK")).money(QStringLiteral("Iznos"));
        for (const char* k : {"vfirma", "sediste", "mesto", "opis1", "opis2", "opis3", "naz1", "naz2", "mest1"})
            t.text(QString::fromLatin1(k), 50);
        t.text(QStringLiteral("ziro"), 30).text(QStringLiteral("sifra1"), 10).text(QStringLiteral("sifra21"), 5)
            .text(QStringLiteral("sifra22"), 30).text(QStringLiteral("s_poziv1"), 5)
            .text(QStringLiteral("s_poziv2"), 30).text(QStringLiteral("sluzba"), 10);
        return t;
    }
    bool virman(const QVariantMap& kolone)
    {
        QStringList imena, znaci;
        QVariantList v;
        for (auto it = kolone.begin(); it != kolone.end(); ++it) {
            imena << it.key();
            znaci << QStringLiteral("?");
            v << it.value();
        }
        if (!con().execute(QStringLiteral("INSERT INTO Virman (%1) VALUES (%2)")
                               .arg(imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", "))),
                           v)) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        return true;
    }
    static QVariant iznos(const char* t) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(t))); }
};

} // namespace vrk::test
