// The documents the goods document form writes itself, straight into the
// goods ledger and the stock: the storno of the current document, the copy
// of an input as an output, the copy of a kitchen dispatch into the other
// bookkeeping and the input of the receiving location of a transfer.
#include "goods/documents/CenaPrijemaPrenosa.h"
#include "goods/documents/DirektniUpis.h"
#include "goods/documents/frmRobno.h"

#include "core/launch/RunControls.h"
#include "core/session/AppState.h"
#include "core/session/FirmYearConnections.h"
#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/DocumentNumbers.h"
#include "db/ErrorReport.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "goods/posting/ParniDokument.h"
#include "goods/posting/PosleNivelacije.h"
#include "goods/posting/clsRobno.h"
#include "goods/posting/VezaStorna.h"
#include "master/items/clsArtikal.h"
#include "master/locations/Objekat.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/dialogs/PrikaziPoruku.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace vrk::goods {

namespace {

QString tekst(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

void prijavi(const QString& izvor, ado::Connection* c)
{
    int broj = 0;
    QString opis = QStringLiteral("Dokument nije upisan");
    if (c && !c->errors().isEmpty()) {
        broj = c->errors().first().nativeCode.toInt();
        opis = c->errors().first().description;
    }
    MojModul::PrijaviGresku(izvor, broj, opis, true, true, c);
}

// A copied line: the quantities exchanged (an input becomes an output and
// the other way), the prices and tax as in the source.
DirektniUpis::Stavka kopijaStavke(const QVariantMap& s)
{
    DirektniUpis::Stavka n;
    n.sifra = s.value(QStringLiteral("sifra")).toInt();
    n.izvorUlaz = s.value(QStringLiteral("ulaz")).toDouble();
    n.izvorCena = s.value(QStringLiteral("cena"));
    n.kolone = {{QStringLiteral("RedBroj"), s.value(QStringLiteral("redbroj"))},
                {QStringLiteral("Sifra"), s.value(QStringLiteral("sifra"))},
                {QStringLiteral("Ulaz"), s.value(QStringLiteral("izlaz")).toDouble()},
                {QStringLiteral("Izlaz"), s.value(QStringLiteral("ulaz")).toDouble()},
                {QStringLiteral("Cena"), iznosIliNull(s.value(QStringLiteral("cena")))},
                {QStringLiteral("ProdCena"), iznosIliNull(s.value(QStringLiteral("prodcena")))},
                {QStringLiteral("NabCena"), iznosIliNull(s.value(QStringLiteral("nabcena")))},
                {QStringLiteral("Porez"), s.value(QStringLiteral("porez"))},
                {QStringLiteral("Stopa"), s.value(QStringLiteral("stopa"))},
                {QStringLiteral("PlanCena"), QVariant::fromValue(Money())}};
    return n;
}

// What a copy of these lines moves of each item (in minus out): the
// source's quantities exchanged.
QHash<qint32, Money> kolicineKopije(const QList<QVariantMap>& stavke)
{
    QHash<qint32, Money> out;
    for (const QVariantMap& s : stavke)
        out[s.value(QStringLiteral("sifra")).toInt()] +=
            Money::fromDouble(s.value(QStringLiteral("izlaz")).toDouble() - s.value(QStringLiteral("ulaz")).toDouble());
    return out;
}

// The document is itself another document's paired side (the pair the
// other made): it makes no pair of its own, that one stands for both.
bool jeParniDokument(ado::Connection& c, qint32 protokol)
{
    return izvorPara(c, protokol).has_value();
}

void postaviKolonu(DirektniUpis::Stavka& s, const QString& ime, const QVariant& v)
{
    for (auto& k : s.kolone)
        if (k.first == ime) {
            k.second = v;
            return;
        }
    s.kolone.append({ime, v});
}

// The storno of a document read from the books (the pair of a transfer,
// which the form does not show): its lines with their signs turned and the
// prices they were written at, so that it puts back exactly what the pair
// moved.  Inside the caller's transaction; 0 when it was not written.
qint32 stornoIzKnjiga(ado::Connection& c, qint32 protokol)
{
    QSqlQuery q;
    if (!c.select(q, QStringLiteral("SELECT * FROM Robno WHERE Protokol = ?"), {protokol}) || !q.next())
        return 0;
    const QSqlRecord r = q.record();
    const auto polje = [&](const char* ime) {
        const int i = r.indexOf(QLatin1String(ime));
        return i < 0 ? QVariant() : q.value(i);
    };
    DirektniUpis u;
    u.promena = polje("Promena").toInt();
    u.objekat = tekst(polje("Objekat"));
    u.zaglavlje = {{QStringLiteral("Dokument"), tekst(polje("Dokument")) + QStringLiteral("st")},
                   {QStringLiteral("Opis"), QStringLiteral("Storno")}};
    for (const char* k : {"Broj", "Datum", "Objekat", "Promena", "BrFakture", "DatumFakture", "U_Objekat", "Partner",
                          "TipkPDV", "TipuPDV", "StopaPDV", "StopaPDV2", "Dospece"})
        if (r.indexOf(QLatin1String(k)) >= 0)
            u.zaglavlje.append({QLatin1String(k), polje(k)});
    for (const char* k : {"Iznos", "IznosPDV", "IznosPDV2"})
        if (r.indexOf(QLatin1String(k)) >= 0)
            u.zaglavlje.append({QLatin1String(k), iznosIliNull(polje(k), true)});
    if (r.indexOf(kolonaVezeStorna()) >= 0)
        u.zaglavlje.append({kolonaVezeStorna(), protokol});
    q.finish();
    if (!c.select(q, QStringLiteral("SELECT RedBroj, Sifra, Ulaz, Izlaz, Cena, ProdCena, NabCena, Porez, Stopa, "
                                    "IznosUlaz, IznosIzlaz, PlanCena, Tarifa, Rabat FROM RobnoStavke WHERE Protokol = ? "
                                    "ORDER BY RedBroj"),
                  {protokol}))
        return 0;
    while (q.next()) {
        DirektniUpis::Stavka n;
        n.sifra = q.value(1).toInt();
        n.izvorUlaz = -MojModul::NzBroj(q.value(2));
        n.izvorCena = q.value(4);
        n.kolone = {{QStringLiteral("RedBroj"), q.value(0)},
                    {QStringLiteral("Sifra"), q.value(1)},
                    {QStringLiteral("Ulaz"), -MojModul::NzBroj(q.value(2))},
                    {QStringLiteral("Izlaz"), -MojModul::NzBroj(q.value(3))},
                    {QStringLiteral("Cena"), iznosIliNull(q.value(4))},
                    {QStringLiteral("ProdCena"), iznosIliNull(q.value(5))},
                    {QStringLiteral("NabCena"), iznosIliNull(q.value(6))},
                    {QStringLiteral("Porez"), q.value(7)},
                    {QStringLiteral("Stopa"), q.value(8)},
                    {QStringLiteral("IznosUlaz"), iznosIliNull(q.value(9), true)},
                    {QStringLiteral("IznosIzlaz"), iznosIliNull(q.value(10), true)},
                    {QStringLiteral("PlanCena"), iznosIliNull(q.value(11))},
                    {QStringLiteral("Tarifa"), q.value(12)},
                    {QStringLiteral("Rabat"), q.value(13)}};
        u.stavke << n;
    }
    q.finish();
    // A storno moves no prices: the pair's lines only put their goods back.
    u.pravilo = DirektniUpis::Cena::AkoNema;
    for (DirektniUpis::Stavka& n : u.stavke)
        n.izvorUlaz = 0;
    return u.upisi(c);
}

} // namespace

QList<QVariantMap> frmRobno::stavkeIzvora() const
{
    QList<QVariantMap> out;
    if (!rs1 || !rs1->isOpen() || rs1->recordCount() <= 0)
        return out;
    const std::unique_ptr<ado::Recordset> k = rs1->clone();
    if (!k)
        return out;
    QStringList polja;
    for (int i = 0; i < k->fieldCount(); ++i)
        polja << k->fields().at(i).name();
    for (k->moveFirst(); !k->eof(); k->moveNext()) {
        QVariantMap m;
        for (int i = 0; i < polja.size(); ++i)
            m.insert(polja[i].toLower(), k->value(i));
        out << m;
    }
    return out;
}

qint32 frmRobno::StornoDokumenta()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return 0;
    const QList<QVariantMap> stavke = stavkeIzvora();
    if (stavke.isEmpty())
        return 0;
    const auto v = [this](const char* ime) { return rs0->value(QLatin1String(ime)); };

