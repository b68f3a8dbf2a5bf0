#pragma once

namespace zuzaz {

// Registers the screens of this subsystem (terminations, 13th salary, month close,
// readjustment of fixed items) in the screen registry under their
// form names; a name already registered is left as it is. The shell calls it at start-up.
void registraTelasEvents();

} // namespace zuzaz
