#include "HoraExtra.h"

#include "Dados.h"
#include "Dados1.h"
#include "Sessao.h"

#include <cstdlib>

namespace zuzaz {

int minutosDaEntrada(const Currency &horas)
{
    return int(std::llabs(horas.raw()) % Currency::Scale / 100);
}

Currency horasDecimais(const Currency &horas, const std::function<std::optional<Currency>(int)> &fatorMinutos)
{
    const int minutos = minutosDaEntrada(horas);
    if (minutos <= 0)
        return horas;
    std::optional<Currency> fator = fatorMinutos ? fatorMinutos(minutos) : std::nullopt;
    if (!fator)
        fator = Currency::fromInt(minutos).mulDiv(1, 60);
    const Currency inteiras = Currency::fromInt(std::llabs(horas.raw()) / Currency::Scale);
    const Currency decimais = inteiras + *fator;
    return horas.raw() < 0 ? -decimais : decimais;
}

Currency valorHora(const Currency &salario, int jornada)
{
    if (jornada <= 0)
        return Currency();
    return salario.mulDiv(1, jornada);
}

Currency horaComAdicional(const Currency &hora, const Currency &percentual)
{
    return hora + hora.percent(percentual);
}

Currency valorHoraExtra(const QString &codigo, const Currency &horasDecimais, const Currency &salario, int jornada,
                        const Currency &extr110)
{
    if (codigo != QLatin1String("110") || jornada <= 0)
        return Currency();
    return horaComAdicional(valorHora(salario, jornada), extr110).multiply(horasDecimais, Rounding::HalfEven);
}

Currency TDMdados1::ValorHoraExtra(const QString &codigo, const Currency &horas, const Currency &salario)
{
    if (codigo != QLatin1String("110"))
        return Currency();
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    const int jornada = f.active() && !f.isEmpty() ? int(f.fieldByName(QStringLiteral("JORNADA")).asInteger()) : 0;
    const db::QueryResult empresa = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT EXTR110 FROM EMPRESA WHERE CODIGO = ?"), {sessao().CodEmpresa});
    const Currency extr110 =
        empresa.rows.empty() ? Currency() : Currency::fromVariant(empresa.rows[0][0]).value_or(Currency());
    const Currency decimais = horasDecimais(horas, [this](int minutos) -> std::optional<Currency> {
        ClientDataSet &tabela = *CDS_Minutos;
        tabela.close();
        tabela.paramByName(QStringLiteral("wmin")).setAsInteger(minutos);
        tabela.open();
        if (tabela.isEmpty())
            return std::nullopt;
        return tabela.fieldByName(QStringLiteral("FATOR")).asCurrency();
    });
    return valorHoraExtra(codigo, decimais, salario, jornada, extr110);
}

} // namespace zuzaz