    DirektniUpis u;
    u.promena = v("Promena").toInt();
    u.objekat = tekst(v("Objekat"));
    u.zaglavlje = {{QStringLiteral("Dokument"), tekst(v("Dokument")) + QStringLiteral("st")}};
    for (const char* k : {"Datum", "Objekat", "Promena", "BrFakture", "DatumFakture", "U_Objekat", "Partner",
                          "TipkPDV", "TipuPDV", "StopaPDV", "StopaPDV2", "Dospece"})
        u.zaglavlje.append({QLatin1String(k), v(k)});
    u.zaglavlje.append({QStringLiteral("Opis"), QStringLiteral("Storno")});
    for (const char* k : {"Iznos", "IznosPDV", "IznosPDV2"})
        u.zaglavlje.append({QLatin1String(k), iznosIliNull(v(k), true)});
    // The storno names the document it reverses: a transfer's pair made
    // again later, the storno's or its original's, moves the goods at the
    // prices the other one moved them at.  Books made before the link
    // have no column for it.
    if (bImaVezuStorna)
        u.zaglavlje.append({kolonaVezeStorna(), v("Protokol")});
    const qint32 original = MojModul::NzCeo(v("Protokol"));
    master::Objekat lokacija(conRobno.get());
    lokacija.setObjekat(u.objekat);
    const bool poProdajnim = lokacija.ObjekatOk && (lokacija.Tip() == 3 || lokacija.TipCeneObj != 1);
    for (const QVariantMap& s : stavke) {
        DirektniUpis::Stavka n = kopijaStavke(s);
        // A location kept at selling prices whose price of the item a
        // levelling changed since the original holds all its pieces at the
        // new price: the storno moves them at that price, and the
        // levelling's part on them goes with them onto its margin account,
        // or the stock's value would part from its quantity at its price.
        if (poProdajnim && original != 0) {
            const QVariant sada = conRobno->scalar(
                QStringLiteral("SELECT s.Cena FROM Stanje s WHERE s.Objekat = ? AND s.Sifra = ? AND COALESCE(s.Cena, 0) <> 0 "
                               "AND EXISTS (SELECT 1 FROM RobnoStavke n INNER JOIN Robno nr ON nr.Protokol = n.Protokol "
                               "WHERE nr.Promena IN (103, 123) AND n.Objekat = s.Objekat AND n.Sifra = s.Sifra AND "
                               "n.Protokol > ?)"),
                {u.objekat, n.sifra, original});
            if (!conRobno->errors().isEmpty()) {
                prijavi(QStringLiteral("frmRobno.StornoDokumenta"), conRobno.get());
                return 0;
            }
            if (sada.isValid() && !sada.isNull()) {
                postaviKolonu(n, QStringLiteral("Cena"), iznosIliNull(sada));
                postaviKolonu(n, QStringLiteral("ProdCena"), iznosIliNull(sada));
                n.izvorCena = sada;
            }
        }
        // The storno keeps the direction and turns the sign, values included,
        // so that the document and its storno together leave nothing behind.
        postaviKolonu(n, QStringLiteral("Ulaz"), -s.value(QStringLiteral("ulaz")).toDouble());
        postaviKolonu(n, QStringLiteral("Izlaz"), -s.value(QStringLiteral("izlaz")).toDouble());
        postaviKolonu(n, QStringLiteral("IznosUlaz"), iznosIliNull(s.value(QStringLiteral("iznosulaz")), true));
        postaviKolonu(n, QStringLiteral("IznosIzlaz"), iznosIliNull(s.value(QStringLiteral("iznosizlaz")), true));
        // ... at the original's tariff and discount: its posting takes the
        // VAT back off the accounts the original's rates put it on, and the
        // value it reverses is the one the original brought.
        postaviKolonu(n, QStringLiteral("Tarifa"), s.value(QStringLiteral("tarifa")));
        postaviKolonu(n, QStringLiteral("Rabat"), s.value(QStringLiteral("rabat")));
        u.stavke << n;
    }
    conRobno->clearErrors();
    // A document with a pair (the sending side of a transfer) is reversed
    // with it, in one transaction: a storno of one side alone would put the
    // goods back at one location only.
    const qint32 izvor = MojModul::NzCeo(v("Protokol"));
    ado::Transaction t(*conRobno);
    const auto neuspeh = [&] {
        // A key the numbering could not give was reported by it.
        if (!conRobno->errors().isEmpty())
            prijavi(QStringLiteral("frmRobno.StornoDokumenta"), conRobno.get());
        t.rollback();
        return 0;
    };
    if (!t.isActive())
        return neuspeh();
    const qint32 novi = u.upisi(*conRobno);
    if (novi == 0)
        return neuspeh();
    const QVariant par = conRobno->scalar(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {izvor});
    if (!conRobno->errors().isEmpty())
        return neuspeh();
    const qint32 parniKljuc = MojModul::NzCeo(par);
    if (parniKljuc != 0 && parniKljuc != izvor) {
        const qint32 stornoPara = stornoIzKnjiga(*conRobno, parniKljuc);
        if (stornoPara == 0
            || !conRobno->execute(QStringLiteral("UPDATE Robno SET Protokol1 = ? WHERE Protokol = ?"), {stornoPara, novi}))
            return neuspeh();
    }
    if (!t.commit())
        return neuspeh();
    return novi;
}

