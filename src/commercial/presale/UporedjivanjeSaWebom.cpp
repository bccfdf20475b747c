/*
 * Compares the rows sent with the rows received and builds a table of those missing or differing.
 * uporedi first puts the received amounts into a map by number, then walks the sent rows once,
 * adding to the result and, where needed, calling zaPonovniPrenos on the web side and
 * obrisiPrimljeni on the local one. The first error ends the walk through greska and the result
 * built so far is dropped.
 */
#include "commercial/presale/UporedjivanjeSaWebom.h"

#include "commercial/presale/PregledDana.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <map>

namespace vrk::commercial {

UporedjivanjeSaWebom::UporedjivanjeSaWebom(ado::Connection& lokal, ado::Connection& web, OblikUporedjivanja oblik)
    : m_lokal(lokal), m_web(web), m_oblik(std::move(oblik))
{
}

// By default the user is asked about each difference; a derived class overrides this to hold some
// rows back.
std::optional<bool> UporedjivanjeSaWebom::smePonovo(qint64)
{
    return true;
}

// Returning nullptr lets uporedi report and leave in one statement.
std::nullptr_t UporedjivanjeSaWebom::greska(const ado::Connection& con)
{
    MojModul::PrijaviGresku(QStringLiteral("UporediSaWebBazom"), brojGreske(con), con.lastErrorText(), true, true);
    return nullptr;
}

bool UporedjivanjeSaWebom::zaPonovniPrenos(qint64 id)
{
    // Table and column names go into the text, values are bound. An invalid firma adds no
    // condition, so the number alone picks the row.
    const QString sql = QStringLiteral("UPDATE %1 SET Status = 1 WHERE %2 = ?").arg(m_oblik.webZaglavlje, m_oblik.kljuc);
    if (m_oblik.firma.isValid())
        return m_web.execute(sql + QStringLiteral(" AND Firma = ?"), {id, m_oblik.firma});
    return m_web.execute(sql, {id});
}

bool UporedjivanjeSaWebom::obrisiPrimljeni(qint64 id)
{
    // The chain stops at the first failure, so the commit is reached only after both deletions,
    // lines before head.
    ado::Transaction t(m_lokal);
    return t.isActive()
           && m_lokal.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_oblik.stavke, m_oblik.kljuc), {id})
           && m_lokal.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_oblik.zaglavlje, m_oblik.kljuc), {id})
           && t.commit();
}

std::unique_ptr<ado::Recordset> UporedjivanjeSaWebom::uporedi(ado::Recordset& poslato, ado::Recordset& primljeno)
{
    const QString& kljuc = m_oblik.kljuc;
    // The first received row of a number is its copy.
    std::map<qint64, QVariant> primljeni;
    for (primljeno.moveFirst(); !primljeno.eof(); primljeno.moveNext())
        primljeni.emplace(primljeno.value(kljuc).toLongLong(), primljeno.value(QStringLiteral("Iznos")));

    std::unique_ptr<ado::Recordset> rezultat = tabelaRazlika(kljuc);
    // Copies from the row poslato stands on, so it must be called before the walk moves on.
    auto dodaj = [&](const char* ok, const QVariant& iznosPr, const QVariant& razlika, const QVariant& status) {
        rezultat->addNew();
        rezultat->setValue(QStringLiteral("Ok"), QString::fromLatin1(ok));
        rezultat->setValue(kljuc, MojModul::NzTekst(poslato.value(kljuc)));
        for (const char* polje : {"Partner", "NazivFirme", "Iznos"})
            rezultat->setValue(QString::fromLatin1(polje), poslato.value(QString::fromLatin1(polje)));
        rezultat->setValue(QStringLiteral("IznosPr"), iznosPr);
        rezultat->setValue(QStringLiteral("Razlika"), razlika);
        rezultat->setValue(QStringLiteral("Status"), status);
        return rezultat->update();
    };

    for (poslato.moveFirst(); !poslato.eof(); poslato.moveNext()) {
        const qint64 id = poslato.value(kljuc).toLongLong();
        const QVariant iznos = poslato.value(QStringLiteral("Iznos"));
        const QVariant status = poslato.value(QStringLiteral("Status"));
        const auto nadjen = primljeni.find(id);
        if (nadjen == primljeni.end()) {
            // Nothing was received, so the received amount is 0 and the difference is the whole
            // amount sent.
            if (!dodaj("NIJE PRENETA", QVariant::fromValue(Money()), iznos, status))
                return greska(m_lokal);
            // A row at status 1 still counts as new and needs no mark; one at 2, for instance, is
            // set back to 1.
            if (MojModul::NzCeo(status) > 1 && !zaPonovniPrenos(id))
                return greska(m_web);
            continue;
        }
        if (m_oblik.bezIznosaPreskace && (iznos.isNull() || nadjen->second.isNull()))
            continue;
        const Money razlika = MojModul::NzIznos(iznos) - MojModul::NzIznos(nadjen->second);
        // Both signs are tested: 100.00 against 99.50 or 100.50 passes, against 99.49 it is a
        // difference of 0.51 and is listed.
        if (razlika <= Money::fromDouble(0.5) && -razlika <= Money::fromDouble(0.5))
            continue;
        // The status is left null in a RAZLIKA row. The row is added before any question, so it
        // stays in the result whatever the user answers.
        if (!dodaj("RAZLIKA", nadjen->second, QVariant::fromValue(razlika), QVariant(QMetaType::fromType<int>())))
            return greska(m_lokal);
        const std::optional<bool> sme = smePonovo(id);
        if (!sme)
            return greska(m_lokal);
        if (!*sme)
            continue;
        if (MojModul::PrikaziPoruku(QStringLiteral("Porudzba %1 nije ispravno preneta tj. razlikuju se iznosi. Želite li "
                                                   "da označim ovu porudžbu za ponovni prenos?")
                                        .arg(id),
                                    MsgYesNo | MsgQuestion)
            != MsgYes)
            continue;
        // The web mark comes first: if it fails, the received copy is still in place. The other
        // way round, a failure between the two would leave the order deleted here and not due to
        // come again.
        if (!zaPonovniPrenos(id))
            return greska(m_web);
        if (!obrisiPrimljeni(id))
            return greska(m_lokal);
    }
    if (rezultat->recordCount() > 0)
        rezultat->moveFirst();
    return rezultat;
}

} // namespace vrk::commercial
