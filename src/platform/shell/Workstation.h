#pragma once
// Who and where the program runs: the computer's name and the login name of
// the user, with the placeholders the rest of the program expects when the
// system does not tell ("x" and "_").

#include <QtCore/QString>

namespace vrk::shell {

QString computerName();
QString userName();

} // namespace vrk::shell
