#include "LoteS1200.h"

#include "ESocialDM.h"
#include "EnvioExclusao.h"
#include "EstadoESocial.h"
#include "EventoS1202.h"
#include "PeriodoFolha.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasTexto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/ui/Prompter.h"

#include <QSet>
#include <algorithm>

namespace zuzaz {

namespace {

// The marks of the employee's payroll row of the period: the period sent and the situation.
const QString MarcaEnvio = QStringLiteral("update FOLGERAL set IDEPG_ES = ? where MATFUN = ? and EMPRESA = ? "
                                          "and MESANO = ?");
const QString MarcaSituacao = QStringLiteral("update FOLGERAL set SIT_ES = ? where MATFUN = ? and EMPRESA = ? "
                                             "and MESANO = ?");
} // namespace

QList<LinhaFolhaES> linhasDaFolha(ClientDataSet &folha)
{
    QList<LinhaFolhaES> linhas;
    if (!folha.active())
        return linhas;
    folha.first();
    while (!folha.eof()) {
        LinhaFolhaES l;
        l.matFun = int(folha.fieldByName(QStringLiteral("MATFUN")).asInteger());
        l.nome = folha.fieldByName(QStringLiteral("NOME")).asString();
        l.inss = folha.fieldByName(QStringLiteral("INSS")).asCurrency();
        l.bruto = folha.fieldByName(QStringLiteral("BRUTO")).asCurrency();
        linhas << l;
        folha.next();
    }
    folha.first();
    return linhas;
}

LoteS1200::Enviador enviadorDaPasta(const QString &pasta, monitor::Espera &espera, ArquivoEvento &arquivo)
{
    return [pasta, &espera, &arquivo](const QString &evento, const monitor::VarianteEnvio &variante,
                                      const std::function<bool(ArquivoEvento &)> &escreve) {
        EstadoESocial &e = estadoESocial();
        const monitor::Envio envio = monitor::enviaEvento(pasta, evento, variante, {}, arquivo, escreve, espera);
        if (envio.respondido()) {
            if (envio.resposta.temProtocolo)
                e.wProtocolo = envio.resposta.protocolo;
            if (envio.resposta.temXml)
                e.wXmlGerado = envio.resposta.xmlGerado;
            e.Memo1 = envio.resposta.linhas.join(QLatin1Char('\n'));
        }
        return envio;
    };
}

QHash<int, QString> vinculosAindaSemLiberar(db::Connection &conn, int empresa, const QString &mesAno)
{
    QHash<int, QString> porCodigo;
    const auto r = conn.execute(
        QStringLiteral("select g.MATFUN, o.CODIGO, o.NOME from FOLGERAL g "
                       "join FUNCIONARIOS f on f.CODIGO = g.MATFUN and f.EMP = g.EMPRESA "
                       "join FUNCIONARIOS o on o.CPF = f.CPF and o.EMP = f.EMP and o.CODIGO <> f.CODIGO "
                       "join FOLMES m on m.MATFUN = o.CODIGO and m.EMPRESA = o.EMP and m.MESANO = g.MESANO "
                       "where g.EMPRESA = ? and g.MESANO = ? and m.STATUS < 2 and trim(f.CPF) <> '' "
                       "order by g.MATFUN, o.CODIGO"),
        {empresa, mesAno});
    for (const auto &row : r.rows)
        if (!porCodigo.contains(row[0].toInt()))
            porCodigo.insert(row[0].toInt(), QStringLiteral("%1 - %2").arg(row[1].toInt()).arg(row[2].toString().trimmed()));
    return porCodigo;
}

QString textoVinculoSemLiberar(const QString &vinculo, const QString &evento)
{
    return QStringLiteral("o outro vínculo dele do mesmo CPF, %1, ainda não foi liberado neste período: libere-o "
                          "antes, para que os dois vão num só %2 (o eSocial recebe um só por trabalhador e período)")
        .arg(vinculo, evento);
}

LoteS1200::LoteS1200(TDM_ESocial &esocial, db::Connection &conn)
    : m_esocial(esocial)
    , m_conn(conn)
{
}

QHash<int, QList<LinhaFolhaES>> vinculosDaFolha(db::Connection &conn, int empresa, const QString &mesAno)
{
    const auto r = conn.execute(
        QStringLiteral("select f.CPF, g.MATFUN, f.NOME, g.INSS, g.BRUTO, coalesce(f.SEQCPF, 1) from FOLGERAL g "
                       "join FUNCIONARIOS f on f.CODIGO = g.MATFUN and f.EMP = g.EMPRESA "
                       "where g.EMPRESA = ? and g.MESANO = ? and f.CPF in (select f2.CPF from FUNCIONARIOS f2 "
                       "join FOLGERAL g2 on g2.MATFUN = f2.CODIGO and g2.EMPRESA = f2.EMP and g2.MESANO = ? "
                       "where f2.EMP = ? and trim(f2.CPF) <> '' group by f2.CPF having count(*) > 1) "
                       "order by f.CPF, g.MATFUN"),
        {empresa, mesAno, mesAno, empresa});
    QHash<int, QList<LinhaFolhaES>> porCodigo;
    QList<LinhaFolhaES> doCpf;
    QString cpf;
    const auto fecha = [&] {
        for (const LinhaFolhaES &l : doCpf)
            porCodigo.insert(l.matFun, doCpf);
        doCpf.clear();
    };
    for (const auto &row : r.rows) {
        const QString deste = row[0].toString().trimmed();
        if (deste != cpf)
            fecha();
        cpf = deste;
        LinhaFolhaES l;
        l.matFun = row[1].toInt();
        l.nome = row[2].toString();
        l.inss = Currency::fromVariant(row[3]).value_or(Currency());
        l.bruto = Currency::fromVariant(row[4]).value_or(Currency());
        l.seqCpf = row[5].toInt();
        doCpf << l;
    }
    fecha();
    return porCodigo;
}

ResultadoLote LoteS1200::envia50(const QList<LinhaFolhaES> &linhas, const QString &mesAno)
{
    ResultadoLote res;
    if (!envia) {
        res.recusado = true;
        return res;
    }
    // The limit is told before anything is asked.
    if (linhas.size() > MaximoPorLote) {
        ShowMessage(QStringLiteral("Selecione no máximo 50 funcionários por lote"));
        res.recusado = true;
        return res;
    }
    if (linhas.size() > 1
        && !ConfirmaSimNao(QStringLiteral("Confirma seleção de..: ") + StrZero(linhas.size(), 5)
                               + QStringLiteral(" Funcionários Para envio ?"),
                           QStringLiteral("Esocial"))) {
        res.recusado = true;
        return res;
    }
    if (valida && !valida()) {
        res.recusado = true;
        return res;
    }
    EstadoESocial &e = estadoESocial();
    e.wMesAno = mesAno;
    const EmpregadorS1200 empregador = leEmpregador(m_conn, empresa, numTabParametros);
    const std::optional<ItemRemuneracao> catalogo = catalogoDoPeriodo(m_conn, empresa, mesAno);
    auto para = [&](const LinhaFolhaES &l, const QString &porque,
                    EventoRemuneracao evento = EventoRemuneracao::S1200) {
        res.interrompido = true;
        res.matFunParada = l.matFun;
        res.motivo = QStringLiteral("Envio do ") + nomeEventoRemuneracao(evento)
            + QStringLiteral(" interrompido no funcionário ") + QString::number(l.matFun)
            + QStringLiteral(" - ") + l.nome.trimmed() + QStringLiteral(": ") + porque + QStringLiteral(". ")
            + QString::number(res.enviados)
            + (res.enviados == 1 ? QStringLiteral(" funcionário enviado antes dele.")
                                 : QStringLiteral(" funcionários enviados antes dele."));
        ShowMessage(res.motivo);
        return res;
    };

    // The batch's employees' rows, items, links and other links in the database read at once;
    // each employee's reads are then answered from memory (a read that cannot be goes to the
    // database as ever).
    db::UsoDaLeitura uso(m_conn);
    db::LeituraAntecipada &leitura = *uso;
    try {
        for (db::FormaAntecipada &f : formasDoS1200(empresa, mesAno))
            leitura.registra(std::move(f));
        // the batch's marks of its payroll rows change none of what the other links give (their
        // rows, INSS base and withholding)
        db::FormaAntecipada daBase = formaDosVinculosDaBase(empresa, mesAno);
        daBase.escritasSemEfeito = {MarcaEnvio, MarcaSituacao};
        leitura.registra(std::move(daBase));
        std::vector<int> codigos;
        for (const LinhaFolhaES &l : linhas)
            codigos.push_back(l.matFun);
        leitura.antecipa(codigos);
    } catch (const db::DbError &) {
        leitura.limpa();
    }

    // Leiaute S-1.3: one remuneration event per worker (cpfTrab) and period. The company's
    // workers with several links and a payroll row in the period, read once for the batch:
    // each of their events declares every such link (in or out of the list), one statement
    // each, and a link already declared by an earlier event of the batch is not sent again.
    const QHash<int, QList<LinhaFolhaES>> variosVinculos = vinculosDaFolha(m_conn, empresa, mesAno);
    const QHash<int, QString> semLiberar = vinculosAindaSemLiberar(m_conn, empresa, mesAno);
    QSet<int> declarados;

    QStringList deFora;
    const auto feitos = [&] { return res.enviados + int(res.semRemuneracao.size()); };
    for (const LinhaFolhaES &l : linhas) {
        if (declarados.contains(l.matFun)) {
            ++res.enviados;
            if (progresso)
                progresso(feitos());
            continue;
        }
        EventoS1200 ev;
        ev.mesAno = mesAno;
        ev.indRetif = indRetif;
        ev.verProc = verProc;
        ev.empregador = empregador;
        leitura.calculando(l.matFun);
        if (!leTrabalhador(m_conn, empresa, l.matFun, mesAno, l.inss, ev.trabalhador))
            return para(l, QStringLiteral("funcionário não encontrado no cadastro"));
        if (const auto falta = semLiberar.constFind(l.matFun); falta != semLiberar.cend()) {
            const EventoRemuneracao seu = eventoDaRemuneracao(ev.trabalhador, mesAno);
            return para(l, textoVinculoSemLiberar(falta.value(), nomeEventoRemuneracao(seu)), seu);
        }
        ev.itens = itensRemuneracao(m_conn, empresa, l.matFun, mesAno, l.bruto, catalogo ? &*catalogo : nullptr);
        if (!deveRemuneracao(ev.itens)) {
            // Nothing paid: no remuneration to declare, and none the closing waits for.
            res.semRemuneracao << l.matFun;
            deFora << StrZero(l.matFun, 5) + QStringLiteral(" - ") + l.nome.trimmed();
            leitura.encerra(l.matFun);
            leitura.calculando(0);
            if (progresso)
                progresso(feitos());
            continue;
        }
        const EventoRemuneracao evento = eventoDaRemuneracao(ev.trabalhador, mesAno);
        const bool rpps = evento == EventoRemuneracao::S1202;
        const QString codigoEvento = rpps ? QStringLiteral("S1202") : QStringLiteral("S1200");
        const QString nomeLog = nomeEventoRemuneracao(evento);
        // His other links of the same event (the same regime's), each with something to declare,
        // all statements in the order of the employee codes.
        QList<DemonstrativoS1200> todos{DemonstrativoS1200{ev.trabalhador, ev.itens}};
        for (const LinhaFolhaES &outro : variosVinculos.value(l.matFun)) {
            if (outro.matFun == l.matFun)
                continue;
            DemonstrativoS1200 d;
            leitura.calculando(outro.matFun);
            const bool lido = leTrabalhador(m_conn, empresa, outro.matFun, mesAno, outro.inss, d.trabalhador);
            if (lido)
                d.itens = itensRemuneracao(m_conn, empresa, outro.matFun, mesAno, outro.bruto,
                                           catalogo ? &*catalogo : nullptr);
            leitura.calculando(l.matFun);
            if (lido && eventoDaRemuneracao(d.trabalhador, mesAno) == evento && deveRemuneracao(d.itens))
                todos << d;
        }
        std::sort(todos.begin(), todos.end(), [](const DemonstrativoS1200 &a, const DemonstrativoS1200 &b) {
            return a.trabalhador.matFun < b.trabalhador.matFun;
        });
        ev.trabalhador = todos.first().trabalhador;
        ev.itens = todos.first().itens;
        ev.outrosVinculos = todos.mid(1);
        for (const DemonstrativoS1200 &d : todos)
            if (!VerRubricas(d.itens))
                return para(l, d.trabalhador.matFun == l.matFun
                                   ? QStringLiteral("rubrica do eSocial não informada")
                                   : QStringLiteral("rubrica do eSocial não informada no outro vínculo dele (código %1)")
                                         .arg(d.trabalhador.matFun),
                            evento);
        if (!rpps)
            ev.vinculos = leVinculos(m_conn, empresa, l.matFun, ev.trabalhador.datIni, ev.trabalhador.datFim)
                          + leVinculosDaBase(m_conn, empresa, l.matFun, mesAno);
        // The links declared with his: their statements' marks and log rows go with his.
        const bool comOutros = todos.size() > 1;
        QList<int> outros;
        for (const DemonstrativoS1200 &d : todos)
            if (d.trabalhador.matFun != l.matFun)
                outros << d.trabalhador.matFun;
        if (const QString falta = rpps ? faltaS1202(ev) : faltaS1200(ev); !falta.isEmpty())
            return para(l, falta, evento);

        monitor::ResultadoEnvio resultado{};
        const bool consultaDepois = consultar && consulta;
        // The payroll row's situation as the log row holds it: after the consult, the row the
        // consult left current in the log dataset; without one, the situation the row was
        // written with ("0").
        const auto marcaSituacao = [&](db::Connection &conn) {
            ClientDataSet &c = *m_esocial.Controle_CDS;
            const QString situacao = consultaDepois && c.active() && !c.isEmpty()
                ? c.fieldByName(QStringLiteral("SIT_ES")).asString()
                : QStringLiteral("0");
            db::escreveSemContagem(conn, MarcaSituacao, {situacao, l.matFun, empresa, mesAno});
            for (const int outro : outros) {
                db::escreveSemContagem(conn, MarcaSituacao, {situacao, outro, empresa, mesAno});
                if (consultaDepois && c.active() && !c.isEmpty())
                    db::escreveSemContagem(conn,
                                           QStringLiteral("update ES_CONTROLE set SIT_ES = ?, RECIBO = ? where MATFUN = ? "
                                                          "and MESANO = ? and ARQUIVO = ? and PROTOCOLO = ?"),
                                           {situacao, c.fieldByName(QStringLiteral("RECIBO")).asString(), outro, mesAno,
                                            nomeLog, c.fieldByName(QStringLiteral("PROTOCOLO")).asString()});
            }
        };
        // The log row and the payroll row's marks are one transaction (the situation after a
        // consult comes with it, later). The marks follow the log row, so that they travel
        // with the commit. Without a consult the log row is written by a statement before
        // them (the screen reads the history again after the batch); a consult works on it
        // as the current row of the log dataset.
        const bool enviado = enviaERegistra(
            m_esocial, envia, codigoEvento, monitor::varianteTabela(codigoEvento),
            [&](ArquivoEvento &) { return rpps ? m_esocial.GeraS1202(ev) : m_esocial.GeraS1200(ev); }, mesAno,
            l.matFun, nomeLog,
            QString(), &resultado, {},
            [&](db::Connection &c) {
                for (const DemonstrativoS1200 &d : todos) {
                    const int cod = d.trabalhador.matFun;
                    const QString ideDmDev = ideDmDevS1200(mesAno, cod, comOutros);
                    db::escreveSemContagem(c, MarcaEnvio, {ideDmDev, cod, empresa, mesAno});
                    // The released vacation receipt paid in the period is declared in this
                    // statement: the calculation put its items in the month's payroll. Its
                    // payment quotes the same statement (leiaute S-1.3, S-1210
                    // infoPgto/ideDmDev: a statement an S-1200 declared).
                    if (!ehDecimo(mesAno))
                        db::escreveSemContagem(c,
                                               QStringLiteral("update RECFER set IDEPG_ES = ? where MATFUN = ? and "
                                                              "EMPRESA = ? and MESPER1 = ? and SITREC = 2"),
                                               {ideDmDev, cod, empresa, mesAno});
                }
                // Each other link declared gets the event's log row too: his history shows it,
                // and the page's consult of his row marks his payroll row.
                for (const int outro : outros)
                    copiaRegistroParaOutroVinculo(c, l.matFun, mesAno, nomeLog, outro);
                if (!consultaDepois && !e.wProtocolo.isEmpty())
                    marcaSituacao(c);
            },
            consultaDepois);
        if (!enviado) {
            switch (resultado) {
            case monitor::ResultadoEnvio::NaoApagou:
                return para(l, QStringLiteral("o arquivo de retorno anterior não pôde ser excluído"), evento);
            case monitor::ResultadoEnvio::MonitorAusente:
                return para(l, QStringLiteral("o monitor do eSocial não está respondendo"), evento);
            case monitor::ResultadoEnvio::EmCurso:
                return para(l, QStringLiteral("o envio anterior dele ainda não tem resposta registrada"), evento);
            default:
                return para(l, QStringLiteral("o monitor não respondeu"), evento);
            }
        }
        ++res.enviados;
        if (consultaDepois && !e.wProtocolo.isEmpty()) {
            consulta();
            marcaSituacao(m_conn);
        }
        if (progresso)
            progresso(feitos());
        // His turn ends with his marks written: his writes of his own payroll row drop his
        // answers alone, the others' stay.
        leitura.encerra(l.matFun);
        for (const int outro : outros) {
            declarados.insert(outro);
            leitura.encerra(outro);
        }
        leitura.calculando(0);
    }
    if (!deFora.isEmpty())
        ShowMessage((deFora.size() == 1 ? QStringLiteral("1 funcionário sem nenhum item pago no período ficou fora do "
                                                         "envio (não há remuneração a declarar): ")
                                        : QString::number(deFora.size())
                                + QStringLiteral(" funcionários sem nenhum item pago no período ficaram fora do envio "
                                                 "(não há remuneração a declarar): "))
                    + deFora.join(QStringLiteral("; ")) + QLatin1Char('.'));
    return res;
}

} // namespace zuzaz
