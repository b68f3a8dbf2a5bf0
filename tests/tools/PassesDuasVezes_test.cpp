// Every data-changing pass of the maintenance console's "Diversas", "E_Social" and birthplace
// tabs (rebuilds, purges, comparison sheets, every column fix, the client fixes that need no
// employee save rule, the eSocial fixes and worksheets) run twice on a database where the first
// run has work to do: the first run asks naming the company, table and count and changes rows;
// the second finds nothing to do, asks nothing, changes no row of any table the pass writes
// (of either company) and says so.
#include "tools/CargasESocial.h"
#include "tools/CorrecoesCliente.h"
#include "tools/CorrecoesColunas.h"
#include "tools/CorrecoesESocial.h"
#include "tools/NaturalidadeIbge.h"
#include "tools/ReconstrucoesRotinas.h"

#include "platform/currency/Currency.h"
#include "platform/db/FbConnection.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// Runs a table of maintenance passes through one parameterised test. Each entry of passes()
// carries the SQL that creates its work, a function that runs the pass and the tables to watch;
// the test gets an index into that table, seeds a database holding companies 71 and 72, and runs
// the pass twice on the same connection. Text snapshots of the watched tables before, between and
// after the runs decide the outcome, together with the questions asked and the counts returned.
// Covering another pass therefore takes just a new entry.
#define S QStringLiteral

using Exec = std::function<void(const char *sql)>;

// One pass with all the test needs to run it. The seeds must give the first run at least one row
// to change in tabelas, and that run must ask exactly one question; the second run must find
// nothing left.
struct Passe {
    // Appears in failure traces and, stripped to ASCII letters and digits, becomes the test's
    // name, so two entries must still differ after the stripping.
    const char *nome;
    // Executed in the order given, after SetUp, so an UPDATE without a WHERE also reaches rows
    // inserted by the statements before it. Empty when the rows from SetUp are work enough, as for
    // "Abrir Cad Func".
    std::vector<const char *> dados;  // what gives the first run its work
    // Called twice with equal arguments. It must not keep anything between calls that would make
    // the second run differ; whatever else it needs, it builds inside, as "SEFIP" does.
    std::function<ResultadoLancamento(db::Connection &, const PerguntaPasse &)> roda;
    // A table left out here is not compared, so a second run could change it unnoticed. The
    // question of the first run must also name at least one of them.
    std::vector<const char *> tabelas;  // every table the pass writes
    // When false, the checks that the question and the closing message mention "empresa 71" are
    // skipped. "Gerar Tab  Férias" is the one entry that sets it, as it takes no company.
    bool daEmpresa = true;              // false: a table shared by every company
};

// Shortens the entries of the column fixes: the company is fixed at 71 and just the linhas part of
// the result is handed back, which is the type that Passe::roda returns.
ResultadoLancamento coluna(db::Connection &c, CorrecaoColuna qual, const ConstantesCorrecao &k, const PerguntaPasse &p)
{
    return CorrigeColuna(c, qual, 71, k, p).linhas;
}

// Constants for a column fix, with 0 or empty text for what an entry does not use. The month is
// written as in MESANO, month then year: "031990" is March 1990. An entry that needs the year
// alone passes 2024 and leaves the month empty.
ConstantesCorrecao constantes(int funcionario = 0, int ano = 0, const char *mes = "")
{
    ConstantesCorrecao k;
    k.mesAno = QString::fromUtf8(mes);
    // Has to agree with the TABELA value 1 of the CARGOSSALARIOS rows that "Atz CBO" inserts.
    k.tabSalarios = 1;
    k.funcionario = funcionario;
    k.ano = ano;
    return k;
}

// The union fixes: item 530 and a registered union.
ConstantesCorrecao sindicato(int funcionario, int ano)
{
    // Starts from the common constants, so an entry still chooses employee and year: "Por Sind
    // Cadastro" passes 0 and 2024, "Tirar C Sindical" passes 1 and 0.
    ConstantesCorrecao k = constantes(funcionario, ano);
    // The same item code as in the RDEGERAL and RDEFIXAS rows those two entries seed; changing one
    // side alone would leave the first run without work.
    k.codigo = S("530");
    // Both entries insert this number into SINDICATOS first, so that the union exists when the fix
    // runs.
    k.cnpj = S("12345678000199");
    return k;
}

// Arguments for "Adc. Not.", tied value by value to the seeds of that entry: the three CNPJs are
// its SINDICATOS rows, 130, 131 and 132 its TABREMDESC rows, and 032026 the month of its FOLMES
// and RDEMES rows.
ParametrosNoturno noturno()
{
    ParametrosNoturno p;
    p.mesAno = S("032026");
    p.codigo = S("130");
    // The union that the entry gives to the employees with code 1, in both companies; the seeded
    // item 130 is theirs as well.
    p.cnpj1 = S("11111111000111");
    p.cnpj2 = S("22222222000122");
    p.codigo1 = S("131");
    p.cnpj3 = S("33333333000133");
    p.codigo2 = S("132");
    return p;
}

