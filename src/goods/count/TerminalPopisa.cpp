// The handheld terminal's readings brought into a count: the file is
// checked whole before anything is written, the readings go in one
// transaction, and the file is set aside so no reading is counted twice.
#include "goods/count/PopisKnjige.h"

#include "core/settings/IniVrednost.h"
#include "core/settings/Opcije.h"
#include "db/ExistenceTests.h"
#include "db/Vrednosti.h"
#include "goods/count/PopisPodaci.h"
#include "platform/ado/Connection.h"
#include "platform/core/LegacyText.h"
#include "platform/core/TextLines.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <cmath>

namespace vrk::goods {

namespace {

struct Ocitavanje
{
    int red = 0;
    int sifra = 0;
    double kolicina = 0;
};

// An item by its barcode, else by its code; 0 when neither is known.
int artikal(ado::Connection& con, const QString& kod)
{
    for (const char* kolona : {"Barkod", "Artikal"}) {
        const QVariant v = con.scalar(QStringLiteral("SELECT MIN(Sifra) FROM Artikli WHERE %1 = ?").arg(QLatin1String(kolona)), {kod});
        if (v.isValid() && !v.isNull())
            return v.toInt();
    }
    con.clearErrors();
    return 0;
}

// A file's mark: its content and the moment it was written, so the same
// readings delivered again later are a file of their own.
qint32 otisakFajla(const QByteArray& sadrzaj, qint64 napisan)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(sadrzaj);
    h.addData(QByteArray::number(napisan));
    const QByteArray d = h.result();
    return qint32((quint32(quint8(d[0])) << 24 | quint32(quint8(d[1])) << 16 | quint32(quint8(d[2])) << 8 | quint8(d[3]))
                  & 0x7fffffffu);
}

} // namespace

QString terminalFajl(const QString& folderPrograma)
{
    const QString zadato =
        MojModul::IniVrednost(QStringLiteral("GET"), QStringLiteral("Popis"), QStringLiteral("TerminalFajl")).trimmed();
    if (!zadato.isEmpty() && !zadato.startsWith(u'#') && zadato != QLatin1String("?")
        && !zadato.startsWith(QLatin1String("ERROR")))
        return zadato;
    QString folder = folderPrograma;
    if (folder.isEmpty()) {
        const QString program = app::opcije().VrkPopisPCPutanja;
        folder = program.isEmpty() ? QDir::currentPath() : QFileInfo(program).absolutePath();
    }
    return QDir(folder).filePath(QStringLiteral("popis.txt"));
}

