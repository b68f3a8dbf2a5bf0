#include "ImpostosRescisao.h"

#include "ItemRescisao.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <algorithm>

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

DocumentoVinculo DecimoDaRescisao(int seqCpf, int empresa, int matFun, const QString &raizCnpj,
                                  const Currency &baseInss, const Currency &rendimento, const Currency &dependentes)
{
    DocumentoVinculo d;
    d.seqCpf = seqCpf;
    d.empresa = empresa;
    d.matFun = matFun;
    d.etapa = 2;  // after the other links' runs and terminations as they stand now
    d.raizCnpj = raizCnpj;
    d.tributacao = TributacaoIRRF::Decimo;
    d.baseInss = baseInss;
    d.rendimentoIrrf = rendimento;
    d.baseIrrf = rendimento;
    d.dependentes = dependentes;
    return d;
}

Currency InssDecimoRescisao(db::Connection &conexao, const ParametrosRescisao &par, const QDate &mes,
                            const DocumentoVinculo &decimo, const std::vector<DocumentoVinculo> &outros)
{
    if (decimo.baseInss <= Currency())
        return Currency();
    const FuncionarioINSS func = funcionarioINSS(conexao, decimo.matFun, decimo.empresa, mes);
    const ResultadoINSS r = regraINSS(decimo.baseInss, par.inss, func);
    if (!r.mensagem.isEmpty())
        throw RecusaRescisao(r.mensagem);
    if (outros.empty())
        return r.valor;
    // Lei 8.212/1991 art. 28 I, §5º and §7º: the 13th contributes apart from the month, on
    // the person's 13ths in one or more employers together, up to the ceiling
    return std::max(Currency(),
                    ParteDoNovoDocumento(outros, decimo, ImpostosDaTabela(par.inss, par.irrf, func)).inssAReter);
}

Currency IrrfDecimoRescisao(const ParametrosRescisao &par, const DocumentoVinculo &decimo,
                            const std::vector<DocumentoVinculo> &outros)
{
    const Currency inss = decimo.inssAssentado.value_or(Currency());
    // Lei 7.713/1988 art. 26 and Lei 9.250/1995 art. 3º-A §3º: the 13th's own tax, apart
    // from the exit month's; art. 7º §1º: one paying source's 13ths together
    if (outros.empty()) {
        const Currency base = decimo.baseIrrf - inss - decimo.dependentes;
        return base <= Currency() ? Currency() : regraIRRFDecimo(base, par.irrf, decimo.rendimentoIrrf).valor;
    }
    return std::max(Currency(),
                    ParteDoNovoDocumento(outros, decimo, ImpostosDaTabela(par.inss, par.irrf, FuncionarioINSS{}))
                        .irrfAReter);
}

} // namespace zuzaz
