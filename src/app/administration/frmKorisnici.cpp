/*
 * Edits one firm's row of table Firma in the system database and then copies that row into the
 * firm's database for the working year. Otvori connects, opens the row and fills the boxes that
 * the constructor built from the table kOpis. Saving runs in a fixed order: clean the boxes, check
 * them, write the changed fields, copy the row. The open recordset m_rs is shared by all these
 * steps, and a disabled box marks a column the table lacks. A flag remembers a copy that is still
 * owed, so a failed copy can be repeated without a new edit.
 */
#include "app/administration/frmKorisnici.h"
#include "ui/util/MojModulForme.h"

#include "core/session/AppState.h"
#include "core/session/FirmRecord.h"
#include "core/session/FirmYearConnections.h"
#include "core/session/OpenConnection.h"
#include "db/ConnectionHelpers.h"
#include "db/Ddl.h"
#include "db/ErrorReport.h"
#include "db/ExistenceTests.h"
#include "db/Formatiranje.h"
#include "db/RunState.h"
#include "db/Vrednosti.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DataType.h"
#include "platform/ado/Recordset.h"
#include "platform/dialogs/MessageService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// One edited column at run time. The widgets belong to the form's layout, so the copies of this
// struct kept in m_polja hold plain pointers and delete nothing.
struct frmKorisnici::Polje
{
    QString kolona;
    QLineEdit* box = nullptr;
    // Stays null for the Banka columns, which share the label of the account beside them; test it
    // before use unless the column is known to have a label.
    QLabel* natpis = nullptr;
    // Drives both the key filter in eventFilter and the choice of OcistiBroj in NormalizujPolja.
    bool samoCifre = false;
    bool datum = false;
};

namespace {

const QString kNaslov = QStringLiteral("Matični podaci firme");
const QString kMemorandum = QStringLiteral("Memorandum");
// Compared in whole kilobytes by ProveriSliku. The hint in OsveziInfoMemoranduma spells out 500 KB
// in its own text, so the two have to be changed together.
constexpr int kPreporukaKb = 500;

// Static description of a box. The order of the rows matters to the constructor: each ZiroRacun
// row must be followed directly by its Banka row, because the pair shares one grid line.
struct OpisPolja
{
    const char* kolona;
    const char* natpis;
    const char* savet;
};

// Every column the form edits, in the order of the form.
constexpr OpisPolja kOpis[] = {
    {"Firma", "Firma:", "Naziv firme sa oblikom na kraju (d.o.o., a.d. i slično)"},
    {"Ime", "Ime ili dodatni opis:",
     "Dodatni opis koji se štampa na računima (bez memoranduma) i u finansijskim izvještajima; ne upisujte interne "
     "napomene"},
    {"Adresa", "Adresa:", ""},
    {"Mesto", "Mesto:", "Naziv mjesta (grada) sjedišta firme"},
    {"Opstina", "Opština:", "Opština sjedišta firme; koristi se u platama (prirez) i izvještajima"},
    {"Telefon", "Telefon:", ""},
    {"Fax", "Fax:", ""},
    {"email", "e-mail:", ""},
    {"PIB", "PIB:", "PIB firme: 8 cifara (preduzetnik: 13 cifara JMBG); samo cifre"},
    {"RegBroj", "PDV Reg. broj:", "PDV registracioni broj (npr. 30/31-12345-6)"},
    {"MaticniBroj", "Matični broj:", "Matični broj firme (CRPS)"},
    {"SifraDelatnosti", "Šifra delatnosti:", ""},
    {"Registracija", "Reg.Broj Privr.sud:",
     "Registarski broj iz Centralnog registra privrednih subjekata (CRPS), ranije Privredni sud"},
    {"DatumRegistracije", "Datum registracije:", "Datum registracije (dd.mm.gggg)"},
    {"DatumPdv", "Datum PDV:", "Datum kada je firma ušla u sistem PDV-a ili izašla iz njega"},
    {"ZiroRacun", "Žiro račun / banka:", ""},
    {"Banka", "", ""},
    {"ZiroRacun1", "Žiro račun 2 / banka:", ""},
    {"Banka1", "", ""},
    {"ZiroRacun2", "Žiro račun 3 / banka:", ""},
    {"Banka2", "", ""},
    {"ZiroRacun3", "Žiro račun 4 / banka:", ""},
    {"Banka3", "", ""},
    {"Slika", "Memorandum:", "Putanja do slike memoranduma (najbolje izabrati dugmetom „Odaberi...”)"},
    {"Baza", "Baza podataka:", "Putanja baze podataka knjigovodstva; upisuje je program"},
    {"BazaVorad", "Baza podataka vorad:",
     "Baza podataka plata; program je upisuje sam kad se otvara novo knjigovodstvo, ne mijenjajte je ručno"},
    {"Konfiguracija", "Konfiguracija:", ""},
    {"Direktor", "Ovlašćeni radnik:", "Ime i prezime ovlašćenog radnika"},
    {"PIBRadnika", "PIB radnika:", "JMBG ili PIB ovlašćenog radnika; samo cifre"},
    {"SifraPoslovnice", "Šifra poslovnice PU:",
     "Šifra poslovnice Poreske uprave; vorad je stavljaju u poziv na broj virmana (PIB-šifra)"},
};

// Decides which boxes refuse non-digit keys and are cleaned with OcistiBroj. Only PIB and
// PIBRadnika are also checked for length in ProveriPodatke; MaticniBroj is not.
bool jeBrojnoPolje(const QString& kolona)
{
    return kolona == QLatin1String("PIB") || kolona == QLatin1String("PIBRadnika")
           || kolona == QLatin1String("MaticniBroj");
}

// Columns that are shown as dd.MM.yyyy and parsed back to a date in upisiRed; the text cleaning of
// NormalizujPolja leaves them alone.
bool jeDatumskoPolje(const QString& kolona)
{
    return kolona == QLatin1String("DatumRegistracije") || kolona == QLatin1String("DatumPdv");
}

// The numbers are ADO type codes of the character types. NormalizujPolja uses this so that only
// boxes over text columns are trimmed and rewritten.
bool jeTekstualniTip(int tip)
{
    switch (tip) {
    case 8: case 129: case 130: case 200: case 201: case 202: case 203:
        return true;
    default:
        return false;
    }
}

// Reads four bytes, highest first. The cast through quint8 is needed because char may be signed:
// byte 0x80 would otherwise spread its sign over the upper bits. The caller must make sure that i
// + 3 lies inside the array.
quint32 be32(const QByteArray& b, int i)
{
    return (quint32(quint8(b[i])) << 24) | (quint32(quint8(b[i + 1])) << 16) | (quint32(quint8(b[i + 2])) << 8)
           | quint32(quint8(b[i + 3]));
}

// Two-byte counterpart of be32 for JPEG lengths and sizes, with the same duty on the caller: bytes
// 1 and 64 give 320.
int be16(const QByteArray& b, int i)
{
    return (int(quint8(b[i])) << 8) | int(quint8(b[i + 1]));
}

// For texts with letters outside ASCII that are held as char literals, such as those of kOpis;
// they have to be decoded as UTF-8 and not as Latin-1.
QString poruka(const char* tekst)
{
    return QString::fromUtf8(tekst);
}

} // namespace

