/*
 * Sends local terminal documents to the web database and registers the routines that receive them
 * there. posalji reads each document locally, calls the header routine and then the line routine,
 * and remembers the numbers whose header was accepted. oznaciPoslate uses that list afterwards, so
 * it has to follow posalji on the same object. Amounts of lines travel as text, written by
 * iznosZaCentralu on one side and read back by iznosIzTeksta on the other, so the two must agree
 * on the format.
 */
#include "commercial/receiving/SlanjePrijema.h"

#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "platform/ado/AdoError.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/ProcedureRegistry.h"
#include "platform/core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

namespace vrk::commercial {

namespace slanje_prijema {

// A value handed on by position with the type it carries.
ado::Parameter parametar(const QVariant& v)
{
    ado::Parameter p;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        p.type = int(ado::DataType::Integer);
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        p.type = int(ado::DataType::DBTimeStamp);
        break;
    case QMetaType::Double:
        p.type = int(ado::DataType::Double);
        break;
    default:
        // Money's type number is obtained at run time and cannot be a case label, so it is tested
        // here. Everything else, an invalid value included, goes as text.
        p.type = v.typeId() == qMetaTypeId<Money>() ? int(ado::DataType::Currency) : int(ado::DataType::VarWChar);
        break;
    }
    p.setValue(v);
    return p;
}

bool odbijRutinu(ado::Connection& con, const QString& razlog)
{
    // The reason is left in the connection's error list and false is returned, so a routine can
    // refuse its call in a single return statement.
    con.addError(ado::AdoError::make(ado::ErrorKind::Other, razlog));
    return false;
}

// The amount a line's text carries, point as the decimal mark.
QVariant iznosIzTeksta(const QVariant& v)
{
    const QString t = MojModul::NzTekst(v).trimmed();
    // Empty text gives a typed null, which is still a valid QVariant and is stored as NULL. Text
    // that does not parse gives an invalid QVariant, and that difference is how the line routine
    // tells a missing amount from a bad one.
    if (t.isEmpty())
        return QVariant(QMetaType::fromType<double>());
    const std::optional<Money> m = Money::parse(t);
    return m ? QVariant::fromValue(*m) : QVariant();
}

} // namespace slanje_prijema

QString iznosZaCentralu(const QVariant& v)
{
    // Grouping has to go before the comma is replaced. Where the comma is the decimal mark, 1234.5
    // is written "1234,5" and becomes "1234.5"; with grouping it would be "1.234,5" and end as
    // "1.234.5", which is no number. The shortest form keeps just the digits needed to read the
    // same double back.
    QLocale mesto;
    mesto.setNumberOptions(QLocale::OmitGroupSeparator);
    return mesto.toString(MojModul::NzIznos(v).toDouble(), 'f', QLocale::FloatingPointShortest).replace(u',', u'.');
}

SlanjePrijema::SlanjePrijema(ado::Connection& lokal, ado::Connection& web, const QString& firma)
    : m_lokal(lokal), m_web(web), m_firma(firma)
{
}

bool SlanjePrijema::posalji(const QList<qint32>& dokumenti, const std::function<void(const QString&)>& poruka,
                            const std::function<void(int)>& napredak)
{
    using slanje_prijema::parametar;
    // The list describes the latest run only; numbers from an earlier call are dropped.
    m_poslati.clear();
    int uradjeno = 0;
    for (const qint32 id : dokumenti) {
        QVariantList zaglavlje;
        QString partner;
        {
            QSqlQuery q;
            // A failed local read ends the whole run, while a refusal by the web side is logged
            // and the run goes on.
            if (!m_lokal.select(q, QStringLiteral("SELECT PrijemID, Datum, Partner, BrFakture, DatumFakture, Iznos, Tip, "
                                                  "Objekat FROM Prijem WHERE PrijemID = ?"),
                                {id}))
                return false;
            // A number no longer in the local table is passed over without a log line and without
            // counting as progress.
            if (!q.next())
                continue;
            // The order of the SELECT is the order of the routine's parameters. The firm is added
            // after these eight as the ninth.
            for (int i = 0; i < 8; ++i)
                zaglavlje << q.value(i);
            partner = MojModul::NzTekst(q.value(2));
        }
        ado::Command glava(&m_web, QStringLiteral("dbo.PrijemInsert"), ado::CommandType::StoredProcedure);
        bool ok = true;
        for (const QVariant& v : std::as_const(zaglavlje))
            ok = ok && glava.appendParameter(parametar(v));
        ok = ok && glava.appendParameter(parametar(m_firma));
        if (!ok || !glava.execute()) {
            poruka(QStringLiteral("NIJE PRENET DOKUMENT %1 dobavljač %2").arg(id).arg(partner));
            // Cleared so that this document's error is not still in the list when the next one is
            // sent.
            m_web.clearErrors();
        } else {
            // Noted before the lines go out, so a refused line is logged but does not keep its
            // document off the list to be marked.
            m_poslati << id;
            poruka(QStringLiteral("Prenet dokument %1 dobavljač %2").arg(id).arg(partner));
            QSqlQuery q;
            if (!m_lokal.select(q, QStringLiteral("SELECT PrijemID, PrijemStID, Sifra, Barkod, SKU, Kolicina, Cena, Rabat "
                                                  "FROM PrijemSt WHERE PrijemID = ? ORDER BY PrijemStID"),
                                {id}))
                return false;
            int stavki = 0;
            while (q.next()) {
                ado::Command linija(&m_web, QStringLiteral("dbo.PrijemStInsert"), ado::CommandType::StoredProcedure);
                bool uredu = true;
                // The first five columns keep their own types; the last three, quantity, price and
                // rebate, go as text. The loop bounds depend on the column order of the SELECT
                // above.
                for (int i = 0; i < 5; ++i)
                    uredu = uredu && linija.appendParameter(parametar(q.value(i)));
                for (int i = 5; i < 8; ++i)
                    uredu = uredu && linija.appendParameter(parametar(iznosZaCentralu(q.value(i))));
                if (uredu && linija.execute()) {
                    // Counts accepted lines only. With five lines and one refused, the log ends
                    // with 4.
                    ++stavki;
                } else {
                    poruka(QStringLiteral("NIJE PRENET ARTIKAL %1 barkod: %2")
                               .arg(MojModul::NzTekst(q.value(2)), MojModul::NzTekst(q.value(3))));
                    m_web.clearErrors();
                }
            }
            poruka(QStringLiteral(" - Broj stavki: %1").arg(stavki));
        }
        if (napredak)
            napredak(++uradjeno);
    }
    poruka(QStringLiteral(" ------- KRAJ PRENOSA ---------"));
    return true;
}

