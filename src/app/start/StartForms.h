#pragma once
// Registers the start-up dialogs (server parameters, choice of firm and
// year, database server login) with the engines that show them.

namespace vrk::app {

void registerStartForms();

} // namespace vrk::app