bool UcitajSaTerminala(ado::Connection& con, int broj, const QString& fajl, QStringList* poruke)
{
    const QString naslov = QStringLiteral("Podaci sa terminala nisu učitani (%1):").arg(QDir::toNativeSeparators(fajl));
    const auto odbij = [&](const QStringList& razlozi) {
        if (poruke)
            *poruke = QStringList{naslov} + razlozi;
        return false;
    };
    // Set aside first: a second import, or the terminal writing again,
    // never meets the file being read.  A file set aside by an import that
    // was cut off still holds readings no count has: it is never removed,
    // it is read again; beside a new file from the terminal neither is
    // touched and the user decides.
    const QString uRadu = fajl + QStringLiteral(".ucitava");
    const bool zaostao = QFileInfo(uRadu).isFile();
    const bool novi = QFileInfo(fajl).isFile();
    if (zaostao && novi)
        return odbij({QStringLiteral("fajl %1 je ostao od prekinutog učitavanja, a sa terminala je stigao i novi fajl %2; "
                                     "nijedan nije diran: učitajte ih jedan po jedan (preimenujte onaj koji se učitava "
                                     "u %2) ili uklonite onaj koji ne treba")
                         .arg(QDir::toNativeSeparators(uRadu), QDir::toNativeSeparators(fajl))});
    if (!zaostao && !novi)
        return odbij({QStringLiteral("nema fajla sa terminala")});
    if (!zaostao && !QFile::rename(fajl, uRadu))
        return odbij({QStringLiteral("fajl se ne može preuzeti")});
    const auto vrati = [&]() { QFile::rename(uRadu, fajl); };
    QFile f(uRadu);
    if (!f.open(QIODevice::ReadOnly)) {
        vrati();
        return odbij({QStringLiteral("fajl se ne može pročitati")});
    }
    const QByteArray sirovo = f.readAll();
    f.close();
    const QString tekst = decodeCp1250(sirovo);
    // The file's mark, kept with the readings in their transaction: a file
    // set aside whose readings were stored just before the import was cut
    // off is then known, and not counted twice.
    const QString kljucOtiska = QStringLiteral("PopisTerminal%1").arg(broj);
    const qint32 otisak = otisakFajla(sirovo, QFileInfo(uRadu).lastModified().toMSecsSinceEpoch());
    const bool imaOtisak = db::catalogHasRelation(con, QStringLiteral("Autoinc"), db::RelationKind::Table);
    con.clearErrors();
    const QString osnova = fajl + QStringLiteral(".ucitano-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString gotovo = osnova;
    // Two imports within a second keep both files.
    for (int i = 2; QFileInfo::exists(gotovo); ++i)
        gotovo = osnova + QStringLiteral("-%1").arg(i);
    const auto skloni = [&] {
        if (!QFile::rename(uRadu, gotovo) && poruke)
            *poruke = QStringList{QStringLiteral("Podaci su učitani, ali fajl %1 nije preimenovan").arg(QDir::toNativeSeparators(uRadu))};
        return true;
    };
    if (zaostao && imaOtisak) {
        const QVariant bio = con.scalar(QStringLiteral("SELECT Brojac FROM Autoinc WHERE Tabela = ?"), {kljucOtiska});
        con.clearErrors();
        if (bio.isValid() && !bio.isNull() && bio.toLongLong() == otisak)
            return skloni();
    }

    const QVariant objekatV = con.scalar(QStringLiteral("SELECT Objekat FROM Popis0 WHERE Broj = ?"), {broj});
    if (!objekatV.isValid()) {
        con.clearErrors();
        vrati();
        return odbij({QStringLiteral("popis %1 nije nađen").arg(broj)});
    }
    const QString objekat = MojModul::NzTekst(objekatV).trimmed();

    // The whole file is checked before anything is written.  A terminal
    // reads one item many times: each code is looked up once.
    std::vector<Ocitavanje> ocitano;
    QHash<QString, int> poKodu;
    QStringList greske;
    const TextLines linije = splitTextLines(tekst);
    const QStringList& redovi = linije.lines;
    // A file cut short ends inside its last line, whose code or quantity
    // may then be another ("12" for "125"); blanks after the last end are
    // no line.
    if (!linije.lastEnded && !redovi.last().trimmed().isEmpty())
        greske << QStringLiteral("red %1 nije potpun (nema kraja reda): „%2“; ako je fajl ceo, dodajte kraj reda "
                                 "iza poslednjeg reda i ponovite učitavanje")
                      .arg(redovi.size())
                      .arg(redovi.last().trimmed());
    for (int i = 0; i < redovi.size(); ++i) {
        const QString red = redovi[i].trimmed();
        if (red.isEmpty())
            continue;
        const int n = i + 1;
        const QStringList polja = red.split(u';');
        if (polja.size() != 2) {
            greske << QStringLiteral("red %1: očekuje se „šifra;količina“, a piše „%2“").arg(n).arg(red);
            continue;
        }
        const QString kod = polja[0].trimmed();
        QString kol = polja[1].trimmed();
        kol.replace(u',', u'.');
        bool ok = false;
        const double kolicina = kol.toDouble(&ok);
        // The databases compare a code with a control character (a NUL)
        // differently: such a code is refused, never looked up.
        const bool kontrolni = std::any_of(kod.cbegin(), kod.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
        int sifra = 0;
        if (!kod.isEmpty() && !kontrolni) {
            auto it = poKodu.constFind(kod);
            if (it == poKodu.constEnd())
                it = poKodu.insert(kod, artikal(con, kod));
            sifra = *it;
        }
        if (kontrolni)
            greske << QStringLiteral("red %1: šifra ima kontrolni znak").arg(n);
        else if (sifra == 0)
            greske << QStringLiteral("red %1: nepoznat artikal „%2“").arg(n).arg(kod);
        if (!ok || !std::isfinite(kolicina))
            greske << QStringLiteral("red %1: neispravna količina „%2“").arg(n).arg(polja[1].trimmed());
        if (sifra != 0 && ok)
            ocitano.push_back({n, sifra, kolicina});
    }
    if (!greske.isEmpty()) {
        vrati();
        return odbij(greske);
    }

    // An item's readings go in as two entries: its first one, which makes
    // its line where there is none, and the sum of the others added to it;
    // the lines and their order come out as reading by reading would make
    // them.
    struct Unos
    {
        int red = 0;
        int sifra = 0;
        double prva = 0;
        double ostale = 0;
    };
    std::vector<Unos> unosi;
    QHash<int, size_t> poArtiklu;
    for (const Ocitavanje& o : ocitano) {
        if (o.kolicina == 0)
            continue;
        const auto it = poArtiklu.constFind(o.sifra);
        if (it == poArtiklu.constEnd()) {
            poArtiklu.insert(o.sifra, unosi.size());
            unosi.push_back({o.red, o.sifra, o.kolicina, 0});
        } else {
            unosi[*it].ostale += o.kolicina;
        }
    }

    PopisPodaci podaci(con, vrstaPopisa(int(MojModul::NzBroj(con.scalar(QStringLiteral("SELECT Promena FROM Popis0 WHERE Broj = ?"), {broj})))));
    const int tipCene = int(MojModul::NzBroj(con.scalar(QStringLiteral("SELECT TipCene FROM Objekat WHERE Objekat = ?"), {objekat})));
    ado::Transaction tr(con);
    QString why;
    bool ok = tr.isActive();
    for (const Unos& o : unosi) {
        if (!ok)
            break;
        // Priced as the quick entry prices a typed item: the location's
        // stock prices, else the item master's.
        PopisPodaci::BrziUnos u;
        u.sifra = o.sifra;
        QSqlQuery q;
        if (con.select(q, QStringLiteral("SELECT Cena, NabCena FROM Stanje WHERE Objekat = ? AND Sifra = ?"), {objekat, o.sifra})
            && q.next()) {
            u.prodajna = MojModul::NzIznos(q.value(0));
            u.nabavna = MojModul::NzIznos(q.value(1));
        } else if (con.select(q, QStringLiteral("SELECT Cena, NabCena FROM Artikli WHERE Sifra = ?"), {o.sifra}) && q.next()) {
            u.prodajna = MojModul::NzIznos(q.value(0));
            u.nabavna = MojModul::NzIznos(q.value(1));
        }
        q.finish();
        u.nabCena = u.nabavna;
        u.kolicina = o.prva;
        ok = podaci.brziUnos(broj, u, tipCene, &why);
        if (ok && o.ostale != 0) {
            u.kolicina = o.ostale;
            ok = podaci.brziUnos(broj, u, tipCene, &why);
        }
        if (!ok)
            why = QStringLiteral("red %1: %2").arg(o.red).arg(why);
    }
    if (ok && imaOtisak)
        ok = con.execute(QStringLiteral("DELETE FROM Autoinc WHERE Tabela = ?"), {kljucOtiska})
             && con.execute(QStringLiteral("INSERT INTO Autoinc (Tabela, Brojac) VALUES (?, ?)"), {kljucOtiska, otisak});
    if (!ok || !tr.commit()) {
        if (why.isEmpty())
            why = con.lastErrorText();
        tr.rollback();
        con.clearErrors();
        vrati();
        return odbij({why});
    }
    return skloni();
}

} // namespace vrk::goods