// The table is built on the first call and kept for the whole run. The generator, the naming
// function and the test body all go through this function, so an index means the same entry in
// each of them.
const std::vector<Passe> &passes()
{
    // Seeds lean on the people from SetUp: employees 1 and 2 of company 71 and employee 1 of
    // company 72. Many entries give company 72 rows like those of 71, and because the snapshots
    // hold whole tables, a second run that touched them would fail. A seed often pairs a row that
    // needs work with one that does not: "Compara RDEGERAL/FOLGERAL" has a header for 031990, so
    // the item of that month is covered, while the item of 041990 has none.
    static const std::vector<Passe> todos{
        // "Diversas": rebuilds, purges and comparison sheets
        {"Gravar Extra Geral",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '031990')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) VALUES (1, 71, '031990', '110', 0, 1, 10, 150)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) VALUES (1, 72, '031990', '110', 0, 1, 9, 99)"},
         [](db::Connection &c, const PerguntaPasse &p) { return GravaExtraGeral(c, 71, p); },
         {"EXTGERAL"}},
        {"Grava Zuzaz Geral/Zuzaz Mes",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (1, 71, '031990', 2000)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (2, 71, '131990', 2000)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES) VALUES (1, 72, '031990', 2000)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) VALUES (1, 71, '031990', '101', 0, 1, 30, 2000)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, QUANT, VALOR) VALUES (1, 71, '031990', '110', 0, 1, 10, 150)"},
         [](db::Connection &c, const PerguntaPasse &p) { return CopiaHistoricoParaMes(c, 71, 1990, p); },
         {"FOLMES", "RDEMES"}},
        {"Criar Formulas",
         {"INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (1, 71, '140', 'D')",
          "INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE, INCIDE) VALUES (2, 71, '141', 'V')"},
         [](db::Connection &c, const PerguntaPasse &p) { return CriaFormulasFixas(c, 71, p); },
         {"FORMULAS", "FORMULAS_COD"}},
        {"Gerar Tab  Férias", {}, [](db::Connection &c, const PerguntaPasse &p) { return GeraTabelaFerias(c, p); },
         {"FERIAS_TABELA"}, false},
        {"Geral Hist Sal Inicial",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, DATINI) VALUES (1, 71, '031990', 1900, '1990-03-01')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, DATINI) VALUES (1, 72, '031990', 1800, '1990-03-01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return HistoricoSalarialInicial(c, 71, p); },
         {"FUNCIONARIOS_SAL"}},
        {"Dif Abono",
         {"UPDATE EMPRESA SET MESPROC = '032024' WHERE CODIGO = 71",
          "INSERT INTO TABREMDESC (CODIGO, EMPRESA, INSS, FGTS) VALUES ('150', 71, 'S', 'S')",
          "INSERT INTO TABREMDESC (CODIGO, EMPRESA, IR) VALUES ('560', 71, 'S')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, CODSET) VALUES (1, 71, '022024', 2000, '01')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, SALMES, CODSET) VALUES (2, 71, '022024', 2000, '01')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 71, '022024', '150', 0, 1, 227.50)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (2, 71, '022024', '150', 0, 1, 252.50)",
          "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 71, '032024', 0)",
          "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (2, 71, '032024', 0)"},
         [](db::Connection &c, const PerguntaPasse &p) {
             // The arguments repeat the seeds: 022024 is the month of the FOLGERAL and RDEGERAL
             // rows, 01 their sector, 150 the item paid to both employees (227.50 and 252.50), and
             // 560 the other item registered in TABREMDESC. The first seed sets MESPROC to 032024,
             // the month of the FOLMES rows. No RDEMES row is seeded, so any found there
             // afterwards was written by the pass.
             return DiferencaAbono(c, 71, ParametrosAbono{S("022024"), S("01"), S("01"), S("150"), S("560")}, p);
         },
         {"RDEMES", "FOLMES"}},
        {"Compara RDEGERAL/FOLGERAL",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '031990')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '031990', '101', 2000)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '041990', '101', 2000)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 72, '041990', '101', 2000)"},
         [](db::Connection &c, const PerguntaPasse &p) { return ExcluiItensSemCabecalho(c, 71, p); },
         {"RDEGERAL"}},
        {"Mudar Empresa",
         {"UPDATE FUNCIONARIOS SET SETOR = '02' WHERE CODIGO = 1 AND EMP = 71",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 71, '031990')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (2, 71, '031990', '101', 2000)",
          "INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (2, 71, 'FILHO')"},
         [](db::Connection &c, const PerguntaPasse &p) { return MudaEmpresa(c, 71, 72, S("01"), p); },
         {"FUNCIONARIOS", "FOLGERAL", "RDEGERAL", "DEPENDENTES"}},
        {"Compara",
         {"INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (1, 71, '031990', 1500.555)",
          "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, LIQUIDO) VALUES (2, 71, '031990', 900)"},
         [](db::Connection &c, const PerguntaPasse &p) { return ComparaLiquido(c, 71, S("031990"), S("MAR"), p); },
         {"COMPARA"}},
        {"Relatório",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '031990')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, VALOR) VALUES (1, 71, '031990', '102', 1, 1)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, VALOR) VALUES (1, 71, '031990', '110', 10, 150)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, VALOR) VALUES (1, 71, '031990', '125', 2, 40)"},
         [](db::Connection &c, const PerguntaPasse &p) { return ResumoExtras(c, 71, p); },
         {"RESUMO_EXTRAS"}},

        // "Corrigir colunas" (the fixes whose data is a few rows; every fix has its rerun in its own test)
        {"Atz. Sal. Familia",
         {"INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 71, 'A', 0, 1)",
          "INSERT INTO DEPENDENTES (MATFUN, EMP, NOME, DEPIR, DEPSF) VALUES (1, 72, 'B', 0, 1)",
          "UPDATE FUNCIONARIOS SET DEPIR = 0, DEPSF = 0"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::SalarioFamilia, constantes(0, 0, "031990"), p); },
         {"FUNCIONARIOS"}},
        {"Atz Contrato, Função e setor",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 71, '011990', NULL)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 72, '011990', NULL)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::FuncaoVazia, constantes(0, 0, "031990"), p); },
         {"FOLGERAL"}},
        {"Bruto",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '122024')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '122024', '101', 1000)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '122024', '520', 150)",
          "UPDATE FOLGERAL SET BRUTO = 1, DESCTO = 2, LIQUIDO = 3"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::BrutoDezembro, constantes(1, 2024), p); },
         {"FOLGERAL"}},

        {"Atz CBO",
         {"UPDATE FUNCIONARIOS SET FUNCAO = 'C01'",
          "INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, CBOSEFIP) VALUES ('C01', 71, 1, '41105')",
          "INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, CBOSEFIP) VALUES ('C01', 72, 1, '99999')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::Cbo, constantes(0, 0, "031990"), p); },
         {"FUNCIONARIOS"}},
        {"Por Setor em RDEMES",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 71, '021990', 'X99')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 72, '021990', 'X99')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::FuncaoHistorico, constantes(0, 0, "031990"), p); },
         {"FOLGERAL"}},
        {"Por Tipo Cont Zuzaz",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODCON) VALUES (1, 71, '011990', 1)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODCON) VALUES (1, 72, '011990', 1)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::ContratoHistorico, constantes(0, 0, "031990"), p); },
         {"FOLGERAL"}},
        {"Compara Folmes/Folgeral",
         {"INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 71, '031990', '02')",
          "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, CODSET) VALUES (1, 71, '031990', '101', 0, 1, '01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::SetorItensMes, constantes(0, 0, "031990"), p); },
         {"RDEMES"}},
        {"Sincronizar FolGeral/RdeGeral",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, NOME, CODSET) VALUES (2, 71, '022024', 'NOME ANTIGO', NULL)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::SincronizaHistorico, constantes(0, 0, "031990"), p); },
         {"FOLGERAL"}},
        {"Atz Vencto de Férias",
         {"INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU, FIMAQU) VALUES (1, 71, '2016-06-01', '2015-01-01', '2015-12-31')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::VencimentoFerias, constantes(0, 0, "031990"), p); },
         {"RECFER", "FUNCIONARIOS"}},
        {"Atz Periodo Zuzaz",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '022024')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '101', 1000)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '129', 1200)",
          "UPDATE FOLGERAL SET SALMES = 5, BRUTO = 7"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::PeriodoHistorico, constantes(1), p); },
         {"FOLGERAL", "RDEGERAL"}},
        {"Atz Dep SF Por Empresa", {"INSERT INTO DEPENDENTES (MATFUN, EMP, NOME) VALUES (2, 9, 'ORFAO')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::DependentesEmpresa, constantes(), p); },
         {"DEPENDENTES"}},
        {"Atz Setor em FOLMES",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 71, '132024', 'X')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, FUNCAO) VALUES (1, 72, '132024', 'X')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::FuncaoDecimo, constantes(0, 2024), p); },
         {"FOLGERAL"}},
        {"Atz Código Contabil",
         {"INSERT INTO TABREMDESC (CODIGO, EMPRESA, CTACONTABIL) VALUES ('101', 71, '3.1.01')",
          "INSERT INTO TABREMDESC (CODIGO, EMPRESA, CTACONTABIL) VALUES ('101', 72, '9.9.99')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '101', 10)",
          "INSERT INTO RDERES (CODIGO, EMPRESA, CODRDE, VALOR) VALUES (3, 71, '101', 10)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::ContaContabil, constantes(), p); },
         {"RDEGERAL", "RDERES"}},
        {"Atz Itens Rescisão",
         {"INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, MESANO) VALUES (3, 71, 1, '052024')",
          "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, VALOR, MESANO) VALUES (3, 71, 1, '101', 10, '012000')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::ItensRescisao, constantes(), p); },
         {"RDERES"}},
        {"Ajust Rescisoes/Funcionarios",
         {"INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (2, 71, 1, '2024-05-20', 12)",
          "INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, SAIDA, CODAFT) VALUES (1, 72, 1, '2024-05-20', 12)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::RescisaoFuncionario, constantes(), p); },
         {"FUNCIONARIOS"}},
        {"Atz Média Para",
         {"INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES, ADMISSAO, SAIDA, CODAFT) VALUES (2, 71, 1, '2016-01-05', '2024-05-20', 12)",
          "INSERT INTO MEDIAS (MATFUN, EMPRESA, MEDIA_PARA) VALUES (2, 71, '1')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::MediaPara, constantes(), p); },
         {"MEDIAS"}},
        {"Gravar Qtd Extras RDEFER",
         {"INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU, FIMAQU) VALUES (1, 71, '2024-03-01', '2023-01-01', '2023-12-31')",
          "INSERT INTO RDEFER (MATFUN, EMPRESA, INIG01, CODRDE, QUANT) VALUES (1, 71, '2024-03-01', '110', 0)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '032023')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, QUANT, DATINI) VALUES (1, 71, '032023', '110', 20, '2023-03-01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::QtdExtrasFerias, constantes(), p); },
         {"RDEFER"}},
        {"Atz Sal Base Ferias",
         {"INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SALMES) VALUES (1, 71, '2024-03-01', '032024', 1)",
          "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, MESPER1, SALMES) VALUES (1, 72, '2024-03-01', '032024', 1)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::SalarioBaseFerias, constantes(0, 0, "032024"), p); },
         {"RECFER"}},
        {"Férias Ini Aqu",
         {"UPDATE FUNCIONARIOS SET ADMISSAO = '2016-01-05' WHERE CODIGO = 2",
          "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU) VALUES (2, 71, '2017-10-01', '2017-02-01')",
          "INSERT INTO RECFER (MATFUN, EMPRESA, INIG01, INIAQU) VALUES (2, 71, '2018-10-01', '2017-06-01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::InicioAquisitivo, constantes(0, 2017), p); },
         {"RECFER"}},
        {"Atz Provisões",
         {"UPDATE EMPRESA SET PROV_FER = 11.11, MULTA_FGTS = 40, DIV_MULTAFGTS = 100 WHERE CODIGO IN (71, 72)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '022024')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '022024')",
          "UPDATE FOLGERAL SET BASFGTS = 1234.56"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::Provisoes, constantes(), p); },
         {"FOLGERAL"}},
        {"Ajustar Emprest",
         {"INSERT INTO EMPRESTIMOS (CODIGO, MATFUN, EMPRESA, CODRDE, VALOR_PAR, TOTAL_PAR, STATUS) VALUES (50, 1, 71, '540', 100, 2, 'A')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '012024', '540', 100)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '022024', '540', 100)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::Emprestimos, constantes(), p); },
         {"EMPRESTIMOS", "RDEGERAL"}},
        {"Abrir Cad Func", {},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::NomesAnonimos, constantes(), p); },
         {"FUNCIONARIOS"}},
        {"Por Sind Cadastro",
         {"INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('12345678000199', 'SINDICATO')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 71, '032024', '530', 20)",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR) VALUES (1, 72, '032024', '530', 20)"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::SindicatoHistorico, sindicato(0, 2024), p); },
         {"FUNCIONARIOS"}},
        {"Tirar C Sindical",
         {"INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('12345678000199', 'SINDICATO')",
          "INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE) VALUES (2, 71, '530')",
          "INSERT INTO RDEFIXAS (MATFUN, EMPRESA, CODRDE) VALUES (1, 72, '530')"},
         [](db::Connection &c, const PerguntaPasse &p) { return coluna(c, CorrecaoColuna::SindicatoFixos, sindicato(1, 0), p); },
         {"FUNCIONARIOS"}},

        // "Ajustes de clientes"
        {"Ajustar Niv",
         {"INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CODCON, ADMISSAO, CODAFT) VALUES (4, 71, 'D', 3, '2015-07-31', 0)"},
         [](db::Connection &c, const PerguntaPasse &p) {
             // The level table is given as text cells, here one row with "2015", "2020" and a
             // blank, and LeTabelaNiveis turns it into what the pass takes. Employee 4 is inserted
             // without a NIVSAL, while those from SetUp have 2, and was admitted on 2015-07-31
             // against their 2015-03-02.
             return AjustaNiveis(c, 71, LeTabelaNiveis({{S("2015"), S("2020"), S("")}}), p).linhas;
         },
         {"FUNCIONARIOS"}},
        {"INSS",
         // the 2026 INSS bands (Portaria Interministerial MPS/MF 13/2026)
         {"INSERT INTO TABPARAMETROS (NUMERO, DATAINI, FAIXA1INSS, FAIXA2INSSF, FAIXA3INSSF, FAIXA4INSSF, ALQINSS1, ALQINSS2, "
          "ALQINSS3, ALQINSS4, MAXINSS, MAXIRRF, FAIXA1IRRF, ALQ1IRRF, DEDUC1IRRF, FAIXA2IRRFF, ALQ2IRRF, DEDUC2IRRF, "
          "FAIXA3IRRFF, ALQ3IRRF, DEDUC3IRRF, FAIXA4IRRFI, FAIXA4IRRFF, ALQ4IRRF, DEDUC4IRRF, FAIXA5IRRF, ALQ5IRRF, DEDUC5IRRF, "
          "AUX_CRECHE, VLALIMENT, PERCENALIMENT) VALUES (1, '2026-01-01', 1518, 2793.88, 4190.83, 8157.41, 7.5, 9, 12, 14, "
          "951.63, 10, 2428.80, 0, 0, 2826.65, 7.5, 182.16, 3751.05, 15, 394.16, 3751.06, 4664.68, 22.5, 675.49, 4664.69, 27.5, "
          "908.73, 0, 0, 0)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (1, 71, '032026', 3000)",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASINSS) VALUES (1, 72, '032026', 3000)"},
         [](db::Connection &c, const PerguntaPasse &p) { return InssComplementar(c, 71, S("032026"), 1, p).linhas; },
         {"FOLGERAL"}},
        {"dEDUZ pAR DEC",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '132024')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '142024')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '132024', '101', 3000, 'S')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, VALOR, INCFGTS) VALUES (1, 71, '142024', '101', 1500, 'S')"},
         [](db::Connection &c, const PerguntaPasse &p) { return DeduzParcelaDecimo(c, 71, 2024, p).linhas; },
         {"FOLGERAL"}},
        // "SEFIP" reads another system's database: made alike for each run.
        {"SEFIP", {"UPDATE FUNCIONARIOS SET RECFGTS = 0"},
         [](db::Connection &c, const PerguntaPasse &p) {
             // A local object, so this second database is gone when the function returns and the
             // next run builds it again with the same two people. Equal source values are what let
             // the second run find nothing to copy.
             test::TestDatabase origem(S("origem"));
             // Holds just the five columns created here; a pass that came to read another column
             // of the source would need it added.
             origem.connection().execute(S("CREATE TABLE FUNCIONARIOS (CODIGO INTEGER, EMP INTEGER, NOME VARCHAR(60), "
                                           "CODAFT INTEGER, RECFGTS INTEGER)"));
             // The source knows these people as company 1 and by short names, while the target has
             // company 71 and "ANA SOUZA"; the codes 1 and 2 agree on both sides. The seed has set
             // RECFGTS to 0 in the target, so 7 and 5 are visible changes.
             origem.connection().execute(S("INSERT INTO FUNCIONARIOS VALUES (1, 1, 'ANA', 0, 7)"));
             origem.connection().execute(S("INSERT INTO FUNCIONARIOS VALUES (2, 1, 'BRUNO', 0, 5)"));
             // The result is formed before origem is destroyed, so the source connection is still
             // open for the whole of the pass.
             return CopiaRecFgtsOrigem(c, origem.connection(), 71, p).linhas;
         },
         {"FUNCIONARIOS"}},
        {"Adc. Not.",
         {"INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('11111111000111', 'S')",
          "INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('22222222000122', 'S')",
          "INSERT INTO SINDICATOS (CNPJ, NOME) VALUES ('33333333000133', 'S')",
          "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('132', 71, 'NOTURNO')",
          "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('130', 71, 'NOTURNO')",
          "INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS) VALUES ('131', 71, 'NOTURNO', 'S')",
          "UPDATE FUNCIONARIOS SET CNPJSIND = '11111111000111' WHERE CODIGO = 1",
          "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 71, '032026', 2)",
          "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, STATUS) VALUES (1, 72, '032026', 2)",
          "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 71, '032026', '130', 0, 1, 50)",
          "INSERT INTO RDEMES (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 72, '032026', '130', 0, 1, 80)"},
         [](db::Connection &c, const PerguntaPasse &p) { return TrocaAdicionalNoturno(c, 71, noturno(), p).linhas; },
         {"FOLMES", "RDEMES"}},

        // "E_Social": data fixes and the worksheet passes
        {"Por Setor em RDERES",
         {"INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (1, 71, 1)",
          "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN) VALUES (1, 71, 1, '101', 0)",
          "INSERT INTO RESCISOES (CODIGO, EMPRESA, VIARES) VALUES (1, 72, 1)",
          "INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN) VALUES (1, 72, 1, '101', 0)"},
         [](db::Connection &c, const PerguntaPasse &p) { return SetorNasVerbasRescisao(c, 71, p); },
         {"RDERES"}},
        {"Setor",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 71, '112026', '02')",
          "INSERT INTO FOLMES (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 71, '012027', '02')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 72, '112026', '02')"},
         [](db::Connection &c, const PerguntaPasse &p) { return SetorDoCadastroNaFolha(c, 71, p); },
         {"FOLGERAL", "FOLMES"}},
        {"Atz CEI Funcionarios",
         {"INSERT INTO SEFIP_CADCEI (CODIGO, EMPRESA, SETOR) VALUES (10, 71, '01')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 71, '122026', '01')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODSET) VALUES (1, 72, '122026', '01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return CeiDosFuncionarios(c, 71, S("122026"), p); },
         {"FUNCIONARIOS", "FOLGERAL"}},
        {"Atz Zuzaz c/ Férias",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODAFT) VALUES (1, 71, '112026', 0)",
          "INSERT INTO RECFER (MATFUN, EMPRESA, MESPER1, INIG01) VALUES (1, 71, '112026', '2026-11-01')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODAFT) VALUES (1, 72, '112026', 0)",
          "INSERT INTO RECFER (MATFUN, EMPRESA, MESPER1, INIG01) VALUES (1, 72, '112026', '2026-11-01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return FeriasNaFolhaDoAno(c, 71, 2026, p); },
         {"FOLGERAL"}},
        {"Colocar Código Férias",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, CODAFT) VALUES (1, 71, '122026', 0)",
          "INSERT INTO RECFER (MATFUN, EMPRESA, MESPER1, INIG01) VALUES (1, 71, '122026', '2026-12-01')"},
         [](db::Connection &c, const PerguntaPasse &p) { return FeriasNaFolhaDoMes(c, 71, S("122026"), p); },
         {"FOLGERAL"}},
        {"Atz. IncINSS RDE",
         {"INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, INSS) VALUES ('101', 71, 'SALÁRIO', 'S')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS) VALUES (1, 71, '122026', '101', 0, 0, 1000, 'N')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR, INCINSS) VALUES (1, 72, '122026', '101', 0, 0, 1000, 'N')"},
         [](db::Connection &c, const PerguntaPasse &p) { return IncidenciaInssDoAno(c, 71, 2026, p); },
         {"RDEGERAL"}},
        {"Remessas",
         {"INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '122026')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (2, 71, '122026')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 72, '122026')"},
         [](db::Connection &c, const PerguntaPasse &p) {
             // The worksheet is passed as rows of text with its heading row first. Numbers 1 and 2
             // are employees of company 71 who both have a FOLGERAL row in 122026, so neither line
             // lacks a target; employee 1 of company 72 has one for the same month too.
             return RemessasDaPlanilha(c, 71, S("122026"), {{S("Mat"), S("Remessa")}, {S("1"), S("77")}, {S("2"), S("78")}}, p);
         },
         {"FOLGERAL"}},
        {"Verbas da Planilha",
         {"INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO) VALUES ('101', 71, 'SALÁRIO')",
          "INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (1, 71, '122026')",
          "INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE, TIPO, VALOR) VALUES (1, 71, '122026', '101', 0, 0, 1000)"},
         [](db::Connection &c, const PerguntaPasse &p) {
             // One line without a heading row: employee 1, item 101, a month written year first, a
             // blank cell and a value with a decimal comma. "202612" stands for the month that the
             // tables hold as '122026', where the item is seeded with 1000. A pass that added
             // 50,00 on every run would be caught by the second snapshot.
             return ItensDaPlanilha(c, 71, {{S("1"), S("101"), S("202612"), S(""), S("50,00")}}, p);
         },
         {"RDEGERAL"}},

        // The birthplace tab: a town's code given to the employees born there
        {"Naturalidade",
         {"INSERT INTO CIDADES_IBGE (CODIGO, CIDADE, UF) VALUES ('3518800', 'GUARULHOS', 'SP')",
          "UPDATE FUNCIONARIOS SET NATURALIDADE = 'GUARULHOS'"},
         [](db::Connection &c, const PerguntaPasse &p) { return CodigoIbgeDaNaturalidade(c, 71, S("GUARULHOS"), S("3518800"), p); },
         {"FUNCIONARIOS"}},
    };
    return todos;
}

