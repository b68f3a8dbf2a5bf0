#pragma once

namespace zuzaz {

// Registers the screens of this subsystem (the maintenance tools: the help manual, the help desk, the birthday list, the sector comparison and the scanned payroll sheets, the help desk) in the screen registry under their
// form names; a name already registered is left as it is. The shell calls it at start-up.
void registraTelasTools();

} // namespace zuzaz
