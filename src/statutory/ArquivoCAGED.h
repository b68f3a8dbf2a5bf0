#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

// The monthly CAGED declaration file in the 2009 layout ("L2009"): record A (the
// declarant), record B (the establishment), one record C per selected movement and
// the company's stored closing line, 240 characters each, CR LF after every line.
// The layout only: no dataset, no widget. Every input is checked before the first
// byte is written; a file is written whole or not at all.

// The company row (EMPRESA).
struct EmpresaCAGED {
    QString cnpj;
    QString razaoSocial;  // RSOCIAL
    QString endereco, numero, bairro, cep, uf, fone;
    QString atividade;  // CNAE
    QString email;      // EMAIL_RESPONSAVEL
    QString porte;      // PORTE_CAGED, one digit
    QString registroZ;  // REGZ_CAGED, the closing line stored whole
};

// One admission or dismissal of the month's movement list.
struct MovimentoCAGED {
    int codigo = 0;
    QString nome;
    QString pis;
    int sexo = 0;
    QDate nascimento;
    QString grau;
    Currency salario;
    QDate admissao;
    QDate desligamento;
    QString cagedOcorrencia;  // the CAGED code of the current occurrence (dismissals)
    QString cagedAdmissao;    // the CAGED code of the admission type
    QString ctps, serie, ufCtps;
    QString raca;  // the registry's code (1 Branca ... 6 Não informada), written in the CAGED table
    QString cbo;  // CODCBO of the worker's job
    QString cpf;
    QString cep;
    bool selecionado = true;  // IMPRIM "0"
};

// The movement type a record C declares: the occurrence's CAGED code for a dismissal,
// the admission type's code for an admission.
QString TipoMovimentoCAGED(const MovimentoCAGED &m);

struct DadosCAGED {
    int mes = 0;
    int ano = 0;
    EmpresaCAGED empresa;
    QString primeiroDia;  // employees on the first day, as typed on the screen
    std::vector<MovimentoCAGED> movimentos;
};

class ArquivoCAGED {
public:
    explicit ArquivoCAGED(DadosCAGED dados);

    // The file name for the month: "CAGED" + year + two-digit month + ".TXT".
    static QString nomeArquivo(int mes, int ano);

    // The first fault of the inputs, as the message the user reads ("" when the file
    // can be written): a value that does not fit its field, a missing date or code, a
    // blank name, PIS, CPF or CBO, a CPF without its 11 digits, race or schooling
    // outside their tables, a movement dated outside the month declared.
    QString valida() const;

    // Every line, in file order (inputs assumed valid).
    QStringList registros() const;

    // Validates and writes the file (Windows-1252, CR LF), replacing an existing one.
    // On a fault nothing is written and the message is in erro.
    bool grava(const QString &caminho, QString *erro) const;

    QString registroA(int movimentos) const;
    QString registroB() const;
    QString registroC(const MovimentoCAGED &m, int sequencia) const;

    // The movements written, in list order.
    std::vector<MovimentoCAGED> selecionados() const;

private:
    DadosCAGED m_dados;
};

// "Gravar": creates the folder when missing, writes folder + "/" + nomeArquivo and
// says where ("Arquivo gerado em..: " + the file's full name as this machine writes
// it); on a fault shows its message and writes nothing.
bool GravaArquivoCAGED(const DadosCAGED &dados, const QString &pasta);

} // namespace zuzaz
