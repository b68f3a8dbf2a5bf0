#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace zuzaz {

// The rules of the employee record screen, without widgets: which tab may be shown,
// what the groups and labels show for the current employee, and the checks and aids
// that run when the user leaves or types in a field.

// --- tabs ----------------------------------------------------------------------------------
// The object names of the record's tabs, in their order.
inline const QString AbaIdentificacao = QStringLiteral("IDENT");
inline const QString AbaDadosFuncionais = QStringLiteral("DADOS");
inline const QString AbaFixos = QStringLiteral("FIXOS");
inline const QString AbaDocumentos = QStringLiteral("DOCTO");
inline const QString AbaOcorrencias = QStringLiteral("OCORE");
inline const QString AbaFerias = QStringLiteral("FERIAS");
inline const QString AbaFinanceira = QStringLiteral("ANUAL");
inline const QString AbaFormularios = QStringLiteral("FORMULARIO");
inline const QString AbaOrgaoPublico = QStringLiteral("TCM");
inline const QString AbaDocumentoPdf = QStringLiteral("DOCPDF");
inline const QString AbaContratos = QStringLiteral("CONTR");

inline const QString TextoNaoOrgaoPublico = QStringLiteral("Seu sistema não está configurado como orgão público...");
inline const QString TextoModuloBloqueado = QStringLiteral("Modulo bloqueado para ajustes...");
inline const QString TextoIncluindoAbaBloqueada = QStringLiteral(
    "Voce está incluindo um registro, o acesso a esta aba está bloqueado salve-o antes...");

// The message that refuses a tab (the screen then goes back to "Identificação"), or
// empty when the tab may be shown. In order: the public-body tab of a company that is
// not one, the templates tab (never usable), and while a new employee is inserted any
// tab but "Identificação", "Dados Funcionais" and "Doc e Dependentes".
QString RecusaAba(const QString &aba, bool orgaoPublico, bool inserindo);
// A sub-tab of "Ocorrências" while a new employee is inserted: always refused.
QString RecusaSubAbaOcorrencias(bool inserindo);

// EMPRESA.ORGAO_PUB: 0 is a public body, anything else (1, null) is not.
bool EhOrgaoPublico(const QVariant &orgaoPub);

// --- per employee ----------------------------------------------------------------------------
// The group "INSS Já Descontado" shows for a SEFIP occurrence above "04" (text order).
bool MostraInssJaDescontado(const QString &codOco);
// A terminated employee (CODAFT 1 to 98) seen by a user below level 2 gets no
// maintenance groups on the tabs.
bool EscondeManutencaoDesligado(const QVariant &codAft, int nivelUsuario);
// "Cadastro de Funcionários - " + name.
QString TituloCadastro(const QString &nome);
// "Funcionário Selecionado.: " + code + "-" + name.
QString TituloSelecionado(int codigo, const QString &nome);
// The caption of the eSocial complement: "Dados Complementares eSocial - " + code in five
// digits + " - " + name.
QString TituloEsocial(int codigo, const QString &nome);
// The count under the grid: six digits (five after a filter) + " Funcionários".
QString RotuloContagem(int quantidade, int digitos = 6);
// "001 - SECRETARIA DE ADMINISTRACAO": the sector's first three characters and the
// secretariat's name; empty for an empty sector.
QString SecretariaDoSetor(const QString &setor);
QString RotuloSecretaria(const QString &setor, const QString &nomeSecretaria);
// The situation beside the count: "Desligado: 2 - RESCISÃO SEM JUSTA CAUSA" for a
// termination (1 to 99), "Afastado: 115 - LICENÇA MATERNIDADE" for a leave or vacation
// (above 100), the bare code when the occurrence table does not know it; empty for an
// active employee (0).
QString RotuloSituacao(int codigo, const QString &descricao);
// An amount as "##,#00.00": thousands with ".", decimals with ",", at least two integer
// digits (12 -> "12,00", 5 -> "05,00", 1234.5 -> "1.234,50").
QString FormataValorNivel(const Currency &valor);
// The caption of a level item: "3 - 1.234,50".
QString LegendaNivel(int nivel, const Currency &salario);
// The street type shown beside the street: the first 20 characters of its description.
QString TipoLogradouroCurto(const QString &descricao);
// The title of the web postal-code search.
QString TituloBuscaCep(const QString &tipoLogradouro, const QString &endereco, const QString &numero,
                       const QString &bairro, const QString &cidade, const QString &uf);
// The current job on the occurrences tab: job + "-" + its name (empty when the job is not
// in the table).
QString RotuloCargoAtual(const QString &funcao, const std::optional<QString> &nomeCargo);

// --- the processing month ------------------------------------------------------------------
// The first and last day of the month "MMYYYY" as "dd/mm/yyyy"; empty for a bad month.
QString PrimeiroDiaMes(const QString &mesAno);
QString UltimoDiaMes(const QString &mesAno);
// "Inf. Para o Mês..: MM/YYYY".
QString TituloInfMes(const QString &mesAno);

// --- states ----------------------------------------------------------------------------------
// The 27 items of the state list, Acre to Tocantins: the two letters, two blanks and
// the name padded with blanks.
QStringList ItensUF();
// What the two-character column keeps of an item: its two letters.
QString UFDoItem(const QString &item);
// The item of a stored state ("" for an unknown one).
QString ItemDaUF(const QString &uf);

// --- field aids --------------------------------------------------------------------------
// Only the digits "0" to "9" reach the RG, CPF and PIS edits.
bool TeclaNumericaAceita(const QString &textoTecla);
// The FGTS option date follows the admission of a new employee admitted after
// 05/10/1988.
bool OpcaoFgtsPelaAdmissao(const QDate &admissao);
// The next length-of-service increase proposed for a new employee: the day and month of
// the admission in the year 2016 (an invalid date gives none).
std::optional<QDate> ProximoReajustePelaAdmissao(const QDate &admissao);

inline const QString TextoPISTamanho =
    QStringLiteral("Número do PIS/PASEP deve conter 11 digitos. Para sair do campo apague os números");
inline const QString TextoPISErrado = QStringLiteral("Numero do PIS esta errado corrija");
inline const QString TextoCPFInvalidoFunc = QStringLiteral("O CPF informado é invalido");
// Leaving the PIS edit: empty when it passes (an empty text, or a row not being edited),
// else the message (the focus stays in the edit).
QString ChecaSaidaPIS(const QString &pis, bool editando);
// Leaving the CPF edit of "Doc e Dependentes": the message when the check digits are
// wrong, else empty.
QString ChecaSaidaCPF(const QString &cpf);

inline const QString TextoSigaTipo = QStringLiteral("Obrigatório preenchimento do campo tipo para o SIGA");
inline const QString TextoSigaFuncao = QStringLiteral("Obrigatório preenchimento do campo Função para o SIGA");
inline const QString TextoSigaClasse = QStringLiteral("Obrigatório preenchimento do campo classe para o SIGA");
// A SIGA number (job type, function) that is null or 0 is missing.
bool SigaNumeroFalta(const QVariant &valor);
// A SIGA class that is null or blank is missing.
bool SigaClasseFalta(const QVariant &valor);

// The secretariat whose SIGA functions and classes the public-body tab lists: the
// sector's first three characters, or "999" when that secretariat has none.
inline const QString SecretariaSigaPadrao = QStringLiteral("999");

// The salary type that takes its salary from a table of periods.
inline constexpr int TipoSalarioVariavel = 7;
inline const QString TextoCargosSalarioVariavel =
    QStringLiteral("Para tipo de salário varíavel não é peermitido acessar tab cargos");

} // namespace zuzaz
