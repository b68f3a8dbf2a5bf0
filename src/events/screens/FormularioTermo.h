#pragma once

// Pieces shared by the termination documents: numbered boxes (a small caption over the
// value, framed), block headings, the items list of a termination copy and the texts of
// the one termination read by LeFichaRescisao.
#include "events/Rescisao.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>

namespace zuzaz {

class ClientDataSet;
namespace report {
class Band;
class Label;
} // namespace report

namespace termo {

// A framed box at mm with its caption in small print; its value label is named nome.
report::Label *caixa(report::Band *band, const QString &nome, const QRectF &mm, const QString &legenda);
// A shaded heading across the band's width.
void titulo(report::Band *band, const QString &nome, double topo, double largura, const QString &texto);
// Sets the caption of the label of that name (nothing when the band has none).
void poeTexto(report::Band *band, const QString &nome, const QString &texto);

// A text of the termination data: trimmed text, a date as dd/MM/yyyy, money as
// "#,##0.00".
QString texto(const QVariantMap &ficha, const char *coluna);
QString data(const QVariantMap &ficha, const char *coluna);
QString dinheiro(const QVariantMap &ficha, const char *coluna);

// The in-memory items of a copy for the form: TIPORDE, CAMPO (form field), CODRDE,
// DESCRICAO, REFERENCIA, VALOR; earnings first, then deductions, each by code.
void criaItens(ClientDataSet &itens);
void leItens(ClientDataSet &itens, db::Connection &conexao, const ChaveRescisao &chave);

// A dataset of one empty row: the source of a form that prints one page of texts.
void criaLinhaUnica(ClientDataSet &linha);

} // namespace termo
} // namespace zuzaz
