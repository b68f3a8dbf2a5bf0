#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace zuzaz {

class ClientDataSet;
class TDMDados;
namespace db {
class Connection;
}

// The maintenance of the employee row (TDMDados.CDS_Funcionarios): what New fills in, the
// CPF of a new employee, the ordered checks of the save, the offer of the processing
// month's payroll and the delete of an employee without payroll history. The screen
// only places the focus and the tabs where these say.

inline const QString TextoNovoDoCalculo = QStringLiteral("Não é permitido incluir novo a partir da tela de cálculos");
inline const QString TextoCPFCurto = QStringLiteral("Numero do CPF está vazio ou com menos de 11 digitos");
inline const QString TextoCPFJaCadastrado = QStringLiteral("CPF já cadastrado, Deseja gerar outro registro ?");
inline const QString TituloPerguntaCadastro = QStringLiteral("Cadastro");
inline const QString TextoCPFRepetido = QStringLiteral("Nr do CPF não pode ser...: ");
inline const QString TextoPISJaCadastrado = QStringLiteral("PIS já cadastrado para : ");
inline const QString TextoNomeObrigatorio = QStringLiteral("O Nome do funcionário é obrigatório...");
inline const QString TextoInssSemValidade =
    QStringLiteral("Voce informou INSS já descontado, informe Mês e Ano da validade");
inline const QString TextoEmailContraCheque =
    QStringLiteral("Você marcou enviar contra cheque para email informe o email...");
inline const QString TextoConfirmaDados = QStringLiteral("Confirma Dados");
inline const QString TituloCadastroFuncionarios = QStringLiteral("Cadastro de Funcionários");
inline const QString TextoContaInvalida = QStringLiteral("Conta Para crédito Invalida Continua assim Mesmo ??");
inline const QString TituloFolhaDoMes = QStringLiteral("Zuzaz");
inline const QString TextoJaDesligado = QStringLiteral("Funcionário já foi desligado...");
inline const QString TextoComLancamentos = QStringLiteral("Já existe lançamentos impossivel excluir registro");

// A refused step: the message shown, the tab to show (object name, may be empty) and the
// column whose control takes the focus (may be empty).
struct Recusa {
    QString mensagem;
    QString aba;
    QString campo;
};
using Checagem = std::optional<Recusa>;

// --- New -------------------------------------------------------------------------------
// The values a new employee starts with: PAG_AUT from the system parameter "AUT_PAG",
// the city, employer CNPJ, state of birth, municipality of birth and employer name from
// the company row, the company and the code. The row must be inserting.
struct DadosNovoFuncionario {
    QVariant autPag;
    QVariant cidade, cnpj, uf, codIbge, razaoSocial;
    int empresa = 0;
    int codigo = 0;
};
void PreencheNovoFuncionario(ClientDataSet &func, const DadosNovoFuncionario &d);
// Reads those values (the parameter from parSis by PAR_ID, the company from
// TDMDados.CDS_Empresa) and the next code; the row must be inserting.
DadosNovoFuncionario LeDadosNovoFuncionario(TDMDados &dados, ClientDataSet *parSis, int empresa,
                                            ClientDataSet &func);

// --- CPF of a new employee --------------------------------------------------------------
// The message that refuses the CPF typed for a new employee (too short, check digits), or
// empty.
QString ChecaCPFNovo(const QString &cpf);
enum class CPFNovo { Recusado, Livre, Cancelado, OutroVinculo };
// Leaving the CPF of a new employee: the checks above, then a CPF already registered
// asks whether to make a further employment link of the same person; No cancels the
// insertion, Yes fills the row from the person's first row (see CopiaOutroVinculo).
CPFNovo TrataCPFNovo(TDMDados &dados, ClientDataSet &func, const QString &cpf, int empresa, const QDate &hoje);
// Fills a further link from the person's row (columns by name): a new code, the
// person's data copied, the fixed values of a new link.
// The company of the link is the current one, and its state and agency are the person's
// own (a fixed company would put the link where the user does not see it).
void CopiaOutroVinculo(ClientDataSet &func, const std::function<QVariant(const char *)> &origem, int codigo,
                       int empresa, const QDate &hoje);

