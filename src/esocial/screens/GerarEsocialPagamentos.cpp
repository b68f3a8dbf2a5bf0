// The payment events (S-1210) of the payroll and vacation pages: the handlers hand the
// rows to the engine (esocial/PagamentoS1210.h) with this screen's road and consult.
#include "GerarEsocial.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "esocial/ESocialDM.h"
#include "esocial/EstadoESocial.h"
#include "esocial/PagamentoS1210.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBRadioGroup.h"
#include "reports/DMRelatorios.h"

#include <QStringList>

namespace zuzaz {

namespace {

PagamentoS1210 pagamento(TFR_GerarEsocial &tela)
{
    PagamentoS1210 p(*DM_ESocial, DMDados->TOLV.connection());
    p.empresa = sessao().CodEmpresa;
    p.numTabParametros = sessao().NumTabParametros;
    p.indRetif = tela.TipoEnvio->itemIndex() + 1;
    p.verProc = estadoESocial().wVerProc;
    p.valida = [&tela] { return tela.ValidaEnvioTrabalhador(); };
    return p;
}

} // namespace

LoteS1200::Enviador TFR_GerarEsocial::enviador()
{
    return [this](const QString &evento, const monitor::VarianteEnvio &variante,
                  const std::function<bool(ArquivoEvento &)> &escreve) { return Envia(evento, variante, escreve); };
}

void TFR_GerarEsocial::historicoDe(int matFun, const QString &mesAno, const QStringList &eventos)
{
    if (!DM_ESocial)
        return;
    ClientDataSet &c = *DM_ESocial->Controle_CDS;
    c.close();
    QString sql = QStringLiteral("select * from ES_CONTROLE where MATFUN = :wmat");
    if (!mesAno.isEmpty())
        sql += QStringLiteral(" and MESANO = :wmes");
    if (!eventos.isEmpty()) {
        QStringList marcas;
        for (int i = 0; i < eventos.size(); ++i)
            marcas << QStringLiteral(":ev%1").arg(i);
        sql += QStringLiteral(" and ARQUIVO in (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    c.setCommandText(sql + QStringLiteral(" order by CODIGO"));
    c.paramByName(QStringLiteral("wmat")).setValue(matFun);
    if (!mesAno.isEmpty())
        c.paramByName(QStringLiteral("wmes")).setValue(mesAno);
    for (int i = 0; i < eventos.size(); ++i)
        c.paramByName(QStringLiteral("ev%1").arg(i)).setValue(eventos.at(i));
    c.open();
    c.last();
}

void TFR_GerarEsocial::BitBtn50Click()
{
    ClientDataSet *folha = DMRelat ? DMRelat->dataSet(QStringLiteral("CDS_Zuzaz")) : nullptr;
    if (!folha || !folha->active() || folha->isEmpty() || !DM_ESocial || !DMDados)
        return;
    EstadoESocial &e = estadoESocial();
    const QString mesAno = e.wMesAno;
    PagamentoS1210 p = pagamento(*this);
    p.envia = enviador();
    p.consultar = Consultar->itemIndex() == 0;
    p.consulta = [this, folha, mesAno] {
        folha->locate(QStringLiteral("MATFUN"), {estadoESocial().wMatFun});
        historicoDe(estadoESocial().wMatFun, mesAno, {});
        ConsultaProtocolo();
    };
    {
        const QList<LinhaFolhaES> linhas = linhasDaFolha(*folha);
        Lote espera(*this, int(linhas.size()));  // one time limit for the whole selection
        p.progresso = [&espera](int enviados) { espera.feitos(enviados); };
        p.folha(linhas, mesAno);
    }
    folha->refresh();
    e.wMesAno = mesAno;
    ZuzazES_DSDataChange();
}

void TFR_GerarEsocial::BitBtn32Click()
{
    if (!DM_ESocial || !DMDados)
        return;
    if (!Ferias_CDS->active() || Ferias_CDS->isEmpty()) {
        ShowMessage(QStringLiteral("Pagamento de férias (S-1210) não enviado: nenhum recibo de férias escolhido. "
                                   "Escolha o mês, clique em \"Executa\" e escolha o recibo na lista."));
        return;
    }
    const int matFun = int(Ferias_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    const QDate inicio = Ferias_CDS->fieldByName(QStringLiteral("INIG01")).asDate();
    const QString mesAno = estadoESocial().wMesAno;
    PagamentoS1210 p = pagamento(*this);
    p.envia = enviador();
    p.consulta = [this, matFun, mesAno] {
        historicoDe(matFun, QString(), {QStringLiteral("S-1210"), QStringLiteral("S-3000"), QStringLiteral("S-2230")});
        ConsultaProtocolo();
    };
    p.ferias(matFun, inicio, mesAno);
    Ferias_CDS->refresh();
    Ferias_CDS->locate(QStringLiteral("MATFUN;INIG01"), {matFun, inicio});
    Ferias_DSDataChange();
}

void TFR_GerarEsocial::BitBtn34Click()
{
    if (!Ferias_CDS->active() || Ferias_CDS->isEmpty() || !DM_ESocial || !DMDados)
        return;
    const int matFun = int(Ferias_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    EstadoESocial &e = estadoESocial();
    ConsultaProtocolo();
    if (e.wRecibo.isEmpty())
        return;
    DMDados->TOLV.connection().execute(QStringLiteral("update RECFER set SIT_ES = ? where MATFUN = ? and EMPRESA = ? "
                                                      "and MESPER1 = ?"),
                                       {e.wSituacao, matFun, sessao().CodEmpresa, e.wMesAno});
    const QDate inicio = Ferias_CDS->fieldByName(QStringLiteral("INIG01")).asDate();
    Ferias_CDS->refresh();
    Ferias_CDS->locate(QStringLiteral("MATFUN;INIG01"), {matFun, inicio});
}

void TFR_GerarEsocial::BitBtn35Click()
{
    if (!Ferias_CDS->active() || Ferias_CDS->isEmpty() || !DM_ESocial || !DMDados)
        return;
    const int matFun = int(Ferias_CDS->fieldByName(QStringLiteral("MATFUN")).asInteger());
    const QDate inicio = Ferias_CDS->fieldByName(QStringLiteral("INIG01")).asDate();
    const QString mesAno = estadoESocial().wMesAno;
    PagamentoS1210 p = pagamento(*this);
    p.valida = {};  // the exclusion asks only for the version
    p.verProc = Versao->itemIndex() < 0 ? QString() : estadoESocial().wVerProc;
    p.envia = enviador();
    p.consulta = [this, matFun] {
        historicoDe(matFun, QString(), {QStringLiteral("S-1210"), QStringLiteral("S-3000"), QStringLiteral("S-2230")});
        ConsultaProtocolo();
    };
    p.exclusaoFerias(matFun, inicio, mesAno);
    Ferias_CDS->refresh();
    Ferias_CDS->locate(QStringLiteral("MATFUN;INIG01"), {matFun, inicio});
    Ferias_DSDataChange();
}

} // namespace zuzaz
