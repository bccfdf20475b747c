#pragma once
// The dialogs the start-up engines show: the server parameters (frmServer),
// the choice of firm and year (frmKnj) and the database server login
// (frmSQLServersLogin).  The forms live above this library, so the program
// registers them at start (and tests register scripted ones); an engine
// that finds none registered takes the answer of a cancelled dialog.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>
#include <memory>

namespace vrk::app {

// The firm and year chooser as the choice of firm and year uses it.
class FirmYearChooser
{
public:
    virtual ~FirmYearChooser() = default;
    // Shows the firms of the query (values bound to its '?') with the firm
    // code `strKnj` preselected, and returns when the user chose or
    // cancelled.  A choice sets the run's Godina and ImeBaze; a cancel puts
    // back SifraFirme, Godina and ImeBaze as they were.
    virtual void Prikaz(const QString& sqlStr, const QVariantList& params, const QString& strKnj) = 0;

    bool OK = false;
    QString Knjigovodstvo;
    QString KonekcijaGod;
};

// What the database server login hands back.
struct ServerLoginValues
{
    QString server;
    QString baza;
    QString user;
    QString pass;
};

using FirmYearChooserFactory = std::function<std::unique_ptr<FirmYearChooser>()>;
// Shows the server parameters dialog; true when the user stored them.
using ServerDialog = std::function<bool()>;
// Shows the login with the values given and hands the values back; true
// when the last attempt connected.
using ServerLoginDialog = std::function<bool(ServerLoginValues&)>;

void setFirmYearChooserFactory(FirmYearChooserFactory factory);
void setServerDialog(ServerDialog dialog);
void setServerLoginDialog(ServerLoginDialog dialog);

// nullptr when no chooser is registered.
std::unique_ptr<FirmYearChooser> createFirmYearChooser();
bool showServerDialog();
bool showServerLoginDialog(ServerLoginValues& values);

} // namespace vrk::app
