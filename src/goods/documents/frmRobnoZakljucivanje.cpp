// Closing the line entry of a goods document: the lines are held against
// the supplier's invoice (warnings only: the user corrects them before the
// ledger posting), then the stock of the document's items is rebuilt, the
// lines get the operator and the items' current tariffs, and the document
// is marked posted in the goods ledger.  Every write runs in one
// transaction on the form's connection, so a failure leaves the stock,
// the lines and the posted flag as they were.
#include "goods/documents/frmRobno.h"
#include "db/ErrorReport.h"

#include "core/session/clsUser.h"
#include "core/settings/Opcije.h"
#include "db/Vrednosti.h"
#include "goods/posting/RazlikaFakture.h"
#include "goods/posting/clsRobno.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetModel.h"
#include "platform/core/VbFormat.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "platform/grid/DataGrid.h"

#include <QtCore/QSet>

namespace vrk::goods {

namespace {

QString iznos(Money m)
{
    return VbFormat::money(m, QStringLiteral("#,##0.00"));
}

} // namespace

bool frmRobno::OsveziTarife()
{
    if (rs1 && rs1->isOpen()) {
        if (rs1->editMode() != ado::EditMode::None)
            if (!rs1->update())
                MojModul::PrijaviGresku(QStringLiteral("frmRobnoZakljucivanje"), rs1->lastError().number, rs1->lastError().description, true, true);
        grdStavke->setModel(nullptr);
        m_modelStavke.reset();
        rs1->close();
    }
    if (!conRobno || !conRobno->ensureOpen())
        return false;
    // A line gets a rate only when it has none: a rate typed from the
    // supplier's invoice stays, on either database.
    return conRobno->execute(QStringLiteral("UPDATE RobnoStavke SET Tarifa = Artikli.Tarifa FROM Artikli "
                                            "WHERE RobnoStavke.Sifra = Artikli.Sifra AND RobnoStavke.Protokol = ?"),
                             {mProtokol})
           && conRobno->execute(QStringLiteral("UPDATE RobnoStavke SET Stopa = Tarife.ZbirnaStopa FROM Tarife "
                                               "WHERE RobnoStavke.Tarifa = Tarife.Tarifa AND RobnoStavke.Protokol = ? "
                                               "AND COALESCE(RobnoStavke.Stopa, 0) = 0"),
                                {mProtokol});
}

bool frmRobno::proveriIznoseZakljucenja(clsRobno& robno)
{
    const QVariant pdv = rs0->value(QStringLiteral("IznosPDV"));
    if (!app::opcije().PdvAktivan || MojModul::NzIznos(pdv) <= Money())
        return true;
    qint32 protokol = mProtokol;
    qint32 promena = rs0->value(QStringLiteral("Promena")).toInt();
    robno.Zbir(protokol, promena);
    if (robno.ZbirNeuspeo())
        return false;

    // The header holds the supplier's invoice as it reads; a return's lines
    // take the goods back out, and its posting takes the header with their
    // sign: so is it compared here.
    const Money stavke = robno.mvNabVred() - robno.mvRabat() + robno.mvPorez();
    const QVariant fakturni = rs0->value(QStringLiteral("Iznos"));
    const bool suprotno = !stavke.isZero() && !MojModul::NzIznos(fakturni).isZero()
                          && (stavke < Money()) != (MojModul::NzIznos(fakturni) < Money());
    const auto poStavkama = [suprotno](Money m) { return suprotno ? -m : m; };

    // An empty reduced-rate amount leaves the VAT unchecked.
    const QVariant pdv2 = rs0->value(QStringLiteral("IznosPDV2"));
    if (!pdv2.isNull()) {
        const Money zaglavlje = poStavkama(MojModul::NzIznos(pdv) + MojModul::NzIznos(pdv2));
        if (!razlikaFaktureUZaokruzenju(zaglavlje - robno.mvPorez()))
            MojModul::PrikaziPoruku(QStringLiteral("Iznos unetog PDV-a : %1\ni PDV po stavkama: %2\n se ne slaže. "
                                                   "Proverite stavke pa kad se ovi iznosi slože knjižite dokument")
                                        .arg(iznos(zaglavlje), iznos(robno.mvPorez())),
                                    MsgInformation);
    }

    // Without the invoice amount there is nothing to compare the lines
    // with: the closing stops and the document stays open.
    if (fakturni.isNull())
        return false;
    const Money razlika = poStavkama(MojModul::NzIznos(fakturni)) - stavke;
    if (!razlikaFaktureUZaokruzenju(razlika))
        MojModul::PrikaziPoruku(QStringLiteral("Fakturni iznos :%1\n\nse ne poklapa sa unetim stavkama :%2\n"
                                               "Razlika je :%3. Proverite stavke pa tek onda pustite knjiženje.")
                                    .arg(iznos(poStavkama(MojModul::NzIznos(fakturni))), iznos(stavke), iznos(razlika)),
                                MsgInformation);
    return true;
}

void frmRobno::zapamtiArtikle()
{
    m_artikliPreStavki.clear();
    if (!conRobno || !conRobno->ensureOpen())
        return;
    ado::Recordset r;
    if (!r.open(QStringLiteral("SELECT DISTINCT Objekat, Sifra FROM RobnoStavke WHERE Protokol = ? "
                               "AND Objekat IS NOT NULL AND Sifra IS NOT NULL"),
                *conRobno, ado::CursorType::Static, ado::LockType::ReadOnly, {mProtokol}))
        return;
    for (; !r.eof(); r.moveNext())
        m_artikliPreStavki.insert({r.value(0).toString(), r.value(1).toInt()});
}

bool frmRobno::zakljuciUTransakciji(clsRobno& robno, const QString& objekat, bool oznaci)
{
    ado::Connection& c = *conRobno;
    // The locations the lines carried lose those lines to the document's
    // location: their stock is rebuilt as well.
    QSet<QString> lokacije{objekat};
    QSet<QPair<QString, qint32>> sada;
    {
        ado::Recordset r;
        if (!r.open(QStringLiteral("SELECT DISTINCT Objekat, Sifra FROM RobnoStavke WHERE Protokol = ? "
                                   "AND Objekat IS NOT NULL"),
                    c, ado::CursorType::Static, ado::LockType::ReadOnly, {mProtokol}))
            return false;
        for (; !r.eof(); r.moveNext()) {
            lokacije.insert(r.value(0).toString());
            sada.insert({objekat, r.value(1).toInt()});
        }
    }
    // An item the edit took out of the document (a line deleted, or its
    // item changed) keeps stock this document gave it: its whole location
    // is rebuilt from the ledger.
    QSet<QString> celeLokacije;
    for (const auto& a : std::as_const(m_artikliPreStavki))
        if (!sada.contains(a))
            celeLokacije.insert(a.first);
    if (!c.execute(QStringLiteral("UPDATE RobnoStavke SET Objekat = ? WHERE Protokol = ? AND Objekat <> ?"),
                   {objekat, mProtokol, objekat}))
        return false;
    for (const QString& lokacija : lokacije) {
        robno.setObjekat(lokacija);
        if (!robno.AzurirajLager(celeLokacije.contains(lokacija) ? 0 : mProtokol, bUlaz))
            return false;
    }
    for (const QString& lokacija : std::as_const(celeLokacije)) {
        if (lokacije.contains(lokacija))
            continue;
        robno.setObjekat(lokacija);
        if (!robno.AzurirajLager(0, bUlaz))
            return false;
    }
    if (!oznaci)
        return true;
    if (clsUser* korisnik = app::cUser(); korisnik && !korisnik->SetUserDok(mProtokol, QString(), &c))
        return false;
    if (!OsveziTarife())
        return false;
    return !bImaKnjizeno
           || c.execute(QStringLiteral("UPDATE Robno SET Knjizeno = -1 WHERE Protokol = ?"), {mProtokol});
}

void frmRobno::osveziZaliheNaIzlazu()
{
    // The window left with its lines open keeps the lines it stored, and
    // the next rebuild of those items would count them anyway: the stock is
    // brought to them now, so that it never stands apart from its ledger.
    // The document itself stays unclosed, as the user chose.
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno || !conRobno->ensureOpen() || mProtokol <= 0)
        return;
    if (odbijPrenosUSvojObjekat())
        return;
    const QVariant ima =
        conRobno->scalar(QStringLiteral("SELECT COUNT(*) FROM RobnoStavke WHERE Protokol = ?"), {mProtokol});
    if (ima.toInt() <= 0 && m_artikliPreStavki.isEmpty()) {
        conRobno->clearErrors();
        return;
    }
    const QString objekat = rs0->value(QStringLiteral("Objekat")).toString();
    clsRobno robno;
    robno.setKonekcija(conRobno.get());
    robno.setObjekat(objekat);
    ado::Transaction tr(*conRobno);
    const bool ok = tr.isActive() && zakljuciUTransakciji(robno, objekat, false) && tr.commit();
    if (!ok)
        tr.rollback();
    conRobno->clearErrors();
    if (!ok)
        MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje stanja lagera nije uspelo"));
}

