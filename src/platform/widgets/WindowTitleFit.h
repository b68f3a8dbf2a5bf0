#pragma once

class QWidget;

namespace zuzaz {

// Widens a window narrower than its title to the title's width plus the frame's icon and
// buttons (never wider than the desktop), so the window manager shows the whole title.
// Registered screens get it on their first show, dialogs when the prompter shows them.
void fitTitle(QWidget *window);

} // namespace zuzaz