// ---------------------------------------------------------------- rules

QString frmKorisnici::Ocisti(const QString& tekst)
{
    // The range [a, b) shrinks from both ends, and blanks inside the text stay. A text of blanks
    // only ends with a == b and gives an empty string. The non-breaking space, 0xA0, counts as
    // blank because it often arrives with pasted text.
    int a = 0, b = int(tekst.size());
    auto prazno = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0xA0);
    };
    while (a < b && prazno(tekst[a]))
        ++a;
    while (b > a && prazno(tekst[b - 1]))
        --b;
    return tekst.mid(a, b - a);
}

QString frmKorisnici::OcistiNaziv(const QString& tekst)
{
    // The characters go first and the blanks are joined afterwards, since a removal can create a
    // double blank: "A * B" becomes "A  B" and then "A B".
    QString t = tekst;
    for (QChar c : {u'\'', u'?', u'*', u'<', u'>'})
        t.remove(c);
    // Runs of up to four blanks become one.
    t.replace(QLatin1String("  "), QLatin1String(" "));
    t.replace(QLatin1String("  "), QLatin1String(" "));
    return Ocisti(t);
}

bool frmKorisnici::JeIspravanBroj(const QString& tekst)
{
    // Exactly 8 or 13 characters, each an ASCII digit; digits of other scripts fail the test.
    // Empty text is refused too, so callers that allow an empty box must test for that first.
    if (tekst.size() != 8 && tekst.size() != 13)
        return false;
    for (QChar c : tekst)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString frmKorisnici::OcistiBroj(const QString& tekst)
{
    const QString t = Ocisti(tekst);
    QString s = t;
    for (QChar c : {QChar(u' '), QChar(0xA0), QChar(u'\t'), QChar(u'.'), QChar(u'-')})
        s.remove(c);
    // The stripped form is used only if it makes a valid number: "12-345.678" becomes "12345678",
    // while "1234-5" comes back as typed, so that the user sees their own text in the warning.
    return JeIspravanBroj(s) ? s : t;
}

// Reads the size from the header bytes without decoding the picture. The result has the form "2240
// x 355", which ProveriSliku splits again; an unreadable or unknown file gives an empty string.
QString frmKorisnici::DimenzijeSlike(const QString& putanja)
{
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray b = f.readAll();
    // The PNG height takes bytes 20 to 23, so at least 24 bytes are needed before the fixed
    // offsets may be read.
    if (b.size() <= 23)
        return QString();
    auto tekst = [](quint32 w, quint32 h) { return QStringLiteral("%1 x %2").arg(w).arg(h); };
    if (quint8(b[0]) == 137 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
        return tekst(be32(b, 16), be32(b, 20));
    if (quint8(b[0]) != 255 || quint8(b[1]) != 216)
        return QString();
    // Walks the JPEG segments that follow the two-byte start marker. The bound i + 9 keeps the
    // reads of the frame header, which reach up to i + 8, inside the array.
    qint64 i = 2;
    while (i + 9 < b.size()) {
        if (quint8(b[i]) != 255)
            break;
        const int m = quint8(b[i + 1]);
        // These markers stand alone with no length after them, so only their two bytes are
        // skipped. A repeated 255 is a fill byte, and one step brings the next candidate for a
        // marker into place.
        if (m == 216 || m == 1 || (m >= 208 && m <= 215) || m == 255) {
            i += m == 255 ? 1 : 2;
            continue;
        }
        const int duzina = be16(b, int(i + 2));
        // Markers 192 to 207 are frame headers that carry the picture size, except 196, 200 and
        // 204, which share the range but have another meaning.
        const bool okvir = m > 191 && m <= 207 && m != 196 && m != 200 && m != 204;
        if (!okvir) {
            // The stored length counts its own two bytes but not the marker, hence the extra 2: a
            // segment at 2 with length 16 leads to the next marker at 20.
            i += duzina + 2;
            continue;
        }
        // A JPEG frame holds the height before the width, so the width is taken from i + 7 and the
        // height from i + 5.
        return tekst(quint32(be16(b, int(i + 7))), quint32(be16(b, int(i + 5))));
    }
    return QString();
}

// Returns the warnings as text, one to a line, or an empty string when there is nothing to say. It
// blocks nothing itself; cmdOdaberi_Click asks the user whether to go on.
QString frmKorisnici::ProveriSliku(qint64 kilobajta, const QString& dimenzije)
{
    QString upozorenje;
    if (kilobajta > kPreporukaKb)
        upozorenje = QStringLiteral("Slika ima %1 KB; preporuka je do %2 KB, jer je nosi svaki PDF i email.")
                         .arg(kilobajta)
                         .arg(kPreporukaKb);
    const QStringList wh = dimenzije.split(QStringLiteral(" x "));
    // Empty dimensions split into a single part, so a picture of unknown size gets no remark on
    // its shape. The test on the height also prevents division by zero.
    if (wh.size() == 2 && wh[1].toDouble() > 0) {
        const double razmera = wh[0].toDouble() / wh[1].toDouble();
        // Ratios from 4 to 9 pass, both ends included: 2240 x 355 gives about 6.3 and is accepted,
        // 1000 x 500 gives 2 and is reported.
        if (razmera < 4 || razmera > 9) {
            if (!upozorenje.isEmpty())
                upozorenje += u'\n';
            upozorenje += poruka("Slika je ") + dimenzije
                          + poruka(" piksela; za račun je najbolja razmjera oko 6 : 1 (npr. 2240 x 355). Druga "
                                   "razmjera ostavlja prazan prostor.");
        }
    }
    return upozorenje;
}

// The folder lies under the database path, or under the program's own folder when no path is set.
// The path is only put together here; cmdOdaberi_Click creates the folder.
QString frmKorisnici::FolderMemoranduma()
{
    QString baza = vrk::db::runState().PutBaze;
    if (baza.isEmpty())
        baza = QCoreApplication::applicationDirPath();
    return QDir(QDir::cleanPath(baza)).filePath(QStringLiteral("Memorandum"));
}

bool frmKorisnici::JeLokalnaPutanja(const QString& putanja)
{
    const QString p = Ocisti(putanja);
    // An empty or one-character path names no picture, so it must not raise the warning about a
    // local file.
    if (p.size() < 2)
        return false;
    const QString deljeni = QDir::cleanPath(QFileInfo(vrk::db::runState().PutBaze).absoluteFilePath());
    const QString put = QDir::cleanPath(QFileInfo(p).absoluteFilePath());
    // The added slash makes the test stop at a folder boundary: with the base /srv/baza, the file
    // /srv/baza2/x.png counts as outside it, though its text begins the same way.
    return !(put == deljeni || put.startsWith(deljeni + u'/'));
}

// ---------------------------------------------------------------- form

frmKorisnici::frmKorisnici(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKorisnici"));
    setWindowTitle(kNaslov);
    setModal(true);
    auto* okvir = new QGroupBox(QStringLiteral("Osnovni podaci  o firmi"));
    auto* grid = new QGridLayout(okvir);
    // Rows close together: every field of the firm stands on a 1366 x 768 screen.
    grid->setVerticalSpacing(2);
    int red = 0;
    auto* natpisSifre = new QLabel(poruka("Šifra knjigovodstva:"));
    lblSifra = new QLabel;
    lblSifra->setObjectName(QStringLiteral("lblSifra"));
    QFont bold = lblSifra->font();
    bold.setBold(true);
    lblSifra->setFont(bold);
    grid->addWidget(natpisSifre, red, 0);
    grid->addWidget(lblSifra, red++, 1, 1, 2);
    // Index of the current account row in m_racuni. It grows at each ZiroRacun column, and the
    // Banka column that follows uses the same value, so the first pair gets 0 and the fourth gets
    // 3.
    int racun = -1;
    for (const OpisPolja& o : kOpis) {
        Polje p;
        p.kolona = QLatin1String(o.kolona);
        p.box = new QLineEdit;
        p.box->setObjectName(QStringLiteral("txtFirma_") + p.kolona);
        p.box->setToolTip(poruka(o.savet));
        // Sends key presses and focus changes of the box through eventFilter, which the digit
        // filter, the Enter key and the cleaning on leaving depend on.
        p.box->installEventFilter(this);
        p.samoCifre = jeBrojnoPolje(p.kolona);
        p.datum = jeDatumskoPolje(p.kolona);
        const bool banka = p.kolona.startsWith(QLatin1String("Banka"));
        if (!banka) {
            p.natpis = new QLabel(poruka(o.natpis));
            p.natpis->setBuddy(p.box);
        }
        if (p.kolona.startsWith(QLatin1String("ZiroRacun"))) {
            ++racun;
            m_racuni[racun][0] = p.natpis;
            m_racuni[racun][1] = p.box;
            grid->addWidget(p.natpis, red, 0);
            // The grid line is not advanced here, because the bank box still has to go into column
            // 2 of the same line.
            grid->addWidget(p.box, red, 1);
        } else if (banka) {
            m_racuni[racun][2] = p.box;
            grid->addWidget(p.box, red++, 2);
            // The button is placed once, under the fourth and last pair. All four pairs exist from
            // the start; RasporediRacune merely shows or hides them.
            if (racun == 3) {
                cmdDodajRacun = new QPushButton(poruka("+ Dodaj žiro račun"));
                cmdDodajRacun->setObjectName(QStringLiteral("cmdDodajRacun"));
                cmdDodajRacun->setToolTip(poruka("Dodaje polje za još jedan žiro račun (najviše 4)"));
                connect(cmdDodajRacun, &QPushButton::clicked, this, &frmKorisnici::cmdDodajRacun_Click);
                grid->addWidget(cmdDodajRacun, red++, 1);
            }
        } else if (p.kolona == QLatin1String("Slika")) {
            grid->addWidget(p.natpis, red, 0);
            grid->addWidget(p.box, red, 1);
            auto* odaberi = new QPushButton(poruka("Odaberi..."));
            odaberi->setObjectName(QStringLiteral("cmdOdaberi"));
            odaberi->setToolTip(poruka("Izaberite sliku memoranduma sa računara; program je kopira u folder baze"));
            connect(odaberi, &QPushButton::clicked, this, &frmKorisnici::cmdOdaberi_Click);
            grid->addWidget(odaberi, red++, 2);
            lblInfo = new QLabel;
            lblInfo->setObjectName(QStringLiteral("lblInfoMemoranduma"));
            lblInfo->setWordWrap(true);
            grid->addWidget(lblInfo, red++, 1, 1, 2);
        } else {
            grid->addWidget(p.natpis, red, 0);
            grid->addWidget(p.box, red++, 1, 1, 2);
        }
        m_polja.push_back(p);
    }
    chkAktivno = new QCheckBox(QStringLiteral("Aktivna Firma"));
    chkAktivno->setObjectName(QStringLiteral("chkAktivno"));
    grid->addWidget(chkAktivno, red++, 1);
    chkMaticni = new QCheckBox(poruka("Prikaži matični broj"));
    chkMaticni->setObjectName(QStringLiteral("chkMaticni"));
    chkMaticni->setToolTip(poruka("Matični broj je sakriven; podatak ostaje sačuvan"));
    connect(chkMaticni, &QCheckBox::toggled, this, &frmKorisnici::prikaziMaticni);
    grid->addWidget(chkMaticni, red++, 1);

    auto* upis = new QPushButton(QStringLiteral("Upis"));
    upis->setObjectName(QStringLiteral("cmdUpis"));
    auto* odustani = new QPushButton(QStringLiteral("Odustani"));
    odustani->setObjectName(QStringLiteral("cmdOdustani"));
    connect(upis, &QPushButton::clicked, this, &frmKorisnici::cmdUpis_Click);
    connect(odustani, &QPushButton::clicked, this, &frmKorisnici::cmdOdustani_Click);
    auto* dugmad = new QHBoxLayout;
    dugmad->addStretch();
    dugmad->addWidget(upis);
    dugmad->addWidget(odustani);
    auto* l = new QVBoxLayout(this);
    l->addWidget(okvir);
    l->addLayout(dugmad);
    MojModul::PostaviFontForme(this);
}

frmKorisnici::~frmKorisnici()
{
    // The recordset is closed before the connection it works through; Prikaz keeps the same order.
    MojModul::ZatvoriRecordset(m_rs);
    MojModul::ZatvoriKonekciju(m_con);
}

// Finds the box by column name without regard to case, and gives null for a name that is not in
// kOpis. Callers that pass a fixed name from that table use the result untested.
QLineEdit* frmKorisnici::polje(const QString& kolona) const
{
    for (const Polje& p : m_polja)
        if (p.kolona.compare(kolona, Qt::CaseInsensitive) == 0)
            return p.box;
    return nullptr;
}

// True only when the recordset is open and stands on a row. A code that matches no firm opens an
// empty recordset, and cmdUpis_Click then closes the form without writing.
bool frmKorisnici::imaRed() const
{
    return m_rs && m_rs->isOpen() && !m_rs->bof() && !m_rs->eof();
}

// The result tells whether the form could be opened, not whether the user saved: it is true after
// "Odustani" as well.
bool frmKorisnici::Prikaz(const QString& strKnj, const QString& strGodina, bool bNovaBazaPar)
{
    if (!Otvori(strKnj, strGodina, bNovaBazaPar))
        return false;
    exec();
    MojModul::ZatvoriRecordset(m_rs);
    MojModul::ZatvoriKonekciju(m_con);
    return true;
}

void frmKorisnici::DodajKolonuDatumPdv(vrk::ado::Connection& con)
{
    // Older system databases lack the VAT date; an error here only hides the box.
    vrk::db::addColumnIfMissing(con, QStringLiteral("Firma"), vrk::db::ColumnDef::timestamp(QStringLiteral("DatumPdv")));
    // Clears a failed attempt to add the column, so that a later report built from the
    // connection's last error does not show it.
    con.clearErrors();
}

bool frmKorisnici::Otvori(const QString& strKnj, const QString& strGodina, bool bNovaBazaPar)
{
    m_sifra = strKnj;
    // An empty year falls back to the year of the session; PrepisiFirmuUBazu later uses it to find
    // the target database.
    m_godina = strGodina.trimmed().isEmpty() ? vrk::app::appState().Godina.trimmed() : strGodina.trimmed();
    m_novaBaza = bNovaBazaPar;
    m_con = std::make_unique<vrk::ado::Connection>();
    auto& run = vrk::db::runState();
    if (!vrk::app::openWithCredentials(*m_con, run.SisKonekcija)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKorisnici.Prikaz"), 0, m_con->lastErrorText(), true, false,
                                m_con.get());
        return false;
    }
    // Must come before the SELECT, so that a column just added is already among the fields of the
    // recordset.
    DodajKolonuDatumPdv(*m_con);
    m_rs = std::make_unique<vrk::ado::Recordset>();
    if (!m_rs->open(QStringLiteral("SELECT * FROM Firma WHERE Sifra = ?"), *m_con, vrk::ado::CursorType::Static,
                    vrk::ado::LockType::Optimistic, {strKnj})) {
        MojModul::PrijaviGresku(QStringLiteral("frmKorisnici.Prikaz"), m_rs->lastError().number,
                                m_rs->lastError().description, true, false, m_con.get());
        return false;
    }
    popuni();
    chkMaticni->setChecked(bNovaBazaPar);
    // Called directly as well, because setChecked sends toggled only when the state changes; if
    // the box is already clear, the field would otherwise stay visible.
    prikaziMaticni(bNovaBazaPar);
    OsveziInfoMemoranduma();
    // Shows rows up to the last one with an account or a bank. With the first and third filled the
    // result is 3, so the empty second row is shown too; with none filled one row remains.
    m_redova = 1;
    for (int i = 1; i < 4; ++i) {
        const auto* a = static_cast<QLineEdit*>(m_racuni[i][1]);
        const auto* b = static_cast<QLineEdit*>(m_racuni[i][2]);
        if (!(a->text() + b->text()).trimmed().isEmpty())
            m_redova = i + 1;
    }
    RasporediRacune();
    return true;
}

void frmKorisnici::popuni()
{
    const bool red = imaRed();
    lblSifra->setText(red ? m_rs->value(QStringLiteral("Sifra")).toString() : QString());
    for (Polje& p : m_polja) {
        vrk::ado::Field f = m_rs->field(p.kolona);
        if (!f.isValid()) {
            // A column this table does not have: its box is not shown.
            p.box->setVisible(false);
            // The disabled state is what the rest of the form relies on: NormalizujPolja, upisiRed
            // and prikaziMaticni skip such a box. Visibility cannot serve for this, since account
            // rows and the MaticniBroj box are hidden for other reasons.
            p.box->setEnabled(false);
            if (p.natpis)
                p.natpis->setVisible(false);
            continue;
        }
        // Ten characters are the length of dd.MM.yyyy. For other columns the size defined in the
        // table is the limit, so the user cannot type more than the column holds.
        if (p.datum)
            p.box->setMaxLength(10);
        else if (f.definedSize() > 0)
            p.box->setMaxLength(f.definedSize());
        if (!red)
            continue;
        p.box->setText(p.datum ? MojModul::FormatDatum(f.value(), QStringLiteral("dd.MM.yyyy"))
                               : MojModul::NzTekst(f.value()));
    }
    // The check box is cleared when there is no row or no such column.
    vrk::ado::Field akt = m_rs->field(QStringLiteral("Aktivno"));
    chkAktivno->setChecked(red && akt.isValid() && akt.toBool());
}

// Hiding changes only what is seen. The text stays in the box, and upisiRed still handles it
// because the box remains enabled.
void frmKorisnici::prikaziMaticni(bool prikazi)
{
    for (Polje& p : m_polja) {
        if (p.kolona != QLatin1String("MaticniBroj") || !p.box->isEnabled())
            continue;
        p.box->setVisible(prikazi);
        p.natpis->setVisible(prikazi);
    }
}

bool frmKorisnici::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        for (const Polje& p : m_polja) {
            if (watched != p.box || !p.samoCifre)
                continue;
            // Digits and control keys only; pasting stays possible and is
            // cleaned when the box is left.
            const QString t = k->text();
            // Arrow keys carry no text and Backspace carries an unprintable character, so both
            // pass, as do Ctrl shortcuts. A letter is swallowed by returning true and never
            // reaches the box.
            if (!t.isEmpty() && t[0].isPrint() && !(k->modifiers() & Qt::ControlModifier)
                && (t[0] < u'0' || t[0] > u'9')) {
                QApplication::beep();
                return true;
            }
        }
        // Enter moves on to the next field. Without this the dialog would get the key and could
        // press one of its buttons.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The event is not consumed here: the box must still receive its own FocusOut through the
        // base class call below.
        for (const Polje& p : m_polja)
            if (watched == p.box)
                napustiPolje(p.kolona);
    }
    return QDialog::eventFilter(watched, event);
}

