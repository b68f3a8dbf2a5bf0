#include "EventoS2299.h"

#include "EventoS1010.h"
#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void cabecalho(ArquivoEvento &a, const QString &evento, const QString &cnpj,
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
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.linhaVazia();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), cnpj);
    a.linhaVazia();
    a.secao(QStringLiteral("ideVinculo"));
    a.chave(QStringLiteral("cpfTrab"), v.cpf);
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

bool simplesComSubstituicao(const QString &classTrib)
{
    return classTrib.trimmed() == QLatin1String("03");
}

void gravaS2299(ArquivoEvento &a, const DesligamentoS2299 &d)
{
    // Leiaute S-1.3 (evtDeslig): the notice (the former S-2250) goes as dtAvPrv; the
    // payments of the termination in verbasResc/dmDev/infoPerApur/ideEstabLot; groups
    // without data are not written. The health plan is no longer declared here.
    cabecalho(a, QStringLiteral("evtDeslig"), d.cnpj, d.vinculo);
    a.linhaVazia();
    a.secao(QStringLiteral("infoDeslig"));
    a.chave(QStringLiteral("mtvDeslig"), d.mtvDeslig);
    a.chave(QStringLiteral("dtDeslig"), data(d.dtDeslig));
    if (d.dtAvPrv.isValid())
        a.chave(QStringLiteral("dtAvPrv"), data(d.dtAvPrv));
    const bool avisoIndenizado = d.vlAviso > Currency();
    a.chave(QStringLiteral("indPagtoAPI"), avisoIndenizado ? QStringLiteral("S") : QStringLiteral("N"));
    if (avisoIndenizado)
        a.chave(QStringLiteral("dtProjFimAPI"), data(d.dataPagVerbas));
    // pensAlim: 0 none, 2 a value (the only form the termination keeps).
    const bool pensao = d.vlPensao > Currency();
    a.chave(QStringLiteral("pensAlim"), pensao ? QStringLiteral("2") : QStringLiteral("0"));
    if (pensao)
        a.chave(QStringLiteral("vrAlim"), valorS1200(d.vlPensao));
    if (!d.nrProcTrab.trimmed().isEmpty())
        a.chave(QStringLiteral("nrProcTrab"), d.nrProcTrab);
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
            quantidadeEFator(a, v.quant, fatorRubrica(v.codRde, d.extr110, d.extr125));
        }
        a.chave(QStringLiteral("vrRubr"), valorS1200(v.valor));
    }

    if (!d.grauExp.trimmed().isEmpty()) {
        a.linhaVazia();
        a.secao(QStringLiteral("infoAgNocivo0101"));
        a.chave(QStringLiteral("grauExp"), d.grauExp);
    }
    if (simplesComSubstituicao(d.classTrib) && !d.indSimples.trimmed().isEmpty()) {
        a.linhaVazia();
        a.secao(QStringLiteral("infoSimples0101"));
        a.chave(QStringLiteral("indSimples"), d.indSimples);
    }
}

} // namespace zuzaz
