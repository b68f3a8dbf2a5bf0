#include "EmpresaSessao.h"

#include "data/Dados.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"

namespace zuzaz {

void AplicaEmpresaNaSessao(TDMDados &dados)
{
    ClientDataSet &empresa = *dados.CDS_Empresa;
    if (!empresa.active() || empresa.isEmpty())
        return;
    Sessao &s = sessao();
    s.CodEmpresa = int(empresa.fieldByName(QStringLiteral("CODIGO")).asInteger());
    s.NumTabSalarios = int(empresa.fieldByName(QStringLiteral("TABSALARIOS")).asInteger());
    s.NumTabParametros = int(empresa.fieldByName(QStringLiteral("TABPARAMETROS")).asInteger());
    s.MesAno = empresa.fieldByName(QStringLiteral("MESPROC")).asString().trimmed();
    s.MesAnterior = mesAnteriorDe(s.MesAno);
    s.SalarioMinimo = SalarioMinimoDaTabela(dados, s.NumTabParametros);
}

Currency SalarioMinimoDaTabela(TDMDados &dados, int numero)
{
    ClientDataSet &parametros = *dados.CDS_Parametros;
    if (!parametros.active())
        parametros.open();
    parametros.setIndexFieldNames(QStringLiteral("NUMERO"));
    if (parametros.isEmpty())
        return Currency();
    if (!parametros.findKey({numero}))
        parametros.first();
    return parametros.fieldByName(QStringLiteral("SALMIN")).asCurrency();
}

QString TextoEmpresaAtiva(qlonglong codigo, const QString &razaoSocial)
{
    return QStringLiteral("   Empresa Ativa.: ") + StrZero(codigo, 3) + QLatin1Char('-') + razaoSocial;
}

QString TextoMesInicio(const QString &mesAno)
{
    return QStringLiteral(" Mês..: ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2, 4);
}

QString TextoMesProcessamento(const QString &mesAno)
{
    return QStringLiteral("   Mês Processamento..: ") + mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2, 4);
}

} // namespace zuzaz
