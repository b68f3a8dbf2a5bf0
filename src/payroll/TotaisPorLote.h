#pragma once

#include <memory>

namespace zuzaz {
namespace db {
struct Agrupamento;
}

// The month header's totals follow its items (the items' trigger): an employee's item
// writes sent together recompute his header once, at the end of their run, not once per
// item. For db::AdiaEscritas.
std::shared_ptr<const db::Agrupamento> totaisDoCabecalhoPorLote();

// The same for the payroll history: the history header's totals follow its items
// (RDEGERAL), recomputed once at the end of a run of them sent together.
std::shared_ptr<const db::Agrupamento> totaisDoHistoricoPorLote();

} // namespace zuzaz
