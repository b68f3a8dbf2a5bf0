#include "LoteS1200.h"

#include "ESocialDM.h"
#include "EnvioExclusao.h"
#include "EstadoESocial.h"
#include "EventoS1202.h"
#include "PeriodoFolha.h"
#include "payroll/Vinculos.h"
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

bool mesmoDeclarante(int empresa, const QString &raiz, int outra, const QString &cnpj)
{
    return outra == empresa || (!raiz.isEmpty() && RaizCnpj(cnpj) == raiz);
}

QHash<int, QString> vinculosAindaSemLiberar(db::Connection &conn, int empresa, const QString &mesAno)
{
    QHash<int, QString> porCodigo;
    const QString raiz = RaizCnpjEmpresa(conn, empresa);
    const auto r = conn.execute(
        QStringLiteral("select g.MATFUN, o.CODIGO, o.NOME, o.EMP, e.CNPJ from FOLGERAL g "
                       "join FUNCIONARIOS f on f.CODIGO = g.MATFUN and f.EMP = g.EMPRESA "
                       "join FUNCIONARIOS o on o.CPF = f.CPF and not (o.CODIGO = f.CODIGO and o.EMP = f.EMP) "
                       "join FOLMES m on m.MATFUN = o.CODIGO and m.EMPRESA = o.EMP and m.MESANO = g.MESANO "
                       "join EMPRESA e on e.CODIGO = o.EMP "
                       "where g.EMPRESA = ? and g.MESANO = ? and m.STATUS < 2 and trim(f.CPF) <> '' "
                       "order by g.MATFUN, o.EMP, o.CODIGO"),
        {empresa, mesAno});
    for (const auto &row : r.rows) {
        const int outraEmpresa = row[3].toInt();
        if (!mesmoDeclarante(empresa, raiz, outraEmpresa, row[4].toString()))
            continue;
        if (!porCodigo.contains(row[0].toInt()))
            porCodigo.insert(row[0].toInt(),
                             QStringLiteral("%1 - %2").arg(row[1].toInt()).arg(row[2].toString().trimmed())
                                 + (outraEmpresa != empresa ? QStringLiteral(" (empresa %1)").arg(outraEmpresa)
                                                            : QString()));
    }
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
    // Leiaute S-1.3, REGRA_CONTROLE_DUPLICIDADE: one S-1200/S-1202/S-1210 per declarant, CPF
    // and period; the declarant (ideEmpregador) is the CNPJ root, so the links of the root's
    // companies are one worker's.
    const QString raiz = RaizCnpjEmpresa(conn, empresa);
    const auto r = conn.execute(
        QStringLiteral("select f.CPF, g.MATFUN, f.NOME, g.INSS, g.BRUTO, coalesce(f.SEQCPF, 1), g.EMPRESA, e.CNPJ "
                       "from FOLGERAL g join FUNCIONARIOS f on f.CODIGO = g.MATFUN and f.EMP = g.EMPRESA "
                       "join EMPRESA e on e.CODIGO = g.EMPRESA "
                       "where g.MESANO = ? and trim(f.CPF) <> '' "
                       "and exists (select 1 from FUNCIONARIOS o join FOLGERAL h on h.MATFUN = o.CODIGO "
                       "and h.EMPRESA = o.EMP and h.MESANO = g.MESANO where o.CPF = f.CPF "
                       "and not (o.CODIGO = f.CODIGO and o.EMP = f.EMP)) "
                       "and exists (select 1 from FUNCIONARIOS p join FOLGERAL k on k.MATFUN = p.CODIGO "
                       "and k.EMPRESA = p.EMP and k.MESANO = g.MESANO where p.CPF = f.CPF and p.EMP = ?) "
                       "order by f.CPF, g.EMPRESA, g.MATFUN"),
        {mesAno, empresa});
    QHash<int, QList<LinhaFolhaES>> porCodigo;
    QList<LinhaFolhaES> doCpf;
    QString cpf;
    const auto fecha = [&] {
        if (doCpf.size() > 1) {
            // the company's own links first, as the list gives them
            std::stable_sort(doCpf.begin(), doCpf.end(), [](const LinhaFolhaES &a, const LinhaFolhaES &b) {
                return (a.empresa != 0) < (b.empresa != 0);
            });
            for (const LinhaFolhaES &l : doCpf)
                if (l.empresa == 0)
                    porCodigo.insert(l.matFun, doCpf);
        }
        doCpf.clear();
    };
    for (const auto &row : r.rows) {
        const QString deste = row[0].toString().trimmed();
        if (deste != cpf)
            fecha();
        cpf = deste;
        const int daLinha = row[6].toInt();
        if (!mesmoDeclarante(empresa, raiz, daLinha, row[7].toString()))
            continue;  // another employer: an other-links declaration (infoMV), not a statement
        LinhaFolhaES l;
        l.matFun = row[1].toInt();
        l.nome = row[2].toString();
        l.inss = Currency::fromVariant(row[3]).value_or(Currency());
        l.bruto = Currency::fromVariant(row[4]).value_or(Currency());
        l.seqCpf = row[5].toInt();
        l.empresa = daLinha == empresa ? 0 : daLinha;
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
    QHash<int, EmpregadorS1200> empregadores;  // the root's other companies met, read once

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
        ev.empresa = empresa;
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
        // all statements in the order of the employee codes: the company's, then those of its
        // root's other companies, each with that company's establishment, unit and rubrics.
        QList<DemonstrativoS1200> todos{DemonstrativoS1200{ev.trabalhador, ev.itens, 0, {}}};
        for (const LinhaFolhaES &outro : variosVinculos.value(l.matFun)) {
            if (outro.matFun == l.matFun && outro.empresa == 0)
                continue;
            DemonstrativoS1200 d;
            d.empresa = outro.empresa;
            const int daEmpresa = outro.empresa != 0 ? outro.empresa : empresa;
            if (outro.empresa != 0) {
                if (!empregadores.contains(outro.empresa))
                    empregadores.insert(outro.empresa, leEmpregador(m_conn, outro.empresa, numTabParametros));
                d.empregador = empregadores.value(outro.empresa);
            }
            // the read ahead holds the company's own employees: another company's link is read
            // from the database
            leitura.calculando(outro.empresa != 0 ? 0 : outro.matFun);
            const bool lido = leTrabalhador(m_conn, daEmpresa, outro.matFun, mesAno, outro.inss, d.trabalhador);
            if (lido) {
                const std::optional<ItemRemuneracao> doCatalogo =
                    outro.empresa != 0 ? catalogoDoPeriodo(m_conn, outro.empresa, mesAno) : catalogo;
                d.itens = itensRemuneracao(m_conn, daEmpresa, outro.matFun, mesAno, outro.bruto,
                                           doCatalogo ? &*doCatalogo : nullptr);
            }
            leitura.calculando(l.matFun);
            if (lido && eventoDaRemuneracao(d.trabalhador, mesAno) == evento && deveRemuneracao(d.itens))
                todos << d;
        }
        std::stable_sort(todos.begin(), todos.end(), [](const DemonstrativoS1200 &a, const DemonstrativoS1200 &b) {
            if (a.empresa != b.empresa)
                return a.empresa == 0 || (b.empresa != 0 && a.empresa < b.empresa);
            return a.trabalhador.matFun < b.trabalhador.matFun;
        });
        ev.trabalhador = todos.first().trabalhador;
        ev.itens = todos.first().itens;
        ev.outrosVinculos = todos.mid(1);
        for (const DemonstrativoS1200 &d : todos)
            if (!VerRubricas(d.itens))
                return para(l, d.trabalhador.matFun == l.matFun && d.empresa == 0
                                   ? QStringLiteral("rubrica do eSocial não informada")
                                   : QStringLiteral("rubrica do eSocial não informada no outro vínculo dele (código %1%2)")
                                         .arg(d.trabalhador.matFun)
                                         .arg(d.empresa != 0 ? QStringLiteral(", empresa %1").arg(d.empresa)
                                                             : QString()),
                            evento);
        if (!rpps)
            ev.vinculos = leVinculos(m_conn, empresa, l.matFun, ev.trabalhador.datIni, ev.trabalhador.datFim)
                          + leVinculosDaBase(m_conn, empresa, l.matFun, mesAno);
        // The links declared with his: their statements' marks and log rows go with his.
        QList<QPair<int, int>> outros;  // (code, company)
        for (const DemonstrativoS1200 &d : todos)
            if (d.trabalhador.matFun != l.matFun || d.empresa != 0)
                outros << qMakePair(d.trabalhador.matFun, d.empresa != 0 ? d.empresa : empresa);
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
            for (const auto &[outro, daEmpresa] : outros) {
                db::escreveSemContagem(conn, MarcaSituacao, {situacao, outro, daEmpresa, mesAno});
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
                    const int daEmpresa = d.empresa != 0 ? d.empresa : empresa;
                    const QString ideDmDev = ideDmDevS1200(ev, d);
                    db::escreveSemContagem(c, MarcaEnvio, {ideDmDev, cod, daEmpresa, mesAno});
                    // The released vacation receipt paid in the period is declared in this
                    // statement: the calculation put its items in the month's payroll. Its
                    // payment quotes the same statement (leiaute S-1.3, S-1210
                    // infoPgto/ideDmDev: a statement an S-1200 declared).
                    if (!ehDecimo(mesAno))
                        db::escreveSemContagem(c,
                                               QStringLiteral("update RECFER set IDEPG_ES = ? where MATFUN = ? and "
                                                              "EMPRESA = ? and MESPER1 = ? and SITREC = 2"),
                                               {ideDmDev, cod, daEmpresa, mesAno});
                }
                // Each other link declared gets the event's log row too: his history shows it,
                // and the page's consult of his row marks his payroll row.
                // (the log has no company: a link of the same code in another company shares his)
                for (const auto &[outro, daEmpresa] : outros)
                    if (outro != l.matFun)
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
        for (const auto &[outro, daEmpresa] : outros) {
            if (daEmpresa != empresa)
                continue;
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
