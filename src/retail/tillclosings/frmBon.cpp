/*
 * Lays out a daily fiscal report as a grid of labels and fills it from one row of the closings.
 * The table kRedovi drives the layout: the constructor turns each entry into a caption, a value or
 * a full-width line. Each value label carries its field name and format as properties, so popuni
 * needs no table of its own, and vrednost finds a label by its object name.
 */
#include "retail/tillclosings/frmBon.h"

#include "platform/ado/Recordset.h"
#include "platform/core/VbFormat.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace vrk::retail {

namespace {

// One line of the sheet. Without polje the caption spans all three columns, and the caption "-"
// then stands for a dashed rule.
struct Red
{
    const char* natpis;   // nullptr: no caption
    const char* polje;    // nullptr: a fixed text only
    const char* format;
    // Goes into the third column and is shown without a format; PosFM beside PosSerijskiBroj uses
    // it.
    const char* polje2 = nullptr;  // a second value on the same row
};

const QString kCrta = QString(64, u'-');

// From top to bottom, as the fiscal device prints its daily report.
const Red kRedovi[] = {
    {"OBJEKAT", "Objekat", ""},
    {"KASA", "Kasa", ""},
    {"BR. FISKALNIH BONOVA", "BrRacuna", "0"},
    {"BR. PRODAJA", "BrProdaja", "0"},
    {"POPUSTI", "BrPopusta", "0"},
    {"", "Popusti", "#.##0,00"},
    {"STORNA", "BrStorna", "0"},
    {"", "Storna", "#.##0,00"},
    {"U GOTOVINI", "Gotovina", "#.##0,00"},
    {"KARTICA", "Kartice", "#.##0,00"},
    {"NA KREDIT", "Kredit", "#.##0,00"},
    {"ČEK / RAČUN", "Cek", "#.##0,00"},
    {"-", nullptr, ""},
    {"POREZ  A     % = 21,00", nullptr, ""},
    {"PROMET A", "PrometA", "#.##0,00"},
    {"OSNOVICA", "IznosA", "#.##0,00"},
    {"IZNOS POREZA", "PorezA", "#.##0,00"},
    {"POREZ  B     % = 07,00", nullptr, ""},
    {"PROMET B", "PrometB", "#.##0,00"},
    {"OSNOVICA", "IznosB", "#.##0,00"},
    {"IZNOS POREZA", "PorezB", "#.##0,00"},
    {"POREZ  C     % = 00,00", nullptr, ""},
    {"OSNOVICA", "PrometC", "#.##0,00"},
    {"IZNOS POREZA", "PorezC", "#.##0,00"},
    {"-", nullptr, ""},
    {"UKUPNI PROMET", "Total", "#.##0,00"},
    {"-", nullptr, ""},
    {"FISKALNI DAN   ", "Zakljucenje", ""},
    {"", "ZakDan", "dd.MM.yyyy"},
    {"", "PosSerijskiBroj", "", "PosFM"},
};

// The object name, such as "lblPrometA", is the key for vrednost, so a field should appear only
// once in kRedovi.
QLabel* vrednostLabel(QWidget* parent, const QString& polje, const QString& format)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lbl") + polje);
    l->setProperty("format", format);
    l->setProperty("polje", polje);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

frmBon::frmBon(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBon"));
    setWindowTitle(QStringLiteral("Fiskalni bon"));
    auto* m = new QGridLayout(this);
    int r = 0;
    auto* naslov = new QLabel(QStringLiteral("DNEVNI\nFISKALNI IZVJEŠTAJ"), this);
    naslov->setAlignment(Qt::AlignCenter);
    m->addWidget(naslov, r++, 0, 1, 3);
    m->addWidget(new QLabel(kCrta, this), r++, 0, 1, 3);
    for (const Red& red : kRedovi) {
        // The captions hold letters such as Č, so they are read as UTF-8; field names and formats
        // are plain ASCII.
        const QString natpis = QString::fromUtf8(red.natpis);
        if (!red.polje) {
            m->addWidget(new QLabel(natpis == QLatin1String("-") ? kCrta : natpis, this), r++, 0, 1, 3);
            continue;
        }
        m->addWidget(new QLabel(natpis, this), r, 0);
        m->addWidget(vrednostLabel(this, QLatin1String(red.polje), QLatin1String(red.format)), r, 1);
        if (red.polje2)
            m->addWidget(vrednostLabel(this, QLatin1String(red.polje2), QString()), r, 2);
        ++r;
    }
}

void frmBon::popuni(ado::Recordset& rsz)
{
    // With no current row every value is blanked, so figures of an earlier closing do not stay on
    // the sheet.
    const bool naRedu = rsz.isOpen() && !rsz.eof() && !rsz.bof();
    for (QLabel* l : findChildren<QLabel*>()) {
        const QString polje = l->property("polje").toString();
        // Captions and rules have no "polje" property and keep their text.
        if (polje.isEmpty())
            continue;
        l->setText(naRedu ? VbFormat::value(rsz.value(polje), l->property("format").toString()) : QString());
    }
}

void frmBon::Prikaz(ado::Recordset* rsz)
{
    // Without a recordset the sheet is still shown, with whatever it held before.
    if (rsz)
        popuni(*rsz);
    exec();
}

QString frmBon::vrednost(const QString& polje) const
{
    // An unknown field gives an empty string, the same as a blank value.
    const QLabel* l = findChild<QLabel*>(QStringLiteral("lbl") + polje);
    return l ? l->text() : QString();
}

} // namespace vrk::retail
