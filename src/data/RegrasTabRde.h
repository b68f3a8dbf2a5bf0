#pragma once

#include <QString>
#include <QVariant>

// Rules of the pay-item catalogue (TABREMDESC) kept free of its screen: the next free
// code, what a save refuses or forces, and the checks of the links made on the screen.
namespace zuzaz {

class ClientDataSet;
namespace db {
class Connection;
}

inline const QString TextoEscolhaTipoCodigo = QStringLiteral("Escolha  tipo de códiogo a cadastrar");
inline const QString TextoFaltaCodigoDsr =
    QStringLiteral("Voce marcou Pg. DSR com o código e não informou este código");
inline const QString TextoCodigoSistema = QStringLiteral("Código de uso exclusivo do sistema");
inline const QString TextoFaixaCodigosCheia = QStringLiteral(
    "Todos os códigos desta faixa já estão cadastrados (151 a 500 proventos, 551 a 999 descontos)");
inline const QString TextoRecalculeFolha =
    QStringLiteral("Houve alteração nos calculos do mês Calcule toda folha novamente...");
inline const QString TextoDsrNaoMarcado = QStringLiteral("Pg. DSR não esta marcado marque antes...");
inline const QString TextoFatorZero = QStringLiteral("Fator não pode ser igual a zero...");
inline const QString TextoSoCodigosFixos = QStringLiteral(
    "Só é permitido incluir na formula códigos lançados como Rem/Desc Fixo, para pelo menos um funcionário");
inline const QString TextoCodigoJaNaFormula = QStringLiteral("Código já incluso na formula");
inline const QString TextoCodigoJaCadastrado = QStringLiteral("Codigo já cadastrado");
inline const QString TextoTiposDivergem = QStringLiteral("Tipo de Codigo selecionado divergem");
inline const QString TextoCodigoJaAssociado = QStringLiteral("Codigo já associado a - ");
inline const QString TextoContaJaCadastrada = QStringLiteral("Conta Já Cadastrada...");
inline const QString TextoContaNaoExclui = QStringLiteral("Código não pode ser excluido...");

// Kind of code asked for by "Próx Cód".
enum class TipoCodigoRde { Remuneracao, Desconto };

// The next code of the kind over every company: the greatest code between "151" and
// "500" (earnings) or "551" and "999" (deductions) plus one, three digits; "151" or
// "551" when there is none; the first free code of the range when its last code is
// taken; empty when every code of the range is taken.
QString ProximoCodigoRde(db::Connection &conexao, TipoCodigoRde tipo);

// Codes reserved to the system for a new item: below "151", or above "500" and below
// "550". Only a level-9 user may create them.
bool CodigoReservadoSistema(const QString &codigo);

// What stops a save of the catalogue row.
enum class RecusaSalvarRde { Nenhuma, FaltaCodigoDsr, CodigoSistema };
RecusaSalvarRde VerificaSalvarRde(const QString &codigo, const QString &rsr, const QString &codRef, bool incluindo,
                                  int nivelUsuario);

// The values a save forces on the row being edited (edit or insert state): overtime
// codes "110" and "125" always in the 13th salary and vacations; COD_REF cleared when
// no DSR is paid; a new item's eSocial rubric code and table; the company.
void AplicaRegrasSalvarRde(ClientDataSet &tabRde, bool incluindo, int empresa);

// True when a hand-entered month item (RDEMES, TIPO 1) of the company uses the code:
// the month must be calculated again.
bool CodigoEmLancamentoManual(db::Connection &conexao, int empresa, const QString &codigo);

// A summed code of a formula: "D" above "500", else "R".
QString TipoCodigoFormula(const QString &codigo);

// A code may be summed in a formula only when some employee has it among the fixed
// items ("101", the salary, always may).
bool CodigoPermitidoNaFormula(db::Connection &conexao, const QString &codigo);

// Our item and another system's code kind must agree: an earning (up to "500") pairs
// only with "P", a deduction only with "D".
bool TipoOutroSistemaCompativel(const QString &nossoCodigo, const QString &tipoRde);

// The filters of the other system's codes: 0 all, 1 paired, 2 not paired.
QString FiltroOutrosSistemas(int opcao);

// The "Não Contabilizar" account ("00000...") cannot be deleted.
bool ContaProtegida(const QString &conta);

// True when the accounting chart already holds the account.
bool ContaExiste(db::Connection &conexao, const QString &conta);

// The description of the company's item already paired with another system's code
// (COD_TERCEIRO); null when none is.
QString ItemAssociadoOutroSistema(db::Connection &conexao, int empresa, const QVariant &codOutro);

// Pairs the current row of another system's codes (RDE_OUTROS) with the current item
// of the catalogue: the row takes our code and description (TIPORDE "0" when empty),
// the item takes the other code in COD_TERCEIRO, and the pair (TABREMDEPARA, found by
// COD_OUT in deParaCds or appended there) takes both descriptions, our code and TIPOLAN
// 1 for a deduction, else 0. Each dataset is posted and applied. Refuses, changing
// nothing, when the code is already paired with an item or the kinds differ.
enum class RecusaAssociacao { Nenhuma, JaAssociado, TiposDivergem };
struct ResultadoAssociacao {
    RecusaAssociacao recusa = RecusaAssociacao::Nenhuma;
    QString itemAssociado;  // description of the item already paired
};
ResultadoAssociacao AssociaOutroSistema(db::Connection &conexao, int empresa, ClientDataSet &outros,
                                        ClientDataSet &tabRde, ClientDataSet &dePara);

// Links the item to a field of the termination form: the item's CODRES, the field's
// CODRDE and every termination right of that field (RESCISOES_DIREITOS) take the link.
void VinculaCampoRescisao(db::Connection &conexao, ClientDataSet &tabRde, ClientDataSet &campos);

// The description of an eSocial incidence code of a kind ("0" INSS, "1" IR, "2" FGTS,
// "3" union contribution); empty for an empty code or one the table lacks.
QString DescricaoIncidencia(db::Connection &conexao, const QString &codigo, const QString &sigla);

// For every item of the dataset that has exactly one rubric of the government tables
// (ES_1010.CODRDE), copies the rubric's code, table, nature, incidences and
// observations into the item, posting and applying each. Returns how many were copied.
int AtualizaRubricasEsocial(db::Connection &conexao, ClientDataSet &tabRde);

} // namespace zuzaz
