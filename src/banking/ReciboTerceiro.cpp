#include "ReciboTerceiro.h"

namespace zuzaz {

namespace {

Currency centavos(const Currency &v)
{
    return v.rounded(2, Rounding::HalfEven);
}

} // namespace

void CalculaImpostosRecibo(ReciboTerceiro &r, const Currency &maxInss)
{
    r.inssValor = centavos(r.bruto.percent(r.inssPercen));
    r.issValor = centavos(r.bruto.percent(r.issPercen));
    if (r.inssValor > maxInss)
        r.inssValor = maxInss;
}

void CalculaIRRFRecibo(ReciboTerceiro &r, const TabelaIRRF &tabela)
{
    // The base less the INSS withheld, weighed against the simplified discount on the gross,
    // and the reduction measured on the gross: the taxable income (Lei 9.250/1995 arts. 3º-A
    // and 4º, worded by Lei 15.270/2025).
    r.irValor = centavos(regraIRRF(r.bruto - r.inssValor, tabela, r.bruto).valor);
}

void FechaRecibo(ReciboTerceiro &r)
{
    r.descto = r.issValor + r.irValor + r.inssValor;
    r.liquido = r.bruto - r.descto;
}

QString ConsultaRecibosMes()
{
    return QStringLiteral("SELECT F.*, T.NOME, T.CPF, T.NIS, T.NASCTO, T.CODCAT, T.CODCBO, T.CODOCO "
                          "FROM TERCEIROS_FIN F JOIN TERCEIROS T ON T.CODIGO = F.ID_TERCEIRO "
                          "WHERE F.MESANO = :wmes AND F.EMPRESA = :wemp ORDER BY T.NOME, F.CODIGO");
}

} // namespace zuzaz
