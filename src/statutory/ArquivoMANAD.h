#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

// The payroll part of the MANAD file (the digital payroll file the tax and
// social-security inspection asks for) of one month, or of the 13th salary of a year:
// registers separated by "|", blocks 0, I (empty), K (workers, sectors, pay items,
// payroll headers and items), L (empty) and 9 (the register counts). The layout only:
// no dataset, no widget. Every input is checked before the first byte is written; a
// file is written whole or not at all.

struct EmpresaMANAD {
    QString nome;
    QString cnpj;  // as stored
    QString uf;
    QString codIbge;
    QString inscricaoMunicipal;  // INSCMUN
    QString suframa;
};

// The accountant responsible for the file (CONTADOR, register 0050).
struct ContadorMANAD {
    QString nome, cnpj, cpf, crc;
    QDate inicio, final;
    QString endereco, numero, complemento, bairro, cep, uf, caixaPostal, fone, email;
};

// The software house responsible for the file (ORMEDA, register 0100).
struct TecnicoMANAD {
    QString razaoSocial, cargo;
    QDate inicio, final;
    QString cnpj, cpf, fone, fax, email;
};

// A pay item of the worker's month, summed per code.
struct ItemMANAD {
    QString codigo;
    Currency valor;
};

struct TrabalhadorMANAD {
    int codigo = 0;
    QString nome, cpf, pis;
    QString categoria;  // CODCAT, written Z(2)
    QDate admissao, nascimento, desligamento;
    int codAft = 0;
    QString vinculo;    // VIN_MANAD
    QString tipoAto;    // TIPATO_MANAD
    qint64 numeroAto = 0;  // NUMATO_MANAD
    QDate dataAto;      // DATATO_MANAD
    QString setor;      // the worker's sector
    QString mesAno;     // the payroll month "MMYYYY" ("13YYYY" for the 13th salary)
    QString cbo, ocorrencia, nomeCargo;  // CODCBO, CODOCO, NOMECARGO
    int dependentesIr = 0, dependentesSf = 0;
    std::vector<ItemMANAD> itens;  // by code
};

struct SetorMANAD {
    QString codigo, nome;
};

struct RubricaMANAD {
    QString codigo, descricao;
};

struct ConteudoMANAD {
    int mes = 0;  // 1 to 12; 13 for the 13th salary of the year
    int ano = 0;
    int versao = 0;       // position in the version list: 0 "1.0.0.0", 1 "1.0.0.1", 2 "1.0.0.2"
    QString finalidade;   // "61", "62" or "90"
    EmpresaMANAD empresa;
    ContadorMANAD contador;
    TecnicoMANAD tecnico;
    std::vector<TrabalhadorMANAD> trabalhadores;  // by employee number
    std::vector<SetorMANAD> setores;
    std::vector<RubricaMANAD> rubricas;  // by code
};

// A written line that leads back to its worker: the validating program reports line
// numbers. Sector and pay-item lines carry worker 0 and the table's name.
struct LinhaMANAD {
    int linha = 0;
    int matfun = 0;
    QString nome;
    QString bloco;  // K050, K100, K150, K250, K300
};

// The classification of a summed pay item: its nature ("P" earning, "D" deduction) and
// its income-tax and social-security indicators.
struct ClasseItemMANAD {
    QString natureza, indicadorIr, indicadorInss;
};

class ArquivoMANAD {
public:
    explicit ArquivoMANAD(ConteudoMANAD conteudo);

    // "FL_CNPJ_" + the period code (month, or 13) + the year + ".TXT".
    static QString nomeArquivo(int mes, int ano);

    // The item's classification; decimo applies the 13th-salary indicators of the
    // item register (the payroll headers' bases never use them).
    static ClasseItemMANAD classifica(const QString &codigo, bool decimo);
    // The income-tax and social-security bases of the worker's payroll header.
    static Currency baseIr(const TrabalhadorMANAD &t);
    static Currency baseInss(const TrabalhadorMANAD &t);

    // The first fault of the inputs, as the message the user reads ("" when the file
    // can be written).
    QString valida() const;

    // Every line, in file order (inputs assumed valid), and the log of the worker,
    // sector and pay-item lines.
    QStringList registros(std::vector<LinhaMANAD> *log = nullptr) const;

    // Validates and writes the file (Windows-1252, CR LF), replacing an existing one.
    // On a fault nothing is written and the message is in erro.
    bool grava(const QString &caminho, QString *erro, std::vector<LinhaMANAD> *log = nullptr) const;

    QString dataInicial() const;
    QString dataFinal() const;

private:
    bool decimo() const { return m_c.mes == 13; }
    QString dataPagamento(const QString &mesAno) const;

    ConteudoMANAD m_c;
};

} // namespace zuzaz