// The parameter is the position of a pass in passes(), not the pass itself. The framework builds a
// new fixture object for each position, so each pass has its own m_db and no entry sees rows that
// another one left.
class PassesDuasVezesTest : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override
    {
        // Company 71 is the one the passes are run for; 72 stands beside it with the same sector
        // codes and an employee 1 of its own.
        for (int e : {71, 72})
            exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (?, ?)"), {e, S("EMPRESA %1").arg(e)});
        // Sector codes 01 and 02 exist in both companies. Entries use this to make a payroll row
        // disagree with the register: "Setor" seeds CODSET '02' for employee 1, who is registered
        // in '01'.
        for (int e : {71, 72}) {
            exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('01', ?, 'PRODUÇÃO')"), {e});
            exec(S("INSERT INTO SETORES (CODIGO, EMPRESA, NOMESETOR) VALUES ('02', ?, 'ESCRITÓRIO')"), {e});
        }
        // Codes 1 and 2 are the ones the seeds refer to. An entry that adds a person to company 71
        // needs a free code, as "Ajustar Niv" does with 4.
        funcionario(1, 71, "ANA SOUZA", "01", 0);
        funcionario(2, 71, "BRUNO LIMA", "01", 0);
        funcionario(3, 71, "CARLA DIAS", "02", 5);  // terminated
        funcionario(1, 72, "OUTRA ANA", "01", 0);   // the same code in the other company
    }
    // Inserts an employee with fixed contract 3, level 2, function '01.001', salary 2000 and
    // admission on 2015-03-02. Entries rely on these values being different from their seeds: "Por
    // Tipo Cont Zuzaz" puts CODCON 1 in the history against the 3 here, and "Atz Sal Base Ferias"
    // puts SALMES 1 against the 2000. Changing a value here can take away the work of a pass.
    void funcionario(int codigo, int emp, const char *nome, const char *setor, int codaft)
    {
        // The CPF is ten fixed digits followed by the code, so code 1 gives 12345678901; a code of
        // two digits would make it twelve long. Employee 1 of company 71 and employee 1 of company
        // 72 get the same CPF.
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF, ADMISSAO, SETOR, FUNCAO, NIVSAL, CODAFT, CODCON, SALARIO) "
               "VALUES (?, ?, ?, ?, '2015-03-02', ?, '01.001', 2, ?, 3, 2000)"),
             {codigo, emp, QString::fromUtf8(nome), S("1234567890%1").arg(codigo), QString::fromUtf8(setor), codaft});
    }
    db::Connection &con() { return m_db.connection(); }
    db::QueryResult exec(const QString &sql, const std::vector<QVariant> &p = {}) { return con().execute(sql, p); }
    // Every row of the tables, each table's rows sorted.
    QStringList retrato(const std::vector<const char *> &tabelas)
    {
        // The result is one flat list: a table's name, then its rows as text, then the next table.
        // Two snapshots compare equal when each table holds the same rows the same number of
        // times, in whatever order the database returned them.
        QStringList r;
        for (const char *t : tabelas) {
            // Reads all columns and both companies, so a changed column counts even if no entry
            // mentions it. The name is joined into the SQL, which works because the names are
            // literals from passes().
            const db::QueryResult q = exec(S("SELECT * FROM ") + QString::fromLatin1(t));
            QStringList l;
            for (const db::Row &row : q.rows) {
                QStringList c;
                for (size_t i = 0; i < row.size(); ++i) {
                    const QVariant &v = row[i];
                    // A null is written as "-" and an empty text as nothing, so a pass that turned
                    // one into the other would show as a change. It also keeps nulls away from the
                    // conversion below, whose result is used directly.
                    if (v.isNull())
                        c << S("-");
                    else if (q.columns[i].type == db::ColumnType::Numeric)
                        c << Currency::fromVariant(v)->toPlainText(q.columns[i].scale);
                    else
                        c << v.toString().trimmed();
                }
                // Cells keep the order of the table's columns. Text cells have been trimmed first,
                // so a change in leading or trailing blanks alone does not show.
                l << c.join(u'|');
            }
            // The query has no ORDER BY, so the database may return rows in another order after an
            // update; without the sort, two equal tables could look different. Rows that are
            // identical stay as separate entries.
            l.sort();
            // The name in front ties the rows to their table, so a row moving from one table to
            // another is seen as a difference.
            r << QString::fromLatin1(t) << l;
        }
        return r;
    }
    // Adds up the rows over all tables of one kind of change. An empty map gives 0, which is what
    // the second run must reach for rows included, altered and excluded.
    static long soma(const std::map<QString, long> &m)
    {
        long n = 0;
        for (const auto &[t, k] : m)
            n += k;
        return n;
    }
    test::TestDatabase m_db;
};

