/*
 * Turns the values a test names into the bytes of a bank's record. The format functions list
 * fields as Polje entries, format amounts and counts with broj(), and pass the list to zapis(),
 * which lays the fields over blanks, encodes the record and ends it. A test joins the records into
 * a file in memory, or writes them out with upisi(). Nothing checks that balances and turnovers
 * agree, so the caller has to choose figures that do.
 */
#pragma once
// Builds the banks' fixed-width test files from their field tables: each
// field at its offset and width in a record of blanks, Windows-1250 bytes,
// CR LF at the end.  Numbers are right-aligned with leading zeros.

#include "platform/core/LegacyText.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>

namespace vrk::test {

// A later entry overwrites an earlier one where they overlap.
struct Polje
{
    int offset;     // from 0
    int sirina;
    QString vrijednost;
};

// A record of `duzina` characters before its CR LF.
inline QByteArray zapis(int duzina, const QList<Polje>& polja)
{
    QString r(duzina, u' ');
    // Each value is cut or padded to exactly sirina, so replace() leaves the length of r as it was
    // and later offsets still hold.
    for (const Polje& p : polja)
        r.replace(p.offset, p.sirina, p.vrijednost.left(p.sirina).leftJustified(p.sirina, u' '));
    // Encoded only after the layout is done: widths count characters, and the code page gives each
    // one byte. A record of 280 characters thus takes 282 bytes in the file.
    return encodeCp1250(r) + "\r\n";
}

// A number in hundredths, zero-filled to the width.
inline QString broj(qint64 v, int sirina)
{
    // Takes values from zero up: -5 in width 4 would become 00-5. A number longer than the width
    // is not shortened here; zapis() would then keep only its first digits.
    return QString::number(v).rightJustified(sirina, u'0');
}

inline bool upisi(const QString& putanja, const QByteArray& sadrzaj)
{
    QFile f(putanja);
    // A short write counts as a failure too.
    return f.open(QIODevice::WriteOnly) && f.write(sadrzaj) == sadrzaj.size();
}

// ---- the formats, a few fields each -----------------------------------------

// Halkom cover: own account, date, balances, counts, number.
inline QByteArray halkomNaslovna(const QString& racun, const QString& datum, qint64 pr, int br1, qint64 pr1, int br2,
                                 qint64 pr2, qint64 novo, const QString& izvod)
{
    // The first count and sum are the debits, the second the credits: 25000 - 12345 + 0 gives a
    // new balance of 12655.
    return zapis(147, {{2, 18, racun}, {20, 8, datum}, {36, 18, broj(pr, 18)}, {54, 6, broj(br1, 6)},
                       {60, 18, broj(pr1, 18)}, {78, 6, broj(br2, 6)}, {84, 18, broj(pr2, 18)},
                       {102, 18, broj(novo, 18)}, {144, 3, izvod}});
}

inline QByteArray halkomStavka(const QString& racun, const QString& smjer, qint64 iznos, const QString& naziv,
                               const QString& opis, const QString& datum = QStringLiteral("05032024"))
{
    // The direction is "10" for a payment out and "20" for one in. The amount fills offsets 90 to
    // 104, which is where a test has to write to spoil it.
    return zapis(280, {{0, 18, racun}, {18, 2, smjer}, {20, 8, datum}, {30, 35, QStringLiteral("Vlasnik Čačak")},
                       {90, 15, broj(iznos, 15)}, {107, 2, QStringLiteral("21")}, {113, 22, QStringLiteral("97 1234")},
                       {137, 22, QStringLiteral("DOK-1")}, {159, 36, opis}, {205, 35, naziv}});
}

inline QByteArray hipotekarnaOtvaranje(const QString& racun, const QString& izvod, const QString& datum)
{
    // The last character, offset 249, tells the kinds of record apart: 3 opens, 5 is a
    // transaction, 7 closes. The date here has six digits, ddmmyy.
    return zapis(250, {{0, 18, racun}, {53, 3, izvod}, {56, 6, datum}, {249, 1, QStringLiteral("3")}});
}

inline QByteArray hipotekarnaStavka(const QString& smjer, const QString& racun, const QString& naziv, qint64 iznos,
                                    const QString& opis)
{
    return zapis(250, {{0, 2, smjer}, {2, 18, racun}, {20, 35, naziv}, {65, 13, broj(iznos, 13)},
                       {80, 22, QStringLiteral("POZIV")}, {104, 22, QStringLiteral("DOK")}, {126, 2, QStringLiteral("20")},
                       {128, 36, opis}, {249, 1, QStringLiteral("5")}});
}

inline QByteArray hipotekarnaZatvaranje(qint64 pr, qint64 odobrenja, qint64 zaduzenja, qint64 novo, int brOdobrenja,
                                        int brZaduzenja)
{
    // The figures agree when pr + odobrenja - zaduzenja = novo, as in 50000 + 10000 - 2550 =
    // 57450.
    return zapis(250, {{62, 15, broj(pr, 15)}, {77, 15, broj(odobrenja, 15)}, {92, 15, broj(zaduzenja, 15)},
                       {107, 15, broj(novo, 15)}, {122, 4, broj(brOdobrenja, 4)}, {126, 6, broj(brZaduzenja, 6)},
                       {249, 1, QStringLiteral("7")}});
}

// CKB, positions from 1 as the bank counts them.
inline QByteArray ckbZaglavlje(const QString& datum, const QString& izvod, const QString& racun, const QString& naziv,
                               qint64 pr, qint64 zad, const QString& odobrenja, qint64 novo, int brZaduzenja = 1,
                               int brOdobrenja = 2)
{
    // Offsets still count from 0, so offset 4 is position 5. The credits come as text, which lets
    // a test put something there that is no number.
    return zapis(250, {{4, 8, datum}, {12, 3, izvod}, {15, 18, racun}, {33, 90, naziv}, {168, 18, broj(pr, 18)},
                       {186, 18, broj(zad, 18)}, {204, 18, odobrenja}, {222, 18, broj(novo, 18)},
                       {240, 5, broj(brZaduzenja, 5)}, {245, 5, broj(brOdobrenja, 5)}});
}

inline QByteArray ckbStavka(const QString& racun, const QString& naziv, qint64 iznos, const QString& smjer,
                            const QString& datum = QStringLiteral("05012024"))
{
    // Longer than the header, so lines of this format do not share one length. Direction "2" is a
    // payment out.
    return zapis(339, {{0, 1, QStringLiteral("2")}, {20, 20, QStringLiteral("POZIV 1")}, {40, 18, racun},
                       {61, 90, naziv}, {153, 20, QStringLiteral("DOK 1")}, {173, 90, QStringLiteral("Svrha plaćanja")},
                       {263, 3, QStringLiteral("221")}, {266, 17, broj(iznos, 17)}, {314, 8, datum}, {331, 1, smjer}});
}

// E-mon text, positions from 1.
inline QByteArray emonZaglavlje(const QString& datum, const QString& racun, qint64 pr, qint64 zad, qint64 odo,
                                const QString& novo, const QString& izvod, const QString& naziv)
{
    // The new balance is text for the same purpose as the credits in ckbZaglavlje().
    return zapis(220, {{0, 8, datum}, {12, 18, racun}, {33, 18, broj(pr, 18)}, {51, 18, broj(zad, 18)},
                       {69, 18, broj(odo, 18)}, {87, 18, novo}, {147, 3, izvod}, {150, 35, naziv}});
}

inline QByteArray emonStavka(const QString& racun, const QString& naziv, qint64 iznos, const QString& smjer,
                             const QString& opis = QStringLiteral("Uplata po računu"))
{
    // Direction "p" is a payment out and "D" one in; the date is the same for each line.
    return zapis(220, {{0, 18, racun}, {18, 35, naziv}, {76, 20, QStringLiteral("97 55")},
                       {96, 3, QStringLiteral("289")}, {99, 35, opis}, {134, 13, broj(iznos, 13)}, {147, 1, smjer},
                       {168, 20, QStringLiteral("DOK 7")}, {188, 8, QStringLiteral("06032024")},
                       {219, 1, QStringLiteral("2")}});
}

} // namespace vrk::test