// Cleans at once what the user has just typed; the plain text boxes wait for NormalizujPolja at
// saving.
void frmKorisnici::napustiPolje(const QString& kolona)
{
    QLineEdit* box = polje(kolona);
    if (!box)
        return;
    if (kolona == QLatin1String("Firma"))
        box->setText(OcistiNaziv(box->text()));
    else if (jeBrojnoPolje(kolona))
        box->setText(OcistiBroj(box->text()));
    else if (kolona == QLatin1String("Slika"))
        OsveziInfoMemoranduma();
}

// Runs before the check and the write, so both see the same cleaned text. Fields missing from the
// table, date boxes and columns that are not text are left as they are.
void frmKorisnici::NormalizujPolja()
{
    for (Polje& p : m_polja) {
        if (!p.box->isEnabled() || p.datum)
            continue;
        vrk::ado::Field f = m_rs->field(p.kolona);
        if (!f.isValid() || !jeTekstualniTip(f.type()))
            continue;
        const QString t = p.samoCifre ? OcistiBroj(p.box->text()) : Ocisti(p.box->text());
        if (t != p.box->text())
            p.box->setText(t);
    }
}

// False means that saving stops and the user returns to the form. A malformed number is not
// forbidden: answering yes saves it as typed, but No is the default button.
bool frmKorisnici::ProveriPodatke()
{
    QStringList linije;
    const QString pib = polje(QStringLiteral("PIB"))->text();
    if (!pib.isEmpty() && !JeIspravanBroj(pib))
        linije << QStringLiteral("PIB firme \"%1\" nije ispravan: treba 8 cifara (firma) ili 13 (JMBG).").arg(pib);
    const QString pibRadnika = polje(QStringLiteral("PIBRadnika"))->text();
    if (!pibRadnika.isEmpty() && !JeIspravanBroj(pibRadnika))
        linije << QStringLiteral("PIB radnika \"%1\" nije ispravan: treba 8 ili 13 cifara.").arg(pibRadnika);
    if (!linije.isEmpty()) {
        const int odgovor = vrk::showMessage(linije.join(u'\n') + QStringLiteral("\n\nSnimiti ipak?"),
                                             vrk::MsgYesNo | vrk::MsgExclamation | vrk::MsgDefaultButton2, kNaslov);
        if (odgovor != vrk::MsgYes) {
            polje(QStringLiteral("PIB"))->setFocus();
            return false;
        }
    }
    QLineEdit* maticni = polje(QStringLiteral("MaticniBroj"));
    // The reminder appears only for a new database, with the field shown, present in the table and
    // empty. Answering no lets the saving go on.
    if (chkMaticni->isChecked() && maticni->isEnabled() && maticni->text().isEmpty() && m_novaBaza) {
        const int odgovor = vrk::showMessage(poruka("Matični broj nije upisan. Upisati ga sada?"),
                                             vrk::MsgYesNo | vrk::MsgQuestion, kNaslov);
        if (odgovor == vrk::MsgYes) {
            maticni->setFocus();
            return false;
        }
    }
    return true;
}