void frmRobno::KopijaDokumenta()
{
    if (!rs0 || rs0->bof() || rs0->eof() || !conRobno)
        return;
    const QList<QVariantMap> stavke = stavkeIzvora();
    if (stavke.isEmpty())
        return;
    const auto v = [this](const char* ime) { return rs0->value(QLatin1String(ime)); };
    const QString polje0 = txtKopija[0]->text().trimmed();
    const bool iz122 = v("Promena").toInt() == 122;
    const QString objekatKopije = iz122 ? polje0 : tekst(v("Objekat"));
    const QString drugiObjekat = iz122 ? tekst(v("Objekat")) : polje0;
    bool tipOk = false;
    const qint32 promena = txtKopija[2]->text().trimmed().toInt(&tipOk);
    const QDate datum = QDate::fromString(txtKopija[1]->text().trimmed(), app::opcije().FormatDatuma);

    DirektniUpis u;
    u.promena = promena;
    u.objekat = objekatKopije;
    u.zaglavlje = {{QStringLiteral("Dokument"), txtKopija[3]->text().trimmed()},
                   {QStringLiteral("Datum"), datum.isValid() ? QVariant(datum) : QVariant()},
                   {QStringLiteral("Objekat"), objekatKopije},
                   {QStringLiteral("Promena"), tipOk ? QVariant(promena) : QVariant()},
                   {QStringLiteral("BrFakture"), v("Dokument")},
                   {QStringLiteral("DatumFakture"), v("Datum")},
                   {QStringLiteral("U_Objekat"), drugiObjekat}};
    // A location kept at purchase price takes the items' average purchase
    // price up to the copy's date; the stock price is set from the source.
    std::unique_ptr<master::clsArtikal> artikal;
    if (cObjekat && cObjekat->TipCeneObj == 1)
        artikal = master::clsArtikal::napravi();
    if (artikal)
        artikal->mDod = datum;
    for (const QVariantMap& s : stavke) {
        DirektniUpis::Stavka n = kopijaStavke(s);
        if (artikal) {
            artikal->setSifra(n.sifra);
            const QVariant nc = QVariant::fromValue(artikal->NabCena(QString(), 0));
            postaviKolonu(n, QStringLiteral("Cena"), nc);
            postaviKolonu(n, QStringLiteral("NabCena"), nc);
        }
        u.stavke << n;
    }
    conRobno->clearErrors();
    const qint32 novi = tipOk ? u.upisi(*conRobno) : 0;
    if (novi == 0) {
        if (!tipOk || !conRobno->errors().isEmpty())
            prijavi(QStringLiteral("frmRobno.KopijaDokumenta"), conRobno.get());
        return;
    }
    if (MojModul::PrikaziPoruku(QStringLiteral("Kreiran dokument ") + txtKopija[3]->text().trimmed()
                                    + QStringLiteral(" Da otvorim novi dokument"),
                                36, app::appState().NaslovAplikacije)
        != 6)
        return;
    master::Objekat o(conRobno.get());
    o.setObjekat(objekatKopije);
    qint16 p = qint16(promena);
    qint32 tip = o.Tip();
    QString broj;
    qint32 protokol = novi;
    Prikaz(p, tip, broj, protokol);
}

