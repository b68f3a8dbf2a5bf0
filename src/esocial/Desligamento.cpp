#include "Desligamento.h"

#include "CamposEvento.h"
#include "ESocialDM.h"
#include "EstadoESocial.h"
#include "EnvioEvento.h"
#include "EnvioExclusao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

struct Empresa {
    QString cnpj, lotacao, prefixo, simples, classTrib;
    Currency extr110, extr125;
};

Empresa leEmpresa(db::Connection &conn, int empresa)
{
    Empresa e;
    const auto r = conn.execute(QStringLiteral("select CNPJ, LOTTRIB_ES, COD_ES, IND_SIMPLES, EXTR110, EXTR125, "
                                               "ES1000_18 from EMPRESA where CODIGO = ?"),
                                {empresa});
    if (!r.rows.empty()) {
        e.cnpj = r.rows[0][0].isNull() ? QString() : r.rows[0][0].toString();
        e.lotacao = texto(r.rows[0][1]);
        e.prefixo = texto(r.rows[0][2]);
        e.simples = texto(r.rows[0][3]);
        e.extr110 = Currency::fromVariant(r.rows[0][4]).value_or(Currency());
        e.extr125 = Currency::fromVariant(r.rows[0][5]).value_or(Currency());
        e.classTrib = texto(r.rows[0][6]);
    }
    return e;
}

bool leVinculo(db::Connection &conn, int empresa, int matFun, VinculoDesligamento &v)
{
    const auto r = conn.execute(QStringLiteral("select CPF, PIS, ES2200_108 from FUNCIONARIOS where CODIGO = ? "
                                               "and EMP = ?"),
                                {matFun, empresa});
    if (r.rows.empty())
        return false;
    v.cpf = texto(r.rows[0][0]);
    v.pis = texto(r.rows[0][1]);
    v.matricula = texto(r.rows[0][2]);
    return true;
}

} // namespace

bool leAvisoS2250(db::Connection &conn, int empresa, int matFun, AvisoS2250 &av)
{
    const auto r = conn.execute(QStringLiteral("select DATA_AVISO, DATA_SAIDA, TIPO, OBS_AVISO from RESCISAO_AVISO "
                                               "where MATFUN = ? and EMPRESA = ? order by CODIGO"),
                                {matFun, empresa});
    if (r.rows.empty())
        return false;
    av.dtAvPrv = r.rows[0][0].toDate();
    av.dtPrevDeslig = r.rows[0][1].toDate();
    av.tpAvPrevio = texto(r.rows[0][2]);
    av.observacao = texto(r.rows[0][3]);
    av.cnpj = leEmpresa(conn, empresa).cnpj;
    leVinculo(conn, empresa, matFun, av.vinculo);
    return true;
}

bool leDesligamentoS2299(db::Connection &conn, int empresa, int matFun, int viaRes, DesligamentoS2299 &d)
{
    const auto r = conn.execute(
        QStringLiteral("select r.SAIDA, r.VLAVISO, r.DATA_PAG_VERBAS, r.VL_PENSAO, r.PERC_FGTS_PENSAO, r.CERT_OBITO, "
                       "r.NRPROC_TRAB, r.MESANO, t.COD_ES, f.ES1200_70, f.PLANO_SAUDE, f.RDE_PLANO "
                       "from RESCISOES r join FUNCIONARIOS f on f.CODIGO = r.CODIGO and f.EMP = r.EMPRESA "
                       "left join TABOCO t on t.CODIGO = r.CODAFT "
                       "where r.CODIGO = ? and r.EMPRESA = ? and r.VIARES = ?"),
        {matFun, empresa, viaRes});
    if (r.rows.empty())
        return false;
    const auto &l = r.rows[0];
    const Empresa emp = leEmpresa(conn, empresa);
    d.cnpj = emp.cnpj;
    d.codLotacao = emp.lotacao;
    d.prefixoRubrica = emp.prefixo;
    d.extr110 = emp.extr110;
    d.extr125 = emp.extr125;
    d.indSimples = emp.simples;
    d.classTrib = emp.classTrib;
    leVinculo(conn, empresa, matFun, d.vinculo);
    d.dtDeslig = l[0].toDate();
    d.vlAviso = dinheiro(l[1]);
    d.dataPagVerbas = l[2].toDate();
    d.vlPensao = dinheiro(l[3]);
    d.percPensao = dinheiro(l[4]);
    d.certObito = texto(l[5]);
    d.nrProcTrab = texto(l[6]);
    d.ideDmDev = texto(l[7]);
    d.mtvDeslig = texto(l[8]);
    d.grauExp = texto(l[9]);
    const QVariant plano = l[10];
    const QString rdePlano = texto(l[11]);

    const auto itens = conn.execute(QStringLiteral("select CODRDE, QUANT, VALOR from RDERES where CODIGO = ? "
                                                   "and EMPRESA = ? and VIARES = ? order by CODRDE, TIPOLAN"),
                                    {matFun, empresa, viaRes});
    for (const auto &row : itens.rows) {
        ItemRemuneracao i;
        i.codRde = texto(row[0]);
        i.quant = dinheiro(row[1]);
        i.valor = dinheiro(row[2]);
        d.verbas << i;
        if (!d.temPlano && !rdePlano.isEmpty() && i.codRde == rdePlano) {
            d.temPlano = true;
            d.valorPlano = i.valor;
        }
    }
    if (d.temPlano) {
        if (!plano.isNull()) {
            const auto op = conn.execute(QStringLiteral("select CNPJ, CNES from PLANO_SAUDE where CODIGO = ?"), {plano});
            if (!op.rows.empty()) {
                d.cnpjOper = texto(op.rows[0][0]);
                d.regANS = texto(op.rows[0][1]);
            }
        }
        const auto deps = conn.execute(QStringLiteral("select TIPODEP, CPF, NOME, NASCTO, PER_PLANO from DEPENDENTES "
                                                      "where MATFUN = ? and EMP = ? and DEPPLANO > 0 order by CODIGO"),
                                       {matFun, empresa});
        for (const auto &row : deps.rows) {
            DependentePlano dp;
            dp.tpDep = texto(row[0]);
            dp.cpf = texto(row[1]);
            dp.nome = texto(row[2]);
            dp.nascto = row[3].toDate();
            dp.perPlano = dinheiro(row[4]);
            d.dependentes << dp;
        }
    }
    return true;
}