// --- the checks of the save, each one alone --------------------------------------------
// Eleven equal digits ("00000000000" ... "99999999999").
bool CPFDigitosIguais(const QString &cpf);
Checagem ChecaCPFRepetido(const QString &cpf);
// A public body needs the SIGA job type, function and class, checked in that order.
Checagem ChecaSiga(const QVariant &tipoCargo, const QVariant &tipoSiga, const QVariant &classe);
// The CPF of another person who holds the PIS as an active employee of any company, from
// rows of (CPF) of active employees with that PIS; empty when none. A blank PIS is held by
// nobody.
QString OutroDonoDoPIS(db::Connection &con, const QString &pis, const QString &cpf);
Checagem ChecaPISOutraPessoa(db::Connection &con, const QString &pis, const QString &cpf);
Checagem ChecaNome(const QString &nome);
// The admission is required (a date typed over with letters leaves it empty); a birth date
// may not be after today nor after the admission.
Checagem ChecaDatasFuncionario(const QDate &admissao, const QDate &nascimento, const QDate &hoje);
inline const QString TextoAdmissaoObrigatoria = QStringLiteral("A data de admissão é obrigatória.");
Checagem ChecaInssDescontado(const Currency &inssDescontado, const QString &validade);
// CCHEQUE_EMAIL 0 sends the pay slip by e-mail.
Checagem ChecaEmailContraCheque(const QVariant &chequeEmail, const QString &email);
// Bank 237 with a wrong account digit (the save then asks whether to go on).
bool ContaCreditoInvalida(const QString &banco, const QString &conta, const QString &digito);
// "1" with a union CNPJ, else "2".
QString Sindicalizado(const QString &cnpjSindicato);
// Admission in the processing month "MMYYYY".
bool AdmitidoNoMes(const QDate &admissao, const QString &mesAno);
// "Funcionário não localizado na folha de cálculo do Mês - MM/YYYY Deseja Incluir ?"
QString TextoIncluirNaFolha(const QString &mesAno);

// --- the save ------------------------------------------------------------------------------
struct GravacaoFuncionario {
    TDMDados &dados;
    ClientDataSet &func;
    bool orgaoPublico = false;
    // The configured mandatory fields: true when one is empty (it has shown its messages).
    std::function<bool()> camposObrigatoriosFaltam;
};
// Everything the save does before the post, in order: the checks (the first refusal shows
// its message and stops: false, and *onde says where to put the user; a question answered
// No stops with an empty message), then the columns the save sets itself. Nothing reaches
// the database here; the row stays in edit or insert.
bool PreparaGravacao(const GravacaoFuncionario &g, Recusa *onde);
// After a save: an employee admitted in the processing month and missing from that
// month's payroll (any company) is offered to it; on Yes one FOLMES row is appended
// through TDMDados.CDS_FolMes. True when a row was added.
bool OfereceFolhaDoMes(TDMDados &dados, ClientDataSet &func, const QString &mesAno);

// --- Alter -------------------------------------------------------------------------------
// Reloads TDMDados.CDS_FolGeral with the employee's history in the company; true when he
// has any.
bool ReabreHistorico(TDMDados &dados, int codigo, int empresa);
// A user below level 2 cannot change the admission of an employee with history.
bool AdmissaoBloqueada(bool temHistorico, int nivelUsuario);
// The SEFIP occurrence stays fixed on a second link of the same CPF.
bool OcorrenciaSefipEditavel(const QVariant &seqCpf);

// --- delete --------------------------------------------------------------------------------
// Why the employee cannot be deleted (terminated, CODAFT 1 to 98; payroll history), or
// empty.
QString RecusaExclusao(const QVariant &codAft, bool temHistorico);
// The delete question; on Yes the employee row and his payroll row of the processing
// month go in one transaction, or nothing does. True when the employee was deleted.
bool ExcluiFuncionario(TDMDados &dados, ClientDataSet &func, int empresa, const QString &mesAno);

} // namespace zuzaz