// Sets only the fields that differ and sends them with a single update. With no difference it
// writes nothing and still returns true; on failure greska holds the text for the message.
bool frmKorisnici::upisiRed(QString& greska)
{
    bool promenjen = false;
    for (const Polje& p : m_polja) {
        if (!p.box->isEnabled())
            continue;
        vrk::ado::Field f = m_rs->field(p.kolona);
        // Stays an empty variant when the box is empty, so a cleared field is stored as null and
        // not as an empty text.
        QVariant nova;
        const QString t = p.box->text();
        if (p.datum) {
            if (!Ocisti(t).isEmpty()) {
                const auto d = MojModul::ProcitajDatum(Ocisti(t));
                if (!d) {
                    greska = QStringLiteral("\"%1\" nije ispravan datum (%2).").arg(t, p.natpis->text());
                    return false;
                }
                nova = QDateTime(d->date(), QTime(0, 0));
            }
            const QDate stari = MojModul::NzDatum(f.value());
            // Compares by day only. The second half separates "no date" from "a date": an empty
            // box over an empty field is unchanged, while an empty box over a stored date writes
            // null.
            if (nova.toDateTime().date() == stari && nova.isNull() == !stari.isValid())
                continue;
        } else {
            if (!t.isEmpty())
                nova = t;
            // The box was filled through the same NzTekst, so an untouched value compares equal
            // unless cleaning or the length limit altered it.
            if (MojModul::NzTekst(f.value()) == t)
                continue;
        }
        if (!f.setValue(nova)) {
            greska = m_rs->lastError().description;
            return false;
        }
        promenjen = true;
    }
    vrk::ado::Field akt = m_rs->field(QStringLiteral("Aktivno"));
    if (akt.isValid() && akt.toBool() != chkAktivno->isChecked()) {
        if (!akt.setValue(chkAktivno->isChecked() ? 1 : 0)) {
            greska = m_rs->lastError().description;
            return false;
        }
        promenjen = true;
    }
    if (promenjen && !m_rs->update()) {
        greska = m_rs->lastError().description;
        // The recordset's own message is preferred, with the connection's as the fallback. Both
        // are read before cancelUpdate drops the pending edit.
        if (greska.isEmpty())
            greska = m_con->lastErrorText();
        m_rs->cancelUpdate();
        return false;
    }
    // A saved change must also reach the year's database, except for a new one. The flag is not
    // cleared when nothing changed, so a copy owed from an earlier attempt remains owed.
    if (promenjen)
        m_prepisDuguje = !m_novaBaza;
    return true;
}

