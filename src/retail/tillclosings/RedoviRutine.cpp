/*
 * Runs a stored routine for one day and returns its rows as a recordset held in memory.
 * RedoviRutine executes the command and passes the open query to UcitajRedove, which decides each
 * field's type from the column's name alone and copies the rows with matching conversions. Null
 * means that the routine or the opening of the recordset failed; a day without rows gives an empty
 * recordset.
 */
#include "retail/tillclosings/RedoviRutine.h"

#include "db/ConnectionHelpers.h"
#include "db/Vrednosti.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::retail::zakljucenja {

namespace {

enum class Vrsta { Iznos, Ceo, Datum, Tekst };

Vrsta vrstaPolja(const QString& ime)
{
    static const QStringList cele{QStringLiteral("Placanje"), QStringLiteral("Zakljucenje"), QStringLiteral("BrRacuna"),
                                  QStringLiteral("BrProdaja"), QStringLiteral("BrPopusta"), QStringLiteral("BrStorna"),
                                  QStringLiteral("Id")};
    static const QStringList tekstovi{QStringLiteral("Objekat"), QStringLiteral("Partner"), QStringLiteral("Dokument"),
                                      QStringLiteral("VrstaPlacanja"), QStringLiteral("Kartica"), QStringLiteral("Kasa"),
                                      QStringLiteral("PosSerijskiBroj"), QStringLiteral("PosFM")};
    if (cele.contains(ime, Qt::CaseInsensitive))
        return Vrsta::Ceo;
    if (tekstovi.contains(ime, Qt::CaseInsensitive))
        return Vrsta::Tekst;
    if (ime.compare(QLatin1String("Datum"), Qt::CaseInsensitive) == 0
        || ime.compare(QLatin1String("ZakDan"), Qt::CaseInsensitive) == 0)
        return Vrsta::Datum;
    // Any name not listed is taken for an amount, so a routine's new text, count or date column
    // has to be added above, or its values would be converted as money.
    return Vrsta::Iznos;
}

} // namespace

std::unique_ptr<ado::Recordset> UcitajRedove(QSqlQuery& q)
{
    auto rs = std::make_unique<ado::Recordset>();
    const QSqlRecord zapis = q.record();
    // Kept place by place with the fields, so that the name is judged once per column and not for
    // every row.
    QList<Vrsta> vrste;
    for (int i = 0; i < zapis.count(); ++i) {
        const Vrsta v = vrstaPolja(zapis.fieldName(i));
        vrste << v;
        const int tip = v == Vrsta::Iznos ? int(ado::DataType::Currency)
                        : v == Vrsta::Ceo ? int(ado::DataType::Integer)
                        : v == Vrsta::Datum ? int(ado::DataType::DBTimeStamp)
                                            : int(ado::DataType::VarWChar);
        rs->appendField(zapis.fieldName(i), tip, v == Vrsta::Tekst ? 255 : 0);
    }
    if (!rs->open())
        return nullptr;
    while (q.next()) {
        rs->addNew();
        for (int i = 0; i < vrste.size(); ++i) {
            const QVariant v = q.value(i);
            // The field stays unset, so an empty value is not turned into a number, date or text
            // by the conversions below.
            if (v.isNull())
                continue;
            switch (vrste[i]) {
            case Vrsta::Iznos: rs->setValue(i, QVariant::fromValue(MojModul::NzIznos(v))); break;
            case Vrsta::Ceo: rs->setValue(i, MojModul::NzCeo(v)); break;
            case Vrsta::Datum: rs->setValue(i, MojModul::NzDatumVreme(v)); break;
            case Vrsta::Tekst: rs->setValue(i, MojModul::NzTekst(v)); break;
            }
        }
        (void)rs->update();  // a row held in memory only
    }
    // Adding leaves the recordset on its last row; the caller gets it on the first. An empty one
    // has no row to move to.
    if (rs->recordCount() > 0)
        rs->moveFirst();
    return rs;
}

std::unique_ptr<ado::Recordset> RedoviRutine(ado::Connection& con, const QString& rutina, const QDate& dan,
                                             int vremeCekanja)
{
    ado::Command cmd(&con, rutina, ado::CommandType::StoredProcedure);
    cmd.setCommandTimeout(vremeCekanja);
    MojModul::BrisiParametre(cmd);
    MojModul::ParamAdd(cmd, int(ado::DataType::DBDate), dan, QStringLiteral("@Datum"));
    QSqlQuery q;
    if (!cmd.select(q))
        return nullptr;
    return UcitajRedove(q);
}

} // namespace vrk::retail::zakljucenja
