#pragma once

// What the calculation screen prints to check a month before its release: the previews'
// totals and their summary by pay-item code, the conference sheet by payment lot, the
// employees who entered or left the payroll against the month before, and the comparison
// of the month's earnings with another month.
//
// The list these read is the calculation screen's: the month's headers of the company in
// the sectors and contract types marked on its "Filtro" tab (SETORES.IMPRIM and
// TIPOCONTRATO.IMPRIM 0). The previews print the headers not released yet (STATUS 0 or
// 1), and their totals and code summary cover exactly those, so the sums printed are the
// sums of the items printed. Complementary items (kind 9) stay out, as they do from the
// header's totals. Everything here only reads: no header, history or comparison row is
// written, so a released header keeps its status.
#include "platform/currency/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The refusals of the previews.
QString MensagemTodosLiberados();      // "Todos os calculos já foram liberados utilize ..."
QString MensagemApenasUmSetor();       // "Função não disponivel para apenas um setor selecionado"

// The totals over the headers a preview prints.
struct TotaisPrevia {
    int quantidade = 0;
    Currency bruto, descontos, liquido, baseInss, baseIrrf, baseFgts;
    Currency excessoInss;  // sum of BASEMP - BASINSS (the maternity pay, below 0, since the
                           // employer's base leaves it out)
    Currency baseEmpresa;  // sum of BASEMP: the employer's base (BasesEmpregador.h)
};
TotaisPrevia TotaisDaPrevia(db::Connection &c, int empresa, const QString &mesAno);

// Per pay-item code over the same headers: earnings (VALREM) and deductions (VALDES).
struct ResumoCodigoPrevia {
    QString codigo;
    QString descricao;
    Currency remuneracao;
    Currency desconto;
};
std::vector<ResumoCodigoPrevia> ResumoPorCodigoPrevia(db::Connection &c, int empresa, const QString &mesAno);

// One line of the conference sheet by lot.
struct LinhaConferencia {
    qint64 matFun = 0;
    QString nome;
    int lote = 0;            // the lot of the header's sector
    Currency dias, salMes;   // DIASTRAB, SALMES
    Currency salario;        // item 101
    Currency salarioFamilia; // item 120
    Currency outrosPagamentos;
    Currency bruto;
    Currency inss;           // item 501
    Currency irrf;           // item 502
    Currency outrosDescontos;
    Currency descontos;
    Currency liquido;
};
// Puts one item of the employee on his line: 101 the salary, 120 the family allowance,
// other earnings (below "501") added to the other payments, 501 INSS, 502 IRRF, other
// deductions added to the other deductions.
void SomaItemConferencia(LinhaConferencia &linha, const QString &codigo, const Currency &valor);
// Every header of the list (any status), ordered by lot and name, with its items.
std::vector<LinhaConferencia> PlanilhaConferencia(db::Connection &c, int empresa, const QString &mesAno);
// The lot's group heading: the lot in three digits + " - " + its description, or
// " - Lote Não Cadastrado" when the lot has no row in LOTES.
QString CabecalhoLote(int lote, const QHash<int, QString> &descricoes);
QHash<int, QString> DescricoesLotes(db::Connection &c);

// One line of the synthetic sheet by sector: the employee's salary, fixed items and their
// total as his record holds them (FUNCIONARIOS.SALARIO, FIXOS, SALTOTAL) beside the
// month's gross, deductions and net of his header.
struct LinhaSintetica {
    qint64 matFun = 0;
    QString nome;
    QString codSet, nomeSetor;
    QString funcao, nomeCargo;  // the job's name in the salary table given
    QDate admissao;
    Currency salarioBase, fixos, total;
    Currency bruto, descontos, liquido;
};
// The headers not released yet (STATUS 0 or 1) of the list, by sector and name.
std::vector<LinhaSintetica> FolhaSinteticaPrevia(db::Connection &c, int empresa, const QString &mesAno,
                                                 int tabelaSalarios);

// "MMYYYY" of the month before ("012027" gives "122026").
QString MesAnteriorDe(const QString &mesAno);

// Entries and exits against the month before ("Compara Mês Anterior").
struct MovimentoFolha {
    qint64 matFun = 0;
    QString nome;
    QDate admissao;
    QDate desligamento;
    int codAft = 0;
    QString descricaoOcorrencia;
    QString nomeFuncao;
    QString nomeSetor;
    QString tipoMovimento;   // "ADMITIDOS", "CHECAR NÃO ESTAVAM NA ZUZAZ ANTERIOR", "DESLIGADOS", ...
    QString codSet;
    QString funcao;
};
struct MovimentacaoMes {
    QString mesAno;
    QString mesAnterior;
    int anteriores = 0;      // history headers of the month before
    int atuais = 0;          // headers of the list
    int inclusos = 0;
    int retirados = 0;
    std::vector<MovimentoFolha> linhas;
    // The four count lines the screen shows and the printout copies.
    QStringList linhasResumo() const;
    // "Relatório Comparativo Folhas - " + MM/YYYY before + " - " + MM/YYYY.
    QString titulo() const;
};
// The list's headers against the released history of the month before, in the same
// marked sectors (an employee of an unmarked sector is neither entry nor exit). The
// employee's registry data comes from one read of each side, job names from the salary
// table given.
MovimentacaoMes ComparaMesAnterior(db::Connection &c, int empresa, const QString &mesAno, int tabelaSalarios);

// The comparison of the month's calculation with another month's released payroll
// ("Comparativa (Cód RDE)"): per employee of the list his gross now and then, per employee
// and earning code the values that differ. The gross differences are the sums of the code
// differences.
struct ComparacaoFuncionario {
    qint64 matFun = 0;
    QString nome;
    QString setor;
    QString funcao;
    QString nomeCargo;                       // the job's name in the salary table given
    QString contrato;                        // the contract type's description
    QDate admissao;
    Currency salarioAtual, salarioAnterior;  // SALMES of the two months
    Currency atual, anterior, diferenca;     // gross
};
struct DiferencaCodigo {
    qint64 matFun = 0;
    QString codigo;
    QString descricao;
    Currency anterior, atual, diferenca;
};
struct ComparacaoMeses {
    QString mesAtual;
    QString mesComparado;
    std::vector<ComparacaoFuncionario> funcionarios;  // by name
    std::vector<DiferencaCodigo> codigos;             // by employee and code, differences only
    Currency totalAtual, totalAnterior, totalDiferenca;
    int comDiferenca = 0;
};
ComparacaoMeses ComparaMeses(db::Connection &c, int empresa, const QString &mesAtual, const QString &mesComparado,
                             int tabelaSalarios);
// "MMYYYY" of the month chosen (1 to 12) in the year given.
QString MesAnoDe(int mes, int ano);

} // namespace zuzaz
