/*
 * Seeds a till database on top of the stock-posting fixture, then lets a test write documents and
 * read results back as text. pripremiKasu() must succeed first, because kasa() books its headers
 * on the partner '0000' that it inserts. kasa() writes one header and its numbered lines, and
 * redovi() turns the rows of a query into strings a test can compare. While it lives, the object
 * also lends its own status panel to the application.
 */
#pragma once
// A working database for the till: the stock-posting fixture's locations,
// items and types, the till's own types 205 "IRM", 206 "PB" and 210, and
// helpers to add till documents with their lines.

#include "../../goods/tests/PostingFixture.h"

#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "testsupport/StatusPanelZaTest.h"

namespace vrk::test {

class KasaFixture : public PostingFixture
{
public:
    KasaFixture() { app::statusPanel() = &panel; }
    // The global pointer holds the address of a member, so it is cleared before that member is
    // destroyed. It goes back to null, not to an earlier panel, so two of these fixtures should
    // not overlap.
    ~KasaFixture() { app::statusPanel() = nullptr; }
    StatusPanelZaTest panel;

    bool pripremiKasu(int dialect)
    {
        if (!pripremi(dialect))
            return false;
        // Matches the four-character partner codes '0000' and '0012' inserted below.
        app::konfiguracija().DuzinaPartner = 4;
        return izvrsi({
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (205, 'IRM', 'I', 21, 0, 1, 0, 0, 0, 5, 'R', 0)"),
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (206, 'PB', 'I', 21, 0, 1, 0, 0, 0, 5, 'P', 0)"),
            QStringLiteral("INSERT INTO VrstePromena (Promena, OpisPromene, UI, VrstaNaloga, KnjigaTK, Zalihe, Interni, "
                           "KnjigaPDV, KFinansijsko, Duzina, Prefiks, Broj) VALUES (210, 'Dostavnica', 'I', 21, 0, 1, 0, 0, "
                           "0, 5, 'D', 0)"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0000', 'Razni kupci')"),
            QStringLiteral("INSERT INTO Partneri (Partner, NazivFirme) VALUES ('0012', 'Kupac dvanaest')"),
        });
    }

    // The rows of a query as "a|b|c", numbers in their shortest form.
    QStringList redovi(const QString& sql, const QVariantList& vrednosti = {})
    {
        QStringList out;
        ado::Recordset rs;
        if (!rs.open(sql, con(), ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, vrednosti)) {
            // A failed query gives one marker row, since an empty list would read as a query that
            // found nothing.
            qWarning("%s: %s", qPrintable(sql), qPrintable(con().lastErrorText()));
            return {QStringLiteral("<greška>")};
        }
        for (; !rs.eof(); rs.moveNext()) {
            QStringList r;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                // Null is tested first, as it would otherwise print as an empty text or a zero.
                // Doubles keep six significant digits: 12.50 becomes "12.5", but 12345.67 becomes
                // "12345.7".
                if (v.isNull())
                    r << QStringLiteral("<null>");
                else if (v.metaType() == QMetaType::fromType<Money>())
                    r << QString::number(v.value<Money>().toDouble());
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    r << QString::number(v.toDouble());
                else
                    r << v.toString();
            }
            out << r.join(u'|');
        }
        return out;
    }

    // A till header of the type with its lines (item, quantity, price, discount, mark).
    struct Linija
    {
        int sifra;
        double kolicina;
        double cena;
        double rabat = 0;
        int okup = 1;
        double stopa = 21;
    };
    bool kasa(int broj, const QString& dokument, int promena, const QList<Linija>& linije = {},
              const QString& objekat = QStringLiteral("02"))
    {
        if (!con().execute(QStringLiteral("INSERT INTO Izlaz0 (Broj, Dokument, Promena, Datum, Valuta, Objekat, Partner, "
                                          "Placanje, Knjizeno, OK) VALUES (?, ?, ?, ?, ?, ?, '0000', 1, 0, 0)"),
                           {broj, dokument, promena, QDate(2024, 5, 2), QDate(2024, 5, 2), objekat}))
            return false;
        // Lines are numbered from 1 in list order. Iznos is quantity times price before the
        // discount: {1, 2, 50, 10} stores 100 with Rabat 10. A failing line returns false, with
        // the header and earlier lines already executed.
        int rb = 0;
        for (const Linija& l : linije)
            if (!con().execute(QStringLiteral("INSERT INTO Izlaz (Broj, RedBroj, Sifra, Kolicina, Cena, Rabat, Iznos, "
                                              "Stopa, Tarifa, OKup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P1', ?)"),
                               {broj, ++rb, l.sifra, l.kolicina, l.cena, l.rabat, l.kolicina * l.cena, l.stopa,
                                l.okup}))
                return false;
        return true;
    }
};

} // namespace vrk::test
