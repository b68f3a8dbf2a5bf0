#pragma once

namespace zuzaz {

class DBGrid;

// Keeps a grid at least as wide as its visible columns, its row titles, its vertical scroll
// bar and its frame, following every change of a column's width (the grid widens its
// columns to the values when its list opens): the layout the grid sits in then never cuts
// a column, and a window that grows past the desktop scrolls instead (fitToDesktop).
void mostraColunasInteiras(DBGrid &grade);
// The width that shows every visible column of the grid whole.
int larguraColunasInteiras(const DBGrid &grade);

} // namespace zuzaz
