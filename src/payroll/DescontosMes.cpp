#include "DescontosMes.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "payroll/LancaRde.h"
#include "payroll/SalarioNivel.h"
#include "payroll/TabelasDaExecucao.h"

#include <algorithm>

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

bool comRecibo(TDMDados &dados)
{
    ClientDataSet &rec = *dados.CDS_Ferias;
    return rec.active() && !rec.isEmpty();
}

// The employee's union, by the CNPJ on his record.
std::optional<SindicatoFuncionario> sindicatoDoFuncionario(TDMDados &dados, const EstadoCalculo &e)
{
    const QString cnpj = campo(*dados.CDS_Funcionarios, "CNPJSIND").asString().trimmed();
    if (cnpj.isEmpty())
        return std::nullopt;
    if (e.tabelas)
        return e.tabelas->sindicato(sessao().CodEmpresa, cnpj);
    return LeSindicato(dados.TOLV.connection(), cnpj);
}

} // namespace

void LancaEmprestimos(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e)
{
    const Sessao &s = sessao();
    ClientDataSet emprestimos(QStringLiteral("EmprestimosDoMes"));
    emprestimos.setConnection(&dados.TOLV.connection());
    emprestimos.setCommandText(QStringLiteral(
        "SELECT E.* FROM EMPRESTIMOS E WHERE E.MATFUN = :WMAT AND E.EMPRESA = :WEMP "
        "AND E.TOTAL_APAG < E.TOTAL_PAR AND COALESCE(E.STATUS, '') <> 'Q' "
        "AND NOT EXISTS (SELECT 1 FROM EMPRESTIMO_PULA P WHERE P.ID_EMPREST = E.CODIGO AND P.MESANO = :WMES) "
        // the employee's loans, sorted: walking the key in order would read every loan ever made
        "PLAN SORT (E INDEX (IDX_EMPRESTIMOS_FUNC)) ORDER BY E.CODIGO"));
    emprestimos.paramByName(QStringLiteral("WMAT")).setAsInteger(e.matFun);
    emprestimos.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    emprestimos.paramByName(QStringLiteral("WMES")).setAsString(s.MesAno);
    emprestimos.open();
    if (emprestimos.isEmpty())
        return;
    lanca.Emprestimos = &emprestimos;
    try {
        for (emprestimos.first(); !emprestimos.eof(); emprestimos.next()) {
            const qint64 pagas = campo(emprestimos, "TOTAL_APAG").asInteger();
            lanca.Parcela = StrZero(pagas + 1, 3) + StrZero(campo(emprestimos, "TOTAL_PAR").asInteger(), 3);
            lanca.LancaRde(e.matFun, 0, e.dias.tipoAfastamento, campo(emprestimos, "CODRDE").asString().trimmed(),
                           Currency::fromInt(pagas + 1), campo(emprestimos, "VALOR_PAR").asCurrency());
        }
    } catch (...) {
        lanca.Emprestimos = nullptr;
        lanca.Parcela = QStringLiteral("000000");
        throw;
    }
    lanca.Emprestimos = nullptr;
    lanca.Parcela = QStringLiteral("000000");
}

void LancaValeTransporte(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e)
{
    const Sessao &s = sessao();
    db::Connection &c = dados.TOLV.connection();
    // The employee's entries of the month (one, as a rule), the first one entered counting.
    // Not "FIRST 1 ... ORDER BY REGISTRO": Firebird would walk the key in order through
    // every entry ever made, for each employee.
    const auto entradas = c.execute(QStringLiteral("SELECT REGISTRO, QUANT, QUANT2, CUSTO FROM VALETRANSP "
                                                   "WHERE CODIGO = ? AND MESANO = ? AND EMPRESA = ?"),
                                    {e.matFun, s.MesAno, s.CodEmpresa});
    if (entradas.rows.empty())
        return;
    const auto &vale = *std::min_element(entradas.rows.cbegin(), entradas.rows.cend(), [](const auto &x, const auto &y) {
        return x[0].toLongLong() < y[0].toLongLong();
    });
    const auto empresa = c.execute(QStringLiteral("SELECT DESC_VT FROM EMPRESA WHERE CODIGO = ?"), {s.CodEmpresa});
    const qint64 descPorDia = empresa.rows.empty() ? 0 : empresa.rows[0][0].toLongLong();
    const Currency seis = Currency::fromInt(6);
    Currency valor = e.salarioBase.percent(seis);
    if (descPorDia != 0)
        valor = valor.proRata(vale[1].toInt() + vale[2].toInt());
    const Currency custo = moeda(vale[3]);
    if (valor > custo)
        valor = custo;
    lanca.LancaRde(e.matFun, 0, e.dias.tipoAfastamento, QStringLiteral("505"), seis, valor);
    if (campo(*dados.CDS_Funcionarios, "VTRANSP").asInteger() > 0 && e.salarioMesFerias > Currency())
        lanca.LancaRde(e.matFun, 0, e.dias.tipoAfastamento, QStringLiteral("505"), seis,
                       e.salarioMesFerias.percent(seis));
}

