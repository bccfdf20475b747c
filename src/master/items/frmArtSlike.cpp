/*
 * Draws one item's picture below a bar of buttons, always from the path in the text box. Prikaz
 * fills that box from the shared item object and IzaberiSliku from the file chooser; both then go
 * through PrikaziSliku, which also places the widgets, as the dialog has no layout of its own. A
 * chosen path stays in the box until Sacuvaj passes it to the item object.
 */
#include "master/items/frmArtSlike.h"

#include "db/ExistenceTests.h"
#include "db/RunState.h"
#include "master/items/clsArtikal.h"
#include "platform/dialogs/MessageService.h"
#include "platform/widgets/Twips.h"

#include <QtCore/QDir>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace vrk::master {

namespace {

QToolButton* dugme(QWidget* roditelj, const QString& ime, QStyle::StandardPixmap ikona, const QString& savet)
{
    auto* b = new QToolButton(roditelj);
    b->setObjectName(ime);
    b->setIcon(roditelj->style()->standardIcon(ikona));
    b->setToolTip(savet);
    return b;
}

} // namespace

frmArtSlike::frmArtSlike(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmArtSlike"));
    setWindowTitle(QStringLiteral("Pregled slika artikala"));
    resize(640, 480);
    m_picture2 = new QWidget(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    auto* bar = new QHBoxLayout(m_picture2);
    bar->setContentsMargins(4, 4, 4, 4);
    QToolButton* izbor = dugme(m_picture2, QStringLiteral("cmdUpis_1"), QStyle::SP_DirOpenIcon,
                               QStringLiteral("Otvori explorer za izbor slike"));
    QToolButton* rasiri = dugme(m_picture2, QStringLiteral("cmdRasiri"), QStyle::SP_TitleBarMaxButton,
                                QStringLiteral("Prosiri sliku na ceo prozor"));
    QToolButton* upis = dugme(m_picture2, QStringLiteral("cmdUpis_0"), QStyle::SP_DialogSaveButton,
                              QStringLiteral("Sačuvaj izabranu sliku uz ovaj artikal"));
    m_txtPutanja = new QLineEdit(m_picture2);
    m_txtPutanja->setObjectName(QStringLiteral("txtPutanja"));
    bar->addWidget(izbor);
    bar->addWidget(rasiri);
    bar->addWidget(upis);
    bar->addWidget(m_txtPutanja, 1);
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(izbor, &QToolButton::clicked, this, &frmArtSlike::IzaberiSliku);
    connect(rasiri, &QToolButton::clicked, this, &frmArtSlike::Rasiri);
    connect(upis, &QToolButton::clicked, this, &frmArtSlike::Sacuvaj);
}

QString frmArtSlike::predlozenaPutanja(qint32 sifra)
{
    // filePath only joins the parts: item 1024 gives Slike/Art1024.jpg under PutBaze, whether that
    // file exists or not.
    return QDir(db::runState().PutBaze).filePath(QStringLiteral("Slike/Art%1.jpg").arg(sifra));
}

bool frmArtSlike::imaSliku() const
{
    return !m_image1->pixmap().isNull();
}

void frmArtSlike::Prikaz(qint32 lSifra, ado::Recordset* rsArt, bool modalno)
{
    m_sifra = lSifra;
    m_rsArt = rsArt;
    clsArtikal* a = cArtikal() ? cArtikal() : napraviCArtikal();
    if (a && a->Sifra() != lSifra)
        a->setSifra(lSifra);
    m_txtPutanja->setText(a ? a->slika() : QString());
    PrikaziSliku();
    // The name goes in last, so a %1 or %2 within it is not taken for a place marker.
    setWindowTitle(QStringLiteral("Slika za artikal %1 %2").arg(lSifra).arg(a ? a->NazivArtikla : QString()));
    if (modalno)
        exec();
    else
        show();
}

void frmArtSlike::PrikaziSliku()
{
    const QString put = m_txtPutanja->text();
    // The bar is in no layout, so its height comes from its size hint. At 96 dpi 60 twips are 4
    // pixels: a window 640 pixels wide leaves the label 632, with 4 free on either side. max keeps
    // a tiny window from giving a negative size. The label is sized before the picture is read
    // because the stretching below uses its size.
    const int bar = m_picture2->sizeHint().height();
    const int rub = twipsToPixelsX(60);
    m_image1->setGeometry(rub, bar + twipsToPixelsY(60), std::max(0, width() - twipsToPixelsX(120)),
                          std::max(0, height() - bar - twipsToPixelsY(120)));
    m_picture2->setGeometry(0, 0, width(), bar);
    if (put.isEmpty() || !MojModul::PostojiFajl(put)) {
        m_image1->clear();
        return;
    }
    QImageReader citac(put);
    // Turns a photo the way its orientation tag says.
    citac.setAutoTransform(true);
    const QImage slika = citac.read();
    // A file that is not a readable picture shows nothing, as a missing one.
    if (slika.isNull()) {
        m_image1->clear();
        return;
    }
    QPixmap p = QPixmap::fromImage(slika);
    // Stretching fills the label and gives up the proportions; otherwise the picture keeps its own
    // size and is cut off at the right and bottom.
    if (m_razvuci)
        p = p.scaled(m_image1->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_image1->setPixmap(p);
}

void frmArtSlike::IzaberiSliku()
{
    clsArtikal* a = cArtikal();
    const qint32 id = a ? a->Sifra() : m_sifra;
    const QString naslov =
        QStringLiteral("Izaberite sliku za artikal %1 %2").arg(id).arg(a ? a->NazivArtikla : QString());
    const QString izabrano = MessageService::instance().fileName(
        naslov, predlozenaPutanja(id), QStringLiteral("Slike u JPG formatu (*.jpg)"), false);
    // On an empty answer the path already in the box stays.
    if (!izabrano.isEmpty())
        m_txtPutanja->setText(izabrano);
    PrikaziSliku();
}

void frmArtSlike::Rasiri()
{
    m_image1->clear();
    m_razvuci = !m_razvuci;
    // The file is read again, so switching back from the stretched picture loses no detail.
    PrikaziSliku();
}

void frmArtSlike::Sacuvaj()
{
    if (clsArtikal* a = cArtikal())
        a->setSlika(m_txtPutanja->text());
    PrikaziSliku();
}

void frmArtSlike::resizeEvent(QResizeEvent* event)
{
    // The constructor calls resize before the label exists, but a hidden widget gets its resize
    // event only when shown, so the pointers used below are set by now.
    QDialog::resizeEvent(event);
    m_image1->clear();
    PrikaziSliku();
}

} // namespace vrk::master
