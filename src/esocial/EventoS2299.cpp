#include "EventoS2299.h"

#include "EventoS1010.h"
#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void cabecalho(ArquivoEvento &a, const QString &evento, const QString &verProc, const QString &cnpj,
               const VinculoDesligamento &v)
{
    a.secao(evento);
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.linhaVazia();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), verProc);
    a.linhaVazia();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), cnpj);
    a.linhaVazia();
    a.secao(QStringLiteral("ideVinculo"));
    a.chave(QStringLiteral("cpfTrab"), v.cpf);
    a.chave(QStringLiteral("nisTrab"), v.pis);
    a.chave(QStringLiteral("matricula"), v.matricula);
}

bool umDe(const QString &codigo, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (codigo == QLatin1String(c))
            return true;
    return false;
}

} // namespace

Currency valorDependentePlano(Currency valorPlano, Currency perPlano)
{
    return valorPlano.mulDiv(perPlano.raw(), Currency::fromInt(100).raw(), Rounding::HalfAwayZero);
}

void gravaS2250(ArquivoEvento &a, const AvisoS2250 &av)
{
    cabecalho(a, QStringLiteral("evtAvPrevio"), av.verProc, av.cnpj, av.vinculo);
    a.linhaVazia();
    a.secao(QStringLiteral("detAvPrevio"));
    a.chave(QStringLiteral("dtAvPrv"), data(av.dtAvPrv));
    a.chave(QStringLiteral("dtPrevDeslig"), data(av.dtPrevDeslig));
    a.chave(QStringLiteral("tpAvPrevio"), av.tpAvPrevio);
    a.chave(QStringLiteral("observacao"), av.observacao);
}