void frmKorisnici::cmdUpis_Click()
{
    if (!imaRed()) {
        accept();
        return;
    }
    NormalizujPolja();
    if (!ProveriPodatke())
        return;
    QString greska;
    if (!upisiRed(greska)) {
        MojModul::PrijaviGresku(QStringLiteral("frmKorisnici.Upis"), 0,
                                QStringLiteral("Podaci firme nisu upisani: ") + greska, true, true, m_con.get());
        return;
    }
    // Tests the flag and not whether this click changed anything. After a failed copy the next
    // click finds no differences in the row, yet still comes here and repeats the copy.
    if (m_prepisDuguje && !PrepisiFirmuUBazu(greska)) {
        // The row stays saved; the copy is tried again with the next "Upis".
        MojModul::PrijaviGresku(QStringLiteral("frmKorisnici.PrepisiFirmuUBazu"), 0,
                                QStringLiteral("Podaci firme su upisani, ali nisu preneseni u bazu godine %1: ")
                                        .arg(m_godina)
                                    + greska,
                                true, true);
        return;
    }
    accept();
}

void frmKorisnici::cmdOdustani_Click()
{
    // Drops a field edit still pending in the recordset from a save that failed, so that closing
    // the form leaves no half-made change.
    if (m_rs && m_rs->isOpen() && m_rs->editMode() != vrk::ado::EditMode::None)
        m_rs->cancelUpdate();
    reject();
}