void frmRobno::KopijaDokumentauUlaz()
{
    if (promenaReda() != 233)
        return;
    const QList<QVariantMap> stavke = stavkeIzvora();
    if (stavke.isEmpty())
        return;
    const auto v = [this](const char* ime) { return rs0->value(QLatin1String(ime)); };
    const QString prijemni = tekst(v("U_Objekat"));
    if (prijemni.isEmpty()) {
        app::statusText(QStringLiteral("Nema objekta za prenos"));
        return;
    }
    const qint32 protokol = MojModul::NzCeo(v("Protokol"));
    const QString izvor = QStringLiteral("frmRobno.KopijaDokumentauUlaz");
    if (conRobno && jeParniDokument(*conRobno, protokol))
        return;
    // An input that would reprice what the receiving location holds is not
    // written: the output is refused at its closing and its posting.
    for (const QVariantMap& s : stavke) {
        const QString razlog = razlikaCenePrijema(
            s.value(QStringLiteral("sifra")).toInt(), s,
            tekst(s.value(QStringLiteral("artikal"))) + u' ' + tekst(s.value(QStringLiteral("naziv"))));
        if (!razlog.isEmpty()) {
            app::statusText(razlog);
            return;
        }
    }

    ado::Connection druga;
    if (!druga.open(db::runState().KonekcijaBaze)) {
        prijavi(izvor, &druga);
        return;
    }
    // The earlier input and the new one are exchanged in one transaction:
    // a failure leaves the earlier one standing.
    ado::Transaction t(druga);
    if (!t.isActive()) {
        prijavi(izvor, &druga);
        return;
    }
    // The earlier input: the one the transfer is linked to, wherever it
    // stands (the receiving location may have been changed since), or in a
    // book written before the link the one numbered by the transfer's
    // invoice number at the receiving location.
    qint32 kljuc = 0;
    QHash<qint32, Money> nivelisano;
    {
        const QVariant veza = druga.scalar(
            QStringLiteral("SELECT u.Protokol FROM Robno r JOIN Robno u ON u.Protokol = r.Protokol1 "
                           "WHERE r.Protokol = ? AND u.Protokol <> r.Protokol AND u.Promena = 133"),
            {protokol});
        kljuc = MojModul::NzCeo(veza);
    }
    QString brFakture = tekst(v("BrFakture"));
    if (kljuc == 0 && !brFakture.isEmpty()) {
        QSqlQuery q;
        if (!druga.select(q, QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = ? AND Promena = 133 "
                                            "AND Objekat = ? ORDER BY Protokol"),
                          {brFakture, prijemni})) {
            prijavi(izvor, &druga);
            return;
        }
        if (q.next())
            kljuc = q.value(0).toInt();
    }
    druga.clearErrors();
    if (kljuc != 0) {
        // An input already in the general ledger is not replaced: that would
        // take its journal lines away unseen.
        QSqlQuery q;
        if (!druga.select(q, QStringLiteral("SELECT Protokol FROM Promet WHERE Protokol = ? LIMIT 1"), {kljuc})
            || q.next()) {
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
            return;
        }
        q.finish();
        // The link goes first, so that the engine takes away the input alone.
        if (!druga.execute(QStringLiteral("UPDATE Robno SET Protokol1 = 0 WHERE Protokol = ?"), {protokol})) {
            prijavi(izvor, &druga);
            return;
        }
        // An item a levelling repriced at the receiving location since:
        // the new input keeps the price the earlier one brought it in at.
        bool ok = false;
        const QString razlog = parPonovoPosleNivelacije(druga, kljuc, prijemni, tekst(v("Dokument")),
                                                        kolicineKopije(stavke), false, &nivelisano, &ok);
        if (!ok) {
            prijavi(izvor, &druga);
            return;
        }
        if (!razlog.isEmpty()) {
            druga.clearErrors();
            MojModul::PrikaziPoruku(razlog, MsgOkOnly | MsgExclamation);
            return;
        }
        clsRobno robno;
        robno.setKonekcija(&druga);
        robno.brisiZaPonovnoKnjizenje();
        if (!robno.BrisiStanje(kljuc, false)) {
            prijavi(izvor, &druga);
            return;
        }
    }
    // The window shows no invoice box for an internal type: the input takes
    // the next number of its own type at the receiving location, and the
    // transfer keeps it as its invoice number, so that the two name each
    // other.
    if (brFakture.isEmpty()) {
        bool upis = false;
        qint32 broj = 0;
        brFakture = MojModul::DajBrojDokumenta(133, prijemni, druga, upis, broj, QStringLiteral("Robno"), false);
        if (brFakture.trimmed().isEmpty())
            brFakture = tekst(v("Dokument"));
    }
    const CenaPrijemaPrenosa cene = cenaPrijemaPrenosa(druga, tekst(v("Objekat")), prijemni);
    DirektniUpis u;
    u.protokol = kljuc;
    u.promena = 133;
    u.objekat = prijemni;
    u.pravilo = DirektniUpis::Cena::Uvek;
    u.zaglavlje = {{QStringLiteral("Dokument"), brFakture},
                   {QStringLiteral("Datum"), v("Datum")},
                   {QStringLiteral("Objekat"), prijemni},
                   {QStringLiteral("Promena"), 133},
                   {QStringLiteral("BrFakture"), v("Dokument")},
                   {QStringLiteral("DatumFakture"), v("Datum")},
                   {QStringLiteral("U_Objekat"), v("Objekat")},
                   {QStringLiteral("Opis"), QStringLiteral("Interni prenos")}};
    for (const QVariantMap& s : stavke) {
        DirektniUpis::Stavka n = kopijaStavke(s);
        const QVariant cena = cene.cenaUlaza(s);
        n.izvorCena = cena;
        const QVariant cenaStavke = nivelisano.contains(n.sifra) ? QVariant::fromValue(nivelisano.value(n.sifra)) : cena;
        postaviKolonu(n, QStringLiteral("Cena"), iznosIliNull(cenaStavke));
        postaviKolonu(n, QStringLiteral("ProdCena"), iznosIliNull(cenaStavke));
        u.stavke << n;
    }
    druga.clearErrors();
    const qint32 novi = u.upisi(druga);
    if (novi == 0
        || !druga.execute(QStringLiteral("UPDATE Robno SET Protokol1 = ?, BrFakture = ? WHERE Protokol = ?"),
                          {novi, brFakture, protokol})) {
        prijavi(izvor, &druga);
        return;
    }
    // A receiving shop that keeps the trade book holds the input there.
    {
        clsRobno robno;
        robno.setKonekcija(&druga);
        robno.UpisKnjigeTrgovine(novi);
    }
    if (!t.commit()) {
        prijavi(izvor, &druga);
        return;
    }
    druga.close();
    // The header shows the number it now carries.
    if (rs0->editMode() == ado::EditMode::None && tekst(v("BrFakture")) != brFakture)
        rs0->resync();
    app::statusText(QStringLiteral("Kreiran dokument ") + brFakture + QStringLiteral(" kao ulaz"));
}

