#pragma once
// The keys of rights that menus and forms ask for, offered in the user
// administration.  Forms that compute a key from a document type may ask
// others; the administration lets those be typed in.

#include <QtCore/QStringList>

namespace vrk::security {

QStringList knownRightKeys();

} // namespace vrk::security