bool SlanjePrijema::oznaciPoslate()
{
    // Nothing sent counts as success, and no transaction is opened.
    if (m_poslati.isEmpty())
        return true;
    // There is one UPDATE per document, and the commit is reached only after each of them has
    // succeeded.
    ado::Transaction t(m_lokal);
    if (!t.isActive())
        return false;
    for (const qint32 id : std::as_const(m_poslati))
        if (!m_lokal.execute(QStringLiteral("UPDATE Prijem SET Status = 11 WHERE PrijemID = ?"), {id}))
            return false;
    return t.commit();
}

void registrujRutinePrijema()
{
    using slanje_prijema::odbijRutinu;
    ado::ProcedureRegistry::add(QStringLiteral("PrijemInsert"), [](ado::ProcedureCall& call) {
        // The count is checked first because the firm is read below by its fixed position, 8.
        if (call.parameters.size() != 9)
            return odbijRutinu(call.connection, QStringLiteral("PrijemInsert: očekuje se devet vrednosti."));
        QVariantList v;
        for (const ado::Parameter& p : std::as_const(call.parameters))
            v << p.value;
        // Number and firm are checked together, so two firms may use the same document number
        // while a repeat within one firm is refused.
        const QVariant postoji = call.connection.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Prijem WHERE PrijemID = ? AND Firma = ?"), {v.at(0), v.at(8)});
        // An invalid result means the count could not be read, which must not pass for zero.
        if (!postoji.isValid())
            return false;
        if (postoji.toInt() > 0)
            return odbijRutinu(call.connection,
                               QStringLiteral("Prijemnica %1 već postoji u centralnoj bazi.").arg(v.at(0).toString()));
        // The nine values fill the columns in the order received. Status is fixed at 1, the value
        // by which PrijemSaWeba picks out waiting documents.
        return call.connection.execute(
            QStringLiteral("INSERT INTO Prijem (PrijemID, Datum, Partner, BrFakture, DatumFakture, Iznos, Tip, Objekat, "
                           "Firma, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            v, &call.rowsAffected);
    });
    ado::ProcedureRegistry::add(QStringLiteral("PrijemStInsert"), [](ado::ProcedureCall& call) {
        using slanje_prijema::iznosIzTeksta;
        if (call.parameters.size() != 8)
            return odbijRutinu(call.connection, QStringLiteral("PrijemStInsert: očekuje se osam vrednosti."));
        QVariantList v;
        for (int i = 0; i < 5; ++i)
            v << call.parameters.at(i).value;
        // Amounts are parsed before anything is inserted, so one unreadable amount refuses the
        // whole line.
        for (int i = 5; i < 8; ++i) {
            const QVariant iznos = iznosIzTeksta(call.parameters.at(i).value);
            if (!iznos.isValid())
                return odbijRutinu(call.connection, QStringLiteral("PrijemStInsert: neispravan iznos '%1'.")
                                                        .arg(call.parameters.at(i).value.toString()));
            v << iznos;
        }
        // The line belongs to the firm whose program sends it.
        v << app::opcije().PosFirma;
        return call.connection.execute(QStringLiteral("INSERT INTO PrijemSt (PrijemID, PrijemStID, Sifra, Barkod, SKU, "
                                                      "Kolicina, Cena, Rabat, Firma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                       v, &call.rowsAffected);
    });
}

} // namespace vrk::commercial
