#pragma once
// A working database with the partner table as a new firm-year has it
// (template plus the partner upgrade), a status panel that keeps its text,
// and helpers to add partners and read rows back.

#include "MasterFixture.h"
#include "core/launch/RunControls.h"
#include "db/SchemaUpgrade.h"
#include "master/partners/PartnerNadogradnje.h"
#include "platform/ado/Recordset.h"

namespace vrk::test {

class PanelZaTest : public app::StatusPanel
{
public:
    void setText(const QString& t) override { tekst = t; }
    QString text() const override { return tekst; }
    QString tekst;
};

struct PartnerFixture : MasterFixture
{
    PartnerFixture() { app::statusPanel() = &panel; }
    ~PartnerFixture() { app::statusPanel() = nullptr; }

    // Template tables and the partner steps of the working upgrade.
    bool pripremi(const QStringList& tabele = {QStringLiteral("Partneri")})
    {
        if (!napravi(tabele))
            return false;
        db::SchemaUpgrade up(con());
        for (const db::UpgradeStep& s : master::partnerUpgradeSteps())
            up.add(s);
        return up.run();
    }
    // Inserts a partner: column names and values in pairs.
    bool partner(const QVariantMap& kolone)
    {
        QStringList imena, znaci;
        QVariantList vrednosti;
        for (auto it = kolone.begin(); it != kolone.end(); ++it) {
            imena << (it.key() == QLatin1String("Limit") ? (postgres() ? QStringLiteral("\"limit\"")
                                                                        : QStringLiteral("\"Limit\""))
                                                         : it.key());
            znaci << QStringLiteral("?");
            vrednosti << it.value();
        }
        const QString sql = QStringLiteral("INSERT INTO Partneri (%1) VALUES (%2)")
                                .arg(imena.join(QStringLiteral(", ")), znaci.join(QStringLiteral(", ")));
        if (!con().execute(sql, vrednosti)) {
            qWarning("%s", qPrintable(con().lastErrorText()));
            return false;
        }
        return true;
    }
    // The rows of a query as "a|b|c" texts, NULL as "<null>".
    QStringList redovi(const QString& sql, const QVariantList& vrednosti = {})
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(con().lastErrorText()));
            return {QStringLiteral("<greška>")};
        }
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                r << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out << r.join(u'|');
        }
        return out;
    }
    QString jedan(const QString& sql, const QVariantList& vrednosti = {})
    {
        return redovi(sql, vrednosti).value(0);
    }

    PanelZaTest panel;
};

} // namespace vrk::test
