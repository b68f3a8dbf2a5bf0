#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace zuzaz {

// The RAIS declaration file of a company and base year in the labour ministry's
// fixed-width layout: record 0 (the responsible), record 1 (the establishment), one
// record 2 per declared employee and record 9 (closing), each starting with its
// sequence number and the company's CNPJ. The 2020 layout has 584 positions; the
// 2011 to 2019 layouts 551; the 2010 layout 551 in records 0 and 1 and 550 in
// records 2 and 9. The layout only: no dataset, no widget. Every value is
// checked before the first byte (a value that does not fit its field refuses the
// file, naming the employee and the field); the file is written whole or not at all.

struct EmpresaRAIS {
    QString cnpj, nome, endereco, numero, complemento, bairro, cep, codMun, cidade, uf, fone, email;
    QString cpfResponsavel, nomeResponsavel, enderecoResponsavel, emailResponsavel;
    QDate nascimentoResponsavel;
    QString atividade, natureza;
    int tipoInscricao = 1;  // 2: the establishment's own inscription
    QString tipoRais, porte, simples, cnpjSindicatoFuncionarios, centralizaSindical, cnpjCentralizadora,
        filiadaSindicato, tipoPonto, codIbge;
};

// The employer's union contributions of the year (RAIS_CONTSIND); empty when none.
struct ContribuicoesPatronaisRAIS {
    QString cnpjAssociativa, cnpjSindical, cnpjAssistencial, cnpjConfederativa;
    Currency associativa, sindical, assistencial, confederativa;
};

struct EmpregadoRAIS {
    int codigo = 0;
    QString pis, nome;
    QDate nascimento;
    QString nacionalidade;  // the RAIS code (10 Brasileira ...)
    QString anoChegada, grau, cpf, ctps, serie;
    QDate admissao;
    QString tipoAdmissao;
    Currency salarioContrato;  // ULT_SAL
    int horasSemanais = 0;
    QString cbo;
    int vinculo = 0;
    QString causaDesligamento = QStringLiteral("00");
    QString diaMesDesligamento = QStringLiteral("0000");
    std::array<Currency, 12> meses{};
    Currency adiantamento13, final13;
    QString mesAdiantamento13 = QStringLiteral("00"), mesFinal13 = QStringLiteral("00");
    int raca = 0;
    int tipoDeficiencia = 0;
    bool deficiente = false;  // FUNCIONARIOS.DEFICIENTE "1"
    Currency avisoIndenizado;
    int sexo = 0;  // 1 female
    QString afastamentos;  // up to three: cause (2), start and end day-month (4 + 4)
    int diasAfastamento = 0;
    Currency feriasIndenizadas;
    QString sindicalizado;  // FUNCIONARIOS.SINDICALIZADO as stored ("1" unionised)
    QString cnpjAssociativa;  // the employee's union, when unionised (2020)
    Currency associativa;
    QString cnpjSindicatoRais;  // the RAIS row's CNPJ_SINDICATO (2014 and before)
    QString cnpjSindicato;    // FUNCIONARIOS.CNPJSIND and VALOR_SINDICATO (2015-2019)
    Currency valorSindicato;
    QString cnpjConfederativa;
    Currency confederativa;
    Currency contribuicaoMarco;  // pay item 504 of March of the base year (2010)
    std::array<int, 12> horasExtras{};
    QString gravida, parcial, teletrabalho, intermitente;  // one character each, as stored
};

struct DeclaracaoRAIS {
    int anoLayout = 2020;  // the base year that chooses the layout
    QString anoBase;       // the year written in record 1
    bool retificadora = false;
    QString dataBase = QStringLiteral("0");
    QDate geradoEm;
    EmpresaRAIS empresa;
    ContribuicoesPatronaisRAIS patronais;
    std::vector<EmpregadoRAIS> empregados;
};

class ArquivoRAIS {
public:
    explicit ArquivoRAIS(DeclaracaoRAIS declaracao);

    // The layouts written: 2010 to 2020.
    static bool leiauteDisponivel(int ano);
    // The width of the layout's records (record 0); the 2010 records 2 and 9 have one
    // position less.
    int largura() const;
    int largura(int tipoRegistro) const;

    // "RAIS" + the year + ".DEC".
    static QString nomeArquivo(const QString &ano);

    // The three leaves of the block (30 characters): each the cause, the start and
    // the end day-month; "0" fill after them.
    static QString blocoAfastamentos(const QStringList &afastamentos);

    // The records, or an empty list with the first fault in *falha.
    QStringList registros(QString *falha) const;

    bool grava(const QString &caminho, QString *erro) const;

private:
    DeclaracaoRAIS m_d;
};

} // namespace zuzaz