// The first half proves that the pass had work, asked about it and did it; the second half repeats
// the call and expects silence. Without the first half, a pass that never did anything would
// succeed.
TEST_P(PassesDuasVezesTest, TheSecondRunFindsNothingToDoChangesNoRowAndSaysSo)
{
    // The bounds-checked at() stops a wrong index with an exception instead of reading past the
    // table.
    const Passe &passe = passes().at(GetParam());
    // Adds the pass's full name, accents and spaces included, to each failure below, since the
    // test's own name has lost them.
    SCOPED_TRACE(passe.nome);
    for (const char *sql : passe.dados)
        exec(QString::fromUtf8(sql));
    QStringList perguntas;
    // Stands for a user who says yes, and keeps the text of each question. It holds perguntas by
    // reference, so both runs write to the same list and it has to be emptied between them.
    const PerguntaPasse sim = [&](const QString &t) {
        perguntas << t;
        return true;
    };

    // Taken after the seeds and before the pass, so the difference from depois is the work of the
    // pass alone.
    const QStringList antes = retrato(passe.tabelas);
    const ResultadoLancamento primeira = passe.roda(con(), sim);
    const QStringList depois = retrato(passe.tabelas);
    // Stops here if nothing changed: an entry whose seeds give no work would otherwise meet the
    // second half without proving anything.
    ASSERT_NE(depois, antes) << "the first run has work to do";
    // The counts have to agree with the tables: a pass that changed rows but reported none would
    // fail here. The three kinds are added together because a pass may do just one of them.
    EXPECT_GT(soma(primeira.incluidas) + soma(primeira.alteradas) + soma(primeira.excluidas), 0);
    // Must stop the test on failure, because the lines below read perguntas[0]. It also rules out
    // a pass that asks once for each table.
    ASSERT_EQ(perguntas.size(), 1);
    if (passe.daEmpresa)
        EXPECT_TRUE(perguntas[0].contains(S("empresa 71"))) << perguntas[0].toStdString();
    // One table named is enough, even when the pass writes several. The search is for plain text,
    // so a question that said FUNCIONARIOS_SAL would also count as naming FUNCIONARIOS.
    bool nomeiaTabela = false;
    for (const char *t : passe.tabelas)
        nomeiaTabela = nomeiaTabela || perguntas[0].contains(QString::fromLatin1(t));
    EXPECT_TRUE(nomeiaTabela) << perguntas[0].toStdString();
    // Asks for a number directly before the word, so "1 linha" and "2 linhas" both match while a
    // question that gives no count does not.
    EXPECT_TRUE(perguntas[0].contains(QRegularExpression(S("\\d+ linha")))) << perguntas[0].toStdString();

    // Without this the question of the first run would still be in the list and the check for
    // silence would fail.
    perguntas.clear();
    // Same connection and same answer as before, so whatever differs from the first run comes from
    // the rows it wrote.
    const ResultadoLancamento segunda = passe.roda(con(), sim);
    // Compared with the state after the first run, not with the seeds: the second run may neither
    // undo nor repeat the change. Doing the work again and arriving at the same values passes
    // here, but the counts and the question below would give it away.
    EXPECT_EQ(retrato(passe.tabelas), depois);
    EXPECT_TRUE(perguntas.isEmpty()) << perguntas.value(0).toStdString();
    // The counts cannot be negative in a sensible result, so a sum of 0 means that no table is
    // reported as touched.
    EXPECT_EQ(soma(segunda.incluidas) + soma(segunda.alteradas) + soma(segunda.excluidas), 0);
    // The closing text is built from the result alone, so a run without changes must still know
    // which pass it was and, where it applies, for which company.
    const QString texto = segunda.mensagem();
    // The ending is checked with its colon and full stop, so the sentence has to close the message
    // and nothing may follow it.
    EXPECT_TRUE(texto.endsWith(S(": nada a fazer."))) << texto.toStdString();
    if (passe.daEmpresa)
        EXPECT_TRUE(texto.contains(S("empresa 71"))) << texto.toStdString();
}

// Range leaves out its upper end, so the indexes run from 0 to the last entry and a new entry gets
// its test without a change here.
INSTANTIATE_TEST_SUITE_P(Console, PassesDuasVezesTest, ::testing::Range<size_t>(0, passes().size()),
                         [](const ::testing::TestParamInfo<size_t> &i) {
                             // Test names must be unique and may not contain spaces or
                             // punctuation, so each is derived from the button's caption. "Gerar
                             // Tab  Férias" becomes GerarTabFerias and "Atz. IncINSS RDE" becomes
                             // AtzIncINSSRDE.
                             QString nome = QString::fromUtf8(passes().at(i.param).nome);
                             QString limpo;
                             // Form D splits an accented letter into the plain letter and a
                             // separate mark: "é" turns into "e" plus an accent. The filter then
                             // drops the mark and keeps the letter; without the split the whole
                             // letter would be lost and "Férias" would become "Frias".
                             for (const QChar c : nome.normalized(QString::NormalizationForm_D))
                                 if (c.isLetterOrNumber() && c.unicode() < 128)
                                     limpo += c;
                             return limpo.toStdString();
                         });

} // namespace
