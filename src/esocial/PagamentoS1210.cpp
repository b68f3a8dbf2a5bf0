#include "PagamentoS1210.h"

#include "ESocialDM.h"
#include "EnvioExclusao.h"
#include "EstadoESocial.h"
#include "EventoS1202.h"
#include "EventoS2299.h"
#include "PeriodoFolha.h"
#include "payroll/Vinculos.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QHash>
#include <QSet>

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

QString porque(monitor::ResultadoEnvio r)
{
    switch (r) {
    case monitor::ResultadoEnvio::NaoApagou:
        return QStringLiteral("o arquivo de retorno anterior não pôde ser excluído");
    case monitor::ResultadoEnvio::Recusado:
        return QStringLiteral("o tipo de ação ou a versão não foram escolhidos");
    case monitor::ResultadoEnvio::NaoGravou:
    case monitor::ResultadoEnvio::ErroComando:
        return QStringLiteral("o arquivo do evento não pôde ser gravado");
    case monitor::ResultadoEnvio::Cancelado:
        return QStringLiteral("a espera pelo monitor foi cancelada");
    case monitor::ResultadoEnvio::MonitorAusente:
        return QStringLiteral("o monitor do eSocial não está respondendo");
    case monitor::ResultadoEnvio::EmCurso:
        return QStringLiteral("o envio anterior dele ainda não tem resposta registrada");
    default:
        return QStringLiteral("o monitor não respondeu");
    }
}

// The payment's income tax complement: the revenue code by the worker's category, the
// dependants counted for income tax (DEPIR 0) and, when the payment carries a discount of
// the employee's plan item (FUNCIONARIOS.RDE_PLANO, `valorDoItem`), the plan's operator
// and that discount split between the plan dependants (each his PER_PLANO share) and the
// holder (the rest).
void complementoIR(db::Connection &conn, int empresa, int matFun,
                   const std::function<Currency(const QString &codRde)> &valorDoItem, EventoS1210 &ev)
{
    const auto f = conn.execute(QStringLiteral("select ES2200_152, PLANO_SAUDE, RDE_PLANO from FUNCIONARIOS "
                                               "where CODIGO = ? and EMP = ?"),
                                {matFun, empresa});
    if (f.rows.empty())
        return;
    ev.tpCR = codigoReceitaS1210(texto(f.rows[0][0]));
    const auto deps = conn.execute(QStringLiteral("select NOME, CPF from DEPENDENTES where MATFUN = ? and EMP = ? "
                                                  "and DEPIR = 0 order by CODIGO"),
                                   {matFun, empresa});
    for (const auto &d : deps.rows)
        ev.dependentesIR << DependenteIRS1210{texto(d[0]), texto(d[1])};

    const QString rdePlano = texto(f.rows[0][2]);
    if (rdePlano.isEmpty())
        return;
    const Currency valor = valorDoItem(rdePlano);
    if (valor <= Currency())
        return;
    ev.temPlano = true;
    if (!f.rows[0][1].isNull()) {
        const auto op = conn.execute(QStringLiteral("select CNPJ, CNES from PLANO_SAUDE where CODIGO = ?"),
                                     {f.rows[0][1]});
        if (!op.rows.empty()) {
            ev.plano.cnpjOper = texto(op.rows[0][0]);
            ev.plano.regANS = texto(op.rows[0][1]);
        }
    }
    Currency dependentes;
    const auto dp = conn.execute(QStringLiteral("select NOME, CPF, PER_PLANO from DEPENDENTES where MATFUN = ? "
                                                "and EMP = ? and DEPPLANO > 0 order by CODIGO"),
                                 {matFun, empresa});
    for (const auto &d : dp.rows) {
        DependenteSaudeS1210 s{texto(d[0]), texto(d[1]), valorDependentePlano(valor, dinheiro(d[2]))};
        dependentes += s.valor;
        ev.plano.dependentes << s;
    }
    ev.plano.vlrSaudeTit = valor - dependentes;
}

Currency somaItem(db::Connection &conn, const QString &sql, const std::vector<QVariant> &parametros)
{
    const auto r = conn.execute(sql, parametros);
    return r.rows.empty() ? Currency() : dinheiro(r.rows[0][0]);
}

} // namespace

QString pastaXmlPagamento(const QString &cnpj, const QString &mesAno)
{
    return QStringLiteral("C:\\ACBrMonitorPLUS\\Arqs\\") + cnpj.trimmed() + QStringLiteral("\\eSocial\\") + mesAno
        + QStringLiteral("\\eSocial\\");
}

