#include "ImpostosRescisao.h"

#include "ItemRescisao.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

namespace zuzaz {

ParametrosRescisao LeParametrosRescisao(db::Connection &conexao)
{
    ClientDataSet par;
    par.setConnection(&conexao);
    par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO = :WNUM"));
    par.paramByName(QStringLiteral("WNUM")).setAsInteger(sessao().NumTabParametros);
    par.open();
    ParametrosRescisao p;
    p.inss = tabelaINSS(par);
    p.irrf = tabelaIRRF(par);
    if (par.isEmpty())
        return p;
    auto v = [&par](const char *campo) { return par.fieldByName(QString::fromLatin1(campo)).asCurrency(); };
    p.menorFx = v("MENORFX");
    p.maiorFx = v("MAIORFX");
    p.maiorSf = v("MAIORSF");
    p.menorSf = v("MENORSF");
    p.dedDep = v("DEDDEP");
    return p;
}

Currency InssRescisao(db::Connection &conexao, const ParametrosRescisao &par, int matFun, int empresa,
                      const QDate &mes, const Currency &base, const std::vector<InssDoVinculo> &vinculos,
                      int seqCpf)
{
    const InssDeDocumento d =
        InssDoDocumentoDoFuncionario(conexao, par.inss, par.irrf, matFun, empresa, mes, base, vinculos, seqCpf);
    if (!d.recusa.isEmpty())
        throw RecusaRescisao(d.recusa);
    return d.valor;
}

Currency IrrfRescisao(const ParametrosRescisao &par, const Currency &base, const Currency &rendimento)
{
    if (base <= Currency())
        return Currency();
    return regraIRRF(base, par.irrf, rendimento).valor;
}

Currency IrrfDecimoRescisao(const ParametrosRescisao &par, const Currency &base, const Currency &rendimento)
{
    if (base <= Currency())
        return Currency();
    // Lei 7.713/1988 art. 26 and Lei 9.250/1995 art. 3º-A §3º: the 13th's own tax, apart
    // from the exit month's
    return regraIRRFDecimo(base, par.irrf, rendimento).valor;
}

} // namespace zuzaz