void frmRobno::ZakljuciDokument()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno || !rs1 || !rs1->isOpen())
        return;
    // A line still being typed belongs to the document being closed.
    if (rs1->editMode() != ado::EditMode::None)
        if (!rs1->update())
            MojModul::PrijaviGresku(QStringLiteral("frmRobnoZakljucivanje"), rs1->lastError().number, rs1->lastError().description, true, true);
    if (rs1->recordCount() <= 0)
        return;

    const QString objekat = rs0->value(QStringLiteral("Objekat")).toString();
    clsRobno robno;
    robno.setKonekcija(conRobno.get());
    robno.setObjekat(objekat);

    bool ok = proveriIznoseZakljucenja(robno);
    if (ok) {
        ado::Transaction tr(*conRobno);
        ok = tr.isActive() && zakljuciUTransakciji(robno, objekat) && tr.commit();
        if (!ok)
            tr.rollback();
    }
    conRobno->clearErrors();
    if (!ok)
        MojModul::PrikaziPoruku(QStringLiteral("Ažuriranje stanja lagera nije uspelo"));
    else
        m_artikliPreStavki.clear();
    // The header shows what the closing wrote (the posted flag).
    if (ok && rs0->editMode() == ado::EditMode::None)
        rs0->resync();
    // The tariff refresh closed the lines; they are shown again as stored.
    UcitajStavke();
}

} // namespace vrk::goods