void gravaS2299(ArquivoEvento &a, const DesligamentoS2299 &d)
{
    cabecalho(a, QStringLiteral("evtDeslig"), d.verProc, d.cnpj, d.vinculo);
    a.linhaVazia();
    a.secao(QStringLiteral("infoDeslig"));
    a.chave(QStringLiteral("mtvDeslig"), d.mtvDeslig);
    a.chave(QStringLiteral("dtDeslig"), data(d.dtDeslig));
    if (d.vlAviso > Currency())
        a.chave(QStringLiteral("indPagtoAPI"), QStringLiteral("S"));
    else if (d.vlAviso == Currency())
        a.chave(QStringLiteral("indPagtoAPI"), QStringLiteral("N"));
    if (d.vlAviso >= Currency())
        a.chave(QStringLiteral("dtProjFimAPI"), data(d.dataPagVerbas));
    if (d.vlPensao > Currency())
        a.chave(QStringLiteral("pensAlim"), QStringLiteral("2"));
    else if (d.vlPensao == Currency())
        a.chave(QStringLiteral("pensAlim"), QStringLiteral("0"));
    a.chave(QStringLiteral("percAliment"), valorS1200(d.percPensao));
    a.chave(QStringLiteral("vrAlim"), valorS1200(d.vlPensao));
    a.chave(QStringLiteral("nrCertObito"), d.certObito);
    a.chave(QStringLiteral("nrProcTrab"), d.nrProcTrab);
    a.chave(QStringLiteral("indCumprParc"), QStringLiteral("4"));
    a.chave(QStringLiteral("qtdDiasInterm"), QString());
    a.chave(QStringLiteral("observacao"), QString());
    a.linhaVazia();
    a.secao(QStringLiteral("sucessaoVinc"));
    a.chave(QStringLiteral("tpInscSuc"), QString());
    a.chave(QStringLiteral("cnpjSucessora"), QString());
    a.linhaVazia();
    a.secao(QStringLiteral("transfTit"));
    a.chave(QStringLiteral("cpfSubstituto"), QString());
    a.chave(QStringLiteral("dtNascto"), QString());
    a.linhaVazia();
    a.secao(QStringLiteral("mudancaCPF"));
    a.chave(QStringLiteral("novoCPF"), QString());
    a.linhaVazia();
    a.secao(QStringLiteral("dmDev01"));
    a.chave(QStringLiteral("ideDmDev"), d.ideDmDev);
    a.linhaVazia();
    a.secao(QStringLiteral("ideEstabLot0101"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), d.cnpj);
    a.chave(QStringLiteral("codLotacao"), d.codLotacao);

    int n = 0;
    for (const ItemRemuneracao &v : d.verbas) {
        const QString rubrica = codigoRubrica(d.prefixoRubrica, v.codRde);
        a.linhaVazia();
        a.secao(QStringLiteral("detVerbas0101") + StrZero(++n, 3));
        a.chave(QStringLiteral("codRubr"), rubrica);
        a.chave(QStringLiteral("ideTabRubr"), rubrica);
        if (umDe(v.codRde, {"110", "125", "501", "502", "507", "508", "536", "545"})) {
            a.chave(QStringLiteral("qtdRubr"), valorS1200(v.quant));
            a.chave(QStringLiteral("fatorRubr"), valorS1200(v.quant));
        } else {
            a.chave(QStringLiteral("qtdRubr"), QStringLiteral("0"));
            a.chave(QStringLiteral("fatorRubr"), QStringLiteral("0"));
        }
        Currency unitario = v.valor;
        if (umDe(v.codRde, {"110", "125", "507", "508"}) && v.quant != Currency())
            unitario = v.valor.mulDiv(Currency::fromInt(1).raw(), v.quant.raw(), Rounding::HalfAwayZero);
        a.chave(QStringLiteral("vrUnit"), valorS1200(unitario));
        a.chave(QStringLiteral("vrRubr"), valorS1200(v.valor));
    }

    if (d.temPlano) {
        Currency dependentes;
        for (const DependentePlano &dp : d.dependentes)
            dependentes += valorDependentePlano(d.valorPlano, dp.perPlano);
        a.linhaVazia();
        a.secao(QStringLiteral("detOper010101"));
        a.chave(QStringLiteral("cnpjOper"), d.cnpjOper);
        a.chave(QStringLiteral("regANS"), d.regANS);
        a.chave(QStringLiteral("vrPgTit"), valorS1200(d.valorPlano - dependentes));
        int nn = 0;
        for (const DependentePlano &dp : d.dependentes) {
            a.linhaVazia();
            a.secao(QStringLiteral("detPlano010101") + StrZero(++nn, 2));
            a.chave(QStringLiteral("tpDep"), dp.tpDep);
            a.chave(QStringLiteral("cpfDep"), dp.cpf);
            a.chave(QStringLiteral("nmDep"), dp.nome);
            a.chave(QStringLiteral("dtNascto"), data(dp.nascto));
            a.chave(QStringLiteral("vlrPgDep"), valorS1200(valorDependentePlano(d.valorPlano, dp.perPlano)));
        }
    }

    a.linhaVazia();
    a.secao(QStringLiteral("infoAgNocivo0101"));
    a.chave(QStringLiteral("grauExp"), d.grauExp);
    a.linhaVazia();
    a.secao(QStringLiteral("infoSimples0101"));
    a.chave(QStringLiteral("indSimples"), d.indSimples);
    a.secao(QStringLiteral("infoTrabInterm0101"));
    a.chave(QStringLiteral("codConv"), QString());
    a.secao(QStringLiteral("procJudTrab01"));
    a.chave(QStringLiteral("tpTrib"), QString());
    a.chave(QStringLiteral("nrProcJud"), QString());
    a.chave(QStringLiteral("codSusp"), QString());
    a.secao(QStringLiteral("infoMV"));
    a.chave(QStringLiteral("indMV"), QString());
    a.secao(QStringLiteral("remunOutrEmpr01"));
    a.chave(QStringLiteral("tpInsc"), QString());
    a.chave(QStringLiteral("nrInsc"), QString());
    a.chave(QStringLiteral("codCateg"), QString());
    a.chave(QStringLiteral("vlrRemunOE"), QString());
    a.secao(QStringLiteral("quarentena"));
    a.chave(QStringLiteral("dtFimQuar"), data(d.dataPagVerbas));
    a.secao(QStringLiteral("consigFGTS01"));
    a.chave(QStringLiteral("idConsig"), QString());
    a.chave(QStringLiteral("insConsig"), QString());
    a.chave(QStringLiteral("nrContr"), QString());
}

} // namespace zuzaz
