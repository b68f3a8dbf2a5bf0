#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace zuzaz {

// The monthly SEFIP return file "SEFIP.RE" (GFIP import layout): record 00 (the
// file's header and the party responsible for it), 10 (the company), 20 (one per
// establishment, establishment mode only), 30 (one per worker) with its 32
// (movements: a leave, a termination) and 90 (trailer); 360 positions each, the
// last one "*", CR LF after every line, Windows-1252. The layout and the value
// rules only: no dataset, no widget. Every input is checked before the first
// byte; a file is written whole or not at all.

// The company row (EMPRESA).
struct EmpresaSEFIP {
    int tipoInscricao = 1;  // TIPOINSC
    QString cnpj;
    QString nome;
    QString responsavel;    // RESPON, the contact person
    QString endereco, numero, bairro, cep, cidade, uf, fone, email;
    QString cnae;           // ATIVIDADE
    Currency aliquotaRat;   // ALQRAT, a percentage (2.00 for 2 %)
    int simples = 0;
    QString fpas;           // CODFPAS
    QString outrasEntidades;  // CODTERCINSS
    QString pagamentoGps;   // CODPAGGPS
    QString recolhimento;   // CODRECSEFIP
    Currency isencaoFpas;   // ISENCAOFPAS, a percentage; zero when none
};

// The party responsible for the return (SEFIP_RESPON, first row).
struct ResponsavelSEFIP {
    QString cnpj, nome, contato, endereco, bairro, cep, cidade, uf, fone, email;
};

// An establishment or service taker of the company (SEFIP_CADCEI).
struct EstabelecimentoSEFIP {
    int codigo = 0;
    QString tipoInscricao;  // TIPO_INSC
    QString inscricao;
    QString nome, endereco, bairro, cep, cidade, uf, gps;
    QString status;         // "S" active
};

// The worker's termination of the competence (RESCISOES with its occurrence).
struct RescisaoSEFIP {
    QDate saida;
    int codaft = 0;
    int status = 0;       // 1 released
    int recFgts = 1;      // 0: the termination's FGTS goes through the GRRF
    QString movimento;    // TABOCO.CODSEFIP of the termination's code
};

// One SEFIP row of the competence (table SEFIP) with what the file reads beside it.
struct TrabalhadorSEFIP {
    int codigo = 0;  // worker number; 0 for a self-employed provider
    QString pis;     // NUMPIS
    QString nome;
    QDate admissao;
    QString categoria;  // CODCAT
    QString ctps, serie;
    QDate dataFgts;
    QDate nascimento;
    QString cbo;        // CBOSEFIP
    QString ocorrencia; // CODOCO
    int codaft = 0;     // leave or termination code
    QString movimento;  // TABOCO.CODSEFIP of codaft
    QDate deslig;       // start of the leave or termination date
    int estabelecimento = 0;  // COD_CEI
    QString recolhe;    // REC_FGTS "Sim"/"Não"
    Currency basFgtsFol, basFgtsRes, basInssFol, decimoFol, decimoRes, adiantamentoDecimo, inssFol, inssOutros;
    Currency salarioFamilia, salarioMaternidade;
    std::optional<RescisaoSEFIP> rescisao;
};

// The amounts of a worker's record 30.
struct ValoresSEFIP {
    Currency remuneracao;      // pay without the 13th salary
    Currency decimo;           // 13th-salary pay
    Currency baseDecimo;       // 13th-salary base of the movement competence
    Currency basePrevidencia;  // social-security base (leaves by accident and maternity)
    Currency descontado;       // employee contribution withheld (other employers)
};

struct DadosSEFIP {
    int mes = 0;  // 1 to 12, 13 for the 13th-salary competence
    int ano = 0;
    // The characters written for the three indicators of the header; empty when the
    // list had no entry chosen.
    std::optional<QString> indicadorFgts;
    QString modalidade = QStringLiteral(" ");
    std::optional<QString> indicadorPrevidencia;
    EmpresaSEFIP empresa;
    std::optional<ResponsavelSEFIP> responsavel;
    std::vector<EstabelecimentoSEFIP> estabelecimentos;  // the company's; none: company mode
    std::vector<TrabalhadorSEFIP> trabalhadores;
};

// The entries of the screen's three lists, caption and the character written.
const std::vector<std::pair<QString, QString>> &OpcoesIndicadorFgtsSEFIP();
const std::vector<std::pair<QString, QString>> &OpcoesModalidadeSEFIP();
const std::vector<std::pair<QString, QString>> &OpcoesIndicadorPrevidenciaSEFIP();

// Competence YYYYMM of the file ("202613" for the 13th salary of 2026).
QString CompetenciaSEFIP(int mes, int ano);

// The amounts of a worker for the competence month, in company mode or in
// establishment mode.
ValoresSEFIP ValoresTrabalhadorSEFIP(const TrabalhadorSEFIP &t, int mes, bool modoEstabelecimento);

// True when the worker enters the company-mode file (REC_FGTS "Sim"; for the 13th
// salary not category "11").
bool EntraNoRecolhimentoSEFIP(const TrabalhadorSEFIP &t, int mes);

class ArquivoSEFIP {
public:
    explicit ArquivoSEFIP(DadosSEFIP dados);

    static QString nomeArquivo() { return QStringLiteral("SEFIP.RE"); }

    bool modoEstabelecimento() const { return !m_dados.estabelecimentos.empty(); }

    // The first fault of the inputs as the user reads it, naming the worker and the
    // field ("" when the file can be written).
    QString valida() const;

    // Every line in file order; empty with the fault in *falha when an input does
    // not fit.
    QStringList registros(QString *falha = nullptr) const;

    // Validates and writes the file (Windows-1252, CR LF), replacing an existing
    // one. On a fault nothing is written and the message is in erro.
    bool grava(const QString &caminho, QString *erro) const;

private:
    QString registro00(QString *falha) const;
    QString registro10(QString *falha) const;
    QString registro20(const EstabelecimentoSEFIP &e, QString *falha) const;
    QString registro30(const TrabalhadorSEFIP &t, const EstabelecimentoSEFIP *estab, QString *falha) const;
    QStringList registros32(const TrabalhadorSEFIP &t, QString *falha) const;
    QString registro90(QString *falha) const;
    const EstabelecimentoSEFIP *tomador(const TrabalhadorSEFIP &t) const;

    DadosSEFIP m_dados;
};

// "Gerar": the indicators must be chosen ("Marque os Indicadores de Rec. e GPS"),
// the folder is created when missing, the file folder + "/SEFIP.RE" written and the
// user told where ("Arquivo gerado em..: " + the file written, as this machine names
// it). On a fault shows its message and writes nothing.
bool GravaArquivoSEFIP(const DadosSEFIP &dados, const QString &pasta);

} // namespace zuzaz