void LancaAdiantamentoDecimo(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e)
{
    const Sessao &s = sessao();
    ClientDataSet &func = *dados.CDS_Funcionarios;
    const QString pagDec = campo(func, "PAGDEC").asString().trimmed();
    const int mes = s.MesAno.left(2).toInt();
    const int ano = s.MesAno.mid(2).toInt();
    const QDate nascimento = campo(func, "DNASCTO").asDate();
    const bool noAniversario = pagDec == QLatin1String("S") && nascimento.isValid() && nascimento.month() == mes &&
                               mes != 12;
    if (!noAniversario && pagDec != QLatin1String("M"))
        return;

    const QDate admissao = campo(func, "ADMISSAO").asDate();
    Currency meses = Currency::fromInt(12);
    if (admissao.isValid() && admissao > QDate(ano, 1, 1))
        meses = Currency::fromInt(13 - admissao.month());

    db::Connection &c = dados.TOLV.connection();
    const auto base = c.execute(QStringLiteral("SELECT SUM(VALREM) FROM RDEMES WHERE MATFUN = ? AND EMPRESA = ? "
                                               "AND MESANO = ? AND DECIMO = 'S' AND TIPORDE < 2"),
                                {e.matFun, s.CodEmpresa, s.MesAno});
    Currency valor;
    if (!base.rows.empty() && !base.rows[0][0].isNull()) {
        const auto empresa =
            c.execute(QStringLiteral("SELECT CONDIC_DEC, PERCEN_DEC FROM EMPRESA WHERE CODIGO = ?"), {s.CodEmpresa});
        const QString condicao = empresa.rows.empty() ? QString() : empresa.rows[0][0].toString().trimmed();
        const Currency percentual = empresa.rows.empty() ? Currency() : moeda(empresa.rows[0][1]);
        if (condicao == QLatin1String("C") && admissao.isValid() && admissao.year() == ano)
            meses = meses / 2;
        valor = moeda(base.rows[0][0]) / 12 * meses;
        if (percentual > Currency())
            valor = valor.percent(percentual);
    }
    lanca.LancaRde(e.matFun, 0, 8, QStringLiteral("109"), meses, valor);
}

void LancaAuxilioCreche(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e)
{
    const qint64 filhos = campo(*dados.CDS_Funcionarios, "AUX_CRECHE").asInteger();
    const int diasPagos = e.dias.diasTrabalhados + e.dias.diasAfastamento;
    if (filhos <= 0 || diasPagos <= 0)
        return;
    const auto sindicato = sindicatoDoFuncionario(dados, e);
    if (!sindicato)
        return;
    const int dias = (comRecibo(dados) ? int(campo(*dados.CDS_Ferias, "DIAS01").asInteger()) : 0) + diasPagos;
    const Currency porFilho = dias > 30 ? sindicato->auxCreche : sindicato->auxCreche.proRata(dias);
    lanca.LancaRde(e.matFun, 0, e.dias.tipoAfastamento, QStringLiteral("133"), Currency::fromInt(filhos),
                   porFilho * filhos);
}

void LancaMensalidadeSindical(TDMDados &dados, LancamentoRde &lanca, const EstadoCalculo &e)
{
    const auto sindicato = sindicatoDoFuncionario(dados, e);
    if (!sindicato || sindicato->codrde.isEmpty())
        return;
    Currency base;
    switch (sindicato->tipo) {
    case 0:
        base = e.salarioBase;
        break;
    case 1: {
        ClientDataSet &par = *dados.CDS_Parametros;
        if (!par.active() || par.isEmpty())
            return;
        base = campo(par, "SALMIN").asCurrency();
        break;
    }
    case 2:
        lanca.AtualizaCabecalho();
        base = campo(*dados.CDS_FolMes, "BASSIND").asCurrency();
        break;
    case 3: {
        const auto formula = BaseFormulaMes(dados, sindicato->codrde, e.matFun, sessao().MesAno);
        if (!formula)
            return;
        base = *formula;
        break;
    }
    default:
        return;
    }
    lanca.LancaRde(e.matFun, 0, e.dias.tipoAfastamento, sindicato->codrde, sindicato->percentual,
                   base.percent(sindicato->percentual));
}

} // namespace zuzaz
