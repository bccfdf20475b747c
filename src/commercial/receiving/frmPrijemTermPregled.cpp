// The overview page of the terminal-document window: today's documents
// received into the working book, those the shops placed in the web
// database, and the reconciliation of the two, which marks a document
// received wrongly for another receipt.
#include "commercial/receiving/frmPrijemTerm.h"

#include "commercial/presale/PregledDana.h"
#include "commercial/presale/PrijemPorudzbi.h"
#include "commercial/presale/WebBaza.h"
#include "core/settings/Opcije.h"
#include "db/ErrorReport.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/core/Money.h"
#include "platform/dialogs/MessageService.h"
#include "platform/grid/DataGrid.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>

#include <map>

namespace vrk::commercial {

namespace prijem_term_pregled {

void prijavi(const QString& izvor, const ado::Connection& con, bool poruka)
{
    MojModul::PrijaviGresku(izvor, brojGreske(con), con.lastErrorText(), true, poruka);
}

const QString kIzvor = QStringLiteral("PregldePor");

} // namespace prijem_term_pregled

std::unique_ptr<ado::Connection> frmPrijemTerm::OtvoriWebBazu()
{
    return commercial::OtvoriWebBazu();
}

std::unique_ptr<ado::Recordset> frmPrijemTerm::dokumentiDana(ado::Connection& con, bool web)
{
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE Datum = ?")
                      .arg(web ? QStringLiteral("PrijemZaDan") : QStringLiteral("KupciZaDanPoruceno"));
    QVariantList vrednosti{QDate::currentDate()};
    const QString prs = txtPrs->text();
    if (!prs.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Putnik = ?");
        vrednosti << prs;
    }
    if (web) {
        sql += QStringLiteral(" AND Firma = ? AND SUBSTR(CAST(PrijemID AS VARCHAR(10)), 1, 1) = ? ORDER BY PrijemID");
        vrednosti << app::opcije().PosFirma << Centar;
    }
    auto rs = std::make_unique<ado::Recordset>();
    if (!rs->open(sql, con, ado::CursorType::Static, ado::LockType::ReadOnly, vrednosti))
        return nullptr;
    return rs;
}

void frmPrijemTerm::PregledPrimljenih()
{
    if (!conLokal || !conLokal->isOpen())
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> rs = dokumentiDana(*conLokal, false);
    if (!rs)
        return prijem_term_pregled::prijavi(prijem_term_pregled::kIzvor, *conLokal, false);
    prikaziPregled(std::move(rs), true);
}

void frmPrijemTerm::PregledWebBaze()
{
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> rs = dokumentiDana(*web, true);
    if (!rs)
        return prijem_term_pregled::prijavi(prijem_term_pregled::kIzvor, *web, false);
    rs->setActiveConnection(nullptr);
    web.reset();
    prikaziPregled(std::move(rs), true);
}

void frmPrijemTerm::UporediSaWebBazom()
{
    using prijem_term_pregled::prijavi;
    const QString izvor = QStringLiteral("UporediSaWebBazom");
    if (!conLokal || !conLokal->isOpen())
        return;
    std::unique_ptr<ado::Connection> web = OtvoriWebBazu();
    if (!web)
        return;
    velicinaGrid2();
    std::unique_ptr<ado::Recordset> poslato = dokumentiDana(*web, true);
    if (!poslato)
        return prijavi(izvor, *web, true);
    std::unique_ptr<ado::Recordset> primljeno = dokumentiDana(*conLokal, false);
    if (!primljeno)
        return prijavi(izvor, *conLokal, true);
    std::map<qint64, QVariant> primljeni;
    for (primljeno->moveFirst(); !primljeno->eof(); primljeno->moveNext())
        primljeni.emplace(primljeno->value(QStringLiteral("PrijemID")).toLongLong(),
                          primljeno->value(QStringLiteral("Iznos")));

    std::unique_ptr<ado::Recordset> rezultat = tabelaRazlika(QStringLiteral("PrijemID"));
    auto dodaj = [&](const char* ok, const QVariant& iznosPr, const QVariant& razlika, const QVariant& status) {
        rezultat->addNew();
        rezultat->setValue(QStringLiteral("Ok"), QString::fromLatin1(ok));
        rezultat->setValue(QStringLiteral("PrijemID"), MojModul::NzTekst(poslato->value(QStringLiteral("PrijemID"))));
        rezultat->setValue(QStringLiteral("Partner"), poslato->value(QStringLiteral("Partner")));
        rezultat->setValue(QStringLiteral("NazivFirme"), poslato->value(QStringLiteral("NazivFirme")));
        rezultat->setValue(QStringLiteral("Iznos"), poslato->value(QStringLiteral("Iznos")));
        rezultat->setValue(QStringLiteral("IznosPr"), iznosPr);
        rezultat->setValue(QStringLiteral("Razlika"), razlika);
        rezultat->setValue(QStringLiteral("Status"), status);
        return rezultat->update();
    };
    // The mark names the firm: another firm's document of the number stays.
    auto zaPonovniPrenos = [&](qint64 id) {
        return web->execute(QStringLiteral("UPDATE Prijem SET Status = 1 WHERE PrijemID = ? AND Firma = ?"),
                            {id, app::opcije().PosFirma});
    };

    for (poslato->moveFirst(); !poslato->eof(); poslato->moveNext()) {
        const qint64 id = poslato->value(QStringLiteral("PrijemID")).toLongLong();
        const QVariant iznos = poslato->value(QStringLiteral("Iznos"));
        const QVariant status = poslato->value(QStringLiteral("Status"));
        const auto nadjen = primljeni.find(id);
        if (nadjen == primljeni.end()) {
            if (!dodaj("NIJE PRENETA", QVariant::fromValue(Money()), iznos, status))
                return prijavi(izvor, *conLokal, true);
            if (MojModul::NzCeo(status) > 1 && !zaPonovniPrenos(id))
                return prijavi(izvor, *web, true);
            continue;
        }
        const Money razlika = MojModul::NzIznos(iznos) - MojModul::NzIznos(nadjen->second);
        if (razlika <= Money::fromDouble(0.5) && -razlika <= Money::fromDouble(0.5))
            continue;
        if (!dodaj("RAZLIKA", nadjen->second, QVariant::fromValue(razlika), QVariant(QMetaType::fromType<int>())))
            return prijavi(izvor, *conLokal, true);
        if (MojModul::PrikaziPoruku(QStringLiteral("Porudzba %1 nije ispravno preneta tj. razlikuju se iznosi. Želite li "
                                                   "da označim ovu porudžbu za ponovni prenos?")
                                        .arg(id),
                                    MsgYesNo | MsgQuestion)
            != MsgYes)
            continue;
        if (!zaPonovniPrenos(id))
            return prijavi(izvor, *web, true);
        ado::Transaction t(*conLokal);
        if (!t.isActive() || !conLokal->execute(QStringLiteral("DELETE FROM PrijemSt WHERE PrijemID = ?"), {id})
            || !conLokal->execute(QStringLiteral("DELETE FROM Prijem WHERE PrijemID = ?"), {id}) || !t.commit())
            return prijavi(izvor, *conLokal, true);
    }
    const bool prazno = rezultat->recordCount() == 0;
    if (!prazno)
        rezultat->moveFirst();
    prikaziPregled(std::move(rezultat), false);
    if (prazno)
        MojModul::PrikaziPoruku(QStringLiteral("Sve porudžbe su pravilno prenete"), MsgInformation);
}

} // namespace vrk::commercial