PagamentoS1210::PagamentoS1210(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

void PagamentoS1210::comum(EventoS1210 &ev, const QString &mesAno)
{
    ev.mesAno = mesAno;
    ev.indRetif = indRetif;
    ev.verProc = verProc;
    const auto e = m_conn.execute(QStringLiteral("select CNPJ, COD_ES from EMPRESA where CODIGO = ?"), {empresa});
    if (!e.rows.empty()) {
        ev.cnpj = e.rows[0][0].isNull() ? QString() : e.rows[0][0].toString();
        ev.prefixoRubrica = texto(e.rows[0][1]);
    }
    const auto p = m_conn.execute(QStringLiteral("select DEDDEP from TABPARAMETROS where NUMERO = ?"),
                                  {numTabParametros});
    if (!p.rows.empty())
        ev.vrDedDep = dinheiro(p.rows[0][0]);
}

bool PagamentoS1210::eventoFolha(int matFun, const QString &mesAno, EventoS1210 &ev)
{
    return folhaDoVinculo(matFun, mesAno, ev, true);
}

bool PagamentoS1210::folhaDoVinculo(int matFun, const QString &mesAno, EventoS1210 &ev, bool comComplemento,
                                    int daEmpresa)
{
    const int empresa = daEmpresa != 0 ? daEmpresa : this->empresa;
    ev = EventoS1210();
    ev.tipo = TipoPagamentoS1210::Folha;
    comum(ev, mesAno);
    const auto f = m_conn.execute(QStringLiteral("select g.DATFIM, g.IDEPG_ES, g.LIQUIDO, g.IRRF, f.CPF, f.ES2200_152, "
                                                 "f.ES2200_110 "
                                                 "from FOLGERAL g join FUNCIONARIOS f on f.CODIGO = g.MATFUN "
                                                 "and f.EMP = g.EMPRESA "
                                                 "where g.MATFUN = ? and g.EMPRESA = ? and g.MESANO = ?"),
                                  {matFun, empresa, mesAno});
    if (f.rows.empty())
        return false;
    const auto &r = f.rows[0];
    ev.dtPgto = r[0].toDate();
    ev.ideDmDev = texto(r[1]);
    ev.vrLiq = dinheiro(r[2]);
    ev.irrf = dinheiro(r[3]);
    ev.cpfBenef = texto(r[4]);
    ev.remuneracaoRPPS = eventoDaRemuneracao(texto(r[5]), texto(r[6]), mesAno) == EventoRemuneracao::S1202;
    // December: the net of the first 13th-salary instalment paid with it, when the
    // employee has exactly one such run (what the remuneration declares as item "109").
    if (mesAno.left(2) == QLatin1String("12")) {
        const auto d = m_conn.execute(QStringLiteral("select LIQUIDO from FOLGERAL where MATFUN = ? and EMPRESA = ? "
                                                     "and MESANO = ?"),
                                      {matFun, empresa, QStringLiteral("14") + mesAno.mid(2, 4)});
        if (d.rows.size() == 1)
            ev.vrLiq += dinheiro(d.rows[0][0]);
    }
    // Leiaute S-1.3, S-1210: one event per worker and period, one payment per statement
    // (infoPgto keyed by tpPgto, perRef and ideDmDev). The vacation net paid ahead in the
    // month, which the payroll deducts as item "521", is paid on this same statement: it is
    // declared here with the payroll's net, never in an S-1210 of its own.
    ev.vrLiq += somaItem(m_conn, QStringLiteral("select sum(VALOR) from RDEGERAL where MATFUN = ? and EMPRESA = ? "
                                                "and MESANO = ? and CODRDE = '521'"),
                         {matFun, empresa, mesAno});
    if (comComplemento)
        complementoIR(m_conn, empresa, matFun, [&](const QString &codRde) {
            return somaItem(m_conn, QStringLiteral("select sum(VALOR) from RDEGERAL where MATFUN = ? and EMPRESA = ? "
                                                   "and MESANO = ? and CODRDE = ?"),
                            {matFun, empresa, mesAno, codRde});
        }, ev);
    return true;
}

bool PagamentoS1210::eventoFerias(int matFun, const QDate &inig01, const QString &mesAno, EventoS1210 &ev,
                                  QString *situacao)
{
    ev = EventoS1210();
    ev.tipo = TipoPagamentoS1210::Ferias;
    comum(ev, mesAno);
    const auto r = m_conn.execute(QStringLiteral("select r.DIAS01, r.LIQU01, r.LIQU02, r.IRRF01, r.IRRF02, r.IDEPG_ES, "
                                                 "r.SIT_ES, f.CPF, f.ES2200_152, f.ES2200_108, f.ES2200_110 "
                                                 "from RECFER r "
                                                 "join FUNCIONARIOS f on f.CODIGO = r.MATFUN and f.EMP = r.EMPRESA "
                                                 "where r.MATFUN = ? and r.EMPRESA = ? and r.INIG01 = ?"),
                                  {matFun, empresa, inig01});
    if (r.rows.empty())
        return false;
    const auto &l = r.rows[0];
    ev.dtPgto = inig01;
    ev.dtIniGoz = inig01;
    ev.qtDias = l[0].isNull() ? 0 : l[0].toInt();
    ev.vrLiq = liquidoFeriasS1210(dinheiro(l[1]), dinheiro(l[2]), dinheiro(l[3]), dinheiro(l[4]));
    ev.ideDmDev = texto(l[5]);
    if (situacao)
        *situacao = texto(l[6]);
    ev.cpfBenef = texto(l[7]);
    ev.codCateg = texto(l[8]);
    ev.matricula = texto(l[9]);
    ev.remuneracaoRPPS = eventoDaRemuneracao(ev.codCateg, texto(l[10]), mesAno) == EventoRemuneracao::S1202;
    ev.itens = itensFerias(m_conn, empresa, matFun, inig01);
    complementoIR(m_conn, empresa, matFun, [&](const QString &codRde) {
        Currency v;
        for (const ItemRemuneracao &i : ev.itens)
            if (i.codRde == codRde)
                v += i.valor;
        return v;
    }, ev);
    return true;
}

bool PagamentoS1210::eventoRescisao(int matFun, int viaRes, EventoS1210 &ev, QString *mesAno, QString *situacao)
{
    return rescisaoDoVinculo(matFun, 0, viaRes, ev, mesAno, situacao);
}

bool PagamentoS1210::rescisaoDoVinculo(int matFun, int daEmpresa, int viaRes, EventoS1210 &ev, QString *mesAno,
                                       QString *situacao)
{
    const int empresa = daEmpresa != 0 ? daEmpresa : this->empresa;
    ev = EventoS1210();
    ev.tipo = TipoPagamentoS1210::Rescisao;
    const auto r = m_conn.execute(QStringLiteral("select r.MESANO, r.SAIDA, r.LIQUIDO, r.IRRF, r.IDEPG_ES, r.NRREC_ES, "
                                                 "r.SIT_ES, f.CPF from RESCISOES r join FUNCIONARIOS f "
                                                 "on f.CODIGO = r.CODIGO and f.EMP = r.EMPRESA "
                                                 "where r.CODIGO = ? and r.EMPRESA = ? and r.VIARES = ?"),
                                  {matFun, empresa, viaRes});
    if (r.rows.empty())
        return false;
    const auto &l = r.rows[0];
    comum(ev, texto(l[0]));
    if (mesAno)
        *mesAno = texto(l[0]);
    ev.dtPgto = l[1].toDate();
    ev.irrf = dinheiro(l[3]);
    ev.vrLiq = dinheiro(l[2]) - ev.irrf;
    ev.ideDmDev = texto(l[4]);
    ev.nrRecArq = texto(l[5]);
    if (situacao)
        *situacao = texto(l[6]);
    ev.cpfBenef = texto(l[7]);
    complementoIR(m_conn, empresa, matFun, [&](const QString &codRde) {
        return somaItem(m_conn, QStringLiteral("select sum(VALOR) from RDERES where CODIGO = ? and EMPRESA = ? "
                                               "and VIARES = ? and CODRDE = ?"),
                        {matFun, empresa, viaRes, codRde});
    }, ev);
    return true;
}

bool PagamentoS1210::enviaUm(const EventoS1210 &ev, int matFun, const QString &mesAno, bool deRescisao,
                             monitor::ResultadoEnvio *resultado, const QList<int> &outrosVinculos,
                             int *codigoLog)
{
    monitor::VarianteEnvio variante = monitor::varianteTabela(QStringLiteral("S1210"));
    variante.pausa = monitor::pausaDoEvento(QStringLiteral("S1210"), deRescisao);
    // The other links the event pays get, with the event's log row, a row of their own (the
    // same file, protocol, XML name and period): each link's history shows the send and its
    // consult finds the protocol.
    GravaJunto copias;
    if (!outrosVinculos.isEmpty())
        copias = [&](db::Connection &conn) {
            for (const int m : outrosVinculos)
                copiaRegistroParaOutroVinculo(conn, matFun, mesAno, QStringLiteral("S-1210"), m,
                                              pastaXmlPagamento(ev.cnpj, mesAno));
        };
    if (!enviaERegistra(m_esocial, envia, QStringLiteral("S1210"), variante,
                        [&](ArquivoEvento &arq) {
                            gravaS1210(arq, ev);
                            return true;
                        },
                        mesAno, matFun, QStringLiteral("S-1210"), QString(), resultado, {}, copias))
        return false;
    ClientDataSet &c = *m_esocial.Controle_CDS;
    if (c.active() && !c.isEmpty()) {
        const int codigo = int(c.fieldByName(QStringLiteral("CODIGO")).asInteger());
        m_conn.execute(QStringLiteral("update ES_CONTROLE set PASTA_XML = ? where CODIGO = ?"),
                       {pastaXmlPagamento(ev.cnpj, mesAno), codigo});
        if (codigoLog)
            *codigoLog = codigo;
    }
    return true;
}

QHash<int, QList<RescisaoDoCpf>> rescisoesDosVinculos(db::Connection &conn, int empresa, const QString &mesAno)
{
    QHash<int, QList<RescisaoDoCpf>> porCodigo;
    QDate inicio, fim;
    periodoS1200(mesAno, inicio, fim);
    if (ehDecimo(mesAno) || !inicio.isValid())
        return porCodigo;
    const QString raiz = RaizCnpjEmpresa(conn, empresa);
    // From the period's few terminations to the company's payroll links of their CPF.
    const auto r = conn.execute(
        QStringLiteral("select f.CODIGO, r.CODIGO, r.EMPRESA, r.VIARES, o.NOME, r.SAIDA, r.SIT_ES, g.SIT_ES, e.CNPJ "
                       "from RESCISOES r join FUNCIONARIOS o on o.CODIGO = r.CODIGO and o.EMP = r.EMPRESA "
                       "join EMPRESA e on e.CODIGO = r.EMPRESA "
                       "join FUNCIONARIOS f on f.CPF = o.CPF and f.EMP = ? "
                       "join FOLGERAL g on g.MATFUN = f.CODIGO and g.EMPRESA = f.EMP and g.MESANO = ? "
                       "where r.STATUS = 1 and r.SAIDA >= ? and r.SAIDA < ? and trim(o.CPF) <> '' "
                       "order by f.CODIGO, r.EMPRESA, r.CODIGO, r.VIARES"),
        {empresa, mesAno, inicio, inicio.addMonths(2)});
    for (const auto &row : r.rows) {
        RescisaoDoCpf t;
        t.matFun = row[1].toInt();
        t.empresa = row[2].toInt();
        if (!mesmoDeclarante(empresa, raiz, t.empresa, texto(row[8])))
            continue;  // another employer's: its own S-1210
        t.viaRes = row[3].toInt();
        t.nome = texto(row[4]);
        t.saida = row[5].toDate();
        t.situacao = texto(row[6]);
        t.situacaoFolha = texto(row[7]);
        porCodigo[row[0].toInt()] << t;
    }
    return porCodigo;
}

ResultadoPagamento PagamentoS1210::folha(const QList<LinhaFolhaES> &linhas, const QString &mesAno)
{
    ResultadoPagamento res;
    res.recusado = true;
    if (!envia || linhas.isEmpty())
        return res;
    if (linhas.size() > 1
        && !ConfirmaSimNao(QStringLiteral("Confirma seleção de..: ") + StrZero(linhas.size(), 5)
                               + QStringLiteral(" Funcionários Para envio ?"),
                           QStringLiteral("Esocial")))
        return res;
    if (valida && !valida())
        return res;
    res.recusado = false;
    EstadoESocial &e = estadoESocial();
    const QHash<int, QList<LinhaFolhaES>> vinculos = vinculosDaFolha(m_conn, empresa, mesAno);
    const QHash<int, QString> semLiberar = vinculosAindaSemLiberar(m_conn, empresa, mesAno);
    const QHash<int, QList<RescisaoDoCpf>> rescisoes = rescisoesDosVinculos(m_conn, empresa, mesAno);
    QSet<int> pagos;  // the links whose statement an event of this batch already paid
    int feitos = 0;
    for (const LinhaFolhaES &l : linhas) {
        auto para = [&](int matFun, const QString &nome, const QString &motivo) {
            res.interrompido = true;
            res.matFunParada = matFun;
            res.motivo = QStringLiteral("Envio do S-1210 interrompido no funcionário ") + QString::number(matFun)
                + QStringLiteral(" - ") + nome.trimmed() + QStringLiteral(": ") + motivo + QStringLiteral(". ")
                + QString::number(res.enviados)
                + (res.enviados == 1 ? QStringLiteral(" funcionário enviado antes dele.")
                                     : QStringLiteral(" funcionários enviados antes dele."));
            ShowMessage(res.motivo);
            return res;
        };
        if (pagos.contains(l.matFun)) {
            // Another link of his CPF, earlier in the list, sent the one event with this one.
            if (progresso)
                progresso(++feitos);
            continue;
        }
        // One S-1210 per worker and period: a vacation payment of the period that an S-1210
        // of the vacation page declared (an earlier version sent it) must be excluded first,
        // or this one would be refused as a second event of the period.
        auto feriasJaPagas = [&](int matFun, int daEmpresa) {
            return !ehDecimo(mesAno)
                && !m_conn.execute(QStringLiteral("select first 1 1 from RECFER r join FOLGERAL g "
                                                  "on g.MATFUN = r.MATFUN and g.EMPRESA = r.EMPRESA "
                                                  "and g.MESANO = r.MESPER1 "
                                                  "where r.MATFUN = ? and r.EMPRESA = ? and r.MESPER1 = ? "
                                                  "and r.SIT_ES = '9' and coalesce(g.SIT_ES, '0') <> '9'"),
                                   {matFun, daEmpresa, mesAno})
                        .rows.empty();
        };
        const QString feriasPagas = QStringLiteral(
            "o pagamento das férias dele neste período já foi enviado num S-1210 da página de férias, e o eSocial "
            "recebe um só S-1210 por trabalhador e período; exclua aquele S-1210 na página de férias (\"Excluir\") "
            "e envie este de novo");
        if (const auto falta = semLiberar.constFind(l.matFun); falta != semLiberar.cend())
            return para(l.matFun, l.nome, textoVinculoSemLiberar(falta.value(), QStringLiteral("S-1210")));
        const QString semFolha = QStringLiteral("funcionário ou folha do período não encontrados");
        EventoS1210 ev;
        QList<QPair<int, int>> outros;  // the other payroll links paid: (code, company)
        const auto grupo = vinculos.constFind(l.matFun);
        if (grupo == vinculos.cend()) {
            if (!eventoFolha(l.matFun, mesAno, ev))
                return para(l.matFun, l.nome, semFolha);
            if (feriasJaPagas(l.matFun, empresa))
                return para(l.matFun, l.nome, feriasPagas);
        } else {
            // Manual de Orientação do eSocial, S-1210: one event per beneficiary (CPF) and
            // period. A worker with more than one link with the employer (the company and the
            // other companies of its CNPJ root) has every link's statement of the period paid
            // in it, whichever of them the list holds, in the order of vinculosDaFolha; each
            // link's payment as a payroll of his own would be (eventoFolha). The income tax
            // complement is the person's, declared once: it is his first link's (SEQCPF 1,
            // where his dependants are kept, with that link's health-plan discount).
            const QList<LinhaFolhaES> &doCpf = grupo.value();
            const LinhaFolhaES *complemento = &doCpf.first();
            for (const LinhaFolhaES &v : doCpf)
                if (v.seqCpf < complemento->seqCpf)
                    complemento = &v;
            QList<InfoPgtoS1210> pagamentos;
            for (const LinhaFolhaES &v : doCpf) {
                const int daEmpresa = v.empresa != 0 ? v.empresa : empresa;
                const QString nome = v.nome + (v.empresa != 0 ? QStringLiteral(" (empresa %1)").arg(v.empresa)
                                                              : QString());
                EventoS1210 doVinculo;
                if (!folhaDoVinculo(v.matFun, mesAno, doVinculo, &v == complemento, v.empresa))
                    return para(v.matFun, nome, semFolha);
                if (feriasJaPagas(v.matFun, daEmpresa))
                    return para(v.matFun, nome, feriasPagas);
                if (const QString falta = faltaS1210(doVinculo); !falta.isEmpty())
                    return para(v.matFun, nome, falta);
                InfoPgtoS1210 p{v.matFun, doVinculo.dtPgto, doVinculo.remuneracaoRPPS, doVinculo.ideDmDev,
                                doVinculo.vrLiq};
                p.empresa = v.empresa;
                pagamentos << p;
                if (&v == complemento)
                    ev = doVinculo;
                if (v.matFun != l.matFun || v.empresa != 0)
                    outros << qMakePair(v.matFun, daEmpresa);
            }
            ev.vinculos = pagamentos;
        }
        // Leiaute S-1.3, REGRA_CONTROLE_DUPLICIDADE: the termination of one of his links paid
        // in the same month (perApur) is a payment of this same event (tpPgto 2, the S-2299's
        // statement), never an S-1210 of its own.
        QList<RescisaoDoCpf> suasRescisoes;
        for (const RescisaoDoCpf &t : rescisoes.value(l.matFun))
            if (t.saida.toString(QStringLiteral("yyyy-MM")) == perApurS1210(ev))
                suasRescisoes << t;
        if (!suasRescisoes.isEmpty()) {
            if (ev.vinculos.isEmpty())
                ev.vinculos = pagamentosS1210(ev);
            if (ev.vinculos.first().matFun == 0)
                ev.vinculos.first().matFun = l.matFun;
            for (const RescisaoDoCpf &t : suasRescisoes) {
                const QString nome = t.nome + (t.empresa != empresa ? QStringLiteral(" (empresa %1)").arg(t.empresa)
                                                                    : QString());
                if (t.situacao == QLatin1String("9") && t.situacaoFolha != QLatin1String("9"))
                    return para(t.matFun, nome,
                                QStringLiteral("o pagamento da rescisão dele neste período já foi enviado num S-1210 "
                                               "da página de desligamentos, e o eSocial recebe um só S-1210 por "
                                               "trabalhador e período; exclua aquele S-1210 na página de "
                                               "desligamentos (\"Excluir\") e envie este de novo"));
                EventoS1210 daRescisao;
                QString mesDaRescisao;
                if (!rescisaoDoVinculo(t.matFun, t.empresa, t.viaRes, daRescisao, &mesDaRescisao, nullptr))
                    return para(t.matFun, nome, QStringLiteral("rescisão não encontrada"));
                InfoPgtoS1210 p{t.matFun, daRescisao.dtPgto, false, daRescisao.ideDmDev, daRescisao.vrLiq};
                p.rescisao = true;
                p.perRef = perRefS1210(daRescisao);
                p.empresa = t.empresa != empresa ? t.empresa : 0;
                ev.vinculos << p;
            }
        }
        if (const QString falta = faltaS1210(ev); !falta.isEmpty())
            return para(l.matFun, l.nome, falta);
        // every other link the event pays gets a copy of its log row (the log has no company:
        // a link of the same code in another company shares his)
        QList<int> copias;
        for (const auto &[m, daEmpresa] : outros)
            if (!copias.contains(m) && m != l.matFun)
                copias << m;
        for (const RescisaoDoCpf &t : suasRescisoes)
            if (!copias.contains(t.matFun) && t.matFun != l.matFun)
                copias << t.matFun;
        monitor::ResultadoEnvio r{};
        int codigoLog = 0;
        if (!enviaUm(ev, l.matFun, mesAno, false, &r, copias, &codigoLog))
            return para(l.matFun, l.nome, porque(r));
        ++res.enviados;
        for (const auto &[m, daEmpresa] : outros)
            if (daEmpresa == empresa)
                pagos.insert(m);
        if (progresso)
            progresso(++feitos);
        if (e.wProtocolo.isEmpty())
            continue;
        if (consultar && consulta)
            consulta();
        ClientDataSet &c = *m_esocial.Controle_CDS;
        const bool temLog = c.active() && !c.isEmpty();
        res.situacao = temLog ? c.fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() : QStringLiteral("0");
        if (res.situacao.isEmpty())
            res.situacao = QStringLiteral("0");
        const QString folgeral = QStringLiteral("update FOLGERAL set SIT_ES = ? where MATFUN = ? and EMPRESA = ? "
                                                "and MESANO = ?");
        if (copias.isEmpty() && outros.isEmpty() && suasRescisoes.isEmpty()) {
            m_conn.execute(folgeral, {res.situacao, l.matFun, empresa, mesAno});
            continue;
        }
        // Every link the event paid gets the situation of the event's log row, and the rows of
        // the other links the receipt the consult brought to it: all of them or none. A
        // termination it paid is confirmed with it.
        QString recibo;
        const auto doEvento = m_conn.execute(QStringLiteral("select SIT_ES, RECIBO from ES_CONTROLE where CODIGO = ?"),
                                             {codigoLog});
        if (!doEvento.rows.empty()) {
            res.situacao = texto(doEvento.rows[0][0]);
            if (res.situacao.isEmpty())
                res.situacao = QStringLiteral("0");
            recibo = texto(doEvento.rows[0][1]);
        }
        db::TransactionScope t(m_conn);
        db::AdiaEscritas adia(m_conn);
        db::escreveSemContagem(m_conn, folgeral, {res.situacao, l.matFun, empresa, mesAno});
        for (const auto &[m, daEmpresa] : outros)
            db::escreveSemContagem(m_conn, folgeral, {res.situacao, m, daEmpresa, mesAno});
        if (!recibo.isEmpty())
            for (const int m : copias)
                db::escreveSemContagem(m_conn,
                                       QStringLiteral("update ES_CONTROLE set RECIBO = ?, SIT_ES = ? "
                                                      "where ARQUIVO = 'S-1210' and MESANO = ? and MATFUN = ? "
                                                      "and PROTOCOLO = ?"),
                                       {recibo, res.situacao, mesAno, m, e.wProtocolo});
        if (res.situacao == QLatin1String("9"))
            for (const RescisaoDoCpf &x : suasRescisoes)
                db::escreveSemContagem(m_conn,
                                       QStringLiteral("update RESCISOES set SIT_ES = '9' where CODIGO = ? "
                                                      "and EMPRESA = ? and VIARES = ?"),
                                       {x.matFun, x.empresa, x.viaRes});
        t.commit();
    }
    return res;
}

ResultadoPagamento PagamentoS1210::ferias(int matFun, const QDate &inig01, const QString &mesAno)
{
    ResultadoPagamento res;
    res.recusado = true;
    if (!envia)
        return res;
    EventoS1210 ev;
    QString situacao;
    const QString quem = QStringLiteral("funcionário ") + QString::number(matFun);
    if (!eventoFerias(matFun, inig01, mesAno, ev, &situacao)) {
        res.motivo = QStringLiteral("Pagamento de férias (S-1210) não enviado para o ") + quem
            + QStringLiteral(": recibo de férias não encontrado.");
        ShowMessage(res.motivo);
        return res;
    }
    if (situacao == QLatin1String("9")) {
        res.motivo = QStringLiteral("Pagamento de férias (S-1210) não enviado para o ") + quem
            + QStringLiteral(": o pagamento deste recibo já foi confirmado pelo eSocial.");
        ShowMessage(res.motivo);
        return res;
    }
    // Manual de Orientação do eSocial, S-1210: one event per worker and period of payment.
    // A worker with a payroll row in the period has his vacation paid by the month's S-1210
    // (the payroll page's "Pagamento S1210"), which pays the statement the vacation's items
    // are declared in; a second S-1210 would be refused and count the payment twice. Once
    // that S-1210 is confirmed, the receipt's payment is confirmed with it.
    const auto folhaDoPeriodo = m_conn.execute(
        QStringLiteral("select SIT_ES from FOLGERAL where MATFUN = ? and EMPRESA = ? and MESANO = ?"),
        {matFun, empresa, mesAno});
    if (!folhaDoPeriodo.rows.empty()) {
        const QString periodo = mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
        if (texto(folhaDoPeriodo.rows[0][0]) == QLatin1String("9")) {
            res.situacao = QStringLiteral("9");
            m_conn.execute(
                QStringLiteral("update RECFER set SIT_ES = ? where MATFUN = ? and EMPRESA = ? and INIG01 = ?"),
                {res.situacao, matFun, empresa, inig01});
            res.motivo = QStringLiteral("Pagamento de férias (S-1210) do ") + quem
                + QStringLiteral(": já declarado no S-1210 da folha de ") + periodo
                + QStringLiteral(", que o eSocial confirmou; o recibo fica como pago.");
        } else {
            res.motivo = QStringLiteral("Pagamento de férias (S-1210) não enviado para o ") + quem
                + QStringLiteral(": o eSocial recebe um só S-1210 por trabalhador e período, e o pagamento destas "
                                 "férias vai no S-1210 da folha de ")
                + periodo + QStringLiteral(" (página da folha, \"Pagamento S1210\").");
        }
        ShowMessage(res.motivo);
        return res;
    }
    if (const QString falta = faltaS1210(ev); !falta.isEmpty()) {
        res.motivo = QStringLiteral("Pagamento de férias (S-1210) não enviado para o ") + quem + QStringLiteral(": ")
            + falta + QLatin1Char('.');
        ShowMessage(res.motivo);
        return res;
    }
    if (valida && !valida())
        return res;
    monitor::ResultadoEnvio r{};
    if (!enviaUm(ev, matFun, mesAno, false, &r)) {
        if (r != monitor::ResultadoEnvio::Recusado) {
            res.motivo = QStringLiteral("Pagamento de férias (S-1210) não enviado para o ") + quem
                + QStringLiteral(": ") + porque(r) + QLatin1Char('.');
        }
        return res;
    }
    res.recusado = false;
    res.enviados = 1;
    if (!reciboDaConsulta(consulta))
        return res;
    res.situacao = QStringLiteral("9");
    m_conn.execute(QStringLiteral("update RECFER set SIT_ES = ? where MATFUN = ? and EMPRESA = ? and INIG01 = ?"),
                   {res.situacao, matFun, empresa, inig01});
    return res;
}

QString PagamentoS1210::folhaQuePagaARescisao(int matFun, const QDate &saida)
{
    if (!saida.isValid())
        return QString();
    const QDate inicio(saida.year(), saida.month(), 1);
    const QString raiz = RaizCnpjEmpresa(m_conn, empresa);
    const auto r = m_conn.execute(
        QStringLiteral("select g.MATFUN, g.EMPRESA, f.NOME, g.MESANO, g.SIT_ES, e.CNPJ "
                       "from FUNCIONARIOS me join FUNCIONARIOS f on f.CPF = me.CPF "
                       "join FOLGERAL g on g.MATFUN = f.CODIGO and g.EMPRESA = f.EMP "
                       "join EMPRESA e on e.CODIGO = g.EMPRESA "
                       "where me.CODIGO = ? and me.EMP = ? and trim(me.CPF) <> '' and g.DATFIM >= ? and g.DATFIM < ? "
                       "and substring(g.MESANO from 1 for 2) between '01' and '12' "
                       "order by g.EMPRESA, g.MATFUN"),
        {matFun, empresa, inicio, inicio.addMonths(1)});
    for (const auto &row : r.rows) {
        const int daEmpresa = row[1].toInt();
        if (!mesmoDeclarante(empresa, raiz, daEmpresa, texto(row[5])))
            continue;
        const QString mesAno = texto(row[3]);
        const QString periodo = mesAno.left(2) + QLatin1Char('/') + mesAno.mid(2);
        const QString vinculo = QStringLiteral("%1 - %2").arg(row[0].toInt()).arg(texto(row[2]))
            + (daEmpresa != empresa ? QStringLiteral(" (empresa %1)").arg(daEmpresa) : QString());
        if (texto(row[4]) == QLatin1String("9"))
            return QStringLiteral("o S-1210 da folha de ") + periodo + QStringLiteral(" do vínculo ") + vinculo
                + QStringLiteral(", do mesmo CPF, já foi confirmado sem este pagamento, e o eSocial recebe um só "
                                 "S-1210 por trabalhador e período; exclua aquele S-1210 na página da folha "
                                 "(\"Excluir\") e envie o \"Pagamento S1210\" da folha de novo, que leva os dois.");
        return QStringLiteral("o eSocial recebe um só S-1210 por trabalhador e período, e o pagamento desta rescisão "
                              "vai no S-1210 da folha de ")
            + periodo + QStringLiteral(" com o do vínculo ") + vinculo
            + QStringLiteral(", do mesmo CPF (página da folha, \"Pagamento S1210\").");
    }
    return QString();
}

ResultadoPagamento PagamentoS1210::rescisao(int matFun, int viaRes)
{
    ResultadoPagamento res;
    res.recusado = true;
    if (!envia)
        return res;
    EventoS1210 ev;
    QString mesAno, situacao;
    const QString quem = QStringLiteral("funcionário ") + QString::number(matFun);
    if (!eventoRescisao(matFun, viaRes, ev, &mesAno, &situacao)) {
        res.motivo = QStringLiteral("Pagamento da rescisão (S-1210) não enviado para o ") + quem
            + QStringLiteral(": rescisão não encontrada.");
        ShowMessage(res.motivo);
        return res;
    }
    if (situacao == QLatin1String("9")) {
        res.motivo = QStringLiteral("Pagamento da rescisão (S-1210) não enviado para o ") + quem
            + QStringLiteral(": o pagamento desta rescisão já foi confirmado pelo eSocial.");
        ShowMessage(res.motivo);
        return res;
    }
    // Leiaute S-1.3, REGRA_CONTROLE_DUPLICIDADE: one S-1210 per worker (CPF), employer (CNPJ
    // root) and period. When another link of his is paid by a payroll in the month of the
    // leaving, that payroll's S-1210 (the payroll page's batch) pays this termination too.
    if (const QString folhaDoMes = folhaQuePagaARescisao(matFun, ev.dtPgto); !folhaDoMes.isEmpty()) {
        res.motivo = QStringLiteral("Pagamento da rescisão (S-1210) não enviado para o ") + quem
            + QStringLiteral(": ") + folhaDoMes;
        ShowMessage(res.motivo);
        return res;
    }
    if (const QString falta = faltaS1210(ev); !falta.isEmpty()) {
        res.motivo = QStringLiteral("Pagamento da rescisão (S-1210) não enviado para o ") + quem
            + QStringLiteral(": ") + falta + QLatin1Char('.');
        ShowMessage(res.motivo);
        return res;
    }
    if (valida && !valida())
        return res;
    monitor::ResultadoEnvio r{};
    if (!enviaUm(ev, matFun, mesAno, true, &r))
        return res;
    res.recusado = false;
    res.enviados = 1;
    return res;
}

ResultadoPagamento PagamentoS1210::exclusaoFerias(int matFun, const QDate &inig01, const QString &mesAno)
{
    ResultadoPagamento res;
    res.recusado = true;
    if (!envia)
        return res;
    if (!VerMesFechado(m_conn, mesAno))
        return res;
    if (verProc.isEmpty()) {
        ShowMessage(QStringLiteral("Marque a versão"));
        return res;
    }
    ClientDataSet &c = *m_esocial.Controle_CDS;
    const QString recibo = c.active() && !c.isEmpty() ? c.fieldByName(QStringLiteral("RECIBO")).asString().trimmed()
                                                      : QString();
    if (recibo.isEmpty()) {
        res.motivo = QStringLiteral("Numero do Recibo não localizado");
        ShowMessage(res.motivo);
        return res;
    }
    const QString arquivo = c.fieldByName(QStringLiteral("ARQUIVO")).asString().trimmed();
    QString mesAnoEnvio = c.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    if (mesAnoEnvio.isEmpty())
        mesAnoEnvio = mesAno;
    TrabalhadorExclusao t;
    if (!leTrabalhadorExclusao(m_conn, empresa, matFun, t))
        return res;
    EventoS3000 ev = exclusaoDoEnvio(arquivo, recibo, mesAnoEnvio, t.cpf, t.pis, t.categoria);
    if (!enviaExclusao(m_esocial, m_conn, envia, empresa, verProc, ev, mesAno, matFun, arquivo))
        return res;
    res.recusado = false;
    res.enviados = 1;
    if (!reciboDaConsulta(consulta))
        return res;
    res.situacao = QStringLiteral("0");
    m_conn.execute(QStringLiteral("update RECFER set SIT_ES = ? where MATFUN = ? and EMPRESA = ? and INIG01 = ?"),
                   {res.situacao, matFun, empresa, inig01});
    return res;
}

} // namespace zuzaz