// Copies the saved row from m_rs, so it has to run after upisiRed. It returns true also when there
// is no target; on false the flag stays set and the copy remains owed.
bool frmKorisnici::PrepisiFirmuUBazu(QString& greska)
{
    const QString tekst = MojModul::KonekcijaFirmeGodine(lblSifra->text(), m_godina);
    if (tekst.isEmpty()) {
        // No database for that year: nothing to copy into.
        m_prepisDuguje = false;
        return true;
    }
    vrk::ado::Connection con;
    if (!vrk::app::openWithCredentials(con, tekst)) {
        greska = con.lastErrorText();
        return false;
    }
    // Opened before the structure is touched, so that remaking the table and writing the row
    // belong to one transaction. Each early return below leaves it without a commit.
    vrk::ado::Transaction t(con);
    const QStringList kolone = vrk::db::catalogColumns(con, QStringLiteral("Firma"));
    // The column Registracija serves as the mark of the current structure. An empty list means
    // that there is no table, so the DROP is skipped and only the creation runs.
    if (!MojModul::PostojiPolje(kolone, QStringLiteral("Registracija"))) {
        // An older structure is made again as the current one.
        if ((!kolone.isEmpty() && !con.execute(QStringLiteral("DROP TABLE Firma")))
            || !MojModul::KreirajTabeluFirma(&con)) {
            greska = con.lastErrorText();
            return false;
        }
    }
    vrk::ado::Recordset cilj;
    if (!cilj.open(QStringLiteral("SELECT * FROM Firma"), con, vrk::ado::CursorType::Static,
                   vrk::ado::LockType::Optimistic)) {
        greska = cilj.lastError().description;
        return false;
    }
    // An empty table gets a new row; otherwise the first row is overwritten, so repeated copies do
    // not add rows.
    if (cilj.eof() ? !cilj.addNew() : !cilj.moveFirst()) {
        greska = cilj.lastError().description;
        return false;
    }
    // Names are matched without case: the server database folds them.
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        const vrk::ado::Field izvor = m_rs->field(i);
        vrk::ado::Field f = cilj.field(izvor.name());
        // A column that exists only in the system database is passed over, so the two tables need
        // not have the same structure.
        if (!f.isValid())
            continue;
        if (!f.setValue(izvor.value())) {
            greska = cilj.lastError().description;
            return false;
        }
    }
    if (!cilj.update() || !t.commit()) {
        greska = cilj.lastError().description.isEmpty() ? con.lastErrorText() : cilj.lastError().description;
        return false;
    }
    // The debt is settled only after the commit has succeeded.
    m_prepisDuguje = false;
    return true;
}

