// The ledger object's open-item members: a payment line matched to the
// partner's open invoices while its journal order is entered (the older
// IOS, which replaces the line by one line per chosen invoice, and IOSN,
// which keeps the links in UplateK), and the links of a posted order turned
// into payment records.  Each call is one transaction: IOSN on the line
// set's connection, the posting link on the ledger object's.
#include "openitems/engine/IosForme.h"
#include "openitems/engine/clsIOS.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/settings/Konfiguracija.h"
#include "db/ConnectionHelpers.h"
#include "db/ErrorReport.h"
#include "db/NumberingLock.h"
#include "db/Vrednosti.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"
#include "ledger/Finansijsko.h"
#include "ledger/Konto.h"
#include "ledger/OstaciRacuna.h"
#include "ledger/modFinansijsko.h"
#include "platform/ado/Command.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"

#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <algorithm>
#include <optional>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace vrk::openitems {

namespace {

const QString kNeuparena = QStringLiteral("xxxxx");

struct Stavka
{
    QString dokument;
    QVariant datum, valuta;
    Money iznos;
};

struct Veza
{
    int redBroj = 0;
    QString dokument;
    QVariant valuta;
    Money iznos;
    int status = 0;
};

QString bezRepa(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

QString iznosTekst(Money m) { return m.toString(2, QLocale().decimalPoint().at(0)); }

void status(const QString& t)
{
    if (app::statusPanel())
        app::statusPanel()->setText(t);
}

// Only the ledger's line tables are ever named in SQL.
bool tabelaStavki(const QString& t)
{
    for (const char* ime : {"Nalog", "tPromet", "Promet"})
        if (t.compare(QLatin1String(ime), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The open items as the chooser lists them.
std::unique_ptr<ado::Recordset> listaStavki(const QList<Stavka>& stavke)
{
    auto rs = std::make_unique<ado::Recordset>();
    rs->appendField(QStringLiteral("Dokument"), int(ado::DataType::VarWChar), 30);
    rs->appendField(QStringLiteral("Datum"), int(ado::DataType::Date));
    rs->appendField(QStringLiteral("Iznos"), int(ado::DataType::Currency));
    rs->appendField(QStringLiteral("Valuta"), int(ado::DataType::Date));
    rs->open();
    for (const Stavka& s : stavke) {
        rs->addNew();
        rs->setValue(QStringLiteral("Dokument"), s.dokument);
        rs->setValue(QStringLiteral("Datum"), s.datum);
        rs->setValue(QStringLiteral("Iznos"), QVariant::fromValue(s.iznos));
        rs->setValue(QStringLiteral("Valuta"), s.valuta);
        (void)rs->update();  // a row held in memory only
    }
    rs->moveFirst();
    return rs;
}

std::unique_ptr<ado::Recordset> izaberi(Money uplata, const QList<Stavka>& stavke)
{
    IosForme* f = iosForme();
    if (!f)
        return nullptr;
    auto lista = listaStavki(stavke);
    return f->IOS(uplata, lista.get());
}

// The next free line number of the order: what the database holds on the
// line set's own connection (its uncommitted lines too) and what the line
// set holds unsaved.
int sledeciRedBroj(ado::Connection& c, const QString& tabela, const QString& nalog, ado::Recordset& rs)
{
    int n = MojModul::NzCeo(c.scalar(QStringLiteral("SELECT MAX(RedBroj) FROM %1 WHERE Nalog = ?").arg(tabela), {nalog}));
    const int k = rs.field(QStringLiteral("RedBroj")).index(), kn = rs.field(QStringLiteral("Nalog")).index();
    for (qint64 i = 0; k >= 0 && i < rs.recordCount(); ++i)
        if (kn < 0 || rs.valueAt(i, kn).toString() == nalog)
            n = qMax(n, rs.valueAt(i, k).toInt());
    if (rs.editMode() == ado::EditMode::Add)
        n = qMax(n, rs.value(QStringLiteral("RedBroj")).toInt());
    return n + 1;
}

// The values of the line's own columns, to be given to added lines.
QList<QPair<QString, QVariant>> kopijaStavke(const ado::Recordset& rs, const QString& tabela)
{
    QString baza = rs.uniqueTable();
    if (baza.isEmpty())
        baza = tabela;
    QList<QPair<QString, QVariant>> v;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const ado::Field f = rs.field(i);
        const QString bt = f.baseTableName();
        if (f.type() == 128 || (!bt.isEmpty() && bt.compare(baza, Qt::CaseInsensitive) != 0))
            continue;
        v << qMakePair(f.name(), f.value());
    }
    return v;
}

bool dodajStavku(ado::Recordset& rs, const QList<QPair<QString, QVariant>>& kopija)
{
    if (!rs.addNew())
        return false;
    for (const auto& [ime, vrednost] : kopija)
        rs.setValue(ime, vrednost);
    return true;
}

} // namespace

// ---- IOS ------------------------------------------------------------------------------------

bool finansijskoIOS(ledger::Finansijsko& f)
{
    ledger::Konto* k = f.cKonto();
    ado::Recordset* rs = f.rsPromet;
    if (!k || !k->IosAktivan() || !rs || !rs->isOpen() || rs->eof() || rs->bof())
        return false;
    f.setBrojNaloga(MojModul::NzTekst(rs->value(QStringLiteral("Nalog"))));
    const bool kupci = k->Kupci();
    Money uplata;
    if (kupci) {
        if (!f.IosDuguje.isZero())
            return false;
        uplata = f.IosPotrazuje;
    } else {
        if (!f.IosPotrazuje.isZero())
            return false;
        uplata = f.IosDuguje;
    }
    const int zatvara = kupci ? ledger::opcijeIos().IosZatvaraKupci : ledger::opcijeIos().IosZatvaraDobav;
    ado::Connection& c = f.conFin();
    // The partner's open invoices at their rests, as every matching list
    // offers them.
    QList<Stavka> stavke;
    {
        Q_UNUSED(zatvara);
        const auto racuni = ledger::otvoreniRacuni(c, kupci, MojModul::NzTekst(rs->value(QStringLiteral("Konto"))),
                                                   MojModul::NzTekst(rs->value(QStringLiteral("Partner"))), f.BrojNaloga());
        if (!racuni) {
            c.clearErrors();
            return false;
        }
        for (const ledger::OtvoreniRacun& r : *racuni)
            if (ledger::ponudjen(r))
                stavke << Stavka{r.dokument, r.datum, r.valuta, r.otvoreno};
    }
    if (stavke.isEmpty())
        return false;
    if (stavke.size() == 1) {
        rs->setValue(QStringLiteral("Dokument"), stavke.first().dokument);
        return true;
    }
    std::unique_ptr<ado::Recordset> izabrano = izaberi(uplata, stavke);
    if (!izabrano || !f.rsPromet)
        return false;

    ado::Connection* lc = rs->activeConnection();
    if (!lc || !tabelaStavki(f.Tabela0))
        return false;
    const auto kopija = kopijaStavke(*rs, f.Tabela0);
    ado::Transaction tr(*lc);
    bool ok = tr.isActive();
    // The new lines follow the order's largest number, the payment line's included.
    int red = ok ? sledeciRedBroj(*lc, f.Tabela0, f.BrojNaloga(), *rs) : 0;
    // The payment line gives way to one line per chosen invoice.
    if (ok && rs->editMode() == ado::EditMode::Add)
        rs->cancelUpdate();
    else if (ok)
        ok = rs->deleteRow();
    for (izabrano->moveFirst(); ok && !izabrano->eof(); izabrano->moveNext()) {
        const Money iznos = MojModul::NzIznos(izabrano->value(QStringLiteral("Iznos")));
        ok = dodajStavku(*rs, kopija) && rs->setValue(QStringLiteral("RedBroj"), red)
             && rs->setValue(QStringLiteral("Dokument"), izabrano->value(QStringLiteral("Dokument")))
             && rs->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId))
             && rs->setValue(QStringLiteral("Duguje"), QVariant::fromValue(kupci ? Money() : iznos))
             && rs->setValue(QStringLiteral("Potrazuje"), QVariant::fromValue(kupci ? iznos : Money()))
             && rs->update();
        f.setKonto(MojModul::NzTekst(rs->value(QStringLiteral("Konto"))));
        ++red;
    }
    if (ok && rs->lockType() == ado::LockType::BatchOptimistic)
        ok = rs->updateBatch();
    if (!ok || !tr.commit()) {
        tr.rollback();
        MojModul::PrijaviGresku(QStringLiteral("IOS"), 0, lc->lastErrorText(), true, true, lc);
        rs->requery();
    }
    return false;
}

// ---- IOSN -----------------------------------------------------------------------------------

bool finansijskoIOSN(ledger::Finansijsko& f)
{
    ledger::Konto* k = f.cKonto();
    ado::Recordset* rs = f.rsPromet;
    if (!k || !k->IosAktivan() || !rs || !rs->isOpen() || (rs->editMode() != ado::EditMode::Add && (rs->eof() || rs->bof())))
        return false;
    ado::Connection* lc = rs->activeConnection();
    if (!lc || !tabelaStavki(f.Tabela0))
        return false;
    const QString nalog = MojModul::NzTekst(rs->value(QStringLiteral("Nalog")));
    f.setBrojNaloga(nalog);
    int n = MojModul::NzCeo(rs->value(QStringLiteral("RedBroj")));
    const QVariant izvod = rs->value(QStringLiteral("Izvod"));
    const QString uneti = bezRepa(MojModul::NzTekst(rs->value(QStringLiteral("Dokument"))));

    // A new line whose number another line of the order already has gets the next free one.
    if (rs->editMode() == ado::EditMode::Add && n != 0) {
        const int kr = rs->field(QStringLiteral("RedBroj")).index();
        const qint64 ova = rs->positionOf(rs->bookmark());
        for (qint64 i = 0; i < rs->recordCount(); ++i)
            if (i != ova && rs->valueAt(i, kr).toInt() == n) {
                n = 0;
                break;
            }
    }
    if (n == 0) {
        n = sledeciRedBroj(*lc, f.Tabela0, nalog, *rs);
        rs->setValue(QStringLiteral("RedBroj"), n);
    }

    const bool kupci = k->Kupci();
    Money uplata;
    if (kupci) {
        if (!f.IosDuguje.isZero())
            return false;
        uplata = f.IosPotrazuje;
    } else {
        if (!f.IosPotrazuje.isZero())
            return false;
        uplata = f.IosDuguje;
    }
    // A zero payment pays nothing.
    if (uplata.isZero())
        return false;
    const QString konto = MojModul::NzTekst(rs->value(QStringLiteral("Konto")));
    const QString partner = MojModul::NzTekst(rs->value(QStringLiteral("Partner")));
    const QString uplKol = kupci ? QStringLiteral("Potrazuje") : QStringLiteral("Duguje");
    const QString drugaKol = kupci ? QStringLiteral("Duguje") : QStringLiteral("Potrazuje");

    // The partner's open items at their rests, in the order they are to be
    // closed.  On a suppliers account an invoice this order already links
    // is not offered again.
    ado::Connection& c = f.conFin();
    QList<Stavka> stavke;
    {
        const auto racuni = ledger::otvoreniRacuni(c, kupci, konto, partner, nalog);
        QSet<QString> uNalogu;
        ado::Recordset vezani;
        if (!racuni
            || (!kupci
                && !vezani.open(QStringLiteral("SELECT Dokument FROM UplateK WHERE Partner = ? AND Nalog = ?"), c,
                                ado::CursorType::ForwardOnly, ado::LockType::ReadOnly, {partner, nalog}))) {
            MojModul::PrijaviGresku(QStringLiteral("IOSN"), 0, c.lastErrorText(), true, false, &c);
            return false;
        }
        for (; !kupci && !vezani.eof(); vezani.moveNext())
            uNalogu << bezRepa(MojModul::NzTekst(vezani.value(0)));
        for (const ledger::OtvoreniRacun& r : *racuni)
            if (ledger::ponudjen(r) && !uNalogu.contains(r.dokument))
                stavke << Stavka{r.dokument, r.datum, r.valuta, r.otvoreno};
    }
    const QVariant datum = rs->value(QStringLiteral("Datum"));

    // The link table of an old layout is made again before anything is written.
    {
        // A missing table is a layout to make again: only the probe is undone.
        ado::Savepoint proba(*lc);
        ado::Recordset probe;
        if (!probe.open(QStringLiteral("SELECT * FROM UplateK WHERE 1 = 0"), *lc, ado::CursorType::Static,
                        ado::LockType::ReadOnly)
            || probe.fieldCount() < 4 || probe.field(3).name().toUpper() != QLatin1String("KONTO")) {
            proba.rollback();
            lc->clearErrors();
            f.KreirajUplateK();
        }
    }
    int L = 30;
    {
        ado::Recordset probe;
        if (probe.open(QStringLiteral("SELECT Dokument FROM UplateK WHERE 1 = 0"), *lc, ado::CursorType::Static,
                       ado::LockType::ReadOnly)
            && probe.field(0).definedSize() > 0)
            L = probe.field(0).definedSize();
    }
    const int duzinaLinije = rs->field(QStringLiteral("Dokument")).definedSize() > 0
                                 ? rs->field(QStringLiteral("Dokument")).definedSize()
                                 : 30;

    QList<Veza> veze;
    auto veza = [&](const QString& dok, Money iznos, int st, const QVariant& valuta) {
        veze << Veza{n, dok.left(L), valuta, iznos, st};
    };
    // The user chooses among several invoices before anything is written:
    // a transaction held open while the dialog waits would keep every
    // other workstation's writes waiting too (on SQLite the whole file).
    // What he chose is read again under the lock below.
    std::unique_ptr<ado::Recordset> izabrano;
    if (stavke.size() > 1)
        izabrano = izaberi(uplata, stavke);
    ado::Transaction tr(*lc);
    bool ok = tr.isActive()
              && lc->execute(QStringLiteral("DELETE FROM UplateK WHERE Nalog = ? AND RedBroj = ?"), {nalog, n});
    // The links are written under the numbering lock, after the rests are
    // read again: another order typed meanwhile may have taken what this
    // one was offered, and two orders never take the same rest.
    QString zauzet;
    Money preostalo;
    auto slobodno = [&] {
        if (!db::lockNumbering(*lc))
            return false;
        const auto sada = ledger::otvoreniRacuni(*lc, kupci, konto, partner, nalog);
        if (!sada)
            return false;
        QHash<QString, Money> uzeto;
        for (const Veza& v : veze) {
            const QString d = bezRepa(v.dokument);
            const auto r = std::find_if(sada->cbegin(), sada->cend(),
                                        [&](const ledger::OtvoreniRacun& o) { return o.dokument == d; });
            if (d.startsWith(QStringLiteral("xxxx")) || r == sada->cend() || r->iznos <= Money())
                continue;
            uzeto[d] += v.iznos;
            if (uzeto[d] > std::max(r->otvoreno, Money()) + Money::fromUnits(Money::Scale / 100)) {
                zauzet = d;
                preostalo = std::max(r->otvoreno, Money());
                return false;
            }
        }
        return true;
    };
    auto snimiVeze = [&] {
        if (!slobodno())
            return false;
        for (const Veza& v : veze)
            if (!lc->execute(QStringLiteral("INSERT INTO UplateK (Nalog, RedBroj, Datum, Dokument, Partner, Valuta, Iznos, "
                                            "Status, Konto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {nalog, v.redBroj, datum, v.dokument, partner, v.valuta, QVariant::fromValue(v.iznos),
                              v.status, konto}))
                return false;
        return true;
    };
    auto snimiLiniju = [&] { return rs->update(); };
    bool rezultat = false;

    if (ok && stavke.size() == 1) {
        const Stavka s = stavke.first();
        QString d = s.dokument;
        const Money a = s.iznos;
        if (!d.startsWith(QStringLiteral("xxxx"))) {
            rs->setValue(QStringLiteral("Dokument"), d.left(duzinaLinije));
        } else {
            d = QStringLiteral("xxxxx uplata");
            rs->setValue(QStringLiteral("Dokument"), d);
        }
        rs->setValue(QStringLiteral("Zatv"), 1);
        if (a > Money() && a < uplata) {
            // Overpaid: the line keeps the invoice's amount, the rest goes
            // on a line of its own as an unlinked payment.
            const QString ostatak = kNeuparena + u' ' + d;
            veza(d, a, 1, s.valuta);
            rs->setValue(QStringLiteral("Opis"), QStringLiteral("Uplata> ") + iznosTekst(uplata));
            rs->setValue(uplKol, QVariant::fromValue(a));
            ok = snimiLiniju();
            const int red = ok ? sledeciRedBroj(*lc, f.Tabela0, nalog, *rs) : 0;
            // The rest is an open payment of its own line, linked to no
            // invoice yet: its record follows that line (so the ledger and
            // the records agree line by line) and it is open (status 0)
            // until a later invoice takes it.
            veze << Veza{red, ostatak.left(L), s.valuta, uplata - a, 0};
            ok = ok && snimiVeze();
            ok = ok && rs->addNew() && rs->setValue(QStringLiteral("Nalog"), nalog)
                 && rs->setValue(QStringLiteral("RedBroj"), red) && rs->setValue(QStringLiteral("Konto"), konto)
                 && rs->setValue(QStringLiteral("Partner"), partner)
                 && rs->setValue(QStringLiteral("Promena"), int(f.VrstaNaloga()))
                 && rs->setValue(QStringLiteral("Datum"), datum)
                 && rs->setValue(QStringLiteral("Dokument"), ostatak.left(duzinaLinije))
                 && rs->setValue(drugaKol, QVariant::fromValue(Money()))
                 && rs->setValue(uplKol, QVariant::fromValue(uplata - a)) && rs->setValue(QStringLiteral("Valuta"), s.valuta)
                 && rs->setValue(QStringLiteral("Izvod"), izvod) && rs->setValue(QStringLiteral("Zatv"), 1)
                 && rs->update();
            if (ok)
                status(QStringLiteral("Zatvoren kompletan račun ") + d + QStringLiteral(" a preplata upiana kao xxxxx ") + d);
        } else if (d.startsWith(QStringLiteral("xxxx"))) {
            // The only open item is itself an unlinked payment.  The line
            // takes part in the posting's linking, so that its link becomes
            // the open record it is; left out, the link would be dropped and
            // the payment would be missing from every open-items list.
            veza(uneti.isEmpty() ? QStringLiteral("xxxxx Uplata") : uneti, uplata, 3, s.valuta);
            rs->setValue(QStringLiteral("Zatv"), 1);
            ok = snimiVeze() && snimiLiniju();
        } else {
            const int st = a == uplata ? 1 : 3;
            status((st == 1 ? QStringLiteral("Postoji jedna otvorena stavka. Zatvoren kompletan račun ")
                            : QStringLiteral("Postoji jedna otvorena stavka. Zatvoren deo računa "))
                   + d);
            veza(d.isEmpty() ? QStringLiteral("uplata") : d, uplata, st, s.valuta);
            ok = snimiVeze() && snimiLiniju();
        }
        rezultat = ok;
    } else if (ok && stavke.isEmpty()) {
        const QString dok = (uneti.isEmpty() ? QStringLiteral("xxxxx Uplata") : uneti).left(L);
        rs->setValue(QStringLiteral("Dokument"), dok);
        // Linked to nothing, it is still a payment: the posting writes it
        // as an open record of its own.
        rs->setValue(QStringLiteral("Zatv"), 1);
        status(QStringLiteral("Uplata nema protiv stavku i nije povezana sa računima, preplata upisana kao ") + dok);
        rezultat = true;
    } else if (ok) {
        if (!izabrano) {
            // No invoice chosen: the payment stays unlinked, and the
            // posting writes it as an open record of its own.
            rs->setValue(QStringLiteral("Zatv"), 1);
            rezultat = true;
        } else {
            for (izabrano->moveFirst(); !izabrano->eof(); izabrano->moveNext())
                veza(MojModul::NzTekst(izabrano->value(QStringLiteral("Dokument"))),
                     MojModul::NzIznos(izabrano->value(QStringLiteral("Iznos"))),
                     MojModul::NzCeo(izabrano->value(QStringLiteral("Status"))), izabrano->value(QStringLiteral("Valuta")));
            const bool nova = rs->editMode() == ado::EditMode::Add;
            if (veze.size() == 1) {
                rs->setValue(QStringLiteral("Dokument"), veze.first().dokument.left(duzinaLinije));
                rs->setValue(QStringLiteral("Zatv"), 1);
                ok = snimiLiniju() && snimiVeze();
            } else if (!veze.isEmpty()) {
                const QString prvi = veze.first().dokument, poslednji = veze.last().dokument;
                const QString opis = f.IosbIos ? QStringLiteral("upl:") + iznosTekst(uplata) + u' ' + prvi
                                                     + QStringLiteral(" - ") + poslednji
                                               : prvi + QStringLiteral(" - ") + poslednji;
                rs->setValue(QStringLiteral("Dokument"), prvi.left(duzinaLinije));
                rs->setValue(QStringLiteral("Opis"), opis);
                rs->setValue(QStringLiteral("Zatv"), 1);
                if (f.IosbIos && nova) {
                    // Split: each further invoice gets a line of its own
                    // that carries exactly its link's amount.
                    const auto kopija = kopijaStavke(*rs, f.Tabela0);
                    rs->setValue(uplKol, QVariant::fromValue(veze.first().iznos));
                    ok = snimiLiniju();
                    for (int i = 1; ok && i < veze.size(); ++i) {
                        const int red = sledeciRedBroj(*lc, f.Tabela0, nalog, *rs);
                        ok = dodajStavku(*rs, kopija) && rs->setValue(QStringLiteral("RedBroj"), red)
                             && rs->setValue(QStringLiteral("Dokument"), veze[i].dokument.left(duzinaLinije))
                             && rs->setValue(QStringLiteral("Operater"), int(app::appState().KorisnikId))
                             && rs->setValue(QStringLiteral("Opis"), QString()) && rs->setValue(QStringLiteral("Zatv"), 1)
                             && rs->setValue(uplKol, QVariant::fromValue(veze[i].iznos))
                             && rs->setValue(drugaKol, QVariant::fromValue(Money())) && rs->update();
                        veze[i].redBroj = red;
                    }
                    if (ok && rs->lockType() == ado::LockType::BatchOptimistic)
                        ok = rs->updateBatch();
                    ok = ok && snimiVeze();
                } else {
                    ok = snimiLiniju() && snimiVeze();
                }
            }
            rezultat = ok;
        }
    }
    if (ok && tr.commit())
        return rezultat;
    const QString tekst = lc->lastErrorText();
    tr.rollback();
    // The user must know the line was not matched: nothing of it was kept.
    if (!zauzet.isEmpty())
        MojModul::PrikaziPoruku(QStringLiteral("Račun %1 je u međuvremenu vezan za uplatu na drugom nalogu; otvoreno je "
                                               "još %2. Uplata nije povezana, unesite je ponovo.")
                                    .arg(zauzet, iznosTekst(preostalo)),
                                MsgExclamation, QStringLiteral("Otvorene stavke"));
    else
        MojModul::PrijaviGresku(QStringLiteral("IOSN"), 0, tekst, true, true, lc);
    rs->requery();
    return false;
}

// ---- IOSPoveziUplate ------------------------------------------------------------------------

namespace {

struct Linija
{
    QString nalog, dokument, konto, partner;
    int redBroj = 0;
    qint64 dnevnik = 0;
    QVariant datum;
    Money iznos;
};

struct Priprema
{
    int redBroj = 0;
    QString konto, partner, dokument;
    QVariant datum, valuta;
    Money iznos;
    int status = 0;
};

bool povezi(ledger::Finansijsko& f, ado::Connection& c, clsIOS& o)
{
    const QString nalog = f.BrojNaloga();
    QList<Linija> linije;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT Nalog, RedBroj, Dnevnik, Dokument, Datum, Konto, Partner, Duguje, Potrazuje "
                                    "FROM Promet WHERE Nalog = ? AND Zatv <> 0 ORDER BY Konto, Partner, RedBroj"),
                     c, ado::CursorType::Static, ado::LockType::ReadOnly, {nalog}))
            return false;
        for (; !rs.eof(); rs.moveNext())
            linije << Linija{rs.value(0).toString(), MojModul::NzTekst(rs.value(3)), MojModul::NzTekst(rs.value(5)),
                             MojModul::NzTekst(rs.value(6)), rs.value(1).toInt(), rs.value(2).toLongLong(), rs.value(4),
                             MojModul::NzIznos(rs.value(7)) + MojModul::NzIznos(rs.value(8))};
    }
    if (linije.isEmpty())
        return true;
    QList<Priprema> veze;
    {
        ado::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT RedBroj, Konto, Partner, Dokument, Datum, Valuta, Iznos, Status FROM UplateK "
                                    "WHERE Nalog = ? ORDER BY RedBroj, IOS"),
                     c, ado::CursorType::Static, ado::LockType::ReadOnly, {nalog}))
            return false;
        for (; !rs.eof(); rs.moveNext())
            veze << Priprema{rs.value(0).toInt(), MojModul::NzTekst(rs.value(1)), MojModul::NzTekst(rs.value(2)),
                             MojModul::NzTekst(rs.value(3)), rs.value(4), rs.value(5), MojModul::NzIznos(rs.value(6)),
                             MojModul::NzCeo(rs.value(7))};
    }
    auto strana = [&](const QString& konto) {
        f.setKonto(konto);
        return f.cKonto() && f.cKonto()->Kupci();
    };
    // The record's document column bounds what a record can carry.
    auto sirina = [&](const QString& tab) {
        ado::Recordset p;
        if (p.open(QStringLiteral("SELECT Dokument FROM %1 WHERE 1 = 0").arg(tab), c, ado::CursorType::Static,
                   ado::LockType::ReadOnly)
            && p.field(0).definedSize() > 0)
            return p.field(0).definedSize();
        return 30;
    };
    const int sirinaKup = sirina(QStringLiteral("UplateKup")), sirinaDob = sirina(QStringLiteral("UplateDob"));
    const QString upis = QStringLiteral("INSERT INTO %1 (Konto, Partner, Dokument, Iznos, Datum, Valuta, Dnevnik, Status) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Linija& l : linije) {
        const bool kupci = strana(l.konto);
        const QString tab = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
        const int sir = kupci ? sirinaKup : sirinaDob;
        // A repeated posting starts afresh.
        if (!c.execute(QStringLiteral("DELETE FROM %1 WHERE Dnevnik = ?").arg(tab), {l.dnevnik}))
            return false;
        Money zbir;
        bool ima = false;
        for (const Priprema& v : veze) {
            if (v.redBroj != l.redBroj)
                continue;
            ima = true;
            zbir += v.iznos;
            // A rest linked to no invoice is open, whatever status it was
            // prepared with: every list takes open records by status 0.
            const int st = bezRepa(v.dokument).startsWith(kNeuparena) ? 0 : v.status;
            if (!c.execute(upis.arg(tab), {v.konto, v.partner, v.dokument.left(sir), QVariant::fromValue(v.iznos), v.datum,
                                           v.valuta, l.dnevnik, st}))
                return false;
        }
        if (ima) {
            if (zbir == l.iznos && !c.execute(QStringLiteral("UPDATE Promet SET Zatv = 1 WHERE Dnevnik = ?"), {l.dnevnik}))
                return false;
        } else if (!c.execute(upis.arg(tab), {l.konto, l.partner,
                                              (l.dokument.startsWith(kNeuparena) ? l.dokument
                                                                                 : kNeuparena + l.dokument)
                                                  .left(sir),
                                              QVariant::fromValue(l.iznos), l.datum, l.datum, l.dnevnik, 0})) {
            return false;
        }
    }
    for (const Linija& l : linije) {
        if (l.konto != o.Konto())
            o.setKonto(l.konto);
        if (l.partner != o.Partner())
            o.setPartner(l.partner);
        o.setTolerancija(Money::fromUnits(100));
        o.ProveriUpl(l.dnevnik);
        if (c.isRollbackOnly())
            return false;
    }
    // The invoices the order's links pay are closed; links of orders still
    // being entered wait for their own posting.
    for (const Priprema& v : veze) {
        const QString dok = bezRepa(v.dokument);
        if (dok.startsWith(kNeuparena) || dok.isEmpty())
            continue;
        const bool kupci = strana(v.konto);
        const QString tab = kupci ? QStringLiteral("UplateKup") : QStringLiteral("UplateDob");
        // The invoice's paid mark follows its records, a payment in part
        // too: every list that reads the mark then sees what is still open.
        bool zatvoren = false;
        if (!ledger::uskladiPlaceno(c, kupci, v.konto, v.partner, dok, &zatvoren))
            return false;
        if (!zatvoren)
            continue;
        // The invoice is paid in full: its records say so.  The choice in
        // "Otvorene stavke" marks the invoice that reaches the payment as a
        // part even when nothing of it stays open, and the closed items list
        // only invoices whose records are whole.
        if (!c.execute(QStringLiteral("UPDATE %1 SET Status = 1 WHERE Konto = ? AND Partner = ? AND Dokument = ?").arg(tab),
                       {v.konto, v.partner, dok}))
            return false;
    }
    return c.execute(QStringLiteral("DELETE FROM UplateK WHERE Nalog = ?"), {nalog})
           && c.execute(QStringLiteral("DELETE FROM UplateK WHERE NOT EXISTS (SELECT Nalog FROM Nalog "
                                       "WHERE UplateK.Nalog = Nalog.Nalog)"));
}

} // namespace

bool finansijskoIOSPoveziUplate(ledger::Finansijsko& f)
{
    ado::Connection& c = f.conFin();
    clsIOS o;
    o.postaviKonekciju(&c);
    ado::Transaction tr(c);
    if (tr.isActive() && povezi(f, c, o) && tr.commit())
        return true;
    const QString tekst = c.lastErrorText();
    tr.rollback();
    MojModul::PrijaviGresku(QStringLiteral("IOSPoveziUplate"), 0, tekst, true, true, &c);
    return false;
}

} // namespace vrk::openitems
