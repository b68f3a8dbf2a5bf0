#include "AjustaMP936.h"

#include "data/Dados.h"
#include "data/RegrasIRRF.h"
#include "data/RendimentoIRRF.h"
#include "data/RegrasSalario.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "payroll/LancaRde.h"
#include "payroll/RegrasINSS.h"
#include "payroll/SituacaoMes.h"

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

} // namespace

std::set<int> FuncionariosComAcordoMP936(TDMDados &dados)
{
    std::set<int> comAcordo;
    const auto r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT DISTINCT MATFUN FROM FUNCIONARIOS_MP936 WHERE MESANO = ? AND EMPRESA = ?"),
        {sessao().MesAno, sessao().CodEmpresa});
    for (const auto &linha : r.rows)
        comAcordo.insert(linha[0].toInt());
    return comAcordo;
}

bool TemAcordoMP936(TDMDados &dados, int matFun)
{
    const auto r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS_MP936 WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
        {matFun, sessao().MesAno, sessao().CodEmpresa});
    return !r.rows.empty() && r.rows[0][0].toInt() > 0;
}

void AjustaMP936(TDMDados &dados, TFuncCalc_DM &calc)
{
    Sessao &s = sessao();
    ClientDataSet &fol = *dados.CDS_FolMes;
    ClientDataSet &func = *dados.CDS_Funcionarios;
    db::Connection &c = dados.TOLV.connection();
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    const auto acordo = c.execute(
        // the employee's agreements of the month, sorted: walking the key in order would read them all
        QStringLiteral("SELECT FIRST 1 PER_RED, PER_SUSP, DIAS_RED, DIAS_SUSP, DIAS_TRAB FROM FUNCIONARIOS_MP936 "
                       "WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? "
                       "PLAN SORT (FUNCIONARIOS_MP936 INDEX (IDX_FUNCIONARIOS_MP936_FUNC)) ORDER BY CODIGO"),
        {matFun, s.MesAno, s.CodEmpresa});
    if (acordo.rows.empty() || func.isEmpty())
        return;
    const Currency perRed = moeda(acordo.rows[0][0]);
    const Currency perSusp = moeda(acordo.rows[0][1]);
    const int diasRed = acordo.rows[0][2].toInt();
    const int diasSusp = acordo.rows[0][3].toInt();
    const int diasTrab = acordo.rows[0][4].toInt();

    // the employee's salary now
    func.edit();
    if (campo(func, "TIPO_SALARIO").asInteger() == 1)
        campo(func, "SALARIO")
            .setAsCurrency(dados.SalarioNivel(campo(func, "FUNCAO").asString(), int(campo(func, "NIVSAL").asInteger()),
                                              true));
    const Currency fixos = SalarioNivelFixos(dados, matFun, 30);
    campo(func, "FIXOS").setAsCurrency(fixos);
    campo(func, "SALTOTAL").setAsCurrency(campo(func, "SALARIO").asCurrency() + fixos);
    func.post();
    func.applyUpdates(0);

    const auto fixas = c.execute(QStringLiteral("SELECT SUM(VALOR) FROM RDEFIXAS WHERE MATFUN = ? AND EMPRESA = ? "
                                                "AND NUMVEZ <= OCORRE AND CODRDE < '501'"),
                                 {matFun, s.CodEmpresa});
    const Currency remuneracao = (fixas.rows.empty() ? Currency() : moeda(fixas.rows[0][0])) +
                                 campo(func, "SALARIO").asCurrency();
    const Currency diaria = remuneracao / 30;
    LancamentoRde lanca(dados);
    lanca.LancaRde(matFun, 0, 10, QStringLiteral("122"), Currency::fromInt(diasRed),
                   (diaria * diasRed).percent(perRed));
    lanca.LancaRde(matFun, 0, 10, QStringLiteral("132"), Currency::fromInt(diasSusp),
                   (diaria * diasSusp).percent(perSusp));

    // the earnings on the days worked normally (a hand item from the value entered)
    const auto itens = c.execute(
        QStringLiteral("SELECT CODRDE, TIPORDE, TIPO, VALOR, VALINF FROM RDEMES WHERE MATFUN = ? AND MESANO = ? "
                       "AND EMPRESA = ? AND CODRDE < '501' AND TIPORDE NOT IN (1, 9, 10)"),
        {matFun, s.MesAno, s.CodEmpresa});
    for (const auto &linha : itens.rows) {
        const bool digitado = linha[2].toInt() == 1;
        const Currency informado = digitado && !linha[4].isNull() ? moeda(linha[4]) : moeda(linha[3]);
        const Currency novo = (informado / 30) * diasTrab;
        c.execute(QStringLiteral("UPDATE RDEMES SET VALOR = ?, QUANT = ?, VALINF = ? WHERE MATFUN = ? AND EMPRESA = ? "
                                 "AND MESANO = ? AND CODRDE = ? AND TIPORDE = ? AND TIPO = ?"),
                  {QVariant::fromValue(novo), QVariant::fromValue(Currency::fromInt(diasTrab)),
                   digitado ? QVariant::fromValue(informado) : QVariant(), matFun, s.CodEmpresa, s.MesAno, linha[0],
                   linha[1], linha[2]});
    }
    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE VALOR = 0 AND MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
              {matFun, s.MesAno, s.CodEmpresa});
    c.execute(QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? AND TIPO = 0 "
                             "AND CODRDE IN ('501', '502')"),
              {matFun, s.MesAno, s.CodEmpresa});
    fol.refresh();

    s.AliquotaAtual = Currency();
    const Currency inss = CalculaINSS(calc, 0, campo(fol, "BASINSS").asCurrency());
    lanca.LancaRde(matFun, 0, 0, QStringLiteral("501"), s.AliquotaAtual, inss);
    // The tax on the month's taxable income, as the calculation of the month takes it.
    const Currency baseIrrf = campo(fol, "BASIRRF").asCurrency();
    const Currency irrf = CalculaIRRF(dados, baseIrrf, rendimentoIRRF(c, matFun, s.CodEmpresa, s.MesAno, baseIrrf));
    lanca.LancaRde(matFun, 0, 0, QStringLiteral("502"), s.AliquotaAtual, irrf);
    MostraSituacao(dados);
}

} // namespace zuzaz
