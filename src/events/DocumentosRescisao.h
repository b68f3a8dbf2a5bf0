#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The computed texts of the termination documents (the termination form, the
// unemployment-insurance request, the notice letters): plain rules the report forms print.
namespace zuzaz {

struct ChaveRescisao;
namespace db {
class Connection;
}

// The termination form's title and its left position (mm): a termination in state 2
// prints the copy number + " - TERMO DE ADIANTAMENTO RESCISÃO CONTRATO DE TRABALHO"
// (left 30); copy 2 in state 1 "TERMO DE RESCISÃO COMPLEMENTAR DO CONTRATO DE TRABALHO"
// (left 60); any other "TERMO DE RESCISÃO DO CONTRATO DE TRABALHO".
struct TituloTermo {
    QString texto;
    double esquerda = 0;
};
TituloTermo TituloTermoRescisao(int status, int via);

// Item group heading: "V E N C I M E N T O S" (TIPORDE 0), "D E S C O N T O S" (1).
QString CabecalhoGrupoItens(int tipoRde);

// An item's text: the form field's description, or the catalogue's when the code has
// none, followed by "(" remark ")" when there is a remark.
QString TextoItemTermo(const QString &descricaoCampo, const QString &descricaoCatalogo, const QString &observacao);

// An item's reference: the whole quantity with two digits, then the field's payment
// kind when there is one ("30" + "d" → "30d").
QString ReferenciaItemTermo(const Currency &quant, const QString &tipoPag);

// Each of the first 60 characters followed by three blanks, padded to 60 cells.
QString EspacaTexto(const QString &texto);

// The forms' boxes as a clerk reads them: a CNPJ "12.345.678/0001-90" (a CEI or anything
// not of 14 digits as stored), a CEP "44001-000" (as stored unless 8 digits), an address
// with its number ("RUA A, 120"; the number left out when empty).
QString CnpjFormatado(const QString &cnpj);
QString CepFormatado(const QString &cep);
QString EnderecoComNumero(const QString &endereco, const QString &numero);

// The unemployment-insurance request's month boxes: the third, second and first month
// before the exit month, two digits, counted back across December.
QStringList MesesSeguroDesemprego(const QDate &saida);
// Hours box: JORNADA, or above 24 JORNADA / 5 rounded (monthly hours as weekly ones).
int JornadaSeguroDesemprego(int jornada);
// A remuneration with the mask "000000.00".
QString ValorSeguroDesemprego(const Currency &valor);
// "1" when the notice date is on or after the exit date (indemnified), else "2".
QString AvisoSeguroDesemprego(const QDate &aviso, const QDate &saida);

// The reduction sentence of the employer's worked notice.
QString FraseReducaoAviso(const QString &reducao, int diasAntes);

// Everything the per-termination documents print of one termination copy, read in one
// query of the company: the header's columns by their names, the employee's under
// F_ (F_NOME, F_PIS, F_ENDERECO ...), the company's under E_ (E_CNPJ, E_NOME ...), the
// cause (CAUSA, CODSAQUE, IMP_AVISO), TIPOCONTRATO, CATEGORIA, SINDICATO and the job's
// CBO (CODCBO, DESCBO). Empty when the termination is not found.
QVariantMap LeFichaRescisao(db::Connection &conexao, const ChaveRescisao &chave);

// The employee's latest notice in the company with what the notice letters print: the
// notice's columns (DATA_AVISO, DATA_SAIDA, DIAS_AVISO, DIAS_ANTES, REDUCAO ...), the
// employee's under F_ (F_NOME, F_CTPS, F_SERIE, F_ADMISSAO), the job's NOMECARGO and
// the company's under E_. Empty when he has no notice.
QVariantMap LeFichaAviso(db::Connection &conexao, int empresa, int matFun);

// Before the earlier layout prints: every item of the copy gets the form field (CODRES)
// of its code in RESCISOES_CAMPOS, in one transaction (an item whose code has no field
// keeps the one it has).
void AtualizaCamposItensRescisao(db::Connection &conexao, const ChaveRescisao &chave);

} // namespace zuzaz