// Brings the widgets into line with m_redova: with 2, rows 0 and 1 are shown and the button stays.
// At 4 the button disappears, as there is no further row to reveal.
void frmKorisnici::RasporediRacune()
{
    for (int i = 0; i < 4; ++i)
        for (QWidget* w : m_racuni[i])
            if (w)
                w->setVisible(i < m_redova);
    cmdDodajRacun->setVisible(m_redova < 4);
    adjustSize();
}

void frmKorisnici::cmdDodajRacun_Click()
{
    if (m_redova >= 4)
        return;
    // The row must be made visible before it can take the focus. Going from 1 to 2 reveals index
    // 1, hence m_redova - 1.
    ++m_redova;
    RasporediRacune();
    m_racuni[m_redova - 1][1]->setFocus();
}

QString frmKorisnici::infoMemoranduma() const
{
    return lblInfo->text();
}

void frmKorisnici::OsveziInfoMemoranduma()
{
    const QString put = polje(QStringLiteral("Slika"))->text();
    // The location matters only in network mode, where other computers have to reach the same
    // file. Each branch sets its own colour, so red does not remain after the path is corrected.
    m_infoUpozorava = vrk::db::runState().Mreza && JeLokalnaPutanja(put);
    if (m_infoUpozorava) {
        lblInfo->setText(poruka("Slika je na disku ovog računara, pa je drugi računari ne vide i štampaju račun bez "
                                "memoranduma. Kliknite „Odaberi...” i program će je kopirati na server."));
        lblInfo->setStyleSheet(QStringLiteral("color: red"));
    } else {
        lblInfo->setText(poruka("JPG ili PNG, razmjera oko 6 : 1 (npr. 2240 x 355 piksela), do 500 KB. Na slici "
                                "moraju biti naziv, adresa i PIB firme. Program kopira sliku u folder baze."));
        lblInfo->setStyleSheet(QStringLiteral("color: #808080"));
    }
}

