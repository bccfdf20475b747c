#pragma once
// Data-transfer component "VrkPrenos.PrenosPodataka": exchange of articles,
// costings and stock lists with a central office, and receipt of till
// sales packages.

#include "platform/components/Component.h"

namespace vrk::components {

class PrenosPodataka : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString ConnString MEMBER ConnString)
    Q_PROPERTY(QString SqlImeServera MEMBER SqlImeServera)
    Q_PROPERTY(QString FleshDisk MEMBER FleshDisk)
    Q_PROPERTY(QString PrefixPak MEMBER PrefixPak)
    Q_PROPERTY(QString Objekat MEMBER Objekat)
    Q_PROPERTY(int ObjekatSel MEMBER ObjekatSel)
    Q_PROPERTY(bool OvoJeCentrala MEMBER OvoJeCentrala)
    Q_PROPERTY(QString LokalniDir MEMBER LokalniDir)
    Q_PROPERTY(QObject* ProgresBar MEMBER ProgresBar)
public:
    static inline const QString ProgId = QStringLiteral("VrkPrenos.PrenosPodataka");
    using Component::Component;

    QString nijeInstalirano() const override;

    QString ConnString;
    QString SqlImeServera;
    QString FleshDisk;
    QString PrefixPak;
    QString Objekat;
    int ObjekatSel = 0;
    bool OvoJeCentrala = false;
    // Folder of a package fetched by PrimiSaFtp.
    QString LokalniDir;
    // The caller's progress bar, advanced while a package is received (not owned).
    QObject* ProgresBar = nullptr;

    // Receives one till sales package into the working database.
    Q_INVOKABLE virtual bool PrimiProdajuPOS(const QString& paket);
    Q_INVOKABLE virtual bool PrimiSaFtp(bool zastavica, const QString& fajl);
    Q_INVOKABLE virtual bool PosaljiFajlFtp(const QString& fajl);
    Q_INVOKABLE virtual bool PrimiLagerExcel();
    Q_INVOKABLE virtual bool PosaljiKalkulacijeUCentralu(const QString& odBroja, const QString& objekat,
                                                         const QString& doBroja, const QString& datum, bool sve);
    Q_INVOKABLE virtual bool PosaljiKalkulaciju(const QString& odBroja, const QString& objekat,
                                                const QString& doBroja, const QString& datum, bool sve,
                                                bool kreditniRejting);
    Q_INVOKABLE virtual bool PrijemKalkulacija(const QString& objekat, const QString& datum);
    Q_INVOKABLE virtual bool SetujFtp();
    Q_INVOKABLE virtual bool Prijem();
    Q_INVOKABLE virtual bool Slanje();
};

} // namespace vrk::components