QString situacaoRescisaoAposConsulta(const QString &arquivo, const QString &atual)
{
    const QString a = arquivo.trimmed();
    if (a == QLatin1String("S-2250"))
        return QStringLiteral("1");
    if (a == QLatin1String("S-1200"))
        return QStringLiteral("2");
    if (a == QLatin1String("S-2299"))
        return QStringLiteral("3");
    if (a == QLatin1String("S-1210"))
        return QStringLiteral("9");
    return atual;
}

bool situacaoRescisaoValida(const QString &situacao)
{
    const QString s = situacao.trimmed();
    return s.isEmpty() || (s.size() == 1 && QStringLiteral("01239").contains(s));
}

EnvioDesligamento::EnvioDesligamento(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

bool EnvioDesligamento::termino(int matFun, int viaRes, QString &mesAno, QString &situacao)
{
    const auto r = m_conn.execute(QStringLiteral("select MESANO, SIT_ES from RESCISOES where CODIGO = ? "
                                                 "and EMPRESA = ? and VIARES = ?"),
                                  {matFun, empresa, viaRes});
    if (r.rows.empty())
        return false;
    mesAno = texto(r.rows[0][0]);
    situacao = texto(r.rows[0][1]);
    return true;
}

ResultadoDesligamento EnvioDesligamento::aviso(int matFun, int viaRes)
{
    Q_UNUSED(matFun);
    Q_UNUSED(viaRes);
    // eSocial no longer receives the notice: it goes in the termination (S-2299, dtAvPrv).
    ResultadoDesligamento res;
    res.motivo = monitor::eventoNaoRecebido(QStringLiteral("S2250"));
    ShowMessage(res.motivo);
    return res;
}

ResultadoDesligamento EnvioDesligamento::desligamento(int matFun, int viaRes)
{
    ResultadoDesligamento res;
    if (!envia)
        return res;
    auto recusa = [&](const QString &m) {
        res.motivo = m;
        ShowMessage(m);
        return res;
    };
    QString mesAno, situacao;
    DesligamentoS2299 d;
    if (!termino(matFun, viaRes, mesAno, situacao) || !leDesligamentoS2299(m_conn, empresa, matFun, viaRes, d))
        return recusa(QStringLiteral("Rescisão do funcionário ") + QString::number(matFun)
                      + QStringLiteral(" não encontrada"));
    if (situacao == QLatin1String("3") || situacao == QLatin1String("9"))
        return recusa(QStringLiteral("Desligamento (S-2299) do funcionário ") + QString::number(matFun)
                      + QStringLiteral(" não enviado: o desligamento já foi aceito pelo eSocial."));
    // ideEmpregador/nrInsc and ideVinculo/cpfTrab (TS_cnpj, TS_cpf): with their check digits.
    QStringList faltas;
    faltasDocumentosTrabalhador(faltas, d.cnpj, d.vinculo.cpf);
    // Leiaute S-1.3, S-2299 ideEstabLot/infoSimples: required of the employer taxed by the
    // Simples Nacional with the substituted contribution (S-1000 classTrib 03).
    if (simplesComSubstituicao(d.classTrib) && d.indSimples.trimmed().isEmpty())
        faltas << QStringLiteral("o Enquadramento Simples eSocial no cadastro da empresa");
    if (!faltas.isEmpty()) {
        const auto nome = m_conn.execute(QStringLiteral("select NOME from FUNCIONARIOS where CODIGO = ? and EMP = ?"),
                                         {matFun, empresa});
        return recusa(QStringLiteral("Desligamento (S-2299) do funcionário %1 - %2 não enviado: preencha ")
                          .arg(matFun)
                          .arg(nome.rows.empty() ? QString() : nome.rows[0][0].toString().trimmed())
                      + faltas.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    if (valida && !valida())
        return res;
    AvisoS2250 av;
    if (leAvisoS2250(m_conn, empresa, matFun, av))
        d.dtAvPrv = av.dtAvPrv;
    else
        ShowMessage(QStringLiteral("Aviso prévio não localizado"));
    d.verProc = verProc;
    if (!enviaERegistra(m_esocial, envia, QStringLiteral("S2299"), monitor::varianteTabela(QStringLiteral("S2299")),
                        [&](ArquivoEvento &arq) {
                            gravaS2299(arq, d);
                            return true;
                        },
                        mesAno, matFun, QStringLiteral("S-2299"), QString()))
        return res;
    m_conn.execute(QStringLiteral("update RESCISOES set IDEPG_ES = ? where CODIGO = ? and EMPRESA = ? and VIARES = ?"),
                   {mesAno, matFun, empresa, viaRes});
    res.enviado = true;
    if (!reciboDaConsulta(consulta))
        return res;
    res.situacao = QStringLiteral("3");
    m_conn.execute(QStringLiteral("update RESCISOES set SIT_ES = ?, NRREC_ES = ? where CODIGO = ? and EMPRESA = ? "
                                  "and VIARES = ?"),
                   {res.situacao, estadoESocial().wRecibo, matFun, empresa, viaRes});
    return res;
}

ResultadoDesligamento EnvioDesligamento::exclusao(int matFun, int viaRes)
{
    ResultadoDesligamento res;
    if (!envia)
        return res;
    ClientDataSet &c = *m_esocial.Controle_CDS;
    const QString recibo = c.active() && !c.isEmpty() ? c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed()
                                                      : QString();
    if (recibo.isEmpty()) {
        res.motivo = QStringLiteral("Numero do Recibo não localizado");
        ShowMessage(res.motivo);
        return res;
    }
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    const QString mesAnoEnvio = c.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    QString mesAno, situacao;
    if (!termino(matFun, viaRes, mesAno, situacao))
        return res;
    if (valida && !valida())
        return res;
    TrabalhadorExclusao t;
    if (!leTrabalhadorExclusao(m_conn, empresa, matFun, t))
        return res;
    EventoS3000 ev = exclusaoDoEnvio(arquivo, recibo, mesAnoEnvio.isEmpty() ? mesAno : mesAnoEnvio, t.cpf, t.pis,
                                     t.categoria);
    if (!enviaExclusao(m_esocial, m_conn, envia, empresa, verProc, ev, mesAno, matFun, QString()))
        return res;
    res.enviado = true;
    return res;
}

ResultadoDesligamento EnvioDesligamento::consultaLinha(int matFun, int viaRes)
{
    ResultadoDesligamento res;
    ClientDataSet &c = *m_esocial.Controle_CDS;
    if (!consulta || !c.active() || c.isEmpty())
        return res;
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    EstadoESocial &e = estadoESocial();
    e.wRecibo.clear();
    consulta();
    if (e.wRecibo.isEmpty())
        return res;
    QString mesAno, situacao;
    if (!termino(matFun, viaRes, mesAno, situacao))
        return res;
    const QString nova = situacaoRescisaoAposConsulta(arquivo, situacao);
    if (nova == situacao && arquivo != QLatin1String("S-2299"))
        return res;
    res.situacao = nova;
    if (arquivo == QLatin1String("S-2299"))
        m_conn.execute(QStringLiteral("update RESCISOES set SIT_ES = ?, NRREC_ES = ? where CODIGO = ? and EMPRESA = ? "
                                      "and VIARES = ?"),
                       {nova, e.wRecibo, matFun, empresa, viaRes});
    else
        m_conn.execute(QStringLiteral("update RESCISOES set SIT_ES = ? where CODIGO = ? and EMPRESA = ? and VIARES = ?"),
                       {nova, matFun, empresa, viaRes});
    return res;
}

} // namespace zuzaz
