#pragma once

#include "platform/currency/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

namespace zuzaz {

// The fixed-width files the audit court's personnel system (SIGA) imports: the jobs
// file "Cargo.TXT", the personnel-acts file "Pessoal.TXT" and the salary files
// "Salario.TXT" and "Salario2.TXT" (the 2017 generation writes the "Salario2" layout
// under a name the clerk types). Every file is a header ("0"), details ("1") and a
// trailer ("9" with the number of lines); Windows-1252, CR LF, text as stored (no
// accent removal). The layout only: no dataset, no widget. Every line is built and
// checked before the first byte is written; a value that does not fit its field
// refuses the file, naming the employee (or the job) and the field.

struct EmpresaSIGA {
    QString codTcm;  // EMPRESA.CODTCM, the company's code at the audit court
    QString nome;    // EMPRESA.NOME
};

// A job of the company's salary table (CARGOSSALARIOS).
struct CargoSIGA {
    QString codigo;  // CODIGO
    int tipoSiga = 0;  // TIPO_SIGA
    QString nome;      // NOMECARGO
    int vagas = 0;     // QTD_VAGAS
    int ocupadas = 0;  // QTD_OCUP
    QString lei;       // LEI
    QDate dataLei;     // DATA_LEI
    QDate inicioLei;   // DATA_INI
};

// A personnel act of the month (FUNCIONARIOS_SIGA) with the employee and his job.
struct AtoSIGA {
    int matfun = 0;
    QString nome, cpf;
    QDate admissao, nascimento;
    QString codSiga;  // the job's COD_SIGA
    QString tipoAto, numAto, imprensa, nrConcurso, nrAtoAfast, impAtoAfast;
    QString cargoEfetivo;  // 1 yes, 2 no
    QString fundamento;
    QString regime;        // the act's regime (1 CLT ... 5 commissioned)
    QDate dataEfetivacao;
    QString acumulo;
    QString orgao, funcao, funcaoDe, lotacao;
    QString onusCedente, orgaoCeden, cargoAcum;
    QDate dataPublic, dataAfast;
    QString justifica;
    QDate termCtr;
    QString cargoAnt, cargoDest;
    QString concurso;  // "S"/"N"
    QString antSiga;
};

// An employee of the month's personnel list for "Salario.TXT".
struct SalarioSIGA {
    int matfun = 0;
    QString nome, cpf;
    QString classe;     // SIGA_CLASSE
    QString tipoSiga;   // the employee's SIGA function TIPO_SIGA
    Currency salMes, bruto, outDesc, decimo, inss, irrf;
};

// A detail of the "Salario2" layout: the classification, the twenty amounts of
// positions 95 to 414 (16 positions each) and the tail of its generation.
struct Salario2SIGA {
    int matfun = 0;
    QString nome, cpf;
    QString orgaoSiga;   // the sector's ORGAO_SIGA
    QString tipoCargo;   // one digit
    QString tipoFuncao;  // R(2)
    QString classe;      // one character
    QString cargoSiga;   // the SIGA job code
    bool temporario = false;  // 2017: TIPO_CARGO 4, the job code blank and the temporary function written
    QString funcaoTemporaria;  // 2017: FUNCAO_TMP
    int jornada = 0;
    std::array<Currency, 20> valores{};
};

// The amounts' slots of the "Salario2" layout.
namespace slot2 {
enum : int {
    Base = 0, OutrosProventos = 1, Gratificacao = 2, SalarioFamilia = 3, Extras = 5, Decimo = 6,
    OutrosDescontos = 7, Irrf = 8, IrrfDecimo = 9, Inss = 13, InssDecimo = 15, PlanoSaude = 18, Liquido = 19
};
}

// The 2017 amounts from the employee's month summary by SIGA item type (earnings types
// from the VALREM sums, deduction types from the VALDES sums) and the row's net pay.
// Types "00005", "00508" and "00510" have no slot of their own.
struct SomaTipoSIGA {
    Currency remuneracao, desconto;
};
// The SIGA item type of the 2017 detail's amount at `lugar` (0 to 19); empty for the
// places written as zeros and for the net pay.
QString TipoSIGA2017(int lugar);
std::array<Currency, 20> ValoresSIGA2017(const std::map<QString, SomaTipoSIGA> &porTipo, const Currency &liquido);

class ArquivoSIGA {
public:
    enum class Tipo { Cargo, Pessoal, Salario, Salario2 };

    static constexpr int LarguraCabecalho = 162;
    static constexpr int LarguraCargo = 106;
    static constexpr int LarguraPessoal = 922;
    static constexpr int LarguraSalario = 191;
    static constexpr int LarguraSalario2 = 459;

    // "Cargo.TXT", "Pessoal.TXT", "Salario.TXT", "Salario2.TXT".
    static QString nomeArquivo(Tipo tipo);

    ArquivoSIGA(EmpresaSIGA empresa, int mes, int ano, QDateTime agora);

    // Each file's lines in order, or an empty list with the first fault in *falha
    // ("MARIA - CPF: ...").
    QStringList cargos(const std::vector<CargoSIGA> &cargos, QString *falha) const;
    QStringList pessoal(const std::vector<AtoSIGA> &atos, QString *falha) const;
    QStringList salario(const std::vector<SalarioSIGA> &lista, QString *falha) const;
    // The monthly sheet's "Salario2.TXT" (details numbered by the employee counter, tail
    // "0" and blanks) or the 2017 file (detail sequence, the temporary function).
    QStringList salario2(const std::vector<Salario2SIGA> &lista, bool versao2017, QString *falha) const;

    QString cabecalho(Tipo tipo, QString *falha) const;
    static QString trailer(Tipo tipo, int linhas);

    // The personnel-acts marker: "1", the court code, the company name, "1" (115).
    QString marcadorAtos(QString *falha) const;

private:
    EmpresaSIGA m_empresa;
    int m_mes = 0;
    int m_ano = 0;
    QDateTime m_agora;
};

// The four files of the monthly sheet, built whole before any is written: a refusal
// writes none. Only the salary file of the version chosen is filled; the other one is
// written empty.
struct ArquivosMesSIGA {
    std::vector<CargoSIGA> cargos;
    std::vector<AtoSIGA> atos;
    std::vector<SalarioSIGA> salarios;
    std::vector<Salario2SIGA> salarios2;
    bool versao2 = true;  // "Salário 2"
};
bool GravaArquivosMesSIGA(const ArquivoSIGA &arquivo, const ArquivosMesSIGA &dados, const QString &pasta,
                          QString *erro);

} // namespace zuzaz