qint32 frmRobno::parPoVeziStorna(ado::Connection& c, qint32 protokol, const QString& objekat,
                                 const QString& posiljalac) const
{
    if (!bImaVezuStorna || protokol == 0 || posiljalac.trimmed().isEmpty())
        return 0;
    const qint32 promena = promenaReda() == 133 ? 133 : 127;
    return parVezanogStorna(c, {QStringLiteral("Robno"), QStringLiteral("Protokol"), protokol, protokol, promena, objekat,
                                posiljalac});
}

Money frmRobno::nabavnaUPrenosu(qint32 sifra, bool* poVezi)
{
    if (poVezi)
        *poVezi = false;
    const QString posiljalac = txtObjekat1->text().trimmed();
    if (posiljalac.isEmpty() || sifra <= 0 || !conRobno)
        return Money();
    const qint32 par = parPoVeziStorna(*conRobno, protokolDokumenta(), objekatDokumenta(), posiljalac);
    conRobno->clearErrors();
    if (const CenePara vezane = cenePara(*conRobno, par, posiljalac, sifra); vezane.ima) {
        if (poVezi)
            *poVezi = true;
        return vezane.nabCena;
    }
    return cenaPrenosa(*conRobno, posiljalac, sifra);
}

void frmRobno::ParniIzlazPrenosa()
{
    // A transfer typed here as its receipt: from a warehouse (127), whose
    // sending side is the delivery note 227, or the internal receipt (133),
    // whose sending side is the output into another location 233.
    const qint32 prijem = promenaReda();
    if (prijem != 127 && prijem != 133)
        return;
    const qint32 izlaz = prijem == 127 ? 227 : 233;
    const auto v = [this](const char* ime) { return rs0->value(QLatin1String(ime)); };
    const qint32 protokol = MojModul::NzCeo(v("Protokol"));
    const QString objekat = tekst(v("Objekat"));
    const QString posiljalac = tekst(v("U_Objekat"));
    if (protokol == 0 || posiljalac.isEmpty() || prenosUSvojObjekat(objekat, posiljalac)
        || (conRobno && jeParniDokument(*conRobno, protokol)))
        return;
    const QList<QVariantMap> stavke = stavkeIzvora();

    ado::Connection druga;
    if (!druga.open(db::runState().KonekcijaBaze)) {
        prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
        return;
    }
    // The earlier pair and the new one are exchanged in one transaction: a
    // failure leaves the earlier one standing.
    ado::Transaction t(druga);
    if (!t.isActive()) {
        prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
        return;
    }
    const QVariant stari = druga.scalar(QStringLiteral("SELECT Protokol1 FROM Robno WHERE Protokol = ?"), {protokol});
    qint32 kljuc = stari.isValid() && !stari.isNull() ? stari.toInt() : 0;
    if (kljuc == protokol)
        kljuc = 0;
    QHash<qint32, Money> nivelisano;
    if (kljuc != 0) {
        // A pair already in the general ledger is not replaced: that would
        // take its journal lines away unseen.
        QSqlQuery q;
        if (!druga.select(q, QStringLiteral("SELECT Protokol FROM Promet WHERE Protokol IN (?, ?) LIMIT 1"),
                          {kljuc, protokol})
            || q.next()) {
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
            return;
        }
        q.finish();
        if (!druga.execute(QStringLiteral("UPDATE Robno SET Protokol1 = 0 WHERE Protokol = ?"), {protokol})) {
            prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
            return;
        }
        // An item a levelling repriced at the sending location since: the
        // new pair gives it at the price the earlier one did.
        bool ok = false;
        const QString razlog = parPonovoPosleNivelacije(druga, kljuc, posiljalac, tekst(v("Dokument")),
                                                        kolicineKopije(stavke), true, &nivelisano, &ok);
        if (!ok) {
            prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
            return;
        }
        if (!razlog.isEmpty()) {
            druga.clearErrors();
            MojModul::PrikaziPoruku(razlog, MsgOkOnly | MsgExclamation);
            return;
        }
        clsRobno robno;
        robno.setKonekcija(&druga);
        robno.brisiZaPonovnoKnjizenje();
        if (!robno.BrisiStanje(kljuc, false)) {
            prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
            return;
        }
    }
    if (stavke.isEmpty()) {
        if (!t.commit())
            prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
        return;
    }
    // The sending location gives its goods at its own average purchase
    // price.  One kept at purchase prices gives them at the value the receipt
    // takes them at; one kept at selling prices at its own selling price,
    // at which its stock and account hold them, the ledger taking the
    // margin between that and the receipt's value off its margin account.
    //
    // A storno's pair, or an original's made again after its storno, moves
    // each item the other one moved at the prices that one moved it at:
    // the two cancel, whatever the averages are now.
    const qint32 vezaniPar = parPoVeziStorna(druga, protokol, objekat, posiljalac);
    if (vezaniPar < 0) {
        prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
        return;
    }
    master::Objekat objekatPosiljaoca(&druga);
    objekatPosiljaoca.setObjekat(posiljalac);
    const bool poProdajnim = objekatPosiljaoca.TipCeneObj == 0;
    DirektniUpis u;
    u.protokol = kljuc;
    u.promena = izlaz;
    u.objekat = posiljalac;
    u.pravilo = DirektniUpis::Cena::AkoNema;
    u.zaglavlje = {{QStringLiteral("Broj"), v("Broj")},
                   {QStringLiteral("Dokument"), v("Dokument")},
                   {QStringLiteral("Datum"), v("Datum")},
                   {QStringLiteral("Objekat"), posiljalac},
                   {QStringLiteral("U_Objekat"), objekat},
                   {QStringLiteral("Promena"), izlaz},
                   {QStringLiteral("Partner"), v("Partner")},
                   {QStringLiteral("BrFakture"), v("BrFakture")},
                   {QStringLiteral("DatumFakture"), v("DatumFakture")},
                   {QStringLiteral("Opis"), QStringLiteral("Interni prenos")}};
    for (const QVariantMap& s : stavke) {
        DirektniUpis::Stavka n = kopijaStavke(s);
        const CenePara vezane = cenePara(druga, vezaniPar, posiljalac, n.sifra);
        const Money prosek = vezane.ima ? vezane.nabCena : cenaPrenosa(druga, posiljalac, n.sifra);
        const QVariant nabavna = s.value(QStringLiteral("nabcena"));
        QVariant cena = nabavna;
        if (poProdajnim && nivelisano.contains(n.sifra)) {
            cena = QVariant::fromValue(nivelisano.value(n.sifra));
        } else if (poProdajnim && vezane.ima && !vezane.cena.isZero()) {
            cena = QVariant::fromValue(vezane.cena);
        } else if (poProdajnim) {
            const QVariant prodajna = druga.scalar(
                QStringLiteral("SELECT Cena FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {posiljalac, n.sifra});
            if (prodajna.isValid() && !prodajna.isNull() && !MojModul::NzIznos(prodajna).isZero())
                cena = prodajna;
        }
        postaviKolonu(n, QStringLiteral("Cena"), iznosIliNull(cena));
        postaviKolonu(n, QStringLiteral("ProdCena"), iznosIliNull(cena));
        postaviKolonu(n, QStringLiteral("NabCena"), !prosek.isZero() ? QVariant::fromValue(prosek) : iznosIliNull(nabavna));
        postaviKolonu(n, QStringLiteral("Stopa"), 0);
        u.stavke << n;
    }
    druga.clearErrors();
    const qint32 novi = u.upisi(druga);
    if (novi == 0
        || !druga.execute(QStringLiteral("UPDATE Robno SET Protokol1 = ? WHERE Protokol = ?"), {novi, protokol})
        || !t.commit()) {
        prijavi(QStringLiteral("frmRobno.ParniIzlazPrenosa"), &druga);
        return;
    }
    druga.close();
}

void frmRobno::KopijaDokumentau05()
{
    if (mPromenaPocetna != 227 || !rs0 || rs0->bof() || rs0->eof())
        return;
    const QString sekcija = QStringLiteral("PLX");
    auto ini = [&sekcija](const char* k) {
        return MojModul::IniVrednost(QStringLiteral("GET"), sekcija, QLatin1String(k)).trimmed();
    };
    const QString knjigovodstvo = ini("Knjigovodstvo");
    if (knjigovodstvo.isEmpty()) {
        auto upisi = [&sekcija](const char* k, const QString& vr) {
            MojModul::IniVrednost(QStringLiteral("WRITE"), sekcija, QLatin1String(k), vr);
        };
        upisi("Knjigovodstvo", QStringLiteral("xx"));
        upisi("MagacinKuhinja", QStringLiteral("01"));
        upisi("ObjekatKuhinja", QStringLiteral("1"));
        upisi("PromenaUlaz", QStringLiteral("121"));
        return;
    }
    if (knjigovodstvo.compare(QLatin1String("xx"), Qt::CaseInsensitive) == 0
        || knjigovodstvo == app::appState().SifraFirme)
        return;
    const QList<QVariantMap> stavke = stavkeIzvora();
    if (stavke.isEmpty())
        return;
    const QString magacin = ini("MagacinKuhinja");
    const QString objekatKuhinja = ini("ObjekatKuhinja");
    bool ok = false;
    const qint32 promenaUlaz = ini("PromenaUlaz").toInt(&ok);
    const auto v = [this](const char* ime) { return rs0->value(QLatin1String(ime)); };
    if (tekst(v("U_Objekat")) != objekatKuhinja)
        return;
    const QString dokument = tekst(v("Dokument"));
    if (dokument.isEmpty())
        return;
    // Without a usable type or kitchen warehouse nothing sensible can be written.
    if (!ok || promenaUlaz <= 0 || magacin.isEmpty()) {
        MojModul::PrijaviGresku(QStringLiteral("frmRobno.KopijaDokumentau05"), 0,
                                QStringLiteral("Podešavanja PLX nisu ispravna (PromenaUlaz, MagacinKuhinja)"), true,
                                true, conRobno.get());
        return;
    }

    std::unique_ptr<ado::Connection> druga;
    if (!MojModul::OtvoriBazuGodine(druga, knjigovodstvo) || !druga) {
        const QString odbijeno = MojModul::OdbijenPristup(druga);
        app::statusText(odbijeno.isEmpty() ? QStringLiteral("Nije moguće povezati se na bazu knjigovodstva ") + knjigovodstvo
                                           : odbijeno);
        return;
    }
    const QString izvor = QStringLiteral("frmRobno.KopijaDokumentau05");
    ado::Transaction t(*druga);
    qint32 kljuc = 0;
    {
        QSqlQuery q;
        if (!t.isActive()
            || !druga->select(q, QStringLiteral("SELECT Protokol FROM Robno WHERE Dokument = ? AND Promena = ? "
                                                "AND Objekat = ? ORDER BY Protokol"),
                              {dokument, promenaUlaz, magacin})) {
            prijavi(izvor, druga.get());
            return;
        }
        if (q.next())
            kljuc = q.value(0).toInt();
    }
    if (kljuc != 0) {
        QSqlQuery q;
        if (!druga->select(q, QStringLiteral("SELECT Protokol FROM Promet WHERE Protokol = ? LIMIT 1"), {kljuc})
            || q.next()) {
            app::statusText(QStringLiteral("DOKUMENT JE ZAKLJUČAN I NIJE DOZVOLJENO PONOVNO KNJIŽENJE"));
            return;
        }
        clsRobno robno;
        robno.setKonekcija(druga.get());
        if (!robno.BrisiStanje(kljuc, false)) {
            prijavi(izvor, druga.get());
            return;
        }
    }
    DirektniUpis u;
    u.protokol = kljuc;
    u.promena = promenaUlaz;
    u.objekat = magacin;
    u.pravilo = DirektniUpis::Cena::Uvek;
    u.zaglavlje = {{QStringLiteral("Dokument"), dokument},
                   {QStringLiteral("Datum"), v("Datum")},
                   {QStringLiteral("Objekat"), magacin},
                   {QStringLiteral("Promena"), promenaUlaz},
                   {QStringLiteral("BrFakture"), dokument},
                   {QStringLiteral("DatumFakture"), v("Datum")},
                   {QStringLiteral("U_Objekat"), QString()}};
    for (const QVariantMap& s : stavke)
        u.stavke << kopijaStavke(s);
    if (u.upisi(*druga) == 0 || !t.commit()) {
        prijavi(izvor, druga.get());
        return;
    }
    druga->close();
    app::statusText(QStringLiteral("Kreirana kopija dokumenta kao ulaz na knjigovodstvu ") + knjigovodstvo);
}

bool frmRobno::txtKopija_Validate(int index)
{
    if (index < 0 || index > 3)
        return true;
    const QString t = txtKopija[index]->text().trimmed();
    switch (index) {
    case 0: {
        master::Objekat o(conRobno ? conRobno.get() : nullptr);
        if (t.isEmpty())
            return false;
        o.setObjekat(t);
        if (!o.ObjekatOk)
            return false;
        lblObj11->setText(o.Naziv());
        return true;
    }
    case 1: {
        const QString fmt = app::opcije().FormatDatuma;
        QDate d = QDate::fromString(t, fmt);
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("d.M.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid())
            return false;
        txtKopija[1]->setText(d.toString(fmt));
        return true;
    }
    case 2: {
        bool ok = false;
        const qint32 promena = t.toInt(&ok);
        if (!ok || !conRobno)
            return true;
        bool upis = false;
        qint32 broj = 0;
        txtKopija[3]->setText(MojModul::DajBrojDokumenta(promena, txtKopija[0]->text().trimmed(), *conRobno, upis,
                                                         broj, QStringLiteral("Robno"), false));
        return true;
    }
    default: return true;
    }
}

void frmRobno::cmdOpc_Click(int index)
{
    // The transport-file buttons have no action of their own.
    if (index == 2)
        KopijaDokumenta();
}

} // namespace vrk::goods