// Copies the chosen picture into the database folder and puts the new path in the box. The path is
// stored in the row only by "Upis"; cancelling the form leaves the copied file on the disk.
void frmKorisnici::cmdOdaberi_Click()
{
    const QString izvor = vrk::MessageService::instance().fileName(
        QStringLiteral("Odaberite sliku memoranduma"), QString(),
        QStringLiteral("Slike (JPG, PNG) (*.jpg *.jpeg *.png)"), false);
    if (izvor.isEmpty())
        return;
    const QFileInfo fi(izvor);
    const QString ext = QStringLiteral(".") + fi.suffix().toLower();
    // The suffix is checked again because a name typed into the dialog need not follow its filter.
    // It was lowered above, so "LOGO.JPG" passes and the copy ends in .jpg.
    if (fi.suffix().isEmpty()
        || (ext != QLatin1String(".jpeg") && ext != QLatin1String(".jpg") && ext != QLatin1String(".png"))) {
        vrk::showMessage(QStringLiteral("Za memorandum izaberite sliku JPG ili PNG."), vrk::MsgExclamation,
                         kMemorandum);
        return;
    }
    // Whole kilobytes, rounded down: a file of 500.9 KB counts as 500 and draws no warning.
    const QString upozorenje = ProveriSliku(fi.size() / 1024, DimenzijeSlike(izvor));
    if (!upozorenje.isEmpty()
        && vrk::showMessage(upozorenje + QStringLiteral("\n\nKoristiti ipak ovu sliku?"),
                            vrk::MsgYesNo | vrk::MsgQuestion, kMemorandum)
               != vrk::MsgYes)
        return;
    const QString folder = FolderMemoranduma();
    // Firm code and time to the second make a new name for each choice, so an earlier picture is
    // not replaced; QFile::copy would refuse to overwrite an existing file.
    const QString cilj = folder + QStringLiteral("/Memorandum_") + Ocisti(lblSifra->text()) + u'_'
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) + ext;
    const vrk::ado::Field slika = m_rs ? m_rs->field(QStringLiteral("Slika")) : vrk::ado::Field();
    // The defined size of the column is the limit, or 100 when it is not known. The box has the
    // column's size as its maximum length and would cut a longer path without a word, leaving a
    // name that leads to no file.
    const int granica = slika.isValid() && slika.definedSize() > 0 ? slika.definedSize() : 100;
    if (cilj.size() > granica) {
        vrk::showMessage(poruka("Putanja do slike je duža od ") + QString::number(granica)
                             + QStringLiteral(" znakova:\n") + cilj
                             + poruka("\n\nProgram je ne može upisati. Pozovite podršku programa da premjesti "
                                      "folder baze na kraću putanju."),
                         vrk::MsgExclamation, kMemorandum);
        return;
    }
    QString greska;
    // Reached only after the length check, so a refused path leaves neither a folder nor a file
    // behind. The copy is tried only if the folder exists or could be made.
    if (!QDir().mkpath(folder))
        greska = QStringLiteral("folder %1 nije moguće napraviti").arg(folder);
    else if (QFile f(izvor); !f.copy(cilj))
        greska = f.errorString();
    if (!greska.isEmpty()) {
        vrk::showMessage(QStringLiteral("Sliku nije moguće kopirati: ") + greska, vrk::MsgExclamation, kMemorandum);
        return;
    }
    polje(QStringLiteral("Slika"))->setText(cilj);
    // Setting the text from code does not pass through FocusOut, so the hint has to be refreshed
    // here.
    OsveziInfoMemoranduma();
    vrk::showMessage(QStringLiteral("Slika je kopirana u:\n") + cilj
                         + poruka("\n\nMemorandum će se prikazati na računima nakon što snimite izmjene klikom na "
                                  "dugme „Upis”."),
                     vrk::MsgInformation, kMemorandum);
}
