#pragma once

// Re-registration: the reduced employee record a re-registering employee confirms (his
// personal, document and address data) and the new employee it may register.
#include <QString>

namespace zuzaz {

class ClientDataSet;
namespace db { class Connection; }

// What the CPF typed for a new employee gives.
enum class SituacaoCpf { Aceito, Curto, Invalido, JaCadastrado };
struct ChecagemCpf {
    SituacaoCpf situacao = SituacaoCpf::Aceito;
    QString mensagem;  // empty when accepted
};
// Empty: nothing to check. Fewer than 11 digits: "Numero do CPF está vazio ou com menos de 11
// digitos"; wrong check digits: "O CPF informado é invalido"; the CPF of an employee of any
// company: "CPF já cadastrado". The dots and dash of a typed mask are not digits.
ChecagemCpf ChecaCpfRecadastro(db::Connection &conexao, const QString &cpf);

// A new employee's defaults on the row being inserted: CODIGO, EMP, RAIS_VINC 31, SIGA_CLASSE
// "9", TIPO_SIGA 99, TIPO_CARGO 3.
void PadroesNovoRecadastro(ClientDataSet &funcionarios, int codigo, int empresa);

// The declaration of non-accumulation of public posts: its first paragraph with the
// employee's data over its blanks (an empty value keeps its blank), the two that follow, and
// the employer's address line of its footer.
struct DadosDeclaracaoRecadastro {
    QString nome, rg, cpf, endereco, numero, bairro, cep;
    qint64 codigo = 0;
};
QString ParagrafoIdentificacaoRecadastro(const DadosDeclaracaoRecadastro &d);
QString ParagrafoProventosRecadastro();
QString ParagrafoFalsidadeRecadastro();
QString EnderecoEmpregadorRecadastro(const QString &endereco, const QString &numero, const QString &bairro,
                                     const QString &cep, const QString &cidade, const QString &uf, const QString &fone);

} // namespace zuzaz
