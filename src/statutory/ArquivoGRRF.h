#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuzaz {

// The FGTS termination guide file "GRRF.RE" in the GRRF import layout: records 00
// (header), 10 (company), 40 (one per dismissed worker, in order of PIS, admission and
// category) and 90 (trailer); 360 positions each, the last one "*", CR LF after every
// line, Windows-1252. The layout only: no dataset, no widget. Every input is checked
// before the first byte; a refused file writes nothing.

// The company row (EMPRESA).
struct EmpresaGRRF {
    int tipoInscricao = 1;  // TIPOINSC
    QString cnpj;
    QString razaoSocial;    // RSOCIAL
    QString responsavel;    // RESPON, the contact person
    QString endereco, numero, bairro, cep, cidade, uf, fone;
    QString email;          // EMAIL_RESPONSAVEL
    QString atividade;      // CNAE
    int simples = 0;
    QString fpas;           // CODFPAS
};

// A dismissed worker of the list: the registry row, the job, the termination and the
// sum of its notice-pay items (code "001").
struct RescindidoGRRF {
    int codigo = 0;
    QString nome;
    QString pis;
    QString cpf;
    QDate admissao;
    QString categoria;  // CODCAT
    QString ctps, serie, ufCtps;
    int sexo = 0;       // 1 female
    QString grau;
    QDate nascimento;
    int jornada = 220;  // JORNADA, monthly hours
    QDate dataFgts;     // FGTS option date
    QString cbo;        // CODCBO of the job
    QString endereco, numero, complemento, cep, uf, fone;  // the worker's address
    QString mae;
    std::optional<int> horasSemanais;  // JORSEMANAL of the worker's schedule; none: no schedule row

    // The termination (RESCISOES) with the occurrence's codes (TABOCO).
    QDate saida;
    QDate aviso;        // notice start
    QDate dataGrrf;     // DATA_GRRF
    QDate homologacao;  // DT_HOMOLOG
    Currency dissidio;  // VL_DISSIDIO
    Currency remAnterior, remPenultimo, remAtual;  // REM_ANT, REM_PENULTIMO, REM_ATUAL
    int mesesTrabalhados = 0;  // MESES_TRAB
    Currency percentualPensao; // PERC_FGTS_PENSAO
    Currency valorPensao;      // VL_PENSAO
    Currency saldoRescisao;    // SALDO_RESCISAO
    QString movimento;  // TABOCO.CODSEFIP
    QString saque;      // TABOCO.CODSAQUE
    // Sum of the termination's items of code "001"; none when it has no such item.
    std::optional<Currency> avisoIndenizado;
};

struct DadosGRRF {
    EmpresaGRRF empresa;
    QDate recolhimento;  // collection date picked on the screen
    std::vector<RescindidoGRRF> trabalhadores;
};

// Who a fault is about: the name, else "Funcionário N".
QString QuemRescindido(const RescindidoGRRF &t);

// Keeps in *falha (when still empty) quem + " - " + texto.
void FalhaRescindido(QString *falha, const QString &quem, const QString &texto);

// A number the files cannot do without: present, its 11 (PIS, CPF) or 14 (CNPJ, another
// kind of inscription) digits once its punctuation is removed, and the check digits of a
// CNPJ, PIS or CPF; otherwise the fault in *falha.
enum class NumeroRescindido { CNPJ, OutraInscricao, PIS, CPF };
void ExigeNumeroRescindido(QString *falha, const QString &quem, NumeroRescindido tipo, const QString &digitado);

// The worker's schooling and job in the tables of the GRRF and of the unemployment-
// insurance request: schooling from 01 (illiterate) to 11 (doctorate), and a CBO with
// digits of its own (never "0000"); otherwise the fault in *falha.
void ExigeGrauECBORescindido(QString *falha, const QString &quem, const RescindidoGRRF &t);

class ArquivoGRRF {
public:
    static constexpr int Largura = 360;
    static QString nomeArquivo() { return QStringLiteral("GRRF.RE"); }

    explicit ArquivoGRRF(DadosGRRF dados);

    // Every line in file order, or an empty list with the first fault in *falha
    // ("Empresa - CNPJ não informado.", "MARIA - PIS não informado.").
    QStringList registros(QString *falha) const;

    // Validates and writes the file whole, replacing an existing one; on a fault
    // nothing is written and the message is in *erro.
    bool grava(const QString &caminho, QString *erro) const;

    QString registro00(QString *falha) const;
    QString registro10(QString *falha) const;
    QString registro40(const RescindidoGRRF &t, QString *falha) const;
    static QString registro90();

    // The workers in the file's order: PIS, admission, category.
    std::vector<RescindidoGRRF> ordenados() const;

private:
    QString faltaEmpresa() const;
    DadosGRRF m_dados;
};

// "GRRF": creates the folder when missing and writes "GRRF.RE" in it; tells the
// user the outcome ("Arquivo GRRF.RE Gravado com sucesso na pasta selecionada").
// The lines written are returned in *linhas for the screen's text area.
bool GravaArquivoGRRF(const DadosGRRF &dados, const QString &pasta, QStringList *linhas = nullptr);

} // namespace zuzaz
